#pragma once
// The chapter tests share these: header texts written in short, tables filled from them, and a
// table told back row by row.

#include "chapters/TabellaCapitoli.h"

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

} // namespace ProvaCapitoli
