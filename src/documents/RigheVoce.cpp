// The rows of one item of the bill and of the book: heading row with the item's text,
// measurement rows, Sommano row, and the item's amount.

#include "core/AiutiFinestre.h"
#include "core/TestoFile.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"
#include "documents/StampaComputo.h"
#include "documents/TabellaComputoRtf.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "core/Percorsi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/MotoreComputo.h"

namespace {

// Borders of an item's first row: top and sides, no bottom. The measurement rows below have sides
// only and the Sommano row adds the bottom edge, so the rows of one item look like a single box.
const QString BordiCella =
    QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb");
const QString BordiLati = QStringLiteral("\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb");
// Start of the phrase by which an item refers to its parent article. ComponeTestoVoce searches for
// it literally, so it must match the stored text character by character.
const QString MarcaArticoloPadre = QStringLiteral("...(come all'art. ");

// A format of two characters or fewer is taken as not set and replaced by two decimals. The
// decimal point becomes a comma for print only; the calculations elsewhere use the stored text.
QString QuantitaRigheVoce(double v)
{
    const QString modello = FormatoQuantita.size() > 2 ? FormatoQuantita : QStringLiteral("0.00");
    return FormatN(v, modello).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The item's lines as RTF: data escaped, line breaks as "\par ".
QString RtfRighe(const QString& testo)
{
    // Escaping comes before the replacement. In the other order the backslash of "\par " would
    // itself be escaped as data and printed.
    QString r = RtfTesto(testo);
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\\par "));
    return r;
}

} // namespace

// Both texts are input and output: prezzo comes back as the net price when netto is set, and
// quantita comes back as the amount. A price of 12.50 with quantity 4 gives 50, or 0.50 when the
// unit is "%%". The amount is added to importi[0], the overall total, and to importi[indice] for
// the chapter; indice must not be negative.
void CalcolaImportoVoce(bool netto, int voce, QString& prezzo, QString& quantita, QList<double>& importi, int indice,
                        const QString& unita)
{
    if (netto) {
        const double p = ImportoNetto(ValNumero(prezzo), ValNumero(prezzo), voce);
        // The net price is brought to the printed decimals before it is multiplied, so the amount
        // agrees with the price shown beside it.
        prezzo = CompattaLire(Formatta(p, QString(), ValutaLavoro, DecimaliImporti));
    }
    double importo = ValNumero(prezzo) * ValNumero(quantita);
    if (unita == QLatin1String("%%"))
        importo /= 100;
    quantita = CompattaLire(Formatta(importo, QString(), ValutaLavoro, DecimaliImporti));
    while (importi.size() <= indice)
        importi.append(0);
    // Reads the amount back from its formatted text, so the totals add up the figures as rounded
    // for print and not the exact products.
    const double v = ValNumero(quantita);
    importi[0] += v;
    // Chapter 0 shares its place with the overall total; without this test its amounts would be
    // counted twice.
    if (indice > 0)
        importi[indice] += v;
}

// One measure for item texts and measurement rows: Arial 8, which is the \fs16 used in print,
// since RTF counts half points. The line counts drive the page height, so font, size and width
// here must stay in step with the printed cell.
QStringList StampaComputo::RigheTesto(const QString& testo) const
{
    int dimensione = 8;
    return SpezzaTestoInRighe(testo, QStringLiteral("Arial"), 3780, dimensione, false);
}

QStringList StampaComputo::AccorciaTestoVoce(const QStringList& L, int F, int T) const
{
    const int U = int(L.size()) - 1;
    if (F + T >= U + 1)
        return L;
    QString testa = L.mid(0, std::max(F, 0)).join(QString());
    while (testa.endsWith(QLatin1Char(' ')))
        testa.chop(1);
    // The last word of the head gives way to the ellipsis. A head made of a single word has no
    // blank and is kept whole.
    const int spazio = testa.lastIndexOf(QLatin1Char(' '));
    if (spazio > 0)
        testa = testa.left(spazio);
    testa += QStringLiteral(" ...");
    QString coda;
    if (T > 0) {
        coda = L.mid(U - T + 1).join(QString());
        PulisceTesto(coda, QStringLiteral("p"));
        // The line break is put in front after the cleaning, so that the cleaning cannot touch it.
        coda = AcapoFile + coda;
    }
    // The shortened text is wrapped anew, because dropping a word and adding the dots changes
    // where the lines end.
    return RigheTesto(testa + coda);
}

// A negative answer is remembered as well as a positive one, so a short-text file that appears
// after the first question about a tariff goes unnoticed by this object.
bool StampaComputo::TariffaConTestiBrevi(const QString& tariffa)
{
    // Asked once per tariff: most tariffs of a bill have no short texts of the user, and the
    // look-up of the side file would otherwise cost a folder search for every item.
    const auto trovata = tariffeConBrevi_.constFind(tariffa);
    if (trovata != tariffeConBrevi_.cend())
        return *trovata;
    const QString cartella = CartellaTariffa(tariffa);
    const bool si = !cartella.isEmpty() && !TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Ridotti)).isEmpty();
    tariffeConBrevi_.insert(tariffa, si);
    return si;
}

