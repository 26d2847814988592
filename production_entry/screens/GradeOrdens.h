#pragma once
// The banded order grid of the production-entry screen: the model over the
// order list (flat, or grouped by planning table), the band captions above
// the column titles and the footer with the quantity sums.

#include "Database.h"
#include "RegrasEntradaProducao.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <vector>

namespace vorta::entrada {

class ModeloOrdens : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Coluna {
        ColOP,              // ID_TABELA_PCP
        ColProcedencia,     // DESCRICAO_LOCAL
        ColDescricaoOP,     // DESCRICAO_TABELA_PCP
        ColProduto,         // CODIGO_PRODUTO
        ColDescricao,       // DESCRICAO_PRODUTO
        ColProgramada,      // QUANTIDADE
        ColRealizada,       // PESADAS
        ColUnidade,         // CODIGO_UNIDADE_MEDIDA
        ColPlaca,           // PLACA
        ColSituacaoTabela,  // SITUACAO_TABELA_PCP
        ColSituacaoOP,      // SITUACAO_OP
        ColSituacao,        // SITUACAO (always hidden)
        ColDataAbate,       // DATA_ABATE
        ColQuebra,          // DESC_QUEBRA (the grouping column)
        NumColunas
    };
    static QString campo(int coluna);
    static QString titulo(int coluna);
    // Bands: 0 (no caption), 1 "Quantidade", 2 (no caption).
    static int banda(int coluna);
    static QString tituloBanda(int banda);

    explicit ModeloOrdens(db::DataSet* ordens, QObject* parent = nullptr);
    // Shows another dataset with the same columns (sample rows, say).
    void setDataSet(db::DataSet* ordens);

    // Groups the rows by DESC_QUEBRA (lines of type 'I').
    void setAgrupado(bool agrupado);
    bool agrupado() const { return m_agrupado; }
    // Decides the text colour of unselected rows.
    void setUtilizaRendimento(const QVariant& v);
    // Rebuilds from the dataset (after it was reopened).
    void recarregar();

    // Dataset row of an index, -1 for a group row.
    int linhaDataSet(const QModelIndex& indice) const;
    QModelIndex indiceDaLinha(int linhaDataSet, int coluna = 0) const;
    int quantidadeGrupos() const { return int(m_grupos.size()); }
    QString textoGrupo(int grupo) const;

    // Footer sums of a column over every row (Programada and Realizada).
    double soma(int coluna) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Grupo {
        QString texto;
        std::vector<int> linhas;
    };
    QVariant valor(int linha, int coluna) const;

    QPointer<db::DataSet> m_ds;
    bool m_agrupado = false;
    QVariant m_utilizaRendimento;
    std::vector<Grupo> m_grupos;
    std::vector<int> m_grupoDaLinha; // dataset row -> group
    std::vector<int> m_posNoGrupo;   // dataset row -> row inside its group
};

// The order grid: a group row (planning table) is drawn across the whole
// row, whichever columns are shown.
class GradeOrdensView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Band captions drawn above the grid's column titles, following the
// columns' widths, order, visibility and scrolling.
class CabecalhoBandas : public QWidget {
    Q_OBJECT
public:
    explicit CabecalhoBandas(QTreeView* grade, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Caption and extent (viewport x, width) of each visible band.
    struct Faixa {
        int banda;
        int x;
        int largura;
    };
    std::vector<Faixa> faixas() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTreeView* m_grade;
};

// Footer with the sums of "Programada" and "Realizada", format "0".
class RodapeSomas : public QWidget {
    Q_OBJECT
public:
    RodapeSomas(QTreeView* grade, ModeloOrdens* modelo, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QString texto(int coluna) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTreeView* m_grade;
    ModeloOrdens* m_modelo;
};

} // namespace vorta::entrada
