/*
 * Builds the price-analysis document as RTF, collected in file_ until Chiude writes it to a
 * temporary document. An analysis passes through Titolo, which opens the document on its first
 * call and a new page on later ones, then Tabella, then the labour share and, if supplied, the
 * contract-price justification. StampaAnalisiArchivio repeats this for the articles of an archive
 * text, and TestoAnalisiLavoro gathers such a text from a work's internal prices and user tariffs.
 * Order matters in the RTF: each row's definition precedes its cells, and FineRiga closes it.
 */
#include "documents/StampaAnalisi.h"

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/DocumentoStampa.h"
#include "documents/PezziRtf.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/analisi/ModelloAnalisi.h"
#include "prices/analisi/PrezzoContratto.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include <algorithm>
#include <numeric>

namespace {

const QString BordiRigaAnalisi = QStringLiteral(
    "\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10");
const QString Sopra = QStringLiteral("\\clbrdrt\\brdrs\\brdrw10");
const QString Sinistra = QStringLiteral("\\clbrdrl\\brdrs\\brdrw10");
const QString Sotto = QStringLiteral("\\clbrdrb\\brdrs\\brdrw10");
const QString Destra = QStringLiteral("\\clbrdrr\\brdrs\\brdrw10");
const QString SopraDoppio = QStringLiteral("\\clbrdrt\\brdrdb\\brdrw10");
const QString SottoDoppio = QStringLiteral("\\clbrdrb\\brdrdb\\brdrw10");
const QString SopraTriplo = QStringLiteral("\\clbrdrt\\brdrtriple\\brdrw10");
const QString SottoTriplo = QStringLiteral("\\clbrdrb\\brdrtriple\\brdrw10");
const QString BordiTuttiAnalisi = Sopra + Sinistra + Sotto + Destra;
// Right edges of the five columns in twips, measured from the left of the row, not widths: the
// second column is 5245 - 4395 = 850 wide. The rows with fewer cells repeat 8080 and 9778 as
// literals to line up with the amount column, so a change here must be made there too.
const QList<int> CelleColonne = {4395, 5245, 6521, 8080, 9778};

// This ends without a blank, so what is appended must start with a blank or a control word;
// ParagrafoRigo already ends with its own blank.
const QString ParagrafoCella =
    QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f1\\fs20\\lang1040\\cgrid");
const QString ParagrafoRigo =
    QStringLiteral("\\pard\\plain\\s2\\keepn\\nowidctlpar\\widctlpar\\intbl\\outlinelevel1\\adjustright\\f1\\fs20"
                   "\\lang1040\\cgrid ");

// A row definition: height, whether the row keeps with the next, and each cell's borders and
// right edge (vertically centred).
void DefinisceRiga(RtfScrittore& file, const QString& altezza, bool tiene, const QList<std::pair<QString, int>>& celle)
{
    // \trowd clears the previous row's definition, so every row must state all its borders and
    // edges again. \trkeep stops a page break from falling inside the row. A negative \trrh in
    // altezza is an exact height, a positive one a minimum.
    file.Riga(QStringLiteral("\\trowd\\trgaph70") + (tiene ? QStringLiteral("\\trkeep") : QString()) + altezza
              + BordiRigaAnalisi);
    for (const auto& [bordi, bordo] : celle)
        file.Riga(QStringLiteral("\\clvertalc") + bordi + QStringLiteral("\\cellx") + QString::number(bordo));
}

void FineRiga(RtfScrittore& file)
{
    file.Riga(QStringLiteral("{\\row }"));
}

} // namespace

SchedaAnalisi SchedaAnalisi::DaModello(const ModelloAnalisi& m, const QString& codice, const QString& descrizione)
{
    SchedaAnalisi s;
    s.codice = codice;
    s.descrizione = descrizione;
    for (int p = 0; p < 3; ++p) {
        for (int r = 0; r < m.Righe(p); ++r) {
            const RigoAnalisi& rigo = m.Rigo(p, r);
            if (rigo.Vuoto())
                continue;
            s.parti[p] << Rigo{rigo.descrizione, rigo.unita, rigo.quantita, rigo.costo, rigo.importo};
        }
        // The sum is the model's own and is set even when the part has no printable rows.
        s.totaliParti[p] = m.TotaleParte(p);
    }
    s.speseGenerali = m.Dati().speseGenerali;
    s.utile = m.Dati().utile;
    s.sicurezza = m.Sicurezza();
    s.totale = m.Prezzo().testoNetto;
    s.prezzo = m.Prezzo().testoPrezzo;
    s.manodopera = m.Prezzo().manodopera;
    s.nota = m.Prezzo().nota;
    return s;
}

