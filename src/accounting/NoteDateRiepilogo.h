#pragma once
// The date and the note of an item (its "nt" cell: the date, the character of code 19, the
// note) as the summary edits them, and the edits carried back into the item table.

#include "core/TabellaVoci.h"

#include <QChar>
#include <QMap>
#include <QString>

inline constexpr QChar SeparatoreDataNota{0x13};
inline constexpr int LunghezzaDataRiepilogo = 8;

enum class ModoNoteDate { Nessuno, Note, Date };

// The parts of an "nt" cell; a cell without code 19 is a note without date.
void SeparaDataNota(const QString& cella, QString& data, QString& nota);
QString UnisceDataNota(const QString& data, const QString& nota);

// A key typed in the date box: "." becomes "/"; digits and "/" pass, Backspace too; anything
// else, or a character past the eighth, gives a null character (the key is dropped).
QChar TastoDataRiepilogo(QChar tasto, int lunghezza);
// The date as typed: "" (no date), or day in one or two digits, month in two, year in two,
// joined by "/", naming a day of the calendar.
bool DataRiepilogoValida(const QString& data);

// A note as typed, for its cell: the characters the bill files keep for themselves and the
// control characters go, a line break is stored as two characters of code 4.
QString NotaPerCella(const QString& digitata);
// The stored note as the edit box shows it.
QString NotaPerEditore(const QString& cella);

// The edits of one opening of the summary in the mode "note" or "date", by item row.
class ModificheNoteDate {
public:
    ModificheNoteDate() = default;
    ModificheNoteDate(const TabellaVoci& voci, ModoNoteDate modo)
        : voci_(&voci)
        , modo_(modo)
    {
    }

    ModoNoteDate Modo() const { return modo_; }
    // The part shown for the item (the date or the note, as the mode says).
    QString Parte(int voce) const;
    // The part edited; false (nothing kept) for a date that is not a date.
    bool ImpostaParte(int voce, const QString& valore);
    // "Rimuovi tutte le": every item's part emptied.
    void SvuotaTutte();
    // Whether any item's cell would change.
    bool Cambiato() const;
    // The edits written into the item table's "nt" cells; the number of cells changed.
    int Applica(TabellaVoci& voci) const;

private:
    QString CellaNuova(int voce) const;

    const TabellaVoci* voci_ = nullptr;
    ModoNoteDate modo_ = ModoNoteDate::Nessuno;
    QMap<int, QString> parti_; // item row → part as edited
    bool svuotate_ = false;
};
