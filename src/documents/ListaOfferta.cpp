/*
 * Builds the price list that bidders fill in for a tender and writes it as an RTF document.
 * StampaListaGara takes the totals and the bill from the engine; VociListaGara merges the measured
 * items by code, while lump-sum works come from ListaCorpiOpera. ScriveListaGara then writes three
 * sections in order: the title and declaration, the landscape table with its repeating header and
 * footer, and the closing page with the offered total. The column edges are repeated as numbers in
 * the header and in ScriveRigoListaGara, and must agree.
 */
#include "documents/ListaOfferta.h"

#include "core/TestataComputo.h"
#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QMap>

namespace {

const QString BordiRigaOfferta = QStringLiteral(
    "\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10"
    "\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10");
// Cell borders for top, left, bottom and right, kept apart so that neighbouring cells can leave
// out the side between them and read as one box. The width of 10 twips is half a point.
const QString BT = QStringLiteral("\\clbrdrt\\brdrs\\brdrw10");
const QString BL = QStringLiteral("\\clbrdrl\\brdrs\\brdrw10");
const QString BB = QStringLiteral("\\clbrdrb\\brdrs\\brdrw10");
const QString BR = QStringLiteral("\\clbrdrr\\brdrs\\brdrw10");
// Joined from the four constants at start-up, so it must stay below them.
const QString TuttiOfferta = BT + BL + BB + BR;
// The rows start 284 twips left of the margin, while cell edges are measured from the margin: a
// first cell with its edge at 1020 is 1020 + 284 = 1304 twips wide.
const QString SuRigaOfferta = QStringLiteral("\\trowd\\trgaph70\\trleft-284");

QString RipeteOfferta(const QString& s, int n)
{
    return s.repeated(n);
}

// bordo is the right edge of the cell, not its width, so the values must grow along a row. \cellx
// ends the definition of a cell, which is why alignment and borders come before it.
QString CellaOfferta(const QString& allineamento, const QString& bordi, int bordo)
{
    return allineamento + bordi + QStringLiteral("\\cellx") + QString::number(bordo);
}

// The printed description in the tender list's mode: the reduced text, else the full one; a
// percentage item names the article it refers to.
QString DescrizioneVoce(const TabellaVoci& voci, int i)
{
    QString testo = voci.Cella(i, ColTestoRidotto).trimmed();
    if (testo.isEmpty())
        testo = voci.Cella(i, ColTesto);
    // Two line marks in a row become a single line break. This works on the plain text, so it has
    // to come before the conversion to RTF.
    testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\r\n"));
    QString rtf = RtfTestoConAcapo(testo);
    // Just the single percent sign gets this line; items measured in "%%" do not.
    if (voci.Cella(i, ColUnita).trimmed() == QLatin1String("%"))
        rtf += QStringLiteral("\\par ")
            + RtfTesto(QStringLiteral("Prezzo in PerCento sull'articolo ") + voci.Cella(i, ColRiferimento).trimmed());
    return rtf;
}

// testo must begin with an opening brace that it leaves open, because the \cell } added here
// closes it. The last \pard lacks \intbl, so the text that follows is no longer part of the table.
void RigaUnaCella(RtfScrittore& file, const QString& sinistra, const QString& altezza, int bordo,
                  const QString& paragrafo, const QString& testo)
{
    file.Riga(QStringLiteral("\\trowd\\trgaph70") + sinistra + altezza + BordiRigaOfferta);
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalc"), TuttiOfferta, bordo));
    file.Riga(paragrafo);
    file.Riga(testo + QStringLiteral("\\cell }"));
    file.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\row }"));
    file.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright\\fs20\\lang1040\\cgrid "));
}

// The signature block of the bidder, used on the declaration page and again on the closing page.
// The left indent of 5387 twips moves its centre to the right side of the sheet.
void Impresa(RtfScrittore& file)
{
    file.Riga(QStringLiteral("\\pard\\plain\\qc\\li5387\\nowidctlpar\\widctlpar\\adjustright\\fs20\\lang1040\\cgrid "));
    // The signature line in the document's own font, which keeps it on one line.
    file.Riga(QStringLiteral("{\\f1\\fs24 l'Impresa\\par \\par \\par }{\\fs24 ")
              + RipeteOfferta(QStringLiteral("_"), 28) + QStringLiteral("\\par }"));
}

