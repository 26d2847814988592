/*
 * Runs the second-copy dialog. When shown, it loads one box by idLoteEntrada with a query that
 * finds it only while it is still in stock. It fills read-only detail fields and asks for a reason
 * code and an authorising user and password. The reason is validated when the operator leaves the
 * edit, after a search pick, and again on confirm. Confirm then checks the login and the right
 * before accepting. solicitar runs the dialog modally and queues the second copy on the global
 * label worker only when it is accepted. The preview builds the box's main label without sending
 * anything.
 */
#include "U_Impressao2Via.h"

#include "AutorizacaoSegundaVia.h"
#include "C_Login.h"
#include "C_PesquisaGlobal5.h"
#include "Database.h"
#include "Eventos.h"
#include "Painel.h"
#include "ServicoSom.h"
#include "TrabalhadorEtiquetas.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "U_VORTA.h"
#include "VisualizadorEtiqueta.h"

#include <QApplication>
#include <QScopeGuard>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

namespace {

// Read-only and never focused, so Enter and Tab pass over the details and the operator cannot
// change them.
QLineEdit* campoLeitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TF_Impressao2Via::TF_Impressao2Via(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_Impressao2Via"));
    auto* v = new QVBoxLayout(Panel_Cliente);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(10);

    auto* linhaMotivo = new QHBoxLayout;
    lblMotivo = new QLabel(Panel_Cliente);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    btnMotivo = new QToolButton(Panel_Cliente);
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setText(QStringLiteral("..."));
    btnMotivo->setFocusPolicy(Qt::NoFocus);
    edtMotivo = new QLineEdit(Panel_Cliente);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaximumWidth(90);
    txtMotivo = new QLabel(QStringLiteral("-"), Panel_Cliente);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    linhaMotivo->addWidget(lblMotivo);
    linhaMotivo->addWidget(btnMotivo);
    linhaMotivo->addWidget(edtMotivo);
    linhaMotivo->addWidget(txtMotivo, 1);
    v->addLayout(linhaMotivo);

    gbDetalhes = new QGroupBox(Panel_Cliente);
    gbDetalhes->setObjectName(QStringLiteral("gbDetalhes"));
    auto* g = new QGridLayout(gbDetalhes);
    edtProduto = campoLeitura(gbDetalhes, "edtProduto");
    edtLote = campoLeitura(gbDetalhes, "edtLote");
    edtQuantidade = campoLeitura(gbDetalhes, "edtQuantidade");
    edtPesoBruto = campoLeitura(gbDetalhes, "edtPesoBruto");
    edtTara = campoLeitura(gbDetalhes, "edtTara");
    edtPesoLiquido = campoLeitura(gbDetalhes, "edtPesoLiquido");
    edtUsuario = campoLeitura(gbDetalhes, "edtUsuario");
    edtDataProducao = campoLeitura(gbDetalhes, "edtDataProducao");
    edtNumeroSerie = campoLeitura(gbDetalhes, "edtNumeroSerie");
    const QList<QLineEdit*> campos{edtProduto, edtLote,    edtQuantidade,   edtPesoBruto,  edtTara,
                                   edtPesoLiquido, edtUsuario, edtDataProducao, edtNumeroSerie};
    // The first field (product) takes row 0 and spans three columns. The rest go two per row, each
    // label with its field on its right. For example, i=1 goes to row 1, column 0; i=2 to row 1,
    // column 2; i=8 to row 4, column 2.
    for (int i = 0; i < campos.size(); ++i) {
        auto* r = new QLabel(gbDetalhes);
        // traduzir sets label texts by position in m_rotulos, so these nine detail labels must be
        // added before the two authorisation labels.
        m_rotulos << r;
        const int linha = i == 0 ? 0 : 1 + (i - 1) / 2;
        const int coluna = i == 0 ? 0 : ((i - 1) % 2) * 2;
        g->addWidget(r, linha, coluna);
        g->addWidget(campos[i], linha, coluna + 1, 1, i == 0 ? 3 : 1);
    }
    btnVisualizar = new QPushButton(gbDetalhes);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setAutoDefault(false);
    btnVisualizar->setFocusPolicy(Qt::NoFocus);   // Enter keeps walking the fields
    // rowCount() is the first empty row, so the button sits below the last field pair, in the
    // right-hand field column.
    g->addWidget(btnVisualizar, g->rowCount(), 3);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { executarProtegido(this, [this] { visualizarEtiqueta(); }); });
    v->addWidget(gbDetalhes);

