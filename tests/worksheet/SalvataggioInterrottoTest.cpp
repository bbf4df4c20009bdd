// A save stopped at any moment: the bill, its companion and the work lists stay one unit.

#include "SupportoComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/FileAtomico.h"
#include "core/TabellaVoci.h"
#include "core/UnitaComputo.h"
#include "supporto/GuastiDisco.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace T;

namespace {

QString VoceInterrotta(int n, const QString& ar, int ca, int ic, const QString& qt)
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = "T1";
    c[ColUnita] = "m3";
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = qt;
    c[ColTesto] = "Testo " + ar;
    c[ColChiave] = "T1" + ar + C2;
    return c.join('\t');
}

QString TestataConGruppi(int k, const QString& titolo)
{
    return NB + "/" + NB + "/" + titolo + THORN + QString("0101%1").arg(k, 2, 10, QChar('0')) + "\t" + F;
}

QStringList RigheIntestazione(const QString& titolo)
{
    return {"12/05/2023" + S1 + "2", "0", "", "1500.5-1/0^2/0", "0", T23 + T23 + T23 + T23 + "3" + titolo};
}

// Three states of one bill, each a whole unit on disk. A: two chapters, three articles, both
// work lists. B: the same articles moved and re-measured, another extra amount, only "0_Rif".
// C: no article, so no companion, and no lists.
void ScriveVersione(const QString& cartella, char versione)
{
    const QString computo = cartella + "/Progetto01";
    QDir().mkpath(cartella);
    QStringList righe;
    if (versione == 'A') {
        righe = RigheIntestazione("Scuola")
            + QStringList{TestataConGruppi(1, "Scavi"),
                          Celle({RigoCodiceProva(1)}),
                          Celle({"Scavo", F, "2", "1.00", "", "", "=", "2.00"}),
                          Celle({RigoCodiceProva(2)}),
                          Celle({"Riporto", F, "", "3.00", "", "", "=", "3.00"}),
                          Celle({"", F}),
                          TestataConGruppi(2, "Murature"),
                          Celle({RigoCodiceProva(3)}),
                          Celle({"", F}),
                          FINE};
        ScriveFileProva(computo + "_Prz",
                        {C3 + "250", C2 + TestataConGruppi(1, "Scavi").section('\t', 0, 0) + S1,
                         C2 + TestataConGruppi(2, "Murature").section('\t', 0, 0) + S1,
                         VoceInterrotta(1, "A.1", 1, 1, "2.00"), VoceInterrotta(2, "B.1", 1, 3, "3.00"),
                         VoceInterrotta(3, "C.1", 2, 1, "0.00")});
        ScriveFileProva(cartella + "/0_Cor", {"T1A.1" + C2, "A.1\tNp001\tm3\t95.00\t\tT1\t\t25.00\t03.00\t\t"});
        ScriveFileProva(cartella + "/0_Rif", {"A.1\tT1", "m3\t95.00"});
    } else if (versione == 'B') {
        righe = RigheIntestazione("Scuola media")
            + QStringList{TestataConGruppi(1, "Scavi"),
                          Celle({RigoCodiceProva(1)}),
                          Celle({"Scavo", F, "4", "1.00", "", "", "=", "4.00"}),
                          Celle({"", F}),
                          TestataConGruppi(2, "Murature"),
                          Celle({RigoCodiceProva(2)}),
                          Celle({RigoCodiceProva(3)}),
                          Celle({"Muro", F, "", "7.00", "", "", "=", "7.00"}),
                          Celle({"", F}),
                          FINE};
        ScriveFileProva(computo + "_Prz",
                        {C3 + "975", C2 + TestataConGruppi(1, "Scavi").section('\t', 0, 0) + S1,
                         C2 + TestataConGruppi(2, "Murature").section('\t', 0, 0) + S1,
                         VoceInterrotta(1, "A.1", 1, 1, "4.00"), VoceInterrotta(2, "C.1", 2, 1, "0.00"),
                         VoceInterrotta(3, "B.1", 2, 2, "7.00")});
        ScriveFileProva(cartella + "/0_Rif", {"B.1\tT1", "m2\t12.00", "C.1\tT1", "kg\t1.50"});
    } else {
        righe = RigheIntestazione("Scuola (bozza)")
            + QStringList{TestataConGruppi(1, "Scavi"), Celle({"Sterro", F, "", "9.00", "", "", "=", "9.00"}),
                          Celle({"", F}), FINE};
    }
    ScriveFileProva(computo, righe);
}

using Unita = QMap<QString, QByteArray>;

// Every file of the folder, hidden ones too, with its bytes.
Unita FileDi(const QString& cartella)
{
    Unita u;
    for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System))
        u.insert(nome, LeggeByteProva(cartella + "/" + nome));
    return u;
}

