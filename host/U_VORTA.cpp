/*
 * Offers small session helpers over db::Query, each running its own statement: company name and
 * logo, login user, configuration and lookup values, sequence values, server time, IN-clause list
 * rows, layout use and the host's session parameters. Alongside them are pure helpers that pick
 * the terminal name, turn UTF-16 hexadecimal text into a string, replace markers in SQL lines,
 * enable or disable the input widgets under a container, decide whether a dataset's current record
 * was changed, and check how far the server's clock is from the local one. The query helpers need
 * the database layer's connection to be open; the pure helpers touch no connection.
 */
#include "U_VORTA.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHostInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace vorta {

using db::Query;
using db::TipoCampo;

QString nomeEmpresa(double codigo)
{
    // Zero or a negative code means all companies and returns the label without querying.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    Query q;
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    q.open();
    // An unknown company code gives an empty string.
    if (q.isEmpty())
        return QString();
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage logotipoEmpresa()
{
    // Every failure means "no logo"; inside somebody's transaction a failed
    // statement must not spoil it, so the lookup runs under a savepoint.
    QImage img;
    try {
        // Runs on the kDataBase connection; any exception inside, including a failed decode, lands
        // in the catch below.
        db::emPontoDeSalvamento(db::Conexao::porNome(QString::fromLatin1(db::kDataBase)), [&] {
            Query q;
            q.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM VORTA_FIS.EMPRESA"),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_vorta.get_empresa()")});
            q.open();
            // No row or a NULL logo leaves img null; undecodable bytes also leave it null.
            if (!q.isEmpty() && !q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
                img.loadFromData(q.fieldByName(QStringLiteral("LOGOTIPO")).value().toByteArray());
        });
    } catch (...) {
        return QImage();
    }
    return img;
}

QString usuarioAtual()
{
    // session_user: the login, even while the session runs under a role.
    Query q;
    // The alias is quoted so the column is named exactly USER, which the lookup below reads.
    q.setSql(QStringLiteral("select session_user \"USER\""));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

// Table, column, key column and condition are placed into the statement text as given; only the
// key value is bound, as :1.
QVariant buscarValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                     const QVariant& valorChave, const QString& condicao)
{
    Query q;
    QStringList sql{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                    + colunaChave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty())
        sql << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    q.setSql(sql);
    // The key travels as text whatever its type; the server converts it.
    db::Parametro texto(QStringLiteral("1"), TipoCampo::Desconhecido);
    texto.setValue(valorChave);
    QByteArray b;
    // When textoServidor yields no text, only the parameter's type is set to String.
    if (texto.textoServidor(b))
        q.paramByName(QStringLiteral("1")).setAsString(QString::fromUtf8(b));
    else
        q.paramByName(QStringLiteral("1")).setTipo(TipoCampo::String);
    q.open();
    // No matching row gives an invalid QVariant; otherwise the first column of the first row.
    if (q.isEmpty())
        return QVariant();
    return q.field(0).value();
}

QVariant valorConfiguracao(const QString& coluna)
{
    Query q;
    // The column text goes straight into the select list, so an expression is accepted too.
    q.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VORTA.CONFIG_VORTA"));
    q.open();
    if (q.isEmpty())
        return QVariant();
    // An expression comes back under a name of the server's choosing; its
    // only column is the value asked for.
    const int i = q.indiceCampo(coluna);
    return q.field(i >= 0 ? i : 0).value();
}

QVariant codigoEmpresa()
{
    Query q;
    q.setSql(QStringLiteral("select pkg_vorta.get_empresa() EMPRESA"));
    q.open();
    const QVariant v = q.fieldByName(QStringLiteral("EMPRESA")).value();
    // NULL becomes an invalid QVariant; any other value is narrowed to int.
    return v.isNull() ? QVariant() : QVariant(int(v.toLongLong()));
}

