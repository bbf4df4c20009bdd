// The commands of the economic summary's window: save, preview and print, rows added and
// deleted, schemes, the safety options and the project amount; and its two entry points.

#include "accounting/finestre/frmQuadroEconomico.h"

#include "accounting/finestre/CasellaQuadro.h"
#include "accounting/finestre/frmQuadroEconomico2.h"
#include "core/Cartelle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "prices/finestre/frmIndice.h"

#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace C = CellaQuadro;

namespace {

// The common message box's SI/NO for the question of a save.
bool RispostaSi(QWidget* genitore, const QString& domanda)
{
    // Only the Annullato answer counts as no; whatever else the box returns is taken as a yes.
    return ImpostaHelp(domanda, frmSoloHelp::SiNo, 0.5, 0.4, QString(), false, 0, genitore) != frmSoloHelp::Annullato;
}

} // namespace

// Button 0 saves, 1 previews and then prints, 2 saves and closes, 3 goes back. Buttons 1 and 3
// change meaning with tabella_.anteprima: the first press of 1 opens the preview and the second
// prints it, while 3 leaves the preview before it can close the window.
void frmQuadroEconomico::cmdVai_Click(int indice)
{
    switch (indice) {
    case 0: Salva(); break;
    case 1: {
        // Second press: prints the preview table. StampaQuadro must run before LasciaAnteprima(),
        // which overwrites tabella_ with the full table. The preview is left even when writing
        // fails; the document is offered only when it was written.
        if (tabella_.anteprima) {
            const DatiStampaQuadro dati = collegamenti_.datiStampa ? collegamenti_.datiStampa() : DatiStampaQuadro();
            QString percorso;
            Messaggi messaggi;
            const bool scritto = StampaQuadro(tabella_, testiStampa_, dati, percorso, messaggi);
            LasciaAnteprima();
            MostraMessaggi(this, messaggi);
            if (scritto)
                OffreDocumento(this, percorso, PercorsoDefinitivo(NomeStampaQuadro(contesto_.percorsoComputo)));
            break;
        }
        // The preview is built in a local table, so the two early returns leave tabella_ and the
        // window as they were.
        TabellaQuadro anteprima;
        switch (PreparaStampaQuadro(tabella_, anteprima)) {
        case EsitoAnteprima::SenzaLavori: Avvisa(this, MessaggioSenzaLavori()); return;
        case EsitoAnteprima::ImportiNulli: Avvisa(this, MessaggioImportiNulli()); return;
        case EsitoAnteprima::Pronta: break;
        }
        // The print texts and the backup are both taken from the full table, so these two lines
        // must come before tabella_ is replaced by the preview.
        testiStampa_ = TestiStampaQuadro(tabella_);
        salvata_ = tabella_;
        tabella_ = anteprima;
        ModoAnteprimaQuadro(true);
        Ridisegna();
        FGrid1->SetRow(1);
        FGrid1->setFocus();
        break;
    }
    case 2:
        // The window closes only after a successful save. If the save is cancelled or fails, it
        // stays open with the edits still in tabella_.
        if (Salva())
            accept();
        break;
    case 3:
        if (tabella_.anteprima)
            LasciaAnteprima();
        else
            QDialog::reject();
        break;
    default: break;
    }
}

// Must be called only after the preview has filled salvata_, because it overwrites tabella_
// without checking. The preview mode is switched off before the redraw, and editing restarts at
// the description in row 1.
void frmQuadroEconomico::LasciaAnteprima()
{
    // The table exactly as it was when the preview started.
    tabella_ = salvata_;
    ModoAnteprimaQuadro(false);
    Ridisegna();
    ModificaCella(1, C::Descrizione);
}

// Saves through SalvaQuadro, which gets a callback for its yes/no questions and the caller's
// function for saving the bill. Returns true only for Salvato, so cancelling and failing look the
// same to the caller; risultatoSalva_ tells them apart.
bool frmQuadroEconomico::Salva()
{
    Messaggi messaggi;
    const EsitoSalvaQuadro esito = SalvaQuadro(
        tabella_, false, [this](const QString& domanda) { return RispostaSi(this, domanda); },
        collegamenti_.salvaComputo, messaggi);
    MostraMessaggi(this, messaggi);
    // Holds the Annullato marker only when the user cancelled; a success and a failure both leave
    // it empty.
    risultatoSalva_ = esito == EsitoSalvaQuadro::Annullato ? QString(frmSoloHelp::Annullato) : QString();
    if (esito == EsitoSalvaQuadro::Salvato && contesto_.ComputoAperto())
        AggiornaBarraImporti();
    return esito == EsitoSalvaQuadro::Salvato;
}

