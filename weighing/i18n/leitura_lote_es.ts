<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>LeituraLote</name>
        <message>
            <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
            <translation>La Etiqueta de Gancho no Encontrada en el Sistema! </translation>
        </message>
        <message>
            <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
            <translation>¡La Etiqueta del Gancho ya fue desmontada el %1 por el usuario %2! </translation>
        </message>
        <message>
            <source>Não há etiquetas para ler.</source>
            <translation>No hay etiquetas para leer.</translation>
        </message>
        <message>
            <source>Já existe uma transação em andamento; a leitura não foi iniciada.</source>
            <translation>Ya existe una transacción en curso; la lectura no se inició.</translation>
        </message>
    </context>
</TS>
