<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
            <translation>Operation not allowed! Product not set up for production movement with labels!</translation>
        </message>
        <message>
            <source>Operação não permitida! Esta etiqueta é de origem </source>
            <translation>Operation not allowed! This label comes from </translation>
        </message>
        <message>
            <source>Devolução</source>
            <translation>Return</translation>
        </message>
        <message>
            <source> e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
            <translation> and it is still open! The return must be concluded before this label can leave stock!</translation>
        </message>
        <message>
            <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
            <translation>Operation not allowed! The production order's trace differs from the trace of the label read ( %1 )!</translation>
        </message>
        <message>
            <source>Etiqueta não localizada no estoque!</source>
            <translation>Label not found in stock!</translation>
        </message>
        <message>
            <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
            <translation>Label reading is disabled in production order (%1) for this raw material!</translation>
        </message>
        <message>
            <source>Aviso</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
            <translation>The weighing cannot be opened! The raw material lot is already closed! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
            <translation>The entry mode Reader is required to read a hook rack label! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
            <translation>The entry mode Reader and Scale is required to read products grouped by lot! </translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Etiqueta já Lida!</source>
            <translation>Label already read!</translation>
        </message>
        <message>
            <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
            <translation>All %1 labels given for the hook rack have been read already!</translation>
        </message>
        <message>
            <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
            <translation>Weigh the product or raise the number of pieces on the hook rack.</translation>
        </message>
    </context>
</TS>
