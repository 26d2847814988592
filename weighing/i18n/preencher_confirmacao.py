#!/usr/bin/env python3
"""Writes the Spanish and English translations of the confirmation's texts
(the checks in the weighing core, the flow on the screen):

    python3 weighing/i18n/preencher_confirmacao.py

The .ts files are this table's output; change the table, not them."""
import os
import xml.etree.ElementTree as ET

# context -> Portuguese source -> (Spanish, English)
TEXTOS = {
    'vorta::pesagem': {
        'Operação não Permitida! Ordem de Produção já conclúida! ':
            ('¡Operación no Permitida! ¡Orden de Producción ya concluida! ',
             'Operation not Allowed! Production Order already concluded! '),
        'Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! ':
            ('¡Operación no Permitida! ¡Lea la etiqueta antes de realizar el pesaje! ',
             'Operation not Allowed! Read the label before weighing! '),
        'É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!':
            ('¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!',
             'The traceability barcode is required for the Reader/Scale entry mode!'),
        'É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!':
            ('¡Es necesario informar la forma de entrada Lector/Balanza para leer una etiqueta de tercero con producto '
             'compuesto!',
             'The Reader/Scale entry mode is required to read a third-party label with a composed product!'),
        'É necessário informar o produto!': ('¡Es necesario informar el producto!', 'The product must be given!'),
        'Informe a "Forma de Entrada" para continuar !': ('¡Informe la "Forma de Entrada" para continuar !',
                                                          'Choose the "Entry Mode" to continue !'),
        'Operação não Permitida! Quantidade de peças esgotada! ':
            ('¡Operación no Permitida! ¡Cantidad de piezas agotada! ',
             'Operation not Allowed! Quantity of pieces exhausted! '),
        'É necessário informar o Lote!!!': ('¡¡¡Es necesario informar el Lote!!!', 'The Lot must be given!!!'),
        'Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!':
            ('Lote Inexistente o no permitido para el usuario o Especie de Ganado. ¡¡¡Verificar Registro de Lote!!!',
             'Lot does not exist or is not allowed for the user or Cattle Species. Check the Lot register!!!'),
        'Peso Inválido !!! ': ('¡¡¡Peso Inválido !!! ', 'Invalid Weight !!! '),
        ' acima do peso máximo ': (' por encima del peso máximo ', ' above the maximum weight '),
        ' abaixo do peso mínimo ': (' por debajo del peso mínimo ', ' below the minimum weight '),
        'Produto não permitido!': ('¡Producto no permitido!', 'Product not allowed!'),
        'O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi '
        'recepcionado!':
            ('¡El lote de materia prima %1 de la Orden de Producción %2 está relacionado a la recepción [%3] y este '
             'producto no fue recibido!',
             'Raw material lot %1 of Production Order %2 is tied to reception [%3] and this product was not '
             'received!'),
        'O Produto %1 não pertence à Família %2': ('El Producto %1 no pertenece a la Familia %2',
                                                  'Product %1 does not belong to Family %2'),
    },
    'vorta::TF_PesagemDesossaDetalhe': {
        'Peso Confirmado!': ('¡Peso Confirmado!', 'Weight Confirmed!'),
        'Etiqueta': ('Etiqueta', 'Label'),
        'Reimprimir a etiqueta?': ('¿Reimprimir la etiqueta?', 'Print the label again?'),
        '.:: Erro ::.': ('.:: Error ::.', '.:: Error ::.'),
        'Problemas ao confirmar processo. Processo cancelado!':
            ('Problemas al confirmar el proceso. ¡Proceso cancelado!',
             'Problems confirming the process. Process cancelled!'),
        'Pesagem': ('Pesaje', 'Weighing'),
        'A pesagem anterior foi gravada.': ('El pesaje anterior fue grabado.', 'The previous weighing was recorded.'),
        'A pesagem anterior NÃO foi gravada. Pese novamente.':
            ('El pesaje anterior NO fue grabado. Pese nuevamente.',
             'The previous weighing was NOT recorded. Weigh again.'),
        'A conexão caiu ao gravar a pesagem %1: não se sabe se ela foi gravada. Nenhuma nova pesagem será '
        'confirmada até que o banco de dados responda.':
            ('La conexión se cayó al grabar el pesaje %1: no se sabe si fue grabado. Ningún nuevo pesaje será '
             'confirmado hasta que la base de datos responda.',
             'The connection dropped while recording weighing %1: it is not known whether it was recorded. No new '
             'weighing will be confirmed until the database answers.'),
    },
}

# file prefix -> contexts it holds (one .ts pair per library)
ARQUIVOS = {
    'confirmacao_core': ['vorta::pesagem'],
    'confirmacao': ['vorta::TF_PesagemDesossaDetalhe'],
}
IDIOMAS = [('es', 'es_ES', 0), ('en', 'en_US', 1)]


def main():
    pasta = os.path.dirname(os.path.abspath(__file__))
    for prefixo, contextos in ARQUIVOS.items():
        for sufixo, lingua, i in IDIOMAS:
            raiz = ET.Element('TS', version='2.1', language=lingua, sourcelanguage='pt_BR')
            for nome in contextos:
                c = ET.SubElement(raiz, 'context')
                ET.SubElement(c, 'name').text = nome
                for fonte, traducoes in TEXTOS[nome].items():
                    m = ET.SubElement(c, 'message')
                    ET.SubElement(m, 'source').text = fonte
                    ET.SubElement(m, 'translation').text = traducoes[i]
            arvore = ET.ElementTree(raiz)
            ET.indent(arvore, space='    ')
            with open(os.path.join(pasta, f'{prefixo}_{sufixo}.ts'), 'wb') as f:
                f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
                arvore.write(f, encoding='utf-8', xml_declaration=False)
                f.write(b'\n')


if __name__ == '__main__':
    main()
