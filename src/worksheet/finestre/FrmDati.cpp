#include "worksheet/finestre/FrmDati.h"

#include "core/finestre/BarreAFasce.h"
#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/NomiAccessibili.h"
#include "core/finestre/SalvataggioComandi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/UtilitaTesto.h"
#include "mainwindow/finestre/frmMDI.h"
#include "prices/archivi/Tariffe.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/file/RighiVecchi.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The column headings above the sheet and the column each starts at.
struct Intestazione {
    const char* nome;
    const char* testo;
    int colonna;
};
const Intestazione Intestazioni[] = {
    {"Label1(0)", "Lung. ", 1},    {"Label1(1)", "Larg.  ", 2}, {"Label1(2)", "H / Peso  ", 3},
    {"lbQuantita", "Quantità", 4}, {"lbImporto", "Importo", 5},
};

} // namespace

namespace {
// What a window shows while its slot holds no bill (it is then never shown).
DatiFoglio& FoglioVuoto()
{
    static DatiFoglio vuoto;
    return vuoto;
}
} // namespace

FrmDati::FrmDati(int slot, QWidget* parent)
    : QMdiSubWindow(parent)
    , slot_(slot)
    , computo_(ComputoApertoCondiviso(slot))
    , dati_(computo_ ? computo_->Dati() : FoglioVuoto())
{
    setObjectName(QStringLiteral("FrmDati"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    Carica();
    CostruisceFinestra();
    CreaScrittura();
    CreaBlocchi();
    AssegnaNomiAccessibili(this);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, &FrmDati::Timer1_Timer);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates prima, Qt::WindowStates ora) {
        if ((ora & Qt::WindowActive) && !(prima & Qt::WindowActive))
            Attiva();
        else if (!(ora & Qt::WindowActive) && (prima & Qt::WindowActive))
            Disattiva();
    });
}

FrmDati::~FrmDati() = default;

void FrmDati::Carica()
{
    caricato_ = computo_ != nullptr;
    if (caricato_) {
        motore_ = &computo_->Motore();
        // The window follows its bill: what changed under it is redrawn, a bill let go closes it.
        connect(computo_.get(), &ComputoDelPosto::RighiCambiati, this, [this](int) { RidisegnaFoglio(); });
        connect(computo_.get(), &ComputoDelPosto::TotaliCambiati, this, [this] {
            ScriveSub();
            ScriveRigoSotto();
        });
        connect(computo_.get(), &ComputoDelPosto::RicalcoloChiesto, this, [this] { RicalcolaSub(0, true); });
        connect(computo_.get(), &ComputoDelPosto::Chiuso, this, [this] {
            if (!chiuso_)
                close();
        });
    }
    visteCapitolo_ = QList<VistaFoglio>(dati_.righi.nSub() + 1);
    dati_.CapitoloAttivo = 1;
    dati_.RgAttivo = 1;
    vista_ = VistaFoglio{};
}

