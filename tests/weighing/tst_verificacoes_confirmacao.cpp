// The checks before a weighing is recorded: one table of refusals in their
// order (text, font size, sound, flags, where the confirmation goes), the
// weight range at its edges, the gate, the piece weight, which look-ups a
// refusal still asks for, and the statements behind the product checks, the
// lot, the log row and the order's produced mark on a small plant.

#include "BancoTeste.h"
#include "Database.h"
#include "EstadoPesagem.h"
#include "GravacaoPesagem.h"
#include "PlantaPesagem.h"
#include "VerificacoesConfirmacao.h"

#include <QTest>
#include <QTranslator>

#include <functional>
#include <vector>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Checks the pure confirmation rules first, then the database-backed look-ups on a small plant. A
// table of cases each starts from one base set of facts and changes a few of them. Every case runs
// verificarConfirmacao with a Respostas object whose look-ups return set answers and record the
// order in which they were asked. Later tests cover the weight range at its edges, the piece count
// and piece weight, the two weight texts, and translation. The rest run the reception, family,
// lot, situation, gross weight, id, log and order-status functions against the plant loaded once
// in initTestCase.
Q_DECLARE_METATYPE(vorta::pesagem::Verificacao)
Q_DECLARE_METATYPE(vorta::pesagem::Seguimento)
Q_DECLARE_METATYPE(vorta::pesagem::FormaMensagem)

namespace {

// Product 100 of the plant: 95 kg gross, limits 80 % and 120 %: the range
// is 76.000 … 114.000 kg.
FatosConfirmacao fatosBase()
{
    // Every case starts from these facts, which pass all checks and lead to Gravar; each case then
    // changes only what its own check needs.
    FatosConfirmacao f;
    f.codigoProduto = QStringLiteral("100");
    f.modo = ModoBalanca;
    f.confirmaHabilitado = true;
    f.tipoLeitor = QStringLiteral("L");
    f.temTabelaPcp = true;
    f.pesoBalanca = 95000;
    // The typed weight is not used in mode ModoBalanca, where the range is checked against
    // pesoBalanca; only the manual cases set it to something meaningful.
    f.pesoDigitado = 12345;
    // Remaining pieces are in thousandths, so 100000 means 100 pieces; the sold-out case shows
    // that 999, less than one piece, is refused.
    f.qtdeRestanteProdutoMil = 100000;
    // The remaining weight is what the sold-out check reads on an order whose origin is "I", where
    // the piece quantity is ignored.
    f.restantes = 500000;
    f.origemOrdem = QStringLiteral("PCP");
    // With this at 0, a zero remaining quantity no longer refuses the weighing.
    f.exigeProdutoMateriaPrimaOp = 1;
    f.versaoControleEstoque = 1;
    // The minimum is a fraction of the gross weight: 95000 × 80000 / 100000 = 76000 g. The maximum
    // adds its fraction on top: 95000 × (100000 + 20000) / 100000 = 114000 g.
    f.limitePesoMinimoMil = 80000;
    f.limitePesoMaximoMil = 20000;
    // This number appears in the incident text after "NÚMERO:", for example "NÚMERO: 8".
    f.numero_carcaca = 8;
    // When false and the weighing is not manual, the gate refuses and sends the flow to the next
    // weighing.
    f.novaPesagem = true;
    return f;
}

// The look-ups, answering as told and counting what was asked.
struct Respostas {
    // An empty optional means the check passes; a filled one is the refusal message that comes
    // back unchanged, with its text, font size and sound.
    std::optional<MensagemVerificacao> recepcao;
    std::optional<MensagemVerificacao> familia;
    // "I" lets the order through; the concluded-order case answers "C", which refuses only when
    // temTabelaPcp is set.
    QString situacao = QStringLiteral("I");
    std::optional<MensagemVerificacao> destino;
    // Zero lots refuses a non-blank lot when utiliza_rendimento is on.
    int lotes = 1;
    // Matches the gross weight of product 100, so the range is 76.000 … 114.000 kg unless a test
    // changes the limits.
    qint64 pesoBruto = 95000;
    // The range refusal puts this id into its incident text, as in "ID_PESAGEM: 555".
    qint64 id = 555;
    // Mutable so that the const consultas() lambdas can append to it; the tests compare the whole
    // ordered list.
    mutable QStringList perguntas;

