// Reading a label on the real weighing screen (demo plant, private cluster,
// offscreen): a table of codes handed to the packet handler, each checked
// for its outcome on the screen and in the database — the fields and the
// weighing opened or the one row recorded with one success sound; or the
// refusal's text, font size, error sounds and exactly its clean-up, with
// nothing written. Mode Leitor e Balança end to end with a serial reader:
// the label read, the simulated scale's stable weight and F5 record one row
// on that label. Then a hook rack read piece by piece into the label
// dialog, recorded from the dialog's rows.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "TelaDemo.h"
#include "ConexoesBalanca.h"
#include "DialogoTeste.h"
#include "ServicoSom.h"
#include "PortaSerial.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// Order 10001 of the demo ("Desossa Traseiro", product 1001, internal
// market) as preparoDemo() leaves it (no slaughter date, stock control
// version 1, a keyboard reader and no port). Box labels are 12 characters (factory code, then the
// 8-digit box number); traceability labels carry their own code as box
// number (the demo's 16-character layout). In stock room 10 of company 1:
//   00055501, 00055502, 00055505  product 1001, 96.4, 97 and 96 kg
//   00055503            product 1010 (not the order's)
//   00055504            product 1001, an open devolution
//   R0000000001001A1, R0000000001001B1, R0000000001003B1, R0000000001001A2
//                       pieces of product 1001 of the demo carcasses
const char* kPreparo = R"SQL(
UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1;
UPDATE vorta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 101;
UPDATE vorta_pcp.parametros SET localiza_materia_prima_desossa = 0 WHERE codigo_empresa = 1;
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,
  codigo_almoxarifado, data_validade, expedido, especie_movimento, liberado) VALUES
 (990001, '00055501', 1, 96.400, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990002, '00055502', 1, 97.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990003, '00055503', 3, 20.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990004, '00055504', 1, 95.000, 1, 10, vorta.sysdate()::date + 30, 0, 'DEV', 0),
 (990005, '00055505', 1, 96.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990011, 'R0000000001001A1', 1, 95.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990012, 'R0000000001001B1', 1, 95.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990013, 'R0000000001003B1', 1, 95.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1),
 (990014, 'R0000000001001A2', 1, 95.000, 1, 10, vorta.sysdate()::date + 30, 0, NULL, 1);
)SQL";

// A piece label printed with its side as a digit.
const char* kLadoDigito = "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
                          " quantidade, codigo_almoxarifado, data_validade, expedido, liberado) VALUES"
                          " (990015, 'R000000000100111', 1, 95, 1, 10, vorta.sysdate()::date + 30, 0, 1);";

// The screen prints quartering labels: traceability labels are read
// against the carcass in mode Leitor e Balança.
const char* kProcessoEtiqueta = "UPDATE vorta.config_vorta SET imprimir_etq_quarteio = 1;";

// A box the screen shows: its visible text and, for the message form, the
// font size of its text.
struct Caixa {
    QString texto;
    int fonte = 0;
    int vezes = 0;
};

AcaoDialogo lerCaixa(std::shared_ptr<Caixa> c)
{
    return [c](QWidget* w) {
        ++c->vezes;
        c->texto = textoVisivel(w);
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblPnlMsg")); l && l->isVisibleTo(w))
            c->fonte = l->font().pointSize();
        aceitar()(w);
    };
}

struct Tela : TelaDemo {
    explicit Tela(const QString& extra = QString())
        : TelaDemo(preparoDemo() + QString::fromUtf8(kPreparo), extra)
    {
        digitarProduto(QStringLiteral("1001"));
    }
    qint64 valor(const QString& sql) const { return banco.adminValor(sql).toLongLong(); }
    qint64 pesagens() const { return valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa")); }
    // A digest of everything a read could write.
    QString impressao() const
    {
        return banco
            .adminValor(QStringLiteral(
                "SELECT md5(coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.lote_entrada t), '')"
                " || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.pesagem_desossa t), '')"
                " || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.quarteio t), '')"
                " || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.registro_abate t), ''))"))
            .toString();
    }
    // One code through the packet handler; the first box it shows is read
    // and closed.
    std::shared_ptr<Caixa> ler(const QString& codigo)
    {
        auto c = std::make_shared<Caixa>();
        responderDialogo(lerCaixa(c));
        tela->DataPacketLeitorPacket(codigo);
        QTest::qWait(5);
        limparDialogos();
        return c;
    }
};

} // namespace

class TstLeituraTela : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    GuardaDialogos m_guarda;

