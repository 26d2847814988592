// Filling a ZPL template from one result row, and the bytes that go to the
// printer: one table of templates, rows and the exact text they must give.

#include "U_EtiquetaZPL.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace vorta;

using Colunas = QList<ColunaEtiqueta>;
// Lets QList<ColunaEtiqueta>, under the Colunas alias, be a QTest data column.
Q_DECLARE_METATYPE(Colunas)

class TstEtiquetaZPL : public QObject {
    Q_OBJECT
private slots:
    void preencher_data();
    void preencher();
    void bytes_data();
    void bytes();
    void parametros();
};

// Each row gives a template, the result row's columns, the exact filled text, whether a UNICODE
// placeholder was used, and the template's placeholders that no column matches.
void TstEtiquetaZPL::preencher_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<Colunas>("colunas");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QStringList>("semColuna");

    const QDate dia(2026, 12, 16);
    QTest::newRow("placeholder repetido")
        << "^XA^FO10,10^FD<<NOME>>^FS^FO10,60^FD<<NOME>>^FS^XZ" << Colunas{{"NOME", "Picanha"}}
        << "^XA^FO10,10^FDPicanha^FS^FO10,60^FDPicanha^FS^XZ" << false << QStringList{};
    // A lowercase placeholder is not matched to the NOME column on its own: it stays literal and
    // is reported as lacking a column.
    QTest::newRow("minusculo sozinho nao e preenchido")
        << "^FD<<nome>>^FS" << Colunas{{"NOME", "Picanha"}} << "^FD<<nome>>^FS" << false << QStringList{"nome"};
    // Once the uppercase <<NOME>> is present, every case variant of it is filled with the same
    // value.
    QTest::newRow("minusculo com o gemeo maiusculo")
        << "^FD<<NOME>>/<<nome>>/<<Nome>>^FS" << Colunas{{"NOME", "Alcatra"}} << "^FDAlcatra/Alcatra/Alcatra^FS" << false
        << QStringList{};
    // Two columns differing only in case: the first one, lote, fills both placeholders.
    QTest::newRow("a primeira coluna da grafia vence")
        << "^FD<<lote>>|<<LOTE>>^FS" << Colunas{{"lote", "a"}, {"LOTE", "b"}} << "^FDa|a^FS" << false << QStringList{};
    // Inserted values are not scanned again, so the text <<LOTE>> from DESCRICAO survives.
    QTest::newRow("valor com outro placeholder nao e substituido de novo")
        << "^FD<<DESCRICAO>>^FS^FD<<LOTE>>^FS" << Colunas{{"DESCRICAO", "<<LOTE>>"}, {"LOTE", "123"}}
        << "^FD<<LOTE>>^FS^FD123^FS" << false << QStringList{};
    QTest::newRow("placeholder sem coluna fica e e listado")
        << "^FD<<PESO>> <<LOTE>>^FS" << Colunas{{"PESO", 12.5}} << "^FD12.5 <<LOTE>>^FS" << false << QStringList{"LOTE"};
    // ^ and ~ in a value inside ^FD make the field get ^FH and become _5E and _7E, their ASCII hex
    // codes. This keeps the value from ending the label or sending a command.
    QTest::newRow("^XZ e ~JA na descricao dentro de ^FD")
        << "^XA^FO1,1^FD<<DESCRICAO>>^FS^PQ1^XZ" << Colunas{{"DESCRICAO", "Carne^XZ~JA^PQ999"}}
        << "^XA^FO1,1^FH^FDCarne_5EXZ_7EJA_5EPQ999^FS^PQ1^XZ" << false << QStringList{};
    // Once a field gets ^FH, every underscore in it, including the template's own in LOTE_ and _X,
    // becomes _5F. The next field has no placeholder and keeps A_B.
    QTest::newRow("campo escapado guarda os proprios sublinhados")
        << "^FO1,1^FDLOTE_<<D>>_X^FS^FO2,2^FDA_B^FS" << Colunas{{"D", "x^y_z"}}
        << "^FO1,1^FH^FDLOTE_5Fx_5Ey_5Fz_5FX^FS^FO2,2^FDA_B^FS" << false << QStringList{};
    // With the template's own ^FH\, the backslash is the indicator: backslash becomes \5C and ~
    // becomes \7E, while _ and the template's \0A stay as they are.
    QTest::newRow("campo com ^FH e indicador proprio")
        << "^FH\\^FD<<D>>\\0A^FS" << Colunas{{"D", "a\\b~c_d"}} << "^FH\\^FDa\\5Cb\\7Ec_d\\0A^FS" << false << QStringList{};
    QTest::newRow("valor inofensivo sai como esta")
        << "^FD<<D>>^FS" << Colunas{{"D", "Filé_1 (kg)"}} << "^FDFilé_1 (kg)^FS" << false << QStringList{};
    // Outside ^FD a value goes in raw, so ^PQ<<QTD>> gives ^PQ3.
    QTest::newRow("^PQ<<QTD>> em posicao de comando")
        << "^XA^FD<<N>>^FS^PQ<<QTD>>^XZ" << Colunas{{"N", "x"}, {"QTD", 3}} << "^XA^FDx^FS^PQ3^XZ" << false << QStringList{};
    // A null QVariant and a null double both become empty text.
    QTest::newRow("NULL e vazio")
        << "^FD[<<A>>][<<B>>]^FS" << Colunas{{"A", QVariant()}, {"B", QVariant(QMetaType(QMetaType::Double))}}
        << "^FD[][]^FS" << false << QStringList{};
    // 9007199254740993 is 2^53+1. It survives only because the qlonglong is printed without
    // passing through a double. -0.0 prints as 0.
    QTest::newRow("numeros com ponto, sem agrupamento nem zeros")
        << "<<A>> <<B>> <<C>> <<D>> <<E>> <<F>> <<G>>"
        << Colunas{{"A", 12.5}, {"B", 3.0}, {"C", 1234567.25}, {"D", 42}, {"E", 0.1}, {"F", -0.0}, {"G", qlonglong(9007199254740993LL)}}
        << "12.5 3 1234567.25 42 0.1 0 9007199254740993" << false << QStringList{};
    // A midnight QDateTime prints only the date; one second later it prints the full time.
    QTest::newRow("datas a meia-noite e depois")
        << "<<A>>|<<B>>|<<C>>|<<D>>"
        << Colunas{{"A", QDateTime(dia, QTime(0, 0))}, {"B", QDateTime(dia, QTime(0, 0, 1))}, {"C", dia},
                   {"D", QDateTime(dia, QTime(23, 59, 59))}}
        << "16/12/2026|16/12/2026 00:00:01|16/12/2026|16/12/2026 23:59:59" << false << QStringList{};
    // The column is read as hex UTF-16LE pairs: 4100 gives A, 4200 gives B, E700 gives ç. The
    // unicode flag turns true.
    QTest::newRow("UNICODE hexadecimal valido")
        << "^FD<<UNICODE NOME>>^FS" << Colunas{{"NOME", "41004200E700"}} << "^FDABç^FS" << true << QStringList{};
    // Ten hex digits leave a lone 43 byte, which is dropped.
    QTest::newRow("UNICODE byte impar descartado")
        << "^FD<<UNICODE NOME>>^FS" << Colunas{{"NOME", "4100420043"}} << "^FDAB^FS" << true << QStringList{};
    // 4G is not hex, so decoding stops after A; neither a NUL nor the rest is output.
    QTest::newRow("UNICODE para no par invalido sem NUL")
        << "^FD<<UNICODE NOME>>^FS" << Colunas{{"NOME", "41004G0042"}} << "^FDA^FS" << true << QStringList{};
    QTest::newRow("UNICODE e simples da mesma coluna")
        << "<<NOME>>=<<UNICODE NOME>>" << Colunas{{"NOME", "4100"}} << "4100=A" << true << QStringList{};
    // Decoded text is escaped like a plain value, so ^XZ becomes _5EXZ under ^FH.
    QTest::newRow("UNICODE com ^ dentro de ^FD")
        << "^FD<<UNICODE N>>^FS" << Colunas{{"N", "5E0058005A00"}} << "^FH^FD_5EXZ^FS" << true << QStringList{};
    // Only <<NAME>> with both brackets is a placeholder: <<<A>>> gives <1>, and << >> and <<B stay
    // as they are.
    QTest::newRow("sinais soltos nao sao placeholders")
        << "<<<A>> << >> <<B <<A>>>" << Colunas{{"A", "1"}} << "<1 << >> <<B 1>" << false << QStringList{};
}

