// Still scroll bars (their bar kept as painted, only the slider's rows painted again): each
// change of range, value, size or state against a plain bar painted from scratch, the regions a
// move repaints, and a view that hears the bar it shows.

#include "core/finestre/BarreAFasce.h"
#include "supporto/BarreProva.h"
#include "supporto/PixelProva.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// The paints a bar receives and the pixels they cover.
class ContaRegioniBarraFerma : public QObject {
public:
    int pitture = 0;
    qint64 pixel = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint) {
            ++pitture;
            for (const QRect& r : static_cast<QPaintEvent*>(evento)->region())
                pixel += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// A window on the panel's ground holding two tall bars side by side, as a scroll area's
// container holds one: the one under test, and one that every new value repaints whole.
struct FinestraBarreFerme {
    QWidget finestra;
    BarraFermaAFasce* ferma;
    BarraFermaAFasce* intera;
    FinestraBarreFerme()
        : ferma(new BarraFermaAFasce(Qt::Vertical, &finestra))
        , intera(new BarraFermaAFasce(Qt::Vertical, &finestra))
    {
        SfondoFinestraProvaFasce(finestra);
        ferma->setGeometry(3, 4, 14, 417);
        intera->setGeometry(23, 4, 14, 417);
        BarraAFasce(ferma);
        BarraAFasce(intera);
        finestra.resize(40, 430);
        // Away from the pointer: no part under the mouse.
        finestra.move(400, 200);
        finestra.show();
    }
    // A bar and the ground around it on the screen.
    static QImage Barra(const QImage& schermo, const BarraFermaAFasce* barra)
    {
        return schermo.copy(barra->geometry().adjusted(-1, -1, 1, 1));
    }
};

} // namespace

TEST(BarreAFasce, BarraFermaRidipingeSoloIlCursoreCheSiMuove)
{
    // A new value repaints the bar only where its slider leaves and reaches, and not at all when
    // the slider stays on its pixels: at every step the screen is the screen of a bar that every
    // new value repaints whole. Long and short ranges, single steps, pages, jumps into the arrows'
    // bands and back, a range changed on the way.
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    FinestraBarreFerme f;
    struct PassiBarraFerma {
        int massimo, pagina, da, a, passo;
    };
    const PassiBarraFerma passi[] = {
        {100000, 36, 0, 2000, 1},        // a list of many rows a row at a time: mostly still
        {100000, 36, 50000, 60000, 36},  // paged down
        {4999, 36, 0, 4999, 36},         // the summary of a work paged down to the end
        {4999, 36, 4999, 0, -36},        // and back up
        {400, 10, 0, 400, 7},            // short range: the slider moves at each step
        {400, 10, 400, 0, -130},         // jumps, into the arrows' bands
        {100000, 36, 99000, 100000, 97}, // the range grown with the slider at the bottom
    };
    ContaRegioniBarraFerma conta;
    f.ferma->installEventFilter(&conta);
    int fermi = 0, parziali = 0;
    for (const PassiBarraFerma& p : passi) {
        for (BarraFermaAFasce* b : {f.ferma, f.intera}) {
            b->setRange(0, p.massimo);
            b->setPageStep(p.pagina);
        }
        for (int valore = p.da; p.passo > 0 ? valore <= p.a : valore >= p.a; valore += p.passo) {
            BarraFermaAFasce::RidipingeSempre(true);
            f.intera->setValue(valore);
            BarraFermaAFasce::RidipingeSempre(false);
            const int pitture = conta.pitture;
            const qint64 pixel = conta.pixel;
            f.ferma->setValue(valore);
            QString primo;
            const QImage schermo = SchermoDellaFinestra(&f.finestra);
            ASSERT_EQ(PixelDiversi(f.Barra(schermo, f.ferma), f.Barra(schermo, f.intera), &primo), 0)
                << "massimo " << p.massimo << ", valore " << valore << ", primo pixel diverso " << primo.toStdString();
            fermi += conta.pitture == pitture;
            parziali += conta.pitture > pitture && conta.pixel - pixel < 14 * 417;
        }
    }
    f.ferma->removeEventFilter(&conta);
    // The long list a row at a time: the slider moves a pixel every few rows.
    EXPECT_GT(fermi, 1000);
    EXPECT_GT(parziali, 100);
}

TEST(BarreAFasce, BarraFermaDipintaConIlSuoIntervallo)
{
    // A new value, then a new range before the bar is painted: the paint places the parts as it
    // paints them, with the new range, and a later value that brings the slider where the first
    // one had put it still moves it on the screen.
    FinestraBarreFerme f;
    for (BarraFermaAFasce* b : {f.ferma, f.intera}) {
        b->setRange(0, 1000);
        b->setPageStep(10);
        b->setValue(0);
    }
    SchermoDellaFinestra(&f.finestra);
    struct PassoBarraFerma {
        int valore, massimo;
    };
    // Half of 1000, then the range doubled (a quarter); half of 2000 is where half of 1000 was.
    for (const PassoBarraFerma& p : {PassoBarraFerma{500, 2000}, PassoBarraFerma{1000, 2000}}) {
        BarraFermaAFasce::RidipingeSempre(true);
        f.intera->setValue(p.valore);
        f.intera->setRange(0, p.massimo);
        BarraFermaAFasce::RidipingeSempre(false);
        f.ferma->setValue(p.valore);
        f.ferma->setRange(0, p.massimo);
        QString primo;
        const QImage schermo = SchermoDellaFinestra(&f.finestra);
        ASSERT_EQ(PixelDiversi(f.Barra(schermo, f.ferma), f.Barra(schermo, f.intera), &primo), 0)
            << "valore " << p.valore << ", primo pixel diverso " << primo.toStdString();
    }
}

