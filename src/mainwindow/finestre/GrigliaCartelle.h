#pragma once
// The folder tree of the windows that pick a folder: a grid mirroring a folder list (the
// path from the root, the current folder, its sub-folders), work folders in yellow. Choosing a
// row moves the folder list, whose change rebuilds the grid.

#include "core/finestre/GrigliaFlex.h"
#include "mainwindow/AlberoCartelle.h"

class ListaCartelle;

class GrigliaCartelle : public GrigliaFlex {
    Q_OBJECT
public:
    explicit GrigliaCartelle(ListaCartelle* lista, QWidget* genitore = nullptr);

    // Column 0 (the folder-list index) hidden, column 1 wide and left-aligned.
    void ImpostaGriglia();
    // Rebuilds the grid from the folder list; returns the width its widest entry needs, in pixels.
    int PopolaGrigliaDir();
    // Takes the row's folder, as a click on it does; false when it cannot be reached.
    bool EntraRiga(int riga);
    const QList<RigaAlbero>& Righe() const { return righe_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

signals:
    // A folder could not be taken (the message has been shown).
    void CartellaNonRaggiungibile(const QString& percorso);

private:
    ListaCartelle* lista_;
    QList<RigaAlbero> righe_;
    bool ricostruzione_ = false;
    int misura_ = 0;
};
