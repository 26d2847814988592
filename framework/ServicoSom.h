#pragma once
// The station's sounds: the error and OK WAV files and the system beep.
// Where the files live is an installation setting ("som/erro", "som/ok");
// by default they are "Erro.wav" and "ok.wav" in the station's data folder.
// A missing file gives the system beep instead; a sound that fails to play
// is ignored. Tests and the gallery replace the output to see which sound
// played without any audio hardware.

#include <QString>

#include <functional>

namespace vorta {

class ServicoSom {
public:
    enum class Som { Erro, Ok };

    // One sound as it reached the output: a WAV file, or the beep (empty
    // file name).
    struct Toque {
        QString arquivo;
        bool bipe() const { return arquivo.isEmpty(); }
    };
    using Saida = std::function<void(const Toque&)>;

    static ServicoSom& instancia();

    static QString arquivo(Som som);
    void tocar(Som som);
    // Plays the file when it exists, otherwise beeps.
    void tocarArquivo(const QString& arquivo);
    void bipe();

    // Replaces the audio output; an empty one restores the speakers.
    void setSaida(Saida saida);

private:
    ServicoSom() = default;
    void emitir(const Toque& t);
    Saida m_saida;
};

inline void tocarSom(ServicoSom::Som som) { ServicoSom::instancia().tocar(som); }
inline void bipe() { ServicoSom::instancia().bipe(); }

} // namespace vorta
