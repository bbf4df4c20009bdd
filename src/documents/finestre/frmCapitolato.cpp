/*
 * Runs the dialog in which the fields of a tender specification are filled in and printed as RTF.
 * AvviaCapitolato loads the template into righe_, computes the values that come from the bill and
 * restores the saved entries, so it must run before the dialog is shown. The grid is a view of
 * righe_: typed text goes through ScriveValore into column 6 of the row, which is then redrawn.
 * One edit box, txtEdit, moves over the current row and is placed by MostraCella. Salva writes the
 * rows to the bill's file, while Stampa turns them into a temporary document.
 */
#include "documents/finestre/frmCapitolato.h"

#include "accounting/finestre/ContabilitaComputo.h"
#include "chapters/ComputoGruppi.h"
#include "chapters/finestre/frmCapitolatoProva.h"
#include "chapters/finestre/frmCopiaGruppo.h"
#include "chapters/finestre/frmCrono1.h"
#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/ModificaGriglia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmHelpRTF.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DocumentoStampa.h"
#include "documents/ElencoCorpiOpera.h"
#include "documents/FileCapitolato.h"
#include "documents/SostituzioneCapitolato.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmCapitolatoElb.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Only column 6 is typed; title, group and alternative rows and the program's rows are read-only.
void RegoleCapitolato(ContestoModifica& c)
{
    c.prima = 6;
    c.ultima = 6;
}

// Text with no backslash is returned untouched. Otherwise it is treated as an RTF fragment and
// wrapped in a minimal header, with its bytes in code page 1252 to agree with \ansi. When the
// reader fails, the raw text is returned, so the user still sees something.
QString TestoLeggibileCapitolato(const QString& testo)
{
    if (!testo.contains(QLatin1Char('\\')))
        return testo;
    const EsitoRtf esito = RtfInTesto(QByteArrayLiteral("{\\rtf1\\ansi ") + ACp1252(testo) + "}");
    return esito.ok ? esito.testo : testo;
}

} // namespace

// The parameter has been moved from by the time modelli_ is built, so the folder is read from the
// member fonti_. This needs fonti_ to be declared before modelli_ in the class, because members
// are initialised in declaration order.
frmCapitolato::frmCapitolato(FontiCapitolato fonti, QWidget* genitore)
    : QDialog(genitore)
    , fonti_(std::move(fonti))
    , modelli_(fonti_.cartella)
{
    setObjectName(QStringLiteral("frmCapitolato"));
    // The rules are registered under the object name, so setObjectName has to come first.
    RegistraRegoleModifica(objectName(), RegoleModifica{RegoleCapitolato, {}});
    Costruisce();
}

frmCapitolato::~frmCapitolato()
{
    // The edit box loses its focus while the dialog is taken down: nothing of this window may
    // answer it any more.
    if (txtEdit) {
        // Child widgets are deleted by the QWidget destructor, after righe_ and the other members
        // are gone. A late editingFinished or key event would then read destroyed rows, so both
        // the filter and the signal connections are cut here.
        txtEdit->removeEventFilter(this);
        txtEdit->disconnect(this);
    }
}