    gbAutorizacao = new QGroupBox(Panel_Cliente);
    gbAutorizacao->setObjectName(QStringLiteral("gbAutorizacao"));
    auto* a = new QGridLayout(gbAutorizacao);
    edtUsuarioAutorizacao = new QLineEdit(gbAutorizacao);
    edtUsuarioAutorizacao->setObjectName(QStringLiteral("edtUsuarioAutorizacao"));
    edtSenha = new QLineEdit(gbAutorizacao);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    configurarCampoSenha(edtSenha);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QLabel(gbAutorizacao);
        m_rotulos << r;
        a->addWidget(r, i, 0);
    }
    a->addWidget(edtUsuarioAutorizacao, 0, 1);
    a->addWidget(edtSenha, 1, 1);
    v->addWidget(gbAutorizacao);
    // Tab moves from reason to user to password, the order confirm checks them in.
    setTabOrder(edtMotivo, edtUsuarioAutorizacao);
    setTabOrder(edtUsuarioAutorizacao, edtSenha);

    Q_Etiqueta = new db::Query(db::nomeDataBase(), this);
    Q_Etiqueta->setObjectName(QStringLiteral("Q_Etiqueta"));
    // Requiring EXPEDIDO = 0, no cancellation and no order item means a shipped, cancelled or
    // ordered box returns no row, which abrirEtiqueta reports as not found. Gross weight is net
    // plus tare, with a null tare counted as 0. Weights are shown with three decimals.
    Q_Etiqueta->setSql(QStringList{
        QStringLiteral("SELECT L.NUMERO_CAIXA, L.DATA_PRODUCAO, PL.NUMERO_LOTE, L.QUANTIDADE,"),
        QStringLiteral("       lpad(P.CODIGO_PRODUTO, 5, '0') || ' - ' || P.DESCRICAO AS DESCRICAO_PRODUTO,"),
        QStringLiteral("       to_char(L.PESO + coalesce(L.TARA_TOTAL, 0), 'FM99,999,990.000') AS PESO_BRUTO,"),
        QStringLiteral("       to_char(L.PESO, 'FM99,999,990.000') AS PESO_LIQUIDO,"),
        QStringLiteral("       to_char(coalesce(L.TARA_TOTAL, 0), 'FM99,999,990.000') AS TARA_TOTAL,"),
        QStringLiteral("       L.USUARIO_CRIACAO, L.ID_LOTE_ENTRADA"),
        QStringLiteral("  FROM vorta_pcp.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN vorta_ven.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN vorta_pcp.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE"),
        QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND L.EXPEDIDO = 0"),
        QStringLiteral("   AND coalesce(L.CANCELADO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL"),
    });

    // Leaving the edit (or Enter in it) validates what was typed.
    connect(edtMotivo, &QLineEdit::editingFinished, this, [this] {
        // It revalidates only when the text changed since the last validation. This keeps an
        // unchanged field from querying again or repeating the same error on every exit. Confirm
        // still validates regardless.
        if (edtMotivo->text().trimmed() != m_motivoValidado)
            validarMotivo();
    });
    connect(btnMotivo, &QToolButton::clicked, this, [this] { executarProtegido(this, [this] { btnMotivoClick(); }); });
    traduzir();
}

