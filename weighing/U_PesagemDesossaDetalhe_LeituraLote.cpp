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

qint64 inteiro(double v) { return qint64(std::llround(v)); }

qint64 inteiro(const QVariant& v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble())); }

} // namespace

// ---------------------------------------------------------------------------
// The reading's state and its kept refusal

TF_PesagemDesossaDetalhe::LoteEmCurso::LoteEmCurso(TF_PesagemDesossaDetalhe& tela)
    : m_tela(tela)
{
    m_tela.m_loteEmCurso = true;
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

FatosLeitura TF_PesagemDesossaDetalhe::fatosLeituraLote() const
{
    FatosLeitura f;
    f.codigoEmpresa = inteiro(m_ctx.linha.CODIGO_EMPRESA);
    f.idLinhaProducao = inteiro(m_ctx.linha.ID_LINHA_PRODUCAO);
    f.versaoControleEstoque = m_estado.versaoControleEstoque;
    f.reclassificaProduto = m_ctx.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA != 0;
    f.controlaProducaoTerminal = m_ctx.parametros.CONTROLA_PRODUCAO_TERMINAL == 1;
    f.nomeTerminal = m_ctx.NomeTerminal;
    f.utilizaQuebraFrio = m_parametros.utiliza_quebra_frio_desossa == 1;
    if (!m_parametros.pecas_maxima_gancheira.isNull())
        f.pecasMaximaGancheira = inteiro(m_parametros.pecas_maxima_gancheira);
    f.utilizaControleProducao = m_estado.utiliza_controle_producao != 0;

    f.idTabelaPcp = inteiro(m_ctx.ordem.ID_TABELA_PCP);
    f.operacao = m_ctx.ordem.OPERACAO;
    f.dataOrdem = m_ctx.dataProducao;
    f.dataAbateOrdem = m_ctx.ordem.Data_Abate;
    f.idOrdemProducao = inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    f.idTabelaPcpLinha = inteiro(m_ctx.ordem.ID_TABELA_PCP);
    f.codigoProdutoLinha = m_ctx.ordem.CODIGO_PRODUTO.toString();

    // The line's and the raw-material line's switches the box checks read
    // (expiry blocking, the reception the line was opened for).
    db::Query q(kConexaoLote);
    q.setSql(QStringList{
        QStringLiteral("SELECT coalesce(l.bloqueia_materia_prima_vencida, 0) AS vencida,"),
        QStringLiteral("       coalesce(l.ativar_validacao_procedencia, 0) AS procedencia,"),
        QStringLiteral("       (SELECT coalesce(o.id_recepcao_produto, 0) FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("         WHERE o.id_ordem_producao = :id_ordem_producao) AS recepcao,"),
        QStringLiteral("       (SELECT coalesce(o.id_recepcao_item_rastreado, 0) FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("         WHERE o.id_ordem_producao = :id_ordem_producao) AS rastreio"),
        QStringLiteral("  FROM vorta_pcp.linha_producao l WHERE l.id_linha_producao = :id_linha_producao"),
    });
    q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(f.idOrdemProducao);
    q.paramByName(QStringLiteral("id_linha_producao")).setAsInteger(f.idLinhaProducao);
    q.open();
    if (!q.isEmpty()) {
        f.bloqueiaMateriaPrimaVencida = q.fieldByName(QStringLiteral("VENCIDA")).asInteger() == 1;
        f.ativarValidacaoProcedencia = q.fieldByName(QStringLiteral("PROCEDENCIA")).asInteger() == 1;
        f.idRecepcaoProduto = q.fieldByName(QStringLiteral("RECEPCAO")).asInteger();
        f.idRecepcaoItemRastreado = q.fieldByName(QStringLiteral("RASTREIO")).asInteger();
    }

    f.modoEntrada = formaEntrada();
    f.produtoInformado = Edit3->text().trimmed();
    f.textoEtiqueta = Edit6->text();
    f.vFormaMovimentacao = m_estado.vFormaMovimentacao;
    f.lendoGancheira = m_estado.lendo_gancheira;
    f.lendoPallet = m_estado.vLendoPallet;
    f.validandoPallet = m_estado.ValidandoPallet;
    f.processoEtiqueta = m_estado.ProcessoEtiqueta;
    f.erroUSB = m_estado.erroUSB;
    return f;
}

namespace {

// The reading's refusal, as the reading shows it: the message form at its
// size (which sounds by itself) plus the screen's error sound where the step
// plays it, or the plain boxes.
std::function<void()> caixaRecusa(TF_PesagemDesossaDetalhe& tela, const RecusaLeitura& r)
{
    return [&tela, r] {
        if (r.sons > 1)
            tela.TocarSom(1);
        switch (r.face) {
        case FaceRecusa::Mensagem:
            exibirMensagem(r.texto, r.tamanhoFonte);
            break;
        case FaceRecusa::Informacao:
            QMessageBox::information(&tela, TF_PesagemDesossaDetalhe::tr("Informação"), r.texto);
            break;
        case FaceRecusa::ErroDialogo:
            QMessageBox::critical(&tela, TF_PesagemDesossaDetalhe::tr(".:: Erro ::."), r.texto);
            break;
        }
    };
}

} // namespace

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

    auto recusar = [&](const RecusaLeitura& r) {
        m_estado.v_erro = true;
        if (m_estado.lendo_gancheira)
            m_estado.erroEtqGancheira = true;
        if (CheckBox2->isChecked() && (formaEntrada() == feLeitor || formaEntrada() == feLeitorBalanca)
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            m_estado.erroUSB = true;
        mostrarRecusa(caixaRecusa(*this, r));
        return DesfechoCaixa{false, r.texto};
    };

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
                return recusar(r);
            }
        }
    }

    const ResultadoLeitura lido = validarEtiquetaCaixa(caixa.numeroCaixa, fatosLeituraLote(), kConexaoLote);
    if (!lido.ok())
        return recusar(*lido.recusa);

    const EtiquetaAceita& a = *lido.aceita;
    pesagem::aplicarEtiquetaAceita(m_estado, a);
    Edit3->setText(a.produto);
    Label13->setText(a.descricaoProduto);
    if (a.pesoGramas)
        Edit2->setText(textoKg(*a.pesoGramas));
    if (a.ajustaPecas) {
        SpinGancheira->setValue(int(std::clamp<qint64>(a.pecas, SpinGancheira->minimum(), SpinGancheira->maximum())));
        if (a.pecas > 1)
            cbGancheira->setChecked(true);
    }
    if (a.idEspecie)
        selecionarPorChave(DBLookupComboBox1, Q_Especie, QStringLiteral("ID_ESPECIE_GADO"), *a.idEspecie);
    if (a.idTipificacao)
        selecionarPorChave(DBLookupComboBox2, Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO"), *a.idTipificacao);
    if (a.idQualidade)
        selecionarPorChave(DBLookupComboBox3, Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA"), *a.idQualidade);

    // The box's own press of B_Confirma: the only one confirmar takes while
    // the reading runs.
    m_ultimaGravacao = ResultadoGravacao{};
    B_Confirma->setEnabled(true);
    {
        struct Pressao {
            bool& f;
            ~Pressao() { f = false; }
        } pressao{m_confirmacaoDoLote};
        m_confirmacaoDoLote = true;
        confirmar(OrigemConfirmacao::Etiqueta);
    }
    if (m_ultimaGravacao.gravada())
        return DesfechoCaixa{true, {}};
    // Refused by the confirmation (its box is kept), failed, or nothing to
    // record: the rack or pallet is not complete.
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
    auto recusar = [this](const RecusaLeitura& r) {
        m_estado.v_erro = true;
        Edit6->clear();
        m_estado.CodBarra.clear();
        if (CheckBox2->isChecked()) {
            Edit6->setEnabled(true);
            Edit6->setFocus();
        }
        mostrarRecusa(caixaRecusa(*this, r));
    };
    if (formaEntrada() != feLeitor) {
        RecusaLeitura r;
        r.texto = tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! ");
        r.tamanhoFonte = 20;
        r.sons = 2;
        recusar(r);
        return;
    }
    const Resultado<qint64> id = decodificarGancheira(codigo);
    if (!id) {
        RecusaLeitura r;
        r.texto = textos::gancheiraNaoEncontrada();
        r.tamanhoFonte = 20;
        r.sons = 2;
        recusar(r);
        return;
    }
    if (const std::optional<RecusaLeitura> r = verificarGancheira(*id, kConexaoLote)) {
        recusar(*r);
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

    auto recusar = [this](const RecusaLeitura& r) {
        m_estado.v_erro = true;
        if (CheckBox2->isChecked() && (formaEntrada() == feLeitor || formaEntrada() == feLeitorBalanca)
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            m_estado.erroUSB = true;
        Edit6->clear();
        m_estado.CodBarra.clear();
        if (CheckBox2->isChecked()) {
            Edit6->setEnabled(true);
            Edit6->setFocus();
        }
        mostrarRecusa(caixaRecusa(*this, r));
    };
    auto mensagem = [](QString t, int fonte) {
        RecusaLeitura r;
        r.texto = std::move(t);
        r.tamanhoFonte = fonte;
        r.sons = 2;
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
    for (const CaixaLote& c : caixas) {
        if (c.codigoProduto == ultimoProduto)
            continue;
        ultimoProduto = c.codigoProduto;
        Edit3->setText(c.codigoProduto);
        Edit3Exit();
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
        m_estado.v_erro = true;
        const RecusaLeitura r =
            mensagem(tr("O(s) Produto(s) %1 não pertence à Família %2").arg(fora, m_ctx.ordem.DESC_FAMILIA), 27);
        mostrarRecusa(caixaRecusa(*this, r));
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
    executarLote(std::move(p));
}

} // namespace vorta