// PrelevaArticolo receives no code: the article is named through the global ArticoloCorrente,
// which is left on the parent afterwards. TariffaCorrente must already hold the item's tariff. An
// empty unit on return means the article was not found, and the result is then empty.
QString StampaComputo::TestoArticoloPadre(const QString& codice)
{
    // The parent's long text comes from its archive through the one archive reader, which
    // keeps the archives it read; the article fetched is the parent, for this item only.
    const ConservaValore<QString> incidenze(IncidenzeArticolo);
    ArticoloCorrente = codice;
    QString unita, prezzo, contratto, esteso, ridotto;
    PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, messaggi);
    if (unita.isEmpty())
        return QString();
    return esteso;
}

// Assembles the text of one item and leaves its wrapped lines in righeTestoVoce_, which
// ScriveRigoArticolo prints, so this must run first for each item. It also sets TariffaCorrente,
// read there to decide on the code line. Later sources win: the item's text, with its parent's if
// asked for, gives way to the tariff's short text, and that to the item's own reduced text.
QString StampaComputo::ComponeTestoVoce(const QString& R, int c, int& k, QString& data)
{
    const TabellaVoci& voci = motore_.voci;
    // The first five characters of the row hold the printed item number. Taking off the numbering
    // offset gives the table row: "   12" with an offset of 2 is row 10.
    const int i = int(ArrotondaPari(ValNumero(R.left(5)) - motore_.foglio.ScartoNumerazione()));
    const QString nota = voci.Cella(i, ColNota);
    // A note may start with a date closed by Chr(19). Without that mark data keeps the value the
    // caller passed in.
    if (nota.contains(QChar(19)))
        data = nota.section(QChar(19), 0, 0);
    const QString unita = voci.Cella(i, ColUnita).trimmed();
    const QString prezzo = voci.Cella(i, ColPrezzo).trimmed();
    TariffaCorrente = voci.Cella(i, ColTariffa).trimmed();
    const QString codice = voci.Cella(i, ColArticolo).trimmed();
    QString testo = voci.Cella(i, ColTesto);
    // Two Chr(4) in a row are the stored form of a line break.
    testo.replace(QString(2, QChar(4)), AcapoFile);
    // An item priced "as article ..." prints its parent's text before its own instead of the
    // reference; its own lines are all kept whatever the cut.
    int proprie = 0;
    const qsizetype marca = testo.indexOf(MarcaArticoloPadre);
    if (opzioni_.testoPadre && marca >= 0) {
        testo = testo.mid(marca);
        const qsizetype acapo = testo.indexOf(AcapoFile);
        QString riga = acapo < 0 ? testo : testo.left(acapo);
        const QString proprio = acapo < 0 ? QString() : testo.mid(acapo + 2);
        // Drops the closing bracket of the reference. From "...(come all'art. 12.3)" the text
        // after the last "art." is then "12.3", the parent's code. Whatever stood before the
        // marker has already been cut away.
        riga.chop(1);
        const qsizetype art = riga.lastIndexOf(QLatin1String("art."));
        const QString padre = art < 0 ? QString() : riga.mid(art + 4).trimmed();
        // Counts the item's own lines now, while they are still separate from the parent's text;
        // the count is added to the tail lines further down.
        proprie = int(RigheTesto(proprio).size());
        QString testoPadre = padre.isEmpty() ? QString() : TestoArticoloPadre(padre);
        PulisceTesto(testoPadre, QStringLiteral("p"));
        testo = testoPadre + AcapoFile + proprio;
    }
    if (!TariffaCorrente.isEmpty() && !opzioni_.ignoraTestoRidotto && TariffaConTestiBrevi(TariffaCorrente)) {
        QString breve;
        GestisceRidottiIncidenze(breve, codice, 0, 0, messaggi);
        // A blank answer means the tariff has no short text for this article, and the longer text
        // stays.
        if (!breve.trimmed().isEmpty())
            testo = breve;
    }
    const QString ridotto = voci.Cella(i, ColTestoRidotto);
    if (!ridotto.trimmed().isEmpty()) {
        testo = ridotto;
        testo.replace(QString(2, QChar(4)), AcapoFile);
    }
    // Adds the rows of a lump-sum part and moves k past them. It comes before the cut, so these
    // rows count as the last lines of the text.
    ComponeTestoACorpo(unita, c, k, testo, prezzo);
    // These defaults keep the whole text, up to a thousand lines. The cut applies only to items
    // with a tariff, when codes are printed and the first-lines option is not "TUTTO". With 2
    // first lines, 2 last lines and 3 of the item's own, F is 2 and T is 5.
    int F = 1000, T = 0;
    if (!TariffaCorrente.isEmpty() && !opzioni_.ometteCodici
        && opzioni_.primeRighe.trimmed().compare(QLatin1String("TUTTO"), Qt::CaseInsensitive) != 0) {
        F = int(ArrotondaPari(ValNumero(opzioni_.primeRighe)));
        T = int(ArrotondaPari(ValNumero(opzioni_.ultimeRighe) + proprie));
    }
    PulisceTesto(testo, QStringLiteral("pd"), true);
    testo = testo.trimmed();
    righeTestoVoce_ = AccorciaTestoVoce(RigheTesto(testo), F, T);
    return testo;
}

