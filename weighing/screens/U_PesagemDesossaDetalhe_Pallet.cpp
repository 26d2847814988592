// Pallet feeding: a tendal pallet weighed whole and shared over its boxes,
// and a pallet grouped by lot from which the weighed quantity is taken.
//
// The loading and the confirms are AlimentacaoPallet's; this file fills the
// screen from what they return. A confirm runs as the screen's reading in
// progress (LoteEmCurso): no box is shown while its transaction is open and
// a press of the confirmation from anywhere else is refused meanwhile. Its
// outcome is shown after the commit or the rollback: the success sound once
// for a committed pallet, the refusal or the error otherwise.

#include "U_PesagemDesossaDetalhe.h"

#include "U_Mensagem.h"
#include "C_PesquisaGlobal5.h"
#include "NumEdit.h"
#include "U_VORTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace vorta {

using namespace pesagem;

namespace {

const QString kConexaoPallet = QStringLiteral("Data_Base");

qint64 inteiro(double v) { return qint64(std::llround(v)); }

} // namespace

// ---------------------------------------------------------------------------
// What the screen knows for the loaders and the re-validation

FatosLeitura TF_PesagemDesossaDetalhe::fatosLeituraPallet() const
{
    FatosLeitura f;
    f.codigoEmpresa = inteiro(m_ctx.linha.CODIGO_EMPRESA);
    f.idLinhaProducao = inteiro(m_ctx.linha.ID_LINHA_PRODUCAO);
    f.versaoControleEstoque = m_estado.versaoControleEstoque > 0 ? m_estado.versaoControleEstoque : 1;
    f.reclassificaProduto = m_ctx.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA != 0;
    f.controlaProducaoTerminal = m_ctx.parametros.CONTROLA_PRODUCAO_TERMINAL == 1;
    f.nomeTerminal = m_estado.nomeTerminal.isEmpty() ? m_ctx.NomeTerminal : m_estado.nomeTerminal;
    f.utilizaQuebraFrio = m_parametros.utiliza_quebra_frio_desossa == 1;
    f.idTabelaPcp = inteiro(m_ctx.ordem.ID_TABELA_PCP);
    f.operacao = m_ctx.ordem.OPERACAO;
    f.dataOrdem = m_ctx.dataProducao;
    f.dataAbateOrdem = m_ctx.ordem.Data_Abate;
    f.idOrdemProducao = inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    f.idTabelaPcpLinha = inteiro(m_ctx.ordem.ID_TABELA_PCP);
    f.codigoProdutoLinha = m_ctx.ordem.CODIGO_PRODUTO.toString();
    f.modoEntrada = formaEntrada();
    f.produtoInformado = Edit3->text().trimmed();
    f.textoEtiqueta = Edit6->text();
    f.vFormaMovimentacao = m_estado.vFormaMovimentacao;
    f.lendoPallet = true;
    f.validandoPallet = true;
    f.erroUSB = m_estado.erroUSB;
    return f;
}

ConsultaOrdemPallet TF_PesagemDesossaDetalhe::consultaOrdemPallet(qint64 sequencialProduto) const
{
    ConsultaOrdemPallet c;
    c.sequencialProduto = sequencialProduto;
    c.dataDesossa = m_ctx.dataProducao;
    c.controlaProducaoTerminal = m_ctx.parametros.CONTROLA_PRODUCAO_TERMINAL == 1;
    c.nomeTerminal = m_estado.nomeTerminal.isEmpty() ? m_ctx.NomeTerminal : m_estado.nomeTerminal;
    return c;
}

void TF_PesagemDesossaDetalhe::selecionarLinhaPallet(const std::optional<LinhaMateriaPrima>& linha)
{
    if (!linha || m_estado.ValidandoPallet)
        return;
    for (int i = 0; i < m_ordens.size(); ++i)
        if (inteiro(m_ordens[i].ID_ORDEM_PRODUCAO) == linha->idOrdemProducao) {
            if (i != m_indiceOrdemCombo) {
                {
                    QSignalBlocker b(cmbOrdemProducao);
                    cmbOrdemProducao->setCurrentIndex(i);
                }
                cmbOrdemProducaoClick(i);
            }
            txtOrdemProducao->setText(QString::number(linha->idTabelaPcp));
            return;
        }
}

