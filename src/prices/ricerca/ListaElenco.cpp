/*
 * Extends the rows of a price-list document with articles picked in a window, then writes the
 * picked ones into the document's item table. Rows come in through Imposta, new ones are put on
 * top by AggiungeRiga after the caller has asked ControllaArticolo, and UnisceInTabella sorts and
 * stores them at the end.
 */
#include "prices/ricerca/ListaElenco.h"

#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/ListaArticoli.h"

#include <algorithm>

void ListaArticoliElenco::Imposta(const QList<RigaElenco>& righe)
{
    righe_ = righe;
    selezionata_ = righe_.isEmpty() ? -1 : 0;
}

QString ListaArticoliElenco::ControllaArticolo(const QString& rigCod, const QString& archivio) const
{
    if (TrimSpazi(rigCod).isEmpty())
        return MessaggiLista::NessunPrezzo;
    QString unita, prezzo;
    const QString codice = SeparaCodice(rigCod, unita, prezzo).trimmed();
    if (TrimSpazi(unita).isEmpty())
        return MessaggiLista::SenzaUnita;
    // Document rows hold this key in testo, while added rows hold their long text there, so the
    // match is against the document's own articles.
    const QString chiave = archivio + codice + QChar(2);
    for (const RigaElenco& r : righe_) {
        if (TrimSpazi(r.testo) == chiave)
            return MessaggiLista::GiaInLista(codice);
    }
    return QString();
}

void ListaArticoliElenco::AggiungeRiga(const QString& rigCod, const QString& archivio, const QString& testoEsteso)
{
    QString unita, prezzo;
    const QString codice = SeparaCodice(rigCod, unita, prezzo).trimmed();
    righe_.prepend(RigaElenco{QString(), codice + QStringLiteral(" ->") + archivio, unita + Marcatori::Prezzo + prezzo,
                              testoEsteso});
    selezionata_ = 0;
}

bool ListaArticoliElenco::RimuoveRiga(int riga)
{
    if (riga < 0 || riga >= righe_.size() || !righe_.at(riga).Aggiunta())
        return false;
    righe_.removeAt(riga);
    // The row that moved up into the gap is selected, or the new last one; -1 when nothing is
    // left.
    selezionata_ = righe_.isEmpty() ? -1 : std::min<int>(riga, int(righe_.size()) - 1);
    return true;
}

int ListaArticoliElenco::Aggiunte() const
{
    return int(std::count_if(righe_.begin(), righe_.end(), [](const RigaElenco& r) { return r.Aggiunta(); }));
}

// Sorts righe_ itself and inserts at each call, so it belongs once, at closing. The table's items
// must already follow the same code order, since positions come from the sorted rows.
void ListaArticoliElenco::UnisceInTabella(TabellaVoci& voci)
{
    std::stable_sort(righe_.begin(), righe_.end(), [](const RigaElenco& a, const RigaElenco& b) {
        return a.codice.compare(b.codice, Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < righe_.size(); ++i) {
        const RigaElenco& r = righe_.at(i);
        if (!r.Aggiunta())
            continue;
        // Going upwards, earlier insertions have already shifted the table: with A and C in the
        // document and B added, B goes in as item 2 and C becomes 3.
        const int voce = i + 1;
        if (voce < voci.Righe())
            voci.InserisceRiga(voce, QString());
        else
            voci.AggiungeRiga(QString());
        const int freccia = int(r.codice.indexOf(QStringLiteral(" ->")));
        const int segno = int(r.unita.indexOf(Marcatori::Prezzo));
        QString testo = r.testo;
        // Two characters replace two, so the text keeps its length.
        testo.replace(QStringLiteral("\r\n"), QString(2, QChar(4)));
        voci.ImpostaCella(voce, ColArticolo, freccia < 0 ? r.codice : r.codice.left(freccia));
        voci.ImpostaCella(voce, ColTariffa, freccia < 0 ? QString() : r.codice.mid(freccia + 3));
        voci.ImpostaCella(voce, ColUnita, segno < 0 ? r.unita : r.unita.left(segno));
        voci.ImpostaCella(voce, ColPrezzo, segno < 0 ? QString() : r.unita.mid(segno + 1));
        voci.ImpostaCella(voce, ColTesto, testo);
    }
}