// For an item with unit "Acorpo", joins the grid rows after k to its text. k is the caller's
// position and ends on the last row used, so those rows are not met again as measurements. Chapter
// 0 and other units leave everything as it was.
void StampaComputo::ComponeTestoACorpo(const QString& unita, int c, int& k, QString& testo, const QString& prezzo)
{
    if (unita != QLatin1String("Acorpo") || c <= 0)
        return;
    const GrigliaCapitolo& griglia = motore_.foglio.righi.lstQ.at(c);
    testo += AcapoFile;
    QString quota;
    while (k < griglia.size() - 1) {
        ++k;
        const QString riga = griglia.at(k).Testo(0);
        // The share is the text after the last "Acorpo" and one separating character, hence 7 for
        // a word of six letters. This row adds nothing to the description.
        if (griglia.at(k).Unito().contains(QChar(16))) {
            // The lump-sum price row: its quantity, after "Acorpo", is the item's share.
            const QString unito = griglia.at(k).Unito();
            const int a = unito.lastIndexOf(QLatin1String("Acorpo"));
            if (a >= 0)
                quota = unito.mid(a + 7).trimmed();
        } else if (riga.contains(QChar(0x153)) || riga.contains(QChar(0xFE))) {
            // The row carrying one of these two marks belongs to what follows. Stepping back
            // leaves it unread for the caller.
            --k;
            break;
        } else {
            // Text rows are joined with blanks into one running paragraph; an empty row becomes a
            // line break and so separates paragraphs.
            const QString pezzo = riga.left(38).trimmed();
            testo += pezzo + (pezzo.isEmpty() ? AcapoFile : QStringLiteral(" "));
        }
    }
    while (testo.endsWith(AcapoFile) || testo.endsWith(QLatin1Char(' ')))
        testo.chop(testo.endsWith(AcapoFile) ? 2 : 1);
    const double p = ValNumero(quota);
    // A missing share or a full one needs no remark. A share of 0.5 prints "Nella misura del
    // 50,00% di" followed by the price.
    if (p != 0 && p != 1)
        testo += AcapoFile + QStringLiteral("Nella misura del ")
            + FormatN(p * 100, QStringLiteral("0.00")).replace(QLatin1Char('.'), QLatin1Char(','))
            + QStringLiteral("% di ") + SimboloValuta() + QLatin1Char(' ')
            + Formatta(ValNumero(prezzo), QString(), ValutaLavoro, DecimaliImporti);
    PulisceRigo(testo);
}

