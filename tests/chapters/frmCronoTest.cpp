// The schedule window driven offscreen: marking periods by dragging, imposed percentages with
// the right button, the views and their switching, the workers of the summary, the settings,
// saving and cancelling, a damaged file, and the documents offered.

#include "chapters/finestre/frmCrono.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A bill in slot 1 with a stored schedule of 2 months in 5 parts: three activities with
// amounts, the second marked in periods 3–6.
struct FinestraCronoProva {
    // Path of the bill without any suffix; the schedule file is this path followed by _Crn.
    QString computo;
    QString percorso;
    frmCrono f;

    // Writes the schedule file, then has the window load it. CaricaGriglia is given no path, it
    // only hands one back, so the slot, the current path and the mode must be set before it is
    // called. The member f is already constructed when this body starts, so those globals are not
    // yet set while the window is being built.
    FinestraCronoProva()
    {
        // The running test's name gives each test a folder of its own. Two fixtures built in the
        // same test share the path, and the second writes the file afresh.
        computo = CartellaProva() + QLatin1Char('/')
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
            + QStringLiteral("_Vlm/Progetto01");
        QDir().mkpath(QFileInfo(computo).absolutePath());
        SlotCorrente = 1;
        PercorsoCorrente = computo;
        ModoScambio = Modo::Crn;
        // Two months of five parts make ten periods. They fill grid columns 4 to 13, so period p
        // is always column p + 3.
        QByteArray file = "\"2/5\"\r\n";
        // Description, tokens and amount. A token is six characters of percentage, then three
        // digits for the first column and three for the last: 100,00006009 is 100,00 on columns 6
        // to 9, that is periods 3 to 6.
        const char* righe[][3] = {{"ALLESTIMENTO CANTIERE", "", "500,00"},
                                  {"Scavi", "100,00006009", "1.000,00"},
                                  {"SMONTAGGIO CANTIERE", "", ""}};
        for (int r = 0; r < 3; ++r) {
            file += QByteArray(righe[r][0]) + "\r\n" + righe[r][1] + "\r\n" + righe[r][2] + "\r\n\r\n";
            // One line for each period, and these marks must agree with the token above: k counts
            // from 0, so k = 2 to 5 are columns 6 to 9.
            for (int k = 0; k < 10; ++k)
                file += (r == 1 && k >= 2 && k <= 5 ? "X" : "") + QByteArray("\r\n");
        }
        // After the heading comes one line of workers for each activity, so the 3 belongs to the
        // second. The escape \x01 ends where it should only because the next letter, l, is not a
        // hexadecimal digit.
        file += "\x01lista numero lavoratori\r\n\r\n3\r\n\r\n";
        percorso = computo + QStringLiteral("_Crn");
        ScriveByteProva(percorso, file);
        QString p;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(f.CaricaGriglia(p));
        EXPECT_EQ(p, percorso);
        f.setWindowState(Qt::WindowNoState);
        f.resize(1280, 800);
        f.show();
        // Lets the show and layout events run, since the mouse helpers take their points from the
        // cells' rectangles on screen.
        QApplication::processEvents();
    }
    ~FinestraCronoProva() { f.hide(); }

