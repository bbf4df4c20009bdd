#include "core/finestre/BarraStatoQuieta.h"

#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/VeloBarraStato.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLayoutItem>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>
#include <QVarLengthArray>
#include <QWidget>
#include <algorithm>

namespace {

// The layout's own handling of an event, reached as the application reaches it.
struct AccessoLayoutBarraQuieta : QLayout {
    static void Evento(QLayout& layout, QEvent* evento) { (layout.*(&AccessoLayoutBarraQuieta::widgetEvent))(evento); }
};

// The item standing for w in layout or in a layout within it; nullptr when none.
QLayoutItem* VoceNelLayoutBarraQuieta(QLayout* layout, const QWidget* w)
{
    if (!layout)
        return nullptr;
    for (int i = 0; QLayoutItem* voce = layout->itemAt(i); ++i) {
        if (voce->widget() == w)
            return voce;
        if (QLayoutItem* dentro = VoceNelLayoutBarraQuieta(voce->layout(), w))
            return dentro;
    }
    return nullptr;
}

// The panel's sizes as its bar's layout reads them, from the layout's own item: it keeps them
// until the panel's geometry is updated (as a new text does), so the sizes before a new text cost
// nothing and those after it ask the panel for its hints once. A panel no layout holds is
// measured as a new item would.
MisureNelLayout MisurePannelloBarraQuieta(QLabel& pannello)
{
    const QLayoutItem* voce = VoceNelLayoutBarraQuieta(pannello.parentWidget()->layout(), &pannello);
    if (!voce)
        return MisureNelLayoutDi(pannello);
    return {voce->sizeHint(),      voce->minimumSize(), voce->maximumSize(),      voce->expandingDirections(),
            pannello.sizePolicy(), voce->isEmpty(),     voce->hasHeightForWidth()};
}

} // namespace

BarraStatoQuieta::BarraStatoQuieta(QWidget* genitore)
    : QStatusBar(genitore)
{
    // Made here, not in the list: the bar sees it come before it is known.
    velo_ = new VeloBarraStato(*this);
    connect(this, &QStatusBar::messageChanged, this, [this] { AggiornaVelo(); });
    AggiornaVelo();
}

void BarraStatoQuieta::AggiornaVelo()
{
    const bool serve = currentMessage().isEmpty() && VeloBarraStato::FondoSotto(*this).isValid();
    if (velo_->isHidden() == serve)
        velo_->setVisible(serve);
}

void BarraStatoQuieta::VeloInCima()
{
    const QObjectList& figli = children();
    for (auto i = figli.crbegin(); i != figli.crend(); ++i)
        if ((*i)->isWidgetType()) {
            if (*i != velo_)
                velo_->raise();
            return;
        }
}

void BarraStatoQuieta::Stato(std::vector<StatoPannello>& stato) const
{
    // The panels are the bar's widget children, in their order (no list made for them): asked at
    // every new text, the bar's answer must cost little.
    stato.clear();
    for (QObject* o : children()) {
        if (!o->isWidgetType())
            continue;
        const auto* w = static_cast<const QWidget*>(o);
        StatoPannello& s = stato.emplace_back();
        s.posto = w->geometry();
        s.visibile = w->isVisibleTo(this);
        s.alto = w->sizeHint().height();
        s.altoMinimo = w->minimumSizeHint().height();
        s.minimo = w->minimumHeight();
        s.massimo = w->maximumHeight();
        s.politica = static_cast<int>(w->sizePolicy().verticalPolicy());
    }
}

void BarraStatoQuieta::SpegneLayout()
{
    if (QLayout* l = layout())
        l->setEnabled(false);
}

void BarraStatoQuieta::setVisible(bool visibile)
{
    // Shown, the bar lays its panels out before they show, as it does with its layout on.
    if (QLayout* l = layout())
        l->setEnabled(true);
    mostrando_ = true;
    QStatusBar::setVisible(visibile);
    mostrando_ = false;
    SpegneLayout();
}

