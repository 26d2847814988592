<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_EstornoEtiqueta</name>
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
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaDetalheEstorno</name>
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
    <context>
        <name>vorta::retorno</name>
        <message>
            <source>Valor Tara (%1) não pode ser menor que zero!</source>
            <translation>¡Valor Tara (%1) no puede ser menor que cero!</translation>
        </message>
        <message>
            <source>É necessário informar o Código de Barras!</source>
            <translation>¡Es necesario informar el Código de Barras!</translation>
        </message>
        <message>
            <source>Peso Zerado(0)!</source>
            <translation>¡Peso en Cero(0)!</translation>
        </message>
        <message>
            <source>Peso Inválido!!</source>
            <translation>¡¡Peso Inválido!!</translation>
        </message>
        <message>
            <source>Retorno não gravado: outra operação está gravando nesta estação. Tente novamente.</source>
            <translation>Devolución no grabada: otra operación está grabando en esta estación. Intente nuevamente.</translation>
        </message>
        <message>
            <source>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
            <translation>¡Etiqueta inválida, o no se Efectuó la Entrada en el Deshuese!</translation>
        </message>
        <message>
            <source>Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! </source>
            <translation>¡Atención! El Peso de la Etiqueta Leída: %1 es Menor que el Peso de Devolución: %2 ! </translation>
        </message>
        <message>
            <source>Não foi possível gerar o número da caixa do retorno. Retorno não gravado.</source>
            <translation>No fue posible generar el número de caja de la devolución. Devolución no grabada.</translation>
        </message>
        <message>
            <source>Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso</source>
            <translation>Etiqueta : %1. Peso Neto: %2, Grabada con Éxito</translation>
        </message>
        <message>
            <source>O registro está em uso por outro terminal. Tente novamente.</source>
            <translation>El registro está en uso por otro terminal. Intente nuevamente.</translation>
        </message>
        <message>
            <source>É necessário informar o Código do Produto!</source>
            <translation>¡Es necesario informar el código del producto!</translation>
        </message>
        <message>
            <source> , não esta ativa no Controle de Produção!</source>
            <translation> , ¡no está activa en el control de producción!</translation>
        </message>
        <message>
            <source> Data: </source>
            <translation> Fecha: </translation>
        </message>
        <message>
            <source> Linha: </source>
            <translation> Línea: </translation>
        </message>
        <message>
            <source>A Ordem de Produção </source>
            <translation>La orden de producción </translation>
        </message>
        <message>
            <source>Atenção! </source>
            <translation>¡Atención! </translation>
        </message>
        <message>
            <source>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
            <translation>¡No se encontró la orden de producción para la etiqueta leída!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaRetorno</name>
        <message>
            <source>&amp;Impressora</source>
            <translation>&amp;Impresora</translation>
        </message>
        <message>
            <source>&lt;F5&gt; - &amp;Confirma</source>
            <translation>&lt;F5&gt; - &amp;Confirma</translation>
        </message>
        <message>
            <source>&lt;F6&gt;Etiqueta:</source>
            <translation>&lt;F6&gt;Etiqueta:</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
            <translation>¡ATENCIÓN! No existe(n) pesaje(s) para esta operación.</translation>
        </message>
        <message>
            <source>Aguardando Pesagem...</source>
            <translation>Esperando pesaje...</translation>
        </message>
        <message>
            <source>Aviso</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>Confirma Pesagem</source>
            <translation>Confirma pesaje</translation>
        </message>
        <message>
            <source>Ctrl+F2-&amp;E&amp;storno</source>
            <translation>Ctrl+F2-&amp;E&amp;storno</translation>
        </message>
        <message>
            <source>Data Produção:</source>
            <translation>Fecha producción:</translation>
        </message>
        <message>
            <source>Data Validade:</source>
            <translation>Fecha validez:</translation>
        </message>
        <message>
            <source>Estorna última Pesagem</source>
            <translation>Revierte el último pesaje</translation>
        </message>
        <message>
            <source>Etiqueta</source>
            <translation>Etiqueta</translation>
        </message>
        <message>
            <source>F1-&amp;Abrir Pesagem</source>
            <translation>F1-&amp;Abrir Pesaje</translation>
        </message>
        <message>
            <source>F1-E&amp;ncerrar Pesagem</source>
            <translation>F1-Ce&amp;rrar Pesaje</translation>
        </message>
        <message>
            <source>F10-2ª Via</source>
            <translation>F10-2ª Vía</translation>
        </message>
        <message>
            <source>Imprimir Segunda Via Etiqueta Garrão</source>
            <translation>Imprimir segunda vía de la etiqueta</translation>
        </message>
        <message>
            <source>Inicia Leitura de Pesos da Balança</source>
            <translation>Inicia la lectura de pesos de la balanza</translation>
        </message>
        <message>
            <source>Líquido</source>
            <translation>Neto</translation>
        </message>
        <message>
            <source>Número Caixa</source>
            <translation>Número caja</translation>
        </message>
        <message>
            <source>Pesagem Automática</source>
            <translation>Pesaje automático</translation>
        </message>
        <message>
            <source>Pesagem Desativada</source>
            <translation>Pesaje desactivado</translation>
        </message>
        <message>
            <source>Pesagem Retorno Produção</source>
            <translation>Pesaje retorno producción</translation>
        </message>
        <message>
            <source>Pesagem Retorno de Matéria-Prima</source>
            <translation>Pesaje Retorno de Materia Prima</translation>
        </message>
        <message>
            <source>Pesagem</source>
            <translation>Pesaje</translation>
        </message>
        <message>
            <source>Peso Bruto</source>
            <translation>Bruto</translation>
        </message>
        <message>
            <source>Peso Etiqueta:</source>
            <translation>Peso etiqueta:</translation>
        </message>
        <message>
            <source>Peso Retornado</source>
            <translation>Peso devuelto</translation>
        </message>
        <message>
            <source>Peças</source>
            <translation>Piezas</translation>
        </message>
        <message>
            <source>Produto não Localizado!</source>
            <translation>¡Producto no encontrado!</translation>
        </message>
        <message>
            <source>Produto</source>
            <translation>Producto</translation>
        </message>
        <message>
            <source>Produto:</source>
            <translation>Producto:</translation>
        </message>
        <message>
            <source>Produção</source>
            <translation>Producción</translation>
        </message>
        <message>
            <source>Tara &lt;F8&gt;:</source>
            <translation>Tara &lt;F8&gt;:</translation>
        </message>
        <message>
            <source>Tara</source>
            <translation>Tara</translation>
        </message>
        <message>
            <source>Validade</source>
            <translation>Validez</translation>
        </message>
        <message>
            <source>É Necessário Informar o Produto!</source>
            <translation>¡Es necesario informar el producto!</translation>
        </message>
        <message>
            <source>É Necessário abrir a pesagem! </source>
            <translation>¡Es necesario abrir el pesaje! </translation>
        </message>
    </context>
</TS>
