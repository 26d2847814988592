// The production label job against the private cluster, on a connection of
// its own and a file printer that captures every label: box numbering (the
// first label keeps its number, further ones draw new numbers, "isento" is
// kept), every way a label can fail to print reported and cancelled once
// with its first reason and nothing sent, the second copy as one
// transaction with its print, who may authorise one, and the queued entry
// that prints only after the caller's commit.

#include "AutorizacaoSegundaVia.h"
#include "BancoTeste.h"
#include "Configuracao.h"
#include "TrabalhadorEtiquetas.h"
#include "U_GeraEtiquetaProducao.h"

#include <libpq-fe.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace vorta;
using vorta::teste::BancoTeste;

namespace {

// Name under which init opens m_con; the job functions are handed this name, so m_con is the
// connection they use, and the tests can check afterwards whether it was left inside a
// transaction.
const QString kBanco = QStringLiteral("Etiquetas");
// Workstation name: init exports it as ClientName, the parametro_balanca row in one test matches
// it, and every second-copy row is expected to record it.
const QString kEstacao = QStringLiteral("BALANCA_ETQ_02");

// Line 5 of company 1 numbers boxes with six digits; line 6 of company 2
// appends its plant code (7). Layout 20 prints the number it is given and
// the box's second-copy flag; 21 finds no row; 22 has a placeholder no
// column fills; 23 is a secondary layout; 24 an old layout. Boxes: 100 in
// stock, 101 shipped, 102 tied to an order item, 103 cancelled, 104 in stock
// already copied once, 105 a shipped box of an earlier year with 100's
// number. A trigger keeps the reason of every deleted stock
// label.
const char* const kDados = R"SQL(
insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste'), (2, 'Filial');
insert into vorta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) values
 (1, '000000', 0), (2, '00000', 1);
insert into vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, codigo_fabrica) values
 (5, 1, 'Desossa', 'D', 3), (6, 2, 'Desossa filial', 'D', 7);
select setval('vorta_pcp.sq_numero_caixa', 500);
insert into vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) values
 (20, 'Caixa', 1, 'SELECT CAST(:NUMERO_CAIXA AS text) AS CAIXA, L.SEGUNDA_VIA AS VIA, CAST(:PESO AS numeric) * 1000 AS GRAMAS
                     FROM vorta_pcp.lote_entrada L WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA',
  '^XA^FD<<CAIXA>>^FS^FD<<VIA>>^FS^FD<<GRAMAS>>^FS^XZ'),
 (21, 'Sem linhas', 1, 'SELECT CAST(:NUMERO_CAIXA AS text) AS CAIXA WHERE false', '^XA^FD<<CAIXA>>^FS^XZ'),
 (22, 'Marcador sem coluna', 1, 'SELECT CAST(:NUMERO_CAIXA AS text) AS CAIXA', '^XA^FD<<CAIXA>>^FS^FD<<LOTE>>^FS^XZ'),
 (23, 'Secundaria', 1, 'SELECT CAST(:NUMERO_CAIXA AS text) AS CAIXA', '^XA^FDSEC <<CAIXA>>^FS^XZ'),
 (24, 'Antigo sem campos', 0, 'SELECT 1 AS CAIXA', '^XA^XZ'),
 (25, 'Antigo', 0, 'SELECT CAST(:NUMERO_CAIXA AS text) AS CAIXA, CAST(1234.5 AS numeric) AS PESO,
                           DATE ''2026-01-15'' AS DATA_PROD, ''Maçã'' AS NOME', NULL),
 (26, 'Antigo, coluna que falta', 0, 'SELECT CAST(:NUMERO_CAIXA AS text) AS CAIXA', NULL);
insert into vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) values
 (27, 'Antigo inativo', 0, 0, 'SELECT 1 AS CAIXA');
insert into vorta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
 (250, 25, 1, 1), (251, 25, 2, 0), (252, 25, 3, 0), (260, 26, 1, 0);
insert into vorta_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, elimina_espaco_vazio) values
 (1, 250, 1, 'C', NULL, 4, 'CX', 0),
 (2, 250, 2, 'V', NULL, 8, 'CAIXA', 0),
 (3, 251, 1, 'C', NULL, NULL, 'Peso: ', 0),
 (4, 251, 2, 'V', '9G990D00', NULL, 'PESO', 1),
 (5, 252, 1, 'V', 'DD/MM/YYYY', NULL, 'DATA_PROD', 1),
 (6, 252, 2, 'C', NULL, NULL, ' fim '' ', 0),
 (7, 252, 3, 'V', NULL, NULL, 'nome', 0),
 (8, 260, 1, 'V', NULL, NULL, 'NAO_EXISTE', 0);
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, id_linha_producao, id_layout_exp, expedido,
                                    id_item_pedido_lote, cancelado, segunda_via) values
 (100, '000100', 5, 20, 0, NULL, 0, 0),
 (101, '000101', 5, 20, 1, NULL, 0, 0),
 (102, '000102', 5, 20, 0, 77,   0, 0),
 (103, '000103', 5, 20, 0, NULL, 1, 0),
 (104, '000104', 5, 20, 0, NULL, 0, 1),
 (105, '000100', 5, 20, 1, NULL, 0, 0);
