/*
 * Pairs a tariff used in the bill with an installed one and then carries out the replacement. The
 * dialog only gathers the pair: a click copies a name from a list to the label below it, and
 * Conferma checks the two labels and publishes them in ScambioTariffe. SostituisceTariffa runs the
 * dialog, reads the pair after it closes, asks for a confirmation, changes the items and finally
 * has the articles re-read. An empty first name is what tells it that the user gave up; the
 * dialog's result code is not consulted.
 */
#include "prices/finestre/frmCambiaTar.h"

#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/SostituzioneTariffa.h"

#include "core/FileImpostazioni.h"

#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The screenshot lists the shipped tariffs on the right.
[[maybe_unused]] const bool registrata_frmCambiaTar =
    RegistraFinestra(QStringLiteral("frmCambiaTar"), []() -> QWidget* {
        Messaggi messaggi;
        // The defaults are read only when the list was empty and CaricaPrezzari then returned
        // true.
        if (ListaTariffeInstallate.isEmpty() && CaricaPrezzari(messaggi))
            LeggeImpostazioniDefault(messaggi);
        return new frmCambiaTar;
    });
} // namespace

frmCambiaTar::frmCambiaTar(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCambiaTar"));
    setWindowTitle(QStringLiteral("Sostituzione Tariffa"));
    setModal(true);
    auto* label1 = new QLabel(
        QStringLiteral(
            "Elenco delle Tariffe utilizzate nel computo corrente.\nSelezionare la Tariffa che si vuole sostituire"),
        this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 =
        new QLabel(QStringLiteral("Elenco delle Tariffe installate.\nSelezionare la Tariffa che si vuole "
                                  "utilizzare in sostituzione di quella selezionata nella lista a sinistra."),
                   this);
    label2->setObjectName(QStringLiteral("Label2"));
    label1->setWordWrap(true);
    label2->setWordWrap(true);
    auto* griglia = new QGridLayout;
    griglia->addWidget(label1, 0, 0);
    griglia->addWidget(label2, 0, 1);
    const QString didascalie[2] = {QStringLiteral("Sostituisci"), QStringLiteral("con")};
    // Index 0 is the tariff to replace and 1 its replacement, in the lists, the labels and
    // ScambioTariffe alike.
    for (int i = 0; i < 2; ++i) {
        List1[i] = new QListWidget(this);
        List1[i]->setObjectName(QStringLiteral("List1(%1)").arg(i));
        List1[i]->setMinimumSize(300, 260);
        auto* didascalia = new QLabel(didascalie[i], this);
        didascalia->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        LbTar[i] = new QLabel(this);
        LbTar[i]->setObjectName(QStringLiteral("LbTar(%1)").arg(i));
        LbTar[i]->setFrameShape(QFrame::Panel);
        LbTar[i]->setFrameShadow(QFrame::Sunken);
        LbTar[i]->setMinimumHeight(24);
        griglia->addWidget(List1[i], 1, i);
        griglia->addWidget(didascalia, 2, i);
        griglia->addWidget(LbTar[i], 3, i);
        // Conferma reads the label, not the list's current row. The index is captured by value
        // because the loop variable is gone when the click arrives.
        connect(List1[i], &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem* voce) { LbTar[i]->setText(voce->text()); });
    }
    const QString pulsanti[3] = {QStringLiteral("O.K."), QStringLiteral("&Annulla"), QStringLiteral("?")};
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    for (int i = 0; i < 3; ++i) {
        cmdOK[i] = new QPushButton(pulsanti[i], this);
        cmdOK[i]->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        cmdOK[i]->setAutoDefault(false);
        comandi->addWidget(cmdOK[i]);
    }
    connect(cmdOK[0], &QPushButton::clicked, this, &frmCambiaTar::Conferma);
    connect(cmdOK[1], &QPushButton::clicked, this, &frmCambiaTar::Annulla);
    connect(cmdOK[2], &QPushButton::clicked, this, &frmCambiaTar::Aiuto);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(griglia, 1);
    principale->addLayout(comandi);
    Carica(SlotCorrente);
}

// Refills both lists and forgets an earlier pair. With a slot of 0 or less the left list stays
// empty.
void frmCambiaTar::Carica(int slot)
{
    List1[0]->clear();
    List1[1]->clear();
    if (slot > 0)
        List1[0]->addItems(TariffeUsateNelComputo(TabellaVociSlot(slot)));
    // The tariff table is read at column 0 when the slot is negative, and unnamed entries are
    // skipped.
    const int s = std::max(0, slot);
    for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
        if (!TariffeLavoro.Valore(1, t, s).isEmpty())
            List1[1]->addItem(TariffeLavoro.Valore(1, t, s));
    }
    // With the pair empty from the start, closing the window by its close box counts as a cancel
    // even though Annulla does not run.
    ScambioTariffe[0].clear();
    ScambioTariffe[1].clear();
}

void frmCambiaTar::Conferma()
{
    // The check returns the reason for a refusal, empty when the pair is accepted. On a refusal
    // the window stays open and the pair is not published.
    const QString rifiuto = ControllaScambioTariffe(LbTar[0]->text(), LbTar[1]->text());
    if (!rifiuto.isEmpty()) {
        Avvisa(this, rifiuto);
        return;
    }
    ScambioTariffe[0] = LbTar[0]->text();
    ScambioTariffe[1] = LbTar[1]->text();
    accept();
}

void frmCambiaTar::Annulla()
{
    // Clearing the first name is enough, since it is the one the caller tests.
    ScambioTariffe[0].clear();
    reject();
}

void frmCambiaTar::Aiuto()
{
    ImpostaHelp(TestiSostituzione::Aiuto(), frmSoloHelp::OkStampa, 0, 0, QString(), false, 0, this);
}

void SostituisceTariffa(QWidget* genitore)
{
    frmMDI* mdi = FinestraPrincipale();
    auto* foglio = dynamic_cast<ComandiFoglio*>(FinestreComputo(SlotCorrente).data());
    // The cast gives null when the slot's window is absent or is not a sheet with these commands,
    // so ControllaOperazione is reached only on a real sheet.
    if (!mdi || !foglio || !foglio->ControllaOperazione(true))
        return;
    frmCambiaTar finestra(genitore);
    EseguiDialogo(finestra);
    const QString vecchia = finestra.ScambioTariffe[0];
    const QString nuova = finestra.ScambioTariffe[1];
    if (vecchia.isEmpty())
        return;
    if (!ChiedeConferma(genitore, TestiSostituzione::Conferma(vecchia, nuova)))
        return;
    // The items must carry the new tariff before the rows are notified and the articles re-read,
    // otherwise the re-read would still go by the old one.
    const EsitoSostituzione esito = SostituisceTariffaVoci(TabellaVociSlot(SlotCorrente), vecchia, nuova);
    if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
        computo->AvvisaRighi();
    MostraMessaggio(genitore, QMessageBox::Information, TestiSostituzione::Effettuata());
    // The articles re-read from their tariffs: texts and prices are now the new tariff's.
    mdi->mnuRic_Click(2);
    if (esito.rimaste > 0)
        MostraMessaggio(genitore, QMessageBox::Information, TestiSostituzione::ArticoliRimasti(esito.rimaste));
}
