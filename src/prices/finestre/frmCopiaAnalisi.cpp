/*
 * Manages the materials archives of a folder and moves rows between two of them held in memory.
 * Apre sets the folder, the names and the callbacks; Aggiorna loads the chosen archive into a
 * list, Sposta and Elimina change its rows and mark it changed, and SalvaLista writes it back. The
 * data live in liste_ and elenco_, and the grids are repainted from them by RiempieLista and
 * RiempieElenco after a change. Row 0 of a grid is its heading, so the element at index n of a
 * list is shown on grid row n + 1.
 */
#include "prices/finestre/frmCopiaAnalisi.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// True when there is nothing worth moving or deleting: no rows at all, or a single row whose cells
// are blank once joined. Two blank rows already count as content.
bool SoloRigoVuoto(const QList<RigoMateriale>& righi)
{
    return righi.isEmpty() || (righi.size() == 1 && righi.first().join(QString()).trimmed().isEmpty());
}

QPushButton* PulsanteCopia(QWidget* genitore, const QString& nome, const QString& testo)
{
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    return p;
}

} // namespace

frmCopiaAnalisi::frmCopiaAnalisi(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCopiaAnalisi"));
    setWindowTitle(QStringLiteral("Gestione Archivio Materiali per Analisi"));
    GrigliaMat = new GrigliaFlex(2, 1, 1, 0, this);
    GrigliaMat->setObjectName(QStringLiteral("GrigliaMat"));
    GrigliaMat->SetColWidth(0, TwipsInPixel(3000));
    GrigliaMat->SetTextMatrix(0, 0, QStringLiteral("Archivi MATERIALI"));
    // The fixed width adds the frame's border on both sides to the column, so that the column
    // fits.
    GrigliaMat->setFixedWidth(TwipsInPixel(3000) + 2 * GrigliaMat->frameWidth() + 4);
    for (int i = 0; i < 2; ++i) {
        List2[i] = new GrigliaFlex(2, 4, 1, 0, this);
        List2[i]->setObjectName(QStringLiteral("List2(%1)").arg(i));
        List2[i]->SetColWidth(0, TwipsInPixel(5000));
        List2[i]->SetTextMatrix(0, 1, QStringLiteral("U.M."));
        List2[i]->SetTextMatrix(0, 2, QStringLiteral("Prezzo"));
        List2[i]->SetTextMatrix(0, 3, QStringLiteral("Riferimento"));
        // Selezione reads just the first selected range, so the selection has to be one unbroken
        // block of whole rows.
        List2[i]->setSelectionMode(QAbstractItemView::ContiguousSelection);
        List2[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        List2[i]->setMinimumWidth(TwipsInPixel(5000));
        Command1[i] =
            PulsanteCopia(this, QStringLiteral("Command1(%1)").arg(i),
                     QStringLiteral("Aggiorna la Lista n° &%1 con gli elementi dell'Archivio selezionato").arg(i + 1));
        Command1[i]->setStyleSheet(QStringLiteral("color: darkgreen;"));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Aggiorna(i); });
        // The odd places of Cmd delete and the even ones move: list 0 gets Cmd[1] and list 1 gets
        // Cmd[3], while the arrows take 0 and 2 below.
        Cmd[2 * i + 1] = PulsanteCopia(this, QStringLiteral("Cmd(%1)").arg(2 * i + 1),
                                  QStringLiteral("Elimina SELEZIONATI nella Lista %1").arg(i + 1));
        connect(Cmd[2 * i + 1], &QPushButton::clicked, this, [this, i] { Elimina(i); });
    }
    Cmd[0] = PulsanteCopia(this, QStringLiteral("Cmd(0)"), QStringLiteral("-->"));
    Cmd[2] = PulsanteCopia(this, QStringLiteral("Cmd(2)"), QStringLiteral("<--"));
    // The argument is the list the rows leave: 0 moves from left to right, 1 from right to left.
    connect(Cmd[0], &QPushButton::clicked, this, [this] { Sposta(0); });
    connect(Cmd[2], &QPushButton::clicked, this, [this] { Sposta(1); });
    const QString mat[] = {QStringLiteral("Aggiunge Archivio Materiali"),
                           QStringLiteral("Elimina Archivio selezionato"), QStringLiteral("Rinomia Archivio")};
    for (int i = 0; i < 3; ++i) {
        cmdMat[i] = PulsanteCopia(this, QStringLiteral("cmdMat(%1)").arg(i), mat[i]);
        cmdMat[i]->setStyleSheet(QStringLiteral("color: darkgreen;"));
    }
    connect(cmdMat[0], &QPushButton::clicked, this, &frmCopiaAnalisi::AggiungeArchivio);
    connect(cmdMat[1], &QPushButton::clicked, this, &frmCopiaAnalisi::EliminaArchivio);
    connect(cmdMat[2], &QPushButton::clicked, this, &frmCopiaAnalisi::RinominaArchivio);
    cmdOK = PulsanteCopia(this, QStringLiteral("cmdOK"), QStringLiteral("&O.K."));
    cmdAnnulla = PulsanteCopia(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    cmdHelp = PulsanteCopia(this, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    connect(cmdOK, &QPushButton::clicked, this, &frmCopiaAnalisi::OK);
    // This is the override, so the button asks the same question as Esc and the window's close
    // box.
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmCopiaAnalisi::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmCopiaAnalisi::Aiuto);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(GrigliaMat, 1);
    for (QPushButton* p : cmdMat)
        sinistra->addWidget(p);
    auto* liste = new QGridLayout;
    liste->addWidget(Command1[0], 0, 0);
    liste->addWidget(Command1[1], 0, 2);
    liste->addWidget(Cmd[1], 1, 0);
    liste->addWidget(Cmd[3], 1, 2);
    liste->addWidget(List2[0], 2, 0);
    liste->addWidget(List2[1], 2, 2);
    auto* frecce = new QVBoxLayout;
    frecce->addStretch(1);
    frecce->addWidget(Cmd[0]);
    frecce->addWidget(Cmd[2]);
    frecce->addStretch(1);
    liste->addLayout(frecce, 2, 1);
    liste->setRowStretch(2, 1);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(cmdHelp);
    sotto->addStretch(1);
    sotto->addWidget(cmdOK);
    sotto->addWidget(cmdAnnulla);
    auto* tutto = new QGridLayout(this);
    tutto->addLayout(sinistra, 0, 0);
    tutto->addLayout(liste, 0, 1);
    tutto->addLayout(sotto, 1, 0, 1, 2);
    tutto->setColumnStretch(1, 1);
    resize(TwipsInPixel(15000), TwipsInPixel(8000));
    // Starts with no folder and no archives, so the grids have their headings and a valid current
    // row before an opener calls Apre.
    Apre(QString(), {});
}