// Each row is checked three ways: the compiled template filled once, the same template filled
// again, and the one-shot preencherModelo, which must all give the same text.
void TstEtiquetaZPL::preencher()
{
    QFETCH(QString, modelo);
    QFETCH(Colunas, colunas);
    QFETCH(QString, esperado);
    QFETCH(bool, unicode);
    QFETCH(QStringList, semColuna);

    const ModeloEtiqueta m(modelo);
    const EtiquetaPreenchida r = m.preencher(colunas);
    QCOMPARE(r.texto, esperado);
    QCOMPARE(r.unicode, unicode);
    // No NUL may reach the printer text, whatever the UNICODE decoding met.
    QVERIFY(!r.texto.contains(QChar(0)));
    QStringList nomes;
    for (const auto& c : colunas)
        nomes << c.nome;
    // marcadoresSemColuna takes only the column names, in the row's order.
    QCOMPARE(m.marcadoresSemColuna(nomes), semColuna);
    // The template is compiled once and filled many times: a second row must
    // not see anything of the first.
    QCOMPARE(m.preencher(colunas).texto, esperado);
    QCOMPARE(preencherModelo(modelo, colunas).texto, esperado);
}

// antigo selects bytesLayoutAntigo, which takes no inserirCI28 flag; every expected output ends
// with CRLF.
void TstEtiquetaZPL::bytes_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("antigo");
    QTest::addColumn<bool>("inserirCI28");
    QTest::addColumn<QByteArray>("esperado");

    // Non-ASCII text without a ^CI gets ^CI28 right after each ^XA, lowercase ^xa included, and is
    // sent as UTF-8 (ç is C3 A7).
    QTest::newRow("acentuado sem ^CI28 ganha um apos cada ^XA")
        << "^XA^FDAçúcar^FS^XZ^xa^FDé^FS^XZ" << false << true
        << QByteArray("^XA^CI28^FDA\xc3\xa7\xc3\xba" "car^FS^XZ^xa^CI28^FD\xc3\xa9^FS^XZ\r\n");
    // A ^CI28 or ^ci29 already in the label stops the insertion.
    QTest::newRow("acentuado com ^CI28 proprio fica")
        << "^XA^CI28^FDç^FS^XZ" << false << true << QByteArray("^XA^CI28^FD\xc3\xa7^FS^XZ\r\n");
    QTest::newRow("acentuado com ^ci29 proprio fica")
        << "^XA^ci29^FDç^FS^XZ" << false << true << QByteArray("^XA^ci29^FD\xc3\xa7^FS^XZ\r\n");
    QTest::newRow("so ASCII nao muda") << "^XA^FDabc^FS^XZ" << false << true << QByteArray("^XA^FDabc^FS^XZ\r\n");
    QTest::newRow("insercao desligada")
        << "^XA^FDç^FS^XZ" << false << false << QByteArray("^XA^FD\xc3\xa7^FS^XZ\r\n");
    // Old layouts go out in Windows-1252: Ç is C7, € is 80, and – is 96.
    QTest::newRow("layout antigo em Windows-1252")
        << "AÇÚCAR € – ção" << true << true << QByteArray("A\xc7\xda" "CAR \x80 \x96 \xe7\xe3o\r\n");
    // Characters with no Windows-1252 byte become ?.
    QTest::newRow("layout antigo sem o caractere")
        << "Ω→x" << true << true << QByteArray("??x\r\n");
}

