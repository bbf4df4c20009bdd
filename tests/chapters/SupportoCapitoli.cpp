/*
 * Builds small bills on disk, opens them, and turns sheets and chapter tables into lists of
 * strings that tests can compare. ScriveComputoFile writes a bill and its item file, ComputoAperto
 * loads the bill into slot 1 and computes its totals, and Struttura and Fotografia then read the
 * sheet together with the item table of slot 1. That table is shared, so a snapshot must be taken
 * before another bill is opened. Tabella, Descrive and Risposte need no file: they fill an editor
 * table from headers, print its visible rows and answer its questions from a prepared list.
 */
#include "SupportoCapitoli.h"

#include "chapters/TestataCapitolo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QHash>

namespace ProvaCapitoli {

namespace {
QString ScomponeTestataCapitoloBreve(const QString& testata)
{
    return TrimSpazi(ScomponeTestata(testata).titolo);
}
} // namespace

QString Testata(const QString& breve, const QString& numeri, const QString& coda, bool nudo)
{
    // Splitting keeps empty parts, so Edificio//Fondazioni still has three and gets an empty
    // sub-group. With another number of parts the whole text is the chapter title, passed through
    // TitoloCapitolo or, with nudo, left bare; nudo has no effect on three parts.
    const QStringList parti = breve.split(QLatin1Char('/'));
    QString titolo;
    if (parti.size() == 3)
        titolo = TitoloCapitolo(parti.at(0), parti.at(1), parti.at(2));
    else
        titolo = nudo ? breve : TitoloCapitolo(QString(), QString(), breve);
    return titolo + Segno::FineTitolo + numeri + coda;
}

TabellaCapitoli Tabella(const QStringList& testate, bool sal, const QList<double>& importi, int attivo)
{
    DatiTabellaCapitoli dati;
    dati.testate = testate;
    // Without amounts the chapters get 100, 200, 300 and so on; a list that is too short gives 0
    // for the chapters it does not reach.
    for (int k = 1; k <= testate.size(); ++k)
        dati.importi << (importi.isEmpty() ? 100.0 * k : importi.value(k - 1));
    dati.sal = sal;
    dati.capitoloAttivo = attivo;
    TabellaCapitoli t;
    t.Riempie(dati);
    t.Decodifica();
    return t;
}

QStringList Descrive(const TabellaCapitoli& t)
{
    using namespace ColCapitoli;
    // A chapter numbered 2 with no mark, title Muri, source 5 and code EST reads C2:Muri(5)=EST.
    // Rows that are not a group, sub-group or chapter show neither number nor code.
    QStringList righe;
    for (int r = 1; r < t.Chiusura(); ++r) {
        if (t.Nascosta(r))
            continue;
        const QString titolo = TrimSpazi(t.Cella(r, Titolo));
        const QString codice = t.Cella(r, Codice).isEmpty() ? QString() : QStringLiteral("=") + t.Cella(r, Codice);
        switch (t.Tipo(r)) {
        case TipoRigaCapitoli::Gruppo:
            righe << QStringLiteral("G") + t.Cella(r, Gruppo) + t.Cella(r, Marcatore) + QStringLiteral(":") + titolo
                    + codice;
            break;
        case TipoRigaCapitoli::Sottogruppo:
            righe << QStringLiteral("S") + t.Cella(r, Sottogruppo) + t.Cella(r, Marcatore) + QStringLiteral(":")
                    + titolo + codice;
            break;
        case TipoRigaCapitoli::Capitolo:
            righe << QStringLiteral("C") + t.Cella(r, Capitolo) + t.Cella(r, Marcatore) + QStringLiteral(":") + titolo
                    + QStringLiteral("(") + t.Cella(r, Sorgente) + QStringLiteral(")") + codice;
            break;
        default:
            righe << QStringLiteral("*:") + titolo + QStringLiteral("(") + t.Cella(r, Sorgente) + QStringLiteral(")");
        }
    }
    return righe;
}

DomandeCapitoli Risposte::Domande()
{
    DomandeCapitoli d;
    // Both functions keep a pointer to this Risposte, which must outlive the returned value.
    // Answers are taken from the front of si, one per question; once they run out the answer is
    // no.
    d.chiede = [this](const QString& testo) {
        chieste << testo;
        return si.isEmpty() ? false : si.takeFirst();
    };
    d.avvisa = [this](const QString& testo) { avvisi << testo; };
    return d;
}

double ScriveComputoFile(const QString& percorso, const QList<CapitoloFile>& capitoli)
{
    const QString f(Segno::Foglio);
    auto numero = [](double v) { return QString::number(v, 'f', 2); };
    QStringList linee = {QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, Segno::Titolo) + QStringLiteral("3Scuola")};
    QStringList prezzi = {QString(Segno::ImportoExtra)};
    // Quantities by item number, filled as items are written, so a reference must name an item
    // that comes earlier; otherwise it gets 0.
    QHash<int, double> quantita;
    double totale = 0;
    int n = 0;
    for (int k = 1; k <= capitoli.size(); ++k) {
        const CapitoloFile& c = capitoli.at(k - 1);
        linee << c.testata + QLatin1Char('\t') + f;
        prezzi << QString(Segno::Separatore2) + c.testata + Segno::Separatore1;
        int riga = 0;
        for (const ArticoloFile& a : c.articoli) {
            ++n;
            linee << QString::number(n).leftJustified(30) + Segno::Marcatore + QStringLiteral("\t\t\t\t\t\t\t");
            // Row 0 of a chapter is its header, so the first code sits at row 1. In Fondazioni B.1
            // takes rows 1 and 2, which puts the code of B.2 at row 3.
            const int ic = ++riga;
            double qt = 0;
            for (double m : a.misure) {
                linee << QStringLiteral("Misura\t") + f + QStringLiteral("\t\t") + numero(m)
                        + QStringLiteral("\t\t\t=\t") + numero(m);
                qt += m;
                ++riga;
            }
            if (a.riferimento > 0) {
                const double q = quantita.value(a.riferimento);
                QString record = QStringLiteral("*") + Segno::Marcatore;
                CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(a.riferimento));
                CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(a.capitoloRiferimento));
                CampoRigoRiferimento(record, QStringLiteral("q"), numero(q));
                linee << TrimSpazi(record) + QLatin1Char('\t') + f + QStringLiteral("\t\t\t\t\t=\t") + numero(q);
                // The borrowed quantity adds to the item's own measures: B.2 has 1 + 5 = 6.
                qt += q;
                ++riga;
            }
            quantita.insert(n, qt);
            QStringList v(NumeroColonneVoci);
            v[ColNumero] = QString::number(n).rightJustified(4);
            v[ColArticolo] = a.codice;
            v[ColTariffa] = a.tariffa;
            v[ColCapitolo] = QString::number(k);
            v[ColRigoCodice] = QString::number(ic);
            v[ColUnita] = QStringLiteral("m3");
            v[ColQuantita] = numero(qt);
            v[ColPrezzoTariffa] = numero(a.prezzo);
            v[ColPrezzo] = numero(a.prezzo);
            v[ColImporto] = numero(qt * a.prezzo);
            v[ColTesto] = QStringLiteral("Testo di ") + a.codice;
            v[ColChiave] = a.tariffa + a.codice + Segno::Separatore2;
            prezzi << v.join(QLatin1Char('\t'));
            totale += qt * a.prezzo;
        }
        linee << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
    }
    linee << QString(Segno::FineComputo);
    ScriveFileProva(percorso, linee);
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    return totale;
}

