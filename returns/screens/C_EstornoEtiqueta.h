#pragma once
// The frame both reversal dialogs share: a TFilter5 whose label comes from
// the station's serial reader or is typed ("Forma de Entrada": "Leitor" or
// "Manual"), what the dialog adds in between, and the found label's details
// ("Detalhes da Etiqueta", a caption beside each value), with OK and Cancel.
// The reader is closed whenever the dialog ends, however it ends, and with
// the dialog, so its port's settings are stored and no code arrives after.

#include "C_Filter5.h"

#include <QList>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace vorta {

class LeitorCodigos;

class TF_EstornoEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    ~TF_EstornoEtiqueta() override;

    QGroupBox* gbDetalhes = nullptr; // "Detalhes da Etiqueta"

protected:
    // The input-mode radios get nomeLeitor / nomeManual as object names;
    // the reader's port and framer nomePorta / nomePacote.
    TF_EstornoEtiqueta(const QString& nomeLeitor, const QString& nomeManual, const QString& nomePorta,
                       const QString& nomePacote, QWidget* parent);

    // The dialog's column: the input mode is on it; a subclass adds its own
    // rows, then the details.
    QVBoxLayout* corpo() const { return m_corpo; }
    // The details box at the bottom of the column, one row per value.
    void montarDetalhes(const QList<QLabel*>& valores);
    // The title, the buttons' and boxes' texts, and the details' captions
    // in the order of the values.
    void traduzirComum(const QString& titulo, const QStringList& rotulos);
    // The chosen input mode shows in red, the other plain.
    void destacarForma(QRadioButton* escolhida);
    void fecharLeitor();

    virtual void traduzir() = 0;
    void changeEvent(QEvent* e) override;
    void done(int r) override;

    QRadioButton* m_formaLeitor = nullptr; // "Leitor"
    QRadioButton* m_formaManual = nullptr; // "Manual"
    LeitorCodigos* m_leitor = nullptr;

private:
    QVBoxLayout* m_corpo = nullptr;
    QGroupBox* m_gbForma = nullptr;
    QList<QLabel*> m_rotulos;
};

} // namespace vorta
