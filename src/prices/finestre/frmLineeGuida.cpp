/*
 * Offers a two-column grid from which one row is picked, in one of two modes fixed at
 * construction: the guideline table, filled by the constructor, or the list of reference
 * documents, which CaricaRiferimenti must read and which can also be edited and saved. Row r of
 * the grid is element r of the list behind it, so sorting and editing change the list first and
 * then refill the grid. O.K. leaves the result in valore_ and sets consegnato_; Annulla, Escape
 * and the title bar meet in cmdAnnulla_Click, which in the reference mode runs the closing
 * protocol.
 */
#include "prices/finestre/frmLineeGuida.h"

#include "prices/archivi/ArchiviMateriali.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/Cartelle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString TitoloAggiornamento = QStringLiteral("Aggiornamento lista documenti di riferimento");
const QString DomandaNuovo = QStringLiteral("Immettere il testo identificativo del nuovo Documento");
const QString DomandaModifica = QStringLiteral("Immettere il nuovo testo identificativo per il Documento selezionato");

} // namespace

VELMIRAN_REGISTRA_FINESTRA(frmLineeGuida)

namespace {
[[maybe_unused]] const bool registrataRiferimenti =
    RegistraFinestra(QStringLiteral("frmLineeGuida.Riferimenti"), []() -> QWidget* {
        // The constructor does not read the reference file in this mode, hence the separate load
        // before the window is handed over.
        auto* finestra = new frmLineeGuida(nullptr, true);
        finestra->CaricaRiferimenti();
        return finestra;
    });
} // namespace

QString PercorsoRiferimenti()
{
    // The folder is matched first: a file not yet written still goes into the folder as spelt.
    const QString cartella = RisolviPercorso(UnisciPercorso(CartellaPrezzari(), ArchiviAnalisi::Cartella));
    return RisolviPercorso(UnisciPercorso(cartella, QStringLiteral("0_Riferimenti")));
}