    GrigliaFlex& G() { return *f.GrigliaCrono(); }
    QPushButton* Pulsante(const char* nome) { return f.findChild<QPushButton*>(QString::fromLatin1(nome)); }
    // The middle of a cell in viewport coordinates. Grid rows and columns count from 1 here and
    // the table's items from 0, hence the - 1.
    QPoint Centro(int riga, int colonna)
    {
        QTableWidgetItem* e = G().item(riga - 1, colonna - 1);
        if (!e) {
            // A table has no item for a cell that was never filled. Writing the cell's own text
            // back makes one without changing what it shows.
            G().SetTextMatrix(riga, colonna, G().TextMatrix(riga, colonna));
            e = G().item(riga - 1, colonna - 1);
        }
        return G().visualItemRect(e).center();
    }
    // Sends the event straight to the viewport, so its handling is over when this returns. As in
    // Qt's own events, pulsante is the button that caused the event, none for a move, and tenuti
    // the buttons still down after it, so a release no longer counts its own.
    void Mouse(QEvent::Type tipo, QPoint punto, Qt::MouseButton pulsante, Qt::MouseButtons tenuti)
    {
        QMouseEvent e(tipo, QPointF(punto), QPointF(G().viewport()->mapToGlobal(punto)), pulsante, tenuti,
                      Qt::NoModifier);
        QApplication::sendEvent(G().viewport(), &e);
    }
    // A drag along a row from one period column to another, the pointer moving two pixels at
    // a time as a hand moves it.
    void Trascina(int riga, int da, int a)
    {
        const QPoint inizio = Centro(riga, da), fine = Centro(riga, a);
        Mouse(QEvent::MouseButtonPress, inizio, Qt::LeftButton, Qt::LeftButton);
        // The step of two may jump over the end point, so the release is sent at fine itself. With
        // da equal to a the loop runs once, which makes the drag a plain click on one cell.
        const int passo = fine.x() >= inizio.x() ? 2 : -2;
        for (int x = inizio.x(); passo > 0 ? x <= fine.x() : x >= fine.x(); x += passo)
            Mouse(QEvent::MouseMove, QPoint(x, inizio.y()), Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, fine, Qt::LeftButton, Qt::NoButton);
    }
    // The middle is worked out again for the release, after whatever the press set off has run.
    void ClicDestro(int riga, int colonna)
    {
        Mouse(QEvent::MouseButtonPress, Centro(riga, colonna), Qt::RightButton, Qt::RightButton);
        Mouse(QEvent::MouseButtonRelease, Centro(riga, colonna), Qt::RightButton, Qt::NoButton);
    }
};

// Answers the number dialog with testo. The checks inside must be EXPECT, because ASSERT returns
// no value and this function has to return the dialog's result.
std::function<int(QDialog&)> NumeroCrono(const QString& testo)
{
    return [testo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmInput01"));
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)"))->setText(testo);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

// Picks an entry of the settings selector and confirms it: 0 is the months, 1 the parts of a
// month, 2 clears everything. The first two are followed by a number dialog, so NumeroCrono has to
// be queued after them.
std::function<int(QDialog&)> SceltaSelettore(int voce)
{
    return [voce](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmIndice"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifica Mesi e/o sue partizioni"));
        auto* lista = d.findChild<QListWidget*>(QStringLiteral("List1"));
        EXPECT_EQ(lista->count(), 3);
        lista->setCurrentRow(voce);
        d.findChild<QPushButton*>(QStringLiteral("cmdIndice(0)"))->click();
        return d.result();
    };
}

} // namespace

TEST(frmCrono, MarcaturaColTrascinamento)
{
    FinestraCronoProva w;
    EXPECT_EQ(w.f.windowTitle(), QStringLiteral("ELABORAZIONE CRONOPROGRAMMA"));
    EXPECT_EQ(w.G().TextMatrix(0, 4), QStringLiteral("1° Mese"));
    EXPECT_EQ(w.G().TextMatrix(0, 13), QStringLiteral("2° Mese"));
    // Periods 1–4 of the first activity.
    w.Trascina(1, 4, 7);
    // A single run takes the whole 100,00, here on columns 4 to 7.
    EXPECT_EQ(w.f.Griglia().Cella(1, ColonnaGruppo::Dati), QStringLiteral("100,00004007"));
    for (int c = 4; c <= 7; ++c)
        EXPECT_EQ(w.G().TextMatrix(1, c), QStringLiteral("X")) << c;
    EXPECT_EQ(w.G().TextMatrix(1, 8), QString());
    // A second run in the second month, then the first period unmarked again.
    w.Trascina(1, 11, 12);
    // The shares follow the lengths of the runs: four periods and two out of six give 66,67 and
    // 33,33.
    EXPECT_EQ(w.f.Griglia().Cella(1, ColonnaGruppo::Dati), QStringLiteral("066,67004007 033,33011012"));
    w.Trascina(1, 4, 4);
    // A click on a marked cell unmarks it. Three periods and two are left, so the shares become
    // 3/5 and 2/5, and the first run now starts at column 5.
    EXPECT_EQ(w.f.Griglia().Cella(1, ColonnaGruppo::Dati), QStringLiteral("060,00005007 040,00011012"));
    // Presses on the fixed columns mark nothing.
    w.Trascina(2, 2, 2);
    EXPECT_EQ(w.f.Griglia().Cella(2, ColonnaGruppo::Dati), QStringLiteral("100,00006009"));
    // The file changes only when saved.
    EXPECT_FALSE(LeggeByteProva(w.percorso).contains("060,00005007"));
    w.Pulsante("cmdSalva")->click();
    EXPECT_TRUE(LeggeByteProva(w.percorso).contains("060,00005007 040,00011012"));
}

