#pragma once
// The style of a list repainted whole at every chapter opened. The view asks its style for the
// row's panel under every cell before the cell is painted; Fusion works out the colours of all
// its frames on every call before it hands that panel to the common style, which lays nothing
// on a row neither selected nor alternate. Those rows are answered here at once; everything
// else goes to a fresh instance of the application's style, as the bars' style does.

#include "core/finestre/CorniciSemplici.h"

#include <QProxyStyle>
#include <QStyleOptionViewItem>

class QAbstractItemView;

class StileRigheListe : public QProxyStyle {
public:
    explicit StileRigheListe(QStyle* base);

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* widget) const override;

    // Whether stile answers at once the panel of a row neither selected nor alternate (it lays
    // nothing there): a view painting many cells may then leave those panels unasked, counting
    // them with Risparmia.
    static bool RigheVuoteSubito(const QStyle* stile);
    static void Risparmia(qsizetype quante) { risparmiate_ += quante; }
    // Whether a row's panel is one the common style lays nothing in (neither selected nor
    // alternate).
    static bool PannelloVuoto(const QStyleOptionViewItem& cella)
    {
        return !(cella.state & State_Selected) && !(cella.features & QStyleOptionViewItem::Alternate);
    }

    // Every row's panel, list frame and corner asked of the style (tests, to compare).
    static void ChiedeSempre(bool si);
    // How many row panels were answered here, and how many cell grounds went to the style
    // (for tests).
    static qsizetype Risparmiate() { return risparmiate_; }
    static qsizetype FondiCelle() { return fondiCelle_; }
    // How many list frames and scroll bars' corners were filled here (for tests).
    static qsizetype Cornici() { return cornici_; }

private:
    CorniceImparata cornice_;
    static bool chiedeSempre_;
    static qsizetype risparmiate_;
    static qsizetype fondiCelle_;
    static qsizetype cornici_;
};

// The view painted with that style, when the application's is Fusion (nothing is done for
// another style).
void RigheListaSemplici(QAbstractItemView* vista);

// The style a cell of a view styled so paints with: the one behind it (it changes nothing a
// cell paints); any other style as it is.
const QStyle* StileCelleListe(const QStyle* stile);
