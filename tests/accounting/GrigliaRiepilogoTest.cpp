// The summary's grid paints its cells itself: every mode of the window is painted pixel for
// pixel as a plain table view paints the model's cells (text, cut with "…", colours, bold type,
// alignment, selection, grid lines), scrolled down and sideways, with the still columns.

#include "SupportoQuantitaSal.h"
#include "supporto/PixelProva.h"
#include "accounting/NoteDateRiepilogo.h"
#include "accounting/RiepilogoDelPosto.h"
#include "accounting/finestre/GrigliaRiepilogo.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Grafica.h"
#include "core/finestre/BarreAFasce.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace ProvaQuantitaSal;

// A project of many items over three chapters, some texts far longer than their cell, some
// codes with kerned pairs, some cut.
QString ProgettoGrigliaRiepilogo()
{
    const QString cartella = CartellaProva() + QStringLiteral("/riepilogo-griglia/Griglia_Vlm");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    QList<Voce> voci;
    for (int i = 0; i < 90; ++i) {
        QString testo = QStringLiteral("Voce %1 ").arg(i);
        for (int j = 0; j < i % 7; ++j)
            testo += QStringLiteral("fornitura e posa in opera di materiale vario, compreso ogni onere e magistero ");
        // Codes whose capitals and dots the type draws closer (kerning).
        voci << Art(QString::fromLatin1(i % 4 ? "A.%1" : "P.AVTY-->W.%1.TAVOLATO-ALLUMINIO-VERNICIATO").arg(i % 13),
                    i % 3 ? QStringLiteral("m3") : QStringLiteral("cad"), 10 + i, 1.5 * (i + 1), 1 + i % 3, testo);
    }
    const QString percorso = cartella + QStringLiteral("/Progetto01");
    ScriveComputo(percorso, QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                  QStringLiteral("0"), {QStringLiteral("Scavi"), QStringLiteral("Opere"), QStringLiteral("Finiture")},
                  voci);
    return percorso;
}

struct GrigliaRiepilogoProva : ComputoApertoProva {
    IngressiRiepilogo ingressi;

    explicit GrigliaRiepilogoProva(const QString& p)
        : ComputoApertoProva(p, true)
    {
        ingressi = IngressiDelComputo(foglio, *motore, TabellaVociSlot(1), 1);
    }
};

// The cells as the model's roles ask them, painted through the table view's own cell loop: the
// background, the text in its font, colour and alignment 3 pixels inside the cell, cut with "…"
// when wider, white on the selection (an excess quantity yellow).
class DelegatoAttesoRiepilogo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const bool scelta = o.state & QStyle::State_Selected;
        const QVariant sfondo = i.data(Qt::BackgroundRole);
        if (scelta)
            p->fillRect(o.rect, o.palette.brush(QPalette::Highlight));
        else if (sfondo.isValid())
            p->fillRect(o.rect, sfondo.value<QColor>());
        const QString testo = i.data(Qt::DisplayRole).toString();
        if (testo.isEmpty())
            return;
        const QVariant carattere = i.data(Qt::FontRole);
        QFont font = o.font;
        font.setBold(carattere.isValid());
        const QRect area = o.rect.adjusted(3, 0, -3, 0);
        QStaticText t(testo);
        t.setTextFormat(Qt::PlainText);
        t.prepare(QTransform(), font);
        if (t.size().width() > area.width()) {
            t.setText(QFontMetrics(font).elidedText(testo, Qt::ElideRight, area.width()));
            t.prepare(QTransform(), font);
        }
        const int allineamento = i.data(Qt::TextAlignmentRole).toInt();
        double x = area.left();
        if (allineamento & Qt::AlignRight)
            x = area.right() + 1 - t.size().width();
        else if (allineamento & Qt::AlignHCenter)
            x = area.left() + (area.width() - t.size().width()) / 2;
        const QVariant primo = i.data(Qt::ForegroundRole);
        QColor colore = primo.isValid() ? primo.value<QColor>() : o.palette.color(QPalette::Text);
        if (scelta)
            colore = !primo.isValid() ? o.palette.color(QPalette::HighlightedText)
                                      : (colore == ColoreQB(12) ? ColoreQB(14) : colore);
        p->setFont(font);
        p->setPen(colore);
        p->drawStaticText(QPointF(x, area.top() + (area.height() - t.size().height()) / 2), t);
    }
};

