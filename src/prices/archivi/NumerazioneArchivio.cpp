/*
 * Splits an article code into a prefix and its trailing number, finds the next number against a
 * list of codes and writes it back with the same width. The text block for an otherwise empty
 * archive is put together here too.
 */
#include "prices/archivi/NumerazioneArchivio.h"

#include "core/Vocabolario.h"

#include <algorithm>

NumerazioneArchivio NumerazioneArchivio::DaCodice(const QString& codice, bool esempio)
{
    NumerazioneArchivio n;
    int fine = int(codice.size());
    while (fine > 0 && codice.at(fine - 1).isDigit())
        --fine;
    n.prefisso = codice.left(fine);
    const QString cifre = codice.mid(fine);
    n.cifre = std::max(3, int(cifre.size()));
    // toInt gives 0 for an empty string and for digits too large for an int, so such a code is
    // numbered from 1.
    n.valore = esempio ? 0 : cifre.toInt();
    return n;
}

QString NumerazioneArchivio::Codice(int numero) const
{
    // Padding only adds zeros and never cuts: with a width of 3, 7 gives "007" and 1000 stays
    // "1000".
    return prefisso + QString::number(numero).rightJustified(cifre, QLatin1Char('0'));
}

QString NumeraArticoli(const QString& codice, const QStringList& codici, bool esempio)
{
    NumerazioneArchivio n = NumerazioneArchivio::DaCodice(codice, esempio);
    if (n.valore > 0) {
        const int lunghezza = int(n.prefisso.size());
        for (const QString& c : codici) {
            // The prefix is skipped by length and not compared, so next to Pft007 a listed
            // "Abc020" also counts, as 20.
            const QString coda = c.mid(lunghezza);
            // Nine digits are the most that surely fit an int.
            if (coda.isEmpty() || coda.size() > 9)
                continue;
            bool cifre = true;
            for (const QChar ch : coda)
                cifre = cifre && ch.isDigit();
            if (cifre)
                n.valore = std::max(n.valore, coda.toInt());
        }
    }
    return n.Codice(n.valore + 1);
}

QString BloccoArticoloEsempio(bool analisi)
{
    using namespace Marcatori;
    const QString& crlf = Acapo;
    return QStringLiteral("Art. ") + (analisi ? QStringLiteral("Analisi001") : QStringLiteral("Pft001"))
        + QStringLiteral(" Mc.") + Prezzo + (analisi ? QStringLiteral("0.00") : QStringLiteral("0.00/0.00")) + crlf
        + (analisi ? QStringLiteral("L'archivio Analisi è vuoto.")
                   : QStringLiteral("L'archivio dei Prezzi Interni è vuoto."))
        + crlf + QStringLiteral("EDITARE e, eventualmente, AGGIUNGERE.") + crlf + ApreIncidenze
        + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%") + ChiudeIncidenze;
}
