/*
 * Builds a contract for public works as an RTF document, from job data and a set of fixed texts
 * divided into named sections. StampaSchemaContratto drives the work: it checks the data, loads
 * the texts, writes the header, then the body, and hands the result over as a temporary file. The
 * header opens the outer RTF group and the body closes it, so both must be written, once each and
 * in that order. The body refers by number to fonts, styles and lists which the header defines, so
 * the two change together.
 */
#include "documents/SchemaContratto.h"

#include "documents/ContestoAtti.h"
#include "documents/DocumentoStampa.h"

namespace {

// Gives the section names expected in the text file: four named parts plus Articolo1 to
// Articolo16, twenty in all. ScriveSchemaContratto asks for sections by these same spellings, so a
// renamed or added section must change in both places.
QStringList SezioniSchemaContratto()
{
    QStringList s = {QStringLiteral("Apertura"), QStringLiteral("Comparsi"), QStringLiteral("Premesse"),
                     QStringLiteral("Chiusura")};
    for (int a = 1; a <= 16; ++a)
        s << QStringLiteral("Articolo%1").arg(a);
    return s;
}
// These names are also the keys of the campi table in ScriveSchemaContratto. A new field needs an
// entry in both.
const QStringList CampiSchemaContratto = {QStringLiteral("Lavori"), QStringLiteral("Ente"), QStringLiteral("Ente2")};

// Subtitle of article a is at index a - 1. The fixed size rejects a seventeenth entry at compile
// time, but a removed entry would leave a null pointer at the end and an article with an empty
// subtitle.
const char* const SottotitoliArticoli[16] = {
    "(Premesse)",
    "(Oggetto dell'appalto)",
    "(Corrispettivo dell'appalto)",
    "(Obblighi dell'Appaltatore)",
    "(Risoluzione e recesso)",
    "(Clausola arbitrale)",
    "(Cauzione definitiva)",
    "(Polizza assicurativa)",
    "(Divieto di cessione del contratto)",
    "(Subappalto)",
    "(Obblighi dell'Appaltatore nei confronti dei propri lavoratori dipendenti)",
    "(Obblighi in materia di assunzioni obbligatorie)",
    "(Domicilio dell'appaltatore)",
    "(Spese contrattuali)",
    "(Registrazione)",
    "(Trattamento dei dati personali)",
};

// Body paragraph: justified, first line indented 567 twips (1 cm), 100 twips after it and one and
// a half line spacing, since 360 with slmult1 is 360/240. The leading \pard drops the settings of
// the paragraph before. It does not reset character formatting, which is why font and size are set
// in a group after it.
const QString ParagrafoSchema = QStringLiteral(
    "\\pard \\qj \\fi567\\li0\\ri0\\sa100\\sl360\\slmult1\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0"
    "\\itap0 ");
// Same spacing as the body paragraph, but centred and with \keepn, which holds a title on the page
// of the paragraph that follows.
const QString CentratoSchema =
    QStringLiteral("\\pard \\qc \\li0\\ri0\\sa100\\sl360\\slmult1\\keepn\\widctlpar\\faauto\\rin0\\lin0\\itap0 ");

// One level of a list definition: nfc the number kind (0 decimal, 2 lower roman, 4 lower
// letter, 255 no number: the level text alone), testo the level text after the number, rientro its left indent.
QString LivelloLista(int nfc, const QString& testo, int rientro, int sporgenza, bool grassetto, int modello)
{
    // The group opened here is closed by the last piece appended below, so the three parts form
    // one level only when taken together.
    QString livello = QStringLiteral("{\\listlevel\\levelnfc%1\\levelnfcn%1\\leveljc0\\leveljcn0\\levelfollow0"
                                     "\\levelstartat1\\levelspace0\\levelindent0{\\leveltext\\leveltemplateid%2")
                          .arg(nfc)
                          .arg(modello);
    // The level text starts with its length as two hex digits. Without a number "che" gives
    // \'03che and an empty levelnumbers. With a number, the placeholder \'00 counts as one
    // character, so "." gives length 02, and \'01 in levelnumbers says that the placeholder is the
    // first character.
    if (nfc == 255)
        livello += QStringLiteral("\\'%1%2;}{\\levelnumbers;}").arg(testo.size(), 2, 16, QLatin1Char('0')).arg(testo);
    else
        livello += QStringLiteral("\\'%1\\'00%2;}{\\levelnumbers\\'01;}")
                       .arg(testo.size() + 1, 2, 16, QLatin1Char('0'))
                       .arg(testo);
    // The negative first-line indent hangs the number to the left, and the tab stop equals the
    // left indent so that the text lines up. With rientro 927 and sporgenza 360 the number stands
    // at 567 and the text at 927.
    livello += (grassetto ? QStringLiteral("\\b ") : QString())
        + QStringLiteral("\\fi-%1\\li%2\\jclisttab\\tx%2\\lin%2 }").arg(sporgenza).arg(rientro);
    return livello;
}

// The five list definitions: the first level as each list needs it, the deeper ones lower
// letter, lower roman and decimal in turn, each followed by "." and 720 twips further in.
QString TabellaListeSchema()
{
    struct PrimoLivello {
        int nfc;
        const char* testo;
        int rientro;
        bool grassetto;
    };
    // Row l becomes list \ls(l + 1), so the order matters: the paragraphs written below name ls1,
    // ls3 and ls5. Their own indents, 720 for "che" and 927 for the other two, repeat the values
    // given here.
    const PrimoLivello primi[5] = {{255, "che", 720, true},
                                   {0, ".", 1287, false},
                                   {0, ")", 927, false},
                                   {4, ")", 720, false},
                                   {4, ")", 927, false}};
    QString t = QStringLiteral("{\\*\\listtable");
    for (int l = 0; l < 5; ++l) {
        const PrimoLivello& p = primi[l];
        // The list id 1100 + l, written at the end of the definition, is what the override table
        // refers to. Template ids step by ten for each list and add v for the deeper levels, so
        // with v at most 9 they stay distinct.
        t += QStringLiteral("{\\list\\listtemplateid%1\\listhybrid").arg(1200 + l);
        t += LivelloLista(p.nfc, QString::fromLatin1(p.testo), p.rientro, 360, p.grassetto, 68157000 + l * 10);
        static const int ciclo[3] = {4, 2, 0};
        for (int v = 2; v <= 9; ++v) {
            // Level 2 takes letters, 3 roman, 4 decimal, 5 letters again, up to roman at level 9.
            // For the first list, level 2 is indented 720 + 720 = 1440 twips and level 9 is
            // indented 6480.
            const int nfc = ciclo[(v - 2) % 3];
            t += LivelloLista(nfc, QStringLiteral("."), p.rientro + 720 * (v - 1), nfc == 2 ? 180 : 360, false,
                              68157000 + l * 10 + v);
        }
        t += QStringLiteral("{\\listname ;}\\listid%1}").arg(1100 + l);
    }
    // Closes the list table and opens the override table. Paragraphs select a list through \ls,
    // which is defined only here, so a list without an override could not be used.
    t += QStringLiteral("}{\\*\\listoverridetable");
    for (int l = 0; l < 5; ++l)
        t += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%2}").arg(1100 + l).arg(l + 1);
    return t + QStringLiteral("}");
}

