/*
 * Writes the title page of a printed document as a sequence of RTF lines. ScriveFrontespizio
 * leads: it takes the title from the document code and the current S.A.L. number, adds the amounts
 * and the dates when a S.A.L. is current, and closes in a way that depends on the code and the
 * options. Paragraph settings hold until the next \pard and some groups are opened in one line and
 * closed in another, so the order of the lines is part of the result. StampaSoloFrontespizio makes
 * a file of this page alone.
 */
#include "documents/Frontespizio.h"

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/DocumentoStampa.h"

namespace {

QString ImportoFrontespizio(double v)
{
    return Formatta(v, QString(), ValutaLavoro, DecimaliImporti);
}

// Opens and closes the block of amounts and dates. It is a group of its own, so its font size does
// not reach the lines after it.
const QString Riga70 =
    QStringLiteral("{\\f1\\fs22 _____________________________________________________________________ \\par }");

// Tells the acts from the accounting documents by length: "consegna" or "ripresa" pass, "cmp",
// "sal" or "reg" do not, and the one long accounting code is excluded by name. A new code longer
// than three letters would count as an act.
bool CodiceAtto(const QString& codice)
{
    return codice.size() > 3 && codice != QStringLiteral("QuantitàSal");
}

// Gathers the amounts of one bill into a value. The globals are read straight after the
// calculation and copied, so that the results for the project and for the variant can be held
// together.
ImportiRiferimento ImportiDelComputo(const QString& nome)
{
    ImportiRiferimento r;
    CalcolaImportiRiferimento(r.lordo, r.netto, r.didascalia, nome);
    r.sicurezza = UltimaSicurezza;
    r.manodopera = UltimaManodopera;
    r.ribasso = UltimoRibasso;
    return r;
}

// Lines 6 to 9 of the amounts block; the words after "compreso" in the contract line.
QString ScriveOneriERibasso(RtfScrittore& file, const ImportiRiferimento& r, const QString& cur, bool variante)
{
    // Also serves as the mark for "nothing added yet". With both amounts present the variant gets
    // "compreso Sicurezza e Mano d'Opera"; with labour alone it is "compreso Mano d'Opera"; with
    // neither the result is empty.
    QString w = QStringLiteral("compreso");
    if (r.sicurezza > 0) {
        file.Riga(QStringLiteral("{\\f1\\ Importo Oneri di Sicurezza\\tab ") + cur + QStringLiteral("\\tab ")
                  + ImportoFrontespizio(r.sicurezza) + QStringLiteral(" \\par }"));
        w += variante ? QStringLiteral(" Sicurezza") : QStringLiteral(" Sicurezza ");
    }
    if (r.manodopera > 0) {
        file.Riga(QStringLiteral("{\\f1\\ Importo Costo Mano d'Opera\\tab ") + cur + QStringLiteral("\\tab ")
                  + ImportoFrontespizio(r.manodopera) + QStringLiteral(" \\par }"));
        w += w != QStringLiteral("compreso") ? QStringLiteral(" e Mano d'Opera") : QStringLiteral(" Mano d'Opera");
    }
    // A negative ribasso is a reduction. The part it applies to leaves out safety and labour: with
    // 100000 gross, 3000 safety and 20000 labour the line shows 77000.
    if (r.ribasso < 0)
        file.Riga(QStringLiteral("{\\f1 Importo soggetto a ribasso \\tab ") + cur + QStringLiteral("\\tab ")
                  + ImportoFrontespizio(r.lordo - r.sicurezza - r.manodopera) + QStringLiteral(" \\par }"));
    if (r.ribasso != 0) {
        const bool ribasso = r.ribasso < 0;
        // The wording already says reduction, so the first character of the caption is dropped:
        // "-12,5" becomes 12,5. An increase keeps its caption whole.
        const QString percentuale = ribasso ? r.didascalia.mid(1) : r.didascalia;
        file.Riga(QStringLiteral("{\\f1 ")
                  + (ribasso ? QStringLiteral("Ribasso Contrattuale = ") : QStringLiteral("Aumento Contrattuale = "))
                  + RtfTesto(percentuale) + QStringLiteral("%\\tab ") + cur + QStringLiteral("\\tab ")
                  + ImportoFrontespizio(r.ribasso) + QStringLiteral(" \\par }"));
    }
    return w == QStringLiteral("compreso") ? QString() : w;
}

} // namespace

