/*
 * Keeps two forms of each row's schedule in step: the marked period cells and the interval tokens
 * in the Dati cell. An edit changes the cells first and then calls ScriveIntervalli, which reads
 * the runs of marked cells, writes them as tokens and shares out the percentage still free.
 * SegnaCelleDaIntervalli goes the other way, from tokens to marks. Operations that can be refused
 * either test their input before touching the grid or put the old text back, and they append a
 * message for the user.
 */
#include "chapters/Cronoprogramma.h"

#include "core/Vocabolario.h"
#include "core/Importi.h"
#include "core/Numeri.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Six characters of percentage and three for each column: LeggeIntervalli cuts at 6 and 9, so
// these numbers must change together.
constexpr int LunghezzaToken = 12;

// a / b rounded half to even, for a >= 0 and b > 0.
qint64 DivisionePari(qint64 a, qint64 b)
{
    // 7 / 2 gives q = 3 with r2 equal to b, and 3 is odd, so the result is 4; 5 / 2 gives q = 2,
    // already even, and stays 2.
    qint64 q = a / b;
    const qint64 r2 = 2 * (a % b);
    if (r2 > b || (r2 == b && (q % 2) != 0))
        ++q;
    return q;
}

double ValorePercentuale(const QString& testo)
{
    QString t = testo;
    return ValNumero(MettePunto(t));
}

// The percentage a period cell imposes: its number, "X" (or anything not a number) 0.
double PercentualeCella(const QString& testo)
{
    // A negative number becomes 0 too, which the sharing reads as an interval with no imposed
    // percentage.
    return std::max(0.0, ValorePercentuale(TrimSpazi(testo)));
}

bool Segnata(const GrigliaRaggruppamento& g, int riga, int c)
{
    return !TrimSpazi(g.Cella(riga, c)).isEmpty();
}

// Only the first cell of a run is read for a percentage; a number further along merely marks its
// period. "X" in columns 4 and 5 and "30" in column 7 give 0 for 4 to 5 and 30 for 7 to 7.
QList<IntervalloCrono> IntervalliDalleCelle(const GrigliaRaggruppamento& g, int riga)
{
    QList<IntervalloCrono> intervalli;
    const int colonne = g.Colonne();
    for (int c = ColonnaGruppo::PrimoPeriodo; c < colonne; ++c) {
        if (!Segnata(g, riga, c))
            continue;
        IntervalloCrono i;
        i.prima = c;
        i.percentuale = PercentualeCella(g.Cella(riga, c));
        // Moves c itself to the end of the run, so the outer loop goes on after it and no run is
        // listed twice.
        while (c + 1 < colonne && Segnata(g, riga, c + 1))
            ++c;
        i.ultima = c;
        intervalli << i;
    }
    return intervalli;
}

