// The label code decoders without a database: one table of read texts of
// every kind (box labels through barcode layouts, `R`, `G`, `P`, `OP`/`RP`)
// with their length edges, lower case, embedded NULs and broken layouts;
// the routing of a code to its step; the read-pieces flag whitelist; the
// group picker's format read back.

#include "CodigosBarras.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>

using namespace vorta::pesagem;

// Q_DECLARE_METATYPE lets EtapaLeitura be a QTest column and be read back with QFETCH in
// roteamento.
Q_DECLARE_METATYPE(vorta::pesagem::EtapaLeitura)

namespace {

// "chave=14 cx=5,10 fab=1,3 emp=1": the layout of one code length (cx and
// fab are the NUMERO_CAIXA and CODIGO_FABRICA items as position,length;
// emp=1 is imprime_empresa). Empty: no layout at all.
struct Leitura {
    LayoutCodigoBarras layout;
    bool imprimeEmpresa = false;
};

// An empty text leaves the default-built layout, the "no layout" case of the rows; any unknown
// setting aborts with qFatal, so a misspelt row cannot quietly test another layout.
Leitura layout(const QString& config)
{
    Leitura l;
    // A missing ",length" or a non-number reads as 0 through value() and toLongLong, so "cx=5"
    // means position 5, length 0.
    auto item = [](const QString& v) {
        const QStringList p = v.split(QLatin1Char(','));
        return ItemLayoutCodigoBarras{p.value(0).toLongLong(), p.value(1).toLongLong()};
    };
    for (const QString& par : config.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString chave = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        if (chave == QLatin1String("chave"))
            l.layout.campoChave = valor.toLongLong();
        else if (chave == QLatin1String("cx"))
            l.layout.numeroCaixa = item(valor);
        else if (chave == QLatin1String("fab"))
            l.layout.codigoFabrica = item(valor);
        else if (chave == QLatin1String("emp"))
            l.imprimeEmpresa = valor == QLatin1String("1");
        else
            qFatal("unknown layout setting %s", qPrintable(chave));
    }
    return l;
}

QString recusa(const Recusa& r) { return QStringLiteral("recusa(%1): %2").arg(r.tamanhoFonte).arg(r.texto); }

// What the screen gets from one read text: the code's kind picks its
// decoder, as the reading does; the result is written out as one line.
QString decodificar(const QString& lido, const Leitura& l)
{
    // The code's kind alone picks the decoder, so each row also checks classification: a
    // lower-case "r…" reaches the box decoder and prints as "caixa".
    switch (classificarCodigo(lido)) {
    case TipoCodigo::Vazio:
        return QStringLiteral("vazio");
    case TipoCodigo::Caixa: {
        const auto r = extrairNumeroCaixa(lido, l.layout, l.imprimeEmpresa);
        return r ? QStringLiteral("caixa %1").arg(*r) : recusa(r.recusa);
    }
    case TipoCodigo::Rastreabilidade: {
        const auto r = decodificarRastreabilidade(lido);
        if (!r)
            return recusa(r.recusa);
        // R results show record, side as a number, piece, then the digit-side spelling and the
        // letter-side spelling.
        return QStringLiteral("R registro=%1 banda=%2 peca=%3 %4 %5")
            .arg(r->idRegistroAbate)
            .arg(r->banda)
            .arg(r->tipoPeca)
            .arg(r->normalizado, r->comLetra);
    }
    case TipoCodigo::Gancheira: {
        const auto r = decodificarGancheira(lido);
        return r ? QStringLiteral("G %1").arg(*r) : recusa(r.recusa);
    }
    case TipoCodigo::Pallet: {
        const auto r = decodificarPallet(lido);
        return r ? QStringLiteral("P %1").arg(*r) : recusa(r.recusa);
    }
    case TipoCodigo::PalletAgrupado: {
        const auto r = decodificarGrupo(lido);
        if (!r)
            return recusa(r.recusa);
        // The group's kind is printed as its prefix so OP and RP rows read like the codes
        // themselves.
        return QStringLiteral("%1 chave=%2 produto=%3")
            .arg(r->tipo == TipoGrupo::ProducaoOP ? QStringLiteral("OP") : QStringLiteral("RP"))
            .arg(r->chave)
            .arg(r->codigoProduto);
    }
    }
    // Reached only for a kind outside the five cases; the empty text then matches no expected row.
    return {};
}

// QString keeps an embedded QChar(0) that a C string would end at, so the NUL reaches the decoders
// inside the code.
QString comNul(const char* antes, const char* depois)
{
    QString s = QString::fromLatin1(antes);
    s.append(QChar(0));
    s.append(QString::fromLatin1(depois));
    return s;
}

// The number in parentheses is the refusal's tamanhoFonte; a length error on an R label carries a
// different size and a second line.
const QString kInvalido = QStringLiteral("recusa(24): Código de Barras Inválido!");
const QString kR16 = QStringLiteral("recusa(27): Código de Barras Inválido!\nCodBar deve ter 16 posições!");
// The common box layout: 14-character codes, box number from position 5 for 10 characters, factory
// from position 1 for 3.
const QString kCaixa14 = QStringLiteral("chave=14 cx=5,10 fab=1,3");

} // namespace

