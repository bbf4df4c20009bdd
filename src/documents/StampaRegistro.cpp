/*
 * Produces two accounting documents of a bill as RTF, the register and its summary, and saves each
 * in a temporary file. The register is built from the item table: the rows are written chapter by
 * chapter while their amounts are summed, and the rounded sum goes to the closing part, which
 * works down to what is still to be paid. Its page references come from a trial run of the
 * measurement book. The summary takes a detour through a plain text file that is written, read
 * back and wrapped in RTF. Both depend on program-wide settings such as the article text width,
 * which ConservaValore objects guard while they are changed.
 */
#include "documents/StampaRegistro.h"

#include "accounting/StampaRiepilogo.h"

#include "accounting/ListaSal.h"
#include "accounting/SommarioRegistro.h"
#include "core/Cartelle.h"
#include "core/Importi.h"
#include "core/Percorsi.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaComputo.h"
#include "documents/TitoloCapitolo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

// Right edges, in twips, of the nine cells of an item row. The second heading row repeats these
// values in bordi2, so both lists must change together or headings and columns drift apart.
const QList<int> BordiVoceRegistro = {340, 1559, 1956, 2410, 6266, 7145, 8166, 9357, 10604};

// Returns just the beginning of a row definition; the caller appends the cells. altezza is a
// complete control word such as \trrh421, or empty to let the row grow with its text.
QString InizioRigaRegistro(const QString& altezza)
{
    return QStringLiteral("\\trowd \\trgaph70") + altezza + QStringLiteral("\\trleft-142\\trkeep")
        + PezziContabili::BordiTabella;
}

// Writes the two rows of column headings. ScriveRegistro calls it inside the page header group, so
// they appear at the top of each page and the item rows need no headings of their own.
void ScriveTestataRegistro(RtfScrittore& file, bool sal)
{
    // Seven cells here stand over nine in the second row. The third, ending at 2410, is split
    // below at 1956 into number and page, and the last, ending at 10604, is split at 9357 into
    // unit price and total. The cells marked f have the same right edges as those marked m below,
    // and each pair forms one tall cell.
    const int bordi1[] = {340, 1559, 2410, 6266, 7145, 8166, 10604};
    const char unioni1[] = {'f', 'f', ' ', 'f', 'f', 'f', ' '};
    QString r1 = InizioRigaRegistro(QStringLiteral("\\trrh421"));
    for (int k = 0; k < 7; ++k)
        r1 += CellaContabile(QLatin1Char(unioni1[k]), QStringLiteral("c"), QStringLiteral("tlbr"), bordi1[k]);
    file.Riga(r1
              + QStringLiteral("\\pard\\plain \\qc\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "
                               "\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\f1\\fs18 N.\\cell }{\\f1\\fs24 Codice Articoli\\cell }{\\f1\\fs18 ")
              + (sal ? QStringLiteral("Libretto") : QStringLiteral("computo"))
              + QStringLiteral("\\cell }\\pard\\plain"));
    file.Riga(QStringLiteral(
        "\\s4\\qj\\sl-260\\slmult0\\keepn\\nowidctlpar\\widctlpar\\intbl\\outlinelevel3\\adjustright \\f1\\lang1040"
        "\\cgrid Descrizione Lavori\\cell \\pard\\plain \\qc\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl"
        "\\adjustright \\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\fs24\\expnd-2\\expndtw-10 Unit\\'e0 di Misura \\cell}"));
    file.Riga(QStringLiteral("{\\f1\\fs22 Quantit\\'e0\\cell }"));
    file.Riga(QStringLiteral("\\pard\\plain \\s1\\qc\\sl-260\\slmult0\\keepn\\nowidctlpar\\widctlpar\\intbl"
                             "\\outlinelevel0\\adjustright \\f1\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{Prezzo\\cell }"));
    file.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\row }"));

    const char unioni2[] = {'m', 'm', ' ', ' ', 'm', 'm', 'm', ' ', ' '};
    QString r2 = InizioRigaRegistro(QStringLiteral("\\trrh260"));
    const int bordi2[] = {340, 1559, 1956, 2410, 6266, 7145, 8166, 9357, 10604};
    for (int k = 0; k < 9; ++k)
        r2 += CellaContabile(QLatin1Char(unioni2[k]), QStringLiteral("c"), QStringLiteral("tlbr"), bordi2[k]);
    file.Riga(r2 + QStringLiteral("\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\cell }{\\f1\\fs18\\expnd-2\\expndtw-10\\cell }"));
    file.Riga(QStringLiteral("\\pard \\qc\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    // The number column refers to a progress statement, so its heading is left blank for a bill
    // without one; the cell itself must stay to keep the count of nine.
    file.Riga(QStringLiteral("{\\f1\\fs18\\expnd-2\\expndtw-10 ") + (sal ? QStringLiteral("N\\'b0") : QString())
              + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("{\\f1\\fs16\\expnd-2\\expndtw-10 Pag\\cell }"));
    file.Riga(QStringLiteral("\\pard \\qj\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f2\\fs16\\expnd-2\\expndtw-10 \\cell}"));
    file.Riga(QStringLiteral("\\pard \\qc\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs16\\expnd-2\\expndtw-10 \\cell }{\\f1\\fs16 \\cell }"));
    file.Riga(QStringLiteral("{\\f1\\fs22 Unitario\\cell TOTALE\\cell }"));
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\row }"));
}