insert into vorta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) values (1, 'Etiqueta danificada');
insert into vorta_rh.funcionario (id_funcionario, nome, username, permite_impressao_2_via) values
 (1, 'Operador', 'OPERADOR', 0), (3, 'Supervisor', 'SUPERVISOR', 1);
create table public.cancelamento (id_lote_entrada numeric, motivo text);
grant insert, select on public.cancelamento to "VORTA_USER";
create function public.guardar_cancelamento() returns trigger language plpgsql as $$
begin
  insert into public.cancelamento values (old.id_lote_entrada, pkg_lote_entrada.v_motivo_nao_impressao());
  return old;
end $$;
create trigger guardar_cancelamento before delete on vorta_pcp.lote_entrada
  for each row execute function public.guardar_cancelamento();
)SQL";

TEtiqueta caixa100()
{
    TEtiqueta e;
    e.numeroCaixa = QStringLiteral("000100");
    e.idLoteEntrada = 100;
    e.idLinhaProducao = 5;
    e.idLayoutImpressao = 20;
    // A printer name, not a device: init maps ZEBRA in the settings to the file that recebidas()
    // reads.
    e.portaImpressora = QStringLiteral("ZEBRA");
    e.nomeTerminal = kEstacao;
    e.pesoLiquidoGramas = 18450;
    return e;
}

} // namespace

// Each test gets a fresh temporary dir, a fresh configuration and a fresh database from init, and
// loses all three in cleanup, so no printed file or row carries over between rows.
class TstGeraEtiquetaProducao : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns the per-test database seeded with kDados; valor() reads through its admin side.
    std::unique_ptr<BancoTeste> m_banco;
    // The connection opened under kBanco, the same name the job functions are given.
    std::unique_ptr<db::Conexao> m_con;

    // Target of the file printer. The file does not exist until something prints, so an empty
    // recebidas() means nothing was sent.
    QString saida() const { return m_dir->filePath(QStringLiteral("etiquetas.prn")); }
    // The labels the printer received, without their CR LF.
    QStringList recebidas() const
    {
        QFile f(saida());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Reads one value as admin, as text; a query with no row, such as box 999, compares as an
    // empty string.
    QString valor(const QString& sql) const { return m_banco->adminValor(sql).toString(); }
    // A label worker on this test's database, as the demo operator.
    std::unique_ptr<TrabalhadorEtiquetas> novoTrabalhador() const
    {
        TrabalhadorEtiquetas::Opcoes o;
        // A connection name distinct from kBanco, so the worker's session never shares the test's
        // own connection.
        o.nomeBanco = QStringLiteral("EtiquetasFila");
        const teste::UsuarioDemo u = teste::usuarioDemo(QStringLiteral("operador"));
        const QString banco = m_banco->nome();
        // The lambda captures the user and database name by value because the worker calls it
        // later, after this method has returned. The keys are libpq connection keywords.
        o.sessao = [u, banco] {
            SessaoEtiquetas s;
            s.opcoes = {{"host", teste::pgHost().toUtf8()}, {"port", teste::pgPort().toUtf8()},
                        {"dbname", banco.toUtf8()}, {"user", u.nome.toUtf8()}, {"password", u.senha.toUtf8()}};
            return s;
        };
        return std::make_unique<TrabalhadorEtiquetas>(o);
    }

private slots:
    // VORTA_CONFIG and ClientName are set before any settings are written or any job runs, so
    // configuration and station both point at this test's temporary dir.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("VORTA_CONFIG", m_dir->filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
        qputenv("ClientName", kEstacao.toLatin1());
        {
            QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
            // The "arquivo:" target writes labels into saida(); permitirArquivo below enables that
            // kind of target.
            s.setValue(QStringLiteral("impressoras/ZEBRA"), QStringLiteral("arquivo:") + saida());
            // Nothing listens there: the connection is refused at once.
            s.setValue(QStringLiteral("impressoras/DESLIGADA"), QStringLiteral("tcp:127.0.0.1:1"));
            s.setValue(QStringLiteral("impressao/permitirArquivo"), true);
            s.setValue(QStringLiteral("impressao/inserirCI28"), false);
        }
        // Database first, then seed data, then the job's connection; the connection comes last so
        // the seeded rows are already in place.
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromUtf8(kDados));
        m_con = m_banco->conectar(kBanco);
    }
    // The reverse of init: the connection is closed before its database is dropped, and the dir
    // goes last, taking the printed file with it.
    void cleanup()
    {
        m_con.reset();
        m_banco.reset();
        qunsetenv("ClientName");
        qunsetenv("VORTA_CONFIG");
        m_dir.reset();
    }

    void numeracao_data();
    void numeracao();
    void etiquetaNaoImpressa_data();
    void etiquetaNaoImpressa();
    void layoutAntigo();
    void segundaVia_data();
    void segundaVia();
    void segundaViaVistaComoImpressa_data();
    void segundaViaVistaComoImpressa();
    void autorizacao_data();
    void autorizacao();
    void motivo_data();
    void motivo();
    void naFilaSoDepoisDoCommit_data();
    void naFilaSoDepoisDoCommit();
    void telaFechadaNaoETocada();
};

