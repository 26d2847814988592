#pragma once
// TNumEdit: the single-line numeric entry of the weighing screens. It keeps
// its text a number with a fixed number of decimals while the operator types
// (see RegrasNumEdit.h), shows thousands separators while it has no focus,
// and can refuse values outside a range.

#include <QLineEdit>

#include <functional>

namespace vorta {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignmentNum)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double Value READ Value WRITE setValue)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignmentNum(Qt::Alignment a);
    int Decimals() const { return m_decimais; }
    void setDecimals(int d);
    bool ShowSeparator() const { return m_mostrarSeparador; }
    void setShowSeparator(bool v);
    double MaxValue() const { return m_maximo; }
    void setMaxValue(double v) { m_maximo = v; }
    double MinValue() const { return m_minimo; }
    void setMinValue(double v) { m_minimo = v; }
    double Value() const;
    void setValue(double v);

    // Runs when the field is left with a value outside the range; without it
    // the field beeps.
    std::function<void(TNumEdit*)> OnOutOfRange;

    // The process's decimal separator.
    static QChar separadorDecimal();
    // What the field shows while it has no focus.
    QString textoExibicao() const;
    bool dentroDoIntervalo() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void reformatar();
    int m_decimais = 2;
    bool m_mostrarSeparador = true;
    double m_maximo = 0;
    double m_minimo = 0;
    bool m_focoPeloMouse = false;
};

} // namespace vorta
