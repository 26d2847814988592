<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <source>Peso Confirmado!</source>
            <translation>¡Peso Confirmado!</translation>
        </message>
        <message>
            <source>Etiqueta</source>
            <translation>Etiqueta</translation>
        </message>
        <message>
            <source>Reimprimir a etiqueta?</source>
            <translation>¿Reimprimir la etiqueta?</translation>
        </message>
        <message>
            <source>.:: Erro ::.</source>
            <translation>.:: Error ::.</translation>
        </message>
        <message>
            <source>Problemas ao confirmar processo. Processo cancelado!</source>
            <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
        </message>
        <message>
            <source>Pesagem</source>
            <translation>Pesaje</translation>
        </message>
        <message>
            <source>A pesagem anterior foi gravada.</source>
            <translation>El pesaje anterior fue grabado.</translation>
        </message>
        <message>
            <source>A pesagem anterior NÃO foi gravada. Pese novamente.</source>
            <translation>El pesaje anterior NO fue grabado. Pese nuevamente.</translation>
        </message>
        <message>
            <source>A conexão caiu ao gravar a pesagem %1: não se sabe se ela foi gravada. Nenhuma nova pesagem será confirmada até que o banco de dados responda.</source>
            <translation>La conexión se cayó al grabar el pesaje %1: no se sabe si fue grabado. Ningún nuevo pesaje será confirmado hasta que la base de datos responda.</translation>
        </message>
    </context>
</TS>