// Chooses title, character width and subtitle from the code. An unknown code gives back the
// defaults of the structure, not an error.
TitoloFrontespizio TitoloDelCodice(const QString& codice, int n, const OpzioniFrontespizio& o)
{
    TitoloFrontespizio t;
    const QString predefinito = o.finale ? QStringLiteral("relativo allo Stato Finale dei Lavori")
                                         : QStringLiteral("relativo al S.A.L. n° %1").arg(n);
    const QString k = QString::number(o.sospensione);
    if (codice == QLatin1String("consegna")) {
        t.titolo = QStringLiteral("PROCESSO VERBALE DI CONSEGNA DEI LAVORI");
    } else if (codice == QLatin1String("sospensione")) {
        // The values are title, width and subtitle in that order; 120 ends up in \charscalex, a
        // percentage of the normal character width.
        t = {QStringLiteral("PROCESSO VERBALE DI SOSPENSIONE n°") + k + QStringLiteral(" DEI LAVORI"), 120, {}};
    } else if (codice == QLatin1String("ripresa")) {
        t.titolo = QStringLiteral("PROCESSO VERBALE DI RIPRESA n°") + k + QStringLiteral(" DEI LAVORI");
    } else if (codice == QLatin1String("ultimazione")) {
        t = {QStringLiteral("PROCESSO VERBALE DI ULTIMAZIONE DEI LAVORI"), 120, {}};
    } else if (codice == QLatin1String("cmp")) {
        t.titolo = QStringLiteral("COMPUTO METRICO LAVORI");
    } else if (codice == QLatin1String("sal")) {
        if (n > 0) {
            // The sum binds tighter than the conditional, so " ed Ultimo" belongs to the second
            // branch only. With n 3 and ultimo set the title is "STATO AVANZAMENTO LAVORI n° 3 ed
            // Ultimo"; with finale set it is "STATO FINALE DEI LAVORI" alone.
            t.titolo = o.finale ? QStringLiteral("STATO FINALE DEI LAVORI")
                                : QStringLiteral("STATO AVANZAMENTO LAVORI n° %1").arg(n)
                    + (o.ultimo ? QStringLiteral(" ed Ultimo") : QString());
            t.sottotitolo = QStringLiteral("a tutto il ") + o.dataSal;
        } else {
            // With no S.A.L. number the title is generic, and the subtitle, which would carry a
            // date, stays at its default.
            t.titolo = QStringLiteral("Documento tipo S.A.L.");
        }
    } else if (codice == QLatin1String("lib")) {
        t.titolo = QStringLiteral("LIBRETTO DELLE MISURE n° %1").arg(n);
        t.sottotitolo = o.finale
            ? QStringLiteral("relativo allo Stato Finale dei Lavori")
            : QStringLiteral("relativo al S.A.L. n° %1").arg(n) + (o.ultimo ? QStringLiteral(" ed Ultimo") : QString());
    } else if (codice == QLatin1String("reg") || codice == QStringLiteral("QuantitàSal")) {
        if (n > 0) {
            t.titolo = codice == QLatin1String("reg") ? QStringLiteral("REGISTRO DI CONTABILITA'")
                                                      : QStringLiteral("QUADRO GENERALE QUANTITA' CONTABILIZZATE");
            t.sottotitolo = predefinito;
        } else {
            t.titolo = QStringLiteral("Documento tipo Registro di Contabilità");
        }
    } else if (codice == QLatin1String("som")) {
        t = {QStringLiteral("SOMMARIO del REGISTRO DI CONTABILITA'"), 130, predefinito};
    } else if (codice == QLatin1String("qdr")) {
        t = {QStringLiteral("QUADRO DI RAFFRONTO"), 130, QStringLiteral("Perizia Originaria - Variante")};
    }
    return t;
}

