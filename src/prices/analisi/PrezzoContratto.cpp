/*
 * Works out what a new price costs under the contract, by the average rebate of similar items, by
 * the rebate on the whole work, or as an agreed amount, and prints the reasoning as RTF. Bill rows
 * become candidate items with a rebate each, and CalcoloPrezzoContratto holds them with the chosen
 * method, the rebate and the resulting price. Avvia comes first and clears the method; the amounts
 * and currency must be in place before a method is set or a record restored, because both can
 * recalculate at once. Two helpers borrow program-wide values for the length of a call and put
 * them back.
 */
#include "prices/analisi/PrezzoContratto.h"

#include "prices/ricerca/RicercaPrezzi.h"

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfImpaginazione.h"
#include "core/RtfScrittore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

NuovoPrezzoContratto NuovoPrezzoDaRiga(const QString& riga)
{
    // value() yields an empty string for a field the line lacks, so a short line is accepted. A
    // missing seventh field also replaces the struct's default price list with an empty one.
    const QStringList c = riga.split(QLatin1Char('\t'));
    NuovoPrezzoContratto n;
    n.codice = c.value(0);
    n.numero = c.value(1);
    n.descrizione = c.value(2);
    n.unita = c.value(3);
    n.prezzoProgetto = c.value(4);
    n.prezzoContratto = c.value(5);
    n.tariffa = c.value(6);
    n.ribasso = c.value(7);
    return n;
}

QString PrezzoVoceAdeguato(const QString& tariffa, const QString& prezzo)
{
    // The adjustment is told its price list through the global, so the global is set for this call
    // only. It rewrites its argument, hence the local copy of the price.
    ConservaValore<QString> tariffaCorrente(TariffaCorrente);
    TariffaCorrente = tariffa;
    QString p = prezzo;
    AdeguaPrezzoTariffa(p, -1);
    return p;
}

QList<VoceSimilare> VociSimilari(const TabellaVoci& voci, const QString& codice, const QString& tariffa,
                                 const AdeguaPrezzoVoce& adegua)
{
    // The table stays in item-number order for its other readers: the key order is an index.
    QList<int> ordine;
    // Row 0 is left out: items start at row 1.
    for (int r = 1; r < voci.Righe(); ++r)
        ordine << r;
    // Equal keys keep their table order, so among rows with the same code the one that comes first
    // in the table is kept.
    std::stable_sort(ordine.begin(), ordine.end(), [&voci](int a, int b) {
        return voci.VistaCella(a, ColChiave).compare(voci.VistaCella(b, ColChiave), Qt::CaseInsensitive) < 0;
    });

    auto senzaAsterisco = [](QString p) {
        if (p.startsWith(QLatin1Char('*')))
            p.remove(0, 1);
        return p;
    };
    QList<VoceSimilare> righe;
    QString precedente;
    bool primo = true;
    for (const int r : std::as_const(ordine)) {
        const QString ar = TrimSpazi(voci.Cella(r, ColArticolo));
        const QString um = TrimSpazi(voci.Cella(r, ColUnita));
        // Only the row just before is compared, which works because the sort brings rows with the
        // same key together. The flag for the first row stops an empty code there from matching
        // the still empty previous code.
        const bool ripetuto = !primo && ar == precedente;
        primo = false;
        // Updated before the filters below, so when the first row of a code is dropped for its
        // percentage unit, the following rows with that code are dropped as well.
        precedente = ar;
        if (ripetuto || um == QLatin1String("%") || um == QLatin1String("%%"))
            continue;
        VoceSimilare v;
        v.codice = ar;
        v.np = TrimSpazi(voci.Cella(r, ColNuovoPrezzo)).right(2);
        v.testo = voci.Cella(r, ColTesto);
        v.unita = um;
        v.tariffa = TrimSpazi(voci.Cella(r, ColTariffa));
        const QString listino = adegua(v.tariffa, TrimSpazi(voci.Cella(r, ColPrezzoTariffa)));
        const QString pu = TrimSpazi(voci.Cella(r, ColPrezzoCorretto));
        const QString puc = TrimSpazi(voci.Cella(r, ColPrezzoContratto));
        // The item's own project price wins over the price list, and the contract price below
        // follows the same rule with its own column. The asterisk goes before the texts are read
        // as numbers for the rebate.
        v.progetto = senzaAsterisco(pu.isEmpty() ? listino : adegua(v.tariffa, pu));
        v.contratto = senzaAsterisco(puc.isEmpty() ? listino : adegua(v.tariffa, puc));
        v.ribasso = RibassoArticolo(ValNumero(v.progetto), ValNumero(v.contratto));
        if (v.codice + v.tariffa == codice + tariffa)
            continue;
        righe << v;
    }
    return righe;
}

