// The analysis archives in the price-list window: the archive menu "File" (create, copy,
// delete, rename) and the moving of articles, whose codes stay in order.

#include "core/finestre/Finestre.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmInput01.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Works on analysis archives, the files of the folder cartellaAnalisi_, while TariffaCorrente is
// Archivi::Analisi and PercorsoTariffa names the archive shown. Creating and copying write a file,
// rebuild the archive list and load the result through CaricaArchivioAnalisi. Renaming changes the
// file, PercorsoTariffa and the list but leaves the pane alone. Moving an article rebuilds the
// text from the pane and loads it again.
QWidget* frmPrezzi::CostruisceSuGiu(QWidget* genitore)
{
    auto* colonna = new QWidget(genitore);
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    const QStyle::StandardPixmap frecce[2] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    for (int i = 0; i < 2; ++i) {
        cmdSuGiu_[i] = new QPushButton(colonna);
        cmdSuGiu_[i]->setObjectName(QStringLiteral("cmdSuGiu(%1)").arg(i));
        cmdSuGiu_[i]->setIcon(IconaStile(this, frecce[i]));
        cmdSuGiu_[i]->setToolTip(i == 0 ? QStringLiteral("Sposta in su l'articolo selezionato")
                                        : QStringLiteral("Sposta in giù l'articolo selezionato"));
        // Push buttons in a QDialog are auto-default, so without this Enter could press an arrow
        // and move an article.
        cmdSuGiu_[i]->setAutoDefault(false);
        cmdSuGiu_[i]->hide();
        connect(cmdSuGiu_[i], &QPushButton::clicked, this, [this, i] { cmdSuGiu_Click(i); });
        v->addWidget(cmdSuGiu_[i]);
    }
    v->addStretch(1);
    return colonna;
}

// Leaves the analysis folder with at least one archive when it can: an empty folder receives a
// file holding the example article. With no PercorsoTariffa set, nothing is created on disk.
void frmPrezzi::PreparaListaAnalisi()
{
    listaArchivi_->SetFixedCols(0);
    if (PercorsoTariffa.isEmpty())
        return;
    QDir().mkpath(cartellaAnalisi_);
    // Only files count here, whatever their extension; a folder holding nothing but subfolders
    // still gets the example archive.
    if (!QDir(cartellaAnalisi_).entryList(QDir::Files).isEmpty())
        return;
    QString errore;
    // The name is appended directly, so cartellaAnalisi_ must end with a separator, here and
    // wherever else a path is built from it.
    const QString percorso = cartellaAnalisi_ + MessaggiArchiviAnalisi::Rinominare;
    if (!SalvaTestoArchivio(percorso, BloccoArticoloEsempio(true), &errore))
        SegnalaErrore(this,
                      QStringLiteral("Impossibile creare l'archivio \u00ab ") + percorso
                          + QStringLiteral(" \u00bb.\r\n") + errore);
}

// Takes a bare file name, trimmed because it may come straight from a list cell. The
// current-context globals must be set before CaricaArchivioCorrente, which has no parameters; the
// article is cleared so that one from the archive shown before is not carried over.
void frmPrezzi::CaricaArchivioAnalisi(const QString& nome)
{
    PercorsoTariffa = cartellaAnalisi_ + TrimSpazi(nome);
    ArticoloCorrente.clear();
    CaricaArchivioCorrente();
}

QMenu* frmPrezzi::MenuFile()
{
    // Built at the first call and kept; the window is its Qt parent and deletes it.
    if (!menuFile_) {
        menuFile_ = new QMenu(QStringLiteral("File"), this);
        menuFile_->setObjectName(QStringLiteral("mnuFile"));
        const char* voci[] = {"Chiude Menù", "Crea un nuovo Archivio Analisi",
                              "Copia (ovvero Salva con Nome) l'Archivio Analisi Selezionato",
                              "Elimina l'Archivio Analisi Selezionato", "Rinomina l'Archivio Analisi Selezionato"};
        for (int i = 0; i < 5; ++i) {
            QAction* a = menuFile_->addAction(QString::fromUtf8(voci[i]));
            a->setObjectName(QStringLiteral("mnuCrea(%1)").arg(i));
            connect(a, &QAction::triggered, this, [this, i] { mnuCrea_Click(i); });
        }
    }
    return menuFile_;
}

