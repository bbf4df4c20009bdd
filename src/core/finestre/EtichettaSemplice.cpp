#include "core/finestre/EtichettaSemplice.h"

#include "core/GlifiRaster.h"
#include "core/finestre/DisegnoGlifiComune.h"
#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/MisuraTestiSemplici.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <utility>

EtichettaSemplice::EtichettaSemplice(QWidget* genitore)
    : EtichettaSemplice(QString(), genitore)
{
}

EtichettaSemplice::EtichettaSemplice(const QString& testo, QWidget* genitore)
    : QLabel(testo, genitore)
    , misuraTesto_(std::make_unique<MisuraTestiSemplici>())
    , glifi_(DisegnoGlifiComune())
{
}

EtichettaSemplice::~EtichettaSemplice() = default;

void EtichettaSemplice::paintEvent(QPaintEvent* evento)
{
    QPainter pittore(this);
    if (DipingeSemplice(pittore))
        return;
    pittore.end();
    QLabel::paintEvent(evento);
}

bool EtichettaSemplice::CorniceSemplice(QPainter& pittore, QPoint origine) const
{
    if (frameShape() == QFrame::NoFrame)
        return true;
    // A sunken or raised panel one pixel wide: dark above and on the left, light below and on
    // the right (the other way when raised), each a line of whole pixels.
    if (frameShape() != QFrame::Panel || frameShadow() == QFrame::Plain || lineWidth() != 1)
        return false;
    const QRect r = frameRect().translated(origine);
    if (r.width() < 2 || r.height() < 2)
        return false;
    const QColor scuro = palette().dark().color();
    const QColor chiaro = palette().light().color();
    const bool incavato = frameShadow() == QFrame::Sunken;
    const QColor& sopra = incavato ? scuro : chiaro;
    const QColor& sotto = incavato ? chiaro : scuro;
    const QRect righe[2][2] = {{QRect(r.x(), r.y(), r.width() - 1, 1), QRect(r.x(), r.y(), 1, r.height() - 1)},
                               {QRect(r.x(), r.bottom(), r.width(), 1), QRect(r.right(), r.y(), 1, r.height() - 1)}};
    glifi_->Riempie(pittore, righe[0], 2, sopra);
    glifi_->Riempie(pittore, righe[1], 2, sotto);
    return true;
}

bool EtichettaSemplice::TestoSemplice() const
{
    const QString& testo = text();
    if (testAttribute(Qt::WA_StyleSheet) || wordWrap() || layoutDirection() != Qt::LeftToRight
        || textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(testo))
        || textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)
        || testo.contains(QLatin1Char('&')))
        return false;
    // A label holds a text or a picture, never both (each clears the other): only an empty one
    // is asked for its picture, which comes back as a copy.
    if (testo.isEmpty() && (!pixmap().isNull() || !picture().isNull()))
        return false;
#if QT_CONFIG(movie)
    if (testo.isEmpty() && movie())
        return false;
#endif
    const Qt::Alignment orizzontale = alignment() & Qt::AlignHorizontal_Mask;
    const Qt::Alignment verticale = alignment() & Qt::AlignVertical_Mask;
    return (orizzontale == Qt::AlignLeft || orizzontale == Qt::AlignRight || orizzontale == Qt::AlignHCenter)
        && (verticale == Qt::AlignVCenter || verticale == Qt::AlignTop || verticale == Qt::AlignBottom);
}

void EtichettaSemplice::PreparaFont()
{
    if (semplice_ && font() == font_)
        return;
    font_ = font();
    semplice_ = DisposizionePerFont(font_);
    QTextLayout riga(QStringLiteral("X"), font_);
    riga.beginLayout();
    const QTextLine linea = riga.createLine();
    riga.endLayout();
    // The painter's text drawing centres the line's own height, not a whole pixel's.
    altezzaRiga_ = linea.isValid() ? linea.ascent() + linea.descent() : 0;
    baseRiga_ = linea.isValid() ? linea.ascent() : 0;
    // Asked at every new text and every paint of a framed label: the font's metrics, made
    // anew each time, were much of their cost.
    const QFontMetrics metriche(font_);
    avanzaX_ = metriche.horizontalAdvance(QLatin1Char('x'));
    avanzaSpazio_ = metriche.horizontalAdvance(QLatin1Char(' '));
}

bool EtichettaSemplice::MisuraTesto(const QString& testo)
{
    // The layout asks for the size of a new text, then the paint places its glyphs: measured
    // once for both, while the text and the type stay.
    if (misurato_ && misuratoCon_ == semplice_ && testo == testoMisurato_)
        return true;
    misurato_ = misuraTesto_->Misura(*semplice_, testo);
    testoMisurato_ = testo;
    misuratoCon_ = semplice_;
    return misurato_;
}

