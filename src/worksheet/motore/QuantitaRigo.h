#pragma once
// The quantity of a measurement row: up to four factors (equal parts, length, width, H or
// weight) multiplied, and the quantity text of cell 7. Plain functions over one row; the
// worksheet window keeps the FattoriRigo of its current row and asks the user when a typed
// expression cannot be computed.

#include "worksheet/motore/TipiRigo.h"

#include <QString>
#include <array>
#include <functional>

// What a row's quantity text depends on besides the row.
struct RegoleQuantita {
    int larghezza = 12;         // longest quantity text (ParametriQuantita(0))
    int decimali = 2;           // the bill's quantity decimals (ParametriQuantita(1))
    bool capitoloCorpi = false; // the lump-sum accounting chapter of a progress statement

    // "0." and one "0" per quantity decimal.
    QString Formato() const;
};

// The window state of the row being closed.
struct FattoriRigo {
    std::array<double, 4> Fattori{}; // 0 equal parts, 1 length, 2 width, 3 H/weight
    bool FattoreZero = false;        // a factor cell read exactly "0,00": the next product is 0
    int ColonnaInModifica = -1;      // factor cell in the editor, 0 equal parts … 3; -1 none
    QString ModoTasto;               // "acorpo": the length typed is the row quantity
    // Bit i: factor i was read straight from a number of at most 15 digits, so its 15-digit
    // general form is itself and the product need not pass it through that form.
    unsigned esatti = 0;
};

// Asked while an expression cannot be computed: espressione in the answer's default, out
// the answer; avviso what went wrong. False when the user gave no answer.
using RichiestaEspressione = std::function<bool(QString& espressione, const QString& avviso)>;

inline const QString DomandaEspressione =
    QStringLiteral("Digitare correttamente l'espressione che si vuole calcolare\r\nEsempio: "
                   "((2+3/45*0.15)^(1/2.45))/2+15.25+s45+45r3*2+2*(45.254+15.25) ecc....");
inline const QString EspressioneTroppoLunga =
    QStringLiteral("Espressione troppo lunga: deve contenere non più di %1 caratteri");
inline const QString QuantitaTroppoGrande = QStringLiteral("#######");

// Evaluates an expression (equal parts, or any factor) into *bersaglio, or into Fattori(0)
// when bersaglio is null. An empty expression takes ripiego when ripiego is given. While
// the equal parts are being edited a result of 0 counts 1 and the expression becomes
// empty. An expression that cannot be computed is asked again through chiedi (an answer
// longer than lunghezzaMassima, when that is above 0, is refused with the length message);
// without chiedi, or when the user gives no answer, false and nothing is changed.
bool ValutaFattore(const QString* ripiego, QString& espressione, double* bersaglio, FattoriRigo& f,
                   const RichiestaEspressione& chiedi = {}, int lunghezzaMassima = 0);

// modo 0 reads factors 1 to 3 of the row into f (a "+" in the width or H cell is a semisum,
// "kg " before a weight is skipped, a cell exactly "0,00" sets FattoreZero); modo 1 on
// entry gives back in modo the product of the four factors, a zero factor counting 1 except
// a written equal parts that evaluates to 0.
void CalcolaProdotto(const RigoFoglio& rigo, double& modo, FattoriRigo& f);

// The quantity text of a value. modo "" lets the row decide: with only the equal parts or
// only the length written, "/" (a single factor keeps its own decimals, never fewer than
// the bill's). Decimals are dropped one by one until the text fits; "#######" when it never
// does.
QString FormattaQuantita(double valore, QString modo, const RigoFoglio* rigo, const RegoleQuantita& p);

// Closes the row being edited: its quantity from the factors (cells 6 and 7). False, with
// the row unchanged, when the equal parts cannot be computed and no answer came.
bool ChiudeRigoMisura(RigoFoglio& rigo, FattoriRigo& f, const RegoleQuantita& p,
                      const RichiestaEspressione& chiedi = {});

enum class EsitoRicalcolo {
    Invariato,   // a comment row, left alone
    Ricalcolato, // cell 7 rewritten (perhaps with the same text)
    Errore,      // a factor cannot be computed: cell 7 kept as it was
};

// Recomputes cell 7 of a row from its stored cells. errore receives why the row could not
// be recomputed.
EsitoRicalcolo RicalcolaRigo(RigoFoglio& rigo, FattoriRigo& f, const RegoleQuantita& p, QString* errore = nullptr);

// The row keeps only its quantity and shows the article's unit (a "%" article: the unit of
// its referenced article) in its H cell. A typed expression with no length is left as it
// is. unitaPassata "Acorpo" skips both checks.
void RigoAcorpo(RigoFoglio& rigo, const QString& unitaPassata, const QString& umArticolo, const QString& umRiferimento,
                const QString& modoTasto, int larghezza = 12);

// Adds one row to a partial sum: equal parts × length, lengths (a negative equal parts
// takes the length off), quantities.
void SommaRigo(const RigoFoglio& rigo, double& sommaPL, double& sommaL, double& sommaQ);

// modo "/" keeps a semisum as it is; any other modo leaves only what follows its "+" (empty
// when there is none).
void SecondoAddendo(QString& testo, const QString& modo);

// colonna > 0: whether the row holds a comment only (no kind mark, no lump-sum price, cells
// from colonna on empty). colonna ≤ 0: empties the cells from |colonna| on and gives false.
bool SoloCommento(RigoFoglio& rigo, int colonna);
bool SoloCommento(const RigoFoglio& rigo, int colonna);

// The quantity copied into a reference row (its "q" field), as a number.
double QuantitaRiferita(const RigoFoglio& rigo);
// Value of a quantity text of cell 7 ("#######" and "" count 0).
double ValoreQuantita(const QString& testo);
