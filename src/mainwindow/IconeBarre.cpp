/*
 * Draws each icon from vector shapes laid out on one fixed grid, which the painter's scale turns
 * into the size asked for. IconaBarra() asks DisegnaIcona() for several sizes, and that prepares a
 * transparent pixmap and hands the painter to Disegna(). Shapes are painted back to front, so the
 * order of the calls decides what covers what. The helpers change the painter's pen or brush and
 * do not restore it.
 */
#include "mainwindow/IconeBarre.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws n lines in r, each in the middle of its own band of equal height, and leaves the painter's
// pen changed.
void Righe(QPainter& p, QRectF r, int n, const QColor& colore)
{
    p.setPen(QPen(colore, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i) {
        // With top 7, height 12 and 4 lines, y is 8.5, 11.5, 14.5 and 17.5.
        const double y = r.top() + (i + 0.5) * r.height() / n;
        // Every second line stops a quarter of the width short, like uneven text: from 7 with
        // width 10 it ends at 14.5 instead of 17.
        p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2 ? r.width() * 0.25 : 0), y));
    }
}

// Leaves its own pen and brush on the painter, so a caller must set both again before drawing in
// other colours.
void Foglio(QPainter& p, QRectF r, const QColor& fondo = Qt::white)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(fondo);
    p.drawRect(r);
}

