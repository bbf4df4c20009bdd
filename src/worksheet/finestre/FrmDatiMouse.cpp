// The worksheet window's mouse: clicks by zone, marking rows by dragging (the page scrolls on
// by itself while the pointer stays past an edge), the pop-up menu, the floating panel, the
// header labels, the context help and the buttons of the vertical bar.

#include "worksheet/finestre/FrmDati.h"

#include "core/FileImpostazioni.h"
#include "core/Grafica.h"
#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"
#include "core/NumeriMotore.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/operazioni/AiutoFoglio.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/PannelloMobile.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each step of the marking while the pointer is past an edge: the page scrolls at this pace.
constexpr int PausaMarcatura = 25;

void ColoreEtichetta(QLabel* etichetta, const QColor& colore)
{
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    etichetta->setPalette(tavolozza);
}

} // namespace

void FrmDati::CostruisceBarre(QWidget* barra, QWidget* contenitore)
{
    const int ux = static_cast<int>(foglio_->UnitaX());
    const int uy = foglio_->AltezzaRigo();
    const int larghezza = std::max(scroll_->sizeHint().width(), 3 * ux);

    // The vertical bar: the scroll bar over the three buttons that change the picture.
    picScrol_ = new QWidget(contenitore);
    picScrol_->setObjectName(QStringLiteral("PicScrol"));
    picScrol_->setFixedWidth(larghezza);
    auto* colonna = new QVBoxLayout(picScrol_);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(1);
    colonna->addWidget(scroll_, 1);
    auto pulsante = [&](const char* nome, const QString& testo, const QString& suggerimento) {
        auto* b = new QPushButton(testo, picScrol_);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(suggerimento);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(FontMappato(QStringLiteral("Arial"), 7, true));
        b->setFixedSize(larghezza, uy + 4);
        colonna->addWidget(b);
        return b;
    };
    cmdLinee_ = pulsante("cmdLinee", QStringLiteral("------"), QStringLiteral("Visualizza Linee Orizzontali"));
    cmdScrolTest_ = pulsante("cmdScrolTest", QString(), QStringLiteral("Inizio o fine dei testi degli Articoli"));
    cmdScrolTest_->setIcon(IconaStile(this, QStyle::SP_ArrowRight));
    cmdColori_ = pulsante("cmdColori", QStringLiteral("C"), QStringLiteral("Colori Foglio di Lavoro"));
    connect(cmdLinee_, &QPushButton::clicked, this, &FrmDati::cmdLinee_Click);
    connect(cmdScrolTest_, &QPushButton::clicked, this, &FrmDati::cmdScrolTest_Click);
    connect(cmdColori_, &QPushButton::clicked, this, &FrmDati::cmdColori_Click);

    // Above the bar, in the top strip: the context help; beside the chapter labels, the cursor's place.
    cmdHelp_ = new QPushButton(QStringLiteral("?\n"), barra);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp_->setFocusPolicy(Qt::NoFocus);
    cmdHelp_->setFont(FontMappato(QStringLiteral("Arial"), 8, true));
    cmdHelp_->setGeometry(foglio_->LarghezzaFoglio(), 1, larghezza, barra->height() - 2);
    cmdHelp_->setToolTip(QStringLiteral("Aiuto sul rigo corrente"));
    connect(cmdHelp_, &QPushButton::clicked, this, &FrmDati::cmdHelp_Click);
    lbContatore_ = new EtichettaSemplice(barra);
    lbContatore_->setObjectName(QStringLiteral("lbContatore"));
    lbContatore_->setFont(FontMappato(QStringLiteral("Arial"), 7));
    lbContatore_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbContatore_->setGeometry(2, uy + 2, static_cast<int>(foglio_->Colonne()[1] * foglio_->UnitaX()) - 4, uy);
    // Placed by hand, nothing lays it out: held at its size, its new text at every move of the
    // cursor asks the bar for no new layout.
    lbContatore_->setFixedSize(lbContatore_->size());
    // The bar's ground under its own text, as the chapter labels beside it.
    lbContatore_->setAutoFillBackground(true);
    lbContatore_->installEventFilter(this);

    // The hint label on the sheet, and the floating panel over it.
    label7_ = new QLabel(contenitore);
    label7_->setObjectName(QStringLiteral("Label7"));
    label7_->setFont(FontMappato(QStringLiteral("Arial"), 8, true));
    label7_->installEventFilter(this);
    label7_->hide();
    picNum_ = new PannelloMobile(foglio_->UnitaX(), uy, contenitore);
    connect(picNum_, &PannelloMobile::Rilasciato, this, &FrmDati::FuocoAlFoglio);

    timerMarcatura_ = new QTimer(this);
    timerMarcatura_->setObjectName(QStringLiteral("TimerMarcatura"));
    timerMarcatura_->setInterval(PausaMarcatura);
    connect(timerMarcatura_, &QTimer::timeout, this, &FrmDati::AvanzaMarcatura);
}

