/*
 * Edits a list of favourite work folders next to a folder browser, and passes it to
 * ScrivePreferiti only on OK. lista_ and selezione_ hold the state, and Aggiorna rebuilds list1_
 * from them. The two sides follow each other: picking a favourite moves dirSysFolder_, and a
 * folder change reaches CartellaCambiata, which selects the matching favourite. aggiornamento_
 * keeps the program's own updates from being taken for user choices. AvviaPreferiti supplies the
 * list and the starting folder, so it comes before any use of the dialog.
 */
#include "mainwindow/finestre/frmGestPreferiti.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/ListeCartelle.h"
#include "core/finestre/SceltaCartelle.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/Preferiti.h"
#include "mainwindow/TestiGestioneFile.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmGestPreferiti::frmGestPreferiti(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmGestPreferiti"));
    setWindowTitle(QStringLiteral("Gestione Preferiti"));

    auto* riga = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* sistema = new QGridLayout;
    sistema->setSpacing(2);
    // indice is the code given to ImpostaCartellaSistema and used in the object name, so it may
    // have gaps. The place in the grid is counted apart in posto.
    const struct {
        int indice;
        const char* testo;
    } pulsanti[] = {{1, "Cartella Programma"},
                    {2, "Desktop"},
                    {3, "Cartella Documenti"},
                    {4, "Risorse del Computer"},
                    {10, "Risorse di Rete"}};
    int posto = 0;
    for (const auto& p : pulsanti) {
        auto* b = PulsanteDialogo(this, QStringLiteral("cmdSysFolder(%1)").arg(p.indice), QString::fromUtf8(p.testo));
        const int indice = p.indice;
        // The lambda captures this and reads the members at click time, so it can name grigliaDir_
        // and dirSysFolder_ although they are created further down.
        connect(b, &QPushButton::clicked, this, [this, indice] {
            grigliaDir_->setFocus();
            ImpostaCartellaSistema(indice, dirSysFolder_);
        });
        // Two buttons to a row: the fifth has posto 4 and lands in row 2, column 0.
        sistema->addWidget(b, posto / 2, posto % 2);
        ++posto;
    }
    sinistra->addLayout(sistema);
    // This list stays hidden but holds the current folder and emits Change. It must exist before
    // grigliaDir_, which is built on it.
    dirSysFolder_ = new ListaCartelle(this);
    dirSysFolder_->setObjectName(QStringLiteral("DirSysFolder"));
    dirSysFolder_->hide();
    grigliaDir_ = new GrigliaCartelle(dirSysFolder_, this);
    grigliaDir_->setMinimumWidth(TwipsInPixel(4000));
    sinistra->addWidget(grigliaDir_, 1);
    riga->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout;
    label1_ = new QLabel(QStringLiteral("LISTA PREFERITI"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    destra->addWidget(label1_);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list1_->setMinimumWidth(TwipsInPixel(5000));
    destra->addWidget(list1_, 1);
    cmdAggiunge_ = PulsanteDialogo(this, QStringLiteral("cmdAggiunge"),
                                   QStringLiteral("&Aggiunge la Cartella selezionata alla LISTA PREFERITI"));
    destra->addWidget(cmdAggiunge_);
    auto* modifica = new QHBoxLayout;
    auto* rimuove = PulsanteDialogo(this, QStringLiteral("cmdRimuove"), QStringLiteral("&Rimuove"));
    modifica->addWidget(rimuove, 1);
    QPushButton* suGiu[2];
    // Index 0 is up and 1 is down, the same meaning cmdSuGiu_Click gives them.
    for (int i = 0; i < 2; ++i) {
        suGiu[i] = PulsanteDialogo(this, QStringLiteral("cmdSuGiu(%1)").arg(i), QString());
        suGiu[i]->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        suGiu[i]->setToolTip(i == 0 ? QStringLiteral("Sposta in alto") : QStringLiteral("Sposta in basso"));
        modifica->addWidget(suGiu[i]);
        connect(suGiu[i], &QPushButton::clicked, this, [this, i] { cmdSuGiu_Click(i); });
    }
    destra->addLayout(modifica);
    auto* conferma = new QHBoxLayout;
    auto* ok = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("O.&K."));
    auto* annulla = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"));
    conferma->addStretch(1);
    conferma->addWidget(ok);
    conferma->addWidget(annulla);
    destra->addLayout(conferma);
    riga->addLayout(destra, 1);

    connect(cmdAggiunge_, &QPushButton::clicked, this, &frmGestPreferiti::cmdAggiunge_Click);
    connect(rimuove, &QPushButton::clicked, this, &frmGestPreferiti::cmdRimuove_Click);
    connect(ok, &QPushButton::clicked, this, &frmGestPreferiti::cmdOK_Click);
    connect(annulla, &QPushButton::clicked, this, &frmGestPreferiti::cmdAnnulla_Click);
    // Clearing and refilling the list in Aggiorna also emits this signal. Without the guard,
    // clear() would set selezione_ to -1 before Aggiorna could use it to restore the row.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (aggiornamento_)
            return;
        selezione_ = r;
        // A favourite that cannot be reached is only selected.
        if (r >= 0 && r < lista_.size())
            dirSysFolder_->SetPath(lista_.at(r));
    });
    connect(dirSysFolder_, &ListaCartelle::Change, this, &frmGestPreferiti::CartellaCambiata);
    resize(TwipsInPixel(11000), TwipsInPixel(6500));
}

