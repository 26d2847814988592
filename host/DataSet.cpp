/*
 * Keeps rows in memory with a cursor, one edit buffer and per-row change tracking. Campo holds a
 * dataset pointer and a column index and reads and writes through the current-row accessors.
 * m_linhas keeps every row, deleted ones included, and m_visiveis maps each visible position to an
 * index in m_linhas; the cursor and every linha argument are visible positions. edit and insert
 * fill m_buffer, and post writes it back; any cursor move posts first. A caller fills the set with
 * definirCampos and carregar and then calls ativar to position the cursor.
 */
#include "DataSet.h"

#include <cmath>

namespace vorta::db {

// ===========================================================================
// Campo

const QString& Campo::nome() const { return m_ds->definicao(m_indice).nome; }
TipoCampo Campo::tipo() const { return m_ds->definicao(m_indice).tipo; }
QVariant Campo::value() const { return m_ds->valorCorrente(m_indice); }
QVariant Campo::oldValue() const { return m_ds->valorAntigoCorrente(m_indice); }
void Campo::setValue(const QVariant& v) { m_ds->definirValorCorrente(m_indice, v); }

QString Campo::asString() const
{
    const QVariant v = value();
    // A null value gives an empty string rather than going through textoCurto.
    return v.isNull() ? QString() : textoCurto(v);
}

double Campo::asFloat() const
{
    const QVariant v = value();
    // A null value reads as 0 instead of raising.
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw Erro(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

qint64 Campo::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // A double is rounded to the nearest integer, with halves going away from zero (2.5 gives 3,
    // -2.5 gives -3), instead of being converted by toLongLong.
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (!ok)
        throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return i;
}

QDate Campo::asDate() const
{
    const QVariant v = value();
    // A timestamp gives its date. asDateTime does the reverse and widens a plain date to midnight.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime Campo::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool Campo::asBoolean() const
{
    const QVariant v = value();
    // Numbers are true when non-zero. Every other type follows QVariant::toBool.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
        return v.toDouble() != 0;
    return v.toBool();
}

// ===========================================================================
// DataSet

DataSet::DataSet(QObject* parent) : QObject(parent) {}
DataSet::~DataSet() = default;

int DataSet::indiceCampo(const QString& nome) const
{
    // This is a linear search that returns the first name mesmoNome matches, or -1 when none does.
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (mesmoNome(m_campos[i].nome, nome))
            return int(i);
    return -1;
}

Campo DataSet::fieldByName(const QString& nome)
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(nome));
    return Campo(this, i);
}

void DataSet::definirCampos(std::vector<DefinicaoCampo> campos)
{
    // Keep labels, formats and visibility that a screen set for fields that
    // come back under the same name.
    for (auto& c : campos) {
        const int i = indiceCampo(c.nome);
        if (i >= 0) {
            c.rotulo = m_campos[size_t(i)].rotulo;
            c.visivel = m_campos[size_t(i)].visivel;
            c.formato = m_campos[size_t(i)].formato;
        }
        // A field that still has no label falls back to its name.
        if (c.rotulo.isEmpty())
            c.rotulo = c.nome;
    }
    m_campos = std::move(campos);
}

void DataSet::carregar(std::vector<Linha> linhas)
{
    m_linhas = std::move(linhas);
    // carregar changes neither the state nor the cursor, so ativar must follow it before anyone
    // navigates.
    reconstruirVisiveis();
}

void DataSet::ativar()
{
    m_estado = EstadoDataSet::Navegando;
    // An empty set leaves the cursor at -1 with both bof and eof true.
    m_cursor = m_visiveis.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visiveis.empty();
    emit aberto();
    emit estadoMudou();
    emit cursorMudou(m_cursor);
}

void DataSet::reconstruirVisiveis()
{
    m_visiveis.clear();
    m_visiveis.reserve(m_linhas.size());
    // Deleted rows stay in m_linhas, so cancelUpdates can restore them, but they get no visible
    // position.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].status != StatusLinha::Apagada)
            m_visiveis.push_back(int(i));
}

void DataSet::close()
{
    // Closing an inactive set emits nothing.
    if (m_estado == EstadoDataSet::Inativo)
        return;
    m_estado = EstadoDataSet::Inativo;
    m_linhas.clear();
    m_visiveis.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    emit fechado();
    emit estadoMudou();
}

void DataSet::first()
{
    // A pending edit or insert is posted before the cursor moves. If antesDeGravar throws inside
    // post, the cursor stays where it was.
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_cursor = m_visiveis.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visiveis.empty();
    emit cursorMudou(m_cursor);
}

void DataSet::next()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_bof = false;
    // Stepping past the last row keeps the cursor there, sets eof and emits nothing. With three
    // rows and the cursor at 2, the cursor stays at 2 and eof becomes true.
    if (m_cursor + 1 < int(m_visiveis.size())) {
        ++m_cursor;
        emit cursorMudou(m_cursor);
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_eof = false;
    if (m_cursor > 0) {
        --m_cursor;
        emit cursorMudou(m_cursor);
    } else {
        m_bof = true;
    }
    // With no rows the cursor stays at -1 and both flags end true.
    if (m_visiveis.empty())
        m_eof = true;
}

void DataSet::last()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    // The cursor goes to the last visible row, or to -1 when there are none. bof is true only when
    // the set is empty.
    m_cursor = int(m_visiveis.size()) - 1;
    m_eof = true;
    m_bof = m_visiveis.empty();
    emit cursorMudou(m_cursor);
}

