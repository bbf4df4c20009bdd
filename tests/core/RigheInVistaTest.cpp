// A list's cells in sight painted in one pass of its viewport are, pixel for pixel, the cells
// the view's own paint gives with every text measured anew, in every state a side list can be
// in, painted once or again (its texts then kept measured); the states the pass does not cover
// go to the view's paint.

#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/RigheInVista.h"
#include "core/finestre/StileRigheListe.h"
#include "supporto/CelleSempliciProva.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// A chapter's articles: number, code, unit, amount and text, some rows coloured, one cell
// that cannot be chosen; from a model that hands its cells at once when dalModello.
std::unique_ptr<QStandardItemModel> ModelloRigheInVista(bool dalModello = false)
{
    auto m = dalModello ? std::make_unique<ModelloCelleProva>(60, 5) : std::make_unique<QStandardItemModel>(60, 5);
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

// A delegate that paints over the cells before its own (left of it and above).
class DelegatoFuoriRigheInVista : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::paint(pittore, opzione, indice);
        pittore->fillRect(opzione.rect.adjusted(-25, -6, -40, -4), QColor(0, 90, 200, 140));
    }
};

// The selection's colours other in each group of the palette, or a gradient.
void SceltaPerGruppoRigheInVista(QTableView& t)
{
    QPalette p = t.palette();
    p.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 160, 0));
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(160, 0, 160));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(90, 90, 0));
    p.setColor(QPalette::Active, QPalette::HighlightedText, QColor(255, 255, 0));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0, 255, 255));
    t.setPalette(p);
}
void SceltaSfumataRigheInVista(QTableView& t)
{
    QLinearGradient sfumatura(0, 0, 0, 30);
    sfumatura.setColorAt(0, QColor(0, 0, 200));
    sfumatura.setColorAt(1, QColor(200, 200, 255));
    QPalette p = t.palette();
    p.setBrush(QPalette::Highlight, QBrush(sfumatura));
    t.setPalette(p);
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

// What a paint of the table did besides its pixels.
struct ContiRigheInVista {
    // The one passes taken, the glyphs the last paint wrote straight into the image and the
    // cells it painted from the model without an option of their own.
    qsizetype passate = 0, diretti = 0, senzaOpzione = 0;
};

// The table as a side list is made, in the case's state, its viewport painted: the plain way
// by the view's own paint with every text measured anew, else in one pass, painted a first
// time or once more; its model one that hands its cells at once when dalModello.
QImage DipintaRigheInVista(const CasoRigheInVista& caso, bool normale, ContiRigheInVista& conti, bool ancora = false,
                           bool dalModello = false)
{
    auto m = ModelloRigheInVista(dalModello);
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
    qsizetype diretti = 0, senzaOpzione = 0;
    for (int volta = 0; volta < (ancora ? 2 : 1); ++volta) {
        diretti = delegato->GlifiDiretti();
        senzaOpzione = delegato->CelleSenzaOpzione();
        immagine.fill(Qt::white);
        if (caso.parte.isEmpty())
            t.viewport()->render(&immagine);
        else
            t.viewport()->render(&immagine, QPoint(), caso.parte);
    }
    conti.diretti = delegato->GlifiDiretti() - diretti;
    conti.senzaOpzione = delegato->CelleSenzaOpzione() - senzaOpzione;
    conti.passate = RigheInVistaPassate() - prima;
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
        {"una cella in grassetto",
         [](QTableView& t) {
             QFont grassetto = t.font();
             grassetto.setBold(true);
             static_cast<QStandardItemModel*>(t.model())->item(2, 3)->setFont(grassetto);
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
        // The selected cells' ground laid in one colour only where the style lays that.
        {"scelta di un colore per gruppo", SceltaPerGruppoRigheInVista},
        {"scelta di un colore per gruppo, spenta",
         [](QTableView& t) {
             SceltaPerGruppoRigheInVista(t);
             t.setEnabled(false);
         }},
        {"scelta a sfumatura", SceltaSfumataRigheInVista},
        {"senza griglia", [](QTableView& t) { t.setShowGrid(false); }},
        {"poche righe", [](QTableView& t) { static_cast<QStandardItemModel*>(t.model())->setRowCount(3); }},
        {"una parte", niente, true, QRect(35, 20, 90, 41)},
        {"due parti", niente, true, QRegion(35, 20, 90, 41) + QRegion(140, 100, 60, 70)},
        {"una riga dal suo delegato", [](QTableView& t) { t.setItemDelegateForRow(4, new QStyledItemDelegate(&t)); }},
        {"un delegato che dipinge fuori dalla sua cella",
         [](QTableView& t) { t.setItemDelegateForColumn(1, new DelegatoFuoriRigheInVista(&t)); }},
        // Only a span over a painted cell is the view's: one elsewhere in sight changes nothing there.
        {"celle unite fuori dalla parte", [](QTableView& t) { t.setSpan(0, 0, 2, 2); }, true, QRect(150, 100, 60, 70)},
        {"riga della cella spenta", [](QTableView& t) { t.selectRow(6); }},
        {"riga colorata scelta", [](QTableView& t) { t.selectRow(3); }},
        {"scelta una colonna", [](QTableView& t) { t.selectColumn(3); }},
        {"celle corrente e scelta nella stessa riga, con il fuoco",
         [](QTableView& t) {
             t.selectRow(4);
             t.setFocus();
         }},
        {"allineate al centro",
         [](QTableView& t) {
             auto* m = static_cast<QStandardItemModel*>(t.model());
             for (int r = 0; r < m->rowCount(); ++r)
                 m->item(r, 2)->setTextAlignment(Qt::AlignCenter);
         }},
        {"senza andare a capo", [](QTableView& t) { t.setWordWrap(false); }},
        {"testi che vanno a capo",
         [](QTableView& t) {
             static_cast<QStandardItemModel*>(t.model())->item(2, 4)->setText(QStringLiteral("Scavo\na sezione"));
         }},
        // Cells the model does not hand at once, among those it does.
        {"una cella da spuntare",
         [](QTableView& t) {
             QStandardItem* voce = static_cast<QStandardItemModel*>(t.model())->item(5, 1);
             voce->setCheckable(true);
             voce->setCheckState(Qt::Checked);
         }},
        {"un'icona",
         [](QTableView& t) {
             QPixmap icona(8, 8);
             icona.fill(Qt::darkGreen);
             static_cast<QStandardItemModel*>(t.model())->item(7, 3)->setIcon(QIcon(icona));
         }},
        {"un fondo a trama",
         [](QTableView& t) {
             static_cast<QStandardItemModel*>(t.model())->item(8, 0)->setBackground(
                 QBrush(Qt::blue, Qt::Dense4Pattern));
         }},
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
        ContiRigheInVista normali;
        const QImage attesa = DipintaRigheInVista(caso, true, normali);
        EXPECT_EQ(normali.passate, 0);
        EXPECT_EQ(normali.senzaOpzione, 0);
        // The same cells from a model that hands them at once: painted from its contents.
        for (const bool dalModello : {false, true})
            for (const bool ancora : {false, true}) {
                SCOPED_TRACE(ancora ? "dipinta di nuovo" : "dipinta una volta");
                SCOPED_TRACE(dalModello ? "celle dal modello" : "celle dai ruoli");
                ContiRigheInVista conti;
                const QImage dipinta = DipintaRigheInVista(caso, false, conti, ancora, dalModello);
                EXPECT_EQ(conti.passate, caso.passa ? (ancora ? 2 : 1) : 0);
                if (dalModello && caso.passa)
                    EXPECT_GT(conti.senzaOpzione, 0);
                else
                    EXPECT_EQ(conti.senzaOpzione, 0);
                // As many glyphs straight into the image as the view's paint puts there.
                EXPECT_EQ(conti.diretti, normali.diretti);
                QString primo;
                EXPECT_EQ(PixelDiversi(attesa, dipinta, &primo), 0) << primo.toStdString();
            }
    }
}

TEST(RigheInVista, CelleDalModelloSenzaOpzioneSoloLeSemplici)
{
    // Every plain cell in sight is painted from the model's contents (the long texts cut, not
    // wrapped, the table without the focus), a chosen one too where the style lays its ground
    // in one colour; the current cell with the focus, a chosen one whose ground is laid
    // otherwise and a cell the model does not hand at once take their own option: as many
    // fewer, no more.
    const auto nessuna = [](QTableView& t) {
        t.setWordWrap(false);
        t.clearSelection();
        t.clearFocus();
    };
    ContiRigheInVista tutte;
    DipintaRigheInVista({"nessuna scelta", nessuna}, false, tutte, false, true);
    ASSERT_GT(tutte.senzaOpzione, 30);
    // Nothing chosen but what the case chooses; the current cell stays where the table has it
    // unless moved.
    const auto sceglie = [](QTableView& t, QModelIndex da, QModelIndex a) {
        t.selectionModel()->select(QItemSelection(da, a), QItemSelectionModel::Select);
    };
    const struct {
        CasoRigheInVista caso;
        qsizetype meno;
    } casi[] = {
        {{"la corrente senza fuoco", nessuna}, 0},
        {{"una riga scelta",
          [&](QTableView& t) {
              nessuna(t);
              sceglie(t, t.model()->index(2, 0), t.model()->index(2, 4));
          }},
         0},
        {{"una riga scelta di un colore per gruppo",
          [&](QTableView& t) {
              nessuna(t);
              SceltaPerGruppoRigheInVista(t);
              sceglie(t, t.model()->index(2, 0), t.model()->index(2, 4));
          }},
         0},
        {{"una riga scelta a sfumatura",
          [&](QTableView& t) {
              nessuna(t);
              SceltaSfumataRigheInVista(t);
              sceglie(t, t.model()->index(2, 0), t.model()->index(2, 4));
          }},
         5},
        {{"una riga scelta e la corrente con il fuoco",
          [&](QTableView& t) {
              nessuna(t);
              sceglie(t, t.model()->index(2, 0), t.model()->index(2, 4));
              t.setFocus();
          }},
         1},
        {{"la corrente con il fuoco nella riga scelta",
          [&](QTableView& t) {
              nessuna(t);
              sceglie(t, t.model()->index(2, 0), t.model()->index(2, 4));
              t.selectionModel()->setCurrentIndex(t.model()->index(2, 3), QItemSelectionModel::NoUpdate);
              t.setFocus();
          }},
         1},
        {{"due celle scelte",
          [&](QTableView& t) {
              nessuna(t);
              sceglie(t, t.model()->index(1, 1), t.model()->index(1, 1));
              sceglie(t, t.model()->index(6, 4), t.model()->index(6, 4));
          }},
         0},
        {{"un blocco scelto",
          [&](QTableView& t) {
              nessuna(t);
              sceglie(t, t.model()->index(3, 1), t.model()->index(5, 2));
          }},
         0},
        {{"una cella da spuntare",
          [&](QTableView& t) {
              nessuna(t);
              static_cast<QStandardItemModel*>(t.model())->item(5, 1)->setCheckable(true);
          }},
         1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso.nome);
        ContiRigheInVista conti;
        DipintaRigheInVista(c.caso, false, conti, false, true);
        EXPECT_EQ(conti.senzaOpzione, tutte.senzaOpzione - c.meno);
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

TEST(RigheInVista, VociDellaListaDeiCapitoliSenzaOpzione)
{
    // The chapter list's cells are read from their items: a plain item (a string, with or
    // without an alignment, an ink or a ground of one colour) is painted without a cell option
    // of its own, and pixel for pixel as the view paints it; an item the short way does not
    // paint from its roles (a font, a check, an icon, a number, a patterned ground), a missing
    // item and the current one with the focus take their option (a chosen cell does not: its
    // ground is the selection's one colour): each case exactly that many cells fewer without
    // one.
    const auto voce = [](QTableWidget& t, int r) { return t.item(r, 0); };
    const struct {
        const char* nome;
        std::function<void(QTableWidget&)> prepara;
        qsizetype meno;
    } casi[] = {
        {"semplici", [](QTableWidget&) {}, 0},
        {"a destra e al centro",
         [&](QTableWidget& t) {
             voce(t, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
             voce(t, 2)->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
         },
         0},
        {"inchiostro e fondo di un colore",
         [&](QTableWidget& t) {
             voce(t, 0)->setForeground(QColor(200, 0, 0));
             voce(t, 1)->setBackground(QColor(255, 255, 0));
             voce(t, 2)->setData(Qt::ForegroundRole, QColor(0, 0, 160));
             voce(t, 2)->setData(Qt::BackgroundRole, QColor(220, 255, 220));
         },
         0},
        // Set as a number by older code.
        {"allineamento come numero",
         [&](QTableWidget& t) { voce(t, 1)->setData(Qt::TextAlignmentRole, int(Qt::AlignRight | Qt::AlignVCenter)); },
         0},
        // Read from the item, then left to the view by the text's placing (not one line).
        {"un a capo nel testo", [&](QTableWidget& t) { voce(t, 1)->setText(QStringLiteral("3  Capitolo\nterzo")); }, 1},
        {"un testo vuoto", [&](QTableWidget& t) { voce(t, 2)->setText(QString()); }, 0},
        {"una voce disabilitata", [&](QTableWidget& t) { voce(t, 1)->setFlags(Qt::ItemIsSelectable); }, 0},
        {"un fondo a trama", [&](QTableWidget& t) { voce(t, 1)->setBackground(QBrush(Qt::blue, Qt::Dense4Pattern)); },
         1},
        {"un font proprio",
         [&](QTableWidget& t) {
             QFont f = t.font();
             f.setBold(true);
             voce(t, 0)->setFont(f);
         },
         1},
        {"da spuntare", [&](QTableWidget& t) { voce(t, 2)->setCheckState(Qt::Checked); }, 1},
        {"un'icona",
         [&](QTableWidget& t) {
             QPixmap icona(8, 8);
             icona.fill(Qt::red);
             voce(t, 1)->setIcon(QIcon(icona));
         },
         1},
        {"un numero", [&](QTableWidget& t) { voce(t, 3)->setData(Qt::DisplayRole, 1234.5); }, 1},
        {"una voce mancante", [](QTableWidget& t) { delete t.takeItem(2, 0); }, 1},
        {"una riga scelta", [](QTableWidget& t) { t.selectRow(1); }, 0},
        {"la corrente con il fuoco",
         [](QTableWidget& t) {
             t.selectionModel()->setCurrentIndex(t.model()->index(3, 0), QItemSelectionModel::NoUpdate);
             t.setFocus();
         },
         1},
    };
    qsizetype tutte = -1;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QImage immagini[2];
        qsizetype senzaOpzione = 0;
        for (const bool normale : {true, false}) {
            QWidget finestra;
            auto* t = new QTableWidget(12, 1, &finestra);
            for (int r = 0; r < 12; ++r)
                t->setItem(r, 0, new QTableWidgetItem(QStringLiteral("%1  Capitolo numero %1").arg(r + 1)));
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            t->horizontalHeader()->setStretchLastSection(true);
            auto* delegato = new DelegatoTestiSemplici(t);
            t->setItemDelegate(delegato);
            delegato->DisegnaGrigliaDi(t);
            RigheListaSemplici(t);
            RigheInVistaDipinte(t);
            t->setGeometry(0, 0, 220, 150);
            t->setFocusPolicy(Qt::StrongFocus);
            finestra.resize(230, 160);
            finestra.show();
            QApplication::processEvents();
            t->clearSelection();
            t->clearFocus();
            caso.prepara(*t);
            QApplication::processEvents();
            RigheInVistaSempreNormali(normale);
            const qsizetype prima = RigheInVistaPassate();
            const qsizetype senza = delegato->CelleSenzaOpzione();
            QImage& immagine = immagini[normale ? 0 : 1];
            immagine = QImage(t->size(), QImage::Format_RGB32);
            immagine.fill(Qt::white);
            t->render(&immagine);
            EXPECT_EQ(RigheInVistaPassate() - prima, normale ? 0 : 1);
            if (!normale)
                senzaOpzione = delegato->CelleSenzaOpzione() - senza;
            RigheInVistaSempreNormali(false);
        }
        QString primo;
        EXPECT_EQ(PixelDiversi(immagini[0], immagini[1], &primo), 0) << primo.toStdString();
        if (tutte < 0) {
            tutte = senzaOpzione;
            ASSERT_GT(tutte, 3);
        }
        EXPECT_EQ(senzaOpzione, tutte - caso.meno);
    }
}