// Each row gives a starting number, a label count and a line, and lists the box numbers the labels
// must carry, in order.
void TstGeraEtiquetaProducao::numeracao_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<double>("linha");
    QTest::addColumn<QStringList>("caixas");

    QTest::newRow("3 etiquetas: a primeira fica, as outras numeram")
        << "000100" << 3 << 5.0 << QStringList{"000100", "000501", "000502"};
    // A number of "isento" in any case is never replaced, so every copy repeats it exactly as
    // given.
    QTest::newRow("isento nunca muda") << "ISENTO" << 3 << 5.0 << QStringList{"ISENTO", "ISENTO", "ISENTO"};
    QTest::newRow("isento em minusculas") << "Isento" << 2 << 5.0 << QStringList{"Isento", "Isento"};
    // A blank number draws one even for the first label.
    QTest::newRow("sem numero: numera a primeira") << "" << 1 << 5.0 << QStringList{"000501"};
    QTest::newRow("quantidade 0 conta 1") << "000100" << 0 << 5.0 << QStringList{"000100"};
    QTest::newRow("com o codigo da fabrica") << "" << 2 << 6.0 << QStringList{"00501007", "00502007"};
}

// Prints the requested labels and checks the numbers, the printed texts and the progress reports.
// Any operator message fails the test.
void TstGeraEtiquetaProducao::numeracao()
{
    QFETCH(QString, numero);
    QFETCH(int, quantidade);
    QFETCH(double, linha);
    QFETCH(QStringList, caixas);

    TEtiqueta e = caixa100();
    e.numeroCaixa = numero;
    e.qtdEtiquetas = quantidade;
    e.idLinhaProducao = linha;
    QList<int> progresso;
    NotificacoesEtiqueta n;
    // Records only the count done so far; the total argument is ignored.
    n.progresso = [&](int feitas, int) { progresso << feitas; };
    n.mensagem = [](const QString& m, int, bool) { QFAIL(qPrintable(m)); };
    const ResultadoEtiquetaProducao r = gerarEtiquetasProducao(e, kBanco, n);

    QVERIFY(r.impressas());
    QCOMPARE(r.caixas(), caixas);
    QStringList esperadas;
    for (const QString& c : caixas)
        esperadas << QStringLiteral("^XA^FD%1^FS^FD0^FS^FD18450^FS^XZ").arg(c);
    QCOMPARE(recebidas(), esperadas);
    // One report more than labels, ending at the count: 3 labels give 4 reports, the last being 3.
    QCOMPARE(progresso.size(), caixas.size() + 1);
    QCOMPARE(progresso.last(), int(caixas.size()));
}

