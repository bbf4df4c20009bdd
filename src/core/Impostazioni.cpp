/*
 * Reads, writes, deletes and lists per-user text values, one INI file per application. Each call
 * opens its own QSettings, whose destructor writes pending changes, so nothing is kept open
 * between calls.
 */
#include "core/Impostazioni.h"

#include <QSettings>

namespace {

QSettings Archivio(const QString& applicazione)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmiran"), applicazione);
}

} // namespace

QString LeggeImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave,
                          const QString& predefinito)
{
    QSettings s = Archivio(applicazione);
    s.beginGroup(sezione);
    const QVariant v = s.value(chiave);
    // A key stored with empty text is valid and comes back empty; predefinito stands in only for
    // an absent key.
    return v.isValid() ? v.toString() : predefinito;
}

void ScriveImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave,
                        const QString& valore)
{
    QSettings s = Archivio(applicazione);
    s.beginGroup(sezione);
    s.setValue(chiave, valore);
}

void CancellaImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave)
{
    QSettings s = Archivio(applicazione);
    if (chiave.isEmpty()) {
        // Done before any group is opened, because sezione must be read from the top level.
        s.remove(sezione);
        return;
    }
    s.beginGroup(sezione);
    s.remove(chiave);
}

QStringList ChiaviImpostazione(const QString& applicazione, const QString& sezione)
{
    QSettings s = Archivio(applicazione);
    s.beginGroup(sezione);
    return s.childKeys();
}
