/*
 * Lays out the four schedule documents (summary with man-days, bars, amounts per period, financial
 * chart) as RTF. StampaCrono builds the document in memory through ScriveDocumentoCrono and passes
 * it on as a temporary file only when the writing succeeded. The word processor's page breaks are
 * not left to chance: text is measured first, rows and paragraphs get exact heights, and Pagine
 * adds those heights up to decide where a page ends. Measuring and writing must therefore use the
 * same widths, sizes and margins, all in twips.
 */
#include "chapters/StampaCrono.h"

#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/RtfImpaginazione.h"
#include "documents/DocumentoStampa.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Usable page heights (paper less the top and bottom margins), less what the writer keeps free
// so that a small difference of the word processor never moves a row onto the next page.
constexpr int RiservaPagina = 300;
// The margins repeat those written by PaginaOrizzontale, and those of the next line repeat
// PaginaVerticale; changing one side alone would make the page count and the breaks drift. The
// landscape page leaves 11907 - 567 - 1134 - 300 = 9906 twips.
constexpr int AltezzaOrizzontale = 11907 - 567 - 1134 - RiservaPagina;
constexpr int AltezzaVerticale = 16840 - 748 - 748 - RiservaPagina;
constexpr int AltezzaPredefinita = 16838 - 1021 - 1134 - RiservaPagina;
constexpr int LarghezzaStampabileVerticale = 11907 - 1843 - 567;
constexpr int LarghezzaStampabilePredefinita = 11906 - 1985 - 851;

// Written as the row's \trgaph and taken off twice, left and right, when a cell's text is
// measured.
constexpr int MezzoSpazioCella = 70;
constexpr int ImbottituraRiga = 60; // borders and air of a row above its lines

// Exact line height of a text size in half points: 1.2 times the size.
int AltezzaLinea(int mezziPunti)
{
    // A half point is 10 twips, so 1.2 times the size makes 12 twips per half point: size 18 (9
    // points) gives lines of 216 twips.
    return mezziPunti * 12;
}

// The lines a text takes in a cell of that width.
int LineeTesto(const QString& testo, int larghezzaCella, int mezziPunti, bool grassetto)
{
    // An empty cell or paragraph still occupies a line.
    if (testo.isEmpty())
        return 1;
    int punti = std::max(1, mezziPunti / 2);
    return int(
        SpezzaTestoInRighe(testo, QStringLiteral("Arial"), larghezzaCella - 2 * MezzoSpazioCella, punti, grassetto)
            .size());
}

// The pages of a document as the writer fills them.
class Pagine {
public:
    // Holds a reference to the writer, which must outlive it. The count is right only if the
    // callers report the heights they write through Aggiunge.
    Pagine(RtfScrittore& file, int utile)
        : file_(file)
        , utile_(utile)
    {
    }
    // Anything is accepted on an empty page: a row taller than the page would otherwise leave a
    // blank page before it and still not fit.
    bool Entra(int altezza) const { return usata_ + altezza <= utile_ || usata_ == 0; }
    void Aggiunge(int altezza) { usata_ += altezza; }
    // Writes the break and restarts the height; repeating a table's heading on the new page is
    // left to the caller.
    void Nuova()
    {
        file_.Riga(QStringLiteral("{\\page }"));
        ++pagine_;
        usata_ = 0;
    }
    int Numero() const { return pagine_; }

private:
    RtfScrittore& file_;
    int utile_;
    int usata_ = 0;
    int pagine_ = 1;
};

// A paragraph of exact line height; its height in twips.
int ParagrafoCrono(RtfScrittore& f, const QString& testoRtf, int mezziPunti, int linee,
                   const QString& formato = QString())
{
    // A negative \sl makes the line height exact. The text comes in already escaped, and linee
    // must be the count from LineeTesto, since wrapping is not measured here.
    f.Riga(QStringLiteral("\\pard\\plain\\sl-%1\\slmult0%2 ").arg(AltezzaLinea(mezziPunti)).arg(formato) + testoRtf
           + QStringLiteral("\\par"));
    return linee * AltezzaLinea(mezziPunti);
}

// Edges are absolute positions, not widths: a cell's width is its edge less the edge before it, so
// cells must be listed from left to right.
struct CellaStampa {
    int bordo = 0; // right edge
    QString testo; // data text, escaped on writing
    int mezziPunti = 18;
    bool grassetto = false;
    bool centrata = false;
    bool destra = false;
    bool evidenziata = false;
    QStringList righeAggiunte; // further lines of the same cell (\line)
};

