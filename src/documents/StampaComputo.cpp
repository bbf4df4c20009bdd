/*
 * Writes the bill of quantities, or in Libretto mode the measurement book, as RTF and decides
 * itself where pages end. AltezzaPagina adds up in centimetres what has been written below the
 * column heading, and the methods that close or fill a page work from it, so whatever writes
 * height has to count it too. Scrive drives the work chapter by chapter: title, items with their
 * measures, a Sommano row per item and the totals. StampaComputoRtf wraps that run with the text
 * width, the progress callback and the saving of the result.
 */
#include "documents/StampaComputo.h"
#include "documents/TabellaComputoRtf.h"

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/TabellaVoci.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "documents/DocumentoStampa.h"
#include "documents/Frontespizio.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFont>
#include <cmath>

namespace {

const QChar Separatore(0xA0);
// Two characters long, which is why the title parser skips ultimo + 2 and secondo + 2.
const QString SeparatoreTitolo = QString(QChar(0xA0)) + QLatin1Char('/');


// An exact comparison, including capitals; callers trim the title first.
bool Speciale(const QString& titolo)
{
    return titolo == QLatin1String("LAVORI A CORPO") || titolo == QLatin1String("ONERI SICUREZZA");
}

} // namespace

// Rounds down and then takes one away: 5.7 lines of room give 4. A page that is already too full
// gives a negative number, which ChiudeColonnePagina turns into zero.
int ParagrafiRiempimento(double h)
{
    return int(std::floor((Pagina::Utile - h) / Pagina::RigaRiempimento)) - 1;
}

// floor, unlike a plain cast, turns even a slight overrun into -1 (a ratio of -0.2 gives -1, not
// 0). CompletaPagina relies on this to recognise a page with no room left.
int ParagrafiCompletaPagina(double h, double s)
{
    return int(std::floor((Pagina::Utile - h) / s));
}

int RigheVoceSullaPagina(double h, int n, bool* interruzione)
{
    h += Pagina::PrimaRigaVoce;
    const bool rompe = h > Pagina::Soglia;
    if (interruzione)
        *interruzione = rompe;
    if (rompe)
        h = Pagina::PrimaRigaVoce;
    for (int m = 2; m <= n - 1; ++m) {
        h += Pagina::RigaVoce;
        if (h > Pagina::Soglia)
            return m;
    }
    return n;
}

