#include "core/finestre/DelegatoTestiSemplici.h"

#include "core/finestre/DelegatoTestiSempliciMisure.h"
#include "core/finestre/DisegnoGlifiComune.h"
#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/MisuraTestiSemplici.h"
#include "core/finestre/StileIconeTenute.h"
#include "core/finestre/StileRigheListe.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QImage>
#include <QMetaType>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>

DelegatoTestiSemplici::DelegatoTestiSemplici(QObject* genitore)
    : QStyledItemDelegate(genitore)
    , misura_(std::make_unique<MisuraTestiSemplici>())
    , glifi_(DisegnoGlifiComune())
{
}

DelegatoTestiSemplici::~DelegatoTestiSemplici() = default;

namespace {

// The ground of a selected cell: none known.
constexpr QColor NessunColoreTestiSemplici;

// The palette's group a cell's text takes in state s.
QPalette::ColorGroup GruppoTestiSemplici(QStyle::State s)
{
    if (!(s & QStyle::State_Enabled))
        return QPalette::Disabled;
    return s & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

bool DelegatoTestiSemplici::celleDalModello_ = true;
bool DelegatoTestiSemplici::misureRicordate_ = true;

void DelegatoTestiSemplici::MisureRicordate(bool si)
{
    misureRicordate_ = si;
}

void DelegatoTestiSemplici::CelleDalModello(bool si)
{
    celleDalModello_ = si;
}

inline bool DelegatoTestiSemplici::ContenutoDalModello(const QModelIndex& indice) const
{
    // The model's kind looked up once per model, not per cell.
    const QAbstractItemModel* vista = indice.model();
    if (vista != modelloVisto_.data() || !modelloVisto_) {
        modelloVisto_ = vista;
        celleModello_ = dynamic_cast<const ModelloCelleSemplici*>(vista);
    }
    const ModelloCelleSemplici* modello = celleDalModello_ && vista ? celleModello_ : nullptr;
    return modello && modello->ContenutoCella(indice, contenuto_);
}

bool DelegatoTestiSemplici::ContenutoDallaVoce(const QModelIndex& indice, Qt::Alignment allineamento) const
{
    // The roles the standard reading takes of the item, as it takes them: the cell declined
    // when they hold what this short way does not paint (a font, a check, an icon, a text
    // that is not a string, a ground or ink that is not one colour).
    const QTableWidget* tabella = serie_.voci;
    if (!celleDalModello_ || !tabella || indice.model() != tabella->model())
        return false;
    const QTableWidgetItem* voce = tabella->item(indice.row(), indice.column());
    if (!voce)
        return false;
    const auto presente = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
    if (presente(voce->data(Qt::FontRole)) || presente(voce->data(Qt::CheckStateRole))
        || presente(voce->data(Qt::DecorationRole)))
        return false;
    const QVariant testo = voce->data(Qt::DisplayRole);
    if (testo.metaType().id() != QMetaType::QString)
        return false;
    const QVariant verso = voce->data(Qt::TextAlignmentRole);
    if (presente(verso)) {
        // Kept as the flags, or as a number by older code.
        if (verso.metaType() == QMetaType::fromType<Qt::Alignment>())
            allineamento = verso.value<Qt::Alignment>();
        else if (verso.metaType().id() == QMetaType::Int)
            allineamento = Qt::Alignment(verso.toInt());
        else
            return false;
    }
    // A colour, or a brush of one colour; nothing: none.
    const auto colore = [](const QVariant& v, QColor& c) {
        c = QColor();
        if (!v.isValid())
            return true;
        if (v.metaType().id() == QMetaType::QColor) {
            c = v.value<QColor>();
            return true;
        }
        if (v.metaType().id() != QMetaType::QBrush)
            return false;
        const QBrush pennello = v.value<QBrush>();
        if (pennello.style() == Qt::NoBrush)
            return true;
        if (pennello.style() != Qt::SolidPattern)
            return false;
        c = pennello.color();
        return true;
    };
    ContenutoCellaSemplice& cella = contenuto_;
    if (!colore(voce->data(Qt::ForegroundRole), cella.primoPiano)
        || !colore(voce->data(Qt::BackgroundRole), cella.fondo))
        return false;
    cella.testo = testo.toString();
    cella.allineamento = allineamento;
    return true;
}

bool DelegatoTestiSemplici::OpzioneDalModello(QStyleOptionViewItem& o, const QModelIndex& indice) const
{
    if (!ContenutoDalModello(indice))
        return false;
    // What the standard reading sets from these roles, the text through displayText as there.
    o.index = indice;
    o.displayAlignment = contenuto_.allineamento;
    if (contenuto_.primoPiano.isValid()) {
        // The same colour over the same palette makes the same palette: made once and shared,
        // where setting the brush copied the palette for every cell of a coloured row.
        const qint64 chiave = o.palette.cacheKey();
        const quint64 risolte = o.palette.resolveMask();
        const int gruppo = int(o.palette.currentColorGroup());
        if (chiave != chiaveColorata_ || risolte != risolteColorata_ || gruppo != gruppoColorata_
            || contenuto_.primoPiano != coloreColorato_) {
            tavolozzaColorata_ = o.palette;
            tavolozzaColorata_.setBrush(QPalette::Text, QBrush(contenuto_.primoPiano));
            chiaveColorata_ = chiave;
            risolteColorata_ = risolte;
            gruppoColorata_ = gruppo;
            coloreColorato_ = contenuto_.primoPiano;
        }
        o.palette = tavolozzaColorata_;
    }
    o.features |= QStyleOptionViewItem::HasDisplay;
    o.text = TestoMostrato(contenuto_.testo, o.locale);
    o.backgroundBrush = contenuto_.fondo.isValid() ? QBrush(contenuto_.fondo) : QBrush();
    o.styleObject = nullptr;
    ++lette_;
    return true;
}

QString DelegatoTestiSemplici::TestoMostrato(const QString& testo, const QLocale& locale) const
{
    // A class derived from this one may show its texts its own way.
    if (typeid(*this) != typeid(DelegatoTestiSemplici))
        return displayText(QVariant(testo), locale);
    // The standard delegate shows a text as it is, each line feed as a line separator.
    if (std::none_of(testo.cbegin(), testo.cend(), [](QChar c) { return c == QLatin1Char('\n'); }))
        return testo;
    QString mostrato = testo;
    mostrato.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return mostrato;
}

void DelegatoTestiSemplici::paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
                                  const QModelIndex& indice) const
{
    if (!pittore)
        return;
    // A paint from elsewhere (the view's own, or inside a cell) is no cell of the series.
    SerieInterrotta();
    const QScopedValueRollback<bool> fuoriSerie(serie_.aperta, false);
    // The cell's option copied into one kept from cell to cell: its parts take their room once,
    // where a new option built and dropped its font, palette and locale every cell. A paint
    // inside a paint (a view painting from within a cell) takes an option of its own.
    std::optional<QStyleOptionViewItem> proprio;
    QStyleOptionViewItem& o = dipingendo_ ? proprio.emplace() : opzioneCella_;
    const QScopedValueRollback<bool> inUso(dipingendo_, true);
    o = opzione;
    if (!OpzioneDalModello(o, indice))
        initStyleOption(&o, indice);
    // The view's own grid: left with no pen, so drawn here.
    cellaGriglia_ = tabellaGriglia_ && opzione.widget == tabellaGriglia_ && tabellaGriglia_->showGrid()
        && tabellaGriglia_->gridStyle() == Qt::NoPen;
    prontoGriglia_ = false;
    if (!DipingeSemplice(*pittore, o))
        QStyledItemDelegate::paint(pittore, opzione, indice);
    if (cellaGriglia_)
        DipingeGriglia(*pittore, opzione);
    cellaGriglia_ = false;
}

void DelegatoTestiSemplici::IniziaSerie(QPainter& pittore, const QTableView& tabella)
{
    SerieCelle& s = serie_;
    s.aperta = true;
    s.vista = &tabella;
    s.voci = typeid(tabella) == typeid(QTableWidget) ? static_cast<const QTableWidget*>(&tabella) : nullptr;
    s.pittore = &pittore;
    s.lottoQuanti = 0;
    s.stile = StileCelleListe(tabella.style());
    s.margine = s.stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tabella) + 1;
    s.fondoComune = FondoComune(*s.stile);
    s.griglia = tabellaGriglia_ == &tabella && tabella.showGrid() && tabella.gridStyle() == Qt::NoPen;
    if (s.griglia)
        ColoreGriglia(tabella);
    s.linee.clear();
    s.lati.clear();
    // Glyphs prepared for the viewport once, when the painter is not clipped and the paint's
    // clip is one rectangle: a cell whose ink stays in it then needs no preparing of its own.
    s.zona = QRect();
    s.pronta = false;
    const QPaintEngine* motore = pittore.paintEngine();
    if (!pittore.hasClipping() && motore && motore->systemClip().rectCount() == 1)
        s.zona = tabella.viewport()->rect();
}

