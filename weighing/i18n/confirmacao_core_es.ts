<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
            <translation>¡Operación no Permitida! ¡Orden de Producción ya concluida! </translation>
        </message>
        <message>
            <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
            <translation>¡Operación no Permitida! ¡Lea la etiqueta antes de realizar el pesaje! </translation>
        </message>
        <message>
            <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
            <translation>¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!</translation>
        </message>
        <message>
            <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
            <translation>¡Es necesario informar la forma de entrada Lector/Balanza para leer una etiqueta de tercero con producto compuesto!</translation>
        </message>
        <message>
            <source>É necessário informar o produto!</source>
            <translation>¡Es necesario informar el producto!</translation>
        </message>
        <message>
            <source>Informe a "Forma de Entrada" para continuar !</source>
            <translation>¡Informe la "Forma de Entrada" para continuar !</translation>
        </message>
        <message>
            <source>Operação não Permitida! Quantidade de peças esgotada! </source>
            <translation>¡Operación no Permitida! ¡Cantidad de piezas agotada! </translation>
        </message>
        <message>
            <source>É necessário informar o Lote!!!</source>
            <translation>¡¡¡Es necesario informar el Lote!!!</translation>
        </message>
        <message>
            <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
            <translation>Lote Inexistente o no permitido para el usuario o Especie de Ganado. ¡¡¡Verificar Registro de Lote!!!</translation>
        </message>
        <message>
            <source>Peso Inválido !!! </source>
            <translation>¡¡¡Peso Inválido !!! </translation>
        </message>
        <message>
            <source> acima do peso máximo </source>
            <translation> por encima del peso máximo </translation>
        </message>
        <message>
            <source> abaixo do peso mínimo </source>
            <translation> por debajo del peso mínimo </translation>
        </message>
        <message>
            <source>Produto não permitido!</source>
            <translation>¡Producto no permitido!</translation>
        </message>
        <message>
            <source>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
            <translation>¡El lote de materia prima %1 de la Orden de Producción %2 está relacionado a la recepción [%3] y este producto no fue recibido!</translation>
        </message>
        <message>
            <source>O Produto %1 não pertence à Família %2</source>
            <translation>El Producto %1 no pertenece a la Familia %2</translation>
        </message>
    </context>
</TS>
