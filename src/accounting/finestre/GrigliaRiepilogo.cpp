#include "accounting/finestre/GrigliaRiepilogo.h"

#include "accounting/finestre/ModelloRiepilogo.h"
#include "core/Grafica.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

GrigliaRiepilogo::GrigliaRiepilogo(QWidget* genitore)
    : QTableView(genitore)
{
    AzzeraTesti();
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
}

void GrigliaRiepilogo::AzzeraTesti()
{
    testi_.clear();
    fonts_[0] = font();
    fonts_[1] = font();
    fonts_[1].setBold(true);
    for (std::vector<double>& a : avanzamenti_)
        a.assign(256, -1.0);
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
    const QFont& font = fonts_[grassetto ? 1 : 0];
    const qsizetype utili = CaratteriUtili(grassetto, larghezza, testo);
    // One line, unbounded, its leading included: the layout of a static text.
    auto componi = [&font](const QString& t) {
        TestoPronto pronto;
        QTextLayout impaginato(t, font);
        impaginato.beginLayout();
        QTextLine riga = impaginato.createLine();
        if (riga.isValid())
            riga.setLeadingIncluded(true);
        impaginato.endLayout();
        if (!riga.isValid())
            return pronto;
        pronto.dimensione = QSizeF(riga.naturalTextWidth(), std::ceil(riga.height()));
        pronto.corse = impaginato.glyphRuns();
        return pronto;
    };
    if (utili == testo.size()) {
        TestoPronto pronto = componi(testo);
        if (pronto.dimensione.width() <= larghezza)
            return *testi_.insert(chiave, std::move(pronto));
    }
    // Cut with "…" where it does not fit.
    const QString mostrato = utili < testo.size() ? testo.left(utili) : testo;
    return *testi_.insert(chiave, componi(QFontMetrics(font).elidedText(mostrato, Qt::ElideRight, larghezza)));
}

void GrigliaRiepilogo::AggiungeGlifi(const TestoPronto& testo, QPointF origine, const QColor& colore)
{
    for (const QGlyphRun& corsa : testo.corse) {
        const QRawFont font = corsa.rawFont();
        auto lotto = std::find_if(lotti_.begin(), lotti_.end(),
                                  [&](const LottoGlifi& l) { return l.colore == colore && l.font == font; });
        if (lotto == lotti_.end()) {
            lotti_.push_back(LottoGlifi{font, colore, {}, {}});
            lotto = lotti_.end() - 1;
        }
        lotto->glifi.append(corsa.glyphIndexes());
        for (const QPointF& punto : corsa.positions())
            lotto->posizioni.append(punto + origine);
    }
}

void GrigliaRiepilogo::paintEvent(QPaintEvent* evento)
{
    if (!modello_ || modello_->rowCount() == 0 || modello_->columnCount() == 0) {
        QTableView::paintEvent(evento);
        return;
    }
    QHeaderView* righe = verticalHeader();
    QHeaderView* colonne = horizontalHeader();
    // The part of the viewport the rows and columns cover.
    QRect area = evento->rect();
    area.setBottom(std::min(area.bottom(), righe->length() - righe->offset() - 1));
    area.setRight(std::min(area.right(), colonne->length() - colonne->offset() - 1));
    if (area.isEmpty())
        return;
    const int primaRiga = std::max(0, righe->visualIndexAt(area.top()));
    int ultimaRiga = righe->visualIndexAt(area.bottom());
    if (ultimaRiga < 0)
        ultimaRiga = righe->count() - 1;
    const int primaColonna = std::max(0, colonne->visualIndexAt(area.left()));
    int ultimaColonna = colonne->visualIndexAt(area.right());
    if (ultimaColonna < 0)
        ultimaColonna = colonne->count() - 1;
    std::vector<int> visibili;
    for (int v = primaColonna; v <= ultimaColonna; ++v) {
        const int c = colonne->logicalIndex(v);
        if (!colonne->isSectionHidden(c))
            visibili.push_back(c);
    }

    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    const QPalette::ColorGroup gruppo = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    const QBrush evidenza = palette().brush(gruppo, QPalette::Highlight);
    const QColor testoNormale = palette().color(gruppo, QPalette::Text);
    const QColor testoScelto = palette().color(gruppo, QPalette::HighlightedText);
    const int spessore = showGrid() ? 1 : 0;
    const QItemSelection scelta = selectionModel() ? selectionModel()->selection() : QItemSelection();
    const QModelIndex radice = rootIndex();
    const QColor eccedenza = ColoreQB(12);

    QPainter p(viewport());
    for (int v = primaRiga; v <= ultimaRiga; ++v) {
        const int r = righe->logicalIndex(v);
        if (righe->isSectionHidden(r))
            continue;
        const int y = rowViewportPosition(r);
        const int altezza = rowHeight(r) - spessore;
        for (const int c : visibili) {
            const QRect cella(columnViewportPosition(c), y, columnWidth(c) - spessore, altezza);
            const CellaRiepilogo dati = modello_->Cella(r, c);
            bool scelto = false;
            for (const QItemSelectionRange& intervallo : scelta)
                if (intervallo.contains(r, c, radice)) {
                    scelto = true;
                    break;
                }
            if (scelto)
                p.fillRect(cella, evidenza);
            else if (dati.sfondo.isValid())
                p.fillRect(cella, dati.sfondo);
            if (dati.testo.isEmpty())
                continue;
            const QRect spazio = cella.adjusted(3, 0, -3, 0);
            const TestoPronto& composto = TestoComposto(dati.grassetto, spazio.width(), dati.testo);
            const QSizeF dimensione = composto.dimensione;
            double x = spazio.left();
            if (dati.allineamento & Qt::AlignRight)
                x = spazio.right() + 1 - dimensione.width();
            else if (dati.allineamento & Qt::AlignHCenter)
                x = spazio.left() + (spazio.width() - dimensione.width()) / 2;
            const double yTesto = spazio.top() + (spazio.height() - dimensione.height()) / 2;
            QColor colore = dati.primo.isValid() ? dati.primo : testoNormale;
            // On the current row an excess quantity is yellow on the blue, the rest white.
            if (scelto)
                colore = !dati.primo.isValid() ? testoScelto : (dati.primo == eccedenza ? ColoreQB(14) : dati.primo);
            // The text was cut to its cell already: no clipping.
            AggiungeGlifi(composto, QPointF(x, yTesto), colore);
        }
    }
    // The texts after the backgrounds: no text reaches beyond its own cell.
    for (LottoGlifi& lotto : lotti_) {
        QGlyphRun corsa;
        corsa.setRawFont(lotto.font);
        corsa.setGlyphIndexes(lotto.glifi);
        corsa.setPositions(lotto.posizioni);
        p.setPen(lotto.colore);
        p.drawGlyphRun(QPointF(), corsa);
    }
    lotti_.clear();
    if (spessore == 0)
        return;
    // The grid's lines where the table view draws them, as one-pixel fills: the line drawing
    // of the painter costs a quarter of a page.
    const QColor colore =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opzione, this)));
    for (int v = primaRiga; v <= ultimaRiga; ++v) {
        const int r = righe->logicalIndex(v);
        if (!righe->isSectionHidden(r))
            p.fillRect(QRect(area.left(), rowViewportPosition(r) + rowHeight(r) - 1, area.width(), 1), colore);
    }
    for (const int c : visibili)
        p.fillRect(QRect(columnViewportPosition(c) + columnWidth(c) - 1, area.top(), 1, area.height()), colore);
}
