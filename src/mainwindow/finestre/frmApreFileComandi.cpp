// The commands of the file manager on works and bills.

#include "accounting/FileDatiGenerali.h"
#include "accounting/finestre/frmSalFittizi.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/AperturaComputo.h"
#include "core/Cartelle.h"
#include "core/ComputiRecenti.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/ListeCartelle.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfScrittore.h"
#include "core/finestre/SceltaCartelle.h"
#include "core/ServiziFinestre.h"
#include "core/ShellDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmCalendario.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/Preferiti.h"
#include "mainwindow/TestiGestioneFile.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "mainwindow/finestre/frmGestPreferiti.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>

namespace {

// The slot whose bill is the file at percorso (0 when none is open).
int PostoDelFile(const QString& percorso)
{
    // Slots count from 1, which leaves 0 free for "not found". cmdNome_Click tests the result as a
    // condition, while ControllaEliminazione tells slot 1 from the higher ones.
    for (int s = 1; s <= NumeroPosti(); ++s) {
        if (StatiComputo(s).Libero == -1)
            continue;
        // The caption is compared as a path. The read-only suffix is cut from this local copy,
        // otherwise a bill open read-only would not match its own file.
        QString didascalia = DidascaliaComputo(s);
        if (didascalia.endsWith(SuffissoSoloLettura))
            didascalia.chop(SuffissoSoloLettura.size());
        // A slot in use may have an empty caption; it is skipped before the path comparison.
        if (!didascalia.isEmpty() && StessoPercorso(didascalia, percorso))
            return s;
    }
    return 0;
}

} // namespace

// Gate shared by the numbered commands: the folder must accept writing, it must be a work and,
// with unoSolo, a bill must be selected. Each refusal shows its own message here, so callers just
// return. The write test runs first, so a folder failing both tests gets the write message.
bool frmApreFile::Preambolo(bool unoSolo)
{
    grigliaDir_->setFocus();
    QString messaggio;
    if (!VerificaScrittura(Cartella(), &messaggio)) {
        Avvisa(this, messaggio);
        return false;
    }
    if (!CartellaLavoro()) {
        Avvisa(this, TestiGestioneFile::SoloLavori);
        return false;
    }
    // The name found here is dropped. Callers that need it ask ComputoScelto again after the gate.
    QString nome;
    return !unoSolo || ComputoScelto(nome);
}

// Gives the selected bill's name through nome, which is overwritten even on failure and is then
// empty. The message is shown here, so callers return without another one.
bool frmApreFile::ComputoScelto(QString& nome)
{
    nome = ComputoSelezionato();
    if (nome.isEmpty()) {
        Avvisa(this, TestiGestioneFile::UnSoloFile);
        return false;
    }
    return true;
}

// Gate for commands that change the selected bill in place. It looks at the selection before the
// write test, the reverse of Preambolo, and does not ask whether the folder is a work.
bool frmApreFile::ComputoScrivibile(QString& nome)
{
    if (!ComputoScelto(nome))
        return false;
    QString messaggio;
    if (!VerificaScrittura(Cartella(), &messaggio)) {
        Avvisa(this, messaggio);
        return false;
    }
    return true;
}

// The index is the number in the button name cmdOK(n), wired in CostruisceFrames. The context menu
// also comes here with 5, so both ways of deleting share one path. 2, 3 and 4 differ in the name
// prefix and in the note shown.
void frmApreFile::cmdOK_Click(int indice)
{
    switch (indice) {
    case 1: ApreComputoSelezionato(); break;
    case 2:
    case 3:
    case 4: IniziaCreazione(indice); break;
    case 5: Elimina(); break;
    case 0: GestioneSal(); break;
    default: break;
    }
}

void frmApreFile::GestioneSal()
{
    if (!Preambolo(false))
        return;
    const EsitoSalFittizi esito = MostraSalFittizi(this, Cartella());
    // The manager may have written and created statements.
    MostraCartella();
    // The result is a full path while rows are selected by file name, hence the cut. The selection
    // follows the reload so that a statement just created can be found in the list.
    if (!esito.ripresa.isEmpty())
        SelezionaComputo(QFileInfo(esito.ripresa).fileName());
}

