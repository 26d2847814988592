<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>Código de Barras Inválido!</source>
            <translation>Invalid barcode!</translation>
        </message>
        <message>
            <source>CodBar deve ter 16 posições!</source>
            <translation>The code must have 16 characters!</translation>
        </message>
        <message>
            <source>Código de Barras com Origem (%1) Inválida!</source>
            <translation>Barcode with invalid origin (%1)!</translation>
        </message>
        <message>
            <source>Código de Barras com Banda (%1) Inválida!</source>
            <translation>Barcode with invalid side (%1)!</translation>
        </message>
        <message>
            <source>Registro Abate(%1) Inválido!</source>
            <translation>Invalid slaughter record (%1)!</translation>
        </message>
        <message>
            <source>Pallet não Encontrado!</source>
            <translation>Pallet not found!</translation>
        </message>
        <message>
            <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
            <translation>Attention: the product weight cannot be zero or less! Please check!</translation>
        </message>
        <message>
            <source>O Peso deve ser maior que zero!</source>
            <translation>The weight must be greater than zero!</translation>
        </message>
        <message>
            <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
            <translation>There are no more labels to read in this production order. Please check!</translation>
        </message>
        <message>
            <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
            <translation>The weight of the label is less than the weight entered in the weighing!</translation>
        </message>
    </context>
</TS>
