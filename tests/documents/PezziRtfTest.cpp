// The fixed pieces every document shares, byte for byte, and the data they carry escaped.

#include "core/ImportoNetto.h"
#include "core/StatoProgramma.h"
#include "documents/Frontespizio.h"
#include "documents/PezziRtf.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// Joins the lines with CR LF, after the last one too, as RtfScrittore ends its lines. Comparisons
// made with it are exact, so a trailing space inside a literal counts.
QByteArray Righe(std::initializer_list<const char*> righe)
{
    QByteArray b;
    for (const char* r : righe)
        b += QByteArray(r) + "\r\n";
    return b;
}

} // namespace

TEST(PezziRtf, IntestazioneEBloccoInformazioni)
{
    RtfScrittore s;
    DatiLavoroDocumenti dati;
    // Two calls on one writer: the expected bytes are their outputs joined, in this order.
    // Swapping them or inserting another write between them changes the document.
    ScriveIntestazioneRtf(s, 1, 0, dati);
    ScriveIntestazioneRtf(s, 2, 0, dati);
    // Fixed text compared byte by byte, including the creation and revision dates, which are
    // constants and not the current time; that is what makes the comparison repeatable.
    const QByteArray atteso = Righe({
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1040",
        "{\\fonttbl",
        "{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}",
        "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}",
        "{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}",
        "}",
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
        "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;",
        "\\red255\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;"
        "\\red128\\green0\\blue128;\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
        "\\red192\\green192\\blue192;}",
        "{\\stylesheet",
        "{\\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid \\snext0 Normal;}",
        "{\\*\\cs10 \\additive Default Paragraph Font;}",
        "{\\s15\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040\\cgrid\\sbasedon0\\snext15 Plain Text;}",
        "{\\*\\cs16 \\additive \\ul\\cf2 \\sbasedon10",
        "Hyperlink;}{\\*\\cs17 \\additive \\ul\\cf12 \\sbasedon10 FollowedHyperlink;}",
        "}",
        "{\\info",
        "{\\title STAMPA DOCUMENTI PRODOTTA DAL PROGRAMMA DI CONTABILITA'}",
        "{\\author ING. ZARVIDO QUESSONI - MONTEVARA}{\\operator }",
        "{\\creatim\\yr1998\\mo2\\dy28\\hr3\\min33}",
        "{\\revtim\\yr1998\\mo2\\dy28\\hr3\\min33}",
        "{\\version2}{\\edmins0}{\\nofpages1}{\\nofwords63}{\\nofchars361}{\\*\\company  }",
        "{\\nofcharsws0}{\\vern73}",
        "}",
        "\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\deftab709\\widowctrl\\ftnbj\\aenddoc"
        "\\hyphhotz283\\hyphcaps0\\formshade\\viewkind4\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0"
        "\\headery709\\footery709\\colsx709\\endnhere\\sectdefaultcl",
    });
    EXPECT_EQ(s.Dati(), atteso);
    // The document's own group stays open for the writer.
    EXPECT_EQ(s.Profondita(), 1);
    // No unbalanced group was met while writing, which the depth alone would not show.
    EXPECT_EQ(s.Anomalie(), 0);
}

