/*
 * Drives the installation from the user's side: it warns about what will be lost, offers a backup,
 * shows the work under way and ends with an exit code. Avvia is the entry point, to be called once
 * ProgrammaTerminato is connected, because it may end the program before returning. With no
 * tariffs installed it goes straight to InstallaPacchetti; otherwise the window waits for
 * ConfermaScelta. A refusal returned at once and a run that ends later both arrive at Concludi.
 * The list of installed tariffs is read once, at construction, and keeps steering the window even
 * after packages have added to it.
 */
#include "installer/Listorna.h"

#include "core/finestre/Finestre.h"
#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Plain text format shows any markup characters in the text as they are. The label gets no
// position here: the layouts at the end of the constructor place it.
QLabel* Etichetta(QWidget* genitore, const QString& nome, const QString& testo, const QFont& font)
{
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(nome);
    etichetta->setFont(font);
    etichetta->setWordWrap(true);
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}

} // namespace

// These flags leave a title bar without a close button, though a close request can still come from
// the system; closeEvent deals with it. installazione_ has to be declared before
// tariffeGiaInstallate_ in the class, because the second initialiser uses the first.
Listorna::Listorna(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , installazione_(new InstallazioneTariffe(CartellaProgramma(), this))
    , tariffeGiaInstallate_(installazione_->TariffeGiaInstallate())
{
    setObjectName(QStringLiteral("Listorna"));
    setWindowTitle(InstallazioneTariffe::TitoloInstallazione());
    setFixedSize(TwipsInPixel(10110), TwipsInPixel(7680));

    // Child widgets inherit this palette, which gives the labels their white text. The window
    // paints its own background only with auto fill on.
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, ColoreDaLong(0x00800000));
    tavolozza.setColor(QPalette::WindowText, Qt::white);
    setPalette(tavolozza);
    setAutoFillBackground(true);

    const QFont normale = FontMappato(QStringLiteral("MS Sans Serif"), 9);
    const QFont evidente = FontMappato(QStringLiteral("MS Sans Serif"), 10, true);
    const QFont titolo = FontMappato(QStringLiteral("MS Sans Serif"), 12, true);

    label1_ = Etichetta(this, QStringLiteral("Label1"), {}, titolo);
    // The text brings its own line break and leading spaces to set the second line under the
    // first; wrapping would spoil that.
    label1_->setWordWrap(false);
    if (!tariffeGiaInstallate_.isEmpty())
        label1_->setText(InstallazioneTariffe::TestoTariffeInstallate(tariffeGiaInstallate_));

    auto* label20 = Etichetta(this, QStringLiteral("Label2(0)"), QStringLiteral("SI AVVERTE CHE:"), evidente);
    auto* label30 = Etichetta(this, QStringLiteral("Label3(0)"),
                              QStringLiteral("Saranno perse senza possibilità di recupero:"), evidente);
    auto* label21 = Etichetta(this, QStringLiteral("Label2(1)"), QStringLiteral("-"), normale);
    auto* label31 = Etichetta(this, QStringLiteral("Label3(1)"),
                              QStringLiteral("Tutte le modifiche riguardanti Prezzi Unitari, Unità di Misura e "
                                             "Testo base degli articoli"),
                              normale);
    auto* label32 =
        Etichetta(this, QStringLiteral("Label3(2)"), QStringLiteral("Non saranno invece eliminati:"), evidente);
    auto* label22 = Etichetta(this, QStringLiteral("Label2(2)"), QStringLiteral("-"), normale);
    auto* label33 = Etichetta(this, QStringLiteral("Label3(3)"),
                              QStringLiteral("i Testi in FORMATO RIDOTTO digitati dall'utente,\""), normale);
    auto* label23 = Etichetta(this, QStringLiteral("Label2(3)"), QStringLiteral("-"), normale);
    auto* label34 = Etichetta(this, QStringLiteral("Label3(4)"),
                              QStringLiteral("le Incidenze sulla Sicurezza e sulla Mano d'Opera, MA SOLO SE queste "
                                             "ultime riguardano quelle Tariffe NON DOTATE di tali valori "
                                             "percentuali"),
                              normale);
    // The labels that MostraAvanzamento hides when nothing is installed: a new warning must be
    // added here too. label4_ stays out because it then carries the progress text.
    avvertenze_ = {label1_, label20, label30, label21, label31, label32, label22, label33, label23, label34};

    label4_ = Etichetta(this, QStringLiteral("Label4"),
                        QStringLiteral("Scegliere tra le seguenti opzioni e chiudere con OK"), evidente);

    // The backup goes to "PrezzariOld", and the option says so.
    copia_ = new QRadioButton(QStringLiteral("Copia le Tariffe Esistenti nella Cartella \"PrezzariOld\" e installa "
                                             "le Tariffe del Pacchetto"),
                              this);
    copia_->setObjectName(QStringLiteral("Option1(1)"));
    ignora_ = new QRadioButton(QStringLiteral("Ignora le Tariffe Esistenti e installa le Tariffe del Pacchetto"), this);
    ignora_->setObjectName(QStringLiteral("Option1(0)"));
    for (QRadioButton* opzione : {copia_, ignora_})
        opzione->setFont(normale);
    // The two buttons share a parent, so checking one clears the other. This default also decides
    // the run that Avvia starts without showing the choice: InstallaPacchetti reads it from the
    // hidden window.
    copia_->setChecked(true);

    command1_ = new QPushButton(QStringLiteral("&O.K."), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(evidente);
    command1_->setMinimumSize(TwipsInPixel(1500), TwipsInPixel(495));
    // Goes back to the application's colours; otherwise the button would inherit the window's,
    // white text included.
    command1_->setPalette(QApplication::palette());
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &Listorna::ConfermaScelta);

    // Column 0 is an empty indent, column 1 holds the dashes and column 2 the texts, taking all
    // the spare width. The headings span columns 1 and 2, and row 2 is just a gap between the two
    // groups.
    auto* elenco = new QGridLayout;
    elenco->setHorizontalSpacing(12);
    elenco->setVerticalSpacing(6);
    elenco->setColumnMinimumWidth(0, 24);
    elenco->setColumnStretch(2, 1);
    elenco->addWidget(label30, 0, 1, 1, 2);
    elenco->addWidget(label21, 1, 1, Qt::AlignTop);
    elenco->addWidget(label31, 1, 2);
    elenco->addItem(new QSpacerItem(0, 8), 2, 0);
    elenco->addWidget(label32, 3, 1, 1, 2);
    elenco->addWidget(label22, 4, 1, Qt::AlignTop);
    elenco->addWidget(label33, 4, 2);
    elenco->addWidget(label23, 5, 1, Qt::AlignTop);
    elenco->addWidget(label34, 5, 2);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addStretch();

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(30, 24, 30, 24);
    principale->setSpacing(8);
    principale->addWidget(label1_);
    principale->addSpacing(18);
    principale->addWidget(label20);
    principale->addLayout(elenco);
    // Spare height collects here, keeping the warnings at the top and the choice with its button
    // at the bottom.
    principale->addStretch(1);
    principale->addWidget(label4_);
    principale->addSpacing(4);
    principale->addWidget(copia_);
    principale->addWidget(ignora_);
    principale->addSpacing(14);
    principale->addLayout(pulsanti);

    // Terminata comes from a later turn of the event loop, not from inside InstallaPacchetti, so
    // Concludi finds the progress view already set up.
    connect(installazione_, &InstallazioneTariffe::Terminata, this, &Listorna::Concludi);
}

