/*
 * Edits a private copy of a work's reference project and of the bill chosen for each statement.
 * Carica copies the data into stato_, builds the parts that stay fixed and ends in Mostra, which
 * rewrites what an edit can change. The assign buttons hand stato_ and the selected names or grid
 * row to the rule functions and then call Mostra, so the widgets follow the state and not the
 * reverse. Confirming asks ConfermaRiferimenti for a verdict that closes the dialog, keeps it open
 * or puts a question. Carica has to run before the dialog is shown, because showEvent reads
 * contesto_. Two sample windows are registered at the end.
 */
#include "mainwindow/finestre/frmFissaRif.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/TestiRiferimenti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The parent owns the label. Word wrap lets a long text grow in height instead of forcing the
// dialog to be wide.
QLabel* Etichetta(QWidget* genitore, const QString& nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    l->setWordWrap(true);
    return l;
}

} // namespace

// CustomizeWindowHint with only the title hint leaves the title bar without a close button, so the
// normal ways out are the bottom buttons and Esc, which goes through reject().
frmFissaRif::frmFissaRif(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmFissaRif"));
    setWindowTitle(TestiRiferimenti::Didascalia);

    auto* principale = new QVBoxLayout(this);
    lbLavoro_ = Etichetta(this, QStringLiteral("lbLavoro"));
    lbLavoro_->setStyleSheet(QStringLiteral("font-weight: bold; background: #ffffe0; padding: 3px;"));
    principale->addWidget(lbLavoro_);

    auto* corpo = new QHBoxLayout;
    // The project side.
    auto* progetto = new QVBoxLayout;
    auto* label1 = Etichetta(this, QStringLiteral("Label1"), TestiRiferimenti::EtichettaProgetto);
    label1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    progetto->addWidget(label1);
    lbProgetto_ = Etichetta(this, QStringLiteral("lbProgetto"));
    lbProgetto_->setStyleSheet(
        QStringLiteral("background: #ffff00; font-weight: bold; padding: 3px 8px; border: 1px solid gray;"));
    lbProgetto_->setAlignment(Qt::AlignCenter);
    progetto->addWidget(lbProgetto_);
    listaP_ = new QListWidget(this);
    listaP_->setObjectName(QStringLiteral("ListaP"));
    listaP_->setMinimumHeight(TwipsInPixel(1200));
    progetto->addWidget(listaP_, 1);
    // The position in cmdAssegna_ is also the argument of cmdAssegna_Click: 0 takes the project
    // from listaP_, 1 gives the reference project to a statement, 2 gives it the variant picked in
    // listaV_.
    cmdAssegna_[0] = PulsanteDialogo(this, QStringLiteral("cmdAssegna(0)"),
                                     QStringLiteral("ASSEGNA come PROGETTO di\nRIFERIMENTO il Progetto Selezionato"));
    progetto->addWidget(cmdAssegna_[0]);
    corpo->addLayout(progetto, 3);

    // The statements side.
    auto* sal = new QGridLayout;
    label5_ = Etichetta(this, QStringLiteral("Label5"), TestiRiferimenti::AssegnaAlSal);
    label5_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    sal->addWidget(label5_, 0, 0, 1, 2);
    cmdAssegna_[1] =
        PulsanteDialogo(this, QStringLiteral("cmdAssegna(1)"), QStringLiteral("il Progetto di Riferimento"));
    cmdAssegna_[2] = PulsanteDialogo(this, QStringLiteral("cmdAssegna(2)"), QStringLiteral("La Variante Selezionata"));
    sal->addWidget(cmdAssegna_[1], 1, 0);
    sal->addWidget(cmdAssegna_[2], 1, 1);
    // The columns are the statement's name, the current choice and the choice as loaded. Only the
    // middle one changes after Carica, and cells cannot be edited by hand, so each change passes
    // through the rule functions.
    fGrid1_ = new QTableWidget(0, 3, this);
    fGrid1_->setObjectName(QStringLiteral("FGrid1"));
    fGrid1_->verticalHeader()->hide();
    fGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid1_->setColumnWidth(0, TwipsInPixel(900));
    fGrid1_->setColumnWidth(1, TwipsInPixel(2200));
    fGrid1_->horizontalHeader()->setStretchLastSection(true);
    fGrid1_->setMinimumWidth(TwipsInPixel(5200));
    sal->addWidget(fGrid1_, 2, 0, 1, 1);
    auto* varianti = new QVBoxLayout;
    label4_ = Etichetta(this, QStringLiteral("Label4"), TestiRiferimenti::ComputiVariante);
    label4_->setAlignment(Qt::AlignCenter);
    label4_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    varianti->addWidget(label4_);
    listaV_ = new QListWidget(this);
    listaV_->setObjectName(QStringLiteral("ListaV"));
    varianti->addWidget(listaV_, 1);
    sal->addLayout(varianti, 2, 1);
    label6_ = Etichetta(this, QStringLiteral("Label6"), TestiRiferimenti::NotaNessunCorpo);
    sal->addWidget(label6_, 3, 0, 1, 2);
    // Row 2 holds both the grid and the variants list, so the spare height goes to them and not to
    // the labels and buttons.
    sal->setRowStretch(2, 1);
    corpo->addLayout(sal, 5);
    principale->addLayout(corpo, 1);

    label3_ = Etichetta(this, QStringLiteral("Label3"), TestiRiferimenti::Guida);
    label3_->setStyleSheet(QStringLiteral("background: #ffffe0; padding: 4px;"));
    principale->addWidget(label3_);

    auto* fondo = new QHBoxLayout;
    cmdOK_[2] = PulsanteDialogo(this, QStringLiteral("cmdOK(2)"), QStringLiteral("Ripristina dati d'Origine"));
    cmdOK_[1] = PulsanteDialogo(this, QStringLiteral("cmdOK(1)"), QStringLiteral("&Annulla"));
    cmdOK_[0] = PulsanteDialogo(this, QStringLiteral("cmdOK(0)"), QStringLiteral("CONFERMA ed ESCE"));
    cmdOK_[0]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    fondo->addWidget(cmdOK_[2]);
    fondo->addStretch(1);
    fondo->addWidget(cmdOK_[1]);
    fondo->addWidget(cmdOK_[0]);
    principale->addLayout(fondo);

    // Both arrays have three buttons, so one loop serves them. The index is captured by value; a
    // reference to i would dangle once the loop ends.
    for (int i = 0; i < 3; ++i) {
        connect(cmdAssegna_[i], &QPushButton::clicked, this, [this, i] { cmdAssegna_Click(i); });
        connect(cmdOK_[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    }
    // A double click makes the item current before the signal arrives, so the handler for button 0
    // finds the right project.
    connect(listaP_, &QListWidget::itemDoubleClicked, this, [this] { cmdAssegna_Click(0); });
    resize(TwipsInPixel(11500), TwipsInPixel(9000));
}

// Fills the dialog from copies of its arguments, so edits never reach the caller's objects.
// Calling it again replaces the lists and the grid rows, but does not reset avvisato_.
void frmFissaRif::Carica(const QString& cartella, const StatoRiferimenti& stato, const ContestoConferma& contesto)
{
    cartella_ = cartella;
    stato_ = stato;
    contesto_ = contesto;
    lbLavoro_->setText(QStringLiteral("  ") + cartella);
    listaP_->clear();
    listaP_->addItems(stato.progetti);
    listaV_->clear();
    listaV_->addItems(stato.varianti);
    // A project that is not in the list gives -1, and the first row is made current instead. This
    // moves only the list's highlight: stato_.progetto keeps its value until the user assigns
    // another.
    const qsizetype scelto = stato.progetti.indexOf(stato.progetto);
    listaP_->setCurrentRow(scelto < 0 ? 0 : int(scelto));

    // Without statements the whole right side is hidden except label5_, which stays to show the
    // SenzaSal text, centred.
    const bool conSal = !stato.sal.isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(cmdAssegna_[1]), static_cast<QWidget*>(cmdAssegna_[2]), static_cast<QWidget*>(fGrid1_),
          static_cast<QWidget*>(listaV_), static_cast<QWidget*>(label4_), static_cast<QWidget*>(label6_)})
        w->setVisible(conSal);
    label5_->setText(conSal ? TestiRiferimenti::AssegnaAlSal : TestiRiferimenti::SenzaSal);
    label5_->setAlignment(conSal ? Qt::AlignLeft : Qt::AlignCenter);
    fGrid1_->setRowCount(int(stato.sal.size()));
    bool corpo = false;
    for (int i = 0; i < stato.sal.size(); ++i) {
        const RigaRiferimentoSal& r = stato.sal.at(i);
        // A row with corpo set differs in two ways: its leading character is Segno::SpazioFisso
        // instead of a plain space, and its background is coloured. One such row is enough to
        // switch the note in label6_.
        auto* nome = new QTableWidgetItem(QString(r.corpo ? Segno::SpazioFisso : QLatin1Char(' ')) + r.nome);
        if (r.corpo) {
            nome->setBackground(ColoreQB(11));
            corpo = true;
        }
        fGrid1_->setItem(i, 0, nome);
        // The empty item is needed: Mostra calls item(i, 1) and uses the result at once, and a
        // cell that was never set would return null.
        fGrid1_->setItem(i, 1, new QTableWidgetItem);
        fGrid1_->setItem(i, 2, new QTableWidgetItem(r.letto));
    }
    label6_->setText(corpo ? TestiRiferimenti::NotaCorpo : TestiRiferimenti::NotaNessunCorpo);
    if (conSal) {
        // salCorrente counts from 1, and zero or less selects the last statement. With 4
        // statements, 2 gives row 1, 9 is cut to 4 and gives row 3, and 0 also gives row 3.
        const int corrente = contesto.salCorrente > 0 ? qMin(contesto.salCorrente, int(stato.sal.size())) - 1
                                                      : int(stato.sal.size()) - 1;
        SelezionaRiga(corrente);
    }
    Mostra();
}

