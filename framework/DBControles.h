#pragma once
// Data-aware controls of the record screens: an edit bound to a field of
// the current row and a grid over a dataset.

#include "Database.h"
#include "ModeloDataSet.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace vorta {

// An edit that shows one field of its dataset's current row. Typing puts the
// dataset in edit (or keeps it in insert); the text goes into the field when
// the edit is left or Enter is pressed, and whenever the row, its values or
// the dataset's state change the edit shows the field again.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void setDataSource(db::DataSet* dataset, const QString& campo);
    db::DataSet* dataSource() const { return m_ds; }
    const QString& dataField() const { return m_campo; }

    // Writes a pending change into the field now.
    void atualizarRegistro();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void mostrarCampo();
    QPointer<db::DataSet> m_ds;
    QString m_campo;
    bool m_alterado = false;
    bool m_gravando = false;
};

// A read-only data grid over a dataset, one column per visible field,
// titles clickable.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    void setDataSet(db::DataSet* dataset);
    db::DataSet* dataSet() const;
    db::ModeloDataSet* modelo() const { return m_modelo; }

private:
    QPointer<db::ModeloDataSet> m_modelo;
};

// Sorts the query behind a data grid by the column whose title was clicked
// (busy cursor meanwhile); repeated clicks replace the ordering. While the
// query has a row in edit or cached changes not yet applied it says so and
// leaves the query as it is.
void ordenarGradePorTitulo(QTableView* grade, int coluna);

// Converts the text of an edit into a value of the field's type; empty text
// is null.
QVariant valorDoTexto(const QString& texto, db::TipoCampo tipo);

} // namespace vorta