// A load refusal: the message with its error sound, the reader flag rule
// and v_erro. Through mostrarRecusa, so a pallet reached from a running
// reading keeps it for after that reading's rollback.
void TF_PesagemDesossaDetalhe::recusarPallet(const QString& texto, int tamanhoFonte)
{
    const int modo = formaEntrada();
    if (CheckBox2->isChecked() && (modo == ModoLeitor || modo == ModoLeitorBalanca)
        && parametroPeriferico.TipoLeitor == QLatin1String("L"))
        m_estado.erroUSB = true;
    m_estado.v_erro = true;
    mostrarRecusa([this, texto, tamanhoFonte] {
        TocarSom(1);
        exibirMensagem(texto, tamanhoFonte);
    });
}

// ---------------------------------------------------------------------------
// Loading

// A loaded pallet waits for the scale as a read label does: the weighing
// opens (F1 to "Fechar", the scale read) unless it already is.
void TF_PesagemDesossaDetalhe::abrirPesagemPallet()
{
    if (f1LeAbrir()) {
        ligarLeitura(true);
        legendaF1(false);
    }
    m_leitura.setPesando(true);
}

bool TF_PesagemDesossaDetalhe::alimentarPalletTendal(const QString& codigo)
{
    const Resultado<qint64> id = decodificarPallet(codigo);
    if (!id)
        return false;
    m_palletTendal = {};
    PalletTendal pallet = carregarPalletTendal(*id, m_ctx.ordem.ID_FAMILIA.isNull() ? 0 : inteiro(m_ctx.ordem.ID_FAMILIA.toDouble()),
                                               kConexaoPallet);
    if (!pallet.caixas.isEmpty()) {
        const CaixaPallet& primeira = pallet.caixas.first();
        if (carregarEtiqueta(primeira.numeroCaixa, inteiro(m_ctx.linha.CODIGO_EMPRESA), kConexaoPallet)) {
            if (const std::optional<qint64> registro = registroAbateDoCodigo(primeira.numeroCaixa))
                selecionarLinhaPallet(
                    ordemPalletTendal(*registro, consultaOrdemPallet(primeira.sequencialProduto), kConexaoPallet));
        }
        // After the line: selecting another raw-material line clears the
        // entry fields, and the pallet would be weighed without a product.
        Edit3->setText(primeira.codigoProduto);
        Edit3Exit();
    }
    if (formaEntrada() != ModoLeitorBalanca)
        return false;
    if (pallet.caixas.isEmpty()) {
        recusarPallet(textosPallet::palletNaoEncontrado(), 20);
        return false;
    }
    // Not every box is of tendal origin: the pallet is read label by label.
    if (!pallet.tendal())
        return false;
    if (const std::optional<Recusa> r = verificarCargaTendal(pallet)) {
        recusarPallet(r->texto, r->tamanhoFonte);
        return false;
    }
    // The destination requirements of each traceability box, by its side.
    for (const CaixaPallet& c : pallet.caixas) {
        m_estado.CodBarra = c.numeroCaixa;
        const std::optional<int> banda = bandaDoCodigo(c.numeroCaixa);
        if (!banda)
            continue;
        m_estado.banda = *banda;
        m_estado.id_registro_abate = 0;
        m_estado.id_carcaca_pesagem = 0;
        m_estado.id_lote_entrada = double(c.idLoteEntrada);
        if (!verificarDestino)
            continue;
        if (const std::optional<MensagemVerificacao> m = verificarDestino(*this)) {
            m_estado.erroUSB = true;
            m_estado.v_erro = true;
            m_leitura.setPesando(false);
            B_Confirma->setEnabled(false);
            if (!m->texto.isEmpty())
                mostrarRecusa([this, m] {
                    if (m->som)
                        TocarSom(1);
                    exibirMensagem(m->texto, m->tamanhoFonte);
                });
            return false;
        }
    }
    m_palletTendal = std::move(pallet);
    m_estado.vLendoPalletTendal = true;
    abrirPesagemPallet();
    return true;
}

