/*
 * Turns raw scale frames into display results and decides when a weight may be confirmed.
 * interpretar sends each frame to respostaPrix while a Prix read command is pending, otherwise to
 * leituraGenerica or leituraFixa. Each of these parses the frame through lerGenerica or lerFixa,
 * subtracts the tares, fills the ResultadoQuadro through exibir and tracks unloading with
 * acompanharDescarga. Unloading arms m_novaPesagem, and tentativaConfirmacao disarms it after each
 * attempt, so one load is confirmed once. configurar must run before frames arrive, since both
 * parsers read m_cfg and the generic one also relies on m_balanca.
 */
#include "LeituraPeso.h"

#include "Rotinas.h"
#include "RotinasTexto.h"

#include <QCoreApplication>

#include <exception>

namespace vorta::pesagem {

namespace {

// A reading below this (net) means the scale was unloaded.
constexpr qint64 kUmQuilo = 1000;
// How long readings at or below the minimum must last before they count as
// the load having left: longer than a hand on a box or a swing of a quarter.
constexpr qint64 kLeveMs = 1000;

// Codes of zero or below give a null QChar, which the fixed readers treat as no marker: a null
// stop refuses every frame, a null start refuses Toledo and Lider frames, and Digitron then reads
// from the frame's start.
QChar caractere(int codigo)
{
    return codigo > 0 ? QChar(codigo) : QChar();
}

// Only CR and LF are dropped, so the generic routine's 1-based positions count every other
// character of the frame, control characters included.
QString semQuebras(QStringView t)
{
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            r += c;
    return r;
}

// The text between the last complete start/stop pair of the frame.
std::optional<QStringView> entreMarcadores(QStringView t, QChar s, QChar e)
{
    // Scanning goes on after each pair, so the last complete reading wins, and a start with no
    // later stop ends the scan. Example: "(1)(2)(3" with '(' and ')' gives "2", and the unfinished
    // "(3" is ignored.
    std::optional<QStringView> ultimo;
    qsizetype de = 0;
    for (;;) {
        const qsizetype i = t.indexOf(s, de);
        if (i < 0)
            break;
        const qsizetype f = t.indexOf(e, i + 1);
        if (f < 0)
            break;
        ultimo = t.mid(i + 1, f - i - 1);
        de = f + 1;
    }
    return ultimo;
}

// The fixed-position weight field of the parameterised routine, read the
// way TBalanca reads it (first "," and first "." dropped, one more "." is
// the decimal point, blanks only around the digits), with a leading "-"
// taken as the sign instead of refusing the field.
struct Campo {
    qint64 gramas = 0;
    bool negativo = false;
};
// Example: a field "1.234.5" loses its first "." to give "1234.5". The remaining "." marks one
// written decimal, so the digits 12345 go to gramasDeDigitos with 1 + decimais places. Any other
// character, including a second sign, refuses the field.
std::optional<Campo> campoGenerico(QStringView quadro, int posicao, int tamanho, int decimais)
{
    // A position or size below 1 can't address the frame and gives no reading.
    if (posicao < 1 || tamanho < 1)
        return std::nullopt;
    const QString limpo = semQuebras(quadro);
    QString f = limpo.mid(posicao - 1, tamanho);
    const qsizetype virgula = f.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        f.remove(virgula, 1);
    const qsizetype ponto = f.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        f.remove(ponto, 1);
    QStringView v = QStringView(f).trimmed();
    Campo c;
    if (v.startsWith(QLatin1Char('-'))) {
        c.negativo = true;
        v = v.mid(1).trimmed();
    }
    qint64 valor = 0;
    int digitos = 0;
    int fracao = 0;
    bool decimal = false;
    for (QChar ch : v) {
        if (ch == QLatin1Char('.') && !decimal) {
            decimal = true;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        // Stopping at 15 digits keeps valor * 10 inside qint64.
        if (++digitos > 15)
            return std::nullopt;
        valor = valor * 10 + (ch.unicode() - '0');
        if (decimal)
            ++fracao;
    }
    if (digitos == 0)
        return std::nullopt;
    // Written decimals and configured decimals add up, so both shift the point.
    const auto g = gramasDeDigitos(QString::number(valor), fracao + qMax(0, decimais));
    if (!g)
        return std::nullopt;
    // The sign is applied after the conversion, and negativo stays set so lerGenerica can refuse
    // stability.
    c.gramas = c.negativo ? -*g : *g;
    return c;
}

} // namespace

// One parsed frame: the gross weight in grams and whether the scale reported it stable.
struct LeituraPeso::Leitura {
    qint64 bruto = 0;
    bool estavel = false;
};

// The scale name is upper-cased so lerFixa's comparisons match, only "G" selects the generic
// routine, only the first stability character is kept, a negative wait becomes 0, and Prix is on
// only for protocol value 1.
ConfiguracaoCaptura ConfiguracaoCaptura::doRegistro(const TParametrizacaoPeriferico& r)
{
    ConfiguracaoCaptura c;
    c.balanca = r.Balanca.toUpper();
    c.rotinaGenerica = r.TipoRotinaBalanca.toUpper() == QLatin1String("G");
    c.caracterInicio = r.CaracterInicio;
    c.caracterFim = r.CaracterFim;
    c.posicoesEstab = r.PosicoesInicioEstab;
    c.posicoesPeso = r.PosicoesInicioPeso;
    c.tamanhoString = r.TamanhoString;
    c.caracterEstab = r.CaracterEstab.left(1);
    c.numeroDecimais = r.NumeroDecimais;
    c.utilizaEstabilizacaoBalanca = r.UtilizaEstabilizacaoBalanca;
    c.quantidadeVerificacaoPeso = r.QuantidadeVerificacaoPeso;
    c.prix = r.protocoloBalancaPrix == 1;
    c.comandoLeituraPrix = r.ComandoLeituraPrix;
    c.tempoEspera = qMax(0, r.TempoEspera);
    return c;
}

// Also pushes the settings into m_balanca, which lerGenerica uses for stability. It cancels a
// pending Prix request, so the next frame is read as an ordinary reading.
void LeituraPeso::configurar(const ConfiguracaoCaptura& configuracao)
{
    m_cfg = configuracao;
    m_balanca.setPosicaoCaracterEstabilizacao(qint16(m_cfg.posicoesEstab));
    m_balanca.setCaracterPesoEstavel(m_cfg.caracterEstab);
    m_balanca.setPosicaoInicioPeso(qint16(m_cfg.posicoesPeso));
    m_balanca.setTamanhoPeso(qint16(m_cfg.tamanhoString));
    m_balanca.setCasasDecimaisPeso(qint16(m_cfg.numeroDecimais));
    m_balanca.setUtilizaEstabilizacaoBalanca(qint16(m_cfg.utilizaEstabilizacaoBalanca));
    m_balanca.setQuantidadeVerificacoesPeso(qint16(m_cfg.quantidadeVerificacaoPeso));
    m_balanca.setUtilizaProtocoloPrt1(m_cfg.prix);
    m_pedidoPrix = false;
}

// After this, leituraFixa needs two new stable samples before the equal-gross test can pass again.
void LeituraPeso::resetarEstabilidade()
{
    m_contador = 0;
    m_nPeso1.reset();
    m_nPeso2.reset();
}

// Disarms the next weighing and keeps the last net as the attempt's weight. acompanharDescarga
// later needs a light reading at least a kilo below it before it re-arms.
void LeituraPeso::tentativaConfirmacao()
{
    m_novaPesagem = false;
    m_armadaPorLeve = false;
    m_leveDesde.reset();
    m_liquidoTentativa = m_ultimoLiquido;
}

// false is the same as an attempt. true arms by request, not by a light load, so pressionavel then
// does not require the net to exceed the scale minimum.
void LeituraPeso::setNovaPesagem(bool v)
{
    if (!v) {
        tentativaConfirmacao();
        return;
    }
    m_novaPesagem = true;
    m_armadaPorLeve = false;
}

// Returns true only below one kilo, which arms at once. Between one kilo and the minimum
// (inclusive), it arms only after the band has held for kLeveMs and the net is a kilo under the
// attempt. Example: attempt 25000 g, minimum 5000 g, net 3000 g held 1000 ms: 3000 ≤ 24000, so it
// is armed by light load. Above the minimum, the timer restarts.
bool LeituraPeso::acompanharDescarga(qint64 liquido, const FatosTela& fatos)
{
    if (liquido < kUmQuilo) {
        m_leveDesde.reset();
        m_novaPesagem = true;
        m_armadaPorLeve = false;
        return true;
    }
    if (liquido > fatos.pesoMinimoBalanca) {
        m_leveDesde.reset();
        return false;
    }
    if (!m_leveDesde)
        m_leveDesde = fatos.instanteMs;
    const bool durou = fatos.instanteMs - *m_leveDesde >= kLeveMs;
    const bool abaixoDaTentativa = !m_liquidoTentativa || liquido <= *m_liquidoTentativa - kUmQuilo;
    if (!m_novaPesagem && durou && abaixoDaTentativa) {
        m_novaPesagem = true;
        m_armadaPorLeve = true;
    }
    return false;
}

// A load armed by light load must rise above the scale minimum before it counts, so the remaining
// light load itself can't be confirmed.
bool LeituraPeso::pressionavel(qint64 liquido, const FatosTela& fatos) const
{
    return m_novaPesagem && liquido >= kUmQuilo && (!m_armadaPorLeve || liquido > fatos.pesoMinimoBalanca);
}

// Red for a gross under the minimum or a negative net comes before stability, so a stable but
// invalid reading is never shown as green.
void LeituraPeso::exibir(ResultadoQuadro& r, qint64 bruto, qint64 liquido, bool estavel, qint64 pesoMinimo) const
{
    r.exibir = true;
    r.bruto = bruto;
    r.liquido = liquido;
    r.textoBruto = textoKg(bruto, FormatoKg::Compacto);
    r.textoLiquido = textoKg(liquido, FormatoKg::Compacto);
    if (bruto < pesoMinimo || liquido < 0)
        r.cor = CorPeso::Vermelho;
    else
        r.cor = estavel ? CorPeso::Verde : CorPeso::Amarelo;
}

// Each scale model has its own frame rules. Any unknown model name gives no reading.
std::optional<LeituraPeso::Leitura> LeituraPeso::lerFixa(QStringView q) const
{
    const QChar s = caractere(m_cfg.caracterInicio);
    const QChar e = caractere(m_cfg.caracterFim);
    if (e.isNull())
        return std::nullopt;
    Leitura l;
    if (m_cfg.balanca == QLatin1String("TOLEDO")) {
        // The checksum after the CR may itself be an STX: the frame starts
        // at the last STX before the CR.
        if (s.isNull())
            return std::nullopt;
        const qsizetype f = q.indexOf(e);
        if (f < 0)
            return std::nullopt;
        // f - i must be at least 10 so that the status at i+2 and the six weight characters from
        // i+4 all lie before the CR.
        const qsizetype i = q.left(f).lastIndexOf(s);
        if (i < 0 || f - i < 10)
            return std::nullopt;
        const ushort b = q[i + 2].unicode() & 0x7F;
        const QStringView texto = q.mid(i + 4, qMin<qsizetype>(6, f - i - 4));
        const auto g = gramasDeDigitos(texto, m_cfg.numeroDecimais);
        if (!g)
            return std::nullopt;
        // Status word B: bit 3 in motion, bit 2 out of range, bit 1
        // negative, bit 0 net weight.
        l.estavel = (b & 0x08) == 0 && (b & 0x04) == 0;
        l.bruto = (b & 0x02) ? -*g : *g;
        return l;
    }
    if (m_cfg.balanca == QLatin1String("LIDER")) {
        if (s.isNull())
            return std::nullopt;
        const auto linha = entreMarcadores(q, s, e);
        if (!linha || linha->isEmpty())
            return std::nullopt;
        // The last character of the marked line is the stability flag. The weight is the text
        // before its first occurrence, so "12,5 S" reads as "12.5" with 'S' tested against the
        // stability character.
        const QChar c = linha->back();
        QString texto = linha->left(linha->indexOf(c)).toString().trimmed();
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
        if (texto.isEmpty())
            return std::nullopt;
        // A weight written with its decimal point is taken as written; the
        // implied decimals only apply to bare digits.
        const auto g = texto.contains(QLatin1Char('.')) ? gramasDeTexto(texto)
                                                         : gramasDeDigitos(texto, m_cfg.numeroDecimais);
        if (!g)
            return std::nullopt;
        l.estavel = !m_cfg.caracterEstab.isEmpty() && c == m_cfg.caracterEstab[0];
        l.bruto = *g;
        return l;
    }
    if (m_cfg.balanca == QLatin1String("DIGITRON")) {
        const qsizetype f = q.indexOf(e);
        // The start marker is only looked for before the stop, so a start that appears after the
        // stop can't open the line.
        qsizetype i = s.isNull() ? -1 : q.left(qMax<qsizetype>(f, 0)).indexOf(s);
        if (f < 0 || i >= f)
            return std::nullopt;
        if (i < 0)
            i = 0;
        const QStringView linha = q.mid(i, f - i);
        if (m_cfg.posicoesPeso < 1 || m_cfg.posicoesPeso > linha.size())
            return std::nullopt;
        const QStringView campo = linha.mid(m_cfg.posicoesPeso - 1, qMax(0, m_cfg.tamanhoString)).trimmed();
        const QString digitos = somenteNumeros(campo);
        const auto g = gramasDeDigitos(digitos, m_cfg.numeroDecimais);
        if (!g)
            return std::nullopt;
        // A stability position outside the line yields a null QChar, so the reading counts as
        // unstable.
        const QChar c = m_cfg.posicoesEstab >= 1 && m_cfg.posicoesEstab <= linha.size() ? linha[m_cfg.posicoesEstab - 1] : QChar();
        l.estavel = !m_cfg.caracterEstab.isEmpty() && c == m_cfg.caracterEstab[0];
        // somenteNumeros drops the minus, so the sign is taken from any '-' found in the raw
        // field.
        l.bruto = campo.contains(QLatin1Char('-')) ? -*g : *g;
        return l;
    }
    return std::nullopt;
}

// The weight comes from campoGenerico, but stability comes from m_balanca processing the whole
// frame. That is why this method is not const.
std::optional<LeituraPeso::Leitura> LeituraPeso::lerGenerica(QStringView q)
{
    const auto campo = campoGenerico(q, m_cfg.posicoesPeso, m_cfg.tamanhoString, m_cfg.numeroDecimais);
    if (!campo)
        return std::nullopt;
    Leitura l;
    l.bruto = campo->gramas;
    if (campo->negativo) {
        // The parser would keep the previous weight for a signed field; a
        // negative reading is never stable here and never recorded.
        l.estavel = false;
        return l;
    }
    m_balanca.processarString(QVariant(q.toString()));
    l.estavel = m_balanca.PesoEstavel();
    return l;
}

// Parses a frame without the display or arming logic. The generic routine still feeds m_balanca.
std::optional<LeituraPeso::PesoQuadro> LeituraPeso::lerQuadro(QStringView quadro)
{
    const std::optional<Leitura> l = m_cfg.rotinaGenerica ? lerGenerica(quadro) : lerFixa(quadro);
    if (!l)
        return std::nullopt;
    return PesoQuadro{l->bruto, l->estavel};
}

// An exception clears the result, disarms, drops the buffered line and reports its text only once.
// Only a frame that is not ignored allows a new report. Ignored frames are counted instead.
ResultadoQuadro LeituraPeso::interpretar(QStringView quadro, const FatosTela& fatos)
{
    ResultadoQuadro r;
    try {
        if (m_pedidoPrix)
            r = respostaPrix(quadro, fatos);
        else if (m_cfg.rotinaGenerica)
            r = leituraGenerica(quadro, fatos);
        else
            r = leituraFixa(quadro, fatos);
    } catch (const std::exception& e) {
        r = ResultadoQuadro();
        tentativaConfirmacao();
        m_linha.clear();
        if (!m_erroMostrado) {
            m_erroMostrado = true;
            r.erro = QCoreApplication::translate("LeituraPeso", "Erro na Rotina de Pesagem Genérica. Erro:") + QLatin1Char(' ')
                     + QString::fromUtf8(e.what());
        }
        return r;
    }
    if (r.ignorado)
        ++m_ignorados;
    else
        m_erroMostrado = false;
    return r;
}

void LeituraPeso::confirmarSeNovo(ResultadoQuadro& r, const FatosTela& fatos)
{
    // With automatic mode on and no Prix protocol, the confirm press is issued here and the
    // weighing disarmed at once. Otherwise a manual label reading in mode 2 or 3 with reader "L"
    // sets m_leitorUsb, which this method only sets.
    r.textoEdit2 = textoKg(m_pesoGravar);
    r.confirmaHabilitado = true;
    // A Prix scale is confirmed only by the answer to its read command.
    if (fatos.automatica && !m_cfg.prix) {
        r.pressionarConfirma = true;
        tentativaConfirmacao();
    } else if (fatos.leituraManualEtiqueta && (fatos.modo == 2 || fatos.modo == 3)
               && fatos.tipoLeitor.trimmed().toUpper() == QLatin1String("L")) {
        m_leitorUsb = true;
    }
    r.checkBox2 = m_leitorUsb;
}

// Two consecutive stable samples must have the same gross. m_contador alternates between storing
// the first and the second, so after the first pair each new sample is compared with the newest
// one of the other slot. Example: 25000 then 25000 confirms once armed.
ResultadoQuadro LeituraPeso::leituraFixa(QStringView quadro, const FatosTela& fatos)
{
    ResultadoQuadro r;
    const auto l = lerFixa(quadro);
    if (!l) {
        r.ignorado = true;
        return r;
    }
    if (!m_pesando) {
        // Closed: nothing is shown or enabled, but unloading the scale still
        // re-arms the next weighing.
        acompanharDescarga(l->bruto - taraSemRecipiente(fatos.taras), fatos);
        return r;
    }
    m_linha = quadro.toString();
    const qint64 g = l->bruto;
    const qint64 n = g - taraTotal(fatos.taras);
    exibir(r, g, n, l->estavel, fatos.pesoMinimoBalanca);
    m_ultimoLiquido = n;
    const bool permissao = permissaoConfirmar(fatos.pesagemManual);

    // Unloading is checked first, so an emptied scale restarts the samples and can't record.
    if (acompanharDescarga(n, fatos)) {
        resetarEstabilidade();
        r.confirmaHabilitado = permissao;
    } else if (!l->estavel) {
        // A loaded box that wobbles only restarts the samples: it does not
        // re-arm, or it would be recorded again.
        resetarEstabilidade();
        r.confirmaHabilitado = permissao;
    } else if (!fatos.ligado) {
        // Display only while switched off (the operator may be typing).
    } else {
        m_pesoGravar = n;
        ++m_contador;
        if (m_contador == 1) {
            m_nPeso1 = g;
        } else {
            m_nPeso2 = g;
            m_contador = 0;
        }
        if (pressionavel(n, fatos) && m_nPeso1 && m_nPeso2 && *m_nPeso1 == *m_nPeso2)
            confirmarSeNovo(r, fatos);
        else
            r.confirmaHabilitado = permissao;
    }
    // While switched off, the enabled state is left unset so the screen keeps its own.
    if (!fatos.ligado)
        r.confirmaHabilitado.reset();
    m_linha.clear();
    return r;
}

// Unlike the fixed routine there is no two-sample test: m_balanca's stability and a positive gross
// are enough.
ResultadoQuadro LeituraPeso::leituraGenerica(QStringView quadro, const FatosTela& fatos)
{
    ResultadoQuadro r;
    const auto l = lerGenerica(quadro);
    if (!l) {
        r.ignorado = true;
        return r;
    }
    const qint64 g = l->bruto;
    if (!m_pesando) {
        acompanharDescarga(g - taraSemRecipiente(fatos.taras), fatos);
        return r;
    }
    m_linha = quadro.toString();
    const qint64 n = g - taraTotal(fatos.taras);
    exibir(r, g, n, l->estavel, fatos.pesoMinimoBalanca);
    m_ultimoLiquido = n;
    const bool permissao = permissaoConfirmar(fatos.pesagemManual);
    const bool descarregou = acompanharDescarga(n, fatos);

    if (!fatos.ligado) {
        // Display only while switched off.
    } else if (l->estavel && g > 0 && !descarregou) {
        m_pesoGravar = n;
        // After a label read, a weight equal to the last weighing in hundredths is taken as the
        // same box and disarmed.
        if (m_validarNovaPesagem) {
            // A label was just read: the same box is not recorded twice.
            const bool outraCaixa = !fatos.pesoUltimaPesagem
                                    || arredondarCentesimos(m_pesoGravar) != arredondarCentesimos(*fatos.pesoUltimaPesagem);
            if (outraCaixa)
                setNovaPesagem(true);
            else
                m_novaPesagem = false;
            m_validarNovaPesagem = false;
        }
        // Stock control version 2 also requires the screen's message to be visible before
        // confirming.
        if (pressionavel(n, fatos) && (fatos.versaoControleEstoque != 2 || fatos.mensagemVisivel))
            confirmarSeNovo(r, fatos);
        else
            r.confirmaHabilitado = permissao;
    } else {
        r.confirmaHabilitado = permissao;
    }
    m_linha.clear();
    return r;
}

ResultadoQuadro LeituraPeso::respostaPrix(QStringView quadro, const FatosTela& fatos)
{
    ResultadoQuadro r;
    // The pending flag is cleared first, so the next frame is read normally even when this answer
    // fails.
    m_pedidoPrix = false;
    // The answer to the read command is the weight to record; an answer
    // without a number (moving "I", negative "N", garbage) records nothing.
    std::optional<Leitura> l = m_cfg.rotinaGenerica ? lerGenerica(quadro) : lerFixa(quadro);
    if (!l || l->bruto < 0) {
        r.somErro = true;
        return r;
    }
    const qint64 n = l->bruto - taraTotal(fatos.taras);
    // The answer is shown as stable because it is the scale's own reply to the read command.
    exibir(r, l->bruto, n, true, fatos.pesoMinimoBalanca);
    m_pesoGravar = n;
    r.textoEdit2 = textoKg(n);
    if (!fatos.ligado)
        return r;
    r.confirmaHabilitado = true;
    r.pressionarConfirma = true;
    tentativaConfirmacao();
    return r;
}

// With the scale switched off, shows a zero gross and the negative tare as net, in red, and
// disarms.
ResultadoQuadro LeituraPeso::desligar(const FatosTela& fatos)
{
    ResultadoQuadro r;
    const qint64 t = taraTotal(fatos.taras);
    r.exibir = true;
    r.bruto = 0;
    r.liquido = -t;
    r.textoBruto = textoKg(0);
    r.textoLiquido = textoKg(-t);
    r.cor = CorPeso::Vermelho;
    r.textoEdit2 = QStringLiteral("-") + textoKg(t);
    r.confirmaHabilitado = permissaoConfirmar(fatos.pesagemManual);
    tentativaConfirmacao();
    return r;
}

// Losing the scale clears the samples, disarms and forgets a pending Prix request.
void LeituraPeso::semComunicacao()
{
    resetarEstabilidade();
    tentativaConfirmacao();
    m_pedidoPrix = false;
}

// With the weighing closed, only a message is returned and nothing is armed. Otherwise it arms;
// with the port connected it also marks the request pending and returns the read command byte.
LeituraPeso::PedidoPrix LeituraPeso::pedirPesoPrix(bool portaConectada)
{
    PedidoPrix p;
    if (!m_pesando) {
        p.mensagem = QCoreApplication::translate("LeituraPeso", "É Necessário abrir a pesagem! ");
        return p;
    }
    setNovaPesagem(true);
    if (portaConectada) {
        m_pedidoPrix = true;
        p.byte = char(m_cfg.comandoLeituraPrix);
    }
    return p;
}

} // namespace vorta::pesagem
