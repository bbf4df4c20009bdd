// The summary window on the generated large work (99 chapters, 5,000 articles, 100,000
// measurement rows): the window filled against a full recalculation, a re-ordering and the
// grouping per article against that recalculation, and one page scrolled against the open of
// the bill, in one run.
//   cmake --build build-bench -j3 --target BenchRiepilogo && build-bench/bench/BenchRiepilogo

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "accounting/RiepilogoDelPosto.h"
#include "accounting/finestre/GrigliaRiepilogo.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void Dipinge(QWidget* griglia, QImage& immagine)
{
    QPainter p(&immagine);
    griglia->render(&p);
}

void PaginaGiuRiepilogo(QScrollBar* barra)
{
    if (barra->value() >= barra->maximum())
        barra->setValue(0);
    barra->setValue(barra->value() + barra->pageStep());
}

// One page of each kind, out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PaginaSchermoRiepilogo*').
[[gnu::noinline, gnu::no_icf]] void PaginaDipintaRiepilogo(QScrollBar* barra, QWidget* griglia, QImage& immagine)
{
    PaginaGiuRiepilogo(barra);
    Dipinge(griglia, immagine);
}

[[gnu::noinline, gnu::no_icf]] void PaginaSchermoRiepilogo(QScrollBar* barra)
{
    PaginaGiuRiepilogo(barra);
    QCoreApplication::processEvents();
}

// The same pages with the grid laying its ground alone, under names of their own so that a
// profiler counting the pages above does not count these too (none folded into another).
[[gnu::noinline, gnu::no_icf]] void FondoDipintoRiepilogo(QScrollBar* barra, QWidget* griglia, QImage& immagine)
{
    PaginaGiuRiepilogo(barra);
    Dipinge(griglia, immagine);
}

[[gnu::noinline, gnu::no_icf]] void FondoSchermoRiepilogo(QScrollBar* barra)
{
    PaginaGiuRiepilogo(barra);
    QCoreApplication::processEvents();
}

// A page on screen painted at once, the grid alone, through the window's repaint manager and
// backing store: the screen page without the round of the event loop it waits for (the update
// posted, the loop woken, the scroll bar's timer) and without the scroll bar's repaint.
[[gnu::noinline, gnu::no_icf]] void PaginaSubitoRiepilogo(QScrollBar* barra, QWidget* griglia)
{
    PaginaGiuRiepilogo(barra);
    griglia->repaint();
}

// The paints each widget of the window receives while the screen pages run, and the pixels
// they cover.
class ContaPittureRiepilogo : public QObject {
public:
    struct Conteggio {
        int volte = 0;
        qint64 pixel = 0;
    };
    QMap<QString, Conteggio> conteggi;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* w = qobject_cast<QWidget*>(oggetto);
        if (evento->type() != QEvent::Paint || !w || w->window() != finestra)
            return false;
        QString nome = QString::fromLatin1(w->metaObject()->className());
        for (QWidget* x = w; x; x = x->parentWidget())
            if (!x->objectName().isEmpty() && !x->objectName().startsWith(QLatin1String("qt_"))) {
                if (x != w)
                    nome = x->objectName() + QStringLiteral(" > ") + nome;
                else
                    nome = x->objectName();
                break;
            }
        // Widgets without a class of their own (the viewport, the bars' container) told apart
        // by their size.
        nome += QStringLiteral(" %1x%2").arg(w->width()).arg(w->height());
        Conteggio& c = conteggi[nome];
        if (qEnvironmentVariableIsSet("RIEPILOGO_REGIONI"))
            for (const QRect& r : static_cast<QPaintEvent*>(evento)->region())
                std::printf("    %s: %d,%d %dx%d\n", qPrintable(nome), r.x(), r.y(), r.width(), r.height());
        ++c.volte;
        for (const QRect& r : static_cast<QPaintEvent*>(evento)->region())
            c.pixel += qint64(r.width()) * r.height();
        return false;
    }

