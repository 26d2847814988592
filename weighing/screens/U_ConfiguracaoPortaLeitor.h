#pragma once
// The serial barcode reader's port set-up: port name, speed, data bits,
// parity and stop bits, applied to the port when accepted.

#include <QDialog>

class QComboBox;

namespace vorta {

class PortaSerial;

class TF_ConfiguracaoPortaLeitor : public QDialog {
    Q_OBJECT
public:
    explicit TF_ConfiguracaoPortaLeitor(PortaSerial* porta, QWidget* parent = nullptr);

    QComboBox* cmbPorta = nullptr;
    QComboBox* cmbVelocidade = nullptr;
    QComboBox* cmbBitsDados = nullptr;
    QComboBox* cmbParidade = nullptr;
    QComboBox* cmbBitsParada = nullptr;

    // Puts the chosen settings into the port (closed meanwhile).
    void aplicar();

    // Shows the dialog for the port; true when accepted (and applied).
    static bool configurar(QWidget* dono, PortaSerial* porta);

private:
    PortaSerial* m_porta;
};

} // namespace vorta