QImage DipintoRiepilogo(QTableView* vista)
{
    QImage immagine(vista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::black);
    // The grid alone: the edit box of notes and dates is a child of its own.
    vista->viewport()->render(&immagine, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return immagine;
}

// The grid painted as with nothing kept from earlier paints: no cells, no measures.
QImage DipintoSenzaRicordiRiepilogo(QTableView* vista)
{
    GrigliaRiepilogo::RicordaCelle(false);
    GrigliaRiepilogo::TieneMisure(false);
    QImage immagine = DipintoRiepilogo(vista);
    GrigliaRiepilogo::RicordaCelle(true);
    GrigliaRiepilogo::TieneMisure(true);
    return immagine;
}

// The same view as a plain table view paints it: model, selection, columns, scrolling, type.
QImage DipintoAttesoRiepilogo(QTableView* vista)
{
    QTableView attesa;
    attesa.setStyleSheet(vista->styleSheet());
    attesa.setFont(vista->font());
    attesa.setModel(vista->model());
    attesa.setSelectionModel(vista->selectionModel());
    attesa.setItemDelegate(new DelegatoAttesoRiepilogo(&attesa));
    attesa.setWordWrap(false);
    attesa.verticalHeader()->hide();
    attesa.horizontalHeader()->setFixedHeight(vista->horizontalHeader()->height());
    attesa.verticalHeader()->setDefaultSectionSize(vista->verticalHeader()->defaultSectionSize());
    attesa.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    attesa.setHorizontalScrollMode(vista->horizontalScrollMode());
    attesa.setHorizontalScrollBarPolicy(vista->horizontalScrollBarPolicy());
    attesa.setVerticalScrollBarPolicy(vista->verticalScrollBarPolicy());
    for (int c = 0; c < vista->model()->columnCount(); ++c) {
        attesa.setColumnHidden(c, vista->isColumnHidden(c));
        attesa.setColumnWidth(c, vista->columnWidth(c));
    }
    attesa.resize(vista->size());
    attesa.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(attesa.viewport()->size(), vista->viewport()->size());
    attesa.verticalScrollBar()->setValue(vista->verticalScrollBar()->value());
    attesa.horizontalScrollBar()->setValue(vista->horizontalScrollBar()->value());
    return DipintoRiepilogo(&attesa);
}

void ConfrontaRiepilogo(QTableView* vista, const char* caso)
{
    QCoreApplication::processEvents();
    QString prima;
    EXPECT_EQ(PixelDiversi(DipintoRiepilogo(vista), DipintoAttesoRiepilogo(vista), &prima), 0)
        << caso << " " << prima.toStdString();
}

bool ColoreNellaCellaRiepilogo(QTableView* vista, int riga, int colonna, const QColor& colore)
{
    const QImage immagine = DipintoRiepilogo(vista);
    const QRect cella = vista->visualRect(vista->model()->index(riga, colonna)) & immagine.rect();
    for (int y = cella.top(); y <= cella.bottom(); ++y)
        for (int x = cella.left(); x <= cella.right(); ++x)
            if (immagine.pixelColor(x, y) == colore)
                return true;
    return false;
}

// The window's links with the worksheet's current item and chapter.
CollegamentiRiepilogo CollegamentiGrigliaRiepilogo(int voce, int capitolo)
{
    CollegamentiRiepilogo c;
    c.voceCorrente = voce;
    c.capitoloCorrente = capitolo;
    return c;
}

// The window narrowed and shown: the grid scrolls sideways, so its first columns stand still in
// a view of their own, returned (nullptr when missing).
QTableView* ColonneFermeMostrate(frmRiepiloghi& f)
{
    f.resize(760, 600);
    f.show();
    QCoreApplication::processEvents();
    return f.findChild<QTableView*>(QStringLiteral("FGrid1Fisse"));
}

// Pixels of the window's screen that differ from the grid around the still columns (painted
// apart, beside them) and from the still columns, each as a table view paints it.
int DiversiSulloSchermoRiepilogo(const QImage& schermo, QWidget& f, QTableView* g, QTableView* fisse)
{
    const QImage griglia = DipintoAttesoRiepilogo(g), ferme = DipintoAttesoRiepilogo(fisse);
    const QPoint origine = g->viewport()->mapTo(&f, QPoint()), origineFerme = fisse->viewport()->mapTo(&f, QPoint());
    const QRect sotto(origineFerme - origine, fisse->viewport()->size());
    int diversi = 0;
    for (int y = 0; y < griglia.height(); ++y)
        for (int x = 0; x < griglia.width(); ++x)
            if (!sotto.contains(x, y))
                diversi += schermo.pixel(origine + QPoint(x, y)) != griglia.pixel(x, y);
    for (int y = 0; y < ferme.height(); ++y)
        for (int x = 0; x < ferme.width(); ++x)
            diversi += schermo.pixel(origineFerme + QPoint(x, y)) != ferme.pixel(x, y);
    return diversi;
}

} // namespace