// Splits a chapter's stored title into its levels, codes and printed lines. Writing _ for the
// no-break space, "A_/B_/Cþ010203" gives group A, subgroup B, title C and the page heading
// "01.02.03 - C".
IntestazioneCapitolo ComponeIntestazioneCapitolo(const QString& T)
{
    IntestazioneCapitolo r;
    QString prima, parte;
    // Read from the right, so the last piece is the title and the one before it the subgroup. With
    // one separator there is no group: "B_/C" fills only subgroup and title.
    const int ultimo = T.lastIndexOf(SeparatoreTitolo);
    if (ultimo >= 0) {
        parte = T.mid(ultimo + 2);
        prima = T.left(ultimo);
        const int secondo = prima.lastIndexOf(SeparatoreTitolo);
        if (secondo >= 0) {
            r.gruppo = prima.left(secondo).trimmed();
            r.sottogruppo = prima.mid(secondo + 2);
        } else {
            r.sottogruppo = prima.trimmed();
        }
    } else {
        parte = T;
    }
    // The codes follow the þ mark, two characters per level. Without the mark the whole piece is
    // the title and the codes stay empty.
    const int spina = parte.indexOf(QChar(0xFE));
    r.titolo = spina >= 0 ? parte.left(spina) : parte;
    const QString P = spina >= 0 ? parte.mid(spina + 1) : QString();
    r.codice = P.left(6);
    const QString GG = r.codice.mid(0, 2), SS = r.codice.mid(2, 2), CC = r.codice.mid(4, 2);
    QString testata;
    // Only the levels that have a name put their code in the heading; the last point is then cut
    // off before the dash.
    if (!r.gruppo.isEmpty())
        testata += GG + QLatin1Char('.');
    if (!r.sottogruppo.isEmpty())
        testata += SS + QLatin1Char('.');
    if (!r.titolo.isEmpty())
        testata += CC + QLatin1Char('.');
    if (!testata.isEmpty())
        testata = testata.chopped(1) + QStringLiteral(" - ") + r.titolo;
    r.speciale = Speciale(r.titolo.trimmed());
    if (r.speciale)
        testata = r.titolo.trimmed();
    // Stored before the names in brackets are added below, so the page heading keeps the plain
    // title.
    r.testata = testata;
    const int corpo = P.indexOf(QChar(0xA9));
    if (corpo >= 0) {
        const QString dopo = P.mid(corpo + 1);
        const int paragrafo = dopo.indexOf(QChar(0xB6));
        // After ¶ come four characters of level and then the name, hence the offset of 5. A level
        // that trims to two characters puts the name in front of the group, another length in
        // front of the subgroup. Without ¶ all the text after © goes before the title.
        if (paragrafo >= 0) {
            const QString livello = dopo.mid(paragrafo + 1, 4).trimmed();
            const QString nome = dopo.mid(paragrafo + 5);
            if (!nome.isEmpty()) {
                QString& dove = livello.size() == 2 ? r.gruppo : r.sottogruppo;
                dove = QLatin1Char('(') + nome + QLatin1Char(')') + Separatore + dove;
            }
        } else if (!dopo.isEmpty()) {
            r.titolo = QLatin1Char('(') + dopo + QLatin1Char(')') + Separatore + r.titolo;
        }
    }
    const QString nb = QStringLiteral("\\~\\~");
    if (r.speciale) {
        r.righe[2] = RtfTesto(r.titolo.trimmed());
    } else {
        r.righe[0] = GG + nb + QStringLiteral(" - ") + RtfTesto(r.gruppo);
        r.righe[1] = (r.gruppo.isEmpty() ? QString() : QStringLiteral("\\~\\~\\~")) + SS + nb + QStringLiteral(" - ")
            + RtfTesto(r.sottogruppo);
        QString riga2 = CC + nb + QStringLiteral(" - ") + RtfTesto(r.titolo);
        // The title moves in one step for each level above it that has a name, so with both group
        // and subgroup it is indented twice.
        if (!(r.gruppo.isEmpty() && r.sottogruppo.isEmpty()))
            riga2 = QStringLiteral("\\~\\~\\~") + riga2;
        if (!r.gruppo.isEmpty() && !r.sottogruppo.isEmpty())
            riga2 = QStringLiteral("\\~\\~\\~") + riga2;
        r.righe[2] = riga2;
    }
    return r;
}

// Sets a halved value as a fraction: the value underlined, with a 2 beneath. A trailing plus is
// dropped before measuring, so "12,5+" becomes four characters and the 2 is followed by two
// no-break spaces.
QStringList RigheSemisomma(const QString& cella)
{
    QString v = cella;
    if (v.endsWith(QLatin1Char('+')))
        v.chop(1);
    const int n = int(ArrotondaPari(v.size() / 2.0));
    return {QStringLiteral("{\\b\\fs18\\ul\\up6\\charscalex60 ") + RtfTesto(v) + QStringLiteral("\\par }"),
            QStringLiteral("{\\b\\fs18\\up6\\charscalex60 2") + QStringLiteral("\\~").repeated(n)
                + QStringLiteral("\\cell }")};
}

StampaComputo::StampaComputo(RtfScrittore& file, MotoreComputo& motore, const DatiLavoroDocumenti& dati,
                             const OpzioniDocumenti& opzioni, ModoStampaComputo modo)
    : file_(file)
    , motore_(motore)
    , dati_(dati)
    , opzioni_(opzioni)
    , modo_(modo)
{
}

QString StampaComputo::Importo(double v) const
{
    return Formatta(v, QString(), ValutaLavoro, DecimaliImporti);
}

