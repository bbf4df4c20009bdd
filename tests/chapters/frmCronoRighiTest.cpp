// The grid the two category windows share, driven in each window with the mouse: a drag down
// the marking column marks every row it crosses in the window's own rows, the edit box hidden
// while it goes and laid on the typed column of the last row after; a click on a row that may
// not be marked edits it instead; the box keeps to its cell while the grid scrolls and selects
// its whole text only in the column of numbers.

#include "chapters/ArchiviCategorie.h"
#include "chapters/finestre/frmCrono1.h"
#include "chapters/finestre/frmCrono2.h"
#include "core/StatoProgramma.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/GrigliaFlex.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

// A category window shown small enough for its grid to scroll, and the mark of a grid row as
// the window's own rows hold it.
struct FinestraRighiProva {
    const char* nome;
    std::function<QDialog*()> crea;
    std::function<bool(QDialog& f, int riga)> segnata;
    // The window's own call that lays the box on a cell.
    std::function<void(QDialog& f, int riga, int colonna)> modifica;
    // The first row that may be marked; the last row of the grid never may.
    int primaSegnabile;
};

GrigliaFlex& GrigliaRighiProva(QDialog& f)
{
    return *f.findChild<GrigliaFlex*>(QStringLiteral("FGrid1"));
}

QLineEdit& CasellaRighiProva(QDialog& f)
{
    return *f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
}

// The middle of grid row riga in the marking column (the grid's vertical header).
QPoint SegnoRighiProva(GrigliaFlex& g, int riga)
{
    QHeaderView* h = g.verticalHeader();
    return QPoint(h->width() / 2, h->sectionViewportPosition(riga - 1) + h->sectionSize(riga - 1) / 2);
}

void MouseRighiProva(GrigliaFlex& g, QEvent::Type tipo, QPoint punto, Qt::MouseButtons tenuti)
{
    QWidget* w = g.verticalHeader()->viewport();
    const Qt::MouseButton pulsante = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), pulsante, tenuti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press on the mark of a row, another cell being current: the press makes its own cell
// current, as a press on any cell does.
void PremeSegnoRighiProva(GrigliaFlex& g, int riga)
{
    g.SetRow(riga > 2 ? 2 : 3);
    g.SetCol(1);
    MouseRighiProva(g, QEvent::MouseButtonPress, SegnoRighiProva(g, riga), Qt::LeftButton);
}

// A drag down the marks from row da to row a, the pointer moving two pixels at a time as a hand
// moves it; nascosta tells whether the box stayed hidden all the way.
void TrascinaRighiProva(GrigliaFlex& g, QLineEdit& casella, int da, int a, bool& nascosta)
{
    PremeSegnoRighiProva(g, da);
    nascosta = !casella.isVisible();
    const QPoint inizio = SegnoRighiProva(g, da), fine = SegnoRighiProva(g, a);
    for (int y = inizio.y(); y <= fine.y(); y += 2) {
        MouseRighiProva(g, QEvent::MouseMove, QPoint(inizio.x(), y), Qt::LeftButton);
        nascosta = nascosta && !casella.isVisible();
    }
    MouseRighiProva(g, QEvent::MouseButtonRelease, fine, Qt::NoButton);
}

// The box lies on the cell: its middle inside the cell's rectangle, both in window coordinates.
bool SullaCellaRighiProva(QDialog& f, GrigliaFlex& g, int riga, int colonna)
{
    const QRect cella = g.visualItemRect(g.item(riga - 1, colonna - 1));
    const QRect inFinestra(g.viewport()->mapTo(&f, cella.topLeft()), cella.size());
    return inFinestra.contains(CasellaRighiProva(f).geometry().center());
}

const FinestraRighiProva FinestreRighiProva[] = {
    {"frmCrono1",
     [] {
         frmCrono1* f = frmCrono1::Esempio();
         // Enough categories for the grid to scroll.
         for (int i = 0; i < 40; ++i) {
             f->Categorie().AggiungeRiga(2);
             f->Categorie().ImpostaCella(2, ColonnaCategoria::Descrizione, QStringLiteral("Aggiunta %1").arg(i));
         }
         f->Ridisegna();
         return f;
     },
     [](QDialog& f, int riga) { return dynamic_cast<frmCrono1&>(f).Categorie().Segnata(riga); },
     [](QDialog& f, int riga, int colonna) { dynamic_cast<frmCrono1&>(f).ModificaCella(riga, colonna); }, 2},
    {"frmCrono2", [] { return frmCrono2::Esempio(); },
     [](QDialog& f, int riga) {
         return dynamic_cast<frmCrono2&>(f).Righe().value(riga - 1).segno == QLatin1String("X");
     },
     [](QDialog& f, int riga, int colonna) { dynamic_cast<frmCrono2&>(f).ModificaCella(riga, colonna); }, 1},
};

void PrintTo(const FinestraRighiProva& finestra, std::ostream* uscita)
{
    *uscita << finestra.nome;
}

class RighiCategorie : public ::testing::TestWithParam<FinestraRighiProva> {
protected:
    void SetUp() override
    {
        QDir(CartellaArchivi()).removeRecursively();
        f.reset(GetParam().crea());
        f->resize(900, 420);
        f->show();
        QApplication::processEvents();
    }
    void TearDown() override { f->hide(); }
    GrigliaFlex& G() { return GrigliaRighiProva(*f); }
    QLineEdit& Casella() { return CasellaRighiProva(*f); }
    bool Segnata(int riga) { return GetParam().segnata(*f, riga); }

