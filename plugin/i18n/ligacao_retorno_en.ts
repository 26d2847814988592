<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>LigacaoRetorno</name>
        <message>
            <source>Retorno indisponível enquanto uma leitura ou gravação está em andamento.</source>
            <translation>Return unavailable while a reading or recording is in progress.</translation>
        </message>
    </context>
</TS>