TEST(PezziRtf, TabellaDiTestataModo3ConDatiProtetti)
{
    RtfScrittore s;
    // Mode 3 writes the table without the document's start, so the test opens the group itself;
    // otherwise the depth checked at the end would not be 1.
    s.Riga(QStringLiteral("{\\rtf1"));
    DatiLavoroDocumenti dati;
    // Braces and backslashes are RTF syntax, so the data must come out as \{, \} and \\. Written
    // raw, a brace would open or close a group and the backslash would start a control word.
    dati.Ente[0] = QStringLiteral("Comune di {Alto}");
    dati.Ente[1] = QStringLiteral("Provincia di Sud\\Est");
    // Letters outside ASCII become code page 1252 escapes: à is e0 here, and the ƒ of the next
    // field is 83, which differs from its Unicode value.
    dati.Lavori = QStringLiteral("Scuola città");
    dati.Impresa = QStringLiteral("Edil ƒ S.r.l.");
    dati.Contratto = QStringLiteral("Rep. 12");
    ScriveIntestazioneRtf(s, 3, -1, dati);
    // Four table rows in fixed order: client, works, contractor, contract. The first line of the
    // client is a bold group of its own and the second a plain one, so the two are escaped
    // separately.
    const QByteArray atteso = Righe({
        "{\\rtf1",
        "\\trowd\\trgaph70\\clvertalt\\cltxlrtb\\cellx2552\\clvertalt\\cltxlrtb\\cellx8550",
        "\\pard\\plain\\s19\\qj\\ri71\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f2\\fs20\\lang1040\\cgrid",
        "{\\b\\i\\f1\\fs28 Ente Appaltante\\cell }",
        "\\pard \\s19\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright ",
        "{\\b\\f1\\fs26 Comune di \\{Alto\\} \\par }",
        "{\\f1 Provincia di Sud\\\\Est",
        "\\par",
        "\\cell }",
        "\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid ",
        "{\\row }",
        "{\\b\\i\\f1\\fs28 Lavori\\cell }",
        "\\pard \\s19\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright ",
        "{\\f1\\fs24 Scuola citt\\'e0",
        "\\par",
        "\\cell }",
        "\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid ",
        "{\\row }",
        "\\pard\\plain \\s19\\qj\\ri71\\nowidctlpar\\widctlpar\\intbl\\adjustright \\f2\\fs20\\lang1040\\cgrid ",
        "{\\b\\i\\f1\\fs28 Impresa\\cell }",
        "\\pard\\s19\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright ",
        "{\\f1\\fs24 Edil \\'83 S.r.l.",
        "\\par",
        "\\cell }",
        "\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid ",
        "{\\row }",
        "{\\b\\i\\f1\\fs28 Contratto\\cell }",
        "\\pard \\s19\\qj\\nowidctlpar\\widctlpar\\intbl\\adjustright ",
        "{\\f1\\fs24 Rep. 12",
        "\\par",
        "\\cell }",
        "\\pard\\plain \\nowidctlpar\\widctlpar\\intbl\\adjustright \\fs20\\lang1040\\cgrid",
        "{\\row }",
        "\\pard\\plain\\s19\\qj\\ri651\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040\\cgrid ",
        "{\\f1\\par }",
    });
    EXPECT_EQ(s.Dati(), atteso);
    EXPECT_EQ(s.Profondita(), 1);
    // Zero anomalies also proves that the braces in the client's name never reached the group
    // count.
    EXPECT_EQ(s.Anomalie(), 0);
}

TEST(PezziRtf, LogoUtenteDiDatiSbilanciatiNonChiudeIlDocumento)
{
    RtfScrittore s;
    s.Riga(QStringLiteral("{\\rtf1"));
    DatiLavoroDocumenti dati;
    // Chooses the user's own lines, which are inserted as RTF and not escaped; their braces
    // therefore count as real groups.
    dati.LogoUtente = true;
    // The fifth line opens a group that it never closes, the sixth is balanced. The user's lines
    // thus leave one group too many.
    dati.RigheLogo = {"a", "b", "c", "d", "{\\b Studio Rossi", "{\\i ingegneria}"};
    ScriveIntestazioneRtf(s, 3, 1, dati);
    EXPECT_EQ(s.Profondita(), 1);
    // After the lines come two closing braces, one of them making up for the group the fifth line
    // left open. Without it the following paragraphs would fall inside that group and the document
    // would end one level too deep.
    EXPECT_TRUE(s.Dati().contains("{\\b Studio Rossi\r\n{\\i ingegneria}\r\n}}\r\n{\\par\\par\\par\\par }\r\n"));
}