// Builds the widgets and their connections without any data: the grid starts with no rows and is
// filled by AvviaCapitolato.
void frmCapitolato::Costruisce()
{
    setWindowTitle(QStringLiteral("Procedura di INPUT DATI per la stampa del Capitolato Speciale d'Appalto secondo il "
                                  "DPR n.207 del 5/10/2010"));
    RimuoveControlBox(this, QString());
    const QString giallo = ColoreQB(14).name();
    auto* radice = new QHBoxLayout(this);

    // The yellow buttons on the left.
    auto* sinistra = new QVBoxLayout;
    const QString didascalie[3] = {QStringLiteral("GESTIONE Oneri di SICUREZZA "),
                                   QStringLiteral("Gestione LAVORAZIONI OMOGENEE"),
                                   QStringLiteral("Gestione CATEGORIE GENERALI ")};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = PulsanteSenzaFuoco(this, QStringLiteral("Command1(%1)").arg(i), didascalie[i]);
        Command1[i]->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(giallo));
        Command1[i]->setMinimumHeight(TwipsInPixel(700));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        sinistra->addWidget(Command1[i]);
    }
    // An empty function in fonti_ disables its button, so a caller may supply just the procedures
    // it has.
    Command1[0]->setEnabled(bool(fonti_.sicurezza));
    Command1[1]->setEnabled(bool(fonti_.lavorazioni));
    Command1[2]->setEnabled(bool(fonti_.categorie));
    auto* label1 =
        new QLabel(QStringLiteral("Prima della Stampa del Capitolato si consiglia di attivare le procedure di "
                                  "cui ai comandi in GIALLO di questa schermata, per verificare se i dati "
                                  "sono aggiornati con le ultime modifiche apportate al computo."),
                   this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    sinistra->addWidget(label1);
    sinistra->addStretch(1);
    cmdProva =
        PulsanteSenzaFuoco(this, QStringLiteral("cmdProva"),
                           QStringLiteral("Prova gestione Categorie con scelta diretta delle stesse e della loro "
                                          "percentuale di inflenza"));
    cmdProva->setMinimumHeight(TwipsInPixel(1100));
    cmdProva->setEnabled(bool(fonti_.prova));
    // The caption is long: it wraps inside the button.
    auto* provaTesto = new QLabel(cmdProva->text(), cmdProva);
    provaTesto->setWordWrap(true);
    provaTesto->setAlignment(Qt::AlignCenter);
    // The label covers the button, so mouse events have to pass through it or clicks on the
    // caption would be lost.
    provaTesto->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* provaLayout = new QVBoxLayout(cmdProva);
    provaLayout->addWidget(provaTesto);
    // The button's own text is cleared after the label has taken it, otherwise the caption would
    // be drawn twice. The accessible name keeps it available to assistive tools.
    cmdProva->setText(QString());
    cmdProva->setAccessibleName(provaTesto->text());
    connect(cmdProva, &QPushButton::clicked, this, [this] {
        if (fonti_.prova)
            fonti_.prova(this);
        MostraCella();
    });
    sinistra->addWidget(cmdProva);
    auto* colonnaSinistra = new QWidget(this);
    colonnaSinistra->setLayout(sinistra);
    colonnaSinistra->setFixedWidth(TwipsInPixel(3600));
    radice->addWidget(colonnaSinistra);

    auto* destra = new QVBoxLayout;
    radice->addLayout(destra, 1);

    // The yellow panel with the print button and the template label; the subject; the options.
    auto* testa = new QHBoxLayout;
    auto* picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFocusPolicy(Qt::ClickFocus);
    picture1->setAutoFillBackground(true);
    picture1->setStyleSheet(QStringLiteral("#Picture1 { background: %1; }").arg(giallo));
    auto* pannello = new QVBoxLayout(picture1);
    auto* stampa = PulsanteSenzaFuoco(picture1, QStringLiteral("cmdCapitolato"), QStringLiteral("S T A M P A"));
    connect(stampa, &QPushButton::clicked, this, [this] { Stampa(); });
    pannello->addWidget(stampa);
    lbCapitolato = new QLabel(QStringLiteral("Capitolato DI DEFAULT"), picture1);
    lbCapitolato->setObjectName(QStringLiteral("lbCapitolato"));
    lbCapitolato->setAlignment(Qt::AlignCenter);
    pannello->addWidget(lbCapitolato);
    testa->addWidget(picture1);

    auto* oggetto = new QGridLayout;
    lbOggetto[0] = new QLabel(modelli_.nomeOggetto, this);
    lbOggetto[0]->setObjectName(QStringLiteral("lbOggetto(0)"));
    lbOggetto[1] = new QLabel(QStringLiteral("Clic QUI per cambiarlo"), this);
    lbOggetto[1]->setObjectName(QStringLiteral("lbOggetto(1)"));
    QFont grassetto = lbOggetto[0]->font();
    grassetto.setBold(true);
    lbOggetto[0]->setFont(grassetto);
    oggetto->addWidget(lbOggetto[0], 0, 0);
    oggetto->addWidget(lbOggetto[1], 0, 1);
    const QString etichette[2] = {QStringLiteral("come da Dati Generali"), QStringLiteral("nel Capitolato --->")};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(etichette[i], this);
        l->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        txtCapitolato[i] = new QLineEdit(this);
        txtCapitolato[i]->setObjectName(QStringLiteral("txtCapitolato(%1)").arg(i));
        txtCapitolato[i]->setReadOnly(true);
        txtCapitolato[i]->setFocusPolicy(Qt::NoFocus);
        oggetto->addWidget(l, i + 1, 0);
        oggetto->addWidget(txtCapitolato[i], i + 1, 1);
        // Only the second line can be changed: box 0 keeps the title from the contract data, while
        // box 1 holds the subject that is printed and saved. Its label is not kept in a member, so
        // eventFilter recognises it by object name.
        if (i == 1) {
            l->installEventFilter(this);
            txtCapitolato[i]->installEventFilter(this);
        }
    }
    lbOggetto[0]->installEventFilter(this);
    lbOggetto[1]->installEventFilter(this);

    auto* frame1 = new QGroupBox(QStringLiteral("Capitolato"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* opzioni = new QVBoxLayout(frame1);
    const QString nomiOpzioni[2] = {QStringLiteral("di Default"), QStringLiteral("Utente")};
    for (int i = 0; i < 2; ++i) {
        optCapitolato[i] = new QRadioButton(nomiOpzioni[i], frame1);
        optCapitolato[i]->setObjectName(QStringLiteral("optCapitolato(%1)").arg(i));
        optCapitolato[i]->setFocusPolicy(Qt::NoFocus);
        // clicked is emitted for user clicks and not for setChecked, so AvviaCapitolato, which
        // sets the option from code, has to call MostraTipoCapitolato itself.
        connect(optCapitolato[i], &QRadioButton::clicked, this, [this] {
            MostraTipoCapitolato();
            MostraCella();
        });
        opzioni->addWidget(optCapitolato[i]);
    }
    optCapitolato[0]->setChecked(true);
    // The user option stays disabled until AvviaCapitolato has found a user copy.
    optCapitolato[1]->setEnabled(false);
    testa->addWidget(frame1);
    auto* altri = new QVBoxLayout;
    cmdAltroCap[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdAltroCap(0)"), QStringLiteral("? ? ?"));
    cmdAltroCap[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdAltroCap(1)"),
                                        QStringLiteral("CREA\ncopia Utente\ndel Capitolato"));
    connect(cmdAltroCap[0], &QPushButton::clicked, this, [this] {
        const QString guida = UnisciPercorso(fonti_.cartella, Capitolato::FileGuida);
        if (!QFileInfo(guida).isFile()) {
            Avvisa(this,
                   QStringLiteral("Il file guida ") + fonti_.cartella
                       + QStringLiteral("/Guida, non \u00e8 stato "
                                        "trovato.\nPer caricarlo "
                                        "occorre reinstallare il "
                                        "Programma."));
        } else {
            frmHelpRTF aiuto(this);
            if (aiuto.CaricaFile(guida))
                aiuto.AttivaRTF(1, QStringLiteral("C/C/10500/9300"),
                                QStringLiteral("Gestione e Personalizzazione Capitolato Speciale d'Appalto"));
        }
        MostraCella();
    });
    connect(cmdAltroCap[1], &QPushButton::clicked, this, &frmCapitolato::CreaCopiaUtente);
    altri->addWidget(cmdAltroCap[0]);
    altri->addWidget(cmdAltroCap[1]);
    testa->addLayout(altri);
    testa->addStretch(1);
    destra->addLayout(testa);
    oggetto->setColumnStretch(1, 1);
    destra->addLayout(oggetto);

    lbModificabili =
        new QLabel(QStringLiteral("  Colonna\n") + QString(2, Segno::SpazioFisso) + QStringLiteral("Input Dati"), this);
    lbModificabili->setObjectName(QStringLiteral("lbModificabili"));
    lbModificabili->setToolTip(QStringLiteral("colonna dati modificabili"));
    lbModificabili->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    destra->addWidget(lbModificabili);

    // Seven columns: 0 to 2 carry the numbering and marks, 4 the field text, 5 the full text shown
    // on double click and 6 the value. Columns 3 and 5 are given zero width in AdattaColonne.
    FGrid1 = new GrigliaFlex(0, 7, 0, 0, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->SetFocusRect(0);
    FGrid1->SetHighLight(0);
    FGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid1->setMouseTracking(true);
    FGrid1->setWordWrap(false);
    destra->addWidget(FGrid1, 1);
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    // textEdited reports typing but not setText, so loading a row's value into the box in
    // MostraCella does not mark the data as modified.
    connect(txtEdit, &QLineEdit::textEdited, this, &frmCapitolato::ScriveValore);
    connect(txtEdit, &QLineEdit::editingFinished, this, [this] {
        // An amount in euro takes its display form once typed.
        const int r = FGrid1->Row();
        // The row is checked again because focus can leave the box when no editable row is
        // current. Locked rows and fields without "euro" in their name keep their text as typed.
        if (r <= 0 || r >= righe_.Righe() || RigaBloccata(r) || !righe_.Nome(r).contains(QStringLiteral("euro")))
            return;
        const QString testo = righe_[r].c[6];
        if (testo.isEmpty())
            return;
        // The text is parsed to a number and written back with the currency form and decimals of
        // dati_. The comparison below skips the redraw when the text already has that form.
        const QString forma =
            Formatta(ValNumero(CompattaLire(QString(testo))), QString(), dati_.valuta, dati_.decimali);
        if (forma != testo) {
            righe_[r].c[6] = forma;
            RidisegnaRiga(r);
            txtEdit->setText(forma);
        }
    });
    cmdHelp = PulsanteSenzaFuoco(this, QStringLiteral("cmdHelp"), QStringLiteral("ZOOM"));
    cmdHelp->hide();
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // The larger editor works on txtEdit directly. The text is then stored explicitly, since a
        // change made from code emits no textEdited.
        if (ModificaTestoEsteso(txtEdit, QStringLiteral("Input libero del testo"), 0))
            ScriveValore(txtEdit->text());
    });
    // The edit box is a separate widget laid over the grid, so it has to follow the cell when the
    // grid scrolls.
    connect(FGrid1, &GrigliaFlex::Scroll, this, [this] { RiposizionaEditor(*FGrid1, txtEdit); });
    connect(FGrid1, &GrigliaFlex::MouseDown, this,
            [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint punto) {
                if (pulsante == Qt::LeftButton)
                    ClicGriglia(FGrid1->RowAt(punto.y()), FGrid1->ColAt(punto.x()));
            });
    connect(FGrid1, &GrigliaFlex::MouseMove, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint punto) {
        // The hand cursor marks the rows that open the list of documents on a click. RowAt may
        // give a position outside the rows, hence the range test before righe_ is read.
        const int r = FGrid1->RowAt(punto.y());
        const bool elaborati = r > 0 && r < righe_.Righe() && righe_[r].tipo == TipoRigaCapitolato::Elaborati;
        FGrid1->viewport()->setCursor(elaborati ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    connect(FGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (r <= 0 || r >= righe_.Righe())
            return;
        ImpostaHelp(TestoLeggibileCapitolato(righe_[r].c[5]), frmSoloHelp::SoloOk, 0.6, 0.6,
                    QStringLiteral("Visualizza il testo completo della cella selezionata"), false, 0, this);
    });

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(PulsanteDialogo(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    destra->addLayout(barra);
    // The bar has to be built before its three buttons can be connected; the later call sets it to
    // its unchanged state.
    ImpostaBarraPulsanti(this, BarraPulsanti::Costruisce);
    for (int i = 0; i < 3; ++i)
        connect(PulsanteBarra(this, i), &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    setFixedSize(TwipsInPixel(13005), TwipsInPixel(10080));
}

// The subject used for printing and saving is the second box, which starts as a copy of the
// contract title and may be replaced by the saved one.
QString frmCapitolato::Oggetto() const
{
    return txtCapitolato[1]->text();
}

// The radio button is the record of the choice between default and user specification; printing
// and saving read it here.
bool frmCapitolato::Utente() const
{
    return optCapitolato[1]->isChecked();
}

// Fills the dialog, in an order that matters: template, contract data, computed values,
// alternatives, user copy, saved file. esito becomes -1 when the category file is missing and is
// otherwise left alone, so the caller must set it beforehand.
void frmCapitolato::AvviaCapitolato(int& esito)
{
    const QString soa = UnisciPercorso(fonti_.cartella, Capitolato::FileCategorieSOA);
    if (!QFileInfo(soa).isFile()) {
        Avvisa(this,
               QStringLiteral("La procedura per la gestione del Capitolato non pu\u00f2 essere attivata perch\u00e8 "
                              "il file ")
                   + soa
                   + QStringLiteral(" contenente la lista delle categorie, non \u00e8 stato trovato.\nPer "
                                    "caricarlo occorre reinstallare il Programma."));
        esito = -1;
        return;
    }
    CursoreAttesa attesa;
    // Messages from the loading steps are collected here and shown together at the end, after the
    // wait cursor has been removed.
    Messaggi messaggi;
    modelli_.Carica(righe_, messaggi);
    txtCapitolato[0]->setText(fonti_.titoloLavori);
    txtCapitolato[1]->setText(fonti_.titoloLavori);
    lbOggetto[0]->setText(modelli_.nomeOggetto);
    if (fonti_.dati)
        dati_ = fonti_.dati();
    valori_ = CalcolaValoriCampi(righe_, dati_);
    // The alternatives suggested by the contract amounts are chosen before the saved file is read,
    // so they are the starting point on which its entries are restored.
    ScegliAlternativeContratto(righe_, dati_.Importi(), messaggi);

    // The result drives both controls: with a user copy the option is enabled and the button that
    // creates one disappears; without a copy it is the reverse.
    const bool utente = modelli_.CaricaCopiaUtente(righe_, messaggi);
    cmdAltroCap[1]->setVisible(!utente);
    optCapitolato[1]->setEnabled(utente);
    optCapitolato[0]->setChecked(true);

    if (!fonti_.fileCap.isEmpty()) {
        const DatiFileCapitolato file = LeggeFileCapitolato(fonti_.fileCap, messaggi);
        // The flag is kept until a save succeeds, because ScriveFileCapitolato needs it to know
        // the state of the file it is about to replace.
        capDanneggiato_ = file.danneggiato;
        if (file.esiste) {
            txtCapitolato[1]->setText(file.oggetto);
            const int perse = RipristinaFileCapitolato(righe_, file, dati_.Importi(), messaggi);
            if (perse > 0) {
                // The template changed since the file was written: the user's lines are kept aside.
                capDanneggiato_ = true;
                messaggi.append({TipoMessaggio::Semplice,
                                 QString::number(perse) + QStringLiteral(" dati del file ") + fonti_.fileCap
                                     + QStringLiteral(" non corrispondono pi\u00f9 ad alcun campo del modello del "
                                                      "Capitolato e non saranno riportati.\nAl primo salvataggio il "
                                                      "file attuale sar\u00e0 conservato come ")
                                     + fonti_.fileCap + QStringLiteral(".bak.")});
            }
            // The saved choice of the user specification is honoured only if the copy still
            // exists. Checking this option unchecks the other one, as both share the same group
            // box.
            if (file.flag == 1 && utente) {
                optCapitolato[1]->setChecked(true);
            } else if (file.flag == 1) {
                // The user copy is gone: the default template, and the file keeps its lines.
                QString errore;
                // The file is rewritten at once with the user argument false. The damage flag is
                // cleared only on success; after a failed write it still holds for the next save.
                if (!ScriveFileCapitolato(fonti_.fileCap, righe_, false, Oggetto(), capDanneggiato_, &errore))
                    messaggi.append({TipoMessaggio::Semplice, errore});
                else
                    capDanneggiato_ = false;
            }
        }
    }
    // The rows' hidden flags must be settled before Ridisegna turns them into heights. While the
    // grid is still empty the redraw loop inside this call finds no rows, so the first drawing is
    // done by the next line.
    MostraTipoCapitolato();
    Ridisegna();
    // The cursor is ended by hand because the messages below may open windows while attesa is
    // still in scope.
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    SelezionaRiga(1);
}

// Sets fixed widths for columns 0, 1, 2 and 6, about 2840 twips together (520 + 470 + 350 + 1500),
// and gives column 4 what remains of the viewport, with a floor of 2000 twips.
void frmCapitolato::AdattaColonne()
{
    // The numbers of the titles and groups are in a larger type: their columns are wider.
    FGrid1->SetColWidth(0, TwipsInPixel(520));
    FGrid1->SetColWidth(1, TwipsInPixel(470));
    FGrid1->SetColWidth(2, TwipsInPixel(350));
    FGrid1->SetColWidth(3, 0);
    FGrid1->SetColWidth(5, 0);
    FGrid1->SetColWidth(6, TwipsInPixel(1500));
    const int fisse = FGrid1->ColWidth(0) + FGrid1->ColWidth(1) + FGrid1->ColWidth(2) + FGrid1->ColWidth(6);
    FGrid1->SetColWidth(4, std::max(TwipsInPixel(2000), FGrid1->viewport()->width() - fisse));
    // Changed widths move column 6, so a visible edit box is placed over its cell again.
    if (txtEdit->isVisible())
        RiposizionaEditor(*FGrid1, txtEdit);
}

// Rebuilds text, colours, font, alignment and height of one row from righe_. The grid must already
// have that row, and callers change righe_ first, then call this.
void frmCapitolato::RidisegnaRiga(int r)
{
    const RigaCapitolato& riga = righe_[r];
    const QColor giallo = ColoreQB(14);
    const QColor rosso = ColoreQB(12);
    const QColor fisso = palette().color(QPalette::Button);
    for (int c = 0; c < 7; ++c) {
        QString testo = riga.c[c];
        // The cell shows a count instead of the stored list: a list of three documents appears as
        // "3 elab.", and an empty one stays blank. righe_ keeps the full list.
        if (c == 6 && riga.tipo == TipoRigaCapitolato::Elaborati)
            testo = testo.isEmpty() ? QString()
                                    : QString::number(LeggeListaElaborati(testo).size()) + QStringLiteral(" elab.");
        // A run of 80 non-breaking spaces, meant as a blank to fill in, is shortened for the grid.
        // testo is a copy, so the printed text keeps its full width.
        if (c == 4)
            testo.replace(QString(80, Segno::SpazioFisso), QStringLiteral("   . . .   "));
        FGrid1->SetTextMatrix(r, c, testo);
        QTableWidgetItem* e = FGrid1->item(r, c);
        if (!e)
            continue;
        // The look starts from the grid's own font and default colours on each pass, so a row that
        // changes state keeps nothing of its earlier style.
        QFont f = FGrid1->font();
        f.setBold(c == 6);
        QColor sfondo = c < 3 ? fisso : QColor(Qt::white);
        QColor colore = Qt::black;
        Qt::Alignment allinea = Qt::AlignLeft | Qt::AlignVCenter;
        switch (riga.tipo) {
        case TipoRigaCapitolato::Titolo:
            if (c == 0 || c == 4) {
                f.setBold(true);
                f.setPointSize(12);
                colore = rosso;
            }
            if (c == 2)
                allinea = Qt::AlignCenter;
            break;
        case TipoRigaCapitolato::Gruppo:
            if (c == 1 || c == 4) {
                f.setBold(true);
                f.setPointSize(10);
                colore = rosso;
            }
            break;
        case TipoRigaCapitolato::Alternativa:
            if (c == 1 || c == 2)
                sfondo = giallo;
            if (c == 1)
                f.setBold(true);
            break;
        case TipoRigaCapitolato::Sottocampo:
            if (c == 1 || c == 2)
                sfondo = giallo;
            break;
        default: break;
        }
        // This test selects columns 4 and 6. It comes after the switch because a field still to be
        // filled in has to turn yellow and bold whatever its row type set.
        if (c >= 4 && c != 5) {
            if (riga.daCompilare) {
                sfondo = giallo;
                f.setBold(true);
            } else if (riga.tipo == TipoRigaCapitolato::Campo) {
                sfondo = fisso;
            }
        }
        // The program's amounts stand right-aligned, and so do fields whose names end so.
        if (c == 6 && (CampoSpeciale(righe_.Nome(r)) || riga.c[4].endsWith(Segno::SpazioFisso)))
            allinea = Qt::AlignRight | Qt::AlignVCenter;
        e->setFont(f);
        e->setBackground(sfondo);
        e->setForeground(colore);
        e->setTextAlignment(allinea);
    }
    int altezza = TwipsInPixel(285);
    if (riga.tipo == TipoRigaCapitolato::Titolo)
        altezza = TwipsInPixel(350);
    // Hidden rows and row 0 get height zero instead of being removed, so a grid row number is also
    // the index into righe_. The mouse and selection code relies on this.
    FGrid1->SetRowHeight(r, riga.nascosta || r == 0 ? 0 : altezza);
}

// Redraws the whole grid. disegnando_ makes ScriveValore ignore calls that arrive meanwhile, so
// drawing cannot be taken for typing.
void frmCapitolato::Ridisegna()
{
    disegnando_ = true;
    FGrid1->SetRedraw(false);
    // The row count is set first, since RidisegnaRiga writes into existing rows.
    FGrid1->SetRows(righe_.Righe());
    for (int r = 0; r < righe_.Righe(); ++r)
        RidisegnaRiga(r);
    FGrid1->SetRedraw(true);
    AdattaColonne();
    disegnando_ = false;
}

void frmCapitolato::MostraTipoCapitolato()
{
    const bool utente = Utente();
    lbCapitolato->setText(utente ? QStringLiteral("Capitolato UTENTE") : QStringLiteral("Capitolato DI DEFAULT"));
    MostraRigheCopiaUtente(righe_, modelli_.righeCopiaUtente, utente);
    // The rows of the user copy are redrawn one by one to show or hide them; the bounds skip those
    // the grid does not have yet.
    for (int r : modelli_.righeCopiaUtente)
        if (r > 0 && r < FGrid1->Rows())
            RidisegnaRiga(r);
}

// A row is locked when any of its first three columns is filled, or when its value is computed by
// the program. Typing, formatting and the edit box all rely on this test.
bool frmCapitolato::RigaBloccata(int r) const
{
    const RigaCapitolato& riga = righe_[r];
    if (!riga.c[0].isEmpty() || !riga.c[1].isEmpty() || !riga.c[2].isEmpty())
        return true;
    // Capitals and padding spaces are removed from the displayed name, so they cannot prevent a
    // match with a computed field.
    return CampoSpeciale(QString(riga.c[4]).toLower().remove(Segno::SpazioFisso));
}

// Makes a row current, scrolls it into view and opens the edit box on its value. A row out of
// range leaves the selection as it was.
void frmCapitolato::SelezionaRiga(int r)
{
    if (r <= 0 || r >= righe_.Righe())
        return;
    FGrid1->SetRow(r);
    FGrid1->SetCol(6);
    FGrid1->scrollToItem(FGrid1->item(r, 6));
    MostraCella();
}

// Places the edit box on the current row and sets its text, colour and input rules. It is called
// again after other windows or changes of option, to bring the box back in line with the row.
void frmCapitolato::MostraCella()
{
    const int r = FGrid1->Row();
    // Hidden rows have no height to edit in, and document lists are edited in their own window, so
    // for both the box and the zoom button disappear.
    if (r <= 0 || r >= righe_.Righe() || righe_[r].nascosta || righe_[r].tipo == TipoRigaCapitolato::Elaborati) {
        txtEdit->hide();
        cmdHelp->hide();
        return;
    }
    FGrid1->SetCol(6);
    int modo = 1;
    QString salta;
    AvviaModifica(modo, salta, *FGrid1, txtEdit, r, 6);
    MostraEditor(*FGrid1, txtEdit, false, isVisible());
    const bool bloccata = RigaBloccata(r);
    const QString nome = righe_[r].c[4];
    // A locked row still gets the box, read-only, because the arrow and page keys are handled in
    // the event filter of txtEdit and would stop working without it.
    txtEdit->setReadOnly(bloccata);
    txtEdit->setStyleSheet(bloccata ? QStringLiteral("QLineEdit { background: white; }")
                                    : QStringLiteral("QLineEdit { background: %1; }").arg(ColoreQB(14).name()));
    if (bloccata) {
        // A locked row with a field text but no numbering is a computed value and shows "da
        // Computo". Titles, groups and alternatives show an empty box.
        const bool speciale = !righe_[r].c[4].isEmpty() && righe_[r].c[0].isEmpty() && righe_[r].c[1].isEmpty()
            && righe_[r].c[2].isEmpty();
        txtEdit->setText(speciale ? QStringLiteral("da Computo") : QString());
        txtEdit->setValidator(nullptr);
    } else {
        txtEdit->setText(righe_[r].c[6]);
        // The mask limits typing by field name. A per-mille field accepts "12,50" but not "1000",
        // a days field up to four digits, and a euro field "1.250,00". All of them accept an empty
        // text, so a value can be cleared.
        QString maschera;
        if (nome.contains(QStringLiteral("'PerMille'")))
            maschera = QStringLiteral("^\\d{0,3}([.,]\\d{0,2})?$");
        else if (nome.startsWith(QStringLiteral("giorni")))
            maschera = QStringLiteral("^\\d{0,4}$");
        else if (nome.contains(QStringLiteral("in Euro")))
            maschera = QStringLiteral("^[\\d.]{0,15}(,\\d{0,3})?$");
        txtEdit->setValidator(
            maschera.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(maschera), txtEdit));
    }
    // The zoom button is for free text only: fields with a mask are excluded, and so is a box that
    // MostraEditor has not made visible.
    const bool zoom = !bloccata && !nome.contains(QStringLiteral("'PerMille'"))
        && !nome.contains(QStringLiteral("in Euro")) && !nome.startsWith(QStringLiteral("giorni"))
        && txtEdit->isVisible();
    cmdHelp->setVisible(zoom);
    if (zoom) {
        cmdHelp->adjustSize();
        // The button stands just left of the box, 35 twips away, and is raised because it would
        // otherwise lie under the grid.
        cmdHelp->move(txtEdit->x() - cmdHelp->width() - TwipsInPixel(35), txtEdit->y());
        cmdHelp->raise();
    }
}

// Stores a typed value in the current row, redraws it and marks the data as modified. Drawing in
// progress, locked rows and the placeholder "da Computo" are refused, so the placeholder cannot
// become a value.
void frmCapitolato::ScriveValore(const QString& testo)
{
    const int r = FGrid1->Row();
    if (disegnando_ || r <= 0 || r >= righe_.Righe() || RigaBloccata(r) || testo == QLatin1String("da Computo"))
        return;
    righe_[r].c[6] = testo;
    RidisegnaRiga(r);
    Modificato();
}

void frmCapitolato::Modificato()
{
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

// Moves the selection by direzione rows and goes on by the same step while it meets hidden or
// document-list rows. From row 25 a step of 10 tries 35, then 45 if 35 is hidden. A move that ends
// outside the rows is dropped: from row 5 a step of -10 changes nothing.
void frmCapitolato::SpostaRiga(int direzione)
{
    int r = FGrid1->Row() + direzione;
    while (r > 0 && r < righe_.Righe() && (righe_[r].nascosta || righe_[r].tipo == TipoRigaCapitolato::Elaborati))
        r += direzione;
    if (r > 0 && r < righe_.Righe())
        SelezionaRiga(r);
}

void frmCapitolato::ClicGriglia(int r, int c)
{
    if (r <= 0 || r >= righe_.Righe())
        return;
    RigaCapitolato& riga = righe_[r];
    if (riga.tipo == TipoRigaCapitolato::Elaborati) {
        ApreElaborati(r);
        return;
    }
    // An alternative is recognised by its columns: 0 and 1 empty, 2 filled. It is chosen by a
    // click on column 1 or 2; a click elsewhere in the row just selects it.
    if ((c == 1 || c == 2) && riga.c[0].isEmpty() && riga.c[1].isEmpty() && !riga.c[2].isEmpty()) {
        Messaggi messaggi;
        ScegliAlternativa(righe_, r, dati_.Importi(), messaggi);
        MostraMessaggi(this, messaggi);
        // A choice can affect other rows besides the clicked one, so the whole grid is redrawn
        // before a row is selected.
        Ridisegna();
        Modificato();
        // If the next row is a visible one without numbering, the selection moves there, ready for
        // typing. Choosing the alternative in row 40 thus opens the field in row 41.
        if (r + 1 < righe_.Righe() && righe_[r + 1].c[1].isEmpty() && righe_[r + 1].c[2].isEmpty()
            && !righe_[r + 1].nascosta)
            ++r;
        SelezionaRiga(r);
        return;
    }
    if (riga.tipo == TipoRigaCapitolato::Titolo || riga.tipo == TipoRigaCapitolato::Gruppo) {
        SpostaRiga(1);
        return;
    }
    SelezionaRiga(r);
}

// The list travels as the text of column 6: it goes into the window as stored and comes back
// through Lista(). Without a change the row and the modified state stay untouched.
void frmCapitolato::ApreElaborati(int riga)
{
    // The grid is disabled while the window is open, so a further click cannot open a second one.
    FGrid1->setEnabled(false);
    frmCapitolatoElb elaborati(this);
    elaborati.AvviaElaborati(righe_[riga].c[6]);
    EseguiDialogo(elaborati);
    FGrid1->setEnabled(true);
    if (elaborati.Cambiato()) {
        righe_[riga].c[6] = elaborati.Lista();
        RidisegnaRiga(riga);
        Modificato();
    }
}

// Reads the bill's data again and recomputes the fields that depend on it. The current row is
// noted before the redraw and selected again afterwards, which also refreshes the edit box.
void frmCapitolato::CalcolaValori()
{
    const int r = FGrid1->Row();
    if (fonti_.dati)
        dati_ = fonti_.dati();
    valori_ = CalcolaValoriCampi(righe_, dati_);
    Ridisegna();
    if (r > 0)
        SelezionaRiga(r);
}

void frmCapitolato::Command1_Click(int indice)
{
    // Without chapters by measure there is nothing for this procedure to work on, so it stops
    // before the window is moved.
    if (indice == 1 && !fonti_.capitoliAMisura) {
        Avvisa(this, QStringLiteral("Il Computo non Contiene Capitoli \"a Misura\"."));
        return;
    }
    const QString modo = ModoScambio;
    // The call is a toggle: the one below undoes this one, so no return may be added between the
    // two.
    AlternaFuoriSchermo(this);
    // A reference to the chosen function is enough here and avoids copying it.
    const std::function<void(QWidget*)>& azione = indice == 0 ? fonti_.sicurezza
                                                              : (indice == 1 ? fonti_.lavorazioni : fonti_.categorie);
    if (azione)
        azione(parentWidget());
    AlternaFuoriSchermo(this);
    ModoScambio = modo;
    // The procedure may have changed the bill's amounts, so the computed fields are brought up to
    // date.
    CalcolaValori();
}

// Prints from the rows in memory, including entries not yet saved. It returns the temporary file's
// path, or an empty string when a choice is missing or the writing failed.
QString frmCapitolato::Stampa()
{
    // A group of alternatives with none chosen stops the printing before any file is written.
    const int gruppo = GruppoSenzaScelta(righe_);
    if (gruppo > 0) {
        Avvisa(this, MessaggioGruppoSenzaScelta(righe_, gruppo));
        return QString();
    }
    CursoreAttesa attesa;
    RtfScrittore file;
    StampaCapitolato(file, righe_, modelli_, Utente(), Oggetto());
    file.Fine();
    // The finished bytes are searched, after Fine(), for fields that received no value. They cause
    // a warning but do not stop the document from being offered.
    const QStringList rimasti = CampiRimastiCapitolato(file.Dati());
    QString percorso;
    Messaggi messaggi;
    const bool scritto = ScriveDocumentoTemporaneo(file, percorso, messaggi);
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    if (!scritto)
        return QString();
    if (!rimasti.isEmpty())
        Avvisa(this,
               QStringLiteral("Attenzione: nel Capitolato restano campi senza valore, stampati tra i segni "
                              "\u00a5:\n- ")
                   + rimasti.join(QStringLiteral("\n- ")));
    if (fonti_.offre)
        fonti_.offre(this, percorso);
    return percorso;
}

// True means that the caller may go on. With no file to write to that is the answer too, otherwise
// the window could not be closed.
bool frmCapitolato::Salva()
{
    if (fonti_.fileCap.isEmpty())
        return true;
    QString errore;
    if (!ScriveFileCapitolato(fonti_.fileCap, righe_, Utente(), Oggetto(), capDanneggiato_, &errore)) {
        SegnalaErrore(this,
                      QStringLiteral("Impossibile salvare i dati del Capitolato nel file ") + fonti_.fileCap
                          + QStringLiteral(":\n") + errore);
        return false;
    }
    // The reset follows a successful write; after a failure the flag keeps its value for the next
    // attempt.
    capDanneggiato_ = false;
    return true;
}

void frmCapitolato::CreaCopiaUtente()
{
    Messaggi messaggi;
    const QString scritto = modelli_.CreaCopiaUtente(messaggi);
    MostraMessaggi(this, messaggi);
    if (scritto.isEmpty())
        return;
    // The button goes away because a copy now exists. The "Utente" option is not enabled here:
    // AvviaCapitolato does that the next time the procedure is called.
    cmdAltroCap[1]->hide();
    const QFileInfo info(scritto);
    Avvisa(this,
           QStringLiteral("E' stato copiato, con lo stesso nome, il file\n") + QString(10, QLatin1Char(' '))
               + info.fileName() + QStringLiteral("\nnella cartella\n") + QString(10, QLatin1Char(' '))
               + info.absolutePath()
               + QStringLiteral("\n\nIl programma ne terr\u00e0 conto (attivando l'opzione \"Utente\") nelle "
                                "prossime chiamate di questa procedura.\nPer informazioni su come modificare la "
                                "copia Utente del Capitolato fare clic sul pulsante \"???\"."));
    MostraCella();
}

// Button 1 leaves without saving after a confirmation; the other two save pending changes first.
// Button 0 then closes the dialog, and the last one keeps it open in its unchanged state.
void frmCapitolato::cmdOK_Click(int indice)
{
    if (indice == 1) {
        if (ImpostaBarraPulsanti(this, BarraPulsanti::ConfermaAnnulla) == 6)
            done(QDialog::Rejected);
        return;
    }
    // Salva runs only when there are changes. If it fails the dialog stays open, so the entries
    // are not lost.
    if (ModificheDaSalvare(this) && !Salva())
        return;
    if (indice == 0) {
        done(QDialog::Accepted);
        return;
    }
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    MostraCella();
}

// QDialog also calls reject when its window is asked to close, so an empty body blocks that way
// out as well. This is why cmdOK_Click calls done directly.
void frmCapitolato::reject()
{
    // Escape belongs to the edit box (the free-text input); the window closes with its bar.
}

void frmCapitolato::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The width of column 4 depends on the viewport, so it is computed again on showing, when the
    // dialog has its real size.
    AdattaColonne();
    if (!primaAttivazione_)
        return;
    // The flag is cleared before the warning below opens, so a further show event in the meantime
    // does not repeat it.
    primaAttivazione_ = false;
    MostraCella();
    // A difference of up to 1 is passed over in silence: 0.40 gives no warning, 1.50 does.
    if (valori_.scartoNonAssociato > 1)
        Avvisa(this,
               QStringLiteral("Attenzione!\r\nNon tutte le voci di computo risultano associate a categorie di "
                              "Lavorazioni Omogenee.\r\nAttivare la procedura \"Gestione Lavorazione Omogenee\" "
                              "(pulsante giallo a sinistra)."));
}

// Handles the keys of the edit box and the clicks on the subject. Returning true consumes the
// event, so the widget itself does not see it.
bool frmCapitolato::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtEdit && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        switch (tasto->key()) {
        case Qt::Key_Up: SpostaRiga(-1); return true;
        case Qt::Key_Down: SpostaRiga(1); return true;
        case Qt::Key_PageUp: SpostaRiga(-10); return true;
        case Qt::Key_PageDown: SpostaRiga(10); return true;
        case Qt::Key_Escape:
            // Escape opens the larger text input on an editable row. opzione works both ways: it
            // carries "noAcapo" in and the accepted text out.
            if (!txtEdit->isReadOnly()) {
                QString opzione = QStringLiteral("noAcapo");
                if (AvviaInput(frmInput01::Esteso, txtEdit->text(), righe_[FGrid1->Row()].c[4],
                               QStringLiteral("Input libero di un testo"), DestinazioneInput::Nessuna(), opzione)) {
                    txtEdit->setText(opzione);
                    ScriveValore(opzione);
                }
            }
            // Escape is consumed even when nothing was opened, so it goes no further than the edit
            // box.
            return true;
        // On a locked row the keys that produce text are swallowed; the others, such as Home,
        // still reach the box.
        default: return txtEdit->isReadOnly() && !tasto->text().isEmpty();
        }
    }
    if (evento->type() == QEvent::MouseButtonRelease
        && (oggetto == lbOggetto[0] || oggetto == lbOggetto[1] || oggetto == txtCapitolato[1]
            || oggetto->objectName() == QLatin1String("Label3(1)"))) {
        // The box is read-only except during this edit, so the subject can be changed only through
        // the text window opened here.
        txtCapitolato[1]->setReadOnly(false);
        if (ModificaTestoEsteso(txtCapitolato[1], QStringLiteral("Modifica testo ") + txtCapitolato[0]->text(), 0))
            Modificato(); // the subject is saved like every other entry
        txtCapitolato[1]->setReadOnly(true);
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// The dialog is a local object filled before it is shown. With the category file missing
// AvviaCapitolato has already told the user, so the function just returns.
void MostraCapitolato(QWidget* genitore)
{
    frmCapitolato finestra(FontiCapitolatoDelComputo(), genitore);
    int esito = 0;
    finestra.AvviaCapitolato(esito);
    if (esito == -1)
        return;
    CentraForm(&finestra);
    EseguiDialogo(finestra);
}

namespace {
// The initialiser runs at program start and registers a factory under the window's name. Each call
// gives back a new window without a parent, filled with sample amounts instead of an open bill's
// data.
[[maybe_unused]] const bool registrata_frmCapitolato =
    RegistraFinestra(QStringLiteral("frmCapitolato"), []() -> QWidget* {
        FontiCapitolato f;
        f.cartella = UnisciPercorso(CartellaProgramma(), Capitolato::Cartella);
        f.titoloLavori = QStringLiteral("Lavori di manutenzione straordinaria della strada comunale");
        f.dati = [] {
            DatiCapitolato d;
            d.misura = 850000;
            d.corpo = 150000;
            d.sicurezza = 25000;
            d.manodopera = 180000;
            return d;
        };
        auto* finestra = new frmCapitolato(f);
        int esito = 0;
        finestra->AvviaCapitolato(esito);
        return finestra;
    });
} // namespace
