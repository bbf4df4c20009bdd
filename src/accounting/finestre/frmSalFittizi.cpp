/*
 * Lets the user decide which statements of a folder are fictitious and which are real, working on
 * a list in memory until the final OK. The constructor loads the list into righe_, which is
 * edited, and originali_, which is kept for going back. A stacked widget switches between the grid
 * and a panel for the restart numbers, and the same two bottom buttons act on whichever page is
 * shown. Changes pass through ApplicaSalFittizi into righe_ and RiempieGriglia redraws them; only
 * OK on the grid page writes to the folder. The last part registers two example windows filled
 * with sample files.
 */
#include "accounting/finestre/frmSalFittizi.h"

#include "core/Cartelle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace TestiSalFittizi {

// k is the statement to restart from, and the text names the one before it: with k = 4 it speaks
// of SAL n. 3 as the one marked "+".
QString Label2(int k)
{
    return QStringLiteral("I SAL fittizi sono necessari solo per la integrità della numerazione. Sono EDITABILI, ma "
                          "il loro eventuale contenuto sarà ignorato.\nIl SAL n. ")
        + QString::number(k - 1)
        + QStringLiteral(",  contrassegnato dal carattere \"+\" è l'unico che potrà essere utilizzato per inserire, "
                         "articolo per articolo, le quantità già contabilizzate nei precedenti SAL.\nN.B.: La "
                         "progressione numerica degli articoli inseriti in questo SAL è ininflente.");
}

QString Aiuto()
{
    const QString p[] = {
        QStringLiteral("PROCEDURA PER INIZIARE LA CONTABILITA' DAL UN SAL > 1"),
        QStringLiteral(
            "Poichè per esigenze di programma la numerazione dei \"computi Sal\", dal primo all'ultimo, deve "
            "essere sempre integra, quando si devono eseguire contabilità in proseguimento di precedenti SAL "
            "non elaborati con Velmiran, una volta definito il numero da cui partire vengono comunque creati "
            "i SAL mancanti."),
        QStringLiteral("Questi SAL sono definiti \"Fittizi\" in quanto, pur essendo utilizzabili come normali computi, "
                       "nella elaborazione di tutti i documenti contabili vengono completamente ignorati, e per quanto "
                       "riguarda la numerazione degli articoli (che partirà da quella che l'utente dovrà indicare) e "
                       "per quanto riguarda il contenuto (eccetto uno come si dirà di seguito)."),
        QStringLiteral(
            "Ovviamente la elaborazione del solo SAL da cui si vuole riprendere non può essere sufficiente "
            "per la completa e corretta elaborazione dei documenti contabili. Sarà quindi comunque richiesto "
            "l'input delle quantità di tutti gli articoli già contabilizzati."),
        QStringLiteral("A tal fine il programma prenderà in considerazione, ma solo per quanto riguarda il contenuto e "
                       "non la numerazione, solamente uno dei SAL Fittizi come sopra definiti. Più precisamente "
                       "l'ultimo di questi, che sarà identificato, sia in questa procedura che nella finestra di "
                       "dialogo dell'apertura dei computi, con il carattere \"+\"."),
        QStringLiteral("Nell'utilizzo di queto SAL (+) l'utente non si dovrà assolutamente preoccupare della "
                       "numerazione ma solo di inserire gli articoli già utilizzati con le relative quantità."),
        QStringLiteral(
            "E' il caso di evidenziare l'assoluta elasticità di questa procedura; consente, infatti, di fare "
            "le scelte più disparate possibili e di ritornare alle impostazioni iniziali con la massima "
            "libertà senza perdere niente di quanto l'utente ha già editato, sia con SAL impostati come "
            "Fittizi, sia con SAL impostati come Reali."),
        QStringLiteral("Oppure si potrà interrompere una contabilità e riprenderla dopo un numero imprecisato di SAL. "
                       "L'utente dovrà solo inserire il numero del SAL da cui partire o ripartire, e il numero da "
                       "assegnare al 1° articolo del SAL designato."),
    };
    // Two line breaks after the first four paragraphs and after the sixth, one after the others.
    const char* separatori[] = {"\n\n", "\n\n", "\n\n", "\n\n", "\n", "\n\n", "\n"};
    QString testo;
    // Eight paragraphs need seven separators, and the test i < 7 keeps the last one from reading
    // past the array. Adding a paragraph means changing the list, the separators and both limits
    // together.
    for (int i = 0; i < 8; ++i)
        testo += p[i] + (i < 7 ? QString::fromLatin1(separatori[i]) : QString());
    return testo;
}

} // namespace TestiSalFittizi