// Each row makes one label fail in a different way. The reason is compared only by its start, so
// the code prefix and the leading text are what a row pins down.
void TstGeraEtiquetaProducao::etiquetaNaoImpressa_data()
{
    QTest::addColumn<QString>("preparo");       // admin SQL before the job
    QTest::addColumn<QString>("numero");        // the box number given (blank: to be drawn)
    QTest::addColumn<double>("layout");
    QTest::addColumn<double>("secundario");
    QTest::addColumn<QString>("resolucao");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<int>("enviadas");          // labels the printer got
    QTest::addColumn<QString>("motivo");        // start of the cancellation reason

    QTest::newRow("consulta sem linhas") << "" << "000100" << 21.0 << 0.0 << "" << "ZEBRA" << 0
                                         << "02-Etiqueta não impressa, faça a pesagem novamente.Layout (21) ! "
                                            "Parametros: NUMERO_CAIXA = 000100\rTotal parametros: 1";
    QTest::newRow("resolucao fora de 1-3") << "" << "000100" << 20.0 << 0.0 << "4" << "ZEBRA" << 0
                                           << "03-Resolução da impressora (4) inválida";
    // No resolution is given on the label, so the station's row for BALANCA_ETQ_02 supplies '7',
    // which is out of range.
    QTest::newRow("resolucao da estacao invalida")
        << "insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, resolucao_impressora_zebra) "
           "values (1, 1, 'BALANCA_ETQ_02', '7')"
        << "000100" << 20.0 << 0.0 << "" << "ZEBRA" << 0 << "03-Resolução da impressora (7) inválida";
    QTest::newRow("marcador sem coluna") << "" << "000100" << 22.0 << 0.0 << "" << "ZEBRA" << 0 << "03-O marcador <<LOTE>>";
    // Without rights on the sequence a blank number cannot be drawn, so the failure comes from
    // numbering rather than printing.
    QTest::newRow("sem numero de caixa")
        << "revoke usage, select, update on sequence vorta_pcp.sq_numero_caixa from \"VORTA_USER\"" << "" << 20.0 << 0.0
        << "" << "ZEBRA" << 0 << "05-";
    // DESLIGADA points at port 1 on localhost, which refuses at once, so this row fails quickly
    // instead of waiting on a timeout.
    QTest::newRow("impressora desligada") << "" << "000100" << 20.0 << 0.0 << "" << "DESLIGADA" << 0 << "04-Falha na impressão";
    QTest::newRow("layout inexistente") << "" << "000100" << 99.0 << 0.0 << "" << "ZEBRA" << 0
                                        << "03-Verifique a existência do Layout Informado(99)!";
    QTest::newRow("layout antigo inativo") << "" << "000100" << 27.0 << 0.0 << "" << "ZEBRA" << 0
                                           << "03-O Layout Informado(27) encontra-se inativo! Por favor, verifique!";
    QTest::newRow("layout antigo sem texto") << "" << "000100" << 24.0 << 0.0 << "" << "ZEBRA" << 0
                                             << "03-Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r24 - ";
    QTest::newRow("layout antigo, coluna que falta")
        << "" << "000100" << 26.0 << 0.0 << "" << "ZEBRA" << 0
        << "03-Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r26 - Antigo, coluna que falta!\r\r"
           "A coluna NAO_EXISTE";
    QTest::newRow("layout antigo, impressora desligada") << "" << "000100" << 25.0 << 0.0 << "" << "DESLIGADA" << 0
                                                         << "04-Falha na impressão";
    // The main label left; the label as a whole did not print.
    QTest::newRow("secundario sem linhas") << "" << "000100" << 20.0 << 21.0 << "" << "ZEBRA" << 1 << "02-";
    // A failed main layout skips the secondary one: one reason, the first.
    QTest::newRow("principal falha, secundario nem tenta") << "" << "000100" << 21.0 << 23.0 << "" << "ZEBRA" << 0 << "02-";
}

// Runs one failing label and checks that it is reported once, cancelled once with the first
// reason, and sent only as far as the row expects.
void TstGeraEtiquetaProducao::etiquetaNaoImpressa()
{
    QFETCH(QString, preparo);
    QFETCH(QString, numero);
    QFETCH(double, layout);
    QFETCH(double, secundario);
    QFETCH(QString, resolucao);
    QFETCH(QString, porta);
    QFETCH(int, enviadas);
    QFETCH(QString, motivo);

    // Runs the row's setup as admin, before the job opens anything.
    if (!preparo.isEmpty())
        m_banco->admin(preparo);
    TEtiqueta e = caixa100();
    // A label that is to be numbered, made for this print: its stock label
    // goes when it does not print.
    e.numeroCaixa = numero;
    e.idLayoutImpressao = layout;
    e.idLayoutImpressaoSecundaria = secundario;
    e.resolucao = resolucao;
    e.portaImpressora = porta;
    // Together with idLoteEntradaGerado, this marks box 100's stock row as made for this print, so
    // the failure deletes it. The kDados trigger then stores the reason in public.cancelamento.
    e.geraLoteEntrada = true;
    e.idLoteEntradaGerado = 100;
    QStringList mensagens;
    NotificacoesEtiqueta n;
    // Every failure message must ask for the alert sound.
    n.mensagem = [&](const QString& m, int, bool som) {
        QVERIFY(som);
        mensagens << m;
    };
    const ResultadoEtiquetaProducao r = gerarEtiquetasProducao(e, kBanco, n);

    QVERIFY(!r.impressas());
    QCOMPARE(r.etiquetas.size(), 1);
    QVERIFY(!r.etiquetas[0].impressa);
    QVERIFY2(r.etiquetas[0].motivoCancelamento.startsWith(motivo), qPrintable(r.etiquetas[0].motivoCancelamento));
    // The operator is told, once.
    QCOMPARE(mensagens.size(), 1);
    // The single message the operator saw is the one stored on the label.
    QCOMPARE(mensagens[0], r.etiquetas[0].mensagem);
    QVERIFY(!r.primeiroErro().isEmpty());
    QCOMPARE(recebidas().size(), enviadas);
    // Cancelled once, with the reason of the first failure.
    QCOMPARE(valor(QStringLiteral("select count(*) from vorta_pcp.lote_entrada where id_lote_entrada = 100")),
             QStringLiteral("0"));
    QCOMPARE(valor(QStringLiteral("select count(*) from public.cancelamento")), QStringLiteral("1"));
    // The reason the trigger captured during the delete is the same text the result reports.
    QCOMPARE(valor(QStringLiteral("select motivo from public.cancelamento")), r.etiquetas[0].motivoCancelamento);
}

