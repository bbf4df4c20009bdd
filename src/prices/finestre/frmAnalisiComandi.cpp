// The commands of the analysis window: parts and archives, saving and leaving, special rows,
// row commands, and the windows it opens.

#include "prices/finestre/CasellaAnalisi.h"
#include "prices/finestre/frmAnalisi.h"
#include "prices/finestre/frmCopiaAnalisi.h"
#include "prices/finestre/frmEditaUM.h"

#include "core/finestre/EditorGriglia.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaAnalisi.h"
#include "prices/analisi/PrezzoContratto.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"

#include <QComboBox>
#include <optional>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Asked by SalvaAnalisi when the price text is empty; answering no stops the save.
const QString ZeroPrezzo = QStringLiteral(
    "ATTENZIONE !! L'analisi ha importo nullo. Se si decide di uscire dalla procedura eventuali dati immessi saranno "
    "persi.\r\nContinuare comunque ?");

} // namespace

// The materials use the archive picked in the list, while transport and labour each have one fixed
// file name. Loading and saving both go through here, so parte_ and archivioMostrato_ must already
// be right when they run.
QString frmAnalisi::PercorsoArchivio() const
{
    QString nome = archivioMostrato_;
    if (parte_ == Trasporti)
        nome = ArchiviAnalisi::Trasporti;
    else if (parte_ == Manodopera)
        nome = ArchiviAnalisi::Manodopera;
    return RisolviPercorso(UnisciPercorso(cartella_, nome));
}

// Loads the archive of the current part, whichever it is, since the path depends on parte_. The
// rows in the model are replaced, so callers ask about unsaved changes beforehand.
void frmAnalisi::CaricaArchivioMateriali()
{
    QString errore;
    const QList<RigoMateriale> righi = LeggeArchivioMateriali(PercorsoArchivio(), true, &errore);
    // Remembered for SalvaArchivio, which then refuses to write over a file whose content was
    // never loaded.
    archivioIlleggibile_ = !errore.isEmpty();
    if (archivioIlleggibile_)
        Avvisa(this, errore);
    modello_.CaricaArchivio(righi);
    RiempieArchivio();
    // Row 0 of the grid is the heading, so the first archive row is row 1.
    FGrid0->SetRow(1);
    FGrid0->SetCol(0);
}

// Writes the model's archive to the current path and returns false on failure, after telling the
// user. Callers take false as a reason to stay where they are.
bool frmAnalisi::SalvaArchivio()
{
    if (archivioIlleggibile_) {
        SegnalaErrore(this,
                      MessaggiMateriali::ScritturaFallita(QFileInfo(PercorsoArchivio()).fileName(),
                                                          QStringLiteral("Il file non è stato letto.")));
        return false;
    }
    QString errore;
    if (!ScriveArchivioMateriali(PercorsoArchivio(), modello_.archivio, &errore)) {
        SegnalaErrore(this, MessaggiMateriali::ScritturaFallita(QFileInfo(PercorsoArchivio()).fileName(), errore));
        return false;
    }
    // Cleared only after a successful write: after a failure the changes still count as unsaved
    // and the question comes up again.
    modello_.archivioCambiato = false;
    AggiornaComandi();
    return true;
}

// Returns true when the caller may go on: nothing changed, the user gave up the changes, or they
// were saved. False means Cancel or a failed save.
bool frmAnalisi::ChiedeSalvataggioArchivio(const QString& nome, bool conAnnulla)
{
    if (!modello_.archivioCambiato)
        return true;
    const QString domanda = QStringLiteral("Salvare l'archivio  < ") + nome
        + QStringLiteral(" >  con le modifiche apportate ?");
    // Without Cancel, a refusal simply goes on; only a failed save can hold the caller back.
    if (!conAnnulla) {
        if (ChiedeConferma(this, domanda))
            return SalvaArchivio();
        return true;
    }
    const QMessageBox::StandardButton r = ChiedeSiNoAnnulla(this, domanda);
    if (r == QMessageBox::Cancel)
        return false;
    // No goes on at once; Yes goes on only if the write succeeded.
    return r != QMessageBox::Yes || SalvaArchivio();
}