// One table row of exact height; its height in twips.
int AltezzaRigaStampa(const QList<CellaStampa>& celle, int sinistra, int minima = 0)
{
    // The tallest cell decides the row, added lines included. One line of size 18 gives 216 + 60 =
    // 276 twips, two lines give 492.
    int altezza = minima;
    int inizio = sinistra;
    for (const CellaStampa& c : celle) {
        int linee = LineeTesto(c.testo, c.bordo - inizio, c.mezziPunti, c.grassetto);
        for (const QString& r : c.righeAggiunte)
            linee += LineeTesto(r, c.bordo - inizio, c.mezziPunti, c.grassetto);
        altezza = std::max(altezza, linee * AltezzaLinea(c.mezziPunti) + ImbottituraRiga);
        inizio = c.bordo;
    }
    return altezza;
}

// The negative \trrh fixes the height whatever the text needs, so a value too small would cut text
// off. Pass the height that AltezzaRigaStampa gives for the same cells and the same left edge.
void ScriveRigaStampa(RtfScrittore& f, const QList<CellaStampa>& celle, int sinistra, int altezza)
{
    f.Riga(QStringLiteral("\\trowd\\trgaph%1\\trleft%2\\trrh-%3").arg(MezzoSpazioCella).arg(sinistra).arg(altezza));
    const QString bordi = QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                         "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");
    // RTF wants the definitions of all cells before their contents, with one \cellx for each
    // \cell.
    for (const CellaStampa& c : celle)
        f.Riga(bordi + (c.evidenziata ? QStringLiteral("\\clcbpat16") : QString())
               + QStringLiteral("\\cellx%1").arg(c.bordo));
    for (const CellaStampa& c : celle) {
        QString t = RtfTesto(c.testo);
        for (const QString& r : c.righeAggiunte)
            t += QStringLiteral("\\line ") + RtfTesto(r);
        // The text is joined after the arg calls, so a "%1" typed in a description is not taken
        // for a placeholder.
        f.Riga(QStringLiteral("\\pard\\plain\\intbl\\sl-%1\\slmult0%2\\f1\\fs%3%4 ")
                   .arg(AltezzaLinea(c.mezziPunti))
                   .arg(c.centrata     ? QStringLiteral("\\qc")
                            : c.destra ? QStringLiteral("\\qr")
                                       : QStringLiteral("\\ql"))
                   .arg(c.mezziPunti)
                   .arg(c.grassetto ? QStringLiteral("\\b") : QString())
               + t + QStringLiteral("\\cell"));
    }
    f.Riga(QStringLiteral("\\pard\\plain\\intbl\\row"));
}

// Landscape needs both the swapped sizes and the flag, given once for the document and once for
// the section with the same values.
void PaginaOrizzontale(RtfScrittore& f)
{
    f.Riga(QStringLiteral("\\paperw16840\\paperh11907\\margl750\\margr750\\margt567\\margb1134\\deftab709\\landscape"));
    f.Riga(QStringLiteral("\\sectd\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\marglsxn750\\margrsxn750\\margtsxn567"
                          "\\margbsxn1134\\headery709\\footery709"));
}

void PaginaVerticale(RtfScrittore& f)
{
    f.Riga(QStringLiteral("\\paperw11907\\paperh16840\\margl1843\\margr567\\margt748\\margb748\\deftab709"));
    f.Riga(QStringLiteral("\\sectd\\pgwsxn11907\\pghsxn16840\\marglsxn1843\\margrsxn567\\margtsxn748\\margbsxn748"
                          "\\headery709\\footery709"));
}

// Title, "Lavori di " and the works title, two empty paragraphs; the height used.
int ScriveTitolo(RtfScrittore& f, const QString& titolo, const DatiStampaCrono& d, int larghezza, bool grassettoLavori)
{
    // With titles that fit on one line the block takes two lines of 336 twips and three of 288,
    // 1536 in all; longer titles add their wrapped lines.
    int h = ParagrafoCrono(f, QStringLiteral("{\\b\\f1\\fs28 ") + RtfTesto(titolo) + QLatin1Char('}'), 28,
                           LineeTesto(titolo, larghezza, 28, true));
    h += ParagrafoCrono(f, QString(), 28, 1);
    const QString lavori = d.computoAperto ? d.lavoro.Lavori : QString();
    // Measured as bold throughout even when "Lavori di " is plain, so the line count leans to the
    // high side. With no bill open the works title stays empty.
    h += ParagrafoCrono(f,
                        QStringLiteral("{") + (grassettoLavori ? QStringLiteral("\\b") : QString())
                            + QStringLiteral("\\f1\\fs24 Lavori di }{\\b\\f1\\fs24 ") + RtfTesto(lavori)
                            + QLatin1Char('}'),
                        24, LineeTesto(QStringLiteral("Lavori di ") + lavori, larghezza, 24, true));
    h += ParagrafoCrono(f, QString(), 24, 1);
    h += ParagrafoCrono(f, QString(), 24, 1);
    return h;
}

