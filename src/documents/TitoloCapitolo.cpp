#include "documents/TitoloCapitolo.h"

#include "core/Vocabolario.h"

#include <QStringList>

void SeparaTitoloCapitolo(QString& gruppo, QString& sottogruppo, QString& titolo)
{
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    const QStringList parti = titolo.split(separatore);
    gruppo = parti.size() >= 3 ? parti.at(0) : QString();
    sottogruppo = parti.size() >= 3 ? parti.at(1) : (parti.size() == 2 ? parti.at(0) : QString());
    titolo = parti.size() >= 3 ? parti.mid(2).join(separatore) : parti.last();
}

QString MessaggioTitoloCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo)
{
    return QStringLiteral("Gruppo: %1\nSottogruppo: %2\nCapitolo: %3").arg(gruppo, sottogruppo, titolo);
}
