/*
 * Shows the bill's price list as editable text, keeps the selected entry in step with the caret,
 * and turns the final text into a document or into the print file of the submission act. The model
 * composes the text, MostraTesto puts it in the editor, SelezionaVoceElenco finds the entry under
 * the caret, and cmdOK_Click reads the editor back through TestoElenco. Costruisce must run before
 * the handlers have a list to work on; the first showing calls it unless it has already run. The
 * selected entry is also written to the program-wide TariffaCorrente and ArticoloCorrente, from
 * which the price-list window starts.
 */
#include "documents/finestre/frmElenco.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Messaggi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/FileComputo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A stored line break (two characters of code 4) as the editor shows it.
const QChar AcapoVisibile(0x21B5);
// In the editor this pair becomes one character, so offsets into the stored text and into the
// editor's text differ. The ranges used below are taken on the editor's text.
const QString AcapoMemorizzato = QString(2, Segno::AcapoTesto);

// Positions and widths come in twips. A button that takes no focus leaves the keyboard in the
// editor, whose key releases drive the selection.
QPushButton* Pulsante(QWidget* genitore, const QString& nome, const QString& testo, int sinistra, int larghezza)
{
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, true));
    p->setGeometry(TwipsInPixel(sinistra), 0, TwipsInPixel(larghezza), TwipsInPixel(312));
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

// The editor's text with its non-breaking spaces (plain text would turn them into blanks, and
// one separates a lump-sum part's name from its amount), one "\n" per line break.
QString TestoEditore(const QTextEdit* editore)
{
    // The raw text has one character for each cursor position and the loop swaps characters one
    // for one, so an index into the result can go straight to QTextCursor::setPosition. A
    // replacement of another length here would shift the ranges computed from it.
    QString testo = editore->document()->toRawText();
    for (QChar& c : testo)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return testo;
}

} // namespace

CollegamentiElenco& CollegatiElenco()
{
    // Created at the first call and shared by all the windows. The constructor looks at
    // SfogliaTariffe once to enable its button, so the link must be set before a window is built.
    static CollegamentiElenco collegamenti;
    return collegamenti;
}

// The small bill of the example window.
struct frmElenco::Esempio_ {
    // ComputoElenco points at these two objects, so they must live as long as the window that
    // reads them.
    RighiCapitolo righi;
    TabellaVoci voci;
};

// The order matters: the item table is created before the model that is built on it, and the
// editor before the event filters hung on it. No text is composed here; that is left to
// Costruisce.
frmElenco::frmElenco(const ComputoElenco& computo, const ContestoElenco& contesto, bool attoSottomissione,
                     const QStringList& prezziUsati, QWidget* genitore)
    : QDialog(genitore)
    , computo_(computo)
    , contesto_(contesto)
    , attoSottomissione_(attoSottomissione)
    , prezziUsati_(prezziUsati)
{
    setObjectName(QStringLiteral("frmElenco"));
    setWindowTitle(QStringLiteral("Elaborazione Elenco Prezzi"));
    // Without the close button in the title bar the user leaves by O.K., Annulla or Esc; Esc
    // reaches reject() as Annulla does.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedSize(TwipsInPixel(11475), TwipsInPixel(6900));
    // The submission act prints at once: the window never appears.
    if (attoSottomissione_)
        setAttribute(Qt::WA_DontShowOnScreen);
    // The list lives where the price-list window looks for the table it extends.
    indiceVoci_ = CreaTabellaVoci(computo.voci ? computo.voci->Colonne() : NumeroColonneVoci);
    // The table just created has as many columns as the bill's own, or NumeroColonneVoci when the
    // bill brings no table.
    modello_ = std::make_unique<ModelloElenco>(*TabellaVociIndice(indiceVoci_), contesto_, attoSottomissione_);

    Command1[1] = Pulsante(this, QStringLiteral("Command1(1)"), QStringLiteral("Sfoglia Tariffe"), 60, 3252);
    Command1[2] = Pulsante(this, QStringLiteral("Command1(2)"), QStringLiteral("Elimina"), 3336, 2880);
    Command1[3] = Pulsante(this, QStringLiteral("Command1(3)"), QStringLiteral("&O.K."), 9810, 825);
    Command1[0] = Pulsante(this, QStringLiteral("Command1(0)"), QStringLiteral("&Annulla"), 10650, 825);
    Check1 = new QCheckBox(QStringLiteral("Senza Importi"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, true));
    Check1->setGeometry(TwipsInPixel(7050), 0, TwipsInPixel(1812), TwipsInPixel(312));
    Check1->setFocusPolicy(Qt::NoFocus);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichTextBox1->setFont(FontMappato(QStringLiteral("Courier New"), 10.5));
    RichTextBox1->setGeometry(0, TwipsInPixel(312), width(), height() - TwipsInPixel(312));
    // Hidden until MostraTesto has filled it.
    RichTextBox1->hide();
    RichTextBox1->installEventFilter(this);
    // Key events reach the text edit itself and mouse events its viewport, so eventFilter has to
    // watch both.
    RichTextBox1->viewport()->installEventFilter(this);
    Command1[1]->setEnabled(bool(CollegatiElenco().SfogliaTariffe));

    connect(Command1[0], &QPushButton::clicked, this, &frmElenco::cmdAnnulla_Click);
    connect(Command1[1], &QPushButton::clicked, this, &frmElenco::cmdSfoglia_Click);
    connect(Command1[2], &QPushButton::clicked, this, &frmElenco::cmdElimina_Click);
    connect(Command1[3], &QPushButton::clicked, this, &frmElenco::cmdOK_Click);
    // The tick goes only into the context, which cmdOK_Click passes on when it writes; the text in
    // the editor is not composed again.
    connect(Check1, &QCheckBox::toggled, this, [this](bool v) { contesto_.senzaImporti = v; });
}

