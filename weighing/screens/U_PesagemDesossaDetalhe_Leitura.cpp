// Reading a label on the weighing screen: a code from the serial reader,
// the label field (typed or a keyboard reader), the typed-code box or the
// hook-rack label dialog is cleaned, checked by the widget-free label checks
// (ValidacaoEtiqueta, CodigosBarras) and applied here: the accepted label
// fills the fields and opens or confirms the weighing; a refusal shows its
// box, plays its sounds and applies exactly the clean-up it names.
//
// One code at a time. While a code (or the rack or pallet it started) is
// processed the reader is paused: whatever it delivers meanwhile is dropped,
// not kept for later, so a label scanned again while a refusal box is up is
// never recorded behind the operator's back. The pause is a scope guard, so
// the reader comes back on every path, an exception included.

#include "U_PesagemDesossaDetalhe.h"

#include "CodigosBarras.h"
#include "Erros.h"
#include "NumEdit.h"
#include "PacoteDados.h"
#include "PortaSerial.h"
#include "Query.h"
#include "RegrasDestino.h"
#include "TarasPesagem.h"
#include "U_Mensagem.h"
#include "U_VORTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace vorta {

using namespace pesagem;

namespace {

const QString kConexaoLeitura = QStringLiteral("Data_Base");

qint64 inteiro(double v) { return qint64(std::llround(v)); }

bool modoLeitor(int modo) { return modo == feLeitor || modo == feLeitorBalanca; }

// What the reading needs of the selected raw-material line and its
// production line that the screen does not keep: one look-up per code, so
// a flag changed in the office holds from the next label on.
struct DadosLinhaLeitura {
    bool bloqueiaVencida = false;
    bool validaProcedencia = false;
    bool localizaMateriaPrima = false;
    bool loteAbateEtiqueta = false;
    bool ignoraLeitura = false;
    qint64 idRecepcaoProduto = 0;
    qint64 idRecepcaoItemRastreado = 0;
    qint64 sequencialProdutoLinha = 0;
};

DadosLinhaLeitura carregarDadosLinha(qint64 idLinha, qint64 empresa, qint64 idOrdem, qint64 idTabela)
{
    db::Query q(kConexaoLeitura);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*LEITURAETIQUETA*/"),
        QStringLiteral("       CAST(coalesce(l.bloqueia_materia_prima_vencida, 0) AS integer) AS bloqueia,"),
        QStringLiteral("       CAST(coalesce(l.ativar_validacao_procedencia, 0) AS integer) AS procedencia,"),
        QStringLiteral("       CAST(coalesce(pa.localiza_materia_prima_desossa, 0) AS integer) AS localiza,"),
        QStringLiteral("       t.lote_abate_etiqueta,"),
        QStringLiteral("       CAST(coalesce(o.ignora_leitura_etiqueta, 0) AS integer) AS ignora,"),
        QStringLiteral("       CAST(coalesce(o.id_recepcao_produto, 0) AS bigint) AS id_recepcao_produto,"),
        QStringLiteral("       CAST(coalesce(o.id_recepcao_item_rastreado, 0) AS bigint) AS id_recepcao_item_rastreado,"),
        QStringLiteral("       CAST(coalesce(o.sequencial_produto, 0) AS bigint) AS sequencial_produto"),
        QStringLiteral("  FROM (SELECT 1) x"),
        QStringLiteral("  LEFT JOIN vorta_pcp.linha_producao l ON l.id_linha_producao = :id_linha_producao"),
        QStringLiteral("  LEFT JOIN LATERAL (SELECT p.localiza_materia_prima_desossa FROM vorta_pcp.parametros p"),
        QStringLiteral("                      WHERE p.codigo_empresa = :codigo_empresa LIMIT 1) pa ON true"),
        QStringLiteral("  LEFT JOIN vorta_pcp.ordem_producao o ON o.id_ordem_producao = :id_ordem_producao"),
        QStringLiteral("  LEFT JOIN vorta_pcp.tabela_pcp t ON t.id_tabela_pcp = :id_tabela_pcp"),
    });
    q.paramByName(QStringLiteral("id_linha_producao")).setAsInteger(idLinha);
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(idOrdem);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabela);
    q.open();
    DadosLinhaLeitura d;
    if (q.isEmpty())
        return d;
    d.bloqueiaVencida = q.fieldByName(QStringLiteral("bloqueia")).asInteger() == 1;
    d.validaProcedencia = q.fieldByName(QStringLiteral("procedencia")).asInteger() == 1;
    d.localizaMateriaPrima = q.fieldByName(QStringLiteral("localiza")).asInteger() == 1;
    const QString lote = q.fieldByName(QStringLiteral("lote_abate_etiqueta")).asString().trimmed();
    d.loteAbateEtiqueta = !lote.isEmpty() && lote != QLatin1String("0");
    d.ignoraLeitura = q.fieldByName(QStringLiteral("ignora")).asInteger() == 1;
    d.idRecepcaoProduto = q.fieldByName(QStringLiteral("id_recepcao_produto")).asInteger();
    d.idRecepcaoItemRastreado = q.fieldByName(QStringLiteral("id_recepcao_item_rastreado")).asInteger();
    d.sequencialProdutoLinha = q.fieldByName(QStringLiteral("sequencial_produto")).asInteger();
    return d;
}

