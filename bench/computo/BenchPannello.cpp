// The user's path through the main window on the generated large work (100,000 measurement
// rows): File > Apre into the worksheet window with its side panel, a measurement row typed with
// real key events and committed by its last Tab, against a full recalculation; Ctrl+End (the
// last chapter and its last row, side panel refilled) against the open, then with the whole main
// window painted after it (the repaints left by the steps before are run out first). Once with
// about 50 articles per chapter, once with about 500.
//   cmake --build build-bench -j3 --target BenchPannello && build-bench/bench/BenchPannello

#include "../Cronometro.h"
#include "ProgrammaGenerato.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Interfaccia.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Every message of the program answered by its default: nothing waits for a user here.
class InterfacciaBenchPannello : public Interfaccia {
public:
    QMessageBox::StandardButton Messaggio(const RichiestaMessaggio&) override { return QMessageBox::Ok; }
    int Dialogo(QDialog&) override { return 0; }
};

void TastoBenchPannello(FrmDati* finestra, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier,
                        const QString& testo = QString())
{
    ScritturaFoglio* s = finestra->Scrittura();
    QWidget* bersaglio = s->EditorAperto() ? static_cast<QWidget*>(s->Editore())
                                           : static_cast<QWidget*>(finestra->Foglio());
    QKeyEvent premuto(QEvent::KeyPress, tasto, m, testo);
    QApplication::sendEvent(bersaglio, &premuto);
}

struct MisureBenchPannello {
    // fine: the jump with the whole main window painted after it; salto: without the paint.
    double apertura = 1e300, ricalcolo = 1e300, conferma = 1e300, fine = 1e300, salto = 1e300;
    int articoliCapitolo = 0;
};

// One work opened through the main window, timed over a few rounds (the best of each).
bool MisuraLavoroPannello(const QString& radice, int righiPerArticolo, MisureBenchPannello& m)
{
    const Lavoro l = Genera(radice + "/Grande_Vlm", 100000, Variante::Semplice, righiPerArticolo);
    for (int giro = 0; giro < 3; ++giro) {
        auto f = AvviaProgrammaBench(l, 1280, 800);
        if (!f)
            return false;
        QElapsedTimer t;
        t.start();
        ApreDalMenuBench(*f);
        m.apertura = std::min(m.apertura, Ms(t));
        auto* finestra = FinestraApertaBench();
        if (!finestra || finestra->Dati().righi.nSub() != Capitoli)
            return false;

        // A full recalculation of the bill, the engine's reference.
        t.restart();
        finestra->Motore().RicalcolaSub(0, false);
        m.ricalcolo = std::min(m.ricalcolo, Ms(t));

        // Chapter 50, the third measurement row of its tenth article: its height typed anew.
        finestra->ApreCapitolo(50);
        const QList<int>& ultimi = finestra->Dati().UltimoArticoloCapitolo;
        m.articoliCapitolo = ultimi.value(50) - ultimi.value(49);
        const int ic = finestra->Motore().RigoCodiceVoce(ultimi.value(49) + 10);
        for (int volta = 0; volta < 5; ++volta) {
            finestra->SelezionaRigoFoglio(ic + 1 + volta % std::max(1, righiPerArticolo - 1));
            TastoBenchPannello(finestra, Qt::Key_End);
            for (int i = 0; i < 4; ++i)
                TastoBenchPannello(finestra, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            const QString cifra = QString::number(2 + volta);
            TastoBenchPannello(finestra, cifra.at(0).unicode(), Qt::NoModifier, cifra);
            if (!finestra->Scrittura()->EditorAperto())
                return false;
            t.restart();
            TastoBenchPannello(finestra, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            const double ms = Ms(t);
            if (finestra->Scrittura()->EditorAperto())
                return false;
            m.conferma = std::min(m.conferma, ms);
        }

        // Ctrl+End from the first chapter: the last chapter opens with its panel.
        finestra->ApreCapitolo(1);
        SvuotaEventi();
        t.restart();
        finestra->ApreCapitolo(Capitoli);
        TastoBenchPannello(finestra, Qt::Key_End, Qt::ControlModifier);
        m.salto = std::min(m.salto, Ms(t));
        QApplication::processEvents();
        m.fine = std::min(m.fine, Ms(t));
        const int ultimo = static_cast<int>(finestra->Dati().righi.lstQ.at(Capitoli).size()) - 1;
        if (finestra->Vista().RgAttivo != ultimo)
            return false;
        StatiComputo(1).Modificato = 0;
        finestra->close();
        QApplication::processEvents();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    PreparaCartelleBench(cartella.path());
    ImpostaInterfaccia(std::make_unique<InterfacciaBenchPannello>());

    for (const int righiPerArticolo : {RighiPerArticolo, 2}) {
        MisureBenchPannello m;
        if (!MisuraLavoroPannello(cartella.path() + "/r" + QString::number(righiPerArticolo), righiPerArticolo, m)) {
            std::fprintf(stderr, "percorso non riuscito (%d righi per articolo)\n", righiPerArticolo);
            return 1;
        }
        std::printf("Lavoro: %d capitoli, 100000 righi di misura, %d articoli nel capitolo\n", Capitoli,
                    m.articoliCapitolo);
        std::printf("  File > Apre nella finestra            %9.2f ms\n", m.apertura);
        std::printf("  ricalcolo completo                    %9.2f ms\n", m.ricalcolo);
        std::printf("  rigo digitato e confermato col Tab    %9.4f ms  = 1/%.0f del ricalcolo (limite 1/1000)\n",
                    m.conferma, m.ricalcolo / m.conferma);
        std::printf("  Ctrl+Fine (ultimo capitolo, pannello) %9.3f ms  = 1/%.0f dell'apertura (limite 1/100)\n",
                    m.salto, m.apertura / m.salto);
        std::printf("  ... e finestra principale ridipinta   %9.3f ms  = 1/%.0f dell'apertura\n", m.fine,
                    m.apertura / m.fine);
    }
    return 0;
}