void TF_Impressao2Via::traduzir()
{
    setWindowTitle(tr("Impressão Segunda Via "));
    lblMotivo->setText(tr("Motivo"));
    gbDetalhes->setTitle(tr("Detalhes da Etiqueta"));
    gbAutorizacao->setTitle(tr("Autorização"));
    btnVisualizar->setText(tr("Visualizar etiqueta"));
    // Texts follow m_rotulos order. The first "Usuário" labels the box's creator field and the
    // second labels the authorising user.
    const QStringList r{tr("Produto"),      tr("Lote"),    tr("Quantidade"),       tr("Peso Bruto"),
                        tr("Tara"),         tr("Peso Líquido"), tr("Usuário"), tr("Data de Produção"),
                        tr("Número de Série"), tr("Usuário"), tr("Senha")};
    // Bounded by both lists, so a size mismatch leaves labels untranslated instead of indexing out
    // of range.
    for (int i = 0; i < m_rotulos.size() && i < r.size(); ++i)
        m_rotulos[i]->setText(r[i]);
}

void TF_Impressao2Via::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    TFilter5::changeEvent(e);
}

void TF_Impressao2Via::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // Each show starts with no reason, no authoriser and no password, so a dialog shown again does
    // not carry the previous authorisation.
    motivo = 0;
    usuarioAutorizacao.clear();
    edtSenha->clear();
    // After the dialog is up, so that "not found" closes a visible dialog.
    QTimer::singleShot(0, this, [this] { executarProtegido(this, [this] { abrirEtiqueta(); }); });
}

void TF_Impressao2Via::abrirEtiqueta()
{
    // The query is closed before rebinding so that it runs again with this box's id.
    Q_Etiqueta->close();
    Q_Etiqueta->paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setValue(idLoteEntrada);
    Q_Etiqueta->paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setTipo(db::TipoCampo::Float);
    Q_Etiqueta->open();
    // With no row, the dialog is rejected after the message, so solicitar returns false and queues
    // nothing.
    if (Q_Etiqueta->isEmpty()) {
        mensagem(tr("Número de Etiqueta inexistente ou já expedida!") + QLatin1Char('\n')
                 + tr("Caso a etiqueta for expedida, utilize a reimpressão."));
        reject();
        return;
    }
    tocarSom(ServicoSom::Som::Ok);
    const auto campo = [this](const char* n) { return Q_Etiqueta->fieldByName(QLatin1String(n)).asString(); };
    edtProduto->setText(campo("DESCRICAO_PRODUTO"));
    edtLote->setText(campo("NUMERO_LOTE"));
    edtQuantidade->setText(campo("QUANTIDADE"));
    edtPesoBruto->setText(campo("PESO_BRUTO"));
    edtTara->setText(campo("TARA_TOTAL"));
    edtPesoLiquido->setText(campo("PESO_LIQUIDO"));
    edtUsuario->setText(campo("USUARIO_CRIACAO"));
    edtDataProducao->setText(campo("DATA_PRODUCAO"));
    edtNumeroSerie->setText(campo("NUMERO_CAIXA"));
    // Focus goes to the reason, the first thing the operator must give.
    edtMotivo->setFocus(Qt::OtherFocusReason);
}

void TF_Impressao2Via::visualizarEtiqueta()
{
    // The station's resolution is used. An empty list means the box was not found. Erro raised for
    // an unusable layout passes out to the button's executarProtegido wrapper.
    const EtiquetaCaixa e = etiquetaDaCaixa(idLoteEntrada.toDouble(), db::nomeDataBase());
    if (e.etiquetas.isEmpty()) {
        mensagem(tr("Não há etiqueta para mostrar."));
        return;
    }
    // Only the first label is shown, and the resolution code ("1" to "3") is turned into dots per
    // millimetre for the viewer.
    TF_VisualizarEtiqueta v(e.etiquetas.first(), pontosPorMmDaResolucao(e.resolucao), this);
    v.exec();
}

void TF_Impressao2Via::mensagem(const QString& texto)
{
    // The label message dialog, created for this message and released with
    // it, only its first button shown.
    TF_ImpressaoEtiquetasMensagem m(this);
    m.Panel1->setCaption(texto);
    m.SpeedButton2->setVisible(false);
    m.SpeedButton3->setVisible(false);
    m.SpeedButton1->setVisible(true);
    m.exec();
}

