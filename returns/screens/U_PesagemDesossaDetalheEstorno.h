#pragma once
// TF_PesagemDesossaDetalheEstorno ("Informe o Número da Etiqueta...."): the
// operator reads (serial reader) or types the label of a consumed unit — a
// box label, an R traceability label or a G hook rack — and the dialog
// shows the weighing of that label in the open order. It writes nothing
// into the weighing screen: its result is a value, confirmed only when OK
// closed it, so a dialog closed any other way never reverses a label that
// an earlier dialog found.
//
// A hook rack is checked at OK (every label must have its weighing in the
// order): a refusal keeps the dialog open with the rack's message; an
// accepted rack is returned for the screen to reverse once the dialog is
// closed, all its labels in one transaction.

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

// What the dialog leaves for the weighing screen.
struct ResultadoDialogoEstorno {
    // OK on a found label: the screen reverses `etiqueta`.
    bool confirmado = false;
    pesagem::TEtiqueta etiqueta;
    // OK on a rack: the rack to reverse (empty otherwise).
    QString gancheira;
};

class TF_PesagemDesossaDetalheEstorno : public TF_EstornoEtiqueta {
    Q_OBJECT
public:
    // ctx: the connection, the line's company, the open order and the stock
    // version; estacao: the station whose reader the dialog uses.
    TF_PesagemDesossaDetalheEstorno(pesagem::ContextoEstorno ctx, QString estacao, QWidget* parent = nullptr);

    // Meaningful after the dialog closed.
    const ResultadoDialogoEstorno& resultado() const { return m_resultado; }

    // The station record, read when the dialog is shown; a test may set it
    // before showing (carregarEstacao false).
    TParametrizacaoPeriferico parametroPeriferico;
    bool carregarEstacao = true;
    // F8 and "<F8> Configurar": the reader port's settings dialog (the
    // weighing screen's own, handed in by whoever opens this one).
    std::function<bool(QWidget* dono, PortaSerial* porta)> configurarPortaLeitor;

    QToolButton* SpeedButton3 = nullptr;   // "<F8> Configurar": the reader's port settings
    QRadioButton* chkLeitor = nullptr;     // "Leitor"
    QRadioButton* chkManual = nullptr;     // "Manual"
    QLineEdit* edtEtiqueta = nullptr;      // "Etiqueta"
    QLabel* Label4 = nullptr;              // product
    QLabel* Label18 = nullptr;             // lot
    QLabel* Label6 = nullptr;              // production date
    QLabel* Label8 = nullptr;              // quantity
    QLabel* Label10 = nullptr;             // serial number
    QLabel* Label14 = nullptr;             // gross
    QLabel* Label15 = nullptr;             // tare
    QLabel* Label16 = nullptr;             // net
    QLabel* Label20 = nullptr;             // user
    QLabel* Label22 = nullptr;             // label
    PortaSerial* ComPort3 = nullptr;
    PacoteDados* ComDataPacket1 = nullptr;

    // One code, from the reader or typed.
    void ComDataPacket1Packet(const QString& texto);

    void SpeedButton2Click() override; // OK
    void SpeedButton1Click() override; // Cancel

    // The rack whose details are shown; empty otherwise.
    const QString& etiquetaGancheira() const { return m_etiquetaGancheira; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;

private:
    void limparDetalhes();
    void modoLeitor();
    void modoManual();
    void processarCodigo(const QString& codigo);
    void recusar(const QString& texto);
    void configurarPorta();
    void traduzir() override;

    pesagem::ContextoEstorno m_ctx;
    QString m_estacao;
    QString DadosEntrada;
    QString m_etiquetaGancheira;
    std::optional<pesagem::TEtiqueta> m_encontrada;
    ResultadoDialogoEstorno m_resultado;
    bool m_iniciado = false;
    QLabel* m_lblEtiqueta = nullptr;
};

} // namespace vorta
