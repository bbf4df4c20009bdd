/*
 * Shows the program's guide as a tree of topics beside a page browser, and offers the current page
 * or the whole guide as a document. Tree items, index nodes and the numbers in the visited list
 * share one numbering, with node 0 as the root, and corrente_ holds the node on show. Tree clicks,
 * links, the history list and the back and forward buttons all end in the browser's sourceChanged
 * signal, where NavigazioneCompletata updates titles, history and selection. StartingAddress has
 * to be set before Carica, which reads the index, builds the tree and opens the first topic.
 */
#include "core/finestre/frmGuida.h"

#include "core/Cartelle.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/Impostazioni.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/ServiziFinestre.h"
#include "core/ShellDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <algorithm>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString ArgomentoMancante = QStringLiteral("L'argomento selezionato non esiste oppure è stato rinominato\n"
                                                 "Reinstallare la Guida oppure contattare il fornitore.");

// The guide's pages are stored as Windows-1252 text: the browser reads them so.
class BrowserGuida : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int tipo, const QUrl& nome) override
    {
        // Only local pages are read here; images, style sheets and other addresses go to the base
        // class. Returning a QString matters, because QTextBrowser shows it as it is, while raw
        // bytes would go through its own choice of encoding. An unreadable page gives an empty
        // QVariant, meaning no document.
        if (tipo == QTextDocument::HtmlResource && nome.isLocalFile()) {
            QString testo;
            if (LeggeFileTesto(nome.toLocalFile(), testo))
                return testo;
            return QVariant();
        }
        return QTextBrowser::loadResource(tipo, nome);
    }
};

// A history entry is an address, a comma and a node number. Cutting at the last comma keeps commas
// inside the address: "a,b.htm,12" gives "a,b.htm". Without a comma the whole text comes back.
QString SenzaVirgola(const QString& voce)
{
    return voce.left(voce.lastIndexOf(QLatin1Char(',')));
}

// The counterpart of SenzaVirgola: "a,b.htm,12" gives 12. Text that is not a number gives 0, the
// root's index.
int IndiceVoce(const QString& voce)
{
    return voce.mid(voce.lastIndexOf(QLatin1Char(',')) + 1).toInt();
}

} // namespace

QString CartellaGuida()
{
    return RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Guida")));
}

// Trimmed so that a setting made only of blanks counts as empty, which the constructor and Carica
// take to mean that there is no site to offer.
QString IndirizzoWebProgramma()
{
    return LeggeImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Guida"), QStringLiteral("Indirizzo")).trimmed();
}

void OffreDocumentoGuida(const QString& percorso)
{
    // No bill is offered with the guide: the definitive-copy part of the offer stays hidden.
    const QString percorsoComputo = PercorsoCorrente;
    // PercorsoCorrente is shared program state, emptied only while the offer runs and put back
    // below. An early return added in between would leave the program without its current path.
    PercorsoCorrente.clear();
    // The program's own offer window is used when that service is installed; otherwise the
    // document is opened directly, and only this second way reports a failure here.
    if (Servizi().OffreDocumento)
        Servizi().OffreDocumento(percorso);
    else if (!ApreDocumento(percorso))
        Avvisa(nullptr, QStringLiteral("Impossibile aprire il documento \"%1\".").arg(percorso));
    PercorsoCorrente = percorsoComputo;
}

