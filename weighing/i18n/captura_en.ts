<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>TarasPesagem</name>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
            <translation>The hook-rack tare was set in the parameters to the current value for the product entered!</translation>
        </message>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
            <translation>The hook-rack tare was set in the parameters to the current value!</translation>
        </message>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>Valor da tara carretilha não pode ser menor que zero!</source>
            <translation>The trolley tare cannot be less than zero!</translation>
        </message>
        <message>
            <location filename="../TarasPesagem.cpp" />
            <source>Valor da tara gancheira não pode ser menor que zero!</source>
            <translation>The hook-rack tare cannot be less than zero!</translation>
        </message>
    </context>
    <context>
        <name>LeituraPeso</name>
        <message>
            <location filename="../LeituraPeso.cpp" />
            <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
            <translation>Error in the parameterised weighing routine. Error:</translation>
        </message>
        <message>
            <location filename="../LeituraPeso.cpp" />
            <source>É Necessário abrir a pesagem! </source>
            <translation>The weighing must be opened first! </translation>
        </message>
    </context>
    <context>
        <name>ConexoesBalanca</name>
        <message>
            <location filename="../ConexoesBalanca.cpp" />
            <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
            <translation>ATTENTION! No scales are configured. Please check.</translation>
        </message>
        <message>
            <location filename="../ConexoesBalanca.cpp" />
            <source>sem comunicação</source>
            <translation>no communication</translation>
        </message>
    </context>
</TS>
