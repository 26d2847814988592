/*
 * Converts libpq text-format result values into QVariants chosen by the column's type OID, and
 * maps OIDs to the layer's field types. Dates accept "yyyy-mm-dd" and "dd/mm/yyyy"; timestamps add
 * a time part, an optional fraction and, for timestamptz, an offset that is converted to local
 * time. The remaining functions turn values back into short text, compare two field values, and
 * compare or upper-case column names.
 */
#include "Valores.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <charconv>
#include <cmath>

namespace vorta::db {

namespace {

// Returns -1 on any non-digit, which makes the QDate built from it invalid.
int digitos(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QDate lerData(const char* s, int len)
{
    // ISO form "yyyy-mm-dd"; the slash form below is "dd/mm/yyyy".
    if (len >= 10 && s[4] == '-' && s[7] == '-')
        return QDate(digitos(s, 4), digitos(s + 5, 2), digitos(s + 8, 2));
    if (len >= 10 && s[2] == '/' && s[5] == '/')
        return QDate(digitos(s + 6, 4), digitos(s + 3, 2), digitos(s, 2));
    return QDate();
}

QDateTime lerDataHora(const char* s, int len, bool comFuso)
{
    const QDate d = lerData(s, len);
    if (!d.isValid())
        return QDateTime();
    int h = 0, mi = 0, se = 0, ms = 0;
    // p marks the first unread character: 10 after the date, 19 after "hh:mm:ss".
    int p = 10;
    if (len >= 19 && (s[10] == ' ' || s[10] == 'T')) {
        h = digitos(s + 11, 2);
        mi = digitos(s + 14, 2);
        se = digitos(s + 17, 2);
        p = 19;
        // At most three fraction digits are kept and shorter ones padded: ".5" gives 500 ms,
        // ".123456" gives 123 ms.
        if (p < len && s[p] == '.') {
            ++p;
            int casas = 0, frac = 0;
            while (p < len && s[p] >= '0' && s[p] <= '9') {
                if (casas < 3) {
                    frac = frac * 10 + (s[p] - '0');
                    ++casas;
                }
                ++p;
            }
            while (casas < 3) {
                frac *= 10;
                ++casas;
            }
            ms = frac;
        }
    }
    // Without an offset to read, the value is built in local time as written.
    if (!comFuso || p >= len)
        return QDateTime(d, QTime(h, mi, se, ms));
    // Offset such as +00, -03:30
    const int sinal = s[p] == '-' ? -1 : 1;
    ++p;
    int oh = digitos(s + p, 2), om = 0;
    // Minutes are read only in the colon form: "-03:30" gives -(3*3600+30*60) = -12600 seconds;
    // without a colon the minutes are 0.
    if (p + 5 <= len && s[p + 2] == ':')
        om = digitos(s + p + 3, 2);
    QDateTime utc(d, QTime(h, mi, se, ms), QTimeZone(sinal * (oh * 3600 + om * 60)));
    return utc.toLocalTime();
}

} // namespace

// Any OID not listed, such as text, varchar or time, maps to String.
TipoCampo tipoDoOid(unsigned oid)
{
    switch (oid) {
    case OID_BOOL: return TipoCampo::Boolean;
    case OID_BYTEA: return TipoCampo::Blob;
    case OID_INT8: return TipoCampo::LargeInt;
    case OID_INT2:
    case OID_INT4:
    case OID_OID: return TipoCampo::Integer;
    case OID_FLOAT4:
    case OID_FLOAT8:
    case OID_NUMERIC: return TipoCampo::Float;
    case OID_DATE: return TipoCampo::Date;
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ: return TipoCampo::DateTime;
    default: return TipoCampo::String;
    }
}

QVariant valorDoServidor(const char* s, int len, unsigned oid)
{
    switch (oid) {
    // The server's text form of true starts with 't'.
    case OID_BOOL: return QVariant(s[0] == 't');
    case OID_INT2:
    case OID_INT4:
    case OID_INT8:
    case OID_OID: {
        qint64 v = 0;
        // All integer kinds come back as qint64; unparseable text leaves 0.
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case OID_FLOAT4:
    case OID_FLOAT8:
    case OID_NUMERIC: {
        double v = 0;
        auto r = std::from_chars(s, s + len, v);
        if (r.ec != std::errc())
            v = QByteArray(s, len).toDouble();
        return QVariant(v);
    }
    case OID_DATE: {
        QDate d = lerData(s, len);
        // Text that does not parse as a date gives a null QVariant, not an invalid QDate.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ: {
        QDateTime d = lerDataHora(s, len, oid == OID_TIMESTAMPTZ);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case OID_BYTEA: {
        size_t n = 0;
        // The escaped text is decoded into n bytes, copied into the QByteArray, then libpq's
        // buffer is released.
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &n);
        QByteArray a(reinterpret_cast<const char*>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(a);
    }
    default: return QVariant(QString::fromUtf8(s, len));
    }
}

QString formatarFloat(double v)
{
    // NaN and infinities are spelled as the server's float literals.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    // to_chars without a format gives the shortest text that reads back as the same double, e.g.
    // 0.1 gives "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString textoCurto(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return formatarFloat(v.toDouble());
    // Booleans become "1" or "0", not "true" or "false".
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

bool valoresIguais(const QVariant& a, const QVariant& b, bool ignorarCaixa)
{
    // NULL equals only NULL.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ta = a.typeId(), tb = b.typeId();
    auto numerico = [](int t) {
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float
            || t == QMetaType::UInt || t == QMetaType::ULongLong;
    };
    // Two numbers compare as doubles, so int 2 equals double 2.0.
    if (numerico(ta) && numerico(tb))
        return a.toDouble() == b.toDouble();
    // With one side numeric both must convert: "2" equals 2, but "abc" never equals 0.
    if (numerico(ta) || numerico(tb)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        return ok1 && ok2 && x == y;
    }
    if (ta == QMetaType::QDate || tb == QMetaType::QDate || ta == QMetaType::QDateTime || tb == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return QString::compare(a.toString(), b.toString(), ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool mesmoNome(QStringView a, QStringView b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        // Non-ASCII characters fall back to Qt's full case-insensitive comparison.
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // ASCII letters are folded to upper case, so "codigo" matches "CODIGO".
        if (x >= 'a' && x <= 'z')
            x = char16_t(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

QString nomeColunaServidor(const char* nome)
{
    QString s = QString::fromUtf8(nome);
    // A name holding any upper-case letter is kept as it is: "Data" stays "Data", "nome" becomes
    // "NOME".
    for (QChar c : std::as_const(s))
        if (c.isUpper())
            return s;
    return s.toUpper();
}

} // namespace vorta::db
