<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>AlimentacaoPallet</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no Encontrado!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>¡El Peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>¡El Peso de la Etiqueta informada es menor que el peso informado en el pesaje!</translation>
    </message>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>¡Falla en la generación del nuevo pesaje!</translation>
    </message>
    <message>
        <source>As etiquetas do pallet foram alteradas por outro terminal. Leia o pallet novamente.</source>
        <translation>Las etiquetas del pallet fueron alteradas por otro terminal. Lea el pallet nuevamente.</translation>
    </message>
    <message>
        <source>Há uma transação em andamento: o pallet não pode ser confirmado dentro dela.</source>
        <translation>Hay una transacción en curso: el pallet no puede confirmarse dentro de ella.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>¡Atención! Es necesario informar el producto. </translation>
    </message>
    <message>
        <source>Peso Inválido !!! </source>
        <translation>Peso Inválido !!! </translation>
    </message>
    <message>
        <source> acima do peso máximo </source>
        <translation> por encima del peso máximo </translation>
    </message>
    <message>
        <source> abaixo do peso mínimo </source>
        <translation> por debajo del peso mínimo </translation>
    </message>
</context>
</TS>