// Starts a session afresh: whatever the two lists held is dropped without being saved. Both
// callbacks may be left empty, and they are tested before each use.
void frmCopiaAnalisi::Apre(const QString& cartella, const QStringList& elenco,
                           std::function<void(const QString&, const QString&)> azzeraArc,
                           std::function<void(const QStringList&)> aggiunto)
{
    cartella_ = cartella;
    elenco_ = elenco;
    azzeraArc_ = std::move(azzeraArc);
    aggiunto_ = std::move(aggiunto);
    for (int i = 0; i < 2; ++i) {
        liste_[i] = Lista{};
        RiempieLista(i);
    }
    RiempieElenco();
    GrigliaMat->SetRow(1);
    // The enabled state of this button doubles as the mark that rows were moved or deleted in this
    // session; reject tests it to decide whether to ask.
    cmdAnnulla->setEnabled(false);
}

void frmCopiaAnalisi::RiempieElenco()
{
    // At least one row stays under the heading: three names give 4 grid rows, no names give 2.
    GrigliaMat->SetRows(1 + int(std::max<qsizetype>(elenco_.size(), 1)));
    // When the list is empty the loop writes nothing, so the surviving row must be blanked here or
    // it would keep an old name.
    GrigliaMat->SetTextMatrix(1, 0, QString());
    for (int r = 0; r < elenco_.size(); ++r)
        GrigliaMat->SetTextMatrix(r + 1, 0, elenco_.at(r));
}

