#include "core/finestre/CatenaBarraStato.h"

#include <QVarLengthArray>
#include <QtGlobal>
#include <algorithm>

namespace {

// Shares are counted in 1/256 of a pixel and rounded half up, as the box layout counts them:
// another rounding would move a panel by a pixel.
using FissoCatena = qint64;
FissoCatena AFissoCatena(int i)
{
    return FissoCatena(i) * 256;
}
int ArrotondaCatena(FissoCatena i)
{
    return (i % 256 < 128) ? int(i / 256) : int(1 + i / 256);
}

// A stretched box asks no more than its least width: the stretch gives it the rest.
int ChiedeCatena(const AnelloCatena& a)
{
    return a.allungamento > 0 ? a.minimo : a.suggerito;
}

// Less room than the boxes' least widths: the widest give first.
void StringeCatena(std::span<AnelloCatena> catena, int spazioLibero)
{
    const int quanti = int(catena.size());
    QVarLengthArray<int, 32> minimi;
    for (const AnelloCatena& a : catena)
        minimi.append(a.minimo);
    std::sort(minimi.begin(), minimi.end());
    int somma = 0, indice = 0, usato = 0, attuale = 0;
    while (indice < quanti && usato < spazioLibero) {
        attuale = minimi[indice];
        usato = somma + attuale * (quanti - indice);
        somma += attuale;
        ++indice;
    }
    --indice;
    const int deficit = usato - spazioLibero;
    const int restanti = quanti - indice;
    const int perOgnuno = deficit / restanti;
    const int resto = deficit % restanti;
    const int tetto = attuale - perOgnuno;
    int accumulato = 0;
    for (AnelloCatena& a : catena) {
        int massimo = tetto;
        accumulato += resto;
        if (accumulato >= restanti) {
            --massimo;
            accumulato -= restanti;
        }
        a.misura = std::min(a.minimo, massimo);
        a.fatto = true;
    }
}

// Room between the least and the asked widths: taken from each box alike.
void SottraeCatena(std::span<AnelloCatena> catena, int spazioLibero, int chiesto)
{
    int n = int(catena.size());
    int scoperto = chiesto - spazioLibero;
    for (AnelloCatena& a : catena)
        if (!a.fatto && a.minimo >= ChiedeCatena(a)) {
            a.misura = ChiedeCatena(a);
            a.fatto = true;
            --n;
        }
    bool finito = n == 0;
    while (!finito) {
        finito = true;
        const FissoCatena tolto = AFissoCatena(scoperto);
        FissoCatena parte = 0;
        for (AnelloCatena& a : catena) {
            if (a.fatto)
                continue;
            parte += tolto / n;
            const int w = ArrotondaCatena(parte);
            a.misura = ChiedeCatena(a) - w;
            parte -= AFissoCatena(w);
            if (a.misura < a.minimo) {
                a.fatto = true;
                a.misura = a.minimo;
                finito = false;
                scoperto -= ChiedeCatena(a) - a.minimo;
                --n;
                break;
            }
        }
    }
}

// Room to spare: shared by stretch (or among the boxes that expand, or all), each box kept
// between what it asks and its greatest width; what is left over, returned, goes to the gaps.
int AllargaCatena(std::span<AnelloCatena> catena, int spazioLibero, int sommaAllungamenti, int espansi,
                  bool tuttiVuotiFermi)
{
    int n = int(catena.size());
    // A box settled at misura leaves the sharing.
    const auto fissa = [&](AnelloCatena& a, int misura) {
        a.misura = misura;
        a.fatto = true;
        spazioLibero -= misura;
        sommaAllungamenti -= a.allungamento;
        espansi -= a.espande;
        --n;
    };
    for (AnelloCatena& a : catena)
        if (!a.fatto
            && (a.massimo <= ChiedeCatena(a) || (!tuttiVuotiFermi && a.vuoto && !a.espande && a.allungamento == 0)))
            fissa(a, ChiedeCatena(a));
    int avanzo = spazioLibero;
    int surplus = 0, deficit = 0;
    do {
        surplus = deficit = 0;
        const FissoCatena libero = AFissoCatena(spazioLibero);
        FissoCatena parte = 0;
        for (AnelloCatena& a : catena) {
            if (a.fatto)
                continue;
            avanzo = 0;
            if (sommaAllungamenti > 0)
                parte += (libero * a.allungamento) / sommaAllungamenti;
            else if (espansi > 0)
                parte += (libero * (a.espande ? 1 : 0)) / espansi;
            else
                parte += libero * 1 / n;
            const int w = ArrotondaCatena(parte);
            a.misura = w;
            parte -= AFissoCatena(w);
            if (w < ChiedeCatena(a))
                deficit += ChiedeCatena(a) - w;
            else if (w > a.massimo)
                surplus += w - a.massimo;
        }
        if (deficit > 0 && surplus <= deficit)
            for (AnelloCatena& a : catena)
                if (!a.fatto && a.misura < ChiedeCatena(a))
                    fissa(a, ChiedeCatena(a));
        if (surplus > 0 && surplus >= deficit)
            for (AnelloCatena& a : catena)
                if (!a.fatto && a.misura > a.massimo)
                    fissa(a, a.massimo);
    } while (n > 0 && surplus != deficit);
    return n == 0 ? spazioLibero : avanzo;
}

} // namespace

void SpaziaturaCatena(std::span<AnelloCatena> catena, int spaziatura)
{
    AnelloCatena* precedente = nullptr;
    for (AnelloCatena& a : catena) {
        a.spazio = 0;
        if (a.vuoto)
            continue;
        if (precedente)
            precedente->spazio = spaziatura;
        precedente = &a;
    }
}

void DistribuisceCatena(std::span<AnelloCatena> catena, int inizio, int spazio)
{
    int chiesto = 0, minimo = 0, sommaAllungamenti = 0, sommaSpazi = 0, espansi = 0, spazi = 0;
    bool tuttiVuotiFermi = true;
    int inSospeso = -1;
    for (AnelloCatena& a : catena) {
        a.fatto = false;
        chiesto += ChiedeCatena(a);
        minimo += a.minimo;
        sommaAllungamenti += a.allungamento;
        if (!a.vuoto) {
            // The gap after the last shown box is not counted.
            if (inSospeso >= 0) {
                sommaSpazi += inSospeso;
                ++spazi;
            }
            inSospeso = a.spazio;
        }
        espansi += a.espande;
        tuttiVuotiFermi = tuttiVuotiFermi && a.vuoto && !a.espande && a.allungamento <= 0;
    }
    int avanzo = 0;
    if (spazio < minimo + sommaSpazi)
        StringeCatena(catena, spazio - sommaSpazi);
    else if (spazio < chiesto + sommaSpazi)
        SottraeCatena(catena, spazio - sommaSpazi, chiesto);
    else
        avanzo = AllargaCatena(catena, spazio - sommaSpazi, sommaAllungamenti, espansi, tuttiVuotiFermi);
    // What no box would take goes to the gaps, the two ends counted.
    const int extra = avanzo / (spazi + 2);
    int p = inizio + extra;
    for (AnelloCatena& a : catena) {
        a.posto = p;
        p += a.misura;
        if (!a.vuoto)
            p += a.spazio + extra;
    }
}
