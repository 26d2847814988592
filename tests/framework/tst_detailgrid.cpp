// The record form against the private cluster: the read-only switch and its
// exact restore, a save that fails keeping the operator's values in edit,
// the close question, deleting and the commit hook, the refusal of a query
// without cached updates, and title sorting that keeps pending changes.

#include "ApoioTeste.h"
#include "BancoTeste.h"
#include "C_DetailGrid5.h"
#include "DBControles.h"
#include "DialogoTeste.h"
#include "SqlDinamico.h"
#include "U_VORTA.h"

#include <QAction>
#include <QHeaderView>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vorta;
using namespace vorta::teste;

namespace {

// The CHECK makes the database refuse the name 'PROIBIDO', which one save-failure case uses. The
// log table gets one row per commit-hook call. init puts the two seeded rows back before every
// test.
const char* kTabela = R"(
CREATE TABLE vorta.teste_registro (
  id    integer PRIMARY KEY,
  nome  varchar(30) NOT NULL CHECK (nome <> 'PROIBIDO'),
  valor numeric(10,2)
);
CREATE TABLE vorta.teste_registro_log (id integer, operacao integer);
GRANT SELECT, INSERT, UPDATE, DELETE ON vorta.teste_registro, vorta.teste_registro_log TO "VORTA_USER";
INSERT INTO vorta.teste_registro VALUES (1, 'COSTELA', 10.5), (2, 'PALETA', 20);
)";

// A record screen as the plant builds them: bound fields, a grid with its
// own menu, and a tool button of its own that starts disabled.
struct FormRegistro : TF_DetailGrid5 {
    TDBEdit* EditNome;
    TDBEdit* EditValor;
    TDBGrid* grade;
    QToolButton* B_Extra;
    // Builds the form on an open query: the two edits are bound to NOME and VALOR, and the grid
    // shows the same query and is handed to the form through usarGrade.
    explicit FormRegistro(db::Query* q)
    {
        auto* v = new QVBoxLayout(Panel_Cliente);
        EditNome = new TDBEdit(Panel_Cliente);
        EditNome->setObjectName(QStringLiteral("EditNome"));
        EditNome->setDataSource(q, QStringLiteral("NOME"));
        EditValor = new TDBEdit(Panel_Cliente);
        EditValor->setObjectName(QStringLiteral("EditValor"));
        EditValor->setDataSource(q, QStringLiteral("VALOR"));
        grade = new TDBGrid(Panel_Cliente);
        grade->setObjectName(QStringLiteral("grade"));
        // Double click is the grid's only edit trigger, and it is the value the read-only switch
        // must restore after setting NoEditTriggers.
        grade->setEditTriggers(QAbstractItemView::DoubleClicked);
        grade->setDataSet(q);
        usarGrade(grade);
        v->addWidget(EditNome);
        v->addWidget(EditValor);
        v->addWidget(grade);
        // B_Extra and Adiciona1 start disabled, so a restore that simply enabled everything would
        // fail the comparison of states.
        B_Extra = visual::botaoBarra(barra(), QStringLiteral("B_Extra"), style(), QStyle::SP_ArrowUp);
        B_Extra->setEnabled(false);
        Adiciona1->setEnabled(false);
        // The edit focused when the form opens; the read-only focus test checks it.
        EditNome->setFocus();
    }
};

// What a form shows while it is on the screen.
struct Estados {
    // Enabled flags are keyed by object name, so two snapshots can be compared control by control.
    QMap<QString, bool> habilitados;
    QAbstractItemView::EditTriggers gatilhos;
    bool operator==(const Estados& o) const { return habilitados == o.habilitados && gatilhos == o.gatilhos; }
};

// Takes a snapshot of every tool button in the form, the six record actions and the grid's edit
// triggers.
Estados estados(FormRegistro* f)
{
    Estados e;
    for (QToolButton* b : f->findChildren<QToolButton*>())
        e.habilitados[b->objectName()] = b->isEnabled();
    for (QAction* a : {f->Novo1, f->Grava1, f->Sair1, f->Adiciona1, f->Modifica1, f->Exclui1})
        e.habilitados[a->objectName()] = a->isEnabled();
    e.gatilhos = f->grade->editTriggers();
    return e;
}

// Builds an answer for a QMessageBox: the text is copied to texto when it is not null, and the
// given button is clicked. Any other widget type fails the check, which returns only from the
// answer.
AcaoDialogo responderPergunta(QMessageBox::StandardButton botao, QString* texto)
{
    return [botao, texto](QWidget* w) {
        auto* m = qobject_cast<QMessageBox*>(w);
        QVERIFY(m);
        if (texto)
            *texto = m->text();
        m->button(botao)->click();
    };
}