// Registers become lines (fixed width where FIXO = 1, trimmed where asked),
// numbers with "," as decimal and "." as group separator, the lines joined
// and sent in Windows-1252; a quote in a constant stays text.
void TstGeraEtiquetaProducao::layoutAntigo()
{
    // Layout 25 has no label text; it is built from registers 250 to 252 and their fields.
    TEtiqueta e = caixa100();
    e.idLayoutImpressao = 25;
    const ResultadoEtiquetaProducao r = gerarEtiquetasProducao(e, kBanco);
    QVERIFY2(r.impressas(), qPrintable(r.primeiroErro()));
    QFile f(saida());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The weight 1234.5 with format 9G990D00 becomes "1.234,50", and ' fim '' ' in SQL is the text
    // " fim ' ". The accented letters arrive as single bytes, and the whole output ends with one
    // CR LF.
    QCOMPARE(f.readAll(), QByteArray("CX  000100Peso: 1.234,5015/01/2026 fim ' Ma\xe7\xe3\r\n"));
    // Using a layout stamps data_utilizacao on it.
    QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.layout_exp where id_layout_exp = 25 "
                                  "and data_utilizacao is not null")),
             QStringLiteral("1"));
}

// A second copy of each box under various conditions: what is printed, the box's flag and
// second-copy rows afterwards, and the error expected, if any.
void TstGeraEtiquetaProducao::segundaVia_data()
{
    QTest::addColumn<double>("lote");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QStringList>("enviadas");
    QTest::addColumn<QString>("viaDepois");     // the box's flag afterwards
    QTest::addColumn<int>("registros");         // second-copy rows afterwards
    QTest::addColumn<QString>("erro");

    const QString estoque = QStringLiteral("Número de Etiqueta inexistente ou já expedida!");
    // The copy prints VIA as 1, and its weight field is empty because no weight comes with a
    // second copy.
    QTest::newRow("impressa") << 100.0 << "1" << "ZEBRA" << QStringList{"^XA^FD000100^FS^FD1^FS^FD^FS^XZ"} << "1" << 1
                              << "";
    // The motive text is trimmed before it is looked up.
    QTest::newRow("motivo com espacos") << 100.0 << " 1 " << "ZEBRA" << QStringList{"^XA^FD000100^FS^FD1^FS^FD^FS^XZ"}
                                        << "1" << 1 << "";
    // The print fails after the box was marked, and both the mark and the row disappear with it:
    // the mark and the print stand or fall together.
    QTest::newRow("impressora falha: nada fica") << 100.0 << "1" << "DESLIGADA" << QStringList() << "0" << 0
                                                 << "Problemas ao abrir conexão com a porta DESLIGADA";
    // Box 104 was already copied, so its flag stays 1 even though this copy failed.
    QTest::newRow("impressora falha: a marca anterior fica") << 104.0 << "1" << "DESLIGADA" << QStringList() << "1"
                                                             << 0 << "Problemas ao abrir conexão";
    // Shipped, tied to an order item, cancelled and missing boxes all get the same refusal, and
    // nothing is sent for them.
    QTest::newRow("expedida") << 101.0 << "1" << "ZEBRA" << QStringList() << "0" << 0 << estoque;
    QTest::newRow("em pedido") << 102.0 << "1" << "ZEBRA" << QStringList() << "0" << 0 << estoque;
    QTest::newRow("cancelada") << 103.0 << "1" << "ZEBRA" << QStringList() << "0" << 0 << estoque;
    QTest::newRow("inexistente") << 999.0 << "1" << "ZEBRA" << QStringList() << "" << 0 << estoque;
    QTest::newRow("motivo nao numerico") << 100.0 << "abc" << "ZEBRA" << QStringList() << "0" << 0
                                         << "Motivo Impressão 2ª Via não Localizado!";
    QTest::newRow("motivo desconhecido") << 100.0 << "9" << "ZEBRA" << QStringList() << "0" << 0
                                         << "Motivo Impressão 2ª Via não Localizado!";
}

