/*
 * Lets the user keep an ordered list of expressions and copy one onto the calculator's tape. The
 * list widget holds the working data: the constructor fills it from LeggeMemoCalc, the commands
 * and the edit field change it in place, and done() hands its rows to ChiudeMemoCalc when the
 * window closes. The field mirrors the current row and is enabled only while that row is being
 * edited. SelezionaRiga keeps row, field and buttons in step, and Attivazione makes sure a shown
 * window has at least one row.
 */
#include "calculator/frmEspressioni.h"

#include "calculator/FrmCalcolatrice.h"
#include "calculator/MemoCalc.h"
#include "calculator/Nastro.h"
#include "core/ChiusuraDocumenti.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/TestoFile.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace Calcolatrice;

namespace {

// The parent widget owns the button. Auto-default is off because QDialog would otherwise let Enter
// press it.
QPushButton* PulsanteLista(QWidget* genitore, const char* nome, const QString& testo, const QString& suggerimento)
{
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(QString::fromLatin1(nome));
    p->setToolTip(suggerimento);
    p->setFixedSize(30, 28);
    p->setAutoDefault(false);
    return p;
}

} // namespace

// The calculator doubles as parent when none is given, so the dialog is then destroyed with it.
frmEspressioni::frmEspressioni(FrmCalcolatrice* calcolatrice, QWidget* parent)
    : QDialog(parent ? parent : calcolatrice, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , calcolatrice_(calcolatrice)
{
    setObjectName(QStringLiteral("frmEspressioni"));
    setWindowTitle(QStringLiteral("Inserisce / edita espressioni da ricordare"));
    setFont(FontMappato(QStringLiteral("MS Sans Serif"), 8.25));

    auto* label2 = new QLabel(
        QStringLiteral("Utilizzare i tasti a destra per aggiungere espressioni, eliminarle o spostarle"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);

    lstItems_ = new QListWidget(this);
    lstItems_->setObjectName(QStringLiteral("lstItems"));
    lstItems_->setFont(FontMappato(QStringLiteral("Courier New"), 10));
    // Rows can be dragged only within this list; the rowsMoved handler below then reselects the
    // dragged row.
    lstItems_->setDragDropMode(QAbstractItemView::InternalMove);
    lstItems_->setDefaultDropAction(Qt::MoveAction);

    cmdAdd_ = PulsanteLista(this, "cmdAdd", QStringLiteral("+"), QStringLiteral("Aggiunge"));
    cmdDelete_ = PulsanteLista(this, "cmdDelete", QString(), QStringLiteral("Elimina"));
    cmdDelete_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    cmdUp_ = PulsanteLista(this, "cmdUp", QString(), QStringLiteral("Sposta su"));
    cmdUp_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdDown_ = PulsanteLista(this, "cmdDown", QString(), QStringLiteral("Sposta giù"));
    cmdDown_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    QFont grassetto = cmdAdd_->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.4);
    cmdAdd_->setFont(grassetto);

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFont(lstItems_->font());
    // The field starts closed: Modifica and Attivazione enable it, and the event filter closes it
    // again when it loses the focus.
    text1_->setEnabled(false);
    text1_->installEventFilter(this);

    cmdEdit_ = new QPushButton(QStringLiteral("&Modifica il rigo selezionato"), this);
    cmdEdit_->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit_->setAutoDefault(false);
    cmdInserisce_ = new QPushButton(QStringLiteral("Inserisce l'espressione selezionata nella &Calcolatrice"), this);
    cmdInserisce_->setObjectName(QStringLiteral("cmdInserisce"));
    cmdInserisce_->setAutoDefault(false);

    auto* label1 = new QLabel(
        QStringLiteral("L'inserimento di una espressione nella calcolatrice ha il solo scopo di avere sott'occhio "
                       "lo schema da seguire nella fase di inserimento dei dati numerici da elaborare.\n"
                       "E' chiaro che si utilizzerà questa procedura solo per ricordare espressioni complesse che "
                       "possono essere scritte in questa sede come meglio si crede."),
        this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);

    auto* command1 = new QPushButton(QStringLiteral("O.K."), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setAutoDefault(false);
    command1->setMinimumWidth(80);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(label2, 0, 0, 1, 2);
    griglia->addWidget(lstItems_, 1, 0);
    auto* tasti = new QVBoxLayout;
    tasti->addWidget(cmdAdd_);
    tasti->addWidget(cmdDelete_);
    tasti->addSpacing(8);
    tasti->addWidget(cmdUp_);
    tasti->addWidget(cmdDown_);
    tasti->addStretch(1);
    griglia->addLayout(tasti, 1, 1);
    griglia->addWidget(text1_, 2, 0);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cmdEdit_);
    comandi->addWidget(cmdInserisce_);
    comandi->addStretch(1);
    griglia->addLayout(comandi, 3, 0, 1, 2);
    griglia->addWidget(label1, 4, 0, 1, 2);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    fondo->addWidget(command1);
    griglia->addLayout(fondo, 5, 0, 1, 2);
    resize(520, 400);

    // A row of -1 means nothing is current, so the field is emptied instead of asking for an item
    // that does not exist.
    connect(lstItems_, &QListWidget::currentRowChanged, this, [this](int riga) {
        text1_->setText(riga >= 0 ? lstItems_->item(riga)->text() : QString());
        SetListButtons();
    });
    connect(lstItems_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int inizio, int, const QModelIndex&, int destinazione) {
                // rowsMoved gives the destination in the numbering before the move. Row 1 dropped
                // after row 3 reports 4 and ends at 3; row 3 dropped before row 1 reports 1 and
                // ends at 1.
                SelezionaRiga(destinazione > inizio ? destinazione - 1 : destinazione);
            });
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& testo) {
        // No blanks, and only what the archive can store.
        QString pulito;
        for (QChar c : testo) {
            if (c != QLatin1Char(' ') && RappresentabileCp1252(c))
                pulito.append(c);
        }
        if (pulito != testo) {
            // Each dropped character moves the cursor back by one: a blank typed after the "a" of
            // "ab" gives "a b" with the cursor at 2, cleaned to "ab" with the cursor at 1. setText
            // does not emit textEdited, so this handler is not entered again.
            const int cursore = text1_->cursorPosition() - int(testo.size() - pulito.size());
            text1_->setText(pulito);
            text1_->setCursorPosition(qBound(0, cursore, int(pulito.size())));
        }
        // The item takes each change at once, so editing has no confirm step and Espressioni can
        // read the list alone.
        if (QListWidgetItem* voce = lstItems_->currentItem())
            voce->setText(pulito);
    });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmEspressioni::Aggiunge);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmEspressioni::Elimina);
    connect(cmdUp_, &QPushButton::clicked, this, [this] { Sposta(-1); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { Sposta(1); });
    connect(cmdEdit_, &QPushButton::clicked, this, &frmEspressioni::Modifica);
    connect(cmdInserisce_, &QPushButton::clicked, this, &frmEspressioni::InserisceNellaCalcolatrice);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);

    QStringList espressioni;
    QString errore;
    if (!LeggeMemoCalc(espressioni, &errore)) {
        // What cannot be read is never overwritten from here.
        letturaFallita_ = true;
        SegnalaErrore(this,
                      QStringLiteral("Impossibile leggere l'archivio delle espressioni.\n") + errore
                          + QStringLiteral("\nLe modifiche fatte in questa finestra non potranno essere salvate."));
    }
    lstItems_->addItems(espressioni);
    // An empty archive selects nothing here; Attivazione adds the first row when the window is
    // shown.
    if (lstItems_->count() > 0)
        SelezionaRiga(0);
    // Needed for the empty list, where SelezionaRiga has not run.
    SetListButtons();
}

