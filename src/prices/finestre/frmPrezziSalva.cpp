// Saving the archive shown, its presentation, the example article and the deletions.

#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/PresentazioneArchivio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <climits>

namespace {

// Writes the archive shown in the pane to its file, settles what happens to pending edits, and
// deletes single articles, the tail of a tariff or a whole archive. The methods work on testo_ and
// PercorsoTariffa, and RipristinaIntestazione runs before testo_ is saved, compared or cut.
// Ordinary saves go through SalvaArchivio, which leaves its outcome in salvataggioFallito_ for
// SalvaModifiche to read later. A deletion enters at EliminaArticoloSelezionato and goes on to
// EliminaArticoli, or to EliminaArchivio when at most one article is left, which may end in
// CreaArchivioVuoto.
const QString NonConsentita = QStringLiteral("Operazione non consentita in questo contesto");

// The last sentence promises that the edits are still in the pane, so a caller that shows this
// message must not drop edited text afterwards.
QString MessaggioSalvataggio(const QString& percorso, const QString& errore)
{
    return QStringLiteral("Impossibile salvare l'archivio \u00ab ") + percorso + QStringLiteral(" \u00bb.\r\n") + errore
        + QStringLiteral("\r\nLe modifiche restano nella finestra e non sono state salvate.");
}

// The fetches of articles read the archive as it now is.
void ScordaArticoliSalvati()
{
    // The call is made for its effect on later fetches: only the marker in the first argument
    // carries a value, and what comes back in the other strings and in the messages is dropped.
    QString u(Marcatori::SenzaCodice), p, c, e, r;
    Messaggi m;
    PrelevaArticolo(u, p, c, e, r, m);
}

} // namespace

// To be called once per window: a second call would attach another highlighter to the same
// document and connect the button again, so that each click saved twice.
void frmPrezzi::PreparaSalvataggio()
{
    // Long texts take the pane's own size; the highlighter draws the other parts.
    QFont carattere = pannello_->font();
    carattere.setPointSize(Aspetto(ParteRigo::Esteso).punti);
    pannello_->setFont(carattere);
    new EvidenziaArchivio(pannello_->document());
    connect(cmdSalva_, &QPushButton::clicked, this, [this] { SalvaArchivio(); });
}

// Returns true only when the file was written. Without a path, or with NpDaTariffe, it returns
// false with no message, so callers that need to explain a refusal must test those cases
// themselves.
bool frmPrezzi::SalvaArchivio()
{
    if (TariffaCorrente == Archivi::NpDaTariffe || PercorsoTariffa.isEmpty())
        return false;
    RipristinaIntestazione();
    QString errore;
    if (!SalvaTestoArchivio(PercorsoTariffa, testo_.Testo(), &errore)) {
        // Kept until a later write succeeds. It is what makes SalvaModifiche look again at an
        // internal price archive that it otherwise takes as already saved.
        salvataggioFallito_ = true;
        SegnalaErrore(this, MessaggioSalvataggio(PercorsoTariffa, errore));
        return false;
    }
    salvataggioFallito_ = false;
    ScordaArticoliSalvati();
    pannello_->setFocus();
    return true;
}

