// The quantity check window driven offscreen on the sample work: filters from the options and
// from the header, the merged cells, the way back to the worksheet, the bill of reference, and
// the print as LibreOffice Writer reads it.

#include "SupportoQuantitaSal.h"
#include "accounting/ModelloControlloQuantita.h"
#include "accounting/StampaControlloQuantita.h"
#include "accounting/finestre/frmControlloQuantita.h"
#include "core/TestoFile.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A wrong name is reported with the name itself and null is still returned, so callers that use
// the result at once must pass an existing object name, index in brackets included, as in
// "Command1(0)".
QPushButton* PulsanteControllo(QWidget& w, const QString& nome)
{
    QPushButton* p = w.findChild<QPushButton*>(nome);
    EXPECT_TRUE(p) << nome.toStdString();
    return p;
}

// A missing label yields an empty string but also a recorded failure, so it can't pass for a label
// whose caption is really empty.
QString TestoEtichettaControllo(QWidget& w, const QString& nome)
{
    const QLabel* l = w.findChild<QLabel*>(nome);
    EXPECT_TRUE(l) << nome.toStdString();
    return l ? l->text() : QString();
}

// The result holds model row numbers. Filters hide rows in the view and leave the model whole, so
// a number means the same row under every filter.
QList<int> RigheMostrateControllo(QTableView* t)
{
    QList<int> righe;
    for (int i = 0; i < t->model()->rowCount(); ++i) {
        if (!t->isRowHidden(i))
            righe << i;
    }
    return righe;
}

// cartella must stay declared before sal, whose initializer uses it. The constructor's lambda
// captures this, so the object must stay where it was built and outlive the windows that use its
// links.
struct LavoroControlloFinestra {
    QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Finestra_Vlm"));
    ProvaQuantitaSal::SalAperto sal{cartella + QStringLiteral("/SAL_03")};
    CollegamentiControlloQuantita collegamenti;

    LavoroControlloFinestra()
    {
        ComputiRiferimento(1, 1) = cartella + QStringLiteral("/Progetto01");
        // Slot number to path. SAL_01 is left out, which is what gives RitornoAlFoglio a row whose
        // statement isn't open.
        collegamenti.computiAperti = [this] {
            return QMap<int, QString>{{1, cartella + QStringLiteral("/SAL_03")},
                                      {2, cartella + QStringLiteral("/SAL_02")}};
        };
    }
};

} // namespace