void Disegna(QPainter& p, Icona icona)
{
    // Drawn on a 32 × 32 grid.
    switch (icona) {
    // The braces give the path its own scope; without them the jumps to later cases would cross
    // its initialisation, which C++ rejects.
    case Icona::Apre: {
        p.setPen(QPen(QColor(120, 80, 0), 1.4));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(3, 9, 22, 17));
        p.drawRect(QRectF(3, 6, 9, 4));
        // The lighter front goes on last and covers the lower part of the folder's back.
        p.setBrush(QColor(255, 220, 110));
        QPainterPath aperta;
        aperta.moveTo(7, 14);
        aperta.lineTo(30, 14);
        aperta.lineTo(25, 26);
        aperta.lineTo(3, 26);
        aperta.closeSubpath();
        p.drawPath(aperta);
        break;
    }
    case Icona::Salva:
        p.setPen(QPen(QColor(20, 40, 90), 1.4));
        p.setBrush(QColor(50, 90, 170));
        p.drawRect(QRectF(4, 4, 24, 24));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(18, 6, 3, 5));
        p.setBrush(Qt::white);
        // The bottom edge is 17 + 11 = 28, level with the body's 4 + 24.
        p.drawRect(QRectF(8, 17, 16, 11));
        Righe(p, QRectF(10, 19, 12, 8), 3, QColor(150, 150, 150));
        break;
    case Icona::SelezionaTutto:
        Foglio(p, QRectF(6, 4, 20, 24));
        // No outline around the selection block; Righe() then sets a pen of its own for the white
        // lines.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 110, 220));
        p.drawRect(QRectF(8, 8, 16, 16));
        Righe(p, QRectF(10, 9, 12, 14), 4, Qt::white);
        // Without this the frame would be filled with the blue brush and hide the sheet.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(QRectF(2.5, 2.5, 27, 27));
        break;
    case Icona::Copia:
        Foglio(p, QRectF(4, 3, 16, 20));
        Righe(p, QRectF(7, 7, 10, 12), 4, QColor(120, 120, 120));
        // Covers the first sheet from x 12 to 20 and y 9 to 23, so this one looks as if it lies in
        // front.
        Foglio(p, QRectF(12, 9, 16, 20));
        Righe(p, QRectF(15, 13, 10, 12), 4, QColor(60, 110, 220));
        break;
    case Icona::Taglia:
        p.setPen(QPen(QColor(90, 90, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 3), QPointF(19, 20));
        p.drawLine(QPointF(22, 3), QPointF(13, 20));
        p.setPen(QPen(QColor(200, 30, 30), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(11, 24), 4.5, 4.5);
        p.drawEllipse(QPointF(21, 24), 4.5, 4.5);
        break;
    case Icona::Elimina:
        Foglio(p, QRectF(5, 3, 20, 26));
        Righe(p, QRectF(8, 7, 14, 18), 5, QColor(120, 120, 120));
        // The cross comes after the lines so that it stays on top of them.
        p.setPen(QPen(QColor(210, 20, 20), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(27, 27));
        p.drawLine(QPointF(27, 10), QPointF(10, 27));
        break;
    case Icona::Incolla:
        p.setPen(QPen(QColor(90, 60, 20), 1.4));
        p.setBrush(QColor(190, 140, 70));
        p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(9, 2, 10, 6));
        // The sheet ends at 29 across and 30 down, past the board's 24 and 29, so it sticks out at
        // the corner.
        Foglio(p, QRectF(13, 12, 16, 18));
        Righe(p, QRectF(16, 15, 10, 12), 4, QColor(60, 110, 220));
        break;
    case Icona::Trova:
        p.setPen(QPen(QColor(40, 40, 40), 2.6));
        p.setBrush(QColor(210, 235, 255));
        p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
        p.setPen(QPen(QColor(100, 60, 20), 4.5, Qt::SolidLine, Qt::RoundCap));
        // The lens edge on the diagonal is at about 13 + 8.5 × 0.707 = 19, so the handle starts
        // just outside it.
        p.drawLine(QPointF(20, 20), QPointF(28, 28));
        break;
    case Icona::Commento: {
        Foglio(p, QRectF(3, 3, 20, 26));
        Righe(p, QRectF(6, 7, 14, 18), 5, QColor(120, 120, 120));
        p.setPen(QPen(QColor(60, 40, 10), 1));
        p.setBrush(QColor(250, 200, 40));
        QPainterPath matita;
        matita.moveTo(27, 6);
        matita.lineTo(30, 9);
        matita.lineTo(16, 24);
        matita.lineTo(12, 25);
        matita.lineTo(13, 21);
        // Closing the path draws the last side, from the tip's upper corner back to the start.
        matita.closeSubpath();
        p.drawPath(matita);
        break;
    }
    case Icona::Calcolatrice:
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(QColor(70, 75, 85));
        p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
        p.setBrush(QColor(200, 230, 190));
        p.drawRect(QRectF(8, 5, 16, 6));
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                // Only the key at the bottom right is orange.
                p.setBrush(r == 3 && c == 2 ? QColor(230, 120, 40) : QColor(235, 235, 235));
                // Columns start at 8, 13.8 and 19.6, the last ending at 23.8, just inside the
                // display's right edge at 24; the last row ends at 28.5, above the body's bottom
                // at 30.
                p.drawRect(QRectF(8 + c * 5.8, 13.5 + r * 4, 4.2, 3));
            }
        break;
    case Icona::Logo: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 160));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The path stays open, so only the two strokes of the V are drawn.
        QPainterPath v;
        v.moveTo(8, 8);
        v.lineTo(16, 25);
        v.lineTo(24, 8);
        p.drawPath(v);
        p.setPen(QPen(QColor(255, 210, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 27.5), QPointF(26, 27.5));
        break;
    }
    }
}

} // namespace

QPixmap DisegnaIcona(Icona icona, int lato)
{
    QPixmap immagine(lato, lato);
    // A new pixmap has undefined contents, so it must be cleared before shapes are painted that do
    // not cover it all.
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: at 16 pixels the factor is 0.5 and a pen of 1.6 draws 0.8 pixels wide.
    p.scale(lato / 32.0, lato / 32.0);
    Disegna(p, icona);
    return immagine;
}

QIcon IconaBarra(Icona icona)
{
    QIcon risultato;
    // Each size is drawn afresh from the shapes rather than shrunk from one picture, and QIcon
    // picks among them.
    for (int lato : {16, 24, 32, 48})
        risultato.addPixmap(DisegnaIcona(icona, lato));
    return risultato;
}
