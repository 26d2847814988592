<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>A OP %1 não está na lista de ordens desta linha, data e terminal! Verifique!</source>
            <translation>¡La OP %1 no está en la lista de órdenes de esta línea, fecha y terminal! ¡Verifique!</translation>
        </message>
        <message>
            <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
            <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
        </message>
        <message>
            <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
            <translation>¡El Producto %1 no está registrado como Materia Prima en la OP %2! ¡Verifique!</translation>
        </message>
        <message>
            <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
            <translation>¡Este Producto no está registrado como Materia Prima en la OP %1! ¡Verifique!</translation>
        </message>
        <message>
            <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
            <translation>¡Este Producto no pertenece a la Familia %1 o no es el producto seleccionado en la Orden de Producción!</translation>
        </message>
        <message>
            <source>Este Lote não pertence à Família %1!</source>
            <translation>¡Este Lote no pertenece a la Familia %1!</translation>
        </message>
    </context>
    <context>
        <name>vorta::pesagem::LeituraGancheira</name>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>O código de barras %1 tem mais de %2 caracteres e não pode ser lido na gancheira!</source>
            <translation>¡El código de barras %1 tiene más de %2 caracteres y no puede leerse en el gancho!</translation>
        </message>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
            <translation>Se leyeron %1 etiquetas. ¡Pero se informaron %2 piezas en el gancho!</translation>
        </message>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>Cancele a operação ou complete a leitura!</source>
            <translation>¡Cancele la operación o complete la lectura!</translation>
        </message>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>Você deve confirmar no botão "OK" ou cancelar o processo no botão "Cancela" para sair desse tela!</source>
            <translation>¡Debe confirmar en el botón "OK" o cancelar el proceso en el botón "Cancela" para salir de esta pantalla!</translation>
        </message>
    </context>
</TS>
