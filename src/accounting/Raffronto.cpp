/*
 * Compares two bills article by article and keeps the result in three grids: by chapter, over the
 * whole bill, and a summary of the chapter totals. RiempieRaffronto sorts and folds the entries of
 * each side, pairs the sides and writes the rows with their quantity differences.
 * CalcolaTotaliRaffronto has to follow it: it turns the kept gross amounts into the shown ones and
 * fills the closing rows, and it can be repeated with another choice. It relies on the order of
 * heading, article and closing rows. The summary is copied from the chapter grid on request.
 */
#include "accounting/Raffronto.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {

namespace CR = ColonneRaffronto;

// The decimal sign of the comparison's differences and percentages, whatever the desktop's.
QString RaffrontoVirgola(const QString& numeroPunto)
{
    QString t = numeroPunto;
    return t.replace(QLatin1Char('.'), QLocale(QLocale::Italian).decimalPoint());
}

// Drops the group marks from a title. Writing # for SeparatoreTitolo, "#/A" and "#/#/A" both give
// "A", while a doubled mark further on loses its first slash: "A#/#/B" gives "A##/B".
QString RaffrontoTitoloSemplice(QString titolo)
{
    const QString gruppo = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    if (titolo.startsWith(gruppo)) {
        titolo.remove(0, gruppo.size());
        if (titolo.startsWith(gruppo)) {
            titolo.remove(0, gruppo.size());
            return titolo;
        }
    }
    const qsizetype doppio = titolo.indexOf(gruppo + gruppo);
    if (doppio >= 0)
        titolo.remove(doppio + 1, 1);
    return titolo;
}

// The text a sorted list box would hold for the entry: key, Tab, the six fields.
QString RaffrontoTestoVoce(const VoceRaffronto& v)
{
    return v.chiave + QLatin1Char('\t') + v.codice + QLatin1Char('\t') + v.testo + QLatin1Char('\t') + v.unita
        + QLatin1Char('\t') + v.prezzo + QLatin1Char('\t') + v.quantita + QLatin1Char('\t') + v.importo;
}

void RaffrontoLatoNelRigo(RigoRaffronto& rigo, const VoceRaffronto& v)
{
    // Price, quantity and amount of a side have to be adjacent columns in this order, since the
    // last two are reached by offset from the first.
    const int base = v.lato == 0 ? CR::Prezzo1 : CR::Prezzo2;
    rigo.celle[base] = v.prezzo;
    rigo.celle[base + 1] = v.quantita;
    rigo.celle[base + 2] = v.importo;
}

// The article rows of a sorted list holding both sides' entries: one row per key.
void RaffrontoRighiVoci(GrigliaRaffronto& g, const QList<VoceRaffronto>& voci)
{
    // precedente starts null on each call, so a chapter whose first key equals the last key of the
    // chapter before still opens its own row, and g.last() is not read on an empty grid.
    const QString* precedente = nullptr;
    for (const VoceRaffronto& v : voci) {
        // Equal keys have to be adjacent, as OrdinaVociRaffronto leaves them. The second side adds
        // its three figures alone, so code, text and unit come from side 1 when it has the
        // article.
        if (precedente && *precedente == v.chiave) {
            RaffrontoLatoNelRigo(g.last(), v);
            continue;
        }
        RigoRaffronto rigo;
        rigo.celle[CR::Articolo] = v.codice;
        rigo.celle[CR::Testo] = v.testo;
        rigo.celle[CR::Unita] = v.unita;
        RaffrontoLatoNelRigo(rigo, v);
        g.append(rigo);
        precedente = &v.chiave;
    }
}

// Columns 9 and 11, the yellow mark and the kept gross amounts of every article row.
void CalcolaDifferenze(GrigliaRaffronto& g, const QString& formato)
{
    for (RigoRaffronto& r : g) {
        if (r.tipo != TipoRigoRaffronto::Articolo)
            continue;
        r.differenzeEvidenziate = !r.celle[CR::Unita].isEmpty() || !r.celle[CR::Prezzo1].isEmpty();
        DifferenzeQuantita(r.celle[CR::Quantita1], r.celle[CR::Quantita2], formato, r.celle[CR::DifQuantita],
                           r.celle[CR::Percentuale]);
        // CalcolaTotaliRaffronto overwrites the two amount cells, so the gross texts are kept
        // here; without them a second calculation would take the rebate off an amount already
        // reduced.
        r.lordi = {r.celle[CR::Importo1], r.celle[CR::Importo2]};
    }
}