void TF_Impressao2Via::btnMotivoClick()
{
    // Without the global search form the button does nothing.
    if (!F_PesquisaGlobal5)
        return;
    QVariant escolhido;
    // Column 1 (the code) comes back in escolhido, which stays null when the operator cancels the
    // search.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA \"Código\", M.DESCRICAO \"Descrição\" "
                                           "FROM vorta_pcp.MOTIVO_SEGUNDA_VIA M"),
                            1, escolhido, QString(), pgWordSearch);
    if (escolhido.isNull())
        return;
    edtMotivo->setText(escolhido.toString());
    validarMotivo();
}

// Returns true for a blank reason or a valid one. It returns false when the code is refused or
// when a validation is already running.
bool TF_Impressao2Via::validarMotivo()
{
    // A message shown from here takes the focus; the edit's own "editing
    // finished" must not validate again underneath it.
    if (m_validando)
        return false;
    m_validando = true;
    // m_validando is reset on every way out, including an exception that is not Erro.
    const auto fim = qScopeGuard([this] { m_validando = false; });
    const QString t = edtMotivo->text().trimmed();
    m_motivoValidado = t;
    // "0" is cleared like blank, so confirm sees an empty reason and asks for one.
    if (t.isEmpty() || t == QLatin1String("0")) {
        edtMotivo->clear();
        txtMotivo->setText(QStringLiteral("-"));
        return true;
    }
    try {
        QString descricao;
        validarMotivoSegundaVia(db::nomeDataBase(), t, &descricao);
        txtMotivo->setText(descricao);
        return true;
    } catch (const Erro& e) {
        txtMotivo->setText(QStringLiteral("-"));
        mensagem(e.mensagem());
        edtMotivo->setFocus(Qt::OtherFocusReason);
        return false;
    }
}

// The order is reason validity, then reason present, then login. A bad reason never reaches the
// password check.
void TF_Impressao2Via::SpeedButton2Click()
{
    if (!validarMotivo())
        return;
    const QString t = edtMotivo->text().trimmed();
    if (t.isEmpty()) {
        mensagem(tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
        edtMotivo->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        usuarioAutorizacao = autorizarSegundaVia(db::Conexao::porNome(db::nomeDataBase()),
                                                 edtUsuarioAutorizacao->text(), edtSenha->text());
    } catch (const Erro& e) {
        // The password is cleared on both outcomes, so it does not stay in the widget after a
        // refused or accepted login.
        edtSenha->clear();
        mensagem(e.mensagem());
        edtSenha->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtSenha->clear();
    // t passed validarMotivoSegundaVia, so toInt yields its positive code.
    motivo = t.toInt();
    // The base class confirm closes the dialog as accepted, which is what solicitar waits for.
    TFilter5::SpeedButton2Click();
}

bool TF_Impressao2Via::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // F3 in the reason edit opens the same search as the button, and returning true stops the base
    // class from handling the key.
    if (foco == edtMotivo && tecla->key() == Qt::Key_F3) {
        executarProtegido(this, [this] { btnMotivoClick(); });
        return true;
    }
    return TFilter5::FormKeyPress(tecla, foco);
}

bool TF_Impressao2Via::solicitar(QWidget* parent, double idLoteEntrada, const QString& porta,
                                 std::shared_ptr<AvisosEtiquetaProducao> avisos)
{
    TF_Impressao2Via d(parent);
    d.idLoteEntrada = idLoteEntrada;
    // Anything but acceptance, including a box not found, queues nothing.
    if (d.exec() != QDialog::Accepted)
        return false;
    PedidoSegundaVia p;
    p.idLoteEntrada = idLoteEntrada;
    // The code is passed as text; the job reads the box's number, layout and language itself from
    // idLoteEntrada.
    p.motivo = QString::number(d.motivo);
    p.usuarioAutorizacao = d.usuarioAutorizacao;
    p.porta = porta;
    p.estacao = nomeTerminal();
    // The notifier is moved into the job so that the job keeps it alive while it runs on the
    // worker.
    enfileirarSegundaVia(TrabalhadorEtiquetas::global(), std::move(p), std::move(avisos));
    return true;
}

} // namespace vorta