void DelegatoTestiSemplici::DipingeCella(QPainter& pittore, const QStyleOptionViewItem& opzione,
                                         const QModelIndex& indice) const
{
    if (!serie_.aperta || opzione.widget != serie_.vista || dipingendo_) {
        paint(&pittore, opzione, indice);
        return;
    }
    if (!DipingeDalModello(pittore, opzione, indice)) {
        QStyleOptionViewItem& o = opzioneCella_;
        const QScopedValueRollback<bool> inUso(dipingendo_, true);
        o = opzione;
        if (!OpzioneDalModello(o, indice))
            initStyleOption(&o, indice);
        cellaGriglia_ = false;
        if (!DipingeSemplice(pittore, o)) {
            SerieInterrotta();
            const QScopedValueRollback<bool> fuoriSerie(serie_.aperta, false);
            QStyledItemDelegate::paint(&pittore, opzione, indice);
        }
    }
    if (serie_.griglia)
        LineeCella(CellaConGriglia(opzione), opzione.direction == Qt::RightToLeft);
}

bool DelegatoTestiSemplici::DipingeDalModello(QPainter& pittore, const QStyleOptionViewItem& opzione,
                                              const QModelIndex& indice) const
{
    // The view's option as it comes, and a model that adds nothing to it but a text, its
    // alignment and colours: the current cell with the focus (its frame), and a selected one
    // whose ground the style does not lay in one colour, take their own option.
    constexpr auto altro = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (opzione.features & altro || opzione.direction != Qt::LeftToRight
        || opzione.state & (QStyle::State_HasFocus | QStyle::State_Editing) || opzione.textElideMode != Qt::ElideRight
        || !serie_.fondoComune)
        return false;
    const bool scelta = opzione.state & QStyle::State_Selected;
    const QColor* luce = scelta ? FondoScelto(opzione) : nullptr;
    if ((scelta && !luce) || (!ContenutoDalModello(indice) && !ContenutoDallaVoce(indice, opzione.displayAlignment)))
        return false;
    const ContenutoCellaSemplice& cella = contenuto_;
    const QString mostrato = TestoMostrato(cella.testo, opzione.locale);
    // The model's colour stands for the palette's text in every group, as the option path
    // sets it; a selected cell's text and ground are the selection's.
    const QPalette::ColorGroup gruppo = GruppoTestiSemplici(opzione.state);
    const bool fondo = cella.fondo.isValid();
    const QColor* inchiostro = scelta ? &opzione.palette.color(gruppo, QPalette::HighlightedText)
        : cella.primoPiano.isValid()  ? &cella.primoPiano
                                      : &opzione.palette.color(gruppo, QPalette::Text);
    const QColor* sotto = scelta ? luce : fondo ? &cella.fondo : &opzione.palette.color(QPalette::Base);
    const TestoCella c{
        .rect = opzione.rect,
        .testo = &mostrato,
        .allineamento = cella.allineamento,
        .aCapo = bool(opzione.features & QStyleOptionViewItem::WrapText),
        .font = &opzione.font,
        .widget = opzione.widget,
        .stile = serie_.stile,
        .colore = inchiostro,
        .sotto = sotto,
        .fondo = nullptr,
        .fondoPieno = scelta || fondo ? sotto : nullptr,
        .fondoDalloStile = false,
    };
    if (!DipingeTesto(pittore, c, nullptr))
        return false;
    ++lette_;
    ++senzaOpzione_;
    return true;
}