double SommaImposte(const QList<IntervalloCrono>& intervalli)
{
    double s = 0;
    for (const IntervalloCrono& i : intervalli)
        if (i.percentuale > 0)
            s += i.percentuale;
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tokens

QList<IntervalloCrono> LeggeIntervalli(const QString& testo)
{
    QList<IntervalloCrono> intervalli;
    qsizetype p = 0;
    while (p < testo.size()) {
        // Blanks are skipped only between tokens. Once a token starts, twelve characters are taken
        // as they stand, which is why its numbers are padded with zeros.
        if (testo.at(p) == QLatin1Char(' ')) {
            ++p;
            continue;
        }
        const QString pezzo = testo.mid(p, LunghezzaToken);
        if (pezzo.size() < LunghezzaToken)
            break;
        IntervalloCrono i;
        // "066,67004007" splits into "066,67", "004" and "007". The columns are not compared with
        // the grid here, so a caller that uses them as indexes has to limit them.
        i.percentuale = ValorePercentuale(pezzo.left(6));
        i.prima = int(ValNumero(pezzo.mid(6, 3)));
        i.ultima = int(ValNumero(pezzo.mid(9, 3)));
        intervalli << i;
        p += LunghezzaToken;
    }
    return intervalli;
}

QString TestoPercentualeIntervallo(double percentuale)
{
    // The mask pads 5.5 to "005,50", the six characters that LeggeIntervalli expects.
    return FormatN(std::max(0.0, percentuale), QStringLiteral("000.00")).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ComponeIntervallo(const IntervalloCrono& i)
{
    return TestoPercentualeIntervallo(i.percentuale) + QStringLiteral("%1").arg(i.prima, 3, 10, QLatin1Char('0'))
        + QStringLiteral("%1").arg(i.ultima, 3, 10, QLatin1Char('0'));
}

QString ComponeIntervalli(const QList<IntervalloCrono>& intervalli)
{
    QStringList t;
    for (const IntervalloCrono& i : intervalli)
        t << ComponeIntervallo(i);
    return t.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------------------------
// Shares

QList<IntervalloCrono> RipartiscePercentuali(QList<IntervalloCrono> intervalli)
{
    // The sharing works in whole hundredths so that nothing is lost in fractions. Free intervals
    // of 1 and 2 cells with nothing imposed share 10000: the quotients are 3333 and 6666, the
    // remainders 1 and 2, and the missing hundredth goes to the second, giving 33.33 and 66.67.
    qint64 libere = 0;
    for (const IntervalloCrono& i : std::as_const(intervalli))
        if (i.percentuale <= 0)
            libere += i.Celle();
    // Also keeps the divisions by libere below from dividing by zero.
    if (libere <= 0)
        return intervalli;
    // Hundredths left to the free intervals.
    const qint64 resto = std::max<qint64>(0, std::llround((100.0 - SommaImposte(intervalli)) * 100));
    // A remainder of -1 keeps an interval out of the hand-out below: those with an imposed
    // percentage from the start, the others once they have had their hundredth.
    QList<qint64> quote(intervalli.size(), 0), avanzi(intervalli.size(), -1);
    qint64 assegnate = 0;
    for (qsizetype k = 0; k < intervalli.size(); ++k) {
        if (intervalli.at(k).percentuale > 0)
            continue;
        const qint64 prodotto = intervalli.at(k).Celle() * resto;
        quote[k] = prodotto / libere;
        avanzi[k] = prodotto % libere;
        assegnate += quote[k];
    }
    // With positive lengths fewer hundredths are missing than there are free intervals, so one
    // each is enough. The strict comparison lets the earlier interval win a tie.
    for (qint64 mancanti = resto - assegnate; mancanti > 0; --mancanti) {
        qsizetype migliore = -1;
        for (qsizetype k = 0; k < intervalli.size(); ++k)
            if (avanzi.at(k) >= 0 && (migliore < 0 || avanzi.at(k) > avanzi.at(migliore)))
                migliore = k;
        if (migliore < 0)
            break;
        ++quote[migliore];
        avanzi[migliore] = -1;
    }
    // The shares are written only at the end, because until here a percentage of 0 or less is what
    // tells a free interval.
    for (qsizetype k = 0; k < intervalli.size(); ++k)
        if (intervalli.at(k).percentuale <= 0)
            intervalli[k].percentuale = double(quote.at(k)) / 100.0;
    return intervalli;
}

void RipartiscePercentuali(GrigliaRaggruppamento& g, int riga)
{
    const QList<IntervalloCrono> lette = LeggeIntervalli(g.Cella(riga, ColonnaGruppo::Dati));
    if (lette.isEmpty())
        return;
    bool libera = false;
    for (const IntervalloCrono& i : lette)
        libera = libera || i.percentuale <= 0;
    // Once shared out, a computed percentage looks like an imposed one, so a second call on the
    // same tokens finds nothing free unless a share came out as 0. To share again, the tokens must
    // first be rebuilt from the cells, as ScriveIntervalli does.
    if (!libera)
        return;
    g.ImpostaCella(riga, ColonnaGruppo::Dati, ComponeIntervalli(RipartiscePercentuali(lette)));
}

void ScriveIntervalli(GrigliaRaggruppamento& g, int riga)
{
    // The tokens are stored with 0 for the free intervals first, because the next call reads them
    // back from this cell. A row with no marks gets an empty cell, which that call leaves alone.
    g.ImpostaCella(riga, ColonnaGruppo::Dati, ComponeIntervalli(IntervalliDalleCelle(g, riga)));
    RipartiscePercentuali(g, riga);
}

void SegnaCelleDaIntervalli(GrigliaRaggruppamento& g, int riga)
{
    SegnaCelleDaIntervalli(g, riga, g.Cella(riga, ColonnaGruppo::Dati));
}

void SegnaCelleDaIntervalli(GrigliaRaggruppamento& g, int riga, const QString& gettoni)
{
    // Marks are only added: cells outside the intervals keep what they hold. The limits on c
    // protect the fixed columns on the left and stop at the right edge of the grid.
    for (const IntervalloCrono& i : LeggeIntervalli(gettoni))
        for (int c = std::max(i.prima, ColonnaGruppo::PrimoPeriodo); c <= i.ultima && c < g.Colonne(); ++c)
            if (!Segnata(g, riga, c))
                g.ImpostaCella(riga, c, QStringLiteral("X"));
}

// ---------------------------------------------------------------------------------------------
// Imposed percentages

bool IntervalloDellaCella(const GrigliaRaggruppamento& g, int riga, int colonna, int& prima, int& ultima)
{
    // The range is tested before the cell is read, and on false prima and ultima keep the caller's
    // values.
    if (colonna < ColonnaGruppo::PrimoPeriodo || colonna >= g.Colonne() || !Segnata(g, riga, colonna))
        return false;
    ultima = colonna;
    while (ultima + 1 < g.Colonne() && Segnata(g, riga, ultima + 1))
        ++ultima;
    prima = colonna;
    // Stops at the first period, since text in the fixed columns would otherwise count as marked
    // and join the run.
    while (prima - 1 >= ColonnaGruppo::PrimoPeriodo && Segnata(g, riga, prima - 1))
        --prima;
    return true;
}

bool ImponePercentuale(GrigliaRaggruppamento& g, int riga, int colonna, int percentuale, Messaggi& messaggi)
{
    int prima = 0, ultima = 0;
    if (!IntervalloDellaCella(g, riga, colonna, prima, ultima)) {
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Con il clic del tasto destro del Mouse è possibile imporre una percentuale "
                                        "di incidenza ad un Intervallo di Lavorazione.\r\nPerchè ciò sia possibile è "
                                        "però necessario fare clic su di esso.")});
        return false;
    }
    if (percentuale < 0 || percentuale > 99) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("La percentuale imposta ad un intervallo deve essere compresa tra 1 e 99.")});
        return false;
    }
    // The new value is tried in the grid and the whole row is summed again. With 60 on another
    // interval, 50 here makes 110, so the old text goes back; the tokens have not been touched by
    // then.
    const QString precedente = g.Cella(riga, prima);
    // The value goes into the first cell of the run, whichever cell was chosen. For 0 an "X" is
    // written, because an empty cell would shorten the run.
    g.ImpostaCella(riga, prima, percentuale > 0 ? QString::number(percentuale) : QStringLiteral("X"));
    const QList<IntervalloCrono> intervalli = IntervalliDalleCelle(g, riga);
    const double somma = SommaImposte(intervalli);
    if (somma > 100.0 + 1e-9) {
        g.ImpostaCella(riga, prima, precedente);
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Percentuale non assegnata: le percentuali imposte agli intervalli "
                                        "dell'attività supererebbero il 100% (")
                             + FormatN(somma, QStringLiteral("0.##")).replace(QLatin1Char('.'), QLatin1Char(','))
                             + QStringLiteral("%).")});
        return false;
    }
    ScriveIntervalli(g, riga);
    bool tutteImposte = true;
    // intervalli was read from the cells, so 0 still means free here, although the tokens now hold
    // computed shares. One free interval is enough to skip the warning, since it takes up the
    // rest.
    for (const IntervalloCrono& i : intervalli)
        tutteImposte = tutteImposte && i.percentuale > 0;
    if (tutteImposte && std::fabs(somma - 100.0) > 1e-9)
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Attenzione: tutti gli intervalli dell'attività hanno una percentuale imposta "
                                        "e la loro somma è pari al ")
                             + FormatN(somma, QStringLiteral("0.##")).replace(QLatin1Char('.'), QLatin1Char(','))
                             + QStringLiteral("% e non al 100%: l'importo dell'attività non sarà ripartito per "
                                              "intero.")});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Months and parts

