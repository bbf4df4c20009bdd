// The analyses document: the table of an analysis with its successive rounded additions, the
// page break between analyses of one document, the new price of the contract-price window,
// and every analysis of an archive text in one document.

#include "ComputiDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/StampaAnalisi.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/analisi/PrezzoContratto.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// An analysis as the analysis window shows it: 105,00 + 5,25 + 29,50 = 139,75.
SchedaAnalisi SchedaProvaAnalisi(const QString& sicurezza = QStringLiteral("2.00"))
{
    SchedaAnalisi s;
    s.codice = QStringLiteral("NP.001");
    // Each CRLF is expected as one \par, so the two that end the text give \par\par before the
    // closing brace. The braces around C25/30 have to be escaped, or they would open and close a
    // group of the RTF.
    s.descrizione = QStringLiteral("Calcestruzzo {C25/30}\r\nper fondazioni\r\n\r\n");
    // The amounts are typed, not worked out here, so they must agree by hand: 3 × 15,00 = 45,00
    // and 0,960 × 62,50 = 60,00, which together make the 105,00 of this part.
    s.parti[0] = {{QStringLiteral("Cemento"), QStringLiteral("q"), QStringLiteral("3.000"), QStringLiteral("15,00"),
                   QStringLiteral("45,00")},
                  {QStringLiteral("Ghiaia"), QStringLiteral("mc"), QStringLiteral("0.960"), QStringLiteral("62,50"),
                   QStringLiteral("60,00")}};
    // In a percentage row the price column holds the base: 5 % of the 105,00 of materials is 5,25.
    s.parti[1] = {{QStringLiteral("Trasporto"), QStringLiteral("%"), QStringLiteral("5.00"), QStringLiteral("105,00"),
                   QStringLiteral("5,25")}};
    s.parti[2] = {{QStringLiteral("Operaio comune"), QStringLiteral("h"), QStringLiteral("1.000"),
                   QStringLiteral("29,50"), QStringLiteral("29,50")}};
    // One number for each part, in the same order. If a row above changes, its total here, totale
    // and the figures expected by the test have to change with it.
    s.totaliParti = {105.0, 5.25, 29.5};
    s.sicurezza = sicurezza;
    s.totale = QStringLiteral("139,75");
    s.prezzo = QStringLiteral("180,00");
    // 29,50 of labour on a price of 180,00 is 16,39 %. The profit amount has the same digits, but
    // is written with a comma, so the two checks don't answer for each other.
    s.manodopera = QStringLiteral("16.39");
    // The additions reach 180,32 against a price of 180,00: the −0,32 is that difference, and the
    // document must show it.
    s.nota = QStringLiteral("2-0,32");
    return s;
}

// Closes the document and returns the bytes of the file at the path that Chiude fills in, so the
// analyses have to be written before this call. VerificaRtf passes with an empty string; any other
// answer is printed by the failed check.
QByteArray DocumentoProvaAnalisi(DocumentoAnalisi& d)
{
    QString percorso;
    Messaggi messaggi;
    EXPECT_TRUE(d.Chiude(percorso, messaggi));
    const QByteArray rtf = LeggeByteProva(percorso);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    return rtf;
}

} // namespace

