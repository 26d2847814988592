/*
 * Turns ZPL templates holding <<NAME>> markers into filled label text, and label text into printer
 * bytes. ModeloEtiqueta parses a template once into pieces: literal text, markers carrying a
 * shared key id, and a point before each ^FD/^FV where a ^FH can be inserted. preencher then fills
 * the markers from columns, escaping ^ and ~ with the field's hex indicator, or inserting ^FH with
 * "_" when the field had none. valorComoTexto formats column values, and bytesEtiquetaModelo and
 * bytesLayoutAntigo encode the result for the port. TParametrosEtiquetaList holds named parameters
 * found by case-insensitive name.
 */
#include "U_EtiquetaZPL.h"

#include "U_VORTA.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>

namespace vorta {

// Duplicate names are kept; the returned value is the new item's index.
int TParametrosEtiquetaList::Add(TParametrosEtiqueta parametro)
{
    m_itens.push_back(std::move(parametro));
    return int(m_itens.size()) - 1;
}

// The first item added with a matching name wins, compared in any case; null when none matches.
const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& nome) const
{
    for (const auto& p : m_itens)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

namespace {

QString textoNumero(double v)
{
    // Infinity and NaN give an empty text.
    if (!std::isfinite(v))
        return QString();
    if (v == 0)
        return QStringLiteral("0");  // never "-0"
    // Shortest text that reads back as the same double, never in exponent
    // form: 12.5 stays "12.5", 3 is "3", 1e20 is written out.
    char buf[400];
    // Fixed format with no precision gives the shortest text that reads back exactly; the largest
    // double written out (about 309 digits) fits in buf.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

} // namespace

QString valorComoTexto(const QVariant& valor)
{
    // An invalid or null value gives an empty text; a true Bool gives "1" and a false one "0".
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: return QString::number(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QString::number(valor.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return textoNumero(valor.toDouble());
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A date-time at exactly 00:00:00 prints as the date alone.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default: return valor.toString();
    }
}

namespace {

bool comecaCom(const QString& s, qsizetype i, QLatin1StringView c)
{
    // False when fewer than c.size() characters remain from i; the match ignores case, so "^fd"
    // counts as FD.
    return s.size() - i >= c.size() && QStringView(s).mid(i, c.size()).compare(c, Qt::CaseInsensitive) == 0;
}

// Each ^, ~ or the indicator itself becomes the indicator plus two uppercase hex digits of its low
// byte: with "_", "^" (0x5E) becomes "_5E".
void anexarEscapado(QString& saida, const QString& valor, QChar indicador)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar c : valor) {
        if (c == u'^' || c == u'~' || c == indicador) {
            const ushort u = c.unicode();
            saida += indicador;
            saida += QLatin1Char(hex[(u >> 4) & 0xF]);
            saida += QLatin1Char(hex[u & 0xF]);
        } else {
            saida += c;
        }
    }
}

bool precisaEscapar(const QString& valor)
{
    for (const QChar c : valor)
        if (c == u'^' || c == u'~')
            return true;
    return false;
}

} // namespace

ModeloEtiqueta::ModeloEtiqueta(const QString& zpl)
{
    int campoAtual = -1;      // field data being read, or -1
    QChar indicadorFH;        // ^FH of the field being built (until ^FS)
    qsizetype inicioTexto = 0;
    auto fecharTexto = [&](qsizetype ate) {
        if (ate > inicioTexto)
            m_pecas.push_back({Tipo::Texto, campoAtual, -1, zpl.mid(inicioTexto, ate - inicioTexto)});
        inicioTexto = ate;
    };

    qsizetype i = 0;
    const qsizetype n = zpl.size();
    while (i < n) {
        const QChar c = zpl[i];
        // A third "<" cancels the match at i, so in "<<<A>>" the first "<" stays text and the
        // marker <<A>> is found one character later.
        if (c == u'<' && i + 1 < n && zpl[i + 1] == u'<' && !(i + 2 < n && zpl[i + 2] == u'<')) {
            const qsizetype fim = zpl.indexOf(QLatin1String(">>"), i + 2);
            // An unclosed "<<" leaves the rest of the template as literal text, closed by the
            // fecharTexto(n) after the loop.
            if (fim < 0)
                break;  // the rest is text
            const QString nome = zpl.mid(i + 2, fim - i - 2);
            // Blank names, names with leading or trailing spaces, and names holding "<<" are not
            // markers; advancing one character lets an inner "<<" still be found.
            if (nome.trimmed().isEmpty() || nome.trimmed().size() != nome.size() || nome.contains(QLatin1String("<<"))) {
                ++i;
                continue;
            }
            fecharTexto(i);
            // Keys are upper-cased, so <<Nome>> and <<NOME>> share one value. m_exatos keeps each
            // exact spelling for column lookup, and "UNICODE X" can also be filled by a column
            // named "X".
            const QString chave = nome.toUpper();
            int id = int(m_chaves.indexOf(chave));
            if (id < 0) {
                id = int(m_chaves.size());
                m_chaves.append(chave);
            }
            m_exatos.insert(nome, id);
            if (nome.startsWith(QLatin1String("UNICODE ")))
                m_unicode.insert(nome.mid(8), id);
            // The marker records the field it sits in, so preencher knows whether and how to
            // escape its value.
            m_pecas.push_back({Tipo::Marcador, campoAtual, id, nome});
            i = fim + 2;
            inicioTexto = i;
            continue;
        }
        if (c == u'^') {
            fecharTexto(i);
            campoAtual = -1;  // any command ends field data
            if (comecaCom(zpl, i + 1, QLatin1StringView("FD")) || comecaCom(zpl, i + 1, QLatin1StringView("FV"))) {
                // Each ^FD or ^FV opens a field with the ^FH indicator then in force. The PontoFH
                // piece precedes it, and the three command characters are kept as text outside the
                // field so they are never escaped.
                m_campos.push_back({indicadorFH});
                m_pecas.push_back({Tipo::PontoFH, int(m_campos.size()) - 1, -1, {}});
                m_pecas.push_back({Tipo::Texto, -1, -1, zpl.mid(i, 3)});
                campoAtual = int(m_campos.size()) - 1;
                i += 3;
                inicioTexto = i;
                continue;
            }
            if (comecaCom(zpl, i + 1, QLatin1StringView("FH"))) {
                const QChar a = i + 3 < n ? zpl[i + 3] : QChar();
                // The indicator is the character after ^FH, or "_" when that is missing, a command
                // prefix, a comma or a space: "^FH\" gives "\", and "^FH^FD" gives "_".
                indicadorFH = (a.isNull() || a == u'^' || a == u'~' || a == u',' || a.isSpace()) ? QChar(u'_') : a;
            } else if (comecaCom(zpl, i + 1, QLatin1StringView("FS"))) {
                // ^FS clears the indicator, so the next field starts without ^FH.
                indicadorFH = QChar();
            }
        }
        ++i;
    }
    fecharTexto(n);
}

EtiquetaPreenchida ModeloEtiqueta::preencher(const QList<ColunaEtiqueta>& colunas) const
{
    EtiquetaPreenchida r;
    const size_t nChaves = size_t(m_chaves.size());
    std::vector<QString> valores(nChaves);
    std::vector<char> definido(nChaves, 0);
    if (nChaves > 0) {
        for (const auto& col : colunas) {
            // Only the first column that fills a key counts; the exact name is tried before the
            // unicode name.
            if (auto it = m_exatos.constFind(col.nome); it != m_exatos.cend() && !definido[size_t(*it)]) {
                valores[size_t(*it)] = valorComoTexto(col.valor);
                definido[size_t(*it)] = 1;
            }
            if (auto it = m_unicode.constFind(col.nome); it != m_unicode.cend() && !definido[size_t(*it)]) {
                // A unicode column's text goes through hexParaTexto, and the label is marked
                // unicode.
                valores[size_t(*it)] = hexParaTexto(valorComoTexto(col.valor).toLatin1());
                definido[size_t(*it)] = 1;
                r.unicode = true;
            }
        }
    }

    // A field needs an inserted ^FH only when it had no indicator and the value of one of its
    // filled markers holds ^ or ~.
    std::vector<char> precisaFH(m_campos.size(), 0);
    for (const auto& p : m_pecas)
        if (p.tipo == Tipo::Marcador && p.campo >= 0 && definido[size_t(p.chave)]
            && m_campos[size_t(p.campo)].indicador.isNull() && precisaEscapar(valores[size_t(p.chave)]))
            precisaFH[size_t(p.campo)] = 1;

    QString& s = r.texto;
    for (const auto& p : m_pecas) {
        switch (p.tipo) {
        case Tipo::PontoFH:
            if (precisaFH[size_t(p.campo)])
                s += QLatin1String("^FH");
            break;
        case Tipo::Texto:
            if (p.campo >= 0 && precisaFH[size_t(p.campo)])
                anexarEscapado(s, p.texto, QChar(u'_'));  // its own underscores print as before
            else
                s += p.texto;
            break;
        case Tipo::Marcador: {
            // An unfilled marker is written back as it appeared, angle brackets included.
            if (!definido[size_t(p.chave)]) {
                s += QLatin1String("<<") + p.texto + QLatin1String(">>");
                break;
            }
            const QString& v = valores[size_t(p.chave)];
            QChar indicador;
            // A marker outside field data, or in a field without ^FH, is inserted unescaped.
            if (p.campo >= 0)
                indicador = precisaFH[size_t(p.campo)] ? QChar(u'_') : m_campos[size_t(p.campo)].indicador;
            if (indicador.isNull())
                s += v;
            else
                anexarEscapado(s, v, indicador);
            break;
        }
        }
    }
    return r;
}

QStringList ModeloEtiqueta::marcadoresSemColuna(const QStringList& nomesColunas) const
{
    // Returns each unmatched marker spelling once, in order of first appearance, when no column
    // name matches it exactly or as its UNICODE form.
    std::vector<char> definido(size_t(m_chaves.size()), 0);
    for (const auto& nome : nomesColunas) {
        if (auto it = m_exatos.constFind(nome); it != m_exatos.cend())
            definido[size_t(*it)] = 1;
        if (auto it = m_unicode.constFind(nome); it != m_unicode.cend())
            definido[size_t(*it)] = 1;
    }
    QStringList faltam;
    for (const auto& p : m_pecas)
        if (p.tipo == Tipo::Marcador && !definido[size_t(p.chave)] && !faltam.contains(p.texto))
            faltam.append(p.texto);
    return faltam;
}

EtiquetaPreenchida preencherModelo(const QString& zpl, const QList<ColunaEtiqueta>& colunas)
{
    return ModeloEtiqueta(zpl).preencher(colunas);
}

QByteArray bytesEtiquetaModelo(const QString& zpl, bool inserirCI28)
{
    bool naoAscii = false;
    for (const QChar c : zpl)
        if (c.unicode() > 0x7F) {
            naoAscii = true;
            break;
        }
    QString texto = zpl;
    // ^CI28 is added after every ^XA only when the text holds a non-ASCII character and names
    // neither ^CI28 nor ^CI29; "^XA^FDé^FS^XZ" becomes "^XA^CI28^FDé^FS^XZ". ASCII text is left
    // unchanged.
    if (inserirCI28 && naoAscii && !zpl.contains(QLatin1String("^CI28"), Qt::CaseInsensitive)
        && !zpl.contains(QLatin1String("^CI29"), Qt::CaseInsensitive)) {
        for (qsizetype i = texto.indexOf(QLatin1String("^XA"), 0, Qt::CaseInsensitive); i >= 0;
             i = texto.indexOf(QLatin1String("^XA"), i + 3, Qt::CaseInsensitive))
            texto.insert(i + 3, QLatin1String("^CI28"));
    }
    return texto.toUtf8() + "\r\n";
}

QByteArray bytesLayoutAntigo(const QString& texto)
{
    // 0x80..0x9F of Windows-1252; 0 where the code page has no character.
    static const char16_t alto[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray r;
    r.reserve(texto.size() + 2);
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Code points below 0x80 and from 0xA0 to 0xFF are written as their own byte; any other is
        // looked up in the table, where index k gives byte 0x80 + k.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r += char(u);
            continue;
        }
        // A character the table lacks is sent as "?".
        char b = '?';
        for (int k = 0; k < 32; ++k)
            if (alto[k] != 0 && alto[k] == u) {
                b = char(0x80 + k);
                break;
            }
        r += b;
    }
    return r + "\r\n";
}

} // namespace vorta
