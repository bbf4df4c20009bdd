/*
 * Writes the RTF blocks that the documents have in common, each as finished lines handed to an
 * RtfScrittore. The header comes in steps chosen by a mode number: mode 1 opens the outermost
 * group and so has to come first, mode 2 sets the page, and modes 3 and 4 print the contract
 * table, with the user's letterhead when there is one. Signatures, dates and increments are
 * written later, between the caller's own rows. Work data arrives in DatiLavoroDocumenti and
 * passes through RtfTesto, while currency, decimals and increment percentages come from the
 * program's global state.
 */
#include "documents/PezziRtf.h"

#include "core/Diconsi.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/AiutiFinestre.h"

namespace {

// The signature captions are set apart with runs of blanks, so their position depends on the font
// and the count given here.
QString Spazi(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Paragraph format of a label cell. The \intbl word keeps the paragraph inside the table row;
// without it the following \cell would have no row to belong to.
const QString RigaS19 = QStringLiteral(
    "\\pard\\plain\\s19\\qj\\ri71\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f2\\fs20\\lang1040\\cgrid");
// Format set after the last cell and before \row, which closes the row with plain table
// properties.
const QString RigaFineCella =
    QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid ");
// Format of a value cell. It has no \plain, so character settings are not reset here, unlike in
// the label format.
const QString RigaCella = QStringLiteral("\\pard \\s19\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright ");

QString Euro()
{
    return SimboloValuta();
}

QString FormattaImporto(double v)
{
    return Formatta(v, QString(), ValutaLavoro, DecimaliImporti);
}

} // namespace

// DirLav packs several texts in one string. With "A", Chr(1), "B", Chr(2), "C" this returns "A";
// with no Chr(1) the whole string counts as the page header.
QString DatiLavoroDocumenti::TestoTestata() const
{
    return DirLav.section(QChar(1), 0, 0);
}

// Returns the part between Chr(1) and the next Chr(2), "B" in the same example. Without Chr(1)
// there is no footer, and without Chr(2) the footer runs to the end.
QString DatiLavoroDocumenti::TestoPiede() const
{
    const int uno = DirLav.indexOf(QChar(1));
    if (uno < 0)
        return QString();
    return DirLav.mid(uno + 1).section(QChar(2), 0, 0);
}

void ScriveIntestazioneRtf(RtfScrittore& file, int modo, int logo, const DatiLavoroDocumenti& dati)
{
    // The first brace, the one of \rtf1, is left open on purpose: all later text belongs to that
    // group. The font, colour and style tables close their own, and the numbers used afterwards
    // (\f1, \cf2, \s15) refer to entries defined here.
    if (modo == 1) {
        for (const char* r :
             {"{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1040", "{\\fonttbl",
              "{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}",
              "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}",
              "{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}", "}",
              "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
              "\\red0\\green255\\blue0;"
              "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;",
              "\\red255\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;"
              "\\red128\\green0\\blue128;\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
              "\\red192\\green192\\blue192;}",
              "{\\stylesheet", "{\\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid \\snext0 Normal;}",
              "{\\*\\cs10 \\additive Default Paragraph Font;}",
              "{\\s15\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040\\cgrid\\sbasedon0\\snext15 Plain Text;}",
              "{\\*\\cs16 \\additive \\ul\\cf2 \\sbasedon10",
              "Hyperlink;}{\\*\\cs17 \\additive \\ul\\cf12 \\sbasedon10 FollowedHyperlink;}", "}"})
            file.Riga(QString::fromLatin1(r));
        return;
    }
    // The \info group is closed before the page words, which apply to the document and its first
    // section.
    if (modo == 2) {
        for (const char* r :
             {"{\\info", "{\\title STAMPA DOCUMENTI PRODOTTA DAL PROGRAMMA DI CONTABILITA'}",
              "{\\author ING. ZARVIDO QUESSONI - MONTEVARA}{\\operator }", "{\\creatim\\yr1998\\mo2\\dy28\\hr3\\min33}",
              "{\\revtim\\yr1998\\mo2\\dy28\\hr3\\min33}",
              "{\\version2}{\\edmins0}{\\nofpages1}{\\nofwords63}{\\nofchars361}{\\*\\company  }",
              "{\\nofcharsws0}{\\vern73}", "}",
              "\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\deftab709\\widowctrl\\ftnbj"
              "\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind4\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\fet0"
              "\\sectd\\linex0\\headery709\\footery709\\colsx709\\endnhere\\sectdefaultcl"})
            file.Riga(QString::fromLatin1(r));
        return;
    }
    if (modo != 3 && modo != 4)
        return;
    const bool m3 = modo == 3;
    // A negative logo skips the letterhead, and 1 stops after it. With 0 both are printed, and
    // ScriveLogoUtente then also writes the row definition on which the table below relies.
    if (logo >= 0)
        ScriveLogoUtente(file, modo, dati);
    if (logo == 1)
        return;
    // With a user letterhead the contracting body's row is left out, and the table starts at the
    // "Lavori" row inside the row definition already written by ScriveLogoUtente.
    if (!dati.LogoUtente) {
        // Cell edges are in twips, 1440 to the inch: the label column ends at 2552, about 4.5 cm.
        // The following rows carry no \trowd of their own and reuse these edges, so a change here
        // moves the whole table.
        file.Riga(
            m3 ? QStringLiteral("\\trowd\\trgaph70\\clvertalt\\cltxlrtb\\cellx2552\\clvertalt\\cltxlrtb\\cellx8550")
               : QStringLiteral("\\trowd\\trgaph70\\trleft142\\clvertalt\\cltxlrtb\\cellx2552\\clvertalt"
                                "\\cltxlrtb\\cellx9498"));
        file.Riga(RigaS19);
        file.Riga(QStringLiteral("{\\b\\i\\f1\\fs28 Ente Appaltante\\cell }"));
        file.Riga(RigaCella);
        file.Riga(QStringLiteral("{\\b\\f1\\fs26 ") + RtfTesto(dati.Ente[0]) + QStringLiteral(" \\par }"));
        file.Riga(QStringLiteral("{\\f1 ") + RtfTesto(dati.Ente[1]));
        // Mode 3 adds an empty line under each value, which makes its table taller than that of
        // mode 4.
        if (m3)
            file.Riga(QStringLiteral("\\par"));
        file.Riga(QStringLiteral("\\cell }"));
        file.Riga(RigaFineCella);
        file.Riga(QStringLiteral("{\\row }"));
    }
    file.Riga(QStringLiteral("{\\b\\i\\f1\\fs28 Lavori\\cell }"));
    file.Riga(RigaCella);
    file.Riga(QStringLiteral("{\\f1\\fs24 ") + RtfTesto(dati.Lavori));
    if (m3)
        file.Riga(QStringLiteral("\\par"));
    file.Riga(QStringLiteral("\\cell }"));
    file.Riga(RigaFineCella);
    file.Riga(QStringLiteral("{\\row }"));
    file.Riga(QStringLiteral(
        "\\pard\\plain \\s19\\qj\\ri71\\nowidctlpar\\widctlpar\\intbl\\adjustright \\f2\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\b\\i\\f1\\fs28 Impresa\\cell }"));
    file.Riga(QStringLiteral("\\pard\\s19\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs24 ") + RtfTesto(dati.Impresa));
    if (m3)
        file.Riga(QStringLiteral("\\par"));
    file.Riga(QStringLiteral("\\cell }"));
    file.Riga(RigaFineCella);
    file.Riga(QStringLiteral("{\\row }"));
    // The contract row belongs to mode 3 alone. The additional deed is joined to the contract text
    // only when there is one, so no dangling "e Atto di Sottomissione" is printed.
    if (m3) {
        file.Riga(QStringLiteral("{\\b\\i\\f1\\fs28 Contratto\\cell }"));
        file.Riga(RigaCella);
        QString contratto = QStringLiteral("{\\f1\\fs24 ") + RtfTesto(dati.Contratto);
        if (!dati.AttoSottomissione.isEmpty())
            contratto += QStringLiteral(" e Atto di Sottomissione ") + RtfTesto(dati.AttoSottomissione);
        file.Riga(contratto);
        file.Riga(QStringLiteral("\\par"));
        file.Riga(QStringLiteral("\\cell }"));
        file.Riga(QStringLiteral("\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid"));
        file.Riga(QStringLiteral("{\\row }"));
    }
    // This format lacks \intbl and therefore ends the table; without it the caller's next text
    // would still be taken as part of a row.
    file.Riga(QStringLiteral(
        "\\pard\\plain\\s19\\qj\\ri651\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040\\cgrid "));
    file.Riga(QStringLiteral("{\\f1\\par }"));
}

// Two jobs in one: with a letterhead it writes the page set-up, the letterhead and the start of
// the contract table; without one it writes just the page set-up, and that in mode 4 alone. Mode 3
// without a letterhead produces nothing.
void ScriveLogoUtente(RtfScrittore& file, int modo, const DatiLavoroDocumenti& dati)
{
    if (dati.LogoUtente) {
        file.Riga(QStringLiteral(
            "\\paperw11906\\paperh16838\\margl1151\\margr1151\\margt500 \\margb900 \\deftab709\\widowctrl"
            "\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1\\viewscale100\\pgbrdrhead"
            "\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709\\colsx709\\endnhere\\titlepg"
            "\\sectdefaultcl"));
        // The letterhead is the user's own RTF, kept in a group of its own so that a brace
        // miscounted there cannot close the document.
        const int profondita = file.ApreGruppo();
        // The first four lines are texts, two of which ScriveFirme prints under code "C", so the
        // letterhead starts at index 4. A list of four lines or fewer leaves the group empty.
        for (int k = 4; k < dati.RigheLogo.size(); ++k)
            file.Riga(dati.RigheLogo.at(k));
        file.ChiudeFinoA(profondita);
        // The row definition must come after the letterhead, whose own RTF may have changed table
        // properties. Mode 3 first leaves four empty lines and starts the row further right, at
        // 500 twips instead of 142.
        if (modo == 3) {
            file.Riga(QStringLiteral("{\\par\\par\\par\\par }"));
            file.Riga(QStringLiteral(
                "\\trowd\\trgaph70\\trleft500\\clvertalt\\cltxlrtb\\cellx2552\\clvertalt\\cltxlrtb\\cellx8550"));
        } else {
            file.Riga(QStringLiteral(
                "\\trowd\\trgaph70\\trleft142\\clvertalt\\cltxlrtb\\cellx2552\\clvertalt\\cltxlrtb\\cellx9498"));
        }
        // Leaves the writer inside the first label cell's format, ready for the "Lavori" text that
        // ScriveIntestazioneRtf writes next.
        file.Riga(RigaS19);
    } else if (modo == 4) {
        file.Riga(QStringLiteral(
            "\\paperw11906\\paperh16838\\margl1151\\margr1151\\margt1134\\margb1015\\deftab709\\widowctrl"
            "\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1\\viewscale100\\pgbrdrhead"
            "\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709\\colsx709\\endnhere\\sectdefaultcl"));
    }
}

// Empty entries at the end of a list are dropped, while those in the middle keep their place. With
// taglia, the entries "A, x", "", "B", "" become "A, , B": the last filled entry has index 2, so
// three names are joined.
void ElencaProfessionisti(QString& progettisti, QString& direttori, bool taglia, const DatiLavoroDocumenti& dati)
{
    if (!dati.ComputoAperto)
        return;
    auto elenco = [taglia](const QStringList& lista) {
        QStringList nomi;
        int ultimo = -1;
        for (int k = 0; k < lista.size(); ++k) {
            QString nome = lista.at(k);
            if (taglia)
                nome = nome.section(QLatin1Char(','), 0, 0);
            nomi << nome;
            // Tests the entry before the cut, so one that begins with a comma still counts as
            // filled although its printed name is empty.
            if (!lista.at(k).isEmpty())
                ultimo = k;
        }
        return ultimo < 0 ? QString() : nomi.mid(0, ultimo + 1).join(QStringLiteral(", "));
    };
    progettisti = elenco(dati.Progettisti);
    // When design and direction are in the same hands, the second list is not read and both
    // outputs carry the designers' names.
    direttori = dati.ProgettoDirezione ? progettisti : elenco(dati.Direttori);
}

// Each code selects a paragraph format, a caption and a way of closing. "S0", "S1", "S2" and "C"
// are complete in themselves; every other code, known or not, ends in the common closing, with the
// two-party caption as default. The names printed are the directors', and they stay empty when no
// bill is open.
void ScriveFirme(RtfScrittore& file, const QString& codice, const DatiLavoroDocumenti& dati)
{
    QString progettisti, nomi;
    ElencaProfessionisti(progettisti, nomi, true, dati);
    nomi = RtfTesto(nomi);
    const QString DL = QStringLiteral("La Direzione Lavori");
    const QString IMP = QStringLiteral("l'Impresa");
    const QString P1 =
        QStringLiteral("\\pard\\s15\\qr\\li300\\ri706\\widctlpar\\tqr\\tx8080\\tqr\\tx10065\\faauto\\adjustright"
                       "\\rin706\\lin300\\itap0\\pararsid5196956");
    QString P2 = P1;
    // Turns right alignment into justified text. The tab words \tqr are not affected, because the
    // pattern includes the backslash directly before "qr".
    P2.replace(QStringLiteral("\\qr"), QStringLiteral("\\qj"));
    QString didascalia = IMP + Spazi(90) + DL;
    // Writes one closing brace more than it opens. Each use must have opened a group beforehand,
    // as the lone brace before the common closing and the "{\par" of the letterhead case do.
    auto chiusura = [&](const QString& testo, const QString& nomiChiusura) {
        file.Riga(QStringLiteral("{\\par\\f1\\fs20 ") + testo + QStringLiteral("\\par }"));
        file.Riga(QStringLiteral("{\\f1\\fs20\\b ") + nomiChiusura + QStringLiteral("\\par}}"));
    };
    auto s1 = [&](const QString& riga) {
        file.Riga(P1);
        file.Riga(QStringLiteral("{\\par\\f1\\fs24 ") + riga + QStringLiteral("\\par}"));
        file.Riga(QStringLiteral("{\\f1\\fs20\\b ") + nomi + QStringLiteral("\\par}"));
    };
    if (codice == QLatin1String("S0")) {
        s1(Spazi(110) + DL);
    } else if (codice == QLatin1String("S1")) {
        s1(IMP + Spazi(90) + DL);
    } else if (codice == QLatin1String("S2")) {
        // Two signatures with the insurance statement between them: first both parties, then the
        // works direction alone. The statement is one group, opened at its first line and closed
        // by "\par}", so its pieces must stay in this order.
        s1(IMP + Spazi(90) + DL);
        file.Riga(P2);
        file.Riga(QStringLiteral("{\\par\\par\\par\\par}"));
        file.Riga(QStringLiteral("{\\b\\f1 L'Impresa ha assicurato i propri operai presso l'INAIL di ")
                  + RtfTesto(dati.Inail[0]));
        file.Riga(QStringLiteral(" con posizione assicurativa n.\\~") + RtfTesto(dati.Inail[1]));
        // The third field is either a date or a word. When ValNumero reads a number above zero it
        // is printed as the expiry; otherwise, as with the default "Continuativa", the cover is
        // described as continuous.
        file.Riga(ValNumero(dati.Inail[2]) > 0 ? QStringLiteral(" scadente il ") + RtfTesto(dati.Inail[2])
                                               : QStringLiteral(" a carattere continuativo."));
        file.Riga(QStringLiteral("\\par}"));
        s1(DL);
    } else if (codice == QLatin1String("C")) {
        if (dati.LogoUtente) {
            file.Riga(QStringLiteral("{\\par"));
            // The letterhead's third and fourth lines replace caption and names. The value() call
            // gives an empty string for a line that is not there, so a short list prints blanks
            // instead of failing.
            chiusura(RtfTesto(dati.RigheLogo.value(2)), RtfTesto(dati.RigheLogo.value(3)));
        } else {
            // The second signature needs both an open bill and a name that is not just blanks. The
            // flag is tested twice because it also adds an empty line above the first signature.
            const bool rup = dati.ComputoAperto && !dati.Rup.trimmed().isEmpty();
            if (rup)
                file.Riga(QStringLiteral("{\\par}"));
            file.Riga(QStringLiteral("{\\par\\f1\\fs20 La Direzione Lavori\\par }"));
            file.Riga(QStringLiteral("{\\f1\\fs20\\b ") + nomi + QStringLiteral("\\par\\par}"));
            if (rup) {
                file.Riga(QStringLiteral("{\\par\\f1\\fs20 Il Responsabile del Procedimento\\par }"));
                file.Riga(QStringLiteral("{\\f1\\fs20\\b ") + RtfTesto(dati.Rup) + QStringLiteral("\\par}"));
            }
        }
    } else {
        // The common closing ends with a brace of the caller's group: the codes that print it
        // open that group here, so every block is balanced on its own.
        if (codice == QLatin1String("Reg")) {
            file.Riga(QStringLiteral(
                "\\pard\\s15\\qr\\li301\\ri465\\nowidctlpar\\widctlpar\\tx8380\\tqr\\tx10300\\adjustright"));
        } else if (codice == QLatin1String("Lib")) {
            file.Riga(QStringLiteral(
                "\\pard\\plain\\s15\\qr\\ri537\\nowidctlpar\\widctlpar\\tqc\\tx1985\\tqc\\tx8080\\adjustright"
                "\\f2\\fs20\\lang1040\\cgrid"));
        } else if (codice == QLatin1String("T") || codice == QLatin1String("T1")) {
            // The captions keep with the names under them, so no page break parts them.
            file.Riga(QStringLiteral("\\pard\\s15\\qr\\li0\\ri0\\keepn\\widctlpar\\faauto\\adjustright"));
            didascalia = IMP + Spazi(85) + DL;
        } else if (codice == QLatin1String("L")) {
            // This code prints a place-and-date line first, then moves the signature to the right
            // half with a left indent of 4820 twips and centres it there, with the works direction
            // as the sole party.
            file.Riga(QStringLiteral("{\\f1\\fs24\\cgrid0 \\par }"));
            file.Riga(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab Lì _________________\\par }"));
            file.Riga(QStringLiteral(
                "\\pard\\qc\\li4820\\ri0\\sl480\\slmult0\\widctlpar\\faauto\\adjustright\\rin0\\lin4820\\itap0"));
            didascalia = DL;
        }
        file.Riga(QStringLiteral("{"));
        chiusura(didascalia, nomi);
        // "T" ends one more group of the caller's.
        if (codice == QLatin1String("T"))
            file.Riga(QStringLiteral("}"));
    }
}

// A month outside 1 to 12 gives an empty string, so a bad date can never index past the table.
QString NomeMese(int mese)
{
    static const char* const nomi[] = {"GENNAIO", "FEBBRAIO", "MARZO",     "APRILE",  "MAGGIO",   "GIUGNO",
                                       "LUGLIO",  "AGOSTO",   "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

// Reads fixed positions, so day and month need two digits each. "05/03/2024" gives day 5, month 3
// from position 3 and year 2024 from position 6. A placeholder such as "00/00/0000" has day 0 and
// prints nothing.
void ScriveDataInLettere(RtfScrittore& file, const QString& data)
{
    const int giorno = int(ValNumero(data));
    if (data.trimmed().isEmpty() || giorno == 0)
        return;
    const int mese = int(ValNumero(data.mid(3, 2)));
    QString anno = QString::number(int(ValNumero(data.mid(6, 4))));
    QString giornoTesto = QString::number(giorno);
    file.Riga(QStringLiteral("\\pard \\s15\\qj\\nowidctlpar\\widctlpar\\adjustright "));
    file.Riga(QStringLiteral("{\\f1\\fs20\\tab L'anno }"));
    file.Riga(QStringLiteral("{\\i\\b\\f1\\fs20 ") + RtfTesto(Diconsi(anno, false, false).toUpper())
              + QStringLiteral("}"));
    file.Riga(QStringLiteral("{\\f1\\fs20 , il giorno }"));
    file.Riga(QStringLiteral("{\\i\\b\\f1\\fs20 ") + RtfTesto(Diconsi(giornoTesto, false, false).toUpper())
              + QStringLiteral(" }"));
    file.Riga(QStringLiteral("{\\f1\\fs20  del mese di }"));
    // A month out of range leaves an empty pair of braces here, and the rest of the sentence is
    // still printed.
    file.Riga(QStringLiteral("{\\i\\b\\f1\\fs20 ") + NomeMese(mese) + QStringLiteral("}"));
}

// ApplicaIncrementi does the arithmetic and calls back for each increment it applies; the callback
// only prints and keeps the height up to date. Both importo and altezza belong to the caller, who
// goes on with the increased amount and the new position on the page.
void ScriveIncrementi(RtfScrittore& file, double& importo, double& altezza, bool paragrafo,
                      const DatiLavoroDocumenti& dati)
{
    int numeroFile = 1;
    double corrente = importo;
    bool primo = true;
    bool stampati = false;
    // The index i selects both the percentage in ContrattoLavoro and its description in dati, so
    // the two arrays must keep the same order.
    ApplicaIncrementi(importo, numeroFile, [&](int i, double, double aggiunto) {
        const QString p = ContrattoLavoro.Incrementi[i].trimmed();
        if (primo && paragrafo)
            file.Riga(QStringLiteral("\\pard\\s15\\ql\\li567\\ri706\\widctlpar\\tqr\\tx8505\\tqr\\tx10550"));
        primo = false;
        const QString parola = p.startsWith(QLatin1Char('-')) ? QStringLiteral("Decremento ")
                                                              : QStringLiteral("Incremento ");
        file.Riga(QStringLiteral("{\\par\\b\\f1 ") + parola + QStringLiteral("per ")
                  + RtfTesto(dati.DescrizioniIncrementi[i]) + QStringLiteral(":\\par}"));
        file.Riga(QStringLiteral("{\\b\\f1 ") + Spazi(4) + FormattaImporto(corrente) + QStringLiteral(" x ")
                  + RtfTesto(p) + QStringLiteral("%\\tab ") + RtfTesto(Euro()) + QStringLiteral("\\tab ")
                  + FormattaImporto(aggiunto) + QStringLiteral("}"));
        altezza += 0.862;
        // corrente is the base shown on the next increment's line. Starting from 1000 with 100
        // added, the following line begins with 1100. It has to grow after printing, or the line
        // would show a base that already contains its own increment.
        corrente += aggiunto;
        stampati = true;
    });
    // The total line appears only if an increment was printed. With two increments the height
    // grows three times by 0.862, that is 2.586 in all.
    if (stampati) {
        file.Riga(QStringLiteral("\\par\\tab\\tab ================"));
        file.Riga(QStringLiteral("{\\par\\b\\f1 S O M M A N O\\tab ") + RtfTesto(Euro()) + QStringLiteral("\\tab ")
                  + FormattaImporto(importo) + QStringLiteral("}"));
        altezza += 0.862;
    }
}
