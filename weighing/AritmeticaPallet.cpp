#include "AritmeticaPallet.h"

#include <QCoreApplication>
#include <QHash>

namespace vorta::pesagem {

namespace {

QString tr(const char* s) { return QCoreApplication::translate("vorta::pesagem", s); }

Recusa palletNaoEncontrado() { return Recusa{MotivoRecusa::SemCaixas, tr("Pallet não Encontrado!"), 20}; }

Recusa pesoCaixaInvalido()
{
    return Recusa{MotivoRecusa::PesoCaixa,
                  tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20};
}

Recusa pesoNaoPositivo() { return Recusa{MotivoRecusa::PesoPesado, tr("O Peso deve ser maior que zero!"), 20}; }

} // namespace

qint64 dividirArredondandoPar(__int128 numerador, __int128 denominador)
{
    Q_ASSERT(denominador > 0);
    if (numerador < 0)
        return -dividirArredondandoPar(-numerador, denominador);
    __int128 q = numerador / denominador;
    const __int128 r = numerador % denominador;
    if (2 * r > denominador || (2 * r == denominador && (q & 1) != 0))
        ++q;
    return qint64(q);
}

std::optional<Recusa> verificarPalletTendal(std::span<const qint64> pesosCaixas)
{
    if (pesosCaixas.empty())
        return palletNaoEncontrado();
    // A box of 0 would make the pallet's weight 0 (a division by zero) or
    // take a share of 0 that nothing records: the pallet is refused whole.
    for (qint64 p : pesosCaixas)
        if (p <= 0 || p > pesoMaximoEtiquetaGramas)
            return pesoCaixaInvalido();
    return std::nullopt;
}

Resultado<QList<qint64>> cotasPalletTendal(std::span<const qint64> pesosCaixas, qint64 pesoBalanca)
{
    using R = Resultado<QList<qint64>>;
    if (auto r = verificarPalletTendal(pesosCaixas))
        return R::recusado(*r);
    if (pesoBalanca <= 0)
        return R::recusado(pesoNaoPositivo());

    // Sums of label weights can pass qint64 only with millions of boxes;
    // the products never fit it. Both are exact in 128 bits.
    __int128 total = 0;
    for (qint64 p : pesosCaixas)
        total += p;

    QList<qint64> cotas;
    cotas.reserve(qsizetype(pesosCaixas.size()));
    __int128 soma = 0;
    for (std::size_t i = 0; i + 1 < pesosCaixas.size(); ++i) {
        const qint64 cota = dividirArredondandoPar(__int128(pesosCaixas[i]) * pesoBalanca, total);
        cotas.append(cota);
        soma += cota;
    }
    // The last box takes what is left, so the shares add up to the scale
    // weight to the gram.
    cotas.append(qint64(__int128(pesoBalanca) - soma));
    for (qint64 c : cotas)
        if (c <= 0)
            return R::recusado(pesoCaixaInvalido());
    return R::aceito(std::move(cotas));
}

std::optional<Recusa> verificarPalletAgrupado(std::span<const CaixaAgrupada> caixas)
{
    if (caixas.empty())
        return palletNaoEncontrado();
    bool algumPeso = false;
    for (const CaixaAgrupada& c : caixas) {
        if (c.peso < 0 || c.peso > pesoMaximoEtiquetaGramas)
            return pesoCaixaInvalido();
        algumPeso = algumPeso || c.peso > 0;
    }
    if (!algumPeso)
        return Recusa{MotivoRecusa::SemCaixas,
                      tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!"), 20};
    return std::nullopt;
}

Resultado<PlanoConsumo> planoConsumoPalletAgrupado(std::span<const CaixaAgrupada> caixas, qint64 pesoPesado,
                                                   TipoGrupo tipo)
{
    using R = Resultado<PlanoConsumo>;
    if (auto r = verificarPalletAgrupado(caixas))
        return R::recusado(*r);
    if (pesoPesado <= 0)
        return R::recusado(pesoNaoPositivo());

    __int128 total = 0;
    for (const CaixaAgrupada& c : caixas)
        total += c.peso;
    // The weighed quantity becomes one label: it can be no more than the
    // group holds, nor more than a label can.
    if (pesoPesado > total || pesoPesado > pesoMaximoEtiquetaGramas)
        return R::recusado(Recusa{MotivoRecusa::PesoPesado,
                                  tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"), 16});

    PlanoConsumo plano;
    plano.pesoNovo = pesoPesado;

    // An exact match wins over the walk: that box is taken as it is.
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        if (caixas[i].peso == pesoPesado) {
            plano.caixaExata = qsizetype(i);
            plano.pesoConsumido = pesoPesado;
            return R::aceito(std::move(plano));
        }
    }

    QHash<qint64, qsizetype> caixasPorPallet;
    if (tipo == TipoGrupo::ProducaoOP)
        for (const CaixaAgrupada& c : caixas)
            if (c.idPallet > 0)
                ++caixasPorPallet[c.idPallet];

    // Both weights are at most a label's, so the running sum stays far
    // inside qint64.
    qint64 consumido = 0;
    QHash<qint64, qsizetype> consumidasPorPallet;
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        const CaixaAgrupada& c = caixas[i];
        consumido += c.peso;
        if (tipo == TipoGrupo::ProducaoOP && c.idPallet > 0
            && ++consumidasPorPallet[c.idPallet] == caixasPorPallet.value(c.idPallet))
            plano.palletsCompletos.append(c.idPallet);
        if (pesoPesado <= consumido) {
            plano.consumidas = qsizetype(i + 1);
            break;
        }
    }
    plano.pesoConsumido = consumido;
    plano.resto = consumido - pesoPesado;
    return R::aceito(std::move(plano));
}

} // namespace vorta::pesagem
