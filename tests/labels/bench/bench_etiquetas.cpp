// Labels rendered per second from a 203 dpi template with 30 placeholders
// (goal: 20,000 a second, so rendering costs nothing beside the printer).
// Each label is a row of 30 columns of the kinds a layout query returns,
// filled into the template compiled once per layout, escaped where a value
// sits in field data, and turned into the bytes that go to the printer.
// The program fails when a label comes out wrong.
//
// With the private cluster (scripts/bench.sh) it also measures a label end
// to end: from the call of imprimirEtiqueta (station resolution lookup,
// layout row, the layout's query for one box among 200,000, filling,
// recording the layout's use) to the last byte acknowledged by a printer on
// local TCP; goal p95 <= 50 ms. It fails when the box query does not use the
// stock labels' key. The same through the label worker: from queueing the
// production label job of a box (enfileirarEtiquetaProducao, on the worker's
// own session: the layout header, then the same label path) to the last
// byte the printer read; goal p95 <= 50 ms.

#include "BancoTeste.h"
#include "ImpressaoEtiqueta.h"
#include "TrabalhadorEtiquetas.h"
#include "U_EtiquetaZPL.h"
#include "U_GeraEtiquetaProducao.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace vorta;

namespace {

QString modelo()
{
    QString z = QStringLiteral("^XA^PW812^LL1218^LH0,0^CI28\r\n");
    for (int i = 0; i < 30; ++i)
        z += QStringLiteral("^FO%1,%2^A0N,28,28^FB780,1,0,L^FD%3: <<COLUNA_%4>>^FS\r\n")
                 .arg(10 + (i % 2) * 400).arg(20 + i * 38).arg(QStringLiteral("Campo %1").arg(i)).arg(i);
    z += QStringLiteral("^FO50,1150^BY3^BCN,80,Y,N,N^FD<<COLUNA_0>>^FS^PQ1,0,1,Y^XZ");
    return z;
}

QList<ColunaEtiqueta> linha(int n)
{
    QList<ColunaEtiqueta> c;
    for (int i = 0; i < 30; ++i) {
        QVariant v;
        switch (i % 5) {
        case 0: v = qlonglong(100000 + n + i); break;
        case 1: v = 12.345 + n; break;
        case 2: v = QStringLiteral("Picanha bovina resfriada ç %1").arg(n); break;
        case 3: v = QDateTime(QDate(2026, 12, 16), QTime(n % 2 ? 13 : 0, 5)); break;
        default: v = QStringLiteral("Lote_%1^XZ").arg(n); break;  // needs ^FH escapes
        }
        c.append({QStringLiteral("COLUNA_%1").arg(i), v});
    }
    return c;
}

void conferir(const QString& texto)
{
    if (texto.contains(QLatin1String("<<")) || !texto.contains(QLatin1String("_5EXZ")) || texto.count(QLatin1String("^XZ")) != 1) {
        std::fprintf(stderr, "bench_etiquetas: wrong label:\n%s\n", qPrintable(texto));
        std::exit(1);
    }
}

void BM_EtiquetaModeloCompilado(benchmark::State& state)
{
    const ModeloEtiqueta m(modelo());
    std::vector<QList<ColunaEtiqueta>> linhas;
    for (int i = 0; i < 64; ++i)
        linhas.push_back(linha(i));
    conferir(m.preencher(linhas[0]).texto);
    size_t i = 0;
    for (auto _ : state) {
        const EtiquetaPreenchida e = m.preencher(linhas[i++ % linhas.size()]);
        benchmark::DoNotOptimize(bytesEtiquetaModelo(e.texto, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EtiquetaModeloCompilado);

// The same with the template parsed again for every label.
void BM_EtiquetaModeloPorLinha(benchmark::State& state)
{
    const QString z = modelo();
    const QList<ColunaEtiqueta> l = linha(1);
    conferir(preencherModelo(z, l).texto);
    for (auto _ : state)
        benchmark::DoNotOptimize(bytesEtiquetaModelo(preencherModelo(z, l).texto, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EtiquetaModeloPorLinha);

// A network label printer on the loopback: takes one connection per label
// and reads it to the end.
class ImpressoraLocal {
public:
    ImpressoraLocal()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(m_fd, 16) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw Erro(QStringLiteral("cannot listen on the loopback"));
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            for (;;) {
                const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c < 0)
                    return;
                char buf[4096];
                for (ssize_t r; (r = ::read(c, buf, sizeof buf)) > 0;)
                    bytes += size_t(r);
                fim = std::chrono::steady_clock::now().time_since_epoch().count();
                ::close(c);
                ++etiquetas;
            }
        });
    }
    ~ImpressoraLocal()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    quint16 porta() const { return m_porta; }
    std::atomic<size_t> bytes{0};
    std::atomic<int> etiquetas{0};
    std::atomic<std::chrono::steady_clock::rep> fim{0}; // when the last label's last byte was read

private:
    int m_fd = -1;
    quint16 m_porta = 0;
    std::thread m_thread;
};

const char* const kPlanta = R"SQL(
insert into vorta_fis.empresa (codigo_empresa, razao_social, sif) values (1, 'Frigorífico Bench', '4507');
insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao)
select p, 'P' || p, 'Produto de bancada ' || p from generate_series(1, 200) p;
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total,
                                    data_producao, data_validade, nome_terminal)
