/*
 * Data-aware edit and grid for record screens, plus the conversion of typed text into field
 * values. TDBEdit marks typing in m_alterado, puts the dataset into edit on the first keystroke,
 * and writes the converted text through atualizarRegistro on Enter or focus loss. Dataset signals
 * redisplay the field unless a typed change is pending or the edit is itself writing (m_gravando).
 * TDBGrid wraps the dataset in a ModeloDataSet and keeps the grid's current row and the dataset
 * cursor in step in both directions. ordenarGradePorTitulo rewrites a query's SQL to order by the
 * clicked column and reopens it.
 */
#include "DBControles.h"

#include "ColunasServidor.h"
#include "Eventos.h"
#include "SqlDinamico.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>

namespace vorta {

QVariant valorDoTexto(const QString& texto, db::TipoCampo tipo)
{
    const QString t = texto.trimmed();
    // Text that is blank after trimming becomes a null value for every type.
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    switch (tipo) {
    case db::TipoCampo::Float: {
        // The system locale's number format is tried first, then the C format with a point as
        // decimal separator.
        double v = QLocale().toDouble(t, &ok);
        if (!ok)
            v = QLocale::c().toDouble(t, &ok);
        if (!ok)
            throw Erro(QCoreApplication::translate("vorta::TDBEdit", "'%1' não é um valor numérico válido").arg(t));
        return v;
    }
    case db::TipoCampo::Integer:
    case db::TipoCampo::LargeInt: {
        // Base-10 digits only, so group separators fail: "1.000" raises an error.
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            throw Erro(QCoreApplication::translate("vorta::TDBEdit", "'%1' não é um número inteiro válido").arg(t));
        return v;
    }
    case db::TipoCampo::Date: {
        // dd and MM demand two digits: "05/03/2024" is accepted, "5/3/2024" is not.
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw Erro(QCoreApplication::translate("vorta::TDBEdit", "'%1' não é uma data válida").arg(t));
        return d;
    }
    case db::TipoCampo::DateTime: {
        QDateTime d = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!d.isValid())
            d = QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        if (!d.isValid())
            throw Erro(QCoreApplication::translate("vorta::TDBEdit", "'%1' não é uma data válida").arg(t));
        return d;
    }
    // Other types keep the untrimmed text.
    default: return texto;
    }
}

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    // textEdited fires only on user edits, not on setText, so mostrarCampo never marks the edit as
    // changed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_ds || !m_ds->ativo())
            return;
        m_alterado = true;
        // A dataset already in insert stays in insert.
        if (m_ds->estado() == db::EstadoDataSet::Navegando)
            m_ds->edit();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { atualizarRegistro(); });
}

void TDBEdit::setDataSource(db::DataSet* dataset, const QString& campo)
{
    // Drops every connection to the previous dataset, so its signals no longer redisplay this
    // edit.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    m_campo = campo;
    m_alterado = false;
    if (m_ds) {
        auto recarregar = [this] {
            // Signals raised while atualizarRegistro writes the field are ignored; the value is
            // shown again by later signals.
            if (m_gravando)
                return;
            // Posting or cancelling ends whatever was typed.
            if (!m_ds || m_ds->estado() == db::EstadoDataSet::Navegando || m_ds->estado() == db::EstadoDataSet::Inativo)
                m_alterado = false;
            if (!m_alterado)
                mostrarCampo();
        };
        connect(m_ds, &db::DataSet::estadoMudou, this, recarregar);
        connect(m_ds, &db::DataSet::cursorMudou, this, recarregar);
        connect(m_ds, &db::DataSet::linhaAlterada, this, recarregar);
        connect(m_ds, &db::DataSet::linhasMudaram, this, recarregar);
        connect(m_ds, &db::DataSet::aberto, this, recarregar);
        connect(m_ds, &db::DataSet::fechado, this, recarregar);
    }
    mostrarCampo();
}

