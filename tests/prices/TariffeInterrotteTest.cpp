// Raising, copying and creating tariffs stopped at any moment, or on a full or read-only
// disk: a tariff is never lost, what a stopped operation left is put right, and a failure
// names the tariff and its cause.

#include "SupportoPrezzi.h"

#include "core/CopiaCartella.h"
#include "core/Messaggi.h"
#include "prices/archivi/Tariffe.h"
#include "supporto/ComputiProva.h"
#include "supporto/GuastiDisco.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every file under a folder, by relative path, with its bytes.
QMap<QString, QByteArray> FileTariffaInterrotta(const QString& cartella)
{
    // The map keeps its keys sorted, so two snapshots compare equal whatever order the folder is
    // walked in. A missing or empty folder gives an empty map.
    QMap<QString, QByteArray> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        file.insert(QDir(cartella).relativeFilePath(percorso), LeggeByteProva(percorso));
    }
    return file;
}

QStringList NascosteDiPrezzari(const QString& prezzari)
{
    // QDir::Hidden adds the hidden entries to the ordinary ones and does not select them, so the
    // filter on the leading dot does the choosing. Files count as well as folders.
    return QDir(prezzari)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

QString TestiTariffeInterrotte(const Messaggi& messaggi)
{
    QStringList testi;
    for (const MessaggioUtente& m : messaggi)
        testi << m.testo;
    return testi.join('\n');
}

} // namespace

TEST(TariffeInterrotte, LAvanzoDiUnArrestoVieneRimesso)
{
    // The cases build by hand the two states around the moment the raised copy takes the tariff's
    // place, so each is met every time and not by chance.
    const struct {
        const char* nome;
        bool tariffaAlSuoPosto; // the raise stopped after the raised copy took the place
    } casi[] = {{"tariffa mancante", false}, {"tariffa al suo posto", true}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ProgrammaProva p(QStringLiteral("tariffe-riprese"));
        const QString t = p.prezzari + "/Ufficiale Prova";
        const QMap<QString, QByteArray> prima = FileTariffaInterrotta(t);
        // Without this check, two empty snapshots would compare equal below and a missing test
        // tariff would pass.
        ASSERT_FALSE(prima.isEmpty());
        const QString vecchia = p.prezzari + "/.velmiran-vecchia-Ufficiale Prova";
        // When the tariff is missing, the hidden folder is the one whole copy and must come back
        // under its name. When both exist they hold the same bytes, so the comparison holds
        // whichever is kept.
        if (caso.tariffaAlSuoPosto)
            ASSERT_TRUE(CopiaCartella(t, vecchia));
        else
            ASSERT_TRUE(QDir().rename(t, vecchia));
        // Unfinished copies of every kind.
        ScriveFileProva(p.prezzari + "/.velmiran-copia-0000abcd/E01^100", {"mezza copia"});
        // This name starts with two dots and ends in a suffix, so recovery has to recognise more
        // than names that begin with ".velmiran".
        ScriveFileProva(p.prezzari + "/..velmiran-incrementa-00001234.copia-Ab12Cd/A1", {"mezza copia"});
        QDir().mkpath(p.prezzari + "/.velmiran-crea-0000ffff");
        RiprendeTariffe();
        EXPECT_EQ(FileTariffaInterrotta(t), prima);
        EXPECT_TRUE(NascosteDiPrezzari(p.prezzari).isEmpty())
            << NascosteDiPrezzari(p.prezzari).join(", ").toStdString();
    }
}

TEST(TariffeInterrotte, UnAumentoUccisoNonPerdeLaTariffa)
{
    ProgrammaProva p(QStringLiteral("tariffe-uccise"));
    const QString t = p.prezzari + "/Ufficiale Prova";
    // Names are compared and not bytes, because each completed raise rightly changes the prices.
    const QStringList nomi = FileTariffaInterrotta(t).keys();
    QElapsedTimer misura;
    misura.start();
    Messaggi messaggi;
    ASSERT_TRUE(IncrementaTariffa("Ufficiale Prova", 10, messaggi)) << TestiTariffeInterrotte(messaggi).toStdString();
    // One timed raise sets the scale of the delays, in microseconds: 4,200,000 ns give 4200. The
    // floor of 1000 keeps the random range from being empty.
    const qint64 giroUs = std::max<qint64>(misura.nsecsElapsed() / 1000, 1000);

    QRandomGenerator caso(20261215);
    int sostituite = 0;
    for (int n = 0; n < 40; ++n) {
        const QMap<QString, QByteArray> prima = FileTariffaInterrotta(t);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child raises again and again, so the kill lands in the middle of the work
            // wherever it falls. It leaves by itself only on a failed raise, through _exit, which
            // skips the exit handlers inherited from the parent.
            for (;;) {
                Messaggi m;
                if (!IncrementaTariffa("Ufficiale Prova", 10, m))
                    _exit(3);
            }
        }
        // The delay runs from 0 to just under three measured raises: with 4200, from 0 to 12599
        // microseconds.
        usleep(useconds_t(caso.bounded(3 * giroUs)));
        kill(pid, SIGKILL);
        int stato = 0;
        // Waiting makes sure the child is gone before recovery touches the same folders.
        ASSERT_EQ(waitpid(pid, &stato, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(stato)) << "aumento fallito nel figlio, uscita " << WEXITSTATUS(stato);
        RiprendeTariffe();
        // The tariff is there, whole (every file of it), and nothing hidden is left.
        const QMap<QString, QByteArray> dopo = FileTariffaInterrotta(t);
        ASSERT_EQ(dopo.keys(), nomi) << "arresto " << n;
        EXPECT_EQ(dopo.value("0_Indice"), prima.value("0_Indice"));
        // A kill may come before any raise has finished, so this count depends on timing and is
        // printed, not asserted.
        if (dopo != prima)
            ++sostituite;
        ASSERT_TRUE(NascosteDiPrezzari(p.prezzari).isEmpty())
            << "arresto " << n << ": " << NascosteDiPrezzari(p.prezzari).join(", ").toStdString();
    }
    std::printf("arresti: 40; tariffa aumentata almeno una volta: %d\n", sostituite);
}

