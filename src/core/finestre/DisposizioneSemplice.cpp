#include "core/finestre/DisposizioneSemplice.h"

#include <QTextLayout>
#include <cmath>
#include <limits>

namespace {

// One line, unbounded, its leading included: the layout of a static text.
struct LayoutDisposizioneSemplice {
    QTextLayout layout;
    QTextLine riga;
    LayoutDisposizioneSemplice(const QString& testo, const QFont& font)
        : layout(testo, font)
    {
        layout.beginLayout();
        riga = layout.createLine();
        if (riga.isValid()) {
            riga.setLeadingIncluded(true);
            riga.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    }
};

quint32 ChiaveCoppiaSemplice(QChar a, QChar b)
{
    return (quint32(a.unicode()) << 16) | b.unicode();
}

constexpr float NonLettaSemplice = std::numeric_limits<float>::infinity();

} // namespace

DisposizioneSemplice::DisposizioneSemplice(const QFont& font)
    : font_(font)
{
    // Lines drawn with the text are not glyphs: such types are always laid out in full.
    if (font.underline() || font.overline() || font.strikeOut())
        return;
    const LayoutDisposizioneSemplice prova(QStringLiteral("H"), font_);
    const QList<QGlyphRun> corse = prova.layout.glyphRuns();
    if (corse.size() != 1 || corse.front().positions().size() != 1)
        return;
    grezzo_ = corse.front().rawFont();
    base_ = corse.front().positions().front().y();
    // The letter that opens the rows of pairs of texts with letters.
    attivo_ = grezzo_.isValid() && LeggeCarattere(Posto(QLatin1Char('H')), QLatin1Char('H'));
}

int DisposizioneSemplice::Posto(QChar c)
{
    const char16_t u = c.unicode();
    // Printable Latin-1 and "€"; the soft hyphen is shown or not by where it stands.
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD))
        return u;
    return u == 0x20AC ? 256 : -1;
}

bool DisposizioneSemplice::LeggeCarattere(int posto, QChar c)
{
    CarattereSemplice& car = caratteri_[static_cast<size_t>(posto)];
    car.stato = 2;
    if (c.script() != QChar::Script_Latin && c.script() != QChar::Script_Common)
        return false;
    const LayoutDisposizioneSemplice solo(QString(c), font_);
    const QList<QGlyphRun> corse = solo.layout.glyphRuns();
    if (corse.size() != 1 || corse.front().rawFont() != grezzo_ || corse.front().glyphIndexes().size() != 1)
        return false;
    car.glifo = corse.front().glyphIndexes().front();
    if (car.glifo == 0)
        return false;
    car.avanzamento = solo.riga.naturalTextWidth();
    car.stato = 1;
    return true;
}

void DisposizioneSemplice::LeggeCoppie(Classe classe, const QList<QPair<QChar, QChar>>& coppie)
{
    QHash<quint32, float>& tabella = coppie_[classe];
    // A letter first makes every character after it Latin, as in a text that starts with one.
    QString fila = classe == ConLettere ? QStringLiteral("H") : QString();
    for (const auto& [a, b] : coppie) {
        fila += a;
        fila += b;
    }
    const LayoutDisposizioneSemplice insieme(fila, font_);
    const QList<QGlyphRun> corse = insieme.layout.glyphRuns();
    bool buona = corse.size() == 1 && corse.front().rawFont() == grezzo_
        && corse.front().glyphIndexes().size() == fila.size() && !corse.front().isRightToLeft();
    if (buona) {
        const QList<quint32> glifi = corse.front().glyphIndexes();
        const QList<QPointF> posizioni = corse.front().positions();
        for (qsizetype i = 0; i < fila.size() && buona; ++i) {
            const int posto = Posto(fila.at(i));
            buona = posto >= 0 && caratteri_[static_cast<size_t>(posto)].glifo == glifi.at(i)
                && posizioni.at(i).y() == base_;
        }
        if (buona) {
            // Every pair side by side, the joins between them included: a pair seen moving its
            // second glyph otherwise than before is not alike everywhere.
            for (qsizetype i = classe == ConLettere ? 1 : 0; i + 1 < fila.size(); ++i) {
                const quint32 chiave = ChiaveCoppiaSemplice(fila.at(i), fila.at(i + 1));
                const float d = static_cast<float>(posizioni.at(i + 1).x() - posizioni.at(i).x());
                auto it = tabella.find(chiave);
                if (it == tabella.end())
                    tabella.insert(chiave, d);
                else if (!std::isnan(*it) && *it != d)
                    *it = std::numeric_limits<float>::quiet_NaN();
            }
            return;
        }
    }
    // Something joined or fell back to another font: each pair is read alone, and refused
    // when it does so on its own.
    if (coppie.size() == 1) {
        tabella.insert(ChiaveCoppiaSemplice(coppie.front().first, coppie.front().second),
                       std::numeric_limits<float>::quiet_NaN());
        return;
    }
    for (const auto& coppia : coppie)
        LeggeCoppie(classe, {coppia});
}