void FrmDati::CostruisceFinestra()
{
    auto* contenitore = new QWidget(this);
    contenitore->setObjectName(QStringLiteral("Contenitore"));
    auto* colonna = new QVBoxLayout(contenitore);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    foglio_ = new FoglioDisegnato(dati_, *motore_, vista_, contenitore);
    const double ux = foglio_->UnitaX();
    const auto& c = foglio_->Colonne();

    // The top bar: the chapter labels, then the column headings at their columns.
    auto* barra = new QWidget(contenitore);
    barra->setObjectName(QStringLiteral("PicBarra"));
    barra->setAutoFillBackground(true);
    QPalette tavolozza = barra->palette();
    tavolozza.setColor(QPalette::Window, ColoreQB(ColoriTesto[1][0]));
    barra->setPalette(tavolozza);
    const int altezzaRigo = foglio_->AltezzaRigo();
    barra->setFixedHeight(2 * altezzaRigo + 4);
    const int larghezze[4] = {80, 140, 140, 0};
    int x = 2;
    for (int i = 0; i < 4; ++i) {
        lbSUB_[i] = new EtichettaSemplice(barra);
        lbSUB_[i]->setObjectName(QStringLiteral("lbSUB(%1)").arg(i));
        lbSUB_[i]->setFont(FontMappato(QStringLiteral("Arial"), 8, i == 0 || i == 3));
        const int larghezza = i == 3 ? foglio_->LarghezzaFoglio() - x : larghezze[i];
        lbSUB_[i]->setGeometry(x, 1, larghezza, altezzaRigo);
        // Placed by hand, nothing lays them out: held at their size, the new chapter's texts ask
        // the bar for no new layout.
        lbSUB_[i]->setFixedSize(lbSUB_[i]->size());
        // The bar's ground under its own text: a new chapter's texts repaint the labels alone,
        // the bar is not painted beneath them first.
        lbSUB_[i]->setAutoFillBackground(true);
        lbSUB_[i]->installEventFilter(this);
        x += larghezza + 3;
    }
    int colonnaEtichetta = 0;
    for (const Intestazione& h : Intestazioni) {
        auto* etichetta = new QLabel(QString::fromUtf8(h.testo), barra);
        etichetta->setObjectName(QString::fromLatin1(h.nome));
        etichetta->installEventFilter(this);
        if (colonnaEtichetta < 3)
            label1_[colonnaEtichetta] = etichetta;
        else
            (colonnaEtichetta == 3 ? lbQuantita_ : lbImporto_) = etichetta;
        ++colonnaEtichetta;
        etichetta->setFont(FontMappato(QStringLiteral("Arial"), 8, true));
        const double da = c[h.colonna], a = c[h.colonna + 1];
        etichetta->setGeometry(static_cast<int>(da * ux), altezzaRigo + 2, static_cast<int>((a - da + 0.2) * ux),
                               altezzaRigo);
        etichetta->setAlignment(h.colonna >= 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    colonna->addWidget(barra);

    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);
    foglio_->setFixedWidth(foglio_->LarghezzaFoglio());
    riga->addWidget(foglio_);
    scroll_ = new QScrollBar(Qt::Vertical, contenitore);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setMinimum(1);
    // A tall bar repainted at every page: painted in bands, not by the engine's worker threads.
    BarraAFasce(scroll_);
    CostruisceBarre(barra, contenitore);
    CostruisceBarraImporti(barra);
    riga->addWidget(picScrol_);
    colonna->addLayout(riga, 1);
    setWidget(contenitore);

    connect(foglio_, &FoglioDisegnato::TastoPremuto, this, &FrmDati::TastoPremuto);
    connect(foglio_, &FoglioDisegnato::RotellaGirata, this, &FrmDati::MouseWheel);
    connect(foglio_, &FoglioDisegnato::Cliccato, this, &FrmDati::Cliccato);
    connect(foglio_, &FoglioDisegnato::Trascinato, this, &FrmDati::Trascinato);
    connect(foglio_, &FoglioDisegnato::Rilasciato, this, &FrmDati::Rilasciato);
    connect(scroll_, &QScrollBar::valueChanged, this, &FrmDati::Scorrimento);
    setFocusProxy(foglio_);
    CaricaRigoCorrente();
}

void FrmDati::resizeEvent(QResizeEvent* evento)
{
    QMdiSubWindow::resizeEvent(evento);
    if (!foglio_)
        return;
    const int prima = vista_.RighePagina;
    vista_.RighePagina = foglio_->RighePaginaPerAltezza();
    // A cursor now below the last line comes back by scrolling up by the difference.
    if (vista_.RighePagina != prima && vista_.RigaSchermo > vista_.RighePagina && !vista_.VistaStaccata) {
        vista_.PrimoRigoVisibile += vista_.RigaSchermo - vista_.RighePagina;
        vista_.RigaSchermo = vista_.RighePagina;
    }
    AggiornaBarraScorrimento();
}

bool FrmDati::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize && mdiArea() && oggetto == mdiArea()->viewport())
        Adatta();
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton
        && ClicEtichetta(oggetto))
        return true;
    if (oggetto == striscia_ && evento->type() == QEvent::MouseButtonRelease) {
        StatusBar1_Click();
        return true;
    }
    return QMdiSubWindow::eventFilter(oggetto, evento);
}

