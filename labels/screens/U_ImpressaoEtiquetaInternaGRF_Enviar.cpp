/*
 * Runs the file send screen. carregar fills a grid with one checked row per file, and "&Enviar"
 * turns each checked row into a job on the label worker. Each job's outcome comes back through
 * terminouArquivo, which updates the row and the memo and counts down m_pendentes. When the count
 * reaches zero, concluir re-enables the buttons, emits envioConcluido and shows the summary. While
 * m_pendentes is above zero, a second "&Enviar" and every way of closing are blocked.
 */
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "Aplicacao.h"
#include "Eventos.h"
#include "TrabalhadorEtiquetas.h"
#include "U_VORTA.h"
#include "Visual.h"

#include <QEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    btnConfirmar = visual::botaoBarra(barra(), QStringLiteral("btnConfirmar"), style(), QStyle::SP_ArrowRight);
    // "&Enviar" first, "&Sair" last.
    barra().botoes->removeWidget(B_Sair);
    barra().botoes->insertWidget(barra().botoes->indexOf(btnConfirmar) + 1, B_Sair);

    auto* layout = new QVBoxLayout(Panel_Cliente);
    // The column order is the Coluna enum. ColStatus starts empty and is filled in as each file
    // answers.
    Q_GrfItem = new QStandardItemModel(0, NumColunas, this);
    grid = new QTableView(Panel_Cliente);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(Q_GrfItem);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    memoLog = new QPlainTextEdit(Panel_Cliente);
    memoLog->setObjectName(QStringLiteral("memoLog"));
    memoLog->setReadOnly(true);
    // Caps the log's height so the grid keeps most of the space.
    memoLog->setMaximumHeight(140);
    layout->addWidget(grid, 1);
    layout->addWidget(memoLog);
    resize(760, 480);

    ligar(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
    traduzir();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::carregar(const QList<grf::Arquivo>& arquivos)
{
    Q_GrfItem->setRowCount(0);
    for (const grf::Arquivo& a : arquivos) {
        QList<QStandardItem*> linha;
        auto* sel = new QStandardItem;
        sel->setCheckable(true);
        // Every file starts checked and a success unchecks it, so the marks double as the list of
        // files still to send.
        sel->setCheckState(Qt::Checked);
        sel->setEditable(false);
        linha << sel << new QStandardItem(a.nome) << new QStandardItem(QString::number(a.id))
              << new QStandardItem(a.pacote) << new QStandardItem(QString());
        // The file id is kept as a number in UserRole of the ID column and read back from there
        // when the job is built.
        linha[ColId]->setData(a.id, Qt::UserRole);
        Q_GrfItem->appendRow(linha);
    }
    grid->resizeColumnsToContents();
    grid->setCurrentIndex(Q_GrfItem->index(0, ColArquivo));
}

QString TF_ImpressaoEtiquetaInternaGRF_Enviar::m_nomeArquivo(int linha) const
{
    return Q_GrfItem->item(linha, ColArquivo)->text();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    // Guards against re-entry while jobs from the previous click are still outstanding, even
    // though the button is already disabled.
    if (enviando())
        return;
    memoLog->clear();
    QList<int> linhas;
    for (int i = 0; i < Q_GrfItem->rowCount(); ++i)
        if (Q_GrfItem->item(i, ColSelecionado)->checkState() == Qt::Checked)
            linhas << i;
    if (linhas.isEmpty()) {
        QMessageBox::warning(this, tr("Atenção"), tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    // The counters are set before any job is queued because a refused enqueue calls
    // terminouArquivo at once. For example, with three checked rows m_pendentes starts at 3, and
    // the third answer brings it to 0 and schedules concluir.
    m_falhas = 0;
    m_pendentes = int(linhas.size());
    btnConfirmar->setEnabled(false);
    B_Sair->setEnabled(false);

    if (grf::portaRecusada(sPorta)) {
        // The spooler's generic queue prints documents: printer commands
        // would come out as paper. Nothing is sent or logged.
        const QString motivo = grf::mensagemPortaInvalida(sPorta);
        // Each row gets the same refusal through terminouArquivo, so the counters, memo and
        // concluir behave as they would after real failures.
        for (int linha : linhas)
            terminouArquivo(linha, motivo);
        return;
    }

    // Falls back to the process's label worker when the caller gave none.
    TrabalhadorEtiquetas& trab = trabalhador ? *trabalhador : TrabalhadorEtiquetas::global();
    const QString estacao = nomeTerminal();
    // The station and port are copied into locals so the job's lambda captures values, not this
    // screen, since the job runs on the worker.
    const QString porta = sPorta;
    for (int linha : linhas) {
        Q_GrfItem->item(linha, ColStatus)->setText(tr("Enviando..."));
        const qint64 id = Q_GrfItem->item(linha, ColId)->data(Qt::UserRole).toLongLong();
        TrabalhoEtiqueta t;
        t.descricao = tr("Arquivo GRF %1").arg(m_nomeArquivo(linha));
        t.executar = [id, porta, estacao](const QString& nomeBanco) { grf::enviarArquivo(nomeBanco, id, porta, estacao); };
        t.destino = this;
        // destino names this screen as the receiver of the outcome. The callback captures the row
        // number, so each answer updates the row it was sent from.
        t.aoTerminar = [this, linha](const QString& erro) { terminouArquivo(linha, erro); };
        // A refused enqueue counts as that row's failure immediately, which keeps m_pendentes
        // equal to the number of rows still to answer.
        if (!trab.enfileirar(std::move(t)))
            terminouArquivo(linha, tr("A impressão de etiquetas foi encerrada."));
    }
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::terminouArquivo(int linha, const QString& erro)
{
    // The name is read from the grid at answer time, so the row must still hold the same file.
    const QString nome = m_nomeArquivo(linha);
    if (erro.isEmpty()) {
        memoLog->appendPlainText(tr("SUCESSO: Arquivo %1 OK!").arg(nome));
        Q_GrfItem->item(linha, ColSelecionado)->setCheckState(Qt::Unchecked);
        Q_GrfItem->item(linha, ColStatus)->setText(tr("Enviado com sucesso!"));
    } else {
        memoLog->appendPlainText(tr("FALHA: %1. Arquivo %2").arg(erro, nome));
        Q_GrfItem->item(linha, ColStatus)->setText(tr("Falhou"));
        ++m_falhas;
    }
    if (--m_pendentes == 0) {
        // The summary is a modal box: shown from the event loop once this
        // outcome's delivery is over, with nothing sending any more.
        QMetaObject::invokeMethod(this, [this] { concluir(); }, Qt::QueuedConnection);
    }
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::concluir()
{
    btnConfirmar->setEnabled(true);
    B_Sair->setEnabled(true);
    grid->setCurrentIndex(Q_GrfItem->index(0, ColArquivo));
    // Copied before emitting, because a slot connected to envioConcluido could call
    // btnConfirmarClick, which resets m_falhas.
    const int falhas = m_falhas;
    emit envioConcluido(falhas);
    if (falhas > 0)
        QMessageBox::warning(this, tr("Atenção"),
                             tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        QMessageBox::information(this, tr("Informação"), tr("Procedimento de Envio concluído!"));
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::B_SairClick()
{
    // While jobs are pending, "&Sair" does nothing; a later click closes the screen once
    // enviando() is false.
    if (!enviando())
        TF_Single_Form5::B_SairClick();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::reject()
{
    // Esc and the window's close button wait, like "&Sair", until every
    // file answered: the memo is the only place that tells what went out.
    if (!enviando())
        TF_Single_Form5::reject();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::changeEvent(QEvent* e)
{
    TF_Single_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::traduzir()
{
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar->setText(tr("&Enviar"));
    btnConfirmar->setToolTip(tr("Envia os arquivos marcados para a impressora"));
    // The first header is left empty for the check-box column, and the order must match Coluna.
    Q_GrfItem->setHorizontalHeaderLabels({QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
}

} // namespace vorta