frmElenco::~frmElenco()
{
    // The model was built on the table, so it goes before the table is taken out of the array.
    modello_.reset();
    if (indiceVoci_ > 0)
        RimuoveTabellaVoci(indiceVoci_);
    // The exchange mode goes back to the bill only if it is still this window's own; a different
    // mode is left alone.
    if (ModoScambio == Modo::Elenco)
        ModoScambio = QString(Modo::Computo);
}

void frmElenco::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Later showings, and a window already built by a direct call to Costruisce, stop here, so the
    // list is not loaded twice.
    if (costruito_)
        return;
    Costruisce();
    // The show event arrives even when nothing is drawn on the screen. In the submission-act mode
    // it carries the whole job: the list is built, then cmdOK_Click writes it and closes.
    if (attoSottomissione_)
        cmdOK_Click();
}

void frmElenco::Costruisce()
{
    // Raised before the work, so a show event that comes in meanwhile does not start it a second
    // time.
    costruito_ = true;
    CursoreAttesa attesa;
    setWindowTitle(contesto_.corpiOpera ? QStringLiteral("Elenco dei prezzi componenti i Corpi d'Opera")
                                        : QStringLiteral("Elenco Prezzi a Misura e Lista Lavori a Corpo"));
    // Load, leave out the used articles, then compose: the text is made from what the model holds
    // at that moment, so an exclusion made after ComponeTesto would not show in it.
    modello_->CaricaVoci(computo_);
    if (attoSottomissione_)
        for (const QString& file : std::as_const(prezziUsati_))
            modello_->EscludeVociUsate(file);
    const QString testo = modello_->ComponeTesto(computo_);
    // The wait cursor ends before a message window can open.
    attesa.Fine();
    // With no new prices the editor stays empty and hidden, since MostraTesto is not reached.
    if (attoSottomissione_ && testo.isEmpty()) {
        Avvisa(this, MessaggioSenzaNuoviPrezzi(), TitoloAttoSottomissione);
        return;
    }
    MostraMessaggi(this, modello_->messaggi);
    MostraTesto(testo);
}

void frmElenco::MostraTesto(const QString& testo)
{
    QString visibile = testo;
    // Each line end and each stored break shrinks from two characters to one: "a", the pair, "b"
    // and "\r\n" are 6 characters here and 4 in the editor. TestoElenco makes them 6 again.
    visibile.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    visibile.replace(AcapoMemorizzato, QString(AcapoVisibile));
    RichTextBox1->setPlainText(visibile);
    // Provisional: when an entry is found, SelezionaVoceElenco sets the button again by whether
    // that entry can be deleted.
    Command1[2]->setVisible(!visibile.isEmpty());
    Evidenzia();
    QTextCursor c = RichTextBox1->textCursor();
    // The entry is looked for from the top of the text, wherever Evidenzia left the caret.
    c.setPosition(0);
    RichTextBox1->setTextCursor(c);
    RichTextBox1->show();
    SelezionaVoceElenco();
    RichTextBox1->setFocus();
}

