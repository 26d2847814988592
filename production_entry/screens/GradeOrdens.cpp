/*
 * Presents the order data set as an item model for a tree view, either flat or grouped by the text
 * of one column. It adds two painted strips that follow the view's header: band captions above the
 * columns and a footer with the totals of the planned and weighed quantities. ModeloOrdens
 * rebuilds its group tables whenever the data set opens, closes or is replaced, or grouping is
 * switched. GradeOrdensView draws group rows as one bold bar. CabecalhoBandas and RodapeSomas
 * repaint on any header or scroll change, and the footer also repaints on model reset.
 */
#include "GradeOrdens.h"

#include "ModeloDataSet.h"

#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

namespace vorta::entrada {

namespace {

// One column: the data set field it reads, its untranslated header caption and the band it sits
// under.
struct DefColuna {
    const char* campo;
    const char* titulo;
    int banda;
};

// Indexed by the model's column constants, so this order must match them. Band 1 groups the two
// quantity columns under Quantidade, and bands 0 and 2 have no caption. The SITUACAO caption is
// not marked for translation, so translate returns it unchanged.
const DefColuna kColunas[ModeloOrdens::NumColunas] = {
    {"ID_TABELA_PCP", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "O. P."), 0},
    {"DESCRICAO_LOCAL", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Procedência"), 0},
    {"DESCRICAO_TABELA_PCP", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Descrição OP"), 0},
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Produto"), 0},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Descrição"), 0},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Programada"), 1},
    {"PESADAS", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Realizada"), 1},
    {"CODIGO_UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Und."), 2},
    {"PLACA", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Placa"), 2},
    {"SITUACAO_TABELA_PCP", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Situação"), 2},
    {"SITUACAO_OP", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Situação"), 2},
    {"SITUACAO", "SITUACAO", 2},
    {"DATA_ABATE", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "Data Abate"), 2},
    {"DESC_QUEBRA", QT_TRANSLATE_NOOP("TF_PesagemDesossa", "O. P."), 2},
};

const char* const kFormatoQuantidade = "##,###,##0";

} // namespace

// coluna must lie in 0..NumColunas-1; campo, titulo and banda index the table directly.
QString ModeloOrdens::campo(int coluna) { return QString::fromLatin1(kColunas[coluna].campo); }

QString ModeloOrdens::titulo(int coluna)
{
    return QCoreApplication::translate("TF_PesagemDesossa", kColunas[coluna].titulo);
}

int ModeloOrdens::banda(int coluna) { return kColunas[coluna].banda; }

QString ModeloOrdens::tituloBanda(int banda)
{
    return banda == 1 ? QCoreApplication::translate("TF_PesagemDesossa", "Quantidade") : QString();
}

ModeloOrdens::ModeloOrdens(db::DataSet* ordens, QObject* parent) : QAbstractItemModel(parent)
{
    setDataSet(ordens);
}

void ModeloOrdens::setDataSet(db::DataSet* ordens)
{
    // The old data set's connections to this model are cut first, so it stops resetting the model;
    // a null data set leaves an empty model.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ordens;
    if (ordens) {
        connect(ordens, &db::DataSet::aberto, this, &ModeloOrdens::recarregar);
        connect(ordens, &db::DataSet::fechado, this, &ModeloOrdens::recarregar);
    }
    recarregar();
}

void ModeloOrdens::setAgrupado(bool agrupado)
{
    // Setting the same value returns early and skips a needless reset.
    if (agrupado == m_agrupado)
        return;
    m_agrupado = agrupado;
    recarregar();
}

void ModeloOrdens::setUtilizaRendimento(const QVariant& v)
{
    // Only the text colour depends on this value, so the view is told to repaint ForegroundRole
    // instead of resetting the model.
    m_utilizaRendimento = v;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, NumColunas - 1), {Qt::ForegroundRole});
}

void ModeloOrdens::recarregar()
{
    // Rebuilds inside a reset, so views drop every index they held. In flat mode the two per-row
    // tables are sized to the record count but stay -1; only grouped mode fills them.
    beginResetModel();
    m_grupos.clear();
    m_grupoDaLinha.clear();
    m_posNoGrupo.clear();
    if (m_ds && m_ds->ativo()) {
        const int n = m_ds->recordCount();
        m_grupoDaLinha.assign(size_t(n), -1);
        m_posNoGrupo.assign(size_t(n), -1);
        if (m_agrupado) {
            const int c = m_ds->indiceCampo(campo(ColQuebra));
            // Groups follow the order in which each text first appears, and rows keep data set
            // order within a group. Example: texts A, B, A give group 0 = rows 0 and 2 and group 1
            // = row 1, with positions 0, 0, 1.
            for (int i = 0; i < n; ++i) {
                // Without the grouping field every row gets an empty text and so all rows fall
                // into one group.
                const QString texto = c >= 0 ? m_ds->valor(i, c).toString() : QString();
                int g = -1;
                for (size_t k = 0; k < m_grupos.size(); ++k)
                    if (m_grupos[k].texto == texto)
                        g = int(k);
                if (g < 0) {
                    m_grupos.push_back({texto, {}});
                    g = int(m_grupos.size()) - 1;
                }
                m_posNoGrupo[size_t(i)] = int(m_grupos[size_t(g)].linhas.size());
                m_grupos[size_t(g)].linhas.push_back(i);
                m_grupoDaLinha[size_t(i)] = g;
            }
        }
    }
    endResetModel();
}

