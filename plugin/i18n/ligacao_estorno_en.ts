<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>LigacaoEstorno</name>
        <message>
            <source>Estorno indisponível enquanto uma leitura ou gravação está em andamento.</source>
            <translation>Reversal unavailable while a reading or recording is in progress.</translation>
        </message>
        <message>
            <source>Confirmação</source>
            <translation>Confirmation</translation>
        </message>
        <message>
            <source>Deseja estornar a ultima pesagem?</source>
            <translation>Reverse the last weighing?</translation>
        </message>
        <message>
            <source>Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.</source>
            <translation>This label is on hook rack %1. Every label of this hook rack will be reversed.</translation>
        </message>
        <message>
            <source>Deseja continuar?</source>
            <translation>Continue?</translation>
        </message>
    </context>
</TS>
