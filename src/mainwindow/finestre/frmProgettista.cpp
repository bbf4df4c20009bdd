/*
 * Edits, in one dialog, the page header and footer, the person responsible for the procedure and
 * two lists of professionals, for design and works direction. Carica fills the widgets from a
 * record; from then on the widgets are the working copy, and Record() reads them back for the
 * snapshot, for saving and for the defaults. The two lists share one place and one pair of edit
 * fields, so editing goes through ListaMostrata(). caricando_ keeps changes made by the program
 * from counting as edits. Saving writes the job's file before the shared record, and cancelling
 * returns to the last snapshot.
 */
#include "mainwindow/finestre/frmProgettista.h"
#include "core/Percorsi.h"

#include "accounting/FileDatiGenerali.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/RegistroFinestre.h"
#include "core/Vocabolario.h"
#include "mainwindow/TestiRiferimenti.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Limits on the measured width of the header and footer text, in the unit LarghezzaIntestazione
// returns, not numbers of characters.
constexpr double LimiteTestata = 7000;
constexpr double LimitePiede = 7600;

QLineEdit* Casella(QWidget* genitore, const QString& nome)
{
    auto* c = new QLineEdit(genitore);
    c->setObjectName(nome);
    return c;
}

QLabel* Etichetta(QWidget* genitore, const QString& testo)
{
    return new QLabel(testo, genitore);
}

// A name and its place are stored as one entry, "Name, Town", so a comma inside the name would
// blur where the place begins. "Neri, M\" becomes "Neri M".
QString SenzaVietati(QString testo)
{
    testo.remove(QLatin1Char(','));
    testo.remove(QLatin1Char('\\'));
    return testo;
}

} // namespace