QSize EtichettaSemplice::MisuraSemplice()
{
    // An empty label is measured by QLabel (it keeps room for a character), and so is one with
    // a least size (QLabel keeps the size it measured before that was set).
    const QString& testo = text();
    if (testo.isEmpty() || minimumSize() != QSize(0, 0))
        return {};
    // A label holds a text or a picture, never both: with the same text, only the key's other
    // parts can make it one QLabel measures. The layout asks several times for each new text:
    // the key is compared in place, the costliest part last, and copied only when it changed.
    const ChiaveMisura& nota = chiaveMisura_;
    if (misura_.isValid() && testo == nota.testo && margin() == nota.margine && indent() == nota.rientro
        && frameWidth() == nota.cornice && alignment() == nota.allineamento
        && testAttribute(Qt::WA_StyleSheet) == nota.stile && wordWrap() == nota.aCapo
        && layoutDirection() == nota.direzione && textFormat() == nota.formato
        && textInteractionFlags() == nota.interazione && font() == nota.font && contentsMargins() == nota.margini)
        return misura_;
    ChiaveMisura chiave{testo,
                        font(),
                        margin(),
                        indent(),
                        frameWidth(),
                        alignment(),
                        contentsMargins(),
                        testAttribute(Qt::WA_StyleSheet),
                        wordWrap(),
                        layoutDirection(),
                        textFormat(),
                        textInteractionFlags()};
    if (!TestoSemplice())
        return {};
    chiaveMisura_ = std::move(chiave);
    misura_ = QSize();
    PreparaFont();
    if (altezzaRiga_ <= 0 || !MisuraTesto(testo))
        return {};
    // The box of the text as the font metrics give it: its width and line height, whole.
    const QSize testoScatola(static_cast<int>(std::ceil(misuraTesto_->bordi.back())),
                             static_cast<int>(std::ceil(altezzaRiga_)));
    // The margin on both sides and, with a frame and no indent of its own, an "x".
    int orizzontale = 2 * margin(), verticale = 2 * margin();
    int rientro = indent();
    if (rientro < 0 && frameWidth())
        rientro = avanzaX_ - margin() * 2;
    if (rientro > 0) {
        if (alignment() & (Qt::AlignLeft | Qt::AlignRight))
            orizzontale += rientro;
        if (alignment() & (Qt::AlignTop | Qt::AlignBottom))
            verticale += rientro;
    }
    const QMargins m = contentsMargins();
    misura_ = QSize(testoScatola.width() + orizzontale + m.left() + m.right(),
                    testoScatola.height() + verticale + m.top() + m.bottom());
    return misura_;
}

QSize EtichettaSemplice::sizeHint() const
{
    ensurePolished();
    const QSize s = const_cast<EtichettaSemplice*>(this)->MisuraSemplice();
    return s.isValid() ? s : QLabel::sizeHint();
}

QSize EtichettaSemplice::minimumSizeHint() const
{
    ensurePolished();
    const QSize s = const_cast<EtichettaSemplice*>(this)->MisuraSemplice();
    return s.isValid() ? s : QLabel::minimumSizeHint();
}

std::pair<QSize, QSize> EtichettaSemplice::Suggerimenti() const
{
    ensurePolished();
    const QSize s = const_cast<EtichettaSemplice*>(this)->MisuraSemplice();
    if (s.isValid())
        return {s, s};
    return {QLabel::sizeHint(), QLabel::minimumSizeHint()};
}