TEST(frmCrono, PercentualeColTastoDestro)
{
    FinestraCronoProva w;
    // An unmarked cell only explains.
    Prova().risposte = {QMessageBox::Ok};
    w.ClicDestro(2, 4);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Con il clic del tasto destro del Mouse")));
    // A second interval, then 30 imposed on it through any of its cells.
    w.Trascina(2, 12, 13);
    Prova().dialoghi = {NumeroCrono(QStringLiteral("30"))};
    w.ClicDestro(2, 13);
    // Without an imposed figure the runs of four and two periods would share 66,67 and 33,33. The
    // imposed 30 is taken first and the other run gets the remaining 70.
    EXPECT_EQ(w.f.Griglia().Cella(2, ColonnaGruppo::Dati), QStringLiteral("070,00006009 030,00012013"));
    // The click was on column 13, but the figure replaces the X in the first cell of the interval.
    EXPECT_EQ(w.G().TextMatrix(2, 12), QStringLiteral("30"));
    EXPECT_EQ(w.G().CellForeColor(2, 12), ColoreQB(14));
    EXPECT_EQ(w.G().CellBackColor(2, 13), ColoreQB(1));
    // 80 more on the first would pass 100: refused, the cell as it was.
    Prova().dialoghi = {NumeroCrono(QStringLiteral("80"))};
    Prova().risposte = {QMessageBox::Ok};
    // The other interval already holds 30, and 30 + 80 is 110.
    w.ClicDestro(2, 7);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Percentuale non assegnata")));
    EXPECT_EQ(w.G().TextMatrix(2, 6), QStringLiteral("X"));
    // 0 takes the imposed percentage away.
    Prova().dialoghi = {NumeroCrono(QStringLiteral("0"))};
    w.ClicDestro(2, 12);
    // With nothing imposed, the shares go back to the lengths of the runs, 4/6 and 2/6.
    EXPECT_EQ(w.f.Griglia().Cella(2, ColonnaGruppo::Dati), QStringLiteral("066,67006009 033,33012013"));
    // The button only explains.
    Prova().risposte = {QMessageBox::Ok};
    w.Pulsante("cmdPercentuale")->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Per Assegnare una percentuale")));
}

