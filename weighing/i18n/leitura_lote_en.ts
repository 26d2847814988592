<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>LeituraLote</name>
        <message>
            <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
            <translation>The Hook-Rack Label was not Found in the System! </translation>
        </message>
        <message>
            <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
            <translation>The Hook-Rack Label was already dismantled on %1 by user %2! </translation>
        </message>
        <message>
            <source>Não há etiquetas para ler.</source>
            <translation>There are no labels to read.</translation>
        </message>
        <message>
            <source>Já existe uma transação em andamento; a leitura não foi iniciada.</source>
            <translation>A transaction is already running; the reading was not started.</translation>
        </message>
    </context>
</TS>
