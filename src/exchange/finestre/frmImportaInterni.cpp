/*
 * Shows the internal prices of a work after an import, with the articles set aside at the left and
 * the archive at the right, and brings back the user's decision as a SceltaInterni.
 * MostraImportaInterni is the way in: it fills the window through Carica, runs it modally and
 * reads the choice. The buttons write nothing to disk; they only change scelta_, which the caller
 * receives when the window is accepted. Any other way of closing gives the fixed value for a
 * cancelled window.
 */
#include "exchange/finestre/frmImportaInterni.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchiviLavoro.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Didascalia = QStringLiteral("Gestione Archivio Prezzi Interni dopo l'Importazione da PWE");
const QString TestoIN2 = QStringLiteral(
    "Salva gli Articoli nella Lista a Sinistra nel file \"0_In2\" consultabile dalla procedura \"Inserimento e/o "
    "Gestione Articoli\"");
const QString Sovrascrive = QStringLiteral("Un File 0_In2 già esiste. Lo si vuole sovrascrivere ?");

const QString Aiuto = QStringLiteral(
    "GESTIONE ARCHIVIO PREZZI INTERNI AGGIORNATO A SEGUITO DELLA OPERAZIONE DI IMPORT DA FILE PWE\n\n"
    "LA LISTA A DESTRA contiene tutti i Prezzi Interni del Lavoro selezionato più gli Articoli letti nel file PWE il "
    "cui codice non è associabile ai Tariffari selezionati dall 'utente\n"
    "Per aggiornare questa lista il programma seleziona gli Articoli da inserire tra i Prezzi Interni e ne confronta "
    "il "
    "codice con quelli già in archivio. In caso di uguaglianza scarta gli articoli importati e mantiene gli "
    "esistenti.\n"
    "Si consiglia di verificare che non vi siano articoli appartenenti ad una delle tariffe selezionate. Cosa "
    "possibile "
    "se il codice nel file di origine è scritto in modo MOLTO difforme rispetto a quello di tariffa. Nel caso, "
    "volendo, "
    "si dovrà provvedere con sostituzioni dal Foglio di Lavoro e poi eleminare dai Prezzi_Interni.\n\n"
    "EVENTUALI ARTICOLI SCARTATI, o doppioni, sono elecati nella LISTA A SINISTRA.\n"
    "Nessuna operazione è consentita in questo contesto.\n"
    "Tuttavia, per consentire all'utente di potere disporre anche degli Articoli scartati, per adattamenti o altro, SE "
    "PRESENTI viene offerta la possibilità di salvarli in un file speciale a cui viene dato il nome \"0_in2\". Questo "
    "file sarà consultabile come un normale archivio di Prezzi Interni appartenenti ad Altri Lavori. Infatti, se "
    "presente, può essere aperto grazie al Pulsante \"0_In2\" che compare quando si seleziona \"Prezzi Interni\" nella "
    "lista delle Tariffe  della procedura \"Inserimento e/o Gestione Articoli\".\n"
    "Questo pulsante comparirà, sulla sinistra, sotto la lista delle Tariffe.\n"
    "A differenza dei Prezzi Interni di Altri Lavori il file \"0_In2\" potrà essere editato e anche eliminato, sempre "
    "dalla procedura \"Inserimento e/o Gestione Articoli\".");

// Both grids have the same three columns: code, tail and text. The tail is filled by Riempie but
// hidden, and the text column takes the remaining width. Lines do not wrap, so a long text is cut
// in its cell and read in full from the tooltip.
QTableWidget* GrigliaInterni(QWidget* genitore, const QString& nome)
{
    auto* g = new QTableWidget(0, 3, genitore);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels({QStringLiteral("Codice"), QString(), QStringLiteral("Testo")});
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setColumnWidth(0, TwipsInPixel(1300));
    g->setColumnHidden(1, true);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setFixedHeight(TwipsInPixel(300));
    g->setWordWrap(false);
    return g;
}

} // namespace

