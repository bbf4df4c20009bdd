#pragma once
// The sheet of a worksheet window ("picForm"): one widget that paints the visible rows of the
// current chapter straight from the row store, in character-cell geometry. It holds no rows of
// its own; keys, wheel and clicks go to its window.

#include "core/ImportoNetto.h"
#include "core/finestre/MisuraTestiSemplici.h"
#include "worksheet/operazioni/GeometriaFoglio.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPen>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class DisegnoGlifi;
struct ImportoFoglioBuffer;
class DisposizioneSemplice;

class DatiFoglio;
class MotoreComputo;
class QPainter;
class RigoFoglio;

class FoglioDisegnato : public QWidget {
    Q_OBJECT
public:
    FoglioDisegnato(DatiFoglio& dati, MotoreComputo& motore, VistaFoglio& vista, QWidget* parent = nullptr);

    // Pixels of one character unit across and of one sheet line.
    double UnitaX() const { return ux_; }
    int AltezzaRigo() const { return uy_; }
    const std::array<double, 7>& Colonne() const { return colonne_; }
    double Margine() const { return margine_; }
    // The sheet's width in pixels (up to column boundary 6).
    int LarghezzaFoglio() const;
    // The last screen line index for the sheet's present height.
    int RighePaginaPerAltezza() const;

    // The caret's colour phase (the tick alternates it); shown false hides it.
    void ImpostaCaret(bool visibile, bool fase);
    bool CaretVisibile() const { return caret_; }
    // The caret's x in character units (InizioTesto = start of the text).
    double ColonnaCursore = InizioTesto;
    // Code rows show the end of the article texts instead of their beginning.
    bool FineTestiArticoli = false;

    // The screen line and sheet x (in units) of a point of the widget.
    int RigaDelPunto(double y) const;
    double UnitaDelPunto(double x) const;

    // The text of a row as the sheet shows it (kind rules applied); used by the painter and tests.
    QString TestoMostrato(const RigoFoglio& rigo) const;
    // The short text of an item as its code row shows it; when FineTestiArticoli, its last
    // words, as many as fit spazio pixels (0: the sheet's width up to the figures).
    QString TestoArticolo(int voce, double spazio = 0) const;
    // The same as a view into the item's row when the text is shown as it stands, else into a
    // room of the sheet's own (valid until the next call or a change of the items).
    QStringView VistaTestoArticolo(int voce, double spazio = 0) const;
    // Plain texts blended straight into the window's image; off, the painter draws them (tests
    // set the two pictures side by side).
    bool GlifiNellImmagine = true;
    // Every text laid out in full and drawn by the painter, the plain layout left aside (tests
    // set the two pictures side by side).
    bool TestiInPieno = false;
    // The columns' grounds laid over the whole sheet before any row, not a band at a time
    // (tests set the two pictures side by side).
    bool FondoInUnaVolta = false;
    // How many glyphs the sheets have blended straight into an image (for tests).
    static qsizetype GlifiDiretti();

signals:
    void TastoPremuto(QKeyEvent* evento);
    void RotellaGirata(int rotazione);
    void Cliccato(QMouseEvent* evento);
    void Trascinato(QMouseEvent* evento);
    void Rilasciato(QMouseEvent* evento);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // A text the plain layout refuses (or cuts with "…"), laid out once and kept by its font,
    // room and content; plain texts are placed from their characters at each paint, which
    // costs less than looking them up.
    struct ChiaveTesto {
        int font;
        int larghezza; // elided to this many pixels; 0 = whole
        QString testo;
        bool pieno = false; // TestiInPieno
        bool operator==(const ChiaveTesto& o) const
        {
            return font == o.font && larghezza == o.larghezza && pieno == o.pieno && testo == o.testo;
        }
        friend size_t qHash(const ChiaveTesto& k, size_t seme = 0)
        {
            return qHashMulti(seme, k.font, k.larghezza, k.pieno, k.testo);
        }
    };
    struct FontFoglio {
        QFont font;
        double altezza = 0;
        // Plain texts of this type laid out from its glyphs (the others as static texts).
        std::shared_ptr<DisposizioneSemplice> semplice;
    };
    // A text ready to paint: its glyphs placed (semplice) or a static text, and its width.
    struct TestoFoglio {
        // Only for the texts not plain (a static text allocates even empty).
        std::optional<QStaticText> statico;
        QGlyphRun corsa;
        double larghezza = 0;
        bool semplice = false;
    };

