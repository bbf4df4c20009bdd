/*
 * Prints the share of labour or safety cost in the works as an RTF table, either for the whole
 * bill or for its lump-sum chapters one after the other. Items with the same key are first merged,
 * together with those of earlier bills when the whole bill is printed, and each merged item
 * becomes one row with its percentage and cost. The document object is used in a fixed order: one
 * or more calls of Aggiunge, the first of which also writes the page setup and headings, then
 * Chiude, which writes the temporary file. TariffaCorrente is shared program state that changes
 * while the item texts are composed.
 */
#include "documents/StampaIncidenze.h"

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/TestoArticolo.h"
#include "documents/TitoloCapitolo.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/SalPrecedenti.h"

#include <QHash>
#include <algorithm>

namespace {

// Right edges of the cells in twips, for the upper and the lower heading row. The lower row keeps
// the first five edges and splits the last two cells: 6804 to 9129 is divided at 7938, and 9129 to
// 10773 at 9639. A shared edge must change in both lists, or the vertically merged headings no
// longer line up.
const QList<int> BordiTestataIncidenze1 = {142, 1446, 4962, 5812, 6804, 9129, 10773};
const QList<int> BordiTestataIncidenze2 = {142, 1446, 4962, 5812, 6804, 7938, 9129, 9639, 10773};
const QString BordoCellaIncidenze =
    QStringLiteral("\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs"
                   "\\brdrw10 ");
const QString ParagrafoIncidenze = QStringLiteral(
    "\\pard\\plain \\s16\\li-284\\ri-1278\\sl-20\\nowidctlpar\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright "
    "\\fs20\\lang1040\\cgrid");
const QString ParagrafoTotaliIncidenze =
    QStringLiteral("\\pard \\s15\\li300\\ri-427\\nowidctlpar\\widctlpar\\tx6080\\tqr\\tx8000\\adjustright ");

// A row definition of the table: 284 twips left of the margin, single borders of 10 twips;
// allineamenti gives each cell's vertical alignment ('t', 'b' or 'c'), unioni its merge mark
// ('f' first of a vertical merge, 'm' merged with the cell above, ' ' none).
QString RigaTabellaIncidenze(const QList<int>& bordi, const QString& allineamenti, const QString& unioni = QString(),
                             const QString& altezza = QString())
{
    QString r = QStringLiteral("\\trowd \\trgaph70\\trleft-284") + altezza
        + QStringLiteral("\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr"
                         "\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ");
    for (int k = 0; k < bordi.size(); ++k) {
        // Strings shorter than the list of edges are allowed: missing merge marks mean no merge
        // and missing alignments mean centred, so "fffff" on a seven-cell row leaves the last two
        // cells unmerged.
        const QChar unione = k < unioni.size() ? unioni.at(k) : QLatin1Char(' ');
        if (unione == QLatin1Char('f'))
            r += QStringLiteral("\\clvmgf");
        else if (unione == QLatin1Char('m'))
            r += QStringLiteral("\\clvmrg");
        // \cellx closes the definition of a cell, so the merge, alignment and border words must
        // all stand before it.
        r += QStringLiteral("\\clvertal") + (k < allineamenti.size() ? allineamenti.at(k) : QLatin1Char('c'))
            + BordoCellaIncidenze + QStringLiteral("\\cellx%1").arg(bordi.at(k));
    }
    return r;
}

// Numbers of a cell: "," read as ".".
double NumeroIncidenze(const QString& cella)
{
    QString t = cella;
    return ValNumero(MettePunto(t));
}

// A number text with as many decimals as the widest of the texts it sums.
QString SommaTestoIncidenze(double valore, int decimali)
{
    return QString::number(valore, 'f', decimali);
}

// Counts the characters after the first ".": "12.50" gives 2, and a text without a point gives 0.
int DecimaliTestoIncidenze(const QString& testo)
{
    const QString t = TrimSpazi(testo);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    return punto < 0 ? 0 : int(t.size() - punto - 1);
}

// The item's chapter, from "ca".
int CapitoloVoceIncidenze(const TabellaVoci& voci, int i)
{
    return int(NumeroCella(voci.VistaCella(i, ColCapitolo)));
}

// The first chapter "ONERI SICUREZZA" of the bill (nSub + 1 when none).
int PrimoCapitoloOneri(const ComputoElenco& c)
{
    // Without chapter rows the limit is higher than any real chapter number, so no item is
    // excluded.
    if (!c.righi)
        return 1 << 30;
    for (int k = 1; k <= c.righi->nSub(); ++k)
        if (TitoloCapitoloUguale(c.righi->lstQ.at(k).at(0).Testo(0), Parola::OneriSicurezza))
            return k;
    return c.righi->nSub() + 1;
}

// An item on its way to being merged. The key decides which items belong together; riga is the
// item's row in the current bill, or 0 when it comes from an earlier one and the engine cannot be
// asked about it.
struct VoceDaUnire {
    QString chiave;
    QStringList celle;
    int riga = 0;
    int ordine = 0;
};

// Appends items to elenco without clearing it, so several tables can be gathered by successive
// calls. With a chapter above 0 only that chapter is taken and limite plays no part; otherwise
// every item of a chapter below limite is taken. Item rows start at 1.
void AggiungeVociTabella(const TabellaVoci& voci, int capitolo, int limite, bool propria, QList<VoceDaUnire>& elenco)
{
    for (int i = 1; i < voci.Righe(); ++i) {
        const int ca = CapitoloVoceIncidenze(voci, i);
        if (capitolo > 0) {
            if (ca < capitolo)
                continue;
            // Stopping here relies on the rows being in chapter order: an item of the wanted
            // chapter placed after a later one would not be found.
            if (ca > capitolo)
                break; // the walk stops at the first item of a later chapter
        } else if (ca >= limite) {
            continue;
        }
        VoceDaUnire v;
        v.chiave = ChiaveQuantitaSal(voci, i);
        v.celle = voci.Riga(i);
        // Short rows are padded so that the later reads by column number, which use at(), stay
        // within the list.
        while (v.celle.size() < NumeroColonneVoci)
            v.celle << QString();
        v.riga = propria ? i : 0;
        v.ordine = int(elenco.size());
        elenco << v;
    }
}

// The row of the merged items' table a short text of the user is looked up in, once per tariff.
QString TestoBreveArchivio(const QString& tariffa, const QString& codice)
{
    const QString cartella = CartellaTariffa(tariffa);
    if (cartella.isEmpty() || TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Ridotti)).isEmpty())
        return QString();
    // Whatever goes wrong in the lookup leaves breve to the caller's fallback: an empty answer
    // makes TestoVoceIncidenza print the full text.
    QString breve;
    Messaggi ignorati; // a side file that cannot be read leaves the item its own text
    GestisceRidottiIncidenze(breve, codice, 0, 0, ignorati);
    return breve;
}

} // namespace