class TesteCodigosBarras : public QObject {
    Q_OBJECT
private slots:
    void decodificacao_data();
    void decodificacao();
    void ladoLetraEDigitoSaoAMesmaPeca_data();
    void ladoLetraEDigitoSaoAMesmaPeca();
    void roteamento_data();
    void roteamento();
    void campoFlagPecaSoDaListaFixa_data();
    void campoFlagPecaSoDaListaFixa();
    void codigoDoSeletorVoltaAoGrupo_data();
    void codigoDoSeletorVoltaAoGrupo();
    void tipoPecaDaEtiquetaCaixa_data();
    void tipoPecaDaEtiquetaCaixa();
};

void TesteCodigosBarras::decodificacao_data()
{
    QTest::addColumn<QString>("lido");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("esperado");

    // Box labels through the layout of their length.
    QTest::newRow("caixa: layout da posicao 5, 10 caracteres")
        << "ABCD1234567890" << kCaixa14 << "caixa 1234567890";
    // With imprime_empresa the box number is read from its own position for its length plus the
    // factory item's length, 10 + 3 = 13 characters, not from the factory's position.
    QTest::newRow("caixa: com codigo da fabrica, 13 caracteres desde a posicao 5")
        << "ABCD1234567890XYZ" << "chave=17 cx=5,10 fab=1,3 emp=1" << "caixa 1234567890XYZ";
    QTest::newRow("caixa: imprime_empresa=0 ignora o codigo da fabrica")
        << "ABCD1234567890XYZ" << "chave=17 cx=5,10 fab=1,3 emp=0" << "caixa 1234567890";
    QTest::newRow("caixa: imprime_empresa=1 sem item da fabrica")
        << "ABCD1234567890" << "chave=14 cx=5,10 emp=1" << "caixa 1234567890";
    // 5 + 13 − 1 = 17 passes the 14-character code, so the whole code is refused rather than cut.
    QTest::newRow("caixa: fabrica passa do fim do codigo")
        << "ABCD1234567890" << "chave=14 cx=5,10 fab=1,3 emp=1" << kInvalido;
    // 13 characters: a 10-character item from position 5 would need 14.
    QTest::newRow("caixa: codigo mais curto que o fim do layout")
        << "ABCD123456789" << "chave=13 cx=5,10" << kInvalido;
    QTest::newRow("caixa: comprimento sem layout") << "ABCD1234567890" << "" << kInvalido;
    // Layouts are chosen by code length: a 13-character code finds no layout with key 14.
    QTest::newRow("caixa: layout de outro comprimento") << "ABCD123456789" << kCaixa14 << kInvalido;
    QTest::newRow("caixa: layout sem item NUMERO_CAIXA") << "ABCD1234567890" << "chave=14 fab=1,3" << kInvalido;
    // A position below 1 or a length below 1 is refused, as is any item that ends past the code.
    QTest::newRow("caixa: posicao 0") << "ABCD1234567890" << "chave=14 cx=0,10" << kInvalido;
    QTest::newRow("caixa: posicao negativa") << "ABCD1234567890" << "chave=14 cx=-3,10" << kInvalido;
    QTest::newRow("caixa: quantidade 0") << "ABCD1234567890" << "chave=14 cx=5,0" << kInvalido;
    QTest::newRow("caixa: quantidade negativa") << "ABCD1234567890" << "chave=14 cx=5,-2" << kInvalido;
    QTest::newRow("caixa: posicao alem do fim") << "ABCD1234567890" << "chave=14 cx=15,1" << kInvalido;
    // A length near the qint64 maximum is refused; position plus length would pass that maximum.
    QTest::newRow("caixa: quantidade enorme")
        << "ABCD1234567890" << QStringLiteral("chave=14 cx=5,%1").arg(std::numeric_limits<qint64>::max())
        << kInvalido;
    QTest::newRow("caixa: fabrica enorme")
        << "ABCD1234567890"
        << QStringLiteral("chave=14 cx=1,1 fab=1,%1 emp=1").arg(std::numeric_limits<qint64>::max()) << kInvalido;
    QTest::newRow("caixa: fabrica negativa") << "ABCD1234567890" << "chave=14 cx=5,5 fab=1,-3 emp=1" << kInvalido;
    // The last character alone is a valid item: position 14, length 1 ends exactly at the end.
    QTest::newRow("caixa: ultimo caractere") << "ABCD1234567890" << "chave=14 cx=14,1" << "caixa 0";
    QTest::newRow("caixa: codigo inteiro") << "ABCD1234567890" << "chave=14 cx=1,14" << "caixa ABCD1234567890";
    // A NUL would cut the bound number ("ABCD" + NUL matches the wrong
    // label); the layout is the one of the cleaned length.
    QTest::newRow("caixa: NUL no meio") << comNul("ABCD12345", "67890") << kCaixa14 << "caixa 1234567890";
    // Blanks and control characters at the ends are dropped before the length picks the layout:
    // space, STX, CR and LF here.
    QTest::newRow("caixa: controles e brancos nas pontas")
        << QStringLiteral(" \x02" "ABCD1234567890\r\n") << kCaixa14 << "caixa 1234567890";
    // Controls inside the code go too, both the C1 character U+0085 and DEL, leaving the 14
    // characters of the plain label.
    QTest::newRow("caixa: controle C1 e DEL no meio")
        << QStringLiteral("ABCD\u00851234\x7f" "567890") << kCaixa14 << "caixa 1234567890";
    // A text with nothing left after cleaning is empty, not an invalid code.
    QTest::newRow("vazio: so controles e brancos") << comNul(" \r\n", "\t ") << kCaixa14 << "vazio";
    QTest::newRow("vazio: nada") << "" << kCaixa14 << "vazio";
    // Lower case is no lettered kind (the serial reader does not upper-case).
    QTest::newRow("caixa: r minusculo") << "r0000000012345A1" << "chave=16 cx=1,16" << "caixa r0000000012345A1";
    // Lower-case op is a box label too: position 3 for 9 characters gives 000000123.
    QTest::newRow("caixa: op minusculo") << "op00000012300004567" << "chave=19 cx=3,9" << "caixa 000000123";
    QTest::newRow("caixa: g minusculo sem layout") << "g123" << "" << kInvalido;

    // Traceability labels.
    QTest::newRow("R: lado A origem 1") << "R0000000012345A1" << ""
                                        << "R registro=12345 banda=1 peca=1 R000000001234511 R0000000012345A1";
    QTest::newRow("R: lado 1 origem 1") << "R000000001234511" << ""
                                        << "R registro=12345 banda=1 peca=1 R000000001234511 R0000000012345A1";
    // Side B is side 2, and thirteen nines are the largest record.
    QTest::newRow("R: lado B origem 3") << "R9999999999999B3" << ""
                                        << "R registro=9999999999999 banda=2 peca=3 R999999999999923 R9999999999999B3";
    QTest::newRow("R: lado 2 origem 2") << "R000000000000122" << ""
                                        << "R registro=1 banda=2 peca=2 R000000000000122 R0000000000001B2";
    // The NUL is removed before the 16-character check, so this reads like the first row.
    QTest::newRow("R: NUL no meio") << comNul("R0000000", "012345A1") << ""
                                    << "R registro=12345 banda=1 peca=1 R000000001234511 R0000000012345A1";
    // "R12" is no record 12: the code has no record field at all.
    QTest::newRow("R: R12") << "R12" << "" << kR16;
    // Any length other than 16 gets the two-line refusal with size 27.
    QTest::newRow("R: so R") << "R" << "" << kR16;
    QTest::newRow("R: 15 caracteres") << "R0000000012345A" << "" << kR16;
    QTest::newRow("R: 17 caracteres") << "R0000000012345A11" << "" << kR16;
    // The origin, the 16th character, must be 1, 2 or 3; a letter is refused the same way and
    // named in the message.
    QTest::newRow("R: origem 0") << "R0000000012345A0" << ""
                                 << "recusa(23): Código de Barras com Origem (0) Inválida!";
    QTest::newRow("R: origem 4") << "R0000000012345A4" << ""
                                 << "recusa(23): Código de Barras com Origem (4) Inválida!";
    QTest::newRow("R: origem letra") << "R0000000012345AA" << ""
                                     << "recusa(23): Código de Barras com Origem (A) Inválida!";
    QTest::newRow("R: lado C") << "R0000000012345C1" << ""
                               << "recusa(23): Código de Barras com Banda (C) Inválida!";
    QTest::newRow("R: lado 0") << "R000000001234501" << ""
                               << "recusa(23): Código de Barras com Banda (0) Inválida!";
    // Side letters are upper case only: 'a' is refused although 'A' is side 1.
    QTest::newRow("R: lado a minusculo") << "R0000000012345a1" << ""
                                         << "recusa(23): Código de Barras com Banda (a) Inválida!";
    // With side and origin both wrong only the origin is reported, so the origin is checked first.
    QTest::newRow("R: origem conferida antes do lado") << "R0000000012345C9" << ""
                                                       << "recusa(23): Código de Barras com Origem (9) Inválida!";
    // The record must be 13 ASCII digits: a letter, a blank or a sign is refused and shown in the
    // message as read.
    QTest::newRow("R: registro com letra") << "R00000000X2345A1" << ""
                                           << "recusa(20): Registro Abate(00000000X2345) Inválido!";
    QTest::newRow("R: registro com branco") << "R 000000012345A1" << ""
                                            << "recusa(20): Registro Abate( 000000012345) Inválido!";
    QTest::newRow("R: registro com sinal") << "R-000000012345A1" << ""
                                           << "recusa(20): Registro Abate(-000000012345) Inválido!";
    // U+0665 is a digit in Unicode but not an ASCII one, and it is refused.
    QTest::newRow("R: registro com digitos de outra escrita")
        << QStringLiteral("R000000001234\u0665A1") << ""
        << QStringLiteral("recusa(20): Registro Abate(000000001234\u0665) Inválido!");

    // Hook racks: at most 15 characters of id, never cut to another rack.
    QTest::newRow("G: id") << "G123" << "" << "G 123";
    // Fifteen digits pass and sixteen are refused whole.
    QTest::newRow("G: 15 digitos") << "G123456789012345" << "" << "G 123456789012345";
    // Blanks between G and the id are dropped, giving 42.
    QTest::newRow("G: branco antes do id") << "G  42" << "" << "G 42";
    QTest::newRow("G: 16 digitos") << "G1234567890123456" << "" << kInvalido;
    QTest::newRow("G: 17 caracteres") << "G12345678901234567" << "" << kInvalido;
    QTest::newRow("G: so G") << "G" << "" << kInvalido;
    QTest::newRow("G: letra no id") << "G12A" << "" << kInvalido;
    // The NUL is dropped, leaving G123.
    QTest::newRow("G: NUL no meio") << comNul("G1", "23") << "" << "G 123";

    // Pallets.
    QTest::newRow("P: id") << "P77" << "" << "P 77";
    // Eighteen digits pass and nineteen are refused; nineteen nines would also pass the qint64
    // maximum, 9223372036854775807.
    QTest::newRow("P: 18 digitos") << "P999999999999999999" << "" << "P 999999999999999999";
    QTest::newRow("P: 19 digitos") << "P9999999999999999999" << "" << kInvalido;
    QTest::newRow("P: so P") << "P" << "" << kInvalido;
    // Only digits follow P: a sign or a decimal point is refused.
    QTest::newRow("P: sinal") << "P-1" << "" << kInvalido;
    QTest::newRow("P: decimal") << "P1.5" << "" << kInvalido;

    // Grouped pallets: exactly 19 characters.
    QTest::newRow("OP") << "OP00000012300004567" << "" << "OP chave=123 produto=4567";
    QTest::newRow("RP") << "RP99999999999999999" << "" << "RP chave=999999999 produto=99999999";
    QTest::newRow("RP: NUL no meio") << comNul("RP0000001", "2300004567") << "" << "RP chave=123 produto=4567";
    // Any length but 19 is refused, one short, one over or three over.
    QTest::newRow("OP: 18 caracteres") << "OP0000001230000456" << "" << kInvalido;
    QTest::newRow("OP: 19 + 1 caracteres") << "OP000000123000045670" << "" << kInvalido;
    QTest::newRow("OP: OP + 20 caracteres") << "OP00000012300004567890" << "" << kInvalido;
    // A key or product of all zeros is refused, as is a letter in either field.
    QTest::newRow("OP: chave zero") << "OP00000000000004567" << "" << kInvalido;
    QTest::newRow("OP: produto zero") << "OP00000012300000000" << "" << kInvalido;
    QTest::newRow("OP: letra na chave") << "OP0000001X300004567" << "" << kInvalido;
    QTest::newRow("OP: letra no produto") << "OP0000001230000456X" << "" << kInvalido;
    // RP is never a traceability label, whatever its length.
    QTest::newRow("RP com 16 caracteres") << "RP00000012345A11" << "" << kInvalido;
    QTest::newRow("RP curto") << "RP1" << "" << kInvalido;
}

