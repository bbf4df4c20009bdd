#include "accounting/finestre/GrigliaRiepilogo.h"

#include "accounting/finestre/ModelloRiepilogo.h"
#include "core/Grafica.h"
#include "core/finestre/BarreAFasce.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>

GrigliaRiepilogo::GrigliaRiepilogo(QWidget* genitore)
    : QTableView(genitore)
{
    // A page down repaints only the rows of the bar its slider leaves and reaches.
    BarreAFasceFerme(this);
    AzzeraTesti();
    AggiornaSfondoProprio();
}

bool GrigliaRiepilogo::tieneMisure_ = true;
bool GrigliaRiepilogo::ricordaCelle_ = true;
bool GrigliaRiepilogo::soloFondo_ = false;
size_t GrigliaRiepilogo::limiteCelle_ = 500'000;
qint64 GrigliaRiepilogo::celleCopiate_ = 0;
qint64 GrigliaRiepilogo::celleRipetute_ = 0;

void GrigliaRiepilogo::TieneMisure(bool si)
{
    tieneMisure_ = si;
}

void GrigliaRiepilogo::RicordaCelle(bool si)
{
    ricordaCelle_ = si;
}

void GrigliaRiepilogo::LimiteCelle(size_t pixel)
{
    limiteCelle_ = pixel;
}

void GrigliaRiepilogo::SoloFondo(bool si)
{
    soloFondo_ = si;
}

void GrigliaRiepilogo::AggiornaSfondoProprio()
{
    // A plain colour the paint lays itself, row by row just before the row's cells: the
    // viewport would fill it all first, and the texts would find its pixels gone from the
    // processor's caches.
    QWidget* v = viewport();
    const QBrush fondo = v->palette().brush(v->backgroundRole());
    v->setAttribute(Qt::WA_OpaquePaintEvent,
                    v->autoFillBackground() && fondo.style() == Qt::SolidPattern && fondo.isOpaque()
                        && !v->testAttribute(Qt::WA_StyledBackground));
}

void GrigliaRiepilogo::ImpostaModello(ModelloRiepilogo* modello)
{
    modello_ = modello;
    setModel(modello);
}

void GrigliaRiepilogo::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        AzzeraTesti();
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange || evento->type() == QEvent::StyleChange)
        AggiornaSfondoProprio();
}

void GrigliaRiepilogo::scrollContentsBy(int dx, int dy)
{
    // Scrolled down or up by most of a page, the few rows of pixels Qt would move first are
    // the new top or bottom row, which the paint lays again anyway and, cut, cannot hand its
    // cells to the row after it: the viewport is repainted whole instead, no pixels moved. An
    // opaque viewport is what lets Qt move them; it is opaque again before anything is painted.
    QWidget* v = viewport();
    const int passo = verticalScrollMode() == QAbstractItemView::ScrollPerItem ? verticalHeader()->defaultSectionSize()
                                                                               : 1;
    const bool pagina = dx == 0 && v->testAttribute(Qt::WA_OpaquePaintEvent)
        && qint64(std::abs(dy)) * passo >= v->height() - 2 * passo;
    const bool riempie = v->autoFillBackground();
    if (pagina) {
        v->setAttribute(Qt::WA_OpaquePaintEvent, false);
        v->setAutoFillBackground(false);
    }
    QTableView::scrollContentsBy(dx, dy);
    if (pagina) {
        v->setAutoFillBackground(riempie);
        v->setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
}

void GrigliaRiepilogo::AzzeraTesti()
{
    testi_.clear();
    misure_.clear();
    celle_.clear();
    pixelCelle_ = 0;
    ultime_.clear();
    for (InchiostroRiepilogo& i : inchiostro_)
        i = InchiostroRiepilogo();
    fonts_[0] = font();
    fonts_[1] = font();
    fonts_[1].setBold(true);
    for (std::vector<double>& a : avanzamenti_)
        a.assign(256, -1.0);
    for (int f = 0; f < 2; ++f) {
        semplici_[f] = DisposizionePerFont(fonts_[f]);
        cifreUguali_[f] = -1;
    }
}

qsizetype GrigliaRiepilogo::CaratteriUtili(bool grassetto, int larghezza, const QString& testo)
{
    // The sum of the characters' own widths is a close estimate of the laid-out width; kerning
    // and ligatures narrow a line by far less than the margin, so nothing that fits is cut.
    // Characters beyond Latin-1 count as nothing (the estimate stays on the safe side).
    const double limite = larghezza * 1.25 + 24;
    std::vector<double>& avanzamenti = avanzamenti_[grassetto ? 1 : 0];
    double somma = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t u = testo.at(i).unicode();
        if (u >= 256)
            continue;
        double& a = avanzamenti[u];
        if (a < 0)
            a = std::max(0.0, QFontMetricsF(fonts_[grassetto ? 1 : 0]).horizontalAdvance(QChar(u)));
        somma += a;
        if (somma > limite)
            return i + 1;
    }
    return testo.size();
}

