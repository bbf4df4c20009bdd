#pragma once
// A label whose one-line plain text is placed from the font's glyphs where the label itself
// places it, its panel frame drawn as the four lines it is made of: the status bar's panels and
// the sheet's counters change text at every move of the cursor, and shaping each new text was
// most of their repaint. Anything else (rich text, pictures, word wrap, a mnemonic, other
// frames, a style sheet, a text the plain layout cannot take) is painted by QLabel itself.

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class DisegnoGlifi;
class DisposizioneSemplice;
struct MisuraTestiSemplici;

class EtichettaSemplice : public QLabel {
public:
    explicit EtichettaSemplice(QWidget* genitore = nullptr);
    explicit EtichettaSemplice(const QString& testo, QWidget* genitore = nullptr);
    ~EtichettaSemplice() override;

    // The sizes QLabel gives a one-line plain text, from the glyphs' widths: the bar lays its
    // panels out again at every new text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Both hints in one look (the status bar compares them at every new text of a panel):
    // {sizeHint(), minimumSizeHint()}.
    std::pair<QSize, QSize> Suggerimenti() const;

    // The label painted the short way on pittore (a painter on this label, or on an image of
    // it), its corner at origine (a painter on the widget that holds it, where it stands there:
    // moving the painter there and back for each label cost more than painting its text):
    // false, with nothing painted, when QLabel must paint it.
    bool DipingeSemplice(QPainter& pittore, QPoint origine = {});

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool CorniceSemplice(QPainter& pittore, QPoint origine) const;
    // Whether the label is a one-line plain text this class paints and measures itself.
    bool TestoSemplice() const;
    // The type's plain layout and its line, read again when the font changed.
    void PreparaFont();
    // The label's size for its text measured the short way; invalid when QLabel must say.
    QSize MisuraSemplice();
    // misuraTesto_ holding testo's glyphs in the current type; false when the plain layout
    // cannot take it.
    bool MisuraTesto(const QString& testo);
    // The text to lay: testo less its blanks at the end when they change nothing painted
    // (laid on the left in a box of larghezza pixels), else testo.
    const QString& SenzaSpaziFinali(const QString& testo, Qt::Alignment orizzontale, int larghezza);

    QFont font_;
    std::shared_ptr<DisposizioneSemplice> semplice_;
    std::unique_ptr<MisuraTestiSemplici> misuraTesto_;
    // What misuraTesto_ holds: the text and the type it was measured in.
    QString testoMisurato_;
    QString senzaSpazi_;
    std::shared_ptr<DisposizioneSemplice> misuratoCon_;
    bool misurato_ = false;
    // The line a drawn text is laid in (no leading): height and base line.
    double altezzaRiga_ = 0;
    double baseRiga_ = 0;
    // The widths of an "x" and of a blank in the type (they place the text in a framed label).
    int avanzaX_ = 0, avanzaSpazio_ = 0;
    // The last size measured and what it was measured for (asked again and again while the
    // bar lays its panels out), with what makes a text one this class measures: the same key
    // found again needs no new look at the text.
    struct ChiaveMisura {
        QString testo;
        QFont font;
        int margine = 0, rientro = 0, cornice = 0;
        Qt::Alignment allineamento;
        QMargins margini;
        bool stile = false, aCapo = false;
        Qt::LayoutDirection direzione = Qt::LeftToRight;
        Qt::TextFormat formato = Qt::AutoText;
        Qt::TextInteractionFlags interazione;
        bool operator==(const ChiaveMisura&) const = default;
    };
    ChiaveMisura chiaveMisura_;
    QSize misura_;
    // Frame lines and glyphs written straight into the image painted on (shared with the lists).
    std::shared_ptr<DisegnoGlifi> glifi_;
    // The glyphs' places of a paint, their room kept from paint to paint.
    std::vector<QPointF> posizioni_;
};