RigoRaffronto RaffrontoRigoChiusura(TipoRigoRaffronto tipo)
{
    // A closing row starts with its label alone; its amounts are written when the totals are
    // calculated.
    RigoRaffronto r;
    r.tipo = tipo;
    switch (tipo) {
    case TipoRigoRaffronto::Totale: r.celle[CR::Testo] = TestiRaffronto::EtichettaTotali; break;
    case TipoRigoRaffronto::Sommano: r.celle[CR::Testo] = TestiRaffronto::Sommano; break;
    case TipoRigoRaffronto::TotaleComplessivo:
        r.celle[CR::Testo] = TestiRaffronto::EtichettaTotali + TestiRaffronto::Complessivi;
        break;
    default: break;
    }
    return r;
}

RigoRaffronto RaffrontoRigoTestata(const CapitoloRaffronto& c)
{
    RigoRaffronto r;
    r.tipo = TipoRigoRaffronto::Testata;
    r.celle[CR::Articolo] = TrimSpazi(c.parte);
    r.celle[CR::Testo] = TrimSpazi(c.titolo);
    return r;
}

} // namespace

QString TestiRaffronto::SalMancante(int numero)
{
    return QStringLiteral("Manca il SAL n° %1: il raffronto richiede tutti i SAL dal n° 1 a quello scelto.").arg(numero);
}

QString TestiRaffronto::Aiuto(const QString& percorso1, const QString& percorso2)
{
    const QString a = QStringLiteral("\r\n");
    return QStringLiteral("RAFFRONTO tra i Computi:") + a + QStringLiteral("1. ") + percorso1 + a
        + QStringLiteral("2. ") + percorso2 + a + a + QStringLiteral("Note sulla procedura QUADRO DI RAFFRONTO.") + a
        + a
        + QStringLiteral("Il RAFFRONTO COMPLESSIVO raggruppa tutti gli articoli di tutti i capitoli dei computi da "
                         "raffrontare.")
        + a + QStringLiteral("Il RAFFRONTO PER CAPITOLI raggruppa gli articoli ed esegue il raffronto per capitoli.")
        + a + QStringLiteral("Fare click sull'apposito pulsante per cambiare visualizzazione.") + a + a
        + QStringLiteral("Nei Computi SAL e di Variante, nei casi di Offerta al Massimo Ribasso, fermo restante "
                         "l'importo unitario, che resta quello di progetto, il prezzo totale dell'articolo viene "
                         "visualizzato e considerato, per il confronto, decurtato del ribasso contrattuale, sia con "
                         "riferimento ai singoli articoli, che nei Totali.")
        + a + a
        + QStringLiteral("N.B.: Nella stampa il testo degli articoli viene ridotto prendendo i primi 80 caratteri e "
                         "gli ultimi 80.");
}

QString CapitoloRaffronto::Testata() const
{
    // This text decides whether two chapters are the same when lists are joined, so equal titles
    // under different parts stay apart.
    return parte + QChar(Segno::SpazioFisso) + QChar(Segno::Separatore1) + titolo;
}

CapitoloRaffronto TestataRaffrontoDaCapitolo(const QString& testata)
{
    CapitoloRaffronto c;
    const qsizetype thorn = testata.indexOf(Segno::FineTitolo);
    // The title ends at FineTitolo and the part follows Corpo, up to CodiceCorpo if present. A
    // header without FineTitolo is taken whole as title, and one without Corpo has an empty part.
    const QString titolo = thorn >= 0 ? testata.left(thorn) : testata;
    const QString dopo = thorn >= 0 ? testata.mid(thorn + 1) : QString();
    const qsizetype corpo = testata.indexOf(Segno::Corpo);
    if (corpo >= 0) {
        QString parte = TrimSpazi(testata.mid(corpo + 1));
        const qsizetype codice = parte.indexOf(Segno::CodiceCorpo);
        if (codice >= 0)
            parte = TrimSpazi(parte.left(codice));
        // With nothing after Corpo the part is the text that follows FineTitolo. The character
        // dropped at its end is the Corpo mark itself when the header closes with it.
        if (TrimSpazi(testata.mid(corpo + 1)).isEmpty())
            parte = dopo.left(dopo.size() - 1);
        c.parte = parte;
    }
    c.titolo = RaffrontoTitoloSemplice(titolo);
    return c;
}