ImportiLavori ImportiLavoriContratto()
{
    ImportiLavori importi;
    // Filled in before any early return, so the contract amount survives when the project of
    // reference cannot be found or read.
    importi.contratto = ValNumero(CompattaLire(QString(ContrattoLavoro.ImportoContratto)));
    const QString nome = ComputiRiferimento(SlotCorrente, 0);
    if (nome.isEmpty() || !NomeSicuro(nome))
        return importi;
    const QString percorso = TrovaPercorso(UnisciPercorso(EstraeCartella(PercorsoComputo()), nome));
    QStringList testata;
    // The size check protects the access to the fifth heading field below.
    if (percorso.isEmpty() || !LeggeTestataComputo(percorso, testata) || testata.size() < 5)
        return importi;
    // The reading leaves its shares in the program's last values: they are put back.
    ConservaValore<double> sicurezza(UltimaSicurezza);
    ConservaValore<double> manodopera(UltimaManodopera);
    // Cleared so that a share the reading does not set counts as zero instead of keeping a value
    // from an earlier bill.
    UltimaSicurezza = 0;
    UltimaManodopera = 0;
    double lavori = 0;
    QString totale;
    LeggeOneriComputo(lavori, testata.at(4), totale);
    // With works of 100000, safety 3000 and labour 20000 the project amount is 77000.
    importi.progetto = lavori - UltimaSicurezza - UltimaManodopera;
    return importi;
}

void CalcoloPrezzoContratto::Avvia(const NuovoPrezzoContratto& prezzo, const QList<VoceSimilare>& similari)
{
    nuovo = prezzo;
    voci = similari;
    metodo_ = MetodoContratto::Nessuno;
    ribasso_.clear();
    // O.K. without a choice must not blank the price the opener had.
    prezzo_ = prezzo.prezzoContratto;
}

// Switching to the agreed method keeps the price worked out so far as a starting point and drops
// only the rebate. The other methods overwrite the price through Ricalcola.
void CalcoloPrezzoContratto::ImpostaMetodo(MetodoContratto metodo)
{
    metodo_ = metodo;
    if (metodo == MetodoContratto::Concordato) {
        ribasso_.clear();
        if (prezzo_.isEmpty())
            prezzo_ = nuovo.prezzoContratto;
        return;
    }
    Ricalcola();
}

void CalcoloPrezzoContratto::Marca(int voce)
{
    // An index outside the list is ignored.
    if (voce < 0 || voce >= voci.size())
        return;
    voci[voce].marcata = !voci[voce].marcata;
    // The mark changes under any method, but the price follows only while items count. Marks made
    // under another method take effect when the similar-items method is set again.
    if (SceltaVoci())
        Ricalcola();
}

void CalcoloPrezzoContratto::ImpostaConcordato(const QString& testo)
{
    // Passing through a number gives the typed text the same format as calculated prices. The
    // method is not checked here, so the caller must have set the agreed one.
    prezzo_ = moneta.Testo(moneta.Valore(testo));
}

// Must not run under the agreed method, which would fall into the average of the marked items and
// lose the typed price. ImpostaMetodo returns before it and Marca asks SceltaVoci first.
void CalcoloPrezzoContratto::Ricalcola()
{
    const double progetto = PrezzoProgetto();
    if (metodo_ == MetodoContratto::InteroLavoro) {
        ribasso_ = RibassoInteroLavoro(importi.progetto, importi.contratto);
    } else {
        // An item without a rebate (project price 0) has nothing to give the average.
        QStringList ribassi;
        for (const VoceSimilare& v : std::as_const(voci)) {
            if (v.marcata && !v.ribasso.isEmpty())
                ribassi << v.ribasso;
        }
        ribasso_ = RibassoMedio(ribassi);
    }
    prezzo_ = PrezzoConRibasso(progetto, ribasso_, moneta);
}

