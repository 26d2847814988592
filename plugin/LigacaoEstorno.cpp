/*
 * Wires the weighing screen's two reversal hooks to the reversal functions of the pesagem core.
 * Both actions refuse to start while pesagemOcupada reports work in progress, and both build a
 * ContextoEstorno from the screen's line, order and configuration. Any dialog or question runs
 * through executarModal. The outcome goes to aplicar, which shows the refusal message or loads the
 * automatic product, then refreshes the grids. The label reversal closes the screen's serial
 * reader around its dialog, and a scope guard reopens it, also when the dialog throws.
 */
#include "LigacaoEstorno.h"

#include "EstornoPesagem.h"
#include "U_ConfiguracaoPortaLeitor.h"
#include "U_Mensagem.h"
#include "U_PesagemDesossaDetalhe.h"
#include "U_PesagemDesossaDetalheEstorno.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>

namespace vorta {

namespace {

// Free functions have no QObject::tr, so texts are translated under the "LigacaoEstorno" context.
QString tr(const char* s) { return QCoreApplication::translate("LigacaoEstorno", s); }

pesagem::ContextoEstorno contextoDa(TF_PesagemDesossaDetalhe& t)
{
    pesagem::ContextoEstorno ctx;
    ctx.conexao = QString::fromLatin1(db::kDataBase);
    ctx.codigoEmpresa = t.contexto().linha.CODIGO_EMPRESA;
    ctx.idOrdemProducao = t.contexto().ordem.ID_ORDEM_PRODUCAO;
    ctx.versaoControleEstoque = t.configuracao().versaoControleEstoque;
    return ctx;
}

bool perguntar(TF_PesagemDesossaDetalhe& t, const QString& texto)
{
    // The default button is No, so Enter or closing the box counts as refusal; only an explicit
    // Yes returns true.
    bool sim = false;
    t.executarModal([&] {
        sim = QMessageBox::question(&t, tr("Confirmação"), texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
    });
    return sim;
}

// What the screen does once the reversal ended (committed or not).
void aplicar(TF_PesagemDesossaDetalhe& t, const pesagem::ResultadoEstorno& r)
{
    switch (r.desfecho) {
    case pesagem::DesfechoEstorno::NaoConfirmado:
        // Nothing was reversed, so nothing is refreshed.
        return;
    case pesagem::DesfechoEstorno::Recusado:
    case pesagem::DesfechoEstorno::JaEstornado:
        // The message form plays the error sound as it shows.
        t.executarModal([&] { exibirMensagem(r.mensagem, 27); });
        t.AtualizaGrids();
        return;
    case pesagem::DesfechoEstorno::Estornado:
        // A reversal that names an automatic product puts it in Edit3 and runs Edit3Exit, as if
        // the operator had left the field, before the grids are refreshed.
        if (!r.produtoQuarteioAutomatico.isEmpty()) {
            t.Edit3->setText(r.produtoQuarteioAutomatico);
            t.Edit3Exit();
        }
        t.AtualizaGrids();
        return;
    }
}

} // namespace

bool pesagemOcupada(TF_PesagemDesossaDetalhe& t)
{
    const pesagem::EstadoPesagem& e = t.estado();
    // The screen counts as busy if a lot is in progress, the frame queue reports busy, or any
    // rack, pallet or validation reading flag is set.
    return t.loteEmCurso() || (t.filaQuadros() && t.filaQuadros()->ocupado()) || e.lendo_gancheira || e.lendo_pallet
        || e.vLendoPallet || e.vLendoPalletTendal || e.vLendoPalletAgrupadoPorLote || e.ValidandoPallet;
}

void estornarEtiquetasNaTela(TF_PesagemDesossaDetalhe& t)
{
    if (pesagemOcupada(t)) {
        t.mensagemLeitura(tr("Estorno indisponível enquanto uma leitura ou gravação está em andamento."));
        return;
    }
    const pesagem::ContextoEstorno ctx = contextoDa(t);
    // The dialog reads codes on its own port: the screen's reader is closed
    // around it and opened again on every way out.
    const bool leitorAberto = t.fecharLeitorSerial();
    const auto reabrir = qScopeGuard([&] {
        if (leitorAberto)
            t.reabrirLeitorSerial();
    });
    ResultadoDialogoEstorno escolha;
    t.executarModal([&] {
        TF_PesagemDesossaDetalheEstorno dialogo(ctx, t.contexto().NomeTerminal, &t);
        dialogo.configurarPortaLeitor = [](QWidget* dono, PortaSerial* porta) {
            return TF_ConfiguracaoPortaLeitor::configurar(dono, porta);
        };
        dialogo.exec();
        escolha = dialogo.resultado();
    });
    // A rack identifier takes precedence: when the dialog returned both a rack and a confirmed
    // label, only the rack is reversed. When neither was returned, nothing runs.
    if (!escolha.gancheira.isEmpty())
        aplicar(t, pesagem::estornarGancheira(escolha.gancheira, ctx));
    else if (escolha.confirmado)
        aplicar(t, pesagem::estornarEtiquetas(escolha.etiqueta, ctx));
}

void estornarUltimaNaTela(TF_PesagemDesossaDetalhe& t)
{
    if (pesagemOcupada(t)) {
        t.mensagemLeitura(tr("Estorno indisponível enquanto uma leitura ou gravação está em andamento."));
        return;
    }
    // The weighing is closed first, as the plant's F10 does.
    t.b_Liga->setChecked(false);
    t.legendaF1(false);
    t.SpeedButton10Click();

    const pesagem::ContextoEstorno ctx = contextoDa(t);
    // Without a production location, 0 is passed.
    const int local = t.contexto().UsandoLocalProducao ? t.contexto().LocalProducao : 0;
    // What the questions are about is fixed before they are asked.
    const pesagem::UltimaPesagem ultima = pesagem::identificarUltimaPesagem(local, ctx);
    // Identified before asking, so the rack named in the second question is the one that gets
    // reversed.
    if (!perguntar(t, tr("Deseja estornar a ultima pesagem?")))
        return;
    // The second question comes only when the last weighing belongs to a rack; refusing it still
    // refreshes the carcass number.
    if (!ultima.idGancheira.isEmpty()
        && !perguntar(t, tr("Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.")
                                 .arg(ultima.idGancheira)
                             + QLatin1Char('\n') + tr("Deseja continuar?"))) {
        t.AtualizaNumeroCarcaca();
        return;
    }
    aplicar(t, pesagem::estornarUltimaPesagem(ultima, ctx));
    t.AtualizaNumeroCarcaca();
}

void ligarEstornos(TF_PesagemDesossaDetalhe& tela)
{
    // The lambdas capture nothing; each receives the screen it runs on.
    tela.ganchos.estornarEtiquetas = [](TF_PesagemDesossaDetalhe& t) { estornarEtiquetasNaTela(t); };
    tela.ganchos.estornarUltima = [](TF_PesagemDesossaDetalhe& t) { estornarUltimaNaTela(t); };
}

} // namespace vorta