frmGuida::frmGuida(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral("GUIDA di Velmiran"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* avviso = new QLabel(
        QStringLiteral("Per scaricare eventuali Aggiornamenti del Programma e/o Prezzari collegarsi a: "), this);
    avviso->setObjectName(QStringLiteral("Label2"));
    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setTextFormat(Qt::RichText);
    const QString web = IndirizzoWebProgramma();
    // The address is placed in rich text twice, as target and as visible text, so it is escaped to
    // keep characters such as & or < from being read as markup.
    label3_->setText(web.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%1</a>").arg(web.toHtmlEscaped()));
    // Without an address the invitation to connect has nothing to point at.
    avviso->setVisible(!web.isEmpty());
    label3_->setVisible(!web.isEmpty());
    connect(label3_, &QLabel::linkActivated, this, [](const QString& indirizzo) { ShellDocument(indirizzo); });
    wlStampa_ = PulsanteDialogo(this, QStringLiteral("WLStampa"), QStringLiteral("Stampa"));
    auto* chiude = PulsanteDialogo(this, QStringLiteral("WLChiude"), QStringLiteral("Chiude"));
    connect(chiude, &QPushButton::clicked, this, &QDialog::accept);

    menuStampa_ = new QMenu(this);
    menuStampa_->setObjectName(QStringLiteral("mnuStampa"));
    QAction* capitolo = menuStampa_->addAction(QStringLiteral("Stampa solo il Capitolo Corrente"));
    capitolo->setObjectName(QStringLiteral("mnuStp(0)"));
    QAction* intera = menuStampa_->addAction(QStringLiteral("Stampa l'intera Guida"));
    intera->setObjectName(QStringLiteral("mnuStp(1)"));
    connect(capitolo, &QAction::triggered, this, &frmGuida::StampaCapitoloCorrente);
    connect(intera, &QAction::triggered, this, &frmGuida::StampaGuidaIntera);
    connect(wlStampa_, &QPushButton::clicked, this,
            [this] { menuStampa_->popup(wlStampa_->mapToGlobal(QPoint(0, wlStampa_->height()))); });

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumContentsLength(40);
    // activated comes from a choice by the user and not from setCurrentIndex, so refilling the
    // list in NavigazioneCompletata does not start another navigation.
    connect(combo1_, &QComboBox::activated, this, [this](int voce) {
        if (!soppressione_)
            ScegliCronologia(voce);
    });

    const char* comandi[] = {"Indietro", "Avanti", "Comprime Tutti"};
    auto* sinistra = new QWidget(this);
    auto* colonna = new QVBoxLayout(sinistra);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* rigaComandi = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        wlCommand1_[i] =
            PulsanteDialogo(sinistra, QStringLiteral("WLCommand1(%1)").arg(i), QString::fromUtf8(comandi[i]));
        rigaComandi->addWidget(wlCommand1_[i]);
    }
    treeView1_ = new QTreeWidget(sinistra);
    treeView1_->setObjectName(QStringLiteral("TreeView1"));
    treeView1_->setHeaderHidden(true);
    colonna->addLayout(rigaComandi);
    colonna->addWidget(treeView1_);

    auto* destra = new QWidget(this);
    auto* pagina = new QVBoxLayout(destra);
    pagina->setContentsMargins(0, 0, 0, 0);
    auto* insegna = new QLabel(
        QStringLiteral("Velmiran Importa da altri Programmi in formato PWE e XPWE ed esporta in formato PWE"), destra);
    insegna->setObjectName(QStringLiteral("Label1"));
    insegna->setStyleSheet(QStringLiteral("QLabel { color: #000080; font-style: italic; }"));
    pagina->addWidget(insegna);
    const double punti[3] = {12, 9.75, 8.25};
    for (int i = 0; i < 3; ++i) {
        lbTitolo_[i] = new QLabel(destra);
        lbTitolo_[i]->setObjectName(QStringLiteral("lbTitolo(%1)").arg(i));
        QFont f = lbTitolo_[i]->font();
        f.setPointSizeF(punti[i]);
        f.setBold(true);
        lbTitolo_[i]->setFont(f);
        pagina->addWidget(lbTitolo_[i]);
    }
    browser_ = new BrowserGuida(destra);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    // With its own link handling off, the browser only reports the click, and SegueCollegamento
    // decides whether the page opens here, outside, or not at all.
    browser_->setOpenLinks(false);
    pagina->addWidget(browser_, 1);

    auto* divisore = new QSplitter(this);
    divisore->addWidget(sinistra);
    divisore->addWidget(destra);
    divisore->setStretchFactor(1, 1);
    // The tree is never narrower than its three buttons.
    sinistra->setMinimumWidth(sinistra->sizeHint().width());
    divisore->setChildrenCollapsible(false);
    divisore->setSizes({std::max(TwipsInPixel(4500), sinistra->sizeHint().width()), TwipsInPixel(10000)});

    auto* cima = new QHBoxLayout;
    cima->addWidget(avviso);
    cima->addWidget(label3_);
    cima->addStretch();
    cima->addWidget(wlStampa_);
    cima->addWidget(chiude);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(cima);
    principale->addWidget(combo1_);
    principale->addWidget(divisore, 1);

    // Back and forward use the browser's own history, which knows nothing of nodes;
    // NavigazioneCompletata recovers the node from the matching combo1_ entry.
    connect(wlCommand1_[0], &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(wlCommand1_[1], &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(wlCommand1_[2], &QPushButton::clicked, this, &frmGuida::AlternaEspansione);
    connect(browser_, &QTextBrowser::anchorClicked, this, &frmGuida::SegueCollegamento);
    connect(browser_, &QTextBrowser::sourceChanged, this, &frmGuida::NavigazioneCompletata);
    connect(treeView1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* elemento) {
        if (!soppressione_)
            CliccaNodo(elemento->data(0, Qt::UserRole).toInt());
    });
    // The root stays open.
    connect(treeView1_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* elemento) {
        // A collapsed root is reopened at once. The list is checked first because it is empty
        // until CostruisceAlbero has filled it.
        if (!elementi_.isEmpty() && elemento == elementi_.first())
            elemento->setExpanded(true);
    });
    resize(TwipsInPixel(14000), TwipsInPixel(9000));
}

// Returns false when there is no usable index, after telling the user why. A starting topic that
// is not in the index still gives true, with the tree filled and no page opened.
bool frmGuida::Carica()
{
    Colloca();
    const QString cartella = CartellaGuida();
    QString errore;
    if (!IndiceGuida::Legge(cartella, indice_, &errore)) {
        treeView1_->hide();
        wlCommand1_[2]->hide();
        // An index that is there but cannot be read is not a guide to install again.
        if (!errore.isEmpty()) {
            SegnalaErrore(this, errore);
            return false;
        }
        const QString web = IndirizzoWebProgramma();
        Avvisa(this,
               QStringLiteral("La guida di Velmiran non è stata installata.\n\n"
                              "Se il computer è collegato ad Internet viene ora aperta la pagina del programma "
                              "sul sito web.\n"
                              "Da qui sarà possibile installazione la guida, navigare e quant'altro."));
        if (!web.isEmpty())
            ShellDocument(web);
        return false;
    }
    CostruisceAlbero();
    if (indice_.Conta() <= 1) {
        // Only the root: the index lists no chapter or page the guide holds.
        Avvisa(this,
               QStringLiteral("L'indice della Guida \"%1\" è danneggiato: non elenca alcun argomento.\n"
                              "Reinstallare la Guida oppure contattare il fornitore.")
                   .arg(NormalizzaPercorso(IndiceGuida::FileIndice(cartella))));
        return false;
    }
    // The topic is looked up by its text in the index, not by a file name; an empty
    // StartingAddress falls back to the opening page.
    const QString argomento = StartingAddress.isEmpty() ? QStringLiteral("Pagina Iniziale") : StartingAddress;
    const int nodo = indice_.TrovaTesto(argomento);
    if (nodo >= 0) {
        SelezionaNodo(nodo);
        MostraArgomento(nodo);
    }
    return true;
}

void frmGuida::Colloca()
{
    // Over the main window's work area, below its top bars, as wide as the screen allows.
    const QRect area = screen()->availableGeometry();
    // Measures are in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so the
    // 900 kept free at the top are 60 pixels.
    const int margine = TwipsInPixel(1.5 * 504);
    QRect r(area.x() + margine, area.y() + TwipsInPixel(900), area.width() - 2 * margine,
            area.height() - TwipsInPixel(900) - TwipsInPixel(100));
    // The window is cut to the main window's area only if the two overlap. Otherwise, as with a
    // main window on another screen, the intersection would be empty and the screen rectangle is
    // kept.
    if (const QWidget* principale = parentWidget() ? parentWidget()->window() : nullptr)
        r = r.intersected(principale->frameGeometry()).isEmpty() ? r : r.intersected(principale->geometry());
    setGeometry(r);
}

// Creates one item per node in index order, so elementi_[i] is node i, which the selection code
// relies on. A parent must come before its children in the index, because its item is looked up
// while theirs are created.
void frmGuida::CostruisceAlbero()
{
    soppressione_ = true;
    treeView1_->clear();
    // Clearing the tree has just deleted the items, so the pointers to them must go too.
    elementi_.clear();
    for (int i = 0; i < indice_.Conta(); ++i) {
        const NodoGuida& n = indice_.Nodo(i);
        auto* e = n.genitore < 0 ? new QTreeWidgetItem(treeView1_) : new QTreeWidgetItem(elementi_[n.genitore]);
        e->setText(0, n.testo);
        e->setData(0, Qt::UserRole, i);
        e->setData(0, Qt::UserRole + 1, n.chiave);
        elementi_.append(e);
    }
    // Done in a second pass, when each item already has its children. The root is opened whatever
    // its own flag says.
    for (int i = 0; i < elementi_.size(); ++i)
        elementi_[i]->setExpanded(i == 0 || indice_.Nodo(i).espanso);
    soppressione_ = false;
}

// Moves the highlight without opening a page; an index out of range does nothing. It leaves
// soppressione_ false whatever it was before, so calling it inside a stretch that still needs the
// flag would end that stretch early.
void frmGuida::SelezionaNodo(int nodo)
{
    if (nodo < 0 || nodo >= elementi_.size())
        return;
    soppressione_ = true;
    treeView1_->setCurrentItem(elementi_[nodo]);
    soppressione_ = false;
}

QString frmGuida::PaginaMostrata() const
{
    return browser_->source().toLocalFile();
}

bool frmGuida::MostraArgomento(int nodo)
{
    if (nodo < 0 || nodo >= indice_.Conta())
        return false;
    const QString file = indice_.FilePagina(nodo);
    // The file is checked before anything changes, so a missing page leaves the old one on show
    // and the highlight returns to its topic.
    if (!QFileInfo(file).isFile()) {
        Avvisa(this, ArgomentoMancante);
        SelezionaNodo(corrente_);
        return false;
    }
    // Must come before setSource, which emits sourceChanged before it returns:
    // NavigazioneCompletata reads corrente_ for the titles and the history entry.
    corrente_ = nodo;
    browser_->setSource(QUrl::fromLocalFile(file));
    SelezionaNodo(corrente_);
    return true;
}

// Clicking the topic already on show does nothing. A node whose path is a folder is a chapter and
// has no page of its own, so the click is passed on to its first page.
void frmGuida::CliccaNodo(int nodo)
{
    if (nodo == corrente_ || nodo < 0 || nodo >= indice_.Conta())
        return;
    if (QFileInfo(indice_.CartellaNodo(nodo)).isDir()) {
        // A chapter shows its first page.
        const int primo = nodo + 1;
        // The first page must directly follow the chapter in the index. For chapter 5, node 6 is
        // shown only if its parent is 5 and it is not a folder; a chapter that starts with a
        // subchapter gets the message too.
        if (primo >= indice_.Conta() || indice_.Nodo(primo).genitore != nodo
            || QFileInfo(indice_.CartellaNodo(primo)).isDir()) {
            Avvisa(this, QStringLiteral("Il capitolo\n%1\nnon contiene Guide").arg(indice_.CartellaNodo(nodo)));
            SelezionaNodo(corrente_);
            return;
        }
        nodo = primo;
    }
    MostraArgomento(nodo);
}

void frmGuida::SegueCollegamento(const QUrl& indirizzo)
{
    const QString schema = indirizzo.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
        // Pages outside the guide open in the desktop's browser.
        ShellDocument(indirizzo.toString());
        return;
    }
    // A relative link is resolved against the page on show, so "#punto" becomes that same page
    // with a fragment. Any other scheme that does not lead to a local file ends in the message
    // below.
    const QUrl risolto = browser_->source().resolved(indirizzo);
    if (!risolto.isLocalFile()) {
        Avvisa(this, ArgomentoMancante);
        return;
    }
    const QString file = RisolviPercorso(risolto.toLocalFile());
    if (!QFileInfo(file).isFile()) {
        Avvisa(this, ArgomentoMancante);
        return;
    }
    QUrl destinazione = QUrl::fromLocalFile(file);
    // The path used for the file check carries no fragment, so it is put back here; without it the
    // page would open at its top and not at the linked point.
    destinazione.setFragment(risolto.fragment());
    browser_->setSource(destinazione);
}

