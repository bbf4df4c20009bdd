// The worksheet window on the generated large work (100,000 measurement rows), opened as the
// user opens it (File > Apre in the main window, 1280×800): the time of painting one page of
// the sheet again, of Page Down onto rows never shown before with the repaint that follows,
// and of jumping to the end of the work (its last chapter, then Ctrl+End) with the repaint of
// the main window, each set against the time of opening the bill in the window; the page never
// shown also parted into the key's own work and the repaint.
// Each must take well under a hundredth of the open.
//
//   BenchFoglio      wall time, best of a few rounds
//   BenchFoglio --schermate DIR W H   the main window on a W x H screen, as the screen shows it
//                    after the open, Page Down and Ctrl+End, saved as DIR/apertura.png,
//                    DIR/pagina.png, DIR/fine.png (to compare two builds pixel by pixel)
//   BenchFoglio --pagine N   one window, then N pages of rows never shown (Page Down with its
//                    repaint, to the next chapter at the end of one): the fastest, median and
//                    slowest page; each page runs in PaginaBenchFoglio (for a profiler:
//                    valgrind --tool=callgrind --toggle-collect='*PaginaBenchFoglio*'; the jumps of
//                    the plain run go through SaltoBenchFoglio, likewise, the first one also
//                    through PrimoSaltoBenchFoglio and the last one through UltimoSaltoBenchFoglio)
//   BenchFoglio --confronto N [freddo]   as --pagine, the pages taken in turn with the columns'
//                    grounds laid a band at a time (as the program paints) and with the whole
//                    ground first: each way's pages and the ratios of the two from the same run
//                    (this machine runs whole runs in a fast or a slow mode; pages side by side
//                    share it). With freddo, 48 MB are walked before each page, so that it finds
//                    the caches as other work leaves them.
//   BenchFoglio --salti N   one window, then N jumps to the end of a chapter (the chapter
//                    entered at its first row, Ctrl+End and the repaint), turn by turn into the
//                    last two chapters: the fastest, median and slowest jump; each jump runs in
//                    SaltoCapitoloBenchFoglio (--toggle-collect='*SaltoCapitoloBenchFoglio*')
//   BenchFoglio --solo-foglio   as the plain run, with every other part of the main window
//                    hidden after the open (lists, panels, bars): what the keys do still runs, only
//                    the sheet is painted, the bound of any saving on the other parts' painting

#include "../Cronometro.h"
#include "ProgrammaGenerato.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Interfaccia.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Every message of the program answered by its default: nothing waits for a user here.
class InterfacciaBenchFoglio : public Interfaccia {
public:
    QMessageBox::StandardButton Messaggio(const RichiestaMessaggio&) override { return QMessageBox::Ok; }
    int Dialogo(QDialog&) override { return 0; }
};

void TastoBenchFoglio(FoglioDisegnato* foglio, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, m);
    QApplication::sendEvent(foglio, &premuto);
}

// The main window as the screen shows it (its backing store), saved as a PNG.
bool SalvaSchermoBenchFoglio(QWidget* finestra, const QString& file)
{
    QApplication::processEvents();
    QBackingStore* b = finestra->backingStore();
    if (!b || !b->paintDevice() || b->paintDevice()->devType() != QInternal::Image)
        return false;
    return static_cast<QImage*>(b->paintDevice())->save(file);
}

// One page never shown, with its repaint: its time.
__attribute__((noinline)) double PaginaBenchFoglio(FoglioDisegnato* foglio)
{
    QElapsedTimer t;
    t.start();
    TastoBenchFoglio(foglio, Qt::Key_PageDown);
    QApplication::processEvents();
    return Ms(t);
}

// The bench's page never shown parted in two, each part on its own for a profiler
// (--toggle-collect='*TastoPaginaBenchFoglio*' or '*RidisegnoBenchFoglio*').
__attribute__((noinline)) void TastoPaginaBenchFoglio(FoglioDisegnato* foglio)
{
    TastoBenchFoglio(foglio, Qt::Key_PageDown);
}

__attribute__((noinline)) void RidisegnoBenchFoglio()
{
    QApplication::processEvents();
}

