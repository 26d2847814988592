#pragma once
// The error dialog: every error that escapes an event handler ends here. The
// database words it for the operator (pkg_erro.mensagem_erro); the technical
// text stays behind for support staff to copy. Errors of the online
// accounting check ("CTB_ONLINE") open the list of accounting
// inconsistencies instead.

#include "C_Form5.h"

#include <QDialog>
#include <QString>

#include <exception>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTextDocument;

namespace vorta {

namespace db {
class DataSet;
class Query;
}
class TDBGrid;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1 = nullptr; // the dialog's picture
    QLabel* Image2 = nullptr; // the error symbol
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "&OK"
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr; // "Copiar informações técnicas"
    QAction* Fechar1 = nullptr;                 // "Fechar", Enter
    QString sMensagemTecnica;

    // The application-wide handler of escaped errors.
    void Translate(QObject* Sender, const std::exception& E);

    // Puts the operator's wording of an error text into the dialog (the
    // text itself when the database cannot word it) without showing it.
    void prepararMensagem(const QString& mensagemTecnica);
    // The copy action: the message shown and the technical text.
    void copiarInformacoesTecnicas();
    QString mensagemExibida() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
    void mostrar(const QString& mensagem);
    void tratarContabilidade(const QString& mensagem);
};

// The five-or-more lines the copy action puts on the clipboard.
QString textoInformacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica);

// The operator's wording of an error text, asked of the database; throws
// when the database cannot answer.
QString mensagemErroBanco(const QString& texto);

extern TF_Erro* F_Erro;

// Makes F_Erro the handler of every error that escapes an event handler.
void instalarTratadorErro();

// ---------------------------------------------------------------------------

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query* Q_Inconsistencia = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    QToolButton* B_Imprime = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Prints the report straight to the printer; a station without one
    // gets a PDF file (setting "relatorios/pdfInconsistenciasContabeis").
    void B_ImprimeClick();
    // The report over the rows of the given dataset.
    std::unique_ptr<QTextDocument> Relatorio(db::DataSet& dados) const;
    // Where the report goes on a station without a printer.
    static QString arquivoPdf();

    // Reads the header texts (company, period) of the database's session.
    void lerCabecalho();

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzirLista();
};

} // namespace vorta
