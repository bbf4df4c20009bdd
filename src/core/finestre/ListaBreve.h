#pragma once
// A short read-only list that looks and answers as a GrigliaFlex does (same pixels, same keys,
// clicks and signals) without being an item view: building a QTableWidget costs some two
// million instructions, most of them in its headers' and selection model's string connects,
// and a window that opens often pays that for every list it holds. The fixed row and column
// are painted as GrigliaFlex's headers are, by the same style calls; the current cell and the
// one selected cell follow the rules Qt's single-selection table follows.

#include "core/finestre/GrigliaVisibile.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QList>
#include <QStyleOption>
#include <functional>

class ListaBreveIntestazione;
class QStyleOptionHeader;

class ListaBreve : public QAbstractScrollArea, public GrigliaVisibile {
    Q_OBJECT
public:
    ListaBreve(int righe, int colonne, int righeFisse = 1, int colonneFisse = 1, QWidget* genitore = nullptr);
    ~ListaBreve() override;

    void SetFixedCols(int colonne) override;
    void SetTopRow(int riga) override;
    void SetRowHeight(int riga, int altezza) override;
    void SetColWidth(int colonna, int larghezza) override;
    QColor CellBackColor(int riga, int colonna) const override;
    void SetCellBackColor(int riga, int colonna, const QColor& colore) override;
    QColor CellForeColor(int riga, int colonna) const override;
    void SetCellForeColor(int riga, int colonna, const QColor& colore) override;
    bool CellFontBold(int riga, int colonna) const override;
    void SetCellFontBold(int riga, int colonna, bool grassetto) override;

    // The fixed cells' ground, as a GrigliaFlex's headers take it from a style sheet on their
    // sections ("QHeaderView::section { background-color: ... }"); invalid for the style's own.
    void ImpostaFondoFisse(const QColor& colore);
    QColor FondoFisse() const { return fondoFisse_; }
    // The fixed column (the row captions) and the caption row as widgets: null when hidden.
    QWidget* IntestazioneRighe() const;
    QWidget* IntestazioneColonne() const;

