#pragma once
// TF_MensagensPesagemDesossa: the weighing warning with the supervisor's
// release. The caller reads its Cancelou flag after the modal show: false
// only after a granted release, true after "Cancela&r" and after any other
// way of closing. "Cancela&r" and a granted release write the caller's log
// entry.

#include "C_MensagensPesagemDesossa.h"

#include <functional>
#include <memory>

namespace vorta {

class TF_LoginLiberacaoPesagemDesossa;

class TF_MensagensPesagemDesossa : public TCF_MensagensPesagemDesossa {
    Q_OBJECT
public:
    explicit TF_MensagensPesagemDesossa(QWidget* parent = nullptr);
    ~TF_MensagensPesagemDesossa() override;

    // The flag the caller reads (the weighing screen's Cancelou); by default
    // one of the dialog's own.
    void setCancelou(bool* cancelou);
    bool Cancelou() const { return *m_cancelou; }

    // The caller's log entry (the weighing screen's GravaLog).
    std::function<void()> GravaLog;

    // Who released, after a granted release.
    QString usuarioLiberacao;
    qint64 codigoUsuarioLiberacao = 0;

    void B_ContinuarClick();
    void B_CancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool FormCloseQuery() override;

private:
    bool m_cancelouProprio = true;
    bool* m_cancelou = &m_cancelouProprio;
    bool m_liberado = false;
};

extern TF_MensagensPesagemDesossa* F_MensagensPesagemDesossa;

} // namespace vorta