void BarraStatoQuieta::AlLayout(QLayout& layout, QEvent* evento)
{
    layout.setEnabled(true);
    if (evento->type() != QEvent::Resize && evento->type() != QEvent::LayoutRequest) {
        AccessoLayoutBarraQuieta::Evento(layout, evento);
        layout.setEnabled(false);
        return;
    }
    QVarLengthArray<QWidget*, 20> tenuti;
    QVarLengthArray<QRect, 20> posti;
    const QRect proprio = geometry();
    for (QObject* o : children())
        if (o->isWidgetType())
            posti.append(static_cast<QWidget*>(o)->geometry());
    TieneAggiornamenti(tenuti);
    // Laid out afresh (asked again since it last was): it holds the panels' widths as they are.
    const bool fresco = !layout.geometry().isValid();
    disponendo_ = true;
    AttivaLayout(layout, evento);
    disponendo_ = false;
    if (fresco && layout.geometry().isValid())
        layoutVecchio_ = false;
    for (QWidget* w : tenuti)
        w->setAttribute(Qt::WA_UpdatesDisabled, false);
    layout.setEnabled(false);
    // What the held moves did not mark: the bar whole, as the standard bar repaints it.
    qsizetype i = 0;
    bool mosso = geometry() != proprio;
    for (QObject* o : children())
        if (o->isWidgetType()) {
            mosso = mosso || i >= posti.size() || static_cast<QWidget*>(o)->geometry() != posti[i];
            ++i;
        }
    if (mosso || i != posti.size())
        Ridipinge();
}

void BarraStatoQuieta::Ridipinge()
{
    if (velo_->isHidden())
        update();
    else
        velo_->update();
    RicordaTesti();
}

void BarraStatoQuieta::RidipingePannello(const QWidget& pannello)
{
    if (pannello.parentWidget() != this || pannello.isHidden())
        return;
    if (velo_->isHidden())
        update(pannello.geometry());
    else
        velo_->update(pannello.contentsRect().translated(pannello.pos()));
}

void BarraStatoQuieta::RicordaTesti()
{
    testi_.clear();
    for (QObject* o : children())
        if (o->isWidgetType() && o != velo_) {
            const auto* etichetta = qobject_cast<const QLabel*>(o);
            testi_.push_back(etichetta ? etichetta->text() : QString());
        }
}

void BarraStatoQuieta::RidipingeCambiati()
{
    if (velo_->isHidden())
        return;
    size_t i = 0;
    bool cambiati = false, stessiPannelli = true;
    for (QObject* o : children()) {
        if (!o->isWidgetType() || o == velo_)
            continue;
        if (i >= testi_.size()) {
            stessiPannelli = false;
            break;
        }
        if (const auto* etichetta = qobject_cast<const QLabel*>(o); etichetta && etichetta->text() != testi_[i]) {
            RidipingePannello(*etichetta);
            cambiati = true;
        }
        ++i;
    }
    if (!cambiati || !stessiPannelli || i != testi_.size())
        velo_->update();
    RicordaTesti();
}

MisureNelLayout MisureNelLayoutDi(QWidget& w)
{
    const QWidgetItem voce(&w);
    return {voce.sizeHint(), voce.minimumSize(), voce.maximumSize(),      voce.expandingDirections(),
            w.sizePolicy(),  voce.isEmpty(),     voce.hasHeightForWidth()};
}

void TestoPannelloBarraQuieta(QLabel& pannello, const QString& testo)
{
    // A new text calls updateGeometry() whatever changed: seen as hidden then, the panel asks its
    // bar nothing, and asks it here when it must.
    if (pannello.text() == testo || pannello.isHidden() || pannello.isWindow() || !pannello.parentWidget()) {
        pannello.setText(testo);
        return;
    }
    auto* barra = dynamic_cast<BarraStatoQuieta*>(pannello.parentWidget());
    auto* etichetta = dynamic_cast<EtichettaSemplice*>(&pannello);
    if (barra && etichetta && !pannello.hasHeightForWidth()) {
        // Its hints, kept from the last measure, against those of the new text: the same, the
        // panel's contents alone repaint; only wider or narrower, the bar places its panels.
        const auto [suggerita, minima] = etichetta->Suggerimenti();
        pannello.setAttribute(Qt::WA_WState_Hidden);
        pannello.setText(testo);
        pannello.setAttribute(Qt::WA_WState_Hidden, false);
        const auto [dopo, dopoMinima] = etichetta->Suggerimenti();
        // Seen as hidden, the panel asked no repaint of itself either.
        barra->RidipingePannello(pannello);
        if (dopo == suggerita && dopoMinima == minima)
            return;
        if (dopo.height() != suggerita.height() || dopoMinima.height() != minima.height()
            || !barra->ChiedeDisposizione())
            pannello.updateGeometry();
        return;
    }
    const MisureNelLayout prima = MisurePannelloBarraQuieta(pannello);
    pannello.setAttribute(Qt::WA_WState_Hidden);
    pannello.setText(testo);
    pannello.setAttribute(Qt::WA_WState_Hidden, false);
    const MisureNelLayout dopo = MisurePannelloBarraQuieta(pannello);
    if (dopo != prima || dopo.altezzaPerLarghezza)
        pannello.updateGeometry();
    // Seen as hidden, the panel asked no repaint of itself either.
    if (barra)
        barra->RidipingePannello(pannello);
    else
        pannello.update(pannello.contentsRect());
}