select n, lpad(n::text, 8, '0'), 1 + n % 200, 10 + (n % 1000) / 100.0, 0.65,
       date '2026-12-16' - n % 30, date '2026-12-16' + 90, 'BENCH'
  from generate_series(1, 200000) n;
insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, resolucao_impressora_zebra)
values (1, 1, 'BENCH', '1');
insert into vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) values
 (1, 'Caixa', 1,
  'SELECT L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, L.DATA_PRODUCAO, L.DATA_VALIDADE,
          replace(to_char(L.PESO, ''FM99999990.000''), ''.'', '','') AS PESO_LIQUIDO,
          replace(to_char(L.PESO + L.TARA_TOTAL, ''FM99999990.000''), ''.'', '','') AS PESO_BRUTO,
          E.RAZAO_SOCIAL, E.SIF
     FROM vorta_pcp.LOTE_ENTRADA L
     JOIN vorta_ven.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
     JOIN vorta_fis.EMPRESA E ON E.CODIGO_EMPRESA = pkg_vorta.get_empresa()
    WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA',
  '^XA^CI28^PW812^LL609
^FO30,30^A0N,36,36^FD<<RAZAO_SOCIAL>>^FS^FO30,75^A0N,28,28^FDSIF <<SIF>>^FS
^FO30,125^A0N,48,48^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO30,230^A0N,30,30^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO30,280^A0N,40,40^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS^FO30,330^A0N,30,30^FDPeso bruto: <<PESO_BRUTO>> kg^FS
^FO30,390^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS^XZ');
)SQL";