Listorna::~Listorna() = default;

QWidget* Listorna::GenitoreMessaggi()
{
    // A message box must not hang on a window that is not on screen, as when an installation is
    // refused before the first show.
    return isVisible() ? this : nullptr;
}

void Listorna::Avvia()
{
    // Checked before any choice is offered: without the packages neither option could be carried
    // out. The window is still hidden, so the message has no parent.
    const QString problemi = installazione_->ControllaPacchetti();
    if (!problemi.isEmpty()) {
        SegnalaErrore(nullptr, problemi);
        Termina(1);
        return;
    }
    // At start the room for the default choice, the backup, is asked whatever is installed.
    if (installazione_->ControllaSpazio(true, true) != EsitoSpazio::Sufficiente) {
        Avvisa(nullptr, InstallazioneTariffe::MessaggioSpazioLungo());
        Termina(1);
        return;
    }
    // With nothing to lose or to back up there is no question to ask; MostraAvanzamento will show
    // the window once the run is accepted.
    if (tariffeGiaInstallate_.isEmpty()) {
        InstallaPacchetti();
        return;
    }
    MostraAlCentro();
}

void Listorna::MostraAlCentro()
{
    // Moved before show(), so the window does not jump. The available area leaves out taskbars:
    // with its centre at (960, 520) and the window's own at (337, 256), the corner goes to (623,
    // 264).
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
    show();
}

