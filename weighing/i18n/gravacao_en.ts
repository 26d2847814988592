<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>vorta::pesagem</name>
        <message>
            <source>O registro está em uso por outro terminal. Tente novamente.</source>
            <translation>The record is in use by another station. Try again.</translation>
        </message>
        <message>
            <source>Pesagem gravada — etiqueta NÃO impressa</source>
            <translation>Weighing recorded — label NOT printed</translation>
        </message>
        <message>
            <source>Esta etiqueta ja foi expedida no sistema!!</source>
            <translation>This label has already been shipped in the system!!</translation>
        </message>
        <message>
            <source> não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
            <translation> does not belong to the hindquarter family!. Check the Yield Parameters!!</translation>
        </message>
        <message>
            <source> não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
            <translation> does not belong to the forequarter family!. Check the Yield Parameters!!</translation>
        </message>
        <message>
            <source> não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
            <translation> does not belong to the PA family!. Check the Yield Parameters!!</translation>
        </message>
        <message>
            <source>Produto não permitido porque não pertence à Família </source>
            <translation>Product not allowed because it does not belong to the Family </translation>
        </message>
        <message>
            <source>A Ordem de Produção %1 não existe mais.</source>
            <translation>Production order %1 no longer exists.</translation>
        </message>
        <message>
            <source>Etiqueta já lida na Desossa!</source>
            <translation>Label already read in deboning!</translation>
        </message>
        <message>
            <source>Etiqueta já Lida!</source>
            <translation>Label already read!</translation>
        </message>
        <message>
            <source>A gancheira tem %1 peças, mas a leitura tem %2 etiquetas. Leia as etiquetas da gancheira novamente.</source>
            <translation>The hook rack has %1 pieces, but %2 labels were read. Read the rack's labels again.</translation>
        </message>
        <message>
            <source>Valor da tara gancheira não pode ser menor que zero!</source>
            <translation>The hook-rack tare cannot be less than zero!</translation>
        </message>
        <message>
            <source>Valor da tara carretilha não pode ser menor que zero!</source>
            <translation>The trolley tare cannot be less than zero!</translation>
        </message>
        <message>
            <source>A etiqueta lida tem %1 caracteres; o máximo é %2. Verifique a etiqueta.</source>
            <translation>The label read has %1 characters; the maximum is %2. Check the label.</translation>
        </message>
        <message>
            <source>Lote Informado não permitido para o usuário ou Espécie de Gado código </source>
            <translation>Lot not allowed for the user or for cattle species code </translation>
        </message>
        <message>
            <source>. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
            <translation>. Check the lot's permissions and cattle species!!!</translation>
        </message>
        <message>
            <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
            <translation>The product's tare cannot be less than zero! Check the product's packaging, individual and collective!</translation>
        </message>
        <message>
            <source>O peso de %1 kg não pode ser dividido em %2 peças: a última peça ficaria sem peso.</source>
            <translation>A weight of %1 kg cannot be split into %2 pieces: the last piece would weigh nothing.</translation>
        </message>
    </context>
</TS>