// Brings the window into line with the page just loaded, whichever way it was reached. An address
// already in the history supplies its node and moves to the top: from "b.htm,7" and "a.htm,3",
// going back to a.htm sets corrente_ to 3 and puts that entry first.
void frmGuida::NavigazioneCompletata(const QUrl& indirizzo)
{
    // The fragment is dropped so that different points of one page share a single history entry.
    const QString voceIndirizzo = indirizzo.toString(QUrl::RemoveFragment);
    soppressione_ = true;
    bool trovata = false;
    for (int i = 0; i < combo1_->count(); ++i) {
        if (SenzaVirgola(combo1_->itemText(i)) == voceIndirizzo) {
            corrente_ = IndiceVoce(combo1_->itemText(i));
            combo1_->removeItem(i);
            trovata = true;
            break;
        }
    }
    // After MostraArgomento the file matches corrente_ and nothing is looked up. A mismatch means
    // a link was followed; if no topic bears the page's name, the previous topic stays current.
    if (!trovata && corrente_ > 0 && indice_.FilePagina(corrente_) != indirizzo.toLocalFile()) {
        // A page reached by a link: its topic from its name.
        const int nodo = indice_.TrovaTesto(ArgomentoDaIndirizzo(indirizzo.path()));
        if (nodo >= 0)
            corrente_ = nodo;
    }
    // Up to three levels of the topic's path fill the titles. value(i) gives an empty string past
    // the end, so a shorter path hides the labels left over.
    const QStringList percorso = corrente_ > 0 ? indice_.Percorso(corrente_) : QStringList();
    for (int i = 0; i < 3; ++i) {
        lbTitolo_[i]->setText(percorso.value(i));
        lbTitolo_[i]->setVisible(!percorso.value(i).isEmpty());
    }
    combo1_->insertItem(0, voceIndirizzo + QLatin1Char(',') + QString::number(corrente_));
    combo1_->setCurrentIndex(0);
    // Over a guide page its title labels say where the user is; the list of visited
    // addresses shows only over a page from outside the guide.
    combo1_->setVisible(corrente_ == 0);
    soppressione_ = false;
    // Called only after the flag is lowered, because SelezionaNodo raises and lowers it itself.
    SelezionaNodo(corrente_);
}

