// The return screen as the operator runs it (demo plant, private cluster,
// offscreen): a label returned from the simulated scale gives one return
// row, one new stock label, its label at the virtual printer after the
// commit and one success sound; every refusal shows its text and writes
// nothing; the returned total is capped exactly at the weighed weight; a
// second press records nothing more; the second copy is refused without the
// right or with a wrong password; return → return reversal gives the
// database back; and the weighing screen lets go of its scale while the
// return screen is open and takes it back afterwards.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "LigacaoRetorno.h"
#include "Rotinas.h"
#include "ServicoSom.h"
#include "SimPty.h"
#include "SimuladorImpressora.h"
#include "TelaDemo.h"
#include "ConexoesBalanca.h"
#include "PortaSerial.h"
#include "U_Impressao2Via.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "U_PesagemDesossaDetalhe.h"
#include "U_PesagemDesossaRetorno.h"
#include "U_PesagemDesossaRetornoEstorno.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// Order 10001 (product 1001) as preparoDemo() leaves it: no slaughter date,
// a keyboard reader and no scale port unless a test points the network
// scale at the simulator. The box CXR1 (20 kg) was weighed in the order and consumed; CXR2 is in
// stock and weighed nowhere. The product's material prints the return
// label from a one-field template layout; the line's movement is ERD.
const char* kPreparo = R"SQL(
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, tipo, sql, layout_etiqueta)
VALUES (9724, 'Retorno (teste)', 1, 1, 'E',
  'SELECT L.NUMERO_CAIXA FROM vorta_pcp.lote_entrada L WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA',
  '^XA^PW400^LL200^FO20,20^A0N,30,30^FD<<NUMERO_CAIXA>>^FS^XZ');
UPDATE vorta_mat.material SET id_layout_exp = 9724
 WHERE codigo_material = (SELECT codigo_material FROM vorta_ven.produto WHERE codigo_produto = '1001');
UPDATE vorta_ven.produto SET imprimir_etiqueta_producao = 1 WHERE codigo_produto = '1001';
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, cancelado,
  data_producao, data_validade)
SELECT 990001, 'CXR1', sequencial_produto, 20, 1, 1, DATE '2026-12-01', DATE '2027-01-01'
  FROM vorta_ven.produto WHERE codigo_produto = '1001'
UNION ALL
SELECT 990002, 'CXR2', sequencial_produto, 20, 1, 0, NULL, NULL FROM vorta_ven.produto WHERE codigo_produto = '1001';
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
  data_movimento, forma_entrada, id_lote_entrada, etiqueta_rastreabilidade, usuario, nome_terminal)
SELECT 990001, 10001, 90, 20, sequencial_produto, vorta.sysdate(), 'L', 990001, 'CXR1', 'OPERADOR', 'BALANCA-DEMO'
  FROM vorta_ven.produto WHERE codigo_produto = '1001';
)SQL";

// The weighing screen's context for the return screen: a line that takes
// returns, entry mode "Balança", no entry label, no other order to move to.
ContextoRetorno contextoDe(const BancoTeste& banco)
{
    ContextoPesagem ctx = teste::contextoDe(banco, 10001);
    ctx.linha.localiza_op_said_prod_codbarra = 0;
    ctx.linha.id_layout_etq_entrada_desossa = QVariant();
    ctx.linha.UTILIZA_RETORNO_MATERIA_PRIMA = 1;
    ctx.linha.forma_entrada_padrao = QStringLiteral("B");
    ctx.localizarOrdem = [](double) -> std::optional<OrdemContexto> { return std::nullopt; };
    ContextoRetorno r;
    r.pesagem = ctx;
    r.parametroPeriferico = carregarParametrizacaoPeriferico(1, QStringLiteral("BALANCA-DEMO"));
    r.portaImpressoraPesagem = QStringLiteral("PRN");
    return r;
}

// A frame of the demo scale: STX, stability E (stable) or O, six digits
// with three decimals, ETX.
QString quadro(qint64 gramas, bool estavel = true)
{
    return QChar(2) + QString(estavel ? QStringLiteral("E") : QStringLiteral("O"))
         + QStringLiteral("%1").arg(gramas, 6, 10, QLatin1Char('0')) + QChar(3);
}

// Answers the next message box, keeping its text.
AcaoDialogo guardar(QString* texto)
{
    return capturarTexto(texto, [](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Accepted);
    });
}

} // namespace

