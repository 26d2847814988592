<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>O registro está em uso por outro terminal. Tente novamente.</source>
            <translation>The record is in use by another terminal. Try again.</translation>
        </message>
        <message>
            <source>Etiqueta não Encontrada !</source>
            <translation>Label not Found!</translation>
        </message>
        <message>
            <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
            <translation>Hook rack label not found in this weighing!</translation>
        </message>
        <message>
            <source>A Etiqueta lida pertence à Gancheira %1.&#xd;Para estornar informe a etiqueta da Gancheira!</source>
            <translation>The label read belongs to hook rack %1.&#xd;To reverse it, enter the hook rack label!</translation>
        </message>
        <message>
            <source>Operação não permitida! Existe retorno de matéria-prima para esta etiqueta. Estorne o retorno primeiro!</source>
            <translation>Operation not allowed! This label has raw-material returns. Reverse the return first!</translation>
        </message>
        <message>
            <source>Estorno não realizado: outra operação está gravando nesta estação. Tente novamente.</source>
            <translation>Reversal not done: another operation is recording at this station. Try again.</translation>
        </message>
        <message>
            <source>Esta pesagem já foi estornada.</source>
            <translation>This weighing was already reversed.</translation>
        </message>
        <message>
            <source>Operação não permitida! Etiqueta não informada!</source>
            <translation>Operation not allowed! No label given!</translation>
        </message>
        <message>
            <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
            <translation>Operation not allowed! This label has already left the stock!</translation>
        </message>
        <message>
            <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
            <translation>Operation not allowed! This label was cancelled or used in the deboning entry!</translation>
        </message>
        <message>
            <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
            <translation>Label number does not exist or was not read in the slaughter check!</translation>
        </message>
        <message>
            <source>Estorno realizado com sucesso!</source>
            <translation>Reversal done successfully!</translation>
        </message>
    </context>
</TS>