// The grid itself is the list of the archives: names are read from row 1 on, below the heading, in
// the order shown.
QStringList frmAnalisi::ElencoArchivi() const
{
    QStringList elenco;
    for (int r = 1; r < GrigliaMat->Rows(); ++r)
        elenco << GrigliaMat->TextMatrix(r, 0);
    return elenco;
}

// Rewrites the list and keeps archivioMostrato_ pointing at a name in it. It does not load the
// archive's rows; GestioneArchivi does that after its window closes.
void frmAnalisi::ImpostaElencoArchivi(const QStringList& elenco)
{
    GrigliaMat->SetRows(1 + int(elenco.size()));
    for (int r = 0; r < elenco.size(); ++r)
        GrigliaMat->SetTextMatrix(r + 1, 0, elenco.at(r));
    // If the shown archive has gone from the list, the first one takes its place, or the default
    // name when the list is empty.
    if (!elenco.contains(archivioMostrato_))
        archivioMostrato_ = elenco.value(0, ArchiviAnalisi::Predefinito);
    // Index 2 selects row 3. A name that is not found gives -1 + 1 = 0, which max() lifts to row 1
    // so that the heading is not selected.
    GrigliaMat->SetRow(std::max(1, int(elenco.indexOf(archivioMostrato_)) + 1));
}

void frmAnalisi::ScegliArchivio(int riga)
{
    if (riga < 1 || riga >= GrigliaMat->Rows())
        return;
    const QString nome = GrigliaMat->TextMatrix(riga, 0);
    if (nome == archivioMostrato_ && parte_ == Materiali)
        return;
    // Asked while archivioMostrato_ is still the old name, because a save writes to the path built
    // from it.
    if (!ChiedeSalvataggioArchivio(QStringLiteral("MATERIALI: ") + archivioMostrato_, true)) {
        // On Cancel or a failed save the highlight returns to the archive still loaded.
        GrigliaMat->SetRow(int(ElencoArchivi().indexOf(archivioMostrato_)) + 1);
        return;
    }
    // The editor is closed before the rows under it are replaced.
    txtEdit->hide();
    archivioMostrato_ = nome;
    GrigliaMat->SetRow(riga);
    CaricaArchivioMateriali();
    AggiornaComandi();
    FGrid0->setFocus();
}

// Called back from the archive manager when an archive is renamed or removed; an empty nuovo means
// removed. A name that is not in the list is ignored.
void frmAnalisi::AzzeraArc(const QString& vecchio, const QString& nuovo)
{
    QStringList elenco = ElencoArchivi();
    const qsizetype i = elenco.indexOf(vecchio);
    if (i < 0)
        return;
    if (nuovo.isEmpty()) {
        elenco.removeAt(i);
        ImpostaElencoArchivi(elenco);
        return;
    }
    elenco[i] = nuovo;
    // The shown name follows the rename before the list is set. Otherwise ImpostaElencoArchivi
    // would miss the old name and jump to the first archive.
    if (archivioMostrato_ == vecchio)
        archivioMostrato_ = nuovo;
    ImpostaElencoArchivi(elenco);
    RiempieArchivio();
    AggiornaComandi();
}

// Switches the window to another part: settles the old archive, shows the part's grid, then loads
// the part's archive. Choosing the current part again does nothing.
void frmAnalisi::SelezionaParte(int parte)
{
    if (parte == parte_)
        return;
    // A negative parte_ means that no part has been chosen yet, so there is no archive to ask
    // about.
    if (parte_ >= 0 && !ChiedeSalvataggioArchivio(NomeArchivioCaption(), true)) {
        // Puts the combo back on the part still shown. If that calls this method again, the first
        // test ends it.
        Combo1->setCurrentIndex(parte_);
        return;
    }
    txtEdit->hide();
    // The earlier value is kept and put back at the end, so a caller that had already raised
    // quieto_ does not find it lowered.
    const bool quieto = quieto_;
    quieto_ = true;
    // Set before CaricaArchivioMateriali, which finds its file through parte_.
    parte_ = parte;
    Combo1->setCurrentIndex(parte);
    static_cast<QStackedWidget*>(FGrid1[parte]->parentWidget())->setCurrentWidget(FGrid1[parte]);
    GrigliaMat->setVisible(parte == Materiali);
    modello_.CalcolaPrezzo(parte);
    RiempieParte(parte);
    CaricaArchivioMateriali();
    quieto_ = quieto;
    AggiornaComandi();
    ModificaCella(FGrid1[parte], 1, ColonneAnalisi::Descrizione);
}

