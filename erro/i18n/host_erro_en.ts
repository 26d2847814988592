<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>vorta::TF_Erro</name>
    <message>
        <location filename="../U_Erro.cpp" line="266" />
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="267" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="268" />
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="269" />
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>vorta::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../U_Erro.cpp" line="321" />
        <location filename="../U_Erro.cpp" line="381" />
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="321" />
        <location filename="../U_Erro.cpp" line="381" />
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="322" />
        <location filename="../U_Erro.cpp" line="382" />
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="322" />
        <location filename="../U_Erro.cpp" line="382" />
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="323" />
        <location filename="../U_Erro.cpp" line="383" />
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="323" />
        <location filename="../U_Erro.cpp" line="383" />
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="325" />
        <location filename="../U_Erro.cpp" line="361" />
        <location filename="../U_Erro.cpp" line="378" />
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="365" />
        <source>Não foi possível imprimir o relatório em %1</source>
        <translation>The report could not be printed to %1</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="379" />
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
</context>
</TS>