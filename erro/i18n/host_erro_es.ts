<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>vorta::TF_Erro</name>
    <message>
        <location filename="../U_Erro.cpp" line="266" />
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="267" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="268" />
        <source>Copiar informações técnicas</source>
        <translation>Copiar informaciones técnicas</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="269" />
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vorta::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../U_Erro.cpp" line="321" />
        <location filename="../U_Erro.cpp" line="381" />
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="321" />
        <location filename="../U_Erro.cpp" line="381" />
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="322" />
        <location filename="../U_Erro.cpp" line="382" />
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="322" />
        <location filename="../U_Erro.cpp" line="382" />
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="323" />
        <location filename="../U_Erro.cpp" line="383" />
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="323" />
        <location filename="../U_Erro.cpp" line="383" />
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="325" />
        <location filename="../U_Erro.cpp" line="361" />
        <location filename="../U_Erro.cpp" line="378" />
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="365" />
        <source>Não foi possível imprimir o relatório em %1</source>
        <translation>No fue posible imprimir el informe en %1</translation>
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="379" />
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
</context>
</TS>