// Tells the caller how to go on: 2 means stop, 6 that the edits were saved on request, 7 that the
// user gave them up. The caller's own value comes back unchanged when there was nothing to settle,
// and also when the file did not exist and was written without asking.
int frmPrezzi::SalvaModifiche(int domanda)
{
    // A blank pane also counts as nothing to save, so an existing archive is not overwritten with
    // empty text from here.
    if (InCopiatura() || sostituzione_ || caricamento_ || TariffaCorrente == Archivi::NpDaTariffe
        || TrimSpazi(testo_.Testo()).trimmed().isEmpty() || PercorsoTariffa.isEmpty())
        return domanda;
    // Official tariffs are never changed in the pane: nothing to compare.
    if (ETariffa() && !TariffaCorrente.startsWith(Segno::Paragrafo))
        return domanda;
    // The work's internal prices are saved at every change; only a save that failed is left.
    if (PercorsoTariffa.endsWith(QStringLiteral("0_in1"), Qt::CaseInsensitive) && !salvataggioFallito_)
        return domanda;
    RipristinaIntestazione();
    const QString file = TrovaPercorso(PercorsoTariffa);
    if (!file.isEmpty()) {
        QString testo, errore;
        if (LeggeTestoRicco(file, testo, &errore)) {
            // The file's text passes through a TestoPannello of its own, so both sides of the
            // comparison have had the same treatment on loading. A file that cannot be read skips
            // the comparison and leads to the question.
            TestoPannello salvato;
            salvato.Imposta(testo);
            if (salvato.Testo() == testo_.Testo())
                return domanda;
        }
        // The value -1 has a second use here: besides being the answer handed back, it selects the
        // wording for an operation that cannot go on before the choice is made.
        const QString domandaTesto = (domanda == -1
                                          ? QStringLiteral("Prima di questa operazione occorre decidere se l'archivio "
                                                           "corrente, che ha subito modifiche, deve essere salvato o "
                                                           "meno.")
                                          : QStringLiteral("Il file  \u00ab ") + PercorsoTariffa
                                              + QStringLiteral(" \u00bb  \u00e8 stato modificato."))
            + QStringLiteral("\r\nSalvare ora le modifiche ?");
        const QMessageBox::StandardButton risposta = ChiedeSiNoAnnulla(this, domandaTesto);
        if (risposta == QMessageBox::Cancel)
            return 2;
        if (risposta == QMessageBox::No)
            return 7;
    }
    // A save that fails is no decision: the caller stops as after Cancel, the pane keeps it all.
    if (!SalvaArchivio())
        return 2;
    // Here file is empty only if the archive was not on disk before this save. No question was put
    // in that case, so no "yes" is reported.
    return file.isEmpty() ? domanda : 6;
}

void frmPrezzi::FormattaArchivio()
{
    // The highlighter keeps the presentation as the text changes; it is only asked again when
    // the pane's document was replaced wholesale without one.
    if (!pannello_->document()->findChild<EvidenziaArchivio*>())
        new EvidenziaArchivio(pannello_->document());
}

// Writes the example article first and changes the pane afterwards. If the write fails while the
// pane holds articles, they stay; if it holds none, the example is shown anyway and the failure
// stays recorded.
void frmPrezzi::CreaArchivioVuoto()
{
    if (TariffaCorrente == Archivi::NpDaTariffe || PercorsoTariffa.isEmpty())
        return;
    const QString esempio = BloccoArticoloEsempio(TariffaCorrente == Archivi::Analisi);
    QString errore;
    const bool salvato = SalvaTestoArchivio(PercorsoTariffa, esempio, &errore);
    if (!salvato) {
        SegnalaErrore(this, MessaggioSalvataggio(PercorsoTariffa, errore));
        // Articles the file could not lose stay in the pane.
        if (testo_.Articoli() > 0) {
            salvataggioFallito_ = true;
            return;
        }
    }
    salvataggioFallito_ = !salvato;
    ArticoloCorrente.clear();
    CaricaTesto(esempio);
    FormattaArchivio();
    ScordaArticoliSalvati();
}

// Writes only when TrovaPercorso finds no file, so an existing archive is not replaced. A path
// ending in a slash names a folder without an archive and is left alone.
void frmPrezzi::PreparaArchivioMancante()
{
    // A new analysis archive is written with its example article when it is first loaded.
    if (TariffaCorrente != Archivi::Analisi || PercorsoTariffa.isEmpty() || PercorsoTariffa.endsWith(QLatin1Char('/'))
        || !TrovaPercorso(PercorsoTariffa).isEmpty())
        return;
    QString errore;
    if (!SalvaTestoArchivio(PercorsoTariffa, BloccoArticoloEsempio(true), &errore))
        SegnalaErrore(this, MessaggioSalvataggio(PercorsoTariffa, errore));
}

// Brings the window into line with the archive just loaded. The buttons follow modo_, while
// renumbering follows TariffaCorrente, and the two need not agree.
void frmPrezzi::DopoCaricamentoArchivio()
{
    const bool analisi = modo_ == Archivi::Analisi;
    if (TariffaCorrente == Archivi::Analisi && AnalisiDaRinumerare(testo_.Codici())) {
        // The current article is cleared because its code may belong to another analysis after
        // renumbering. The new text has to be in the pane before SalvaArchivio, which writes
        // testo_.
        ArticoloCorrente.clear();
        CaricaTesto(RinumeraAnalisi(testo_.Testo()));
        SalvaArchivio();
    }
    if (analisi) {
        cmdInserisce_->setText(QStringLiteral("Crea, Copia, Elimina e Rinomina Archivio"));
        cmdInserisce_->setEnabled(true);
    }
    for (QPushButton* p : cmdSuGiu_) {
        if (p)
            p->setVisible(analisi);
    }
    const bool elenco = modo_ == QLatin1String("elenco");
    const bool soloLettura = contesto_.slot >= 1 && !contesto_.modificabile;
    // The caption test matters for article replacement: PreparaSostituzione empties the caption of
    // the insert button, and that keeps saving disabled.
    cmdSalva_->setEnabled(!elenco && !soloLettura && SalCorrente == 0 && !cmdInserisce_->text().isEmpty()
                          && !PercorsoTariffa.isEmpty() && TariffaCorrente != Archivi::CorpiDopera
                          && TariffaCorrente != Archivi::NpDaTariffe);
    AggiornaComandiEdita();
}

