<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TCF_PesagemDesossaDetalhe</name>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="127" />
            <source>Registrado</source>
            <translation>Registrado</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="129" />
            <source>A Produzir</source>
            <translation>A Producir</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="131" />
            <source>Restante</source>
            <translation>Restante</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="545" />
            <source>F1-&amp;Abrir</source>
            <translation>F1-&amp;Abrir</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="545" />
            <source>F1-E&amp;ncerrar</source>
            <translation>F1-&amp;Cerrar</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="560" />
            <source>Detalhes Entrada Produção</source>
            <translation>Detalles Entrada Producción</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="561" />
            <source>&amp;Leitor</source>
            <translation>&amp;Lector</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="562" />
            <source>&amp;Impressora</source>
            <translation>&amp;Impresora</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="563" />
            <source>&amp;Retornar Matéria-Prima</source>
            <translation>&amp;Devolver Materia Prima</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="564" />
            <source>&amp;Carregar GRF</source>
            <translation>&amp;Cargar GRF</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="566" />
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="604" />
            <source>O.P.</source>
            <translation>O.P.</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="567" />
            <source>Terminal</source>
            <translation>Terminal</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="568" />
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="569" />
            <source>Forma Entrada</source>
            <translation>Forma Entrada</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="570" />
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="574" />
            <source>Balança</source>
            <translation>Balanza</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="571" />
            <source>Manual</source>
            <translation>Manual</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="572" />
            <source>Leitor</source>
            <translation>Lector</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="573" />
            <source>Leitor e Balança</source>
            <translation>Lector y Balanza</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="575" />
            <source>Produto &lt;Ctrl+F3&gt;</source>
            <translation>Producto &lt;Ctrl+F3&gt;</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="576" />
            <source>Lote&lt;Ctrl+F2&gt;</source>
            <translation>Lote&lt;Ctrl+F2&gt;</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="577" />
            <source>Espécie</source>
            <translation>Especie</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="578" />
            <source>Tipificação</source>
            <translation>Tipificación</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="579" />
            <source>Qualidade</source>
            <translation>Calidad</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="580" />
            <source>Endereçamento</source>
            <translation>Ubicación</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="581" />
            <source>Número</source>
            <translation>Número</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="582" />
            <source>Peso</source>
            <translation>Peso</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="583" />
            <source>Quantidade</source>
            <translation>Cantidad</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="584" />
            <source>Bruto</source>
            <translation>Bruto</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="585" />
            <source>Tara</source>
            <translation>Tara</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="586" />
            <source>Líquido</source>
            <translation>Neto</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="587" />
            <source>Aguardando Pesagem ...</source>
            <translation>Esperando Pesaje ...</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="588" />
            <source>F5 - &amp;Confirma</source>
            <translation>F5 - &amp;Confirma</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="589" />
            <source>Leitura da Balança</source>
            <translation>Lectura de la Balanza</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="590" />
            <source>&amp;Pesagem Automática</source>
            <translation>&amp;Pesaje Automático</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="591" />
            <source>Pesagem Manual</source>
            <translation>Pesaje Manual</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="592" />
            <source>Tara Carretilha</source>
            <translation>Tara Carretilla</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="593" />
            <source>Tara Gancheira</source>
            <translation>Tara Gancho</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="594" />
            <source>Gancheira</source>
            <translation>Gancho</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="595" />
            <source>Balancim</source>
            <translation>Balancín</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="596" />
            <source>Recipiente</source>
            <translation>Recipiente</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="597" />
            <source>Varas</source>
            <translation>Varas</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="598" />
            <source>Etiqueta</source>
            <translation>Etiqueta</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="599" />
            <source>F12 - Manual </source>
            <translation>F12 - Manual </translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="600" />
            <source>OP</source>
            <translation>OP</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="601" />
            <source>Mensagem de Leitura</source>
            <translation>Mensaje de Lectura</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="602" />
            <source>Peso Confirmado!</source>
            <translation>¡Peso Confirmado!</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="603" />
            <source>Produto</source>
            <translation>Producto</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="605" />
            <source>Dia</source>
            <translation>Día</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="608" />
            <source>F2-P&amp;roduto</source>
            <translation>F2-P&amp;roducto</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="609" />
            <source>F3-&amp;Espécie</source>
            <translation>F3-&amp;Especie</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="610" />
            <source>F4-&amp;Tipif.</source>
            <translation>F4-&amp;Tipif.</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="611" />
            <source>F6-&amp;Qual.</source>
            <translation>F6-&amp;Cal.</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="612" />
            <source>F7-Pe&amp;so</source>
            <translation>F7-Pe&amp;so</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="613" />
            <source>F8-&amp;Gancheira</source>
            <translation>F8-&amp;Gancho</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="614" />
            <source>F9-&amp;Tara</source>
            <translation>F9-&amp;Tara</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="615" />
            <source>F10-&amp;Ultima</source>
            <translation>F10-Ú&amp;ltima</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="616" />
            <source>Alt+F10-Et&amp;iq.</source>
            <translation>Alt+F10-Et&amp;iq.</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="617" />
            <source>F11-&amp;Lote</source>
            <translation>F11-&amp;Lote</translation>
        </message>
        <message>
            <location filename="../C_PesagemDesossaDetalhe.cpp" line="618" />
            <source>Alt+F12-Parar</source>
            <translation>Alt+F12-Parar</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_ConfiguracaoPortaLeitor</name>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="27" />
            <source>Configuração do Leitor</source>
            <translation>Configuración del Lector</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="51" />
            <source>Nenhuma</source>
            <translation>Ninguna</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="52" />
            <source>Par</source>
            <translation>Par</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="53" />
            <source>Ímpar</source>
            <translation>Impar</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="54" />
            <source>Marca</source>
            <translation>Marca</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="55" />
            <source>Espaço</source>
            <translation>Espacio</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="65" />
            <source>Porta</source>
            <translation>Puerto</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="66" />
            <source>Velocidade</source>
            <translation>Velocidad</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="67" />
            <source>Bits de dados</source>
            <translation>Bits de datos</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="68" />
            <source>Paridade</source>
            <translation>Paridad</translation>
        </message>
        <message>
            <location filename="../U_ConfiguracaoPortaLeitor.cpp" line="69" />
            <source>Bits de parada</source>
            <translation>Bits de parada</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="139" />
            <source>Gravação de pesagem ainda não disponível</source>
            <translation>Grabación de pesaje aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="112" />
            <source>Leitura de etiquetas ainda não disponível</source>
            <translation>Lectura de etiquetas aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="114" />
            <source>Leitura de pallets ainda não disponível</source>
            <translation>Lectura de pallets aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="117" />
            <source>Leitura de etiquetas da gancheira ainda não disponível</source>
            <translation>Lectura de etiquetas del gancho aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="120" />
            <source>Retorno de matéria-prima ainda não disponível</source>
            <translation>Devolución de materia prima aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="123" />
            <source>Estorno de etiquetas ainda não disponível</source>
            <translation>Anulación de etiquetas aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="126" />
            <source>Estorno da última pesagem ainda não disponível</source>
            <translation>Anulación del último pesaje aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="129" />
            <source>Envio de pacotes gráficos ainda não disponível</source>
            <translation>Envío de paquetes gráficos aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="132" />
            <source>Escolha da impressora de quarteio ainda não disponível</source>
            <translation>Elección de la impresora de cuarteo aún no disponible</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="297" />
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="596" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="79" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="211" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="258" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="533" />
            <source>Aviso</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="502" />
            <source>Etiqueta Reprocesso</source>
            <translation>Etiqueta Reproceso</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="503" />
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="525" />
            <source>Etiqueta Rastreabilidade</source>
            <translation>Etiqueta Trazabilidad</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="517" />
            <source>Produto</source>
            <translation>Producto</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="518" />
            <source>Espécie</source>
            <translation>Especie</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="519" />
            <source>Número</source>
            <translation>Número</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="520" />
            <source>Peso</source>
            <translation>Peso</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="521" />
            <source>Tipificação</source>
            <translation>Tipificación</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="522" />
            <source>Qualidade</source>
            <translation>Calidad</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="523" />
            <source>Lote</source>
            <translation>Lote</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="524" />
            <source>Entrada</source>
            <translation>Entrada</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="764" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="345" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="413" />
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="851" />
            <source>Qtd.</source>
            <translation>Cant.</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="971" />
            <source>Entrada da Desossa - Código de Barras</source>
            <translation>Entrada del Deshuese - Código de Barras</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe.cpp" line="971" />
            <source>Código de Barras:</source>
            <translation>Código de Barras:</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="405" />
            <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
            <translation>Terminal: %1. ¡¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="408" />
            <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
            <translation>Terminal: %1. ¡¡Es necesario configurar el IP de la Balanza en Parámetros de Producción!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="411" />
            <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
            <translation>Terminal: %1. ¡¡Es necesario configurar el puerto del Lector en Parámetros de Producción!!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="533" />
            <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
            <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="832" />
            <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
            <translation>¡Está iniciada la lectura de Etiquetas de Trazabilidad!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="833" />
            <source>Termine esse processo para poder alterar a gancheira!</source>
            <translation>¡Termine ese proceso para poder cambiar el gancho!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="870" />
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="884" />
            <source>Informação</source>
            <translation>Información</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="884" />
            <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
            <translation>¡La tara de la Carretilla fue fijada en los parámetros con el valor actual!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="897" />
            <source>É Necessário informar o produto!</source>
            <translation>¡Es Necesario informar el producto!</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaDetalhe_Captura.cpp" line="900" />
            <source>Produto não possui tara balancim cadastrada!</source>
            <translation>¡El producto no tiene tara de balancín registrada!</translation>
        </message>
    </context>
    <context>
        <name>vorta::TF_PesagemDesossaLeituraEtiqueta</name>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Etiquetas Lidas</source>
            <translation>Etiquetas Leídas</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>F12 - Manual </source>
            <translation>F12 - Manual </translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Etiqueta Manual</source>
            <translation>Etiqueta Manual</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Ordem</source>
            <translation>Orden</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Código de Barras</source>
            <translation>Código de Barras</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Gancheira</source>
            <translation>Gancho</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Lidas</source>
            <translation>Leídas</translation>
        </message>
        <message>
            <location filename="../U_PesagemDesossaLeituraEtiqueta.cpp" />
            <source>Restantes</source>
            <translation>Restantes</translation>
        </message>
    </context>
</TS>