// The box query's plan must reach the stock label by its key.
bool planoPelaChave(const QString& banco)
{
    db::Query q(banco);
    q.setSql(QStringLiteral("EXPLAIN SELECT L.NUMERO_CAIXA FROM vorta_pcp.LOTE_ENTRADA L "
                            "JOIN vorta_ven.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
                            "WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    q.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsFloat(4242);
    q.open();
    bool ok = true;
    std::printf("Plan of the box query:\n");
    for (q.first(); !q.eof(); q.next()) {
        const QString l = q.field(0).asString();
        std::printf("  %s\n", qPrintable(l));
        if (l.contains(QLatin1String("Seq Scan on lote_entrada")))
            ok = false;
    }
    return ok;
}

int pontaAPonta()
{
    if (qEnvironmentVariableIsEmpty("VORTA_TEST_CLUSTER_ENV")) {
        std::printf("End to end: skipped (no private cluster; run through scripts/bench.sh)\n");
        return 0;
    }
    QTemporaryDir dir;
    qputenv("VORTA_CONFIG", dir.filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
    qputenv("ClientName", "BENCH");
    ImpressoraLocal impressora;
    {
        QSettings s(dir.filePath(QStringLiteral("vorta.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("impressoras/ZEBRA"), QStringLiteral("tcp:127.0.0.1:%1").arg(impressora.porta()));
    }
    teste::BancoTeste banco;
    std::printf("Loading 200,000 stock labels...\n");
    std::fflush(stdout);
    banco.admin(QString::fromUtf8(kPlanta));
    banco.admin(QStringLiteral("VACUUM ANALYZE"));
    const QString nome = QStringLiteral("Etiquetas");
    auto con = banco.conectar(nome);
    if (!planoPelaChave(nome)) {
        std::fprintf(stderr, "bench_etiquetas: the box query reads the stock labels whole\n");
        return 1;
    }

    constexpr int kAquecimento = 20, kAmostras = 500;
    std::vector<double> ms;
    ms.reserve(kAmostras);
    for (int i = 0; i < kAquecimento + kAmostras; ++i) {
        TParametrosEtiquetaList p;
        p.Add({QStringLiteral("ID_LOTE_ENTRADA"), double(1 + (i * 7919) % 200000), QMetaType::Double});
        const auto t0 = std::chrono::steady_clock::now();
        const int n = imprimirEtiquetasModelo({p, QStringLiteral("ZEBRA"), QString(), QString(), 1, nome});
        const auto t1 = std::chrono::steady_clock::now();
        if (n != 1) {
            std::fprintf(stderr, "bench_etiquetas: %d labels for one box\n", n);
            return 1;
        }
        if (i >= kAquecimento)
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    std::printf("End to end, one label with its query to a printer on local TCP (%d labels):\n"
                "  p50 %.2f ms  p95 %.2f ms  p99 %.2f ms  max %.2f ms  (goal p95 <= 50 ms)\n",
                kAmostras, pct(0.50), pct(0.95), pct(0.99), ms.back());
    std::fflush(stdout);

    // Through the worker: "job queued" to the last byte at the printer.
    TrabalhadorEtiquetas::Opcoes o;
    o.nomeBanco = QStringLiteral("EtiquetasFila");
    const teste::UsuarioDemo u = teste::usuarioDemo(QStringLiteral("operador"));
    o.sessao = [&] {
        SessaoEtiquetas s;
        s.opcoes = {{"host", teste::pgHost().toUtf8()}, {"port", teste::pgPort().toUtf8()},
                    {"dbname", banco.nome().toUtf8()}, {"user", u.nome.toUtf8()}, {"password", u.senha.toUtf8()}};
        return s;
    };
    TrabalhadorEtiquetas trab(o);
    std::atomic<int> falhas{0};
    QObject::connect(&trab, &TrabalhadorEtiquetas::trabalhoFalhou, &trab,
                     [&falhas](const QString&, const QStringList&, const QString& m) {
                         std::fprintf(stderr, "bench_etiquetas: job failed: %s\n", qPrintable(m));
                         ++falhas;
                     },
                     Qt::DirectConnection);
    ms.clear();
    for (int i = 0; i < kAquecimento + kAmostras; ++i) {
        const int id = 1 + (i * 7907) % 200000;
        TEtiqueta e;
        e.numeroCaixa = QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
        e.idLoteEntrada = double(id);
        e.idLayoutImpressao = 1;
        e.portaImpressora = QStringLiteral("ZEBRA");
        const int antes = impressora.etiquetas;
        const auto t0 = std::chrono::steady_clock::now();
        enfileirarEtiquetaProducao(trab, *con, e);
        const auto prazo = t0 + std::chrono::seconds(10);
        while (impressora.etiquetas == antes && falhas == 0 && std::chrono::steady_clock::now() < prazo)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (impressora.etiquetas != antes + 1 || falhas != 0) {
            std::fprintf(stderr, "bench_etiquetas: the queued job printed no label\n");
            return 1;
        }
        const std::chrono::steady_clock::time_point t1{std::chrono::steady_clock::duration(impressora.fim.load())};
        if (i >= kAquecimento)
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    trab.parar(std::chrono::seconds(5));
    std::sort(ms.begin(), ms.end());
    std::printf("Job queued to the last byte at a printer on local TCP, through the label worker (%d labels):\n"
                "  p50 %.2f ms  p95 %.2f ms  p99 %.2f ms  max %.2f ms  (goal p95 <= 50 ms)\n",
                kAmostras, pct(0.50), pct(0.95), pct(0.99), ms.back());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    try {
        return pontaAPonta();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_etiquetas: %s\n", e.what());
        return 1;
    }
}