TEST(TariffeInterrotte, DiscoPienoOSolaLetturaNominanoTariffaECausa)
{
    ProgrammaProva p(QStringLiteral("tariffe-piene"));
    // The reserve lies outside the price folder, which becomes the mount point of the small disk
    // and hides whatever it held before.
    const QString scorta = p.cartella + "/scorta";
    ASSERT_TRUE(CopiaCartella(p.prezzari + "/Ufficiale Prova", scorta + "/Ufficiale Prova"));
    QDir(p.prezzari).removeRecursively();
    QDir().mkpath(p.prezzari);
    const QString t = p.prezzari + "/Ufficiale Prova";
    // The steps hand back text, one finding a line, to be compared as a whole at the end. No value
    // at all means the small disk could not be had, and the test is skipped.
    const std::optional<QString> esito = ConDiscoPiccolo(p.prezzari, [&] {
        if (!CopiaCartella(scorta + "/Ufficiale Prova", t))
            return QString("copia iniziale non riuscita");
        const QMap<QString, QByteArray> prima = FileTariffaInterrotta(t);
        QStringList r;
        // Each call adds six lines: the three outcomes, one line for each operation's messages,
        // whether the tariff is unchanged, and the hidden names left. Separate message lists keep
        // one operation's text from satisfying the check of another.
        auto prova = [&](const QString& causa) {
            Messaggi m1, m2, m3;
            const bool aumentata = IncrementaTariffa("Ufficiale Prova", 10, m1);
            const bool copiata = CopiaTariffa("Ufficiale Prova", "Copia Prova", 0, QString(), m2);
            const QString creata = CreaTariffaUtente("Nuova", "NU", "Euro", m3);
            r << QString("%1 %2 %3").arg(aumentata).arg(copiata).arg(creata.isEmpty() ? 0 : 1);
            for (const auto& [m, nome] :
                 {std::pair{&m1, QString("Ufficiale Prova")}, std::pair{&m2, QString("Copia Prova")},
                  std::pair{&m3, QString::fromUtf8("§Nuova")}}) {
                const QString testo = TestiTariffeInterrotte(*m);
                r << QString("%1|%2|%3")
                         .arg(testo.contains(causa))
                         .arg(testo.contains("\"" + nome + "\""))
                         .arg(testo.contains(".velmiran"));
            }
            r << QString::number(FileTariffaInterrotta(t) == prima) << NascosteDiPrezzari(p.prezzari).join(",");
        };
        RiempieDisco(p.prezzari);
        prova("spazio esaurito sul disco");
        // The filler goes before the remount, so that the next failures come from the read-only
        // state and not from a full disk; afterwards it could no longer be removed.
        QFile::remove(p.prezzari + "/riempimento");
        if (::mount(nullptr, QFile::encodeName(p.prezzari).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return r.join('\n') + "\nsola lettura non disponibile";
        prova("disco in sola lettura");
        return r.join('\n');
    });
    if (!esito)
        GTEST_SKIP() << "nessun file system di prova disponibile qui";
    QStringList atteso;
    for (int i = 0; i < 2; ++i)
        atteso << "0 0 0"
               << "1|1|0"
               << "1|1|0"
               << "1|1|0"
               << "1"
               << "";
    // If the remount was refused, only the six lines of the full disk exist, followed by the
    // marker.
    if (esito->endsWith("sola lettura non disponibile"))
        atteso = atteso.mid(0, 6) << "sola lettura non disponibile";
    EXPECT_EQ(esito->split('\n'), atteso) << esito->toStdString();
}
