// What the main window shows after the sheet's moves, painted only where something changed: the
// screen (the window's backing store) after each move is the window painted whole again, and
// after Ctrl+End the sheet, the article list and the status panels stand on the last row.

#include "PannelloLateraleProva.h"
#include "supporto/PixelProva.h"

#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/finestre/PannelloArticoli.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QProxyStyle>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The same window painted whole again.
QImage RidipintoInteroFoglioRidipinto(QWidget* finestra)
{
    finestra->repaint();
    return SchermoDellaFinestra(finestra);
}

// The application's style, counting the header sections it is asked to measure.
class StileContaIntestazioniFoglioRidipinto : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opzione, const QSize& misura,
                           const QWidget* widget) const override
    {
        if (tipo == CT_HeaderSection)
            ++misurate;
        return QProxyStyle::sizeFromContents(tipo, opzione, misura, widget);
    }
    mutable int misurate = 0;
};

} // namespace

TEST(FoglioRidipinto, CtrlFineMostraUltimoRigoArticoloEPannelli)
{
    ComputoConPannello c("ctrlfine");
    ASSERT_NE(c.foglio, nullptr);
    ASSERT_TRUE(FermaCaretPannello(c.foglio));
    QWidget* finestra = c.f.get();
    ASSERT_FALSE(SchermoDellaFinestra(finestra).isNull());

    // The list's header as chapter 1 shows it: its texts, shown columns and widths.
    QHeaderView* intestazione = c.Griglia()->horizontalHeader();
    auto colonne = [&] {
        QStringList l;
        for (int col = 0; col < intestazione->count(); ++col)
            l << QStringLiteral("%1|%2|%3")
                     .arg(intestazione->model()->headerData(col, Qt::Horizontal).toString())
                     .arg(intestazione->isSectionHidden(col))
                     .arg(intestazione->sectionSize(col));
        return l;
    };
    const QStringList colonnePrima = colonne();
    ASSERT_EQ(colonnePrima.size(), NumeroColonneVoci);
    EXPECT_EQ(colonnePrima.value(ColArticolo).section(QLatin1Char('|'), 0, 1), QStringLiteral("Articolo|0"));
    ContaPitture conta;
    intestazione->viewport()->installEventFilter(&conta);

    c.foglio->ApreCapitolo(2);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    const QImage schermo = SchermoDellaFinestra(finestra);

    // Another chapter, the same columns: the header keeps its texts and is not painted again.
    EXPECT_EQ(colonne(), colonnePrima);
    EXPECT_EQ(conta.volte[intestazione->viewport()], 0);
    intestazione->viewport()->removeEventFilter(&conta);

    // The sheet on the chapter's last row, its last article current.
    const int ultimo = static_cast<int>(c.foglio->Dati().righi.lstQ.at(2).size()) - 1;
    EXPECT_EQ(c.foglio->Dati().CapitoloAttivo, 2);
    EXPECT_EQ(c.RigoCorrente(), ultimo);
    const int articolo = c.foglio->Dati().UltimoArticoloCapitolo.value(2);
    EXPECT_EQ(c.foglio->Dati().ArticoloAttivo, articolo);

    // The list shows chapter 2's articles, the last one highlighted and current.
    const auto* m = static_cast<const ModelloArticoliCapitolo*>(c.Griglia()->model());
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->VoceDellaRiga(m->Evidenziata()), articolo);
    EXPECT_EQ(c.Griglia()->currentIndex().row(), m->Evidenziata());
    EXPECT_EQ(c.f->ListaCapitoli()->currentRow(), 1);

    // The status panels describe that article; the counter names the row.
    const QStringList pannelli = c.foglio->Motore().PannelliArticolo(articolo, 2);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(c.f->Pannello(i)->text(), pannelli.value(i - 1)) << "Pannello(" << i << ")";
    auto* contatore = c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore"));
    ASSERT_NE(contatore, nullptr);
    EXPECT_TRUE(contatore->text().startsWith(QStringLiteral("Rg. %1 ").arg(ultimo))) << contatore->text().toStdString();

    // What was painted after the jump is the window painted whole.
    EXPECT_EQ(schermo, RidipintoInteroFoglioRidipinto(finestra));

    // Back to the first chapter's top: the same.
    c.foglio->ApreCapitolo(1);
    TastoPannello(c.foglio, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(c.RigoCorrente(), 1);
    EXPECT_EQ(SchermoDellaFinestra(finestra), RidipintoInteroFoglioRidipinto(finestra));
}

