#pragma once
// Database access over libpq: named connections, queries with typed :NAME
// parameters, explicit transactions, in-memory datasets with cached updates.
//
// Every screen reaches the database through a Query that names a connection
// ("Data_Base" for the user-interface thread). Result column names come back
// as the plant's server spells them: unquoted names in upper case, quoted
// mixed-case aliases as written; field lookups ignore case.

#include "Erros.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;
typedef struct pg_result PGresult;

namespace vorta::db {

inline constexpr const char* kDataBase = "Data_Base";

enum class TipoCampo { Desconhecido, Float, String, Integer, LargeInt, Date, DateTime, Boolean, Blob };

// ---------------------------------------------------------------------------
// Named connections

class Conexao {
public:
    explicit Conexao(QString nomeBanco);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // The connection registered under this name (case-insensitive); throws
    // when none is.
    static Conexao& porNome(const QString& nomeBanco);
    static Conexao* procurar(const QString& nomeBanco);

    const QString& nomeBanco() const { return m_nome; }

    // Opens a connection of its own from a libpq connection string, then runs
    // aposConectar on it.
    void abrir(const QString& conninfo);
    // Shares an open session owned by somebody else; aposConectar does not run.
    void adotar(PGconn* handle);
    // Forgets the handle without closing it (adopted) or closes it (owned).
    void fechar();
    bool conectado() const { return m_conn != nullptr; }
    bool adotada() const { return m_conn && !m_propria; }
    PGconn* handle() const { return m_conn; }

    // The parameter list, one "NAME=VALUE" per line.
    QStringList& parametros() { return m_parametros; }
    const QStringList& parametros() const { return m_parametros; }
    QString parametro(const QString& nome) const;

    std::function<void(Conexao&)> aposConectar;

    // Explicit transactions.
    bool emTransacao() const;
    void iniciarTransacao();
    void confirmar();
    void desfazer();

    // Runs a statement with text parameters (already translated to $n) as a
    // prepared statement of this connection. The caller owns the result.
    PGresult* executarPreparado(const QByteArray& sql, int nParams, const unsigned* tipos,
                                const char* const* valores, const int* tamanhos, const int* formatos);
    // Runs a plain statement without parameters.
    void executarDireto(const char* sql);

    // Throws ErroBanco with the server's message of this result.
    [[noreturn]] void lancarErro(PGresult* res) const;

private:
    QString m_nome;
    PGconn* m_conn = nullptr;
    bool m_propria = false;
    QStringList m_parametros;
    struct Preparado {
        QByteArray tipos; // parameter type OIDs as prepared
        QByteArray nome;
    };
    QHash<QByteArray, QList<Preparado>> m_preparados; // by statement text
    unsigned m_serie;
    unsigned m_contador = 0;
};

// ---------------------------------------------------------------------------
// Transactions: start one only when none is running; the owner commits; any
// error rolls back and is raised again.

template <class F>
void emTransacao(Conexao& c, F&& corpo)
{
    const bool dono = !c.emTransacao();
    if (dono)
        c.iniciarTransacao();
    try {
        corpo();
        if (dono && c.emTransacao())
            c.confirmar();
    } catch (...) {
        if (c.emTransacao())
            c.desfazer();
        throw;
    }
}

// ---------------------------------------------------------------------------
// :NAME parameters

struct SqlTraduzido {
    QByteArray texto;          // with $1..$n
    QStringList nomes;         // parameter names in upper case, index = n-1
};

// Replaces :NAME by $n; strings, quoted names, comments, dollar quotes and
// :: casts are left alone. A name used twice gets the same number.
SqlTraduzido traduzirParametros(const QString& sql);

class Parametro {
public:
    Parametro() = default;
    Parametro(QString nome, TipoCampo tipo) : m_nome(std::move(nome)), m_tipo(tipo) {}

    const QString& nome() const { return m_nome; }
    TipoCampo tipo() const { return m_tipo; }
    void setTipo(TipoCampo t) { m_tipo = t; }

    void setAsFloat(double v) { m_tipo = TipoCampo::Float; m_valor = v; }
    void setAsString(const QString& v) { m_tipo = TipoCampo::String; m_valor = v; }
    void setAsInteger(qint64 v) { m_tipo = TipoCampo::Integer; m_valor = v; }
    void setAsDate(const QDate& v) { m_tipo = TipoCampo::Date; m_valor = v; }
    void setAsDateTime(const QDateTime& v) { m_tipo = TipoCampo::DateTime; m_valor = v; }
    // Keeps the declared type when there is one, otherwise takes the value's.
    void setValue(const QVariant& v);
    void clear() { m_valor = QVariant(); }
    bool isNull() const { return m_valor.isNull(); }
    const QVariant& value() const { return m_valor; }

