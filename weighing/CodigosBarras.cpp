/*
 * Decodes the codes read at the weighing screen. Each decoder first runs the text through
 * limparCodigo, then checks length, leading letters and digit fields before any value is read. It
 * returns a Resultado holding either the value or a Recusa with the message and font size.
 * classificarCodigo picks the kind from the leading characters, and rotearCodigo combines that
 * kind with the entry mode, the stock version and the operation to choose the step. Box labels are
 * cut through the barcode layout, the lettered codes by fixed positions, and codigoGrupo writes
 * the 19-character form that decodificarGrupo reads back.
 */
#include "CodigosBarras.h"

#include <QCoreApplication>
#include <QLatin1StringView>

#include <array>

namespace vorta::pesagem {

namespace {

// Every message of these free functions is translated under the one fixed "vorta::pesagem"
// context.
QString tr(const char* s) { return QCoreApplication::translate("vorta::pesagem", s); }

// Digits of the codes are ASCII digits only: QChar::isDigit would take
// other scripts' digits, which no label prints and no key holds.
bool digitoAscii(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// An empty view is not digits, so an empty field (such as a `G` followed only by blanks) is
// refused instead of decoding as 0.
bool soDigitos(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!digitoAscii(c))
            return false;
    return true;
}

// Callers check soDigitos and at most 18 digits first, so this never
// overflows.
qint64 valorDigitos(QStringView s)
{
    // Example: "0042" accumulates 0, 0, 4, 42. Eighteen nines stay below the qint64 maximum of
    // about 9.2×10^18.
    qint64 v = 0;
    for (QChar c : s)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

Recusa recusa(MotivoRecusa motivo, QString texto, int fonte) { return Recusa{motivo, std::move(texto), fonte}; }

// Shared by both refusals of decodificarRastreabilidade's first check: wrong length or no leading
// `R`.
Recusa recusaRastreabilidadeTamanho()
{
    return recusa(MotivoRecusa::Formato, tr("Código de Barras Inválido!") + QLatin1Char('\n') + tr("CodBar deve ter 16 posições!"),
                  27);
}

// The side character of an `R` code: 1 or 2, 0 when it is not a side.
int bandaDe(QChar c)
{
    // The letter and the digit spelling map to the same side, so `A1` and `11` decode equal.
    switch (c.unicode()) {
    case u'A':
    case u'1':
        return 1;
    case u'B':
    case u'2':
        return 2;
    default:
        return 0;
    }
}

} // namespace

Recusa recusaCodigoInvalido(MotivoRecusa motivo) { return recusa(motivo, tr("Código de Barras Inválido!"), 24); }

// Drops only category Other_Control characters, wherever they are, so a NUL in the middle is
// removed instead of ending the text early.
QString limparCodigo(QStringView lido)
{
    QString r;
    r.reserve(lido.size());
    for (QChar c : lido)
        if (c.category() != QChar::Other_Control)
            r.append(c);
    // Trimming comes after the controls are gone, so " 123\x03" becomes " 123" and then "123",
    // with no control shielding a blank at either end.
    return r.trimmed();
}

TipoCodigo classificarCodigo(QStringView codigo)
{
    const QString c = limparCodigo(codigo);
    if (c.isEmpty())
        return TipoCodigo::Vazio;
    // The two-letter prefixes are tested before the first letter, so "RP…" is a grouped pallet,
    // not an `R` traceability code.
    if (c.startsWith(u"OP") || c.startsWith(u"RP"))
        return TipoCodigo::PalletAgrupado;
    // The code is non-empty here. A lower-case letter matches no case and falls through to a box
    // label.
    switch (c.front().unicode()) {
    case u'R':
        return TipoCodigo::Rastreabilidade;
    case u'G':
        return TipoCodigo::Gancheira;
    case u'P':
        return TipoCodigo::Pallet;
    default:
        return TipoCodigo::Caixa;
    }
}

Resultado<QString> extrairNumeroCaixa(QStringView codigo, const LayoutCodigoBarras& layout, bool imprimeEmpresa)
{
    using R = Resultado<QString>;
    const QString c = limparCodigo(codigo);
    if (c.isEmpty())
        return R::recusado(recusaCodigoInvalido(MotivoRecusa::Vazio));
    // A layout looked up for another length (or none at all) would cut an
    // empty or foreign number, and the label would be looked up by it.
    if (layout.campoChave != c.size())
        return R::recusado(recusaCodigoInvalido(MotivoRecusa::SemLayout));
    const qint64 posicao = layout.numeroCaixa.posicao;
    qint64 n = layout.numeroCaixa.qtdDigitos;
    // Both values 0 means the item was missing (read as 0), reported as SemLayout, unlike a
    // half-filled item.
    if (posicao == 0 && n == 0)
        return R::recusado(recusaCodigoInvalido(MotivoRecusa::SemLayout));
    if (posicao < 1 || n < 1 || posicao > c.size() || n > c.size())
        return R::recusado(recusaCodigoInvalido(MotivoRecusa::LayoutInvalido));
    if (imprimeEmpresa) {
        const qint64 fabrica = layout.codigoFabrica.qtdDigitos;
        if (fabrica < 0 || fabrica > c.size())
            return R::recusado(recusaCodigoInvalido(MotivoRecusa::LayoutInvalido));
        // Example: length 20, position 5, 6 digits and a factory code of 3 give 4 + 9 = 13 ≤ 20,
        // so characters 5..13 are cut.
        n += fabrica;
    }
    // Every operand is at most the code's length here: no overflow.
    if (posicao - 1 + n > c.size())
        return R::recusado(recusaCodigoInvalido(MotivoRecusa::LayoutInvalido));
    return R::aceito(c.mid(posicao - 1, n));
}

Resultado<CodigoRastreabilidade> decodificarRastreabilidade(QStringView codigo)
{
    using R = Resultado<CodigoRastreabilidade>;
    const QString c = limparCodigo(codigo);
    // Length and letter are checked before at(14) and at(15), which are then always in range.
    if (c.size() != 16 || c.front() != u'R')
        return R::recusado(recusaRastreabilidadeTamanho());
    // The origin is checked before the side and the side before the record, so a code with several
    // faults gets the origin message.
    const QChar origem = c.at(15);
    if (origem.unicode() < u'1' || origem.unicode() > u'3')
        return R::recusado(recusa(MotivoRecusa::Origem, tr("Código de Barras com Origem (%1) Inválida!").arg(origem), 23));
    const QChar lado = c.at(14);
    const int banda = bandaDe(lado);
    if (banda == 0)
        return R::recusado(recusa(MotivoRecusa::Banda, tr("Código de Barras com Banda (%1) Inválida!").arg(lado), 23));
    const QStringView registro = QStringView(c).mid(1, 13);
    if (!soDigitos(registro))
        return R::recusado(recusa(MotivoRecusa::RegistroAbate, tr("Registro Abate(%1) Inválido!").arg(registro), 20));

    CodigoRastreabilidade r;
    r.idRegistroAbate = valorDigitos(registro);
    r.banda = banda;
    r.tipoPeca = origem.unicode() - u'0';
    r.normalizado = c;
    // Example: "R1234567890123A2" gives normalizado "R123456789012312" and comLetra
    // "R1234567890123A2".
    r.normalizado[14] = banda == 1 ? u'1' : u'2';
    r.comLetra = c;
    r.comLetra[14] = banda == 1 ? u'A' : u'B';
    return R::aceito(std::move(r));
}

std::optional<QString> campoFlagPeca(int banda, int origem)
{
    static constexpr std::array<std::array<QLatin1StringView, 3>, 2> campos{{
        {QLatin1StringView("A1"), QLatin1StringView("A2"), QLatin1StringView("A3")},
        {QLatin1StringView("B1"), QLatin1StringView("B2"), QLatin1StringView("B3")},
    }};
    // Ranges are checked before indexing; banda 2 with origin 3 selects campos[1][2], "B3".
    if (banda < 1 || banda > 2 || origem < 1 || origem > 3)
        return std::nullopt;
    return QString(campos[std::size_t(banda - 1)][std::size_t(origem - 1)]);
}

std::optional<QString> campoFlagPeca(int banda, QStringView origem)
{
    // Exactly one ASCII digit after trimming: " 2 " passes, "12" does not. A digit outside 1..3 is
    // then refused by the int overload.
    const QStringView o = origem.trimmed();
    if (o.size() != 1 || !digitoAscii(o.front()))
        return std::nullopt;
    return campoFlagPeca(banda, o.front().unicode() - u'0');
}

namespace {

// `X` followed by an id of at most `maximo` digits (leading blanks after
// the letter are allowed, as the id was trimmed).
Resultado<qint64> decodificarId(QStringView codigo, QChar letra, qsizetype maximo)
{
    using R = Resultado<qint64>;
    const QString c = limparCodigo(codigo);
    if (c.isEmpty() || c.front() != letra)
        return R::recusado(recusaCodigoInvalido());
    // Longer than the id can be: refused, never cut to another object's id.
    if (c.size() - 1 > maximo)
        return R::recusado(recusaCodigoInvalido());
    const QStringView id = QStringView(c).mid(1).trimmed();
    if (!soDigitos(id))
        return R::recusado(recusaCodigoInvalido());
    return R::aceito(valorDigitos(id));
}

} // namespace

// Fifteen digits at most, so valorDigitos cannot overflow.
Resultado<qint64> decodificarGancheira(QStringView codigo) { return decodificarId(codigo, u'G', 15); }

// Eighteen digits at most: the largest value valorDigitos is safe for.
Resultado<qint64> decodificarPallet(QStringView codigo) { return decodificarId(codigo, u'P', 18); }

Resultado<CodigoGrupo> decodificarGrupo(QStringView codigo)
{
    using R = Resultado<CodigoGrupo>;
    const QString c = limparCodigo(codigo);
    // Length first, so mid(2, 9) and mid(11, 8) always cover full fields. Example: "OP" +
    // "000000123" + "00004567" gives key 123, product "4567".
    if (c.size() != 19)
        return R::recusado(recusaCodigoInvalido());
    CodigoGrupo g;
    if (c.startsWith(u"OP"))
        g.tipo = TipoGrupo::ProducaoOP;
    else if (c.startsWith(u"RP"))
        g.tipo = TipoGrupo::RecepcaoRP;
    else
        return R::recusado(recusaCodigoInvalido());
    const QStringView chave = QStringView(c).mid(2, 9);
    const QStringView produto = QStringView(c).mid(11, 8);
    if (!soDigitos(chave) || !soDigitos(produto))
        return R::recusado(recusaCodigoInvalido());
    g.chave = valorDigitos(chave);
    const qint64 numeroProduto = valorDigitos(produto);
    // Zero key or product is refused, the same range codigoGrupo writes.
    if (g.chave == 0 || numeroProduto == 0)
        return R::recusado(recusaCodigoInvalido());
    // QString::number drops the padding zeros that codigoGrupo adds back.
    g.codigoProduto = QString::number(numeroProduto);
    return R::aceito(std::move(g));
}

std::optional<QString> codigoGrupo(TipoGrupo tipo, qint64 chave, QStringView codigoProduto)
{
    // These checks mirror decodificarGrupo, so whatever is written decodes back to the same type,
    // key and product.
    if (chave < 1 || chave > 999'999'999)
        return std::nullopt;
    if (codigoProduto.isEmpty() || codigoProduto.size() > 8 || !soDigitos(codigoProduto)
        || codigoProduto.front() == u'0')
        return std::nullopt;
    QString r = tipo == TipoGrupo::ProducaoOP ? QStringLiteral("OP") : QStringLiteral("RP");
    // Example: OP, key 123, product "4567" give "OP000000123" + "0000" + "4567", 19 characters.
    r += QStringLiteral("%1").arg(chave, 9, 10, QLatin1Char('0'));
    r += QString(8 - codigoProduto.size(), QLatin1Char('0'));
    r += codigoProduto;
    return r;
}

EtapaLeitura rotearCodigo(QStringView codigo, int modoEntrada, int versaoControleEstoque, QStringView operacao)
{
    const QString c = limparCodigo(codigo);
    const TipoCodigo tipo = classificarCodigo(c);
    const bool leitor = modoEntrada == 2;
    const bool leitorBalanca = modoEntrada == 3;
    // Only box and `R` codes fall through. Every other kind is routed by kind and mode alone.
    switch (tipo) {
    case TipoCodigo::Vazio:
        return EtapaLeitura::Nenhuma;
    case TipoCodigo::Gancheira:
        return leitor ? EtapaLeitura::Gancheira : EtapaLeitura::GancheiraForaDoModo;
    case TipoCodigo::Pallet:
        return EtapaLeitura::Pallet;
    case TipoCodigo::PalletAgrupado:
        return leitorBalanca ? EtapaLeitura::PalletAgrupado : EtapaLeitura::PalletAgrupadoForaDoModo;
    case TipoCodigo::Caixa:
    case TipoCodigo::Rastreabilidade:
        break;
    }
    const bool r = tipo == TipoCodigo::Rastreabilidade;
    // A short code has no 15th character: it is then no side at all.
    const QChar lado = c.size() >= 15 ? c.at(14) : QChar();

    // Version 1 applies no length rule. An `R` code whose 15th character is not a side, a short
    // one included, goes to the box step.
    if (versaoControleEstoque == 1)
        return r && bandaDe(lado) != 0 ? EtapaLeitura::EtiquetaRastreabilidade : EtapaLeitura::EtiquetaCaixa;

    if (r && c.size() != 16)
        return EtapaLeitura::RastreabilidadeInvalida;
    if (leitor)
        return EtapaLeitura::EtiquetaCaixa;
    // The operation is compared after trimming, so " R " counts as R.
    if (operacao.trimmed() == u"R")
        return EtapaLeitura::EtiquetaCaixa;
    // An `R` code here is 16 characters long. A side character of `0` sends it to the box step,
    // while any other, even one bandaDe rejects, goes to traceability.
    if (leitorBalanca)
        return r && lado != u'0' ? EtapaLeitura::EtiquetaRastreabilidade : EtapaLeitura::EtiquetaCaixa;
    // In every remaining mode a plain box code is sent to the traceability step too.
    return EtapaLeitura::EtiquetaRastreabilidade;
}

int tipoPecaEtiquetaCaixa(QStringView codigo, int modoEntrada)
{
    if (modoEntrada != 2 && modoEntrada != 3)
        return 0;
    const QString c = limparCodigo(codigo);
    // The length check guards at(15). Any digit 0..9 is returned, not only 1..3.
    if (c.size() < 16 || c.front() != u'R' || !digitoAscii(c.at(15)))
        return 0;
    return c.at(15).unicode() - u'0';
}

} // namespace vorta::pesagem
