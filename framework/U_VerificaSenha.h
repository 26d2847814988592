#pragma once
// TF_VerificaSenha: the user's own password check ("Login"). Like the
// supervisor release, the server's login decides; a refusal says so and
// lets the user try again.

#include "C_Filter5.h"
#include "ConexaoLogin.h"

class QLabel;
class QLineEdit;

namespace vorta {

namespace db {
class Query;
}

class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr);
    ~TF_VerificaSenha() override;

    QLabel* Label1 = nullptr; // "Digite o nome do usuário e a senha"
    QLabel* Label2 = nullptr; // "Usuário"
    QLineEdit* Usuario = nullptr;
    QLabel* Label3 = nullptr; // "Senha"
    QLineEdit* Senha = nullptr;
    ConexaoLogin Database_Login;
    db::Query* Query1 = nullptr;

    bool Conectou = false;

    // "&OK": the check.
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzirVerifica();
};

extern TF_VerificaSenha* F_VerificaSenha;

} // namespace vorta
