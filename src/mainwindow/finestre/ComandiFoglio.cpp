/*
 * Leads from the current slot to its window's ComandiFoglio, or to nullptr without a slot, window
 * or interface.
 */
#include "mainwindow/finestre/ComandiFoglio.h"

#include "core/PostiComputo.h"
#include "core/finestre/FinestrePosti.h"
#include "core/StatoProgramma.h"

#include <QWidget>

ComandiFoglio* FoglioMostrato()
{
    if (SlotCorrente <= 0)
        return nullptr;
    QWidget* finestra = WidgetDelPosto(SlotCorrente);
    return finestra ? dynamic_cast<ComandiFoglio*>(finestra) : nullptr;
}