// Binds a bill to the live engine. The reference price callback keeps a reference to motore, so
// the result and its copies must not be used after the engine is gone. The earlier bills are not
// loaded here: precedenti has to be filled separately.
ComputoIncidenze ComputoIncidenze::DalMotore(MotoreComputo& motore, const QString& nome)
{
    ComputoIncidenze c;
    c.computo = ComputoElenco::DalMotore(motore);
    c.tipo = TipoComputo(nome);
    c.prezzoRiferimento = [&motore](int voce, double percentuale, QString* codice, QString* unita) {
        return motore.CalcolaPrezzoDiRiferimento(voce, percentuale, codice, unita);
    };
    // Most tariffs of a bill have no short texts of the user: asked once per tariff.
    auto conBrevi = std::make_shared<QHash<QString, bool>>();
    // The cache is held by a shared pointer, so copies of the callback share the answers. Only the
    // presence of the short text file is remembered, not the texts; a file added after the first
    // question about its tariff is not noticed by this object.
    c.testoBreve = [conBrevi](const QString& tariffa, const QString& codice) {
        auto trovata = conBrevi->constFind(tariffa);
        if (trovata == conBrevi->cend()) {
            const QString cartella = CartellaTariffa(tariffa);
            trovata = conBrevi->insert(
                tariffa,
                !cartella.isEmpty() && !TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Ridotti)).isEmpty());
        }
        return *trovata ? TestoBreveArchivio(tariffa, codice) : QString();
    };
    return c;
}