// The title bar is asked for without a close button, so the window is left through O.K., Annulla
// or Esc. Esc and Annulla both pass through reject below, which resets the choice.
frmImportaInterni::frmImportaInterni(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmImportaInterni"));
    setWindowTitle(Didascalia);
    FGrid1 = GrigliaInterni(this, QStringLiteral("FGrid1"));
    FGrid2 = GrigliaInterni(this, QStringLiteral("FGrid2"));
    cmdIN2 = PulsanteDialogo(this, QStringLiteral("cmdIN2"), TestoIN2);
    cmdIN2->setToolTip(QStringLiteral("Aggiunge Archivio Materiali"));
    cmdIN2->setStyleSheet(QStringLiteral("text-align: center; padding: 2px;"));
    cmdAnnulla = PulsanteDialogo(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    cmdOK = PulsanteDialogo(this, QStringLiteral("cmdOK"), QStringLiteral("&O.K."));
    cmdAiuto = PulsanteDialogo(this, QStringLiteral("cmdAiuto"), QStringLiteral("?\n?\n?\n?\n?"));
    QFont grande = font();
    grande.setPointSize(24);
    grande.setBold(true);
    cmdAiuto->setFont(grande);
    cmdAiuto->setFixedWidth(TwipsInPixel(600));
    // The help button stands between the two grids and stretches to their full height, with its
    // question marks one under the other in a narrow column.
    cmdAiuto->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    for (QPushButton* b : {cmdAnnulla, cmdOK})
        b->setFixedWidth(TwipsInPixel(1300));

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(cmdIN2);
    sinistra->addWidget(FGrid1, 1);
    auto* destra = new QVBoxLayout;
    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    comandi->addWidget(cmdAnnulla);
    comandi->addWidget(cmdOK);
    destra->addLayout(comandi);
    destra->addWidget(FGrid2, 1);
    auto* principale = new QHBoxLayout(this);
    principale->addLayout(sinistra, 1);
    principale->addWidget(cmdAiuto);
    principale->addLayout(destra, 1);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmImportaInterni::reject);
    connect(cmdIN2, &QPushButton::clicked, this, &frmImportaInterni::cmdIN2_Click);
    connect(cmdAiuto, &QPushButton::clicked, this, &frmImportaInterni::cmdAiuto_Click);
}

// Fills a grid from the start, one row per article; an empty list leaves it without rows. The
// table owns the items and deletes those it replaces.
void frmImportaInterni::Riempie(QTableWidget* griglia, const QList<ArticoloInterno>& articoli)
{
    griglia->setRowCount(int(articoli.size()));
    for (int r = 0; r < articoli.size(); ++r) {
        const ArticoloInterno& a = articoli.at(r);
        QString testo = a.testo;
        // Line breaks become blanks so that the text fits on one line: a pair of AcapoTesto gives
        // a single blank, as does a CR LF or a 0x05. "Scavo\r\nin roccia" is shown as "Scavo in
        // roccia". The work is done on a copy, so the article keeps its breaks.
        testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral(" "));
        testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        testo.replace(QChar(0x05), QLatin1Char(' '));
        griglia->setItem(r, 0, new QTableWidgetItem(a.codice));
        griglia->setItem(r, 1, new QTableWidgetItem(a.coda));
        auto* cella = new QTableWidgetItem(testo);
        cella->setToolTip(testo);
        griglia->setItem(r, 2, cella);
    }
}

// Has to be called before the window is shown. It resets the choice and keeps the work folder,
// which cmdIN2_Click needs to look for an earlier file.
void frmImportaInterni::Carica(const UnioneInterni& unione, const QString& cartellaLavoro)
{
    cartella_ = cartellaLavoro;
    scelta_ = SceltaInterni();
    Riempie(FGrid1, unione.scartati);
    Riempie(FGrid2, unione.archivio);
    // Nothing set aside: nothing to keep.
    cmdIN2->setVisible(!unione.scartati.isEmpty());
}