// The packet handler's own refusals: no sound of the screen's, the handler
// clean-up.
RecusaLeitura recusaManipulador(const QString& texto, int fonte)
{
    RecusaLeitura r;
    r.texto = texto;
    r.tamanhoFonte = fonte;
    r.sons = 1; // the message form's
    r.limpeza = LimpezaRecusa::Manipulador;
    return r;
}

RecusaLeitura recusaRejeicao(const QString& texto, int fonte)
{
    RecusaLeitura r;
    r.texto = texto;
    r.tamanhoFonte = fonte;
    r.sons = 2; // the message form's and the screen's
    r.limpeza = LimpezaRecusa::Rejeicao;
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// The reader's pause

class TF_PesagemDesossaDetalhe::PausaLeitor {
public:
    explicit PausaLeitor(TF_PesagemDesossaDetalhe& tela)
        : m_tela(tela)
    {
        m_tela.m_processandoCodigo = true;
        m_tela.m_loteNoCodigo = false;
    }
    ~PausaLeitor()
    {
        m_tela.m_processandoCodigo = false;
        // What the reader sent while this code ran is read after it, as its
        // own step: the newest complete code is kept and read next (after a
        // rack or pallet run every one is refused with the error sound).
        const bool descartar = m_tela.m_loteNoCodigo;
        TF_PesagemDesossaDetalhe* tela = &m_tela;
        QMetaObject::invokeMethod(
            tela, [tela, descartar] { tela->drenarLeitor(descartar); }, Qt::QueuedConnection);
        m_tela.agendarLeituraPendente();
    }
    PausaLeitor(const PausaLeitor&) = delete;
    PausaLeitor& operator=(const PausaLeitor&) = delete;

private:
    TF_PesagemDesossaDetalhe& m_tela;
};

// ---------------------------------------------------------------------------
// What the checks know

FatosLeitura TF_PesagemDesossaDetalhe::fatosLeitura() const
{
    FatosLeitura f;
    f.codigoEmpresa = inteiro(m_ctx.linha.CODIGO_EMPRESA);
    f.idLinhaProducao = inteiro(m_ctx.linha.ID_LINHA_PRODUCAO);
    const DadosLinhaLeitura d = carregarDadosLinha(f.idLinhaProducao, f.codigoEmpresa,
                                                   inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO),
                                                   inteiro(m_ctx.ordem.ID_TABELA_PCP));
    f.bloqueiaMateriaPrimaVencida = d.bloqueiaVencida;
    f.ativarValidacaoProcedencia = d.validaProcedencia;
    f.versaoControleEstoque = m_estado.versaoControleEstoque;
    f.reclassificaProduto = m_ctx.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA != 0;
    f.localizaMateriaPrima = d.localizaMateriaPrima;
    f.controlaProducaoTerminal = m_ctx.parametros.CONTROLA_PRODUCAO_TERMINAL == 1;
    f.nomeTerminal = m_ctx.NomeTerminal;
    f.utilizaQuebraFrio = m_parametros.utiliza_quebra_frio_desossa == 1;
    // The pieces spin box's own maximum: a label is never refused for a
    // count the spin box would take, nor accepted with one it would cut.
    f.pecasMaximaGancheira = limitesGancheira(m_parametros.pecas_maxima_gancheira).maximo;
    f.utilizaControleProducao = m_estado.utiliza_controle_producao != 0;

    f.idTabelaPcp = inteiro(m_ctx.ordem.ID_TABELA_PCP);
    f.operacao = m_ctx.ordem.OPERACAO;
    f.dataOrdem = m_ctx.dataProducao;
    f.dataAbateOrdem = m_ctx.ordem.Data_Abate;
    f.loteAbateEtiqueta = d.loteAbateEtiqueta;

    f.idOrdemProducao = inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    f.idTabelaPcpLinha = f.idTabelaPcp;
    f.codigoProdutoLinha = m_ctx.ordem.CODIGO_PRODUTO.isNull() ? QString() : m_ctx.ordem.CODIGO_PRODUTO.toString();
    f.idRecepcaoProduto = d.idRecepcaoProduto;
    f.idRecepcaoItemRastreado = d.idRecepcaoItemRastreado;

    f.modoEntrada = formaEntrada();
    f.produtoInformado = Edit3->text().trimmed();
    f.textoEtiqueta = Edit6->text().trimmed();
    f.vFormaMovimentacao = m_estado.vFormaMovimentacao;
    f.lendoGancheira = m_estado.lendo_gancheira;
    f.lendoPallet = m_estado.vLendoPallet;
    f.validandoPallet = m_estado.ValidandoPallet;
    f.processoEtiqueta = m_estado.ProcessoEtiqueta;
    f.erroUSB = m_estado.erroUSB;
    return f;
}

