#include "SupportoCore.h"
#include "core/CopiaCartella.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Legge(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Every entry under cartella, relative, sorted.
QStringList Albero(const QString& cartella)
{
    QStringList voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        voci << QDir(cartella).relativeFilePath(it.next());
    voci.sort();
    return voci;
}

} // namespace

TEST(CopiaCartella, CopiaLAlberoESostituisceLaCopiaPrecedente)
{
    QTemporaryDir base(CartellaProva() + QStringLiteral("/copia-XXXXXX"));
    const QString da = base.path() + QStringLiteral("/Prezzari/Campania 10");
    const QString a = base.path() + QStringLiteral("/PrezzariOld/Campania 10");
    QByteArray binario;
    for (int i = 0; i < 256; ++i)
        binario.append(char(i));
    ScriveByteVerificato(da + QStringLiteral("/0_Indice"), "indice\r\n");
    ScriveByteVerificato(da + QStringLiteral("/Gruppo A/01"), binario);
    ScriveByteVerificato(da + QStringLiteral("/.nascosto"), "n");
    QDir().mkpath(da + QStringLiteral("/Vuota"));
    // An older copy with a file the tariff no longer has.
    ScriveByteVerificato(a + QStringLiteral("/0_Indice"), "vecchio");
    ScriveByteVerificato(a + QStringLiteral("/Superato"), "vecchio");

    QString errore;
    ASSERT_TRUE(CopiaCartella(da, a, &errore)) << errore.toStdString();
    EXPECT_EQ(Albero(a), Albero(da));
    EXPECT_EQ(Legge(a + QStringLiteral("/0_Indice")), QByteArray("indice\r\n"));
    EXPECT_EQ(Legge(a + QStringLiteral("/Gruppo A/01")), binario);
    // Nothing of the work copies is left beside it.
    EXPECT_EQ(QDir(base.path() + QStringLiteral("/PrezzariOld"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Campania 10")});
    // The original is untouched.
    EXPECT_EQ(Legge(da + QStringLiteral("/0_Indice")), QByteArray("indice\r\n"));
}

TEST(CopiaCartella, CollegamentiCopiatiComeCollegamenti)
{
    QTemporaryDir base(CartellaProva() + QStringLiteral("/copia-XXXXXX"));
    const QString da = base.path() + QStringLiteral("/da");
    ScriveByteVerificato(base.path() + QStringLiteral("/fuori/file"), "x");
    QDir().mkpath(da);
    ASSERT_TRUE(QFile::link(base.path() + QStringLiteral("/fuori"), da + QStringLiteral("/collegamento")));
    ASSERT_TRUE(CopiaCartella(da, base.path() + QStringLiteral("/a")));
    const QFileInfo copia(base.path() + QStringLiteral("/a/collegamento"));
    EXPECT_TRUE(copia.isSymLink());
    EXPECT_EQ(copia.symLinkTarget(), base.path() + QStringLiteral("/fuori"));
}

TEST(CopiaCartella, UnErroreLasciaLaDestinazioneComEra)
{
    QTemporaryDir base(CartellaProva() + QStringLiteral("/copia-XXXXXX"));
    const QString a = base.path() + QStringLiteral("/PrezzariOld/Campania 10");
    ScriveByteVerificato(a + QStringLiteral("/0_Indice"), "vecchio");

    QString errore;
    EXPECT_FALSE(CopiaCartella(base.path() + QStringLiteral("/manca"), a, &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("non esiste"))) << errore.toStdString();
    EXPECT_EQ(Legge(a + QStringLiteral("/0_Indice")), QByteArray("vecchio"));

    // The destination's folder cannot be made: a file stands in its place.
    ScriveByteVerificato(base.path() + QStringLiteral("/da/f"), "x");
    ScriveByteVerificato(base.path() + QStringLiteral("/file"), "x");
    errore.clear();
    EXPECT_FALSE(
        CopiaCartella(base.path() + QStringLiteral("/da"), base.path() + QStringLiteral("/file/copia"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(Legge(base.path() + QStringLiteral("/file")), QByteArray("x"));
}
