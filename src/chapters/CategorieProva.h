#pragma once
// The trial of the classification of the categories of works, without a bill: the categories
// of the shipped list with their class, the percentages the user types (kept in
// "Capitolato/Categorie.txt" as lines "code:percentage"), and the trial document, which writes
// the Capitolato's classification for a notional works amount of 1,000,000 euro.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QList>
#include <QString>
#include <QStringList>

inline constexpr double ImportoLavoriProva = 1000000;

struct CategoriaProva {
    QString codice;      // the text of its line before the first ":"
    QString classe;      // "1", "2", "1-2" or "-"
    QString descrizione; // after the first ":"
    QString percentuale; // typed, whole, at most two digits; "" not selected
    bool visibile = true;
};

// "Capitolato/Categorie.txt" in the program folder.
QString PercorsoPercentualiProva();

// The category lines of the list's plain text: up to two characters before the first run of
// twenty "-"; the "OG " lines first, then the "OS " lines (an "OS " line before a later "OG "
// line is passed over); each split at its first ":".
QList<CategoriaProva> CategorieDelTesto(QString testo);
// The saved percentages put on the rows: when some line matches a code, only the rows with a
// percentage stay visible. The sum (each partial sum rounded half to even to a whole number).
int ApplicaPercentuali(QList<CategoriaProva>& righe, const QStringList& lineeSalvate);
// The sum of the rows' percentages, rounded as above.
int SommaPercentuali(const QList<CategoriaProva>& righe);
// The list and the saved percentages read from the program folder; false with the message
// when the list cannot be read. sommaPercentuali receives the sum.
bool CaricaCategorieProva(QList<CategoriaProva>& righe, int& sommaPercentuali, Messaggi& messaggi);
// "Categorie.txt" written anew: one line per row with a percentage, in grid order.
bool SalvaPercentualiProva(const QList<CategoriaProva>& righe, Messaggi& messaggi);

// The category lines of the trial: code, Tab, description, Tab, the amount of the notional works
// for the percentage.
QStringList VociProva(const QList<CategoriaProva>& righe);
// The trial document into file: header, the notional amount, the classification section.
void ScriveDocumentoProva(RtfScrittore& file, const QList<CategoriaProva>& righe, const DatiLavoroDocumenti& dati);
// The same into a new temporary document, its path in temporaneo.
bool StampaProvaCategorie(const QList<CategoriaProva>& righe, const DatiLavoroDocumenti& dati, QString& temporaneo,
                          Messaggi& messaggi);

// The message of a click on a class: the code, the description, the class text.
QString MessaggioClasseProva(const CategoriaProva& riga);
