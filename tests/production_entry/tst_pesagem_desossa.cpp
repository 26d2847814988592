// The production-entry screen against the private cluster, through its
// widgets: which orders the list shows, what it shows for them, the date
// check, starting an order, the manual close and the deactivation of a
// planning table.

#include "Aplicacao.h"
#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "GradeOrdens.h"
#include "PlantaTeste.h"
#include "U_PesagemDesossa.h"
#include "U_PesagemDesossaImpressao.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace vorta;
using namespace vorta::teste;
using entrada::ModeloOrdens;

namespace {

// Exception texts the application's handler reports. init clears the list and cleanup fails when
// it is not empty.
QStringList g_erros;

// One screen on a fresh database with the test plant.
struct Tela {
    // Passing mostrar = false leaves the screen hidden, so a test can register dialog answers or
    // move the server's clock before the first load.
    explicit Tela(const QString& extra = QString(), bool mostrar = true)
    {
        banco.admin(sqlPlantaTeste());
        if (!extra.isEmpty())
            banco.admin(extra);
        conexao = banco.conectar();
        tela = std::make_unique<TF_PesagemDesossa>();
        if (mostrar)
            mostrarTela();
    }
    void mostrarTela()
    {
        tela->show();
        // The short wait lets the events queued by show run before the test reads the grid.
        QTest::qWait(20);
    }
    // The screen is released before the leftover dialog answers are cleared.
    ~Tela()
    {
        tela.reset();
        limparDialogos();
    }
    bool escolherLinha(const QString& descricao)
    {
        // findText returns -1 for a description that is not in the list. The caller then gets
        // false and can fail the test.
        const int i = tela->DBLookupComboBox2->findText(descricao);
        if (i < 0)
            return false;
        tela->DBLookupComboBox2->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt emits only for user interaction. It is
        // emitted by hand so that the screen reacts as it does to an operator's choice.
        emit tela->DBLookupComboBox2->activated(i);
        return true;
    }
    QVariant campo(int linhaDataSet, const char* nome) const
    {
        // Reads a field from the dataset row the grid model maps to, not from the current record.
        return tela->Q_PesagemDesossa.valor(linhaDataSet, tela->Q_PesagemDesossa.indiceCampo(QString::fromLatin1(nome)));
    }
    // Orders in the order the grid shows them.
    QList<int> ordens() const
    {
        // Walks the model depth-first. Rows whose linhaDataSet is -1 are group rows and are
        // descended into; all other rows are orders. The generic lambda takes itself as a
        // parameter so that it can recurse.
        QList<int> r;
        auto* m = tela->modeloOrdens();
        auto visitar = [&](const QModelIndex& pai, auto&& self) -> void {
            for (int i = 0; i < m->rowCount(pai); ++i) {
                const QModelIndex idx = m->index(i, 0, pai);
                const int linha = m->linhaDataSet(idx);
                if (linha >= 0)
                    r << campo(linha, "ID_ORDEM_PRODUCAO").toInt();
                else
                    self(idx, self);
            }
        };
        visitar(QModelIndex(), visitar);
        return r;
    }
    void selecionarOrdem(int idOrdem)
    {
        // Does nothing when no row has the id. When several rows match, the last one stays
        // current.
        for (int i = 0; i < tela->Q_PesagemDesossa.recordCount(); ++i)
            if (campo(i, "ID_ORDEM_PRODUCAO").toInt() == idOrdem)
                tela->cxGrid1->setCurrentIndex(tela->modeloOrdens()->indiceDaLinha(i));
    }
    QString textoGrade(int idOrdem, int coluna) const
    {
        for (int i = 0; i < tela->Q_PesagemDesossa.recordCount(); ++i)
            if (campo(i, "ID_ORDEM_PRODUCAO").toInt() == idOrdem)
                return tela->modeloOrdens()->indiceDaLinha(i, coluna).data().toString();
        // For an absent order the returned text names the id, so a failed compare shows which
        // order was missing.
        return QStringLiteral("<no order %1>").arg(idOrdem);
    }
    int contar(const QString& sql) const { return banco.adminValor(sql).toInt(); }

    BancoTeste banco;
    std::unique_ptr<db::Conexao> conexao;
    std::unique_ptr<TF_PesagemDesossa> tela;
};

// Answers the supervisor release with the given user's password.
AcaoDialogo liberarComo(const QString& papel, const QString& senhaErrada = QString())
{
    // Fills Edit1 with the demo user's name and Edit2 with the password, or the wrong password
    // when one is given, then confirms with SpeedButton2.
    return [papel, senhaErrada](QWidget* w) {
        const UsuarioDemo u = usuarioDemo(papel);
        w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(u.nome);
        w->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(senhaErrada.isEmpty() ? u.senha : senhaErrada);
        w->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"))->click();
    };
}

} // namespace