// Handles index 3 (add a row) and 4 (delete the row); other values do nothing. Both ask
// StatoPulsanti() again for the current row, so a call on a row that does not allow the action has
// no effect.
void frmQuadroEconomico::cmdMove_Click(int indice)
{
    const int riga = FGrid1->Row();
    if (indice == 3) {
        if (!tabella_.StatoPulsanti(riga).aggiunge)
            return;
        const InserimentoQuadro offerte = tabella_.PreparaInserimentoQuadro(riga);
        // When the table already decides the kind, subito carries it and no dialog opens; the
        // switch only picks the matching number. Nessuno means the user has to choose among the
        // offers.
        TipoRigoQuadro tipo = offerte.subito;
        QString numero;
        switch (tipo) {
        case TipoRigoQuadro::Capitolo: numero = offerte.capitolo; break;
        case TipoRigoQuadro::SottoCapitolo: numero = QString::number(offerte.sotto); break;
        case TipoRigoQuadro::Voce: numero = QString::number(offerte.voce); break;
        case TipoRigoQuadro::Nessuno: {
            frmQuadroEconomico2 dialogo(offerte, this);
            EseguiDialogo(dialogo);
            tipo = dialogo.Scelta();
            numero = dialogo.Numero();
            break;
        }
        }
        // Reached with Nessuno when the dialog was cancelled or had nothing to choose; the table
        // is still untouched at this point.
        if (tipo == TipoRigoQuadro::Nessuno)
            return;
        tabella_.InserisceRigoQuadro(riga, tipo, numero);
        Ridisegna();
        ModificaCella(riga, C::Descrizione);
    } else if (indice == 4) {
        if (!tabella_.StatoPulsanti(riga).elimina)
            return;
        // EliminaRigoQuadro asks for confirmation through the callback. Rifiutato gets a warning,
        // and any other outcome except Eliminato ends quietly without a redraw.
        const EsitoEliminaRigoQuadro esito =
            tabella_.EliminaRigoQuadro(riga, [this](const QString& domanda) { return ChiedeConferma(this, domanda); });
        if (esito == EsitoEliminaRigoQuadro::Rifiutato)
            Avvisa(this, QStringLiteral("Impossibile eliminare"));
        if (esito != EsitoEliminaRigoQuadro::Eliminato)
            return;
        Ridisegna();
        // The row number may now lie past the end. If row 12 was deleted and UltimaRiga() is now
        // 11, editing moves to row 11; otherwise it stays on the same number.
        ModificaCella(std::min(riga, tabella_.UltimaRiga()), C::Descrizione);
    }
}

// One button with two jobs: in the preview it stores the table as a scheme, otherwise it rebuilds
// the summary from a scheme.
void frmQuadroEconomico::cmdRipristina_Click()
{
    if (tabella_.anteprima)
        SalvaSchema();
    else
        ReimpostaQuadro();
}

namespace {

// The selector of schemes under the button; the entry chosen, -1 when cancelled.
int ScegliQuadro(QWidget* finestra, QPushButton* sotto, const QString& titolo, const QStringList& voci)
{
    frmIndice indice(finestra);
    indice.Lista()->addItems(voci);
    indice.setWindowTitle(titolo);
    {
        // The inner block ends the life of modo as soon as the selector closes, so the exchange
        // mode set here covers only Prepara() and the dialog.
        const ConservaModoScambio modo;
        ModoScambio = Modo::Quadro;
        indice.Prepara(Modo::Quadro);
        // Places the selector just below the button: the offset is in the button's own coordinates
        // and becomes a screen position.
        indice.move(sotto->mapToGlobal(QPoint(TwipsInPixel(24), sotto->height())));
        EseguiDialogo(indice);
    }
    // The result is a position in voci, so callers must interpret it with the same order in which
    // they filled the list.
    return indice.RispostaSelettore.isEmpty() ? -1 : indice.Lista()->currentRow();
}

} // namespace

