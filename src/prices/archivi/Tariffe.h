#pragma once
// The tariffs as folders and as the program's table of defaults, without windows: the rows
// of the tariffs window, the defaults (line 5 of "defCOM") and the work's increments
// ("0_dgl") written on closing, the groups of a user tariff, and creating, copying and
// raising tariffs. A new, copied or raised tariff is made in a hidden folder of "Prezzari"
// and takes its name only when whole, so no tariff is ever left half-made. What the user
// must read comes back in Messaggi.

#include "prices/archivi/IndiceTariffa.h"

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One row of the tariffs grid.
struct RigaTariffa {
    QString nome;        // tariff folder name
    QString incremento;  // "0.000", "." decimals
    QString percentuale; // "%" when the tariff carries official incidences
};

namespace TestiTariffe {
inline const QString CaratteriNonAmmessi = QStringLiteral("# \\ / : * ? < > | @ , \u00a7 \"");
QString SoloUtente();
QString LimiteGruppi();
QString SoloUltimo();
QString UnicaVoce();
QString ConComputoAperto();
QString NessunaTariffa();
QString NomeEsistente();
QString PrefissoUsato(const QString& tariffa);
} // namespace TestiTariffe

// An increment as the grid and line 5 hold it: three decimals, "." separator.
QString FormattaIncremento(double valore);
QString FormattaIncremento(const QString& testo);

// The grid rows of a slot's tariff table: with slot 0 the default increments, otherwise the
// work's increments.
QList<RigaTariffa> CaricaListaTariffe(int slot);

// Exchanges two positions (1-based) of the program defaults, all their values together.
void ScambiaTariffeDefault(int prima, int seconda);

// Rebuilds slot 0 of TariffeLavoro from the grid, in grid order, and rewrites line 5 of the
// settings file: its currency field as read, then each row's name and default increment.
// completo: the grid's increments become the defaults (and the applied increments with no bill
// open); otherwise only the order changes, each tariff keeping its values. Tariffs not yet in
// the table take their currency and code scheme as the start-up scan reads them. The other
// lines of the file, both professionals lists included, stay as read.
bool ScriveTariffeDefault(const QList<RigaTariffa>& righe, bool completo, Messaggi& messaggi);

struct EsitoChiusuraTariffe {
    bool scritto = true;    // false: something was not written (the reason in the messages)
    bool ricalcolo = false; // an increment of the bill's tariffs changed: its amounts are stale
};

// Closing the tariffs window. With no bill (slot 0) the defaults are rewritten from the grid.
// With a bill, every increment of the grid that differs in value from the work's replaces it
// (the result asks for a recalculation), a changed order reaches the defaults only as an order,
// and the work's "0_dgl" is written in cartellaLavoro.
EsitoChiusuraTariffe ChiudeTariffe(const QList<RigaTariffa>& righe, const QStringList& nomiIniziali, int slot,
                                   const QString& cartellaLavoro, Messaggi& messaggi);

// Line 6 of "0_dgl": its first field (decimals, currency, formula) as read, then ",name,increment"
// for each tariff of the slot whose increment differs in value from its default. A missing file
// is made first. False, with the message, when the file is damaged or cannot be written.
bool ScriveIncrementiLavoro(const QString& cartellaLavoro, int slot, QString* errore = nullptr);
// A bill's slot as its worksheet loads: every value of the defaults (slot 0), then each
// ",name,increment" of line 6 of "0_dgl" in cartellaLavoro as the work's increment of that
// tariff. A missing or damaged file leaves the defaults (its reader reports the damage).
void LeggeIncrementiLavoro(const QString& cartellaLavoro, int slot);

// ---- Groups of the index shown in the tariffs window -------------------------------------------

// Writes a plain index: line 1 as given, then each group's shown name trimmed ("Note" written
// "0_Note"), Tab, its description.
bool ScriveIndiceTariffa(const QString& percorsoIndice, const QString& rigo1, const QList<GruppoIndice>& gruppi,
                         QString* errore = nullptr);

