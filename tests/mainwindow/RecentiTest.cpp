/*
 * Checks the recent-bills window against a settings store and bill files that each test sets up
 * for itself. The paths go into the store as numbered keys, CaricaRecenti or the program start
 * reads them, and a new frmRecenti shows them in its tree. The stored paths must therefore be in
 * place before that reading, and the reading must come before the window is built. The tests then
 * look at the window's texts, order and position, and at what its commands do to the shared recent
 * list, the services and the File menu.
 */
#include "SupportoFinestra.h"
#include "core/ComputiRecenti.h"
#include "core/Grafica.h"
#include "core/Impostazioni.h"
#include "core/StatoProgramma.h"
#include "core/ServiziFinestre.h"
#include "mainwindow/finestre/frmMDI.h"
#include "mainwindow/finestre/frmRecenti.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QScreen>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Keys are numbered from 1 in list order, so the first path becomes RecentFile1. Keys with higher
// numbers left from before are not removed.
void ScriveRecenti(const QStringList& percorsi)
{
    for (int i = 0; i < percorsi.size(); ++i)
        ScriveImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"),
                           QStringLiteral("RecentFile%1").arg(i + 1), percorsi.at(i));
}

// Walks the rows in their present order, so after a sort the result shows that order. Hidden
// columns are read as well, which the checks on columns 0 and 5 rely on.
QStringList ColonnaRecenti(QTreeWidget* lista, int colonna)
{
    QStringList valori;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        valori << lista->topLevelItem(i)->text(colonna);
    return valori;
}

} // namespace

