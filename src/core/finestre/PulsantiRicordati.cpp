/*
 * Draws centred button captions from text layouts kept between paints, through a proxy style.
 * drawItemText asks Didascalia for the layout of a text, which refuses unsuitable ones, searches
 * the map and lays the caption out on a miss. A caption that is refused or does not fit its
 * rectangle goes on to the base style. The map belongs to the style object, so the buttons sharing
 * that object share the layouts too.
 */
#include "core/finestre/PulsantiRicordati.h"

#include "core/finestre/StileSopraApplicazione.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

long long disegnateRicordati = 0;

// A caption laid out as the painter's text drawing lays one line: the "&" taken off, the
// character after it underlined when shown.
struct DidascaliaRicordata {
    QFont font;
    int allineamento = 0;
    std::unique_ptr<QTextLayout> layout;
    // A QTextLine is only a handle into its layout, so it can be used just as long as the layout
    // above is kept.
    QTextLine riga;
    double larghezza = 0, altezza = 0, avanzamento = 0;
};

bool TestoSempliceRicordati(const QString& testo)
{
    // Emptiness is tested first, because front and back need at least one character.
    if (testo.isEmpty() || testo.front() == QLatin1Char(' ') || testo.back() == QLatin1Char(' '))
        return false;
    for (const QChar c : testo)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator
            || c == QChar(0x9c))
            return false;
    return true;
}

std::unique_ptr<DidascaliaRicordata> ImpaginaRicordati(const QString& testo, const QFont& font, int allineamento)
{
    // The mnemonics as the painter reads them: "&&" is one "&", a last "&" is dropped.
    QString mostrato;
    mostrato.reserve(testo.size());
    QList<QTextLayout::FormatRange> sottolineati;
    const bool nasconde = allineamento & Qt::TextHideMnemonic;
    // "&Salva && esci" is shown as "Salva & esci" with one underlined character at 0; the position
    // is taken from the text built so far, not from testo, where the marks still count.
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) == QLatin1Char('&')) {
            if (++i == testo.size())
                break;
            if (testo.at(i) != QLatin1Char('&') && !nasconde) {
                QTextLayout::FormatRange r;
                r.start = int(mostrato.size());
                r.length = 1;
                r.format.setFontUnderline(true);
                sottolineati.append(r);
            }
        }
        mostrato.append(testo.at(i));
    }
    if (mostrato.isEmpty())
        return nullptr;
    auto d = std::make_unique<DidascaliaRicordata>();
    d->font = font;
    d->allineamento = allineamento;
    d->layout = std::make_unique<QTextLayout>(mostrato, font);
    // Without the cache QTextLayout drops most of its shaping after endLayout, and each draw would
    // have to do it again.
    d->layout->setCacheEnabled(true);
    d->layout->setFormats(sottolineati);
    d->layout->beginLayout();
    d->riga = d->layout->createLine();
    if (!d->riga.isValid()) {
        d->layout->endLayout();
        return nullptr;
    }
    d->riga.setLineWidth(0x01000000);
    d->riga.setPosition(QPointF(0, 0));
    // No second line means that the first one took the whole text; otherwise the caption is left
    // to the style.
    const bool una = !d->layout->createLine().isValid();
    d->layout->endLayout();
    if (!una)
        return nullptr;
    d->larghezza = d->riga.naturalTextWidth();
    d->altezza = d->riga.ascent() + d->riga.descent();
    d->avanzamento = d->riga.horizontalAdvance();
    return d;
}

class StilePulsantiRicordatiImpl : public QProxyStyle {
public:
    explicit StilePulsantiRicordatiImpl(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawItemText(QPainter* pittore, const QRect& r, int allineamento, const QPalette& tavolozza, bool attivo,
                      const QString& testo, QPalette::ColorRole ruolo) const override
    {
        const DidascaliaRicordata* d = pittore ? Didascalia(*pittore, testo, allineamento) : nullptr;
        // Placed as the painter's text drawing places its line: a caption it would cut is its own.
        const double yoff = d ? (r.height() - d->altezza) / 2 : 0;
        // In a rectangle of 80 by 24, a caption of 60 by 15 starts 10 pixels in and 4.5 down, and
        // fits; one 90 wide would start at -5 and goes to the style.
        if (!d
            || !QRectF(r).contains(
                QRectF(r.x() + (r.width() - d->larghezza) / 2, r.y() + yoff, d->larghezza, d->altezza))) {
            QProxyStyle::drawItemText(pittore, r, allineamento, tavolozza, attivo, testo, ruolo);
            return;
        }
        const QPen penna = pittore->pen();
        // Only the colour comes from the palette, the pen keeps its width; with NoRole the
        // painter's pen serves as it is. The pen found on entry is put back at the end.
        if (ruolo != QPalette::NoRole)
            pittore->setPen(QPen(tavolozza.brush(ruolo), penna.widthF()));
        if (pittore->pen().style() != Qt::NoPen) {
            d->riga.draw(pittore, QPointF(r.x() + (r.width() - d->avanzamento) / 2, r.y() + yoff));
            ++disegnateRicordati;
        }
        pittore->setPen(penna);
    }

private:
    const DidascaliaRicordata* Didascalia(const QPainter& pittore, const QString& testo, int allineamento) const
    {
        constexpr int centro = Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextShowMnemonic;
        // The flags are compared whole, so any further flag, such as word wrap, sends the caption
        // to the style.
        if ((allineamento != centro && allineamento != (centro | Qt::TextHideMnemonic))
            || pittore.layoutDirection() != Qt::LeftToRight || !TestoSempliceRicordati(testo))
            return nullptr;
        const QFont& font = pittore.font();
        std::vector<std::unique_ptr<DidascaliaRicordata>>& stesse = didascalie_[testo];
        for (const auto& d : stesse)
            if (d->allineamento == allineamento && d->font == font)
                return d.get();
        // Captions are few; a program that keeps making new ones starts again.
        if (didascalie_.size() > 1024) {
            // Clearing destroys the list that stesse refers to, so the function must return at
            // once. This caption is drawn by the style now and can be kept at its next paint.
            didascalie_.clear();
            return nullptr;
        }
        auto nuova = ImpaginaRicordati(testo, font, allineamento);
        if (!nuova)
            return nullptr;
        stesse.push_back(std::move(nuova));
        return stesse.back().get();
    }

    // Each caption is held by its own pointer, so the address handed to drawItemText does not move
    // when a list grows; mutable because drawing is const.
    mutable std::unordered_map<QString, std::vector<std::unique_ptr<DidascaliaRicordata>>> didascalie_;
};

} // namespace

QStyle* StilePulsantiRicordati()
{
    // The QPointer becomes null if the style is destroyed, so the static never points to a dead
    // object.
    static QPointer<QStyle> stile;
    return StileSopraApplicazione(stile,
                                  [](QStyle* base) -> QProxyStyle* { return new StilePulsantiRicordatiImpl(base); });
}

long long DidascalieRicordateDisegnate()
{
    return disegnateRicordati;
}

void PulsanteRicordato(QPushButton* pulsante)
{
    AssegnaStileNostro(pulsante, StilePulsantiRicordati);
}

void PulsantiRicordati(QWidget* finestra)
{
    if (!finestra)
        return;
    for (QPushButton* p : finestra->findChildren<QPushButton*>())
        PulsanteRicordato(p);
}