namespace {

// How many characters a text cut on the right keeps before "…" in disponibile pixels, read off
// its laid-out glyphs as the font metrics' cut reads them; -1 when the glyphs do not stand one
// for each character.
qsizetype TaglioRiepilogo(const RigaImpaginata& impaginato, double disponibile)
{
    const QString& testo = impaginato.layout.text();
    for (const QChar c : testo)
        if (c.unicode() < 0x20 || c.unicode() >= 0x300)
            return -1;
    const QList<QGlyphRun> corse = impaginato.layout.glyphRuns();
    std::vector<double> x;
    x.reserve(static_cast<size_t>(testo.size()) + 1);
    for (const QGlyphRun& corsa : corse) {
        if (corsa.isRightToLeft())
            return -1;
        for (const QPointF& punto : corsa.positions())
            x.push_back(punto.x());
    }
    if (static_cast<qsizetype>(x.size()) != testo.size())
        return -1;
    x.push_back(impaginato.riga.naturalTextWidth());
    return DisposizioneSemplice::Taglio(x, disponibile);
}

// How many blanks a text of digits after blanks (an item number, padded) starts with; else -1.
qsizetype CifreRiepilogo(QStringView testo)
{
    qsizetype bianchi = 0;
    while (bianchi < testo.size() && testo[bianchi] == QLatin1Char(' '))
        ++bianchi;
    if (bianchi == testo.size())
        return -1;
    for (qsizetype i = bianchi; i < testo.size(); ++i)
        if (testo[i] < QLatin1Char('0') || testo[i] > QLatin1Char('9'))
            return -1;
    return bianchi;
}

// How many characters the text just measured keeps before "…" when it is of digits (after
// blanks) and was cut (mostrato: what MisuraInLarghezza cut it to); else -1.
qsizetype CifreTenuteRiepilogo(const QString& mostrato, const QString& puntini, QStringView testo)
{
    if (puntini.isEmpty() || mostrato.size() < puntini.size() || !QStringView(mostrato).endsWith(puntini)
        || CifreRiepilogo(testo) < 0)
        return -1;
    const qsizetype tenute = mostrato.size() - puntini.size();
    return tenute <= testo.size() && QStringView(mostrato).first(tenute) == testo.first(tenute) ? tenute : -1;
}

} // namespace

bool GrigliaRiepilogo::DisponeSemplice(int f, const QString& testo, const QRect& spazio, Qt::Alignment allineamento,
                                       const QColor& colore, int colonna, const MisuraRiepilogo** tenuta)
{
    DisposizioneSemplice& s = *semplici_[f];
    ultimaPosata_ = nullptr;
    // Measured once for its type and width, and kept: content and width are the key, so nothing
    // goes stale. A text read in place is looked up as it stands, copied only if kept.
    // Short texts (figures, units, codes) measure in less than a look-up.
    const bool lungo = tieneMisure_ && testo.size() >= 24;
    auto misura = lungo ? misure_.constFind(ChiaveTestoRiepilogo{f == 1, spazio.width(), testo}) : misure_.constEnd();
    if (misura == misure_.constEnd()) {
        // A short text as the column's last: its unit, price list, price or chapter come back
        // row after row. Compared whole, without a hash.
        UltimaMisuraRiepilogo* ultima = !lungo && tieneMisure_ && colonna >= 0 && colonna < qsizetype(ultime_.size())
            ? &ultime_[static_cast<size_t>(colonna)]
            : nullptr;
        if (ultima && ultima->f == f && ultima->larghezza == spazio.width() && QStringView(ultima->testo) == testo) {
            ultimaPosata_ = ultima;
            return PosaSemplice(f, ultima->glifi, ultima->bordi, spazio, allineamento, colore);
        }
        if (!s.MisuraInLarghezza(testo, spazio.width(), glifiSemplici_, bordi_, tagliato_))
            return false;
        if (ultima) {
            ultimaPosata_ = ultima;
            TieneUltimaRiepilogo(*ultima, f, spazio.width(), testo);
        }
        if (!lungo)
            return PosaSemplice(f, glifiSemplici_, bordi_, spazio, allineamento, colore);
        if (misure_.size() > 8000)
            misure_.clear();
        misura = misure_.insert(ChiaveTestoRiepilogo{f == 1, spazio.width(), QString(testo.constData(), testo.size())},
                                MisuraRiepilogo{glifiSemplici_, bordi_});
    } else if (tenuta)
        *tenuta = &*misura;
    return PosaSemplice(f, misura->glifi, misura->bordi, spazio, allineamento, colore);
}

void GrigliaRiepilogo::TieneUltimaRiepilogo(UltimaMisuraRiepilogo& ultima, int f, int larghezza, const QString& testo)
{
    // The text measured just now (glifiSemplici_, bordi_) as the column's last. The generation
    // stands for the glyphs and their places, which are all its cells' pixels depend on: another
    // text cut to the same ("12…" and "13…" both "…") keeps it, and the row below may copy.
    if (ultima.f != f || ultima.larghezza != larghezza || ultima.glifi != glifiSemplici_ || ultima.bordi != bordi_) {
        ultima.generazione = ++generazioni_;
        ultima.dentroAltezza = -1;
        ultima.f = f;
        ultima.larghezza = larghezza;
        ultima.glifi.assign(glifiSemplici_.begin(), glifiSemplici_.end());
        ultima.bordi.assign(bordi_.begin(), bordi_.end());
    }
    ultima.cifreTenute = CifreTenuteRiepilogo(tagliato_, semplici_[f]->Puntini(), testo);
    // A copy of its own: the text may be read in place.
    ultima.testo.resize(testo.size());
    std::copy_n(testo.constData(), testo.size(), ultima.testo.data());
}