// Loads the item tables of the bills before number sal: for 3 it reads 1 and 2, for 1 it succeeds
// with an empty list. It is all or nothing, since the first missing or unreadable file empties
// tabelle, leaves a message and returns false; a partial list would give totals that are too low.
bool TabellePrecedentiIncidenze(const QString& cartella, int sal, QList<TabellaVoci>& tabelle, Messaggi& messaggi)
{
    tabelle.clear();
    for (int k = 1; k < sal; ++k) {
        const QString computo = TrovaPercorso(UnisciPercorso(cartella, NomeSal(k)));
        // An empty computo path gives an empty prezzi path, so the single test below covers both a
        // missing bill and a missing price file.
        const QString prezzi = computo.isEmpty() ? QString() : TrovaPercorso(PercorsoFilePrezzi(computo));
        if (prezzi.isEmpty()) {
            messaggi.append({TipoMessaggio::Errore, MessaggioSalPrecedentiMancanti});
            tabelle.clear();
            return false;
        }
        // The file is read twice: here as raw rows, to find the number of the safety chapter from
        // the chapter titles, and further down into a table of items.
        QList<RigaFilePrezzi> righe;
        QString errore;
        if (!LeggeFilePrezzi(prezzi, righe, &errore)) {
            messaggi.append({TipoMessaggio::Errore, errore});
            tabelle.clear();
            return false;
        }
        // The counter advances on chapter rows only, and the first match fixes the limit. If the
        // third chapter matches, oneri becomes 3 and the test 4 < 3 stops later titles from being
        // compared. With no match it stays at 1 << 30 and nothing is removed.
        int oneri = 1 << 30, capitolo = 0;
        for (const RigaFilePrezzi& r : righe)
            if (r.tipo == TipoRigaPrezzi::Capitolo && ++capitolo < oneri
                && TitoloCapitoloUguale(r.testo, Parola::OneriSicurezza))
                oneri = capitolo;
        TabellaVoci tabella;
        LetturaPrezzi lettura;
        lettura.percorso = prezzi;
        lettura.sal = true;
        const EsitoPrezzi esito = GestisceFilePrezzi(tabella, lettura);
        if (esito.danneggiato) {
            messaggi.append({TipoMessaggio::Errore, esito.messaggi.join(QLatin1Char('\n'))});
            tabelle.clear();
            return false;
        }
        // Goes from the bottom up because removing a row shifts those after it; row 0 is left in
        // place. As the safety items are dropped here, VociIncidenze can add these tables without
        // a limit of its own.
        for (int i = tabella.Righe() - 1; i >= 1; --i)
            if (CapitoloVoceIncidenze(tabella, i) >= oneri)
                tabella.RimuoveRiga(i);
        tabelle << tabella;
    }
    return true;
}

