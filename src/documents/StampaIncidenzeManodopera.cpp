/*
 * Builds the labour incidence document as RTF and saves it to a temporary file. Data flows one
 * way: the incidences model supplies figures, mostly as ready text, the small helpers turn them
 * into table rows, and the composer lays these between fixed Italian paragraphs. A table row takes
 * three steps in strict order: its definition with twelve cell edges, twelve cells, then the row
 * end. The composer steers the model's category in hand, so the table code can read only the
 * category that was entered just before. The check for damaged categories comes first, before
 * anything is composed.
 */
#include "documents/StampaIncidenzeManodopera.h"

#include "accounting/IncidenzeCategorie.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "documents/DocumentoStampa.h"

#include <QFileInfo>

namespace {

using namespace ColonnaVoceSic;

// Right edges of the twelve cells of a category's table.
constexpr int BordiManodopera[12] = {1928, 2608, 3799, 4650, 5302, 6379, 6946, 7938, 8505, 9497, 10064, 11056};
// A single line on the top, left, bottom and right of a cell, 10 twips (half a point) wide. The
// category tables and the closing summary share it, so a change here shows in both.
const QLatin1String BordoCellaManodopera(
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");

// A row of the category's table: its height, each cell's merge word ("" none), then the cells.
void RigaTabellaManodopera(RtfScrittore& file, int altezza, const char* const (&unioni)[12], bool intestazione)
{
    // \trowd clears the definition of the row before, so height, left edge and all twelve cells
    // are given anew for each row. \trhdr makes a row repeat at the top of every page the table
    // runs onto; this works only for rows at the very start of the table, which is why the two
    // heading rows come first.
    file.Riga(QStringLiteral("\\trowd\\trgaph57\\trrh%1\\trleft567%2")
                  .arg(altezza)
                  .arg(intestazione ? QStringLiteral("\\trhdr") : QString()));
    // The order inside a cell matters: \cellx closes the definition of one cell, so merge word,
    // alignment and borders must stand before it. The edges are absolute positions, not widths:
    // the second cell runs from 1928 to 2608 and is 680 twips wide.
    for (int c = 0; c < 12; ++c)
        file.Riga(QString::fromLatin1(unioni[c]) + QStringLiteral("\\clvertalc") + BordoCellaManodopera
                  + QStringLiteral("\\cellx%1").arg(BordiManodopera[c]));
}

// One cell: its alignment ("\\ql", "\\qc", "\\qr"), the text already made safe.
void CellaManodopera(RtfScrittore& file, const char* allineamento, const QString& testo)
{
    // The blank after \fs16 ends that control word. Without it a text beginning with a digit, such
    // as 240, would be read as part of the font size.
    file.Riga(QStringLiteral("\\pard\\intbl") + QString::fromLatin1(allineamento) + QStringLiteral(" {\\f1\\fs16 ")
              + testo + QStringLiteral("\\cell}"));
}

// To be called after exactly twelve cells; a row with fewer or more would no longer match its
// definition.
void FineRigaManodopera(RtfScrittore& file)
{
    file.Riga(QStringLiteral("\\pard\\intbl{\\f1\\fs16\\row}"));
}

// Brings a percentage held as text to two decimals for the line above a category's table. The
// cells of the table print the model's text as it stands, so the two can differ in their decimals.
QString PercentualeDocumentoSic(const QString& testo)
{
    return FormatN(ValNumero(testo), QStringLiteral("0.00"));
}

// Writes the table of the category in hand, so the caller must have entered it. There are two
// heading rows, one row per item and a closing row of averages and totals; a category without
// items still gets its headings and totals.
void TabellaCategoriaManodopera(RtfScrittore& file, const IncidenzeCategorie& m)
{
    // The two heading rows work as a pair. The first three cells begin a vertical merge here and
    // continue it in verticali2, giving one tall cell each. Cells 4 to 6 merge across under the
    // safety heading, and 7-8, 9-10 and 11-12 under materials, transport and labour.
    static const char* const verticali1[12] = {"\\clvmgf", "\\clvmgf", "\\clvmgf", "\\clmgf", "\\clmrg", "\\clmrg",
                                               "\\clmgf",  "\\clmrg",  "\\clmgf",  "\\clmrg", "\\clmgf", "\\clmrg"};
    static const char* const verticali2[12] = {"\\clvmrg", "\\clvmrg", "\\clvmrg", "", "", "", "", "", "", "", "", ""};
    static const char* const nessuna[12] = {"", "", "", "", "", "", "", "", "", "", "", ""};
    static const char* const totali[12] = {"\\clmgf", "\\clmrg", "", "", "", "", "", "", "", "", "", ""};

    RigaTabellaManodopera(file, 294, verticali1, true);
    const char* const intestazione1[12] = {"Voce\\line Computo",
                                           "Rif",
                                           "Importo",
                                           "{\\b Costo Sicurezza}",
                                           "",
                                           "",
                                           "{\\b Materiali}",
                                           "",
                                           "{\\b Trasp. / Noli}",
                                           "",
                                           "{\\b Mano d'opera}",
                                           ""};
    // The empty texts are needed: a cell merged into its neighbour still has to be closed with its
    // own \cell, or the headings after it would move to the left.
    for (const char* t : intestazione1)
        CellaManodopera(file, "\\qc", QString::fromLatin1(t));
    FineRigaManodopera(file);

    RigaTabellaManodopera(file, 400, verticali2, true);
    const char* const intestazione2[12] = {
        "", "", "", "Incidenza\\line Voce (%)", "%", "Importo", "%", "Importo", "%", "Importo", "%", "Importo"};
    for (const char* t : intestazione2)
        CellaManodopera(file, "\\qc", QString::fromLatin1(t));
    FineRigaManodopera(file);

    for (const QStringList& v : m.Voci()) {
        RigaTabellaManodopera(file, 240, nessuna, false);
        CellaManodopera(file, "\\ql", RtfTesto(v.at(Articolo)));
        // The reference to the bill is the item's number and its chapter: item 12 of chapter 3
        // reads 12-3.
        CellaManodopera(file, "\\qc", RtfTesto(v.at(Numero) + QLatin1Char('-') + v.at(Capitolo)));
        CellaManodopera(file, "\\qr", RtfTesto(m.TestoImporto(ValNumero(v.at(Lordo)))));
        // In the model's row the amount of a kind of cost stands right after its percentage, hence
        // the + 1. The list must keep the order of the second heading row, with the item's own
        // safety incidence first.
        for (const int c : {Iv, SicurezzaPerc, SicurezzaPerc + 1, MaterialiPerc, MaterialiPerc + 1, TrasportiPerc,
                            TrasportiPerc + 1, ManodoperaPerc, ManodoperaPerc + 1})
            CellaManodopera(file, "\\qr", RtfTesto(v.at(c)));
        FineRigaManodopera(file);
    }

    // The category's averages and totals, each value on the second line of its cell.
    const QStringList& t = m.TotaleCategoria();
    RigaTabellaManodopera(file, 240, totali, false);
    CellaManodopera(file, "\\qc", QStringLiteral("{\\b\\fs20 Valori Medi e Totali}"));
    CellaManodopera(file, "\\qc", QString());
    CellaManodopera(file, "\\qr", QStringLiteral("\\line ") + RtfTesto(m.TestoImporto(m.ImportiCategoria().lordo)));
    // The incidence of the single item has no average or total, but its cell is still written to
    // keep the count at twelve: label, merged cell, gross amount, this one and the eight below.
    CellaManodopera(file, "\\qr", QString());
    // Cells 5 … 12: safety, materials, transport, labour.
    const int ordine[8] = {SicurezzaPerc, SicurezzaPerc + 1, MaterialiPerc,  MaterialiPerc + 1,
                           TrasportiPerc, TrasportiPerc + 1, ManodoperaPerc, ManodoperaPerc + 1};
    // value() yields an empty text for a column the totals do not have, while the item rows above
    // use at() and so must hold all the columns named.
    for (const int c : ordine)
        CellaManodopera(file, "\\qr", QStringLiteral("\\line ") + RtfTesto(t.value(c)));
    FineRigaManodopera(file);
}

} // namespace

// Writes the whole document in reading order: page setup, introduction with the formula, notes on
// the method, category tables, summary. It is not a plain reader of the model, since it moves the
// category in hand while it runs.
void ComponeIncidenzeManodopera(RtfScrittore& file, IncidenzeCategorie& m, const DatiLavoroDocumenti& dati)
{
    const QString sg = FormatN(ValNumero(m.SpeseGenerali()), QStringLiteral("0.00"));
    const QString ui = FormatN(ValNumero(m.Utile()), QStringLiteral("0.00"));
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    auto pezzo = [&file](const char* testo) { file.Riga(QString::fromUtf8(testo)); };
    // A4 paper in twips. The left margin is just 295, and the text paragraphs make up for it with
    // an indent of 567, the same value at which the category tables begin; the three must be
    // changed together to stay aligned.
    pezzo(
        R"(\paperw11907\paperh16840\margl295\margr284\margt964\margb1032\deftab709\widowctrl\ftnbj\aenddoc\formshade\viewkind1\viewscale100\sectd\linex0\headery709\footery709\colsx709\endnhere\sectdefaultcl)");
    // Introduction.
    pezzo(
        R"(\pard\plain\qj\li567\ri555\nowidctlpar\widctlpar\adjustright{\f1\fs24 I Valori percentuali relativi alla incidenza della Mano d'Opera si riferiscono agli Importi Lordi dei Lavori che sono riportati in terza colonna delle tabelle allegate.\par\par })");
    pezzo(
        R"({\f1\fs24 Le Incidenze: Sicurezza, Materiali e Trasporti/Noli, sono, però, calcolate sugli stessi importi, ma al netto delle Spese Generali e dell\rquote Utile dell\rquote Impresa.\par\par })");
    file.Riga(QStringLiteral("{\\f1\\fs24 Fissati tali ultimi, rispettivamente, al ") + sg + QStringLiteral("% e al ")
              + ui
              + QStringLiteral("%, gli importi netti (non riportati per questione di spazio) possono essere valutati "
                               "con la formula:\\par }"));
    // The net amount's formula: "Importo" over the two factors.
    const QString spazi = QStringLiteral("\\~").repeated(12);
    // The underline is the fraction bar: twelve non-breaking spaces on each side of the word make
    // it wide enough to cover the denominator on the next line.
    file.Riga(QStringLiteral("\\pard\\qc\\li567\\ri555\\nowidctlpar\\widctlpar\\adjustright{\\f1\\fs24\\ul ") + spazi
              + QStringLiteral("Importo") + spazi + QStringLiteral("\\ul0\\par }"));
    // Turns the percentages into factors: with 15 and 10 the denominator is (1+0.15) x (1+0.10) =
    // 1.265, so a gross amount of 1265 gives a net one of 1000.
    file.Riga(QStringLiteral("{\\f1\\fs24 (1+") + FormatN(ValNumero(sg) / 100, QStringLiteral("0.00"))
              + QStringLiteral(") x (1+") + FormatN(ValNumero(ui) / 100, QStringLiteral("0.00"))
              + QStringLiteral(")\\par }"));
    pezzo(R"(\pard\qj\li567\ri555\nowidctlpar\widctlpar\adjustright{\f1\b\fs22\par })");
    pezzo(
        R"({\f1\fs22 Le tabelle che seguono riportano i dati utilizzati per il calcolo dell'incidenza della Mano d'Opera per le singole voci di computo associate alle varie Categorie componenti l'Intero Lavoro.\par Per la loro elaborazione si precisa che:\par })");
    // How the figures were found.
    pezzo(
        R"(\pard\qj\fi-567\li1134\ri555\tx1134\nowidctlpar\widctlpar\adjustright{\f1\fs20 1.\tab Per le incidenze relative ai Materiali e ai Trasporti sono state prese come riferimento anche le tabelle di cui al D.M.\~11\~dicembre\~1978. \par })");
    pezzo(
        R"({\f1\fs20 2.\tab L'incidenza Sicurezza relativa alle singole Categorie è desunta da valutazioni di mercato o da linee guide ufficiali disponibili.\par })");
    pezzo(
        R"({\f1\fs20 3.\tab L'incidenza Sicurezza relativa alle singole Voci di Computo non viene fissata necessariamente uguale a quella della categoria di appartenenza, ma sulla base della effettiva incidenza di ognuna di essa sulla determinazione del costo di sicurezza della stessa categoria. Tale valore è riportato nella colonna \ldblquote {\i\fs18 Incidenza Voce}\rdblquote  , e serve a dare un'idea del contributo di ogni singola voce. Per variarlo occorre modificare l'incidenza sicurezza, fermo restante che il risultato finale dovrà essere non dissimile dall'Incidenza fissata per la categoria.\par })");
    pezzo(
        R"({\f1\fs20 4.\tab La colonna \ldblquote {\i Rif}\rdblquote   riporta la posizione della voce nel computo, con riferimento al Numero Progressivo e al Capitolo di appartenenza.\par })");

    // One table per category, each entered in turn (which writes the one before back).
    const int tenuta = m.Corrente();
    for (int k = 0; k < m.Categorie(); ++k) {
        // Must come before the incidence line and the table below, which both read the figures of
        // the category in hand; the description alone is asked for by index.
        m.Entra(k);
        pezzo(R"(\pard\li567\ri555\nowidctlpar\widctlpar\adjustright{\f1\fs20\par\par })");
        // A hanging indent: the first line starts at 2268 - 1701 = 567 and the tab leads to 2268,
        // where a long description also continues. \keepn holds the heading on the page of what
        // follows.
        file.Riga(QStringLiteral("\\pard\\fi-1701\\li2268\\ri555\\tx2268\\keepn\\nowidctlpar\\widctlpar\\adjustright{"
                                 "\\f1\\b\\fs22 Categoria n. %1\\tab ")
                      .arg(k + 1)
                  + RtfTesto(m.Descrizione(k)) + QStringLiteral("\\par }"));
        file.Riga(
            QStringLiteral("\\pard\\li567\\ri555\\keepn\\nowidctlpar\\widctlpar\\adjustright{\\f1\\fs20 Incidenza "
                           "sulle spese per la Sicurezza = ")
            + RtfTesto(PercentualeDocumentoSic(m.TotaleCategoria().value(SicurezzaPerc)))
            + QStringLiteral("%\\par\\par }"));
        TabellaCategoriaManodopera(file, m);
    }
    // Entering the earlier category again also writes the last one of the loop back. A negative
    // index means that no category was in hand, so there is none to return to.
    if (tenuta >= 0)
        m.Entra(tenuta);

    // The whole bill.
    const ImportiSic computo = m.CalcolaNettoTotale();
    const QStringList& t = m.TotaleComputo();
    pezzo(R"(\pard\li567\ri555\nowidctlpar\widctlpar\adjustright{\f1\fs20\par\par\par })");
    pezzo(R"(\pard\qc\li567\ri555\keepn\nowidctlpar\widctlpar\adjustright{\f1\b\fs24 Quadro riepilogativo\par })");
    file.Riga(QStringLiteral("{\\f1\\fs22 Importo complessivo dei Lavori = ") + RtfTesto(QStringLiteral("€  "))
              + RtfTesto(m.TestoImporto(computo.lordo)) + QStringLiteral("\\par\\par\\par }"));
    const int bordi[3] = {6374, 7372, 9214};
    // Writes one summary row of three cells, definition included. The texts go in unescaped
    // because callers pass RTF such as bold groups, so anything taken from the model has to go
    // through RtfTesto first.
    auto riga = [&file, &bordi](const QString& c0, const QString& c1, const QString& c2) {
        file.Riga(QStringLiteral("\\trowd\\trgaph57\\trleft1985\\trkeep"));
        for (const int b : bordi)
            file.Riga(QStringLiteral("\\clvertalc") + BordoCellaManodopera + QStringLiteral("\\cellx%1").arg(b));
        file.Riga(QStringLiteral("\\pard\\intbl\\ql {\\f1\\fs20 ") + c0 + QStringLiteral("\\cell}"));
        file.Riga(QStringLiteral("\\pard\\intbl\\qr {\\f1\\fs20 ") + c1 + QStringLiteral("\\cell}"));
        file.Riga(QStringLiteral("\\pard\\intbl\\qr {\\f1\\fs20 ") + c2 + QStringLiteral("\\cell}"));
        file.Riga(QStringLiteral("\\pard\\intbl{\\f1\\fs20\\row}"));
    };
    riga(QString(), QStringLiteral("{\\b Incidenza Media (%)}"), QStringLiteral("{\\b Importo}"));
    // General expenses and profit are shown together as the difference of the two totals: gross
    // 1265 and net 1000 give 265. The middle cell stays empty, as the label already carries both
    // percentages.
    riga(QStringLiteral("{\\b Spese Generali (") + sg + QStringLiteral("%) + Utile (") + ui + QStringLiteral("%)}"),
         QString(), RtfTesto(m.TestoImporto(computo.lordo - computo.netto)));
    const struct {
        const char* nome;
        int colonna;
    } righe[] = {{"Costo Sicurezza", SicurezzaPerc}, {"Materiali", MaterialiPerc}, {"Trasporti e Noli", TrasportiPerc}};
    for (const auto& r : righe)
        riga(QStringLiteral("{\\b ") + QString::fromLatin1(r.nome) + QLatin1Char('}'), RtfTesto(t.value(r.colonna)),
             RtfTesto(t.value(r.colonna + 1)));
    riga(QStringLiteral("{\\line\\b\\i\\fs22 Mano d'Opera}"),
         QStringLiteral("\\line ") + RtfTesto(t.value(ManodoperaPerc)),
         QStringLiteral("\\line ") + RtfTesto(t.value(ManodoperaPerc + 1)));
    // \pard without \intbl leaves the table, so that the document does not end inside it.
    pezzo(R"(\pard\nowidctlpar\widctlpar\adjustright{\f1\fs20\par })");
    file.Fine();
}

// All categories are checked before the first line is composed, so a refusal leaves no half-built
// document and does not touch percorso. The message counts categories from 1, as the headings in
// the document do.
bool StampaIncidenzeManodopera(IncidenzeCategorie& modello, const DatiLavoroDocumenti& dati, QString& percorso,
                               Messaggi& messaggi)
{
    for (int k = 0; k < modello.Categorie(); ++k) {
        if (modello.Danneggiata(k)) {
            messaggi << MessaggioUtente{TipoMessaggio::Errore,
                                        QStringLiteral("Il documento non può essere scritto: i dati delle incidenze "
                                                       "della Categoria n. %1 \"%2\" sono danneggiati.")
                                            .arg(k + 1)
                                            .arg(modello.Descrizione(k))};
            return false;
        }
    }
    RtfScrittore file;
    ComponeIncidenzeManodopera(file, modello, dati);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

QString NomeIncidenzeManodopera(const QString& percorsoComputo)
{
    // fileName() drops the folder but keeps the extension: /lavori/casa.dat gives
    // casa.dat_ManoOpera.Rtf. The caller has to add the folder.
    return QFileInfo(percorsoComputo).fileName() + QStringLiteral("_ManoOpera.Rtf");
}
