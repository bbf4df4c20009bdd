/*
 * Edits a work schedule as a grid of activities by periods and shows it in four views: bars,
 * amounts, chart and summary. The data live in griglia_; bars and amounts share one grid widget,
 * which is refilled on a change between them, while the chart lies over it and the summary has its
 * own grid. ImpostaVistaCrono only switches widgets, so its callers must fill the contents. Mouse
 * marks are made in the grid first and copied to griglia_ when the drag ends. Loading and saving
 * depend on the global ModoScambio, which MostraCrono sets before the window is built.
 */
#include "core/finestre/Finestre.h"
#include "chapters/finestre/frmCrono.h"

#include "chapters/Cronoprogramma.h"
#include "core/finestre/EditorGriglia.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/finestre/Interfaccia.h"
#include "core/ModificaGriglia.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TrascinamentoGriglia.h"
#include "core/finestre/frmInput01.h"
#include "documents/DatiLavoro.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "prices/finestre/frmIndice.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Shown in the bar view; the shorter text below serves the amounts and the summary, where nothing
// can be marked with the mouse.
const QString TestoMarcatura =
    QStringLiteral("Selezionare/Deselezionare gli intervalli puntando su una cella con il tasto sinistro del mouse e "
                   "trascinare. Utilizzare anche il tasto destro del mouse per assegnare percentuali agli intervalli "
                   "selezionati diverse da quelle calcolate automaticamente in base al numero dei giorni. Se la "
                   "griglia è più larga dello schermo compare su questa etichetta la barra di scorrimento.");
const QString TestoScorrimento =
    QStringLiteral("Se la griglia è più larga dello schermo compare su questa etichetta la barra di scorrimento.");

// A horizontal header whose neighbouring sections of equal caption read as one: each section
// paints its own slice of the caption centred over the whole run ("1° Mese" over a month).
class IntestazioneUnita : public QHeaderView {
public:
    explicit IntestazioneUnita(QWidget* genitore)
        : QHeaderView(Qt::Horizontal, genitore)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    // Finds the run of equal captions around the section, then draws the caption over the whole
    // run but clipped to this section. If sections 5 to 9 share a caption, painting section 7
    // gives prima 5 and ultima 9 and shows just its slice. Each section can thus be repainted
    // alone and the pieces still fit together.
    void paintSection(QPainter* p, const QRect& rect, int sezione) const override
    {
        if (!rect.isValid())
            return;
        const QString testo = Testo(sezione);
        int prima = sezione, ultima = sezione;
        // A hidden section ends the run, because it has no usable viewport position from which to
        // measure the span.
        while (prima > 0 && !isSectionHidden(prima - 1) && Testo(prima - 1) == testo)
            --prima;
        while (ultima + 1 < count() && !isSectionHidden(ultima + 1) && Testo(ultima + 1) == testo)
            ++ultima;
        p->save();
        p->fillRect(rect, palette().button());
        p->setPen(palette().mid().color());
        // The vertical line closes a run, so it is drawn at the last section only; sections with
        // an empty caption each get their own line and do not merge visibly.
        if (ultima == sezione || testo.isEmpty())
            p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        const int sinistra = sectionViewportPosition(prima);
        const int destra = sectionViewportPosition(ultima) + sectionSize(ultima);
        const QRect tutta(sinistra, rect.top(), destra - sinistra, rect.height());
        // Without the clip each section would paint the full caption over its neighbours.
        p->setClipRect(rect);
        p->setPen(palette().buttonText().color());
        const QVariant allineamento = model()->headerData(sezione, orientation(), Qt::TextAlignmentRole);
        const int a = allineamento.isValid() ? allineamento.toInt() : int(Qt::AlignCenter);
        p->drawText(tutta.adjusted(3, 0, -3, 0), a | Qt::AlignVCenter, testo);
        p->restore();
    }

private:
    QString Testo(int sezione) const { return model()->headerData(sezione, orientation()).toString(); }
};

// Period cells are a few pixels wide: their text (an imposed percentage, an amount) is drawn
// whole over the cell, without the style's margins and without being cut to "...".
class DelegatoPeriodi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws by hand from the item's own roles, so colours, font and alignment set through the grid
    // still apply. The clip to the cell keeps a long text from running into the next period.
    void paint(QPainter* p, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override
    {
        // View columns are one less than grid columns, since the grid's fixed column 0 is not a
        // view column. Columns before the first period keep the standard painting.
        if (indice.column() + 1 < ColonnaGruppo::PrimoPeriodo) {
            QStyledItemDelegate::paint(p, opzioni, indice);
            return;
        }
        p->save();
        const QRect r = opzioni.rect;
        const QVariant sfondo = indice.data(Qt::BackgroundRole);
        // A brush with style NoBrush counts as not set: the background is then left alone, and
        // below the text takes the palette colour.
        if (sfondo.canConvert<QBrush>() && sfondo.value<QBrush>().style() != Qt::NoBrush)
            p->fillRect(r, sfondo.value<QBrush>());
        const QVariant primo = indice.data(Qt::ForegroundRole);
        p->setPen(primo.canConvert<QBrush>() && primo.value<QBrush>().style() != Qt::NoBrush
                      ? primo.value<QBrush>().color()
                      : opzioni.palette.text().color());
        const QVariant font = indice.data(Qt::FontRole);
        if (font.canConvert<QFont>())
            p->setFont(font.value<QFont>());
        const QVariant a = indice.data(Qt::TextAlignmentRole);
        p->setClipRect(r);
        p->drawText(r.adjusted(1, 0, -2, 0), a.isValid() ? a.toInt() : int(Qt::AlignCenter),
                    indice.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

// Captions and alignments of a column format ("<left|>right|^centre").
void ImpostaFormatoGriglia(GrigliaFlex& g, const QString& formato)
{
    const QStringList colonne = formato.split(QLatin1Char('|'));
    g.SetCols(int(colonne.size()));
    for (int c = 0; c < colonne.size(); ++c) {
        QString t = colonne.at(c);
        Qt::Alignment a = Qt::AlignLeft;
        if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>')) || t.startsWith(QLatin1Char('^'))) {
            a = t.at(0) == QLatin1Char('>') ? Qt::AlignRight : t.at(0) == QLatin1Char('^') ? Qt::AlignHCenter : a;
            t.remove(0, 1);
        }
        g.SetTextMatrix(0, c, t);
        // Wide enough for the caption plus 12 pixels, and never under 600 twips, so that a column
        // with an empty caption remains usable.
        g.SetColWidth(c, std::max(TwipsInPixel(600), g.LarghezzaTesto(t) + 12));
        // Grid column c is header item c - 1; column 0 has no such item and is skipped.
        if (QTableWidgetItem* e = c > 0 ? g.horizontalHeaderItem(c - 1) : nullptr)
            e->setTextAlignment(a | Qt::AlignVCenter);
    }
}

} // namespace

// One shared instance, built at the first call, so it can be used from other static initialisers
// whatever their order.
CollegamentiCrono& CollegatiCrono()
{
    static CollegamentiCrono collegati;
    return collegati;
}

namespace {
void AzzeraCollegamentiCrono()
{
    CollegatiCrono() = CollegamentiCrono();
}
} // namespace
VELMIRAN_AZZERA_CON(AzzeraCollegamentiCrono)

// ---------------------------------------------------------------------------------------------
// The chart widget

GraficoCronoWidget::GraficoCronoWidget(QWidget* genitore)
    : QWidget(genitore)
{
    setObjectName(QStringLiteral("picGrafico"));
    setAutoFillBackground(false);
}

// update() only schedules a repaint; the drawing happens in paintEvent from dati_.
void GraficoCronoWidget::Imposta(const DatiGraficoCrono& dati)
{
    dati_ = dati;
    update();
}

// The chart is scaled to the current widget rectangle at each paint, so a resize needs no new
// data.
void GraficoCronoWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DisegnaGraficoCrono(p, QRectF(rect()), dati_);
}

