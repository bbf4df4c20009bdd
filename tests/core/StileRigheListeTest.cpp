// A list whose empty row panels are not asked of the style paints, pixel for pixel, what it
// paints with the application's style: rows plain and alternate, a row selected, the current
// cell with and without the focus, scrolled so that rows are cut at the top and bottom, with
// the short cell delegate and the standard one, also in one pass from a model that hands its
// cells at once; and the delegate's short way still sees Fusion behind that style.

#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/RigheInVista.h"
#include "core/finestre/StileRigheListe.h"
#include "supporto/CelleSempliciProva.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One table to paint twice, without and with the list's own style. The flags describe the same
// table for both paintings, except that unaPassata changes the way of painting only in the second.
struct CasoRigheListe {
    const char* nome;
    bool alternate;
    bool selezione;
    bool fuoco;
    int scorre; // pixels scrolled down
    bool delegatoSemplice;
    // The list's style's way painted in one pass (RigheInVista), its plain cells from a model
    // that hands them at once.
    bool unaPassata = false;
};

// An image with what the counters gained while it was painted, so that a test can tell not only
// that the pixels agree but also which way they were made.
struct DipintoRigheListe {
    QImage immagine;
    // Glyphs the short delegate put straight into the image.
    qsizetype diretti = 0;
    // Row panels answered at once, without asking the style beneath.
    qsizetype risparmiate = 0;
    // Cell backgrounds asked of the style.
    qsizetype fondiCelle = 0;
    qsizetype senzaOpzione = 0;
    bool stileProprio = false;
};