// Latest page first, each entry still with its comma and node number.
QStringList frmGuida::Cronologia() const
{
    QStringList voci;
    for (int i = 0; i < combo1_->count(); ++i)
        voci << combo1_->itemText(i);
    return voci;
}

void frmGuida::ScegliCronologia(int voce)
{
    if (voce < 0 || voce >= combo1_->count())
        return;
    // The text is copied before navigating, because NavigazioneCompletata removes this entry and
    // inserts it again at the top, after which voce would point at another row.
    const QString testo = combo1_->itemText(voce);
    corrente_ = IndiceVoce(testo);
    browser_->setSource(QUrl(SenzaVirgola(testo)));
}

// The button's caption is the only record of the state and names what the next click will do, so
// its text must stay equal to the one set in the constructor. The loop starts at 1 to leave the
// root open.
void frmGuida::AlternaEspansione()
{
    const bool comprime = wlCommand1_[2]->text() == QLatin1String("Comprime Tutti");
    for (int i = 1; i < elementi_.size(); ++i)
        elementi_[i]->setExpanded(!comprime);
    wlCommand1_[2]->setText(comprime ? QStringLiteral("Espande Tutti") : QStringLiteral("Comprime Tutti"));
}

void frmGuida::StampaCapitoloCorrente()
{
    // The root and the state without a topic have no page to print, so nothing happens.
    if (corrente_ <= 0)
        return;
    const QString file = indice_.FilePagina(corrente_);
    if (!QFileInfo(file).isFile()) {
        Avvisa(this, ArgomentoMancante);
        return;
    }
    OffreDocumentoGuida(file);
}

