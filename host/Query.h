#pragma once
// Queries: SQL as lines with :NAME parameters, run on a named connection;
// a query is a dataset of its result and applies its cached updates
// through the insert, modify and delete statements of an UpdateSql.

#include "Conexao.h"
#include "DataSet.h"
#include "TraducaoSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace vorta::db {

// kDataBase as one shared string: a query made for the user-interface
// thread's connection then costs no conversion.
const QString& nomeDataBase();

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

// Insert, modify and delete statements applied to cached rows.
struct UpdateSql {
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
};

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QString nomeBanco = nomeDataBase(), QObject* parent = nullptr);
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
    // umaLinha: a modify or delete, which must find exactly the row it read.
    void executarAtualizacao(const QStringList& sql, const Linha& linha, bool umaLinha);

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


} // namespace vorta::db
