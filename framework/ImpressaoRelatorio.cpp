#include "ImpressaoRelatorio.h"

#include "Configuracao.h"
#include "Erros.h"
#include "Eventos.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vorta {

std::function<bool()> estacaoTemImpressora = [] { return !QPrinterInfo::defaultPrinter().isNull(); };

QString arquivoPdfRelatorio(const QString& nome)
{
    return configuracao(QStringLiteral("relatorios/%1").arg(nome),
                        QDir(pastaDadosEstacao()).filePath(nome + QStringLiteral(".pdf")))
        .toString();
}

DestinoImpressao imprimirRelatorio(QWidget* dono, const relatorio::Documento& doc, const QString& nome)
{
    DestinoImpressao r;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(nome);
    impressora.setPageSize(QPageSize(doc.tamanho(), QPageSize::Point));
    int de = 0;
    int ate = 0;
    if (!estacaoTemImpressora()) {
        r.pdf = true;
        r.destino = arquivoPdfRelatorio(nome);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(r.destino);
    } else {
        impressora.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
        impressora.setFromTo(1, doc.paginas());
        QPrintDialog dialogo(&impressora, dono);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
        dialogo.setMinMax(1, doc.paginas());
        if (dialogo.exec() != QDialog::Accepted)
            return r;
        if (impressora.printRange() == QPrinter::PageRange) {
            de = impressora.fromPage();
            ate = impressora.toPage();
        }
        r.destino = impressora.outputFormat() == QPrinter::PdfFormat ? impressora.outputFileName()
                                                                      : impressora.printerName();
        r.pdf = impressora.outputFormat() == QPrinter::PdfFormat;
    }
    CursorOcupado ocupado;
    if (!doc.imprimir(impressora, de, ate) || impressora.printerState() == QPrinter::Error)
        throw Erro(QCoreApplication::translate("TF_Preview", "Não foi possível imprimir o relatório em %1").arg(r.destino));
    r.impresso = true;
    return r;
}

} // namespace vorta
