// The weighing screen's confirmation: the checks (VerificacoesConfirmacao),
// the recording unit (GravacaoPesagem), then the end of the recording, the
// next weighing and the final step. This file reads the controls, hands
// the facts to the widget-free core and applies what comes back.
//
// Three rules hold throughout. Every box goes through executarModal, and
// none is shown while a transaction is open: the recording unit commits or
// rolls back before it returns, and the screen shows its outcome after.
// Only a committed weighing plays the success sound. A weighing whose
// COMMIT never answered blocks new confirmations until it is looked up.

#include "U_PesagemDesossaDetalhe.h"

#include "EtiquetasLayout.h"
#include "Eventos.h"
#include "NumEdit.h"
#include "U_Mensagem.h"
#include "RegrasDestino.h"
#include "U_MensagensPesagemDesossa.h"
#include "U_VORTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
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

const QString kConexaoConfirmacao = QStringLiteral("Data_Base");

qint64 gramasCampo(const QLineEdit* e) { return gramasDeTexto(e->text()).value_or(0); }

// The id on a lookup combo's current row, 0 when none.
qint64 idCombo(const QComboBox* combo, db::DataSet& ds, const QString& campo)
{
    const int linha = combo->currentIndex();
    const int c = ds.indiceCampo(campo);
    if (linha < 0 || c < 0 || !ds.ativo() || linha >= ds.recordCount())
        return 0;
    const QVariant v = ds.valor(linha, c);
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble()));
}

QString letraFormaEntrada(int modo)
{
    switch (modo) {
    case ModoManual: return QStringLiteral("M");
    case ModoLeitor: return QStringLiteral("L");
    case ModoLeitorBalanca: return QStringLiteral("A");
    default: return QStringLiteral("B");
    }
}

qint64 inteiro(double v) { return qint64(std::llround(v)); }

} // namespace

void TF_PesagemDesossaDetalhe::confirmacaoGravacao(TF_PesagemDesossaDetalhe& tela, OrigemConfirmacao origem)
{
    tela.executarConfirmacao(origem);
}

// ---------------------------------------------------------------------------
// The facts and look-ups the checks read

FatosConfirmacao TF_PesagemDesossaDetalhe::fatosConfirmacao() const
{
    FatosConfirmacao f;
    f.codigoProduto = Edit3->text().trimmed();
    f.modo = formaEntrada();
    f.confirmaHabilitado = B_Confirma->isEnabled();
    f.painelEtiquetaVisivel = Panel_Etiqueta->isVisible();
    f.etiquetaAceitaFoco = Edit6->isEnabled() && Edit6->isVisible() && Edit6->focusPolicy() != Qt::NoFocus;
    f.codigoEtiqueta = Edit6->text();
    f.leitor_usb = m_leitura.leitorUsb();
    f.leituraManualEtiqueta = CheckBox2->isChecked();
    f.tipoLeitor = parametroPeriferico.TipoLeitor;
    f.lendo_gancheira = m_estado.lendo_gancheira;
    f.vLendoPalletTendal = m_estado.vLendoPalletTendal;
    f.vLendoPalletAgrupadoPorLote = m_estado.vLendoPalletAgrupadoPorLote;
    f.LeuEtiquetaRastreabilidade = m_estado.LeuEtiquetaRastreabilidade;
    f.LeuProdutoCompostoBalanca = m_estado.LeuProdutoCompostoBalanca;
    f.utilizaQuebraFrioDesossa = m_parametros.utiliza_quebra_frio_desossa;
    f.temTabelaPcp = m_ctx.ordem.ID_TABELA_PCP > 0;

    // A typed weight (modes Manual and Leitor, or "Pesagem Manual") is a
    // manual weighing for the gate as well: it is the operator's entry, not
    // a loading of the scale.
    f.pesagemManual = ChkPesagemManual->isChecked() || f.modo == ModoManual || f.modo == ModoLeitor;
    f.pesoDigitado = gramasCampo(Edit2);
    f.pesoBalanca = m_leitura.pesoGravar();
    f.gancheiraMarcada = cbGancheira->isChecked();
    f.pecasGancheira = SpinGancheira->value();
    f.painelQuantidadeVisivel = pnlQtdManual->isVisible();
    f.quantidadeManualMil = inteiro(nEdtQtdManual->Value() * 1000.0);
    f.qtdeRestanteProdutoMil = m_totais.produto.quantidadeRestanteMil();
    f.restantes = m_totais.restantes;
    f.origemOrdem = m_ctx.ordem.ORIGEM;
    f.exigeProdutoMateriaPrimaOp = m_estado.exigeMateriaPrimaOP;
    f.versaoControleEstoque = m_estado.versaoControleEstoque;

    f.utiliza_rendimento = m_estado.utiliza_rendimento;
    f.numeroLote = Edit4->text();

    f.limitePesoMinimoMil = m_parametros.limite_peso_minimo_mil;
    f.limitePesoMaximoMil = m_parametros.limite_peso_maximo_mil;
    f.numero_carcaca = m_estado.numero_carcaca;
    f.novaPesagem = m_novaNaConfirmacao;
    return f;
}

