#pragma once
// What the screen tests on the demo plant share: the preparation every one
// starts from, the context production entry would hand over for one demo
// order, the real weighing screen opened on it, a simulator process that
// is stopped on every way out, and the counter of the sounds that reached
// the output. Each test keeps its own data and specifics.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "ContextoPesagem.h"
#include "DialogoTeste.h"
#include "ServicoSom.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

namespace vorta::teste {

using pesagem::ContextoPesagem;
using pesagem::OrdemContexto;

// The demo's orders 10001 to 10003 without a slaughter date, so the line's
// default entry mode holds; stock control version 1 without yield control;
// the demo station with a keyboard reader and no port opened (no serial
// port, its network scale unused) until a test points it at a simulator.
inline QString preparoDemo()
{
    return QStringLiteral(
        "UPDATE vorta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao IN (10001, 10002, 10003);\n"
        "UPDATE vorta.config_vorta SET versao_controle_estoque = 1, utiliza_rendimento = 0;\n"
        "UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'L', porta_leitor = NULL, terminal_sem_porta_serial = 1\n"
        " WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;\n");
}

// Order idOrdem of the demo on the line "Desossa Traseiro" (101) and the
// station BALANCA-DEMO, as production entry would hand it over.
inline ContextoPesagem contextoDe(const BancoTeste& banco, double idOrdem)
{
    ContextoPesagem ctx;
    auto v = [&](const QString& sql) { return banco.adminValor(sql); };
    const QString ordem = QString::number(qint64(idOrdem));
    ctx.linha.ID_LINHA_PRODUCAO = 101;
    ctx.linha.CODIGO_EMPRESA = 1;
    ctx.linha.forma_entrada_padrao =
        v(QStringLiteral("SELECT forma_entrada_padrao FROM vorta_pcp.linha_producao WHERE id_linha_producao = 101")).toString();
    ctx.linha.id_endereco_almoxarifado = 1001;
    ctx.linha.CODIGO_ALMOXARIFADO_PRODUCAO = 10;
    ctx.linha.id_layout_etq_entrada_desossa =
        v(QStringLiteral("SELECT id_layout_etq_entrada_desossa FROM vorta_pcp.linha_producao WHERE id_linha_producao = 101"));
    ctx.linha.localiza_op_said_prod_codbarra =
        v(QStringLiteral("SELECT localiza_op_said_prod_codbarra FROM vorta_pcp.linha_producao WHERE id_linha_producao = 101"))
            .toInt();
    auto ordemDe = [&banco](const QString& id) {
        OrdemContexto o;
        auto c = [&](const char* expr) {
            return banco.adminValor(QStringLiteral("SELECT %1 FROM vorta_pcp.ordem_producao o JOIN vorta_pcp.tabela_pcp t "
                                                   "ON t.id_tabela_pcp = o.id_tabela_pcp LEFT JOIN vorta_ven.produto p "
                                                   "ON p.sequencial_produto = o.sequencial_produto "
                                                   "LEFT JOIN vorta_pcp.familia f ON f.id_familia = t.id_familia "
                                                   "WHERE o.id_ordem_producao = %2")
                                        .arg(QLatin1String(expr), id));
        };
        o.ID_ORDEM_PRODUCAO = id.toDouble();
        o.ID_TABELA_PCP = c("o.id_tabela_pcp").toDouble();
        o.SITUACAO = c("o.situacao").toString();
        o.SITUACAO_TABELA_PCP = QStringLiteral("Iniciada");
        o.Data_Abate = c("o.data_abate").toDate();
        o.ORIGEM = c("t.origem").toString();
        o.OPERACAO = c("t.operacao").toString();
        o.FORMA_MOVIMENTACAO = c("p.forma_movimentacao").toString();
        o.ID_FAMILIA = c("t.id_familia");
        o.DESC_FAMILIA = c("f.descricao").toString();
        o.CODIGO_PRODUTO = c("p.codigo_produto");
        return o;
    };
    ctx.ordem = ordemDe(ordem);
    ctx.dataProducao = v(QStringLiteral("SELECT data FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = ") + ordem).toDate();
    ctx.NomeTerminal = QStringLiteral("BALANCA-DEMO");
    ctx.AliasTerminal = QStringLiteral("Mesa de desossa 1 (demo)");
    ctx.parametro_balanca = true;
    ctx.numero_decimais = 3;
    ctx.localizarOrdem = [ordemDe](double id) -> std::optional<OrdemContexto> {
        return ordemDe(QString::number(qint64(id)));
    };
    ctx.definirTabelaParada = [](double) {};
    ctx.iniciarParada = [](double) {};
    ctx.registrarAtividade = [] {};
    return ctx;
}

// A device simulator of this build (scale or reader), started with its
// arguments and stopped however the test ends. `endereco` is what it
// printed when ready: "127.0.0.1:PORT" for a network scale, the
// pseudo-terminal's path for a serial device.
class SimuladorAtivo {
public:
    SimuladorAtivo(const QString& programa, const QStringList& argumentos)
        : endereco(iniciarSimulador(m_processo, programa, argumentos))
    {
    }
    ~SimuladorAtivo() { parar(); }
    // Before the end, when a test must know nothing more arrives.
    void parar()
    {
        if (m_processo.state() != QProcess::NotRunning)
            pararSimulador(m_processo);
    }
    SimuladorAtivo(const SimuladorAtivo&) = delete;
    SimuladorAtivo& operator=(const SimuladorAtivo&) = delete;

