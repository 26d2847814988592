<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemQuarteioImpressora</name>
        <message>
            <location filename="../U_PesagemQuarteioImpressora.cpp" line="65" />
            <source>Impressora</source>
            <translation>Printer</translation>
        </message>
        <message>
            <location filename="../U_PesagemQuarteioImpressora.cpp" line="66" />
            <source>Porta Impressora</source>
            <translation>Printer Port</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PortaImpressao</name>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="182" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="182" />
            <source>A porta de impressão não foi selecionada!</source>
            <translation>The printing port was not selected!</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="204" />
            <source>Porta Impressão</source>
            <translation>Printing Port</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="205" />
            <source>Porta</source>
            <translation>Port</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="206" />
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="207" />
            <source>Confirma a Porta de Impressão</source>
            <translation>Confirms the Printing Port</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_QuarteioImpressora</name>
        <message>
            <location filename="../U_QuarteioImpressora.cpp" line="38" />
            <source>Impressora</source>
            <translation>Printer</translation>
        </message>
        <message>
            <location filename="../U_QuarteioImpressora.cpp" line="39" />
            <source>Porta Impressora</source>
            <translation>Printer Port</translation>
        </message>
    </context>
    <context>
        <name>vorta::ImpressaoEtiqueta</name>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="62" />
            <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
            <translation>Label layout (%1) not found. Please check.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="66" />
            <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
            <translation>The SQL command field of label layout (%1) is empty. Please check.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="79" />
            <source>Código ZPL %1 dpi</source>
            <translation>ZPL code %1 dpi</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="81" />
            <source>O campo %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
            <translation>The %1 field of label layout (%2) is empty. Please check.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="86" />
            <source>Resolução da impressora (%1) inválida para o Layout Etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi). Por favor verifique.</source>
            <translation>Printer resolution (%1) is not valid for label layout (%2): use 1 (203 dpi), 2 (300 dpi) or 3 (600 dpi). Please check.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="99" />
            <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
            <translation>Parameter (%1) used in the SQL of label layout (%2) is not provided by the printing routine</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="112" />
            <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
            <translation>Attention: problems with parameter %1 with value %2 and data type %3</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="154" />
            <source>O marcador &lt;&lt;%1&gt;&gt; do %2 do Layout Etiqueta (%3) não corresponde a nenhuma coluna do Comando SQL. Por favor verifique.</source>
            <translation>The placeholder &lt;&lt;%1&gt;&gt; of the %2 of label layout (%3) matches no column of the SQL command. Please check.</translation>
        </message>
    </context>
    <context>
        <name>vorta::SaidaImpressora</name>
        <message>
            <location filename="../SaidaImpressora.cpp" line="32" />
            <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
            <translation>Problems opening the connection to printer port %1!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TrabalhadorEtiquetas</name>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="71" />
            <source>Erro desconhecido na impressão de etiquetas.</source>
            <translation>Unknown error while printing labels.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="224" />
            <source>Não há sessão do banco de dados para imprimir as etiquetas; nada foi impresso.</source>
            <translation>There is no database session to print the labels; nothing was printed.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="236" />
            <source>Não foi possível conectar ao banco de dados para imprimir as etiquetas; nada foi impresso.</source>
            <translation>Could not connect to the database to print the labels; nothing was printed.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="247" />
            <source>O trabalho de etiquetas deixou uma transação aberta; ela foi desfeita.</source>
            <translation>The label job left a transaction open; it was rolled back.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="308" />
            <source>Aguardando impressão de %1 etiquetas</source>
            <translation>Waiting for %1 labels to print</translation>
        </message>
    </context>
    <context>
        <name>vorta::GeraEtiquetaProducao</name>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="151" />
            <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
            <translation>Label not printed, weigh again.Layout (%1) ! Parameters: </translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="159" />
            <source>Total parametros: %1</source>
            <translation>Total parameters: %1</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="168" />
            <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
            <translation>The given Layout(%1) is inactive! Please check!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="181" />
            <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
            <translation>The SQL Command field of Label Layout (%1) is empty. Please check.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="239" />
            <source>O Layout Informado(%1) não gerou nenhum texto para a impressora!</source>
            <translation>The given Layout(%1) produced no text for the printer!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="244" />
            <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
            <translation>Error Printing Label. Check the Print Layout !</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="276" />
            <source>Verifique a existência do Layout Informado(%1)!</source>
            <translation>Check that the given Layout(%1) exists!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="313" />
            <source>Motivo Impressão 2ª Via não Localizado!</source>
            <translation>Second Copy Reason not Found!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="328" />
            <source>Número de Etiqueta inexistente ou já expedida!</source>
            <translation>Label Number does not exist or was already shipped!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="329" />
            <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
            <translation>If the label was shipped, use the reprint.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="387" />
            <source>A etiqueta da caixa %1 não foi impressa e não pôde ser cancelada (%2): %3</source>
            <translation>The label of box %1 was not printed and could not be cancelled (%2): %3</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="504" />
            <source>Não foi possível obter o número da caixa: a etiqueta não foi impressa.</source>
            <translation>The box number could not be obtained: the label was not printed.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="572" />
            <source>Etiquetas : 1 de %1</source>
            <translation>Labels : 1 of %1</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="573" />
            <source>Etiquetas Impressas: %1 de %2</source>
            <translation>Labels Printed: %1 of %2</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="629" />
            <source>A caixa não tem número de etiqueta: a 2ª via não pode ser impressa.</source>
            <translation>The box has no label number: the second copy cannot be printed.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="637" />
            <source>(nova)</source>
            <translation>(new)</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="638" />
            <source>Etiqueta da caixa %1</source>
            <translation>Label of box %1</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="652" />
            <source>2ª via da etiqueta (lote de entrada %1)</source>
            <translation>Second copy of the label (stock entry %1)</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="657" />
            <source>A impressão de etiquetas foi encerrada: a 2ª via não foi impressa.</source>
            <translation>Label printing has been shut down: the second copy was not printed.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" />
            <source>O Layout (%1) da caixa não é um layout ZPL: não há imagem da etiqueta.</source>
            <translation>The box's Layout (%1) is not a ZPL layout: there is no picture of the label.</translation>
        </message>
    </context>
    <context>
        <name>vorta::AutorizacaoSegundaVia</name>
        <message>
            <location filename="../AutorizacaoSegundaVia.cpp" line="24" />
            <source>Usuário ou senha inválidos.</source>
            <translation>Invalid user or password.</translation>
        </message>
        <message>
            <location filename="../AutorizacaoSegundaVia.cpp" line="33" />
            <source>O usuário %1 não tem permissão para autorizar a impressão da 2ª Via!</source>
            <translation>User %1 is not allowed to authorise printing a second copy!</translation>
        </message>
        <message>
            <location filename="../AutorizacaoSegundaVia.cpp" line="47" />
            <source>Motivo Impressão 2ª Via não Localizado!</source>
            <translation>Second Copy Reason not Found!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_Impressao2Via</name>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="138" />
            <source>Impressão Segunda Via </source>
            <translation>Second Copy Printing </translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="139" />
            <source>Motivo</source>
            <translation>Reason</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="140" />
            <source>Detalhes da Etiqueta</source>
            <translation>Label Details</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="141" />
            <source>Autorização</source>
            <translation>Authorisation</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Produto</source>
            <translation>Product</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Lote</source>
            <translation>Lot</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Quantidade</source>
            <translation>Quantity</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Peso Bruto</source>
            <translation>Gross Weight</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Tara</source>
            <translation>Tare</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Peso Líquido</source>
            <translation>Net Weight</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Usuário</source>
            <translation>User</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Data de Produção</source>
            <translation>Production Date</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="144" />
            <source>Número de Série</source>
            <translation>Serial Number</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="144" />
            <source>Senha</source>
            <translation>Password</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="173" />
            <source>Número de Etiqueta inexistente ou já expedida!</source>
            <translation>Label Number does not exist or was already shipped!</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="174" />
            <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
            <translation>If the label was shipped, use the reprint.</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="252" />
            <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
            <translation>The reason for the label's second copy is required!</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" />
            <source>Visualizar etiqueta</source>
            <translation>View label</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" />
            <source>Não há etiqueta para mostrar.</source>
            <translation>There is no label to show.</translation>
        </message>
    </context>
    <context>
        <name>vorta::LayoutAntigo</name>
        <message>
            <location filename="../LayoutAntigo.cpp" line="63" />
            <source>A coluna %1 do layout não existe no Comando SQL do layout.</source>
            <translation>Column %1 of the layout does not exist in the layout's SQL Command.</translation>
        </message>
    </context>
    <context>
        <name>vorta::grf</name>
        <message>
            <location filename="../PacotesGRF.cpp" line="111" />
            <source>A porta de impressão não foi selecionada!</source>
            <translation>The printer port was not selected!</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="113" />
            <source>Não foi possível ler o arquivo %1: %2</source>
            <translation>Could not read the file %1: %2</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="121" />
            <source>O arquivo %1 não contém a porta de impressão. Selecione a porta novamente.</source>
            <translation>The file %1 does not hold the printer port. Select the port again.</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="133" />
            <source>Porta inválida! (%1)</source>
            <translation>Invalid port! (%1)</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="144" />
            <source>O arquivo GRF %1 não existe mais</source>
            <translation>The GRF file %1 no longer exists</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="147" />
            <source>O arquivo GRF %1 está vazio</source>
            <translation>The GRF file %1 is empty</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ImpressaoEtiquetaInternaGRF</name>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="158" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="163" />
            <source>Atenção</source>
            <translation>Warning</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="163" />
            <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
            <translation>Select at least one package that has files!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="195" />
            <source>Selecionar Pacotes GRF</source>
            <translation>Select GRF Packages</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="49" />
            <source>&amp;Arquivos</source>
            <translation>&amp;Files</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="197" />
            <source>Envia .GRF para a Impressora</source>
            <translation>Sends .GRF to the Printer</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="49" />
            <source>&amp;Porta</source>
            <translation>&amp;Port</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="199" />
            <source>Porta Impressora</source>
            <translation>Printer Port</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="200" />
            <source>Selecionar Todos</source>
            <translation>Select All</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="201" />
            <source>Desmarcar Todos</source>
            <translation>Clear All</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="202" />
            <source>Inverter Seleção</source>
            <translation>Invert Selection</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="203" />
            <source>Pacotes</source>
            <translation>Packages</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="204" />
            <source>Layouts Utilizados</source>
            <translation>Layouts Used</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="205" />
            <source>Código Pacote</source>
            <translation>Package Code</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="205" />
            <source>Descrição Pacote</source>
            <translation>Package Description</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="206" />
            <source>Código Layout</source>
            <translation>Layout Code</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="206" />
            <source>Descrição Layout</source>
            <translation>Layout Description</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="84" />
            <source>Atenção</source>
            <translation>Warning</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="147" />
            <source>Informação</source>
            <translation>Information</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="84" />
            <source>É Necessário selecionar ao menos um arquivo!</source>
            <translation>Select at least one file!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="105" />
            <source>Enviando...</source>
            <translation>Sending...</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="108" />
            <source>Arquivo GRF %1</source>
            <translation>GRF file %1</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="113" />
            <source>A impressão de etiquetas foi encerrada.</source>
            <translation>Label printing has been stopped.</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="121" />
            <source>SUCESSO: Arquivo %1 OK!</source>
            <translation>SUCCESS: File %1 OK!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="125" />
            <source>FALHA: %1. Arquivo %2</source>
            <translation>FAILURE: %1. File %2</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="123" />
            <source>Enviado com sucesso!</source>
            <translation>Sent successfully!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="126" />
            <source>Falhou</source>
            <translation>Failed</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="145" />
            <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
            <translation>Sending finished with failures, check and try again!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="147" />
            <source>Procedimento de Envio concluído!</source>
            <translation>Sending finished!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="173" />
            <source>Selecionar Arquivos</source>
            <translation>Select Files</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="25" />
            <source>&amp;Enviar</source>
            <translation>&amp;Send</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="175" />
            <source>Envia os arquivos marcados para a impressora</source>
            <translation>Sends the checked files to the printer</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>Arquivo GRF</source>
            <translation>GRF File</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>Pacote</source>
            <translation>Package</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>Status</source>
            <translation>Status</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_VisualizarEtiqueta</name>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>Visualizar etiqueta</source>
            <translation>View label</translation>
        </message>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>Comandos não desenhados: %1</source>
            <translation>Commands not drawn: %1</translation>
        </message>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>%1 etiquetas: mostrada a primeira.</source>
            <translation>%1 labels: showing the first.</translation>
        </message>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>Não há etiqueta para mostrar.</source>
            <translation>There is no label to show.</translation>
        </message>
    </context>
    <context>
        <name>vorta::EtiquetasLayout</name>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O parâmetro %1 não está declarado no SQL do Layout de Etiqueta (%2). Por favor verifique.</source>
            <translation>Parameter %1 is not declared in the SQL of Label Layout (%2). Please check.</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
            <translation>Parameter (%1) given in the SQL of Label Layout (%2) is not provided by the Printing Routine</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O Layout de Etiqueta (%1) não está cadastrado. Por favor verifique.</source>
            <translation>Label Layout (%1) is not registered. Please check.</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
            <translation>The SQL Command field of Label Layout (%1) is empty. Please check.</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
            <translation>The Label Layout must be set in the Slaughter Destination register!!!</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
            <translation>Layout (%1) is inactive! Please check! </translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
            <translation>The Label Layout must be set in the Production Line register!!!</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>Etiqueta do layout %1</source>
            <translation>Label of layout %1</translation>
        </message>
    </context>
</TS>