bool FrmDati::CapitoloCorpiContabili() const
{
    return motore_ && motore_->ctx.numeroSal > 0
        && motore_->CapitoloSpecialeDi(dati_.CapitoloAttivo, Parola::LavoriACorpo);
}

void FrmDati::AggiornaContatore()
{
    if (!lbContatore_)
        return;
    const auto& c = foglio_->Colonne();
    const double x = foglio_->ColonnaCursore;
    int colonna = 1;
    if (x >= c[4] - 0.01)
        colonna = 5;
    else if (x >= c[3] - 0.01)
        colonna = 4;
    else if (x >= c[2] - 0.01)
        colonna = 3;
    else if (x == 0)
        colonna = 2;
    // The label still holding the very text written here for this row and column: nothing to
    // put together (a text set by anyone else is another string, even when it reads the same).
    const QString attuale = lbContatore_->text();
    if (contatoreScritto_.rigo == vista_.RgAttivo && contatoreScritto_.colonna == colonna
        && attuale.constData() == contatoreScritto_.testo.constData() && !attuale.isNull())
        return;
    // Put together in one string: arg() looks for its markers anew at each row moved to, and
    // each piece added by + is a string of its own.
    TestoFissoBuffer rigo, col;
    const QStringView r = TestoFisso(static_cast<double>(vista_.RgAttivo), 0, rigo);
    const QStringView k = TestoFisso(static_cast<double>(colonna), 0, col);
    const QLatin1StringView prima("Rg. "), dopo("  Col. ");
    QString testo;
    testo.reserve(prima.size() + r.size() + dopo.size() + k.size());
    testo.append(prima).append(r).append(dopo).append(k);
    lbContatore_->setText(testo);
    // The label keeps its own string when the text read the same already.
    contatoreScritto_ = {vista_.RgAttivo, colonna, lbContatore_->text()};
}

// ---------------------------------------------------------------------------------------------
// Clicks, marking and the pop-up menu

void FrmDati::Cliccato(QMouseEvent* evento)
{
    const int riga = foglio_->RigaDelPunto(evento->position().y());
    double x = foglio_->UnitaDelPunto(evento->position().x());
    const bool destro = evento->button() == Qt::RightButton;
    if (riga < 0 || riga > vista_.RighePagina)
        return;
    const auto& c = foglio_->Colonne();
    int r = vista_.PrimoRigoVisibile + riga;
    if (r > UltimoRigo())
        r = UltimoRigo();
    // The right button inside the block opens the edit menu and moves nothing.
    if (destro && vista_.NelBlocco(r)) {
        MenuContestuale(evento->globalPosition().toPoint());
        return;
    }
    if (vista_.BloccoSelezionato()) {
        DeselezionaBlocco();
        x = std::min(x, c[1] - 0.1);
    }
    // A right click on the figures selects no row.
    if (destro && x >= c[1] && x <= c[4])
        return;
    if (x > c[4])
        x = 0; // beyond the figures counts as the margin
    Salvarigo(-1);
    vista_.VistaStaccata = false;
    SelezionaRigo(vista_, r, UltimoRigo());
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    const RigoFoglio* rigo = g && r < g->size() ? &g->at(r) : nullptr;
    const bool interoRigo = !rigo || rigo->Tipo() != TipoRigo::MisuraOCommento || dati_.CapitoloAttivo < 1
        || ComputoInSolaLettura() || slot_ != 1;
    if (x < InizioTesto || interoRigo)
        foglio_->ColonnaCursore = x < InizioTesto || interoRigo ? -1 : x;
    else if (x >= c[1])
        foglio_->ColonnaCursore = x < c[2] ? c[2] : (x < c[3] ? c[3] : c[4]);
    else
        foglio_->ColonnaCursore = x;
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    ScriveRigoSotto();
    faseCaret_ = false;
    foglio_->ImpostaCaret(true, faseCaret_);
    ScriveFoglio(true);
    AggiornaContatore();
    if (destro) {
        if ((rigo && rigo->Tipo() == TipoRigo::Codice) || x < c[1])
            MenuContestuale(evento->globalPosition().toPoint());
        return;
    }
    // The left button pressed on a row may go on marking rows while it is dragged.
    selezioneMouse_ = true;
    direzioneTrascinamento_ = 0;
}

