#include "accounting/finestre/GrigliaRiepilogo.h"
#include "core/GlifiRaster.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

const GrigliaRiepilogo::InchiostroRiepilogo& GrigliaRiepilogo::Inchiostro(int f)
{
    InchiostroRiepilogo& k = inchiostro_[f];
    if (k.letto)
        return k;
    k.letto = true;
    const QRawFont& grezzo = semplici_[f]->Grezzo();
    if (!grezzo.isValid())
        return k;
    // Left and right, over every character a plain text can hold: printable Latin-1, "€" and "…".
    QString caratteri;
    for (char16_t u = 0x20; u <= 0xFF; ++u)
        if (u < 0x7F || (u >= 0xA0 && u != 0xAD))
            caratteri.append(QChar(u));
    caratteri.append(QChar(0x20AC));
    caratteri.append(QChar(0x2026));
    const QList<quint32> glifi = grezzo.glyphIndexesForString(caratteri);
    const QList<QPointF> avanzamenti = grezzo.advancesForGlyphIndexes(glifi);
    if (glifi.size() != caratteri.size() || avanzamenti.size() != glifi.size())
        return k;
    for (qsizetype i = 0; i < glifi.size(); ++i) {
        const QRectF scatola = grezzo.boundingRect(glifi[i]);
        if (scatola.isEmpty())
            continue;
        k.sinistra = std::max(k.sinistra, -scatola.left());
        k.destra = std::max(k.destra, scatola.right() - avanzamenti[i].x());
    }
    k.usabile = true;
    return k;
}

bool GrigliaRiepilogo::InchiostroInCellaRiepilogo(int f, const std::vector<quint32>& glifi, const QRect& cella,
                                                  const QRect& spazio)
{
    InchiostroRiepilogo& k = inchiostro_[f];
    const DisposizioneSemplice& s = *semplici_[f];
    const QRawFont& grezzo = s.Grezzo();
    // Accented capitals reach the top of a row: the text's own glyphs are measured, not the
    // type's tallest.
    float sopra = 0, sotto = 0;
    for (const quint32 g : glifi) {
        if (g >= 65536)
            return false;
        if (g >= k.righe.size())
            k.righe.resize(g + 1, {std::numeric_limits<float>::quiet_NaN(), 0.0f});
        std::pair<float, float>& e = k.righe[g];
        if (std::isnan(e.first)) {
            const QRectF scatola = grezzo.boundingRect(g);
            e = scatola.isEmpty() ? std::pair<float, float>(0.0f, 0.0f)
                                  : std::pair<float, float>(float(-scatola.top()), float(scatola.bottom()));
        }
        sopra = std::max(sopra, e.first);
        sotto = std::max(sotto, e.second);
    }
    // The base line's pixel row as the glyphs are placed (PosaSemplice, rounded); a row over each
    // way for the antialiasing.
    const double riga = std::floor(spazio.top() + (spazio.height() - s.Altezza()) / 2 + s.Base() + 0.5);
    return riga - std::ceil(sopra) - 1 >= cella.top() && riga + std::ceil(sotto) <= cella.bottom();
}

bool GrigliaRiepilogo::MisuraDentroRigheRiepilogo(UltimaMisuraRiepilogo& ultima, const QRect& cella,
                                                  const QRect& spazio)
{
    ultima.dentro = InchiostroInCellaRiepilogo(ultima.f, ultima.glifi, cella, spazio);
    ultima.dentroAltezza = cella.height();
    return ultima.dentro;
}

bool GrigliaRiepilogo::CopiaDaSopraRiepilogo(size_t k, const QRect& cella, const QRect& spazio, int f,
                                             Qt::Alignment allineamento, QRgb coloreRgb, QRgb sfondoRgb,
                                             const QString& testo)
{
    FonteColonnaRiepilogo& sopra = fonti_[k];
    if (!FonteValida(sopra) || sopra.cella.left() != cella.left() || sopra.cella.size() != cella.size()
        || sopra.sfondo != sfondoRgb || sopra.vuota != testo.isEmpty())
        return false;
    const std::vector<quint32>* glifi = nullptr;
    const std::vector<double>* bordi = nullptr;
    if (!sopra.vuota) {
        if (sopra.f != f || sopra.colore != coloreRgb || sopra.allineamento != static_cast<int>(allineamento))
            return false;
        // Both texts read in place from the same characters (the view keeps one text for rows
        // that repeat it): equal without reading them. The model does not change within a paint.
        const bool stessoPosto = lettoInPosto_.data() && sopra.letto.data() == lettoInPosto_.data()
            && sopra.letto.size() == lettoInPosto_.size();
        if (sopra.ultima) {
            // Glyphs reaching out of the cell's rows would leave pixels the copy does not hold.
            if (sopra.generazione != sopra.ultima->generazione
                || (!stessoPosto && QStringView(sopra.ultima->testo) != QStringView(testo))
                || !DentroRigheRiepilogo(*sopra.ultima, cella, spazio))
                return false;
            glifi = &sopra.ultima->glifi;
            bordi = &sopra.ultima->bordi;
        } else {
            if (!sopra.dipinta || (!stessoPosto && QStringView(sopra.testo) != QStringView(testo)))
                return false;
            glifi = &sopra.dipinta->glifi;
            bordi = &sopra.dipinta->bordi;
        }
    }
    copie_.push_back({cella, spazio, nullptr, f, allineamento, coloreRgb, sfondoRgb, sopra.cella, glifi, bordi});
    // The source taken over: the same cell, one row down.
    sopra.riga = rigaFonti_;
    sopra.cella = cella;
    sopra.letto = lettoInPosto_;
    sopra.crudo = crudoCella_;
    sopra.inPosto = inPostoCella_;
    sopra.scelta = sceltaCella_;
    return true;
}