// What a load of the bill gives: rows, items, lists, extra amount and title.
QString Caricato(const QString& computo)
{
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    DatiFoglio foglio;
    QStringList messaggi;
    if (!CaricaComputo(foglio, 1, computo, messaggi))
        return "non letto: " + messaggi.join('\n');
    QStringList parti = messaggi;
    for (int k = 1; k <= foglio.righi.nSub(); ++k) {
        for (const auto& rigo : foglio.righi.lstQ.at(k)) {
            QStringList celle;
            for (int c = 0; c < 8; ++c)
                celle << rigo.Testo(c);
            parti << celle.join('|');
        }
    }
    const TabellaVoci& t = TabellaVociSlot(1);
    for (int r = 1; r < t.Righe(); ++r) {
        QStringList celle;
        for (int c = 0; c < t.Colonne(); ++c)
            celle << t.Cella(r, c);
        parti << celle.join('|');
    }
    parti << ListaCorretti(1) << foglio.ListaRif << ImportiExtra(1) << StatiComputo(1).TitoloComputo;
    return parti.join('\n');
}

// Loads version v from its folder and saves it over the bill at destinazione.
bool Salva(const QString& sorgente, const QString& destinazione)
{
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    DatiFoglio foglio;
    QStringList messaggi;
    if (!CaricaComputo(foglio, 1, sorgente, messaggi))
        return false;
    QString errore;
    return SalvaComputo(foglio, 1, destinazione, &errore);
}

} // namespace

