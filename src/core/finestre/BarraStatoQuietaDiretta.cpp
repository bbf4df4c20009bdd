// The bar placing its panels itself when a new text changed only their widths: the layout's
// activation asks every item for its sizes through its caches, lays out the bar's rows and
// tells the window, code that after the opening of a work is cold and costs far more than the
// few sums the places take.

#include "core/finestre/BarraStatoQuieta.h"

#include "core/finestre/EtichettaSemplice.h"
#include "core/finestre/VeloBarraStato.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLayoutItem>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QVarLengthArray>
#include <QWidget>
#include <algorithm>

bool BarraStatoQuieta::PuoDisporre() const
{
    const QLayout* l = layout();
    return noto_ && l && l->geometry().isValid() && isVisible() && !isWindow() && parentWidget()
        && sizePolicy().horizontalPolicy() == QSizePolicy::Ignored && layoutDirection() == Qt::LeftToRight;
}

bool BarraStatoQuieta::ChiedeDisposizione()
{
    if (!PuoDisporre())
        return false;
    if (!richiestaPropria_) {
        richiestaPropria_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return true;
}

bool BarraStatoQuieta::AnelloPannello(const QWidget& pannello, AnelloCatena& anello)
{
    // A one-line label of the usual policy and no bounds of its own: its least and asked widths
    // are its hints, its greatest unbounded, as the layout's item gives them.
    const QSizePolicy politica = pannello.sizePolicy();
    const auto* etichetta = dynamic_cast<const EtichettaSemplice*>(&pannello);
    if (!etichetta || politica.horizontalPolicy() != QSizePolicy::Preferred
        || !(politica.verticalPolicy() & QSizePolicy::GrowFlag) || politica.retainSizeWhenHidden()
        || politica.horizontalStretch() != 0 || pannello.minimumSize() != QSize(0, 0)
        || pannello.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) || pannello.hasHeightForWidth()
        || pannello.isWindow())
        return false;
    anello.vuoto = pannello.isHidden();
    if (anello.vuoto)
        return true;
    const auto [suggerita, minima] = etichetta->Suggerimenti();
    const int minimo = std::max(0, minima.width());
    anello.minimo = minimo;
    anello.suggerito = std::max(suggerita.width(), minimo);
    anello.massimo = QWIDGETSIZE_MAX;
    return true;
}

void BarraStatoQuieta::TieneAggiornamenti(QVarLengthArray<QWidget*, 20>& tenuti)
{
    // Not held when a panel lays a ground of its own (the veil aside): held, its new place was
    // left unpainted while a message was shown.
    for (const QObject* o : children())
        if (o->isWidgetType() && o != velo_
            && (static_cast<const QWidget*>(o)->autoFillBackground()
                || static_cast<const QWidget*>(o)->testAttribute(Qt::WA_OpaquePaintEvent)))
            return;
    // Held only where nobody held them, and given back the same way: that asks no repaint.
    auto tiene = [&tenuti](QWidget* w) {
        if (!w->testAttribute(Qt::WA_UpdatesDisabled)) {
            w->setAttribute(Qt::WA_UpdatesDisabled);
            tenuti.append(w);
        }
    };
    tiene(this);
    for (QObject* o : children())
        if (o->isWidgetType())
            tiene(static_cast<QWidget*>(o));
}

void BarraStatoQuieta::RicordaPosti()
{
    size_t i = 0;
    for (QObject* o : children())
        if (o->isWidgetType()) {
            if (i >= ultimo_.size()) {
                Stato(ultimo_);
                return;
            }
            ultimo_[i++].posto = static_cast<QWidget*>(o)->geometry();
        }
    if (i != ultimo_.size())
        Stato(ultimo_);
}

bool BarraStatoQuieta::DisponeDiretta()
{
    // The standard bar's layout: its row of panels between two fixed gaps, laid out last at the
    // bar's height (its width is the bar's, whatever it was then).
    auto* colonna = qobject_cast<QBoxLayout*>(layout());
    if (!colonna || colonna->direction() != QBoxLayout::TopToBottom || colonna->count() != 3
        || colonna->contentsMargins() != QMargins() || contentsRect() != rect() || colonna->alignment()
        || colonna->geometry().height() != height() || !colonna->geometry().isValid() || hasHeightForWidth())
        return false;
    auto* riga = qobject_cast<QBoxLayout*>(colonna->itemAt(1)->layout());
    if (!riga || riga->direction() != QBoxLayout::LeftToRight || riga->spacing() < 0
        || riga->contentsMargins() != QMargins() || riga->alignment() || riga->geometry().x() != colonna->geometry().x()
        || riga->geometry().width() != colonna->geometry().width())
        return false;
    const int quanti = riga->count();
    catena_.assign(size_t(quanti), AnelloCatena());
    QVarLengthArray<bool, 24> semplici(quanti, false);
    for (int i = 0; i < quanti; ++i) {
        QLayoutItem* voce = riga->itemAt(i);
        AnelloCatena& a = catena_[size_t(i)];
        if (voce->alignment() || voce->hasHeightForWidth())
            return false;
        const QWidget* w = voce->widget();
        semplici[i] = w && AnelloPannello(*w, a);
        if (!semplici[i]) {
            // Any other item as the layout reads it: a gap, or a widget of its own kind.
            if (!w && voce->spacerItem() && voce->spacerItem()->sizePolicy().horizontalStretch() != 0)
                return false;
            a.suggerito = voce->sizeHint().width();
            a.minimo = voce->minimumSize().width();
            a.massimo = voce->maximumSize().width();
            a.vuoto = voce->isEmpty();
            a.espande = voce->expandingDirections() & Qt::Horizontal;
        }
        const int allungamento = riga->stretch(i);
        a.allungamento = allungamento || !w ? allungamento : w->sizePolicy().horizontalStretch();
        a.espande = a.espande || allungamento > 0;
    }
    SpaziaturaCatena(catena_, riga->spacing());
    DistribuisceCatena(catena_, 0, width());

    const QRect fascia = riga->geometry();
    QVarLengthArray<QWidget*, 20> tenuti;
    TieneAggiornamenti(tenuti);
    disponendo_ = true;
    bool mosso = false;
    for (int i = 0; i < quanti; ++i) {
        const AnelloCatena& a = catena_[size_t(i)];
        QLayoutItem* voce = riga->itemAt(i);
        QWidget* w = voce->widget();
        if (!w || a.vuoto)
            continue;
        const QRect posto(a.posto, fascia.y(), a.misura, fascia.height());
        const QRect prima = w->geometry();
        if (semplici[i]) {
            if (prima != posto)
                w->setGeometry(posto);
        } else {
            voce->setGeometry(posto);
        }
        mosso = mosso || w->geometry() != prima;
    }
    disponendo_ = false;
    for (QWidget* w : tenuti)
        w->setAttribute(Qt::WA_UpdatesDisabled, false);
    layoutVecchio_ = true;
    ++dirette_;
    if (mosso) {
        RicordaPosti();
        Ridipinge();
    } else {
        ++quiete_;
        RidipingeCambiati();
    }
    return true;
}