TEST(FoglioRidipinto, IntestazioneNonRimisurataPerLeCelle)
{
    // Outlives the window whose header uses it.
    StileContaIntestazioniFoglioRidipinto stile;
    ComputoConPannello c("intestazione");
    ASSERT_NE(c.foglio, nullptr);
    ASSERT_TRUE(FermaCaretPannello(c.foglio));
    QWidget* finestra = c.f.get();
    QHeaderView* intestazione = c.Griglia()->horizontalHeader();
    intestazione->setStyle(&stile);
    SchermoDellaFinestra(finestra);
    const QSize misura = intestazione->sizeHint();
    ASSERT_GT(stile.misurate, 0);
    const int altezza = intestazione->height();

    // Another chapter (other rows), its last row, another article, a length committed: the
    // cells change, the titles do not, and the header measures none of them again.
    stile.misurate = 0;
    c.foglio->ApreCapitolo(2);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    SchermoDellaFinestra(finestra);
    c.foglio->ApreCapitolo(1);
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
    SchermoDellaFinestra(finestra);
    ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, '7'));
    // The layout a chapter of another length gives the list (its rows added or taken off).
    c.Griglia()->doItemsLayout();
    const QImage schermo = SchermoDellaFinestra(finestra);
    EXPECT_EQ(stile.misurate, 0);
    EXPECT_EQ(intestazione->sizeHint(), misura);
    EXPECT_EQ(intestazione->height(), altezza);
    EXPECT_EQ(schermo, RidipintoInteroFoglioRidipinto(finestra));

    // Its own titles' type changed: measured again, to the height the new type needs.
    QFont grande = intestazione->font();
    grande.setPointSize(grande.pointSize() * 2);
    intestazione->setFont(grande);
    const QSize grandeMisura = intestazione->sizeHint();
    EXPECT_GT(stile.misurate, 0);
    EXPECT_GT(grandeMisura.height(), misura.height());
}

TEST(FoglioRidipinto, ListaRidipintaSoloNeiRighiCambiati)
{
    ComputoConPannello c("righicambiati");
    ASSERT_NE(c.foglio, nullptr);
    ASSERT_TRUE(FermaCaretPannello(c.foglio));
    QWidget* finestra = c.f.get();
    QTableView* g = c.Griglia();
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
    SchermoDellaFinestra(finestra);

    // A move within the article repaints nothing of the list.
    {
        SpiaPittura spia(g->viewport());
        TastoPannello(c.foglio, Qt::Key_Down);

        SchermoDellaFinestra(finestra);
        EXPECT_TRUE(spia.dipinto.isEmpty()) << spia.dipinto.boundingRect().height();
        TastoPannello(c.foglio, Qt::Key_Up);
        SchermoDellaFinestra(finestra);
        EXPECT_TRUE(spia.dipinto.isEmpty()) << spia.dipinto.boundingRect().height();
    }
    // Onto the next article: only the two rows whose highlight changes.
    {
        SpiaPittura spia(g->viewport());
        c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 2);
        const QImage schermo = SchermoDellaFinestra(finestra);
        const QRect righe =
            g->visualRect(g->model()->index(0, ColNumero)).united(g->visualRect(g->model()->index(1, ColNumero)));
        EXPECT_FALSE(spia.dipinto.isEmpty());
        EXPECT_GE(spia.dipinto.boundingRect().top(), righe.top());
        EXPECT_LT(spia.dipinto.boundingRect().bottom(), g->visualRect(g->model()->index(2, ColNumero)).center().y());
        EXPECT_EQ(schermo, RidipintoInteroFoglioRidipinto(finestra));
    }
    // A length typed and committed in article 2: its quantity and amount shown anew (the panel
    // widened over the sheet, so that they are in sight).
    c.f->RegolaPicDes(-1);
    SchermoDellaFinestra(finestra);
    ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, '7'));
    const QImage schermo = SchermoDellaFinestra(finestra);
    EXPECT_EQ(g->model()->index(1, ColImporto).data().toString(), QStringLiteral("180.00"));
    EXPECT_EQ(schermo, RidipintoInteroFoglioRidipinto(finestra));
}

