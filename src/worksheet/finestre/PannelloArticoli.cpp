#include "worksheet/finestre/PannelloArticoli.h"

#include "core/Grafica.h"
#include "core/ImportoNetto.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "worksheet/finestre/CorrenteDalFoglio.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QRegion>
#include <QPointer>
#include <QRect>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString NessunArticoloPannello = QStringLiteral("Nessun Articolo Selezionato.");

const QString AiutoSommePannello =
    QStringLiteral("Facendo clic nella griglia della finestra scorrevole, fuori dalla colonna gialla, il cursore, NEL "
                   "COMPUTO, si posiziona sull'Articolo Selezionato.\n"
                   "Se, invece, si fa clic nella colonna gialla si seleziona o deseleziona un articolo. La selezione "
                   "è resa evidente da una \"X\".\n"
                   "La somma degli Importi degli articoli selezionati con la \"X\" viene segnalata nell'etichetta "
                   "azzurra.\n"
                   "Per la selezione sono disponibili anche tre funzioni macro che compaiono facendo clic con il "
                   "tasto destro, sempre nella colonna gialla della griglia");

// The header's height depends on its own titles only while no column is sized to its cells; yet
// the view hands it every change of the cells, and each one made it measure all its titles again
// at the list's next layout (a chapter opened, an article reached). Left connected when a column
// follows its cells.
void IntestazioneSenzaCellePannello(QHeaderView* intestazione)
{
    QAbstractItemModel* modello = intestazione->model();
    if (!modello)
        return;
    for (int sezione = 0; sezione < intestazione->count(); ++sezione)
        if (intestazione->sectionResizeMode(sezione) == QHeaderView::ResizeToContents)
            return;
    QObject::disconnect(modello, SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)), intestazione,
                        SLOT(dataChanged(QModelIndex, QModelIndex, QList<int>)));
}

// The first and last of the columns the list shows in its width (hidden ones between count).
std::pair<int, int> ColonneInVistaPannello(const QTableView& griglia)
{
    const QHeaderView* intestazione = griglia.horizontalHeader();
    const int n = intestazione->count();
    if (n == 0)
        return {0, NumeroColonneVoci - 1};
    int daVisiva = intestazione->visualIndexAt(0);
    int aVisiva = intestazione->visualIndexAt(std::max(0, griglia.viewport()->width() - 1));
    if (daVisiva < 0)
        daVisiva = 0;
    if (aVisiva < 0)
        aVisiva = n - 1;
    int da = NumeroColonneVoci, a = -1;
    for (int v = daVisiva; v <= aVisiva; ++v) {
        const int logica = intestazione->logicalIndex(v);
        da = std::min(da, logica);
        a = std::max(a, logica);
    }
    return a < da ? std::pair{0, NumeroColonneVoci - 1} : std::pair{da, a};
}

// The view lays out its scroll bars again whenever it lays out its rows (another chapter, a row
// count changed) or a bar's range changes, and raises both bar containers each time: Qt repaints
// a container it raises below a sibling, although nothing of it moved or changed. While this
// lives, the containers take no repaint of their own; the bars still repaint themselves when
// they change, and a container that moved, was resized, shown or hidden is repainted with what
// it uncovered.
class BarreFermePannello {
public:
    explicit BarreFermePannello(QAbstractScrollArea* area, bool ferme = true)
    {
        if (!area || !ferme)
            return;
        for (QScrollBar* barra : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            QWidget* contenitore = barra ? barra->parentWidget() : nullptr;
            if (!contenitore || contenitore == area || contenitore->testAttribute(Qt::WA_UpdatesDisabled)
                || !contenitore->isVisible())
                continue;
            fermi_[n_++] = {contenitore, contenitore->geometry()};
            contenitore->setAttribute(Qt::WA_UpdatesDisabled, true);
        }
    }
    ~BarreFermePannello()
    {
        for (int i = 0; i < n_; ++i) {
            const Fermo& f = fermi_[i];
            if (!f.contenitore)
                continue;
            f.contenitore->setAttribute(Qt::WA_UpdatesDisabled, false);
            if (f.contenitore->isVisible() && f.contenitore->geometry() == f.geometria)
                continue;
            if (QWidget* genitore = f.contenitore->parentWidget())
                genitore->update(f.geometria.united(f.contenitore->geometry()));
            f.contenitore->update();
        }
    }
    BarreFermePannello(const BarreFermePannello&) = delete;
    BarreFermePannello& operator=(const BarreFermePannello&) = delete;

private:
    struct Fermo {
        QPointer<QWidget> contenitore;
        QRect geometria;
    };
    Fermo fermi_[2];
    int n_ = 0;
};

} // namespace

