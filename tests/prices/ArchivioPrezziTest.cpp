#include "SupportoPrezzi.h"

#include "prices/archivi/ArchivioPrezzi.h"

#include <gtest/gtest.h>

// Texts: "|" for "¨", "<" ">" for "«" "»", "~" for code 160, "\n" for CR LF (SupportoPrezzi.h).

TEST(BloccoArticolo, SeparaCodiceIntestazione)
{
    struct Caso {
        const char* testo;
        const char* codice;
        const char* unita;
        const char* prezzo;
    } casi[] = {
        {"Art. A.01.001 a corpo|12.50", "A.01.001 a", "corpo", "12.50"},
        {"Art. A.01.001~a corpo|12.50", "A.01.001", "a corpo", "12.50"},
        {"Art. E.01.010*Mq|3.20", "E.01.010", "Mq", "3.20"},
        {"Art. Titolo|", "Titolo", "", ""},
        {"Art.   E.02.001   Mc|*45.00", "E.02.001", "Mc", "*45.00"},
        {"Art. Pft002 Mq|12.50/11.00", "Pft002", "Mq", "12.50/11.00"},
        {"Art. CdO.01  %%|850.00/850.00", "CdO.01", "%%", "850.00/850.00"},
        {"Art. Mq|1.00", "", "Mq", "1.00"},
        {"Art. B.01 Kg|2.00\nTesto lungo|con segno", "B.01", "Kg", "2.00"},
        {"E.03 Ml|7.10", "E.03", "Ml", "7.10"},
    };
    for (const auto& c : casi) {
        QString unita = QStringLiteral("?"), prezzo = QStringLiteral("?");
        EXPECT_EQ(SeparaCodice(T(c.testo), unita, prezzo), T(c.codice)) << c.testo;
        EXPECT_EQ(unita, T(c.unita)) << c.testo;
        EXPECT_EQ(prezzo, T(c.prezzo)) << c.testo;

        // "œ" is read as "¨".
        QString alias = T(c.testo);
        alias.replace(Marcatori::Prezzo, Marcatori::PrezzoAlias);
        QString u2, p2;
        EXPECT_EQ(SeparaCodice(alias, u2, p2), T(c.codice)) << c.testo;
        EXPECT_EQ(u2, unita);
    }

    // No mark at all: no code, unit and price left as they were.
    QString unita = QStringLiteral("Mq"), prezzo = QStringLiteral("1");
    EXPECT_EQ(SeparaCodice(QStringLiteral("Art. A.01 Mq 12.50"), unita, prezzo), QString());
    EXPECT_EQ(unita, QStringLiteral("Mq"));
    EXPECT_EQ(prezzo, QStringLiteral("1"));

    // The code of a price without code is the character of code 1.
    EXPECT_EQ(
        SeparaCodice(IntestazioneArticolo(QString(Marcatori::SenzaCodice), QStringLiteral("N"), QStringLiteral("5.00")),
                     unita, prezzo),
        QString(Marcatori::SenzaCodice));
}

TEST(BloccoArticolo, IntestazioniComposte)
{
    EXPECT_EQ(IntestazioneArticolo(QStringLiteral("E.01.001"), QStringLiteral("Mq"), QStringLiteral("12.50")),
              T("Art. E.01.001 Mq|12.50"));
    EXPECT_EQ(IntestazioneCorpoDopera(QStringLiteral("A1"), QStringLiteral("850.00")), T("Art. A1  %%|850.00/850.00"));
    EXPECT_EQ(BloccoIncidenze(QStringLiteral("25"), QStringLiteral("")), T("<Manodopera=25% Sicurezza=0.00%>"));
    EXPECT_EQ(BloccoIncidenze(QStringLiteral("0"), QStringLiteral("3,5")), T("<Manodopera=0.00% Sicurezza=3.5%>"));
    EXPECT_EQ(BloccoIncidenze(QStringLiteral("12.5"), QStringLiteral("2"), QStringLiteral("MATERIALI\t10,00")),
              T("<Manodopera=12.5% Sicurezza=2%\nMATERIALI\t10,00>"));
}

