#pragma once
// The index "0_Indice" of a tariff and of its chapter folders: currency line and groups
// (plain form), or last chapter used and chapter tree with code ranges (chaptered form).

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct GruppoIndice {
    QString token;        // as written before the first Tab, blanks trimmed
    QString descrizione;  // everything after the first Tab
    QString nomeFile;     // the group file: the token, or group and sub-group tokens joined
    QString nomeMostrato; // "Note" for "0_Note"; a sub-group as two blanks and its "^" token
    bool sottogruppo = false;
};

struct IndiceTariffa {
    QString rigo1;              // as read
    QList<GruppoIndice> gruppi; // up to the end or the first blank line

    QString Valuta() const;    // line 1 up to a first comma, without a final "%"
    bool ConIncidenze() const; // line 1 (up to a first comma) ends with "%"
};

// Line 1 of an index: the currency line of a plain index ("Euro", "Lire%", "Euro,x" ...).
QString ValutaRigoIndice(const QString& rigo1);
bool RigoIndiceConIncidenze(const QString& rigo1);
// A tariff is chaptered when line 1 of its root index holds "\".
bool RigoIndiceACapitoli(const QString& rigo1);

IndiceTariffa AnalizzaIndice(const QStringList& righe);
// False, with an Italian message, when the file cannot be read or holds no line.
bool LeggeIndiceTariffa(const QString& percorso, IndiceTariffa& indice, QString* errore = nullptr);
// Line 1 only ("" with the message when the file cannot be read or is empty).
bool LeggeRigo1Indice(const QString& percorso, QString& rigo1, QString* errore = nullptr);
// A group of a user tariff: the prefix and two digits (01 to 99), described as
// "Descrizione prezzi gruppo " and the two digits.
GruppoIndice GruppoUtente(const QString& prefisso, int numero);
// Lines of a plain index: line 1, then token Tab description for each group.
QStringList ComponeIndice(const QString& rigo1, const QList<GruppoIndice>& gruppi);
// Rewrites line 1 keeping the other lines (atomic); trailing empty lines are dropped.
bool RiscriveRigo1Indice(const QString& percorso, const QString& rigo1, QString* errore = nullptr);

// The chapter tree of a chaptered tariff: one row per chapter line, four cells a row
// (cell 0 the folder path relative to the tariff folder, "\" between levels, empty on a
// row that only groups chapters; cells from depth + 1 to 3 the line without its Tabs).
using RigoCapitoli = std::array<QString, 4>;

struct CapitoloTariffa {
    int profondita = 0; // leading Tabs: 0, 1 or 2
    QString testo;      // the line without Tabs: title and optional "(first-last)"
    RigoCapitoli celle;

    QString Titolo() const; // cut before the first "(" and trimmed
    QString Percorso() const { return celle[0]; }
};

struct AlberoCapitoli {
    QString rigo1; // "\" and the path of the chapter last used
    QList<CapitoloTariffa> capitoli;

    QList<RigoCapitoli> Griglia() const;
};

AlberoCapitoli AnalizzaAlberoCapitoli(const QStringList& righe);
bool LeggeAlberoCapitoli(const QString& percorsoIndice, AlberoCapitoli& albero, QString* errore = nullptr);

// The folder path of a row of the chapter tree, or of its next row when that one is
// deeper; riga comes back as the row the path belongs to.
QString ComponePercorsoCapitolo(int& riga, const QList<RigoCapitoli>& griglia);
// Fills cell 0 of the rows the walk from the top reaches.
void AssegnaPercorsiCapitoli(QList<RigoCapitoli>& griglia);

// The code range of a chapter line: the text after the first "(" without its last
// character, upper case, split at "-" (a single value when there is none).
bool IntervalloCapitolo(const QString& testoCapitolo, QString& primo, QString& ultimo);
// Whether the code belongs to the chapter's range; a line without "(" never matches.
bool CodiceNelCapitolo(const QString& testoCapitolo, const QString& codice);

// Cell text cut before its first "(" and trimmed: the title as a folder name.
QString TitoloSenzaIntervallo(const QString& testo);
// Caption of a chapter path: "\Opere edili\Scavi" → " Opere edili" CR LF "     Scavi".
QString TitoloCapitoloTariffa(const QString& percorso);
// Line 1 recording a chapter: its path, with a leading "\" when it holds no "\" at all.
QString RigoCapitoloMemorizzato(const QString& percorso);
// Path of the chapter recorded in line 1 ("\a\b" or "a\b"), without the leading "\".
QString CapitoloDaRigo1(const QString& rigo1);

// The folder of a chapter path (levels joined by "\") inside the tariff folder; "" when
// any level is not a plain name (empty, "..", a separator, a drive) so that no path taken
// from an installed index can leave the tariff's folder.
QString CartellaCapitolo(const QString& cartellaTariffa, const QString& percorsoCapitolo);
// A group file of a folder; "" when the name is not a plain file name.
QString PercorsoGruppo(const QString& cartella, const QString& nomeFile);
