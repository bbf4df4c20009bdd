#pragma once
// The articles an import sends to the work's internal prices, merged with the archive "0_In1":
// an imported article whose code the archive holds already (letters in any case) is set aside,
// keeping only its contract price; the others join the archive once per code. No window: the
// window frmImportaInterni shows the two lists and the import writes them.

#include <QList>
#include <QString>
#include <QStringList>

// One article of the two lists: its code, the rest of its header line after "Art. " and the
// code (from the blank that follows the code), and its text after the header line with its
// Tabs stored as the character of code 5.
struct ArticoloInterno {
    QString codice;
    QString coda;
    QString testo;
};

struct UnioneInterni {
    QList<ArticoloInterno> scartati; // imported articles the archive holds already
    QList<ArticoloInterno> archivio; // the archive to be written: existing articles, then new ones
    int esistenti = 0;               // articles the archive had
    int nuovi = 0;                   // existing and imported articles before the duplicates went
    // The user is shown the lists when something was set aside or something is new.
    bool DaMostrare() const { return !scartati.isEmpty() || nuovi > esistenti; }
};

// AggiornaPrezziInterniImportati: testoArchivio is the plain text of "0_In1" ("" when the
// work has none), blocchi the imported article blocks (header line, text, incidences).
UnioneInterni AggiornaPrezziInterniImportati(const QString& testoArchivio, const QStringList& blocchi);

// The archive text of a list (ScriveArchivioInterni): sorted by code without regard to case,
// "Art. " code and header tail then the text per article, the line breaks of the imported
// texts as CR LF, a final CR LF. "" when the list is empty.
QString TestoArchivioInterni(QList<ArticoloInterno> lista);
