#include "Biblioteca.h"

#include "Aplicacao.h"
#include "C_PesquisaGlobal5.h"
#include "LigacaoEstorno.h"
#include "LigacaoRetorno.h"
#include "TrabalhadorEtiquetas.h"
#include "U_Erro.h"
#include "U_ImpressaoEtiquetaInternaGRF.h"
#include "U_PesagemDesossaDetalhe.h"
#include "U_PesagemQuarteioImpressora.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemDesossa.h"
#include "U_VORTA.h"
#include "vorta_pesagem_desossa.h"

#include <libpq-fe.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>

#include <string>

namespace vorta {

namespace {
bool g_inicializada = false;
bool g_aplicacaoPropria = false;
// The modeless screen lives until LibExit; closing it only hides it. There
// is one: a second modeless call brings it forward.
QPointer<TF_PesagemDesossa> g_telaSemModal;
thread_local std::string g_ultimoErro;
constexpr std::chrono::milliseconds kEsperaEtiquetasAoSair{15000};

void lembrarErro(const char* texto) { g_ultimoErro = texto ? texto : ""; }

// The weighing screen reaches the label dialogs through its hooks, so the
// weighing library needs no label screen; both run as the screen's modal
// dialogs (device events wait meanwhile).
void ligarPesagem(TF_PesagemDesossa* tela)
{
    tela->aoAbrirPesagem = [](TF_PesagemDesossaDetalhe* pesagem) {
        pesagem->ganchos.pacotesGrf = [](TF_PesagemDesossaDetalhe& t) {
            t.executarModal([&] { abrirPacotesGRF(&t); });
        };
        ligarEstornos(*pesagem);
        ligarRetorno(*pesagem);
        pesagem->ganchos.impressora = [](TF_PesagemDesossaDetalhe& t) {
            t.executarModal([&] {
                TF_PesagemQuarteioImpressora dialogo(&t);
                dialogo.ComboBox1->setEditText(t.portaImpressora());
                dialogo.exec();
                t.definirPortaImpressora(dialogo.porta());
            });
        };
    };
}
} // namespace

void inicializarBiblioteca()
{
    if (g_inicializada)
        return;
    const bool havia = QCoreApplication::instance() != nullptr;
    if (!garantirAplicacao())
        throw Erro(QStringLiteral("The host's application object has no user interface"));
    g_aplicacaoPropria = !havia;
    // Dates without an explicit format read "dd/mm/yyyy" everywhere.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    F_Erro = new TF_Erro();
    DataModule_Library = new TDataModule_Library(QCoreApplication::instance());
    DataModule_Library->setObjectName(QStringLiteral("DataModule_Library"));
    DataModule_Library->DataModuleCreate(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    g_inicializada = true;
}

void sincronizar(pg_conn* handle)
{
    inicializarBiblioteca();
    if (!handle)
        throw Erro(QStringLiteral("DBSync: no database connection handle"));
    instalarTratadorErro();
    db::Conexao& db = DataModule_Library->Database1;
    db.fechar();
    db.adotar(handle);
    QString parametros;
    try {
        parametros = lerParametrosSessao();
    } catch (...) {
        // The host keeps its handle and may close it: hand the session back
        // now, not at a later DBSync or LibExit.
        db.fechar();
        throw;
    }
    db.fechar();
    db.parametros() = parametros.isEmpty() ? QStringList{} : parametros.split(QLatin1Char('\n'));
    db.adotar(handle);
    bool ok = false;
    int idioma = db.parametro(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        idioma = 1;
    DataModule_Library->siLangDispatcher_Main.setIdiomaAtivo(idioma);
}

void abrirPesagemDesossa(bool modal)
{
    inicializarBiblioteca();
    if (!modal && g_telaSemModal) {
        TF_PesagemDesossa* tela = g_telaSemModal;
        F_PesagemDesossa = tela;
        tela->setWindowState(tela->windowState() & ~Qt::WindowMinimized);
        tela->show();
        tela->raise();
        tela->activateWindow();
        return;
    }
    // The screen open before a modal call (a modeless one) is the current
    // one again once the modal call is over.
    QPointer<TF_PesagemDesossa> anterior = F_PesagemDesossa;
    F_PesagemDesossa = new TF_PesagemDesossa();
    ligarPesagem(F_PesagemDesossa);
    QPointer<TF_PesagemDesossa> tela = F_PesagemDesossa;
    if (!modal) {
        g_telaSemModal = tela;
        tela->show();
        return;
    }
    struct Liberar {
        QPointer<TF_PesagemDesossa>& t;
        QPointer<TF_PesagemDesossa>& anterior;
        ~Liberar()
        {
            delete t.data();
            F_PesagemDesossa = anterior.data();
        }
    } liberar{tela, anterior};
    const QDateTime servidor = dataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (relogioServidorDivergente(servidor, local)) {
        QMessageBox::warning(nullptr, QCoreApplication::translate("Biblioteca", "Aviso"),
                             QCoreApplication::translate("Biblioteca",
                                                         "Data/hora do servidor é muito diferente do computador local."),
                             QMessageBox::Ok);
        return;
    }
    tela->exec();
}

void finalizarBiblioteca()
{
    if (!g_inicializada)
        return;
    // Labels already queued are boxes on the line: give them a bounded time
    // to print (the wait and the boxes left unprinted go to the log), before
    // the screens their results would go to are freed.
    TrabalhadorEtiquetas::encerrarGlobal(kEsperaEtiquetasAoSair);
    delete g_telaSemModal.data();
    delete F_PesagemDesossa;
    F_PesagemDesossa = nullptr;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    delete pesquisa;
    TF_Erro* erro = F_Erro;
    F_Erro = nullptr;
    delete erro;
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
    instalarTratadorExcecao({});
    if (g_aplicacaoPropria)
        delete QCoreApplication::instance();
    g_aplicacaoPropria = false;
    g_inicializada = false;
}

} // namespace vorta

// ---------------------------------------------------------------------------
// Exported entries. Nothing thrown inside may cross into a C host.

extern "C" {

__attribute__((visibility("default"))) int DBSync(intptr_t, void* handle, intptr_t)
{
    vorta::lembrarErro("");
    try {
        vorta::sincronizar(static_cast<pg_conn*>(handle));
        return 0;
    } catch (const std::exception& e) {
        vorta::lembrarErro(e.what());
    } catch (...) {
        vorta::lembrarErro("unknown error");
    }
    return -1;
}

__attribute__((visibility("default"))) void Ex_F_PesagemDesossa(intptr_t, bool modal)
{
    vorta::lembrarErro("");
    try {
        vorta::abrirPesagemDesossa(modal);
    } catch (const std::exception& e) {
        vorta::lembrarErro(e.what());
        vorta::tratarExcecao(nullptr, std::current_exception());
    } catch (...) {
        vorta::lembrarErro("unknown error");
    }
}

__attribute__((visibility("default"))) void LibExit(void)
{
    vorta::lembrarErro("");
    try {
        vorta::finalizarBiblioteca();
    } catch (const std::exception& e) {
        vorta::lembrarErro(e.what());
    } catch (...) {
        vorta::lembrarErro("unknown error");
    }
}

__attribute__((visibility("default"))) const char* LibUltimoErro(void) { return vorta::g_ultimoErro.c_str(); }

__attribute__((visibility("default"))) int LibLacoMensagens(void)
{
    if (!QCoreApplication::instance())
        return 0;
    try {
        return QCoreApplication::exec();
    } catch (...) {
        return -1;
    }
}

} // extern "C"