// The paragraphs of a section: text, italic notes introducing an alternative, items of the
// numbered (ls3) and lettered (ls5) lists; in the premises the text lines are items led by
// "che" (ls1).
void ScriveCapoversiSchema(RtfScrittore& file, const QList<Capoverso>& capoversi, const CampiTesto& campi,
                           bool premesse = false)
{
    // Both counters live for one call, so the written numbers start again in each section. Within
    // a section they run on across notes and plain text, and independently of each other.
    int numero = 0, lettera = 0;
    for (const Capoverso& c : capoversi) {
        // The result goes into the RTF as it is, so it must already be valid RTF with the fields
        // filled in.
        const QString testo = TestiFissi::RtfCapoverso(c.testo, campi);
        TipoCapoverso tipo = c.tipo;
        // Only plain text turns into a "che" item. Notes, titles and numbered or lettered items in
        // the premises fall through to the switch and look as they do elsewhere.
        if (premesse && tipo == TipoCapoverso::Testo) {
            file.Riga(
                QStringLiteral("\\pard \\qj \\fi-360\\li720\\ri0\\sa100\\sl360\\slmult1\\widctlpar\\jclisttab\\tx720"
                               "\\faauto\\ls1\\adjustright\\rin0\\lin720\\itap0 {\\listtext\\pard\\plain \\b\\f1\\fs18 "
                               "che\\tab}{\\f1\\fs18 ")
                + testo + QStringLiteral("\\par }"));
            continue;
        }
        // There is no default case: a kind of paragraph added to the enumeration writes nothing
        // until it gets a case here.
        switch (tipo) {
        case TipoCapoverso::Numerato:
            // The \listtext group carries the number as plain text for readers that do not build
            // lists themselves. The text is joined after arg has run, so a percent sign followed
            // by a digit inside it is not taken for a placeholder.
            file.Riga(
                QStringLiteral("\\pard \\qj \\fi-360\\li927\\ri0\\sa100\\sl360\\slmult1\\widctlpar\\jclisttab\\tx927"
                               "\\faauto\\ls3\\adjustright\\rin0\\lin927\\itap0 {\\listtext\\pard\\plain \\f1\\fs18 %1)"
                               "\\tab}{\\f1\\fs18 ")
                    .arg(++numero)
                + testo + QStringLiteral("\\par }"));
            break;
        case TipoCapoverso::Lettera:
            // Letters run from a to z and then start at a again: the 27th item has lettera 26, and
            // 26 % 26 is 0.
            file.Riga(
                QStringLiteral("\\pard \\qj \\fi-360\\li927\\ri0\\sa100\\sl360\\slmult1\\widctlpar\\jclisttab\\tx927"
                               "\\faauto\\ls5\\adjustright\\rin0\\lin927\\itap0 {\\listtext\\pard\\plain \\f1\\fs18 %1)"
                               "\\tab}{\\f1\\fs18 ")
                    .arg(QChar(u'a' + lettera++ % 26))
                + testo + QStringLiteral("\\par }"));
            break;
        case TipoCapoverso::Nota:
            file.Riga(ParagrafoSchema + QStringLiteral("{\\i\\f1\\fs18 ") + testo + QStringLiteral("\\par }"));
            break;
        case TipoCapoverso::Titolo:
            file.Riga(CentratoSchema + QStringLiteral("{\\b\\f1\\fs18 ") + testo + QStringLiteral("\\par }"));
            break;
        case TipoCapoverso::Testo:
            file.Riga(ParagrafoSchema + QStringLiteral("{\\f1\\fs18 ") + testo + QStringLiteral("\\par }"));
            break;
        }
    }
}

} // namespace