class TstPesagemDesossa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("ClientName", kTerminalTeste);
        instalarTratadorExcecao([](QObject*, const std::exception& e) { g_erros << QString::fromUtf8(e.what()); });
    }
    void init() { g_erros.clear(); }
    void cleanup()
    {
        QVERIFY2(g_erros.isEmpty(), qPrintable(g_erros.join(QLatin1Char('\n'))));
        QCOMPARE(dialogosPendentes(), 0);
    }

    void linhasDoUsuario_data()
    {
        // Each data row gives the extra SQL, the lines the combo must list in order, and the line
        // it must select, empty for none.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("selecionada");
        const QStringList todas{"A Desossa", "B Triparia", "C Industrializados", "D Miudos", "E Desossa com etapas"};
        QTest::newRow("active lines of permitted companies, by description") << QString() << todas << "A Desossa";
        QTest::newRow("lines without a user row are not offered")
            << "DELETE FROM vorta_pcp.usuario_linha_producao WHERE id_linha_producao IN (1, 2)"
            << QStringList{"C Industrializados", "D Miudos", "E Desossa com etapas"} << "";
        QTest::newRow("stock control 2 hides lines entered by 'M'")
            << "UPDATE vorta.config_vorta SET versao_controle_estoque = 2;"
               " UPDATE vorta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 2"
            << QStringList{"A Desossa", "C Industrializados", "D Miudos", "E Desossa com etapas"} << "A Desossa";
        QTest::newRow("stock control 1 keeps them")
            << "UPDATE vorta.config_vorta SET versao_controle_estoque = 1;"
               " UPDATE vorta_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 2"
            << todas << "A Desossa";
        QTest::newRow("no permitted company: no line, no default")
            << "DELETE FROM vorta.usuario_empresa" << QStringList{} << "";
        QTest::newRow("default line is the company's first deboning line")
            << "UPDATE vorta_pcp.linha_producao SET tipo_processo = 'T' WHERE id_linha_producao = 1"
            << todas << "E Desossa com etapas";
    }
    void linhasDoUsuario()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, selecionada);
        Tela t(extra);
        QStringList linhas;
        for (int i = 0; i < t.tela->DBLookupComboBox2->count(); ++i)
            linhas << t.tela->DBLookupComboBox2->itemText(i);
        QCOMPARE(linhas, esperadas);
        QCOMPARE(t.tela->DBLookupComboBox2->currentText(), selecionada);
        // Without a selected line the grid must stay empty.
        if (selecionada.isEmpty())
            QVERIFY(t.ordens().isEmpty());
    }

    void condicoesDaLista_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("processo");
        // The mask is applied box by box. For example, 5 would check Programada and Desativada and
        // uncheck Ativa.
        QTest::addColumn<int>("situacoes"); // -1 default boxes; bits 1 Programada, 2 Ativa, 4 Desativada
        QTest::addColumn<QList<int>>("esperadas");

        QTest::newRow("D: today's tables, by priority then product code as a number")
            << QString() << "A Desossa" << QString() << -1 << QList<int>{102, 101, 103};
        QTest::newRow("D: a product code that is not a number sorts after the numbers")
            << "INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,"
               " data, sequencial_produto, quantidade, codigo_unidade_medida) VALUES (105, 11, 1, 1, vorta.sysdate()::date, 3, 1, 'KG')"
            << "A Desossa" << QString() << -1 << QList<int>{102, 101, 105, 103};
        QTest::newRow("T: only operation R") << QString() << "B Triparia" << QString() << -1 << QList<int>{201};
        QTest::newRow("M: operations R and C") << QString() << "D Miudos" << QString() << -1 << QList<int>{401, 402};
        QTest::newRow("I: Ativa and Desativada checked at start")
            << QString() << "C Industrializados" << QString() << -1 << QList<int>{302, 303};
        QTest::newRow("I: Programada checked too")
            << QString() << "C Industrializados" << QString() << 7 << QList<int>{301, 302, 303};
        QTest::newRow("I: only Programada") << QString() << "C Industrializados" << QString() << 1 << QList<int>{301};
        QTest::newRow("I: only Desativada") << QString() << "C Industrializados" << QString() << 4 << QList<int>{303};
        QTest::newRow("I: nothing checked") << QString() << "C Industrializados" << QString() << 0 << QList<int>{};
        QTest::newRow("steps: the first step is selected")
            << QString() << "E Desossa com etapas" << QString() << -1 << QList<int>{501};
        QTest::newRow("steps: another step") << QString() << "E Desossa com etapas" << "Refile" << -1 << QList<int>{502};
        QTest::newRow("places: an order weighed only elsewhere is hidden, one without weighings is not")
            << "UPDATE vorta_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1;"
               " INSERT INTO vorta_pcp.local_producao VALUES (1, 1, 'Sala A'), (2, 1, 'Sala B');"
               " INSERT INTO vorta_pcp.local_producao_usuario VALUES (1, 1, 1, 'OPERADOR');"
               " INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, data_movimento,"
               "  id_local_producao) VALUES (10, 103, 5, vorta.sysdate(), 2), (11, 101, 7, vorta.sysdate(), 2),"
               "  (12, 102, 1, vorta.sysdate(), 1)"
            << "A Desossa" << QString() << -1 << QList<int>{102, 101};
        // Only order 101 is linked to parameter 1, the scale of TERM-TESTE. 102 and 103 belong to
        // the other terminal.
        QTest::newRow("terminal control: only orders assigned to this terminal")
            << "UPDATE vorta_pcp.parametros SET controla_producao_terminal = 1 WHERE codigo_empresa = 1;"
               " INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias)"
               "  VALUES (1, 1, 'TERM-TESTE', 'Balança de teste'), (2, 1, 'OUTRA', 'Outra balança');"
               " INSERT INTO vorta_pcp.ordem_producao_terminal VALUES (1, 101, 1), (2, 102, 2), (3, 103, 2)"
            << "A Desossa" << QString() << -1 << QList<int>{101};
        // Table 12's shift starts two hours after the server's now, so its order 103 drops out.
        // Table 11's shift spans the present.
        QTest::newRow("shift: a table of another shift is hidden")
            << "UPDATE vorta_pcp.linha_producao SET visualiza_op_turno = 1 WHERE id_linha_producao = 1;"
               " INSERT INTO vorta_pcp.turno VALUES (1, 1, 'Outro turno', (vorta.sysdate() + interval '2 hours')::time,"
               "  (vorta.sysdate() + interval '3 hours')::time);"
               " INSERT INTO vorta_pcp.turno VALUES (2, 1, 'Este turno', (vorta.sysdate() - interval '1 hour')::time,"
               "  (vorta.sysdate() + interval '1 hour')::time);"
               " UPDATE vorta_pcp.tabela_pcp SET id_turno = 1 WHERE id_tabela_pcp = 12;"
               " UPDATE vorta_pcp.tabela_pcp SET id_turno = 2 WHERE id_tabela_pcp = 11"
            << "A Desossa" << QString() << -1 << QList<int>{102, 101};
    }
    void condicoesDaLista()
    {
        QFETCH(QString, extra);
        QFETCH(QString, linha);
        QFETCH(QString, processo);
        QFETCH(int, situacoes);
        QFETCH(QList<int>, esperadas);
        Tela t(extra);
        QVERIFY(t.escolherLinha(linha));
        if (!processo.isEmpty()) {
            const int i = t.tela->cmbProcessos->findText(processo);
            QVERIFY(i >= 0);
            t.tela->cmbProcessos->setCurrentIndex(i);
            // activated is emitted by hand for the same reason as in escolherLinha.
            emit t.tela->cmbProcessos->activated(i);
        }
        if (situacoes >= 0) {
            // The defaults are checked before any click: Programada off, Ativa and Desativada on.
            QVERIFY(!t.tela->pnlFiltraSituacao->isHidden());
            QCOMPARE(t.tela->chkProgramada->isChecked(), false);
            QCOMPARE(t.tela->chkIniciado->isChecked(), true);
            QCOMPARE(t.tela->chkEncerrada->isChecked(), true);
            const QList<std::pair<QCheckBox*, int>> caixas{
                {t.tela->chkProgramada, 1}, {t.tela->chkIniciado, 2}, {t.tela->chkEncerrada, 4}};
            // Only boxes whose state differs from their bit are clicked, and clicking one
            // refreshes the list. With mask 4, Ativa is clicked off and the other two stay as they
            // are.
            for (auto [caixa, bit] : caixas)
                if (caixa->isChecked() != bool(situacoes & bit))
                    caixa->click();
        }
        QCOMPARE(t.ordens(), esperadas);
        // Iniciar is enabled only while the list has at least one order.
        QCOMPARE(t.tela->btnIniciar->isEnabled(), !esperadas.isEmpty());
    }

    void quantidadesRealizadas()
    {
        Tela t;
        // 'KG': the weight weighed (10.5 + 20.25); other units: the number
        // of weighings, at any terminal.
        QCOMPARE(t.textoGrade(101, ModeloOrdens::ColRealizada), QStringLiteral("31"));
        // Order 102 is counted in weighings, not weight.
        QCOMPARE(t.textoGrade(102, ModeloOrdens::ColRealizada), QStringLiteral("3"));
        QCOMPARE(t.textoGrade(103, ModeloOrdens::ColRealizada), QStringLiteral("0"));
        QCOMPARE(t.textoGrade(101, ModeloOrdens::ColProgramada), QStringLiteral("1,000"));
        QCOMPARE(t.tela->cxGrid1Rodape->texto(ModeloOrdens::ColProgramada), QStringLiteral("1520"));
        // The footer sums the realised values: 30.75 + 3 + 0 = 33.75, shown as 34.
        QCOMPARE(t.tela->cxGrid1Rodape->texto(ModeloOrdens::ColRealizada), QStringLiteral("34"));
        // The quantity band spans exactly the two quantity columns.
        bool bandaQuantidade = false;
        // Band 1 is the quantity band. Its width must equal the two quantity columns added
        // together.
        for (const auto& f : t.tela->cxGrid1Bandas->faixas())
            if (f.banda == 1) {
                bandaQuantidade = true;
                QCOMPARE(f.largura, t.tela->cxGrid1->columnWidth(ModeloOrdens::ColProgramada)
                                        + t.tela->cxGrid1->columnWidth(ModeloOrdens::ColRealizada));
            }
        QVERIFY(bandaQuantidade);
    }

    void leiauteConformeTipoDaLinha()
    {
        Tela t;
        QTreeView* g = t.tela->cxGrid1;
        // Line A is a deboning line, so the list is flat, with the order, plate and unit columns
        // visible and the situation column hidden.
        QVERIFY(!t.tela->modeloOrdens()->agrupado());
        QVERIFY(!g->isColumnHidden(ModeloOrdens::ColOP));
        QVERIFY(!g->isColumnHidden(ModeloOrdens::ColPlaca));
        QVERIFY(!g->isColumnHidden(ModeloOrdens::ColUnidade));
        QVERIFY(g->isColumnHidden(ModeloOrdens::ColSituacaoOP));
        QVERIFY(t.tela->B_EncerrarOP->isHidden());
        QVERIFY(t.tela->pnlFiltraSituacao->isHidden());
        QVERIFY(t.tela->cmbProcessos->isHidden());
        // 52 is the filter panel height without the process combo. It grows to 78 when a line with
        // steps shows the combo.
        QCOMPARE(t.tela->pnlFiltro->height(), 52);

        QVERIFY(t.escolherLinha(QStringLiteral("C Industrializados")));
        t.tela->chkProgramada->click();
        // For the industrial line with Programada checked, the list groups its orders in three
        // groups, one per planning table.
        QVERIFY(t.tela->modeloOrdens()->agrupado());
        QCOMPARE(t.tela->modeloOrdens()->quantidadeGrupos(), 3);
        // Group 1's text joins the planning table number and its situation.
        QCOMPARE(t.tela->modeloOrdens()->textoGrupo(1), QStringLiteral("32 - Ativa"));
        QVERIFY(g->isColumnHidden(ModeloOrdens::ColOP));
        QVERIFY(g->isColumnHidden(ModeloOrdens::ColDescricaoOP));
        QVERIFY(g->isColumnHidden(ModeloOrdens::ColPlaca));
        QVERIFY(g->isColumnHidden(ModeloOrdens::ColUnidade));
        QVERIFY(!g->isColumnHidden(ModeloOrdens::ColSituacaoOP));
        QVERIFY(!t.tela->B_EncerrarOP->isHidden());
        QCOMPARE(t.textoGrade(303, ModeloOrdens::ColSituacaoOP), QStringLiteral("Desativada"));
        QCOMPARE(t.textoGrade(301, ModeloOrdens::ColSituacaoOP), QStringLiteral("Programada"));

        QVERIFY(t.escolherLinha(QStringLiteral("E Desossa com etapas")));
        QVERIFY(!t.tela->cmbProcessos->isHidden());
        QCOMPARE(t.tela->pnlFiltro->height(), 78);

        // Tool bar: Iniciar, Parar, divider, Sair, divider, Localizar, Imprime, the rest.
        const QList<QWidget*> barra = t.tela->ordemBarra();
        // Only the first seven widgets of the tool bar are checked. Anything after them may be in
        // any order.
        QCOMPARE(barra.mid(0, 7), (QList<QWidget*>{t.tela->pnlIniciar, t.tela->pnlParar, t.tela->divisor1, t.tela->B_Sair,
                                                   t.tela->divisor2, t.tela->B_Localiza, t.tela->b_imprime}));
        QVERIFY(t.tela->pnlParar->isHidden()); // the company does not use stop control
    }

    void situacoesDaTabelaEBotaoImprime()
    {
        Tela t("UPDATE vorta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 101");
        // Order 101 in situation A makes its planning table read Iniciada, while 103's table stays
        // Programada.
        QCOMPARE(t.textoGrade(101, ModeloOrdens::ColSituacaoTabela), QStringLiteral("Iniciada"));
        QCOMPARE(t.textoGrade(103, ModeloOrdens::ColSituacaoTabela), QStringLiteral("Programada"));
        t.selecionarOrdem(101);
        // Print is enabled for order 101 and disabled for 102, as the selection moves.
        QVERIFY(t.tela->b_imprime->isEnabled());
        t.selecionarOrdem(102);
        QVERIFY(!t.tela->b_imprime->isEnabled());
        // Closed orders grey, open ones black.
        auto cor = [&](int ordem) {
            for (int i = 0; i < t.tela->Q_PesagemDesossa.recordCount(); ++i)
                if (t.campo(i, "ID_ORDEM_PRODUCAO").toInt() == ordem)
                    return t.tela->modeloOrdens()->indiceDaLinha(i).data(Qt::ForegroundRole).value<QColor>();
            return QColor();
        };
        // Order 101, set to A, is drawn grey; 102, still open, black.
        QCOMPARE(cor(101), QColor(Qt::gray));
        QCOMPARE(cor(102), QColor(Qt::black));
    }

    void dataPosteriorAoServidor()
    {
        // The server's day is yesterday: today's date is refused at once.
        Tela t(QString(), false);
        // The clock is moved back a day before the first show, so the first load already meets a
        // date later than the server's.
        t.banco.moverRelogio(-86400);
        QString texto;
        responderDialogo(capturarTexto(&texto));
        t.mostrarTela();
        QVERIFY(texto.contains(QStringLiteral("Data ordem não pode ser maior que a atual !")));
        QVERIFY(t.ordens().isEmpty());
        QVERIFY(!t.tela->btnIniciar->isEnabled());

        // Yesterday is accepted and shows yesterday's table.
        t.tela->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
        // Yesterday's date lists only order 104, the test plant's table for that day.
        QCOMPARE(t.ordens(), QList<int>{104});
        // A later day typed in the box is refused when the box is left.
        responderDialogo(capturarTexto(&texto));
        // Setting today's date again warns at once. Leaving the box warns once more and throws
        // Abortar, which QVERIFY_THROWS_EXCEPTION expects.
        texto.clear();
        t.tela->AdrockDateTimeEdit1->setDate(QDate::currentDate());
        QVERIFY(texto.contains(QStringLiteral("Data ordem não pode ser maior que a atual !")));
        texto.clear();
        responderDialogo(capturarTexto(&texto));
        QVERIFY_THROWS_EXCEPTION(Abortar, t.tela->AdrockDateTimeEdit1Exit());
        QVERIFY(texto.contains(QStringLiteral("Data ordem não pode ser maior que a atual !")));
    }

    void semLocalDeProducao()
    {
        // Production by place is turned on, but the operator is given no place.
        Tela t("UPDATE vorta_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1", false);
        QString texto;
        responderDialogo(capturarTexto(&texto));
        t.mostrarTela();
        QVERIFY(t.tela->UsandoLocalProducao);
        // -1 marks that the user has no production place. The list then stays empty after the
        // warning.
        QCOMPARE(t.tela->LocalProducao, -1);
        QVERIFY(texto.contains(QStringLiteral("Nenhum \"Local de Produção\" cadastrado para o usuário OPERADOR.")));
        QVERIFY(t.ordens().isEmpty());
    }

    void iniciar_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<bool>("abre");
        QTest::newRow("started table opens the weighing screen") << 101 << true;
        // Order 103 belongs to a programmed table, so starting it is refused.
        QTest::newRow("programmed table is refused") << 103 << false;
    }
    void iniciar()
    {
        QFETCH(int, ordem);
        QFETCH(bool, abre);
        Tela t;
        t.selecionarOrdem(ordem);
        // The list is refreshed afterwards: a weighing made meanwhile shows.
        t.banco.admin(QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso,"
                                     " data_movimento) VALUES (20, 102, 1, vorta.sysdate())"));
        QString texto, aviso;
        // The test plant's station has no scale: the weighing screen says so
        // while it starts, then it is closed.
        if (abre)
            responderDialogo(capturarTexto(&aviso));
        // Answers are used in the order the dialogs open. When the detail screen opens, the
        // missing-scale warning comes first and the detail screen is then rejected. Otherwise the
        // refusal message is accepted.
        responderDialogo(capturarTexto(&texto, abre ? rejeitar() : aceitar()));
        t.tela->btnIniciar->click();
        if (abre) {
            QVERIFY(aviso.contains(QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.")));
            QVERIFY(texto.startsWith(QStringLiteral("Detalhes Entrada Produção")));
        }
        else
            QVERIFY(texto.contains(QStringLiteral("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo "
                                                  "Controle da Produção.")));
        // Once closed, the detail screen's global no longer points at a form.
        QVERIFY(!F_PesagemDesossaDetalhe);
        // The weighing inserted before the click moved order 102 from 3 to 4, which shows the list
        // was refreshed after the start.
        QCOMPARE(t.textoGrade(102, ModeloOrdens::ColRealizada), QStringLiteral("4"));
    }

    void encerramentoManual()
    {
        Tela t;
        t.selecionarOrdem(101);
        // Counts only the log rows of a manual close of order 101 by OPERADOR made while its
        // situation was P.
        const QString logs = QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa_log WHERE id_ordem_producao = 101"
                                            " AND id_pesagem_desossa = 0 AND liberacao = 0 AND username = 'OPERADOR'"
                                            " AND descricao = 'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P '");
        const QString situacao = QStringLiteral("SELECT situacao FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 101");

        // A refused release writes nothing.
        responderDialogo(liberarComo(QStringLiteral("supervisor"), QStringLiteral("senha-errada")));
        // A wrong supervisor password refuses the release, so neither the log nor the situation
        // changes.
        t.tela->B_Encerra->click();
        QCOMPARE(t.contar(logs), 0);
        QCOMPARE(t.banco.adminValor(situacao).toString(), QStringLiteral("P"));

        responderDialogo(liberarComo(QStringLiteral("supervisor")));
        t.tela->B_Encerra->click();
        QCOMPARE(t.contar(logs), 1);
        // The accepted release writes one log row and moves the order from P to A.
        QCOMPARE(t.banco.adminValor(situacao).toString(), QStringLiteral("A"));

        // The list was not refreshed: the row still says 'P', so a second
        // close writes a second log row.
        responderDialogo(liberarComo(QStringLiteral("supervisor")));
        t.tela->B_Encerra->click();
        // The grid still holds P, so this second close writes another row.
        QCOMPARE(t.contar(logs), 2);

        // After a refresh the row says 'A'.
        t.tela->B_Localiza->click();
        t.selecionarOrdem(101);
        QString texto;
        responderDialogo(liberarComo(QStringLiteral("supervisor")));
        responderDialogo(capturarTexto(&texto));
        t.tela->B_Encerra->click();
        // After the refresh the row reads A, the screen refuses with a message and writes no log
        // row.
        QVERIFY(texto.contains(QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!")));
        QCOMPARE(t.contar(logs), 2);
    }

    void encerramentoManualNumaTransacao_data()
    {
        QTest::addColumn<QString>("tabelaRecusada");
        QTest::newRow("the state change fails") << "vorta_pcp.ordem_producao";
        QTest::newRow("the log row fails") << "vorta_pec.pesagem_desossa_log";
    }
    void encerramentoManualNumaTransacao()
    {
        QFETCH(QString, tabelaRecusada);
        // The trigger raises on every insert or update of the table named by the data row, so
        // either the situation change or the log row fails.
        Tela t(QStringLiteral("CREATE FUNCTION public.recusar() RETURNS trigger LANGUAGE plpgsql AS"
                              " $$ BEGIN RAISE EXCEPTION 'recusado pelo teste'; END $$;"
                              " CREATE TRIGGER recusar BEFORE INSERT OR UPDATE ON %1"
                              "  FOR EACH ROW EXECUTE FUNCTION public.recusar()")
                   .arg(tabelaRecusada));
        t.selecionarOrdem(101);
        responderDialogo(liberarComo(QStringLiteral("supervisor")));
        t.tela->B_Encerra->click();
        // The failure is reported, and nothing of the close stays behind.
        QCOMPARE(g_erros.size(), 1);
        // The single error carries the trigger's message.
        QVERIFY2(g_erros.first().contains(QStringLiteral("recusado pelo teste")), qPrintable(g_erros.first()));
        g_erros.clear();
        // No log row and an unchanged situation show that both writes are undone together.
        QCOMPARE(t.contar(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa_log")), 0);
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT situacao FROM vorta_pcp.ordem_producao"
                                                   " WHERE id_ordem_producao = 101"))
                     .toString(),
                 QStringLiteral("P"));
        // The connection is not left inside an open transaction after the failure.
        QVERIFY(!t.conexao->emTransacao());
    }

    void grupoLevaAPrimeiraOrdem()
    {
        Tela t;
        QVERIFY(t.escolherLinha(QStringLiteral("C Industrializados")));
        t.tela->chkProgramada->click();
        QCOMPARE(t.ordens(), (QList<int>{301, 302, 303}));
        t.selecionarOrdem(303);
        // The operator clicks the first planning table's group row.
        auto* m = t.tela->modeloOrdens();
        // Row 0 of the top level is the first planning table's group. Its linhaDataSet of -1
        // confirms it is a group row and not an order.
        const QModelIndex grupo = m->index(0, ModeloOrdens::ColProduto);
        QCOMPARE(m->linhaDataSet(grupo), -1);
        // The group row must be on screen, so the click at the centre of its rectangle lands on
        // it.
        QVERIFY(t.tela->cxGrid1->visualRect(grupo).isValid());
        QTest::mouseClick(t.tela->cxGrid1->viewport(), Qt::LeftButton, {},
                          t.tela->cxGrid1->visualRect(grupo).center());
        QTest::qWait(20);
        // Its first order is the current one, on the grid and for the actions.
        const int linha = m->linhaDataSet(t.tela->cxGrid1->currentIndex());
        // After the click the current index points at an order row, not at the group.
        QVERIFY(linha >= 0);
        QCOMPARE(t.campo(linha, "ID_ORDEM_PRODUCAO").toInt(), 301);
        // fieldByName reads the dataset's current record, so the actions see order 301 as well.
        QCOMPARE(t.tela->Q_PesagemDesossa.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).asInteger(), 301);
        QVERIFY(t.tela->cxGrid1->selectionModel()->isRowSelected(t.tela->cxGrid1->currentIndex().row(),
                                                                 t.tela->cxGrid1->currentIndex().parent()));
    }

    void focoInicialNaLinha()
    {
        Tela t;
        t.tela->activateWindow();
        // The focus widget is only meaningful once the window is active, so the test waits for
        // that first.
        QVERIFY(QTest::qWaitForWindowActive(t.tela.get()));
        // Not "Iniciar": a Space pressed at once would open the weighing screen.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.tela->DBLookupComboBox2));
    }

    void dataDigitadaPorInteiro()
    {
        // A table programmed for the first day of this month a year ago:
        // typing its date passes through the first day of this month, which
        // is not in the future.
        Tela t(QStringLiteral("INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao,"
                              " data_programacao, descricao, operacao, prioridade, situacao)"
                              " VALUES (14, 1, 1, (date_trunc('month', vorta.sysdate()) - interval '1 year')::date,"
                              " 'Ano passado', 'N', 1, 'I');"
                              " INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa,"
                              " id_procedencia, data, sequencial_produto, quantidade, codigo_unidade_medida, situacao)"
                              " VALUES (105, 14, 1, 1, vorta.sysdate()::date, 1, 1, 'KG', 'P')"));
        const QDate hoje = QDate::currentDate();
        const QDate alvo(hoje.year() - 1, hoje.month(), 1);
        QDateEdit* data = t.tela->AdrockDateTimeEdit1;
        t.tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.tela.get()));
        data->setFocus();
        // Typing starts at the day section. The digits are typed in day, month, year order, as the
        // operator types them.
        data->setSelectedSection(QDateTimeEdit::DaySection);
        // Keys go where the focus is, as the operator's do.
        const QString digitos = alvo.toString(QStringLiteral("ddMMyyyy"));
        // The loop stops if the focus leaves the date box, for example to a message box. The count
        // then shows how many keys arrived.
        int entregues = 0;
        for (QChar c : digitos) {
            QWidget* foco = QApplication::focusWidget();
            if (foco != data)
                break;
            QTest::keyClick(foco, c.toLatin1());
            ++entregues;
        }
        QCOMPARE(entregues, digitos.size());
        // The box shows the whole typed date, the first day of this month a year back.
        QCOMPARE(data->text(), alvo.toString(QStringLiteral("dd/MM/yyyy")));
        // Nothing refreshed while typing; Enter does.
        QCOMPARE(t.ordens(), (QList<int>{102, 101, 103}));
        // Enter applies the date. The list then shows only order 105 of table 14, programmed for
        // that day.
        QTest::keyClick(data, Qt::Key_Return);
        QCOMPARE(data->date(), alvo);
        QCOMPARE(t.ordens(), QList<int>{105});
    }

    void imprimeAbreRelatorioDaOrdemSelecionada()
    {
        Tela t("UPDATE vorta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 101");
        // Order 101, set to A, enables Print.
        t.selecionarOrdem(101);
        QVERIFY(t.tela->b_imprime->isEnabled());
        entrada::ParametrosRelatorioDesossa lidos;
        QString titulo;
        responderDialogo([&](QWidget* w) {
            auto* r = qobject_cast<TF_PesagemDesossaImpressao*>(w);
            QVERIFY(r);
            titulo = r->windowTitle();
            lidos = r->parametros();
            // The dialog is rejected so that the click returns once the parameters are read.
            r->reject();
        });
        t.tela->b_imprime->click();
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(titulo, QStringLiteral("Impressão Pesagens Desossa"));
        QCOMPARE(lidos.ordemProducao, 101.0);
        QCOMPARE(lidos.codigoEmpresa, 1.0);
        // The report takes the date from the screen's date box. It is printed analytic with a
        // break by quality.
        QCOMPARE(lidos.dataDesossa, t.tela->AdrockDateTimeEdit1->date());
        QVERIFY(lidos.analitico && lidos.quebraQualidade);
    }

    void finalizar()
    {
        Tela t;
        QVERIFY(t.escolherLinha(QStringLiteral("C Industrializados")));
        const QString historico =
            QStringLiteral("SELECT count(*) FROM vorta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 32");
        // The history rows of table 32 are counted before each attempt, so each attempt must add
        // nothing or exactly one.
        const int antes = t.contar(historico);

        // Declined: nothing changes.
        t.selecionarOrdem(302);
        // No declines, and nothing is written.
        responderDialogo(clicarBotao(QStringLiteral("No")));
        t.tela->B_EncerrarOP->click();
        QCOMPARE(t.contar(historico), antes);

        // Accepted: the table's production entry stops and the list shows it.
        QString pergunta;
        responderDialogo(capturarTexto(&pergunta, clicarBotao(QStringLiteral("Yes"))));
        t.tela->B_EncerrarOP->click();
        QVERIFY(pergunta.contains(QStringLiteral("Deseja desativar a Entrada da Produção da O.P. 32 ? ")));
        QCOMPARE(t.contar(historico), antes + 1);
        // After the stop, the table's history reports situation S and an open row with the reason
        // Produção Finalizada.
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.situacao_historico(32)")).toString(),
                 QStringLiteral("S"));
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT motivo FROM vorta_pcp.historico_horas_tabela_pcp"
                                                   " WHERE id_tabela_pcp = 32 AND data_fim IS NULL"))
                     .toString(),
                 QStringLiteral("Produção Finalizada"));
        QCOMPARE(t.textoGrade(302, ModeloOrdens::ColSituacaoOP), QStringLiteral("Desativada"));

        // A table that is not started is refused.
        t.selecionarOrdem(303);
        // Order 303 belongs to table 33, which is not started. After Yes the screen refuses with
        // an error.
        QString erro;
        responderDialogo(clicarBotao(QStringLiteral("Yes")));
        responderDialogo(capturarTexto(&erro));
        t.tela->B_EncerrarOP->click();
        QVERIFY(erro.contains(QStringLiteral("Atenção! A O. P. 33 não esta iniciada. Por favor, verifique!")));
    }

    void finalizarAposOutroPrograma()
    {
        Tela t;
        QVERIFY(t.escolherLinha(QStringLiteral("C Industrializados")));
        t.selecionarOrdem(302);
        // Another program stops the table after the list was read.
        t.banco.admin(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(32, 'Outro programa', 'E')"));
        // Counted after the other program's change, so the count taken after the click shows what
        // the screen itself wrote.
        const QString historico =
            QStringLiteral("SELECT count(*) FROM vorta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 32");
        const int antes = t.contar(historico);
        QString atencao, aviso;
        responderDialogo(clicarBotao(QStringLiteral("Yes")));
        responderDialogo(capturarTexto(&atencao));
        responderDialogo(capturarTexto(&aviso));
        // The screen finds that the table's situation changed since the list was read, shows two
        // messages and refreshes the list without writing.
        t.tela->B_EncerrarOP->click();
        QVERIFY(atencao.contains(QStringLiteral("Atenção!")));
        QVERIFY(aviso.contains(QStringLiteral("A OP 32 pode ter sido alterada por outro programa e não está com a "
                                              "situação correta! Para prosseguir é necessário atualizar a tela.")));
        // Nothing written by the screen; the list now shows the new state.
        QCOMPARE(t.contar(historico), antes);
        QCOMPARE(t.textoGrade(302, ModeloOrdens::ColSituacaoOP), QStringLiteral("Desativada"));
    }
};

QTEST_MAIN(TstPesagemDesossa)
#include "tst_pesagem_desossa.moc"
