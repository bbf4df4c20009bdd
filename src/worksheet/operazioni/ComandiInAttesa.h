#pragma once
// The main window's commands whose work on the sheet is not built yet: their menu items stay
// in the menus, disabled, so that the user sees them and nothing pretends to act. A command
// leaves this list when the worksheet does its work.

#include <QString>

bool ComandoInAttesa(const QString& nome);