// Indices 1 to 4 need the analysis context. Deletion is settled first because it needs no name;
// the other three share the name prompt and its checks, then part ways.
void frmPrezzi::mnuCrea_Click(int indice)
{
    if (indice == 0) {
        if (menuFile_)
            menuFile_->hide();
        return;
    }
    if (TariffaCorrente != Archivi::Analisi)
        return;
    const QString selezionato = QFileInfo(PercorsoTariffa).fileName();
    QStringList archivi;
    for (int r = 1; r < listaArchivi_->Rows(); ++r)
        archivi << TrimSpazi(listaArchivi_->TextMatrix(r, 0));
    if (indice == 3) {
        // The last remaining archive is not removed here but left to EliminaArchivio, since the
        // code below selects a neighbour to show afterwards.
        if (archivi.size() <= 1) {
            EliminaArchivio();
            return;
        }
        if (!ChiedeConferma(
                this,
                QStringLiteral("ATTENZIONE !!!  Eliminando il file i dati persi non potranno più essere "
                               "recuperati.\r\nSicuro di volere eliminare l'Archivio Analisi selezionato ?"),
                QString(), false))
            return;
        const QString file = TrovaPercorso(PercorsoTariffa);
        if (!file.isEmpty() && !QFile::remove(file)) {
            SegnalaErrore(this,
                          QStringLiteral("Impossibile eliminare il file \u00ab ") + PercorsoTariffa
                              + QStringLiteral(" \u00bb."));
            return;
        }
        // The row is looked up before the list is rebuilt, while the deleted name is still in it.
        // With archives in rows 1 to 3, deleting row 3 leaves Rows() at 3, so min(3, 2) shows row
        // 2, the new last one; deleting row 1 shows the archive that moved up into row 1.
        const int riga = std::max(1, RigaArchivio(selezionato));
        CaricaListaArchivi();
        if (listaArchivi_->Rows() > 1)
            CaricaArchivioAnalisi(listaArchivi_->TextMatrix(std::min(riga, listaArchivi_->Rows() - 1), 0));
        return;
    }
    const QString prompt = indice == 1 ? QStringLiteral("DIGITARE IL NOME DA ASSEGNARE AL NUOVO ARCHIVIO ANALISI.")
        : indice == 2 ? QStringLiteral("DIGITARE IL NUOVO NOME CON CUI SALVARE L'ARCHIVIO ANALISI CORRENTE.")
                      : QStringLiteral("DIGITARE IL NUOVO NOME DA ASSEGNARE ALL'ARCHIVIO ANALISI SELEZIONATO.");
    QString opzione = QStringLiteral(" ");
    if (!AvviaInput(frmInput01::NomeFile, selezionato, QStringLiteral("\r\n") + prompt,
                    QStringLiteral("Archivi Analisi"), DestinazioneInput::Nessuna(), opzione))
        return;
    const QString nome = TrimSpazi(opzione);
    // Nothing on disk has been touched yet, so an unchanged, used or invalid name simply ends the
    // command.
    switch (VerificaNomeArchivio(nome, selezionato, archivi)) {
    case EsitoNomeAnalisi::Invariato: return;
    case EsitoNomeAnalisi::InUso: Avvisa(this, MessaggiArchiviAnalisi::NomeInUso); return;
    case EsitoNomeAnalisi::NonValido: Avvisa(this, MessaggiArchiviAnalisi::NomeNonValido); return;
    case EsitoNomeAnalisi::Valido: break;
    }
    const QString percorso = cartellaAnalisi_ + nome;
    QString errore;
    if (indice == 4) {
        // The pane keeps what it holds, saved or not: only the name changes.
        const QString file = TrovaPercorso(PercorsoTariffa);
        if (!file.isEmpty() && !QFile::rename(file, percorso)) {
            SegnalaErrore(this,
                          QStringLiteral("Impossibile rinominare il file \u00ab ") + PercorsoTariffa
                              + QStringLiteral(" \u00bb."));
            return;
        }
        // Updated only after the rename has succeeded, so a failure leaves the path on the old
        // file, and before the list is rebuilt.
        PercorsoTariffa = percorso;
        // The former value is put back rather than false, so that a load already under way keeps
        // its flag.
        const bool prima = caricamento_;
        caricamento_ = true;
        CaricaListaArchivi();
        listaArchivi_->SetRow(std::max(1, RigaArchivio(nome)));
        caricamento_ = prima;
        AggiornaDidascalie();
        return;
    }
    // The question about unsaved changes comes before the new file is written, so Cancel (2)
    // leaves nothing behind. The starting 0 comes back when nothing was asked, and creation goes
    // on.
    if (indice == 1) {
        // The archive shown is left as its user decides.
        if (SalvaModifiche(0) == 2)
            return;
        if (!SalvaTestoArchivio(percorso, BloccoArticoloEsempio(true), &errore)) {
            SegnalaErrore(this,
                          QStringLiteral("Impossibile creare l'archivio \u00ab ") + percorso
                              + QStringLiteral(" \u00bb.\r\n") + errore);
            return;
        }
    } else {
        // The pane, saved or not, becomes the copy; the archive copied keeps its file.
        RipristinaIntestazione();
        // The text comes from testo_, not from the file on disk, which is why the heading is
        // restored first.
        if (!SalvaTestoArchivio(percorso, testo_.Testo(), &errore)) {
            SegnalaErrore(this,
                          QStringLiteral("Impossibile salvare l'archivio \u00ab ") + percorso
                              + QStringLiteral(" \u00bb.\r\n") + errore);
            return;
        }
    }
    CaricaListaArchivi();
    CaricaArchivioAnalisi(nome);
}