// Asks for a copy authorised by SUPERVISOR on the row's port and checks the printer, the box flag,
// the second-copy table and the job's connection.
void TstGeraEtiquetaProducao::segundaVia()
{
    QFETCH(double, lote);
    QFETCH(QString, motivo);
    QFETCH(QString, porta);
    QFETCH(QStringList, enviadas);
    QFETCH(QString, viaDepois);
    QFETCH(int, registros);
    QFETCH(QString, erro);

    PedidoSegundaVia p;
    p.idLoteEntrada = lote;
    p.motivo = motivo;
    p.usuarioAutorizacao = QStringLiteral("SUPERVISOR");
    p.porta = porta;
    p.estacao = kEstacao;
    const ResultadoEtiquetaProducao r = imprimirSegundaVia(p, kBanco);

    QCOMPARE(r.impressas(), erro.isEmpty());
    if (!erro.isEmpty())
        QVERIFY2(r.primeiroErro().contains(erro), qPrintable(r.primeiroErro()));
    QCOMPARE(recebidas(), enviadas);
    // The id as an integer, for example 100.0 gives "100", for building the SQL and the expected
    // row.
    const QString id = QString::number(qint64(lote));
    QCOMPARE(valor(QStringLiteral("select segunda_via::text from vorta_pcp.lote_entrada where id_lote_entrada = ") + id),
             viaDepois);
    QCOMPARE(valor(QStringLiteral("select count(*) from vorta_pcp.segunda_via")).toInt(), registros);
    // A second-copy row holds box, motive, station and authoriser;
    // "100/1/BALANCA_ETQ_02/SUPERVISOR" for box 100.
    if (registros)
        QCOMPARE(valor(QStringLiteral("select id_lote_entrada || '/' || id_motivo_segunda_via || '/' || estacao || '/' "
                                      "|| usuario_autorizacao from vorta_pcp.segunda_via")),
                 QStringLiteral("%1/1/%2/SUPERVISOR").arg(id, kEstacao));
    // Only the box asked for: the shipped box with the same number is
    // never marked.
    QCOMPARE(valor(QStringLiteral("select segunda_via::text from vorta_pcp.lote_entrada where id_lote_entrada = 105")),
             QStringLiteral("0"));
    // Whatever happened, the job's connection is left without a transaction.
    QVERIFY(!m_con->emTransacao());
}

// The look at a second copy shows the label the copy prints, marked as a
// copy, while the box stays unmarked until the copy is printed; from inside
// somebody's transaction it leaves that transaction usable.
void TstGeraEtiquetaProducao::segundaViaVistaComoImpressa_data()
{
    // Rows cover box 100 never copied, box 104 already copied, and the look taken inside a
    // transaction opened on m_con.
    QTest::addColumn<double>("lote");
    QTest::addColumn<QString>("viaAntes");
    QTest::addColumn<bool>("emTransacao");
    QTest::newRow("primeira copia") << 100.0 << "0" << false;
    QTest::newRow("ja copiada") << 104.0 << "1" << false;
    QTest::newRow("dentro de uma transacao") << 100.0 << "0" << true;
}

// First takes the look with motive "1" and checks it changed nothing, then prints the real copy
// and compares the two.
void TstGeraEtiquetaProducao::segundaViaVistaComoImpressa()
{
    QFETCH(double, lote);
    QFETCH(QString, viaAntes);
    QFETCH(bool, emTransacao);
    const QString id = QString::number(qint64(lote));
    const QString via = QStringLiteral("select segunda_via::text from vorta_pcp.lote_entrada where id_lote_entrada = ") + id;

    EtiquetaCaixa vista;
    // The transaction is opened on m_con, the connection behind kBanco, so the look runs inside
    // it.
    if (emTransacao)
        db::emTransacao(*m_con, [&] { vista = etiquetaDaCaixa(lote, kBanco, QStringLiteral("1")); });
    else
        vista = etiquetaDaCaixa(lote, kBanco, QStringLiteral("1"));
    QCOMPARE(vista.etiquetas.size(), 1);
    // The flag still holds its earlier value: the look does not mark the box.
    QCOMPARE(valor(via), viaAntes);
    QCOMPARE(valor(QStringLiteral("select count(*) from vorta_pcp.segunda_via")).toInt(), 0);
    QVERIFY(!m_con->emTransacao());
    QVERIFY(recebidas().isEmpty());

    PedidoSegundaVia p;
    p.idLoteEntrada = lote;
    p.motivo = QStringLiteral("1");
    p.usuarioAutorizacao = QStringLiteral("SUPERVISOR");
    p.porta = QStringLiteral("ZEBRA");
    p.estacao = kEstacao;
    const ResultadoEtiquetaProducao r = imprimirSegundaVia(p, kBanco);
    QVERIFY2(r.impressas(), qPrintable(r.primeiroErro()));
    // The look returns bytes with CR LF; once those are removed it must equal exactly what the
    // printer received.
    const QString mostrada = QString::fromUtf8(vista.etiquetas.first()).remove(QStringLiteral("\r\n"));
    QCOMPARE(recebidas(), QStringList{mostrada});
    // The look already showed VIA as 1 while box 100 still stored 0.
    QVERIFY2(mostrada.contains(QLatin1String("^FD1^FS")), qPrintable(mostrada));
}

// Who is typed as authoriser and whether the password is right, with the error text expected if
// refused.
void TstGeraEtiquetaProducao::autorizacao_data()
{
    QTest::addColumn<QString>("papel");       // demo user whose name is typed
    QTest::addColumn<bool>("senhaCerta");
    QTest::addColumn<QString>("erro");

    QTest::newRow("supervisor com o direito") << "supervisor" << true << "";
    QTest::newRow("senha errada") << "supervisor" << false << "Usuário ou senha inválidos.";
    QTest::newRow("sem o direito") << "operador" << true << "não tem permissão para autorizar a impressão da 2ª Via";
    QTest::newRow("usuario vazio") << "" << true << "Usuário ou senha inválidos.";
}