    // Each lambda captures this, so the returned ConsultasConfirmacao is valid only while this
    // Respostas object lives; every test here uses it within the same scope.
    ConsultasConfirmacao consultas() const
    {
        ConsultasConfirmacao c;
        c.produtoRecepcao = [this] { perguntas << "recepcao"; return recepcao; };
        c.produtoFamilia = [this] { perguntas << "familia"; return familia; };
        c.situacaoTabelaPcp = [this] { perguntas << "situacao"; return situacao; };
        c.destino = [this] { perguntas << "destino"; return destino; };
        c.lotesPermitidos = [this] { perguntas << "lote"; return lotes; };
        c.pesoBrutoProduto = [this] { perguntas << "peso"; return pesoBruto; };
        c.proximoIdPesagem = [this] { perguntas << "id"; return id; };
        return c;
    }
};

// One row of the check table: the name of the QTest row, the changes to the facts and answers, and
// the expected decision. Text, font and sound are compared only when the form is not Nenhuma, so
// those columns are not checked on Nenhuma rows.
struct Caso {
    const char* nome;
    std::function<void(FatosConfirmacao&, Respostas&)> preparar;
    Verificacao verificacao;
    Seguimento seguimento;
    FormaMensagem forma;
    QString texto;
    int fonte;
    bool som;
    bool erroUSB;
    bool erroEtqGancheira;
};

// Distinct font sizes (18, 27, 22) show that a look-up's own message, and not a default, reaches
// the decision.
const MensagemVerificacao kRecepcao{QStringLiteral("recepção"), 18, true};
const MensagemVerificacao kFamilia{QStringLiteral("família"), 27, true};
const MensagemVerificacao kDestino{QStringLiteral("destino"), 22, true};

// A keyboard reader with manual label reading in mode 3 makes the reader
// flag rule apply; reading a hook rack makes the rack flag rule apply.
void leitorGancheira(FatosConfirmacao& f)
{
    // With these flags, a refusal can set erroUSB and, depending on the check, erroEtqGancheira;
    // for example, the family refusal sets only erroUSB, while the concluded order sets both.
    f.leituraManualEtiqueta = true;
    f.modo = ModoLeitorBalanca;
    f.LeuEtiquetaRastreabilidade = true;
    f.lendo_gancheira = true;
}

const std::vector<Caso>& casos()
{
    // Built once and returned by reference, so the _data functions can store a row's index and the
    // test functions can read that same row back.
    static const std::vector<Caso> c = {
        {"recepção", [](auto&, auto& r) { r.recepcao = kRecepcao; }, Verificacao::ProdutoRecepcao,
         Seguimento::Final, FormaMensagem::Mensagem, kRecepcao.texto, 18, false, false, false},
        {"família", [](auto& f, auto& r) { leitorGancheira(f); r.familia = kFamilia; }, Verificacao::ProdutoFamilia,
         Seguimento::Final, FormaMensagem::Mensagem, kFamilia.texto, 27, true, true, false},
        {"recepção antes da família", [](auto&, auto& r) { r.recepcao = kRecepcao; r.familia = kFamilia; },
         Verificacao::ProdutoRecepcao, Seguimento::Final, FormaMensagem::Mensagem, kRecepcao.texto, 18, false, false,
         false},
        {"ordem concluída", [](auto& f, auto& r) { leitorGancheira(f); r.situacao = "C"; }, Verificacao::OrdemConcluida,
         Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida! "), 27, true, true, true},
        {"ordem concluída sem tabela passa", [](auto& f, auto& r) { f.temTabelaPcp = false; r.situacao = "C"; },
         Verificacao::Nenhuma, Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"etiqueta não lida",
         [](auto& f, auto&) { leitorGancheira(f); f.painelEtiquetaVisivel = true; f.codigoEtiqueta = "  "; },
         Verificacao::EtiquetaObrigatoria, Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "), 27,
         true, true, true},
        {"etiqueta: leitor sem foco passa",
         [](auto& f, auto&) { f.painelEtiquetaVisivel = true; f.etiquetaAceitaFoco = false; f.leitor_usb = true; },
         Verificacao::Nenhuma, Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"pallet tendal", [](auto& f, auto&) { f.vLendoPalletTendal = true; }, Verificacao::Nenhuma,
         Seguimento::PalletTendal, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"modo 3 sem rastreabilidade",
         [](auto& f, auto&) { leitorGancheira(f); f.LeuEtiquetaRastreabilidade = false; },
         Verificacao::RastreabilidadeObrigatoria, Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("É necessário informar o codigo de barras de rastreabilidade para a forma entrada "
                        "Leitor/Balança!"),
         27, true, true, false},
        {"modo 3 com quebra a frio passa",
         [](auto& f, auto&) { f.modo = ModoLeitorBalanca; f.utilizaQuebraFrioDesossa = 1; },
         Verificacao::Nenhuma, Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"composto fora do modo 3",
         [](auto& f, auto&) { f.modo = ModoLeitor; f.LeuProdutoCompostoBalanca = true; f.lendo_gancheira = true; },
         Verificacao::CompostoForaDoModo, Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro "
                        "com produto composto!"),
         27, true, false, true},
        {"sem produto", [](auto& f, auto&) { f.codigoProduto = "   "; }, Verificacao::ProdutoVazio, Seguimento::Final,
         FormaMensagem::Mensagem, QStringLiteral("É necessário informar o produto!"), 27, true, false, false},
        // No code to look up: the product checks do not claim a code that
        // is not there is not received or not of the family.
        {"sem produto, antes das verificações do produto",
         [](auto& f, auto& r) { f.codigoProduto = ""; r.recepcao = kRecepcao; r.familia = kFamilia; },
         Verificacao::ProdutoVazio, Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("É necessário informar o produto!"), 27, true, false, false},
        {"confirma desabilitado", [](auto& f, auto&) { f.confirmaHabilitado = false; },
         Verificacao::ConfirmaDesabilitado, Seguimento::Final, FormaMensagem::Nenhuma, QString(), 0, false, false,
         false},
        {"sem forma de entrada", [](auto& f, auto&) { f.modo = -1; }, Verificacao::SemModo, Seguimento::Final,
         FormaMensagem::FormularioModal, QStringLiteral("Informe a \"Forma de Entrada\" para continuar !"), 20, true,
         false, false},
        {"destino", [](auto& f, auto& r) { f.modo = ModoLeitor; r.destino = kDestino; }, Verificacao::Destino,
         Seguimento::Final, FormaMensagem::Mensagem, kDestino.texto, 22, true, false, false},
        {"destino não se aplica no modo 0", [](auto&, auto& r) { r.destino = kDestino; }, Verificacao::Nenhuma,
         Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"peças esgotadas", [](auto& f, auto&) { f.qtdeRestanteProdutoMil = 999; }, Verificacao::PecasEsgotadas,
         Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("Operação não Permitida! Quantidade de peças esgotada! "), 27, false, true, false},
        {"peças esgotadas: linha I pelo peso restante",
         [](auto& f, auto&) { f.origemOrdem = "I"; f.qtdeRestanteProdutoMil = 0; f.restantes = 0; },
         Verificacao::PecasEsgotadas, Seguimento::Final, FormaMensagem::Mensagem,
         QStringLiteral("Operação não Permitida! Quantidade de peças esgotada! "), 27, false, true, false},
        {"peças esgotadas sem exigência passa",
         [](auto& f, auto&) { f.qtdeRestanteProdutoMil = 0; f.exigeProdutoMateriaPrimaOp = 0; },
         Verificacao::Nenhuma, Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"pallet agrupado por lote", [](auto& f, auto&) { f.vLendoPalletAgrupadoPorLote = true; f.modo = ModoLeitorBalanca; },
         Verificacao::Nenhuma, Seguimento::PalletAgrupado, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"lote vazio", [](auto& f, auto&) { f.utiliza_rendimento = 1; f.numeroLote = " "; }, Verificacao::LoteVazio,
         Seguimento::Final, FormaMensagem::DialogoPeso, QStringLiteral("É necessário informar o Lote!!!"), 20, true,
         false, false},
        {"lote não permitido", [](auto& f, auto& r) { f.utiliza_rendimento = 1; f.numeroLote = "L9"; r.lotes = 0; },
         Verificacao::LoteNaoPermitido, Seguimento::Final, FormaMensagem::DialogoPeso,
         QStringLiteral("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de "
                        "Lote!!!"),
         12, true, false, false},
        {"lote em linha de tendal não se verifica",
         [](auto& f, auto&) { f.utiliza_rendimento = 1; f.origemOrdem = "T"; }, Verificacao::Nenhuma,
         Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"abaixo do mínimo", [](auto& f, auto&) { f.pesoBalanca = 57000; }, Verificacao::FaixaPeso,
         Seguimento::ProximaPesagem, FormaMensagem::DialogoPeso,
         QStringLiteral("Peso Inválido !!! 57.00 abaixo do peso mínimo 76.00"), 16, true, false, false},
        {"acima do máximo", [](auto& f, auto&) { f.pesoBalanca = 1234567; }, Verificacao::FaixaPeso,
         Seguimento::ProximaPesagem, FormaMensagem::DialogoPeso,
         QStringLiteral("Peso Inválido !!! 1,234.57 acima do peso máximo 114.00"), 16, true, false, false},
        {"modo manual sem faixa", [](auto& f, auto&) { f.modo = ModoManual; f.pesoDigitado = 1000; },
         Verificacao::Nenhuma, Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"sem peso novo", [](auto& f, auto&) { f.novaPesagem = false; }, Verificacao::Portao,
         Seguimento::ProximaPesagem, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"sem peso novo, pesagem manual",
         [](auto& f, auto&) { f.novaPesagem = false; f.pesagemManual = true; f.pesoDigitado = 95000; },
         Verificacao::Nenhuma, Seguimento::Gravar, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
        {"peça de 0 g", [](auto& f, auto&) { f.modo = ModoManual; f.pesoDigitado = 1; f.painelQuantidadeVisivel = true;
                                            // 1 g over 2 pieces gives a 0 g piece, and the gate
                                            // refuses it even though the weight was typed in
                                            // manual mode.
                                            f.quantidadeManualMil = 2000; },
         Verificacao::Portao, Seguimento::ProximaPesagem, FormaMensagem::Nenhuma, QString(), 27, true, false, false},
    };
    // The row order has no effect on the result; the paired rows, such as reception before family
    // and empty product before the product look-ups, are what show the check order.
    return c;
}

} // namespace

// Each private slot is a test, run in declaration order between initTestCase and cleanupTestCase,
// so the plant and the connection are shared by all of them.
class TstVerificacoesConfirmacao : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Opened after the plant is loaded and kept open for the whole run.
    std::unique_ptr<db::Conexao> m_conexao;

