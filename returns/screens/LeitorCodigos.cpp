#include "LeitorCodigos.h"

#include "CodigosBarras.h"
#include "ConsultasRetorno.h"
#include "Eventos.h"
#include "PacoteDados.h"
#include "PortaSerial.h"

#include <QWidget>

namespace vorta {

LeitorCodigos::LeitorCodigos(QWidget* dono, const QString& nomePorta, const QString& nomePacote)
    : QObject(dono), m_dono(dono)
{
    m_porta = new PortaSerial(dono);
    m_porta->setObjectName(nomePorta);
    m_pacote = new PacoteDados(dono);
    m_pacote->setObjectName(nomePacote);
    connect(m_pacote, &PacoteDados::pacote, this, [this](const QString& t) { entregar(t); });
}

LeitorCodigos::~LeitorCodigos() { fechar(); }

bool LeitorCodigos::abrir(const TParametrizacaoPeriferico& estacao, const QString& textoFim)
{
    if (estacao.TipoLeitor != QLatin1String("S"))
        return false;
    fechar();
    if (!abrirPortaLeitor(m_porta, m_pacote, estacao))
        return false;
    if (!textoFim.isEmpty())
        m_pacote->setTextoFim(textoFim);
    m_porta->limparBuffers();
    return true;
}

void LeitorCodigos::fechar()
{
    if (m_porta && m_porta->conectado())
        fecharPorta(m_porta);
}

bool LeitorCodigos::aberto() const { return m_porta && m_porta->conectado(); }

void LeitorCodigos::entregar(const QString& texto)
{
    // A NUL or another control character the reader sends would cut the
    // bound value short and look up another box: cleaned as the weighing
    // screen cleans its codes.
    const QString codigo = pesagem::limparCodigo(texto);
    if (codigo.isEmpty() || m_ocupado || !aoLer)
        return;
    m_ocupado = true;
    struct Fim {
        LeitorCodigos* l;
        ~Fim()
        {
            // What the reader sent meanwhile is not a code of this label.
            if (l->m_porta->conectado())
                l->m_porta->limparBuffers();
            l->m_pacote->limpar();
            l->m_ocupado = false;
        }
    } fim{this};
    executarProtegido(m_dono, [&] { aoLer(codigo); });
}

QString normalizarCodigoManual(const QString& conexao, const QString& codigo)
{
    return retorno::normalizarCodigoRetorno(conexao, codigo);
}

} // namespace vorta
