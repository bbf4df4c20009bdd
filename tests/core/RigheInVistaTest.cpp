// A list's cells in sight painted in one pass of its viewport are, pixel for pixel, the cells
// the view's own paint gives with every text measured anew, in every state a side list can be
// in, painted once or again (its texts then kept measured); the states the pass does not cover
// go to the view's paint.

#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/RigheInVista.h"
#include "core/finestre/StileRigheListe.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// A chapter's articles: number, code, unit, amount and text, some rows coloured, one cell
// that cannot be chosen.
std::unique_ptr<QStandardItemModel> ModelloRigheInVista()
{
    auto m = std::make_unique<QStandardItemModel>(60, 5);
    for (int r = 0; r < 60; ++r) {
        const QString celle[] = {QString::number(4950 + r), QStringLiteral("A.%1.b").arg(r * 37),
                                 r % 4 ? QStringLiteral("m³") : QString(), QStringLiteral("1.%1,50").arg(r * 7 + 100),
                                 QStringLiteral("Scavo di sbancamento con mezzi meccanici %1").arg(r)};
        for (int c = 0; c < 5; ++c) {
            auto* voce = new QStandardItem(celle[c]);
            voce->setTextAlignment((c == 0 || c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (r % 7 == 3)
                voce->setBackground(QColor(255, 255, 0));
            if (r % 9 == 4)
                voce->setForeground(QColor(200, 0, 0));
            if (r == 6 && c == 1)
                voce->setEnabled(false);
            m->setItem(r, c, voce);
        }
    }
    return m;
}

struct CasoRigheInVista {
    CasoRigheInVista(const char* n, std::function<void(QTableView&)> p, bool si = true, QRegion r = {})
        : nome(n)
        , prepara(std::move(p))
        , passa(si)
        , parte(r)
    {
    }
    const char* nome;
    std::function<void(QTableView&)> prepara;
    // Whether the one pass is meant to paint it.
    bool passa = true;
    // Only this part of the viewport painted (all when empty).
    QRegion parte;
};

// The table as a side list is made, in the case's state, its viewport painted: the plain way
// by the view's own paint with every text measured anew, else in one pass, painted a first
// time or once more; diretti: the glyphs the last paint wrote straight into the image.
QImage DipintaRigheInVista(const CasoRigheInVista& caso, bool normale, qsizetype& passate, qsizetype& diretti,
                           bool ancora = false)
{
    auto m = ModelloRigheInVista();
    QTableView t;
    t.setModel(m.get());
    auto* delegato = new DelegatoTestiSemplici(&t);
    t.setItemDelegate(delegato);
    delegato->DisegnaGrigliaDi(&t);
    RigheListaSemplici(&t);
    RigheInVistaDipinte(&t);
    t.verticalHeader()->hide();
    t.horizontalHeader()->hide();
    const int larghezze[] = {40, 70, 30, 70, 160};
    for (int c = 0; c < 5; ++c)
        t.setColumnWidth(c, larghezze[c]);
    t.resize(330, 260);
    t.selectRow(2);
    t.setCurrentIndex(m->index(4, 1));
    t.show();
    QApplication::processEvents();
    caso.prepara(t);
    QApplication::processEvents();
    RigheInVistaSempreNormali(normale);
    DelegatoTestiSemplici::MisureRicordate(!normale);
    const qsizetype prima = RigheInVistaPassate();
    QImage immagine(t.viewport()->size(), QImage::Format_RGB32);
    for (int volta = 0; volta < (ancora ? 2 : 1); ++volta) {
        diretti = delegato->GlifiDiretti();
        immagine.fill(Qt::white);
        if (caso.parte.isEmpty())
            t.viewport()->render(&immagine);
        else
            t.viewport()->render(&immagine, QPoint(), caso.parte);
    }
    diretti = delegato->GlifiDiretti() - diretti;
    passate = RigheInVistaPassate() - prima;
    RigheInVistaSempreNormali(false);
    DelegatoTestiSemplici::MisureRicordate(true);
    return immagine;
}

} // namespace

TEST(RigheInVista, StessiPixelDellaVistaInOgniStato)
{
    const auto niente = [](QTableView&) {};
    const CasoRigheInVista casi[] = {
        {"com'e' aperta", niente},
        {"nessuna scelta", [](QTableView& t) { t.clearSelection(); }},
        {"con il fuoco", [](QTableView& t) { t.setFocus(); }},
        {"piu' righe scelte",
         [](QTableView& t) {
             t.setSelectionMode(QAbstractItemView::MultiSelection);
             t.selectRow(5);
             t.selectRow(8);
         }},
        {"scorsa in basso e a destra",
         [](QTableView& t) {
             t.verticalScrollBar()->setValue(17);
             t.horizontalScrollBar()->setValue(25);
         }},
        {"alla fine", [](QTableView& t) { t.scrollToBottom(); }},
        {"stretta, testi tagliati", [](QTableView& t) { t.resize(150, 120); }},
        {"ogni colonna in vista", [](QTableView& t) { t.resize(420, 260); }},
        {"inchiostro fuori da una cella",
         [](QTableView& t) {
             QFont corsivo(QStringLiteral("DejaVu Serif"));
             corsivo.setItalic(true);
             corsivo.setPixelSize(17);
             QStandardItem* voce = static_cast<QStandardItemModel*>(t.model())->item(3, 1);
             voce->setFont(corsivo);
             voce->setText(QStringLiteral("jfj"));
         }},
        {"colonna stretta", [](QTableView& t) { t.setColumnWidth(4, 45); }},
        {"righe alte", [](QTableView& t) { t.verticalHeader()->setDefaultSectionSize(31); }},
        {"spenta", [](QTableView& t) { t.setEnabled(false); }},
        {"altra tavolozza",
         [](QTableView& t) {
             QPalette p = t.palette();
             p.setColor(QPalette::Base, QColor(20, 40, 60));
             p.setColor(QPalette::Text, QColor(240, 240, 200));
             p.setColor(QPalette::Highlight, QColor(0, 160, 0));
             p.setColor(QPalette::HighlightedText, QColor(255, 0, 255));
             t.setPalette(p);
         }},
        {"colonna e riga nascoste",
         [](QTableView& t) {
             t.setColumnHidden(1, true);
             t.setRowHidden(3, true);
         }},
        {"colonne spostate", [](QTableView& t) { t.horizontalHeader()->moveSection(4, 0); }},
        {"senza griglia", [](QTableView& t) { t.setShowGrid(false); }},
        {"poche righe", [](QTableView& t) { static_cast<QStandardItemModel*>(t.model())->setRowCount(3); }},
        {"una parte", niente, true, QRect(35, 20, 90, 41)},
        {"due parti", niente, true, QRegion(35, 20, 90, 41) + QRegion(140, 100, 60, 70)},
        {"una riga dal suo delegato", [](QTableView& t) { t.setItemDelegateForRow(4, new QStyledItemDelegate(&t)); }},
        // Only a span over a painted cell is the view's: one elsewhere in sight changes nothing there.
        {"celle unite fuori dalla parte", [](QTableView& t) { t.setSpan(0, 0, 2, 2); }, true, QRect(150, 100, 60, 70)},
        {"riga della cella spenta", [](QTableView& t) { t.selectRow(6); }},
        // Left to the view.
        {"righe alterne", [](QTableView& t) { t.setAlternatingRowColors(true); }, false},
        {"celle unite", [](QTableView& t) { t.setSpan(1, 1, 2, 2); }, false},
        {"celle unite che entrano nella parte", [](QTableView& t) { t.setSpan(0, 1, 10, 3); }, false,
         QRect(150, 100, 60, 70)},
        {"celle unite in una delle due parti", [](QTableView& t) { t.setSpan(5, 3, 2, 1); }, false,
         QRegion(35, 20, 90, 41) + QRegion(150, 100, 60, 70)},
        {"griglia tratteggiata", [](QTableView& t) { t.setGridStyle(Qt::DashLine); }, false},
        {"il mouse sopra", [](QTableView& t) { t.viewport()->setAttribute(Qt::WA_Hover); }, false},
        {"da destra a sinistra", [](QTableView& t) { t.setLayoutDirection(Qt::RightToLeft); }, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        qsizetype normali = 0, direttiNormali = 0;
        const QImage attesa = DipintaRigheInVista(caso, true, normali, direttiNormali);
        EXPECT_EQ(normali, 0);
        for (const bool ancora : {false, true}) {
            SCOPED_TRACE(ancora ? "dipinta di nuovo" : "dipinta una volta");
            qsizetype passate = 0, diretti = 0;
            const QImage dipinta = DipintaRigheInVista(caso, false, passate, diretti, ancora);
            EXPECT_EQ(passate, caso.passa ? (ancora ? 2 : 1) : 0);
            // As many glyphs straight into the image as the view's paint puts there.
            EXPECT_EQ(diretti, direttiNormali);
            QString primo;
            EXPECT_EQ(PixelDiversi(attesa, dipinta, &primo), 0) << primo.toStdString();
        }
    }
}

TEST(RigheInVista, AltraClasseDiVistaLasciataAllaVista)
{
    // A view class of its own may paint its cells otherwise: its paint is never taken.
    class VistaPropriaRigheInVista : public QTableView {
    protected:
        void paintEvent(QPaintEvent* evento) override
        {
            QTableView::paintEvent(evento);
            QPainter(viewport()).fillRect(0, 0, 5, 5, Qt::red);
        }
    };
    auto m = ModelloRigheInVista();
    VistaPropriaRigheInVista t;
    t.setModel(m.get());
    // Nothing else that would leave it to the view.
    t.setShowGrid(false);
    RigheInVistaDipinte(&t);
    t.resize(200, 150);
    t.show();
    QApplication::processEvents();
    const qsizetype prima = RigheInVistaPassate();
    QImage immagine(t.viewport()->size(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    t.viewport()->render(&immagine);
    EXPECT_EQ(RigheInVistaPassate(), prima);
    EXPECT_EQ(immagine.pixel(2, 2), QColor(Qt::red).rgb());
}

TEST(RigheInVista, ListaDeiCapitoliComeLaVista)
{
    // The chapter list is a table widget with one stretched column and a chosen row.
    QImage immagini[2];
    for (const bool normale : {true, false}) {
        QTableWidget t(12, 1);
        for (int r = 0; r < 12; ++r)
            t.setItem(r, 0, new QTableWidgetItem(QStringLiteral("%1  Capitolo numero %1").arg(r + 1)));
        t.horizontalHeader()->hide();
        t.verticalHeader()->hide();
        t.horizontalHeader()->setStretchLastSection(true);
        auto* delegato = new DelegatoTestiSemplici(&t);
        t.setItemDelegate(delegato);
        delegato->DisegnaGrigliaDi(&t);
        RigheListaSemplici(&t);
        RigheInVistaDipinte(&t);
        t.resize(120, 150);
        t.setCurrentCell(9, 0);
        t.show();
        QApplication::processEvents();
        RigheInVistaSempreNormali(normale);
        const qsizetype prima = RigheInVistaPassate();
        immagini[normale ? 0 : 1] = QImage(t.size(), QImage::Format_RGB32);
        immagini[normale ? 0 : 1].fill(Qt::white);
        t.render(&immagini[normale ? 0 : 1]);
        EXPECT_EQ(RigheInVistaPassate() - prima, normale ? 0 : 1);
        RigheInVistaSempreNormali(false);
    }
    EXPECT_EQ(PixelDiversi(immagini[0], immagini[1]), 0);
}
