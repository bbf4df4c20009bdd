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
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The caret stops blinking (its tick put off for a day, also when the window is activated
// again): the tick repaints the cursor's row in the other colour whenever it falls due, and one
// falling between the screen taken and the window painted whole again (a slow, loaded run) made
// the two differ with nothing wrong.
void FermaCaretFoglioRidipinto(FrmDati* foglio)
{
    auto* tick = foglio->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(tick, nullptr);
    tick->setInterval(24 * 3600 * 1000);
}

// The same window painted whole again.
QImage RidipintoInteroFoglioRidipinto(QWidget* finestra)
{
    finestra->repaint();
    return SchermoDellaFinestra(finestra);
}

// The rectangles painted in a widget, collected while it lives.
class SpiaPitturaFoglioRidipinto : public QObject {
public:
    explicit SpiaPitturaFoglioRidipinto(QWidget* w)
        : w_(w)
    {
        w->installEventFilter(this);
    }
    ~SpiaPitturaFoglioRidipinto() override
    {
        if (w_)
            w_->removeEventFilter(this);
    }
    QRegion dipinto;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            dipinto += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    QPointer<QWidget> w_;
};

} // namespace

TEST(FoglioRidipinto, CtrlFineMostraUltimoRigoArticoloEPannelli)
{
    ComputoConPannello c("ctrlfine");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretFoglioRidipinto(c.foglio);
    QWidget* finestra = c.f.get();
    ASSERT_FALSE(SchermoDellaFinestra(finestra).isNull());

    c.foglio->ApreCapitolo(2);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    const QImage schermo = SchermoDellaFinestra(finestra);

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

TEST(FoglioRidipinto, ListaRidipintaSoloNeiRighiCambiati)
{
    ComputoConPannello c("righicambiati");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretFoglioRidipinto(c.foglio);
    QWidget* finestra = c.f.get();
    QTableView* g = c.Griglia();
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[0]);
    SchermoDellaFinestra(finestra);

    // A move within the article repaints nothing of the list.
    {
        SpiaPitturaFoglioRidipinto spia(g->viewport());
        TastoPannello(c.foglio, Qt::Key_Down);

        SchermoDellaFinestra(finestra);
        EXPECT_TRUE(spia.dipinto.isEmpty()) << spia.dipinto.boundingRect().height();
        TastoPannello(c.foglio, Qt::Key_Up);
        SchermoDellaFinestra(finestra);
        EXPECT_TRUE(spia.dipinto.isEmpty()) << spia.dipinto.boundingRect().height();
    }
    // Onto the next article: only the two rows whose highlight changes.
    {
        SpiaPitturaFoglioRidipinto spia(g->viewport());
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
    // once), then the same items unchanged have nothing to repaint.
    m.Aggiorna(2, 5);
    EXPECT_EQ(righe, (QSet<int>{0, 1, 2, 3}));
    righe.clear();
    segnali = 0;
    m.Aggiorna(2, 5);
    EXPECT_EQ(segnali, 0);

    // Item 4's amount and item 5's text changed: their rows only, then nothing again.
    voci.ImpostaCella(4, ColImporto, QStringLiteral("12.00"));
    voci.ImpostaCella(5, ColTesto, QStringLiteral("Muratura"));
    m.Aggiorna(2, 5);
    EXPECT_EQ(righe, (QSet<int>{2, 3}));
    segnali = 0;
    m.Aggiorna(2, 5);
    EXPECT_EQ(segnali, 0);
    EXPECT_EQ(azzerati, 0);

    // Other items: the list is rebuilt.
    m.Aggiorna(1, 5);
    EXPECT_EQ(azzerati, 1);
    EXPECT_EQ(m.rowCount(), 5);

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