// The bill is not opened here. Its resolved path is left in ModoScambio and the dialog closes with
// accept(), so everything that can refuse must come before those last lines.
void frmApreFile::ApreComputoSelezionato()
{
    QString nome;
    if (!Preambolo(true) || !ComputoScelto(nome))
        return;
    const QString percorso = PercorsoDi(nome);
    // The list may be older than the folder: a bill can vanish from disk after the rows were read,
    // so the file is looked for again.
    if (!EsistePercorso(percorso)) {
        Avvisa(this, TestiGestioneFile::ComputoEliminato);
        return;
    }
    if (!EComputo(percorso)) {
        Avvisa(this, TestiGestioneFile::NonComputo);
        return;
    }
    // The reread needs both the option and the service. CostruisceFrames disables the option when
    // the service is not set, and the second test here prevents a call to an empty service.
    if (option3_[1]->isChecked() && Servizi().RileggeTariffeAllApertura)
        Servizi().RileggeTariffeAllApertura();
    ModoScambio = RisolviPercorso(percorso);
    UltimaCartella = Cartella();
    accept();
}

// Prepares and shows the panel; nothing is written to disk until ConfermaNuovoComputo. Index 2
// gives a Progetto, 3 a Variante and 4 a SAL_.
void frmApreFile::IniziaCreazione(int indice)
{
    if (!Preambolo(false))
        return;
    const QString prefisso = indice == 2 ? QStringLiteral("Progetto")
        : indice == 3                    ? QStringLiteral("Variante")
                                         : QStringLiteral("SAL_");
    QString messaggio;
    // An empty name means that no new name could be given, and messaggio holds the reason.
    const QString nome = ProssimoNomeComputo(Cartella(), prefisso, &messaggio);
    if (nome.isEmpty()) {
        Avvisa(this, messaggio);
        return;
    }
    // A progress statement is made only in the work shown.
    grigliaDir_->setEnabled(indice != 4);
    const QString virgolettato = QLatin1Char('"') + nome + QLatin1Char('"');
    option5_[0]->setText(QStringLiteral("Crea  ") + virgolettato + QStringLiteral("  con il contenuto di "));
    option5_[1]->setText(QStringLiteral("Crea  ") + virgolettato + QStringLiteral("  vuoto."));
    // Copying is the default. The label shows the bill selected now, but ConfermaNuovoComputo
    // reads the selection again, so the user may pick another source while the panel is open.
    option5_[0]->setChecked(true);
    label4_->setText(ComputoSelezionato());
    // The destination is fixed at this point. For a project or a variant the folder grid stays
    // enabled, and browsing to another work for the source must not move the new file.
    nuovoPercorso_ = PercorsoDi(nome);
    lbPercorsoNuovo_->setText(nuovoPercorso_);
    lbNuovo_->setText(indice == 4 ? TestiGestioneFile::NotaNuovoSal : TestiGestioneFile::NotaNuovoProgetto);
    setWindowTitle(TestiGestioneFile::CopiaFile);
    ApriPannello(Pannello::NuovoComputo);
}

void frmApreFile::cmdCreaComputo_Click(int indice)
{
    // IniziaCreazione may have locked the folder grid for a statement, so it is released before
    // either button acts. Button 1 cancels and the other one confirms.
    grigliaDir_->setEnabled(true);
    if (indice == 1) {
        ChiudePannelli();
        return;
    }
    ConfermaNuovoComputo();
}