TEST(SalvataggioInterrotto, UnArrestoInQualunqueMomentoLasciaIlVecchioOIlNuovo)
{
    const QString versioni = "ABC";
    QStringList sorgenti;
    QList<Unita> attese;
    QStringList caricati;
    for (QChar v : versioni) {
        const QString sorgente = CartellaLavoro(QString("Sorgente%1_Vlm").arg(v));
        ScriveVersione(sorgente, char(v.unicode()));
        sorgenti << sorgente + "/Progetto01";
        // Each version as a save writes it, into a folder of its own.
        const QString riferimento = CartellaLavoro(QString("Salvato%1_Vlm").arg(v));
        ASSERT_TRUE(Salva(sorgenti.last(), riferimento + "/Progetto01"));
        attese << FileDi(riferimento);
        caricati << Caricato(riferimento + "/Progetto01");
    }
    ASSERT_EQ(attese[0].keys(), QStringList({"0_Cor", "0_Rif", "Progetto01", "Progetto01_Prz"}));
    ASSERT_EQ(attese[1].keys(), QStringList({"0_Rif", "Progetto01", "Progetto01_Prz"}));
    ASSERT_EQ(attese[2].keys(), QStringList({"Progetto01"}));
    // Each version loads as itself: a pair from two versions would load as none of them.
    ASSERT_NE(caricati[0], caricati[1]);
    ASSERT_NE(caricati[1], caricati[2]);

    // In memory where the system has such a folder: a stop is a stop wherever the files are,
    // and syncing to a disk would only slow every save down.
    QTemporaryDir memoria(QStringLiteral("/dev/shm/velmiran-prove-XXXXXX"));
    const QString radice = memoria.isValid() ? memoria.path() : CartellaLavoro("Interrotto_Vlm");
    const QString lavoro = radice + "/lavoro";
    const QString istantanea = radice + "/istantanea";
    QDir().mkpath(lavoro);
    const QString computo = lavoro + "/Progetto01";
    QElapsedTimer misura;
    misura.start();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Salva(sorgenti[i], computo));
    const qint64 giroUs = std::max<qint64>(misura.nsecsElapsed() / 1000, 1000);

    // A folder as a stop left it: once recovered, it holds one whole version, nothing else.
    QMap<EsitoRipresa, int> esiti;
    int arresti = 0;
    auto verifica = [&](const QString& cartella, const Unita& prima) {
        ++arresti;
        QString errore;
        ++esiti[RiprendeScritture(cartella, FileUnitaComputo, &errore)];
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        const Unita dopo = FileDi(cartella);
        const qsizetype quale = attese.indexOf(dopo);
        ASSERT_GE(quale, 0) << "arresto " << arresti << ": file dopo la ripresa "
                            << dopo.keys().join(", ").toStdString() << "; prima "
                            << prima.keys().join(", ").toStdString();
        if (arresti % 20 == 0) {
            ASSERT_EQ(Caricato(cartella + "/Progetto01"), caricati[quale]) << "arresto " << arresti;
        }
    };
    // A child that saves the three versions in turn until it is killed; pronto hears of its
    // first save.
    auto figlio = [&](int primo, int pronto) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int v = primo, k = 0;; v = (v + 1) % 3, ++k) {
                if (!Salva(sorgenti[v], computo))
                    _exit(3);
                const char c = 'x';
                if (k == 0 && pronto >= 0 && write(pronto, &c, 1) != 1)
                    _exit(2);
            }
        }
        return pid;
    };
    QRandomGenerator caso(20240516);

    // Killed outright, anywhere in its first saves.
    for (int n = 0; n < 25; ++n) {
        const pid_t pid = figlio(n % 3, -1);
        ASSERT_GT(pid, 0);
        usleep(useconds_t(caso.bounded(2 * giroUs)));
        kill(pid, SIGKILL);
        int stato = 0;
        ASSERT_EQ(waitpid(pid, &stato, 0), pid);
        // Any other end than the kill is a save that failed.
        ASSERT_TRUE(WIFSIGNALED(stato)) << "salvataggio fallito nel figlio, uscita " << WEXITSTATUS(stato);
        verifica(lavoro, FileDi(lavoro));
        if (HasFatalFailure())
            return;
    }

    // Stopped at 300 more moments of its saves: the folder as it stands then is what a kill
    // would leave, so a copy of it is recovered and checked while the child goes on.
    int pronto[2];
    ASSERT_EQ(pipe(pronto), 0);
    const pid_t pid = figlio(0, pronto[1]);
    ASSERT_GT(pid, 0);
    close(pronto[1]);
    char c = 0;
    ASSERT_EQ(read(pronto[0], &c, 1), 1);
    close(pronto[0]);
    for (int n = 0; n < 300; ++n) {
        usleep(useconds_t(caso.bounded(giroUs / 3)));
        kill(pid, SIGSTOP);
        int stato = 0;
        ASSERT_EQ(waitpid(pid, &stato, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(stato)) << "salvataggio fallito nel figlio, uscita " << WEXITSTATUS(stato);
        const Unita fermi = FileDi(lavoro);
        kill(pid, SIGCONT);
        QDir(istantanea).removeRecursively();
        QDir().mkpath(istantanea);
        for (auto i = fermi.cbegin(); i != fermi.cend(); ++i)
            ScriveByteProva(istantanea + "/" + i.key(), i.value());
        verifica(istantanea, fermi);
        if (HasFatalFailure()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    verifica(lavoro, FileDi(lavoro));

    std::printf("arresti: %d; alla ripresa salvataggi completati: %d, scartati: %d, a file fermi: %d\n", arresti,
                esiti.value(EsitoRipresa::Completata), esiti.value(EsitoRipresa::Scartata),
                esiti.value(EsitoRipresa::Nulla));
    // The stops fell inside saves, on both sides of the moment a save becomes whole.
    EXPECT_GT(esiti.value(EsitoRipresa::Completata), 0);
    EXPECT_GT(esiti.value(EsitoRipresa::Scartata), 0);
}

TEST(SalvataggioInterrotto, DiscoPienoOCartellaBloccataLascianoIlComputoComEra)
{
    const QString sorgente = CartellaLavoro("SorgenteB_Guasti_Vlm");
    ScriveVersione(sorgente, 'B');
    const QString separatore = "\n--\n";
    // Saves version B over version A (written by prepara), and tells what came of it.
    auto prova = [&](const QString& lavoro, const std::function<void()>& prepara) {
        prepara();
        Unita prima = FileDi(lavoro);
        prima.remove("riempimento");
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        QString errore = "non letto";
        if (CaricaComputo(foglio, 1, sorgente + "/Progetto01", messaggi)) {
            StatiComputo(1).Modificato = -1;
            errore = SalvaComputo(foglio, 1, lavoro + "/Progetto01", &errore) ? "salvato" : errore;
        }
        QFile::remove(lavoro + "/riempimento");
        return QStringList{errore, FileDi(lavoro) == prima ? "intatti" : "cambiati",
                           QString::number(StatiComputo(1).Modificato)}
            .join(separatore);
    };

    const QString piccolo = CartellaLavoro("Piccolo_Vlm");
    const std::optional<QString> pieno = ConDiscoPiccolo(piccolo, [&] {
        return prova(piccolo, [&] {
            ScriveVersione(piccolo, 'A');
            RiempieDisco(piccolo);
        });
    });
    if (pieno) {
        const QStringList r = pieno->split(separatore);
        ASSERT_EQ(r.size(), 3) << (*pieno).toStdString();
        EXPECT_TRUE(r[0].startsWith("Il computo «")) << r[0].toStdString();
        EXPECT_TRUE(r[0].contains("(spazio esaurito sul disco)")) << r[0].toStdString();
        EXPECT_EQ(r[1], "intatti");
        EXPECT_EQ(r[2], "-1"); // still to be saved
    }

    const QString bloccata = CartellaLavoro("Bloccata_Vlm");
    QFile::setPermissions(CartellaProva(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    ScriveVersione(bloccata, 'A');
    QFile::setPermissions(bloccata, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString esito = ComeUtenteComune([&] { return prova(bloccata, [] {}); });
    QFile::setPermissions(bloccata, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList r = esito.split(separatore);
    ASSERT_EQ(r.size(), 3) << esito.toStdString();
    EXPECT_TRUE(r[0].contains("(cartella in sola lettura)")) << r[0].toStdString();
    EXPECT_EQ(r[1], "intatti");
    EXPECT_EQ(r[2], "-1");
    if (!pieno)
        GTEST_SKIP() << "nessun file system di prova disponibile per il disco pieno";
}
