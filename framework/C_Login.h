#pragma once
// TCF_Login: the layout of the login dialogs. The instruction, the user and
// password edits and the second connection used to check them; no
// behaviour of its own.

#include "C_Filter5.h"
#include "ConexaoLogin.h"

class QLabel;
class QLineEdit;

namespace vorta {

class TCF_Login : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr; // "Digite o nome e a Senha do Usuário"
    QLabel* Label1 = nullptr; // "Usuário"
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr; // "Senha"
    QLineEdit* Edit2 = nullptr;
    ConexaoLogin Database_Login;

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzirLogin();
};

// A password edit: one "*" per character, nothing can be copied out of it.
void configurarCampoSenha(QLineEdit* edit);

} // namespace vorta
