/*
 * Holds the shared data module and its two translation helpers. The constructor points Database1's
 * after-connect hook at Database1AfterConnect, so every connection the module opens through
 * abrirConexaoPropria runs the session set-up (role, NLS parameters, company). DataModuleCreate
 * loads the toolkit's INI translations into cxLocalizer and installs that translator when an
 * application instance exists. DespachanteIdiomas swaps the Qt catalogues for the chosen interface
 * language and signals the change. The destructor removes cxLocalizer again only if
 * DataModuleCreate installed it.
 */
#include "U_Datamodule_Library.h"

#include "Configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTextStream>

namespace vorta {

// Starts as null; nothing in this file assigns it.
TDataModule_Library* DataModule_Library = nullptr;

// ---------------------------------------------------------------------------

void DespachanteIdiomas::setIdiomaAtivo(int numero)
{
    // Any number outside 1..3 falls back to 1, so 0 or 4 both select Portuguese.
    if (numero < 1 || numero > 3)
        numero = 1;
    // Each translator is removed from the application before clear() destroys it, so the
    // application never keeps a pointer to a deleted translator.
    for (auto& t : m_tradutores)
        QCoreApplication::removeTranslator(t.get());
    m_tradutores.clear();
    m_ativo = numero;
    // With no application instance nothing can be installed, but the new number is still stored
    // and signalled.
    if (!QCoreApplication::instance()) {
        emit idiomaMudou(numero);
        return;
    }
    // Only a translator that loads is kept and installed; a missing catalogue is skipped without
    // error.
    auto instalar = [this](const QString& arquivo, const QString& pasta) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(arquivo, pasta)) {
            QCoreApplication::installTranslator(t.get());
            m_tradutores.push_back(std::move(t));
        }
    };
    const QString qtPasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Portuguese is the source language, so only Qt's own base catalogue is installed for it.
    if (numero == 1) {
        instalar(QStringLiteral("qtbase_pt_BR"), qtPasta);
    } else {
        // One catalogue per subsystem, each compiled into the resources.
        const QString sufixo = numero == 2 ? QStringLiteral("_es.qm") : QStringLiteral("_en.qm");
        const QDir recursos(QStringLiteral(":/i18n"));
        // Every resource file ending in the suffix is installed, e.g. any "*_en.qm" for English.
        for (const QString& f : recursos.entryList({QLatin1Char('*') + sufixo}, QDir::Files))
            instalar(f, recursos.path());
        // Only Spanish also gets a qtbase catalogue here; English installs none.
        if (numero == 2)
            instalar(QStringLiteral("qtbase_es"), qtPasta);
    }
    emit idiomaMudou(numero);
}

// ---------------------------------------------------------------------------

bool TradutorToolkit::carregar(const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened leaves the previously loaded tables untouched.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    m_idiomas.clear();
    m_porIdioma.clear();
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) || linha.startsWith(QLatin1Char('#')))
            continue;
        // A "[name]" line starts a new language; its table is appended so table index matches
        // section order.
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            m_idiomas << linha.mid(1, linha.size() - 2).trimmed();
            m_porIdioma.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Lines with no '=', with an empty key (igual == 0), or before the first section are
        // ignored.
        if (igual <= 0 || m_porIdioma.isEmpty())
            continue;
        // A repeated key within one section keeps the last value.
        m_porIdioma.last().insert(linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed());
    }
    // A file without any section header loads nothing and reports failure.
    return !m_idiomas.isEmpty();
}

void TradutorToolkit::selecionarIdioma(int numero)
{
    if (m_idiomas.isEmpty()) {
        m_selecionado = -1;
        m_textos.clear();
        return;
    }
    // Clamps into the file's range: with two sections, 1 selects the second, 5 also the second, -3
    // the first.
    m_selecionado = qBound(0, numero, int(m_idiomas.size()) - 1);
    // A copy of the chosen table; translate reads only this copy.
    m_textos = m_porIdioma[m_selecionado];
}

QString TradutorToolkit::translate(const char* contexto, const char* texto, const char*, int) const
{
    // An empty string tells Qt the text is not translated here, so it falls back to other
    // translators or the source.
    if (m_textos.isEmpty() || !texto)
        return QString();
    // Key is "context::text", e.g. context "QDialogButtonBox" and text "Cancel" look up
    // "QDialogButtonBox::Cancel"; disambiguation and plural count are ignored.
    return m_textos.value(QString::fromUtf8(contexto) + QStringLiteral("::") + QString::fromUtf8(texto));
}

// ---------------------------------------------------------------------------

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    Database1.aposConectar = [this](db::Conexao& c) { Database1AfterConnect(c); };
    // Design-time parameters; the host's list replaces them at DBSync.
    Database1.parametros() = QStringList{QStringLiteral("DEFAULT COMPANY=1")};
}

TDataModule_Library::~TDataModule_Library()
{
    if (m_localizerInstalado)
        QCoreApplication::removeTranslator(&cxLocalizer);
}

void TDataModule_Library::DataModuleCreate(const QString& pastaExecutavel)
{
    const QString arquivo = QDir(pastaExecutavel).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(arquivo))
        return;
    if (!cxLocalizer.carregar(arquivo))
        return;
    // Index 1 is the file's second section, or the first when the file has only one.
    cxLocalizer.selecionarIdioma(1);
    // The flag is set only after a real installation, so the destructor never removes a translator
    // that was not installed.
    if (QCoreApplication::instance()) {
        QCoreApplication::installTranslator(&cxLocalizer);
        m_localizerInstalado = true;
    }
}

void TDataModule_Library::Database1AfterConnect(db::Conexao& conexao)
{
    // Roles are enabled by membership on this server; it has no role
    // passwords, so the installation's role password is not sent.
    {
        // Each query lives in its own block, so one statement finishes before the next runs on the
        // same connection.
        db::Query q(conexao.nomeBanco());
        q.setSql(QStringLiteral("SET ROLE \"VORTA_USER\""));
        q.execSql();
    }
    {
        db::Query q(conexao.nomeBanco());
        q.setSql(QStringLiteral("select vorta.set_nls_parameters()"));
        q.open();
    }
    {
        bool ok = false;
        // Reads the connection's "DEFAULT COMPANY" entry (1 by default); missing or non-numeric
        // text falls back to company 1.
        double empresa = conexao.parametro(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
        if (!ok)
            empresa = 1;
        db::Query q(conexao.nomeBanco());
        q.setSql(QStringLiteral("select pkg_vorta.set_empresa(:empresa)"));
        q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
        q.open();
    }
}

void TDataModule_Library::abrirConexaoPropria()
{
    // Keywords quoted for libpq; values come from the parameter list only.
    auto valor = [](const QString& v) {
        QString s = v;
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        s.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    };
    QStringList partes;
    const struct { const char* parametro; const char* chave; } mapa[] = {
        {"SERVER NAME", "host"}, {"DATABASE NAME", "dbname"}, {"USER NAME", "user"}, {"PORT", "port"}};
    for (const auto& m : mapa) {
        const QString v = Database1.parametro(QString::fromLatin1(m.parametro)).trimmed();
        // Empty parameters are left out, so libpq applies its own defaults for them.
        if (!v.isEmpty())
            partes << QString::fromLatin1(m.chave) + QLatin1Char('=') + valor(v);
    }
    partes << QStringLiteral("application_name='vorta-pesagem-desossa'");
    // Joined with spaces into a libpq keyword=value string; no password keyword is ever added.
    Database1.abrir(partes.join(QLatin1Char(' ')));
}

} // namespace vorta