TEST(PezziRtf, IncrementiStampatiSulTotale)
{
    // The function reads currency, contract and current bill from program-wide state, so these are
    // assigned before the call; just the descriptions travel in dati.
    ValutaLavoro = QStringLiteral("Euro");
    ContrattoLavoro.Incrementi[0] = QStringLiteral("10");
    ContrattoLavoro.Incrementi[1] = QStringLiteral("-5");
    // -1 switches the increments on; the second half of the test uses 0 for off.
    ImportiConIncrementi = -1;
    PercorsoCorrente = CartellaProva() + QStringLiteral("/L_Vlm/Progetto01");
    SlotCorrente = 1;
    DatiLavoroDocumenti dati;
    dati.DescrizioniIncrementi[0] = QStringLiteral("D1");
    dati.DescrizioniIncrementi[1] = QStringLiteral("D2");
    RtfScrittore s;
    s.Riga(QStringLiteral("{\\rtf1"));
    // Both are passed to be changed: the amount becomes the new total and the height grows by the
    // space of the printed lines, so the caller can go on paginating.
    double importo = 1000, altezza = 0;
    ScriveIncrementi(s, importo, altezza, true, dati);
    // The percentages are applied in turn, not to the same base: 1000 + 10% = 1100, then 5% of
    // 1100 is 55, giving 1045. Adding them first would give 1050.
    EXPECT_DOUBLE_EQ(importo, 1045);
    // Compared with a tolerance, since the height is a floating-point value not exactly
    // representable.
    EXPECT_NEAR(altezza, 2.586, 1e-9);
    // The sign chooses the word, "Incremento" or "Decremento", and stays on the percentage and the
    // amount. Each line shows the base it was computed on, 1.000,00 and then 1.100,00.
    EXPECT_EQ(s.Dati(),
              Righe({"{\\rtf1", "\\pard\\s15\\ql\\li567\\ri706\\widctlpar\\tqr\\tx8505\\tqr\\tx10550",
                     "{\\par\\b\\f1 Incremento per D1:\\par}", "{\\b\\f1     1.000,00 x 10%\\tab \\'80\\tab 100,00}",
                     "{\\par\\b\\f1 Decremento per D2:\\par}", "{\\b\\f1     1.100,00 x -5%\\tab \\'80\\tab -55,00}",
                     "\\par\\tab\\tab ================", "{\\par\\b\\f1 S O M M A N O\\tab \\'80\\tab 1.045,00}"}));
    // With the switch off nothing is applied nor printed.
    ImportiConIncrementi = 0;
    // A new writer without the opening line, so that an empty buffer proves nothing at all was
    // written.
    RtfScrittore vuoto;
    // The first call left 1045 here, so the starting amount is restored before the second one.
    importo = 1000;
    ScriveIncrementi(vuoto, importo, altezza, true, dati);
    EXPECT_DOUBLE_EQ(importo, 1000);
    EXPECT_TRUE(vuoto.Dati().isEmpty());
}

TEST(PezziRtf, ImportiDelFrontespizio)
{
    ValutaLavoro = QStringLiteral("Euro");
    ImportiRiferimento p;
    // The figures must agree with each other: 10% of 100000 − 3000 = 97000 is 9700, and 100000 −
    // 9700 = 90300. The discount is passed as a negative amount.
    p.lordo = 100000;
    p.sicurezza = 3000;
    p.ribasso = -9700;
    p.netto = 90300;
    // The caption carries its sign, but the printed line shows "10%" without it; the minus appears
    // on the amount.
    p.didascalia = QStringLiteral("-10");
    RtfScrittore s;
    s.Riga(QStringLiteral("{\\rtf1"));
    // The last text argument goes right after \pard\s15 in the paragraph of the amounts; the
    // second call passes none.
    ScriveImportiFrontespizio(s, QString(), QStringLiteral("\\li709"), p);
    // "Importo soggetto a ribasso" is not a field of p: the printed 97.000,00 is the gross amount
    // less safety. \'80 is the euro sign in code page 1252, used because the currency is set to
    // Euro.
    const QByteArray atteso = Righe({
        "{\\rtf1",
        "\\pard\\s15\\ri-2\\nowidctlpar\\widctlpar\\adjustright ",
        "{\\f1\\fs22 _____________________________________________________________________ \\par }",
        "\\pard\\s15\\li709\\ri565\\nowidctlpar\\widctlpar\\tldot\\tx6600\\tqr\\tx8238\\adjustright",
        "{\\f1 Importo dei Lavori a Base d'Asta\\tab \\'80\\tab 100.000,00 \\par }",
        "{\\f1\\ Importo Oneri di Sicurezza\\tab \\'80\\tab 3.000,00 \\par }",
        "{\\f1 Importo soggetto a ribasso \\tab \\'80\\tab 97.000,00 \\par }",
        "{\\f1 Ribasso Contrattuale = 10%\\tab \\'80\\tab -9.700,00 \\par }",
        "{\\f1\\ul Importo di Contratto compreso Sicurezza \\tab \\'80\\tab 90.300,00 \\par }",
    });
    EXPECT_EQ(s.Dati(), atteso);
    // Without safety and labour the contract line has no words after it.
    p.sicurezza = 0;
    // Opens no document group, because just a fragment of the output is searched.
    RtfScrittore t;
    ScriveImportiFrontespizio(t, QString(), QString(), p);
    EXPECT_TRUE(t.Dati().contains("{\\f1\\ul Importo di Contratto \\tab "));
}

