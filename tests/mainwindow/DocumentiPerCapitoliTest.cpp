// The bill printed as a SAL-type document "distinto per Capitoli": the choice offered only
// with "S.A.L." and more than one chapter, and the summary printed chapter by chapter in its
// stead, offered under the summary's own name; unticked, the SAL-type document as before.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/ControlloRtf.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Drives the documents dialog of an open bill and checks which document is then offered.
// StampaComeSalPerCapitoli queues two handlers, then presses the main window's button: the first
// handler works the documents dialog, the second reads the paths of the offer. Both write into one
// StampaPerCapitoliProva by reference, which the tests read once the press has returned. The three
// flags start opposite to what the two-chapter test expects, so a handler that never ran makes
// that test fail.
struct StampaPerCapitoliProva {
    bool visibileConRegistro = true;
    bool visibileConSal = false;
    bool abilitato = false;
    QString definitivo;
    QString temporaneo;
};

// The documents dialog: "S.A.L." chosen, "distinto per Capitoli" ticked as asked, "Crea
// documento di stampa come:"; then the offer of what was written.
void StampaComeSalPerCapitoli(frmMDI& f, bool perCapitoli, StampaPerCapitoliProva& esito, bool schermate = false)
{
    // Emptied so that the list holds the dialogs of this call alone; the two-chapter test compares
    // it whole.
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [&esito, perCapitoli, schermate](QDialog& d) {
        auto* check1 = d.findChild<QCheckBox*>(QStringLiteral("Check1"));
        EXPECT_NE(check1, nullptr);
        if (!check1)
            return int(QDialog::Rejected);
        // isVisibleTo tells whether the box would show if the dialog did, so it works here before
        // d.show(). This reading comes before "S.A.L." is chosen and so reflects the choice the
        // dialog opened with.
        esito.visibileConRegistro = check1->isVisibleTo(&d);
        d.findChild<QRadioButton*>(QStringLiteral("Option2(1)"))->setChecked(true);
        esito.visibileConSal = check1->isVisibleTo(&d);
        esito.abilitato = check1->isEnabled();
        // click() toggles, so it is used only when the state differs from the one asked; unlike
        // setChecked it also emits clicked, as a user's press does.
        if (check1->isChecked() != perCapitoli && check1->isEnabled())
            check1->click();
        if (schermate) {
            // The tab of the bill with the choice in sight, whole at both sizes.
            const QString cartella =
                qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
            QDir().mkpath(cartella);
            d.show();
            for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
                // The size asked is cut to the dialog's maximum, then raised to its minimum hint:
                // with a maximum of 1000x700, 1280x800 becomes 1000x700. The file name keeps the
                // size asked, not the one obtained.
                d.resize(misura.boundedTo(d.maximumSize()).expandedTo(d.minimumSizeHint()));
                // Pending layout and paint events are handled first, so that the position read
                // next belongs to the new size.
                QApplication::processEvents();
                // Mapped to the dialog because the box's own position is relative to its parent.
                const QRect dove(check1->mapTo(&d, QPoint(0, 0)), check1->size());
                EXPECT_TRUE(d.rect().contains(dove)) << misura.width();
                EXPECT_TRUE(d.grab().save(
                    cartella
                    + QStringLiteral("/documenti-per-capitoli-%1x%2.png").arg(misura.width()).arg(misura.height())));
            }
            d.hide();
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdCome"))->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [&esito](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        // With a dialog of another type the cast gives null and the paths are left as they were,
        // to be caught by the caller's checks on the ending.
        if (auto* offerta = dynamic_cast<frmOpzioniStampe*>(&d)) {
            esito.definitivo = offerta->Dati().definitivo;
            esito.temporaneo = offerta->Dati().temporaneo;
        }
        return int(QDialog::Rejected);
    };
    // Pressed last: the click runs its slots directly, so both handlers must already be queued, in
    // the order in which the dialogs appear.
    f.findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->click();
}

} // namespace

TEST(DocumentiPerCapitoli, IlComputoComeSalDistintoPerCapitoliEIlRiepilogoStampato)
{
    CartelleAvvio cartelle("documenti-per-capitoli");
    // Chapter 1: a lump-sum price of 1500; chapter 2: 9 + 13.5 m3 at 10.50, 236.25.
    const auto g = ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 1, 2);
    auto f = ProvaFoglio::Avvia();
    FrmDati* foglio = ProvaFoglio::Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);

    StampaPerCapitoliProva esito;
    // Only this call asks for the screenshots; the unticked one below goes without.
    StampaComeSalPerCapitoli(*f, true, esito, true);
    EXPECT_FALSE(esito.visibileConRegistro);
    EXPECT_TRUE(esito.visibileConSal);
    EXPECT_TRUE(esito.abilitato);
    // The summary prints off screen: only the offer shows, under the summary's name.
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"FrmDocumenti", "frmOpzioniStampe"}));
    EXPECT_TRUE(esito.definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Progetto01_Rpg.Rtf")))
        << esito.definitivo.toStdString();
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(esito.temporaneo, byte));
    EXPECT_EQ(VerificaRtf(byte), QString());

    const QString cartella = CartellaProva() + QStringLiteral("/per-capitoli-lo");
    // Emptied first so that a text left by an earlier run cannot satisfy the checks, and because
    // QFile::copy refuses to overwrite an existing file.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString documento = cartella + QStringLiteral("/Progetto01_Rpg.rtf");
    ASSERT_TRUE(QFile::copy(esito.temporaneo, documento));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("txt:Text (encoded):UTF8"), cartella));
    // simplified() turns each run of tabs, line breaks and spaces into one space, so a phrase laid
    // out over cells or lines is still found.
    const QString testo = TestoConvertito(cartella + QStringLiteral("/Progetto01_Rpg.txt")).simplified();
    // The last figure is the total of both chapters: 1.500,00 + 236,25 = 1.736,25. Quantities are
    // looked for with a decimal point, amounts with a comma.
    for (const char* atteso :
         {"Capitolo 1 opere murarie", "Capitolo 2 opere murarie", "E.1.1", "E.2.1", "22.50", "1.500,00", "236,25",
          "S O M M A N O", "Riepilogo Capitoli", "I M P O R T I", "1.736,25"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

    // Unticked: the SAL-type document of the bill.
    StampaComeSalPerCapitoli(*f, false, esito);
    // The same esito is used again: a path left over from the first call would end in _Rpg.Rtf and
    // fail here.
    EXPECT_TRUE(esito.definitivo.endsWith(QStringLiteral("/AttiDefinitivi/SAL01.Rtf")))
        << esito.definitivo.toStdString();

    // The answer is set before the command runs, ready for a question about saving when the bill
    // closes.
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

// With a single chapter the box stays hidden even under "S.A.L.". The helper is still asked for
// the chapter version, yet the SAL-type document must come out.
TEST(DocumentiPerCapitoli, UnSoloCapitoloNonOffreLaScelta)
{
    CartelleAvvio cartelle("documenti-un-capitolo");
    const auto g = ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 1, 2);
    auto f = ProvaFoglio::Avvia();
    ASSERT_NE(ProvaFoglio::Apre(*f, g.percorso), nullptr);
    StampaPerCapitoliProva esito;
    StampaComeSalPerCapitoli(*f, true, esito);
    EXPECT_FALSE(esito.visibileConSal);
    EXPECT_TRUE(esito.definitivo.endsWith(QStringLiteral("/AttiDefinitivi/SAL01.Rtf")))
        << esito.definitivo.toStdString();
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