void frmPrezzi::cmdSuGiu_Click(int indice)
{
    if (TariffaCorrente != Archivi::Analisi)
        return;
    // Must precede the search, which finds the row by the heading in RigCod.
    RipristinaIntestazione();
    const int riga = testo_.RigaDellIntestazione(RigCod);
    const int altra = indice == 0 ? riga - 1 : riga + 1;
    // Moving row 0 up gives altra -1, and moving the last row down gives altra equal to
    // Articoli(); both stop here. The test on riga is needed too: a heading not found as -1 would,
    // moving down, give a valid-looking altra of 0.
    if (riga < 0 || altra < 0 || altra >= testo_.Articoli())
        return;
    // The codes keep their order: the article moved is now under its neighbour's code.
    ArticoloCorrente = testo_.Codice(altra);
    // Moving row 4 up swaps rows 4 and 3; ArticoloCorrente, already set to row 3's code, then
    // names the moved article in the reloaded text.
    CaricaTesto(ScambiaArticoli(testo_.Testo(), riga, altra));
}

namespace {
// The analysis archives shipped with the program, for the screenshot tool.
[[maybe_unused]] const bool registrata_frmPrezziAnalisi =
    RegistraFinestra(QStringLiteral("frmPrezzi.Analisi"), []() -> QWidget* {
        auto* f = new frmPrezzi;
        if (ColorePrezzari == 0) // as the settings file is read
            ColorePrezzari = 15;
        // The globals are set before Apre, which takes the price-list context from them.
        // PercorsoTariffa ends with a slash: it gives the folder, with no archive chosen yet.
        TariffaCorrente = Archivi::Analisi;
        PercorsoTariffa = UnisciPercorso(TrovaPercorso(UnisciPercorso(CartellaPrezzari(), Archivi::PerAnalisi)),
                                         QStringLiteral("Analisi"))
            + QLatin1Char('/');
        ArticoloCorrente.clear();
        f->Apre(ContestoPrezzi{});
        return f;
    });
} // namespace
