// List cells placed from the font's glyphs: a table painted with the short way is, pixel for
// pixel, the table the standard delegate paints (numbers, codes and amounts aligned left or
// right, numbers with blanks before them, texts cut with "…", empty cells, coloured backgrounds
// and texts, the selected row, the current cell with the focus, centred marks, chapter titles
// opening with their number), and the short way is the one taken for the cells it is meant for.

#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/RigheInVista.h"
#include "supporto/CelleSempliciProva.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A chapter's articles as the side panel lists them: number, code, unit, quantity, amount,
// mark, text; and a chapter's title as the chapter list shows it. dalModello: from a model
// that hands its cells at once.
std::unique_ptr<QStandardItemModel> ModelloProvaTestiSemplici(bool dalModello = false)
{
    const Qt::Alignment allineamenti[] = {Qt::AlignRight, Qt::AlignLeft,    Qt::AlignLeft, Qt::AlignRight,
                                          Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft};
    const QString titoli[] = {QStringLiteral("%1  Capitolo %1"),   QStringLiteral("%1° Lotto - Scavi"),
                              QStringLiteral("(%1) Opere d'arte"), QStringLiteral("  Rientro %1"),
                              QStringLiteral("%1.2 Demolizioni"),  QStringLiteral("%1  AVVIO Tetto")};
    auto m = dalModello ? std::make_unique<ModelloCelleProva>(40, 8) : std::make_unique<QStandardItemModel>(40, 8);
    for (int r = 0; r < 40; ++r) {
        const QString celle[] = {
            r % 5 ? QString::number(4950 + r) : QString::number(r).rightJustified(4),
            r % 3 ? QStringLiteral("A.%1").arg(r * 37) : QStringLiteral("AV.To.%1-WAVE").arg(r),
            r % 4 ? QStringLiteral("m³") : QString(),
            QStringLiteral("%1,%2").arg(r * 13).arg(r % 100, 2, 10, QLatin1Char('0')),
            r % 6 ? QStringLiteral("1.%1,50").arg(r * 7 + 100) : QStringLiteral("€ 111.111,11"),
            r % 2 ? QStringLiteral("X") : QString(),
            QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici fino alla profondità di %1 m, "
                           "compreso il carico")
                .arg(r)
                .left(20 + r * 3),
            titoli[r % 6].arg(r * 3)};
        for (int c = 0; c < 8; ++c) {
            auto* voce = new QStandardItem(celle[c]);
            voce->setTextAlignment(allineamenti[c] | Qt::AlignVCenter);
            if (c == 5 || r == 7)
                voce->setBackground(QColor(255, 255, 0));
            if (r == 7)
                voce->setForeground(QColor(0, 0, 0));
            if (r == 11 && c == 4)
                voce->setForeground(QColor(200, 0, 0));
            // Grounds that are not one opaque colour: a pattern laid from the cell's corner, a
            // see-through colour over the view's ground.
            if (r == 9 && c < 4)
                voce->setBackground(QBrush(QColor(0, 0, 200), c % 2 ? Qt::Dense4Pattern : Qt::DiagCrossPattern));
            if (r == 10 && c < 4)
                voce->setBackground(QColor(255, 0, 0, 90));
            m->setItem(r, c, voce);
        }
    }
    return m;
}

// How the test table is shown besides its texts.
struct VistaProvaTestiSemplici {
    // The style named (the application's when empty).
    QString stile;
    // The short way also draws the table's grid.
    bool griglia = false;
    Qt::LayoutDirection direzione = Qt::LeftToRight;
    // The glyphs the short way wrote straight into the image (out).
    qsizetype* diretti = nullptr;
    // The cells in sight painted in one pass (RigheInVista) from a model that hands them at
    // once, and how many of them were painted without an option of their own (out).
    bool unaPassata = false;
    qsizetype* senzaOpzione = nullptr;
};

