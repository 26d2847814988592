#pragma once
// TF_Impressao2Via ("Impressão Segunda Via "): confirms a second copy of a
// box's label. The caller sets idLoteEntrada and shows it modally; it shows
// the box's label data (only a box still in stock), asks for the reason and
// for the user who authorises the copy, and closes with OK when the reason
// exists and the server accepted that user's password and the user may
// authorise second copies. The copy itself is printed afterwards on the
// label worker (enfileirarSegundaVia): nothing is written while the dialog
// is open, and no dialog is open while the copy's transaction runs.

#include "C_Filter5.h"
#include "U_GeraEtiquetaProducao.h"

#include <QVariant>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vorta {

namespace db {
class Query;
}

class TF_Impressao2Via : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Impressao2Via(QWidget* parent = nullptr);

    QVariant idLoteEntrada;   // set by the caller before showing

    QLabel* lblMotivo = nullptr;        // "Motivo"
    QToolButton* btnMotivo = nullptr;   // reason search (also F3 in edtMotivo)
    QLineEdit* edtMotivo = nullptr;
    QLabel* txtMotivo = nullptr;        // the reason's description, "-" at first
    QGroupBox* gbDetalhes = nullptr;    // "Detalhes da Etiqueta"
    QLineEdit* edtProduto = nullptr;
    QLineEdit* edtLote = nullptr;
    QLineEdit* edtQuantidade = nullptr;
    QLineEdit* edtPesoBruto = nullptr;
    QLineEdit* edtTara = nullptr;
    QLineEdit* edtPesoLiquido = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtDataProducao = nullptr;
    QLineEdit* edtNumeroSerie = nullptr;
    QPushButton* btnVisualizar = nullptr;   // "Visualizar etiqueta": the box's label as a picture
    QGroupBox* gbAutorizacao = nullptr; // "Autorização"
    QLineEdit* edtUsuarioAutorizacao = nullptr;
    QLineEdit* edtSenha = nullptr;
    db::Query* Q_Etiqueta = nullptr;

    // After OK: the reason and who authorised it.
    int motivo = 0;
    QString usuarioAutorizacao;

    // Reason search, reason validation (true when the reason may stay).
    void btnMotivoClick();
    bool validarMotivo();
    // Shows the box's label as the copy would print it (nothing printed).
    void visualizarEtiqueta();
    void SpeedButton2Click() override;
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;

    // Shows the dialog for the box; on OK queues the copy on the process's
    // label worker to `porta`. True when it was queued.
    static bool solicitar(QWidget* parent, double idLoteEntrada, const QString& porta,
                          std::shared_ptr<AvisosEtiquetaProducao> avisos = {});

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void abrirEtiqueta();
    void mensagem(const QString& texto);
    void traduzir();
    QList<QLabel*> m_rotulos;
    QString m_motivoValidado;
    bool m_validando = false;
};

} // namespace vorta
