<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
            <translation>Operation not Allowed! Production Order already concluded! </translation>
        </message>
        <message>
            <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
            <translation>Operation not Allowed! Read the label before weighing! </translation>
        </message>
        <message>
            <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
            <translation>The traceability barcode is required for the Reader/Scale entry mode!</translation>
        </message>
        <message>
            <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
            <translation>The Reader/Scale entry mode is required to read a third-party label with a composed product!</translation>
        </message>
        <message>
            <source>É necessário informar o produto!</source>
            <translation>The product must be given!</translation>
        </message>
        <message>
            <source>Informe a "Forma de Entrada" para continuar !</source>
            <translation>Choose the "Entry Mode" to continue !</translation>
        </message>
        <message>
            <source>Operação não Permitida! Quantidade de peças esgotada! </source>
            <translation>Operation not Allowed! Quantity of pieces exhausted! </translation>
        </message>
        <message>
            <source>É necessário informar o Lote!!!</source>
            <translation>The Lot must be given!!!</translation>
        </message>
        <message>
            <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
            <translation>Lot does not exist or is not allowed for the user or Cattle Species. Check the Lot register!!!</translation>
        </message>
        <message>
            <source>Peso Inválido !!! </source>
            <translation>Invalid Weight !!! </translation>
        </message>
        <message>
            <source> acima do peso máximo </source>
            <translation> above the maximum weight </translation>
        </message>
        <message>
            <source> abaixo do peso mínimo </source>
            <translation> below the minimum weight </translation>
        </message>
        <message>
            <source>Produto não permitido!</source>
            <translation>Product not allowed!</translation>
        </message>
        <message>
            <source>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
            <translation>Raw material lot %1 of Production Order %2 is tied to reception [%3] and this product was not received!</translation>
        </message>
        <message>
            <source>O Produto %1 não pertence à Família %2</source>
            <translation>Product %1 does not belong to Family %2</translation>
        </message>
    </context>
</TS>