    // Returns the row count through the admin connection, so the count does not depend on the
    // connection under test.
    qint64 contar(const QString& tabela) { return m_banco->adminValor("SELECT count(*) FROM " + tabela).toLongLong(); }

private slots:
    void initTestCase()
    {
        // The plant is loaded once; the reception test later adds rows with ON CONFLICT DO
        // NOTHING, so running it again does not fail.
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        // The plant's stock labels were written with fixed ids.
        m_banco->admin(QStringLiteral("SELECT setval('vorta_pcp.sq_lote_entrada', 1000)"));
        // Connecting after the sequence is set means the code under test only ever gets ids above
        // 1000.
        m_conexao = m_banco->conectar();
    }
    void cleanupTestCase()
    {
        // The connection is released before the BancoTeste that created it.
        m_conexao.reset();
        m_banco.reset();
    }

    // Every check in its order: the first refusal decides, with its text,
    // font size and sound, the reader and rack flags, and where it goes.
    void verificacoes_data()
    {
        // Rows carry only an index into casos(), because Caso holds a std::function, and the test
        // functions look the row back up by that index.
        QTest::addColumn<int>("caso");
        for (size_t i = 0; i < casos().size(); ++i)
            QTest::newRow(casos()[i].nome) << int(i);
    }
    void verificacoes()
    {
        QFETCH(int, caso);
        const Caso& c = casos()[size_t(caso)];
        FatosConfirmacao f = fatosBase();
        Respostas r;
        // Each case changes fresh copies of the facts and answers, so no case affects another.
        c.preparar(f, r);
        const DecisaoConfirmacao d = verificarConfirmacao(f, r.consultas());
        QCOMPARE(d.verificacao, c.verificacao);
        QCOMPARE(d.seguimento, c.seguimento);
        QCOMPARE(d.forma, c.forma);
        if (c.forma != FormaMensagem::Nenhuma) {
            QCOMPARE(d.mensagem.texto, c.texto);
            QCOMPARE(d.mensagem.tamanhoFonte, c.fonte);
            QCOMPARE(d.mensagem.som, c.som);
        }
        QCOMPARE(d.erroUSB, c.erroUSB);
        QCOMPARE(d.erroEtqGancheira, c.erroEtqGancheira);
        // v_erro is set on every Final refusal and also on the range refusal, even though that one
        // goes to the next weighing and not to Final.
        QCOMPARE(d.v_erro, c.seguimento == Seguimento::Final || c.verificacao == Verificacao::FaixaPeso);
        // Only the gate's open door records.
        QCOMPARE(d.recusada(), c.seguimento != Seguimento::Gravar);
    }