void TesteCodigosBarras::decodificacao()
{
    QFETCH(QString, lido);
    QFETCH(QString, layout);
    QFETCH(QString, esperado);
    QCOMPARE(decodificar(lido, ::layout(layout)), esperado);
}

void TesteCodigosBarras::ladoLetraEDigitoSaoAMesmaPeca_data()
{
    QTest::addColumn<QString>("comLetra");
    QTest::addColumn<QString>("comDigito");
    QTest::newRow("A1 = 11") << "R0000000012345A1" << "R000000001234511";
    QTest::newRow("A3 = 13") << "R0000000012345A3" << "R000000001234513";
    QTest::newRow("B2 = 22") << "R0000000012345B2" << "R000000001234522";
}

void TesteCodigosBarras::ladoLetraEDigitoSaoAMesmaPeca()
{
    QFETCH(QString, comLetra);
    QFETCH(QString, comDigito);
    const auto a = decodificarRastreabilidade(comLetra);
    const auto b = decodificarRastreabilidade(comDigito);
    // Both spellings must decode before their fields are compared.
    QVERIFY(a && b);
    QCOMPARE(a->idRegistroAbate, b->idRegistroAbate);
    QCOMPARE(a->banda, b->banda);
    QCOMPARE(a->tipoPeca, b->tipoPeca);
    // "Already weighed" looks for both spellings, so either reading finds
    // the other's weighing.
    QCOMPARE(a->normalizado, comDigito);
    QCOMPARE(b->normalizado, comDigito);
    QCOMPARE(a->comLetra, comLetra);
    QCOMPARE(b->comLetra, comLetra);
    // The flag field is chosen from side and piece, so both spellings mark the same field.
    QCOMPARE(campoFlagPeca(a->banda, a->tipoPeca), campoFlagPeca(b->banda, b->tipoPeca));
}

