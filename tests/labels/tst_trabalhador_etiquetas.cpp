// The label worker against the private cluster, with the host's session
// adopted as Data_Base the way the plug-in holds it: jobs run one at a time
// in the order submitted on a connection of the worker's own (opened from
// the session's options with the password from the station's password
// file), only once the submitting transaction committed, a failing job
// leaves the next one its turn, a lost connection is opened again, and the
// stop waits a bounded time and names the boxes left unprinted.

#include "BancoTeste.h"
#include "Configuracao.h"
#include "SaidaImpressora.h"
#include "TrabalhadorEtiquetas.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <stdexcept>

using namespace vorta;
using vorta::teste::BancoTeste;

namespace {

const char* kTabela = R"(
CREATE TABLE public.caixa_teste (id integer PRIMARY KEY, descricao text);
GRANT SELECT, INSERT ON public.caixa_teste TO "VORTA_USER";
)";

// One value of the worker's own session.
QString valor(const QString& nomeBanco, const QString& sql)
{
    db::Query q(nomeBanco);
    q.setSql(sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

void imprimir(const QString& texto)
{
    enviarImpressora(QStringLiteral("^XA^FD") + texto + QStringLiteral("^FS^XZ"), QStringLiteral("ZEBRA"));
}

TrabalhoEtiqueta trabalho(const QStringList& caixas, std::function<void(const QString&)> executar)
{
    TrabalhoEtiqueta t;
    t.descricao = caixas.join(QLatin1Char(','));
    t.caixas = caixas;
    t.executar = std::move(executar);
    return t;
}

// A job that prints each of its boxes after a round trip to the database,
// so that two jobs run side by side would mix their labels.
TrabalhoEtiqueta caixas(const QStringList& numeros)
{
    return trabalho(numeros, [numeros](const QString& banco) {
        for (const QString& n : numeros) {
            valor(banco, QStringLiteral("select pg_sleep(0.02)"));
            imprimir(n);
        }
    });
}

} // namespace

class TstTrabalhadorEtiquetas : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BancoTeste> m_banco;
    PGconn* m_host = nullptr;
    std::unique_ptr<db::Conexao> m_dataBase;
    std::unique_ptr<TrabalhadorEtiquetas> m_trab;

    QString saida() const { return m_dir->filePath(QStringLiteral("etiquetas.prn")); }
    QString senhas() const { return m_dir->filePath(QStringLiteral("pgpass")); }
    // The field data of each label the printer received, in order.
    QStringList impressas() const
    {
        QFile f(saida());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        for (QString l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            r << l.remove(QStringLiteral("^XA^FD")).remove(QStringLiteral("^FS^XZ"));
        return r;
    }
    void escreverSenhas(bool comSenha) const
    {
        QFile f(senhas());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        if (comSenha) {
            const teste::UsuarioDemo u = teste::usuarioDemo(QStringLiteral("operador"));
            QString senha = u.senha;
            senha.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:"));
            f.write((QStringLiteral("*:*:*:") + u.nome + QLatin1Char(':') + senha + QLatin1Char('\n')).toUtf8());
        }
    }
    // Waits until the worker ran everything queued so far: a last job is
    // queued behind them, and FIFO order makes its end theirs.
    void esperarFila()
    {
        bool fim = false;
        QObject alvo;
        TrabalhoEtiqueta t = trabalho({}, [](const QString&) {});
        t.destino = &alvo;
        t.aoTerminar = [&fim](const QString&) { fim = true; };
        QVERIFY(m_trab->enfileirar(std::move(t)));
        QTRY_VERIFY_WITH_TIMEOUT(fim, 15000);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("VORTA_CONFIG", m_dir->filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
        {
            QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
            s.setValue(QStringLiteral("impressoras/ZEBRA"), QStringLiteral("arquivo:") + saida());
            s.setValue(QStringLiteral("impressao/permitirArquivo"), true);
            s.setValue(QStringLiteral("impressao/inserirCI28"), false);
        }
        // The station's password file; the host's own session was opened
        // with a typed password, which the worker never gets.
        escreverSenhas(true);
        qputenv("PGPASSFILE", senhas().toLocal8Bit());
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromLatin1(kTabela));
        m_host = m_banco->conectarLibpq();
        m_dataBase = std::make_unique<db::Conexao>(QString::fromLatin1(db::kDataBase));
        m_dataBase->adotar(m_host);
        m_dataBase->parametros() = QStringList{QStringLiteral("DEFAULT COMPANY=1")};
        m_trab = std::make_unique<TrabalhadorEtiquetas>();
    }
    void cleanup()
    {
        TrabalhadorEtiquetas::encerrarGlobal(std::chrono::milliseconds(0));
        m_trab.reset();
        m_dataBase.reset();
        if (m_host)
            PQfinish(m_host);
        m_host = nullptr;
        m_banco.reset();
        qunsetenv("PGPASSFILE");
        qunsetenv("VORTA_CONFIG");
        m_dir.reset();
    }

    void filaEmOrdemSemIntercalarNaSessaoPropria();
    void soDepoisDoCommit_data();
    void soDepoisDoCommit();
    void trabalhoQueFalhaNaoTravaOSeguinte_data();
    void trabalhoQueFalhaNaoTravaOSeguinte();
    void conexaoPerdidaEAbertaDeNovo();
    void senhaDaSessaoSemArquivoDeSenhas();
    void conexaoRecusadaNadaEImpresso();
    void telaFechadaNaoETocada();
    void trabalhadorDoProcessoParadoNaSaida();
    void pararEsperaEApontaOQueFicou_data();
    void pararEsperaEApontaOQueFicou();
};

void TstTrabalhadorEtiquetas::filaEmOrdemSemIntercalarNaSessaoPropria()
{
    QString pid, papel, statementTimeout, lockTimeout, empresa;
    TrabalhoEtiqueta sessao = trabalho({}, [&](const QString& banco) {
        pid = valor(banco, QStringLiteral("select pg_backend_pid()::text"));
        papel = valor(banco, QStringLiteral("select current_user::text"));
        statementTimeout = valor(banco, QStringLiteral("select current_setting('statement_timeout')"));
        lockTimeout = valor(banco, QStringLiteral("select current_setting('lock_timeout')"));
        empresa = valor(banco, QStringLiteral("select pkg_vorta.get_empresa()::text"));
    });
    QSignalSpy falhas(m_trab.get(), &TrabalhadorEtiquetas::trabalhoFalhou);
    QVERIFY(m_trab->enfileirar(caixas({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")})));
    QVERIFY(m_trab->enfileirar(caixas({QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")})));
    QVERIFY(m_trab->enfileirar(std::move(sessao)));
    esperarFila();
    QCOMPARE(falhas.count(), 0);
    QCOMPARE(impressas(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                       QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}));
    // Its own session, never the host's handle, set up as the plug-in's.
    QVERIFY(!pid.isEmpty());
    QVERIFY(pid != QString::number(PQbackendPID(m_host)));
    QCOMPARE(papel, QStringLiteral("VORTA_USER"));
    QCOMPARE(statementTimeout, QStringLiteral("30s"));
    QCOMPARE(lockTimeout, QStringLiteral("5s"));
    QCOMPARE(empresa, QStringLiteral("1"));
}

void TstTrabalhadorEtiquetas::soDepoisDoCommit_data()
{
    QTest::addColumn<bool>("confirmar");
    QTest::newRow("confirmada: imprime o que foi gravado") << true;
    QTest::newRow("desfeita: nada") << false;
}

void TstTrabalhadorEtiquetas::soDepoisDoCommit()
{
    QFETCH(bool, confirmar);
    // The job reads the box the transaction writes, on its own session: run
    // before the commit it would find nothing.
    TrabalhoEtiqueta t = trabalho({QStringLiteral("7")}, [](const QString& banco) {
        const QString d = valor(banco, QStringLiteral("select descricao from public.caixa_teste where id = 7"));
        if (d.isEmpty())
            throw Erro(QStringLiteral("caixa 7 não encontrada"));
        imprimir(d);
    });
    QSignalSpy falhas(m_trab.get(), &TrabalhadorEtiquetas::trabalhoFalhou);
    try {
        db::emTransacao(*m_dataBase, [&] {
            db::Query q;
            q.setSql(QStringLiteral("insert into public.caixa_teste (id, descricao) values (7, 'Caixa 7')"));
            q.execSql();
            m_trab->enfileirarAposConfirmar(*m_dataBase, std::move(t));
            QCOMPARE(m_trab->pendentes(), 0);
            if (!confirmar)
                throw Erro(QStringLiteral("desistiu"));
        });
    } catch (const Erro& e) {
        QVERIFY(!confirmar);
        QCOMPARE(e.mensagem(), QStringLiteral("desistiu"));
    }
    esperarFila();
    QCOMPARE(falhas.count(), 0);
    QCOMPARE(impressas(), confirmar ? QStringList{QStringLiteral("Caixa 7")} : QStringList{});
}

void TstTrabalhadorEtiquetas::trabalhoQueFalhaNaoTravaOSeguinte_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("erro do sistema") << 0 << "recusado";
    QTest::newRow("excecao padrao") << 1 << "quebrou";
    QTest::newRow("excecao sem tipo conhecido") << 2 << "Erro desconhecido na impressão de etiquetas.";
    QTest::newRow("impressora inexistente") << 3 << "";
    QTest::newRow("erro do banco no meio da transacao") << 4 << "";
    QTest::newRow("transacao deixada aberta") << 5
                                              << "O trabalho de etiquetas deixou uma transação aberta; ela foi desfeita.";
}

void TstTrabalhadorEtiquetas::trabalhoQueFalhaNaoTravaOSeguinte()
{
    QFETCH(int, caso);
    QFETCH(QString, mensagem);
    TrabalhoEtiqueta falha = trabalho({QStringLiteral("1")}, [caso](const QString& banco) {
        switch (caso) {
        case 0: throw Erro(QStringLiteral("recusado"));
        case 1: throw std::runtime_error("quebrou");
        case 2: throw 42;
        case 3:
            enviarImpressora(QStringLiteral("^XA^FDperdida^FS^XZ"), QStringLiteral("NAOEXISTE"));
            break;
        case 4:
            db::Conexao::porNome(banco).iniciarTransacao();
            valor(banco, QStringLiteral("select 1/0"));
            break;
        case 5:
            db::Conexao::porNome(banco).iniciarTransacao();
            valor(banco, QStringLiteral("insert into public.caixa_teste values (1, 'meia') returning id"));
            break;
        }
    });
    QString recebida = QStringLiteral("(nada)");
    QObject tela;
    falha.destino = &tela;
    falha.aoTerminar = [&](const QString& erro) { recebida = erro; };
    QSignalSpy falhas(m_trab.get(), &TrabalhadorEtiquetas::trabalhoFalhou);
    QVERIFY(m_trab->enfileirar(std::move(falha)));
    QString transacaoDoSeguinte;
    QVERIFY(m_trab->enfileirar(trabalho({QStringLiteral("2")}, [&](const QString& banco) {
        transacaoDoSeguinte = valor(banco, QStringLiteral("select count(*)::text from public.caixa_teste"));
        imprimir(QStringLiteral("seguinte"));
    })));
    esperarFila();
    QCOMPARE(falhas.count(), 1);
    QCOMPARE(falhas.at(0).at(1).toStringList(), QStringList{QStringLiteral("1")});
    const QString texto = falhas.at(0).at(2).toString();
    QVERIFY2(!texto.isEmpty(), "a failure without a message");
    if (!mensagem.isEmpty())
        QCOMPARE(texto, mensagem);
    QCOMPARE(recebida, texto);
    QCOMPARE(impressas(), QStringList{QStringLiteral("seguinte")});
    // Nothing of the failed job's transaction was kept for the next one.
    QCOMPARE(transacaoDoSeguinte, QStringLiteral("0"));
}

void TstTrabalhadorEtiquetas::conexaoPerdidaEAbertaDeNovo()
{
    QStringList pids;
    auto registrar = [&pids](const QString& banco) {
        pids << valor(banco, QStringLiteral("select pg_backend_pid()::text"));
        imprimir(QString::number(pids.size()));
    };
    QSignalSpy falhas(m_trab.get(), &TrabalhadorEtiquetas::trabalhoFalhou);
    QVERIFY(m_trab->enfileirar(trabalho({}, registrar)));
    esperarFila();
    QCOMPARE(pids.size(), 1);
    // The server ends the worker's session between two jobs.
    QCOMPARE(m_banco->adminValor(QStringLiteral("select pg_terminate_backend(%1)::text").arg(pids.at(0))).toString(),
             QStringLiteral("true"));
    QVERIFY(m_trab->enfileirar(trabalho({}, registrar)));
    esperarFila();
    QCOMPARE(falhas.count(), 0);
    QCOMPARE(pids.size(), 2);
    QVERIFY(pids.at(1) != pids.at(0));
    QCOMPARE(impressas(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

void TstTrabalhadorEtiquetas::senhaDaSessaoSemArquivoDeSenhas()
{
    // A station whose host was given a typed password has no password file:
    // the worker logs in with the session's own password and prints.
    escreverSenhas(false);
    QSignalSpy falhas(m_trab.get(), &TrabalhadorEtiquetas::trabalhoFalhou);
    QVERIFY(m_trab->enfileirar(caixas({QStringLiteral("7")})));
    esperarFila();
    QCOMPARE(falhas.count(), 0);
    QCOMPARE(impressas(), QStringList{QStringLiteral("7")});
}

void TstTrabalhadorEtiquetas::conexaoRecusadaNadaEImpresso()
{
    // The server refuses the worker's session (here: the database takes no
    // more connections): the job fails with a message the operator can act
    // on, and nothing runs or prints.
    m_banco->admin(QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I CONNECTION LIMIT 1', current_database()); END $$"));
    QSignalSpy falhas(m_trab.get(), &TrabalhadorEtiquetas::trabalhoFalhou);
    bool rodou = false;
    QVERIFY(m_trab->enfileirar(trabalho({QStringLiteral("9")}, [&rodou](const QString&) {
        rodou = true;
        imprimir(QStringLiteral("9"));
    })));
    QTRY_COMPARE_WITH_TIMEOUT(falhas.count(), 1, 15000);
    QVERIFY(!rodou);
    QVERIFY2(falhas.at(0).at(2).toString().startsWith(QStringLiteral(
                 "Não foi possível conectar ao banco de dados para imprimir as etiquetas; nada foi impresso.")),
             qPrintable(falhas.at(0).at(2).toString()));
    QCOMPARE(impressas(), QStringList{});
}

void TstTrabalhadorEtiquetas::telaFechadaNaoETocada()
{
    // The screen that asked goes away while its job runs: its callback must
    // not run (a freed screen touched is a crash the sanitizer sees).
    auto fechada = std::make_unique<QObject>();
    QObject aberta;
    bool tocouFechada = false;
    QThread* threadAberta = nullptr;
    std::atomic<bool> liberar{false};
    TrabalhoEtiqueta lento = trabalho({QStringLiteral("1")}, [&liberar](const QString&) {
        for (int i = 0; i < 500 && !liberar; ++i)
            QThread::msleep(10);
    });
    lento.destino = fechada.get();
    lento.aoTerminar = [&tocouFechada](const QString&) { tocouFechada = true; };
    TrabalhoEtiqueta outro = trabalho({QStringLiteral("2")}, [](const QString&) {});
    outro.destino = &aberta;
    outro.aoTerminar = [&threadAberta](const QString&) { threadAberta = QThread::currentThread(); };
    QVERIFY(m_trab->enfileirar(std::move(lento)));
    QVERIFY(m_trab->enfileirar(std::move(outro)));
    fechada.reset();
    liberar = true;
    esperarFila();
    QVERIFY(!tocouFechada);
    QCOMPARE(threadAberta, QThread::currentThread());
}

void TstTrabalhadorEtiquetas::pararEsperaEApontaOQueFicou_data()
{
    QTest::addColumn<int>("limiteMs");
    QTest::addColumn<QString>("sono"); // of the running job's statement, seconds
    QTest::addColumn<QStringList>("impressasEsperadas");
    QTest::addColumn<QStringList>("restantes");
    QTest::newRow("a fila termina no prazo")
        << 10000 << "0.3" << QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")} << QStringList{};
    QTest::newRow("prazo esgotado: a em curso e cancelada, a fila fica")
        << 200 << "5" << QStringList{}
        << QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
}

void TstTrabalhadorEtiquetas::pararEsperaEApontaOQueFicou()
{
    QFETCH(int, limiteMs);
    QFETCH(QString, sono);
    QFETCH(QStringList, impressasEsperadas);
    QFETCH(QStringList, restantes);
    std::atomic<bool> comecou{false};
    QVERIFY(m_trab->enfileirar(trabalho({QStringLiteral("101")}, [&comecou, sono](const QString& banco) {
        comecou = true;
        valor(banco, QStringLiteral("select pg_sleep(%1)::text").arg(sono));
        imprimir(QStringLiteral("101"));
    })));
    QVERIFY(m_trab->enfileirar(caixas({QStringLiteral("102")})));
    QVERIFY(m_trab->enfileirar(caixas({QStringLiteral("103")})));
    QTRY_VERIFY_WITH_TIMEOUT(comecou, 15000);

    QStringList avisos;
    QElapsedTimer relogio;
    relogio.start();
    const QStringList sobra = m_trab->parar(std::chrono::milliseconds(limiteMs),
                                            [&avisos](const QString& t) { avisos << t; });
    // Bounded: the running statement is cancelled, not waited for.
    if (limiteMs < 1000)
        QVERIFY2(relogio.elapsed() < 4000, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!avisos.isEmpty());
    QCOMPARE(avisos.first(), QStringLiteral("Aguardando impressão de 3 etiquetas"));
    QCOMPARE(sobra, restantes);
    QCOMPARE(impressas(), impressasEsperadas);
    QCOMPARE(m_trab->pendentes(), 0);
    // Stopped: nothing more is taken.
    QVERIFY(!m_trab->enfileirar(caixas({QStringLiteral("104")})));
}

void TstTrabalhadorEtiquetas::trabalhadorDoProcessoParadoNaSaida()
{
    // What LibExit does: nothing to stop before any label was asked for...
    QCOMPARE(TrabalhadorEtiquetas::encerrarGlobal(std::chrono::milliseconds(100)), QStringList{});
    // ...and with a job held up, the boxes it leaves.
    TrabalhadorEtiquetas& global = TrabalhadorEtiquetas::global();
    QCOMPARE(&TrabalhadorEtiquetas::global(), &global);
    std::atomic<bool> comecou{false};
    QVERIFY(global.enfileirar(trabalho({QStringLiteral("201")}, [&comecou](const QString& banco) {
        comecou = true;
        valor(banco, QStringLiteral("select pg_sleep(5)::text"));
    })));
    QVERIFY(global.enfileirar(caixas({QStringLiteral("202"), QStringLiteral("203")})));
    QTRY_VERIFY_WITH_TIMEOUT(comecou, 15000);
    QCOMPARE(TrabalhadorEtiquetas::encerrarGlobal(std::chrono::milliseconds(100)),
             (QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}));
    QCOMPARE(impressas(), QStringList{});
    QCOMPARE(TrabalhadorEtiquetas::encerrarGlobal(std::chrono::milliseconds(100)), QStringList{});
}

QTEST_GUILESS_MAIN(TstTrabalhadorEtiquetas)
#include "tst_trabalhador_etiquetas.moc"