    // A refusal asks the database nothing past its own check; the range
    // takes a weighing id only when it refuses (the incident text names it).
    void consultasSoAteARecusa_data()
    {
        // The expected look-ups are given in the order asked, so a check that moves earlier or
        // later changes this list.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QStringList>("perguntas");
        // Returns -1 for an unknown name, and the test then fails on its QVERIFY and not on an
        // out-of-range index.
        auto indice = [](const char* nome) {
            for (size_t i = 0; i < casos().size(); ++i)
                if (qstrcmp(casos()[i].nome, nome) == 0)
                    return int(i);
            return -1;
        };
        // The reception refusal stops before even the family look-up.
        QTest::newRow("recepção") << indice("recepção") << QStringList{"recepcao"};
        // The concluded order refuses on the third look-up; neither destination nor lot is asked,
        // since mode 0 skips destination and utiliza_rendimento is off.
        QTest::newRow("ordem concluída") << indice("ordem concluída") << QStringList{"recepcao", "familia", "situacao"};
        // A blank lot refuses before the lot look-up is made, so "lote" does not appear in the
        // list.
        QTest::newRow("lote vazio") << indice("lote vazio") << QStringList{"recepcao", "familia", "situacao"};
        // The id is taken last, and only because the range refuses and its incident text needs it.
        QTest::newRow("abaixo do mínimo")
            << indice("abaixo do mínimo") << QStringList{"recepcao", "familia", "situacao", "peso", "id"};
        // In manual mode the gross weight is still asked but the range is not checked, so no id is
        // taken when the weighing records.
        QTest::newRow("gravar") << indice("modo manual sem faixa")
                                << QStringList{"recepcao", "familia", "situacao", "peso"};
    }
    void consultasSoAteARecusa()
    {
        QFETCH(int, caso);
        QFETCH(QStringList, perguntas);
        QVERIFY(caso >= 0);
        FatosConfirmacao f = fatosBase();
        Respostas r;
        casos()[size_t(caso)].preparar(f, r);
        verificarConfirmacao(f, r.consultas());
        QCOMPARE(r.perguntas, perguntas);
    }

