// Graphic data as ZPL carries it (~DG, ^GF): hexadecimal with the run-length
// letters and row fills, Z64 (base64 + zlib with its CRC) and B64, and raw
// binary. Everything is bounded by the size the command declares, so a
// hostile stream can neither overrun a row nor inflate without limit.

#include "RenderizadorZPL.h"
#include "ZplHex.h"

#include <QString>

#include <zlib.h>

#include <algorithm>

namespace vorta::zpl {

namespace {

quint16 crcXmodem(const QByteArray& d)
{
    quint16 crc = 0;
    for (const char ch : d) {
        crc ^= static_cast<quint16>(static_cast<unsigned char>(ch)) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

// zlib with the output capped: a small stream can't inflate into gigabytes.
QByteArray inflarLimitado(const QByteArray& comprimido, qint64 limite, QString* erro)
{
    QByteArray saida(limite, '\0');
    z_stream s{};
    if (inflateInit(&s) != Z_OK) {
        *erro = QStringLiteral("zlib não inicializou");
        return {};
    }
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.constData()));
    s.avail_in = static_cast<uInt>(comprimido.size());
    s.next_out = reinterpret_cast<Bytef*>(saida.data());
    s.avail_out = static_cast<uInt>(saida.size());
    const int rc = inflate(&s, Z_FINISH);
    const qint64 produzidos = static_cast<qint64>(s.total_out);
    inflateEnd(&s);
    if (rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && s.avail_out == 0)) {
        *erro = QStringLiteral("dados Z64 corrompidos (zlib %1)").arg(rc);
        return {};
    }
    saida.truncate(produzidos);
    return saida;
}

QByteArray decodificarBase64(const QByteArray& dados, bool z64, qint64 total, QString* erro)
{
    // ":Z64:<base64>:<crc>" or ":B64:..."; the CRC covers the base64 text.
    const QByteArray corpo = dados.mid(5);
    const qsizetype dois = corpo.indexOf(':');
    const QByteArray b64 = (dois >= 0 ? corpo.left(dois) : corpo).trimmed();
    if (dois >= 0) {
        bool ok = false;
        const QByteArray crcTexto = corpo.mid(dois + 1).trimmed();
        const uint crc = crcTexto.toUInt(&ok, 16);
        if (!ok || crcTexto.size() != 4 || crc != crcXmodem(b64)) {
            *erro = QStringLiteral("CRC do gráfico não confere");
            return {};
        }
    }
    const auto dec = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!dec) {
        *erro = QStringLiteral("base64 inválido no gráfico");
        return {};
    }
    if (!z64)
        return dec.decoded.left(total);
    return inflarLimitado(dec.decoded, total, erro);
}

// ZPL's ASCII hex with run lengths: G..Y repeat 1..19, g..z repeat 20..400
// (added up), ',' fills the row with 0, '!' with 1, ':' repeats the row before.
QByteArray decodificarHexComprimido(const QByteArray& dados, qint64 total, int bytesPorLinha, QString* erro)
{
    QByteArray saida;
    saida.reserve(total);
    const qint64 nibblesLinha = 2LL * bytesPorLinha;
    QByteArray linha;       // nibbles of the current row, as values 0..15
    QByteArray anterior(nibblesLinha, '\0');
    linha.reserve(nibblesLinha);
    qint64 repeticao = 0;
    const auto fecharLinha = [&](char preenchimento) {
        while (linha.size() < nibblesLinha)
            linha.append(preenchimento);
        for (qint64 k = 0; k + 1 < nibblesLinha && saida.size() < total; k += 2)
            saida.append(static_cast<char>((linha[k] << 4) | linha[k + 1]));
        anterior = linha;
        linha.clear();
    };
    for (const char c : dados) {
        if (saida.size() >= total)
            break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c >= 'G' && c <= 'Y') {
            repeticao += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            repeticao += (c - 'g' + 1) * 20LL;
        } else if (const int v = valorHex(c); v >= 0) {
            qint64 vezes = repeticao ? repeticao : 1;
            repeticao = 0;
            // Bounded by what is still missing: a huge count costs nothing.
            const qint64 faltam = (total - saida.size()) * 2 + nibblesLinha;
            vezes = std::min(vezes, faltam);
            while (vezes-- > 0) {
                linha.append(static_cast<char>(v));
                if (linha.size() == nibblesLinha)
                    fecharLinha(0);
            }
        } else if (c == ',') {
            repeticao = 0;
            fecharLinha(0);
        } else if (c == '!') {
            repeticao = 0;
            fecharLinha(15);
        } else if (c == ':') {
            repeticao = 0;
            linha = anterior;
            fecharLinha(0);
        } else {
            *erro = QStringLiteral("caractere inválido no gráfico: 0x%1")
                        .arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
            return {};
        }
    }
    if (!linha.isEmpty() && saida.size() < total)
        fecharLinha(0);
    return saida;
}

} // namespace

QByteArray decodificarGrafico(const QByteArray& dados, char formato, qint64 totalBytes, int bytesPorLinha,
                              QString* erro)
{
    QString local;
    QString& e = erro ? *erro : local;
    e.clear();
    if (totalBytes <= 0 || totalBytes > kBytesGraficoMaximo || bytesPorLinha <= 0 || bytesPorLinha > totalBytes) {
        e = QStringLiteral("tamanho inválido");
        return {};
    }
    const QByteArray d = formato == 'B' ? dados : dados.trimmed();
    if (d.startsWith(":Z64:") || d.startsWith(":B64:"))
        return decodificarBase64(d, d.startsWith(":Z64:"), totalBytes, &e);
    switch (formato) {
    case 'A':
        return decodificarHexComprimido(d, totalBytes, bytesPorLinha, &e);
    case 'B':
        return d.left(totalBytes);
    default:
        e = QStringLiteral("formato de gráfico '%1' não suportado").arg(QLatin1Char(formato));
        return {};
    }
}

} // namespace vorta::zpl
