#pragma once
// Label templates without a database, a printer or a widget: the parameters
// a caller hands to a layout's query, the text of a value on a label, the
// filling of one result row into a ZPL template and the bytes that go to the
// printer. Everything here is pure and safe on any thread, so the label job
// is a thin loop: compile the layout's template once, fill it per row, send.
//
// Filling is one pass over the template: a value is never scanned again, so
// a value that holds "<<OTHER>>" prints as it stands. A placeholder counts
// for a column only when the template holds it spelled exactly as the
// column's name; it then fills every spelling of it regardless of case (the
// first column in query order wins). A placeholder no column fills stays in
// the text; `marcadoresSemColuna` lists those, for a check before filling.
//
// A value placed inside field data (between ^FD or ^FV and the next command)
// can't start a command: its ^ and ~ (and the hexadecimal indicator) are
// written as ^FH escapes. A field that needs them and has no ^FH gets one
// before its ^FD, and its own literal underscores are escaped with it, so
// the field prints the same. A placeholder in command position (^PQ<<QTD>>)
// is the layout administrator's and is filled as it stands.

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <vector>

namespace vorta {

// One named value for a layout's query.
struct TParametrosEtiqueta {
    QString nome;  // as written in the query, without the colon
    QVariant valor;
    QMetaType::Type tipoDados = QMetaType::QString;
};

// The parameters of one label request. Holds values: copying the list copies
// them, and nothing is owned through a raw pointer.
class TParametrosEtiquetaList {
public:
    int Add(TParametrosEtiqueta parametro);
    const TParametrosEtiqueta& Get(int indice) const { return m_itens.at(size_t(indice)); }
    // The first entry whose name equals `nome` ignoring case, or nullptr.
    const TParametrosEtiqueta* GetParam(const QString& nome) const;
    int Count() const { return int(m_itens.size()); }
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::vector<TParametrosEtiqueta> m_itens;
};

// A value as it appears on a label: null -> empty; numbers with "." and no
// grouping, shortest exact form (no trailing zeros); dates dd/mm/yyyy, with
// " hh:mm:ss" only when the time of day is not midnight; true/false -> 1/0.
QString valorComoTexto(const QVariant& valor);

// One column of a result row: its name as the query returns it, its value.
struct ColunaEtiqueta {
    QString nome;
    QVariant valor;
};

struct EtiquetaPreenchida {
    QString texto;
    bool unicode = false;  // a <<UNICODE column>> placeholder was filled
};

// A template parsed once; `preencher` is then cheap per row.
class ModeloEtiqueta {
public:
    explicit ModeloEtiqueta(const QString& zpl);

    EtiquetaPreenchida preencher(const QList<ColunaEtiqueta>& colunas) const;
    // The placeholders (as written) that none of these column names fills.
    QStringList marcadoresSemColuna(const QStringList& nomesColunas) const;

private:
    enum class Tipo : unsigned char { Texto, Marcador, PontoFH };
    struct Peca {
        Tipo tipo;
        int campo = -1;       // field data this piece is in, or -1
        int chave = -1;       // Marcador: index into m_chaves
        QString texto;        // Texto: the literal text; Marcador: the name as written
    };
    struct Campo {
        QChar indicador;      // the field's own ^FH indicator, or null
    };
    std::vector<Peca> m_pecas;
    std::vector<Campo> m_campos;
    QStringList m_chaves;     // distinct placeholders, upper-cased
    QHash<QString, int> m_exatos;   // placeholder as written -> key index
    QHash<QString, int> m_unicode;  // column of a "UNICODE column" placeholder -> key index
};

EtiquetaPreenchida preencherModelo(const QString& zpl, const QList<ColunaEtiqueta>& colunas);

// Bytes of a template label: UTF-8 and CR LF at the end. With `inserirCI28`,
// a label that holds non-ASCII text and whose template selects no UTF-8
// character set (^CI28 or ^CI29) gets ^CI28 after each ^XA, otherwise the
// printer would read "ç" as two Latin-1 characters.
QByteArray bytesEtiquetaModelo(const QString& zpl, bool inserirCI28);
// Bytes of an old-style layout: Windows-1252 and CR LF; a character that
// code page lacks becomes "?".
QByteArray bytesLayoutAntigo(const QString& texto);

} // namespace vorta