TEST(GrigliaRiepilogo, OgniModoDipintoComeLaTabella)
{
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    {
        frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
        f.resize(1280, 800);
        f.show();
        QTableView* g = f.Griglia();
        // The current row on the selection colour; once it moves on, the article of the
        // worksheet's item on red.
        ConfrontaRiepilogo(g, "apertura");
        const int corrente = g->currentIndex().row();
        EXPECT_TRUE(ColoreNellaCellaRiepilogo(g, corrente, ColTesto, g->palette().color(QPalette::Highlight)));
        g->setCurrentIndex(g->model()->index(corrente + 1, ColTesto));
        ConfrontaRiepilogo(g, "riga corrente scesa di una");
        EXPECT_TRUE(ColoreNellaCellaRiepilogo(g, corrente, ColArticolo, ColoreQB(12)));
        g->verticalScrollBar()->setValue(0);
        ConfrontaRiepilogo(g, "in cima, con il titolo del capitolo 1");
        EXPECT_TRUE(ColoreNellaCellaRiepilogo(g, 0, ColTesto, ColoreQB(14)));
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        ConfrontaRiepilogo(g, "in fondo");
        f.Option1_Click(-6);
        ConfrontaRiepilogo(g, "per importi decrescenti");
        f.Option1_Click(1);
        ConfrontaRiepilogo(g, "per articoli");
        int totale = f.Modello()->rowCount() - 1;
        while (totale > 0 && !f.Modello()->Totale(totale))
            --totale;
        ASSERT_TRUE(f.Modello()->Totale(totale));
        g->scrollTo(f.Modello()->index(totale, ColTesto));
        ConfrontaRiepilogo(g, "per articoli, righe dei totali");
        EXPECT_TRUE(ColoreNellaCellaRiepilogo(g, totale, ColTesto, QColor(224, 224, 224)));
        f.Option1_Click(0);
        f.SommaVociSelezionate(0);
        f.SegnaRiga(g->currentIndex().row());
        ConfrontaRiepilogo(g, "sommatoria");
        f.SommaVociSelezionate(2);
        // A narrow window scrolls sideways: the still columns show the grid's first columns.
        QTableView* fisse = ColonneFermeMostrate(f);
        ASSERT_NE(fisse, nullptr);
        ASSERT_TRUE(fisse->isVisible());
        ConfrontaRiepilogo(fisse, "colonne fisse");
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        ConfrontaRiepilogo(g, "scorsa di lato");
        ConfrontaRiepilogo(fisse, "colonne fisse, la griglia scorsa di lato");
        f.cmdOK_Click(0);
    }
    for (const char* modo : {"note", "rif"}) {
        frmRiepiloghi f(p.ingressi, QString::fromLatin1(modo), c);
        f.resize(1024, 768);
        f.show();
        ConfrontaRiepilogo(f.Griglia(), modo);
        f.cmdOK_Click(0);
    }
}