TEST(frmControlloQuantita, FiltriIntestazioneECelleUnite)
{
    LavoroControlloFinestra lavoro;
    frmControlloQuantita f(lavoro.collegamenti);
    f.ControlloGlobale(2, 2);
    f.show();
    auto* griglia = f.findChild<QTableView*>(QStringLiteral("FGrid1"));
    // Fatal, because the pointer is used without a check from here on.
    ASSERT_TRUE(griglia);
    EXPECT_EQ(TestoEtichettaControllo(f, QStringLiteral("Label5")), QStringLiteral("Sal_03"));
    EXPECT_EQ(TestoEtichettaControllo(f, QStringLiteral("Label2")), QStringLiteral("Progetto01"));
    EXPECT_EQ(TestoEtichettaControllo(f, QStringLiteral("Label3(1)")), QLatin1Char(' ') + PercorsoCorrente);
    // The current article's row (A.1 of SAL_03) entered, its button shown.
    EXPECT_EQ(f.RigaSelezionata(), 2);
    EXPECT_TRUE(PulsanteControllo(f, QStringLiteral("cmdRigoComputo"))->isVisible());
    EXPECT_EQ(TestoEtichettaControllo(f, QStringLiteral("Label7")), QStringLiteral("A.1\nT1"));
    // An article's figures once, over its rows.
    EXPECT_EQ(griglia->rowSpan(0, ColonneControllo::Eccedenze), 3);
    EXPECT_EQ(griglia->model()->index(0, ColonneControllo::Eccedenze).data().toString(), QStringLiteral("2.00"));
    // The rows under a merged cell are empty in the model too: the figure sits in row 0 and the
    // span of 3 covers rows 0 to 2.
    EXPECT_EQ(griglia->model()->index(1, ColonneControllo::Eccedenze).data().toString(), QString());
    // The first price list takes rows 0 to 14 of the table's 18.
    EXPECT_EQ(griglia->rowSpan(0, ColonneControllo::Tariffa), 15);
    EXPECT_EQ(griglia->model()->headerData(ColonneControllo::Resti, Qt::Horizontal).toString(),
              QStringLiteral("Resti\nContabili"));

    f.findChild<QRadioButton*>(QStringLiteral("Option1(2)"))->click();
    EXPECT_EQ(f.Filtro(), FiltroControllo::InEccedenza);
    // Row 1 has an empty excess cell and is still shown: the filter goes by the article, so A.1
    // keeps its rows 0, 1 and 2 together.
    EXPECT_EQ(RigheMostrateControllo(griglia), QList<int>({0, 1, 2, 8, 14, 15, 16, 17}));
    EXPECT_EQ(f.RigaSelezionata(), 2);

    // The header: "Resti Contabili" and "Eccedenze" choose their filter and switch it back off,
    // any other column shows everything.
    QHeaderView* testata = griglia->horizontalHeader();
    // The order of the steps matters, since each starts from the filter the one before left. From
    // "in excess", the first press on Resti gives 7 rows, the second press finds that filter on
    // and returns to all 18, then Eccedenze gives 8 and Articolo 18 again.
    const struct Passo {
        int colonna;
        FiltroControllo filtro;
        int mostrate;
        const char* opzione;
    } passi[] = {
        {ColonneControllo::Resti, FiltroControllo::ConResto, 7, "Option1(1)"},
        {ColonneControllo::Resti, FiltroControllo::Tutti, 18, "Option1(0)"},
        {ColonneControllo::Eccedenze, FiltroControllo::InEccedenza, 8, "Option1(2)"},
        {ColonneControllo::Articolo, FiltroControllo::Tutti, 18, "Option1(0)"},
    };
    for (const Passo& p : passi) {
        // Emitting the signal stands in for a mouse press, so the test doesn't depend on where the
        // column lies on screen.
        emit testata->sectionPressed(p.colonna);
        EXPECT_EQ(f.Filtro(), p.filtro) << p.colonna;
        EXPECT_EQ(RigheMostrateControllo(griglia).size(), p.mostrate) << p.colonna;
        // The radio buttons must follow a choice made from the header, or the two controls would
        // show different filters.
        EXPECT_TRUE(f.findChild<QRadioButton*>(QString::fromUtf8(p.opzione))->isChecked()) << p.opzione;
    }
    // Under "with remainder" the price list is merged from its first shown row.
    emit testata->sectionPressed(ColonneControllo::Resti);
    // Spans are worked out again for each filter and count model rows, hidden ones included: 8
    // runs from row 6 to row 13, although this filter shows only 7 rows in all.
    EXPECT_EQ(griglia->rowSpan(6, ColonneControllo::Tariffa), 8);

    // A key from the summary view selects its row and keeps the bill of reference fixed.
    EXPECT_EQ(f.RigoCorrente(QStringLiteral("T1B.10115")), 6);
    EXPECT_EQ(f.RigaSelezionata(), 6);
    // The answer is queued before the click because the message is raised and answered inside the
    // call.
    Prova().risposte = {QMessageBox::Ok};
    f.Label2_Click();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiControlloQuantita::RiferimentoDalRiepilogo);
}

