<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>A OP %1 não está na lista de ordens desta linha, data e terminal! Verifique!</source>
            <translation>Production order %1 is not in the order list of this line, date and terminal! Please check!</translation>
        </message>
        <message>
            <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
            <translation>Weighing cannot be opened! Raw-material lot already closed! </translation>
        </message>
        <message>
            <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
            <translation>Product %1 is not registered as raw material of production order %2! Please check!</translation>
        </message>
        <message>
            <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
            <translation>This product is not registered as raw material of production order %1! Please check!</translation>
        </message>
        <message>
            <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
            <translation>This product does not belong to family %1 or is not the product selected in the production order!</translation>
        </message>
        <message>
            <source>Este Lote não pertence à Família %1!</source>
            <translation>This lot does not belong to family %1!</translation>
        </message>
    </context>
    <context>
        <name>vorta::pesagem::LeituraGancheira</name>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>O código de barras %1 tem mais de %2 caracteres e não pode ser lido na gancheira!</source>
            <translation>Barcode %1 has more than %2 characters and cannot be read on the hook rack!</translation>
        </message>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
            <translation>%1 labels were read. But %2 pieces were given for the hook rack!</translation>
        </message>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>Cancele a operação ou complete a leitura!</source>
            <translation>Cancel the operation or complete the reading!</translation>
        </message>
        <message>
            <location filename="../EtiquetasGancheira.cpp" />
            <source>Você deve confirmar no botão "OK" ou cancelar o processo no botão "Cancela" para sair desse tela!</source>
            <translation>You must confirm with the "OK" button or cancel the process with the "Cancela" button to leave this screen!</translation>
        </message>
    </context>
</TS>
