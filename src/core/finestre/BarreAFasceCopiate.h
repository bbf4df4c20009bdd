#pragma once
// A scroll bar repainted as a copy of the pixels it was last painted with, its slider moved by
// rows kept: no option built, no painter begun, no style asked. A page of a long list moves the
// slider, and the bar's paint through Qt and the style (a painter on the window, the option, the
// parts' places, the rows put together) cost more than the page's own cells. The bar is kept as
// the style painted it without its slider and the slider as painted over the groove; a state
// seen once is copied, any other goes the style's way. Only for a vertical bar that covers its
// ground, in a style whose groove and arrows do not depend on the slider (Fusion's).

#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QStyle>
#include <memory>
#include <vector>

class QPaintEvent;
class QScrollBar;
class QStyleOptionSlider;
struct MemoriaBarraAFasce;

// What a bar's pixels follow from but its range, steps and value, read from the bar itself.
struct StatoCopiaBarre {
    const QStyle* stile = nullptr;
    QSize misura;
    int verso = 0;
    int direzione = 0;
    bool rovescia = false;
    // Enabled, focus, the window's keyboard focus change, under the mouse, active, a window.
    int stato = 0;
    // Fusion takes the scroll area's ground from the bar's grandparent.
    qint64 tavolozze[3] = {};
    bool operator==(const StatoCopiaBarre&) const = default;
};

// What bars of one kind share (the same style, size, state and palettes' colours): another bar
// of the kind, a window opened again, finds the slider's places already seen.
struct GenereCopiaBarre {
    QPointer<QStyle> stile;
    const QStyle* indirizzo = nullptr;
    QSize misura;
    int verso = 0, direzione = 0, stato = 0;
    bool rovescia = false;
    QPalette tavolozze[3];
    int ruoli[3] = {};
    // The option's own state and the parts under the mouse or pressed.
    QStyle::State statoOpzione;
    QStyle::SubControls attive;
    // The slider's place as Qt's common style computes it: the groove, the slider's least length.
    int inizioSolco = 0, lunghezzaSolco = 0, minimoCursore = 0;
    // The bar painted without its slider; its rows from uniformeDa to uniformeA alike, and no
    // other part reaches them.
    QImage senza;
    int uniformeDa = 0, uniformeA = -1;
    // The slider's rows (with what it spills over) as painted: at a cima over the arrows' rows,
    // or anywhere on the alike rows (cima -1; copied elsewhere once a paint elsewhere matched).
    // Its rows from medioDa to medioA alike (the slider's inside): a longer or shorter slider is
    // those rows more or fewer times.
    struct Cursore {
        int lunghezza = 0, cima = -1, presoA = 0;
        bool verificato = false;
        QImage righe;
        int medioDa = 0, medioA = -1;
    };
    std::vector<Cursore> cursori;
    // A slider copied elsewhere than it was painted matched a paint: the style paints it alike
    // wherever it stands on those rows, at any length.
    bool spostamentoVerificato = false;
    // A slider of a length first painted matched one of another length made longer or shorter;
    // one that did not: never made so again.
    bool allungamentoVerificato = false, allungamentoRifiutato = false;
    // A paint that differed from what the rows kept make: bars of the kind are always painted.
    bool rifiutato = false;
};

struct CopiaBarraAFasce {
    // memoria.dipinta is the bar of stato, of genere's kind, with its slider at cimaCursore
    // (rows from the bar's top).
    bool valida = false;
    StatoCopiaBarre stato;
    std::shared_ptr<GenereCopiaBarre> genere;
    int cimaCursore = 0, lunghezzaCursore = 0;
};

// After the style painted the whole bar of opzione (memoria holding it), what it is kept with.
void RicordaCopiaBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QScrollBar& barra,
                       MemoriaBarraAFasce& memoria);

// The bar painted for evento by copy into the window's image: false, with nothing painted, when
// its state is not one kept.
bool DipingeCopiaBarre(const QScrollBar& barra, const QPaintEvent& evento, MemoriaBarraAFasce& memoria);

// Bars painted by copy so far (for tests).
int BarreCopiate();

// The rows of the bar's slider now and in the pixels kept (from its top, with what it spills
// over): false when the bar's state is not the one kept.
bool RigheCursoreCopiaBarre(const QScrollBar& barra, const MemoriaBarraAFasce& memoria, int& primaDa, int& primaA,
                            int& oraDa, int& oraA);