TEST(GrigliaRiepilogo, EccedenzaInRossoAncheSullaRigaCorrente)
{
    GrigliaRiepilogoProva p(LavoroProva(QStringLiteral("GrigliaEccedenza_Vlm")) + QStringLiteral("/SAL_03"));
    CollegamentiRiepilogo c;
    c.salVisibile = true;
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    f.resize(1280, 800);
    f.show();
    f.Option1_Click(1);
    QTableView* g = f.Griglia();
    ASSERT_TRUE(f.Modello()->Eccedenza(0));
    g->setCurrentIndex(f.Modello()->index(1, ColTesto));
    ConfrontaRiepilogo(g, "eccedenza");
    EXPECT_TRUE(ColoreNellaCellaRiepilogo(g, 0, ColQuantita, ColoreQB(12)));
    // On the current row the excess quantity turns yellow on the selection.
    g->setCurrentIndex(f.Modello()->index(0, ColTesto));
    ConfrontaRiepilogo(g, "eccedenza sulla riga corrente");
    EXPECT_TRUE(ColoreNellaCellaRiepilogo(g, 0, ColQuantita, ColoreQB(14)));
    f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, LineeSopraITestiPiuAltiDelleRighe)
{
    // A type taller than the rows: glyphs reach into the rows above and below, and the grid's
    // lines still go over them whole, as the table view draws its lines after every cell.
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    f.resize(1024, 768);
    f.show();
    QTableView* g = f.Griglia();
    QStyleOptionViewItem opzione;
    opzione.initFrom(g);
    const QRgb linea = static_cast<QRgb>(g->style()->styleHint(QStyle::SH_Table_GridLineColor, &opzione, g));
    for (const int pixel : {13, 26, 40}) {
        QFont font = g->font();
        font.setPixelSize(pixel);
        g->setFont(font);
        for (int pagina = 0; pagina < 2; ++pagina) {
            QCoreApplication::processEvents();
            const QImage immagine = DipintoRiepilogo(g);
            const int fondo =
                std::min(immagine.height(), g->verticalHeader()->length() - g->verticalHeader()->offset());
            const int destra =
                std::min(immagine.width(), g->horizontalHeader()->length() - g->horizontalHeader()->offset());
            int diversi = 0;
            for (int r = g->rowAt(0); r >= 0 && r < g->model()->rowCount() && g->rowViewportPosition(r) < fondo; ++r) {
                const int y = g->rowViewportPosition(r) + g->rowHeight(r) - 1;
                for (int x = 0; y >= 0 && y < fondo && x < destra; ++x)
                    diversi += immagine.pixel(x, y) != linea;
            }
            for (int k = 0; k < g->model()->columnCount(); ++k) {
                const int x = g->columnViewportPosition(k) + g->columnWidth(k) - 1;
                for (int y = 0; !g->isColumnHidden(k) && x >= 0 && x < destra && y < fondo; ++y)
                    diversi += immagine.pixel(x, y) != linea;
            }
            EXPECT_EQ(diversi, 0) << pixel << " pixel, pagina " << pagina;
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + g->verticalScrollBar()->pageStep());
        }
    }
    f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, UnaPaginaGiuRidipingeSoloLeRighe)
{
    // A page down on screen repaints the rows of the grid and of the still columns, not the
    // headings, which have not changed; what the screen shows is the grid as a table view paints it.
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    QTableView* fisse = ColonneFermeMostrate(f);
    QTableView* g = f.Griglia();
    ASSERT_NE(fisse, nullptr);
    ASSERT_TRUE(fisse->isVisible());
    ContaPitture conta;
    for (QWidget* w : {g->viewport(), fisse->viewport(), static_cast<QWidget*>(g->horizontalHeader()),
                       static_cast<QWidget*>(fisse->horizontalHeader())})
        w->installEventFilter(&conta);
    for (int pagina = 0; pagina < 2; ++pagina) {
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + g->verticalScrollBar()->pageStep());
        const QImage schermo = SchermoDellaFinestra(&f);
        ASSERT_FALSE(schermo.isNull());
        EXPECT_GE(conta.volte[g->viewport()], pagina + 1);
        EXPECT_GE(conta.volte[fisse->viewport()], pagina + 1);
        EXPECT_EQ(conta.volte[g->horizontalHeader()], 0);
        EXPECT_EQ(conta.volte[fisse->horizontalHeader()], 0);
        EXPECT_EQ(fisse->verticalScrollBar()->value(), g->verticalScrollBar()->value());
        // On screen: the grid around the still columns (painted apart, beside them) and the
        // still columns, each as a table view paints it.
        const int diversi = DiversiSulloSchermoRiepilogo(schermo, f, g, fisse);
        EXPECT_EQ(diversi, 0) << "pagina " << pagina;
    }
    f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, TestiTenutiComeMisuratiOgniVolta)
{
    // Long plain texts measured once and kept: page after page, in every mode, the grid is the
    // grid with every text measured anew, pixel for pixel, and so is a page painted again (the
    // texts found kept). Pages with chapter titles, totals of the grouping per article, the
    // current row, notes and dates; a narrower window, whose text column keeps other widths.
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    TabellaVoci& voci = TabellaVociSlot(1);
    for (int i = 1; i < voci.Righe(); i += 3)
        voci.ImpostaCella(
            i, ColNota,
            QStringLiteral("%1/03/24").arg(1 + i % 28, 2, 10, QLatin1Char('0')) + SeparatoreDataNota
                + QStringLiteral("Nota %1: misure da verificare in contraddittorio con l'impresa").arg(i % 4));
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    struct Caso {
        const char* modo;
        int ordinamento;
        QSize misura;
    };
    const Caso casi[] = {{"computo", 0, {1280, 800}},
                         {"computo", 1, {1280, 800}},
                         {"computo", 0, {900, 640}},
                         {"note", 0, {1280, 800}},
                         {"date", 0, {1024, 768}}};
    int titoli = 0, totali = 0, scelte = 0, note = 0;
    for (const Caso& caso : casi) {
        frmRiepiloghi f(p.ingressi, QString::fromLatin1(caso.modo), c);
        f.resize(caso.misura);
        f.show();
        if (caso.ordinamento != 0)
            f.Option1_Click(caso.ordinamento);
        QCoreApplication::processEvents();
        QTableView* g = f.Griglia();
        QScrollBar* barra = g->verticalScrollBar();
        // Down the pages, then the window narrowed (the text column narrower, the texts already
        // kept for the wider one) and up again.
        int volta = 0;
        for (int v = 0;;
             v = volta == 0 ? std::min(v + barra->pageStep(), barra->maximum()) : std::max(v - barra->pageStep(), 0)) {
            barra->setValue(v);
            // The current row moves down with the pages.
            if (g->selectionMode() != QAbstractItemView::NoSelection)
                g->setCurrentIndex(f.Modello()->index(g->rowAt(g->viewport()->height() / 2), ColTesto));
            QCoreApplication::processEvents();
            GrigliaRiepilogo::TieneMisure(false);
            const QImage misurati = DipintoRiepilogo(g);
            GrigliaRiepilogo::TieneMisure(true);
            const QImage primo = DipintoRiepilogo(g);
            const QImage tenuti = DipintoRiepilogo(g);
            QString diverso;
            EXPECT_EQ(PixelDiversi(primo, misurati, &diverso), 0)
                << caso.modo << " riga " << v << ": " << diverso.toStdString();
            EXPECT_EQ(PixelDiversi(tenuti, misurati, &diverso), 0)
                << caso.modo << " riga " << v << ", di nuovo: " << diverso.toStdString();
            // And as the plain table view paints it: no row's ground or cell over another's text.
            EXPECT_EQ(PixelDiversi(tenuti, DipintoAttesoRiepilogo(g), &diverso), 0)
                << caso.modo << " riga " << v << ", tabella: " << diverso.toStdString();
            for (int r = g->rowAt(0);
                 r >= 0 && r < f.Modello()->rowCount() && r <= g->rowAt(g->viewport()->height() - 1); ++r) {
                titoli += f.Modello()->Titolo(r);
                totali += f.Modello()->Totale(r);
                scelte += g->selectionModel()->isRowSelected(r, QModelIndex());
                note += !f.Modello()->Testo(r, ColNota).isEmpty() && !g->isColumnHidden(ColNota);
            }
            if (volta == 0 && v == barra->maximum()) {
                volta = 1;
                f.resize(caso.misura - QSize(260, 0));
                QCoreApplication::processEvents();
            } else if (volta == 1 && v == 0)
                break;
        }
        f.cmdOK_Click(0);
    }
    GrigliaRiepilogo::TieneMisure(true);
    EXPECT_GT(titoli, 0);
    EXPECT_GT(totali, 0);
    EXPECT_GT(scelte, 0);
    EXPECT_GT(note, 0);
}

