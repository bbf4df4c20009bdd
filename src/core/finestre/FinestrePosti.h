#pragma once
// The worksheet window of a slot as a widget, for the windows that place, close or raise it.

class QWidget;

QWidget* WidgetDelPosto(int slot);
