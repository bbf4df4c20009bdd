/*
 * Builds the payment certificate as RTF: one table whose left cells list the earlier certificates
 * while the right cell carries the contract, the accounting and the certifying text. DalProgramma
 * collects program globals and the computed result into a CertificatoDaStampare, StampaCertificato
 * checks it, and ScriveCertificato emits it to an RtfScrittore that is then saved as a temporary
 * document. The order of output matters: each row starts with its definition, then needs exactly
 * as many \cell marks as cells defined, then \row. Groups opened in one Riga call are often closed
 * several calls later, so braces have to be balanced across calls.
 */
#include "documents/StampaCertificato.h"

#include "accounting/ListaSal.h"
#include "core/AiutiFinestre.h"
#include "core/Diconsi.h"
#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/DocumentiContabili.h"
#include "documents/DocumentoStampa.h"

#include <QFileInfo>

namespace {

// Fills a line whose description is blank or whose retention is zero, so the line keeps its place
// in the block. It holds only hyphens, which is why it can go into the RTF without RtfTesto.
const QString TrattiniCertificato = QStringLiteral("-------------------------------------------");

// Returns RTF source, not plain text: the amount is already escaped, so callers append it directly
// and must not pass it through RtfTesto again.
QString ImportoCertificato(const CertificatoDaStampare& c, double valore)
{
    return RtfTesto(Formatta(valore, QString(), c.valuta, c.decimali));
}

// Starts a row definition; cells have to be appended after it. A negative \trrh is an exact height
// in twips, a positive one a minimum, and an empty altezza lets the row follow its text. \trkeep
// stops a row from splitting over two pages.
QString InizioRigaCertificato(const QString& altezza)
{
    return QStringLiteral("\\trowd \\trgaph70") + altezza + QStringLiteral("\\trleft-70\\trkeep")
        + PezziContabili::BordiTabella;
}

// A row definition: the left cells (one cell up to 2977, or the three list cells) and the right
// cell with its merge mark, alignment and borders.
QString DefinizioneCertificato(const QString& altezza, bool lista, QChar unione, const QString& allineamento,
                               const QString& bordi)
{
    QString r = InizioRigaCertificato(altezza);
    if (lista) {
        // The numbers are right edges counted from one origin, not widths, so they must increase.
        // With 284, 1333, 2977 and 9585 the date column is 1049 twips wide, the amount column 1644
        // and the right cell 6608.
        r += CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tlbr"), 284);
        r += CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tlbr"), 1333);
    }
    r += CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tlbr"), 2977);
    return r + CellaContabile(unione, allineamento, bordi, 9585);
}

// \plain clears the character formatting, so font, size and language are stated again after it.
const QString PardListaCertificato =
    QStringLiteral("\\pard\\plain \\s15\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright \\f2\\fs20\\lang1040\\cgrid");
const QString PardFineRigaCertificato =
    QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid ");

// Writes only the text inside the right cell of row 6. It leaves the cell open: the caller adds
// \cell and \row, so nothing here may end the cell. No figure is calculated, the amounts come from
// c.risultato and c.ingressi.
void ScriveContabilitaCertificato(RtfScrittore& file, const CertificatoDaStampare& c)
{
    const RisultatoCertificato& r = c.risultato;
    // Escaped once here, then joined to RTF source everywhere below.
    const QString s = RtfTesto(SimboloValuta(c.valuta));
    const auto imp = [&c](double v) { return ImportoCertificato(c, v); };
    // Each line has two stops: 2765 for the currency symbol, and a right-aligned one at 4608 so
    // that amounts line up on their last digit.
    const QString tab1 = QStringLiteral(
        "\\pard \\s15\\li72\\sl-230\\slmult0\\nowidctlpar\\widctlpar\\intbl\\tx2765\\tqr\\tx4608\\adjustright ");
    // Same stops as tab1 but with an exact line of 120 twips instead of 230, 6 points against
    // 11.5, so a rule of equals signs takes about half a line.
    const QString tabBreve = QStringLiteral(
        "\\pard \\s15\\li72\\sl-120\\slmult0\\nowidctlpar\\widctlpar\\intbl\\tx2765\\tqr\\tx4608\\adjustright ");
    // Both stops move right by 1701 twips (2765 to 4466, 4608 to 6309), which sets the net and
    // remaining amounts in a second column beside the partial ones.
    const QString tab2 = QStringLiteral(
        "\\pard \\s15\\li72\\sl-230\\slmult0\\nowidctlpar\\widctlpar\\intbl\\tx4466\\tqr\\tx6309\\adjustright ");
    file.Riga(tab1);
    file.Riga(QStringLiteral("{\\b\\f1\\fs18 Ammontare dei Lavori:\\par }"));
    // This group stays open through the loop below and is closed by the "\par }" after it; the
    // added lines depend on it for their font and size.
    file.Riga(QStringLiteral("{\\f1\\fs18 Per lavori e somministrazioni\\tab ") + s + QStringLiteral("\\tab ")
              + imp(r.lavori));
    // Description k goes with the amount at Ulteriore1 + k - 1, so k = 3 reads Ulteriore1 + 2. A
    // blank description becomes the materials wording for k = 1 and dashes for the others, while
    // the amount is printed even when zero.
    for (int k = 1; k <= 3; ++k) {
        QString descrizione = TrimSpazi(c.ingressi.Testi[k]);
        if (descrizione.isEmpty())
            descrizione = k == 1 ? QStringLiteral("Per materiali giacenti in cantiere") : TrattiniCertificato;
        file.Riga(QStringLiteral("\\par ") + RtfTesto(descrizione) + QStringLiteral("\\tab ") + s
                  + QStringLiteral("\\tab ") + imp(c.ingressi.Importi[Certificato::Ulteriore1 + k - 1]));
    }
    file.Riga(QStringLiteral("\\par }"));
    file.Riga(tabBreve);
    file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ==================}{\\f1\\fs18\\ul\\par }"));
    file.Riga(tab1);
    file.Riga(QStringLiteral("{\\f1\\fs18 S o m m a n o}"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ") + s + QStringLiteral("\\tab ") + imp(r.lordo)
              + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("{\\f1\\fs18 - Sicurezza}"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ") + s + QStringLiteral("\\tab ") + imp(r.totaleSicurezza)
              + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("{\\f1\\fs18 - Mano d'Opera}"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ") + s + QStringLiteral("\\tab ") + imp(r.totaleManodopera)
              + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ==================\\par }"));
    QString guida;
    // With unit prices there is no rebate to show, so the soggetto and ribasso lines are left out.
    // Both branches leave in guida an open group that the netto line closes. In this branch no
    // \par follows the label, so label and amount form one line, and the tab2 stops set afterwards
    // apply to it.
    if (c.gara == TipoGara::OffertaPrezziUnitari) {
        file.Riga(QStringLiteral("{\\f1\\fs18 Importo da liquidare}"));
        guida = QStringLiteral("{\\f1\\fs18 \\tab ");
    } else {
        file.Riga(QStringLiteral("{\\f1\\fs18 Importo soggetto a ribasso}"));
        file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ") + s + QStringLiteral("\\tab ") + imp(r.soggetto)
                  + QStringLiteral("\\par }"));
        // The word depends on the sign alone: -12.5 gives "Ribasso", 12.5 gives "Aumento". The
        // figure in brackets is c.didascalia, a separate text, not r.percentuale.
        const QString W = r.percentuale < 0 ? QStringLiteral("Ribasso ") : QStringLiteral("Aumento ");
        file.Riga(QStringLiteral("{\\f1\\fs18 ") + W + QStringLiteral("d'Appalto (") + RtfTesto(c.didascalia)
                  + QStringLiteral("%) \\tab ") + s + QStringLiteral("\\tab ") + imp(r.ribasso) + QStringLiteral("}"));
        file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ==================\\par}"));
        guida = QStringLiteral("{\\f1\\fs18 Totale netto dei lavori e delle somministrazioni\\tab ");
    }
    file.Riga(tab2);
    file.Riga(guida + s + QStringLiteral("\\tab ") + imp(r.netto) + QStringLiteral("\\par }"));
    file.Riga(tab1);
    // The second group opened here holds all the retention lines and is closed by the "\par }"
    // written just before tabBreve.
    file.Riga(QStringLiteral("{\\b\\f1\\fs18 RITENUTE CONTRATTUALI:}{\\f1\\fs18"));
    file.Riga(QStringLiteral("\\par - il ventesimo\\tab ") + s + QStringLiteral("\\tab ") + imp(r.ventesimo));
    file.Riga(QStringLiteral("\\par - lo 0,5% per infortuni\\tab ") + s + QStringLiteral("\\tab ") + imp(r.infortuni));
    const double altra = c.ingressi.Importi[Certificato::AltraRitenuta];
    // The amount decides whether the typed retention appears. With zero, any text in Testi[4] is
    // ignored and a dashed line is printed; with an amount but no text, the dashes take the place
    // of the description.
    if (altra != 0) {
        const QString t = TrimSpazi(c.ingressi.Testi[4]);
        file.Riga(QStringLiteral("\\par ") + RtfTesto(t.isEmpty() ? TrattiniCertificato : QStringLiteral("- ") + t)
                  + QStringLiteral("\\tab ") + s + QStringLiteral("\\tab ") + imp(altra));
    } else {
        file.Riga(QStringLiteral("\\par ") + TrattiniCertificato);
    }
    if (r.recupero != 0)
        file.Riga(QStringLiteral("\\par - recupero anticipazione\\tab ") + s + QStringLiteral("\\tab ")
                  + imp(r.recupero));
    else
        file.Riga(QStringLiteral("\\par ") + TrattiniCertificato);
    file.Riga(QStringLiteral("\\par }") + tabBreve);
    file.Riga(QStringLiteral("{\\f1\\fs18 \\tab ==================\\par }"));
    file.Riga(tab2);
    file.Riga(QStringLiteral("{\\f1\\fs18 Dedotto il totale delle ritenute\\tab ") + s + QStringLiteral("\\tab ")
              + imp(r.ritenute));
    file.Riga(QStringLiteral("\\par Rimane L'ammontare netto di\\tab ") + s + QStringLiteral("\\tab ") + imp(r.resto));
    file.Riga(QStringLiteral("\\par Dedotti i precedenti acconti di complessivi \\tab ") + s + QStringLiteral("\\tab ")
              + imp(r.acconti) + QStringLiteral("\\par }"));
    // Bold is switched off after the label for the currency symbol and on again for the amount,
    // all inside one bold group.
    file.Riga(QStringLiteral("{\\b\\f1\\fs18 Rimane il credito dell'Impresa di\\tab\\b0 ") + s
              + QStringLiteral("\\tab\\b ") + imp(r.daPagare) + QStringLiteral("}"));
}

} // namespace