namespace {

// Builds a field for at most cifre digits: 2 gives the pattern \d{0,2}, so up to 99. An empty
// field is valid too and reads as 0 through toInt. Text set from code bypasses the validator, but
// the maximum length still cuts it.
QLineEdit* Cifre(QWidget* genitore, const QString& nome, int cifre)
{
    auto* c = new QLineEdit(genitore);
    c->setObjectName(nome);
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(cifre)), c));
    c->setMaxLength(cifre);
    c->setMaximumWidth(TwipsInPixel(900));
    return c;
}

} // namespace

// The window flags ask for a title bar without a close button, so the user leaves through the
// buttons or Escape. Both pages are built before the data is loaded, because filling the grid also
// reads Text1_ and writes Label2_.
frmSalFittizi::frmSalFittizi(const QString& cartella, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , cartella_(cartella)
{
    setObjectName(QStringLiteral("frmSalFittizi"));
    setWindowTitle(TestiSalFittizi::Didascalia);
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25, false));
    auto* principale = new QVBoxLayout(this);
    pagine_ = new QStackedWidget(this);
    principale->addWidget(pagine_, 1);

    auto* griglia = new QWidget(pagine_);
    auto* lg = new QVBoxLayout(griglia);
    FGrid1_ = new QTableWidget(0, 8, griglia);
    FGrid1_->setObjectName(QStringLiteral("FGrid1"));
    FGrid1_->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("N. 1° Articolo"),
                                        QStringLiteral("Data di Liquidazione"), QStringLiteral("Importo Lordo"),
                                        QStringLiteral("Importo Liquidato"), QString(), QString()});
    FGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid1_->verticalHeader()->hide();
    // Columns 6 and 7 hold no text for the user: the first carries an "s" when the row's
    // certificate is present, the second stays empty.
    FGrid1_->setColumnHidden(6, true);
    FGrid1_->setColumnHidden(7, true);
    lg->addWidget(FGrid1_, 1);
    Label2_ = new QLabel(griglia);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setWordWrap(true);
    Label2_->setMinimumHeight(TwipsInPixel(1100));
    lg->addWidget(Label2_);
    auto* comandi = new QHBoxLayout;
    const QString sal[2] = {TestiSalFittizi::ImpostaRipresa, TestiSalFittizi::TuttiReali};
    for (int i = 0; i < 2; ++i) {
        auto* p = PulsanteDialogo(griglia, QStringLiteral("cmdSal(%1)").arg(i), sal[i]);
        // The index is captured by value, since the loop variable no longer exists when the button
        // is clicked.
        connect(p, &QPushButton::clicked, this, [this, i] { cmdSal_Click(i); });
        comandi->addWidget(p);
    }
    auto* ripristina = PulsanteDialogo(griglia, QStringLiteral("cmdRipristina"), TestiSalFittizi::Ripristina);
    connect(ripristina, &QPushButton::clicked, this, &frmSalFittizi::cmdRipristina_Click);
    comandi->addWidget(ripristina);
    lg->addLayout(comandi);
    // The order of the two addWidget calls on pagine_ fixes the page numbers: the grid is 0 and
    // the panel 1, as PannelloMostrato and MostraPannello expect.
    pagine_->addWidget(griglia);

    // The entry panel, over the whole window.
    auto* pannello = new QWidget(pagine_);
    pannello->setObjectName(QStringLiteral("Picture1"));
    auto* lp = new QVBoxLayout(pannello);
    Label3_ = new QLabel(TestiSalFittizi::Label3, pannello);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setWordWrap(true);
    Text1_ = Cifre(pannello, QStringLiteral("Text1"), 2);
    Text2_ = Cifre(pannello, QStringLiteral("Text2"), 4);
    auto* nota = new QLabel(TestiSalFittizi::PrimoArticolo, pannello);
    nota->setObjectName(QStringLiteral("Label1(1)"));
    nota->setWordWrap(true);
    lp->addWidget(Label3_);
    lp->addWidget(Text1_);
    lp->addWidget(nota);
    lp->addWidget(Text2_);
    lp->addStretch(1);
    pagine_->addWidget(pannello);
    // Connected before the constructor sets the text below, so that first value already refreshes
    // the label.
    connect(Text1_, &QLineEdit::textChanged, this, [this] { AggiornaLabel2(); });

    auto* barra = new QHBoxLayout;
    auto* aiuto = PulsanteDialogo(this, QStringLiteral("cmdHelp"), QStringLiteral("?"));
    connect(aiuto, &QPushButton::clicked, this, &frmSalFittizi::cmdHelp_Click);
    barra->addWidget(aiuto);
    barra->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        auto* p = PulsanteDialogo(this, QStringLiteral("cmdOK(%1)").arg(i),
                                  i == 0 ? QStringLiteral("O.K.") : QStringLiteral("Annulla"));
        connect(p, &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
        barra->addWidget(p);
    }
    principale->addLayout(barra);

    // Both lists start equal. Later changes touch only righe_, so originali_ keeps the state read
    // from the folder.
    righe_ = originali_ = CaricaSalFittizi(cartella_);
    RiempieGriglia();
    // Filling the grid ran AggiornaLabel2 with the field still empty, hence with 0. Setting the
    // row count corrects the text: 3 rows make it name SAL 2, the second to last row, where the
    // "+" is looked for.
    Text1_->setText(QString::number(righe_.size()));
    resize(TwipsInPixel(9600), TwipsInPixel(6600));
}