TEST(PezziRtf, TitoliDeiFrontespizi)
{
    OpzioniFrontespizio o;
    o.dataSal = QStringLiteral("30/06/2024");
    EXPECT_EQ(TitoloDelCodice(QStringLiteral("cmp"), 0, o).titolo, QStringLiteral("COMPUTO METRICO LAVORI"));
    // Both flags are set, and the final statement takes precedence: the title becomes "STATO
    // FINALE DEI LAVORI" and the subtitle uses the date given above.
    o.ultimo = o.finale = true;
    const TitoloFrontespizio sal = TitoloDelCodice(QStringLiteral("sal"), 3, o);
    EXPECT_EQ(sal.titolo, QStringLiteral("STATO FINALE DEI LAVORI"));
    EXPECT_EQ(sal.sottotitolo, QStringLiteral("a tutto il 30/06/2024"));
    // ultimo stays true from before, and it alone adds "ed Ultimo" to the subtitle of the booklet.
    o.finale = false;
    EXPECT_EQ(TitoloDelCodice(QStringLiteral("lib"), 2, o).sottotitolo,
              QStringLiteral("relativo al S.A.L. n° 2 ed Ultimo"));
    // With number 0 the register gets the title of a sample document instead of a numbered one.
    EXPECT_EQ(TitoloDelCodice(QStringLiteral("reg"), 0, o).titolo,
              QStringLiteral("Documento tipo Registro di Contabilità"));
    // The options are filled by position, so a field added or moved in OpzioniFrontespizio shifts
    // these values without a change here.
    EXPECT_EQ(TitoloDelCodice(QStringLiteral("sospensione"), 1, OpzioniFrontespizio{false, false, {}, false, 2}).scala,
              120);
}

TEST(PezziRtf, FirmeEDataInLettere)
{
    DatiLavoroDocumenti dati;
    // Name and qualification share one string, divided by a comma; the list expected below keeps
    // what precedes it and joins the names with a comma of its own.
    dati.Progettisti = {QStringLiteral("Mario Rossi, ingegnere"), QStringLiteral("Anna Bianchi, architetto")};
    // Says that designers and site management are the same people, so the second list is expected
    // equal to the first, although no separate names are given for it.
    dati.ProgettoDirezione = true;
    QString p, d;
    ElencaProfessionisti(p, d, true, dati);
    EXPECT_EQ(p, QStringLiteral("Mario Rossi, Anna Bianchi"));
    EXPECT_EQ(d, p);
    // The layouts differ, so what is checked is the rule they share: a signature block closes the
    // groups it opens and leaves the document's own open. The last code, "altro", is there to try
    // a value unlike the others.
    for (const QString& codice :
         {QStringLiteral("S0"), QStringLiteral("S2"), QStringLiteral("Lib"), QStringLiteral("T1"), QStringLiteral("L"),
          QStringLiteral("C"), QStringLiteral("altro")}) {
        // A writer for each code, so that an unbalanced block cannot hide behind the one before
        // it.
        RtfScrittore s;
        s.Riga(QStringLiteral("{\\rtf1"));
        ScriveFirme(s, codice, dati);
        EXPECT_EQ(s.Profondita(), 1) << codice.toStdString();
        EXPECT_EQ(s.Anomalie(), 0) << codice.toStdString();
    }
    RtfScrittore s;
    // A date of zeros means "not set" and writes nothing, not even an empty line; the same writer
    // can then be used for the real date.
    ScriveDataInLettere(s, QStringLiteral("00/00/0000"));
    EXPECT_TRUE(s.Dati().isEmpty());
    ScriveDataInLettere(s, QStringLiteral("05/03/2024"));
    // Month 03 is spelled out in capitals in its own group. The output is streamed on failure
    // because the text around it is not compared.
    EXPECT_TRUE(s.Dati().contains("{\\i\\b\\f1\\fs20 MARZO}")) << s.Dati().constData();
    EXPECT_TRUE(s.Dati().contains("{\\f1\\fs20  del mese di }"));
}
