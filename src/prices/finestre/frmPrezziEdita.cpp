// Editing an article of the archive shown through the price editor: EDITA, "Aggiunge
// Articolo" and "ANALISI PREZZI", and the editor's result merged back into the pane.

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmEditaPrezzo.h"
#include "prices/finestre/frmPrezzi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "core/finestre/Caselle.h"

namespace {

// Editing, adding and analysing an article all pass through one price editor, which is filled from
// the selected heading RigCod and from the archive text in the pane. The editor works on a local
// copy of that text, and the outcome comes back in the global ModoScambio: Modo::Modifica means
// there is nothing to merge, while a merge reads the value as the heading of the resulting
// article. The merge sorts the text if needed, reloads the pane and saves internal prices. The
// enabled state of cmdEdita_ is the shared permission that the add and analysis commands test
// before going on.
QString Percentuale(const QString& sei)
{
    return FormatN(ValNumero(sei), QStringLiteral("0.00"));
}

} // namespace

// Meant to run once per window: a second call would add another pair of buttons and connect
// cmdEdita_ twice, so that one click ran the edit two times.
void frmPrezzi::CostruisceComandiEdita()
{
    // The bar and its grid layout must already be built, because both are looked up here and used
    // straight away.
    auto* barra = findChild<QWidget*>(QStringLiteral("picBarra"));
    auto* griglia = qobject_cast<QGridLayout*>(barra->layout());
    const QStringList testi = {QStringLiteral("Aggiunge Articolo"), QStringLiteral("ANALISI PREZZI")};
    for (int i = 0; i < 2; ++i) {
        cmdAggiunge_[i] = new QPushButton(testi.at(i), barra);
        cmdAggiunge_[i]->setObjectName(QStringLiteral("cmdAggiunge(%1)").arg(i));
        // Inside a dialog a push button is auto-default, and Enter typed elsewhere could press it.
        cmdAggiunge_[i]->setAutoDefault(false);
        // The width hint is ignored, so the long captions cannot widen column 5; the grid alone
        // decides the width.
        cmdAggiunge_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        griglia->addWidget(cmdAggiunge_[i], i, 5);
    }
    connect(cmdAggiunge_[0], &QPushButton::clicked, this, [this] { mnuAltri_Click(2); });
    connect(cmdAggiunge_[1], &QPushButton::clicked, this, &frmPrezzi::cmdAnalisiPrezzi_Click);
    connect(cmdEdita_, &QPushButton::clicked, this, &frmPrezzi::cmdEdita_Click);
}

void frmPrezzi::AggiornaComandiEdita()
{
    const bool elenco = modo_ == QLatin1String("elenco");
    // Read-only counts only with a bill open: with slot 0 editing stays enabled even if
    // modificabile is false.
    const bool soloLettura = contesto_.slot > 0 && !contesto_.modificabile;
    cmdEdita_->setEnabled(!elenco && !soloLettura && !sostituzione_);
    const QString& t = TariffaCorrente;
    // These are the archives that accept added articles; for the others the two buttons are
    // hidden, not just disabled.
    const bool aggiunge = !elenco
        && (t == Archivi::PrezziInterni || t.startsWith(Segno::Paragrafo) || t == Archivi::Analisi);
    for (QPushButton* p : cmdAggiunge_) {
        p->setVisible(aggiunge);
        p->setEnabled(cmdEdita_->isEnabled());
    }
}