// Sets pkg_vorta.no_update for the session (is_local false), as text because set_config takes
// text. With 1, the form's NO_Update is set and the record screens open read-only.
void definirNaoAtualizar(int valor)
{
    db::Query q;
    q.setSql(QStringLiteral("select set_config('pkg_vorta.no_update', :V, false)"));
    q.paramByName(QStringLiteral("V")).setAsString(QString::number(valor));
    q.open();
}

} // namespace

class TstDetailGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<db::Conexao> conexao;
    std::unique_ptr<db::Query> q;
    // Update statements shared by the query of every test; modify and delete find their row by
    // :OLD_ID.
    db::UpdateSql atualizacao;

    // Reads the table through the admin access rather than through q, so it shows what was saved,
    // not what the dataset holds.
    QString nomeNoBanco(int id)
    {
        return banco->adminValor(QStringLiteral("SELECT nome FROM vorta.teste_registro WHERE id = %1").arg(id)).toString();
    }

private slots:
    void initTestCase()
    {
        banco = std::make_unique<BancoTeste>();
        banco->admin(QString::fromUtf8(kTabela));
        conexao = banco->conectar();
        atualizacao.insertSql = {QStringLiteral("INSERT INTO vorta.teste_registro (id, nome, valor)"),
                                 QStringLiteral("VALUES (:ID, :NOME, :VALOR)")};
        atualizacao.modifySql = {QStringLiteral("UPDATE vorta.teste_registro SET nome = :NOME, valor = :VALOR"),
                                 QStringLiteral(" WHERE id = :OLD_ID")};
        atualizacao.deleteSql = {QStringLiteral("DELETE FROM vorta.teste_registro WHERE id = :OLD_ID")};
    }

    void init()
    {
        banco->admin(QStringLiteral("DELETE FROM vorta.teste_registro; DELETE FROM vorta.teste_registro_log;"
                                    "INSERT INTO vorta.teste_registro VALUES (1, 'COSTELA', 10.5), (2, 'PALETA', 20)"));
        // Each test starts writable; otherwise a 1 left by the previous test would carry over,
        // since the setting lasts for the session.
        definirNaoAtualizar(0);
        q = std::make_unique<db::Query>();
        q->setSql(QStringLiteral("SELECT id, nome, valor FROM vorta.teste_registro ORDER BY id"));
        // Cached updates and the update object are what the record operations require;
        // operacoesExigemCachedUpdates turns cached updates off to see every operation refuse.
        q->setCachedUpdates(true);
        q->setUpdateObject(&atualizacao);
        q->open();
    }

    void cleanup()
    {
        // Read before limparDialogos clears them: an answer a test queued but no dialog took fails
        // the test here.
        const int pendentes = dialogosPendentes();
        limparDialogos();
        QCOMPARE(pendentes, 0);
        // The query is freed after each test, so the next test's fresh query never sees this one's
        // cache.
        q.reset();
    }

    void somenteLeituraERestauracaoExata_data()
    {
        QTest::addColumn<int>("alteracoesSemDireito");
        QTest::newRow("uma alteração") << 1;
        // A second read-only alteration must not save the disabled states
        // over the original ones.
        QTest::newRow("duas alterações seguidas") << 2;
    }

    // Each read-only pass must open the form with only the exit controls enabled and no grid
    // editing, then close on Escape without a question. The later writable NovoRegistro must show
    // exactly the states captured before any switch.
    void somenteLeituraERestauracaoExata()
    {
        QFETCH(int, alteracoesSemDireito);
        FormRegistro f(q.get());
        const Estados original = estados(&f);
        // The original mixes disabled and enabled controls, so neither an all-on nor an all-off
        // restore passes.
        QVERIFY(!original.habilitados.value(QStringLiteral("B_Extra")));
        QVERIFY(original.habilitados.value(QStringLiteral("B_Grava")));

        definirNaoAtualizar(1);
        for (int i = 0; i < alteracoesSemDireito; ++i) {
            Estados vistos;
            // The record operation shows the form modally; the answer takes the snapshot while it
            // is open and closes it with Escape.
            responder([&](QWidget* w) {
                vistos = estados(&f);
                QTest::keyClick(foco(w), Qt::Key_Escape);
            });
            f.AlteraRegistro(q.get());
            QVERIFY(f.NO_Update);
            QVERIFY(!f.isVisible()); // closed without asking anything
            for (auto it = vistos.habilitados.begin(); it != vistos.habilitados.end(); ++it) {
                const bool deveFicar = it.key() == QLatin1String("B_Sair") || it.key() == QLatin1String("Sair1");
                QVERIFY2(it.value() == deveFicar, qPrintable(it.key()));
            }
            QCOMPARE(vistos.gatilhos, QAbstractItemView::NoEditTriggers);
        }

        definirNaoAtualizar(0);
        Estados vistos;
        responder([&](QWidget* w) {
            vistos = estados(&f);
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        f.NovoRegistro(q.get());
        QCOMPARE(vistos.habilitados, original.habilitados);
        QCOMPARE(vistos.gatilhos, original.gatilhos);
        // After the restore no saved object is left in the form.
        QCOMPARE(f.SavedObjectsCount, 0);
        // The empty new row was dropped on the way out.
        QCOMPARE(q->estado(), db::EstadoDataSet::Navegando);
        // The empty row NovoRegistro inserted is gone, leaving the two seeded rows.
        QCOMPARE(q->recordCount(), 2);
    }

    // Under read-only mode the open form still has its focus on EditNome, OnShow is cleared, and
    // the saved-object count matches the list and holds more than one object.
    void somenteLeituraTiraOFocoInicial()
    {
        FormRegistro f(q.get());
        definirNaoAtualizar(1);
        QString focoVisto;
        responder([&](QWidget* w) {
            focoVisto = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        f.AlteraRegistro(q.get());
        QCOMPARE(focoVisto, QStringLiteral("EditNome"));
        QVERIFY(!f.OnShow);
        QCOMPARE(f.SavedObjectsCount, int(f.SavedObjects.size()));
        QVERIFY(f.SavedObjectsCount > 1);
    }

    // One case breaks the table's CHECK; the other passes it, but its commit hook throws.
    void falhaAoGravarMantemOsValores_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("falhaNoCommit");
        QTest::newRow("o banco recusa a linha") << "PROIBIDO" << false;
        QTest::newRow("o gancho antes do commit falha") << "ACEM" << true;
    }

    void falhaAoGravarMantemOsValores()
    {
        QFETCH(QString, nome);
        QFETCH(bool, falhaNoCommit);
        // Collects what reaches the application-wide handler; exactly one error is expected, from
        // the first save.
        GravadorErros erros;
        FormRegistro f(q.get());
        bool falhar = falhaNoCommit;
        // Each call writes a log row before it may throw. A single log row at the end means the
        // failed attempt left nothing in the table.
        f.OnCommit = [&](int operacao) {
            db::Query log;
            log.setSql(QStringLiteral("INSERT INTO vorta.teste_registro_log VALUES (1, :OP)"));
            log.paramByName(QStringLiteral("OP")).setAsInteger(operacao);
            log.execSql();
            if (falhar)
                throw Erro(QStringLiteral("falha no gancho"));
        };
        // Row 1, COSTELA, is the one edited.
        q->first();
        bool abertaDepoisDaFalha = false;
        QString textoNoCampo;
        QVariant valorNoCampo;
        db::EstadoDataSet estadoDepois = db::EstadoDataSet::Inativo;
        responder([&](QWidget* w) {
            QVERIFY(f.EditNome->hasFocus());
            // Ctrl+A selects the field's text, so the typed name replaces it.
            QTest::keyClick(f.EditNome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f.EditNome, nome);
            QTest::keyClick(f.EditNome, Qt::Key_Tab);
            QTest::keyClicks(f.EditValor, QStringLiteral("99"));
            // Ctrl+S saves. After the failure the form must still be open and in edit, with the
            // typed name in the field and 99 in VALOR, which the next lines capture.
            QTest::keyClick(foco(w), Qt::Key_S, Qt::ControlModifier);
            abertaDepoisDaFalha = w->isVisible();
            textoNoCampo = f.EditNome->text();
            valorNoCampo = q->fieldByName(QStringLiteral("VALOR")).value();
            estadoDepois = q->estado();
            // The operator corrects it and saves again.
            falhar = false;
            // Focus goes back to the name field before the correction is typed. The second Ctrl+S
            // succeeds and closes the form, which ends AlteraRegistro.
            f.EditNome->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(f.EditNome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f.EditNome, QStringLiteral("CORRIGIDO"));
            QTest::keyClick(foco(w), Qt::Key_S, Qt::ControlModifier);
        });
        f.AlteraRegistro(q.get());
        QCOMPARE(erros.erros.size(), 1);
        QVERIFY(abertaDepoisDaFalha);
        QCOMPARE(textoNoCampo, nome);
        QCOMPARE(valorNoCampo.toDouble(), 99.0);
        QCOMPARE(estadoDepois, db::EstadoDataSet::Editando);
        // Nothing of the failed save stayed behind; the second one is whole.
        QCOMPARE(nomeNoBanco(1), QStringLiteral("CORRIGIDO"));
        // numeric(10,2) returns the 99 as "99.00".
        QCOMPARE(banco->adminValor(QStringLiteral("SELECT valor FROM vorta.teste_registro WHERE id = 1")).toString(),
                 QStringLiteral("99.00"));
        QCOMPARE(banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta.teste_registro_log")).toInt(), 1);
        QVERIFY(!f.isVisible());
        QVERIFY(!q->atualizacoesPendentes());
    }

    void perguntaAoFechar_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("continuaAberta");
        QTest::addColumn<QString>("nomeFinal");
        QTest::newRow("Cancelar fica") << int(QMessageBox::Cancel) << true << "COSTELA";
        QTest::newRow("Não descarta") << int(QMessageBox::No) << false << "COSTELA";
        QTest::newRow("Sim grava") << int(QMessageBox::Yes) << false << "MAMINHA";
    }

    // The answer types MAMINHA without leaving the field, then Escape brings up the question.
    // Cancel keeps the form open with the text, No closes without saving, and Yes saves MAMINHA.
    void perguntaAoFechar()
    {
        QFETCH(int, resposta);
        QFETCH(bool, continuaAberta);
        QFETCH(QString, nomeFinal);
        FormRegistro f(q.get());
        q->first();
        QString pergunta;
        bool aberta = false;
        QString textoDepois;
        responder([&](QWidget* w) {
            QTest::keyClick(f.EditNome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f.EditNome, QStringLiteral("MAMINHA"));
            // Esc with the entry still in the field: it is taken first.
            responder(responderPergunta(QMessageBox::StandardButton(resposta), &pergunta));
            QTest::keyClick(foco(w), Qt::Key_Escape);
            // Only the Cancel case is still open here; a second Escape, answered No, closes it.
            aberta = w->isVisible();
            if (!aberta)
                return;
            textoDepois = f.EditNome->text();
            responder(responderPergunta(QMessageBox::No, nullptr));
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        f.AlteraRegistro(q.get());
        QCOMPARE(pergunta, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(aberta, continuaAberta);
        if (continuaAberta)
            QCOMPARE(textoDepois, QStringLiteral("MAMINHA"));
        QCOMPARE(nomeNoBanco(1), nomeFinal);
        // The dataset must show the same name as the table, with nothing left in the cache.
        QCOMPARE(q->fieldByName(QStringLiteral("NOME")).asString(), nomeFinal);
        QVERIFY(!q->atualizacoesPendentes());
    }

    void excluiRegistro_data()
    {
        QTest::addColumn<bool>("perguntar");
        QTest::addColumn<int>("respostaDada");
        QTest::addColumn<bool>("excluiu");
        // Without a question, the resposta passed in decides alone. With one, resposta goes in as
        // mrNone and comes out as mrYes or mrNo from the message box answer.
        QTest::newRow("sem pergunta, resposta Não") << false << int(mrNo) << false;
        QTest::newRow("sem pergunta, resposta Sim") << false << int(mrYes) << true;
        QTest::newRow("pergunta respondida Não") << true << int(QMessageBox::No) << false;
        QTest::newRow("pergunta respondida Sim") << true << int(QMessageBox::Yes) << true;
    }

    void excluiRegistro()
    {
        QFETCH(bool, perguntar);
        QFETCH(int, respostaDada);
        QFETCH(bool, excluiu);
        FormRegistro f(q.get());
        QList<int> ganchos;
        f.OnCommit = [&](int operacao) { ganchos << operacao; };
        // Row 2, PALETA, is the one deleted.
        q->locate(QStringLiteral("ID"), 2);
        QString pergunta;
        int resposta = perguntar ? mrNone : respostaDada;
        if (perguntar)
            responder(responderPergunta(QMessageBox::StandardButton(respostaDada), &pergunta));
        f.ExcluiRegistro(q.get(), perguntar, resposta);
        if (perguntar) {
            QCOMPARE(pergunta, QStringLiteral("Deseja excluir registro?"));
            QCOMPARE(resposta, respostaDada == QMessageBox::Yes ? int(mrYes) : int(mrNo));
        }
        QCOMPARE(banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta.teste_registro WHERE id = 2")).toInt(),
                 excluiu ? 0 : 1);
        // A delete calls the commit hook once with operation 1; a refused delete never calls it.
        QCOMPARE(ganchos, excluiu ? QList<int>{1} : QList<int>{});
        QCOMPARE(q->recordCount(), excluiu ? 1 : 2);
        QVERIFY(!q->atualizacoesPendentes());
    }

    void exclusaoQueFalhaDevolveALinha()
    {
        FormRegistro f(q.get());
        // A hook that throws makes ExcluiRegistro throw Erro. The row stays in the table and the
        // dataset, the cache is empty and no transaction is left open.
        f.OnCommit = [](int) { throw Erro(QStringLiteral("não pode")); };
        q->locate(QStringLiteral("ID"), 2);
        int resposta = mrYes;
        QVERIFY_THROWS_EXCEPTION(Erro, f.ExcluiRegistro(q.get(), false, resposta));
        QCOMPARE(banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta.teste_registro")).toInt(), 2);
        QCOMPARE(q->recordCount(), 2);
        QVERIFY(!q->atualizacoesPendentes());
        QVERIFY(!conexao->emTransacao());
    }

    // Without cached updates a delete would drop the row from the dataset
    // only and report success, and a close would not ask: every record
    // operation refuses such a query before it shows or changes anything.
    void operacoesExigemCachedUpdates_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("NovoRegistro") << "NovoRegistro";
        QTest::newRow("AlteraRegistro") << "AlteraRegistro";
        QTest::newRow("ExcluiRegistro") << "ExcluiRegistro";
        QTest::newRow("ConsultaRegistro") << "ConsultaRegistro";
    }

    void operacoesExigemCachedUpdates()
    {
        QFETCH(QString, operacao);
        // Turned off after init opened the query with cached updates on.
        q->setCachedUpdates(false);
        FormRegistro f(q.get());
        q->locate(QStringLiteral("ID"), 2);
        bool mostrou = false;
        // Queued only to prove the form is never shown. It stays pending, so dialogosPendentes is
        // 1, and limparDialogos clears it before cleanup counts.
        responder([&](QWidget* w) {
            mostrou = true;
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        int resposta = mrYes;
        // The lambda is called at once, so one exception check covers whichever operation the row
        // names.
        QVERIFY_THROWS_EXCEPTION(Erro, [&] {
            if (operacao == QLatin1String("NovoRegistro"))
                f.NovoRegistro(q.get());
            else if (operacao == QLatin1String("AlteraRegistro"))
                f.AlteraRegistro(q.get());
            else if (operacao == QLatin1String("ExcluiRegistro"))
                f.ExcluiRegistro(q.get(), false, resposta);
            else
                f.ConsultaRegistro(q.get());
        }());
        QVERIFY(!mostrou);
        QCOMPARE(dialogosPendentes(), 1);
        limparDialogos();
        // The query is untouched: it is browsing, has two rows and is still on row 2, and the
        // table still has both rows.
        QCOMPARE(q->estado(), db::EstadoDataSet::Navegando);
        QCOMPARE(q->recordCount(), 2);
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 2);
        QCOMPARE(banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta.teste_registro")).toInt(), 2);
    }

    // A title click reopens the query: with a row in edit or cached changes
    // not yet applied it says so and sorts nothing, and the changes stay.
    void ordenarComAlteracoesPendentes_data()
    {
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<bool>("ordena");
        QTest::newRow("nenhuma") << "nenhuma" << true;
        QTest::newRow("linha em edição") << "edicao" << false;
        QTest::newRow("alteração em cache") << "alterada" << false;
        QTest::newRow("exclusão em cache") << "excluida" << false;
        QTest::newRow("inclusão em cache") << "incluida" << false;
    }

    void ordenarComAlteracoesPendentes()
    {
        QFETCH(QString, alteracao);
        QFETCH(bool, ordena);
        // The middle part is sql::kMarcadorOrderBy. In the sorting case the last part is expected
        // to be replaced by the ORDER BY for the clicked column.
        q->setSql(QStringList{QStringLiteral("SELECT id, nome, valor FROM vorta.teste_registro"), sql::kMarcadorOrderBy,
                              QStringLiteral("ORDER BY id")});
        q->open();
        FormRegistro f(q.get());
        // The form is shown and made active so that the click on a title reaches the grid.
        QVERIFY(ativar(&f));
        q->first();
        // "edicao" leaves the edit unposted, "alterada" posts it to the cache, "excluida" deletes
        // row 1 in the cache, and "incluida" appends row 3, FRALDA.
        if (alteracao == QLatin1String("edicao") || alteracao == QLatin1String("alterada")) {
            q->edit();
            q->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("MAMINHA"));
            if (alteracao == QLatin1String("alterada"))
                q->post();
        } else if (alteracao == QLatin1String("excluida")) {
            q->apagar();
        } else if (alteracao == QLatin1String("incluida")) {
            q->append();
            q->fieldByName(QStringLiteral("ID")).setValue(3);
            q->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("FRALDA"));
            q->post();
        }
        // Captured before the click, so the lines below can show that a refused sort changed none
        // of them.
        const QStringList sqlAntes = q->sql();
        const db::EstadoDataSet estadoAntes = q->estado();
        const int linhasAntes = q->recordCount();
        QString aviso;
        if (!ordena)
            responder(capturarTexto(&aviso));
        QHeaderView* titulos = f.grade->horizontalHeader();
        // Column 0 is id, so the NOME title is column 1; the header check confirms this before the
        // click 5 pixels inside that section.
        const int coluna = 1;
        QCOMPARE(f.grade->model()->headerData(coluna, Qt::Horizontal).toString().toUpper(), QStringLiteral("NOME"));
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
        if (ordena) {
            // The new ORDER BY quotes the column name, and the reopened query has both rows.
            QCOMPARE(q->sql().last(), QStringLiteral("ORDER BY \"nome\""));
            QVERIFY(q->ativo());
            QCOMPARE(q->recordCount(), 2);
            return;
        }
        QVERIFY2(aviso.contains(QStringLiteral("Grave ou cancele as alterações antes de ordenar.")), qPrintable(aviso));
        QCOMPARE(q->sql(), sqlAntes);
        QCOMPARE(q->estado(), estadoAntes);
        QCOMPARE(q->recordCount(), linhasAntes);
        // modificado is still true, so the pending change survived the refused sort.
        QVERIFY(q->modificado());
        if (alteracao == QLatin1String("edicao") || alteracao == QLatin1String("alterada"))
            QCOMPARE(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("MAMINHA"));
        // Still there to be saved.
        if (q->estado() != db::EstadoDataSet::Navegando)
            q->post();
        // The cached change is applied inside a transaction and then committed from the cache. The
        // table then holds 1 row after the delete, 3 after the insert, and 2 otherwise.
        db::emTransacao(q->conexao(), [&] { q->applyUpdates(); });
        q->commitUpdates();
        const int esperado = alteracao == QLatin1String("excluida") ? 1 : alteracao == QLatin1String("incluida") ? 3 : 2;
        QCOMPARE(banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta.teste_registro")).toInt(), esperado);
        if (alteracao != QLatin1String("excluida") && alteracao != QLatin1String("incluida"))
            QCOMPARE(nomeNoBanco(1), QStringLiteral("MAMINHA"));
    }

    void novoGravaEInsereOutro()
    {
        FormRegistro f(q.get());
        QList<int> ganchos;
        f.OnCommit = [&](int operacao) { ganchos << operacao; };
        responder([&](QWidget* w) {
            // New rows get their key from the screen, as record screens do.
            q->fieldByName(QStringLiteral("ID")).setValue(3);
            QTest::keyClicks(f.EditNome, QStringLiteral("FRALDA"));
            QTest::keyClick(foco(w), Qt::Key_Insert); // "&Novo": save, then a new row
            // Insert saved the typed row and started another at once: the query is inserting and
            // the name is empty and focused. Escape then drops that empty second row, leaving a
            // single 0 in the hook list and three rows.
            QCOMPARE(q->estado(), db::EstadoDataSet::Inserindo);
            QCOMPARE(f.EditNome->text(), QString());
            QVERIFY(f.EditNome->hasFocus());
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        f.NovoRegistro(q.get());
        QCOMPARE(nomeNoBanco(3), QStringLiteral("FRALDA"));
        QCOMPARE(ganchos, QList<int>{0});
        QCOMPARE(q->recordCount(), 3);
    }
};

QTEST_MAIN(TstDetailGrid)
#include "tst_detailgrid.moc"
