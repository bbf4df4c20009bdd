#include "core/finestre/IntestazioneRicordata.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QStyle>
#include <QVariant>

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
    // The type the header measures a title in: its own or the title's, made bold.
    const QVariant tipo = modello->headerData(sezione, verso, Qt::FontRole);
    QFont font = tipo.isValid() && tipo.canConvert<QFont>() ? qvariant_cast<QFont>(tipo) : this->font();
    font.setBold(true);
    const QString testo = modello->headerData(sezione, verso, Qt::DisplayRole).toString();
    const bool ordine = isSortIndicatorShown();
    const Qt::TextElideMode taglio = textElideMode();
    const QStyle* stile = style();
    for (const MisuraTitolo& m : misure_)
        if (m.testo == testo && m.ordine == ordine && m.taglio == taglio && m.verso == verso && m.stile == stile
            && m.font == font)
            return m.misura;
    ++misurate_;
    const QSize misura = QHeaderView::sectionSizeFromContents(sezione);
    misure_.append({testo, font, ordine, taglio, verso, stile, misura});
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
