#pragma once
// TF_PesagemDesossaRetornoEstorno ("Estorno Pesagem"): undoes a return of
// raw material. The operator takes the order's newest return ("<F2> Última
// Pesagem") or reads or types the label printed for one ("<F3> Etiqueta");
// OK reverses the selected return — its row and the stock label it created,
// in one transaction that checks again, under its locks, that the label was
// neither shipped nor consumed — and closes. The success message shows only
// when exactly that return and that label were deleted.

#include "C_EstornoEtiqueta.h"
#include "EstornoPesagem.h"
#include "Rotinas.h"

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace vorta {

class LeitorCodigos;
class PacoteDados;
class PortaSerial;

class TF_PesagemDesossaRetornoEstorno : public TF_EstornoEtiqueta {
    Q_OBJECT
public:
    // ctx: connection, the line's company, the return screen's order;
    // parametro: the return screen's station record (its reader).
    TF_PesagemDesossaRetornoEstorno(pesagem::ContextoEstorno ctx, TParametrizacaoPeriferico parametro,
                                    QWidget* parent = nullptr);

    // Called after a committed reversal (the return screen refreshes its grid).
    std::function<void()> aposEstorno;
    // The reversal done by the last OK, if any.
    bool estornou() const { return m_estornou; }

    QRadioButton* rdbEntradaLeitor = nullptr;  // "Leitor"
    QRadioButton* rdbEntradaManual = nullptr;  // "Manual"
    QRadioButton* rdbUltimaPesagem = nullptr;  // "<F2> Última Pesagem"
    QRadioButton* rdbEtiqueta = nullptr;       // "<F3> Etiqueta"
    QLineEdit* edtEtiqueta = nullptr;
    QToolButton* btnPesquisar = nullptr;
    QLabel* lblProduto = nullptr;
    QLabel* lblDataProducao = nullptr;
    QLabel* lblDataValidade = nullptr;
    QLabel* lblPecas = nullptr;
    QLabel* lblPeso = nullptr;
    PortaSerial* ComPort = nullptr;
    PacoteDados* ComDataPacket = nullptr;

    // carregarRetornos: the order's returns, newest first; with a code, the
    // one whose label has that box number. Returns the selected box number.
    QString carregarRetornos(const QString& codigo = QString());
    // The return selected now, if any.
    const std::optional<pesagem::RetornoOrdem>& selecionado() const { return m_selecionado; }

    // One code from the reader.
    void pacoteLeitor(const QString& texto);
    // Leaving the code edit (or the search button).
    void edtEtiquetaExit();

    void SpeedButton2Click() override; // OK
    void SpeedButton1Click() override; // Cancel

protected:
    void showEvent(QShowEvent* e) override;
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;

private:
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void mostrar();
    void lerCodigo(const QString& codigo);
    void mensagem(const QString& texto);
    void mensagemNaoEncontrado(const QString& texto);
    void traduzir() override;

    pesagem::ContextoEstorno m_ctx;
    TParametrizacaoPeriferico m_parametro;
    std::optional<pesagem::RetornoOrdem> m_selecionado;
    bool m_iniciado = false;
    bool m_executando = false;
    bool m_estornou = false;
};

} // namespace vorta