void TesteCodigosBarras::roteamento_data()
{
    // modo as the row names use it: 0 Balança, 1 Manual, 2 Leitor, 3 Leitor e Balança; versao is
    // the stock version.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("versao");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<EtapaLeitura>("etapa");

    using E = EtapaLeitura;
    const QString r1 = QStringLiteral("R0000000012345A1");
    const QString r0 = QStringLiteral("R000000001234501");
    const QString caixa = QStringLiteral("ABCD1234567890");
    const QString grupo = QStringLiteral("OP00000012300004567");

    // An empty code, or one that is empty once its NUL is removed, goes to no step.
    QTest::newRow("vazio") << "" << 2 << 2 << "" << E::Nenhuma;
    QTest::newRow("so NUL") << comNul("", "") << 2 << 2 << "" << E::Nenhuma;
    // Lettered kinds, whatever the version.
    QTest::newRow("G modo Leitor") << "G12" << 2 << 1 << "" << E::Gancheira;
    QTest::newRow("G modo Leitor e Balanca") << "G12" << 3 << 2 << "" << E::GancheiraForaDoModo;
    QTest::newRow("G modo Balanca") << "G12" << 0 << 2 << "" << E::GancheiraForaDoModo;
    // Pallets are taken in modes 2 and 1.
    QTest::newRow("P modo Leitor") << "P7" << 2 << 2 << "" << E::Pallet;
    QTest::newRow("P modo Manual") << "P7" << 1 << 1 << "" << E::Pallet;
    // Grouped pallets belong to mode 3; in mode 2 they go out of mode even when, like RP1, the
    // code is too short to decode.
    QTest::newRow("OP modo Leitor e Balanca") << grupo << 3 << 2 << "" << E::PalletAgrupado;
    QTest::newRow("RP modo Leitor e Balanca") << "RP00000012300004567" << 3 << 1 << "" << E::PalletAgrupado;
    QTest::newRow("OP modo Leitor") << grupo << 2 << 2 << "" << E::PalletAgrupadoForaDoModo;
    QTest::newRow("RP curto modo Leitor") << "RP1" << 2 << 2 << "" << E::PalletAgrupadoForaDoModo;

    // Stock version 1: the side decides.
    QTest::newRow("v1 R lado A") << r1 << 2 << 1 << "" << E::EtiquetaRastreabilidade;
    QTest::newRow("v1 R lado 2") << "R000000001234521" << 3 << 1 << "" << E::EtiquetaRastreabilidade;
    QTest::newRow("v1 R lado 0") << r0 << 3 << 1 << "" << E::EtiquetaCaixa;
    QTest::newRow("v1 R lado minusculo") << "R0000000012345a1" << 3 << 1 << "" << E::EtiquetaCaixa;
    QTest::newRow("v1 R curto sem 15o caractere") << "R12" << 3 << 1 << "" << E::EtiquetaCaixa;
    // Version 1 does not check the length: a 15-character code with a side still goes to
    // traceability.
    QTest::newRow("v1 R de 15 com lado") << "R0000000012345A" << 3 << 1 << "" << E::EtiquetaRastreabilidade;
    // The operation does not move codes in version 1.
    QTest::newRow("v1 caixa") << caixa << 0 << 1 << "R" << E::EtiquetaCaixa;
    QTest::newRow("v1 operacao R nao muda") << r1 << 3 << 1 << "R" << E::EtiquetaRastreabilidade;

    // Other versions.
    QTest::newRow("v2 R curto") << "R12" << 3 << 2 << "" << E::RastreabilidadeInvalida;
    QTest::newRow("v2 R de 17") << "R0000000012345A11" << 2 << 2 << "" << E::RastreabilidadeInvalida;
    // Mode 2 reads every R code as a box label.
    QTest::newRow("v2 R modo Leitor") << r1 << 2 << 2 << "" << E::EtiquetaCaixa;
    QTest::newRow("v2 caixa modo Leitor") << caixa << 2 << 2 << "" << E::EtiquetaCaixa;
    // Operation R, even with blanks around it, sends the R code to the box step in mode 3 and in
    // mode 0.
    QTest::newRow("v2 R operacao R modo 3") << r1 << 3 << 2 << "R" << E::EtiquetaCaixa;
    QTest::newRow("v2 R operacao R com brancos") << r1 << 3 << 2 << " R " << E::EtiquetaCaixa;
    QTest::newRow("v2 R operacao R modo 0") << r1 << 0 << 2 << "R" << E::EtiquetaCaixa;
    // Mode 3 with another operation goes back to the side: A to traceability, 0 to the box step.
    QTest::newRow("v2 R modo 3 lado A") << r1 << 3 << 2 << "N" << E::EtiquetaRastreabilidade;
    QTest::newRow("v2 R modo 3 lado 0") << r0 << 3 << 2 << "N" << E::EtiquetaCaixa;
    // A bad side still goes to the traceability step, which refuses it.
    QTest::newRow("v2 R modo 3 lado X") << "R0000000012345X1" << 3 << 2 << "" << E::EtiquetaRastreabilidade;
    QTest::newRow("v2 caixa modo 3") << caixa << 3 << 2 << "" << E::EtiquetaCaixa;
    // Modes Balança and Manual send every code to the traceability step.
    QTest::newRow("v2 R modo 0") << r1 << 0 << 2 << "" << E::EtiquetaRastreabilidade;
    QTest::newRow("v2 caixa modo 1") << caixa << 1 << 2 << "" << E::EtiquetaRastreabilidade;
    QTest::newRow("v3 caixa modo 0") << caixa << 0 << 3 << "" << E::EtiquetaRastreabilidade;
}

