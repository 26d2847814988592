#pragma once
// The return screen's weight capture, widget-free: what a scale frame does
// to its display, its confirm button and its re-arming. The frame itself is
// cut by the weighing core (LeituraPeso) with the selected scale's routine,
// fixed or parameterised, as on the weighing screen; here are the return
// screen's own rules.
//
// One loading gives one return: after a confirmation the scale must show a
// stable weight at or below zero, or an unstable negative one, before a
// positive stable weight enables the confirmation again; with automatic
// weighing on, that weight presses it once. Frames count only while a label
// is accepted (Pesando). Weights are integer grams.

#include "LeituraPeso.h"

#include <QString>

namespace vorta::retorno {

struct QuadroRetorno {
    bool ignorado = true;           // no weight in the frame, or not weighing
    qint64 bruto = 0;
    qint64 liquido = 0;
    QString textoBruto;             // "###0.000"
    QString textoLiquido;
    QString textoTara;              // "-" + "0.000"
    bool confirmaHabilitado = false;
    bool lampada = false;
    bool pressionar = false;        // automatic weighing: press once
};

class CapturaRetorno {
public:
    void configurar(const pesagem::ConfiguracaoCaptura& c)
    {
        m_leitura.configurar(c);
        m_prix = c.prix;
    }
    bool prix() const { return m_prix; }

    bool pesando() const { return m_pesando; }
    void setPesando(bool v) { m_pesando = v; }
    bool novaPesagem() const { return m_novaPesagem; }
    void setNovaPesagem(bool v) { m_novaPesagem = v; }
    // The last gross weight shown (the confirmation takes the net from it
    // and the tare in force when it runs).
    qint64 ultimoBruto() const { return m_ultimoBruto; }
    void setUltimoBruto(qint64 g) { m_ultimoBruto = g; }

    // The confirm state outside a positive re-armed weight: a Prix scale
    // keeps the button (the operator asks it for a weight), others not.
    bool confirmaEmEspera() const { return m_prix; }

    QuadroRetorno interpretar(const QString& quadro, qint64 taraGramas, bool automatica);

private:
    pesagem::LeituraPeso m_leitura;
    bool m_prix = false;
    bool m_pesando = false;
    bool m_novaPesagem = false;
    qint64 m_ultimoBruto = 0;
};

} // namespace vorta::retorno
