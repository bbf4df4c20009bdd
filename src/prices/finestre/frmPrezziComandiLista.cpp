// The price-list window's smaller commands: removing an added article from the insertion list
// (dragged out of it onto the text, the code list or the search frame, or the Canc key), an
// article of the lists opened in its archive (double click or Enter), "Inserisce come NP" /
// "&Riferimento", "Avvertenze", "?", "&Altri Comandi", "Zoom", the yellow of the list that
// has the focus, the "Ricerca in Corso" panel and the window fitted to the work area.

#include "core/Grafica.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmAvvertenze.h"
#include "prices/finestre/frmPrezzi.h"
#include "prices/finestre/VistaCodici.h"
#include "prices/ricerca/ModelliPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

namespace {

// The MIME type of a row dragged out of the insertion list (its row as text).
constexpr char TipoRigaListaTrascinata[] = "application/x-velmiran-riga-lista";

class FiltroComandiListaPrezzi : public QObject {
public:
    FiltroComandiListaPrezzi(std::function<bool(QObject*, QEvent*)> gestore, QObject* genitore)
        : QObject(genitore)
        , gestore_(std::move(gestore))
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override { return gestore_(oggetto, evento); }

private:
    std::function<bool(QObject*, QEvent*)> gestore_;
};

const QString GiallaFuocoPrezzi = QStringLiteral("#ffff00");

} // namespace

void frmPrezzi::CostruisceComandiLista()
{
    auto* filtro =
        new FiltroComandiListaPrezzi([this](QObject* o, QEvent* e) { return FiltraComandiLista(o, e); }, this);
    filtroComandi_ = filtro;
    if (vistaLista_)
        CollegaListaCapitolo();
    for (QObject* o : std::initializer_list<QObject*>{pannello_->viewport(), listaCodici_->viewport(), fraCerca_,
                                                      listaArchivi_, listaGruppi_, listaCodici_})
        o->installEventFilter(filtro);
    for (QWidget* w : std::initializer_list<QWidget*>{pannello_->viewport(), listaCodici_->viewport(), fraCerca_})
        w->setAcceptDrops(true);
}

// The chapter's list to the commands' filter, whenever the list is built.
void frmPrezzi::CollegaListaCapitolo()
{
    vistaLista_->viewport()->installEventFilter(filtroComandi_);
    vistaLista_->installEventFilter(filtroComandi_);
    connect(vistaLista_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ApreArticoloLista(false, i.row()); });
}

// "Ricerca in Corso": over the text and the code list while a search moves between groups. Built
// at the first such search: most windows never show it, and measuring its caption is dear.
void frmPrezzi::CostruiscePannelloRicerca()
{
    pannelloRicerca_ = new QFrame(pannello_->parentWidget());
    pannelloRicerca_->setObjectName(QStringLiteral("picRicerca"));
    pannelloRicerca_->setFrameShape(QFrame::Box);
    pannelloRicerca_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(pannelloRicerca_);
    v->addStretch(3);
    auto* etichetta = new QLabel(QStringLiteral("Ricerca in Corso"), pannelloRicerca_);
    etichetta->setObjectName(QStringLiteral("lblRicerca"));
    etichetta->setAlignment(Qt::AlignCenter);
    etichetta->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    v->addWidget(etichetta);
    auto* annulla = new QPushButton(QStringLiteral("ANNULLA (Esc)"), pannelloRicerca_);
    annulla->setObjectName(QStringLiteral("cmdAnnullaRicerca"));
    annulla->setAutoDefault(false);
    v->addSpacing(TwipsInPixel(500) - etichetta->sizeHint().height());
    v->addWidget(annulla, 0, Qt::AlignHCenter);
    v->addStretch(7);
    pannelloRicerca_->hide();
    connect(annulla, &QPushButton::clicked, this, &frmPrezzi::FermaRicerca);
}

void frmPrezzi::MostraPannelloRicerca(bool mostra)
{
    if (!pannelloRicerca_) {
        if (!mostra)
            return;
        CostruiscePannelloRicerca();
    }
    if (mostra) {
        const QRect a = pannello_->geometry().united(listaCodici_->geometry());
        pannelloRicerca_->setGeometry(a);
        pannelloRicerca_->raise();
        // The first pass over the groups runs before the window is painted again: the panel is
        // painted only if the search goes on after it (MostraRicercaInCorso), so a word found in
        // that pass does not have the text, the code list and their frames painted over for
        // nothing.
        pannelloRicerca_->setUpdatesEnabled(false);
    }
    pannelloRicerca_->setVisible(mostra);
    if (!mostra)
        pannelloRicerca_->setUpdatesEnabled(true);
}

