/*
 * Keeps the items of a bill in line with the price archives and with the list of corrected
 * articles. Archive data are written to a row first and the corrections laid over them, then the
 * adopted price is worked out by the engine. The table may be the engine's own or another one,
 * which changes who writes the price. The recovery of missing data reads each key once and copies
 * the result to the other rows of that key.
 */
#include "worksheet/operazioni/ArticoliCorretti.h"

#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/ChiaviVoce.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QHash>
#include <algorithm>

namespace {

// The leading asterisk marks a tariff price whose item carries a correction; only one is taken
// off.
QString SenzaAsterisco(QString pt)
{
    pt = TrimSpazi(pt);
    if (pt.startsWith(QLatin1Char('*')))
        pt.remove(0, 1);
    return pt;
}

QString PercentualeLavoro(const QString& campo)
{
    // A zero percentage is stored as an empty cell: "0" becomes "", while "12.5" stays as it is
    // typed.
    return ValNumero(campo) == 0 ? QString() : campo;
}

QString TestoConAcapi(QString testo)
{
    // Each line break of two characters becomes two AcapoTesto characters, so the length of the
    // text does not change.
    return testo.replace(QStringLiteral("\r\n"), QString(2, Segno::AcapoTesto));
}

// The adopted price of row riga written to its "prz", on whichever table the row is in.
void PrezzoDellaRiga(MotoreComputo& m, TabellaVoci& voci, int riga)
{
    const QString um = voci.Cella(riga, ColUnita);
    const QString pt = voci.Cella(riga, ColPrezzoTariffa);
    const QString pu = voci.Cella(riga, ColPrezzoCorretto);
    const double puc = ValNumero(voci.Cella(riga, ColPrezzoContratto));
    const QString ta = voci.Cella(riga, ColTariffa);
    // The engine is given the row number only when the row is in its own table. For another table
    // it gets 0 and the price it returns is written here; the same number would point to an
    // unrelated item of the engine's.
    if (&voci == &m.voci) {
        m.PrezzoAdottato(riga, pt, pu, puc, um, ta);
        return;
    }
    const double prezzo = m.PrezzoAdottato(0, pt, pu, puc, um, ta);
    // Percentage items keep the price as a general number, without the formatting of amounts.
    const bool percento = um == QLatin1String("%") || um == QLatin1String("%%");
    voci.ImpostaCella(riga, ColPrezzo, percento ? NumeroGenerale(prezzo) : m.TestoImporto(prezzo));
}

// Writes what the archive gives of the article of row riga.
void ScriveDatiArchivio(MotoreComputo& m, TabellaVoci& voci, int riga, const DatiArticolo& d)
{
    // The cells come first and the price last, because PrezzoDellaRiga reads unit, tariff price
    // and contract price back from the row.
    voci.ImpostaCella(riga, ColUnita, d.unita);
    voci.ImpostaCella(riga, ColTesto, TestoConAcapi(d.esteso));
    voci.ImpostaCella(riga, ColPrezzoTariffa, d.prezzo);
    voci.ImpostaCella(riga, ColPrezzoContratto, d.contratto);
    QString mat, sit;
    IncidenzeVoce(d.incidenze, mat, sit);
    voci.ImpostaCella(riga, ColManodoperaTariffa, mat);
    voci.ImpostaCella(riga, ColSicurezzaTariffa, sit);
    PrezzoDellaRiga(m, voci, riga);
}

// An item no archive holds: an article without code whose amount does not change.
void ConverteSenzaCodice(TabellaVoci& voci, int riga)
{
    // The text has to be composed before code and tariff are overwritten below. Article "A.1" of
    // tariff "T" with text "Scavo" becomes "Ex Articolo A.1 di T. Scavo".
    const QString testo = QStringLiteral("Ex Articolo ") + voci.Cella(riga, ColArticolo) + QStringLiteral(" di ")
        + voci.Cella(riga, ColTariffa) + QStringLiteral(". ") + voci.Cella(riga, ColTesto);
    voci.ImpostaCella(riga, ColTesto, testo);
    voci.ImpostaCella(riga, ColNuovoPrezzo, QString());
    voci.ImpostaCella(riga, ColArticolo, QStringLiteral("SenzaCodice"));
    // The price in use becomes the corrected price, which is what keeps the amount unchanged.
    voci.ImpostaCella(riga, ColPrezzoCorretto, voci.Cella(riga, ColPrezzo));
    // With an empty tariff the row no longer counts as a price-list article, and a later recovery
    // passes over it.
    voci.ImpostaCella(riga, ColTariffa, QString());
    voci.ImpostaCella(riga, ColChiave, QString(10, QLatin1Char('z')) + Segno::Separatore2);
}

} // namespace

