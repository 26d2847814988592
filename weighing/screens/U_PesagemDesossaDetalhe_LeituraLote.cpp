// Racks and pallets read label by label: every box of a hook rack or a
// pallet goes through the box-label reading and its confirmation, and the
// whole rack or pallet is one transaction (LeituraLote owns it). While it
// runs nothing modal opens: refusals are kept (mostrarRecusa) and shown
// once the transaction rolled back; what a recorded box asks for after its
// commit (notes, a label that did not print) waits for the whole rack's
// commit, and the success sound plays once, for the rack.

#include "U_PesagemDesossaDetalhe.h"

#include "Eventos.h"
#include "TarasPesagem.h"
#include "U_Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

namespace vorta {

using namespace pesagem;

namespace {

const QString kConexaoLote = QStringLiteral("Data_Base");

qint64 inteiro(const QVariant& v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble())); }

} // namespace

// ---------------------------------------------------------------------------
// The reading's state and its kept refusal

TF_PesagemDesossaDetalhe::LoteEmCurso::LoteEmCurso(TF_PesagemDesossaDetalhe& tela)
    : m_tela(tela)
{
    m_tela.m_loteEmCurso = true;
    m_tela.m_loteNoCodigo = true;
    m_tela.m_falhaLote = false;
    m_tela.m_recusaAdiada = nullptr;
    m_tela.m_aposConfirmarLote.clear();
}

TF_PesagemDesossaDetalhe::LoteEmCurso::~LoteEmCurso() { m_tela.m_loteEmCurso = false; }

bool TF_PesagemDesossaDetalhe::LoteEmCurso::falhou() const { return m_tela.m_falhaLote; }

void TF_PesagemDesossaDetalhe::LoteEmCurso::marcarFalha() { m_tela.m_falhaLote = true; }

void TF_PesagemDesossaDetalhe::mostrarRecusa(std::function<void()> caixa)
{
    if (m_loteEmCurso) {
        // A box inside a transaction would let the operator wait with rows
        // locked, and its event loop could start other work: keep the first
        // refusal for after the rollback.
        m_falhaLote = true;
        if (!m_recusaAdiada)
            m_recusaAdiada = std::move(caixa);
        return;
    }
    if (caixa)
        executarModal(caixa);
}

void TF_PesagemDesossaDetalhe::mostrarRecusaAdiada()
{
    auto caixa = std::exchange(m_recusaAdiada, nullptr);
    if (caixa)
        executarModal(caixa);
}

void TF_PesagemDesossaDetalhe::aposConfirmarLote(std::function<void()> acao)
{
    if (!acao)
        return;
    if (m_loteEmCurso)
        m_aposConfirmarLote.push_back(std::move(acao));
    else
        acao();
}

// ---------------------------------------------------------------------------
// One box


DesfechoCaixa TF_PesagemDesossaDetalhe::lerCaixaDoLote(const CaixaLote& caixa, bool pallet)
{
    // Each box starts clean: the ids of the box before never reach this
    // one's checks.
    reiniciarEtiquetaLida(m_estado);
    m_estado.vLendoPallet = pallet;
    m_estado.v_erro = false;
    m_estado.CodBarra = caixa.numeroCaixa;
    Edit6->setText(caixa.numeroCaixa);
    m_estado.id_lote_entrada = double(caixa.idLoteEntrada);

    // A quartered piece of a pallet meets the destination requirements of
    // the order for its side before its label is read.
    if (pallet && caixa.numeroCaixa.startsWith(QLatin1Char('R'))) {
        if (const std::optional<int> lado = bandaDoCodigo(caixa.numeroCaixa))
            m_estado.banda = *lado;
        if (verificarDestino) {
            if (const std::optional<MensagemVerificacao> m = verificarDestino(*this)) {
                RecusaLeitura r;
                r.texto = m->texto;
                r.tamanhoFonte = m->tamanhoFonte > 0 ? m->tamanhoFonte : 20;
                r.sons = m->som ? 2 : 1;
                aplicarRecusaLeitura(r);
                m_estado.v_erro = true;
                return DesfechoCaixa{false, r.texto};
            }
        }
    }

    // The box label step of the reading, as a code read alone goes through
    // it; an accepted box in mode Leitor presses B_Confirma (the run's own
    // press, the only one confirmar takes meanwhile).
    // The row the run listed and locked, not whichever live row shares its
    // box number.
    const ResultadoLeitura lido =
        validarEtiquetaCaixa(caixa.numeroCaixa, fatosLeitura(), kConexaoLote, caixa.idLoteEntrada);
    if (!lido.ok()) {
        aplicarRecusaLeitura(*lido.recusa);
        m_estado.v_erro = true;
        return DesfechoCaixa{false, lido.recusa->texto};
    }
    m_ultimaGravacao = ResultadoGravacao{};
    {
        struct Pressao {
            bool& f;
            ~Pressao() { f = false; }
        } pressao{m_confirmacaoDoLote};
        m_confirmacaoDoLote = true;
        aplicarEtiquetaAceita(*lido.aceita);
    }
    if (m_ultimaGravacao.gravada())
        return DesfechoCaixa{true, {}};
    // Refused by the confirmation (its box is kept), failed, or nothing to
    // record (a box that only opens a weighing): the rack or pallet is not
    // complete.
    return DesfechoCaixa{false, m_ultimaGravacao.mensagem, m_ultimaGravacao.desfecho == DesfechoGravacao::Erro};
}