// Prints the heading row of an item and splits it over two pages when its text does not fit. The
// loop runs at most twice: the second pass takes all the remaining lines. R is a copy because it
// is emptied for that second row.
void StampaComputo::ScriveRigoArticolo(QString R, int j, const QString& data)
{
    const TabellaVoci& voci = motore_.voci;
    bool interruzione = false;
    int n = int(righeTestoVoce_.size());
    // Asks how many lines fit below the current height. The page break must come before the split,
    // since the row is then meant for the new page.
    int K = RigheVoceSullaPagina(AltezzaPagina, n, &interruzione);
    if (interruzione)
        InterruzionePagina();
    QStringList resto = righeTestoVoce_.mid(K);
    QStringList parte = righeTestoVoce_.mid(0, K);
    bool primaParte = true;
    for (;;) {
        file_.Riga(QStringLiteral("\\trowd"));
        file_.Riga(BordiRigaComputo);
        const QList<int>& celle = Libretto() ? CelleLibretto : CelleComputo;
        for (int i = 0; i < celle.size(); ++i) {
            const bool numero = i == 0 || (Libretto() && i == 1);
            // Numbers and dates sit at the top of their cells, the other cells at the bottom. Each
            // \cellx gives a right edge, so the order of the list is the order of the columns.
            file_.Riga((numero ? QStringLiteral("\\clvertalt") : QStringLiteral("\\clvertalb"))
                       + (opzioni_.griglia ? BordiCella : QString()) + QStringLiteral("\\cellx%1").arg(celle.at(i)));
        }
        QString numero = R.left(5).trimmed();
        if (Libretto()) {
            numero = RtfTesto(data) + QStringLiteral("\\cell ") + numero;
            // Records the page on which the item starts. The continuation row is excluded, which
            // keeps one entry per item.
            if (primaParte)
                PagineLibretto.append(NumeroPagina);
        }
        file_.Riga(QStringLiteral("\\pard\\plain\\s15\\sl-220\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright "
                                  "\\f2\\fs20\\lang1040\\cgrid"));
        file_.Riga(QStringLiteral("{\\b\\f1\\charscalex80 ") + numero + QStringLiteral("\\cell }"));
        file_.Riga(QStringLiteral("\\pard \\s15\\qj\\sl-220\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
        // An empty R marks the continuation row, which repeats no code. When there is a code line,
        // its height is added separately from that of the text lines.
        if (!opzioni_.ometteCodici && !R.isEmpty() && !TariffaCorrente.isEmpty()) {
            QString codice = voci.Cella(j, ColNuovoPrezzo).trimmed();
            if (codice.isEmpty())
                codice = voci.Cella(j, ColArticolo).trimmed();
            file_.Riga(QStringLiteral("{\\b\\f1\\fs18 ") + RtfTesto(codice) + QStringLiteral("}{\\f1 \\par }"));
            AltezzaPagina += Pagina::RigaCodice;
        }
        QString primo = RtfRighe(parte.join(QString()));
        if (!resto.isEmpty()) {
            // A line break at the cut point moves back to the first part as "\par ", so the next
            // page does not begin with an empty line. Otherwise "\line " breaks the line without
            // ending the paragraph.
            if (resto.first().startsWith(AcapoFile)) {
                resto.first().remove(0, 2);
                primo += QStringLiteral("\\par ");
            } else {
                primo += QStringLiteral("\\line ");
            }
        }
        file_.Riga(QStringLiteral("{\\f1\\fs16 ") + primo + QStringLiteral("\\cell}"));
        // Both layouts must come to eight cells. The book has already filled date, number and text
        // and needs five more; the bill has filled number and text and needs six.
        file_.Riga(Libretto() ? QStringLiteral("{\\f1 \\cell \\cell \\cell \\cell \\cell }")
                              : QStringLiteral("{\\f1 \\cell \\cell \\cell \\cell \\cell \\cell }"));
        file_.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
        file_.Riga(QStringLiteral("{\\f1 \\row }"));
        if (resto.isEmpty())
            break;
        // The rest of a long text goes whole to the next page, without number and code.
        ScriveTotaliPagina(0);
        // The height is reset only after the totals of the full page are written and before the
        // new page's column headings.
        AltezzaPagina = 0;
        ScriveIntestazioneColonne();
        parte = resto;
        resto.clear();
        R.clear();
        // From here n counts only the lines on the new page, so the height added after the loop
        // ignores those left on the previous one.
        n = int(parte.size());
        primaParte = false;
    }
    AltezzaPagina += Pagina::RigaVoce * n + 0.035;
}

// Prints one measurement row and adds its quantity to the running sums. The text cell depends on
// the row type, while the dimension, unit and quantity cells are common to all types. Page breaks
// may occur before the row, for a tall text, and after it, unless it is the item's last.
void StampaComputo::ScriveRigoMisura(int c, int k, int j)
{
    const GrigliaCapitolo& griglia = motore_.foglio.righi.lstQ.at(c);
    const RigoFoglio& rigo = griglia.at(k);
    const TabellaVoci& voci = motore_.voci;
    QString C[9];
    // C is shifted by one: C[1] is grid column 0 and C[8] is column 7, the quantity. Commas become
    // points for reading as numbers.
    for (int i = 0; i < 8; ++i)
        C[i + 1] = rigo.Testo(i).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    QString R = rigo.Testo(0);
    R.replace(QChar(0xB7), QLatin1Char(' '));
    // Control characters of the stored rows are not printed.
    for (QChar& ch : R)
        if (ch.unicode() < 32)
            ch = QLatin1Char(' ');
    // The item ends at the last grid row, before a row with a new code, or before a closing empty
    // row. The first test also protects the look at row k + 1.
    const bool ultimo = k == griglia.size() - 1 || griglia.at(k + 1).Tipo() == TipoRigo::Codice
        || (k + 1 == griglia.size() - 1 && griglia.at(k + 1).EVuoto());
    R.replace(QChar(0x153), QLatin1Char(' '));
    // The text of a plain measurement row measured and wrapped as the article texts are: a
    // word longer than the cell is broken where it stops fitting, and every line is counted.
    QStringList righeTesto{R.trimmed()};
    const bool ordinario = rigo.Tipo() != TipoRigo::Riferimento && rigo.Tipo() != TipoRigo::Medie
        && rigo.Tipo() != TipoRigo::ArticoloRiferimento;
    if (ordinario) {
        righeTesto = RigheTesto(R.trimmed());
        for (QString& r : righeTesto)
            r = TrimSpaziDestra(r.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    }
    const double righeInPiu = Pagina::RigaVoce * double(std::max<qsizetype>(righeTesto.size() - 1, 0));
    // Only the lines beyond the first are tested here, because the break after the previous row
    // has already left room for a plain one.
    if (AltezzaPagina + righeInPiu > Pagina::Soglia)
        InterruzionePagina();
    file_.Riga(QStringLiteral("\\trowd"));
    file_.Riga(BordiRigaComputo);
    for (int bordo : Libretto() ? CelleLibretto : CelleComputo)
        file_.Riga(QStringLiteral("\\clvertalt") + (opzioni_.griglia ? BordiLati : QString())
                   + QStringLiteral("\\cellx%1").arg(bordo));
    // The quantity is added before the "%%" case below empties its cell, so the sums do not depend
    // on what is printed. Zero takes the second branch and changes nothing.
    const double q = ValNumero(C[8]);
    if (q > 0)
        SommaPositivi += q;
    else
        SommaNegativi += q;
    const QString unita = voci.Cella(j, ColUnita).trimmed();
    // The unit shown comes from the item and not from the grid. For "%" it is the unit of the
    // article referred to; for "%%" both unit and quantity stay blank.
    if (C[7].isEmpty() && !C[6].isEmpty()) {
        C[6] = unita == QLatin1String("%") ? voci.Cella(j, ColUnitaRiferimento).trimmed() : unita;
        if (unita == QLatin1String("%%"))
            C[6].clear(), C[8].clear();
    }
    file_.Riga(QStringLiteral("\\pard\\plain\\s15\\li-70\\sl-"
                              "220\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f2\\fs20\\lang1040\\cgrid"));
    file_.Riga(Libretto() ? QStringLiteral("{\\b\\f1\\charscalex80\\cell \\cell}")
                          : QStringLiteral("{\\b\\f1\\charscalex80\\cell }"));
    const QString P = QStringLiteral(
        "\\pard\\s15\\qj\\ri-57\\sl-220\\slmult0\\nowidctlpar\\widctlpar\\intbl\\tqr\\tx3829\\adjustright");
    switch (rigo.Tipo()) {
    case TipoRigo::Riferimento: {
        QString espressione;
        const QString testo = QuantitaVoceAnnullata(rigo, espressione);
        // The expression replaces the third column, which is printed right after this switch in
        // the same cell.
        C[3] = espressione;
        file_.Riga(P);
        file_.Riga(QStringLiteral("{\\b\\f1\\fs16\\charscalex90 ") + RtfTesto(testo) + QStringLiteral("\\tab }"));
        break;
    }
    case TipoRigo::Medie:
        file_.Riga(QStringLiteral(
            "\\pard \\s15\\qj\\ri-57\\sl-220\\slmult0\\nowidctlpar\\widctlpar\\intbl\\tx600\\tqr\\tx3829"));
        // The first seven characters form a bold label and the text resumes at position 8 after a
        // tab at 600 twips, so the stored row must keep this fixed layout.
        file_.Riga(QStringLiteral("{\\b\\f1\\fs16\\charscalex85 ") + RtfTesto(R.left(7).trimmed())
                   + QStringLiteral("\\tab}"));
        file_.Riga(QStringLiteral("{\\f1\\fs16\\charscalex85 ") + RtfTesto(R.mid(8)) + QStringLiteral("}"));
        break;
    case TipoRigo::ArticoloRiferimento: {
        QString codice, unitaRif;
        const QString prz = voci.Cella(j, ColPrezzo).trimmed();
        // Called here for the code and the unit; the price it returns is not used. The percentage
        // is what follows the last non-breaking space in the price, or the whole text if there is
        // none.
        motore_.CalcolaPrezzoDiRiferimento(j, ValNumero(prz.section(QChar(0xA0), -1)), &codice, &unitaRif);
        const QString testo = (codice.isEmpty()
                                   ? QStringLiteral("Prezzo Art. ") + voci.Cella(j, ColRiferimento).trimmed()
                                   : QStringLiteral("Prezzo Articolo ") + codice)
            + QStringLiteral(" al ") + prz + QLatin1Char('%');
        file_.Riga(P);
        file_.Riga(QStringLiteral("{\\b\\f1\\fs16 ") + RtfTesto(testo) + QStringLiteral("\\tab }"));
        break;
    }
    default: {
        const QString testata = griglia.at(0).Testo(0);
        QStringList pezzi;
        for (const QString& r : std::as_const(righeTesto))
            pezzi << RtfTesto(r);
        // The \tqr stop at 3829 right-aligns what follows the tab. The text and the dimension
        // expression printed after the switch therefore share one cell, with the expression at its
        // right edge.
        file_.Riga(P);
        file_.Riga((CapitoloSpeciale(testata) ? QStringLiteral("{\\f1\\fs16\\charscalex80 ")
                                              : QStringLiteral("{\\f1\\fs16\\charscalex96 "))
                   + pezzi.join(QStringLiteral("\\line ")) + QStringLiteral("\\tab }"));
    }
    }
    file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex78 ") + RtfTesto(C[3]) + QStringLiteral("\\cell }"));
    file_.Riga(QStringLiteral("\\pard \\s15\\qr\\sl-220\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex78 ") + RtfTesto(C[4]) + QStringLiteral("\\cell }"));
    bool semisomma = false;
    // A cell with a plus sign is drawn as a half sum and takes more height, which the flag passes
    // on to the height count below.
    for (int i : {5, 6}) {
        if (C[i].contains(QLatin1Char('+'))) {
            ScriveSemisomma(C[i]);
            semisomma = true;
        } else {
            file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex78 ") + RtfTesto(C[i]) + QStringLiteral("\\cell }"));
        }
    }
    if (!Libretto())
        file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex85 ") + RtfTesto(C[8])
                   + QStringLiteral("\\cell \\cell \\cell }"));
    else if (C[3].startsWith(QLatin1Char('-')))
        file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex85 ") + RtfTesto(C[8].mid(1))
                   + QStringLiteral("\\cell \\cell }"));
    else
        file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex85 \\cell ") + RtfTesto(C[8]) + QStringLiteral("\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1\\row }"));
    // The row is as tall as its tallest cell, either the half sum or the wrapped text, so the two
    // heights are compared and not added.
    AltezzaPagina += std::max(semisomma ? Pagina::RigoSemisomma : Pagina::RigoMisura, Pagina::RigoMisura + righeInPiu);
    // After the last measurement no break is made, which keeps it on the same page as its Sommano
    // row.
    if (AltezzaPagina > Pagina::Soglia && !ultimo)
        InterruzionePagina();
}

