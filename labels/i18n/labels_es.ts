<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemQuarteioImpressora</name>
        <message>
            <location filename="../U_PesagemQuarteioImpressora.cpp" line="65" />
            <source>Impressora</source>
            <translation>Impresora</translation>
        </message>
        <message>
            <location filename="../U_PesagemQuarteioImpressora.cpp" line="66" />
            <source>Porta Impressora</source>
            <translation>Puerto Impresora</translation>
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
            <translation>¡El puerto de impresión no fue seleccionado!</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="204" />
            <source>Porta Impressão</source>
            <translation>Puerto Impresión</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="205" />
            <source>Porta</source>
            <translation>Puerto</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="206" />
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="207" />
            <source>Confirma a Porta de Impressão</source>
            <translation>Confirma el Puerto de Impresión</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_QuarteioImpressora</name>
        <message>
            <location filename="../U_QuarteioImpressora.cpp" line="38" />
            <source>Impressora</source>
            <translation>Impresora</translation>
        </message>
        <message>
            <location filename="../U_QuarteioImpressora.cpp" line="39" />
            <source>Porta Impressora</source>
            <translation>Puerto Impresora</translation>
        </message>
    </context>
    <context>
        <name>vorta::SaidaImpressora</name>
        <message>
            <location filename="../SaidaImpressora.cpp" line="32" />
            <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
            <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora!</translation>
        </message>
    </context>
</TS>
