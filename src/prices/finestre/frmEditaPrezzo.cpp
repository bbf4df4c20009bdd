/*
 * Edits one article of a tariff: its code, unit, texts, one or two prices, the labour and safety
 * percentages and its analysis. The opener fills the boxes, then Prepara, at the first showing,
 * formats them, records the starting values and fits the window to the kind of archive.
 * cmdOK_Click checks the values, brings the open bill up to date and then appends or replaces the
 * article in TestoArchivio. ModoScambio carries the request in and the outcome out: the article's
 * heading after O.K., Modo::Modifica when the editor is abandoned. The analysis and guideline
 * windows are reached through CollegamentiEditor.
 */
#include "prices/finestre/frmEditaPrezzo.h"
#include "worksheet/ComputoAperto.h"

#include "core/AvvioCalcolatrice.h"
#include "core/finestre/Caselle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"
#include "prices/finestre/AiutiEditorPrezzi.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/UnitaMisura.h"
#include "prices/finestre/frmAnalisi.h"
#include "prices/finestre/frmEditaUM.h"
#include "prices/finestre/frmLineeGuida.h"
#include "worksheet/finestre/FrmDati.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The windows the editor opens; tests put stand-ins of their own here.
CollegamentiEditorPrezzo CollegamentiPredefiniti()
{
    CollegamentiEditorPrezzo c;
    // The editor has already turned its prices into euros for the analysis.
    c.AnalisiPrezzo = [](frmEditaPrezzo& editor, const QString& label4) {
        // The record carries the editor's values to the analysis window and the results back; the
        // returned text goes to RiceveAnalisi.
        ScambioAnalisi s;
        s.codice = TrimSpazi(editor.Text1->text());
        s.unita = TrimSpazi(editor.Text3->text());
        s.prezzoProgetto = editor.txtPrezzo[0]->text();
        s.prezzoContratto = editor.txtPrezzo[1]->text();
        s.testoEsteso = editor.Esteso();
        s.decimali = DecimaliImporti;
        s.manodopera = editor.Incidenza(0);
        s.sicurezza = editor.Incidenza(1);
        s.Label4 = label4;
        MostraAnalisi(&editor, s);
        // Each save of the analysis stands, even when the window was then left with Annulla.
        if (s.prezzoAggiornato) {
            editor.ImpostaPrezzo(0, s.prezzo);
            editor.ImpostaIncidenza(0, s.manodopera);
            editor.ImpostaIncidenza(1, s.sicurezza);
        }
        editor.ImpostaEsteso(s.testoEsteso);
        // The contract price comes back as a text ready for the box, while the project price is a
        // number that ImpostaPrezzo formats.
        if (s.contrattoAggiornato)
            editor.txtPrezzo[1]->setText(s.prezzoContratto);
        return s.Label4;
    };
    c.LineeGuida = [](frmEditaPrezzo& editor, double& percentuale) {
        QString scelta;
        if (!ScegliLineeGuida(&editor, scelta))
            return false;
        bool ok = false;
        percentuale = scelta.toDouble(&ok);
        return ok;
    };
    return c;
}

void AzzeraCollegamentiEditor()
{
    CollegamentiEditor() = CollegamentiPredefiniti();
}

// The folder of the current bill's work.
QString CartellaLavoroCorrente()
{
    const QString percorso = PercorsoComputo();
    // An empty result stands for no open bill.
    return percorso.isEmpty() ? QString() : QFileInfo(percorso).path();
}

} // namespace

VELMIRAN_AZZERA_CON(AzzeraCollegamentiEditor)

CollegamentiEditorPrezzo& CollegamentiEditor()
{
    // Built at the first call, so the links are ready however early they are asked for.
    static CollegamentiEditorPrezzo collegamenti = CollegamentiPredefiniti();
    return collegamenti;
}

frmEditaPrezzo::frmEditaPrezzo(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmEditaPrezzo"));
    setWindowTitle(QStringLiteral("Procedura per la gestione di un PREZZO"));
    Costruisce();
}

frmEditaPrezzo::~frmEditaPrezzo()
{
    // The children go after this destructor, moving the focus as they do.
    disconnect(qApp, nullptr, this, nullptr);
    // A signal sent during that teardown would reach this class when its own members are already
    // destroyed.
    for (QLineEdit* prezzo : txtPrezzo)
        disconnect(prezzo, nullptr, this, nullptr);
}

