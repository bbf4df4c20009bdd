// The price-list window on the user's path, in one run, each measure against its reference:
//   - the window opened (and shown, first paint included) on a one-group tariff of 30,000
//     articles, against reading that group file (bytes read and decoded); beside it the way
//     the pane used to be filled: three whole-text replace passes, one more for the view, the
//     whole text set at once under the archive's highlighter;
//   - a word looked for from the window through a tariff of 30 groups stored as RTF, found
//     only in the last group, against a grep-like scan of the 30 files (bytes read, memmem):
//     the first search (each group converted once) and a repeated one (the plain texts kept
//     while the files are unchanged); the same through 30 plain-text groups.
// Wall times, best of a few rounds after one unmeasured run.
//   cmake --build build-bench -j3 --target BenchFinestraPrezzi && build-bench/bench/BenchFinestraPrezzi
// "--schermate DIR W H": PNGs of the window opened on the large group on a W x H screen (at the
// first paint and once filled; from the top and at an article in the middle), to compare
// builds pixel by pixel. "--prima-apertura": only the first opening in the process, timed once.
// "--apertura", "--vuota", "--ricerca": one part alone, many times, for a profiler; "--fasi"
// the steps of an opening timed apart.

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/ricerca/PresentazioneArchivio.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "prices/finestre/frmPrezzi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int ArticoliGrande = 30000;
constexpr int GruppiRicerca = 30;
constexpr int ArticoliPerGruppo = 1000;
const QString ParolaCercata = QStringLiteral("Zirconite");