// Gathers, sorts and merges the items to print. Chapter 0 means the whole bill up to the safety
// chapter, with the earlier bills included; a chapter above 0 takes the items of that chapter in
// the current bill alone.
QList<VoceIncidenza> VociIncidenze(const ComputoIncidenze& computo, int capitolo)
{
    QList<VoceDaUnire> elenco;
    const int limite = PrimoCapitoloOneri(computo.computo);
    if (capitolo <= 0)
        for (const TabellaVoci* precedente : computo.precedenti)
            if (precedente)
                AggiungeVociTabella(*precedente, 0, 1 << 30, false, elenco);
    // The current bill is added last on purpose: the merge below takes the texts and prices from
    // the last item of each group.
    if (computo.computo.voci)
        AggiungeVociTabella(*computo.computo.voci, capitolo, limite, true, elenco);
    // The sort must be stable, so that within equal keys the current bill's items stay after those
    // of the earlier bills. It ignores case just as the grouping below does; with different rules
    // equal keys might not end up side by side.
    std::stable_sort(elenco.begin(), elenco.end(), [](const VoceDaUnire& a, const VoceDaUnire& b) {
        return a.chiave.compare(b.chiave, Qt::CaseInsensitive) < 0;
    });
    QList<VoceIncidenza> unite;
    for (qsizetype i = 0; i < elenco.size();) {
        qsizetype j = i + 1;
        while (j < elenco.size() && elenco.at(j).chiave.compare(elenco.at(i).chiave, Qt::CaseInsensitive) == 0)
            ++j;
        VoceIncidenza v;
        v.celle = elenco.at(j - 1).celle;
        v.riga = elenco.at(j - 1).riga;
        // A group of one keeps its cells exactly as they were. In larger groups only quantity and
        // amount are replaced, by sums over the whole group; the other cells remain those of the
        // last item.
        if (j - i > 1) {
            double quantita = 0, importo = 0;
            int decimaliQ = 0, decimaliI = 0;
            for (qsizetype k = i; k < j; ++k) {
                const QStringList& celle = elenco.at(k).celle;
                quantita += NumeroIncidenze(celle.at(ColQuantita));
                importo += NumeroIncidenze(celle.at(ColImporto));
                decimaliQ = std::max(decimaliQ, DecimaliTestoIncidenze(celle.at(ColQuantita)));
                decimaliI = std::max(decimaliI, DecimaliTestoIncidenze(celle.at(ColImporto)));
                if (v.riga == 0)
                    v.riga = elenco.at(k).riga;
            }
            // A "%%" price refers to a hundred units, so the quantity is worked back from the
            // summed amount: an amount of 50 at a price of 2 gives 50 / 2 * 100 = 2500. A zero
            // price would divide by zero, so the quantities are then simply added.
            const double prezzoTariffa = NumeroIncidenze(v.celle.at(ColPrezzoTariffa));
            if (TrimSpazi(v.celle.at(ColUnita)) == QLatin1String("%%") && prezzoTariffa != 0)
                v.celle[ColQuantita] = FormatN(importo / prezzoTariffa * 100, QStringLiteral("0.000"));
            else
                v.celle[ColQuantita] = SommaTestoIncidenze(quantita, decimaliQ);
            // Amounts keep at least two decimals: "10" and "4" become "14.00", while "1.125" and
            // "2" become "3.125".
            v.celle[ColImporto] = SommaTestoIncidenze(importo, std::max(decimaliI, 2));
        }
        unite << v;
        i = j;
    }
    return unite;
}

// Composes the description cell as finished RTF. The text is the first one found among the item's
// own short text, the user's short text for the tariff, and the full text; percentage items get an
// extra line naming the article they refer to.
QString TestoVoceIncidenza(const ComputoIncidenze& computo, const VoceIncidenza& voce, int larghezza)
{
    const QStringList& c = voce.celle;
    const QString tariffa = TrimSpazi(c.at(ColTariffa));
    const QString codice = TrimSpazi(c.at(ColArticolo));
    // Must be set before testoBreve is called: the archive lookup behind it is given the article
    // code but not the tariff. Aggiunge guards the previous value with a ConservaValore.
    TariffaCorrente = tariffa;
    // Items with no tariff, or with one of these internal names, are not looked up among the short
    // texts of the tariffs.
    const bool ufficiale = !tariffa.isEmpty() && tariffa != QLatin1String("Prezzi Interni")
        && tariffa != QLatin1String("CorpiDopera") && tariffa != Parola::PrezziInterni;
    QString testo = TrimSpazi(c.at(ColTestoRidotto));
    if (testo.isEmpty() && ufficiale && computo.testoBreve)
        testo = computo.testoBreve(tariffa, codice);
    if (testo.trimmed().isEmpty())
        testo = c.at(ColTesto);
    // Doubled line breaks are reduced to one before the cut to larghezza, and the conversion to
    // RTF comes last, so that the cut works on plain text and cannot split a control word.
    testo.replace(QString(2, Segno::AcapoTesto), AcapoFile);
    testo = TagliaTestoArticolo(testo, larghezza);
    QString rtf = RtfTestoConAcapo(testo);
    if (TrimSpazi(c.at(ColUnita)) == QLatin1String("%")) {
        // The price cell of a "%" item may hold other text before the percentage; only what
        // follows the last hard space is the number.
        QString prezzo = c.at(ColPrezzo);
        const qsizetype fisso = prezzo.lastIndexOf(Segno::SpazioFisso);
        if (fisso >= 0)
            prezzo = prezzo.mid(fisso + 1);
        const double percentuale = NumeroIncidenze(prezzo);
        QString riferito;
        QString unita;
        if (voce.riga > 0 && computo.prezzoRiferimento)
            computo.prezzoRiferimento(voce.riga, percentuale, &riferito, &unita);
        // Items of earlier bills have row 0 and skip the engine, so they get the reference stored
        // in their own cells; the same happens when the engine gives no code.
        if (riferito.isEmpty())
            riferito = TrimSpazi(c.at(ColRiferimento));
        rtf += QStringLiteral("\\par ")
            + RtfTesto(QStringLiteral("Prezzo Articolo ") + riferito + QStringLiteral(" al ")
                       + TrimSpazi(prezzo).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("%"));
    }
    return rtf;
}

