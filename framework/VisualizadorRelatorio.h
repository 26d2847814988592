#pragma once
// The preview's page viewer: one page of a laid-out report at a time, white
// on a dark background with a 30-pixel border, scrolled and zoomed. Page
// changes and the status text are signals; the keyboard rules of the
// preview (ten steps a Page Up/Down, the next page at the bottom) are here
// so that any key handler can use them.

#include "Relatorio.h"

#include <QAbstractScrollArea>

namespace vorta {

class VisualizadorRelatorio : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { LarguraPagina, PaginaInteira, Percentual };
    static constexpr int kBorda = 30;

    explicit VisualizadorRelatorio(QWidget* parent = nullptr);

    void setDocumento(const relatorio::Documento* doc);
    const relatorio::Documento* documento() const { return m_doc; }
    int paginas() const { return m_doc ? m_doc->paginas() : 0; }
    int paginaAtual() const { return m_pagina; } // 1-based, 0 without pages

    void irPara(int pagina); // clamped to the pages there are
    void primeiraPagina() { irPara(1); }
    void paginaAnterior() { irPara(m_pagina - 1); }
    void proximaPagina() { irPara(m_pagina + 1); }
    void ultimaPagina() { irPara(paginas()); }

    void setZoom(Zoom z, int percentual = 100);
    Zoom zoom() const { return m_zoom; }
    int percentual() const { return m_percentual; }
    // Screen pixels per page point at the current zoom.
    double escala() const;

    // Page Down: ten steps down, or at the bottom the next page from its top
    // (the last page's bottom stays). Page Up: the reverse.
    void paginaAbaixo();
    void paginaAcima();
    void rolar(int passosVerticais, int passosHorizontais = 0);
    void topo();
    void fundo();
    bool noTopo() const;
    bool noFundo() const;
    int posicaoVertical() const;

    QString status() const;

signals:
    void paginaMudou(int pagina);
    void statusMudou(const QString& texto);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QSizeF tamanhoPagina() const; // pixels at the current zoom
    void atualizarBarras();
    const relatorio::Documento* m_doc = nullptr;
    int m_pagina = 0;
    Zoom m_zoom = Zoom::LarguraPagina;
    int m_percentual = 100;
};

} // namespace vorta