// Writes the section header as a table of three rows: the two parts of the form, then two rows of
// column titles. The group opened with {\header closes with the last brace of the method, so
// whatever is written between them repeats on the pages of the list.
void Intestazione(RtfScrittore& file)
{
    // A negative row height is exact: 240 twips, or 12 points. \trkeep stops a row from splitting
    // across pages.
    const QString riga = SuRigaOfferta + QStringLiteral("\\trrh-240\\trkeep") + BordiRigaOfferta;
    const QString titolo = QStringLiteral("\\pard\\plain\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f1\\lang1040"
                                          "\\cgrid ");
    const QString fine = QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row }");
    file.Riga(QStringLiteral("{\\header"));
    file.Riga(riga);
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalc"), TuttiOfferta, 6830));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), TuttiOfferta, 14628));
    file.Riga(titolo);
    file.Riga(QStringLiteral("{\\fs18 PARTE PRIMA (riservata alla Stazione Appaltante)\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 PARTE SECONDA (riservata alla Ditta Concorrente)")
              + RipeteOfferta(QStringLiteral("\\~"), 19) + QStringLiteral("\\cell }"));
    file.Riga(fine);
    file.Riga(riga);
    // \clvmgf starts a cell merged downwards and \clvmrg in the next row continues it. The edges
    // 1020, 4988, 5838 and 6830 must be the same in both rows for the merge to hold.
    file.Riga(CellaOfferta(QStringLiteral("\\clvmgf\\clvertalc"), TuttiOfferta, 1020));
    file.Riga(CellaOfferta(QStringLiteral("\\clvmgf\\clvertalc"), TuttiOfferta, 4988));
    file.Riga(CellaOfferta(QStringLiteral("\\clvmgf\\clvertalc"), TuttiOfferta, 5838));
    file.Riga(CellaOfferta(QStringLiteral("\\clvmgf\\clvertalc"), BT + BL + BB, 6830));
    // This title spans 6830 to 12927, which the row below divides at 8107 into the price in
    // figures and the price in words.
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), TuttiOfferta, 12927));
    // No bottom border here and no top border on the cell below, so the two read as one box.
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), BT + BL + BR, 14628));
    file.Riga(titolo);
    file.Riga(QStringLiteral("{\\fs16 N. di rif. Elenco descrittivo voci\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 Categorie di lavoro riferite all'elenco descrittivo delle voci\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 Unit\\'e0 di Misura\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 Quantit\\'e0\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 PREZZI UNITARI OFFERTI\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 Prodotto Quantit\\'e0 x Prezzo\\cell }"));
    file.Riga(fine);
    file.Riga(riga);
    for (int bordo : {1020, 4988, 5838})
        file.Riga(CellaOfferta(QStringLiteral("\\clvmrg\\clvertalc"), TuttiOfferta, bordo));
    file.Riga(CellaOfferta(QStringLiteral("\\clvmrg\\clvertalc"), TuttiOfferta, 6830));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), TuttiOfferta, 8107));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), TuttiOfferta, 12927));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), BL + BB + BR, 14628));
    file.Riga(titolo);
    // Merged cells still need their own \cell: four empty ones and the three titles below match
    // the seven edges of the row.
    file.Riga(QStringLiteral("\\cell \\cell \\cell \\cell "));
    file.Riga(QStringLiteral("{\\fs18 In cifre\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 In lettere\\cell }"));
    file.Riga(QStringLiteral("{\\fs18 Quantit\\'e0 x Prezzo\\cell }"));
    file.Riga(fine);
    // A paragraph has to follow the table, and at \fs4, 2 points high, it takes hardly any room.
    // The second brace ends the header.
    file.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright\\fs4 {\\par }}"));
}