bool GiustificaPrezzoContratto()
{
    // All five conditions must hold. They read the program's current state, so the answer can
    // change when another bill is opened; a batch asks once and keeps it.
    return SlotCorrente != 0 && PercorsoCorrente == PercorsoComputo() && SalCorrente < 1
        && TipoComputo() != QLatin1String("progetto") && ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
}

DocumentoAnalisi::DocumentoAnalisi(const QString& valuta, int decimali)
    : valuta_(valuta)
    , decimali_(decimali)
{
}

QString DocumentoAnalisi::Importo(double v) const
{
    return Formatta(v, valuta_, valuta_, decimali_);
}

void DocumentoAnalisi::Titolo(const QString& codice, const QString& descrizione)
{
    ++conta_;
    // The header and page set-up may appear only once, so they depend on the counter just raised.
    // Later titles carry \page instead, which is why the first analysis does not start with an
    // empty page.
    if (conta_ == 1) {
        const DatiLavoroDocumenti dati;
        ScriveIntestazioneRtf(file_, 1, 0, dati);
        ScriveIntestazioneRtf(file_, 2, 0, dati);
        file_.Riga(QStringLiteral("\\paperw11906\\paperh16838\\margl1418\\margr1418\\margt1021\\margb1134 \\deftab709"
                                  "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1"
                                  "\\viewscale75\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709"
                                  "\\colsx709\\endnhere\\sectdefaultcl"));
    }
    // Not marked as a table paragraph: with no row after it, a reader would put the title (and
    // its page break) into the next table.
    file_.Riga(QStringLiteral("\\pard\\plain\\s1\\qc\\keepn\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright "
                              "\\b\\i\\f1\\lang1040\\cgrid "));
    file_.Riga((conta_ == 1 ? QStringLiteral("{\\ul ANALISI PREZZO ") : QStringLiteral("{\\page\\ul ANALISI PREZZO "))
               + RtfTesto(codice) + QLatin1Char('}'));
    file_.Riga(QStringLiteral("\\pard\\nowidctlpar\\widctlpar\\adjustright "));
    file_.Riga(QStringLiteral("{\\f1\\par \\par }"));
    // The negative right indent lets the description run as wide as the table: the text area is
    // 11906 - 2 * 1418 = 9070 twips, and 9070 + 711 = 9781, close to the table's edge at 9778.
    file_.Riga(QStringLiteral("\\pard\\plain \\qj\\ri-711\\nowidctlpar\\adjustright \\fs20\\lang1040\\cgrid"));
    // Worked on as a copy, because PulisceTesto changes the string it is given.
    QString testo = descrizione;
    PulisceTesto(testo, QString());
    file_.Riga(QStringLiteral("{\\fs22\\cgrid0 ") + RtfTestoConAcapo(testo) + QStringLiteral("\\par\\par }"));
}