QList<QList<SegmentoRiadattato>> RiadattaIntervalli(const GrigliaRaggruppamento& g, int nuoveParti)
{
    QList<QList<SegmentoRiadattato>> tutti;
    const int p = std::max(1, g.PartiMese);
    const int q = std::max(1, nuoveParti);
    for (int r = 1; r <= g.Righe(); ++r) {
        QList<SegmentoRiadattato> segmenti;
        for (int k = 0; k < g.Periodi(); ++k) {
            const int c = ColonnaGruppo::PrimoPeriodo + k;
            if (!Segnata(g, r, c))
                continue;
            int fine = k;
            while (fine + 1 < g.Periodi() && Segnata(g, r, ColonnaGruppo::PrimoPeriodo + fine + 1))
                ++fine;
            SegmentoRiadattato s;
            s.testoPrimaCella = TrimSpazi(g.Cella(r, c));
            // From 2 parts to 3, a run on indexes 1 and 2 starts at 3/2, rounded to 2, and ends at
            // 9/2, rounded to 4, so it covers the new periods 2 and 3.
            s.inizio = int(DivisionePari(qint64(k) * q, p));
            s.fine = int(DivisionePari(qint64(fine + 1) * q, p));
            // From 4 parts to 1, a single cell at index 1 gives 1/4 and 2/4, both rounded to 0;
            // without this the interval would vanish.
            if (s.fine <= s.inizio)
                s.fine = s.inizio + 1;
            segmenti << s;
            k = fine;
        }
        tutti << segmenti;
    }
    return tutti;
}