    // The value as sent to the server; empty optional for NULL.
    bool textoServidor(QByteArray& saida) const;
    unsigned oidServidor() const;

private:
    QString m_nome;
    TipoCampo m_tipo = TipoCampo::Desconhecido;
    QVariant m_valor;
};

// ---------------------------------------------------------------------------
// Datasets

struct DefinicaoCampo {
    QString nome;             // as the plant's server names it
    QString nomeServidor;     // as this server returned it (for SQL that quotes it)
    TipoCampo tipo = TipoCampo::Desconhecido;
    QString rotulo;           // display label, defaults to the name
    bool visivel = true;
    QString formato;          // display format for numbers/dates, may be empty
};

enum class EstadoDataSet { Inativo, Navegando, Editando, Inserindo };

class DataSet;

// A field of the current row.
class Campo {
public:
    Campo(DataSet* ds, int indice) : m_ds(ds), m_indice(indice) {}
    const QString& nome() const;
    TipoCampo tipo() const;
    int indice() const { return m_indice; }

    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;

    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }
    Campo& operator=(const QVariant& v) { setValue(v); return *this; }

private:
    DataSet* m_ds;
    int m_indice;
};

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class StatusLinha { Inalterada, Modificada, Inserida, Apagada };

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    EstadoDataSet estado() const { return m_estado; }
    bool ativo() const { return m_estado != EstadoDataSet::Inativo; }

    // Field definitions.
    int quantidadeCampos() const { return int(m_campos.size()); }
    const DefinicaoCampo& definicao(int i) const { return m_campos[size_t(i)]; }
    DefinicaoCampo& definicao(int i) { return m_campos[size_t(i)]; }
    int indiceCampo(const QString& nome) const; // -1 when absent
    Campo fieldByName(const QString& nome);     // throws when absent
    Campo field(int i) { return Campo(this, i); }

    // Navigation over the visible (not deleted) rows.
    int recordCount() const { return int(m_visiveis.size()); }
    bool isEmpty() const { return m_visiveis.empty(); }
    int recNo() const { return m_cursor; } // 0-based, -1 when empty
    void first();
    void next();
    void prior();
    void last();
    void moverPara(int linha);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool locate(const QString& nomeCampo, const QVariant& valor, bool ignorarCaixa = false);

    // Row values by visible row, for views and models.
    QVariant valor(int linha, int campo) const;
    QVariant valorAntigo(int linha, int campo) const;
    StatusLinha statusLinha(int linha) const;

    // Editing.
    void edit();
    void insert();   // a new row after the current one
    void append();   // a new row at the end
    void post();
    void cancel();
    void apagar();   // the current row
    bool modificado() const; // any cached change pending

    // Cached updates: applied by the owner, then committed or cancelled.
    bool cachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool v) { m_cached = v; }
    void commitUpdates();
    void cancelUpdates();
    bool atualizacoesPendentes() const;

    void close();

    // Hooks an owner may use to validate before a post.
    std::function<void(DataSet&)> antesDeGravar;

signals:
    void aberto();
    void fechado();
    void linhaAlterada(int linha);
    void linhasMudaram();
    void cursorMudou(int linha);
    void estadoMudou();

protected:
    struct Linha {
        std::vector<QVariant> valores;
        std::vector<QVariant> originais; // values as loaded (for OLD_ and reverts)
        StatusLinha status = StatusLinha::Inalterada;
    };

    void definirCampos(std::vector<DefinicaoCampo> campos);
    void carregar(std::vector<Linha> linhas);
    void ativar();
    void reconstruirVisiveis();

    friend class Campo;
    friend class Query;

    QVariant valorCorrente(int campo) const;
    QVariant valorAntigoCorrente(int campo) const;
    void definirValorCorrente(int campo, const QVariant& v);

    std::vector<DefinicaoCampo> m_campos;
    std::vector<Linha> m_linhas;
    std::vector<int> m_visiveis;  // indices into m_linhas
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    EstadoDataSet m_estado = EstadoDataSet::Inativo;
    bool m_cached = false;
    Linha m_buffer;               // edit/insert buffer
    int m_posicaoInsercao = -1;   // where an inserted row goes (visible index)
};

// An in-memory dataset with fields declared by code.
class ClientDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;
    void adicionarCampo(const QString& nome, TipoCampo tipo);
    void criar(); // opens it empty
};

// Insert, modify and delete statements applied to cached rows.
struct UpdateSql {
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
};

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QString nomeBanco = kDataBase, QObject* parent = nullptr);
    ~Query() override;

    const QString& nomeBanco() const { return m_nomeBanco; }
    void setNomeBanco(const QString& nome) { m_nomeBanco = nome; }

    // The SQL text as lines. Changing it closes the query and rebuilds the
    // parameter list, keeping the values of parameters that stay.
    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& linhas);
    void setSql(const QString& texto) { setSql(QStringList{texto}); }
    void adicionarLinha(const QString& linha);
    void limparSql() { setSql(QStringList{}); }
    QString textoSql() const { return m_sql.join(QLatin1Char('\n')); }

    Parametro& paramByName(const QString& nome); // throws when absent
    Parametro* procurarParametro(const QString& nome);
    int quantidadeParametros() { traduzir(); return int(m_parametros.size()); }
    Parametro& parametro(int i) { traduzir(); return m_parametros[size_t(i)]; }

    void open();
    void execSql();
    void refresh(); // reopen keeping the cursor's row number where possible
    int rowsAffected() const { return m_afetadas; }

    UpdateSql* updateObject() const { return m_update; }
    void setUpdateObject(UpdateSql* u) { m_update = u; }
    // Runs the update statements for every cached change; call inside a
    // transaction, then commitUpdates().
    void applyUpdates();

    Conexao& conexao() const;

private:
    void traduzir();
    PGresult* executar();
    void executarAtualizacao(const QStringList& sql, const Linha& linha);

    QString m_nomeBanco;
    QStringList m_sql;
    std::vector<Parametro> m_parametros;
    SqlTraduzido m_traduzido;
    bool m_traduzidoValido = false;
    int m_afetadas = 0;
    UpdateSql* m_update = nullptr;
};

// Runs the statements of an anonymous block in order, in one transaction.
void executarBloco(const QString& nomeBanco, const QList<QStringList>& comandos,
                   const std::function<void(Query&, int)>& vincular = {});

// Upper-cases a result column name the way the plant's server reports it.
QString nomeColunaServidor(const char* nome);

} // namespace vorta::db