void frmPrezzi::MostraRicercaInCorso()
{
    cmdEsceCerca_->setText(QStringLiteral("ANNULLA (Esc)"));
    cmdTrova_->setText(QString());
    if (pannelloRicerca_ && !pannelloRicerca_->updatesEnabled()) {
        pannelloRicerca_->setUpdatesEnabled(true);
        // Painted now, as the window always was right after the first pass: the next pass is
        // already queued before the paint the update alone would ask for.
        pannelloRicerca_->repaint();
    }
}

bool frmPrezzi::FiltraComandiLista(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // The list that has the focus is yellow: the archives' and groups' fixed cells, the codes'
    // background.
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)
        && (oggetto == listaArchivi_ || oggetto == listaGruppi_ || oggetto == listaCodici_)) {
        ColoraFuocoLista(static_cast<QWidget*>(oggetto), tipo == QEvent::FocusIn);
        return false;
    }
    const bool elencoVisto = vistaElenco_ && oggetto == vistaElenco_->viewport();
    const bool lista = (vistaLista_ && oggetto == vistaLista_->viewport()) || elencoVisto;
    if (lista && tipo == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(evento);
        inizioTrascinamentoLista_ = m->button() == Qt::LeftButton ? m->position().toPoint() : QPoint(-1, -1);
        return false;
    }
    if (lista && tipo == QEvent::MouseMove && inizioTrascinamentoLista_.x() >= 0) {
        const auto* m = static_cast<QMouseEvent*>(evento);
        if ((m->buttons() & Qt::LeftButton)
            && (m->position().toPoint() - inizioTrascinamentoLista_).manhattanLength()
                >= QApplication::startDragDistance()) {
            const bool elenco = elencoVisto;
            const int riga = (elenco ? vistaElenco_ : vistaLista_)->rowAt(inizioTrascinamentoLista_.y());
            inizioTrascinamentoLista_ = QPoint(-1, -1);
            if (RigaRimovibile(elenco, riga)) {
                auto* dati = new QMimeData;
                dati->setData(QString::fromLatin1(TipoRigaListaTrascinata), QByteArray::number(riga));
                auto* trascina = new QDrag(oggetto);
                trascina->setMimeData(dati);
                trascina->exec(Qt::MoveAction);
                return true;
            }
        }
        return false;
    }
    // Dropped on the text, the code list or the search frame: the row leaves the list.
    const bool bersaglio = oggetto == pannello_->viewport() || oggetto == listaCodici_->viewport()
        || oggetto == fraCerca_;
    if (bersaglio && (tipo == QEvent::DragEnter || tipo == QEvent::DragMove || tipo == QEvent::Drop)) {
        auto* d = static_cast<QDropEvent*>(evento);
        if (!d->mimeData()->hasFormat(QString::fromLatin1(TipoRigaListaTrascinata)))
            return oggetto == pannello_->viewport(); // the text takes no other drop
        d->setDropAction(Qt::MoveAction);
        d->accept();
        if (tipo == QEvent::Drop) {
            const int riga = d->mimeData()->data(QString::fromLatin1(TipoRigaListaTrascinata)).toInt();
            RimuoveRigaVisibile(riga);
        }
        return true;
    }
    if ((oggetto == vistaLista_ || oggetto == vistaElenco_) && tipo == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const bool elenco = oggetto == vistaElenco_;
        const int riga = (elenco ? vistaElenco_ : vistaLista_)->currentIndex().row();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ApreArticoloLista(elenco, riga);
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            RimuoveRigaVisibile(riga);
            return true;
        }
    }
    return false;
}

bool frmPrezzi::RigaRimovibile(bool elenco, int riga) const
{
    if (InCopiatura() || riga < 0)
        return false;
    if (elenco)
        return riga < elenco_.Righe().size() && elenco_.Righe().at(riga).Aggiunta();
    return riga < lista_.Righe().size() && lista_.Righe().at(riga).Aggiunta();
}

bool frmPrezzi::RimuoveRigaVisibile(int riga)
{
    const bool elenco = vistaElenco_ && !vistaElenco_->isHidden();
    if (!RigaRimovibile(elenco, riga))
        return false;
    if (!elenco)
        return RimuoveRigaLista(riga);
    if (!elenco_.RimuoveRiga(riga))
        return false;
    AggiornaElenco();
    return true;
}

