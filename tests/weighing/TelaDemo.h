#pragma once
// What the weighing screen's tests on the demo plant share: the context
// production entry would hand over for one demo order, and the counter of
// the sounds that reached the output.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "ContextoPesagem.h"
#include "ServicoSom.h"

#include <QFile>
#include <QSettings>

namespace vorta::teste {

using pesagem::ContextoPesagem;
using pesagem::OrdemContexto;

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

// The sounds that reached the output, by kind: the two files exist, so
// each sound names its own.
struct Sons {
    explicit Sons(const AmbienteIsolado& ambiente)
    {
        m_ok = ambiente.pasta() + QStringLiteral("/ok.wav");
        m_erro = ambiente.pasta() + QStringLiteral("/Erro.wav");
        for (const QString& f : {m_ok, m_erro}) {
            QFile a(f);
            a.open(QIODevice::WriteOnly);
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
        });
    }
    ~Sons() { ServicoSom::instancia().setSaida({}); }
    int ok = 0;
    int erro = 0;

private:
    QString m_ok, m_erro;
};

} // namespace vorta::teste