// simbolo must be plain text, since it is escaped here; passing the already escaped form would
// escape it twice.
void PiePagina(RtfScrittore& file, const QString& simbolo)
{
    const QString fine = QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row }");
    const QString cella = QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f1\\fs18\\lang1040"
                                         "\\cgrid");
    file.Riga(QStringLiteral("{\\footer"));
    file.Riga(SuRigaOfferta + QStringLiteral("\\trrh730") + BordiRigaOfferta);
    file.Riga(CellaOfferta(QStringLiteral("\\clvmgf\\clvertalt"), TuttiOfferta, 3828));
    // These three cells carry no cell borders between them, so label, caption and blank read as
    // one box.
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalc"), BT + BL + BB, 9781));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalc"), BT + BB, 11340));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalc"), BT + BB + BR, 14628));
    file.Riga(cella + QStringLiteral("\\qc "));
    file.Riga(QStringLiteral("{Per l\\rquote Ente Appaltante\\cell }"));
    file.Riga(cella + QStringLiteral("\\qr "));
    file.Riga(QStringLiteral("{IMPORTO\\cell }"));
    file.Riga(cella + QStringLiteral("\\qc "));
    file.Riga(QStringLiteral("{\\ul \\~\\~\\~\\~PARZIALE\\~\\~\\~\\~}{\\par COMPLESSIVO\\cell }"));
    file.Riga(cella + QStringLiteral("\\ql "));
    file.Riga(QStringLiteral("{OFFERTO ") + RtfTesto(simbolo) + RipeteOfferta(QStringLiteral("_"), 21)
              + QStringLiteral("\\cell }"));
    file.Riga(fine);
    file.Riga(SuRigaOfferta + QStringLiteral("\\trrh389") + BordiRigaOfferta);
    file.Riga(CellaOfferta(QStringLiteral("\\clvmrg\\clvertalt"), TuttiOfferta, 3828));
    file.Riga(CellaOfferta(QStringLiteral("\\clvertalb"), TuttiOfferta, 14628));
    file.Riga(cella + QStringLiteral("\\ql "));
    file.Riga(QStringLiteral("\\cell "));
    // The 2 in both fields is a stored result, shown until the word processor works out the page
    // number and the page count.
    file.Riga(QStringLiteral("{\\fs24 Pagina }{\\field{\\*\\fldinst {\\fs24 PAGE }}{\\fldrslt {\\fs24 2}}}{\\fs24  di }"
                             "{\\field{\\*\\fldinst {\\fs24 NUMPAGES }}{\\fldrslt {\\fs24 2}}}"));
    file.Riga(QStringLiteral("{\\b\\fs24 ") + RipeteOfferta(QStringLiteral(" "), 48)
              + QStringLiteral("FIRMA DELL'IMPRESA\\~}"));
    file.Riga(QStringLiteral("\\cell "));
    file.Riga(fine);
    file.Riga(QStringLiteral("\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright\\fs4 {\\par }}"));
}

} // namespace

// Works in two passes: the first groups the rows by code and adds up quantities and amounts,
// leaving out the safety-cost chapters; the second drops the lump-sum chapters and builds the
// printed entries. Without the items or the rows of the bill the list is empty.
QList<VoceListaGara> VociListaGara(const ComputoElenco& computo, const QString& formato)
{
    // riga is the first table row of the group. Items start at row 1, so 0 can mean that the group
    // is new.
    struct Unita {
        int riga = 0;
        double quantita = 0, importo = 0;
    };
    QList<VoceListaGara> voci;
    if (!computo.voci || !computo.righi)
        return voci;
    const TabellaVoci& t = *computo.voci;
    // Equal keys merged, in key order without regard to case.
    QMap<QString, Unita> unite;
    QStringList ordine;
    for (int i = 1; i < t.Righe(); ++i) {
        // A chapter number outside 1 to nSub gives an empty heading, so such an item is neither
        // left out as safety costs nor treated as lump sum.
        const int ca = ValIntero(t.Cella(i, ColCapitolo));
        const QString testata = ca >= 1 && ca <= computo.righi->nSub() ? computo.righi->lstQ.at(ca).at(0).Testo(0)
                                                                       : QString();
        if (TitoloCapitoloUguale(testata, Parola::OneriSicurezza))
            continue;
        const QString np = t.Cella(i, ColNuovoPrezzo).trimmed();
        // A new-price code takes the place of the article code. The reference is part of the key,
        // so the same percentage item applied to two different articles stays as two entries.
        QString chiave = t.Cella(i, ColTariffa).trimmed() + (np.isEmpty() ? t.Cella(i, ColArticolo).trimmed() : np)
            + t.Cella(i, ColRiferimento).trimmed();
        // Ordinary blanks become fixed ones, so that two spellings of a code that differ just in
        // the kind of space meet in one group.
        chiave.replace(QLatin1Char(' '), Segno::SpazioFisso);
        const QString ordinata = chiave.toCaseFolded();
        Unita& u = unite[ordinata];
        // The first row found speaks for the group: its chapter, unit, code and description are
        // printed, while the numbers are sums. Rows of 10 and 5 give one entry of 15.
        if (u.riga == 0)
            u.riga = i;
        u.quantita += ValNumero(t.Cella(i, ColQuantita));
        u.importo += ValNumero(t.Cella(i, ColImporto));
    }
    // The keys are compared as text, so with equal beginnings article "10" comes before "9".
    for (auto it = unite.cbegin(); it != unite.cend(); ++it) {
        const int i = it->riga;
        const int ca = ValIntero(t.Cella(i, ColCapitolo));
        const QString testata = ca >= 1 && ca <= computo.righi->nSub() ? computo.righi->lstQ.at(ca).at(0).Testo(0)
                                                                       : QString();
        // Lump-sum chapters are written by ScriveListaGara from its own list, corpi, and would
        // otherwise appear twice.
        if (testata.contains(Segno::Corpo))
            continue;
        const QString np = t.Cella(i, ColNuovoPrezzo).trimmed();
        QString unita = t.Cella(i, ColUnita).trimmed();
        double quantita = it->quantita;
        // For "%%" the quantity is worked back from the summed amount: an amount of 50 at a price
        // of 200 gives 50 / 200 * 100 = 25. It is rounded to three decimals, which the "0.000"
        // format below shows in full. A zero price gives 0 and avoids the division.
        if (unita == QLatin1String("%%")) {
            const double pt = ValNumero(t.Cella(i, ColPrezzoTariffa));
            quantita = pt != 0 ? ArrotondaLontano(it->importo / pt * 100, 3) : 0;
        }
        if (unita == QLatin1String("Acorpo"))
            unita = QStringLiteral("A CORPO");
        voci << VoceListaGara{np.isEmpty() ? t.Cella(i, ColArticolo).trimmed() : np, DescrizioneVoce(t, i), unita,
                              FormatN(quantita, unita == QLatin1String("%%") ? QStringLiteral("0.000") : formato)};
    }
    return voci;
}

