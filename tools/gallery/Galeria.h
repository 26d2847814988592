#pragma once
// The gallery's registry of shots. A shot is a name (the PNG's file name,
// "subsystem/Screen_variant") and a function that builds the widget with
// sample content; no database is there, so shots fill in-memory datasets
// (db::ClientDataSet). A screen registers its shots in a source file of
// tools/gallery/ with one static Registro each:
//
//     static vorta::galeria::Registro r("framework/TF_Mensagem_linhas", [] {
//         auto* f = new vorta::TF_Mensagem;
//         ...
//         return f;
//     });
//
// The gallery shows the widget offscreen, runs `depoisDeMostrar` when given
// (for content a show handler would replace), grabs it and frees it.

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace vorta::galeria {

struct Foto {
    QString nome;
    std::function<QWidget*()> construir;
    std::function<void(QWidget*)> depoisDeMostrar;
    QSize tamanho; // empty: the widget's own
};

std::vector<Foto>& fotos();

struct Registro {
    Registro(const QString& nome, std::function<QWidget*()> construir,
             std::function<void(QWidget*)> depoisDeMostrar = {}, QSize tamanho = {})
    {
        fotos().push_back({nome, std::move(construir), std::move(depoisDeMostrar), tamanho});
    }
};

} // namespace vorta::galeria