bool CambiaMesi(GrigliaRaggruppamento& g, int mesi, Messaggi& messaggi)
{
    if (mesi == g.MesiCrono)
        return false;
    // The limit of 999 is tested before the product, which keeps the multiplication small.
    if (mesi < 1 || mesi > 999 || mesi * std::max(1, g.PartiMese) > PeriodiMassimi) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Numero dei mesi non accettato: i periodi del CronoProgramma (mesi per parti "
                                        "del mese) non possono superare %1.")
                             .arg(PeriodiMassimi)});
        return false;
    }
    g.MesiCrono = mesi;
    g.AdattaColonne();
    // Every row is rewritten after the resize: a run that lost cells needs a new last column, and
    // the free shares depend on the cell counts.
    for (int r = 1; r <= g.Righe(); ++r)
        ScriveIntervalli(g, r);
    return true;
}

bool CambiaParti(GrigliaRaggruppamento& g, int parti, Messaggi& messaggi)
{
    if (parti == g.PartiMese)
        return false;
    if (parti < 1 || parti > 30 || g.MesiCrono * parti > PeriodiMassimi) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Numero delle parti del mese non accettato: deve essere compreso tra 1 e 30 e "
                                        "i periodi del CronoProgramma (mesi per parti del mese) non possono superare "
                                        "%1.")
                             .arg(PeriodiMassimi)});
        return false;
    }
    // Must come before PartiMese changes, because RiadattaIntervalli takes the old number of parts
    // from the grid.
    const QList<QList<SegmentoRiadattato>> segmenti = RiadattaIntervalli(g, parti);
    g.PartiMese = parti;
    const int colonne = g.Colonne();
    for (int r = 1; r <= g.Righe(); ++r) {
        QStringList& riga = g.righe[r - 1];
        // The row is cut back to its fixed columns and refilled with empty cells, so no mark of
        // the old division is left among the new ones.
        riga = riga.mid(0, ColonnaGruppo::PrimoPeriodo);
        while (riga.size() < colonne)
            riga.append(QString());
        riga[ColonnaGruppo::Dati].clear();
        for (const SegmentoRiadattato& s : segmenti.at(r - 1))
            for (int k = s.inizio; k < s.fine; ++k) {
                const int c = ColonnaGruppo::PrimoPeriodo + k;
                if (c >= colonne)
                    break;
                // Only a number above 0 is carried over, and only into the first cell, where
                // IntervalliDalleCelle looks for it.
                riga[c] = k == s.inizio && PercentualeCella(s.testoPrimaCella) > 0 ? s.testoPrimaCella
                                                                                   : QStringLiteral("X");
            }
        ScriveIntervalli(g, r);
    }
    return true;
}

bool AzzeraCrono(GrigliaRaggruppamento& g, const QString& percorso, Messaggi& messaggi)
{
    // The file goes first, so a failed deletion leaves the grid as it was. An empty path or a file
    // that does not exist goes straight on to the reset.
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile() && !QFile::remove(percorso)) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Non è stato possibile eliminare il file ") + percorso + QLatin1Char('.')});
        return false;
    }
    // MesiCrono and PartiMese are not reset here; only the rows, the workers and the damaged-file
    // flag are.
    g.righe.clear();
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    g.lavoratori = QStringList{QString(), QString()};
    g.FileDanneggiato = false;
    return true;
}

QList<int> LarghezzeColonneCrono(int parti, int periodi, int larghezzaGriglia)
{
    const int fisse[ColonnaGruppo::PrimoPeriodo] = {3500, 0, 1200, 0};
    int larghezza = 240;
    parti = std::max(1, parti);
    for (;;) {
        bool ultima = false;
        // With 4 parts, 48 periods and a grid of 12000, the widths 240, 220 and 200 are too wide
        // in total. At 180 a month would take 720, so the width becomes 750 / 4 = 187.5, rounded
        // to 188, and the search ends even though the columns do not all fit.
        if (parti * larghezza < 750) {
            larghezza = int(DivisionePari(750, parti));
            ultima = true;
        } else if (larghezza <= 120) {
            ultima = true;
        }
        const int somma = fisse[0] + fisse[1] + fisse[2] + fisse[3] + periodi * larghezza;
        if (ultima || somma <= larghezzaGriglia)
            break;
        larghezza -= 20;
    }
    QList<int> larghezze(fisse, fisse + ColonnaGruppo::PrimoPeriodo);
    for (int k = 0; k < periodi; ++k)
        larghezze << larghezza;
    return larghezze;
}