// Refuses case by case before any editor is built, then runs the editor and merges its result.
// AggiungeArticoloArchivio and cmdAnalisiPrezzi_Click also come through here, so a check added
// here applies to them too.
void frmPrezzi::cmdEdita_Click()
{
    RipristinaIntestazione();
    if (RigCod.isEmpty()) {
        Avvisa(this, QStringLiteral("Nessun Prezzo Selezionato."));
        return;
    }
    // With a S.A.L. open only Corpi d'Opera get past this point, and they still have to pass their
    // own checks below.
    if (SalCorrente > 0 && TariffaCorrente != Archivi::CorpiDopera) {
        Avvisa(this,
               QStringLiteral("Impossibile modifiche o aggiungere un articolo in fase elaborazione di un S.A.L..\r\n"
                              "Il SAL, infatti, è un atto contabile che tiene conto solo di quanto stabilito in sede "
                              "di Progetto o in sede di Variante previa stipula di Verbale di Concordamento di Nuovi "
                              "Prezzi.\r\nSe l'utente ha necessità, comunque, di aggiungere o modificare Articoli, lo "
                              "può fare anche con creazione di un computo di Progetto o di Variante fittizio."));
        return;
    }
    if (TariffaCorrente == Archivi::NpDaTariffe) {
        Avvisa(this,
               QStringLiteral("Un Nuovo Prezzo da Tariffe può essere modificato solo ed esclusivamente "
                              "utilizzando la procedura \"GestionePrezzi/Incidenze\" attivabile dalla \"Pagina "
                              "Principale\".\r\nIl prezzo di contratto potrà essere determinato per analogia "
                              "utilizzando la procedura \"Analisi Prezzi\" dopo aver attivato il comando "
                              "\"Edita Articolo Selezionato\"."));
        return;
    }
    if (TariffaCorrente == Archivi::CorpiDopera) {
        if (ValNumero(TrimSpazi(ContrattoLavoro.DidascaliaRibasso)) != 0) {
            Avvisa(this,
                   QStringLiteral("Impossibile modificare se l'appalto è stato aggiudicato con il massimo "
                                  "ribasso."));
            return;
        }
        // One row in the list on the right is still accepted; the refusal starts at two.
        if (lista_.Righe().size() > 1) {
            Avvisa(this,
                   QStringLiteral("E' possibile editare il prezzo unitario di contratto per i Corpi d'opera solo "
                                  "prima di qualsiasi operazione di inserimento.\r\nPer procedere occorrerà:\r\n"
                                  "  1) Eliminare dalla lista a destra eventuali elementi inseriti in questo "
                                  "contesto.\r\n  2) Eliminare dal Foglio di lavoro tutti i Corpi d'Opera già "
                                  "inseriti, utilizzando anche il comando \"Elimina\"."));
            return;
        }
    }
    frmEditaPrezzo editor(this);
    // The editor gets a pointer to this copy, so the pane keeps its own text until
    // AggiornaArchivioModificato loads the new one.
    QString testo = testo_.Testo();
    editor.TestoArchivio = &testo;
    editor.CodiciArchivio = testo_.Codici();
    CaricaArticoloEditor(editor);
    editor.setWindowTitle(QStringLiteral("Modifica Prezzi"));
    // The two analysis modes set by cmdAnalisiPrezzi_Click must survive, since MostraEditorPrezzo
    // tests them; any other value left over from before becomes Modifica.
    if (ModoScambio != Modo::AnalisiA && ModoScambio != Modo::AnalisiE)
        ModoScambio = Modo::Modifica;
    MostraEditorPrezzo(editor);
    // Zero tells the merge that no article was added, so the archive is sorted again only if the
    // code changed.
    if (ModoScambio != Modo::Modifica)
        AggiornaArchivioModificato(0, testo);
    ModoScambio = Modo::Computo;
    const int riga = testo_.RigaDellIntestazione(RigCod);
    if (riga >= 0)
        MostraArticolo(riga, false);
}

