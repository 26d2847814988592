<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
    <context>
        <name>vorta::TF_PesagemDesossaDetalhe</name>
        <message>
            <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
            <translation>¡Operación no permitida! ¡Producto no configurado para usar movimiento de producción con Etiqueta!</translation>
        </message>
        <message>
            <source>Operação não permitida! Esta etiqueta é de origem </source>
            <translation>¡Operación no permitida! Esta etiqueta es de origen </translation>
        </message>
        <message>
            <source>Devolução</source>
            <translation>Devolución</translation>
        </message>
        <message>
            <source> e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
            <translation> y la misma se encuentra abierta! ¡Es necesario concluir la Devolución para dar salida a esta etiqueta!</translation>
        </message>
        <message>
            <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
            <translation>¡Operación no permitida! ¡El rastreo de la Orden de Producción difiere del rastreo de la etiqueta leída ( %1 )!</translation>
        </message>
        <message>
            <source>Etiqueta não localizada no estoque!</source>
            <translation>¡Etiqueta no localizada en el stock!</translation>
        </message>
        <message>
            <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
            <translation>¡Lectura de Etiqueta desactivada en la Orden de Producción (%1) para esta Materia Prima!</translation>
        </message>
        <message>
            <source>Aviso</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
            <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
            <translation>¡Es necesario informar la Forma de Entrada Lector para la lectura de Etiqueta de Gancho! </translation>
        </message>
        <message>
            <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
            <translation>¡Es necesario informar la Forma de Entrada Lector y Balanza para la lectura de Productos Agrupados por Lote! </translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Información</translation>
        </message>
        <message>
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Etiqueta já Lida!</source>
            <translation>¡Etiqueta ya leída!</translation>
        </message>
        <message>
            <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
            <translation>¡Ya fueron leídas todas las %1 etiquetas informadas en el Gancho!</translation>
        </message>
        <message>
            <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
            <translation>Pese el Producto o aumente la cantidad de Piezas del Gancho.</translation>
        </message>
    </context>
</TS>