TEST(FoglioRidipinto, ListaDipintaInteraNonRidipintaAlTastoDopo)
{
    // The list painted whole (another chapter listed, the panel widened to more columns or back):
    // a move within the article that follows repaints nothing of it, each row having been
    // painted as it stands; the screen stays the window painted whole.
    ComputoConPannello c("dipintaintera");
    ASSERT_NE(c.foglio, nullptr);
    ASSERT_TRUE(FermaCaretPannello(c.foglio));
    QWidget* finestra = c.f.get();
    QTableView* g = c.Griglia();
    // Each chapter left on an article's code row (chapter 2's one lower, under its comment).
    c.foglio->ApreCapitolo(2);
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
    c.foglio->ApreCapitolo(1);
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1]);
    SchermoDellaFinestra(finestra);
    const struct {
        const char* caso;
        std::function<void()> passo;
        int tasto;
    } casi[] = {
        {"capitolo 2", [&] { c.foglio->ApreCapitolo(2); }, Qt::Key_Down},
        {"capitolo 1", [&] { c.foglio->ApreCapitolo(1); }, Qt::Key_Down},
        {"pannello largo", [&] { c.f->RegolaPicDes(-1); }, Qt::Key_Down},
        {"pannello normale", [&] { c.f->RegolaPicDes(0); }, Qt::Key_Up},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        caso.passo();
        SchermoDellaFinestra(finestra);
        const int articolo = c.foglio->Dati().ArticoloAttivo;
        ASSERT_GT(articolo, 0);
        SpiaPittura spia(g->viewport());
        TastoPannello(c.foglio, caso.tasto);
        const QImage schermo = SchermoDellaFinestra(finestra);
        ASSERT_EQ(c.foglio->Dati().ArticoloAttivo, articolo);
        EXPECT_TRUE(spia.dipinto.isEmpty()) << spia.dipinto.boundingRect().height();
        EXPECT_EQ(schermo, RidipintoInteroFoglioRidipinto(finestra));
    }
}

TEST(FoglioRidipinto, ListaDiAltreVociComeUnaNuova)
{
    // A list moved to other items (another chapter) is, in its rows, scroll bars, header and
    // pixels, the list a new view shows of those items, scrolled to the same article.
    TabellaVoci voci;
    voci.ImpostaRighe(400);
    for (int v = 1; v < 400; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(v));
        voci.ImpostaCella(v, ColArticolo, QStringLiteral("A.%1").arg(v * 7));
        voci.ImpostaCella(v, ColImporto, QStringLiteral("%1.00").arg(v * 3));
        voci.ImpostaCella(v, ColTesto, QStringLiteral("Scavo di sbancamento %1").arg(v));
    }
    // As the side panel sets its list: no selection, the article shown made current.
    auto prepara = [](QTableView& t) {
        t.setSelectionMode(QAbstractItemView::NoSelection);
        // Neither view with the focus: only one window can have it.
        t.setFocusPolicy(Qt::NoFocus);
        t.verticalHeader()->hide();
        t.verticalHeader()->setDefaultSectionSize(t.fontMetrics().height() + 4);
        t.setColumnHidden(ColPrezzoTariffa, true);
        t.setColumnWidth(ColTesto, 600);
        t.resize(240, 300);
        t.show();
    };
    ModelloArticoliCapitolo m(voci);
    QTableView lista;
    lista.setModel(&m);
    prepara(lista);
    m.Aggiorna(1, 60);
    lista.scrollTo(m.index(40, ColNumero));
    const struct {
        int primo, ultimo, riga, colonnaVista;
    } passi[] = {{200, 399, 199, 0}, {61, 62, 1, 3}, {300, 350, 0, 0}, {1, 120, 119, 5}, {121, 121, 0, 0}};
    for (const auto& p : passi) {
        SCOPED_TRACE(QStringLiteral("voci %1-%2").arg(p.primo).arg(p.ultimo).toStdString());
        lista.horizontalScrollBar()->setValue(lista.horizontalScrollBar()->maximum() * p.colonnaVista / 5);
        m.Aggiorna(p.primo, p.ultimo);
        lista.setCurrentIndex(m.index(p.riga, ColNumero));
        lista.scrollTo(m.index(p.riga, ColNumero));
        ModelloArticoliCapitolo nuovo(voci);
        nuovo.Aggiorna(p.primo, p.ultimo);
        QTableView vista;
        vista.setModel(&nuovo);
        prepara(vista);
        vista.setCurrentIndex(nuovo.index(p.riga, ColNumero));
        vista.horizontalScrollBar()->setValue(lista.horizontalScrollBar()->value());
        vista.verticalScrollBar()->setValue(lista.verticalScrollBar()->value());
        QApplication::processEvents();
        ASSERT_EQ(m.rowCount(), nuovo.rowCount());
        for (QScrollBar* b : {lista.verticalScrollBar(), lista.horizontalScrollBar()}) {
            QScrollBar* a = b == lista.verticalScrollBar() ? vista.verticalScrollBar() : vista.horizontalScrollBar();
            EXPECT_EQ(b->minimum(), a->minimum());
            EXPECT_EQ(b->maximum(), a->maximum());
            EXPECT_EQ(b->pageStep(), a->pageStep());
            EXPECT_EQ(b->value(), a->value());
            EXPECT_EQ(b->isVisible(), a->isVisible());
        }
        EXPECT_EQ(lista.rowAt(0), vista.rowAt(0));
        EXPECT_EQ(lista.horizontalHeader()->count(), NumeroColonneVoci);
        QImage prima(lista.size(), QImage::Format_RGB32);
        QImage dopo(vista.size(), QImage::Format_RGB32);
        lista.render(&prima);
        vista.render(&dopo);
        EXPECT_EQ(PixelDiversi(prima, dopo), 0);
    }
}