// Lists the chapters whose header row carries the Segno::Corpo mark, in bill order. The number k
// kept with each name is the one Aggiunge later uses to select the items; an empty list means
// there is nothing to print by parts.
QList<ParteIncidenza> PartiIncidenze(const ComputoElenco& computo)
{
    QList<ParteIncidenza> parti;
    if (!computo.righi)
        return parti;
    for (int k = 1; k <= computo.righi->nSub(); ++k) {
        QString testata = computo.righi->lstQ.at(k).at(0).Testo(0);
        if (!testata.contains(Segno::Corpo))
            continue;
        QString titolo, codice, campo;
        ScomponeTestataCapitolo(testata, 0, titolo, codice, campo);
        QString gruppo, sottogruppo;
        SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
        parti << ParteIncidenza{k, TrimSpazi(titolo)};
    }
    return parti;
}

DocumentoIncidenze::DocumentoIncidenze(TipoIncidenza tipo, const DatiLavoroDocumenti& dati, bool prezziProgetto)
    : tipo_(tipo)
    , dati_(dati)
    , prezziProgetto_(prezziProgetto)
{
}

QString DocumentoIncidenze::Titolo() const
{
    return tipo_ == TipoIncidenza::Manodopera ? QStringLiteral("Incidenza Costo Mano d'Opera")
                                              : QStringLiteral("Incidenza Costo Sicurezza");
}

