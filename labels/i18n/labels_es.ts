<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemQuarteioImpressora</name>
        <message>
            <location filename="../U_PesagemQuarteioImpressora.cpp" line="65" />
            <source>Impressora</source>
            <translation>Impresora</translation>
        </message>
        <message>
            <location filename="../U_PesagemQuarteioImpressora.cpp" line="66" />
            <source>Porta Impressora</source>
            <translation>Puerto Impresora</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PortaImpressao</name>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="182" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="182" />
            <source>A porta de impressão não foi selecionada!</source>
            <translation>¡El puerto de impresión no fue seleccionado!</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="204" />
            <source>Porta Impressão</source>
            <translation>Puerto Impresión</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="205" />
            <source>Porta</source>
            <translation>Puerto</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="206" />
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <location filename="../U_PortaImpressao.cpp" line="207" />
            <source>Confirma a Porta de Impressão</source>
            <translation>Confirma el Puerto de Impresión</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_QuarteioImpressora</name>
        <message>
            <location filename="../U_QuarteioImpressora.cpp" line="38" />
            <source>Impressora</source>
            <translation>Impresora</translation>
        </message>
        <message>
            <location filename="../U_QuarteioImpressora.cpp" line="39" />
            <source>Porta Impressora</source>
            <translation>Puerto Impresora</translation>
        </message>
    </context>
    <context>
        <name>vorta::ImpressaoEtiqueta</name>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="62" />
            <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
            <translation>Diseño de Etiqueta (%1) no encontrado. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="66" />
            <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
            <translation>El campo Comando SQL del Diseño de Etiqueta (%1) está vacío. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="79" />
            <source>Código ZPL %1 dpi</source>
            <translation>Código ZPL %1 dpi</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="81" />
            <source>O campo %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
            <translation>El campo %1 del Diseño de Etiqueta (%2) está vacío. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="86" />
            <source>Resolução da impressora (%1) inválida para o Layout Etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi). Por favor verifique.</source>
            <translation>Resolución de la impresora (%1) no válida para el Diseño de Etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) o 3 (600 dpi). Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="99" />
            <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
            <translation>Parámetro (%1) informado en el SQL del Diseño de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="112" />
            <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
            <translation>Atención Problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
        </message>
        <message>
            <location filename="../ImpressaoEtiqueta.cpp" line="154" />
            <source>O marcador &lt;&lt;%1&gt;&gt; do %2 do Layout Etiqueta (%3) não corresponde a nenhuma coluna do Comando SQL. Por favor verifique.</source>
            <translation>El marcador &lt;&lt;%1&gt;&gt; del %2 del Diseño de Etiqueta (%3) no corresponde a ninguna columna del Comando SQL. Por favor verifique.</translation>
        </message>
    </context>
    <context>
        <name>vorta::SaidaImpressora</name>
        <message>
            <location filename="../SaidaImpressora.cpp" line="32" />
            <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
            <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TrabalhadorEtiquetas</name>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="71" />
            <source>Erro desconhecido na impressão de etiquetas.</source>
            <translation>Error desconocido en la impresión de etiquetas.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="224" />
            <source>Não há sessão do banco de dados para imprimir as etiquetas; nada foi impresso.</source>
            <translation>No hay sesión de base de datos para imprimir las etiquetas; no se imprimió nada.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="236" />
            <source>Não foi possível conectar ao banco de dados para imprimir as etiquetas; nada foi impresso.</source>
            <translation>No fue posible conectarse a la base de datos para imprimir las etiquetas; no se imprimió nada.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="247" />
            <source>O trabalho de etiquetas deixou uma transação aberta; ela foi desfeita.</source>
            <translation>El trabajo de etiquetas dejó una transacción abierta; fue deshecha.</translation>
        </message>
        <message>
            <location filename="../TrabalhadorEtiquetas.cpp" line="308" />
            <source>Aguardando impressão de %1 etiquetas</source>
            <translation>Esperando la impresión de %1 etiquetas</translation>
        </message>
    </context>
</TS>