TEST(frmControlloQuantita, RitornoAlFoglio)
{
    LavoroControlloFinestra lavoro;
    {
        // A row of SAL_02, open in slot 2 beside the current SAL_03.
        frmControlloQuantita f(lavoro.collegamenti);
        f.ControlloGlobale(2, 2);
        f.show();
        // ModoScambio is shared and outlives the window, so each block sets it again; the value
        // checked afterwards can then only come from the button.
        ModoScambio = Modo::Computo;
        f.VaiAllaRiga(4);
        PulsanteControllo(f, QStringLiteral("Command1(0)"))->click();
        // Row 4 belongs to another open bill, so the answer starts with a slash and its slot, 2,
        // followed by chapter 1 and code row 3. Row 5 below, in the current bill, gives two
        // numbers and no leading slash.
        EXPECT_EQ(ModoScambio, QStringLiteral("/2/1/3"));
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    {
        // A row of the current bill: chapter and code row only.
        frmControlloQuantita f(lavoro.collegamenti);
        f.ControlloGlobale(2, 2);
        f.show();
        ModoScambio = Modo::Computo;
        f.VaiAllaRiga(5);
        PulsanteControllo(f, QStringLiteral("Command1(0)"))->click();
        EXPECT_EQ(ModoScambio, QStringLiteral("1/1"));
    }
    {
        // SAL_01 is not open: said from the worksheet, and the window stays.
        frmControlloQuantita f(lavoro.collegamenti);
        f.ControlloGlobale(2, 2);
        f.show();
        ModoScambio = Modo::Computo;
        f.VaiAllaRiga(0);
        Prova().risposte = {QMessageBox::Ok};
        PulsanteControllo(f, QStringLiteral("Command1(0)"))->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggioSalNonCaricato(1));
        EXPECT_TRUE(f.isVisible());
        // A refused jump must leave the exchange value as it was.
        EXPECT_EQ(ModoScambio, Modo::Computo);
        // "Chiude" answers nothing; the red button selects the current article and closes.
        PulsanteControllo(f, QStringLiteral("Command1(1)"))->click();
        EXPECT_EQ(ModoScambio, Modo::Vuoto);
        EXPECT_FALSE(f.isVisible());
        // The same window is shown again without another ControlloGlobale: closing it keeps the
        // table and the current article's row.
        f.show();
        f.VaiAllaRiga(7);
        PulsanteControllo(f, QStringLiteral("cmdRigoComputo"))->click();
        // Row 7 was selected just before, so 2 shows that the button moved the selection back.
        EXPECT_EQ(f.RigaSelezionata(), 2);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST(frmControlloQuantita, CambioDelComputoDiRiferimento)
{
    LavoroControlloFinestra lavoro;
    int chiamate = 0;
    // The lambda captures by reference, so chiamate and lavoro must outlive the window. It changes
    // the reference path and empties QuantitaRiferimento together, so that nothing held for the
    // earlier bill enters the new build.
    lavoro.collegamenti.gestioneRiferimenti = [&](QWidget*) {
        ++chiamate;
        ComputiRiferimento(1, 1) = lavoro.cartella + QStringLiteral("/Variante01");
        QuantitaRiferimento.clear();
    };
    frmControlloQuantita f(lavoro.collegamenti);
    f.ControlloGlobale(2, 2);
    f.show();
    EXPECT_EQ(f.Tabella().Testo(0, ColonneControllo::Previste), QStringLiteral("10.00"));
    f.Label2_Click();
    EXPECT_EQ(chiamate, 1);
    EXPECT_EQ(TestoEtichettaControllo(f, QStringLiteral("Label2")), QStringLiteral("Variante01"));
    // Built anew: nothing planned any more, A.1 all in excess; the current row kept.
    EXPECT_EQ(f.Tabella().Testo(0, ColonneControllo::Previste), QStringLiteral("0.00"));
    // With Progetto01 the excess of A.1 was 12.00 - 10.00 = 2.00; with 0.00 planned it is the
    // whole 12.00.
    EXPECT_EQ(f.Tabella().Testo(0, ColonneControllo::Eccedenze), QStringLiteral("12.00"));
    EXPECT_EQ(f.RigaSelezionata(), 2);

    // An empty table on a later build keeps the captions.
    lavoro.collegamenti.ingressi = [](int, int) {
        // Inputs with names but no rows, which lead to an empty table.
        IngressiControllo i;
        i.computoRiferimento = QStringLiteral("Altro");
        i.salAttivo = 9;
        return i;
    };
    frmControlloQuantita vuota(lavoro.collegamenti);
    vuota.ControlloGlobale(0, 0);
    // The label stays empty instead of showing "Altro": with no rows the captions aren't written.
    EXPECT_EQ(TestoEtichettaControllo(vuota, QStringLiteral("Label2")), QString());
    // This window is not shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the button itself is hidden.
    EXPECT_FALSE(PulsanteControllo(vuota, QStringLiteral("cmdRigoComputo"))->isVisibleTo(&vuota));
}

TEST(frmControlloQuantita, StampaLettaDaLibreOffice)
{
    LavoroControlloFinestra lavoro;
    // The print goes through this temporary path, so the path and its folder must be ready before
    // the button is pressed.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    frmControlloQuantita f(lavoro.collegamenti);
    f.ControlloGlobale(2, 2);
    f.show();
    // The options dialog is answered with Rejected, and a printed file is still expected
    // afterwards.
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        return int(QDialog::Rejected);
    }};
    PulsanteControllo(f, QStringLiteral("Command1(2)"))->click();
    ASSERT_FALSE(f.UltimaStampa().isEmpty());
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmOpzioniStampe")});
    EXPECT_EQ(NomeTabellaRiassuntiva(PercorsoCorrente), QStringLiteral("SAL_03_TabellaRiassuntiva.Rtf"));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "soffice non trovato: il comando delle prove installa libreoffice-writer-nogui";
    const QString cartella = CartellaProva() + QStringLiteral("/controllo-lo");
    // Emptying the folder keeps a Tabella.txt from an earlier run from passing as this one's
    // result, and QFile::copy fails if its target already exists.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString documento = cartella + QStringLiteral("/Tabella.rtf");
    ASSERT_TRUE(QFile::copy(f.UltimaStampa(), documento));
    QProcess p;
    // Error output is merged in so that the message of a failed conversion shows all that soffice
    // wrote.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A profile of its own keeps the conversion apart from the user's settings and from a soffice
    // already running.
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=")
                 + QUrl::fromLocalFile(CartellaProva() + QStringLiteral("/profilo-controllo")).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), cartella, documento});
    ASSERT_TRUE(p.waitForStarted());
    // Five minutes, in milliseconds; Qt's default of 30 seconds may be too short for a first start
    // that has to create the profile.
    ASSERT_TRUE(p.waitForFinished(300000)) << "soffice non ha finito";
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(cartella + QStringLiteral("/Tabella.txt"), byte)) << p.readAll().toStdString();
    QString testo = QString::fromUtf8(byte);
    testo.remove(QChar(0xFEFF));
    // Non-breaking spaces are replaced first because \s, without the Unicode option, doesn't match
    // them.
    testo.replace(QChar(0xA0), QLatin1Char(' '));
    // Cells and lines collapse into one run of words, so the checks don't depend on table layout.
    // For A.1 that gives 10.00 planned, 12.00 counted, 2.00 in excess, 20.00 per cent, then the
    // row quantities 4.00, 3.00 and 5.00, which add up to 12.00, statements 1 2 3 and chapters 1 1
    // 2.
    testo.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // Per price list its name, then per article its figures and its rows' quantities,
    // statements and chapters, one under the other.
    for (const char* atteso :
         {"T1", "NP", "Articoli", "Unità di Misura", "Quantità Previste", "Quantità Contabilizzate", "Resti Contabili",
          "Eccedenze", "S.A.L.", "Cap.", "A.1 m3 10.00 12.00 2.00 20.00 4.00 3.00 5.00 1 2 3 1 1 2",
          "B.1 m 20.00 20.00 = = 8.00 6.00 6.00", "007 B.10 m 5.00 3.00 2.00 40.00 1.00 2.00",
          "D.1 m2 2.00 5.00 3.00 > 100 5.00", "P.1->B.1 m 8.00 4.00 4.00 50.00", "PQ.1 % 100.00 6.00 94.00 94.00",
          "SenzaCodice", "CorpiDopera", "C.1 cad 0.00 1.00 1.00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}