void DocumentoAnalisi::Tabella(const SchedaAnalisi& s)
{
    const QString simbolo = RtfTesto(SimboloValuta(valuta_));
    QList<std::pair<QString, int>> colonne;
    for (int bordo : CelleColonne)
        colonne << std::pair{BordiTuttiAnalisi, bordo};
    file_.Riga(QStringLiteral("\\pard\\plain \\s3\\keepn\\nowidctlpar\\widctlpar\\outlinelevel2\\adjustright "
                              "\\b\\lang1040\\cgrid "));
    file_.Riga(QStringLiteral("{\\f1 ANALISI\\par }"));
    DefinisceRiga(file_, QStringLiteral("\\trrh240"), true, colonne);
    file_.Riga(ParagrafoCella + QStringLiteral("\\qc "));
    // The group opens with \cell, which leaves the heading over the description column empty. The
    // accents are already RTF escapes, so this text must not go through RtfTesto.
    file_.Riga(QStringLiteral("{\\b\\f1\\fs18 \\cell Unit\\'e0 di misura\\cell Quantit\\'e0\\cell Costo elementare"
                              "\\cell Importo\\cell }"));
    FineRiga(file_);
    for (int p = 0; p < 3; ++p) {
        // One cell spans the whole width for the part's name. Only the first part asks for a top
        // border; the later ones follow the sum row of the part before.
        DefinisceRiga(file_, QStringLiteral("\\trrh-260"), false,
                      {{(p == 0 ? Sopra : QString()) + Sinistra + Sotto + Destra, 9778}});
        file_.Riga(ParagrafoCella + QLatin1Char(' '));
        file_.Riga(QStringLiteral("{\\b\\i\\f1\\fs22 ") + RtfTesto(s.nomiParti[p]) + QStringLiteral(":\\cell }"));
        FineRiga(file_);
        for (const SchedaAnalisi::Rigo& r : s.parti[p]) {
            DefinisceRiga(file_, QString(), true, colonne);
            file_.Riga(ParagrafoRigo);
            file_.Riga(QStringLiteral("{\\f1 ") + RtfTestoConAcapo(r.descrizione) + QStringLiteral("\\cell }"));
            file_.Riga(ParagrafoCella + QStringLiteral("\\qc "));
            file_.Riga(QStringLiteral("{\\f1 ") + RtfTesto(r.unita) + QStringLiteral("\\cell }"));
            file_.Riga(ParagrafoCella + QStringLiteral("\\qr "));
            // These three cells share the right alignment set just above, which stays in force
            // until the next \pard.
            for (const QString& cella : {r.quantita, r.costo, r.importo})
                file_.Riga(QStringLiteral("{\\f1 ") + RtfTesto(cella) + QStringLiteral("\\cell }"));
            FineRiga(file_);
        }
        // The first cell ends at 8080 and so covers the first four columns, which puts the sum
        // under the amounts.
        DefinisceRiga(file_, QStringLiteral("\\trrh-260"), true,
                      {{Sopra + Sinistra, 8080}, {SopraDoppio + Destra, 9778}});
        file_.Riga(ParagrafoCella + QStringLiteral("\\qr "));
        file_.Riga(QStringLiteral("{\\b\\f1 Sommano\\cell }"));
        file_.Riga(QStringLiteral("{\\f1 ") + RtfTesto(Importo(s.totaliParti[p])) + QStringLiteral("\\cell }"));
        FineRiga(file_);
    }
    DefinisceRiga(file_, QStringLiteral("\\trrh352"), true,
                  {{SopraDoppio + Sinistra + SottoDoppio, 8080}, {SopraDoppio + SottoDoppio + Destra, 9778}});
    file_.Riga(ParagrafoCella + QStringLiteral("\\qr "));
    file_.Riga(QStringLiteral("{\\b\\f1\\fs20 TOTALE COMPLESSIVO\\cell }"));
    file_.Riga(QStringLiteral("{\\b\\f1\\fs22 ") + RtfTesto(s.totale) + QStringLiteral("\\cell }"));
    FineRiga(file_);

    // Safety, general expenses and profit, each rounded to the work's decimals before the next.
    double t = s.totaliParti[0] + s.totaliParti[1] + s.totaliParti[2];
    // Each charge is worked out on the running total, which it then raises, so the order of calls
    // changes the result. Formatting the amount and reading it back rounds it, so the printed
    // figures add up. With two decimals and parts worth 123.45, safety at 0% adds 0.00, general
    // expenses at 15% give 18.5175, printed as 18.52, for a total of 141.97; profit at 10% is then
    // 14.20, for a total of 156.17.
    const auto aggiunta = [&](const QString& percento) {
        const double v = ValNumero(CompattaLire(Importo(t * ValNumero(percento) / 100)));
        t += v;
        return v;
    };
    const QString sommano = QStringLiteral("Sommano\\~\\~ ") + simbolo + QStringLiteral("\\~");
    const std::array<QString, 3> etichette = {
        QStringLiteral("Incidenza Sicurezza ") + RtfTesto(s.sicurezza) + QLatin1Char('%'),
        QStringLiteral("Aumento del ") + RtfTesto(s.speseGenerali) + QStringLiteral("% per Spese Generali"),
        QStringLiteral("Aumento del ") + RtfTesto(s.utile) + QStringLiteral("% per Utile dell'Impresa")};
    // Same order as etichette, since one index reads both; it is also the order in which the
    // charges build on each other.
    const std::array<QString, 3> percentuali = {s.sicurezza, s.speseGenerali, s.utile};
    for (int i = 0; i < 3; ++i) {
        // Called once per charge, outside the inner loop, because it changes t. The first of the
        // two rows then prints the charge and the second the new running total.
        const double v = aggiunta(percentuali[i]);
        for (int riga = 0; riga < 2; ++riga) {
            const bool primo = i == 0 && riga == 0;
            DefinisceRiga(file_, QStringLiteral("\\trrh-280"), true,
                          {{(primo ? SopraDoppio : Sopra) + Sinistra + Sotto, 8080},
                           {(primo ? SopraDoppio : Sopra) + Sotto + Destra, 9778}});
            file_.Riga(ParagrafoCella + (riga == 0 ? QStringLiteral("\\ql ") : QStringLiteral("\\qr ")));
            file_.Riga(QStringLiteral("{\\f1 ") + (riga == 0 ? etichette[i] : sommano) + QStringLiteral("\\cell }"));
            file_.Riga(ParagrafoCella + QStringLiteral("\\qr "));
            file_.Riga(QStringLiteral("{\\b\\f1\\fs22 ") + RtfTesto(Importo(riga == 0 ? v : t))
                       + QStringLiteral("\\cell }"));
            FineRiga(file_);
        }
    }
    DefinisceRiga(file_, QStringLiteral("\\trrh-280"), true,
                  {{Sopra + Sinistra + SottoTriplo, 8080}, {Sopra + SottoTriplo + Destra, 9778}});
    file_.Riga(ParagrafoCella + QStringLiteral("\\qr "));
    file_.Riga(QStringLiteral("{\\f1 Arrotondamenti\\cell }"));
    // The first character is the rounding option's digit and is not printed: "2+0.03" would show
    // as +0.03. An empty note gives an empty cell.
    file_.Riga(QStringLiteral("{\\b\\f1\\fs22 ") + RtfTesto(s.nota.mid(1)) + QStringLiteral("}{\\f1 \\cell }"));
    FineRiga(file_);
    DefinisceRiga(file_, QStringLiteral("\\trrh-472"), true,
                  {{SopraTriplo + Sinistra + Sotto, 8080}, {SopraTriplo + Sotto + Destra, 9778}});
    file_.Riga(ParagrafoCella + QStringLiteral("\\tx7740 "));
    file_.Riga(QStringLiteral("{\\b\\fs20 Prezzo di applicazione\\tab ") + simbolo + QStringLiteral("\\cell }"));
    file_.Riga(ParagrafoCella + QStringLiteral("\\qr "));
    // The price is printed as the analysis holds it, not derived from t, so the rounding shown
    // above and this figure both come from the caller's data.
    file_.Riga(QStringLiteral("{\\b\\f1\\fs22 ") + RtfTesto(s.prezzo) + QStringLiteral("\\cell }"));
    FineRiga(file_);
}

