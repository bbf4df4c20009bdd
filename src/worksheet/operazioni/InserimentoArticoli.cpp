/*
 * Puts articles into the current chapter: finds the place, writes the sheet rows and the item
 * record, then renumbers and recalculates. The list insertion and the single one share the same
 * order: TrovaPunto, QuantitaVoceAggiorna, ScriveArticolo, RinumeraArticoli, Chiude; replacement
 * mode only places and writes. Article data comes through the preleva callback, whose ready-made
 * form swaps the program's current tariff and article for the length of a fetch. Direct insertion
 * first resolves a typed code, then joins the single-article path. The chapter's last item number
 * is advanced only in Chiude, after all the writing.
 */
#include "worksheet/operazioni/InserimentoArticoli.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/SchemaCodice.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/TestiPrezzo.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/motore/MotoreComputo.h"

#include <algorithm>

namespace {

// The unit that makes ScriveArticolo write a price caption with quantity 1 as second row. It is
// compared exactly, case included.
const QString Acorpo = QStringLiteral("Acorpo");

// Where a group goes: the chapter row its rows go before and the item row its items take.
struct PuntoInserimento {
    int rigo = 0;
    int voce = 0;
    bool rigoAggiunto = false; // an empty row was appended: the lowest article takes it
};

// Items are numbered through the whole bill, so the chapter owns those from the previous chapter's
// last plus one to its own last. An iy outside that range, or without a code row, means the end of
// the chapter; 0 always does, since primo is at least 1.
PuntoInserimento TrovaPunto(MotoreComputo& m, int iy)
{
    DatiFoglio& f = m.foglio;
    const int k = f.CapitoloAttivo;
    GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    PuntoInserimento p;
    const int ultimo = f.UltimoArticoloCapitolo.value(k);
    const int primo = f.UltimoArticoloCapitolo.value(k - 1) + 1;
    if (iy >= primo && iy <= ultimo && m.RigoCodiceVoce(iy) > 0) {
        p.rigo = m.RigoCodiceVoce(iy);
        p.voce = iy;
        return p;
    }
    // A chapter with no entry yet reads as 0 here, so the previous chapter's last item is the
    // lower bound. With last items 0, 4 and chapter 2, ultimo is 0 and primo is 5, which gives
    // item 5.
    p.voce = std::max(ultimo, primo - 1) + 1;
    p.rigo = int(g->size()) - 1;
    // New rows normally go before the last row. When the row above that one is a code row, the
    // last row is that article's second row and must stay with it. With 5 rows and a code row at
    // 3, a row is appended and rigo becomes 5 instead of 4.
    if (g->size() >= 3 && TipoRigoDi(g->at(g->size() - 2)) == TipoRigo::Codice) {
        g->append(RigoFoglio::Vuoto());
        ++p.rigo;
        p.rigoAggiunto = true;
    }
    return p;
}

// Each line break becomes two characters, as long as the pair it replaces, so the text keeps its
// length and positions.
QString TestoConAcapi(QString testo)
{
    return testo.replace(QStringLiteral("\r\n"), QString(2, Segno::AcapoTesto));
}

// The key of the item. Without a tariff it starts with ten "z", which compare after ordinary
// tariff names, and leaves the code out: such items without a reference all share one key.
// Internal prices use a fixed word in place of the archive name and separate the code from it.
QString ChiaveVoce(const QString& tariffa, const QString& codice, const QString& riferimento)
{
    if (tariffa.isEmpty())
        return QString(10, QLatin1Char('z')) + Segno::Separatore2 + riferimento;
    if (tariffa == Archivi::PrezziInterni)
        return QString(Parola::PrezziInterni) + Segno::Separatore2 + codice + Segno::Separatore2 + riferimento;
    return tariffa + codice + Segno::Separatore2 + riferimento;
}

// The code of a reference given as a header line (or as the code itself).
QString CodiceRiferimento(const QString& riferimento)
{
    QString unita, prezzo;
    const QString codice = SeparaCodice(riferimento, unita, prezzo).trimmed();
    return codice.isEmpty() ? TrimSpazi(riferimento) : codice;
}

// Writes one article at chapter row rigo, item iy (steps common to a group row and a single
// article). senzaRigoVuoto: the appended empty row serves as its second row.
void ScriveArticolo(MotoreComputo& m, int rigo, int iy, const ArticoloNuovo& a, bool senzaRigoVuoto,
                    const OpzioniInserimento& o)
{
    DatiFoglio& f = m.foglio;
    TabellaVoci& v = m.voci;
    const int k = f.CapitoloAttivo;
    GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    // In replacement the place found by TrovaPunto counts only for the sheet rows; the record goes
    // to item 1.
    if (o.sostituisce)
        iy = 1;
    // Two rows, the second holding only the sheet mark, are a chapter still without articles. That
    // placeholder goes, and the article starts right after row 0.
    if (g->size() == 2 && TrimSpazi(g->at(1).Testo(0)) == QString(Segno::Foglio)) {
        g->removeAt(1);
        rigo = 1;
    }
    v.InserisceRiga(iy, QString());
    // The new item takes over the progressive value of the item before it, but not across a
    // chapter boundary.
    if (iy > 1 && InteroCella(v.VistaCella(iy - 1, ColCapitolo)) == k)
        v.ImpostaCella(iy, ColProgressivo, v.Cella(iy - 1, ColProgressivo));

    DatiArticolo d;
    if (!a.tariffa.isEmpty()) {
        if (o.preleva)
            d = o.preleva(a.tariffa, a.codice);
    } else {
        d.unita = a.unita;
        d.prezzo = a.prezzo;
        d.esteso = a.testo;
    }
    const QString codiceRif = a.riferimento.isEmpty() ? QString() : CodiceRiferimento(a.riferimento);

    // Second row, then the code row above it.
    const QString marca(Segno::Foglio);
    // Both rows are inserted at the same index, so the second row goes in first and the code row
    // then pushes it to rigo + 1. A reference takes precedence over the lump-sum caption. The
    // blank second row is left out in replacement and when TrovaPunto has already appended one.
    if (!codiceRif.isEmpty()) {
        g->insert(
            rigo,
            RigoFoglio::DaCelle(QStringLiteral("Articolo di riferimento  ") + Segno::Marcatore + codiceRif, marca));
    } else if (d.unita == Acorpo) {
        RigoFoglio r = RigoFoglio::DaCelle(DidascaliaPrezzo(), marca);
        r.ImpostaCella(5, Acorpo);
        r.ImpostaCella(7, FormatN(1, FormatoQuantita.isEmpty() ? QStringLiteral("0.00") : FormatoQuantita));
        g->insert(rigo, r);
    } else if (!o.sostituisce && !senzaRigoVuoto) {
        g->insert(rigo, RigoFoglio::DaCelle(QString(), marca));
    }
    g->insert(rigo,
              RigoFoglio::DaCelle(QStringLiteral("Art. ") + QString(25, QLatin1Char(' ')) + Segno::Marcatore, marca));

    const QString codice = a.tariffa.isEmpty() && a.codice.isEmpty() ? QStringLiteral("SenzaCodice") : a.codice;
    v.ImpostaCella(iy, ColArticolo, codice);
    v.ImpostaCella(iy, ColCapitolo, QString::number(k));
    // This row holds only for the moment: the next article of a group is inserted at the same rigo
    // and pushes this one down.
    v.ImpostaCella(iy, ColRigoCodice, QString::number(rigo));
    v.ImpostaCella(iy, ColTariffa, a.tariffa);
    v.ImpostaCella(iy, ColChiave, ChiaveVoce(a.tariffa, a.tariffa.isEmpty() ? QString() : codice, codiceRif));
    v.ImpostaCella(iy, ColUnita, d.unita);
    // The quantity is read back from the caption row just inserted, so the item carries the same
    // formatted text as the sheet.
    if (d.unita == Acorpo)
        v.ImpostaCella(iy, ColQuantita, g->at(rigo + 1).Testo(7));
    v.ImpostaCella(iy, ColPrezzoTariffa, d.prezzo);
    v.ImpostaCella(iy, ColPrezzoContratto, d.contratto);
    v.ImpostaCella(iy, ColTesto, TestoConAcapi(d.esteso));
    if (a.tariffa == Archivi::PrezziInterni)
        v.ImpostaCella(iy, ColTestoRidotto, TestoConAcapi(d.ridotto));
    QString mat, sit;
    IncidenzeVoce(d.incidenze, mat, sit);
    v.ImpostaCella(iy, ColManodoperaTariffa, mat);
    v.ImpostaCella(iy, ColSicurezzaTariffa, sit);
    // An article without price list has no contract price of its own, so its price serves as both.
    m.PrezzoAdottato(iy, d.prezzo, QString(), ValNumero(a.tariffa.isEmpty() ? d.prezzo : d.contratto), d.unita,
                     a.tariffa);
    // The work's corrections of a price-list article come with it.
    if (ArticoliCorretti(m, v, iy, ModoCorretti::Applica, QString(), o.preleva).trovato)
        m.PrezzoAdottato(iy, v.Cella(iy, ColPrezzoTariffa), v.Cella(iy, ColPrezzoCorretto),
                         ValNumero(v.Cella(iy, ColPrezzoContratto)), v.Cella(iy, ColUnita), a.tariffa);

    // ColPrezzo is not written directly in this function, so this text depends on the
    // PrezzoAdottato calls above and must stay after them.
    if (a.tariffa == Archivi::CorpiDopera && rigo + 1 < g->size()) {
        RigoFoglio& r = (*g)[rigo + 1];
        r.ImpostaCella(
            0, TestoLavoriCorpo(NumeroCella(v.VistaCella(iy, ColPrezzo)), o.totaleCorpiDopera, m.ctx.decimaliImporti));
        r.ImpostaCella(1, marca);
    }
    // The reference is looked up in the same tariff as the article. Its unit is recorded even when
    // empty, while ListaRif gets an entry, code and tariff to unit and price, only when the
    // article was found.
    if (!codiceRif.isEmpty()) {
        const DatiArticolo r = o.preleva ? o.preleva(a.tariffa, codiceRif) : DatiArticolo{};
        v.ImpostaCella(iy, ColRiferimento, codiceRif);
        v.ImpostaCella(iy, ColUnitaRiferimento, r.unita);
        if (r.Trovato())
            ImpostaLista(f.ListaRif, codiceRif + QLatin1Char('\t') + a.tariffa, r.unita + QLatin1Char('\t') + r.prezzo);
    }
}

// Run once after all the articles are written, with the number added to the current chapter.
void Chiude(MotoreComputo& m, int conteggio)
{
    DatiFoglio& f = m.foglio;
    const int k = f.CapitoloAttivo;
    // Chapters missing from the list are filled with the last known item number, so they count as
    // empty. With 0, 4 and chapter 3 the list becomes 0, 4, 4, 4, and two new items then make the
    // last entry 6.
    if (f.UltimoArticoloCapitolo.size() <= k)
        f.UltimoArticoloCapitolo.resize(k + 1, f.UltimoArticoloCapitolo.value(f.UltimoArticoloCapitolo.size() - 1));
    f.UltimoArticoloCapitolo[k] += conteggio;
    m.RinumeraArticoli(conteggio);
    m.RinumeraRiferimenti(k, conteggio);
    // Prices, amounts and running totals of the chapter follow the new items (and the
    // corrections the work records for them).
    m.NuovoRicalcolo(k);
    // Slots below 1 have no state to mark as modified.
    if (m.ctx.slot >= 1) {
        StatiComputo(m.ctx.slot).Modificato = -1;
        StatiComputo(m.ctx.slot).DaSalvareAuto = -1;
    }
}

} // namespace

