// Articles copied from other archives: the rows collected, the articles left out, the price
// read from an incremented header, the reference expansion, and the blocks appended to the
// target in its numbering.

#include "SupportoPrezzi.h"

#include "prices/archivi/CopiaArticoli.h"

#include <gtest/gtest.h>

namespace {

RigaCopiata Copia(const char* intestazione, const char* corpo, const QString& sorgente = ListinoEsempio,
                  const TestoArticoloSopra& sopra = {})
{
    RigaCopiata r;
    QString messaggio;
    EXPECT_TRUE(CopiaArticolo(T(intestazione), T(corpo), sorgente, sopra, r, messaggio)) << intestazione;
    EXPECT_TRUE(messaggio.isEmpty());
    return r;
}

QStringList CodiciPft(int da, int a)
{
    QStringList c;
    for (int i = da; i <= a; ++i)
        c << QStringLiteral("Pft%1").arg(i, 3, 10, QLatin1Char('0'));
    return c;
}

} // namespace

TEST(CopiaArticoli, TreArticoliDopoPft012)
{
    ListaArticoliCopiati lista;
    lista.Aggiunge(Copia("Art. ED03.010 Mq|19.80 x 1,1 = 21,78", "Intonaco civile\n<Manodopera=40% Sicurezza=2%>\n\n"));
    lista.Aggiunge(Copia("Art. ED01.050 Mq|2.35", "Regolarizzazione\n<Manodopera=35% Sicurezza=2%>\nRidotto"));
    lista.Aggiunge(Copia("Art. IE.02.010 Cad|1240.00 x 1,1093 = 1.375,50", "Quadro elettrico\n<>",
                         QStringLiteral("Prezzi Collerosso 2023")));
    const NumerazioneArchivio n = NumerazioneDestinazione(CodiciPft(1, 12), false);
    EXPECT_EQ(ComponeArticoliCopiati(lista, n, true, true),
              T("Art. Pft013 Mq|21.78/21.78\nListino Valmorena 2024, Art. ED03.010\nIntonaco civile\n"
                "<Manodopera=40% Sicurezza=2%>\n"
                "Art. Pft014 Mq|2.35/2.35\nListino Valmorena 2024, Art. ED01.050\nRegolarizzazione\n"
                "<Manodopera=35% Sicurezza=2%>\nRidotto\n"
                "Art. Pft015 Cad|1375.50/1375.50\nPrezzi Collerosso 2023, Art. IE.02.010\nQuadro elettrico\n<>"));
    // Without the origin line; into a user tariff the price stays single.
    const QString utente = ComponeArticoliCopiati(lista, n, false, false);
    EXPECT_TRUE(utente.startsWith(T("Art. Pft013 Mq|21.78\nIntonaco civile\n"))) << utente.toStdString();
    EXPECT_FALSE(utente.contains(QStringLiteral(", Art. ")));
}

TEST(CopiaArticoli, PrezzoDellIntestazione)
{
    const struct {
        const char* prezzo;
        const char* copiato;
    } casi[] = {
        {"12.50", "12.50"},
        {" 7.00 ", "7.00"},
        {"12.50/11.00", "12.50"},                 // project price of a pair
        {"19.80 x 1,1 = 21,78", "21.78"},         // the increment shown
        {"1250.45 x 1,1 = 1.375,50", "1375.50"},  // a display amount with grouping
        {"1000000 x 1,2 = 1.200.000", "1200000"}, // lire: no decimals
    };
    for (const auto& c : casi)
        EXPECT_EQ(PrezzoCopiato(QString::fromUtf8(c.prezzo)), QString::fromUtf8(c.copiato)) << c.prezzo;
}

TEST(CopiaArticoli, ArticoliEsclusi)
{
    const struct {
        const char* intestazione;
        QString messaggio;
    } casi[] = {
        {"Art. E.01.005|", MessaggiCopia::SenzaUnita},
        {"Art. E.01.070 %|5.00", MessaggiCopia::Percentuale},
        {"Art. Pft001 Mc.|0.00/0.00", MessaggiCopia::Esempio},
        {"Art. Analisi001 Mc.|0.00", MessaggiCopia::Esempio},
    };
    for (const auto& c : casi) {
        RigaCopiata r;
        QString messaggio;
        EXPECT_FALSE(CopiaArticolo(T(c.intestazione), T("Testo\n<>"), ListinoEsempio, {}, r, messaggio))
            << c.intestazione;
        EXPECT_EQ(messaggio, c.messaggio) << c.intestazione;
    }
}

