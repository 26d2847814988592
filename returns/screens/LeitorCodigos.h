#pragma once
// The serial barcode reader of a screen of the returns subsystem (the
// return screen and both reversal dialogs): its port and packet framer,
// opened with the station record only for a serial reader (type "S"), its
// buffers cleared whenever it opens, one code handled at a time (a code
// that comes while one is handled, or while its message is up, is dropped
// as the reader's buffers are), the buffers cleared after each code, and
// closed on every way out, which stores the port's settings.

#include "Rotinas.h"

#include <QObject>
#include <QString>

#include <functional>

namespace vorta {

class PacoteDados;
class PortaSerial;

class LeitorCodigos : public QObject {
    Q_OBJECT
public:
    // dono: the screen (the port and framer are its children, under the
    // names it gives them).
    LeitorCodigos(QWidget* dono, const QString& nomePorta, const QString& nomePacote);
    ~LeitorCodigos() override;

    PortaSerial* porta() const { return m_porta; }
    PacoteDados* pacote() const { return m_pacote; }

    // Opens the reader of a serial station (type "S"); false otherwise or
    // when it did not open. textoFim replaces the station's stop text.
    bool abrir(const TParametrizacaoPeriferico& estacao, const QString& textoFim = QString());
    void fechar();
    bool aberto() const;

    // Called with each cleaned (pesagem::limparCodigo), non-empty code, one at a time, on the
    // user-interface thread; what it throws goes to the screen's handler.
    std::function<void(const QString& codigo)> aoLer;
    // A code is being handled now.
    bool ocupado() const { return m_ocupado; }
    // Hands a code over as if the reader had sent it (tests, typed codes).
    void entregar(const QString& texto);

private:
    QWidget* m_dono;
    PortaSerial* m_porta = nullptr;
    PacoteDados* m_pacote = nullptr;
    bool m_ocupado = false;
};

// The returns screens' typed-code rule (manual entry only): a code shorter
// than 16 characters whose length has no box-number layout of that many
// digits is widened to 16 characters; see pesagem::normalizarCodigoDigitado.
QString normalizarCodigoManual(const QString& conexao, const QString& codigo);

} // namespace vorta