// Saves the analysis into scambio_, the data shared with the caller. It returns false only when
// the user refuses to save a null price, and nothing has been stored by then.
bool frmAnalisi::SalvaAnalisi()
{
    if (modello_.Prezzo().testoPrezzo.isEmpty() && !ChiedeConferma(this, ZeroPrezzo))
        return false;
    const QString testo = modello_.Salva();
    // When the model answers that there is no analysis, the price, labour and safety figures in
    // scambio_ stay as they were and only the texts are updated.
    if (testo != ParoleAnalisi::NoAnalisi) {
        scambio_.prezzoAggiornato = true;
        scambio_.prezzo = modello_.Prezzo().prezzo;
        scambio_.manodopera = ValNumero(modello_.Prezzo().manodopera);
        scambio_.sicurezza = ValNumero(modello_.Sicurezza());
    }
    scambio_.Label4 = testo;
    Label4->setText(testo);
    QString esteso = Text1->toPlainText();
    // The edit box gives plain line feeds while the stored text uses CR LF: "a\nb" is stored as
    // "a\r\nb".
    esteso.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    scambio_.testoEsteso = FiltraTesto(esteso);
    AggiornaComandi();
    // Opens the cell editor again where the user was working, if a grid was active.
    if (attiva_)
        ModificaCella(attiva_, attiva_->Row(), attiva_->Col());
    return true;
}

// Settles the archive first, then the analysis. Cancel at either question keeps the window open,
// but an archive saved at the first one stays saved. Answering no to the second closes without
// saving the analysis, still with Accepted.
void frmAnalisi::Esce()
{
    if (!ChiedeSalvataggioArchivio(Combo1->itemText(parte_), true))
        return;
    if (modello_.analisiCambiata) {
        const QMessageBox::StandardButton r = ChiedeSiNoAnnulla(
            this, QStringLiteral("Salvare le modifiche apportate all'Analisi Prezzo in elaborazione ??"));
        if (r == QMessageBox::Cancel)
            return;
        // No to the zero-price question keeps the analysis on screen rather than losing it.
        if (r == QMessageBox::Yes && !SalvaAnalisi())
            return;
    }
    done(QDialog::Accepted);
}

// Leaves without saving, after one confirmation for a changed archive and one for a changed
// analysis. Either refusal keeps the window open.
void frmAnalisi::Annulla()
{
    if (modello_.archivioCambiato
        && !ChiedeConferma(this,
                           QStringLiteral("Sicuro di volere uscire senza salvare l'archivio  < ")
                               + Combo1->itemText(parte_) + QStringLiteral(" >  con le modifiche apportate ?")))
        return;
    if (modello_.analisiCambiata) {
        if (!ChiedeConferma(this,
                            QStringLiteral("Sicuro di volere uscire senza salvare l'Analisi Prezzo in "
                                           "elaborazione con le modifiche apportate ?")))
            return;
        // The caller finds this word in Label4 only when a changed analysis was given up; an
        // unchanged one leaves Label4 alone.
        scambio_.Label4 = ParoleAnalisi::Annulla;
        Label4->setText(scambio_.Label4);
    }
    // done() closes the dialog directly; reject() would lead back into this method.
    done(QDialog::Rejected);
}

// Esc and the window's close button reach a QDialog through reject(), so they ask the same
// questions as the cancel command.
void frmAnalisi::reject()
{
    Annulla();
}

// Gives the model row being edited in the current part's grid, or -1 when the editor is hidden,
// the archive grid is active or the heading is current. Grid row 3 gives 2.
int frmAnalisi::RigoAttivo() const
{
    if (!attiva_ || attiva_ != FGrid1[parte_] || !txtEdit->isVisible() || attiva_->Row() < 1)
        return -1;
    return attiva_->Row() - 1;
}