bool GrigliaRiepilogo::SeguitaDaSopraRiepilogo(size_t k, const QRect& cella, QRgb baseRgb)
{
    FonteColonnaRiepilogo& sopra = fonti_[k];
    // The same characters, most often in the same place (the view keeps one text for rows that
    // repeat it).
    if (!FonteValida(sopra) || !sopra.inPosto || sopra.crudo.size() != crudoCella_.size()
        || sopra.scelta != sceltaCella_ || sopra.cella.left() != cella.left() || sopra.cella.size() != cella.size()
        || (sopra.crudo.data() != crudoCella_.data() && sopra.crudo != crudoCella_))
        return false;
    const std::vector<quint32>* glifi = nullptr;
    const std::vector<double>* bordi = nullptr;
    if (sopra.vuota) {
        // An empty cell is copied only within a run of copies; else, on the row's own ground,
        // it is that ground.
        if (copie_.empty() || copie_.back().sorgente.isNull()
            || copie_.back().cella.right() + 1 + spessoreCopie_ != cella.left()) {
            if (sceltaCella_ || sopra.sfondo != baseRgb)
                return false;
            sopra.riga = rigaFonti_;
            sopra.cella = cella;
            sopra.crudo = crudoCella_;
            return true;
        }
    } else if (sopra.ultima) {
        if (sopra.generazione != sopra.ultima->generazione
            || !DentroRigheRiepilogo(*sopra.ultima, cella, cella.adjusted(3, 0, -3, 0)))
            return false;
        glifi = &sopra.ultima->glifi;
        bordi = &sopra.ultima->bordi;
    } else if (sopra.dipinta) {
        glifi = &sopra.dipinta->glifi;
        bordi = &sopra.dipinta->bordi;
    } else
        return false;
    // The cell's colours as its source took them (their values are all the text's placing
    // needs, should the row draw it after all).
    copie_.push_back({cella, sopra.vuota ? cella : cella.adjusted(3, 0, -3, 0), nullptr, sopra.f,
                      Qt::Alignment(sopra.allineamento), sopra.colore, sopra.sfondo, sopra.cella, glifi, bordi});
    sopra.riga = rigaFonti_;
    sopra.cella = cella;
    sopra.crudo = crudoCella_;
    return true;
}

void GrigliaRiepilogo::SegnaFonteRiepilogo(size_t k, const QRect& cella, int f, Qt::Alignment allineamento,
                                           QRgb coloreRgb, QRgb sfondoRgb, UltimaMisuraRiepilogo* ultima,
                                           std::shared_ptr<const PixelCellaRiepilogo> dipinta, const QString* testo)
{
    FonteColonnaRiepilogo& fonte = fonti_[k];
    fonte.valida = true;
    fonte.riga = rigaFonti_;
    fonte.vuota = !ultima && !dipinta;
    fonte.cella = cella;
    fonte.colore = coloreRgb;
    fonte.sfondo = sfondoRgb;
    fonte.allineamento = static_cast<int>(allineamento);
    fonte.f = f;
    fonte.ultima = ultima;
    fonte.generazione = ultima ? ultima->generazione : 0;
    fonte.dipinta = std::move(dipinta);
    fonte.letto = lettoInPosto_;
    fonte.crudo = crudoCella_;
    fonte.inPosto = inPostoCella_;
    fonte.scelta = sceltaCella_;
    if (testo)
        fonte.testo = *testo;
    else if (!fonte.testo.isNull())
        fonte.testo = QString();
}

void GrigliaRiepilogo::PosaCopieRiepilogo()
{
    const QColor sfondo = sfondoCella_;
    for (const CopiaCellaRiepilogo& c : copie_) {
        // The colours' values are all the glyphs' drawing reads of them.
        sfondoCella_ = QColor::fromRgba(c.sfondo);
        if (c.dipinta)
            PosaSemplice(c.f, c.dipinta->glifi, c.dipinta->bordi, c.spazio, c.allineamento, QColor::fromRgba(c.colore));
        else if (c.glifi)
            PosaSemplice(c.f, *c.glifi, *c.bordi, c.spazio, c.allineamento, QColor::fromRgba(c.colore));
    }
    copie_.clear();
    sfondoCella_ = sfondo;
}

void GrigliaRiepilogo::GuastaRigaRiepilogo()
{
    // Its ink may fall on a neighbour: every cell of the row drawn from its glyphs, in their
    // order (the cells waiting to be copied come before it), and none kept.
    rigaPulita_ = false;
    PosaCopieRiepilogo();
    prese_.clear();
}

void GrigliaRiepilogo::TieneCelleRiepilogo(RigaInAttesaRiepilogo& riga)
{
    for (PresaCellaRiepilogo& presa : prese_) {
        const QRect& cella = presa.cella;
        const size_t pixel = size_t(cella.width()) * size_t(cella.height());
        // Bounded (2 MB by default): repeats pay within a screen or two; older cells go all at once (held
        // until the rows waiting for their pixels have copied them).
        if (pixelCelle_ + pixel > limiteCelle_) {
            for (const std::shared_ptr<const PixelCellaRiepilogo>& lasciata : std::as_const(celle_))
                lasciate_.push_back(lasciata);
            celle_.clear();
            pixelCelle_ = 0;
        }
        auto dipinta = std::make_shared<PixelCellaRiepilogo>();
        dipinta->larghezza = cella.width();
        dipinta->altezza = cella.height();
        dipinta->pixel.resize(pixel);
        dipinta->glifi = std::move(presa.glifi);
        dipinta->bordi = std::move(presa.bordi);
        pixelCelle_ += pixel;
        riga.tenute.push_back({cella, dipinta});
        celle_.insert(std::move(presa.chiave), std::move(dipinta));
    }
    prese_.clear();
}