// N pages never shown, each timed with the repaint that follows.
__attribute__((noinline)) std::vector<double> PagineBenchFoglio(FrmDati* finestra, int n)
{
    FoglioDisegnato* foglio = finestra->Foglio();
    std::vector<double> tempi;
    tempi.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int prima = finestra->Vista().PrimoRigoVisibile;
        tempi.push_back(PaginaBenchFoglio(foglio));
        if (finestra->Vista().PrimoRigoVisibile == prima) {
            // The end of the chapter: on to the next one (not timed).
            const int capitolo = finestra->Dati().CapitoloAttivo;
            finestra->ApreCapitolo(capitolo < Capitoli ? capitolo + 1 : 1);
            SvuotaEventi();
        }
    }
    return tempi;
}

// N pages never shown, the odd ones painted with the whole ground first: each way's fastest,
// first quartile and median page, and the ratios of the two.
__attribute__((noinline)) void ConfrontoBenchFoglio(FrmDati* finestra, int n, bool freddo)
{
    FoglioDisegnato* foglio = finestra->Foglio();
    std::vector<double> tempi[2];
    std::vector<unsigned char> altro(freddo ? size_t(48) << 20 : 0);
    for (int i = 0; i < n; ++i) {
        const int prima = finestra->Vista().PrimoRigoVisibile;
        // The caches as the open or other windows leave them: their lines taken by other data.
        for (size_t k = 0; k < altro.size(); k += 64)
            altro[k] = static_cast<unsigned char>(altro[k] + 1);
        foglio->FondoInUnaVolta = i % 2 == 1;
        tempi[i % 2].push_back(PaginaBenchFoglio(foglio));
        if (finestra->Vista().PrimoRigoVisibile == prima) {
            const int capitolo = finestra->Dati().CapitoloAttivo;
            finestra->ApreCapitolo(capitolo < Capitoli ? capitolo + 1 : 1);
            SvuotaEventi();
        }
    }
    foglio->FondoInUnaVolta = false;
    for (std::vector<double>& t : tempi)
        std::sort(t.begin(), t.end());
    const auto quarto = [](const std::vector<double>& t, size_t q) { return t[t.size() * q / 4]; };
    const char* nomi[] = {"a fasce (come il programma)", "tutto il fondo prima      "};
    for (size_t m = 0; m < 2; ++m)
        std::printf("%s: la piu' rapida %.3f ms, primo quarto %.3f ms, mediana %.3f ms\n", nomi[m], tempi[m].front(),
                    quarto(tempi[m], 1), quarto(tempi[m], 2));
    std::printf("tutto il fondo prima / a fasce: mediana %.3f, primo quarto %.3f%s\n",
                quarto(tempi[1], 2) / quarto(tempi[0], 2), quarto(tempi[1], 1) / quarto(tempi[0], 1),
                freddo ? " (cache fredde)" : "");
}

