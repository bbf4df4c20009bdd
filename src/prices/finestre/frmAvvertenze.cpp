/*
 * Shows the notes that come with a price list as a tree of chapters and pages beside a text view,
 * and prints one page or all of them. Carica fills nodi_ and, at the same indexes, the tree items
 * in voci_; SelezionaNodo then turns a node into a page and records it in mostrato_, which
 * printing the current page relies on. Both print commands write a temporary document and pass it
 * to Offre. MostraAvvertenze opens the window only when Carica has found pages.
 */
#include "prices/finestre/frmAvvertenze.h"

#include "prices/ricerca/RicercaPrezzi.h"

#include "core/finestre/Finestre.h"
#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The screenshot shows the notes of the first shipped tariff that has any.
[[maybe_unused]] const bool registrata_frmAvvertenze = RegistraFinestra(QStringLiteral("frmAvvertenze"), []() -> QWidget* {
    auto* f = new frmAvvertenze;
    Messaggi messaggi;
    if (ListaTariffeInstallate.isEmpty())
        CaricaPrezzari(messaggi);
    for (const QString& voce : std::as_const(ListaTariffeInstallate)) {
        // Each entry is Tab-separated, with the tariff in its first field.
        const QString tariffa = voce.section(QLatin1Char('\t'), 0, 0);
        if (HaPagine(AlberoAvvertenze(tariffa))) {
            f->Carica(tariffa, QString());
            break;
        }
    }
    return f;
});
} // namespace

frmAvvertenze::frmAvvertenze(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmAvvertenze"));
    setWindowTitle(QStringLiteral("Avvertenze"));
    setModal(true);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setItemsExpandable(false);
    TreeView1->setRootIsDecorated(false);
    RichTextBox1 = new QTextBrowser(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    cmdChiude = new QPushButton(QStringLiteral("Chiude"), this);
    cmdChiude->setObjectName(QStringLiteral("cmdChiude"));
    cmdStampa = new QPushButton(QStringLiteral("Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    mnuStampa = new QMenu(QStringLiteral("Stampa"), this);
    mnuStampa->setObjectName(QStringLiteral("mnuStampa"));
    QAction* corrente = mnuStampa->addAction(QStringLiteral("Stampa solo le Avvertenze correnti"));
    corrente->setObjectName(QStringLiteral("mnuStampaCorrente"));
    QAction* tutte = mnuStampa->addAction(QStringLiteral("Stampa Tutte le Avvertenze del prezzario"));
    tutte->setObjectName(QStringLiteral("mnuStampaTutte"));
    // With a menu set, pressing the button opens the menu, so only the two actions need
    // connecting.
    cmdStampa->setMenu(mnuStampa);
    auto* titolo = new QLabel(this);
    titolo->setObjectName(QStringLiteral("Label1"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(titolo, 1);
    barra->addWidget(cmdStampa);
    barra->addWidget(cmdChiude);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(TreeView1, 1);
    corpo->addWidget(RichTextBox1, 3);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(barra);
    principale->addLayout(corpo, 1);
    resize(900, 600);

    connect(cmdChiude, &QPushButton::clicked, this, &QDialog::accept);
    connect(corrente, &QAction::triggered, this, &frmAvvertenze::StampaCorrente);
    connect(tutte, &QAction::triggered, this, &frmAvvertenze::StampaTutte);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* voce) {
        // selezione_ is true while SelezionaNodo shows its message or moves the current item, so a
        // click arriving meanwhile is ignored. An item not in voci_ would give -1, which
        // SelezionaNodo rejects.
        if (!selezione_)
            SelezionaNodo(static_cast<int>(voci_.indexOf(voce)));
    });
    // The tree always stays open.
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* voce) { voce->setExpanded(true); });
}

void frmAvvertenze::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (const QScreen* schermo = screen()) {
        const QRect area = schermo->availableGeometry();
        // Takes 80% of the usable screen at every show, replacing the constructor's size: 1920 by
        // 1040 gives 1536 by 832. The resize comes before the move because centring uses the new
        // size.
        resize(area.width() * 8 / 10, area.height() * 8 / 10);
        move(area.center() - rect().center());
    }
}

