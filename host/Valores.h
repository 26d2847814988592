#pragma once
// Values between Qt and the server's text form: the field types the layer
// knows, how a result value in text format becomes a QVariant, how values are
// shown as text, and how two values compare the way a locate or an edit
// check expects.

#include <QString>
#include <QStringView>
#include <QVariant>

namespace vorta::db {

enum class TipoCampo { Desconhecido, Float, String, Integer, LargeInt, Date, DateTime, Boolean, Blob };

// Type OIDs of the built-in types we convert (pg_type.h is not installed
// with the client headers).
enum : unsigned {
    OID_BOOL = 16, OID_BYTEA = 17, OID_CHAR = 18, OID_NAME = 19, OID_INT8 = 20, OID_INT2 = 21,
    OID_INT4 = 23, OID_TEXT = 25, OID_OID = 26, OID_FLOAT4 = 700, OID_FLOAT8 = 701,
    OID_BPCHAR = 1042, OID_VARCHAR = 1043, OID_DATE = 1082, OID_TIME = 1083,
    OID_TIMESTAMP = 1114, OID_TIMESTAMPTZ = 1184, OID_NUMERIC = 1700
};

TipoCampo tipoDoOid(unsigned oid);

// A result value in the server's text format.
QVariant valorDoServidor(const char* s, int len, unsigned oid);

// Shortest text that reads back as the same double.
QString formatarFloat(double v);

// Text of a value in the process's short formats (dates "dd/mm/yyyy"),
// as values converted to text are everywhere else in the program.
QString textoCurto(const QVariant& v);

// Equality of two field values: numbers by value, dates by instant, text
// optionally ignoring case; NULL equals only NULL.
bool valoresIguais(const QVariant& a, const QVariant& b, bool ignorarCaixa);

// Field and parameter names compared the way lookups by name do: ignoring
// case (a quick path for ASCII names).
bool mesmoNome(QStringView a, QStringView b) noexcept;

// Upper-cases a result column name the way the plant's server reports it.
QString nomeColunaServidor(const char* nome);

} // namespace vorta::db