// ---------------------------------------------------------------------------------------------
// The window

frmCrono::frmCrono(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCrono"));
    setWindowTitle(QStringLiteral("ELABORAZIONE CRONOPROGRAMMA"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowState(Qt::WindowMaximized);
    // Without a working currency the amounts are treated as euro.
    valuta_.valutaLavoro = ValutaLavoro.isEmpty() ? ValutaEuro : ValutaLavoro;
    valuta_.decimali = DecimaliImporti;

    cmdSalva_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdSalva"), QStringLiteral("Salva"));
    cmdStampa_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdStampa"), QStringLiteral("Crea docum. di Stampa"));
    cmdGruppi_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdGruppi"), QStringLiteral("Gestione Gruppi e Importi"));
    cmdModifica_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdModifica"), QStringLiteral("Modifica Griglia e Altro"));
    cmdOK_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdOK"), QStringLiteral("O.K."));
    cmdAnnulla_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    cmdPercentuale_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdPercentuale"), QStringLiteral("Assegna % all' Intervallo"));
    cmdResoconto_ = PulsanteSenzaFuoco(this, QStringLiteral("cmdResoconto"), QStringLiteral("Uomini Giorno / Resoconto"));
    cmdGrafico_[0] = PulsanteSenzaFuoco(this, QStringLiteral("cmdGrafico(0)"), QStringLiteral("Visualizza Importi"));
    cmdGrafico_[1] = PulsanteSenzaFuoco(this, QStringLiteral("cmdGrafico(1)"), QStringLiteral("G  R  A  F  I  C  O"));
    connect(cmdSalva_, &QPushButton::clicked, this, &frmCrono::cmdSalva_Click);
    connect(cmdStampa_, &QPushButton::clicked, this, &frmCrono::cmdStampa_Click);
    connect(cmdGruppi_, &QPushButton::clicked, this, &frmCrono::cmdGruppi_Click);
    connect(cmdModifica_, &QPushButton::clicked, this, &frmCrono::cmdModifica_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmCrono::cmdOK_Click);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &frmCrono::cmdAnnulla_Click);
    connect(cmdPercentuale_, &QPushButton::clicked, this, &frmCrono::cmdPercentuale_Click);
    connect(cmdResoconto_, &QPushButton::clicked, this, &frmCrono::cmdResoconto_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdGrafico_[i], &QPushButton::clicked, this, [this, i] { cmdGrafico_Click(i); });

    grigliaCrono_ = new GrigliaFlex(2, ColonnaGruppo::PrimoPeriodo, 1, 1, this);
    grigliaCrono_->setObjectName(QStringLiteral("GrigliaCrono"));
    // The custom header draws a month's caption once across its periods; the delegate set below
    // does the matching work for the narrow cells.
    grigliaCrono_->setHorizontalHeader(new IntestazioneUnita(grigliaCrono_));
    grigliaCrono_->SetFocusRect(0);
    grigliaCrono_->SetHighLight(0);
    // Marks are shown through cell colours set by ColoraCella, so Qt's own selection is switched
    // off and cannot cover them.
    grigliaCrono_->setSelectionMode(QAbstractItemView::NoSelection);
    grigliaCrono_->setItemDelegate(new DelegatoPeriodi(grigliaCrono_));
    // The three mouse signals are funnelled into MouseGriglia with phase 0 for press, 1 for move
    // and 2 for release. A move has no single changed button, so it passes NoButton and only the
    // set of buttons held down.
    connect(grigliaCrono_, &GrigliaFlex::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { MouseGriglia(0, b, b, p); });
    connect(grigliaCrono_, &GrigliaFlex::MouseMove, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint p) { MouseGriglia(1, Qt::NoButton, b, p); });
    connect(grigliaCrono_, &GrigliaFlex::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { MouseGriglia(2, b, b, p); });

    grigliaResoconto_ = new GrigliaFlex(2, 6, 1, 1, this);
    grigliaResoconto_->setObjectName(QStringLiteral("GrigliaResoconto"));
    grigliaResoconto_->SetFocusRect(0);
    grigliaResoconto_->SetHighLight(0);
    grigliaResoconto_->hide();
    // The editor is a child of the viewport, so it lies in the same coordinates as the cells it
    // covers.
    txtLavoratori_ = new QLineEdit(grigliaResoconto_->viewport());
    txtLavoratori_->setObjectName(QStringLiteral("txtLavoratori"));
    // Accepts digits only; the empty text is valid too, so a number can be deleted.
    txtLavoratori_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtLavoratori_));
    txtLavoratori_->hide();
    // textEdited fires for typing but not for setText, so loading a cell's text into the editor
    // does not write it back.
    connect(txtLavoratori_, &QLineEdit::textEdited, this,
            [this](const QString& t) { ScriveLavoratori(grigliaResoconto_->Row(), t); });
    connect(grigliaResoconto_, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        if (vista_ == VistaResoconto)
            MostraEditorLavoratori();
    });
    // The rules are filed under the dialog's object name, which must stay the same until the
    // destructor removes them. They confine editing to column 4 and give the last row, which holds
    // the totals, modo 0.
    RegistraRegoleModifica(objectName(),
                           RegoleModifica{[](ContestoModifica& c) {
                                              c.prima = 4;
                                              c.ultima = 4;
                                              if (c.UltimaRiga())
                                                  c.modo = 0;
                                          },
                                          {}});
    CollegaEditorGriglia(grigliaResoconto_, txtLavoratori_, [this] { MostraEditorLavoratori(); });

    lblIstruzioni_ = new QLabel(TestoMarcatura, this);
    lblIstruzioni_->setObjectName(QStringLiteral("Label1"));
    lblIstruzioni_->setWordWrap(true);
    lblIstruzioni_->setAutoFillBackground(true);
    QPalette pl = lblIstruzioni_->palette();
    pl.setColor(QPalette::Window, ColoreQB(14));
    lblIstruzioni_->setPalette(pl);

    grafico_ = new GraficoCronoWidget(this);
    grafico_->hide();
    resize(1000, 700);
    // Comes last because it touches nearly all the widgets created above and lays them out.
    ImpostaVistaCrono(VistaBarre);
}