// Two analyses that differ only in the safety rate go into one document. The text is then cut at
// the first \page, so that the amounts of each analysis are looked for in its own half and can't
// be found in the other.
TEST(StampaAnalisi, AggiunteArrotondateUnaDopoLAltra)
{
    // This path is global program state: setting it before the document is made keeps the test
    // independent of the ones run earlier.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    DocumentoAnalisi d;
    d.ScriveAnalisi(SchedaProvaAnalisi());
    d.ScriveAnalisi(SchedaProvaAnalisi(QStringLiteral("0.00")));
    EXPECT_EQ(d.ContaAnalisi(), 2);
    const QByteArray rtf = DocumentoProvaAnalisi(d);
    EXPECT_TRUE(rtf.contains("\r\n\\paperw11906\\paperh16838\\margl1418\\margr1418\\margt1021\\margb1134 \\deftab709"
                             "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1\\viewscale75"
                             "\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709\\colsx709\\endnhere"
                             "\\sectdefaultcl\r\n"));
    // The first analysis opens the document, the second a page.
    EXPECT_EQ(rtf.count("{\\ul ANALISI PREZZO NP.001}\r\n"), 1);
    // One title of each form: a page break before the first analysis, or a missing one before the
    // second, would change one of the two counts.
    EXPECT_EQ(rtf.count("{\\page\\ul ANALISI PREZZO NP.001}\r\n"), 1);
    EXPECT_TRUE(rtf.contains("{\\fs22\\cgrid0 Calcestruzzo \\{C25/30\\}\\par per fondazioni\\par\\par }\r\n"));
    EXPECT_TRUE(rtf.contains("{\\b\\i\\f1\\fs22  TRASPORTO e NOLI:\\cell }"));
    EXPECT_TRUE(rtf.contains("{\\f1 Ghiaia\\cell }"));
    EXPECT_TRUE(rtf.contains("{\\b\\f1\\fs22 139,75\\cell }"));
    // 139,75 × 2% = 2,795 → 2,80; 142,55 × 15% = 21,3825 → 21,38; 163,93 × 10% = 16,393 → 16,39.
    const QByteArray prima = rtf.left(rtf.indexOf("\\page"));
    // 2,795 is an exact tie and must go up. Rounded to 2,79 it would give 142,54, then 163,92 and
    // 180,31, and three of these amounts would be missing. The start of the group is part of the
    // searched text, so 2,80 can't match the tail of a longer number.
    for (const char* importo : {"2,80", "142,55", "21,38", "163,93", "16,39", "180,32"})
        EXPECT_TRUE(prima.contains(QByteArray("{\\b\\f1\\fs22 ") + importo + "\\cell }")) << importo;
    EXPECT_TRUE(prima.contains("{\\f1 Incidenza Sicurezza 2.00%\\cell }"));
    // The helper sets no rate for general expenses or profit: the 15 % here and the 10 % behind
    // 16,39 come from elsewhere.
    EXPECT_TRUE(prima.contains("{\\f1 Aumento del 15.00% per Spese Generali\\cell }"));
    // \~ is a non-breaking space and \'80 the euro sign in Windows-1252.
    EXPECT_TRUE(prima.contains("{\\f1 Sommano\\~\\~ \\'80\\~\\cell }"));
    EXPECT_TRUE(prima.contains("{\\b\\f1\\fs22 -0,32}{\\f1 \\cell }"));
    EXPECT_TRUE(prima.contains("{\\b\\f1\\fs22 180,00\\cell }"));
    EXPECT_TRUE(prima.contains("{\\b\\f1 Incidenza Manodopera = 16.39%\\par \\par Note:\\par }"));
    // No safety: an empty amount and the total unchanged; 139,75 × 15% = 20,9625 → 20,96.
    const QByteArray seconda = rtf.mid(rtf.indexOf("\\page"));
    // The label and the empty amount are searched as one run, with the paragraph settings between
    // them, because an empty cell found on its own could belong to another row.
    EXPECT_TRUE(seconda.contains("{\\f1 Incidenza Sicurezza 0.00%\\cell }\r\n"
                                 + QByteArray("\\pard\\plain\\nowidctlpar\\widctlpar\\intbl\\adjustright\\f1\\fs20\\lan"
                                              "g1040\\cgrid\\qr \r\n{\\b\\f1\\fs22 \\cell }")));
    // 139,75 + 20,96 = 160,71. General expenses are lower than the 21,38 of the first analysis
    // because no safety has entered their base.
    for (const char* importo : {"139,75", "20,96", "160,71"})
        EXPECT_TRUE(seconda.contains(QByteArray("{\\b\\f1\\fs22 ") + importo + "\\cell }")) << importo;
    EXPECT_TRUE(rtf.endsWith("{\\par }\r\n}\r\n"));
}

