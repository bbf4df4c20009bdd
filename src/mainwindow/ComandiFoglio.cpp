/*
 * Finds the command interface of the current slot's window; the result is null without a slot, a
 * window or that interface.
 */
#include "mainwindow/ComandiFoglio.h"

#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"

#include <QWidget>

ComandiFoglio* FoglioMostrato()
{
    if (SlotCorrente <= 0)
        return nullptr;
    QWidget* finestra = FinestreComputo(SlotCorrente).data();
    return finestra ? dynamic_cast<ComandiFoglio*>(finestra) : nullptr;
}