// Expects the unmarked items left by Avvia, since marks are only added. A stored code that is no
// longer among the items is skipped without notice.
void CalcoloPrezzoContratto::Ripristina(const QString& record)
{
    const DatiPrezzoContratto dati = LeggeDatiContratto(record);
    if (dati.metodo == MetodoContratto::Nessuno)
        return;
    // Set before ImpostaMetodo on purpose: the agreed method keeps this price, while the two
    // calculated methods replace it, and the rebate, with values from the current items and
    // amounts.
    prezzo_ = dati.prezzo;
    if (dati.metodo == MetodoContratto::ArticoliSimilari) {
        for (const ArticoloSimilare& s : dati.similari) {
            for (VoceSimilare& v : voci) {
                if (v.codice == s.codice) {
                    v.marcata = true;
                    break;
                }
            }
        }
    }
    if (dati.metodo == MetodoContratto::InteroLavoro && !InteroLavoroPossibile()) {
        // The method can no longer be chosen: the stored price stays until the user picks one.
        metodo_ = MetodoContratto::Nessuno;
        ribasso_ = dati.ribasso;
        return;
    }
    ImpostaMetodo(dati.metodo);
}

QString CalcoloPrezzoContratto::Record() const
{
    DatiPrezzoContratto dati;
    // With no method and no marks, a price of "90,00" and no rebate give a Tab followed by
    // "/90,00". That reads back as similar items with none chosen, so Ripristina will then
    // recalculate instead of keeping the price.
    dati.metodo = metodo_ == MetodoContratto::Nessuno ? MetodoContratto::ArticoliSimilari : metodo_;
    dati.prezzo = prezzo_;
    dati.ribasso = ribasso_;
    if (dati.metodo == MetodoContratto::ArticoliSimilari) {
        for (const VoceSimilare& v : voci) {
            if (v.marcata)
                dati.similari << ArticoloSimilare{v.codice, v.progetto, v.contratto};
        }
    }
    return ComponeDatiContratto(dati);
}

CalcoloPrezzoContratto CalcoloDaRecord(const NuovoPrezzoContratto& nuovo, const QString& record,
                                       const ImportiLavori& importi, const MonetaAnalisi& moneta)
{
    QList<VoceSimilare> voci;
    // Prices come from the record, not from today's bill, so the document shows the figures the
    // choice was based on. The items start unmarked and Ripristina marks them by code.
    for (const ArticoloSimilare& s : LeggeDatiContratto(record).similari) {
        VoceSimilare v;
        v.codice = s.codice;
        v.progetto = s.progetto;
        v.contratto = s.contratto;
        v.ribasso = RibassoArticolo(ValNumero(s.progetto), ValNumero(s.contratto));
        voci << v;
    }
    CalcoloPrezzoContratto calcolo;
    calcolo.moneta = moneta;
    calcolo.Avvia(nuovo, voci);
    // Needed before Ripristina, which checks these amounts to decide whether the whole-work method
    // can still apply.
    calcolo.importi = importi;
    calcolo.Ripristina(record);
    return calcolo;
}

namespace {

// The closing blank ends the control word, so text that follows is not read as part of it.
const QString FineParagrafo = QStringLiteral("\\par ");

QString Grassetto(const QString& testo)
{
    return QStringLiteral("{\\b ") + RtfTesto(testo) + QLatin1Char('}');
}

// The rebate as a plain number, no sign and no zero before the point (".5").
QString RibassoSenzaSegno(const QString& ribasso)
{
    // Fifteen significant digits without trailing zeros: "-10.000" becomes "10" and "-0.500"
    // becomes "0.5", then ".5" below.
    QString testo = QString::number(std::fabs(ValNumero(ribasso)), 'g', 15);
    if (testo.startsWith(QLatin1String("0.")))
        testo.remove(0, 1);
    return testo;
}

} // namespace

