// The amount rows of the bill and the book: carried-forward rows, chapter and final totals,
// the chapter summary and the closing amounts under the final total.

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "documents/StampaComputo.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

const QString Nbsp = QStringLiteral("\\'a0"); // Chr(160) as the heading lines hold it

QString Simbolo()
{
    return RtfTesto(SimboloValuta());
}

// The panels hold formatted texts, some of which the closing rows print as they stand; this turns
// one back into a number for the sums and the sign tests.
double Pannello(const TotaliPannelli& t, int i)
{
    return ValNumero(CompattaLire(t.pannelli.value(i)));
}

} // namespace

// ImportiStampati keeps the amount of chapter k at place k and the overall amount at place 0.
// ImportoExtra adds its share to either: (-1, k) for a chapter, (-1, -1) for the whole. The result
// is empty when the document has no prices or no amount is stored yet for k.
QString StampaComputo::ImportoCapitolo(int k) const
{
    if (k >= ImportiStampati.size() || !opzioni_.conPrezzi)
        return QString();
    return Importo(ImportiStampati.at(k) + ImportoExtra(-1, k));
}

QString StampaComputo::RiportoGenerale() const
{
    return opzioni_.conPrezzi ? Importo(ImportiStampati.value(0) + ImportoExtra(-1, -1)) : QString();
}

QString StampaComputo::EtichettaTotale() const
{
    // The caption depends on the last chapter only: when its first cell marks it as the safety
    // charges, the total is that of the works put to tender. lstQ must hold a grid at nSub_. The
    // caption begins with "\par " and opens no group, so the caller supplies one.
    const GrigliaCapitolo& ultimo = motore_.foglio.righi.lstQ.at(nSub_);
    const bool oneri = !ultimo.isEmpty() && CapitoloSpeciale(ultimo.at(0).Testo(0), QStringLiteral("ONERI SICUREZZA"));
    return oneri ? QStringLiteral("\\par TOTALE LAVORI A BASE D'ASTA") : QStringLiteral("\\par TOTALE COMPUTO");
}

