// The quantity check reached from the main window's statement indicator: shown over the
// worksheet's current article, and the row chosen there made current in the worksheet.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(ControlloQuantitaFoglio, DallIndicatoreAlRigoScelto)
{
    CartelleAvvio cartelle("controllo-quantita");
    const ProvaFoglio::ComputoGenerato g =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/SAL_01")), 2, 3, 2);
    auto f = ProvaFoglio::Avvia();
    FrmDati* foglio = ProvaFoglio::Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // The statement has no bill of reference here: what the window says of it is not checked.
    Prova().messaggiQualsiasi = true;
    const int scelto = g.righiCodice.value(1);
    ASSERT_GT(scelto, 0);
    Prova().dialoghi.append([scelto](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmControlloQuantit\u00e0"));
        // The user goes to an article of chapter 1 of this bill.
        ModoScambio = QStringLiteral("1/%1").arg(scelto);
        return int(QDialog::Accepted);
    });
    auto* indicatore = f->findChild<QLineEdit*>(QStringLiteral("txtSal"));
    ASSERT_NE(indicatore, nullptr);
    const QPointF punto(2, 2);
    QMouseEvent rilascio(QEvent::MouseButtonRelease, punto, indicatore->mapToGlobal(punto), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(indicatore, &rilascio);
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmControlloQuantit\u00e0")});
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 1);
    EXPECT_EQ(foglio->Vista().RgAttivo, scelto);
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}

// A row of an earlier statement open read-only: its window comes forward on the chosen row.
TEST(ControlloQuantitaFoglio, AlRigoDiUnAltroComputoAperto)
{
    CartelleAvvio cartelle("controllo-quantita-altro");
    const ProvaFoglio::ComputoGenerato primo =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/SAL_01")), 2, 3, 2);
    const ProvaFoglio::ComputoGenerato secondo =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/SAL_02")), 2, 3, 2);
    auto f = ProvaFoglio::Avvia();
    FrmDati* attivo = ProvaFoglio::Apre(*f, secondo.percorso);
    ASSERT_NE(attivo, nullptr);
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
        d.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    FrmDati* precedente = ProvaFoglio::Apre(*f, primo.percorso);
    ASSERT_NE(precedente, nullptr);
    ASSERT_NE(precedente, attivo);
    const int slotPrecedente = SlotCorrente;
    ASSERT_GE(slotPrecedente, 2);
    Prova().messaggiQualsiasi = true;
    const int scelto = primo.righiCodice.value(1);
    ASSERT_GT(scelto, 0);
    Prova().dialoghi.append([scelto, slotPrecedente](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmControlloQuantit\u00e0"));
        ModoScambio = QStringLiteral("/%1/1/%2").arg(slotPrecedente).arg(scelto);
        return int(QDialog::Accepted);
    });
    attivo->GriglieRiepilogo(1);
    EXPECT_EQ(precedente->Dati().CapitoloAttivo, 1);
    EXPECT_EQ(precedente->Vista().RgAttivo, scelto);
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
}