void frmGuida::StampaGuidaIntera()
{
    const QString base = PercorsoFileTemp.isEmpty() ? UnisciPercorso(CartellaTemp(), QStringLiteral("FileTemp"))
                                                    : NormalizzaPercorso(PercorsoFileTemp);
    const QString documento = base + QStringLiteral(".htm");
    // Checked before the guide is put together, since a document held open by another program
    // could not be replaced.
    if (DocumentoAperto(documento)) {
        Avvisa(this,
               QStringLiteral("Il documento \"%1\" è aperto in un altro programma.\n"
                              "Chiuderlo e ripetere la stampa.")
                   .arg(documento));
        return;
    }
    const QString html = GuidaIntera(indice_);
    if (html.isEmpty()) {
        // Removes the result of an earlier print, so that no old guide is left under this name
        // when there is nothing to print.
        QFile::remove(documento);
        Avvisa(this, QStringLiteral("La guida non contiene pagine da stampare."));
        return;
    }
    QString errore;
    if (!ScriveFileTesto(documento, html, &errore)) {
        SegnalaErrore(this, errore);
        return;
    }
    OffreDocumentoGuida(documento);
}

void MostraGuida(const QString& argomento, QWidget* genitore)
{
    frmGuida guida(genitore);
    guida.StartingAddress = argomento;
    // The result is not used: the window opens even when the guide could not be loaded, after
    // Carica has shown its message.
    guida.Carica();
    EseguiDialogo(guida);
}

namespace {
[[maybe_unused]] const bool registrata_frmGuida = RegistraFinestra(QStringLiteral("frmGuida"), []() -> QWidget* {
    auto* f = new frmGuida;
    // Without the guide, the empty window rather than the message of a missing guide.
    if (!IndiceGuida::FileIndice(CartellaGuida()).isEmpty()) {
        f->StartingAddress = QStringLiteral("Foglio di Lavoro");
        f->Carica();
    }
    // Comes after Carica, whose Colloca sets the geometry from the screen and would override this
    // fixed size.
    f->resize(1100, 700);
    return f;
});
} // namespace
