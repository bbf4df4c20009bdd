#pragma once
// A read-only plain text pane whose plain blocks put their glyphs straight into the image
// through the shared glyph drawing: a page of text repainted at every opening and find spent
// most of its paint blending glyphs one pixel at a time. A block with a selection, the cursor,
// formats other than colour, size and weight, and anything the pane's own paint does beyond blocks
// (placeholder, overwrite or preedit cursor, full-width selections), is painted by
// QPlainTextEdit itself. Until the shared drawing has learnt the pane's types, the pane paints
// as QPlainTextEdit: the learning (a few milliseconds a type) is done once the event loop is idle
// after the first paint, so the window's first opening in a process does not wait for it.

#include <QPlainTextEdit>
#include <memory>

class DisegnoGlifi;
class QTextBlock;

class PannelloTestoSemplice : public QPlainTextEdit {
public:
    explicit PannelloTestoSemplice(QWidget* genitore = nullptr);
    ~PannelloTestoSemplice() override;

    // Off: every paint is QPlainTextEdit's own (tests compare the two).
    void UsaDisegnoDiretto(bool si) { diretto_ = si; }
    // How many lines the paints so far drew through the shared glyph drawing (for tests).
    qsizetype RigheDirette() const { return righeDirette_; }
    // The types of the blocks in view (and a screenful below) learnt by the shared drawing; from
    // then on the pane, and any pane of the same font, draws the short way.
    void ImparaTipi();
    bool TipiImparati() const;
    // The program's panes back to their first paint's state (for tests).
    static void DimenticaTipi();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // Whether the paint can go block by block as below, with nothing of QPlainTextEdit's own.
    bool PitturaSemplice(const QAbstractTextDocumentLayout::PaintContext& contesto) const;
    // Whether the block's text is one format with nothing but glyphs to draw.
    static bool BloccoSemplice(const QTextBlock& blocco);

    std::shared_ptr<DisegnoGlifi> glifi_;
    bool diretto_ = true;
    bool imparaInAttesa_ = false;
    qsizetype righeDirette_ = 0;
};
