/*
 * Prepares the figures, row texts and RTF pieces shared by the accounting documents.
 * CifreContabili::DalMotore takes the totals from the worksheet engine once, and the printing
 * helpers then work from that copy. A bill row goes through TestoVoceContabile for its description
 * and LeggeRigoRiepilogo for its raw fields, and ComponeRigoContabile joins the two into a
 * printable row. Row amounts follow the global currency and decimals of the work, whereas
 * CifreContabili::Importo uses those captured from the engine.
 */
#include "documents/DocumentiContabili.h"

#include "accounting/DatiGenerali.h"
#include "accounting/ListaSal.h"
#include "accounting/PrezzoRiferimento.h"
#include "core/AiutiFinestre.h"
#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/Frontespizio.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "core/Percorsi.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

// An official price list: its articles may have a short text of the user's.
bool TariffaUfficialeContabile(const QString& tariffa)
{
    return !tariffa.isEmpty() && tariffa != QLatin1String("Prezzi Interni") && tariffa != QLatin1String("CorpiDopera")
        && tariffa != Parola::PrezziInterni;
}

QString FormattaContabile(double valore)
{
    return Formatta(valore, QString(), ValutaLavoro, DecimaliImporti);
}

// An amount as the plain number text of the rows ("." before the decimals, no grouping).
QString NumeroContabile(double valore)
{
    return CompattaLire(FormattaContabile(valore));
}

} // namespace

QString CifreContabili::Importo(double valore) const
{
    return RtfTesto(Formatta(valore, QString(), valuta, decimali));
}

// Slot and statement number come from the engine's context, the contract figures from the global
// general data. The result is a snapshot: later changes to the bill do not reach it, so it has to
// be taken again.
CifreContabili CifreContabili::DalMotore(MotoreComputo& motore)
{
    CifreContabili c;
    const int slot = motore.ctx.slot;
    c.sal = motore.ctx.numeroSal;
    c.gara = ContrattoLavoro.Gara;
    LeggeRibassoContratto(c.percentuale, c.didascalia);
    c.didascalia.replace(QLatin1Char('.'), QLatin1Char(',')); // as the window shows it
    const DatiGeneraliLavoro& dati = DatiGenerali();
    c.contrattoVuoto = dati.ImportoContratto == 0;
    c.anticipazione = dati.certificato.Importi[Certificato::Anticipazione];
    c.recupero = dati.certificato.Importi[Certificato::PercentualeRecupero];
    c.listaSal = dati.ListaSal;
    c.valuta = motore.ctx.valuta;
    c.decimali = motore.ctx.decimaliImporti;
    c.simbolo = RtfTesto(SimboloValuta(c.valuta));
    // Without a positive slot both works amounts keep their defaults. The first statement has no
    // predecessors, so the earlier amount is summed only from the second one on.
    if (slot > 0) {
        c.lavoriPrecedenti = c.sal > 1 ? ImportiSalPrecedenti(slot, 0) : 0;
        c.lavoriComputo = ImportiComputo(slot);
    }
    c.extra = ImportoExtra(-1, -1);
    // The safety and labour panels as the totals bar computes them; the rebate figures are
    // the contract's, whatever the switches show.
    ConservaValore<double> r(UltimoRibasso), s(UltimaSicurezza), m(UltimaManodopera);
    const TotaliPannelli t = motore.CalcolaTotaliSotto();
    c.sicurezza = t.sicurezza;
    c.manodopera = t.manodopera;
    return c;
}

// Returns an empty string when certificates 1 to fino are all present, otherwise the message for
// the first one missing. With fino at 0 nothing is checked and the result is empty.
QString ControllaCertificatiPrecedenti(const CifreContabili& cifre, int fino)
{
    for (int k = 1; k <= fino; ++k) {
        // Certificate k sits at index k - 1, and a list that is too short gives an empty row,
        // which counts as missing. A row also counts as missing when its 15 characters from
        // position 28 are blank.
        const QString rigo = cifre.listaSal.value(k - 1);
        if (TrimSpazi(rigo).isEmpty() || TrimSpazi(rigo.mid(28, 15)).isEmpty())
            return TestoCertificatoMancante.arg(k);
    }
    return QString();
}