TEST(GrigliaRiepilogo, BarraDelleRigheComeLaDipingeLoStile)
{
    // The grid's tall bar is painted in bands, from what it showed last: page after page down to
    // the end and back, and to the top in one go, the window shows on screen exactly what it
    // shows with the bar painted whole by the style.
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(1, 1);
    frmRiepiloghi aFasce(p.ingressi, QStringLiteral("computo"), c), intera(p.ingressi, QStringLiteral("computo"), c);
    QScrollBar* barre[2] = {aFasce.Griglia()->verticalScrollBar(), intera.Griglia()->verticalScrollBar()};
    ASSERT_NE(barre[0]->style(), QApplication::style());
    barre[1]->setStyle(QApplication::style());
    for (frmRiepiloghi* f : {&aFasce, &intera}) {
        f->resize(760, 600);
        f->show();
    }
    QCoreApplication::processEvents();
    ASSERT_GT(barre[0]->height(), RigheFasciaBarre * 3);
    ASSERT_GT(barre[0]->maximum(), barre[0]->pageStep() * 2);
    std::vector<int> posti;
    for (int v = 0; v < barre[0]->maximum(); v += barre[0]->pageStep())
        posti.push_back(v);
    for (int v = barre[0]->maximum(); v > 0; v -= barre[0]->pageStep())
        posti.push_back(v);
    posti.push_back(barre[0]->maximum());
    posti.push_back(0);
    for (const int v : posti) {
        for (QScrollBar* b : barre)
            b->setValue(v);
        QString primo;
        EXPECT_EQ(PixelDiversi(SchermoDellaFinestra(&aFasce), SchermoDellaFinestra(&intera), &primo), 0)
            << "riga " << v << ", primo pixel diverso " << primo.toStdString();
    }
    aFasce.cmdOK_Click(0);
    intera.cmdOK_Click(0);
}

namespace {

// The paints a widget receives.
class ContaPittureFondoRiepilogo : public QObject {
public:
    int pitture = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        pitture += evento->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST(GrigliaRiepilogo, FondoSottoLaBarraComeLaFinestra)
{
    // The bar's container lays its own ground: page after page, in a wide and a narrow window
    // (both bars), the screen is the screen of a window whose ground under the bar comes from the
    // window and the grid's frame beneath, and a page down repaints neither of them.
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(1, 1);
    for (const QSize misura : {QSize(1024, 768), QSize(760, 600)}) {
        frmRiepiloghi proprio(p.ingressi, QStringLiteral("computo"), c),
            sotto(p.ingressi, QStringLiteral("computo"), c);
        QWidget* contenitore = proprio.Griglia()->verticalScrollBar()->parentWidget();
        ASSERT_NE(contenitore, proprio.Griglia());
        EXPECT_TRUE(contenitore->autoFillBackground());
        sotto.Griglia()->verticalScrollBar()->parentWidget()->setAutoFillBackground(false);
        for (frmRiepiloghi* f : {&proprio, &sotto}) {
            f->resize(misura);
            f->show();
        }
        // Settled: the still columns are placed once the viewport is laid out.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ContaPittureFondoRiepilogo finestra, cornice;
        proprio.installEventFilter(&finestra);
        proprio.Griglia()->installEventFilter(&cornice);
        QScrollBar* barre[2] = {proprio.Griglia()->verticalScrollBar(), sotto.Griglia()->verticalScrollBar()};
        for (int pagina = 0; pagina < 4; ++pagina) {
            QString primo;
            EXPECT_EQ(PixelDiversi(SchermoDellaFinestra(&proprio), SchermoDellaFinestra(&sotto), &primo), 0)
                << misura.width() << " pagina " << pagina << ", primo pixel diverso " << primo.toStdString();
            for (QScrollBar* b : barre)
                b->setValue(b->value() + b->pageStep());
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(finestra.pitture, 0);
        EXPECT_EQ(cornice.pitture, 0);
        proprio.removeEventFilter(&finestra);
        proprio.Griglia()->removeEventFilter(&cornice);
        proprio.cmdOK_Click(0);
        sotto.cmdOK_Click(0);
    }
}

TEST(GrigliaRiepilogo, ColonneFermeAlteQuantoLaGriglia)
{
    // The still columns cover the grid's rows down to the bottom, whether the window is sized
    // before it shows or after: scrolled sideways, no row shows the grid's own first columns
    // moved under them.
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(1, 1);
    const QSize misure[] = {{760, 600}, {900, 700}, {700, 480}, {760, 600}};
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    f.resize(misure[0]);
    f.show();
    QTableView* g = f.Griglia();
    auto* fisse = f.findChild<QTableView*>(QStringLiteral("FGrid1Fisse"));
    ASSERT_NE(fisse, nullptr);
    for (const QSize& misura : misure) {
        f.resize(misura);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(fisse->isVisible()) << misura.width();
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        const QImage schermo = SchermoDellaFinestra(&f);
        const QRect griglia(g->viewport()->mapTo(&f, QPoint()), g->viewport()->size());
        const QRect ferme(fisse->viewport()->mapTo(&f, QPoint()), fisse->viewport()->size());
        EXPECT_EQ(ferme.top(), griglia.top()) << misura.width() << "x" << misura.height();
        EXPECT_EQ(ferme.bottom(), griglia.bottom()) << misura.width() << "x" << misura.height();
        // What the screen shows under them is the still columns as a table view paints them.
        const QImage attese = DipintoAttesoRiepilogo(fisse);
        EXPECT_EQ(PixelDiversi(schermo.copy(ferme), attese), 0) << misura.width() << "x" << misura.height();
        g->horizontalScrollBar()->setValue(0);
    }
    f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, ColonneFermeSoloQuandoLaGrigliaScorre)
{
    // The still columns show while the grid scrolls sideways and go when the window is wide
    // enough for every column; their captions are the grid's own (no bold for the current row).
    GrigliaRiepilogoProva p(ProgettoGrigliaRiepilogo());
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), CollegamentiGrigliaRiepilogo(3, 1));
    QTableView* g = f.Griglia();
    auto* fisse = f.findChild<QTableView*>(QStringLiteral("FGrid1Fisse"));
    ASSERT_NE(fisse, nullptr);
    const QSize misure[] = {{2400, 700}, {760, 600}, {2400, 700}, {700, 480}};
    for (const QSize& misura : misure) {
        f.resize(misura);
        f.show();
        QCoreApplication::processEvents();
        const bool scorre = g->horizontalScrollBar()->maximum() > 0;
        EXPECT_EQ(scorre, misura.width() < 1000) << misura.width();
        EXPECT_EQ(fisse->isVisible(), scorre) << misura.width();
        if (!scorre) {
            // Hidden, they must not hold the grid's rows back: the last row is brought into view,
            // also once the grid has more rows than when they were hidden (per article).
            f.Option1_Click(1);
            const QModelIndex ultima = g->model()->index(g->model()->rowCount() - 1, ColTesto);
            g->scrollTo(ultima);
            EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(ultima))) << misura.width();
            f.Option1_Click(0);
            g->scrollTo(g->model()->index(g->model()->rowCount() - 1, ColTesto));
            continue;
        }
        // Shown again, on the grid's rows.
        EXPECT_EQ(fisse->verticalScrollBar()->value(), g->verticalScrollBar()->value()) << misura.width();
        g->horizontalScrollBar()->setValue(0);
        // Every caption but the last, which the still columns close with a line of their own.
        QHeaderView* intestazione = fisse->horizontalHeader();
        const int ultima = intestazione->logicalIndexAt(intestazione->width() - 1);
        const QRect didascalie(0, 0, intestazione->sectionViewportPosition(ultima), intestazione->height());
        ASSERT_GT(didascalie.width(), 100);
        EXPECT_EQ(PixelDiversi(fisse->horizontalHeader()->grab(didascalie).toImage(),
                               g->horizontalHeader()->grab(didascalie).toImage()),
                  0)
            << misura.width();
    }
    f.cmdOK_Click(0);
}