const QColor* DelegatoTestiSemplici::FondoScelto(const QStyleOptionViewItem& opzione) const
{
    // The group the style takes the selection's colour from: the view's, not the cell's.
    const QWidget* widget = opzione.widget;
    QPalette::ColorGroup gruppo = (widget ? widget->isEnabled() : bool(opzione.state & QStyle::State_Enabled))
        ? QPalette::Normal
        : QPalette::Disabled;
    if (gruppo == QPalette::Normal && !(opzione.state & QStyle::State_Active))
        gruppo = QPalette::Inactive;
    const qint64 chiave = opzione.palette.cacheKey();
    if (serie_.stile != sceltaStile_ || chiave != sceltaTavolozza_ || int(gruppo) != sceltaGruppo_
        || opzione.showDecorationSelected != sceltaDecorazione_) {
        sceltaStile_ = serie_.stile;
        sceltaTavolozza_ = chiave;
        sceltaGruppo_ = int(gruppo);
        sceltaDecorazione_ = opzione.showDecorationSelected;
        sceltaColore_ = QColor();
        const QBrush& luce = opzione.palette.brush(gruppo, QPalette::Highlight);
        if (luce.style() == Qt::SolidPattern && luce.color().alpha() == 255
            && serie_.stile->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &opzione, widget)) {
            // Taken only when the style's own painting of a selected cell, text and ground of
            // its own, is that colour and nothing else, at two sizes.
            bool piena = true;
            for (const QSize misura : {QSize(23, 9), QSize(7, 19)}) {
                QStyleOptionViewItem prova = opzione;
                prova.rect = QRect(QPoint(0, 0), misura);
                prova.backgroundBrush = QBrush(QColor(1, 2, 3));
                prova.text = QStringLiteral("x");
                prova.features |= QStyleOptionViewItem::HasDisplay;
                QImage immagine(misura, QImage::Format_ARGB32_Premultiplied);
                immagine.fill(Qt::transparent);
                {
                    QPainter p(&immagine);
                    serie_.stile->drawPrimitive(QStyle::PE_PanelItemViewItem, &prova, &p, widget);
                }
                for (int y = 0; y < misura.height() && piena; ++y)
                    for (int x = 0; x < misura.width() && piena; ++x)
                        piena = immagine.pixel(x, y) == luce.color().rgba();
            }
            if (piena)
                sceltaColore_ = luce.color();
        }
    }
    return sceltaColore_.isValid() ? &sceltaColore_ : nullptr;
}