// One table of the bar or amounts document: months from primoMese (0-based) on.
void ScriveTabellaCrono(RtfScrittore& f, Pagine& pagine, const QList<QStringList>& righe, int primoMese, int mesi,
                        int parti, const ImpaginazioneCrono& imp, bool barre)
{
    // A month's heading cell spans exactly its period cells, so the edges line up: 5 parts of 212
    // twips make 1060.
    const int larghezzaMese = imp.larghezzaPeriodo * parti;
    QList<CellaStampa> intestazione;
    CellaStampa prima;
    prima.bordo = imp.bordoDescrizione;
    prima.testo = QStringLiteral("Descrizione Attività");
    prima.mezziPunti = 20;
    prima.grassetto = true;
    intestazione << prima;
    for (int m = 0; m < mesi; ++m) {
        CellaStampa c;
        c.bordo = imp.bordoDescrizione + (m + 1) * larghezzaMese;
        c.testo = QString::number(primoMese + m + 1) + QStringLiteral("° Mese");
        c.mezziPunti = 24;
        c.grassetto = true;
        c.centrata = true;
        intestazione << c;
    }
    const int altezzaIntestazione = AltezzaRigaStampa(intestazione, 0, 304);

    // The rows are prepared before anything is written, because the height of the first one
    // decides where the heading goes.
    QList<QList<CellaStampa>> corpo;
    for (const QStringList& r : righe) {
        QList<CellaStampa> celle;
        CellaStampa d;
        d.bordo = imp.bordoDescrizione;
        d.testo = r.value(ColonnaGruppo::Descrizione) + QStringLiteral(" (") + r.value(ColonnaGruppo::Importi)
            + QLatin1Char(')');
        d.mezziPunti = 18;
        celle << d;
        for (int k = 0; k < mesi * parti; ++k) {
            CellaStampa c;
            c.bordo = imp.bordoDescrizione + (k + 1) * imp.larghezzaPeriodo;
            // Skips the fixed columns and the months of earlier tables: from month index 10 with 5
            // parts, the first period is column 4 + 50 = 54. A row too short yields an empty cell.
            c.testo = r.value(ColonnaGruppo::PrimoPeriodo + primoMese * parti + k);
            c.mezziPunti = imp.dimensioneTesto;
            c.centrata = true;
            // In the bar document a non-empty period cell is a piece of bar and gets shaded;
            // amounts are printed without shading.
            c.evidenziata = barre && !c.testo.isEmpty();
            celle << c;
        }
        corpo << celle;
    }
    // The heading and the first row stay together; the heading opens every page of the table.
    const int primaAltezza = corpo.isEmpty() ? 0 : AltezzaRigaStampa(corpo.first(), 0);
    if (!pagine.Entra(altezzaIntestazione + primaAltezza))
        pagine.Nuova();
    ScriveRigaStampa(f, intestazione, 0, altezzaIntestazione);
    pagine.Aggiunge(altezzaIntestazione);
    for (const QList<CellaStampa>& celle : std::as_const(corpo)) {
        const int h = AltezzaRigaStampa(celle, 0);
        // A row is never split: it moves whole to the next page, under a repeated heading.
        if (!pagine.Entra(h)) {
            pagine.Nuova();
            ScriveRigaStampa(f, intestazione, 0, altezzaIntestazione);
            pagine.Aggiunge(altezzaIntestazione);
        }
        ScriveRigaStampa(f, celle, 0, h);
        pagine.Aggiunge(h);
    }
    // The empty paragraph also keeps the next table from joining this one.
    if (!pagine.Entra(AltezzaLinea(20)))
        pagine.Nuova();
    pagine.Aggiunge(ParagrafoCrono(f, QString(), 20, 1));
}