ConsultasConfirmacao TF_PesagemDesossaDetalhe::consultasConfirmacao()
{
    ConsultasConfirmacao c;
    const QString produto = Edit3->text().trimmed();
    const double ordem = m_ctx.ordem.ID_ORDEM_PRODUCAO;
    const double tabela = m_ctx.ordem.ID_TABELA_PCP;
    c.produtoRecepcao = [=]() -> std::optional<MensagemVerificacao> {
        MensagemVerificacao m;
        if (validarProdutoRecepcao(produto, ordem, tabela, &m, kConexaoConfirmacao))
            return std::nullopt;
        return m;
    };
    FamiliaOrdem familia;
    familia.versaoControleEstoque = m_estado.versaoControleEstoque;
    familia.utiliza_rendimento = m_estado.utiliza_rendimento;
    familia.idFamilia = m_ctx.ordem.ID_FAMILIA;
    familia.descFamilia = m_ctx.ordem.DESC_FAMILIA;
    c.produtoFamilia = [=, this]() mutable -> std::optional<MensagemVerificacao> {
        // Whether the order's raw material must be a leftover of production,
        // read only when this check is reached.
        familia.ordemExigeSobra = ordemExigeSobra(produto, fatosLeitura(), kConexaoConfirmacao) ? 1 : 0;
        MensagemVerificacao m;
        if (validarProdutoFamilia(produto, familia, &m, kConexaoConfirmacao))
            return std::nullopt;
        return m;
    };
    c.situacaoTabelaPcp = [=] { return situacaoTabelaPcp(tabela, kConexaoConfirmacao); };
    // The destination requirements and the label's slaughter date belong to
    // the label reading of modes 2 and 3; the screen's seam answers for them.
    c.destino = [this]() -> std::optional<MensagemVerificacao> {
        if (!verificarDestino)
            return std::nullopt;
        return verificarDestino(*this);
    };
    c.lotesPermitidos = [this] {
        FiltroLote f;
        f.codigoEmpresa = m_ctx.linha.CODIGO_EMPRESA;
        f.usuario = m_estado.Usuario_conectado;
        const int linha = DBLookupComboBox1->currentIndex();
        const int campo = Q_Especie.indiceCampo(QStringLiteral("ID_ESPECIE_GADO"));
        if (linha >= 0 && campo >= 0 && linha < Q_Especie.recordCount())
            f.idEspecie = Q_Especie.valor(linha, campo);
        f.idParametroLote = m_estado.id_parametro_lote;
        f.idFamilia = m_estado.utiliza_rendimento == 1 ? m_ctx.ordem.ID_FAMILIA : QVariant();
        return lotesPermitidos(f, kConexaoConfirmacao);
    };
    c.pesoBrutoProduto = [=] { return pesoBrutoProduto(produto, kConexaoConfirmacao); };
    c.proximoIdPesagem = [] { return proximoIdPesagem(kConexaoConfirmacao); };
    return c;
}

// ---------------------------------------------------------------------------
// Destination requirements and labels

std::optional<MensagemVerificacao> TF_PesagemDesossaDetalhe::destinoPadrao(TF_PesagemDesossaDetalhe& t)
{
    EntradaDestino e;
    e.id_ordem_producao = inteiro(t.m_ctx.ordem.ID_ORDEM_PRODUCAO);
    e.banda = t.m_estado.banda > 0 ? QString::number(inteiro(t.m_estado.banda)) : QString();
    e.id_registro_abate = inteiro(t.m_estado.id_registro_abate);
    e.id_carcaca_pesagem = inteiro(t.m_estado.id_carcaca_pesagem);
    e.minimoMesesCronologia = inteiro(t.m_estado.minimoMesesCronologia);
    e.maximoMesesCronologia = inteiro(t.m_estado.maximoMesesCronologia);
    e.habilitadoUE = t.m_estado.habilitadoUE;
    e.operacaoOrdem = t.m_ctx.ordem.OPERACAO;
    e.vFormaMovimentacao = t.m_estado.vFormaMovimentacao;
    e.dataAbateOrdem = t.m_ctx.ordem.Data_Abate;
    // The raw material's stock label as the reading accepted it (its own
    // row, by id: a cancelled twin may share the box number).
    const QString numeroCaixa = t.m_estado.CodBarra.trimmed();
    const qint64 empresa = inteiro(t.m_ctx.linha.CODIGO_EMPRESA);
    if (t.m_estado.id_lote_entrada > 0 && !numeroCaixa.isEmpty()) {
        const std::optional<EtiquetaEstoque> lida = carregarEtiqueta(numeroCaixa, empresa, kConexaoConfirmacao);
        if (lida && lida->idLoteEntrada == inteiro(t.m_estado.id_lote_entrada)) {
            EtiquetaDestino d;
            d.id_lote_entrada = lida->idLoteEntrada;
            d.numero_caixa = lida->numeroCaixa;
            d.temItemTabelaPcp = lida->temItemTabelaPcp;
            d.temItemRecepcao = lida->temItemRecepcao;
            d.temQuarteio = lida->idQuarteio != 0;
            e.etiqueta = d;
        }
    }
    const ResultadoDestino r = pesagem::verificarDestino(kConexaoConfirmacao, e);
    // What the check found through the quartering is the carcass from now on.
    if (r.id_registro_abate > 0)
        t.m_estado.id_registro_abate = double(r.id_registro_abate);
    if (r.id_carcaca_pesagem > 0)
        t.m_estado.id_carcaca_pesagem = double(r.id_carcaca_pesagem);
    if (r.aprovado) {
        // Then the label's slaughter date against the order's.
        const int modo = t.formaEntrada();
        if ((modo != ModoLeitor && modo != ModoLeitorBalanca) || !t.m_ctx.ordem.Data_Abate.isValid())
            return std::nullopt;
        const std::optional<RecusaLeitura> data =
            validarDataAbateEtiqueta(numeroCaixa, t.fatosLeitura(), kConexaoConfirmacao);
        if (!data)
            return std::nullopt;
        // The rejection clean-up's flags; the message goes with the
        // confirmation's refusal.
        if (t.CheckBox2->isChecked() && t.parametroPeriferico.TipoLeitor == QLatin1String("L"))
            t.m_estado.erroUSB = true;
        if (t.m_estado.lendo_gancheira)
            t.m_estado.erroEtqGancheira = true;
        if (t.CheckBox2->isChecked()) {
            t.Edit6->setEnabled(true);
            t.Edit6->clear();
            t.m_estado.CodBarra.clear();
            t.Edit6->setFocus();
        }
        t.m_estado.v_erro = true;
        MensagemVerificacao m;
        m.texto = data->texto;
        m.tamanhoFonte = data->tamanhoFonte;
        m.som = data->sons > 1;
        return m;
    }
    if (r.regraGancheira)
        t.m_estado.erroEtqGancheira = true;
    MensagemVerificacao m;
    m.texto = QString(r.mensagem).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m.tamanhoFonte = r.tamanhoFonte > 0 ? r.tamanhoFonte : 20;
    m.som = r.somErro;
    m.formulario = r.dialogo;
    return m;
}

