#pragma once
// The chapter tests share these: header texts written in short, tables filled from them, and a
// table told back row by row.

#include "chapters/TabellaCapitoli.h"

#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QList>
#include <memory>

#include <QString>
#include <QStringList>

namespace ProvaCapitoli {

// A header from "gruppo/sottogruppo/titolo" (a title without "/" has empty group and
// sub-group), its numbering and what follows it ("" for a measured chapter without code,
// "©X1", " K" …). Without "/" at all and with nudo the title stands bare.
QString Testata(const QString& breve, const QString& numeri = QStringLiteral("010101"), const QString& coda = QString(),
                bool nudo = false);

// The table of these headers (amount 100 × the chapter's number unless given), decoded as the
// editor opens it.
TabellaCapitoli Tabella(const QStringList& testate, bool sal = false, const QList<double>& importi = {},
                        int attivo = 1);

// Each shown row below the heading: "G01§:title", "S02#:title", "C01M:title(source)", the
// special chapter "*:title(source)"; the code after "=" when there is one.
QStringList Descrive(const TabellaCapitoli& t);

// The answers to the edit's questions, in order; the texts asked and told.
struct Risposte {
    QList<bool> si;
    QStringList chieste;
    QStringList avvisi;
    DomandeCapitoli Domande();
};

// A bill in the file format with its prices companion: one article per entry, each with its
// measurement rows (a quantity each) or, with riferimento, a row copying the quantity of the
// article of that shown number (of chapter capitoloRiferimento).
struct ArticoloFile {
    QString codice;
    QList<double> misure;
    double prezzo = 10;
    QString tariffa = QStringLiteral("T1");
    int riferimento = 0;
    int capitoloRiferimento = 0;
};
struct CapitoloFile {
    QString testata;
    QList<ArticoloFile> articoli;
};
// The total of the items' amounts.
double ScriveComputoFile(const QString& percorso, const QList<CapitoloFile>& capitoli);

// Five chapters in two groups: Edificio / Strutture: 1 Scavi (A.1, A.2 copying A.1), 2 Fondazioni
// (B.1, B.2 copying A.1); Edificio / Finiture: 3 Intonaci, lump-sum (C.1); Esterni / Verde:
// 4 Prato (D.1, D.2 copying B.1); Esterni / Recinzioni: 5 Muri (E.1).
QList<CapitoloFile> CapitoliProva();

// A bill opened as the worksheet opens it, in slot 1, with its totals (prices only rounded).
struct ComputoAperto {
    explicit ComputoAperto(const QString& percorso);
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
    QStringList messaggi;
};

// Each chapter as "title: code code(rif code) code(ex) …", read from rows and items: the
// articles in row order, each reference row naming the code of the article it copies.
QStringList Struttura(const DatiFoglio& foglio);
// Every row of every chapter, every item and the totals, as text.
QStringList Fotografia(const DatiFoglio& foglio);

} // namespace ProvaCapitoli