    double X(double u) const { return u * ux_; }
    // The colours of the sheet and of its texts, as read at the start of the paint.
    const QColor& ColoreFoglio(int i, int j) const
    {
        return coloriFoglio_[static_cast<size_t>(i)][static_cast<size_t>(j)];
    }
    const QColor& ColoreTesto(int i, int j) const
    {
        return coloriTesto_[static_cast<size_t>(i)][static_cast<size_t>(j)];
    }
    // Inline: the rows ask for a few constant types thousands of times a page.
    static int ChiaveFont(double punti, bool grassetto, bool sottolineato = false)
    {
        return static_cast<int>(punti * 10) * 4 + (grassetto ? 2 : 0) + (sottolineato ? 1 : 0);
    }
    const FontFoglio& Font(int chiave) const
    {
        // The few type sizes of the sheet, made once and found by their key: a page draws
        // hundreds of texts, changing type from text to text.
        const size_t i = static_cast<size_t>(chiave);
        if (chiave >= 0 && i < fonts_.size() && fonts_[i])
            return *fonts_[i];
        return FontNuovo(chiave);
    }
    const FontFoglio& FontNuovo(int chiave) const;
    const TestoFoglio& TestoPronto(int font, const QString& testo, int larghezza = 0) const;
    // What the plain layout's one pass made of a text: placed whole, measured but too wide for
    // its room, or refused (a character or a pair it does not know).
    enum class EsitoRapido { Disposto, DaTagliare, Rifiutato };
    // testo as the sheet shows it in a type, whole or, with larghezza, cut with "…" when it
    // does not fit: its glyphs and edges into glifi_ and bordi_ (disposti_ of them, the width
    // last). The one pass first, inline where it is used (nearly every text of a page is
    // placed by it); the longer ways take over from what it made of the text. False when only
    // the full layout takes it.
    inline bool DisponeTesto(const FontFoglio& f, QStringView testo, int larghezza) const;
    inline EsitoRapido DisponeRapido(const FontFoglio& f, QStringView testo, int larghezza) const;
    bool DisponeSemplice(const FontFoglio& f, QStringView testo, int larghezza, EsitoRapido rapido) const;
    // glifi_ and bordi_ made to take a text of n characters (their room only grows).
    __attribute__((noinline)) void StanzaTesto(size_t n) const;
    // With semplice, whether glifi_ and bordi_ hold testo after it.
    double Larghezza(int font, QStringView testo, bool* semplice = nullptr) const;
    // An amount as the sheet shows it, in the bill's currency and decimals, written into buffer.
    QStringView TestoImporto(double importo, ImportoFoglioBuffer& buffer) const;
    // Writes a text from x (left) or ending at x (destra), vertically centred on the line
    // moved down by scarto lines; its width as written (as Larghezza gives it when whole).
    double Scrive(QPainter& p, int font, QStringView testo, double x, int riga, double scarto = 0, bool destra = false,
                  int larghezza = 0) const;
    // The first n glyphs of glifi_ placed at bordi_ from punto (the text's top left) in the
    // text colour: gathered with the glyphs before them when they share type, colour and what
    // they stand on, else drawn by the painter (GlifiNellImmagine off).
    void ScriveGlifi(QPainter& p, const FontFoglio& f, const QPointF& punto, int riga, size_t n) const;
    // ScriveGlifi's rarer ways apart, out of the way of its own: the painter drawing the glyphs
    // (GlifiNellImmagine off), and a batch's type, colour and ground noted for ImparaTipi.
    __attribute__((noinline)) void ScriveGlifiPittore(QPainter& p, const FontFoglio& f, const QPointF& punto,
                                                      size_t n) const;
    __attribute__((noinline)) void AnnotaLotto(const FontFoglio& f, const QColor& sfondo) const;
    // The text glifi_ and bordi_ hold, placed as Scrive places it.
    // Inline: a page writes some three hundred texts this way.
    void ScriveDisposto(QPainter& p, const FontFoglio& f, double x, int riga, double scarto, bool destra) const
    {
        const double y = riga * uy_ + scarto * uy_ + (uy_ - f.altezza) / 2;
        ScriveGlifi(p, f, QPointF(destra ? x - bordi_[disposti_] : x, y), riga, disposti_);
    }
    // The glyphs gathered so far blended into the image: before anything else is painted.
    void ScaricaGlifi(QPainter& p) const;
    // What the sheet's types need for any row learnt at once, at the first idle after a paint
    // that found some of it new: the pairs of the characters rows are made of and their glyphs'
    // coverages, blended in the colours over the grounds that paint wrote them in.
    void ImparaTipi();
    void Linea(QPainter& p, const QPointF& a, const QPointF& b) const;
    void Fascia(QPainter& p, double x1, double x2, int riga, const QColor& colore, bool piena = false) const;
    // Whether fills go straight into the window's image (where the glyphs go).
    bool RiempieDiretto(const QPainter& p) const;
    // The rectangle filled as the painter fills it.
    void Riempie(QPainter& p, const QRectF& r, const QColor& colore) const;
    // The columns' grounds laid from where they reach down to the pixel row fino.
    void RiempieFondo(QPainter& p, int fino) const;
    void TestoDestra(QPainter& p, QStringView testo, double destra, int riga, double punti, double spazio = 0,
                     double scarto = 0) const;
    void DisegnaRigo(QPainter& p, int riga, int r, int articolo, bool cursore, bool selezionato) const;
    void DisegnaRigoCodice(QPainter& p, int riga, const RigoFoglio& rigo, bool cursore, bool selezionato) const;
    void DisegnaNumeri(QPainter& p, int riga, const RigoFoglio& rigo) const;
    void DisegnaQuantita(QPainter& p, int riga, const RigoFoglio& rigo, int r, int articolo) const;