void frmPrezzi::ApreArticoloLista(bool elenco, int riga)
{
    QString codice, archivio;
    if (!elenco) {
        if (riga < 0 || riga >= lista_.Righe().size())
            return;
        const RigaArticoli& r = lista_.Righe().at(riga);
        codice = r.Codice();
        if (r.Aggiunta()) {
            archivio = r.Archivio();
        } else if (!r.numero.isEmpty() && contesto_.slot >= 1) {
            // An article of the chapter: the price list of its item.
            archivio = TabellaVociSlot(contesto_.slot).Cella(r.numero.toInt() - contesto_.scarto, ColTariffa);
        }
    } else {
        if (riga < 0 || riga >= elenco_.Righe().size())
            return;
        const RigaElenco& r = elenco_.Righe().at(riga);
        codice = r.codice.trimmed();
        if (r.Aggiunta()) {
            // Added here: "code ->archive".
            archivio = codice.section(QStringLiteral(" ->"), 1).trimmed();
            codice = codice.section(QStringLiteral(" ->"), 0, 0).trimmed();
        } else if (r.testo.startsWith(Parola::PrezziInterni)) {
            Avvisa(this,
                   QStringLiteral("L'articolo ") + codice
                       + QStringLiteral(" appartiene alla lista dei Prezzi Interni, non disponibile in questo "
                                        "contesto"));
            return;
        } else {
            const int fine = r.testo.lastIndexOf(codice);
            archivio = fine > 0 ? r.testo.left(fine) : QString();
        }
    }
    if (codice.isEmpty() || codice == Parola::SenzaCodice || archivio.isEmpty())
        return;
    if (SalvaModifiche(0) == 2)
        return;
    if (archivio == Archivi::PrezziInterni) {
        const int r = RigaArchivio(Archivi::PrezziInterni);
        if (r < 1)
            return;
        if (TariffaCorrente != Archivi::PrezziInterni)
            SelezionaArchivio(r);
        const int articolo = testo_.RigaDelCodice(codice);
        if (articolo >= 0) {
            ArticoloCorrente = codice;
            MostraArticolo(articolo, true);
        }
        return;
    }
    if (!RiapreArticolo(archivio, codice)) {
        Avvisa(this,
               QStringLiteral("L'articolo ") + codice + QStringLiteral(" non è stato trovato nell'archivio ") + archivio
                   + QStringLiteral("."));
        return;
    }
    AggiornaComandiEdita();
    cmdNP_->setEnabled(ETariffa() && !TariffaCorrente.startsWith(Segno::Paragrafo) && contesto_.slot >= 1
                       && contesto_.modificabile && SalCorrente == 0 && modo_ != QLatin1String("elenco"));
}

void frmPrezzi::ColoraFuocoLista(QWidget* lista, bool fuoco)
{
    if (lista == listaCodici_) {
        QPalette p = listaCodici_->palette();
        p.setColor(QPalette::Base, fuoco ? QColor(GiallaFuocoPrezzi) : QColor(Qt::white));
        listaCodici_->setPalette(p);
        return;
    }
    auto* griglia = static_cast<ListaBreve*>(lista);
    // The fixed cells (the archives' names) yellow; the groups, which show no fixed cell,
    // are yellow themselves.
    griglia->ImpostaFondoFisse(fuoco ? QColor(GiallaFuocoPrezzi) : QColor());
    if (griglia == listaGruppi_) {
        QPalette p = griglia->palette();
        p.setColor(QPalette::Base, fuoco ? QColor(GiallaFuocoPrezzi) : QApplication::palette().color(QPalette::Base));
        griglia->setPalette(p);
    }
    griglia->setProperty("fuocoGiallo", fuoco);
}