TEST(Recenti, ListaDalleImpostazioni)
{
    CartelleAvvio cartelle("recenti");
    const QString scuola = cartelle.Dati(QStringLiteral("Lavori/Scuola_Vlm/Progetto01"));
    const QString ponte = cartelle.Dati(QStringLiteral("Lavori/Ponte_Vlm/SAL_03"));
    const QString sparito = cartelle.Dati(QStringLiteral("Lavori/Strada_Vlm/Variante01"));
    for (const QString& p : {scuola, ponte, sparito})
        ScriveFileProva(p, {QStringLiteral("x")});
    ScriveRecenti({scuola, ponte, sparito});
    CaricaRecenti();
    // Deleted after the start: still listed, without a date.
    QFile::remove(sparito);

    frmRecenti finestra;
    auto* lista = finestra.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(ColonnaRecenti(lista, 0), QStringList({scuola, ponte, sparito}));
    // Each path splits in three: .../Lavori/Scuola_Vlm/Progetto01 gives the folder .../Lavori in
    // column 1, the work Scuola_Vlm in 2 and the bill Progetto01 in 3.
    EXPECT_EQ(ColonnaRecenti(lista, 1), QStringList(3, cartelle.Dati(QStringLiteral("Lavori"))));
    EXPECT_EQ(ColonnaRecenti(lista, 2),
              QStringList({QStringLiteral("Scuola_Vlm"), QStringLiteral("Ponte_Vlm"), QStringLiteral("Strada_Vlm")}));
    EXPECT_EQ(ColonnaRecenti(lista, 3),
              QStringList({QStringLiteral("Progetto01"), QStringLiteral("SAL_03"), QStringLiteral("Variante01")}));
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(ColonnaRecenti(lista, 4).at(0), oggi);
    // A bill deleted since: no date.
    EXPECT_EQ(ColonnaRecenti(lista, 4).at(2), QString());
    // The same date as column 4, but as year, month and day without separators, so that plain text
    // order is also date order.
    EXPECT_EQ(ColonnaRecenti(lista, 5).at(0), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_TRUE(lista->isColumnHidden(0));
    EXPECT_TRUE(lista->isColumnHidden(5));
    EXPECT_EQ(lista->headerItem()->text(4), QStringLiteral("modificato"));
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Lista Computi Recenti"));
}

TEST(Recenti, OrdinePerColonna)
{
    CartelleAvvio cartelle("recentiordine");
    QStringList percorsi;
    for (const char* lavoro : {"Bravo_Vlm", "Alfa_Vlm", "Carlo_Vlm"}) {
        percorsi << cartelle.Dati(QString::fromLatin1(lavoro) + QStringLiteral("/Progetto01"));
        ScriveFileProva(percorsi.last(), {QStringLiteral("x")});
    }
    ScriveRecenti(percorsi);
    CaricaRecenti();
    frmRecenti finestra;
    auto* lista = finestra.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    // Dates of different years: "modificato" orders them by the hidden year-month-day key.
    const char* date[3][2] = {{"02/03/2014", "20140302"}, {"20/01/2015", "20150120"}, {"31/12/2013", "20131231"}};
    // Sorted by the visible text these would run 02/03/2014, 20/01/2015, 31/12/2013; by the key,
    // 20131231 comes first. The orders expected below tell the two apart.
    for (int i = 0; i < 3; ++i) {
        lista->topLevelItem(i)->setText(4, QString::fromLatin1(date[i][0]));
        lista->topLevelItem(i)->setText(5, QString::fromLatin1(date[i][1]));
    }
    finestra.OrdinaColonna(4);
    EXPECT_EQ(ColonnaRecenti(lista, 4),
              QStringList({QStringLiteral("31/12/2013"), QStringLiteral("02/03/2014"), QStringLiteral("20/01/2015")}));
    finestra.OrdinaColonna(4);
    EXPECT_EQ(ColonnaRecenti(lista, 4),
              QStringList({QStringLiteral("20/01/2015"), QStringLiteral("02/03/2014"), QStringLiteral("31/12/2013")}));
    // The direction goes on alternating from one column to the next.
    finestra.OrdinaColonna(2);
    // The first and third calls sort upwards, the second downwards; a downward sort here would put
    // Carlo_Vlm first.
    EXPECT_EQ(ColonnaRecenti(lista, 2),
              QStringList({QStringLiteral("Alfa_Vlm"), QStringLiteral("Bravo_Vlm"), QStringLiteral("Carlo_Vlm")}));
}

TEST(Recenti, ComandiDellaFinestra)
{
    CartelleAvvio cartelle("recenticomandi");
    const QString scuola = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"));
    ScriveFileProva(scuola, RigheComputoProva());
    ScriveRecenti({scuola});
    frmMDI principale;
    ASSERT_TRUE(principale.AvviaProgramma({}));
    // Cleared after the start so that nothing the start assigned remains, and before a window is
    // built, since the buttons' state is checked right after construction.
    Servizi().MostraFinestraComputo = nullptr;

    // Without the opener the open commands wait, disabled.
    {
        frmRecenti finestra;
        EXPECT_FALSE(finestra.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->isEnabled());
        EXPECT_TRUE(finestra.findChild<QPushButton*>(QStringLiteral("cmdOK(3)"))->isEnabled());
    }

    QStringList aperti;
    // Records the slot together with PercorsoCorrente as it stands at the call, so the expected
    // "1|" plus path also proves that the path was set before the opener ran.
    Servizi().MostraFinestraComputo = [&](int slot) { aperti << QStringLiteral("%1|").arg(slot) + PercorsoCorrente; };
    frmRecenti finestra;
    auto* lista = finestra.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    // Qt keeps the current item and the selection apart, so both are cleared to have really
    // nothing chosen.
    lista->setCurrentItem(nullptr);
    lista->clearSelection();
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    finestra.cmdOK_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Nessun file selezionato."));
    EXPECT_TRUE(aperti.isEmpty());
    // A bill deleted since the list was shown opens nothing.
    QFile::remove(scuola);
    // The window was filled before the deletion, so its row is still there to choose.
    lista->setCurrentItem(lista->topLevelItem(0));
    finestra.cmdOK_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Il file è stato eliminato o rinominato !"));
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(Prova().messaggi.size(), 2);
    ScriveFileProva(scuola, RigheComputoProva());
    finestra.cmdOK_Click(0);
    // The bill opens as the editable one, and is the newest of the recent list.
    EXPECT_EQ(aperti, QStringList({QStringLiteral("1|") + scuola}));
    EXPECT_EQ(ElencoComputiRecenti.value(0), scuola);
    EXPECT_TRUE(principale.findChild<QAction*>(QStringLiteral("mnuFSalva"))->isVisible());

    // Clearing the list: No changes nothing, Yes empties the store and the File menu.
    frmRecenti azzera;
    Prova().risposte = {QMessageBox::No};
    azzera.cmdOK_Click(3);
    EXPECT_EQ(
        LeggeImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"), QStringLiteral("RecentFile1")),
        scuola);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Si vuole veramente azzerare la lista dei Files Recenti ?"));
    Prova().risposte = {QMessageBox::Yes};
    azzera.cmdOK_Click(3);
    EXPECT_TRUE(ChiaviImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles")).isEmpty());
    EXPECT_TRUE(ElencoComputiRecenti.isEmpty());
    EXPECT_FALSE(principale.findChild<QAction*>(QStringLiteral("mnuRecenti"))->isVisible());
    EXPECT_FALSE(principale.findChild<QAction*>(QStringLiteral("mnuRecentFile(1)"))->isVisible());
}

TEST(Recenti, CentrataComeAppare)
{
    CartelleAvvio cartelle("recenticentro");
    // The long folder name gives the list a wide text, so a position worked out from another width
    // than the one finally shown could miss the centre.
    const QString scuola = cartelle.Dati(QStringLiteral("Una_Cartella_Di_Lavori_Dal_Nome_Molto_Lungo/Progetto01"));
    ScriveFileProva(scuola, RigheComputoProva());
    ScriveRecenti({scuola});
    CaricaRecenti();
    frmRecenti finestra;
    finestra.show();
    QApplication::processEvents();
    // Across the middle of the screen, 350 twips above it, with the size it is shown at (to
    // the frame the platform adds once the window is shown).
    const QRect schermo = finestra.screen()->geometry();
    const QRect g = finestra.geometry();
    // geometry() leaves the window frame out and frameGeometry() takes it in, so the difference is
    // the left border; the extra pixel covers the rounding of whole-pixel centres. With a border
    // of 8 the tolerance is 9, without one it is 1.
    const int cornice = g.left() - finestra.frameGeometry().left() + 1;
    EXPECT_LE(std::abs(g.center().x() - schermo.center().x()), cornice) << g.width();
    // A twip is 1/1440 inch: at 96 dots per inch 350 twips are about 23 pixels, subtracted because
    // y grows downwards.
    EXPECT_LE(std::abs(g.center().y() - (schermo.center().y() - TwipsInPixel(350))), cornice) << g.height();
}
