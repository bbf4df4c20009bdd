#pragma once
// The worksheet's floating panel ("PicNum"): a light-cyan box over the sheet that hosts one
// frame at a time (0 the find frame, 1 the references frame) under a caption. The user drags
// it by its body; on release it is pulled back to stay reachable and its place is kept, per
// frame, for as long as the window lives.

#include <QFrame>
#include <QPoint>
#include <array>

class QLabel;

class PannelloMobile : public QFrame {
    Q_OBJECT
public:
    // ux, uy: pixels of one sheet unit across and down (the panel's measures are in them).
    PannelloMobile(double ux, double uy, QWidget* parent);

    // Shows frame I (0 find, 1 references) with caption A. With nuovo the frame is put into
    // the panel and the panel placed: where it was last left, or, the first time, as the
    // frame's own place asks (J 4: at the sheet's right edge, ending at destra; 5: centred).
    // In every case the panel takes the frame's height.
    void PopolaPicNum(int I, const QString& A, QWidget* frame, int J, bool nuovo, int destra = 0);
    // The frame shown (-1 none) and the panel closed.
    int FrameMostrato() const { return frameMostrato_; }
    void Chiude();
    // Back at the home place of the frame shown (J as in PopolaPicNum, the right edge as last
    // given there), which it keeps.
    void Riposiziona(int J);
    // The place last left for frame I (0, 0: never placed).
    QPoint PosizionePannello(int I) const { return posizioni_.at(I & 1); }

signals:
    // The drag ended: the sheet takes the keyboard again.
    void Rilasciato();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    double ux_;
    double uy_;
    QLabel* didascalia_ = nullptr;
    QWidget* frame_ = nullptr;
    int frameMostrato_ = -1;
    bool trascina_ = false;
    QPoint inizio_;
    std::array<QPoint, 2> posizioni_{};
    QPoint PostoIniziale(int J, int destra) const;
    int destra_ = 0;
};