// Fills the tree for a tariff and opens its starting page. Returns false when there are no pages;
// the tree and titles are set by then, but no page is selected.
bool frmAvvertenze::Carica(const QString& tariffa, const QString& percorsoArchivio)
{
    tariffa_ = tariffa;
    nodi_ = AlberoAvvertenze(tariffa);
    TreeView1->clear();
    // Clearing the tree deletes its items, so the pointers kept here must go with them.
    voci_.clear();
    for (const NodoAvvertenze& n : std::as_const(nodi_)) {
        // A node's parent must come before it in nodi_, since its item is looked up among those
        // already made.
        auto* voce = n.genitore < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(voci_.at(n.genitore));
        voce->setText(0, n.testo);
        voce->setData(0, Qt::UserRole, n.chiave);
        voce->setIcon(0, style()->standardIcon(n.Pagina() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
        voci_ << voce;
    }
    TreeView1->expandAll();
    setWindowTitle(QStringLiteral("AVVERTENZE Prezzario ") + tariffa);
    if (QLabel* titolo = findChild<QLabel*>(QStringLiteral("Label1")))
        titolo->setText(QStringLiteral("AVVERTENZE Prezzario ") + tariffa);
    if (!HaPagine(nodi_))
        return false;
    // Without this reset, a page with the same index as the one last shown would count as already
    // on view and not be loaded.
    mostrato_ = -1;
    SelezionaNodo(PaginaIniziale(nodi_, percorsoArchivio));
    return true;
}

void frmAvvertenze::SelezionaNodo(int nodo)
{
    if (nodo < 0 || nodo >= nodi_.size() || nodo == mostrato_)
        return;
    // A chapter leads to a page of its own, and the tree selection moves to that page. If it has
    // none, the user is told and the selection returns to the page still shown.
    const int pagina = PaginaDelCapitolo(nodi_, nodo);
    selezione_ = true;
    if (pagina < 0) {
        Avvisa(this, MessaggioSenzaAvvertenze(nodi_.at(nodo).chiave));
        if (mostrato_ >= 0)
            TreeView1->setCurrentItem(voci_.at(mostrato_));
        selezione_ = false;
        return;
    }
    mostrato_ = pagina;
    TreeView1->setCurrentItem(voci_.at(pagina));
    selezione_ = false;
    QByteArray byte;
    QString errore;
    RichTextBox1->clear();
    // The view is already cleared, so a failed read puts the error text where the page would be.
    if (!LeggeFileByte(nodi_.at(pagina).file, byte, &errore)) {
        RichTextBox1->setPlainText(errore);
        return;
    }
    // The format is judged from the bytes, not the file's extension; what isn't RTF is shown as
    // Windows-1252 text.
    if (EDocumentoRtf(byte))
        RtfInDocumento(byte, *RichTextBox1->document(), &errore);
    else
        RichTextBox1->setPlainText(DaCp1252(byte));
}

void frmAvvertenze::Offre(const QString& temporaneo)
{
    // Not tied to a bill while offered: the current bill and slot come back afterwards.
    ConservaValore<QString> percorso(PercorsoCorrente);
    ConservaValore<int> slot(SlotCorrente);
    PercorsoCorrente.clear();
    SlotCorrente = 0;
    const QString cartella = UnisciPercorso(CartellaProgramma(), QStringLiteral("PrezzariDoc"));
    // Runs while the two globals are cleared; ConservaValore puts them back when this method
    // returns.
    OffreDocumento(this, temporaneo,
                   NomeFileProposto(cartella, QStringLiteral("Avvertenze ") + tariffa_, QStringLiteral(".rtf")));
}

void frmAvvertenze::StampaCorrente()
{
    if (mostrato_ < 0)
        return;
    QByteArray byte;
    QString errore;
    const QString temporaneo = NuovoDocumentoTemporaneo();
    // Copies the page's bytes into a temporary file, so what is offered is not the price list's
    // own file. If reading fails, nothing is written.
    if (!LeggeFileByte(nodi_.at(mostrato_).file, byte, &errore) || !ScriveFileAtomico(temporaneo, byte, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    Offre(temporaneo);
}

// Compiles the whole tree into one RTF document, whichever page is on view.
void frmAvvertenze::StampaTutte()
{
    CursoreAttesa attesa;
    RtfScrittore documento;
    CompilaAvvertenze(nodi_, documento);
    QString temporaneo;
    Messaggi messaggi;
    const bool scritto = ScriveDocumentoTemporaneo(documento, temporaneo, messaggi);
    // Ends the wait cursor before any message or dialog appears. Messages are shown whether or not
    // the document was written, but only a written one is offered.
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    if (scritto)
        Offre(temporaneo);
}

void MostraAvvertenze(QWidget* genitore)
{
    frmAvvertenze finestra(genitore);
    // Loading before opening means a tariff without notes gets just the message and the window
    // never appears.
    if (!finestra.Carica(TariffaCorrente, PercorsoTariffa)) {
        Avvisa(genitore, QStringLiteral("L'archivio selezionato non comprende \"Note Particolari e/o Avvertenze\"."));
        return;
    }
    EseguiDialogo(finestra);
}