TEST(FoglioRidipinto, ModelloSegnalaSoloLeVociCambiate)
{
    TabellaVoci voci;
    voci.ImpostaRighe(6);
    for (int v = 1; v < 6; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(v));
        voci.ImpostaCella(v, ColImporto, QStringLiteral("10.00"));
    }
    ModelloArticoliCapitolo m(voci);
    m.Aggiorna(2, 5);
    ASSERT_EQ(m.rowCount(), 4);
    QSet<int> righe;
    int segnali = 0, azzerati = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
        ++segnali;
        for (int r = da.row(); r <= a.row(); ++r)
            righe.insert(r);
    });
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++azzerati; });

    // Rebuilt, the list is painted whole: the rows are learnt at the next refresh (signalled
    // once, together), then the same items unchanged have nothing to repaint.
    m.Aggiorna(2, 5);
    EXPECT_EQ(righe, (QSet<int>{0, 1, 2, 3}));
    EXPECT_EQ(segnali, 1);
    righe.clear();
    segnali = 0;
    m.Aggiorna(2, 5);
    EXPECT_EQ(segnali, 0);

    // Item 4's amount and item 5's text changed: their rows only, then nothing again.
    voci.ImpostaCella(4, ColImporto, QStringLiteral("12.00"));
    voci.ImpostaCella(5, ColTesto, QStringLiteral("Muratura"));
    m.Aggiorna(2, 5);
    EXPECT_EQ(righe, (QSet<int>{2, 3}));
    EXPECT_EQ(segnali, 1);
    segnali = 0;
    m.Aggiorna(2, 5);
    EXPECT_EQ(segnali, 0);
    EXPECT_EQ(azzerati, 0);

    // Other items: a row added at the end, every row changed, the marks and the highlight
    // cleared; the columns stay, so nothing is reset.
    QList<QPair<int, int>> aggiunte, tolte;
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int da, int a) {
        aggiunte.append({da, a});
    });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int da, int a) {
        tolte.append({da, a});
    });
    m.InverteSegno(1);
    m.Evidenzia(2);
    righe.clear();
    m.Aggiorna(1, 5);
    EXPECT_EQ(azzerati, 0);
    EXPECT_EQ(aggiunte, (QList<QPair<int, int>>{{4, 4}}));
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(righe, (QSet<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(m.Segnata(1));
    EXPECT_EQ(m.Evidenziata(), -1);
    EXPECT_EQ(m.index(0, ColNumero).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(m.index(4, ColNumero).data().toString(), QStringLiteral("5"));
    // Fewer items: the rows at the end taken off, the others read anew.
    m.Aggiorna(3, 4);
    EXPECT_EQ(tolte, (QList<QPair<int, int>>{{2, 4}}));
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.index(0, ColNumero).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(m.RigaDellaVoce(5), -1);
    m.Aggiorna(1, 5);
    EXPECT_EQ(aggiunte, (QList<QPair<int, int>>{{4, 4}, {2, 4}}));
    EXPECT_EQ(azzerati, 0);

    // Only the rows in sight are looked at; a row out of sight is forgotten and signalled when
    // next in sight (it may have been painted meanwhile with a value since changed back).
    m.Aggiorna(1, 5);
    righe.clear();
    voci.ImpostaCella(1, ColImporto, QStringLiteral("11.00"));
    voci.ImpostaCella(5, ColImporto, QStringLiteral("15.00"));
    m.Aggiorna(1, 5, 1, 3);
    EXPECT_TRUE(righe.isEmpty());
    m.Aggiorna(1, 5, 0, 1);
    EXPECT_EQ(righe, (QSet<int>{0}));
    righe.clear();
    voci.ImpostaCella(5, ColImporto, QStringLiteral("10.00"));
    m.Aggiorna(1, 5);
    EXPECT_EQ(righe, (QSet<int>{2, 3, 4}));
    // Rows apart are signalled apart: row 1, which did not change, is not among them.
    voci.ImpostaCella(1, ColImporto, QStringLiteral("13.00"));
    voci.ImpostaCella(3, ColImporto, QStringLiteral("13.00"));
    voci.ImpostaCella(4, ColImporto, QStringLiteral("13.00"));
    righe.clear();
    segnali = 0;
    m.Aggiorna(1, 5);
    EXPECT_EQ(righe, (QSet<int>{0, 2, 3}));
    EXPECT_EQ(segnali, 2);
    segnali = 0;
    m.Aggiorna(1, 5);
    EXPECT_EQ(segnali, 0);

    // Any one column changed, to any length, is seen; the same text written again is not.
    for (int c = 0; c < NumeroColonneVoci; ++c) {
        SCOPED_TRACE(c);
        for (const QString& valore :
             {QStringLiteral("x"), QStringLiteral("y"), QString(), QStringLiteral("Muratura in blocchi di tufo"),
              QStringLiteral("Muratura in blocchi di tufi")}) {
            voci.ImpostaCella(3, c, valore);
            righe.clear();
            m.Aggiorna(1, 5);
            EXPECT_EQ(righe, (QSet<int>{2})) << qPrintable(valore);
            voci.ImpostaCella(3, c, valore);
            segnali = 0;
            m.Aggiorna(1, 5);
            EXPECT_EQ(segnali, 0);
        }
    }
}

TEST(FoglioRidipinto, ModelloGuardaLeColonneInVista)
{
    // Only the columns in sight are looked at: a change beyond them waits until they come into
    // sight, and every row in sight is signalled once when other columns come into it.
    TabellaVoci voci;
    voci.ImpostaRighe(5);
    for (int v = 1; v < 5; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(v));
        voci.ImpostaCella(v, ColArticolo, QStringLiteral("A.%1").arg(v));
        voci.ImpostaCella(v, ColImporto, QStringLiteral("10.00"));
        voci.ImpostaCella(v, ColTesto, QStringLiteral("Scavo %1").arg(v));
    }
    ModelloArticoliCapitolo m(voci);
    m.Aggiorna(1, 4);
    QSet<int> righe;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
        for (int r = da.row(); r <= a.row(); ++r)
            righe.insert(r);
    });
    const int ultima = std::numeric_limits<int>::max();
    const struct {
        const char* caso;
        int daColonna, aColonna;
        int colonna; // the cell changed in row 1 (item 2) after the rows were learnt
        bool vista;
    } casi[] = {
        {"prima colonna", ColNumero, ColArticolo, ColNumero, true},
        {"ultima colonna", ColNumero, ColArticolo, ColArticolo, true},
        {"oltre l'ultima", ColNumero, ColArticolo, ColPrezzoTariffa, false},
        {"testo fuori vista", ColNumero, ColArticolo, ColTesto, false},
        {"testo in vista", ColImporto, ColTesto, ColTesto, true},
        {"nascosta in mezzo", ColImporto, ColTesto, ColNota, true},
        {"prima di quelle in vista", ColImporto, ColTesto, ColPrezzo, false},
        {"una sola colonna", ColTesto, ColTesto, ColTesto, true},
        {"l'ultima della tabella", ColTesto, ColChiave, ColChiave, true},
    };
    int prove = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Other columns: every row in sight once, then nothing.
        righe.clear();
        m.Aggiorna(1, 4, 0, ultima, c.daColonna, c.aColonna);
        EXPECT_EQ(righe, (QSet<int>{0, 1, 2, 3}));
        righe.clear();
        m.Aggiorna(1, 4, 0, ultima, c.daColonna, c.aColonna);
        EXPECT_TRUE(righe.isEmpty());
        voci.ImpostaCella(2, c.colonna, QStringLiteral("cambiato %1").arg(++prove));
        m.Aggiorna(1, 4, 0, ultima, c.daColonna, c.aColonna);
        EXPECT_EQ(righe, c.vista ? QSet<int>{1} : QSet<int>{});
        // The change out of sight is seen once its column is.
        righe.clear();
        m.Aggiorna(1, 4);
        EXPECT_EQ(righe, (QSet<int>{0, 1, 2, 3}));
        righe.clear();
        m.Aggiorna(1, 4);
        EXPECT_TRUE(righe.isEmpty());
    }
}