void frmElenco::Evidenzia()
{
    // The formats are merged in layers: the whole text back to normal, then the headings bold,
    // then the titles bold and underlined. Each merge changes only the properties it sets, so the
    // reset has to come first or it would wipe out the others.
    const QString testo = TestoEditore(RichTextBox1);
    if (testo.isEmpty())
        return;
    QTextCursor c(RichTextBox1->document());
    QTextCharFormat normale;
    normale.setFontWeight(QFont::Normal);
    normale.setFontUnderline(false);
    c.select(QTextCursor::Document);
    c.mergeCharFormat(normale);
    QTextCharFormat grassetto;
    grassetto.setFontWeight(QFont::Bold);
    for (const IntervalloElenco& r : IntestazioniElenco(testo)) {
        c.setPosition(r.inizio);
        // Anchor at the start, caret past the end: a range that starts at 10 with length 5 covers
        // the characters 10 to 14.
        c.setPosition(r.inizio + r.lunghezza, QTextCursor::KeepAnchor);
        c.mergeCharFormat(grassetto);
    }
    QTextCharFormat titolo = grassetto;
    titolo.setFontUnderline(true);
    for (const IntervalloElenco& r : TitoliElenco(testo)) {
        c.setPosition(r.inizio);
        c.setPosition(r.inizio + r.lunghezza, QTextCursor::KeepAnchor);
        c.mergeCharFormat(titolo);
    }
    // The mark of a stored line break is drawn from a font that has it.
    QTextCharFormat acapo;
    acapo.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    // A mark is one character long; the search goes on from the next position and ends when
    // indexOf gives -1.
    for (int i = int(testo.indexOf(AcapoVisibile)); i >= 0; i = int(testo.indexOf(AcapoVisibile, i + 1))) {
        c.setPosition(i);
        c.setPosition(i + 1, QTextCursor::KeepAnchor);
        c.mergeCharFormat(acapo);
    }
    // The caret just inside the first heading, nothing selected.
    const int primo = int(testo.indexOf(MarcheElenco::Gruppo));
    QTextCursor caret = RichTextBox1->textCursor();
    // The cap keeps the caret inside the text: a mark at 40 in a text of 41 characters gives 41,
    // not 42. Without a mark the caret goes to 0.
    caret.setPosition(primo < 0 ? 0 : std::min(primo + 2, int(testo.size())));
    RichTextBox1->setTextCursor(caret);
}

QString frmElenco::TestoElenco() const
{
    // Undoes the replacements of MostraTesto on a copy; the editor itself does not change.
    QString testo = TestoEditore(RichTextBox1);
    testo.replace(AcapoVisibile, AcapoMemorizzato);
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return testo;
}

void frmElenco::SelezionaVoceElenco()
{
    const QString testo = TestoEditore(RichTextBox1);
    // The leading :: picks the free function of the same name, which works on the text and a
    // position alone.
    const VoceElenco v = ::SelezionaVoceElenco(testo, RichTextBox1->textCursor().position());
    // With the caret on no entry, the previous selection, the captions and the current article
    // stay as they are.
    if (!v.trovata)
        return;
    selezionata_ = v;
    QTextCursor c = RichTextBox1->textCursor();
    // Selecting the heading also moves the caret to its end, so the next key press starts from
    // there.
    c.setPosition(v.intestazione.inizio);
    c.setPosition(v.intestazione.inizio + v.intestazione.lunghezza, QTextCursor::KeepAnchor);
    RichTextBox1->setTextCursor(c);
    TariffaCorrente = v.tariffa;
    ArticoloCorrente = v.codice;
    Command1[1]->setText(QStringLiteral("Visualizza Tariffe e/o Aggiunge"));
    // cmdElimina_Click cuts the code back out of this caption by position, so this prefix and its
    // mid(9) must change together.
    Command1[2]->setText(QStringLiteral("&Elimina: ") + v.codice);
    Command1[2]->setVisible(v.eliminabile);
}