// ---------------------------------------------------------------------------
// The run

void TF_PesagemDesossaDetalhe::executarLote(PedidoLote pedido)
{
    const bool pallet = pedido.tipo == TipoLote::Pallet;
    ResultadoLote r;
    std::vector<std::function<void()>> aposConfirmar;
    {
        LoteEmCurso lote(*this);
        struct Estados {
            EstadoPesagem& e;
            ~Estados()
            {
                e.lendo_gancheira = false;
                e.lendo_pallet = false;
                e.vLendoPallet = false;
            }
        } estados{m_estado};
        if (pallet) {
            m_estado.lendo_pallet = true;
            m_estado.vLendoPallet = true;
        } else {
            m_estado.lendo_gancheira = true;
            m_estado.erroEtqGancheira = false;
        }
        pedido.conexao = kConexaoLote;
        // The order the boxes record into is locked first, with any the
        // pallet's products selected.
        pedido.idsOrdem << inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
        pedido.processar = [this, pallet](const CaixaLote& c) { return lerCaixaDoLote(c, pallet); };
        // Paints and timers run between boxes; keys, clicks and device reads
        // wait until the rack or pallet is over.
        pedido.entreCaixas = [] { processarSemEntrada(); };
        CursorOcupado cursor;
        r = lerLote(pedido);
        aposConfirmar = std::exchange(m_aposConfirmarLote, {});
    }

    if (r.confirmado()) {
        m_recusaAdiada = nullptr;
        m_estado.v_erro = false;
        Label28->setText(tr("Peso Confirmado!"));
        Label28->show();
        Timer1->start(3000);
        if (pnlMensagem->isVisible())
            pnlMensagem->hide();
        fimGravacao();
        // One success sound for the whole rack or pallet.
        proximaPesagem(true);
        for (auto& acao : aposConfirmar)
            acao();
        return;
    }

    // Rolled back: nothing of the rack or pallet was kept.
    m_estado.v_erro = true;
    if (!pallet)
        m_estado.erroEtqGancheira = true;
    Edit6->clear();
    m_estado.CodBarra.clear();
    LimpaDados();
    AtualizaGrids();
    if (r.desfecho == DesfechoLote::Erro) {
        m_recusaAdiada = nullptr;
        const QString texto = r.mensagem + QLatin1Char('\n') + tr("Problemas ao confirmar processo. Processo cancelado!");
        executarModal([&] { QMessageBox::critical(this, tr(".:: Erro ::."), texto); });
    } else if (m_recusaAdiada) {
        mostrarRecusaAdiada();
    } else if (!r.mensagem.isEmpty()) {
        const QString texto = r.mensagem;
        TocarSom(1);
        executarModal([&] { exibirMensagem(texto, 20); });
    } else if (!r.numeroCaixa.isEmpty()) {
        // A box that recorded nothing without saying why: the operator must
        // still learn that the whole rack or pallet was left unrecorded.
        const QString texto = (pallet ? tr("O pallet não foi gravado: a etiqueta %1 não gerou pesagem.")
                                      : tr("A gancheira não foi gravada: a etiqueta %1 não gerou pesagem."))
                                  .arg(r.numeroCaixa);
        TocarSom(1);
        executarModal([&] { exibirMensagem(texto, 20); });
    }
    passoFinal();
}

// ---------------------------------------------------------------------------
// Hook rack (G, mode Leitor)