void frmAnalisi::PerCento()
{
    if (parte_ == Materiali) {
        Avvisa(this, MessaggiAnalisi::PercentualeMateriali);
        return;
    }
    const int riga = RigoAttivo();
    if (riga < 0) {
        Avvisa(this, MessaggiAnalisi::NessunRigo);
        return;
    }
    const RigoAnalisi& r = modello_.Rigo(parte_, riga);
    double valore = 0;
    // The box opens on the row's present percentage, or on 0 if it is not a percentage row. Cancel
    // and a value of 0 both leave the row as it is.
    if (!AvviaInput(frmInput01::Numero, r.Percentuale() ? ValNumero(r.quantita) : 0, 0, 0,
                    QStringLiteral("\nDIGITARE IL VALORE PERCENTUALE.\n"), QStringLiteral("Percentuale Trasporti"),
                    DestinazioneInput::Nessuna(), QStringLiteral("00.000"), valore)
        || valore == 0)
        return;
    modello_.RendePercentuale(parte_, riga, valore);
    RiempieParte(parte_);
    AggiornaComandi();
    // The model row becomes a grid row again by adding 1 for the heading.
    ModificaCella(FGrid1[parte_], riga + 1, ColonneAnalisi::Descrizione);
}

void frmAnalisi::ACorpo()
{
    const int riga = RigoAttivo();
    if (riga < 0) {
        Avvisa(this, MessaggiAnalisi::NessunRigo);
        return;
    }
    const QString domanda = QStringLiteral(
        "Con questa opzione l'utente può inserire un importo \"a Corpo\" senza dovere specificare quantità e importo "
        "unitario.\r\nAttenzione, l'operazione azzera tutti i valori numerici già inseriti per il rigo "
        "corrente.\r\n\r\nSi vuole inserire per questa voce l'Importo \"a Corpo\" ?.");
    double valore = 0;
    // The test stops at the first refusal, so the amount is asked only after the warning has been
    // accepted. Either way out returns to the cell editor with nothing changed.
    if (!ChiedeConferma(this, domanda)
        || !AvviaInput(frmInput01::Importo, modello_.Moneta().Valore(modello_.Rigo(parte_, riga).importo), 0, 0,
                       QStringLiteral("\nDIGITARE L'IMPORTO DA ASSEGNARE \"a Corpo\"."),
                       QStringLiteral("Edita Importo a Corpo"), DestinazioneInput::Nessuna(),
                       QStringLiteral("000.000.000"), valore)) {
        txtEdit->setFocus();
        return;
    }
    modello_.RendeACorpo(parte_, riga, valore);
    // The grids of all three parts are refilled, not just the current one; EliminaRigo and
    // AzzeraParte do the same.
    for (int p = 0; p < 3; ++p)
        RiempieParte(p);
    AggiornaComandi();
    ModificaCella(FGrid1[parte_], riga + 1, ColonneAnalisi::Descrizione);
}

void frmAnalisi::CopiaDaArchivio()
{
    GrigliaFlex* g = FGrid1[parte_];
    // Both row numbers lose 1 for the heading. The model returns the row it wrote, where the
    // editor then opens, or a negative number when nothing was copied.
    const int riga = modello_.CopiaInAnalisi(FGrid0->Row() - 1, parte_, g->Row() - 1);
    if (riga < 0)
        return;
    RiempieParte(parte_);
    AggiornaComandi();
    g->setFocus();
    ModificaCella(g, riga + 1, ColonneAnalisi::Descrizione);
}

// The opposite way of CopiaDaArchivio: the current analysis row goes to the archive and the focus
// moves to the archive grid. The archive file is not written here.
void frmAnalisi::CopiaInArchivio()
{
    const int riga = modello_.CopiaInArchivio(parte_, FGrid1[parte_]->Row() - 1, FGrid0->Row() - 1);
    if (riga < 0)
        return;
    RiempieArchivio();
    AggiornaComandi();
    FGrid0->setFocus();
    ModificaCella(FGrid0, riga + 1, ColonneArchivio::Descrizione);
}