int ModeloOrdens::linhaDataSet(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return -1;
    if (!m_agrupado)
        return indice.row();
    // Internal id 0 marks a top-level item, which in grouped mode is a group row with no data set
    // row; a child's id is its group index plus 1.
    if (indice.internalId() == 0)
        return -1;
    const auto& g = m_grupos[size_t(indice.internalId() - 1)];
    // The row bound check turns a stale index into -1 instead of reading past the group.
    return indice.row() < int(g.linhas.size()) ? g.linhas[size_t(indice.row())] : -1;
}

QModelIndex ModeloOrdens::indiceDaLinha(int linha, int coluna) const
{
    // Inverse of linhaDataSet: data set row 3, sitting in group 1 at position 0, becomes row 0
    // with internal id 2; rows out of range give an invalid index.
    if (linha < 0 || !m_ds || linha >= m_ds->recordCount())
        return {};
    if (!m_agrupado)
        return index(linha, coluna);
    const int g = m_grupoDaLinha[size_t(linha)];
    return createIndex(m_posNoGrupo[size_t(linha)], coluna, quintptr(g + 1));
}

QString ModeloOrdens::textoGrupo(int grupo) const { return m_grupos[size_t(grupo)].texto; }

double ModeloOrdens::soma(int coluna) const
{
    double s = 0;
    if (!m_ds || !m_ds->ativo())
        return s;
    const int c = m_ds->indiceCampo(campo(coluna));
    if (c < 0)
        return s;
    // Sums every record whether grouped or not; nulls and text that is not a number add 0.
    for (int i = 0; i < m_ds->recordCount(); ++i)
        s += m_ds->valor(i, c).toDouble();
    return s;
}

QModelIndex ModeloOrdens::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= NumColunas)
        return {};
    // In flat mode every row is top-level with id 0 and has no children.
    if (!m_agrupado)
        return parent.isValid() ? QModelIndex() : createIndex(row, column, quintptr(0));
    if (!parent.isValid())
        return row < int(m_grupos.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0)
        return {};
    // In grouped mode a child of group g gets id g+1, so parent() recovers g without a lookup.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex ModeloOrdens::parent(const QModelIndex& child) const
{
    if (!m_agrupado || !child.isValid() || child.internalId() == 0)
        return {};
    // The parent is column 0 of the group row.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int ModeloOrdens::rowCount(const QModelIndex& parent) const
{
    if (!m_ds || !m_ds->ativo())
        return 0;
    if (!m_agrupado)
        return parent.isValid() ? 0 : m_ds->recordCount();
    if (!parent.isValid())
        return int(m_grupos.size());
    // Only column 0 of a group reports children, so the tree expands from the first column.
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return int(m_grupos[size_t(parent.row())].linhas.size());
}

int ModeloOrdens::columnCount(const QModelIndex&) const { return NumColunas; }

QVariant ModeloOrdens::valor(int linha, int coluna) const
{
    // The field is looked up by name on every call; a column whose field the data set lacks shows
    // empty.
    const int c = m_ds->indiceCampo(campo(coluna));
    return c < 0 ? QVariant() : m_ds->valor(linha, c);
}

QVariant ModeloOrdens::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds)
        return {};
    const int linha = linhaDataSet(index);
    if (linha < 0) {
        // A group row shows its planning table across the row, from
        // whichever column is the first one shown.
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("TF_PesagemDesossa", "O. P.") + QStringLiteral(": ")
                   + m_grupos[size_t(index.row())].texto;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = valor(linha, index.column());
        // Quantities are turned into double before formatting so that integer or text values get
        // the grouping pattern too; nulls are passed through untouched.
        if (index.column() == ColProgramada || index.column() == ColRealizada)
            return db::ModeloDataSet::formatar(v.isNull() ? v : QVariant(v.toDouble()), QString::fromLatin1(kFormatoQuantidade));
        // The order number is converted to double and formatted with pattern 0.
        if (index.column() == ColOP && !v.isNull())
            return db::ModeloDataSet::formatar(QVariant(v.toDouble()), QStringLiteral("0"));
        return db::ModeloDataSet::formatar(v, QString());
    }
    case Qt::EditRole: return valor(linha, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == ColProgramada || index.column() == ColRealizada || index.column() == ColOP)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        // The colour comes from corTextoOrdem on the row's two situation fields and the rendimento
        // setting; Padrao gives no colour, leaving the view's default.
        switch (corTextoOrdem(valor(linha, ColSituacao).toString(), valor(linha, ColSituacaoTabela).toString(),
                              m_utilizaRendimento)) {
        case CorTexto::Cinza: return QColor(Qt::gray);
        case CorTexto::Preta: return QColor(Qt::black);
        case CorTexto::Verde: return QColor(0, 128, 0);
        case CorTexto::Padrao: break;
        }
        return {};
    }
    default: return {};
    }
}