// Prints the state as it stands and recalculates nothing, so the calculation must be complete
// beforehand. An agreed price takes one line and returns; a state with no method is printed as
// similar items.
void diContrattoRTF(RtfScrittore& rtf, const CalcoloPrezzoContratto& c, const QString& simbolo)
{
    const NuovoPrezzoContratto& n = c.nuovo;
    const QString chiusura =
        RtfTesto(QStringLiteral(" =  ") + simbolo + QStringLiteral(" / ") + n.unita + QStringLiteral("  "))
        + Grassetto(c.Prezzo());
    GruppoRtf gruppo(rtf, QStringLiteral("\\plain\\f1"));
    rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\par"));
    // In RTF \tqr applies to the next \tx only, so the stops at 7655 and 9696 align right and 7938
    // aligns left.
    rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\tqr\\tx7655\\tx7938\\tqr\\tx9696"));
    if (c.Metodo() == MetodoContratto::Concordato) {
        rtf.Riga(QStringLiteral("\\par"));
        rtf.Riga(QStringLiteral("\\qc ") + Grassetto(QStringLiteral("Prezzo di Contratto")) + QStringLiteral(" ")
                 + Grassetto(QStringLiteral("concordato")) + chiusura + FineParagrafo);
        return;
    }
    rtf.Riga(QStringLiteral("{\\b\\ul PREZZO DI CONTRATTO:}") + FineParagrafo);
    if (c.Metodo() == MetodoContratto::InteroLavoro) {
        rtf.Riga(QStringLiteral("determinato sulla base del ribasso medio offerto:") + FineParagrafo);
        rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\tx3686\\tqr\\tx5670"));
        rtf.Riga(QStringLiteral("Importo dei Lavori di Progetto =\\tab ") + RtfTesto(simbolo) + QStringLiteral("\\tab ")
                 + RtfTesto(c.moneta.Testo(c.importi.progetto)) + QStringLiteral("\\line "));
        rtf.Riga(QStringLiteral("Importo dei Lavori come da Contratto =\\tab ") + RtfTesto(simbolo)
                 + QStringLiteral("\\tab ") + RtfTesto(c.moneta.Testo(c.importi.contratto)) + FineParagrafo);
    } else {
        rtf.Riga(QStringLiteral("determinato sulla base dei ribassi offerti per voci di categorie similari:") + FineParagrafo);
        rtf.Riga(QStringLiteral("\\par"));
        // Right edges of four columns; each row below must therefore write exactly four cells.
        const QList<int> bordi = {3686, 5245, 6804, 8080};
        ScriveDefinizioneRigaRtf(rtf, bordi, 1276, QString());
        rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\intbl\\qc ") + Grassetto(QStringLiteral("Articolo di Riferimento"))
                 + QStringLiteral("\\cell"));
        rtf.Riga(QStringLiteral("\\qc Prezzo di {\\charscalex150 Progetto}\\cell"));
        rtf.Riga(QStringLiteral("\\qc Prezzo di {\\charscalex150 Contratto}\\cell"));
        rtf.Riga(QStringLiteral("\\qc Ribaso\\line o Aumento\\cell"));
        rtf.Riga(QStringLiteral("\\row"));
        for (const VoceSimilare& v : c.voci) {
            if (!v.marcata)
                continue;
            ScriveDefinizioneRigaRtf(rtf, bordi, 1276, QString());
            // \pard clears the right alignment left by the previous row's cells, so the code
            // starts at the left.
            rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\intbl ") + RtfTesto(v.codice) + QStringLiteral("\\cell"));
            for (const QString& cella : {v.progetto, v.contratto, v.ribasso})
                rtf.Riga(QStringLiteral("\\qr ") + RtfTesto(cella) + QStringLiteral("\\cell"));
            rtf.Riga(QStringLiteral("\\row"));
        }
        // Resetting the paragraph drops \intbl, which ends the table before the text goes on.
        rtf.Riga(QStringLiteral("\\pard\\plain\\f1"));
    }
    // The sign is shown by wording and operator, so the value itself is printed without it.
    // Anything not starting with a minus is worded as an increase.
    const bool ribasso = c.Ribasso().startsWith(QLatin1Char('-'));
    const QString valore = RibassoSenzaSegno(c.Ribasso());
    rtf.Riga(QStringLiteral("\\par Per determinare il Prezzo di Contratto si dovr\\'e0 quindi applicare al Prezzo di "
                            "Applicazione ")
             + (ribasso ? QStringLiteral("il Ribasso ") : QStringLiteral("l'Aumento "))
             + QStringLiteral("Medio pari a:   ") + Grassetto(valore) + QStringLiteral("%,\\line"));
    rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\qj\\tqr\\tx7088\\tx7371\\tqr\\tx9639 per cui si avr\\'e0:") + FineParagrafo);
    // For a project price of "100,00", a rebate of "-10.000" and a price of "90,00" the line reads
    // 100,00 - 100,00 x 10%, then the symbol, the unit and 90,00.
    rtf.Riga(QStringLiteral("\\qc ") + Grassetto(QStringLiteral("Prezzo di Contratto")) + QStringLiteral(" = ")
             + RtfTesto(n.prezzoProgetto) + (ribasso ? QStringLiteral(" - ") : QStringLiteral(" + "))
             + RtfTesto(n.prezzoProgetto) + QStringLiteral(" x ") + RtfTesto(valore) + QStringLiteral("%") + chiusura
             + FineParagrafo);
    rtf.Riga(QStringLiteral("\\pard\\plain\\f1\\par"));
}
