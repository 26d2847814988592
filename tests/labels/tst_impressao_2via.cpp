// The second-copy dialog against the private cluster: a box that is not in
// stock closes it after its message; a box in stock shows its label data,
// and OK closes only with a known reason and a user the server logs in who
// may authorise second copies, every refusal leaving the dialog open with
// its message.

#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "Painel.h"
#include "ResultadoModal.h"
#include "U_Impressao2Via.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "VisualizadorEtiqueta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace vorta;
using vorta::teste::BancoTeste;

namespace {

// Seeds one company, product and lot. Layout 20 is a new ZPL layout with 203 and 300 dpi
// templates. Layout 21 is an old layout with no ZPL. Box 100 is in stock on layout 20, box 101 is
// already shipped (expedido 1), and box 102 is in stock on layout 21. Only SUPERVISOR has
// permite_impressao_2_via set. The expected gross weight of box 100 is peso plus tara_total:
// 1018.450 + 0.650 = 1019.100.
const char* const kDados = R"SQL(
insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');
insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao) values (3, '1010', 'Ponta de agulha');
insert into vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote) values (1, 1, 'L2026-01');
insert into vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta, layout_etiqueta_300dpi) values
 (20, 'Caixa', 1, 'SELECT L.NUMERO_CAIXA, L.SEGUNDA_VIA FROM vorta_pcp.lote_entrada L WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA',
  '^XA^PW400^LL200^FO10,10^GB380,180,4^FS^FO20,20^A0N,30,30^FD<<NUMERO_CAIXA>>^FS^XZ',
  '^XA^PW600^LL300^FO15,15^GB570,270,6^FS^FO30,30^A0N,45,45^FD<<NUMERO_CAIXA>>^FS^XZ'),
 (21, 'Antigo', 0, 'SELECT 1 AS CAIXA', NULL, NULL);
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, quantidade,
                                    id_parametro_lote, usuario_criacao, data_producao, expedido, id_layout_exp) values
 (100, '00012001', 3, 1018.450, 0.650, 2, 1, 'OPERADOR', date '2026-01-15', 0, 20),
 (101, '00012002', 3, 19.000, 0.650, 1, 1, 'OPERADOR', date '2026-01-15', 1, 20),
 (102, '00012003', 3, 19.000, 0.650, 1, 1, 'OPERADOR', date '2026-01-15', 0, 21);
insert into vorta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) values (1, 'Etiqueta danificada');
insert into vorta_rh.funcionario (id_funcionario, nome, username, permite_impressao_2_via) values
 (1, 'Operador', 'OPERADOR', 0), (3, 'Supervisor', 'SUPERVISOR', 1);
)SQL";

// Answers the next label message with OK, keeping its text.
teste::AcaoDialogo responderMensagem(QString* texto)
{
    // The lambda keeps only the pointer, so the QString it fills must outlive the dialog's answer,
    // as the callers' locals do.
    return [texto](QWidget* w) {
        auto* m = qobject_cast<TF_ImpressaoEtiquetasMensagem*>(w);
        // A failing QVERIFY returns from the lambda only; the failure is still recorded for the
        // running test.
        QVERIFY(m);
        *texto = m->Panel1->caption();
        // Only the OK button may show, which makes this a plain notice rather than a yes/no
        // question.
        QVERIFY(m->SpeedButton1->isVisible());
        QVERIFY(!m->SpeedButton2->isVisible() && !m->SpeedButton3->isVisible());
        m->SpeedButton1->click();
    };
}

} // namespace

// Each test function gets a freshly seeded database and connection from init, so rows written by
// one test never reach the next.
class TstImpressao2Via : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_con;

private slots:
    // Seeding runs through the admin channel before the application connection is opened, so the
    // dialog sees the data from its first query.
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromUtf8(kDados));
        m_con = m_banco->conectar();
    }
    void cleanup()
    {
        // Every answer queued with responderDialogo must have been used; a leftover one means an
        // expected message never appeared.
        QCOMPARE(teste::dialogosPendentes(), 0);
        teste::limparDialogos();
        // Teardown runs in the reverse order of init: the connection is dropped before its
        // database.
        m_con.reset();
        m_banco.reset();
    }

    void caixaForaDeEstoqueFecha_data();
    void caixaForaDeEstoqueFecha();
    void okSoComMotivoEAutorizacao_data();
    void okSoComMotivoEAutorizacao();
    void etiquetaDaCaixa_data();
    void etiquetaDaCaixa();
    void visualizarMostraAEtiqueta();
};

// Both rows must give the same message: 101 exists but is shipped, and 999 has no row at all.
void TstImpressao2Via::caixaForaDeEstoqueFecha_data()
{
    QTest::addColumn<double>("lote");
    QTest::newRow("expedida") << 101.0;
    QTest::newRow("inexistente") << 999.0;
}