// Both documents share one table layout and differ in the rows: the bars print the holder's cells
// as they are, the amounts print the grid from DistribuisceImporti, whose two total rows pass
// through as ordinary rows. The holder pointer must not be null, which ScriveDocumentoCrono
// checks.
bool ScriveBarreOImporti(RtfScrittore& f, TipoStampaCrono tipo, const DatiStampaCrono& d, int& numeroPagine)
{
    const GrigliaRaggruppamento& g = *d.griglia;
    const bool barre = tipo == TipoStampaCrono::Barre;
    QList<QStringList> righe;
    if (barre) {
        for (int r = 1; r <= g.Righe(); ++r)
            righe << g.righe.at(r - 1);
    } else {
        righe = DistribuisceImporti(g, d.valuta).Tabella(g, d.valuta);
    }
    PaginaOrizzontale(f);
    Pagine pagine(f, AltezzaOrizzontale);
    pagine.Aggiunge(ScriveTitolo(f, TitoloDocumentoCrono(tipo), d, LarghezzaStampabileOrizzontale, true));
    const ImpaginazioneCrono imp = ImpaginazioneTabelle(tipo, g.PartiMese);
    const int perTabella = std::max(1, imp.mesiPerTabella);
    // Long schedules are cut into tables of whole months: 14 months at 10 per table give one of 10
    // and one of 4. The minimum of 1 above keeps the loop moving.
    for (int primo = 0; primo < g.MesiCrono; primo += perTabella)
        ScriveTabellaCrono(f, pagine, righe, primo, std::min(perTabella, g.MesiCrono - primo), g.PartiMese, imp, barre);
    const QString nota =
        QStringLiteral("N.B.: Il Mese è inteso come unità temporale composta di giorni 30 consecutivi");
    const int linee = LineeTesto(nota, LarghezzaStampabileOrizzontale, 20, false);
    if (!pagine.Entra(linee * AltezzaLinea(20)))
        pagine.Nuova();
    pagine.Aggiunge(ParagrafoCrono(f, QStringLiteral("{\\f1\\fs20 ") + RtfTesto(nota) + QLatin1Char('}'), 20, linee));
    numeroPagine = pagine.Numero();
    return true;
}

bool ScriveResocontoCrono(RtfScrittore& f, const DatiStampaCrono& d, int& numeroPagine, Messaggi& messaggi)
{
    Resoconto resoconto;
    // Done before the page setup, so a schedule whose tokens do not fit its grid leaves no
    // half-written table.
    if (!CalcolaResoconto(*d.griglia, resoconto, messaggi))
        return false;
    PaginaVerticale(f);
    Pagine pagine(f, AltezzaVerticale);
    pagine.Aggiunge(
        ScriveTitolo(f, TitoloDocumentoCrono(TipoStampaCrono::Resoconto), d, LarghezzaStampabileVerticale, true));
    // Right edges of the four columns; with the left edge at 10 the description is 5377 twips
    // wide.
    const int bordi[4] = {5387, 6663, 7655, 8647};
    constexpr int sinistra = 10;
    const auto riga = [&](const QStringList& testi, bool destraPrima) {
        QList<CellaStampa> celle;
        for (int c = 0; c < 4; ++c) {
            CellaStampa x;
            x.bordo = bordi[c];
            x.testo = testi.value(c);
            x.mezziPunti = 18;
            x.centrata = c > 0;
            x.destra = c == 0 && destraPrima;
            celle << x;
        }
        return celle;
    };
    // The first entry is the heading, which the loop below writes again at the top of a new page.
    QList<QList<CellaStampa>> righe;
    righe << riga({QStringLiteral("DESCRIZIONE DELL'ATTIVITÀ"), QStringLiteral("Totale Giorni"),
                   QStringLiteral("Lavoratori"), QStringLiteral("Uomini Giorni")},
                  false);
    for (const RigaResoconto& r : std::as_const(resoconto.righe)) {
        QList<CellaStampa> celle = riga({r.attivita + QStringLiteral(" (") + r.importo + QLatin1Char(')'),
                                         TestoGiorni(r.giorni), r.lavoratori, TestoUominiGiorno(r.uominiGiorno)},
                                        false);
        // The first interval has fewer days than the row only when others add to it, so an
        // activity with a single interval gets no list.
        if (!r.intervalli.isEmpty() && r.intervalli.first().giorni < r.giorni) {
            int n = 0;
            for (const IntervalloResoconto& i : r.intervalli) {
                if (i.parziale == 0)
                    continue;
                // Numbered after the zero amounts are skipped: if the second of three intervals is
                // worth nothing, the others appear as 1 and 2. Being lines of the cell itself,
                // they are included in the row's measured height.
                celle[0].righeAggiunte << QString::number(++n) + QStringLiteral("° intervallo: giorni ")
                        + TestoGiorni(i.giorni) + QStringLiteral(", ") + TestoPercentuale(i.percentuale)
                        + QStringLiteral("%, Importo ")
                        + Formatta(i.parziale, QString(), d.valuta.valutaLavoro, d.valuta.decimali);
            }
        }
        righe << celle;
    }
    righe << riga({TitoloTotaleResoconto, QString::number(resoconto.giorniLavoro), QString(),
                   TestoUominiGiorno(resoconto.totaleUominiGiorno)},
                  true);
    for (qsizetype k = 0; k < righe.size(); ++k) {
        const int h = AltezzaRigaStampa(righe.at(k), sinistra);
        if (!pagine.Entra(h)) {
            pagine.Nuova();
            const int hi = AltezzaRigaStampa(righe.first(), sinistra);
            ScriveRigaStampa(f, righe.first(), sinistra, hi);
            pagine.Aggiunge(hi);
        }
        ScriveRigaStampa(f, righe.at(k), sinistra, h);
        pagine.Aggiunge(h);
    }
    if (!pagine.Entra(AltezzaLinea(20)))
        pagine.Nuova();
    ParagrafoCrono(f, QString(), 20, 1, QStringLiteral("\\li720"));
    numeroPagine = pagine.Numero();
    return true;
}