bool ArticoloDiListino(QStringView ta)
{
    // Items without a tariff, lump-sum works and internal prices have no corrections looked up
    // through their row.
    return !ta.isEmpty() && ta != Archivi::CorpiDopera && ta != Archivi::PrezziInterni;
}

void TogliCorrezioniVoce(TabellaVoci& voci, int riga)
{
    for (ColonnaVoce c :
         {ColPrezzoCorretto, ColPrezzoContratto, ColNuovoPrezzo, ColTestoRidotto, ColManodopera, ColSicurezza}) {
        // Cells that are already empty are not written again.
        if (!voci.VistaCella(riga, c).isEmpty())
            voci.ImpostaCella(riga, c, QString());
    }
}

CorrettiDelRicalcolo CorrettiNelRicalcolo(const MotoreComputo& m)
{
    // This test comes first: when corrections are not applied, or during an import, the rows are
    // left as they are and not even stripped.
    if (!m.ctx.applicaCorretti || ModoScambio == Modo::Importa)
        return CorrettiDelRicalcolo::Niente;
    // With no corrected article recorded no entry is looked for.
    return ListaCorretti(m.ctx.slot).size() < 2 ? CorrettiDelRicalcolo::Togli : CorrettiDelRicalcolo::Tutto;
}

// The mode decides how far the work goes. Ricalcolo only reports that an entry exists, or strips
// the row when there is none; SoloPrezzi writes the price cells and returns the price; the other
// modes also write labour, safety and reduced text. With a row outside the table nothing is
// written, and the entry is found through chiave alone.
EsitoCorretti ArticoliCorretti(MotoreComputo& m, TabellaVoci& voci, int riga, ModoCorretti modo, const QString& chiave,
                               const PrelievoArticolo& preleva)
{
    EsitoCorretti esito;
    if (ModoScambio == Modo::Importa)
        return esito;
    const bool conVoce = riga >= 1 && riga < voci.Righe();
    const QStringList& lista = ListaCorretti(m.ctx.slot);
    // With no corrected article recorded no entry is looked for: the item's code and key are
    // not copied for that.
    const bool senzaLista = lista.size() < 2;
    QString cercata = chiave;
    // The code is copied only where it is used: in the search of the list, or by Applica when it
    // asks the archive.
    const QString ar = conVoce && (!senzaLista || modo == ModoCorretti::Applica) ? voci.Cella(riga, ColArticolo)
                                                                                 : QString();
    // A key given by the caller wins over the row's own and skips the test on the tariff.
    if (cercata.isEmpty()) {
        if (!conVoce || !ArticoloDiListino(voci.VistaCella(riga, ColTariffa)))
            return esito;
        if (!senzaLista)
            cercata = voci.Cella(riga, ColChiave);
    }
    const QString dati = senzaLista ? QString() : DatiCorrettoVoce(lista, cercata, ar);

    if (dati.isEmpty()) {
        // Without an entry these two modes leave the row untouched, old corrections included.
        if (!conVoce || modo == ModoCorretti::SoloPrezzi || modo == ModoCorretti::Blocco)
            return esito;
        // A recalculation strips every row without an entry; otherwise only a row whose tariff
        // price still has the asterisk, the trace of a correction since removed from the list, is
        // put back.
        if (modo == ModoCorretti::Ricalcolo || voci.Cella(riga, ColPrezzoTariffa).startsWith(QLatin1Char('*'))) {
            if (modo == ModoCorretti::Applica && preleva) {
                const DatiArticolo d = preleva(voci.Cella(riga, ColTariffa), ar);
                if (d.Trovato())
                    ScriveDatiArchivio(m, voci, riga, d);
            }
            TogliCorrezioniVoce(voci, riga);
        }
        return esito;
    }

    esito.trovato = true;
    if (modo == ModoCorretti::Ricalcolo)
        return esito;
    const QStringList campi = CampiCorretto(dati);
    QString pt;
    if (conVoce) {
        // Taking the asterisk off before adding it keeps exactly one however often this runs:
        // "12.50" and "*12.50" both end as "*12.50". The bare price in pt is also what the price
        // calculation below needs.
        pt = SenzaAsterisco(voci.Cella(riga, ColPrezzoTariffa));
        voci.ImpostaCella(riga, ColPrezzoTariffa, QLatin1Char('*') + pt);
        voci.ImpostaCella(riga, ColNuovoPrezzo, campi.value(1));
        // An entry always records the unit; one read without it keeps the item's.
        if (!campi.value(2).isEmpty())
            voci.ImpostaCella(riga, ColUnita, campi.value(2));
        voci.ImpostaCella(riga, ColPrezzoCorretto, campi.value(3));
        voci.ImpostaCella(riga, ColPrezzoContratto, campi.value(4));
        voci.ImpostaCella(riga, ColRiferimento, campi.value(6));
        // In a variant the contract price is taken as the price directly; in SoloPrezzi the price
        // calculated below then replaces it.
        if (m.ctx.variante)
            voci.ImpostaCella(riga, ColPrezzo, campi.value(4));
    }
    if (modo == ModoCorretti::SoloPrezzi) {
        // Without a row the tariff comes from the entry itself and pt is empty.
        const QString ta = conVoce ? voci.Cella(riga, ColTariffa) : campi.value(5);
        // Through the price list's increments whatever the unit, as the entry's prices are.
        esito.prezzo = m.PrezzoAdottato(0, pt, campi.value(3), ValNumero(campi.value(4)), QString(), ta);
        if (conVoce)
            voci.ImpostaCella(riga, ColPrezzo, m.TestoImporto(esito.prezzo));
        return esito;
    }
    if (conVoce) {
        voci.ImpostaCella(riga, ColManodopera, PercentualeLavoro(campi.value(7)));
        voci.ImpostaCella(riga, ColSicurezza, PercentualeLavoro(campi.value(8)));
        voci.ImpostaCella(riga, ColTestoRidotto, campi.value(9));
    }
    return esito;
}

