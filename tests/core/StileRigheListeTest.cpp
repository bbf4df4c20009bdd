// A list whose empty row panels are not asked of the style paints, pixel for pixel, what it
// paints with the application's style: rows plain and alternate, a row selected, the current
// cell with and without the focus, scrolled so that rows are cut at the top and bottom, with
// the short cell delegate and the standard one; and the delegate's short way still sees Fusion
// behind that style.

#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/StileRigheListe.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct CasoRigheListe {
    const char* nome;
    bool alternate;
    bool selezione;
    bool fuoco;
    int scorre; // pixels scrolled down
    bool delegatoSemplice;
};

struct DipintoRigheListe {
    QImage immagine;
    qsizetype diretti = 0;
    qsizetype risparmiate = 0;
    qsizetype fondiCelle = 0;
    bool stileProprio = false;
};

DipintoRigheListe DipingeRigheListe(const CasoRigheListe& c, bool righeSemplici)
{
    QStandardItemModel modello(60, 4);
    for (int r = 0; r < 60; ++r)
        for (int k = 0; k < 4; ++k) {
            auto* voce = new QStandardItem(k == 0 ? QString::number(4950 + r) : QStringLiteral("A.%1 m3").arg(r * k));
            voce->setTextAlignment((k == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (k == 2 && r % 7 == 0)
                voce->setBackground(QColor(255, 255, 0));
            modello.setItem(r, k, voce);
        }
    QTableView t;
    t.setModel(&modello);
    auto* delegato = new DelegatoTestiSemplici(&t);
    if (c.delegatoSemplice) {
        t.setItemDelegate(delegato);
        delegato->DisegnaGrigliaDi(&t);
    }
    if (righeSemplici)
        RigheListaSemplici(&t);
    t.verticalHeader()->hide();
    t.setAlternatingRowColors(c.alternate);
    t.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t.resize(360, 230);
    if (c.selezione)
        t.selectRow(4);
    else
        t.setSelectionMode(QAbstractItemView::NoSelection);
    t.setCurrentIndex(modello.index(6, 1));
    t.show();
    if (c.fuoco)
        t.setFocus();
    QApplication::processEvents();
    t.verticalScrollBar()->setValue(c.scorre);
    QApplication::processEvents();
    const qsizetype prima = StileRigheListe::Risparmiate();
    const qsizetype primiFondi = StileRigheListe::FondiCelle();
    // The delegates share their glyph counter.
    const qsizetype primiDiretti = delegato->GlifiDiretti();
    DipintoRigheListe d;
    d.immagine = QImage(t.size(), QImage::Format_RGB32);
    d.immagine.fill(Qt::white);
    t.render(&d.immagine);
    d.diretti = delegato->GlifiDiretti() - primiDiretti;
    d.risparmiate = StileRigheListe::Risparmiate() - prima;
    d.fondiCelle = StileRigheListe::FondiCelle() - primiFondi;
    d.stileProprio = t.style() != QApplication::style();
    return d;
}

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
    };
    for (const CasoRigheListe& c : casi) {
        SCOPED_TRACE(c.nome);
        const DipintoRigheListe normale = DipingeRigheListe(c, false);
        const DipintoRigheListe semplice = DipingeRigheListe(c, true);
        ASSERT_TRUE(semplice.stileProprio);
        QString dove;
        EXPECT_EQ(PixelDiversi(normale.immagine, semplice.immagine, &dove), 0) << dove.toStdString();
        // The short cells stay short behind the list's style: their glyphs straight into the
        // image, their grounds laid by the delegate (asked of the style only for the selected
        // row's cells and the one cell the standard delegate paints).
        EXPECT_EQ(semplice.diretti, normale.diretti);
        if (c.delegatoSemplice) {
            EXPECT_GT(semplice.diretti, 100);
            EXPECT_LE(semplice.fondiCelle, c.selezione ? 5 : 1);
        } else {
            EXPECT_GT(semplice.fondiCelle, 20);
        }
        // The panels of rows neither selected nor alternate (every other one when alternating)
        // were answered at once.
        EXPECT_GT(semplice.risparmiate, c.alternate ? 10 : 20);
    }
    // Asked of the style every time, nothing is answered at once.
    StileRigheListe::ChiedeSempre(true);
    const DipintoRigheListe sempre = DipingeRigheListe(casi[0], true);
    StileRigheListe::ChiedeSempre(false);
    EXPECT_EQ(sempre.risparmiate, 0);
    EXPECT_EQ(PixelDiversi(sempre.immagine, DipingeRigheListe(casi[0], false).immagine), 0);
}

} // namespace
