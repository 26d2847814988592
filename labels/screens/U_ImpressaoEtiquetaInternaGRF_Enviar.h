#pragma once
// "Selecionar Arquivos": the files of the chosen graphic packages, each
// checked at first, sent to the port word `sPorta` by "&Enviar".
//
// Each checked file is one job on the label worker (its own thread and
// session, jobs in order, never interleaved with labels): the file is read,
// sent unchanged and logged there, and the outcome comes back queued to this
// screen, which writes "SUCESSO"/"FALHA" in the memo and the row's status.
// The screen stays responsive meanwhile; "&Enviar" and leaving wait until
// every file answered. A file that fails does not stop the others and stays
// checked, so the next "&Enviar" retries only the failed ones.

#include "C_Form5.h"
#include "PacotesGRF.h"

class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace vorta {

class TrabalhadorEtiquetas;

class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF_Enviar(QWidget* parent = nullptr);

    // Grid columns.
    enum Coluna { ColSelecionado, ColArquivo, ColId, ColPacote, ColStatus, NumColunas };

    QString sPorta;                              // the port word, set by the caller
    TrabalhadorEtiquetas* trabalhador = nullptr; // null: the process's label worker

    QTableView* grid = nullptr;
    QStandardItemModel* Q_GrfItem = nullptr;
    QPlainTextEdit* memoLog = nullptr;
    QToolButton* btnConfirmar = nullptr;

    void carregar(const QList<grf::Arquivo>& arquivos);
    // "&Enviar".
    void btnConfirmarClick();
    bool enviando() const { return m_pendentes > 0; }
    void B_SairClick() override;

signals:
    // Every file of an "&Enviar" answered (before the summary message).
    void envioConcluido(int falhas);

protected:
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    void terminouArquivo(int linha, const QString& erro);
    void concluir();
    void traduzir();
    QString m_nomeArquivo(int linha) const;

    int m_pendentes = 0;
    int m_falhas = 0;
};

} // namespace vorta
