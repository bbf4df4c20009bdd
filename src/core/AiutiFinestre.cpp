/*
 * Derives label texts and visibility flags from the state of the current bill, and builds category
 * lists in a work grid. The overloads with fewer arguments read the shared work settings and pass
 * them to the full ones. CalcolaBarraImporti also writes shared state, since it can switch
 * ImportiNetti off. CompilaCategoriePWE is meant to be called in stages on one grid: mode 0 first,
 * then 1 or -1 to add rows, and mode 2 last, which blanks repeated names in the grid.
 */
#include "core/AiutiFinestre.h"

#include "core/Griglia.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

// The comparison is exact and case-sensitive, so "euro" gives no symbol.
QString SimboloValuta(const QString& valuta)
{
    if (valuta == QLatin1String("Euro"))
        return QStringLiteral("€");
    if (valuta == QLatin1String("Lire"))
        return QStringLiteral("£");
    return QString();
}

QString SimboloValuta()
{
    return SimboloValuta(ValutaLavoro);
}

QString TestoSommano(double lordo, double netto, bool progetto, TipoGara gara, const QString& valuta, int decimali)
{
    QString l = QStringLiteral("0,00");
    QString n = l;
    if (lordo != 0) {
        l = Formatta(lordo, valuta, valuta, decimali);
        n = Formatta(netto, valuta, valuta, decimali);
    }
    if (progetto)
        return QStringLiteral("Sommano ") + l;
    if (gara == TipoGara::RibassoNullo)
        return QStringLiteral("Sommano Netti  ") + n;
    return QStringLiteral("Sommano: Lordi  ") + l + QStringLiteral(" / Netti  ") + n;
}

QString TestoSommano(double lordo, double netto)
{
    return TestoSommano(lordo, netto, TipoComputo() == QLatin1String("progetto"), ContrattoLavoro.Gara, ValutaLavoro,
                        DecimaliImporti);
}

StatoBarraImporti CalcolaBarraImporti()
{
    StatoBarraImporti s;
    const bool progetto = TipoComputo() == QLatin1String("progetto");
    s.nettiVisibile = ContrattoLavoro.Gara == TipoGara::MassimoRibasso && !progetto;
    // Must come before nettiSpuntato is copied from ImportiNetti below, or a project could still
    // show the box ticked.
    if (progetto)
        ImportiNetti = false;
    s.salVisibile = SalCorrente > 0;
    double prova = 0;
    int numeroFile = -1;
    // Called with an amount of 0 just to learn numeroFile; the amount is then dropped. The box
    // shows only if the number comes back as 0, so a value left at -1 hides it.
    ApplicaIncrementi(prova, numeroFile);
    s.incrementiVisibile = numeroFile == 0;
    s.didascaliaIncrementi = QStringLiteral("Importi CON Incrementi");
    // Under this kind of tender the box is shown whatever numeroFile was, with another caption.
    if (!progetto && ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari) {
        s.incrementiVisibile = true;
        s.didascaliaIncrementi = QStringLiteral("Esclude Incidenze");
    }
    s.nettiSpuntato = ImportiNetti;
    return s;
}

namespace {

// Drops the first two characters, then one leading dash with the spaces around it: "01 - Opere"
// becomes "Opere". A cell of two characters or fewer becomes empty.
QString PulisceCategoria(const QString& cella)
{
    QString t = TrimSpazi(cella.mid(2));
    if (t.startsWith(QLatin1Char('-')))
        t = TrimSpazi(t.mid(1));
    return t;
}

} // namespace

void CompilaCategoriePWE(int modo, Griglia& g, QString (&testi)[4])
{
    const QChar nbsp = Segno::SeparatoreTitolo;
    switch (modo) {
    case 0:
        g.SetCols(3);
        g.SetRows(2);
        for (int c = 0; c < 3; ++c)
            g.SetTextMatrix(1, c, QString());
        break;
    case 1: {
        QString titolo = testi[0];
        // The separator between levels becomes a Tab, which splits the text over the grid's
        // columns.
        titolo.replace(QString(nbsp) + QLatin1Char('/'), QStringLiteral("\t"));
        g.AddItem(titolo);
        break;
    }
    case -1: {
        QString nomi = testi[0];
        nomi.remove(nbsp);
        nomi.replace(Segno::AcapoTesto, QLatin1Char('\t'));
        g.AddItem(nomi);
        const int r = g.Rows() - 1;
        for (int c = 0; c < 3; ++c)
            g.SetTextMatrix(r, c, PulisceCategoria(g.TextMatrix(r, c)));
        // The deepest name goes to level 3.
        const bool c0 = !g.TextMatrix(r, 0).isEmpty();
        const bool c1 = !g.TextMatrix(r, 1).isEmpty();
        const bool c2 = !g.TextMatrix(r, 2).isEmpty();
        // A alone becomes empty, empty, A; A and B become A, empty, B. Mode 2 can then take the
        // deepest name from column 2.
        if (c0 && !c1 && !c2) {
            g.SetTextMatrix(r, 2, g.TextMatrix(r, 0));
            g.SetTextMatrix(r, 0, QString());
        } else if (c0 && c1 && !c2) {
            g.SetTextMatrix(r, 2, g.TextMatrix(r, 1));
            g.SetTextMatrix(r, 1, QString());
        }
        break;
    }
    case 2: {
        // The array is both input and output, so the text left from adding the last row is cleared
        // first.
        for (QString& t : testi)
            t.clear();
        const int ultima = g.Rows() - 1;
        // Goes upwards so that each row is compared with a name not yet blanked. With A in rows 2
        // to 4, going downwards would blank row 3 and then keep row 4, since it no longer matches
        // the row above.
        for (int r = ultima; r >= 3; --r) {
            if (g.TextMatrix(r, 0) == g.TextMatrix(r - 1, 0))
                g.SetTextMatrix(r, 0, QString());
        }
        // A repeated level-2 name is blanked only where level 1 is blank too, so the same name
        // under a new level-1 name still opens its own group.
        for (int r = ultima; r >= 3; --r) {
            if (TrimSpazi(g.TextMatrix(r, 0)).isEmpty()
                && TrimSpazi(g.TextMatrix(r, 1)) == TrimSpazi(g.TextMatrix(r - 1, 1)))
                g.SetTextMatrix(r, 1, QString());
        }
        int gruppi1 = 0;
        int gruppi2 = 0;
        // Rows (A,B,x), (-,-,y), (-,C,z) and (D,B,w), with - for a blank, give "0101010101020201"
        // in testi[0], "A|D|" in testi[1] and "B|C|B|" in testi[2]. The level-2 count starts again
        // at each level-1 name.
        for (int r = 2; r <= ultima; ++r) {
            if (!TrimSpazi(g.TextMatrix(r, 0)).isEmpty()) {
                testi[1] += g.TextMatrix(r, 0) + QLatin1Char('|');
                ++gruppi1;
                gruppi2 = 0;
            }
            if (!TrimSpazi(g.TextMatrix(r, 1)).isEmpty()) {
                testi[2] += g.TextMatrix(r, 1) + QLatin1Char('|');
                ++gruppi2;
            }
            testi[3] += g.TextMatrix(r, 2) + QLatin1Char('|');
            testi[0] +=
                QStringLiteral("%1%2").arg(gruppi1, 2, 10, QLatin1Char('0')).arg(gruppi2, 2, 10, QLatin1Char('0'));
        }
        break;
    }
    default: break;
    }
}
