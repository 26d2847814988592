/*
 * Numeric line edit that keeps its text in a fixed form while focused and paints a
 * locale-formatted number when not. Typed keys become a character or a special code for copy,
 * paste, cut or backspace and go to numedit::aplicarTecla; its action decides between refusing
 * with a beep, replacing the text, or letting the key through. On leaving, a value outside the
 * minimum and maximum calls OnOutOfRange or beeps, and the focus is taken back.
 */
#include "NumEdit.h"

#include "Eventos.h"
#include "RegrasNumEdit.h"
#include "ServicoSom.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace vorta {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(numedit::textoFixo(0, m_decimais, separadorDecimal()));
}

QChar TNumEdit::separadorDecimal()
{
    const QString s = QLocale().decimalPoint();
    // An empty decimal point from the locale falls back to '.'.
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

void TNumEdit::setAlignmentNum(Qt::Alignment a)
{
    // Only the horizontal part is taken; the text is always vertically centred.
    setAlignment((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    update();
}

void TNumEdit::setDecimals(int d)
{
    // Negative counts become 0; the current value is rewritten with the new count.
    m_decimais = qMax(0, d);
    reformatar();
}

void TNumEdit::setShowSeparator(bool v)
{
    m_mostrarSeparador = v;
    update();
}

double TNumEdit::Value() const
{
    // A control never given a value still carries its name as text.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return numedit::valorDoTexto(text(), separadorDecimal());
}

void TNumEdit::setValue(double v)
{
    setText(numedit::textoFixo(v, m_decimais, separadorDecimal()));
    if (hasFocus())
        selectAll();
    update();
}

// Round-trips through Value so the text takes the current decimal count.
void TNumEdit::reformatar() { setValue(Value()); }

bool TNumEdit::dentroDoIntervalo() const
{
    // A minimum and maximum of 0 both mean no range is enforced.
    if (m_maximo == 0 && m_minimo == 0)
        return true;
    const double v = Value();
    return m_minimo <= v && v <= m_maximo;
}

QString TNumEdit::textoExibicao() const
{
    QLocale l;
    l.setNumberOptions(m_mostrarSeparador ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    const double v = Value();
    QString s = l.toString(v, 'f', m_decimais);
    // A value equal to zero (negative zero included) shows without a minus sign, e.g. "0,00" not
    // "-0,00".
    if (v == 0 && s.startsWith(l.negativeSign()))
        s.remove(0, l.negativeSign().size());
    return s;
}

void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    QChar c;
    // Clipboard shortcuts become special codes so the same rules decide whether they are allowed.
    if (e->matches(QKeySequence::Copy))
        c = numedit::kCopiar;
    else if (e->matches(QKeySequence::Paste))
        c = numedit::kColar;
    else if (e->matches(QKeySequence::Cut))
        c = numedit::kRecortar;
    else if (e->key() == Qt::Key_Backspace)
        c = numedit::kBackspace;
    else if (!e->text().isEmpty() && e->text().at(0).isPrint())
        c = e->text().at(0);
    if (c.isNull()) {
        // Moving keys, Enter, Esc, Tab, function keys: the edit's own.
        QLineEdit::keyPressEvent(e);
        return;
    }
    numedit::Estado estado;
    estado.texto = text();
    // Without a selection the cursor is the start and the length is 0.
    estado.inicioSelecao = hasSelectedText() ? selectionStart() : cursorPosition();
    estado.tamanhoSelecao = hasSelectedText() ? int(selectedText().size()) : 0;
    const numedit::Resultado r = numedit::aplicarTecla(estado, c, m_decimais, separadorDecimal());
    switch (r.acao) {
    case numedit::Acao::Recusar:
        bipe();
        e->accept();
        return;
    case numedit::Acao::Descartar:
        setText(r.estado.texto);
        setCursorPosition(r.estado.inicioSelecao);
        e->accept();
        return;
    case numedit::Acao::Inserir:
        // Allowed backspace and clipboard keys are carried out by QLineEdit itself.
        if (c == numedit::kBackspace || c == numedit::kCopiar || c == numedit::kColar || c == numedit::kRecortar) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        // The text and selection are replaced only when the rule changed them.
        if (r.estado.texto != text() || r.estado.inicioSelecao != estado.inicioSelecao
            || r.estado.tamanhoSelecao != estado.tamanhoSelecao) {
            setText(r.estado.texto);
            setSelection(r.estado.inicioSelecao, r.estado.tamanhoSelecao);
            if (r.estado.tamanhoSelecao == 0)
                setCursorPosition(r.estado.inicioSelecao);
        }
        // insert() replaces the current selection with the accepted character.
        insert(QString(r.caractere));
        e->accept();
        return;
    }
}

void TNumEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Remembers a mouse focus so the click that follows does not undo the select-all below.
    m_focoPeloMouse = e->reason() == Qt::MouseFocusReason;
    setText(numedit::textoFixo(Value(), m_decimais, separadorDecimal()));
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // QLineEdit's press placed the cursor and cleared the selection; it is selected again once.
    if (m_focoPeloMouse) {
        m_focoPeloMouse = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    m_focoPeloMouse = false;
    // Repaints so the unfocused, formatted text appears.
    update();
    // Another window coming up is not leaving the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (dentroDoIntervalo())
        return;
    // OnOutOfRange runs protected; its errors reach the application-wide handler.
    executarProtegido(this, [this] {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            bipe();
    });
    // The focus comes back once the toolkit has finished moving it away.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void TNumEdit::paintEvent(QPaintEvent* e)
{
    // While focused the plain editable text is drawn by QLineEdit.
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    // The text keeps 2 pixels clear of each side of the contents rectangle.
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(r, int(alignment()), textoExibicao());
}

} // namespace vorta