// Fills the editor from the heading and from the numbered parts of the article: 2 is the long
// text, 4 the block with the incidences, 5 the reduced text. A part that is not found leaves its
// box as the editor made it.
void frmPrezzi::CaricaArticoloEditor(frmEditaPrezzo& editor)
{
    RipristinaIntestazione();
    const QString& t = TariffaCorrente;
    // Done before the editor opens, so that MostraEditorPrezzo looks for the article's change row
    // in the table as this call leaves it.
    if (t == Archivi::PrezziInterni && contesto_.slot > 0) {
        if (TabellaVoci* modifiche = TabellaPrezziInterniModificati())
            RiportaPrezziInterni(testo_.Testo(), *modifiche);
    }
    QString unita, prezzo;
    const QString codice = SeparaCodice(RigCod, unita, prezzo);
    editor.Text1->setText(codice);
    editor.Text3->setText(unita);
    // A heading can carry two prices divided by a slash: "10/12" gives barra 2 and the prices "10"
    // and "12", while "10" alone gives barra -1 and an empty second price.
    const int barra = int(prezzo.indexOf(QLatin1Char('/')));
    QString prezzi[2] = {barra < 0 ? prezzo : prezzo.left(barra), barra < 0 ? QString() : prezzo.mid(barra + 1)};
    const QString& archivio = testo_.Testo();
    int inizio = 0, lunghezza = 0;
    if (IntervalloParteArticolo(archivio, codice, 2, inizio, lunghezza))
        editor.ImpostaEsteso(archivio.mid(inizio, lunghezza));
    QString blocco;
    if (IntervalloParteArticolo(archivio, codice, 4, inizio, lunghezza))
        blocco = archivio.mid(inizio, lunghezza);
    const TipoArchivioEditor tipo = TipoArchivioDa(t);
    QString incidenze;
    // For an official tariff the reduced text and the incidences are asked of
    // GestisceRidottiIncidenze, with last index 0 or 1; the other archives carry both inside the
    // article itself.
    if (tipo == TipoArchivioEditor::TariffaUfficiale) {
        Messaggi messaggi;
        QString ridotto;
        GestisceRidottiIncidenze(ridotto, codice, 0, 0, messaggi);
        editor.ImpostaRidotto(ridotto);
        // The default is twelve characters long, so it passes the length test below and shows two
        // zero percentages.
        incidenze = TariffaConIncidenze(false) ? IncidenzeDaBlocco(blocco) : QStringLiteral("000.00000.00");
        GestisceRidottiIncidenze(incidenze, codice, 0, 1, messaggi);
        MostraMessaggi(this, messaggi);
    } else {
        QString interno = blocco;
        // The closing mark goes first, otherwise it would end up at the tail of the text put in
        // Text4.
        if (interno.endsWith(Marcatori::ChiudeIncidenze))
            interno.chop(1);
        // Text4 receives what follows the first line break, whose mark is two characters long; a
        // block without a break leaves the box alone.
        const int acapo = int(interno.indexOf(Marcatori::Acapo));
        if (acapo >= 0)
            editor.Text4->setText(interno.mid(acapo + 2));
        incidenze = IncidenzeDaBlocco(blocco);
        if (IntervalloParteArticolo(archivio, codice, 5, inizio, lunghezza))
            editor.ImpostaRidotto(archivio.mid(inizio, lunghezza));
    }
    // Two six-character fields side by side: "005.00012.50" splits into "005.00" and "012.50",
    // that is 5 and 12.5 per cent. Anything shorter than twelve characters is not split and both
    // boxes stay as they are.
    if (incidenze.size() >= 12) {
        editor.Incidenze[0]->setText(Percentuale(incidenze.left(6)));
        editor.Incidenze[1]->setText(Percentuale(incidenze.right(6)));
    }
    // Shown in the work's currency (Euro when the work has none yet).
    const QString valutaLavoro = ValutaInUso(valutaIniziale_, QString());
    // Converts only when the archive's currency differs from the work's: towards lire the price is
    // multiplied by LirePerEuro, towards euro divided by it. A price whose unit is "%" is not an
    // amount of money and keeps its number.
    if (ValutaInUso(ValutaLavoro, QString()) != valutaLavoro && unita != QLatin1String("%")) {
        const double fattore = valutaLavoro == ValutaLire ? LirePerEuro : 1 / LirePerEuro;
        for (QString& p : prezzi)
            p = CompattaLire(Formatta(ValNumero(p) * fattore, valutaLavoro, valutaLavoro, DecimaliImporti));
    }
    editor.txtPrezzo[0]->setText(prezzi[0]);
    editor.txtPrezzo[1]->setText(prezzi[1]);
    if (TrimSpazi(unita).isEmpty())
        editor.SoloTesto();
    // The sample article lends its code and prices but not its unit and long text. This comes last
    // because the boxes were filled above.
    if (ArticoloEsempio(RigCod)) {
        editor.Text3->clear();
        editor.txtEsteso->clear();
    }
}

// Selects the work's currency, records the change row needed for an undo, and runs the dialog.
// Both callers must have set ModoScambio and filled the editor first.
void frmPrezzi::MostraEditorPrezzo(frmEditaPrezzo& editor)
{
    {
        // The inner block keeps the currency swap short: ValutaLavoro has its former value again
        // before the dialog starts.
        ConservaValore<QString> valuta(ValutaLavoro);
        ValutaLavoro = valutaIniziale_;
        editor.SelezionaValuta(ValutaInUso(ValutaLavoro, QString()));
    }
    // In the analysis modes the editor is moved far to the left of the screen, so it runs out of
    // sight while its height on screen is kept.
    if (ModoScambio == Modo::AnalisiA || ModoScambio == Modo::AnalisiE)
        editor.move(-TwipsInPixel(100000), editor.y());
    // The change row of the internal price as it stands, put back if the archive cannot be
    // saved afterwards: earlier changes, already saved, stay recorded for the bills.
    modificaPrima_.clear();
    if (TabellaVoci* modifiche = TariffaCorrente == Archivi::PrezziInterni ? TabellaPrezziInterniModificati()
                                                                           : nullptr) {
        QString unita, prezzo;
        const int riga = RigaModificaPrezzo(*modifiche, SeparaCodice(RigCod, unita, prezzo));
        if (riga > 0)
            modificaPrima_ = modifiche->Riga(riga);
    }
    EseguiDialogo(editor);
}

