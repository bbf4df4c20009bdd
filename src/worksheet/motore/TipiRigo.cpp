#include "worksheet/motore/TipiRigo.h"

#include "core/StatoProgramma.h"

int PosizioneMarcatore(QStringView cella0)
{
    for (qsizetype i = 0; i < cella0.size(); ++i) {
        if (cella0[i] == Segno::Marcatore)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

TipoRigo TipoDelRigo(QStringView cella0)
{
    // PosizioniMarcatore: reference, (unused), averages, percentage reference, code. One pass:
    // the first mark, or whether there is a lump-sum character.
    int p = 0;
    bool corpo = false;
    for (qsizetype i = 0; i < cella0.size(); ++i) {
        const QChar c = cella0[i];
        if (c == Segno::Marcatore) {
            p = static_cast<int>(i) + 1;
            break;
        }
        if (c == Segno::PrezzoCorpo)
            corpo = true;
    }
    if (p == 0)
        return corpo ? TipoRigo::PrezzoCorpo : TipoRigo::MisuraOCommento;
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

RigoFoglio::RigoFoglio()
    : testo_(NumeroCelle - 1, QLatin1Char('\t'))
{
    for (int j = 0; j < NumeroCelle - 1; ++j)
        tab_[j] = j;
}

RigoFoglio RigoFoglio::DaLinea(QStringView linea, int* extra)
{
    RigoFoglio r(Grezzo{});
    int tabs = 0;
    qsizetype fine = linea.size();
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (linea[i] != QLatin1Char('\t'))
            continue;
        if (tabs == NumeroCelle - 1) {
            // The eighth cell ends here; what follows is not part of a row.
            fine = i;
            tabs = NumeroCelle;
            for (qsizetype k = i + 1; k < linea.size(); ++k) {
                if (linea[k] == QLatin1Char('\t'))
                    ++tabs;
            }
            break;
        }
        r.tab_[tabs++] = static_cast<qint32>(i);
    }
    if (extra)
        *extra = tabs >= NumeroCelle ? tabs - (NumeroCelle - 1) : 0;
    if (tabs >= NumeroCelle - 1) {
        r.testo_ = linea.first(fine).toString();
    } else {
        // Cells missing at the end get their Tabs.
        r.testo_.clear();
        r.testo_.reserve(linea.size() + NumeroCelle - 1 - tabs);
        r.testo_.append(linea);
        for (int j = tabs; j < NumeroCelle - 1; ++j) {
            r.tab_[j] = static_cast<qint32>(r.testo_.size());
            r.testo_.append(QLatin1Char('\t'));
        }
    }
    r.Classifica();
    return r;
}

RigoFoglio RigoFoglio::Vuoto()
{
    return DaCelle({}, QStringView(&Segno::Foglio, 1));
}

RigoFoglio RigoFoglio::DaCelle(QStringView cella0, QStringView cella1)
{
    RigoFoglio r(Grezzo{});
    r.testo_.reserve(cella0.size() + cella1.size() + NumeroCelle - 1);
    r.testo_.append(cella0);
    r.tab_[0] = static_cast<qint32>(r.testo_.size());
    r.testo_.append(QLatin1Char('\t'));
    r.testo_.append(cella1);
    for (int j = 1; j < NumeroCelle - 1; ++j) {
        r.tab_[j] = static_cast<qint32>(r.testo_.size());
        r.testo_.append(QLatin1Char('\t'));
    }
    r.Classifica();
    return r;
}

void RigoFoglio::ImpostaCella(int j, QStringView valore)
{
    if (j < 0 || j >= NumeroCelle)
        return;
    const qsizetype inizio = j == 0 ? 0 : tab_[j - 1] + 1;
    const qsizetype fine = j == NumeroCelle - 1 ? testo_.size() : tab_[j];
    if (valore.size() != fine - inizio || valore != QStringView(testo_).mid(inizio, fine - inizio)) {
        // The value may be a view into this very row: it is copied before the text changes.
        testo_.replace(inizio, fine - inizio, valore.toString());
        const qint32 scarto = static_cast<qint32>(valore.size() - (fine - inizio));
        for (int k = j; k < NumeroCelle - 1; ++k)
            tab_[k] += scarto;
    }
    if (j == 0)
        Classifica();
}

bool RigoFoglio::EVuoto() const
{
    static const RigoFoglio vuoto = RigoFoglio::Vuoto();
    return *this == vuoto;
}