TEST(FoglioRidipinto, ListaLargaRidipintaNelleColonneInVista)
{
    // The side panel widened over the sheet: a cell changed in any column it now shows is
    // repainted at the next refresh, as in a list painted whole; one beyond them is painted
    // when it comes into sight.
    ComputoConPannello c("colonneinvista");
    ASSERT_NE(c.foglio, nullptr);
    ASSERT_TRUE(FermaCaretPannello(c.foglio));
    QWidget* finestra = c.f.get();
    QTableView* g = c.Griglia();
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
    SchermoDellaFinestra(finestra);
    const int stretta = g->viewport()->width();
    c.f->RegolaPicDes(-1);
    SchermoDellaFinestra(finestra);
    ASSERT_GT(g->viewport()->width(), stretta);
    // The rows learnt with the wide list.
    c.foglio->GrigliaSub();
    SchermoDellaFinestra(finestra);
    const int voce = c.foglio->Dati().UltimoArticoloCapitolo.value(0) + 2;
    const int riga = static_cast<const ModelloArticoliCapitolo*>(g->model())->RigaDellaVoce(voce);
    ASSERT_GE(riga, 0);
    int cambi = 0;
    for (int colonna : {ColNumero, ColArticolo, ColUnita, ColImporto, ColTesto, ColChiave}) {
        if (g->isColumnHidden(colonna))
            continue;
        const int x = g->columnViewportPosition(colonna);
        const bool inVista = x < g->viewport()->width() && x + g->columnWidth(colonna) > 0;
        SCOPED_TRACE(testing::Message() << "colonna " << colonna << (inVista ? " in vista" : " fuori vista"));
        const QString valore = QStringLiteral("Z%1").arg(++cambi);
        c.foglio->Motore().voci.ImpostaCella(voce, colonna, valore);
        c.foglio->GrigliaSub();
        const QImage schermo = SchermoDellaFinestra(finestra);
        EXPECT_EQ(g->model()->index(riga, colonna).data().toString(), valore);
        // The list alone painted whole (the sheet may show the cell too, and was not told).
        g->viewport()->repaint();
        EXPECT_EQ(schermo, SchermoDellaFinestra(finestra));
    }
    EXPECT_GE(cambi, 4);
}