QString frmGestPreferiti::Cartella() const
{
    return dirSysFolder_->Path();
}

bool frmGestPreferiti::ImpostaCartella(const QString& percorso)
{
    return dirSysFolder_->SetPath(percorso);
}

// Rebuilds the visible list and restores the row in selezione_, where -1 means none. The flag is
// set to false at the end, not put back to its earlier value, so a caller that needs it raised has
// to raise it after this call.
void frmGestPreferiti::Aggiorna()
{
    aggiornamento_ = true;
    list1_->clear();
    list1_->addItems(lista_);
    list1_->setCurrentRow(selezione_);
    if (selezione_ < 0)
        list1_->clearSelection();
    aggiornamento_ = false;
}

// Runs on each folder change, whether it comes from the browser, a system button or a picked
// favourite.
void frmGestPreferiti::CartellaCambiata()
{
    const QString cartella = Cartella();
    const int presente = IndicePreferito(lista_, cartella);
    // A favourite is selected only while its folder counts as a work. If the folder is at row 2 of
    // lista_, the result is 2 for a work and -1 otherwise.
    const int nuova = ECartellaLavoro(cartella) ? presente : -1;
    // When the change began with a click on a favourite, selezione_ normally has the right row
    // already, and the list is not rebuilt inside its own signal.
    if (!aggiornamento_ && nuova != selezione_) {
        selezione_ = nuova;
        Aggiorna();
    }
    cmdAggiunge_->setEnabled(ECartellaLavoro(cartella) && presente < 0);
}

// Loads the favourites and the starting folder. With op 1, a folder not yet listed is added at
// once and without messages, but only to lista_: cancelling still drops it.
void frmGestPreferiti::AvviaPreferiti(int op, const QString& cartellaMostrata, const QStringList& preferiti)
{
    lista_ = preferiti;
    selezione_ = -1;
    Aggiorna();
    // Raised after Aggiorna, which lowers it. It keeps CartellaCambiata from changing the
    // selection while the path is being set; the home folder is tried if the requested one is
    // refused.
    aggiornamento_ = true;
    if (!dirSysFolder_->SetPath(cartellaMostrata))
        dirSysFolder_->SetPath(QDir::homePath());
    aggiornamento_ = false;
    const int presente = IndicePreferito(lista_, Cartella());
    if (presente >= 0)
        selezione_ = presente;
    else if (op == 1)
        Aggiunge(false);
    Aggiorna();
    cmdAggiunge_->setEnabled(ECartellaLavoro(Cartella()) && IndicePreferito(lista_, Cartella()) < 0);
    CentraForm(this);
}

// Tries to add the current folder and returns true only if it was added. messaggi set to false
// silences both refusals, as the automatic add at opening needs.
bool frmGestPreferiti::Aggiunge(bool messaggi)
{
    switch (AggiungePreferito(lista_, selezione_, Cartella())) {
    case EsitoPreferito::NonLavoro:
        if (messaggi)
            Avvisa(this, TestiGestioneFile::PreferitoSoloLavori);
        return false;
    case EsitoPreferito::GiaPresente:
        if (messaggi)
            Avvisa(this, TestiGestioneFile::PreferitoPresenteDialogo);
        return false;
    case EsitoPreferito::Aggiunto: break;
    }
    Aggiorna();
    // The folder is now in the list, so it cannot be added a second time.
    cmdAggiunge_->setEnabled(false);
    return true;
}

void frmGestPreferiti::cmdAggiunge_Click()
{
    if (Aggiunge(true))
        grigliaDir_->setFocus();
}

void frmGestPreferiti::cmdRimuove_Click()
{
    RimuovePreferito(lista_, selezione_);
    Aggiorna();
    // The folder on display may be the one just removed, and then it can be added again. Aggiorna
    // does not touch this button, so the test is repeated here.
    cmdAggiunge_->setEnabled(ECartellaLavoro(Cartella()) && IndicePreferito(lista_, Cartella()) < 0);
    // While a favourite is still selected the focus stays on the list, ready for another removal;
    // otherwise it goes to the folders.
    if (selezione_ >= 0)
        list1_->setFocus();
    else
        grigliaDir_->setFocus();
}

void frmGestPreferiti::cmdSuGiu_Click(int indice)
{
    if (lista_.isEmpty()) {
        grigliaDir_->setFocus();
        return;
    }
    // Button 0 becomes a step of -1, towards the top, and button 1 a step of +1.
    SpostaPreferito(lista_, selezione_, indice == 0 ? -1 : 1);
    Aggiorna();
}

void frmGestPreferiti::cmdOK_Click()
{
    ScrivePreferiti(lista_);
    accept();
}

// Edits to lista_ are dropped simply because nothing writes them. QDialog::reject is named in
// full, since the override calls this method and would loop.
void frmGestPreferiti::cmdAnnulla_Click()
{
    label1_->clear();
    QDialog::reject();
}

// Sends Esc down the same path as the cancel button, so label1_ is emptied in both cases.
void frmGestPreferiti::reject()
{
    cmdAnnulla_Click();
}