// Prints a new price fixed by agreement and checks how its title is formed and that the agreed
// figure reaches the document.
TEST(StampaAnalisi, NuovoPrezzoConLaGiustificazione)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    // Three sources for the title: a number that already has its prefix stays as it is, a bare 7
    // becomes Np7, and an empty number gives way to the code NP.COD.
    const struct {
        const char* numero;
        const char* titolo;
    } casi[] = {{"Np001", "Np001"}, {"7", "Np7"}, {"", "NP.COD"}};
    for (const auto& caso : casi) {
        NuovoPrezzoContratto n;
        n.codice = QStringLiteral("NP.COD");
        n.numero = QString::fromUtf8(caso.numero);
        n.descrizione = QStringLiteral("Nuovo prezzo");
        n.unita = QStringLiteral("mc");
        n.prezzoProgetto = QStringLiteral("100,00");
        CalcoloPrezzoContratto c;
        // The new price is loaded first, then the method is chosen, then the figure for that
        // method is given: 92,50 against a project price of 100,00.
        c.Avvia(n, {});
        c.ImpostaMetodo(MetodoContratto::Concordato);
        c.ImpostaConcordato(QStringLiteral("92,50"));
        QString percorso;
        Messaggi messaggi;
        ASSERT_TRUE(StampaAnalisiNuovoPrezzo(c, percorso, messaggi));
        const QByteArray rtf = LeggeByteProva(percorso);
        EXPECT_EQ(VerificaRtf(rtf), QString());
        EXPECT_TRUE(rtf.contains(QByteArray("{\\ul ANALISI PREZZO ") + caso.titolo + "}\r\n")) << caso.titolo;
        EXPECT_TRUE(rtf.contains("concordato"));
        EXPECT_TRUE(rtf.contains("92,50"));
        // An agreed price isn't summed from parts, so no grand total may appear.
        EXPECT_FALSE(rtf.contains("TOTALE COMPLESSIVO"));
    }
}

// Builds an archive of three articles, two with an analysis, and prints it from its text form.
TEST(StampaAnalisi, TutteLeAnalisiDiUnArchivio)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    // Each part is a title and its total, \x01, rows of five fields each ended by a tab, then
    // \x02. The literal is broken after \x01 and \x02 where a hexadecimal digit follows: joined to
    // the C of Cemento or the 1 of 139,75, the escape would take in those characters too. The
    // 21,38 near the end is 15 % of 142,55, so it already counts the safety.
    const QString analisi = QString::fromLatin1("MATERIALI\t105,00\x01"
                                                "Cemento tipo 325\tq\t3.000\t15,00\t45,00\tGhiaia\tmc\t0.960\t62,50\t"
                                                "60,00\t\x02"
                                                "TRASPORTO E NOLI\t5,25\x01Trasporto\t%\t5.00\t105,00\t5,25\t\x02"
                                                "MANO D'OPERA\t29,50\x01Operaio comune\th\t1.000\t29,50\t29,50\t\x02"
                                                "139,75\t15.00\t21,38\t10.00\t16,39\t177,63\t");
    ArchivioArticoli archivio;
    for (const char* codice : {"NP.001", "NP.002"}) {
        BloccoArticolo a;
        a.intestazione =
            IntestazioneArticolo(QString::fromLatin1(codice), QStringLiteral("mc"), QStringLiteral("177.63"));
        a.testoEsteso = QStringLiteral("Calcestruzzo ") + QString::fromLatin1(codice);
        // The analysis follows the line of the incidences, which gives the safety of 2 % used
        // below. The labour share agrees with the price: 29,50 on 177,63 is 16,61 %.
        a.incidenze = RigoIncidenze(QStringLiteral("16.61"), QStringLiteral("2")) + QStringLiteral("\r\n") + analisi;
        archivio.articoli << a;
    }
    BloccoArticolo senza;
    senza.intestazione = IntestazioneArticolo(QStringLiteral("NP.003"), QStringLiteral("mq"), QStringLiteral("5"));
    senza.testoEsteso = QStringLiteral("Senza analisi");
    // Incidences alone, with no analysis after them, must not make this article count as one to
    // print.
    senza.incidenze = RigoIncidenze(QStringLiteral("10"), QStringLiteral("1"));
    archivio.articoli << senza;
    QString percorso;
    Messaggi messaggi;
    // The result counts the analyses printed, not the articles read: three go in, two come out.
    EXPECT_EQ(StampaAnalisiArchivio(ComponeArchivio(archivio), QStringLiteral("Euro"), 2, percorso, messaggi), 2);
    const QByteArray rtf = LeggeByteProva(percorso);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_TRUE(rtf.contains("{\\ul ANALISI PREZZO NP.001}"));
    EXPECT_TRUE(rtf.contains("{\\page\\ul ANALISI PREZZO NP.002}"));
    EXPECT_FALSE(rtf.contains("NP.003"));
    // The safety of the block (2%) comes first: 139,75 + 2,80.
    EXPECT_TRUE(rtf.contains("{\\b\\f1\\fs22 142,55\\cell }"));
    // An archive without analyses writes nothing.
    EXPECT_EQ(StampaAnalisiArchivio(ComponeBloccoArticolo(senza), QStringLiteral("Euro"), 2, percorso, messaggi), 0);
    // percorso still held the path of the first document, so this also proves that the call clears
    // it.
    EXPECT_TRUE(percorso.isEmpty());
}

