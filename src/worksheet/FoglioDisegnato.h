#pragma once
// The sheet of a worksheet window ("picForm"): one widget that paints the visible rows of the
// current chapter straight from the row store, in character-cell geometry. It holds no rows of
// its own; keys, wheel and clicks go to its window.

#include "worksheet/GeometriaFoglio.h"

#include <QFont>
#include <QHash>
#include <QWidget>
#include <array>

class DatiFoglio;
class MotoreComputo;
class QPainter;
class RigoFoglio;

class FoglioDisegnato : public QWidget {
    Q_OBJECT
public:
    FoglioDisegnato(DatiFoglio& dati, MotoreComputo& motore, VistaFoglio& vista, QWidget* parent = nullptr);

    // Pixels of one character unit across and of one sheet line.
    double UnitaX() const { return ux_; }
    int AltezzaRigo() const { return uy_; }
    const std::array<double, 7>& Colonne() const { return colonne_; }
    double Margine() const { return margine_; }
    // The sheet's width in pixels (up to column boundary 6).
    int LarghezzaFoglio() const;
    // The last screen line index for the sheet's present height.
    int RighePaginaPerAltezza() const;

    // The caret's colour phase (the tick alternates it); shown false hides it.
    void ImpostaCaret(bool visibile, bool fase);
    bool CaretVisibile() const { return caret_; }
    // The caret's x in character units (InizioTesto = start of the text).
    double ColonnaCursore = InizioTesto;

    // The screen line and sheet x (in units) of a point of the widget.
    int RigaDelPunto(double y) const;
    double UnitaDelPunto(double x) const;

    // The text of a row as the sheet shows it (kind rules applied); used by the painter and tests.
    QString TestoMostrato(const RigoFoglio& rigo) const;

signals:
    void TastoPremuto(QKeyEvent* evento);
    void RotellaGirata(int rotazione);
    void Cliccato(QMouseEvent* evento);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    double X(double u) const { return u * ux_; }
    const QFont& Arial(double punti, bool grassetto = false) const;
    void Fascia(QPainter& p, double x1, double x2, int riga, const QColor& colore, bool piena = false) const;
    void TestoDestra(QPainter& p, const QString& testo, double destra, int riga, QFont font, double spazio = 0,
                     double scarto = 0) const;
    void DisegnaRigo(QPainter& p, int riga, int r, int articolo, bool cursore) const;
    void DisegnaRigoCodice(QPainter& p, int riga, const RigoFoglio& rigo, bool cursore) const;
    void DisegnaNumeri(QPainter& p, int riga, const RigoFoglio& rigo, int r) const;
    void DisegnaQuantita(QPainter& p, int riga, const RigoFoglio& rigo, int r, int articolo) const;
    QString TestoArticolo(int voce) const;

    DatiFoglio& dati_;
    MotoreComputo& motore_;
    VistaFoglio& vista_;
    std::array<double, 7> colonne_{};
    double margine_ = 4;
    double ux_ = 8;
    int uy_ = 20;
    bool caret_ = false;
    bool faseCaret_ = false;
    mutable QHash<int, QFont> fonts_;
};
