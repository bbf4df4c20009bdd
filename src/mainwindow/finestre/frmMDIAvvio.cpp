/*
 * Takes the main window from start-up through its first activation to its shut-down, and hands the
 * timer's ticks to the recovery copy. AvviaProgramma has to succeed before the rest has any
 * effect: it sets caricato_ as one of its last steps, and until then PrimaAttivazione and
 * ChiudeProgramma return at once. PrimaAttivazione then runs its work a single time, started from
 * the event loop by the window's activation. On closing, the worksheets and the other subwindows
 * may refuse, and the exit work starts when none of them does.
 */
#include "mainwindow/finestre/frmMDI.h"

#include "core/Cartelle.h"
#include "core/ComputiRecenti.h"
#include "core/CopiaRecupero.h"
#include "core/FileImpostazioni.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/finestre/FinestrePosti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/AvvioChiusura.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/Schermo.h"
#include "prices/archivi/Tariffe.h"
#include "prices/finestre/ComandiPrezzi.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>

// The main window's start-up, first activation and shut-down, and the recovery-copy timer.

// ---------------------------------------------------------------------------------------------
// Recovery-copy timer

void frmMDI::Timer2_Timer(int indice)
{
    Messaggi messaggi;
    TickCopiaRecupero(indice, contatoreMinuti_, messaggi);
    MostraMessaggi(nullptr, messaggi);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

bool frmMDI::AvviaProgramma(const QStringList& argomenti)
{
    CollegaSottosistemi();

    lineaSotto_->setFixedHeight(0);
    pannelli_.at(8)->setText(QString());
    pannelli_.at(10)->hide();

    // The data folder and its "Temp": without them the program cannot go on.
    QString errore;
    if (!PreparaCartellaDati(&errore)) {
        SegnalaErrore(this, errore + QStringLiteral("\n\nIl programma non può essere avviato."));
        return false;
    }
    PercorsoFileTemp = UnisciPercorso(CartellaTemp(), QStringLiteral("FileTemp"));
    PercorsoFileStampa = UnisciPercorso(CartellaTemp(), QStringLiteral("Stampa"));
    ImpostaTestoAiuto();
    const int marcatori[5] = {2, 7, 8, 26, 31};
    std::copy(std::begin(marcatori), std::end(marcatori), PosizioniMarcatore);
    // -1 means that the documents window has not been asked for yet: DocumentiProgettuali chooses
    // its starting tab when it finds this value and replaces it.
    SchedaDocumenti = -1;
    QDir::setCurrent(CartellaProgramma());
    PercorsoImpostazioni = UnisciPercorso(CartellaDati(), QStringLiteral("defCOM"));
    ParametriQuantita[0] = 12;
    // Fee mode is fixed here for the later steps that test it: bills open read-only, the documents
    // command goes to the fee association and a result is written at exit.
    ModoParcella = ModoParcellaDaComando(argomenti);

    // The window on the screen's work area.
    CalcolaAreaLavoro();
    setGeometry(TwipsInPixel(AreaLavoro.left), TwipsInPixel(AreaLavoro.top), TwipsInPixel(AreaLavoro.width),
                TwipsInPixel(AreaLavoro.height));

    // A tariff operation cut short is put right before the price lists are scanned.
    RiprendeTariffe();
    // The price lists first: without any the program ends before its window is shown.
    if (ListaTariffeInstallate.isEmpty() && !AvviaPrezzari())
        return false;
    Messaggi messaggi;
    const bool creato = CreaImpostazioni(messaggi);
    // Shown before the outcome is tested, so the messages reach the user even when the start-up
    // ends here.
    MostraMessaggi(nullptr, messaggi);
    if (!creato)
        return false;
    // Without this the messages already shown would appear a second time.
    messaggi.clear();
    const bool letto = LeggeImpostazioniDefault(messaggi);
    MostraMessaggi(nullptr, messaggi);
    if (!letto)
        return false;
    ImpostaColoriFoglio();

    // The callback is kept outside the window and may outlive it; the QPointer turns null when the
    // window is destroyed, and the call then does nothing.
    Servizi().AggiornaMenuRecenti = [finestra = QPointer<frmMDI>(this)] {
        if (finestra)
            finestra->MostraRecenti(ElencoComputiRecenti);
    };
    CaricaRecenti();
    MostraRecenti(ElencoComputiRecenti);
    DisponeBarraComandi();
    CreaPosti(1);
    TabellaVociBlocco().Svuota();
    AttivaComandi(QStringLiteral("MDI"), false);
    // Comes after the settings are read: a -1 becomes one minute, other values, 0 included, stay
    // as they are.
    if (MinutiAutosalvataggio == -1)
        MinutiAutosalvataggio = 1;
    EliminaCalcolatriceTemporanea();
    // Four empty lines, so indexes 0 to 3 are valid without a logo too.
    righeLogo_ = QStringList(4);

    // The window stays at its full size: no maximise box; title, minimise and close stay.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    RimuoveControlBox(this, QStringLiteral("5"), 0, 1);
    setWindowState(windowState() | Qt::WindowMaximized);

    const LogoUtente logo = LeggeLogoUtente();
    if (logo.presente) {
        immagineLogo_->setPixmap(QPixmap(logo.immagine));
        righeLogo_ = logo.righe;
        for (int i = 0; i < 4; ++i) {
            lineeLogo_.at(i)->setText(righeLogo_.at(i));
            lineeLogo_.at(i)->setVisible(!righeLogo_.at(i).isEmpty());
        }
        pannelloLogo_->show();
        MostraLogoUtente();
    }

    contatoreMinuti_ = 0;
    timer2_->start();
    // A start-up that returned false earlier leaves this false, so closing the window afterwards
    // does not write the fee result.
    caricato_ = true;
    AggiornaCollegamenti();
    return true;
}

void frmMDI::PrimaAttivazione()
{
    if (!caricato_ || primaAttivazioneFatta_)
        return;
    // Set before the work: the windows opened below give the activation back when they close, and
    // that must not start a second round.
    primaAttivazioneFatta_ = true;

    InizioSelezione = -1;
    FineSelezione = -1;
    DisattivaTabStop(this);
    findChild<QMenu*>(QStringLiteral("mnuSelect"))->menuAction()->setVisible(false);

    if (CopiaDiRecuperoPresente() && Servizi().OffertaRecupero)
        Servizi().OffertaRecupero();

    QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    // A twip is 1/1440 of an inch: at 96 dpi a pixel is 15 twips, so a width of 1920 pixels is
    // passed as 28800.
    const int tpp = TwipsPerPixelDaDpi(schermo->logicalDotsPerInchY());
    const QString avviso = AvvisoSchermo(tpp, double(schermo->geometry().width()) * tpp);
    if (!avviso.isEmpty())
        Aiuto(avviso, frmSoloHelp::SoloOk, 0.8, 0.6);
}

bool frmMDI::event(QEvent* evento)
{
    const bool risultato = QMainWindow::event(evento);
    // The zero timer lets the activation finish before dialogs open. Two activations may queue two
    // calls; the flag stops the second.
    if (evento->type() == QEvent::WindowActivate && caricato_ && !primaAttivazioneFatta_)
        QTimer::singleShot(0, this, &frmMDI::PrimaAttivazione);
    return risultato;
}

void frmMDI::closeEvent(QCloseEvent* evento)
{
    // The worksheets close first, read-only bills before the editable one; each may refuse.
    for (int slot = NumeroPosti(); slot >= 1; --slot) {
        QWidget* finestra = WidgetDelPosto(slot);
        // A refusal stops the whole closing: worksheets closed so far stay closed, the lower slots
        // stay open.
        if (finestra && !finestra->close()) {
            evento->ignore();
            return;
        }
    }
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        evento->ignore();
        return;
    }
    ChiudeProgramma();
    evento->accept();
}

void frmMDI::ChiudeProgramma()
{
    // A window never started (a picture of it) leaves the program's files alone.
    if (chiusuraInCorso_ || !caricato_)
        return;
    // Keeps a second closing from writing the result again.
    chiusuraInCorso_ = true;
    timer2_->stop();
    if (ModoParcella) {
        QString errore;
        // A failed write is reported but does not hold the program open.
        if (!ScriveRisultatoParcella(&errore))
            SegnalaErrore(this, errore);
    }
    EliminaMarcatoreCalcolatrice();
}
