/*
 * Builds what the grouping tests work on: a bill in memory whose item table and headers refer to
 * each other by chapter number, a category grid filled the way a loaded grouping is, and a text
 * form of the assignments. The headers are set before the items, because the constructor asks the
 * bill about each item's chapter while it adds up the totals.
 */
#include "SupportoGruppi.h"

#include "chapters/AssociazioneVoci.h"
#include "core/Importi.h"
#include "core/Vocabolario.h"

namespace ProvaGruppi {

ComputoBreve::ComputoBreve(const QStringList& titoli, const QList<VoceBreve>& voci, const QList<int>& corpi,
                           int numeroSal)
    : tabella(std::make_unique<TabellaVoci>())
{
    // Chapters count from 1, as in corpi and in the items: title 2 ends in 010102, and a lump-sum
    // chapter 3 gets the code P3 after its digits.
    for (int k = 1; k <= titoli.size(); ++k)
        computo.testate << titoli.at(k - 1) + Segno::FineTitolo
                + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'))
                + (corpi.contains(k) ? QString(Segno::Corpo) + QStringLiteral("P%1").arg(k) : QString());
    computo.numeroSal = numeroSal;
    tabella->ImpostaRighe(int(voci.size()) + 1);
    for (int i = 1; i <= voci.size(); ++i) {
        const VoceBreve& v = voci.at(i - 1);
        tabella->ImpostaCella(i, ColNumero, QString::number(i).rightJustified(4));
        tabella->ImpostaCella(i, ColCapitolo, QString::number(v.capitolo));
        tabella->ImpostaCella(i, ColArticolo, v.articolo);
        tabella->ImpostaCella(i, ColImporto, FormatN(v.importo, QStringLiteral("0.00")));
        tabella->ImpostaCella(i, ColTesto, v.testo);
        // Items of such a chapter keep their table row but count in neither total.
        if (computo.CapitoloOneri(v.capitolo))
            continue;
        if (corpi.contains(v.capitolo))
            computo.lavoriCorpo += v.importo;
        else
            computo.lavoriMisura += v.importo;
    }
    // The bill only points at the table, so it can be read as long as tabella owns it.
    computo.voci = tabella.get();
    computo.percorso = QStringLiteral("/lavoro_Vlm/Progetto01");
}

GrigliaCategorie Categorie(const QString& modo, const QStringList& descrizioni, const QStringList& voci)
{
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    for (int i = 0; i < descrizioni.size(); ++i) {
        g.AggiungeRiga(descrizioni.at(i));
        // Righe() is the row just added; a list shorter than descrizioni leaves the cell empty.
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Articoli, voci.value(i));
    }
    g.AggiungeRiga(QString());
    GrigliaCategorie c;
    c.modo = modo;
    c.Carica(g);
    return c;
}

QStringList Descrive(const ModelloAssociazioni& m)
{
    QStringList righe;
    const auto numeri = [](const QList<VoceAssociata>& voci) {
        QStringList n;
        for (const VoceAssociata& v : voci)
            n << QString::number(v.numero);
        return n.join(QLatin1Char(','));
    };
    for (const GruppoAssociazioni& g : m.gruppi)
        righe << g.descrizione + QStringLiteral(": ") + numeri(g.voci);
    righe << QStringLiteral("liberi: ") + numeri(m.liberi);
    return righe;
}

} // namespace ProvaGruppi