// The window flags ask for a title without a close button, in line with reject(), which does
// nothing.
frmProgettista::frmProgettista(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProgettista"));
    setWindowTitle(TestiRiferimenti::DidascaliaProfessionisti);
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, true));
    auto* principale = new QVBoxLayout(this);

    auto* intestazione = new QGroupBox(QStringLiteral("Intestazione Pagine Computo"), this);
    auto* gi = new QGridLayout(intestazione);
    text0_ = Casella(intestazione, QStringLiteral("Text0"));
    text3_ = Casella(intestazione, QStringLiteral("Text3"));
    gi->addWidget(Etichetta(intestazione, QStringLiteral("in Testa")), 0, 0);
    gi->addWidget(text0_, 0, 1);
    gi->addWidget(Etichetta(intestazione, QStringLiteral("A piè di pagina")), 1, 0);
    gi->addWidget(text3_, 1, 1);
    principale->addWidget(intestazione);

    auto* rup = new QGridLayout;
    txtRUP_ = Casella(this, QStringLiteral("txtRUP"));
    rup->addWidget(Etichetta(this, QStringLiteral("Responsabile del Procedimento")), 0, 0);
    rup->addWidget(txtRUP_, 0, 1);
    rup->addWidget(Etichetta(this, QStringLiteral("(per il certificato di pagamento)")), 1, 1);
    principale->addLayout(rup);

    auto* liste = new QGridLayout;
    label1_ = new QLabel(TestiRiferimenti::ListaProgettazione, this);
    label1_->setObjectName(QStringLiteral("Label1"));
    liste->addWidget(label1_, 0, 0, 1, 3);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list2_ = new QListWidget(this);
    list2_->setObjectName(QStringLiteral("List2"));
    // The works-direction list lies exactly over the design list: one of them is shown.
    liste->addWidget(list1_, 1, 0, 4, 2);
    liste->addWidget(list2_, 1, 0, 4, 2);
    list2_->hide();
    auto* su = PulsanteDialogo(this, QStringLiteral("cmdSuGiu(2)"), QStringLiteral("▲"));
    auto* giu = PulsanteDialogo(this, QStringLiteral("cmdSuGiu(3)"), QStringLiteral("▼"));
    su->setFixedWidth(TwipsInPixel(500));
    giu->setFixedWidth(TwipsInPixel(500));
    liste->addWidget(su, 1, 2);
    liste->addWidget(giu, 2, 2);
    text1_ = Casella(this, QStringLiteral("Text1"));
    text2_ = Casella(this, QStringLiteral("Text2"));
    liste->addWidget(Etichetta(this, QStringLiteral("Nome e Cognome")), 5, 0);
    liste->addWidget(text1_, 5, 1, 1, 2);
    liste->addWidget(Etichetta(this, QStringLiteral("Sede")), 6, 0);
    liste->addWidget(text2_, 6, 1, 1, 2);
    auto* aggiunge = PulsanteDialogo(this, QStringLiteral("cmdAggiunge(0)"), QStringLiteral("&Aggiunge"));
    auto* elimina = PulsanteDialogo(this, QStringLiteral("cmdAggiunge(1)"), QStringLiteral("&Elimina"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(aggiunge);
    comandi->addWidget(elimina);
    comandi->addStretch(1);
    liste->addLayout(comandi, 7, 0, 1, 3);
    liste->setColumnStretch(1, 1);
    principale->addLayout(liste, 1);

    check1_ = new QCheckBox(QStringLiteral("Progetto = Direzione Lavori"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    principale->addWidget(check1_);
    cmdCarica_ = PulsanteDialogo(this, QStringLiteral("cmdCarica"), TestiRiferimenti::CaricaDirezione);
    principale->addWidget(cmdCarica_);

    auto* predefiniti = new QHBoxLayout;
    auto* salvaDef = PulsanteDialogo(this, QStringLiteral("cmdDEF(0)"), QStringLiteral("Salva tutto come Default"));
    auto* caricaDef = PulsanteDialogo(this, QStringLiteral("cmdDEF(1)"), QStringLiteral("Carica Dati di Default"));
    predefiniti->addWidget(caricaDef);
    predefiniti->addWidget(salvaDef);
    predefiniti->addStretch(1);
    principale->addLayout(predefiniti);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    auto* chiude = PulsanteDialogo(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude"));
    barra->addWidget(chiude);
    principale->addLayout(barra);
    // The bar has to be built before the loop below asks PulsanteBarra for buttons 0 to 2, since
    // only cmdOK(0) is created by hand here.
    ImpostaBarraPulsanti(this, BarraPulsanti::Costruisce);

    for (int i = 0; i < 3; ++i)
        connect(PulsanteBarra(this, i), &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    connect(aggiunge, &QPushButton::clicked, this, [this] { cmdAggiunge_Click(0); });
    connect(elimina, &QPushButton::clicked, this, [this] { cmdAggiunge_Click(1); });
    connect(su, &QPushButton::clicked, this, [this] { cmdSuGiu_Click(2); });
    connect(giu, &QPushButton::clicked, this, [this] { cmdSuGiu_Click(3); });
    connect(cmdCarica_, &QPushButton::clicked, this, &frmProgettista::cmdCarica_Click);
    connect(check1_, &QCheckBox::clicked, this, &frmProgettista::Check1_Click);
    connect(salvaDef, &QPushButton::clicked, this, [this] { cmdDEF_Click(0); });
    connect(caricaDef, &QPushButton::clicked, this, [this] { cmdDEF_Click(1); });
    // A click can reach only the list on show, so the row passed on belongs to the list that
    // SelezionaVoce gets from ListaMostrata().
    for (QListWidget* l : {list1_, list2_})
        connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* voce) { SelezionaVoce(l->row(voce)); });
    // textEdited is emitted for the user's typing and not for setText, so filling these boxes from
    // a record does not light up the bar.
    for (QLineEdit* c : {text0_, text3_, txtRUP_})
        connect(c, &QLineEdit::textEdited, this, [this] { Modificato(); });
    for (QLineEdit* c : {text1_, text2_}) {
        // The setText below emits no second textEdited, so the slot does not call itself, and
        // RiscriveVoce then reads the cleaned name.
        connect(c, &QLineEdit::textEdited, this, [this, c](const QString& testo) {
            // A pasted comma or backslash is dropped as a typed one is refused.
            if (c == text1_ && SenzaVietati(testo) != testo)
                text1_->setText(SenzaVietati(testo));
            RiscriveVoce();
        });
    }
    // The filter watches the boxes with limits on width or characters. txtRUP_ has neither and is
    // left out.
    for (QLineEdit* c : {text0_, text3_, text1_, text2_})
        c->installEventFilter(this);
    resize(TwipsInPixel(8400), TwipsInPixel(7600));
}

double frmProgettista::LarghezzaIntestazione(const QString& testo)
{
    // Uses the same font as the dialog. The limits hold for this font, so a change here shifts how
    // much text fits.
    return LarghezzaTesto(testo, FontMappato(QStringLiteral("MS Sans Serif"), 8.25, true));
}

// Fills the dialog and takes the starting snapshot. It also clears datiGeneraliModificati_, so
// OldDati has to be called after it.
void frmProgettista::Carica(const Professionisti& record, const QString& cartellaLavoro)
{
    cartella_ = cartellaLavoro;
    datiGeneraliModificati_ = false;
    caricando_ = true;
    text0_->setText(record.Testata);
    text3_->setText(record.Piede);
    txtRUP_->setText(record.Rup);
    // value(0) gives an empty string for an empty list, so a record with no first director also
    // ticks the box, whatever its flag says.
    check1_->setChecked(record.ProgettoDirezione || record.Direttori.value(0).isEmpty());
    RiempieLista(list1_, record.Progettisti);
    RiempieLista(list2_, record.Direttori);
    // cmdCarica_Click is a toggle, so it is called only when the direction list is on show; the
    // dialog then starts on the design list.
    if (ListaDirezioneMostrata())
        cmdCarica_Click();
    cmdCarica_->setEnabled(!check1_->isChecked());
    list1_->setCurrentRow(0);
    RiempieCampi();
    caricando_ = false;
    // The snapshot is read from the widgets, so it must follow the filling. It holds what the user
    // sees, including a box ticked only because there is no director.
    Istantanea();
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
}

Professionisti frmProgettista::Record() const
{
    Professionisti p;
    p.Testata = text0_->text();
    p.Piede = text3_->text();
    p.Rup = txtRUP_->text();
    p.ProgettoDirezione = check1_->isChecked();
    // One loop copies both lists, row by row and in the order shown. Blank rows are kept, so a
    // list that was loaded empty comes back as one empty string.
    for (auto [lista, voci] : {std::pair{list1_, &p.Progettisti}, std::pair{list2_, &p.Direttori}}) {
        voci->clear();
        for (int i = 0; i < lista->count(); ++i)
            voci->append(lista->item(i)->text());
    }
    return p;
}

// An empty list gets one blank row, so there is a row for the edit fields to write into.
void frmProgettista::RiempieLista(QListWidget* lista, const QStringList& voci)
{
    lista->clear();
    lista->addItems(voci.isEmpty() ? QStringList{QString()} : voci);
}

void frmProgettista::Istantanea()
{
    istantanea_ = Record();
}

void frmProgettista::RipristinaIstantanea()
{
    // caricando_ stays on for the whole refill, so putting old values back does not count as a new
    // edit.
    caricando_ = true;
    text0_->setText(istantanea_.Testata);
    text3_->setText(istantanea_.Piede);
    txtRUP_->setText(istantanea_.Rup);
    check1_->setChecked(istantanea_.ProgettoDirezione);
    cmdCarica_->setEnabled(!istantanea_.ProgettoDirezione);
    // With the box ticked the direction list may not stay on show, as its swap button is disabled.
    // With it clear, the list the user was on stays in view.
    if (istantanea_.ProgettoDirezione && ListaDirezioneMostrata())
        cmdCarica_Click();
    RiempieLista(list1_, istantanea_.Progettisti);
    RiempieLista(list2_, istantanea_.Direttori);
    ListaMostrata()->setCurrentRow(0);
    RiempieCampi();
    caricando_ = false;
}

// Stores whether the general data have unsaved changes, which makes Salva ask first, and then runs
// the dialog until it is closed.
void frmProgettista::OldDati(bool datiGeneraliModificati)
{
    datiGeneraliModificati_ = datiGeneraliModificati;
    EseguiDialogo(*this);
}

bool frmProgettista::ListaDirezioneMostrata() const
{
    // isHidden() tells which list was explicitly hidden. isVisible() would be false for both until
    // the dialog is on screen, and Carica already needs the answer before that.
    return !list2_->isHidden();
}

QListWidget* frmProgettista::ListaMostrata() const
{
    return ListaDirezioneMostrata() ? list2_ : list1_;
}

// Splits the current entry into name and place; with no current row both fields become empty.
void frmProgettista::RiempieCampi()
{
    QListWidget* lista = ListaMostrata();
    const QListWidgetItem* voce = lista->currentItem();
    QString nome, sede;
    if (voce)
        DivideVoceProfessionista(voce->text(), nome, sede);
    // The old value is put back rather than false, because Carica and the other fillers call this
    // with the flag already on and still need it afterwards.
    const bool prima = caricando_;
    caricando_ = true;
    text1_->setText(TrimSpazi(nome));
    text2_->setText(sede);
    caricando_ = prima;
}

void frmProgettista::SelezionaVoce(int indice)
{
    ListaMostrata()->setCurrentRow(indice);
    RiempieCampi();
    text1_->setFocus();
}

// Writes the two fields back into the current row at each edit, so the list is up to date without
// a confirm step. A missing row or selection is supplied first, because currentItem() would
// otherwise be null.
void frmProgettista::RiscriveVoce()
{
    if (caricando_)
        return;
    QListWidget* lista = ListaMostrata();
    if (lista->count() == 0)
        lista->addItem(QString());
    if (lista->currentRow() < 0)
        lista->setCurrentRow(0);
    lista->currentItem()->setText(VoceProfessionista(text1_->text(), TrimSpazi(text2_->text())));
    Modificato();
}

void frmProgettista::Modificato()
{
    if (!caricando_)
        ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

// 0 adds a blank row at the end and makes it current; any other index deletes the current row, or
// the first when none is current.
void frmProgettista::cmdAggiunge_Click(int indice)
{
    QListWidget* lista = ListaMostrata();
    if (indice == 0) {
        lista->addItem(QString());
        lista->setCurrentRow(lista->count() - 1);
    } else {
        if (lista->count() == 0)
            return;
        const int riga = qMax(0, lista->currentRow());
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete lista->takeItem(riga);
        if (lista->count() == 0)
            lista->addItem(QString());
        // Keeps the selection near the deleted row: of three rows, deleting row 2 selects row 1,
        // and deleting row 0 selects the new row 0. The blank row added above means there is a row
        // to select even after the last one goes.
        lista->setCurrentRow(qMin(riga, lista->count() - 1));
    }
    RiempieCampi();
    Modificato();
    text1_->setFocus();
}

void frmProgettista::cmdSuGiu_Click(int indice)
{
    QListWidget* lista = ListaMostrata();
    const int riga = lista->currentRow();
    // 2 moves up and any other index down, by swapping the texts of two neighbours. At the edges
    // nothing moves: row 0 going up gives -1, and row 2 of three going down gives 3, both outside
    // the list. The selection follows the moved entry.
    const int altra = indice == 2 ? riga - 1 : riga + 1;
    if (riga >= 0 && altra >= 0 && altra < lista->count()) {
        const QString testo = lista->item(riga)->text();
        lista->item(riga)->setText(lista->item(altra)->text());
        lista->item(altra)->setText(testo);
        lista->setCurrentRow(altra);
        Modificato();
    }
    text1_->setFocus();
}

void frmProgettista::cmdCarica_Click()
{
    // Swaps the two lists, so calling it twice returns to the start. Callers that want the design
    // list must check ListaDirezioneMostrata() first.
    const bool direzione = !ListaDirezioneMostrata();
    list2_->setVisible(direzione);
    list1_->setVisible(!direzione);
    const QString etichetta = label1_->text();
    // Label and button exchange captions. "CARICA " has 7 characters, so mid(7) leaves the list's
    // title: button "CARICA B" over label "A" becomes button "CARICA A" over label "B". The
    // button's text must therefore keep a prefix of exactly that length.
    label1_->setText(cmdCarica_->text().mid(7));
    cmdCarica_->setText(QStringLiteral("CARICA ") + etichetta);
    if (ListaMostrata()->currentRow() < 0)
        ListaMostrata()->setCurrentRow(0);
    RiempieCampi();
    text1_->setFocus();
}

void frmProgettista::Check1_Click()
{
    // With the box ticked, direction equals design and the second list cannot be reached. If it is
    // on show at that moment, the view goes back to the design list.
    cmdCarica_->setEnabled(!check1_->isChecked());
    if (ListaDirezioneMostrata())
        cmdCarica_Click();
    Modificato();
}

bool frmProgettista::Salva()
{
    // The professionals share a file with the general data, so unsaved changes there need the
    // user's consent; a no stops the whole save.
    if (datiGeneraliModificati_ && !ChiedeConferma(this, TestiRiferimenti::SalvaAncheDatiGenerali))
        return false;
    const Professionisti record = Record();
    // Without a job folder only the shared record is updated. With one, the file is read first and
    // just its professionals are replaced, so the other general data are written back as read.
    if (!cartella_.isEmpty()) {
        FileDatiGenerali dati;
        QString errore;
        if (!LeggeFileDatiGenerali(cartella_, dati, &errore)) {
            // The damaged file is kept: writing it would lose what could not be read.
            SegnalaErrore(this, errore);
            return false;
        }
        dati.professionisti = record;
        if (!ScriveFileDatiGenerali(cartella_, dati, &errore)) {
            SegnalaErrore(this, errore);
            return false;
        }
    }
    // Reached only after a successful write, so a failed save leaves both the shared record and
    // the pending question as they were.
    ProfessionistiLavoro() = record;
    datiGeneraliModificati_ = false;
    return true;
}

void frmProgettista::cmdOK_Click(int indice)
{
    switch (indice) {
    case 0:
    case 2:
        // Close and save share this step. A refused or failed save returns here, so the dialog
        // stays open with the edits in it.
        if (ModificheDaSalvare(this) && !Salva())
            return;
        if (indice == 0) {
            accept();
            return;
        }
        // The saved state becomes the new snapshot, so a later cancel returns to it and not to the
        // values first loaded.
        Istantanea();
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
        break;
    case 1:
        // Any answer other than 6 from the bar keeps the edits and leaves the dialog as it is.
        if (ImpostaBarraPulsanti(this, BarraPulsanti::ConfermaAnnulla) != 6)
            return;
        RipristinaIstantanea();
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
        break;
    default: break;
    }
}

// 0 stores what the dialog shows as the defaults, without saving the job; any other index loads
// the defaults into the dialog.
void frmProgettista::cmdDEF_Click(int indice)
{
    Messaggi messaggi;
    if (indice == 0) {
        SalvaProfessionistiDefault(Record(), false, messaggi);
        MostraMessaggi(this, messaggi);
        return;
    }
    // The defaults are read into a copy, so when reading fails the messages are shown and the
    // widgets stay untouched.
    Professionisti p = Record();
    if (!LeggeProfessionistiDefault(p, messaggi)) {
        MostraMessaggi(this, messaggi);
        return;
    }
    caricando_ = true;
    text0_->setText(p.Testata);
    text3_->setText(p.Piede);
    txtRUP_->setText(p.Rup);
    check1_->setChecked(p.ProgettoDirezione);
    cmdCarica_->setEnabled(!p.ProgettoDirezione);
    if (p.ProgettoDirezione && ListaDirezioneMostrata())
        cmdCarica_Click();
    RiempieLista(list1_, p.Progettisti);
    RiempieLista(list2_, p.Direttori);
    list1_->setCurrentRow(0);
    list2_->setCurrentRow(0);
    RiempieCampi();
    caricando_ = false;
    // Has to come after caricando_ is off, or it would be ignored. The loaded defaults count as an
    // edit and reach the job only through a save.
    Modificato();
}

// Returning true swallows the event before the box sees it; everything else goes on to QDialog.
bool frmProgettista::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const QString testo = tasto->text();
        if (oggetto == text1_ && (testo.contains(QLatin1Char(',')) || testo.contains(QLatin1Char('\\')))) {
            Avvisa(this, TestiRiferimenti::CaratteriVietati);
            return true;
        }
        // The place accepts no key press until there is a name for it to belong to.
        if (oggetto == text2_ && text1_->text().isEmpty())
            return true;
        // The width is measured before the key is applied: a header at 6990 still takes one more
        // character, and one at 7010 takes none. Backspace and keys that give no text, such as the
        // arrows, pass, so the text can still be shortened.
        if ((oggetto == text0_ || oggetto == text3_) && tasto->key() != Qt::Key_Backspace && !testo.isEmpty()) {
            const double limite = oggetto == text0_ ? LimiteTestata : LimitePiede;
            if (LarghezzaIntestazione(static_cast<QLineEdit*>(oggetto)->text()) > limite)
                return true;
        }
    } else if (evento->type() == QEvent::FocusIn && (oggetto == text1_ || oggetto == text2_)) {
        if (ListaMostrata()->currentRow() < 0) {
            ListaMostrata()->setCurrentRow(0);
            RiempieCampi();
        }
    } else if (evento->type() == QEvent::FocusOut && (oggetto == text0_ || oggetto == text3_)) {
        auto* casella = static_cast<QLineEdit*>(oggetto);
        // Catches text that came in without key presses, such as a paste with the mouse. Both
        // boxes are measured here against LimitePiede.
        if (LarghezzaIntestazione(casella->text()) > LimitePiede) {
            Avvisa(this, TestiRiferimenti::TestoTroppoLungo);
            // After the box has finished losing the focus, which clears its selection.
            QTimer::singleShot(0, casella, [casella] {
                casella->setFocus();
                casella->selectAll();
            });
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmProgettista::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentraForm(this);
    list1_->setFocus();
}

// Qt calls this for Esc and for a request to close the window, so with an empty body neither ends
// the dialog; accept() in cmdOK_Click does.
void frmProgettista::reject()
{
    // No way out but the bar: "Chiude" saves what changed, "Annulla" asks to throw it away.
}

// With no bill in a slot the folder stays empty and the dialog works on the shared record alone.
// If the job's professionals cannot be read, the error is shown and the dialog does not open, so
// nothing unread can be overwritten.
void MostraProfessionisti(QWidget* genitore, bool datiGeneraliModificati)
{
    const QString cartella = SlotCorrente > 0 ? CartellaDelPercorso(PercorsoComputo()) : QString();
    QString errore;
    if (!cartella.isEmpty() && !CaricaProfessionistiLavoro(cartella, &errore)) {
        SegnalaErrore(genitore, errore);
        return;
    }
    frmProgettista dialogo(genitore);
    dialogo.Carica(ProfessionistiLavoro(), cartella);
    dialogo.OldDati(datiGeneraliModificati);
}

namespace {

// Initialising this constant registers the window's factory before it is first used by name. The
// sample record is loaded with an empty folder, so saving from this instance writes no job file.
[[maybe_unused]] const bool registrata_frmProgettista =
    RegistraFinestra(QStringLiteral("frmProgettista"), []() -> QWidget* {
        auto* f = new frmProgettista;
        Professionisti p;
        p.Testata = QStringLiteral("Comune di Roccabianca - Scuola elementare");
        p.Piede = QStringLiteral("Studio Tecnico Associato - Parma");
        p.Rup = QStringLiteral("Ing. Mario Neri");
        p.Progettisti = {QStringLiteral("Arch. Luisa Bianchi, Parma"), QStringLiteral("Geom. Paolo Verdi, Fidenza")};
        p.Direttori = {QStringLiteral("Ing. Carla Rossi, Parma")};
        f->Carica(p, QString());
        return f;
    });

} // namespace
