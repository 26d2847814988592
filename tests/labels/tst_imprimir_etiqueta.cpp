// Template layouts printed against the private cluster on a connection of
// their own, into a file target that captures every label: one label per
// row from a fresh template, the resolution from the call or the station,
// and every refusal (unknown layout, empty query or ZPL, a parameter the
// caller lacks or that does not bind, a placeholder no column fills, a
// resolution outside 1-3) raised before anything is sent.

#include "BancoTeste.h"
#include "Configuracao.h"
#include "Database.h"
#include "ImpressaoEtiqueta.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace vorta;
using vorta::teste::BancoTeste;

namespace {

const QString kBanco = QStringLiteral("EtiquetaTrabalho");
const QString kEstacao = QStringLiteral("BALANCA_ETQ_01");

// Layout 10: three resolutions, a label per number up to :QTD.
// 11: every ZPL column blank in its own way. 12: no query. 13: an old
// layout. 14: a placeholder the query has no column for. 15: a query that
// asks for a parameter the caller does not know. 16: one value that needs
// escaping, and an accented text.
const char* const kLayouts = R"SQL(
insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');
insert into vorta_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) values
 (10, 'Caixa', 1,
  'SELECT n AS NUMERO, ''Caixa '' || n AS DESCRICAO FROM generate_series(1, CAST(:QTD AS integer)) n ORDER BY n',
  '^XA^FO10,10^FD<<NUMERO>>^FS^FO10,40^FD<<DESCRICAO>>^FS^XZ', '^XA^FO15,15^FD<<NUMERO>>^FS^XZ',
  '^XA^FO30,30^FD<<NUMERO>>^FS^XZ'),
 (11, 'Sem ZPL', 1, 'SELECT 1 AS NUMERO', '   ', NULL, ''),
 (12, 'Sem SQL', 1, '  ', '^XA^XZ', '^XA^XZ', '^XA^XZ'),
 (13, 'Antigo', 0, 'SELECT 1 AS NUMERO', '^XA^XZ', '^XA^XZ', '^XA^XZ'),
 (14, 'Marcador sem coluna', 1, 'SELECT n AS NUMERO FROM generate_series(1, CAST(:QTD AS integer)) n',
  '^XA^FD<<NUMERO>>^FS^FD<<LOTE>>^FS^XZ', NULL, NULL),
 (15, 'Parametro desconhecido', 1, 'SELECT CAST(:QTD AS integer) AS NUMERO, CAST(:LOTE AS text) AS LOTE',
  '^XA^FD<<NUMERO>>^FS^XZ', NULL, NULL),
 (16, 'Texto', 1, 'SELECT CAST(:QTD AS integer) AS NUMERO, ''Maçã ^XZ~JA'' AS DESCRICAO',
  '^XA^FD<<NUMERO>> <<DESCRICAO>>^FS^XZ', NULL, NULL);
)SQL";

} // namespace

class TstImprimirEtiqueta : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_con;

    QString saida() const { return m_dir->filePath(QStringLiteral("etiquetas.prn")); }
    // The labels the printer received, each without its CR LF.
    QStringList recebidas() const
    {
        QFile f(saida());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("VORTA_CONFIG", m_dir->filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
        qputenv("ClientName", kEstacao.toLatin1());
        {
            QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
            s.setValue(QStringLiteral("impressoras/ZEBRA"), QStringLiteral("arquivo:") + saida());
            s.setValue(QStringLiteral("impressao/permitirArquivo"), true);
            s.setValue(QStringLiteral("impressao/inserirCI28"), false);
        }
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromUtf8(kLayouts));
        // Only the job's own connection exists: a statement on Data_Base
        // would fail the test.
        m_con = m_banco->conectar(kBanco);
    }
    void cleanup()
    {
        m_con.reset();
        m_banco.reset();
        qunsetenv("ClientName");
        qunsetenv("VORTA_CONFIG");
        m_dir.reset();
    }

    void imprimir_data();
    void imprimir();
    void valoresNaoAbremComandos();
    void consultaNaoGrava_data();
    void consultaNaoGrava();
    void resolucaoDaEstacao_data();
    void resolucaoDaEstacao();
};