// Works on whichever grid has the open editor, the archive or the current part. The editor must be
// visible, so that the user can see which row is meant.
void frmAnalisi::EliminaRigo()
{
    if (!attiva_ || !txtEdit->isVisible()) {
        Avvisa(this, MessaggiAnalisi::AttivareRigo);
        return;
    }
    GrigliaFlex* g = attiva_;
    const int riga = g->Row() - 1;
    // The last row cannot be deleted. With Rows() at 5, heading included, the model rows are 0 to
    // 3 and row 3 stops here.
    if (riga >= g->Rows() - 2)
        return;
    if (!ChiedeConferma(this, QStringLiteral("Sicuro di voler eliminare il rigo selezionato ?")))
        return;
    if (g == FGrid0) {
        modello_.EliminaRigoArchivio(riga);
        RiempieArchivio();
    } else {
        modello_.EliminaRigo(parte_, riga);
        for (int p = 0; p < 3; ++p)
            RiempieParte(p);
    }
    AggiornaComandi();
    // Rows() is read after the refill: the cursor stays at the same position, now on the row that
    // moved up, or on the last one if the grid has become shorter.
    ModificaCella(g, std::min(riga + 1, g->Rows() - 1), ColonneAnalisi::Descrizione);
}

void frmAnalisi::AzzeraParte()
{
    if (!ChiedeConferma(this,
                        QStringLiteral("Si vuole davvero eliminare tutto quanto già inserito per\r\n\t")
                            + Combo1->itemText(parte_) + QStringLiteral(" ??")))
        return;
    // Only the current part is cleared; the archive above it is not touched.
    modello_.Azzera(parte_);
    for (int p = 0; p < 3; ++p)
        RiempieParte(p);
    AggiornaComandi();
    ModificaCella(FGrid1[parte_], 1, ColonneAnalisi::Descrizione);
}

void frmAnalisi::AggiungeRigo()
{
    if (!attiva_ || !txtEdit->isVisible()) {
        Avvisa(this, MessaggiAnalisi::AttivareRigo);
        return;
    }
    GrigliaFlex* g = attiva_;
    const int riga = g->Row() - 1;
    // The active row's index goes to the model, which inserts in the archive or in the current
    // part. If it refuses, the grid and the editor stay as they are.
    const bool fatto = g == FGrid0 ? modello_.InserisceRigoArchivio(riga) : modello_.InserisceRigo(parte_, riga);
    if (!fatto)
        return;
    if (g == FGrid0)
        RiempieArchivio();
    else
        RiempieParte(parte_);
    ModificaCella(g, riga + 1, ColonneAnalisi::Descrizione);
}

// The model returns the row's new position, or a negative number if it did not move. The editor
// follows the row and stays in the same column.
void frmAnalisi::SpostaRigo(bool su)
{
    GrigliaFlex* g = FGrid1[parte_];
    const int verso = modello_.SpostaRigo(parte_, g->Row() - 1, su);
    if (verso < 0)
        return;
    RiempieParte(parte_);
    AggiornaComandi();
    ModificaCella(g, verso + 1, g->Col());
}

void frmAnalisi::PercentualeCambiata()
{
    // Ignores changes made while code fills the fields (quieto_) or before the window is open
    // (aperta_).
    if (quieto_ || !aperta_)
        return;
    // All three percentages are sent together, whichever one was edited.
    modello_.ImpostaPercentuali(Incidenze[0]->text(), Incidenze[1]->text(), Incidenze[2]->text());
    AggiornaComandi();
}

void frmAnalisi::ArrotondamentoCambiato()
{
    if (quieto_ || !aperta_)
        return;
    // Stays 0 if no button is checked. The index is cast to Arrotondamento, so the buttons must
    // stand in the order of its values.
    int opzione = 0;
    for (int i = 0; i < 4; ++i) {
        if (Option1[i]->isChecked())
            opzione = i;
    }
    modello_.ImpostaArrotondamento(static_cast<Arrotondamento>(opzione), Option2[1]->isChecked());
    AggiornaComandi();
}