// Writes one framed table row at the current chapter: modo 0 is the carried-forward row at the
// foot of a page, modo 1 the total of a chapter, and another value the final total, whose amount
// arrives ready in totale. Only modo 0 goes on to print the footer and the page break.
void StampaComputo::ScriveTotaliPagina(int modo, const QString& totale)
{
    const int k = CapitoloInStampa;
    // The row declares two cells, a narrow one left empty and a wide one for the text. Each branch
    // below must therefore write exactly one more "\cell", or the row no longer matches its
    // definition.
    file_.Riga(QStringLiteral("\\trowd"));
    file_.Riga(QStringLiteral(
        "\\trgaph70\\trrh\\trkeep\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10\\trbrdrr"
        "\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10"));
    file_.Riga(
        QStringLiteral(
            "\\clvertalb\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cltxlrtb\\cellx%1")
            .arg(Libretto() ? 1270 : 505));
    file_.Riga(
        QStringLiteral(
            "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb\\cellx%1")
            .arg(Libretto() ? 10341 : 10711));
    file_.Riga(QStringLiteral(
        "\\pard\\plain \\s15\\li-70\\nowidctlpar\\widctlpar\\intbl\\tx426\\tx4678\\tx5670\\tx6663\\tqc\\tx7683"
        "\\tqc\\tx8931\\tqr\\tx10575\\adjustright \\f2\\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1\\charscalex80 \\cell }"));
    file_.Riga(QStringLiteral(
        "\\pard\\s15\\ql\\li0\\ri0\\widctlpar\\intbl\\tqr\\tx8500\\tqr\\tx10066\\faauto\\adjustright\\rin0\\lin0"));
    const QString simbolo = Simbolo();
    // The Libretto row carries the heading and no amounts, whatever the modo. The heading is taken
    // before TestataCorrente is cleared, and the clearing at modo 1 marks the end of the chapter.
    if (Libretto()) {
        QString H = RtfTesto(AdattaTestata());
        if (modo == 1) {
            H += QStringLiteral(" ( Fine )");
            TestataCorrente.clear();
        }
        file_.Riga(QStringLiteral("{\\f0\\charscalex93 ") + H + QStringLiteral("\\cell }"));
    } else if (modo == 0) {
        // With a single chapter there is nothing to tell apart, so the heading is left out of the
        // carried-forward row.
        const QString H = nSub_ <= 1 ? QString() : RtfTesto(AdattaTestata());
        file_.Riga(QStringLiteral("{\\f0\\charscalex93 ") + H + QStringLiteral("\\~\\tab \\~a riportare  ") + simbolo
                   + QStringLiteral("\\tab ") + ImportoCapitolo(k) + QStringLiteral("}"));
        // The general amount is a second line in the same cell, from chapter 2 on; in chapter 1
        // there is no earlier chapter to carry.
        if (k > 1)
            file_.Riga(QStringLiteral("{\\f0\\charscalex93 \\tab Riporto Generale  ") + simbolo
                       + QStringLiteral("\\tab ") + RiportoGenerale() + QStringLiteral("}"));
        file_.Riga(QStringLiteral("{\\cell}"));
    } else {
        QString etichetta, importo;
        if (modo == 1) {
            const QString H = AdattaTestata();
            etichetta = QStringLiteral("TOTALE ") + RtfTesto(H);
            if (H == QLatin1String("ONERI SICUREZZA"))
                etichetta += QStringLiteral("  (questo Importo non è compreso nei Lavori a Base d'Asta)");
            TestataCorrente.clear();
            importo = opzioni_.conPrezzi && k < ImportiStampati.size()
                ? Importo(ImportiStampati.at(k) + ImportoExtra(-1, k))
                : QString();
        } else {
            etichetta = EtichettaTotale();
            importo = totale;
        }
        // A document without prices keeps the caption and the currency symbol but blanks the
        // amount, including the one passed in totale.
        if (!opzioni_.conPrezzi)
            importo.clear();
        file_.Riga(QStringLiteral("{\\b\\f0\\charscalex93 ") + etichetta + QStringLiteral("\\tab \\~ ") + simbolo
                   + QStringLiteral("\\tab ") + importo + QStringLiteral("}"));
        // Only chapters between the first and the last repeat the general amount: with nSub_ 4
        // these are chapters 2 and 3.
        if (modo == 1 && k > 1 && k < nSub_)
            file_.Riga(QStringLiteral("{\\f0\\charscalex93 \\tab Riporto Generale  ") + simbolo
                       + QStringLiteral("\\tab ") + RiportoGenerale() + QStringLiteral("}"));
        file_.Riga(QStringLiteral("{\\cell}"));
    }
    file_.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1 \\row }"));
    file_.Riga(QStringLiteral(
        "\\pard\\plain \\s15\\ri139\\sl-365\\slmult0\\nowidctlpar\\widctlpar\\tx426\\tqr\\tx10603\\adjustright "
        "\\f2\\fs20\\lang1040\\cgrid"));
    // The footer and the page break must follow "\row": they are ordinary paragraphs and cannot
    // stand inside the table row.
    if (modo == 0) {
        file_.Riga(
            Libretto()
                ? QStringLiteral(
                    "\\pard\\plain\\s15\\ql\\li0\\ri0\\widctlpar\\tqr\\tx10300\\adjustright\\fs20\\lang1040\\cgrid")
                : QStringLiteral(
                    "\\pard\\plain\\s15\\ql\\li0\\ri0\\widctlpar\\tqr\\tx10632\\adjustright\\fs20\\lang1040\\cgrid"));
        ScrivePiePagina();
        file_.Riga(QStringLiteral("{\\par \\page}"));
    }
}

