/*
 * Edits the serial settings of a PortaSerial (port name, speed, data bits, parity, stop bits) in a
 * modal dialog. The constructor fills each combo and preselects the port's current values.
 * configurar runs the dialog and calls aplicar to write the choices back only when OK is pressed,
 * so Cancel leaves the port unchanged.
 */
#include "U_ConfiguracaoPortaLeitor.h"

#include "PortaSerial.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>

namespace vorta {

namespace {

// If no item carries v, the combo keeps its current item. That is the first item once filled, so a
// port speed of 14400, say, shows as 1200, and aplicar would then write 1200.
void selecionarDado(QComboBox* c, const QVariant& v)
{
    const int i = c->findData(v);
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

TF_ConfiguracaoPortaLeitor::TF_ConfiguracaoPortaLeitor(PortaSerial* porta, QWidget* parent)
    : QDialog(parent), m_porta(porta)
{
    setObjectName(QStringLiteral("F_ConfiguracaoPortaLeitor"));
    setWindowTitle(tr("Configuração do Leitor"));
    auto* f = new QFormLayout(this);

    cmbPorta = new QComboBox(this);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    // The combo is editable so a port name that availablePorts does not list can still be typed
    // in, and setCurrentText shows the port's saved name even when it is not enumerated.
    cmbPorta->setEditable(true);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        cmbPorta->addItem(p.portName());
    cmbPorta->setCurrentText(porta->nomePorta());

    cmbVelocidade = new QComboBox(this);
    cmbVelocidade->setObjectName(QStringLiteral("cmbVelocidade"));
    // Each item's data holds the plain int. selecionarDado matches against it and aplicar reads it
    // back.
    for (int v : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        cmbVelocidade->addItem(QString::number(v), v);
    selecionarDado(cmbVelocidade, porta->bitsSegundos());

    cmbBitsDados = new QComboBox(this);
    cmbBitsDados->setObjectName(QStringLiteral("cmbBitsDados"));
    for (int v : {5, 6, 7, 8})
        cmbBitsDados->addItem(QString::number(v), v);
    selecionarDado(cmbBitsDados, porta->bitsDados());

    cmbParidade = new QComboBox(this);
    cmbParidade->setObjectName(QStringLiteral("cmbParidade"));
    // Parity is stored as the int of the QSerialPort enum and cast back in aplicar.
    cmbParidade->addItem(tr("Nenhuma"), int(QSerialPort::NoParity));
    cmbParidade->addItem(tr("Par"), int(QSerialPort::EvenParity));
    cmbParidade->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    cmbParidade->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    cmbParidade->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));
    selecionarDado(cmbParidade, int(porta->paridade()));

    cmbBitsParada = new QComboBox(this);
    cmbBitsParada->setObjectName(QStringLiteral("cmbBitsParada"));
    cmbBitsParada->addItem(QStringLiteral("1"), int(PortaSerial::BitsParada::Um));
    cmbBitsParada->addItem(QStringLiteral("1.5"), int(PortaSerial::BitsParada::UmEMeio));
    cmbBitsParada->addItem(QStringLiteral("2"), int(PortaSerial::BitsParada::Dois));
    selecionarDado(cmbBitsParada, int(porta->bitsParada()));

    f->addRow(tr("Porta"), cmbPorta);
    f->addRow(tr("Velocidade"), cmbVelocidade);
    f->addRow(tr("Bits de dados"), cmbBitsDados);
    f->addRow(tr("Paridade"), cmbParidade);
    f->addRow(tr("Bits de parada"), cmbBitsParada);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    f->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TF_ConfiguracaoPortaLeitor::aplicar()
{
    // Trimmed so spaces typed into the editable combo do not reach the port name.
    m_porta->setNomePorta(cmbPorta->currentText().trimmed());
    m_porta->setBitsSegundos(cmbVelocidade->currentData().toInt());
    m_porta->setBitsDados(cmbBitsDados->currentData().toInt());
    m_porta->setParidade(QSerialPort::Parity(cmbParidade->currentData().toInt()));
    m_porta->setBitsParada(PortaSerial::BitsParada(cmbBitsParada->currentData().toInt()));
}

bool TF_ConfiguracaoPortaLeitor::configurar(QWidget* dono, PortaSerial* porta)
{
    // The dialog lives on the stack and is destroyed when configurar returns.
    TF_ConfiguracaoPortaLeitor d(porta, dono);
    if (d.exec() != QDialog::Accepted)
        return false;
    d.aplicar();
    return true;
}

} // namespace vorta