float DisposizioneSemplice::Distanza(Classe classe, QChar a, QChar b) const
{
    return coppie_[classe].value(ChiaveCoppiaSemplice(a, b), NonLettaSemplice);
}

bool DisposizioneSemplice::Dispone(QStringView testo, QGlyphRun& corsa, double& larghezza)
{
    if (!attivo_ || testo.isEmpty() || testo.size() > 400)
        return false;
    // A blank at the end is left out of the natural width; such texts keep the full layout.
    const QChar ultimo = testo.back();
    if (ultimo == QLatin1Char(' ') || ultimo == QChar(0xA0))
        return false;
    bool lettere = false;
    for (const QChar c : testo) {
        const int posto = Posto(c);
        if (posto < 0)
            return false;
        const CarattereSemplice& car = caratteri_[static_cast<size_t>(posto)];
        if (car.stato == 2 || (car.stato == 0 && !LeggeCarattere(posto, c)))
            return false;
        lettere = lettere || c.script() == QChar::Script_Latin;
    }
    // Characters before the first letter would be shaped as a script of their own.
    if (lettere && testo.front().script() != QChar::Script_Latin)
        return false;
    const Classe classe = lettere ? ConLettere : SenzaLettere;

    QList<QPair<QChar, QChar>> nuove;
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        const float d = Distanza(classe, testo.at(i), testo.at(i + 1));
        if (std::isnan(d))
            return false;
        if (std::isinf(d)) {
            const QPair<QChar, QChar> coppia(testo.at(i), testo.at(i + 1));
            if (!nuove.contains(coppia))
                nuove.append(coppia);
        }
    }
    if (!nuove.isEmpty())
        LeggeCoppie(classe, nuove);

    QList<quint32> glifi(testo.size());
    QList<QPointF> posizioni(testo.size());
    double x = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        glifi[i] = caratteri_[static_cast<size_t>(Posto(testo.at(i)))].glifo;
        posizioni[i] = QPointF(x, base_);
        if (i + 1 < testo.size()) {
            const float d = Distanza(classe, testo.at(i), testo.at(i + 1));
            if (!std::isfinite(d))
                return false;
            x += d;
        }
    }
    corsa = QGlyphRun();
    corsa.setRawFont(grezzo_);
    corsa.setGlyphIndexes(glifi);
    corsa.setPositions(posizioni);
    larghezza = x + caratteri_[static_cast<size_t>(Posto(ultimo))].avanzamento;
    return true;
}

std::shared_ptr<DisposizioneSemplice> DisposizionePerFont(const QFont& font)
{
    // The sheet uses a handful of types: the table stays small.
    static QHash<QString, std::shared_ptr<DisposizioneSemplice>> condivise;
    const QString chiave = font.key();
    auto it = condivise.find(chiave);
    if (it == condivise.end())
        it = condivise.insert(chiave, std::make_shared<DisposizioneSemplice>(font));
    return *it;
}
