#pragma once
// Supervisor release for the manual close of an order: the database's own
// login decides, through a second, short-lived connection to the same
// database as the typed user.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorta::entrada {

class DialogoLiberacao : public QDialog {
    Q_OBJECT
public:
    explicit DialogoLiberacao(QWidget* parent = nullptr);

    bool Conected = false;
    QString Username;

    QLabel* lblTexto = nullptr;
    QLineEdit* Edit1 = nullptr; // user
    QLineEdit* Edit2 = nullptr; // password
    QPushButton* SpeedButton2 = nullptr; // "&OK"
    QPushButton* SpeedButton1 = nullptr; // "&Cancela"

    void confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
    QLabel* m_lblUsuario = nullptr;
    QLabel* m_lblSenha = nullptr;
};

// True when the typed user's credentials open a connection to the database
// of the "Data_Base" connection.
bool credenciaisValidas(const QString& usuario, const QString& senha);

} // namespace vorta::entrada