void FrmDati::MenuContestuale(const QPoint& globale)
{
    frmMDI* m = FinestraPrincipale();
    if (!m)
        return;
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    const bool riferimento = g && vista_.RgAttivo < g->size() && g->at(vista_.RgAttivo).Tipo() == TipoRigo::Riferimento
        && slot_ == 1 && !ComputoInSolaLettura();
    m->MenuModificaContestuale(globale, riferimento);
}

void FrmDati::Trascinato(QMouseEvent* evento)
{
    if (!selezioneMouse_)
        return;
    const auto& c = foglio_->Colonne();
    const double x = foglio_->UnitaDelPunto(evento->position().x());
    // Only over the text column; elsewhere the marking ends.
    if (!(evento->buttons() & Qt::LeftButton) || x < foglio_->Margine() + 0.2 || x > c[1]) {
        selezioneMouse_ = false;
        timerMarcatura_->stop();
        return;
    }
    rigaPuntatore_ = foglio_->RigaDelPunto(evento->position().y());
    PassoMarcatura passo = PassoTrascinamento(vista_, rigaPuntatore_);
    if (passo.bordo != 0) {
        // Past an edge the page goes on scrolling, a row each pause, until the pointer comes back.
        direzioneTrascinamento_ = passo.bordo;
        if (!timerMarcatura_->isActive())
            timerMarcatura_->start();
        return;
    }
    timerMarcatura_->stop();
    direzioneTrascinamento_ = 0;
    for (int i = 0; passo.muove && passo.bordo == 0 && i <= vista_.RighePagina + 1; ++i) {
        const int prima = vista_.RgAttivo;
        EstendeBlocco(passo.tasto);
        if (vista_.RgAttivo == prima)
            break;
        passo = PassoTrascinamento(vista_, rigaPuntatore_);
    }
}

void FrmDati::AvanzaMarcatura()
{
    const PassoMarcatura passo = PassoTrascinamento(vista_, rigaPuntatore_);
    if (!selezioneMouse_ || passo.bordo == 0) {
        timerMarcatura_->stop();
        direzioneTrascinamento_ = 0;
        return;
    }
    const int prima = vista_.RgAttivo;
    EstendeBlocco(passo.tasto);
    if (vista_.RgAttivo == prima)
        timerMarcatura_->stop();
}

void FrmDati::Rilasciato(QMouseEvent*)
{
    selezioneMouse_ = false;
    direzioneTrascinamento_ = 0;
    timerMarcatura_->stop();
}

bool FrmDati::TastiSelezione(int tasto, Qt::KeyboardModifiers modificatori)
{
    if (modificatori != Qt::ShiftModifier)
        return false;
    // Marking rows shows the whole sheet.
    if (tasto == Qt::Key_Up || tasto == Qt::Key_Down || tasto == Qt::Key_PageUp || tasto == Qt::Key_PageDown
        || tasto == Qt::Key_Home || tasto == Qt::Key_End)
        PannelloNormale();
    switch (tasto) {
    case Qt::Key_Up: EstendeBlocco(TastoFoglio::Su); return true;
    case Qt::Key_Down: EstendeBlocco(TastoFoglio::Giu); return true;
    case Qt::Key_PageUp: EstendeBlocco(TastoFoglio::PaginaSu); return true;
    case Qt::Key_PageDown: EstendeBlocco(TastoFoglio::PaginaGiu); return true;
    case Qt::Key_Home: EstendeBlocco(TastoFoglio::Inizio); return true;
    case Qt::Key_End: EstendeBlocco(TastoFoglio::Fine); return true;
    default: return false;
    }
}

void FrmDati::EstendeBlocco(TastoFoglio tasto)
{
    Salvarigo(-1);
    EstendeSelezione(vista_, tasto, UltimoRigo());
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    ScriveRigoSotto();
    ScriveFoglio(true);
    AggiornaContatore();
}

void FrmDati::DeselezionaBlocco()
{
    PannelloNormale();
    if (!vista_.BloccoSelezionato())
        return;
    vista_.InizioBlocco = vista_.FineBlocco = 0;
    if (foglio_)
        foglio_->update();
}

// ---------------------------------------------------------------------------------------------
// The floating panel

void FrmDati::PopolaPicNum(int I, const QString& A, QWidget* frame, int J, bool nuovo)
{
    // At the sheet's right edge as shown: left of the side panel when that is widened.
    picNum_->PopolaPicNum(I, A, frame, J, nuovo, MisurePannello().sinistraScorrimento);
    // The vertical bar stays in front of the panel.
    picScrol_->raise();
}