// PrelevaArticolo works on the program's current tariff and article, so these are set for the call
// and restored afterwards. The tariff path is restored too, although it is not set here. The
// incidences come back in a global and are copied before anything else can fetch.
DatiArticolo PrelevaDaiPrezzari(const QString& tariffa, const QString& codice, Messaggi& messaggi)
{
    const QString tariffaPrima = TariffaCorrente;
    const QString articoloPrima = ArticoloCorrente;
    const QString percorsoPrima = PercorsoTariffa;
    TariffaCorrente = tariffa;
    ArticoloCorrente = codice;
    DatiArticolo d;
    PrelevaArticolo(d.unita, d.prezzo, d.contratto, d.esteso, d.ridotto, messaggi);
    d.incidenze = IncidenzeArticolo;
    TariffaCorrente = tariffaPrima;
    ArticoloCorrente = articoloPrima;
    PercorsoTariffa = percorsoPrima;
    return d;
}

// The string is read as two fields of six characters, so a string of 6 to 11 characters gives
// labour only, and a shorter one leaves both results empty.
void IncidenzeVoce(const QString& incidenze, QString& manodopera, QString& sicurezza)
{
    const auto parte = [](const QString& p) {
        const double valore = ValNumero(p);
        return valore == 0 ? QString() : QString::number(valore, 'f', 2);
    };
    manodopera = incidenze.size() >= 6 ? parte(incidenze.left(6)) : QString();
    sicurezza = incidenze.size() >= 12 ? parte(incidenze.right(6)) : QString();
}

