// What the summary's grid copies from the row above without reading twice: texts that differ
// but are cut to the same in a narrow cell, and texts the view keeps once for the rows that
// repeat them.

#include "SupportoQuantitaSal.h"
#include "supporto/PixelProva.h"
#include "accounting/RiepilogoDelPosto.h"
#include "accounting/VistaRiepilogo.h"
#include "accounting/finestre/GrigliaRiepilogo.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Numeri.h"
#include "core/finestre/DisposizioneSemplice.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QString>
#include <QTableView>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

namespace {

using namespace ProvaQuantitaSal;

// Runs of items alike (description, unit, price, quantity) with codes of three digits that a
// narrow cell cuts to the same, a code of another letter now and then, some quantities of 0;
// item numbers past 200 within the last chapter.
QString ProgettoCopieRiepilogo()
{
    const QString cartella = CartellaProva() + QStringLiteral("/riepilogo-copie/Copie_Vlm");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    QList<Voce> voci;
    for (int i = 0; i < 230; ++i) {
        const bool altro = i % 9 == 8;
        voci << Art(QStringLiteral("%1.%2").arg(altro ? QLatin1Char('W') : QLatin1Char('A')).arg(100 + i),
                    i % 13 < 10 ? QStringLiteral("m3") : QStringLiteral("cad"), i % 17 < 12 ? 45.1 : 12.0,
                    i % 11 == 5 ? 0.0 : (i % 5 < 3 ? 1584.0 : 20.0 + i), std::min(3, 1 + i / 60),
                    i % 7 < 5 ? QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico")
                              : QStringLiteral("Calcestruzzo per strutture in elevazione, classe C25/30"));
    }
    const QString percorso = cartella + QStringLiteral("/Progetto01");
    ScriveComputo(percorso, QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                  QStringLiteral("0"), {QStringLiteral("Scavi"), QStringLiteral("Opere"), QStringLiteral("Finiture")},
                  voci);
    return percorso;
}

QImage DipintoCopieRiepilogo(QTableView* vista)
{
    QImage immagine(vista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::black);
    vista->viewport()->render(&immagine, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return immagine;
}

// Painted with nothing copied nor kept from earlier paints.
QImage DipintoAnewCopieRiepilogo(QTableView* vista)
{
    GrigliaRiepilogo::RicordaCelle(false);
    GrigliaRiepilogo::TieneMisure(false);
    QImage immagine = DipintoCopieRiepilogo(vista);
    GrigliaRiepilogo::RicordaCelle(true);
    GrigliaRiepilogo::TieneMisure(true);
    return immagine;
}

CollegamentiRiepilogo CollegamentiCopieRiepilogo()
{
    CollegamentiRiepilogo c;
    c.voceCorrente = 40;
    c.capitoloCorrente = 1;
    return c;
}

// The copies' bill in a summary window shown at 1024x768.
struct FinestraCopieRiepilogo {
    ComputoApertoProva p{ProgettoCopieRiepilogo(), true};
    CollegamentiRiepilogo c = CollegamentiCopieRiepilogo();
    frmRiepiloghi f{IngressiDelComputo(p.foglio, *p.motore, TabellaVociSlot(1), 1), QStringLiteral("computo"), c};

    FinestraCopieRiepilogo()
    {
        f.resize(1024, 768);
        f.show();
    }
};

// The part of each widget it is installed on that its paints covered since the last reading.
class RegioniDipinteCopie : public QObject {
public:
    std::map<QObject*, QRegion> regioni;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            regioni[o] += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// The window's screen against a window opened at the same row, painted with nothing copied nor
// kept: the pixels that differ.
int DiversiDaUnaFinestraApertaCopie(FinestraCopieRiepilogo& w, QString* diverso)
{
    const QImage schermo = SchermoDellaFinestra(&w.f);
    if (schermo.isNull())
        return -1;
    GrigliaRiepilogo::RicordaCelle(false);
    GrigliaRiepilogo::TieneMisure(false);
    frmRiepiloghi aperta(IngressiDelComputo(w.p.foglio, *w.p.motore, TabellaVociSlot(1), 1), QStringLiteral("computo"),
                         w.c);
    aperta.resize(w.f.size());
    aperta.show();
    QCoreApplication::processEvents();
    aperta.Griglia()->verticalScrollBar()->setValue(w.f.Griglia()->verticalScrollBar()->value());
    const QImage attesa = SchermoDellaFinestra(&aperta);
    GrigliaRiepilogo::RicordaCelle(true);
    GrigliaRiepilogo::TieneMisure(true);
    aperta.cmdOK_Click(0);
    return PixelDiversi(schermo, attesa, diverso);
}

} // namespace

TEST(GrigliaRiepilogo, PaginaScorsaRidipintaInteraSenzaSpostarePixel)
{
    // A page down or up repaints the whole grid, nothing moved first (the rows Qt would move are
    // the new first or last row, cut); a scroll of a few rows still moves what stays in sight.
    // The grid stays opaque to Qt, and each time the screen is a window opened there, down to the
    // last row cut by the grid's bottom.
    FinestraCopieRiepilogo w;
    QTableView* g = w.f.Griglia();
    const int alta = g->rowHeight(0);
    for (int piu = 0; piu < alta && g->viewport()->height() % alta == 0; ++piu) {
        w.f.resize(w.f.width(), w.f.height() + 1);
        QCoreApplication::processEvents();
    }
    ASSERT_NE(g->viewport()->height() % alta, 0);
    QScrollBar* barra = g->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 3 * barra->pageStep());
    RegioniDipinteCopie regioni;
    g->viewport()->installEventFilter(&regioni);
    const QRect tutta = g->viewport()->rect();
    struct Caso {
        const char* nome;
        int passo;
        bool intera;
    };
    const Caso casi[] = {{"pagina giù", barra->pageStep(), true},
                         {"pagina giù", barra->pageStep(), true},
                         {"pagina su", -barra->pageStep(), true},
                         {"tre righe giù", 3, false},
                         {"una riga su", -1, false},
                         {"pagina giù", barra->pageStep(), true}};
    for (const Caso& caso : casi) {
        SchermoDellaFinestra(&w.f);
        regioni.regioni.clear();
        barra->setValue(barra->value() + caso.passo);
        QString diverso;
        EXPECT_EQ(DiversiDaUnaFinestraApertaCopie(w, &diverso), 0) << caso.nome << ": " << diverso.toStdString();
        const QRegion dipinta = regioni.regioni[g->viewport()];
        if (caso.intera)
            EXPECT_EQ(dipinta, QRegion(tutta)) << caso.nome;
        else {
            EXPECT_FALSE(dipinta.isEmpty()) << caso.nome;
            EXPECT_LT(dipinta.boundingRect().height(), tutta.height() / 2) << caso.nome;
        }
        EXPECT_TRUE(g->viewport()->testAttribute(Qt::WA_OpaquePaintEvent)) << caso.nome;
        EXPECT_TRUE(g->viewport()->autoFillBackground()) << caso.nome;
    }
    w.f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, RigaTagliataCopiataDallaRigaSopra)
{
    // The last row, cut by the bottom of the grid, takes its cells from the row above as far down
    // as it shows: more cells come from above than with the grid ending on a whole row, and the
    // grid is the grid painted anew, on screen and into an image.
    FinestraCopieRiepilogo w;
    QTableView* g = w.f.Griglia();
    const int alta = g->rowHeight(0);
    QScrollBar* barra = g->verticalScrollBar();
    // The grid ending on a whole row, then half a row lower.
    qint64 ripetute[2] = {};
    for (int volta = 0; volta < 2; ++volta) {
        const int resto = g->viewport()->height() % alta;
        const int voluto = volta == 0 ? 0 : alta / 2;
        w.f.resize(w.f.width(), w.f.height() + voluto - resto);
        QCoreApplication::processEvents();
        ASSERT_EQ(g->viewport()->height() % alta, voluto);
        for (int v : {0, barra->pageStep() / 2, barra->pageStep()}) {
            barra->setValue(v);
            QCoreApplication::processEvents();
            const qint64 prima = GrigliaRiepilogo::CelleRipetute();
            const QImage copiato = DipintoCopieRiepilogo(g);
            ripetute[volta] += GrigliaRiepilogo::CelleRipetute() - prima;
            QString diverso;
            EXPECT_EQ(PixelDiversi(copiato, DipintoAnewCopieRiepilogo(g), &diverso), 0)
                << "resto " << voluto << ", riga " << v << ": " << diverso.toStdString();
            EXPECT_EQ(DiversiDaUnaFinestraApertaCopie(w, &diverso), 0)
                << "resto " << voluto << ", riga " << v << ": " << diverso.toStdString();
        }
    }
    // At each of the three places, at least three cells of the cut row (its price, unit and
    // description come back row after row).
    EXPECT_GE(ripetute[1] - ripetute[0], 3 * 3) << ripetute[0] << " " << ripetute[1];
    w.f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, TestiDiversiTagliatiUgualiCopiatiDallaRigaSopra)
{
    // Item numbers and codes that differ from row to row but are cut to the same in narrow
    // cells are copied from the row above; codes cut to another text (another letter) are not.
    // Page after page, with the current row moving, the grid is the grid painted anew, and
    // narrowed it copies more cells than wide.
    FinestraCopieRiepilogo w;
    QTableView* g = w.f.Griglia();
    QCoreApplication::processEvents();
    const qint64 primaLarghe = GrigliaRiepilogo::CelleRipetute();
    DipintoCopieRiepilogo(g);
    const qint64 larghe = GrigliaRiepilogo::CelleRipetute() - primaLarghe;
    struct Caso {
        int articolo, numero;
    };
    // "A.1…" against "W.1…"; then all cut to "…"; then the item numbers cut keeping their first
    // digit, " 1…" up to 199 and " 2…" from 200 (the digits kept must be compared, those cut
    // need not): the N. column as wide as that takes in the grid's type, cell and margins over.
    std::vector<Caso> casi = {Caso{40, 20}, Caso{22, 14}};
    {
        DisposizioneSemplice& s = *DisposizionePerFont(g->font());
        std::vector<quint32> glifi;
        std::vector<double> bordi;
        QString prima, dopo;
        for (int spazio = 1; spazio < 80; ++spazio)
            if (s.MisuraInLarghezza(u" 199", spazio, glifi, bordi, prima)
                && s.MisuraInLarghezza(u" 200", spazio, glifi, bordi, dopo) && prima == QStringLiteral(" 1…")
                && dopo == QStringLiteral(" 2…"))
                casi.push_back(Caso{40, spazio + 6 + (g->showGrid() ? 1 : 0)});
        ASSERT_GT(casi.size(), 2U);
    }
    for (const Caso caso : casi) {
        g->setColumnWidth(ColArticolo, caso.articolo);
        g->setColumnWidth(ColNumero, caso.numero);
        QCoreApplication::processEvents();
        const qint64 primaStrette = GrigliaRiepilogo::CelleRipetute();
        g->verticalScrollBar()->setValue(0);
        DipintoCopieRiepilogo(g);
        EXPECT_GT(GrigliaRiepilogo::CelleRipetute() - primaStrette, larghe) << caso.articolo << " " << caso.numero;
        QScrollBar* barra = g->verticalScrollBar();
        for (int v = 0;; v = std::min(v + barra->pageStep() / 2, barra->maximum())) {
            barra->setValue(v);
            g->setCurrentIndex(w.f.Modello()->index(g->rowAt(g->viewport()->height() / 3), ColTesto));
            QCoreApplication::processEvents();
            const QImage anew = DipintoAnewCopieRiepilogo(g);
            QString diverso;
            EXPECT_EQ(PixelDiversi(DipintoCopieRiepilogo(g), anew, &diverso), 0)
                << caso.articolo << " " << caso.numero << " riga " << v << ": " << diverso.toStdString();
            if (v == barra->maximum())
                break;
        }
    }
    w.f.cmdOK_Click(0);
}

TEST(Riepilogo, TestiRipetutiTenutiUnaVolta)
{
    // Neighbouring items alike read the same characters (what the grid compares without reading
    // them); every cell still shows its own item's text, unit, code, amount and price.
    ComputoApertoProva p(ProgettoCopieRiepilogo(), true);
    VistaRiepilogo v;
    v.Costruisce(IngressiDelComputo(p.foglio, *p.motore, TabellaVociSlot(1), 1));
    const TabellaVoci& t = TabellaVociSlot(1);
    int stessi = 0;
    for (int r = 1; r < v.Righe(); ++r) {
        if (v.Titolo(r) || v.Titolo(r - 1))
            continue;
        const int voce = v.RigaVista(r).voce;
        for (const int col : {ColArticolo, ColUnita, ColPrezzo, ColImporto, ColTesto}) {
            SCOPED_TRACE(QStringLiteral("riga %1, colonna %2").arg(r).arg(col).toStdString());
            QStringView qui, su;
            ASSERT_TRUE(v.VistaTesto(r, col, qui));
            ASSERT_TRUE(v.VistaTesto(r - 1, col, su));
            EXPECT_EQ(qui.toString(), v.Testo(r, col));
            if (qui == su) {
                EXPECT_EQ(qui.data(), su.data());
                stessi += 1;
            }
        }
        EXPECT_EQ(v.Testo(r, ColTesto), t.Cella(voce, ColTesto));
        EXPECT_EQ(v.Testo(r, ColUnita), t.Cella(voce, ColUnita));
        EXPECT_EQ(v.Testo(r, ColArticolo), t.Cella(voce, ColArticolo));
        EXPECT_EQ(ValoreImportoRiepilogo(v.Testo(r, ColImporto)), NumeroCella(t.VistaCella(voce, ColImporto)));
        EXPECT_EQ(ValoreImportoRiepilogo(v.Testo(r, ColPrezzo)), NumeroCella(t.VistaCella(voce, ColPrezzo)));
    }
    EXPECT_GT(stessi, 100);
}

TEST(GrigliaRiepilogo, LineeTrasparentiNeiTrattiCopiati)
{
    // The column lines inside a run of cells copied from the row above come with the copy; in a
    // colour that is not opaque they must still blend once, page after page as painted anew.
    FinestraCopieRiepilogo w;
    QTableView* g = w.f.Griglia();
    g->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgba(0, 0, 200, 120); }"));
    QCoreApplication::processEvents();
    const qint64 prima = GrigliaRiepilogo::CelleRipetute();
    QScrollBar* barra = g->verticalScrollBar();
    for (int v = 0;; v = std::min(v + barra->pageStep() / 2, barra->maximum())) {
        barra->setValue(v);
        QCoreApplication::processEvents();
        const QImage anew = DipintoAnewCopieRiepilogo(g);
        QString diverso;
        EXPECT_EQ(PixelDiversi(DipintoCopieRiepilogo(g), anew, &diverso), 0)
            << "riga " << v << ": " << diverso.toStdString();
        if (v == barra->maximum())
            break;
    }
    EXPECT_GT(GrigliaRiepilogo::CelleRipetute(), prima);
    w.f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, RigheSegnateNonCopiateDallaRigaSopra)
{
    // Rows alike read the same stored texts, and a row's cells are taken from the row above
    // without composing them; a row shown otherwise among them (the item referred to in bold,
    // the worksheet's item in red, the current row) must still be composed, and so must the row
    // below it: the grid is the grid painted anew.
    FinestraCopieRiepilogo w;
    QTableView* g = w.f.Griglia();
    ModelloRiepilogo* m = w.f.Modello();
    g->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    const int meta = g->rowAt(g->viewport()->height() / 2);
    ASSERT_GT(meta, 1);
    const int vista = m->RigaVista(meta);
    struct Caso {
        const char* nome;
        int evidenziata, iniziale, corrente;
    };
    const Caso casi[] = {
        {"nessuna", -1, -1, 0},
        {"in grassetto", vista, -1, 0},
        {"rossa", -1, vista, 0},
        {"corrente", -1, -1, meta},
        {"in grassetto, rossa e corrente", vista, vista, meta},
        {"in grassetto la riga sotto la corrente", m->RigaVista(meta + 1), -1, meta},
    };
    for (const Caso& caso : casi) {
        m->ImpostaEvidenziata(caso.evidenziata);
        m->ImpostaRigoIniziale(caso.iniziale);
        m->AggiornaTutto();
        g->setCurrentIndex(m->index(caso.corrente, ColTesto));
        QCoreApplication::processEvents();
        const qint64 prima = GrigliaRiepilogo::CelleRipetute();
        const QImage copiato = DipintoCopieRiepilogo(g);
        EXPECT_GT(GrigliaRiepilogo::CelleRipetute(), prima) << caso.nome;
        QString diverso;
        EXPECT_EQ(PixelDiversi(copiato, DipintoAnewCopieRiepilogo(g), &diverso), 0)
            << caso.nome << ": " << diverso.toStdString();
    }
    w.f.cmdOK_Click(0);
}

