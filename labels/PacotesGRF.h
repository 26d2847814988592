#pragma once
// Graphic packages for label printers, without widgets: the packages and the
// layouts of the caller's list (IN-list 99), which packages those layouts
// use, the files of the chosen packages (IN-list 1), the port word of the
// station's PORT.INI, and sending one file. The screens
// (U_ImpressaoEtiquetaInternaGRF*) only show and choose.
//
// A file goes to the printer through the one output path
// (enviarBytesImpressora): its stored text as UTF-8, byte for byte, with no
// line end added. Sending one file is safe on the label worker's thread and
// its own connection: the file is read, sent, and only then logged in
// vorta_pcp.arquivos_grf_impressao in a transaction of its own; "sent"
// means the printer took every byte and the log row committed.

#include <QList>
#include <QString>

namespace vorta::grf {

// IN-list keys: the caller's layouts, the packages chosen on the screen.
inline constexpr int kListaLayouts = 99;
inline constexpr int kListaPacotes = 1;

struct Pacote {
    qint64 id = 0;
    QString descricao;
    bool selecionado = false;
};

struct Layout {
    qint64 id = 0;
    QString descricao;
};

struct Arquivo {
    qint64 id = 0;
    QString nome;
    QString pacote;   // the package's description
};

// The lists live in the session that filled them: these read on Data_Base,
// on the user-interface thread.
// All packages, by id, none selected.
QList<Pacote> lerPacotes();
// The layouts of list 99, by id.
QList<Layout> lerLayoutsUtilizados();
// The packages the layouts of list 99 use, by id; a package two layouts use
// comes once per layout.
QList<qint64> pacotesDosLayouts();
// Marks every package that any of `usados` names, whatever their order or
// repetitions; the others keep their mark.
void preselecionar(QList<Pacote>& pacotes, const QList<qint64>& usados);

// Refills list 1 with `pacotes` and reads their files, by package.
QList<Arquivo> lerArquivos(const QList<qint64>& pacotes);

// The files of one package on any connection (for tools).
QList<Arquivo> arquivosDoPacote(const QString& nomeBanco, qint64 idPacote);

// The port word of the port dialog's file: its first line must start with
// "[PORTA]"; the word follows it, trimmed. Raises Erro when the file is
// missing ("A porta de impressão não foi selecionada!"), cannot be read, is
// another kind of file (an INI section of another dialog) or names no word.
QString portaDoArquivo(const QString& caminho);

// The words the upload refuses: the spooler's "GENERIC" queue (any case)
// takes documents, not printer commands.
bool portaRecusada(const QString& porta);
QString mensagemPortaInvalida(const QString& porta); // "Porta inválida! (<word>)"

// Reads the file on `nomeBanco`, sends it to `porta` and logs it with the
// session's user and `estacao`. Raises on any failure (nothing logged).
void enviarArquivo(const QString& nomeBanco, qint64 idArquivo, const QString& porta, const QString& estacao);

} // namespace vorta::grf