TEST(frmCrono, VisteImportiEGraficoSenzaToccareIlContenitore)
{
    FinestraCronoProva w;
    // A copy of the container's rows, compared after each change of view: the amounts may be
    // written in the grid but never in the container.
    const QList<QStringList> prima = w.f.Griglia().righe;
    w.Pulsante("cmdGrafico(0)")->click();
    EXPECT_EQ(w.f.VistaCorrente(), frmCrono::VistaImporti);
    EXPECT_EQ(w.Pulsante("cmdGrafico(0)")->text(), QStringLiteral("Crono a Barre / Input"));
    EXPECT_FALSE(w.Pulsante("cmdSalva")->isEnabled());
    EXPECT_FALSE(w.Pulsante("cmdModifica")->isEnabled());
    // 1.000,00 spread over four periods.
    EXPECT_EQ(w.G().TextMatrix(2, 6), QStringLiteral("250,00"));
    // The heading, three activities and two rows of totals.
    ASSERT_EQ(w.G().Rows(), 6);
    EXPECT_EQ(w.G().TextMatrix(4, 0), QStringLiteral("T O T A L I   P A R Z I A L I"));
    EXPECT_EQ(w.G().TextMatrix(5, 13), QStringLiteral("1.000,00"));
    EXPECT_EQ(w.f.Griglia().righe, prima);
    // The chart from the amounts view.
    w.Pulsante("cmdGrafico(1)")->click();
    EXPECT_EQ(w.f.VistaCorrente(), frmCrono::VistaGrafico);
    EXPECT_TRUE(w.f.GraficoWidget()->isVisible());
    // The first activity's 500,00 is not counted, because it has no marked period.
    EXPECT_EQ(w.f.GraficoWidget()->Dati().totale, 1000);
    EXPECT_EQ(w.Pulsante("cmdGrafico(1)")->text(), QStringLiteral("Visualizza Importi"));
    EXPECT_TRUE(w.Pulsante("cmdModifica")->isEnabled());
    // Back to the bars: the marks as they were.
    w.Pulsante("cmdGrafico(0)")->click();
    EXPECT_EQ(w.f.VistaCorrente(), frmCrono::VistaBarre);
    EXPECT_FALSE(w.f.GraficoWidget()->isVisible());
    EXPECT_EQ(w.G().Rows(), 4);
    EXPECT_EQ(w.G().TextMatrix(2, 6), QStringLiteral("X"));
    EXPECT_EQ(w.f.Griglia().righe, prima);
    // A schedule without amounts has no chart.
    for (int r = 1; r <= w.f.Griglia().Righe(); ++r)
        w.f.Griglia().ImpostaCella(r, ColonnaGruppo::Importi, QString());
    Prova().risposte = {QMessageBox::Ok};
    w.Pulsante("cmdGrafico(1)")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile eseguire il grafico per mancanza di importi"));
    EXPECT_EQ(w.f.VistaCorrente(), frmCrono::VistaBarre);
}

