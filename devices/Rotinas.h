#pragma once
// Station devices: the station record read from the database, and the
// operations that open, probe and close the station's serial ports and
// scale sockets. Everything runs on the user-interface thread; device
// problems are shown to the operator in modal warning boxes (QMessageBox,
// title ".:: Advertência ::."), database errors reach the caller.

#include "ClienteSocket.h"
#include "MapaPortas.h"
#include "PacoteDados.h"
#include "PortaSerial.h"
#include "RotinasTexto.h"

#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vorta {

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// Column text (compared upper-cased) to enumeration, and enumeration to the
// serial line setting.
TParidadePeriferico paridadePeriferico(const QString& texto);
TControleFluxo controleFluxoPeriferico(const QString& texto);
QSerialPort::Parity paridadeSerial(TParidadePeriferico p);
QSerialPort::FlowControl controleFluxoSerial(TControleFluxo c);

// The station's devices as configured in vorta_pcp.PARAMETRO_BALANCA (P),
// PARAMETRO_BALANCA_ITEM (PBI) and BALANCA (B). A value record.
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    int TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int UtilizaEstabilizacaoBalanca = 1;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoBuffer = 0;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int CaracterInicio = 0;
    int CaracterFim = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    int QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    int BitsSegundos = 0;
    int BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    int IntervaloPeso = 0;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int BitsSegundosLeitor = 0;
    int BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    int EnviarFeedBackLeitorSerial = 0;
    int FormaEnvioPeso = 0;
    int PosicaoInicioIndicadorPesagem = 0;
    int TamanhoIndicadorPesagem = 0;
    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int BitsSegundosLeitor2 = 0;
    int BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    int BitsSegundosLeitorPH = 0;
    int BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    int TerminalSemPortaSerial = 0;
    int utilizaRFID = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    int EquipClasBitsSegundos = 0;
    int EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;
    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    // TCP ports run to 65535; a 16-bit signed field would turn the upper
    // half negative.
    int balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// The record of a station (terminal name, upper case) and company; item 0
// takes the station's default scale.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString& estacao, int itemBalanca = 0);

// Opens the scale: a PortaSerial (true when opened) or a ClienteSocket
// (always false: the caller checks with verificarConexaoSocket).
bool abrirPortaBalanca(QObject* conexao, const TParametrizacaoPeriferico& parametro);
// Cuts a scale's frames as the parser expects them: from the record's start
// character to its stop character, both kept (positions count from the
// start character), and a start character that comes again before the stop
// begins the frame anew (a checksum byte after the stop can equal the start
// character). The network scale's socket is set so by abrirPortaBalanca;
// the framer of a serial scale is set with this.
void configurarEnquadradorBalanca(EnquadradorPacotes& enquadrador, const TParametrizacaoPeriferico& parametro);
// Opens the serial barcode reader and binds the framer to it.
bool abrirPortaLeitor(QObject* porta, PacoteDados* pacote, const TParametrizacaoPeriferico& parametro);
// Closes a serial port (storing its settings in PORT.INI first) or a socket.
void fecharPorta(QObject* conexao);
// Stores a serial port's basic settings; empty folder = pastaTemporaria().
void gravarConfiguracaoPorta(QObject* porta, const QString& pasta, const QString& arquivo);
// False when the port does not exist or is held by another component or
// program.
bool portaSerialDisponivel(const QString& nomePorta);
// Waits about 600 ms for the socket to connect; false with the port warning.
bool verificarConexaoSocket(ClienteSocket* socket);
// With detectar_porta_serial = 1: finds the port the scale answers on and
// stores it for the scale item when it is another COMn.
void detectarPortaSerialBalanca(const TParametrizacaoPeriferico& parametro, PortaSerial* porta);
// Reopens the port under the given name and returns what it sends within
// about 124 ms (empty when nothing or on a serial error).
QString lerPortaSerial(PortaSerial* porta, const QString& nomePorta);
void gravarPortaSerialBalanca(const TParametrizacaoPeriferico& parametro, const QString& nomePorta);
// The station's temporary folder, private to the account the station runs
// as: <temporary path>/TALVENOR-<user id>/, created with mode 0700 when
// missing; ends with "/". Empty (and nothing is read from or written to it)
// when that folder belongs to another account or cannot be made private.
QString pastaTemporaria();

// While one lives on the calling thread, the warnings of the routines above
// are kept in it, in order, instead of shown: a caller that runs inside a
// device event (or holds a transaction) shows them itself afterwards.
// Nested ones keep the warnings of their own span.
class AdvertenciasRetidas {
public:
    AdvertenciasRetidas();
    ~AdvertenciasRetidas();
    AdvertenciasRetidas(const AdvertenciasRetidas&) = delete;
    AdvertenciasRetidas& operator=(const AdvertenciasRetidas&) = delete;

    const QStringList& textos() const { return m_textos; }
    // Called by the routines; false when none is active on this thread.
    static bool reter(const QString& texto);

private:
    AdvertenciasRetidas* m_anterior;
    QStringList m_textos;
};

// Name of the serial settings file in the temporary folder.
inline constexpr const char* kArquivoConfiguracaoPorta = "PORT.INI";

} // namespace vorta
