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
        <name>vorta::SaidaImpressora</name>
        <message>
            <location filename="../SaidaImpressora.cpp" line="32" />
            <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
            <translation>Problems opening the connection to printer port %1!</translation>
        </message>
    </context>
</TS>
