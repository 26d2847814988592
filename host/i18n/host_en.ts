<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>vorta::db::Conexao</name>
    <message>
        <source>Não há transação em andamento para confirmar; nada foi gravado.</source>
        <translation>There is no transaction in progress to commit; nothing was saved.</translation>
    </message>
    <message>
        <source>A transação foi desfeita porque um comando dentro dela falhou; nada foi gravado.</source>
        <translation>The transaction was rolled back because a statement inside it failed; nothing was saved.</translation>
    </message>
    <message>
        <source>O servidor desfez a transação; nada foi gravado.</source>
        <translation>The server rolled back the transaction; nothing was saved.</translation>
    </message>
    <message>
        <source>Um comando falhou; nada dele foi gravado.</source>
        <translation>A statement failed; nothing of it was saved.</translation>
    </message>
</context>
<context>
    <name>vorta::db::Query</name>
    <message>
        <source>O registro foi alterado por outro terminal.</source>
        <translation>The record was changed by another terminal.</translation>
    </message>
    <message>
        <source>A gravação alcançaria %1 registros em vez de um; nada foi gravado.</source>
        <translation>Saving would reach %1 records instead of one; nothing was saved.</translation>
    </message>
</context>
</TS>