// The list is walked from the bottom, so inserting a group leaves the item numbers of the groups
// above it valid. With rows "4", blank, blank, "5", blank and a final row, the walk skips the
// final row, puts the lower blank at the end of the chapter, then the two others before item 5
// less scarto.
int InseriscePrezzi(MotoreComputo& m, const QList<RigaArticoli>& lista, const OpzioniInserimento& o)
{
    DatiFoglio& f = m.foglio;
    const int scarto = f.ScartoNumerazione();
    int conteggio = 0;
    int sotto = 0; // item row of the existing article below the next group (0: end of chapter)
    int r = int(lista.size()) - 2;
    while (r >= 0) {
        if (!lista.at(r).numero.isEmpty()) {
            sotto = lista.at(r).numero.toInt() - scarto;
            --r;
            continue;
        }
        int inizio = r;
        while (inizio - 1 >= 0 && lista.at(inizio - 1).numero.isEmpty())
            --inizio;
        const int nGruppo = r - inizio + 1;
        PuntoInserimento p = TrovaPunto(m, sotto);
        // Since groups run upwards, the cursor ends on the topmost one.
        f.RgAttivo = p.rigo;
        // The numbers in the list and in this call are shown numbers, hence scarto is added back
        // to the item index. Replacement moves no references.
        if (!o.sostituisce)
            m.QuantitaVoceAggiorna(f.CapitoloAttivo, nGruppo, 0, p.voce - 1 + scarto);
        // Each article is written at the same place and pushes down the one before it, so going
        // backwards keeps the order of the list. Only the lowest may use the appended row.
        for (int i = r; i >= inizio; --i) {
            const RigaArticoli& riga = lista.at(i);
            ArticoloNuovo a;
            a.codice = riga.Codice();
            a.tariffa = riga.Archivio();
            a.riferimento = riga.Riferimento();
            ScriveArticolo(m, p.rigo, p.voce, a, p.rigoAggiunto && i == r, o);
        }
        if (!o.sostituisce)
            m.RinumeraArticoli(0);
        conteggio += nGruppo;
        r = inizio - 1;
    }
    if (conteggio > 0 && !o.sostituisce)
        Chiude(m, conteggio);
    return conteggio;
}