bool TF_PesagemDesossaDetalhe::alimentarPalletAgrupadoPorLote(const QString& codigo)
{
    const Resultado<CodigoGrupo> grupo = decodificarGrupo(codigo);
    if (!grupo) {
        recusarPallet(grupo.recusa.texto, grupo.recusa.tamanhoFonte);
        return false;
    }
    m_palletAgrupado = {};
    const qint64 rastreio = rastreioDaOrdem(inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO), kConexaoPallet);
    PalletAgrupado carga = carregarPalletAgrupado(*grupo, rastreio, inteiro(m_ctx.linha.CODIGO_EMPRESA), kConexaoPallet);
    if (!carga.caixas.isEmpty()) {
        const CaixaPallet& primeira = carga.caixas.first();
        if (carregarEtiqueta(primeira.numeroCaixa, inteiro(m_ctx.linha.CODIGO_EMPRESA), kConexaoPallet))
            selecionarLinhaPallet(
                ordemPalletAgrupado(*grupo, consultaOrdemPallet(primeira.sequencialProduto), kConexaoPallet));
        // After the line, as for a tendal pallet.
        Edit3->setText(primeira.codigoProduto);
    }
    Edit3Exit();
    // The pallet goes on the scale without trolley or rack.
    definirTaraCarretilha(0);
    definirTaraGancheira(0);
    if (NumEdit1->isVisible() || edtTaraGancheira->isVisible())
        atualizarRotulosTara();
    if (formaEntrada() != ModoLeitorBalanca)
        return false;
    if (const std::optional<Recusa> r = verificarCargaAgrupado(carga)) {
        recusarPallet(r->texto, r->tamanhoFonte);
        return false;
    }
    m_palletAgrupado = std::move(carga);
    m_estado.vLendoPalletAgrupadoPorLote = true;
    abrirPesagemPallet();
    return true;
}

// ---------------------------------------------------------------------------
// One box inside the confirm's transaction

DesfechoCaixaPallet TF_PesagemDesossaDetalhe::gravarCaixaPallet(const CaixaAGravar& caixa)
{
    // The box as the screen's current label.
    m_estado.CodBarra = caixa.caixa.numeroCaixa;
    Edit6->setText(caixa.caixa.numeroCaixa);
    pesagem::aplicarEtiquetaAceita(m_estado, caixa.etiqueta);
    m_estado.id_lote_entrada = double(caixa.caixa.idLoteEntrada);
    if (!caixa.etiqueta.produto.isEmpty())
        Edit3->setText(caixa.etiqueta.produto);

    // The confirmation's per-box checks: the product's family and the tares.
    const Taras t = taras();
    if (t.gancheira < 0)
        return DesfechoCaixaPallet{false, mensagemTaraGancheiraNegativa(), 20};
    if (t.carretilha < 0)
        return DesfechoCaixaPallet{false, mensagemTaraCarretilhaNegativa(), 20};
    if (const std::optional<MensagemVerificacao> m = consultasConfirmacao().produtoFamilia())
        return DesfechoCaixaPallet{false, m->texto, m->tamanhoFonte > 0 ? m->tamanhoFonte : 20};

    DecisaoConfirmacao d;
    d.pesoGravar = caixa.pesoGramas;
    d.pecas = 1;
    PedidoGravacao p = pedidoGravacao(d);
    // Each box with its own carcass's classes, as a label read alone is
    // recorded; a box without a carcass keeps the operator's choice.
    if (p.classificacaoVisivel) {
        if (caixa.etiqueta.idEspecie)
            p.idEspecieGado = *caixa.etiqueta.idEspecie;
        if (caixa.etiqueta.idTipificacao)
            p.idTipificacaoGado = *caixa.etiqueta.idTipificacao;
        if (caixa.etiqueta.idQualidade)
            p.idQualidadeCarcaca = *caixa.etiqueta.idQualidade;
    }
    p.transacaoDoDono = true;
    p.idLoteEntrada = caixa.caixa.idLoteEntrada;
    p.codBarra = caixa.caixa.numeroCaixa;
    p.etiquetaRastreabilidade = caixa.caixa.numeroCaixa;
    const ResultadoGravacao r = gravacao ? gravacao(p) : ResultadoGravacao{};
    if (!r.gravada())
        return DesfechoCaixaPallet{false, r.mensagem, r.tamanhoFonte > 0 ? r.tamanhoFonte : 20};
    AtualizaNumeroCarcaca();
    return DesfechoCaixaPallet{true, {}, 0};
}

