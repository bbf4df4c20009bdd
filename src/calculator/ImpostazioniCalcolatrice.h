#pragma once
// What the calculator keeps from one run to the next, in the per-user store of the
// application "Numerella", section "Posizione", and the measures of its window sizes.
// Window measures are twips.
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace Calcolatrice {

// The entries of the format list; "0.---->" writes every decimal of the result.
const QStringList& FormatiRisultato();
inline const QString FormatoPredefinito = QStringLiteral("0.00");
// The entry a format stands for: the one with as many decimals (the one without
// decimals when it has no "."), "0.---->" when it holds ">"; -1 when none fits.
int IndiceFormato(const QString& formato);

struct ImpostazioniCalcolatrice {
    QString formato = FormatoPredefinito;
    int acapo = 0; // index of the tape box in use: 1 with word wrap
    QString nastro;
    bool riportaDecimali = true;
    bool decimaliInLettere = true;
    QString separatore = QStringLiteral("/");
    QRect finestra; // left, top, width, height in twips
};

// "Posizione1": format, Chr(1), word-wrap index, tape, Chr(2), the two options of the
// number in words as "0"/"1", separator.
QString ComponePosizione1(const ImpostazioniCalcolatrice& impostazioni);
// Reads what it can of a stored value into impostazioni; the rest keeps its value.
void LeggePosizione1(const QString& valore, ImpostazioniCalcolatrice& impostazioni);

// Nothing when "Posizione1" is missing or empty. Left and top below 0 come back as 0.
std::optional<ImpostazioniCalcolatrice> LeggeImpostazioniCalcolatrice();
// The section is rewritten whole.
void ScriveImpostazioniCalcolatrice(const ImpostazioniCalcolatrice& impostazioni);

// The three sizes "&MAX", "me&Dio", "mi&Nimo" (outer measures): 0.7 and 0.5 of the screen
// width and 6040; 18, 7 and 4 lines (plus 75) high, plus what surrounds the tape.
std::array<QSize, 3> DimensioniCalcolatrice(int larghezzaSchermo, int altezzaRigo, int altezzaAttorno);

// The window at a new size keeps its right edge and its top, inside the screen.
QRect PosizionePerDimensione(const QRect& attuale, const QSize& nuova, const QSize& schermo);

} // namespace Calcolatrice
