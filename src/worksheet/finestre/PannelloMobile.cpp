/*
 * A framed, draggable box that shows one caller's frame at a time under a bold caption.
 * PopolaPicNum takes the frame in as a child, sizes the box around it and puts it at the position
 * kept for that frame number, or at a computed first place. The position is written at the end of
 * a drag and by Riposiziona, and Chiude leaves it in place for the next showing.
 */
#include "worksheet/finestre/PannelloMobile.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"

#include <QLabel>
#include <QMouseEvent>

PannelloMobile::PannelloMobile(double ux, double uy, QWidget* parent)
    : QFrame(parent)
    , ux_(ux)
    , uy_(uy)
{
    setObjectName(QStringLiteral("PicNum"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, ColoreQB(11));
    setPalette(tavolozza);
    didascalia_ = new QLabel(this);
    didascalia_->setObjectName(QStringLiteral("lbPicNum"));
    didascalia_->setFont(FontMappato(QStringLiteral("Arial"), 9, true));
    didascalia_->move(static_cast<int>(0.75 * ux_), static_cast<int>(0.25 * uy_));
    // Presses on the caption drag the panel too.
    didascalia_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PannelloMobile::PopolaPicNum(int I, const QString& A, QWidget* frame, int J, bool nuovo, int destra)
{
    I &= 1;
    if (destra > 0)
        destra_ = destra;
    if (nuovo && frame) {
        if (frame_ && frame_ != frame)
            frame_->hide();
        frame_ = frame;
        // Reparenting hides a widget, hence the show() further down.
        frame->setParent(this);
        frameMostrato_ = I;
        // Sized before the move, since PostoIniziale works from width().
        resize(static_cast<int>(frame->width() + 0.9 * ux_), height());
        if (!posizioni_.at(I).isNull())
            move(posizioni_.at(I));
        else if (parentWidget())
            move(PostoIniziale(J, destra));
        didascalia_->setText(A);
        didascalia_->adjustSize();
        setCursor(Qt::SizeAllCursor);
        frame->move(static_cast<int>(0.1 * ux_), static_cast<int>(1.5 * uy_));
        frame->show();
        show();
        raise();
    }
    // Also reached with nuovo false, so the box follows a frame whose height has changed.
    if (frame_)
        resize(width(), static_cast<int>(frame_->height() + 1.9 * uy_));
}

QPoint PannelloMobile::PostoIniziale(int J, int destra) const
{
    const int larghezzaGenitore = destra > 0 ? destra : parentWidget()->width();
    // With destra 1000 and a box 300 wide, J 4 gives x = 700, flush right; other values centre it
    // in the parent.
    const int x = J == 4 ? larghezzaGenitore - width() : (parentWidget()->width() - width()) / 2;
    return QPoint(std::max(0, x), static_cast<int>(2 * uy_));
}

void PannelloMobile::Riposiziona(int J)
{
    if (!parentWidget() || frameMostrato_ < 0)
        return;
    move(PostoIniziale(J, destra_));
    posizioni_[frameMostrato_] = pos();
}

void PannelloMobile::Chiude()
{
    if (frame_)
        frame_->hide();
    frameMostrato_ = -1;
    unsetCursor();
    hide();
}

void PannelloMobile::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    trascina_ = true;
    inizio_ = evento->globalPosition().toPoint();
}

void PannelloMobile::mouseMoveEvent(QMouseEvent* evento)
{
    if (!trascina_)
        return;
    const QPoint ora = evento->globalPosition().toPoint();
    // Global coordinates, because local ones would shift as the box moves under the pointer.
    move(pos() + ora - inizio_);
    inizio_ = ora;
}

void PannelloMobile::mouseReleaseEvent(QMouseEvent*)
{
    if (!trascina_)
        return;
    trascina_ = false;
    // At least a quarter of its width and half its height stay inside the window.
    LimitaPosizione(this);
    posizioni_[frameMostrato_ == 1 ? 1 : 0] = pos();
    emit Rilasciato();
}
