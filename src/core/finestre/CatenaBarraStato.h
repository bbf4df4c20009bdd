#pragma once
// The widths of a row of boxes shared out as a box layout shares them (stretch, least, wanted and
// greatest widths, empty boxes, the spacing between the shown ones), worked out in one pass over
// plain numbers: the status bar places its panels so at every change of width, without the
// layout's items, caches and activation, code that after the opening of a work is out of the
// processor's caches and costs more than the sums.

#include <span>

struct AnelloCatena {
    // What the box asks.
    int suggerito = 0, minimo = 0, massimo = 0, allungamento = 0;
    bool vuoto = false, espande = false;
    // The room to its next shown box (set by SpaziaturaCatena).
    int spazio = 0;
    // Where it lands.
    int posto = 0, misura = 0;
    bool fatto = false;
};

// The spacing between each shown box and the next shown one (none after the last).
void SpaziaturaCatena(std::span<AnelloCatena> catena, int spaziatura);

// Each box's place and width in space pixels from inizio, as the box layout gives them.
void DistribuisceCatena(std::span<AnelloCatena> catena, int inizio, int spazio);
