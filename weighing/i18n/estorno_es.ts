<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>O registro está em uso por outro terminal. Tente novamente.</source>
            <translation>El registro está en uso por otro terminal. Intente nuevamente.</translation>
        </message>
        <message>
            <source>Etiqueta não Encontrada !</source>
            <translation>¡Etiqueta no Encontrada!</translation>
        </message>
        <message>
            <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
            <translation>¡Etiqueta de Gancho no encontrada en este Pesaje!</translation>
        </message>
        <message>
            <source>A Etiqueta lida pertence à Gancheira %1.&#xd;Para estornar informe a etiqueta da Gancheira!</source>
            <translation>La Etiqueta leída pertenece al Gancho %1.&#xd;¡Para revertir informe la etiqueta del Gancho!</translation>
        </message>
        <message>
            <source>Operação não permitida! Existe retorno de matéria-prima para esta etiqueta. Estorne o retorno primeiro!</source>
            <translation>¡Operación no permitida! Existe devolución de materia prima para esta etiqueta. ¡Revierta la devolución primero!</translation>
        </message>
        <message>
            <source>Estorno não realizado: outra operação está gravando nesta estação. Tente novamente.</source>
            <translation>Reversión no realizada: otra operación está grabando en esta estación. Intente nuevamente.</translation>
        </message>
        <message>
            <source>Esta pesagem já foi estornada.</source>
            <translation>Este pesaje ya fue revertido.</translation>
        </message>
        <message>
            <source>Operação não permitida! Etiqueta não informada!</source>
            <translation>¡Operación no permitida! ¡Etiqueta no informada!</translation>
        </message>
        <message>
            <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
            <translation>¡Operación no permitida! ¡Esta Etiqueta ya fue dada de baja en el stock!</translation>
        </message>
        <message>
            <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
            <translation>¡Operación no permitida! ¡Esta Etiqueta fue Cancelada o Utilizada en la Entrada de Deshuese!</translation>
        </message>
        <message>
            <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
            <translation>¡Número de Etiqueta inexistente o no fue leída en la Conferencia de Faena!</translation>
        </message>
        <message>
            <source>Estorno realizado com sucesso!</source>
            <translation>¡Reversión realizada con éxito!</translation>
        </message>
    </context>
</TS>
