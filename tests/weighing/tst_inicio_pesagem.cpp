// The weighing screen's start-up rules: entry mode from the line, the
// slaughter date and the operator's rights as the database gives them;
// read-only rules of stock-control version 2; panels, lot field and hook-rack
// limits; the product field's decision on the small plant, with the order's
// lot copied once per product change; the records the start-up reads.

#include "BancoTeste.h"
#include "Database.h"
#include "EstadoPesagem.h"
#include "InicioPesagem.h"
#include "PlantaPesagem.h"

#include <QTest>
#include <QTranslator>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Qt Test class run by QTEST_GUILESS_MAIN: each private slot is a test, and a slot ending in _data
// supplies the rows for the slot of the same name without the suffix. All tests share the one
// database set up in initTestCase. A test that changes a row restores it before its first
// assertion, because a failed QVERIFY or QCOMPARE returns from the slot and would otherwise leave
// the change for the tests that follow.
class TstInicioPesagem : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Declared after m_banco, so on destruction the connection goes before the database it was
    // opened from; cleanupTestCase resets them in the same order.
    std::unique_ptr<db::Conexao> m_conexao;

    // Fixed order context whose only varying field is the lot. Other tests rely on its values:
    // table 10 appears as the OP number in product messages, "Traseiro" appears in the version 1
    // message, and campoLote checks the lot description and the lot parameter id 1.0.
    static OrdemContexto ordem(const QString& lote = QStringLiteral("L1"))
    {
        OrdemContexto o;
        o.ID_ORDEM_PRODUCAO = 101;
        o.ID_TABELA_PCP = 10;
        o.ID_FAMILIA = 1.0;
        o.DESC_FAMILIA = QStringLiteral("Traseiro");
        o.NUMERO_LOTE = lote;
        o.DESCRICAO_LOTE = QStringLiteral("Lote da família");
        o.ID_PARAMETRO_LOTE = 1.0;
        return o;
    }

