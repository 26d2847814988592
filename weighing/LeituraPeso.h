#pragma once
// The weighing screen's frame interpreter: the capture state of the screen
// (Pesando, Nova_Pesagem, the stability samples, Peso_Gravar, leitor_usb)
// and the two frame routines, the fixed per-model one (TOLEDO, LIDER,
// DIGITRON) and the parameterised one through TBalanca, plus the Prix read
// request. Widget-free: the screen hands it a frame and the facts of its
// controls, and applies the result record.
//
// The rule everything here serves: one loading of the scale gives one
// recording. A weight is pressed into the confirmation only when the scale
// was unloaded since the last attempt (Nova_Pesagem) and two real stable
// readings agree. The scale re-arms only when the load really leaves it:
// at once on a reading below 1 kg; on readings at or below the product's
// minimum only when they last a second of consecutive frames and lie at
// least 1 kg under the weight of the last attempt (something light left on
// the scale, not a hand pressing on a box or a quarter swinging on its
// hook). A scale re-armed that way presses only a weight above the minimum,
// so the light thing itself is never offered; a scale that went below 1 kg
// presses any stable weight from 1 kg on, and an underweight box meets the
// weight-range refusal. A loaded box that wobbles never re-arms.
//
// All weights are grams.

#include "TarasPesagem.h"
#include "U_RotinaBalanca.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vorta {
struct TParametrizacaoPeriferico;
}

namespace vorta::pesagem {

// Frame layout and routine of the SELECTED scale (never the station's
// default row).
struct ConfiguracaoCaptura {
    QString balanca;            // model, upper case: TOLEDO, LIDER, DIGITRON, ...
    bool rotinaGenerica = true; // TipoRotinaBalanca = "G"
    int caracterInicio = 0;     // character codes, 0 = none
    int caracterFim = 0;
    int posicoesEstab = 0;      // 1-based
    int posicoesPeso = 0;       // 1-based
    int tamanhoString = 0;
    QString caracterEstab;      // first character only
    int numeroDecimais = 0;     // implied decimals
    int utilizaEstabilizacaoBalanca = 1;
    int quantidadeVerificacaoPeso = 0;
    bool prix = false;          // protocoloBalancaPrix = 1
    int comandoLeituraPrix = 0; // byte that asks a Prix scale for a weight
    int tempoEspera = 0;        // ms, for FilaQuadros

    static ConfiguracaoCaptura doRegistro(const TParametrizacaoPeriferico& registro);
};

// The facts of the screen's controls the interpreter needs, read when the
// frame arrives.
struct FatosTela {
    Taras taras;                      // the tare fields; taraTotal() is subtracted
    qint64 pesoMinimoBalanca = 0;     // PesoMinimoBalanca
    bool automatica = false;          // "&Pesagem Automática" checked
    bool pesagemManual = false;       // ChkPesagemManual checked (confirm permission)
    bool leituraManualEtiqueta = false; // CheckBox2 checked
    int modo = 0;                     // entry mode 0..3 (cxRadioGroup1)
    QString tipoLeitor;               // "L" keyboard reader, "S" serial
    bool ligado = true;               // b_Liga on
    int versaoControleEstoque = 1;
    bool mensagemVisivel = false;     // pnlMensagem visible
    std::optional<qint64> pesoUltimaPesagem; // Peso of the newest weighing in the grid
    // When the frame arrived, in ms of a monotonic clock: how long light
    // readings have lasted is measured with it.
    qint64 instanteMs = 0;
};

enum class CorPeso { Verde, Amarelo, Vermelho };

// What the screen applies after a frame. Fields left nullopt / false mean
// "leave as it is".
struct ResultadoQuadro {
    // The frame carried no weight (short, empty, no complete start/stop
    // pair, a field that is not a number, unknown model): nothing else here
    // is set and the capture state did not change. A frame of a closed
    // weighing is not shown either (exibir false), but unloading the scale
    // still re-arms Nova_Pesagem.
    bool ignorado = false;

    // Label8 / Label22 (both "###0.000") and Label22's colour.
    bool exibir = false;
    qint64 bruto = 0;
    qint64 liquido = 0;
    CorPeso cor = CorPeso::Vermelho;
    QString textoBruto;
    QString textoLiquido;

    std::optional<QString> textoEdit2;       // Edit2 := the weight to record
    std::optional<bool> confirmaHabilitado;  // B_Confirma enabled
    bool pressionarConfirma = false;         // press B_Confirma once (confirmar)
    // Set CheckBox2 to this (leitor_usb) and run its click handler.
    std::optional<bool> checkBox2;
    bool somErro = false;                    // play the error sound
    QString erro;                            // error box text (at most one until a frame succeeds)
};

class LeituraPeso {
public:
    LeituraPeso() = default;

    // Takes the selected scale's layout; configures the parameterised
    // parser as the station record says. Counters of the parser survive
    // (the first frame of a new scale is compared with the old one's).
    void configurar(const ConfiguracaoCaptura& configuracao);
    const ConfiguracaoCaptura& configuracao() const { return m_cfg; }

    // Interprets one frame with the routine of the configured scale.
    ResultadoQuadro interpretar(QStringView quadro, const FatosTela& fatos);

