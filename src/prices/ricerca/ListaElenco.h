#pragma once
// The list of the price-list document that the price-list window extends in its "elenco"
// mode (ListaArticoliElenco): the articles the document already holds, given by its writer,
// and the articles added in the window, each put first. When the window closes the added
// ones go into the document's item table in code order. Plain data, no widgets.

#include "core/Messaggi.h"

#include <QList>
#include <QString>

class TabellaVoci;

// One row. From the document: its item number, code, unit and identity key ("ai"). Added:
// numero empty, codice "code ->archive", unita "unit¨price" as the header writes them,
// testo the article's long text.
struct RigaElenco {
    QString numero;
    QString codice;
    QString unita;
    QString testo;

    bool Aggiunta() const { return numero.isEmpty(); }
};

class ListaArticoliElenco {
public:
    void Imposta(const QList<RigaElenco>& righe);
    const QList<RigaElenco>& Righe() const { return righe_; }
    int Selezionata() const { return selezionata_; }

    // Why the article of rigCod from archivio cannot be added ("" when it can): no unit, or
    // an article of the document already (its key: archive, code, code 2).
    QString ControllaArticolo(const QString& rigCod, const QString& archivio) const;
    // The article put first, with its long text; row 0 selected.
    void AggiungeRiga(const QString& rigCod, const QString& archivio, const QString& testoEsteso);
    // Only rows added in the window can be removed.
    bool RimuoveRiga(int riga);
    int Aggiunte() const;

    // The rows sorted by column 1 (case ignored), and each added row i written into the
    // table as item i + 1 (an empty row put there first, appended past the end): ar, ta,
    // um, prz and ts (line breaks as two characters of code 4).
    void UnisceInTabella(TabellaVoci& voci);

private:
    QList<RigaElenco> righe_;
    int selezionata_ = -1;
};
