#pragma once
// The arithmetic of the averages dialog, without the dialog: the sums typed for the linear
// development, the width B and the height H, normalised, counted and turned into the
// three results (linear development, simple mean, weighted mean on the segments). The
// dialog calls it on every change and the block writer on confirm, so both read the same
// numbers.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

// How a width or H sum is read.
enum class TipoMedia { Semplice = 0, Ponderata = 1, Sviluppo = 2 };

// The three sums of the dialog (1 linear development, 2 B, 3 H).
namespace CampoMedie {
inline constexpr int Lineare = 1;
inline constexpr int B = 2;
inline constexpr int H = 3;
} // namespace CampoMedie

// What a result label shows, and the numbers behind it.
struct RisultatoMedia {
    QString tipo;           // "Sviluppo lineare", "Media semplice", "Media ponderata"
    QString valore;         // shown value ("." decimals) or why there is none
    int addendi = 0;        // for LbAddendi
    double numero = 0;      // the value as a number
    bool calcolato = false; // false: "non possibile" or nothing to compute
    // Simple mean of one or two addends: the semisum form "a+b" the result row will hold
    // (empty when it does not fit).
    QString semisomma;

    QString Etichetta() const { return tipo + QStringLiteral("\n") + valore; }
    QString Addendi() const { return QStringLiteral("N. %1 addendi").arg(addendi); }
    // The value cannot be written into a cell ("#", "n", "cifre": overflow or not possible).
    bool Inutilizzabile() const;
};

namespace MessaggiMedie {
inline const QString Correggere = QStringLiteral("Correggere l'input prima di confermare con OK");
inline const QString SoloSomme = QStringLiteral("Per ottenere medie ponderate sono consentite solo \"SOMME\".\r\n")
    + Correggere;
inline const QString SenzaX = QStringLiteral("Per le medie ponderate non è consentito l'uso del segno \"x\".\r\n")
    + Correggere;
inline const QString SenzaLineari =
    QStringLiteral("Impossibile eseguire medie ponderate se non vengono inserite misure lineari\r\n") + Correggere;
inline const QString Conteggio =
    QStringLiteral("Per le medie ponderate il numero dei segmenti lineari deve essere INFERIORE di UNO o UGUALE "
                   "agli addendi in \"B\" o in \"H\"\r\n\r\n")
    + Correggere;
inline const QString NonPossibile = QStringLiteral("non possibile");
inline const QString TroppeCifre = QStringLiteral("numero > di 8 cifre");
inline const QString SemisommaLunga = QStringLiteral("semisomma con più di 12 cifre");
} // namespace MessaggiMedie

// The key filter of a sum box: the character to insert, or a null QChar when the key is
// ignored. "*" and "X" become "x"; only the linear development takes "-".
QChar FiltraTastoMedie(QChar c, int campo);

// A sum as the dialog keeps it: signs and "x" dropped at the ends (a leading "-" kept once),
// doubled or stray signs collapsed, "," read as ".", anything else dropped.
QString NormalizzaSomma(const QString& testo);

// The most addends a sum may count (the count is shown in 8 digits at most).
inline constexpr qint64 MassimoAddendi = 99'999'999;

// The number of addends of a normalised sum: one per sign, n for a term n x v; past
// MassimoAddendi it stops at MassimoAddendi + 1, and the sum's result is then "numero > di 8
// cifre".
int ContaAddendi(const QString& somma);

// The value of a normalised sum (0 when empty or not computable).
double ValoreSomma(const QString& somma, bool* valido = nullptr);

// The first massimo addends of a sum of "+" only, a term n x v giving n copies of v.
QList<double> EspandeAddendi(const QString& somma, int massimo = int(MassimoAddendi));

// The simple result of a field: its sum (linear development, or B/H read as a plain sum)
// or its mean. decimali 1 to 4 as chosen in "Cifre decimali".
RisultatoMedia RisultatoSemplice(const QString& somma, int campo, TipoMedia tipo, int decimali);

// The weighted mean of B or H on the segments of the linear development. A refusal is
// put in messaggi (one message) and gives "non possibile".
RisultatoMedia RisultatoPonderato(const QString& lineare, const QString& campo, int decimali, Messaggi& messaggi);

// The semisum form of a simple mean of one or two addends: each addend to at most 4
// decimals, shortened in turn until both take at most 11 characters; empty when they never
// do. An empty second addend stands for a single value.
QString FormaSemisomma(const QString& somma);

// A value fitted into 8 characters with at most decimali decimals, trailing zeros dropped.
QString TestoRisultato(double valore, int decimali);
