/*
 * Builds and drives the dialog that closes a print: it offers the finished document, lists the
 * definitive ones, or lets another window pick one. The free functions at the end prepare an
 * OffertaDocumento, hand it to Imposta and run the dialog. The constructor only lays out and
 * connects the widgets, so Imposta has to come before the window is shown: the handlers all work
 * on dati_. From then on Timer1 calls AggiornaLista every second and the list follows the folder.
 */
#include "documents/finestre/frmOpzioniStampe.h"

#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/ShellDocumenti.h"
#include "core/StatoProgramma.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

VELMIRAN_REGISTRA_FINESTRA(frmOpzioniStampe)

frmOpzioniStampe::frmOpzioniStampe(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmOpzioniStampe"));
    setWindowTitle(QStringLiteral("Documento di stampa"));
    auto* principale = new QHBoxLayout(this);

    auto* sinistra = new QVBoxLayout;
    Label2 = new QLabel(QStringLiteral("Lista dei Files \".Doc\" e \".Rtf\" della cartella \"AttiDefinitivi\".\r\n\r\n"
                                       "Doppio-CLICK su uno di essi per aprirlo."));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    File1 = new QListWidget;
    File1->setObjectName(QStringLiteral("File1"));
    File1->setMinimumWidth(260);
    cmdCartellaWin = new QPushButton(QStringLiteral("Apre la cartella"));
    cmdCartellaWin->setObjectName(QStringLiteral("cmdCartellaWin"));
    Label3 = new QLabel(QStringLiteral("Questo comando consente di raggiungere la Cartella \"AttiDefinitivi\", senza "
                                       "passare attraverso le cartelle di livello superiore,  e di operare "
                                       "direttamente da Sistema."));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    sinistra->addWidget(Label2);
    sinistra->addWidget(File1, 1);
    sinistra->addWidget(cmdCartellaWin);
    sinistra->addWidget(Label3);
    principale->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("N  O  T  E"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* nota = new QVBoxLayout(Frame1);
    lbNote = new QLabel;
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setWordWrap(true);
    lbNote->setMinimumWidth(320);
    lbNote->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    nota->addWidget(lbNote, 1);
    // The two buttons get their texts, and whether they show at all, from Imposta.
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton;
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setMinimumHeight(44);
        nota->addWidget(Command1[i]);
    }
    destra->addWidget(Frame1, 1);
    cmdAnnulla = new QPushButton(QStringLiteral("E S C E "));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    destra->addWidget(cmdAnnulla);
    principale->addLayout(destra, 1);

    // Created but not started here: AggiornaLista reads dati_, which is filled only by Imposta.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmOpzioniStampe::AggiornaLista);
    connect(Command1[0], &QPushButton::clicked, this, &frmOpzioniStampe::Salva);
    connect(Command1[1], &QPushButton::clicked, this, &frmOpzioniStampe::ApreTemporaneo);
    connect(cmdCartellaWin, &QPushButton::clicked, this, &frmOpzioniStampe::ApreCartella);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The signal carries the item, while ApreVoce works on a row number and checks its range.
    connect(File1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* voce) { ApreVoce(File1->row(voce)); });
    resize(720, 420);
}

// Copies the prepared state, so the caller's own may go afterwards. An empty button text means
// that the action does not exist in this offer, and its button is hidden. The list is filled once
// at once, as the timer's first tick comes a second later.
void frmOpzioniStampe::Imposta(const OffertaDocumento& dati)
{
    dati_ = dati;
    setWindowTitle(dati_.titolo);
    lbNote->setText(dati_.nota);
    Command1[0]->setText(dati_.salva);
    Command1[0]->setVisible(!dati_.salva.isEmpty());
    Command1[1]->setText(dati_.apreTemporaneo);
    Command1[1]->setVisible(!dati_.apreTemporaneo.isEmpty());
    Frame1->setVisible(dati_.frameVisibile);
    Label2->setVisible(dati_.listaVisibile);
    File1->setVisible(dati_.listaVisibile);
    // Only the text changes: the button stays connected to reject, which leaves scelto_ empty.
    if (dati_.modo == ModoOfferta::Scelta)
        cmdAnnulla->setText(QStringLiteral("Annulla"));
    AggiornaLista();
    Timer1->start();
}

