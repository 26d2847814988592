#!/usr/bin/env python3
"""Writes the Spanish and English translations of the label reading on the
weighing screen (U_PesagemDesossaDetalhe_Leitura.cpp):

    python3 weighing/i18n/preencher_leitura.py

The .ts files are this table's output; change the table, not them."""
import os
import xml.etree.ElementTree as ET

CONTEXTO = 'vorta::TF_PesagemDesossaDetalhe'

# Portuguese source -> (Spanish, English)
TEXTOS = {
    'Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!':
        ('¡Operación no permitida! ¡Producto no configurado para usar movimiento de producción con Etiqueta!',
         'Operation not allowed! Product not set up for production movement with labels!'),
    'Operação não permitida! Esta etiqueta é de origem ':
        ('¡Operación no permitida! Esta etiqueta es de origen ',
         'Operation not allowed! This label comes from '),
    'Devolução': ('Devolución', 'Return'),
    ' e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!':
        (' y la misma se encuentra abierta! ¡Es necesario concluir la Devolución para dar salida a esta etiqueta!',
         ' and it is still open! The return must be concluded before this label can leave stock!'),
    'Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !':
        ('¡Operación no permitida! ¡El rastreo de la Orden de Producción difiere del rastreo de la etiqueta leída ( %1 )!',
         'Operation not allowed! The production order\'s trace differs from the trace of the label read ( %1 )!'),
    'Etiqueta não localizada no estoque!': ('¡Etiqueta no localizada en el stock!', 'Label not found in stock!'),
    'Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!':
        ('¡Lectura de Etiqueta desactivada en la Orden de Producción (%1) para esta Materia Prima!',
         'Label reading is disabled in production order (%1) for this raw material!'),
    'Aviso': ('Aviso', 'Warning'),
    'Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ':
        ('¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! ',
         'The weighing cannot be opened! The raw material lot is already closed! '),
    'É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! ':
        ('¡Es necesario informar la Forma de Entrada Lector para la lectura de Etiqueta de Gancho! ',
         'The entry mode Reader is required to read a hook rack label! '),
    'É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! ':
        ('¡Es necesario informar la Forma de Entrada Lector y Balanza para la lectura de Productos Agrupados por Lote! ',
         'The entry mode Reader and Scale is required to read products grouped by lot! '),
    'Informação': ('Información', 'Information'),
    'Erro': ('Error', 'Error'),
    'Etiqueta já Lida!': ('¡Etiqueta ya leída!', 'Label already read!'),
    'Já foram lidas todas as %1 etiquetas informadas na Gancheira!':
        ('¡Ya fueron leídas todas las %1 etiquetas informadas en el Gancho!',
         'All %1 labels given for the hook rack have been read already!'),
    'Pese o Produto ou aumente a quantidade de Peças da Gancheira.':
        ('Pese el Producto o aumente la cantidad de Piezas del Gancho.',
         'Weigh the product or raise the number of pieces on the hook rack.'),
}

IDIOMAS = [('es', 'es_ES', 0), ('en', 'en_US', 1)]


def main():
    pasta = os.path.dirname(os.path.abspath(__file__))
    for sufixo, lingua, i in IDIOMAS:
        raiz = ET.Element('TS', version='2.1', language=lingua, sourcelanguage='pt_BR')
        c = ET.SubElement(raiz, 'context')
        ET.SubElement(c, 'name').text = CONTEXTO
        for fonte, traducoes in TEXTOS.items():
            m = ET.SubElement(c, 'message')
            ET.SubElement(m, 'source').text = fonte
            ET.SubElement(m, 'translation').text = traducoes[i]
        arvore = ET.ElementTree(raiz)
        ET.indent(arvore, space='    ')
        with open(os.path.join(pasta, f'leitura_{sufixo}.ts'), 'wb') as f:
            f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
            arvore.write(f, encoding='utf-8', xml_declaration=False)
            f.write(b'\n')


if __name__ == '__main__':
    main()
