#pragma once
// The grouping editor's tests share these: a small bill as the grouping windows read it (its
// item table and chapter headers), built from a few lines.

#include "chapters/ComputoGruppi.h"
#include "chapters/GrigliaCategorie.h"
#include "core/TabellaVoci.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ModelloAssociazioni;

namespace ProvaGruppi {

struct VoceBreve {
    int capitolo;
    QString articolo;
    double importo;
    QString testo = QStringLiteral("Voce");
};

// A bill: the chapter headers "title" + "þ" + "0101kk" (lump-sum with corpo), the items in
// order (item i on row i). The totals: measured and lump-sum works from the items.
struct ComputoBreve {
    ComputoBreve(const QStringList& titoli, const QList<VoceBreve>& voci, const QList<int>& corpi = {},
                 int numeroSal = 0);
    std::unique_ptr<TabellaVoci> tabella;
    ComputoGruppi computo;
};

// The editor's grid of a purpose with these categories between the two reserved rows; cells
// of associated items as given (empty when missing).
GrigliaCategorie Categorie(const QString& modo, const QStringList& descrizioni, const QStringList& voci = {});

// Each group as "descrizione: n,n,n" (item numbers) and the unassigned list as "liberi: …".
QStringList Descrive(const ModelloAssociazioni& m);

} // namespace ProvaGruppi