void TesteCodigosBarras::roteamento()
{
    QFETCH(QString, codigo);
    QFETCH(int, modo);
    QFETCH(int, versao);
    QFETCH(QString, operacao);
    QFETCH(EtapaLeitura, etapa);
    QCOMPARE(rotearCodigo(codigo, modo, versao, operacao), etapa);
}

void TesteCodigosBarras::campoFlagPecaSoDaListaFixa_data()
{
    QTest::addColumn<int>("banda");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("campo"); // empty: none

    // Side 1 is A and side 2 is B, followed by the origin digit; the origin is trimmed, so " 3 "
    // still gives B3.
    QTest::newRow("A1") << 1 << "1" << "A1";
    QTest::newRow("A3") << 1 << "3" << "A3";
    QTest::newRow("B2") << 2 << "2" << "B2";
    QTest::newRow("B3 com brancos") << 2 << " 3 " << "B3";
    // Sides other than 1 and 2, and origins outside 1 to 3, empty, a letter or two characters,
    // give no field.
    QTest::newRow("banda 0") << 0 << "1" << "";
    QTest::newRow("banda 3") << 3 << "1" << "";
    QTest::newRow("origem 0") << 1 << "0" << "";
    QTest::newRow("origem 4") << 2 << "4" << "";
    QTest::newRow("origem vazia") << 1 << "" << "";
    QTest::newRow("origem letra") << 1 << "A" << "";
    QTest::newRow("origem de dois caracteres") << 1 << "11" << "";
    // Arbitrary text in the origin gives no field at all, so only fixed field names come out.
    QTest::newRow("texto de SQL") << 1 << "1 = 1 OR a1" << "";
}

