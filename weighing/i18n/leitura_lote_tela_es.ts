<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <source>.:: Erro ::.</source>
            <translation>.:: Error ::.</translation>
        </message>
        <message>
            <source>A gancheira não foi gravada: a etiqueta %1 não gerou pesagem.</source>
            <translation>El gancho no fue grabado: la etiqueta %1 no generó pesaje.</translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Información</translation>
        </message>
        <message>
            <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
            <translation>¡No se encontró el Pallet %1, verifique si fue desmontado!</translation>
        </message>
        <message>
            <source>O pallet não foi gravado: a etiqueta %1 não gerou pesagem.</source>
            <translation>El pallet no fue grabado: la etiqueta %1 no generó pesaje.</translation>
        </message>
        <message>
            <source>O(s) Produto(s) %1 não pertence à Família %2</source>
            <translation>El(los) Producto(s) %1 no pertenece(n) a la Familia %2</translation>
        </message>
        <message>
            <source>Peso Confirmado!</source>
            <translation>¡Peso Confirmado!</translation>
        </message>
        <message>
            <source>Problemas ao confirmar processo. Processo cancelado!</source>
            <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
        </message>
        <message>
            <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
            <translation>¡Es Necesario Informar Ignorar Pesaje en la Materia Prima de la O.P. para la lectura de Pallet! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
            <translation>¡Es Necesario informar la Forma de Entrada Lector para la lectura de Etiqueta de Gancho! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
            <translation>¡Es Necesario informar la Forma de Entrada Lector para la lectura de Pallet! </translation>
        </message>
    </context>
</TS>