void DelegatoTestiSemplici::ScaricaLotto() const
{
    SerieCelle& s = serie_;
    if (s.lottoQuanti == 0)
        return;
    QPainter& pittore = *s.pittore;
    const QPen penna = pittore.pen();
    glifi_->Disegna(pittore, *s.lottoFont, s.lottoColore, s.lottoGlifi.data(), s.lottoPosizioni.data(),
                    qsizetype(s.lottoQuanti), s.lottoSotto);
    pittore.setPen(penna);
    s.lottoQuanti = 0;
}

void DelegatoTestiSemplici::LineeCella(const QRect& zona, bool daDestra) const
{
    // A line that goes on from one kept (the row's bottom from the cell before, a column's side
    // from the row above) lengthens it: the same pixels in one colour, far fewer rectangles.
    std::vector<QRect>& righe = serie_.linee;
    const QRect sotto(zona.left(), zona.bottom(), zona.width(), 1);
    if (!righe.empty() && righe.back().top() == sotto.top() && righe.back().right() + 1 == sotto.left())
        righe.back().setRight(sotto.right());
    else
        righe.push_back(sotto);
    // The sides of the row above are the last ones kept, one for each column.
    std::vector<QRect>& colonne = serie_.lati;
    const QRect lato(daDestra ? zona.left() : zona.right(), zona.top(), 1, zona.height());
    const size_t cerca = std::min<size_t>(colonne.size(), 64);
    for (size_t i = colonne.size(); i-- > colonne.size() - cerca;) {
        QRect& l = colonne[i];
        if (l.left() == lato.left() && l.bottom() + 1 == lato.top()) {
            l.setBottom(lato.bottom());
            return;
        }
    }
    colonne.push_back(lato);
}

void DelegatoTestiSemplici::FinisceSerie(QPainter&)
{
    ScaricaSerie();
    SerieCelle& s = serie_;
    s.aperta = false;
    s.pronta = false;
    s.vista = nullptr;
    s.voci = nullptr;
    s.pittore = nullptr;
}

