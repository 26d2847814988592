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
</TS>