// Repaints a list from liste_. The row to select is given as an index into the rows, not as a grid
// row.
void frmCopiaAnalisi::RiempieLista(int lista, int rigaScelta)
{
    GrigliaFlex* g = List2[lista];
    const Lista& l = liste_[lista];
    // A selection left from the old contents would be taken by Selezione as the user's choice for
    // the new ones.
    g->clearSelection();
    g->SetRows(1 + int(std::max<qsizetype>(l.righi.size(), 1)));
    for (int c = 0; c < 4; ++c)
        g->SetTextMatrix(1, c, QString());
    for (int r = 0; r < l.righi.size(); ++r) {
        // value gives an empty text for a row with fewer than four cells, where at would go past
        // its end.
        for (int c = 0; c < 4; ++c)
            g->SetTextMatrix(r + 1, c, l.righi.at(r).value(c));
    }
    g->SetTextMatrix(
        0, 0, QStringLiteral("Lista %1:").arg(lista + 1) + (l.nome.isEmpty() ? QString() : QLatin1Char(' ') + l.nome));
    // The clamp keeps the cursor on a data row. After deleting the last of 5 rows, index 4 asks
    // for grid row 5, but the grid now has 5 rows counting the heading, so row 4 is selected. The
    // upper limit is at least 1 because one data row always remains.
    g->SetRow(std::clamp(rigaScelta + 1, 1, g->Rows() - 1));
}

QString frmCopiaAnalisi::ArchivioScelto() const
{
    // The result is empty when the cursor is on the heading or on the blank row of an empty list,
    // and the callers then do nothing.
    const int r = GrigliaMat->Row();
    return r >= 1 && r <= elenco_.size() ? elenco_.at(r - 1) : QString();
}

// Loads the chosen archive into a list in place of what it held. The order matters: the other list
// is checked first, then the old contents are saved, and only then are they discarded.
void frmCopiaAnalisi::Aggiorna(int lista)
{
    const QString nome = ArchivioScelto();
    if (nome.isEmpty())
        return;
    // One archive in both lists: the second save would undo the first.
    if (liste_[1 - lista].nome.compare(nome, Qt::CaseInsensitive) == 0) {
        Avvisa(this, QStringLiteral("L'archivio  < %1 >  è già caricato nell'altra lista.").arg(nome));
        return;
    }
    // A cancelled or failed save leaves the list as it is, with its changes still in memory.
    if (!SalvaLista(lista))
        return;
    Lista& l = liste_[lista];
    l = Lista{};
    QString errore;
    l.righi = LeggeArchivioMateriali(TrovaPercorso(UnisciPercorso(cartella_, nome)), false, &errore);
    if (!errore.isEmpty()) {
        // An archive that cannot be read is never loaded, so nothing is ever saved over it.
        SegnalaErrore(this, errore);
        RiempieLista(lista);
        return;
    }
    // The name is set only after a good reading. A list without a name is skipped by SalvaLista
    // and refused by Sposta as a destination.
    l.nome = nome;
    // An archive that was empty when loaded has no earlier rows to lose, so SalvaLista later
    // writes it without asking.
    l.vuota = l.righi.isEmpty();
    RiempieLista(lista);
}

