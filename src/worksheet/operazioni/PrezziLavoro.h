#pragma once
// The rows of the work's price management grid (GrigliaGestionePrezzi, 15 columns) as the
// worksheet of the editable bill fills it: one row per distinct article of the bill, one per
// internal price of the work the bill does not use, one per corrected article no bill uses.
// The window that shows and edits the grid is the price lists' own.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TabellaVoci;

// An article as its archive gives it.
struct ArticoloArchivio {
    QString unita, prezzo, prezzoContratto, testo, testoRidotto;
    QString manodopera, sicurezza; // the price list's incidences, "" when none
};

// What the rows need of the price lists (each optional).
struct FontiPrezziLavoro {
    // The article of a price list (or of "Prezzi Interni"); false when not found.
    std::function<bool(const QString& tariffa, const QString& codice, ArticoloArchivio& articolo)> preleva;
    // Currency of a price list ("" for the work's).
    std::function<QString(const QString& tariffa)> valuta;
    // Increment factor of a price list (1 without increment).
    std::function<double(const QString& tariffa)> incremento;
    // Whether a price list carries official incidences.
    std::function<bool(const QString& tariffa)> conIncidenze;
};

struct OpzioniPrezziLavoro {
    QString valutaLavoro = QStringLiteral("Euro");
    int decimaliImporti = 2;
    bool offertaPrezziUnitari = false; // tender "Offerta Prezzi Unitari"
    QString ribasso;                   // the work's rebate as the general data show it ("-10")
    bool bloccata = false;             // a progress statement or a read-only bill
};

enum class ColoreCellaPrezzi : quint8 {
    Bianca,       // editable
    Fissa,        // the colours of the grid's fixed cells
    FuoriComputo, // an article no item of the bill uses: QBColor 14 on QBColor 13
};

struct RigaPrezziLavoro {
    QStringList celle;               // 15
    QList<ColoreCellaPrezzi> colori; // 15
    bool delComputo = true;          // an item of the bill
};

struct GrigliaPrezziLavoro {
    QList<RigaPrezziLavoro> righe; // sorted by column 0, letters without regard to case
    bool colonnaValuta = false;    // column 5 is shown: some price is in another currency
    QString messaggio;             // instead of the grid, when there is nothing to show
};

constexpr int ColonneGestionePrezzi = 15;

namespace MessaggiPrezziLavoro {
inline const QString NullaDaVisualizzare = QStringLiteral("Nulla da visualizzare");
inline const QString NessunArticolo =
    QStringLiteral("Il Lavoro non contiene articoli codificati, nè interni nè di Tariffe.");
} // namespace MessaggiPrezziLavoro

// The codes of the internal prices archive (its plain text) in order, up to the first article
// whose header ends with "¨0.00/0.00".
QStringList CodiciPrezziInterni(const QString& testoArchivio);

// The grid's rows from the bill's items (left as they are), the corrected-article list of the
// work and the internal prices archive (esisteInterni: "0_In1" is in the work folder; its
// plain text in testoInterni).
GrigliaPrezziLavoro RigheGestionePrezzi(const TabellaVoci& voci, const QStringList& corretti, bool esisteInterni,
                                        const QString& testoInterni, const FontiPrezziLavoro& fonti,
                                        const OpzioniPrezziLavoro& opzioni);