void frmEditaPrezzo::CaricaUnita()
{
    CaricaUnitaMisura(*FGrid1);
    tipo_ = TipoArchivioDa(TariffaCorrente);
    // Where lump-sum articles are allowed, their unit goes in row 0 with no height: the user does
    // not see it in the list, but cmdUM_Click can still select it.
    if (ACorpoConsentito(tipo_)) {
        FGrid1->AddItem(UnitaRiservata + QLatin1Char('\t'), 0);
        FGrid1->SetRowHeight(0, 0);
    }
}

// Copies the unit and description of the current grid row into the boxes. It stands aside during
// set-up and while SelezioneInCorso is set, when a row change is not the user's choice and would
// overwrite the article's unit.
void frmEditaPrezzo::RigaUnita()
{
    if (!preparato_ || SelezioneInCorso || !FGrid1->isVisibleTo(this) || !FGrid1->isEnabled())
        return;
    const int r = FGrid1->Row();
    if (r < 0 || r >= FGrid1->Rows())
        return;
    Text3->setText(TrimSpazi(FGrid1->TextMatrix(r, 0)));
    Text4->setText(TrimSpazi(FGrid1->TextMatrix(r, 1)));
}

// Leaves only the texts to edit. Controlli recognises this layout by the hidden price frame and
// then asks for neither unit nor price.
void frmEditaPrezzo::SoloTesto()
{
    for (QWidget* w :
         {static_cast<QWidget*>(fraPrezzo_), static_cast<QWidget*>(fraUnita_), static_cast<QWidget*>(fraElenco_),
          static_cast<QWidget*>(fraIncidenze_), static_cast<QWidget*>(txtRidotto), static_cast<QWidget*>(lblRidotto_)})
        w->setVisible(false);
}

void frmEditaPrezzo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A window can be shown more than once; a second set-up would take edited values for the
    // starting ones.
    if (!preparato_) {
        CentraForm(this);
        Prepara();
    }
}