// Runs every second, so it touches the widget only when the names differ; otherwise the user's
// selection and scroll position would be lost at each tick. The selection is kept by row number:
// with row 4 selected and three names left, min(4, 2) selects row 2.
void frmOpzioniStampe::AggiornaLista()
{
    const int scelta = File1->currentRow();
    const QStringList documenti = dati_.Documenti();
    QStringList presenti;
    for (int k = 0; k < File1->count(); ++k)
        presenti << File1->item(k)->text();
    if (presenti != documenti) {
        File1->clear();
        File1->addItems(documenti);
    }
    if (File1->count() == 0)
        File1->setCurrentRow(-1);
    else if (scelta >= 0)
        File1->setCurrentRow(std::min(scelta, File1->count() - 1));
}

// The same button serves both modes. In Scelta it takes the selected name as the result and closes
// the dialog; otherwise it saves the definitive copy and the window stays open.
void frmOpzioniStampe::Salva()
{
    if (dati_.modo == ModoOfferta::Scelta) {
        if (File1->currentRow() < 0) {
            Avvisa(this, QStringLiteral("Selezionare File.Rtf"));
            return;
        }
        // The list holds bare names, so the folder is put back in front to give the caller a full
        // path.
        scelto_ = QDir(dati_.cartella).filePath(File1->currentItem()->text());
        accept();
        return;
    }
    Messaggi messaggi;
    // The questions asked during the saving come back through this callback, with the dialog as
    // their parent. The messages are gathered and shown after it, and the list is refreshed
    // without waiting for the timer.
    dati_.SalvaDefinitivo([this](const QString& domanda) { return ChiedeConferma(this, domanda); }, messaggi);
    MostraMessaggi(this, messaggi);
    AggiornaLista();
}

void frmOpzioniStampe::ApreTemporaneo()
{
    // The opening is tried only when the temporary file exists; a missing one gives no message.
    if (QFileInfo::exists(dati_.temporaneo) && !ShellDocument(dati_.temporaneo))
        Avvisa(this, MessaggioNessunApertoreRtf(dati_.temporaneo));
}

void frmOpzioniStampe::ApreCartella()
{
    QString cartella = dati_.cartella;
    if (cartella.isEmpty())
        cartella = QDir::currentPath();
    // The folder is created before Explorer is started on it, as it may not exist yet; on an
    // existing folder mkpath changes nothing.
    QDir().mkpath(cartella);
    Messaggi messaggi;
    AvviaProgrammaSistema(QStringLiteral("explorer.exe"), cartella, messaggi);
    MostraMessaggi(this, messaggi);
}

void frmOpzioniStampe::ApreVoce(int riga)
{
    if (riga < 0 || riga >= File1->count())
        return;
    const QString percorso = QDir(dati_.cartella).filePath(File1->item(riga)->text());
    // The list can be up to a second old, so the file may have gone since its name was shown.
    if (!QFileInfo::exists(percorso)) {
        Avvisa(this, QStringLiteral("il file è stato eliminato."));
        return;
    }
    if (!ShellDocument(percorso))
        Avvisa(this, MessaggioNessunApertoreRtf(percorso));
}

void OffreDocumento(QWidget* genitore, const QString& temporaneo, const QString& definitivo, bool grafico)
{
    OffertaDocumento dati;
    // Without a definitive path the document is offered under the name "Documento.Rtf".
    dati.Prepara(temporaneo, definitivo.isEmpty() ? QStringLiteral("Documento.Rtf") : definitivo, grafico);
    frmOpzioniStampe finestra(genitore);
    finestra.Imposta(dati);
    EseguiDialogo(finestra);
}

void MostraListaAtti(QWidget* genitore)
{
    OffertaDocumento dati;
    dati.Prepara(QString(), QString());
    frmOpzioniStampe finestra(genitore);
    finestra.Imposta(dati);
    EseguiDialogo(finestra);
}

QString SceltaDocumento(QWidget* genitore, const QString& nota)
{
    OffertaDocumento dati;
    dati.PreparaScelta(nota);
    frmOpzioniStampe finestra(genitore);
    finestra.Imposta(dati);
    EseguiDialogo(finestra);
    // Read after the dialog has closed. Only Salva in pick mode sets scelto_, so every other way
    // out returns "".
    return finestra.Scelto();
}
