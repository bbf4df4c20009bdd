#pragma once
// The notes and warnings of a tariff without windows: the tree of RTF pages (the general
// warnings of the tariff and of each chapter, the other pages of chapter folders, a group's
// own page), the page to open for the group being browsed, and all pages spliced into one
// RTF document. Nodes are keyed by their path, so equal titles never collide.

#include "core/RtfScrittore.h"

#include <QList>
#include <QString>

struct NodoAvvertenze {
    QString chiave;   // path relative to "Prezzari" ("/" between levels; pages without ".rtf")
    QString testo;    // shown text
    QString file;     // the page's RTF file; "" for the root and the chapters
    QString cartella; // the folder a chapter (or the root) stands for
    int genitore = -1;
    bool Pagina() const { return !file.isEmpty(); }
};

// The tree of the tariff (node 0 the root, then in tree order). A tariff with no page gives
// only the root.
QList<NodoAvvertenze> AlberoAvvertenze(const QString& tariffa);
bool HaPagine(const QList<NodoAvvertenze>& nodi);

// The node to show first: the group page of the archive file (its file followed by ".Rtf")
// when there is one, else the tariff's general warnings, else the first page; -1 when none.
int PaginaIniziale(const QList<NodoAvvertenze>& nodi, const QString& percorsoArchivio);

// A chapter node stands for its first page: the node to show, or -1 ("non contiene
// Avvertenze") when the next node is not one of its pages.
int PaginaDelCapitolo(const QList<NodoAvvertenze>& nodi, int nodo);
QString MessaggioSenzaAvvertenze(const QString& cartella);

// Every page file of the tree (from the second node on) spliced into one document: each
// body from its first "\pard" to before its last "}", pages after the first preceded by two
// empty paragraphs; groups a page leaves open are closed before the next. Missing pages are
// skipped.
void CompilaAvvertenze(const QList<NodoAvvertenze>& nodi, RtfScrittore& documento);

// A proposed document path: only its file-name part is cleaned (blanks become "_", characters
// a file name cannot hold are dropped); the folder stays as given.
QString NomeFileProposto(const QString& cartella, const QString& nome, const QString& estensione);
