#include "accounting/finestre/GrigliaRiepilogo.h"
#include "core/GlifiRaster.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <utility>
#include <vector>

// The pixel work of a page painted into an image: its rows, composed all first, painted one
// after the other.

void GrigliaRiepilogo::DipingeAtteseRiepilogo(QPainter& p, size_t attese, QImage& immagine, int dx, int dy,
                                              const QColor& fondo, LineePaginaRiepilogo& linee)
{
    // The rows' pixels, in their order: each row's ground beside its copies, its cells' grounds,
    // the copies from the rows above (painted just before), its glyphs, the cells it keeps taken
    // as painted, its lines.
    for (size_t i = 0; i < attese; ++i) {
        RigaInAttesaRiepilogo& attesa = attese_[i];
        fondoRiga_ = attesa.fondo;
        std::swap(attesa.copie, copie_);
        std::swap(attesa.fondi, fondiCelle_);
        lineeCopiate_.clear();
        PreparaFondiRiepilogo();
        if (!linee_.empty())
            disegno_.Riempie(p, linee_.data(), static_cast<qsizetype>(linee_.size()), fondo);
        for (const auto& [rettangolo, pennello] : fondiCelle_) {
            if (pennello.style() == Qt::SolidPattern)
                disegno_.Riempie(p, rettangolo, pennello.color());
            else
                p.fillRect(rettangolo, pennello);
        }
        fondiCelle_.clear();
        CopiaCelleRiepilogo(immagine, dx, dy);
        DisegnaLottiTra(p, i > 0 ? &attese_[i - 1].lotti : nullptr, attesa.lotti);
        PrendePixelRiepilogo(attesa, immagine, dx, dy);
        LineeRigaRiepilogo(p, linee, attesa.y, attesa.alta);
    }
}

void GrigliaRiepilogo::LineeRigaRiepilogo(QPainter& p, LineePaginaRiepilogo& linee, int y, int alta)
{
    if (linee.spessore == 0)
        return;
    linee.allaFine = linee.allaFine || disegno_.CimaRaggiunta() < y;
    if (linee.allaFine)
        return;
    const QRect& area = linee.area;
    linee_.clear();
    linee_.push_back(QRect(area.left(), y + alta - 1, area.width(), 1));
    const int da = std::max(y, area.top()), a = std::min(y + alta - 1, area.bottom());
    // Where a copy brought a column's line from the row above (drawn there in this colour, and
    // no ink of a clean row reaches it), the stretch is the line already, down to the row's
    // own line: drawn again, a colour that is not opaque would blend twice. Where the two
    // lines cross, the column's is drawn as everywhere else.
    size_t copiata = 0;
    for (const int x : xLinee_) {
        while (copiata < lineeCopiate_.size() && lineeCopiate_[copiata] < x)
            ++copiata;
        if (copiata < lineeCopiate_.size() && lineeCopiate_[copiata] == x) {
            if (!linee.opache && a == y + alta - 1)
                linee_.push_back(QRect(x, a, 1, 1));
            continue;
        }
        linee_.push_back(QRect(x, da, 1, a - da + 1));
    }
    disegno_.Riempie(p, linee_.data(), static_cast<qsizetype>(linee_.size()), linee.colore);
}

void GrigliaRiepilogo::PreparaFondiRiepilogo()
{
    linee_.clear();
    if (fondoRiga_.isEmpty())
        return;
    for (const CopiaCellaRiepilogo& c : copie_)
        std::erase_if(fondiCelle_, [&](const std::pair<QRect, QBrush>& f) { return f.first == c.cella; });
    // A cell with a ground of its own in a plain opaque colour is laid in it alone, not over the
    // row's: it and the copies are holes in the row's ground.
    auto proprio = [](const std::pair<QRect, QBrush>& f) {
        return f.second.style() == Qt::SolidPattern && f.second.color().alpha() == 255;
    };
    auto cella = std::find_if(fondiCelle_.cbegin(), fondiCelle_.cend(), proprio);
    auto copia = copie_.cbegin();
    // The copies and the cells lie in the row, left to right, each a cell's height down to the
    // row's line.
    int x = fondoRiga_.left(), cima = fondoRiga_.top();
    if (copia != copie_.cend() || cella != fondiCelle_.cend()) {
        const int primo = copia != copie_.cend() ? copia->cella.top() : cella->first.top();
        if (primo > cima) {
            linee_.push_back(QRect(fondoRiga_.left(), cima, fondoRiga_.width(), primo - cima));
            cima = primo;
        }
    }
    const CopiaCellaRiepilogo* prima = nullptr;
    while (copia != copie_.cend() || cella != fondiCelle_.cend()) {
        const bool diCopia = cella == fondiCelle_.cend()
            || (copia != copie_.cend() && copia->cella.left() < cella->first.left());
        const QRect& buco = diCopia ? copia->cella : cella->first;
        // Between two cells copied together from a row above: only the column's line.
        const bool insieme = diCopia && prima && !prima->dipinta && !copia->dipinta
            && prima->sorgente.top() == copia->sorgente.top() && buco.left() - x <= spessoreCopie_;
        if (buco.left() > x && !insieme)
            linee_.push_back(QRect(x, cima, buco.left() - x, fondoRiga_.bottom() + 1 - cima));
        x = buco.right() + 1;
        if (diCopia)
            prima = &*copia++;
        else {
            prima = nullptr;
            cella = std::find_if(cella + 1, fondiCelle_.cend(), proprio);
        }
    }
    if (x <= fondoRiga_.right())
        linee_.push_back(QRect(x, cima, fondoRiga_.right() + 1 - x, fondoRiga_.bottom() + 1 - cima));
}