void frmAnalisi::GestioneArchivi()
{
    if (parte_ != Materiali) {
        Avvisa(this, QStringLiteral("Per questa procedura occorre attivare la lista dei Materiali."));
        return;
    }
    // Unsaved rows are settled before the manager starts to work on the archives, and Cancel stops
    // the command.
    if (!ChiedeSalvataggioArchivio(Combo1->itemText(parte_), true))
        return;
    frmCopiaAnalisi gestione(this);
    // The two callbacks keep this window's list in step while the manager is open: one for a
    // single rename or removal, the other for a whole new list.
    gestione.Apre(
        cartella_, ElencoArchivi(), [this](const QString& vecchio, const QString& nuovo) { AzzeraArc(vecchio, nuovo); },
        [this](const QStringList& elenco) { ImpostaElencoArchivi(elenco); });
    EseguiDialogo(gestione);
    ImpostaElencoArchivi(gestione.ElencoArchivi());
    // The first archive afresh, whichever was shown before.
    archivioMostrato_ = ElencoArchivi().value(0, ArchiviAnalisi::Predefinito);
    GrigliaMat->SetRow(1);
    txtEdit->hide();
    // The rows are read again even if the same archive is shown, as the manager may have changed
    // its content.
    CaricaArchivioMateriali();
    AggiornaComandi();
}

// Replaces the analysis with one copied from another item. Nothing changes if no such command is
// linked, nothing was copied or the user says no.
void frmAnalisi::AltreAnalisi()
{
    if (!CollegatiAnalisi().AltreAnalisi)
        return;
    const ConservaValore<QString> tariffa(TariffaCorrente), percorso(PercorsoTariffa), articolo(ArticoloCorrente);
    const QString copiata = CollegatiAnalisi().AltreAnalisi(this);
    if (copiata.isEmpty()
        || !ChiedeConferma(this,
                           QStringLiteral("Sicuro di voler sostituire gli eventuali dati già caricati con le "
                                          "analisi copiate da un altro articolo ?")))
        return;
    // Without this flag the first setText could send the new overheads with the old profit to the
    // model, before the new profit has been read from it on the next line.
    quieto_ = true;
    modello_.SostituisceAnalisi(copiata);
    Incidenze[0]->setText(modello_.Dati().speseGenerali);
    Incidenze[1]->setText(modello_.Dati().utile);
    quieto_ = false;
    // Sent once, when the fields are complete. The safety percentage keeps the value already on
    // screen, as it is not taken from the copied analysis.
    modello_.ImpostaPercentuali(Incidenze[0]->text(), Incidenze[1]->text(), Incidenze[2]->text());
    for (int p = 0; p < 3; ++p)
        RiempieParte(p);
    // Back to the materials, through the usual question when the shown archive changed.
    if (parte_ != Materiali)
        SelezionaParte(Materiali);
    else
        ModificaCella(FGrid1[Materiali], 1, ColonneAnalisi::Descrizione);
    AggiornaComandi();
}

void frmAnalisi::LineeGuidaSicurezza()
{
    if (!CollegatiAnalisi().LineeGuida)
        return;
    const ConservaModoScambio modo;
    ModoScambio = QString(Modo::Analisi);
    // Passed in as the starting value and changed by the guidelines window; the field is
    // rewritten, with two decimals, only when that window answers true. quieto_ is not raised, so
    // the change is not held back.
    QString percentuale = Incidenze[2]->text();
    if (CollegatiAnalisi().LineeGuida(this, percentuale))
        Incidenze[2]->setText(FormatN(ValNumero(percentuale), QStringLiteral("0.00")));
    Incidenze[2]->setFocus();
}

void frmAnalisi::Riferimento()
{
    // The heading row has no reference to choose.
    if (!CollegatiAnalisi().Riferimenti || FGrid0->Row() < 1)
        return;
    const ConservaModoScambio modo;
    ModoScambio = QString(Modo::Riferimenti);
    const int riga = FGrid0->Row() - 1;
    // The grid row is checked against the model before at() is used, since an index past the end
    // is not allowed there.
    if (riga >= modello_.archivio.size())
        return;
    // The picker opens on the row's own reference.
    QString riferimento = modello_.archivio.at(riga).value(ColonneArchivio::Riferimento);
    if (!CollegatiAnalisi().Riferimenti(this, riferimento))
        return;
    modello_.archivio[riga][ColonneArchivio::Riferimento] = riferimento;
    // Once the last row has a reference it is no longer blank, so a new blank one is added below
    // it and the archive still ends with a row to fill.
    if (riga == modello_.archivio.size() - 1)
        modello_.archivio << RigoMateriale{QString(), QString(), QString(), QString()};
    // The rows were changed directly and not through a method of the model, so the flag that
    // brings up the save question is set by hand.
    modello_.archivioCambiato = true;
    RiempieArchivio();
    AggiornaComandi();
}