void frmPrezzi::AbilitaVociArchivio()
{
    // Entries are looked up by object name and used directly, so these names must match the ones
    // given where the menu is built.
    const auto voce = [this](const char* nome) { return menuComandi_->findChild<QAction*>(QString::fromLatin1(nome)); };
    const bool modificabile = cmdEdita_->isEnabled() && modo_ != QLatin1String("elenco")
        && TariffaCorrente != Archivi::CorpiDopera && TariffaCorrente != Archivi::NpDaTariffe;
    voce("mnuElimina")->setEnabled(modificabile && !RigCod.isEmpty());
    voce("mnuEliminaArchivio")
        ->setEnabled(modificabile
                     && (TariffaCorrente == Archivi::Analisi
                         || (TariffaCorrente == Archivi::PrezziInterni && TipoComputo() != QLatin1String("variante"))));
}

void frmPrezzi::EliminaArticoloSelezionato()
{
    if (!cmdEdita_->isEnabled() || TariffaCorrente == Archivi::CorpiDopera || TariffaCorrente == Archivi::NpDaTariffe
        || modo_ == QLatin1String("elenco")) {
        Avvisa(this, NonConsentita);
        return;
    }
    if (testo_.Articoli() <= 1) {
        EliminaArchivio();
        return;
    }
    EliminaArticoli();
}

// Works out the text that remains and loads it as a whole, instead of editing the pane. Analyses
// and internal prices lose the selected article alone; other archives lose it with everything
// after it. If RigCod has no heading in the text, nothing happens.
void frmPrezzi::EliminaArticoli()
{
    // The whole text is requested in view because the selections below turn text positions into
    // pane positions through InVista.
    AssicuraVista(0, INT_MAX);
    RipristinaIntestazione();
    const int riga = testo_.RigaDellIntestazione(RigCod);
    if (riga < 0)
        return;
    const int inizio = testo_.InizioIntestazione(riga);
    const bool proprio = TariffaCorrente == Archivi::Analisi || TariffaCorrente == Archivi::PrezziInterni;
    // Maps both text offsets to the pane and selects between them. Equal offsets leave only a
    // cursor, which is how a refused deletion removes the highlight.
    const auto seleziona = [this](int da, int a) {
        QTextCursor c(pannello_->document());
        c.setPosition(NelPannello(testo_.InVista(da)));
        c.setPosition(NelPannello(testo_.InVista(a)), QTextCursor::KeepAnchor);
        pannello_->setTextCursor(c);
    };
    QString nuovo;
    int rigaNuova = riga;
    if (!proprio) {
        // Tariffs lose articles only from the end.
        if (riga == 0) {
            Avvisa(this, QStringLiteral("Impossibile eliminare Dal Primo Articolo"));
            return;
        }
        if (!ChiedeConferma(this,
                            QStringLiteral("I Prezzi di Tariffa possono essere eliminati a partire dall'ultimo.\r\n"
                                           "A meno che non si voglia eliminare il prezzo selezionato con tutti "
                                           "quelli che lo seguono, fino alla fine.\r\n"
                                           "Si vuole eliminare tutti i prezzi a partire da quello selezionato ?")))
            return;
        // The selection is made before the second question, so the user sees exactly what would
        // go.
        seleziona(inizio, int(testo_.Testo().size()));
        if (!ChiedeConferma(this, QStringLiteral("Si vuole davvero eliminare tutto il testo selezionato ?"))) {
            seleziona(inizio, inizio);
            return;
        }
        // With row 3 selected, rows 0 to 2 remain and row 2 becomes the current one.
        nuovo = testo_.Testo().left(inizio);
        rigaNuova = riga - 1;
    } else {
        const int fine = riga + 1 < testo_.Articoli() ? testo_.InizioIntestazione(riga + 1)
                                                      : int(testo_.Testo().size());
        seleziona(inizio, fine);
        // Asked for every real article: the internal prices are saved at once, and what the
        // mode word holds here depends on what was edited before.
        if (!ArticoloEsempio(RigCod)
            && !ChiedeConferma(this, QStringLiteral("Si vuole davvero eliminare il prezzo selezionato ?"))) {
            seleziona(inizio, inizio);
            return;
        }
        nuovo = TestoSenzaArticolo(testo_.Testo(), riga);
        if (TariffaCorrente == Archivi::Analisi)
            nuovo = RinumeraAnalisi(nuovo, riga);
        // The article that moves up into the gap becomes current, or the new last one if the end
        // was cut. With five articles, deleting row 1 gives min(1, 3) = 1 and deleting row 4 gives
        // min(4, 3) = 3.
        rigaNuova = std::min(riga, testo_.Articoli() - 2);
    }
    // The code is read from the new text because renumbering may have changed it. It must be set
    // before CaricaTesto replaces the old text.
    TestoPannello dopo;
    dopo.Imposta(nuovo);
    ArticoloCorrente = dopo.Codice(std::max(0, rigaNuova));
    CaricaTesto(nuovo);
    // Other archives change only in the pane here and reach the file with a later save.
    if (TariffaCorrente == Archivi::PrezziInterni)
        SalvaArchivio();
}