    // The wheel: one call per notch, as GrigliaFlex's. Without a handler one row per notch.
    std::function<void(ListaBreve& lista, int rotazione, Qt::KeyboardModifiers tasti, QPoint punto)> MouseWheel;

signals:
    void RowColChange();
    void Scroll();
    void MouseDown(Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti, QPoint punto);
    void MouseMove(Qt::MouseButtons pulsanti, Qt::KeyboardModifiers tasti, QPoint punto);
    void MouseUp(Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti, QPoint punto);

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override { GiraRotellina(evento); }
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void timerEvent(QTimerEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    friend class ListaBreveIntestazione;
    struct Cella {
        QString testo; // null: no text was ever set (nothing to display)
        QColor sfondo;
        QColor primoPiano;
        bool conCarattere = false; // bold set or cleared at least once
        bool grassetto = false;
    };
    static Cella CellaConTesto(const QString& testo)
    {
        Cella c;
        c.testo = testo;
        return c;
    }
    // A cell of the model (the rows and columns under the headers), or -1, -1.
    struct Indice {
        int r = -1;
        int c = -1;
        bool Valido() const { return r >= 0 && c >= 0; }
        bool operator==(const Indice&) const = default;
    };
    enum class Mossa { Su, Giu, Sinistra, Destra, Prossima, Inizio, Fine, PaginaSu, PaginaGiu };

    int RigheModello() const final { return righe_; }
    int ColonneModello() const final { return colonne_; }
    void ImpostaRigheModello(int righe) final;
    void ImpostaColonneModello(int colonne) final;
    void InserisceRigaModello(int r) final { InserisceRighe(r, 1); }
    void RimuoveRigaModello(int r) final { RimuoveRighe(r, 1); }
    void SpostaIntestazione(Qt::Orientation verso, bool inIntestazione) final;
    void AggiornaFisse() final { AggiornaGeometrie(); }
    QString TestoCella(int riga, int colonna) const final;
    void ImpostaTestoCella(int riga, int colonna, const QString& testo) final;
    int AltezzaRigaIntestazione() const final;
    int LarghezzaColonnaIntestazione() const final;
    QPoint OrigineIntestazioni() const final;
    void ImpostaCorrenteModello(int r, int c) final;
    void AvvisaCambioCorrente() final { emit RowColChange(); }
    bool Rotellina(int rotazione, Qt::KeyboardModifiers tasti, QPoint punto) final
    {
        return ChiamaMouseWheel(*this, rotazione, tasti, punto);
    }

    // The cell of a grid position (headers included); null outside.
    Cella* CellaDi(int riga, int colonna);
    const Cella* CellaDi(int riga, int colonna) const;

    // The model's rows and columns: inserted or removed, with the current and selected cell
    // following them as a selection model's do.
    void InserisceRighe(int inizio, int quante);
    void RimuoveRighe(int inizio, int quante);
    void InserisceColonne(int inizio, int quante);
    void RimuoveColonne(int inizio, int quante);
    // The current cell moved (the selection model's currentChanged).
    void CambiaCorrente(Indice nuovo);

    // Geometry: sizes of shown rows and columns, their positions in the content.
    int AltezzaRiga(int r) const final { return righeNascoste_[r] ? 0 : altezze_[r]; }
    int LarghezzaColonna(int c) const final { return colonneNascoste_[c] ? 0 : larghezze_[c]; }
    int PosizioneRiga(int r) const;
    int PosizioneColonna(int c) const;
    int LunghezzaRighe() const;
    int LunghezzaColonne() const;
    int RigaInPunto(int yViewport) const final; // -1 outside
    int ColonnaInPunto(int xViewport) const final;
    int RigaVista(int r) const final; // in the viewport
    int ColonnaVista(int c) const final;
    bool IntestazioneRigheVisibile() const { return colonneFisse_ > 0 && !intestazioneColonnaNascosta_; }
    bool IntestazioneColonneVisibile() const { return righeFisse_ > 0 && !intestazioneRigaNascosta_; }
    int LarghezzaIntestazioneRighe() const;
    int AltezzaIntestazioneColonne() const;
    void AggiornaGeometrie();
    void ScorreA(Indice indice);

    // Painting.
    QStyleOptionViewItem OpzioneVista() const;
    void DisegnaCella(QPainter& pittore, const QStyleOptionViewItem& base, int r, int c) const;
    void DisegnaIntestazione(QPainter& pittore, const ListaBreveIntestazione& intestazione, const QRect& area) const;
    QSize MisuraSezione(Qt::Orientation verso, int sezione) const;

    // Keys, search and mouse, as Qt's table does them.
    Indice MuoveCursore(Mossa mossa, Qt::KeyboardModifiers tasti);
    bool CellaValida(int r, int c) const { return r >= 0 && c >= 0 && r < righe_ && c < colonne_; }
    // Fixed rows beyond the caption row are cells that can be current but never selected.
    bool Selezionabile(int r) const { return r >= righeFisse_ - OffsetRighe(); }
    void CercaDaTastiera(const QString& testo);
    Indice IndiceInPunto(QPoint puntoViewport) const;
    void MouseIntestazione(ListaBreveIntestazione& intestazione, QMouseEvent* evento);
    // The section whose edge is at pos in a fixed column or row (the one sized by dragging), or -1.
    int BordoSezione(const ListaBreveIntestazione& intestazione, int pos) const;
    // A double click on an edge fits that row (column) to its contents, as Qt's table does.
    void DoppioClicIntestazione(const ListaBreveIntestazione& intestazione, QMouseEvent* evento);
    // What a cell's text, font and colours give the style's option.
    void RuoliCella(QStyleOptionViewItem& opzione, const Cella& cella) const;

    int righe_ = 0; // the model's rows (under the caption row)
    int colonne_ = 0;
    QList<QList<Cella>> celle_;        // [model row][model column]
    QList<Cella> intestazioniRighe_;   // the fixed column's texts, one per model row
    QList<Cella> intestazioniColonne_; // the caption row's, one per model column
    QList<int> altezze_;
    QList<bool> righeNascoste_;
    QList<int> larghezze_;
    QList<bool> colonneNascoste_;
    int altezzaPredefinita_ = AltezzaRigaPredefinita;
    int larghezzaIntestazioneRighe_ = -1; // fixed width, -1 = as wide as its texts ask
    int altezzaIntestazioneColonne_ = -1;
    ListaBreveIntestazione* intestazioneRighe_ = nullptr;
    ListaBreveIntestazione* intestazioneColonne_ = nullptr;
    QColor fondoFisse_;
    bool aggiornando_ = false;
    // The fixed column's width its texts ask (kept as rows are added one by one), -1 unknown.
    mutable int larghezzaTesti_ = -1;

    Indice corrente_;
    Indice selezionata_;
    bool correnteImpostata_ = false;
    bool scorriAllaComparsa_ = false;
    bool autoScorrimento_ = true;
    QString ricerca_;
    QElapsedTimer tempoRicerca_;
    Indice premuto_;
    bool nessunaSelezioneAllaPressione_ = false;
    QBasicTimer scorrimentoRitardato_;
};