const QString& EtichettaSemplice::SenzaSpaziFinali(const QString& testo, Qt::Alignment orizzontale, int larghezza)
{
    if (!testo.endsWith(QLatin1Char(' ')))
        return testo;
    // Blanks at the end draw nothing, yet the plain layout refuses them (they are left out of
    // the natural width). Laid on the left, the glyphs before them stand where they are without
    // them; taken so only when the text fits with room for the blanks, so that the painter's
    // text drawing would not have cut it either. Else the text as it is, which QLabel paints.
    qsizetype fine = testo.size();
    while (fine > 0 && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    if (orizzontale != Qt::AlignLeft || fine == 0)
        return testo;
    senzaSpazi_ = testo.first(fine);
    if (!MisuraTesto(senzaSpazi_))
        return testo;
    const double spazi = double(testo.size() - fine) * (avanzaSpazio_ + 1);
    return misuraTesto_->bordi.back() + spazi <= larghezza ? senzaSpazi_ : testo;
}

bool EtichettaSemplice::DipingeSemplice(QPainter& pittore, QPoint origine)
{
    const QString& testo = text();
    if (!pittore.isActive() || !TestoSemplice() || devicePixelRatio() != 1)
        return false;
    const Qt::Alignment orizzontale = alignment() & Qt::AlignHorizontal_Mask;
    const Qt::Alignment verticale = alignment() & Qt::AlignVertical_Mask;
    // Where the label lays its text: its contents less the margin and, with a frame and no
    // indent of its own, half an "x".
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (!testo.isEmpty()) {
        PreparaFont();
        int rientro = indent();
        if (rientro < 0 && frameWidth())
            rientro = avanzaX_ / 2 - margin();
        if (rientro > 0) {
            if (orizzontale == Qt::AlignLeft)
                r.setLeft(r.left() + rientro);
            if (orizzontale == Qt::AlignRight)
                r.setRight(r.right() - rientro);
            if (verticale == Qt::AlignTop)
                r.setTop(r.top() + rientro);
            if (verticale == Qt::AlignBottom)
                r.setBottom(r.bottom() - rientro);
        }
        if (altezzaRiga_ <= 0 || !MisuraTesto(SenzaSpaziFinali(testo, orizzontale, r.width())))
            return false;
    }
    // Nothing painted before here: what is refused from now on is painted by QLabel. Frame and
    // glyphs go straight into the image where the painter would put the same pixels.
    if (frameShape() != QFrame::NoFrame || !testo.isEmpty())
        glifi_->Prepara(pittore, rect().translated(origine));
    if (!CorniceSemplice(pittore, origine))
        return false;
    if (testo.isEmpty())
        return true;

    // One line, placed in the box as the painter's text drawing places it.
    const double larghezza = misuraTesto_->bordi.back();
    double x = 0, y = 0;
    if (orizzontale == Qt::AlignRight)
        x = r.width() - larghezza;
    else if (orizzontale == Qt::AlignHCenter)
        x = (r.width() - larghezza) / 2;
    if (verticale == Qt::AlignBottom)
        y = r.height() - altezzaRiga_;
    else if (verticale == Qt::AlignVCenter)
        y = (r.height() - altezzaRiga_) / 2;
    // The place the layout starts from is cut to its 1/64 px first, towards zero as the layout
    // cuts it: cut after the painter's shift it could land elsewhere when it is left of or
    // above the box.
    auto sessantaquattresimi = [](double v) { return double(static_cast<int>(v * 64)) / 64; };
    const QRectF scatola(sessantaquattresimi(r.x() + x), sessantaquattresimi(r.y() + y), larghezza, altezzaRiga_);
    const std::vector<quint32>& glifi = misuraTesto_->glifi;
    const std::vector<double>& bordi = misuraTesto_->bordi;
    const QBrush& inchiostro =
        palette().brush(isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, foregroundRole());
    const bool taglia = !QRectF(r).contains(scatola);
    if (!taglia && inchiostro.style() == Qt::SolidPattern) {
        // The places the painter works out for a run drawn from the box's corner.
        const QPointF angolo = scatola.topLeft() + QPointF(origine);
        if (posizioni_.size() < glifi.size())
            posizioni_.resize(glifi.size());
        for (size_t i = 0; i < glifi.size(); ++i)
            posizioni_[i] = angolo + QPointF(bordi[i], baseRiga_);
        const QPen penna = pittore.pen();
        glifi_->Disegna(pittore, semplice_->Grezzo(), inchiostro.color(), glifi.data(), posizioni_.data(),
                        qsizetype(glifi.size()));
        pittore.setPen(penna);
        return true;
    }
    QList<quint32> indici(glifi.begin(), glifi.end());
    QList<QPointF> posizioni(static_cast<qsizetype>(glifi.size()));
    for (qsizetype i = 0; i < posizioni.size(); ++i)
        posizioni[i] = QPointF(bordi[static_cast<size_t>(i)], baseRiga_);
    QGlyphRun corsa;
    corsa.setRawFont(semplice_->Grezzo());
    corsa.setGlyphIndexes(indici);
    corsa.setPositions(posizioni);
    if (taglia) {
        pittore.save();
        pittore.setClipRect(r.translated(origine), Qt::IntersectClip);
    }
    pittore.setPen(QPen(inchiostro, 1));
    pittore.drawGlyphRun(scatola.topLeft() + QPointF(origine), corsa);
    if (taglia)
        pittore.restore();
    return true;
}