void TstImpressao2Via::caixaForaDeEstoqueFecha()
{
    QFETCH(double, lote);
    QString texto;
    teste::responderDialogo(responderMensagem(&texto));
    TF_Impressao2Via d;
    // The dialog reads this id when shown, so it must be set before show().
    d.idLoteEntrada = lote;
    d.show();
    // The dialog closes itself after the message while handling show, so the check polls rather
    // than testing at once.
    QTRY_VERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(mrCancel));
    QCOMPARE(texto, QStringLiteral("Número de Etiqueta inexistente ou já expedida!\n"
                                   "Caso a etiqueta for expedida, utilize a reimpressão."));
}

void TstImpressao2Via::okSoComMotivoEAutorizacao_data()
{
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("papel");      // demo user typed
    QTest::addColumn<bool>("senhaCerta");
    QTest::addColumn<QString>("mensagem");   // empty: closes with OK

    // An empty mensagem means OK must close the dialog. Any other row expects that exact message
    // and the dialog left open.
    QTest::newRow("autorizada") << "1" << "supervisor" << true << "";
    QTest::newRow("sem motivo") << "" << "supervisor" << true << "É obrigatório informar o motivo da 2ª Via da Etiqueta!";
    // Zero is treated like a blank reason, not as an unknown one.
    QTest::newRow("motivo zero") << "0" << "supervisor" << true
                                 << "É obrigatório informar o motivo da 2ª Via da Etiqueta!";
    // Text that is not a number fails the same lookup as the unknown id 7.
    QTest::newRow("motivo nao numerico") << "um" << "supervisor" << true << "Motivo Impressão 2ª Via não Localizado!";
    QTest::newRow("motivo desconhecido") << "7" << "supervisor" << true << "Motivo Impressão 2ª Via não Localizado!";
    QTest::newRow("senha errada") << "1" << "supervisor" << false << "Usuário ou senha inválidos.";
    // OPERADOR logs in with the right password, but the seed gives it permite_impressao_2_via 0.
    QTest::newRow("sem o direito") << "1" << "operador" << true
                                   << "O usuário OPERADOR não tem permissão para autorizar a impressão da 2ª Via!";
}

void TstImpressao2Via::okSoComMotivoEAutorizacao()
{
    QFETCH(QString, motivo);
    QFETCH(QString, papel);
    QFETCH(bool, senhaCerta);
    QFETCH(QString, mensagem);

    TF_Impressao2Via d;
    d.idLoteEntrada = 100;
    d.show();
    // Waits for the box's data to load. The product code is shown padded to five digits ("1010"
    // becomes "01010"), and gross weight is net plus tare (1,018.450 + 0.650).
    QTRY_COMPARE(d.edtNumeroSerie->text(), QStringLiteral("00012001"));
    QCOMPARE(d.edtProduto->text(), QStringLiteral("01010 - Ponta de agulha"));
    QCOMPARE(d.edtPesoBruto->text(), QStringLiteral("1,019.100"));
    QCOMPARE(d.edtPesoLiquido->text(), QStringLiteral("1,018.450"));
    QCOMPARE(d.edtTara->text(), QStringLiteral("0.650"));
    QCOMPARE(d.edtLote->text(), QStringLiteral("L2026-01"));

    const teste::UsuarioDemo u = teste::usuarioDemo(papel);
    d.edtMotivo->setText(motivo);
    // The name is typed in lower case, yet success stores "SUPERVISOR", so the dialog keeps the
    // name in upper case.
    d.edtUsuarioAutorizacao->setText(u.nome.toLower());
    d.edtSenha->setText(senhaCerta ? u.senha : QStringLiteral("errada"));
    QString texto;
    // An answer is queued only when a message is expected; an unused one would fail cleanup's
    // pending count.
    if (!mensagem.isEmpty())
        teste::responderDialogo(responderMensagem(&texto));
    d.SpeedButton2Click();

    if (mensagem.isEmpty()) {
        QCOMPARE(d.result(), int(mrOk));
        // On success the reason id is stored and its description from motivo_segunda_via is shown
        // beside it.
        QCOMPARE(d.motivo, 1);
        QCOMPARE(d.usuarioAutorizacao, QStringLiteral("SUPERVISOR"));
        QCOMPARE(d.txtMotivo->text(), QStringLiteral("Etiqueta danificada"));
    } else {
        QCOMPARE(texto, mensagem);
        QVERIFY(d.isVisible());
        // A refusal leaves both results unset, so a caller reading them after a rejected OK gets 0
        // and an empty name.
        QCOMPARE(d.motivo, 0);
        QVERIFY(d.usuarioAutorizacao.isEmpty());
    }
    // Once the server was asked, the password is not kept in the dialog.
    if (mensagem.isEmpty() || mensagem.contains(QLatin1String("sen")) || mensagem.contains(QLatin1String("permiss")))
        QVERIFY(d.edtSenha->text().isEmpty());
}