QList<CapitoloFile> CapitoliProva()
{
    // References give an item number counted across all chapters, then the chapter: D.2 points to
    // item 3, which is B.1 in chapter 2, and takes its 7. Inserting an item earlier shifts those
    // numbers. The chapters come to 70, 170, 33, 15 and 48, 336 in all.
    return {
        {Testata("Edificio/Strutture/Scavi"), {{"A.1", {2, 3}, 10}, {"A.2", {}, 4, "T1", 1, 1}}},
        {Testata("Edificio/Strutture/Fondazioni", "010102"), {{"B.1", {7}, 20}, {"B.2", {1}, 5, "T1", 1, 1}}},
        {Testata("Edificio/Finiture/Intonaci", "010201", QString(Segno::Corpo) + "IN"), {{"C.1", {11}, 3}}},
        {Testata("Esterni/Verde/Prato", "020101"), {{"D.1", {4}, 2}, {"D.2", {}, 1, "T1", 3, 2}}},
        {Testata("Esterni/Recinzioni/Muri", "020201"), {{"E.1", {6}, 8}}},
    };
}

ComputoAperto::ComputoAperto(const QString& percorso)
{
    SlotCorrente = 1;
    CaricaComputo(foglio, 1, percorso, messaggi);
    ImpostaDidascaliaComputo(1, percorso);
    ContestoCalcolo contesto;
    contesto.slot = 1;
    contesto.applicaCorretti = false;
    motore = std::make_unique<MotoreComputo>(foglio, TabellaVociSlot(1), contesto);
    motore->CalcolaTotaliApertura();
}