// ---------------------------------------------------------------------------------------------
// The top bar's labels and the context help

bool FrmDati::ClicEtichetta(QObject* oggetto)
{
    for (int i = 0; i < 3; ++i) {
        if (oggetto == label1_[i]) {
            Label1_Click(i);
            return true;
        }
    }
    // A chapter label opens the chapter editor.
    for (QLabel* capitolo : lbSUB_) {
        if (oggetto == capitolo) {
            ApreRiepilogoCapitoli();
            return true;
        }
    }
    if (oggetto == lbImporto_ || oggetto == lbQuantita_) {
        lbImporto_Click();
        return true;
    }
    if (oggetto == lbContatore_) {
        lbContatore_Click();
        return true;
    }
    if (oggetto == label7_) {
        Label7_Click();
        return true;
    }
    return false;
}

void FrmDati::Label1_Click(int indice)
{
    PannelloNormale();
    if (indice < 0 || indice > 2 || CapitoloCorpiContabili())
        return;
    // Black while Tab stops on the column, white while it passes it by.
    colonneTab_[indice] = !colonneTab_[indice];
    ColoreEtichetta(label1_[indice], colonneTab_[indice] ? Qt::black : Qt::white);
}

void FrmDati::ApreImpostazioni(int scheda)
{
    Salvarigo(-1);
    SchedaImpostazioni = scheda;
    if (frmMDI* m = FinestraPrincipale())
        m->mnuImpostazioni_Click();
    ScriveFoglio(true);
    FuocoAlFoglio();
}

void FrmDati::lbImporto_Click()
{
    ApreImpostazioni(1);
}

void FrmDati::lbContatore_Click()
{
    Avvisa(this,
           QStringLiteral("La casella fornisce la posizione corrente del cursore, con numero di riga e numero "
                          "di colonna."));
}

void FrmDati::Label7_Click()
{
    if (CapitoloCorpiContabili())
        return;
    ModoScambio = Modo::Messaggio;
    frmMDI* m = FinestraPrincipale();
    auto* aiuto = m ? m->TestoAiuto() : nullptr;
    Avvisa(this, aiuto ? aiuto->toPlainText() : QString());
}

void FrmDati::cmdHelp_Click()
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    if (!g || vista_.RgAttivo >= g->size())
        return;
    const TipoRigo tipo = g->at(vista_.RgAttivo).Tipo();
    const int a = dati_.ArticoloAttivo;
    const bool corpo = a >= 1 && a < motore_->voci.Righe()
        && motore_->voci.Cella(a, ColUnita) == QLatin1String("Acorpo");
    const auto& c = foglio_->Colonne();
    const double x = foglio_->ColonnaCursore;
    CellaCursore cella = CellaCursore::Testo;
    if (x == 0)
        cella = CellaCursore::PartiUguali;
    else if (x >= c[4] - 0.01)
        cella = CellaCursore::Altezza;
    else if (x >= c[3] - 0.01)
        cella = CellaCursore::Larghezza;
    else if (x >= c[2] - 0.01)
        cella = CellaCursore::Lunghezza;
    const QString testo = TestoAiutoFoglio(tipo, corpo, cella);
    // On a lump-sum article the note of its price row takes the place of the row's help.
    ImpostaHelp(testo.isEmpty() ? TestoAiutoPrezzoCorpo() : CorniceAiutoFoglio(testo), frmSoloHelp::OkStampa, 0, 0,
                QString(), true, 0, this);
    FuocoAlFoglio();
}

// ---------------------------------------------------------------------------------------------
// The buttons of the vertical bar

void FrmDati::cmdLinee_Click()
{
    if (!CapitoloCorpiContabili()) {
        LineeSeparazione = LineeSeparazione ? 0 : -1;
        Messaggi messaggi;
        ScriveImpostazioni(false, messaggi);
        MostraMessaggi(this, messaggi);
        ScriveFoglio(true);
    }
    FuocoAlFoglio();
}

void FrmDati::cmdScrolTest_Click()
{
    foglio_->FineTestiArticoli = !foglio_->FineTestiArticoli;
    // The arrow shows which way the next press goes.
    cmdScrolTest_->setIcon(IconaStile(this, foglio_->FineTestiArticoli ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    ScriveFoglio(true);
    FuocoAlFoglio();
}

void FrmDati::cmdColori_Click()
{
    ApreImpostazioni(2);
}
