// The grouping windows reached as the user reaches them: the fee association from the main
// window's first button in fee mode, and the grouping editor from the schedule window.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "chapters/Raggruppamenti.h"
#include "chapters/ScambioParcella.h"
#include "chapters/finestre/frmAssociazioni.h"
#include "chapters/finestre/frmCrono.h"
#include "chapters/finestre/frmCrono1.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/GrigliaFlex.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fee mode for one test, left whatever the test's outcome.
struct ParcellaPerProvaGruppi {
    ParcellaPerProvaGruppi() { ModoParcella = true; }
    ~ParcellaPerProvaGruppi() { ModoParcella = false; }
};

} // namespace

TEST(CollegamentiGruppi, AssociazioneParcellaSulComputoApertoScriveGliImporti)
{
    CartelleAvvio cartelle("gruppi-parcella");
    auto f = ProvaFoglio::Avvia();
    const ProvaFoglio::ComputoGenerato computo =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 2, 1);
    FrmDati* foglio = ProvaFoglio::Apre(*f, computo.percorso);
    ASSERT_NE(foglio, nullptr);
    // The fee program's list of categories, which the new fee grouping follows.
    ScriveFileProva(PercorsoElencoParcella(),
                    {QStringLiteral("E.01 Edilizia"), QStringLiteral("S.03 Strutture"), QStringLiteral("###")});
    const ParcellaPerProvaGruppi parcella;
    auto* pulsante = f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"));
    ASSERT_NE(pulsante, nullptr);
    f->AggiornaCollegamenti();
    ASSERT_TRUE(pulsante->isEnabled());

    // The assignment window works on the open bill: every item of it is offered, and all of
    // them go to the first category.
    int offerte = 0;
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [&offerte](QDialog& d) {
        auto& finestra = dynamic_cast<frmAssociazioni&>(d);
        EXPECT_EQ(ModoScambio, QString(Modo::Pcl));
        offerte = finestra.Lista(0)->Rows() - 1;
        finestra.LbSel_Click(0);
        finestra.cmdSposta_Click(0);
        finestra.cmdOK_Click(0);
        return int(QDialog::Accepted);
    };
    Prova().risposte << QMessageBox::No; // no print of the list
    pulsante->click();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmAssociazioni")});
    EXPECT_GT(offerte, 0);
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));

    // The bill's fee grouping and the answer to the fee program are written.
    EXPECT_TRUE(QFileInfo::exists(computo.percorso + QStringLiteral("_Pcl")));
    RisultatoParcella risultato;
    Messaggi messaggi;
    ASSERT_TRUE(LeggeImportiParcella(FileImportiParcella(), risultato, messaggi));
    ASSERT_EQ(risultato.importi.size(), 2);
    EXPECT_FALSE(risultato.importi.at(0).isEmpty());
    EXPECT_EQ(risultato.importi.at(1), QString());
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);

    // Without the association the button stays visible but disabled.
    Servizi().AssociazioneParcella = nullptr;
    f->AggiornaCollegamenti();
    EXPECT_FALSE(pulsante->isEnabled());
}

TEST(CollegamentiGruppi, EditoreDeiGruppiDalCronoprogrammaScriveIlFile)
{
    CartelleAvvio cartelle("gruppi-crono");
    auto f = AvviaFinestraPrincipale();
    QAction* crono = AzioneDi(*f, "mnuCrono");
    ASSERT_TRUE(crono->isEnabled());

    bool gruppiAttivo = false;
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [&gruppiAttivo](QDialog& d) {
        auto* gruppi = d.findChild<QPushButton*>(QStringLiteral("cmdGruppi"));
        gruppiAttivo = gruppi && gruppi->isEnabled();
        if (gruppiAttivo)
            gruppi->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [](QDialog& d) {
        auto& editore = dynamic_cast<frmCrono1&>(d);
        EXPECT_EQ(ModoScambio, QString(Modo::Crn));
        EXPECT_FALSE(editore.Computo().Aperto());
        editore.ModificaCella(2, 1);
        auto* casella = editore.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        EXPECT_NE(casella, nullptr);
        if (casella) {
            casella->setText(QStringLiteral("Fondazioni"));
            emit casella->textEdited(QStringLiteral("Fondazioni"));
        }
        editore.cmdOK_Click(0);
        return int(QDialog::Accepted);
    };
    crono->trigger();
    EXPECT_TRUE(gruppiAttivo);
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{QStringLiteral("frmCrono"), QStringLiteral("frmCrono1")}));

    // The schedule of no bill is the program's own: the activity typed is in its file.
    GrigliaRaggruppamento letto;
    QString percorso;
    Messaggi messaggi;
    ASSERT_EQ(CaricaGriglia(letto, QString(Modo::Crn), percorso, messaggi), EsitoCaricamento::Letto);
    EXPECT_EQ(letto.Cella(2, ColonnaGruppo::Descrizione), QStringLiteral("Fondazioni"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);

    // Without the editor the schedule's button stays disabled.
    CollegatiCrono().EditoreGruppi = nullptr;
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [&gruppiAttivo](QDialog& d) {
        auto* gruppi = d.findChild<QPushButton*>(QStringLiteral("cmdGruppi"));
        gruppiAttivo = gruppi && gruppi->isEnabled();
        return int(QDialog::Rejected);
    };
    crono->trigger();
    EXPECT_FALSE(gruppiAttivo);
}

TEST(CollegamentiGruppi, EditoreDeiGruppiDelCronoprogrammaLeggeIlComputoMostrato)
{
    CartelleAvvio cartelle("gruppi-crono-computo");
    auto f = ProvaFoglio::Avvia();
    const ProvaFoglio::ComputoGenerato computo =
        ProvaFoglio::ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 2, 2, 1);
    ASSERT_NE(ProvaFoglio::Apre(*f, computo.percorso), nullptr);

    // Documents, then the schedule, then its groups: the editor reads the bill shown.
    QString letto;
    Prova().dialoghiMostrati.clear();
    Prova().dialoghi << [](QDialog& d) {
        if (auto* p = d.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(5)")))
            p->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [](QDialog& d) {
        if (auto* p = d.findChild<QPushButton*>(QStringLiteral("cmdGruppi")); p && p->isEnabled())
            p->click();
        return int(QDialog::Rejected);
    };
    Prova().dialoghi << [&letto](QDialog& d) {
        const auto& editore = dynamic_cast<frmCrono1&>(d);
        EXPECT_TRUE(editore.Computo().Aperto());
        letto = editore.Computo().percorso;
        return int(QDialog::Rejected);
    };
    f->findChild<QPushButton*>(QStringLiteral("cmdPulsanti(0)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati,
              (QStringList{QStringLiteral("FrmDocumenti"), QStringLiteral("frmCrono"), QStringLiteral("frmCrono1")}));
    EXPECT_EQ(QFileInfo(letto), QFileInfo(computo.percorso));
}
