// The worksheet window on the generated large work (100,000 measurement rows): the time of
// painting one page of the sheet, and of jumping to the end of the work (its last chapter, then
// Ctrl+End) and painting there, each set against the time of opening the bill in the window.
// A page must paint in well under a hundredth of the open; a page of rows never shown before
// (nothing of it laid out yet) is timed too.
//
//   BenchFoglio      wall time, best of a few rounds

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/StatoProgramma.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

void Dipinge(QWidget* foglio, QImage& immagine)
{
    QPainter p(&immagine);
    foglio->render(&p);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    const Lavoro l = Genera(cartella.path() + "/Grande_Vlm", 100000);

    QList<double> apertura, pagina, nuova, salto;
    for (int giro = 0; giro < 5; ++giro) {
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        PercorsoCorrente = l.computo;
        QElapsedTimer t;
        t.start();
        auto finestra = std::make_unique<FrmDati>(1);
        apertura << Ms(t);
        if (!finestra->Caricato() || finestra->NumeroCapitoli() != Capitoli) {
            std::fprintf(stderr, "apertura non riuscita\n");
            return 1;
        }
        finestra->resize(900, 760);
        finestra->show();
        finestra->Attiva();
        FoglioDisegnato* foglio = finestra->Foglio();
        QImage immagine(foglio->size(), QImage::Format_ARGB32_Premultiplied);

        // The window's first paint happens when it shows; the figure is a page painted again.
        Dipinge(foglio, immagine);
        t.restart();
        Dipinge(foglio, immagine);
        pagina << Ms(t);

        // A page of rows never shown before: nothing of it is laid out yet.
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(foglio, &giu);
        t.restart();
        Dipinge(foglio, immagine);
        nuova << Ms(t);

        t.restart();
        finestra->ApreCapitolo(Capitoli);
        QKeyEvent fine(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(foglio, &fine);
        Dipinge(foglio, immagine);
        salto << Ms(t);
        const int ultimo = static_cast<int>(finestra->Dati().righi.lstQ.at(Capitoli).size()) - 1;
        if (finestra->Vista().RgAttivo != ultimo || finestra->Dati().CapitoloAttivo != Capitoli) {
            std::fprintf(stderr, "salto non riuscito\n");
            return 1;
        }
        finestra->hide();
    }
    const double a = *std::min_element(apertura.begin(), apertura.end());
    const double p = *std::min_element(pagina.begin(), pagina.end());
    const double s = *std::min_element(salto.begin(), salto.end());
    const double n = *std::min_element(nuova.begin(), nuova.end());
    std::printf("Lavoro: %d capitoli, %d righi di misura\n", Capitoli, l.misure);
    std::printf("apertura nel Foglio di Lavoro       %9.2f ms\n", a);
    std::printf("una pagina dipinta                  %9.3f ms  = 1/%.0f dell'apertura\n", p, a / p);
    std::printf("una pagina mai mostrata prima       %9.3f ms  = 1/%.0f dell'apertura\n", n, a / n);
    std::printf("salto alla fine del lavoro e pagina %9.3f ms  = 1/%.0f dell'apertura\n", s, a / s);
    return p * 100 < a ? 0 : 2;
}