void DocumentoIncidenze::ScriveIntestazione()
{
    ScriveIntestazioneRtf(file_, 1, 0, dati_);
    ScriveIntestazioneRtf(file_, 2, 0, dati_);
    file_.Riga(QStringLiteral(
        "\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\deftab709\\widowctrl\\ftnbj\\aenddoc"
        "\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0"
        "\\headery709\\footery709\\colsx709\\endnhere\\titlepg\\sectdefaultcl"));
    // Both titles begin with "Incidenza Costo ", which is 16 characters long, so this leaves "MANO
    // D'OPERA" or "SICUREZZA" as the column heading. Changing the start of a title means changing
    // this number too.
    const QString costo = Titolo().mid(16).toUpper();
    // The first page has a header of its own (\titlepg): the same column headings go there,
    // so the table never starts without them.
    for (const QString& gruppo : {QStringLiteral("{\\headerf "), QStringLiteral("{\\header ")}) {
        file_.Riga(gruppo
                   + QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid"));
        file_.Riga(QStringLiteral("{\\b\\i\\f1 ") + RtfTesto(Titolo()) + QStringLiteral("\\par }"));
        // The first five headings span two rows: 'f' opens the vertical merge here and 'm'
        // continues it in the next row, whose first five cells are therefore empty. Each row must
        // write as many \cell as it defines, seven here and nine below.
        file_.Riga(RigaTabellaIncidenze(BordiTestataIncidenze1, QStringLiteral("ccccccc"), QStringLiteral("fffff"),
                                        QStringLiteral("\\trrh-240\\trkeep")));
        file_.Riga(QStringLiteral("\\pard\\plain \\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040"
                                  "\\cgrid {\\f1\\fs18 N.\\cell Articolo\\cell Descrizione Lavori\\cell Unit\\'e0 di "
                                  "Misura\\cell Quantit\\'e0\\cell PREZZO\\cell ")
                   + RtfTesto(costo) + QStringLiteral("\\cell }"));
        file_.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row }"));
        file_.Riga(RigaTabellaIncidenze(BordiTestataIncidenze2, QStringLiteral("ccccccccc"), QStringLiteral("mmmmm"),
                                        QStringLiteral("\\trrh-240\\trkeep")));
        file_.Riga(QStringLiteral("\\pard\\plain \\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040"
                                  "\\cgrid {\\f1\\fs18 \\cell \\cell \\cell \\cell \\cell Unitario\\cell TOTALE\\cell "
                                  "%\\cell Costo\\cell }"));
        file_.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row }"));
        file_.Riga(ParagrafoIncidenze);
        file_.Riga(QStringLiteral("{\\par }}"));
    }
    file_.Riga(QStringLiteral("\\sectd \\marglsxn851\\margrsxn284\\linex0\\headery709\\footery709\\colsx709\\endnhere"
                              "\\sectdefaultcl \\pard\\plain \\s15\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20"
                              "\\lang1040\\cgrid"));
    file_.Riga(ParagrafoIncidenze);
}

