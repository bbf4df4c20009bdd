/*
 * Shows the stored blocks of removed rows one at a time and pastes the visible one back through a
 * callback. MostraRecupero checks that there is something to recover, sets Recupera and runs the
 * dialog. The store, not the window, keeps the position: the arrow buttons move it and
 * MostraBlocco redraws from it. cmdOK_Click takes a block out of the store only after the callback
 * reports success.
 */
#include "worksheet/finestre/frmRecupero.h"

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"
#include "worksheet/operazioni/BloccoRighi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The ordinary window works on the shared store, so what it consumes is gone for later windows
// too.
frmRecupero::frmRecupero(QWidget* parent)
    : frmRecupero(DepositoBlocchi(), parent)
{
}

// Only the address of the store is kept, so the store must outlive the window.
frmRecupero::frmRecupero(BlocchiEliminati& deposito, QWidget* parent)
    : QDialog(parent)
    , deposito_(&deposito)
{
    setObjectName(QStringLiteral("frmRecupero"));
    setWindowTitle(QStringLiteral("Recupero dati"));
    auto* colonna = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont grassetto = label1_->font();
    grassetto.setBold(true);
    label1_->setFont(grassetto);
    colonna->addWidget(label1_);

    griglia_ = new QTableWidget(this);
    griglia_->setObjectName(QStringLiteral("List1"));
    griglia_->setColumnCount(NumeroColonneVoci);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->verticalHeader()->setVisible(false);
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QStringList intestazioni;
    for (int c = 0; c < NumeroColonneVoci; ++c)
        intestazioni << QString::number(c);
    griglia_->setHorizontalHeaderLabels(intestazioni);
    // Widths of 1500 twips, the text column 3000; the number, mark and "=" columns hidden.
    for (int c = 0; c < NumeroColonneVoci; ++c)
        griglia_->setColumnWidth(c, c == 1 ? 200 : 100);
    // MostraBlocco fills these columns all the same, so a grid column number stays equal to the
    // position of the cell in the stored row.
    for (int c : {0, 2, 7})
        griglia_->setColumnHidden(c, true);
    griglia_->setMinimumSize(720, 300);
    colonna->addWidget(griglia_, 1);

    auto* pulsanti = new QHBoxLayout;
    // The position in this list is the index Command1_Click receives: 0 to 3 move through the
    // blocks, 4 opens the help.
    const char* frecce[] = {"I<", "<", ">", ">I", "?"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QLatin1String(frecce[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // Keeps Enter on the recovery button, which is the default, when an arrow button has the
        // focus.
        b->setAutoDefault(false);
        b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
    cmdOK_ = new QPushButton(QStringLiteral("Recupera il blocco visualizzato"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmRecupero::cmdOK_Click);
    pulsanti->addWidget(cmdOK_);
    cmdAnnulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla_->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla_->setAutoDefault(false);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
    pulsanti->addWidget(cmdAnnulla_);
    colonna->addLayout(pulsanti);
    // Done here as well as in showEvent, so the grid is already filled in a window that has not
    // been shown.
    deposito_->MostraUltimo();
    MostraBlocco();
}

frmRecupero::~frmRecupero() = default;

// Builds a window on a store of its own, independent of the shared one. The window has no parent,
// so the caller owns it.
frmRecupero* frmRecupero::Esempio()
{
    auto esempio = std::make_unique<BlocchiEliminati>();
    // Pads a row with empty cells up to NumeroColonneVoci and joins it with tabs, the form
    // MostraBlocco splits again.
    const auto riga = [](QStringList celle) {
        while (celle.size() < NumeroColonneVoci)
            celle << QString();
        return celle.join(QLatin1Char('\t'));
    };
    const QString f(Segno::Foglio);
    // The sample figures agree: 2 x 4.50 x 1.00 = 9.00 and 6.00 x 1.50 = 9.00 make the 18.00 of
    // the first row. An empty factor is left out of the product.
    esempio->Aggiunge({QStringLiteral("Scavi - 010101"),
                       {riga({QStringLiteral("   4"),
                              {},
                              QStringLiteral("E.01.010.a"),
                              QStringLiteral("12.40"),
                              QStringLiteral("1"),
                              QStringLiteral("7"),
                              QStringLiteral("m3"),
                              QStringLiteral("18.00")}),
                        riga({{},
                              QStringLiteral("Sezione A-A"),
                              f,
                              QStringLiteral("2"),
                              QStringLiteral("4.50"),
                              QStringLiteral("1.00"),
                              {},
                              QStringLiteral("="),
                              QStringLiteral("9.00")}),
                        riga({{},
                              QStringLiteral("Sezione B-B"),
                              f,
                              {},
                              QStringLiteral("6.00"),
                              QStringLiteral("1.50"),
                              {},
                              QStringLiteral("="),
                              QStringLiteral("9.00")})}});
    esempio->Aggiunge({QStringLiteral("Murature - 010102"),
                       {riga({{},
                              QStringLiteral("Muro di recinzione"),
                              f,
                              {},
                              QStringLiteral("12.00"),
                              QStringLiteral("0.30"),
                              QStringLiteral("2.00"),
                              QStringLiteral("="),
                              QStringLiteral("7.20")})}});
    auto* finestra = new frmRecupero(*esempio);
    // Moving the unique_ptr hands over ownership without moving the store itself, so the address
    // taken by the constructor stays valid, and the store now lasts as long as the window.
    finestra->proprio_ = std::move(esempio);
    return finestra;
}

void frmRecupero::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A show that comes while the help is up must not jump back to the last block. Any other show
    // recentres the window and starts again from the most recent position.
    if (dopoAiuto_) {
        dopoAiuto_ = false;
        return;
    }
    CentraForm(this);
    deposito_->MostraUltimo();
    MostraBlocco();
}

// A negative Visibile() means no block, and leaves an empty grid and label. Otherwise each stored
// row is split at its tabs; cells beyond the column count are dropped, and a short row leaves its
// last grid cells without an item. Setting the row count to 0 first discards the items of the
// block shown before.
void frmRecupero::MostraBlocco()
{
    const int i = deposito_->Visibile();
    griglia_->setRowCount(0);
    if (i < 0) {
        label1_->clear();
        return;
    }
    const BloccoEliminato& b = deposito_->Blocchi().at(i);
    label1_->setText(b.titolo);
    griglia_->setRowCount(int(b.righe.size()));
    for (int r = 0; r < b.righe.size(); ++r) {
        const QStringList celle = b.righe.at(r).split(QLatin1Char('\t'));
        for (int c = 0; c < NumeroColonneVoci && c < celle.size(); ++c)
            griglia_->setItem(r, c, new QTableWidgetItem(celle.at(c)));
    }
}

void frmRecupero::Command1_Click(int indice)
{
    if (indice == 4) {
        // The flag covers the time the help is open. It is lowered again afterwards because no
        // show event need have come to consume it, and a leftover flag would make the next real
        // show skip its refresh.
        dopoAiuto_ = true;
        ImpostaHelp(TestiRecupero::Aiuto(), frmSoloHelp::SoloOk, 0, 0, QString(), false, 0, this);
        dopoAiuto_ = false;
        return;
    }
    bool cambiato = false;
    switch (indice) {
    case 0: cambiato = deposito_->Primo(); break;
    case 1: cambiato = deposito_->Precedente(); break;
    case 2: cambiato = deposito_->Successivo(); break;
    case 3: cambiato = deposito_->Ultimo(); break;
    default: break;
    }
    // The grid is redrawn only when the store reports a move, so "<" on the first block costs
    // nothing. The focus returns to the grid in both cases.
    if (cambiato)
        MostraBlocco();
    griglia_->setFocus();
}

void frmRecupero::cmdOK_Click()
{
    const int i = deposito_->Visibile();
    // Calling an empty std::function throws, so a window without a paste callback does nothing
    // here.
    if (i < 0 || !Recupera)
        return;
    griglia_->hide();
    // The rows are held in a list of their own, so the callback does not depend on a reference
    // into the store while it runs.
    const QStringList righe = deposito_->Blocchi().at(i).righe;
    const bool incollato = Recupera(righe);
    griglia_->show();
    if (!incollato)
        return; // the block stays where it was
    // The index was read before the paste, so the callback must not reorder the store: Consuma
    // would then drop a different block.
    deposito_->Consuma(i);
    accept();
}

void MostraRecupero(QWidget* genitore, const std::function<bool(const QStringList&)>& recupera)
{
    // Checked before the window is built, so the user gets a message instead of an empty grid.
    if (!DepositoBlocchi().HaBlocchi()) {
        Avvisa(genitore, MessaggiBlocchi::NullaDaRecuperare);
        return;
    }
    frmRecupero finestra(genitore);
    // Has to be set before the dialog runs, since cmdOK_Click ignores the click without it.
    finestra.Recupera = recupera;
    EseguiDialogo(finestra);
}

QString TestiRecupero::Aiuto()
{
    return QStringLiteral(
        "PROCEDURA RECUPERO DATI ELIMINATI\r\n\r\n"
        "Utilizzare i tasti di Direzione per visualizzare i blocchi recuperabili.\r\n\r\n"
        "Fare clic su questi tasti per selezionare, nell'ordine da sinistra a destra:\r\n"
        "- il primo in lista\r\n- il Precedente (findex)\r\n- il successivo\r\n- l'ultimo\r\n\r\n"
        "Si avverte che il blocco sarà collocato NON nella posizione originaria, MA in corrispondenza della "
        "posizione attuale del cursore nel Foglio di Lavoro. Si consiglia pertanto di controllare bene la posizione "
        "di inserimento prima di effettuare l'operazione.\r\n"
        "Nel dubbio, scegliere \"Annulla\" per poi richiamare l'opzione di recupero.\r\n\r\n"
        "E' il caso di segnalare che la visualizzazione del blocco è in formato grezzo, così come creato dal "
        "programma.\r\n"
        "Per leggerlo meglio è possibile allargare le colonne passando e trascinando il mouse sul primo rigo della "
        "griglia.\r\n\r\n"
        "N.B.: L'etichetta sulla griglia riporta, solo a titolo informativo, il capitolo dal quale è stato estratto "
        "il blocco visualizzato. ");
}

namespace {
// Runs during static initialisation, before main. The factory registered is Esempio, so a window
// opened through the registry shows the sample blocks and cannot consume those of the shared
// store.
[[maybe_unused]] const bool registrataRecupero =
    RegistraFinestra(QStringLiteral("frmRecupero"), []() -> QWidget* { return frmRecupero::Esempio(); });
} // namespace
