/*
 * Paints the start picture entirely in code: sky, grid, skyline, bridge and title. Positions are
 * fractions of the widget's size, while the title block is measured in units of lato, the side of
 * the logo. Later layers cover earlier ones, so the drawing order matters, and the skyline has to
 * know the height of the title before the title is drawn.
 */
#include "mainwindow/finestre/ImmagineAvvio.h"

#include "mainwindow/IconeBarre.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

ImmagineAvvio::ImmagineAvvio(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background with this attribute, so paintEvent must cover the whole
    // rectangle itself; the gradient fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImmagineAvvio::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    QLinearGradient cielo(r.topLeft(), r.bottomLeft());
    cielo.setColorAt(0, QColor(226, 238, 248));
    cielo.setColorAt(0.7, QColor(250, 251, 253));
    cielo.setColorAt(1, QColor(236, 240, 244));
    p.fillRect(r, cielo);

    // A faint drawing grid, as on a sheet of design paper.
    p.setPen(QPen(QColor(200, 215, 230, 110), 1));
    for (double x = 0; x < r.width(); x += 24)
        p.drawLine(QPointF(x, 0), QPointF(x, r.height()));
    for (double y = 0; y < r.height(); y += 24)
        p.drawLine(QPointF(0, y), QPointF(r.width(), y));

    // Buildings and a bridge along the bottom: public works.
    const double base = r.height() * 0.78;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 190, 210));
    const double w = r.width();
    // Each triple is left edge, width and wanted height, the first two as shares of the widget's
    // width and the last of its height.
    const double edifici[][3] = {{0.04, 0.10, 0.22}, {0.15, 0.07, 0.33}, {0.23, 0.09, 0.18},
                                 {0.66, 0.08, 0.28}, {0.75, 0.11, 0.40}, {0.87, 0.09, 0.24}};
    // The roofs stay below the title's last line, whatever the window's proportions.
    const double lato = qBound(48.0, r.height() * 0.12, 110.0);
    // The last title line ends 2.35 lato below the logo's top (1 + 0.35 + 0.5 + 0.5), so 2.45
    // leaves a small gap. Change it together with the title's layout.
    const double sottoTitolo = r.height() * 0.16 + lato * 2.45;
    for (const auto& e : edifici) {
        // At 1000 by 600, lato is 72, base 468 and sottoTitolo 272.4, leaving 195.6: the 0.22
        // building keeps its 132, the 0.40 one is cut from 240. In a very low window the room
        // turns negative and the height becomes 0.
        const double altezza = qMax(0.0, qMin(r.height() * e[2], base - sottoTitolo));
        p.drawRect(QRectF(w * e[0], base - altezza, w * e[1], altezza));
    }
    p.setBrush(QColor(120, 145, 170));
    p.drawRect(QRectF(0, base, w, r.height() - base));
    // An arch bridge: the deck on the crown, hangers down to the arch.
    const double sinistra = w * 0.34, destra = w * 0.56, freccia = r.height() * 0.10;
    const double impalcato = base - freccia - r.height() * 0.01;
    QPainterPath arco;
    arco.moveTo(sinistra, base);
    // A quadratic curve rises only halfway to its control point, so the point is set at twice
    // freccia to put the crown at freccia.
    arco.quadTo((sinistra + destra) / 2, base - 2 * freccia, destra, base);
    // Without this the painter would fill the area under the arch.
    p.setBrush(Qt::NoBrush);
    const double spessore = qMax(3.0, r.height() * 0.008);
    p.setPen(QPen(QColor(120, 145, 170), spessore));
    p.drawPath(arco);
    p.drawLine(QPointF(w * 0.30, impalcato), QPointF(w * 0.60, impalcato));
    p.setPen(QPen(QColor(120, 145, 170), spessore * 0.5));
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0;
        const double x = sinistra + (destra - sinistra) * t;
        // The same curve evaluated at t, so each hanger ends on the arch: at t = 0.5 it gives base
        // - freccia, the crown. x is linear in t because the control point lies midway.
        const double y = base - 2 * freccia * 2 * t * (1 - t);
        p.drawLine(QPointF(x, impalcato), QPointF(x, y));
    }

    // The title.
    const QRectF marchio(w * 0.5 - lato * 2.6, r.height() * 0.16, lato, lato);
    p.drawPixmap(marchio.toRect(), DisegnaIcona(Icona::Logo, int(lato)));
    QFont titolo(QStringLiteral("Liberation Serif"));
    titolo.setPixelSize(int(lato * 0.9));
    titolo.setBold(true);
    p.setFont(titolo);
    p.setPen(QColor(0, 70, 130));
    const QRectF areaTitolo(marchio.right() + lato * 0.3, marchio.top() - lato * 0.1, w, lato * 1.1);
    p.drawText(areaTitolo, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmiran"));

    QFont sottotitolo(QStringLiteral("Liberation Sans"));
    sottotitolo.setPixelSize(int(lato * 0.32));
    p.setFont(sottotitolo);
    p.setPen(QColor(40, 60, 80));
    const QRectF riga1(0, marchio.bottom() + lato * 0.35, w, lato * 0.5);
    p.drawText(riga1, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Contabilità dei Lavori Pubblici"));
    sottotitolo.setPixelSize(int(lato * 0.22));
    // The painter keeps its own copy of the font, so the new size counts only once it is set
    // again.
    p.setFont(sottotitolo);
    p.setPen(QColor(80, 95, 110));
    p.drawText(riga1.translated(0, lato * 0.5), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Computo Metrico Estimativo  ·  Stati di Avanzamento Lavori  ·  Certificati di "
                              "Pagamento  ·  Documenti"));
}