    DatiFoglio& dati_;
    MotoreComputo& motore_;
    VistaFoglio& vista_;
    // The glyphs' drawing every sheet shares, found once (not through its guarded static at
    // each batch and fill).
    DisegnoGlifi& disegno_;
    std::array<double, 7> colonne_{};
    double margine_ = 4;
    double ux_ = 8;
    int uy_ = 20;
    bool caret_ = false;
    bool faseCaret_ = false;
    // By ChiaveFont (a few hundred at most); each stays where it is made.
    mutable std::vector<std::unique_ptr<FontFoglio>> fonts_;
    mutable QHash<ChiaveTesto, TestoFoglio> testi_;
    mutable int fontDipinto_ = -1;
    // The glyphs and edges of the text being written (reused from text to text).
    mutable std::vector<quint32> glifi_;
    mutable std::vector<double> bordi_;
    mutable size_t disposti_ = 0;
    // The colour texts are written in (the painter's pen is set only for what it draws).
    mutable QColor coloreTesto_;
    // The plain texts' glyphs go straight into the window's image, in the order they are
    // written: the glyphs of texts in a row of one type, colour and ground are blended together.
    mutable std::vector<quint32> lottoGlifi_;
    mutable std::vector<QPointF> lottoPosizioni_;
    mutable size_t lottoQuanti_ = 0;
    mutable const QRawFont* lottoFont_ = nullptr;
    mutable QColor lottoColore_;
    mutable QColor lottoSfondo_;
    // The types, colours and grounds the glyphs of this paint went in (for ImparaTipi).
    struct LottoVisto {
        const FontFoglio* font;
        QColor colore, sfondo;
    };
    mutable std::vector<LottoVisto> lottiVisti_;
    bool imparato_ = false;
    mutable bool imparaInAttesa_ = false;
    // The bands painted on the row being drawn (pixels, colour), and the columns' plain colours:
    // what a text stands on, so that its glyphs are copied already blended where they find it.
    struct FasciaRigo {
        double da, a;
        QColor colore;
    };
    mutable std::vector<FasciaRigo> fasceRigo_;
    mutable int rigaFasce_ = -1;
    // The pixel rows whose columns' grounds are laid in this paint.
    mutable int fondoRiempito_ = 0;
    std::array<QColor, 2> sfondiColonne_;
    mutable std::array<std::array<QColor, 2>, 7> coloriFoglio_;
    mutable std::array<std::array<QColor, 2>, 4> coloriTesto_;
    // The pens of the rules and row lines, of the code rows' frames, of the thick rules and of
    // the caret, kept from paint to paint.
    mutable QPen pennaFoglio_, pennaTesto_, pennaColonne_, pennaCaret_;
    // The kind of the bill and its increments, read once a paint for the amounts of its rows.
    mutable GenereComputo genere_;
    // The last article whose price (or amount, for a "%%" article) the rows read in this paint.
    mutable int articoloLetto_ = -1;
    mutable bool percentualeLetta_ = false;
    mutable double valoreLetto_ = 0;
    // Texts the plain layout takes only after a letter (" Regione2024") or cut with "…".
    mutable MisuraTestiSemplici misure_;
    // A long text cut to the part its room shows (its room reused from text to text).
    mutable QString tagliato_;
    // The texts a code row puts together (its margin, its small codes) and an article text
    // changed for the sheet, each written again in its room.
    mutable QString testoCodice_, testoArticolo_;
};
