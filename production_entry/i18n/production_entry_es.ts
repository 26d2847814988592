<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>TF_PesagemDesossa</name>
        <message>
            <location filename="../GradeOrdens.cpp" line="23" />
            <location filename="../GradeOrdens.cpp" line="36" />
            <location filename="../GradeOrdens.cpp" line="207" />
            <source>O. P.</source>
            <translation>O. P.</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="24" />
            <source>Procedência</source>
            <translation>Procedencia</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="25" />
            <source>Descrição OP</source>
            <translation>Descripción OP</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="26" />
            <source>Produto</source>
            <translation>Producto</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="27" />
            <source>Descrição</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="28" />
            <source>Programada</source>
            <translation>Programada</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="29" />
            <source>Realizada</source>
            <translation>Realizada</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="30" />
            <source>Und.</source>
            <translation>Und.</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="31" />
            <source>Placa</source>
            <translation>Placa</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="32" />
            <location filename="../GradeOrdens.cpp" line="33" />
            <source>Situação</source>
            <translation>Situación</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="35" />
            <source>Data Abate</source>
            <translation>Fecha Faena</translation>
        </message>
        <message>
            <location filename="../GradeOrdens.cpp" line="54" />
            <source>Quantidade</source>
            <translation>Cantidad</translation>
        </message>
    </context>
    <context>
        <name>vorta::TCF_PesagemDesossa</name>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="207" />
            <source>Entrada Produção</source>
            <translation>Entrada Producción</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="208" />
            <source>I&amp;niciar</source>
            <translation>I&amp;niciar</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="209" />
            <source>&amp;Parar</source>
            <translation>&amp;Parar</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="210" />
            <source>Encerrar Ordem</source>
            <translation>Cerrar Orden</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="211" />
            <source>Finalizar</source>
            <translation>Finalizar</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="212" />
            <source>Linha</source>
            <translation>Línea</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="213" />
            <source>Processo</source>
            <translation>Proceso</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="214" />
            <source>Data</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="215" />
            <source>Terminal</source>
            <translation>Terminal</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="216" />
            <source>Situação</source>
            <translation>Situación</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="217" />
            <source>Programada</source>
            <translation>Programada</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="218" />
            <source>Ativa</source>
            <translation>Activa</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="219" />
            <source>Desativada</source>
            <translation>Desactivada</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="220" />
            <source>Legenda:</source>
            <translation>Leyenda:</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossa.cpp" line="221" />
            <source>Finalizada</source>
            <translation>Finalizada</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ControleParadaProducao</name>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="260" />
            <source>Controle Parada Produção</source>
            <translation>Control Parada Producción</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="261" />
            <source>&amp;Voltar</source>
            <translation>&amp;Volver</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="262" />
            <source>Fechar a tela</source>
            <translation>Cerrar la pantalla</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="263" />
            <source>&amp;Logoff</source>
            <translation>&amp;Cerrar sesión</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="264" />
            <source>Logoff na aplicação</source>
            <translation>Cerrar la sesión de la aplicación</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="265" />
            <source>Estação de Trabalho Parada</source>
            <translation>Estación de Trabajo Parada</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="266" />
            <source>Parado desde</source>
            <translation>Parado desde</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="267" />
            <source>Linha de Produção</source>
            <translation>Línea de Producción</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="268" />
            <source>Estação de Trabalho</source>
            <translation>Estación de Trabajo</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="269" />
            <source>Operador</source>
            <translation>Operador</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="438" />
            <location filename="../U_ControleParadaProducao.cpp" line="469" />
            <location filename="../U_ControleParadaProducao.cpp" line="591" />
            <location filename="../U_ControleParadaProducao.cpp" line="620" />
            <source>Aviso</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="438" />
            <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
            <translation>¡ATENCIÓN! No existe Orden de Producción Activa.</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="469" />
            <source>Erro na inserção da Parada!</source>
            <translation>¡Error al registrar la Parada!</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="591" />
            <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
            <translation>¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="607" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="607" />
            <source>Erro ao gravar o motivo da parada!</source>
            <translation>¡Error al grabar el motivo de la parada!</translation>
        </message>
        <message>
            <location filename="../U_ControleParadaProducao.cpp" line="620" />
            <source>Confirma o Logoff da Aplicação?</source>
            <translation>¿Confirma el cierre de sesión de la Aplicación?</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossa</name>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="238" />
            <source>Programado</source>
            <translation>Programado</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="238" />
            <source>Pendente</source>
            <translation>Pendiente</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="239" />
            <source>Iniciada</source>
            <translation>Iniciada</translation>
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
            <translation>¡La fecha de la orden no puede ser mayor que la actual !</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="357" />
            <source>Nenhum "Local de Produção" cadastrado para o usuário %1.
 Informe o Local de Produção nos Parâmetros para continuar !</source>
            <translation>Ningún "Local de Producción" registrado para el usuario %1.
 ¡Informe el Local de Producción en los Parámetros para continuar !</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="532" />
            <location filename="../U_PesagemDesossa.cpp" line="599" />
            <location filename="../U_PesagemDesossa.cpp" line="600" />
            <source>Aviso</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="533" />
            <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
            <translation>¡Operación no permitida! Esta Orden de Producción no fue iniciada por el Control de la Producción. </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="542" />
            <source>O. P. %1 - %2 / %3 - %4</source>
            <translation>O. P. %1 - %2 / %3 - %4</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="572" />
            <source>Informação</source>
            <translation>Información</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="572" />
            <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
            <translation>¡Orden Ya Cerrada o Finalizada Automáticamente!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="581" />
            <source>Confirmação</source>
            <translation>Confirmación</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="582" />
            <source>Deseja desativar a Entrada da Produção da O.P. %1 ? </source>
            <translation>¿Desea desactivar la Entrada de la Producción de la O.P. %1 ? </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="589" />
            <source>Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!</source>
            <translation>¡Atención! La O. P. %1 no está iniciada. ¡Por favor, verifique!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="599" />
            <source>Atenção!</source>
            <translation>¡Atención!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossa.cpp" line="601" />
            <source>A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
            <translation>¡La OP %1 puede haber sido alterada por otro programa y no está con la situación correcta! Para proseguir es necesario actualizar la pantalla.</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaImpressao</name>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Informe guardado en %1</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="62" />
            <source>Não há nada a ser impresso!!!</source>
            <translation>¡¡¡No hay nada para imprimir!!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="92" />
            <source>Impressão Pesagens Desossa</source>
            <translation>Impresión Pesajes Deshuese</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="93" />
            <source>Tipo de Impressão do Relatório</source>
            <translation>Tipo de Impresión del Informe</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="94" />
            <source>&amp;Analítico</source>
            <translation>&amp;Analítico</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="95" />
            <source>&amp;Sintético (Resumo)</source>
            <translation>&amp;Sintético (Resumen)</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaImpressao.cpp" line="96" />
            <source>Fazer Quebra Pela Qualidade da Carcaça</source>
            <translation>Agrupar por la Calidad de la Canal</translation>
        </message>
    </context>
    <context>
        <name>vorta::entrada::RelatorioPesagemDesossa</name>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="155" />
            <source>Ordem de Produção:</source>
            <translation>Orden de Producción:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="156" />
            <source>Data:</source>
            <translation>Fecha:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="157" />
            <source>Procedência:</source>
            <translation>Procedencia:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="158" />
            <source>Placa:</source>
            <translation>Placa:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="159" />
            <source>Total Estimado:</source>
            <translation>Total Estimado:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="160" />
            <source>N. Certificado:</source>
            <translation>N. Certificado:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="169" />
            <source>Vorta - Sistemas Corporativos</source>
            <translation>Vorta - Sistemas Corporativos</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="172" />
            <source>página %1 de %2</source>
            <translation>página %1 de %2</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="194" />
            <source>Resumo de Pesagem para Desossa - Analítico</source>
            <translation>Resumen de Pesaje para Deshuese - Analítico</translation>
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
            <translation>Especie:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="230" />
            <source>Total da Espécie: </source>
            <translation>Total de la Especie: </translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="236" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="326" />
            <source>Produto:</source>
            <translation>Producto:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="242" />
            <source>Total do Produto: </source>
            <translation>Total del Producto: </translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="243" />
            <source>Tara Média</source>
            <translation>Tara Media</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="257" />
            <location filename="../RelatorioPesagemDesossa.cpp" line="338" />
            <source>Qualidade:</source>
            <translation>Calidad:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="258" />
            <source>Subtotal</source>
            <translation>Subtotal</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="288" />
            <source>Total Geral</source>
            <translation>Total General</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="298" />
            <source>Resumo de Pesagem para Desossa - Sintético</source>
            <translation>Resumen de Pesaje para Deshuese - Sintético</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="319" />
            <source>Total Espécie:</source>
            <translation>Total Especie:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="331" />
            <source>Total Produto:</source>
            <translation>Total Producto:</translation>
        </message>
        <message>
            <location filename="../RelatorioPesagemDesossa.cpp" line="352" />
            <source>Total Geral:</source>
            <translation>Total General:</translation>
        </message>
    </context>
</TS>
