<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>LigacaoEstorno</name>
        <message>
            <source>Estorno indisponível enquanto uma leitura ou gravação está em andamento.</source>
            <translation>Reversión no disponible mientras una lectura o grabación está en curso.</translation>
        </message>
        <message>
            <source>Confirmação</source>
            <translation>Confirmación</translation>
        </message>
        <message>
            <source>Deseja estornar a ultima pesagem?</source>
            <translation>¿Desea revertir el último pesaje?</translation>
        </message>
        <message>
            <source>Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.</source>
            <translation>Esta etiqueta está en el gancho %1. Se revertirán todas las etiquetas de este gancho.</translation>
        </message>
        <message>
            <source>Deseja continuar?</source>
            <translation>¿Desea continuar?</translation>
        </message>
    </context>
</TS>