// Runs once, at the first showing or from cmdOK_Click if that comes earlier. Texts are cleaned and
// formatted before the starting values are recorded, so a later difference comes from an edit and
// not from the formatting.
void frmEditaPrezzo::Prepara()
{
    if (preparato_)
        return;
    tipo_ = TipoArchivioDa(TariffaCorrente);
    const bool interni = tipo_ == TipoArchivioEditor::PrezziInterni;
    // New-price numbers still free: none without a bill.
    if (!TariffaCorrente.isEmpty() && SlotCorrente > 0) {
        // The free numbers are worked out from the bill's corrected prices and the text of its
        // internal archive; without that file the text stays empty.
        QString testoIn1;
        const QString in1 = TrovaPercorso(UnisciPercorso(CartellaLavoroCorrente(), NomiArchiviLavoro::Interni));
        if (!in1.isEmpty())
            LeggeTestoRicco(in1, testoIn1);
        Combo1->addItems(ElencaNumeriNP(ListaCorretti(SlotCorrente), testoIn1));
    }
    if (tipo_ == TipoArchivioEditor::Analisi) {
        txtRidotto->hide();
        lblRidotto_->hide();
        // The long text takes the short text's place.
        static_cast<QGridLayout*>(layout())->setRowStretch(5, 0);
    }
    // This request opens the analysis at once and closes the editor after it. The flag remembers
    // it because ModoScambio has to read Modifica from here on.
    if (ModoScambio == QLatin1String("AnalisiA")) {
        ModoScambio = Modo::Modifica;
        analisiA_ = true;
    }
    // The opener hands over the analysis in Text4, which afterwards shows the description of the
    // unit, so it is moved out and the box cleared.
    testoAnalisi_ = TrimSpazi(Text4->text());
    analisiIniziale_ = testoAnalisi_;
    Text4->clear();
    // With a read-only bill the editor closes at once. It is marked as prepared first, so that the
    // set-up is not run again.
    if (SlotCorrente > 0 && ComputoInSolaLettura()) {
        ModoScambio = Modo::Modifica;
        preparato_ = true;
        reject();
        return;
    }
    cmdAnalisi_->setEnabled(AnalisiConsentita(tipo_) && bool(CollegamentiEditor().AnalisiPrezzo));
    cmdAzzera_->setEnabled(AnalisiConsentita(tipo_));
    // Two fixed texts count as empty: this one in the short text and "Np" in the code below.
    if (Ridotto() == QLatin1String("Ridotto = Esteso"))
        txtRidotto->clear();
    Text1->setText(TrimSpazi(Text1->text()));
    if (Text1->text() == QLatin1String("Np"))
        Text1->clear();
    txtPrezzo[0]->setText(TrimSpazi(txtPrezzo[0]->text()));
    codiceIniziale_ = Text1->text();
    ultimoCodice_ = codiceIniziale_;
    unitaIniziale_ = TrimSpazi(Text3->text());
    estesoIniziale_ = Esteso();
    ridottoIniziale_ = Ridotto();
    for (int i = 0; i < 2; ++i) {
        Incidenze[i]->Riformatta();
        incidenzeIniziali_[i] = Incidenze[i]->Valore();
        txtPrezzo[i]->ImpostaValuta(valuta_, DecimaliImporti);
    }
    if (!Percento()) {
        MostraPrezzi();
    } else {
        // A percentage has no currency, no decimals setting and no unit to choose, so these
        // controls are hidden or disabled.
        Combo2->hide();
        cmdDecimali_->hide();
        FGrid1->setEnabled(false);
        Label2_->setText(Label2_->text() + QStringLiteral(" in %"));
        FGrid1->AddItem(QStringLiteral("%\tIn percentuale "), 0);
    }
    // Recorded after formatting: the opener's number text and the shown price would otherwise
    // differ without any edit.
    for (int i = 0; i < 2; ++i)
        prezzoIniziale_[i] = txtPrezzo[i]->text();
    // A copy is passed, so the recorded starting unit cannot be altered by the call.
    QString unita = unitaIniziale_;
    SelezionaUnita(unita, *FGrid1);
    // Raised only after the unit is selected, so that RigaUnita ignores that selection. From here
    // on SelezionaValuta converts the prices instead of just noting the currency.
    preparato_ = true;
    const QString modo = ModoScambio;
    if (modo == Modo::Computo) {
        fraCodice_->hide();
        txtRidotto->hide();
        lblRidotto_->hide();
        lblEsteso_->setText(QStringLiteral("Testo del Prezzo senza Codice"));
    } else if (modo == QLatin1String("aggiungeint")) {
        Command2->setChecked(true);
    } else if (interni && NumeroNuovoPrezzo(codiceIniziale_) > 0) {
        // The article's own number is added at the top of the free ones, so that it can be shown
        // and kept.
        Combo1->insertItem(0, codiceIniziale_);
        Combo1->setCurrentIndex(0);
        Command1->setChecked(true);
        Text1->hide();
        Combo1->show();
    }
    const bool codice = interni;
    // The code can be changed only in the internal prices archive.
    Text1->setEnabled(codice);
    Command1->setVisible(codice);
    Command2->setVisible(codice);
    // Controlli and FuocoPrezzo go by the visibility of the second box, so hiding it is enough to
    // make them work with one price.
    if (!DuePrezzi(tipo_)) {
        Label5_->hide();
        txtPrezzo[1]->hide();
        Label2_->setText(QStringLiteral("Prezzo Unitario"));
    }
    BloccaIncidenze();
    if (tipo_ == TipoArchivioEditor::CorpiDopera)
        LayoutCorpiDopera();
    if (modo == QLatin1String("aggiungeint"))
        Text1->setFocus();
    else
        FuocoPrezzo();
    StopControl(true);
    if (analisiA_ || ModoScambio == QLatin1String("AnalisiE")) {
        const bool analisiE = !analisiA_;
        // Set before the analysis opens: cmdOK_Click may be called from there and must find
        // Modifica to replace the article instead of appending one.
        ModoScambio = Modo::Modifica;
        cmdAnalisi_Click();
        if (analisiE)
            CentraForm(this);
    }
}

// Puts the focus on the contract price when its box is visible and the open bill is not a
// "progetto" one, otherwise on the project price.
void frmEditaPrezzo::FuocoPrezzo()
{
    const bool contratto = txtPrezzo[1]->isVisibleTo(this) && TipoComputo() != QLatin1String("progetto")
        && SlotCorrente > 0;
    (contratto ? txtPrezzo[1] : txtPrezzo[0])->setFocus();
}

