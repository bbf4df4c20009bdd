/*
 * Edits the category archives of one purpose and hands the rows marked "X" to the caller's
 * category grid on closing. Avvia lists the archive names, SelezionaArchivio loads one into
 * righe_, and Ridisegna shows righe_ in the flex grid. Typing, row buttons and marks then change
 * righe_, and Salva writes it back under nome_. Grid row r stands for righe_[r - 1], with grey
 * rows after the last one. Unsaved work is tracked through the button bar's state, so the code
 * sets that state after each load, edit and save. The constructor loads nothing: Avvia has to
 * follow it.
 */
#include "chapters/finestre/frmCrono2.h"

#include "chapters/finestre/GrigliaRighiCrono.h"
#include "chapters/finestre/PulsantiRighiCrono.h"
#include "core/Grafica.h"
#include "core/ModificaGriglia.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The description, and in "_Sic" the incidence, of the archive's rows; nothing in the built-in
// archive nor on the grey row.
void RegoleArchivi(ContestoModifica& c)
{
    // The rules are called with a generic grid, so both casts are checked; for a grid outside this
    // window the context is left as it came.
    auto* g = dynamic_cast<GrigliaFlex*>(&c.griglia);
    auto* f = g ? qobject_cast<frmCrono2*>(g->window()) : nullptr;
    if (!f)
        return;
    c.prima = 1;
    c.ultima = g->Cols() - 1;
    c.salta.clear();
    // The last grid row is the grey one: with 3 archive rows Rows() is 5 and row 4 takes no
    // typing.
    if (f->NoEditFile() || c.riga >= g->Rows() - 1)
        c.modo = 0;
}

} // namespace

// The purpose is read once here: the number of grid columns depends on sic_ and is not changed
// afterwards.
frmCrono2::frmCrono2(GrigliaCategorie& griglia, QWidget* genitore)
    : QDialog(genitore)
    , griglia_(&griglia)
    , modo_(griglia.Scopo())
    , sic_(griglia.Scopo() == Modo::Sic)
{
    setObjectName(QStringLiteral("frmCrono2"));
    setWindowTitle(QStringLiteral("Archivi Categorie"));
    RegistraRegoleModifica(QStringLiteral("frmCrono2"), RegoleModifica{RegoleArchivi, {}});
    CreaControlli();
}

frmCrono2::~frmCrono2() = default;

void frmCrono2::CreaControlli()
{
    auto* radice = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    lbInfo = new QLabel(this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    lbInfo->setText(MessaggiArchivi::Informazione);
    testa->addWidget(lbInfo, 1);
    testa->addWidget(PulsanteSenzaFuoco(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    radice->addLayout(testa);
    CostruisceBarraPulsanti(this, QStringLiteral("?"), 500, [this](int i) { cmdOK_Click(i); });

    auto* centro = new QHBoxLayout;
    // Column 0 holds the mark and column 1 the description; the incidence column exists only in
    // "_Sic", so code touching column 2 must test sic_ first.
    const int colonne = sic_ ? 3 : 2;
    RegoleRighiCrono regole;
    // Grey rows cannot be marked, as they have no entry in righe_ to hold the "X".
    regole.segnabile = [this](int r) { return r >= 1 && r <= righe_.size(); };
    regole.selezionaTutto = [](int c) { return c == 2; };
    regole.segnato = [this] { MarcaDallaGriglia(); };
    righi_ = new GrigliaRighiCrono(this, 2, colonne, 1, std::move(regole));
    FGrid1 = righi_->Griglia();
    txtEdit = righi_->Casella();
    FGrid1->SetTextMatrix(0, 1, QStringLiteral("Descrizione dell'Attività"));
    if (sic_)
        FGrid1->SetTextMatrix(0, 2, QStringLiteral("Incid.%"));
    centro->addWidget(FGrid1, 1);
    // textEdited fires for the user's typing only, so filling the box from code does not count as
    // a change.
    connect(txtEdit, &QLineEdit::textEdited, this, &frmCrono2::TestoModificato);

    auto* destra = new QVBoxLayout;
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    destra->addWidget(List1, 1);
    // The list also signals while it is being refilled; ignoraClic_ keeps those signals from
    // loading an archive.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!ignoraClic_)
            SelezionaArchivio(r);
    });
    auto* file = new QGridLayout;
    const QString nomi[4] = {QStringLiteral("Crea"), QStringLiteral("Copia"), QStringLiteral("Rinomina"),
                             QStringLiteral("Elimina")};
    // The four buttons form a two by two block: index 2 goes to row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        cmdArchivio[i] = PulsanteSenzaFuoco(this, QStringLiteral("cmdArchivio(%1)").arg(i), nomi[i]);
        file->addWidget(cmdArchivio[i], i / 2, i % 2);
        connect(cmdArchivio[i], &QPushButton::clicked, this, [this, i] { cmdArchivio_Click(i); });
    }
    destra->addLayout(file);
    const QString righe[3] = {QStringLiteral("&Aggiunge Rigo"), QStringLiteral("&Elimina Rigo Corrente"),
                              QStringLiteral("Elimina Righi con \"&X\"")};
    AggiungePulsantiRighi(
        this, destra, righe, cmdAggiunge, cmdSuGiu, [this](int i) { cmdAggiunge_Click(i); },
        [this](int i) { cmdSuGiu_Click(i); });
    centro->addLayout(destra);
    radice->addLayout(centro, 1);
    resize(TwipsInPixel(10500), TwipsInPixel(7000));
}