// The words are derived from the formatted string, not from the double, using the same Formatta
// arguments as ImportoCertificato. Figures and words therefore start from the same rounding.
QString ImportoInLettere(double importo, const QString& valuta, int decimali)
{
    return Diconsi(CompattaLire(Formatta(importo, QString(), valuta, decimali)), true, false, QStringLiteral("/"));
}

// Reads the program globals at the moment of the call, so currency, contract and current slot must
// already be those of the work being printed. With sal 0 or no current slot the net amounts stay 0
// and variante stays false.
CertificatoDaStampare CertificatoDaStampare::DalProgramma(const DatiGeneraliLavoro& record,
                                                          const RisultatoCertificato& risultato, int sal, bool ultimo,
                                                          const QString& dataSal)
{
    CertificatoDaStampare c;
    c.sal = sal;
    c.ultimo = ultimo;
    c.dataSal = dataSal;
    c.valuta = ValutaLavoro.isEmpty() ? ValutaEuro : ValutaLavoro;
    c.decimali = DecimaliImporti;
    c.gara = ContrattoLavoro.Gara;
    c.ingressi = record.certificato;
    c.risultato = risultato;
    double p = 0;
    // Only the caption is wanted; p just receives the number and is not used afterwards.
    LeggeRibassoContratto(p, c.didascalia);
    c.didascalia.replace(QLatin1Char('.'), QLatin1Char(','));
    // A free certificate takes its percentage from the calculated result, replacing the contract
    // caption read just above, so this has to come after that call.
    if (sal == 0)
        c.didascalia = FormatN(risultato.percentuale, QStringLiteral("0.000")).replace('.', ',');
    if (sal > 0 && SlotCorrente > 0) {
        // CalcolaImportiRiferimento works through these globals, so the guards are created before
        // the first call and live until the end of the block, spanning both calls.
        const ConservaValore<double> r(UltimoRibasso), s(UltimaSicurezza), m(UltimaManodopera);
        double lordo = 0;
        QString didascalia;
        // Cleared first so that the values read after the call come from this calculation and not
        // from an earlier one.
        UltimaSicurezza = UltimaManodopera = 0;
        CalcolaImportiRiferimento(lordo, c.nettoProgetto, didascalia, QString());
        // Copied at once because the calculation for the variant may change the same globals; the
        // project's sums are needed after it.
        const double sicurezza = UltimaSicurezza, manodopera = UltimaManodopera;
        const QString riferimento = ComputiRiferimento(SlotCorrente, 1);
        // A variant exists only when reference 1 is set and differs from reference 0. Case is
        // ignored, so the same path written in capitals does not count as a variant.
        c.variante = !riferimento.isEmpty()
            && riferimento.compare(ComputiRiferimento(SlotCorrente, 0), Qt::CaseInsensitive) != 0;
        if (c.variante) {
            CalcolaImportiRiferimento(lordo, c.nettoVariante, didascalia, QFileInfo(riferimento).fileName());
            // For unit prices the project's safety and labour sums are added to the variant's net:
            // 100000 with 3000 and 20000 gives 123000. In the other kinds of tender the calculated
            // net is left as it is.
            if (c.gara == TipoGara::OffertaPrezziUnitari)
                c.nettoVariante += sicurezza + manodopera;
        }
    }
    return c;
}

