#pragma once
// A panel with a caption, as the message dialogs use it: the caption is the
// message, centred and wrapped in the panel's font, above a row of buttons.

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace vorta {

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& texto);
    QLabel* rotulo() const { return m_rotulo; }
    // Where the panel's buttons go (centred below the caption).
    QHBoxLayout* linhaBotoes() const { return m_botoes; }

private:
    QLabel* m_rotulo;
    QHBoxLayout* m_botoes;
};

} // namespace vorta
