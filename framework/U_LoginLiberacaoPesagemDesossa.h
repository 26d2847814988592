#pragma once
// TF_LoginLiberacaoPesagemDesossa: a supervisor's release ("Login para
// Liberação"). The typed user must be a member of the release role (see
// papelLiberacao); the typed password then opens a second session on the
// same database, and the server's login decides whether it is right.

#include "C_Login.h"

namespace vorta {

class TF_LoginLiberacaoPesagemDesossa : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget* parent = nullptr);

    bool Conected = false;  // the release was granted
    QString Username;       // the releasing user
    qint64 UserCode = 0;    // that user's database id

    // "&OK" and Enter: try the credentials and close, granted or not.
    void SpeedButton2Click() override;
    // "&Cancela" and Esc.
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzirLiberacao();
};

extern TF_LoginLiberacaoPesagemDesossa* F_LoginLiberacaoPesagemDesossa;

// The database role whose members may release: installation setting
// "liberacao/papel", by default VORTA_SUPERVISOR.
QString papelLiberacao();
// The user (upper case, as the server knows it) is a member of that role.
// Asked over Data_Base; the user's password is not part of it.
bool podeLiberar(const QString& usuario);

// The id of a database user (0 when there is none).
qint64 codigoUsuario(const QString& usuario);

} // namespace vorta