bool frmElenco::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The editor has already moved its caret on the key press; the release only corrects it and
    // selects the entry. The event is not swallowed: it goes on to the base class below.
    if (oggetto == RichTextBox1 && evento->type() == QEvent::KeyRelease) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool ctrl = tasto->modifiers() & Qt::ControlModifier;
        const QString testo = TestoEditore(RichTextBox1);
        QTextCursor c = RichTextBox1->textCursor();
        switch (tasto->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: SelezionaVoceElenco(); break;
        case Qt::Key_Home:
        case Qt::Key_End:
            // Only with Ctrl do these keys jump through the whole text; plain Home and End leave
            // the caret free on its line.
            if (ctrl)
                SelezionaVoceElenco();
            break;
        case Qt::Key_Up:
            c.setPosition(CaretSu(testo, c.position()));
            // The editor must have the new caret first, because SelezionaVoceElenco reads it from
            // there and not from c.
            RichTextBox1->setTextCursor(c);
            SelezionaVoceElenco();
            break;
        case Qt::Key_Down:
            c.setPosition(CaretGiu(testo, c.position()));
            RichTextBox1->setTextCursor(c);
            SelezionaVoceElenco();
            break;
        default: break;
        }
    } else if (oggetto == RichTextBox1->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        SelezionaVoceElenco();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmElenco::cmdAnnulla_Click()
{
    reject();
}

void frmElenco::reject()
{
    // cmdOK_Click empties the answer, so a cancel has to set it again.
    risposta_ = QStringLiteral("annulla");
    QDialog::reject();
}

void frmElenco::cmdElimina_Click()
{
    // The handler can also be called on a window that is not shown; the focus is then left alone.
    if (isVisible())
        RichTextBox1->setFocus();
    const QString testo = TestoEditore(RichTextBox1);
    // Computed on the present text from the offsets of the stored entry. No entry, or a range of
    // length 0, leaves the list untouched.
    const IntervalloElenco intervallo = IntervalloEliminaVoce(testo, selezionata_);
    if (!selezionata_.trovata || intervallo.lunghezza == 0)
        return;
    QTextCursor c = RichTextBox1->textCursor();
    c.setPosition(intervallo.inizio);
    c.setPosition(intervallo.inizio + intervallo.lunghezza, QTextCursor::KeepAnchor);
    // The range is selected before the question, so the user sees what would go.
    RichTextBox1->setTextCursor(c);
    // mid(9) drops "&Elimina:" and keeps the blank after it: "&Elimina: NP.001" gives " NP.001".
    if (ChiedeConferma(this, QStringLiteral("Si vuole davvero eliminare l'Articolo : ") + Command1[2]->text().mid(9))) {
        c.removeSelectedText();
        RichTextBox1->setTextCursor(c);
        // The model must lose the entry too, or the next ComponeTesto would bring it back. This
        // has to happen while selezionata_ still names the entry; after the removal its offsets
        // belong to the old text, so it is cleared.
        modello_->RimuoveVoce(selezionata_.codice, selezionata_.tariffa);
        selezionata_ = VoceElenco();
    } else {
        // The caret back on the entry, which stays selected.
        c.setPosition(selezionata_.intestazione.inizio);
        RichTextBox1->setTextCursor(c);
    }
    SelezionaVoceElenco();
}

void frmElenco::cmdSfoglia_Click()
{
    if (isVisible())
        RichTextBox1->setFocus();
    if (!CollegatiElenco().SfogliaTariffe)
        return;
    Messaggi avvisi;
    // The price-list window starts from these program-wide values, so they are taken from the
    // selection again just before it opens.
    TariffaCorrente = selezionata_.tariffa;
    ArticoloCorrente = selezionata_.codice;
    PercorsoPrezzario(avvisi);
    if (TestoEditore(RichTextBox1).isEmpty()) {
        // An empty list opens the price list on its first group.
        ArticoloCorrente.clear();
        QString gruppo;
        CercaGruppoCodice(TariffaCorrente, gruppo, avvisi);
        const QString cartella = CartellaTariffa(TariffaCorrente);
        // Folder and group are joined only when both were found; otherwise the path stays empty.
        PercorsoTariffa = cartella.isEmpty() || gruppo.isEmpty() ? QString() : cartella + QLatin1Char('/') + gruppo;
    }
    MostraMessaggi(this, avvisi);
    // The mode has to be set before the call and holds while the modal window is open; afterwards
    // the exchange belongs to the bill again.
    ModoScambio = QString(Modo::Elenco);
    CollegatiElenco().SfogliaTariffe(this, modello_->RigheSfoglia());
    ModoScambio = QString(Modo::Computo);
    // The text is composed anew from the model, now with the added articles, and replaces the
    // whole content of the editor, words typed by hand included.
    const QString testo = modello_->ComponeTesto(computo_);
    MostraMessaggi(this, modello_->messaggi);
    MostraTesto(testo);
}

void frmElenco::cmdOK_Click()
{
    if (isVisible())
        RichTextBox1->setFocus();
    const QString testo = TestoElenco();
    // For the user an empty list amounts to a cancel; the submission act goes on with it.
    if (!attoSottomissione_ && testo.trimmed().isEmpty()) {
        cmdAnnulla_Click();
        return;
    }
    risposta_.clear();
    const QStringList righe = RigheStampaElenco(testo, TariffaCorrente, contesto_);
    if (attoSottomissione_) {
        // The act reads the list of new prices from the print file.
        ScriveFileStampaElenco(righe, messaggi);
        if (CollegatiElenco().AttoSottomissione) {
            documento_ = CollegatiElenco().AttoSottomissione(this, messaggi);
            MostraMessaggi(this, messaggi);
            // Already shown: left in place, they would appear a second time to a caller that reads
            // messaggi after the window closes.
            messaggi.clear();
            if (!documento_.isEmpty())
                OffreDocumento(this, documento_,
                               PercorsoDefinitivo(QFileInfo(PercorsoComputo()).fileName()
                                                  + QStringLiteral("_AttoAggiuntivo.Rtf")));
        }
        accept();
        return;
    }
    DocumentoElenco documento(contesto_);
    documento.ScriveGruppo(righe);
    // After a failed write the path is empty and the cause is in messaggi, but the answer is still
    // "". This is why MostraElenco tests the path as well as the answer.
    if (!documento.Chiude(documento_, messaggi))
        documento_.clear();
    hide();
    accept();
    SelezionaVoceElenco();
}

bool MostraElenco(QWidget* genitore, const ComputoElenco& computo, const ContestoElenco& contesto, QString& percorso,
                  Messaggi& messaggi)
{
    frmElenco finestra(computo, contesto, false, {}, genitore);
    EseguiDialogo(finestra);
    // Added to the messages the caller already has, whatever the answer was.
    messaggi += finestra.messaggi;
    percorso = finestra.Documento();
    return finestra.Risposta().isEmpty() && !percorso.isEmpty();
}

bool StampaPrezzario(QWidget* genitore, const QString& tariffa, const QList<GruppoPrezzi>& gruppi, bool listaGruppi,
                     const QString& nomeProposto)
{
    // The two guards put the caller's values back on both ways out, also when nothing was written.
    const ConservaValore<QString> percorso(PercorsoCorrente);
    const ConservaValore<int> slot(SlotCorrente);
    PercorsoCorrente.clear();
    SlotCorrente = 0;
    QString temporaneo;
    Messaggi messaggi;
    CursoreAttesa attesa;
    const bool scritto =
        StampaGruppiPrezzi(tariffa, gruppi, listaGruppi, ContestoElenco::DalProgramma(), temporaneo, messaggi);
    attesa.Fine();
    MostraMessaggi(genitore, messaggi);
    if (!scritto)
        return false;
    // The slot is 0 while the document is written and -1 while it is offered; the guard restores
    // it after that.
    SlotCorrente = -1;
    OffreDocumento(genitore, temporaneo, nomeProposto);
    return true;
}

frmElenco* frmElenco::Esempio()
{
    auto esempio = std::make_unique<Esempio_>();
    const QString F(Segno::Foglio);
    const QString s = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    // A chapter is its heading row, the given rows and an empty row that closes it.
    const auto capitolo = [&](const QString& testata, const QStringList& righe) {
        GrigliaCapitolo g;
        g << RigoFoglio::DaLinea(QString(testata + QLatin1Char('\t') + F));
        for (const QString& r : righe)
            g << RigoFoglio::DaLinea(r);
        g << RigoFoglio::Vuoto();
        esempio->righi.lstQ << g;
    };
    // The item number is padded to 30 characters before the mark: codice(1) is "1", 29 blanks,
    // then the mark. The numbers 1 to 4 match those given to voce below.
    const auto codice = [&](int n) {
        return QString::number(n).leftJustified(30) + Segno::Marcatore + QLatin1Char('\t') + F;
    };
    capitolo(QStringLiteral("Edilizia") + s + QStringLiteral("Scavi") + s + QStringLiteral("Scavi e rinterri")
                 + Segno::FineTitolo + QStringLiteral("010101"),
             {codice(1), codice(2), codice(3)});
    capitolo(QStringLiteral("Impianti") + s + QStringLiteral("Elettrico") + s + QStringLiteral("Quadri")
                 + Segno::FineTitolo + QStringLiteral("020101") + Segno::Corpo + QStringLiteral("C1"),
             {QStringLiteral("Quadro generale di bassa tensione") + QLatin1Char('\t') + F, codice(4)});
    const auto voce = [&](int n, const QString& ar, const QString& um, const QString& prz, const QString& tp,
                          const QString& ts, const QString& ta, int ca) {
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(n).rightJustified(4);
        c[ColArticolo] = ar;
        c[ColUnita] = um;
        c[ColPrezzo] = prz;
        c[ColImporto] = tp;
        c[ColTesto] = ts;
        c[ColTariffa] = ta;
        c[ColCapitolo] = QString::number(ca);
        // Internal prices get a key that starts with "zzzzz", which in ascending order falls
        // behind the keys that start with the list names used here.
        c[ColChiave] = ta == Archivi::PrezziInterni ? QStringLiteral("zzzzz") + Segno::Separatore2 + ar
                                                    : ta + ar + Segno::Separatore2;
        esempio->voci.AggiungeRiga(c);
    };
    voce(1, QStringLiteral("ED01.010"), QStringLiteral("Mc"), QStringLiteral("6.85"), QStringLiteral("685.00"),
         QStringLiteral("Scavo di sbancamento a sezione aperta eseguito con mezzi meccanici in terreni di qualsiasi "
                        "natura e consistenza."),
         QStringLiteral("Listino Valmorena 2024"), 1);
    voce(2, QStringLiteral("ED01.020"), QStringLiteral("Mc"), QStringLiteral("14.20"), QStringLiteral("284.00"),
         QStringLiteral("Scavo a sezione obbligata eseguito con mezzi meccanici fino alla profondit\u00e0 di 2,00 m.")
             + AcapoMemorizzato + QStringLiteral("Comprese le armature di sostegno."),
         QStringLiteral("Listino Valmorena 2024"), 1);
    voce(3, QStringLiteral("NP.001"), QStringLiteral("Cad"), QStringLiteral("155.23"), QStringLiteral("310.46"),
         QStringLiteral("Pozzetto prefabbricato in calcestruzzo, dato in opera."), Archivi::PrezziInterni, 1);
    voce(4, QStringLiteral("IE.100"), QStringLiteral("Acorpo"), QStringLiteral("1200.00"), QStringLiteral("1200.00"),
         QStringLiteral("Quadro elettrico generale."), QStringLiteral("Prezzi Collerosso 2023"), 2);
    ComputoElenco computo;
    computo.righi = &esempio->righi;
    computo.voci = &esempio->voci;
    // Equal to the amount of the one lump-sum item, number 4.
    computo.totaleCorpi = 1200;
    ContestoElenco contesto;
    auto* f = new frmElenco(computo, contesto);
    // The window copied only the pointers held in computo. Moving the unique_ptr hands over
    // ownership without moving the objects, so those pointers stay valid.
    f->esempio_ = std::move(esempio);
    // Built at once, so the first showing finds the list ready and does not build it again.
    f->Costruisce();
    return f;
}

namespace {
// The variable exists only for its initialiser, which registers the window when the program
// starts.
[[maybe_unused]] const bool registrata_frmElenco =
    RegistraFinestra(QStringLiteral("frmElenco"), []() -> QWidget* { return frmElenco::Esempio(); });
} // namespace