// Adds the next group of a user tariff (the last group's prefix and number + 1, at most 99):
// its group file with the example article, then the index. False with the message otherwise.
bool AggiungeGruppoUtente(const QString& tariffa, const QString& percorsoIndice, IndiceTariffa& indice,
                          Messaggi& messaggi);
// Checks that the row may be removed (user tariff, last row, not the only one): "" when it may.
QString VerificaRimozioneGruppo(const QString& tariffa, int riga, int righe);
// Removes the last group: its file deleted, the index rewritten.
bool RimuoveUltimoGruppo(const QString& percorsoIndice, IndiceTariffa& indice, Messaggi& messaggi);

// ---- Creating, copying, raising ------------------------------------------------------------------

// A tariff name as typed: "" when it may be used, else the message (refused characters, empty,
// or a folder of that name already in "Prezzari").
QString VerificaNomeTariffa(const QString& cartella);
// The refused characters of a prefix are those of a name and the blank; at most three.
bool PrefissoValido(const QString& prefisso);
// A prefix used by a user tariff of the list (a file named prefix + "01" in its folder): the
// message naming that tariff; "" when free.
QString VerificaPrefisso(const QString& prefisso, const QStringList& tariffe);

// Makes "§" + nome: its index (line 1 valuta, group prefix + "01") and the group file with the
// example article. The folder name made, "" on failure.
QString CreaTariffaUtente(const QString& nome, const QString& prefisso, const QString& valuta, Messaggi& messaggi);
// Copies the tariff to cartellaNuova (a folder name in "Prezzari"); with a prefix the copy's
// groups and codes take it, with a percentage other than 0 its prices are raised. False with
// the message; nothing is left behind then.
bool CopiaTariffa(const QString& tariffa, const QString& cartellaNuova, double percentuale, const QString& prefisso,
                  Messaggi& messaggi);
// Raises every price of the tariff by the percentage (kept to four decimals). The tariff is
// raised in a copy that takes its place when whole.
bool IncrementaTariffa(const QString& tariffa, double percentuale, Messaggi& messaggi);
// Creating, copying and raising hold "Prezzari" (one at a time, across programs), start by
// putting right what a stopped one left there, and name the tariff and the cause of a failed
// write. RiprendeTariffe does that putting right alone, for the program's start: the old
// folder of a tariff whose raise was stopped goes back when the tariff is missing, and the
// hidden folders of unfinished operations go.
void RiprendeTariffe();

// A price text after "¨" raised by the factor: "0.00" with "." decimals, a leading "*" kept,
// padded with blanks to the old length; a text that is not a number stays as it is.
QString PrezzoIncrementato(const QString& vecchio, double fattore);
// Every header line ("¨" and a price after it) of an archive text raised.
QString IncrementaPrezziTesto(const QString& testo, double fattore);
// An archive file rewritten through its plain text: RTF stays RTF (in the program's layout),
// plain text stays plain. Nothing is written when the text does not change.
bool RiscriveArchivio(const QString& percorso, const std::function<QString(const QString&)>& cambia,
                      QString* errore = nullptr);
// Raises one group file.
bool IncrementaGruppo(const QString& percorso, double fattore, QString* errore = nullptr);
// The folders of a tariff that hold an index of groups: the tariff folder, or each chapter
// folder of the chapter tree (confined to the tariff folder).
QStringList CartelleGruppi(const QString& cartellaTariffa);
// Gives a user tariff's groups and codes a new prefix: the index's tokens, the codes of
// "0_Ridotti" and "0_Incidenze", the group files the index lists (with their ".Rtf" pages) and
// the "Art. " headers in them. Other files ("0_Indice", "0_Note", side files) keep their names.
bool CambiaPrefisso(const QString& cartellaTariffa, const QString& nuovoPrefisso, Messaggi& messaggi);

// The entry of ListaTariffeInstallate for a tariff folder (name, line 1 currency, scheme),
// added or replaced.
void RegistraTariffaInstallata(const QString& tariffa);
