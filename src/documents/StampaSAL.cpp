/*
 * Writes the statement of works progress as an RTF document: a table head in the page header, one
 * seven-cell row for each merged item, then a closing block of totals and signatures. StampaSAL
 * merges the statements' quantities and stops if that merge is incomplete, while
 * StampaSALArticolo21 takes rows its caller has already merged. Both go through ScriveSAL, which
 * sums the rows as it writes them and passes the rounded total to ScriveChiusuraSAL, where the
 * mode selects either the contract figures or a percentage share. RTF settings and open groups
 * carry over from one written line to the next, so the order of the file.Riga calls matters.
 */
#include "documents/StampaSAL.h"

#include "accounting/Certificato.h"
#include "accounting/ListaSal.h"
#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "documents/DocumentoStampa.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

// The six table borders of every row of the statement.
QString InizioRigaSal(const QString& altezza, bool mantiene)
{
    // \trowd resets the row definition, so each row has to state its gap, indent, borders and
    // cells again. altezza is either empty, leaving the height to the text, or a complete \trrh
    // word; a negative value such as \trrh-240 fixes the height exactly, here at 12 points.
    return QStringLiteral("\\trowd \\trgaph70") + altezza + QStringLiteral("\\trleft142")
        + (mantiene ? QStringLiteral("\\trkeep") : QString()) + PezziContabili::BordiTabella;
}