void DelegatoTestiSemplici::ScaricaSerie() const
{
    ScaricaLotto();
    SerieCelle& s = serie_;
    if (s.aperta && !s.lati.empty()) {
        // Every line lies in its cell's place on the viewport, inside what the paint may touch.
        const QTableView& tabella = *static_cast<const QTableView*>(s.vista);
        glifi_->Prepara(*s.pittore, QRegion(tabella.viewport()->rect()));
        glifi_->Riempie(*s.pittore, s.linee.data(), qsizetype(s.linee.size()), coloreGriglia_);
        glifi_->Riempie(*s.pittore, s.lati.data(), qsizetype(s.lati.size()), coloreGriglia_);
    }
    s.linee.clear();
    s.lati.clear();
    s.pronta = false;
}

void DelegatoTestiSemplici::DisegnaGrigliaDi(QTableView* tabella)
{
    if (!tabella || tabella->gridStyle() != Qt::SolidLine)
        return;
    tabellaGriglia_ = tabella;
    tabella->setGridStyle(Qt::NoPen);
}

QRect DelegatoTestiSemplici::CellaConGriglia(const QStyleOptionViewItem& opzione)
{
    // The view gives a cell its column and row less the grid's pixel: the line below it and the
    // one after it (on its left when laid right to left).
    return opzione.direction == Qt::RightToLeft ? opzione.rect.adjusted(-1, 0, 0, 1)
                                                : opzione.rect.adjusted(0, 0, 1, 1);
}

void DelegatoTestiSemplici::DipingeGriglia(QPainter& pittore, const QStyleOptionViewItem& opzione) const
{
    ColoreGriglia(*tabellaGriglia_);
    const QRect zona = CellaConGriglia(opzione);
    if (!prontoGriglia_)
        glifi_->Prepara(pittore, zona);
    const QRect linee[2] = {QRect(zona.left(), zona.bottom(), zona.width(), 1),
                            opzione.direction == Qt::RightToLeft ? QRect(zona.left(), zona.top(), 1, zona.height())
                                                                 : QRect(zona.right(), zona.top(), 1, zona.height())};
    glifi_->Riempie(pittore, linee, 2, coloreGriglia_);
}

void DelegatoTestiSemplici::ColoreGriglia(const QTableView& tabella) const
{
    const QStyle* stile = tabella.style();
    // The colour the view would draw its lines in: the style asked with the view's own option,
    // once for its style, palette and state.
    const QPalette& tavolozza = tabella.palette();
    const qint64 chiave = tavolozza.cacheKey() ^ (qint64(tavolozza.currentColorGroup()) << 60);
    const int stato = (tabella.isEnabled() ? 1 : 0) | (tabella.isActiveWindow() ? 2 : 0);
    if (stile != stileGriglia_ || chiave != tavolozzaGriglia_ || stato != statoGriglia_) {
        QStyleOptionViewItem vista;
        vista.initFrom(&tabella);
        vista.state &= ~QStyle::State_MouseOver;
        vista.widget = &tabella;
        coloreGriglia_ =
            QColor::fromRgba(static_cast<QRgb>(stile->styleHint(QStyle::SH_Table_GridLineColor, &vista, &tabella)));
        stileGriglia_ = stile;
        tavolozzaGriglia_ = chiave;
        statoGriglia_ = stato;
    }
}

bool DelegatoTestiSemplici::DipingeSemplice(QPainter& pittore, const QStyleOptionViewItem& o) const
{
    // Only what the style's item drawing does for a plain text cell.
    constexpr auto altro = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (o.features & altro || o.direction != Qt::LeftToRight
        || o.state & (QStyle::State_HasFocus | QStyle::State_Editing) || o.textElideMode != Qt::ElideRight)
        return false;
    const QWidget* widget = o.widget;
    // A cell of the series: the style's answers are the series'.
    const QStyle* stile = serie_.aperta && widget == serie_.vista
        ? serie_.stile
        : StileCelleListe(widget ? widget->style() : QApplication::style());
    const QPalette::ColorGroup gruppo = GruppoTestiSemplici(o.state);
    const TestoCella c{
        .rect = o.rect,
        .testo = &o.text,
        .allineamento = o.displayAlignment,
        .aCapo = bool(o.features & QStyleOptionViewItem::WrapText),
        .font = &o.font,
        .widget = widget,
        .stile = stile,
        .colore =
            &o.palette.color(gruppo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text),
        // The ground the glyphs most likely stand on: the cell's own, else the view's.
        .sotto = o.backgroundBrush.style() == Qt::SolidPattern ? &o.backgroundBrush.color()
            : o.state & QStyle::State_Selected                 ? &NessunColoreTestiSemplici
                                                               : &o.palette.color(QPalette::Base),
        .fondo = &o.backgroundBrush,
        .fondoPieno = nullptr,
        .fondoDalloStile = FondoDalloStile(o, *stile),
    };
    return DipingeTesto(pittore, c, &o);
}