QVariant ModeloOrdens::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= NumColunas)
        return {};
    if (role == Qt::DisplayRole)
        return titulo(section);
    return {};
}

Qt::ItemFlags ModeloOrdens::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are selectable but never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------

void GradeOrdensView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* modelo = qobject_cast<const ModeloOrdens*>(index.model());
    // Data rows, flat models and any other model get the normal drawing; only group rows of a
    // grouped ModeloOrdens are painted by hand.
    if (!modelo || modelo->linhaDataSet(index) >= 0 || !modelo->agrupado()) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    painter->save();
    // The bar spans the whole viewport width instead of the visible columns, so the group caption
    // is not split into cells.
    const QRect r(0, option.rect.top(), viewport()->width(), option.rect.height());
    painter->fillRect(r, palette().alternateBase());
    painter->setPen(palette().mid().color());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    QFont f = font();
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(palette().text().color());
    painter->drawText(r.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.siblingAtColumn(0).data().toString());
    painter->restore();
}

// ---------------------------------------------------------------------------

CabecalhoBandas::CabecalhoBandas(QTreeView* grade, QWidget* parent) : QWidget(parent), m_grade(grade)
{
    setObjectName(QStringLiteral("cxGrid1Bandas"));
    QHeaderView* h = grade->header();
    // Resizing, moving or re-laying the sections, or a horizontal scroll, shifts the columns, so
    // the strip repaints to stay aligned.
    connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize CabecalhoBandas::sizeHint() const { return {100, fontMetrics().height() + 6}; }

std::vector<CabecalhoBandas::Faixa> CabecalhoBandas::faixas() const
{
    std::vector<Faixa> r;
    QHeaderView* h = m_grade->header();
    // Walks the sections in visual order, skipping hidden ones, and merges neighbours of the same
    // band that touch end to start. Example: band 0 at x 0 width 50 and x 50 width 80, then band 1
    // at x 130 width 60, give strips {0, 0, 130} and {1, 130, 60}.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logico = h->logicalIndex(visual);
        if (h->isSectionHidden(logico))
            continue;
        const int b = ModeloOrdens::banda(logico);
        const int x = h->sectionViewportPosition(logico);
        const int w = h->sectionSize(logico);
        // Two same-band columns split by another band or by a gap stay separate strips.
        if (!r.empty() && r.back().banda == b && r.back().x + r.back().largura == x)
            r.back().largura += w;
        else
            r.push_back({b, x, w});
    }
    return r;
}

void CabecalhoBandas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The grid's columns start inside its frame.
    const int deslocamento = m_grade->frameWidth();
    for (const Faixa& f : faixas()) {
        // One pixel is taken off the width and height so that drawRect's outline stays inside the
        // strip.
        const QRect r(f.x + deslocamento, 0, f.largura - 1, height() - 1);
        p.fillRect(r, palette().button());
        p.setPen(palette().mid().color());
        p.drawRect(r);
        p.setPen(palette().buttonText().color());
        p.drawText(r, Qt::AlignCenter, ModeloOrdens::tituloBanda(f.banda));
    }
}

// ---------------------------------------------------------------------------

RodapeSomas::RodapeSomas(QTreeView* grade, ModeloOrdens* modelo, QWidget* parent)
    : QWidget(parent), m_grade(grade), m_modelo(modelo)
{
    setObjectName(QStringLiteral("cxGrid1Rodape"));
    QHeaderView* h = grade->header();
    connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // Totals change only when data is reloaded, which resets the model, so the footer also
    // repaints then.
    connect(modelo, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
}

QSize RodapeSomas::sizeHint() const { return {100, fontMetrics().height() + 6}; }

QString RodapeSomas::texto(int coluna) const
{
    // The total uses pattern 0, not the grouping pattern of the grid cells.
    return db::ModeloDataSet::formatar(QVariant(m_modelo->soma(coluna)), QStringLiteral("0"));
}

void RodapeSomas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QHeaderView* h = m_grade->header();
    // Only the two quantity columns have totals; the frame width is added as in the band strip so
    // the boxes line up with the cells.
    for (int coluna : {int(ModeloOrdens::ColProgramada), int(ModeloOrdens::ColRealizada)}) {
        if (h->isSectionHidden(coluna))
            continue;
        const QRect r(h->sectionViewportPosition(coluna) + m_grade->frameWidth(), 0, h->sectionSize(coluna) - 1,
                      height() - 1);
        p.setPen(palette().mid().color());
        p.drawRect(r);
        p.setPen(palette().windowText().color());
        // The text is right aligned with a 4-pixel inset, like the quantity cells above it.
        p.drawText(r.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, texto(coluna));
    }
}

} // namespace vorta::entrada