    // The range at its edges, 60 % of the gross weight with a minimum of
    // 70 %, and the incident text the weight dialog's cancel logs.
    void faixa_data()
    {
        // Weights are in grams, and limiteMinimoMil is thousandths of the gross weight: 70000 is
        // 70 %.
        QTest::addColumn<qint64>("peso");
        QTest::addColumn<qint64>("limiteMinimoMil");
        QTest::addColumn<bool>("recusa");
        QTest::addColumn<QString>("incidente");
        // 57000 g is 60 % of 95000; the incident prints the weight in kilograms without trailing
        // zeros, so "57".
        QTest::newRow("60 % com mínimo 70") << qint64(57000) << qint64(70000) << true
                                            << QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 555 NÚMERO: 8 PESO: 57 ");
        // Both edges are inclusive: 95000 × 70000 / 100000 = 66500 is accepted, and 66499 is
        // refused.
        QTest::newRow("no mínimo") << qint64(66500) << qint64(70000) << false << QString();
        QTest::newRow("um grama abaixo") << qint64(66499) << qint64(70000) << true
                                         << QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 555 NÚMERO: 8 PESO: 66.499 ");
        QTest::newRow("no máximo") << qint64(114000) << qint64(70000) << false << QString();
        // 114001 is refused against a maximum of 114000, and the incident keeps all three
        // decimals: "114.001".
        QTest::newRow("um grama acima") << qint64(114001) << qint64(70000) << true
                                        << QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 555 NÚMERO: 8 PESO: 114.001 ");
    }
    void faixa()
    {
        QFETCH(qint64, peso);
        QFETCH(qint64, limiteMinimoMil);
        QFETCH(bool, recusa);
        QFETCH(QString, incidente);
        FatosConfirmacao f = fatosBase();
        f.pesoBalanca = peso;
        // Only the minimum changes; the maximum stays at 20000, which gives 114000.
        f.limitePesoMinimoMil = limiteMinimoMil;
        Respostas r;
        const DecisaoConfirmacao d = verificarConfirmacao(f, r.consultas());
        QCOMPARE(d.verificacao == Verificacao::FaixaPeso, recusa);
        // The bounds are reported whether or not the weighing is refused.
        QCOMPARE(d.pesoMinimo, qint64(66500));
        QCOMPARE(d.pesoMaximo, qint64(114000));
        if (recusa) {
            QCOMPARE(d.seguimento, Seguimento::ProximaPesagem);
            QCOMPARE(d.textoIncidente, incidente);
            QVERIFY(d.pressionarF1);
            QVERIFY(d.liberavel);
            // A supervisor's release opens the gate.
            QCOMPARE(aposLiberacao(d, f).seguimento, Seguimento::Gravar);
        } else {
            QCOMPARE(d.seguimento, Seguimento::Gravar);
            // With one piece, the piece weight equals the scale weight.
            QCOMPARE(d.pesoPeca, peso);
        }
    }

