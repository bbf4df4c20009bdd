#pragma once
// The key filters of number and amount boxes, as pure functions over the state of a box:
// (text, caret, selection, key, mask) → (text, caret, taken). The boxes of Caselle.h call
// them; tests drive them directly.
//
// Number mask (MascheraNumero), read character by character: "-" negatives allowed; "/"
// zero shown instead of an empty box; ">" the integer part is zero-padded on reformat;
// from the first "0": the integer digits, then "." and either zeros (that many decimals)
// or a number N larger than its length (up to N decimals typed, at least as many shown as
// the characters written): "00.00", "000.006", "+/>000.00", "-/0000.000".
//
// Amount mask (MascheraImporto): "000.000.000", "+000.000.000", "-000.000.000", "-000" …,
// optionally followed by a currency pattern after "#"; its length with the points fixes the
// integer characters. The normalised form (FormatImportoCompone) is the sign, the total
// length in two characters and the currency pattern: "+14##,##.00".

#include <QChar>
#include <QString>

// A text box as the filters see it: its text, the caret (or the start of the selection)
// and the number of characters selected.
struct StatoCasella {
    QString testo;
    int inizio = 0;
    int lunghezza = 0;
};

// The events of the filters.
constexpr int EventoIncolla = 0;    // key or mouse release after a paste
constexpr int EventoTasto = 3;      // key press
constexpr int EventoRiformatta = 4; // number boxes: the text reformatted on validation

constexpr QChar TastoIndietro = QChar(8); // backspace

struct MascheraNumeroLetta {
    bool negativi = false;
    bool zeroVisibile = false;   // "/"
    bool mantieneIntero = false; // ">"
    int cifreIntere = 0;
    int decimaliMassimi = 0;
    int decimaliMostrati = 0;
    QString parteIntera; // "000"
};
MascheraNumeroLetta LeggeMascheraNumero(const QString& maschera);

// One event of a number box. A key press returns whether the key was taken (the box then
// holds the text with it); a paste cleans the text into a number and reformats it; a
// reformat writes the value with the mask's decimals.
bool EventiNumero(int evento, StatoCasella& casella, QChar tasto, const QString& maschera);

// The amount mask normalised; a normalised mask comes back as it is; a mask without "#"
// takes the pattern of the work currency.
QString FormatImportoCompone(const QString& maschera, const QString& valutaLavoro, int decimaliImporti);
// The integer digits an amount box allows, negative when it allows a sign.
int FormatImportoEsplode(const QString& mascheraNormalizzata);

// What DecimaliPrezzo decides about one key of an amount box.
enum class DecisioneTasto {
    Rifiutato, // swallowed
    Fatto,     // done: the box already holds the result
    Casella,   // the box takes the key as it is (insert, or delete before the caret)
    Filtro,    // EventiPrezzo inserts it and shows the value again
};
// tasto may change ("." becomes ",").
DecisioneTasto DecimaliPrezzo(StatoCasella& casella, QChar& tasto, const QString& mascheraNormalizzata);

// One event of an amount box: a key press (returns whether it was taken) or a paste (the
// text cleaned into an amount with at most the allowed digits).
bool EventiPrezzo(int evento, StatoCasella& casella, QChar tasto, const QString& maschera, const QString& valutaLavoro,
                  int decimaliImporti);

// The box's own handling of a key: the selection or the character before the caret is
// removed for backspace, otherwise the character replaces the selection.
void InserisceNelTesto(StatoCasella& casella, QChar tasto);