// With no archives, value(0) gives an empty name and Ridisegna shows just the grey rows; otherwise
// the first archive is loaded, with the bar already unchanged so that no question is asked.
void frmCrono2::Avvia()
{
    Messaggi messaggi;
    elenco_ = ElencoArchivi(modo_, messaggi);
    MostraMessaggi(this, messaggi);
    RiempieElenco(elenco_.value(0));
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    if (!elenco_.isEmpty())
        SelezionaArchivio(0);
    else
        Ridisegna();
}

// Refills the list without loading anything; a caller that wants the archive loaded calls
// SelezionaArchivio next. A name not in elenco_ gives index -1, which leaves no row current.
void frmCrono2::RiempieElenco(const QString& scelto)
{
    ignoraClic_ = true;
    List1->clear();
    List1->addItems(elenco_);
    const int i = int(elenco_.indexOf(scelto));
    List1->setCurrentRow(i);
    ignoraClic_ = false;
}

bool frmCrono2::NoEditFile() const
{
    return ArchivioIncorporato(modo_, nome_);
}

// No flag is kept in the class: the answer is asked of the window's own state, and the cast is
// there because that function takes a non-const window.
bool frmCrono2::Modifiche() const
{
    return ModificheDaSalvare(const_cast<frmCrono2*>(this));
}