PannelloArticoli::PannelloArticoli(FrmDati& finestra, const TabellaVoci& voci)
    : QObject(&finestra)
    , finestra_(finestra)
    , modello_(new ModelloArticoliCapitolo(voci, this))
    , presa_(new PresaCorrenteDalFoglio(this, {.modello = modello_}))
{
}

PannelloArticoli::~PannelloArticoli()
{
    // The main window outlives the worksheet: its controls must not keep this list.
    if (griglia_ && griglia_->model() == modello_)
        griglia_->setModel(nullptr);
    if (menu_)
        delete menu_.data();
}

bool PannelloArticoli::Collegato() const
{
    return griglia_ && griglia_->model() == modello_;
}

void PannelloArticoli::Collega(QTableView* griglia, QLabel* somme, QPlainTextEdit* testo)
{
    if (!griglia)
        return;
    // The selections waiting belong to the list as it is bound now.
    if (griglia_ != griglia || griglia->model() != modello_)
        SelezioniRinviate();
    if (griglia_ != griglia) {
        griglia_ = griglia;
        griglia->installEventFilter(this);
        griglia->viewport()->installEventFilter(this);
    }
    if (somme_ != somme && somme) {
        somme_ = somme;
        somme->installEventFilter(this);
        somme->setToolTip(QStringLiteral("Somma degli importi degli articoli selezionati con la \"X\" (clic per "
                                         "aiuto)"));
    }
    if (testo_ != testo && testo) {
        testo_ = testo;
        testo->installEventFilter(this);
    }
    if (griglia->model() != modello_) {
        griglia->setModel(modello_);
        ImpostaGriglia();
        ImportiParzialiGrigliaSub();
    }
    presa_->Prende(*griglia);
}