// The name is typed in lower case and comes back in upper case, so the lookup ignores case.
void TstGeraEtiquetaProducao::autorizacao()
{
    QFETCH(QString, papel);
    QFETCH(bool, senhaCerta);
    QFETCH(QString, erro);

    // A blank role uses a default UsuarioDemo, which gives an empty name and password.
    const teste::UsuarioDemo u = papel.isEmpty() ? teste::UsuarioDemo{} : teste::usuarioDemo(papel);
    // Appending one character makes the password wrong while the name stays valid.
    const QString senha = senhaCerta ? u.senha : u.senha + QStringLiteral("x");
    try {
        const QString quem = autorizarSegundaVia(*m_con, u.nome.toLower(), senha);
        QVERIFY2(erro.isEmpty(), qPrintable(quem));
        QCOMPARE(quem, u.nome.toUpper());
    } catch (const Erro& e) {
        QVERIFY2(!erro.isEmpty(), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(erro), qPrintable(e.mensagem()));
    }
}

// The expected code for each motive text: 0 means no motive, -1 means the text is refused.
void TstGeraEtiquetaProducao::motivo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("codigo");       // -1: refused
    QTest::addColumn<QString>("descricao");

    QTest::newRow("valido") << " 1 " << 1 << "Etiqueta danificada";
    // Blank and zero are accepted as "no motive" with an empty description; unknown, non-numeric
    // and negative texts throw.
    QTest::newRow("vazio") << "  " << 0 << "";
    QTest::newRow("zero") << "0" << 0 << "";
    QTest::newRow("desconhecido") << "9" << -1 << "";
    QTest::newRow("texto") << "1; drop" << -1 << "";
    QTest::newRow("negativo") << "-1" << -1 << "";
}

void TstGeraEtiquetaProducao::motivo()
{
    QFETCH(QString, texto);
    QFETCH(int, codigo);
    QFETCH(QString, descricao);

    // Starts as "antes" so each row proves the description is overwritten: empty for 0, cleared on
    // refusal.
    QString d = QStringLiteral("antes");
    try {
        QCOMPARE(validarMotivoSegundaVia(kBanco, texto, &d), codigo);
        QCOMPARE(d, descricao);
    } catch (const Erro& e) {
        QCOMPARE(codigo, -1);
        QCOMPARE(e.mensagem(), QStringLiteral("Motivo Impressão 2ª Via não Localizado!"));
        QVERIFY(d.isEmpty());
    }
}

void TstGeraEtiquetaProducao::naFilaSoDepoisDoCommit_data()
{
    QTest::addColumn<bool>("confirmar");
    QTest::addColumn<QString>("porta");

    QTest::newRow("commit: impressa") << true << "ZEBRA";
    QTest::newRow("commit, impressora falha: erro") << true << "DESLIGADA";
    QTest::newRow("rollback: nada") << false << "ZEBRA";
}