// Fills the three left cells of a row defined by the caller. With fineRiga false the row is left
// unfinished, and the caller must write the right cell and \row itself.
void ScriveRigoCertificato(RtfScrittore& file, const CertificatoDaStampare& c, int i, bool fineRiga)
{
    QString numero, data, importo;
    // Only certificates before the current one are listed: with sal 4, rows 0 to 2 show numbers 1
    // to 3 and row 3 is blank. Blank rows still write their cells, because the row definition
    // expects them.
    if (i + 1 < c.sal) {
        const QString rigo = c.risultato.listaSal.value(i);
        numero = QString::number(i + 1);
        data = DataDelRigo(rigo);
        // The amount sits in a fixed field of 15 characters starting at position 28.
        // StampaCertificato tests the same slice, so the two must change together.
        importo = TrimSpazi(rigo.mid(28, 15));
    }
    file.Riga(PardListaCertificato);
    file.Riga(QStringLiteral("{\\f1\\fs18 ") + numero + QStringLiteral("\\cell ") + RtfTesto(data)
              + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("\\pard\\s15\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 ") + RtfTesto(importo) + QStringLiteral("\\cell }"));
    if (fineRiga) {
        file.Riga(QStringLiteral("\\pard \\s15\\sl360\\slmult1\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
        file.Riga(QStringLiteral("{\\b\\f1\\fs18 \\cell }"));
        file.Riga(PardFineRigaCertificato);
        file.Riga(QStringLiteral("{\\fs18\\charscalex75 \\row}"));
    }
}

// The layout is fixed: the list has 30 places, rows 0 to 29, whatever sal is. The right-hand texts
// are spread over those rows by vertical merging, with mark 'f' where a text begins and 'm' on the
// rows below it.
void ScriveCertificato(RtfScrittore& file, const CertificatoDaStampare& c, const DatiLavoroDocumenti& dati)
{
    const RisultatoCertificato& r = c.risultato;
    const QString s = RtfTesto(SimboloValuta(c.valuta));
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    ScriveIntestazioneRtf(file, 4, 0, dati);
    file.Riga(QStringLiteral("\\pard \\s15\\li284\\nowidctlpar\\widctlpar\\adjustright"));
    // The number goes in twice, by two separate arg calls. For a final certificate 3 the title
    // reads "CERTIFICATO n° 3 ed Ultimo per il pagamento della  3° RATA".
    QString titolo = QStringLiteral("CERTIFICATO n\u00b0 %1").arg(c.sal);
    if (c.ultimo)
        titolo += QStringLiteral(" ed Ultimo");
    titolo += QStringLiteral(" per il pagamento della  %1\u00b0 RATA").arg(c.sal);
    file.Riga(QStringLiteral("{\\b\\i\\f1\\fs24 ") + RtfTesto(titolo) + QStringLiteral("\\par }"));

    // R1: the contract row.
    QString r1 = InizioRigaCertificato(QStringLiteral("\\trrh-480"))
        + CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tlbr"), 2977)
        + CellaContabile(QLatin1Char('f'), QStringLiteral("t"), QStringLiteral("tbr"), 9585);
    // The right cell starts here and runs on through row 3 of the list: 480 + 240 for the heading
    // + 4 × 240 gives 1680 twips, or seven lines at the 240 spacing of pardTesto. A longer text
    // needs more merged rows.
    file.Riga(r1 + PardListaCertificato);
    file.Riga(QStringLiteral("{\\f1 Certificati gi\\'e0 spediti\\cell }"));
    const QString pardTesto =
        QStringLiteral("\\pard \\s15\\qj\\li72\\ri159\\sl-240\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright");
    file.Riga(pardTesto);
    file.Riga(QStringLiteral("{\\b\\f1 Visto il Contratto}"));
    file.Riga(QStringLiteral("{\\f1\\fs18   ") + RtfTesto(dati.Contratto)
              + QStringLiteral(", con cui furono affidati alla suddetta Impresa i suindicati lavori per l'importo "
                               "netto di ")
              + RtfTesto(c.valuta) + QStringLiteral("\\~") + ImportoCertificato(c, c.nettoProgetto)
              + QStringLiteral("\\par }"));
    // The variant's paragraph goes in the same right cell, which stays open until the \cell
    // written after this block.
    if (c.variante) {
        file.Riga(pardTesto);
        file.Riga(QStringLiteral("{\\b\\f1 Visto l'Atto di Sottomissione }"));
        file.Riga(QStringLiteral("{\\f1\\fs18 ") + RtfTesto(dati.AttoSottomissione) + QStringLiteral("}"));
        file.Riga(QStringLiteral("{\\f1\\fs18 , dal quale risulta che il nuovo importo contrattuale dei lavori \\'e8 "
                                 "pari a ")
                  + RtfTesto(c.valuta) + QStringLiteral("\\~") + ImportoCertificato(c, c.nettoVariante)
                  + QStringLiteral("\\par }"));
    }
    file.Riga(QStringLiteral("\\pard \\s15\\qj\\li-70\\sl-240\\slmult0\\nowidctlpar\\widctlpar\\intbl\\brdrr\\brdrs"
                             "\\brdrw10\\brsp80 \\adjustright {\\fs18 \\cell }\\pard\\plain \\nowidctlpar\\widctlpar"
                             "\\intbl\\adjustright \\fs20\\lang1040\\cgrid {\\row }"));

    // R2: the list heading and rows 0 to 2.
    const QString R2 = DefinizioneCertificato(QStringLiteral("\\trrh-240"), true, QLatin1Char('m'), QStringLiteral("t"),
                                              QStringLiteral("tbr"));
    // The definition is repeated before each row that uses it, since each row carries its own
    // \trowd.
    file.Riga(R2 + PardListaCertificato);
    file.Riga(QStringLiteral("{\\f1 n.\\cell Data\\cell Importo\\cell }\\pard"));
    file.Riga(QStringLiteral("\\s15\\li-70\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\fs18\\charscalex75 \\cell }\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright "
                             "\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\charscalex75 \\row }"));
    for (int i = 0; i <= 2; ++i) {
        file.Riga(R2);
        ScriveRigoCertificato(file, c, i, true);
    }
    // R3: row 3.
    file.Riga(DefinizioneCertificato(QStringLiteral("\\trrh-240"), true, QLatin1Char('m'), QStringLiteral("t"),
                                     QStringLiteral("tr")));
    // Last row of the contract's merged area. Its right cell has no bottom border and the next
    // row's has no top one, so no line is drawn between them.
    ScriveRigoCertificato(file, c, 3, true);
    // R4: row 4 with "Risultando".
    file.Riga(DefinizioneCertificato(QStringLiteral("\\trrh-240"), true, QLatin1Char('f'), QStringLiteral("c"),
                                     QStringLiteral("lbr")));
    // A new merged area begins here. The list cells have to come first, as cells are filled from
    // left to right, and then "Risultando" is written in the fourth one.
    ScriveRigoCertificato(file, c, 4, false);
    file.Riga(QStringLiteral("\\pard \\s15\\li72\\sl-240\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1\\fs18 Risultando}"));
    file.Riga(QStringLiteral("{\\f1\\fs18  dalla contabilit\\'e0, fino ad oggi, i seguenti conteggi:}"));
    file.Riga(QStringLiteral("{\\fs18\\charscalex75 \\cell }"));
    file.Riga(PardFineRigaCertificato);
    file.Riga(QStringLiteral("{\\fs18\\charscalex75 \\row }"));
    // R5: row 5.
    file.Riga(DefinizioneCertificato(QStringLiteral("\\trrh-240"), true, QLatin1Char('m'), QStringLiteral("t"),
                                     QStringLiteral("tlbr")));
    // The right cell only continues the merge from row 4, but it still needs its own empty \cell.
    ScriveRigoCertificato(file, c, 5, false);
    file.Riga(QStringLiteral("\\pard \\s15\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\fs18\\charscalex75 \\cell }"
                             "\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid "
                             "{\\fs18\\charscalex75 \\row }"));
    // R6: row 6 with the accounting block.
    file.Riga(DefinizioneCertificato(QStringLiteral("\\trrh-240"), true, QLatin1Char('f'), QStringLiteral("t"),
                                     QStringLiteral("tlbr")));
    // The accounting block starts a merge that covers rows 6 to 29, 24 rows of 240 twips or 5760
    // in all, and also the total row. Its lines must fit in that height, because the list rows
    // have exact heights and do not grow.
    ScriveRigoCertificato(file, c, 6, false);
    ScriveContabilitaCertificato(file, c);
    file.Riga(QStringLiteral("{\\b\\f1\\fs18 \\cell }"));
    file.Riga(PardFineRigaCertificato);
    file.Riga(QStringLiteral("{\\fs18\\charscalex75 \\row }"));
    // R7: rows 7 to 29.
    const QString R7 = DefinizioneCertificato(QStringLiteral("\\trrh-240"), true, QLatin1Char('m'), QStringLiteral("t"),
                                              QStringLiteral("tlbr"));
    for (int i = 7; i <= 29; ++i) {
        file.Riga(R7);
        ScriveRigoCertificato(file, c, i, true);
    }
    // R8: the total row.
    QString r8 = InizioRigaCertificato(QString())
        + CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tlb"), 284)
        + CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tb"), 1333)
        + CellaContabile(QLatin1Char(' '), QStringLiteral("c"), QStringLiteral("tbr"), 2977)
        + CellaContabile(QLatin1Char('m'), QStringLiteral("t"), QStringLiteral("tlbr"), 9585);
    // The three left cells have no borders between them, so they look like a single box, yet each
    // still needs its own \cell. This row has no set height.
    file.Riga(r8
              + QStringLiteral("\\pard\\plain \\s15\\nowidctlpar\\widctlpar\\intbl\\adjustright \\f2\\fs20\\lang1040"
                               "\\cgrid "));
    // The first \cell closes the empty number cell, so the label falls in the date column.
    file.Riga(QStringLiteral("{\\f1\\b\\fs18\\cell Totale     ") + s + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("\\pard \\s15\\qr\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    // The same r.acconti that the accounting block deducts as earlier payments, so the list total
    // and the deduction agree.
    file.Riga(QStringLiteral("{\\b\\f1\\fs18 ") + ImportoCertificato(c, r.acconti) + QStringLiteral("\\cell }"));
    file.Riga(
        QStringLiteral("\\pard \\s15\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\b\\i\\charscalex75 \\cell }"));
    file.Riga(PardFineRigaCertificato);
    file.Riga(QStringLiteral("{\\b\\i\\charscalex75 \\row }"));
    // R9: the certifying row.
    QString r9 = InizioRigaCertificato(QStringLiteral("\\trrh3030"))
        + CellaContabile(QLatin1Char(' '), QStringLiteral("t"), QStringLiteral("tlbr"), 2977)
        + CellaContabile(QLatin1Char(' '), QStringLiteral("t"), QStringLiteral("tlbr"), 9585);
    // This row returns to two cells. Its height of 3030 is a minimum, so it can grow with the
    // signatures.
    file.Riga(r9 + QStringLiteral("\\pard\\plain"));
    file.Riga(QStringLiteral("\\s15\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright \\f2\\fs20\\lang1040\\cgrid "));
    // The group opened here stays open over the following calls until "Data: }", so the INAIL
    // details share its font.
    file.Riga(QStringLiteral("{\\f1\\fs22\\par Gli operai dell'Impresa sono assicurati presso \\par l'INAIL di "));
    file.Riga(RtfTesto(dati.Inail[0]));
    file.Riga(QStringLiteral("\\par Con posizione: \\par n\\'b0") + RtfTesto(dati.Inail[1]));
    file.Riga(QStringLiteral("\\par Scadente il: ") + RtfTesto(dati.Inail[2]));
    file.Riga(QStringLiteral("\\par \\par \\par Data: }{\\b\\i\\f1 ") + RtfTesto(c.dataSal)
              + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\f1\\fs22 \\cell }"));
    file.Riga(QStringLiteral("\\pard \\s15\\qc\\li72\\ri159\\sl-230\\slmult0\\nowidctlpar\\widctlpar\\intbl"
                             "\\adjustright "));
    file.Riga(QStringLiteral("{\\b\\f1 SI CERTIFICA\\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\qj\\li74\\ri159\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    // The rounding option changes only the wording; the sum printed is r.tonda either way.
    const QString Q = c.ingressi.Arrotondamento == 0 ? QString() : QStringLiteral(", in cifra tonda,");
    file.Riga(QStringLiteral("{\\f1 Che a termini dell'art. 72 del Capitolato Speciale d'appalto si pu\\'f2 pagare "
                             "all'Impresa la somma")
              + Q + QStringLiteral(" di: }"));
    file.Riga(QStringLiteral("{\\b\\i\\f1 ") + s + QStringLiteral("  ") + TrimSpazi(ImportoCertificato(c, r.tonda))
              + QStringLiteral("\\par}"));
    // Spells out the same r.tonda shown in figures above. The \~ keeps currency and amount from
    // being parted at a line end.
    file.Riga(QStringLiteral("{\\i\\f1\\charscalex85 (diconsi ") + RtfTesto(c.valuta) + QStringLiteral("\\~")
              + RtfTesto(ImportoInLettere(r.tonda, c.valuta, c.decimali)) + QStringLiteral(")}"));
    file.Riga(QStringLiteral("{\\f1 , salvo rivalsa I.V.A., come per legge.\\par }"));
    file.Riga(QStringLiteral("\\pard \\s15\\qj\\li74\\ri159\\sl-220\\slmult0\\nowidctlpar\\widctlpar\\intbl"
                             "\\adjustright "));
    // The signatures belong inside the right cell, so they have to be written before its \cell.
    ScriveFirme(file, QStringLiteral("C"), dati);
    file.Riga(pardTesto + QStringLiteral(" "));
    file.Riga(QStringLiteral("{\\f1 \\cell }"));
    file.Riga(PardFineRigaCertificato);
    file.Riga(QStringLiteral("{\\charscalex75 \\row }"));
    // A paragraph without \intbl ends the table.
    file.Riga(QStringLiteral("\\pard\\plain \\s15\\nowidctlpar\\widctlpar\\adjustright"));
    file.Riga(QStringLiteral("\\f2\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\charscalex75 \\par }"));
    file.ChiudeFinoA(1);
}

// Makes its checks before writing anything and stops at the first failure with one message. The
// path is cleared first, so a refusal does not leave the caller with an earlier document's path.
bool StampaCertificato(const CertificatoDaStampare& c, const DatiLavoroDocumenti& dati, QString& percorso,
                       Messaggi& messaggi)
{
    percorso.clear();
    if (!c.risultato.calcolato) {
        messaggi.append({TipoMessaggio::Errore,
                         c.risultato.errore.isEmpty() ? QStringLiteral(
                             "Il Certificato di Pagamento non \u00e8 stato calcolato: nulla da stampare.")
                                                      : c.risultato.errore});
        return false;
    }
    // With sal 3, certificates 1 and 2 must both have a row with an amount. A row absent from the
    // list reads as empty through value() and is refused as well; with sal 0 or 1 there is nothing
    // to check.
    for (int k = 1; k < c.sal; ++k) {
        const QString rigo = c.risultato.listaSal.value(k - 1);
        if (TrimSpazi(rigo).isEmpty() || TrimSpazi(rigo.mid(28, 15)).isEmpty()) {
            messaggi.append({TipoMessaggio::Errore, TestoCertificatoMancante.arg(k)});
            return false;
        }
    }
    RtfScrittore file;
    ScriveCertificato(file, c, dati);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
