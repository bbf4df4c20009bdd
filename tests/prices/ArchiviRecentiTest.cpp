#include "SupportoPrezzi.h"

#include "prices/ricerca/CacheArchivi.h"
#include "prices/finestre/ComandiPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

// The archives a fetch keeps and reads again, the messages it returns, the texts it cuts.

namespace {

// Each test starts from AzzeraStatoProgramma, which forgets the price caches too.
class ArchiviPrezzi : public ::testing::Test { };

} // namespace

TEST_F(ArchiviPrezzi, ArchivioRilettoQuandoCambia)
{
    ProgrammaProva programma(QStringLiteral("riletto"));
    PercorsoCorrente = programma.lavoro + QStringLiteral("/Progetto01");
    SlotCorrente = 1;
    const QString interni = programma.lavoro + QStringLiteral("/0_In1");
    EXPECT_EQ(Preleva(Archivi::PrezziInterni, QStringLiteral("Np001")).prezzo, QStringLiteral("12.50"));
    EXPECT_EQ(ArchiviTenuti(), 1);

    // Changed on disk: the next fetch reads the file as it now is. The placeholder of an
    // empty archive yields no unit.
    ScriveByteProva(interni, B("Art. Np001 Mc|0.00/0.00\nEsempio\n<Manodopera=0.00% Sicurezza=0.00%>\n"));
    Prelevato dopo = Preleva(Archivi::PrezziInterni, QStringLiteral("Np001"));
    EXPECT_EQ(dopo.unita, QString());
    EXPECT_EQ(dopo.prezzo, QStringLiteral("0.00"));

    // A change that keeps size, time and file is not seen: the signal forgets the archives.
    struct stat prima { };
    ASSERT_EQ(::stat(QFile::encodeName(interni).constData(), &prima), 0);
    ScriveByteProva(interni, B("Art. Np001 Mq|1.00/1.00\nEsempio\n<Manodopera=0.00% Sicurezza=0.00%>\n"));
    const timespec tempi[2] = {prima.st_atim, prima.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(interni).constData(), tempi, 0), 0);
    EXPECT_EQ(Preleva(Archivi::PrezziInterni, QStringLiteral("Np001")).prezzo, QStringLiteral("0.00"));
    DimenticaArchiviPrelevati();
    EXPECT_EQ(ArchiviTenuti(), 0);
    dopo = Preleva(Archivi::PrezziInterni, QStringLiteral("Np001"));
    EXPECT_EQ(dopo.unita, QStringLiteral("Mq"));
    EXPECT_EQ(dopo.prezzo, QStringLiteral("1.00"));

    // An empty code is an anomaly of the caller: said, and nothing found.
    dopo = Preleva(Archivi::PrezziInterni, QString());
    EXPECT_EQ(dopo.unita, QString());
    ASSERT_EQ(dopo.messaggi.size(), 1);
    EXPECT_EQ(dopo.messaggi[0].tipo, TipoMessaggio::Informazione);
    EXPECT_TRUE(dopo.messaggi[0].testo.startsWith(QStringLiteral("Riscontrata anomalia in \"VedeRigoCodice\"")));
    EXPECT_FALSE(dopo.messaggi[0].testo.contains(QStringLiteral("interruzione")));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST_F(ArchiviPrezzi, ArchiviRecentiEIndiciTenuti)
{
    ProgrammaProva programma(QStringLiteral("recenti"));
    SlotCorrente = 1;
    // Fetches that alternate between archives find each article, whichever archives are kept.
    struct Caso {
        const char* tariffa;
        const char* codice;
        const char* prezzo;
    } casi[] = {
        {"Ufficiale Prova", "A1.01", "10.00"},   {"Ufficiale Prova", "E01.150", "6.00"},
        {"Ufficiale Prova", "E01.050", "5.00"},  {"Ufficiale Prova", "E01.250", "7.00"},
        {"Ufficiale Prova", "E02.010", "45.00"}, {"Senza Marca", "B.01.004", "*12.50"},
        {"Vecchia Lire", "L01.001", "1000"},     {"A Capitoli", "I.05.010", "8.00"},
    };
    for (int giro = 0; giro < 3; ++giro) {
        for (const auto& c : casi) {
            const Prelevato p = Preleva(QString::fromUtf8(c.tariffa), QString::fromUtf8(c.codice));
            EXPECT_EQ(p.prezzo, QString::fromUtf8(c.prezzo)) << c.codice;
            EXPECT_TRUE(p.messaggi.isEmpty());
        }
        EXPECT_EQ(ArchiviTenuti(), ArchiviRicordati);
    }

    // The parsed index of a tariff follows its file: a group moved to another file is found
    // there at the next fetch, and back.
    const QString indice = programma.prezzari + QStringLiteral("/Senza Marca/0_Indice");
    const QByteArray originale = LeggeByteProva(indice);
    ScriveByteProva(programma.prezzari + QStringLiteral("/Senza Marca/B.01bis"),
                    B("Art. B.01.004 Ml|99.00\nAltrove\n<>\n"));
    ScriveByteProva(indice, B("Euro\nB.01bis\tGruppo B spostato\n"));
    EXPECT_EQ(Preleva(QStringLiteral("Senza Marca"), QStringLiteral("B.01.004")).prezzo, QStringLiteral("99.00"));
    ScriveByteProva(indice, originale);
    EXPECT_EQ(Preleva(QStringLiteral("Senza Marca"), QStringLiteral("B.01.004")).prezzo, QStringLiteral("*12.50"));
    // An index gone: the tariff has no archive any more.
    QFile::remove(indice);
    EXPECT_EQ(Preleva(QStringLiteral("Senza Marca"), QStringLiteral("B.01.004")).unita, QString());
    EXPECT_EQ(PercorsoTariffa, QString());
}