TEST(FoglioRidipinto, ModelloSegnalaOgniCarattereCambiato)
{
    // A long item text: each character changed in turn, in every place of the row the digest
    // folds (the four lanes of each block and the tail), signals the row; put back, it is the
    // same row again.
    TabellaVoci voci;
    voci.ImpostaRighe(3);
    QString testo;
    for (int i = 0; i < 157; ++i)
        testo += QChar(u'a' + i % 26);
    for (int v = 1; v < 3; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(v));
        voci.ImpostaCella(v, ColTesto, testo);
    }
    ModelloArticoliCapitolo m(voci);
    m.Aggiorna(1, 2);
    m.Aggiorna(1, 2);
    QSet<int> righe;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
        for (int r = da.row(); r <= a.row(); ++r)
            righe.insert(r);
    });
    for (int i = 0; i < testo.size(); ++i) {
        QString cambiato = testo;
        cambiato[i] = QChar(u'Z');
        voci.ImpostaCella(2, ColTesto, cambiato);
        righe.clear();
        m.Aggiorna(1, 2);
        ASSERT_EQ(righe, (QSet<int>{1})) << i;
        voci.ImpostaCella(2, ColTesto, testo);
        m.Aggiorna(1, 2);
    }
    // The row one character longer is another row too.
    voci.ImpostaCella(2, ColTesto, testo + QLatin1Char(' '));
    righe.clear();
    m.Aggiorna(1, 2);
    EXPECT_EQ(righe, (QSet<int>{1}));
}