namespace {

// Items whose long descriptions come back many times (a few texts, one starting with an
// accented capital, one with a kerned pair), one unit, some chapters.
QString ProgettoCelleRiepilogo()
{
    const QString cartella = CartellaProva() + QStringLiteral("/riepilogo-celle/Celle_Vlm");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString testi[] = {
        QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico ").repeated(3),
        QStringLiteral("È compreso ogni onere per dare il lavoro finito a regola d'arte, AVANZAMENTO Tipo W"),
        QStringLiteral("Calcestruzzo per strutture in elevazione, classe di resistenza C25/30, gettato in opera"),
    };
    QList<Voce> voci;
    for (int i = 0; i < 120; ++i)
        voci << Art(QStringLiteral("A.%1").arg(i % 9), QStringLiteral("m3"), 10 + i % 5, 1.5 * (i + 1), 1 + i / 40,
                    testi[i % 5 == 4 ? 1 : (i % 7 == 6 ? 2 : 0)]);
    const QString percorso = cartella + QStringLiteral("/Progetto01");
    ScriveComputo(percorso, QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                  QStringLiteral("0"), {QStringLiteral("Scavi"), QStringLiteral("Opere"), QStringLiteral("Finiture")},
                  voci);
    return percorso;
}

} // namespace

