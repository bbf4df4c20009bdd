#pragma once
// The folder tree as a list of rows: the path from the root down to the current folder, then
// the current folder's sub-folders, two blanks of indent per level. Work folders (names
// ending in "_Vlm") are marked: the current folder and its sub-folders, not the ancestors.

#include <QList>
#include <QString>

struct RigaAlbero {
    int indice = 0;   // -1 the current folder, -2 its parent … ; 0, 1 … the sub-folders
    QString testo;    // the name after its indent ("/" for the root)
    QString percorso; // the folder the row stands for
    bool lavoro = false;
    bool corrente = false;
};

QList<RigaAlbero> RigheAlberoCartelle(const QString& cartella);
// The row of the current folder (the last of the path part).
int RigaCorrenteAlbero(const QList<RigaAlbero>& righe);
