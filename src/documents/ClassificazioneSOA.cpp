/*
 * Sorts the work categories of a bill into the prevalent one, the two separable groups and those
 * under the thresholds, and prints them as RTF tables. Input lines hold code, description, amount
 * and items separated by tabs, the layout VociCategorieGenerali produces from a grouping file.
 * GestioneCategorie drives the printing: ClassificaCategorie parses the lines and returns lists of
 * indexes into its categories, then StampaLista opens a table and ScriveRigaCategoria fills its
 * rows. Amounts, bases, increments and the codes for safety and labour come from the
 * ContestoCategorie.
 */
#include "documents/ClassificazioneSOA.h"

#include "chapters/ClassiSOA.h"
#include "chapters/Raggruppamenti.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Limits for the classification, all compared strictly: an amount of exactly 150000 is not over.
// The 10 % share applies to codes found in either SOA list, the 15 % share to the others.
constexpr double SogliaImporto = 150000;
constexpr double SogliaQuota = 15;
constexpr double SogliaQuotaElenchi = 10;
// Horizontal positions in twips: the left edge of the tables, then the right edges of the cells,
// which must increase from left to right. ScriveRigaCategoria repeats the left edge as a literal
// "\\trleft400", so the two must change together.
constexpr int SinistraTabelle = 400;
constexpr int BordoDescrizione = 6120;
constexpr int BordoIncidenza = 7560;
constexpr int BordoImporto = 9000;

const QString ParagrafoSezione = QStringLiteral(
    "\\pard\\plain\\ql \\fi-360\\li720\\ri0\\widctlpar\\faauto\\rin0\\lin720\\itap0\\lang1040\\langfe1033"
    "\\loch\\af36\\hich\\af36\\dbch\\af36\\cgrid\\langnp1040\\langfenp1033");
const QString ParagrafoTabella =
    QStringLiteral("\\pard\\plain\\ql\\f1\\fs18\\li0\\ri0\\widctlpar\\tx360\\faauto\\rin0\\lin0\\itap0\\lang1040"
                   "\\langfe1033\\cgrid\\langnp1040\\langfenp1033");

// The right edge of the first column also tells which kind of table is being printed.
// BaseIncidenza decides on the same values, so a change to 720 or 1500 must be made in both.
QString IntestazionePrimaColonna(int bordo)
{
    if (bordo == 720)
        return QStringLiteral("N°");
    if (bordo == 1500)
        return QStringLiteral("Codice");
    return QStringLiteral("Categoria");
}