// Meant for the opener's texts only. The functions that read a price already shown pass it through
// CompattaLire before ValNumero.
void frmEditaPrezzo::MostraPrezzi()
{
    for (int i = 0; i < 2; ++i) {
        // The opener gives number texts ("." before the decimals).
        const double v = ValNumero(txtPrezzo[i]->text());
        txtPrezzo[i]->setText(Formatta(v, valuta_, valuta_, DecimaliImporti));
    }
}

// Rewrites a typed price in its standard form. A percentage gets two decimals, and an empty one
// stays empty so that Controlli can notice it.
void frmEditaPrezzo::Cambio(int indice)
{
    QString t = txtPrezzo[indice]->text();
    if (Percento()) {
        txtPrezzo[indice]->setText(
            TrimSpazi(t).isEmpty() ? QString() : FormatN(ValNumero(CompattaLire(t)), QStringLiteral("0.00")));
        return;
    }
    // A comma alone is left as typed, not turned into a price.
    if (TrimSpazi(t) == QLatin1String(","))
        return;
    const double v = ValNumero(CompattaLire(t));
    txtPrezzo[indice]->setText(fValuta(1, v, fMoneta(valuta_, DecimaliImporti)));
}

void frmEditaPrezzo::SelezionaValuta(const QString& valuta)
{
    Combo2->setCurrentIndex(valuta == ValutaLire ? 1 : 0);
    if (!preparato_) {
        // Before the set-up the boxes hold the opener's number texts, shown at set-up.
        valuta_ = valuta;
        return;
    }
    if (valuta == valuta_ || Percento())
        return;
    // The factor needs the old currency, so it is taken before valuta_ changes.
    const double fattore = FattoreCambio(valuta_, valuta);
    valuta_ = valuta;
    for (int i = 0; i < 2; ++i) {
        txtPrezzo[i]->setText(ConvertePrezzoEditor(txtPrezzo[i]->text(), fattore, valuta_, DecimaliImporti));
        txtPrezzo[i]->ImpostaValuta(valuta_, DecimaliImporti);
    }
}

void frmEditaPrezzo::LayoutCorpiDopera()
{
    fraUnita_->hide();
    fraElenco_->hide();
    txtPrezzo[0]->setEnabled(false);
    Text1->setEnabled(false);
    Command1->hide();
    Command2->hide();
    txtEsteso->setReadOnly(true);
    pannelloMm_->hide();
    cmdAvvertenze_->setText(QStringLiteral("???"));
}

// While there is an analysis, the percentages and the currency are not edited by hand. This has to
// be called after each change of testoAnalisi_. The read-only boxes still accept values set by
// code, as the analysis does through ImpostaIncidenza.
void frmEditaPrezzo::BloccaIncidenze()
{
    const bool analisi = !testoAnalisi_.isEmpty();
    cmdAzzera_->setEnabled(analisi && AnalisiConsentita(tipo_));
    for (CasellaNumero* c : Incidenze)
        c->setReadOnly(analisi);
    Combo2->setEnabled(!analisi);
}

// With true the boxes are reached by Tab and by click, with false by click only.
void frmEditaPrezzo::StopControl(bool flag)
{
    for (QWidget* w :
         {static_cast<QWidget*>(Incidenze[0]), static_cast<QWidget*>(Incidenze[1]), static_cast<QWidget*>(Text1),
          static_cast<QWidget*>(txtEsteso), static_cast<QWidget*>(txtRidotto), static_cast<QWidget*>(txtPrezzo[0]),
          static_cast<QWidget*>(txtPrezzo[1])})
        w->setFocusPolicy(flag ? Qt::StrongFocus : Qt::ClickFocus);
}

// Switches the code between a new-price number from the list and a typed one. Text1 holds the code
// in both cases, even when hidden, because cmdOK_Click reads it from there.
void frmEditaPrezzo::Opzione_Click(bool np)
{
    if (np) {
        // Only a visible box holds a typed code. A second click on the same option would otherwise
        // store the list's number in its place, and going back would not restore the typed one.
        if (Text1->isVisibleTo(this))
            ultimoCodice_ = Text1->text();
        Text1->hide();
        Combo1->show();
        Command1->setChecked(true);
        if (Combo1->count() > 0) {
            Combo1->setCurrentIndex(0);
            Text1->setText(Combo1->itemText(0));
        } else {
            Text1->clear();
        }
        Combo1->setFocus();
    } else {
        Combo1->hide();
        Text1->show();
        Command2->setChecked(true);
        Text1->setText(ultimoCodice_);
        Text1->setFocus();
    }
}