void TstImprimirEtiqueta::imprimir_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("resolucao");         // given by the caller
    QTest::addColumn<QVariant>("resolucaoEstacao");  // invalid: no station row; null: NULL column
    QTest::addColumn<QVariant>("qtd");              // invalid: not supplied
    QTest::addColumn<int>("tipoQtd");
    QTest::addColumn<QString>("sqlFixa");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QString>("erro");               // empty: success

    const QVariant semEstacao;
    const QVariant estacaoNula(QMetaType::fromType<QString>());
    const int tInt = QMetaType::Int;
    const QStringList tres{QStringLiteral("^XA^FO10,10^FD1^FS^FO10,40^FDCaixa 1^FS^XZ"),
                           QStringLiteral("^XA^FO10,10^FD2^FS^FO10,40^FDCaixa 2^FS^XZ"),
                           QStringLiteral("^XA^FO10,10^FD3^FS^FO10,40^FDCaixa 3^FS^XZ")};
    const QStringList dois300{QStringLiteral("^XA^FO15,15^FD1^FS^XZ"), QStringLiteral("^XA^FO15,15^FD2^FS^XZ")};
    const QStringList um600{QStringLiteral("^XA^FO30,30^FD1^FS^XZ")};

    QTest::newRow("3 linhas, 3 etiquetas") << 10 << "1" << semEstacao << QVariant(3) << tInt << "" << tres << "";
    QTest::newRow("0 linhas, nada") << 10 << "1" << semEstacao << QVariant(0) << tInt << "" << QStringList() << "";
    QTest::newRow("consulta fixa") << 10 << "3" << semEstacao << QVariant(2) << tInt
                                   << "SELECT 1 AS NUMERO WHERE CAST(:QTD AS integer) = 2" << um600 << "";
    QTest::newRow("sem estacao: 203 dpi") << 10 << "" << semEstacao << QVariant(3) << tInt << "" << tres << "";
    QTest::newRow("estacao NULL: 203 dpi") << 10 << "" << estacaoNula << QVariant(3) << tInt << "" << tres << "";
    QTest::newRow("estacao em branco: 203 dpi") << 10 << " " << QVariant(QStringLiteral(" ")) << QVariant(3) << tInt << ""
                                                << tres << "";
    QTest::newRow("estacao 300 dpi") << 10 << "" << QVariant(QStringLiteral("2")) << QVariant(2) << tInt << "" << dois300
                                     << "";
    QTest::newRow("dada vence a estacao") << 10 << "3" << QVariant(QStringLiteral("2")) << QVariant(1) << tInt << ""
                                          << um600 << "";
    QTest::newRow("resolucao dada 4") << 10 << "4" << semEstacao << QVariant(3) << tInt << "" << QStringList()
                                      << "Resolução da impressora (4) inválida para o Layout Etiqueta (10)";
    QTest::newRow("resolucao da estacao 5") << 10 << "" << QVariant(QStringLiteral("5")) << QVariant(3) << tInt << ""
                                            << QStringList() << "Resolução da impressora (5) inválida";
    QTest::newRow("layout desconhecido") << 99 << "1" << semEstacao << QVariant(3) << tInt << "" << QStringList()
                                         << "Layout Etiqueta (99) não localizado. Por favor verifique.";
    QTest::newRow("layout antigo") << 13 << "1" << semEstacao << QVariant(3) << tInt << "" << QStringList()
                                   << "Layout Etiqueta (13) não localizado. Por favor verifique.";
    QTest::newRow("SQL vazio") << 12 << "1" << semEstacao << QVariant(3) << tInt << "" << QStringList()
                               << "O campo Comando SQL do Layout Etiqueta (12) está vazio. Por favor verifique.";
    for (const auto& [res, dpi] : {std::pair{"1", "203"}, std::pair{"2", "300"}, std::pair{"3", "600"}})
        QTest::newRow(qPrintable(QStringLiteral("ZPL %1 dpi vazio").arg(QLatin1String(dpi))))
            << 11 << QString::fromLatin1(res) << semEstacao << QVariant(3) << tInt << "" << QStringList()
            << QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (11) está vazio. Por favor verifique.")
                   .arg(QLatin1String(dpi));
    QTest::newRow("parametro ausente") << 15 << "1" << semEstacao << QVariant(3) << tInt << "" << QStringList()
                                       << "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (15) não previsto na "
                                          "Rotina de Impressão";
    QTest::newRow("nenhum parametro") << 10 << "1" << semEstacao << QVariant() << tInt << "" << QStringList()
                                      << "Parâmetro (QTD) informado no SQL do Layout de Etiqueta (10) não previsto";
    QTest::newRow("valor que nao liga") << 10 << "1" << semEstacao << QVariant(QStringLiteral("três")) << tInt << ""
                                        << QStringList()
                                        << QStringLiteral("Atenção Problemas no parâmetro QTD com valor três e tipo de dados %1")
                                               .arg(tInt);
    QTest::newRow("marcador sem coluna") << 14 << "1" << semEstacao << QVariant(2) << tInt << "" << QStringList()
                                         << "O marcador <<LOTE>> do Código ZPL 203 dpi do Layout Etiqueta (14)";
}