    // Pieces and the piece weight: halves to even, to the gram.
    void pecas_data()
    {
        // Rows give the mode as a plain number: 0 is the mode the rack count applies in, and 1 is
        // the mode that uses the quantity panel.
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("gancheira");
        QTest::addColumn<int>("spin");
        QTest::addColumn<bool>("painelQuantidade");
        QTest::addColumn<qint64>("quantidadeMil");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<qint64>("peca");
        QTest::newRow("gancheira 10 kg / 3") << 0 << true << 3 << false << qint64(1000) << qint64(10000) << 3 << qint64(3333);
        // 25 g / 2 = 12.5, which rounds to the even 12; 35 g / 2 = 17.5 rounds to the even 18.
        QTest::newRow("0,025 / 2 meia para par") << 1 << false << 1 << true << qint64(2000) << qint64(25) << 2 << qint64(12);
        QTest::newRow("0,035 / 2 meia para par") << 1 << false << 1 << true << qint64(2500) << qint64(35) << 2 << qint64(18);
        // 5 g / 7 ≈ 0.714 rounds to 1 g, and 1 g / 2 = 0.5 rounds to the even 0.
        QTest::newRow("0,005 / 7") << 0 << true << 7 << false << qint64(1000) << qint64(5) << 7 << qint64(1);
        QTest::newRow("0,001 / 2") << 1 << false << 1 << true << qint64(2000) << qint64(1) << 2 << qint64(0);
        // 400 thousandths gives zero whole pieces, and a count of zero is counted as one piece.
        QTest::newRow("quantidade zero conta uma") << 1 << false << 1 << true << qint64(400) << qint64(5000) << 1 << qint64(5000);
        QTest::newRow("quantidade sem painel") << 1 << false << 1 << false << qint64(4000) << qint64(5000) << 1 << qint64(5000);
        // The panel quantity is ignored when the panel is hidden or the mode is not 1; the count
        // is then one piece.
        QTest::newRow("quantidade fora do modo manual") << 0 << false << 1 << true << qint64(4000) << qint64(5000) << 1 << qint64(5000);
    }
    void pecas()
    {
        QFETCH(int, modo);
        QFETCH(bool, gancheira);
        QFETCH(int, spin);
        QFETCH(bool, painelQuantidade);
        QFETCH(qint64, quantidadeMil);
        QFETCH(qint64, total);
        QFETCH(int, pecas);
        QFETCH(qint64, peca);
        FatosConfirmacao f = fatosBase();
        f.modo = modo;
        f.gancheiraMarcada = gancheira;
        f.pecasGancheira = spin;
        f.painelQuantidadeVisivel = painelQuantidade;
        f.quantidadeManualMil = quantidadeMil;
        f.pesoDigitado = total;
        // Both weights are set to the total, so the count does not depend on which weight the mode
        // reads.
        f.pesoBalanca = total;
        QCOMPARE(pecasConfirmacao(f), pecas);
        // pesoPorPeca is given the count just checked, so a wrong count shows up in the line above
        // first.
        QCOMPARE(pesoPorPeca(total, pecas), peca);
    }

    void textos_data()
    {
        QTest::addColumn<qint64>("gramas");
        QTest::addColumn<QString>("kg");
        QTest::addColumn<QString>("faixa");
        // kgCurto drops trailing zeros and has no thousands separator; formatarPesoFaixa always
        // gives two decimals and groups thousands with a comma.
        QTest::newRow("inteiro") << qint64(57000) << "57" << "57.00";
        // 5 g is 0.005 kg, which rounds up to "0.01" in the range text.
        QTest::newRow("gramas") << qint64(5) << "0.005" << "0.01";
        QTest::newRow("decimal curto") << qint64(12500) << "12.5" << "12.50";
        QTest::newRow("milhares") << qint64(1234567) << "1234.567" << "1,234.57";
        // Negative weights keep their sign in both forms.
        QTest::newRow("negativo") << qint64(-1500) << "-1.5" << "-1.50";
    }
    void textos()
    {
        QFETCH(qint64, gramas);
        QFETCH(QString, kg);
        QFETCH(QString, faixa);
        QCOMPARE(kgCurto(gramas), kg);
        QCOMPARE(formatarPesoFaixa(gramas), faixa);
    }