// Builds the RTF description of a row from the first text that is not blank: the row's own reduced
// text, the user's short text for an official list, then the full text. The two reference outputs
// are written only for rows measured in "%", so the caller must initialise them. The global
// TariffaCorrente is left on this row's price list.
QString TestoVoceContabile(const TabellaVoci& voci, int riga, MotoreComputo& motore, int larghezza,
                           QString* prezzoRiferimento, QString* unitaRiferimento, QHash<QString, bool>* brevi)
{
    const QString tariffa = TrimSpazi(voci.Cella(riga, ColTariffa));
    const QString codice = TrimSpazi(voci.Cella(riga, ColArticolo));
    TariffaCorrente = tariffa;
    QString testo = voci.Cella(riga, ColTestoRidotto);
    bool conBrevi = TariffaUfficialeContabile(tariffa);
    // The cache remembers for each price list whether its short-text file exists, so passing the
    // same hash for all rows saves repeated disk lookups. Without a cache the short text is tried
    // for each official row that has no reduced text.
    if (conBrevi && brevi) {
        auto trovata = brevi->constFind(tariffa);
        if (trovata == brevi->cend()) {
            const QString cartella = CartellaTariffa(tariffa);
            trovata = brevi->insert(
                tariffa,
                !cartella.isEmpty() && !TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Ridotti)).isEmpty());
        }
        conBrevi = *trovata;
    }
    if (TrimSpazi(testo).isEmpty() && conBrevi) {
        Messaggi ignorati; // an unreadable side file only means there is no short text of the user's
        GestisceRidottiIncidenze(testo, codice, 0, 0, ignorati);
    }
    if (TrimSpazi(testo).isEmpty())
        testo = voci.Cella(riga, ColTesto);
    testo.replace(QString(2, Segno::AcapoTesto), AcapoFile);
    // The cut falls on the first blank at or after 4 * larghezza, so that no word is split. With
    // larghezza 60 the limit is 240: if the next blank is at 245, 245 characters are kept; if none
    // follows, exactly 240.
    const int n = 4 * larghezza;
    const qsizetype blank = testo.size() > n ? testo.indexOf(QLatin1Char(' '), n) : -1;
    QString prima = testo.size() > n ? (blank < 0 ? testo.left(n) : testo.left(blank)) : testo;
    PulisceTesto(prima, QString());
    if (prima != testo)
        testo = prima + QStringLiteral(" ...");
    QString rtf = RtfTestoConAcapo(testo);
    // A percentage row also states which article it refers to and at what rate. The rate is the
    // part of the price cell after the last fixed space, or the whole cell when there is none.
    if (TrimSpazi(voci.Cella(riga, ColUnita)) == QLatin1String("%")) {
        QString prezzo = voci.Cella(riga, ColPrezzo);
        const qsizetype fisso = prezzo.lastIndexOf(Segno::SpazioFisso);
        if (fisso >= 0)
            prezzo = prezzo.mid(fisso + 1);
        const double percentuale = ValNumero(MettePunto(prezzo));
        const PrezzoDiRiferimentoVoce p = CalcolaPrezzoDiRiferimento(motore, voci, riga, percentuale);
        QString riferito = p.codice;
        // When the calculation gives no code, the reference written in the row is printed instead.
        if (riferito.isEmpty())
            riferito = TrimSpazi(voci.Cella(riga, ColRiferimento));
        rtf += QStringLiteral("\\par ")
            + RtfTesto(QStringLiteral("Prezzo Articolo ") + riferito + QStringLiteral(" al ")
                       + TrimSpazi(prezzo).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("%"));
        if (prezzoRiferimento)
            *prezzoRiferimento = p.trovato ? FormattaContabile(p.valore) : QString();
        if (unitaRiferimento)
            *unitaRiferimento = p.unita;
    }
    return rtf;
}