BloccoArticolo ArticoloBench(const QString& codice, int n, const QString& parola)
{
    BloccoArticolo a;
    a.intestazione = IntestazioneArticolo(codice, QStringLiteral("Mq"), QString::number(10 + (n % 977) / 10.0, 'f', 2));
    a.testoEsteso = QStringLiteral("Lavorazione di prova numero %1, eseguita a regola d'arte con materiali di prima "
                                   "scelta,\r\ncompresi oneri e magisteri per dare l'opera finita %2.")
                        .arg(n)
                        .arg(parola);
    a.incidenze = RigoIncidenze(QStringLiteral("25.5"), QStringLiteral("2.1"));
    return a;
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The program's state as File > Prezzari leaves it for the window: the tariff, at an article of
// it or at the top.
void StatoAperturaPrezzi(const QString& tariffa, const QString& articolo)
{
    ModoScambio.clear();
    TariffaCorrente = tariffa;
    ArticoloCorrente = articolo;
    PercorsoTariffa.clear();
}

// The window opened on a tariff, at an article of it or at the top, shown and painted once.
std::unique_ptr<frmPrezzi> ApreFinestraPrezzi(const QString& tariffa, const QString& articolo)
{
    StatoAperturaPrezzi(tariffa, articolo);
    auto f = std::make_unique<frmPrezzi>(ContestoPrezzi{});
    f->Apre(ContestoPrezzi{});
    f->show();
    QApplication::processEvents();
    return f;
}

// Not inlined: a profiler collects it alone (callgrind --toggle-collect='*ApreFinestraBench*').
[[gnu::noinline]] std::unique_ptr<frmPrezzi> ApreFinestraBench(const QString& tariffa, const QString& articolo)
{
    return ApreFinestraPrezzi(tariffa, articolo);
}

// The window with no tariff, shown and painted once (callgrind --toggle-collect='*FinestraVuotaBench*').
[[gnu::noinline]] void FinestraVuotaBench()
{
    frmPrezzi f;
    f.show();
    QApplication::processEvents();
}

// The window left to the event loop until its pane holds the whole group, as a window of the
// program is left: the pane learns there, once idle, what the first paints of the windows opened
// after it use (the first opening in a process, which does not, is "--prima-apertura").
void LasciaAlCiclo(const frmPrezzi& f)
{
    const auto* pannello = f.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    for (int i = 0; i < 100000 && pannello->document()->characterCount() - 1 < f.Pannello().TestoVista().size(); ++i)
        QApplication::processEvents();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

double Migliore(int giri, const std::function<void()>& f)
{
    f();
    double migliore = 1e300;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        migliore = std::min(migliore, Ms(t));
    }
    return migliore;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // "--schermate DIR W H": one offscreen screen of that size.
    QTemporaryFile schermo;
    const bool schermate = argc == 5 && std::strcmp(argv[1], "--schermate") == 0;
    if (schermate) {
        if (!schermo.open())
            return 1;
        schermo.write(QStringLiteral("{\"screens\": [{\"name\": \"Schermo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                     "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                          .arg(QString::fromLatin1(argv[3]), QString::fromLatin1(argv[4]))
                          .toUtf8());
        schermo.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(schermo.fileName()));
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("VELMIRAN_PROGRAMMA", dir.path().toLocal8Bit());
    const QString prezzari = dir.path() + QStringLiteral("/Prezzari");

    // One group of 30,000 articles (plain text).
    const QString grande = prezzari + QStringLiteral("/Grande");
    QDir().mkpath(grande);
    {
        ArchivioArticoli archivio;
        for (int n = 1; n <= ArticoliGrande; ++n)
            archivio.articoli << ArticoloBench(QStringLiteral("G01.%1").arg(n, 5, 10, QLatin1Char('0')), n, QString());
        ScriveFileAtomico(grande + QStringLiteral("/G01"), ACp1252(ComponeArchivio(archivio)));
        ScriveRigheFile(grande + QStringLiteral("/0_Indice"), {QStringLiteral("Euro%"), QStringLiteral("G01\tGruppo")});
    }
    // 30 groups of 1,000 in RTF, the word only in the last article of the last group.
    const QString ricerca = prezzari + QStringLiteral("/Ricerca");
    QDir().mkpath(ricerca);
    QStringList file;
    {
        QStringList indice{QStringLiteral("Euro%")};
        for (int g = 1; g <= GruppiRicerca; ++g) {
            const QString token = QStringLiteral("R%1").arg(g, 2, 10, QLatin1Char('0'));
            indice << token + QStringLiteral("\tGruppo ") + QString::number(g);
            QList<BloccoArticolo> articoli;
            for (int n = 1; n <= ArticoliPerGruppo; ++n)
                articoli << ArticoloBench(token + QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0')), n,
                                          g == GruppiRicerca && n == ArticoliPerGruppo ? ParolaCercata : QString());
            file << ricerca + QLatin1Char('/') + token;
            ScriveFileAtomico(file.last(), ACp1252(ComponeArchivioRtf(articoli)));
        }
        ScriveRigheFile(ricerca + QStringLiteral("/0_Indice"), indice);
    }
    // The same 30 groups as plain text.
    const QString piana = prezzari + QStringLiteral("/Piana");
    QDir().mkpath(piana);
    QStringList filePiani;
    {
        QStringList indice{QStringLiteral("Euro%")};
        for (int g = 1; g <= GruppiRicerca; ++g) {
            const QString token = QStringLiteral("R%1").arg(g, 2, 10, QLatin1Char('0'));
            indice << token + QStringLiteral("\tGruppo ") + QString::number(g);
            ArchivioArticoli archivio;
            for (int n = 1; n <= ArticoliPerGruppo; ++n)
                archivio.articoli << ArticoloBench(token + QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0')), n,
                                                   g == GruppiRicerca && n == ArticoliPerGruppo ? ParolaCercata
                                                                                                : QString());
            filePiani << piana + QLatin1Char('/') + token;
            ScriveFileAtomico(filePiani.last(), ACp1252(ComponeArchivio(archivio)));
        }
        ScriveRigheFile(piana + QStringLiteral("/0_Indice"), indice);
    }
    TariffeLavoro.Ridimensiona(3);
    const QStringList nomi = {QStringLiteral("Grande"), QStringLiteral("Ricerca"), QStringLiteral("Piana")};
    for (int i = 0; i < 3; ++i) {
        TariffeLavoro(0, i + 1, 0) = QStringLiteral("Euro");
        TariffeLavoro(1, i + 1, 0) = nomi.at(i);
        TariffeLavoro(2, i + 1, 0) = QStringLiteral("0.000");
        TariffeLavoro(3, i + 1, 0) = QStringLiteral("0.000");
    }
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;

    // --- Opening on the 30,000-article group.
    const QString gruppoGrande = grande + QStringLiteral("/G01");
    const double lettura = Migliore(5, [&] {
        QByteArray byte;
        LeggeFileByte(gruppoGrande, byte);
        const QString t = DaCp1252(byte);
        if (t.isEmpty())
            std::abort();
    });
    const auto apre = [](const QString& tariffa, const QString& articolo = QString()) {
        return ApreFinestraBench(tariffa, articolo);
    };
    // "--prima-apertura": the first opening in this process alone, no best-of (the types the
    // window's painting learns once are paid here); run it in alternation against another build.
    if (app.arguments().contains(QStringLiteral("--prima-apertura"))) {
        QElapsedTimer t;
        t.start();
        const auto aperta = apre(QStringLiteral("Grande"));
        const double prima = Ms(t);
        std::printf("prima apertura nel processo %8.2f ms = %6.2f x lettura (%.2f ms)\n", prima, prima / lettura,
                    lettura);
        return 0;
    }
    if (schermate) {
        const QString cartella = QString::fromLocal8Bit(argv[2]);
        const QString misura = QStringLiteral("%1x%2").arg(QString::fromLatin1(argv[3]), QString::fromLatin1(argv[4]));
        for (const QString& articolo : {QString(), QStringLiteral("G01.15000")}) {
            const auto finestra = apre(QStringLiteral("Grande"), articolo);
            frmPrezzi& f = *finestra;
            const QString nome = cartella + QStringLiteral("/prezzi-") + misura
                + (articolo.isEmpty() ? QString() : QStringLiteral("-mezzo"));
            if (!f.grab().save(nome + QStringLiteral("-prima.png")))
                return 1;
            LasciaAlCiclo(f);
            if (!f.grab().save(nome + QStringLiteral("-piena.png")))
                return 1;
        }
        return 0;
    }
    // "--ricerca" and "--ricerca-fredda" (below): only the searches, the opening left out.
    const bool soloRicerche = app.arguments().contains(QStringLiteral("--ricerca"))
        || app.arguments().contains(QStringLiteral("--ricerca-fredda"));
    if (!soloRicerche) {
        // "--apertura": only the opening, many times (for a profiler); "--apertura-articolo" at an
        // article in the middle of the group, as from a bill's row; "--vuota" the empty window;
        // "--fasi" the best time of each step of an opening (building, Apre, show, first paint).
        if (app.arguments().contains(QStringLiteral("--fasi"))) {
            double fasi[4] = {1e300, 1e300, 1e300, 1e300};
            LasciaAlCiclo(*ApreFinestraPrezzi(QStringLiteral("Grande"), QString()));
            for (int i = 0; i < 20; ++i) {
                StatoAperturaPrezzi(QStringLiteral("Grande"), QString());
                QElapsedTimer t;
                t.start();
                auto f = std::make_unique<frmPrezzi>(ContestoPrezzi{});
                const double a = Ms(t);
                f->Apre(ContestoPrezzi{});
                const double b = Ms(t);
                f->show();
                const double c = Ms(t);
                QApplication::processEvents();
                const double d = Ms(t);
                fasi[0] = std::min(fasi[0], a);
                fasi[1] = std::min(fasi[1], b - a);
                fasi[2] = std::min(fasi[2], c - b);
                fasi[3] = std::min(fasi[3], d - c);
            }
            std::printf("costruzione %.2f  Apre %.2f  show %.2f  primo disegno %.2f ms\n", fasi[0], fasi[1], fasi[2],
                        fasi[3]);
            return 0;
        }
        if (app.arguments().contains(QStringLiteral("--vuota"))) {
            {
                frmPrezzi f;
                f.show();
                QApplication::processEvents();
            }
            for (int i = 0; i < 30; ++i)
                FinestraVuotaBench();
            return 0;
        }
        if (app.arguments().contains(QStringLiteral("--apertura"))
            || app.arguments().contains(QStringLiteral("--apertura-articolo"))) {
            const QString articolo =
                app.arguments().contains(QStringLiteral("--apertura")) ? QString() : QStringLiteral("G01.15000");
            // The first opening, which learns what the process keeps, left out of the profile.
            LasciaAlCiclo(*ApreFinestraPrezzi(QStringLiteral("Grande"), articolo));
            for (int i = 0; i < 30; ++i)
                apre(QStringLiteral("Grande"), articolo);
            return 0;
        }
        // The window closed after the clock stops: closing the previous one is not part of opening.
        double apertura = 1e300;
        LasciaAlCiclo(*apre(QStringLiteral("Grande")));
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            const auto aperta = apre(QStringLiteral("Grande"));
            apertura = std::min(apertura, Ms(t));
        }
        const double soloFinestra = Migliore(3, FinestraVuotaBench);
        {
            QByteArray byte;
            LeggeFileByte(gruppoGrande, byte);
            const QString t = DaCp1252(byte);
            const double imposta = Migliore(3, [&] {
                TestoPannello p;
                p.Imposta(t);
            });
            std::printf("  (finestra vuota %.1f ms, indice del testo %.1f ms)\n", soloFinestra, imposta);
        }
        // The pane as it used to be filled, on the same text.
        const double primaApertura = Migliore(2, [&] {
            QByteArray byte;
            LeggeFileByte(gruppoGrande, byte);
            QString t = DaCp1252(byte);
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            QString vista = t;
            vista.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QPlainTextEdit pannello;
            new EvidenziaArchivio(pannello.document());
            pannello.setPlainText(vista);
            pannello.show();
            QApplication::processEvents();
        });
        std::printf("Apertura della finestra su un gruppo di %d articoli (%.1f MB):\n", ArticoliGrande,
                    double(QFileInfo(gruppoGrande).size()) / 1e6);
        std::printf("  lettura del file (riferimento)        %8.1f ms\n", lettura);
        std::printf("  riempimento di prima, in un colpo      %8.1f ms  = %6.1f x lettura\n", primaApertura,
                    primaApertura / lettura);
        std::printf("  finestra aperta e mostrata ora         %8.1f ms  = %6.1f x lettura\n", apertura,
                    apertura / lettura);
    }

    // --- Search through 30 RTF groups.
    const QByteArray parola = ParolaCercata.toLatin1();
    const auto scansione = [&](const QStringList& elenco) {
        int trovati = 0;
        for (const QString& f : elenco) {
            QFile q(f);
            if (!q.open(QIODevice::ReadOnly))
                std::abort();
            const QByteArray byte = q.readAll();
            trovati += memmem(byte.constData(), size_t(byte.size()), parola.constData(), size_t(parola.size())) ? 1 : 0;
        }
        if (trovati != 1)
            std::abort();
    };
    const double grep = Migliore(5, [&] { scansione(file); });
    auto finestra = apre(QStringLiteral("Ricerca"));
    const auto cerca = [&] {
        finestra->ApreRicerca();
        finestra->findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(ParolaCercata);
        finestra->findChild<QRadioButton*>(QStringLiteral("optAmbito(1)"))->setChecked(true);
        finestra->Trova();
        while (finestra->RicercaInCorso())
            QApplication::processEvents();
        if (!finestra->RigCod.contains(QStringLiteral("R30.1000")))
            std::abort();
    };
    // From the first group each time; only the search is timed.
    const auto cronometra = [&](bool dimentica) {
        double migliore = 1e300;
        for (int i = 0; i < 4; ++i) {
            finestra->SelezionaGruppo(1);
            if (dimentica)
                DimenticaTestiGruppi();
            QElapsedTimer t;
            t.start();
            cerca();
            if (i > 0)
                migliore = std::min(migliore, Ms(t));
        }
        return migliore;
    };
    // "--ricerca": only the searches, many times (for a profiler); "--ricerca-fredda" each
    // group converted every time.
    if (soloRicerche) {
        for (int i = 0; i < 10; ++i)
            cronometra(app.arguments().contains(QStringLiteral("--ricerca-fredda")));
        return 0;
    }
    const double fredda = cronometra(true);
    const double calda = cronometra(false);
    std::printf("Ricerca di una parola in %d gruppi RTF di %d articoli dalla finestra:\n", GruppiRicerca,
                ArticoliPerGruppo);
    std::printf("  scansione tipo grep (riferimento)      %8.1f ms\n", grep);
    std::printf("  prima ricerca (ogni gruppo convertito) %8.1f ms  = %6.1f x grep\n", fredda, fredda / grep);
    std::printf("  ricerca ripetuta (testi conservati)    %8.1f ms  = %6.1f x grep\n", calda, calda / grep);
    // The same through the plain groups.
    const double grepPiani = Migliore(5, [&] { scansione(filePiani); });
    finestra = apre(QStringLiteral("Piana"));
    const double piani = cronometra(false);
    std::printf("Ricerca di una parola in %d gruppi semplici di %d articoli dalla finestra:\n", GruppiRicerca,
                ArticoliPerGruppo);
    std::printf("  scansione tipo grep (riferimento)      %8.1f ms\n", grepPiani);
    std::printf("  ricerca                                %8.1f ms  = %6.1f x grep\n", piani, piani / grepPiani);
    return 0;
}