// Brings the widgets in line with stato_ after a load or an edit. It expects the grid to have one
// row for each entry of stato_.sal, as Carica builds it. The third header shows the project as
// loaded, above the choices as loaded.
void frmFissaRif::Mostra()
{
    lbProgetto_->setText(stato_.progetto);
    fGrid1_->setHorizontalHeaderLabels(
        {QStringLiteral("   Sal"), QStringLiteral("Computo di Riferimento"), stato_.progettoLetto});
    for (int i = 0; i < stato_.sal.size(); ++i) {
        QTableWidgetItem* voce = fGrid1_->item(i, 1);
        voce->setText(stato_.sal.at(i).scelto);
        QFont f = voce->font();
        // Bold marks a choice that differs from the loaded one. A row loaded with Progetto01 turns
        // bold when Variante01 is assigned, and plain again when Progetto01 is put back.
        f.setBold(stato_.sal.at(i).scelto != stato_.sal.at(i).letto);
        voce->setFont(f);
    }
    // This also decides what Esc does, because reject() looks at whether this button is enabled.
    cmdOK_[1]->setEnabled(stato_.modificato);
    cmdOK_[2]->setEnabled(stato_.modificato);
}

// Read from the label and not from stato_, because Annulla empties only the label: stato_ still
// holds the edits after a cancel.
QString frmFissaRif::Progetto() const
{
    return lbProgetto_->text();
}