TEST_F(ArchiviPrezzi, ArchivioDanneggiatoDettoUnaVolta)
{
    ProgrammaProva programma(QStringLiteral("danneggiato"));
    const QString file = programma.prezzari + QStringLiteral("/Vecchia Lire/L01");
    const QByteArray rotto = "{\\rtf1\\ansi Art. L01.001 Mq\\'a81000\\par In lire";
    ScriveByteProva(file, rotto);
    Messaggi messaggi;
    for (int volta = 0; volta < 2; ++volta) {
        const Prelevato p = Preleva(QStringLiteral("Vecchia Lire"), QStringLiteral("L01.001"));
        EXPECT_EQ(p.unita, QString());
        messaggi << p.messaggi;
    }
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.startsWith(
        QString::fromUtf8("L'archivio dei prezzi non può essere letto: i suoi articoli non saranno trovati.\n")));
    EXPECT_TRUE(messaggi[0].testo.contains(file)) << qPrintable(messaggi[0].testo);
    EXPECT_EQ(LeggeByteProva(file), rotto);
    EXPECT_TRUE(Prova().messaggi.isEmpty());

    // Mended on disk: found at the next fetch, and nothing more is said.
    ScriveByteProva(file, B("Art. L01.001 Mq|1000\nIn lire\n<>\n\n"));
    const Prelevato p = Preleva(QStringLiteral("Vecchia Lire"), QStringLiteral("L01.001"));
    EXPECT_EQ(p.unita, QStringLiteral("Mq"));
    EXPECT_TRUE(p.messaggi.isEmpty());

    // Damaged again after the archives were forgotten: said again.
    DimenticaArchiviPrelevati();
    ScriveByteProva(file, rotto);
    EXPECT_EQ(Preleva(QStringLiteral("Vecchia Lire"), QStringLiteral("L01.001")).messaggi.size(), 1);
}

TEST_F(ArchiviPrezzi, MessaggiMostratiDalComando)
{
    const Messaggi messaggi{{TipoMessaggio::Errore, QStringLiteral("primo")},
                            {TipoMessaggio::Informazione, QStringLiteral("secondo")}};
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    MostraMessaggi(nullptr, messaggi);
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi[0].testo, QStringLiteral("primo"));
    EXPECT_EQ(Prova().messaggi[0].icona, QMessageBox::Critical);
    EXPECT_EQ(Prova().messaggi[1].testo, QStringLiteral("secondo"));
    EXPECT_EQ(Prova().messaggi[1].icona, QMessageBox::Information);
}

TEST_F(ArchiviPrezzi, VirgoletteNelTestoDellArticolo)
{
    ProgrammaProva programma(QStringLiteral("virgolette"));
    PercorsoCorrente = programma.lavoro + QStringLiteral("/Progetto01");
    SlotCorrente = 1;
    ScriveByteProva(programma.lavoro + QStringLiteral("/0_In1"),
                    B("Art. Np001 Mq|10.00/9.00\nPavimento tipo <Roma>\n<Manodopera=20% Sicurezza=2%>\n"
                      "Pavimento <Roma>\n"
                      "Art. Np002 Mq|5.00/4.50\n<Nota> da leggere\n\n"
                      "Art. Np003 Mq|6.00/5.00\nAnalisi\n<Manodopera=30% Sicurezza=1%\nMATERIALI\t\x01"
                      "posa <a regola>\tMq\t\x02>\nRidotto 3\n"));
    struct Caso {
        const char* codice;
        const char* esteso;
        const char* ridotto;
        const char* incidenze;
    } casi[] = {
        {"Np001", "Pavimento tipo <Roma>", "Pavimento <Roma>", "020.00002.00"},
        {"Np002", "<Nota> da leggere", "", ""}, // no block: no incidences of its own
        {"Np003", "Analisi", "Ridotto 3", "030.00001.00"},
    };
    for (const auto& c : casi) {
        const Prelevato p = Preleva(Archivi::PrezziInterni, QString::fromUtf8(c.codice));
        EXPECT_EQ(p.unita, QStringLiteral("Mq")) << c.codice;
        EXPECT_EQ(p.esteso, T(c.esteso)) << c.codice;
        EXPECT_EQ(p.ridotto, T(c.ridotto)) << c.codice;
        EXPECT_EQ(IncidenzeArticolo, T(c.incidenze)) << c.codice;
    }
}