// Writes everything that precedes the text and leaves the \rtf1 group open for
// ScriveSchemaContratto to close. Must come first in the file.
void ScriveIntestazioneSchemaContratto(RtfScrittore& file)
{
    file.Riga(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1040\\deflangfe1040"));
    // Fonts 0 to 2 are the ones the document uses by number; the body text selects f1, Arial,
    // explicitly because the default is f0.
    QString font =
        QStringLiteral("{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
                       "Roman;}{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"
                       "{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}");
    struct Famiglia {
        int primo;
        const char* tipo;
        int prq;
        const char* nome;
    };
    const Famiglia famiglie[3] = {
        {34, "froman", 2, "Times New Roman"}, {42, "fswiss", 2, "Arial"}, {50, "fmodern", 1, "Courier New"}};
    struct Variante {
        int scarto;
        int charset;
        const char* suffisso;
    };
    // The offsets are added to the first number of each family. They reach 7 at most and the
    // families start eight apart (34, 42, 50), so numbers never collide: Arial Greek is 42 + 3 =
    // 45.
    const Variante varianti[7] = {{0, 238, " CE"},       {1, 204, " Cyr"},      {3, 161, " Greek"}, {4, 162, " Tur"},
                                  {5, 177, " (Hebrew)"}, {6, 178, " (Arabic)"}, {7, 186, " Baltic"}};
    for (const Famiglia& f : famiglie) {
        for (const Variante& v : varianti)
            font += QStringLiteral("{\\f%1\\%2\\fcharset%3\\fprq%4 %5%6;}")
                        .arg(f.primo + v.scarto)
                        .arg(QString::fromLatin1(f.tipo))
                        .arg(v.charset)
                        .arg(f.prq)
                        .arg(QString::fromLatin1(f.nome), QString::fromLatin1(v.suffisso));
    }
    file.Riga(font + QStringLiteral("}"));
    // The empty entry before the first colour is index 0, the automatic colour. Counting from
    // there, 2 is blue and 12 is purple, the numbers used by the two hyperlink styles below;
    // inserting a colour earlier would shift them.
    file.Riga(QStringLiteral(
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
        "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
        "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
        "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}"));
    // The style sheet group opened here stays open over the next writes and closes after the
    // FollowedHyperlink style.
    file.Riga(QStringLiteral(
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\fs20"
        "\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\snext0 Normal;}"));
    file.Riga(QStringLiteral(
        "{\\s1\\qc \\li360\\ri0\\sa100\\sl360\\slmult1\\keepn\\nowidctlpar\\faauto\\outlinelevel0\\rin0\\lin360\\itap0 "
        "\\b\\f1\\fs18\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\sbasedon0 \\snext0 heading 1;}"));
    file.Riga(QStringLiteral("{\\*\\cs10 \\additive Default Paragraph Font;}"));
    file.Riga(
        QStringLiteral("{\\s15\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
                       "\\f2\\fs20\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\sbasedon0 \\snext15 Plain "
                       "Text;}"));
    file.Riga(QStringLiteral("{\\*\\cs16 \\additive \\ul\\cf2 \\sbasedon10 Hyperlink;}{\\*\\cs17 \\additive \\ul\\cf12 "
                             "\\sbasedon10 FollowedHyperlink;}}"));
    file.Riga(TabellaListeSchema());
    // The info group also spans two writes. Its values are constants, so page and word counts do
    // not follow the text actually printed.
    file.Riga(QStringLiteral("{\\info{\\title STAMPA DOCUMENTI PRODOTTA DAL PROGRAMMA DI CONTABILITA'}{\\author ING. "
                             "ZARVIDO QUESSONI - MONTEVARA}{\\operator QUESSONI ing. Zarvido}"));
    file.Riga(QStringLiteral("{\\creatim\\yr2003\\mo3\\dy15\\hr17\\min18}{\\revtim\\yr2003\\mo3\\dy15\\hr17\\min18}"
                             "{\\version2}{\\edmins7}{\\nofpages6}{\\nofwords2200}{\\nofchars12541}{\\*\\company  }"
                             "{\\nofcharsws0}{\\vern8249}}"));
    // Measures are in twips. The text width is 12242 - 2 * 1134 = 9974, and the signature blocks
    // at the end of the body are placed by indents that depend on it.
    file.Riga(QStringLiteral(
        "\\paperw12242\\paperh15842\\margl1134\\margr1134\\margt1417\\margb1600 \\deftab709\\widowctrl\\ftnbj\\aenddoc"
        "\\hyphhotz283\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\hyphcaps0\\formshade\\horzdoc"
        "\\dgmargin\\dghspace180\\dgvspace180\\dghorigin1134\\dgvorigin1417\\dghshow1\\dgvshow1\\jexpand\\viewkind1"
        "\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind"
        "\\lytcalctblwd\\lyttblrtgr\\lnbrkrule \\fet0\\sectd \\linex0\\footery1600\\sectdefaultcl "
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
        "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
        "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
        "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxta )}}"
        "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
        "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
        "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
        "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
        "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"));
}

// Returns the message for the user, which StampaSchemaContratto treats as a refusal unless it is
// empty. A value made only of spaces counts as missing. The second line of Ente is not required.
QString ControllaSchemaContratto(const DatiLavoroDocumenti& dati)
{
    QStringList manca;
    if (dati.Lavori.trimmed().isEmpty())
        manca << MancaDato::Lavori;
    if (dati.Ente[0].trimmed().isEmpty())
        manca << MancaDato::Ente;
    return MessaggioDatiMancanti(QStringLiteral("Lo Schema di Contratto d'Appalto"), manca);
}

// Writes the title page, the opening parts, the sixteen articles and the signatures, then closes
// the document. Needs the header already in the file and the texts already loaded.
void ScriveSchemaContratto(RtfScrittore& file, const DatiLavoroDocumenti& dati, const TestiFissi& testi)
{
    const CampiTesto campi = {{QStringLiteral("Lavori"), dati.Lavori},
                              {QStringLiteral("Ente"), dati.Ente[0]},
                              {QStringLiteral("Ente2"), dati.Ente[1].trimmed()}};
    // From here to the end of the title page, groups are opened by one write and closed by a later
    // one, often by a "\par }" that leads the next piece. Moving or dropping a single line would
    // unbalance the braces.
    file.Riga(CentratoSchema + QStringLiteral("{\\b\\f1\\fs24 Schema di"));
    file.Riga(QStringLiteral("\\par CONTRATTO DI APPALTO"));
    file.Riga(QStringLiteral("\\par }{\\f1\\fs24 per lavori di"));
    file.Riga(QStringLiteral("\\par "));
    file.Riga(QStringLiteral("\\par }{\\b\\f1\\fs24 ") + RtfTesto(dati.Lavori));
    file.Riga(QStringLiteral("\\par "));
    file.Riga(
        QStringLiteral("\\par }\\pard \\qc \\fi567\\li0\\ri0\\sb120\\keepn\\nowidctlpar\\faauto\\outlinelevel3\\rin0"
                       "\\lin0\\itap0 {\\b\\f1\\fs28  ")
        + RtfTesto(dati.Ente[0]));
    file.Riga(QStringLiteral("\\par }{\\f1 (") + RtfTesto(dati.Ente[1].trimmed()) + QStringLiteral(")"));
    file.Riga(QStringLiteral("\\par "));
    file.Riga(QStringLiteral("\\par }"));

    file.Riga(QStringLiteral("\\pard \\qr \\li0\\ri0\\sa100\\sl360\\slmult1\\widctlpar\\faauto\\rin0\\lin0\\itap0 "
                             "{\\f1\\fs18 N. di Rep. _____________\\par }"));
    file.Riga(CentratoSchema + QStringLiteral("{\\b\\f1\\fs18 REPUBBLICA ITALIANA\\par }"));
    ScriveCapoversiSchema(file, testi.Sezione(QStringLiteral("Apertura")), campi);
    file.Riga(CentratoSchema + QStringLiteral("{\\b\\f1\\fs18 SONO COMPARSI\\par }"));
    ScriveCapoversiSchema(file, testi.Sezione(QStringLiteral("Comparsi")), campi);
    // Accented letters in the fixed phrases are written as hex codes of code page 1252, declared
    // in the header: \'e0 is à and \'f2 is ò.
    file.Riga(ParagrafoSchema
              + QStringLiteral("{\\f1\\fs18 \\par Detti Comparenti, della cui identit\\'e0 personale sono certo, mi "
                               "chiedono di ricevere questo atto, ai fini del quale:\\par }"));
    // The heading style's character formatting stays inside the group: at the top it would
    // make the rest of the document bold.
    file.Riga(
        QStringLiteral("\\pard\\plain \\s1\\qc \\li360\\ri0\\sa100\\sl360\\slmult1\\keepn\\nowidctlpar\\faauto"
                       "\\outlinelevel0\\rin0\\lin360\\itap0 {\\b\\f1\\fs18\\lang1040\\langfe1040\\cgrid\\langnp1040"
                       "\\langfenp1040 PREMETTONO\\par }"));
    // The last argument turns the plain lines into items led by "che", which continue the sentence
    // begun by the heading above.
    ScriveCapoversiSchema(file, testi.Sezione(QStringLiteral("Premesse")), campi, true);
    file.Riga(ParagrafoSchema
              + QStringLiteral("{\\f1\\fs18 Tutto ci\\'f2 premesso, le Parti come sopra costituite, convengono e "
                               "stipulano quanto segue:\\par }"));
    for (int a = 1; a <= 16; ++a) {
        // A heading keeps with its text, so no article starts at the foot of a page.
        file.Riga(QStringLiteral("\\pard \\qc \\li0\\ri0\\sb240\\sa100\\sl360\\slmult1\\keepn\\widctlpar\\faauto"
                                 "\\outlinelevel1\\rin0\\lin0\\itap0 {\\b\\f1\\fs18 ARTICOLO %1\\par }")
                      .arg(a));
        file.Riga(CentratoSchema + QStringLiteral("{\\i\\f1\\fs18 ")
                  + RtfTesto(QString::fromUtf8(SottotitoliArticoli[a - 1])) + QStringLiteral("\\par }"));
        ScriveCapoversiSchema(file, testi.Sezione(QStringLiteral("Articolo%1").arg(a)), campi);
    }
    file.Riga(CentratoSchema
              + QStringLiteral("{\\b\\f1\\fs18 Spazio per eventuali postille inserite prima del completamento della "
                               "lettura dell'Atto\\par \\par \\par \\par }"));
    ScriveCapoversiSchema(file, testi.Sezione(QStringLiteral("Chiusura")), campi);
    // A right indent of 6005 leaves a column 9974 - 6005 = 3969 twips wide at the left margin, in
    // which these two signatures are centred. \keepn ties them to the paragraph of the third.
    file.Riga(
        QStringLiteral("\\pard \\qc \\li0\\ri6005\\sa100\\sl360\\slmult1\\keepn\\widctlpar\\faauto\\rin6005\\lin0"
                       "\\itap0 {\\b\\f1\\fs18 \\par IL RAPPRESENTANTE DEL COMUNE\\par \\par \\par \\par L'APPALTATORE"
                       "\\par }"));
    // The left indent of 6521 does the opposite and centres this signature in the remaining 3453
    // twips at the right.
    file.Riga(
        QStringLiteral("\\pard \\qc \\li6521\\ri0\\sa100\\sl360\\slmult1\\widctlpar\\faauto\\rin0\\lin6521\\itap0 "
                       "{\\b\\f1\\fs18 IL SEGRETARIO COMUNALE"));
    // The first brace closes the bold group of the signature, the second the \rtf1 group opened by
    // the header. Nothing may be written after this.
    file.Riga(QStringLiteral("\\par }}"));
}

// Returns true only when the last step, writing the temporary file, succeeds. Missing data and
// texts that fail to load both end it before any RTF is composed.
bool StampaSchemaContratto(const DatiLavoroDocumenti& dati, QString& percorso, Messaggi& messaggi)
{
    // Cleared before any check, so that after an early return the caller does not find the path of
    // an earlier print.
    percorso.clear();
    const QString rifiuto = ControllaSchemaContratto(dati);
    if (!rifiuto.isEmpty()) {
        // Missing data is reported as information, not as an error: the user has to complete the
        // job data and print again.
        messaggi.append({TipoMessaggio::Informazione, rifiuto});
        return false;
    }
    TestiFissi testi;
    if (!testi.Carica(FileTestiSchemaContratto, SezioniSchemaContratto(), CampiSchemaContratto, messaggi))
        return false;
    RtfScrittore file;
    ScriveIntestazioneSchemaContratto(file);
    ScriveSchemaContratto(file, dati, testi);
    return ScriveDocumentoTemporaneo(file, percorso, messaggi);
}