TEST(frmCrono, ResocontoELavoratori)
{
    FinestraCronoProva w;
    w.Pulsante("cmdResoconto")->click();
    EXPECT_EQ(w.f.VistaCorrente(), frmCrono::VistaResoconto);
    GrigliaFlex& r = *w.f.GrigliaResoconto();
    EXPECT_TRUE(r.isVisible());
    EXPECT_FALSE(w.G().isVisible());
    EXPECT_FALSE(w.Pulsante("cmdOK")->isEnabled());
    EXPECT_FALSE(w.Pulsante("cmdAnnulla")->isEnabled());
    EXPECT_FALSE(w.Pulsante("cmdGrafico(1)")->isEnabled());
    // Periods 3–6: 24 days; three workers read from the file: 72 man-days.
    EXPECT_EQ(r.TextMatrix(2, 3), QStringLiteral("24"));
    // 24 days over four periods are six a period, so five parts make a month of 30 days.
    EXPECT_EQ(r.TextMatrix(2, 4), QStringLiteral("3"));
    // Man-days are days times workers, 24 x 3, written with a point where the amounts use a comma.
    EXPECT_EQ(r.TextMatrix(2, 5), QStringLiteral("72.00"));
    EXPECT_EQ(r.TextMatrix(4, 0), QStringLiteral("TOTALE  Giorni / Uomini Giorno"));
    EXPECT_EQ(r.TextMatrix(4, 3), QStringLiteral("24"));
    // The edit box lies over the first workers cell; typing recomputes.
    auto* box = w.f.findChild<QLineEdit*>(QStringLiteral("txtLavoratori"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    r.SetRow(2);
    w.f.ScriveLavoratori(2, QStringLiteral("5"));
    EXPECT_EQ(r.TextMatrix(2, 5), QStringLiteral("120.00"));
    EXPECT_EQ(r.TextMatrix(4, 5), QStringLiteral("120.00"));
    // The list of workers counts from 0, so grid row 2 is entry 1.
    EXPECT_EQ(w.f.Griglia().lavoratori.value(1), QStringLiteral("5"));
    w.Pulsante("cmdGrafico(0)")->click();
    EXPECT_EQ(w.f.VistaCorrente(), frmCrono::VistaBarre);
    EXPECT_FALSE(box->isVisible());
}

TEST(frmCrono, ImpostazioniMesiPartiEAzzeraTutto)
{
    FinestraCronoProva w;
    // Ten parts a month: periods 3–6 of five become 5–12 of ten.
    Prova().dialoghi = {SceltaSelettore(1), NumeroCrono(QStringLiteral("10"))};
    w.Pulsante("cmdModifica")->click();
    EXPECT_EQ(w.f.Griglia().PartiMese, 10);
    // Four columns, 0 to 3, come before the periods: 4 + 2 x 10. With three months below it is 4 +
    // 3 x 10 = 34.
    EXPECT_EQ(w.G().Cols(), 24);
    // Periods 5 to 12 stand on columns 8 to 15, three further on.
    EXPECT_EQ(w.f.Griglia().Cella(2, ColonnaGruppo::Dati), QStringLiteral("100,00008015"));
    EXPECT_EQ(w.G().TextMatrix(2, 8), QStringLiteral("X"));
    // Three months.
    Prova().dialoghi = {SceltaSelettore(0), NumeroCrono(QStringLiteral("3"))};
    w.Pulsante("cmdModifica")->click();
    EXPECT_EQ(w.f.Griglia().MesiCrono, 3);
    EXPECT_EQ(w.G().Cols(), 34);
    // Cancelled in the selector: nothing.
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdIndice(1)"))->click();
        return d.result();
    }};
    w.Pulsante("cmdModifica")->click();
    EXPECT_EQ(w.G().Cols(), 34);
    // Clearing everything deletes the file after the question.
    Prova().dialoghi = {SceltaSelettore(2)};
    Prova().risposte = {QMessageBox::Yes};
    w.Pulsante("cmdModifica")->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Attenzione ! questa operazione elimina")));
    EXPECT_FALSE(QFileInfo::exists(w.percorso));
    EXPECT_EQ(w.f.Griglia().Righe(), 2);
    EXPECT_EQ(w.G().Rows(), 3);
}

TEST(frmCrono, OKSalvaAnnullaNo)
{
    {
        // Each case has its own block because both fixtures use the same file: the first window
        // must be gone before the second writes it again.
        FinestraCronoProva w;
        const QByteArray prima = LeggeByteProva(w.percorso);
        w.Trascina(1, 4, 5);
        w.Pulsante("cmdAnnulla")->click();
        EXPECT_EQ(w.f.result(), QDialog::Rejected);
        EXPECT_EQ(LeggeByteProva(w.percorso), prima);
        // Closing empties the container whichever button is used, so what was marked must be
        // looked for in the file.
        EXPECT_EQ(w.f.Griglia().PartiMese, 0);
    }
    {
        FinestraCronoProva w;
        w.Trascina(1, 4, 5);
        // From the amounts view O.K. goes back to the bars first.
        w.Pulsante("cmdGrafico(0)")->click();
        w.Pulsante("cmdOK")->click();
        EXPECT_EQ(w.f.result(), QDialog::Accepted);
        EXPECT_TRUE(LeggeByteProva(w.percorso).contains("100,00004005\r\n500,00"));
        EXPECT_EQ(w.f.Griglia().PartiMese, 0);
    }
}