void PannelloArticoli::ImpostaGriglia()
{
    if (!griglia_)
        return;
    QHeaderView* intestazione = griglia_->horizontalHeader();
    intestazione->setObjectName(QStringLiteral("FGrid0"));
    intestazione->show();
    intestazione->setSectionResizeMode(QHeaderView::Interactive);
    intestazione->setMinimumSectionSize(TwipsInPixel(150));
    griglia_->verticalHeader()->hide();
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griglia_->verticalHeader()->setDefaultSectionSize(griglia_->fontMetrics().height() + 4);
    griglia_->setSelectionMode(QAbstractItemView::NoSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setWordWrap(false);
    static const struct {
        int colonna;
        int twips;
    } larghezze[] = {{ColNumero, 550},
                     {ColNuovoPrezzo, 320},
                     {ColArticolo, 1300},
                     {ColPrezzoTariffa, 0},
                     {ColCapitolo, 0},
                     {ColRigoCodice, 0},
                     {ColUnita, 600},
                     {ColQuantita, 1000},
                     {ColPrezzoCorretto, 0},
                     {ColPrezzoContratto, 0},
                     {ColPrezzo, 1000},
                     {ColImporto, 1300},
                     {ModelloArticoliCapitolo::ColonnaSegno, 300},
                     {ColNota, 0},
                     {ColTesto, 12500}};
    for (const auto& l : larghezze) {
        griglia_->setColumnHidden(l.colonna, l.twips == 0);
        if (l.twips > 0)
            griglia_->setColumnWidth(l.colonna, TwipsInPixel(l.twips));
    }
    IntestazioneSenzaCellePannello(intestazione);
}

void PannelloArticoli::Aggiorna(int primo, int ultimo)
{
    // The rows waiting are rows of the items listed now: made before other items are listed.
    if (primo != modello_->PrimaVoce() || std::max(0, ultimo - primo + 1) != modello_->Voci())
        SelezioniRinviate();
    if (!Collegato()) {
        // No list shows these rows: nothing to repaint, only the items to hold.
        modello_->Aggiorna(primo, ultimo, 0, -1);
    } else {
        // Rows added or taken off: the view lays itself out at the next look at its rows.
        if (std::max(0, ultimo - primo + 1) != modello_->Voci())
            righeNuove_ = true;
        const BarreFermePannello barre(griglia_, righeNuove_);
        const int alto = griglia_->rowAt(0);
        const int basso = griglia_->rowAt(std::max(0, griglia_->viewport()->height() - 1));
        const auto [sinistra, destra] = ColonneInVistaPannello(*griglia_);
        modello_->Aggiorna(primo, ultimo, std::max(0, alto), basso < 0 ? std::numeric_limits<int>::max() : basso,
                           sinistra, destra);
    }
    if (modello_->Evidenziata() < 0 && modello_->Voci() > 0)
        modello_->Evidenzia(0);
}

void PannelloArticoli::SelezionaGrigliaPrezzi(int voce, bool rinvia)
{
    const int riga = modello_->RigaDellaVoce(voce);
    if (riga < 0)
        return;
    modello_->Evidenzia(riga);
    if (!Collegato())
        return;
    if (rinvia) {
        if (righeRinviate_.isEmpty())
            QMetaObject::invokeMethod(this, &PannelloArticoli::SelezioniRinviate, Qt::QueuedConnection);
        righeRinviate_.append(riga);
        return;
    }
    righeRinviate_.append(riga);
    SelezioniRinviate();
}

void PannelloArticoli::SelezioniRinviate()
{
    if (righeRinviate_.isEmpty())
        return;
    const QList<int> righe = std::exchange(righeRinviate_, {});
    if (!Collegato())
        return;
    // The first look at the rows after their number changed lays the view out.
    const BarreFermePannello barre(griglia_, std::exchange(righeNuove_, false));
    // A selection made the view's current cell current and scrolled it into view: those
    // left behind by the last one are only scrolled to, as each would have scrolled the list
    // (not a cell wholly in sight, which would not move it: the highlight or the current cell
    // moving on to the last repaints its row anyway).
    int corrente = griglia_->currentIndex().row();
    for (qsizetype i = 0; i + 1 < righe.size(); ++i) {
        const int riga = righe.at(i);
        const QModelIndex cella = modello_->index(riga, std::max(0, griglia_->currentIndex().column()));
        if (corrente != riga && griglia_->hasAutoScroll() && griglia_->isVisible()
            && !CellaInteraInVistaPannello(*griglia_, cella))
            griglia_->scrollTo(cella);
        corrente = riga;
        const QModelIndex numero = modello_->index(riga, ColNumero);
        if (!griglia_->viewport()->rect().contains(griglia_->visualRect(numero)))
            griglia_->scrollTo(numero);
    }
    MostraRiga(righe.back(), corrente);
}

bool PannelloArticoli::RinviateSulleStesseVoci(int primo, int ultimo) const
{
    return !righeRinviate_.isEmpty() && primo == modello_->PrimaVoce()
        && std::max(0, ultimo - primo + 1) == modello_->Voci();
}

void PannelloArticoli::MostraRiga(int riga, int corrente)
{
    const QScopedValueRollback<bool> dalFoglio(presa_->dalFoglio, true);
    const QModelIndex indice = modello_->index(riga, std::max(0, griglia_->currentIndex().column()));
    if (corrente != riga && !CellaInteraInVistaPannello(*griglia_, indice)) {
        griglia_->setCurrentIndex(indice);
    } else if (griglia_->currentIndex().row() != riga) {
        // A cell wholly in sight: the view's scroll to it would move nothing (and repaints the
        // cell the new current one repaints anyway). Current already for the selections before:
        // made so without the scroll they made.
        const bool scorre = griglia_->hasAutoScroll();
        griglia_->setAutoScroll(false);
        griglia_->setCurrentIndex(indice);
        griglia_->setAutoScroll(scorre);
    }
    // Scrolled only when not in sight: the view repaints the cell it scrolls to even unmoved.
    const QModelIndex numero = modello_->index(riga, ColNumero);
    if (!griglia_->viewport()->rect().contains(griglia_->visualRect(numero)))
        griglia_->scrollTo(numero);
}

void PannelloArticoli::RigheDipinte(const QRegion& regione)
{
    const QRect limiti = regione.boundingRect() & griglia_->viewport()->rect();
    if (limiti.isEmpty() || modello_->Voci() == 0)
        return;
    const int da = griglia_->rowAt(limiti.top());
    int a = griglia_->rowAt(limiti.bottom());
    if (da < 0)
        return;
    if (a < 0)
        a = modello_->Voci() - 1;
    const auto [sinistra, destra] = ColonneInVistaPannello(*griglia_);
    const bool stesseColonne = modello_->ColonneNote(sinistra, destra);
    // Most paints are of one rectangle (the list whole, a row): no region arithmetic then.
    const bool unRettangolo = regione.rectCount() == 1;
    for (int riga = da; riga <= a; ++riga) {
        if (stesseColonne && modello_->RigaNota(riga))
            continue;
        // The row's part in sight, all of it painted.
        const QRect parte =
            QRect(0, griglia_->rowViewportPosition(riga), griglia_->viewport()->width(), griglia_->rowHeight(riga))
            & griglia_->viewport()->rect();
        if (!parte.isEmpty()
            && (unRettangolo ? regione.boundingRect().contains(parte) : QRegion(parte).subtracted(regione).isEmpty()))
            modello_->RigaDipinta(riga, sinistra, destra);
    }
}

void PannelloArticoli::ImportiParzialiGrigliaSub()
{
    if (!Collegato() || !somme_)
        return;
    // The net of each marked article as if the bill were shown net.
    QScopedValueRollback<bool> netti(ImportiNetti, true);
    double lordo = 0;
    double netto = 0;
    for (int riga = 0; riga < modello_->Voci(); ++riga) {
        if (!modello_->Segnata(riga))
            continue;
        const int voce = modello_->VoceDellaRiga(riga);
        const double importo = NumeroCella(modello_->Cella(riga, ColImporto));
        lordo += importo;
        double n = importo;
        CalcolaImportoComputo(n, voce, voce);
        netto += n;
    }
    ApplicaIncrementi(lordo);
    ScriveSommano(lordo, netto, somme_);
}

void PannelloArticoli::Selezione(int indice)
{
    if (indice < 1 || indice > 3)
        return;
    SelezioniRinviate();
    modello_->Selezione(indice);
    ImportiParzialiGrigliaSub();
    if (Collegato() && griglia_->currentIndex().isValid())
        griglia_->setCurrentIndex(modello_->index(griglia_->currentIndex().row(), ColArticolo));
}

void PannelloArticoli::MostraTesto(const QString& testo)
{
    if (!testo_ || !Collegato())
        return;
    const QString t = testo.isEmpty() ? NessunArticoloPannello : testo;
    // While the box's document has not changed since this panel wrote it (or found it holding
    // the text), the same text again is left as it stands without reading the document back.
    QTextDocument* documento = testo_->document();
    if (testoNoto_ && documento == documentoTesto_ && t == ultimoTesto_)
        return;
    if (documento != documentoTesto_) {
        documentoTesto_ = documento;
        connect(documento, &QTextDocument::contentsChanged, this, [this, documento] {
            if (documento == documentoTesto_)
                testoNoto_ = false;
        });
    }
    if (testo_->toPlainText() != t)
        testo_->setPlainText(t);
    ultimoTesto_ = t;
    testoNoto_ = true;
}

void PannelloArticoli::VaiArticolo(int riga)
{
    const int voce = modello_->VoceDellaRiga(riga);
    if (voce <= 0 || !finestra_.MotoreCaricato())
        return;
    const int ic = finestra_.Motore().RigoCodiceVoce(voce);
    if (ic > 0)
        finestra_.SelezionaRigoFoglio(ic);
}

void PannelloArticoli::AiutoSomme()
{
    Avvisa(&finestra_, AiutoSommePannello);
}

void PannelloArticoli::MenuSelezioni(const QPoint& globale)
{
    if (!menu_) {
        menu_ = new QMenu(griglia_);
        menu_->setObjectName(QStringLiteral("mnuSelezione"));
        const char* voci[] = {"Chiude menù", "Seleziona Tutto", "Deseleziona Tutto", "Inverti Selezione"};
        for (int i = 0; i < 4; ++i) {
            QAction* a = menu_->addAction(QString::fromUtf8(voci[i]));
            a->setObjectName(QStringLiteral("mnuSelezione(%1)").arg(i));
            connect(a, &QAction::triggered, this, [this, i] { Selezione(i); });
        }
        menu_->setTitle(QStringLiteral("Selezioni"));
    }
    menu_->popup(globale);
}

bool PannelloArticoli::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (!Collegato())
        return false;
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease
        || tipo == QEvent::MouseButtonDblClick)
        SelezioniRinviate();
    if (oggetto == griglia_ && (tipo == QEvent::MetaCall || tipo == QEvent::Timer)) {
        // The view's deferred layouts (of its rows, of its bars after a range changed) delivered
        // here with the bar containers held.
        const BarreFermePannello barre(griglia_);
        static_cast<QObject*>(griglia_.data())->event(evento);
        return true;
    }
    if (oggetto == testo_ && tipo == QEvent::KeyPress) {
        // The text box only shows: a key goes back to the sheet.
        finestra_.FuocoAlFoglio();
        return true;
    }
    if (oggetto == somme_ && tipo == QEvent::MouseButtonRelease) {
        AiutoSomme();
        return true;
    }
    if (oggetto == griglia_ && tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int riga = griglia_->currentIndex().isValid() ? griglia_->currentIndex().row() : 0;
        if (k->key() == Qt::Key_Escape) {
            finestra_.PannelloNormale();
            return true;
        }
        if (modello_->Voci() == 0)
            return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            VaiArticolo(riga);
            return true;
        }
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            // The list moves and the sheet follows it to the article reached.
            const int nuova = std::clamp(riga + (k->key() == Qt::Key_Up ? -1 : 1), 0, modello_->Voci() - 1);
            griglia_->setCurrentIndex(modello_->index(nuova, std::max(0, griglia_->currentIndex().column())));
            VaiArticolo(nuova);
            return true;
        }
        return false;
    }
    if (griglia_ && oggetto == griglia_->viewport() && tipo == QEvent::Paint) {
        RigheDipinte(static_cast<QPaintEvent*>(evento)->region());
        return false;
    }
    if (griglia_ && oggetto == griglia_->viewport()) {
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease
            && tipo != QEvent::MouseButtonDblClick)
            return false;
        auto* m = static_cast<QMouseEvent*>(evento);
        const QModelIndex indice = griglia_->indexAt(m->position().toPoint());
        if (tipo == QEvent::MouseButtonPress && m->button() == Qt::RightButton) {
            MenuSelezioni(m->globalPosition().toPoint());
            return true;
        }
        if (m->button() != Qt::LeftButton || !indice.isValid())
            return false;
        // The second press of a double click marks again, as a press.
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
            if (indice.column() == ModelloArticoliCapitolo::ColonnaSegno)
                modello_->InverteSegno(indice.row());
            griglia_->setCurrentIndex(indice);
            return true;
        }
        modello_->Evidenzia(indice.row());
        ImportiParzialiGrigliaSub();
        if (indice.column() != ModelloArticoliCapitolo::ColonnaSegno)
            VaiArticolo(indice.row());
        finestra_.FuocoAlFoglio();
        return true;
    }
    return false;
}
