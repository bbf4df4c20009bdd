#include "core/RegistroFinestre.h"

#include <QMap>

namespace {

QMap<QString, FabbricaFinestra>& Registro()
{
    static QMap<QString, FabbricaFinestra> registro;
    return registro;
}

} // namespace

bool RegistraFinestra(const QString& classe, FabbricaFinestra fabbrica)
{
    Registro().insert(classe, std::move(fabbrica));
    return true;
}

QWidget* CreaFinestra(const QString& classe)
{
    const auto it = Registro().constFind(classe);
    return it == Registro().constEnd() ? nullptr : (*it)();
}

QStringList FinestreRegistrate()
{
    return Registro().keys();
}
