/*
 * Checks that CopiaCartella makes the destination an exact copy of a folder, replacing what stood
 * there, or leaves it as it was when it fails. Names are compared with Albero and contents with
 * Legge, in folders made under the test folder. The last test kills a process while it copies,
 * again and again, and looks at what is left on disk, so it needs fork and POSIX signals.
 */
#include "SupportoCore.h"
#include "core/CopiaCartella.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so a missing file is not
// taken for an empty one.
QByteArray Legge(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Every entry under cartella, relative, sorted.
QStringList Albero(const QString& cartella)
{
    QStringList voci;
    // Hidden brings in the names with a leading dot, System the links that lead nowhere. Links to
    // folders are listed but not entered, since FollowSymlinks is not given.
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        voci << QDir(cartella).relativeFilePath(it.next());
    // The iterator promises no order: without sorting, two equal trees could compare as different.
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
    // All 256 byte values, zero and line ends included: any conversion as text on the way would
    // show.
    for (int i = 0; i < 256; ++i)
        binario.append(char(i));
    ScriveByteVerificato(da + QStringLiteral("/0_Indice"), "indice\r\n");
    ScriveByteVerificato(da + QStringLiteral("/Gruppo A/01"), binario);
    ScriveByteVerificato(da + QStringLiteral("/.nascosto"), "n");
    // No file leads to this folder, so a copy that only went through the files would lose it.
    QDir().mkpath(da + QStringLiteral("/Vuota"));
    // An older copy with a file the tariff no longer has.
    ScriveByteVerificato(a + QStringLiteral("/0_Indice"), "vecchio");
    // Equal trees afterwards mean that the old copy is replaced, not merged with the new one.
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
    // The link leads to a folder outside the one copied: if it were followed, the copy would hold
    // a real folder with its own "file" inside.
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
    // Cleared so that the text checked below can only come from the second call.
    errore.clear();
    EXPECT_FALSE(
        CopiaCartella(base.path() + QStringLiteral("/da"), base.path() + QStringLiteral("/file/copia"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(Legge(base.path() + QStringLiteral("/file")), QByteArray("x"));
}

// A copy over an older one stopped at any moment: the folder is always the old copy or the new
// one, whole, and the next copy clears what the stop left beside it.
TEST(CopiaCartella, UnArrestoLasciaLaVecchiaOLaNuova)
{
    // The name is fixed, so whatever an earlier run left here has to go first.
    const QString radice = CartellaProva() + "/copia-uccisa";
    QDir(radice).removeRecursively();
    const QString a = radice + "/A", b = radice + "/B", x = radice + "/Tariffa";
    // The two trees hold 40 files each but never the same names: file 5 is g1/f5 in A and f5 in B.
    // The list of names alone then tells the old copy from the new one, and a mixture from both.
    for (int i = 0; i < 40; ++i) {
        QDir().mkpath(a + QString("/g%1").arg(i % 4));
        QDir().mkpath(b);
        QFile fa(a + QString("/g%1/f%2").arg(i % 4).arg(i));
        ASSERT_TRUE(fa.open(QIODevice::WriteOnly));
        fa.write(QByteArray(2000, 'a'));
        fa.close();
        QFile fb(b + QString("/f%1").arg(i));
        ASSERT_TRUE(fb.open(QIODevice::WriteOnly));
        fb.write(QByteArray(3000, 'b'));
    }
    ASSERT_TRUE(CopiaCartella(a, x));
    const QStringList alberoA = Albero(a), alberoB = Albero(b);
    QElapsedTimer misura;
    misura.start();
    ASSERT_TRUE(CopiaCartella(b, x));
    // The time of one copy over an existing one, in microseconds; the floor of 1000 keeps the
    // range of the waits below from being empty on a fast disk.
    const qint64 giroUs = std::max<qint64>(misura.nsecsElapsed() / 1000, 1000);
    // A fixed seed draws the same sequence on each run; the waits still vary with the measured
    // time.
    QRandomGenerator caso(1512);
    for (int n = 0; n < 30; ++n) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child copies B, then A, and so on without end, so that each round really changes
            // the folder. It leaves by itself only when a copy fails, and with _exit, which runs
            // none of the exit handlers inherited from the test program.
            for (int k = 0;; ++k) {
                if (!CopiaCartella(k % 2 ? a : b, x))
                    _exit(3);
            }
        }
        // The stop falls anywhere within about four copies: with a measured time of 5000, after 0
        // to 19999 microseconds.
        usleep(useconds_t(caso.bounded(4 * giroUs)));
        kill(pid, SIGKILL);
        int stato = 0;
        // Once the child has been waited for, it can no longer write, and the folder can be read
        // at rest.
        ASSERT_EQ(waitpid(pid, &stato, 0), pid);
        // A child not ended by a signal left by itself, which means that a copy failed.
        ASSERT_TRUE(WIFSIGNALED(stato)) << "copia fallita nel figlio, uscita " << WEXITSTATUS(stato);
        const QStringList albero = Albero(x);
        ASSERT_TRUE(albero == alberoA || albero == alberoB)
            << "arresto " << n << ": " << albero.join(", ").toStdString();
    }
    // What the stops left beside the folder goes with the next copy.
    ASSERT_TRUE(CopiaCartella(a, x));
    // The paths are relative to radice, so the pattern picks the entries directly in it, and what
    // lies inside them, whose name opens with a dot.
    EXPECT_EQ(Albero(radice).filter(QRegularExpression("^\\.")), QStringList());
    EXPECT_EQ(Albero(x), alberoA);

    // An older copy stepped aside by a stop on a system that cannot exchange two folders,
    // with the folder missing, and an unfinished copy: the next copy clears both.
    ASSERT_TRUE(QDir().rename(x, radice + "/.Tariffa.copia-Ab12Cd.vecchia"));
    QDir().mkpath(radice + "/.Tariffa.copia-Zz99Zz/mezza");
    ASSERT_TRUE(CopiaCartella(b, x));
    EXPECT_EQ(Albero(x), alberoB);
    EXPECT_EQ(Albero(radice).filter(QRegularExpression("^\\.")), QStringList());
}