bool DelegatoTestiSemplici::DipingeTesto(QPainter& pittore, const TestoCella& c, const QStyleOptionViewItem* o) const
{
    const QString& testo = *c.testo;
    // An empty cell is its background wherever its text would stand.
    const Qt::Alignment orizzontale = c.allineamento & Qt::AlignHorizontal_Mask;
    if (!testo.isEmpty()
        && ((c.allineamento & Qt::AlignVertical_Mask) != Qt::AlignVCenter
            || (orizzontale != Qt::AlignLeft && orizzontale != Qt::AlignRight && orizzontale != Qt::AlignHCenter)))
        return false;
    const QWidget* widget = c.widget;
    const bool inSerie = serie_.aperta && widget == serie_.vista;
    if (!semplice_ || *c.font != font_) {
        // The glyphs gathered are of the type let go.
        ScaricaLotto();
        font_ = *c.font;
        semplice_ = DisposizionePerFont(font_);
        // The line the style lays a cell's text in: no leading.
        QTextLayout riga(QStringLiteral("X"), font_);
        riga.beginLayout();
        QTextLine linea = riga.createLine();
        riga.endLayout();
        altezzaRiga_ = linea.isValid() ? linea.height() : 0;
        baseRiga_ = linea.isValid() ? linea.ascent() : 0;
        misure_ = MisureTestiCellePer(semplice_);
    }
    const int margine = inSerie ? serie_.margine : MargineTesto(*c.stile, widget);
    // Without check or icon the text has the whole cell (asking the style would lay it out).
    const QRect spazio = c.rect.adjusted(margine, 0, -margine, 0);
    // Cut with "…" where the font metrics cut it, as the style does. A text measured whole
    // before is taken as it was wherever it fits whole.
    MisuraTestiSemplici& m = *misura_;
    m.mostrato.clear();
    const TestoMisuratoCelle* noto = nullptr;
    const quint32* glifi = nullptr;
    const double* bordi = nullptr;
    size_t quanti = 0;
    bool tagliato = false;
    if (!testo.isEmpty()) {
        if (altezzaRiga_ <= 0)
            return false;
        if (!misureRicordate_) {
            if (!m.MisuraInLarghezza(*semplice_, testo, spazio.width()))
                return false;
            tagliato = !m.mostrato.isEmpty();
        } else if (noto = misure_->Trova(testo); !noto) {
            if (!m.Misura(*semplice_, testo))
                return false;
            noto = misure_->Ricorda(testo, m.glifi, m.bordi);
        }
        if (noto && noto->bordi.back() > spazio.width()) {
            // Cut as MisuraInLarghezza cuts it, kept for the width.
            tagliato = true;
            bool trovato = false;
            const TestoMisuratoCelle* taglio = MisureTestiCelle::Tagliato(*noto, spazio.width(), trovato);
            if (!trovato) {
                const bool semplice = m.MisuraInLarghezza(*semplice_, testo, spazio.width()) && !m.mostrato.isEmpty();
                taglio = misure_->RicordaTaglio(*noto, spazio.width(), m.glifi, m.bordi, semplice);
            }
            if (!taglio)
                return false;
            noto = taglio;
        }
        glifi = noto ? noto->glifi.data() : m.glifi.data();
        bordi = noto ? noto->bordi.data() : m.bordi.data();
        quanti = noto ? noto->glifi.size() : m.glifi.size();
    }
    // A text that may wrap is the same as long as it fits on its line; a centred one is only
    // taken whole.
    if ((c.aCapo || orizzontale == Qt::AlignHCenter) && tagliato)
        return false;
    const double larghezza = testo.isEmpty() ? 0 : bordi[quanti];
    double x = spazio.x();
    if (orizzontale == Qt::AlignRight) {
        x += spazio.width() - larghezza;
    } else if (orizzontale == Qt::AlignHCenter) {
        // Half the room left, in the layout's 1/64 px, cut towards zero as the layout cuts it.
        const qint64 resto = qint64(spazio.width()) * 64 - std::llround(larghezza * 64);
        if (resto < 0)
            return false;
        x += double(resto / 2) / 64;
    }
    const double y = spazio.y() + std::floor((spazio.height() - altezzaRiga_) / 2);

    // The painter's state saved, clipped and put back for every cell was a good part of a
    // list's repaint: only a text whose ink could leave its cell is clipped to it. An empty
    // cell has no ink (the glyphs measured are another cell's).
    const bool dentro = testo.isEmpty() || InchiostroNellaCella(c.rect, x, y, glifi, bordi, quanti, noto);
    // A painter with no clip of its own is not clipped for the cell: what goes straight into
    // the image is bounded by the cell, and the glyphs the painter draws itself are clipped to
    // it (a ground the style lays is painted clipped, as before).
    const bool ritaglioCella = !dentro && (pittore.hasClipping() || c.fondoDalloStile);
    // Ground and glyphs go straight into the image where the painter would put the same pixels
    // (nothing outside the cell, but for its grid lines when drawn here); the glyphs it must
    // draw itself take its pen, put back after. Ink within the cell in a series is gathered
    // with the cells' before: no ground laid later reaches it.
    const bool lotto = inSerie && dentro && !serie_.zona.isNull();
    if ((!lotto || !serie_.pronta) && serie_.lottoQuanti > 0)
        ScaricaLotto();
    if (ritaglioCella) {
        pittore.save();
        pittore.setClipRect(c.rect);
    }
    if (lotto) {
        // Ink and ground within the cell: prepared for the viewport, the cell clips nothing.
        if (!serie_.pronta)
            glifi_->Prepara(pittore, serie_.zona);
        serie_.pronta = true;
    } else {
        glifi_->Prepara(pittore, cellaGriglia_ && dentro && o ? CellaConGriglia(*o) : c.rect);
        serie_.pronta = false;
    }
    if (!dentro && !ritaglioCella)
        glifi_->RitagliaPittore(c.rect);
    prontoGriglia_ = cellaGriglia_ && dentro;
    DipingeFondo(pittore, c, o);
    if (!testo.isEmpty()) {
        const double base = y + baseRiga_;
        if (lotto) {
            SerieCelle& s = serie_;
            const QRawFont* grezzo = &semplice_->Grezzo();
            if (s.lottoQuanti > 0
                && (s.lottoFont != grezzo || !StessoColoreGlifi(s.lottoColore, *c.colore)
                    || !StessoColoreGlifi(s.lottoSotto, *c.sotto)))
                ScaricaLotto();
            if (s.lottoQuanti == 0) {
                s.lottoFont = grezzo;
                s.lottoColore = *c.colore;
                s.lottoSotto = *c.sotto;
            }
            const size_t gia = s.lottoQuanti;
            if (gia + quanti > s.lottoGlifi.size()) {
                s.lottoGlifi.resize(std::max(gia + quanti, 2 * s.lottoGlifi.size()));
                s.lottoPosizioni.resize(s.lottoGlifi.size());
            }
            std::copy_n(glifi, quanti, s.lottoGlifi.data() + gia);
            QPointF* posizioni = s.lottoPosizioni.data() + gia;
            for (size_t i = 0; i < quanti; ++i)
                posizioni[i] = QPointF(x + bordi[i], base);
            s.lottoQuanti = gia + quanti;
        } else {
            // The places keep their room from cell to cell.
            if (posizioni_.size() < quanti)
                posizioni_.resize(quanti);
            QPointF* posizioni = posizioni_.data();
            for (size_t i = 0; i < quanti; ++i)
                posizioni[i] = QPointF(x + bordi[i], base);
            const QPen penna = pittore.pen();
            glifi_->Disegna(pittore, semplice_->Grezzo(), *c.colore, glifi, posizioni, qsizetype(quanti), *c.sotto);
            pittore.setPen(penna);
        }
    }
    if (ritaglioCella)
        pittore.restore();
    return true;
}

