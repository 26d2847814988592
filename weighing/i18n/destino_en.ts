<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
    <context>
        <name>RegrasDestino</name>
        <message>
            <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!</source>
            <translation>The label read was not made by a quartering weighing!</translation>
        </message>
        <message>
            <source>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !</source>
            <translation>The data needed to check the requirements of the destination given in the Sales Order Items of this P.O. cannot be obtained!</translation>
        </message>
        <message>
            <source>Esta etiqueta não pode ser lida nesta O.P.!</source>
            <translation>This label cannot be read in this P.O.!</translation>
        </message>
        <message>
            <source>Operação não permitida!</source>
            <translation>Operation not allowed!</translation>
        </message>
        <message>
            <source>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
            <translation>This carcass belongs to a lot disqualified for the Destination Market </translation>
        </message>
        <message>
            <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.</source>
            <translation>The origins of the Destination Market given in the Items of this Production Order are not configured.</translation>
        </message>
        <message>
            <source>Acesse o cadastro de "Destino Abate" e informe as procedências permitidas!!!</source>
            <translation>Open the "Slaughter Destination" register and enter the allowed origins!!!</translation>
        </message>
        <message>
            <source>O Mercado Destino </source>
            <translation>The Destination Market </translation>
        </message>
        <message>
            <source> da O.V. não permite carcaças habilitada para </source>
            <translation> of the S.O. does not allow carcasses enabled for </translation>
        </message>
        <message>
            <source> da O.V. não permite a Classificação Chile </source>
            <translation> of the S.O. does not allow the Chile Classification </translation>
        </message>
        <message>
            <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba "Lote Matéria-Prima".</source>
            <translation>Operation not Allowed! The Slaughter Date of the Production Order must be entered on the "Raw-Material Lot" tab.</translation>
        </message>
        <message>
            <source>A data de abate da ordem de produção (</source>
            <translation>The slaughter date of the production order (</translation>
        </message>
        <message>
            <source>não é a mesma do abate da carcaça (</source>
            <translation>is not the slaughter date of the carcass (</translation>
        </message>
        <message>
            <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!</source>
            <translation>And the destination given in the Sales Order requires these dates to be equal.!</translation>
        </message>
        <message>
            <source>PH não informado para esta Carcaça!</source>
            <translation>No pH entered for this Carcass!</translation>
        </message>
        <message>
            <source>Data Abate: </source>
            <translation>Slaughter Date: </translation>
        </message>
        <message>
            <source>Sequência: </source>
            <translation>Sequence: </translation>
        </message>
        <message>
            <source>Esta carcaça não está classificada por PH!</source>
            <translation>This carcass is not classified by pH!</translation>
        </message>
        <message>
            <source>PH Carcaça = </source>
            <translation>Carcass pH = </translation>
        </message>
        <message>
            <source>PH Mercado Destino = </source>
            <translation>Destination Market pH = </translation>
        </message>
        <message>
            <source> a </source>
            <translation> to </translation>
        </message>
        <message>
            <source>Esta carcaça não está classificada como "EX" - Exportável na Digitação de PH. </source>
            <translation>This carcass is not classified as "EX" - Exportable in the pH entry. </translation>
        </message>
        <message>
            <source>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
            <translation>And the destination given in the Sales Order requires the pH to be checked.!!</translation>
        </message>
        <message>
            <source>Esta carcaça não está classificada como "EX" ou "NR" - Exportável ou Não Exportável na Digitação de PH. </source>
            <translation>This carcass is not classified as "EX" or "NR" - Exportable or Not Exportable in the pH entry. </translation>
        </message>
        <message>
            <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
            <translation>The Carcass belongs to a Chamber that is NOT marked as Maturing in the pH entry!!</translation>
        </message>
        <message>
            <source>A quantidade de tempo de maturação - </source>
            <translation>The maturation time - </translation>
        </message>
        <message>
            <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
            <translation> hour(s) -  is longer than the interval between the closing and the opening of the chamber (</translation>
        </message>
        <message>
            <source> hora(s) -. </source>
            <translation> hour(s) -. </translation>
        </message>
        <message>
            <source>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
            <translation>And the destination given in the Sales Order requires it to be longer or equal.!!</translation>
        </message>
        <message>
            <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino </source>
            <translation>Operation not Allowed! The Carcass was Disqualified for the Destination Market </translation>
        </message>
        <message>
            <source>Motivo(s) :</source>
            <translation>Reason(s) :</translation>
        </message>
        <message>
            <source>Esta carcaça possui uma cronologia(</source>
            <translation>This carcass has a chronology(</translation>
        </message>
        <message>
            <source>) não válida para o Destino da Ordem de Venda </source>
            <translation>) not valid for the Destination of the Sales Order </translation>
        </message>
        <message>
            <source>que prevê Cronologia de </source>
            <translation>which provides for a Chronology of </translation>
        </message>
        <message>
            <source> à </source>
            <translation> to </translation>
        </message>
        <message>
            <source>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
            <translation>The destination given in the Sales Order requires a valid Chronology!!</translation>
        </message>
        <message>
            <source>Não é possível iniciar/estornar a pesagem! </source>
            <translation>The weighing cannot be started/reversed! </translation>
        </message>
        <message>
            <source>Não existe Ordem de Produção Tendal ativa  para a empresa </source>
            <translation>There is no active Tendal Production Order  for company </translation>
        </message>
        <message>
            <source> !</source>
            <translation> !</translation>
        </message>
        <message>
            <source>Aguardando Pesagem</source>
            <translation>Waiting for Weighing</translation>
        </message>
    </context>
</TS>