// Writes the contract amounts and, when variante is not null, the same scheme for the variant
// below them. I1 and I2 are ready-made RTF indents, for the rule and for the rows.
void ScriveImportiFrontespizio(RtfScrittore& file, const QString& I1, const QString& I2, const ImportiRiferimento& p,
                               const ImportiRiferimento* variante)
{
    const QString cur = RtfTesto(SimboloValuta());
    file.Riga(QStringLiteral("\\pard\\s15") + I1 + QStringLiteral("\\ri-2\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(Riga70);
    // The two tab stops shape each row: dots lead from the label to the currency, and the amount
    // is aligned on its right edge. Rows therefore need exactly two \tab.
    file.Riga(QStringLiteral("\\pard\\s15") + I2
              + QStringLiteral("\\ri565\\nowidctlpar\\widctlpar\\tldot\\tx6600\\tqr\\tx8238\\adjustright"));
    file.Riga(QStringLiteral("{\\f1 Importo dei Lavori a Base d'Asta\\tab ") + cur + QStringLiteral("\\tab ")
              + ImportoFrontespizio(p.lordo) + QStringLiteral(" \\par }"));
    // Writes its own rows as well as returning the words for the contract line, so it must be
    // called before that line is written.
    const QString w = ScriveOneriERibasso(file, p, cur, false);
    file.Riga(QStringLiteral("{\\f1\\ul Importo di Contratto ") + w + QStringLiteral("\\tab ") + cur
              + QStringLiteral("\\tab ") + ImportoFrontespizio(p.netto) + QStringLiteral(" \\par }"));
    if (!variante)
        return;
    file.Riga(QStringLiteral("{\\f1\\par Importo Perizia di Variante\\tab ") + cur + QStringLiteral("\\tab ")
              + ImportoFrontespizio(variante->lordo) + QStringLiteral(" \\par }"));
    const QString wv = ScriveOneriERibasso(file, *variante, cur, true);
    file.Riga(QStringLiteral("{\\f1\\ul Importo Netto di Variante ") + wv + QStringLiteral("\\tab ") + cur
              + QStringLiteral("\\tab ") + ImportoFrontespizio(variante->netto) + QStringLiteral(" \\par }"));
}

// Returns true only when the page is left open for the caller to continue, with the "Data" group
// still unclosed. False comes both from the acts, which stop earlier with the document still open,
// and from a page closed here.
bool ScriveFrontespizio(RtfScrittore& file, const QString& codice, const DatiLavoroDocumenti& dati,
                        const OpzioniFrontespizio& o)
{
    ScriveIntestazioneRtf(file, 3, 0, dati);
    const int n = SalCorrente;
    const QString I1 = dati.LogoUtente ? QStringLiteral("\\li567") : QString();
    // The rows sit 709 twips further in than the rule in both cases: 0 and 709, or 567 and 1276
    // with the user's logo.
    const QString I2 = dati.LogoUtente ? QStringLiteral("\\li1276") : QStringLiteral("\\li709");
    const TitoloFrontespizio t = TitoloDelCodice(codice, n, o);
    file.Riga(
        QStringLiteral("\\pard\\plain\\s15\\ri651\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\par \\par }"));
    file.Riga(QStringLiteral("\\pard\\s15") + I1 + QStringLiteral("\\ri-1\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs26\\ul\\charscalex%1 ").arg(t.scala) + RtfTesto(t.titolo)
              + QStringLiteral(" }"));
    // The acts and the bill have only blank lines below the title; the other codes print their
    // subtitle there.
    if (CodiceAtto(codice))
        file.Riga(QStringLiteral("{\\f1\\fs20 \\par \\par \\par }"));
    else if (codice == QLatin1String("cmp"))
        file.Riga(QStringLiteral("{\\par \\par \\par }"));
    else
        file.Riga(QStringLiteral("{\\par\\f1\\fs24 ") + RtfTesto(t.sottotitolo)
                  + QStringLiteral("\\par \\par \\par }"));
    // Without a current S.A.L. the page goes from the title straight to its end; the comparison
    // table skips the amounts and dates in any case.
    if (n > 0 && codice != QLatin1String("qdr")) {
        const ImportiRiferimento progetto = ImportiDelComputo(QString());
        const QString riferimento = SlotCorrente > 0 ? ComputiRiferimento(SlotCorrente, 1) : QString();
        // A variant exists only if the slot has a second reference and it is a different bill from
        // the first. The comparison ignores case, so the same path written differently does not
        // count.
        const bool variante = !riferimento.isEmpty() && SlotCorrente > 0
            && riferimento.compare(ComputiRiferimento(SlotCorrente, 0), Qt::CaseInsensitive) != 0;
        const ImportiRiferimento importiVariante = variante ? ImportiDelComputo(riferimento) : ImportiRiferimento{};
        ScriveImportiFrontespizio(file, I1, I2, progetto, variante ? &importiVariante : nullptr);
        const QString tab =
            QStringLiteral("\\ri565\\nowidctlpar\\widctlpar\\tx2268\\tldot\\tx6567\\tqr\\tx8238\\adjustright");
        file.Riga(QStringLiteral("\\pard \\s15") + I2 + tab);
        // Opens a group that stays open over the next lines. Each branch below must close it
        // exactly once: the first with the leading "}" of its line, the second after the
        // extensions, or in the else when there are none.
        file.Riga(QStringLiteral("{\\par\\f1 Data della Consegna dei lavori \\tab\\tab ")
                  + RtfTesto(dati.ConsegnaLavori));
        file.Riga(QStringLiteral("\\par Data di INIZIO DEI LAVORI\\tab\\tab ") + RtfTesto(dati.InizioLavori));
        file.Riga(QStringLiteral("\\par \\par Tempo utile concesso per la ultimazione dei lavori: "));
        const double sospensioni = ValNumero(dati.TotSospensioni), proroghe = ValNumero(dati.GiorniProroghe);
        QString ultimazione;
        // Without suspensions or extensions, and for the delivery act whatever they are, the
        // contract days and the first end date apply. With 30 days of suspension and 15 of
        // extension the rows are listed one by one and the second date is used.
        if (sospensioni + proroghe == 0 || codice.compare(QLatin1String("consegna"), Qt::CaseInsensitive) == 0) {
            ultimazione = dati.Ultimazione1;
            file.Riga(QStringLiteral("}{\\f1\\fs20\\b giorni ") + RtfTesto(dati.GiorniContratto)
                      + QStringLiteral("} \\par \\par"));
        } else {
            ultimazione = dati.Ultimazione2;
            if (sospensioni + proroghe > 0)
                file.Riga(QStringLiteral("\\par \\tab - Per contratto\\tab giorni\\tab ")
                          + RtfTesto(dati.GiorniContratto));
            if (sospensioni > 0)
                file.Riga(QStringLiteral("\\par \\tab - Per sospensioni\\tab \\~\\~\\~\\~\\~«\\tab ")
                          + RtfTesto(dati.TotSospensioni));
            if (proroghe > 0)
                file.Riga(QStringLiteral("\\par \\tab - Per proroghe\\tab \\~\\~\\~\\~\\~«\\tab  ")
                          + RtfTesto(dati.GiorniProroghe) + QStringLiteral("\\par }"));
            else
                file.Riga(QStringLiteral("\\par }"));
            // Same stops without the dotted leader, so that no dots run up to the double rule; the
            // line after the rule puts the leader back for the total.
            file.Riga(QStringLiteral("\\pard\\s15") + I2
                      + QStringLiteral("\\ri565\\nowidctlpar\\widctlpar\\tx2268\\tx6567\\tqr\\tx8238\\adjustright"));
            file.Riga(QStringLiteral("{\\f1\\fs16\\tab\\tab ===================\\par }"));
            file.Riga(QStringLiteral("\\pard \\s15") + I2 + tab);
        }
        // The total is taken as it stands in the job data; it is not added up from the rows above.
        file.Riga(QStringLiteral("{\\f1\\fs20 Totale tempo utile concesso\\tab giorni\\tab ") + RtfTesto(dati.TotGiorni)
                  + QStringLiteral(" \\par \\par}"));
        file.Riga(QStringLiteral("{\\f1\\fs24 Data utile per la Ultimazione dei Lavori\\tab\\tab }"));
        file.Riga(QStringLiteral("{\\f1\\fs24\\charscalex100 ") + RtfTesto(ultimazione) + QStringLiteral("\\par }"));
        file.Riga(QStringLiteral("\\pard\\s15") + I1 + QStringLiteral("\\nowidctlpar\\widctlpar\\adjustright "));
        file.Riga(Riga70);
    }
    file.Riga(QStringLiteral("{\\par }"));
    // An act has its own text to follow: only the paragraph is prepared for it, with no date and
    // no closing.
    if (CodiceAtto(codice)) {
        file.Riga(QStringLiteral("\\pard \\s15") + I1 + QStringLiteral("\\ri-1\\nowidctlpar\\widctlpar\\adjustright "));
        return false;
    }
    file.Riga(QStringLiteral("\\pard\\plain\\s15") + I1
              + QStringLiteral("\\ri651\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs24\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\par\\par\\par\\par\\par }"));
    file.Riga(QStringLiteral("{\\b\\f1 Data   ") + RtfTesto(DataSal));
    if (o.conTestata)
        return true;
    // The first brace closes the "Data" group, the second a group opened before this block.
    file.Riga(QStringLiteral("\\par }}"));
    return false;
}

bool StampaSoloFrontespizio(const QString& codice, const DatiLavoroDocumenti& dati, const QString& dataSal,
                            QString& percorso, Messaggi& messaggi)
{
    // Cleared at the start, so a failure cannot leave the caller with the path of an earlier
    // document.
    percorso.clear();
    RtfScrittore file;
    // Kinds 1 and 2 must precede the page, because ScriveFrontespizio begins by writing kind 3
    // itself.
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    // Only the date is set; the other options keep their defaults, so the title takes its final or
    // last wording from those.
    OpzioniFrontespizio o;
    o.dataSal = dataSal;
    ScriveFrontespizio(file, codice, dati, o);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