private slots:
    // Runs the plant's SQL as admin before any test. The rows later tests read come from this
    // seed: operator 'OPERADOR' with id_funcionario 1, company 1, product 300 and PCP tables 10
    // and 40.
    void initTestCase()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_conexao = m_banco->conectar();
    }
    // Releases the connection first, then the database it came from.
    void cleanupTestCase()
    {
        m_conexao.reset();
        m_banco.reset();
    }

    // Line default × slaughter date × the operator's rights (read through
    // the session's login) × Prix → mode, "Manual" item, automatic weighing.
    void modoEntrada_data()
    {
        // Each row sets the line's default letter, whether there is a slaughter date, the three
        // rights written into the operator's row, and the Prix flag. From the row names here, mode
        // 0 is scale, 1 manual, 2 reader and 3 reader plus scale.
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("abate");
        QTest::addColumn<int>("permiteManual");
        QTest::addColumn<int>("pesagemManual");
        QTest::addColumn<int>("automatica");
        QTest::addColumn<bool>("prix");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("automaticaVisivel");
        // With every right granted, B still gives scale, and an empty default gives the same
        // result.
        QTest::newRow("B sem abate") << "B" << false << 1 << 1 << 1 << false << 0 << true << true;
        QTest::newRow("vazio sem abate") << "" << false << 1 << 1 << 1 << false << 0 << true << true;
        // A slaughter date moves B to reader (2).
        QTest::newRow("B com abate") << "B" << true << 1 << 1 << 1 << false << 2 << true << true;
        // M gives manual (1) only without a slaughter date; automatica 0 hides the automatic
        // option.
        QTest::newRow("M sem abate") << "M" << false << 1 << 1 << 0 << false << 1 << true << false;
        // The slaughter date wins over the manual default.
        QTest::newRow("M com abate") << "M" << true << 1 << 1 << 1 << false << 2 << true << true;
        // With pesagemManual 0 the manual default falls back to scale and the manual item is
        // disabled.
        QTest::newRow("M sem direito a manual vira balança") << "M" << false << 1 << 0 << 1 << false << 0 << false
                                                             << true;
        // Turning off permiteManual alone has the same effect, so the manual item needs both
        // flags.
        QTest::newRow("M sem permissão de manual") << "M" << false << 0 << 1 << 1 << false << 0 << false << true;
        // L gives reader whatever the manual rights are; with both flags at 0 the manual item
        // stays disabled.
        QTest::newRow("L") << "L" << false << 0 << 0 << 1 << false << 2 << false << true;
        QTest::newRow("A") << "A" << false << 1 << 1 << 1 << false << 3 << true << true;
        // A stays at 3 even with a slaughter date, unlike B, M and unknown letters.
        QTest::newRow("A com abate fica leitor e balança") << "A" << true << 1 << 1 << 1 << false << 3 << true
                                                           << true;
        // An unknown letter keeps scale, but a slaughter date still moves it to reader in the next
        // row.
        QTest::newRow("desconhecido mantém") << "X" << false << 1 << 1 << 1 << false << 0 << true << true;
        QTest::newRow("desconhecido com abate") << "X" << true << 1 << 1 << 1 << false << 2 << true << true;
        // Prix hides the automatic option even though the operator holds the right to it.
        QTest::newRow("Prix esconde a automática") << "B" << false << 1 << 1 << 1 << true << 0 << true << false;
    }
    void modoEntrada()
    {
        QFETCH(QString, padrao);
        QFETCH(bool, abate);
        QFETCH(int, permiteManual);
        QFETCH(int, pesagemManual);
        QFETCH(int, automatica);
        QFETCH(bool, prix);
        // Every row overwrites all three columns, so no value carries over from the previous row;
        // the .arg calls fill %1, %2 and %3 in that order.
        m_banco->admin(QStringLiteral("UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = %1,"
                                      " pesagem_desossa_manual = %2, permitir_pesagem_desossa_aut = %3"
                                      " WHERE username = 'OPERADOR'")
                           .arg(permiteManual)
                           .arg(pesagemManual)
                           .arg(automatica));
        // The row must be found, so that the derived mode reflects the rights written above and
        // not the not-found case.
        const PermissoesOperador p = carregarPermissoes();
        QVERIFY(p.encontrado);
        const ModoEntradaInicial m = derivarModoEntrada(padrao, abate, p, prix);
        QTEST(m.modo, "modo");
        QTEST(m.manualHabilitado, "manual");
        QTEST(m.automaticaVisivel, "automaticaVisivel");
    }

    void semFuncionario()
    {
        // Renaming the username makes the login lookup fail. The name is put back before the
        // assertions so that a failure cannot leave the operator missing for later tests.
        m_banco->admin(QStringLiteral("UPDATE vorta_rh.funcionario SET username = 'OUTRO' WHERE id_funcionario = 1"));
        const PermissoesOperador p = carregarPermissoes();
        m_banco->admin(QStringLiteral("UPDATE vorta_rh.funcionario SET username = 'OPERADOR' WHERE id_funcionario = 1"));
        QVERIFY(!p.encontrado);
        // With no operator record everything is denied: M falls to scale, and both manual and
        // automatic are off.
        const ModoEntradaInicial m = derivarModoEntrada(QStringLiteral("M"), false, p, false);
        QCOMPARE(m.modo, int(ModoBalanca));
        QVERIFY(!m.manualHabilitado);
        QVERIFY(!m.automaticaVisivel);
    }

    // Step 22 and the order combo's rules.
    void versao2_data()
    {
        // The inputs are the stock-control version, the operation letter, the entry form letter
        // and the reclassification flag. The expected values cover both the start-up product rules
        // and the rules for switching orders.
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<int>("reclas");
        QTest::addColumn<bool>("grupoVisivel");
        QTest::addColumn<bool>("loteSoLeitura");
        QTest::addColumn<bool>("alteraProduto");
        QTest::addColumn<bool>("produtoEditavel");
        QTest::addColumn<bool>("desmarcaAutomatica");
        QTest::addColumn<bool>("trocaLimpa");
        QTest::addColumn<bool>("trocaEtiqueta");
        // In ordinary version 2, the group is hidden and the lot is read-only. The product can be
        // changed but not edited, and switching orders clears the product and shows the label
        // panel.
        QTest::newRow("v2 comum") << 2 << "N" << "P" << 0 << false << true << true << false << false << true << true;
        // Reprocessing (R) makes the product editable and unchecks automatic. Switching orders
        // then neither clears the product nor shows the label panel.
        QTest::newRow("v2 reprocesso") << 2 << "R" << "P" << 0 << false << true << true << true << true << false
                                       << false;
        // Form S behaves exactly like R.
        QTest::newRow("v2 movimentação S") << 2 << "N" << "S" << 0 << false << true << true << true << true << false
                                           << false;
        // Reclassification behaves exactly like R.
        QTest::newRow("v2 reclassifica") << 2 << "N" << "P" << 1 << false << true << true << true << true << false
                                         << false;
        // In version 1 the group is visible, the lot is editable and the product cannot be
        // changed; switching orders still clears the product but shows no label panel.
        QTest::newRow("v1 comum") << 1 << "N" << "P" << 0 << true << false << false << false << false << true
                                  << false;
        // Reclassification in version 1 unlocks the product and unchecks automatic, yet switching
        // orders still clears it.
        QTest::newRow("v1 reclassifica") << 1 << "N" << "P" << 1 << true << false << true << true << true << true
                                         << false;
        // Any other version enables nothing apart from the visible group, even with R and S set.
        QTest::newRow("outra versão") << 0 << "R" << "S" << 0 << true << false << false << false << false << false
                                      << false;
    }
    void versao2()
    {
        QFETCH(int, versao);
        QFETCH(QString, operacao);
        QFETCH(QString, forma);
        QFETCH(int, reclas);
        const RegrasProduto r = regrasProdutoInicio(versao, operacao, forma, reclas);
        QTEST(r.grupoModoVisivel, "grupoVisivel");
        QTEST(r.loteSomenteLeitura, "loteSoLeitura");
        QTEST(r.alterarProduto, "alteraProduto");
        QTEST(r.produtoEditavel, "produtoEditavel");
        QTEST(r.desmarcarAutomatica, "desmarcaAutomatica");
        // Automatic is enabled only in version 2 with an editable product. In the "v1
        // reclassifica" row the product is editable but automatic stays off.
        QCOMPARE(r.habilitarAutomatica, versao == 2 && r.produtoEditavel);
        const RegrasTrocaOrdem t = regrasTrocaOrdem(versao, operacao, forma, reclas);
        QTEST(t.limparProduto, "trocaLimpa");
        QTEST(t.mostrarPanelEtiqueta, "trocaEtiqueta");
        // In version 2, switching orders leaves the product editable exactly when it does not
        // clear it.
        if (versao == 2)
            QCOMPARE(t.produtoEditavel, !t.limparProduto);
    }

    void paineis_data()
    {
        // The return button follows the line's flag, the stop panel follows the parameters' flag,
        // and the species panel follows the order's origin.
        QTest::addColumn<int>("retorno");
        QTest::addColumn<int>("paradas");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("botaoRetorno");
        QTest::addColumn<bool>("parar");
        QTest::addColumn<bool>("especie");
        // Origin "I" hides the species panel, while "PCP" and "T" show it.
        QTest::newRow("nada") << 0 << 0 << "I" << false << false << false;
        QTest::newRow("tudo") << 1 << 1 << "PCP" << true << true << true;
        QTest::newRow("linha T") << 0 << 1 << "T" << false << true << true;
    }
    void paineis()
    {
        QFETCH(int, retorno);
        QFETCH(int, paradas);
        QFETCH(QString, origem);
        // Only the three fields these rules read are set; the rest of each context keeps its
        // defaults.
        LinhaContexto l;
        l.UTILIZA_RETORNO_MATERIA_PRIMA = retorno;
        OrdemContexto o;
        o.ORIGEM = origem;
        ParametrosContexto p;
        p.UTILIZA_CONTROLE_PARADAS = paradas;
        const VisibilidadePaineis v = visibilidadePaineis(l, o, p);
        QTEST(v.retornarMateriaPrima, "botaoRetorno");
        QTEST(v.parar, "parar");
        QTEST(v.dadosEspecie, "especie");
    }

    void campoLote_data()
    {
        // The yield flag enables the lot field. Whether the lot is copied depends only on the
        // order's lot number.
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<bool>("copia");
        QTest::newRow("rendimento com lote") << 1 << "L1" << true << true;
        // The order's lot is copied even when the field is disabled.
        QTest::newRow("sem rendimento com lote") << 0 << "L1" << false << true;
        // The lot "0" counts as no lot, just like the empty string in the next row.
        QTest::newRow("lote zero") << 1 << "0" << true << false;
        QTest::newRow("sem lote") << 0 << "" << false << false;
    }
    void campoLote()
    {
        QFETCH(int, rendimento);
        QFETCH(QString, lote);
        const RegrasLote r = regrasLote(rendimento, ordem(lote));
        QTEST(r.habilitado, "habilitado");
        // Focus goes to the lot field exactly when the field is enabled.
        QCOMPARE(r.focoNoLote, r.habilitado);
        QTEST(r.copiarLoteDaOrdem, "copia");
        if (r.copiarLoteDaOrdem) {
            QCOMPARE(r.numero, lote);
            QCOMPARE(r.descricao, QStringLiteral("Lote da família"));
            QCOMPARE(r.id_parametro_lote, 1.0);
        }
    }

    // A hook rack holds at least one piece.
    void gancheira_data()
    {
        // Any value below one falls back to a maximum of 12. This covers null, zero, a negative
        // value and a fraction: 0.5 is not rounded up to 1.
        QTest::addColumn<QVariant>("parametro");
        QTest::addColumn<int>("maximo");
        QTest::newRow("nulo") << QVariant() << 12;
        QTest::newRow("zero") << QVariant(0) << 12;
        QTest::newRow("negativo") << QVariant(-3.0) << 12;
        QTest::newRow("fração abaixo de um") << QVariant(0.5) << 12;
        QTest::newRow("um") << QVariant(1) << 1;
        QTest::newRow("seis") << QVariant(6.0) << 6;
    }
    void gancheira()
    {
        QFETCH(QVariant, parametro);
        const LimitesGancheira l = limitesGancheira(parametro);
        // Whatever the parameter, the minimum and the starting value are always 1.
        QCOMPARE(l.minimo, 1);
        QCOMPARE(l.valor, 1);
        QTEST(l.maximo, "maximo");
        QVERIFY(l.maximo >= l.minimo);
    }

    void gancheiraDaEmpresa()
    {
        // Company 1 is seeded with 6. When the database column is set to 0, the loaded parameter
        // falls back to 12; the column is restored before the comparison.
        QCOMPARE(limitesGancheira(carregarParametros(1).pecas_maxima_gancheira).maximo, 6);
        m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametros SET pecas_maxima_gancheira = 0"));
        const ParametrosProducao p = carregarParametros(1);
        m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametros SET pecas_maxima_gancheira = 6"));
        QCOMPARE(limitesGancheira(p.pecas_maxima_gancheira).maximo, 12);
    }

    void limpaDados_data()
    {
        // Each row gives an input mode, operation, form and version, and expects whether capture
        // closes and whether weight and quantity are zeroed.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<bool>("zera");
        // Reader mode closes capture; in version 1 it does not zero.
        QTest::newRow("leitor") << 2 << "N" << "P" << 1 << true << false;
        QTest::newRow("leitor e balança, versão 2") << 3 << "N" << "P" << 2 << true << true;
        // Reprocessing stops capture from closing, but version 2 still zeroes.
        QTest::newRow("reprocesso") << 2 << "R" << "P" << 2 << false << true;
        // Form S in reader-plus-scale mode does not close capture, and version 1 does not zero.
        QTest::newRow("movimentação livre") << 3 << "N" << "S" << 1 << false << false;
        QTest::newRow("balança") << 0 << "N" << "P" << 1 << false << false;
        // Manual mode zeroes even at version 0, while scale mode in the previous row does neither.
        QTest::newRow("manual") << 1 << "N" << "P" << 0 << false << true;
    }
    void limpaDados()
    {
        QFETCH(int, modo);
        QFETCH(QString, operacao);
        QFETCH(QString, forma);
        QFETCH(int, versao);
        const RegrasLimpeza r = regrasLimpaDados(modo, operacao, forma, versao);
        QTEST(r.fecharCaptura, "fecha");
        QTEST(r.zerarPesoEQuantidade, "zera");
    }

    void abrirPesagem()
    {
        // A refusal comes only from true, 0 and "A" together; changing any one of the three yields
        // no refusal. The text is compared exactly, including its trailing space.
        QVERIFY(recusaAbrirPesagem(true, 0, QStringLiteral("A")).has_value());
        QCOMPARE(*recusaAbrirPesagem(true, 0, QStringLiteral("A")),
                 QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        QVERIFY(!recusaAbrirPesagem(true, 1, QStringLiteral("A")));
        QVERIFY(!recusaAbrirPesagem(false, 0, QStringLiteral("A")));
        QVERIFY(!recusaAbrirPesagem(true, 0, QStringLiteral("P")));
        // The keys are inactive for "A" and active for "P".
        QVERIFY(!teclasAtivas(QStringLiteral("A")));
        QVERIFY(teclasAtivas(QStringLiteral("P")));
    }

    // The model's own messages come in the operator's language.
    void traducao()
    {
        QTranslator es;
        // The Spanish catalogue is loaded from the test's resources; the load must succeed, or the
        // comparison below would only see untranslated text.
        QVERIFY(es.load(QStringLiteral(":/i18n/weighing_core_es.qm")));
        QCoreApplication::installTranslator(&es);
        const QString texto = textoOrdemIndisponivel(1001);
        // The translator is removed right after the one call, so only this message is produced in
        // Spanish and no later test sees it.
        QCoreApplication::removeTranslator(&es);
        QCOMPARE(texto, QStringLiteral("¡La OP 1001 no está en la lista de órdenes de esta línea, fecha y terminal! ¡Verifique!"));
    }

    // Edit3Exit on the plant's candidates.
    void produto_data()
    {
        // exige is whether the order requires raw material, tabela is the PCP table whose
        // candidates are loaded, and erroUSB selects the silent path.
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("exige");
        QTest::addColumn<double>("tabela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("erroUSB");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("parar");
        QTest::addColumn<bool>("limpar");
        QTest::addColumn<bool>("novaPesagem");
        // An empty code and "0" decide nothing and produce no message.
        QTest::newRow("vazio") << 2 << 1 << 10.0 << "" << false << int(DecisaoProduto::Nada) << "" << false << false
                               << false;
        QTest::newRow("zero") << 2 << 1 << 10.0 << "0" << false << int(DecisaoProduto::Nada) << "" << false << false
                              << false;
        // Product 300 is a candidate on table 10, and its description "Ponta" is checked below.
        QTest::newRow("encontrado") << 2 << 1 << 10.0 << "300" << false << int(DecisaoProduto::Encontrado) << ""
                                    << false << false << false;
        // Product 900 is not on table 10. The message names both the code and the table, and the
        // decision stops, clears and starts a new weighing.
        QTest::newRow("fora da OP") << 2 << 1 << 10.0 << "900" << false << int(DecisaoProduto::NaoCandidato)
                                    << "O Produto 900 não está cadastrado como Matéria-Prima na OP 10! Verifique!"
                                    << true << true << true;
        // Table 40 has no candidates in version 2. The message omits the code, and the decision
        // stops and clears without a new weighing.
        QTest::newRow("v2 sem candidatos") << 2 << 1 << 40.0 << "100" << false
                                           << int(DecisaoProduto::SemCandidatosV2)
                                           << "Este Produto não está cadastrado como Matéria-Prima na OP 40! Verifique!"
                                           << true << true << false;
        // With erroUSB set, the same kind of decision is returned silently, without stopping or
        // clearing.
        QTest::newRow("v2 sem candidatos lendo pelo teclado") << 2 << 1 << 40.0 << "100" << true
                                                              << int(DecisaoProduto::SemCandidatosV2) << "" << false
                                                              << false << false;
        // In version 1, with exige 0, there is no list. The message names the order's family, and
        // the decision stops without clearing.
        QTest::newRow("v1 sem lista")
            << 1 << 0 << 10.0 << "100" << false << int(DecisaoProduto::SemCandidatosV1)
            << "Este Produto não pertence à Família Traseiro ou não é o produto selecionado na Ordem de Produção!"
            << true << false << false;
        // Version 3 gets its own decision kind, also silent.
        QTest::newRow("outra versão") << 3 << 1 << 10.0 << "100" << false << int(DecisaoProduto::SemCandidatosOutra)
                                      << "" << false << false << false;
    }
    void produto()
    {
        QFETCH(int, versao);
        QFETCH(int, exige);
        QFETCH(double, tabela);
        QFETCH(QString, codigo);
        QFETCH(bool, erroUSB);
        FiltroProdutos f;
        f.idTabelaPcp = tabela;
        f.sequencialProduto = 1.0;
        f.idFamilia = 1.0;
        f.versaoControleEstoque = versao;
        f.exigeMateriaPrimaOP = exige;
        bool temLista = false;
        // temLista reports whether a candidate list applies to this filter; it is passed on to
        // decidirProduto unchanged.
        const auto candidatos = carregarCandidatos(f, &temLista);
        OrdemContexto o = ordem();
        // The order takes the row's table id, because the messages quote it as the OP number (10
        // or 40).
        o.ID_TABELA_PCP = tabela;
        const DecisaoProduto d = decidirProduto(codigo, candidatos, temLista, versao, erroUSB, QString(), o);
        QTEST(int(d.tipo), "tipo");
        QTEST(d.mensagem, "mensagem");
        QTEST(d.parar, "parar");
        QTEST(d.limpar, "limpar");
        QTEST(d.novaPesagem, "novaPesagem");
        // v_erro always mirrors parar.
        QCOMPARE(d.v_erro, d.parar);
        QCOMPARE(d.produto.has_value(), d.tipo == DecisaoProduto::Encontrado);
        // This compares enum order, so whether F1 is disabled follows from where each decision
        // kind sits relative to SemCandidatosV2.
        QCOMPARE(d.desabilitarF1, d.tipo >= DecisaoProduto::SemCandidatosV2);
        if (d.produto)
            QCOMPARE(d.produto->descricao, QStringLiteral("Ponta"));
    }

    // The order's lot is copied into the lot field once per product change.
    void loteUmaVezPorProduto()
    {
        FiltroProdutos f;
        f.idTabelaPcp = 10;
        f.versaoControleEstoque = 2;
        bool temLista = false;
        const auto candidatos = carregarCandidatos(f, &temLista);
        QString anterior;
        QList<bool> copias;
        // Worked trace: "100" copies because the previous code is empty, and a repeated "100" does
        // not. " 100 " does not copy either, so spaces are ignored. "300" copies, and returning to
        // "100" copies again. "0" does not copy and leaves the remembered code at "100", so the
        // final "100" does not copy.
        for (const char* codigo : {"100", "100", " 100 ", "300", "100", "0", "100"}) {
            const DecisaoProduto d =
                decidirProduto(QString::fromLatin1(codigo), candidatos, temLista, 2, false, anterior, ordem());
            copias << d.copiarLote;
            // The returned codigoProdutoOld is the only state carried from one call to the next.
            anterior = d.codigoProdutoOld;
        }
        QCOMPARE(copias, (QList<bool>{true, false, false, true, true, false, false}));
        // An order without a lot copies nothing, and a code that is not a number is a code.
        const DecisaoProduto semLote = decidirProduto(QStringLiteral("A-77"), candidatos, temLista, 2, false,
                                                      QString(), ordem(QStringLiteral(" ")));
        // A blank lot on the order counts as no lot, so nothing is copied.
        QVERIFY(!semLote.copiarLote);
        const DecisaoProduto alfanumerico =
            decidirProduto(QStringLiteral("A-77"), candidatos, temLista, 2, false, QStringLiteral("100"), ordem());
        QVERIFY(alfanumerico.copiarLote);
        // A non-numeric code is treated like any other: it differs from "100", so the lot is
        // copied, and it becomes the remembered code.
        QCOMPARE(alfanumerico.codigoProdutoOld, QStringLiteral("A-77"));
    }

    void tarasDoProduto_data()
    {
        QTest::addColumn<qint64>("carretilha");
        QTest::addColumn<qint64>("gancheira");
        QTest::addColumn<bool>("fixa");
        // The tares are in whole units. -1 stands for an empty optional, meaning the caller leaves
        // that field as it is.
        QTest::addColumn<qint64>("esperadaCarretilha"); // -1: the field keeps its value
        QTest::addColumn<qint64>("esperadaGancheira");
        // Nonzero product tares are used as they are.
        QTest::newRow("do produto") << qint64(3300) << qint64(1200) << true << qint64(3300) << qint64(1200);
        // Zero product tares with a fixed tare take the company's 3500 and 1000.
        QTest::newRow("da empresa quando fixa") << qint64(0) << qint64(0) << true << qint64(3500) << qint64(1000);
        // Without a fixed tare, a zero tare leaves the field untouched, while a nonzero one is
        // still applied.
        QTest::newRow("mantém sem tara fixa") << qint64(0) << qint64(800) << false << qint64(-1) << qint64(800);
    }
    void tarasDoProduto()
    {
        QFETCH(qint64, carretilha);
        QFETCH(qint64, gancheira);
        QFETCH(bool, fixa);
        ProdutoCandidato p;
        p.tara_carretilha = carretilha;
        p.tara_gancheira = gancheira;
        p.tara_balancim = 2150;
        TarasEmpresa e;
        e.tara_carretilha = 3500;
        e.tara_gancheira = 1000;
        const TarasProdutoEscolhido t = tarasProdutoEscolhido(p, e, fixa);
        QTEST(t.carretilha.value_or(-1), "esperadaCarretilha");
        QTEST(t.gancheira.value_or(-1), "esperadaGancheira");
        // In every row the balance-beam tare comes from the product.
        QCOMPARE(t.balancim, qint64(2150));
    }

    void registrosDoInicio()
    {
        const ConfiguracaoPesagem c = carregarConfiguracao(1);
        // Company 1 is seeded with version 2, with raw material required and production control
        // on.
        QCOMPARE(c.versaoControleEstoque, 2);
        QCOMPARE(c.exigeMateriaPrimaOP, 1);
        QCOMPARE(c.utiliza_controle_producao, 1);
        QVERIFY(c.ProcessoEtiqueta); // not configured: quartering labels print
        QVERIFY(c.arquivo_balanca.isEmpty());
        // An unknown company gets production control 0 but still defaults to version 2.
        const ConfiguracaoPesagem semEmpresa = carregarConfiguracao(99);
        QCOMPARE(semEmpresa.utiliza_controle_producao, 0);
        QCOMPARE(semEmpresa.versaoControleEstoque, 2);

        const ParametrosProducao p = carregarParametros(1);
        QVERIFY(p.encontrado);
        QCOMPARE(p.limite_peso_minimo_mil, qint64(80000));
        // Only the length of the current-time text is checked.
        QCOMPARE(p.hora_atual.size(), 5);

        const TarasEmpresa t = carregarTarasEmpresa(1);
        QVERIFY(t.encontrado && t.tara_fixa);
        QCOMPARE(t.tara_carretilha, qint64(3300));
        QCOMPARE(t.tara_gancheira, qint64(1250));
        // Company 99 has no tare row, so encontrado is false.
        QVERIFY(!carregarTarasEmpresa(99).encontrado);

        const TarasProduto tp = carregarTarasProduto(QStringLiteral("300"));
        QVERIFY(tp.encontrado);
        QCOMPARE(tp.tara_balancim, qint64(2150));
        QCOMPARE(tp.peso_bruto, qint64(25000));
        // The minimum weight is the gross weight times the limit divided by 100000, rounded half
        // up. For example, 25000 × 80000 / 100000 = 20000, and 95000 × 33333 / 100000 = 31666.35,
        // which gives 31666.
        QCOMPARE(pesoMinimo(tp.peso_bruto, p.limite_peso_minimo_mil), qint64(20000));
        QCOMPARE(pesoMinimo(95000, 33333), qint64(31666)); // 31666.35 g
        QCOMPARE(pesoMinimo(1, 50000), qint64(1));          // half a gram rounds up
    }

    void estadoInicial()
    {
        EstadoPesagem e;
        // A fresh state starts with index -1 and classification "CSO", and reiniciarAbertura
        // returns each field set below to these values or to zero or empty.
        QCOMPARE(e.indexFormaEntradaAntigo, -1);
        QCOMPARE(e.v_tipo_classificacao, QStringLiteral("CSO"));
        e.vTaraCarretilha = 3300;
        e.codigoProdutoOld = QStringLiteral("100");
        e.indexFormaEntradaAntigo = 2;
        e.AtualizouOrdem = true;
        e.v_tipo_classificacao = QStringLiteral("X");
        e.reiniciarAbertura();
        QCOMPARE(e.vTaraCarretilha, qint64(0));
        QVERIFY(e.codigoProdutoOld.isEmpty());
        QCOMPARE(e.indexFormaEntradaAntigo, -1);
        QVERIFY(!e.AtualizouOrdem);
        QCOMPARE(e.v_tipo_classificacao, QStringLiteral("CSO"));
        // A 300-character text comes back exactly kTamanhoMensagem long.
        e.definirMensagem(QString(300, QLatin1Char('x')));
        QCOMPARE(e.Mensagem().size(), EstadoPesagem::kTamanhoMensagem);
    }
};

// Creates a QCoreApplication without a GUI, which traducao needs in order to install a translator.
// Because Q_OBJECT is declared in this .cpp, the generated .moc must be included after it.
QTEST_GUILESS_MAIN(TstInicioPesagem)
#include "tst_inicio_pesagem.moc"
