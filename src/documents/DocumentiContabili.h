#pragma once
// What the accounting documents of a progress statement share: the statement's figures, read
// once from the accounting (never recomputed by a writer), the printed fields of an item row
// read from any item table as data, and the checks that refuse a document built on incomplete
// data.
//
// Every works amount of these documents is computed on the single measurements: an item's
// amount is the amount the bill stores for it (summed over the statements for a merged item),
// never its cumulated quantity times its last price, so the progress statement, the register and
// the certificate give the same works amount to the cent.

#include "accounting/FileDatiGenerali.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/OpzioniDocumenti.h"
#include "documents/PezziRtf.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class MotoreComputo;
class TabellaVoci;

// The figures of the statement of an engine's bill.
struct CifreContabili {
    int sal = 0; // SalCorrente (0: a bill that is no statement)
    TipoGara gara = TipoGara::RibassoNullo;
    double percentuale = 0;      // P: the signed contract percentage
    QString didascalia;          // K: the percentage as the contract record shows it
    bool contrattoVuoto = true;  // txtEdit(1) empty
    double anticipazione = 0;    // dglImporti(7)
    double recupero = 0;         // dglImporti(8), percentage of the advance recovered each statement
    QStringList listaSal;        // List1: one RigoListaSal per statement
    double lavoriPrecedenti = 0; // V: works of the earlier statements (ImportiSalPrecedenti 0)
    double lavoriComputo = 0;    // works of this bill (ImportiComputo)
    double extra = 0;            // the bill's extra amount
    double sicurezza = 0;        // panel 11 (to date)
    double manodopera = 0;       // panel 12 (to date)
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    QString simbolo = QStringLiteral("\\'80"); // RTF ready

    // The works of this bill, and of all statements up to it: the one figure the documents print.
    double LavoriSal() const { return lavoriComputo + extra; }
    double LavoriAllaData() const { return lavoriPrecedenti + lavoriComputo + extra; }
    // An amount as Formatta writes it, RTF ready.
    QString Importo(double valore) const;
    bool OffertaPrezzi() const { return gara == TipoGara::OffertaPrezziUnitari; }

    // From the program state of the engine's slot and the contract record.
    static CifreContabili DalMotore(MotoreComputo& motore);
};

// The safety and labour lines under the works amount `lavori`, and the amount they leave subject
// to rebate: both added in a unit-price offer, both taken off otherwise.
double ScriveOneriSoggetti(RtfScrittore& file, const CifreContabili& cifre, double lavori);

// Earlier statements whose certificate was never computed (an empty line of the list, or none):
// the message that refuses a document which would print or deduct their certified amounts, ""
// when statements 1 … fino are all certified.
QString ControllaCertificatiPrecedenti(const CifreContabili& cifre, int fino);
inline const QString TestoCertificatoMancante =
    QStringLiteral("Il Certificato di Pagamento del SAL n\u00b0 %1 non risulta ancora calcolato.\r\nPer produrre "
                   "questo documento occorre prima aprire quel SAL e calcolarne il Certificato (Dati Generali, pagina "
                   "del Certificato).");

// The fields of an item row as LeggeRigoRiepilogo returns them (all text).
struct CampiRiepilogo {
    QString codice;      // "np" when not blank, else "ar"
    QString np;          // "np"
    QString prezzo;      // "prz" written as an amount; "" for an item with a reference
    QString riferimento; // "rif"
    QString unita;       // "um" ("%%" as "%"); the reference's unit for an item with a reference
    QString quantita;    // "qt" as stored
    QString importo;     // "tp" as stored
};
CampiRiepilogo LeggeRigoRiepilogo(const TabellaVoci& voci, int riga, MotoreComputo& motore);

// One printed item row of the progress statement and of the register.
struct RigoContabile {
    QString codice;
    QString descrizione; // RTF ready
    QString unita;       // "%" for "%%", "A CORPO" for "Acorpo"
    QString quantita;    // blank for a lump sum of quantity 1
    QString prezzo;      // the unit price as an amount (net with netto)
    QString importo;     // the amount as a plain number text
    double valore = 0;   // the amount
};
// The row riga of voci (the bill's table, or a table of merged rows), its description cut at
// 4 × larghezza characters. With netto the unit price and the amount are net of the contract's
// rebate and of the safety and labour shares.
// brevi, when given, remembers per price list whether it has short texts of the user's (most have
// none: the side file is looked for once per document, not once per row).
RigoContabile ComponeRigoContabile(TabellaVoci& voci, int riga, MotoreComputo& motore, bool netto, int larghezza,
                                   QHash<QString, bool>* brevi = nullptr);

// The printed description of an item (ComponeTestoArticolo, documents with priced items): the
// reduced text, the user's short text of an official price list, or the full text, cut at a
// blank after 4 × larghezza characters; for an item priced as a percentage of another the
// clause "Prezzo Articolo … al …%". prezzoRiferimento and unitaRiferimento receive that price
// (as an amount) and the article's unit.
QString TestoVoceContabile(const TabellaVoci& voci, int riga, MotoreComputo& motore, int larghezza,
                           QString* prezzoRiferimento = nullptr, QString* unitaRiferimento = nullptr,
                           QHash<QString, bool>* brevi = nullptr);

// Pieces of the progress statement that the register repeats.
namespace PezziContabili {
inline const QString PaginaA4 = QStringLiteral(
    "\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\deftab709\\widowctrl\\ftnbj\\aenddoc"
    "\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0"
    "\\headery709\\footery709\\colsx709\\endnhere\\titlepg\\sectdefaultcl");
inline const QString SezioneCorpo = QStringLiteral(
    "\\sectd \\marglsxn851\\margrsxn284\\linex0\\headery709\\footery709\\colsx709\\endnhere\\sectdefaultcl "
    "\\pard\\plain "
    "\\s15\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid");
inline const QString ParagrafoS16 = QStringLiteral(
    "\\pard\\plain \\s16\\li-284\\ri-1278\\sl-20\\nowidctlpar\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright "
    "\\fs20\\lang1040\\cgrid");
inline const QString BordiTabella =
    QStringLiteral("\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs"
                   "\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ");
} // namespace PezziContabili

// A cell definition: merge mark ('f' first, 'm' merged, ' ' none), vertical alignment ("t", "b",
// "c"), the borders it has ("tlbr" letters) and its right edge.
QString CellaContabile(QChar unione, const QString& allineamento, const QString& bordi, int destra);

// The title page of a document (code "sal", "reg", "som") with the heading options of the
// documents, followed by the section break: what the accounting documents print after their
// page header.
void ScriveFrontespizioContabile(RtfScrittore& file, const QString& codice, const DatiLavoroDocumenti& dati,
                                 const OpzioniDocumenti& opzioni);