void UnisceCapitoliLato(QList<CapitoloRaffronto>& capitoli)
{
    // Each heading (letter case ignored) to its first non-empty list: a statement chain brings
    // the same chapters again and again.
    QHash<QString, qsizetype> primi;
    for (qsizetype i = 0; i < capitoli.size(); ++i) {
        if (capitoli[i].voci.isEmpty())
            continue;
        const QString testata = capitoli[i].Testata().toCaseFolded();
        const auto posto = primi.constFind(testata);
        if (posto == primi.constEnd()) {
            primi.insert(testata, i);
            continue;
        }
        capitoli[*posto].voci += capitoli[i].voci;
        // The emptied chapter stays in the list, so the indexes held in primi remain valid; the
        // steps that build the grid pass over chapters without entries.
        capitoli[i].voci.clear();
    }
}

void OrdinaVociRaffronto(QList<VoceRaffronto>& voci)
{
    struct Chiave {
        QString chiave; // the key, letter case ignored
        QString testo;  // the whole entry, letter case ignored
        qsizetype indice;
    };
    std::vector<Chiave> chiavi;
    chiavi.reserve(size_t(voci.size()));
    // The folded texts are made once for each entry and not in each comparison, and the sort moves
    // these small records in place of the entries.
    for (qsizetype i = 0; i < voci.size(); ++i)
        chiavi.push_back({voci.at(i).chiave.toCaseFolded(), RaffrontoTestoVoce(voci.at(i)).toCaseFolded(), i});
    // Entries of one article stay side by side whatever follows their key, side 1 first.
    std::stable_sort(chiavi.begin(), chiavi.end(), [&voci](const Chiave& a, const Chiave& b) {
        if (a.chiave != b.chiave)
            return a.chiave < b.chiave;
        const VoceRaffronto& va = voci.at(a.indice);
        const VoceRaffronto& vb = voci.at(b.indice);
        // Keys that differ only in letter case are equal up to here. Without the exact comparison
        // their entries could alternate by side, and one article would be spread over several
        // rows.
        if (va.chiave != vb.chiave)
            return va.chiave < vb.chiave;
        if (va.lato != vb.lato)
            return va.lato < vb.lato;
        return a.testo < b.testo;
    });
    QList<VoceRaffronto> ordinate;
    ordinate.reserve(voci.size());
    // The comparison reads voci through the indexes, so the entries may be moved out only after
    // the sort has ended.
    for (const Chiave& c : chiavi)
        ordinate.append(std::move(voci[c.indice]));
    voci = std::move(ordinate);
}

void UnisceDoppioni(QList<VoceRaffronto>& voci, const QString& formatoQuantita, const QString& formatoImporti)
{
    QList<VoceRaffronto> uniti;
    uniti.reserve(voci.size());
    for (VoceRaffronto& v : voci) {
        // Only the last kept entry is looked at, so voci has to be sorted first. The side is
        // compared too, which keeps the two bills apart even in a mixed list.
        if (!uniti.isEmpty() && uniti.last().chiave == v.chiave && uniti.last().lato == v.lato) {
            VoceRaffronto& u = uniti.last();
            // The sum goes back to text and is read again at the next duplicate, so it is rounded
            // to the format at each step. Price, code and description remain those of the first
            // entry.
            u.quantita = FormatN(ValNumero(u.quantita) + ValNumero(v.quantita), formatoQuantita);
            u.importo = FormatN(ValNumero(u.importo) + ValNumero(v.importo), formatoImporti);
            continue;
        }
        uniti.append(std::move(v));
    }
    voci = std::move(uniti);
}

void DifferenzeQuantita(const QString& q1, const QString& q2, const QString& formato, QString& differenza,
                        QString& percentuale)
{
    const double v1 = ValNumero(q1);
    const double v2 = ValNumero(q2);
    const double d = v2 - v1;
    // The texts are compared and not the values: equal texts leave the cell empty, while "5"
    // against "5.00" shows a formatted zero.
    differenza = q1 == q2 ? QString() : RaffrontoVirgola(FormatN(d, formato));
    if (v1 != 0 && d != 0) {
        // From 10 to 12.5 the percentage is 25 and is shown as a number; from 10 to 20 it is 100
        // and becomes "++", from 10 to 0 it is -100 and becomes "--".
        const double p = d / v1 * 100;
        percentuale = p > 99 ? QStringLiteral("++")
            : p < -99        ? QStringLiteral("--")
                             : RaffrontoVirgola(FormatN(p, QStringLiteral("0.00")));
    } else if (v1 == 0 && v2 != 0) {
        // An article that is new on side 2 has no base to divide by, so it gets the mark for a
        // large increase.
        percentuale = QStringLiteral("++");
    } else {
        // The difference is zero in the cases left, so this cell repeats the other: empty or a
        // formatted zero.
        percentuale = differenza;
    }
}