bool DelegatoTestiSemplici::FondoComune(const QStyle& stile)
{
    return std::strcmp(StileDiFondo(&stile)->metaObject()->className(), "QFusionStyle") == 0;
}

bool DelegatoTestiSemplici::StileComune(const QStyle& stile) const
{
    if (stileVisto_.data() != &stile) {
        stileVisto_ = &stile;
        stileComune_ = FondoComune(stile);
        // A style over Fusion may answer otherwise for some cells.
        margineFisso_ = stileComune_ && StileDiFondo(&stile) == &stile;
        margineVisto_ = -1;
    }
    return stileComune_;
}

int DelegatoTestiSemplici::MargineTesto(const QStyle& stile, const QWidget* widget) const
{
    if (StileComune(stile) && margineVisto_ >= 0)
        return margineVisto_;
    const int margine = stile.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    if (margineFisso_)
        margineVisto_ = margine;
    return margine;
}

bool DelegatoTestiSemplici::FondoDalloStile(const QStyleOptionViewItem& o, const QStyle& stile) const
{
    // Fusion lays a cell's background as the common style does: the brush over the cell,
    // from its corner, unless selected. Asking it costs the colours of every frame it draws.
    if (o.state & QStyle::State_Selected)
        return true;
    if (serie_.aperta && o.widget == serie_.vista && &stile == serie_.stile)
        return !serie_.fondoComune;
    return !StileComune(stile);
}