class TstTelaRetorno : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_conexao;
    std::unique_ptr<Simulador> m_impressora;

    qint64 valor(const QString& sql) const { return m_banco->adminValor(sql).toLongLong(); }
    qint64 retornos() const { return valor(QStringLiteral("SELECT count(*) FROM vorta_pec.entrada_desossa_retorno")); }
    qint64 etiquetas() const { return valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada")); }
    QString retrato() const
    {
        return m_banco
            ->adminValor(QStringLiteral(
                "SELECT concat_ws(E'\\n',"
                " (SELECT string_agg(format('%s %s %s %s', id_lote_entrada, numero_caixa, peso, cancelado), E'\\n'"
                "   ORDER BY id_lote_entrada) FROM vorta_pcp.lote_entrada),"
                " (SELECT string_agg(format('%s %s', id_lote_entrada_lido, peso_retorno), E'\\n' ORDER BY 1, 2)"
                "   FROM vorta_pec.entrada_desossa_retorno))"))
            .toString();
    }

    std::unique_ptr<TF_PesagemDesossaRetorno> abrirTela()
    {
        auto t = std::make_unique<TF_PesagemDesossaRetorno>(contextoDe(*m_banco));
        t->show();
        QApplication::setActiveWindow(t.get());
        QTest::qWait(20);
        return t;
    }
    // F1, then the label as the reader hands it over (a typed code shorter
    // than 16 characters is widened, as the plant's screen does).
    static void lerEtiqueta(TF_PesagemDesossaRetorno& t, const QString& codigo)
    {
        if (!t.pesagemAberta())
            t.btnAbrirPesagemClick();
        t.chkManual->setChecked(false);
        t.chkManualClick();
        t.pacoteLeitor(codigo);
    }
    // A stable load as the scale sends it, until the screen takes it.
    static void carregar(TF_PesagemDesossaRetorno& t, qint64 gramas)
    {
        for (int i = 0; i < 5; ++i)
            t.interpretarQuadro(quadro(gramas));
    }

private slots:
    void init()
    {
        m_impressora = std::make_unique<Simulador>();
        // A folder of its own per test: the printer counts the labels in it.
        static int n = 0;
        QVERIFY(m_impressora->iniciar({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pasta"),
                                       m_ambiente.pasta() + QStringLiteral("/impressas%1").arg(++n)}));
        {
            QSettings s(m_ambiente.arquivoConfiguracao(), QSettings::IniFormat);
            s.setValue(QStringLiteral("impressoras/PRN"), QStringLiteral("tcp:") + m_impressora->tcp);
        }
        m_banco = std::make_unique<BancoTeste>(QStringList{QStringLiteral("demo")});
        m_banco->admin(preparoDemo() + QString::fromUtf8(kPreparo));
        m_conexao = m_banco->conectar();
    }
    void cleanup()
    {
        limparDialogos();
        m_conexao.reset();
        m_banco.reset();
        m_impressora.reset();
    }

    // The simulated scale loads the remainder; the press records one return
    // with its new label, the label reaches the printer after the commit,
    // and the success sound plays once. A second press records nothing.
    void retornoDaBalanca()
    {
        const SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM),
                                       {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"),
                                        QStringLiteral("20"), QStringLiteral("--carga"),
                                        QStringLiteral("carga 7.250 300 60000")});
        QVERIFY2(simulador.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(simulador.endereco));
        m_banco->admin(simulador.sqlBalancaDaEstacao());
        Sons sons(m_ambiente);
        auto t = abrirTela();
        QVERIFY(esperarAte([&] { return t->conexoesBalanca()->conectada(); }, 3000));
        const qint64 antesRetornos = retornos();
        const qint64 antesEtiquetas = etiquetas();
        lerEtiqueta(*t, QStringLiteral("CXR1"));
        QVERIFY(t->etiquetaLida().has_value());
        QCOMPARE(t->lblPesoEtiqueta->text(), QStringLiteral("20.000"));
        QVERIFY(esperarAte([&] { return t->btnConfirma->isEnabled(); }, 20000));

        // A press that comes while the first one records is dropped.
        int dentro = 0;
        sons.aoTocar = [&] {
            ++dentro;
            t->btnConfirmaClick();
        };
        t->btnConfirma->click();
        sons.aoTocar = {};
        t->btnConfirmaClick();
        QCOMPARE(dentro, 1);
        QCOMPARE(retornos(), antesRetornos + 1);
        QCOMPARE(etiquetas(), antesEtiquetas + 1);
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT peso_retorno || '|' || qtde_pecas_retorno || '|' || l.peso"
                                                    " || '|' || l.cancelado || '|' || l.nome_terminal"
                                                    " FROM vorta_pec.entrada_desossa_retorno r JOIN vorta_pcp.lote_entrada l"
                                                    " ON l.id_lote_entrada = r.id_lote_entrada_retorno"
                                                    " WHERE r.id_lote_entrada_lido = 990001"))
                     .toString(),
                 QStringLiteral("7.250|1|7.250|0|BALANCA-DEMO"));
        QCOMPARE(sons.ok, 1);
        QCOMPARE(sons.erro, 0);
        QVERIFY(t->lblMensagem->text().contains(QStringLiteral("Gravada com Sucesso")));
        const QString caixa = m_banco->adminValor(QStringLiteral("SELECT l.numero_caixa FROM vorta_pec.entrada_desossa_retorno r"
                                                                 " JOIN vorta_pcp.lote_entrada l"
                                                                 " ON l.id_lote_entrada = r.id_lote_entrada_retorno"))
                                  .toString();
        QVERIFY(!caixa.isEmpty());
        QCOMPARE(m_impressora->esperarEtiquetas(1, 10000), 1);
        QVERIFY2(m_impressora->etiqueta(1).contains(caixa.toLatin1()), m_impressora->etiqueta(1).constData());
    }

    // Each check in its order, with its text; nothing written. The cap:
    // exactly the weighed weight less what was returned is accepted, one
    // gram more is not.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("tara");
        QTest::addColumn<qint64>("bruto");
        QTest::addColumn<QString>("mensagem"); // empty: recorded
        QTest::newRow("tara negativa") << "CXR1" << "1001" << "-1.250" << qint64(5000)
                                       << "Valor Tara (-1.25) não pode ser menor que zero!";
        QTest::newRow("sem produto") << "CXR1" << "" << "0.000" << qint64(5000) << "É necessário informar o Código do Produto!";
        QTest::newRow("peso zerado") << "CXR1" << "1001" << "5.000" << qint64(5000) << "Peso Zerado(0)!";
        QTest::newRow("um grama a mais") << "CXR1" << "1001" << "0.000" << qint64(15001)
                                         << "Atenção! O Peso da Etiqueta Lida: 20.000 é Menor que o Peso de Retorno: 20.001 ! ";
        QTest::newRow("exatamente o pesado") << "CXR1" << "1001" << "0.000" << qint64(15000) << "";
    }
    void verificacoes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, produto);
        QFETCH(QString, tara);
        QFETCH(qint64, bruto);
        QFETCH(QString, mensagem);
        // 5 kg of CXR1 were returned before.
        m_banco->admin(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado)"
            " SELECT 990010, 'ANT1', sequencial_produto, 5, 0 FROM vorta_ven.produto WHERE codigo_produto = '1001';"
            "INSERT INTO vorta_pec.entrada_desossa_retorno (id_ordem_producao, id_lote_entrada_lido, peso_retorno,"
            " qtde_pecas_retorno, id_lote_entrada_retorno) VALUES (10001, 990001, 5, 1, 990010)"));
        Sons sons(m_ambiente);
        auto t = abrirTela();
        lerEtiqueta(*t, codigo);
        QVERIFY(t->etiquetaLida().has_value());
        t->edtProduto->setText(produto);
        t->edtTara->setText(tara);
        carregar(*t, bruto);
        QVERIFY(t->btnConfirma->isEnabled());
        const QString antes = retrato();
        QString visto;
        if (!mensagem.isEmpty())
            responderDialogo(guardar(&visto));
        t->btnConfirma->click();
        QCOMPARE(dialogosPendentes(), 0);
        if (mensagem.isEmpty()) {
            QCOMPARE(retornos(), qint64(2));
            QCOMPARE(valor(QStringLiteral("SELECT CAST(ROUND(sum(peso_retorno) * 1000) AS bigint)"
                                          " FROM vorta_pec.entrada_desossa_retorno")),
                     qint64(20000));
        } else {
            QVERIFY2(visto.contains(mensagem.trimmed()), qPrintable(visto));
            QCOMPARE(retrato(), antes);
        }
        // The confirmation's sound follows a refusal too, as on the plant's
        // screen; the error sound comes with the message.
        QCOMPARE(sons.ok, 1);
    }

    // A label that is not the order's shows both messages in turn and
    // loads nothing; the confirmation then records nothing.
    void etiquetaInvalida()
    {
        auto t = abrirTela();
        QString primeira, segunda;
        responderDialogo(guardar(&primeira));
        responderDialogo(guardar(&segunda));
        lerEtiqueta(*t, QStringLiteral("CXR2"));
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY2(primeira.contains(QStringLiteral("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!")),
                 qPrintable(primeira));
        QVERIFY2(segunda.contains(QStringLiteral("Não foi encontrada a Ordem de Produção para a Etiqueta Lida!")),
                 qPrintable(segunda));
        QVERIFY(!t->etiquetaLida().has_value());
        QVERIFY(!t->Pesando());
    }

    // Return, then its reversal (Ctrl+F2, the newest return, OK): the
    // database is as before the return.
    void retornoEEstorno()
    {
        auto t = abrirTela();
        const QString antes = retrato();
        lerEtiqueta(*t, QStringLiteral("CXR1"));
        carregar(*t, 4000);
        t->btnConfirma->click();
        QCOMPARE(retornos(), qint64(1));
        QCOMPARE(t->retornos().size(), 1);
        QString sucesso;
        t->abrirEstorno = [&](TF_PesagemDesossaRetornoEstorno& d) {
            d.show();
            QTRY_VERIFY(d.SpeedButton2->isEnabled());
            QVERIFY(t->Estorno);
            responderDialogo(guardar(&sucesso));
            d.SpeedButton2Click();
        };
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t.get(), Qt::Key_F2,
                        Qt::ControlModifier);
        QVERIFY2(sucesso.contains(QStringLiteral("Estorno realizado com sucesso!")), qPrintable(sucesso));
        QVERIFY(!t->Estorno);
        QCOMPARE(retrato(), antes);
        QCOMPARE(t->retornos().size(), 0);
    }

    // The second copy asks for the authorising user: without the right or
    // with a wrong password it is refused and nothing is printed or marked;
    // SUPERVISOR's copy reaches the printer.
    void segundaVia_data()
    {
        QTest::addColumn<QString>("papel");
        QTest::addColumn<bool>("senhaCerta");
        QTest::addColumn<QString>("mensagem"); // empty: printed
        QTest::newRow("sem o direito") << "operador" << true
                                       << "O usuário OPERADOR não tem permissão para autorizar a impressão da 2ª Via!";
        QTest::newRow("senha errada") << "supervisor" << false << "Usuário ou senha inválidos.";
        QTest::newRow("autorizada") << "supervisor" << true << "";
    }
    void segundaVia()
    {
        QFETCH(QString, papel);
        QFETCH(bool, senhaCerta);
        QFETCH(QString, mensagem);
        auto t = abrirTela();
        lerEtiqueta(*t, QStringLiteral("CXR1"));
        carregar(*t, 3000);
        t->btnConfirma->click();
        const QString caixa =
            m_banco->adminValor(QStringLiteral("SELECT l.numero_caixa FROM vorta_pec.entrada_desossa_retorno r"
                                               " JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno"))
                .toString();

        QString visto;
        const UsuarioDemo u = usuarioDemo(papel);
        responderDialogo([&](QWidget* w) {
            auto* d = qobject_cast<TF_Impressao2Via*>(w);
            QVERIFY(d);
            QTRY_COMPARE(d->edtNumeroSerie->text(), caixa);
            d->edtMotivo->setText(QStringLiteral("1"));
            d->edtUsuarioAutorizacao->setText(u.nome);
            d->edtSenha->setText(senhaCerta ? u.senha : QStringLiteral("errada"));
            if (!mensagem.isEmpty())
                responderDialogo(guardar(&visto));
            d->SpeedButton2Click();
            if (d->isVisible())
                d->SpeedButton1Click();
        });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t.get(), Qt::Key_F10);
        QCOMPARE(dialogosPendentes(), 0);
        // The copy is marked (and its authorisation recorded) only once the
        // printer took it.
        const QString marcada =
            QStringLiteral("SELECT segunda_via FROM vorta_pcp.lote_entrada WHERE numero_caixa = '%1'").arg(caixa);
        if (mensagem.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(valor(marcada), qint64(1), 10000);
            QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.segunda_via")), qint64(1));
        } else {
            QVERIFY2(visto.contains(mensagem), qPrintable(visto));
            QTest::qWait(500);
            QCOMPARE(valor(marcada), qint64(0));
            QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.segunda_via")), qint64(0));
        }
    }

    // The weighing screen's scale and serial reader are closed while the
    // return screen is open (it opens the same scale and the same reader
    // port itself; the port is exclusive) and opened again once it closed,
    // also when it ends by an exception.
    void dispositivosDaPesagem()
    {
        const SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM), {QStringLiteral("--tcp"), QStringLiteral("0"),
                                                                          QStringLiteral("--intervalo"), QStringLiteral("50")});
        QVERIFY2(simulador.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(simulador.endereco));
        sim::PseudoTerminal leitor;
        QVERIFY(leitor.abrir());
        m_ambiente.mapearPortas({{QStringLiteral("COM22"), leitor.caminhoEscravo()}});
        m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0,"
                                      " tipo_leitor = 'S', porta_leitor = 'COM22' WHERE estacao = 'BALANCA-DEMO';"
                                      "UPDATE vorta_pcp.parametro_balanca_item SET ip_porta = %1"
                                      " WHERE id_parametro_balanca_item = 1")
                           .arg(simulador.porta()));
        ContextoPesagem ctx = contextoDe(*m_banco).pesagem;
        TF_PesagemDesossaDetalhe pesagem(ctx);
        ligarRetorno(pesagem);
        pesagem.show();
        QTRY_VERIFY(pesagem.iniciada());
        QVERIFY(esperarAte([&] { return pesagem.conexoesBalanca()->conectada(); }, 3000));
        QVERIFY(pesagem.btnRetornarMateriaPrima->isEnabled());
        // The mode "Balança" keeps the reader closed; a mode that reads
        // labels has it open, as here.
        pesagem.reabrirLeitorSerial();
        QVERIFY(pesagem.ComPortLeitor->conectado());

        bool pesagemFechada = false, retornoConectado = false, leitorPassado = false;
        responderDialogo([&](QWidget* w) {
            auto* r = qobject_cast<TF_PesagemDesossaRetorno*>(w);
            QVERIFY(r);
            pesagemFechada = pesagem.conexoesBalanca()->estado() == ConexoesBalanca::Estado::Fechada;
            retornoConectado = esperarAte([&] { return r->conexoesBalanca()->conectada(); }, 3000);
            leitorPassado = !pesagem.ComPortLeitor->conectado() && r->ComPortLeitor->conectado();
            r->close();
        });
        pesagem.btnRetornarMateriaPrima->click();
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY(pesagemFechada);
        QVERIFY(retornoConectado);
        QVERIFY(leitorPassado);
        QVERIFY(esperarAte([&] { return pesagem.conexoesBalanca()->conectada(); }, 3000));
        QVERIFY(pesagem.ComPortLeitor->conectado());

        // A return screen that ends by an exception gives the scale back too.
        bool fechadaDeNovo = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, retornarMateriaPrimaNaTela(pesagem, [&](TF_PesagemDesossaRetorno& r) {
            r.show();
            fechadaDeNovo = pesagem.conexoesBalanca()->estado() == ConexoesBalanca::Estado::Fechada
                         && !pesagem.ComPortLeitor->conectado();
            throw std::runtime_error("falha na tela de retorno");
        }));
        QVERIFY(fechadaDeNovo);
        QVERIFY(esperarAte([&] { return pesagem.conexoesBalanca()->conectada(); }, 3000));
        QVERIFY(pesagem.ComPortLeitor->conectado());

        // While a rack or pallet is read the return screen does not open.
        responderDialogo(rejeitar());
        pesagem.estado().lendo_pallet = true;
        pesagem.btnRetornarMateriaPrima->click();
        pesagem.estado().lendo_pallet = false;
        QCOMPARE(dialogosPendentes(), 1);
        limparDialogos();
    }
};

QTEST_MAIN(TstTelaRetorno)
#include "tst_tela_retorno.moc"
