/*
 * Implements the rules of the hook-rack label reading. Appending a label numbers it after the
 * highest ID_ETIQUETA already held and refuses codes longer than the column. The summary formats
 * the expected, read and remaining counts. The OK check keeps the dialog open until at least as
 * many labels were read as there are pieces.
 */
#include "EtiquetasGancheira.h"

#include "Erros.h"

namespace vorta::pesagem {

namespace {

// FormatFloat("000", n) of the plant's summary: at least three digits, the
// sign in front of them.
QString tresDigitos(int n)
{
    // Pads the magnitude and puts the sign in front, so 7 gives "007" and -5 gives "-005".
    // Widening to qint64 before qAbs keeps the lowest int from overflowing.
    const QString digitos = QStringLiteral("%1").arg(qAbs(qint64(n)), 3, 10, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

} // namespace

const EtiquetaGancheira* etiquetaDaPeca(const QList<EtiquetaGancheira>& etiquetas, int idEtiqueta)
{
    for (const EtiquetaGancheira& e : etiquetas)
        if (e.idEtiqueta == idEtiqueta)
            return &e;
    return nullptr;
}

int LeituraGancheira::adicionar(EtiquetaGancheira etiqueta)
{
    if (etiqueta.codbarEtiqueta.size() > kTamanhoCodbarEtiqueta)
        throw Erro(tr("O código de barras %1 tem mais de %2 caracteres e não pode ser lido na gancheira!")
                       .arg(etiqueta.codbarEtiqueta)
                       .arg(kTamanhoCodbarEtiqueta));
    // The new id follows the highest id held, not the row count, so rows numbered 1, 2 and 5 give
    // 6. An oversized code has already thrown, so nothing was appended.
    int ultimo = 0;
    for (const EtiquetaGancheira& e : std::as_const(m_etiquetas))
        ultimo = qMax(ultimo, e.idEtiqueta);
    etiqueta.idEtiqueta = ultimo + 1;
    m_etiquetas.append(std::move(etiqueta));
    return m_etiquetas.constLast().idEtiqueta;
}

ResumoGancheira LeituraGancheira::resumo() const
{
    return {tresDigitos(m_qtd), tresDigitos(lidas()), tresDigitos(m_qtd - lidas())};
}

std::optional<QString> LeituraGancheira::recusaOk() const
{
    // With qtd_registros still 0, any reading may close. For example, 3 labels read of 5 pieces
    // keeps the dialog open with this text.
    if (lidas() >= m_qtd)
        return std::nullopt;
    return tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!").arg(lidas()).arg(m_qtd)
           + QLatin1Char('\n') + tr("Cancele a operação ou complete a leitura!");
}

QString LeituraGancheira::mensagemFechamentoRecusado()
{
    return tr("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!");
}

} // namespace vorta::pesagem