// Builds, shows and scrolls a table, then renders it into an image. Data, size and state depend on
// c alone, so two calls that differ only in righeSemplici can be compared pixel by pixel.
DipintoRigheListe DipingeRigheListe(const CasoRigheListe& c, bool righeSemplici)
{
    // The model is chosen by the case and not by righeSemplici, so both paintings read the same
    // kind. Declared before the table, it is destroyed after it.
    std::unique_ptr<QStandardItemModel> proprio = c.unaPassata ? std::make_unique<ModelloCelleProva>(60, 4)
                                                               : std::make_unique<QStandardItemModel>(60, 4);
    QStandardItemModel& modello = *proprio;
    for (int r = 0; r < 60; ++r)
        for (int k = 0; k < 4; ++k) {
            // Numbers stand on the right in the first column, texts on the left in the others: row
            // 3, column 2 reads "A.6 m3". The model takes ownership of each item.
            auto* voce = new QStandardItem(k == 0 ? QString::number(4950 + r) : QStringLiteral("A.%1 m3").arg(r * k));
            voce->setTextAlignment((k == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // Rows 0, 7, 14 and so on get a cell with a ground of its own, which must survive the
            // shortcut for empty panels.
            if (k == 2 && r % 7 == 0)
                voce->setBackground(QColor(255, 255, 0));
            modello.setItem(r, k, voce);
        }
    QTableView t;
    t.setModel(&modello);
    // Made in every case, because the counters are read through it even when the table keeps its
    // standard delegate. The table, its parent, deletes it.
    auto* delegato = new DelegatoTestiSemplici(&t);
    if (c.delegatoSemplice) {
        t.setItemDelegate(delegato);
        delegato->DisegnaGrigliaDi(&t);
    }
    if (righeSemplici)
        RigheListaSemplici(&t);
    // The painting without the list's style stays with the view's own paint, which is the
    // reference.
    if (righeSemplici && c.unaPassata)
        RigheInVistaDipinte(&t);
    t.verticalHeader()->hide();
    t.setAlternatingRowColors(c.alternate);
    // Scrolling by pixels gives c.scorre its meaning: by rows, 37 could not cut a row in the
    // middle.
    t.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t.resize(360, 230);
    // In any mode but NoSelection, setCurrentIndex below would also select the cell, and the cases
    // without selection would have one.
    if (c.selezione)
        t.selectRow(4);
    else
        t.setSelectionMode(QAbstractItemView::NoSelection);
    t.setCurrentIndex(modello.index(6, 1));
    t.show();
    if (c.fuoco)
        t.setFocus();
    // The scroll bar gets its range when the shown table is laid out; a value set earlier could be
    // cut down to the old maximum. The second round lets pending paints finish before the counters
    // are read.
    QApplication::processEvents();
    t.verticalScrollBar()->setValue(c.scorre);
    QApplication::processEvents();
    // These counters are static and go on growing from one table to the next, and showing the
    // table has already moved them. Only the difference around render() belongs to this image.
    const qsizetype prima = StileRigheListe::Risparmiate();
    const qsizetype primiFondi = StileRigheListe::FondiCelle();
    // The delegates share their glyph counter.
    const qsizetype primiDiretti = delegato->GlifiDiretti();
    const qsizetype primeSenzaOpzione = delegato->CelleSenzaOpzione();
    DipintoRigheListe d;
    d.immagine = QImage(t.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so both images start from the same white.
    d.immagine.fill(Qt::white);
    t.render(&d.immagine);
    d.diretti = delegato->GlifiDiretti() - primiDiretti;
    d.senzaOpzione = delegato->CelleSenzaOpzione() - primeSenzaOpzione;
    d.risparmiate = StileRigheListe::Risparmiate() - prima;
    d.fondiCelle = StileRigheListe::FondiCelle() - primiFondi;
    d.stileProprio = t.style() != QApplication::style();
    return d;
}

// Each case is painted both ways: the images must be equal, and the counters must show that the
// second was really made the short way.
TEST(StileRigheListe, StessiPixelDelloStileDellApplicazione)
{
    const CasoRigheListe casi[] = {
        {"righe semplici", false, false, false, 0, true},
        {"righe alternate", true, false, false, 0, true},
        {"riga selezionata, fuoco", false, true, true, 0, true},
        {"alternate e selezionata, fuoco", true, true, true, 0, true},
        {"scorsa a meta' riga", false, true, false, 37, true},
        {"scorsa, alternate", true, false, true, 53, true},
        {"delegato normale", false, true, true, 11, false},
        {"delegato normale, alternate", true, true, false, 0, false},
        {"una passata, righe semplici", false, false, false, 0, true, true},
        {"una passata, riga selezionata, fuoco", false, true, true, 0, true, true},
        {"una passata, scorsa a meta' riga", false, true, false, 37, true, true},
        {"una passata, scorsa, fuoco", false, false, true, 53, true, true},
        // Alternate rows are the view's own paint.
        {"una passata, alternate e selezionata", true, true, true, 0, true, true},
    };
    for (const CasoRigheListe& c : casi) {
        SCOPED_TRACE(c.nome);
        const DipintoRigheListe normale = DipingeRigheListe(c, false);
        const DipintoRigheListe semplice = DipingeRigheListe(c, true);
        // If the table still had the application's style, the comparison below would set that
        // style against itself and prove nothing.
        ASSERT_TRUE(semplice.stileProprio);
        QString dove;
        EXPECT_EQ(PixelDiversi(normale.immagine, semplice.immagine, &dove), 0) << dove.toStdString();
        // The short cells stay short behind the list's style: their glyphs straight into the
        // image, their grounds laid by the delegate (asked of the style only for the selected
        // row's cells and the one cell the standard delegate paints).
        EXPECT_EQ(semplice.diretti, normale.diretti);
        if (c.delegatoSemplice) {
            EXPECT_GT(semplice.diretti, 100);
            // Five is the table's four columns plus that one cell.
            EXPECT_LE(semplice.fondiCelle, c.selezione ? 5 : 1);
        } else {
            // The standard delegate asks the style for cell grounds, so here the count must be
            // high.
            EXPECT_GT(semplice.fondiCelle, 20);
        }
        // In one pass the plain cells go without an option of their own (alternate rows are
        // left to the view).
        if (c.unaPassata && !c.alternate)
            EXPECT_GT(semplice.senzaOpzione, 20);
        else
            EXPECT_EQ(semplice.senzaOpzione, 0);
        // The panels of rows neither selected nor alternate (every other one when alternating)
        // were answered at once.
        EXPECT_GT(semplice.risparmiate, c.alternate ? 10 : 20);
    }
    // Asked of the style every time, nothing is answered at once.
    StileRigheListe::ChiedeSempre(true);
    const DipintoRigheListe sempre = DipingeRigheListe(casi[0], true);
    // The switch is static: left on, it would act on every later table too.
    StileRigheListe::ChiedeSempre(false);
    EXPECT_EQ(sempre.risparmiate, 0);
    EXPECT_EQ(PixelDiversi(sempre.immagine, DipingeRigheListe(casi[0], false).immagine), 0);
}

// One frame or scroll area corner to draw, with the state of the painter. The last field says
// which way the list's style must take, since the pixels have to agree in either case.
struct CasoCornice {
    const char* nome;
    QStyle::PrimitiveElement elemento;
    QSize misura;
    QPalette tavolozza;
    QStyle::State stato;
    // The painter: shifted, with a brush, antialiased, clipped.
    QPointF sposta;
    QBrush pennello;
    bool antialias;
    bool ritaglia;
    bool diretta; // filled by the list's style, not handed to Fusion
};

// Draws one element on an image 12 pixels wider and 10 higher than it, so that paint falling
// outside shows up as well. A 60x30 frame gets a 72x40 image; shifted by (4, 1) it covers columns
// 6 to 65 and rows 4 to 33, still with a margin on each side.
QImage DipingeCorniceListe(const QStyle& stile, const CasoCornice& c, const QWidget* widget)
{
    QImage immagine(c.misura + QSize(12, 10), QImage::Format_ARGB32_Premultiplied);
    // On a translucent ground, a pixel left out or blended can be told from one filled with an
    // opaque colour.
    immagine.fill(QColor(90, 140, 200, 200));
    QPainter p(&immagine);
    p.translate(c.sposta);
    p.setBrush(c.pennello);
    p.setRenderHint(QPainter::Antialiasing, c.antialias);
    // The clip starts one pixel inside the element's corner at (2, 3) and takes half its size: for
    // 60x30, columns 3 to 32 and rows 4 to 18. The outer line is thus cut away on all sides.
    if (c.ritaglia)
        p.setClipRect(QRect(3, 4, c.misura.width() / 2, c.misura.height() / 2));
    QStyleOptionFrame opzione;
    opzione.rect = QRect(QPoint(2, 3), c.misura);
    opzione.palette = c.tavolozza;
    opzione.state = c.stato;
    opzione.frameShape = QFrame::StyledPanel;
    opzione.lineWidth = 1;
    stile.drawPrimitive(c.elemento, &opzione, &p, widget);
    return immagine;
}

// Sets the list's style against a plain Fusion, on sizes, palettes and painter states at both
// sides of the limits within which it fills frames and corners itself.
TEST(StileRigheListe, CorniceEAngoloComeFusion)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette normale = fusion->standardPalette();
    QPalette colorata = normale;
    // Without a group, setColor writes the colour into all of them, so the disabled one has to be
    // set afterwards or it would be overwritten.
    colorata.setColor(QPalette::Window, QColor(200, 180, 90));
    colorata.setColor(QPalette::Disabled, QPalette::Window, QColor(30, 60, 20));
    // Same colours as colorata, but with the disabled group current: Window now gives the dark
    // colour.
    QPalette spenta = colorata;
    spenta.setCurrentColorGroup(QPalette::Disabled);
    // A window colour that lets the ground through, and below one made of a texture: in both cases
    // the drawing is left to Fusion.
    QPalette trasparente = normale;
    trasparente.setColor(QPalette::Window, QColor(10, 200, 30, 100));
    QPalette tessuta = normale;
    QImage trama(4, 4, QImage::Format_RGB32);
    trama.fill(Qt::red);
    tessuta.setBrush(QPalette::Window, QBrush(trama));
    const QStyle::State acceso = QStyle::State_Enabled;
    const QStyle::State fuoco = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Sunken;
    // In the cases below the style fills by itself frames from 3x3 and corners from 2x2, with an
    // opaque plain window colour, a shift by whole pixels and no antialiasing. A 2x2 frame or a
    // 1x20 corner goes to Fusion.
    const auto cornice = QStyle::PE_Frame;
    const auto angolo = QStyle::PE_PanelScrollAreaCorner;
    // A brush on the painter sends a frame to Fusion, while a corner is still filled directly.
    const QBrush giallo(QColor(255, 255, 0));
    // clang-format off
    const CasoCornice casi[] = {
        {"lista", cornice, {300, 200}, normale, acceso, {}, Qt::NoBrush, false, false, true},
        {"fuoco", cornice, {300, 200}, normale, fuoco, {}, Qt::NoBrush, false, false, true},
        {"la piu' piccola", cornice, {3, 3}, normale, acceso, {}, Qt::NoBrush, false, false, true},
        {"stretta", cornice, {3, 40}, colorata, acceso, {}, Qt::NoBrush, false, false, true},
        {"bassa", cornice, {50, 3}, colorata, fuoco, {}, Qt::NoBrush, false, false, true},
        {"colorata", cornice, {77, 41}, colorata, acceso, {}, Qt::NoBrush, false, false, true},
        {"disabilitata", cornice, {77, 41}, spenta, QStyle::State_None, {}, Qt::NoBrush, false, false, true},
        {"spostata", cornice, {60, 30}, normale, acceso, {4, 1}, Qt::NoBrush, false, false, true},
        {"ritagliata", cornice, {60, 30}, colorata, acceso, {}, Qt::NoBrush, false, true, true},
        {"due pixel", cornice, {2, 2}, normale, acceso, {}, Qt::NoBrush, false, false, false},
        {"un pixel", cornice, {1, 30}, normale, acceso, {}, Qt::NoBrush, false, false, false},
        {"finestra trasparente", cornice, {60, 30}, trasparente, acceso, {}, Qt::NoBrush, false, false, false},
        {"finestra a trama", cornice, {60, 30}, tessuta, acceso, {}, Qt::NoBrush, false, false, false},
        {"mezzo pixel", cornice, {60, 30}, normale, acceso, {0.5, 0.25}, Qt::NoBrush, false, false, false},
        {"pennello", cornice, {60, 30}, normale, acceso, {}, giallo, false, false, false},
        {"antialias", cornice, {60, 30}, normale, acceso, {0.5, 0}, Qt::NoBrush, true, false, false},
        {"angolo", angolo, {16, 16}, normale, acceso, {}, Qt::NoBrush, false, false, true},
        {"angolo colorato", angolo, {17, 15}, colorata, fuoco, {}, Qt::NoBrush, false, false, true},
        {"angolo disabilitato", angolo, {16, 16}, spenta, QStyle::State_None, {}, Qt::NoBrush, false, false, true},
        {"angolo di due pixel", angolo, {2, 2}, colorata, acceso, {}, Qt::NoBrush, false, false, true},
        {"angolo stretto", angolo, {2, 20}, normale, acceso, {}, Qt::NoBrush, false, false, true},
        {"angolo largo", angolo, {20, 2}, normale, acceso, {}, Qt::NoBrush, false, false, true},
        {"angolo spostato", angolo, {16, 16}, normale, acceso, {3, 2}, Qt::NoBrush, false, false, true},
        {"angolo ritagliato", angolo, {16, 16}, colorata, acceso, {}, Qt::NoBrush, false, true, true},
        {"angolo col pennello", angolo, {16, 16}, normale, acceso, {}, giallo, false, false, true},
        {"angolo di un pixel", angolo, {1, 1}, normale, acceso, {}, Qt::NoBrush, false, false, false},
        {"angolo sottile", angolo, {1, 20}, colorata, acceso, {}, Qt::NoBrush, false, false, false},
        {"angolo basso", angolo, {20, 1}, colorata, acceso, {}, Qt::NoBrush, false, false, false},
        {"angolo vuoto", angolo, {0, 0}, normale, acceso, {}, Qt::NoBrush, false, false, false},
        {"angolo, finestra trasparente", angolo, {16, 16}, trasparente, acceso, {}, Qt::NoBrush, false, false, false},
        {"angolo, finestra a trama", angolo, {16, 16}, tessuta, acceso, {}, Qt::NoBrush, false, false, false},
        {"angolo a mezzo pixel", angolo, {16, 16}, normale, acceso, {0.5, 0.25}, Qt::NoBrush, false, false, false},
        {"angolo antialias", angolo, {16, 16}, normale, acceso, {}, Qt::NoBrush, true, false, false},
    };
    // clang-format on
    StileRigheListe liste(QStyleFactory::create(QStringLiteral("Fusion")));
    QTableView vista;
    // The same cases run with a widget and with none, because a style may be called with a null
    // widget.
    for (const QWidget* widget : {static_cast<const QWidget*>(&vista), static_cast<const QWidget*>(nullptr)})
        for (const CasoCornice& c : casi) {
            SCOPED_TRACE(c.nome);
            // Cornici() is a running total, so each case looks at its own step: "angolo di due
            // pixel" must add one, "angolo di un pixel" nothing. The reference image comes from
            // plain Fusion and does not move it.
            const qsizetype prima = StileRigheListe::Cornici();
            const QImage attesa = DipingeCorniceListe(*fusion, c, widget);
            const QImage ottenuta = DipingeCorniceListe(liste, c, widget);
            QString dove;
            EXPECT_EQ(PixelDiversi(attesa, ottenuta, &dove), 0) << dove.toStdString();
            EXPECT_EQ(StileRigheListe::Cornici() - prima, c.diretta ? 1 : 0);
        }
}

} // namespace
