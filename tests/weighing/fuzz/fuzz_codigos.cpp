// libFuzzer target: every label code decoder, the routing of a code and the
// pallet arithmetic, with codes, layouts and weights taken from the input.
// Besides the sanitizers it checks what must always hold: each decoder
// either decodes or refuses with a message (never both, never neither); a
// box number is the very slice of the cleaned code the layout names; an `R`
// code read with its side as a letter or as a digit is the same piece; the
// group picker's codes read back to their group; tendal shares add up to
// the scale weight; a consumption plan consumes a prefix of the group, the
// fewest boxes, and replaces them by labels of the same total weight.

#include "AritmeticaPallet.h"
#include "CodigosBarras.h"

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

using namespace vorta::pesagem;

namespace {

void verificar(bool condicao)
{
    if (!condicao)
        __builtin_trap();
}

template <typename T>
void totalmenteDecidido(const Resultado<T>& r)
{
    verificar(r.ok() == (r.recusa.motivo == MotivoRecusa::Nenhum));
    verificar(r.ok() || (!r.recusa.texto.isEmpty() && r.recusa.tamanhoFonte > 0));
}

QString texto(FuzzedDataProvider& d, size_t maximo)
{
    const std::string bruto = d.ConsumeRandomLengthString(maximo);
    return d.ConsumeBool() ? QString::fromUtf8(bruto.data(), qsizetype(bruto.size()))
                           : QString::fromLatin1(bruto.data(), qsizetype(bruto.size()));
}

QString digitos(FuzzedDataProvider& d, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + d.ConsumeIntegralInRange<int>(0, 9));
    return s;
}

void decodificadores(FuzzedDataProvider& d)
{
    const QString lido = texto(d, 64);
    const QString limpo = limparCodigo(lido);
    verificar(limparCodigo(limpo) == limpo);
    for (QChar c : limpo)
        verificar(c.category() != QChar::Other_Control);

    LayoutCodigoBarras layout;
    // Mostly the code's own length, so the cut itself is reached.
    layout.campoChave = d.ConsumeBool() ? limpo.size() : d.ConsumeIntegral<qint64>();
    layout.numeroCaixa = {d.ConsumeIntegralInRange<qint64>(-3, 70), d.ConsumeIntegralInRange<qint64>(-3, 70)};
    layout.codigoFabrica = {d.ConsumeIntegralInRange<qint64>(-3, 70), d.ConsumeBool() ? d.ConsumeIntegral<qint64>()
                                                                                     : d.ConsumeIntegralInRange<qint64>(-3, 70)};
    const bool empresa = d.ConsumeBool();
    const auto caixa = extrairNumeroCaixa(lido, layout, empresa);
    totalmenteDecidido(caixa);
    if (caixa) {
        const qint64 n = layout.numeroCaixa.qtdDigitos + (empresa ? layout.codigoFabrica.qtdDigitos : 0);
        verificar(caixa->size() == n && n > 0);
        verificar(QStringView(limpo).mid(layout.numeroCaixa.posicao - 1, n) == *caixa);
    }

    const auto r = decodificarRastreabilidade(lido);
    totalmenteDecidido(r);
    if (r) {
        verificar(limpo.size() == 16 && (r->banda == 1 || r->banda == 2) && r->tipoPeca >= 1 && r->tipoPeca <= 3);
        verificar(campoFlagPeca(r->banda, r->tipoPeca).has_value());
        for (const QString& grafia : {r->normalizado, r->comLetra}) {
            const auto outra = decodificarRastreabilidade(grafia);
            verificar(outra && outra->idRegistroAbate == r->idRegistroAbate && outra->banda == r->banda
                      && outra->tipoPeca == r->tipoPeca && outra->normalizado == r->normalizado);
        }
    }

    const auto g = decodificarGancheira(lido);
    totalmenteDecidido(g);
    verificar(!g || (*g >= 0 && limpo.size() <= 16));
    const auto p = decodificarPallet(lido);
    totalmenteDecidido(p);
    verificar(!p || *p >= 0);
    const auto grupo = decodificarGrupo(lido);
    totalmenteDecidido(grupo);
    if (grupo) {
        // A code that decodes is the picker's own writing of its group.
        const auto escrito = codigoGrupo(grupo->tipo, grupo->chave, grupo->codigoProduto);
        verificar(escrito && *escrito == limpo);
    }

    const TipoCodigo tipo = classificarCodigo(lido);
    verificar((tipo == TipoCodigo::Vazio) == limpo.isEmpty());
    verificar(!r || tipo == TipoCodigo::Rastreabilidade);
    verificar(!g || tipo == TipoCodigo::Gancheira);
    verificar(!p || tipo == TipoCodigo::Pallet);
    verificar(!grupo || tipo == TipoCodigo::PalletAgrupado);

    const int modo = d.ConsumeIntegralInRange<int>(-1, 4);
    const int versao = d.ConsumeIntegralInRange<int>(0, 3);
    const EtapaLeitura etapa = rotearCodigo(lido, modo, versao, texto(d, 3));
    verificar((etapa == EtapaLeitura::Nenhuma) == limpo.isEmpty());
    const int peca = tipoPecaEtiquetaCaixa(lido, modo);
    verificar(peca >= 0 && peca <= 9);
    campoFlagPeca(d.ConsumeIntegralInRange<int>(-1, 3), texto(d, 3));
}

