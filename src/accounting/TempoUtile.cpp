/*
 * Works out a contract's duration and completion dates from typed text, and applies the rules by
 * which dates picked in a calendar are accepted. Both sides read text through Data, where an
 * unreadable date counts as not set. CalcolaTempoUtile sums the counts and derives the end dates;
 * the two Imposta functions change the caller's strings or list once the choice has passed their
 * checks.
 */
#include "accounting/TempoUtile.h"

#include "core/Numeri.h"

#include <QDate>
#include <cmath>

namespace {

constexpr qint64 LimiteGiorni = 99'999'999;
const QString Formato = QStringLiteral("dd/MM/yyyy");

int Limita(qint64 giorni)
{
    return int(qBound(-LimiteGiorni, giorni, LimiteGiorni));
}

// The days of a typed count: its leading number, truncated, held within the bound.
qint64 Giorni(const QString& testo)
{
    const double v = ValNumero(testo);
    if (!std::isfinite(v))
        return 0;
    // The bound is applied while the value is still a double, because converting an out-of-range
    // double to an integer is undefined behaviour.
    return qint64(qBound(double(-LimiteGiorni), std::trunc(v), double(LimiteGiorni)));
}

QDate Data(const QString& testo)
{
    return QDate::fromString(TrimSpazi(testo), Formato);
}

// A date as "dd/mm/yyyy"; "" for one the form cannot hold.
QString DataScritta(const QDate& data)
{
    return data.isValid() && data.year() >= 1 && data.year() <= 9999 ? data.toString(Formato) : QString();
}

// Dates compared as year, month, day; an unset date compares as none.
bool Prima(const QDate& a, const QDate& b)
{
    // The comparison is strict, so two equal dates are out of order.
    return !a.isValid() || !b.isValid() || a < b;
}

} // namespace

int GiorniSospensione(const Sospensione& s)
{
    const QDate sospesi = Data(s.sospesi), ripresi = Data(s.ripresi);
    if (!sospesi.isValid() || !ripresi.isValid())
        return 0;
    // Suspended on 10/01/2024 and resumed on 15/01/2024 gives 5; a resumption before the
    // suspension gives a negative count.
    return Limita(sospesi.daysTo(ripresi));
}

TempoUtile CalcolaTempoUtile(const DatiGeneraliLavoro& dati)
{
    TempoUtile t;
    qint64 sospensioni = 0;
    for (const Sospensione& s : dati.ElencoSospensioni)
        sospensioni += GiorniSospensione(s);
    qint64 proroghe = 0;
    // Extensions are typed as one sum: "30+15" is split into two terms and gives 45.
    for (const QString& termine : dati.Giorni[1].split(QLatin1Char('+')))
        proroghe += Giorni(termine);
    const qint64 contratto = Giorni(dati.Giorni[0]);
    t.giorniContratto = Limita(contratto);
    t.proroghe = Limita(proroghe);
    t.sospensioni = Limita(sospensioni);
    t.totaleProroghe = Limita(qint64(t.giorniContratto) + t.proroghe);
    t.totale = Limita(qint64(t.giorniContratto) + t.proroghe + t.sospensioni);
    const QDate inizio = Data(dati.InizioLavori);
    if (t.giorniContratto != 0 && inizio.isValid()) {
        // The start date is itself the first day worked: from 01/03/2024, 30 contract days end on
        // 30/03/2024 and 45 total days on 14/04/2024.
        const QDate fine1 = inizio.addDays(t.giorniContratto - 1), fine2 = inizio.addDays(qint64(t.totale) - 1);
        t.ultimazione1 = DataScritta(fine1);
        t.ultimazione2 = DataScritta(fine2);
    }
    return t;
}

QString GiorniAllineati(int giorni)
{
    return QString::number(giorni).rightJustified(5);
}

bool ImpostaDataLavori(QString& consegna, QString& inizio, bool inizioScelto, const QString& scelta)
{
    QString& cliccata = inizioScelto ? inizio : consegna;
    QString& altra = inizioScelto ? consegna : inizio;
    if (!Data(scelta).isValid() || scelta == cliccata)
        return false;
    cliccata = scelta;
    if (!Data(altra).isValid())
        altra = scelta;
    const QDate c = Data(consegna), i = Data(inizio);
    // With delivery on 10/05 and start on 15/05, choosing 05/05 as start brings the delivery back
    // to 05/05 too.
    if (i < c)
        altra = scelta;
    return true;
}

QString ControllaModificaSospensione(const QList<Sospensione>& elenco, int riga, bool ripresa)
{
    if (riga < 0 || riga >= elenco.size())
        return QString();
    if (!ripresa && riga > 0 && !Data(elenco.at(riga - 1).ripresi).isValid())
        return TestiTempo::RipresaPrecedenteMancante;
    if (ripresa && !Data(elenco.at(riga).sospesi).isValid())
        return TestiTempo::SospensioneMancante;
    return QString();
}

bool ImpostaDataSospensione(QList<Sospensione>& elenco, int riga, bool ripresa, const QString& data, QString* messaggio)
{
    const QDate scelta = Data(data);
    if (riga < 0 || riga >= elenco.size() || !scelta.isValid())
        return false;
    // The first line has no predecessor, so a fixed date bounds it; as the comparison is strict,
    // 01/01/1900 itself is refused.
    const QDate precedente = riga > 0 ? Data(elenco.at(riga - 1).ripresi) : QDate(1900, 1, 1);
    const QDate successiva = riga + 1 < elenco.size() ? Data(elenco.at(riga + 1).sospesi) : QDate(3000, 1, 1);
    // The change is tried on a copy, which replaces the line only after the order check.
    Sospensione s = elenco.at(riga);
    (ripresa ? s.ripresi : s.sospesi) = scelta.toString(Formato);
    const QDate sospesi = Data(s.sospesi), ripresi = Data(s.ripresi);
    // A suspension still without resumption is held within the bounds as well.
    const bool inOrdine = Prima(precedente, sospesi) && Prima(sospesi, ripresi) && Prima(ripresi, successiva)
        && Prima(sospesi, successiva);
    if (!inOrdine) {
        if (messaggio)
            *messaggio = TestiTempo::DataNonCoerente;
        return false;
    }
    elenco[riga] = s;
    return true;
}
