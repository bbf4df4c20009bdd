#pragma once
// Fixtures of the tests on the archives the user edits: five analyses, and an archive file
// read back as the pane holds it.

#include "SupportoPrezzi.h"
#include "core/RtfLettore.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <gtest/gtest.h>

// Analisi001…Analisi005, unit Ui and price 10·i; the odd ones carry an analysis line after
// their incidences; each has the short text "Ridotto i".
inline QString Cinque()
{
    QString t;
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        t += QStringLiteral("Art. Analisi00%1 U%1|%2.00\nTesto %1\n").arg(n, QString::number(10 * i));
        t += i % 2 ? QStringLiteral("<Manodopera=%1.00% Sicurezza=0.00%\nMATERIALI\t%1,00\x01voce %1\t>\n").arg(n)
                   : QStringLiteral("<Manodopera=%1.00% Sicurezza=0.00%>\n").arg(n);
        t += QStringLiteral("Ridotto %1\n").arg(n);
    }
    return T(t.toUtf8().constData());
}

// The file's text with CR LF breaks, as the pane would hold it.
inline QString Riletto(const QString& percorso)
{
    QString testo, errore;
    EXPECT_TRUE(LeggeTestoRicco(percorso, testo, &errore)) << errore.toStdString();
    TestoPannello t;
    t.Imposta(testo);
    return t.Testo();
}

// The lines of article i, from its header to the next one.
inline QStringList Parti(const QString& testo, int i)
{
    TestoPannello t;
    t.Imposta(testo);
    const int inizio = t.InizioIntestazione(i);
    const int fine = i + 1 < t.Articoli() ? t.InizioIntestazione(i + 1) : int(t.Testo().size());
    return t.Testo().mid(inizio, fine - inizio).split(QStringLiteral("\r\n"));
}
