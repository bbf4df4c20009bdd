#pragma once
// "Gruppi\TabelleMateriali.txt": the reference tables of construction materials, read only.
// Sections begin at "§" with a title line "number" Tab "title"; tables begin at a line
// "Tabella" whose text after a first "/" is the title and after a second "/" the note.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct TabellaMateriali {
    QString intestazione; // the line beginning "Tabella"
    QString titolo;
    QString nota;
    QStringList righe; // trailing line breaks removed
};

struct SezioneMateriali {
    QString numero;
    QString titolo;
    QList<TabellaMateriali> tabelle;
    QString TitoloRiga() const { return numero + QLatin1Char('\t') + titolo; }
};

QList<SezioneMateriali> AnalizzaTabelleMateriali(const QString& testo);

// One grid row of a table: six cells; "sommano" rows have their third cell aligned right.
struct RigaMateriali {
    std::array<QString, 6> celle;
    bool sommano = false;
};
QList<RigaMateriali> RigheTabellaMateriali(const QStringList& righe);

// The file in the program folder's "Gruppi".
QString FileTabelleMateriali();
QString MessaggioTabelleMancanti(const QString& percorso);
