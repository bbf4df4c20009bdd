#pragma once
// The program's guide: HTML pages in the "Guida" folder of the program folder, organised
// by the plain-text index "Indice.txt" into a tree of chapters and pages.
//
// Index lines (blank lines are skipped): the leading Tabs give the level; the title is the
// text after the last Tab up to its first "(" (a remark). "*Title" names the page
// "Title.htm" of the guide folder, hung under the root; any other title is a chapter, hung
// under the nearest earlier chapter of a lower level, whose pages are the ".htm" files of
// its folder (the parent's folder and the title), in file-name order, each shown by the
// part of its name after the first "_".

#include <QList>
#include <QString>
#include <QStringList>

struct NodoGuida {
    QString chiave;
    QString testo;
    int genitore = -1; // -1 for the root
    bool capitolo = false;
    bool espanso = false;
    QList<int> figli;
};

class IndiceGuida {
public:
    // The root ("Guida", "Guida Velmiran") and the nodes of the index, in index order.
    static IndiceGuida Costruisce(const QString& cartellaGuida, const QStringList& righeIndice);
    // The index file "Indice.txt" of the guide folder; "" when it is missing.
    static QString FileIndice(const QString& cartellaGuida);
    // Reads "Indice.txt" of the guide folder; false when it is missing or cannot be read
    // (then errore says why in Italian; it stays empty for a missing index).
    static bool Legge(const QString& cartellaGuida, IndiceGuida& indice, QString* errore = nullptr);

    const QList<NodoGuida>& Nodi() const { return nodi_; }
    const NodoGuida& Nodo(int indice) const { return nodi_[indice]; }
    int Conta() const { return int(nodi_.size()); }
    QString Cartella() const { return cartella_; }

    // The texts of the node and of its ancestors below the root, from the top.
    QStringList Percorso(int nodo) const;
    // The page file of a node: the guide folder, the ancestors' texts, the key and ".htm".
    QString FilePagina(int nodo) const;
    // The folder the node's path names below the root (the guide folder for the root).
    QString CartellaNodo(int nodo) const;
    // The first node whose text is testo; -1 when none.
    int TrovaTesto(const QString& testo) const;
    // Nodes from the root down.
    int Profondita(int nodo) const;

private:
    int Aggiunge(const QString& chiave, const QString& testo, int genitore, bool capitolo);
    void AggiungePagine(const QString& cartella, int genitore);

    QString cartella_;
    QList<NodoGuida> nodi_;
};

// The topic a guide address shows: the text after its last "/", then after its first "_",
// without extension, "%20" read as a blank and "%B0" as "°".
QString ArgomentoDaIndirizzo(const QString& indirizzo);

// The whole guide as one HTML document for printing: chapters and pages numbered by depth
// ("2.1  - Importa"), each chapter's heading written once before its first page, links
// turned into bold text. "" when no page could be written.
QString GuidaIntera(const IndiceGuida& indice);
