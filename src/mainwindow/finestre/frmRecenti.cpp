/*
 * Shows the recently opened bills in a sortable table and hands the chosen one to the main window.
 * Carica() keeps the full path in hidden column 0 and a date key in hidden column 5, so opening
 * and sorting work on these and not on the texts shown. Enter, the double click and the numbered
 * buttons all end in cmdOK_Click(), which checks the choice again. The choice then travels in two
 * globals: PercorsoCorrente is set first, the dialog closes, ModoScambio becomes Modo::Recente,
 * and the main window's mnuFApre_Click() runs last.
 */
#include "mainwindow/finestre/frmRecenti.h"

#include "core/ComputiRecenti.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Creation date when the file system keeps it, else the last change.
QDateTime DataFile(const QFileInfo& info)
{
    const QDateTime nascita = info.birthTime();
    return nascita.isValid() ? nascita : info.lastModified();
}

} // namespace

frmRecenti::frmRecenti(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecenti"));
    setWindowTitle(QStringLiteral("Lista Computi Recenti"));

    auto* colonna = new QVBoxLayout(this);
    auto* nota = new QLabel(
        QStringLiteral("Utilizzare questa lista per individuare rapidamente gli ultimi computi elaborati (fino a un "
                       "massimo di 20) e di aprirli. Per l'apertura utilizzare gli appositi comandi (vedi \"?\" per "
                       "maggiori dettagli) oppure con Invio o con il Doppio Clic. N.B.: Con invio o doppio click il "
                       "computo viene aperto in modo normale."),
        this);
    nota->setObjectName(QStringLiteral("Label1"));
    nota->setWordWrap(true);
    colonna->addWidget(nota);

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setRootIsDecorated(false);
    lista_->setAllColumnsShowFocus(true);
    lista_->setUniformRowHeights(true);
    lista_->setColumnCount(6);
    lista_->setHeaderLabels({QString(), QStringLiteral("Percorso"), QStringLiteral("Lavoro"), QStringLiteral("Computo"),
                             QStringLiteral("modificato"), QString()});
    // A width of 0 marks a column to hide: column 0 holds the full path and column 5 the sort key
    // of the date.
    const int larghezze[6] = {0, 4000, 2200, 1000, 1000, 0};
    for (int c = 0; c < 6; ++c) {
        lista_->setColumnWidth(c, TwipsInPixel(larghezze[c]));
        lista_->setColumnHidden(c, larghezze[c] == 0);
    }
    lista_->header()->setSectionsClickable(true);
    lista_->header()->setStretchLastSection(false);
    lista_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(lista_->header(), &QHeaderView::sectionClicked, this, &frmRecenti::OrdinaColonna);
    // Enter and the double click open the bill.
    connect(lista_, &QTreeWidget::activated, this, [this] { cmdOK_Click(0); });
    colonna->addWidget(lista_, 1);

    auto* pulsanti = new QHBoxLayout;
    const QString didascalie[5] = {
        QStringLiteral("APRE"), QStringLiteral("Apre Rileggendo gli Articoli da Tariffe"),
        QStringLiteral("Apre Esistenti\nCrea Nuovi Lavori e/o Computi\nProgetto di Riferimento"),
        QStringLiteral("Azzera la lista dei Files recenti"), QStringLiteral("?")};
    const ServiziFinestre& c = Servizi();
    const bool apre = AperturaDisponibile(false);
    // Same order as the captions and as the cases of cmdOK_Click(). Button 1 needs two things, the
    // opening and the service that reads the price lists again.
    const bool abilitati[5] = {apre, apre && bool(c.RileggeTariffeAllApertura), GestioneFileDisponibile(), true,
                               bool(c.NoteApertura)};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(didascalie[i], this);
        b->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        b->setEnabled(abilitati[i]);
        // A push button in a dialog is auto-default unless told otherwise, and Enter would then
        // press the focused button instead of opening the selected bill.
        b->setAutoDefault(false);
        if (i == 4)
            b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
        pulsanti->addWidget(b, i == 4 ? 0 : 1);
    }
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    annulla->setAutoDefault(false);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    pulsanti->addWidget(annulla);
    colonna->addLayout(pulsanti);

    resize(TwipsInPixel(9600), TwipsInPixel(5000));
    Carica(ElencoComputiRecenti);
}

