/*
 * Builds the frame shared by the reversal dialogs on the base form's client panel. It is one
 * vertical column: the input-mode group at the top, whatever a subclass adds through corpo(), then
 * the details grid that montarDetalhes appends last. Captions are not set while the widgets are
 * built: traduzirComum sets them, and a subclass's traduzir calls it again on every language
 * change. The reader created here is closed in done and again in the destructor, so however the
 * dialog ends the port is released.
 */
#include "C_EstornoEtiqueta.h"

#include "LeitorCodigos.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

TF_EstornoEtiqueta::TF_EstornoEtiqueta(const QString& nomeLeitor, const QString& nomeManual, const QString& nomePorta,
                                       const QString& nomePacote, QWidget* parent)
    : TFilter5(parent)
{
    m_corpo = new QVBoxLayout(Panel_Cliente);
    m_corpo->setContentsMargins(16, 12, 16, 12);
    m_corpo->setSpacing(10);

    m_gbForma = new QGroupBox(Panel_Cliente);
    m_gbForma->setObjectName(QStringLiteral("gbFormaEntrada"));
    auto* forma = new QHBoxLayout(m_gbForma);
    m_formaLeitor = new QRadioButton(m_gbForma);
    m_formaLeitor->setObjectName(nomeLeitor);
    m_formaManual = new QRadioButton(m_gbForma);
    m_formaManual->setObjectName(nomeManual);
    forma->addWidget(m_formaLeitor);
    forma->addWidget(m_formaManual);
    m_corpo->addWidget(m_gbForma);

    // The reader is made a child of this dialog. Its port and framer get the object names the
    // subclass passes, so the subclass can reach them under those names.
    m_leitor = new LeitorCodigos(this, nomePorta, nomePacote);
}

TF_EstornoEtiqueta::~TF_EstornoEtiqueta() { fecharLeitor(); }

void TF_EstornoEtiqueta::montarDetalhes(const QList<QLabel*>& valores)
{
    gbDetalhes = new QGroupBox(Panel_Cliente);
    gbDetalhes->setObjectName(QStringLiteral("gbDetalhes"));
    auto* g = new QGridLayout(gbDetalhes);
    // Each value label is moved into the box and paired, in the same grid row, with a new caption
    // label. m_rotulos keeps the captions in value order, so the i-th caption from traduzirComum
    // lands beside the i-th value.
    for (int i = 0; i < valores.size(); ++i) {
        auto* r = new QLabel(gbDetalhes);
        m_rotulos << r;
        valores[i]->setParent(gbDetalhes);
        g->addWidget(r, i, 0);
        g->addWidget(valores[i], i, 1);
    }
    m_corpo->addWidget(gbDetalhes);
}

void TF_EstornoEtiqueta::traduzirComum(const QString& titulo, const QStringList& rotulos)
{
    setWindowTitle(titulo);
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    m_gbForma->setTitle(tr("Forma de Entrada"));
    m_formaLeitor->setText(tr("Leitor"));
    m_formaManual->setText(tr("Manual"));
    if (gbDetalhes)
        gbDetalhes->setTitle(tr("Detalhes da Etiqueta"));
    // Stops at the shorter list: extra captions are ignored, and a row with no matching caption
    // keeps its current text.
    for (int i = 0; i < m_rotulos.size() && i < rotulos.size(); ++i)
        m_rotulos[i]->setText(rotulos[i]);
}

void TF_EstornoEtiqueta::destacarForma(QRadioButton* escolhida)
{
    for (QRadioButton* r : {m_formaLeitor, m_formaManual})
        r->setStyleSheet(r == escolhida ? QStringLiteral("color: red;") : QString());
}

void TF_EstornoEtiqueta::fecharLeitor()
{
    // Closing stores the port's settings in PORT.INI of the station folder.
    if (m_leitor)
        m_leitor->fechar();
}

void TF_EstornoEtiqueta::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    TFilter5::changeEvent(e);
}

void TF_EstornoEtiqueta::done(int r)
{
    // Closed before the base ends the dialog, so no code is delivered once OK, Cancel or any other
    // exit has run.
    fecharLeitor();
    TFilter5::done(r);
}

} // namespace vorta
