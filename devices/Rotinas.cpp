/*
 * Station routines that read a station's peripheral settings from the database and use them to
 * open, configure, check and close scale and reader connections over serial ports or TCP.
 * carregarParametrizacaoPeriferico fills a TParametrizacaoPeriferico. The opening routines apply
 * it to a PortaSerial or a ClienteSocket, or fall back on the INI file in the account's private
 * temporary folder when the station is not parametrized, and fecharPorta saves the serial settings
 * back there. Every warning goes through advertencia: it is held by an AdvertenciasRetidas on the
 * current thread, logged when there is no QApplication, or shown as a modal box.
 */
#include "Rotinas.h"

#include "Database.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vorta {

namespace {

// The innermost AdvertenciasRetidas of this thread; each one links to the previous through
// m_anterior, so holders nest per thread.
thread_local AdvertenciasRetidas* t_retidas = nullptr;

void advertencia(const QString& texto)
{
    // A held warning is neither logged nor shown.
    if (AdvertenciasRetidas::reter(texto))
        return;
    // Without a QApplication, as in a console run, the warning goes to qWarning instead of a box.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(texto));
        return;
    }
    // exec() blocks until Ok is pressed; the box is parented to the active window, if there is
    // one.
    QMessageBox caixa(QMessageBox::Warning, QCoreApplication::translate("Rotinas", ".:: Advertência ::."), texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.setObjectName(QStringLiteral("advertenciaDispositivo"));
    caixa.exec();
}

void avisoPorta(const QString& porta)
{
    advertencia(QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta));
}

void avisoDispositivoDesconhecido()
{
    // The two translated sentences are joined by a carriage return.
    advertencia(QCoreApplication::translate("Rotinas", "Dispositivo desconhecido.") + QLatin1Char('\r') + QCoreApplication::translate("Rotinas", "Entre em contato com o suporte técnico!"));
}

// Baud rates the station applies; any other value leaves the port's rate.
bool taxaBalancaAceita(int bps)
{
    // Exact matches only: 9600 is applied, while 9601 leaves the port's current rate.
    static const int taxas[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int t : taxas)
        if (t == bps)
            return true;
    return false;
}

bool taxaLeitorAceita(int bps)
{
    // A narrower set than for scales, so 115200 is accepted for a scale but not for a reader.
    static const int taxas[] = {2400, 4800, 9600, 14400, 19200, 38400};
    for (int t : taxas)
        if (t == bps)
            return true;
    return false;
}

PortaSerial::BitsParada bitsParada(double valor)
{
    // Exact comparison: 1.0 gives Um and 1.5 gives UmEMeio, while 2, 0 or any other value gives
    // Dois.
    if (valor == 1.0)
        return PortaSerial::BitsParada::Um;
    if (valor == 1.5)
        return PortaSerial::BitsParada::UmEMeio;
    return PortaSerial::BitsParada::Dois;
}

// The baud rate and data bits are applied only when valid, so invalid values keep what the port
// had. Stop bits, parity and flow control are always set.
void configurarLinha(PortaSerial& porta, int bps, bool bpsAceito, int dados, double parada, TParidadePeriferico paridade,
                     TControleFluxo fluxo)
{
    if (bpsAceito)
        porta.setBitsSegundos(bps);
    if (dados >= 5 && dados <= 8)
        porta.setBitsDados(dados);
    porta.setBitsParada(bitsParada(parada));
    porta.setParidade(paridadeSerial(paridade));
    porta.setControleFluxo(controleFluxoSerial(fluxo));
}

// Empty when the station has no usable temporary folder: then no settings
// file is read or written.
QString arquivoPortaIni(const QString& pasta)
{
    // An empty folder gives an empty path; carregarConfiguracao then finds no file and returns
    // false.
    if (pasta.isEmpty())
        return QString();
    return QDir(pasta).filePath(QString::fromLatin1(kArquivoConfiguracaoPorta));
}

QString caractere(int codigo)
{
    // A code of 0 or less, or above 0xFFFF, gives an empty string. Code 2, for example, gives the
    // single character U+0002.
    return codigo > 0 && codigo <= 0xFFFF ? QString(QChar(char16_t(codigo))) : QString();
}

} // namespace