bool frmSalFittizi::PannelloMostrato() const
{
    return pagine_->currentIndex() == 1;
}

// Redraws the whole table from righe_ and must be called after each change to that list. Nothing
// is read back from the cells, which are not editable.
void frmSalFittizi::RiempieGriglia()
{
    FGrid1_->setRowCount(int(righe_.size()));
    for (int i = 0; i < righe_.size(); ++i) {
        const RigaSalFittizio& r = righe_.at(i);
        const QString celle[8] = {
            r.nome,        r.fittizio ? QStringLiteral("Fittizio") : QStringLiteral("Reale"), r.marca,  r.data, r.lordo,
            r.certificato, r.certificatoPresente ? QStringLiteral("s") : QString(),           QString()};
        for (int c = 0; c < 8; ++c) {
            auto* voce = new QTableWidgetItem(celle[c]);
            // AlignCenter already centres both ways, so only the other columns add the vertical
            // flag; columns 4 and 5, the amounts, go to the right.
            voce->setTextAlignment(c == 2 ? Qt::AlignCenter
                                          : (c >= 4 && c <= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // The table takes ownership of the new item and deletes the one it replaces, so
            // repeated filling does not pile items up.
            FGrid1_->setItem(i, c, voce);
        }
    }
    FGrid1_->resizeColumnsToContents();
    // Brings the latest statement into view; an empty list has no last row to scroll to.
    if (!righe_.isEmpty())
        FGrid1_->scrollToItem(FGrid1_->item(int(righe_.size()) - 1, 0));
    AggiornaLabel2();
}

// Keeps the note under the grid in step with the number in Text1_, the marks in righe_ and the
// page shown, so it has to run after a change to any of them.
void frmSalFittizi::AggiornaLabel2()
{
    const int k = Text1_->text().toInt();
    Label2_->setText(TestiSalFittizi::Label2(k));
    // The "+" is looked for only on the second to last row, index 1 of 3, and the size test keeps
    // the index from going negative on shorter lists.
    const bool piu = righe_.size() >= 2 && righe_.at(righe_.size() - 2).marca == QLatin1String("+");
    Label2_->setVisible(PannelloMostrato() ? false : piu);
}

// The page is switched before the label is refreshed, because AggiornaLabel2 asks PannelloMostrato
// which page is up.
void frmSalFittizi::MostraPannello(bool mostra)
{
    pagine_->setCurrentIndex(mostra ? 1 : 0);
    if (mostra)
        Text1_->setFocus();
    AggiornaLabel2();
}

// Button 1 applies its change to the list at once, passing zero for both the restart row and the
// article. Button 0 only opens the panel, and righe_ stays as it is until that panel is confirmed.
void frmSalFittizi::cmdSal_Click(int indice)
{
    if (indice == 1) {
        ApplicaSalFittizi(righe_, 0, 0);
        RiempieGriglia();
        return;
    }
    Text1_->clear();
    Text2_->clear();
    int articolo = 0;
    // The fields are filled with the restart point already set, if there is one; otherwise they
    // stay blank from the clearing above.
    if (const int riga = RigaDiRipresa(righe_, &articolo); riga > 0) {
        Text1_->setText(QString::number(riga));
        Text2_->setText(QString::number(articolo));
    }
    MostraPannello(true);
}

// Goes back to the list as loaded. This works in memory only, so the files are unaffected until
// the grid page is confirmed.
void frmSalFittizi::cmdRipristina_Click()
{
    righe_ = originali_;
    RiempieGriglia();
}

void frmSalFittizi::cmdOK_Click(int indice)
{
    // While the panel is up, OK and Annulla concern the panel alone and return to the grid,
    // without writing anything to the folder.
    if (PannelloMostrato()) {
        if (indice == 0) {
            QString messaggio;
            // If the numbers are refused, the message is shown and the panel stays open with what
            // was typed, ready to be corrected.
            if (!ApplicaSalFittizi(righe_, Text1_->text().toInt(), Text2_->text().toInt(), &messaggio)) {
                Avvisa(this, messaggio);
                return;
            }
            RiempieGriglia();
        } else if (righe_.isEmpty()) {
            // With no statements there is no grid worth returning to, so cancelling the panel
            // closes the whole dialog.
            reject();
            return;
        }
        // Switching back also refreshes the note, which RiempieGriglia had left hidden because the
        // panel was still showing.
        MostraPannello(false);
        return;
    }
    if (indice == 1) {
        reject();
        return;
    }
    QString errore;
    // The only place where the list is written to the folder. On failure the error is shown and
    // the dialog stays open with righe_ as it was, so the user can try again or cancel.
    if (!ScriveSalFittizi(cartella_, righe_, esito_, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    accept();
}

void frmSalFittizi::cmdHelp_Click()
{
    ImpostaHelp(TestiSalFittizi::Aiuto(), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
}

void frmSalFittizi::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentraForm(this);
    // An empty list leaves nothing to choose in the grid, so the dialog opens directly on the
    // panel.
    if (righe_.isEmpty())
        MostraPannello(true);
}

// Runs the dialog and returns its outcome by value, since the window itself is destroyed on
// return. ScriveSalFittizi receives esito_ only after OK on the grid page, so a cancelled dialog
// returns it without that step.
EsitoSalFittizi MostraSalFittizi(QWidget* genitore, const QString& cartella)
{
    frmSalFittizi finestra(cartella, genitore);
    EseguiDialogo(finestra);
    return finestra.Esito();
}

namespace {

// Builds a window over three sample statements written to a temporary folder. The window has no
// parent, so whoever receives the pointer must dispose of it.
frmSalFittizi* FinestraEsempio(bool pannello)
{
    const QString cartella = UnisciPercorso(CartellaTemp(), QStringLiteral("EsempioSal_Vlm"));
    // The folder is removed first, so files left by an earlier run cannot mix with the three
    // samples.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString uno(Segno::Separatore1);
    const QString righe1[3] = {QStringLiteral("|15/03/2024\t100.000,00\t84.200,00") + uno + QStringLiteral("2SF"),
                               QStringLiteral("|15/06/2024\t150.000,00\t40.000,00") + uno + QStringLiteral("2SF+"),
                               QStringLiteral("Copiato da Sal") + uno + QStringLiteral("2SF120")};
    // Statement numbers start at 1 and the array at 0, hence n - 1. The files differ only in their
    // first line.
    for (int n = 1; n <= 3; ++n)
        ScriveRigheFile(UnisciPercorso(cartella, NomeSal(n)),
                        {righe1[n - 1], QStringLiteral("0"), QString(), QStringLiteral("0-"),
                         QStringLiteral("0/Progetto01"), QString(3, Segno::Titolo), QString(Segno::FineComputo)});
    // The constructor reads the folder, so the files must be in place before this point.
    auto* f = new frmSalFittizi(cartella);
    // Goes through the button's own handler, so the panel appears with its fields prefilled as
    // after a real click.
    if (pannello)
        f->cmdSal_Click(0);
    return f;
}

// Initialising this constant runs the registrations as the program starts, without an explicit
// call. The second name is registered only if the first call returned true. The windows are built
// inside the lambdas, not by the initialiser itself.
[[maybe_unused]] const bool registrata_frmSalFittizi =
    RegistraFinestra(QStringLiteral("frmSalFittizi"), [] { return static_cast<QWidget*>(FinestraEsempio(false)); })
    && RegistraFinestra(QStringLiteral("frmSalFittizi.Pannello"),
                        [] { return static_cast<QWidget*>(FinestraEsempio(true)); });

} // namespace