// ---------------------------------------------------------------------------
// After a confirm (its transaction ended)

void TF_PesagemDesossaDetalhe::mostrarResultadoPallet(const ResultadoPallet& r)
{
    m_ultimoPallet = r;
    switch (r.desfecho) {
    case DesfechoPallet::Confirmado:
        Label28->setText(tr("Peso Confirmado!"));
        Label28->show();
        Timer1->start(3000);
        TocarSom(0);
        return;
    case DesfechoPallet::NadaGravado:
        return;
    case DesfechoPallet::Recusado:
        m_estado.v_erro = true;
        AtualizaGrids();
        LimpaDados();
        if (!r.mensagem.isEmpty()) {
            TocarSom(1);
            const QString texto = r.mensagem;
            const int fonte = r.tamanhoFonte > 0 ? r.tamanhoFonte : 20;
            executarModal([&] { exibirMensagem(texto, fonte); });
        }
        return;
    case DesfechoPallet::Erro: {
        m_estado.v_erro = true;
        AtualizaGrids();
        LimpaDados();
        const QString texto = r.mensagem + QLatin1Char('\n') + textosPallet::erroConfirmacao();
        executarModal([&] { QMessageBox::critical(this, tr(".:: Erro ::."), texto); });
        return;
    }
    }
}

// ---------------------------------------------------------------------------
// The confirms

void TF_PesagemDesossaDetalhe::confirmarPalletTendal(const QString&, qint64 pesoGramas)
{
    m_leitura.setPesando(false);
    const bool novaPesagem = m_novaNaConfirmacao || m_leitura.novaPesagem();
    ResultadoPallet r;
    bool rodou = false;
    if (!m_estado.v_erro && !m_palletTendal.caixas.isEmpty()) {
        PedidoPalletTendal p;
        p.conexao = kConexaoPallet;
        p.pallet = m_palletTendal;
        p.pesoBalanca = pesoGramas;
        p.novaPesagem = novaPesagem;
        p.pesagemManual = ChkPesagemManual->isChecked();
        // A rack of several pieces takes its shares as they come.
        p.verificarFaixa = !(cbGancheira->isChecked() && SpinGancheira->value() > 1);
        p.codigoEmpresa = inteiro(m_ctx.linha.CODIGO_EMPRESA);
        p.fatos = fatosLeituraPallet();
        p.gravar = [this](const CaixaAGravar& c) { return gravarCaixaPallet(c); };
        p.entreCaixas = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };

        // The weight range of each share is decided before the transaction:
        // the dialog may wait for a supervisor, never with rows locked.
        bool recusada = false;
        if (p.verificarFaixa && (p.novaPesagem || p.pesagemManual)) {
            const PlanoTendal plano = planejarPalletTendal(p.pallet, pesoGramas, p.codigoEmpresa, kConexaoPallet);
            for (const CotaForaDaFaixa& f : plano.foraDaFaixa) {
                SpeedButton10Click();
                m_estado.definirMensagem(QStringLiteral("PESO INVÁLIDO - ") + textoIncidente(proximoIdPesagem(kConexaoPallet),
                                                                                          m_estado.numero_carcaca, f.cota));
                TocarSom(1);
                const bool cancelou = mostrarDialogoPeso(MensagemVerificacao{f.texto, f.tamanhoFonte, true});
                if (cancelou) {
                    m_estado.v_erro = true;
                    m_estado.erroUSB = true;
                    recusada = true;
                    break;
                }
                p.cotasLiberadas.insert(f.idLoteEntrada);
            }
        }
        if (!recusada) {
            rodou = true;
            LoteEmCurso lote(*this);
            r = pesagem::confirmarPalletTendal(p);
        }
    }
    m_leitura.setNovaPesagem(false);
    if (rodou)
        mostrarResultadoPallet(r);
    else if (m_estado.v_erro) {
        AtualizaGrids();
        LimpaDados();
    }
    // Whatever the outcome, the pallet is done with.
    m_estado.vLendoPalletTendal = false;
    m_palletTendal = {};
    if (ChkPesagemManual->isChecked() && m_leitura.leitorUsb()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    if (fecharLeituraEtiquetas)
        fecharLeituraEtiquetas(*this);
    Edit6->clear();
    m_estado.CodBarra.clear();
    LimpaDados();
    TestaNumeracaoPecas();
    m_leitura.setPesando(true);
}