void UnisceDoppioniCapitoli(QList<CapitoloRaffronto>& capitoli, const QString& formatoQuantita,
                            const QString& formatoImporti)
{
    for (CapitoloRaffronto& c : capitoli) {
        OrdinaVociRaffronto(c.voci);
        UnisceDoppioni(c.voci, formatoQuantita, formatoImporti);
    }
}

void UnisceDoppioniComplessivo(QList<VoceRaffronto>& voci, const QString& formatoQuantita,
                               const QString& formatoImporti)
{
    OrdinaVociRaffronto(voci);
    UnisceDoppioni(voci, formatoQuantita, formatoImporti);
}

void RiempieRaffrontoCapitoli(Raffronto& r, QList<CapitoloRaffronto>& capitoli1, QList<CapitoloRaffronto>& capitoli2)
{
    const QString& f1 = r.lati[0].formatoQuantita;
    const QString& f2 = r.lati[1].formatoQuantita;
    // The longer format is taken as the finer one, so "0.000" wins over "0.00"; at equal length
    // side 1's is used.
    const QString formatoFine = f2.size() > f1.size() ? f2 : f1;
    // The chapters of side 2 with an equal heading join those of side 1.
    r.capitoli.clear();
    bool primo = true;
    auto aggiungeCapitolo = [&](const CapitoloRaffronto& c) {
        // The total of a chapter is appended when the next one opens, and that of the last chapter
        // after the loops. primo prevents a total before the first heading.
        if (!primo)
            r.capitoli.append(RaffrontoRigoChiusura(TipoRigoRaffronto::Totale));
        primo = false;
        r.capitoli.append(RaffrontoRigoTestata(c));
        RaffrontoRighiVoci(r.capitoli, c.voci);
    };
    for (CapitoloRaffronto& c1 : capitoli1) {
        if (c1.voci.isEmpty())
            continue;
        const QString testata = c1.Testata();
        bool aggiunte = false;
        for (CapitoloRaffronto& c2 : capitoli2) {
            if (c2.voci.isEmpty() || QString::compare(c2.Testata(), testata, Qt::CaseInsensitive))
                continue;
            c1.voci += c2.voci;
            // Emptying the chapter marks it as used: it cannot match a later one of side 1, and
            // the loop over what remains of side 2 passes it by.
            c2.voci.clear();
            aggiunte = true;
        }
        // Entries added at the end break the order that pairs the two sides, so the list is sorted
        // again; a chapter without a partner is still in order.
        if (aggiunte)
            OrdinaVociRaffronto(c1.voci);
        aggiungeCapitolo(c1);
    }
    // Chapters found only on side 2 follow those of side 1, in their own order.
    for (const CapitoloRaffronto& c2 : std::as_const(capitoli2))
        if (!c2.voci.isEmpty())
            aggiungeCapitolo(c2);
    CalcolaDifferenze(r.capitoli, formatoFine);
    if (!r.capitoli.isEmpty())
        r.capitoli.append(RaffrontoRigoChiusura(TipoRigoRaffronto::Totale));
    r.capitoli.append(RaffrontoRigoChiusura(TipoRigoRaffronto::Sommano));
    r.capitoli.append(RaffrontoRigoChiusura(TipoRigoRaffronto::TotaleComplessivo));
    // The summary was copied from the old chapter grid, and RiempieRaffrontoSintetico does nothing
    // while it holds rows.
    r.sintetico.clear();
}

void RiempieRaffrontoComplessivo(Raffronto& r, QList<VoceRaffronto> tutte1, const QList<VoceRaffronto>& tutte2)
{
    const QString& f1 = r.lati[0].formatoQuantita;
    const QString& f2 = r.lati[1].formatoQuantita;
    const QString formatoFine = f2.size() > f1.size() ? f2 : f1;
    tutte1 += tutte2;
    OrdinaVociRaffronto(tutte1);
    r.complessivo.clear();
    RaffrontoRighiVoci(r.complessivo, tutte1);
    CalcolaDifferenze(r.complessivo, formatoFine);
    r.complessivo.append(RaffrontoRigoChiusura(TipoRigoRaffronto::Sommano));
    // The total comes last here, because the calculation of this grid stops at the first Totale
    // row.
    r.complessivo.append(RaffrontoRigoChiusura(TipoRigoRaffronto::Totale));
}

