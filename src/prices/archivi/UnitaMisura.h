#pragma once
// Units of measure: entries "unit" Tab "extended form". In the lists the windows show, a
// program unit (built-in or of an installed tariff) has a blank after its extended form;
// the user's own units, kept in "Gruppi\Unità.txt", have none.

#include "core/StatoProgramma.h"

#include <QString>
#include <QStringList>

class Griglia;

QString VoceUnita(const QString& unita, const QString& estesa);
QString UnitaDiVoce(const QString& voce);
QString EstesaDiVoce(const QString& voce);
bool VoceDiProgramma(const QString& voce);

// Appends the tariff's units (its "0_Unità.txt") to ListaUnitaMisura; the scan sorts the
// list once when every tariff is in (OrdinaVociUnita, by whole entry).
void CaricaUnitaTariffa(const QString& tariffa);
// Adds the built-in units to ListaUnitaMisura unless the first one is already there.
void AggiungeUnitaBaseAlleUnita();

// Fills a units holder with the user units, then the program units (a blank after their
// extended form), neighbours de-duplicated: a grid (one row a unit, columns unit and
// extended form, sorted by unit) or a list (kept sorted). A user file still in the older
// two-line layout is rewritten in the one-line layout. The built-in units join
// ListaUnitaMisura first when missing.
void CaricaUnitaMisura(Griglia& griglia);
void CaricaUnitaMisura(QStringList& lista);
// Makes the row of the unit current in a units grid (column 1), scrolling it into view
// with five rows above it; the unit comes back with a final "." dropped and a singular
// form made plural (Giunto → Giunti). No match changes nothing.
void SelezionaUnita(QString& unita, Griglia& griglia);

// The units of a tariff folder's "0_Unità.txt": unit without blanks, Tab, extended form
// trimmed; a unit holding "?" is skipped; a line without Tab is the line less its last
// character, with no extended form.
QStringList LeggeUnitaTariffa(const QString& cartellaTariffa);

// "Gruppi\Unità.txt" beside the program.
QString PercorsoUnitaUtente();
struct UnitaUtente {
    QStringList voci;
    bool vecchioFormato = false; // two lines a unit: to be rewritten in the one-line layout
};
// A missing file gives no units and true. Units reserved to the program ("%", "%%",
// "Acorpo") and entries with neither unit nor extended form are skipped.
bool LeggeUnitaUtente(const QString& percorso, UnitaUtente& unita, QString* errore = nullptr);
// One unit a line; with no unit the file is deleted.
bool ScriveUnitaUtente(const QString& percorso, const QStringList& voci, QString* errore = nullptr);

// Stable, case-insensitive order by unit (for grids) or by the whole entry (for lists).
void OrdinaVociUnita(QStringList& voci, bool perUnita = true);
// Neighbours with the same unit (ignoring case): the program unit wins; between two of
// the same kind the later one goes.
void RimuoveDoppioniUnita(QStringList& voci);
// The entries of a units holder: the user units, then the program units with a blank
// appended, neighbours de-duplicated. A list keeps its entries sorted as it receives them;
// a grid de-duplicates what lies side by side and is sorted by unit afterwards.
QStringList UnisceUnita(const QStringList& utente, const QStringList& programma, bool lista);

// A unit as the units grids are searched for it: a final "." dropped and the singular
// forms Coppia, Ferm, G.nata, Giunto made plural.
QString UnitaDaCercare(const QString& unita);
// The row of a unit among the units of a grid (compared trimmed and in upper case, after
// UnitaDaCercare); -1.
int TrovaRigoUnita(const QStringList& unitaRighe, const QString& unita);

// The units editor's check of a typed unit against the units of the other rows.
enum class EsitoUnita { Accettata, Riservata, Esistente };
// esistente receives the unit as the rows write it (or "Acorpo") when it is not accepted.
EsitoUnita VerificaUnita(const QString& digitata, const QStringList& altreUnita, QString* esistente = nullptr);
inline const QString UnitaRiservata = QStringLiteral("Acorpo");