void frmPrezzi::EliminaArchivio()
{
    if (!cmdEdita_->isEnabled() || modo_ == QLatin1String("elenco")) {
        Avvisa(this, NonConsentita);
        return;
    }
    const bool interni = TariffaCorrente == Archivi::PrezziInterni;
    const bool analisi = TariffaCorrente == Archivi::Analisi;
    if (!interni && !analisi) {
        Avvisa(this, QStringLiteral("Per questa operazione è necessario attivare la procedura \"Gestione Tariffe\"."));
        return;
    }
    // The confirmation is skipped when the selected internal price is just the example article and
    // the window serves the work.
    const bool soloEsempio = interni && (modo_ == Modo::Computo || ModoScambio == Modo::Computo)
        && ArticoloEsempio(RigCod);
    if (!soloEsempio
        && !ChiedeConferma(this,
                           QStringLiteral("Sicuro di volere eliminare Questo File ?  Attenzione i dati eliminati "
                                          "non potranno più essere recuperati.")))
        return;
    const QString file = TrovaPercorso(PercorsoTariffa);
    if (analisi) {
        if (!file.isEmpty() && !QFile::remove(file)) {
            SegnalaErrore(this,
                          QStringLiteral("Impossibile eliminare il file \u00ab ") + PercorsoTariffa
                              + QStringLiteral(" \u00bb."));
            return;
        }
        // The row is taken before the list is reloaded, while the deleted name is still in it.
        // Archives start at row 1: if row 5 was deleted and Rows() is now 5, the clamp gives 4,
        // the new last archive.
        const int riga = RigaArchivio(QFileInfo(PercorsoTariffa).fileName());
        CaricaListaArchivi();
        if (listaArchivi_->Rows() > 1)
            CaricaArchivioAnalisi(listaArchivi_->TextMatrix(std::clamp(riga, 1, listaArchivi_->Rows() - 1), 0));
        return;
    }
    // The work's second archive is not written empty: the work's own internal prices follow.
    if (QFileInfo(PercorsoTariffa).fileName().compare(QStringLiteral("0_In2"), Qt::CaseInsensitive) == 0) {
        if (!file.isEmpty() && !QFile::remove(file)) {
            SegnalaErrore(this,
                          QStringLiteral("Impossibile eliminare il file \u00ab ") + PercorsoTariffa
                              + QStringLiteral(" \u00bb."));
            return;
        }
        // CaricaArchivioCorrente takes no arguments, so the path and the cleared article must be
        // in place before it runs.
        PercorsoTariffa = UnisciPercorso(CartellaDelPercorso(PercorsoTariffa), QStringLiteral("0_In1"));
        ArticoloCorrente.clear();
        CaricaArchivioCorrente();
        return;
    }
    // The example replaces the archive in one write: a failed write leaves it whole.
    CreaArchivioVuoto();
}
