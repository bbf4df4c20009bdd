#pragma once
// The factor cells of a measurement row as the number editor edits them, without any widget:
// the key filter with its semisum divider, the check of a typed value, its writing into the
// row, the order in which the cells are visited and the conclusion of the row. The worksheet
// window shows the editor over the cell and talks to the user; the engine then brings the
// article and the totals up to date from the concluded row (MotoreComputo::ConfermaRigo).

#include "worksheet/motore/QuantitaRigo.h"

#include <QChar>
#include <QString>
#include <array>

// The semisum divider as the editor shows it; the row stores "+".
inline constexpr QChar DivisoreSemisomma{0x00F7}; // "÷"

// Factor columns of the editor: 0 equal parts, 1 length, 2 width, 3 H/weight.
enum ColonnaFattore : int { ColonnaParti = 0, ColonnaLunghezza = 1, ColonnaLarghezza = 2, ColonnaAltezza = 3 };

// What the key filter needs to know of the open editor.
struct StatoEditoreNumero {
    QString testo;              // the editor's text
    int cursore = 0;            // caret position in testo
    int colonna = ColonnaParti; // the edited factor
    bool bloccatoCorpo = false; // an "Acorpo" article on a row that is not its price row
    bool capitoloCorpi = false; // the lump-sum accounting chapter of a progress statement
    int larghezzaQuantita = 12; // ParametriQuantita(0)
    // The lump-sum works chapter: the work's price, the amounts of the earlier statements, the
    // progressive percentage shown on entry and whether "Anche più  del 100%" is ticked.
    double prezzoCorpo = 0;
    double importoPrecedenti = 0;
    QString valoreIngresso;
    bool oltreCento = false;
};

// The standard key filter of the factor cells: the character to put in the text, or a null
// QChar when the key is refused. Enter and Backspace pass.
QChar FiltroTastiNumerici(QChar tasto, bool partiUguali);
// The editor's own filter: ",", the divider, the lump-sum rules, then the standard one.
QChar FiltraTastoEditore(const StatoEditoreNumero& e, QChar tasto);

// The cell text as the editor shows it ("+" of a semisum as "÷"), and back.
QString TestoPerEditore(const QString& cella, int colonna);
QString TestoDaEditore(const QString& testo);

// The outcome of checking the editor's text when it is to close.
struct EsitoValidazione {
    bool resta = false;        // the editor stays open ("esce"), the row keeps its value
    bool ricaduto = false;     // a progressive percentage above 100 fell back to the entry value
    QString testo;             // the text to write when it closes
    bool acorpo = false;       // the text is a lump-sum quantity of the row
    QString messaggio;         // for the user when it stays open
    bool domandaCorpo = false; // messaggio asks whether to take testoCorpo as a lump-sum quantity
    QString testoCorpo;
};

// ValidaDatoNumerico: the closing text of the editor. testoIngresso is the text the editor
// opened with; partiVuote whether the row's equal parts are empty. An expression that cannot
// be computed is asked again through chiedi; without an answer the editor stays open.
EsitoValidazione ValidaDatoNumerico(const StatoEditoreNumero& e, const QString& testoIngresso, bool partiVuote,
                                    const RegoleQuantita& regole, const RichiestaEspressione& chiedi = {});

// RegistraDatoNumerico: writes the checked text into the row (cell colonna + 2; the length of
// a lump-sum price row; the quantity too for a lump-sum quantity) and recomputes the row.
// False, with nothing written, when the equal parts cannot be computed and no answer came.
bool RegistraDatoNumerico(RigoFoglio& rigo, int colonna, const QString& testo, const QString& testoIngresso,
                          bool acorpo, const RegoleQuantita& regole, const RichiestaEspressione& chiedi = {});

// The Tab stops of the length, width and H/weight columns.
using TabulazioniFattori = std::array<bool, 3>;

// The factor the editor goes to from colonna (avanti: Tab, else Shift+Tab), passing over
// derived cells, "kg" weights and columns that are no Tab stops; -1 when the row is done.
int ProssimaColonna(const RigoFoglio& rigo, int colonna, bool avanti, const TabulazioniFattori& tab);

// Whether factor colonna of the row may be opened in the editor: a numbered row (the last line
// of an averages block too), not a code or reference-to-article row, the cell neither derived
// (",") nor a "kg" weight.
bool CellaModificabile(const RigoFoglio& rigo, int colonna);

// RigoConDato: whether the row can take the edited value of factor colonna when the editor
// moves up or down: an editable cell on a row that does not hold a quantity typed directly
// (the length excepted).
bool RigoConDato(const RigoFoglio& rigo, int colonna);

