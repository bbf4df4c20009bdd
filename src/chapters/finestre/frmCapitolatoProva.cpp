/*
 * Lets the user type a percentage for some categories of works and keeps a running total. The rows
 * in righe_ are the data and the grid is only their picture: loading and filtering change righe_,
 * Ridisegna copies it to the grid row for row, and ModificaCella opens the one shared edit box on
 * column 3. Typing comes back through TestoModificato, which updates the row, the total and the
 * button bar at once, so closing has nothing left to collect from the box. The rows are loaded
 * before the dialog is shown, because the show event looks for the first visible one.
 */
#include "chapters/finestre/frmCapitolatoProva.h"

#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/ModificaGriglia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmHelpRTF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Only the percentage is typed.
void RegoleProvaCategorie(ContestoModifica& c)
{
    // First and last column coincide, so the box has no other column to move to; columns 0 to 2
    // are display only.
    c.prima = 3;
    c.ultima = 3;
    c.salta.clear();
}

} // namespace

frmCapitolatoProva::frmCapitolatoProva(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCapitolatoProva"));
    setWindowTitle(QStringLiteral("Prova Gestione Categorie"));
    // The rules are filed under the object name, so the name has to be set before this call.
    RegistraRegoleModifica(objectName(), RegoleModifica{RegoleProvaCategorie, {}});
    auto* radice = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    auto* normativa = PulsanteDialogo(this, QStringLiteral("Command1"), QStringLiteral("Normativa"));
    auto* stampa = PulsanteDialogo(this, QStringLiteral("Command2"), QStringLiteral("STAMPA"));
    auto* tutto = PulsanteDialogo(this, QStringLiteral("Command4"), QStringLiteral("Visualizza Tutto"));
    auto* selezionate =
        PulsanteDialogo(this, QStringLiteral("Command5"), QStringLiteral("Visualizza solo categorie selezionate"));
    // Without focus of their own, these buttons do not pull the keyboard away from the edit box
    // when clicked.
    for (QPushButton* p : {normativa, stampa, tutto, selezionate}) {
        p->setFocusPolicy(Qt::NoFocus);
        testa->addWidget(p);
    }
    Label1 = new QLabel(QStringLiteral("100 %"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(TwipsInPixel(900));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(
        QStringLiteral("QLabel { background: %1; font-weight: bold; padding: 2px; }").arg(ColoreQB(14).name()));
    testa->addWidget(Label1);
    testa->addStretch(1);
    testa->addWidget(PulsanteDialogo(this, QStringLiteral("cmdOK(0)"), QStringLiteral("Chiude")));
    radice->addLayout(testa);
    ImpostaBarraPulsanti(this, BarraPulsanti::Costruisce);
    // Only buttons 0 and 1 get a handler below, so the third is taken out of sight. The same line
    // follows each ImpostaBarraPulsanti call in this class.
    PulsanteBarra(this, 2)->hide();
    for (int i = 0; i < 2; ++i)
        connect(PulsanteBarra(this, i), &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    connect(normativa, &QPushButton::clicked, this, &frmCapitolatoProva::Command1_Click);
    connect(stampa, &QPushButton::clicked, this, &frmCapitolatoProva::Command2_Click);
    connect(tutto, &QPushButton::clicked, this, &frmCapitolatoProva::Command4_Click);
    connect(selezionate, &QPushButton::clicked, this, &frmCapitolatoProva::Command5_Click);

    auto* istruzioni = new QHBoxLayout;
    auto* label2 = new QLabel(
        QStringLiteral("              Digitare la percentuale di incidenza per le Categorie interessate"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label3 = new QLabel(QStringLiteral("Click in seconda colonna per informazioni"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    istruzioni->addWidget(label2, 1);
    istruzioni->addWidget(label3);
    radice->addLayout(istruzioni);

    // The grid starts with no rows. Later grid row r stands for righe_[r], hidden rows included,
    // so no index is ever translated.
    FGrid1 = new GrigliaFlex(0, 4, 0, 0, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->SetFocusRect(0);
    FGrid1->SetHighLight(0);
    FGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    radice->addWidget(FGrid1, 1);
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setMaxLength(2);
    // The pattern also accepts an empty text, which is how a percentage is removed again; the
    // highest value that fits is 99.
    txtEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), txtEdit));
    txtEdit->hide();
    connect(txtEdit, &QLineEdit::textEdited, this, &frmCapitolatoProva::TestoModificato);
    CollegaEditorGriglia(FGrid1, txtEdit, [this] { ModificaCella(FGrid1->Row()); });
    connect(FGrid1, &GrigliaFlex::Scroll, this, [this] { RiposizionaEditor(*FGrid1, txtEdit); });
    // A left click in any column ends with the box on the percentage of that row. In column 1 the
    // class message comes first and the box opens once it is closed.
    connect(FGrid1, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante != Qt::LeftButton)
            return;
        if (FGrid1->Col() == 1)
            MostraClasse(FGrid1->Row());
        ModificaCella(FGrid1->Row());
    });
    resize(TwipsInPixel(11000), TwipsInPixel(8000));
}

frmCapitolatoProva::~frmCapitolatoProva() = default;

bool frmCapitolatoProva::CaricaCategorieProva()
{
    Messaggi messaggi;
    // The leading :: reaches the free function of the same name; the bare name would find this
    // method, which takes no arguments. The window is refreshed even when reading fails, and the
    // caller decides from the result whether to show it.
    const bool letto = ::CaricaCategorieProva(righe_, somma_, messaggi);
    MostraMessaggi(this, messaggi);
    Label1->setText(QString::number(somma_) + QLatin1Char('%'));
    Ridisegna();
    ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
    PulsanteBarra(this, 2)->hide();
    return letto;
}

// Rewrites the whole grid from righe_. The box is hidden first because the row under it may be
// about to disappear; a caller that wants it back calls ModificaCella afterwards.
void frmCapitolatoProva::Ridisegna()
{
    txtEdit->hide();
    FGrid1->SetRows(int(righe_.size()));
    for (int r = 0; r < righe_.size(); ++r) {
        const CategoriaProva& c = righe_.at(r);
        FGrid1->SetTextMatrix(r, 0, c.codice);
        FGrid1->SetTextMatrix(r, 1, c.classe);
        FGrid1->SetTextMatrix(r, 2, c.descrizione);
        FGrid1->SetTextMatrix(r, 3, c.percentuale);
        if (QTableWidgetItem* e = FGrid1->item(r, 1))
            e->setTextAlignment(Qt::AlignCenter);
        FGrid1->SetCellBackColor(r, 3, ColoreQB(14));
        // A filtered row stays in the grid with height 0 instead of being removed, which keeps
        // grid and list indexes equal.
        FGrid1->SetRowHeight(r, c.visibile ? TwipsInPixel(285) : 0);
    }
    AdattaColonne();
}

void frmCapitolatoProva::AdattaColonne()
{
    FGrid1->SetColWidth(0, TwipsInPixel(900));
    FGrid1->SetColWidth(1, TwipsInPixel(500));
    FGrid1->SetColWidth(3, TwipsInPixel(600));
    const int altre = FGrid1->ColWidth(0) + FGrid1->ColWidth(1) + FGrid1->ColWidth(3);
    // The description takes what the other columns leave, with room for the scroll bar even when
    // none is shown. In a grid 700 pixels wide, with 130 for the other columns, 3 for the 50 twips
    // and a bar of 17, it gets 700 - 4 - 130 - 3 - 17 = 546. The 2000 twips are the floor for a
    // narrow window.
    FGrid1->SetColWidth(
        2,
        std::max(TwipsInPixel(2000),
                 FGrid1->width() - 4 - altre - TwipsInPixel(50) - FGrid1->verticalScrollBar()->sizeHint().width()));
    if (txtEdit->isVisible())
        RiposizionaEditor(*FGrid1, txtEdit);
}

void frmCapitolatoProva::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    AdattaColonne();
}

void frmCapitolatoProva::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    AdattaColonne();
    // The box opens on the first visible row; with an empty or fully filtered list it stays
    // closed.
    for (int r = 0; r < righe_.size(); ++r)
        if (righe_.at(r).visibile) {
            ModificaCella(r);
            break;
        }
}

void frmCapitolatoProva::ModificaCella(int riga)
{
    // Rows out of range or filtered away are ignored, so callers may pass the grid's current row
    // unchecked.
    if (riga < 0 || riga >= righe_.size() || !righe_.at(riga).visibile)
        return;
    // The row must be current before typing starts, because TestoModificato finds the row to
    // change through FGrid1->Row().
    FGrid1->SetRow(riga);
    int modo = 1;
    QString testo;
    AvviaModifica(modo, testo, *FGrid1, txtEdit, riga, 3);
    MostraEditor(*FGrid1, txtEdit, true, isVisible());
}

void frmCapitolatoProva::MostraClasse(int riga)
{
    if (riga < 0 || riga >= righe_.size())
        return;
    MostraMessaggio(this, QMessageBox::Information, MessaggioClasseProva(righe_.at(riga)));
}

QString frmCapitolatoProva::TestoSomma() const
{
    return Label1->text();
}

void frmCapitolatoProva::TestoModificato(const QString& testo)
{
    if (EditorAttivo)
        return;
    const int r = FGrid1->Row();
    if (r < 0 || r >= righe_.size())
        return;
    righe_[r].percentuale = testo;
    FGrid1->SetTextMatrix(r, 3, testo);
    // The total is taken anew from the rows at each keystroke, so a half-typed number counts as it
    // stands: on the way to 45 the row holds 4 first.
    somma_ = SommaPercentuali(righe_);
    Label1->setText(QString::number(somma_) + QStringLiteral(" %"));
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
    PulsanteBarra(this, 2)->hide();
}

// A failed write returns early and leaves the dialog open with the typed values still in righe_.
// Index 0 with nothing changed accepts without writing, and index 1 never writes.
void frmCapitolatoProva::cmdOK_Click(int indice)
{
    if (indice == 0 && ModificheDaSalvare(this)) {
        Messaggi messaggi;
        const bool scritto = SalvaPercentualiProva(righe_, messaggi);
        MostraMessaggi(this, messaggi);
        if (!scritto)
            return;
    }
    if (indice == 0)
        accept();
    else
        reject();
}

void frmCapitolatoProva::Command1_Click()
{
    frmHelpRTF guida(this);
    if (guida.CaricaFile(RisolviPercorso(UnisciPercorso(
            UnisciPercorso(CartellaProgramma(), QStringLiteral("Capitolato")), QStringLiteral("Guida")))))
        guida.AttivaRTF(3, QStringLiteral("C/C/10500/9300"),
                        QStringLiteral("Normativa di riferimento per la Gestione delle Categorie Generali"));
    FGrid1->setFocus();
}

void frmCapitolatoProva::Command2_Click()
{
    QString temporaneo;
    Messaggi messaggi;
    const bool scritto = StampaProvaCategorie(righe_, DatiLavoroDocumenti(), temporaneo, messaggi);
    MostraMessaggi(this, messaggi);
    FGrid1->setFocus();
    // The document is opened only after the messages are closed, and only if it was written.
    if (scritto)
        InterfacciaCorrente().ApreConShell(temporaneo);
}

void frmCapitolatoProva::Command4_Click()
{
    for (CategoriaProva& r : righe_)
        r.visibile = true;
    Ridisegna();
    // The floor at 0 covers a grid with no current row; on an empty list ModificaCella refuses row
    // 0 as well.
    ModificaCella(std::max(0, FGrid1->Row()));
}

// Keeps the rows whose percentage is not empty; a typed 0 counts as a percentage. With "", "30",
// "", "20", rows 1 and 3 stay and prima is 1, so a box that stood on row 2 moves to row 1. If no
// row qualifies, the box stays hidden as Ridisegna left it.
void frmCapitolatoProva::Command5_Click()
{
    int prima = -1;
    for (int r = 0; r < righe_.size(); ++r) {
        righe_[r].visibile = !righe_.at(r).percentuale.isEmpty();
        if (prima < 0 && righe_.at(r).visibile)
            prima = r;
    }
    Ridisegna();
    const int corrente = FGrid1->Row();
    if (corrente >= 0 && corrente < righe_.size() && righe_.at(corrente).visibile)
        ModificaCella(corrente);
    else if (prima >= 0)
        ModificaCella(prima);
}

void MostraProvaCategorie(QWidget* genitore)
{
    frmCapitolatoProva finestra(genitore);
    // CaricaCategorieProva has already shown its messages, so a failure ends here without opening
    // the dialog.
    if (!finestra.CaricaCategorieProva())
        return;
    CentraForm(&finestra);
    EseguiDialogo(finestra);
}

namespace {
// The constant exists for the registration done while it is initialised, at program start; its
// value is not read here.
[[maybe_unused]] const bool registrata_frmCapitolatoProva =
    RegistraFinestra(QStringLiteral("frmCapitolatoProva"), []() -> QWidget* {
        auto* f = new frmCapitolatoProva;
        f->CaricaCategorieProva();
        return f;
    });
} // namespace