void DocumentoAnalisi::ScriveAnalisi(const SchedaAnalisi& scheda, const CalcoloPrezzoContratto* contratto)
{
    Titolo(scheda.codice, scheda.descrizione);
    Tabella(scheda);
    // \pard without \intbl leaves the table. The tab stops set here also serve the justification
    // that may follow, so it has to be written straight after.
    file_.Riga(
        QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\tx4395\\tqr\\tx7655\\tx7938\\tqr\\tx9696\\adjustright "));
    file_.Riga(QStringLiteral("{\\b\\f1 Incidenza Manodopera = ") + RtfTesto(scheda.manodopera)
               + QStringLiteral("%\\par \\par Note:\\par }"));
    if (contratto)
        diContrattoRTF(file_, *contratto, SimboloValuta(valuta_));
}

void DocumentoAnalisi::ScriveNuovoPrezzo(const CalcoloPrezzoContratto& contratto)
{
    const NuovoPrezzoContratto& n = contratto.nuovo;
    QString codice = n.codice;
    // The number wins over the code, and the prefix is added only when absent: "5" becomes "Np5",
    // "np5" stays as typed, and a blank number falls back to the code.
    if (!n.numero.trimmed().isEmpty())
        codice = n.numero.trimmed().startsWith(QLatin1String("Np"), Qt::CaseInsensitive)
            ? n.numero.trimmed()
            : QStringLiteral("Np") + n.numero.trimmed();
    Titolo(codice, n.descrizione);
    file_.Riga(
        QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\tx4395\\tqr\\tx7655\\tx7938\\tqr\\tx9696\\adjustright "));
    diContrattoRTF(file_, contratto, SimboloValuta(valuta_));
}

bool DocumentoAnalisi::Chiude(QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    // An empty document returns false without adding a message; a caller that must tell this from
    // a failed write checks ContaAnalisi first, as StampaAnalisiArchivio does.
    if (conta_ == 0)
        return false;
    file_.Riga(QStringLiteral("{\\par }"));
    return ScriveDocumentoTemporaneo(file_, percorso, messaggi);
}

bool StampaAnalisi(const SchedaAnalisi& scheda, const CalcoloPrezzoContratto* contratto, QString& percorso,
                   Messaggi& messaggi)
{
    DocumentoAnalisi d(ValutaInUso(QString(), ValutaLavoro), DecimaliImporti);
    d.ScriveAnalisi(scheda, contratto);
    return d.Chiude(percorso, messaggi);
}

bool StampaAnalisiNuovoPrezzo(const CalcoloPrezzoContratto& contratto, QString& percorso, Messaggi& messaggi)
{
    DocumentoAnalisi d(ValutaInUso(QString(), ValutaLavoro), DecimaliImporti);
    d.ScriveNuovoPrezzo(contratto);
    return d.Chiude(percorso, messaggi);
}

int StampaAnalisiArchivio(const QString& testoArchivi, const QString& valuta, int decimali, QString& percorso,
                          Messaggi& messaggi)
{
    percorso.clear();
    const ArchivioArticoli archivio = DivideArchivio(testoArchivi);
    DocumentoAnalisi d(valuta, decimali);
    const MonetaAnalisi moneta{valuta, decimali};
    const bool giustifica = GiustificaPrezzoContratto();
    for (const BloccoArticolo& a : archivio.articoli) {
        // The first line of the incidence block holds the values and the rest, after the two
        // characters of the line end, is the analysis. A block of a single line has none.
        const int acapo = a.incidenze.indexOf(QStringLiteral("\r\n"));
        if (acapo < 0)
            continue; // no analysis in the block
        const QString analisi = a.incidenze.mid(acapo + 2);
        if (analisi.trimmed().isEmpty() || analisi.trimmed() == ParoleAnalisi::NoAnalisi)
            continue;
        const QString valori =
            IncidenzeDaBlocco(QString(Marcatori::ApreIncidenze) + a.incidenze.left(acapo) + Marcatori::ChiudeIncidenze);
        ModelloAnalisi modello(moneta);
        // The second argument is the number in the six characters from position 6 of the values,
        // so it depends on their fixed layout.
        modello.Apre(analisi, ValNumero(valori.mid(6, 6)));
        const SchedaAnalisi scheda = SchedaAnalisi::DaModello(modello, a.Codice(), a.testoEsteso);
        // The justification needs both the state of the work and contract data saved in this
        // analysis; without either, the plain analysis is printed.
        if (giustifica && !modello.Dati().datiContratto.isEmpty()) {
            NuovoPrezzoContratto nuovo;
            nuovo.codice = a.Codice();
            nuovo.descrizione = a.testoEsteso;
            nuovo.unita = a.Unita();
            nuovo.prezzoProgetto = scheda.prezzo;
            const CalcoloPrezzoContratto c =
                CalcoloDaRecord(nuovo, modello.Dati().datiContratto, ImportiLavoriContratto(), moneta);
            d.ScriveAnalisi(scheda, &c);
        } else {
            d.ScriveAnalisi(scheda);
        }
    }
    if (d.ContaAnalisi() == 0)
        return 0;
    // A failed write also gives 0, although analyses were composed; messaggi then tells it apart
    // from an archive with nothing to print.
    return d.Chiude(percorso, messaggi) ? d.ContaAnalisi() : 0;
}

QString TestoAnalisiLavoro(const TabellaVoci& voci, const QString& cartellaLavoro,
                           const std::function<QString(const QString& tariffa, const QString& codice)>& archivio)
{
    const auto testoArchivio = [&archivio](const QString& tariffa, const QString& codice) {
        if (archivio)
            return archivio(tariffa, codice);
        // PercorsoPrezzario takes no tariff or article as arguments: they go in through the
        // globals, and the path is read back from PercorsoTariffa. All three are therefore put in
        // ConservaValore before being overwritten.
        const ConservaValore<QString> t(TariffaCorrente), a(ArticoloCorrente), p(PercorsoTariffa);
        TariffaCorrente = tariffa;
        ArticoloCorrente = codice;
        Messaggi ignorati; // an archive that cannot be read gives no analysis to print
        PercorsoPrezzario(ignorati);
        QString testo;
        const QString file = TrovaPercorso(PercorsoTariffa);
        if (!file.isEmpty())
            LeggeTestoRicco(file, testo);
        return testo;
    };
    QStringList raccolti;
    QString caricato, testo, ultimaChiave;
    // In the order of the items' keys, each key once.
    QList<int> ordine(std::max(0, voci.Righe() - 1));
    // Item rows start at 1, so the list is 1 to Righe() - 1; the lower limit of 0 above covers a
    // table without rows.
    std::iota(ordine.begin(), ordine.end(), 1);
    const int chiave = voci.Colonne() - 1;
    // Sorting brings equal keys together, ignoring case, which the comparison with the previous
    // key relies on. Being stable, it keeps rows with the same key in bill order, so the first of
    // them is the one used.
    std::stable_sort(ordine.begin(), ordine.end(), [&voci, chiave](int a, int b) {
        return voci.VistaCella(a, chiave).compare(voci.VistaCella(b, chiave), Qt::CaseInsensitive) < 0;
    });
    for (int i : ordine) {
        const QString ai = voci.Cella(i, chiave);
        // The null test lets the first row through even if its key is empty, since a null string
        // compares equal to an empty one.
        if (!ultimaChiave.isNull() && ai.compare(ultimaChiave, Qt::CaseInsensitive) == 0)
            continue;
        // Recorded before the tariff check, so a non-empty key whose first row is not from a user
        // tariff is finished for its other rows too.
        ultimaChiave = ai;
        const QString tariffa = voci.Cella(i, ColTariffa).trimmed();
        if (!tariffa.startsWith(Segno::Paragrafo))
            continue;
        const QString codice = voci.Cella(i, ColArticolo).trimmed();
        // The same archive is read once for all its articles.
        if (caricato != tariffa) {
            // The text is kept under the tariff alone, so archivio must return the same text for
            // every code of a tariff. An empty text is kept as well and is not asked for again
            // while the tariff stays the same.
            testo = testoArchivio(tariffa, codice);
            caricato = tariffa;
        }
        // VedeRigoCodice counts positions from 1 and gives 0 when the code is not found, hence the
        // shift and the test for a negative start.
        const int inizio = VedeRigoCodice(testo, codice) - 1;
        if (inizio < 0)
            continue;
        const int fine = int(testo.indexOf(Marcatori::ChiudeIncidenze, inizio));
        if (fine < 0)
            continue;
        // Both ends are included: a record from 10 to a marker at 50 takes 50 - 10 + 1 = 41
        // characters. StampaAnalisiArchivio needs the block closed.
        raccolti << testo.mid(inizio, fine - inizio + 1);
    }
    QString risultato;
    QString interni;
    const QString file = TrovaPercorso(UnisciPercorso(cartellaLavoro, NomiArchiviLavoro::Interni));
    // A missing or unreadable file of internal prices is passed over, and the tariff articles are
    // still returned. The line end added below keeps the first of them off the last internal line.
    if (!file.isEmpty() && LeggeFileTesto(file, interni)) {
        PulisceTesto(interni, QString());
        risultato = interni + QStringLiteral("\r\n");
    }
    risultato += raccolti.join(QStringLiteral("\r\n"));
    PulisceTesto(risultato, QStringLiteral("pd"));
    return risultato;
}