void GrigliaRiepilogo::CopiaCelleRiepilogo(QImage& immagine, int dx, int dy)
{
    // The engine's own buffer: no detaching copy.
    uchar* bit = const_cast<uchar*>(immagine.constBits());
    const qsizetype perRiga = immagine.bytesPerLine();
    auto pixel = [&](int x, int y) { return bit + (y + dy) * perRiga + (x + dx) * qsizetype(sizeof(quint32)); };
    // The cells from a row above, painted whole already (the rows do not overlap), copied a run
    // of neighbours at a time with the column lines between them.
    for (size_t i = 0; i < copie_.size();) {
        const CopiaCellaRiepilogo& c = copie_[i];
        size_t j = i + 1;
        int destra = c.cella.right();
        if (!c.dipinta) {
            while (j < copie_.size() && !copie_[j].dipinta && copie_[j].sorgente.top() == c.sorgente.top()
                   && copie_[j].cella.left() - destra - 1 <= spessoreCopie_) {
                for (int x = destra + 1; x < copie_[j].cella.left(); ++x)
                    lineeCopiate_.push_back(x);
                destra = copie_[j].cella.right();
                ++j;
            }
            const size_t byte = size_t(destra + 1 - c.cella.left()) * sizeof(quint32);
            // A row cut by the part painted takes as many rows as it shows.
            const int righe = std::min(c.cella.bottom(), fondoCopie_) + 1 - c.cella.top();
            DisegnoGlifi::CopiaRighe(pixel(c.cella.left(), c.cella.top()), perRiga,
                                     pixel(c.sorgente.left(), c.sorgente.top()), perRiga, byte, righe);
        }
        i = j;
    }
    for (const CopiaCellaRiepilogo& c : copie_) {
        if (!c.dipinta) {
            ++celleRipetute_;
            continue;
        }
        const PixelCellaRiepilogo& d = *c.dipinta;
        const size_t byte = size_t(d.larghezza) * sizeof(quint32);
        DisegnoGlifi::CopiaRighe(pixel(c.cella.left(), c.cella.top()), perRiga,
                                 reinterpret_cast<const uchar*>(d.pixel.data()), qsizetype(byte), byte,
                                 std::min(d.altezza, fondoCopie_ + 1 - c.cella.top()));
        ++celleCopiate_;
    }
    copie_.clear();
}

void GrigliaRiepilogo::PrendePixelRiepilogo(RigaInAttesaRiepilogo& riga, const QImage& immagine, int dx, int dy)
{
    const uchar* bit = immagine.constBits();
    const qsizetype perRiga = immagine.bytesPerLine();
    for (const auto& [cella, dipinta] : riga.tenute) {
        const size_t byte = size_t(cella.width()) * sizeof(quint32);
        DisegnoGlifi::CopiaRighe(reinterpret_cast<uchar*>(dipinta->pixel.data()), qsizetype(byte),
                                 bit + (cella.top() + dy) * perRiga + (cella.left() + dx) * qsizetype(sizeof(quint32)),
                                 perRiga, byte, cella.height());
    }
    riga.tenute.clear();
}

void GrigliaRiepilogo::DisegnaLottiTra(QPainter& p, const std::vector<qsizetype>* da, const std::vector<qsizetype>& a)
{
    for (size_t i = 0; i < a.size(); ++i) {
        LottoGlifi& lotto = lotti_[i];
        const qsizetype primo = da && i < da->size() ? (*da)[i] : 0;
        if (a[i] > primo)
            disegno_.Disegna(p, lotto.font, lotto.colore, lotto.glifi.data() + primo, lotto.posizioni.data() + primo,
                             a[i] - primo, lotto.sfondo);
    }
}