void TstImprimirEtiqueta::imprimir()
{
    QFETCH(int, layout);
    QFETCH(QString, resolucao);
    QFETCH(QVariant, resolucaoEstacao);
    QFETCH(QVariant, qtd);
    QFETCH(int, tipoQtd);
    QFETCH(QString, sqlFixa);
    QFETCH(QStringList, esperadas);
    QFETCH(QString, erro);

    if (resolucaoEstacao.isValid()) {
        m_banco->admin(QStringLiteral("insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
                                      "estacao, resolucao_impressora_zebra) values (1, 1, '%1', %2)")
                           .arg(kEstacao, resolucaoEstacao.isNull() ? QStringLiteral("NULL")
                                                                     : QLatin1Char('\'') + resolucaoEstacao.toString()
                                                                           + QLatin1Char('\'')));
        // Another company's row for the same station must not count.
        m_banco->admin(QStringLiteral("insert into vorta_fis.empresa (codigo_empresa, razao_social) values (2, 'Outra');"
                                      "insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
                                      "estacao, resolucao_impressora_zebra) values (2, 2, '%1', '9')")
                           .arg(kEstacao));
    }
    TParametrosEtiquetaList parametros;
    parametros.Add({QStringLiteral("DESCONHECIDO"), QStringLiteral("x"), QMetaType::QString});
    if (qtd.isValid())
        parametros.Add({QStringLiteral("qtd"), qtd, QMetaType::Type(tipoQtd)});

    QString mensagem;
    int enviadas = -1;
    try {
        enviadas = imprimirEtiquetasModelo({parametros, QStringLiteral("ZEBRA"), sqlFixa, resolucao, double(layout), kBanco});
    } catch (const Erro& e) {
        mensagem = e.mensagem();
    }
    const QVariant uso = m_banco->adminValor(
        QStringLiteral("select data_utilizacao from vorta_ven.layout_exp where id_layout_exp = %1").arg(layout));
    if (erro.isEmpty()) {
        QCOMPARE(mensagem, QString());
        QCOMPARE(enviadas, int(esperadas.size()));
        // The plant's entry reports true for an empty result, too.
        QVERIFY(esperadas.isEmpty() || !uso.isNull());
    } else {
        QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
        QVERIFY(uso.isNull());
    }
    QCOMPARE(recebidas(), esperadas);
}

// A value in field data can't end the label, reset the printer or change
// the character set, and an accented text arrives as UTF-8.
void TstImprimirEtiqueta::valoresNaoAbremComandos()
{
    TParametrosEtiquetaList parametros;
    parametros.Add({QStringLiteral("QTD"), 7.0, QMetaType::Double});
    QVERIFY(imprimirEtiqueta(parametros, QStringLiteral("ZEBRA"), QString(), QStringLiteral("1"), 16, kBanco));
    QCOMPARE(recebidas(), QStringList{QStringLiteral("^XA^FH^FD7 Maçã _5EXZ_7EJA^FS^XZ")});
}

