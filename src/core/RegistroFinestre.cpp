/*
 * Keeps a map from class name to factory, filled by registrations and read when a window is
 * created by name.
 */
#include "core/RegistroFinestre.h"

#include <QMap>

namespace {

QMap<QString, FabbricaFinestra>& FabbricheRegistroFinestre()
{
    // Built on first use, so registrations made during static initialisation of other files find
    // it ready.
    static QMap<QString, FabbricaFinestra> registro;
    return registro;
}

} // namespace

bool RegistraFinestra(const QString& classe, FabbricaFinestra fabbrica)
{
    FabbricheRegistroFinestre().insert(classe, std::move(fabbrica));
    return true;
}

QWidget* CreaFinestra(const QString& classe)
{
    const auto it = FabbricheRegistroFinestre().constFind(classe);
    return it == FabbricheRegistroFinestre().constEnd() ? nullptr : (*it)();
}

QStringList FinestreRegistrate()
{
    return FabbricheRegistroFinestre().keys();
}