bool GrigliaRiepilogo::MisuraComeSopraRiepilogo(size_t k, int f, int colonna, const QString& testo, const QRect& spazio)
{
    // Only where the cell above was placed from this column's last text, which holds another.
    const FonteColonnaRiepilogo& sopra = fonti_[k];
    if (!tieneMisure_ || testo.size() >= 24 || colonna < 0 || colonna >= qsizetype(ultime_.size())
        || !FonteValida(sopra) || sopra.ultima != &ultime_[static_cast<size_t>(colonna)])
        return false;
    UltimaMisuraRiepilogo& ultima = *sopra.ultima;
    if (sopra.generazione != ultima.generazione || ultima.f != f || ultima.larghezza != spazio.width()
        || QStringView(ultima.testo) == testo)
        return false;
    // Digits after as many blanks as the last, which was cut with "…": where every digit takes the
    // same room, cut at the same place; keeping the same digits, the same glyphs (an item number in a
    // narrow column), with no measure.
    // (A kept count means the last was digits after blanks: the same blanks make this one so.)
    if (ultima.cifreTenute >= 0 && testo.size() == ultima.testo.size()
        && QStringView(testo).first(ultima.cifreTenute) == QStringView(ultima.testo).first(ultima.cifreTenute)
        && CifreRiepilogo(testo) == CifreRiepilogo(ultima.testo) && CifreUgualiRiepilogo(f)) {
        std::copy_n(testo.constData(), testo.size(), ultima.testo.data());
        return true;
    }
    if (!semplici_[f]->MisuraInLarghezza(testo, spazio.width(), glifiSemplici_, bordi_, tagliato_))
        return false;
    TieneUltimaRiepilogo(ultima, f, spazio.width(), testo);
    return sopra.generazione == ultima.generazione;
}

bool GrigliaRiepilogo::CifreUgualiRiepilogo(int f)
{
    if (cifreUguali_[f] < 0) {
        // Each digit alone and after a blank, then every ordered pair of digits side by side: a
        // padded number is measured from these only.
        DisposizioneSemplice& s = *semplici_[f];
        bool uguali = true;
        double avanzamento = -1;
        double dopoBianco = -1;
        for (char16_t c = u'0'; c <= u'9' && uguali; ++c) {
            const QChar cifra(c);
            uguali = s.Misura(QStringView(&cifra, 1), glifiSemplici_, bordi_)
                && (avanzamento < 0 || bordi_.back() == avanzamento);
            avanzamento = bordi_.back();
            // A blank before it (a padded number).
            const QChar dopo[2] = {QLatin1Char(' '), cifra};
            uguali = uguali && s.Misura(QStringView(dopo, 2), glifiSemplici_, bordi_)
                && (dopoBianco < 0 || bordi_[1] == dopoBianco);
            dopoBianco = bordi_[1];
        }
        QString coppie;
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b)
                coppie += QString::number(a) + QString::number(b) + QString::number(a);
        coppie += QStringLiteral("00112233445566778899");
        // "aba" for a < b brings ab and ba, the doubled digits aa: the steps must all be one.
        uguali = uguali && s.Misura(coppie, glifiSemplici_, bordi_);
        for (size_t i = 2; uguali && i < static_cast<size_t>(coppie.size()); ++i)
            uguali = bordi_[i] - bordi_[i - 1] == bordi_[1] - bordi_[0];
        cifreUguali_[f] = uguali ? 1 : 0;
    }
    return cifreUguali_[f] == 1;
}

bool GrigliaRiepilogo::PosaSemplice(int f, const std::vector<quint32>& glifiTesto, const std::vector<double>& bordi,
                                    const QRect& spazio, Qt::Alignment allineamento, const QColor& colore)
{
    const DisposizioneSemplice& s = *semplici_[f];
    const double ampiezza = bordi.back();
    double x = spazio.left();
    if (allineamento & Qt::AlignRight)
        x = spazio.right() + 1 - ampiezza;
    else if (allineamento & Qt::AlignHCenter)
        x = spazio.left() + (spazio.width() - ampiezza) / 2;
    const double y = spazio.top() + (spazio.height() - s.Altezza()) / 2 + s.Base();
    if (controllaRiga_ && rigaPulita_) {
        const InchiostroRiepilogo& k = Inchiostro(f);
        if (!k.usabile || x + bordi.front() - k.sinistra - 1 < cellaPosata_.left()
            || x + ampiezza + k.destra + 1 > cellaPosata_.right() + 1)
            GuastaRigaRiepilogo();
    }
    LottoGlifi& lotto = Lotto(s.Grezzo(), colore);
    // Room for every glyph at once, written in place, then counted as far as those in sight.
    const qsizetype n = static_cast<qsizetype>(glifiTesto.size());
    lotto.Spazio(n);
    quint32* glifi = lotto.glifi.data() + lotto.quanti;
    QPointF* posizioni = lotto.posizioni.data() + lotto.quanti;
    qsizetype scritti = 0;
    if (n > 0 && x + bordi.front() >= visibileDa_ && x + bordi[static_cast<size_t>(n - 1)] <= visibileA_) {
        // The whole text in sight, as a text in a cell of the part painted mostly is.
        std::copy_n(glifiTesto.data(), n, glifi);
        for (qsizetype i = 0; i < n; ++i)
            posizioni[i] = QPointF(x + bordi[static_cast<size_t>(i)], y);
        scritti = n;
    } else
        for (qsizetype i = 0; i < n; ++i) {
            const double xGlifo = x + bordi[static_cast<size_t>(i)];
            if (xGlifo > visibileA_)
                break;
            if (xGlifo < visibileDa_)
                continue;
            glifi[scritti] = glifiTesto[static_cast<size_t>(i)];
            posizioni[scritti] = QPointF(xGlifo, y);
            ++scritti;
        }
    lotto.quanti += scritti;
    return true;
}