void frmImportaInterni::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The work area of the screen, the title bar included; a window the user does not move.
    if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        // Height kept for the title bar: resize sets the inside of the window, while move places
        // its frame. On an area of 1920 by 1040 the inside becomes 1920 by 1010, and the frame
        // starts at the top left corner.
        constexpr int Titolo = 30;
        resize(area.width(), area.height() - Titolo);
        move(area.topLeft());
    }
}

// Throws away a request already made with cmdIN2: pressing that button and then Annulla saves
// nothing through the choice returned. MostraImportaInterni returns the same value on its own, so
// the two places have to stay alike.
void frmImportaInterni::reject()
{
    scelta_ = SceltaInterni{true, false};
    QDialog::reject();
}

// Only records that the articles set aside are to be kept; no file is written here. If the work
// folder already has such a file the user must agree to replace it, and a no leaves both the
// choice and the button as they were, so it can be pressed again.
void frmImportaInterni::cmdIN2_Click()
{
    const QString esistente = TrovaPercorso(UnisciPercorso(cartella_, NomiArchiviLavoro::Interni2));
    if (!esistente.isEmpty() && !ChiedeConferma(this, Sovrascrive))
        return;
    scelta_.salvaScartati = true;
    // The disabled button shows that the request is taken. It cannot be withdrawn singly; Annulla
    // drops it together with the rest.
    cmdIN2->setEnabled(false);
}

void frmImportaInterni::cmdAiuto_Click()
{
    Avvisa(this, Aiuto);
}

// The choice is returned by value, so it outlives the window, which is destroyed on return. In
// frmImporta this runs in the middle of an import, which waits for the answer.
SceltaInterni MostraImportaInterni(QWidget* genitore, const UnioneInterni& unione, const QString& cartellaLavoro)
{
    frmImportaInterni finestra(genitore);
    finestra.Carica(unione, cartellaLavoro);
    if (EseguiDialogo(finestra) != QDialog::Accepted)
        return SceltaInterni{true, false};
    return finestra.Scelta();
}

namespace {
// Shown with two articles set aside and an archive of four.
[[maybe_unused]] const bool registrata_frmImportaInterni = RegistraFinestra(QStringLiteral("frmImportaInterni"), []() -> QWidget* {
    auto* f = new frmImportaInterni;
    const QString pi(Segno::Prezzo);
    UnioneInterni u;
    // The two codes set aside, "NP.1" and "E.05", appear in the archive below as "np.1" and
    // "e.05", so the sample shows doubles that differ only in case. Their tails hold one price,
    // those of the archive two, parted by a slash.
    u.scartati = {
        {QStringLiteral("NP.1"), QStringLiteral(" Q.li") + pi + QStringLiteral("7.50"),
         QStringLiteral("Demolizione speciale con mezzi")},
        {QStringLiteral("E.05"), QStringLiteral(" Mc") + pi + QStringLiteral("12.00"), QStringLiteral("Scavo")}};
    u.archivio = {{QStringLiteral("np.1"), QStringLiteral(" Q.li") + pi + QStringLiteral("9.00/8.00"),
                   QStringLiteral("Demolizione esistente")},
                  {QStringLiteral("e.05"), QStringLiteral(" Mc") + pi + QStringLiteral("11.00/11.00"),
                   QStringLiteral("Scavo esistente")},
                  {QStringLiteral("EL.5"), QStringLiteral(" Ml") + pi + QStringLiteral("3.13/3.13"),
                   QStringLiteral("Cavo speciale")},
                  {QStringLiteral("S.20"), QStringLiteral(" ?") + pi + QStringLiteral("5.00/5.00"),
                   QStringLiteral("Articolo appartenente alla Tariffa \"Seconda Tariffa\".")}};
    // With two articles set aside Carica leaves cmdIN2 visible; an empty scartati would hide it.
    f->Carica(u, QString());
    return f;
});
} // namespace