// Prefers the new-price code to the article code. A row with a reference leaves prezzo empty,
// because its cell holds a rate and not a plain price; only the unit is taken from the referenced
// article, when known.
CampiRiepilogo LeggeRigoRiepilogo(const TabellaVoci& voci, int riga, MotoreComputo& motore)
{
    CampiRiepilogo c;
    c.np = voci.Cella(riga, ColNuovoPrezzo);
    c.codice = TrimSpazi(c.np).isEmpty() ? voci.Cella(riga, ColArticolo) : c.np;
    c.riferimento = voci.Cella(riga, ColRiferimento);
    c.unita = voci.Cella(riga, ColUnita);
    if (TrimSpazi(c.riferimento).isEmpty()) {
        c.prezzo = FormattaContabile(ValNumero(voci.Cella(riga, ColPrezzo)));
    } else {
        QString prezzo = voci.Cella(riga, ColPrezzo);
        const qsizetype fisso = prezzo.lastIndexOf(Segno::SpazioFisso);
        if (fisso >= 0)
            prezzo = prezzo.mid(fisso + 1);
        const PrezzoDiRiferimentoVoce p = CalcolaPrezzoDiRiferimento(motore, voci, riga, ValNumero(MettePunto(prezzo)));
        if (!p.unita.isEmpty())
            c.unita = p.unita;
    }
    if (c.unita == QLatin1String("%%"))
        c.unita = QStringLiteral("%");
    c.quantita = voci.Cella(riga, ColQuantita);
    c.importo = voci.Cella(riga, ColImporto);
    return c;
}

// Joins description, codes and figures of one row, gross or net. The reference price and unit
// start empty, so they stay empty unless the row is a percentage one.
RigoContabile ComponeRigoContabile(TabellaVoci& voci, int riga, MotoreComputo& motore, bool netto, int larghezza,
                                   QHash<QString, bool>* brevi)
{
    RigoContabile r;
    QString prezzoRif, unitaRif;
    r.descrizione = TestoVoceContabile(voci, riga, motore, larghezza, &prezzoRif, &unitaRif, brevi);
    const CampiRiepilogo c = LeggeRigoRiepilogo(voci, riga, motore);
    r.codice = c.codice;
    QString prezzo = c.prezzo;
    QString unita = TrimSpazi(c.unita);
    // For a percentage row the price shown is that of the referenced article, already formatted;
    // its rate is in the description.
    if (TrimSpazi(voci.Cella(riga, ColUnita)) == QLatin1String("%")) {
        prezzo = prezzoRif;
        if (!unitaRif.isEmpty())
            unita = unitaRif;
    }
    // The price arrives formatted for print, so it is compacted before being read back as a
    // number.
    double p = ValNumero(CompattaLire(prezzo));
    // The amount of the single measurements, as the bill stores it.
    double a = ValNumero(c.importo);
    if (netto) {
        p = ImportoNetto(p, p, riga, &voci);
        a = ImportoNetto(a, a, riga, &voci);
    }
    // Rounding comes after the net calculation, so that valore, which callers can add up, agrees
    // with the printed importo.
    a = ArrotondaImporto(a, QString(), ValutaLavoro, DecimaliImporti);
    r.valore = a;
    r.importo = NumeroContabile(a);
    r.prezzo = prezzo.isEmpty() && !netto ? QString() : FormattaContabile(p);
    r.quantita = c.quantita;
    if (unita == QLatin1String("%%"))
        unita = QStringLiteral("%");
    if (unita == QLatin1String("Acorpo")) {
        unita = QStringLiteral("A CORPO");
        // A lump sum of quantity 1 shows no quantity; another value, such as 0.5, stays visible.
        if (ValNumero(r.quantita) == 1)
            r.quantita.clear();
    }
    r.unita = unita;
    return r;
}