// The label a second copy would print, without printing or recording it.
void TstImpressao2Via::etiquetaDaCaixa_data()
{
    QTest::addColumn<double>("lote");
    QTest::addColumn<QString>("resolucao");
    QTest::addColumn<QByteArray>("esperado");   // empty: no label
    QTest::addColumn<QString>("erro");          // the operator's message, when it raises
    QTest::newRow("203 dpi") << 100.0 << "1"
                             << QByteArray("^XA^PW400^LL200^FO10,10^GB380,180,4^FS^FO20,20^A0N,30,30^FD00012001^FS^XZ\r\n")
                             << QString();
    QTest::newRow("300 dpi") << 100.0 << "2"
                             << QByteArray("^XA^PW600^LL300^FO15,15^GB570,270,6^FS^FO30,30^A0N,45,45^FD00012001^FS^XZ\r\n")
                             << QString();
    // A missing box is not an error: the call returns an empty list of labels.
    QTest::newRow("caixa inexistente") << 999.0 << "1" << QByteArray() << QString();
    // The old layout 21 has no ZPL, so asking for its image raises the quoted message.
    QTest::newRow("layout antigo") << 102.0 << "1" << QByteArray()
                                   << "O Layout (21) da caixa não é um layout ZPL: não há imagem da etiqueta.";
    // Resolution 3 asks for the 600 dpi template, which layout 20 lacks; the message only needs to
    // contain "600".
    QTest::newRow("resolução sem layout") << 100.0 << "3" << QByteArray() << "600";
}

void TstImpressao2Via::etiquetaDaCaixa()
{
    QFETCH(double, lote);
    QFETCH(QString, resolucao);
    QFETCH(QByteArray, esperado);
    QFETCH(QString, erro);
    try {
        // The <<NUMERO_CAIXA>> placeholder is filled from the layout's query for this box, and
        // each label ends in CR LF.
        const EtiquetaCaixa e = vorta::etiquetaDaCaixa(lote, db::nomeDataBase(), resolucao);
        // Reaching this line means no exception, which is only right when no error was expected.
        QVERIFY2(erro.isEmpty(), "no error raised");
        QCOMPARE(e.etiquetas, esperado.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{esperado});
        if (!esperado.isEmpty())
            QCOMPARE(e.resolucao, resolucao);
    } catch (const Erro& x) {
        // Any Erro must be expected, and its text must contain the expected fragment; otherwise
        // the actual text is reported.
        QVERIFY2(!erro.isEmpty() && x.mensagem().contains(erro), qPrintable(x.mensagem()));
    }
    // A look is not a print: the box stays as it was and no use is recorded.
    QCOMPARE(m_banco->adminValor(QStringLiteral("select count(*) from vorta_pcp.segunda_via")).toInt(), 0);
    QCOMPARE(m_banco->adminValor(QStringLiteral("select coalesce(max(segunda_via), 0) from vorta_pcp.lote_entrada")).toInt(), 0);
    QVERIFY(m_banco->adminValor(QStringLiteral("select data_utilizacao from vorta_ven.layout_exp where id_layout_exp = 20")).isNull());
}

void TstImpressao2Via::visualizarMostraAEtiqueta()
{
    TF_Impressao2Via d;
    d.idLoteEntrada = 100;
    d.show();
    QTRY_COMPARE(d.edtNumeroSerie->text(), QStringLiteral("00012001"));
    QCOMPARE(d.btnVisualizar->text(), QStringLiteral("Visualizar etiqueta"));
    QImage mostrada;
    bool notas = true;
    // The viewer's answer records its image and whether the notes box shows, then rejects it, so
    // the test returns to the second-copy dialog.
    teste::responderDialogo([&](QWidget* w) {
        auto* v = qobject_cast<TF_VisualizarEtiqueta*>(w);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Visualizar etiqueta"));
        mostrada = v->imagem->pixmap().toImage();
        notas = v->observacoes->isVisible();
        v->reject();
    });
    d.btnVisualizar->click();
    // The queued answer was used, proving the button opened the viewer modally before click()
    // returned.
    QCOMPARE(teste::dialogosPendentes(), 0);
    // The station has no resolution set: 203 dpi, the layout's 400 x 200 dots.
    QCOMPARE(mostrada.size(), QSize(400, 200));
    // Pixel (11,11) lies inside the 4-dot frame that the 203 dpi template draws from (10,10), so
    // it is black.
    QCOMPARE(qGray(mostrada.pixel(11, 11)), 0);       // the frame
    // The text starts at y 20 and is 30 dots high, so y 150 is empty paper inside the frame:
    // white.
    QCOMPARE(qGray(mostrada.pixel(200, 150)), 255);   // inside it, below the text
    QVERIFY(!notas);
    QVERIFY(d.isVisible());   // back to the dialog, nothing decided
    // A result of 0 means neither OK nor cancel was chosen while the viewer was open.
    QCOMPARE(d.result(), 0);
}

// QTEST_MAIN creates a QApplication, which these widget dialogs need.
QTEST_MAIN(TstImpressao2Via)
#include "tst_impressao_2via.moc"