PedidoEtiquetas TF_PesagemDesossaDetalhe::etiquetasPadrao(TF_PesagemDesossaDetalhe& t)
{
    PedidoEtiquetas e;
    // The printer word of the screen ("Impressora", start-up steps 9 and 18).
    const QString porta = t.portaImpressora().trimmed();
    const qint64 ordem = inteiro(t.m_ctx.ordem.ID_ORDEM_PRODUCAO);

    const ExigenciasDestino exigencias = carregarExigenciasDestino(ordem, kConexaoConfirmacao);
    if (exigencias.imprime_etiqueta == 1) {
        const qint64 carcaca = inteiro(t.m_estado.id_carcaca_pesagem);
        const qint64 loteEntrada = inteiro(t.m_estado.id_lote_entrada);
        const QString lado = ladoDestino(t.m_estado.banda > 0 ? QString::number(inteiro(t.m_estado.banda)) : QString());
        const QDate producao = t.m_ctx.dataProducao;
        const QDate abate = t.m_ctx.ordem.Data_Abate;
        const std::optional<qint64> layout = exigencias.layout;
        e.destino = [=](const QString& conexao, QString& nota) -> std::optional<EtiquetaRenderizada> {
            PedidoEtiquetaDestino p;
            p.idLayout = layout;
            p.dataProducao = producao;
            p.dataAbate = abate;
            p.porta = porta;
            // The carcass as the weighing's own transaction reads it, never
            // one remembered from an earlier label.
            if (carcaca > 0) {
                const auto registro = carregarRegistroAbate(
                    carcaca, loteEntrada > 0 ? std::optional<qint64>(loteEntrada) : std::nullopt, lado, conexao);
                if (registro) {
                    p.lote = registro->lote_etiqueta;
                    p.dia = registro->dia;
                }
            }
            const EtiquetaLayout l = renderizarEtiquetaDestino(conexao, p);
            if (!l.pronta()) {
                nota = l.nota;
                return std::nullopt;
            }
            return EtiquetaRenderizada{QStringLiteral("destino"), l.porta, l.bytes};
        };
    }
    if (t.m_ctx.linha.localiza_op_said_prod_codbarra == 1) {
        const QVariant layout = t.m_ctx.linha.id_layout_etq_entrada_desossa;
        e.entrada = [=](const QString& conexao, QString& nota) -> std::optional<EtiquetaRenderizada> {
            PedidoEtiquetaEntrada p;
            p.idOrdemProducao = ordem;
            p.porta = porta;
            if (!layout.isNull()) {
                p.idLayout = inteiro(layout.toDouble());
                db::Query q(conexao);
                q.setSql(QStringLiteral("SELECT /*PESAGEMDESOSSADETALHE*/ DESCRICAO, ATIVO FROM VORTA_VEN.LAYOUT_EXP "
                                        "WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP"));
                q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsInteger(*p.idLayout);
                q.open();
                if (!q.isEmpty()) {
                    p.descricaoEtiqueta = q.field(0).asString();
                    p.etiquetaAtiva = layoutAtivo(q.field(1).value());
                }
            }
            const EtiquetaLayout l = renderizarEtiquetaEntrada(conexao, p);
            if (!l.pronta()) {
                nota = l.nota;
                return std::nullopt;
            }
            return EtiquetaRenderizada{QStringLiteral("entrada"), l.porta, l.bytes};
        };
    }
    return e;
}

