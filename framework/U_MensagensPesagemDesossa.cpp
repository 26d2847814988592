/*
 * Weighing warning: Continuar asks for a supervisor's release and Cancelar gives up. The Cancelou
 * flag lives either in the dialog or in the caller's variable passed to setCancelou. Each show
 * clears that flag and m_liberado, and any close other than a granted release sets the flag back
 * to true.
 */
#include "U_MensagensPesagemDesossa.h"

#include "Eventos.h"
#include "U_LoginLiberacaoPesagemDesossa.h"

#include <QPushButton>

namespace vorta {

TF_MensagensPesagemDesossa* F_MensagensPesagemDesossa = nullptr;

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(QWidget* parent) : TCF_MensagensPesagemDesossa(parent)
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    ligar(B_Continuar, &QPushButton::clicked, this, [this] { B_ContinuarClick(); });
    ligar(B_Cancelar, &QPushButton::clicked, this, [this] { B_CancelarClick(); });
}

TF_MensagensPesagemDesossa::~TF_MensagensPesagemDesossa() = default;

void TF_MensagensPesagemDesossa::setCancelou(bool* cancelou)
{
    // A null pointer falls back to the dialog's own flag, so m_cancelou is never null.
    m_cancelou = cancelou ? cancelou : &m_cancelouProprio;
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent* e)
{
    TCF_MensagensPesagemDesossa::showEvent(e);
    m_liberado = false;
    *m_cancelou = false;
    // Continuar when it is visible, otherwise Cancelar.
    QPushButton* primeiro = B_Continuar->isVisibleTo(this) ? B_Continuar : B_Cancelar;
    primeiro->setFocus();
}

bool TF_MensagensPesagemDesossa::FormCloseQuery()
{
    // Only a granted release leaves Cancelou false.
    if (!m_liberado)
        *m_cancelou = true;
    return true;
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    *m_cancelou = true;
    close();
    if (GravaLog)
        GravaLog();
}

void TF_MensagensPesagemDesossa::B_ContinuarClick()
{
    // The release dialog is this dialog's and goes away with this call,
    // whatever happens.
    auto login = std::make_unique<TF_LoginLiberacaoPesagemDesossa>(this);
    // The global points at this login dialog while it runs; the destructor below puts the previous
    // one back only if the global still names this one.
    TF_LoginLiberacaoPesagemDesossa* anterior = F_LoginLiberacaoPesagemDesossa;
    F_LoginLiberacaoPesagemDesossa = login.get();
    struct Restaurar {
        TF_LoginLiberacaoPesagemDesossa* anterior;
        TF_LoginLiberacaoPesagemDesossa* meu;
        ~Restaurar()
        {
            if (F_LoginLiberacaoPesagemDesossa == meu)
                F_LoginLiberacaoPesagemDesossa = anterior;
        }
    } restaurar{anterior, login.get()};
    login->exec();
    if (!login->Conected)
        return; // refused: the warning stays
    usuarioLiberacao = login->Username;
    codigoUsuarioLiberacao = login->UserCode;
    // The log runs with usuarioLiberacao and codigoUsuarioLiberacao already filled, before the
    // flags mark the release as granted.
    if (GravaLog)
        GravaLog();
    m_liberado = true;
    *m_cancelou = false;
    done(mrOk);
}

} // namespace vorta
