// The open a user makes: File > Apre on the generated large work (100,000 measurement rows) until
// the worksheet window shows its first page with the totals, set against reading and decoding
// the same bytes (the bill and its prices companion); and the peak memory of that open against
// the size of the files.
//
// The open is timed up to its first paint; the close that follows (window destroyed, slot
// released, program state cleared for the next round) is timed on its own line, and the round
// (open + close, best of the sums) is printed too. The application is set up as the program sets
// itself up (face, style, Qt's texts), so the window is made as the user gets it.
//
//   BenchAperturaFinestra      wall time, best of a few rounds
//   BenchAperturaFinestra N    N timed rounds (for a profiler: most of the run is the opens)

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/finestre/Avvio.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

qint64 MemoriaProcessoKb(const char* voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray chiave = QByteArray(voce) + ':';
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Pages the process has faulted in so far (fresh heap pages touched, mostly).
long PagineToccate()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

void AzzeraPiccoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Times of one round: the open up to its first paint, and the close: the window destroyed, the
// slot released, and the state of the program the round before left cleared.
struct TempiGiroApertura {
    double apertura = 0;
    double chiusura = 0;
};

// The open through the user's path, the window shown and painted once; its slot in *slot.
// Not inlined: a profiler's collection can be toggled on it alone.
[[gnu::noinline]] std::unique_ptr<FrmDati> ApreFinoAlPrimoDisegno(const Lavoro& l, QImage& immagine, int* slot)
{
    const EsitoApertura esito = ApreComputo(l.computo, {});
    if (!esito.aperto)
        return nullptr;
    *slot = esito.slot;
    auto finestra = std::make_unique<FrmDati>(esito.slot);
    if (!finestra->Caricato() || finestra->Dati().righi.nSub() != Capitoli)
        return nullptr;
    finestra->resize(900, 760);
    finestra->show();
    finestra->Attiva();
    FoglioDisegnato* foglio = finestra->Foglio();
    if (immagine.size() != foglio->size())
        immagine = QImage(foglio->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&immagine);
    foglio->render(&p);
    p.end();
    return finestra;
}

// The close after it: the window destroyed and the slot released.
[[gnu::noinline]] void ChiudeDopoApertura(std::unique_ptr<FrmDati> finestra, int slot)
{
    if (finestra)
        finestra->hide();
    finestra.reset();
    if (slot > 0)
        AffidaComputo(slot, nullptr);
}

bool ApreNellaFinestra(const Lavoro& l, QImage& immagine, TempiGiroApertura* tempi = nullptr)
{
    QElapsedTimer cronometro;
    cronometro.start();
    // The state the round before left is cleared before the open, as it always was (so the heap
    // between rounds, and the reading measured after the first open, stay as they were); its
    // time goes with the close.
    AzzeraStatoProgramma();
    const double azzerato = Ms(cronometro);
    cronometro.restart();
    int slot = 0;
    std::unique_ptr<FrmDati> finestra = ApreFinoAlPrimoDisegno(l, immagine, &slot);
    const double aperta = Ms(cronometro);
    const bool riuscita = finestra != nullptr;
    cronometro.restart();
    ChiudeDopoApertura(std::move(finestra), slot);
    if (tempi)
        *tempi = {aperta, azzerato + Ms(cronometro)};
    return riuscita;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Velmiran"));
    QTemporaryDir cartella;
    const Lavoro l = Genera(cartella.path() + "/Grande_Vlm", 100000);
    const qint64 byteFile = QFileInfo(l.computo).size() + QFileInfo(l.computo + "_Prz").size();

    // The peak of a first open, before the heap holds anything of earlier rounds.
    QImage immagine;
    const qint64 prima = MemoriaProcessoKb("VmRSS");
    AzzeraPiccoMemoria();
    bool ok = ApreNellaFinestra(l, immagine);
    const qint64 picco = MemoriaProcessoKb("VmHWM") - prima;

    const double lettura = Migliore(5, [&] {
        QString a, b;
        LeggeFileTesto(l.computo, a);
        LeggeFileTesto(l.computo + "_Prz", b);
    });
    const int giri = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const long pagineAvanti = PagineToccate();
    double apertura = 1e300, chiusura = 1e300, giro = 1e300;
    for (int i = 0; i < giri && ok; ++i) {
        TempiGiroApertura tempi;
        ok = ApreNellaFinestra(l, immagine, &tempi);
        apertura = std::min(apertura, tempi.apertura);
        chiusura = std::min(chiusura, tempi.chiusura);
        giro = std::min(giro, tempi.apertura + tempi.chiusura);
    }
    const double pagine = double(PagineToccate() - pagineAvanti) / giri;
    if (!ok) {
        std::fprintf(stderr, "apertura non riuscita\n");
        return 1;
    }

    std::printf("Lavoro: %d capitoli, %d righi di misura, file di %.1f MB\n", Capitoli, l.misure, byteFile / 1e6);
    std::printf("lettura e decodifica          %9.1f ms\n", lettura);
    std::printf("File > Apre fino alla finestra %8.1f ms   rapporto %5.1f x (obiettivo: entro 10x)\n", apertura,
                apertura / lettura);
    std::printf("chiusura dopo l'apertura       %8.1f ms\n", chiusura);
    std::printf("apertura e chiusura (un giro)  %8.1f ms   rapporto %5.1f x\n", giro, giro / lettura);
    std::printf("pagine toccate per giro        %8.0f\n", pagine);
    std::printf("memoria di picco dell'apertura %8.1f MB   rapporto %5.2f x il file (obiettivo: entro 4x)\n",
                picco / 1024.0, double(picco) * 1024.0 / double(byteFile));
    return 0;
}