// Gives -1 when no cell is current, as with a grid that has no rows.
int frmFissaRif::RigaCorrente() const
{
    return fGrid1_->currentRow();
}

void frmFissaRif::SelezionaRiga(int riga)
{
    fGrid1_->setCurrentCell(riga, 1);
}

// Applies one assignment to stato_ and then refreshes. Only a missing variant or an unknown index
// returns early, with stato_ untouched and nothing to redraw.
void frmFissaRif::cmdAssegna_Click(int indice)
{
    switch (indice) {
    case 0: {
        const QListWidgetItem* voce = listaP_->currentItem();
        if (voce)
            CambiaProgettoRiferimento(stato_, voce->text());
        listaP_->setFocus();
        break;
    }
    // No name is passed: the rule finds the reference project in stato_ itself.
    case 1: AssegnaProgettoAlSal(stato_, RigaCorrente()); break;
    case 2: {
        const QListWidgetItem* voce = listaV_->currentItem();
        // A list can have a current item that is not highlighted, for example after merely
        // receiving focus. Checking both keeps the user from assigning a variant that does not
        // look chosen.
        if (!voce || !voce->isSelected()) {
            Avvisa(this, TestiRiferimenti::NessunaVariante);
            return;
        }
        AssegnaVarianteAlSal(stato_, RigaCorrente(), voce->text());
        break;
    }
    default: return;
    }
    Mostra();
}