void frmCrono2::Modificato()
{
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

// True also when there is nothing to write (no archive, or the built-in one), so that closing can
// go on. After a failed write the bar keeps its modified state and the changes stay pending.
bool frmCrono2::Salva()
{
    if (nome_.isEmpty() || NoEditFile())
        return true;
    Messaggi messaggi;
    const bool scritto = SalvaArchivioCategorie(modo_, nome_, righe_, messaggi);
    MostraMessaggi(this, messaggi);
    if (scritto)
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    return scritto;
}

void frmCrono2::SelezionaArchivio(int indice)
{
    if (indice < 0 || indice >= elenco_.size())
        return;
    // The question needs three things: pending changes, the old name still listed, and a different
    // archive chosen. Deleting and renaming take the old name out of elenco_ first, and so pass
    // without it.
    if (Modifiche() && elenco_.contains(nome_) && elenco_.at(indice) != nome_) {
        const QMessageBox::StandardButton r = ChiedeSiNoAnnulla(this, MessaggiArchivi::SalvareArchivio(nome_));
        if (r == QMessageBox::Cancel) {
            // The list has already moved to the new row; it is put back on the archive still
            // loaded in righe_.
            RiempieElenco(nome_);
            txtEdit->setFocus();
            return;
        }
        if (r == QMessageBox::Yes)
            Salva();
    }
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    nome_ = elenco_.at(indice);
    indice_ = indice;
    Messaggi messaggi;
    bool convertito = false;
    CaricaArchivioCategorie(modo_, nome_, righe_, convertito, messaggi);
    // An archive converted while loading is written back at once, so the conversion does not show
    // as a pending change.
    if (convertito)
        SalvaArchivioCategorie(modo_, nome_, righe_, messaggi);
    MostraMessaggi(this, messaggi);
    const bool modificabile = !NoEditFile();
    // The built-in archive can be neither renamed nor deleted, nor have its rows changed. Copia is
    // disabled with them, while Crea, index 0, stays available.
    for (int i = 1; i <= 2; ++i)
        cmdArchivio[i]->setEnabled(modificabile);
    cmdArchivio[3]->setEnabled(modificabile);
    for (QPushButton* p : cmdAggiunge)
        p->setEnabled(modificabile);
    for (QPushButton* p : cmdSuGiu)
        p->setEnabled(modificabile);
    Ridisegna();
    ModificaCella(1, sic_ ? 2 : 1);
}

// Rebuilds the grid from righe_, marks included, so marks held only in the grid must be copied
// with MarcaDallaGriglia beforehand. The edit box is hidden because its cell may move; callers put
// it back with ModificaCella.
void frmCrono2::Ridisegna()
{
    txtEdit->hide();
    // One header row plus the grey rows: 3 archive rows give 5 grid rows, an empty archive gives
    // 3.
    const int grigie = righe_.isEmpty() ? 2 : 1;
    FGrid1->SetRows(int(righe_.size()) + grigie + 1);
    for (int r = 1; r < FGrid1->Rows(); ++r) {
        // Past the end value() returns a default row, which leaves the grey rows blank.
        const RigaArchivio riga = righe_.value(r - 1);
        FGrid1->SetTextMatrix(r, 0, riga.segno);
        FGrid1->SetTextMatrix(r, 1, riga.descrizione);
        if (sic_)
            FGrid1->SetTextMatrix(r, 2, riga.incidenza);
        const bool grigia = r > righe_.size();
        for (int c = 1; c < FGrid1->Cols(); ++c)
            FGrid1->SetCellBackColor(r, c, grigia ? ColoreQB(7) : FGrid1->BackColor());
        FGrid1->SetCellBackColor(r, 0, grigia ? ColoreQB(7) : ColoreQB(14));
    }
    AdattaColonne();
}

void frmCrono2::AdattaColonne()
{
    FGrid1->SetColWidth(0, TwipsInPixel(300));
    if (sic_)
        FGrid1->SetColWidth(2, TwipsInPixel(750));
    righi_->AllargaTesto(100);
}

void frmCrono2::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    AdattaColonne();
    // The box floats over its cell, so it has to be laid again once the column widths change.
    if (txtEdit->isVisible())
        MostraCasella();
}

void frmCrono2::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The box was laid before the window had its size.
    AdattaColonne();
    // Row 0 is the header, so the current cell starts at row 1 at the lowest.
    ModificaCella(std::max(1, FGrid1->Row()), FGrid1->Col());
}

void frmCrono2::ModificaCella(int riga, int colonna)
{
    righi_->ModificaCella(riga, colonna);
}

void frmCrono2::MostraCasella()
{
    righi_->MostraCasella();
}

// Runs at each keystroke and writes the text to righe_ and to the grid cell together, so the two
// agree without a redraw. Text typed on a grey row is dropped, as there is no entry for it.
void frmCrono2::TestoModificato(const QString& testo)
{
    if (EditorAttivo || txtEdit->isReadOnly() || NoEditFile())
        return;
    const int r = FGrid1->Row();
    if (r < 1 || r > righe_.size())
        return;
    RigaArchivio& riga = righe_[r - 1];
    if (FGrid1->Col() == 1) {
        // FiltraTesto changes its argument in place, hence the copy; the filtered text is what
        // gets stored and shown.
        QString pulito = testo;
        FiltraTesto(pulito);
        riga.descrizione = pulito;
        FGrid1->SetTextMatrix(r, 1, pulito);
    } else if (FGrid1->Col() == 2) {
        riga.incidenza = IncidenzaArchivio(testo);
        FGrid1->SetTextMatrix(r, 2, riga.incidenza);
    }
    Modificato();
}