void frmPrezzi::cmdNP_Click()
{
    if (cmdNP_->text() == QLatin1String("&Riferimento")) {
        Avvisa(this,
               QStringLiteral("I Corpi d'opera in elenco sono stati prelevati dal computo di riferimento \"")
                   + ComputiRiferimento(std::max(0, contesto_.slot), 1)
                   + QStringLiteral("\", selezionato quando è stato creato il Capitolo per la contabilità "
                                    "dei Corpi d'Opera.\r\nSe si vuole cambiare riferimento occorrerà "
                                    "ritornare al \"Foglio di Lavoro\" e fare click sul pulsante \"Riferimento a "
                                    "...\", posizionato in alto sulle colonne dei dati, e seguire le istruzioni."));
        return;
    }
    Avvisa(
        this,
        QStringLiteral("    Per inserire Articoli di Tariffa come NP (Nuovi Prezzi) occorre procedere come di "
                       "seguito:\r\n\r\n- Inserire nel Computo normalmente, previo trascinamento o clic sull'appostio "
                       "pulsante di comando;\r\n- Ritornare nel Foglio di Lavoro;\r\n- Attivare la procredura "
                       "\"Gestione Prezzi/Incidenze\";\r\n- Assegnare, nella colonna \"Np\", il numero desiderato."
                       "\r\n\r\n    N.B.: Gli articoli già inseriti come NP saranno automaticamente riconosciuti "
                       "ed inseriti come tali."));
}

void frmPrezzi::cmdAvvertenze_Click()
{
    const QString modo = ModoScambio;
    if (ETariffa()) {
        // The viewer says itself when the tariff has no page.
        ModoScambio = QStringLiteral("avvertenze");
        MostraAvvertenze(this);
    } else {
        Avvisa(this, QStringLiteral("L'archivio selezionato non comprende \"Note Particolari e/o Avvertenze\"."));
    }
    ModoScambio = modo;
}

void frmPrezzi::cmdAltre_Click()
{
    // The editing entries have buttons of their own beside this one.
    QMenu* menu = MenuComandi();
    QAction* edita = menu->findChild<QAction*>(QStringLiteral("mnuEdita"));
    QAction* dispone = menu->findChild<QAction*>(QStringLiteral("mnuDispone"));
    const bool vedeEdita = edita->isVisible(), vedeDispone = dispone->isVisible();
    edita->setVisible(false);
    dispone->setVisible(false);
    connect(
        menu, &QMenu::aboutToHide, this,
        [edita, dispone, vedeEdita, vedeDispone] {
            edita->setVisible(vedeEdita);
            dispone->setVisible(vedeDispone);
        },
        Qt::SingleShotConnection);
    menu->popup(cmdAltre_->mapToGlobal(QPoint(0, cmdAltre_->height())));
}

void frmPrezzi::Zoom()
{
    findChild<QWidget*>(QStringLiteral("picBarra"))->setFocus();
    if (ricercaInCorso_)
        return;
    // 10 or less → 12 → 14 → 10, for the whole text.
    QFont f = pannello_->font();
    const int d = f.pointSize();
    f.setPointSize(d <= 10 ? 12 : (d == 12 ? 14 : (d == 14 ? 10 : d)));
    pannello_->setFont(f);
    if (!RigCod.isEmpty())
        pannello_->centerCursor();
}

void frmPrezzi::AdattaAreaLavoro()
{
    // The window with its frame covers the work area, not more.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    QSize bordo = frameGeometry().size() - geometry().size();
    if (!isVisible() || bordo.width() < 0 || bordo.height() <= 0) {
        const int cornice = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        bordo = QSize(2 * cornice, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * cornice);
    }
    const QSize dimensione = (area.size() - bordo).expandedTo(QSize(200, 200));
    resize(dimensione);
    move(area.topLeft());
    dimensioneAdattata_ = size();
}

void frmPrezzi::setVisible(bool visibile)
{
    if (visibile && !isVisible() && size() == dimensioneAdattata_ && isWindow()) {
        // Created now rather than by the show: its frame may be known before it shows.
        create();
        const QMargins cornice = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        if (!cornice.isNull() && area.isValid()) {
            const QSize dimensione =
                (area.size() - QSize(cornice.left() + cornice.right(), cornice.top() + cornice.bottom()))
                    .expandedTo(QSize(200, 200));
            if (dimensione != size()) {
                resize(dimensione);
                dimensioneAdattata_ = size();
            }
        }
    }
    if (visibile && !isVisible()) {
        riempimentoDopoDisegno_ = true;
        // No longer than a moment, should the pane not be painted (a window kept covered).
        QTimer::singleShot(200, this, [this] { riempimentoDopoDisegno_ = false; });
    }
    QDialog::setVisible(visibile);
}

void frmPrezzi::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Once the window manager has framed it, the frame's real size is known: a frame that
    // reaches past the work area is fitted again (unless the window was sized meanwhile).
    QTimer::singleShot(0, this, [this] {
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        if (size() == dimensioneAdattata_ && !area.contains(frameGeometry()))
            AdattaAreaLavoro();
    });
}