// Gives the rows in the order shown, blank ones included; this is what done() offers for saving.
QStringList frmEspressioni::Espressioni() const
{
    QStringList voci;
    for (int i = 0; i < lstItems_->count(); ++i)
        voci.append(lstItems_->item(i)->text());
    return voci;
}

// With no current row (-1) only cmdAdd_ stays usable. With three rows, row 0 has only the down
// arrow and row 2 only the up arrow, so a move past either end is not offered.
void frmEspressioni::SetListButtons()
{
    const int riga = lstItems_->currentRow();
    const bool scelta = riga >= 0;
    cmdUp_->setEnabled(riga > 0);
    cmdDown_->setEnabled(scelta && riga < lstItems_->count() - 1);
    cmdDelete_->setEnabled(scelta);
    cmdInserisce_->setEnabled(scelta);
    cmdEdit_->setEnabled(scelta);
}

// setCurrentRow signals only when the current row changes, so field and buttons are refreshed here
// as well and are right even when the requested row was already current.
void frmEspressioni::SelezionaRiga(int riga)
{
    lstItems_->setCurrentRow(riga);
    text1_->setText(riga >= 0 && riga < lstItems_->count() ? lstItems_->item(riga)->text() : QString());
    SetListButtons();
}

void frmEspressioni::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Centres on the full screen area: a 1920x1080 screen has its centre at (959, 539) and a
    // 520x400 window at (259, 199), so the window goes to (700, 340).
    if (const QScreen* s = screen())
        move(s->geometry().center() - rect().center());
    Attivazione();
}

// Gives an empty list one blank row, open for typing. It runs at each show and after each
// deletion, and does nothing when rows are present. The field is enabled before setFocus because a
// disabled widget cannot take the focus.
void frmEspressioni::Attivazione()
{
    if (lstItems_->count() == 0) {
        lstItems_->addItem(QString());
        SelezionaRiga(0);
        text1_->setEnabled(true);
        text1_->setFocus();
    }
}