void BarraStatoQuieta::AttivaLayout(QLayout& layout, QEvent* evento)
{
    QWidget* finestra = parentWidget();
    // Only a new layout ends by calling updateGeometry() on the bar, whatever changed: seen as
    // hidden then, the bar asks its window nothing, and asks it here when it must. A height
    // that follows the width is read by the window at every width: asked as always.
    if (evento->type() != QEvent::LayoutRequest || !finestra || isHidden() || isWindow() || hasHeightForWidth()) {
        AccessoLayoutBarraQuieta::Evento(layout, evento);
        return;
    }
    if (osservata_ != finestra) {
        if (osservata_)
            osservata_->removeEventFilter(this);
        finestra->installEventFilter(this);
        osservata_ = finestra;
        vistaNota_ = false;
    }
    setAttribute(Qt::WA_WState_Hidden);
    AccessoLayoutBarraQuieta::Evento(layout, evento);
    setAttribute(Qt::WA_WState_Hidden, false);
    const MisureNelLayout vista = MisureNelLayoutDi(*this);
    if (vistaNota_ && vista == vista_ && !hasHeightForWidth()) {
        ++finestraQuieta_;
        return;
    }
    updateGeometry();
    vista_ = vista;
    vistaNota_ = true;
}

bool BarraStatoQuieta::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto != velo_ && oggetto->parent() == this && !disponendo_) {
        // A panel's change that asks it a repaint the veil would leave out.
        switch (evento->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
        case QEvent::Show: Ridipinge(); break;
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange: velo_->update(static_cast<QWidget*>(oggetto)->geometry()); break;
        default: break;
        }
        return false;
    }
    // The window lays itself out: its layout reads the bar's sizes right after this, as they are
    // now. Shown, it laid itself out before (and its children may have changed since): unknown.
    if (oggetto == osservata_) {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::LayoutRequest || tipo == QEvent::Resize) {
            vista_ = MisureNelLayoutDi(*this);
            vistaNota_ = true;
        } else if (tipo == QEvent::Show) {
            vistaNota_ = false;
        }
    }
    return QStatusBar::eventFilter(oggetto, evento);
}

bool BarraStatoQuieta::event(QEvent* evento)
{
    // (The veil itself is made after the bar, which sees it come.)
    switch (velo_ ? evento->type() : QEvent::None) {
    case QEvent::Resize: velo_->setGeometry(rect()); break;
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
        // A panel added later would stand over the veil and be painted twice.
        if (QObject* figlio = static_cast<QChildEvent*>(evento)->child(); figlio != velo_ && figlio->isWidgetType()) {
            VeloInCima();
            if (evento->type() == QEvent::ChildAdded)
                figlio->installEventFilter(this);
        }
        break;
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ParentChange: AggiornaVelo(); break;
    default: break;
    }
    QLayout* l = layout();
    if (evento->type() == QEvent::LayoutRequest && richiestaPropria_) {
        richiestaPropria_ = false;
        if (l && PuoDisporre() && DisponeDiretta()) {
            SpegneLayout();
            return QWidget::event(evento);
        }
        // Left to the layout, which must then read the panels' sizes afresh.
        if (l && l->geometry().isValid())
            l->invalidate();
    }
    bool disposta = false;
    if (evento->type() == QEvent::Resize && layoutVecchio_ && l) {
        // The layout would place the panels by the widths they had before the bar placed them.
        disposta = PuoDisporre() && DisponeDiretta();
        if (!disposta) {
            l->invalidate();
            QEvent richiesta(QEvent::LayoutRequest);
            if (!l->isEnabled())
                AlLayout(*l, &richiesta);
        }
    }
    // The layout, kept off, sees the event first, as it would on.
    if (l && !l->isEnabled() && !disposta)
        AlLayout(*l, evento);
    const bool fatto = DopoIlLayout(evento);
    if (!mostrando_)
        SpegneLayout();
    return fatto;
}

