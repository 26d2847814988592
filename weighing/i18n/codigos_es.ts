<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>Código de Barras Inválido!</source>
            <translation>¡Código de Barras Inválido!</translation>
        </message>
        <message>
            <source>CodBar deve ter 16 posições!</source>
            <translation>¡El código debe tener 16 posiciones!</translation>
        </message>
        <message>
            <source>Código de Barras com Origem (%1) Inválida!</source>
            <translation>¡Código de Barras con Origen (%1) Inválido!</translation>
        </message>
        <message>
            <source>Código de Barras com Banda (%1) Inválida!</source>
            <translation>¡Código de Barras con Banda (%1) Inválida!</translation>
        </message>
        <message>
            <source>Registro Abate(%1) Inválido!</source>
            <translation>¡Registro de Faena(%1) Inválido!</translation>
        </message>
        <message>
            <source>Pallet não Encontrado!</source>
            <translation>¡Pallet no Encontrado!</translation>
        </message>
        <message>
            <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
            <translation>¡Atención, el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
        </message>
        <message>
            <source>O Peso deve ser maior que zero!</source>
            <translation>¡El Peso debe ser mayor que cero!</translation>
        </message>
        <message>
            <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
            <translation>¡No hay más Etiqueta(s) para leer en esta O.P. Por favor verifique!</translation>
        </message>
        <message>
            <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
            <translation>¡El Peso de la Etiqueta informada es menor que el peso informado en el pesaje!</translation>
        </message>
    </context>
</TS>