void TesteCodigosBarras::campoFlagPecaSoDaListaFixa()
{
    QFETCH(int, banda);
    QFETCH(QString, origem);
    QFETCH(QString, campo);
    QCOMPARE(campoFlagPeca(banda, origem).value_or(QString()), campo);
}

void TesteCodigosBarras::codigoDoSeletorVoltaAoGrupo_data()
{
    QTest::addColumn<bool>("rp");
    QTest::addColumn<qint64>("chave");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<QString>("codigo"); // empty: the picker leaves the group out

    // The picker writes OP or RP, the key padded to 9 digits and the product padded to 8.
    QTest::newRow("OP") << false << qint64(123) << "4567" << "OP00000012300004567";
    QTest::newRow("RP maiores") << true << qint64(999999999) << "99999999" << "RP99999999999999999";
    // Product 7 becomes 00000007 and key 1 becomes 000000001.
    QTest::newRow("produto de 1 digito") << false << qint64(1) << "7" << "OP00000000100000007";
    // Keys must be 1 to 999999999: zero, negative or ten digits leave the group out.
    QTest::newRow("chave 0") << false << qint64(0) << "4567" << "";
    QTest::newRow("chave negativa") << true << qint64(-5) << "4567" << "";
    QTest::newRow("chave de 10 digitos") << false << qint64(1000000000) << "4567" << "";
    // A product is written only if it is 1 to 8 digits with no leading zero; 0456 would decode as
    // 456 and fail the round trip.
    QTest::newRow("produto de 9 digitos") << false << qint64(123) << "123456789" << "";
    QTest::newRow("produto com zero a esquerda") << false << qint64(123) << "0456" << "";
    QTest::newRow("produto com letra") << false << qint64(123) << "A-77" << "";
    QTest::newRow("produto vazio") << false << qint64(123) << "" << "";
}