// The table painted whole, the short way or the standard one, with a row selected and the
// current cell given the focus when asked.
QImage TabellaProvaTestiSemplici(bool semplice, bool fuoco, int larghezzaTesto, int altezzaRiga, bool aCapo,
                                 const VistaProvaTestiSemplici& v = {})
{
    auto m = ModelloProvaTestiSemplici(v.unaPassata);
    QTableView t;
    std::unique_ptr<QStyle> stile(v.stile.isEmpty() ? nullptr : QStyleFactory::create(v.stile));
    if (stile) {
        t.setStyle(stile.get());
        t.viewport()->setStyle(stile.get());
    }
    t.setLayoutDirection(v.direzione);
    t.setModel(m.get());
    auto* delegato = new DelegatoTestiSemplici(&t);
    if (semplice) {
        t.setItemDelegate(delegato);
        if (v.griglia)
            delegato->DisegnaGrigliaDi(&t);
        if (v.unaPassata)
            RigheInVistaDipinte(&t);
    }
    t.verticalHeader()->hide();
    t.setWordWrap(aCapo);
    const int larghezze[] = {
        37, 87, 40, 67, 87, larghezzaTesto == 120 ? 21 : 20, larghezzaTesto, larghezzaTesto / 2 + 17};
    for (int c = 0; c < 8; ++c)
        t.setColumnWidth(c, larghezze[c]);
    t.verticalHeader()->setDefaultSectionSize(altezzaRiga);
    t.resize(700, 500);
    t.selectRow(3);
    t.setCurrentIndex(m->index(5, 1));
    t.show();
    if (fuoco)
        t.setFocus();
    QApplication::processEvents();
    // The delegates share their glyph counter: the render's own.
    const qsizetype primiDiretti = delegato->GlifiDiretti();
    const qsizetype primeSenzaOpzione = delegato->CelleSenzaOpzione();
    QImage immagine(t.size(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    t.render(&immagine);
    if (v.diretti)
        *v.diretti = delegato->GlifiDiretti() - primiDiretti;
    if (v.senzaOpzione)
        *v.senzaOpzione = delegato->CelleSenzaOpzione() - primeSenzaOpzione;
    return immagine;
}

// A delegate that shows its texts its own way.
class DelegatoMaiuscoloProvaTestiSemplici : public DelegatoTestiSemplici {
public:
    QString displayText(const QVariant& valore, const QLocale& locale) const override
    {
        return DelegatoTestiSemplici::displayText(valore, locale).toUpper();
    }
};

// A cell's option as a table view hands it to its delegate.
QStyleOptionViewItem OpzioneCellaProva(const QTableView& t, const QFont& font, const QRect& r, const QString& testo,
                                       Qt::Alignment a)
{
    QStyleOptionViewItem o;
    o.initFrom(&t);
    o.widget = &t;
    o.font = font;
    o.rect = r;
    o.text = testo;
    o.features = QStyleOptionViewItem::HasDisplay;
    o.displayAlignment = a | Qt::AlignVCenter;
    o.textElideMode = Qt::ElideRight;
    return o;
}

// The view painted with its cells' texts read from the model, or through the display role.
QImage DipintaDalModelloProva(QTableView& t, bool dalModello)
{
    DelegatoTestiSemplici::CelleDalModello(dalModello);
    QImage immagine(t.size(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    t.render(&immagine);
    DelegatoTestiSemplici::CelleDalModello(true);
    return immagine;
}

} // namespace

TEST(DelegatoTestiSemplici, TestiDalModelloComeDisplayText)
{
    // Texts handed at once by the model paint what their display role paints through
    // displayText: line feeds (shown as line separators), tabs, carriage returns, blanks, a
    // delegate of a derived class that shows its texts its own way.
    ModelloCelleProva m(6, 2);
    const QString testi[] = {QStringLiteral("A.12\nB"), QStringLiteral("riga\r\nsotto"), QStringLiteral("a\tb"),
                             QStringLiteral("\n"),      QStringLiteral("fine\n"),        QStringLiteral("m3 x")};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* voce = new QStandardItem(testi[(r + c) % 6]);
            voce->setTextAlignment((c ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m.setItem(r, c, voce);
        }
    for (const bool derivato : {false, true}) {
        SCOPED_TRACE(derivato);
        QTableView t;
        t.setModel(&m);
        DelegatoTestiSemplici* d = derivato ? new DelegatoMaiuscoloProvaTestiSemplici : new DelegatoTestiSemplici;
        d->setParent(&t);
        t.setItemDelegate(d);
        t.setWordWrap(false);
        t.resize(300, 200);
        t.show();
        QApplication::processEvents();
        const QImage ruoli = DipintaDalModelloProva(t, false);
        const qsizetype prima = d->CelleLetteDalModello();
        const QImage modello = DipintaDalModelloProva(t, true);
        EXPECT_GE(d->CelleLetteDalModello() - prima, 12);
        EXPECT_EQ(PixelDiversi(ruoli, modello), 0);
    }
}

TEST(DelegatoTestiSemplici, ColoriDelTestoDalModelloComeIRuoli)
{
    // Rows in colours of their own handed by the model paint what their foreground role paints:
    // colours changing from row to row and back, rows without, a selected coloured row, then
    // the same after the view's palette changed (text, selection) and with the view disabled.
    ModelloCelleProva m(8, 2);
    const QColor colori[] = {QColor(200, 0, 0), QColor(0, 0, 190), QColor(), QColor(200, 0, 0)};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* voce = new QStandardItem(QStringLiteral("%1.%2 m3").arg(r).arg(c));
            voce->setTextAlignment((c ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (colori[r % 4].isValid())
                voce->setForeground(colori[r % 4]);
            m.setItem(r, c, voce);
        }
    QTableView t;
    t.setModel(&m);
    auto* d = new DelegatoTestiSemplici(&t);
    t.setItemDelegate(d);
    t.setWordWrap(false);
    t.resize(300, 300);
    t.show();
    QApplication::processEvents();
    auto confronta = [&](const char* passo) {
        SCOPED_TRACE(passo);
        const QImage ruoli = DipintaDalModelloProva(t, false);
        const qsizetype prima = d->CelleLetteDalModello();
        const QImage modello = DipintaDalModelloProva(t, true);
        EXPECT_GE(d->CelleLetteDalModello() - prima, 16);
        EXPECT_EQ(PixelDiversi(ruoli, modello), 0);
    };
    confronta("righe colorate");
    // The first coloured cell painted, in the colour of the last one before: a palette kept from
    // the paint before must not serve it.
    t.selectRow(0);
    confronta("riga scelta");
    QPalette tavolozza = t.palette();
    tavolozza.setColor(QPalette::Text, QColor(0, 120, 0));
    tavolozza.setColor(QPalette::Highlight, QColor(250, 200, 0));
    tavolozza.setColor(QPalette::HighlightedText, QColor(90, 0, 90));
    t.setPalette(tavolozza);
    confronta("altra tavolozza");
    // The same roles set again in other colours.
    tavolozza.setColor(QPalette::Highlight, QColor(0, 200, 250));
    tavolozza.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    t.setPalette(tavolozza);
    confronta("stessi ruoli, altri colori");
    t.setEnabled(false);
    confronta("spenta");
}

TEST(DelegatoTestiSemplici, StessiPixelDelDelegatoNormale)
{
    for (const bool fuoco : {false, true})
        for (const int larghezzaTesto : {40, 120, 400}) {
            // Rows whose height leaves an even and an odd room around the text.
            const int altezza = QFontMetrics(QApplication::font()).height() + (larghezzaTesto == 120 ? 5 : 4);
            SCOPED_TRACE(QStringLiteral("fuoco %1 larghezza %2").arg(fuoco).arg(larghezzaTesto).toStdString());
            // Texts that may wrap (a chapter list's titles) are laid out on one line when they fit.
            const bool aCapo = larghezzaTesto == 400;
            const QImage normale = TabellaProvaTestiSemplici(false, fuoco, larghezzaTesto, altezza, aCapo);
            qsizetype diretti = 0;
            // The grid drawn by the view, or with the cells.
            VistaProvaTestiSemplici v;
            v.griglia = larghezzaTesto != 40;
            v.diretti = &diretti;
            const QImage semplice = TabellaProvaTestiSemplici(true, fuoco, larghezzaTesto, altezza, aCapo, v);
            ASSERT_EQ(normale.size(), semplice.size());
            EXPECT_EQ(PixelDiversi(normale, semplice), 0);
            // Most glyphs written straight into the image, not drawn by the painter.
            EXPECT_GT(diretti, 500);
            // The same painted in one pass, the plain cells from the model without an option (a
            // grid the view draws itself leaves the paint to the view).
            qsizetype direttiPassata = 0, senzaOpzione = 0;
            v.diretti = &direttiPassata;
            v.unaPassata = true;
            v.senzaOpzione = &senzaOpzione;
            const QImage passata = TabellaProvaTestiSemplici(true, fuoco, larghezzaTesto, altezza, aCapo, v);
            QString dove;
            EXPECT_EQ(PixelDiversi(normale, passata, &dove), 0) << dove.toStdString();
            EXPECT_EQ(direttiPassata, diretti);
            if (v.griglia)
                EXPECT_GT(senzaOpzione, 100);
            else
                EXPECT_EQ(senzaOpzione, 0);
        }
}

TEST(DelegatoTestiSemplici, AltroStileComeIlDelegatoNormale)
{
    // A style that lays the cells' grounds its own way: asked for each cell, as the standard
    // delegate asks it (the patterns, see-through and selected grounds included).
    const int altezza = QFontMetrics(QApplication::font()).height() + 4;
    for (const QString& nome : {QStringLiteral("Windows"), QStringLiteral("Fusion")}) {
        SCOPED_TRACE(nome.toStdString());
        VistaProvaTestiSemplici v;
        v.stile = nome;
        v.griglia = true;
        const QImage normale = TabellaProvaTestiSemplici(false, false, 120, altezza, false, v);
        const QImage semplice = TabellaProvaTestiSemplici(true, false, 120, altezza, false, v);
        ASSERT_EQ(normale.size(), semplice.size());
        EXPECT_EQ(PixelDiversi(normale, semplice), 0);
        // In one pass from the model: a ground the style lays its own way is asked of it with
        // the cell's option, so no cell goes without one.
        qsizetype senzaOpzione = 0;
        v.unaPassata = true;
        v.senzaOpzione = &senzaOpzione;
        const QImage passata = TabellaProvaTestiSemplici(true, false, 120, altezza, false, v);
        EXPECT_EQ(PixelDiversi(normale, passata), 0);
        if (nome == QStringLiteral("Fusion"))
            EXPECT_GT(senzaOpzione, 100);
        else
            EXPECT_EQ(senzaOpzione, 0);
    }
}

TEST(DelegatoTestiSemplici, GrigliaConLeCelleComeQuellaDellaTabella)
{
    // The grid drawn with the cells is the table's own: laid either way, scrolled across and
    // down, with a hidden column, with fewer rows than the table is high (the lines down stop at
    // the last row), and where only part of the table is painted again.
    const struct {
        Qt::LayoutDirection direzione;
        int destra, giu, righe;
        QRect parte;
    } casi[] = {{Qt::LeftToRight, 0, 0, 40, {}},
                {Qt::RightToLeft, 0, 0, 40, {}},
                {Qt::LeftToRight, 37, 5, 40, {}},
                {Qt::RightToLeft, 37, 5, 40, {}},
                {Qt::LeftToRight, 0, 0, 4, {}},
                {Qt::RightToLeft, 0, 0, 4, {}},
                {Qt::LeftToRight, 0, 0, 40, {30, 40, 61, 23}},
                {Qt::RightToLeft, 12, 0, 40, {101, 7, 90, 80}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(QStringLiteral("direzione %1 destra %2 giu %3 righe %4 parte %5")
                         .arg(c.direzione)
                         .arg(c.destra)
                         .arg(c.giu)
                         .arg(c.righe)
                         .arg(c.parte.width())
                         .toStdString());
        QImage immagini[2];
        for (const bool semplice : {false, true}) {
            auto m = ModelloProvaTestiSemplici();
            m->setRowCount(c.righe);
            QTableView t;
            t.setLayoutDirection(c.direzione);
            t.setModel(m.get());
            auto* delegato = new DelegatoTestiSemplici(&t);
            t.setItemDelegate(delegato);
            if (semplice)
                delegato->DisegnaGrigliaDi(&t);
            t.setColumnHidden(2, true);
            t.resize(420, 300);
            t.show();
            QApplication::processEvents();
            t.horizontalScrollBar()->setValue(c.destra);
            t.verticalScrollBar()->setValue(c.giu);
            QApplication::processEvents();
            QImage& immagine = immagini[semplice ? 1 : 0];
            immagine = QImage(t.viewport()->size(), QImage::Format_RGB32);
            immagine.fill(Qt::white);
            if (c.parte.isEmpty())
                t.viewport()->render(&immagine);
            else
                t.viewport()->render(&immagine, QPoint(), QRegion(c.parte));
            if (semplice) {
                EXPECT_EQ(t.gridStyle(), Qt::NoPen);
            }
        }
        int diversi = 0;
        for (int y = 0; y < immagini[0].height(); ++y)
            for (int x = 0; x < immagini[0].width(); ++x)
                diversi += immagini[0].pixel(x, y) != immagini[1].pixel(x, y);
        EXPECT_EQ(diversi, 0);
    }
    // A table with a grid of its own style keeps drawing it.
    QTableView tratteggiata;
    tratteggiata.setGridStyle(Qt::DashLine);
    DelegatoTestiSemplici d;
    d.DisegnaGrigliaDi(&tratteggiata);
    EXPECT_EQ(tratteggiata.gridStyle(), Qt::DashLine);
}

TEST(DelegatoTestiSemplici, RigheBasseComeIlDelegatoNormale)
{
    // Rows lower than the text: the glyphs reach out of their cells and are cut at the cell's
    // edge, as the standard delegate cuts them.
    for (const int meno : {6, 10}) {
        const int altezza = QFontMetrics(QApplication::font()).height() - meno;
        SCOPED_TRACE(altezza);
        const QImage normale = TabellaProvaTestiSemplici(false, false, 120, altezza, false);
        const QImage semplice = TabellaProvaTestiSemplici(true, false, 120, altezza, false);
        EXPECT_EQ(PixelDiversi(normale, semplice), 0);
        // In one pass from the model: the cells whose ink leaves them are not gathered.
        VistaProvaTestiSemplici v;
        v.griglia = true;
        v.unaPassata = true;
        const QImage normaleGriglia = TabellaProvaTestiSemplici(false, false, 120, altezza, false, v);
        const QImage passata = TabellaProvaTestiSemplici(true, false, 120, altezza, false, v);
        EXPECT_EQ(PixelDiversi(normaleGriglia, passata), 0);
    }
}

TEST(DelegatoTestiSemplici, RitaglioDellaCellaSoloSeIlTestoNeEsce)
{
    // A text whose ink stays in its cell leaves the painter as the view gave it (its clip kept:
    // the right half, outside it, stays untouched); a text reaching out of its cell is cut to
    // the cell (the cell's clip replaces the painter's within it).
    QTableView t;
    DelegatoTestiSemplici d;
    const int alta = QFontMetrics(t.font()).height() + 4;
    const int bassa = QFontMetrics(t.font()).height() - 6;
    for (const int altezza : {alta, bassa}) {
        SCOPED_TRACE(altezza);
        QImage immagine(120, 40, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        const QStyleOptionViewItem o = OpzioneCellaProva(t, t.font(), QRect(0, 10, 120, altezza),
                                                         QStringLiteral("888.888.888,88"), Qt::AlignRight);
        {
            QPainter p(&immagine);
            p.setClipRect(QRect(0, 0, 60, 40));
            ASSERT_TRUE(d.DipingeSemplice(p, o));
        }
        bool destraToccata = false;
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 60; x < immagine.width(); ++x)
                destraToccata |= immagine.pixel(x, y) != QColor(Qt::white).rgb();
        EXPECT_EQ(destraToccata, altezza == bassa);
    }
}

TEST(DelegatoTestiSemplici, RitaglioQuandoLInchiostroEsceDiLato)
{
    // Italic glyphs whose ink reaches past their advance: a "j" opening a text laid against the
    // cell's left side reaches out of the cell, which is then cut to the cell; laid away from
    // that side it keeps the painter's clip. An "f" closing a text laid on the right stays in
    // (its ink is part of the text's natural width). The painter's clip leaves out both sides of
    // the cell, so only a cut to the cell (which replaces that clip within it) shows ink there.
    QTableView t;
    DelegatoTestiSemplici d;
    QFont corsivo(QStringLiteral("DejaVu Serif"));
    corsivo.setPixelSize(56);
    corsivo.setItalic(true);
    const struct {
        QString testo;
        Qt::Alignment allineamento;
        bool esce;
    } casi[] = {
        {QStringLiteral("xf"), Qt::AlignRight, false},  {QStringLiteral("xf"), Qt::AlignLeft, false},
        {QStringLiteral("jx"), Qt::AlignLeft, true},    {QStringLiteral("jx"), Qt::AlignHCenter, false},
        {QStringLiteral("1.2"), Qt::AlignRight, false}, {QStringLiteral("1.2"), Qt::AlignLeft, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.testo).arg(int(c.allineamento)).toStdString());
        QImage immagine(160, 100, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        const QStyleOptionViewItem o = OpzioneCellaProva(t, corsivo, QRect(20, 5, 120, 90), c.testo, c.allineamento);
        {
            QPainter p(&immagine);
            // The cell's middle, away from either side.
            p.setClipRect(QRect(40, 0, 80, 100));
            ASSERT_TRUE(d.DipingeSemplice(p, o));
        }
        bool latiToccati = false;
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 0; x < immagine.width(); ++x)
                latiToccati |= (x < 40 || x >= 120) && immagine.pixel(x, y) != QColor(Qt::white).rgb();
        EXPECT_EQ(latiToccati, c.esce);
    }
    // An empty cell with a ground of its own after a text that reached out of its cell: no ink,
    // so the painter's clip is kept (the glyphs last measured are not this cell's).
    for (const bool dopoTesto : {false, true}) {
        SCOPED_TRACE(dopoTesto);
        QImage immagine(160, 100, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        QStyleOptionViewItem o = OpzioneCellaProva(t, corsivo, QRect(20, 5, 120, 90), QString(), Qt::AlignLeft);
        QPainter p(&immagine);
        p.setClipRect(QRect(40, 0, 80, 100));
        if (dopoTesto) {
            o.text = QStringLiteral("jx");
            ASSERT_TRUE(d.DipingeSemplice(p, o));
            immagine.fill(Qt::white);
        }
        o.text.clear();
        o.backgroundBrush = QBrush(QColor(255, 255, 0));
        ASSERT_TRUE(d.DipingeSemplice(p, o));
        p.end();
        EXPECT_EQ(immagine.pixel(30, 50), QColor(Qt::white).rgb());
        EXPECT_EQ(immagine.pixel(80, 50), QColor(255, 255, 0).rgb());
    }
}

TEST(DelegatoTestiSemplici, CelleSempliciSenzaDelegatoNormale)
{
    QTableView t;
    DelegatoTestiSemplici d;
    QImage immagine(200, 40, QImage::Format_RGB32);
    QPainter p(&immagine);
    auto opzione = [&](const QString& testo, Qt::Alignment a, int larghezza) {
        return OpzioneCellaProva(t, t.font(), QRect(0, 0, larghezza, 20), testo, a);
    };
    // Codes, amounts, an empty cell, a long text cut: the short way.
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("A.123"), Qt::AlignLeft, 90)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("1.234,56"), Qt::AlignRight, 90)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QString(), Qt::AlignRight, 90)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("Scavo di sbancamento eseguito"), Qt::AlignLeft, 60)));
    // A text that would wrap onto a second line, centred, the focus: the standard delegate.
    QStyleOptionViewItem aCapo = opzione(QStringLiteral("Scavo di sbancamento eseguito"), Qt::AlignLeft, 60);
    aCapo.features |= QStyleOptionViewItem::WrapText;
    EXPECT_FALSE(d.DipingeSemplice(p, aCapo));
    aCapo.rect.setWidth(400);
    EXPECT_TRUE(d.DipingeSemplice(p, aCapo));
    // Centred marks, empty cells whatever their alignment, titles opening with their number.
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("X"), Qt::AlignHCenter, 90)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QString(), Qt::AlignHCenter, 90)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("95  Capitolo 95"), Qt::AlignLeft, 190)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("95  Capitolo 95"), Qt::AlignLeft, 50)));
    // A centred text wider than its cell, Greek: the standard delegate.
    EXPECT_FALSE(d.DipingeSemplice(p, opzione(QStringLiteral("Scavo di sbancamento"), Qt::AlignHCenter, 30)));
    EXPECT_FALSE(d.DipingeSemplice(p, opzione(QStringLiteral("12 Αβγ"), Qt::AlignLeft, 190)));
    // The painter handed back with the pen it came with, the cell's text cut to it or not.
    const QPen penna(QColor(1, 2, 3), 2);
    p.setPen(penna);
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("1.234,56"), Qt::AlignRight, 90)));
    EXPECT_TRUE(d.DipingeSemplice(p, opzione(QStringLiteral("Scavo di sbancamento eseguito"), Qt::AlignLeft, 60)));
    QStyleOptionViewItem bassa = opzione(QStringLiteral("1.234,56"), Qt::AlignRight, 90);
    bassa.rect.setHeight(6);
    EXPECT_TRUE(d.DipingeSemplice(p, bassa));
    EXPECT_EQ(p.pen(), penna);
    QStyleOptionViewItem fuoco = opzione(QStringLiteral("A.123"), Qt::AlignLeft, 90);
    fuoco.state |= QStyle::State_HasFocus;
    EXPECT_FALSE(d.DipingeSemplice(p, fuoco));
}
