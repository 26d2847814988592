#pragma once
// The traceability labels read for one hook rack, before the rack is
// weighed: the rows the hook-rack label dialog (TF_PesagemDesossaLeituraEtiqueta)
// lists and the recording reads, one per piece on the rack.
//
// Plain values, no widget and no database: the recording takes a copy of
// the rows (the dialog's `etiquetas()`) and finds the label of piece i by
// its ID_ETIQUETA, never by a cursor that something else may have moved.

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace vorta::pesagem {

// One accepted label (a row of the plant's in-memory table qEtq).
struct EtiquetaGancheira {
    int idEtiqueta = 0;                          // ID_ETIQUETA: 1, 2, 3 … in the order read
    std::optional<qint64> idRegistroAbate;       // ID_REGISTRO_ABATE: the carcass's slaughter record
    std::optional<qint64> idEspecie;             // ID_ESPECIE
    std::optional<qint64> idTipificacao;         // ID_TIPIFICACAO
    std::optional<qint64> idQualidade;           // ID_QUALIDADE
    QString codbarEtiqueta;                      // CODBAR_ETIQUETA: the traceability code (≤ 40)
    std::optional<int> banda;                    // BANDA: side of the carcass, 1 or 2
    std::optional<qint64> tipoPeca;              // TIPO_PECA
    std::optional<qint64> idCarcacaPesagem;      // ID_CARCACA_PESAGEM
    std::optional<qint64> idEnderecoAlmoxarifado;// ID_ENDERECO_ALMOXARIFADO
    std::optional<qint64> sequencialProduto;     // SEQUENCIAL_PRODUTO of the raw-material line
    std::optional<qint64> idOrdemProducao;       // ID_ORDEM_PRODUCAO of the raw-material line
    // The stock label the reading accepted for this piece (0: none): the
    // piece consumes it when its quartering look-up finds none, never the
    // label the screen read last.
    qint64 idLoteEntrada = 0;

    bool operator==(const EtiquetaGancheira&) const = default;
};

// CODBAR_ETIQUETA holds up to this many characters.
inline constexpr int kTamanhoCodbarEtiqueta = 40;

// The label of piece `idEtiqueta` (1-based), or nullptr.
const EtiquetaGancheira* etiquetaDaPeca(const QList<EtiquetaGancheira>& etiquetas, int idEtiqueta);

// The three summary figures, each formatted "000".
struct ResumoGancheira {
    QString gancheira;   // expected pieces
    QString lidas;       // labels read
    QString restantes;   // expected − read
};

// The dialog's rules over its rows; what the dialog shows comes from here.
class LeituraGancheira {
    Q_DECLARE_TR_FUNCTIONS(vorta::pesagem::LeituraGancheira)
public:
    // qtd_registros: the pieces on the rack (0 until the screen sets it).
    int qtdRegistros() const { return m_qtd; }
    void setQtdRegistros(int qtd) { m_qtd = qtd; }

    // Appends an accepted label numbered after the last one and returns its
    // ID_ETIQUETA (the given idEtiqueta is ignored). A code longer than
    // CODBAR_ETIQUETA holds raises Erro: it is never cut short.
    int adicionar(EtiquetaGancheira etiqueta);

    const QList<EtiquetaGancheira>& etiquetas() const { return m_etiquetas; }
    int lidas() const { return int(m_etiquetas.size()); }

    ResumoGancheira resumo() const;

    // OK: the message that keeps the dialog open (fewer labels than pieces),
    // or nothing when it may close.
    std::optional<QString> recusaOk() const;
    // Any way of closing other than OK or Cancel is refused with this.
    static QString mensagemFechamentoRecusado();

private:
    int m_qtd = 0;
    QList<EtiquetaGancheira> m_etiquetas;
};

} // namespace vorta::pesagem