    // The checks speak the operator's language, numbers and all.
    void traducao()
    {
        QTranslator en;
        // The translation is loaded from a Qt resource; if it does not load, the test stops here
        // and nothing is left installed.
        QVERIFY(en.load(QStringLiteral(":/i18n/confirmacao_core_en.qm")));
        // The message is built inside verificarConfirmacao, so the translator must be installed
        // before that call; it is removed before the compare so that later tests see the source
        // text.
        QCoreApplication::installTranslator(&en);
        FatosConfirmacao f = fatosBase();
        f.pesoBalanca = 57000;
        Respostas r;
        const DecisaoConfirmacao d = verificarConfirmacao(f, r.consultas());
        QCoreApplication::removeTranslator(&en);
        // Only the words change; the numbers keep the "57.00" and "76.00" form.
        QCOMPARE(d.mensagem.texto, QStringLiteral("Invalid Weight !!! 57.00 below the minimum weight 76.00"));
    }

    // The reception check on the plant: an order tied to receptions admits
    // only the materials and products they received; the message lists the
    // receptions.
    void produtoRecepcao_data()
    {
        QTest::addColumn<QString>("produto");
        // This value is matched against id_ordem_producao in the UPDATE below; the message calls
        // it the raw-material lot. The 10 passed in the call is the order number the message
        // shows.
        QTest::addColumn<double>("ordem");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("ordem sem recepção") << "300" << 101.0 << true;
        QTest::newRow("material recebido") << "100" << 103.0 << true;
        QTest::newRow("produto recebido") << "200" << 103.0 << true;
        QTest::newRow("não recebido") << "300" << 103.0 << false;
        // A code with quote characters matches no product, so it is refused like any other code
        // that was not received.
        QTest::newRow("código inexistente") << "X' OR '1'='1" << 103.0 << false;
    }
    void produtoRecepcao()
    {
        QFETCH(QString, produto);
        QFETCH(double, ordem);
        // The inserts ignore conflicts, and the UPDATE sets the same value each time, so every
        // data row can run them again.
        QFETCH(bool, permitido);
        // Reception 71 brought material 1 (product 100) and product 200;
        // product 300 came only with reception 72, which order 103 is not tied to.
        m_banco->admin(QStringLiteral(
            "INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) VALUES (71, 1), (72, 1) "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO vorta_ven.item_recepcao_material (id_item_recepcao_material, id_recepcao_produto, codigo_material) "
            "VALUES (1, 71, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO vorta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto) "
            "VALUES (1, 71, 2), (2, 72, 3) ON CONFLICT DO NOTHING;"
            "UPDATE vorta_pcp.ordem_producao SET id_recepcao_produto = 71 WHERE id_ordem_producao = 103;"));
        MensagemVerificacao m;
        // The message pointer is filled only on refusal; on success m is left as it was.
        QCOMPARE(validarProdutoRecepcao(produto, ordem, 10, &m), permitido);
        if (!permitido)
            QCOMPARE(m.texto, QStringLiteral("Produto não permitido!\nO lote de matéria prima 103 da Ordem de Produção 10 "
                                             "está relacionado à recepção [71] e este produto não foi recepcionado!"));
    }