void frmFissaRif::cmdOK_Click(int indice)
{
    if (indice == 1) {
        Annulla();
        return;
    }
    // Restoring keeps the dialog open. Mostra then sets the two buttons again from
    // stato_.modificato.
    if (indice == 2) {
        RipristinaRiferimenti(stato_);
        Mostra();
        return;
    }
    // The row is written into a copy, so contesto_ stays as loaded and a later attempt takes the
    // row current at that time. With no current row, -1 becomes 0.
    ContestoConferma contesto = contesto_;
    contesto.rigaCorrente = qMax(0, RigaCorrente());
    const RisultatoConferma esito = ConfermaRiferimenti(stato_, contesto);
    // A verdict of Annulla turns the confirmation into a cancel, so Progetto() is empty
    // afterwards. Resta shows the message and leaves the edits in place for another try.
    switch (esito.esito) {
    case EsitoConferma::Annulla: Annulla(); return;
    case EsitoConferma::Accetta: accept(); return;
    case EsitoConferma::Resta: Avvisa(this, esito.messaggio); return;
    case EsitoConferma::Chiede:
        // Any answer except Annullato accepts. With Annullato the dialog stays open and the edits
        // are kept.
        if (ImpostaHelp(esito.messaggio, frmSoloHelp::SiNo, 0.7, 0.6, QString(), true, 0, this)
            != frmSoloHelp::Annullato)
            accept();
        return;
    }
}

// Empties the label before closing, so whoever waits for the dialog already finds Progetto()
// empty. The call names QDialog::reject because the override would come back here and recurse
// without end.
void frmFissaRif::Annulla()
{
    lbProgetto_->clear();
    QDialog::reject();
}

// With no changes Esc does nothing, and the dialog is left through the confirm button.
void frmFissaRif::reject()
{
    // Esc is "&Annulla", which is enabled only while there are changes.
    if (cmdOK_[1]->isEnabled())
        Annulla();
}

// Takes the last statement as the new one. If it is the only one, the text speaks of the reference
// project; with three statements whose last choice is Variante01, it says that bill was already
// assigned to the previous statement. Without statements nothing is shown.
void frmFissaRif::AvvisoNuovoSal()
{
    if (stato_.sal.isEmpty())
        return;
    const QString riferimento = QLatin1Char('"') + stato_.sal.last().scelto + QLatin1Char('"');
    const QString testo = TestiRiferimenti::NuovoSalInizio
        + (stato_.sal.size() == 1
               ? QStringLiteral("il Progetto di Riferimento ") + riferimento
               : QStringLiteral("il Computo ") + riferimento + QStringLiteral(", già assegnato al precedente SAL."))
        + TestiRiferimenti::NuovoSalFine;
    ImpostaHelp(testo, frmSoloHelp::SoloOk, 0.5, 0.4, QString(), true, 0, this);
}

void frmFissaRif::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentraForm(this);
    // avvisato_ limits the message to once per dialog object, even if it is hidden and shown
    // again.
    if (contesto_.nuovoSal && !avvisato_) {
        avvisato_ = true;
        // The zero timer waits for the event loop, so the message opens after the show event has
        // finished and not in the middle of it.
        QTimer::singleShot(0, this, &frmFissaRif::AvvisoNuovoSal);
    }
}

namespace {

// Builds a filled dialog without a parent, so the receiver of the pointer has to own it. Only i ==
// 1, Sal_02, is marked as corpo, which brings out the coloured row and the matching note.
frmFissaRif* FinestraDimostrativa(bool conSal)
{
    auto* f = new frmFissaRif;
    StatoRiferimenti s;
    s.progetto = s.progettoLetto = QStringLiteral("Progetto01");
    s.progetti = {QStringLiteral("Progetto01"), QStringLiteral("Progetto02")};
    if (conSal) {
        s.varianti = {QStringLiteral("Variante01"), QStringLiteral("Variante02")};
        const char* riferimenti[] = {"Progetto01", "Progetto01", "Variante01", "Variante01"};
        for (int i = 0; i < 4; ++i) {
            RigaRiferimentoSal r;
            r.nome = QStringLiteral("Sal_0%1").arg(i + 1);
            r.letto = r.scelto = QString::fromLatin1(riferimenti[i]);
            r.corpo = i == 1;
            s.sal << r;
        }
    }
    f->Carica(QStringLiteral("/home/utente/Lavori/Scuola_Vlm"), s, ContestoConferma());
    // Runs a real assignment on the row Carica made current, so the sample passes through the
    // rules and Mostra just as a click would.
    if (conSal)
        f->cmdAssegna_Click(1);
    return f;
}

// The variable exists for its initialiser, which registers both samples during static
// initialisation. The inner lambdas build a window only when they are called.
[[maybe_unused]] const bool registrate = [] {
    RegistraFinestra(QStringLiteral("frmFissaRif"), []() -> QWidget* { return FinestraDimostrativa(true); });
    RegistraFinestra(QStringLiteral("frmFissaRif.SenzaSal"), []() -> QWidget* { return FinestraDimostrativa(false); });
    return true;
}();

} // namespace