TEST(BloccoArticolo, IncidenzeDelBlocco)
{
    struct Caso {
        const char* blocco;
        const char* atteso;
    } casi[] = {
        {"<Manodopera=25% Sicurezza=3.5%>", "025.00003.50"},
        {"<Manodopera=0.00% Sicurezza=0.00%>", "000.00000.00"},
        {"<Manodopera=100% Sicurezza=12.345%>", "100.00012.35"},
        {"<Manodopera=7.5% Sicurezza=1%\nMATERIALI\t1=2%\t>", "007.50001.00"},
        {"testo prima <Manodopera=40% Sicurezza=2%> e dopo", "040.00002.00"},
        {"<>", ""},
        {"nessun blocco", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(IncidenzeDaBlocco(T(c.blocco)), QString::fromUtf8(c.atteso)) << c.blocco;

    EXPECT_EQ(FormattaIncidenza(0.125), QStringLiteral("000.13"));
    EXPECT_EQ(FormattaIncidenza(-3.5), QStringLiteral("-003.50"));
}

TEST(BloccoArticolo, ArchivioRilettoByteperByte)
{
    const char* testi[] = {
        // Program layout: records joined by CR LF, empty short texts, final CR LF.
        "Art. E.01.001 Mq|12.50\nPrimo articolo\nsu due righe\n<Manodopera=25.00% Sicurezza=3.00%>\n\n"
        "Art. E.01.002 Mc|45.00\nSecondo\n<>\n\n",
        // Internal prices with short texts and an analysis; no final CR LF.
        "Art. Np001 Mq|12.50/11.00\nTesto esteso\n<Manodopera=10% Sicurezza=2%\nMATERIALI\t5,00\t>\nRidotto\n"
        "Art. Np002 Kg|1.00/1.00\nAltro\n<Manodopera=0.00% Sicurezza=0.00%>\nRidotto 2\nseconda riga",
        // A record without short-text line, one without incidence block, text before the first header.
        "Titolo dell'archivio\n\nArt. A Mq|1.00\nLungo\n<>\nArt. B Kg|2.00\nSenza blocco\n",
        // Empty long text, header alone at the end.
        "Art. C N|3.00\n\n<>\nbreve\nArt. D N|4.00",
        "",
    };
    for (const char* s : testi) {
        const QString testo = T(s);
        EXPECT_EQ(ComponeArchivio(DivideArchivio(testo)), testo) << s;
    }

    const ArchivioArticoli a = DivideArchivio(T(testi[1]));
    ASSERT_EQ(a.articoli.size(), 2);
    EXPECT_EQ(a.articoli[0].Codice(), QStringLiteral("Np001"));
    EXPECT_EQ(a.articoli[0].Prezzo(), QStringLiteral("12.50/11.00"));
    EXPECT_EQ(a.articoli[0].testoEsteso, QStringLiteral("Testo esteso"));
    EXPECT_EQ(a.articoli[0].incidenze, T("Manodopera=10% Sicurezza=2%\nMATERIALI\t5,00\t"));
    EXPECT_EQ(a.articoli[1].testoRidotto, T("Ridotto 2\nseconda riga"));
    EXPECT_FALSE(a.acapoFinale);

    // A record composed in the program's layout.
    BloccoArticolo nuovo;
    nuovo.intestazione = IntestazioneArticolo(QStringLiteral("X.01"), QStringLiteral("Mq"), QStringLiteral("1.00"));
    nuovo.testoEsteso = QStringLiteral("Descrizione");
    nuovo.incidenze = QStringLiteral("Manodopera=0.00% Sicurezza=0.00%");
    EXPECT_EQ(ComponeBloccoArticolo(nuovo), T("Art. X.01 Mq|1.00\nDescrizione\n<Manodopera=0.00% Sicurezza=0.00%>\n"));
}

TEST(BloccoArticolo, NuovoArticoloAccodato)
{
    const BloccoArticolo a = NuovoBloccoArticolo(T("Art. Np003 Mq|5.00/4.50"), T("\n\nTesto esteso  \n\n"),
                                                 BloccoIncidenze(QStringLiteral("10"), QString()), T("Ridotto  \n"));
    EXPECT_EQ(a.Codice(), QStringLiteral("Np003"));
    QString archivio = T("Art. Np001 Mq|1.00/1.00\nPrimo\n<>\n");
    AccodaArticolo(archivio, a);
    EXPECT_EQ(archivio,
              T("Art. Np001 Mq|1.00/1.00\nPrimo\n<>\n\nArt. Np003 Mq|5.00/4.50\nTesto esteso\n"
                "<Manodopera=10% Sicurezza=0.00%>\nRidotto"));
    EXPECT_EQ(DivideArchivio(archivio).articoli.size(), 2);
}

TEST(BloccoArticolo, VedeRigoCodice)
{
    const QString testo = T("Art. A.01 Mq|1.00\nVedi anche A.02 per le finiture|\n<>\n\n"
                            "Art. A.02 Mq|2.00\nFiniture\n<>\n\n"
                            "Art. A10.01 N|3.00\nPezzi\n<>\n\n"
                            "Art. a1.01 N|4.00\nminuscolo\n<>\n\n"
                            "Art. Z.99 N|9.00");
    // The code met first in another article's long text is still found at its own header.
    EXPECT_EQ(VedeRigoCodice(testo, QStringLiteral("A.02")), testo.indexOf(QStringLiteral("Art. A.02")) + 1);
    EXPECT_EQ(VedeRigoCodice(testo, QStringLiteral("A.01")), 1);
    EXPECT_EQ(VedeRigoCodice(testo, QStringLiteral("A1.01")), testo.indexOf(QStringLiteral("Art. a1.01")) + 1);
    EXPECT_EQ(VedeRigoCodice(testo, QStringLiteral("A1")), 0);
    // A header that is the last line, with no line break after it, is never found.
    EXPECT_EQ(VedeRigoCodice(testo, QStringLiteral("Z.99")), 0);
    EXPECT_EQ(VedeRigoCodice(testo + QStringLiteral("\r\n"), QStringLiteral("Z.99")),
              testo.indexOf(QStringLiteral("Art. Z.99")) + 1);
    EXPECT_EQ(VedeRigoCodice(testo, QStringLiteral("B.01")), 0);
    EXPECT_EQ(VedeRigoCodice(testo, QString()), 0);

    // The index of the header lines gives the same positions.
    for (const QString& t : {testo, testo + QStringLiteral("\r\n")}) {
        const QHash<QString, int> indice = IndiceIntestazioni(t);
        for (const char* codice :
             {"A.01", "a.02", "A10.01", "A1.01", "A1", "Z.99", "B.01", "Vedi anche A.02 per le finiture"})
            EXPECT_EQ(indice.value(QString::fromUtf8(codice).toCaseFolded(), 0),
                      VedeRigoCodice(t, QString::fromUtf8(codice)))
                << codice;
    }
}

TEST(BloccoArticolo, PulisceTesto)
{
    struct Caso {
        const char* testo;
        const char* parola;
        bool unisci;
        const char* atteso;
    } casi[] = {
        {"\n\na\n", "p", false, "a\n"}, {"\n\na\n", "", false, "\n\na"},
        {"\n\na\n", "pd", false, "a"},  {"a  \n \n", "", false, "a"},
        {"testo", "", false, "testo"},  {"primo  \n\n  secondo\nterzo", "x", true, "primosecondo\nterzo"},
        {"a\n\n\nb", "", true, "a\nb"},
    };
    for (const auto& c : casi) {
        QString t = T(c.testo);
        PulisceTesto(t, QString::fromUtf8(c.parola), c.unisci);
        EXPECT_EQ(t, T(c.atteso)) << c.testo << " / " << c.parola;
    }
}

TEST(BloccoArticolo, PartiDellArticolo)
{
    const QString testo = T("Art. A.01 Mq|1.00\nLungo A\n<Manodopera=1% Sicurezza=2%>\nBreve A\n"
                            "Art. A.02 Kg|2.00\nLungo B\nseconda\n<>\nBreve B\n\n");
    struct Caso {
        const char* codice;
        int parte;
        const char* atteso;
    } casi[] = {
        {"A.01", 0, "Art. A.01 Mq|1.00\nLungo A\n<Manodopera=1% Sicurezza=2%>\nBreve A\n"},
        {"A.01", 1, "Lungo A\n<Manodopera=1% Sicurezza=2%>\nBreve A\n"},
        {"A.01", 2, "Lungo A"},
        {"A.01", 3, "Art. A.01 Mq|1.00"},
        {"A.01", 4, "<Manodopera=1% Sicurezza=2%>"},
        {"A.01", 5, "Breve A"},
        {"Art. A.02 Kg|2.00", 2, "Lungo B\nseconda"},
        {"a.02", 4, "<>"},
        {"A.02", 5, "Breve B"},
    };
    for (const auto& c : casi) {
        int inizio = -1, lunghezza = -1;
        ASSERT_TRUE(IntervalloParteArticolo(testo, T(c.codice), c.parte, inizio, lunghezza)) << c.codice << c.parte;
        EXPECT_EQ(testo.mid(inizio, lunghezza), T(c.atteso)) << c.codice << " parte " << c.parte;
    }
    int i = 0, l = 0;
    EXPECT_FALSE(IntervalloParteArticolo(testo, QStringLiteral("B.01"), 0, i, l));
    EXPECT_FALSE(IntervalloParteArticolo(testo, QString(), 0, i, l));

    // An article without incidence block has no block nor short text of its own.
    const QString senza = T("Art. A Mq|1.00\nSolo testo\nArt. B Mq|2.00\nAltro\n<>\nBreve\n");
    EXPECT_FALSE(IntervalloParteArticolo(senza, QStringLiteral("A"), 4, i, l));
    ASSERT_TRUE(IntervalloParteArticolo(senza, QStringLiteral("A"), 2, i, l));
    EXPECT_EQ(senza.mid(i, l), QStringLiteral("Solo testo"));
}

TEST(BloccoArticolo, VirgoletteNeiTesti)
{
    // A "«" is the incidence block only where the block is written: at the start of a line,
    // followed by "»" or by a "name=" pair. Italian texts quote with «».
    struct Caso {
        const char* testo;
        bool blocco;
        const char* esteso;
        const char* incidenze;
        const char* ridotto;
    } casi[] = {
        {"Art. A Mq|1\nVia <Roma>", false, "Via <Roma>", "", ""},
        {"Art. A Mq|1\n<Roma>\n<>", true, "<Roma>", "", ""},
        {"Art. A Mq|1\nVia <Roma> e <Milano>\n<Manodopera=10% Sicurezza=1%>\nbreve <x>", true, "Via <Roma> e <Milano>",
         "Manodopera=10% Sicurezza=1%", "breve <x>"},
        {"Art. A Mq|1\n<Manodopera=10% Sicurezza=1%>", true, "", "Manodopera=10% Sicurezza=1%", ""},
        // An analysis whose rows quote: the block ends with the analysis line.
        {"Art. A Mq|1\nx\n<Manodopera=10% Sicurezza=1%\nMATERIALI\t\x01tipo <A>\tMq\t\x02>\nbreve", true, "x",
         "Manodopera=10% Sicurezza=1%\nMATERIALI\t\x01tipo <A>\tMq\t\x02", "breve"},
        // A text line that merely begins with a quote.
        {"Art. A Mq|1\n<Nota> sul prezzo\n<>\n", true, "<Nota> sul prezzo", "", ""},
    };
    for (const auto& c : casi) {
        const QString testo = T(c.testo);
        const BloccoArticolo a = LeggeBloccoArticolo(testo);
        EXPECT_EQ(a.haIncidenze, c.blocco) << c.testo;
        EXPECT_EQ(a.testoEsteso, T(c.esteso)) << c.testo;
        EXPECT_EQ(a.incidenze, T(c.incidenze)) << c.testo;
        EXPECT_EQ(a.testoRidotto, T(c.ridotto)) << c.testo;
        // Composed again, nothing moves: no line break is put before a quote. (A record
        // without long text is composed in the program's layout, with an empty line.)
        if (!a.testoEsteso.isEmpty()) {
            EXPECT_EQ(ComponeBloccoArticolo(a), testo) << c.testo;
        }
    }

    // The parts selected in a text box follow the same block.
    const QString testo = T("Art. A.01 Mq|1.00\nVia <Roma>\n<Manodopera=1% Sicurezza=2%>\nBreve <A>\n"
                            "Art. A.02 Kg|2.00\n<Nota>\n");
    struct Parte {
        const char* codice;
        int parte;
        const char* atteso;
    } parti[] = {
        {"A.01", 2, "Via <Roma>"},
        {"A.01", 4, "<Manodopera=1% Sicurezza=2%>"},
        {"A.01", 5, "Breve <A>"},
        {"A.02", 2, "<Nota>"},
    };
    for (const auto& p : parti) {
        int inizio = -1, lunghezza = -1;
        ASSERT_TRUE(IntervalloParteArticolo(testo, T(p.codice), p.parte, inizio, lunghezza)) << p.codice << p.parte;
        EXPECT_EQ(testo.mid(inizio, lunghezza), T(p.atteso)) << p.codice << " parte " << p.parte;
    }
    int i = 0, l = 0;
    EXPECT_FALSE(IntervalloParteArticolo(testo, QStringLiteral("A.02"), 4, i, l));

    // An archive read and written back keeps its bytes.
    const QString archivio = T("Art. A Mq|1\nVia <Roma>\n<>\nridotto\nArt. B Mq|2\n<Tipo B>\n");
    EXPECT_EQ(ComponeArchivio(DivideArchivio(archivio)), archivio);
}