// Writes one body row of the summary: page, code, title, amount. It sets no row definition of its
// own and uses the four-cell one that ScriveRiepilogoCapitoli wrote last. titolo must come with
// its group already open, as in "{\f1\fs18 Scavi", because the "\cell }" added here closes it;
// codice and pagina are placed in groups opened here.
void StampaComputo::ScriveRigoRiepilogo(const QString& pagina, const QString& codice, const QString& titolo,
                                        const QString& importo, bool grassetto)
{
    file_.Riga(QStringLiteral(
        "\\pard\\plain\\s15\\qc\\li0\\ri0\\widctlpar\\intbl\\tqr\\tx10603\\faauto\\adjustright\\rin0\\lin0\\f2\\fs20"
        "\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 "));
    file_.Riga(QStringLiteral("{\\f1\\fs18 ") + pagina + QStringLiteral("\\cell }"));
    file_.Riga(
        QStringLiteral("\\pard\\s15\\ql\\li0\\ri0\\widctlpar\\intbl\\tqr\\tx10603\\faauto\\adjustright\\rin0\\lin0 "));
    file_.Riga(QStringLiteral("{\\b\\f1\\fs18 ") + codice + QStringLiteral("\\cell }"));
    file_.Riga(titolo + QStringLiteral("\\cell }"));
    file_.Riga(
        QStringLiteral("\\pard \\s15\\qr\\li0\\ri0\\widctlpar\\intbl\\tqr\\tx10603\\faauto\\adjustright\\rin0\\lin0 "));
    file_.Riga((grassetto ? QStringLiteral("{\\b\\f1\\fs18 ") : QStringLiteral("{\\f1\\fs18 ")) + importo
               + QStringLiteral("\\cell }"));
    file_.Riga(QStringLiteral("{\\row }"));
    // Each row adds 0.38 to the page height, and 0.42 more when the title starts on a second line
    // after "\par", so 0.80 in all. The test reads the title only, not the code.
    AltezzaPagina += 0.38 + (titolo.contains(QLatin1String("\\par")) ? 0.42 : 0);
}

