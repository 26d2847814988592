<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalheEstorno</name>
        <message>
            <source>&lt;F5&gt; &amp;OK</source>
            <translation>&lt;F5&gt; &amp;OK</translation>
        </message>
        <message>
            <source>&lt;F4&gt; &amp;Cancel</source>
            <translation>&lt;F4&gt; &amp;Cancelar</translation>
        </message>
        <message>
            <source>Forma de Entrada</source>
            <translation>Forma de Entrada</translation>
        </message>
        <message>
            <source>Leitor</source>
            <translation>Lector</translation>
        </message>
        <message>
            <source>Manual</source>
            <translation>Manual</translation>
        </message>
        <message>
            <source>Detalhes da Etiqueta</source>
            <translation>Detalles de la Etiqueta</translation>
        </message>
        <message>
            <source>Produto:</source>
            <translation>Producto:</translation>
        </message>
        <message>
            <source>Data Produção:</source>
            <translation>Fecha Producción:</translation>
        </message>
        <message>
            <source>Informe o Número da Etiqueta....</source>
            <translation>Informe el Número de la Etiqueta....</translation>
        </message>
        <message>
            <source>&lt;F8&gt; Configurar</source>
            <translation>&lt;F8&gt; Configurar</translation>
        </message>
        <message>
            <source>Etiqueta</source>
            <translation>Etiqueta</translation>
        </message>
        <message>
            <source>Lote:</source>
            <translation>Lote:</translation>
        </message>
        <message>
            <source>Quantidade:</source>
            <translation>Cantidad:</translation>
        </message>
        <message>
            <source>Nº Série:</source>
            <translation>Nº Serie:</translation>
        </message>
        <message>
            <source>Peso Bruto:</source>
            <translation>Peso Bruto:</translation>
        </message>
        <message>
            <source>Tara:</source>
            <translation>Tara:</translation>
        </message>
        <message>
            <source>Peso Líquido:</source>
            <translation>Peso Neto:</translation>
        </message>
        <message>
            <source>Usuário:</source>
            <translation>Usuario:</translation>
        </message>
        <message>
            <source>Etiqueta:</source>
            <translation>Etiqueta:</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaRetornoEstorno</name>
        <message>
            <source>&lt;F5&gt; &amp;OK</source>
            <translation>&lt;F5&gt; &amp;OK</translation>
        </message>
        <message>
            <source>&lt;F4&gt; &amp;Cancel</source>
            <translation>&lt;F4&gt; &amp;Cancelar</translation>
        </message>
        <message>
            <source>Forma de Entrada</source>
            <translation>Forma de Entrada</translation>
        </message>
        <message>
            <source>Leitor</source>
            <translation>Lector</translation>
        </message>
        <message>
            <source>Manual</source>
            <translation>Manual</translation>
        </message>
        <message>
            <source>Detalhes da Etiqueta</source>
            <translation>Detalles de la Etiqueta</translation>
        </message>
        <message>
            <source>Produto:</source>
            <translation>Producto:</translation>
        </message>
        <message>
            <source>Data Produção:</source>
            <translation>Fecha Producción:</translation>
        </message>
        <message>
            <source>Estorno Pesagem</source>
            <translation>Reversión Pesaje</translation>
        </message>
        <message>
            <source>&lt;F2&gt; Última Pesagem</source>
            <translation>&lt;F2&gt; Último Pesaje</translation>
        </message>
        <message>
            <source>&lt;F3&gt; Etiqueta</source>
            <translation>&lt;F3&gt; Etiqueta</translation>
        </message>
        <message>
            <source>Data Validade:</source>
            <translation>Fecha Validez:</translation>
        </message>
        <message>
            <source>Peças Etiqueta:</source>
            <translation>Piezas Etiqueta:</translation>
        </message>
        <message>
            <source>Peso Etiqueta:</source>
            <translation>Peso Etiqueta:</translation>
        </message>
    </context>
</TS>