// The caller writes no \cell for such a cell, so the lines from RigheSemisomma have to close it
// themselves.
void StampaComputo::ScriveSemisomma(const QString& cella)
{
    for (const QString& r : RigheSemisomma(cella))
        file_.Riga(r);
}

// Closes an item with its quantities and, in the bill, its price and amount. s counts from 1 while
// the table counts from 0. pos and neg are the sums of the positive and negative measurements, and
// h grows by the row's height before the page is checked.
void StampaComputo::ScriveRigoSommano(double& h, double pos, double neg, int s)
{
    const TabellaVoci& voci = motore_.voci;
    const int voce = s - 1;
    file_.Riga(QStringLiteral("\\trowd"));
    // A negative \trrh sets an exact height of 260 twips, so text that wraps would be cut. The
    // \trkeep word stops the row from splitting over two pages.
    file_.Riga(QStringLiteral(
        "\\trgaph70\\trrh-260\\trkeep\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10"
        "\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10"));
    const QList<int> celle = Libretto() ? QList<int>{765, 1270, 7081, 8073, 9207, 10341}
                                        : QList<int>{505, 4474, 7167, 8301, 9435, 10711};
    for (int i = 0; i < celle.size(); ++i) {
        QString bordi;
        // The number columns get no top border because they continue the cell above; the other
        // cells are closed on all four sides.
        if (opzioni_.griglia)
            bordi = (i == 0 || (Libretto() && i == 1))
                ? QStringLiteral(
                    "\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb")
                : QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr"
                                 "\\brdrs\\brdrw10\\cltxlrtb");
        file_.Riga(QStringLiteral("\\clvertalb") + bordi + QStringLiteral("\\cellx%1").arg(celle.at(i)));
    }
    QString parola = QStringLiteral("Sommano");
    QString prezzo = voci.Cella(voce, ColPrezzo).trimmed();
    QString unita = voci.Cella(voce, ColUnita).trimmed();
    if (unita == QLatin1String("Acorpo")) {
        parola.clear();
        // The label replaces the unit from here on and later tests compare against it. The amount
        // still needs the original unit, which is why it is read from the table again for that
        // call.
        unita = QStringLiteral("Prezzo a Corpo");
    }
    file_.Riga(QStringLiteral(
        "\\pard \\s15\\qr \\li0\\ri0\\sl-220\\slmult0\\widctlpar\\intbl\\faauto\\adjustright\\rin0\\lin0"));
    // The word carries the net quantity only if both signs occur. With 12 and -2 it shows 10,
    // while the two columns show 12 and 2.
    if (Libretto() && pos > 0 && neg < 0)
        parola = QStringLiteral("Sommano  ") + unita + QStringLiteral("  ") + QuantitaRigheVoce(pos + neg);
    file_.Riga((Libretto() ? QStringLiteral("{\\i\\f1\\fs18\\cell \\cell ") : QStringLiteral("{\\i\\f1\\fs18\\cell "))
               + RtfTesto(parola) + QStringLiteral("\\cell }"));
    // The bill shows the two sums ahead of the unit in the same cell, ending with an equals sign
    // that leads to the net quantity in the next column.
    if (!Libretto() && pos > 0 && neg < 0)
        file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex75 ") + QuantitaRigheVoce(pos) + QLatin1Char(' ')
                   + QuantitaRigheVoce(neg) + QStringLiteral(" = }"));
    if (unita == QLatin1String("%")) {
        QString codice, unitaRif;
        const double p =
            motore_.CalcolaPrezzoDiRiferimento(voce, ValNumero(prezzo.section(QChar(0xA0), -1)), &codice, &unitaRif);
        // A percentage price becomes a real price with three decimals, and the unit becomes that
        // of the referenced article. This precedes the amount, which multiplies by the price as it
        // now stands.
        prezzo = QString::number(p, 'f', 3);
        unita = unitaRif;
    }
    QString ultima;
    QString prefisso;
    if (Libretto()) {
        // The book's unit cell is narrower than the bill's: "Prezzo a Corpo" in the body size
        // would wrap in a row of fixed height and be cut.
        file_.Riga((unita == QLatin1String("Prezzo a Corpo") ? QStringLiteral("{\\f1\\fs14\\charscalex85 ")
                                                             : QStringLiteral("{\\f1\\charscalex85 "))
                   + RtfTesto(unita) + QStringLiteral("\\cell}"));
        file_.Riga(QStringLiteral("{\\b\\f1\\fs18\\charscalex85 ")
                   + (neg != 0 ? QuantitaRigheVoce(neg).mid(1) : QString()) + QStringLiteral("\\cell }"));
        prefisso = QStringLiteral("{\\b\\f1\\fs18\\charscalex85 ");
        ultima = pos != 0 ? QuantitaRigheVoce(pos) : QString();
    } else {
        file_.Riga(QStringLiteral("{\\f1\\charscalex85 ")
                   + RtfTesto(unita == QLatin1String("%%") ? QStringLiteral("%") : unita) + QStringLiteral("\\cell}"));
        QString quantita = voci.Cella(voce, ColQuantita).trimmed();
        // A lump sum taken once shows no quantity; a different share is printed.
        const QString quantitaStampata =
            unita == QLatin1String("Prezzo a Corpo") && ValNumero(quantita) == 1 ? QString() : quantita;
        file_.Riga(QStringLiteral("{\\b\\f1\\fs18\\charscalex85 ") + RtfTesto(quantitaStampata)
                   + QStringLiteral("\\cell }"));
        QString importo = quantita;
        // importo goes in as the quantity and comes out as the amount, and prezzo may come out
        // net. The call is made even when prices are hidden, because it also feeds
        // ImportiStampati.
        CalcolaImportoVoce(opzioni_.prezzoNetto, voce, prezzo, importo, ImportiStampati, CapitoloInStampa,
                           voci.Cella(voce, ColUnita).trimmed());
        QString testoPrezzo = Importo(ValNumero(prezzo));
        // For a lump sum whose price text equals its amount the figure would appear twice, so the
        // price cell is left empty.
        if ((unita == QLatin1String("Prezzo a Corpo") && prezzo == importo) || !opzioni_.conPrezzi)
            testoPrezzo.clear();
        file_.Riga(QStringLiteral("{\\f1\\fs18\\charscalex80 ") + testoPrezzo + QStringLiteral("\\cell}"));
        prefisso = QStringLiteral("{\\b\\f1\\fs18\\charscalex93 ");
        ultima = opzioni_.conPrezzi ? Importo(ValNumero(importo) + ImportoExtra(voce, -1)) : QString();
    }
    file_.Riga(prefisso + ultima + QStringLiteral("\\cell }"));
    file_.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid"));
    file_.Riga(QStringLiteral("{\\f1 \\row }"));
    h += Pagina::RigoSommano;
    // The row is already written, so this break concerns only what comes after the item.
    if (h > Pagina::Soglia)
        InterruzionePagina();
}