// Gives the chosen rows as indices into the list, both ends included, and returns false when there
// are none.
bool frmCopiaAnalisi::Selezione(int lista, int& prima, int& ultima) const
{
    const QList<QTableWidgetSelectionRange> intervalli = List2[lista]->selectedRanges();
    if (!intervalli.isEmpty()) {
        prima = intervalli.first().topRow();
        ultima = intervalli.first().bottomRow();
    } else {
        // Without a selection the current row stands for it; Row counts the heading, hence the
        // subtraction.
        prima = ultima = List2[lista]->Row() - 1;
    }
    // Table rows of the grid count from its first data row.
    prima = std::max(prima, 0);
    // The blank row of an empty list is ruled out here: the last index becomes -1, below the
    // first, and the result is false.
    ultima = std::min<int>(ultima, int(liste_[lista].righi.size()) - 1);
    return prima <= ultima;
}

// Moves the chosen rows to the other list, in memory only. Nothing happens unless the other list
// has an archive loaded.
void frmCopiaAnalisi::Sposta(int da)
{
    const int a = 1 - da;
    Lista& origine = liste_[da];
    Lista& destinazione = liste_[a];
    int prima = 0, ultima = 0;
    if (SoloRigoVuoto(origine.righi) || destinazione.nome.isEmpty() || !Selezione(da, prima, ultima))
        return;
    SpostaRighiMateriali(origine.righi, prima, ultima, destinazione.righi);
    // Both files are now out of date. Saving only one of them would leave the moved items in both
    // archives or in neither.
    origine.cambiata = destinazione.cambiata = true;
    // The source keeps its cursor where the block began, on the row that followed it, so several
    // moves can be made in a row.
    RiempieLista(da, prima);
    RiempieLista(a);
    cmdAnnulla->setEnabled(true);
}

void frmCopiaAnalisi::Elimina(int lista)
{
    Lista& l = liste_[lista];
    int prima = 0, ultima = 0;
    if (SoloRigoVuoto(l.righi) || !Selezione(lista, prima, ultima))
        return;
    if (!ChiedeConferma(
            this,
            QStringLiteral("Si vuole davvero eliminare dalla Lista %1 gli elementi selezionati ?").arg(lista + 1)))
        return;
    // Both ends are included: from 2 to 4 removes three rows.
    l.righi.remove(prima, ultima - prima + 1);
    l.cambiata = true;
    RiempieLista(lista, prima);
    cmdAnnulla->setEnabled(true);
}

// Writes a changed list to its file. True means the caller may go on: there was nothing to save,
// the user declined, or the writing succeeded.
bool frmCopiaAnalisi::SalvaLista(int lista)
{
    Lista& l = liste_[lista];
    if (!l.cambiata || l.nome.isEmpty())
        return true;
    if (!l.vuota) {
        const QMessageBox::StandardButton r = ChiedeSiNoAnnulla(
            this,
            QStringLiteral("A seguito delle operazioni eseguite il file  « ") + l.nome
                + QStringLiteral(" »  potrebbe essere stato modificato.\r\nSalvare eventuali modifiche ?"));
        // Cancel leaves the changed mark up, so the question comes back at the next attempt.
        if (r == QMessageBox::Cancel)
            return false;
        if (r == QMessageBox::No) {
            // After a No the list counts as unchanged and is not asked about again, though its
            // rows still show the edits.
            l.cambiata = false;
            return true;
        }
    }
    QString percorso = TrovaPercorso(UnisciPercorso(cartella_, l.nome));
    // When the search finds no file, the plain path in the folder is used, so the archive can
    // still be written.
    if (percorso.isEmpty())
        percorso = UnisciPercorso(cartella_, l.nome);
    QString errore;
    if (!ScriveArchivioMateriali(percorso, l.righi, &errore)) {
        SegnalaErrore(this, MessaggiMateriali::ScritturaFallita(l.nome, errore));
        // The changed mark is still up after a failed write, so the next O.K. tries again.
        return false;
    }
    l.cambiata = false;
    return true;
}