// Collects the text of the analyses a job needs, from its internal prices and from the user
// tariffs its items refer to, with the reading of the tariffs replaced by a lambda.
TEST(StampaAnalisi, AnalisiDelLavoroDaiPrezziInterniEDalleTariffeUtente)
{
    const QString lavoro = CartellaProva() + QStringLiteral("/Analisi_Vlm");
    ScriveFileProva(lavoro + QStringLiteral("/0_In1"),
                    {QStringLiteral("Art. NP.001 mc") + Segno::Prezzo + QStringLiteral("10.00/9.00"),
                     QStringLiteral("Interno"), Marche(QStringLiteral("@A@Manodopera=10.00% Sicurezza=1.00%")),
                     Marche(QStringLiteral("MATERIALI\t10,00@Z@")), QString(), QString()});
    TabellaVoci voci;
    const QString utente = Marche(QStringLiteral("@S@Lavori Propri"));
    // LP.2 comes twice and before LP.1, to show that repeats are dropped and that the result
    // doesn't follow the order of the items. X.9 belongs to a tariff without the user mark and
    // must not be asked for.
    for (const char* codice : {"LP.2", "LP.1", "LP.2", "X.9"}) {
        QStringList c(NumeroColonneVoci);
        c[ColArticolo] = QString::fromLatin1(codice);
        c[ColTariffa] = QString::fromLatin1(codice) == QLatin1String("X.9") ? QStringLiteral("Listino") : utente;
        c[ColChiave] = c[ColTariffa] + c[ColArticolo] + Segno::Separatore2;
        voci.AggiungeRiga(c);
    }
    int letture = 0;
    // Each article has a short text after its closing mark, which must be left out. LP.1 has
    // incidences but no analysis, and its block is still expected in the result.
    const QString archivio = QStringLiteral("Art. LP.1 mq") + Segno::Prezzo
        + Marche(QStringLiteral("5\r\nPrimo\r\n@A@Manodopera=1.00% "
                                "Sicurezza=0.00%@Z@\r\nBreve\r\n"))
        + QStringLiteral("Art. LP.2 mq") + Segno::Prezzo
        + Marche(QStringLiteral("6\r\nSecondo\r\n@A@Manodopera=2.00% Sicurezza=0.00%"))
        + Marche(QStringLiteral("\r\nANALISI@Z@\r\nBreve\r\n"));
    // Stands in for the archive on disk: it counts the calls and fails the test if a tariff other
    // than the user's is requested.
    const QString testo = TestoAnalisiLavoro(voci, lavoro, [&](const QString& tariffa, const QString&) {
        ++letture;
        EXPECT_EQ(tariffa, utente);
        return archivio;
    });
    // The internal prices first, then each article of a user tariff once, up to its "»"; the
    // archive read once for all its articles.
    EXPECT_EQ(letture, 1);
    // The whole text is compared, so a stray Breve, a blank line from the end of the internal file
    // or a second LP.2 would fail here.
    EXPECT_EQ(
        testo,
        QStringLiteral("Art. NP.001 mc") + Segno::Prezzo
            + Marche(QStringLiteral("10.00/9.00\r\nInterno\r\n@A@Manodopera=10.00% Sicurezza=1.00%\r\nMATERIALI\t10,"
                                    "00@Z@\r\nArt. LP.1 mq"))
            + Segno::Prezzo
            + Marche(QStringLiteral("5\r\nPrimo\r\n@A@Manodopera=1.00% Sicurezza=0.00%@Z@\r\nArt. LP.2 mq"))
            + Segno::Prezzo
            + Marche(QStringLiteral("6\r\nSecondo\r\n@A@Manodopera=2.00% Sicurezza=0.00%\r\nANALISI@Z@")));
}
