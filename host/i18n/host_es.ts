<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>vorta::db::Conexao</name>
    <message>
        <source>Não há transação em andamento para confirmar; nada foi gravado.</source>
        <translation>No hay transacción en curso para confirmar; no se grabó nada.</translation>
    </message>
    <message>
        <source>A transação foi desfeita porque um comando dentro dela falhou; nada foi gravado.</source>
        <translation>La transacción fue deshecha porque un comando dentro de ella falló; no se grabó nada.</translation>
    </message>
    <message>
        <source>O servidor desfez a transação; nada foi gravado.</source>
        <translation>El servidor deshizo la transacción; no se grabó nada.</translation>
    </message>
    <message>
        <source>Um comando falhou; nada dele foi gravado.</source>
        <translation>Un comando falló; no se grabó nada de él.</translation>
    </message>
</context>
<context>
    <name>vorta::db::Query</name>
    <message>
        <source>O registro foi alterado por outro terminal.</source>
        <translation>El registro fue modificado por otro terminal.</translation>
    </message>
    <message>
        <source>A gravação alcançaria %1 registros em vez de um; nada foi gravado.</source>
        <translation>La grabación alcanzaría %1 registros en lugar de uno; no se grabó nada.</translation>
    </message>
</context>
</TS>