void FrmDati::Adatta()
{
    // The window stands at the top left and takes the area's whole height.
    const int larghezza = MisurePannello().sinistraScorrimento + picScrol_->width();
    const int altezza = mdiArea() ? mdiArea()->viewport()->height() : height();
    setGeometry(0, 0, larghezza, std::max(altezza, 8 * foglio_->AltezzaRigo()));
    // The main window's side panel takes the width the sheet leaves: the shown sheet's, or the
    // windows of two bills would each resize it after the other.
    frmMDI* m = FinestraPrincipale();
    QWidget* pannello = m ? m->PannelloLaterale() : nullptr;
    if (!pannello || !mdiArea() || SlotCorrente != slot_)
        return;
    // The area and the panel share the row up to the window's right edge. The free width is taken
    // from that row, not from the viewport's width plus the panel's: after a new fixed width the
    // panel has it at once while the viewport keeps the old one until the layout runs again, and a
    // resize in between (a scroll bar of the area shown or hidden) would add the difference again
    // and again, the panel and the main window growing without end.
    const int riga = mdiArea()->parentWidget()->width() - mdiArea()->x();
    const int cornice = mdiArea()->width() - mdiArea()->viewport()->width();
    const int libera = riga - cornice - larghezza;
    const int nuova = std::max(pannello->minimumSizeHint().width(), libera);
    if (nuova != pannello->width() && std::abs(nuova - pannello->width()) > 2)
        pannello->setFixedWidth(nuova);
}

int FrmDati::UltimoRigo() const
{
    return std::max(1, NumeroRighi(dati_, dati_.CapitoloAttivo) - 1);
}

void FrmDati::CaricaRigoCorrente()
{
    // The row as loaded is what Salvarigo compares with: it is always the current row's cell 0.
    const int k = dati_.CapitoloAttivo;
    dati_.RgAttivo = vista_.RgAttivo;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, k);
    if (!g || dati_.RgAttivo < 0 || dati_.RgAttivo >= g->size()) {
        dati_.RigoInModifica.clear();
        dati_.RigoCodiceCorrente.clear();
        return;
    }
    const RigoFoglio& rigo = g->at(dati_.RgAttivo);
    dati_.RigoInModifica = rigo.Testo(0);
    dati_.RigoCodiceCorrente = rigo.Tipo() == TipoRigo::Codice ? rigo.Testo(0) : QString();
}

void FrmDati::AggiornaBarraScorrimento()
{
    if (!scroll_)
        return;
    sopprimiScorrimento_ = true;
    scroll_->setPageStep(std::max(1, vista_.RighePagina));
    scroll_->setMaximum(MassimoScorrimento(vista_, UltimoRigo()));
    scroll_->setValue(vista_.PrimoRigoVisibile);
    sopprimiScorrimento_ = false;
}

void FrmDati::AggiornaArticoloAttivo()
{
    dati_.ArticoloAttivo = motore_->ArticoloDelRigo(dati_.CapitoloAttivo, vista_.RgAttivo);
}

void FrmDati::SelezionaRigoFoglio(int I)
{
    Salvarigo(-1);
    vista_.InizioBlocco = vista_.FineBlocco = 0;
    SelezionaRigo(vista_, I, UltimoRigo());
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    ScriveRigoSotto();
    ScriveFoglio(true);
}