TParidadePeriferico paridadePeriferico(const QString& texto)
{
    // The comparison is made upper-cased, so "par" matches. The accented "ÍMPAR" is the only
    // spelling for odd. Any other text, empty included, gives ppEspaco.
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    if (t == QStringLiteral(u"ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

TControleFluxo controleFluxoPeriferico(const QString& texto)
{
    // Anything other than hardware or software, empty included, gives cfNenhum.
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

QSerialPort::Parity paridadeSerial(TParidadePeriferico p)
{
    switch (p) {
    case ppNenhum: return QSerialPort::NoParity;
    case ppPar: return QSerialPort::EvenParity;
    case ppImpar: return QSerialPort::OddParity;
    case ppMarca: return QSerialPort::MarkParity;
    case ppEspaco: return QSerialPort::SpaceParity;
    }
    // Reached only by a value outside the enumerators.
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl controleFluxoSerial(TControleFluxo c)
{
    switch (c) {
    case cfHardware: return QSerialPort::HardwareControl;
    case cfSoftware: return QSerialPort::SoftwareControl;
    case cfNenhum: break;
    }
    return QSerialPort::NoFlowControl;
}

TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString& estacao, int itemBalanca)
{
    // Only these four fields are set when no row is found.
    TParametrizacaoPeriferico r;
    r.UtilizaEstabilizacaoBalanca = 1;
    r.UtilizaEstabilizacaoBalancao = 1;
    r.id_parametro_balanca_item = 0;
    r.id_parametro_balanca = 0;

    // Each per-item column (PBI) overrides the station's column (P) through coalesce. The model
    // name and routine come from BALANCA, with routine 'G' when no model is joined.
    QStringList sql{
        QStringLiteral("SELECT /*ROTINASBALANCA*/"),
        QStringLiteral("  coalesce(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER,"),
        QStringLiteral("  coalesce(B.NOME_MODELO_BALANCA, P.BALANCA) BALANCA,"),
        QStringLiteral("  coalesce(B.ROTINA, 'G') ROTINA,"),
        QStringLiteral("  coalesce(PBI.PORTA, P.PORTA) PORTA,"),
        QStringLiteral("  coalesce(PBI.SLEEP, P.SLEEP) SLEEP,"),
        QStringLiteral("  coalesce(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB,"),
        QStringLiteral("  coalesce(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA,"),
        QStringLiteral("  coalesce(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO,"),
        QStringLiteral("  coalesce(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) UTILIZA_ESTABILIZACAO_BALANCA,"),
        QStringLiteral("  P.UTILIZA_ESTABILIZACAO_BALANCAO,"),
        QStringLiteral("  coalesce(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,"),
        QStringLiteral("  coalesce(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING,"),
        QStringLiteral("  coalesce(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,"),
        QStringLiteral("  coalesce(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING,"),
        QStringLiteral("  coalesce(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING,"),
        QStringLiteral("  coalesce(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO,"),
        QStringLiteral("  coalesce(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB,"),
        QStringLiteral("  coalesce(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) QUANTIDADE_VERIFICACAO_PESO,"),
        QStringLiteral("  coalesce(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) VARIACAO_VERIFICACAO_PESO,"),
        QStringLiteral("  coalesce(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) BITS_SEGUNDOS,"),
        QStringLiteral("  coalesce(PBI.BITS_DADOS, P.BITS_DADOS) BITS_DADOS,"),
        QStringLiteral("  coalesce(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA,"),
        QStringLiteral("  coalesce(PBI.PARIDADE, P.PARIDADE) PARIDADE,"),
        QStringLiteral("  coalesce(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) CONTROLE_FLUXO,"),
        QStringLiteral("  coalesce(PBI.INTERVALO_PESO, P.INTERVALO_PESO) INTERVALO_PESO,"),
        QStringLiteral("  P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,"),
        QStringLiteral("  P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR,"),
        QStringLiteral("  P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,"),
        QStringLiteral("  coalesce(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,"),
        QStringLiteral("  coalesce(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) POSICAO_INICIO_SEQ_PESAGEM,"),
        QStringLiteral("  coalesce(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM,"),
        QStringLiteral("  P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,"),
        QStringLiteral("  P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2,"),
        QStringLiteral("  P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,"),
        QStringLiteral("  P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,"),
        QStringLiteral("  P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH,"),
        QStringLiteral("  P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH,"),
        QStringLiteral("  P.NUMERO_DECIMAIS_MEDICAO_PH, P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,"),
        QStringLiteral("  P.EQUIP_CLAS_UTILIZA, P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR,"),
        QStringLiteral("  P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA,"),
        QStringLiteral("  P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_CONTROLE_FLUXO,"),
        QStringLiteral("  P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO, P.EQUIP_CLAS_INICIO_LOMBO,"),
        QStringLiteral("  P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,"),
        QStringLiteral("  PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, P.TROCAR_PROD_BALANCA_ZERADA,"),
        QStringLiteral("  P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2,"),
        QStringLiteral("  PBI.COMUNICACAO, PBI.IP, PBI.IP_PORTA, P.TERMINAL_DIF, PBI.DETECTAR_PORTA_SERIAL,"),
        QStringLiteral("  PBI.ID_PARAMETRO_BALANCA_ITEM, P.ID_PARAMETRO_BALANCA"),
        QStringLiteral("FROM vorta_pcp.PARAMETRO_BALANCA P"),
        QStringLiteral("LEFT JOIN vorta_pcp.PARAMETRO_BALANCA_ITEM PBI ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA"),
        QStringLiteral("LEFT JOIN vorta_pcp.BALANCA B ON PBI.ID_BALANCA = B.ID_BALANCA"),
        QStringLiteral("WHERE P.ESTACAO = :NOME_ESTACAO"),
        QStringLiteral("  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
    // Item 0 selects the default item: PADRAO = 1, or a station with no item row at all, since the
    // outer join leaves PADRAO null and coalesce turns it into 1.
    if (itemBalanca != 0)
        sql << QStringLiteral("  AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    else
        sql << QStringLiteral("  AND coalesce(PBI.PADRAO, 1) = 1");
    // Only the first row is read, so when several items qualify, the lowest item id wins.
    sql << QStringLiteral("ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM");

    db::Query q(QString::fromLatin1(db::kDataBase));
    q.setSql(sql);
    q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    if (itemBalanca != 0)
        q.paramByName(QStringLiteral("ITEM_BALANCA")).setAsInteger(itemBalanca);
    q.open();
    // No row: the defaults above are returned and Parametrizado is not set here.
    if (q.isEmpty())
        return r;
    q.first();

    // Field readers by column name; curto narrows to 16 bits.
    auto texto = [&q](const char* c) { return q.fieldByName(QLatin1String(c)).asString(); };
    auto inteiro = [&q](const char* c) { return int(q.fieldByName(QLatin1String(c)).asInteger()); };
    auto curto = [&q](const char* c) { return qint16(q.fieldByName(QLatin1String(c)).asInteger()); };
    auto real = [&q](const char* c) { return q.fieldByName(QLatin1String(c)).asFloat(); };
    // Port names are normalized, so "com3" is stored as "COM3" and compares equal to a detected
    // "COM3".
    auto porta = [&](const char* c) { return normalizarNomePorta(texto(c)); };
    auto paridade = [&](const char* c) { return paridadePeriferico(texto(c)); };
    auto fluxo = [&](const char* c) { return controleFluxoPeriferico(texto(c)); };

    r.Parametrizado = true;
    r.ArmazenaBuffer = inteiro("ARMAZENA_BUFFER") == 1;
    r.Balanca = texto("BALANCA").toUpper();
    r.TipoRotinaBalanca = texto("ROTINA").toUpper();
    r.PortaComunicacao = porta("PORTA");
    r.TempoEspera = inteiro("SLEEP");
    // Only the first character of each of these two columns is kept.
    r.CaracterEstab = texto("CARACTER_ESTAB").left(1);
    r.CaracterOsc = texto("CARACTER_ZERADA").left(1);
    r.MascaraStringPeso = texto("MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoBuffer = inteiro("TAMANHO_BUFFER");
    r.TamanhoString = inteiro("TAMANHO_STRING");
    // Decimals left empty mean two, as everywhere else weights are read;
    // read as 0 a scale's "001234" would weigh a hundred times too much.
    r.NumeroDecimais = q.fieldByName(QLatin1String("NUMERO_DECIMAIS")).isNull() ? 2 : inteiro("NUMERO_DECIMAIS");
    r.CaracterInicio = inteiro("INICIO_STRING");
    r.CaracterFim = inteiro("FIM_STRING");
    r.PosicoesInicioPeso = inteiro("POSICOES_PESO");
    r.PosicoesInicioEstab = inteiro("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = inteiro("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = double(inteiro("VARIACAO_VERIFICACAO_PESO"));
    r.BitsSegundos = inteiro("BITS_SEGUNDOS");
    r.BitsDados = inteiro("BITS_DADOS");
    r.BitsParada = real("BITS_PARADA");
    r.Paridade = paridade("PARIDADE");
    r.ControleFluxo = fluxo("CONTROLE_FLUXO");
    r.IntervaloPeso = inteiro("INTERVALO_PESO");
    r.PortaComunicacaoLeitor = porta("PORTA_LEITOR");
    r.TipoLeitor = texto("TIPO_LEITOR");
    r.StringInicioLeitor = texto("STRING_INICIO_LEITOR");
    r.StringFimLeitor = texto("STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = inteiro("BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = inteiro("BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = real("BITS_PARADA_LEITOR");
    r.ParidadeLeitor = paridade("PARIDADE_LEITOR");
    r.ControleFluxoLeitor = fluxo("CONTROLE_FLUXO_LEITOR");
    r.EnviarFeedBackLeitorSerial = inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    r.FormaEnvioPeso = inteiro("FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = inteiro("TAMANHO_SEQ_PESAGEM");
    r.AtivaLeitor2 = inteiro("ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = porta("PORTA_LEITOR_2");
    r.TipoLeitor2 = texto("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = texto("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = texto("STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = inteiro("BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = inteiro("BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = real("BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = paridade("PARIDADE_LEITOR_2");
    r.ControleFluxoLeitor2 = fluxo("CONTROLE_FLUXO_LEITOR_2");
    r.EnviarFeedBackLeitorSerial2 = inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    r.PortaComunicacaoLeitorPH = porta("PORTA_LEITOR_PH");
    r.TipoLeitorPH = texto("TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = inteiro("BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = inteiro("BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = real("BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = paridade("PARIDADE_LEITOR_PH");
    r.ControleFluxoLeitorPH = fluxo("CONTROLE_FLUXO_LEITOR_PH");
    r.TerminalPossuiLeitorPH = inteiro("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = texto("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = texto("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = inteiro("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = inteiro("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    r.UsaSpoolImpressaoEtiqueta = inteiro("USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    r.TerminalSemPortaSerial = inteiro("TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = inteiro("UTILIZA_RFID");
    r.EquipClasConfirmacaoAuto = inteiro("EQUIP_CLAS_CONFIRMACAO_AUTO") == 1;
    r.EquipClasCarcIniStr = texto("EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = texto("EQUIP_CLAS_CARC_FIM_STR");
    r.EquipClasPortaComunicacao = porta("EQUIP_CLAS_PORTA");
    r.EquipClasBitsSegundos = inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    r.EquipClasBitsDados = inteiro("EQUIP_CLAS_BITS_DADOS");
    r.EquipClasBitsParada = double(inteiro("EQUIP_CLAS_BITS_PARADA"));
    r.EquipClasParidade = paridade("EQUIP_CLAS_PARIDADE");
    r.EquipClasControleFluxo = fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    r.PosicaoInicialToucinho = curto("EQUIP_CLAS_INICIO_TOUCINHO");
    r.TamanhoToucinho = curto("EQUIP_CLAS_TAMANHO_TOUCINHO");
    r.PosicaoInicialLombo = curto("EQUIP_CLAS_INICIO_LOMBO");
    r.TamanhoLombo = curto("EQUIP_CLAS_TAMANHO_LOMBO");
    r.PosicaoCarneMagra = curto("EQUIP_CLAS_INICIO_PCM");
    r.TamanhoCarneMagra = curto("EQUIP_CLAS_TAMANHO_PCM");
    r.ComandoLeituraPrix = curto("COMANDO_LEITURA_BALANCA");
    r.protocoloBalancaPrix = curto("PROTOCOLO_CAPTURA_PESO");
    r.trocarProdBalancaZerada = curto("TROCAR_PROD_BALANCA_ZERADA");
    r.protocoloCapturaPeso = curto("PROTOCOLO_CAPTURA_PESO");
    r.portaImpressora1 = texto("PORTA_IMPRESSORA_1");
    r.portaImpressora2 = texto("PORTA_IMPRESSORA_2");
    r.balancaComunicacao = texto("COMUNICACAO");
    r.balancaIP = texto("IP");
    r.balancaIpPorta = inteiro("IP_PORTA");
    r.terminalDIF = curto("TERMINAL_DIF");
    r.detectar_porta_serial = curto("DETECTAR_PORTA_SERIAL");
    // The raw field values are kept; gravarPortaSerialBalanca tests the item id for null before
    // sending it.
    r.id_parametro_balanca_item = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).value();
    r.id_parametro_balanca = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).value();
    return r;
}

// Pushes this holder onto the thread's stack; the destructor pops back to m_anterior, so holders
// must end in reverse order, as scoped objects do.
AdvertenciasRetidas::AdvertenciasRetidas() : m_anterior(t_retidas)
{
    t_retidas = this;
}

AdvertenciasRetidas::~AdvertenciasRetidas()
{
    t_retidas = m_anterior;
}

bool AdvertenciasRetidas::reter(const QString& texto)
{
    // With no holder on this thread, false tells advertencia to show the warning.
    if (!t_retidas)
        return false;
    // Only the innermost holder receives the text.
    t_retidas->m_textos.append(texto);
    return true;
}

bool abrirPortaBalanca(QObject* conexao, const TParametrizacaoPeriferico& parametro)
{
    const QString pasta = pastaTemporaria();
    // Closing a serial port first saves its current settings into the temporary folder's INI. When
    // the station is not parametrized, the load below reads those same settings back. Closing also
    // releases this component's flock, which would otherwise make the availability test below find
    // its own port busy.
    fecharPorta(conexao);

    if (auto* porta = qobject_cast<PortaSerial*>(conexao)) {
        // A parametrized station takes its name and line from the database; otherwise they come
        // from the INI file.
        if (parametro.Parametrizado) {
            porta->setNomePorta(parametro.PortaComunicacao);
            configurarLinha(*porta, parametro.BitsSegundos, taxaBalancaAceita(parametro.BitsSegundos), parametro.BitsDados,
                            parametro.BitsParada, parametro.Paridade, parametro.ControleFluxo);
        } else {
            porta->carregarConfiguracao(arquivoPortaIni(pasta));
        }
        // A blank port name fails quietly, without a warning.
        if (parametro.PortaComunicacao.trimmed().isEmpty())
            return false;
        // The test opens the port through a separate PortaSerial, so a device missing or locked by
        // another descriptor is reported here before this port is touched.
        if (!portaSerialDisponivel(parametro.PortaComunicacao)) {
            avisoPorta(parametro.PortaComunicacao);
            return false;
        }
        if (!porta->abrir())
            return false;
        // Drops bytes the device sent before this opening.
        porta->limparBuffers();
        return true;
    }

    if (auto* socket = qobject_cast<ClienteSocket*>(conexao)) {
        socket->cancelarResolucao();
        socket->fechar();
        // Blocks the thread for 250 ms between closing and reconnecting.
        QThread::msleep(250);
        socket->setHost(parametro.balancaIP);
        socket->setPorta(parametro.balancaIpPorta);
        // Host and port are stored before this check, so an invalid port still leaves them set on
        // the socket.
        if (parametro.balancaIpPorta < 1 || parametro.balancaIpPorta > 65535) {
            advertencia(QCoreApplication::translate("Rotinas", "Não foi possível abrir a porta de comunicação \"%1:%2")
                            .arg(parametro.balancaIP, QString::number(parametro.balancaIpPorta))
                        + QLatin1Char('\r') + QCoreApplication::translate("Rotinas", "Porta TCP inválida."));
            return false;
        }
        // A network scale's frames may be split or joined by the network;
        // the frame characters of the station cut them as on a serial port.
        configurarEnquadradorBalanca(socket->enquadrador(), parametro);
        // ativar() returns at once and the connection completes later, so the socket path reports
        // false here. verificarConexaoSocket is what waits for ativo().
        socket->ativar();
        return false;
    }

    // Anything other than a PortaSerial or a ClienteSocket, null included, gets the unknown-device
    // warning.
    avisoDispositivoDesconhecido();
    return false;
}

void configurarEnquadradorBalanca(EnquadradorPacotes& enquadrador, const TParametrizacaoPeriferico& parametro)
{
    // For example, CaracterInicio 2 and CaracterFim 3 give frames from byte 0x02 to byte 0x03,
    // delimiters kept. If both codes are 0, both texts are empty and each read becomes one packet.
    enquadrador.setInicio(caractere(parametro.CaracterInicio).toLatin1());
    enquadrador.setFim(caractere(parametro.CaracterFim).toLatin1());
    enquadrador.setIncluirDelimitadores(true);
    // A start character found again before the end restarts the frame there.
    enquadrador.setReinicioNoInicio(true);
}

bool abrirPortaLeitor(QObject* porta, PacoteDados* pacote, const TParametrizacaoPeriferico& parametro)
{
    auto* serial = qobject_cast<PortaSerial*>(porta);
    // Readers are opened only on serial ports; anything else gets the unknown-device warning.
    if (!serial) {
        avisoDispositivoDesconhecido();
        return false;
    }
    const QString pasta = pastaTemporaria();
    fecharPorta(serial);

    QString nome = parametro.PortaComunicacaoLeitor;
    // Without parametrization, the port name is the one just loaded from the INI file.
    if (!parametro.Parametrizado) {
        serial->carregarConfiguracao(arquivoPortaIni(pasta));
        nome = serial->nomePorta();
    }
    if (!portaSerialDisponivel(nome)) {
        avisoPorta(nome);
        return false;
    }
    // Name and line settings are applied only after the availability test passes.
    if (parametro.Parametrizado) {
        serial->setNomePorta(nome);
        configurarLinha(*serial, parametro.BitsSegundosLeitor, taxaLeitorAceita(parametro.BitsSegundosLeitor),
                        parametro.BitsDadosLeitor, parametro.BitsParadaLeitor, parametro.ParidadeLeitor,
                        parametro.ControleFluxoLeitor);
    }
    // The framer is bound and its texts are set before opening, so the first bytes already go
    // through it; setPorta also drops anything pending.
    if (pacote) {
        pacote->setPorta(serial);
        pacote->setTextoInicio(parametro.StringInicioLeitor);
        pacote->setTextoFim(parametro.StringFimLeitor);
    }
    if (!serial->abrir())
        return false;
    serial->limparBuffers();
    return true;
}

void fecharPorta(QObject* conexao)
{
    if (auto* porta = qobject_cast<PortaSerial*>(conexao)) {
        // A closed port is left alone, and its settings are not saved.
        if (!porta->conectado())
            return;
        // An empty folder makes gravarConfiguracaoPorta use pastaTemporaria.
        gravarConfiguracaoPorta(porta, QString(), QString::fromLatin1(kArquivoConfiguracaoPorta));
        porta->limparBuffers();
        porta->fechar();
        return;
    }
    if (auto* socket = qobject_cast<ClienteSocket*>(conexao)) {
        socket->cancelarResolucao();
        socket->fechar();
    }
}

void gravarConfiguracaoPorta(QObject* porta, const QString& pasta, const QString& arquivo)
{
    auto* serial = qobject_cast<PortaSerial*>(porta);
    if (!serial)
        return;
    // A blank folder means the account's temporary folder. If that folder is unusable, nothing is
    // written.
    const QString destino = pasta.trimmed().isEmpty() ? pastaTemporaria() : pasta;
    if (destino.isEmpty())
        return;
    serial->gravarConfiguracao(QDir(destino).filePath(arquivo));
}

bool portaSerialDisponivel(const QString& nomePorta)
{
    if (nomePorta.trimmed().isEmpty())
        return false;
    // Opened and closed through its own descriptor and flock, then destroyed on return. A port
    // another descriptor has locked therefore counts as unavailable.
    PortaSerial teste;
    teste.setNomePorta(nomePorta);
    if (!teste.abrir())
        return false;
    teste.fechar();
    return true;
}

bool verificarConexaoSocket(ClienteSocket* socket)
{
    if (!socket)
        return false;
    // About 600 ms for the connection's events to arrive, without blocking
    // the thread. Keys and clicks stay queued meanwhile: a queued F5 or a
    // keyboard reader's code must not start a second action in the screen
    // that is still opening its devices.
    QEventLoop espera;
    // Only the timer ends the loop, so this always waits the full 600 ms, even when the socket
    // connects at once.
    QTimer limite;
    limite.setSingleShot(true);
    limite.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    limite.start(600);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    // Connected by then: no warning.
    if (socket->ativo())
        return true;
    // The warning names the target as host:port.
    avisoPorta(socket->host() + QLatin1Char(':') + QString::number(socket->porta()));
    return false;
}

QString lerPortaSerial(PortaSerial* porta, const QString& nomePorta)
{
    if (!porta)
        return QString();
    // Closed first so the new name is used on the next opening.
    porta->fechar();
    porta->setNomePorta(nomePorta);
    if (!porta->abrir())
        return QString();
    // Up to 31 reads of up to 4 ms each, about 124 ms of waiting in all; lerDireto returns at once
    // when bytes are already buffered.
    for (int i = 0; i < 31; ++i) {
        const QByteArray dados = porta->lerDireto(4, 1024);
        if (!dados.isEmpty())
            return QString::fromLatin1(dados);
        // A port that closed during a read ends the probe early.
        if (!porta->conectado())
            break;
    }
    // The port is not closed here, so the port that answered stays open under its name.
    return QString();
}

void detectarPortaSerialBalanca(const TParametrizacaoPeriferico& parametro, PortaSerial* porta)
{
    // Runs only when detection is set to 1 and a port is given.
    if (parametro.detectar_porta_serial != 1 || !porta)
        return;
    // The configured port is tried first; if it answers, nothing else is probed or recorded.
    if (!lerPortaSerial(porta, porta->nomePorta()).isEmpty())
        return;
    // Probes COM1 to COM20 in order and stops at the first one that sends anything.
    for (int n = 1; n <= 20; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        if (lerPortaSerial(porta, nome).isEmpty())
            continue;
        // The database is updated only when the answering port differs from the configured one.
        if (nome != parametro.PortaComunicacao)
            gravarPortaSerialBalanca(parametro, nome);
        return;
    }
    // Shown, or held, only after all twenty names stayed silent.
    advertencia(QCoreApplication::translate("Rotinas", "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!"));
}

void gravarPortaSerialBalanca(const TParametrizacaoPeriferico& parametro, const QString& nomePorta)
{
    if (nomePorta.trimmed().isEmpty())
        return;
    db::Query q(QString::fromLatin1(db::kDataBase));
    q.setSql(QStringLiteral("SELECT /*ROTINASBALANCA*/ pkg_parametro_balanca_item.setar_porta_serial_balanca("
                            "CAST(:P_ID_PARAMETRO_BALANCA_ITEM AS numeric), CAST(:P_PORTA AS varchar))"));
    auto& id = q.paramByName(QStringLiteral("P_ID_PARAMETRO_BALANCA_ITEM"));
    // A null item id is sent as a NULL float parameter rather than as a number.
    if (parametro.id_parametro_balanca_item.isNull()) {
        id.setTipo(db::TipoCampo::Float);
        id.clear();
    } else {
        id.setAsFloat(parametro.id_parametro_balanca_item.toDouble());
    }
    q.paramByName(QStringLiteral("P_PORTA")).setAsString(nomePorta);
    q.execSql();
}

QString pastaTemporaria()
{
    // The system's temporary folder is shared by every account: a folder of
    // a fixed name there could be made by someone else first, with a PORT.INI
    // of their choosing in it. Each account has its own, made private, and a
    // folder that is not this account's own, or that others can reach, is
    // not used.
    const QString base = QDir::tempPath();
    // One folder per effective user id; uid 1000, for example, gives TALVENOR-1000 under the
    // system temporary path.
    const QString pasta = QDir(base).filePath(QStringLiteral("TALVENOR-%1").arg(uint(::geteuid())));
    // The base folder is created first, in case it does not exist.
    QDir().mkpath(base);
    const QByteArray caminho = QFile::encodeName(pasta);
    // Created with mode 0700. EEXIST is accepted, and the existing entry is checked below.
    if (::mkdir(caminho.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        qWarning("vorta: cannot create the station's temporary folder %s: %s", caminho.constData(), std::strerror(errno));
        return QString();
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link fails S_ISDIR even when it points to a
    // folder. The entry must also belong to this effective user.
    if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        qWarning("vorta: the station's temporary folder %s is not this account's own folder; not used", caminho.constData());
        return QString();
    }
    // Any group or other permission bits are removed; a folder whose chmod fails is not used.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(caminho.constData(), S_IRWXU) != 0) {
        qWarning("vorta: cannot make the station's temporary folder %s private; not used", caminho.constData());
        return QString();
    }
    // The path is returned with a trailing slash.
    return pasta + QLatin1Char('/');
}

} // namespace vorta
