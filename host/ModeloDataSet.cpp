/*
 * Exposes a dataset as a flat Qt table model: model columns map to the dataset's visible fields
 * through m_colunas, and each data, header and edit call goes through campoDaColuna to reach the
 * field. Opening, closing or replacing rows resets the model and rebuilds that mapping, while a
 * change to one row only repaints that row. Display text comes from formatar, and edits are
 * written through the dataset's current record.
 */
#include "ModeloDataSet.h"

#include "FormatoNumero.h"

#include <QLocale>

namespace vorta::db {

ModeloDataSet::ModeloDataSet(DataSet* dataset, QObject* parent) : QAbstractTableModel(parent), m_ds(dataset)
{
    // Builds the mapping at once, so the model is usable before any dataset signal arrives.
    recarregar();
    // The mapping is rebuilt between beginResetModel and endResetModel, so views drop their old
    // indexes before the column numbers change underneath them.
    connect(m_ds, &DataSet::aberto, this, [this] { beginResetModel(); recarregar(); endResetModel(); });
    connect(m_ds, &DataSet::fechado, this, [this] { beginResetModel(); recarregar(); endResetModel(); });
    connect(m_ds, &DataSet::linhasMudaram, this, [this] { beginResetModel(); recarregar(); endResetModel(); });
    // A row number outside the current row range is ignored rather than signalled.
    connect(m_ds, &DataSet::linhaAlterada, this, [this](int linha) {
        if (linha >= 0 && linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
}

void ModeloDataSet::recarregar()
{
    m_colunas.clear();
    // An inactive dataset, or one already destroyed (the QPointer is then null), leaves the model
    // with no columns.
    if (!m_ds || !m_ds->ativo())
        return;
    // Example: four fields with field 1 hidden give m_colunas = {0, 2, 3}, so model column 1 shows
    // field 2.
    for (int i = 0; i < m_ds->quantidadeCampos(); ++i)
        if (m_ds->definicao(i).visivel)
            m_colunas.push_back(i);
}

int ModeloDataSet::campoDaColuna(int coluna) const
{
    return coluna >= 0 && coluna < int(m_colunas.size()) ? m_colunas[size_t(coluna)] : -1;
}

int ModeloDataSet::colunaDoCampo(const QString& nome) const
{
    if (!m_ds)
        return -1;
    // A hidden field has no column, so the loop below returns -1 for it just as for an unknown
    // name.
    const int campo = m_ds->indiceCampo(nome);
    for (size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i] == campo)
            return int(i);
    return -1;
}

int ModeloDataSet::rowCount(const QModelIndex& parent) const
{
    // Children of an index have no rows, which keeps the model flat.
    return parent.isValid() || !m_ds || !m_ds->ativo() ? 0 : m_ds->recordCount();
}

int ModeloDataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QString ModeloDataSet::formatar(const QVariant& valor, const QString& formato)
{
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        // The process-wide number format is the default locale (the weighing
        // screen switches it to "." decimals and "," thousands).
        if (formato.isEmpty()) {
            // Integers without a mask use the variant's own text, with no grouping.
            if (valor.typeId() != QMetaType::Double)
                return valor.toString();
            QLocale l;
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            // Up to 15 significant digits, the locale's decimal separator and no grouping: 1234.5
            // shows as "1234.5" under "." decimals.
            return l.toString(valor.toDouble(), 'g', 15);
        }
        // The reports' formatter: sections, literals, and rounding from the
        // shortest decimal text, so 2.0005 shows 2.001 as the server would.
        return valor.typeId() == QMetaType::Double ? formato::numero(valor.toDouble(), formato)
                                                   : formato::numero(valor.toLongLong(), formato);
    }
    case QMetaType::QDate:
        // With no field format, dates show day first: 5 March 2024 becomes "05/03/2024".
        return valor.toDate().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : formato);
    // Any other type is shown as its plain variant text, whatever the field format.
    default: return valor.toString();
    }
}

QVariant ModeloDataSet::data(const QModelIndex& index, int role) const
{
    if (!m_ds || !index.isValid())
        return {};
    const int campo = campoDaColuna(index.column());
    if (campo < 0)
        return {};
    const QVariant v = m_ds->valor(index.row(), campo);
    switch (role) {
    case Qt::DisplayRole: return formatar(v, m_ds->definicao(campo).formato);
    // Editors get the typed value, not the formatted text.
    case Qt::EditRole: return v;
    case Qt::TextAlignmentRole: {
        const TipoCampo t = m_ds->definicao(campo).tipo;
        if (t == TipoCampo::Float || t == TipoCampo::Integer || t == TipoCampo::LargeInt)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant ModeloDataSet::headerData(int section, Qt::Orientation o, int role) const
{
    // Row headers and other roles fall back to the base class.
    if (o != Qt::Horizontal || role != Qt::DisplayRole || !m_ds)
        return QAbstractTableModel::headerData(section, o, role);
    const int campo = campoDaColuna(section);
    return campo < 0 ? QVariant() : QVariant(m_ds->definicao(campo).rotulo);
}

Qt::ItemFlags ModeloDataSet::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editability applies to the whole model, not to single columns.
    if (m_editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDataSet::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editavel || role != Qt::EditRole || !m_ds)
        return false;
    const int campo = campoDaColuna(index.column());
    if (campo < 0)
        return false;
    // The dataset's field() works on its current record, so the cursor is moved to the edited row
    // first; this moves the cursor as a side effect.
    m_ds->moverPara(index.row());
    m_ds->field(campo).setValue(value);
    emit dataChanged(index, index);
    return true;
}

} // namespace vorta::db