// Where Up (giu false) or Down moves the editor from row r: the nearest row that RigoConDato
// accepts, code rows passed, within rows primo … ultimo (the rows on the page); going up the
// search ends at the chapter's first code row. RigoNonTrovato when there is none (the editor
// leaves for the row's text); RigoFermo for Down on the second-last row of the lump-sum works
// chapter of a progress statement (nothing happens).
inline constexpr int RigoNonTrovato = 0;
inline constexpr int RigoFermo = -1;
int RigoVerticale(const GrigliaCapitolo& g, int r, int colonna, bool giu, int primo, int ultimo,
                  bool capitoloCorpi = false);

// A row holding a quantity typed directly (cell 6 empty, cell 7 not zero) made a factor row
// before the editor opens on colonna: cell 6 "=", cell 5 emptied; a short quantity becomes
// the length, a long one (or one opened on the length) comes back as the editor's text with
// the quantity emptied. Returns the editor's text ("" when the cell's own text stands).
QString ConverteQuantitaDiretta(RigoFoglio& rigo, int colonna);

// A reference row that holds a quantity typed directly, started from its first cell: a negative
// quantity takes "-" as its equal parts, the row is marked "=" and its H/weight cell emptied.
// True when the row changed.
bool PreparaRigoRiferimento(RigoFoglio& rigo);

// ConcludeRigo on the row alone: a row with no factors loses "=" and its quantity; a row with
// at most one of equal parts and length (no width, no H) keeps only its quantity and shows the
// article's unit (umArticolo; a "%" article the unit of its reference umRiferimento). A
// quantity that overflowed keeps its factors with a length of "1.00".
void ConcludeRigoMisura(RigoFoglio& rigo, const QString& umArticolo, const QString& umRiferimento,
                        const RegoleQuantita& regole);

// Texts of the number editor.
namespace MessaggiEditore {
inline const QString TroppoLungo = QStringLiteral(
    "Attenzione: il numero digitato = %1 è troppo lungo. Può essere composto, al più, da %2 cifre, compreso "
    "eventuali decimali.");
inline const QString SoloCorpo =
    QStringLiteral("E' possibile, tuttavia, immettere numeri fino a %1 caratteri ma SOLO come Quantità a Corpo.");
inline const QString DomandaCorpo = QStringLiteral("Si vuole considerare questo dato numerico come Quantità A Corpo ?");
inline const QString AiutoLunghezza = QStringLiteral(
    "CELLA DATI  %1. Oltre ad un numero semplice è possibile inserire espressioni complesse come nella calcolatrice e "
    "ne sarà riportato il risultato");
inline const QString AiutoSemisomma = QStringLiteral(
    "CELLA DATI  %1. Oltre al numero ed alle espressioni complesse consente anche l'inserimento di SemiSomme "
    "utilizzando la barra spaziatrice.");
inline const QString AiutoAllarga =
    QStringLiteral("Per visualizzare più caratteri è possibile allargarla premendo Control + Freccia Destra.");
inline const QString AiutoParti = QStringLiteral(
    "CELLA PARTI UGUALI. Oltre al semplice numero è possibile inserire espressioni complesse come nella "
    "calcolatrice.\r\nla lunghezza massima è regolata automaticamente a seconda della lunghezza del commento sito "
    "sullo stesso rigo. Spostarsi su nuovo rigo (con enter) per espressioni di lunghezza massima.");
} // namespace MessaggiEditore

// AiutoCellaNumerica: the help text of the edited cell (in the lump-sum works chapter of a
// progress statement the one of the progressive percentage, whatever the cell).
QString AiutoCellaNumerica(int colonna, bool capitoloCorpi = false);

// The lump-sum works chapter of a progress statement: its cells hold the statement's own
// percentage of each work, the editor shows and takes the progressive one.
namespace MessaggiCorpi {
inline const QString Aiuto = QStringLiteral(
    "Percentuale d'avanzamento (PROGRESSIVA) - ESC ripristina il valore d'ingresso - Fare CLIC sul pulsante \"??? - "
    "Considerazioni ...\" per informazioni.");
inline const QString AncheOltre = QStringLiteral("Anche più  del 100%");
} // namespace MessaggiCorpi

// The percentage the editor shows on entering a cell of that chapter ("0.000"), from the cell's
// own share: the progressive one, or the share itself when the work's amount is 0 (messaggio).
// P the work's price, S the amounts booked by the earlier statements.
QString PercentualeIngressoCorpo(const QString& cella, double P, double S, QString* messaggio = nullptr);
// The typed progressive percentage (its value) turned back into the statement's own share
// ("0.000"); above 100 (in absolute value) without oltreCento it falls back to the entry value
// valoreIngresso, and ricaduto is set.
QString PercentualeUscitaCorpo(double valore, const QString& valoreIngresso, bool oltreCento, double P, double S,
                               bool* ricaduto = nullptr);