QStringList Struttura(const DatiFoglio& foglio)
{
    const TabellaVoci& voci = TabellaVociSlot(1);
    // Item number minus this shift gives the row in the item table.
    const int scarto = foglio.ScartoNumerazione();
    auto codice = [&](int numero) {
        const int i = numero - scarto;
        return i >= 1 && i < voci.Righe() ? voci.Cella(i, ColArticolo) : QStringLiteral("?");
    };
    QStringList capitoli;
    for (int k = 1; k <= NumeroCapitoli(foglio); ++k) {
        const GrigliaCapitolo& g = *GrigliaDelCapitolo(foglio, k);
        QString testo = ScomponeTestataCapitoloBreve(LeggeCella(g.at(0), 0)) + QStringLiteral(":");
        for (int r = 1; r < g.size(); ++r) {
            const QString cella0 = LeggeCella(g.at(r), 0);
            switch (TipoRigoDi(g.at(r))) {
            case TipoRigo::Codice: {
                const int numero = ValIntero(cella0.left(5));
                const int i = numero - scarto;
                testo += QStringLiteral(" ") + codice(numero);
                // The item table must point back to this very chapter and row; if it does not, the
                // mark added here makes the comparison with the expected list fail.
                if (voci.Cella(i, ColCapitolo) != QString::number(k)
                    || voci.Cella(i, ColRigoCodice) != QString::number(r))
                    testo += QStringLiteral("[voce fuori posto]");
                break;
            }
            case TipoRigo::Riferimento:
                // The number is turned into the item's code, so the expected text does not depend
                // on how items are numbered.
                testo += QStringLiteral("(rif ") + codice(ValIntero(CampoRiferimento(cella0, 'n').toString()))
                    + QStringLiteral(")");
                break;
            default:
                if (cella0.startsWith(QStringLiteral("EX voce")))
                    testo += QStringLiteral("(ex)");
                break;
            }
        }
        capitoli << testo;
    }
    return capitoli;
}

QStringList Fotografia(const DatiFoglio& foglio)
{
    // The order is fixed: for each chapter its rows and its total, then the items, then the total
    // of the bill. Snapshots with equal numbers of rows can therefore be compared by position.
    QStringList f;
    for (int k = 1; k <= NumeroCapitoli(foglio); ++k) {
        for (const RigoFoglio& r : *GrigliaDelCapitolo(foglio, k))
            f << r.Unito();
        f << QString::number(foglio.TotaliCapitolo.value(k), 'f', 2);
    }
    const TabellaVoci& voci = TabellaVociSlot(1);
    for (int i = 1; i < voci.Righe(); ++i)
        f << voci.TestoRiga(i);
    f << QString::number(ImportiComputo(1), 'f', 2);
    return f;
}

} // namespace ProvaCapitoli
