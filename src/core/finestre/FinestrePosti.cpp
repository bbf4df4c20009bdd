/*
 * Turns a worksheet slot number into its window as a widget, null when no widget is held there.
 */
#include "core/finestre/FinestrePosti.h"

#include "core/PostiComputo.h"

#include <QWidget>

QWidget* WidgetDelPosto(int slot)
{
    return qobject_cast<QWidget*>(FinestreComputo(slot).data());
}
