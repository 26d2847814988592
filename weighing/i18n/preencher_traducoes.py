#!/usr/bin/env python3
"""Fills the Spanish and English translations of the weighing screen.

    cmake --build build --target vorta_weighing_lupdate
    python3 weighing/i18n/preencher_traducoes.py

Every message found here is marked finished, vanished and obsolete ones are
dropped, and a source text missing from the table is reported (exit code 1)."""
import os
import sys
import xml.etree.ElementTree as ET

# Portuguese source: (Spanish, English)
TEXTOS = {
    'Detalhes Entrada Produção': ('Detalles Entrada Producción', 'Production Entry Details'),
    'Registrado': ('Registrado', 'Recorded'),
    'A Produzir': ('A Producir', 'To Produce'),
    'Restante': ('Restante', 'Remaining'),
    'F1-&Abrir': ('F1-&Abrir', 'F1-&Open'),
    'F1-E&ncerrar': ('F1-&Cerrar', 'F1-&Close'),
    '&Leitor': ('&Lector', '&Reader'),
    '&Impressora': ('&Impresora', '&Printer'),
    '&Retornar Matéria-Prima': ('&Devolver Materia Prima', '&Return Raw Material'),
    '&Carregar GRF': ('&Cargar GRF', '&Load GRF'),
    'O.P.': ('O.P.', 'P.O.'),
    'Terminal': ('Terminal', 'Terminal'),
    'Forma Entrada': ('Forma Entrada', 'Entry Mode'),
    'Balança': ('Balanza', 'Scale'),
    'Manual': ('Manual', 'Manual'),
    'Leitor': ('Lector', 'Reader'),
    'Leitor e Balança': ('Lector y Balanza', 'Reader and Scale'),
    'Produto <Ctrl+F3>': ('Producto <Ctrl+F3>', 'Product <Ctrl+F3>'),
    'Lote<Ctrl+F2>': ('Lote<Ctrl+F2>', 'Lot<Ctrl+F2>'),
    'Espécie': ('Especie', 'Species'),
    'Tipificação': ('Tipificación', 'Grading'),
    'Qualidade': ('Calidad', 'Quality'),
    'Endereçamento': ('Ubicación', 'Storage Address'),
    'Número': ('Número', 'Number'),
    'Peso': ('Peso', 'Weight'),
    'Quantidade': ('Cantidad', 'Quantity'),
    'Bruto': ('Bruto', 'Gross'),
    'Tara': ('Tara', 'Tare'),
    'Líquido': ('Neto', 'Net'),
    'Aguardando Pesagem ...': ('Esperando Pesaje ...', 'Waiting for Weighing ...'),
    'F5 - &Confirma': ('F5 - &Confirma', 'F5 - &Confirm'),
    'Leitura da Balança': ('Lectura de la Balanza', 'Scale Reading'),
    '&Pesagem Automática': ('&Pesaje Automático', 'Automatic &Weighing'),
    'Pesagem Manual': ('Pesaje Manual', 'Manual Weighing'),
    'Tara Carretilha': ('Tara Carretilla', 'Trolley Tare'),
    'Tara Gancheira': ('Tara Gancho', 'Hook Rack Tare'),
    'Gancheira': ('Gancho', 'Hook Rack'),
    'Balancim': ('Balancín', 'Balance Beam'),
    'Recipiente': ('Recipiente', 'Container'),
    'Varas': ('Varas', 'Rods'),
    'Etiqueta': ('Etiqueta', 'Label'),
    'F12 - Manual ': ('F12 - Manual ', 'F12 - Manual '),
    'OP': ('OP', 'PO'),
    'Mensagem de Leitura': ('Mensaje de Lectura', 'Reading Message'),
    'Peso Confirmado!': ('¡Peso Confirmado!', 'Weight Confirmed!'),
    'Produto': ('Producto', 'Product'),
    'Dia': ('Día', 'Day'),
    'F2-P&roduto': ('F2-P&roducto', 'F2-P&roduct'),
    'F3-&Espécie': ('F3-&Especie', 'F3-&Species'),
    'F4-&Tipif.': ('F4-&Tipif.', 'F4-&Grading'),
    'F6-&Qual.': ('F6-&Cal.', 'F6-&Qual.'),
    'F7-Pe&so': ('F7-Pe&so', 'F7-&Weight'),
    'F8-&Gancheira': ('F8-&Gancho', 'F8-&Hook Rack'),
    'F9-&Tara': ('F9-&Tara', 'F9-&Tare'),
    'F10-&Ultima': ('F10-Ú&ltima', 'F10-&Last'),
    'Alt+F10-Et&iq.': ('Alt+F10-Et&iq.', 'Alt+F10-La&bels'),
    'F11-&Lote': ('F11-&Lote', 'F11-L&ot'),
    'Alt+F12-Parar': ('Alt+F12-Parar', 'Alt+F12-Stop'),
    'Configuração do Leitor': ('Configuración del Lector', 'Reader Set-up'),
    'Nenhuma': ('Ninguna', 'None'),
    'Par': ('Par', 'Even'),
    'Ímpar': ('Impar', 'Odd'),
    'Marca': ('Marca', 'Mark'),
    'Espaço': ('Espacio', 'Space'),
    'Porta': ('Puerto', 'Port'),
    'Velocidade': ('Velocidad', 'Speed'),
    'Bits de dados': ('Bits de datos', 'Data bits'),
    'Paridade': ('Paridad', 'Parity'),
    'Bits de parada': ('Bits de parada', 'Stop bits'),
    'Gravação de pesagem ainda não disponível': ('Grabación de pesaje aún no disponible', 'Recording weighings not available yet'),
    'Leitura de etiquetas ainda não disponível': ('Lectura de etiquetas aún no disponible', 'Label reading not available yet'),
    'Leitura de pallets ainda não disponível': ('Lectura de pallets aún no disponible', 'Pallet reading not available yet'),
    'Leitura de etiquetas da gancheira ainda não disponível': ('Lectura de etiquetas del gancho aún no disponible',
                                                                'Hook rack label reading not available yet'),
    'Retorno de matéria-prima ainda não disponível': ('Devolución de materia prima aún no disponible',
                                                       'Raw material return not available yet'),
    'Estorno de etiquetas ainda não disponível': ('Anulación de etiquetas aún no disponible', 'Label reversal not available yet'),
    'Estorno da última pesagem ainda não disponível': ('Anulación del último pesaje aún no disponible',
                                                        'Reversal of the last weighing not available yet'),
    'Envio de pacotes gráficos ainda não disponível': ('Envío de paquetes gráficos aún no disponible',
                                                        'Graphic package upload not available yet'),
    'Escolha da impressora de quarteio ainda não disponível': ('Elección de la impresora de cuarteo aún no disponible',
                                                                'Quartering printer choice not available yet'),
    'Aviso': ('Aviso', 'Warning'),
    'Erro': ('Error', 'Error'),
    'Informação': ('Información', 'Information'),
    'Etiqueta Reprocesso': ('Etiqueta Reproceso', 'Reprocessing Label'),
    'Etiqueta Rastreabilidade': ('Etiqueta Trazabilidad', 'Traceability Label'),
    'Lote': ('Lote', 'Lot'),
    'Entrada': ('Entrada', 'Entry'),
    'Qtd.': ('Cant.', 'Qty.'),
    'Entrada da Desossa - Código de Barras': ('Entrada del Deshuese - Código de Barras', 'Deboning Entry - Barcode'),
    'Código de Barras:': ('Código de Barras:', 'Barcode:'),
    'Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!':
        ('Terminal: %1. ¡¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!!',
         'Terminal: %1. The scale port must be set in Production Parameters!!'),
    'Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!':
        ('Terminal: %1. ¡¡Es necesario configurar el IP de la Balanza en Parámetros de Producción!!',
         'Terminal: %1. The scale IP must be set in Production Parameters!!'),
    'Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!':
        ('Terminal: %1. ¡¡Es necesario configurar el puerto del Lector en Parámetros de Producción!!',
         'Terminal: %1. The reader port must be set in Production Parameters!!'),
    'Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ':
        ('¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! ',
         'Cannot open the Weighing! Raw Material Lot already closed! '),
    'Está iniciado a leitura de Etiquetas da Rastreabilidade!': ('¡Está iniciada la lectura de Etiquetas de Trazabilidad!',
                                                                  'Traceability Label reading has started!'),
    'Termine esse processo para poder alterar a gancheira!': ('¡Termine ese proceso para poder cambiar el gancho!',
                                                               'Finish it before changing the hook rack!'),
    'A tara da Carretilha foi fixada nos parâmetros com o valor atual!':
        ('¡La tara de la Carretilla fue fijada en los parámetros con el valor actual!',
         'The Trolley tare was fixed in the parameters with the current value!'),
    'É Necessário informar o produto!': ('¡Es Necesario informar el producto!', 'The product must be given!'),
    'Produto não possui tara balancim cadastrada!': ('¡El producto no tiene tara de balancín registrada!',
                                                      'The product has no balance beam tare registered!'),
    # The hook-rack label dialog.
    'Etiquetas Lidas': ('Etiquetas Leídas', 'Labels Read'),
    'Etiqueta Manual': ('Etiqueta Manual', 'Manual Label'),
    'Ordem': ('Orden', 'Order'),
    'Código de Barras': ('Código de Barras', 'Barcode'),
    'Lidas': ('Leídas', 'Read'),
    'Restantes': ('Restantes', 'Remaining'),
}

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ARQUIVOS = [
    ('weighing/i18n/weighing_es.ts', 0),
    ('weighing/i18n/weighing_en.ts', 1),
]


def preencher(caminho, idioma):
    arvore = ET.parse(caminho)
    faltando = []
    for contexto in arvore.getroot().findall('context'):
        for msg in list(contexto.findall('message')):
            traducao = msg.find('translation')
            if traducao is not None and traducao.get('type') in ('vanished', 'obsolete'):
                contexto.remove(msg)
                continue
            fonte = msg.find('source').text or ''
            if fonte not in TEXTOS:
                faltando.append(fonte)
                continue
            if traducao is None:
                traducao = ET.SubElement(msg, 'translation')
            traducao.text = TEXTOS[fonte][idioma]
            traducao.attrib.pop('type', None)
        if not contexto.findall('message'):
            arvore.getroot().remove(contexto)
    ET.indent(arvore, space='    ')
    with open(caminho, 'wb') as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        arvore.write(f, encoding='utf-8', xml_declaration=False)
        f.write(b'\n')
    return faltando


def main():
    faltando = []
    for nome, idioma in ARQUIVOS:
        faltando += preencher(os.path.join(RAIZ, nome), idioma)
    for f in sorted(set(faltando)):
        print('no translation for:', repr(f))
    return 1 if faltando else 0


if __name__ == '__main__':
    sys.exit(main())