GrigliaRiepilogo::LottoGlifi& GrigliaRiepilogo::Lotto(const QRawFont& font, const QColor& colore)
{
    auto stesso = [&](const LottoGlifi& l) {
        return StessoColoreGlifi(l.colore, colore) && StessoColoreGlifi(l.sfondo, sfondoCella_) && l.font == font;
    };
    if (ultimoLotto_ < lotti_.size() && stesso(lotti_[ultimoLotto_]))
        return lotti_[ultimoLotto_];
    for (size_t i = 0; i < lotti_.size(); ++i)
        if (stesso(lotti_[i])) {
            ultimoLotto_ = i;
            return lotti_[i];
        }
    lotti_.push_back(LottoGlifi{font, colore, sfondoCella_, {}, {}, 0});
    ultimoLotto_ = lotti_.size() - 1;
    return lotti_.back();
}

const GrigliaRiepilogo::TestoPronto& GrigliaRiepilogo::TestoComposto(bool grassetto, int larghezza,
                                                                     const QString& testo)
{
    const ChiaveTestoRiepilogo chiave{grassetto, larghezza, testo};
    auto trovato = testi_.constFind(chiave);
    if (trovato != testi_.constEnd())
        return *trovato;
    // Content and width are the key, so nothing goes stale; the cache only has to stay bounded.
    if (testi_.size() > 20000)
        testi_.clear();
    // The text may be read in place from the model: the key kept is a copy of its own.
    const ChiaveTestoRiepilogo tenuta{grassetto, larghezza, QString(testo.constData(), testo.size())};
    const int f = grassetto ? 1 : 0;
    const QFont& font = fonts_[f];
    auto pronto = [](const RigaImpaginata& impaginato) {
        TestoPronto t;
        if (impaginato.riga.isValid()) {
            t.dimensione = QSizeF(impaginato.riga.naturalTextWidth(), std::ceil(impaginato.riga.height()));
            t.inchiostroA = t.dimensione.width();
            for (const QGlyphRun& corsa : impaginato.layout.glyphRuns()) {
                t.corse.push_back(
                    CorsaPronta{corsa.rawFont(), corsa.glyphIndexes(), corsa.positions(), !corsa.isRightToLeft()});
                // Each glyph's box, a pixel over for the antialiasing.
                const CorsaPronta& c = t.corse.back();
                for (qsizetype i = 0; i < std::min(c.glifi.size(), c.posizioni.size()); ++i) {
                    const QRectF scatola = c.font.boundingRect(c.glifi[i]);
                    if (scatola.isEmpty())
                        continue;
                    t.inchiostroDa = std::min(t.inchiostroDa, c.posizioni[i].x() + scatola.left() - 1);
                    t.inchiostroA = std::max(t.inchiostroA, c.posizioni[i].x() + scatola.right() + 1);
                }
            }
        }
        return t;
    };
    const qsizetype utili = CaratteriUtili(grassetto, larghezza, testo);
    const RigaImpaginata intero(utili < testo.size() ? testo.left(utili) : testo, font);
    if (utili == testo.size() && intero.riga.naturalTextWidth() <= larghezza)
        return *testi_.insert(tenuta, pronto(intero));
    // Cut with "…" where it does not fit: where the glyphs already laid out say, else as the
    // font metrics cut.
    QString tagliato;
    const DisposizioneSemplice& semplice = *semplici_[f];
    if (testo.size() > 1 && !semplice.Puntini().isEmpty() && larghezza >= semplice.LarghezzaPuntini()) {
        const qsizetype pos = TaglioRiepilogo(intero, larghezza - semplice.LarghezzaPuntini());
        if (pos >= 0)
            tagliato = testo.left(pos) + semplice.Puntini();
    }
    if (tagliato.isNull())
        tagliato = QFontMetrics(font).elidedText(intero.layout.text(), Qt::ElideRight, larghezza);
    return *testi_.insert(tenuta, pronto(RigaImpaginata(tagliato, font)));
}

