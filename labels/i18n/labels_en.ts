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
</TS>