// The registered rules would otherwise outlive the window under its name.
frmCrono::~frmCrono()
{
    CancellaRegoleModifica(objectName());
}

void frmCrono::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    Dispone();
}

// Places all the widgets by hand, since the window has no layout. It runs at each resize and each
// change of view, and needs every widget to exist already.
void frmCrono::Dispone()
{
    const int margine = 4, spazio = TwipsInPixel(12);
    const int altezza = std::max(26, fontMetrics().height() + 10);
    const int larghezza = width() - 2 * margine;
    // The left part holds three buttons above and two below; the right part the two view
    // buttons below, with the settings button over the first and O.K. / Annulla over the second.
    const int sinistra = larghezza * 45 / 100;
    const int destra = larghezza - sinistra;
    const int grafico = (destra - 2 * spazio) / 2;
    const int y1 = margine, y2 = margine + altezza + spazio / 2;
    // The last button of a row takes what is left, so integer division leaves no ragged edge. With
    // sinistra 450 and a gap of 1, terzo is 149 and the third button gets 450 - 2 * 150 = 150.
    const int terzo = (sinistra - 2 * spazio) / 3;
    cmdSalva_->setGeometry(margine, y1, terzo, altezza);
    cmdStampa_->setGeometry(margine + terzo + spazio, y1, terzo, altezza);
    cmdGruppi_->setGeometry(margine + 2 * (terzo + spazio), y1, sinistra - 2 * (terzo + spazio), altezza);
    const int mezzo = (sinistra - spazio) / 2;
    cmdPercentuale_->setGeometry(margine, y2, mezzo, altezza);
    cmdResoconto_->setGeometry(margine + mezzo + spazio, y2, sinistra - mezzo - spazio, altezza);
    const int x0 = margine + sinistra + spazio, x1 = x0 + grafico + spazio;
    cmdGrafico_[0]->setGeometry(x0, y2, grafico, altezza);
    cmdGrafico_[1]->setGeometry(x1, y2, larghezza + margine - x1, altezza);
    cmdModifica_->setGeometry(x0, y1, grafico, altezza);
    const int ultimo = larghezza + margine - x1;
    cmdOK_->setGeometry(x1, y1, (ultimo - spazio) * 40 / 100, altezza);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the gap.
    cmdAnnulla_->setGeometry(cmdOK_->geometry().right() + 1 + spazio, y1,
                             x1 + ultimo - cmdOK_->geometry().right() - 1 - spazio, altezza);
    const int cima = y2 + altezza + TwipsInPixel(50);
    // Room for at least two lines of text, or more when the wrapped instructions need it at this
    // width.
    const int etichetta = std::max(2 * fontMetrics().height() + 8, lblIstruzioni_->heightForWidth(larghezza) + 4);
    const int fondo = height() - margine - etichetta;
    // Both grids get the same place, as only one of them is visible at a time.
    grigliaCrono_->setGeometry(margine, cima, larghezza, fondo - cima);
    grigliaResoconto_->setGeometry(margine, cima, larghezza, fondo - cima);
    lblIstruzioni_->setGeometry(margine, fondo, larghezza, etichetta);
    // The chart reaches down to the bottom margin and covers the label, which is empty in that
    // view.
    grafico_->setGeometry(margine, cima, larghezza, height() - margine - cima);
    // Bar columns are fitted to the viewport width and must follow it; the amounts view has fixed
    // widths that a resize must not change.
    if (vista_ == VistaBarre)
        ColonneBarre();
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

bool frmCrono::CaricaGriglia(QString& percorso)
{
    // Messages are shown whatever the outcome, but a damaged file or an error returns false before
    // percorso_ or the view changes. Other outcomes count as loaded, and the window goes to the
    // bar view with the new data.
    Messaggi messaggi;
    const EsitoCaricamento esito = ::CaricaGriglia(griglia_, ModoScambio, percorso, messaggi);
    MostraMessaggi(this, messaggi);
    if (esito == EsitoCaricamento::Danneggiato || esito == EsitoCaricamento::Errore)
        return false;
    percorso_ = percorso;
    ImpostaVistaCrono(VistaBarre);
    RiempieGriglia();
    return true;
}

// The leading :: calls the free function of the same name. The result tells cmdOK_Click whether
// the window may close.
bool frmCrono::SalvaCrono(QString& percorso)
{
    Messaggi messaggi;
    const bool salvato = ::SalvaCrono(griglia_, ModoScambio, percorso, messaggi);
    MostraMessaggi(this, messaggi);
    return salvato;
}

// ---------------------------------------------------------------------------------------------
// The bar view

void frmCrono::RiempieGriglia()
{
    // Rebuilds the shared grid from griglia_ for the bar view. It is needed after the amounts
    // table has been in the grid and after each change of months, parts or groups, as it sets the
    // number of columns and rows again.
    GrigliaFlex& g = *grigliaCrono_;
    g.SetRedraw(false);
    g.clearContents();
    g.SetFixedCols(1);
    g.SetCols(griglia_.Colonne());
    // One row more than the activities, because grid row 0 is the heading; activity r is therefore
    // row r in both griglia_ and the grid.
    g.SetRows(griglia_.Righe() + 1);
    const QStringList intestazione = griglia_.Intestazione();
    for (int c = 0; c < intestazione.size(); ++c) {
        g.SetTextMatrix(0, c, intestazione.at(c));
        if (QTableWidgetItem* e = c > 0 ? g.horizontalHeaderItem(c - 1) : nullptr)
            e->setTextAlignment((c == ColonnaGruppo::Importi || c == ColonnaGruppo::Articoli ? Qt::AlignRight
                                     : c >= ColonnaGruppo::PrimoPeriodo                      ? Qt::AlignHCenter
                                                                                             : Qt::AlignLeft)
                                | Qt::AlignVCenter);
    }
    for (int r = 1; r <= griglia_.Righe(); ++r)
        AggiornaRigaGriglia(r);
    // The widths are set after the columns exist, and before redrawing is switched on again so
    // that the user sees one change only.
    ColonneBarre();
    g.SetRedraw(true);
}

// Copies one row from griglia_ to the grid and overwrites whatever the grid held. Marks not yet
// taken over by CopiaRigaNelContenitore would be lost.
void frmCrono::AggiornaRigaGriglia(int r)
{
    for (int c = 0; c < griglia_.Colonne(); ++c) {
        grigliaCrono_->SetTextMatrix(r, c, griglia_.Cella(r, c));
        // Period cells get colour and centring from ColoraCella, which reads the text just
        // written; the item behind a cell is at (r - 1, c - 1).
        if (c >= ColonnaGruppo::PrimoPeriodo)
            ColoraCella(r, c);
        else if (QTableWidgetItem* e = c > 0 ? grigliaCrono_->item(r - 1, c - 1) : nullptr)
            e->setTextAlignment((c == ColonnaGruppo::Importi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

// A marked period shows as a solid blue bar; an imposed percentage in yellow on it.
void frmCrono::ColoraCella(int r, int c)
{
    GrigliaFlex& g = *grigliaCrono_;
    // Read from the grid and not from griglia_, so that during a drag the colour follows marks
    // that are not yet stored.
    const QString t = g.TextMatrix(r, c);
    if (t.isEmpty()) {
        g.SetCellBackColor(r, c, QColor());
        g.SetCellForeColor(r, c, QColor());
    } else {
        g.SetCellBackColor(r, c, ColoreQB(1));
        // The "X" takes the same colour as its background and disappears into the bar, while a
        // percentage stands out.
        g.SetCellForeColor(r, c, t == QLatin1String("X") ? ColoreQB(1) : ColoreQB(14));
    }
    g.SetCellFontBold(r, c, true);
    if (QTableWidgetItem* e = g.item(r - 1, c - 1))
        e->setTextAlignment(Qt::AlignCenter);
}

// Widths are computed in twips from the parts per month, the number of periods and the visible
// width.
void frmCrono::ColonneBarre()
{
    const QList<int> l =
        LarghezzeColonneCrono(griglia_.PartiMese, griglia_.Periodi(), PixelInTwips(grigliaCrono_->viewport()->width()));
    // A width above zero never rounds down to nothing: it keeps at least 1 pixel. Zero stays zero.
    for (int c = 0; c < l.size() && c < grigliaCrono_->Cols(); ++c)
        grigliaCrono_->SetColWidth(c, l.at(c) > 0 ? std::max(1, TwipsInPixel(l.at(c))) : 0);
}

// Applies interval tokens to one row, or to all rows when riga is not positive. With 8 activities,
// riga 3 handles row 3, riga 0 rows 1 to 8, and riga 12 none, as the loop would run from 12 to 8.
// Empty tokens do nothing.
void frmCrono::ColoreCellaSel(int modo, int riga, const QString& gettoni)
{
    if (gettoni.isEmpty())
        return;
    const int prima = riga > 0 ? riga : 1;
    const int ultima = riga > 0 ? std::min(riga, griglia_.Righe()) : griglia_.Righe();
    for (int r = prima; r <= ultima; ++r) {
        // The token "/" leaves the marks in griglia_ as they are and only refreshes the display.
        if (gettoni != QLatin1String("/"))
            SegnaCelleDaIntervalli(griglia_, r, gettoni);
        // In the other views the shared grid does not show the marks, so only griglia_ is updated.
        if (vista_ != VistaBarre)
            continue;
        // Mode 0 redraws the row from griglia_; other modes just recolour the text of cells
        // already filled, which makes the letters visible on the bars.
        if (modo == 0) {
            AggiornaRigaGriglia(r);
            continue;
        }
        for (int c = ColonnaGruppo::PrimoPeriodo; c < grigliaCrono_->Cols(); ++c)
            if (!grigliaCrono_->TextMatrix(r, c).isEmpty())
                grigliaCrono_->SetCellForeColor(r, c, ColoreQB(14));
    }
}

// The way back from grid to data once a drag has ended. The period cells are stored first, then
// ScriveIntervalli works on the complete row, and the final refresh brings the grid in line with
// griglia_.
void frmCrono::CopiaRigaNelContenitore(int r)
{
    for (int c = ColonnaGruppo::PrimoPeriodo; c < griglia_.Colonne(); ++c)
        griglia_.ImpostaCella(r, c, grigliaCrono_->TextMatrix(r, c));
    ScriveIntervalli(griglia_, r);
    AggiornaRigaGriglia(r);
}

// Phase 0 starts a drag or asks for a percentage, phase 1 extends the drag, phase 2 stores it.
// Between press and release rigaMarcatura_ holds the marked row, and griglia_ keeps the row as it
// was. Outside the bar view all mouse input is ignored.
void frmCrono::MouseGriglia(int fase, Qt::MouseButton pulsante, Qt::MouseButtons pulsanti, QPoint punto)
{
    GrigliaFlex& g = *grigliaCrono_;
    if (vista_ != VistaBarre)
        return;
    if (fase == 0) {
        const int r = g.Row(), c = g.Col();
        // Clicks on the heading or on the descriptive columns mark nothing.
        if (r < 1 || c < ColonnaGruppo::PrimoPeriodo)
            return;
        if (pulsante == Qt::RightButton) {
            // A right click during a left drag first ends the drag and stores its marks, because
            // ImponePercentualeCella looks for the interval in griglia_.
            if (TrascinamentoInCorso(g)) {
                TerminaTrascinamento(g);
                CopiaRigaNelContenitore(rigaMarcatura_);
            }
            ImponePercentualeCella(r, c);
            return;
        }
        if (pulsante != Qt::LeftButton)
            return;
        rigaMarcatura_ = r;
        IniziaTrascinamento(g, r, r, true, true);
        // Colours the pressed cell at once, without waiting for the first movement.
        ColoraCella(r, c);
    } else if (fase == 1) {
        if (!(pulsanti & Qt::LeftButton) || rigaMarcatura_ < 1 || !TrascinamentoInCorso(g))
            return;
        // The drag works on the row where it began, even when the pointer strays to another one.
        SegueTrascinamento(g, punto.x(), punto.y(), rigaMarcatura_, true);
        for (int c = ColonnaGruppo::PrimoPeriodo; c < g.Cols(); ++c)
            if (g.TextMatrix(rigaMarcatura_, c) != griglia_.Cella(rigaMarcatura_, c))
                ColoraCella(rigaMarcatura_, c);
    } else if (pulsante == Qt::LeftButton && rigaMarcatura_ >= 1) {
        TerminaTrascinamento(g);
        CopiaRigaNelContenitore(rigaMarcatura_);
        // With -1 later moves and releases are ignored until a new left press.
        rigaMarcatura_ = -1;
    }
}

// Finds the interval under the cell, highlights it while asking for the percentage, and stores the
// answer in griglia_. A cell outside an interval only brings up the explanation.
void frmCrono::ImponePercentualeCella(int r, int c)
{
    int prima = 0, ultima = 0;
    if (!IntervalloDellaCella(griglia_, r, c, prima, ultima)) {
        MostraMessaggio(this, QMessageBox::Information,
                        QStringLiteral("Con il clic del tasto destro del Mouse è possibile imporre una percentuale di "
                                       "incidenza ad un Intervallo di Lavorazione.\r\nPerchè ciò sia possibile è però "
                                       "necessario fare clic su di esso."));
        return;
    }
    // A temporary highlight in the grid alone; ColoraCella removes it after the input, whether
    // confirmed or cancelled.
    for (int k = prima; k <= ultima; ++k)
        grigliaCrono_->SetCellBackColor(r, k, ColoreQB(12));
    const QString primaCella = griglia_.Cella(r, prima);
    QString prompt = QStringLiteral("\r\nInserire la percentuale che si intende adottare per l'intervallo "
                                    "selezionato. Assegnare Valore nullo per togliere la percentuale imposta.");
    // An imposed percentage is kept in the first cell of the interval. "20" there is offered as
    // the present value, while "X" means that none is imposed and the input starts empty.
    const bool imposta = primaCella != QLatin1String("X") && ValNumero(primaCella) > 0;
    if (imposta)
        prompt += QStringLiteral("\r\n\r\nPercentuale già assegnata pari a = ") + primaCella + QLatin1Char('%');
    QString maschera = QStringLiteral("00");
    const bool confermato = AvviaInput(0, imposta ? primaCella : QString(), prompt, QStringLiteral("Input Percentuale"),
                                       DestinazioneInput::Nessuna(), maschera);
    for (int k = prima; k <= ultima; ++k)
        ColoraCella(r, k);
    if (confermato) {
        Messaggi messaggi;
        ImponePercentuale(griglia_, r, c, int(Input01().Valore()), messaggi);
        MostraMessaggi(this, messaggi);
        AggiornaRigaGriglia(r);
    }
    grigliaCrono_->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Views

void frmCrono::ImpostaVistaCrono(int vista)
{
    // Stored first, since Dispone at the end reads vista_ to decide on the column widths.
    vista_ = vista;
    const bool barre = vista == VistaBarre;
    for (QPushButton* b : {cmdPercentuale_, cmdResoconto_, cmdSalva_, cmdGruppi_})
        b->setEnabled(barre);
    // Narrows what the loop above has set: the groups button also needs a connected editor.
    cmdGruppi_->setEnabled(barre && bool(CollegatiCrono().EditoreGruppi));
    // The settings change the grid: only where the grid shows the marks (in the chart the
    // button writes the chart document).
    cmdModifica_->setEnabled(barre || vista == VistaGrafico);
    // The captions name the view the button leads to, so they must match the branches of
    // cmdGrafico_Click.
    cmdGrafico_[0]->setText(barre ? QStringLiteral("Visualizza Importi") : QStringLiteral("Crono a Barre / Input"));
    cmdGrafico_[1]->setText(vista == VistaGrafico ? QStringLiteral("Visualizza Importi")
                                                  : QStringLiteral("G R A F I C O"));
    const bool resoconto = vista == VistaResoconto;
    // The summary can be left only through the first view button: the chart button, O.K. and
    // Annulla are disabled here, so cmdOK_Click need not deal with that view.
    cmdGrafico_[1]->setEnabled(!resoconto);
    cmdOK_->setEnabled(!resoconto);
    cmdAnnulla_->setEnabled(!resoconto);
    grafico_->setVisible(vista == VistaGrafico);
    // The grid stays visible in the chart view too and is merely covered, which is why the chart
    // is raised below.
    grigliaCrono_->setVisible(!resoconto);
    grigliaResoconto_->setVisible(resoconto);
    if (!resoconto)
        txtLavoratori_->hide();
    lblIstruzioni_->setText(barre ? TestoMarcatura : vista == VistaGrafico ? QString() : TestoScorrimento);
    if (vista == VistaGrafico)
        grafico_->raise();
    Dispone();
}

// Distributes the amounts over the periods and writes the table into the shared grid. The number
// of columns is not set here, so the bar view must have been filled before.
void frmCrono::RiempieImporti()
{
    importi_ = DistribuisceImporti(griglia_, valuta_);
    const QList<QStringList> tabella = importi_.Tabella(griglia_, valuta_);
    GrigliaFlex& g = *grigliaCrono_;
    g.SetRedraw(false);
    g.SetRows(int(tabella.size()) + 1);
    // The last two table rows are totals. With ten rows totali is 8, so indexes 8 and 9 are totals
    // and land in grid rows 9 and 10.
    const int totali = int(tabella.size()) - 2;
    for (int r = 0; r < tabella.size(); ++r) {
        const QStringList& riga = tabella.at(r);
        for (int c = 0; c < riga.size(); ++c) {
            g.SetTextMatrix(r + 1, c, riga.at(c));
            // The descriptive columns of the activities keep the look they had in the bar view.
            if (c < ColonnaGruppo::PrimoPeriodo && r < totali)
                continue;
            const bool totale = r >= totali;
            // The mark in griglia_ decides the colour, not the amount, so the bars remain
            // recognisable behind the figures.
            const bool segnata = !totale && !griglia_.Cella(r + 1, c).isEmpty();
            g.SetCellBackColor(r + 1, c, totale || segnata ? ColoreQB(1) : QColor());
            g.SetCellForeColor(r + 1, c, totale || segnata ? ColoreQB(14) : QColor());
            if (QTableWidgetItem* e = c > 0 ? g.item(r, c - 1) : nullptr)
                e->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // A fixed width that leaves room for the figures; many periods then go beyond the window and
    // have to be scrolled.
    for (int c = ColonnaGruppo::PrimoPeriodo; c < g.Cols(); ++c)
        g.SetColWidth(c, TwipsInPixel(1000));
    g.SetRedraw(true);
}

// Opens the amounts or the chart. The amounts are computed only when coming from the bar view:
// marks cannot be changed in the other two, so importi_ is still current there.
void frmCrono::MostraImporti(int vista)
{
    if (vista_ == VistaBarre)
        RiempieImporti();
    if (vista == VistaGrafico) {
        const DatiGraficoCrono dati = DatiGrafico(griglia_, importi_, valuta_);
        // Without a total there is nothing to draw. The grid already holds the amounts table by
        // now, so the bars are filled in again before returning to them.
        if (dati.totale == 0) {
            MostraMessaggio(this, QMessageBox::Information, MessaggioGraficoSenzaImporti());
            RiempieGriglia();
            ImpostaVistaCrono(VistaBarre);
            return;
        }
        grafico_->Imposta(dati);
    }
    ImpostaVistaCrono(vista);
}

// Button 0 leads from the bars to the amounts, and from any other view back to the bars. Button 1
// opens the chart, or goes from the chart to the amounts.
void frmCrono::cmdGrafico_Click(int indice)
{
    if (indice == 0) {
        if (vista_ == VistaBarre) {
            MostraImporti(VistaImporti);
        } else {
            txtLavoratori_->hide();
            ImpostaVistaCrono(VistaBarre);
            RiempieGriglia();
        }
        return;
    }
    // No refill is needed here, because the amounts table is still in the grid under the chart.
    if (vista_ == VistaGrafico)
        ImpostaVistaCrono(VistaImporti);
    else if (vista_ != VistaResoconto)
        MostraImporti(VistaGrafico);
}

// ---------------------------------------------------------------------------------------------
// The summary

bool frmCrono::RiempieResoconto()
{
    // Computes the summary and fills its grid. On failure the messages are shown, the grid is left
    // as it was, and false sends the caller back to the bars.
    Messaggi messaggi;
    if (!CalcolaResoconto(griglia_, resoconto_, messaggi)) {
        MostraMessaggi(this, messaggi);
        return false;
    }
    GrigliaFlex& g = *grigliaResoconto_;
    g.SetRedraw(false);
    g.clearContents();
    g.SetFixedCols(1);
    const QList<QStringList> tabella = resoconto_.Tabella(valuta_);
    // Must precede the cells: it sets the number of columns and the heading alignments that the
    // loop copies.
    ImpostaFormatoGriglia(g, resoconto_.Formato());
    g.SetRows(int(tabella.size()) + 1);
    for (int r = 0; r < tabella.size(); ++r)
        for (int c = 0; c < tabella.at(r).size() && c < g.Cols(); ++c) {
            g.SetTextMatrix(r + 1, c, tabella.at(r).at(c));
            if (QTableWidgetItem* e = c > 0 ? g.item(r, c - 1) : nullptr) {
                const QTableWidgetItem* t = g.horizontalHeaderItem(c - 1);
                e->setTextAlignment(t ? Qt::Alignment(t->textAlignment()) : Qt::AlignLeft | Qt::AlignVCenter);
            }
            // White marks the cells that can be edited, column 4 of all rows but the last. With
            // nine table rows, r from 0 to 7 qualifies and the totals row does not.
            if (r + 1 < tabella.size() && c == 4)
                g.SetCellBackColor(r + 1, c, Qt::white);
            if (c == 5)
                g.SetCellBackColor(r + 1, c, ColoreQB(11));
        }
    g.SetColWidth(0, TwipsInPixel(3500));
    // Fits every third column from 8 on, that is 8, 11, 14 and so on; the Qt call wants the view
    // column, one less than the grid column.
    for (int c = 8; c < g.Cols(); c += 3)
        g.resizeColumnToContents(c - 1);
    // Column 1 borrows the width of column 8, so this has to follow the fitting above.
    g.SetColWidth(1, g.ColWidth(8));
    g.SetRedraw(true);
    return true;
}

// The view is switched before the editor is requested, because MostraEditorLavoratori hides the
// editor unless the summary is the current view.
void frmCrono::cmdResoconto_Click()
{
    if (!RiempieResoconto()) {
        ImpostaVistaCrono(VistaBarre);
        return;
    }
    ImpostaVistaCrono(VistaResoconto);
    grigliaResoconto_->SetRow(1);
    grigliaResoconto_->SetCol(4);
    MostraEditorLavoratori();
}

// Puts the editor on the workers cell of the current row, or hides it on the heading and on the
// totals. With ten grid rows, rows 1 to 8 are editable and row 9 is not.
void frmCrono::MostraEditorLavoratori()
{
    GrigliaFlex& g = *grigliaResoconto_;
    if (vista_ != VistaResoconto || g.Row() < 1 || g.Row() >= g.Rows() - 1) {
        txtLavoratori_->hide();
        return;
    }
    // A click anywhere in a row brings the editor to column 4.
    g.SetCol(4);
    MostraEditor(g, txtLavoratori_, true);
}

// Called at each keystroke. Grid row 1 is righe[0], so with eight entries rows 1 to 8 are accepted
// and the totals row 9 is refused. The man-days are worked out again straight away.
void frmCrono::ScriveLavoratori(int riga, const QString& testo)
{
    if (riga < 1 || riga > resoconto_.righe.size())
        return;
    resoconto_.righe[riga - 1].lavoratori = testo;
    grigliaResoconto_->SetTextMatrix(riga, 4, testo);
    AggiornaUominiGiorno();
}

// One changed number also alters the total, so column 5 is rewritten in full; the total goes in
// the row after the last entry.
void frmCrono::AggiornaUominiGiorno()
{
    CalcolaUominiGiorno(resoconto_, griglia_);
    for (int r = 0; r < resoconto_.righe.size(); ++r)
        grigliaResoconto_->SetTextMatrix(r + 1, 5, TestoUominiGiorno(resoconto_.righe.at(r).uominiGiorno));
    grigliaResoconto_->SetTextMatrix(int(resoconto_.righe.size()) + 1, 5,
                                     TestoUominiGiorno(resoconto_.totaleUominiGiorno));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void frmCrono::cmdSalva_Click()
{
    // Saves and stays open whatever the result, unlike O.K.
    QString percorso;
    SalvaCrono(percorso);
}

void frmCrono::cmdStampa_Click()
{
    // The document follows the view on screen, with the bars as the default. In the chart view
    // cmdModifica_Click also ends up here.
    TipoStampaCrono tipo = TipoStampaCrono::Barre;
    switch (vista_) {
    case VistaImporti: tipo = TipoStampaCrono::Importi; break;
    case VistaGrafico: tipo = TipoStampaCrono::Grafico; break;
    case VistaResoconto: tipo = TipoStampaCrono::Resoconto; break;
    default: break;
    }
    DatiStampaCrono dati;
    // A pointer to the member, not a copy, so the document is made from the current data, saved or
    // not.
    dati.griglia = &griglia_;
    dati.valuta = valuta_;
    // Job data are read only when a bill is open: a current slot and a path that is not empty.
    dati.computoAperto = SlotCorrente > 0 && !PercorsoComputo().isEmpty();
    if (dati.computoAperto)
        dati.lavoro = DatiLavoroDelComputo(PercorsoComputo());
    QString temporaneo;
    int pagine = 0;
    Messaggi messaggi;
    const bool scritto = ::StampaCrono(tipo, dati, temporaneo, pagine, messaggi);
    MostraMessaggi(this, messaggi);
    // The document is offered only if it was written; the temporary path has been filled in by
    // then.
    if (scritto)
        OffreDocumento(this, temporaneo, DefinitivoCrono(tipo), tipo == TipoStampaCrono::Grafico);
}

void frmCrono::cmdGruppi_Click()
{
    if (!CollegatiCrono().EditoreGruppi)
        return;
    {
        const ConservaModoScambio conserva;
        // The editor receives griglia_ itself and may change rows as well as amounts, hence the
        // complete refill afterwards.
        CollegatiCrono().EditoreGruppi(this, griglia_);
    }
    RiempieGriglia();
}

void frmCrono::cmdModifica_Click()
{
    if (vista_ == VistaGrafico) {
        cmdStampa_Click();
        return;
    }
    if (vista_ != VistaBarre)
        return;
    frmIndice selettore(this);
    // The order matters: positions 0, 1 and 2 are the values of voce tested below and in
    // CambiaImpostazione.
    selettore.Lista()->addItems({QStringLiteral("Cambia il Numero dei Mesi"),
                                 QStringLiteral("Cambia il Numero delle Parti per Mese"),
                                 QStringLiteral("Azzera Tutto")});
    // Declared outside the block because conserva must go out of scope before the rest runs, while
    // the chosen row is still needed.
    int voce = -1;
    {
        const ConservaModoScambio conserva;
        ModoScambio = Modo::Crono;
        selettore.Prepara(ModoScambio);
        EseguiDialogo(selettore);
        voce = selettore.Lista()->currentRow();
    }
    // An empty answer means that the selector was left without a choice, even if a row is current.
    if (selettore.RispostaSelettore.isEmpty() || voce < 0 || voce > 2)
        return;
    // Months and parts replace this value with the number entered; the reset goes on with 1, which
    // CambiaImpostazione ignores for entry 2.
    int valore = 1;
    if (voce < 2) {
        QString maschera = voce == 0 ? QStringLiteral("000") : QStringLiteral("00");
        const bool mesi = voce == 0;
        if (!AvviaInput(0, QString::number(mesi ? griglia_.MesiCrono : griglia_.PartiMese),
                        mesi ? QStringLiteral("Inserire il numero dei mesi richiesti per la realizzazione dell'opera.")
                             : QStringLiteral("Inserire il numero delle parti in cui dividere ogni mese (al massimo "
                                              "30)."),
                        mesi ? QStringLiteral("Modifica Numero Mesi") : QStringLiteral("Frazionamento Mese"),
                        DestinazioneInput::Nessuna(), maschera))
            return;
        // An empty result means that the number was not accepted, and nothing changes.
        const QString scelta = frmIndice::ImpostaCrono(voce, int(Input01().Valore()));
        if (scelta.isEmpty())
            return;
        valore = scelta.toInt();
    } else if (!ChiedeConferma(this,
                               QStringLiteral("Attenzione ! questa operazione elimina definitivamente il file in cui "
                                              "sono stati salvati i dati relativi al crono programma e svuota la "
                                              "griglia.\r\nContinuare ?"))) {
        return;
    }
    CambiaImpostazione(voce, valore);
}

// Applies the setting to griglia_ and rebuilds the grid only if something changed, as a new number
// of months or parts alters the columns.
void frmCrono::CambiaImpostazione(int voce, int valore)
{
    Messaggi messaggi;
    bool cambiato = false;
    if (voce == 0)
        cambiato = CambiaMesi(griglia_, valore, messaggi);
    else if (voce == 1)
        cambiato = CambiaParti(griglia_, valore, messaggi);
    else if (voce == 2)
        cambiato = AzzeraCrono(griglia_, percorso_.isEmpty() ? PercorsoRaggruppamento(Modo::Crn) : percorso_, messaggi);
    MostraMessaggi(this, messaggi);
    if (cambiato)
        RiempieGriglia();
}

void frmCrono::cmdOK_Click()
{
    // From the amounts or the chart the window first returns to the bars, as a click on the first
    // view button would do.
    if (vista_ == VistaImporti || vista_ == VistaGrafico)
        cmdGrafico_Click(0);
    QString percorso;
    // If saving fails the window stays open, so the work is not lost.
    if (!SalvaCrono(percorso))
        return;
    // Cleared only after the save, which must still see the real number of parts per month.
    griglia_.PartiMese = 0;
    accept();
}

// Closes without saving; changes since the last save are dropped with the window.
void frmCrono::cmdAnnulla_Click()
{
    griglia_.PartiMese = 0;
    reject();
}

// Only explains the procedure; the percentage itself is assigned by a right click on the grid,
// through MouseGriglia.
void frmCrono::cmdPercentuale_Click()
{
    MostraMessaggio(this, QMessageBox::Information,
                    QStringLiteral("Per Assegnare una percentuale ad un Intervallo di Lavorazione, occorre "
                                   "selezionarlo cliccando su di esso con il tasto destro del mouse"));
}

// ---------------------------------------------------------------------------------------------

void MostraCrono(QWidget* genitore)
{
    // Declared before the window, so it is destroyed after it. ModoScambio has to be set before
    // CaricaGriglia, which passes it to the loader.
    const ConservaModoScambio conserva;
    ModoScambio = Modo::Crn;
    frmCrono finestra(genitore);
    finestra.setWindowState(Qt::WindowMaximized);
    QString percorso;
    // If loading fails the user has already seen the messages, and the window is not opened.
    if (!finestra.CaricaGriglia(percorso))
        return;
    EseguiDialogo(finestra);
}

// Builds a window with sample data and no file. 6 months of 5 parts give 30 periods, so the
// offsets inicio and fine run from 0 to 29, both included: 0 to 2 marks three periods. The window
// has no parent and belongs to the caller.
frmCrono* frmCrono::Esempio(int vista)
{
    auto* f = new frmCrono;
    GrigliaRaggruppamento& g = f->griglia_;
    g.MesiCrono = 6;
    g.PartiMese = 5;
    const struct {
        const char* attivita;
        const char* importo;
        int inizio, fine;
    } righe[] = {
        {"ALLESTIMENTO CANTIERE", "4.500,00", 0, 2},          {"Scavo di sbancamento", "18.250,00", 2, 7},
        {"Getto opere di fondazione", "42.780,50", 6, 12},    {"Strutture in elevazione", "96.420,00", 11, 20},
        {"Tompagni esterni e tramezzi", "31.900,00", 18, 24}, {"Impianti elettrici e idrici", "27.300,00", 16, 27},
        {"Pavimentazioni e rifiniture", "38.650,00", 22, 29}, {"SMONTAGGIO CANTIERE", "3.200,00", 28, 29},
    };
    for (const auto& r : righe) {
        g.AggiungeRiga(QString::fromUtf8(r.attivita));
        // AggiungeRiga appends at the end, so Righe() is the number of the row just added.
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi, QString::fromUtf8(r.importo));
        for (int k = r.inizio; k <= r.fine; ++k)
            g.ImpostaCella(g.Righe(), ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
        // Varies the workers between 2 and 5: row 1 gets 3, row 3 gets 5 and row 4 gets 2.
        g.ImpostaLavoratori(g.Righe(), QString::number(2 + g.Righe() % 4));
    }
    // A second interval with an imposed share.
    g.ImpostaCella(4, ColonnaGruppo::PrimoPeriodo + 24, QStringLiteral("20"));
    g.ImpostaCella(4, ColonnaGruppo::PrimoPeriodo + 25, QStringLiteral("X"));
    // Runs once all the cells are in place, so that row 4 is written with both of its intervals.
    for (int r = 1; r <= g.Righe(); ++r)
        ScriveIntervalli(g, r);
    // The bars are filled first even for the other views, since MostraImporti relies on the
    // columns set here.
    f->RiempieGriglia();
    if (vista == VistaImporti || vista == VistaGrafico)
        f->MostraImporti(vista);
    else if (vista == VistaResoconto)
        f->cmdResoconto_Click();
    return f;
}

namespace {
// The lambda is called at once, so the four registrations run at program start; each factory
// builds its window only when it is called.
[[maybe_unused]] const bool registrateCrono = [] {
    RegistraFinestra(QStringLiteral("frmCrono"), []() -> QWidget* { return frmCrono::Esempio(frmCrono::VistaBarre); });
    RegistraFinestra(QStringLiteral("frmCrono.Importi"),
                     []() -> QWidget* { return frmCrono::Esempio(frmCrono::VistaImporti); });
    RegistraFinestra(QStringLiteral("frmCrono.Grafico"),
                     []() -> QWidget* { return frmCrono::Esempio(frmCrono::VistaGrafico); });
    RegistraFinestra(QStringLiteral("frmCrono.Resoconto"),
                     []() -> QWidget* { return frmCrono::Esempio(frmCrono::VistaResoconto); });
    return true;
}();
} // namespace