// Prints the chapter summary as a table: a heading row, then the chapters from 1 to n with a
// caption and a "Tot." row around each group and sub-group, then the final total and the closing
// amounts. It is a control break over IntestazioniCapitoli, whose three lines per chapter are
// group, sub-group and chapter title; a change of the code before the dash closes one level and
// opens the next.
void StampaComputo::ScriveRiepilogoCapitoli(int n, const QString& totale)
{
    pagineRiepilogo = 1;
    // Title and table heading are counted here in one go; the body rows add their own height in
    // ScriveRigoRiepilogo, and the sum is handed to CompletaPagina at the end.
    AltezzaPagina += 0.9 + 1.7;
    file_.Riga(QStringLiteral(
        "\\pard\\s15\\li-57\\ri-397\\sl-250\\slmult0\\widctlpar\\tx426\\tx8505\\tqr\\tx10603\\adjustright"));
    file_.Riga(QStringLiteral("{\\par\\tab\\f1\\fs22 RIEPILOGO CAPITOLI:\\par }"));
    const QString bordiRiga =
        QStringLiteral("\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs"
                       "\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10");
    const QString bordiCella =
        QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10");
    file_.Riga(QStringLiteral("\\trowd\\trgaph70\\trrh333\\trleft426") + bordiRiga + bordiCella);
    file_.Riga(QStringLiteral("\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb"));
    file_.Riga(QStringLiteral("\\cellx1002"));
    for (int bordo : {2587, 8678, 10632})
        file_.Riga(bordiCella + QStringLiteral("\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb\\cellx%1").arg(bordo));
    file_.Riga(QStringLiteral("\\pard\\s15\\qc\\widctlpar\\intbl\\tqr\\tx10603\\adjustright {\\f1 Pag\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\s15\\qc\\ri-70\\widctlpar\\intbl\\tqr\\tx10603\\adjustright "));
    file_.Riga(QStringLiteral(
        "{\\f1 Codice\\par corpi d'opera\\cell }\\pard\\s15\\widctlpar\\intbl\\tqr\\tx10603\\adjustright "));
    file_.Riga(QStringLiteral(
        "{\\f1\\fs22 Titolo Capitoli\\cell }\\pard\\s15\\qr\\li-7158\\widctlpar\\intbl\\tqr\\tx10603\\adjustright"));
    file_.Riga(QStringLiteral("{\\f1\\fs22 Importi\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\plain\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\row }"));
    // This definition stays in force for all the body rows, until the total row sets a new one.
    // Its right edges repeat those of the heading row, so that the columns line up; a change to
    // one must be made in the other.
    QString corpo = QStringLiteral("\\trowd\\trgaph70\\trrh20\\trleft426") + bordiRiga
        + QStringLiteral("\\trftsWidth3\\trwWidth10206\\trpaddl70\\trpaddr70\\trpaddfl3\\trpaddfr3");
    const int larghezze[] = {567, 1559, 5991, 1579}, bordi[] = {1002, 2587, 8678, 10632};
    for (int i = 0; i < 4; ++i)
        corpo += (i < 3 ? QStringLiteral("\\clvertalt") : QStringLiteral("\\clvertalb"))
            + QStringLiteral(
                  "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                  "\\cltxlrtb\\clftsWidth3\\clwWidth%1\\cellx%2")
                  .arg(larghezze[i])
                  .arg(bordi[i]);
    file_.Riga(corpo);

    double sommaGruppo = 0, sommaSotto = 0;
    QString ultimoGruppo, ultimoSotto, rigaGruppo, rigaSotto;
    bool gruppoScritto = false, sottoAperto = false, precedenteConGruppo = false;
    // Prints the total of a level from its heading and zeroes the sum it was given, ready for the
    // next group. The leading "\~" are kept as the indent and the others removed: "\~\~A - Opere"
    // becomes "\~\~Tot. A - Opere".
    auto totaleRiga = [&](const QString& riga, double& somma) {
        int fine = 0;
        while (riga.mid(fine, 2) == QLatin1String("\\~"))
            fine += 2;
        QString testo = riga.mid(fine);
        testo.remove(QStringLiteral("\\~"));
        ScriveRigoRiepilogo(QString(), QString(),
                            QStringLiteral("{\\b\\f1\\fs18 ") + riga.left(fine) + QStringLiteral("Tot. ") + testo,
                            Importo(somma), true);
        somma = 0;
    };
    // The pass at n + 1 has empty headings and lists no chapter: it only closes the sub-group and
    // the group still open, then leaves the loop.
    for (int k = 1; k <= n + 1; ++k) {
        const bool ultimo = k == n + 1;
        std::array<QString, 3> righe = ultimo ? std::array<QString, 3>{} : IntestazioniCapitoli.value(k);
        QString codiceCorpo[3];
        for (int l = 0; l < 3; ++l) {
            // Takes a code out of the heading and leaves a plain title. In "3 -(A1)\'a0Scavi" the
            // part between the dash and the fixed space is "(A1)": the code is "A1" and the line
            // becomes "3 - Scavi". The blank put after the dash matters, since the tests below
            // look for "- ". The loop stops at the first line that holds a fixed space, so at most
            // one of the three codes is set.
            const int nb = righe[l].indexOf(Nbsp);
            if (nb < 0)
                continue;
            const int trattino = righe[l].indexOf(QLatin1Char('-'));
            const QString parte = righe[l].mid(trattino + 1, nb - trattino - 1);
            const int a = parte.indexOf(QLatin1Char('(')), b = parte.lastIndexOf(QLatin1Char(')'));
            codiceCorpo[l] = a >= 0 && b > a ? parte.mid(a + 1, b - a - 1) : QString();
            righe[l] = righe[l].left(trattino + 1) + QLatin1Char(' ') + righe[l].mid(nb + Nbsp.size());
            break;
        }
        const QString titolo2 = righe[2].section(QLatin1Char('-'), 1).trimmed();
        // The lump-sum works and the safety charges are recognised by title, with or without a
        // number and dash before it. They belong to no group or sub-group.
        const bool speciale = !ultimo
            && (righe[2].trimmed() == QLatin1String("LAVORI A CORPO")
                || righe[2].trimmed() == QLatin1String("ONERI SICUREZZA") || titolo2 == QLatin1String("LAVORI A CORPO")
                || titolo2 == QLatin1String("ONERI SICUREZZA"));
        // A level counts only when a title follows "- ": a bare number opens neither a group nor a
        // sub-group.
        const bool conGruppo = !ultimo && !speciale && righe[0].trimmed().size() > 8
            && !righe[0].section(QStringLiteral("- "), 1).trimmed().isEmpty();
        const bool conSotto = !ultimo && !speciale && !righe[1].section(QStringLiteral("- "), 1).trimmed().isEmpty();
        // Decides whether a special chapter breaks the group. After a chapter with a group the
        // code is made empty, so it differs from ultimoGruppo and the open totals are closed;
        // otherwise it repeats ultimoGruppo, nothing changes and the chapter is listed as a normal
        // row.
        QString codiceGruppo = speciale ? (precedenteConGruppo ? QString() : ultimoGruppo)
                                        : righe[0].section(QLatin1Char('-'), 0, 0);
        const QString codiceSotto = righe[1].section(QLatin1Char('-'), 0, 0);
        bool gruppoCambiato = false;
        if (((conGruppo || speciale) && codiceGruppo != ultimoGruppo) || ultimo) {
            if (k > 1) {
                // The inner level closes first: the sub-group total must stand above that of its
                // group.
                if (sottoAperto) {
                    totaleRiga(rigaSotto, sommaSotto);
                    sottoAperto = false;
                }
                if (gruppoScritto && (!speciale || precedenteConGruppo))
                    totaleRiga(rigaGruppo, sommaGruppo);
            }
            if (ultimo)
                break;
            // A special chapter that closes a group ends the summary. Its page and amount are read
            // at n and not at k, so it has to be the last chapter; the totals above it have just
            // been printed, and the pass at n + 1 is not needed.
            if (speciale) {
                ScriveRigoRiepilogo(QStringLiteral("\\par %1").arg(PagineCapitoli.value(n)), QString(),
                                    QStringLiteral("{\\par\\b\\f1\\fs18 ") + righe[2].trimmed(),
                                    opzioni_.conPrezzi ? Importo(ImportiStampati.value(n)) : QString(), true);
                break;
            }
            ScriveRigoRiepilogo(
                QString(), codiceCorpo[0].isEmpty() ? QString() : QStringLiteral("\\par ") + RtfTesto(codiceCorpo[0]),
                QStringLiteral("{\\par\\b\\f1\\fs18 ") + righe[0], QString(), false);
            ultimoGruppo = codiceGruppo;
            rigaGruppo = righe[0];
            gruppoScritto = true;
            // Makes the sub-group caption appear again under a new group even if its code is the
            // same, such as sub-group 1 of group 2 right after sub-group 1 of group 1.
            gruppoCambiato = true;
        }
        if (conSotto && (codiceSotto != ultimoSotto || gruppoCambiato)) {
            // Still open only when the sub-group changes inside the same group; a change of group
            // has already printed this total and cleared the flag.
            if (sottoAperto)
                totaleRiga(rigaSotto, sommaSotto);
            ScriveRigoRiepilogo(
                QString(), (conGruppo ? QString() : QStringLiteral("\\par ")) + RtfTesto(codiceCorpo[1]),
                (gruppoScritto ? QStringLiteral("{\\f1\\fs18 ") : QStringLiteral("{\\par\\b\\f1\\fs18 ")) + righe[1],
                QString(), false);
            ultimoSotto = codiceSotto;
            rigaSotto = righe[1];
            sottoAperto = true;
        }
        ScriveRigoRiepilogo(QString::number(PagineCapitoli.value(k)), RtfTesto(codiceCorpo[2]),
                            QStringLiteral("{\\f1\\fs18 ") + righe[2], ImportoCapitolo(k), false);
        sommaGruppo += ImportiStampati.value(k);
        sommaSotto += ImportiStampati.value(k);
        precedenteConGruppo = conGruppo;
    }
    // A new definition with a single cell replaces the four-cell one, so the total spans the
    // table.
    file_.Riga(QStringLiteral("\\trowd\\trgaph70\\trrh333\\trleft426") + bordiRiga
               + QStringLiteral("\\trftsWidth3\\trwWidth10206\\trpaddl70\\trpaddr70\\trpaddfl3\\trpaddfr3"));
    file_.Riga(QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\"
                              "clbrdrr\\brdrs\\brdrw10"
                              "\\cltxlrtb\\clftsWidth3\\clwWidth10039"));
    file_.Riga(QStringLiteral("\\cellx10632"));
    file_.Riga(QStringLiteral("\\pard\\plain\\s15\\ql\\li0\\ri0\\widctlpar\\intbl\\tqr\\tldot\\tx8000\\tqr\\tx10066\\fa"
                              "auto\\adjustright\\rin0\\lin0"));
    file_.Riga(QStringLiteral("\\f2\\fs20\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040"));
    file_.Riga(QStringLiteral("{\\b\\f1 ") + EtichettaTotale() + QStringLiteral("\\~\\~\\tab \\~\\~") + Simbolo()
               + QStringLiteral("\\tab ") + totale + QStringLiteral("\\cell }"));
    file_.Riga(QStringLiteral(
        "\\pard\\plain\\ql\\li0\\ri0\\widctlpar\\intbl\\faauto\\adjustright\\rin0\\lin0\\fs20\\lang1040\\langfe1040"
        "\\cgrid\\langnp1040\\langfenp1040"));
    file_.Riga(QStringLiteral("{\\row }"));
    file_.Riga(QStringLiteral(
        "\\pard\\plain \\s15\\ql \\li-57\\ri735\\widctlpar\\tx0\\tqr\\tx10603\\faauto\\adjustright\\rin735\\lin-57"
        "\\itap0\\f2\\fs20\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040"));
    // The closing rows calculate, so they are given the amount as a number; totale is already
    // formatted text. They come before CompletaPagina so that the height they add is counted.
    ScriveChiusura(ImportiStampati.value(0) + ImportoExtra(-1, -1));
    CompletaPagina(AltezzaPagina, 0.4);
    file_.Riga(QStringLiteral("{\\par }"));
}