    // The gross weight and stability of one frame through the routine the
    // configured scale asks for (the fixed per-model one or the
    // parameterised one), the capture state untouched: for a screen that
    // keeps re-arming rules of its own (the return screen). nullopt when
    // the frame carries no weight.
    struct PesoQuadro {
        qint64 bruto = 0;
        bool estavel = false;
    };
    std::optional<PesoQuadro> lerQuadro(QStringView quadro);

    // Confirm permission: B_Confirma enabled with "Pesagem Manual" checked or
    // on a Prix scale, else disabled.
    bool permissaoConfirmar(bool pesagemManual) const { return pesagemManual || m_cfg.prix; }

    // Stability reset: the samples are forgotten, so two new real readings
    // are needed before a weight counts as stable.
    void resetarEstabilidade();

    // A confirmation attempt was made (a press by the scale, a key, the
    // button): the next automatic press needs the scale unloaded first.
    // interpretar() already calls this when it asks for a press.
    void tentativaConfirmacao();

    // The display was switched off (b_LigaOff): Edit2 "-" + tare, gross 0,
    // net -tare in red; Nova_Pesagem cleared.
    ResultadoQuadro desligar(const FatosTela& fatos);

    // The scale connection was lost: stability reset and Nova_Pesagem
    // cleared, so nothing shown before the loss can be recorded after it.
    void semComunicacao();

    // F5 on a Prix scale. With the weighing open, Nova_Pesagem is set and a
    // request is outstanding: the byte to write is returned (nullopt when
    // the port is not connected; then no request is outstanding). The next
    // frame is the answer: its weight is Peso_Gravar and it asks for one
    // press; an answer without a number (moving, negative, garbage) asks
    // for the error sound and records nothing. Pesando is left as it is, so
    // the answer is never dropped. With the weighing closed: mensagem holds
    // "É Necessário abrir a pesagem! " (message 27, error sound). A scale
    // that never answers keeps the request until cancelarPedidoPrix(), a
    // new configurar() or semComunicacao().
    struct PedidoPrix {
        std::optional<char> byte;
        QString mensagem;
    };
    PedidoPrix pedirPesoPrix(bool portaConectada);
    bool pedidoPrixPendente() const { return m_pedidoPrix; }
    void cancelarPedidoPrix() { m_pedidoPrix = false; }

    // The weighing screen's capture state, kept here.
    bool pesando() const { return m_pesando; }
    void setPesando(bool v) { m_pesando = v; }
    bool novaPesagem() const { return m_novaPesagem; }
    // Armed from outside (a label read, a failed recording) the scale
    // presses the next stable weight from 1 kg on; disarmed, it waits for
    // the load to leave as after an attempt.
    void setNovaPesagem(bool v);
    bool validarNovaPesagem() const { return m_validarNovaPesagem; }
    void setValidarNovaPesagem(bool v) { m_validarNovaPesagem = v; }
    bool leitorUsb() const { return m_leitorUsb; }
    void setLeitorUsb(bool v) { m_leitorUsb = v; }
    qint64 pesoGravar() const { return m_pesoGravar; }
    void setPesoGravar(qint64 g) { m_pesoGravar = g; }
    int contador() const { return m_contador; }
    // The stored stable samples; nullopt until a real reading is stored.
    std::optional<qint64> nPeso1() const { return m_nPeso1; }
    std::optional<qint64> nPeso2() const { return m_nPeso2; }
    // The frame being interpreted (empty between frames).
    const QString& linha() const { return m_linha; }

    // Figures for the screen's diagnostics and the tests.
    qint64 quadrosIgnorados() const { return m_ignorados; }

private:
    struct Leitura;
    std::optional<Leitura> lerFixa(QStringView quadro) const;
    std::optional<Leitura> lerGenerica(QStringView quadro);
    ResultadoQuadro leituraFixa(QStringView quadro, const FatosTela& fatos);
    ResultadoQuadro leituraGenerica(QStringView quadro, const FatosTela& fatos);
    ResultadoQuadro respostaPrix(QStringView quadro, const FatosTela& fatos);
    void confirmarSeNovo(ResultadoQuadro& r, const FatosTela& fatos);
    // Follows the load leaving the scale; true when the reading is below
    // 1 kg (the samples are to be reset).
    bool acompanharDescarga(qint64 liquido, const FatosTela& fatos);
    // Whether a stable net weight may be pressed by the armed scale.
    bool pressionavel(qint64 liquido, const FatosTela& fatos) const;
    void exibir(ResultadoQuadro& r, qint64 bruto, qint64 liquido, bool estavel, qint64 pesoMinimo) const;

    ConfiguracaoCaptura m_cfg;
    TBalanca m_balanca;
    bool m_pesando = false;
    bool m_novaPesagem = false;
    // Re-armed by light readings only: only a weight above the minimum is a
    // new loading.
    bool m_armadaPorLeve = false;
    // Since when the readings have stayed at or below the minimum (from 1 kg).
    std::optional<qint64> m_leveDesde;
    // Net weight of the last frame shown, and of the last attempt.
    std::optional<qint64> m_ultimoLiquido;
    std::optional<qint64> m_liquidoTentativa;
    bool m_validarNovaPesagem = false;
    bool m_leitorUsb = false;
    bool m_pedidoPrix = false;
    bool m_erroMostrado = false;
    qint64 m_pesoGravar = 0;
    int m_contador = 0;
    std::optional<qint64> m_nPeso1;
    std::optional<qint64> m_nPeso2;
    QString m_linha;
    qint64 m_ignorados = 0;
};

} // namespace vorta::pesagem