QString Incidenza(double importo, double base)
{
    // A zero base leaves the cell empty instead of dividing. Otherwise 25000 on 200000 gives 12.5,
    // printed as "12,500".
    if (base == 0)
        return QString();
    return FormatN(importo / base * 100, QStringLiteral("0.000")).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

CategoriaClassificata CategoriaDaLinea(const QString& linea, const ContestoCategorie& c)
{
    // Fields are read with value(), which yields an empty string for one that is absent, so a
    // short line does not read past the list.
    const QStringList campi = linea.split(Segno::Tab);
    CategoriaClassificata cat;
    cat.codice = TrimSpazi(campi.value(0));
    cat.descrizione = TrimSpazi(campi.value(1));
    cat.voci = campi.value(3);
    double importo = ValNumero(CompattaLire(TrimSpazi(campi.value(2))));
    // The increments are optional and come before the rounding, so the stored amount is the final
    // one on which shares and thresholds are worked out.
    if (c.incrementi)
        importo = c.incrementi(importo);
    cat.importo = ArrotondaImporto(importo, QString(), c.valuta, c.decimali);
    cat.quota = c.base == 0 ? 0 : cat.importo / c.base * 100;
    return cat;
}

double BaseIncidenza(int bordo, const ContestoCategorie& c)
{
    // The denominator follows the table kind: misura for 720, corpo for 1500, the common base for
    // other widths, such as the 1300 of GestioneCategorie.
    if (bordo == 720)
        return c.misura;
    if (bordo == 1500)
        return c.corpo;
    return c.base;
}

// Splits a category into safety, labour and the remaining net part. The first character of
// codiciOneri chooses the method for safety and the second for labour; a missing one counts as
// '0', which leaves that part at zero. Above '4' the total is shared in proportion, '2' applies
// percentages item by item, and for safety '3' adds whole items while '4' does both of the latter.
RipartizioneCategoria RipartisceCategoria(const CategoriaClassificata& cat, const ContestoCategorie& c)
{
    auto arrotonda = [&](double v) { return ArrotondaImporto(v, QString(), c.valuta, c.decimali); };
    const QChar codiceS = c.codiciOneri.size() > 0 ? c.codiciOneri.at(0) : QLatin1Char('0');
    const QChar codiceM = c.codiciOneri.size() > 1 ? c.codiciOneri.at(1) : QLatin1Char('0');
    const double totale = c.misura + c.corpo;
    RipartizioneCategoria r;
    // The category takes the share its amount has in misura plus corpo: with 10000 of safety, a
    // category of 50000 out of 200000 receives 2500. A zero total would divide by zero and is
    // skipped.
    if (codiceS > QLatin1Char('4') && totale != 0)
        r.sicurezza = arrotonda(c.sicurezza * cat.importo / totale);
    if (codiceM > QLatin1Char('4') && totale != 0)
        r.manodopera = arrotonda(c.manodopera * cat.importo / totale);
    // Each item's amount with the increments, to the cent.
    struct VoceCategoria {
        int riga = 0;
        QString chiave;
        double importo = 0;
    };
    QList<VoceCategoria> voci;
    // Items are divided by Separatore2 and their fields by Separatore1; fields 0, 2 and 3 are used
    // here. Empty pieces are passed over.
    for (const QString& voce : DivideStringa(cat.voci, QString(Segno::Separatore2), true)) {
        if (voce.isEmpty())
            continue;
        const QStringList f = voce.split(Segno::Separatore1);
        VoceCategoria v;
        v.riga = ValIntero(f.value(0));
        // The key has fixed columns: the row right-aligned to 5 characters, then at most 25
        // characters of the third field, right-aligned to 25. Row "12" becomes three spaces and
        // "12". The entries of chiaviSicurezza must have the same padding, because they are
        // compared whole.
        v.chiave = f.value(0).rightJustified(5) + f.value(2).left(25).rightJustified(25);
        double importo = ValNumero(f.value(3));
        if (c.incrementi)
            importo = c.incrementi(importo);
        // Items are rounded to two decimals whatever c.decimali says, unlike the category amounts.
        v.importo = ArrotondaLontano(importo, 2);
        voci << v;
    }
    const bool sicurezzaVoci = codiceS == QLatin1Char('2') || codiceS == QLatin1Char('4');
    const bool manodoperaVoci = codiceM == QLatin1Char('2');
    // Percentages need the percentualeVoce callback; without it this step is skipped and the parts
    // stay at zero. An item of 1000 at 3 % adds 30.
    if ((sicurezzaVoci || manodoperaVoci) && c.percentualeVoce) {
        double s = 0, m = 0;
        for (const VoceCategoria& v : voci) {
            if (sicurezzaVoci)
                s += c.percentualeVoce(v.riga, true) * v.importo / 100;
            if (manodoperaVoci)
                m += c.percentualeVoce(v.riga, false) * v.importo / 100;
        }
        // With these codes the part is still zero at this point, so a sum that is not positive
        // leaves it at zero.
        if (s > 0)
            r.sicurezza = ArrotondaLontano(s, 2);
        if (m > 0)
            r.manodopera = ArrotondaLontano(m, 2);
    }
    // Must follow the percentage step: with code '4' the whole items are added to the amount found
    // there, and in the reverse order that step would overwrite them.
    if (codiceS == QLatin1Char('3') || codiceS == QLatin1Char('4')) {
        double s = r.sicurezza;
        for (const VoceCategoria& v : voci)
            if (!c.chiaviSicurezza.isEmpty() && c.chiaviSicurezza.contains(v.chiave))
                s += v.importo;
        r.sicurezza = ArrotondaLontano(s, 2);
    }
    // Safety and labour together can exceed the category's amount; the net part then stops at
    // zero.
    r.netto = std::max(0.0, arrotonda(cat.importo - r.sicurezza - r.manodopera));
    return r;
}

// Works in passes: thresholds for each line, then the prevalent category, then the assignment of
// the others to a section. The lists in the result hold indexes into categorie, not copies.
ClassificazioneCategorie ClassificaCategorie(const QStringList& linee, const ContestoCategorie& c)
{
    ClassificazioneCategorie k;
    for (const QString& linea : linee) {
        CategoriaClassificata cat = CategoriaDaLinea(linea, c);
        const bool inElenchi = InElencoSOA1(cat.codice) || InElencoSOA2(cat.codice);
        // The shares compared without the division, so that exactly 10 % or 15 % is not over.
        const double percento = cat.importo * 100;
        // Without a positive base the shares mean nothing and only the amount limit counts. On a
        // base of 1000000 a category of 120000 is 12 %: over for a listed code, since 12000000
        // exceeds 10000000, but not for an unlisted one, whose limit is 15000000.
        const bool conBase = c.base > 0;
        cat.oltreSoglia = cat.importo > SogliaImporto || (conBase && !inElenchi && percento > SogliaQuota * c.base)
            || (conBase && inElenchi && percento > SogliaQuotaElenchi * c.base);
        k.categorie << cat;
    }
    // The strict comparison keeps the first of equal amounts. If no amount is above zero,
    // prevalente is not assigned here.
    double massimo = 0;
    for (int i = 0; i < k.categorie.size(); ++i)
        if (k.categorie.at(i).importo > massimo) {
            massimo = k.categorie.at(i).importo;
            k.prevalente = i;
        }
    QList<bool> sotto(k.categorie.size(), false);
    for (int i = 0; i < k.categorie.size(); ++i)
        if (i != k.prevalente && !k.categorie.at(i).oltreSoglia)
            sotto[i] = true;
    // Taken before the next loop, which also marks categories that are over a threshold but in
    // neither list. The flag thus tells whether a category is really under the limits, and the
    // printed note depends on it.
    k.sottoSogliaDaInizio = std::find(sotto.cbegin(), sotto.cend(), true) != sotto.cend();
    for (int i = 0; i < k.categorie.size(); ++i) {
        if (i == k.prevalente || sotto.at(i))
            continue;
        const bool uno = InElencoSOA1(k.categorie.at(i).codice);
        const bool due = InElencoSOA2(k.categorie.at(i).codice);
        // The first list wins for a code that is in both.
        if (uno)
            k.sezioneB << i;
        else if (due)
            k.sezioneC << i;
        else
            sotto[i] = true;
    }
    // Collected in a separate pass so that the indexes keep the input order, whichever of the two
    // loops marked them.
    for (int i = 0; i < k.categorie.size(); ++i)
        if (sotto.at(i))
            k.sottoSoglia << i;
    return k;
}

void StampaLista(RtfScrittore& file, const QString& descrizione, const QString& importo, int bordo,
                 const QString& valuta)
{
    // The upper heading row has three cells, the last one spanning the incidence and amount
    // columns; the lower row splits it into two. The row definition is given again before each
    // "\\row".
    ScriveDefinizioneRigaRtf(file, {bordo, BordoDescrizione, BordoImporto}, SinistraTabelle, QString());
    file.Riga(QStringLiteral("\\qc ") + IntestazionePrimaColonna(bordo) + QStringLiteral("\\cell "));
    file.Riga(QStringLiteral("\\ql ") + RtfTesto(descrizione) + QStringLiteral("\\cell "));
    file.Riga(QStringLiteral("\\qc ") + RtfTesto(importo) + QStringLiteral("\\cell "));
    ScriveDefinizioneRigaRtf(file, {bordo, BordoDescrizione, BordoImporto}, SinistraTabelle, QStringLiteral("0,0"));
    file.Riga(QStringLiteral("\\row"));
    const QList<int> bordi = {bordo, BordoDescrizione, BordoIncidenza, BordoImporto};
    ScriveDefinizioneRigaRtf(file, bordi, SinistraTabelle, QStringLiteral("1,1"));
    file.Riga(QStringLiteral("\\qc\\cell "));
    file.Riga(QStringLiteral("\\ql\\cell "));
    file.Riga(QStringLiteral("\\pard\\qc\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{Incidenza\\par %\\cell Importo\\par (") + RtfTesto(valuta) + QStringLiteral(")\\cell}"));
    ScriveDefinizioneRigaRtf(file, bordi, SinistraTabelle, QStringLiteral("1,1"));
    file.Riga(QStringLiteral("\\row "));
    // Leaves a four-cell row definition open for the first data row. ScriveRigaCategoria does not
    // define its first row itself, so StampaLista has to come before it.
    ScriveDefinizioneRigaRtf(file, bordi, SinistraTabelle, QString());
}

void ScriveRigaCategoria(RtfScrittore& file, const CategoriaClassificata& categoria, int bordo,
                         const ContestoCategorie& c)
{
    auto formatta = [&](double v) { return RtfTesto(Formatta(v, QString(), c.valuta, c.decimali)); };
    file.Riga(QStringLiteral("{\\ql ") + RtfTesto(categoria.codice) + QStringLiteral("\\cell}"));
    file.Riga(QStringLiteral("{\\qj ") + RtfTesto(categoria.descrizione) + QStringLiteral("\\cell}"));
    file.Riga(QStringLiteral("{\\qc ") + Incidenza(categoria.importo, BaseIncidenza(bordo, c))
              + QStringLiteral("\\cell}"));
    file.Riga(QStringLiteral("{\\qr ") + formatta(categoria.importo) + QStringLiteral("\\cell}"));
    // Only with safety keys does the category get a second row showing its split. The first row is
    // closed without a bottom border and the second is drawn without a top one, so the pair looks
    // like a single box.
    if (!c.chiaviSicurezza.isEmpty()) {
        const RipartizioneCategoria r = RipartisceCategoria(categoria, c);
        const QList<int> bordi = {bordo, BordoDescrizione, BordoIncidenza, BordoImporto};
        // Each cell text ends in "\\cellx", to which the border's number is attached; a text with
        // a different ending would break the row definition.
        auto definizione = [&](const QString& celle) {
            file.Riga(QStringLiteral("\\trowd\\trgaph50\\trleft400"));
            for (int b : bordi)
                file.Riga(celle + QString::number(b));
        };
        const QString senzaFondo =
            QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrtbl\\clbrdrr\\brdrs\\cellx");
        const QString senzaCima =
            QStringLiteral("\\clvertalc\\clbrdrt\\brdrtbl\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx");
        definizione(senzaFondo);
        file.Riga(QStringLiteral("\\row"));
        definizione(senzaCima);
        file.Riga(QStringLiteral("\\pard\\qr\\li0\\ri0\\widctlpar\\intbl"));
        file.Riga(QStringLiteral("{\\ql\\cell}"));
        // Three lines in one cell. The amounts cell below writes net, safety and labour in this
        // order, with the same size and "\\par" breaks, so that figures and labels line up.
        file.Riga(QStringLiteral("{\\qr\\fs16 Per lavorazioni soggette a ribasso\\par Per oneri di sicurezza non "
                                 "soggetti a ribasso\\par Per costo mano d'opera non soggetto a ribasso\\cell }"));
        file.Riga(QStringLiteral("{\\qc\\cell}"));
        // A net part below zero reads as zero, written out.
        const QString netto = categoria.importo - r.sicurezza - r.manodopera < 0
            ? QStringLiteral("0,") + QString(std::max(c.decimali, 0), QLatin1Char('0'))
            : formatta(r.netto);
        file.Riga(QStringLiteral("{\\qr\\fs16 ") + netto + QStringLiteral("\\par ") + formatta(r.sicurezza)
                  + QStringLiteral("\\par ") + formatta(r.manodopera) + QStringLiteral("\\cell}"));
        file.Riga(QStringLiteral("\\pard\\ql\\li0\\ri0\\widctlpar\\intbl"));
        definizione(senzaCima);
    }
    // Closes the single row, or the second row when the split was written.
    file.Riga(QStringLiteral("\\row"));
}

void GestioneCategorie(RtfScrittore& file, const QStringList& linee, const ContestoCategorie& c)
{
    // Neither 720 nor 1500, so the first column is headed "Categoria" and the incidence is worked
    // out on c.base.
    constexpr int Bordo = 1300;
    const ClassificazioneCategorie k = ClassificaCategorie(linee, c);
    struct Sezione {
        QString lettera;
        QString titolo;
        QString norma;
        QList<int> categorie;
    };
    const QList<Sezione> sezioni = {
        {QStringLiteral("a) "), QStringLiteral("CATEGORIA PREVALENTE"), QString(),
         k.prevalente >= 0 ? QList<int>{k.prevalente} : QList<int>{}},
        {QStringLiteral("b) "), QStringLiteral("CATEGORIE SCORPORABILI E SUBAPPALTABILI PER INTERO"),
         QStringLiteral("(art. 108 D.P.R. 207/2010 e art. 1 del DMIT 24/4/2014)"), k.sezioneB},
        {QStringLiteral("c) "),
         QStringLiteral("CATEGORIE SCORPORABILI E SUBAPPALTABILI NEL LIMITE FISSATO PER LA CATEGORIA PREVALENTE"),
         QStringLiteral("(art. 108 D.P.R. 207/2010; art. 37, comma 11, D.Lgs. n. 163 del 2006 e  e art. 2 del DMIT "
                        "24/4/2014)"),
         k.sezioneC},
    };
    for (int s = 0; s < sezioni.size(); ++s) {
        const Sezione& sezione = sezioni.at(s);
        // Starts with "\\pard" and without "\\intbl", which takes the section title out of the
        // table printed before it.
        file.Riga(ParagrafoSezione);
        file.Riga(QStringLiteral("{\\par\\b\\f1\\fs22 ") + sezione.lettera + QStringLiteral("\\tab ") + sezione.titolo
                  + QStringLiteral("\\par}"));
        if (!sezione.norma.isEmpty())
            file.Riga(QStringLiteral("{\\tab\\f1\\fs18 ") + sezione.norma + QStringLiteral("\\par}"));
        if (sezione.categorie.isEmpty()) {
            file.Riga(QStringLiteral("{\\b\\tab\\f1\\fs22 NESSUNA\\par}"));
            continue;
        }
        file.Riga(ParagrafoTabella);
        StampaLista(file, QStringLiteral("Descrizione"), QStringLiteral("Importo complessivo di ogni Categoria"), Bordo,
                    c.valuta);
        for (int i : sezione.categorie)
            ScriveRigaCategoria(file, k.categorie.at(i), Bordo, c);
        // Categories under the limits are appended to the prevalent category's table, after a row
        // of dashes made of four cells like the others. The note stays empty when the list holds
        // only categories over a limit but in neither SOA list.
        if (s == 0 && !k.sottoSoglia.isEmpty()) {
            file.Riga(QStringLiteral("{\\qc -----------\\cell }"));
            file.Riga(QStringLiteral("{\\b\\ql ")
                      + (k.sottoSogliaDaInizio
                             ? QStringLiteral("Categorie che non superano il 10%, art. 1 DMIT 24/4/2014, o il 15%, "
                                              "art. 2 DMIT 24/4/2014 o i 150.000,00 euro.")
                             : QString())
                      + QStringLiteral("\\cell }"));
            file.Riga(QStringLiteral("{\\qc ----------------------\\cell }"));
            file.Riga(QStringLiteral("{\\qr ----------------------\\cell\\row }"));
            for (int i : k.sottoSoglia)
                ScriveRigaCategoria(file, k.categorie.at(i), Bordo, c);
        }
    }
    file.Riga(QStringLiteral("\\pard\\s15\\qj\\fi-360\\li360\\ri0\\widctlpar\\tx360"));
    file.Riga(QStringLiteral("{\\par\\tab\\b\\f1\\fs22 Tutte le categorie individuate sono subappaltabili, nei limiti "
                             "stabiliti dall'art. 37, se autorizzate dal RUP.\\par}"));
}

bool VociCategorieGenerali(const QString& percorso, QStringList& linee)
{
    linee.clear();
    QStringList righe;
    if (!QFileInfo(percorso).isFile() || !LeggeRigheRaggruppamento(percorso, righe))
        return false;
    // Five leading lines are skipped, then come records of four: description, a line not used
    // here, amount and items. A file of 13 lines gives two records, at 5 and 9; an incomplete last
    // record is ignored.
    for (qsizetype i = 5; i + 3 < righe.size(); i += 4) {
        const QString voci = righe.at(i + 3);
        if (voci.isEmpty())
            continue;
        const QString descrizione = righe.at(i);
        QString codice = CodiceCategoriaSOA(descrizione);
        QString testo;
        if (!codice.isEmpty()) {
            // The code is searched for in the description as CodiceCategoriaSOA returned it, so it
            // is normalised only when the line is built. With code "OG1", "OG1 - Edifici" leaves
            // "Edifici".
            testo = TrimSpazi(descrizione.mid(descrizione.indexOf(codice) + codice.size()));
            if (testo.startsWith(QLatin1Char('-')))
                testo = TrimSpazi(testo.mid(1));
        } else {
            // Without a recognised code the text before the first dash takes its place: "Varie -
            // Cortile" gives "Varie " and "Cortile". With no dash the code is empty and the whole
            // description is kept.
            const qsizetype trattino = descrizione.indexOf(QLatin1Char('-'));
            codice = trattino < 0 ? QString() : descrizione.left(trattino);
            testo = TrimSpazi(trattino < 0 ? descrizione : descrizione.mid(trattino + 1));
        }
        // The field order is the one CategoriaDaLinea splits; the two must change together.
        linee << CodiceSOANormalizzato(codice) + Segno::Tab + testo + Segno::Tab + righe.at(i + 2) + Segno::Tab + voci;
    }
    return true;
}
