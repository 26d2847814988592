// The weighing screen's reversals as the operator runs them (demo plant,
// private cluster, offscreen), through the hooks the plug-in sets: F10 asks
// with No as the default and reverses the weighing it found before asking;
// Alt+F10 reverses the label chosen in the reversal dialog; neither starts
// while a pallet is being read.

#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "LigacaoEstorno.h"
#include "ServicoSom.h"
#include "TelaDemo.h"
#include "U_PesagemDesossaDetalhe.h"
#include "U_PesagemDesossaDetalheEstorno.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// Order 10001 as preparoDemo() leaves it (no slaughter date, so mode
// "Balança"; a keyboard reader), and one more weighing (number 9) that
// consumed the box CXT1 with its exit movement; a layout of 11 characters
// carries the box number at 3..6.
const char* kPreparo = R"SQL(
UPDATE vorta_pcp.parametro_numero_etiqueta SET imprime_empresa = 0;
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (9001, 11);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (9001, 9001, 'NUMERO_CAIXA', 3, 4);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, cancelado,
  data_cancelamento, usuario_cancelamento) VALUES (990001, 'CXT1', 1, 20, 1, 1, vorta.sysdate()::date, 'OPERADOR');
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
  data_movimento, forma_entrada, id_lote_entrada, etiqueta_rastreabilidade, usuario, nome_terminal)
 VALUES (990001, 10001, 9, 20, 1, vorta.sysdate(), 'L', 990001, 'CXT1', 'OPERADOR', 'BALANCA-DEMO');
UPDATE vorta_pec.pesagem_desossa SET sq_conta_corrente_saida = pkg_lote_entrada.incluir_conta_corrente(
  vorta.sysdate(), 'EP', 990001, 20, 1, 'TM', 'CXT1', 0, 0, 0, 1, NULL, 1, NULL, NULL, 0, 0, 'S', NULL, 990001)
 WHERE id_pesagem_desossa = 990001;
)SQL";

// Production entry's context, except that it finds no other order (a
// reversal here never moves the screen to another one) and the line prints
// no entry label, whatever the demo line says.
ContextoPesagem contextoDe(const BancoTeste& banco)
{
    ContextoPesagem ctx = teste::contextoDe(banco, 10001);
    ctx.linha.localiza_op_said_prod_codbarra = 0;
    ctx.linha.id_layout_etq_entrada_desossa = QVariant();
    ctx.localizarOrdem = [](double) -> std::optional<OrdemContexto> { return std::nullopt; };
    return ctx;
}

// Answers a question box: which button it offered as default, then clicks.
AcaoDialogo responder(QMessageBox::StandardButton botao, QMessageBox::StandardButton* padrao)
{
    return [botao, padrao](QWidget* w) {
        auto* caixa = qobject_cast<QMessageBox*>(w);
        QVERIFY(caixa);
        *padrao = caixa->standardButton(caixa->defaultButton());
        caixa->button(botao)->click();
    };
}

} // namespace

class TstTelaEstorno : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_conexao;
    std::unique_ptr<TF_PesagemDesossaDetalhe> m_tela;

    int pesagem990001() const
    {
        return m_banco
            ->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = 990001"))
            .toInt();
    }
    int caixaCancelada() const
    {
        return m_banco->adminValor(QStringLiteral("SELECT cancelado FROM vorta_pcp.lote_entrada WHERE numero_caixa = 'CXT1'"))
            .toInt();
    }

private slots:
    void initTestCase() { ServicoSom::instancia().setSaida([](const ServicoSom::Toque&) {}); }
    void init()
    {
        m_banco = std::make_unique<BancoTeste>(QStringList{QStringLiteral("demo")});
        m_banco->admin(preparoDemo() + QString::fromUtf8(kPreparo));
        m_conexao = m_banco->conectar();
        m_tela = std::make_unique<TF_PesagemDesossaDetalhe>(contextoDe(*m_banco));
        ligarEstornos(*m_tela);
        m_tela->show();
        QApplication::setActiveWindow(m_tela.get());
        QTRY_VERIFY(m_tela->iniciada());
    }
    void cleanup()
    {
        m_tela.reset();
        m_conexao.reset();
        m_banco.reset();
        limparDialogos();
    }

    // F10: No is the default and changes nothing; Yes reverses the last
    // weighing, gives its label back to stock and shows the number it frees.
    void f10()
    {
        QMessageBox::StandardButton padrao = QMessageBox::NoButton;
        responderDialogo(responder(QMessageBox::No, &padrao));
        estornarUltimaNaTela(*m_tela);
        QCOMPARE(padrao, QMessageBox::No);
        QCOMPARE(pesagem990001(), 1);

        responderDialogo(responder(QMessageBox::Yes, &padrao));
        estornarUltimaNaTela(*m_tela);
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(pesagem990001(), 0);
        QCOMPARE(caixaCancelada(), 0);
        QCOMPARE(m_tela->Edit1->text(), QStringLiteral("9"));
    }

    // Alt+F10: the label read in the dialog is reversed after its OK.
    void altF10()
    {
        responderDialogo([](QWidget* w) {
            auto* d = qobject_cast<TF_PesagemDesossaDetalheEstorno*>(w);
            QVERIFY(d);
            d->ComDataPacket1Packet(QStringLiteral("99CXT177777"));
            QVERIFY(d->SpeedButton2->isEnabled());
            d->SpeedButton2Click();
        });
        estornarEtiquetasNaTela(*m_tela);
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(pesagem990001(), 0);
        QCOMPARE(caixaCancelada(), 0);
    }

    // While a pallet is being read neither reversal starts: no dialog, no
    // change.
    void nadaDuranteUmPallet()
    {
        responderDialogo(rejeitar());
        m_tela->estado().lendo_pallet = true;
        estornarUltimaNaTela(*m_tela);
        estornarEtiquetasNaTela(*m_tela);
        m_tela->estado().lendo_pallet = false;
        QCOMPARE(dialogosPendentes(), 1);
        QCOMPARE(pesagem990001(), 1);
        QCOMPARE(caixaCancelada(), 1);
    }
};

QTEST_MAIN(TstTelaEstorno)
#include "tst_tela_estorno.moc"