TEST(CopiaArticoli, RiferimentoAdArticoloPrecedente)
{
    const TestoArticoloSopra sopra = [](const QString& codice) {
        return codice == QLatin1String("E.01.010") ? T("Scavo a sezione obbligata\nin terreni sciolti") : QString();
    };
    const char* corpo = " ...(come all'art. E.01.010)\nma con profondità oltre 2 m\n<>";
    // From an official tariff the line becomes the long text of the article it names.
    EXPECT_EQ(Copia("Art. E.01.020 Mc|9.00", corpo, QStringLiteral("Campania"), sopra).Corpo(),
              T("\nScavo a sezione obbligata\nin terreni sciolti\nma con profondità oltre 2 m\n<>"));
    // Not found above: the line is only dropped.
    EXPECT_EQ(
        Copia("Art. E.01.020 Mc|9.00", " ...(come all'art. E.09.999)\nresto\n<>", QStringLiteral("Campania"), sopra)
            .Corpo(),
        T("\nresto\n<>"));
    // The user's own archives keep the line as written; so does a mention past the first line.
    for (const QString& sorgente : {QStringLiteral("Prezzi Interni"), QString::fromUtf8("§Prova")})
        EXPECT_EQ(Copia("Art. E.01.020 Mc|9.00", corpo, sorgente, sopra).Corpo(), QStringLiteral("\r\n") + T(corpo));
    EXPECT_EQ(Copia("Art. E.01.020 Mc|9.00", "Primo rigo\n ...(come all'art. E.01.010)\n<>", QStringLiteral("C"), sopra)
                  .Corpo(),
              T("\nPrimo rigo\n ...(come all'art. E.01.010)\n<>"));
}

TEST(CopiaArticoli, ListaConTabulazioni)
{
    ListaArticoliCopiati lista;
    lista.Aggiunge(Copia("Art. A.01 Mq|1.00", "colonna\tuno\n<>"));
    lista.Aggiunge(Copia("Art. A.02 Mq|2.00", "due\n<>"));
    lista.Aggiunge(Copia("Art. A.03 Mq|3.00", "tre\n<>"));
    // The tab of a body does not split the row when it moves.
    EXPECT_FALSE(lista.Righe().first().sorgenteTesto.contains(QLatin1Char('\t')));
    EXPECT_FALSE(lista.Sposta(2, false));
    EXPECT_FALSE(lista.Sposta(0, true));
    EXPECT_TRUE(lista.Sposta(0, false));
    EXPECT_EQ(lista.Selezionata(), 1);
    EXPECT_EQ(lista.Righe().at(1).codice, "A.01");
    EXPECT_EQ(lista.Righe().at(1).Sorgente(), ListinoEsempio);
    EXPECT_TRUE(lista.Sposta(2, true));
    QStringList ordine;
    for (const RigaCopiata& r : lista.Righe())
        ordine << r.codice;
    EXPECT_EQ(ordine, QStringList({"A.02", "A.03", "A.01"}));
    // The list order is the order of the new codes; the tab comes back in the block.
    const QString blocchi = ComponeArticoliCopiati(lista, NumerazioneArchivio::DaCodice("PR001"), false, false);
    EXPECT_TRUE(blocchi.endsWith(T("Art. PR004 Mq|1.00\ncolonna\tuno\n<>"))) << blocchi.toStdString();
    EXPECT_TRUE(lista.Elimina(2));
    EXPECT_EQ(lista.Selezionata(), 1);
    EXPECT_FALSE(lista.Elimina(5));
}

TEST(CopiaArticoli, DestinazioneConSoloArticoloEsempio)
{
    const QString esempio = BloccoArticoloEsempio(false);
    const QStringList intestazioni{esempio.left(esempio.indexOf(QStringLiteral("\r\n")))};
    ASSERT_TRUE(SoloArticoloEsempio(intestazioni));
    ListaArticoliCopiati lista;
    lista.Aggiunge(Copia("Art. ED01.010 Mc|6.85", "Scavo\n<>"));
    const NumerazioneArchivio n = NumerazioneDestinazione({QStringLiteral("Pft001")}, true);
    const QString blocchi = ComponeArticoliCopiati(lista, n, true, true);
    EXPECT_EQ(TestoConArticoliCopiati(esempio + T("\n\n"), blocchi, true),
              T("Art. Pft001 Mc|6.85/6.85\nListino Valmorena 2024, Art. ED01.010\nScavo\n<>"));

    // A real article priced 0.00 beside another is no example: both stay, codes go on.
    const QStringList due{T("Art. Pft001 Mq|0.00/0.00"), T("Art. Pft002 Mq|4.00/4.00")};
    EXPECT_FALSE(SoloArticoloEsempio(due));
    const QString testo = T("Art. Pft001 Mq|0.00/0.00\nGratuito\n<>\nArt. Pft002 Mq|4.00/4.00\nQuattro\n<>\n\n");
    const QString dopo = TestoConArticoliCopiati(
        testo, ComponeArticoliCopiati(lista, NumerazioneDestinazione({"Pft001", "Pft002"}, false), true, false), false);
    EXPECT_EQ(dopo,
              T("Art. Pft001 Mq|0.00/0.00\nGratuito\n<>\nArt. Pft002 Mq|4.00/4.00\nQuattro\n<>\n"
                "Art. Pft003 Mc|6.85/6.85\nScavo\n<>"));
}

TEST(CopiaArticoli, NumerazioneSenzaCodiciRipetuti)
{
    const struct {
        QStringList codici;
        const char* primo;
    } casi[] = {
        {CodiciPft(1, 12), "Pft013"},
        {{"Pft012", "Pft003"}, "Pft013"}, // an archive out of order: never a code already taken
        {{"PR01.010", "PR01.020"}, "PR01.021"},
        {{"ABC"}, "ABC001"},
        {{"Pft0009", "Pft0010"}, "Pft0011"},
    };
    for (const auto& c : casi) {
        NumerazioneArchivio n = NumerazioneDestinazione(c.codici, false);
        EXPECT_EQ(n.Codice(n.valore + 1), QString::fromUtf8(c.primo)) << c.codici.join(' ').toStdString();
    }
}