// Puts the edited text in the pane and, for internal prices, on disk. It must be called while
// ModoScambio still holds the new heading and RigCod the old one; a non-zero aggiunto means the
// article is new.
void frmPrezzi::AggiornaArchivioModificato(int aggiunto, const QString& testo)
{
    double incremento = 1, fattore = 0;
    FattoreValuta(incremento, true, fattore);
    const QString intestazione = ModoScambio;
    QString unita, prezzo;
    const QString codiceNuovo = SeparaCodice(intestazione, unita, prezzo);
    // Read before the pane is reloaded, because showing the new article moves the selection. The
    // unit and price are overwritten here and not used; only the two codes matter.
    const QString codiceVecchio = SeparaCodice(RigCod, unita, prezzo);
    QString nuovo = testo;
    // Corpi d'Opera keep their order and have their total recomputed. Elsewhere a change of price
    // or text alone leaves the article where it was, so sorting is skipped.
    if (TariffaCorrente == Archivi::CorpiDopera)
        totaleCorpi_ = SommaCorpiDopera(nuovo, ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari);
    else if (aggiunto != 0 || codiceNuovo != codiceVecchio)
        nuovo = RiordinaArchivio(nuovo);
    TabellaVoci* modifiche = TariffaCorrente == Archivi::PrezziInterni ? TabellaPrezziInterniModificati() : nullptr;
    // Searched under the old code, the one MostraEditorPrezzo used when it kept the row's
    // contents.
    const int rigaModifica = modifiche ? RigaModificaPrezzo(*modifiche, codiceVecchio) : -1;
    ArticoloCorrente = codiceNuovo;
    CaricaTesto(nuovo);
    const int riga = testo_.RigaDelCodice(codiceNuovo);
    if (riga >= 0)
        MostraArticolo(riga, false);
    FormattaArchivio();
    // The order of the tests matters: the save comes before the check on rigaModifica, so internal
    // prices are saved even when there is no change row to restore.
    if (TariffaCorrente == Archivi::PrezziInterni && !SalvaArchivio() && rigaModifica > 0) {
        // Bills must not receive a change the archive does not hold (a row made during this
        // edit had nothing recorded before it).
        for (int c = 0; c < modifiche->Colonne(); ++c)
            modifiche->ImpostaCella(rigaModifica, c, modificaPrima_.value(c));
    }
}

// Uses the selected article as a template for a new one; the cases it cannot add are passed to
// another command or refused.
void frmPrezzi::AggiungeArticoloArchivio()
{
    // Left to cmdEdita_Click, which holds the S.A.L. rule and its message.
    if (SalCorrente > 0) {
        cmdEdita_Click();
        return;
    }
    if (TariffaCorrente == Archivi::NpDaTariffe) {
        ApreTariffaNP();
        return;
    }
    if (!cmdEdita_->isEnabled()) {
        Avvisa(this, QStringLiteral("Operazione non consentita in questo contesto"));
        return;
    }
    RipristinaIntestazione();
    // The sample article is edited in place instead of being copied under a new number.
    if (ArticoloEsempio(RigCod)) {
        cmdEdita_Click();
        return;
    }
    if (RigCod.isEmpty()) {
        Avvisa(this, QStringLiteral("Nessun Prezzo Selezionato."));
        return;
    }
    frmEditaPrezzo editor(this);
    QString testo = testo_.Testo();
    editor.TestoArchivio = &testo;
    editor.CodiciArchivio = testo_.Codici();
    CaricaArticoloEditor(editor);
    QString unita, prezzo;
    // Must follow CaricaArticoloEditor, which writes the template's own code in this box. The new
    // number is worked out from that code and the codes already in the archive.
    editor.Text1->setText(NumeraArticoli(SeparaCodice(RigCod, unita, prezzo), testo_.Codici()));
    editor.setWindowTitle(QStringLiteral("Aggiunge Prezzo Interno"));
    ModoScambio = QString(Modo::AggiungeInt);
    MostraEditorPrezzo(editor);
    // Unlike a plain edit, two values mean no merge here: the mode set above, if untouched, and
    // Modifica. The 1 forces the sort, since a new article has to find its place.
    if (ModoScambio != Modo::Modifica && ModoScambio != Modo::AggiungeInt)
        AggiornaArchivioModificato(1, testo);
    ModoScambio = Modo::Computo;
}

void frmPrezzi::cmdAnalisiPrezzi_Click()
{
    if (cmdAggiunge_[1]->text() == QLatin1String("???")) {
        Avvisa(this, QStringLiteral("Doppio Clic nelle Liste a destra per aprire Tariffa e Articolo selezionato"));
        return;
    }
    if (!cmdEdita_->isEnabled()) {
        Avvisa(this, QStringLiteral("Procedura non consentita in questo contesto.\r\n\r\n"));
        return;
    }
    RipristinaIntestazione();
    // Set before the call because cmdEdita_Click keeps these two modes, and after the heading is
    // restored because the choice depends on RigCod.
    ModoScambio = ArticoloEsempio(RigCod) ? QString(Modo::AnalisiE) : QString(Modo::AnalisiA);
    cmdEdita_Click();
}