void FrmDati::ApreCapitolo(int k)
{
    if (k < 1 || k > dati_.righi.nSub() || k == dati_.CapitoloAttivo)
        return;
    Salvarigo(-1);
    if (dati_.CapitoloAttivo >= 1 && dati_.CapitoloAttivo < visteCapitolo_.size())
        visteCapitolo_[dati_.CapitoloAttivo] = vista_;
    const int pagina = vista_.RighePagina;
    dati_.CapitoloAttivo = k;
    vista_ = k < visteCapitolo_.size() ? visteCapitolo_.at(k) : VistaFoglio{};
    vista_.RighePagina = pagina;
    vista_.VistaStaccata = false;
    vista_.InizioBlocco = vista_.FineBlocco = 0;
    SelezionaRigo(vista_, vista_.RgAttivo, UltimoRigo());
    {
        const QScopedValueRollback<bool> rinviabile(selezioneRinviabile_, true);
        RidisegnaFoglio();
    }
    // The references panel lists the chapter shown.
    if (PannelloRiferimentiVisibile())
        QuantitaVoceLista(false, 0);
}

void FrmDati::RidisegnaFoglio()
{
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    ScriveSub();
    // The strip below fills the article list first thing when it writes (the window in front):
    // filled here only otherwise, not twice.
    if (!FinestraPrincipale() || SlotCorrente != slot_)
        GrigliaSub();
    ScriveRigoSotto();
    ScriveFoglio(true);
}

void FrmDati::SaltaArticolo(bool avanti)
{
    const int k = dati_.CapitoloAttivo;
    const int primo = dati_.UltimoArticoloCapitolo.value(k - 1) + 1;
    const int ultimo = dati_.UltimoArticoloCapitolo.value(k);
    const int a = dati_.ArticoloAttivo;
    const bool suCodice = !dati_.RigoCodiceCorrente.isEmpty();
    if (avanti) {
        const int da = a == 0 ? primo - 1 : a;
        if (da >= ultimo)
            TastoCursore(Qt::Key_End, Qt::ControlModifier);
        else if (const int ic = motore_->RigoCodiceVoce(da + 1); ic > 0)
            SelezionaRigoFoglio(ic);
        return;
    }
    if (a == 0 || (a == primo && suCodice)) {
        TastoCursore(Qt::Key_Home, Qt::ControlModifier);
        return;
    }
    if (const int ic = motore_->RigoCodiceVoce(suCodice ? a - 1 : a); ic > 0)
        SelezionaRigoFoglio(ic);
}

void FrmDati::TastoCursore(int tasto, Qt::KeyboardModifiers modificatori)
{
    const bool ctrl = modificatori & Qt::ControlModifier;
    TastoFoglio t;
    switch (tasto) {
    case Qt::Key_Up: t = TastoFoglio::Su; break;
    case Qt::Key_Down: t = TastoFoglio::Giu; break;
    case Qt::Key_PageUp: t = TastoFoglio::PaginaSu; break;
    case Qt::Key_PageDown: t = TastoFoglio::PaginaGiu; break;
    case Qt::Key_Home: t = TastoFoglio::Inizio; break;
    case Qt::Key_End: t = TastoFoglio::Fine; break;
    default: return;
    }
    if ((t == TastoFoglio::Inizio || t == TastoFoglio::Fine) && !ctrl) {
        // Home and End alone move the caret within the row's text.
        const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
        double x = InizioTesto;
        if (t == TastoFoglio::Fine && g && vista_.RgAttivo < g->size()) {
            const QString testo = foglio_->TestoMostrato(g->at(vista_.RgAttivo));
            x += QFontMetricsF(FontMappato(QStringLiteral("Arial"), 9)).horizontalAdvance(testo) / foglio_->UnitaX();
        }
        foglio_->ColonnaCursore = x;
        foglio_->update();
        return;
    }
    if (vista_.BloccoSelezionato()) {
        // A move without Shift only drops the block.
        DeselezionaBlocco();
        return;
    }
    Salvarigo(-1);
    MuoveCursore(vista_, t, UltimoRigo());
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    ScriveRigoSotto();
    ScriveFoglio(true);
}