void TesteCodigosBarras::codigoDoSeletorVoltaAoGrupo()
{
    QFETCH(bool, rp);
    QFETCH(qint64, chave);
    QFETCH(QString, produto);
    QFETCH(QString, codigo);
    const TipoGrupo tipo = rp ? TipoGrupo::RecepcaoRP : TipoGrupo::ProducaoOP;
    const auto escrito = codigoGrupo(tipo, chave, produto);
    QCOMPARE(escrito.value_or(QString()), codigo);
    if (!escrito)
        return;
    // A written code must classify as a grouped pallet and decode back to the same kind, key and
    // product.
    QCOMPARE(classificarCodigo(*escrito), TipoCodigo::PalletAgrupado);
    const auto lido = decodificarGrupo(*escrito);
    QVERIFY(lido);
    QCOMPARE(lido->tipo, tipo);
    QCOMPARE(lido->chave, chave);
    QCOMPARE(lido->codigoProduto, produto);
    // The statement's filter and the encoder accept the same codes.
    QVERIFY(QRegularExpression(QString::fromLatin1(padraoProdutoGrupo)).match(produto).hasMatch());
}

void TesteCodigosBarras::tipoPecaDaEtiquetaCaixa_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("tipoPeca");
    // Modes 2 and 3 take the piece from the 16th character of an R label.
    QTest::newRow("R modo Leitor") << "R0000000012345A2" << 2 << 2;
    QTest::newRow("R modo Leitor e Balanca") << "R0000000012345A3" << 3 << 3;
    // Mode 0 gives 0 for a full R label, as do a short R code, a letter in the 16th place and a
    // box code in the rows below.
    QTest::newRow("R modo Balanca") << "R0000000012345A3" << 0 << 0;
    QTest::newRow("R curto") << "R12" << 2 << 0;
    QTest::newRow("16o caractere letra") << "R0000000012345AX" << 2 << 0;
    QTest::newRow("caixa") << "ABCD123456789012" << 3 << 0;
}

void TesteCodigosBarras::tipoPecaDaEtiquetaCaixa()
{
    QFETCH(QString, codigo);
    QFETCH(int, modo);
    QFETCH(int, tipoPeca);
    QCOMPARE(tipoPecaEtiquetaCaixa(codigo, modo), tipoPeca);
}

QTEST_GUILESS_MAIN(TesteCodigosBarras)
#include "tst_codigos_barras.moc"