// The caller writes box 200 and queues its label inside a transaction on another connection. The
// label must reach the worker only on commit, and be dropped on rollback.
void TstGeraEtiquetaProducao::naFilaSoDepoisDoCommit()
{
    QFETCH(bool, confirmar);
    QFETCH(QString, porta);

    // The caller's session: it writes the box, and the job must see it.
    auto dataBase = m_banco->conectar(QStringLiteral("Data_Base"));
    auto trabalhador = novoTrabalhador();
    TrabalhadorEtiquetas& trab = *trabalhador;
    // The avisos object is passed to the job, which emits its signals on it.
    auto avisos = AvisosEtiquetaProducao::criar();
    // A screen of this thread: what the job tells arrives here, queued.
    QObject tela;
    QList<QVariantList> concluido, mensagens, progresso, falhas;
    // Builds a slot that stores its arguments and asserts it runs on tela's thread, which proves
    // that the worker's signals arrive queued on this thread.
    const auto aqui = [&tela](QList<QVariantList>& l) {
        return [&tela, &l](auto... a) {
            QVERIFY(QThread::currentThread() == tela.thread());
            l << QVariantList{QVariant::fromValue(a)...};
        };
    };
    connect(avisos.get(), &AvisosEtiquetaProducao::concluido, &tela, aqui(concluido));
    connect(avisos.get(), &AvisosEtiquetaProducao::mensagem, &tela, aqui(mensagens));
    connect(avisos.get(), &AvisosEtiquetaProducao::progresso, &tela, aqui(progresso));
    connect(&trab, &TrabalhadorEtiquetas::trabalhoFalhou, &tela, aqui(falhas));

    TEtiqueta e = caixa100();
    // Box 200 exists only inside the caller's transaction, so a job that ran early would not find
    // it.
    e.numeroCaixa = QStringLiteral("000200");
    e.idLoteEntrada = 200;
    e.portaImpressora = porta;
    try {
        db::emTransacao(*dataBase, [&] {
            db::Query q;
            q.setSql(QStringLiteral("insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, id_linha_producao) "
                                    "values (200, '000200', 5)"));
            q.execSql();
            enfileirarEtiquetaProducao(trab, *dataBase, e, avisos);
            // Still inside the transaction: nothing is queued yet.
            QCOMPARE(trab.pendentes(), 0);
            // Throwing makes db::emTransacao roll back; the catch below swallows it.
            if (!confirmar)
                throw Erro(QStringLiteral("desfeita"));
        });
    } catch (const Erro&) {
    }
    if (!confirmar) {
        // Waits 200 ms to give a wrongly queued job time to show up before checking that nothing
        // ran.
        QTest::qWait(200);
        QCOMPARE(trab.pendentes(), 0);
        QVERIFY(recebidas().isEmpty());
        QCOMPARE(concluido.size(), 0);
        return;
    }
    // The worker prints on its own thread; up to 15 s are allowed for the queued result.
    QTRY_COMPARE_WITH_TIMEOUT(concluido.size(), 1, 15000);
    const bool ok = porta == QLatin1String("ZEBRA");
    // concluido carries success, the error text and the box numbers, in that order.
    QCOMPARE(concluido[0][0].toBool(), ok);
    QCOMPARE(concluido[0][2].toStringList(), QStringList{QStringLiteral("000200")});
    QTRY_COMPARE(progresso.size(), 2);
    // Progress says "1 de 1" even when the printer fails.
    QCOMPARE(progresso[1][2].toString(), QStringLiteral("Etiquetas Impressas: 1 de 1"));
    if (ok) {
        QCOMPARE(recebidas(), QStringList{QStringLiteral("^XA^FD000200^FS^FD0^FS^FD18450^FS^XZ")});
        QCOMPARE(mensagens.size(), 0);
        QCOMPARE(falhas.size(), 0);
    } else {
        QVERIFY(recebidas().isEmpty());
        QCOMPARE(mensagens.size(), 1);
        QVERIFY(!concluido[0][1].toString().isEmpty());
        // The worker's own failure signal carries the same error text as concluido.
        QTRY_COMPARE(falhas.size(), 1);
        QCOMPARE(falhas[0][2].toString(), concluido[0][1].toString());
    }
    // Stops the worker, allowing 5 s, before the objects connected to it go out of scope.
    trab.parar(std::chrono::seconds(5));
}

// A screen closed while its second copy prints is never reached; the copy
// still prints and the job's messages go nowhere.
void TstGeraEtiquetaProducao::telaFechadaNaoETocada()
{
    // A second copy queued behind a slow job; the screen is deleted before the copy runs.
    auto trab = novoTrabalhador();
    auto avisos = AvisosEtiquetaProducao::criar();
    int tocada = 0;
    auto* tela = new QObject;
    // Both signals are connected to tela, and deleting tela disconnects them, so tocada counts
    // only deliveries that reach a live screen.
    connect(avisos.get(), &AvisosEtiquetaProducao::progresso, tela, [&tocada] { ++tocada; });
    connect(avisos.get(), &AvisosEtiquetaProducao::concluido, tela, [&tocada] { ++tocada; });
    bool fim = false;
    QObject depois;
    // depois stays alive and records success, which shows the copy completed.
    connect(avisos.get(), &AvisosEtiquetaProducao::concluido, &depois, [&fim](bool ok) { fim = ok; });

    // The job waits behind a slow one, so the screen closes first.
    TrabalhoEtiqueta lento;
    // Holds the worker for about 0.3 s through pg_sleep on the connection the worker hands it, so
    // the copy waits in the queue.
    lento.executar = [](const QString& banco) {
        db::Query q(banco);
        q.setSql(QStringLiteral("select pg_sleep(0.3)"));
        q.open();
    };
    QVERIFY(trab->enfileirar(std::move(lento)));
    PedidoSegundaVia p;
    p.idLoteEntrada = 100;
    p.motivo = QStringLiteral("1");
    p.usuarioAutorizacao = QStringLiteral("SUPERVISOR");
    p.porta = QStringLiteral("ZEBRA");
    p.estacao = kEstacao;
    enfileirarSegundaVia(*trab, p, avisos);
    avisos.reset();   // the job holds it now
    // Deleted while the copy is still queued; none of its signals may reach it afterwards.
    delete tela;
    QTRY_VERIFY_WITH_TIMEOUT(fim, 15000);
    QCOMPARE(tocada, 0);
    // The copy of box 100 printed anyway, with VIA 1 and no weight.
    QCOMPARE(recebidas(), QStringList{QStringLiteral("^XA^FD000100^FS^FD1^FS^FD^FS^XZ")});
    // Stops the worker, allowing 5 s, before the objects connected to it go out of scope.
    trab->parar(std::chrono::seconds(5));
}

// A test main without a GUI. Its event loop runs during QTRY and qWait, which is how the queued
// signals arrive.
QTEST_GUILESS_MAIN(TstGeraEtiquetaProducao)
#include "tst_gera_etiqueta_producao.moc"