    QString porta() const { return endereco.section(QLatin1Char(':'), 1); }
    // The demo station's statements to weigh on this network scale.
    QString sqlBalancaDaEstacao() const
    {
        return QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0"
                              " WHERE estacao = 'BALANCA-DEMO';"
                              "UPDATE vorta_pcp.parametro_balanca_item SET ip_porta = %1 WHERE id_parametro_balanca_item = 1")
            .arg(porta());
    }

private:
    QProcess m_processo;

public:
    const QString endereco;
};

// The real weighing screen on a demo order of a fresh private database:
// the preparation and then the test's own statements run first, then the
// screen opens with production entry's context, shown and active.
struct TelaDemo {
    explicit TelaDemo(const QString& preparo, const QString& extra = QString(), double ordem = 10001,
                      const std::function<void(ContextoPesagem&)>& ajustar = {})
        : banco({QStringLiteral("demo")})
    {
        banco.admin(preparo);
        if (!extra.isEmpty())
            banco.admin(extra);
        conexao = banco.conectar();
        ContextoPesagem ctx = contextoDe(banco, ordem);
        if (ajustar)
            ajustar(ctx);
        tela = std::make_unique<TF_PesagemDesossaDetalhe>(std::move(ctx));
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QTest::qWait(30);
    }
    ~TelaDemo()
    {
        tela.reset();
        limparDialogos();
    }
    TelaDemo(const TelaDemo&) = delete;
    TelaDemo& operator=(const TelaDemo&) = delete;

    // Stock control version 1: the product is typed and its field left.
    void digitarProduto(const QString& codigo)
    {
        tela->Edit3->setFocus();
        tela->Edit3->setText(codigo);
        emit tela->Edit3->editingFinished();
        QTest::qWait(5);
    }
    void modo(int m)
    {
        tela->rbFormaEntrada[m]->click();
        QTest::qWait(5);
    }

    BancoTeste banco;
    std::unique_ptr<db::Conexao> conexao;
    std::unique_ptr<TF_PesagemDesossaDetalhe> tela;
};

// A screen test's clean-up: answers left for boxes that never came are
// dropped, and a box nobody expected (the guard closed it) fails the test
// with its text.
inline void encerrarCaixas(GuardaDialogos& guarda)
{
    limparDialogos();
    const QStringList inesperados = guarda.tomar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1String(" | "))));
}

// The sounds that reached the output, by kind: the two files exist, so
// each sound names its own.
struct Sons {
    explicit Sons(const AmbienteIsolado& ambiente)
    {
        m_ok = ambiente.pasta() + QStringLiteral("/ok.wav");
        m_erro = ambiente.pasta() + QStringLiteral("/Erro.wav");
        for (const QString& f : {m_ok, m_erro}) {
            QFile a(f);
            QVERIFY(a.open(QIODevice::WriteOnly));
            a.write("RIFF");
        }
        QSettings s(ambiente.arquivoConfiguracao(), QSettings::IniFormat);
        s.setValue(QStringLiteral("som/ok"), m_ok);
        s.setValue(QStringLiteral("som/erro"), m_erro);
        s.sync();
        ServicoSom::instancia().setSaida([this](const ServicoSom::Toque& t) {
            if (t.arquivo == m_ok)
                ++ok;
            else
                ++erro;
            if (aoTocar)
                aoTocar();
        });
    }
    ~Sons() { ServicoSom::instancia().setSaida({}); }
    int ok = 0;
    int erro = 0;
    // Called after each sound is counted.
    std::function<void()> aoTocar;

private:
    QString m_ok, m_erro;
};

} // namespace vorta::teste