// ---------------------------------------------------------------------------
// Sources of codes

void TF_PesagemDesossaDetalhe::LerCodigoBarraAcumulado(const QString& codigo) { DataPacketLeitorPacket(codigo); }

void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    if (m_fechando || m_processandoCodigo)
        return;
    // Only what the operator (or a keyboard reader) typed is read: the field
    // also shows the code of the serial reader and keeps a read label in
    // mode 3, and leaving it then (a dialog taking the focus) must not read
    // that label a second time.
    if (!Edit6->isModified())
        return;
    Edit6->setModified(false);
    const QString texto = limparCodigo(Edit6->text());
    // The field takes no second code while this one is processed.
    Edit6->setEnabled(texto.isEmpty());
    const int modo = formaEntrada();
    if (CheckBox2->isChecked() && modoLeitor(modo) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        m_leitura.setLeitorUsb(false);
        m_estado.erroUSB = false;
    }
    bool abortado = false;
    if (!texto.isEmpty()) {
        PausaLeitor pausa(*this);
        abortado = !lerCodigo(texto);
    }
    if (abortado)
        return;
    if (m_estado.erroUSB) {
        Edit6->clear();
        m_estado.CodBarra.clear();
        Edit6->setEnabled(true);
    }
    if (m_leitura.leitorUsb() || m_estado.erroUSB) {
        CheckBox2->setChecked(true);
        CheckBox2Click();
    }
    if (!Edit6->text().trimmed().isEmpty()) {
        const qint64 lote = inteiro(m_estado.id_lote_entrada);
        if (auto r = verificarProcedenciaEtiqueta(inteiro(m_estado.id_carcaca_pesagem),
                                                  lote > 0 ? std::optional<qint64>(lote) : std::nullopt,
                                                  fatosLeitura(), kConexaoLeitura)) {
            aplicarRecusaLeitura(*r);
            Edit6->setEnabled(true);
            Edit6->clear();
        }
    }
}

void TF_PesagemDesossaDetalhe::DataPacketLeitorPacket(const QString& texto)
{
    // One code at a time: a code handed over while another one runs (the
    // rack dialog's field left while a box of this code is up, a packet
    // delivered inside a dialog) waits for it to end, as a scanned one does.
    if (m_fechando)
        return;
    if (m_processandoCodigo) {
        guardarLeituraDuranteCodigo(texto);
        return;
    }
    PausaLeitor pausa(*this);
    lerCodigo(texto);
}

