#pragma once
// A Qt item model over a dataset, for grids and lookup boxes. Columns are the
// dataset's visible fields, captioned by their labels; the model follows the
// dataset's cursor and reloads when it is reopened.

#include "Database.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace vorta::db {

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDataSet(DataSet* dataset, QObject* parent = nullptr);

    DataSet* dataset() const { return m_ds; }
    // The dataset field shown in a model column, -1 when none.
    int campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString& nome) const;
    void setEditavel(bool v) { m_editavel = v; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Text of a value as grids show it, with the field's display format
    // (the display masks of formato::numero for numbers, Qt date formats for
    // dates).
    static QString formatar(const QVariant& valor, const QString& formato);

private:
    void recarregar();
    QPointer<DataSet> m_ds;
    std::vector<int> m_colunas;
    bool m_editavel = false;
};

} // namespace vorta::db