// Fills the table again from scratch. A path whose file is gone keeps its row, with empty date and
// key; cmdOK_Click() refuses it later.
void frmRecenti::Carica(const QStringList& percorsi)
{
    lista_->clear();
    for (const QString& percorso : percorsi) {
        const QFileInfo info(percorso);
        QString dataFile;
        QString chiave;
        if (info.exists()) {
            const QDateTime quando = DataFile(info);
            dataFile = quando.toString(QStringLiteral("dd/MM/yyyy"));
            // Year first, so that the order of the texts is the order of the dates: 3 February
            // 2015 is shown as 03/02/2015 but sorted as 20150203.
            chiave = quando.toString(QStringLiteral("yyyyMMdd"));
        }
        // The path split at its last two separators: folder of the work, work, bill.
        const int ultimo = percorso.lastIndexOf(QLatin1Char('/'));
        // With "C:/Lavori/Scuola/Progetto01" the separators are at 9 and 16, which gives
        // "C:/Lavori", "Scuola" and "Progetto01". A path without separators goes whole into column
        // 3.
        const int penultimo = ultimo > 0 ? percorso.lastIndexOf(QLatin1Char('/'), ultimo - 1) : -1;
        auto* voce = new QTreeWidgetItem(lista_);
        voce->setText(0, percorso);
        voce->setText(1, penultimo >= 0 ? percorso.left(penultimo) : QString());
        voce->setText(2, ultimo >= 0 ? percorso.mid(penultimo + 1, ultimo - penultimo - 1) : QString());
        voce->setText(3, ultimo >= 0 ? percorso.mid(ultimo + 1) : percorso);
        voce->setText(4, dataFile);
        voce->setText(5, chiave);
        voce->setToolTip(1, percorso);
    }
    // The designed widths, wider where the texts need it.
    const int larghezze[5] = {0, 4000, 2200, 1000, 1000};
    // Column 1 is left out because it stretches over the space that remains.
    for (int c = 2; c <= 4; ++c) {
        lista_->resizeColumnToContents(c);
        lista_->setColumnWidth(c, qMax(lista_->columnWidth(c) + 12, TwipsInPixel(larghezze[c])));
    }

    // Centred across, 350 twips above the middle.
    CentraForm(this, 0, -350);
}

// One direction serves all columns: it starts false, so the first click sorts ascending and the
// next descending, even on another column. A click on the date sorts by the key in column 5.
void frmRecenti::OrdinaColonna(int colonna)
{
    crescente_ = !crescente_;
    lista_->sortItems(colonna == 4 ? 5 : colonna, crescente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// PercorsoCorrente must be set already. The mode has to be in place before mnuFApre_Click(), which
// tests it at once.
void frmRecenti::Apre()
{
    frmMDI* principale = FinestraPrincipale();
    close();
    ModoScambio = Modo::Recente;
    if (principale)
        principale->mnuFApre_Click();
}

void frmRecenti::cmdOK_Click(int indice)
{
    switch (indice) {
    case 0:
    case 1: {
        const ServiziFinestre& c = Servizi();
        // The keys and the double click get here without passing through a button, so its disabled
        // state is no protection.
        if (!AperturaDisponibile(false) || (indice == 1 && !c.RileggeTariffeAllApertura))
            return;
        QTreeWidgetItem* voce = lista_->currentItem();
        // The current row may exist without being selected, so both are tested.
        if (!voce || !voce->isSelected()) {
            Avvisa(this, QStringLiteral("Nessun file selezionato."));
            return;
        }
        // A bill deleted or renamed since the list was read opens nothing, as from the File menu.
        if (!QFileInfo(voce->text(0)).isFile()) {
            Avvisa(this, QStringLiteral("Il file è stato eliminato o rinominato !"));
            return;
        }
        PercorsoCorrente = voce->text(0);
        if (indice == 1)
            c.RileggeTariffeAllApertura();
        Apre();
        break;
    }
    case 2:
        if (GestioneFileDisponibile()) {
            frmMDI* principale = FinestraPrincipale();
            close();
            if (principale)
                principale->mnuFApre_Click();
        }
        break;
    case 3:
        if (!ChiedeConferma(this, QStringLiteral("Si vuole veramente azzerare la lista dei Files Recenti ?")))
            return;
        // The stored list, the table and the File menu are emptied together; the empty list also
        // hides the menu entries.
        AzzeraRecenti();
        lista_->clear();
        if (frmMDI* principale = FinestraPrincipale())
            principale->MostraRecenti({});
        close();
        break;
    case 4:
        if (Servizi().NoteApertura)
            Servizi().NoteApertura(QString());
        break;
    default: break;
    }
}

void frmRecenti::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        cmdOK_Click(0);
        return;
    }
    // Delete runs the command of button 2, the management of works and bills. No row is removed by
    // it.
    if (evento->key() == Qt::Key_Delete && lista_->hasFocus()) {
        cmdOK_Click(2);
        return;
    }
    QDialog::keyPressEvent(evento);
}

VELMIRAN_REGISTRA_FINESTRA(frmRecenti)