TEST(BarreAFasce, BarraFermaComeUnaBarraSempliceInOgniCambio)
{
    // A still bar (its parts' places kept from the new value to its paint, its pixels kept from
    // paint to paint) through values, sizes, ranges, a palette and a state: at every step the
    // pixels of a plain bar of the style's, in the same state on the same ground.
    FinestraBarreFerme f;
    auto* semplice = new QScrollBar(Qt::Vertical, &f.finestra);
    semplice->setGeometry(43, 4, 14, 417);
    semplice->show();
    f.finestra.resize(60, 430);
    const struct {
        const char* nome;
        void (*cambia)(QScrollBar&);
    } passi[] = {
        {"intervallo", [](QScrollBar& b) { b.setRange(0, 400); }},
        {"pagina", [](QScrollBar& b) { b.setPageStep(10); }},
        {"valore", [](QScrollBar& b) { b.setValue(120); }},
        {"un passo", [](QScrollBar& b) { b.setValue(121); }},
        {"piu' bassa", [](QScrollBar& b) { b.resize(14, 300); }},
        {"valore nella barra bassa", [](QScrollBar& b) { b.setValue(250); }},
        {"intervallo lungo", [](QScrollBar& b) { b.setRange(0, 20000); }},
        {"pagina lunga", [](QScrollBar& b) { b.setPageStep(3000); }},
        {"alla fine", [](QScrollBar& b) { b.setValue(b.maximum()); }},
        {"di nuovo alta", [](QScrollBar& b) { b.resize(14, 417); }},
        {"all'inizio", [](QScrollBar& b) { b.setValue(0); }},
        {"altra tavolozza",
         [](QScrollBar& b) {
             QPalette p = b.palette();
             p.setColor(QPalette::Button, QColor(200, 120, 40));
             p.setColor(QPalette::Window, QColor(90, 60, 30));
             b.setPalette(p);
         }},
        {"valore con l'altra tavolozza", [](QScrollBar& b) { b.setValue(7000); }},
        {"spenta", [](QScrollBar& b) { b.setEnabled(false); }},
        {"valore da spenta", [](QScrollBar& b) { b.setValue(9000); }},
        {"accesa", [](QScrollBar& b) { b.setEnabled(true); }},
    };
    SchermoDellaFinestra(&f.finestra);
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.nome);
        passo.cambia(*f.ferma);
        passo.cambia(*semplice);
        QString primo;
        const QImage schermo = SchermoDellaFinestra(&f.finestra);
        const QImage attesa = schermo.copy(semplice->geometry().adjusted(-1, -1, 1, 1));
        ASSERT_EQ(PixelDiversi(f.Barra(schermo, f.ferma), attesa, &primo), 0) << primo.toStdString();
    }
}

namespace {

// A list that gives its rows fifty at a time, as the view asks at the bottom of its bar.
class ModelloAPartiBarraFerma : public QAbstractListModel {
public:
    int righe = 50;
    int rowCount(const QModelIndex& genitore) const override { return genitore.isValid() ? 0 : righe; }
    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        return ruolo == Qt::DisplayRole ? QVariant(indice.row()) : QVariant();
    }
    bool canFetchMore(const QModelIndex& genitore) const override { return !genitore.isValid() && righe < 200; }
    void fetchMore(const QModelIndex& genitore) override
    {
        if (genitore.isValid())
            return;
        beginInsertRows(QModelIndex(), righe, righe + 49);
        righe += 50;
        endInsertRows();
    }
};

} // namespace

TEST(BarreAFasce, VistaConBarraFermaSenteLaSuaBarra)
{
    // A view given a still bar keeps hearing it as it heard its own: the bar scrolls the rows,
    // and at the bottom the view asks the model for more rows, as with the bar it was born with.
    for (const bool ferma : {false, true}) {
        ModelloAPartiBarraFerma modello;
        QTableView vista;
        vista.setModel(&modello);
        vista.resize(160, 300);
        if (ferma)
            BarreAFasceFerme(&vista);
        vista.show();
        QApplication::processEvents();
        QScrollBar* barra = vista.verticalScrollBar();
        EXPECT_EQ(dynamic_cast<BarraFermaAFasce*>(barra) != nullptr, ferma);
        EXPECT_EQ(barra->style() != QApplication::style(), ferma);
        barra->setValue(10);
        EXPECT_EQ(vista.rowAt(0), 10) << ferma;
        barra->setValue(barra->maximum());
        QApplication::processEvents();
        EXPECT_EQ(modello.righe, 100) << ferma;
        barra->setValue(barra->maximum());
        QApplication::processEvents();
        EXPECT_EQ(modello.righe, 150) << ferma;
    }
}