void DelegatoTestiSemplici::DipingeFondo(QPainter& pittore, const TestoCella& c, const QStyleOptionViewItem* o) const
{
    if (c.fondoDalloStile) {
        c.stile->drawPrimitive(QStyle::PE_PanelItemViewItem, o, &pittore, c.widget);
        return;
    }
    if (!c.fondo) {
        if (c.fondoPieno)
            glifi_->Riempie(pittore, c.rect, *c.fondoPieno);
        return;
    }
    const QBrush& fondo = *c.fondo;
    if (fondo.style() == Qt::NoBrush)
        return;
    if (fondo.style() == Qt::SolidPattern) {
        glifi_->Riempie(pittore, c.rect, fondo.color());
        return;
    }
    const QPointF origine = pittore.brushOrigin();
    pittore.setBrushOrigin(c.rect.topLeft());
    pittore.fillRect(c.rect, fondo);
    pittore.setBrushOrigin(origine);
}

bool DelegatoTestiSemplici::InchiostroNellaCella(const QRect& cella, double x, double y, const quint32* glifi,
                                                 const double* bordi, size_t n, const TestoMisuratoCelle* noto) const
{
    // A pixel of margin around the outline: what smoothing and hinting add to a glyph's edge.
    // A glyph at gx with ink from l to r (whole pixels) stays in when floor(gx) + l >= sinistra
    // and ceil(gx) + r <= destra, that is when gx >= sinistra - l and gx <= destra - r: the
    // bounds are whole, so compared without rounding the place. The base line is the same for
    // every glyph: only the highest and the lowest ink count.
    const int sinistra = cella.left() + 1;
    const int destra = cella.right();
    const double base = y + baseRiga_;
    if (n == 0)
        return true;
    int alto = 0;
    int basso = 0;
    if (noto && noto->esatto && x * 64 == std::floor(x * 64) && std::abs(x) < 1e6) {
        // Every sum a whole number of 64ths, exact: the text's extreme edges stand for all its
        // glyphs.
        if (x + noto->sinistra < double(sinistra) || x + noto->destra > double(destra))
            return false;
        alto = noto->alto;
        basso = noto->basso;
    } else {
        for (size_t i = 0; i < n; ++i) {
            const std::array<qint16, 4> b = misure_->Inchiostro(glifi[i]);
            const double gx = x + bordi[i];
            if (gx < double(sinistra - b[0]) || gx > double(destra - b[2]))
                return false;
            alto = i == 0 ? b[1] : std::min<int>(alto, b[1]);
            basso = i == 0 ? b[3] : std::max<int>(basso, b[3]);
        }
    }
    return base >= double(cella.top() + 1 - alto) && base <= double(cella.bottom() - basso);
}