// Writes one complete table with its totals. Numbering and sums are local, so every part starts
// again from 1 and from zero; only the page setup and headings are shared, and the first call
// writes them.
void DocumentoIncidenze::Aggiunge(const ComputoIncidenze& computo, const QString& nomeParte, int capitolo)
{
    if (parti_++ == 0)
        ScriveIntestazione();
    const ComputoElenco& c = computo.computo;
    const auto importo = [&](double v) { return Formatta(v, c.valuta, c.valuta, c.decimali); };
    const QList<VoceIncidenza> voci = VociIncidenze(computo, capitolo);
    const ConservaModoScambio modo;
    const ConservaValore<QString> tariffa(TariffaCorrente);
    // The item's own percentage comes first; the tariff's percentage in the second column is used
    // only when the first is zero.
    const int colonna = tipo_ == TipoIncidenza::Manodopera ? ColManodopera : ColSicurezza;
    const int colonnaTariffa = tipo_ == TipoIncidenza::Manodopera ? ColManodoperaTariffa : ColSicurezzaTariffa;
    double lordo = 0, costi = 0;
    const QString riga = RigaTabellaIncidenze(BordiTestataIncidenze2, QStringLiteral("tttbbbbbb"));
    file_.Riga(QStringLiteral("{\\par }"));
    int numero = 0;
    for (const VoceIncidenza& v : voci) {
        const QStringList& celle = v.celle;
        const QString np = TrimSpazi(celle.at(ColNuovoPrezzo));
        const QString codiceVoce = np.isEmpty() ? TrimSpazi(celle.at(ColArticolo)) : np;
        const QString descrizione = TestoVoceIncidenza(computo, v);
        QString unita = TrimSpazi(celle.at(ColUnita));
        double prezzo = NumeroIncidenze(celle.at(ColPrezzo));
        if (unita == QLatin1String("%")) {
            QString prezzoTesto = celle.at(ColPrezzo);
            const qsizetype fisso = prezzoTesto.lastIndexOf(Segno::SpazioFisso);
            if (fisso >= 0)
                prezzoTesto = prezzoTesto.mid(fisso + 1);
            QString riferito, unitaRiferita;
            // For a percentage item the price and unit printed are those the engine works out from
            // the referenced article. Without a row in the current bill, the cell's price and the
            // "%" unit stay.
            if (v.riga > 0 && computo.prezzoRiferimento) {
                prezzo = computo.prezzoRiferimento(v.riga, NumeroIncidenze(prezzoTesto), &riferito, &unitaRiferita);
                unita = unitaRiferita;
            }
        }
        // Done after the reference unit has been taken over, so that a unit coming from the
        // referenced article is put into its printed form as well.
        if (unita == QLatin1String("Acorpo"))
            unita = QStringLiteral("A CORPO");
        else if (unita == QLatin1String("%%"))
            unita = QStringLiteral("%");
        double ammontare = NumeroIncidenze(celle.at(ColImporto));
        if (c.importoExtra)
            ammontare += c.importoExtra(int(ValNumero(celle.at(ColNumero).left(5))));
        double percentuale = NumeroIncidenze(celle.at(colonna));
        if (percentuale == 0)
            percentuale = NumeroIncidenze(celle.at(colonnaTariffa));
        // The percentage as shown (two decimals) is the one the cost is computed with.
        const QString percentualeTesto =
            FormatN(percentuale, QStringLiteral("0.00")).replace(QLatin1Char('.'), QLatin1Char(','));
        // With 33.333 the cell shows 33,33, and on an amount of 1000.00 the cost is 333.30 rather
        // than 333.33, which a reader can check from the printed row.
        percentuale = NumeroIncidenze(percentualeTesto);
        const QString ammontareTesto = importo(ammontare);
        // The amount is read back from its formatted text, and the cost is added to the total in
        // the same way, so the total equals the sum of the costs printed in the column.
        const double costo = ValNumero(CompattaLire(QString(ammontareTesto))) * percentuale / 100;
        const QString costoTesto = importo(costo);
        lordo += ammontare;
        costi += ValNumero(CompattaLire(QString(costoTesto)));

        file_.Riga(riga);
        // The nine cells of the row are filled by this call and the next three, in the order of
        // the edges. The number is inserted before the code is joined on, so a "%1" inside a code
        // is left alone.
        file_.Riga(QStringLiteral("\\pard\\plain \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20"
                                  "\\lang1040\\cgrid {\\f1\\fs16\\charscalex85 %1\\cell ")
                       .arg(++numero)
                   + RtfTesto(codiceVoce) + QStringLiteral("\\cell }"));
        // The description is already RTF with its own \par words; passing it through RtfTesto
        // again would print them as text.
        file_.Riga(
            QStringLiteral("\\pard \\qj\\sl-200\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\f1\\fs16 ")
            + descrizione + QStringLiteral("\\cell }"));
        file_.Riga(QStringLiteral("\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "
                                  "{\\f1\\fs16\\charscalex90 ")
                   + RtfTesto(unita) + QStringLiteral("\\cell }"));
        file_.Riga(QStringLiteral("\\pard \\qr\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "
                                  "{\\f1\\fs16\\charscalex90 ")
                   + RtfTesto(TrimSpazi(celle.at(ColQuantita))) + QStringLiteral("\\cell ") + RtfTesto(importo(prezzo))
                   + QStringLiteral("\\cell ") + RtfTesto(ammontareTesto) + QStringLiteral("\\cell ")
                   + RtfTesto(percentualeTesto) + QStringLiteral("\\cell ") + RtfTesto(costoTesto)
                   + QStringLiteral("\\cell\\row }"));
        file_.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    }
    const QString simbolo = RtfTesto(SimboloValuta(c.valuta));
    // A \pard without \intbl ends the table, so the totals are printed as ordinary paragraphs
    // below it.
    file_.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\adjustright "));
    file_.Riga(ParagrafoTotaliIncidenze);
    QString etichetta;
    if (prezziProgetto_)
        etichetta = QStringLiteral("Importo dei Lavori con i Prezzi di Progetto");
    else
        etichetta = QStringLiteral("Importo dei Lavori in ")
            + (computo.tipo == QLatin1String("sal") ? QStringLiteral("variante") : computo.tipo);
    file_.Riga(QStringLiteral("{\\b\\f1 ") + RtfTesto(etichetta) + QStringLiteral("\\tab ") + simbolo
               + QStringLiteral("\\tab ") + RtfTesto(importo(lordo)) + QStringLiteral("\\par}"));
    file_.Riga(QStringLiteral("{\\b\\f1 ")
               + (tipo_ == TipoIncidenza::Manodopera ? QStringLiteral("Costo della Mano d'Opera")
                                                     : QStringLiteral("Costo della Sicurezza"))
               + QStringLiteral("\\tab ") + simbolo + QStringLiteral("\\tab ") + RtfTesto(importo(costi))
               + QStringLiteral("\\par }"));
    // The share is total cost over total amount, so it is weighted by the amounts and is not the
    // mean of the row percentages: 250 on 1000 gives 25,00. An empty or zero part avoids the
    // division.
    const QString incidenza = lordo == 0
        ? QStringLiteral("0.00")
        : FormatN(costi / lordo * 100, QStringLiteral("0.00")).replace(QLatin1Char('.'), QLatin1Char(','));
    if (nomeParte.isEmpty() && capitolo == 0)
        file_.Riga(QStringLiteral("{\\b\\f1 Incidenza complessiva\\tab ") + incidenza + QStringLiteral("%\\par }"));
    else
        file_.Riga(QStringLiteral("{\\i\\f1 Incidenza ") + RtfTesto(nomeParte) + QStringLiteral(" = ") + incidenza
                   + QStringLiteral("%\\par }"));
}

