/*
 * Tells the kind of a sheet row from where its first mark stands, and turns rows into stored lines
 * and back. Unito and DaLinea mirror each other: eight cells joined by seven Tabs split into the
 * same eight again, provided no cell holds a Tab. Vuoto builds the closing row that EVuoto
 * recognises.
 */
#include "worksheet/TipiRigo.h"

#include "core/StatoProgramma.h"

int PosizioneMarcatore(const QString& cella0)
{
    // A missing mark gives -1 from indexOf, so adding 1 turns it into 0 and makes found positions
    // count from 1.
    return static_cast<int>(cella0.indexOf(Segno::Marcatore)) + 1;
}

TipoRigo TipoDelRigo(const QString& cella0)
{
    // PosizioniMarcatore: reference, (unused), averages, percentage reference, code.
    const int p = PosizioneMarcatore(cella0);
    // The lump-sum character decides only in a row without a mark; once a mark is there, its
    // position alone gives the kind.
    if (p == 0)
        return cella0.contains(Segno::PrezzoCorpo) ? TipoRigo::PrezzoCorpo : TipoRigo::MisuraOCommento;
    if (p == PosizioniMarcatore[4])
        return TipoRigo::Codice;
    if (p == PosizioniMarcatore[0])
        return TipoRigo::Riferimento;
    if (p == PosizioniMarcatore[2])
        return TipoRigo::Medie;
    if (p == PosizioniMarcatore[3])
        return TipoRigo::ArticoloRiferimento;
    return TipoRigo::MisuraOCommento;
}

RigoFoglio RigoFoglio::Vuoto()
{
    RigoFoglio r;
    r[1] = QString(Segno::Foglio);
    return r;
}

bool RigoFoglio::EVuoto() const
{
    if (cella[1] != QString(Segno::Foglio))
        return false;
    for (size_t i = 0; i < cella.size(); ++i) {
        if (i != 1 && !cella[i].isEmpty())
            return false;
    }
    return true;
}

QString RigoFoglio::Unito() const
{
    QString linea = cella[0];
    for (size_t i = 1; i < cella.size(); ++i) {
        linea += QLatin1Char('\t');
        linea += cella[i];
    }
    return linea;
}

RigoFoglio RigoFoglio::DaLinea(const QString& linea, int* extra)
{
    RigoFoglio r;
    qsizetype inizio = 0;
    int n = 0;
    for (;;) {
        const qsizetype tab = linea.indexOf(QLatin1Char('\t'), inizio);
        const qsizetype fine = tab < 0 ? linea.size() : tab;
        // Cells past the eighth are counted but not stored: a line with nine Tabs has ten cells,
        // so extra becomes 2.
        if (n < 8)
            r[n] = linea.mid(inizio, fine - inizio);
        ++n;
        if (tab < 0)
            break;
        inizio = tab + 1;
    }
    if (extra)
        *extra = n > 8 ? n - 8 : 0;
    return r;
}
