#pragma once
// A control of one of the sheet's small floating panels on which Esc closes the panel, as its
// "&Esce" button does; with no closing given, Esc goes on to the control as usual.

#include <QKeyEvent>

#include <functional>

template <class Controllo>
class EscChiudePannello : public Controllo {
public:
    using Controllo::Controllo;
    std::function<void()> esce;

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (evento->key() == Qt::Key_Escape && esce) {
            esce();
            return;
        }
        Controllo::keyPressEvent(evento);
    }
};
