/*
 * Sorts Qt key codes into button numbers and, by excluding the navigation, deletion and modifier
 * keys, into those that make a chapter grow by an empty row.
 */
#include "worksheet/operazioni/TastiFoglio.h"

#include "worksheet/operazioni/TestoRighe.h"

#include <Qt>

int PulsanteDaTasto(int tasto)
{
    switch (tasto) {
    case Qt::Key_A: return 1;
    case Qt::Key_P: return 2;
    case Qt::Key_R: return 3;
    default: return 0;
    }
}

bool TastoAggiungeRigo(int tasto)
{
    switch (tasto) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_ScrollLock: return false;
    default: return true;
    }
}

bool RigoFinaleVuoto(GrigliaCapitolo& g, int tasto)
{
    // A missing closing row is restored whatever the key, even an arrow; returning here keeps one
    // key press from adding two rows.
    if (RigoFinaleVuoto(g))
        return true;
    if (!TastoAggiungeRigo(tasto))
        return false;
    g.append(RigoFoglio::Vuoto());
    return true;
}
