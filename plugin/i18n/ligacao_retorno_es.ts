<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>LigacaoRetorno</name>
        <message>
            <source>Retorno indisponível enquanto uma leitura ou gravação está em andamento.</source>
            <translation>Devolución no disponible mientras una lectura o grabación está en curso.</translation>
        </message>
    </context>
</TS>