// The definition shared by item rows, chapter titles and chapter totals. Code, references and
// description are aligned to the top, unit and figures to the bottom, so the amounts stand level
// with the last line of a long description.
QString DefinizioneVoceRegistro()
{
    QString r = InizioRigaRegistro(QString());
    for (int k = 0; k < BordiVoceRegistro.size(); ++k)
        r += CellaContabile(QLatin1Char(' '), k < 5 ? QStringLiteral("t") : QStringLiteral("b"), QStringLiteral("tlbr"),
                            BordiVoceRegistro.at(k));
    return r;
}

// Fills the nine cells of a row whose definition the caller has just written: four empty, the
// total in the description column, four empty. The label is escaped here, while simbolo and
// importo go in as they are.
void ScriveTotaleCapitoloRegistro(RtfScrittore& file, const QString& etichetta, const QString& simbolo,
                                  const QString& importo)
{
    file.Riga(QStringLiteral("\\pard\\qr\\plain \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20"
                             "\\lang1040\\cgrid\\b"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\cell \\cell \\cell \\cell }"));
    file.Riga(QStringLiteral("{\\f1\\fs18 Totale ") + RtfTesto(etichetta) + QStringLiteral("   ") + simbolo
              + QStringLiteral("  ") + importo + QStringLiteral(" \\cell }"));
    file.Riga(QStringLiteral(
        "\\pard\\plain \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{ \\cell \\cell \\cell \\cell \\row }"));
}

// Also needs the definition written first. The label goes under the article codes and the title
// under the descriptions; the other seven cells are empty but must be closed.
void ScriveTitoloCapitoloRegistro(RtfScrittore& file, const QString& etichetta, const QString& titolo)
{
    file.Riga(QStringLiteral(
        "\\pard\\plain \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid\\b"));
    file.Riga(QStringLiteral("{\\f1\\fs18 \\cell ") + RtfTesto(etichetta) + QStringLiteral("\\cell \\cell \\cell }"));
    file.Riga(QStringLiteral("{\\f1\\fs18 ") + RtfTesto(titolo)
              + QStringLiteral("\\cell \\cell \\cell \\cell \\cell \\row }"));
}

} // namespace

// Splits the heading of chapter j into label and title. The second call takes group and subgroup
// off the title; they are dropped here, so the register prints neither.
void TitoloCapitoloRegistro(const QString& testata, int j, QString& titolo, QString& etichetta)
{
    LeggeTitolo(testata, j, titolo, etichetta);
    QString gruppo, sottogruppo;
    SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
    titolo = TrimSpazi(titolo);
}

