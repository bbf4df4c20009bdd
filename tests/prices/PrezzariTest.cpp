/*
 * Checks how the tariff folders under "Prezzari" become the list of installed tariffs, and what
 * happens when there are none. Each test points an environment variable at a program folder of its
 * own, then runs the scan or the start-up command on it. The scan hands its messages back to the
 * caller, while the start-up command turns them into boxes, which the test interface records and
 * answers from a queue filled beforehand.
 */
#include "core/StatoProgramma.h"
#include "prices/finestre/ComandiPrezzi.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The program folder of one test, restored at the end.
class CartellaProgrammaProva {
public:
    // The old value is saved in the initializer list, before the body overwrites the variable.
    explicit CartellaProgrammaProva(const char* nome)
        : vecchia_(qgetenv("VELMIRAN_PROGRAMMA"))
        , cartella_(CartellaProva() + QLatin1Char('/') + QString::fromLatin1(nome))
    {
        qputenv("VELMIRAN_PROGRAMMA", cartella_.toLocal8Bit());
    }
    ~CartellaProgrammaProva() { qputenv("VELMIRAN_PROGRAMMA", vecchia_); }
    QString Prezzari(const QString& resto) const { return cartella_ + QStringLiteral("/Prezzari/") + resto; }

private:
    QByteArray vecchia_;
    QString cartella_;
};

} // namespace

TEST(Prezzari, ScansioneDelleTariffe)
{
    CartellaProgrammaProva programma("ConTariffe");
    ScriveFileProva(programma.Prezzari(QStringLiteral("Campania 13/0_Indice")),
                    {QStringLiteral("Euro%"), QStringLiteral("E01\tScavi")});
    // The text up to the tab is dropped and "%As" is listed as "%2s", so this line gives
    // "%2s|00.|000".
    ScriveFileProva(programma.Prezzari(QStringLiteral("Campania 13/SchemaCodice.Txt")),
                    {QStringLiteral("Schema\t%As|00.|000")});
    // A valid index, yet the folder is missing from the expected list: the leading "#" keeps it
    // out.
    ScriveFileProva(programma.Prezzari(QStringLiteral("#perAnalisi/0_Indice")), {QStringLiteral("Euro")});
    // A folder without an index is skipped with no message.
    QDir().mkpath(programma.Prezzari(QStringLiteral("Vuota")));
    // A first line holding a path leads to a chapter's index, here Edili/Scavi/0_Indice, whose
    // "Lire,vecchia" is listed as "Lire". The odd capitals check that file names match in any
    // case.
    ScriveFileProva(programma.Prezzari(QStringLiteral("lazio/0_INDICE")), {QStringLiteral("Edili\\Scavi")});
    ScriveFileProva(programma.Prezzari(QStringLiteral("lazio/Edili/Scavi/0_Indice")), {QStringLiteral("Lire,vecchia")});
    ScriveFileProva(programma.Prezzari(QStringLiteral("lazio/schemacodice.txt")), {QStringLiteral("00.|000")});
    ScriveFileProva(programma.Prezzari(QStringLiteral("Rotta/0_Indice")), {QStringLiteral("\\Manca")});
    // Two levels up from Prezzari/Fuori is the program folder, so this path leaves "Prezzari".
    ScriveFileProva(programma.Prezzari(QStringLiteral("Fuori/0_Indice")), {QStringLiteral("\\..\\..\\Campania 13")});

    Messaggi messaggi;
    ASSERT_TRUE(CaricaPrezzari(messaggi));
    EXPECT_EQ(ListaTariffeInstallate,
              QStringList({QStringLiteral("Campania 13\tEuro%\t%2s|00.|000"), QStringLiteral("lazio\tLire\t00.|000")}));
    // The chaptered tariffs whose chapter index is missing (or lies outside) are skipped with a message,
    // returned to the caller: the scan itself shows nothing.
    ASSERT_EQ(messaggi.size(), 2);
    // Fuori comes before Rotta although it was written after it.
    EXPECT_TRUE(messaggi.at(0).testo.startsWith(QStringLiteral("Attenzione!!\nLa tariffa Fuori non sarà caricata")));
    EXPECT_TRUE(messaggi.at(1).testo.contains(QStringLiteral("/Rotta/Manca/0_Indice")));
    EXPECT_TRUE(Prova().messaggi.isEmpty());

    // The start-up command shows them, in the same order and words, as information boxes.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    ASSERT_TRUE(AvviaPrezzari());
    ASSERT_EQ(Prova().messaggi.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Prova().messaggi.at(i).testo, messaggi.at(i).testo);
        EXPECT_EQ(Prova().messaggi.at(i).icona, QMessageBox::Information);
    }
}

TEST(Prezzari, SenzaTariffeIlProgrammaNonParte)
{
    {
        // Nothing is written here, so "Prezzari" does not exist.
        CartellaProgrammaProva programma("SenzaCartella");
        Prova().risposte = {QMessageBox::Ok};
        EXPECT_FALSE(AvviaPrezzari());
        ASSERT_EQ(Prova().messaggi.size(), 1);
        EXPECT_EQ(Prova().messaggi.at(0).icona, QMessageBox::Critical);
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
            QStringLiteral("Il programma non può continuare perchè manca la cartella delle tariffe.")));
    }
    {
        CartellaProgrammaProva programma("CartellaVuota");
        QDir().mkpath(programma.Prezzari(QStringLiteral("#perAnalisi")));
        // Drops the box recorded by the block above, so the last check sees only this scan.
        Prova().messaggi.clear();
        Messaggi messaggi;
        EXPECT_FALSE(CaricaPrezzari(messaggi));
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi.at(0).tipo, TipoMessaggio::Errore);
        EXPECT_EQ(messaggi.at(0).testo, QStringLiteral("Impossibile avviare l'applicazione per mancanza di Prezzari."));
        EXPECT_TRUE(Prova().messaggi.isEmpty());
    }
}