// importo is a copy: ScriveImportiVariante takes it by reference and may change it, without effect
// on the caller. The variant rows are added only for a bill of type "variante".
void StampaComputo::ScriveChiusura(double importo)
{
    ScriveIncrementi(file_, importo, AltezzaPagina, true, dati_);
    if (TipoComputo(QString(), 0) == QLatin1String("variante"))
        ScriveImportiVariante(importo);
}

// Prints the closing amounts of a variant, and nothing at all without prices or when the prices
// are already net. For an offer of unit prices it adds safety charges and labour cost to A and
// prints the sum; for the other kinds of tender it goes from the gross amount through the contract
// discount or increase to the net one.
void StampaComputo::ScriveImportiVariante(double& A)
{
    if (opzioni_.prezzoNetto || !opzioni_.conPrezzi)
        return;
    file_.Riga(QStringLiteral(
        "\\pard\\s15\\ql\\li567\\ri706\\widctlpar\\tqr\\tx8505\\tqr\\tx10632\\faauto\\adjustright\\rin706\\lin567"));
    file_.Riga(QStringLiteral("\\pard\\s15\\ql\\li567\\ri706\\widctlpar\\tqr\\tx8505\\tqr\\tx10560"));
    const TotaliPannelli t = motore_.CalcolaTotaliSotto();
    // The panels are used by position: 0 the gross amount, 1 safety charges, 2 labour cost, 3 the
    // discount or increase, 4 the net amount.
    UltimaSicurezza = Pannello(t, 1);
    UltimaManodopera = Pannello(t, 2);
    UltimoRibasso = Pannello(t, 3);
    const QString simbolo = Simbolo();
    QString etichetta, valore;
    if (ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari) {
        // Changes the caller's amount as well as the printed one: with A 100000, safety 2000 and
        // labour 5000, A becomes 107000.
        A += UltimaManodopera + UltimaSicurezza;
        if (UltimaSicurezza != 0)
            file_.Riga(QStringLiteral("{\\par\\f1 Importo Oneri di Sicurezza\\tab ") + simbolo
                       + QStringLiteral("\\tab ") + Importo(UltimaSicurezza) + QStringLiteral("}"));
        if (UltimaManodopera != 0)
            file_.Riga(QStringLiteral("{\\par\\f1 Importo Costo Mano d'Opera\\tab ") + simbolo
                       + QStringLiteral("\\tab ") + Importo(UltimaManodopera) + QStringLiteral("}"));
        if (UltimaSicurezza + UltimaManodopera > 0)
            file_.Riga(QStringLiteral("{\\par\\f1\\tab\\tab ============}"));
        etichetta = QStringLiteral("Importo Complessi dei Lavori in Variante");
        valore = Importo(A);
    } else {
        QString lordo = QStringLiteral("Importo LORDO dei Lavori in Variante");
        // The sign of panel 3 picks the wording: below zero it is a discount and the first amount
        // is called gross; from zero up there is no discount to take off and the word is dropped.
        if (UltimoRibasso >= 0) {
            lordo = QStringLiteral("Importo dei Lavori in Variante");
            UltimaSicurezza = UltimaManodopera = 0;
        }
        file_.Riga(QStringLiteral("{\\par\\b\\f1 ") + lordo + QStringLiteral("\\tab ") + simbolo
                   + QStringLiteral("\\tab ") + RtfTesto(t.pannelli.value(0)) + QStringLiteral("}"));
        // With neither discount nor increase there is no net amount to derive, and the block ends
        // after this one row.
        if (UltimoRibasso == 0)
            return;
        // Takes safety and labour off A and prints the part subject to discount. The net amount
        // printed further down is the text of panel 4 and does not come from A.
        ScriveImportiSicurezza(A);
        double ribasso = 0;
        QString didascalia;
        LeggeRibassoContratto(ribasso, didascalia);
        // The words "Ribasso" and "Aumento" already tell the direction, so "-12,5" is printed as
        // "Ribasso contrattuale (12,5%)".
        if (didascalia.startsWith(QLatin1Char('-')))
            didascalia.remove(0, 1);
        file_.Riga(QStringLiteral("{\\par\\f1 ")
                   + (UltimoRibasso < 0 ? QStringLiteral("Ribasso ") : QStringLiteral("Aumento "))
                   + QStringLiteral("contrattuale (") + RtfTesto(didascalia) + QStringLiteral("%) \\tab ") + simbolo
                   + QStringLiteral("\\tab ") + Importo(UltimoRibasso) + QStringLiteral("}"));
        file_.Riga(QStringLiteral("{\\par\\f1\\tab\\tab ============}"));
        etichetta = QStringLiteral("Importo NETTO dei Lavori in Variante");
        // Shows how the net amount comes about by joining two panel texts; the discount brings its
        // own minus sign, as in "(100.000,00-12.500,00)".
        if (UltimoRibasso < 0)
            etichetta += QStringLiteral(" (") + RtfTesto(t.pannelli.value(0) + t.pannelli.value(3)) + QLatin1Char(')');
        valore = RtfTesto(t.pannelli.value(4));
    }
    file_.Riga(QStringLiteral("{\\par\\b\\f1 ") + etichetta + QStringLiteral("\\tab ") + simbolo
               + QStringLiteral("\\tab ") + valore + QStringLiteral("\\par }"));
    AltezzaPagina += 1.724;
}