// Mode 1 writes a heading across the whole table, using just the description; mode 2 writes an
// entry in seven cells; other modes write nothing. descrizioneRtf must already be RTF, whereas
// code, unit and quantity are plain and get escaped here.
void ScriveRigoListaGara(RtfScrittore& file, const QString& descrizioneRtf, const QString& codice, const QString& unita,
                         const QString& quantita, int modo)
{
    if (modo != 1 && modo != 2)
        return;
    const QString primo = QStringLiteral(
        "\\pard\\plain\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid");
    file.Riga(SuRigaOfferta + BordiRigaOfferta);
    if (modo == 1) {
        file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), TuttiOfferta, 14628));
        file.Riga(primo);
        file.Riga(QStringLiteral("{\\f1\\fs20\\charscalex150 ") + descrizioneRtf + QStringLiteral("\\cell }"));
    } else {
        file.Riga(CellaOfferta(QStringLiteral("\\clvertalt"), TuttiOfferta, 1020));
        // With 1020 above, these are the seven edges of the last title row in Intestazione.
        // Changing one place alone would shift the columns away from their titles.
        for (int bordo : {4988, 5838, 6830, 8107, 12927, 14628})
            file.Riga(CellaOfferta(QStringLiteral("\\clvertalb"), TuttiOfferta, bordo));
        file.Riga(primo);
        file.Riga(QStringLiteral("{\\f1\\fs16\\charscalex85 ") + RtfTesto(codice) + QStringLiteral("\\cell }"));
        // A negative \sl is an exact line height: 200 twips, or 10 points, packs long descriptions
        // more tightly than the 13 points of the other cells.
        file.Riga(QStringLiteral("\\pard \\qj\\sl-200\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
        file.Riga(QStringLiteral("{\\f1\\fs16 ") + descrizioneRtf + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
        file.Riga(QStringLiteral("{\\f1\\fs16\\charscalex90 ") + RtfTesto(unita) + QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard \\qr\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright"));
        // The first \cell ends the quantity; the other three are the blanks for the price in
        // figures, the price in words and the product.
        file.Riga(QStringLiteral("{\\f1\\fs16\\charscalex90 ") + RtfTesto(quantita)
                  + QStringLiteral("\\cell \\cell \\cell \\cell }"));
    }
    file.Riga(QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright"));
    file.Riga(QStringLiteral("{\\f1\\fs16\\charscalex90 \\row }"));
}

// Needs a fresh writer, because it prints heading modes 1 and 2 itself, and ends the document, so
// nothing can be added afterwards.
void ScriveListaGara(RtfScrittore& file, const DatiLavoroDocumenti& dati, const ImportiListaGara& importi,
                     const QList<VoceListaGara>& voci, const QList<CorpoOpera>& corpi, const QString& valuta,
                     int decimali)
{
    const auto importo = [&](double v) { return RtfTesto(Formatta(v, valuta, valuta, decimali)); };
    // Two forms of the symbol: simbolo stays plain for PiePagina, which escapes it, and s is
    // escaped for joining straight into RTF.
    const QString simbolo = SimboloValuta(valuta);
    const QString s = RtfTesto(simbolo);
    const QString base = importo(importi.Base());
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);

    // Title and declaration page.
    const QString centrato = QStringLiteral(
        "\\pard\\plain \\qc\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\tx2552\\adjustright \\fs20\\lang1040"
        "\\cgrid ");
    file.Riga(
        QStringLiteral("\\pard\\plain \\s1\\qc\\sl-260\\slmult0\\keepn\\nowidctlpar\\widctlpar\\tx2552\\outlinelevel0"
                       "\\adjustright \\f1\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\fs28\\charscalex200 ") + RtfTesto(dati.Ente[0]) + QStringLiteral("\\par }"));
    file.Riga(centrato);
    file.Riga(QStringLiteral("{\\f1 ") + RtfTesto(dati.Ente[1]) + RipeteOfferta(QStringLiteral("\\par "), 6)
              + QLatin1Char('}'));
    file.Riga(
        QStringLiteral("\\pard\\plain \\s6\\qc\\sl-260\\slmult0\\keepn\\nowidctlpar\\widctlpar\\tx2552\\outlinelevel5"
                       "\\adjustright \\b\\f1\\fs28\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{OGGETTO:\\par \\par }"));
    file.Riga(centrato);
    file.Riga(QStringLiteral("{\\b\\f1\\fs24 ") + RtfTestoConAcapo(dati.Lavori) + QStringLiteral("\\par \\par }"));
    file.Riga(QStringLiteral("\\pard\\plain\\qc\\nowidctlpar\\widctlpar\\tx2552\\adjustright\\fs20\\lang1040\\cgrid"));
    file.Riga(QStringLiteral("{\\b\\f1\\fs24 Importo a Base d'Asta  ") + s + QStringLiteral("  ") + base
              + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral("{\\b\\f1 ") + RipeteOfferta(QStringLiteral("-"), 96) + QStringLiteral("\\par }"));
    // The safety and labour lines appear just for amounts above zero.
    if (importi.sicurezza > 0)
        file.Riga(QStringLiteral("{\\f1\\fs20 (Importo per il Piano della Sicurezza  ") + s + QStringLiteral("  ")
                  + importo(importi.sicurezza) + QStringLiteral(")\\par }"));
    if (importi.manodopera > 0)
        file.Riga(QStringLiteral("{\\f1\\fs20 (Importo Costo Mano d'Opera  ") + s + QStringLiteral("  ")
                  + importo(importi.manodopera) + QStringLiteral(")\\par }"));
    file.Riga(QStringLiteral("{\\f1 \\par \\par \\par \\par }"));
    file.Riga(
        QStringLiteral("\\pard\\plain\\qc\\sl-300\\slmult0\\nowidctlpar\\widctlpar\\tx2552\\adjustright\\fs20\\lang1040"
                       "\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\fs28\\charscalex165 ESPERIMENTO DI GARA DEL GIORNO\\par \\par ")
              + RipeteOfferta(QStringLiteral("_"), 19)
              + QStringLiteral("\\par \\par MEDIANTE OFFERTA A PREZZI UNITARI\\par }"));
    file.Riga(QStringLiteral("{\\par\\par}"));
    // The text opens a group and leaves it open on purpose, as RigaUnaCella closes it. The box
    // runs from -309 to 9047, so it is 9356 twips wide.
    RigaUnaCella(file, QStringLiteral("\\trleft-309"), QStringLiteral("\\trrh1557"), 9047,
                 QStringLiteral("\\pard\\plain\\qc\\sl-440\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20"
                                "\\lang1040\\cgrid "),
                 QStringLiteral("{\\b\\f1\\fs28\\charscalex175 LISTA DELLE CATEGORIE DI LAVORO\\par E DELLE FORNITURE "
                                "PREVISTE\\par PER L'ESECUZIONE DELL'APPALTO"));
    file.Riga(QStringLiteral("\\pard\\plain\\qc\\li4253\\nowidctlpar\\widctlpar\\adjustright\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\par IL RESPONSABILE del PROCEDIMENTO\\par \\par ")
              + RipeteOfferta(QStringLiteral("_"), 27) + QStringLiteral("\\par \\par }"));
    RigaUnaCella(
        file, QStringLiteral("\\trleft-426"), QStringLiteral("\\trrh321"), 4252,
        QStringLiteral("\\pard\\plain\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid "),
        QStringLiteral("{\\b\\f1 PARTE RISERVATA AL CONCORRENTE"));
    // The declaration in the document's own font, whose underscores fit the lines; only the
    // text after them is justified.
    file.Riga(QStringLiteral(
        "\\pard\\plain\\ql\\sl360\\slmult1\\nowidctlpar\\widctlpar\\adjustright\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\fs22 La sottoscritta Impresa ") + RipeteOfferta(QStringLiteral("_"), 62)
              + QStringLiteral("\\par ") + RipeteOfferta(QStringLiteral("_"), 80) + QStringLiteral("\\par con sede in")
              + RipeteOfferta(QStringLiteral("_"), 71)
              + QStringLiteral("\\par e con domicilio eletto agli effetti della presente in ")
              + RipeteOfferta(QStringLiteral("_"), 41) + QStringLiteral("\\par }"));
    file.Riga(QStringLiteral(
        "\\pard\\plain\\qj\\sl360\\slmult1\\nowidctlpar\\widctlpar\\adjustright\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\fs20 ")
              + RtfTesto(QStringLiteral("presso la sede della stazione appaltante, presa visione degli elaborati "
                                        "progettuali e del capitolato speciale d'appalto dei lavori in oggetto, "
                                        "nonch\u00e8 dei luoghi dove devono essere eseguite le opere, dichiara di "
                                        "essere disposta ad offrire i seguenti prezzi unitari per ogni voce relativa "
                                        "alle varie categorie di lavoro"))
              + QStringLiteral("\\par \\par data ") + RipeteOfferta(QStringLiteral("_"), 18)
              + QStringLiteral("\\par }"));
    Impresa(file);
    file.Riga(QStringLiteral("{\\par }"));
    // Ends the first section. The page settings of the list must come after this, or they would
    // apply to the title page.
    file.Riga(QStringLiteral("{\\sect }"));

    // The list, landscape.
    file.Riga(QStringLiteral("\\sectd\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\marglsxn964\\margrsxn1032\\margtsxn284"
                             "\\margbsxn295\\psz9\\linex0\\headery709\\footery709\\colsx709\\endnhere\\sectdefaultcl"));
    // Header and footer belong to the section just opened and come before its text. The sheet is
    // 16840 twips wide; less the margins of 964 and 1032 that leaves 14844, so the last table edge
    // at 14628 fits.
    Intestazione(file);
    PiePagina(file, simbolo);
    if (!voci.isEmpty())
        ScriveRigoListaGara(file,
                            QStringLiteral("L A V O R I   a   M I S U R A") + RipeteOfferta(QStringLiteral(" "), 16),
                            QString(), QString(), QString(), 1);
    for (const VoceListaGara& v : voci)
        ScriveRigoListaGara(file, v.descrizioneRtf, v.codice, v.unita, v.quantita, 2);
    if (!corpi.isEmpty()) {
        ScriveRigoListaGara(file,
                            QStringLiteral("L A V O R I   a   C O R P O") + RipeteOfferta(QStringLiteral(" "), 16),
                            QString(), QString(), QString(), 1);
        for (const CorpoOpera& c : corpi) {
            QString unita, campo;
            // SeparaCodice returns the printed code and fills campo, where the note in brackets is
            // looked for.
            const QString nome = SeparaCodice(c.intestazione, unita, campo);
            const int apre = campo.indexOf(QLatin1Char('('));
            // Without an opening bracket the search is skipped, since indexOf from -1 would start
            // at the last character. For "x (art. 5) y" the brackets are at 2 and 9, and mid(2, 8)
            // keeps "(art. 5)". A missing bracket leaves the note empty.
            const int chiude = apre < 0 ? -1 : campo.indexOf(QLatin1Char(')'), apre);
            const QString nota = chiude < 0 ? QString() : campo.mid(apre, chiude - apre + 1);
            QString descrizione = RtfTestoConAcapo(c.testo);
            if (!nota.isEmpty())
                descrizione += QLatin1Char(' ') + RtfTesto(nota);
            // A lump-sum work has no unit or quantity; the empty texts still fill their cells, so
            // the row keeps its seven columns.
            ScriveRigoListaGara(file, descrizione, nome, QString(), QString(), 2);
        }
    }
    // \pard without \intbl leaves the table before the section ends.
    file.Riga(QStringLiteral("\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\tx2552\\adjustright"));
    file.Riga(QStringLiteral("{\\sect }"));

    // Closing page.
    file.Riga(
        QStringLiteral("\\sectd\\pgwsxn11907\\pghsxn16840\\marglsxn1418\\margrsxn1418\\margtsxn1418\\margbsxn1418"
                       "\\psz9\\sbkodd\\linex0\\headery709\\footery709\\colsx709\\endnhere\\titlepg\\sectdefaultcl"));
    // With \titlepg the first page of this section uses these blank header and footer. Without
    // them the section would take over the list's title table and footer.
    file.Riga(QStringLiteral("{\\headerf"));
    file.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright "
                             "\\fs20\\lang1040\\cgrid {\\cs16"));
    file.Riga(QStringLiteral("\\par }}"));
    file.Riga(QStringLiteral("{\\footerf"));
    file.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid {\\par }}"));
    file.Riga(
        QStringLiteral("\\pard\\plain\\sl-420\\slmult0\\nowidctlpar\\widctlpar\\tx2552\\adjustright\\fs20\\lang1040"
                       "\\cgrid "));
    // This group stays open over the twenty ruled lines and closes with the \par} after the loop.
    file.Riga(QStringLiteral("{\\f1 N O T E :\\par "));
    for (int i = 0; i < 20; ++i)
        file.Riga(RipeteOfferta(QStringLiteral("_"), 81) + QStringLiteral("\\par "));
    file.Riga(QStringLiteral("\\par}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\ul Importo complessivo Offerto   ") + s
              + RipeteOfferta(QStringLiteral("\\~"), 39) + QStringLiteral("\\par}"));
    file.Riga(QStringLiteral("{\\f1\\fs24\\ul Importo complessivo a Base d'Asta  ") + s + QStringLiteral("   ") + base
              + QStringLiteral("\\~\\~\\~\\~\\par\\par}"));
    // Nothing is calculated here: the base amount is printed as the divisor, and the blanks are
    // for the bidder to complete.
    file.Riga(QStringLiteral("{\\f1\\fs24\\ul Ribasso Medio = ") + RipeteOfferta(QStringLiteral(" "), 25)
              + QStringLiteral(" / ") + base + QStringLiteral(" = ") + RipeteOfferta(QStringLiteral(" "), 10)
              + QStringLiteral("%\\~\\~\\~\\~\\par}"));
    file.Riga(QStringLiteral("{\\f1\\par\\par data ") + RipeteOfferta(QStringLiteral("_"), 18)
              + QStringLiteral("\\par \\par}"));
    Impresa(file);
    file.Fine();
}