// Buttons 0 to 4 give the unit in their caption, 5 the reserved unit, and the last opens the
// editor of the units.
void frmEditaPrezzo::cmdUM_Click(int indice)
{
    if (indice < 5) {
        // The ampersand only marks the shortcut key: a caption "&m" gives the unit "m".
        QString unita = cmdUM_[indice]->text().remove(QLatin1Char('&'));
        Text3->setText(unita);
        SelezionaUnita(unita, *FGrid1);
        return;
    }
    if (indice == 5) {
        if (!ACorpoConsentito(tipo_)) {
            Avvisa(this, TestiEditorPrezzo::ACorpoRiservato);
            return;
        }
        // Runs only when an existing article with a price passes to the reserved unit; pressing
        // the button again once the unit is there does nothing more.
        if (unitaIniziale_ != UnitaRiservata && !prezzoIniziale_[0].isEmpty() && ModoScambio == Modo::Modifica
            && TrimSpazi(Text3->text()) != UnitaRiservata)
            AvvisoACorpo();
        // The row is set first, so that whatever a row change writes in the two boxes is replaced
        // by the texts below.
        FGrid1->SetRow(0);
        Text3->setText(UnitaRiservata);
        Text4->clear();
        return;
    }
    frmEditaUM unita(this);
    int codice = 2;
    unita.ControllaUM(codice, FGrid1);
    EseguiDialogo(unita);
    QString u = TrimSpazi(Text3->text());
    // The grid may hold other rows after the units were edited, so the current unit is looked up
    // again.
    SelezionaUnita(u, *FGrid1);
}

void frmEditaPrezzo::cmdLineeGuida_Click()
{
    double percentuale = 0;
    // Without a link, or when no valid percentage was chosen, the present value stays. The focus
    // goes to the safety box in both cases.
    if (CollegamentiEditor().LineeGuida && CollegamentiEditor().LineeGuida(*this, percentuale))
        RiceveSicurezza(percentuale);
    Incidenze[1]->setFocus();
}

// Takes a price in euros and shows it in the current currency; a percentage is shown unconverted.
// Indices other than 0 and 1 are ignored.
void frmEditaPrezzo::ImpostaPrezzo(int indice, double valore)
{
    if (indice < 0 || indice > 1)
        return;
    txtPrezzo[indice]->setText(
        Percento() ? FormatN(valore, QStringLiteral("0.00"))
                   : Formatta(valore * FattoreCambio(ValutaEuro, valuta_), valuta_, valuta_, DecimaliImporti));
}

void frmEditaPrezzo::ImpostaIncidenza(int indice, double valore)
{
    if (indice < 0 || indice > 1)
        return;
    Incidenze[indice]->setText(FormatN(valore, QStringLiteral("0.00")));
}

// The number is in the currency shown, not in euros, so it does not mirror ImpostaPrezzo when
// another currency is selected.
double frmEditaPrezzo::Prezzo(int indice) const
{
    return indice < 0 || indice > 1 ? 0 : ValNumero(CompattaLire(txtPrezzo[indice]->text()));
}

double frmEditaPrezzo::Incidenza(int indice) const
{
    return indice < 0 || indice > 1 ? 0 : Incidenze[indice]->Valore();
}

// Three answers are possible: "NoAnalisi" removes the analysis, Modo::Annulla keeps the present
// one, and another text replaces it.
void frmEditaPrezzo::RiceveAnalisi(const QString& label4)
{
    if (label4 == QLatin1String("NoAnalisi"))
        testoAnalisi_.clear();
    else if (label4 != Modo::Annulla)
        testoAnalisi_ = label4;
    BloccaIncidenze();
}

void frmEditaPrezzo::cmdAnalisi_Click()
{
    const QString prima = valuta_;
    // The analysis works in euros, so the prices are converted before it opens and back to the
    // user's currency after it has written its results.
    SelezionaValuta(ValutaEuro);
    QString label4 = QString(Modo::Annulla);
    if (CollegamentiEditor().AnalisiPrezzo)
        label4 = CollegamentiEditor().AnalisiPrezzo(*this, testoAnalisi_);
    SelezionaValuta(prima);
    RiceveAnalisi(label4);
    // When the editor was opened only for the analysis it closes by itself: as O.K. if there is an
    // analysis, otherwise as a cancel. If O.K. is refused, it stays open.
    if (analisiA_) {
        if (!testoAnalisi_.isEmpty()) {
            cmdOK_Click();
        } else {
            ModoScambio = Modo::Modifica;
            reject();
        }
    }
}

