#pragma once
// The cells of a list painted as the standard delegate paints them, without shaping their texts
// each time: a one-line text aligned left, right or centred that fits its cell and that the
// plain layout of its type takes (MisuraTestiSemplici) is placed from the font's glyphs where
// the style places it (cut with "…" where the font metrics cut it, unless it may wrap), on the
// background the style lays, and an empty cell is its background; any other cell (wrapping
// onto more lines, with an icon, a check, the focus) is left to the standard delegate. A chapter's list refilled is mostly
// numbers and codes: their shaping was most of its repaint.

#include "core/GlifiRaster.h"
#include "core/finestre/DelegatoTestiSempliciModello.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

class DisposizioneSemplice;
class MisureTestiCelle;
class QAbstractItemModel;
class QTableView;
struct MisuraTestiSemplici;
struct TestoMisuratoCelle;

class DelegatoTestiSemplici : public QStyledItemDelegate {
public:
    explicit DelegatoTestiSemplici(QObject* genitore = nullptr);
    ~DelegatoTestiSemplici() override;

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;

    // The cell painted by this delegate's short way: false, with nothing painted, when the
    // standard delegate must paint it.
    bool DipingeSemplice(QPainter& pittore, const QStyleOptionViewItem& opzione) const;

    // Cells whose model hands their contents at once (ModelloCelleSemplici) take them so, not
    // role by role (on by default; tests turn it off to compare).
    static void CelleDalModello(bool si);
    // How many cells took their contents so (for tests).
    qsizetype CelleLetteDalModello() const { return lette_; }
    // Texts measured once and kept for their type (on by default; tests turn it off to compare
    // with texts measured every time).
    static void MisureRicordate(bool si);

    // How many glyphs went straight into the image (for tests).
    qsizetype GlifiDiretti() const { return glifi_->DisegnatiDiretti(); }

    // The table's grid drawn with its cells, each cell its bottom and side line, the pixels the
    // table's own solid grid gives: the table draws its lines one pixel at a time, a good part of
    // a list refilled. The table keeps its grid (the cells' places do not change) but draws it
    // with no pen. Nothing is done for a table without a solid grid of its own.
    void DisegnaGrigliaDi(QTableView* tabella);

    // The cells of one paint of a table's viewport by one painter, one after another (the
    // painter's state the same at each): the style's answers, the grid's colour and where
    // glyphs may go worked out once, where paint asked them again for every cell, and the
    // grid's lines laid together at the end (no cell paints out of its own rectangle). Between
    // IniziaSerie and FinisceSerie the view's cells go through DipingeCella, with the option
    // paint would be given; SerieInterrotta when another delegate painted a cell in between.
    void IniziaSerie(QPainter& pittore, const QTableView& tabella);
    void DipingeCella(QPainter& pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const;
    void SerieInterrotta() const { serie_.pronta = false; }
    void FinisceSerie(QPainter& pittore);

private:
    // The option filled as initStyleOption fills it, from the contents the model hands at once:
    // false when it does not.
    bool OpzioneDalModello(QStyleOptionViewItem& o, const QModelIndex& indice) const;
    // The text a cell shows for the model's text, as displayText gives it.
    QString TestoMostrato(const QString& testo, const QLocale& locale) const;
    // The lines of the grid the view left to this delegate that border the cell.
    void DipingeGriglia(QPainter& pittore, const QStyleOptionViewItem& opzione) const;
    // The cell with the grid lines that border it.
    static QRect CellaConGriglia(const QStyleOptionViewItem& opzione);
    // The lines below and beside a cell of the series (zona: with its lines) kept for the end.
    void LineeCella(const QRect& zona, bool daDestra) const;
    // The grid's colour as the table's style gives it.
    void ColoreGriglia(const QTableView& tabella) const;
    // Whether the style lays a cell's background as the common style does (Fusion).
    static bool FondoComune(const QStyle& stile);
    // Whether the cell's background is asked of the style (else laid here).
    bool FondoDalloStile(const QStyleOptionViewItem& o, const QStyle& stile) const;
    // The cell's background as the style lays it.
    void DipingeFondo(QPainter& pittore, const QStyleOptionViewItem& o, const QStyle& stile) const;
    // Whether the n glyphs starting at bordi from x, on the line from y, leave every pixel they
    // touch inside cella: then the cell's own clip changes nothing. noto: the same text kept
    // measured, when it is.
    bool InchiostroNellaCella(const QRect& cella, double x, double y, const quint32* glifi, const double* bordi,
                              size_t n, const TestoMisuratoCelle* noto) const;

    // The type the texts were last laid out in, with its line's height and base line.
    mutable QFont font_;
    mutable std::shared_ptr<DisposizioneSemplice> semplice_;
    mutable double altezzaRiga_ = 0;
    mutable double baseRiga_ = 0;
    std::unique_ptr<MisuraTestiSemplici> misura_;
    // The glyphs' ink and the texts measured in that type, shared with the other lists.
    mutable std::shared_ptr<MisureTestiCelle> misure_;
    // The places of the glyphs of the cell being painted.
    mutable std::vector<QPointF> posizioni_;
    mutable ContenutoCellaSemplice contenuto_;
    // The last palette given a text colour of the model's, with what it was made from: the
    // view's palette (its key, group and resolved roles) and the colour.
    mutable QPalette tavolozzaColorata_;
    mutable qint64 chiaveColorata_ = 0;
    mutable quint64 risolteColorata_ = 0;
    mutable int gruppoColorata_ = -1;
    mutable QColor coloreColorato_;
    // The option of the cell being painted, kept from cell to cell, and whether it is in use.
    mutable QStyleOptionViewItem opzioneCella_;
    mutable bool dipingendo_ = false;
    // The model last painted and what it hands at once (nullptr: nothing).
    mutable QPointer<const QAbstractItemModel> modelloVisto_;
    mutable const ModelloCelleSemplici* celleModello_ = nullptr;
    static bool celleDalModello_;
    static bool misureRicordate_;
    mutable qsizetype lette_ = 0;
    // Glyphs and grounds written straight into the image the view paints on (shared by the
    // program's lists).
    std::shared_ptr<DisegnoGlifi> glifi_;
    // The table whose grid this delegate draws; the cell being painted is one of its cells, and
    // glifi_ is prepared for the cell with its lines.
    QPointer<QTableView> tabellaGriglia_;
    mutable bool cellaGriglia_ = false;
    mutable bool prontoGriglia_ = false;
    // The grid's colour as the table's style gives it, for the style and palette it was asked with.
    mutable QColor coloreGriglia_;
    mutable const QStyle* stileGriglia_ = nullptr;
    mutable qint64 tavolozzaGriglia_ = 0;
    mutable int statoGriglia_ = -1;
    // A paint of many cells under way (IniziaSerie): its view, what the style answers for
    // all its cells, the rectangle glyphs were prepared for and whether they still are, and
    // the grid's lines kept for the end (along the rows, and down the columns).
    struct SerieCelle {
        bool aperta = false;
        const QWidget* vista = nullptr;
        const QStyle* stile = nullptr;
        int margine = 0;
        bool fondoComune = false;
        bool griglia = false;
        QRect zona;
        bool pronta = false;
        std::vector<QRect> linee;
        std::vector<QRect> lati;
    };
    mutable SerieCelle serie_;
};
