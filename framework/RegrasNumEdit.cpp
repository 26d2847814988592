/*
 * Pure functions behind the numeric edit. valorDoTexto reads a number out of any text, and
 * textoFixo formats one back. aplicarTecla decides, from the text, caret and selection, whether a
 * typed character is inserted, dropped after rewriting the text, or refused. Its sign checks go
 * through valorDoTexto, so both must get the same separator.
 */
#include "RegrasNumEdit.h"

#include <QLocale>

#include <cmath>

namespace vorta::numedit {

double valorDoTexto(const QString& texto, QChar separador)
{
    // Starting from "0" lets empty text or ",5" parse: ",5" becomes "0.5".
    QString numero = QStringLiteral("0");
    bool temSeparador = false;
    for (QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) {
            numero += c;
        } else if (c == separador && !temSeparador) {
            numero += QLatin1Char('.');
            temSeparador = true;
        }
    }
    double v = numero.toDouble();
    if (v != 0 && texto.startsWith(QLatin1Char('-')))
        v = -v;
    return v;
}

QString textoFixo(double valor, int decimais, QChar separador)
{
    QString s = QLocale::c().toString(valor, 'f', qMax(0, decimais));
    // -0.001 at 2 decimals prints "-0.00", whose value reads back as 0.
    if (s.startsWith(QLatin1Char('-')) && valorDoTexto(s, QLatin1Char('.')) == 0)
        s.remove(0, 1); // no "-0,00"
    s.replace(QLatin1Char('.'), separador);
    return s;
}

Resultado aplicarTecla(const Estado& estado, QChar c, int decimais, QChar separador)
{
    Resultado r;
    r.estado = estado;
    r.caractere = c;
    const QString& t = estado.texto;
    const int caret = estado.inicioSelecao;
    const bool nadaSelecionado = estado.tamanhoSelecao == 0;
    const bool tudoSelecionado = estado.tamanhoSelecao == t.size();

    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separador;
    r.caractere = c;

    const bool aceito = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('-') || c == separador || c == kBackspace
        || c == kCopiar || c == kColar || c == kRecortar;
    // r still carries the default Recusar, so returning it refuses the key.
    if (!aceito || (c == separador && decimais == 0))
        return r; // Recusar
    // Caret before the "-" of a negative number: only "-" may act, so no digit lands ahead of the
    // sign.
    if (valorDoTexto(t, separador) < 0 && caret == 0 && nadaSelecionado && c != QLatin1Char('-'))
        return r;

    if (c == kBackspace || c == kCopiar || c == kColar || c == kRecortar) {
        r.acao = Acao::Inserir;
        return r;
    }

    if (c == QLatin1Char('-') && !tudoSelecionado) {
        // The sign toggles; the caret stays with its digits.
        const double v = valorDoTexto(t, separador);
        r.acao = Acao::Descartar;
        if (v > 0) {
            r.estado.texto = QLatin1Char('-') + t;
            r.estado.inicioSelecao = caret + 1;
        } else if (v < 0) {
            r.estado.texto = t.mid(1);
            r.estado.inicioSelecao = qMax(0, caret - 1);
        }
        r.estado.tamanhoSelecao = 0;
        // "-12,5" with caret 3 becomes "12,5" with caret 2; at zero the text is kept and the key
        // is dropped.
        if (v == 0)
            r.estado = estado;
        return r;
    }

    const int posSeparador = int(t.indexOf(separador));

    if (c == separador) {
        // An existing separator makes the caret jump past it: "12,50" with caret 1 gets caret 3.
        if (posSeparador >= 0 && !tudoSelecionado) {
            r.acao = Acao::Descartar;
            r.estado.inicioSelecao = posSeparador + 1;
            r.estado.tamanhoSelecao = 0;
            return r;
        }
        // The separator replaces the selection; digits further than the
        // decimals allow behind the caret are cut off.
        QString novo = t;
        novo.remove(caret, estado.tamanhoSelecao);
        // "1234" with caret 1 and 2 decimals becomes "123"; inserting the separator gives "1,23".
        if (caret + decimais < novo.size())
            novo.truncate(caret + decimais);
        r.acao = Acao::Inserir;
        r.estado = Estado{novo, caret, 0};
        return r;
    }

    // A digit (or "-" replacing the whole text).
    if (c != QLatin1Char('-') && posSeparador >= 0 && caret > posSeparador && nadaSelecionado
        && t.size() - posSeparador - 1 >= decimais) {
        // With the decimals full, the last digit is cut and the typed one is inserted: "1,23" with
        // caret 2 gives "1,x2".
        if (caret >= t.size())
            return r; // all decimals typed and the caret at the end
        r.estado.texto = t.left(t.size() - 1);
        r.estado.inicioSelecao = qMin(caret, int(r.estado.texto.size()));
    }
    r.acao = Acao::Inserir;
    return r;
}

} // namespace vorta::numedit