// Gathers the data and leaves the layout to ScriveListaGara; the result is that of saving the
// temporary document.
bool StampaListaGara(const MotoreComputo& motore, const DatiLavoroDocumenti& dati, QString& percorso,
                     Messaggi& messaggi)
{
    const TotaliPannelli totali = motore.CalcolaTotaliSotto();
    ImportiListaGara importi;
    // The panels are read by position: 0 gross, 1 safety, 2 labour. value() gives an empty entry
    // when a position is absent, so a short list does not fail.
    importi.lordo = ValNumero(CompattaLire(QString(totali.pannelli.value(0))));
    importi.sicurezza = ValNumero(CompattaLire(QString(totali.pannelli.value(1))));
    importi.manodopera = ValNumero(CompattaLire(QString(totali.pannelli.value(2))));
    const ComputoElenco computo = ComputoElenco::DalMotore(motore);
    // The configured format counts if it is longer than two characters: "0.0" is used, while "0"
    // or an empty setting falls back to two decimals.
    const QString formato = FormatoQuantita.size() > 2 ? FormatoQuantita : QStringLiteral("0.00");
    RtfScrittore file;
    ScriveListaGara(file, dati, importi, VociListaGara(computo, formato), ListaCorpiOpera(computo), computo.valuta,
                    computo.decimali);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
