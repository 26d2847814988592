#pragma once
// Exceptions that travel through the library. Every error that escapes an
// event handler ends in the application-wide handler; a silent abort ends the
// action without any message.

#include <QByteArray>
#include <QString>
#include <exception>

namespace vorta {

// An error with the text the operator (or the error dialog) sees.
class Erro : public std::exception {
public:
    explicit Erro(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}
    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& mensagem() const noexcept { return m_mensagem; }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// An error reported by the database server or by the client library, with
// the server's own text and SQLSTATE (empty when the client failed first).
class ErroBanco : public Erro {
public:
    ErroBanco(QString mensagem, QString sqlState) : Erro(std::move(mensagem)), m_sqlState(std::move(sqlState)) {}
    const QString& sqlState() const noexcept { return m_sqlState; }

private:
    QString m_sqlState;
};

// The action was refused and the operator has already been told why.
class Abortar : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortar() { throw Abortar(); }

} // namespace vorta