bool ScriveGraficoCrono(RtfScrittore& f, const DatiStampaCrono& d, int& numeroPagine, Messaggi& messaggi)
{
    const ImportiCrono importi = DistribuisceImporti(*d.griglia, d.valuta);
    const DatiGraficoCrono grafico = DatiGrafico(*d.griglia, importi, d.valuta);
    // A schedule worth nothing has no curve to draw: the user gets an information message, not an
    // error, and no document comes out.
    if (grafico.totale == 0) {
        messaggi.append({TipoMessaggio::Informazione, MessaggioGraficoSenzaImporti()});
        return false;
    }
    f.Riga(QStringLiteral("\\pard\\plain\\qj\\f1\\fs22"));
    Pagine pagine(f, AltezzaPredefinita);
    const QString titolo = TitoloDocumentoCrono(TipoStampaCrono::Grafico);
    pagine.Aggiunge(ScriveTitolo(f, titolo, d, LarghezzaStampabilePredefinita, false));
    // The picture fills the width of the page and what the page has left below the title.
    constexpr int larghezza = LarghezzaStampabilePredefinita;
    // The 9070 × 8500 twips of the picture have nearly the same proportions as the 1360 × 1275
    // pixels drawn, so changing one pair alone would distort the chart. Below the title it needs
    // 8500 of the page's 14383 twips, otherwise it goes to a second page.
    constexpr int altezza = 8500;
    if (!pagine.Entra(altezza))
        pagine.Nuova();
    f.Riga(QStringLiteral("\\pard\\plain\\qc "));
    f.Immagine(ImmagineGraficoCrono(grafico, QSize(1360, 1275)), larghezza, altezza);
    f.Riga(QStringLiteral("\\par"));
    pagine.Aggiunge(altezza);
    numeroPagine = pagine.Numero();
    return true;
}

} // namespace

// The suffix also tells the four documents of one bill apart, so two types must not share it.
QString SuffissoDocumentoCrono(TipoStampaCrono tipo)
{
    switch (tipo) {
    case TipoStampaCrono::Resoconto: return QStringLiteral("_UominiDì.Rtf");
    case TipoStampaCrono::Barre: return QStringLiteral("_CronoBarre.Rtf");
    case TipoStampaCrono::Importi: return QStringLiteral("_CronoImporti.Rtf");
    case TipoStampaCrono::Grafico: return QStringLiteral("_CronoGrafic.Rtf");
    }
    return QString();
}

QString TitoloDocumentoCrono(TipoStampaCrono tipo)
{
    switch (tipo) {
    case TipoStampaCrono::Resoconto: return QStringLiteral("RESOCONTO CRONOPROGRAMMA e UOMINI GIORNO");
    case TipoStampaCrono::Barre: return QStringLiteral("CRONO PROGRAMMA A BARRE");
    case TipoStampaCrono::Importi:
        return QStringLiteral("CRONO PROGRAMMA CON VISUALIZZAZIONE DEGLI IMPORTI PER SCANSIONI UNITARIE");
    case TipoStampaCrono::Grafico:
        return QStringLiteral("RAPPRESENTAZIONE GRAFICA DELL'ANDAMENTO FINANZIARIO DEL LAVORO COME DA CRONOPROGRAMMA.");
    }
    return QString();
}

