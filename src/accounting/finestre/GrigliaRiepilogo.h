#pragma once
// The summary's grid: a table view whose visible cells are painted in one pass straight from
// the model's cells (no style option, delegate or variant per cell). Each text is laid out once
// for its type and the width of its cell, cut with "…" when it does not fit, and kept: a page
// scrolled into sight lays out only the texts it has not shown before, a page shown again none.
// Selection, current row, keys, mouse and scrolling stay the table view's own.

#include "core/GlifiRaster.h"
#include "core/finestre/DisposizioneSemplice.h"

#include <QFont>
#include <QBrush>
#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QTableView>
#include <memory>
#include <utility>
#include <vector>

class ModelloRiepilogo;

class GrigliaRiepilogo : public QTableView {
public:
    explicit GrigliaRiepilogo(QWidget* genitore = nullptr);

    // The model shown and read (also the view's model).
    void ImpostaModello(ModelloRiepilogo* modello);
    // Whether long plain texts are measured once and kept (on by default; tests turn it off to
    // paint every text measured anew).
    static void TieneMisure(bool si);
    // Whether the cells of long texts are kept as painted and copied where the same text comes
    // back in the same cell (on by default; tests turn it off to paint every cell anew).
    static void RicordaCelle(bool si);
    // The pixels the kept cells may hold together before they are all dropped (500,000 by
    // default; tests make it small to drop them while a page is painted).
    static void LimiteCelle(size_t pixel);
    // Whether the grids paint their ground alone, no cell nor line (off by default; the benchmark
    // turns it on to weigh what a page costs beside its cells: the window, the scroll and the
    // pixels written).
    static void SoloFondo(bool si);
    // Cells copied so far, by every grid (for tests).
    static qint64 CelleCopiate() { return celleCopiate_; }
    // Cells copied from the same column's cell in the row painted just before (for tests).
    static qint64 CelleRipetute() { return celleRipetute_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct ChiaveTestoRiepilogo {
        bool grassetto;
        int larghezza;
        QString testo;
        bool operator==(const ChiaveTestoRiepilogo& o) const
        {
            return grassetto == o.grassetto && larghezza == o.larghezza && testo == o.testo;
        }
        // A long text is told apart by its beginning, its end and its length: hashing it whole
        // costs more than painting it.
        friend size_t qHash(const ChiaveTestoRiepilogo& k, size_t seme = 0)
        {
            const QStringView testo(k.testo);
            return qHashMulti(seme, k.grassetto, k.larghezza, testo.size(), testo.left(40), testo.right(40));
        }
    };
    // A run of glyphs of one type, read off the layout once: its glyphs and their places.
    struct CorsaPronta {
        QRawFont font;
        QList<quint32> glifi;
        QList<QPointF> posizioni;
        bool aDestra = true;
    };
    // A plain text as its cell shows it: its glyphs and where each starts from its left, its
    // width last.
    struct MisuraRiepilogo {
        std::vector<quint32> glifi;
        std::vector<double> bordi;
    };
    // A text laid out: its glyphs placed from the top left of the text, its size, how far its
    // ink reaches left and right of its left (pixels, a little over).
    struct TestoPronto {
        std::vector<CorsaPronta> corse;
        QSizeF dimensione;
        double inchiostroDa = 0, inchiostroA = 0;
    };
    // How far the ink of a type's characters reaches around the pen (pixels): left of a glyph's
    // place, right of its advance, above and below the base line; usabile when read and bounded.
    struct InchiostroRiepilogo {
        bool letto = false, usabile = false;
        double sinistra = 0, destra = 0;
        // Each glyph's reach above and below the base line, read on first use (NaN: not yet).
        std::vector<std::pair<float, float>> righe;
    };
    // A cell of a long text as painted: everything its pixels depend on.
    struct ChiaveCellaRiepilogo {
        ChiaveTestoRiepilogo testo;
        QRgb colore, sfondo;
        int altezza, allineamento, formato;
        bool operator==(const ChiaveCellaRiepilogo& o) const
        {
            return colore == o.colore && sfondo == o.sfondo && altezza == o.altezza && allineamento == o.allineamento
                && formato == o.formato && testo == o.testo;
        }
        friend size_t qHash(const ChiaveCellaRiepilogo& k, size_t seme = 0)
        {
            return qHashMulti(seme, k.testo, k.colore, k.sfondo, k.altezza, k.allineamento, k.formato);
        }
    };
    // Its pixels, and its text measured (placed as usual when the row cannot take a copy).
    struct PixelCellaRiepilogo {
        int larghezza = 0, altezza = 0;
        std::vector<quint32> pixel;
        std::vector<quint32> glifi;
        std::vector<double> bordi;
    };
    // A kept cell to copy into the row being painted, with what placing its text needs. Without
    // a kept cell, the cell sorgente of a row painted before (viewport coordinates) is copied,
    // and its text is glifi and bordi. (A kept cell dropped before the row's copies are made is
    // held in lasciate_ until the page is painted.)
    struct CopiaCellaRiepilogo {
        QRect cella, spazio;
        const PixelCellaRiepilogo* dipinta;
        int f;
        Qt::Alignment allineamento;
        // The text's colour and the cell's ground, opaque or as the cell's source took them.
        QRgb colore, sfondo;
        QRect sorgente = QRect();
        const std::vector<quint32>* glifi = nullptr;
        const std::vector<double>* bordi = nullptr;
    };
    // A cell of the row being painted to keep once its glyphs are drawn.
    struct PresaCellaRiepilogo {
        QRect cella;
        ChiaveCellaRiepilogo chiave;
        std::vector<quint32> glifi;
        std::vector<double> bordi;
    };
    // The glyphs of one type and colour, over one background, gathered over a page and drawn in
    // one call: the first quanti of glifi and posizioni (the room past them kept, never cleared).
    struct LottoGlifi {
        QRawFont font;
        QColor colore;
        QColor sfondo;
        std::vector<quint32> glifi;
        std::vector<QPointF> posizioni;
        qsizetype quanti = 0;
        // Room for n more glyphs after the first quanti.
        void Spazio(qsizetype n)
        {
            if (static_cast<size_t>(quanti + n) > glifi.size()) {
                glifi.resize(static_cast<size_t>(quanti + n));
                posizioni.resize(static_cast<size_t>(quanti + n));
            }
        }
    };

    // A plain text placed in its cell (of colonna) straight from the font's glyphs among the
    // page's, cut with "…" when wider; false when the text needs the full layout. tenuta gets the
    // measure of a long text found kept.
    bool DisponeSemplice(int f, const QString& testo, const QRect& spazio, Qt::Alignment allineamento,
                         const QColor& colore, int colonna = -1, const MisuraRiepilogo** tenuta = nullptr);
    // A plain text measured (glyphs, where each starts, its width last) placed in its cell among
    // the page's glyphs; true.
    bool PosaSemplice(int f, const std::vector<quint32>& glifiTesto, const std::vector<double>& bordi,
                      const QRect& spazio, Qt::Alignment allineamento, const QColor& colore);
    LottoGlifi& Lotto(const QRawFont& font, const QColor& colore);
    // The text as the cell shows it, laid out for the plain or bold type in larghezza pixels.
    const TestoPronto& TestoComposto(bool grassetto, int larghezza, const QString& testo);
    void AggiungeGlifi(const TestoPronto& testo, QPointF origine, const QColor& colore);
    // The characters of testo that can matter in larghezza pixels: a long text is laid out
    // only a little past where the cell ends.
    qsizetype CaratteriUtili(bool grassetto, int larghezza, const QString& testo);
    void AzzeraTesti();
    // The rows and columns in dipinto (viewport coordinates), drawn within regione.
    void DipingeParte(QPainter& p, const QRect& dipinto, const QRegion& regione);
    // The viewport's background left to the paint when it is a plain colour.
    void AggiornaSfondoProprio();
    // The glyphs gathered so far, drawn.
    void DisegnaLotti(QPainter& p);
    const InchiostroRiepilogo& Inchiostro(int f);
    // Whether the ink of the glyphs of type f placed in spazio stays within the cell's rows.
    bool InchiostroInCellaRiepilogo(int f, const std::vector<quint32>& glifi, const QRect& cella, const QRect& spazio);
    // The kept cells waiting for the row's end placed as text instead (the row cannot take them).
    void PosaCopieRiepilogo();
    // A text whose ink may leave its cell: the row copies and keeps no cell.
    void GuastaRigaRiepilogo();
    // The kept cells copied into the image (device offset dx, dy), at the end of a row.
    void CopiaCelleRiepilogo(QImage& immagine, int dx, int dy);
    // The row's ground (fondoRiga_) beside the cells to copy and the cells with a plain opaque
    // ground of their own, as rectangles in linee_; the grounds of the cells to copy dropped from
    // fondiCelle_.
    void PreparaFondiRiepilogo();

    ModelloRiepilogo* modello_ = nullptr;
    QFont fonts_[2];
    // Widths of the Latin-1 characters in each type, measured on first use (< 0: not yet).
    std::vector<double> avanzamenti_[2];
    // Each type's glyphs, pairs and "…", shared with the other windows.
    std::shared_ptr<DisposizioneSemplice> semplici_[2];
    QHash<ChiaveTestoRiepilogo, TestoPronto> testi_;
    // The plain texts measured, by type and width: the same texts come back row after row (an
    // article's description, its unit, its price).
    QHash<ChiaveTestoRiepilogo, MisuraRiepilogo> misure_;
    static bool tieneMisure_;
    // The short text each column measured last, by type and width; its generation changes with
    // it. Whether its ink stays within a cell's rows, for cells dentroAltezza high (-1: not
    // known).
    struct UltimaMisuraRiepilogo {
        int f = -1, larghezza = -1;
        QString testo;
        std::vector<quint32> glifi;
        std::vector<double> bordi;
        quint64 generazione = 0;
        int dentroAltezza = -1;
        bool dentro = false;
        // A text of digits (after blanks) cut with "…": how many characters it keeps (else -1).
        qsizetype cifreTenute = -1;
    };
    std::vector<UltimaMisuraRiepilogo> ultime_;
    quint64 generazioni_ = 0;
    // Whether every digit of each type takes the same room beside every other (-1 not asked):
    // texts of digits after the same blanks, of one length, then measure alike.
    int cifreUguali_[2] = {-1, -1};
    bool CifreUgualiRiepilogo(int f);
    // The column's last text that DisponeSemplice placed from it or kept in it (else nullptr).
    UltimaMisuraRiepilogo* ultimaPosata_ = nullptr;
    // A cell of a visible column as the row painted last left it, to be copied by the next row
    // showing the same: in a clean row, wholly in the part painted over a plain ground, its ink
    // within its rows. Its text is empty (vuota), the column's last (ultima, of that generation)
    // or a kept cell's (dipinta, testo).
    struct FonteColonnaRiepilogo {
        bool valida = false, vuota = false;
        // The row painted it (rigaFonti_ then): the source of the row painted next only.
        qint64 riga = -2;
        QRect cella;
        QRgb colore = 0, sfondo = 0;
        int allineamento = 0, f = 0;
        UltimaMisuraRiepilogo* ultima = nullptr;
        quint64 generazione = 0;
        std::shared_ptr<const PixelCellaRiepilogo> dipinta;
        QString testo;
        // The text as read in place from the model in this paint (else null).
        QStringView letto;
        // The stored text the cell was read from in place (inPosto; ModelloRiepilogo::
        // TestoInPosto), and whether it was selected.
        QStringView crudo;
        bool inPosto = false, scelta = false;
    };
    // The text of the cell being painted when read in place from the model (else null).
    QStringView lettoInPosto_;
    // The same for the cell being painted, as the next row's cell may find it.
    QStringView crudoCella_;
    bool inPostoCella_ = false, sceltaCella_ = false;
    // The cell of visible column k copied from the row above, whose row is composed alike and
    // whose cell was read from the same stored text, selected alike (so the same cell, not
    // composed); true if so.
    // (baseRgb: the ground under cells without their own.)
    bool SeguitaDaSopraRiepilogo(size_t k, const QRect& cella, QRgb baseRgb);
    // By visible column, the row above's, each taken over in place by the row being painted
    // (the rigaFonti_-th of the paint) as its cell is painted.
    std::vector<FonteColonnaRiepilogo> fonti_;
    qint64 rigaFonti_ = 0;
    bool FonteValida(const FonteColonnaRiepilogo& f) const { return f.valida && f.riga + 1 == rigaFonti_; }
    static qint64 celleRipetute_;
    // The grid's line width in the part being painted: the gap between neighbouring cells.
    int spessoreCopie_ = 0;
    // The lowest pixel row (viewport y) cells may be copied into in the part being painted.
    int fondoCopie_ = 0;
    // The text just measured (glifiSemplici_, bordi_) kept as the column's last, ultima.
    void TieneUltimaRiepilogo(UltimaMisuraRiepilogo& ultima, int f, int larghezza, const QString& testo);
    // Whether testo, other than the text the cell above in visible column k (model column
    // colonna) was placed from, measures the same in spazio: it is then the column's last.
    bool MisuraComeSopraRiepilogo(size_t k, int f, int colonna, const QString& testo, const QRect& spazio);
    // Whether the text of ultima stays within the rows of cella (placed in spazio). The text
    // stands at the same height in every cell of a height: known once for each.
    bool DentroRigheRiepilogo(UltimaMisuraRiepilogo& ultima, const QRect& cella, const QRect& spazio)
    {
        return ultima.dentroAltezza == cella.height() ? ultima.dentro
                                                      : MisuraDentroRigheRiepilogo(ultima, cella, spazio);
    }
    bool MisuraDentroRigheRiepilogo(UltimaMisuraRiepilogo& ultima, const QRect& cella, const QRect& spazio);
    // The cell of visible column k copied from the row above when that shows the same (the cell
    // ground sfondoCella_); true if so.
    bool CopiaDaSopraRiepilogo(size_t k, const QRect& cella, const QRect& spazio, int f, Qt::Alignment allineamento,
                               QRgb coloreRgb, QRgb sfondoRgb, const QString& testo);
    // The cell of visible column k painted in the row (text colour and ground as given): the next
    // row may copy it.
    void SegnaFonteRiepilogo(size_t k, const QRect& cella, int f, Qt::Alignment allineamento, QRgb coloreRgb,
                             QRgb sfondoRgb, UltimaMisuraRiepilogo* ultima,
                             std::shared_ptr<const PixelCellaRiepilogo> dipinta, const QString* testo);
    static bool ricordaCelle_;
    static bool soloFondo_;
    static size_t limiteCelle_;
    static qint64 celleCopiate_;
    QHash<ChiaveCellaRiepilogo, std::shared_ptr<const PixelCellaRiepilogo>> celle_;
    // Pixels held by celle_.
    size_t pixelCelle_ = 0;
    std::vector<CopiaCellaRiepilogo> copie_;
    // The ground of the row being painted and of its cells with their own, laid at its end.
    QRect fondoRiga_;
    std::vector<std::pair<QRect, QBrush>> fondiCelle_;
    std::vector<PresaCellaRiepilogo> prese_;
    // A row of the image whose cells are all worked out, waiting for its pixels: the page's rows
    // are first composed all, then painted one after the other, so the two jobs' code does not
    // push each other's out of the processor's cache at every row. Its copies, cell grounds and
    // ground as the row left them; the cells it keeps, in celle_ already (their pixels taken
    // once painted); how far each glyph batch had reached at its end.
    struct RigaInAttesaRiepilogo {
        int y = 0, alta = 0;
        QRect fondo;
        std::vector<CopiaCellaRiepilogo> copie;
        std::vector<std::pair<QRect, QBrush>> fondi;
        std::vector<std::pair<QRect, std::shared_ptr<PixelCellaRiepilogo>>> tenute;
        std::vector<qsizetype> lotti;
    };
    // Room for the page's rows, kept from page to page.
    std::vector<RigaInAttesaRiepilogo> attese_;
    // Kept cells dropped from celle_ while rows waiting for their pixels may still copy them.
    std::vector<std::shared_ptr<const PixelCellaRiepilogo>> lasciate_;
    // The row's cells to keep (prese_) put in celle_ with their pixels still to take.
    void TieneCelleRiepilogo(RigaInAttesaRiepilogo& riga);
    // The pixels of the cells the row keeps, taken from the image once it is painted.
    void PrendePixelRiepilogo(RigaInAttesaRiepilogo& riga, const QImage& immagine, int dx, int dy);
    // The grid's lines of the part being painted (area, spessore wide, in colore, opaque or
    // not): drawn with each row, or all at the end once a row's glyphs reach above it (allaFine).
    struct LineePaginaRiepilogo {
        QRect area;
        int spessore = 0;
        QColor colore;
        bool opache = true, allaFine = false;
    };
    // The visible columns' line pixels (viewport x, left to right) in the part being painted.
    std::vector<int> xLinee_;
    // The row's line and its stretch of each column's line, as the table view draws them.
    void LineeRigaRiepilogo(QPainter& p, LineePaginaRiepilogo& linee, int y, int alta);
    // The first attese rows of attese_, composed, painted in their order into the image (device
    // offset dx, dy) over the viewport's ground fondo.
    void DipingeAtteseRiepilogo(QPainter& p, size_t attese, QImage& immagine, int dx, int dy, const QColor& fondo,
                                LineePaginaRiepilogo& linee);
    // The glyphs each batch gathered from da (nullptr: its start) to a, drawn.
    void DisegnaLottiTra(QPainter& p, const std::vector<qsizetype>* da, const std::vector<qsizetype>& a);
    InchiostroRiepilogo inchiostro_[2];
    // Whether the row being painted may copy and keep cells: every text's ink within its own
    // cell (checked while cells may be copied); the cell whose text is being placed.
    bool controllaRiga_ = false, rigaPulita_ = false;
    QRect cellaPosata_;
    std::vector<LottoGlifi> lotti_;
    DisegnoGlifi disegno_;
    size_t ultimoLotto_ = 0;
    // The background of the cell whose text is being placed.
    QColor sfondoCella_;
    // Where glyphs may leave pixels in the part being painted (viewport x).
    double visibileDa_ = 0, visibileA_ = 0;
    std::vector<quint32> glifiSemplici_;
    std::vector<double> bordi_;
    QString tagliato_;
    // The grid lines of a row, or of the page, filled in one call.
    std::vector<QRect> linee_;
    // The columns' line pixels (viewport x, left to right) the row's copies brought from the row
    // above, which drew them already: the row's line stretch there is not drawn again.
    std::vector<int> lineeCopiate_;
    // The selected columns of the row being painted, from and to.
    std::vector<std::pair<int, int>> sceltaRiga_;
};
