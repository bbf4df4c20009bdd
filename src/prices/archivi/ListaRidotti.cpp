/*
 * Reads an entry list in one pass over its lines, then sorts the rows and drops the helper fields
 * used for sorting. The current code and line counter carry over from line to line, so a
 * continuation line takes its code from the entry opened before it.
 */
#include "prices/archivi/ListaRidotti.h"

#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <algorithm>

QList<RigaRidotti> LeggeListaRidotti(const QString& testo, bool incidenze)
{
    struct Letta {
        RigaRidotti riga;
        QString codice;
        int numero = 0;
    };
    QList<Letta> lette;
    QString codice;
    bool inVoce = false;
    int numero = 0;
    for (const QString& linea : DivideRighe(testo)) {
        if (linea.isEmpty())
            continue;
        QString valore;
        Letta l;
        if (linea.startsWith(Segno::Separatore1)) {
            const qsizetype fine = linea.indexOf(Segno::Separatore2);
            // Without the second mark the whole rest of the line is the code and the value stays
            // empty.
            codice = fine < 0 ? linea.mid(1) : linea.mid(1, fine - 1);
            valore = fine < 0 ? QString() : linea.mid(fine + 1);
            inVoce = true;
            numero = 1;
            l.riga.codice = codice;
        } else {
            // Lines before the first entry belong to none.
            if (!inVoce)
                continue;
            valore = linea;
            ++numero;
        }
        if (incidenze) {
            // The first slash divides the two values: "25.5/1.2/3" gives "25.5" and "1.2/3".
            l.riga.valore = valore.section(QLatin1Char('/'), 0, 0);
            l.riga.sicurezza = valore.contains(QLatin1Char('/')) ? valore.section(QLatin1Char('/'), 1) : QString();
        } else {
            l.riga.valore = valore;
        }
        l.riga.chiave = codice + QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
        l.codice = codice;
        l.numero = numero;
        lette.append(l);
    }
    // By code, then line: a key compared as one text would put "A10" line 1 between the
    // lines of "A1".
    std::stable_sort(lette.begin(), lette.end(), [](const Letta& a, const Letta& b) {
        const int c = a.codice.compare(b.codice, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.numero < b.numero;
    });
    QList<RigaRidotti> righe;
    righe.reserve(lette.size());
    for (const Letta& l : lette)
        righe.append(l.riga);
    return righe;
}
