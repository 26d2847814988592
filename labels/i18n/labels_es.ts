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
    <context>
        <name>vorta::GeraEtiquetaProducao</name>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="151" />
            <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
            <translation>Etiqueta no impresa, haga el pesaje nuevamente.Diseño (%1) ! Parámetros: </translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="159" />
            <source>Total parametros: %1</source>
            <translation>Total parámetros: %1</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="168" />
            <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
            <translation>¡El Diseño Informado(%1) está inactivo! ¡Por favor, verifique!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="181" />
            <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
            <translation>El campo Comando SQL del Diseño de Etiqueta (%1) está vacío. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="239" />
            <source>O Layout Informado(%1) não gerou nenhum texto para a impressora!</source>
            <translation>¡El Diseño Informado(%1) no generó ningún texto para la impresora!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="244" />
            <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
            <translation>¡Error al Imprimir Etiqueta. Verifique el Diseño de Impresión!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="276" />
            <source>Verifique a existência do Layout Informado(%1)!</source>
            <translation>¡Verifique la existencia del Diseño Informado(%1)!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="313" />
            <source>Motivo Impressão 2ª Via não Localizado!</source>
            <translation>¡Motivo de Impresión de 2ª Vía no Encontrado!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="328" />
            <source>Número de Etiqueta inexistente ou já expedida!</source>
            <translation>¡Número de Etiqueta inexistente o ya despachada!</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="329" />
            <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
            <translation>Si la etiqueta fue despachada, utilice la reimpresión.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="387" />
            <source>A etiqueta da caixa %1 não foi impressa e não pôde ser cancelada (%2): %3</source>
            <translation>La etiqueta de la caja %1 no fue impresa y no pudo cancelarse (%2): %3</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="504" />
            <source>Não foi possível obter o número da caixa: a etiqueta não foi impressa.</source>
            <translation>No fue posible obtener el número de la caja: la etiqueta no fue impresa.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="572" />
            <source>Etiquetas : 1 de %1</source>
            <translation>Etiquetas : 1 de %1</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="573" />
            <source>Etiquetas Impressas: %1 de %2</source>
            <translation>Etiquetas Impresas: %1 de %2</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="629" />
            <source>A caixa não tem número de etiqueta: a 2ª via não pode ser impressa.</source>
            <translation>La caja no tiene número de etiqueta: la 2ª vía no puede imprimirse.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="637" />
            <source>(nova)</source>
            <translation>(nueva)</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="638" />
            <source>Etiqueta da caixa %1</source>
            <translation>Etiqueta de la caja %1</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="652" />
            <source>2ª via da etiqueta (lote de entrada %1)</source>
            <translation>2ª vía de la etiqueta (lote de entrada %1)</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" line="657" />
            <source>A impressão de etiquetas foi encerrada: a 2ª via não foi impressa.</source>
            <translation>La impresión de etiquetas fue terminada: la 2ª vía no fue impresa.</translation>
        </message>
        <message>
            <location filename="../U_GeraEtiquetaProducao.cpp" />
            <source>O Layout (%1) da caixa não é um layout ZPL: não há imagem da etiqueta.</source>
            <translation>El Diseño (%1) de la caja no es un diseño ZPL: no hay imagen de la etiqueta.</translation>
        </message>
    </context>
    <context>
        <name>vorta::AutorizacaoSegundaVia</name>
        <message>
            <location filename="../AutorizacaoSegundaVia.cpp" line="24" />
            <source>Usuário ou senha inválidos.</source>
            <translation>Usuario o contraseña inválidos.</translation>
        </message>
        <message>
            <location filename="../AutorizacaoSegundaVia.cpp" line="33" />
            <source>O usuário %1 não tem permissão para autorizar a impressão da 2ª Via!</source>
            <translation>¡El usuario %1 no tiene permiso para autorizar la impresión de la 2ª Vía!</translation>
        </message>
        <message>
            <location filename="../AutorizacaoSegundaVia.cpp" line="47" />
            <source>Motivo Impressão 2ª Via não Localizado!</source>
            <translation>¡Motivo de Impresión de 2ª Vía no Encontrado!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_Impressao2Via</name>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="138" />
            <source>Impressão Segunda Via </source>
            <translation>Impresión Segunda Vía </translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="139" />
            <source>Motivo</source>
            <translation>Motivo</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="140" />
            <source>Detalhes da Etiqueta</source>
            <translation>Detalles de la Etiqueta</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="141" />
            <source>Autorização</source>
            <translation>Autorización</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Produto</source>
            <translation>Producto</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Lote</source>
            <translation>Lote</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Quantidade</source>
            <translation>Cantidad</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="142" />
            <source>Peso Bruto</source>
            <translation>Peso Bruto</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Tara</source>
            <translation>Tara</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Peso Líquido</source>
            <translation>Peso Neto</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Usuário</source>
            <translation>Usuario</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="143" />
            <source>Data de Produção</source>
            <translation>Fecha de Producción</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="144" />
            <source>Número de Série</source>
            <translation>Número de Serie</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="144" />
            <source>Senha</source>
            <translation>Contraseña</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="173" />
            <source>Número de Etiqueta inexistente ou já expedida!</source>
            <translation>¡Número de Etiqueta inexistente o ya despachada!</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="174" />
            <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
            <translation>Si la etiqueta fue despachada, utilice la reimpresión.</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" line="252" />
            <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
            <translation>¡Es obligatorio informar el motivo de la 2ª Vía de la Etiqueta!</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" />
            <source>Visualizar etiqueta</source>
            <translation>Ver etiqueta</translation>
        </message>
        <message>
            <location filename="../U_Impressao2Via.cpp" />
            <source>Não há etiqueta para mostrar.</source>
            <translation>No hay etiqueta para mostrar.</translation>
        </message>
    </context>
    <context>
        <name>vorta::LayoutAntigo</name>
        <message>
            <location filename="../LayoutAntigo.cpp" line="63" />
            <source>A coluna %1 do layout não existe no Comando SQL do layout.</source>
            <translation>La columna %1 del diseño no existe en el Comando SQL del diseño.</translation>
        </message>
    </context>
    <context>
        <name>vorta::grf</name>
        <message>
            <location filename="../PacotesGRF.cpp" line="111" />
            <source>A porta de impressão não foi selecionada!</source>
            <translation>¡El puerto de impresión no fue seleccionado!</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="113" />
            <source>Não foi possível ler o arquivo %1: %2</source>
            <translation>No fue posible leer el archivo %1: %2</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="121" />
            <source>O arquivo %1 não contém a porta de impressão. Selecione a porta novamente.</source>
            <translation>El archivo %1 no contiene el puerto de impresión. Seleccione el puerto nuevamente.</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="133" />
            <source>Porta inválida! (%1)</source>
            <translation>¡Puerto inválido! (%1)</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="144" />
            <source>O arquivo GRF %1 não existe mais</source>
            <translation>El archivo GRF %1 ya no existe</translation>
        </message>
        <message>
            <location filename="../PacotesGRF.cpp" line="147" />
            <source>O arquivo GRF %1 está vazio</source>
            <translation>El archivo GRF %1 está vacío</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ImpressaoEtiquetaInternaGRF</name>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="158" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="163" />
            <source>Atenção</source>
            <translation>Atención</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="163" />
            <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
            <translation>¡Es necesario seleccionar al menos un paquete con archivo!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="195" />
            <source>Selecionar Pacotes GRF</source>
            <translation>Seleccionar Paquetes GRF</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="49" />
            <source>&amp;Arquivos</source>
            <translation>&amp;Archivos</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="197" />
            <source>Envia .GRF para a Impressora</source>
            <translation>Envía .GRF a la Impresora</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="49" />
            <source>&amp;Porta</source>
            <translation>&amp;Puerto</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="199" />
            <source>Porta Impressora</source>
            <translation>Puerto Impresora</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="200" />
            <source>Selecionar Todos</source>
            <translation>Seleccionar Todos</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="201" />
            <source>Desmarcar Todos</source>
            <translation>Desmarcar Todos</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="202" />
            <source>Inverter Seleção</source>
            <translation>Invertir Selección</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="203" />
            <source>Pacotes</source>
            <translation>Paquetes</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="204" />
            <source>Layouts Utilizados</source>
            <translation>Layouts Utilizados</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="205" />
            <source>Código Pacote</source>
            <translation>Código Paquete</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="205" />
            <source>Descrição Pacote</source>
            <translation>Descripción Paquete</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="206" />
            <source>Código Layout</source>
            <translation>Código Layout</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF.cpp" line="206" />
            <source>Descrição Layout</source>
            <translation>Descripción Layout</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="84" />
            <source>Atenção</source>
            <translation>Atención</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="147" />
            <source>Informação</source>
            <translation>Información</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="84" />
            <source>É Necessário selecionar ao menos um arquivo!</source>
            <translation>¡Es necesario seleccionar al menos un archivo!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="105" />
            <source>Enviando...</source>
            <translation>Enviando...</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="108" />
            <source>Arquivo GRF %1</source>
            <translation>Archivo GRF %1</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="113" />
            <source>A impressão de etiquetas foi encerrada.</source>
            <translation>La impresión de etiquetas fue terminada.</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="121" />
            <source>SUCESSO: Arquivo %1 OK!</source>
            <translation>ÉXITO: Archivo %1 OK!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="125" />
            <source>FALHA: %1. Arquivo %2</source>
            <translation>FALLA: %1. Archivo %2</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="123" />
            <source>Enviado com sucesso!</source>
            <translation>¡Enviado con éxito!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="126" />
            <source>Falhou</source>
            <translation>Falló</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="145" />
            <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
            <translation>¡Procedimiento de envío concluido con fallas, verifique e intente nuevamente!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="147" />
            <source>Procedimento de Envio concluído!</source>
            <translation>¡Procedimiento de envío concluido!</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="173" />
            <source>Selecionar Arquivos</source>
            <translation>Seleccionar Archivos</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="25" />
            <source>&amp;Enviar</source>
            <translation>&amp;Enviar</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="175" />
            <source>Envia os arquivos marcados para a impressora</source>
            <translation>Envía los archivos marcados a la impresora</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>Arquivo GRF</source>
            <translation>Archivo GRF</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>Pacote</source>
            <translation>Paquete</translation>
        </message>
        <message>
            <location filename="../U_ImpressaoEtiquetaInternaGRF_Enviar.cpp" line="176" />
            <source>Status</source>
            <translation>Estado</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_VisualizarEtiqueta</name>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>Visualizar etiqueta</source>
            <translation>Ver etiqueta</translation>
        </message>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>Comandos não desenhados: %1</source>
            <translation>Comandos no dibujados: %1</translation>
        </message>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>%1 etiquetas: mostrada a primeira.</source>
            <translation>%1 etiquetas: se muestra la primera.</translation>
        </message>
        <message>
            <location filename="../VisualizadorEtiqueta.cpp" />
            <source>Não há etiqueta para mostrar.</source>
            <translation>No hay etiqueta para mostrar.</translation>
        </message>
    </context>
    <context>
        <name>vorta::EtiquetasLayout</name>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O parâmetro %1 não está declarado no SQL do Layout de Etiqueta (%2). Por favor verifique.</source>
            <translation>El parámetro %1 no está declarado en el SQL del Layout de Etiqueta (%2). Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
            <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O Layout de Etiqueta (%1) não está cadastrado. Por favor verifique.</source>
            <translation>El Layout de Etiqueta (%1) no está registrado. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
            <translation>El campo Comando SQL del Layout Etiqueta (%1) está vacío. Por favor verifique.</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
            <translation>¡¡¡Es necesario configurar el Layout de Etiqueta en el registro Destino de Faena!!!</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
            <translation>¡El Layout (%1) está inactivo! ¡Por favor, verifique! </translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
            <translation>¡¡¡Es necesario configurar el Layout de Etiqueta en el Registro de Línea de Producción!!!</translation>
        </message>
        <message>
            <location filename="../EtiquetasLayout.cpp" />
            <source>Etiqueta do layout %1</source>
            <translation>Etiqueta del layout %1</translation>
        </message>
    </context>
</TS>