// Copies column 0 into righe_, with anything other than "X" stored as no mark. It comes before
// rows are inserted, removed or swapped, while grid row i + 1 still matches entry i.
void frmCrono2::MarcaDallaGriglia()
{
    for (int i = 0; i < righe_.size(); ++i)
        righe_[i].segno = FGrid1->TextMatrix(i + 1, 0) == QLatin1String("X") ? QStringLiteral("X") : QString();
}

void frmCrono2::cmdAggiunge_Click(int indice)
{
    if (NoEditFile())
        return;
    MarcaDallaGriglia();
    const int prima = int(righe_.size());
    // The first grey row is a valid place to insert: with 3 rows and row 4 current, the new row
    // goes to index 3, the end. For deletion that same position is refused below.
    int r = std::clamp(FGrid1->Row(), 1, prima + 1);
    if (indice == 0) {
        righe_.insert(r - 1, RigaArchivio());
    } else if (indice == 1) {
        if (r > prima)
            return;
        if (!ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaEliminaRigo)) {
            txtEdit->setFocus();
            return;
        }
        righe_.removeAt(r - 1);
    } else {
        const bool segnate = std::any_of(righe_.cbegin(), righe_.cend(),
                                         [](const RigaArchivio& a) { return a.segno == QLatin1String("X"); });
        if (!segnate) {
            MostraMessaggio(this, QMessageBox::Information, MessaggiEditoreGruppi::NessunaX);
            return;
        }
        if (!ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaEliminaSegnati))
            return;
        // Going backwards keeps the indexes still to be visited valid. Each removal above the
        // current row pulls r up by one: with rows 1 and 3 of 3 marked and r at 3, r ends at 2,
        // the grey row after the one left.
        for (int i = int(righe_.size()) - 1; i >= 0; --i)
            if (righe_.at(i).segno == QLatin1String("X")) {
                righe_.removeAt(i);
                if (i + 1 < r)
                    --r;
            }
    }
    Ridisegna();
    ImpostaBarraPulsanti(this, prima != righe_.size() ? BarraPulsanti::Modificato : BarraPulsanti::Invariato);
    // After deletions r may lie past the end; it is held to the first grey row at most.
    ModificaCella(std::min(r, int(righe_.size()) + 1), 1);
}

void frmCrono2::cmdSuGiu_Click(int indice)
{
    if (NoEditFile())
        return;
    MarcaDallaGriglia();
    const int r = FGrid1->Row();
    const int altra = indice == 0 ? r - 1 : r + 1;
    // Both rows must be real ones: the first cannot go up, nor the last change places with the
    // grey row.
    if (r < 1 || r > righe_.size() || altra < 1 || altra > righe_.size())
        return;
    righe_.swapItemsAt(r - 1, altra - 1);
    Ridisegna();
    Modificato();
    // The current cell follows the moved row, so repeated clicks carry the same row further.
    ModificaCella(altra, FGrid1->Col());
}

// An empty string comes back when the input window is not confirmed; the result is otherwise
// trimmed, so a name of blanks is empty too.
QString frmCrono2::ChiedeNome(const QString& prompt)
{
    QString nome;
    if (!AvviaInput(frmInput01::NomeFile, nome_, QStringLiteral("\r\n") + prompt, QString(),
                    DestinazioneInput::Nessuna(), nome))
        return QString();
    return TrimSpazi(nome);
}

