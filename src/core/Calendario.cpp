/*
 * Converts between date texts and QDate and changes one part of a date at a time. The Imposta
 * functions read the text through Base, which falls back to oggi, and rebuild it through Componi,
 * which fits the day to the month.
 */
#include "core/Calendario.h"

#include <QRegularExpression>
#include <algorithm>

bool Bisestile(int anno)
{
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int GiorniNelMese(int mese, int anno)
{
    static const int giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the index inside the table; a month that does not exist counts as 31 days.
    if (mese < 1 || mese > 12)
        return 31;
    return mese == 2 && Bisestile(anno) ? 29 : giorni[mese - 1];
}

QDate LeggeData(const QString& testo)
{
    // Checks the shape only: "31/02/2023" matches, but QDate then makes it invalid.
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString ScriveData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

namespace {

QString Componi(int giorno, int mese, int anno)
{
    // Day 31 moved to April becomes 30, and 29/02/2024 moved to 2023 becomes 28/02/2023.
    giorno = std::clamp(giorno, 1, GiorniNelMese(mese, anno));
    return ScriveData(QDate(anno, mese, giorno));
}

QDate Base(const QString& testo, const QDate& oggi)
{
    const QDate d = LeggeData(testo);
    return d.isValid() ? d : oggi;
}

} // namespace

QString ImpostaGiorno(const QString& testo, int giorno, const QDate& oggi)
{
    const QDate d = Base(testo, oggi);
    return Componi(giorno, d.month(), d.year());
}

QString ImpostaMese(const QString& testo, int mese, const QDate& oggi)
{
    const QDate d = Base(testo, oggi);
    return Componi(d.day(), std::clamp(mese, 1, 12), d.year());
}

QString ImpostaAnno(const QString& testo, int anno, const QDate& oggi)
{
    const QDate d = Base(testo, oggi);
    // A year outside four digits leaves the date as it was.
    if (anno < 1 || anno > 9999)
        return ScriveData(d);
    return Componi(d.day(), d.month(), anno);
}

QDate DataFinale(const QDate& inizio, int giorni)
{
    return inizio.isValid() ? inizio.addDays(giorni) : QDate();
}

QDate DataIniziale(const QDate& fine, int giorni)
{
    return fine.isValid() ? fine.addDays(-giorni) : QDate();
}

bool GiorniTra(const QDate& inizio, const QDate& fine, qint64& giorni)
{
    if (!inizio.isValid() || !fine.isValid())
        return false;
    // The same day gives 0; on false, giorni is left untouched.
    giorni = inizio.daysTo(fine);
    return true;
}
