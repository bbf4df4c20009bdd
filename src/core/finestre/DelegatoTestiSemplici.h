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

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

class DisposizioneSemplice;
class MisureTestiCelle;
class QAbstractItemModel;
class QTableView;
class QTableWidget;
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
    // paint would be given; SerieInterrotta before and after another delegate paints a cell.
    // A cell of a model that hands its contents at once (ModelloCelleSemplici), neither
    // selected nor current with the focus, is painted from those contents and the option as
    // the view laid it, read and not copied; its glyphs join those of the cells before it,
    // drawn together when the type, colour or ground changes, another cell paints otherwise
    // and at the end.
    void IniziaSerie(QPainter& pittore, const QTableView& tabella);
    void DipingeCella(QPainter& pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const;
    // What the cells before it left to the end is laid now: another delegate may paint over
    // it, as over the cells it follows.
    void SerieInterrotta() const
    {
        if (serie_.lottoQuanti > 0 || !serie_.lati.empty())
            ScaricaSerie();
        serie_.pronta = false;
    }
    void FinisceSerie(QPainter& pittore);
    // How many cells of a series were painted from the model's contents without an option of
    // their own (for tests).
    qsizetype CelleSenzaOpzione() const { return senzaOpzione_; }

private:
    // What the short way paints of a cell, read from its option or from the model's contents.
    struct TestoCella {
        QRect rect;
        const QString* testo;
        Qt::Alignment allineamento;
        bool aCapo;
        const QFont* font;
        const QWidget* widget;
        // The style the cell paints with (StileCelleListe).
        const QStyle* stile;
        // The text's colour; the opaque ground the glyphs most likely stand on (invalid: none).
        const QColor* colore;
        const QColor* sotto;
        // The cell's own ground, when not asked of the style: a brush, else a plain colour
        // (nullptr: none).
        const QBrush* fondo;
        const QColor* fondoPieno;
        // The ground asked of the style with the cell's option (then given).
        bool fondoDalloStile;
    };
    // The cell painted by the short way from what it shows: false, with nothing painted, when
    // the standard delegate must paint it. o: the cell's option, needed only for a ground
    // asked of the style.
    bool DipingeTesto(QPainter& pittore, const TestoCella& c, const QStyleOptionViewItem* o) const;
    // A cell of the series painted straight from the model's contents: false, with nothing
    // painted, when it needs its own option.
    bool DipingeDalModello(QPainter& pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const;
    // The one colour the series' style lays a selected cell's ground in, checked against its
    // own painting once for its palette and group; nullptr when it lays anything else.
    const QColor* FondoScelto(const QStyleOptionViewItem& opzione) const;
    // The model's contents handed at once, when it hands them (false: read its roles).
    bool ContenutoDalModello(const QModelIndex& indice) const;
    // The same read straight from the item of a cell of the series' item table (a
    // QTableWidget), the alignment the view's when the item has none: false when the cell is
    // not one the short way paints from its roles.
    bool ContenutoDallaVoce(const QModelIndex& indice, Qt::Alignment allineamento) const;
    // The series' glyphs gathered so far drawn (nothing when none); the same, then its grid's
    // lines kept so far.
    void ScaricaLotto() const;
    void ScaricaSerie() const;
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
    // The same, kept for the last style asked outside a series, and the text's margin within
    // a cell in it (asked of the style, kept when it is Fusion itself: its answer is the same
    // for every cell).
    bool StileComune(const QStyle& stile) const;
    int MargineTesto(const QStyle& stile, const QWidget* widget) const;
    // Whether the cell's background is asked of the style (else laid here).
    bool FondoDalloStile(const QStyleOptionViewItem& o, const QStyle& stile) const;
    // The cell's background as the style lays it.
    void DipingeFondo(QPainter& pittore, const TestoCella& c, const QStyleOptionViewItem* o) const;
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
    // What FondoScelto found, and for which style, palette, group and view option.
    mutable const QStyle* sceltaStile_ = nullptr;
    mutable qint64 sceltaTavolozza_ = 0;
    mutable int sceltaGruppo_ = -1;
    mutable bool sceltaDecorazione_ = false;
    mutable QColor sceltaColore_;
    // The option of the cell being painted, kept from cell to cell, and whether it is in use.
    mutable QStyleOptionViewItem opzioneCella_;
    mutable bool dipingendo_ = false;
    // The model last painted and what it hands at once (nullptr: nothing).
    mutable QPointer<const QAbstractItemModel> modelloVisto_;
    mutable const ModelloCelleSemplici* celleModello_ = nullptr;
    static bool celleDalModello_;
    static bool misureRicordate_;
    mutable qsizetype lette_ = 0;
    mutable qsizetype senzaOpzione_ = 0;
    mutable QPointer<const QStyle> stileVisto_;
    mutable bool stileComune_ = false;
    mutable bool margineFisso_ = false;
    mutable int margineVisto_ = -1;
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
        // The view when it is an item table: its cells' roles read from its items.
        const QTableWidget* voci = nullptr;
        const QStyle* stile = nullptr;
        int margine = 0;
        bool fondoComune = false;
        bool griglia = false;
        QRect zona;
        bool pronta = false;
        std::vector<QRect> linee;
        std::vector<QRect> lati;
        // The painter of the series, and the glyphs gathered for it: one type, colour and
        // ground, each cell's ink within its cell (so no later cell's ground covers it).
        QPainter* pittore = nullptr;
        const QRawFont* lottoFont = nullptr;
        QColor lottoColore, lottoSotto;
        std::vector<quint32> lottoGlifi;
        std::vector<QPointF> lottoPosizioni;
        size_t lottoQuanti = 0;
    };
    mutable SerieCelle serie_;
};
