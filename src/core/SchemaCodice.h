#pragma once
// Article codes written in the scheme of one price list (1C.01.010.0010, A 12.3 b …) are
// matched with another list through a canonical form: groups without leading zeros joined
// by single blanks ("1C 1 10 10").
//
// A code mask is a list of group masks joined by "|"; every group but the last ends with
// its separator letter ("s" a blank, "n" or a blank nothing, any other character itself).
// A group mask of "0"s is a zero-padded number, "x" and "0"s a number padded only when
// above 0, anything else is written as it stands. The first group mask is a length or a
// pattern, optionally followed by "(" and items such as "D3,E4": a code beginning with
// that letter has a first group of that length.

#include <QString>
#include <QStringList>

struct SchemaCodice {
    bool percento = false;  // the mask began with "%"
    QStringList maschere;   // group masks, first group first
    QStringList separatori; // separator after each group; the last is always empty
};

SchemaCodice GruppiSchemaCodici(const QString& maschera);

// The canonical form of a written code; codice is changed in place and returned.
QString SeparaGruppi(QString& codice, const SchemaCodice& schema);

// Adjusts split groups against the masks: regola 'i' joins the first two groups when the
// first item of the first mask has length 0 and the code begins with its letter; regola
// 'f' joins a group beyond the masks to the last one and moves the surplus of the
// next-to-last group to the front of the last.
void VerificaGrugppi(const SchemaCodice& schema, QStringList& gruppi, QChar regola);

// A work row of cells: cell 0 is not used, the groups go in cells 1 … k; the row's size is
// the number of columns of the work grid.
using RigaCodice = QStringList;

// Spreads a canonical code over the cells of riga (adding cells when it has too few and
// emptying those after the code), padding numeric groups as their masks say. codice comes
// back holding the letter suffix of the last group ("" when it has none).
void EsplodeCodice(RigaCodice& riga, const SchemaCodice& schema, QString& codice);

// The code as the price list writes it, from the cells of riga starting at cell 1.
QString ComponeCodice(const RigaCodice& riga, const SchemaCodice& schema);
