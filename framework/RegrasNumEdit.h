#pragma once
// The typing rules of the numeric edit, apart from any widget: given the
// text, the caret and the selection, what one typed character does.

#include <QChar>
#include <QString>

namespace vorta::numedit {

struct Estado {
    QString texto;
    int inicioSelecao = 0;  // the caret when nothing is selected
    int tamanhoSelecao = 0;
};

enum class Acao {
    Inserir,   // the edit inserts `caractere` at the caret of `estado`, replacing its selection
    Descartar, // the key is dropped; `estado` holds the new text and caret
    Recusar,   // the key is refused with a beep; nothing changes
};

struct Resultado {
    Acao acao = Acao::Recusar;
    Estado estado;
    QChar caractere;
};

inline constexpr QChar kBackspace{0x08};
inline constexpr QChar kCopiar{0x03};
inline constexpr QChar kColar{0x16};
inline constexpr QChar kRecortar{0x18};

// The value of a text: every digit and the first decimal separator count,
// anything else is skipped; a text that begins with "-" is negative.
double valorDoTexto(const QString& texto, QChar separador);

// The value as fixed-point text with the given decimals, no thousands
// separator, in the given decimal separator.
QString textoFixo(double valor, int decimais, QChar separador);

// One typed character. "," and "." both stand for the decimal separator.
Resultado aplicarTecla(const Estado& estado, QChar c, int decimais, QChar separador);

} // namespace vorta::numedit