void TstEtiquetaZPL::bytes()
{
    QFETCH(QString, texto);
    QFETCH(bool, antigo);
    QFETCH(bool, inserirCI28);
    QFETCH(QByteArray, esperado);
    QCOMPARE(antigo ? bytesLayoutAntigo(texto) : bytesEtiquetaModelo(texto, inserirCI28), esperado);
}

// Add returns the new entry's index, and duplicate names are kept. GetParam ignores case and
// returns the first entry of a name, or null when there is none.
void TstEtiquetaZPL::parametros()
{
    TParametrosEtiquetaList lista;
    QCOMPARE(lista.Add({"NUMERO_CAIXA", 123, QMetaType::LongLong}), 0);
    QCOMPARE(lista.Add({"Data_Abate", QDate(2026, 12, 1), QMetaType::QDateTime}), 1);
    QCOMPARE(lista.Add({"numero_caixa", 456, QMetaType::LongLong}), 2);
    QVERIFY(lista.GetParam("data_abate"));
    QCOMPARE(lista.GetParam("data_abate")->valor.toDate(), QDate(2026, 12, 1));
    QCOMPARE(lista.GetParam("NUMERO_caixa")->valor.toInt(), 123);  // the first of that name
    QVERIFY(!lista.GetParam("LOTE"));
    // A copy holds its own values.
    TParametrosEtiquetaList copia = lista;
    lista.Add({"LOTE", 1, QMetaType::Int});
    QCOMPARE(copia.Count(), 3);
    QVERIFY(!copia.GetParam("LOTE"));
}

QTEST_GUILESS_MAIN(TstEtiquetaZPL)
#include "tst_etiqueta_zpl.moc"
