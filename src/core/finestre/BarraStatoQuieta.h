#pragma once
// A status bar that repaints only what changed when one of its panels changes text. The
// standard bar repaints itself whole, every panel with it, each time a panel asks for a new
// layout, as a new text always does even when no panel moves; here the bar does so only when
// its height could change or a panel really moved, resized, showed or hid (the bar draws
// around its panels). A panel whose text changed repaints itself.
// When its panels do move, the bar lays them out with its updates held: each move would mark
// the panel's old and new places to repaint, and the bar repaints whole anyway.
// Each new layout of the bar would also have its window lay itself out again, though the window
// reads of the bar only the sizes its layout item gives (with the width ignored, as in the main
// window, a new text of the same height leaves them): it is asked to only when those changed
// since the window last read them.
// The bar and its panels are painted by a veil laid over them, in one paint (VeloBarraStato.h).
// A panel's new text through TestoPannelloBarraQuieta that changes only its width has the bar
// place its panels itself, in one pass over their widths with the layout's rules
// (CatenaBarraStato.h), the layout left as it stood (BarraStatoQuietaDiretta.cpp).

#include "core/finestre/CatenaBarraStato.h"

#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QStatusBar>
#include <QString>
#include <QVarLengthArray>
#include <vector>

class QLabel;
class QPainter;
class VeloBarraStato;

// A widget's sizes as the layout it stands in reads them.
struct MisureNelLayout {
    QSize suggerita, minima, massima;
    Qt::Orientations espansione;
    QSizePolicy politica;
    bool vuota = false, altezzaPerLarghezza = false;
    bool operator==(const MisureNelLayout&) const = default;
};
MisureNelLayout MisureNelLayoutDi(QWidget& w);

// A panel's new text: when its sizes as the bar's layout reads them stay the same, nothing in
// the bar would move and the bar is not asked for a new layout; the panel repaints itself.
void TestoPannelloBarraQuieta(QLabel& pannello, const QString& testo);

class BarraStatoQuieta : public QStatusBar {
public:
    explicit BarraStatoQuieta(QWidget* genitore = nullptr);

    // How many requests for a new layout found nothing moved (for tests).
    int RichiesteQuiete() const { return quiete_; }
    // How many of the bar's layouts did not have the window lay itself out again (for tests).
    int FinestraNonChiamata() const { return finestraQuieta_; }
    // How many of the bar's paints were left out, its style drawing nothing there (for tests).
    int PittureSaltate() const { return pittureSaltate_; }

    void setVisible(bool visibile) override;

    // What the standard bar draws under its panels (the style's panel and a frame round each
    // panel), on pittore at the bar's coordinates, where it meets zona; left out (and counted)
    // when the style draws nothing there.
    void DipingeStile(QPainter& pittore, const QRect& zona);
    // The veil that paints the bar and its panels (for tests).
    VeloBarraStato* Velo() const { return velo_; }
    // A panel's contents to paint again (its new text, with nothing moved): the panel's own
    // repaint would be left out, the veil covering it.
    void RidipingePannello(const QWidget& pannello);
    // A panel's new text changed its width and no height: the bar places its panels itself at
    // the next turn of the event loop, as its layout would. False when it cannot, and the panel
    // must ask its layout.
    bool ChiedeDisposizione();
    // How many times the bar placed its panels itself (for tests).
    int DisposizioniDirette() const { return dirette_; }

protected:
    bool event(QEvent* evento) override;
    // Without a message the standard bar draws only its panel and a frame round each panel:
    // nothing at all with some styles (Fusion), yet asked of the style once per panel whenever
    // the panels move. Left out when the style, tried on two grounds, leaves both as they were.
    void paintEvent(QPaintEvent* evento) override;
    // Whether the style draws nothing for the bar and its panels' frames (tried once for each
    // style and palette).
    bool StileNonDisegna();
    // The veil shown where it can stand for what lies under it: no message (the bar writes it
    // itself) and one opaque colour beneath; kept above the panels.
    void AggiornaVelo();
    void VeloInCima();
    // The bar painted whole again: by the veil when it shows (the bar's own repaint, under an
    // opaque child, would be left out).
    void Ridipinge();
    // After a request that moved nothing: the panels whose text changed since the last look
    // painted again (a text set on the panel itself), the bar whole when none did (a panel's
    // other change).
    void RidipingeCambiati();
    // Each panel's text as last painted or looked at, in the order of the bar's children.
    void RicordaTesti();
    // The window's own layouts, watched: each reads the bar's sizes anew.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // What the bar's height and drawing depend on: each panel's place and heights.
    struct StatoPannello {
        QRect posto;
        bool visibile = false;
        int alto = 0, altoMinimo = 0, minimo = 0, massimo = 0;
        int politica = 0;
        bool operator==(const StatoPannello&) const = default;
    };
    // Each panel's state into stato (its room kept from call to call).
    void Stato(std::vector<StatoPannello>& stato) const;
    // The event to the bar's layout as the application hands it to an active layout; a resize
    // or a new layout with the updates of the bar and its panels held.
    void AlLayout(QLayout& layout, QEvent* evento);
    // The layout kept off between events: the bar hands it each event itself.
    void SpegneLayout();
    // What the bar does with an event once its layout has seen it.
    bool DopoIlLayout(QEvent* evento);
    // The layout's own activation, the window asked to lay itself out again only when what it
    // reads of the bar changed since it last read it.
    void AttivaLayout(QLayout& layout, QEvent* evento);

    // Whether the bar can place its panels itself: shown, its width ignored by its window, its
    // layout laid out and not asked again since.
    bool PuoDisporre() const;
    // The panels placed by the bar itself; false, with nothing done, when its layout is not the
    // standard bar's or a panel is not one it can measure.
    bool DisponeDiretta();
    // A panel's widths as the bar's layout reads them, when the bar can read them the short way.
    static bool AnelloPannello(const QWidget& pannello, AnelloCatena& anello);
    // The widgets' updates held while the panels move (each move would mark its places), unless
    // a panel lays a ground of its own.
    void TieneAggiornamenti(QVarLengthArray<QWidget*, 20>& tenuti);
    // The panels' places into the state last seen.
    void RicordaPosti();

    std::vector<StatoPannello> ultimo_;
    // The state found at the last request (kept only for its room).
    std::vector<StatoPannello> stato_;
    int altezzaFont_ = -1;
    bool noto_ = false;
    int quiete_ = 0;
    bool mostrando_ = false;
    // What the window read at its last layout, when the bar knows it (vistaNota_).
    MisureNelLayout vista_;
    bool vistaNota_ = false;
    QPointer<QWidget> osservata_;
    int finestraQuieta_ = 0;
    // Whether the style draws nothing for the bar and its panels' frames, for the style and
    // palette it was tried with.
    const QStyle* stileProvato_ = nullptr;
    qint64 tavolozzaProvata_ = 0;
    bool disegnaNulla_ = false;
    int pittureSaltate_ = 0;
    VeloBarraStato* velo_ = nullptr;
    std::vector<QString> testi_;
    // While the bar lays its panels out (it paints them all again after).
    bool disponendo_ = false;
    // A placing asked by a panel's new text and not yet made.
    bool richiestaPropria_ = false;
    // The layout holds the panels' widths from before the bar placed them itself: a resize
    // is not left to it.
    bool layoutVecchio_ = false;
    int dirette_ = 0;
    std::vector<AnelloCatena> catena_;
};
