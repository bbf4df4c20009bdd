#pragma once
// Every window can be made by its class name, so the screenshot tool can show any of
// them as a user sees it. A window's .cpp registers itself with
// VELMIRAN_REGISTRA_FINESTRA(Classe), or with RegistraFinestra when it needs set-up.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FabbricaFinestra = std::function<QWidget*()>;

bool RegistraFinestra(const QString& classe, FabbricaFinestra fabbrica);
// A new window of that class (nullptr when none is registered); the caller owns it.
QWidget* CreaFinestra(const QString& classe);
QStringList FinestreRegistrate();

#define VELMIRAN_REGISTRA_FINESTRA(Classe)                                                                             \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool finestraRegistrata_##Classe =                                                          \
        RegistraFinestra(QStringLiteral(#Classe), []() -> QWidget* { return new Classe; });                            \
    }