void ScriveTestataColonneSal(RtfScrittore& file)
{
    // Row 1: the headings, the first five cells merged with the row below.
    QString r1 = InizioRigaSal(QStringLiteral("\\trrh-240"), true);
    // Right edges of the cells, in twips. The sixth cell runs from 7882 to 10519 and covers two
    // cells of the row below, which divide its 2637 twips at 9158 into 1276 and 1361. The first
    // five edges must stay equal in both rows, or the vertical merge no longer lines up.
    const int bordi1[] = {652, 1984, 5840, 6776, 7882, 10519};
    for (int k = 0; k < 6; ++k)
        r1 += CellaContabile(k < 5 ? QLatin1Char('f') : QLatin1Char(' '), QStringLiteral("c"),
                             k == 4 ? QStringLiteral("tlb") : QStringLiteral("tlbr"), bordi1[k]);
    file.Riga(r1 + QStringLiteral("\\pard\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 N.\\cell Articolo\\cell }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 Descrizione Lavori\\cell }"));
    file.Riga(QStringLiteral("\\pard \\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 Unit\\'e0 di Misura\\cell Quantit\\'e0\\cell PREZZO\\cell }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\row }"));
    // Row 2: "Unitario" and "TOTALE" under "PREZZO".
    QString r2 = InizioRigaSal(QStringLiteral("\\trrh-240"), true);
    const int bordi2[] = {652, 1984, 5840, 6776, 7882, 9158, 10519};
    for (int k = 0; k < 7; ++k)
        r2 += CellaContabile(k < 5 ? QLatin1Char('m') : QLatin1Char(' '), QStringLiteral("c"),
                             k >= 5 ? QStringLiteral("lbr") : QStringLiteral("tlbr"), bordi2[k]);
    file.Riga(r2 + QStringLiteral("\\pard\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    // Cells that continue a vertical merge hold no text but still need their \cell mark; without
    // these five marks "Unitario" and "TOTALE" would slide to the left.
    file.Riga(QStringLiteral("{\\f1\\fs18 \\cell \\cell }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\cell }"));
    file.Riga(QStringLiteral("\\pard \\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\cell \\cell Unitario\\cell TOTALE\\cell }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\row }"));
}

// The definition of an item row: seven cells, all borders.
QString DefinizioneRigaVoceSal()
{
    QString r = InizioRigaSal(QString(), false);
    // The same edges as the second heading row, so that the items stand under their headings; a
    // change to one set has to be made in the other.
    const int bordi[] = {652, 1984, 5840, 6776, 7882, 9158, 10519};
    for (int k = 0; k < 7; ++k)
        r += CellaContabile(QLatin1Char(' '), k < 2 ? QStringLiteral("t") : QStringLiteral("b"), QStringLiteral("tlbr"),
                            bordi[k]);
    return r;
}

// Repeats the row definition, then fills its cells from left to right: number, code, description,
// unit, quantity, price, amount. The seven \cell marks must match the seven edges of the
// definition, and the closing \row ends the table row.
void ScriveRigaVoceSal(RtfScrittore& file, const QString& definizione, int i, const RigoContabile& r)
{
    file.Riga(definizione);
    file.Riga(QStringLiteral(
        "\\pard\\plain \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex85 %1\\cell ").arg(i) + RtfTesto(r.codice)
              + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("\\pard \\qj\\sl-200\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    // The description goes in without RtfTesto, unlike the other texts of the row, so
    // r.descrizione must already be RTF when it arrives here.
    file.Riga(QStringLiteral("{\\f1\\fs16 ") + r.descrizione + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex90 ") + RtfTesto(r.unita) + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("\\pard \\qr\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex90 ") + RtfTesto(r.quantita) + QStringLiteral("\\cell ")
              + RtfTesto(r.prezzo) + QStringLiteral("\\cell ") + RtfTesto(r.importo) + QStringLiteral("\\cell\\row }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright "));
}

QString TitoloSal(int sal, const OpzioniDocumenti& opzioni)
{
    // Number 0 means that there is no statement number to show, and this test comes before the one
    // for the final statement, so the title stays empty even when opzioni.finale is set.
    if (sal == 0)
        return QString();
    if (opzioni.finale)
        return QStringLiteral("Stato Finale dei Lavori");
    return QStringLiteral("Stato Avanzamento Lavori n. %1").arg(sal);
}

} // namespace

QString IncidenzaArticolo21(double importo, double totale)
{
    // A zero total would divide by zero, so the share is given as not available. Otherwise 250 out
    // of 2000 gives 12.5, which is set with three decimals and a decimal comma as 12,500.
    if (totale == 0)
        return QStringLiteral("n.d.");
    return FormatN(importo / totale * 100, QStringLiteral("0.000")).replace(QLatin1Char('.'), QLatin1Char(','));
}

void ScriveSAL(RtfScrittore& file, MotoreComputo& motore, const RighiSalUniti& righi, ModoSAL modo,
               const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni)
{
    const CifreContabili cifre = CifreContabili::DalMotore(motore);
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    file.Riga(PezziContabili::PaginaA4);
    // This group stays open until the second brace of the "{\par }}" line below. The title and
    // both heading rows therefore belong to the page header and are repeated on the pages of the
    // section.
    file.Riga(QStringLiteral("{\\header\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\b\\i\\f1       ") + RtfTesto(TitoloSal(cifre.sal, opzioni))
              + QStringLiteral("\\par }"));
    ScriveTestataColonneSal(file);
    file.Riga(PezziContabili::ParagrafoS16);
    file.Riga(QStringLiteral("{\\par }}"));
    if (modo == ModoSAL::Normale)
        ScriveFrontespizioContabile(file, QStringLiteral("sal"), dati, opzioni);
    else
        file.Riga(PezziContabili::SezioneCorpo);
    file.Riga(PezziContabili::ParagrafoS16);
    file.Riga(QStringLiteral("{\\par }"));

    // The merged rows go into a table of their own, read there as data.
    TabellaVoci voci;
    for (const VoceSalUnita& v : righi)
        voci.AggiungeRiga(v.celle);
    const QString definizione = DefinizioneRigaVoceSal();
    double totale = 0;
    QHash<QString, bool> brevi;
    // The items start at row 1, and the same index is printed as the item number. brevi is
    // declared outside the loop because all the calls of ComponeRigoContabile share it.
    for (int i = 1; i < voci.Righe(); ++i) {
        const RigoContabile r =
            ComponeRigoContabile(voci, i, motore, opzioni.prezzoNetto, LarghezzaTestoArticolo, &brevi);
        totale += r.valore;
        ScriveRigaVoceSal(file, definizione, i, r);
    }
    // The sum uses the numeric r.valore, not the printed text, and is rounded here with the
    // currency and decimals of the accounting. It needs a variable of its own because the closing
    // block takes it by reference.
    double importo = ArrotondaImporto(totale, QString(), cifre.valuta, cifre.decimali);
    ScriveChiusuraSAL(file, importo, modo, cifre, dati, opzioni);
}

// A arrives as the rounded total of the rows and may be rewritten. In normal mode without net
// prices it becomes the works to date, then whatever ScriveIncrementi leaves in it, and finally
// the amount subject to rebate. N holds the net amount needed for the final credit. In the Article
// 21 mode both keep the incoming value.
void ScriveChiusuraSAL(RtfScrittore& file, double& A, ModoSAL modo, const CifreContabili& cifre,
                       const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni)
{
    const QString s = cifre.simbolo;
    file.Riga(QStringLiteral("\\pard\\s15\\ql\\li300\\ri706\\widctlpar\\tqr\\tx8080\\tqr\\tx10065\\faauto\\adjustright"
                             "\\rin706\\lin300\\itap0\\pararsid5196956"));
    double N = A;
    if (modo == ModoSAL::Normale) {
        // The works of all the statements, as the accounting computed them (with the bill's
        // extra amount): the same figure as the register and the certificate.
        if (!opzioni.prezzoNetto)
            A = cifre.LavoriAllaData();
        file.Riga(QStringLiteral("{\\par\\b\\f1 Importo dei Lavori Eseguiti come da Registro di Contabilit\\'e0\\tab ")
                  + s + QStringLiteral("\\tab ") + cifre.Importo(A) + QStringLiteral("}"));
        file.Riga(QStringLiteral(
            "{\\par\\f1\\fs16 (Calcolato sulle singole misurazioni e non sulle quantit\\'e0 totali indicate nel "
            "S.A.L.)}"));
        if (!cifre.OffertaPrezzi()) {
            double altezza = 0;
            ScriveIncrementi(file, A, altezza, false, dati);
        }
        // Keeps the full amount before A is narrowed to the part subject to rebate; the net amount
        // is built from this figure.
        const double G1 = A;
        if (opzioni.prezzoNetto)
            return; // such a document has no rebate lines, no date and no signatures

        // Safety and labour: the amount subject to rebate.
        const double soggetto = ScriveOneriSoggetti(file, cifre, A);
        A = soggetto;
        N = A;
        if (!cifre.OffertaPrezzi()) {
            const double P = cifre.percentuale;
            double R = 0;
            if (P != 0) {
                R = ArrotondaImporto(A * P / 100, QString(), cifre.valuta, cifre.decimali);
                const QString W = P < 0 ? QStringLiteral("Ribasso ") : QStringLiteral("Aumento ");
                const QString K = cifre.didascalia; // signed, as the contract record shows it
                file.Riga(QStringLiteral("{\\par\\f1 ") + W + QStringLiteral("contrattuale (") + RtfTesto(K)
                          + QStringLiteral("%) \\tab ") + s + QStringLiteral("\\tab ") + cifre.Importo(R)
                          + QStringLiteral("}"));
            }
            // R carries the sign of the percentage, so adding it lowers the amount for a rebate.
            // With G1 100000, of which 90000 is subject, and P -10, R is -9000 and N is 91000: the
            // 10000 not subject to rebate stays whole.
            N = G1 + R;
            // With a percentage of zero the net line still appears if the contract is not empty; R
            // is then 0 and N equals G1.
            if (P != 0 || !cifre.contrattoVuoto) {
                file.Riga(QStringLiteral("\\par \\tab \\tab ================"));
                file.Riga(QStringLiteral("{\\par\\b\\f1 IMPORTO NETTO\\tab ") + s + QStringLiteral("\\tab ")
                          + cifre.Importo(N) + QStringLiteral("}"));
            }
        }
    } else {
        // The share is measured against the works of the earlier statements plus those of the
        // current bill, while A covers just the rows passed in.
        const double T = cifre.lavoriPrecedenti + cifre.lavoriComputo;
        file.Riga(QStringLiteral("{\\par\\b\\f1 Sommano\\tab ") + s + QStringLiteral("\\tab ") + cifre.Importo(A)
                  + QStringLiteral("}"));
        file.Riga(QStringLiteral("{\\par\\b\\f1 Importo Complessivo dei Lavori\\tab ") + s + QStringLiteral("\\tab ")
                  + cifre.Importo(T) + QStringLiteral("\\par}"));
        file.Riga(QStringLiteral("{\\par\\b\\ul\\f1 Incidenza percentuale = ") + IncidenzaArticolo21(A, T)
                  + QStringLiteral("%"));
        file.Riga(QStringLiteral("}"));
    }
    file.Riga(QStringLiteral("\\par\\par"));
    if (cifre.sal != 0 && opzioni.finale) {
        file.Riga(QStringLiteral("\\pard\\s15\\li300\\ri706\\widctlpar\\tqr\\tx1701\\tx1843\\tx5812\\tqr\\tx7938"
                                 "\\adjustright"));
        file.Riga(QStringLiteral("{\\b\\f1 A DEDURRE gli acconti corrisposti: \\par }"));
        // The advance not yet recovered up to the previous statement (all of it on the first).
        double D = cifre.anticipazione
            - CalcolaRecuperoAnticipazione(cifre.anticipazione, cifre.recupero, cifre.sal - 1);
        D = ArrotondaImporto(D, QString(), cifre.valuta, cifre.decimali);
        file.Riga(QStringLiteral("{\\f1 "));
        // Only the printed line depends on this test. D goes on as the running total of the
        // deductions, to which the loop adds the certificates.
        if (D > 0)
            file.Riga(QStringLiteral("\\b\\f1 - Anticipazione\\tab\\tab ") + s + QStringLiteral("\\tab ")
                      + cifre.Importo(D) + QStringLiteral("\\par"));
        // Certificates count from 1 and the list from 0, hence k - 1. The loop stops before the
        // current statement, so the first statement deducts no certificate.
        for (int k = 1; k < cifre.sal; ++k) {
            const QString rigo = cifre.listaSal.value(k - 1);
            const double certificato = CertificatoDelRigo(rigo);
            file.Riga(QStringLiteral("- Certificato n.\\tab %1 \\tab in data  ").arg(k) + RtfTesto(DataDelRigo(rigo)));
            file.Riga(QStringLiteral("\\tab ") + s + QStringLiteral("\\tab ") + cifre.Importo(certificato)
                      + QStringLiteral("\\par"));
            D += certificato;
        }
        // The first brace closes the font group opened before the advance line.
        file.Riga(QStringLiteral("}{\\b\\f1\\tab\\tab\\tab\\tab ================== \\par }"));
        file.Riga(QStringLiteral("\\pard\\s15\\li300\\ri706\\widctlpar\\tqr\\tx8080\\tqr\\tx10065\\adjustright"));
        file.Riga(QStringLiteral("{\\b\\f1 Per un totale di\\tab ") + s + QStringLiteral("\\tab ") + cifre.Importo(D));
        // With a net amount of 91000, an unrecovered advance of 15000 and certificates of 30000
        // and 40000, D is 85000 and the credit is 6000.
        const double credito = (cifre.OffertaPrezzi() ? A : N) - D;
        file.Riga(QStringLiteral("\\par Per cui resta il credito netto dell'Impresa di\\tab ") + s
                  + QStringLiteral("\\tab ") + cifre.Importo(credito));
        file.Riga(QStringLiteral("\\par\\par }"));
        file.Riga(QStringLiteral("{\\b\\f1\\par Data: ") + RtfTesto(opzioni.dataSal) + QStringLiteral("\\par\\par}"));
        ScriveFirme(file, QStringLiteral("S2"), dati);
    } else if (cifre.sal != 0) {
        file.Riga(QStringLiteral("{\\f1\\par Data: ") + RtfTesto(opzioni.dataSal) + QStringLiteral("\\par\\par}"));
        ScriveFirme(file, QStringLiteral("S1"), dati);
    } else {
        ScriveFirme(file, QStringLiteral("S0"), dati);
    }
    // The document's own groups are closed once, when it is written.
    file.ChiudeFinoA(1);
}

bool StampaSAL(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
               QString& percorso, Messaggi& messaggi)
{
    // Cleared before any check, so that a refusal cannot leave the path of an earlier document
    // with the caller.
    percorso.clear();
    QString limite = QStringLiteral("sal");
    ComputoCorrenteSal corrente = ComputoCorrenteSal::DalMotore(motore);
    corrente.senzaOneriPrecedenti = true;
    EsitoRiepilogoSal riepilogo = RiepilogaQuantitaSal(corrente, limite, false);
    messaggi += riepilogo.messaggi;
    if (!riepilogo.completo)
        return false; // a statement built without an earlier one would show wrong quantities
    // Only the final statement lists and deducts the earlier certificates, so other statements
    // skip this check, as does a first statement, which has none before it. An empty text from the
    // check means that nothing is missing.
    if (opzioni.finale && motore.ctx.numeroSal > 1) {
        const QString mancante =
            ControllaCertificatiPrecedenti(CifreContabili::DalMotore(motore), motore.ctx.numeroSal - 1);
        if (!mancante.isEmpty()) {
            messaggi.append({TipoMessaggio::Errore, mancante});
            return false;
        }
    }
    RtfScrittore file;
    ScriveSAL(file, motore, riepilogo.righi, ModoSAL::Normale, dati, opzioni);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

// Neither merges quantities nor checks certificates: the rows are written as the caller supplies
// them. The mode leaves out the cover page and closes with the percentage share.
bool StampaSALArticolo21(MotoreComputo& motore, const RighiSalUniti& righi, const DatiLavoroDocumenti& dati,
                         const OpzioniDocumenti& opzioni, QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    RtfScrittore file;
    ScriveSAL(file, motore, righi, ModoSAL::Articolo21, dati, opzioni);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
