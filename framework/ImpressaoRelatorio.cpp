/*
 * Sends a laid-out report either to the station's default printer through a print dialog or, when
 * estacaoTemImpressora reports no printer, to a PDF file. The QPrinter is sized to the document in
 * points, and the chosen page range or 0/0 is passed to doc.imprimir. For PDF output the pages go
 * to a temporary file beside the destination, which rename() moves onto the destination name only
 * after a successful print. Errors raise Erro and the temporary file is removed by its owner.
 */
#include "ImpressaoRelatorio.h"

#include "Configuracao.h"
#include "Erros.h"
#include "Eventos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vorta {

// The default asks Qt for the system's default printer; as a variable it can be reassigned.
std::function<bool()> estacaoTemImpressora = [] { return !QPrinterInfo::defaultPrinter().isNull(); };

QString arquivoPdfRelatorio(const QString& nome)
{
    // The setting "relatorios/<nome>" wins; otherwise <nome>.pdf in the station's data folder.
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
    // Stay 0 unless the operator picked a page range.
    int de = 0;
    int ate = 0;
    // QPrinter opens its file by name and writes in place, following a link
    // planted there: it writes a file of its own, made new in the same
    // (checked) folder, which then replaces the destination's name.
    std::unique_ptr<QTemporaryFile> temporario;
    if (!estacaoTemImpressora()) {
        r.pdf = true;
        r.destino = arquivoPdfRelatorio(nome);
        const QFileInfo destino(r.destino);
        // The destination folder is checked before a file is created in it.
        verificarPastaDados(destino.absolutePath());
        // QTemporaryFile fills XXXXXX with a unique suffix; creating it beside the destination
        // keeps the later rename within one folder.
        temporario = std::make_unique<QTemporaryFile>(destino.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        if (!temporario->open())
            throw Erro(QCoreApplication::translate("TF_Preview", "Não foi possível imprimir o relatório em %1")
                           .arg(r.destino) + QStringLiteral(": ") + temporario->errorString());
        // Owner may read and write; group and others may only read.
        temporario->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::ReadOther);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(temporario->fileName());
    } else {
        impressora.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
        // The dialog opens with every page selected.
        impressora.setFromTo(1, doc.paginas());
        QPrintDialog dialogo(&impressora, dono);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
        dialogo.setMinMax(1, doc.paginas());
        // Cancelling returns with impresso still false.
        if (dialogo.exec() != QDialog::Accepted)
            return r;
        if (impressora.printRange() == QPrinter::PageRange) {
            de = impressora.fromPage();
            ate = impressora.toPage();
        }
        // The dialog may switch the output to a PDF file, so the destination is read back from the
        // printer.
        r.destino = impressora.outputFormat() == QPrinter::PdfFormat ? impressora.outputFileName()
                                                                      : impressora.printerName();
        r.pdf = impressora.outputFormat() == QPrinter::PdfFormat;
    }
    CursorOcupado ocupado;
    // Either the document's own failure or the printer's error state counts as a failed print.
    if (!doc.imprimir(impressora, de, ate) || impressora.printerState() == QPrinter::Error)
        throw Erro(QCoreApplication::translate("TF_Preview", "Não foi possível imprimir o relatório em %1").arg(r.destino));
    if (temporario) {
        temporario->close();
        // rename() replaces whatever has the name, a link included, and
        // never writes through it.
        if (std::rename(QFile::encodeName(temporario->fileName()).constData(), QFile::encodeName(r.destino).constData()) != 0)
            throw Erro(QCoreApplication::translate("TF_Preview", "Não foi possível imprimir o relatório em %1").arg(r.destino)
                       + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        // Once renamed, the file must not be removed; if anything threw earlier, the unique_ptr's
        // QTemporaryFile deletes the partial file.
        temporario->setAutoRemove(false);
    }
    r.impresso = true;
    return r;
}

} // namespace vorta