public:
    const QWidget* finestra = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", 100000, Variante::Motore).computo;

    AzzeraStatoProgramma();
    ValutaLavoro = ValutaEuro;
    DecimaliImporti = 2;
    SlotCorrente = 1;
    PercorsoCorrente = computo;
    ImpostaDidascaliaComputo(1, computo);
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
    const double apertura = Migliore(3, [&] {
        foglio = DatiFoglio();
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
        motore = std::make_unique<MotoreComputo>(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore->CalcolaTotaliApertura();
    });
    const double ricalcolo = Migliore(3, [&] { motore->RicalcolaSub(0, false); });

    // The grid painted as on screen, into one image (as the worksheet's benchmark does).
    QImage immagine(1280, 800, QImage::Format_ARGB32_Premultiplied);
    CollegamentiRiepilogo c;
    c.voceCorrente = TabellaVociSlot(1).Righe() / 2;
    c.capitoloCorrente = 50;
    std::unique_ptr<frmRiepiloghi> finestra;
    const double riempimento = Migliore(3, [&] {
        finestra.reset();
        finestra = std::make_unique<frmRiepiloghi>(IngressiDelComputo(foglio, *motore, TabellaVociSlot(1), 1),
                                                   QStringLiteral("computo"), c);
        const QStringList misura = qEnvironmentVariable("RIEPILOGO_MISURA", QStringLiteral("1280x800")).split('x');
        finestra->resize(misura.value(0).toInt(), misura.value(1).toInt());
        finestra->show();
        Dipinge(finestra->Griglia()->viewport(), immagine);
    });
    // Each ordering once, ascending and descending; the slowest one counts.
    double ordinamento = 0;
    for (int k : {2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7}) {
        QElapsedTimer t;
        t.start();
        finestra->Option1_Click(k);
        Dipinge(finestra->Griglia()->viewport(), immagine);
        ordinamento = std::max(ordinamento, Ms(t));
        if (qEnvironmentVariableIsSet("RIEPILOGO_DETTAGLI"))
            std::printf("  ordinamento %d: %.2f ms\n", k, Ms(t));
    }
    if (finestra->Modello()->rowCount() != TabellaVociSlot(1).Righe() - 1) {
        std::fprintf(stderr, "ordinamento inatteso: %d righe\n", finestra->Modello()->rowCount());
        return 1;
    }
    const double perArticoli = Migliore(1, [&] {
        finestra->Option1_Click(1);
        Dipinge(finestra->Griglia()->viewport(), immagine);
    });
    finestra->Option1_Click(0);
    QScrollBar* barra = finestra->Griglia()->verticalScrollBar();
    barra->setValue(0);
    // The mean of twenty pages down, each never shown before; the best of three such runs of
    // pages, as the open is the best of three.
    const int pagine =
        qEnvironmentVariableIntValue("RIEPILOGO_PAGINE") > 0 ? qEnvironmentVariableIntValue("RIEPILOGO_PAGINE") : 20;
    // The best of three runs of pagine pages, each one page down.
    const auto pagineGiu = [&](const std::function<void()>& paginaGiu) {
        double migliore = 0;
        for (int volta = 0; volta < 3; ++volta) {
            QElapsedTimer tempo;
            tempo.start();
            for (int i = 0; i < pagine; ++i)
                paginaGiu();
            migliore = volta == 0 ? Ms(tempo) / pagine : std::min(migliore, Ms(tempo) / pagine);
        }
        return migliore;
    };
    const double pagina = pagineGiu([&] { PaginaDipintaRiepilogo(barra, finestra->Griglia()->viewport(), immagine); });
    // The same page painted again: its texts are composed already.
    const double ridipinta = Migliore(5, [&] { Dipinge(finestra->Griglia()->viewport(), immagine); });
    // Pages down as the screen shows them: the window repaints what changed (the grid, and the
    // still columns over it when they show).
    QCoreApplication::processEvents();
    const double schermo = pagineGiu([&] { PaginaSchermoRiepilogo(barra); });
    // Where a page on screen goes: the widgets painted, how often, how many pixels.
    if (qEnvironmentVariableIsSet("RIEPILOGO_DETTAGLI")) {
        ContaPittureRiepilogo conta;
        conta.finestra = finestra.get();
        app.installEventFilter(&conta);
        for (int i = 0; i < pagine; ++i)
            PaginaSchermoRiepilogo(barra);
        app.removeEventFilter(&conta);
        for (auto i = conta.conteggi.cbegin(); i != conta.conteggi.cend(); ++i)
            std::printf("  dipinto a pagina: %-40s %5.2f volte, %8.0f pixel\n", qPrintable(i.key()),
                        double(i->volte) / pagine, double(i->pixel) / pagine);
    }
    const QWidget* ferme = finestra->findChild<QWidget*>(QStringLiteral("FGrid1Fisse"));
    // What the screen shows after the pages, for comparing builds pixel by pixel.
    if (const QString schermata = qEnvironmentVariable("RIEPILOGO_SCHERMATA"); !schermata.isEmpty()) {
        QBackingStore* memoria = finestra->backingStore();
        if (memoria && memoria->paintDevice() && memoria->paintDevice()->devType() == QInternal::Image)
            static_cast<QImage*>(memoria->paintDevice())->save(schermata);
    }

    // The same pages with the grids laying their ground alone: what a page costs beside its
    // cells (the window's repaint, the scroll, the pixels written), the floor of the page above.
    GrigliaRiepilogo::SoloFondo(true);
    const double soloFondo = pagineGiu([&] { FondoSchermoRiepilogo(barra); });
    const double soloFondoDipinto =
        pagineGiu([&] { FondoDipintoRiepilogo(barra, finestra->Griglia()->viewport(), immagine); });
    GrigliaRiepilogo::SoloFondo(false);
    // Below any page: the grid's pixels written once, by the processor alone (no Qt, no cells).
    const QRect area(QPoint(), finestra->Griglia()->viewport()->size());
    const double soliPixel = Migliore(20, [&] {
        QPainter p(&immagine);
        p.fillRect(area, Qt::white);
    });

    // Last, not to change what the screen shows above: the screen page without the event loop.
    QCoreApplication::processEvents();
    const double subito = pagineGiu([&] { PaginaSubitoRiepilogo(barra, finestra->Griglia()->viewport()); });
    QCoreApplication::processEvents();

    std::printf("Lavoro: %d capitoli, %d articoli\n", Capitoli, TabellaVociSlot(1).Righe() - 1);
    std::printf("Apertura del computo:              %9.2f ms\n", apertura);
    std::printf("Ricalcolo completo:                %9.2f ms\n", ricalcolo);
    std::printf("Riepilogo riempito e mostrato:     %9.2f ms  (%.3f volte il ricalcolo; limite 1)\n", riempimento,
                riempimento / ricalcolo);
    std::printf("Riordino più lento (2 ... 7, ±):    %9.2f ms  (1/%.0f del ricalcolo; limite 1/10)\n", ordinamento,
                ricalcolo / ordinamento);
    std::printf("Raggruppamento per Articoli:       %9.2f ms  (1/%.0f del ricalcolo)\n", perArticoli,
                ricalcolo / perArticoli);
    std::printf("Una pagina scorsa:                 %9.3f ms  (1/%.0f dell'apertura; limite 1/100)\n", pagina,
                apertura / pagina);
    std::printf("Una pagina scorsa sulla finestra:  %9.3f ms  (1/%.0f del riepilogo riempito e mostrato)\n", pagina,
                riempimento / pagina);
    std::printf("La stessa pagina ridipinta:        %9.3f ms  (1/%.0f dell'apertura)\n", ridipinta,
                apertura / ridipinta);
    std::printf("Una pagina scorsa sullo schermo:   %9.3f ms  (1/%.0f dell'apertura; colonne ferme %s)\n", schermo,
                apertura / schermo, ferme && ferme->isVisible() ? "visibili" : "nascoste");
    std::printf("La stessa, solo il fondo:          %9.3f ms  (1/%.0f dell'apertura)\n", soloFondo,
                apertura / soloFondo);
    std::printf("Una pagina scorsa, solo il fondo:  %9.3f ms  (1/%.0f dell'apertura)\n", soloFondoDipinto,
                apertura / soloFondoDipinto);
    std::printf("I pixel della griglia solo scritti:%9.3f ms  (1/%.0f dell'apertura; %dx%d)\n", soliPixel,
                apertura / soliPixel, area.width(), area.height());
    std::printf("Pagina sullo schermo, dipinta subito:%7.3f ms  (1/%.0f dell'apertura; senza il giro degli eventi)\n",
                subito, apertura / subito);
    finestra.reset();
    return 0;
}