void frmAnalisi::EditaUnita()
{
    frmEditaUM editor(this);
    int codice = 3;
    editor.ControllaUM(codice, List1);
    EseguiDialogo(editor);
    // The unit list is read again whatever the result of the dialog.
    CaricaUnita();
}

// Builds a tab-separated line for the contract-price window and takes back the record and the
// price. If the window is refused, the stored record and scambio_ stay as they were.
void frmAnalisi::PrezzoContratto()
{
    if (!CollegatiAnalisi().PrezzoContratto)
        return;
    const MonetaAnalisi& m = modello_.Moneta();
    const double pp = m.Valore(scambio_.prezzoProgetto);
    const double pc = m.Valore(scambio_.prezzoContratto);
    // Without a project price there is no rebate to state.
    const QString ribasso = pp > 0 ? RibassoArticolo(pp, pc) : QString();
    QString esteso = Text1->toPlainText();
    esteso.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The line is split at its tabs: one inside the text would shift the prices.
    esteso.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QChar tab(QLatin1Char('\t'));
    // Eight fields parted by seven tabs: code, an empty field, text, unit, project price, contract
    // price, a fixed label and the rebate. The empty second field must stay, or the later ones
    // would move one place.
    const QString riga = scambio_.codice + tab + tab + esteso + tab + scambio_.unita + tab + scambio_.prezzoProgetto
        + tab + scambio_.prezzoContratto + tab + QStringLiteral("Prezzi Interni") + tab + ribasso;
    QString record = modello_.Dati().datiContratto;
    QString prezzo;
    // record goes in with the stored data, so that the window can reopen on the earlier choice,
    // and comes out with the new one.
    if (!CollegatiAnalisi().PrezzoContratto(this, riga, record, prezzo))
        return;
    // Stored with the next save of the analysis; the command itself changes nothing of it.
    modello_.ImpostaDatiContratto(record);
    scambio_.prezzoContratto = prezzo;
    scambio_.contrattoAggiornato = true;
}

void frmAnalisi::Stampa()
{
    // A new price of a variant tendered by unit-price offers is printed with how its contract
    // price was set: that is settled first, in the contract-price window.
    std::optional<CalcoloPrezzoContratto> contratto;
    if (GiustificaPrezzoContratto()) {
        // Has no result to test: if the window is cancelled, printing goes on with the record and
        // the price already held.
        PrezzoContratto();
        NuovoPrezzoContratto nuovo;
        nuovo.codice = scambio_.codice;
        nuovo.descrizione = Text1->toPlainText();
        nuovo.unita = scambio_.unita;
        nuovo.prezzoProgetto = scambio_.prezzoProgetto;
        nuovo.prezzoContratto = scambio_.prezzoContratto;
        // Read after PrezzoContratto(), so it uses the record that command has just stored in the
        // model.
        contratto = CalcoloDaRecord(nuovo, modello_.Dati().datiContratto, ImportiLavoriContratto(), modello_.Moneta());
    }
    Messaggi messaggi;
    QString percorso;
    const SchedaAnalisi scheda = SchedaAnalisi::DaModello(modello_, scambio_.codice, Text1->toPlainText());
    // A null pointer means that no contract-price justification goes with the analysis.
    const bool scritto = StampaAnalisi(scheda, contratto ? &*contratto : nullptr, percorso, messaggi);
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return;
    // A code that could not be a file name leaves only the fixed part of the name.
    const QString codice = NomeSicuro(scambio_.codice) ? scambio_.codice : QString();
    OffreDocumento(this, percorso, PercorsoDefinitivo(QStringLiteral("Analisi_") + codice + QStringLiteral(".Rtf")));
}

