/*
 * Splits a stored chapter title into group, sub-group and title, and lays the three out for a
 * message. titolo is both input and output, so its tail or list number must go before the split.
 */
#include "documents/TitoloCapitolo.h"

#include "core/Vocabolario.h"

#include <QStringList>

void SeparaTitoloCapitolo(QString& gruppo, QString& sottogruppo, QString& titolo, bool perMostrare)
{
    if (const qsizetype fine = titolo.indexOf(Segno::FineTitolo); fine >= 0)
        titolo.truncate(fine);
    else if (perMostrare && titolo.contains(QLatin1Char('-')))
        titolo = titolo.mid(titolo.indexOf(QLatin1Char('-')) + 1).trimmed();
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    const QStringList parti = titolo.split(separatore);
    gruppo = parti.size() >= 3 ? parti.at(0) : QString();
    // Two parts are sub-group and title, without a group. Past three, the rest is rejoined: A, B,
    // C, D gives group A, sub-group B and title C, D with its separator.
    sottogruppo = parti.size() >= 3 ? parti.at(1) : (parti.size() == 2 ? parti.at(0) : QString());
    titolo = parti.size() >= 3 ? parti.mid(2).join(separatore) : parti.last();
}

QString MessaggioTitoloCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo)
{
    return QStringLiteral("Gruppo:\t\t") + gruppo + QStringLiteral("\r\nSotto Gruppo:\t") + sottogruppo
        + QStringLiteral("\r\n\r\n") + titolo;
}