// The bill's file name keeps its extension, if it has one, and the suffix follows it: "Ponte.1"
// becomes "Ponte.1_CronoBarre.Rtf".
QString DefinitivoCrono(TipoStampaCrono tipo)
{
    return PercorsoDefinitivo(QFileInfo(PercorsoComputo()).fileName() + SuffissoDocumentoCrono(tipo));
}

ImpaginazioneCrono ImpaginazioneTabelle(TipoStampaCrono tipo, int parti)
{
    // Keeps the divisor further down above zero, even for a grouping that has no schedule yet.
    parti = std::clamp(parti, 1, 30);
    ImpaginazioneCrono i;
    if (tipo == TipoStampaCrono::Importi) {
        i.dimensioneTesto = 16;
        i.mesiPerTabella = parti <= 5 ? 2 : 1;
        i.bordoDescrizione = parti <= 5 ? 4000 : parti <= 12 ? 3500 : parti <= 20 ? 3000 : 2500;
        i.larghezzaPeriodo = parti <= 12 ? 1000 : parti <= 20 ? 800 : 600;
        const int periodi = i.mesiPerTabella * parti;
        // When the wanted widths do not fit, the periods share what the description leaves,
        // rounded down. With 12 parts the table would need 3500 + 12 × 1000 = 15500 twips, more
        // than the 15340 between the margins of PaginaOrizzontale.
        if (i.bordoDescrizione + periodi * i.larghezzaPeriodo > LarghezzaStampabileOrizzontale)
            i.larghezzaPeriodo = (LarghezzaStampabileOrizzontale - i.bordoDescrizione) / periodi;
        return i;
    }
    i.dimensioneTesto = 20;
    i.bordoDescrizione = 4200;
    i.larghezzaPeriodo = parti >= 16 ? 177 : 212;
    // Chosen together with the widths above so that a full table stays inside the landscape page:
    // 13 parts give 52 periods of 212, which make 15224 twips with the description, and 30 parts
    // give 60 of 177, which make 14820. Changing a width means checking these steps again.
    i.mesiPerTabella = parti <= 5 ? 10
        : parti == 6              ? 8
        : parti == 7              ? 7
        : parti == 8              ? 6
        : parti <= 10             ? 5
        : parti <= 13             ? 4
        : parti <= 15             ? 3
                                  : 2;
    return i;
}

bool ScriveDocumentoCrono(RtfScrittore& file, TipoStampaCrono tipo, const DatiStampaCrono& dati, int& pagine,
                          Messaggi& messaggi)
{
    // Set first, and left at 0 when the document fails, since the writers store the count at their
    // end.
    pagine = 0;
    if (!dati.griglia)
        return false;
    ScriveIntestazioneRtf(file, 1, 0, dati.lavoro);
    ScriveIntestazioneRtf(file, 2, 0, dati.lavoro);
    bool scritto = false;
    switch (tipo) {
    case TipoStampaCrono::Barre:
    case TipoStampaCrono::Importi: scritto = ScriveBarreOImporti(file, tipo, dati, pagine); break;
    case TipoStampaCrono::Resoconto: scritto = ScriveResocontoCrono(file, dati, pagine, messaggi); break;
    case TipoStampaCrono::Grafico: scritto = ScriveGraficoCrono(file, dati, pagine, messaggi); break;
    }
    // Runs after a failed document too, so the writer is closed in either case; the result tells
    // whether its content may be used.
    file.Fine();
    return scritto;
}

bool StampaCrono(TipoStampaCrono tipo, const DatiStampaCrono& dati, QString& temporaneo, int& pagine,
                 Messaggi& messaggi)
{
    // Cleared before any work, so that a failed document does not leave the path of an earlier
    // print in the caller's hands.
    temporaneo.clear();
    RtfScrittore file;
    if (!ScriveDocumentoCrono(file, tipo, dati, pagine, messaggi))
        return false;
    return ScriveDocumentoTemporaneo(file, temporaneo, messaggi);
}

// Goes through the same steps as printing the chart, so the saved document and the printed one
// cannot differ in layout.
bool SalvaGraficoCrono(const DatiStampaCrono& dati, QString& temporaneo, int& pagine, Messaggi& messaggi)
{
    return StampaCrono(TipoStampaCrono::Grafico, dati, temporaneo, pagine, messaggi);
}
