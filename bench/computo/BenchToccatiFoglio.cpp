// What the worksheet window touches on the generated large work (1280×800, as BenchFoglio opens
// it): for Page Down onto rows never shown and for the jump to the end of the work (the last
// chapter, Ctrl+End), the widgets that asked for a repaint, were painted, laid out or had their
// geometry set, each with how often. The cost of these steps lies in what they touch (each
// widget painted brings Qt's repaint code and its style's into the caches) as much as in their
// instructions: this lists it.
//
//   BenchToccatiFoglio   the lists of one Page Down and one jump, the window opened and settled

#include "../Cronometro.h"
#include "ProgrammaGenerato.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Interfaccia.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

class InterfacciaToccatiFoglio : public Interfaccia {
public:
    QMessageBox::StandardButton Messaggio(const RichiestaMessaggio&) override { return QMessageBox::Ok; }
    int Dialogo(QDialog&) override { return 0; }
};

// Every event of the kinds counted, by kind and widget (class and object name).
class ContaToccatiFoglio : public QObject {
public:
    bool attivo = false;
    QMap<QString, int> conti;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!attivo || !oggetto->isWidgetType())
            return false;
        const char* tipo = nullptr;
        switch (evento->type()) {
        case QEvent::Paint: tipo = "dipinto"; break;
        case QEvent::LayoutRequest: tipo = "layout"; break;
        case QEvent::Resize: tipo = "ridimensionato"; break;
        case QEvent::Move: tipo = "spostato"; break;
        case QEvent::UpdateRequest: tipo = "richiesta"; break;
        default: return false;
        }
        QString nome = QString::fromLatin1(tipo) + QLatin1Char(' ')
            + QString::fromLatin1(oggetto->metaObject()->className()) + QLatin1Char(' ') + oggetto->objectName();
        if (QObject* genitore = oggetto->parent())
            nome += QStringLiteral(" in ") + genitore->objectName();
        if (evento->type() == QEvent::Paint) {
            // The part painted against the whole widget.
            const QRect r = static_cast<QPaintEvent*>(evento)->rect();
            const QSize s = static_cast<QWidget*>(oggetto)->size();
            nome += QStringLiteral(" %1x%2+%3+%4 di %5x%6")
                        .arg(r.width())
                        .arg(r.height())
                        .arg(r.x())
                        .arg(r.y())
                        .arg(s.width())
                        .arg(s.height());
        }
        ++conti[nome];
        return false;
    }

    void Stampa(const char* titolo)
    {
        std::printf("%s:\n", titolo);
        for (auto i = conti.cbegin(); i != conti.cend(); ++i)
            std::printf("  %3d  %s\n", i.value(), qPrintable(i.key()));
        conti.clear();
    }
};

void TastoToccatiFoglio(FoglioDisegnato* foglio, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, m);
    QApplication::sendEvent(foglio, &premuto);
}

// Called with each widget watched just before the jump: a place for a debugger to stop.
__attribute__((noinline)) void PuntoToccatiFoglio(QWidget* w)
{
    asm volatile("" : : "r"(w) : "memory");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString radice = cartella.path();
    PreparaCartelleBench(radice);
    ImpostaInterfaccia(std::make_unique<InterfacciaToccatiFoglio>());
    const Lavoro l = Genera(radice + "/Grande_Vlm", 100000);

    std::unique_ptr<frmMDI> f;
    FrmDati* finestra = FoglioApertoBench(l, f);
    if (!finestra)
        return 1;
    FoglioDisegnato* foglio = finestra->Foglio();

    ContaToccatiFoglio conta;
    app.installEventFilter(&conta);
    conta.attivo = true;
    TastoToccatiFoglio(foglio, Qt::Key_PageDown);
    QApplication::processEvents();
    conta.attivo = false;
    conta.Stampa("Pagina giu'");
    SvuotaEventi();

    QTableView* lista = f->ArticoliCapitolo();
    const auto posizione = [lista] {
        return QStringLiteral("lista: orizzontale %1 di %2, verticale %3 di %4")
            .arg(lista->horizontalScrollBar()->value())
            .arg(lista->horizontalScrollBar()->maximum())
            .arg(lista->verticalScrollBar()->value())
            .arg(lista->verticalScrollBar()->maximum());
    };
    std::printf("prima del salto, %s\n", qPrintable(posizione()));
    PuntoToccatiFoglio(lista);
    PuntoToccatiFoglio(lista->horizontalScrollBar()->parentWidget());
    PuntoToccatiFoglio(lista->verticalScrollBar()->parentWidget());
    conta.attivo = true;
    finestra->ApreCapitolo(Capitoli);
    TastoToccatiFoglio(foglio, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    conta.attivo = false;
    conta.Stampa("Salto alla fine del lavoro");
    std::printf("dopo il salto, %s\n", qPrintable(posizione()));

    StatiComputo(1).Modificato = 0;
    finestra->close();
    QApplication::processEvents();
    return 0;
}
