<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_EstornoEtiqueta</name>
        <message>
            <source>&lt;F5&gt; &amp;OK</source>
            <translation>&lt;F5&gt; &amp;OK</translation>
        </message>
        <message>
            <source>&lt;F4&gt; &amp;Cancel</source>
            <translation>&lt;F4&gt; &amp;Cancel</translation>
        </message>
        <message>
            <source>Forma de Entrada</source>
            <translation>Entry Mode</translation>
        </message>
        <message>
            <source>Leitor</source>
            <translation>Reader</translation>
        </message>
        <message>
            <source>Manual</source>
            <translation>Manual</translation>
        </message>
        <message>
            <source>Detalhes da Etiqueta</source>
            <translation>Label Details</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaDetalheEstorno</name>
        <message>
            <source>Produto:</source>
            <translation>Product:</translation>
        </message>
        <message>
            <source>Data Produção:</source>
            <translation>Production Date:</translation>
        </message>
        <message>
            <source>Informe o Número da Etiqueta....</source>
            <translation>Enter the Label Number....</translation>
        </message>
        <message>
            <source>&lt;F8&gt; Configurar</source>
            <translation>&lt;F8&gt; Configure</translation>
        </message>
        <message>
            <source>Etiqueta</source>
            <translation>Label</translation>
        </message>
        <message>
            <source>Lote:</source>
            <translation>Lot:</translation>
        </message>
        <message>
            <source>Quantidade:</source>
            <translation>Quantity:</translation>
        </message>
        <message>
            <source>Nº Série:</source>
            <translation>Serial No.:</translation>
        </message>
        <message>
            <source>Peso Bruto:</source>
            <translation>Gross Weight:</translation>
        </message>
        <message>
            <source>Tara:</source>
            <translation>Tare:</translation>
        </message>
        <message>
            <source>Peso Líquido:</source>
            <translation>Net Weight:</translation>
        </message>
        <message>
            <source>Usuário:</source>
            <translation>User:</translation>
        </message>
        <message>
            <source>Etiqueta:</source>
            <translation>Label:</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaRetornoEstorno</name>
        <message>
            <source>Produto:</source>
            <translation>Product:</translation>
        </message>
        <message>
            <source>Data Produção:</source>
            <translation>Production Date:</translation>
        </message>
        <message>
            <source>Estorno Pesagem</source>
            <translation>Weighing Reversal</translation>
        </message>
        <message>
            <source>&lt;F2&gt; Última Pesagem</source>
            <translation>&lt;F2&gt; Last Weighing</translation>
        </message>
        <message>
            <source>&lt;F3&gt; Etiqueta</source>
            <translation>&lt;F3&gt; Label</translation>
        </message>
        <message>
            <source>Data Validade:</source>
            <translation>Expiry Date:</translation>
        </message>
        <message>
            <source>Peças Etiqueta:</source>
            <translation>Label Pieces:</translation>
        </message>
        <message>
            <source>Peso Etiqueta:</source>
            <translation>Label Weight:</translation>
        </message>
    </context>
    <context>
        <name>vorta::retorno</name>
        <message>
            <source>Valor Tara (%1) não pode ser menor que zero!</source>
            <translation>Tare value (%1) cannot be below zero!</translation>
        </message>
        <message>
            <source>É necessário informar o Código de Barras!</source>
            <translation>The barcode must be given!</translation>
        </message>
        <message>
            <source>Peso Zerado(0)!</source>
            <translation>Zero weight (0)!</translation>
        </message>
        <message>
            <source>Peso Inválido!!</source>
            <translation>Invalid weight!!</translation>
        </message>
        <message>
            <source>Retorno não gravado: outra operação está gravando nesta estação. Tente novamente.</source>
            <translation>Return not recorded: another operation is recording at this station. Try again.</translation>
        </message>
        <message>
            <source>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
            <translation>Invalid label, or not entered into deboning!</translation>
        </message>
        <message>
            <source>Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! </source>
            <translation>Attention! The weight of the label read: %1 is less than the returned weight: %2 ! </translation>
        </message>
        <message>
            <source>Não foi possível gerar o número da caixa do retorno. Retorno não gravado.</source>
            <translation>The return box number could not be made. Return not recorded.</translation>
        </message>
        <message>
            <source>Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso</source>
            <translation>Label : %1. Net weight: %2, recorded successfully</translation>
        </message>
        <message>
            <source>O registro está em uso por outro terminal. Tente novamente.</source>
            <translation>The record is in use by another terminal. Try again.</translation>
        </message>
        <message>
            <source>É necessário informar o Código do Produto!</source>
            <translation>The product code must be given!</translation>
        </message>
        <message>
            <source> , não esta ativa no Controle de Produção!</source>
            <translation> , is not active in production control!</translation>
        </message>
        <message>
            <source> Data: </source>
            <translation> Date: </translation>
        </message>
        <message>
            <source> Linha: </source>
            <translation> Line: </translation>
        </message>
        <message>
            <source>A Ordem de Produção </source>
            <translation>The production order </translation>
        </message>
        <message>
            <source>Atenção! </source>
            <translation>Attention! </translation>
        </message>
        <message>
            <source>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
            <translation>No production order was found for the label read!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaRetorno</name>
        <message>
            <source>&amp;Impressora</source>
            <translation>&amp;Printer</translation>
        </message>
        <message>
            <source>&lt;F5&gt; - &amp;Confirma</source>
            <translation>&lt;F5&gt; - &amp;Confirm</translation>
        </message>
        <message>
            <source>&lt;F6&gt;Etiqueta:</source>
            <translation>&lt;F6&gt;Label:</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
            <translation>ATTENTION! There is no weighing for this operation.</translation>
        </message>
        <message>
            <source>Aguardando Pesagem...</source>
            <translation>Waiting for the weight...</translation>
        </message>
        <message>
            <source>Aviso</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>Confirma Pesagem</source>
            <translation>Confirm weighing</translation>
        </message>
        <message>
            <source>Ctrl+F2-&amp;E&amp;storno</source>
            <translation>Ctrl+F2-&amp;Re&amp;verse</translation>
        </message>
        <message>
            <source>Data Produção:</source>
            <translation>Production date:</translation>
        </message>
        <message>
            <source>Data Validade:</source>
            <translation>Expiry date:</translation>
        </message>
        <message>
            <source>Estorna última Pesagem</source>
            <translation>Reverses the last weighing</translation>
        </message>
        <message>
            <source>Etiqueta</source>
            <translation>Label</translation>
        </message>
        <message>
            <source>F1-&amp;Abrir Pesagem</source>
            <translation>F1-&amp;Open Weighing</translation>
        </message>
        <message>
            <source>F1-E&amp;ncerrar Pesagem</source>
            <translation>F1-Clos&amp;e Weighing</translation>
        </message>
        <message>
            <source>F10-2ª Via</source>
            <translation>F10-2nd Copy</translation>
        </message>
        <message>
            <source>Imprimir Segunda Via Etiqueta Garrão</source>
            <translation>Print a second copy of the hock label</translation>
        </message>
        <message>
            <source>Inicia Leitura de Pesos da Balança</source>
            <translation>Starts reading weights from the scale</translation>
        </message>
        <message>
            <source>Líquido</source>
            <translation>Net</translation>
        </message>
        <message>
            <source>Número Caixa</source>
            <translation>Box number</translation>
        </message>
        <message>
            <source>Pesagem Automática</source>
            <translation>Automatic weighing</translation>
        </message>
        <message>
            <source>Pesagem Desativada</source>
            <translation>Weighing off</translation>
        </message>
        <message>
            <source>Pesagem Retorno Produção</source>
            <translation>Production return weighing</translation>
        </message>
        <message>
            <source>Pesagem Retorno de Matéria-Prima</source>
            <translation>Raw Material Return Weighing</translation>
        </message>
        <message>
            <source>Pesagem</source>
            <translation>Weighing</translation>
        </message>
        <message>
            <source>Peso Bruto</source>
            <translation>Gross</translation>
        </message>
        <message>
            <source>Peso Etiqueta:</source>
            <translation>Label weight:</translation>
        </message>
        <message>
            <source>Peso Retornado</source>
            <translation>Returned weight</translation>
        </message>
        <message>
            <source>Peças</source>
            <translation>Pieces</translation>
        </message>
        <message>
            <source>Produto não Localizado!</source>
            <translation>Product not found!</translation>
        </message>
        <message>
            <source>Produto</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Produto:</source>
            <translation>Product:</translation>
        </message>
        <message>
            <source>Produção</source>
            <translation>Production</translation>
        </message>
        <message>
            <source>Tara &lt;F8&gt;:</source>
            <translation>Tare &lt;F8&gt;:</translation>
        </message>
        <message>
            <source>Tara</source>
            <translation>Tare</translation>
        </message>
        <message>
            <source>Validade</source>
            <translation>Expiry</translation>
        </message>
        <message>
            <source>É Necessário Informar o Produto!</source>
            <translation>The product must be given!</translation>
        </message>
        <message>
            <source>É Necessário abrir a pesagem! </source>
            <translation>The weighing must be opened! </translation>
        </message>
    </context>
</TS>