// A cancelled window and a name made only of spaces both give an empty text, which the callers
// take as no request.
QString frmCopiaAnalisi::ChiedeNome(const QString& prompt)
{
    QString nome;
    if (!AvviaInput(frmInput01::NomeFile, QString(), prompt, QString(), DestinazioneInput::Nessuna(), nome))
        return QString();
    return nome.trimmed();
}

void frmCopiaAnalisi::AggiungeArchivio()
{
    const QString nome = ChiedeNome(QStringLiteral("\nDIGITARE IL NOME DA ASSEGNARE AL FILE IN CUI ARCHIVIARE "
                                                   "MATERIALI DI TIPO OMOGENEO\nes. Elettrici, Edraulici ecc.."));
    if (nome.isEmpty())
        return;
    const QString errore = CreaArchivioMateriali(cartella_, nome, elenco_);
    if (!errore.isEmpty()) {
        Avvisa(this, errore);
        return;
    }
    if (aggiunto_)
        aggiunto_(elenco_);
    // The grid follows elenco_ first, so that the row of the new name exists when the cursor is
    // put on it.
    RiempieElenco();
    GrigliaMat->SetRow(int(elenco_.indexOf(nome)) + 1);
}

void frmCopiaAnalisi::EliminaArchivio()
{
    const QString nome = ArchivioScelto();
    if (nome.isEmpty())
        return;
    // The last archive cannot be deleted, so the folder's list is not emptied from here.
    if (elenco_.size() <= 1) {
        Avvisa(this, MessaggiMateriali::UnicoArchivio);
        return;
    }
    if (!ChiedeConferma(this,
                        QStringLiteral("Sicuro di voler eliminare l'archivo Materiali selezionato ?\r\n"
                                       "Attenzione !!  I dati persi non potranno più essere recuperati.\r\n"
                                       "Eliminare l'archivio selezionato ?")))
        return;
    const QString errore = EliminaArchivioMateriali(cartella_, nome, elenco_);
    if (!errore.isEmpty()) {
        SegnalaErrore(this, errore);
        return;
    }
    // A list showing the deleted archive is emptied along with its unsaved changes; otherwise a
    // later save would write the file again.
    for (int i = 0; i < 2; ++i) {
        if (liste_[i].nome == nome) {
            liste_[i] = Lista{};
            RiempieLista(i);
        }
    }
    if (azzeraArc_)
        azzeraArc_(nome, QString());
    RiempieElenco();
    GrigliaMat->SetRow(1);
}

void frmCopiaAnalisi::RinominaArchivio()
{
    const QString vecchio = ArchivioScelto();
    if (vecchio.isEmpty())
        return;
    const QString nuovo =
        ChiedeNome(QStringLiteral("\nDIGITARE IL NUOVO NOME DA ASSEGNARE ALL'ARCHIVIO MATERIALI SELEZIONATO."));
    if (nuovo.isEmpty())
        return;
    const QString errore = RinominaArchivioMateriali(cartella_, vecchio, nuovo, elenco_);
    if (!errore.isEmpty()) {
        Avvisa(this, errore);
        return;
    }
    if (azzeraArc_)
        azzeraArc_(vecchio, nuovo);
    // A loaded list takes the new name and keeps its rows, its changed mark and its cursor. Under
    // the old name a later save would bring the old file back.
    for (int i = 0; i < 2; ++i) {
        if (liste_[i].nome == vecchio) {
            liste_[i].nome = nuovo;
            RiempieLista(i, List2[i]->Row() - 1);
        }
    }
    RiempieElenco();
    GrigliaMat->SetRow(int(elenco_.indexOf(nuovo)) + 1);
}

// Saves the left list, then the right one, and closes only if both went well. When the second
// fails, the first has already lowered its changed mark, so another O.K. does not write it twice.
void frmCopiaAnalisi::OK()
{
    if (SalvaLista(0) && SalvaLista(1))
        done(QDialog::Accepted);
}