void GrigliaRiepilogo::AggiungeGlifi(const TestoPronto& testo, QPointF origine, const QColor& colore)
{
    for (const CorsaPronta& corsa : testo.corse) {
        LottoGlifi& lotto = Lotto(corsa.font, colore);
        const quint32* glifi = corsa.glifi.constData();
        const QPointF* posizioni = corsa.posizioni.constData();
        const qsizetype n = std::min(corsa.glifi.size(), corsa.posizioni.size());
        // Room for every glyph at once, written in place, then counted as far as those in sight.
        lotto.Spazio(n);
        quint32* glifiLotto = lotto.glifi.data() + lotto.quanti;
        QPointF* posizioniLotto = lotto.posizioni.data() + lotto.quanti;
        qsizetype scritti = 0;
        // Left to right, a run goes no further once past the painted part.
        const bool aDestra = corsa.aDestra;
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF punto = posizioni[i] + origine;
            if (aDestra && punto.x() > visibileA_)
                break;
            if (punto.x() >= visibileDa_ && punto.x() <= visibileA_) {
                glifiLotto[scritti] = glifi[i];
                posizioniLotto[scritti] = punto;
                ++scritti;
            }
        }
        lotto.quanti += scritti;
    }
}

void GrigliaRiepilogo::DisegnaLotti(QPainter& p)
{
    for (LottoGlifi& lotto : lotti_) {
        if (lotto.quanti == 0)
            continue;
        disegno_.Disegna(p, lotto.font, lotto.colore, lotto.glifi.data(), lotto.posizioni.data(), lotto.quanti,
                         lotto.sfondo);
        // Their room kept for the next row or page.
        lotto.quanti = 0;
    }
}

void GrigliaRiepilogo::paintEvent(QPaintEvent* evento)
{
    // The background the viewport left to this paint.
    const bool sfondoProprio = viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
    if (!modello_ || modello_->rowCount() == 0 || modello_->columnCount() == 0) {
        if (sfondoProprio) {
            QPainter p(viewport());
            p.fillRect(evento->rect(), viewport()->palette().brush(viewport()->backgroundRole()));
        }
        QTableView::paintEvent(evento);
        return;
    }
    QPainter p(viewport());
    // Beside the still columns the part to paint is a few rectangles: each is painted on its own,
    // and nothing under the still columns is composed.
    const QRegion& regione = evento->region();
    if (regione.rectCount() > 1 && regione.rectCount() <= 4) {
        for (const QRect& parte : regione) {
            p.save();
            p.setClipRect(parte, Qt::IntersectClip);
            DipingeParte(p, parte, QRegion(parte));
            p.restore();
        }
        return;
    }
    DipingeParte(p, evento->rect(), regione);
}