void DataSet::moverPara(int linha)
{
    // A target out of range, or the current row itself, returns without posting and without
    // touching the flags.
    if (linha < 0 || linha >= int(m_visiveis.size()) || linha == m_cursor)
        return;
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_cursor = linha;
    m_bof = m_eof = false;
    emit cursorMudou(m_cursor);
}

bool DataSet::locate(const QString& nomeCampo, const QVariant& valor, bool ignorarCaixa)
{
    const int c = indiceCampo(nomeCampo);
    if (c < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(nomeCampo));
    for (size_t i = 0; i < m_visiveis.size(); ++i) {
        if (valoresIguais(m_linhas[size_t(m_visiveis[i])].valores[size_t(c)], valor, ignorarCaixa)) {
            moverPara(int(i));
            // The flags are cleared here as well, because moverPara returns early when the match
            // is already the current row.
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

QVariant DataSet::valor(int linha, int campo) const
{
    // Only an edit shows the buffer at the cursor row. A row being inserted has no visible
    // position until it is posted.
    if (linha == m_cursor && (m_estado == EstadoDataSet::Editando))
        return m_buffer.valores[size_t(campo)];
    if (linha < 0 || linha >= int(m_visiveis.size()) || campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    return m_linhas[size_t(m_visiveis[size_t(linha)])].valores[size_t(campo)];
}

QVariant DataSet::valorAntigo(int linha, int campo) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()) || campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    const Linha& l = m_linhas[size_t(m_visiveis[size_t(linha)])];
    // originais stays empty until a row is first modified or deleted, so a row that never changed
    // has a null old value.
    return l.originais.empty() ? QVariant() : l.originais[size_t(campo)];
}

DataSet::StatusLinha DataSet::statusLinha(int linha) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return StatusLinha::Inalterada;
    return m_linhas[size_t(m_visiveis[size_t(linha)])].status;
}

QVariant DataSet::valorCorrente(int campo) const
{
    if (campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    // During an edit or an insert, every read of the current row comes from the buffer.
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        return m_buffer.valores[size_t(campo)];
    if (m_cursor < 0 || m_cursor >= int(m_visiveis.size()))
        return QVariant();
    return m_linhas[size_t(m_visiveis[size_t(m_cursor)])].valores[size_t(campo)];
}

QVariant DataSet::valorAntigoCorrente(int campo) const
{
    if (campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    // A row being inserted has no old value.
    if (m_estado == EstadoDataSet::Inserindo)
        return QVariant();
    if (m_cursor < 0 || m_cursor >= int(m_visiveis.size()))
        return QVariant();
    // The value before the current edit began.
    return m_linhas[size_t(m_visiveis[size_t(m_cursor)])].valores[size_t(campo)];
}

void DataSet::definirValorCorrente(int campo, const QVariant& v)
{
    // Writing a field while browsing starts an edit on its own; on an empty set that edit becomes
    // an insert.
    if (m_estado == EstadoDataSet::Navegando)
        edit();
    if (m_estado != EstadoDataSet::Editando && m_estado != EstadoDataSet::Inserindo)
        throw Erro(QStringLiteral("Dataset not in edit or insert mode"));
    // campo is not range-checked here; the index comes from a Campo.
    m_buffer.valores[size_t(campo)] = v;
    emit linhaAlterada(m_cursor);
}

void DataSet::edit()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        return;
    if (m_estado == EstadoDataSet::Inativo)
        throw Erro(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_cursor < 0) {
        insert();
        return;
    }
    // The whole row is copied, status and originais included, so post keeps the tracking the row
    // already had.
    m_buffer = m_linhas[size_t(m_visiveis[size_t(m_cursor)])];
    m_estado = EstadoDataSet::Editando;
    emit estadoMudou();
}

void DataSet::insert()
{
    if (m_estado == EstadoDataSet::Inativo)
        throw Erro(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_buffer = Linha{};
    m_buffer.valores.assign(m_campos.size(), QVariant());
    m_buffer.status = StatusLinha::Inserida;
    // By default the new row goes before the current visible row, or first when the set is empty.
    // append moves it past the last row.
    m_posicaoInsercao = m_cursor < 0 ? 0 : m_cursor;
    m_estado = EstadoDataSet::Inserindo;
    emit estadoMudou();
}

void DataSet::append()
{
    insert();
    m_posicaoInsercao = int(m_visiveis.size());
}

void DataSet::post()
{
    if (m_estado != EstadoDataSet::Editando && m_estado != EstadoDataSet::Inserindo)
        return;
    // antesDeGravar runs before anything is written. If it throws, the state and the buffer stay
    // as they were.
    if (antesDeGravar)
        antesDeGravar(*this);
    if (m_estado == EstadoDataSet::Editando) {
        Linha& atual = m_linhas[size_t(m_visiveis[size_t(m_cursor)])];
        bool mudou = false;
        for (size_t i = 0; i < m_campos.size(); ++i)
            if (!valoresIguais(atual.valores[i], m_buffer.valores[i], false) || atual.valores[i].isNull() != m_buffer.valores[i].isNull())
                mudou = true;
        if (mudou) {
            Linha nova = m_buffer;
            // A row that is still Inserida keeps that status. originais is captured only on the
            // first change, so cancelUpdates restores the loaded values.
            if (nova.status == StatusLinha::Inalterada)
                nova.status = StatusLinha::Modificada;
            if (nova.originais.empty())
                nova.originais = atual.valores;
            atual = std::move(nova);
        }
        m_estado = EstadoDataSet::Navegando;
        emit linhaAlterada(m_cursor);
    } else {
        Linha nova = m_buffer;
        nova.status = StatusLinha::Inserida;
        // Position in m_linhas: before the visible row at m_posicaoInsercao.
        size_t pos = m_linhas.size();
        // For example, with visible rows mapped to [0,2,3] and m_posicaoInsercao 1, pos becomes 2
        // and the row goes before the row that was shown at position 1. A position out of range,
        // as after append, adds the row at the end.
        if (m_posicaoInsercao >= 0 && m_posicaoInsercao < int(m_visiveis.size()))
            pos = size_t(m_visiveis[size_t(m_posicaoInsercao)]);
        m_linhas.insert(m_linhas.begin() + qsizetype(pos), std::move(nova));
        reconstruirVisiveis();
        // After the rebuild, the cursor becomes the visible position whose index is pos.
        m_cursor = 0;
        for (size_t i = 0; i < m_visiveis.size(); ++i)
            if (size_t(m_visiveis[i]) == pos)
                m_cursor = int(i);
        m_estado = EstadoDataSet::Navegando;
        m_eof = m_bof = false;
        emit linhasMudaram();
        emit cursorMudou(m_cursor);
    }
    m_buffer = Linha{};
    emit estadoMudou();
}

void DataSet::cancel()
{
    if (m_estado != EstadoDataSet::Editando && m_estado != EstadoDataSet::Inserindo)
        return;
    // The buffer is thrown away, and a cancelled insert leaves no row behind. The cursor does not
    // move.
    m_estado = EstadoDataSet::Navegando;
    m_buffer = Linha{};
    emit linhaAlterada(m_cursor);
    emit estadoMudou();
}

void DataSet::apagar()
{
    // Deleting during an insert only discards the new row.
    if (m_estado == EstadoDataSet::Inserindo) {
        cancel();
        return;
    }
    if (m_estado == EstadoDataSet::Editando)
        cancel();
    if (m_cursor < 0)
        throw Erro(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const size_t idx = size_t(m_visiveis[size_t(m_cursor)]);
    Linha& l = m_linhas[idx];
    // A row inserted since the last commit, or any row when the set is not cached, is removed at
    // once. Otherwise the row is marked Apagada and kept, along with its originais, so that
    // cancelUpdates can bring it back.
    if (l.status == StatusLinha::Inserida || !m_cached) {
        m_linhas.erase(m_linhas.begin() + qsizetype(idx));
    } else {
        if (l.originais.empty())
            l.originais = l.valores;
        l.status = StatusLinha::Apagada;
    }
    reconstruirVisiveis();
    // Deleting the last visible row moves the cursor to the new last row, or to -1 when none is
    // left. bof is not changed.
    if (m_cursor >= int(m_visiveis.size()))
        m_cursor = int(m_visiveis.size()) - 1;
    m_eof = m_visiveis.empty();
    emit linhasMudaram();
    emit cursorMudou(m_cursor);
}

bool DataSet::atualizacoesPendentes() const
{
    for (const auto& l : m_linhas)
        if (l.status != StatusLinha::Inalterada)
            return true;
    return false;
}

bool DataSet::modificado() const
{
    return m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo || atualizacoesPendentes();
}

void DataSet::commitUpdates()
{
    std::vector<Linha> restantes;
    restantes.reserve(m_linhas.size());
    // Deleted rows are dropped, and every other row becomes Inalterada with no originais. Neither
    // eof nor cursorMudou is updated here.
    for (auto& l : m_linhas) {
        if (l.status == StatusLinha::Apagada)
            continue;
        l.status = StatusLinha::Inalterada;
        l.originais.clear();
        restantes.push_back(std::move(l));
    }
    m_linhas = std::move(restantes);
    reconstruirVisiveis();
    if (m_cursor >= int(m_visiveis.size()))
        m_cursor = int(m_visiveis.size()) - 1;
    emit linhasMudaram();
}

void DataSet::cancelUpdates()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        cancel();
    std::vector<Linha> restantes;
    for (auto& l : m_linhas) {
        // Rows inserted since the last commit are dropped. Modified and deleted rows take back
        // their originais values and become Inalterada.
        if (l.status == StatusLinha::Inserida)
            continue;
        if (!l.originais.empty())
            l.valores = l.originais;
        l.originais.clear();
        l.status = StatusLinha::Inalterada;
        restantes.push_back(std::move(l));
    }
    m_linhas = std::move(restantes);
    reconstruirVisiveis();
    if (m_cursor >= int(m_visiveis.size()))
        m_cursor = int(m_visiveis.size()) - 1;
    // If the cursor was -1 but rows remain after the restore, it goes to the first row.
    if (m_cursor < 0 && !m_visiveis.empty())
        m_cursor = 0;
    m_eof = m_visiveis.empty();
    emit linhasMudaram();
    emit cursorMudou(m_cursor);
}

// ===========================================================================
// ClientDataSet

void ClientDataSet::adicionarCampo(const QString& nome, TipoCampo tipo)
{
    DefinicaoCampo d;
    d.nome = nome;
    d.rotulo = nome;
    d.tipo = tipo;
    m_campos.push_back(d);
}

void ClientDataSet::criar()
{
    // The set is emptied and activated again, and the field definitions in m_campos are kept.
    close();
    carregar({});
    ativar();
}

} // namespace vorta::db