void frmCrono2::cmdArchivio_Click(int indice)
{
    Messaggi messaggi;
    if (indice == 3) {
        // At least one archive stays listed, so there is one to select after a deletion.
        if (elenco_.size() <= 1) {
            MostraMessaggio(this, QMessageBox::Information, MessaggiArchivi::UnicoArchivio);
            return;
        }
        if (!ChiedeConferma(this, MessaggiArchivi::ConfermaElimina, QString(), false))
            return;
        const int posizione = std::max(0, int(elenco_.indexOf(nome_)));
        const QString eliminato = nome_;
        elenco_.removeAt(posizione);
        EliminaArchivio(modo_, eliminato, messaggi);
        MostraMessaggi(this, messaggi);
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato); // a deleted archive drops its changes
        // The archive that took the deleted one's place is selected, or the new last one: deleting
        // position 3 of 4 leaves 3 names and selects position 2.
        const int nuovo = std::min(posizione, int(elenco_.size()) - 1);
        RiempieElenco(elenco_.value(nuovo));
        SelezionaArchivio(nuovo);
        return;
    }
    const QString prompt = indice == 0 ? MessaggiArchivi::PromptCrea
                                       : (indice == 1 ? MessaggiArchivi::PromptCopia : MessaggiArchivi::PromptRinomina);
    // ChiedeNome puts its own line break in front, so the first two characters of the prompt are
    // cut.
    const QString nome = ChiedeNome(prompt.mid(2));
    QString messaggio;
    switch (ControllaNomeArchivio(nome, nome_, elenco_, &messaggio)) {
    case EsitoNomeArchivio::Nessuna: return;
    case EsitoNomeArchivio::Valido: break;
    default: MostraMessaggio(this, QMessageBox::Information, messaggio); return;
    }
    bool fatto = false;
    if (indice == 0)
        fatto = CreaArchivio(modo_, nome, messaggi);
    else if (indice == 1)
        fatto = CopiaArchivio(modo_, nome_, nome, messaggi);
    else
        fatto = RinominaArchivio(modo_, nome_, nome, messaggi);
    MostraMessaggi(this, messaggi);
    if (!fatto)
        return;
    // A renamed archive is no longer listed: its pending changes go without a question.
    if (indice == 2)
        elenco_.removeAll(nome_);
    elenco_ << nome;
    // Sorting moves the names, so the position of the new one is looked up afterwards. After Crea
    // or Copia the old archive is still listed, and its pending changes bring up the question in
    // SelezionaArchivio.
    elenco_.sort(Qt::CaseInsensitive);
    RiempieElenco(nome);
    SelezionaArchivio(int(elenco_.indexOf(nome)));
}

void frmCrono2::cmdOK_Click(int indice)
{
    switch (indice) {
    case 0: {
        // A failed save keeps the window open, with nothing yet passed to the category grid.
        if (Modifiche() && !Salva())
            return;
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
        MarcaDallaGriglia();
        for (const RigaArchivio& r : righe_) {
            if (r.segno != QLatin1String("X"))
                continue;
            // Ultima() is read again for each marked row because the insertion before it
            // lengthened the grid; the rows thus go in one after another, in archive order.
            const int ultima = griglia_->Ultima();
            griglia_->AggiungeRiga(ultima);
            griglia_->ImpostaCella(ultima, ColonnaCategoria::Descrizione, r.descrizione);
            if (sic_)
                griglia_->ImpostaCella(ultima, ColonnaCategoria::Dati, r.incidenza);
        }
        accept();
        return;
    }
    case 1:
        // Leaving this way passes no marked rows to the grid; pending changes are dropped only
        // after a confirmation.
        if (Modifiche() && !ChiedeConferma(this, MessaggiArchivi::UscireSenzaSalvare(nome_))) {
            txtEdit->setFocus();
            return;
        }
        reject();
        return;
    case 2:
        if (Modifiche())
            Salva();
        txtEdit->setFocus();
        return;
    case 3: ImpostaHelp(MessaggiArchivi::Aiuto(modo_), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this); return;
    default: return;
    }
}

// The window keeps a plain pointer to the grid it edits, so the sample grid is handed over to
// proprio_ to live as long as the window. Moving the unique_ptr does not move the grid, and
// griglia_ stays valid.
frmCrono2* frmCrono2::Esempio()
{
    auto proprio = std::make_unique<GrigliaCategorie>();
    proprio->modo = QString(Modo::Sic);
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    g.AggiungeRiga();
    proprio->Carica(g);
    auto* f = new frmCrono2(*proprio);
    f->proprio_ = std::move(proprio);
    f->Avvia();
    return f;
}

namespace {
// The constant exists for its initialiser, which registers the window at program start; nothing
// reads it, hence maybe_unused. The sample is built only when the registered function is called.
[[maybe_unused]] const bool registrata_frmCrono2 =
    RegistraFinestra(QStringLiteral("frmCrono2"), []() -> QWidget* { return frmCrono2::Esempio(); });
} // namespace
