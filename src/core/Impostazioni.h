#pragma once
#include <QString>
#include <QStringList>

// Per-user settings store: text values by application ("Velmiran", "Numerella"),
// section and key, as the Windows store kept them.
QString LeggeImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave,
                          const QString& predefinito = QString());
void ScriveImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave,
                        const QString& valore);
// Without a key the whole section goes.
void CancellaImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave = QString());
QStringList ChiaviImpostazione(const QString& applicazione, const QString& sezione);
