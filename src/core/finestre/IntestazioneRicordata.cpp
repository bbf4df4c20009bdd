#include "core/finestre/IntestazioneRicordata.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QStyle>
#include <QVariant>
#include <optional>

bool IntestazioneRicordata::senzaMemoria_ = false;

IntestazioneRicordata::IntestazioneRicordata(Qt::Orientation verso, QWidget* genitore)
    : QHeaderView(verso, genitore)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

void IntestazioneRicordata::SenzaMemoria(bool si)
{
    senzaMemoria_ = si;
}

QSize IntestazioneRicordata::sectionSizeFromContents(int sezione) const
{
    const QAbstractItemModel* modello = model();
    if (senzaMemoria_ || !modello) {
        ++misurate_;
        return QHeaderView::sectionSizeFromContents(sezione);
    }
    ensurePolished();
    const Qt::Orientation verso = orientation();
    // A size or an icon of the title's own: the header's way, which is cheap or not kept here.
    if (modello->headerData(sezione, verso, Qt::SizeHintRole).isValid()
        || modello->headerData(sezione, verso, Qt::DecorationRole).isValid()) {
        ++misurate_;
        return QHeaderView::sectionSizeFromContents(sezione);
    }
    // The type the header measures a title in: the title's own made bold, else the header's
    // own made bold. A change of the header's own forgets every measure (seen here: the header
    // is measured again for its viewport's news of the change, before its own arrives), so
    // that one is not kept with each title.
    const QFont& proprio = this->font();
    if (!proprio.isCopyOf(fontIntestazione_)) {
        if (proprio != fontIntestazione_)
            misure_.clear();
        fontIntestazione_ = proprio;
    }
    const QVariant tipo = modello->headerData(sezione, verso, Qt::FontRole);
    const bool fontProprio = tipo.isValid() && tipo.canConvert<QFont>();
    std::optional<QFont> font;
    if (fontProprio) {
        font = qvariant_cast<QFont>(tipo);
        font->setBold(true);
    }
    const QString testo = modello->headerData(sezione, verso, Qt::DisplayRole).toString();
    const bool ordine = isSortIndicatorShown();
    const Qt::TextElideMode taglio = textElideMode();
    const QStyle* stile = style();
    for (const MisuraTitolo& m : misure_)
        if (m.testo == testo && m.ordine == ordine && m.taglio == taglio && m.verso == verso && m.stile == stile
            && m.fontProprio == fontProprio && (!fontProprio || m.font == *font))
            return m.misura;
    ++misurate_;
    const QSize misura = QHeaderView::sectionSizeFromContents(sezione);
    misure_.append({testo, fontProprio, font.value_or(QFont()), ordine, taglio, verso, stile, misura});
    return misura;
}

bool IntestazioneRicordata::event(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange: misure_.clear(); break;
    default: break;
    }
    return QHeaderView::event(evento);
}
