#!/usr/bin/env python3
"""Fills the Spanish and English translations of production entry, the
weighing screen placeholder and the printer port dialogs.

    python3 production_entry/i18n/preencher_traducoes.py

Run the <target>_lupdate targets first; every message found here is marked
finished, vanished and obsolete ones are dropped, and a source text missing
from the table is reported (exit code 1)."""
import os
import sys
import xml.etree.ElementTree as ET

# Portuguese source: (Spanish, English)
TEXTOS = {
    'Não há nada a ser impresso!!!': ('¡¡¡No hay nada para imprimir!!!', 'There is nothing to print!!!'),
    'Impressão Pesagens Desossa': ('Impresión Pesajes Deshuese', 'Deboning Weighings Printout'),
    'Tipo de Impressão do Relatório': ('Tipo de Impresión del Informe', 'Report Print Type'),
    '&Analítico': ('&Analítico', '&Detailed'),
    '&Sintético (Resumo)': ('&Sintético (Resumen)', '&Summary'),
    'Fazer Quebra Pela Qualidade da Carcaça': ('Agrupar por la Calidad de la Canal', 'Break Down by Carcass Quality'),
    'Ordem de Produção:': ('Orden de Producción:', 'Production Order:'),
    'Data:': ('Fecha:', 'Date:'),
    'Procedência:': ('Procedencia:', 'Origin:'),
    'Placa:': ('Placa:', 'Plate:'),
    'Total Estimado:': ('Total Estimado:', 'Estimated Total:'),
    'N. Certificado:': ('N. Certificado:', 'Certificate No.:'),
    'Vorta - Sistemas Corporativos': ('Vorta - Sistemas Corporativos', 'Vorta - Corporate Systems'),
    'página %1 de %2': ('página %1 de %2', 'page %1 of %2'),
    'Resumo de Pesagem para Desossa - Analítico': ('Resumen de Pesaje para Deshuese - Analítico', 'Deboning Weighing Summary - Detailed'),
    'Kg': ('Kg', 'Kg'),
    'Espécie:': ('Especie:', 'Species:'),
    'Total da Espécie: ': ('Total de la Especie: ', 'Species Total: '),
    'Produto:': ('Producto:', 'Product:'),
    'Total do Produto: ': ('Total del Producto: ', 'Product Total: '),
    'Tara Média': ('Tara Media', 'Average Tare'),
    'Qualidade:': ('Calidad:', 'Quality:'),
    'Subtotal': ('Subtotal', 'Subtotal'),
    'Total Geral': ('Total General', 'Grand Total'),
    'Resumo de Pesagem para Desossa - Sintético': ('Resumen de Pesaje para Deshuese - Sintético', 'Deboning Weighing Summary - Summary'),
    'Total Espécie:': ('Total Especie:', 'Species Total:'),
    'Total Produto:': ('Total Producto:', 'Product Total:'),
    'Total Geral:': ('Total General:', 'Grand Total:'),
    'O. P.': ('O. P.', 'P. O.'),
    'Procedência': ('Procedencia', 'Origin'),
    'Descrição OP': ('Descripción OP', 'P. O. Description'),
    'Produto': ('Producto', 'Product'),
    'Descrição': ('Descripción', 'Description'),
    'Programada': ('Programada', 'Scheduled'),
    'Realizada': ('Realizada', 'Done'),
    'Und.': ('Und.', 'Unit'),
    'Placa': ('Placa', 'Plate'),
    'Situação': ('Situación', 'Status'),
    'Data Abate': ('Fecha Faena', 'Slaughter Date'),
    'Quantidade': ('Cantidad', 'Quantity'),
    'Entrada Produção': ('Entrada Producción', 'Production Entry'),
    'I&niciar': ('I&niciar', 'S&tart'),
    '&Parar': ('&Parar', '&Stop'),
    'Encerrar Ordem': ('Cerrar Orden', 'Close Order'),
    'Finalizar': ('Finalizar', 'Finish'),
    'Linha': ('Línea', 'Line'),
    'Processo': ('Proceso', 'Process'),
    'Data': ('Fecha', 'Date'),
    'Terminal': ('Terminal', 'Terminal'),
    'Ativa': ('Activa', 'Active'),
    'Desativada': ('Desactivada', 'Deactivated'),
    'Legenda:': ('Leyenda:', 'Legend:'),
    'Finalizada': ('Finalizada', 'Finished'),
    'Controle Parada Produção': ('Control Parada Producción', 'Production Stop Control'),
    '&Voltar': ('&Volver', '&Back'),
    'Fechar a tela': ('Cerrar la pantalla', 'Close the screen'),
    '&Logoff': ('&Cerrar sesión', '&Log off'),
    'Logoff na aplicação': ('Cerrar la sesión de la aplicación', 'Log off the application'),
    'Estação de Trabalho Parada': ('Estación de Trabajo Parada', 'Workstation Stopped'),
    'Parado desde': ('Parado desde', 'Stopped since'),
    'Linha de Produção': ('Línea de Producción', 'Production Line'),
    'Estação de Trabalho': ('Estación de Trabajo', 'Workstation'),
    'Operador': ('Operador', 'Operator'),
    'Aviso': ('Aviso', 'Warning'),
    'ATENÇÃO! Não existe Ordem de Produção Ativa.': ('¡ATENCIÓN! No existe Orden de Producción Activa.',
                                                     'ATTENTION! There is no active Production Order.'),
    'Erro na inserção da Parada!': ('¡Error al registrar la Parada!', 'Error recording the Stop!'),
    'ATENÇÃO! É obrigatório informar o motivo da parada!': ('¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!',
                                                            'ATTENTION! The reason for the stop must be given!'),
    'Erro': ('Error', 'Error'),
    'Erro ao gravar o motivo da parada!': ('¡Error al grabar el motivo de la parada!',
                                           'Error saving the reason for the stop!'),
    'Confirma o Logoff da Aplicação?': ('¿Confirma el cierre de sesión de la Aplicación?',
                                        'Confirm logging off the Application?'),
    'Programado': ('Programado', 'Scheduled'),
    'Pendente': ('Pendiente', 'Pending'),
    'Iniciada': ('Iniciada', 'Started'),
    'Data ordem não pode ser maior que a atual !': ('¡La fecha de la orden no puede ser mayor que la actual !',
                                                    'Order date cannot be later than today !'),
    'Nenhum "Local de Produção" cadastrado para o usuário %1.\n Informe o Local de Produção nos Parâmetros para continuar !':
        ('Ningún "Local de Producción" registrado para el usuario %1.\n ¡Informe el Local de Producción en los Parámetros para continuar !',
         'No "Production Place" registered for the user %1.\n Set the Production Place in the Parameters to continue !'),
    'Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ':
        ('¡Operación no permitida! Esta Orden de Producción no fue iniciada por el Control de la Producción. ',
         'Operation not allowed! This Production Order was not started by Production Control. '),
    'O. P. %1 - %2 / %3 - %4': ('O. P. %1 - %2 / %3 - %4', 'P. O. %1 - %2 / %3 - %4'),
    'Informação': ('Información', 'Information'),
    'Relatório de entrada de produção ainda não disponível.': ('Informe de entrada de producción aún no disponible.',
                                                               'Production entry report not yet available.'),
    'Ordem Já Encerrada ou Finalizada Automaticamente!': ('¡Orden Ya Cerrada o Finalizada Automáticamente!',
                                                          'Order Already Closed or Finished Automatically!'),
    'Confirmação': ('Confirmación', 'Confirmation'),
    'Deseja desativar a Entrada da Produção da O.P. %1 ? ': ('¿Desea desactivar la Entrada de la Producción de la O.P. %1 ? ',
                                                             'Deactivate the Production Entry of P.O. %1 ? '),
    'Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!': ('¡Atención! La O. P. %1 no está iniciada. ¡Por favor, verifique!',
                                                                     'Attention! P. O. %1 is not started. Please check!'),
    'Atenção!': ('¡Atención!', 'Attention!'),
    'A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.':
        ('¡La OP %1 puede haber sido alterada por otro programa y no está con la situación correcta! Para proseguir es necesario actualizar la pantalla.',
         'P.O. %1 may have been changed by another program and its status is not current! Refresh the screen to go on.'),
    'Detalhes Entrada Produção': ('Detalles Entrada Producción', 'Production Entry Details'),
    'Impressora': ('Impresora', 'Printer'),
    'Porta Impressora': ('Puerto Impresora', 'Printer Port'),
    'A porta de impressão não foi selecionada!': ('¡El puerto de impresión no fue seleccionado!',
                                                  'The printing port was not selected!'),
    'Porta Impressão': ('Puerto Impresión', 'Printing Port'),
    'Porta': ('Puerto', 'Port'),
    '&OK': ('&OK', '&OK'),
    'Confirma a Porta de Impressão': ('Confirma el Puerto de Impresión', 'Confirms the Printing Port'),
}

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ARQUIVOS = [
    ('production_entry/i18n/production_entry_es.ts', 0),
    ('production_entry/i18n/production_entry_en.ts', 1),
    ('labels/i18n/labels_es.ts', 0),
    ('labels/i18n/labels_en.ts', 1),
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