// Begins a page. The number goes up first, so the heading and the chapter pages recorded
// afterwards use the new one. AltezzaPagina is not touched, as it measures only what comes below
// this heading.
void StampaComputo::ScriveIntestazioneColonne()
{
    ++NumeroPagina;
    file_.Riga(Libretto() ? QStringLiteral("\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\tx426\\tx9300\\tqr\\tx10150\\ad"
                                           "justright\\f2\\fs20\\lang1040\\cgrid")
                          : QStringLiteral("\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\tx426\\tx9500\\tqr\\tx10348\\ad"
                                           "justright\\f2\\fs20\\lang1040\\cgrid"));
    const QString testata = Libretto() ? QStringLiteral("Libretto delle Misure %1° S.A.L.").arg(SalCorrente)
                                       : dati_.TestoTestata();
    file_.Riga(QStringLiteral("{\\f1\\fs18 \\tab ") + RtfTesto(testata)
               + QStringLiteral("\\tab pag.\\tab %1\\par}").arg(NumeroPagina));
    file_.Riga(QStringLiteral("\\trowd"));
    file_.Riga(QStringLiteral(
        "\\trgaph70\\trrh-340\\trkeep\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10"
        "\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10"));
    // Both layouts write eight \cell marks, so each list of edges must supply the same number of
    // cells.
    for (int bordo : Libretto() ? CelleLibretto : CelleComputo) {
        file_.Riga(QStringLiteral(
            "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr"
            "\\brdrs\\brdrw10\\cltxlrtb"));
        file_.Riga(QStringLiteral("\\cellx%1").arg(bordo));
    }
    file_.Riga(QStringLiteral("\\pard\\s15\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file_.Riga(Libretto() ? QStringLiteral("{\\f1 Data\\cell N.\\cell}") : QStringLiteral("{\\f1 N.\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\s15\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file_.Riga(QStringLiteral("{\\f1 INDICAZIONE DEI LAVORI\\cell }"));
    file_.Riga(QStringLiteral("\\pard \\s15\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file_.Riga(Libretto()
                   ? QStringLiteral("{\\f1 L\\cell B\\cell H\\cell Negativi\\cell Positivi\\cell }")
                   : QStringLiteral("{\\f1 L\\cell B\\cell H\\cell Quantità\\cell PREZZO\\cell IMPORTO\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1 \\row}"));
}

// Carries the columns down to the foot of the page with one tall row. The blank paragraphs go in
// the description cell, the third in Libretto mode and the second otherwise, and stretch all the
// others.
void StampaComputo::ChiudeColonnePagina(double h)
{
    file_.Riga(QStringLiteral("\\trowd"));
    file_.Riga(BordiRigaComputo);
    for (int bordo : Libretto() ? CelleLibretto : CelleComputo) {
        file_.Riga(opzioni_.griglia
                       ? QStringLiteral("\\clvertalt\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb")
                       : QStringLiteral("\\clvertalt"));
        file_.Riga(QStringLiteral("\\cellx%1").arg(bordo));
    }
    const int n = ParagrafiRiempimento(h);
    const QString paragrafi = QStringLiteral("\\par ").repeated(std::max(n, 0));
    file_.Riga(Libretto() ? QStringLiteral("{\\f1\\cell \\cell ") + paragrafi
                       + QStringLiteral("\\cell\\cell\\cell\\cell\\cell\\cell }")
                          : QStringLiteral("{\\f1\\cell ") + paragrafi
                       + QStringLiteral("\\cell\\cell\\cell\\cell\\cell\\cell\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1 \\row }"));
}

void StampaComputo::CompletaPagina(double h, double s)
{
    const int n = ParagrafiCompletaPagina(h, s);
    // When the page is already over-full neither blank lines nor footer are written.
    if (n < 0)
        return;
    // The fill paragraphs take exactly the height they are counted at, whatever paragraph
    // format came before, so the word processor ends the page where the writer does.
    file_.Riga(QStringLiteral("\\pard\\plain\\s15\\sl-%1\\slmult0\\f1\\fs14 ").arg(qRound(s / 2.54 * 1440)));
    // The spacing set just above converts s from centimetres to twips: 0.645 / 2.54 × 1440 rounds
    // to 366.
    file_.Riga(QStringLiteral("\\par ").repeated(n));
    ScrivePiePagina();
}

void StampaComputo::ScrivePiePagina()
{
    QString piede = dati_.TestoPiede();
    if (!piede.isEmpty())
        piede += QStringLiteral(" - ");
    file_.Riga(QStringLiteral("{\\f1\\fs14 ") + RtfTesto(piede)
               + QStringLiteral("Velmiran - Contabilit\\'e0 dei Lavori}"));
}

// The order is fixed: closing the columns needs the height reached so far, the totals go under
// them, and only then is the height reset and the next heading written.
void StampaComputo::InterruzionePagina()
{
    ChiudeColonnePagina(AltezzaPagina);
    ScriveTotaliPagina(0);
    AltezzaPagina = 0;
    ScriveIntestazioneColonne();
}

QString StampaComputo::AdattaTestata() const
{
    QString t = TestataCorrente;
    if (Libretto())
        return t;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(9.75);
    // Drops characters from the end until the text is narrower than 7400. The test for an empty
    // string guarantees that the loop ends. Libretto headings are returned whole.
    while (!t.isEmpty() && LarghezzaTesto(t, font) >= 7400)
        t.chop(1);
    return t;
}

// Writes a chapter's title and introductory text as one row and returns the index of the first
// item, where Scrive goes on. It records NumeroPagina for the chapter, so the page heading must
// already have been written.
int StampaComputo::ScriveTitoloCapitolo(int c)
{
    const GrigliaCapitolo& griglia = motore_.foglio.righi.lstQ.at(c);
    const QString T = griglia.isEmpty() ? QString() : griglia.at(0).Testo(0);
    PagineCapitoli[c] = NumeroPagina;
    const IntestazioneCapitolo ic = ComponeIntestazioneCapitolo(T);
    TestataCorrente = ic.testata;
    IntestazioniCapitoli[c] = {ic.righe[0], ic.righe[1], ic.righe[2]};
    // Introductory text: the rows before the first item.
    QString testo;
    // Stays at the grid's size when no row has a marker, so Scrive finds no items to print. An
    // empty grid returns 0.
    int primo = griglia.size();
    for (int k = 1; k < griglia.size(); ++k) {
        if (PosizioneMarcatore(griglia.at(k).Cella(0)) > 0) {
            primo = k;
            break;
        }
        QString pezzo = griglia.at(k).Testo(0);
        // A row with something in cell 1 keeps its text as it is and ends with a line break; the
        // others are cleaned and joined by a space into running text.
        const bool foglio = !griglia.at(k).Cella(1).isEmpty();
        if (!foglio)
            PulisceRigo(pezzo);
        if (testo.endsWith(QStringLiteral("\r\n")) || testo.isEmpty())
            testo += pezzo;
        else
            testo += QLatin1Char(' ') + pezzo;
        if (foglio)
            testo += QStringLiteral("\r\n");
    }
    testo = testo.trimmed();
    PulisceTesto(testo, QString());
    // With neither text nor title nothing is written and no height is counted.
    if (testo.isEmpty() && ic.gruppo.isEmpty() && ic.sottogruppo.isEmpty() && ic.titolo.isEmpty())
        return primo;
    int dimensione = 9;
    QStringList righe = testo.isEmpty()
        ? QStringList()
        : SpezzaTestoInRighe(testo, QStringLiteral("Arial"), Libretto() ? 8715 : 9804, dimensione, false);
    int l = righe.size();
    // Too long a text is cut to the room left. The cut divides by 0.38, slightly more than the
    // 0.375 counted per line, to stay on the cautious side: 3.8 cm of room keeps 10 lines. The
    // last line kept ends with dots.
    if (AltezzaPagina + 0.375 * l > Pagina::SogliaTesto) {
        l = std::max(0, int(ArrotondaPari((Pagina::SogliaTesto - AltezzaPagina) / 0.38)));
        righe = righe.mid(0, l);
        if (!righe.isEmpty()) {
            QString& ultima = righe.last();
            const int spazio = ultima.trimmed().lastIndexOf(QLatin1Char(' '));
            ultima = (spazio > 0 ? ultima.left(spazio) : ultima.trimmed()) + QStringLiteral(" ...");
        }
    }
    QString rtf = RtfTesto(righe.join(QString()));
    rtf.replace(QStringLiteral("\r\n"), QStringLiteral("\\par "));
    for (const QString& t : {ic.gruppo, ic.sottogruppo, ic.titolo})
        if (!t.isEmpty())
            AltezzaPagina += 0.39;
    AltezzaPagina += 0.375 * l;
    file_.Riga(QStringLiteral("\\trowd"));
    file_.Riga(BordiRigaComputo + QStringLiteral("\\clvmgf"));
    for (int bordo : {Libretto() ? 1270 : 505, Libretto() ? 10341 : 10711}) {
        file_.Riga(
            opzioni_.griglia ? QStringLiteral(
                "\\clvertalb\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb")
                             : QStringLiteral("\\clvertalb"));
        file_.Riga(QStringLiteral("\\cellx%1").arg(bordo));
    }
    file_.Riga(QStringLiteral(
        "\\pard \\s15\\ql\\li0\\ri0\\sl-220\\slmult0\\widctlpar\\intbl\\tx700\\faauto\\adjustright\\rin0\\lin0"));
    QString contenuto;
    if (!ic.gruppo.isEmpty())
        contenuto += QStringLiteral("{\\f1\\b\\fs20 ") + ic.righe[0] + QStringLiteral("\\par}");
    if (!ic.sottogruppo.isEmpty())
        contenuto += QStringLiteral("{\\f1\\b\\fs20\\charscalex89 ") + ic.righe[1] + QStringLiteral("\\par}");
    if (!ic.titolo.isEmpty())
        contenuto += QStringLiteral("{\\f1\\b\\fs20\\charscalex89 ") + ic.righe[2] + QStringLiteral("\\par}");
    if (!rtf.isEmpty())
        contenuto += QStringLiteral("{\\f1\\fs18 ") + rtf + QStringLiteral("\\par}");
    // The closing \par would leave a blank line before \cell, so its five characters "\par}" are
    // removed and the brace put back.
    if (contenuto.endsWith(QStringLiteral("\\par}")))
        contenuto = contenuto.chopped(5) + QLatin1Char('}');
    file_.Riga(QStringLiteral("{\\f1\\fs20\\cell}"));
    file_.Riga(contenuto);
    // Without grid lines a blank line separates title and items: this \par ends the last line and
    // \cell closes the empty one. Its height is counted as well.
    if (!opzioni_.griglia) {
        file_.Riga(QStringLiteral("{\\f1\\fs18 \\par}"));
        AltezzaPagina += 0.375;
    }
    file_.Riga(QStringLiteral("{\\f1\\fs18 \\cell}"));
    file_.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1 \\row }"));
    return primo;
}

// Produces the whole document in one pass and resets the counters first. j numbers the items
// through all chapters, while the positive and negative sums restart with each item.
void StampaComputo::Scrive()
{
    const RighiCapitolo& righi = motore_.foglio.righi;
    nSub_ = righi.nSub();
    ScriveIntestazioneRtf(file_, 1, 0, dati_);
    ScriveIntestazioneRtf(file_, 2, 0, dati_);
    if (opzioni_.testata >= 1) {
        OpzioniFrontespizio of;
        of.finale = opzioni_.finale;
        of.ultimo = opzioni_.ultimo;
        of.dataSal = opzioni_.dataSal;
        of.conTestata = true;
        if (ScriveFrontespizio(file_, Libretto() ? QStringLiteral("lib") : QStringLiteral("cmp"), dati_, of))
            file_.Riga(QStringLiteral("}{\\par\\sect }\\sectd"));
        pagineFrontespizio = 1;
    }
    file_.Riga(QStringLiteral("\\paperw11906\\paperh16838\\margl737\\margr284\\margt1021\\margb0"));
    // Chapters count from 1, so the lists have one more place than there are chapters.
    PagineCapitoli = QList<int>(nSub_ + 1, 0);
    IntestazioniCapitoli = QList<std::array<QString, 3>>(nSub_ + 1);
    NumeroPagina = 0;
    PagineLibretto.clear();
    ImportiStampati = {0};
    AltezzaPagina = 0;
    SommaPositivi = SommaNegativi = 0;
    int j = 0;
    // Kept at 1 or more so that the progress callback does not receive a total of zero.
    const int totaleVoci = std::max(1, motore_.voci.Righe() - 1);
    QString data;
    for (int c = 1; c <= nSub_ && !fermato_; ++c) {
        CapitoloInStampa = c;
        // Zero height means a new page. Otherwise the chapter continues on the page already begun,
        // under its existing heading.
        if (AltezzaPagina == 0)
            ScriveIntestazioneColonne();
        int k = ScriveTitoloCapitolo(c);
        const GrigliaCapitolo& griglia = righi.lstQ.at(c);
        bool voceIncontrata = false;
        for (; k < griglia.size(); ++k) {
            if (griglia.at(k).Tipo() == TipoRigo::Codice) {
                ++j;
                // An item's sum can be written only when the next one turns up. By then j has
                // moved on, so the number passed is that of the following item: item 1 is closed
                // with 2, and the last of a chapter with j + 1 after the loop.
                if (voceIncontrata) {
                    ScriveRigoSommano(AltezzaPagina, SommaPositivi, SommaNegativi, j);
                    SommaPositivi = SommaNegativi = 0;
                }
                voceIncontrata = true;
                const QString R = griglia.at(k).Testo(0);
                ComponeTestoVoce(R, c, k, data);
                ScriveRigoArticolo(R, j, data);
                // Progress is reported every 50 items. A refusal only sets the flag: the current
                // chapter is still written to its end, and the outer loop then stops.
                if (avanzamento && j % 50 == 0 && !avanzamento(j, totaleVoci))
                    fermato_ = true;
            } else if (voceIncontrata && !(k == griglia.size() - 1 && griglia.at(k).EVuoto())) {
                ScriveRigoMisura(c, k, j);
            }
        }
        // A chapter without items has no Sommano row.
        if (voceIncontrata) {
            // The last sum of a chapter is given a local height instead of AltezzaPagina; the end
            // of the chapter is counted by the fixed 1 added after the totals.
            double scarto = 0;
            ScriveRigoSommano(scarto, SommaPositivi, SommaNegativi, j + 1);
        }
        ScriveTotaliPagina(1);
        AltezzaPagina += 1;
        SommaPositivi = SommaNegativi = 0;
        if (c < nSub_) {
            // Setting the height to 0 makes the next chapter write its own heading and also keeps
            // the test for 21 below from adding a second page break.
            if (opzioni_.saltoPaginaCapitolo) {
                CompletaPagina(AltezzaPagina + Pagina::RigoSommano, 0.645);
                AltezzaPagina = 0;
                file_.Riga(QStringLiteral("{\\page }"));
            }
            if (AltezzaPagina >= 21) {
                AltezzaPagina = 0;
                file_.Riga(QStringLiteral("{\\page }"));
            }
        }
    }
    if (Libretto()) {
        file_.Riga(QStringLiteral(
            "\\pard\\plain \\s15\\ql\\li0\\ri0\\widctlpar\\tqc\\tx1985\\tqc\\tx8080\\faauto\\adjustright\\rin0"
            "\\lin0\\itap0\\pararsid4918591\\f2\\fs20\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040"));
        ScriveFirme(file_, QStringLiteral("Lib"), dati_);
        file_.Riga(QStringLiteral("\\pard\\s15\\nowidctlpar\\widctlpar\\tx426\\tx9639\\tqr\\tx10348\\adjustright"));
        CompletaPagina(AltezzaPagina + 1, Pagina::RigaRiempimento);
        file_.Riga(QStringLiteral("\\par }"));
    } else {
        QString totale;
        if (opzioni_.conPrezzi) {
            // A total of more than 16 characters is replaced by hash marks; without prices it
            // stays empty.
            totale = Importo(ImportiStampati.value(0) + ImportoExtra(-1, -1));
            if (totale.size() > 16)
                totale = QStringLiteral("#######");
        }
        ScriveTotaliPagina(2, totale);
        AltezzaPagina += 0.564 + 0.8;
        // A single chapter gets its closing straight after the total. With more, the page is
        // filled and the summary by chapter starts on a new one.
        if (nSub_ < 2) {
            ScriveChiusura(ImportiStampati.value(0) + ImportoExtra(-1, -1));
            CompletaPagina(AltezzaPagina + 1, Pagina::RigaRiempimento);
        } else {
            CompletaPagina(AltezzaPagina + 1, Pagina::RigaRiempimento);
            AltezzaPagina = 0;
            file_.Riga(QStringLiteral("{\\page }"));
            ScriveRiepilogoCapitoli(nSub_, totale);
        }
        file_.Riga(QStringLiteral("}"));
    }
    if (avanzamento)
        avanzamento(totaleVoci, totaleVoci);
}

// Page count and messages are handed back even when the print is cancelled, but percorso then
// stays empty and no document is saved.
bool StampaComputoRtf(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                      ModoStampaComputo modo, QString& percorso, int& pagine, Messaggi& messaggi,
                      const std::function<bool(int, int)>& avanzamento)
{
    RtfScrittore file;
    StampaComputo stampa(file, motore, dati, opzioni, modo);
    stampa.avanzamento = avanzamento;
    // The guard is created before the width changes and lasts until the function returns, by
    // either way out. The width must be set before Scrive runs.
    const ConservaValore<int> larghezza(LarghezzaTestoArticolo);
    LarghezzaTestoArticolo = 48;
    stampa.Scrive();
    pagine = stampa.PagineDocumento();
    messaggi += stampa.messaggi;
    percorso.clear();
    if (stampa.Interrotto()) {
        messaggi.append({TipoMessaggio::Informazione, QStringLiteral("La stampa del documento è stata annullata.")});
        return false;
    }
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
