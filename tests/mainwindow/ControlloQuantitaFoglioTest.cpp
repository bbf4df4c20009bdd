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
