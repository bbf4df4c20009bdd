/*
 * Checks where the data, temporary, program and exchange folders are found, how they are prepared
 * on disk, and how settings are written, read, listed and removed. The folder cases steer the
 * paths through two environment variables, each changed by an object that lives as long as the
 * test body. Preparation is judged both by its return value and by what is then on disk.
 */
#include "core/Cartelle.h"
#include "core/Impostazioni.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one block.
class Variabile {
public:
    Variabile(const char* nome, const QString& valore)
        : nome_(nome)
        , prima_(qgetenv(nome))
    {
        // Null and empty differ here: a null QString removes the variable, which is how a case
        // asks for the default folders, while an empty non-null one would still go through
        // qputenv.
        if (valore.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valore.toLocal8Bit());
    }
    ~Variabile() { qputenv(nome_, prima_); }

private:
    // Only the pointer is kept, and the destructor uses it again, so the name must outlive the
    // object; the string literals passed here do.
    const char* nome_;
    QByteArray prima_;
};

} // namespace

TEST(Cartelle, SeguonoLeVariabiliDAmbiente)
{
    Variabile dati("VELMIRAN_DATI", CartellaProva() + QStringLiteral("/altri/Dati"));
    Variabile prog("VELMIRAN_PROGRAMMA", CartellaProva() + QStringLiteral("/altri/Programma"));
    EXPECT_EQ(CartellaDati(), CartellaProva() + QStringLiteral("/altri/Dati"));
    EXPECT_EQ(CartellaTemp(), CartellaProva() + QStringLiteral("/altri/Dati/Temp"));
    EXPECT_EQ(CartellaProgramma(), CartellaProva() + QStringLiteral("/altri/Programma"));
    // With no exchange folder set, it follows the data folder, even one moved by the variable. A
    // later case sets one, and then the two differ.
    EXPECT_EQ(CartellaScambio(), CartellaDati());
}

TEST(Cartelle, SenzaVariabiliStannoTraIDatiDellUtente)
{
    Variabile dati("VELMIRAN_DATI", QString());
    Variabile prog("VELMIRAN_PROGRAMMA", QString());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(CartellaDati(), base + QStringLiteral("/CodiciProgrammiQuessoni"));
    EXPECT_EQ(CartellaProgramma(), base + QStringLiteral("/Velmiran"));
}

TEST(Cartelle, CartellaDiScambioEUnImpostazione)
{
    // The setting is given with a backslash and must come back with a forward slash, so a path
    // typed in Windows style still compares equal to the others.
    ImpostaCartellaScambio(CartellaProva() + QStringLiteral("\\Parcelle"));
    EXPECT_EQ(CartellaScambio(), CartellaProva() + QStringLiteral("/Parcelle"));
}

TEST(Cartelle, PreparaCreaDatiETemp)
{
    QString errore;
    ASSERT_TRUE(PreparaCartellaDati(&errore)) << errore.toStdString();
    EXPECT_TRUE(QDir(CartellaDati()).exists());
    EXPECT_TRUE(QDir(CartellaTemp()).exists());
}

TEST(Cartelle, CartellaDatiImpossibileDaMessaggioItaliano)
{
    // A folder cannot be made under a plain file, not even by root.
    const QString file = CartellaProva() + QStringLiteral("/unfile");
    ASSERT_TRUE(ScriveFileTesto(file, QStringLiteral("x")));
    Variabile dati("VELMIRAN_DATI", file + QStringLiteral("/Dati"));
    QString errore;
    EXPECT_FALSE(PreparaCartellaDati(&errore));
    // Only the opening sentence is compared, which leaves the rest of the message free to vary.
    EXPECT_TRUE(errore.startsWith(QStringLiteral("La cartella dei dati del programma non è disponibile.")))
        << errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("/Dati")));
}

TEST(Cartelle, CartellaProgrammaRiempitaSenzaSovrascrivere)
{
    ASSERT_TRUE(PreparaCartellaProgramma());
    const QString versione = CartellaProgramma() + QStringLiteral("/Versione.txt");
    ASSERT_TRUE(QFile::exists(versione));
    // A file of the user is never replaced by the shipped one.
    ASSERT_TRUE(ScriveFileTesto(versione, QStringLiteral("mia")));
    // The second call finds Versione.txt already there with other content. Had it copied the file
    // again, the text read below would no longer be "mia".
    ASSERT_TRUE(PreparaCartellaProgramma());
    QString testo;
    ASSERT_TRUE(LeggeFileTesto(versione, testo));
    EXPECT_EQ(testo, QStringLiteral("mia"));
}

TEST(Impostazioni, ScriveLeggeCancella)
{
    // The settings store lives as long as the test process: what earlier cases left of the
    // recent files is not part of this one.
    CancellaImpostazione("Velmiran", "RecentFiles");
    // The fourth argument is what comes back when the key is missing; without it, as in the
    // Posizione check below, a missing key reads as an empty string.
    EXPECT_EQ(LeggeImpostazione("Velmiran", "RecentFiles", "File1", "nessuno"), QStringLiteral("nessuno"));
    ScriveImpostazione("Velmiran", "RecentFiles", "File1", QStringLiteral("/lavori/Scuola_Vlm/Progetto01"));
    ScriveImpostazione("Velmiran", "RecentFiles", "File2", QStringLiteral("è"));
    ScriveImpostazione("Numerella", "Posizione", "Left", QStringLiteral("1200"));
    EXPECT_EQ(LeggeImpostazione("Velmiran", "RecentFiles", "File1"), QStringLiteral("/lavori/Scuola_Vlm/Progetto01"));
    EXPECT_EQ(LeggeImpostazione("Velmiran", "RecentFiles", "File2"), QStringLiteral("è"));
    EXPECT_EQ(LeggeImpostazione("Numerella", "Posizione", "Left"), QStringLiteral("1200"));
    // The same section and key were written under Numerella only, so this shows that the first
    // argument keeps the stores of two programs apart.
    EXPECT_EQ(LeggeImpostazione("Velmiran", "Posizione", "Left"), QString());
    EXPECT_EQ(ChiaviImpostazione("Velmiran", "RecentFiles"), (QStringList{"File1", "File2"}));
    CancellaImpostazione("Velmiran", "RecentFiles", "File1");
    EXPECT_EQ(ChiaviImpostazione("Velmiran", "RecentFiles"), QStringList{"File2"});
    // With two arguments the whole section goes, with three just the one key. The last check makes
    // sure that the other program's value survives both.
    CancellaImpostazione("Velmiran", "RecentFiles");
    EXPECT_TRUE(ChiaviImpostazione("Velmiran", "RecentFiles").isEmpty());
    EXPECT_EQ(LeggeImpostazione("Numerella", "Posizione", "Left"), QStringLiteral("1200"));
}