// Opens the current row for typing, with the cursor at the end. Nothing has to be copied back
// afterwards, since the textEdited handler updates the item along the way.
void frmEspressioni::Modifica()
{
    const int riga = lstItems_->currentRow();
    if (riga < 0)
        return;
    text1_->setText(lstItems_->item(riga)->text());
    text1_->setEnabled(true);
    text1_->setCursorPosition(int(text1_->text().size()));
    text1_->setFocus();
}

// The new row must be current before Modifica runs, because Modifica works on the current row.
void frmEspressioni::Aggiunge()
{
    lstItems_->addItem(QString());
    SelezionaRiga(lstItems_->count() - 1);
    Modifica();
}

void frmEspressioni::Elimina()
{
    const int riga = lstItems_->currentRow();
    if (riga < 0)
        return;
    const QString voce = lstItems_->item(riga)->text();
    // The field mirrors the current row, so a blank expression goes without a question; for the
    // others No is the preselected answer.
    if (!TrimSpazi(text1_->text()).isEmpty()
        && MostraMessaggio(this, QMessageBox::Question, QStringLiteral("Eliminare '%1'?").arg(voce), QString(),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete lstItems_->takeItem(riga);
    // The row above becomes current: deleting row 3 selects row 2, deleting row 0 selects the new
    // row 0. Once the last row is gone, Attivazione puts a blank one in its place.
    if (lstItems_->count() > 0)
        SelezionaRiga(qMax(0, riga - 1));
    Attivazione();
    SetListButtons();
}

// verso is -1 for up and 1 for down. The bounds are checked before takeItem, so a refused move
// leaves the list untouched. The same item is inserted again, which returns its ownership to the
// list.
void frmEspressioni::Sposta(int verso)
{
    const int riga = lstItems_->currentRow();
    const int nuova = riga + verso;
    if (riga < 0 || nuova < 0 || nuova >= lstItems_->count())
        return;
    QListWidgetItem* voce = lstItems_->takeItem(riga);
    lstItems_->insertItem(nuova, voce);
    SelezionaRiga(nuova);
}

// Appends the selected expression as a line of its own after the tape's present text, and does
// nothing without a calculator.
void frmEspressioni::InserisceNellaCalcolatrice()
{
    const int riga = lstItems_->currentRow();
    if (!calcolatrice_ || riga < 0)
        return;
    // The old text is trimmed and passed through toglieAcapo before one Acapo is added as
    // separator; an empty tape gets no leading Acapo.
    QString testo = TrimSpazi(calcolatrice_->Nastro().testo);
    toglieAcapo(testo);
    if (!testo.isEmpty())
        testo += Acapo;
    testo += lstItems_->item(riga)->text() + Acapo;
    calcolatrice_->ImpostaNastro({testo, testo.size()});
}

bool frmEspressioni::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == text1_) {
        if (evento->type() == QEvent::FocusOut) {
            text1_->setEnabled(false);
        } else if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            // Escape ends the editing by moving the focus to the list, and the resulting FocusOut
            // closes the field. Returning true keeps the key from QDialog, which would close the
            // window. The text typed so far remains, as it is already in the item.
            if (tasto == Qt::Key_Escape) {
                lstItems_->setFocus();
                return true;
            }
            // Enter is swallowed, so it cannot trigger a button of the dialog while typing.
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
                return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// accept, reject and the title bar's close all pass through here, which keeps the saving in one
// place.
void frmEspressioni::done(int esito)
{
    if (!chiusa_ && !letturaFallita_) {
        // Set before the question, so a further done() while it is open does not start a second
        // save.
        chiusa_ = true;
        QString errore;
        const EsitoMemoCalc salvataggio = ChiudeMemoCalc(
            Espressioni(),
            [this] {
                return MostraMessaggio(this, QMessageBox::Question,
                                       QStringLiteral("L'archivio delle espressioni memorizzate è stato modificato.\n"
                                                      "Salvare le modifiche ?"),
                                       QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                    == QMessageBox::Yes;
            },
            &errore);
        if (salvataggio == EsitoMemoCalc::Errore)
            SegnalaErrore(this, QStringLiteral("Le espressioni non sono state salvate.\n") + errore);
    }
    QDialog::done(esito);
}

namespace {
// The constant exists for its initializer, which registers the factory at start-up. A window made
// this way has no calculator, so its insert command has no effect.
[[maybe_unused]] const bool registrata_frmEspressioni =
    RegistraFinestra(QStringLiteral("frmEspressioni"), []() -> QWidget* { return new frmEspressioni(nullptr); });
}