TEST(GrigliaRiepilogo, CelleTenuteNellaStessaPaginaComeDipinte)
{
    // A page's rows are all composed before any is painted: a cell one row keeps may be copied by
    // a row below it in the same paint, before its pixels are taken, and the kept cells may all
    // be dropped (their room full) while rows waiting to be painted still copy them. Each row's
    // ground is laid only beside the cells it copies. In every mode, grouped per article,
    // re-ordered, with rows marked in a summation, scrolled sideways, with an excess quantity, a
    // page and a few rows at a time, with room for all, for a cell or two and for none, the grid
    // is the grid painted anew.
    ComputoApertoProva p{ProgettoCopieRiepilogo(), true};
    // A statement with an excess quantity (its first row grouped per article), opened for the
    // last cases: it takes the place of the work above.
    std::optional<ComputoApertoProva> eccedenza;
    // (corrente: the current row moved to the middle of each page, its cells in the selection's
    // colours among cells kept in the plain ones; somma: rows marked "X" in a summation, in runs
    // and alone; di lato: scrolled halfway sideways, the still columns shown.)
    struct Caso {
        const char* modo;
        int ordinamento;
        size_t limite;
        bool corrente;
        bool somma = false, diLato = false, conEccedenza = false;
    };
    const Caso casi[] = {{"computo", 0, 500'000, false},
                         {"computo", 0, 12'000, true},
                         {"computo", 0, 1, false},
                         {"computo", 1, 12'000, true},
                         {"computo", -6, 25'000, true},
                         {"note", 0, 12'000, true},
                         {"date", 0, 500'000, false},
                         {"rif", 0, 25'000, true},
                         {"computo", 0, 500'000, true, true},
                         {"computo", 0, 12'000, false, true},
                         {"computo", 0, 500'000, false, false, true},
                         {"computo", 1, 25'000, true, true, true},
                         {"rif", 0, 12'000, true, false, true},
                         {"computo", 1, 500'000, true, false, false, true},
                         {"computo", 1, 500'000, false, true, true, true}};
    const qint64 copiatePrima = GrigliaRiepilogo::CelleCopiate();
    for (const Caso& caso : casi) {
        GrigliaRiepilogo::LimiteCelle(caso.limite);
        if (caso.conEccedenza && !eccedenza)
            eccedenza.emplace(LavoroProva(QStringLiteral("CopieEccedenza_Vlm")) + QStringLiteral("/SAL_03"), true);
        ASSERT_EQ(caso.conEccedenza, eccedenza.has_value()) << "the cases with an excess come last";
        ComputoApertoProva& lavoro = caso.conEccedenza ? *eccedenza : p;
        CollegamentiRiepilogo c = CollegamentiCopieRiepilogo();
        if (caso.conEccedenza) {
            c = CollegamentiRiepilogo();
            c.salVisibile = true;
        }
        frmRiepiloghi f(IngressiDelComputo(lavoro.foglio, *lavoro.motore, TabellaVociSlot(1), 1),
                        QString::fromLatin1(caso.modo), c);
        // Narrower than all the columns, the grid scrolls sideways.
        f.resize(caso.diLato ? 900 : 1024, 768);
        f.show();
        if (caso.ordinamento != 0)
            f.Option1_Click(caso.ordinamento);
        QTableView* g = f.Griglia();
        if (caso.conEccedenza) {
            ASSERT_TRUE(f.Modello()->Eccedenza(0));
        }
        if (caso.somma) {
            f.SommaVociSelezionate(0);
            for (int r = 0; r < f.Modello()->rowCount(); ++r)
                if ((r / 5) % 2 == 0 && r % 5 != 2)
                    f.SegnaRiga(r);
            f.SommaVociSelezionate(1);
        }
        if (caso.diLato) {
            QScrollBar* lato = g->horizontalScrollBar();
            QCoreApplication::processEvents();
            ASSERT_GT(lato->maximum(), 0) << caso.modo;
            lato->setValue(lato->maximum() / 2);
        }
        QScrollBar* barra = g->verticalScrollBar();
        for (int v = 0, passi = 0; passi == 0 || v < barra->maximum(); ++passi) {
            if (passi > 0)
                v = std::min(v + (passi % 2 == 1 ? barra->pageStep() : 3), barra->maximum());
            barra->setValue(v);
            if (caso.corrente)
                g->setCurrentIndex(f.Modello()->index(
                    caso.conEccedenza && passi == 0 ? 0 : g->rowAt(g->viewport()->height() / 2), ColTesto));
            QCoreApplication::processEvents();
            const QImage anew = DipintoAnewCopieRiepilogo(g);
            // Twice: the second paint finds the cells the first kept.
            for (int volta = 0; volta < 2; ++volta) {
                QString diverso;
                EXPECT_EQ(PixelDiversi(DipintoCopieRiepilogo(g), anew, &diverso), 0)
                    << caso.modo << " " << caso.ordinamento << " " << caso.limite << (caso.somma ? " somma" : "")
                    << (caso.diLato ? " di lato" : "") << (caso.conEccedenza ? " eccedenza" : "") << " riga " << v
                    << " volta " << volta << ": " << diverso.toStdString();
            }
            // The screen as well, painted on a scroll (but under the still columns, and in the
            // modes whose editor stands over the current cell).
            if (QByteArray(caso.modo) == "note" || QByteArray(caso.modo) == "date")
                continue;
            const QImage schermo = SchermoDellaFinestra(&f);
            ASSERT_FALSE(schermo.isNull());
            const QPoint origine = g->viewport()->mapTo(&f, QPoint());
            QRect ferme;
            if (const auto* fisse = f.findChild<QTableView*>(QStringLiteral("FGrid1Fisse"));
                fisse && fisse->isVisible())
                ferme = QRect(fisse->mapTo(&f, QPoint()) - origine, fisse->size());
            EXPECT_EQ(caso.diLato, !ferme.isEmpty()) << caso.modo;
            int diversi = 0;
            for (int y = 0; y < anew.height(); ++y)
                for (int x = 0; x < anew.width(); ++x)
                    diversi += !ferme.contains(x, y) && schermo.pixel(origine + QPoint(x, y)) != anew.pixel(x, y);
            EXPECT_EQ(diversi, 0) << caso.modo << " " << caso.limite << (caso.somma ? " somma" : "")
                                  << (caso.diLato ? " di lato" : "") << (caso.conEccedenza ? " eccedenza" : "")
                                  << " riga " << v << ", schermo";
        }
        if (caso.somma)
            f.SommaVociSelezionate(2);
        f.cmdOK_Click(0);
    }
    GrigliaRiepilogo::LimiteCelle(500'000);
    EXPECT_GT(GrigliaRiepilogo::CelleCopiate(), copiatePrima);
}
