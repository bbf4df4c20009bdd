#include "documents/TitoloCapitolo.h"

#include "core/Interfaccia.h"

#include <QStringList>

void SeparaTitoloCapitolo(QString& gruppo, QString& sottogruppo, QString& titolo, int modo)
{
    const QString separatore = QString(QChar(0xA0)) + QLatin1Char('/');
    const QStringList parti = titolo.split(separatore);
    gruppo = parti.size() >= 3 ? parti.at(0) : QString();
    sottogruppo = parti.size() >= 3 ? parti.at(1) : (parti.size() == 2 ? parti.at(0) : QString());
    titolo = parti.size() >= 3 ? parti.mid(2).join(separatore) : parti.last();
    if (modo == -1)
        Avvisa(nullptr, QStringLiteral("Gruppo: %1\nSottogruppo: %2\nCapitolo: %3").arg(gruppo, sottogruppo, titolo));
}