void RiempieRaffronto(Raffronto& r, QList<CapitoloRaffronto> capitoli1, QList<CapitoloRaffronto> capitoli2)
{
    const QString formatoImporti = nMoneta(r.valuta, r.valuta, r.decimali);
    // The whole-bill lists before the chapters are matched.
    QList<VoceRaffronto> tutte1, tutte2;
    // The copies have to be made now: matching the chapters moves entries of side 2 into the lists
    // of side 1, and lists gathered afterwards would mix the two bills.
    for (const CapitoloRaffronto& c : std::as_const(capitoli1))
        tutte1 += c.voci;
    for (const CapitoloRaffronto& c : std::as_const(capitoli2))
        tutte2 += c.voci;
    UnisceDoppioniCapitoli(capitoli1, r.lati[0].formatoQuantita, formatoImporti);
    UnisceDoppioniCapitoli(capitoli2, r.lati[1].formatoQuantita, formatoImporti);
    RiempieRaffrontoCapitoli(r, capitoli1, capitoli2);
    // The whole-bill lists are folded again from the single entries, since an article repeated in
    // different chapters becomes one row in this grid.
    UnisceDoppioniComplessivo(tutte1, r.lati[0].formatoQuantita, formatoImporti);
    UnisceDoppioniComplessivo(tutte2, r.lati[1].formatoQuantita, formatoImporti);
    RiempieRaffrontoComplessivo(r, std::move(tutte1), tutte2);
}

QString Raffronto::ImportoNettoRaffronto(int lato, const QString& importo, const SceltaImporti& scelta) const
{
    if (importo.isEmpty())
        return importo;
    const LatoRaffronto& s = lati.at(size_t(lato & 1));
    const double a = ValNumero(importo);
    double d = 0;
    const double l = ValNumero(lati[0].ribasso);
    const double b = ValNumero(s.sicurezza);
    const double m = ValNumero(s.lavori);
    // The gross amount stands when the tender has no rebate, net amounts are not chosen,
    // percentage and safety are both zero, or the side is a project and the choice leaves projects
    // out.
    const bool senzaRibasso = gara == TipoGara::RibassoNullo || !scelta.netti || (l == 0 && b == 0)
        || (s.progetto && !scelta.applicaProgetto);
    // Without a contract percentage there is nothing to take off (nor a safety share to keep).
    if (!senzaRibasso && l != 0) {
        d = a * l / 100;
        // The safety share of the amount is freed from the rebate. With a percentage of -10,
        // amount 1000, safety 50 and works 1000, d starts at -100, the share is 50 and 5 is given
        // back, so the net amount is 905. For a safety amount of zero or more, this test also
        // keeps the division away from m = 0.
        if (b < m) {
            const double quota = b * a / m;
            d += ArrotondaLontano(quota * (-l) / 100, DecimaliModello(nMoneta(valuta, valuta, decimali)));
        }
    }
    return Formatta(a + d, valuta, valuta, decimali);
}

void Raffronto::CalcolaTotaliRaffronto(const SceltaImporti& scelta)
{
    auto formatta = [this](double v) { return Formatta(v, valuta, valuta, decimali); };
    // Totals are added from the shown texts and not from unrounded values, so they agree with the
    // amounts printed in the rows.
    auto valore = [](const QString& testo) { return ValNumero(CompattaLire(QString(testo))); };
    double a1 = 0, a2 = 0, g1 = 0, g2 = 0;
    auto passa = [&](GrigliaRaffronto& g, bool soloPrimoTotale) {
        a1 = a2 = 0;
        for (RigoRaffronto& r : g) {
            auto& c = r.celle;
            switch (r.tipo) {
            case TipoRigoRaffronto::Articolo:
                // The net amount starts from the gross text kept in the row, not from the cell, so
                // changing the choice back restores the earlier figures.
                c[CR::Importo1] = ImportoNettoRaffronto(0, r.lordi[0], scelta);
                c[CR::Importo2] = ImportoNettoRaffronto(1, r.lordi[1], scelta);
                a1 += valore(c[CR::Importo1]);
                a2 += valore(c[CR::Importo2]);
                c[CR::DifImporto] = formatta(valore(c[CR::Importo2]) - valore(c[CR::Importo1]));
                break;
            case TipoRigoRaffronto::Testata:
            case TipoRigoRaffronto::Sommano:
                c[CR::DifQuantita].clear();
                c[CR::DifImporto].clear();
                break;
            case TipoRigoRaffronto::Totale:
                c[CR::Importo1] = formatta(a1);
                c[CR::Importo2] = formatta(a2);
                c[CR::DifImporto] = formatta(a2 - a1);
                // The general total grows at the chapter totals: chapters of 100 and 250 leave g1
                // at 350. The chapter sums then restart from zero for the next heading.
                g1 += a1;
                g2 += a2;
                a1 = a2 = 0;
                if (soloPrimoTotale)
                    return;
                break;
            case TipoRigoRaffronto::TotaleComplessivo:
                c[CR::Importo1] = formatta(g1);
                c[CR::Importo2] = formatta(g2);
                c[CR::DifImporto] = formatta(g2 - g1);
                break;
            }
        }
    };
    passa(capitoli, false);
    // g1 and g2 still hold the chapters' sums in this second pass, but this grid is built without
    // a TotaleComplessivo row that would show them.
    passa(complessivo, true);
    // A summary already filled holds copies of the old totals and has to be emptied before it can
    // be refilled; an empty one waits until it is asked for.
    if (!sintetico.isEmpty()) {
        sintetico.clear();
        RiempieRaffrontoSintetico();
    }
}

