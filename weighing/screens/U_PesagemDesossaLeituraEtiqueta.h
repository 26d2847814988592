#pragma once
// TF_PesagemDesossaLeituraEtiqueta ("Etiquetas Lidas"): the labels of the
// pieces on one hook rack, collected before the rack is weighed.
//
// Non-modal, on top of the other windows, centred, without border icons,
// alive between reads: the weighing screen creates it on the first label of
// a rack, appends a row per accepted label (adicionarEtiqueta), hides it
// when the weighing opens and frees it after recording or after Cancel. It
// closes only through OK (all labels read) or "&Cancela"; any other close
// is refused with a message. Its result is the modal result: mrNone while
// open, mrOk or mrCancel after.
//
// The rules live in pesagem::LeituraGancheira; the recording reads the rows
// through etiquetas() as plain values. The dialog reaches the weighing
// screen only through the callbacks below, and shows its messages through
// `executarModal` so the screen can hold its devices meanwhile.

#include "C_Filter5.h"
#include "EtiquetasGancheira.h"

#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace vorta {

class TF_PesagemDesossaLeituraEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaLeituraEtiqueta(QWidget* parent = nullptr);
    // No exit handler runs while the dialog is taken apart.
    ~TF_PesagemDesossaLeituraEtiqueta() override;

    // ---- from the weighing screen -------------------------------------
    // The expected number of labels (pieces on the rack). Call
    // AtualizaResumoEtiquetas after changing it.
    void setQtdRegistros(int qtd) { m_leitura.setQtdRegistros(qtd); }
    int qtd_registros() const { return m_leitura.qtdRegistros(); }
    // Appends and posts one accepted label (numbered after the last one) and
    // refreshes the summary; returns its ID_ETIQUETA. Raises Erro for a code
    // longer than CODBAR_ETIQUETA holds.
    int adicionarEtiqueta(const pesagem::EtiquetaGancheira& etiqueta);
    void AtualizaResumoEtiquetas();

    // The rows read so far, as values; piece i is the row whose idEtiqueta
    // is i (pesagem::etiquetaDaPeca).
    QList<pesagem::EtiquetaGancheira> etiquetas() const { return m_leitura.etiquetas(); }
    int quantidadeLidas() const { return m_leitura.lidas(); }
    // mrNone while open, mrOk / mrCancel once closed by its buttons.
    int resultadoModal() const { return result(); }

    // The weighing screen's side.
    struct Tela {
        // LerCodigoBarraAcumulado: processes a typed code exactly like one
        // from the reader; accepting it appends a row here.
        std::function<void(const QString& codigo)> lerCodigoBarraAcumulado;
        // The keyboard reader types into this dialog: the screen's entry
        // mode is 2 or 3 and the station's reader type is "L".
        std::function<bool()> leitorTeclado;
        // The screen's manual label reading box (CheckBox2) is checked.
        std::function<bool()> leituraManual;
        // Runs a modal message box; the screen holds its devices meanwhile.
        // Default: runs it directly.
        std::function<void(const std::function<void()>&)> executarModal;
    };
    Tela tela;

    // ---- controls (the plant's names) ----------------------------------
    QCheckBox* cbCodBarManual = nullptr;   // "F12 - Manual "
    QLineEdit* edtCodBarManual = nullptr;  // "Etiqueta Manual"
    QTableView* gridEtiquetas = nullptr;   // "Ordem", "Código de Barras"
    QLabel* lblGancheira = nullptr;
    QLabel* lblLidas = nullptr;
    QLabel* lblRestantes = nullptr;

    void cbCodBarManualClick();
    // Leaving the manual code field (focus out).
    void edtCodBarManualExit();
    void SpeedButton2Click() override;  // OK
    // Cancela: a code typed and not yet read is dropped, not read.
    void SpeedButton1Click() override;
    // The window's close command (Alt+F4): refused while the result is none.
    // Esc does nothing.
    void reject() override;
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void traduzir();
    void mostrarMensagem(const QString& texto, int tamanhoFonte);
    bool leitorForcado() const;

    pesagem::LeituraGancheira m_leitura;
    QStandardItemModel* m_modelo = nullptr;
    QLabel* m_tituloGancheira = nullptr;
    QLabel* m_tituloLidas = nullptr;
    QLabel* m_tituloRestantes = nullptr;
    QLabel* m_rotuloManual = nullptr;
    bool m_lendo = false;  // inside edtCodBarManualExit
};

} // namespace vorta
