<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="40" />
            <source>Detalhes Entrada Produção</source>
            <translation>Production Entry Details</translation>
        </message>
    </context>
</TS>
