#pragma once
// The incidence document: for the items of a bill, the share of each item's amount that is
// labour cost ("Incidenza Costo Mano d'Opera") or safety cost ("Incidenza Costo Sicurezza"),
// with the totals and the overall incidence; for the whole bill, or for each lump-sum part in
// turn, all parts in one document. A document of several parts is one explicit run object
// (DocumentoIncidenze): it is written whole and offered only when closed, so an interrupted
// run leaves nothing behind that could be taken for a finished document.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/ElencoCorpiOpera.h"
#include "core/TabellaVoci.h"
#include "documents/PezziRtf.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MotoreComputo;

enum class TipoIncidenza { Manodopera, Sicurezza };

// The bill the document reads.
struct ComputoIncidenze {
    ComputoElenco computo; // chapters, items, currency, extra amount tied to an item
    QString tipo;          // TipoComputo of the bill: "progetto", "variante" ("sal" reads "variante")
    // The item tables of the earlier progress statements, merged before the bill's own items
    // so that a statement's document shows the quantities accumulated over all statements.
    QList<const TabellaVoci*> precedenti;
    // The unit price and unit of an item priced as a percentage of another (item row, its
    // percentage): CalcolaPrezzoDiRiferimento of the bill's engine.
    std::function<double(int voce, double percentuale, QString* codice, QString* unita)> prezzoRiferimento;
    // The user's short text of an article of an official price list ("" when none).
    std::function<QString(const QString& tariffa, const QString& codice)> testoBreve;

    // The bill of an engine, its kind from nome (the bill's path).
    static ComputoIncidenze DalMotore(MotoreComputo& motore, const QString& nome);
};

struct VoceIncidenza {
    QStringList celle; // the 24 cells of the item row
    int riga = 0;      // its row in the bill's item table; 0 for an item of earlier statements only
};

// The item tables of the progress statements 1 … sal - 1 of the bill's folder, read from their
// prices companions, each without the items of its chapter "ONERI SICUREZZA", for
// ComputoIncidenze::precedenti. False, with the message, when one of them is missing or cannot
// be read: a statement's document built without it would show wrong totals.
bool TabellePrecedentiIncidenze(const QString& cartella, int sal, QList<TabellaVoci>& tabelle, Messaggi& messaggi);
inline const QString MessaggioSalPrecedentiMancanti = QStringLiteral(
    "Uno dei precedenti SAL manca. Sicuramente è stato eliminato non secondo le procedure del programma.");

// The merged items: one row of 24 cells per item key (price list, code, unit; a "%" item with
// the article it refers to), in key order, letter case ignored. Quantity and amount summed
// over the earlier statements and the bill, the price the last one's. capitolo 0: every item
// before the chapter "ONERI SICUREZZA"; otherwise only that chapter's items (of the bill).
QList<VoceIncidenza> VociIncidenze(const ComputoIncidenze& computo, int capitolo);

// The printed description of a merged item: the reduced text, the user's short text
// of an official price list, or the full text; cut after about 4 × larghezza characters at a
// blank, followed by " ..." when cut; for an item priced as a percentage of another, the
// clause "Prezzo Articolo <code> al <p>%". RTF ready (escaped).
QString TestoVoceIncidenza(const ComputoIncidenze& computo, const VoceIncidenza& voce, int larghezza = 48);

// The lump-sum parts of a bill: (chapter, name) of each "©" chapter, in order.
struct ParteIncidenza {
    int capitolo = 0;
    QString nome;
};
QList<ParteIncidenza> PartiIncidenze(const ComputoElenco& computo);

class DocumentoIncidenze {
public:
    // prezziProgetto: the amount line reads "Importo dei Lavori con i Prezzi di Progetto" (the
    // safety options window asks for it, StampaSicurezzaInCorso).
    DocumentoIncidenze(TipoIncidenza tipo, const DatiLavoroDocumenti& dati, bool prezziProgetto);

    // The whole bill (nomeParte "", capitolo 0) or one lump-sum part: its rows, totals and
    // incidence line. The first call writes the document header.
    void Aggiunge(const ComputoIncidenze& computo, const QString& nomeParte, int capitolo);
    // Ends the document (with the date line when data is given: the whole-bill document) and
    // writes it into a new temporary document. False, with the reason, when nothing was added
    // or it could not be written.
    bool Chiude(const QString& data, QString& percorso, Messaggi& messaggi);

    int Parti() const { return parti_; }
    const RtfScrittore& Scrittore() const { return file_; }

    // "Incidenza Costo Mano d'Opera" or "Incidenza Costo Sicurezza".
    QString Titolo() const;

private:
    void ScriveIntestazione();

    TipoIncidenza tipo_;
    DatiLavoroDocumenti dati_;
    bool prezziProgetto_;
    RtfScrittore file_;
    int parti_ = 0;
};

// StampaIncidenze for the whole bill: the document with its date line (data, txtDataSal).
bool StampaIncidenze(const ComputoIncidenze& computo, TipoIncidenza tipo, const DatiLavoroDocumenti& dati,
                     const QString& data, bool prezziProgetto, QString& percorso, Messaggi& messaggi);
// For each lump-sum part of the bill in turn, in one document without a date line. False with
// a message when the bill has no lump-sum part (nothing written).
bool StampaIncidenzeCorpi(const ComputoIncidenze& computo, TipoIncidenza tipo, const DatiLavoroDocumenti& dati,
                          bool prezziProgetto, QString& percorso, Messaggi& messaggi);

// The definitive name after the bill's file name: "_Manodopera.Rtf", "_Sicurezza.Rtf", and
// "_ManodoperaC.Rtf", "_SicurezzaC.Rtf" for the lump-sum parts.
QString SuffissoIncidenze(TipoIncidenza tipo, bool corpi);

inline const QString MessaggioNessunCorpo =
    QStringLiteral("Il computo non contiene Corpi d'Opera: il documento delle incidenze per i soli Corpi d'Opera non "
                   "è stato prodotto.");