// Saves tabella_ as a user scheme, either over an existing one after confirmation or under a new
// name made of a free number and a typed note. Each refusal or cancellation returns before
// SalvaSchemaUtente, so nothing is written.
void frmQuadroEconomico::SalvaSchema()
{
    const QList<QuadroUtente> elenco = ElencoQuadriUtente();
    QStringList voci;
    for (const QuadroUtente& q : elenco)
        voci << q.nome;
    // "Nuovo" comes last, so its position equals elenco.size(). With three schemes, rows 0 to 2
    // replace an existing one and row 3 creates a new one.
    voci << QStringLiteral("Nuovo");
    const int scelto = ScegliQuadro(this, cmdRipristina, QStringLiteral("Salva come ..."), voci);
    if (scelto < 0)
        return;
    QString nome;
    if (scelto >= elenco.size()) {
        const int numero = NumeroQuadroLibero();
        // Numbers in use start above zero: 0 is the reply when no number is free.
        if (numero == 0) {
            Avvisa(this, QStringLiteral("Operazione annullata perchè esistono già 99 Quadri in archivio"));
            return;
        }
        // The note goes into a file name: characters a name cannot hold are refused as typed.
        QString nota = QStringLiteral("/:*?\"<>|\\15");
        // nota works both ways: it goes in with the refused characters and comes back with the
        // typed text, which is why it is not empty beforehand.
        if (!AvviaInput(frmInput01::Generico, QString(),
                        QStringLiteral("Digitare una qualsiasi annotazione per una più facile identificazione dei "
                                       "Quadri in archivio.\n"),
                        QString(), DestinazioneInput::Nessuna(), nota))
            return;
        nome = NomeQuadroUtente(numero, TrimSpazi(nota));
        // An empty name means that the note cannot be used in a file name, even after the filter
        // on typing; the command stops and shows the note.
        if (nome.isEmpty()) {
            Avvisa(this, QStringLiteral("L'annotazione \"%1\" non può far parte del nome di un file.").arg(nota));
            return;
        }
    } else {
        if (!ChiedeConferma(this, QStringLiteral("Sicuro di voler sostituire il Quadro Esistente ?")))
            return;
        nome = elenco.at(scelto).nome;
    }
    Messaggi messaggi;
    SalvaSchemaUtente(tabella_, nome, messaggi);
    MostraMessaggi(this, messaggi);
}

// Discards the present summary and builds it again from the chosen scheme. The confirmation comes
// before the file is deleted, so up to that point cancelling leaves everything as it was.
void frmQuadroEconomico::ReimpostaQuadro()
{
    const QList<QuadroUtente> elenco = ElencoQuadriUtente();
    QStringList voci{QStringLiteral("Quadro Generale")};
    for (const QuadroUtente& q : elenco)
        voci << q.nome;
    const int scelto = ScegliQuadro(this, cmdRipristina, QStringLiteral("Chiamata Quadri Disponibili"), voci);
    if (scelto < 0 || !ChiedeConferma(this, DomandaReimpostaQuadro()))
        return;
    EliminaFileQuadro(contesto_.percorsoComputo);
    // The general scheme sits at position 0, which shifts the user's schemes by one: row 2 of the
    // selector is elenco.at(1). schema_ must be set before Attivazione() runs.
    schema_ = scelto == 0 ? PercorsoSchemaPredefinito()
                          : RisolviPercorso(UnisciPercorso(CartellaGruppiQuadro(), elenco.at(scelto - 1).nome));
    Attivazione();
    ModificaCella(1, C::Descrizione);
}

void frmQuadroEconomico::cmdHelp_Click(int indice)
{
    ImpostaHelp(indice == 0 ? AiutoTabellaQuadro() : AiutoReimpostaQuadro(), frmSoloHelp::OkStampa, 0, 0, QString(),
                false, 0, this);
}

// The options callback is optional and is tested before it is called. It works directly on
// tabella_; only when it returns true are the totals recalculated and the window redrawn.
void frmQuadroEconomico::Command1_Click()
{
    if (tabella_.anteprima || !collegamenti_.opzioniSicurezza || !collegamenti_.opzioniSicurezza(this, tabella_))
        return;
    tabella_.CalcolaTotaliQuadro();
    Ridisegna();
}

void frmQuadroEconomico::Command2_Click()
{
    if (tabella_.anteprima)
        return;
    // The amount is read into a local variable, so cancelling leaves importoProgetto alone. The
    // totals are recalculated after the assignment and before the redraw, so that the window shows
    // figures based on the new amount.
    double valore = 0;
    if (!AvviaInput(frmInput01::Importo, tabella_.importoProgetto, 0, 0, PromptImportoProgetto(),
                    QStringLiteral("Edita Importo"), DestinazioneInput::Nessuna(), QStringLiteral("000.000.000"),
                    valore))
        return;
    tabella_.importoProgetto = valore;
    tabella_.CalcolaTotaliQuadro();
    Ridisegna();
}