TEST(frmCrono, FileDanneggiatoNonApreLaFinestra)
{
    // The fixture is not used here, since it expects the load to succeed.
    const QString computo = CartellaProva() + QStringLiteral("/Danneggiato_Vlm/Progetto01");
    QDir().mkpath(QFileInfo(computo).absolutePath());
    SlotCorrente = 1;
    PercorsoCorrente = computo;
    // The heading promises ten periods, but the file stops before the period lines of its first
    // activity.
    const QByteArray troncato = "\"2/5\"\r\nALLESTIMENTO CANTIERE\r\n\r\n\r\n";
    ScriveByteProva(computo + QStringLiteral("_Crn"), troncato);
    // A value no mode would have, to show that a failed opening leaves ModoScambio as it was.
    ModoScambio = QStringLiteral("prima");
    Prova().risposte = {QMessageBox::Ok};
    MostraCrono(nullptr);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il raggruppamento chiamato non verrà caricato perchè risulta danneggiato."));
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
    EXPECT_EQ(ModoScambio, QStringLiteral("prima"));
    EXPECT_EQ(LeggeByteProva(computo + QStringLiteral("_Crn")), troncato);
}

TEST(frmCrono, DocumentiOffertiSecondoLaVista)
{
    FinestraCronoProva w;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    QStringList note;
    // Notes the text of the offer and declines it. note is captured by reference, so the four
    // queued copies fill the same list.
    const auto offerta = [&note](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        note << d.findChild<QLabel*>(QStringLiteral("lbNote"))->text();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi = {offerta, offerta, offerta, offerta};
    w.Pulsante("cmdStampa")->click();
    w.Pulsante("cmdGrafico(1)")->click();
    w.Pulsante("cmdModifica")->click(); // in the chart it writes the chart document
    w.Pulsante("cmdGrafico(0)")->click();
    w.Pulsante("cmdResoconto")->click();
    w.Pulsante("cmdStampa")->click();
    w.Pulsante("cmdGrafico(0)")->click();
    // The first click only leaves the summary for the bars; this second one goes on to the
    // amounts.
    w.Pulsante("cmdGrafico(0)")->click();
    w.Pulsante("cmdStampa")->click();
    ASSERT_EQ(note.size(), 4);
    EXPECT_TRUE(note[0].contains(QStringLiteral("Progetto01_CronoBarre.Rtf")));
    EXPECT_TRUE(note[1].contains(QStringLiteral("Progetto01_CronoGrafic.Rtf")));
    EXPECT_TRUE(note[1].contains(QStringLiteral("immagine del Crono Programma")));
    EXPECT_TRUE(note[2].contains(QStringLiteral("Progetto01_UominiDì.Rtf")));
    EXPECT_TRUE(note[3].contains(QStringLiteral("Progetto01_CronoImporti.Rtf")));
}

TEST(frmCrono, SegniRimessiDaiGettoni)
{
    FinestraCronoProva w;
    // A row given back with its tokens only: its cells marked from them, shown as bars.
    w.f.ColoreCellaSel(0, 1, QStringLiteral("060,00004005 040,00008008"));
    // The tokens name columns 4 to 5 and 8 to 8. The marks must be in the container as well as in
    // the grid, and column 6 between the runs stays empty.
    for (int c : {4, 5, 8}) {
        EXPECT_EQ(w.f.Griglia().Cella(1, c), QStringLiteral("X")) << c;
        EXPECT_EQ(w.G().TextMatrix(1, c), QStringLiteral("X")) << c;
        EXPECT_EQ(w.G().CellBackColor(1, c), ColoreQB(1)) << c;
    }
    EXPECT_EQ(w.G().TextMatrix(1, 6), QString());
    // Empty tokens change nothing; "/" only colours again.
    w.f.ColoreCellaSel(0, 0, QString());
    w.f.ColoreCellaSel(2, 0, QStringLiteral("/"));
    EXPECT_EQ(w.G().CellForeColor(2, 6), ColoreQB(14));
    EXPECT_EQ(w.f.Griglia().Cella(2, 4), QString());
}
