<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>AlimentacaoPallet</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not Found!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>The Weight must be greater than zero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>The Weight of the given Label is less than the weight given in the weighing!</translation>
    </message>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>Failed to generate the new weighing!</translation>
    </message>
    <message>
        <source>As etiquetas do pallet foram alteradas por outro terminal. Leia o pallet novamente.</source>
        <translation>The pallet's labels were changed by another station. Read the pallet again.</translation>
    </message>
    <message>
        <source>Há uma transação em andamento: o pallet não pode ser confirmado dentro dela.</source>
        <translation>A transaction is in progress: the pallet cannot be confirmed inside it.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>Attention! The product must be given. </translation>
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
</context>
</TS>