TEST(GrigliaRiepilogo, CelleRicordateComeDipinteOgniVolta)
{
    // Cells of long texts painted before are copied as painted: page after page, in every mode,
    // with the current row moving (its texts in other colours), in a narrower window and in
    // larger types (whose glyphs leave the rows: nothing is copied there), the grid is the grid
    // with every cell painted anew and as the plain table view paints it.
    GrigliaRiepilogoProva p(ProgettoCelleRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    struct Caso {
        const char* modo;
        int ordinamento;
        QSize misura;
        int pixelFont;
    };
    const Caso casi[] = {{"computo", 0, {1280, 800}, 0},  {"computo", 1, {1024, 768}, 0},
                         {"computo", 0, {760, 600}, 0},   {"note", 0, {1280, 800}, 0},
                         {"computo", 0, {1024, 768}, 15}, {"computo", 0, {1024, 768}, 26}};
    const qint64 copiatePrima = GrigliaRiepilogo::CelleCopiate();
    for (const Caso& caso : casi) {
        frmRiepiloghi f(p.ingressi, QString::fromLatin1(caso.modo), c);
        f.resize(caso.misura);
        f.show();
        if (caso.ordinamento != 0)
            f.Option1_Click(caso.ordinamento);
        QTableView* g = f.Griglia();
        if (caso.pixelFont > 0) {
            QFont font = g->font();
            font.setPixelSize(caso.pixelFont);
            g->setFont(font);
        }
        QCoreApplication::processEvents();
        QScrollBar* barra = g->verticalScrollBar();
        for (int v = 0;; v = std::min(v + barra->pageStep(), barra->maximum())) {
            barra->setValue(v);
            if (g->selectionMode() != QAbstractItemView::NoSelection)
                g->setCurrentIndex(f.Modello()->index(g->rowAt(g->viewport()->height() / 3), ColTesto));
            QCoreApplication::processEvents();
            // Anew: no cell copied, no text's measure kept.
            const QImage anew = DipintoSenzaRicordiRiepilogo(g);
            const QImage primo = DipintoRiepilogo(g), copiate = DipintoRiepilogo(g);
            QString diverso;
            EXPECT_EQ(PixelDiversi(primo, anew, &diverso), 0)
                << caso.modo << " riga " << v << ": " << diverso.toStdString();
            EXPECT_EQ(PixelDiversi(copiate, anew, &diverso), 0)
                << caso.modo << " " << caso.pixelFont << " riga " << v << ", copiate: " << diverso.toStdString();
            // (The plain table view takes the type's taller rows its own way.)
            if (caso.pixelFont == 0) {
                EXPECT_EQ(PixelDiversi(copiate, DipintoAttesoRiepilogo(g), &diverso), 0)
                    << caso.modo << " riga " << v << ", tabella: " << diverso.toStdString();
            }
            // The texts in another colour over the same ground: none copied from before.
            const QPalette tavolozza = g->palette();
            QPalette blu = tavolozza;
            blu.setColor(QPalette::Text, ColoreQB(1));
            g->setPalette(blu);
            GrigliaRiepilogo::RicordaCelle(false);
            const QImage inBlu = DipintoRiepilogo(g);
            GrigliaRiepilogo::RicordaCelle(true);
            DipintoRiepilogo(g);
            EXPECT_EQ(PixelDiversi(DipintoRiepilogo(g), inBlu, &diverso), 0)
                << caso.modo << " " << caso.pixelFont << " riga " << v << ", in blu: " << diverso.toStdString();
            g->setPalette(tavolozza);
            if (v == barra->maximum())
                break;
        }
        // The code's, unit's and quantity's columns narrowed: their texts, met at the wider
        // width, cut anew.
        for (const int colonna : {ColArticolo, ColQuantita})
            g->setColumnWidth(colonna, std::max(8, g->columnWidth(colonna) / 2));
        // The unit, the same on every row, no longer fits.
        g->setColumnWidth(ColUnita, 16);
        QCoreApplication::processEvents();
        const QImage stretta = DipintoSenzaRicordiRiepilogo(g);
        QString diverso;
        EXPECT_EQ(PixelDiversi(DipintoRiepilogo(g), stretta, &diverso), 0)
            << caso.modo << " " << caso.pixelFont << ", colonne strette: " << diverso.toStdString();
        f.cmdOK_Click(0);
    }
    GrigliaRiepilogo::RicordaCelle(true);
    EXPECT_GT(GrigliaRiepilogo::CelleCopiate(), copiatePrima);
}

TEST(GrigliaRiepilogo, CelleRicordateSulloSchermo)
{
    // Pages down on screen, the still columns over the grid, down to the end and back up: the
    // screen shows the grid and the still columns as a table view paints them, cells copied.
    GrigliaRiepilogoProva p(ProgettoCelleRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    QTableView* fisse = ColonneFermeMostrate(f);
    QTableView* g = f.Griglia();
    ASSERT_NE(fisse, nullptr);
    ASSERT_TRUE(fisse->isVisible());
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    const qint64 copiatePrima = GrigliaRiepilogo::CelleCopiate();
    QScrollBar* barra = g->verticalScrollBar();
    std::vector<int> posti;
    for (int v = 0; v < barra->maximum(); v += barra->pageStep())
        posti.push_back(v);
    for (int v = barra->maximum(); v > 0; v -= barra->pageStep())
        posti.push_back(v);
    for (const int v : posti) {
        barra->setValue(v);
        const QImage schermo = SchermoDellaFinestra(&f);
        ASSERT_FALSE(schermo.isNull());
        const int diversi = DiversiSulloSchermoRiepilogo(schermo, f, g, fisse);
        EXPECT_EQ(diversi, 0) << "riga " << v;
    }
    EXPECT_GT(GrigliaRiepilogo::CelleCopiate(), copiatePrima);
    f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, CelleUgualiCopiateDallaRigaSopra)
{
    // A cell showing what the cell above shows is copied from it; the same text only in another
    // colour (the current row's, over a selection as light as the ground), only over another
    // ground (a selection whose texts keep their colour) or in bold (the item referred to, whose
    // description is the one above it) is not: page after page the grid is the grid painted
    // with no cell copied and no measure kept.
    GrigliaRiepilogoProva p(ProgettoCelleRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    const qint64 ripetutePrima = GrigliaRiepilogo::CelleRipetute();
    struct Caso {
        const char* modo;
        bool soloColore;
    };
    for (const Caso& caso : {Caso{"computo", true}, Caso{"computo", false}, Caso{"rif/3", true}}) {
        const char* modo = caso.modo;
        frmRiepiloghi f(p.ingressi, QString::fromLatin1(modo), c);
        f.resize(1024, 768);
        f.show();
        QTableView* g = f.Griglia();
        QPalette tavolozza = g->palette();
        if (caso.soloColore) {
            tavolozza.setColor(QPalette::Highlight, g->viewport()->palette().color(g->viewport()->backgroundRole()));
            tavolozza.setColor(QPalette::HighlightedText, ColoreQB(1));
        } else
            tavolozza.setColor(QPalette::HighlightedText, tavolozza.color(QPalette::Text));
        g->setPalette(tavolozza);
        QCoreApplication::processEvents();
        QScrollBar* barra = g->verticalScrollBar();
        for (int v = 0;; v = std::min(v + barra->pageStep(), barra->maximum())) {
            barra->setValue(v);
            g->setCurrentIndex(f.Modello()->index(g->rowAt(g->viewport()->height() / 2), ColTesto));
            QCoreApplication::processEvents();
            const QImage anew = DipintoSenzaRicordiRiepilogo(g);
            QString diverso;
            EXPECT_EQ(PixelDiversi(DipintoRiepilogo(g), anew, &diverso), 0)
                << modo << " riga " << v << ": " << diverso.toStdString();
            if (v == barra->maximum())
                break;
        }
        f.cmdOK_Click(0);
    }
    EXPECT_GT(GrigliaRiepilogo::CelleRipetute(), ripetutePrima);
}

TEST(GrigliaRiepilogo, PagineGiuSulloSchermoComeLaFinestraAperta)
{
    // Pages down on screen, with and without the still columns: the window shows what a window
    // opened there shows, painted with no cell copied and no measure kept.
    GrigliaRiepilogoProva p(ProgettoCelleRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    const qint64 ripetutePrima = GrigliaRiepilogo::CelleRipetute();
    for (const QSize misura : {QSize(1280, 800), QSize(760, 600)}) {
        for (const int pagine : {1, 3}) {
            frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
            f.resize(misura);
            f.show();
            QCoreApplication::processEvents();
            QScrollBar* barra = f.Griglia()->verticalScrollBar();
            for (int i = 0; i < pagine; ++i) {
                barra->setValue(barra->value() + barra->pageStep());
                QCoreApplication::processEvents();
            }
            const QImage schermo = SchermoDellaFinestra(&f);
            ASSERT_FALSE(schermo.isNull());
            GrigliaRiepilogo::RicordaCelle(false);
            GrigliaRiepilogo::TieneMisure(false);
            frmRiepiloghi aperta(p.ingressi, QStringLiteral("computo"), c);
            aperta.resize(misura);
            aperta.Griglia()->verticalScrollBar()->setValue(barra->value());
            aperta.show();
            QCoreApplication::processEvents();
            aperta.Griglia()->verticalScrollBar()->setValue(barra->value());
            const QImage attesa = SchermoDellaFinestra(&aperta);
            GrigliaRiepilogo::RicordaCelle(true);
            GrigliaRiepilogo::TieneMisure(true);
            QString diverso;
            EXPECT_EQ(PixelDiversi(schermo, attesa, &diverso), 0)
                << misura.width() << "x" << misura.height() << ", " << pagine << " pagine: " << diverso.toStdString();
            aperta.cmdOK_Click(0);
            f.cmdOK_Click(0);
        }
    }
    EXPECT_GT(GrigliaRiepilogo::CelleRipetute(), ripetutePrima);
}

TEST(GrigliaRiepilogo, SoloIlFondoComeLoStessoSchermoSenzaCelle)
{
    // The benchmark's floor: with the ground alone, a page down on screen leaves the grid and the
    // still columns wholly in their ground colour (every pixel a page writes, written); switched
    // off, the grid paints its cells as before.
    GrigliaRiepilogoProva p(ProgettoCelleRiepilogo());
    const CollegamentiRiepilogo c = CollegamentiGrigliaRiepilogo(40, 2);
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    QTableView* fisse = ColonneFermeMostrate(f);
    QTableView* g = f.Griglia();
    ASSERT_NE(fisse, nullptr);
    ASSERT_TRUE(fisse->isVisible());
    const QImage prima = DipintoRiepilogo(g);
    GrigliaRiepilogo::SoloFondo(true);
    QScrollBar* barra = g->verticalScrollBar();
    const int inizio = barra->value();
    // Two pages: the rows the still columns keep from the first are ground too.
    barra->setValue(barra->value() + barra->pageStep());
    SchermoDellaFinestra(&f);
    barra->setValue(barra->value() + barra->pageStep());
    const QImage schermo = SchermoDellaFinestra(&f);
    const QImage soloGriglia = DipintoRiepilogo(g);
    GrigliaRiepilogo::SoloFondo(false);
    ASSERT_FALSE(schermo.isNull());
    for (QTableView* vista : {g, fisse}) {
        const QColor fondo = vista->viewport()->palette().color(vista->viewport()->backgroundRole());
        const QImage parte = schermo.copy(QRect(vista->viewport()->mapTo(&f, QPoint()), vista->viewport()->size()));
        QImage atteso(parte.size(), parte.format());
        atteso.fill(fondo);
        EXPECT_EQ(PixelDiversi(parte, atteso), 0) << vista->objectName().toStdString();
    }
    QImage atteso(soloGriglia.size(), soloGriglia.format());
    atteso.fill(g->viewport()->palette().color(g->viewport()->backgroundRole()));
    EXPECT_EQ(PixelDiversi(soloGriglia, atteso), 0);
    barra->setValue(inizio);
    QString diverso;
    EXPECT_EQ(PixelDiversi(DipintoRiepilogo(g), prima, &diverso), 0) << diverso.toStdString();
    f.cmdOK_Click(0);
}