int InserisceArticolo(MotoreComputo& m, const ArticoloNuovo& a, int iy, const OpzioniInserimento& o)
{
    DatiFoglio& f = m.foglio;
    PuntoInserimento p = TrovaPunto(m, iy);
    f.RgAttivo = p.rigo;
    if (!o.sostituisce)
        m.QuantitaVoceAggiorna(f.CapitoloAttivo, 1, 0, p.voce - 1 + f.ScartoNumerazione());
    ScriveArticolo(m, p.rigo, p.voce, a, p.rigoAggiunto, o);
    if (o.sostituisce)
        return 1;
    m.RinumeraArticoli(0);
    Chiude(m, 1);
    return p.voce;
}

// Tariff names match without regard to case. The table is read from 1, name in column 1 and scheme
// in column 5; an installed entry holds them in its first and third tab-separated fields. An empty
// result makes RicomponeCodice return the code as typed.
QString SchemaDellaTariffa(const QString& tariffa, int slot)
{
    // The bill's own table may lack the scheme: the installed list always has it.
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        if (TariffeLavoro.Valore(1, i, slot).compare(tariffa, Qt::CaseInsensitive) == 0
            && !TariffeLavoro.Valore(5, i, slot).isEmpty())
            return TariffeLavoro.Valore(5, i, slot);
    }
    for (const QString& voce : std::as_const(ListaTariffeInstallate)) {
        if (voce.section(QLatin1Char('\t'), 0, 0).compare(tariffa, Qt::CaseInsensitive) == 0)
            return voce.section(QLatin1Char('\t'), 2, 2);
    }
    return {};
}