bool TF_PesagemDesossaDetalhe::lerCodigo(const QString& texto)
{
    const int modo = formaEntrada();
    // 2.1: control characters go before anything sees the code (a NUL would
    // cut the bound text and find another label).
    const QString codigo = limparCodigo(texto);
    m_estado.CodBarra = codigo;
    if (Edit6->text() != codigo)
        Edit6->setText(codigo);

    bool seguir = true;
    if (!codigo.isEmpty()) {
        const Preparo p = prepararCodigo(codigo);
        if (p == Preparo::Abortar)
            return false;
        if (p == Preparo::Seguir)
            processarCodigoBarras();
        if (m_abortarCodigo)
            seguir = false;
    }
    m_abortarCodigo = false;

    // 2.7
    if (seguir && !CheckBox2->isChecked()) {
        if (modo == feLeitor)
            focusNextChild();
        else if (Edit2->isEnabled() && Edit2->isVisible())
            Edit2->setFocus();
    }
    // 2.8 (the reader resumes with the pause's end)
    if (!CheckBox2->isChecked() && modo == feLeitor) {
        Edit6->setEnabled(true);
        Edit6->clear();
    }
    m_estado.CodBarra.clear();
    if (!seguir)
        return false;
    // 2.9
    if (CheckBox2->isChecked() && CheckBox2->isVisible() && modo == feLeitor) {
        CheckBox2->setChecked(false);
        CheckBox2Click();
    }
    if (modo == feBalanca || modo == feLeitorBalanca) {
        m_leitura.setPesando(!m_estado.v_erro);
        m_leitura.setValidarNovaPesagem(true);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Before the dispatch (the packet handler's own checks)

TF_PesagemDesossaDetalhe::Preparo TF_PesagemDesossaDetalhe::prepararCodigo(const QString& codigo)
{
    const TipoCodigo tipo = classificarCodigo(codigo);
    const int modo = formaEntrada();
    FatosLeitura f = fatosLeitura();

    // A product moved without labels refuses every label of it.
    const auto semMovimentacaoEtiqueta = [&](const EtiquetaEstoque& e) {
        if (e.formaMovimentacao != QLatin1String("S") || e.movimentacaoProducao != QLatin1String("M"))
            return false;
        Edit3->setText(e.codigoProduto);
        Edit3Exit();
        aplicarRecusaLeitura(recusaManipulador(
            tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!"),
            20));
        return true;
    };
    // The origin of the label just read; a refusal is the error box and a
    // silent abort.
    const auto procedenciaRecusada = [&](const std::optional<EtiquetaEstoque>& e) {
        if (Edit6->text().trimmed().isEmpty())
            return false;
        const auto r = verificarProcedenciaEtiqueta(
            0, e ? std::optional<qint64>(e->idLoteEntrada) : std::nullopt, fatosLeitura(), kConexaoLeitura);
        if (!r)
            return false;
        aplicarRecusaLeitura(*r);
        Edit6->clear();
        return true;
    };
    // localizarOrdemMateriaPrima; false when it refused.
    const auto localizarOrdem = [&](qint64 sequencial) {
        const ResultadoOrdem o = localizarOrdemMateriaPrima(sequencial, fatosLeitura(), kConexaoLeitura);
        if (o.recusa) {
            aplicarRecusaLeitura(*o.recusa);
            return false;
        }
        if (o.linha)
            selecionarLinhaMateriaPrima(*o.linha);
        return true;
    };

    if (tipo == TipoCodigo::Rastreabilidade) {
        // 2.4: a quartered piece.
        const std::optional<EtiquetaEstoque> e = carregarEtiqueta(codigo, f.codigoEmpresa, kConexaoLeitura);
        if (e && semMovimentacaoEtiqueta(*e))
            return Preparo::Parar;
        if (e && e->especieMovimento == QLatin1String("DEV") && e->liberado == 0) {
            aplicarRecusaLeitura(recusaManipulador(
                tr("Operação não permitida! Esta etiqueta é de origem ") + QLatin1Char('"') + tr("Devolução")
                    + QLatin1Char('"')
                    + tr(" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida "
                         "desta etiqueta!"),
                20));
            return Preparo::Parar;
        }
        if (e && f.idOrdemProducao != 0 && f.idRecepcaoItemRastreado != 0
            && f.idRecepcaoItemRastreado != e->idRastreioOrigem) {
            aplicarRecusaLeitura(recusaManipulador(
                tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta "
                   "Lida ( %1 ) !")
                    .arg(e->idRastreioOrigem),
                20));
            return Preparo::Parar;
        }
        const bool qa = produtoQuarteioAutomatico(f.codigoProdutoLinha, kConexaoLeitura);
        if (qa) {
            Edit3->setText(f.codigoProdutoLinha);
            Edit3Exit();
            const ResultadoOrdemTendal t = existeOrdemTendalAtiva(f.codigoEmpresa, kConexaoLeitura);
            if (!t.existe) {
                const QString texto = t.mensagem;
                const int fonte = t.tamanhoFonte > 0 ? t.tamanhoFonte : 20;
                const bool som = t.somErro;
                mostrarRecusa([this, texto, fonte, som] {
                    if (som)
                        TocarSom(1);
                    exibirMensagem(texto, fonte);
                });
                m_estado.v_erro = true;
                return Preparo::Parar;
            }
            m_estado.id_tabela_pcp_tendal = double(t.id_tabela_pcp_tendal);
        }
        if (!e && !(modoLeitor(modo) && qa)) {
            aplicarRecusaLeitura(recusaManipulador(tr("Etiqueta não localizada no estoque!"), 20));
            return Preparo::Parar;
        }
        const qint64 sequencial = e ? e->sequencialProduto : carregarDadosLinha(f.idLinhaProducao, f.codigoEmpresa,
                                                                               f.idOrdemProducao, f.idTabelaPcp)
                                                                 .sequencialProdutoLinha;
        // A record that does not decode is refused by the traceability step
        // with its own text; it is never looked up by a half-read number.
        if (const std::optional<qint64> registro = registroAbateDoCodigo(codigo)) {
            const ResultadoOrdem o = validarLoteAbateOrdem(sequencial, *registro, f, kConexaoLeitura);
            if (o.recusa) {
                aplicarRecusaLeitura(*o.recusa);
                return Preparo::Parar;
            }
            if (o.linha && !m_estado.ValidandoPallet)
                selecionarLinhaMateriaPrima(*o.linha);
        }
        if (procedenciaRecusada(e))
            return Preparo::Abortar;
        return localizarOrdem(sequencial) ? Preparo::Seguir : Preparo::Parar;
    }

    if (tipo != TipoCodigo::PalletAgrupado && Edit3->isEnabled() && Edit3->isVisible()) {
        // 2.5: a label whose number is the whole code selects its order and
        // product before the dispatch.
        const std::optional<EtiquetaEstoque> e = carregarEtiqueta(codigo, f.codigoEmpresa, kConexaoLeitura);
        if (e) {
            if (semMovimentacaoEtiqueta(*e))
                return Preparo::Parar;
            if (!localizarOrdem(e->sequencialProduto))
                return Preparo::Parar;
            if (procedenciaRecusada(e))
                return Preparo::Abortar;
            Edit3->setText(e->codigoProduto);
            Edit3->setFocus();
            Edit3Exit();
        }
    }
    return Preparo::Seguir;
}

void TF_PesagemDesossaDetalhe::selecionarLinhaMateriaPrima(const LinhaMateriaPrima& linha)
{
    if (m_estado.ValidandoPallet)
        return;
    for (int i = 0; i < m_ordens.size(); ++i) {
        if (inteiro(m_ordens[i].ID_ORDEM_PRODUCAO) != linha.idOrdemProducao)
            continue;
        if (i != m_indiceOrdemCombo) {
            {
                QSignalBlocker b(cmbOrdemProducao);
                cmbOrdemProducao->setCurrentIndex(i);
            }
            cmbOrdemProducaoClick(i);
        }
        break;
    }
    const bool manter = m_ctx.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA != 0 && !Edit3->text().trimmed().isEmpty();
    if (!manter && !linha.codigoProduto.isEmpty())
        Edit3->setText(linha.codigoProduto);
    Edit3Exit();
}

// ---------------------------------------------------------------------------
// The dispatch

void TF_PesagemDesossaDetalhe::processarCodigoBarras()
{
    const QString codigo = m_estado.CodBarra;
    if (codigo.isEmpty())
        return;
    const int modo = formaEntrada();

    // 3.1: a rack dialog cancelled by the operator goes with the next code.
    if (m_leituraEtiquetas && m_leituraEtiquetas->resultadoModal() == mrCancel)
        liberarLeituraEtiquetas();

    // 3.2
    const DadosLinhaLeitura linha =
        carregarDadosLinha(inteiro(m_ctx.linha.ID_LINHA_PRODUCAO), inteiro(m_ctx.linha.CODIGO_EMPRESA),
                           inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO), inteiro(m_ctx.ordem.ID_TABELA_PCP));
    if (linha.ignoraLeitura) {
        aplicarRecusaLeitura(recusaRejeicao(tr("Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta "
                                               "Matéria-Prima!")
                                                .arg(inteiro(m_ctx.ordem.ID_TABELA_PCP)),
                                            14));
        if (edtTaraGancheira->isEnabled() && edtTaraGancheira->isVisible())
            edtTaraGancheira->setFocus();
        m_estado.v_erro = true;
        return;
    }

    // 3.3
    m_estado.v_erro = false;
    m_estado.lendo_pallet = false;
    if (m_estado.utiliza_rendimento != 1 && m_ctx.ordem.SITUACAO == QLatin1String("A")) {
        mostrarRecusa([this] {
            QMessageBox::warning(this, tr("Aviso"), tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        });
        habilitarControles(this, false);
        B_Sair->setEnabled(true);
        m_estado.v_erro = true;
        return;
    }

    // 3.4: nothing of the label before may reach the checks of this one.
    reiniciarEtiquetaLida(m_estado);
    const EtapaLeitura etapa =
        rotearCodigo(codigo, modo, m_estado.versaoControleEstoque, m_ctx.ordem.OPERACAO);
    if (etapa == EtapaLeitura::Pallet)
        m_estado.vLendoPallet = true;

    // 3.5
    switch (etapa) {
    case EtapaLeitura::Nenhuma:
        return;
    case EtapaLeitura::Gancheira:
        lerGancheira(codigo);
        break;
    case EtapaLeitura::GancheiraForaDoModo:
        // Refused, so the code ends here as every refusal does.
        aplicarRecusaLeitura(recusaRejeicao(
            tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "), 20));
        break;
    case EtapaLeitura::Pallet:
        lerPallet(codigo);
        break;
    case EtapaLeitura::PalletAgrupado:
        m_estado.vLendoPalletAgrupadoPorLote = alimentarPalletAgrupadoPorLote(codigo);
        break;
    case EtapaLeitura::PalletAgrupadoForaDoModo:
        aplicarRecusaLeitura(recusaRejeicao(tr("É Necessário informar a Forma de Entrada Leitor e Balança para a "
                                               "leitura de Produtos Agrupados por Lote! "),
                                            20));
        break;
    case EtapaLeitura::EtiquetaRastreabilidade:
    case EtapaLeitura::EtiquetaCaixa:
    case EtapaLeitura::RastreabilidadeInvalida: {
        const ResultadoLeitura x = lerEtiquetaCaixaOuPeca(codigo, fatosLeitura(), kConexaoLeitura);
        if (x.ok())
            aplicarEtiquetaAceita(*x.aceita);
        else
            aplicarRecusaLeitura(*x.recusa);
        break;
    }
    }

    // 3.6: the code of the last attempt that recorded nothing, read again on
    // a stable scale, waits until the scale is unloaded.
    if (!m_estado.v_erro && corLiquidoAtual() == CorPeso::Verde && !m_estado.vUltimoCodigoBarraConfirmado.isEmpty()
        && codigo == m_estado.vUltimoCodigoBarraConfirmado)
        m_leitura.setNovaPesagem(false);
}

// ---------------------------------------------------------------------------
// Applying the outcome

void TF_PesagemDesossaDetalhe::aplicarEtiquetaAceita(const EtiquetaAceita& a)
{
    pesagem::aplicarEtiquetaAceita(m_estado, a);
    const int modo = formaEntrada();
    if (!a.produto.isEmpty() && Edit3->text().trimmed() != a.produto)
        Edit3->setText(a.produto);
    if (!a.descricaoProduto.isEmpty())
        Label13->setText(a.descricaoProduto);
    if (a.pesoGramas && modo != feLeitorBalanca)
        Edit2->setText(textoKg(*a.pesoGramas));
    if (a.ajustaPecas) {
        SpinGancheira->setValue(int(qBound(qint64(SpinGancheira->minimum()), a.pecas, qint64(SpinGancheira->maximum()))));
        if (a.pecas > 1)
            cbGancheira->setChecked(true);
    }

    const bool acumulada = a.rastreabilidade && a.acao == AcaoAposLeitura::AbrirPesagem && cbGancheira->isChecked()
                           && SpinGancheira->value() > 1;
    if (acumulada) {
        if (!acumularEtiquetaGancheira(a))
            return;
    } else if (a.idEspecie || a.idTipificacao || a.idQualidade) {
        if (a.idEspecie)
            selecionarPorChave(DBLookupComboBox1, Q_Especie, QStringLiteral("ID_ESPECIE_GADO"), *a.idEspecie);
        if (a.idTipificacao)
            selecionarPorChave(DBLookupComboBox2, Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO"),
                               *a.idTipificacao);
        if (a.idQualidade)
            selecionarPorChave(DBLookupComboBox3, Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA"),
                               *a.idQualidade);
        for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
            c->setEnabled(false);
    } else {
        // No carcass for this label: its weighing takes the operator's
        // classes, not those a label before it (a traceability label, the
        // previous box of a rack) filled in.
        selecionarClassificacaoAtual();
        for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
            c->setEnabled(true);
    }

    switch (a.acao) {
    case AcaoAposLeitura::Nenhuma:
        return;
    case AcaoAposLeitura::AbrirPesagem:
        abrirPesagemLida();
        return;
    case AcaoAposLeitura::Confirmar:
        B_Confirma->setEnabled(true);
        confirmar(OrigemConfirmacao::Etiqueta);
        return;
    }
}

void TF_PesagemDesossaDetalhe::abrirPesagemLida()
{
    Edit3Exit();
    if (m_estado.v_erro)
        return;
    SpeedButton10->setEnabled(true);
    if (f1LeAbrir())
        SpeedButton10Click();
}

void TF_PesagemDesossaDetalhe::aplicarRecusaLeitura(const RecusaLeitura& r)
{
    const int modo = formaEntrada();
    const QString texto = r.texto;
    const int fonte = r.tamanhoFonte;
    const FaceRecusa face = r.face;
    // The message form plays one error sound of its own.
    const int extras = face == FaceRecusa::Mensagem ? std::max(0, r.sons - 1) : r.sons;
    // A refused code leaves no pallet to dismantle: the next weighing's
    // label is read again, and only an accepted one names its pallet.
    m_estado.id_pallet_desmontar = 0;
    mostrarRecusa([this, texto, fonte, face, extras] {
        for (int i = 0; i < extras; ++i)
            TocarSom(1);
        switch (face) {
        case FaceRecusa::Mensagem:
            exibirMensagem(texto, fonte);
            break;
        case FaceRecusa::Informacao:
            QMessageBox::information(this, tr("Informação"), texto);
            break;
        case FaceRecusa::ErroDialogo:
            QMessageBox::critical(this, tr("Erro"), texto);
            break;
        }
    });

    switch (r.limpeza) {
    case LimpezaRecusa::Rejeicao:
        if (CheckBox2->isChecked() && modoLeitor(modo) && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            m_estado.erroUSB = true;
        if (m_estado.lendo_gancheira)
            m_estado.erroEtqGancheira = true;
        if (CheckBox2->isChecked()) {
            Edit6->setEnabled(true);
            Edit6->clear();
            m_estado.CodBarra.clear();
            Edit6->setFocus();
        }
        break;
    case LimpezaRecusa::Manipulador:
        Edit6->clear();
        m_estado.CodBarra.clear();
        Edit6->setEnabled(true);
        LimpaDados();
        if (Edit3->isReadOnly())
            Edit3->clear();
        break;
    case LimpezaRecusa::Curta:
        Edit6->setEnabled(true);
        Edit6->clear();
        Edit6->setFocus();
        m_estado.CodBarra.clear();
        if (r.abortar)
            m_leitura.setPesando(false);
        break;
    case LimpezaRecusa::Sinalizadores:
        if (r.erroUSB)
            m_estado.erroUSB = true;
        break;
    }
    if (r.vErro)
        m_estado.v_erro = true;
    if (r.focoProduto && Edit3->isEnabled() && Edit3->isVisible())
        Edit3->setFocus();
    if (r.abortar)
        m_abortarCodigo = true;
}

// ---------------------------------------------------------------------------
// The hook rack read piece by piece

void TF_PesagemDesossaDetalhe::abrirLeituraEtiquetas()
{
    if (!m_leituraEtiquetas) {
        auto* d = new TF_PesagemDesossaLeituraEtiqueta(this);
        d->tela.lerCodigoBarraAcumulado = [this](const QString& c) { LerCodigoBarraAcumulado(c); };
        d->tela.leitorTeclado = [this] {
            return modoLeitor(formaEntrada()) && parametroPeriferico.TipoLeitor == QLatin1String("L");
        };
        d->tela.leituraManual = [this] { return CheckBox2->isChecked(); };
        d->tela.executarModal = [this](const std::function<void()>& f) { executarModal(f); };
        m_leituraEtiquetas = d;
    }
    setLeituraEtiquetasAberta(true);
    m_leituraEtiquetas->show();
}

void TF_PesagemDesossaDetalhe::liberarLeituraEtiquetas()
{
    setLeituraEtiquetasAberta(false);
    if (!m_leituraEtiquetas)
        return;
    // The dialog may be on the stack (its field handed the code that led
    // here): it goes when control is back in the event loop.
    TF_PesagemDesossaLeituraEtiqueta* d = m_leituraEtiquetas;
    m_leituraEtiquetas = nullptr;
    d->hide();
    d->deleteLater();
}

bool TF_PesagemDesossaDetalhe::acumularEtiquetaGancheira(const EtiquetaAceita& a)
{
    const int pecas = SpinGancheira->value();
    if (ganchos.leituraEtiquetas)
        ganchos.leituraEtiquetas(*this);
    TF_PesagemDesossaLeituraEtiqueta* d = m_leituraEtiquetas;
    if (!d)
        return false;
    d->setQtdRegistros(pecas);
    const auto semSom = [this](const QString& texto, int fonte) {
        RecusaLeitura r;
        r.texto = texto;
        r.tamanhoFonte = fonte;
        r.sons = 1; // the message form's only
        r.limpeza = LimpezaRecusa::Sinalizadores;
        r.vErro = false;
        aplicarRecusaLeitura(r);
    };
    // The same piece twice in one rack would be weighed twice.
    for (const EtiquetaGancheira& l : d->etiquetas())
        if (l.codbarEtiqueta == a.codBarra) {
            semSom(tr("Etiqueta já Lida!"), 30);
            return false;
        }
    if (d->quantidadeLidas() >= pecas) {
        d->AtualizaResumoEtiquetas();
        semSom(tr("Já foram lidas todas as %1 etiquetas informadas na Gancheira!").arg(pecas) + QLatin1Char('\n')
                   + tr("Pese o Produto ou aumente a quantidade de Peças da Gancheira."),
               20);
        return false;
    }
    EtiquetaGancheira g;
    g.idRegistroAbate = a.idRegistroAbate;
    g.idEspecie = a.idEspecie;
    g.idTipificacao = a.idTipificacao;
    g.idQualidade = a.idQualidade;
    g.codbarEtiqueta = a.codBarra;
    g.banda = a.banda;
    g.tipoPeca = a.tipoPeca;
    g.idEnderecoAlmoxarifado = a.idEnderecoAlmoxarifado;
    g.idCarcacaPesagem = a.idCarcacaPesagem;
    g.idLoteEntrada = a.idLoteEntrada;
    const DadosLinhaLeitura linha =
        carregarDadosLinha(inteiro(m_ctx.linha.ID_LINHA_PRODUCAO), inteiro(m_ctx.linha.CODIGO_EMPRESA),
                           inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO), inteiro(m_ctx.ordem.ID_TABELA_PCP));
    g.sequencialProduto = linha.sequencialProdutoLinha;
    g.idOrdemProducao = inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    d->adicionarEtiqueta(g);
    if (d->quantidadeLidas() < pecas)
        return false;
    // Every piece has its label: the rack is weighed now.
    d->hide();
    return true;
}

void TF_PesagemDesossaDetalhe::preencherGancheiraPorEtiqueta(PedidoGravacao& pedido) const
{
    pedido.gancheiraPorEtiqueta = false;
    pedido.linhasGancheira.clear();
    // A dialog the operator cancelled holds no rack any more.
    if (!m_leituraEtiquetas || m_leituraEtiquetas->resultadoModal() == mrCancel || formaEntrada() != feLeitorBalanca
        || !cbGancheira->isChecked() || SpinGancheira->value() <= 1)
        return;
    pedido.gancheiraPorEtiqueta = true;
    pedido.linhasGancheira = m_leituraEtiquetas->etiquetas();
}

} // namespace vorta