void TDBEdit::mostrarCampo()
{
    // No dataset, a closed one, or a field it does not have: the edit shows nothing.
    if (!m_ds || !m_ds->ativo() || m_ds->indiceCampo(m_campo) < 0) {
        setText(QString());
        return;
    }
    const db::Campo c = m_ds->fieldByName(m_campo);
    const QVariant v = c.value();
    setText(db::ModeloDataSet::formatar(v, m_ds->definicao(c.indice()).formato));
}

void TDBEdit::atualizarRegistro()
{
    if (!m_alterado || !m_ds || !m_ds->ativo())
        return;
    const int i = m_ds->indiceCampo(m_campo);
    if (i < 0)
        return;
    // A conversion error throws before anything is written; m_alterado stays true, so the typed
    // text is kept for correction.
    const QVariant v = valorDoTexto(text(), m_ds->definicao(i).tipo);
    m_gravando = true;
    // If setValue throws, m_gravando is reset before rethrowing, so the edit does not stay deaf to
    // dataset signals; m_alterado stays true.
    try {
        m_ds->field(i).setValue(v);
    } catch (...) {
        m_gravando = false;
        throw;
    }
    m_gravando = false;
    m_alterado = false;
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Another window or popup taking the focus is not leaving the field, so nothing is written.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    try {
        atualizarRegistro();
    } catch (...) {
        // Qt calls this handler, so errors go to the application-wide handler instead of unwinding
        // through the toolkit.
        tratarExcecao(this, std::current_exception());
    }
}

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    // Cells are never edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(34);
    verticalHeader()->hide();
}

void TDBGrid::setDataSet(db::DataSet* dataset)
{
    // The old model is deleted only after the view has the new one, so the view never holds a
    // deleted model.
    auto* antigo = m_modelo.data();
    m_modelo = dataset ? new db::ModeloDataSet(dataset, this) : nullptr;
    setModel(m_modelo);
    delete antigo;
    if (!dataset)
        return;
    // The grid's row follows the dataset's cursor and the other way round.
    connect(dataset, &db::DataSet::cursorMudou, this, [this](int linha) {
        // Cursor positions outside the model, such as -1, are ignored.
        if (!m_modelo || linha < 0 || linha >= m_modelo->rowCount())
            return;
        const QModelIndex atual = currentIndex();
        // The index is set only when the row differs, which stops the echo with the
        // currentRowChanged handler below; the current column is kept.
        if (atual.row() != linha)
            setCurrentIndex(m_modelo->index(linha, atual.isValid() ? atual.column() : 0));
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        db::DataSet* ds = dataSet();
        // When the dataset is already on that row nothing moves, which ends the round trip started
        // by cursorMudou.
        if (!ds || !i.isValid() || ds->recNo() == i.row())
            return;
        const int linha = i.row();
        // The move runs protected because Qt calls this slot.
        executarProtegido(this, [ds, linha] { ds->moverPara(linha); });
    });
}

db::DataSet* TDBGrid::dataSet() const { return m_modelo ? m_modelo->dataset() : nullptr; }

void ordenarGradePorTitulo(QTableView* grade, int coluna)
{
    auto* modelo = qobject_cast<db::ModeloDataSet*>(grade->model());
    auto* q = modelo ? qobject_cast<db::Query*>(modelo->dataset()) : nullptr;
    // -1 when the column maps to no field, and then nothing is sorted.
    const int campo = modelo ? modelo->campoDaColuna(coluna) : -1;
    if (!q || campo < 0)
        return;
    // Reopening throws away a row being edited and every cached change
    // not yet applied: the operator saves or cancels them first.
    if (q->modificado()) {
        QMessageBox::information(grade->window(),
                                 QCoreApplication::translate("vorta::TDBGrid", "Ordenar"),
                                 QCoreApplication::translate("vorta::TDBGrid",
                                                             "Grave ou cancele as alterações antes de ordenar."));
        return;
    }
    CursorOcupado ocupado;
    // The clicked field is ordered by its server-side column name.
    const QString nome = colunaServidor(*q, campo);
    q->setSql(sql::ordenarPorTitulo(q->sql(), nome));
    q->open();
}

} // namespace vorta