void FrmDati::TastoPremuto(QKeyEvent* evento)
{
    const Qt::KeyboardModifiers m = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int tasto = evento->key();
    const bool ctrl = m == Qt::ControlModifier;
    if (TastiSelezione(tasto, m)) {
    } else if (ctrl && (tasto == Qt::Key_PageUp || tasto == Qt::Key_PageDown)) {
        ApreCapitolo(dati_.CapitoloAttivo + (tasto == Qt::Key_PageUp ? -1 : 1));
    } else if (ctrl && (tasto == Qt::Key_Up || tasto == Qt::Key_Down)) {
        if (vista_.VistaStaccata)
            TastoCursore(tasto, Qt::NoModifier);
        else
            SaltaArticolo(tasto == Qt::Key_Down);
    } else if (m == Qt::NoModifier || (ctrl && (tasto == Qt::Key_Home || tasto == Qt::Key_End))) {
        switch (tasto) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: TastoCursore(tasto, m); break;
        default: evento->ignore(); return;
        }
    } else {
        evento->ignore();
        return;
    }
    // Every handled key shows the caret at once, in its first colour.
    faseCaret_ = false;
    foglio_->ImpostaCaret(true, faseCaret_);
    evento->accept();
}

void FrmDati::MouseWheel(int rotazione)
{
    if (Rotella(vista_, rotazione, UltimoRigo())) {
        Salvarigo(-1);
        AggiornaBarraScorrimento();
        foglio_->update();
    }
}

void FrmDati::Scorrimento(int valore)
{
    if (sopprimiScorrimento_)
        return;
    const int passo = valore - vista_.PrimoRigoVisibile;
    const int massimo = scroll_->maximum();
    // The thumb dragged from one end to the other turns the page as the page keys do.
    if (massimo > 1 && std::abs(passo) == massimo - scroll_->minimum()) {
        TastoCursore(passo > 0 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        return;
    }
    if (!vista_.VistaStaccata)
        Salvarigo(-1);
    ScorreA(vista_, valore, UltimoRigo());
    foglio_->update();
}

void FrmDati::FuocoAlFoglio()
{
    if (foglio_)
        foglio_->setFocus();
}

void FrmDati::ScriveFoglio(bool)
{
    if (!foglio_)
        return;
    AggiornaContatore();
    vista_.RighePagina = foglio_->RighePaginaPerAltezza();
    AggiornaBarraScorrimento();
    foglio_->update();
}

void FrmDati::ColoraFoglio(const QColor&, const QColor&, const QColor&, const QColor&)
{
    ScriveFoglio(true);
}

bool FrmDati::ControllaOperazione(bool avvisa)
{
    if (slot_ == 1 && !ComputoInSolaLettura())
        return true;
    if (avvisa)
        Avvisa(this, QStringLiteral("Impossibile apportare modifiche ad un Computo in Solo Lettura."));
    return false;
}

void FrmDati::Salvarigo(int flag)
{
    if (computo_)
        computo_->Salvarigo(flag);
}

bool FrmDati::SalvaComputo(QString* errore)
{
    return SalvaComputoDelPosto(slot_, PercorsoComputo(), this, errore);
}

void FrmDati::NuovoRicalcolo(int capitolo)
{
    motore_->NuovoRicalcolo(capitolo);
    ScriveRigoSotto();
    ScriveFoglio(true);
}

void FrmDati::RicalcolaSub(int capitolo, bool totali)
{
    const EsitoRicalcoloSub esito = motore_->RicalcolaSub(capitolo, totali, motore_->ctx.valuta);
    if (esito.cambiato && slot_ == 1) {
        StatiComputo(slot_).Modificato = -1;
        StatiComputo(slot_).DaSalvareAuto = -1;
    }
    // The warning about unsettled references comes before the report of the recalculation.
    if (!esito.avvisoRiferimenti.isEmpty())
        Avvisa(this, esito.avvisoRiferimenti);
    if (!esito.rapporto.isEmpty())
        MostraMessaggio(this, QMessageBox::Information, esito.rapporto);
    ScriveSub();
    ScriveRigoSotto();
    ScriveFoglio(true);
}