// Creates the file announced by the panel, as a copy of the selected bill or empty. After a copy
// the two names are compared without their last two characters and without regard to case: SAL_01
// and SAL_02 are of the same kind, Progetto01 and SAL_01 are not. Different kinds bring the
// warning on amounts, provided the work's discount text reads as not assigned.
void frmApreFile::ConfermaNuovoComputo()
{
    if (!CartellaLavoro())
        return;
    const QString destinazione = nuovoPercorso_;
    const QString nuovo = QFileInfo(destinazione).fileName();
    QString messaggio;
    // The write test is on the folder of the destination, which can differ from the folder now
    // shown if the user went elsewhere for a source.
    if (!VerificaScrittura(CartellaDelPercorso(destinazione), &messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    if (option5_[0]->isChecked()) {
        QString sorgente;
        // On a refusal the panel stays open, so the user can select a source and confirm again.
        if (!ComputoScelto(sorgente))
            return;
        if (!VerificaECopiaComputo(PercorsoDi(sorgente), destinazione, dati_.progettoRiferimento, &messaggio)) {
            Avvisa(this, messaggio);
            return;
        }
        // Amounts of another kind are only those of the source until the bill is saved.
        if (sorgente.chopped(2).compare(nuovo.chopped(2), Qt::CaseInsensitive) != 0
            && TestoRibassoLavoro(dati_) == QLatin1String("Ribasso non assegnato"))
            Avvisa(this, TestiGestioneFile::ImportiOrigine);
    } else if (!CreaFile(destinazione, QDate::currentDate(), &messaggio)) {
        Avvisa(this, TestiGestioneFile::CreazioneComputoNonRiuscita.arg(destinazione, messaggio));
        return;
    }
    // Goes back to the work that received the file, since the grid may still show the work of the
    // source. Without this step the new bill would be looked for in the wrong list.
    dirSysFolder_->SetPath(CartellaDelPercorso(destinazione));
    ChiudePannelli();
    SelezionaComputo(nuovo);
    lbNuovo_->clear();
    // The dialog tells which bill of reference the new statement received.
    if (ENomeSal(nuovo)) {
        AssegnaRiferimenti(false, true);
        // AssegnaRiferimenti reloads the folder once its dialog has been shown, so the selection
        // is made a second time.
        SelezionaComputo(nuovo);
    }
}

// Tells whether a bill may be deleted and shows the reason when it may not. The refusals are tried
// in order: reference bill, bill open in a slot, statement in the wrong position. A name no longer
// in the list is refused without a message.
bool frmApreFile::ControllaEliminazione(const QString& nome)
{
    // The same index is used on Computi() and on righe_, so the two lists must keep the same
    // order.
    const int riga = int(Computi().indexOf(nome));
    if (riga < 0)
        return false;
    if (righe_.at(riga).riferimento) {
        Avvisa(this, TestiGestioneFile::RiferimentoNonEliminabile);
        return false;
    }
    const int posto = PostoDelFile(PercorsoDi(nome));
    // Slot 1 is the bill being edited and has a message of its own; the higher slots get the
    // general one for open bills.
    if (posto == 1) {
        Avvisa(this, TestiGestioneFile::AttivoNonEliminabile);
        return false;
    }
    // The worksheet of a bill open read-only would find its file gone and end the program.
    if (posto > 1) {
        Avvisa(this, TestiGestioneFile::ApertoNonEliminabile);
        return false;
    }
    if (ENomeSal(nome)) {
        // Statements are removed from the end. With SAL_01, SAL_02 and SAL_03 in consecutive rows,
        // SAL_02 is refused because SAL_03 follows it. This relies on the statements standing next
        // to each other in order.
        if (riga + 1 < righe_.size() && ENomeSal(righe_.at(riga + 1).nome)) {
            Avvisa(this, TestiGestioneFile::SalNonUltimo);
            return false;
        }
        // Here just the row directly above counts. The match respects case, so an annotation
        // starting with "Sal" blocks the deletion and one starting with "SAL" does not.
        if (riga > 0 && righe_.at(riga - 1).annotazione.startsWith(QLatin1String("Sal"))) {
            Avvisa(this, TestiGestioneFile::SalRealeDopoFittizi);
            return false;
        }
    }
    return true;
}

// Deletes the selected bill after the checks and a confirmation, then takes its row out without
// reloading the folder.
void frmApreFile::Elimina()
{
    QString nome;
    // The order of the three calls matters: ComputoScelto fills nome, which ControllaEliminazione
    // then reads.
    if (!Preambolo(true) || !ComputoScelto(nome) || !ControllaEliminazione(nome))
        return;
    const QString percorso = PercorsoDi(nome);
    if (!ChiedeConferma(this,
                        TestiGestioneFile::ConfermaEliminazione(percorso, Cartella(), CartellaTemp(), ENomeSal(nome))))
        return;
    const EsitoEliminazione esito = EliminaComputo(percorso, CartellaTemp());
    // The message and the outcome are separate: a deletion that succeeded may still have something
    // to report, so the text is shown before eliminato is tested.
    if (!esito.messaggio.isEmpty())
        Avvisa(this, esito.messaggio);
    if (!esito.eliminato)
        return;
    // The recent list is read again before its menu is rebuilt, so that the menu is drawn from the
    // list as it stands after the deletion.
    CaricaRecenti();
    if (Servizi().AggiornaMenuRecenti)
        Servizi().AggiornaMenuRecenti();
    // The index is taken while the lists are still whole. Grid rows run one ahead of righe_: the
    // third bill has riga 2 and grid row 3. Both removals are needed to keep later row numbers in
    // step.
    const int riga = int(Computi().indexOf(nome));
    righe_.removeAt(riga);
    fGrid1_->RemoveItem(riga + 1);
    fGrid1_->clearSelection();
}

// Changes the annotation of a bill that is not a statement. The file is written first; the open
// slot and the grid follow when that has succeeded, so a failed write leaves them as they were.
void frmApreFile::cmdNome_Click()
{
    QString nome;
    if (!ComputoScrivibile(nome))
        return;
    QString messaggio;
    if (ENomeSal(nome)) {
        Avvisa(this, TestiGestioneFile::AnnotazioneSal);
        return;
    }
    const int riga = int(Computi().indexOf(nome));
    const QString attuale = TrimSpazi(righe_.at(riga).annotazione);
    // The test is made on the annotation as stored, not on the trimmed copy used for the
    // comparison further down.
    if (AnnotazioneImportata(righe_.at(riga).annotazione)) {
        Avvisa(this, TestiGestioneFile::AnnotazionePwe);
        return;
    }
    // This string works both ways: it carries an option into the input window and comes back with
    // the text typed.
    QString opzione = QStringLiteral("  \\40");
    if (!AvviaInput(frmInput01::Generico, attuale, TestiGestioneFile::PromptAnnotazione,
                    QStringLiteral("Input Annotazione"), DestinazioneInput::Nessuna(), opzione))
        return;
    const QString nuova = TrimSpazi(opzione);
    // Both texts are trimmed, so a change in the outer spaces alone does not rewrite the file.
    if (nuova == attuale)
        return;
    const QString percorso = PercorsoDi(nome);
    if (!ScriveAnnotazione(percorso, nuova, &messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    // A bill open in a slot has its title in memory too, which must agree with what was just
    // written. Slot 0 means the bill is not open and nothing else is due.
    if (const int posto = PostoDelFile(percorso))
        StatiComputo(posto).TitoloComputo = nuova;
    righe_[riga].annotazione = nuova;
    ScriveRiga(riga + 1, righe_.at(riga));
}

void frmApreFile::cmdData_Click()
{
    QString nome;
    if (!ComputoScrivibile(nome))
        return;
    QString messaggio;
    const int riga = int(Computi().indexOf(nome));
    // A statement's date can be changed while its annotation contains "Sal in corso"; the other
    // statements are refused. Bills that are not statements skip this test.
    if (ENomeSal(nome) && !righe_.at(riga).annotazione.contains(QLatin1String("Sal in corso"))) {
        Avvisa(this, TestiGestioneFile::DataSalCertificato);
        return;
    }
    const QString attuale = righe_.at(riga).data;
    // The first two characters are read as the day. A date beginning with 00 counts as not set,
    // and the calendar then receives an empty proposal; one beginning with 12 is passed on as it
    // is.
    const QString proposta = ValNumero(attuale.left(2)) == 0 ? QString() : attuale;
    const QString scelta = SceglieData(proposta, this);
    // An empty answer or a lone slash means no date was chosen, and the old one stays.
    if (scelta.isEmpty() || scelta == QLatin1String("/"))
        return;
    const QString percorso = PercorsoDi(nome);
    if (StessoPercorso(percorso, PercorsoCorrente)) {
        // The bill being edited writes its date at its next save.
        DataSal = scelta;
    } else if (!ScriveDataComputo(percorso, scelta, &messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    // The row shows the new date in both cases, even when the file itself will receive it later.
    righe_[riga].data = scelta;
    ScriveRiga(riga + 1, righe_.at(riga));
}

// Shows the net amounts already held in the row. It changes nothing, so it needs a selection but
// no write test. The project is tested first, so it gets its own message even when the discount is
// zero.
void frmApreFile::cmdImporti_Click()
{
    QString nome;
    if (!ComputoScelto(nome))
        return;
    const int riga = int(Computi().indexOf(nome));
    if (ENomeProgetto(nome))
        Avvisa(this, TestiGestioneFile::NettiProgetto);
    else if (dati_.percentuale == 0)
        Avvisa(this, TestiGestioneFile::RibassoNullo);
    else
        Avvisa(this,
               TestiGestioneFile::NettiComputo.arg(nome, righe_.at(riga).nettoMisura, righe_.at(riga).nettoCorpo));
}

void frmApreFile::mnuAltri_Click(int indice)
{
    switch (indice) {
    case 1: cmdNome_Click(); break;
    case 2: cmdData_Click(); break;
    case 3: cmdImporti_Click(); break;
    // Deletion goes through the button's path and so through the same checks. ApreRaffronto
    // disables this menu entry while bills are being compared.
    case 4: cmdOK_Click(5); break;
    default: mnuFile_->hide(); break;
    }
}

// Shows a file as plain text in a help window. In a work the file comes from the grid of bills; in
// any other folder it comes from the file list.
void frmApreFile::Visualizza()
{
    QString percorso;
    if (!CartellaLavoro()) {
        const QListWidgetItem* voce = file3_->currentItem();
        // In a list widget the current item can exist without being selected, so both conditions
        // are tested.
        if (!voce || !voce->isSelected()) {
            Avvisa(this, TestiGestioneFile::UnSoloFile);
            return;
        }
        percorso = PercorsoDi(voce->text());
    } else {
        QString nome;
        if (!ComputoScelto(nome))
            return;
        percorso = PercorsoDi(nome);
    }
    QString testo;
    if (!TestoVisualizzazione(percorso, testo)) {
        Avvisa(this, TestiGestioneFile::NonComputo);
        return;
    }
    // RTF gives the font size in half points, so \fs18 is 9 points. The fixed-width font keeps
    // columns aligned.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs18 ")
        + RtfTestoConAcapo(testo) + QLatin1Char('}');
    frmSoloHelp vista(this);
    // toLatin1 cannot carry characters outside Latin-1, so those must already be RTF escapes in
    // the string by this point.
    vista.AttivaRTF(rtf.toLatin1(), 0.85, 0.5, RisolviPercorso(percorso));
}

void frmApreFile::cmdHelp_Click(int indice)
{
    switch (indice) {
    case 0: MostraNoteApertura(); break;
    case 1:
        // The window title doubles as the state of the dialog: the copy-from mode is recognised by
        // it, so a changed title would also change the help shown.
        if (windowTitle() == TestiGestioneFile::CopiaDa)
            Avvisa(this, TestiGestioneFile::AiutoCopiaDa);
        else
            ImpostaHelp(TestiGestioneFile::AiutoFinestra(), frmSoloHelp::OkStampa, 0, 0, QString(), false, 0, this);
        break;
    case 2: Visualizza(); break;
    case 3: Avvisa(this, TestiGestioneFile::AiutoValuta); break;
    case 4:
        ImpostaHelp(TestiGestioneFile::AiutoGestioneSal, frmSoloHelp::SoloOk, 0.75, 0.35, QString(), false, 0, this);
        break;
    default: break;
    }
}

// Cases 0 and 3 open the same group box, nuovoLavoro_, in two roles. Each must set, show or hide
// again whatever the other one changed, or the leftovers would appear in the wrong panel.
void frmApreFile::cmdAltri_Click(int indice)
{
    switch (indice) {
    case 0: {
        option4_[0]->setChecked(true);
        option4_[0]->show();
        option4_[1]->show();
        cmdHelp3_->show();
        label1_[3]->setText(QStringLiteral("CREA in :"));
        label1_[8]->hide();
        label1_[2]->setText(TestiGestioneFile::NotaNuovoLavoro);
        nuovoLavoro_->setTitle(QStringLiteral("NUOVO LAVORO"));
        ApriPannello(Pannello::NuovoLavoro);
        // Brings back the name from the last attempt, confirmed or cancelled. setText does not
        // emit textEdited, so the character filter does not run on it.
        text1_->setText(ultimoNomeLavoro_);
        text1_->setFocus();
        break;
    }
    case 1: {
        Messaggi messaggi;
        AvviaProgrammaSistema(QStringLiteral("explorer.exe"), Cartella(), messaggi);
        MostraMessaggi(this, messaggi);
        break;
    }
    case 2:
        ImpostaHelp(TestiGestioneFile::RaccomandazioniExplorer(), frmSoloHelp::OkStampa, 0, 0, QString(), false, 0,
                    this);
        break;
    case 3: {
        if (!CartellaLavoro()) {
            Avvisa(this, TestiGestioneFile::SoloLavori);
            return;
        }
        // The source folder is taken now because the user will then browse to the destination. It
        // is kept just in the text of label1_[8], from which ConfermaCopiaComputi reads it back.
        const QString sorgente = Cartella();
        setWindowTitle(TestiGestioneFile::CopiaComputi);
        option4_[0]->hide();
        option4_[1]->hide();
        cmdHelp3_->hide();
        label1_[3]->setText(QStringLiteral("IN :"));
        label1_[2]->setText(TestiGestioneFile::NotaCopiaComputi);
        label1_[8]->setText(QStringLiteral("Copia da : ") + sorgente + QLatin1Char('/'));
        label1_[8]->show();
        nuovoLavoro_->setTitle(QStringLiteral("COPIA COMPUTI"));
        file3_->clear();
        file3_->addItems(Computi());
        // Several bills can be copied in one go, so each click adds or removes a name.
        file3_->setSelectionMode(QAbstractItemView::MultiSelection);
        text2_->setPlainText(TestiGestioneFile::GuidaCartella(true));
        ApriPannello(Pannello::CopiaComputi);
        text1_->clear();
        text1_->setFocus();
        break;
    }
    case 4:
        ImpostaHelp(TestiGestioneFile::CopiaLavoro, frmSoloHelp::SoloOk, 0.5, 0.3, QString(), false, 0, this);
        break;
    default: break;
    }
}

// Serves the O.K. and Annulla buttons of the shared group box, the Return key in the name box and
// reject(). With neither of its two panels open it does nothing.
void frmApreFile::cmdOKnuovo_Click(int indice)
{
    if (pannello_ != Pannello::NuovoLavoro && pannello_ != Pannello::CopiaComputi)
        return;
    if (indice == 1) {
        // Cancelling a new work keeps the typed name for the next time. The name typed for a copy
        // of bills is not kept.
        if (pannello_ == Pannello::NuovoLavoro)
            ultimoNomeLavoro_ = TrimSpazi(text1_->text());
        ChiudePannelli();
        return;
    }
    if (pannello_ == Pannello::NuovoLavoro)
        ConfermaNuovoLavoro();
    else
        ConfermaCopiaComputi();
}

// Creates a work in the folder shown and records its currency. Until CreaLavoro has succeeded each
// refusal leaves the panel open, with the name still in its box.
void frmApreFile::ConfermaNuovoLavoro()
{
    const QString nome = TrimSpazi(text1_->text());
    // Stored ahead of the checks, so the name survives a refusal as well.
    ultimoNomeLavoro_ = nome;
    const QString destinazione = Cartella();
    QString messaggio;
    if (nome.isEmpty()) {
        Avvisa(this, TestiGestioneFile::NomeNonValido);
        text1_->setFocus();
        return;
    }
    if (!VerificaScrittura(destinazione, &messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    // Characters dropped from the name: the user hears what the work will be called.
    if (nomeLavoroFiltrato_ && !ChiedeConferma(this, DomandaNomeLavoroCambiato(nome, destinazione))) {
        text1_->setFocus();
        return;
    }
    const QString nuovo = CreaLavoro(destinazione, nome, &messaggio);
    if (nuovo.isEmpty()) {
        Avvisa(this, messaggio);
        text1_->setFocus();
        return;
    }
    ValutaLavoro = option4_[1]->isChecked() ? QStringLiteral("Lire") : QStringLiteral("Euro");
    // The currency stays with the work, whatever bill is opened before this one.
    FileDatiGenerali dati;
    dati.Valuta = ValutaLavoro;
    // The work already exists here, so a failure to write its general data is reported and the
    // work is shown all the same.
    if (!ScriveFileDatiGenerali(nuovo, dati, &messaggio))
        Avvisa(this, messaggio);
    // Cleared before the folder changes, so that code reacting to the new path finds no panel
    // open. The refresh comes ahead of SetPath because the grid may have been read before the new
    // folder existed.
    pannello_ = Pannello::Nessuno;
    dirSysFolder_->Refresh();
    dirSysFolder_->SetPath(nuovo);
    ChiudePannelli();
}

void frmApreFile::ConfermaCopiaComputi()
{
    const QString nome = TrimSpazi(text1_->text());
    QStringList scelti;
    for (const QListWidgetItem* voce : file3_->selectedItems())
        scelti << voce->text();
    // Takes everything after the first colon of the label. From "Copia da : C:/Lavori/Ponte/" the
    // result is "C:/Lavori/Ponte/": the colon of the drive stays, because section() runs to the
    // end of the text. The wording before the path must therefore hold exactly one colon.
    const QString sorgente = TrimSpazi(label1_[8]->text().section(QLatin1Char(':'), 1));
    const QString destinazione = Cartella();
    QString messaggio;
    // With no name or no bill chosen the write test is skipped, and CopiaComputi receives the
    // empty values as they are.
    if (!nome.isEmpty() && !scelti.isEmpty() && !VerificaScrittura(destinazione, &messaggio)) {
        Avvisa(this, messaggio);
        return;
    }
    // All names in the list go along with the chosen ones, as two separate lists.
    QStringList nomi;
    for (int i = 0; i < file3_->count(); ++i)
        nomi << file3_->item(i)->text();
    CursoreAttesa attesa;
    const QString nuovo = CopiaComputi(sorgente, nomi, scelti, destinazione, nome, &messaggio);
    // The wait cursor ends before a message box can ask for a click.
    attesa.Fine();
    if (nuovo.isEmpty()) {
        Avvisa(this, messaggio);
        return;
    }
    pannello_ = Pannello::Nessuno;
    dirSysFolder_->Refresh();
    dirSysFolder_->SetPath(nuovo);
    ChiudePannelli();
}

void frmApreFile::cmdSysFolder_Click(int indice)
{
    grigliaDir_->setFocus();
    ImpostaCartellaSistema(indice, dirSysFolder_);
}

// Chooses the selected bill as the source to copy from. The choice is stored as reference 1 of the
// current slot, the same entry AssegnaRiferimenti uses for a bill's own reference.
void frmApreFile::cmdCopiaDa_Click()
{
    QString nome;
    if (!ComputoScelto(nome))
        return;
    const QString percorso = RisolviPercorso(PercorsoDi(nome));
    QString testo;
    // A usable bill contains three Titolo marks in a row. A file that cannot be read and one
    // without the marks get the same message.
    if (!LeggeFileTesto(percorso, testo) || !testo.contains(QString(3, Segno::Titolo))) {
        Avvisa(this, TestiGestioneFile::CopiaDaVecchio);
        return;
    }
    // The suffix is added straight to the bill's path, so this companion file must stand beside
    // the bill under the same name.
    if (!EsistePercorso(percorso + QStringLiteral("_Prz"))) {
        Avvisa(this, TestiGestioneFile::CopiaDaVuoto);
        return;
    }
    ComputiRiferimento(SlotCorrente, 1) = percorso;
    UltimaCartella = Cartella();
    accept();
}

void frmApreFile::cmdAnnulla_Click()
{
    // With a panel open the button closes the panel and the dialog stays. The grid is enabled
    // again in case a new statement had locked it.
    if (pannello_ != Pannello::Nessuno) {
        grigliaDir_->setEnabled(true);
        ChiudePannelli();
        return;
    }
    ModoScambio.clear();
    UltimaCartella = Cartella();
    // The base class is called directly: reject() of this class would apply its own rules on
    // panels and modes, while this button clears the mode whatever it was.
    QDialog::reject();
}

void frmApreFile::reject()
{
    // Esc and the close box: a panel closes first; "NUOVO COMPUTO" waits for its own buttons.
    if (pannello_ == Pannello::NuovoComputo)
        return;
    if (pannello_ != Pannello::Nessuno) {
        cmdOKnuovo_Click(1);
        return;
    }
    // Any other mode stays in ModoScambio for whoever opened the dialog.
    if (ModoScambio == Modo::Apre || ModoScambio == Modo::Raffronto)
        ModoScambio.clear();
    UltimaCartella = Cartella();
    QDialog::reject();
}

// The entry is found by its object name, which carries the index, and its folder is in the
// action's data. The text of the menu entry plays no part.
void frmApreFile::mnuPref_Click(int indice)
{
    const QAction* voce = mnuPreferiti_->findChild<QAction*>(QStringLiteral("mnuPref(%1)").arg(indice));
    if (!voce)
        return;
    const QString cartella = voce->data().toString();
    if (!QFileInfo(cartella).isDir() || !dirSysFolder_->SetPath(cartella)) {
        Avvisa(this, TestiGestioneFile::PreferitoNonTrovato);
        return;
    }
}

void frmApreFile::GestionePreferiti(int op)
{
    QStringList preferiti;
    // The list is rebuilt from the menu itself. The name prefix keeps out separators and the
    // commands in the same menu.
    for (const QAction* a : mnuPreferiti_->actions()) {
        if (a->objectName().startsWith(QLatin1String("mnuPref(")))
            preferiti << a->data().toString();
    }
    const QString cartella = Cartella();
    // Only adding has conditions: the folder must be a work and must not be in the list yet. The
    // other operations go straight to the dialog.
    if (op == 1) {
        if (!CartellaLavoro()) {
            Avvisa(this, TestiGestioneFile::PreferitoSoloLavori);
            return;
        }
        if (IndicePreferito(preferiti, cartella) >= 0) {
            Avvisa(this, TestiGestioneFile::PreferitoPresente);
            return;
        }
    }
    frmGestPreferiti dialogo(this);
    dialogo.AvviaPreferiti(op, cartella, preferiti);
    const int esito = EseguiDialogo(dialogo);
    if (esito != QDialog::Accepted)
        return;
    CaricaPreferiti();
    const int scelta = dialogo.Selezione();
    // The dialog counts from 0 and the menu names from 1, so selection 2 opens mnuPref(3). The
    // favourites are reloaded first so that the number refers to the list as just changed.
    if (scelta >= 0)
        mnuPref_Click(scelta + 1);
}