// Builds the help text from a list in which one entry is one paragraph and an empty entry leaves a
// blank line. ImpostaHelp receives it as a single string joined with CR LF.
void frmAnalisi::Aiuto()
{
    const QStringList righe = {
        QStringLiteral("ANALISI PREZZI (informazioni sulla schermata)"),
        QString(53, QLatin1Char('=')),
        QString(),
        QStringLiteral("La parte alta dello schermo è dedicata agli archivi. Questi sono distinti in: MATERIALI / "
                       "TRASPORTO e NOLI / MANO d'OPERA, e vengono caricati selezionando le rispettive etichette."),
        QStringLiteral("La parte bassa è invece dedicata alla costruzione dell'analisi."),
        QStringLiteral("Quando si seleziona MATERIALI, viene visualizzata, a sinistra, la lista degli archivi "
                       "Materiali. Tali archivi possono essere liberamente Creati, Modificati, Copiati o Eliminati "
                       "dall'utente (vedere \"Gestione Archivi Materiali\" in alto a sinistra della schermata)."),
        QString(),
        QStringLiteral("COME COSTRUIRE UN'ANALISI:"),
        QString(35, QLatin1Char('=')),
        QStringLiteral("Frecce Grandi SU-GIU, al centro della schermata"),
        QStringLiteral("oppure: T R A S C I N A R E,  facendo clic in una delle due griglie con il tasto CONTROL "
                       "premuto: "),
        QStringLiteral("- da sopra a sotto, per incollare un elemento dall'archivio (griglia sopra) nel documento "
                       "(griglia sotto)"),
        QStringLiteral("- da sotto a sopra, per copiare in archivio un elemento presente nell'Analisi in "
                       "elaborazione."),
        QString(),
        QStringLiteral("E' disponibile il comnado \"F2\" per spostarsi, da tastiera, tra le due griglie."),
        QString(),
        QStringLiteral("N O T A   B E N E:"),
        QString(24, QLatin1Char('=')),
        QStringLiteral("I dati in archivio (quelli elencati nella griglia sopra) vengono sempre salvati in ordine "
                       "alfabetico, anche se, in fase di elaborazione, i nuovi righi vengono aggiunti in fondo, se "
                       "per trascinamento, o in corrispondenza del rigo attivo, se si aggiunge rigo vuoto."),
        QStringLiteral("L 'utente può disporre la griglia in ordine alfabetico facendo clic sulla intestazione di "
                       "colonna \"descrizione\"."),
        QStringLiteral("Quanto alle griglie sotto (documento analisi) per la disposizione dei righi utilizzare le "
                       "due freccette \"Su\" e \"Giu\"  poste sulla loro sinistra"),
        QString(),
        QStringLiteral("Le Unità di Misura possono essere scritte direttamente o possono essere inserite per "
                       "TRASCINAMENTO, dalla Lista delle \"U.M.\", sia negli Archivi che nelle Analisi."),
        QStringLiteral("Utilizzare il pulstante \"Un.Mis\" in testa alla lista delle \"U.M.\" per editarle."),
        QString(),
        QStringLiteral("GESTIONE ARCHIVI MATERIALI"),
        QStringLiteral(
            "E' una procedura particolarmente utile e può essere utilizzata, oltre che per creare nuovi archivi, "
            "rinominarli o eliminarli, anche per eseguire operazioni di TRAVASO da un archivio a un altro. Operazione "
            "molto utile quando uno degli archivi incomincia ad assumere dimensioni che possono rendere poco agevole "
            "la gestione degli elementi. In tal caso, dopo aver cliccato su Gestione Archivi Materiali, converrà "
            "prima creare un nuovo archivio, e quindi caricare gli archivi interessati al travaso nelle liste 1 e 2. "
            "Utilizzare all'uopo gli appositi pulsati, e, quindi, i pulsanti posizionati tra le due liste per lo "
            "spostamento degli elementi selezionati (il pulsante > per travasi da sinistra a destra e il pulsante < "
            "nella direzione contraria). Gli altri due pulsanti possono essere utilizzati per eliminare elementi "
            "selezionati dalla lista 1 o due a seconda se portano la dicitura L1 o L2."),
    };
    ImpostaHelp(righe.join(QStringLiteral("\r\n")), frmSoloHelp::SoloOk, 0.9 * 0.6, 0.8 * 0.6, QString(), true, 0,
                this);
}
