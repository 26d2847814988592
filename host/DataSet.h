#pragma once
// In-memory datasets: rows with browse/edit/insert states, the values as
// loaded (for OLD_ parameters and reverts) and cached updates. Query fills
// one from a statement; ClientDataSet is one whose fields code declares.

#include "Erros.h"
#include "Valores.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace vorta::db {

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

} // namespace vorta::db