void Listorna::ConfermaScelta()
{
    // Only the option without a backup asks again. A "no" leaves the window and the selection as
    // they were.
    if (ignora_->isChecked()
        && !ChiedeConferma(this,
                           QStringLiteral("Sicuro di volere sostituire le Tariffe già installate con le nuove ??")))
        return;
    InstallaPacchetti();
}

void Listorna::InstallaPacchetti()
{
    // Returns before any package has run, as the first one starts from the event loop; the view
    // can therefore change first. Any other result is final and brings no Terminata, so it is
    // passed to Concludi by hand.
    const EsitoInstallazione esito = installazione_->InstallaPacchetti(copia_->isChecked());
    if (esito.tipo == EsitoInstallazione::Tipo::InCorso)
        MostraAvanzamento();
    else
        Concludi(esito);
}

void Listorna::MostraAvanzamento()
{
    // Filled once per run and emptied by Concludi.
    if (!attesa_)
        attesa_.emplace();
    copia_->hide();
    ignora_->hide();
    // One installation at a time: the button would start another.
    command1_->hide();
    // With nothing installed there is nothing to warn about: only the work under way is shown,
    // since a package has no window of its own.
    if (tariffeGiaInstallate_.isEmpty()) {
        for (QLabel* avvertenza : std::as_const(avvertenze_))
            avvertenza->hide();
    }
    label4_->setAlignment(Qt::AlignCenter);
    // The label that asked for a choice now reports progress, as the options it spoke of are
    // hidden.
    label4_->setText(QStringLiteral("\n\n\nInstallazione Tariffe in corso"));
    if (!isVisible())
        MostraAlCentro();
}

// The window stays open just when tariffs were installed at the start and the result allows
// another try: little space or a failed backup. Both are refused before MostraAvanzamento, so the
// options and the button are still visible. With "Campania 10" installed a failed backup returns
// to the choice; with none it ends with code 1.
void Listorna::Concludi(const EsitoInstallazione& esito)
{
    using Tipo = EsitoInstallazione::Tipo;
    // Ended before the message box opens, so the waiting state does not last while the user reads.
    attesa_.reset();
    if (!esito.messaggio.isEmpty()) {
        // Success and lack of space are plain notices; packages not ready, a failed backup or a
        // failed package are shown as errors.
        if (esito.tipo == Tipo::Completata || esito.tipo == Tipo::SpazioInsufficiente)
            Avvisa(GenitoreMessaggi(), esito.messaggio);
        else
            SegnalaErrore(GenitoreMessaggi(), esito.messaggio);
    }
    // Without tariffs installed the window offers no choice to come back to.
    if (esito.terminaProgramma || tariffeGiaInstallate_.isEmpty())
        Termina(esito.tipo == Tipo::Completata ? 0 : 1);
}

void Listorna::Termina(int codice)
{
    // The first code wins: when a failure has ended with 1, a close event arriving afterwards
    // cannot report 0 as well.
    if (terminato_)
        return;
    terminato_ = true;
    hide();
    emit ProgrammaTerminato(codice);
}

void Listorna::closeEvent(QCloseEvent* evento)
{
    // A package half run cannot be stopped cleanly: the window stays until it ends.
    if (installazione_->InCorso()) {
        evento->ignore();
        return;
    }
    // Closing without installing is the user's choice and not a failure, hence code 0.
    evento->accept();
    Termina(0);
}

VELMIRAN_REGISTRA_FINESTRA(Listorna)