    std::unique_ptr<QDialog> f;
};

} // namespace

TEST_P(RighiCategorie, TrascinamentoSegnaIRighiAttraversati)
{
    const int da = GetParam().primaSegnabile + 1;
    const int a = da + 3;
    ASSERT_LT(a, G().Rows() - 1);
    bool nascosta = false;
    TrascinaRighiProva(G(), Casella(), da, a, nascosta);
    EXPECT_TRUE(nascosta) << "the box stays hidden while the marks are dragged";
    for (int r = 1; r < G().Rows(); ++r)
        EXPECT_EQ(Segnata(r), r >= da && r <= a) << "row " << r;
    // The box comes back on the typed column of the row the drag ended on.
    EXPECT_TRUE(Casella().isVisible());
    EXPECT_EQ(G().Row(), a);
    EXPECT_EQ(G().Col(), 1);
    EXPECT_TRUE(SullaCellaRighiProva(*f, G(), a, 1));

    // The same drag again takes the marks away.
    TrascinaRighiProva(G(), Casella(), da, a, nascosta);
    for (int r = 1; r < G().Rows(); ++r)
        EXPECT_FALSE(Segnata(r)) << "row " << r;
}

TEST_P(RighiCategorie, ClicSulSegnoDiUnRigoNonSegnabileLoModifica)
{
    const int ultima = G().Rows() - 1;
    G().scrollToBottom();
    QApplication::processEvents();
    PremeSegnoRighiProva(G(), ultima);
    MouseRighiProva(G(), QEvent::MouseButtonRelease, SegnoRighiProva(G(), ultima), Qt::NoButton);
    EXPECT_FALSE(Segnata(ultima));
    EXPECT_EQ(G().TextMatrix(ultima, 0), QString());
    EXPECT_TRUE(Casella().isVisible());
    EXPECT_EQ(G().Row(), ultima);
    EXPECT_EQ(G().Col(), 1);
    EXPECT_TRUE(SullaCellaRighiProva(*f, G(), ultima, 1));
}

TEST_P(RighiCategorie, LaCasellaSegueLoScorrimento)
{
    const int riga = GetParam().primaSegnabile + 2;
    GetParam().modifica(*f, riga, 1);
    ASSERT_TRUE(Casella().isVisible());
    ASSERT_TRUE(SullaCellaRighiProva(*f, G(), riga, 1));
    QScrollBar* barra = G().verticalScrollBar();
    ASSERT_GT(barra->maximum(), 2);

    const int cima = Casella().y();
    barra->setValue(barra->value() + 2);
    QApplication::processEvents();
    EXPECT_LT(Casella().y(), cima);
    EXPECT_TRUE(SullaCellaRighiProva(*f, G(), riga, 1)) << "two rows scrolled";
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    EXPECT_EQ(Casella().x(), SinistraParcheggio) << "its cell out of view";
    barra->setValue(barra->minimum());
    QApplication::processEvents();
    EXPECT_TRUE(SullaCellaRighiProva(*f, G(), riga, 1)) << "back in view";
}

TEST_P(RighiCategorie, SoloLaColonnaDeiNumeriESelezionataTutta)
{
    // Column 2: the amount (no bill open) or the incidence.
    int riga = 1;
    while (riga < G().Rows() - 1 && G().TextMatrix(riga, 2).isEmpty())
        ++riga;
    ASSERT_LT(riga, G().Rows() - 1);
    GetParam().modifica(*f, riga, 2);
    ASSERT_EQ(G().Col(), 2);
    EXPECT_EQ(Casella().selectedText(), G().TextMatrix(riga, 2));
    GetParam().modifica(*f, riga, 1);
    ASSERT_EQ(G().Col(), 1);
    EXPECT_FALSE(G().TextMatrix(riga, 1).isEmpty());
    EXPECT_FALSE(Casella().hasSelectedText());
}

// The general categories ("_Ctg") are only looked at: a drag on the marks marks nothing and no
// click brings the box up.
TEST(RighiCategorieGenerali, SiGuardanoSoltanto)
{
    std::unique_ptr<frmCrono1> f(frmCrono1::Esempio(QString(Modo::Ctg)));
    f->resize(900, 420);
    f->show();
    QApplication::processEvents();
    GrigliaFlex& g = *f->Griglia();
    QLineEdit& casella = CasellaRighiProva(*f);
    bool nascosta = false;
    TrascinaRighiProva(g, casella, 2, 4, nascosta);
    EXPECT_TRUE(nascosta);
    EXPECT_FALSE(casella.isVisible());
    for (int r = 1; r < g.Rows(); ++r)
        EXPECT_FALSE(f->Categorie().Segnata(r)) << "row " << r;
    const QPoint cella = g.visualItemRect(g.item(2, 0)).center();
    QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(cella), QPointF(g.viewport()->mapToGlobal(cella)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &premuto);
    EXPECT_FALSE(casella.isVisible());
    f->hide();
}

INSTANTIATE_TEST_SUITE_P(FinestreCategorie, RighiCategorie, ::testing::ValuesIn(FinestreRighiProva),
                         [](const ::testing::TestParamInfo<FinestraRighiProva>& i) {
                             return std::string(i.param.nome);
                         });
