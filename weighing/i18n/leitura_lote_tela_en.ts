<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <source>.:: Erro ::.</source>
            <translation>.:: Error ::.</translation>
        </message>
        <message>
            <source>A gancheira não foi gravada: a etiqueta %1 não gerou pesagem.</source>
            <translation>The hook rack was not recorded: label %1 produced no weighing.</translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
            <translation>Pallet %1 was not found, check whether it was dismantled!</translation>
        </message>
        <message>
            <source>O pallet não foi gravado: a etiqueta %1 não gerou pesagem.</source>
            <translation>The pallet was not recorded: label %1 produced no weighing.</translation>
        </message>
        <message>
            <source>O(s) Produto(s) %1 não pertence à Família %2</source>
            <translation>The Product(s) %1 do not belong to Family %2</translation>
        </message>
        <message>
            <source>Peso Confirmado!</source>
            <translation>Weight Confirmed!</translation>
        </message>
        <message>
            <source>Problemas ao confirmar processo. Processo cancelado!</source>
            <translation>Problems confirming the process. Process cancelled!</translation>
        </message>
        <message>
            <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
            <translation>Ignore Weighing must be set on the P.O. Raw Material to read a Pallet! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
            <translation>The Reader Entry Mode is required to read a Hook-Rack Label! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
            <translation>The Reader Entry Mode is required to read a Pallet! </translation>
        </message>
    </context>
</TS>