void Raffronto::RiempieRaffrontoSintetico()
{
    if (!sintetico.isEmpty())
        return;
    const RigoRaffronto* testata = nullptr;
    for (const RigoRaffronto& r : std::as_const(capitoli)) {
        switch (r.tipo) {
        case TipoRigoRaffronto::Testata: testata = &r; break;
        case TipoRigoRaffronto::Totale:
            if (testata) {
                // The total row is copied with its figures and takes the part and title of the
                // last heading seen. The summary therefore shows amounts only if the totals were
                // calculated before.
                RigoRaffronto rigo = r;
                rigo.celle[CR::Articolo] = testata->celle[CR::Articolo];
                rigo.celle[CR::Testo] = testata->celle[CR::Testo];
                sintetico.append(rigo);
            }
            break;
        case TipoRigoRaffronto::Sommano:
        case TipoRigoRaffronto::TotaleComplessivo: sintetico.append(r); break;
        case TipoRigoRaffronto::Articolo: break;
        }
    }
}

bool Raffronto::OpzioniVisibili() const
{
    return gara == TipoGara::MassimoRibasso;
}

bool Raffronto::ControlloVisibile() const
{
    // The choice about projects has a meaning only when exactly one of the two sides is a project.
    return OpzioniVisibili() && lati[0].progetto != lati[1].progetto;
}

SceltaImporti Raffronto::SceltaIniziale() const
{
    SceltaImporti s;
    if (!OpzioniVisibili())
        return s;
    // A project against another kind of bill starts with gross amounts and the project left out.
    // Two projects start with gross amounts too, but with applicaProgetto set; two bills that are
    // not projects start with net amounts.
    s.applicaProgetto = !ControlloVisibile();
    s.netti = !lati[0].progetto && !lati[1].progetto;
    return s;
}

QString TestoPerStampa(const QString& testo)
{
    const QString acapo = QStringLiteral("\r\n");
    QString t = testo;
    while (t.startsWith(acapo))
        t.remove(0, 2);
    while (t.endsWith(acapo)) {
        t.chop(2);
        // Trimming inside the loop uncovers a break that stood before trailing blanks, so closing
        // lines made of spaces go as well.
        t = TrimSpaziDestra(t);
    }
    t = TrimSpazi(t);
    if (t.size() < 170)
        return t;
    // The search runs backwards from index 79, so p is at most 80. It serves below as the length
    // of the tail: a blank at index 74 gives p 75 and a tail of the last 75 characters.
    const qsizetype p = t.lastIndexOf(QLatin1Char(' '), 79) + 1; // 1-based position, 0 when none
    // A text with no blank among its first 80 characters is returned whole.
    if (p <= 0)
        return t;
    const QString coda = TrimSpazi(t.right(p));
    // The head ends at the first blank from index 79 on, so a word that crosses that point is kept
    // entire and the head may pass 80 characters.
    const qsizetype spazio = t.indexOf(QLatin1Char(' '), 79);
    const QString testa = TrimSpazi(spazio < 0 ? t : t.left(spazio));
    const QString fisso(Segno::SpazioFisso);
    return testa + fisso + QStringLiteral("...") + fisso + coda;
}
