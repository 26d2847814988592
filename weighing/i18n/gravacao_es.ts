<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>O registro está em uso por outro terminal. Tente novamente.</source>
            <translation>El registro está en uso por otro terminal. Intente nuevamente.</translation>
        </message>
        <message>
            <source>Pesagem gravada — etiqueta NÃO impressa</source>
            <translation>Pesaje grabado — etiqueta NO impresa</translation>
        </message>
        <message>
            <source>Esta etiqueta ja foi expedida no sistema!!</source>
            <translation>¡¡Esta etiqueta ya fue expedida en el sistema!!</translation>
        </message>
        <message>
            <source> não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
            <translation> ¡no pertenece a la familia del Trasero!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
        </message>
        <message>
            <source> não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
            <translation> ¡no pertenece a la familia del Delantero!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
        </message>
        <message>
            <source> não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
            <translation> ¡no pertenece a la familia de la PA!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
        </message>
        <message>
            <source>Produto não permitido porque não pertence à Família </source>
            <translation>Producto no permitido porque no pertenece a la Familia </translation>
        </message>
        <message>
            <source>A Ordem de Produção %1 não existe mais.</source>
            <translation>La Orden de Producción %1 ya no existe.</translation>
        </message>
        <message>
            <source>Etiqueta já lida na Desossa!</source>
            <translation>¡Etiqueta ya leída en el Deshuese!</translation>
        </message>
        <message>
            <source>Etiqueta já Lida!</source>
            <translation>¡Etiqueta ya Leída!</translation>
        </message>
        <message>
            <source>A gancheira tem %1 peças, mas a leitura tem %2 etiquetas. Leia as etiquetas da gancheira novamente.</source>
            <translation>El gancho tiene %1 piezas, pero la lectura tiene %2 etiquetas. Lea nuevamente las etiquetas del gancho.</translation>
        </message>
        <message>
            <source>Valor da tara gancheira não pode ser menor que zero!</source>
            <translation>¡El valor de la tara del gancho no puede ser menor que cero!</translation>
        </message>
        <message>
            <source>Valor da tara carretilha não pode ser menor que zero!</source>
            <translation>¡El valor de la tara de la carretilla no puede ser menor que cero!</translation>
        </message>
        <message>
            <source>A etiqueta lida tem %1 caracteres; o máximo é %2. Verifique a etiqueta.</source>
            <translation>La etiqueta leída tiene %1 caracteres; el máximo es %2. Verifique la etiqueta.</translation>
        </message>
        <message>
            <source>Lote Informado não permitido para o usuário ou Espécie de Gado código </source>
            <translation>Lote Informado no permitido para el usuario o Especie de Ganado código </translation>
        </message>
        <message>
            <source>. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
            <translation>. ¡¡¡Revisar el Registro de permisos del Lote y Especies de Ganado!!!</translation>
        </message>
        <message>
            <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
            <translation>¡El valor de la tara del producto no puede ser menor que cero! ¡Verifique en el registro del producto los embalajes registrados, embalaje individual y colectivo!</translation>
        </message>
        <message>
            <source>O peso de %1 kg não pode ser dividido em %2 peças: a última peça ficaria sem peso.</source>
            <translation>El peso de %1 kg no puede dividirse en %2 piezas: la última pieza quedaría sin peso.</translation>
        </message>
    </context>
</TS>