// Ends the document and writes it to a temporary file whose path goes to percorso. If Aggiunge was
// never called it returns false with an empty path and no message, so the caller has to tell the
// user. An empty data leaves out the date line.
bool DocumentoIncidenze::Chiude(const QString& data, QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    if (parti_ == 0)
        return false;
    if (!data.isEmpty()) {
        file_.Riga(QStringLiteral("\\pard \\s15\\li300\\ri-427\\nowidctlpar\\widctlpar\\tx851\\tx7371\\adjustright"));
        file_.Riga(QStringLiteral("{\\b\\f1\\par Data: ") + RtfTesto(data) + QStringLiteral("\\par \\par}"));
    }
    return ScriveDocumentoTemporaneo(file_, percorso, messaggi);
}

bool StampaIncidenze(const ComputoIncidenze& computo, TipoIncidenza tipo, const DatiLavoroDocumenti& dati,
                     const QString& data, bool prezziProgetto, QString& percorso, Messaggi& messaggi)
{
    DocumentoIncidenze documento(tipo, dati, prezziProgetto);
    // An empty name with chapter 0 selects the whole bill and the "Incidenza complessiva" line.
    documento.Aggiunge(computo, QString(), 0);
    return documento.Chiude(data, percorso, messaggi);
}

// One document with a table for each lump-sum chapter. Earlier bills do not enter these figures,
// because Aggiunge is given a chapter number, and no date line is written. A bill without such
// chapters gives an information message and false.
bool StampaIncidenzeCorpi(const ComputoIncidenze& computo, TipoIncidenza tipo, const DatiLavoroDocumenti& dati,
                          bool prezziProgetto, QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    const QList<ParteIncidenza> parti = PartiIncidenze(computo.computo);
    if (parti.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, MessaggioNessunCorpo});
        return false;
    }
    DocumentoIncidenze documento(tipo, dati, prezziProgetto);
    for (const ParteIncidenza& p : parti)
        documento.Aggiunge(computo, p.nome, p.capitolo);
    return documento.Chiude(QString(), percorso, messaggi);
}

// The ending of the file name, such as "_Manodopera.Rtf" for the whole bill or "_ManodoperaC.Rtf"
// by parts, so the two prints of one bill do not get the same name.
QString SuffissoIncidenze(TipoIncidenza tipo, bool corpi)
{
    return (tipo == TipoIncidenza::Manodopera ? QStringLiteral("_Manodopera") : QStringLiteral("_Sicurezza"))
        + (corpi ? QStringLiteral("C.Rtf") : QStringLiteral(".Rtf"));
}