void ladoLetraOuDigito(FuzzedDataProvider& d)
{
    const QString registro = digitos(d, 13);
    const int banda = d.ConsumeIntegralInRange<int>(1, 2);
    const QChar origem(u'0' + d.ConsumeIntegralInRange<int>(1, 3));
    const QString letra = QLatin1Char('R') + registro + QChar(banda == 1 ? u'A' : u'B') + origem;
    const QString digito = QLatin1Char('R') + registro + QChar(banda == 1 ? u'1' : u'2') + origem;
    const auto a = decodificarRastreabilidade(letra);
    const auto b = decodificarRastreabilidade(digito);
    verificar(a && b);
    verificar(a->idRegistroAbate == b->idRegistroAbate && a->banda == banda && b->banda == banda
              && a->tipoPeca == b->tipoPeca && a->normalizado == digito && b->comLetra == letra);
}

void seletor(FuzzedDataProvider& d)
{
    const TipoGrupo tipo = d.ConsumeBool() ? TipoGrupo::ProducaoOP : TipoGrupo::RecepcaoRP;
    const qint64 chave = d.ConsumeBool() ? d.ConsumeIntegralInRange<qint64>(-2, 1'000'000'001) : d.ConsumeIntegral<qint64>();
    const QString produto = d.ConsumeBool() ? digitos(d, d.ConsumeIntegralInRange<int>(0, 10)) : texto(d, 10);
    const auto escrito = codigoGrupo(tipo, chave, produto);
    if (!escrito)
        return;
    verificar(escrito->size() == 19);
    const auto lido = decodificarGrupo(*escrito);
    verificar(lido && lido->tipo == tipo && lido->chave == chave && lido->codigoProduto == produto);
}

qint64 peso(FuzzedDataProvider& d)
{
    switch (d.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return d.ConsumeIntegral<qint64>();
    case 1:
        return d.ConsumeIntegralInRange<qint64>(-2, 50);
    default:
        return d.ConsumeIntegralInRange<qint64>(0, pesoMaximoEtiquetaGramas + 1);
    }
}

void tendal(FuzzedDataProvider& d)
{
    std::vector<qint64> caixas(d.ConsumeIntegralInRange<size_t>(0, 64));
    for (qint64& c : caixas)
        c = peso(d);
    const qint64 balanca = peso(d);
    const auto cotas = cotasPalletTendal(caixas, balanca);
    totalmenteDecidido(cotas);
    if (!cotas)
        return;
    verificar(size_t(cotas->size()) == caixas.size());
    __int128 soma = 0;
    for (qint64 c : *cotas) {
        verificar(c > 0);
        soma += c;
    }
    verificar(soma == balanca);
}

void agrupado(FuzzedDataProvider& d)
{
    std::vector<CaixaAgrupada> caixas(d.ConsumeIntegralInRange<size_t>(0, 64));
    for (CaixaAgrupada& c : caixas)
        c = CaixaAgrupada{peso(d), d.ConsumeIntegralInRange<qint64>(-1, 4)};
    const qint64 pesado = peso(d);
    const TipoGrupo tipo = d.ConsumeBool() ? TipoGrupo::ProducaoOP : TipoGrupo::RecepcaoRP;
    const auto plano = planoConsumoPalletAgrupado(caixas, pesado, tipo);
    totalmenteDecidido(plano);
    if (!plano)
        return;
    verificar(pesado > 0 && plano->pesoNovo == pesado && plano->resto >= 0);
    verificar(plano->pesoNovo + plano->resto == plano->pesoConsumido);
    if (plano->caixaExata) {
        const qsizetype i = *plano->caixaExata;
        verificar(i >= 0 && size_t(i) < caixas.size() && caixas[size_t(i)].peso == pesado);
        for (qsizetype j = 0; j < i; ++j)
            verificar(caixas[size_t(j)].peso != pesado);
        verificar(plano->resto == 0 && plano->palletsCompletos.isEmpty());
        return;
    }
    for (const CaixaAgrupada& c : caixas)
        verificar(c.peso != pesado);
    // A prefix of the group, and the fewest boxes that reach the quantity.
    verificar(plano->consumidas >= 1 && size_t(plano->consumidas) <= caixas.size());
    qint64 prefixo = 0;
    for (qsizetype j = 0; j < plano->consumidas; ++j)
        prefixo += caixas[size_t(j)].peso;
    verificar(prefixo == plano->pesoConsumido && prefixo >= pesado);
    verificar(prefixo - caixas[size_t(plano->consumidas - 1)].peso < pesado);
    // Only pallets all of whose boxes were consumed, each once, OP only.
    verificar(tipo == TipoGrupo::ProducaoOP || plano->palletsCompletos.isEmpty());
    for (qint64 pallet : plano->palletsCompletos) {
        verificar(pallet > 0 && plano->palletsCompletos.count(pallet) == 1);
        for (size_t j = size_t(plano->consumidas); j < caixas.size(); ++j)
            verificar(caixas[j].idPallet != pallet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    FuzzedDataProvider d(dados, tamanho);
    switch (d.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        decodificadores(d);
        break;
    case 1:
        ladoLetraOuDigito(d);
        break;
    case 2:
        seletor(d);
        break;
    case 3:
        tendal(d);
        break;
    default:
        agrupado(d);
        break;
    }
    return 0;
}
