#pragma once
// The load script of the simulated scale: what is put on and taken off the
// scale, and when. One step per line (or separated by ";"), "#" starts a
// comment:
//
//   carga PESO [ESTABILIZACAO_MS [PERMANENCIA_MS]] [estavel|oscilando] [tara TARA]
//       the weight moves from the previous one to PESO during the settling
//       time (frames "moving"), then stays for PERMANENCIA_MS, stable (or
//       oscillating a few grams around PESO, frames "moving");
//       defaults 800 ms and 3000 ms; with "tara" the scale holds that tare
//       (kg) while the load is on, for the protocols whose frames carry one
//   descarga [ESTABILIZACAO_MS [PERMANENCIA_MS]]
//       the load is taken off: back to zero, then zero stable
//   pausa MS
//       the last state goes on
//   mergulho PESO MS
//       for MS the scale reads PESO, moving (a hand pressing on the box, a
//       quarter swinging on its hook), then the load is back as it was
//
// Every load that settles counts as one weighing (the sequence number of
// sequence-numbered frames). After the last step the script starts over
// when it repeats, otherwise the last state stays.

#include "SimProtocolos.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vorta::sim {

struct Passo {
    enum class Tipo { Carga, Descarga, Pausa, Mergulho };
    Tipo tipo = Tipo::Carga;
    double peso = 0;
    qint64 estabilizacaoMs = 800;
    qint64 permanenciaMs = 3000;
    bool oscilando = false;
    double tara = 0;
};

class Roteiro {
public:
    // Parses the steps; false with a message naming the bad line.
    bool ler(const QStringList& linhas, QString* erro = nullptr);
    bool lerTexto(const QString& texto, QString* erro = nullptr);

    bool repetir = false;
    const std::vector<Passo>& passos() const { return m_passos; }
    qint64 duracaoMs() const;

    // The reading at `ms` milliseconds after the start.
    Leitura em(qint64 ms) const;

private:
    std::vector<Passo> m_passos;
};

} // namespace vorta::sim