void frmEditaPrezzo::cmdAzzeraAnalisi_Click()
{
    if (!ChiedeConferma(this, QStringLiteral("Sicuro di volere azzerare l'analisi ?")))
        return;
    // Only the analysis goes; the price and the percentages keep their values and can be edited
    // again. The archive is not touched until O.K.
    testoAnalisi_.clear();
    BloccaIncidenze();
}

void frmEditaPrezzo::cmdAnnulla_Click()
{
    ModoScambio = Modo::Modifica;
    reject();
}

// Tells whether the article is complete, with a warning and the focus on the box to fill when it
// is not. It also changes data: a missing price is copied from the other one.
bool frmEditaPrezzo::Controlli()
{
    if (!fraPrezzo_->isVisibleTo(this))
        return true;
    const auto manca = [this](const QString& testo, QWidget* fuoco) {
        Avvisa(this, TestiEditorPrezzo::Incompleti + testo);
        if (fuoco)
            fuoco->setFocus();
        return false;
    };
    // The code is required only where it can be typed: it is hidden for an article without code
    // and when a number is picked from the list.
    if (fraCodice_->isVisibleTo(this) && Text1->isVisibleTo(this) && TrimSpazi(Text1->text()).isEmpty())
        return manca(TestiEditorPrezzo::MancaCodice, Text1);
    if (TrimSpazi(Text3->text()).isEmpty())
        return manca(TestiEditorPrezzo::MancaUnita, nullptr);
    const bool contratto = txtPrezzo[1]->isVisibleTo(this);
    const bool vuoto0 = TrimSpazi(txtPrezzo[0]->text()).isEmpty();
    const bool vuoto1 = TrimSpazi(txtPrezzo[1]->text()).isEmpty();
    // One price is enough. With two boxes, an empty one beside "12,00" makes both "12,00"; only
    // when both are empty is the article refused.
    if ((vuoto0 && !contratto) || (vuoto0 && vuoto1)) {
        manca(TestiEditorPrezzo::MancaPrezzo, nullptr);
        FuocoPrezzo();
        return false;
    }
    if (contratto && vuoto0)
        txtPrezzo[0]->setText(txtPrezzo[1]->text());
    else if (contratto && vuoto1)
        txtPrezzo[1]->setText(txtPrezzo[0]->text());
    return true;
}

// Gathers the recorded or the present values so that the two sets can be compared. Both lists
// follow the order of the fields of ValoriPrezzo and must change together with it.
ValoriPrezzo frmEditaPrezzo::Valori(bool iniziali) const
{
    ValoriPrezzo v;
    if (iniziali) {
        v = {codiceIniziale_,    unitaIniziale_,        estesoIniziale_,       ridottoIniziale_, prezzoIniziale_[0],
             prezzoIniziale_[1], incidenzeIniziali_[0], incidenzeIniziali_[1], analisiIniziale_};
    } else {
        v = {TrimSpazi(Text1->text()),
             TrimSpazi(Text3->text()),
             Esteso(),
             Ridotto(),
             txtPrezzo[0]->text(),
             txtPrezzo[1]->text(),
             Incidenze[0]->Valore(),
             Incidenze[1]->Valore(),
             testoAnalisi_};
    }
    return v;
}

// Carries a changed internal price over to the bill. The flag stays 0 when there is nothing to do:
// another kind of archive, a new article, no bill, or the "/0_in2" archive.
void frmEditaPrezzo::AggiornaComputi(int& flag)
{
    flag = 0;
    if (tipo_ != TipoArchivioEditor::PrezziInterni || ModoScambio != Modo::Modifica || SlotCorrente == 0
        || PercorsoTariffa.endsWith(QStringLiteral("/0_in2"), Qt::CaseInsensitive))
        return;
    Messaggi messaggi;
    // The leading colons pick the free function; the member of the same name would hide it.
    flag = ::AggiornaComputi(Valori(true), Valori(false), Percento(), TabellaPrezziInterniModificati(),
                             CartellaLavoroCorrente(), analisiA_, messaggi);
    MostraMessaggi(this, messaggi);
}