void frmQuadroEconomico::Arrotondamento_Click()
{
    MostraMessaggio(this, QMessageBox::Information, AiutoArrotondamento());
}

// Builds a filled window without a parent, so the caller has to dispose of it. The cells go
// through ModificaCella as text, in the Italian form with a dot for thousands, such as "25.000".
frmQuadroEconomico* frmQuadroEconomico::Esempio()
{
    ContestoQuadro c;
    c.percorsoComputo = UnisciPercorso(CartellaDati(), QStringLiteral("Esempio_Vlm/Variante01"));
    c.variante = true;
    c.ribasso = QStringLiteral("-10.500");
    c.importoLavori = 1250000;
    c.totaleCorpi = 300000;
    c.sicurezza = 36000;
    c.sicurezzaConIncrementi = 37500;
    c.manodopera = c.manodoperaConIncrementi = 0;
    c.testoSicurezza = QStringLiteral("Opzione 4 (2+3)");
    c.testoManodopera = QStringLiteral("Opzione 2");
    auto* f = new frmQuadroEconomico(c);
    // A reference to the window's own table: the edits below act on it directly and become visible
    // with the Ridisegna() at the end.
    TabellaQuadro& t = f->tabella_;
    // Rows of section B (row 7 is its chapter): contingencies, two technical costs, I.V.A.
    t.ModificaCella(18, C::TotaleSotto, QStringLiteral("25.000"));
    t.ModificaCella(20, C::Importo, QStringLiteral("85.000"));
    t.ModificaCella(21, C::Importo, QStringLiteral("12.000"));
    t.ModificaCella(30, C::Percentuale, QStringLiteral("10"));
    t.ModificaCella(30, C::Riferimento, QStringLiteral("1"));
    t.ModificaCella(31, C::Percentuale, QStringLiteral("22"));
    t.ModificaCella(31, C::Riferimento, QStringLiteral("19"));
    // Rounds the project amount up to a whole thousand: a total of 1234567 gives 1235000, and an
    // exact thousand stays as it is. The totals are then calculated again with this amount in
    // place.
    t.importoProgetto = std::ceil(t.totale / 1000.0) * 1000.0;
    t.CalcolaTotaliQuadro();
    f->Ridisegna();
    return f;
}

// The window lives on the stack for the length of the dialog, so whatever the callbacks in
// collegamenti refer to must stay valid until this function returns.
void MostraQuadroEconomico(QWidget* genitore, const ContestoQuadro& contesto,
                           const frmQuadroEconomico::Collegamenti& collegamenti)
{
    frmQuadroEconomico finestra(contesto, collegamenti, genitore);
    EseguiDialogo(finestra);
}

// Returns true only when the summary was saved. A missing options callback, a cancelled options
// window and a cancelled or failed save all give false.
bool GestioneOneriSicurezza(QWidget* genitore, const ContestoQuadro& contesto,
                            const frmQuadroEconomico::Collegamenti& collegamenti)
{
    if (!collegamenti.opzioniSicurezza)
        return false;
    // The summary is never shown: its table is built, the options window works on it, and
    // after its O.K. the summary is saved with the bill.
    const ConservaModoScambio modo;
    // Set before the table is built and kept through the options window and the save, since modo
    // lives until the function returns.
    ModoScambio = Modo::OneriSic;
    TabellaQuadro tabella;
    tabella.contesto = contesto;
    Messaggi messaggi;
    CostruisceQuadro(tabella, PercorsoSchemaPredefinito(), messaggi);
    MostraMessaggi(genitore, messaggi);
    if (!collegamenti.opzioniSicurezza(genitore, tabella))
        return false;
    tabella.CalcolaTotaliQuadro();
    // The messages from building the table have already been shown; without clearing the list they
    // would appear again with those of the save.
    messaggi.clear();
    const EsitoSalvaQuadro esito = SalvaQuadro(
        tabella, true, [genitore](const QString& domanda) { return RispostaSi(genitore, domanda); },
        collegamenti.salvaComputo, messaggi);
    MostraMessaggi(genitore, messaggi);
    if (esito == EsitoSalvaQuadro::Salvato && contesto.ComputoAperto())
        AggiornaBarraImporti();
    return esito == EsitoSalvaQuadro::Salvato;
}