private slots:
    void cleanup() { encerrarCaixas(m_guarda); }

    // Each code through the real handler. Accepted: mode Leitor records one
    // row with one success sound; mode Leitor e Balança opens the weighing.
    // Refused: the box's text and size, the error sounds, the clean-up the
    // refusal names on the label field, the code, v_erro and erroUSB, and
    // nothing written.
    void codigos_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");        // empty: accepted
        QTest::addColumn<int>("fonte");
        QTest::addColumn<int>("sonsErro");
        QTest::addColumn<bool>("etiquetaLimpa");   // Edit6 empty afterwards
        QTest::addColumn<bool>("vErro");
        QTest::addColumn<bool>("erroUSB");
        QTest::addColumn<int>("gravadas");         // weighing rows written
        QTest::addColumn<bool>("pesando");         // the weighing is open afterwards

        const int L = feLeitor;
        const int A = feLeitorBalanca;
        const QString nada;
        const QString jaPesada = QStringLiteral(
            "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
            " sequencial_produto, data_movimento, id_lote_entrada, etiqueta_rastreabilidade)"
            " VALUES (990100, 10001, 990, 90, 1, vorta.sysdate(), %1, %2)");

        QTest::newRow("box, Leitor: one row recorded")
            << L << nada << "000100055501" << nada << 0 << 0 << true << false << false << 1 << false;
        QTest::newRow("box, Leitor e Balança: the weighing opens")
            << A << nada << "000100055501" << nada << 0 << 0 << false << false << false << 0 << true;
        QTest::newRow("NUL inside the code is dropped before the look-up")
            << L << nada << QStringLiteral("00010005") + QChar(0) + QStringLiteral("5501") << nada << 0 << 0
            << true << false << false << 1 << false;
        // The box/piece step's short clean-up: no v_erro.
        QTest::newRow("not in stock: short clean-up")
            << L << nada << "000100099999" << "Etiqueta não localizada no estoque!" << 27 << 2 << true
            << false << false << 0 << false;
        // The rejection clean-up with the keyboard reader of mode 3: the
        // label field emptied, the reader flag set.
        QTest::newRow("already weighed: rejection clean-up")
            << A << jaPesada.arg(QStringLiteral("990001"), QStringLiteral("NULL")) << "000100055501"
            << "Etiqueta já lida na Desossa!" << 24 << 2 << true << true << true << 0 << false;
        // The handler's own clean-up: only the message form's sound.
        QTest::newRow("open devolution: handler clean-up")
            << L << nada << "000100055504"
            << QStringLiteral("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em "
                              "aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!")
            << 20 << 1 << true << true << false << 0 << false;
        // A silent abort: the product of another raw material ends the code
        // with its message and the weighing closed.
        QTest::newRow("another product: silent abort")
            << A << nada << "000100055503"
            << "Etiqueta não pertence ao produto selecionado! Etiqueta do produto 1010 - Ponta de agulha" << 18 << 2
            << true << true << false << 0 << false;
        QTest::newRow("hook rack in mode Leitor e Balança")
            << A << nada << "G000000000000007"
            << "É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! " << 20 << 2
            << true << true << true << 0 << false;
        QTest::newRow("grouped pallet in mode Leitor")
            << L << nada << "OP0000012340000100"
            << "É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por "
               "Lote! "
            << 20 << 2 << true << true << true << 0 << false;
        // The side as a letter and as a digit is the same piece.
        QTest::newRow("R side A, accepted")
            << A << QString::fromLatin1(kProcessoEtiqueta) << "R0000000001001A1" << nada << 0 << 0 << false
            << false << false << 0 << true;
        // Tables 1001 and 1002 both take product 1001 today.
        QTest::newRow("R, two active orders for the product")
            << A << QString::fromLatin1(kProcessoEtiqueta)
                   + "UPDATE vorta_pcp.parametros SET localiza_materia_prima_desossa = 1 WHERE codigo_empresa = 1;"
            << "R0000000001001A1" << "Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima O.P: 1001"
            << 20 << 1 << true << true << false << 0 << false;
        QTest::newRow("R side A, weighed as side 1")
            << A << QString::fromLatin1(kProcessoEtiqueta) + jaPesada.arg(QStringLiteral("NULL"), QStringLiteral("'R000000000100111'"))
            << "R0000000001001A1" << "Etiqueta já Lida!" << 30 << 2 << true << true << true << 0 << false;
        QTest::newRow("R side 1, weighed as side A")
            << A << QString::fromLatin1(kProcessoEtiqueta) + QString::fromLatin1(kLadoDigito) + jaPesada.arg(QStringLiteral("NULL"), QStringLiteral("'R0000000001001A1'"))
            << "R000000000100111" << "Etiqueta já Lida!" << 30 << 2 << true << true << true << 0 << false;
    }

    void codigos()
    {
        QFETCH(int, modo);
        QFETCH(QString, fixture);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        QFETCH(int, sonsErro);
        QFETCH(bool, etiquetaLimpa);
        QFETCH(bool, vErro);
        QFETCH(bool, erroUSB);
        QFETCH(int, gravadas);
        QFETCH(bool, pesando);

        Tela t(fixture);
        t.modo(modo);
        // The keyboard reader types into the label field in both reader modes.
        QVERIFY(t.tela->CheckBox2->isChecked());
        const qint64 antes = t.pesagens();
        const QString impressao = t.impressao();
        Sons sons(m_ambiente);

        const auto caixa = t.ler(codigo);

        if (texto.isEmpty()) {
            QCOMPARE(caixa->vezes, 0);
            QCOMPARE(sons.erro, 0);
            QVERIFY(!t.tela->estado().v_erro);
            QCOMPARE(t.tela->Edit3->text(), QStringLiteral("1001"));
        } else {
            QCOMPARE(caixa->vezes, 1);
            QVERIFY2(caixa->texto.contains(texto), qPrintable(caixa->texto));
            QCOMPARE(caixa->fonte, fonte);
            QCOMPARE(sons.erro, sonsErro);
            QCOMPARE(sons.ok, 0);
            QCOMPARE(t.impressao(), impressao);
        }
        QCOMPARE(t.pesagens() - antes, qint64(gravadas));
        QCOMPARE(sons.ok, gravadas);
        if (gravadas == 1) {
            // The label's own row, with the label's weight.
            QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada = 990001")),
                     qint64(1));
        }
        QCOMPARE(t.tela->Edit6->text().isEmpty(), etiquetaLimpa);
        QVERIFY(t.tela->estado().CodBarra.isEmpty());
        QCOMPARE(t.tela->estado().v_erro, vErro);
        QCOMPARE(t.tela->estado().erroUSB, erroUSB);
        QCOMPARE(t.tela->Pesando(), pesando);
        QVERIFY(!t.tela->processandoCodigo());
    }

    // A code handed over while another one is processed (here: from inside
    // the first code's refusal box) is not lost: it is read when the box
    // closes, once, the newest only. Inside a rack or pallet run it is
    // refused with the error sound instead (tst_leitura_lote_tela).
    void codigoDuranteRecusaLidoDepois()
    {
        Tela t;
        t.modo(feLeitor);
        Sons sons(m_ambiente);
        const qint64 antes = t.pesagens();
        int caixas = 0;
        responderDialogo([&](QWidget* w) {
            ++caixas;
            t.tela->DataPacketLeitorPacket(QStringLiteral("000100099998"));
            t.tela->DataPacketLeitorPacket(QStringLiteral("000100055501"));
            aceitar()(w);
        });
        t.tela->DataPacketLeitorPacket(QStringLiteral("000100099999"));
        QVERIFY(esperarAte([&] { return t.pesagens() == antes + 1; }, 3000));
        QTest::qWait(50);
        QCOMPARE(caixas, 1);
        QCOMPARE(t.pesagens(), antes + 1);
        QCOMPARE(sons.ok, 1);
        QVERIFY(!t.tela->processandoCodigo());
    }

    // The serial reader end to end: the simulated reader on a
    // pseudo-terminal, framed as the station says (STX ... CR), mode
    // Leitor. A code with a NUL inside is read as the label; a double scan
    // records once; a code scanned while
    // a refusal box is up is read when the box closes;
    // and the reader reads again afterwards. No database error box.
    void leitorSerial()
    {
        QProcess leitor;
        const QString pty = iniciarSimulador(leitor, QStringLiteral(VORTA_READER_SIM),
                                             {QStringLiteral("--inicio"), QStringLiteral("\\x02"),
                                              QStringLiteral("--fim"), QStringLiteral("\\r")});
        QVERIFY2(pty.startsWith(QStringLiteral("/dev/")), qPrintable(pty));
        struct Parar {
            QProcess& p;
            ~Parar() { pararSimulador(p); }
        } parar{leitor};
        // With its ports open the station also reaches its scale: the
        // simulated one, empty.
        QProcess balanca;
        const QString endereco = iniciarSimulador(balanca, QStringLiteral(VORTA_SCALE_SIM),
                                                  {QStringLiteral("--tcp"), QStringLiteral("0"),
                                                   QStringLiteral("--intervalo"), QStringLiteral("200")});
        QVERIFY2(endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(endereco));
        struct PararBalanca {
            QProcess& p;
            ~PararBalanca() { pararSimulador(p); }
        } pararBalanca{balanca};
        Tela t(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = '%1',"
                              " terminal_sem_porta_serial = 0 WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;"
                              "UPDATE vorta_pcp.parametro_balanca_item SET ip_porta = %2 WHERE id_parametro_balanca_item = 1")
                   .arg(pty, endereco.section(QLatin1Char(':'), 1)));
        t.modo(feLeitor);
        QVERIFY(esperarAte([&] { return t.tela->ComPortLeitor->conectado(); }, 3000));
        Sons sons(m_ambiente);
        const qint64 antes = t.pesagens();
        const auto enviar = [&](const QByteArray& codigos) { leitor.write(codigos + "\n"); };
        const auto gravadas = [&](int id) {
            return t.valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada = %1")
                               .arg(id));
        };

        enviar(QByteArray("00010005") + '\0' + QByteArray("5501"));
        QVERIFY(esperarAte([&] { return gravadas(990001) == 1; }, 5000));

        // A double scan: the second code either arrives while the first is
        // processed (dropped with the paused reader's bytes) or right after
        // it (refused: the first consumed the label). Once, either way.
        auto repetida = std::make_shared<Caixa>();
        responderDialogo(lerCaixa(repetida));
        enviar("000100055502\n000100055502");
        QVERIFY(esperarAte([&] { return gravadas(990002) == 1; }, 5000));
        QTest::qWait(600);
        limparDialogos();
        QCOMPARE(gravadas(990002), qint64(1));
        QVERIFY(repetida->vezes <= 1);
        if (repetida->vezes == 1)
            QVERIFY2(repetida->texto.contains(QStringLiteral("Etiqueta não localizada no estoque!")),
                     qPrintable(repetida->texto));

        int caixas = 0;
        responderDialogo([&](QWidget* w) {
            ++caixas;
            // Scanned while the refusal is up, and given time to arrive. A
            // box it might open would be answered too, so nothing waits on
            // it; it must open none.
            responderDialogo(aceitar());
            enviar("000100055505");
            QTest::qWait(400);
            aceitar()(w);
        });
        enviar("000100099999");
        QVERIFY(esperarAte([&] { return caixas == 1; }, 5000));
        // Read once the box closed, without scanning it again.
        QVERIFY(esperarAte([&] { return gravadas(990005) == 1; }, 5000));
        QTest::qWait(400);
        QCOMPARE(dialogosPendentes(), 1);
        limparDialogos();
        QCOMPARE(gravadas(990005), qint64(1));
        QCOMPARE(sons.ok, 3);
        QCOMPARE(t.pesagens(), antes + 3);
    }

    // Mode Leitor e Balança end to end, as the station reads: the code from
    // the serial reader (the label field is not editable), the weighing
    // opens, the simulated scale gives a stable weight and F5 records it
    // against the label just read: one row, the label consumed, one success
    // sound, and the screen waits for the next label.
    void leitorBalancaGrava_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("idLote");
        QTest::addColumn<QString>("rastreabilidade"); // the row's traceability label, side as a digit

        // A box is weighed on the scale where the plant breaks cold
        // carcasses; a traceability label needs no such setting.
        QTest::newRow("box label")
            << QStringLiteral("UPDATE vorta_pcp.parametros SET utiliza_quebra_frio_desossa = 1 WHERE codigo_empresa = 1;")
            << QStringLiteral("000100055501") << qint64(990001) << QStringLiteral("000100055501");
        QTest::newRow("R traceability label") << QString::fromLatin1(kProcessoEtiqueta)
                                              << QStringLiteral("R0000000001001A2") << qint64(990014)
                                              << QStringLiteral("R000000000100112");
    }

    void leitorBalancaGrava()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, codigo);
        QFETCH(qint64, idLote);
        QFETCH(QString, rastreabilidade);

        QProcess balanca;
        const QString endereco = iniciarSimulador(
            balanca, QStringLiteral(VORTA_SCALE_SIM),
            {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"), QStringLiteral("20"),
             QStringLiteral("--carga"), QStringLiteral("pausa 8000"), QStringLiteral("--carga"),
             QStringLiteral("carga 96.000 300 60000")});
        QVERIFY2(endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(endereco));
        struct Parar {
            QProcess& p;
            ~Parar() { pararSimulador(p); }
        } parar{balanca};
        QProcess leitor;
        const QString pty = iniciarSimulador(leitor, QStringLiteral(VORTA_READER_SIM),
                                             {QStringLiteral("--inicio"), QStringLiteral("\\x02"),
                                              QStringLiteral("--fim"), QStringLiteral("\\r")});
        QVERIFY2(pty.startsWith(QStringLiteral("/dev/")), qPrintable(pty));
        struct PararLeitor {
            QProcess& p;
            ~PararLeitor() { pararSimulador(p); }
        } pararLeitor{leitor};
        Tela t(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = '%1',"
                              " terminal_sem_porta_serial = 0 WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;"
                              "UPDATE vorta_pcp.parametro_balanca_item SET ip_porta = %2 WHERE id_parametro_balanca_item = 1;"
                              "UPDATE vorta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 1000"
                              " WHERE codigo_empresa = 1;")
                   .arg(pty, endereco.section(QLatin1Char(':'), 1))
               + fixture);
        t.modo(feLeitorBalanca);
        QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
        t.tela->CheckBox1->setChecked(false); // F5 by hand
        QVERIFY(!t.tela->CheckBox2->isChecked());
        Sons sons(m_ambiente);
        const qint64 antes = t.pesagens();

        // Scanned: the reader must be open in this mode, also when the
        // screen came from one that closed it.
        QVERIFY(esperarAte([&] { return t.tela->ComPortLeitor->conectado(); }, 3000));
        auto lida = std::make_shared<Caixa>();
        responderDialogo(lerCaixa(lida));
        leitor.write(codigo.toLatin1() + "\n");
        QVERIFY2(esperarAte([&] { return !t.tela->f1LeAbrir(); }, 5000), "the label opens the weighing");
        limparDialogos();
        QVERIFY2(lida->vezes == 0, qPrintable(lida->texto));
        QVERIFY(t.tela->Pesando());

        QVERIFY(esperarAte([&] { return t.tela->B_Confirma->isEnabled() && t.tela->Nova_Pesagem(); }, 25000));
        // The scale's weight less the product's tares.
        const qint64 liquido = t.tela->Peso_Gravar();
        QVERIFY(liquido > 0 && liquido <= 96000);
        auto caixa = std::make_shared<Caixa>();
        responderDialogo(lerCaixa(caixa));
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : t.tela.get();
        QTest::keyClick(alvo, Qt::Key_F5);
        QTest::qWait(5);
        limparDialogos();
        QVERIFY2(caixa->vezes == 0, qPrintable(caixa->texto));

        QCOMPARE(t.pesagens() - antes, qint64(1));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada = %1"
                                        " AND forma_entrada = 'A' AND etiqueta_rastreabilidade IN ('%2', '%4')"
                                        " AND CAST(ROUND(peso * 1000) AS bigint) = %3")
                             .arg(idLote)
                             .arg(rastreabilidade)
                             .arg(liquido)
                             .arg(codigo)),
                 qint64(1));
        QCOMPARE(sons.ok, 1);
        QCOMPARE(sons.erro, 0);
        // The label is spent: the screen waits for the next one.
        QVERIFY(t.tela->Edit6->text().isEmpty());
        QVERIFY(t.tela->f1LeAbrir());
        QVERIFY(!t.conexao->emTransacao());
    }

    // A hook rack of 3 pieces read label by label in mode Leitor e Balança:
    // the labels go into the dialog, the third opens the weighing, a fourth
    // is refused, and the confirmation records the 3 pieces from the
    // dialog's rows; the dialog goes after the recording.
    void gancheiraAcumulada()
    {
        Tela t(QString::fromLatin1(kProcessoEtiqueta));
        t.modo(feLeitorBalanca);
        t.tela->cbGancheira->setChecked(true);
        t.tela->SpinGancheira->setValue(3);
        QVERIFY(t.tela->f1LeAbrir());
        const QStringList pecas{QStringLiteral("R0000000001001A1"), QStringLiteral("R0000000001001B1"),
                                QStringLiteral("R0000000001003B1")};
        for (int i = 0; i < 2; ++i) {
            const auto c = t.ler(pecas[i]);
            QVERIFY2(c->vezes == 0, qPrintable(c->texto));
            QVERIFY(t.tela->leituraEtiquetas());
            QCOMPARE(t.tela->leituraEtiquetas()->quantidadeLidas(), i + 1);
            QVERIFY2(t.tela->f1LeAbrir(), "the weighing opens only with every piece read");
        }
        // The same piece again is not a new piece.
        const auto repetida = t.ler(pecas[0]);
        QVERIFY2(repetida->texto.contains(QStringLiteral("Etiqueta já Lida!")), qPrintable(repetida->texto));
        QCOMPARE(t.tela->leituraEtiquetas()->quantidadeLidas(), 2);

        const auto terceira = t.ler(pecas[2]);
        QVERIFY2(terceira->vezes == 0, qPrintable(terceira->texto));
        QCOMPARE(t.tela->leituraEtiquetas()->quantidadeLidas(), 3);
        QVERIFY2(!t.tela->f1LeAbrir(), "the third label opens the weighing");
        QVERIFY(t.tela->Pesando());

        Sons sons(m_ambiente);
        const auto quarta = t.ler(QStringLiteral("R0000000001001A2"));
        QVERIFY2(quarta->texto.contains(QStringLiteral("Já foram lidas todas as 3 etiquetas informadas na Gancheira!\n"
                                                       "Pese o Produto ou aumente a quantidade de Peças da Gancheira.")),
                 qPrintable(quarta->texto));
        QCOMPARE(quarta->fonte, 20);
        QCOMPARE(sons.erro, 1); // the message form's own only
        QCOMPARE(t.tela->leituraEtiquetas()->quantidadeLidas(), 3);
        QVERIFY(t.tela->Pesando());

        // The scale gives the rack's weight; the confirmation records it.
        const qint64 antes = t.pesagens();
        t.tela->leitura().setPesoGravar(285000);
        t.tela->leitura().setNovaPesagem(true);
        t.tela->B_Confirma->setEnabled(true);
        auto caixa = std::make_shared<Caixa>();
        responderDialogo(lerCaixa(caixa));
        PedidoGravacao pedido;
        t.tela->gravacao = [&pedido](const PedidoGravacao& p) {
            pedido = p;
            return gravarPesagem(p);
        };
        t.tela->B_Confirma->click();
        // The recording got the dialog's rows, one per piece.
        QVERIFY(pedido.gancheiraPorEtiqueta);
        QCOMPARE(pedido.linhasGancheira.size(), 3);
        QTest::qWait(20);
        limparDialogos();
        QVERIFY2(caixa->vezes == 0, qPrintable(caixa->texto));
        QCOMPARE(t.pesagens() - antes, qint64(3));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(DISTINCT etiqueta_rastreabilidade) FROM vorta_pec.pesagem_desossa "
                                        "WHERE etiqueta_rastreabilidade IN ('R000000000100111', 'R000000000100121',"
                                        " 'R000000000100321') AND id_ordem_producao = 10001")),
                 qint64(3));
        QCOMPARE(sons.ok, 1);
        QTRY_VERIFY(!t.tela->leituraEtiquetas());
    }

    // A box of a pallet that is dismantled automatically, read through the
    // real handler: the weighing that consumes the box dismantles the
    // pallet in its own commit; a weighing refused at confirmation (by the
    // checks, or under the recording's locks after the dismantle ran)
    // leaves it assembled; and in mode Leitor e Balança a label read after
    // it takes its place, so the pallet of a label not weighed stays whole.
    void desmontagemAutomatica_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("recusa");       // empty: recorded
        QTest::addColumn<qint64>("gravada");       // the label of the row recorded, 0 = none
        QTest::addColumn<bool>("desmontado");
        QTest::addColumn<qint64>("palletLido");    // the pallet the screen still holds for the read label

        const QString pallet = QStringLiteral("000100057001");
        const QString leitorBalanca = QStringLiteral(
            "UPDATE vorta_pcp.parametros SET utiliza_quebra_frio_desossa = 1, limite_peso_minimo = 0,"
            " limite_peso_maximo = 1000 WHERE codigo_empresa = 1;");
        QTest::newRow("Leitor: recorded and dismantled")
            << int(feLeitor) << QString() << QStringList{pallet} << QString() << qint64(990701) << true << qint64(0);
        QTest::newRow("Leitor: refused by the confirmation's checks")
            << int(feLeitor)
            << QStringLiteral("UPDATE vorta_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1001;")
            << QStringList{pallet} << QStringLiteral("Ordem de Produção já conclúida!") << qint64(0) << false
            << qint64(990700);
        // Another station weighs the box between the read and the recording:
        // refused under the label's lock, after the dismantle ran.
        QTest::newRow("Leitor: refused under the recording's lock")
            << int(feLeitor) << QStringLiteral("consumida") << QStringList{pallet}
            << QStringLiteral("Etiqueta já lida na Desossa!") << qint64(0) << false << qint64(0);
        QTest::newRow("Leitor e Balança: weighed after the read, dismantled")
            << int(feLeitorBalanca) << leitorBalanca << QStringList{pallet} << QString() << qint64(990701) << true
            << qint64(0);
        QTest::newRow("Leitor e Balança: another label read before the weight")
            << int(feLeitorBalanca) << leitorBalanca << QStringList{pallet, QStringLiteral("000100055501")} << QString()
            << qint64(990001) << false << qint64(0);
    }
    void desmontagemAutomatica()
    {
        QFETCH(int, modo);
        QFETCH(QString, fixture);
        QFETCH(QStringList, codigos);
        QFETCH(QString, recusa);
        QFETCH(qint64, gravada);
        QFETCH(bool, desmontado);
        QFETCH(qint64, palletLido);

        const bool consumida = fixture == QLatin1String("consumida");
        Tela t(QStringLiteral(
                   "INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico) VALUES (990700, 1, 1);"
                   "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
                   "  quantidade, codigo_almoxarifado, data_validade, id_pallet) VALUES"
                   " (990701, '00057001', 1, 96, 1, 10, vorta.sysdate()::date + 30, 990700),"
                   " (990702, '00057002', 1, 97, 1, 10, vorta.sysdate()::date + 30, 990700);")
               + (consumida ? QString() : fixture));
        t.modo(modo);
        PedidoGravacao pedido;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            pedido = p;
            if (consumida)
                t.banco.admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 990701"));
            return gravarPesagem(p);
        };
        Sons sons(m_ambiente);
        const qint64 antes = t.pesagens();

        auto caixa = std::make_shared<Caixa>();
        for (const QString& codigo : codigos) {
            caixa = t.ler(codigo);
            if (modo == feLeitor)
                break;
            QVERIFY2(caixa->vezes == 0, qPrintable(caixa->texto));
            QVERIFY(t.tela->Pesando());
        }
        if (modo == feLeitorBalanca) {
            // The scale's weight, then F5.
            t.tela->leitura().setPesoGravar(95000);
            t.tela->leitura().setNovaPesagem(true);
            t.tela->B_Confirma->setEnabled(true);
            responderDialogo(lerCaixa(caixa));
            t.tela->B_Confirma->click();
            QTest::qWait(5);
            limparDialogos();
        }

        if (recusa.isEmpty()) {
            QVERIFY2(caixa->vezes == 0, qPrintable(caixa->texto));
            QCOMPARE(sons.ok, 1);
        } else {
            QCOMPARE(caixa->vezes, 1);
            QVERIFY2(caixa->texto.contains(recusa), qPrintable(caixa->texto));
            QCOMPARE(sons.ok, 0);
        }
        if (consumida)
            QCOMPARE(pedido.idPalletDesmontar, qint64(990700));
        QCOMPARE(t.pesagens() - antes, qint64(gravada != 0 ? 1 : 0));
        if (gravada != 0)
            QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada = %1")
                                 .arg(gravada)),
                     qint64(1));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.pallet WHERE id_pallet = 990700"
                                        " AND data_desmontagem IS NOT NULL")),
                 qint64(desmontado ? 1 : 0));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_pallet = 990700")),
                 qint64(desmontado ? 0 : 2));
        // A weighing that ended (recorded, or refused by the recording)
        // cleared the read label and its pallet; a label the checks refused
        // stays read, and weighing it still dismantles its pallet.
        QCOMPARE(t.tela->estado().id_pallet_desmontar, palletLido);
        QVERIFY(!t.conexao->emTransacao());
    }

    // The same pallet read whole in mode Leitor, label by label: the first
    // box's weighing dismantles it, the run dismantles it again at its end,
    // and that second dismantle is harmless: every box recorded in one
    // commit, the pallet dismantled, no error.
    void desmontagemAutomaticaPalletLido()
    {
        Tela t(QStringLiteral(
            "INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico) VALUES (990700, 1, 1);"
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
            "  quantidade, codigo_almoxarifado, data_validade, id_pallet) VALUES"
            " (990701, '00057001', 1, 96, 1, 10, vorta.sysdate()::date + 30, 990700),"
            " (990702, '00057002', 1, 97, 1, 10, vorta.sysdate()::date + 30, 990700);"));
        t.modo(feLeitor);
        QList<qint64> palletsPedidos;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            palletsPedidos << p.idPalletDesmontar;
            return gravarPesagem(p);
        };
        Sons sons(m_ambiente);
        const auto caixa = t.ler(QStringLiteral("P990700"));
        QVERIFY2(caixa->vezes == 0, qPrintable(caixa->texto));
        // The first box named its pallet; the second, read after the
        // dismantle, none.
        QCOMPARE(palletsPedidos, (QList<qint64>{990700, 0}));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                        " WHERE id_lote_entrada IN (990701, 990702)")),
                 qint64(2));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.pallet WHERE id_pallet = 990700"
                                        " AND data_desmontagem IS NOT NULL")),
                 qint64(1));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_pallet = 990700")),
                 qint64(0));
        QCOMPARE(sons.ok, 1);
        QCOMPARE(sons.erro, 0);
        QVERIFY(!t.conexao->emTransacao());
    }

    // The classes a carcass fills in belong to that label's weighing. After
    // a traceability label was recorded, a hook rack in mode Leitor records
    // each box with its own carcass's classes, and a box without a carcass
    // with the operator's choice: never with the classes of the label read
    // before it.
    void classificacaoDeCadaEtiqueta()
    {
        Tela t(QString::fromLatin1(kProcessoEtiqueta) + QStringLiteral(R"SQL(
UPDATE vorta_pec.registro_abate SET id_tipificacao = 3, id_qualidade = 2 WHERE id_registro_abate = 1003;
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES (79, 'Gancheira', 7);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (79, 79, 'NUMERO_CAIXA', 1, 7);
INSERT INTO vorta_pcp.gancheira (id_gancheira, sequencial_produto) VALUES (79, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, data_validade, id_gancheira) VALUES
 (7900001, '7900001', 1, 95, 10, 1, vorta.sysdate()::date + 10, 79),
 (7900002, '7900002', 1, 96, 10, 1, vorta.sysdate()::date + 10, 79);
-- The first box is a quartered piece of carcass 1003; the second has no carcass.
INSERT INTO vorta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem,
  data_movimentacao, peso, tipo_peca, id_registro_abate, banda, origem, id_lote_entrada)
VALUES (79001, 10, 1, 5003, vorta.sysdate(), 95, 1, 1003, 1, 'H', 7900001);
UPDATE vorta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 1000 WHERE codigo_empresa = 1;
)SQL"));
        // The operator chooses the species the carcass-less boxes are of.
        QComboBox* especie = t.tela->DBLookupComboBox1;
        const int escolhida = especie->count() - 1;
        QVERIFY(escolhida >= 0);
        especie->setCurrentIndex(escolhida);
        emit especie->activated(escolhida);
        const qint64 especieOperador = t.valor(QStringLiteral("SELECT id_especie_gado FROM vorta_pec.especie_gado"
                                                              " WHERE descricao = '%1'")
                                                   .arg(especie->itemText(escolhida)));
        const auto classes = [&t](const QString& condicao) {
            return t.banco
                .adminValor(QStringLiteral("SELECT string_agg(concat_ws('/', id_especie_gado, id_tipificacao_gado,"
                                           " id_qualidade_carcaca), ' ') FROM vorta_pec.pesagem_desossa WHERE %1")
                                .arg(condicao))
                .toString();
        };
        Sons sons(m_ambiente);

        // The traceability label of carcass 1001 (species 1, typification 2,
        // quality 1), weighed in mode Leitor e Balança.
        t.modo(feLeitorBalanca);
        const auto lida = t.ler(QStringLiteral("R0000000001001A1"));
        QVERIFY2(lida->vezes == 0, qPrintable(lida->texto));
        QVERIFY(!t.tela->DBLookupComboBox2->isEnabled());
        t.tela->leitura().setPesoGravar(95000);
        t.tela->leitura().setNovaPesagem(true);
        t.tela->B_Confirma->setEnabled(true);
        auto caixa = std::make_shared<Caixa>();
        responderDialogo(lerCaixa(caixa));
        t.tela->B_Confirma->click();
        QTest::qWait(5);
        limparDialogos();
        QVERIFY2(caixa->vezes == 0, qPrintable(caixa->texto));
        QCOMPARE(classes(QStringLiteral("etiqueta_rastreabilidade IN ('R000000000100111', 'R0000000001001A1')")),
                 QStringLiteral("1/2/1"));
        // Cleared for the next raw material: the operator's choice again.
        QCOMPARE(t.tela->DBLookupComboBox1->currentIndex(), escolhida);
        QCOMPARE(t.tela->DBLookupComboBox2->currentIndex(), 0);

        // The hook rack in mode Leitor: the quartered box, then the box
        // without a carcass.
        t.modo(feLeitor);
        const auto rack = t.ler(QStringLiteral("G000000000000079"));
        QVERIFY2(rack->vezes == 0, qPrintable(rack->texto));
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                        " WHERE id_lote_entrada IN (7900001, 7900002)")),
                 qint64(2));
        QCOMPARE(classes(QStringLiteral("id_lote_entrada = 7900001")), QStringLiteral("1/3/2"));
        QCOMPARE(classes(QStringLiteral("id_lote_entrada = 7900002")), QStringLiteral("%1/1/1").arg(especieOperador));
        QCOMPARE(sons.ok, 2);
        QCOMPARE(sons.erro, 0);
    }
};

QTEST_MAIN(TstLeituraTela)
#include "tst_leitura_tela.moc"