// ---------------------------------------------------------------------------
// The confirmation

void TF_PesagemDesossaDetalhe::executarConfirmacao(OrigemConfirmacao origem)
{
    // A Prix scale answered: the waiting caption goes.
    if (origem == OrigemConfirmacao::Prix)
        lblAguardandoPesagem->hide();
    if (m_pesagemIncerta != 0 && !resolverPesagemIncerta()) {
        // Never ask the operator to weigh again blindly: the last weighing
        // may be recorded.
        avisarPesagemIncerta();
        return;
    }

    m_estado.v_erro = false;
    m_estado.definirMensagem(QString());
    const FatosConfirmacao fatos = fatosConfirmacao();
    DecisaoConfirmacao d = verificarConfirmacao(fatos, consultasConfirmacao());
    m_estado.PermiteGravar = d.seguimento == Seguimento::Gravar;

    if (d.recusada()) {
        aplicarRecusa(d);
        if (d.forma == FormaMensagem::DialogoPeso) {
            const bool cancelou = mostrarDialogoPeso(d.mensagem);
            if (!cancelou && d.liberavel) {
                d = aposLiberacao(d, fatos);
                m_estado.PermiteGravar = d.seguimento == Seguimento::Gravar;
            }
        } else {
            mostrarMensagemConfirmacao(d.forma, d.mensagem);
        }
    }

    switch (d.seguimento) {
    case Seguimento::Final:
        passoFinal();
        return;
    case Seguimento::ProximaPesagem:
        proximaPesagem(false);
        passoFinal();
        return;
    case Seguimento::PalletTendal:
        if (palletTendal)
            palletTendal(*this, Edit6->text(), d.pesoGravar);
        passoFinal();
        return;
    case Seguimento::PalletAgrupado:
        if (palletAgrupado)
            palletAgrupado(*this, Edit6->text(), d.pesoGravar);
        Edit6->clear();
        if (CheckBox2->isChecked() && formaEntrada() == ModoLeitorBalanca
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            m_leitura.setLeitorUsb(true);
        if (Panel_Etiqueta->isVisible())
            Edit6->setFocus();
        passoFinal();
        return;
    case Seguimento::Gravar:
        break;
    }

    // The recording. The capture forgets this loading first, so nothing that
    // arrives meanwhile can record it a second time.
    m_leitura.setNovaPesagem(false);
    aplicarPermissaoConfirmar();
    const PedidoGravacao pedido = pedidoGravacao(d);
    ResultadoGravacao r;
    if (gravacao)
        r = gravacao(pedido);
    m_ultimaGravacao = r;
    aposGravacao(r);
}

void TF_PesagemDesossaDetalhe::aplicarRecusa(const DecisaoConfirmacao& d)
{
    if (d.v_erro)
        m_estado.v_erro = true;
    if (d.erroUSB)
        m_estado.erroUSB = true;
    if (d.erroEtqGancheira)
        m_estado.erroEtqGancheira = true;
    if (d.ultimoCodigoConfirmado)
        m_estado.vUltimoCodigoBarraConfirmado = m_estado.CodBarra;
    if (!d.textoIncidente.isEmpty())
        m_estado.definirMensagem(d.textoIncidente);
    if (d.pressionarF1)
        SpeedButton10Click();
    if (d.foco == FocoConfirmacao::Lote && Edit4->isEnabled())
        Edit4->setFocus();
    if (d.limparEtiqueta) {
        Edit6->setEnabled(true);
        Edit6->clear();
        m_estado.CodBarra.clear();
        m_estado.id_pallet_desmontar = 0;
        Edit6->setFocus();
    }
    if (d.pararPesagem)
        m_leitura.setPesando(false);
    // The checks' own sound; the message boxes play theirs when shown.
    if (d.mensagem.som && d.forma != FormaMensagem::Nenhuma)
        TocarSom(1);
}

void TF_PesagemDesossaDetalhe::mostrarMensagemConfirmacao(FormaMensagem forma, const MensagemVerificacao& m)
{
    // Through mostrarRecusa: inside a rack or pallet the box is kept for
    // after the rollback (the refusal fails the whole reading).
    switch (forma) {
    case FormaMensagem::Nenhuma:
    case FormaMensagem::DialogoPeso:
        return;
    case FormaMensagem::Mensagem:
        mostrarRecusa([this, m] { exibirMensagem(m.texto, m.tamanhoFonte); });
        return;
    case FormaMensagem::FormularioModal:
        mostrarRecusa([this, m] {
            TF_Mensagem dlg(this);
            F_Mensagem = &dlg;
            QFont fonte = dlg.Panel1->font();
            fonte.setPointSize(m.tamanhoFonte);
            dlg.Panel1->setFont(fonte);
            dlg.Panel1->setCaption(m.texto);
            dlg.SpeedButton2->hide();
            dlg.SpeedButton3->hide();
            dlg.SpeedButton1->show();
            dlg.exec();
            F_Mensagem = nullptr;
        });
        return;
    }
}

bool TF_PesagemDesossaDetalhe::mostrarDialogoPeso(const MensagemVerificacao& m)
{
    // The release button is hidden on this screen: the dialog ends with
    // Cancelou set, and its cancel button writes the log row.
    if (m_loteEmCurso) {
        // Inside a rack or pallet the weight dialog can't wait for the
        // operator (rows are locked): a weight out of range refuses the
        // box, so the whole reading; the dialog comes after the rollback,
        // and its cancel logs the incident then.
        m_estado.Cancelou = true;
        mostrarRecusa([this, m] {
            bool cancelou = true;
            TF_MensagensPesagemDesossa dlg(this);
            F_MensagensPesagemDesossa = &dlg;
            dlg.setCancelou(&cancelou);
            dlg.GravaLog = [this] { GravaLog(); };
            QFont fonte = dlg.Label1->font();
            fonte.setPointSize(m.tamanhoFonte);
            dlg.Label1->setFont(fonte);
            dlg.Label1->setText(m.texto);
            dlg.B_Continuar->hide();
            dlg.exec();
            F_MensagensPesagemDesossa = nullptr;
            m_estado.Cancelou = cancelou;
        });
        return true;
    }
    bool cancelou = true;
    executarModal([&] {
        TF_MensagensPesagemDesossa dlg(this);
        F_MensagensPesagemDesossa = &dlg;
        dlg.setCancelou(&cancelou);
        dlg.GravaLog = [this] { GravaLog(); };
        QFont fonte = dlg.Label1->font();
        fonte.setPointSize(m.tamanhoFonte);
        dlg.Label1->setFont(fonte);
        dlg.Label1->setText(m.texto);
        dlg.B_Continuar->hide();
        dlg.exec();
        F_MensagensPesagemDesossa = nullptr;
    });
    m_estado.Cancelou = cancelou;
    return cancelou;
}

// ---------------------------------------------------------------------------
// The request to the recording unit

qint64 TF_PesagemDesossaDetalhe::codigoRecipiente() const
{
    return idCombo(cmbRecipienteIndustrial, const_cast<db::Query&>(Q_RecipienteIndustrial),
                   QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
}

PedidoGravacao TF_PesagemDesossaDetalhe::pedidoGravacao(const DecisaoConfirmacao& d)
{
    PedidoGravacao p;
    p.conexao = kConexaoConfirmacao;
    // A hook rack or pallet being read owns the transaction.
    p.transacaoDoDono = m_estado.lendo_gancheira || m_estado.lendo_pallet;

    const int modo = formaEntrada();
    p.idOrdemProducao = inteiro(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    p.codigoEmpresa = inteiro(m_ctx.linha.CODIGO_EMPRESA);
    p.codigoProduto = Edit3->text().trimmed();
    p.descricaoProduto = Label13->text();
    p.sequencialProduto = sequencialProduto(p.codigoProduto, kConexaoConfirmacao);
    p.modo = modo;
    p.formaEntrada = letraFormaEntrada(modo);
    p.usuario = m_estado.Usuario_conectado;
    p.nomeTerminal = m_estado.nomeTerminal.isEmpty() ? m_ctx.NomeTerminal : m_estado.nomeTerminal;
    p.idLocalProducao = m_ctx.UsandoLocalProducao ? m_ctx.LocalProducao : 0;

    p.pesoGramas = d.pesoGravar;
    p.pecas = d.pecas;
    p.numeroCarcaca = m_estado.numero_carcaca;

    const Taras t = taras();
    p.taraGancheira = t.gancheira;
    p.taraCarretilha = t.carretilha;
    p.taraBalancim = t.balancim;
    p.taraGancheiraProduto = m_estado.tara_gancheira_produto;
    p.taraCarretilhaProduto = m_estado.tara_carretilha_produto;
    p.taraTotalExibida = -taraTotal(t);

    p.classificacaoVisivel = pnlDadosEspecie->isVisible();
    if (p.classificacaoVisivel) {
        p.idEspecieGado = idCombo(DBLookupComboBox1, Q_Especie, QStringLiteral("ID_ESPECIE_GADO"));
        p.idTipificacaoGado = idCombo(DBLookupComboBox2, Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO"));
        p.idQualidadeCarcaca = idCombo(DBLookupComboBox3, Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA"));
    }

    p.idLoteEntrada = inteiro(m_estado.id_lote_entrada);
    p.codBarra = m_estado.CodBarra;
    p.etiquetaRastreabilidade = Edit6->text().trimmed();
    p.idRegistroAbate = inteiro(m_estado.id_registro_abate);
    p.banda = int(m_estado.banda);
    p.tipoPeca = m_estado.tipo_peca;
    p.idCarcacaPesagem = inteiro(m_estado.id_carcaca_pesagem);
    p.idEnderecoAlmoxarifado = inteiro(m_estado.id_endereco_almoxarifado);
    if (Panel_Enderecamento->isVisible())
        p.idEnderecoEscolhido = idCombo(DBLookupComboBox4, Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    p.leuProdutoComposto = m_estado.LeuProdutoCompostoBalanca;
    // A box of a tendal or grouped pallet's confirm: the confirm dismantles
    // its pallets itself (the tendal pallet at its end, the complete grouped
    // pallets before the split), and a partly consumed group's pallet stays
    // assembled, whatever the box's label says.
    if (!m_estado.vLendoPalletTendal && !m_estado.vLendoPalletAgrupadoPorLote)
        p.idPalletDesmontar = m_estado.id_pallet_desmontar;

    // A rack read label by label: the dialog's rows, one per piece.
    preencherGancheiraPorEtiqueta(p);

    p.formaMovimentacao = m_estado.vFormaMovimentacao;
    p.idLinhaProducao = inteiro(m_ctx.linha.ID_LINHA_PRODUCAO);
    p.codigoAlmoxarifadoProducao = inteiro(m_ctx.linha.CODIGO_ALMOXARIFADO_PRODUCAO.toDouble());
    p.idEnderecoAlmoxarifadoLinha = inteiro(m_ctx.linha.id_endereco_almoxarifado.toDouble());
    p.tipoMovQuarteioEntrada = m_parametros.tipo_mov_quarteio_entrada;
    p.especieRelacionadaQuarteio = m_parametros.especie_relacionada_quarteio;
    p.dataProducao = m_ctx.dataProducao;
    p.idTabelaPcpTendal = inteiro(m_estado.id_tabela_pcp_tendal);
    p.produtoQuarteioAutomatico = produtoQuarteioAutomatico(p.codigoProduto, kConexaoConfirmacao);

    p.utilizaRendimento = m_estado.utiliza_rendimento == 1;
    p.idParametroLote = inteiro(m_estado.id_parametro_lote);
    p.idFamiliaOrdem = m_ctx.ordem.ID_FAMILIA.isNull() ? 0 : inteiro(m_ctx.ordem.ID_FAMILIA.toDouble());
    p.descFamilia = m_ctx.ordem.DESC_FAMILIA;
    p.operacaoOrdem = m_ctx.ordem.OPERACAO;
    p.horaInicioDia = m_parametros.hora_inicio_dia;

    p.recipienteEmUso = pnlRecipienteIndustrial->isVisible() && Q_RecipienteIndustrial.ativo()
                        && !Q_RecipienteIndustrial.isEmpty();
    if (p.recipienteEmUso) {
        p.idRecipienteIndustrial = codigoRecipiente();
        const int linha = cmbRecipienteIndustrial->currentIndex();
        const int c = Q_RecipienteIndustrial.indiceCampo(QStringLiteral("PESO_G"));
        if (linha >= 0 && c >= 0 && linha < Q_RecipienteIndustrial.recordCount())
            p.pesoRecipienteGramas = Q_RecipienteIndustrial.valor(linha, c).toLongLong();
    }
    p.qtdeVara = inteiro(edtVaras->Value());
    p.taraTotalVaraGramas = m_estado.vTaraTotalVara;

    if (etiquetasGravacao)
        p.etiquetas = etiquetasGravacao(*this);
    if (p.transacaoDoDono && m_loteEmCurso) {
        // The labels go out after the reading's commit: what became of them
        // is told then, and shown after the reading's own outcome.
        p.etiquetas.aposEnvio = [this](const QList<EnvioEtiqueta>& envios) {
            ResultadoGravacao aviso;
            aviso.etiquetas = envios;
            for (const EnvioEtiqueta& e : envios)
                if (!e.enviada)
                    aviso.avisoEtiqueta = textos::etiquetaNaoImpressa();
            if (aviso.avisoEtiqueta.isEmpty())
                return;
            m_aposConfirmarLote.push_back([this, aviso] { avisarEtiquetasNaoImpressas(aviso); });
        };
    }
    return p;
}

// ---------------------------------------------------------------------------
// After the recording unit returned (no transaction open any more)

void TF_PesagemDesossaDetalhe::aposGravacao(const ResultadoGravacao& r)
{
    if (m_loteEmCurso && r.gravada()) {
        // One box of a rack or pallet, written into the reading's open
        // transaction: nothing is committed yet, so no success (label,
        // timer, sound) and no notes now; the reading shows them once it
        // committed, and drops them when it rolls back.
        const QStringList notas = r.notas;
        aposConfirmarLote([this, notas] {
            for (const QString& nota : notas)
                executarModal([&] { exibirMensagem(nota, 20); });
        });
        Edit6->clear();
        m_estado.CodBarra.clear();
        m_leitura.setPesoGravar(0);
        m_estado.LeuEtiquetaRastreabilidade = false;
        return;
    }
    if (m_loteEmCurso && r.desfecho == DesfechoGravacao::Erro) {
        // The reading rolls back; its error box comes after that.
        m_estado.v_erro = true;
        m_estado.erroEtqGancheira = m_estado.erroEtqGancheira || m_estado.lendo_gancheira;
        const QString texto = r.mensagem + QLatin1Char('\n') + tr("Problemas ao confirmar processo. Processo cancelado!");
        mostrarRecusa([this, texto] { QMessageBox::critical(this, tr(".:: Erro ::."), texto); });
        return;
    }
    switch (r.desfecho) {
    case DesfechoGravacao::Gravada: {
        Label28->setText(tr("Peso Confirmado!"));
        Label28->show();
        Timer1->start(3000);
        if (pnlMensagem->isVisible())
            pnlMensagem->hide();
        for (const QString& nota : r.notas)
            executarModal([&] { exibirMensagem(nota, 20); });
        avisarEtiquetasNaoImpressas(r);
        fimGravacao();
        proximaPesagem(true);
        return;
    }
    case DesfechoGravacao::NadaGravado:
        // No piece to record: no sound and no message; the final step.
        m_estado.v_erro = true;
        // Inside a rack or pallet the reading ends it after its rollback.
        if (m_loteEmCurso)
            return;
        fimGravacao();
        passoFinal();
        return;
    case DesfechoGravacao::Recusada: {
        m_estado.v_erro = true;
        // Every refusal of a box ends its rack, whatever flag the check set.
        if (m_estado.lendo_gancheira)
            m_estado.erroEtqGancheira = true;
        if (r.regraLeitor)
            m_estado.erroUSB = true;
        if (r.regraGancheira)
            m_estado.erroEtqGancheira = true;
        if (!r.textoIncidente.isEmpty())
            m_estado.definirMensagem(r.textoIncidente);
        if (r.pressionarF1)
            SpeedButton10Click();
        if (r.limparEtiqueta) {
            Edit6->setEnabled(true);
            Edit6->clear();
            m_estado.CodBarra.clear();
            Edit6->setFocus();
        }
        if (r.somErro)
            TocarSom(1);
        const MensagemVerificacao m{r.mensagem, r.tamanhoFonte > 0 ? r.tamanhoFonte : 20, r.somErro};
        if (r.dialogoPeso)
            mostrarDialogoPeso(m);
        else if (!r.mensagem.isEmpty())
            mostrarMensagemConfirmacao(FormaMensagem::FormularioModal, m);
        // Inside a rack or pallet nothing of the totals is real yet: the
        // reading refreshes them after its rollback.
        if (m_loteEmCurso)
            return;
        fimGravacao();
        passoFinal();
        return;
    }
    case DesfechoGravacao::Erro: {
        // Rolled back: nothing of this weighing was kept.
        m_estado.v_erro = true;
        const QString texto = r.mensagem + QLatin1Char('\n') + tr("Problemas ao confirmar processo. Processo cancelado!");
        executarModal([&] { QMessageBox::critical(this, tr(".:: Erro ::."), texto); });
        fimGravacao();
        proximaPesagem(false);
        passoFinal();
        return;
    }
    case DesfechoGravacao::Incerta:
        m_estado.v_erro = true;
        m_pesagemIncerta = r.primeiroId;
        m_idsIncertos = r.idsPesagem;
        avisarPesagemIncerta();
        fimGravacao();
        passoFinal();
        return;
    }
}

void TF_PesagemDesossaDetalhe::avisarEtiquetasNaoImpressas(const ResultadoGravacao& r)
{
    if (r.avisoEtiqueta.isEmpty())
        return;
    // The weighing is kept; only the label is missing, and it can go out
    // again from the bytes rendered with the weighing.
    for (const auto& envio : r.etiquetas) {
        if (envio.enviada)
            continue;
        bool reimprimir = false;
        executarModal([&] {
            reimprimir = QMessageBox::question(this, tr("Etiqueta"),
                                               r.avisoEtiqueta + QLatin1Char('\n') + envio.erro
                                                   + QLatin1Char('\n') + tr("Reimprimir a etiqueta?"),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                         == QMessageBox::Yes;
        });
        if (!reimprimir)
            continue;
        try {
            reenviarEtiqueta(envio.etiqueta);
        } catch (const std::exception& e) {
            const QString erro = QString::fromUtf8(e.what());
            executarModal([&] {
                QMessageBox::warning(this, tr("Etiqueta"), r.avisoEtiqueta + QLatin1Char('\n') + erro);
            });
        }
    }
}

bool TF_PesagemDesossaDetalhe::resolverPesagemIncerta()
{
    if (m_pesagemIncerta == 0)
        return true;
    ResultadoGravacao r;
    try {
        if (!resolucaoIncerta)
            return false;
        r = resolucaoIncerta(kConexaoConfirmacao, m_pesagemIncerta, m_idsIncertos);
    } catch (const std::exception&) {
        // The database does not answer yet: still unknown.
        return false;
    }
    m_pesagemIncerta = 0;
    m_idsIncertos.clear();
    m_ultimaGravacao = r;
    pnlMensagem->hide();
    const QString texto = r.gravada() ? tr("A pesagem anterior foi gravada.")
                                      : tr("A pesagem anterior NÃO foi gravada. Pese novamente.");
    executarModal([&] { QMessageBox::information(this, tr("Pesagem"), texto); });
    TestaNumeracaoPecas();
    AtualizaNumeroCarcaca();
    return true;
}

void TF_PesagemDesossaDetalhe::avisarPesagemIncerta()
{
    const QString texto =
        tr("A conexão caiu ao gravar a pesagem %1: não se sabe se ela foi gravada. Nenhuma nova pesagem será "
           "confirmada até que o banco de dados responda.")
            .arg(m_pesagemIncerta);
    mensagemLeitura(texto);
    TocarSom(1);
}

// ---------------------------------------------------------------------------
// End of the recording, next weighing, final step

void TF_PesagemDesossaDetalhe::fimGravacao()
{
    // The recording unit has committed or rolled back its own transaction
    // (or left it to the rack or pallet reading that owns it).
    if (ChkPesagemManual->isChecked() && m_leitura.leitorUsb()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    if (fecharLeituraEtiquetas)
        fecharLeituraEtiquetas(*this);
    Edit6->clear();
    m_estado.CodBarra.clear();
    // The grid is reopened once, by the totals, not twice.
    {
        struct Repor {
            bool& f;
            ~Repor() { f = false; }
        } repor{m_gradeReabreDepois};
        m_gradeReabreDepois = true;
        LimpaDados();
    }
    TestaNumeracaoPecas();
    if (parametroPeriferico.protocoloBalancaPrix == 1)
        esperarPrix(true, false);
}

void TF_PesagemDesossaDetalhe::proximaPesagem(bool gravou)
{
    AtualizaNumeroCarcaca();
    // Only a recorded weighing sounds like one.
    if (gravou)
        TocarSom(0);
    m_leitura.setPesoGravar(0);
    const int modo = formaEntrada();
    if (modo == ModoManual || modo == ModoLeitor) {
        Edit2->setFocus();
        // The weight stays for the next box, selected: the next typed
        // weight replaces it, and a press without typing is seen as one.
        Edit2->selectAll();
        B_Confirma->setEnabled(true);
        m_leitura.setNovaPesagem(true);
    } else if (modo == ModoLeitorBalanca) {
        // The weighing closes until the next label.
        legendaF1(false);
        SpeedButton10->setEnabled(true);
        SpeedButton10Click();
        SpeedButton10->setEnabled(false);
    }
    if (CheckBox2->isChecked() && (modo == ModoLeitor || modo == ModoLeitorBalanca)
        && parametroPeriferico.TipoLeitor == QLatin1String("L"))
        m_leitura.setLeitorUsb(true);
    m_estado.LeuEtiquetaRastreabilidade = false;
    m_estado.vUltimoCodigoBarraConfirmado = m_estado.CodBarra;
}

void TF_PesagemDesossaDetalhe::passoFinal()
{
    if (parametroPeriferico.protocoloBalancaPrix == 1 && (m_estado.v_erro || m_estado.erroUSB))
        esperarPrix(true, true);
    m_leitura.setNovaPesagem(false);
    const int modo = formaEntrada();
    if ((modo == ModoLeitor || modo == ModoLeitorBalanca) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        m_estado.erroUSB = true;
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
}

void TF_PesagemDesossaDetalhe::esperarPrix(bool mostrarAguardando, bool pesando)
{
    // The Prix scale needs its 3 s before the next request. A timer, never
    // a sleep: the screen stays painted, and the button stays off meanwhile
    // so no request goes out early.
    if (!m_esperaPrix) {
        m_esperaPrix = new QTimer(this);
        m_esperaPrix->setSingleShot(true);
        // The scale's 3 s are a minimum: a coarse timer may end up to 5 %
        // early.
        m_esperaPrix->setTimerType(Qt::PreciseTimer);
    }
    B_Confirma->setEnabled(false);
    m_esperaPrix->disconnect();
    connect(m_esperaPrix, &QTimer::timeout, this, [this, mostrarAguardando, pesando] {
        B_Confirma->setEnabled(true);
        if (pesando)
            m_leitura.setPesando(true);
        if (mostrarAguardando)
            lblAguardandoPesagem->show();
    });
    m_esperaPrix->start(3000);
}

// ---------------------------------------------------------------------------
// Log row and the order's produced mark

void TF_PesagemDesossaDetalhe::GravaLog()
{
    // The weighing on the grid's current row, as the log has always
    // pointed at it.
    LinhaLog l;
    const int c = Q_Principal.indiceCampo(QStringLiteral("ID_PESAGEM_DESOSSA"));
    if (c >= 0 && Q_Principal.ativo() && !Q_Principal.isEmpty() && Q_Principal.recNo() >= 0) {
        const QVariant v = Q_Principal.valor(Q_Principal.recNo(), c);
        if (!v.isNull())
            l.idPesagem = v;
    }
    l.usuario = m_estado.Usuario_conectado;
    l.descricao = m_estado.Mensagem();
    l.idOrdemProducao = m_ctx.ordem.ID_ORDEM_PRODUCAO;
    gravarLog(l, kConexaoConfirmacao);
}

void TF_PesagemDesossaDetalhe::TestaNumeracaoPecas()
{
    AtualizaGrids();
    if (marcarOrdemProduzida(m_totais.restantes, m_estado.AtualizouOrdem)) {
        double ordem = m_ctx.ordem.ID_ORDEM_PRODUCAO;
        const int c = Q_Principal.indiceCampo(QStringLiteral("ID_ORDEM_PRODUCAO"));
        if (c >= 0 && Q_Principal.ativo() && !Q_Principal.isEmpty() && Q_Principal.recNo() >= 0)
            ordem = Q_Principal.valor(Q_Principal.recNo(), c).toDouble();
        atualizarSituacaoOrdem(ordem, QStringLiteral("P"), kConexaoConfirmacao);
        m_estado.AtualizouOrdem = true;
    }
    for (QComboBox* combo : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        combo->setEditable(false);
        combo->setEnabled(true);
    }
}

} // namespace vorta