frmLineeGuida::frmLineeGuida(QWidget* genitore, bool riferimenti)
    : QDialog(genitore)
    , modoRiferimenti_(riferimenti)
{
    setObjectName(QStringLiteral("frmLineeGuida"));
    setWindowTitle(TitoloLineeGuida);
    setModal(true);

    FGrid1 = new QTableWidget(0, 2, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->verticalHeader()->hide();
    FGrid1->verticalHeader()->setDefaultSectionSize(FGrid1->fontMetrics().height() + 6);
    FGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid1->horizontalHeader()->setSectionsClickable(true);
    FGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FGrid1->setColumnWidth(1, TwipsInPixel(900));
    QFont grassetto = FGrid1->horizontalHeader()->font();
    grassetto.setBold(true);
    FGrid1->horizontalHeader()->setFont(grassetto);

    auto pulsante = [this](const QString& nome, const QString& testo) {
        auto* p = new QPushButton(testo, this);
        p->setObjectName(nome);
        // Without this, Enter pressed in the grid would trigger one of the buttons, as QDialog
        // gives Enter to an auto-default button.
        p->setAutoDefault(false);
        return p;
    };
    QPushButton* cmdAggiunge = pulsante(QStringLiteral("cmdAggiunge"), QStringLiteral("&Aggiunge"));
    QPushButton* cmdElimina = pulsante(QStringLiteral("cmdElimina"), QStringLiteral("&Elimina"));
    QPushButton* cmdEdita = pulsante(QStringLiteral("cmdEdita"), QStringLiteral("e&Dita"));
    QPushButton* cmdSalva = pulsante(QStringLiteral("cmdSalva"), QStringLiteral("&Salva"));
    QPushButton* cmdOK = pulsante(QStringLiteral("cmdOK"), QStringLiteral("&O.K."));
    QPushButton* cmdAnnulla = pulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    for (QPushButton* p : {cmdAggiunge, cmdElimina, cmdEdita, cmdSalva})
        p->setVisible(modoRiferimenti_);

    auto* comandi = new QHBoxLayout;
    for (QPushButton* p : {cmdAggiunge, cmdElimina, cmdEdita, cmdSalva})
        comandi->addWidget(p);
    comandi->addStretch();
    comandi->addWidget(cmdOK);
    comandi->addWidget(cmdAnnulla);
    auto* principale = new QVBoxLayout(this);
    principale->addWidget(FGrid1, 1);
    principale->addLayout(comandi);
    resize(TwipsInPixel(9600), TwipsInPixel(7200));

    connect(FGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmLineeGuida::OrdinaColonna);
    connect(FGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmLineeGuida::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmLineeGuida::cmdAnnulla_Click);
    connect(cmdAggiunge, &QPushButton::clicked, this, &frmLineeGuida::cmdAggiunge_Click);
    connect(cmdEdita, &QPushButton::clicked, this, &frmLineeGuida::cmdEdita_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &frmLineeGuida::cmdElimina_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &frmLineeGuida::cmdSalva_Click);

    if (modoRiferimenti_) {
        FGrid1->setHorizontalHeaderLabels({QStringLiteral("Riferimenti"), QStringLiteral("Codice")});
    } else {
        FGrid1->setHorizontalHeaderLabels({TitoloLineeGuida, QString()});
        // tabella_ is the window's own list, so OrdinaColonna can reorder it without touching the
        // source.
        tabella_ = LineeGuida(RegioneLineeGuida);
        RiempieGriglia();
        ImpostaRiga(0);
    }
}

bool frmLineeGuida::CaricaRiferimenti()
{
    QString errore;
    // While the flag is set cmdSalva_Click refuses, so O.K. cannot close the window, and
    // cmdAnnulla_Click closes it without the saving protocol.
    letturaFallita_ = !riferimenti_.Carica(PercorsoRiferimenti(), &errore);
    RiempieGriglia();
    ImpostaRiga(0);
    if (letturaFallita_)
        SegnalaErrore(this, errore);
    return !letturaFallita_;
}

void frmLineeGuida::RiempieGriglia()
{
    const qsizetype righe = modoRiferimenti_ ? riferimenti_.documenti.size() : tabella_.size();
    FGrid1->setRowCount(static_cast<int>(righe));
    // Both modes fill the same two columns in the list's own order, which lets the result of
    // RigaCorrente index the list directly.
    for (int r = 0; r < righe; ++r) {
        const QString a = modoRiferimenti_ ? riferimenti_.documenti.at(r).titolo : tabella_.at(r).categoria;
        const QString b = modoRiferimenti_ ? riferimenti_.documenti.at(r).codice : tabella_.at(r).percentuale;
        auto* prima = new QTableWidgetItem(a);
        auto* seconda = new QTableWidgetItem(b);
        seconda->setTextAlignment(Qt::AlignCenter);
        FGrid1->setItem(r, 0, prima);
        FGrid1->setItem(r, 1, seconda);
    }
}

int frmLineeGuida::RigaCorrente() const
{
    const int r = FGrid1->currentRow();
    return r >= 0 && r < FGrid1->rowCount() ? r : -1;
}

// A request out of range is brought to the nearest row: after the last of five rows is deleted,
// index 4 becomes 3. An empty grid returns earlier, since clamp needs an upper limit that is not
// below the lower one.
void frmLineeGuida::ImpostaRiga(int indice)
{
    if (FGrid1->rowCount() == 0)
        return;
    indice = std::clamp(indice, 0, FGrid1->rowCount() - 1);
    FGrid1->setCurrentCell(indice, 0);
    FGrid1->scrollToItem(FGrid1->item(indice, 0));
}

void frmLineeGuida::ImpostaRigaDaRiferimento(const QString& cella)
{
    // The number written after the code's letter; row 1 when there is none.
    QString cifre;
    for (qsizetype i = 1; i < cella.size() && cella.at(i).isDigit(); ++i)
        cifre += cella.at(i);
    // "R03 Norma" gives "03", hence 3 and index 2; "R" or an empty cell gives 1, and "R0" is
    // raised to 1, both index 0. The number is used as a position in the list, not looked up among
    // the codes, so it fits the list before the user sorts it.
    const int numero = cifre.isEmpty() ? 1 : cifre.toInt();
    ImpostaRiga(std::max(numero, 1) - 1);
}

void frmLineeGuida::OrdinaColonna(int colonna)
{
    // Ascending the first time, then alternately descending and ascending.
    crescente_ = colonna == colonnaOrdinata_ ? !crescente_ : true;
    colonnaOrdinata_ = colonna;
    const bool crescente = crescente_;
    auto confronta = [crescente](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Both directions are strict orders, as stable_sort requires. Equal entries keep the order
        // they had: sorting by code and then by title leaves equal titles in code order.
        return crescente ? c < 0 : c > 0;
    };
    if (modoRiferimenti_) {
        std::stable_sort(riferimenti_.documenti.begin(), riferimenti_.documenti.end(),
                         [&](const DocumentoRiferimento& a, const DocumentoRiferimento& b) {
                             return colonna == 0 ? confronta(a.titolo, b.titolo) : confronta(a.codice, b.codice);
                         });
    } else {
        std::stable_sort(tabella_.begin(), tabella_.end(), [&](const RigaLineeGuida& a, const RigaLineeGuida& b) {
            return colonna == 0 ? confronta(a.categoria, b.categoria) : confronta(a.percentuale, b.percentuale);
        });
    }
    RiempieGriglia();
    ImpostaRiga(0);
}

void frmLineeGuida::cmdOK_Click()
{
    const int r = RigaCorrente();
    if (r < 0)
        return;
    if (modoRiferimenti_) {
        // In the reference mode the choice is delivered after the list has been saved; a failed
        // save leaves the window open with nothing delivered.
        if (!cmdSalva_Click())
            return;
        const DocumentoRiferimento& d = riferimenti_.documenti.at(r);
        valore_ = d.codice + QLatin1Char(' ') + d.titolo;
    } else {
        valore_ = tabella_.at(r).percentuale;
        // A value written "1,25" leaves as "1.25".
        valore_.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    consegnato_ = true;
    // Set before accept(), so that a close request from here on passes through reject and
    // closeEvent instead of starting the protocol again.
    chiusura_ = true;
    accept();
}

void frmLineeGuida::cmdAnnulla_Click()
{
    // The guideline table and a reference list that was not read have nothing to save, so both
    // skip the question and close.
    if (modoRiferimenti_ && !letturaFallita_) {
        // The folder is created first because ChiudeFile receives the path of a temporary file
        // inside it.
        QDir().mkpath(CartellaTemp());
        const QString temporaneo = UnisciPercorso(CartellaTemp(), QStringLiteral("0_Riferimenti.tmp"));
        Messaggi messaggi;
        // The window passes itself as the document to close: its DocumentoModificabile base gives
        // ChiudeFile access to SalvaDocumento, and the lambda turns the user's buttons into the
        // protocol's answers. Anything but Yes and No counts as Annulla, and a result of -1 keeps
        // the window open.
        const int esito = ChiudeFile(
            *this,
            [this](const QString& domanda) {
                switch (ChiedeSiNoAnnulla(this, domanda)) {
                case QMessageBox::Yes: return RispostaChiusura::Salva;
                case QMessageBox::No: return RispostaChiusura::NonSalva;
                default: return RispostaChiusura::Annulla;
                }
            },
            messaggi, temporaneo);
        MostraMessaggi(this, messaggi);
        if (esito == -1)
            return;
    }
    chiusura_ = true;
    QDialog::reject();
}

void frmLineeGuida::reject()
{
    // Escape and the title bar's close go through the closing protocol as "Annulla" does.
    if (chiusura_)
        QDialog::reject();
    else
        cmdAnnulla_Click();
}

void frmLineeGuida::closeEvent(QCloseEvent* evento)
{
    if (chiusura_) {
        QDialog::closeEvent(evento);
        return;
    }
    // Refused here because cmdAnnulla_Click may keep the window open; if the user goes on, that
    // function closes it through QDialog::reject.
    evento->ignore();
    cmdAnnulla_Click();
}

bool frmLineeGuida::SalvaDocumento(const QString& percorso, QString& percorsoDocumento)
{
    const QString proprio = PercorsoRiferimenti();
    const QString destinazione = percorso.isEmpty() ? proprio : percorso;
    // The document's own path is reported even when the list went to another file, so the caller
    // does not mistake a copy for the document.
    percorsoDocumento = proprio;
    QString errore;
    if (!riferimenti_.Salva(destinazione, &errore)) {
        SegnalaErrore(this, errore);
        return false;
    }
    return true;
}

bool frmLineeGuida::cmdSalva_Click()
{
    if (letturaFallita_) {
        // What could not be read is not written over.
        SegnalaErrore(this,
                      QStringLiteral("La lista dei documenti di riferimento non è stata letta: non viene salvata."));
        return false;
    }
    QString proprio;
    return SalvaDocumento(QString(), proprio);
}

// titolo goes in as the proposed text and comes out edited; a cancel leaves it as it was. Blanks
// at the ends and doubled ones are removed, so "  Norma   3 " becomes "Norma 3", and a title of
// blanks alone ends up empty and is refused.
bool frmLineeGuida::ChiedeTitolo(const QString& domanda, QString& titolo)
{
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("InputRiferimento"));
    dialogo.setWindowTitle(TitoloAggiornamento);
    dialogo.setLabelText(domanda);
    dialogo.setTextValue(titolo);
    if (EseguiDialogo(dialogo) != QDialog::Accepted)
        return false;
    // A title is one field of a Tab-separated line.
    titolo = dialogo.textValue().simplified();
    return !titolo.isEmpty();
}

void frmLineeGuida::cmdAggiunge_Click()
{
    const int r = RigaCorrente();
    QString titolo = r >= 0 ? riferimenti_.documenti.at(r).titolo : QString();
    if (!ChiedeTitolo(DomandaNuovo, titolo))
        return;
    const int nuova = riferimenti_.Aggiunge(titolo);
    RiempieGriglia();
    // Aggiunge returns the index of the new entry, so the entry can be selected wherever it was
    // placed.
    ImpostaRiga(nuova);
}

void frmLineeGuida::cmdEdita_Click()
{
    const int r = RigaCorrente();
    if (r < 0)
        return;
    QString titolo = riferimenti_.documenti.at(r).titolo;
    if (!ChiedeTitolo(DomandaModifica, titolo))
        return;
    riferimenti_.Modifica(r, titolo);
    RiempieGriglia();
    ImpostaRiga(r);
}

void frmLineeGuida::cmdElimina_Click()
{
    int r = RigaCorrente();
    if (r < 0)
        return;
    QString messaggio;
    if (!riferimenti_.PuoEliminare(&messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    if (!ChiedeConferma(this, MessaggiRiferimenti::ConfermaElimina))
        return;
    riferimenti_.Elimina(r);
    RiempieGriglia();
    // After the removal r names the document that followed, or ImpostaRiga falls back to the new
    // last one.
    ImpostaRiga(r);
}

void frmLineeGuida::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentraForm(this);
}

// percentuale is written only when the result is true; a cancelled picker leaves the caller's text
// alone.
bool ScegliLineeGuida(QWidget* genitore, QString& percentuale)
{
    frmLineeGuida finestra(genitore);
    if (EseguiDialogo(finestra) != QDialog::Accepted || !finestra.Consegnato())
        return false;
    percentuale = finestra.Valore();
    return true;
}

bool ScegliRiferimento(QWidget* genitore, const QString& cella, QString& riferimento)
{
    frmLineeGuida finestra(genitore, true);
    finestra.CaricaRiferimenti();
    // This must follow the load: before it the grid has no rows and the position would be lost. If
    // the load failed the picker still opens, but O.K. cannot deliver anything.
    finestra.ImpostaRigaDaRiferimento(cella);
    if (EseguiDialogo(finestra) != QDialog::Accepted || !finestra.Consegnato())
        return false;
    riferimento = finestra.Valore();
    return true;
}