TEST(FoglioRidipinto, BarreDellaListaRidipinteSoloSeCambiano)
{
    // The article list moved to other items lays its rows and bars out again (at once, or at the
    // event loop's turn): the horizontal bar, the same after it, is not painted again; a bar
    // container that moves or changes size (the vertical bar shown or hidden) is. The screen is
    // always the list painted whole.
    ComputoConPannello c("barrelista");
    ASSERT_NE(c.foglio, nullptr);
    TabellaVoci voci;
    voci.ImpostaRighe(500);
    for (int v = 1; v < 500; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(v));
        voci.ImpostaCella(v, ColArticolo, QStringLiteral("B.%1").arg(v * 3));
        voci.ImpostaCella(v, ColTesto, QStringLiteral("Muratura in blocchi %1").arg(v));
    }
    QTableView lista;
    PannelloArticoli pannello(*c.foglio, voci);
    pannello.Collega(&lista, nullptr, nullptr);
    lista.setFocusPolicy(Qt::NoFocus);
    lista.resize(180, 300);
    lista.show();
    pannello.Aggiorna(1, 60);
    pannello.SelezionaGrigliaPrezzi(1);
    QScrollBar* orizzontale = lista.horizontalScrollBar();
    QWidget* contenitore = orizzontale->parentWidget();
    ASSERT_NE(contenitore, &lista);
    SchermoDellaFinestra(&lista);
    ASSERT_TRUE(orizzontale->isVisible());
    ASSERT_TRUE(lista.verticalScrollBar()->isVisible());
    const struct {
        int primo, ultimo;
        bool rinviata;
        bool barraVerticale;
    } passi[] = {{200, 319, false, true}, {61, 62, false, false},  {1, 120, true, true}, {300, 359, true, true},
                 {70, 70, true, false},   {400, 459, false, true}, {1, 200, false, true}};
    for (const auto& p : passi) {
        SCOPED_TRACE(QStringLiteral("voci %1-%2").arg(p.primo).arg(p.ultimo).toStdString());
        const QRect prima = contenitore->geometry();
        SpiaPittura spia(orizzontale);
        pannello.Aggiorna(p.primo, p.ultimo);
        pannello.SelezionaGrigliaPrezzi(p.ultimo, p.rinviata);
        // The selection waiting, the bars' layout it queues, the bar it shows or hides.
        for (int turno = 0; turno < 3; ++turno)
            QApplication::processEvents();
        const QImage schermo = SchermoDellaFinestra(&lista);
        ASSERT_EQ(lista.model()->rowCount(), p.ultimo - p.primo + 1);
        ASSERT_EQ(lista.verticalScrollBar()->isVisible(), p.barraVerticale);
        ASSERT_TRUE(orizzontale->isVisible());
        if (contenitore->geometry() == prima)
            EXPECT_TRUE(spia.dipinto.isEmpty()) << spia.dipinto.boundingRect().width();
        else
            EXPECT_FALSE(spia.dipinto.isEmpty());
        EXPECT_EQ(lista.currentIndex().row(), p.ultimo - p.primo);
        lista.repaint();
        EXPECT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(&lista)), 0);
    }
}