// Gives the RTF definition of one table cell: unione 'f' starts a vertical merge, 'm' continues
// it, and another character means no merge. The alignment is appended straight to \clvertal, so it
// must be the RTF letter t, c or b. The definition ends with \cellx, which closes it and sets the
// right edge in twips, so nothing about the cell may follow.
QString CellaContabile(QChar unione, const QString& allineamento, const QString& bordi, int destra)
{
    QString c;
    if (unione == QLatin1Char('f'))
        c += QStringLiteral("\\clvmgf");
    else if (unione == QLatin1Char('m'))
        c += QStringLiteral("\\clvmrg");
    c += QStringLiteral("\\clvertal") + allineamento;
    if (bordi.contains(QLatin1Char('t')))
        c += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10 ");
    if (bordi.contains(QLatin1Char('l')))
        c += QStringLiteral("\\clbrdrl\\brdrs\\brdrw10 ");
    if (bordi.contains(QLatin1Char('b')))
        c += QStringLiteral("\\clbrdrb\\brdrs\\brdrw10 ");
    if (bordi.contains(QLatin1Char('r')))
        c += QStringLiteral("\\clbrdrr\\brdrs\\brdrw10 ");
    return c + QStringLiteral("\\cltxlrtb\\cellx%1").arg(destra);
}

void ScriveFrontespizioContabile(RtfScrittore& file, const QString& codice, const DatiLavoroDocumenti& dati,
                                 const OpzioniDocumenti& opzioni)
{
    OpzioniFrontespizio o;
    o.finale = opzioni.finale;
    o.ultimo = opzioni.ultimo;
    o.dataSal = opzioni.dataSal;
    o.conTestata = true;
    ScriveFrontespizio(file, codice, dati, o);
    // The leading brace closes a group, so one must still be open when the cover has been written.
    // The section break then lets the body have its own page settings.
    file.Riga(QStringLiteral("}{\\par\\sect }"));
    file.Riga(PezziContabili::SezioneCorpo);
}

// Prints the safety and labour amounts that are above zero and returns the works amount adjusted
// for them. With works of 100000, safety 3000 and labour 20000, an offer by prices gives a total
// of 123000, while otherwise 77000 remains subject to the rebate.
double ScriveOneriSoggetti(RtfScrittore& file, const CifreContabili& cifre, double lavori)
{
    const QString& s = cifre.simbolo;
    if (cifre.sicurezza > 0)
        file.Riga(QStringLiteral("{\\par\\f1 Importo Oneri di Sicurezza\\tab ") + s + QStringLiteral("\\tab ")
                  + cifre.Importo(cifre.sicurezza) + QStringLiteral("}"));
    if (cifre.manodopera > 0)
        file.Riga(QStringLiteral("{\\par\\f1 Importo Costo Mano d'Opera\\tab ") + s + QStringLiteral("\\tab ")
                  + cifre.Importo(cifre.manodopera) + QStringLiteral("}"));
    // With neither charge there is no total to print, and the works amount goes back unchanged.
    if (cifre.sicurezza + cifre.manodopera <= 0)
        return lavori;
    file.Riga(QStringLiteral("\\par \\tab \\tab ================"));
    QString etichetta;
    if (cifre.OffertaPrezzi()) {
        lavori += cifre.sicurezza + cifre.manodopera;
        etichetta = QStringLiteral("\\par\\b T O T A L E\\tab ");
    } else {
        lavori -= cifre.sicurezza + cifre.manodopera;
        etichetta = QStringLiteral("\\par\\b Importo dei Lavori soggetto a ribasso\\tab ");
    }
    file.Riga(QStringLiteral("{") + etichetta + s + QStringLiteral("\\tab ") + cifre.Importo(lavori)
              + QStringLiteral("}"));
    return lavori;
}
