/*
 * Builds the message panel: a sunken frame whose vertical layout gives the wrapped, centred
 * caption all spare height and keeps the button row at the bottom.
 */
#include "Painel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vorta {

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(12);
    m_rotulo = new QLabel(this);
    m_rotulo->setObjectName(QStringLiteral("caption"));
    m_rotulo->setAlignment(Qt::AlignCenter);
    m_rotulo->setWordWrap(true);
    // Plain text, so a message that happens to contain markup is shown as typed.
    m_rotulo->setTextFormat(Qt::PlainText);
    m_rotulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    v->addWidget(m_rotulo, 1);
    m_botoes = new QHBoxLayout;
    m_botoes->setSpacing(16);
    // Two equal stretches centre whatever is inserted between them.
    m_botoes->addStretch(1);
    m_botoes->addStretch(1);
    v->addLayout(m_botoes);
}

QString TPanel::caption() const { return m_rotulo->text(); }
void TPanel::setCaption(const QString& texto) { m_rotulo->setText(texto); }

} // namespace vorta