// True when the archive had the article and its data were written; on false the row has not been
// touched.
bool CompletaVoceDaArchivio(MotoreComputo& motore, TabellaVoci& voci, int riga, const PrelievoArticolo& preleva)
{
    const QString tariffa = voci.Cella(riga, ColTariffa);
    if (tariffa.isEmpty() || !preleva)
        return false;
    const DatiArticolo d = preleva(tariffa, voci.Cella(riga, ColArticolo));
    if (!d.Trovato())
        return false;
    ScriveDatiArchivio(motore, voci, riga, d);
    return true;
}

// A primo of 0 means the whole table and ignores the ultimo passed in. Returns how many rows were
// turned into articles without code.
int RecuperaDatiMancanti(MotoreComputo& m, int primo, int ultimo, const OpzioniRecupero& o, Messaggi& messaggi)
{
    TabellaVoci& voci = m.voci;
    if (voci.Righe() < 2 || !o.preleva)
        return 0;
    const bool tutte = primo == 0;
    if (tutte) {
        primo = 1;
        ultimo = voci.Righe() - 1;
        // Archives changed on disk since they were last read must be read afresh.
        QString u(Marcatori::SenzaCodice), p, c, e, r;
        Messaggi ignorati;
        PrelevaArticolo(u, p, c, e, r, ignorati);
    }
    ultimo = std::min(ultimo, voci.Righe() - 1);

    // Items of one key are read once: the first found gives its data to the others.
    QList<int> ordine;
    for (int i = primo; i <= ultimo; ++i)
        ordine << i;
    // The sort brings equal keys together, and being stable it leaves the lowest row first in each
    // group. With keys b, a, B in rows 1 to 3 the order is 2, 1, 3: row 1 is read from the archive
    // and row 3 copies it.
    std::stable_sort(ordine.begin(), ordine.end(), [&voci](int a, int b) {
        return voci.VistaCella(a, ColChiave).compare(voci.VistaCella(b, ColChiave), Qt::CaseInsensitive) < 0;
    });

    // Cells that a row takes from the first row of its key; number, code, tariff and key are not
    // among them.
    static const ColonnaVoce copiate[] = {
        ColPrezzoTariffa, ColPrezzoCorretto, ColNuovoPrezzo,       ColPrezzoContratto,  ColPrezzo, ColUnita,
        ColManodopera,    ColSicurezza,      ColManodoperaTariffa, ColSicurezzaTariffa, ColTesto,  ColTestoRidotto};
    int convertiti = 0;
    for (qsizetype n = 0; n < ordine.size();) {
        const int j = ordine.at(n);
        const QString chiave = voci.Cella(j, ColChiave);
        qsizetype fine = n + 1;
        while (fine < ordine.size()
               && voci.VistaCella(ordine.at(fine), ColChiave).compare(chiave, Qt::CaseInsensitive) == 0)
            ++fine;
        const QString ta = voci.Cella(j, ColTariffa);
        if (ta.isEmpty()) {
            n = fine;
            continue;
        }
        const DatiArticolo d = o.preleva(ta, voci.Cella(j, ColArticolo));
        if (!d.Trovato()) {
            // During a tariff replacement the rows not found stay as they are and are not counted.
            if (!o.sostituzioneTariffa) {
                for (qsizetype x = n; x < fine; ++x) {
                    ConverteSenzaCodice(voci, ordine.at(x));
                    ++convertiti;
                }
            }
            n = fine;
            continue;
        }
        ScriveDatiArchivio(m, voci, j, d);
        // For a range the work ends with the first article found, in key order; corrections,
        // copies and the recalculation belong to the whole table only.
        if (!tutte)
            break;
        const QString um = voci.Cella(j, ColUnita);
        // The correction must be applied before the copies below, so that the other rows of the
        // key receive the corrected prices too.
        if (ta != Archivi::PrezziInterni && um != QLatin1String("%%"))
            ArticoliCorretti(m, voci, j, ModoCorretti::SoloPrezzi);
        else
            voci.ImpostaCella(j, ColTestoRidotto, TestoConAcapi(d.ridotto));
        for (qsizetype x = n + 1; x < fine; ++x) {
            for (ColonnaVoce c : copiate)
                voci.ImpostaCella(ordine.at(x), c, voci.VistaCella(j, c));
        }
        n = fine;
    }
    if (tutte) {
        // One recalculation after all the rows, since prices may have changed anywhere in the
        // table.
        m.NuovoRicalcolo(0);
        if (convertiti > 0)
            messaggi.append({TipoMessaggio::Informazione, MessaggiComputo::ArticoliNonInArchivio});
    }
    return convertiti;
}

// The list goes in pairs: code and tariff in one string, unit and price in the next, each split by
// a tab. Articles the archive no longer has drop out, and so does a last string without its pair.
void RicostruisceListaRif(QStringList& listaRif, const PrelievoArticolo& preleva)
{
    QStringList unite;
    // Each pair is joined into one string so that sorting cannot separate its halves; afterwards
    // only code and tariff are read back, as unit and price are taken afresh from the archive.
    for (qsizetype i = 0; i + 1 < listaRif.size(); i += 2)
        unite << listaRif.at(i) + QLatin1Char('\t') + listaRif.at(i + 1);
    std::sort(unite.begin(), unite.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList nuova;
    for (const QString& u : unite) {
        const QStringList campi = u.split(QLatin1Char('\t'));
        const QString codice = campi.value(0);
        const QString tariffa = campi.value(1);
        const DatiArticolo d = preleva ? preleva(tariffa, codice) : DatiArticolo{};
        if (!d.Trovato())
            continue;
        nuova << codice + QLatin1Char('\t') + tariffa << d.unita + QLatin1Char('\t') + d.prezzo;
    }
    listaRif = nuova;
}