QDateTime dataHoraServidor()
{
    Query q;
    // The time is the server's, via vorta.sysdate(), not the workstation's clock.
    q.setSql(QStringLiteral("SELECT vorta.sysdate() \"Data\""));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

double proximoValorSequencia(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        // The name travels as a bound value and the server resolves it.
        Query q;
        q.setSql(QStringLiteral("SELECT nextval(CAST(:SEQUENCIA AS regclass)) SEQUENCIAL"));
        // The trimmed name is sent lower-cased as text and cast to regclass by the server.
        q.paramByName(QStringLiteral("SEQUENCIA")).setAsString(nome.toLower());
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        // Any failure, whatever its cause, is reported as this error naming the trimmed sequence.
        throw Erro(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

void limparClausulaIn(int chave)
{
    Query q;
    // Removes every row stored under the key, whatever its column.
    q.setSql(QStringLiteral("DELETE FROM VORTA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q.execSql();
}

void inserirClausulaIn(int chave, const QVariant& valor)
{
    QString sql = QStringLiteral("INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , ");
    // The target column follows the variant type: numeric types go to NUMERO, dates to DATA,
    // strings and byte arrays to CARACTER; any other type, e.g. LongLong or Bool, raises Erro.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double: sql += QStringLiteral("NUMERO ) "); break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: sql += QStringLiteral("DATA )"); break;
    case QMetaType::QString:
    case QMetaType::QByteArray: sql += QStringLiteral("CARACTER ) "); break;
    default: throw Erro(QStringLiteral("Tipo de dado inválido!"));
    }
    // Checked after the type switch, so a null value of an accepted type also raises the same
    // error.
    if (valor.isNull())
        throw Erro(QStringLiteral("Tipo de dado inválido!"));
    sql += QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    Query q;
    q.setSql(sql);
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    db::Parametro& dados = q.paramByName(QStringLiteral("DADOS"));
    // The value is always bound as text, whichever column receives it.
    dados.setTipo(TipoCampo::String);
    // A byte array is read as Latin-1, one character per byte.
    dados.setValue(valor.typeId() == QMetaType::QByteArray ? QVariant(QString::fromLatin1(valor.toByteArray())) : valor);
    q.execSql();
}

void registrarUsoLayout(const QString& nomeBanco, double idLayout)
{
    Query q(nomeBanco);
    q.setSql(QStringLiteral("select pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)"));
    // Named in upper case though the statement says :id_layout_exp; parameter lookup ignores case.
    q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(idLayout);
    q.open();
}

QString lerParametrosSessao()
{
    QStringList linhas;
    // Reading and deleting run in one transaction on kDataBase, so the rows returned are the rows
    // removed.
    db::emTransacao(db::Conexao::porNome(QString::fromLatin1(db::kDataBase)), [&] {
        Query q;
        // In LIKE the asterisks are literal and % matches the rest: a row "*BDE*PORT" with c_value
        // "5432" yields the line "PORT=5432".
        q.setSql(QStringLiteral("select * from vorta.vorta_session where name like '*BDE*%' order by n_value"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QString nome = q.fieldByName(QStringLiteral("name")).asString();
            // Removes every "*BDE*" occurrence in the name, not only the leading one.
            nome.remove(QStringLiteral("*BDE*"));
            linhas << nome + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString();
        }
        Query d;
        d.setSql(QStringLiteral("delete from vorta.vorta_session where name like '*BDE*%'"));
        d.execSql();
    });
    return linhas.join(QLatin1Char('\n'));
}

QString escolherNomeTerminal(const QString& clientName, const QString& nomeComputador)
{
    const QString t = clientName.trimmed();
    // The checks use the trimmed value: empty, "Console", "MS Sans Serif" or under four characters
    // fall back; '?' or U+00FF anywhere also fall back. Example: "pc1" gives the computer name's
    // first 15 characters in upper case.
    if (t.isEmpty() || t == QLatin1String("Console") || t == QLatin1String("MS Sans Serif") || t.size() < 4
        || clientName.contains(QLatin1Char('?')) || clientName.contains(QChar(0x00FF)))
        return nomeComputador.left(15).toUpper();
    // The untrimmed value is returned upper-cased, so surrounding spaces are kept.
    return clientName.toUpper();
}

QString nomeTerminal()
{
    return escolherNomeTerminal(qEnvironmentVariable("ClientName"), QHostInfo::localHostName());
}

QString hexParaTexto(const QByteArray& hex)
{
    // A trailing odd digit is ignored, e.g. five digits give two bytes.
    const int n = int(hex.size() / 2);
    QByteArray bytes;
    bytes.reserve(n);
    auto digito = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (int i = 0; i < n; ++i) {
        const int a = digito(hex[2 * i]), b = digito(hex[2 * i + 1]);
        if (a < 0 || b < 0)
            break; // conversion stops at the first pair that is not hexadecimal
        // Example: "41004200" gives bytes 41 00 42 00, read below as "AB".
        bytes += char(a * 16 + b);
    }
    // Only the pairs before a bad one are text: the rest is not NUL characters.
    const int caracteres = int(bytes.size() / 2);
    QString s(caracteres, QChar());
    for (int i = 0; i < caracteres; ++i) {
        const QChar c(ushort(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
        // The text goes onto labels: a control character (NUL included)
        // would reach the printer as a command byte, not as text.
        if (c.category() == QChar::Other_Control)
            throw Erro(QCoreApplication::translate("vorta::U_VORTA",
                                                   "O texto hexadecimal tem um caractere de controle (%1) na posição %2.")
                           .arg(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper())
                           .arg(i + 1));
        s[i] = c;
    }
    return s;
}

QString substituirTexto(const QString& texto, const QString& procurado, const QString& substituto)
{
    // An empty search text would match everywhere, so the text is returned unchanged.
    if (procurado.isEmpty())
        return texto;
    QString r;
    qsizetype de = 0;
    for (;;) {
        const qsizetype i = texto.indexOf(procurado, de, Qt::CaseSensitive);
        if (i < 0)
            break;
        r += QStringView(texto).mid(de, i - de);
        r += substituto;
        // Scanning resumes after the match, so matches never overlap and the replacement is not
        // searched again: "aaa" with "aa"→"X" gives "Xa".
        de = i + procurado.size();
    }
    r += QStringView(texto).mid(de);
    return r;
}

void substituirNoSql(db::Query& query, const QString& marcador, const QString& substituto)
{
    QStringList linhas = query.sql();
    // Each SQL line is replaced on its own, so a marker split across two lines is not found.
    for (QString& l : linhas)
        l = substituirTexto(l, marcador, substituto);
    query.setSql(linhas);
}

void habilitarControles(QWidget* container, bool habilitar)
{
    if (!container)
        return;
    // Children are copied first and walked directly; nested widgets are reached through the
    // recursion below.
    const QObjectList filhos = container->children();
    for (QObject* o : filhos) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        bool temFilhos = false;
        for (QObject* f : w->children())
            if (f->isWidgetType()) {
                temFilhos = true;
                break;
            }
        // Any child with widget children is processed first, whatever its own type, so controls
        // inside plain frames are reached too.
        if (temFilhos)
            habilitarControles(w, habilitar);
        // A plain single-line edit stays enabled (readable, selectable) and
        // only stops accepting typing; every other input control is disabled.
        if (w->metaObject() == &QLineEdit::staticMetaObject) {
            static_cast<QLineEdit*>(w)->setReadOnly(!habilitar);
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
                   || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)
                   || qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QComboBox*>(w)
                   || qobject_cast<QAbstractItemView*>(w)) {
            w->setEnabled(habilitar);
        }
    }
}

bool registroAlterado(const db::DataSet* ds)
{
    // A null or inactive dataset never counts as changed.
    if (!ds || !ds->ativo())
        return false;
    const db::EstadoDataSet estado = ds->estado();
    // An empty dataset counts only while a record is being inserted.
    if (ds->isEmpty() && estado != db::EstadoDataSet::Inserindo)
        return false;
    // field() is called on a non-const pointer, hence the cast.
    auto* d = const_cast<db::DataSet*>(ds);
    for (int i = 0; i < ds->quantidadeCampos(); ++i) {
        const db::Campo c = d->field(i);
        if (c.tipo() == TipoCampo::Blob) {
            // Blob fields are compared by value when editing; when inserting, any non-null blob
            // counts as a change.
            if (estado == db::EstadoDataSet::Editando && c.value() != c.oldValue())
                return true;
            if (estado == db::EstadoDataSet::Inserindo && !c.isNull())
                return true;
            continue;
        }
        if (estado == db::EstadoDataSet::Editando) {
            const QVariant novo = c.value(), antigo = c.oldValue();
            auto texto = [](const QVariant& v) {
                if (v.isNull())
                    return QString();
                if (v.typeId() == QMetaType::QDate)
                    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                if (v.typeId() == QMetaType::QDateTime)
                    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                return v.toString();
            };
            // Values are compared as text: an int 1 and a double 1.0 both read "1", and date-times
            // differing only in milliseconds show the same text, so neither counts as a change.
            if (texto(novo) != texto(antigo))
                return true;
        } else if (estado == db::EstadoDataSet::Inserindo) {
            if (!c.isNull())
                return true;
        }
    }
    // Any other state, such as browsing, never reports a change.
    return false;
}

} // namespace vorta

namespace vorta {

bool relogioServidorDivergente(const QDateTime& servidor, const QDateTime& local)
{
    constexpr qint64 tresHoras = 3LL * 3600 * 1000;
    // Three hours is 10,800,000 ms; the difference is checked in both directions.
    const qint64 diferenca = servidor.toMSecsSinceEpoch() - local.toMSecsSinceEpoch();
    return diferenca > tresHoras || diferenca < -tresHoras;
}

} // namespace vorta
