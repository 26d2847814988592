<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>TarasPesagem</name>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
            <translation>¡La tara de la gancheira fue fijada en los parámetros con el valor actual de acuerdo con el producto informado!</translation>
        </message>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
            <translation>¡La tara de la gancheira fue fijada en los parámetros con el valor actual!</translation>
        </message>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>Valor da tara carretilha não pode ser menor que zero!</source>
            <translation>¡El valor de la tara de la carretilla no puede ser menor que cero!</translation>
        </message>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>Valor da tara gancheira não pode ser menor que zero!</source>
            <translation>¡El valor de la tara de la gancheira no puede ser menor que cero!</translation>
        </message>
    </context>
    <context>
        <name>LeituraPeso</name>
        <message>
            <location filename="../LeituraPeso.cpp" />
            <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
            <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
        </message>
        <message>
            <location filename="../LeituraPeso.cpp" />
            <source>É Necessário abrir a pesagem! </source>
            <translation>¡Es necesario abrir el pesaje! </translation>
        </message>
    </context>
    <context>
        <name>ConexoesBalanca</name>
        <message>
            <location filename="../ConexoesBalanca.cpp" />
            <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
            <translation>¡ATENCIÓN! No existen balanzas parametrizadas. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../ConexoesBalanca.cpp" />
            <source>sem comunicação</source>
            <translation>sin comunicación</translation>
        </message>
    </context>
</TS>
