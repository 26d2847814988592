<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <source>Peso Confirmado!</source>
            <translation>Weight Confirmed!</translation>
        </message>
        <message>
            <source>Etiqueta</source>
            <translation>Label</translation>
        </message>
        <message>
            <source>Reimprimir a etiqueta?</source>
            <translation>Print the label again?</translation>
        </message>
        <message>
            <source>.:: Erro ::.</source>
            <translation>.:: Error ::.</translation>
        </message>
        <message>
            <source>Problemas ao confirmar processo. Processo cancelado!</source>
            <translation>Problems confirming the process. Process cancelled!</translation>
        </message>
        <message>
            <source>Pesagem</source>
            <translation>Weighing</translation>
        </message>
        <message>
            <source>A pesagem anterior foi gravada.</source>
            <translation>The previous weighing was recorded.</translation>
        </message>
        <message>
            <source>A pesagem anterior NÃO foi gravada. Pese novamente.</source>
            <translation>The previous weighing was NOT recorded. Weigh again.</translation>
        </message>
        <message>
            <source>A conexão caiu ao gravar a pesagem %1: não se sabe se ela foi gravada. Nenhuma nova pesagem será confirmada até que o banco de dados responda.</source>
            <translation>The connection dropped while recording weighing %1: it is not known whether it was recorded. No new weighing will be confirmed until the database answers.</translation>
        </message>
    </context>
</TS>
