#pragma once
// The shared data module: the user-interface thread's connection Database1
// ("Data_Base"), the language dispatcher and the toolkit's own translations.

#include "Database.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

namespace vorta {

// Switches the interface language: 1 Portuguese (the source texts),
// 2 Spanish, 3 English. Installing a translator makes Qt send every widget a
// LanguageChange event, on which the screens re-read their captions.
class DespachanteIdiomas : public QObject {
    Q_OBJECT
public:
    int idiomaAtivo() const { return m_ativo; }
    void setIdiomaAtivo(int numero);

signals:
    void idiomaMudou(int numero);

private:
    int m_ativo = 1;
    std::vector<std::unique_ptr<QTranslator>> m_tradutores;
};

// Translations of the toolkit's own texts (standard buttons, context menus)
// read from the station's "traducaodevexpress.ini". Each section of the file
// is one language, in file order; its keys are "Context::Source text".
class TradutorToolkit : public QTranslator {
    Q_OBJECT
public:
    bool carregar(const QString& arquivo);
    QStringList idiomas() const { return m_idiomas; }
    // Selects a language by its number counted from 0, clamped to the file's.
    void selecionarIdioma(int numero);
    int idiomaSelecionado() const { return m_selecionado; }
    bool isEmpty() const override { return m_textos.isEmpty(); }
    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override;

private:
    QStringList m_idiomas;
    QList<QHash<QString, QString>> m_porIdioma;
    QHash<QString, QString> m_textos;
    int m_selecionado = -1;
};

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Conexao Database1{QString::fromLatin1(db::kDataBase)};
    DespachanteIdiomas siLangDispatcher_Main;
    TradutorToolkit cxLocalizer;
    bool cxLocalizerAtivo() const { return m_localizerInstalado; }

    // Creation handler: loads the toolkit translation file when it exists in
    // the given folder (the host executable's).
    void DataModuleCreate(const QString& pastaExecutavel);
    // Session set-up of a connection the data module opened itself.
    void Database1AfterConnect(db::Conexao& conexao);
    // Opens Database1 from its parameter list (SERVER NAME, DATABASE NAME,
    // USER NAME, PORT); the password comes from libpq's own sources.
    void abrirConexaoPropria();

private:
    bool m_localizerInstalado = false;
};

extern TDataModule_Library* DataModule_Library;

} // namespace vorta