// Saves the article. Each check that can stop the work comes before the archive text is changed,
// so a refusal leaves that text as it was.
void frmEditaPrezzo::cmdOK_Click()
{
    Prepara();
    // A value still being typed has not been put in its standard form yet, so all of them are
    // reformatted before the checks.
    for (int i = 0; i < 2; ++i) {
        Cambio(i);
        Incidenze[i]->Riformatta();
    }
    if (!Controlli())
        return;
    const QString modo = ModoScambio;
    // An unchanged code is not checked, as it would be found in the archive as its own duplicate.
    if (TrimSpazi(Text1->text()) != codiceIniziale_ || modo == QLatin1String("aggiungeint")) {
        Messaggi messaggi;
        QStringList elenco;
        for (int i = 0; i < Combo1->count(); ++i)
            elenco << Combo1->itemText(i);
        const QString codice = ControllaCodiceDoppio(Text1->text(), CodiciArchivio, elenco, messaggi);
        MostraMessaggi(this, messaggi);
        // An empty answer means the code was refused and the editor stays open. A code that was
        // blank from the start goes through, as when its box is hidden.
        if (codice.isEmpty() && !TrimSpazi(Text1->text()).isEmpty())
            return;
    }
    // Stored in the currency of the archive, which the opener left in ValutaLavoro.
    SelezionaValuta(ValutaInUso(QString(), ValutaLavoro));
    // The bill is updated before the archive. A flag of -2 abandons the editor, and -1 goes back
    // to it.
    if (SlotCorrente > 0) {
        int flag = 0;
        AggiornaComputi(flag);
        if (flag == -2) {
            cmdAnnulla_Click();
            return;
        }
        if (flag == -1)
            return;
    }
    const QString campo = CampoPrezzo(txtPrezzo[0]->text(), txtPrezzo[1]->text(), Percento(), DuePrezzi(tipo_));
    const QString unita = TrimSpazi(Text3->text());
    // True only when the reserved unit is gained or lost: from "mq" to the reserved unit it is,
    // from "mq" to "mc" it is not.
    if (tipo_ == TipoArchivioEditor::PrezziInterni && SlotCorrente > 0
        && (unita == UnitaRiservata) != (unitaIniziale_ == UnitaRiservata)) {
        if (ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente)) {
            // The bill is marked as modified and its rows notified only if at least one row was
            // switched.
            if (CommutaRigoACorpo(computo->Dati(), computo->Voci(), TrimSpazi(Text1->text()), unita) > 0) {
                StatiComputo(SlotCorrente).Modificato = -1;
                computo->AvvisaRighi();
            }
        }
    }
    const ArticoloEditor articolo = ComponeArticoloEditor(Text1->text(), unita, campo, Esteso(), Incidenze[0]->text(),
                                                          Incidenze[1]->text(), testoAnalisi_, Ridotto());
    if (modo != Modo::Modifica) {
        // Without an archive to write to, the heading handed back in ModoScambio is the whole
        // result.
        if (TariffaCorrente.isEmpty() || !TestoArchivio) {
            ModoScambio = articolo.intestazione;
            accept();
            return;
        }
        AccodaArticoloEditor(*TestoArchivio, articolo);
    } else if (TestoArchivio) {
        const bool ufficiale = tipo_ == TipoArchivioEditor::TariffaUfficiale;
        if (ufficiale) {
            // The side files first: a failed write leaves the article as it was.
            Messaggi messaggi;
            const bool scritti = ScriveLateraliTariffa(codiceIniziale_, articolo.ridotto, Incidenze[0]->text(),
                                                       Incidenze[1]->text(), messaggi);
            MostraMessaggi(this, messaggi);
            if (!scritti)
                return;
        }
        // The article is looked up by its starting code, since the user may have changed the code
        // in the meantime.
        if (!SostituisceArticoloEditor(*TestoArchivio, codiceIniziale_, articolo, ufficiale)) {
            SegnalaErrore(this, QStringLiteral("L'articolo \"%1\" non è più nell'archivio.").arg(codiceIniziale_));
            return;
        }
    }
    // Set only once the archive text has taken the article, so the opener does not receive the
    // heading of one that was refused.
    ModoScambio = articolo.intestazione;
    accept();
}
