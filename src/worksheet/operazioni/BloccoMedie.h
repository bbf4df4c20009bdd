#pragma once
// The averages block in the rows of a chapter: read into what the averages dialog shows,
// composed again from the dialog's sums on confirm, written over the old block, followed
// by one measurement row per addend when asked, and the three sums a conversion of selected
// measurement rows hands to the dialog. No window here: the dialog and the worksheet call
// these.
//
// A block is one numbered row of several lines, each with "œ" at position 8: a part's first
// line "SviL.di"/"Bmed.di"/… + "œ" + its sum, further lines 7 blanks + "œ" + the rest; the
// last line carries the sheet-row mark and the cells (2 equal parts, 3 length, 4 width,
// 5 H/weight, 6 "="). A result written with "," is derived: the cell editor skips it.

#include "worksheet/operazioni/CalcoloMedie.h"
#include "worksheet/motore/TipiRigo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// What the dialog holds (index 1 linear development, 2 B, 3 H; 0 unused).
struct DatiMedie {
    QString partiSimili;
    std::array<QString, 4> somme;
    std::array<TipoMedia, 4> tipi{TipoMedia::Semplice, TipoMedia::Semplice, TipoMedia::Semplice, TipoMedia::Semplice};
    // The value a box shows when it was loaded and not computed yet ("" when none).
    std::array<QString, 4> valoriLetti;
    // The last line's former cells 3 to 5 (kept for a part left empty unless derived).
    std::array<QString, 6> celleVecchie;
};

namespace EtichetteMedie {
inline const QString Lineare = QStringLiteral("SviL.di");
inline const QString BMedia = QStringLiteral("Bmed.di");
inline const QString BPonderata = QStringLiteral("BmeP.di");
inline const QString BSviluppo = QStringLiteral("Bsvl.di");
inline const QString HMedia = QStringLiteral("Hmed.di");
inline const QString HPonderata = QStringLiteral("HmeP.di");
inline const QString HSviluppo = QStringLiteral("Hsvl.di");
} // namespace EtichetteMedie

namespace MessaggiBlocco {
inline const QString InputNonCorretto = QStringLiteral("Iput non corretto:\r\n%1\r\nImpossibile procedere");
inline const QString TroppeCifre =
    QStringLiteral("Una o alcune delle espressioni digitate danno come risultato numeri con più di 8 cifre.");
inline const QString PonderataImpossibile =
    QStringLiteral("La richiesta di Medie Ponderate non è compatibile con i dati inseriti.");
inline const QString SegnoMeno =
    QStringLiteral("Non è consentito utilizzare il segno meno nelle espressioni numeriche in \"B\" e in \"H\".");
inline const QString NumeriAzzerati =
    QStringLiteral("Sono stati digitati numeri troppo gradi che sono stati azzerati.");
inline const QString SelezionaDue =
    QStringLiteral("Per questa operazione occorre selezionare almeno due righi validi.");
inline const QString SenzaKg = QStringLiteral(
    "Per questa operazione occorre selezionare righi che non contengono, nei dati numerici, la sigla \"Kg\".");
inline const QString Interrotto = QStringLiteral(
    "Per l'operazione richiesta il blocco selezionato è stato interrotto al rigo ove è vera una delle seguenti "
    "condizioni:\r\n- lunghezza uguale a zero\r\n- larghezza e/o altezza diverse dalle precedenti\r\n- Parti Simili "
    "rappresentate non da semplici numeri ma da espressione numerica\r\n- rigo non editabile.\r\n\r\nCONTINUARE "
    "COMUNQUE ??");
inline const QString Rifiutato = QStringLiteral(
    "L'operazione richiesta può essere eseguita (anche se solo parzialmente) sempre che, per almeno due righi\r\n- la "
    "lunghezza sia diversa da zero\r\n- larghezza e altezza siano uguali alle precedenti\r\n- le Parti Simili siano "
    "rappresentate da semplici numeri e non da espressioni numeriche\r\n- i righi siano editabili.");
inline const QString EliminaOrigine = QStringLiteral(
    "L'operazione è stata eseguita correttamente.\r\n\r\nSi vuole eliminare il blocco d'origine come selezionato ??");
} // namespace MessaggiBlocco

// The first and last line of the block that row r of g belongs to; false when r is not in
// a block.
bool LimitiBloccoMedie(const GrigliaCapitolo& g, int r, int& primo, int& ultimo);

// The dialog's content from the block whose first line is row primo (or from an ordinary
// row: its cells only).
DatiMedie LeggeBloccoMedie(const GrigliaCapitolo& g, int primo);

// The width of a text in twips, as the sheet's text measuring gives it (Arial 8; bold for
// the equal parts).
using MisuraBlocco = std::function<double(const QString& testo, bool grassetto)>;
MisuraBlocco MisuraBloccoStandard();

// A block composed from the dialog's sums, or why it cannot be.
struct BloccoComposto {
    QString errore;               // the message for the user; the block is not written
    QStringList testi;            // cell 0 of each line
    std::array<QString, 7> celle; // cells 1 to 6 of the last line
    std::array<QString, 4> somme; // the sums as they stand after the confirm (semisums rewritten)
    std::array<TipoMedia, 4> tipi;
};
BloccoComposto ComponeBloccoMedie(const DatiMedie& d, int decimali,
                                  const MisuraBlocco& misura = MisuraBloccoStandard());

// Rows primo … ultimo of g (an old block, or one row) replaced by the block; with inserisci
// the block goes in before row primo and nothing is replaced. The block's last row.
int ScriveBloccoMedie(GrigliaCapitolo& g, int primo, int ultimo, const BloccoComposto& b, bool inserisci = false);

// One measurement row per length addend after row dopo; the number of rows written.
// azzerati is set when a value did not fit and was left empty.
int CreaRighiSingoli(GrigliaCapitolo& g, int dopo, const BloccoComposto& b, bool* azzerati = nullptr);

// The three sums of a conversion of rows primo … ultimo (ConverteInBlocco).
struct ConversioneMedie {
    QString rifiuto;         // the refusal for the user ("" when the conversion can go on)
    bool interrotta = false; // the scan stopped early: the user is asked (Interrotto)
    int ultimo = 0;          // the last row converted
    std::array<QString, 4> somme;
};
ConversioneMedie EspressioniConversione(const GrigliaCapitolo& g, int primo, int ultimo);

// A cell of a measurement row that the cell editor passes over: a result an averages block
// wrote with the decimal comma (length, width or H/weight).
bool ColonnaDerivata(const RigoFoglio& rigo, int colonna);
