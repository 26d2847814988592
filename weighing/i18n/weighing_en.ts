<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TCF_PesagemDesossaDetalhe</name>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="127" />
            <source>Registrado</source>
            <translation>Recorded</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="129" />
            <source>A Produzir</source>
            <translation>To Produce</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="131" />
            <source>Restante</source>
            <translation>Remaining</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="545" />
            <source>F1-&amp;Abrir</source>
            <translation>F1-&amp;Open</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="545" />
            <source>F1-E&amp;ncerrar</source>
            <translation>F1-&amp;Close</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="560" />
            <source>Detalhes Entrada Produção</source>
            <translation>Production Entry Details</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="561" />
            <source>&amp;Leitor</source>
            <translation>&amp;Reader</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="562" />
            <source>&amp;Impressora</source>
            <translation>&amp;Printer</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="563" />
            <source>&amp;Retornar Matéria-Prima</source>
            <translation>&amp;Return Raw Material</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="564" />
            <source>&amp;Carregar GRF</source>
            <translation>&amp;Load GRF</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="566" />
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="604" />
            <source>O.P.</source>
            <translation>P.O.</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="567" />
            <source>Terminal</source>
            <translation>Terminal</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="568" />
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="569" />
            <source>Forma Entrada</source>
            <translation>Entry Mode</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="570" />
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="574" />
            <source>Balança</source>
            <translation>Scale</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="571" />
            <source>Manual</source>
            <translation>Manual</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="572" />
            <source>Leitor</source>
            <translation>Reader</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="573" />
            <source>Leitor e Balança</source>
            <translation>Reader and Scale</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="575" />
            <source>Produto &lt;Ctrl+F3&gt;</source>
            <translation>Product &lt;Ctrl+F3&gt;</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="576" />
            <source>Lote&lt;Ctrl+F2&gt;</source>
            <translation>Lot&lt;Ctrl+F2&gt;</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="577" />
            <source>Espécie</source>
            <translation>Species</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="578" />
            <source>Tipificação</source>
            <translation>Grading</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="579" />
            <source>Qualidade</source>
            <translation>Quality</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="580" />
            <source>Endereçamento</source>
            <translation>Storage Address</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="581" />
            <source>Número</source>
            <translation>Number</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="582" />
            <source>Peso</source>
            <translation>Weight</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="583" />
            <source>Quantidade</source>
            <translation>Quantity</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="584" />
            <source>Bruto</source>
            <translation>Gross</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="585" />
            <source>Tara</source>
            <translation>Tare</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="586" />
            <source>Líquido</source>
            <translation>Net</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="587" />
            <source>Aguardando Pesagem ...</source>
            <translation>Waiting for Weighing ...</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="588" />
            <source>F5 - &amp;Confirma</source>
            <translation>F5 - &amp;Confirm</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="589" />
            <source>Leitura da Balança</source>
            <translation>Scale Reading</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="590" />
            <source>&amp;Pesagem Automática</source>
            <translation>Automatic &amp;Weighing</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="591" />
            <source>Pesagem Manual</source>
            <translation>Manual Weighing</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="592" />
            <source>Tara Carretilha</source>
            <translation>Trolley Tare</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="593" />
            <source>Tara Gancheira</source>
            <translation>Hook Rack Tare</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="594" />
            <source>Gancheira</source>
            <translation>Hook Rack</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="595" />
            <source>Balancim</source>
            <translation>Balance Beam</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="596" />
            <source>Recipiente</source>
            <translation>Container</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="597" />
            <source>Varas</source>
            <translation>Rods</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="598" />
            <source>Etiqueta</source>
            <translation>Label</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="599" />
            <source>F12 - Manual </source>
            <translation>F12 - Manual </translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="600" />
            <source>OP</source>
            <translation>PO</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="601" />
            <source>Mensagem de Leitura</source>
            <translation>Reading Message</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="602" />
            <source>Peso Confirmado!</source>
            <translation>Weight Confirmed!</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="603" />
            <source>Produto</source>
            <translation>Product</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="605" />
            <source>Dia</source>
            <translation>Day</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="608" />
            <source>F2-P&amp;roduto</source>
            <translation>F2-P&amp;roduct</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="609" />
            <source>F3-&amp;Espécie</source>
            <translation>F3-&amp;Species</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="610" />
            <source>F4-&amp;Tipif.</source>
            <translation>F4-&amp;Grading</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="611" />
            <source>F6-&amp;Qual.</source>
            <translation>F6-&amp;Qual.</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="612" />
            <source>F7-Pe&amp;so</source>
            <translation>F7-&amp;Weight</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="613" />
            <source>F8-&amp;Gancheira</source>
            <translation>F8-&amp;Hook Rack</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="614" />
            <source>F9-&amp;Tara</source>
            <translation>F9-&amp;Tare</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="615" />
            <source>F10-&amp;Ultima</source>
            <translation>F10-&amp;Last</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="616" />
            <source>Alt+F10-Et&amp;iq.</source>
            <translation>Alt+F10-La&amp;bels</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="617" />
            <source>F11-&amp;Lote</source>
            <translation>F11-L&amp;ot</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="618" />
            <source>Alt+F12-Parar</source>
            <translation>Alt+F12-Stop</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ConfiguracaoPortaLeitor</name>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="27" />
            <source>Configuração do Leitor</source>
            <translation>Reader Set-up</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="51" />
            <source>Nenhuma</source>
            <translation>None</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="52" />
            <source>Par</source>
            <translation>Even</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="53" />
            <source>Ímpar</source>
            <translation>Odd</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="54" />
            <source>Marca</source>
            <translation>Mark</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="55" />
            <source>Espaço</source>
            <translation>Space</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="65" />
            <source>Porta</source>
            <translation>Port</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="66" />
            <source>Velocidade</source>
            <translation>Speed</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="67" />
            <source>Bits de dados</source>
            <translation>Data bits</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="68" />
            <source>Paridade</source>
            <translation>Parity</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="69" />
            <source>Bits de parada</source>
            <translation>Stop bits</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="139" />
            <source>Gravação de pesagem ainda não disponível</source>
            <translation>Recording weighings not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="112" />
            <source>Leitura de etiquetas ainda não disponível</source>
            <translation>Label reading not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="114" />
            <source>Leitura de pallets ainda não disponível</source>
            <translation>Pallet reading not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="117" />
            <source>Leitura de etiquetas da gancheira ainda não disponível</source>
            <translation>Hook rack label reading not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="120" />
            <source>Retorno de matéria-prima ainda não disponível</source>
            <translation>Raw material return not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="123" />
            <source>Estorno de etiquetas ainda não disponível</source>
            <translation>Label reversal not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="126" />
            <source>Estorno da última pesagem ainda não disponível</source>
            <translation>Reversal of the last weighing not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="129" />
            <source>Envio de pacotes gráficos ainda não disponível</source>
            <translation>Graphic package upload not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="132" />
            <source>Escolha da impressora de quarteio ainda não disponível</source>
            <translation>Quartering printer choice not available yet</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="297" />
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="596" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="79" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="211" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="258" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="533" />
            <source>Aviso</source>
            <translation>Warning</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="502" />
            <source>Etiqueta Reprocesso</source>
            <translation>Reprocessing Label</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="503" />
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="525" />
            <source>Etiqueta Rastreabilidade</source>
            <translation>Traceability Label</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="517" />
            <source>Produto</source>
            <translation>Product</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="518" />
            <source>Espécie</source>
            <translation>Species</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="519" />
            <source>Número</source>
            <translation>Number</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="520" />
            <source>Peso</source>
            <translation>Weight</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="521" />
            <source>Tipificação</source>
            <translation>Grading</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="522" />
            <source>Qualidade</source>
            <translation>Quality</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="523" />
            <source>Lote</source>
            <translation>Lot</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="524" />
            <source>Entrada</source>
            <translation>Entry</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="764" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="345" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="413" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="851" />
            <source>Qtd.</source>
            <translation>Qty.</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="971" />
            <source>Entrada da Desossa - Código de Barras</source>
            <translation>Deboning Entry - Barcode</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="971" />
            <source>Código de Barras:</source>
            <translation>Barcode:</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="405" />
            <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
            <translation>Terminal: %1. The scale port must be set in Production Parameters!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="408" />
            <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
            <translation>Terminal: %1. The scale IP must be set in Production Parameters!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="411" />
            <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
            <translation>Terminal: %1. The reader port must be set in Production Parameters!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="533" />
            <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
            <translation>Cannot open the Weighing! Raw Material Lot already closed! </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="832" />
            <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
            <translation>Traceability Label reading has started!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="833" />
            <source>Termine esse processo para poder alterar a gancheira!</source>
            <translation>Finish it before changing the hook rack!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="870" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="884" />
            <source>Informação</source>
            <translation>Information</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="884" />
            <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
            <translation>The Trolley tare was fixed in the parameters with the current value!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="897" />
            <source>É Necessário informar o produto!</source>
            <translation>The product must be given!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="900" />
            <source>Produto não possui tara balancim cadastrada!</source>
            <translation>The product has no balance beam tare registered!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaLeituraEtiqueta</name>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Etiquetas Lidas</source>
            <translation>Labels Read</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>F12 - Manual </source>
            <translation>F12 - Manual </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Etiqueta Manual</source>
            <translation>Manual Label</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Ordem</source>
            <translation>Order</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Código de Barras</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Gancheira</source>
            <translation>Hook Rack</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Lidas</source>
            <translation>Read</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Restantes</source>
            <translation>Remaining</translation>
        </message>
    </context>
</TS>