// The last chapter, then Ctrl+End, and the main window repainted: its time.
__attribute__((noinline)) double SaltoBenchFoglio(FrmDati* finestra)
{
    QElapsedTimer t;
    t.start();
    finestra->ApreCapitolo(Capitoli);
    TastoBenchFoglio(finestra->Foglio(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    return Ms(t);
}

// Chapter k entered, then Ctrl+End, and the main window repainted: its time.
__attribute__((noinline)) double SaltoCapitoloBenchFoglio(FrmDati* finestra, int k)
{
    QElapsedTimer t;
    t.start();
    finestra->ApreCapitolo(k);
    TastoBenchFoglio(finestra->Foglio(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    return Ms(t);
}

// N jumps, turn by turn into the last two chapters; each chapter is left at its first row (not
// timed), so that the next jump into it moves as the first one did.
__attribute__((noinline)) std::vector<double> SaltiBenchFoglio(FrmDati* finestra, int n)
{
    std::vector<double> tempi;
    tempi.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        tempi.push_back(SaltoCapitoloBenchFoglio(finestra, i % 2 == 0 ? Capitoli : Capitoli - 1));
        TastoBenchFoglio(finestra->Foglio(), Qt::Key_Home, Qt::ControlModifier);
        SvuotaEventi();
    }
    return tempi;
}

// Each one's own mark, stored after the jump: the two below stay calls of their own (not a jump
// into the plain one) and are not folded into one function.
volatile int saltoSegnatoBenchFoglio = 0;

// The last round's jump alone, its caches warm as the figure's best round finds them
// (--toggle-collect='*UltimoSaltoBenchFoglio*').
__attribute__((noinline)) double UltimoSaltoBenchFoglio(FrmDati* finestra)
{
    const double ms = SaltoBenchFoglio(finestra);
    saltoSegnatoBenchFoglio = 5;
    return ms;
}

// The first round's jump alone: what the program learns of the texts and glyphs it shows for
// the first time (--toggle-collect='*PrimoSaltoBenchFoglio*').
__attribute__((noinline)) double PrimoSaltoBenchFoglio(FrmDati* finestra)
{
    const double ms = SaltoBenchFoglio(finestra);
    saltoSegnatoBenchFoglio = 1;
    return ms;
}

// The same page painted again, alone for a profiler (--toggle-collect='*RidipintaBenchFoglio*').
__attribute__((noinline)) void RidipintaBenchFoglio(QWidget* foglio)
{
    foglio->repaint();
}

// The floor of any page: a widget as large as the sheet, over it, that only lays its ground
// (every pixel written once) and gets Qt's repaint as the sheet does.
class PavimentoBenchFoglio : public QWidget {
public:
    explicit PavimentoBenchFoglio(QWidget* foglio)
        : QWidget(foglio->parentWidget())
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(foglio->geometry());
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};

// Every widget of the main window hidden but the sheet, what holds it and what it holds.
void SoloFoglioBench(QWidget& principale, QWidget* foglio)
{
    for (QWidget* w : principale.findChildren<QWidget*>()) {
        bool tiene = false;
        for (QWidget* q = foglio; q && !tiene; q = q->parentWidget())
            tiene = q == w;
        for (QWidget* q = w; q && !tiene; q = q->parentWidget())
            tiene = q == foglio;
        if (!tiene && !w->isWindow() && w->isVisible())
            w->hide();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool schermate = argc == 5 && QByteArray(argv[1]) == "--schermate";
    const bool confronto = (argc == 3 || argc == 4) && QByteArray(argv[1]) == "--confronto";
    const int pagine = confronto ? std::max(QByteArray(argv[2]).toInt(), 2)
                                 : (argc == 3 && QByteArray(argv[1]) == "--pagine" ? QByteArray(argv[2]).toInt() : 0);
    const int salti = argc == 3 && QByteArray(argv[1]) == "--salti" ? QByteArray(argv[2]).toInt() : 0;
    const bool soloFoglio = argc == 2 && QByteArray(argv[1]) == "--solo-foglio";
    QTemporaryFile schermo;
    if (schermate && schermo.open()) {
        schermo.write(QStringLiteral("{\"screens\": [{\"name\": \"Schermo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                     "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                          .arg(QByteArray(argv[3]).toInt())
                          .arg(QByteArray(argv[4]).toInt())
                          .toUtf8());
        schermo.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(schermo.fileName()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    // Screenshots of two builds show the same path in the window's title.
    const QString radice = schermate ? QDir::tempPath() + "/BenchFoglioSchermate" : cartella.path();
    if (schermate)
        QDir(radice).removeRecursively();
    PreparaCartelleBench(radice);
    ImpostaInterfaccia(std::make_unique<InterfacciaBenchFoglio>());
    const Lavoro l = Genera(radice + "/Grande_Vlm", 100000);

    if (schermate) {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(dir);
        auto f = AvviaProgrammaBench(l, QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
        if (!f)
            return 1;
        ApreDalMenuBench(*f, false);
        auto* finestra = FinestraApertaBench();
        if (!finestra)
            return 1;
        FoglioDisegnato* foglio = finestra->Foglio();
        foglio->setFocus();
        bool ok = SalvaSchermoBenchFoglio(f.get(), dir + "/apertura.png");
        TastoBenchFoglio(foglio, Qt::Key_PageDown);
        ok = ok && SalvaSchermoBenchFoglio(f.get(), dir + "/pagina.png");
        finestra->ApreCapitolo(Capitoli);
        TastoBenchFoglio(foglio, Qt::Key_End, Qt::ControlModifier);
        ok = ok && SalvaSchermoBenchFoglio(f.get(), dir + "/fine.png");
        StatiComputo(1).Modificato = 0;
        finestra->close();
        QDir(radice).removeRecursively();
        return ok ? 0 : 1;
    }

    if (pagine > 0 || salti > 0) {
        std::unique_ptr<frmMDI> f;
        FrmDati* finestra = FoglioApertoBench(l, f);
        if (!finestra)
            return 1;
        if (confronto) {
            ConfrontoBenchFoglio(finestra, pagine, argc == 4 && QByteArray(argv[3]) == "freddo");
            StatiComputo(1).Modificato = 0;
            finestra->close();
            return 0;
        }
        std::vector<double> tempi = pagine > 0 ? PagineBenchFoglio(finestra, pagine)
                                               : SaltiBenchFoglio(finestra, salti);
        std::sort(tempi.begin(), tempi.end());
        std::printf("%d %s: la piu' rapida %.3f ms, mediana %.3f ms, la piu' lenta %.3f ms\n",
                    pagine > 0 ? pagine : salti, pagine > 0 ? "pagine mai mostrate" : "salti alla fine di un capitolo",
                    tempi.front(), tempi[tempi.size() / 2], tempi.back());
        StatiComputo(1).Modificato = 0;
        finestra->close();
        return 0;
    }

    double apertura = 1e300, pagina = 1e300, nuova = 1e300, salto = 1e300;
    // Page Down's own work (the key: cursor, panels, what it marks for repainting) and the repaint
    // that follows, each the fastest of the rounds.
    double tasto = 1e300, ridisegno = 1e300;
    double pavimento = 1e300;
    for (int giro = 0; giro < 5; ++giro) {
        auto f = AvviaProgrammaBench(l, 1280, 800);
        if (!f) {
            std::fprintf(stderr, "avvio non riuscito\n");
            return 1;
        }
        QElapsedTimer t;
        t.start();
        ApreDalMenuBench(*f);
        apertura = std::min(apertura, Ms(t));
        auto* finestra = FinestraApertaBench();
        if (!finestra || finestra->Dati().righi.nSub() != Capitoli) {
            std::fprintf(stderr, "apertura non riuscita\n");
            return 1;
        }
        FoglioDisegnato* foglio = finestra->Foglio();
        foglio->setFocus();
        if (soloFoglio)
            SoloFoglioBench(*f, foglio);
        SvuotaEventi();

        // The window's first paint happened with the open; the figure is a page painted again.
        t.restart();
        RidipintaBenchFoglio(foglio);
        pagina = std::min(pagina, Ms(t));

        // A page of rows never shown before, with the repaint the user waits for.
        SvuotaEventi();
        t.restart();
        TastoPaginaBenchFoglio(foglio);
        const double soloTasto = Ms(t);
        RidisegnoBenchFoglio();
        const double intera = Ms(t);
        nuova = std::min(nuova, intera);
        tasto = std::min(tasto, soloTasto);
        ridisegno = std::min(ridisegno, intera - soloTasto);

        // The last chapter, then Ctrl+End, and the main window repainted.
        SvuotaEventi();
        salto = std::min(salto,
                         giro == 0       ? PrimoSaltoBenchFoglio(finestra)
                             : giro == 4 ? UltimoSaltoBenchFoglio(finestra)
                                         : SaltoBenchFoglio(finestra));
        const int ultimo = static_cast<int>(finestra->Dati().righi.lstQ.at(Capitoli).size()) - 1;
        if (finestra->Vista().RgAttivo != ultimo || finestra->Dati().CapitoloAttivo != Capitoli) {
            std::fprintf(stderr, "salto non riuscito\n");
            return 1;
        }
        if (giro == 4) {
            PavimentoBenchFoglio fondo(foglio);
            SvuotaEventi();
            pavimento = Migliore(20, [&] { fondo.repaint(); });
        }
        StatiComputo(1).Modificato = 0;
        finestra->close();
        QApplication::processEvents();
    }
    std::printf("Lavoro: %d capitoli, %d righi di misura%s\n", Capitoli, l.misure,
                soloFoglio ? " (dipinto il solo foglio, il resto della finestra nascosto)" : "");
    std::printf("apertura nel Foglio di Lavoro       %9.2f ms\n", apertura);
    std::printf("una pagina dipinta                  %9.3f ms  = 1/%.0f dell'apertura\n", pagina, apertura / pagina);
    std::printf("una pagina mai mostrata prima       %9.3f ms  = 1/%.0f dell'apertura\n", nuova, apertura / nuova);
    std::printf("  di cui il tasto (Pagina giu')     %9.3f ms, il ridisegno %.3f ms\n", tasto, ridisegno);
    std::printf("salto alla fine del lavoro e pagina %9.3f ms  = 1/%.0f dell'apertura\n", salto, apertura / salto);
    std::printf("pavimento: il solo fondo del foglio %9.3f ms  = 1/%.0f dell'apertura\n", pavimento,
                apertura / pavimento);
    return nuova * 100 < apertura && salto * 100 < apertura ? 0 : 2;
}