// Finds the pages by composing the whole measurement book into a writer that is then thrown away.
// The result holds one entry per item, the first item at index 0, and costs as much time as a full
// print.
QList<int> PagineLibrettoAttuali(MotoreComputo& motore, const DatiLavoroDocumenti& dati,
                                 const OpzioniDocumenti& opzioni)
{
    RtfScrittore prova;
    const ConservaValore<int> larghezza(LarghezzaTestoArticolo);
    // Nothing in this function sets TariffaCorrente; the guard covers changes made while the book
    // is being composed.
    const ConservaValore<QString> tariffa(TariffaCorrente);
    // The width decides how the descriptions wrap and so on which page an item lands. With another
    // value the register could quote wrong pages.
    LarghezzaTestoArticolo = 48;
    StampaComputo libretto(prova, motore, dati, opzioni, ModoStampaComputo::Libretto);
    libretto.Scrive();
    return libretto.PagineLibretto;
}

// Composes the register from first page to closing figures. pagine may be empty or shorter than
// the item table: the page cells concerned then stay blank.
void ScriveRegistro(RtfScrittore& file, MotoreComputo& motore, const QList<int>& pagine,
                    const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni)
{
    const CifreContabili cifre = CifreContabili::DalMotore(motore);
    const int sal = cifre.sal;
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    file.Riga(PezziContabili::PaginaA4);
    // This group stays open over the title and the column headings and ends with the second brace
    // of the "{\par }}" line. What is written in between repeats on each page.
    file.Riga(QStringLiteral("{\\header \\pard\\plain \\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid"));
    QString titolo;
    if (sal > 0)
        titolo = opzioni.finale
            ? QStringLiteral("   Registro di Contabilit\u00e0 relativo allo Stato Finale dei Lavori")
            : QStringLiteral("   Registro di Contabilit\u00e0 relativo al S.A.L. n. %1").arg(sal);
    file.Riga(QStringLiteral("{\\b\\i\\f1 ") + RtfTesto(titolo) + QStringLiteral("\\par }"));
    ScriveTestataRegistro(file, sal > 0);
    file.Riga(PezziContabili::ParagrafoS16);
    file.Riga(QStringLiteral("{\\par }}"));
    ScriveFrontespizioContabile(file, QStringLiteral("reg"), dati, opzioni);
    file.Riga(PezziContabili::ParagrafoS16);
    file.Riga(QStringLiteral("{\\par }"));

    TabellaVoci& voci = motore.voci;
    const RighiCapitolo& righi = motore.foglio.righi;
    const int capitoli = righi.nSub();
    // The safety chapter of a statement closes it and is no part of the register.
    bool oneriUltimo = false;
    // Only the last chapter is tested. SalCorrente is set for the length of this block because
    // CapitoloSpeciale is given no statement number of its own. Without a statement the flag stays
    // false and the safety chapter is printed like the others.
    if (sal > 0 && capitoli > 0) {
        const ConservaValore<int> s(SalCorrente);
        SalCorrente = sal;
        oneriUltimo = CapitoloSpeciale(righi.lstQ.at(capitoli).at(0).Testo(0), QString(Parola::OneriSicurezza));
    }
    // Index 0 gathers the whole register, indexes 1 to capitoli the single chapters.
    QList<double> totali(capitoli + 1, 0.0);
    const QString definizione = DefinizioneVoceRegistro();
    const QString simbolo = cifre.simbolo;
    const bool piuCapitoli = capitoli >= 2;
    // The chapter of the row before, 0 until the first item has been written; a difference from j
    // marks a change of chapter.
    int E = 0;
    QHash<QString, bool> brevi;
    for (int k = 1; k < voci.Righe(); ++k) {
        const int j = int(ValNumero(voci.Cella(k, ColCapitolo)));
        // Leaves the loop instead of skipping the row, which relies on the items standing in
        // chapter order with the safety chapter at the end. Its amounts enter no total.
        if (oneriUltimo && j == capitoli)
            break;
        const RigoContabile r =
            ComponeRigoContabile(voci, k, motore, opzioni.prezzoNetto, LarghezzaTestoArticolo, &brevi);
        totali[0] += r.valore;
        // A row whose chapter number is out of range still counts in the grand total but must not
        // index the list.
        if (j > 0 && j <= capitoli)
            totali[j] += r.valore;
        // Every row carries its definition, the chapter rows too, so that no word processor
        // has to carry one over from the row before.
        if (piuCapitoli && j != E) {
            // Closes the chapter just finished before the next title. With rows in chapters 1, 1,
            // 3, the third row writes the total of 1 and then the title of 3; chapter 2 has no
            // items and gets neither. At the first row E is 0, so no total appears.
            if (j > 1 && E > 0) {
                QString t, etichetta;
                TitoloCapitoloRegistro(righi.lstQ.at(E).at(0).Testo(0), E, t, etichetta);
                file.Riga(definizione);
                ScriveTotaleCapitoloRegistro(file, etichetta, simbolo, cifre.Importo(totali.value(E)));
            }
            QString t, etichetta;
            if (j > 0 && j <= capitoli)
                TitoloCapitoloRegistro(righi.lstQ.at(j).at(0).Testo(0), j, t, etichetta);
            file.Riga(definizione);
            ScriveTitoloCapitoloRegistro(file, etichetta, t);
        }
        E = j;
        file.Riga(definizione);
        file.Riga(QStringLiteral(
            "\\pard\\plain \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
        file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex78 ") + RtfTesto(TrimSpazi(voci.Cella(k, ColNumero)))
                  + QStringLiteral("\\cell ") + RtfTesto(r.codice) + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard\\qc\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
        const QString N = sal > 0 ? QString::number(sal) : QString();
        // Table rows count from 1 and the page list from 0, hence k - 1. This holds as long as the
        // measurement book records its pages in the order of the item table.
        const QString P = sal > 0 && k - 1 < pagine.size() ? QString::number(pagine.at(k - 1)) : QString();
        file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex90 ") + N + QStringLiteral("\\cell ") + P
                  + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard\\qj\\sl-200\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
        // The description is inserted as it comes, unlike the other texts of the row, which pass
        // through RtfTesto; it must therefore already be RTF.
        file.Riga(QStringLiteral("{\\f1\\fs16 ") + r.descrizione.trimmed() + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
        file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex80 ") + RtfTesto(r.unita) + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard\\qr\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
        file.Riga(QStringLiteral("{\\f1\\fs18\\charscalex80 ") + RtfTesto(r.quantita) + QStringLiteral("\\cell ")
                  + RtfTesto(r.prezzo) + QStringLiteral("\\cell ") + RtfTesto(r.importo)
                  + QStringLiteral("\\cell\\row }"));
        file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    }
    // The loop writes a total only when another chapter begins, so the last one is still due.
    // After the early exit for the safety chapter, E is the chapter before it.
    if (piuCapitoli && E > 0 && E <= capitoli) {
        file.Riga(definizione);
        QString t, etichetta;
        TitoloCapitoloRegistro(righi.lstQ.at(E).at(0).Testo(0), E, t, etichetta);
        ScriveTotaleCapitoloRegistro(file, etichetta, simbolo, cifre.Importo(totali.value(E)));
    }
    // Rounded once, on the sum of the rows, to the currency's decimals. The variable cannot be
    // const, since the closing part takes it by reference and goes on computing with it.
    double A = ArrotondaImporto(totali[0], QString(), cifre.valuta, cifre.decimali);
    ScriveChiusuraRegistro(file, A, cifre, dati, opzioni);
}

// Works down from the total of the rows to the amount due, with A as running figure in and out.
// For statement 2 with works of 1000, 500 earlier, no other additions and a 10% reduction on the
// full sum: 1500, less 150 is 1350; with 450 already certified, 900 remain.
void ScriveChiusuraRegistro(RtfScrittore& file, double& A, const CifreContabili& cifre, const DatiLavoroDocumenti& dati,
                            const OpzioniDocumenti& opzioni)
{
    const QString s = cifre.simbolo;
    const int sal = cifre.sal;
    file.Riga(
        QStringLiteral("\\pard \\s15\\li300\\ri-427\\nowidctlpar\\widctlpar\\tx8380\\tqr\\tx10300\\adjustright "));
    const double V = cifre.lavoriPrecedenti;
    QString L = sal != 0 ? QStringLiteral("Importo dei Lavori Eseguiti") : QStringLiteral("Totale");
    if (sal > 1)
        L += QStringLiteral(" in questo SAL");
    const QString paragrafo =
        QStringLiteral("\\pard\\s15\\li301\\ri465\\nowidctlpar\\widctlpar\\tx8380\\tqr\\tx10300\\adjustright");
    file.Riga(paragrafo);
    // The works of this statement as the accounting computed them (with the bill's extra amount).
    if (!opzioni.prezzoNetto && sal > 0)
        A = cifre.LavoriSal();
    file.Riga(QStringLiteral("{\\par\\b\\f1 ") + L + QStringLiteral("\\tab ") + s + QStringLiteral("\\tab ")
              + cifre.Importo(A) + QStringLiteral("}"));
    // Remembers the group depth, since the lines below can leave groups open; ChiudeFinoA(gruppo)
    // later returns to exactly this level.
    const int gruppo = file.Profondita();
    if (sal > 1) {
        A += V;
        file.Riga(QStringLiteral("\\par Importo gi\\'e0 liquidato\\tab ") + s + QStringLiteral("\\tab ")
                  + cifre.Importo(V));
        file.Riga(QStringLiteral("\\par \\tab \\tab ================"));
        file.Riga(paragrafo);
        // This group is not closed on its own line. Its bold type carries on through the following
        // figures until the depth saved in gruppo is restored.
        file.Riga(QStringLiteral("{\\par\\b\\f1 Ammontare complessivo dei Lavori\\tab ") + s + QStringLiteral("\\tab ")
                  + cifre.Importo(A));
    }
    double altezza = 0;
    ScriveIncrementi(file, A, altezza, false, dati);
    // With net prices the document ends after the total and any increments: no contract
    // percentage, deductions, certificate sentence or signatures.
    if (!opzioni.prezzoNetto) {
        const double S = ScriveOneriSoggetti(file, cifre, A);
        if (!cifre.OffertaPrezzi()) {
            const double P = cifre.percentuale;
            const QString W = P < 0 ? QStringLiteral("Ribasso ") : QStringLiteral("Aumento ");
            double R = 0;
            if (P != 0) {
                // R has the sign of the percentage: 1000 at -10 gives -100, and adding it lowers A
                // to 900. It is rounded before being added so that the printed lines add up. At 0
                // the line is left out, but the net amount still follows.
                R = ArrotondaImporto(S * P / 100, QString(), cifre.valuta, cifre.decimali);
                const QString K = cifre.didascalia; // signed, as the contract record shows it
                file.Riga(QStringLiteral("\\par ") + W + QStringLiteral("contrattuale (") + RtfTesto(K)
                          + QStringLiteral("%) \\tab ") + s + QStringLiteral("\\tab ") + cifre.Importo(R));
            }
            file.Riga(QStringLiteral("\\par \\tab \\tab ================"));
            A += R;
            if (sal != 0) {
                file.Riga(QStringLiteral("\\par Importo da liquidare")
                          + (sal > 1 ? QStringLiteral(" per questo Sal") : QString()) + QStringLiteral("\\tab ") + s
                          + QStringLiteral("\\tab ") + cifre.Importo(A));
            } else {
                file.Riga(QStringLiteral("{\\par\\b\\f1 IMPORTO NETTO\\tab ") + s + QStringLiteral("\\tab ")
                          + cifre.Importo(A) + QStringLiteral("\\par}"));
            }
        }
        if (sal > 1) {
            double D = 0;
            // Statements count from 1 and the list from 0: for statement 3 the rows 0 and 1 are
            // summed. The current statement's own certificate is not deducted.
            for (int k = 1; k < sal; ++k)
                D += CertificatoDelRigo(cifre.listaSal.value(k - 1));
            file.Riga(QStringLiteral("\\par A detrarre gli acconti ricevuti\\tab ") + s + QStringLiteral("\\tab ")
                      + cifre.Importo(D));
            file.Riga(QStringLiteral("\\par \\tab \\tab ================"));
            // With an offer by prices no percentage was applied above, so the balance starts from
            // S, the amount returned by ScriveOneriSoggetti, instead of the running figure.
            A = (cifre.OffertaPrezzi() ? S : A) - D;
            file.Riga(QStringLiteral("\\par Restano da liquidare\\tab ") + s + QStringLiteral("\\tab ")
                      + cifre.Importo(A));
        }
        file.ChiudeFinoA(gruppo);
        if (sal > 0) {
            const QString Z = opzioni.finale ? QStringLiteral("E' STATO EMESSO STATO FINALE DEI LAVORI ")
                                             : QStringLiteral("E' STATO EMESSO CERTIFICATO DI PAGAMENTO ");
            file.Riga(QStringLiteral("\\par\\par ") + Z + QStringLiteral("IN DATA ") + RtfTesto(opzioni.dataSal));
            file.Riga(QStringLiteral("\\par\\par"));
            file.Riga(QStringLiteral("{\\b\\f1 Data: ") + RtfTesto(opzioni.dataSal) + QStringLiteral("\\par\\par}"));
            ScriveFirme(file, QStringLiteral("Reg"), dati);
        }
    }
    // Closes whatever is still open down to the document's own group, also on the net price path,
    // which skips the earlier return to gruppo.
    file.ChiudeFinoA(1);
}

// The path is cleared first, so it stays empty if the run is refused. The order matters:
// certificates, then pages, then the register that quotes them.
bool StampaRegistro(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                    QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    const int sal = motore.ctx.numeroSal;
    // Statement 1 has nothing before it to deduct. From the second on, a gap in the earlier
    // certificates would make the amount still to be paid wrong, so the run stops with the text
    // returned by the check.
    if (sal > 1) {
        const QString mancante = ControllaCertificatiPrecedenti(CifreContabili::DalMotore(motore), sal - 1);
        if (!mancante.isEmpty()) {
            messaggi.append({TipoMessaggio::Errore, mancante});
            return false;
        }
    }
    // The trial run is made afresh for each print, so the pages match the present items. Without a
    // statement the page column stays blank and the run is spared.
    const QList<int> pagine = sal > 0 ? PagineLibrettoAttuali(motore, dati, opzioni) : QList<int>();
    RtfScrittore file;
    ScriveRegistro(file, motore, pagine, dati, opzioni);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}

void ScriveSommario(RtfScrittore& file, const QStringList& righe, const DatiLavoroDocumenti& dati,
                    const OpzioniDocumenti& opzioni)
{
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    file.Riga(PezziContabili::PaginaA4);
    ScriveFrontespizioContabile(file, QStringLiteral("som"), dati, opzioni);
    file.Riga(QStringLiteral("\\pard\\plain \\s15\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid"));
    // Left open on purpose: the narrowed type applies to all the lines below, and the final
    // ChiudeFinoA(1) closes the group.
    file.Riga(QStringLiteral("{\\charscalex68"));
    for (const QString& riga : righe) {
        // A line beginning with the form feed character (12) becomes a page break; any other text
        // on that line is not printed.
        if (riga.startsWith(QChar(12)))
            file.Riga(QStringLiteral("\\page "));
        else
            // A blank after the control word: a line beginning with a letter would otherwise be
            // read as part of it.
            file.Riga(QStringLiteral("\\par ") + RtfTesto(riga));
    }
    file.ChiudeFinoA(1);
}

// Runs in stages, each of which can stop it: merge the quantities, write the summary as text, read
// it back, wrap it in RTF. The path is returned only by the last stage and is empty until then.
bool StampaSommario(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                    QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    QString limite = QStringLiteral("sal");
    const EsitoRiepilogoSal riepilogo = RiepilogaQuantitaSal(ComputoCorrenteSal::DalMotore(motore), limite, true);
    // Passed on before the completeness test, so the caller also learns why an incomplete run was
    // given up.
    messaggi += riepilogo.messaggi;
    if (!riepilogo.completo)
        return false;
    const ConservaValore<int> larghezza(LarghezzaTestoArticolo);
    // Must be set before the text file is written, because the descriptions are wrapped there; the
    // RTF stage takes the lines as they are.
    LarghezzaTestoArticolo = 38;
    // The configured print file is used when there is one, otherwise a file named Stampa in the
    // temporary folder. Writing and reading back must go through this same path.
    const QString stampa = PercorsoFileStampa.isEmpty() ? UnisciPercorso(CartellaTemp(), QStringLiteral("Stampa"))
                                                        : PercorsoFileStampa;
    if (!ScriveSommarioRegistro(riepilogo, ContestoSommario::DalMotore(motore, opzioni.ignoraTestoRidotto), stampa,
                                messaggi))
        return false;
    QStringList righe;
    QString errore;
    if (!LeggeRigheFile(stampa, righe, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    RtfScrittore file;
    ScriveSommario(file, righe, dati, opzioni);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