// A template's query runs at the top level, where a data-modifying WITH or a
// writing function would run in the printing session: it is refused, on
// its own and inside the caller's transaction, which goes on writing.
void TstImprimirEtiqueta::consultaNaoGrava_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("naTransacao");
    const QString apaga = QStringLiteral(
        "WITH x AS (DELETE FROM vorta.clausula_in RETURNING 1) SELECT count(*) AS NUMERO, 'x' AS DESCRICAO, "
        "CAST(:QTD AS integer) AS q FROM x");
    const QString funcao = QStringLiteral(
        "SELECT 1 AS NUMERO, CAST(pkg_layout_exp.setar_data_utilizacao(12) AS text) AS DESCRICAO, "
        "CAST(:QTD AS integer) AS q");
    QTest::newRow("CTE que apaga") << apaga << false;
    QTest::newRow("CTE que apaga, na transacao") << apaga << true;
    QTest::newRow("funcao que grava") << funcao << false;
    QTest::newRow("funcao que grava, na transacao") << funcao << true;
}

void TstImprimirEtiqueta::consultaNaoGrava()
{
    QFETCH(QString, sql);
    QFETCH(bool, naTransacao);
    db::Conexao& c = *m_con;
    auto contar = [&] {
        db::Query q(kBanco);
        q.setSql(QStringLiteral("select count(*) as n from vorta.clausula_in"));
        q.open();
        return q.fieldByName(QStringLiteral("N")).value().toInt();
    };
    db::Query ins(kBanco);
    ins.setSql(QStringLiteral("insert into vorta.clausula_in (chave, numero) values (1, 1)"));
    ins.execSql();
    TParametrosEtiquetaList parametros;
    parametros.Add({QStringLiteral("QTD"), 1, QMetaType::Int});
    QString mensagem;
    try {
        auto imprimir = [&] {
            imprimirEtiquetasModelo({parametros, QStringLiteral("ZEBRA"), sql, QStringLiteral("1"), 10, kBanco});
        };
        if (naTransacao)
            db::emTransacao(c, [&] {
                ins.execSql();
                imprimir();
            });
        else
            imprimir();
    } catch (const Erro& e) {
        mensagem = e.mensagem();
    }
    QVERIFY2(mensagem.contains(QLatin1String("read-only")), qPrintable(mensagem));
    QVERIFY(!c.emTransacao());
    QCOMPARE(contar(), 1);
    QCOMPARE(recebidas(), QStringList());
    QVERIFY(m_banco->adminValor(QStringLiteral("select data_utilizacao from vorta_ven.layout_exp where id_layout_exp = 12"))
                .isNull());

    // A harmless one inside the caller's transaction: the writes before and
    // after it are committed.
    db::emTransacao(c, [&] {
        ins.execSql();
        QCOMPARE(imprimirEtiquetasModelo({parametros, QStringLiteral("ZEBRA"), QString(), QStringLiteral("1"), 10, kBanco}),
                 1);
        ins.execSql();
    });
    QCOMPARE(contar(), 3);
}

// The station's row is found however its name was typed in the station
// register (the terminal name is always upper case), and a row spelled
// exactly as the terminal wins over one that differs only by case.
void TstImprimirEtiqueta::resolucaoDaEstacao_data()
{
    QTest::addColumn<QStringList>("estacoes");  // stored names; the n-th gets resolution n + 2
    QTest::addColumn<QString>("esperada");       // "1": no row of this station

    QTest::newRow("mesma grafia") << QStringList{kEstacao} << "2";
    QTest::newRow("minusculas") << QStringList{kEstacao.toLower()} << "2";
    QTest::newRow("misturada") << QStringList{QStringLiteral("Balanca_Etq_01")} << "2";
    QTest::newRow("outra estacao") << QStringList{QStringLiteral("balanca_etq_02")} << "1";
    QTest::newRow("exata vence a minuscula") << QStringList{kEstacao.toLower(), kEstacao} << "3";
    QTest::newRow("exata antes da minuscula") << QStringList{kEstacao, kEstacao.toLower()} << "2";
}

void TstImprimirEtiqueta::resolucaoDaEstacao()
{
    QFETCH(QStringList, estacoes);
    QFETCH(QString, esperada);
    for (int i = 0; i < estacoes.size(); ++i)
        m_banco->admin(QStringLiteral("insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
                                      "estacao, resolucao_impressora_zebra) values (%1, 1, '%2', '%3')")
                           .arg(i + 1)
                           .arg(estacoes[i])
                           .arg(i + 2));
    QCOMPARE(resolucaoImpressoraEstacao(kBanco), esperada);
}

QTEST_GUILESS_MAIN(TstImprimirEtiqueta)
#include "tst_imprimir_etiqueta.moc"