void GrigliaRiepilogo::DipingeParte(QPainter& p, const QRect& dipinto, const QRegion& regione)
{
    const bool sfondoProprio = viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
    const QBrush fondo = viewport()->palette().brush(viewport()->backgroundRole());
    if (soloFondo_) {
        // The ground as the rows lay it: straight into the image where it can go.
        if (sfondoProprio) {
            disegno_.Prepara(p, regione);
            disegno_.Riempie(p, dipinto, fondo.color());
        }
        return;
    }
    QHeaderView* righe = verticalHeader();
    QHeaderView* colonne = horizontalHeader();
    // The part of the viewport the rows and columns cover.
    QRect area = dipinto;
    area.setBottom(std::min(area.bottom(), righe->length() - righe->offset() - 1));
    area.setRight(std::min(area.right(), colonne->length() - colonne->offset() - 1));
    if (area.isEmpty()) {
        if (sfondoProprio)
            p.fillRect(dipinto, fondo);
        return;
    }
    const int primaRiga = std::max(0, righe->visualIndexAt(area.top()));
    int ultimaRiga = righe->visualIndexAt(area.bottom());
    if (ultimaRiga < 0)
        ultimaRiga = righe->count() - 1;
    const int primaColonna = std::max(0, colonne->visualIndexAt(area.left()));
    int ultimaColonna = colonne->visualIndexAt(area.right());
    if (ultimaColonna < 0)
        ultimaColonna = colonne->count() - 1;
    // The columns shown, with where they stand, asked of the header once per paint.
    struct ColonnaVisibileRiepilogo {
        int colonna, x, larghezza;
        // Its cells across within the part whose cells may be copied (intere).
        bool intera;
    };
    std::vector<ColonnaVisibileRiepilogo> visibili;
    if (ultime_.size() != static_cast<size_t>(modello_->columnCount()))
        ultime_.assign(static_cast<size_t>(modello_->columnCount()), UltimaMisuraRiepilogo());
    for (int v = primaColonna; v <= ultimaColonna; ++v) {
        const int c = colonne->logicalIndex(v);
        if (!colonne->isSectionHidden(c))
            visibili.push_back({c, columnViewportPosition(c), columnWidth(c), false});
    }

    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    const QPalette::ColorGroup gruppo = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    const QBrush evidenza = palette().brush(gruppo, QPalette::Highlight);
    const QColor testoNormale = palette().color(gruppo, QPalette::Text);
    // What lies under a cell that fills no background of its own.
    const QColor base = viewport()->palette().color(gruppo, viewport()->backgroundRole());
    const QColor testoScelto = palette().color(gruppo, QPalette::HighlightedText);
    const int spessore = showGrid() ? 1 : 0;
    // The selected ranges under the root, as plain bounds.
    std::vector<QRect> scelta;
    if (selectionModel())
        for (const QItemSelectionRange& intervallo : selectionModel()->selection())
            if (intervallo.parent() == rootIndex())
                scelta.push_back(QRect(QPoint(intervallo.left(), intervallo.top()),
                                       QPoint(intervallo.right(), intervallo.bottom())));
    const QColor eccedenza = ColoreQB(12);
    const bool evidenzaPiena = evidenza.style() == Qt::SolidPattern;
    const QRgb baseRgb = base.rgba(), testoNormaleRgb = testoNormale.rgba();

    // Glyphs far enough past the painted part to leave no pixel in it are left out.
    const int margine = 4 * fontMetrics().height();
    visibileDa_ = dipinto.left() - margine;
    visibileA_ = dipinto.right() + margine;
    disegno_.Prepara(p, regione);
    // Plain fills straight into the image with the glyphs, other brushes by the painter.
    auto riempie = [&](const QRect& r, const QBrush& pennello) {
        if (pennello.style() == Qt::SolidPattern)
            disegno_.Riempie(p, r, pennello.color());
        else
            p.fillRect(r, pennello);
    };
    // Glyphs going straight into the image are drawn row by row, each row's background and
    // texts while its pixels are at hand; through the painter, all at the end in a few calls.
    const bool perRiga = disegno_.Diretto();
    const QColor coloreLinee = spessore == 0
        ? QColor()
        : QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opzione, this)));
    // The grid's lines go over everything: each row's drawn with the row while its pixels are at
    // hand, again all at the end once a row's glyphs reach above the row (over lines drawn).
    LineePaginaRiepilogo lineePagina{area, spessore, coloreLinee, coloreLinee.alpha() == 255, !perRiga};
    // A cell of a long text painted before is copied as it was painted: straight into the
    // image, within one rectangle painted, over a plain ground.
    QImage* immagine = nullptr;
    int dx = 0, dy = 0;
    // The cells wholly in it may be copied and kept (viewport coordinates).
    QRect intere;
    if (ricordaCelle_ && perRiga && sfondoProprio && fondo.style() == Qt::SolidPattern && regione.rectCount() == 1) {
        QPaintEngine* motore = p.paintEngine();
        const QTransform t = p.deviceTransform();
        if (motore && motore->paintDevice() && motore->paintDevice()->devType() == QInternal::Image
            && t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
            && std::abs(t.dx()) < 1e6 && std::abs(t.dy()) < 1e6) {
            auto* im = static_cast<QImage*>(motore->paintDevice());
            if (im->format() == QImage::Format_RGB32 || im->format() == QImage::Format_ARGB32_Premultiplied) {
                immagine = im;
                dx = static_cast<int>(t.dx());
                dy = static_cast<int>(t.dy());
                intere = dipinto & regione.boundingRect() & im->rect().translated(-dx, -dy);
            }
        }
    }
    if (immagine)
        for (ColonnaVisibileRiepilogo& colonna : visibili)
            colonna.intera = colonna.x >= intere.left()
                && colonna.x + colonna.larghezza - spessore - 1 <= intere.right();
    controllaRiga_ = immagine != nullptr;
    // Cells are copied from the row above only within this paint.
    fonti_.assign(immagine ? visibili.size() : 0, FonteColonnaRiepilogo());
    rigaFonti_ = 0;
    spessoreCopie_ = spessore;
    fondoCopie_ = intere.bottom();
    // Rows in their own order, none hidden, stand one right under the other: each placed from the
    // one before, not asked of the header.
    const bool righeInFila = !righe->sectionsMoved() && righe->hiddenSectionCount() == 0;
    // The rows' texts lie all over the work: asked of memory together, not each as it is reached.
    for (int v = primaRiga; v <= ultimaRiga; ++v)
        modello_->PrelevaRiga(righeInFila ? v : righe->logicalIndex(v));
    xLinee_.clear();
    for (const ColonnaVisibileRiepilogo& colonna : visibili)
        xLinee_.push_back(colonna.x + colonna.larghezza - 1);
    // The rows of the image waiting for their pixels.
    size_t attese = 0;
    // The background is laid down to here.
    int coperto = dipinto.top();
    // The row painted last.
    ModelloRiepilogo::RigaRiepilogo rigaSopra;
    int yFila = righeInFila ? rowViewportPosition(primaRiga) : 0;
    for (int v = primaRiga; v <= ultimaRiga; ++v) {
        const int r = righeInFila ? v : righe->logicalIndex(v);
        if (!righeInFila && righe->isSectionHidden(r))
            continue;
        const int alta = righe->sectionSize(r);
        const int y = righeInFila ? yFila : rowViewportPosition(r);
        yFila += alta;
        const int altezza = alta - spessore;
        // Where cells may be copied, the row's grounds are laid at its end, none under a cell
        // copied.
        fondoRiga_ = QRect();
        if (sfondoProprio && y + alta > coperto) {
            // The row's line goes over the columns (with the row or at the end): the background
            // only beside it.
            const int linea = y + alta - spessore;
            fondoRiga_ = QRect(dipinto.left(), coperto, dipinto.width(), linea - coperto);
            if (!immagine)
                riempie(fondoRiga_, fondo);
            if (spessore > 0 && area.right() < dipinto.right())
                riempie(QRect(area.right() + 1, linea, dipinto.right() - area.right(), spessore), fondo);
            coperto = y + alta;
        }
        // What the row's cells share, asked once: the model's reading of the row, the selected
        // columns.
        const ModelloRiepilogo::RigaRiepilogo riga = modello_->Riga(r);
        rigaPulita_ = true;
        copie_.clear();
        prese_.clear();
        lineeCopiate_.clear();
        sceltaRiga_.clear();
        for (const QRect& intervallo : scelta)
            if (r >= intervallo.top() && r <= intervallo.bottom())
                sceltaRiga_.push_back({intervallo.left(), intervallo.right()});
        // Cells of a row composed as the row above's, read from the same stored texts, are the
        // same cells: copied without composing them.
        const bool comeSopra = immagine && rigaSopra.r >= 0 && riga.ComeRiga(rigaSopra);
        // A row cut by the bottom of the part painted (the last of a page) still takes its cells
        // from the row above, as far down as it shows; it keeps none and copies no kept cell.
        const bool tagliata = immagine && y + altezza - 1 > intere.bottom();
        const bool rigaCopiabile = immagine && y >= intere.top() && y <= intere.bottom();
        for (size_t k = 0; k < visibili.size(); ++k) {
            const ColonnaVisibileRiepilogo& colonna = visibili[k];
            const int c = colonna.colonna;
            const QRect cella(colonna.x, y, colonna.larghezza - spessore, altezza);
            bool scelto = false;
            for (const auto& [da, a] : sceltaRiga_)
                if (c >= da && c <= a) {
                    scelto = true;
                    break;
                }
            // Cells in the image over a plain ground, wholly or but for their bottom, may be copied
            // from the row above.
            const bool copiabile = rigaCopiabile && colonna.intera && (!scelto || evidenzaPiena);
            sceltaCella_ = scelto;
            inPostoCella_ = immagine && modello_->TestoInPosto(riga, c, crudoCella_);
            if (copiabile && inPostoCella_ && comeSopra && rigaPulita_ && SeguitaDaSopraRiepilogo(k, cella, baseRgb))
                continue;
            bool prestito = inPostoCella_;
            const CellaRiepilogo dati = inPostoCella_ ? modello_->CellaDipinta(riga, c, crudoCella_)
                                                      : modello_->CellaDipinta(riga, c, prestito);
            lettoInPosto_ = prestito ? QStringView(dati.testo) : QStringView();
            if (immagine && (scelto || dati.sfondo.isValid()))
                fondiCelle_.push_back({cella, scelto ? evidenza : QBrush(dati.sfondo)});
            else if (scelto)
                riempie(cella, evidenza);
            else if (dati.sfondo.isValid())
                disegno_.Riempie(p, cella, dati.sfondo);
            sfondoCella_ = scelto ? evidenza.color() : (dati.sfondo.isValid() ? dati.sfondo : base);
            const QRgb sfondoRgb = !copiabile ? 0 : (scelto || dati.sfondo.isValid() ? sfondoCella_.rgba() : baseRgb);
            if (dati.testo.isEmpty()) {
                // Its ground copied only within a run of copies, else laid with the row's.
                if (copiabile
                    && !(rigaPulita_ && !copie_.empty() && !copie_.back().sorgente.isNull()
                         && copie_.back().cella.right() + 1 + spessore == cella.left()
                         && CopiaDaSopraRiepilogo(k, cella, cella, 0, {}, 0, sfondoRgb, dati.testo)))
                    SegnaFonteRiepilogo(k, cella, 0, {}, 0, sfondoRgb, nullptr, nullptr, nullptr);
                continue;
            }
            const QRect spazio = cella.adjusted(3, 0, -3, 0);
            QColor colore = dati.primo.isValid() ? dati.primo : testoNormale;
            // On the current row an excess quantity is yellow on the blue, the rest white.
            if (scelto)
                colore = !dati.primo.isValid() ? testoScelto : (dati.primo == eccedenza ? ColoreQB(14) : dati.primo);
            const int f = dati.grassetto ? 1 : 0;
            cellaPosata_ = cella;
            // A text (a unit, a price, a description) shown just above in the same column, in the
            // same colours: that cell copied as it was painted.
            const QRgb coloreRgb = !copiabile ? 0 : (scelto || dati.primo.isValid() ? colore.rgba() : testoNormaleRgb);
            if (copiabile && rigaPulita_
                && CopiaDaSopraRiepilogo(k, cella, spazio, f, dati.allineamento, coloreRgb, sfondoRgb, dati.testo))
                continue;
            // Another short text that measures as the one above (an item number or a code cut
            // to the same): copied all the same; else its measure is the column's last already.
            if (copiabile && rigaPulita_ && MisuraComeSopraRiepilogo(k, f, c, dati.testo, spazio)
                && CopiaDaSopraRiepilogo(k, cella, spazio, f, dati.allineamento, coloreRgb, sfondoRgb, dati.testo))
                continue;
            // A long text (an article's description, which comes back row after row) in a cell
            // wholly in sight, its ink within the cell: copied as painted before, else kept
            // once painted if it was measured before.
            if (copiabile && !tagliata && dati.testo.size() >= 24) {
                ChiaveCellaRiepilogo chiave{{f == 1, spazio.width(), dati.testo},
                                            colore.rgba(),
                                            sfondoCella_.rgba(),
                                            cella.height(),
                                            static_cast<int>(dati.allineamento),
                                            static_cast<int>(immagine->format())};
                if (auto trovata = celle_.constFind(chiave); trovata != celle_.constEnd()) {
                    const PixelCellaRiepilogo& dipinta = **trovata;
                    if (rigaPulita_) {
                        copie_.push_back({cella, spazio, trovata->get(), f, dati.allineamento, coloreRgb, sfondoRgb});
                        SegnaFonteRiepilogo(k, cella, f, dati.allineamento, coloreRgb, sfondoRgb, nullptr, *trovata,
                                            &trovata.key().testo.testo);
                    } else
                        PosaSemplice(f, dipinta.glifi, dipinta.bordi, spazio, dati.allineamento, colore);
                    continue;
                }
                const MisuraRiepilogo* tenuta = nullptr;
                if (DisponeSemplice(f, dati.testo, spazio, dati.allineamento, colore, c, &tenuta)) {
                    if (tenuta && rigaPulita_ && InchiostroInCellaRiepilogo(f, tenuta->glifi, cella, spazio)) {
                        chiave.testo.testo = QString(dati.testo.constData(), dati.testo.size());
                        prese_.push_back({cella, std::move(chiave), tenuta->glifi, tenuta->bordi});
                    }
                    continue;
                }
            }
            // Numbers and codes, most of what a page scrolled into sight has not shown before,
            // straight from the font; the rest laid out once and kept. The text is cut to its
            // cell already: no clipping.
            else if (DisponeSemplice(f, dati.testo, spazio, dati.allineamento, colore, c)) {
                if (copiabile && ultimaPosata_)
                    SegnaFonteRiepilogo(k, cella, f, dati.allineamento, coloreRgb, sfondoRgb, ultimaPosata_, nullptr,
                                        nullptr);
                continue;
            }
            // A text read in place (prestito) is looked up as it stands, copied only if kept.
            const TestoPronto& composto = TestoComposto(dati.grassetto, spazio.width(), dati.testo);
            const QSizeF dimensione = composto.dimensione;
            double x = spazio.left();
            if (dati.allineamento & Qt::AlignRight)
                x = spazio.right() + 1 - dimensione.width();
            else if (dati.allineamento & Qt::AlignHCenter)
                x = spazio.left() + (spazio.width() - dimensione.width()) / 2;
            if (controllaRiga_ && rigaPulita_
                && (x + composto.inchiostroDa < cella.left() || x + composto.inchiostroA > cella.right() + 1))
                GuastaRigaRiepilogo();
            AggiungeGlifi(composto, QPointF(x, spazio.top() + (spazio.height() - dimensione.height()) / 2), colore);
        }
        rigaSopra = riga;
        if (!perRiga)
            continue;
        if (!immagine) {
            DisegnaLotti(p);
            LineeRigaRiepilogo(p, lineePagina, y, alta);
            continue;
        }
        // Its pixels once the page's rows are all composed.
        if (attese == attese_.size())
            attese_.emplace_back();
        RigaInAttesaRiepilogo& attesa = attese_[attese++];
        attesa.y = y;
        attesa.alta = alta;
        attesa.fondo = fondoRiga_;
        std::swap(attesa.copie, copie_);
        std::swap(attesa.fondi, fondiCelle_);
        attesa.tenute.clear();
        if (rigaPulita_)
            TieneCelleRiepilogo(attesa);
        prese_.clear();
        attesa.lotti.resize(lotti_.size());
        for (size_t i = 0; i < lotti_.size(); ++i)
            attesa.lotti[i] = lotti_[i].quanti;
        // The next row copies only from a row whose ink stayed within its cells.
        if (!rigaPulita_)
            for (FonteColonnaRiepilogo& fonte : fonti_)
                fonte.valida = false;
        ++rigaFonti_;
    }
    if (attese > 0) {
        DipingeAtteseRiepilogo(p, attese, *immagine, dx, dy, fondo.color(), lineePagina);
        for (LottoGlifi& lotto : lotti_)
            lotto.quanti = 0;
        lasciate_.clear();
    }
    if (sfondoProprio && coperto <= dipinto.bottom())
        riempie(QRect(dipinto.left(), coperto, dipinto.width(), dipinto.bottom() + 1 - coperto), fondo);
    // The texts after the backgrounds: no text reaches beyond its own cell.
    DisegnaLotti(p);
    if (lotti_.size() > 32)
        lotti_.clear();
    if (spessore == 0 || !lineePagina.allaFine)
        return;
    // The grid's lines where the table view draws them, as one-pixel fills: the line drawing
    // of the painter costs a quarter of a page.
    linee_.clear();
    for (int v = primaRiga; v <= ultimaRiga; ++v) {
        const int r = righe->logicalIndex(v);
        if (!righe->isSectionHidden(r))
            linee_.push_back(QRect(area.left(), rowViewportPosition(r) + rowHeight(r) - 1, area.width(), 1));
    }
    for (const ColonnaVisibileRiepilogo& colonna : visibili)
        linee_.push_back(QRect(colonna.x + colonna.larghezza - 1, area.top(), 1, area.height()));
    disegno_.Riempie(p, linee_.data(), static_cast<qsizetype>(linee_.size()), coloreLinee);
}