    // The family rule's inputs are given directly, in FamiliaOrdem's field order: version,
    // rendimento, family, family name, sobra flag.
    void produtoFamilia_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QVariant>("familia");
        QTest::addColumn<int>("sobra");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("da família") << 1 << 1 << QVariant(1.0) << 0 << "100" << true;
        QTest::newRow("de outra família") << 1 << 1 << QVariant(1.0) << 0 << "200" << false;
        // Version 2 skips the family check, so product 200 passes.
        QTest::newRow("versão 2 não verifica") << 2 << 1 << QVariant(1.0) << 0 << "200" << true;
        // Without rendimento, a sobra material is let through, while a normal material is still
        // checked against the family.
        QTest::newRow("sem rendimento, matéria de sobra") << 1 << 0 << QVariant(1.0) << 1 << "200" << true;
        QTest::newRow("sem rendimento, matéria normal") << 1 << 0 << QVariant(1.0) << 0 << "200" << false;
        // A null family on the order lets any product through.
        QTest::newRow("ordem sem família") << 1 << 1 << QVariant() << 0 << "200" << true;
    }
    void produtoFamilia()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(QVariant, familia);
        QFETCH(int, sobra);
        QFETCH(QString, produto);
        QFETCH(bool, permitido);
        FamiliaOrdem f{versao, rendimento, familia, QStringLiteral("Traseiro"), sobra};
        MensagemVerificacao m;
        QCOMPARE(validarProdutoFamilia(produto, f, &m), permitido);
        if (!permitido) {
            // The message takes the product code and the family name from FamiliaOrdem, with font
            // size 27.
            QCOMPARE(m.texto, QStringLiteral("O Produto 200 não pertence à Família Traseiro"));
            QCOMPARE(m.tamanhoFonte, 27);
        }
    }

    // Q_Lote: the user's lots for the species, restricted to the lot and the family.
    void lote_data()
    {
        // The expected counts come from the lots in the plant SQL: a lot of 0.0 does not limit the
        // lot, a given lot or family narrows the result, and a null species finds nothing.
        QTest::addColumn<QVariant>("especie");
        QTest::addColumn<double>("lote");
        QTest::addColumn<QVariant>("familia");
        QTest::addColumn<int>("quantos");
        QTest::newRow("espécie 1") << QVariant(1) << 0.0 << QVariant() << 1;
        QTest::newRow("espécie 1, lote 2") << QVariant(1) << 2.0 << QVariant() << 0;
        QTest::newRow("espécie 2, família 1") << QVariant(2) << 0.0 << QVariant(1) << 0;
        QTest::newRow("espécie 2, família 2") << QVariant(2) << 0.0 << QVariant(2) << 1;
        QTest::newRow("sem espécie") << QVariant() << 0.0 << QVariant() << 0;
    }
    void lote()
    {
        QFETCH(QVariant, especie);
        QFETCH(double, lote);
        QFETCH(QVariant, familia);
        QFETCH(int, quantos);
        FiltroLote f{1, QStringLiteral("OPERADOR"), especie, lote, familia};
        QCOMPARE(lotesPermitidos(f), quantos);
    }

    void situacaoEPeso()
    {
        // An order that does not exist gives an empty situation, not "I".
        QCOMPARE(situacaoTabelaPcp(10), QStringLiteral("I"));
        QCOMPARE(situacaoTabelaPcp(999), QString());
        QCOMPARE(pesoBrutoProduto(QStringLiteral("100")), qint64(95000));
        // An unknown product gives 0 g and not an error.
        QCOMPARE(pesoBrutoProduto(QStringLiteral("nenhum")), qint64(0));
        const qint64 a = proximoIdPesagem();
        // Each call takes a new, strictly increasing id, which is why the range takes one only
        // when it refuses.
        QVERIFY(proximoIdPesagem() > a);
    }

    // GravaLog writes one row with the incident text; the order is marked
    // produced once, when nothing remains.
    void logEOrdem()
    {
        // Counting before and after makes the check independent of rows that other tests may have
        // logged.
        const qint64 antes = contar("vorta_pec.pesagem_desossa_log");
        const QString texto = QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 7 NÚMERO: 8 PESO: 57 ");
        // The id of the new log row is returned and used to read that row back; the weighing id
        // 3.0 is stored as 3, and liberacao is stored as 1.
        const qint64 id = gravarLog({QVariant(3.0), QStringLiteral("OPERADOR"), texto, 101});
        QCOMPARE(contar("vorta_pec.pesagem_desossa_log"), antes + 1);
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT descricao || '|' || id_pesagem_desossa || '|' || liberacao "
                                                    "|| '|' || id_ordem_producao FROM vorta_pec.pesagem_desossa_log "
                                                    "WHERE id_pesagem_desossa_log = %1").arg(id)).toString(),
                 texto + QStringLiteral("|3|1|101"));

        // The order is marked produced only when nothing remains (0) and it is not already marked;
        // a remaining quantity, or an existing mark, returns false.
        QVERIFY(marcarOrdemProduzida(0, false));
        QVERIFY(!marcarOrdemProduzida(0, true));
        QVERIFY(!marcarOrdemProduzida(1, false));
        // The status is written straight to the order row, so the admin read sees "P" right away.
        atualizarSituacaoOrdem(101, QStringLiteral("P"));
        QCOMPARE(m_banco->adminValor("SELECT situacao FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 101")
                     .toString(),
                 QStringLiteral("P"));
    }
};

QTEST_GUILESS_MAIN(TstVerificacoesConfirmacao)
#include "tst_verificacoes_confirmacao.moc"