QString RicomponeCodice(const QString& digitato, const QString& maschera)
{
    if (maschera.isEmpty())
        return digitato;
    const SchemaCodice schema = GruppiSchemaCodici(maschera);
    QString canonico = digitato;
    SeparaGruppi(canonico, schema);
    RigaCodice riga;
    EsplodeCodice(riga, schema, canonico);
    return ComponeCodice(riga, schema);
}

QString MessaggiInserimento::NonTrovato()
{
    return QStringLiteral(
        "L'articolo relativo al codice digitato non è stato trovato.\r\n\r\n"
        "Si ricorda che per la immissione diretta di un articolo vengono riconosciuti solamente i codici relativi "
        "alla tariffa PRIMA IN LISTA (vedi Gestione Tariffe) o ai Prezzi Interni.\r\n\r\n"
        "N.B.: per il suo riconoscimento digitare il codice come nei seguenti esempi:\r\n"
        "01 01 001\t\t1 1 1,   01 01 01,   1 01 001,   01 1 01 ecc.\r\n"
        "E-1.01.a.b.0a\tE1 1 a b a\r\n"
        "Occorre, cioè, separare con lo spazio almeno i raggruppamenti dello stesso tipo (numerici o letterali), "
        "perchè quelli misti vengono separati automaticamente.\r\n"
        "Sarà poi cura del programma ricomporli, secondo lo schema del codice utilizzato dalla tariffa in esame, "
        "per il riconoscimento.");
}

// A missing chapter or a cursor outside rows 1 to the last returns SenzaCodice without a message.
// When the code is not found, the typed text stays in its cell for correction.
RisultatoDiretto InserimentoDiretto(MotoreComputo& m, const OpzioniInserimento& o, Messaggi& messaggi)
{
    DatiFoglio& f = m.foglio;
    RisultatoDiretto esito;
    const int k = f.CapitoloAttivo;
    GrigliaCapitolo* g = GrigliaDelCapitolo(f, k);
    if (!g || f.RgAttivo < 1 || f.RgAttivo >= g->size())
        return esito;
    const QString digitato = TrimSpazi(g->at(f.RgAttivo).Testo(0));
    if (digitato.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, MessaggiInserimento::CodiceMancante});
        return esito;
    }
    ArticoloNuovo a;
    const int slot = m.ctx.slot;
    const QString prima = TariffeLavoro.Valore(1, 1, slot);
    if (!prima.isEmpty() && o.preleva) {
        // The code as typed wins over the recomposed one, and the first tariff over the internal
        // prices tried below.
        for (const QString& codice : {digitato, RicomponeCodice(digitato, SchemaDellaTariffa(prima, slot))}) {
            if (!codice.isEmpty() && o.preleva(prima, codice).Trovato()) {
                a.tariffa = prima;
                a.codice = codice;
                break;
            }
        }
    }
    if (a.tariffa.isEmpty() && o.preleva && o.preleva(Archivi::PrezziInterni, digitato).Trovato()) {
        a.tariffa = Archivi::PrezziInterni;
        a.codice = digitato;
    }
    if (a.tariffa.isEmpty()) {
        esito.esito = EsitoDiretto::NonTrovato;
        messaggi.append({TipoMessaggio::Semplice, MessaggiInserimento::NonTrovato()});
        return esito;
    }
    (*g)[f.RgAttivo].ImpostaCella(0, QString());
    // Before the article at or below the cursor; at the end of the chapter when none.
    int iy = 0;
    for (int r = f.RgAttivo; r < g->size(); ++r) {
        if (TipoRigoDi(g->at(r)) == TipoRigo::Codice) {
            iy = m.ArticoloDelRigo(k, r);
            break;
        }
    }
    // Only tariff and code are passed on; ScriveArticolo fetches the article's data again.
    esito.voce = InserisceArticolo(m, a, iy, o);
    esito.esito = EsitoDiretto::Inserito;
    return esito;
}

// The returned function keeps a reference to raccolti, which must outlive it. Each fetch reports
// into its own list, and only texts not yet collected are added.
PrelievoArticolo PrelievoRaccolto(Messaggi& raccolti)
{
    return [&raccolti](const QString& tariffa, const QString& codice) {
        Messaggi messaggi;
        DatiArticolo d = PrelevaDaiPrezzari(tariffa, codice, messaggi);
        for (const auto& m : messaggi) {
            if (std::none_of(raccolti.begin(), raccolti.end(), [&m](const auto& r) { return r.testo == m.testo; }))
                raccolti.append(m);
        }
        return d;
    };
}