// Prints safety charges and labour cost and applies them to A, which the caller gets back changed.
// The amounts are read from the panels again, so the method does not depend on values left in the
// members by an earlier call.
void StampaComputo::ScriveImportiSicurezza(double& A)
{
    const TotaliPannelli t = motore_.CalcolaTotaliSotto();
    UltimaSicurezza = Pannello(t, 1);
    UltimaManodopera = Pannello(t, 2);
    const QString simbolo = Simbolo();
    // Each line closes its own group: the block is balanced whatever follows it.
    if (UltimaSicurezza > 0)
        file_.Riga(QStringLiteral("{\\par\\f1 Importo Oneri di Sicurezza\\tab ") + simbolo + QStringLiteral("\\tab ")
                   + Importo(UltimaSicurezza) + QStringLiteral("}"));
    if (UltimaManodopera > 0)
        file_.Riga(QStringLiteral("{\\par\\f1 Importo Costo Mano d'Opera\\tab ") + simbolo + QStringLiteral("\\tab ")
                   + Importo(UltimaManodopera) + QStringLiteral("}"));
    // Without either amount no rule and no total are printed, and A stays as it was.
    if (UltimaSicurezza + UltimaManodopera <= 0)
        return;
    file_.Riga(QStringLiteral("\\par \\tab \\tab ================"));
    QString etichetta;
    // An offer of unit prices adds the two amounts to the works; in the other tenders they are not
    // subject to the discount and come off. With A 100000, safety 3000 and labour 20000 the row
    // shows 123000 in the first case and 77000 in the second.
    if (ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari) {
        A += UltimaSicurezza + UltimaManodopera;
        etichetta = QStringLiteral("\\par\\b T O T A L E\\tab ");
    } else {
        A -= UltimaSicurezza + UltimaManodopera;
        etichetta = QStringLiteral("\\par\\b Importo dei Lavori soggetto a ribasso\\tab ");
    }
    file_.Riga(QStringLiteral("{") + etichetta + simbolo + QStringLiteral("\\tab ") + Importo(A) + QStringLiteral("}"));
}