void TF_PesagemDesossaDetalhe::lerGancheira(const QString& codigo)
{
    // The rack's own refusals stop the code and set v_erro like every other
    // refusal of the reading.
    auto recusa = [](QString texto, int fonte) {
        RecusaLeitura r;
        r.texto = std::move(texto);
        r.tamanhoFonte = fonte;
        r.sons = 2;
        r.limpeza = LimpezaRecusa::Rejeicao;
        return r;
    };
    if (formaEntrada() != feLeitor) {
        aplicarRecusaLeitura(
            recusa(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "), 20));
        return;
    }
    // A code that names no rack is an unknown rack.
    const Resultado<qint64> id = decodificarGancheira(codigo);
    if (!id) {
        aplicarRecusaLeitura(recusa(textos::gancheiraNaoEncontrada(), 20));
        return;
    }
    if (const std::optional<RecusaLeitura> r = verificarGancheira(*id, kConexaoLote)) {
        aplicarRecusaLeitura(*r);
        return;
    }
    PedidoLote p;
    p.tipo = TipoLote::Gancheira;
    p.id = *id;
    p.caixas = carregarEtiquetasGancheira(*id, kConexaoLote);
    executarLote(std::move(p));
}

// ---------------------------------------------------------------------------
// Pallet (P): a tendal pallet, else label by label

void TF_PesagemDesossaDetalhe::lerPallet(const QString& codigo)
{
    struct Validando {
        EstadoPesagem& e;
        ~Validando()
        {
            e.ValidandoPallet = false;
            e.vLendoPallet = false;
        }
    } validando{m_estado};
    m_estado.ValidandoPallet = true;
    m_estado.vLendoPallet = true;
    // The raw-material line selected when the code came: a refused family
    // puts it back.
    const OrdemContexto ordemAnterior = m_ctx.ordem;

    // The tendal pallet first; its refusal (v_erro) ends the code here.
    m_estado.v_erro = false;
    if (alimentarPalletTendal(codigo) || m_estado.v_erro)
        return;

    auto recusar = [this](const RecusaLeitura& r) { aplicarRecusaLeitura(r); };
    auto mensagem = [](QString t, int fonte) {
        RecusaLeitura r;
        r.texto = std::move(t);
        r.tamanhoFonte = fonte;
        r.sons = 2;
        r.limpeza = LimpezaRecusa::Rejeicao;
        return r;
    };

    const int modo = formaEntrada();
    if (modo != feLeitor && m_estado.versaoControleEstoque == 1) {
        recusar(mensagem(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "), 20));
        return;
    }
    const Resultado<qint64> id = decodificarPallet(codigo);
    const QString textoId = limparCodigo(codigo).mid(1);
    if (!id) {
        recusar(mensagem(tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(textoId), 16));
        return;
    }
    const qint64 familia = inteiro(m_ctx.ordem.ID_FAMILIA);
    const QList<CaixaLote> caixas = carregarPallet(*id, familia, kConexaoLote);

    // Each product of the pallet selected as the operator would type it
    // (no transaction is open yet, so its own checks may speak); the boxes
    // come in product order, so once per product.
    QString ultimoProduto;
    QList<qint64> ordens;
    for (const CaixaLote& c : caixas) {
        if (c.codigoProduto == ultimoProduto)
            continue;
        ultimoProduto = c.codigoProduto;
        Edit3->setText(c.codigoProduto);
        Edit3Exit();
        ordens << inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
        if (modo != feLeitor && m_estado.versaoControleEstoque == 2) {
            recusar(mensagem(
                tr("É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! "), 20));
            return;
        }
    }

    const QString fora = produtosForaDaFamilia(caixas);
    if (!fora.isEmpty()) {
        Edit6->clear();
        m_estado.CodBarra.clear();
        // Back to the raw-material line the operator had, here and on the
        // production-entry screen.
        if (m_ctx.ordem.ID_ORDEM_PRODUCAO != ordemAnterior.ID_ORDEM_PRODUCAO) {
            m_ctx.ordem = ordemAnterior;
            if (m_ctx.localizarOrdem)
                if (const auto linha = m_ctx.localizarOrdem(ordemAnterior.ID_ORDEM_PRODUCAO))
                    m_ctx.ordem = *linha;
            selecionarOrdemNaCombo(m_ctx.ordem.ID_ORDEM_PRODUCAO);
        }
        RecusaLeitura r =
            mensagem(tr("O(s) Produto(s) %1 não pertence à Família %2").arg(fora, m_ctx.ordem.DESC_FAMILIA), 27);
        // The fields were cleared above; the refusal only sets the flags
        // (and v_erro, which the plant's step left unset).
        r.limpeza = LimpezaRecusa::Sinalizadores;
        aplicarRecusaLeitura(r);
        return;
    }
    m_estado.ValidandoPallet = false;
    if (caixas.isEmpty()) {
        recusar(mensagem(tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(*id), 16));
        return;
    }

    PedidoLote p;
    p.tipo = TipoLote::Pallet;
    p.id = *id;
    p.idFamilia = familia;
    p.caixas = caixas;
    p.idsOrdem = ordens;
    executarLote(std::move(p));
}

} // namespace vorta