bool BarraStatoQuieta::DopoIlLayout(QEvent* evento)
{
    if (evento->type() == QEvent::Resize) {
        // The layout has placed the panels for the new size before the bar sees the event, and
        // a resized bar is repainted whole: what it draws around is where they stand now (kept
        // from the last request, the first new text after a resize found every panel moved).
        const bool fatto = QStatusBar::event(evento);
        if (noto_) {
            Stato(ultimo_);
            altezzaFont_ = fontMetrics().height();
        }
        return fatto;
    }
    if (evento->type() != QEvent::LayoutRequest)
        return QStatusBar::event(evento);
    // The layout has placed the panels already (before the bar sees the request): when
    // nothing moved and no height changed, the panels that changed text repaint themselves.
    Stato(stato_);
    const int altezzaFont = fontMetrics().height();
    if (noto_ && stato_ == ultimo_ && altezzaFont == altezzaFont_) {
        ++quiete_;
        RidipingeCambiati();
        return QWidget::event(evento);
    }
    const bool fatto = QStatusBar::event(evento);
    // The standard bar repaints whole here, a panel's new text with it.
    Ridipinge();
    // What the standard bar did may have placed the panels again.
    Stato(ultimo_);
    altezzaFont_ = altezzaFont;
    noto_ = true;
    return fatto;
}

bool BarraStatoQuieta::StileNonDisegna()
{
    const QStyle* stile = style();
    const qint64 tavolozza = palette().cacheKey();
    if (stile != stileProvato_ || tavolozza != tavolozzaProvata_) {
        stileProvato_ = stile;
        tavolozzaProvata_ = tavolozza;
        // The bar's panel and a panel's frame, as the standard bar asks for them, on two grounds.
        disegnaNulla_ = true;
        const QColor colori[2] = {Qt::black, Qt::white};
        const QSize misura(std::max(1, width()), std::max(1, height()));
        for (const QColor& colore : colori) {
            QImage prova(misura, QImage::Format_ARGB32_Premultiplied);
            prova.fill(colore);
            {
                QPainter p(&prova);
                QStyleOption barra;
                barra.initFrom(this);
                barra.rect = QRect(QPoint(), misura);
                stile->drawPrimitive(QStyle::PE_PanelStatusBar, &barra, &p, this);
                QStyleOption cornice(0);
                cornice.rect = QRect(QPoint(), misura).adjusted(2, 1, -2, -1);
                cornice.palette = palette();
                cornice.state = QStyle::State_None;
                stile->drawPrimitive(QStyle::PE_FrameStatusBarItem, &cornice, &p, nullptr);
            }
            QImage vuota(misura, QImage::Format_ARGB32_Premultiplied);
            vuota.fill(colore);
            disegnaNulla_ = disegnaNulla_ && prova == vuota;
        }
    }
    return disegnaNulla_;
}

void BarraStatoQuieta::DipingeStile(QPainter& pittore, const QRect& zona)
{
    if (StileNonDisegna()) {
        ++pittureSaltate_;
        return;
    }
    // As the standard bar draws them, a frame round each of its panels shown.
    QStyleOption barra;
    barra.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &barra, &pittore, this);
    for (QObject* o : children()) {
        if (o == velo_ || !o->isWidgetType() || qobject_cast<QSizeGrip*>(o))
            continue;
        auto* w = static_cast<QWidget*>(o);
        const QRect posto = w->geometry().adjusted(-2, -1, 2, 1);
        if (w->isHidden() || w->isWindow() || !zona.intersects(posto))
            continue;
        QStyleOption cornice(0);
        cornice.rect = posto;
        cornice.palette = palette();
        cornice.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &cornice, &pittore, w);
    }
}

void BarraStatoQuieta::paintEvent(QPaintEvent* evento)
{
    // Painted by the bar itself only when the veil is hidden.
    if (!currentMessage().isEmpty() || !StileNonDisegna()) {
        QStatusBar::paintEvent(evento);
        return;
    }
    ++pittureSaltate_;
}