// Asks before dropping edits in the lists. Archives already created, renamed or deleted stay as
// they are, whatever the answer.
void frmCopiaAnalisi::reject()
{
    if (cmdAnnulla->isEnabled()
        && !ChiedeConferma(this,
                           QStringLiteral("Sicuro di volere uscire abbandonando le modifiche apportate agli "
                                          "archivi con il contenuto delle due liste visualizzate ??")))
        return;
    done(QDialog::Rejected);
}

void frmCopiaAnalisi::Aiuto()
{
    const QStringList righe = {
        QStringLiteral("GESTIONE ARCHIVI ANALISI"),
        QString(36, QLatin1Char('=')),
        QString(),
        QStringLiteral("Questa procedura consente di:"),
        QStringLiteral("- Creare, Eliminare, Rinominare Archivi (pulsanti verdi in basso)"),
        QStringLiteral("- Eliminare Elementi dagli archivi visualizzati, sia a destra che a sinistra (vedi pulsanti "
                       "\"Elimina...\" in alto)"),
        QStringLiteral("- Travasare Elementi da un archivio ad un altro (freccette verdi tra le due liste)"),
        QString(),
        QStringLiteral("Per travasare elementi da un archivio ad un altro occorre Selezionare due archivi (uno alla "
                       "volta e diversi) dalla lista degli archivi a sinistra e \"Aggiornare\" con gli appositi "
                       "comandi \"Verdi\" in alto."),
        QString(),
        QStringLiteral("Il Travaso (possibile solo quando risultano aggiornate entrambe le Liste) può rendersi utile "
                       "quando:"),
        QStringLiteral("1. Si vuole semplicemente spostare elementi da un archivio ad altro per qualsiasi motivo "
                       "(errore, incertezza ecc...)"),
        QStringLiteral("2. Si vuole sdoppiare un archivio per ridimensionarlo o per avere una suddivisione degli "
                       "elementi più dettagliata. In tal caso conviene prima creare il/i nuovi archivi e poi operare."),
        QString(),
        QStringLiteral("E' consentita anche la selezione multipla di righi adiacenti."),
    };
    // The empty entries become blank lines once the texts are joined.
    ImpostaHelp(righe.join(QStringLiteral("\r\n")), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
}

// Fills the two lists directly, with no folder and no file read. Their changed marks stay down, so
// O.K. closes without saving. The window has no parent, so whoever calls this owns it.
frmCopiaAnalisi* frmCopiaAnalisi::Esempio()
{
    auto* f = new frmCopiaAnalisi;
    f->Apre(QString(), {QStringLiteral("Edili"), QStringLiteral("Legnami"), QStringLiteral("Metalli")});
    f->liste_[0].nome = QStringLiteral("Edili");
    f->liste_[0].righi = {{QStringLiteral("Cemento tipo 325"), QStringLiteral("q"), QStringLiteral("15,00"), QString()},
                          {QStringLiteral("Sabbia"), QStringLiteral("mc"), QStringLiteral("25,00"), QString()}};
    f->liste_[1].nome = QStringLiteral("Legnami");
    f->liste_[1].righi = {
        {QStringLiteral("Abete"), QStringLiteral("mc"), QStringLiteral("300,00"), QString()},
        {QStringLiteral("Rovere"), QStringLiteral("mc"), QStringLiteral("900,00"), QStringLiteral("R01 UNI")}};
    f->RiempieLista(0);
    f->RiempieLista(1);
    return f;
}

namespace {
// The constant exists only so that the registration runs at program start; the window is built
// when the function is called.
[[maybe_unused]] const bool registrata_frmCopiaAnalisi =
    RegistraFinestra(QStringLiteral("frmCopiaAnalisi"), []() -> QWidget* { return frmCopiaAnalisi::Esempio(); });
} // namespace