void TF_PesagemDesossaDetalhe::confirmarPalletAgrupadoPorLote(const QString&, qint64 pesoGramas)
{
    // The quantity's own refusals keep the group loaded: the operator weighs
    // again.
    const auto recusarPeso = [this](const QString& texto, int fonte) {
        TocarSom(1);
        m_leitura.setPesando(false);
        B_Confirma->setEnabled(false);
        m_estado.v_erro = true;
        mostrarRecusa([texto, fonte] { exibirMensagem(texto, fonte); });
        Edit3->setFocus();
    };
    if (pesoGramas <= 0) {
        recusarPeso(textosPallet::pesoMaiorQueZero(), 20);
        return;
    }
    if (pesoGramas > m_palletAgrupado.pesoTotalGramas) {
        recusarPeso(textosPallet::pesoAcimaDoGrupo(), 16);
        return;
    }

    PedidoPalletAgrupado p;
    p.conexao = kConexaoPallet;
    p.grupo = m_palletAgrupado;
    p.pesoGramas = pesoGramas;
    p.novaPesagem = m_novaNaConfirmacao || m_leitura.novaPesagem();
    p.pesagemManual = ChkPesagemManual->isChecked();
    p.fatos = fatosLeituraPallet();
    p.gravar = [this](const CaixaAGravar& c) { return gravarCaixaPallet(c); };
    ResultadoPallet r;
    {
        LoteEmCurso lote(*this);
        r = pesagem::confirmarPalletAgrupado(p);
    }
    mostrarResultadoPallet(r);
    if (r.confirmado() && !r.numeroCaixaPesado.isEmpty())
        m_estado.CodBarra = r.numeroCaixaPesado;

    m_estado.vLendoPalletAgrupadoPorLote = false;
    m_palletAgrupado = {};
    if (ChkPesagemManual->isChecked() && m_leitura.leitorUsb()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    Edit6->clear();
    AtualizaGrids();
    LimpaDados();
    TestaNumeracaoPecas();
    m_leitura.setNovaPesagem(false);
    B_Confirma->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The group picker

void TF_PesagemDesossaDetalhe::btnOpClick()
{
    const QString produto = Edit3->text().trimmed();
    if (produto.isEmpty()) {
        executarModal([&] { QMessageBox::warning(this, tr("Aviso"), textosPallet::informarProduto()); });
        return;
    }
    Edit6->setFocus();
    if (!F_PesquisaGlobal5)
        return;
    const QList<QPair<QString, QVariant>> parametros = {
        {QStringLiteral("CODIGO_PRODUTO"), produto},
        {QStringLiteral("CODIGO_EMPRESA"), m_ctx.linha.CODIGO_EMPRESA},
    };
    QVariant escolhido;
    executarModal([&] { F_PesquisaGlobal5->Open(sqlSeletorGrupos(), parametros, 4, escolhido); });
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    Edit6->setText(escolhido.toString());
    if (ganchos.lerEtiqueta)
        ganchos.lerEtiqueta(*this, escolhido.toString());
}

} // namespace vorta
