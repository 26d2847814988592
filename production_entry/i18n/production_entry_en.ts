<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>TF_PesagemDesossa</name>
        <message>
            <location filename="../GradeOrdens.cpp" line="23" />
            <location filename="../GradeOrdens.cpp" line="36" />
            <location filename="../GradeOrdens.cpp" line="207" />
            <source>O. P.</source>
            <translation>P. O.</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="24" />
            <source>Procedência</source>
            <translation>Origin</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="25" />
            <source>Descrição OP</source>
            <translation>P. O. Description</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="26" />
            <source>Produto</source>
            <translation>Product</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="27" />
            <source>Descrição</source>
            <translation>Description</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="28" />
            <source>Programada</source>
            <translation>Scheduled</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="29" />
            <source>Realizada</source>
            <translation>Done</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="30" />
            <source>Und.</source>
            <translation>Unit</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="31" />
            <source>Placa</source>
            <translation>Plate</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="32" />
            <location filename="../GradeOrdens.cpp" line="33" />
            <source>Situação</source>
            <translation>Status</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="35" />
            <source>Data Abate</source>
            <translation>Slaughter Date</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="54" />
            <source>Quantidade</source>
            <translation>Quantity</translation>
        </message>
    </context>
    <context>
        <name>vorta::TCF_PesagemDesossa</name>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="207" />
            <source>Entrada Produção</source>
            <translation>Production Entry</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="208" />
            <source>I&amp;niciar</source>
            <translation>S&amp;tart</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="209" />
            <source>&amp;Parar</source>
            <translation>&amp;Stop</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="210" />
            <source>Encerrar Ordem</source>
            <translation>Close Order</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="211" />
            <source>Finalizar</source>
            <translation>Finish</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="212" />
            <source>Linha</source>
            <translation>Line</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="213" />
            <source>Processo</source>
            <translation>Process</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="214" />
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="215" />
            <source>Terminal</source>
            <translation>Terminal</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="216" />
            <source>Situação</source>
            <translation>Status</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="217" />
            <source>Programada</source>
            <translation>Scheduled</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="218" />
            <source>Ativa</source>
            <translation>Active</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="219" />
            <source>Desativada</source>
            <translation>Deactivated</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="220" />
            <source>Legenda:</source>
            <translation>Legend:</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="221" />
            <source>Finalizada</source>
            <translation>Finished</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ControleParadaProducao</name>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="260" />
            <source>Controle Parada Produção</source>
            <translation>Production Stop Control</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="261" />
            <source>&amp;Voltar</source>
            <translation>&amp;Back</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="262" />
            <source>Fechar a tela</source>
            <translation>Close the screen</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="263" />
            <source>&amp;Logoff</source>
            <translation>&amp;Log off</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="264" />
            <source>Logoff na aplicação</source>
            <translation>Log off the application</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="265" />
            <source>Estação de Trabalho Parada</source>
            <translation>Workstation Stopped</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="266" />
            <source>Parado desde</source>
            <translation>Stopped since</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="267" />
            <source>Linha de Produção</source>
            <translation>Production Line</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="268" />
            <source>Estação de Trabalho</source>
            <translation>Workstation</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="269" />
            <source>Operador</source>
            <translation>Operator</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="438" />
            <location filename="../U_ControleParadaProducao.cpp" line="469" />
            <location filename="../U_ControleParadaProducao.cpp" line="591" />
            <location filename="../U_ControleParadaProducao.cpp" line="620" />
            <source>Aviso</source>
            <translation>Warning</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="438" />
            <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
            <translation>ATTENTION! There is no active Production Order.</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="469" />
            <source>Erro na inserção da Parada!</source>
            <translation>Error recording the Stop!</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="591" />
            <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
            <translation>ATTENTION! The reason for the stop must be given!</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="607" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="607" />
            <source>Erro ao gravar o motivo da parada!</source>
            <translation>Error saving the reason for the stop!</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="620" />
            <source>Confirma o Logoff da Aplicação?</source>
            <translation>Confirm logging off the Application?</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossa</name>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="238" />
            <source>Programado</source>
            <translation>Scheduled</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="238" />
            <source>Pendente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="239" />
            <source>Iniciada</source>
            <translation>Started</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="339" />
            <location filename="../U_PesagemDesossa.cpp" line="356" />
            <location filename="../U_PesagemDesossa.cpp" line="588" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="339" />
            <source>Data ordem não pode ser maior que a atual !</source>
            <translation>Order date cannot be later than today !</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="357" />
            <source>Nenhum "Local de Produção" cadastrado para o usuário %1.
 Informe o Local de Produção nos Parâmetros para continuar !</source>
            <translation>No "Production Place" registered for the user %1.
 Set the Production Place in the Parameters to continue !</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="532" />
            <location filename="../U_PesagemDesossa.cpp" line="599" />
            <location filename="../U_PesagemDesossa.cpp" line="600" />
            <source>Aviso</source>
            <translation>Warning</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="533" />
            <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
            <translation>Operation not allowed! This Production Order was not started by Production Control. </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="542" />
            <source>O. P. %1 - %2 / %3 - %4</source>
            <translation>P. O. %1 - %2 / %3 - %4</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="572" />
            <source>Informação</source>
            <translation>Information</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="572" />
            <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
            <translation>Order Already Closed or Finished Automatically!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="581" />
            <source>Confirmação</source>
            <translation>Confirmation</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="582" />
            <source>Deseja desativar a Entrada da Produção da O.P. %1 ? </source>
            <translation>Deactivate the Production Entry of P.O. %1 ? </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="589" />
            <source>Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!</source>
            <translation>Attention! P. O. %1 is not started. Please check!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="599" />
            <source>Atenção!</source>
            <translation>Attention!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="601" />
            <source>A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
            <translation>P.O. %1 may have been changed by another program and its status is not current! Refresh the screen to go on.</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaImpressao</name>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Report saved to %1</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="62" />
            <source>Não há nada a ser impresso!!!</source>
            <translation>There is nothing to print!!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="92" />
            <source>Impressão Pesagens Desossa</source>
            <translation>Deboning Weighings Printout</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="93" />
            <source>Tipo de Impressão do Relatório</source>
            <translation>Report Print Type</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="94" />
            <source>&amp;Analítico</source>
            <translation>&amp;Detailed</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="95" />
            <source>&amp;Sintético (Resumo)</source>
            <translation>&amp;Summary</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="96" />
            <source>Fazer Quebra Pela Qualidade da Carcaça</source>
            <translation>Break Down by Carcass Quality</translation>
        </message>
    </context>
    <context>
        <name>vorta::entrada::RelatorioPesagemDesossa</name>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="155" />
            <source>Ordem de Produção:</source>
            <translation>Production Order:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="156" />
            <source>Data:</source>
            <translation>Date:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="157" />
            <source>Procedência:</source>
            <translation>Origin:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="158" />
            <source>Placa:</source>
            <translation>Plate:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="159" />
            <source>Total Estimado:</source>
            <translation>Estimated Total:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="160" />
            <source>N. Certificado:</source>
            <translation>Certificate No.:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="169" />
            <source>Vorta - Sistemas Corporativos</source>
            <translation>Vorta - Corporate Systems</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="172" />
            <source>página %1 de %2</source>
            <translation>page %1 of %2</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="194" />
            <source>Resumo de Pesagem para Desossa - Analítico</source>
            <translation>Deboning Weighing Summary - Detailed</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="217" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="247" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="309" />
            <source>Kg</source>
            <translation>Kg</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="225" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="315" />
            <source>Espécie:</source>
            <translation>Species:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="230" />
            <source>Total da Espécie: </source>
            <translation>Species Total: </translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="236" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="326" />
            <source>Produto:</source>
            <translation>Product:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="242" />
            <source>Total do Produto: </source>
            <translation>Product Total: </translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="243" />
            <source>Tara Média</source>
            <translation>Average Tare</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="257" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="338" />
            <source>Qualidade:</source>
            <translation>Quality:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="258" />
            <source>Subtotal</source>
            <translation>Subtotal</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="288" />
            <source>Total Geral</source>
            <translation>Grand Total</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="298" />
            <source>Resumo de Pesagem para Desossa - Sintético</source>
            <translation>Deboning Weighing Summary - Summary</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="319" />
            <source>Total Espécie:</source>
            <translation>Species Total:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="331" />
            <source>Total Produto:</source>
            <translation>Product Total:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="352" />
            <source>Total Geral:</source>
            <translation>Grand Total:</translation>
        </message>
    </context>
</TS>
