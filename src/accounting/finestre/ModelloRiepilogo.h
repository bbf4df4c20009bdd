#pragma once
// The summary's grid model: the rows of the view in the ordering chosen, or the grouping per
// article, with the colours of title, total and excess rows and the date or note column of the
// modes "note" and "date". Painted only where visible; nothing is copied per row.

#include "accounting/NoteDateRiepilogo.h"
#include "accounting/RiepilogoArticoli.h"
#include "accounting/VistaRiepilogo.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <vector>

// What a cell of the grid shows: its text, its colours (invalid: the grid's own), bold type and
// alignment.
struct CellaRiepilogo {
    QString testo;
    QColor sfondo;
    QColor primo;
    bool grassetto = false;
    Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter;
};

class ModelloRiepilogo : public QAbstractTableModel {
public:
    explicit ModelloRiepilogo(const VistaRiepilogo& vista, QObject* genitore = nullptr);

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

    // The rows shown: built rows of the view in this order.
    void ImpostaOrdine(std::vector<int> ordine);
    // The grouping per article shown instead (nullptr: the view).
    void ImpostaArticoli(const GrigliaPerArticoli* griglia);
    bool ArticoliMostrati() const { return articoli_ != nullptr; }
    void ImpostaNoteDate(const ModificheNoteDate* modifiche) { noteDate_ = modifiche; }
    void ImpostaSomma(const QSet<int>* segnate) { segnate_ = segnate; }
    void ImpostaRigoIniziale(int rigaVista) { rigoIniziale_ = rigaVista; }
    // The item already referred to, its text in bold (VoceEvidenziata).
    void ImpostaEvidenziata(int rigaVista) { evidenziata_ = rigaVista; }
    void ImpostaIntestazione13(const QString& testo) { intestazione13_ = testo; }
    // A cell changed outside (an edit, a mark).
    void AggiornaRiga(int riga);
    void AggiornaTutto();

    // The built row of the view that model row r stands for (-1 none); for a total row of the
    // grouping the group's last item.
    int RigaVista(int r) const;
    // The model row of a built row (-1 when not shown).
    int RigaModello(int rigaVista) const;
    bool Titolo(int r) const;
    bool Totale(int r) const;
    bool Eccedenza(int r) const;
    // The cell as the grid holds it (fills and group endings included).
    QString Testo(int r, int colonna) const;
    // The cell as the grid shows it; the item roles of data() read it too.
    CellaRiepilogo Cella(int r, int colonna) const;
    // What the cells of model row r share (its kind, its colours' reasons), read once for the
    // whole row by the painter.
    struct RigaRiepilogo {
        int r = -1;
        int vista = -1; // RigaVista(r)
        bool titolo = false, totale = false, eccedenza = false;
        bool iniziale = false;    // the worksheet's item: article and N.P. on red
        bool evidenziata = false; // the item already referred to: its text in bold
        bool grassetto = false;   // grouped by article: quantity and amount in bold
        // Whether the cells of row o are composed as this row's from the same stored texts.
        bool ComeRiga(const RigaRiepilogo& o) const
        {
            return titolo == o.titolo && totale == o.totale && eccedenza == o.eccedenza && iniziale == o.iniziale
                && evidenziata == o.evidenziata && grassetto == o.grassetto;
        }
    };
    RigaRiepilogo Riga(int r) const;
    // Cella for the painter, which shows the text at once: where it can, the text is read in
    // place (QString::fromRawData) and prestito is set; such a text is copied before it is kept.
    CellaRiepilogo CellaDipinta(const RigaRiepilogo& riga, int colonna, bool& prestito) const;
    // The stored text CellaDipinta reads the cell from in place (before what it shows of it is
    // cut), when it reads it so; else false. Cells of rows alike (RigaRiepilogo::ComeRiga) read
    // from the same characters are the same cell.
    bool TestoInPosto(const RigaRiepilogo& riga, int colonna, QStringView& testo) const;
    // CellaDipinta for the cell whose text TestoInPosto read.
    CellaRiepilogo CellaDipinta(const RigaRiepilogo& riga, int colonna, QStringView letto) const;
    CellaRiepilogo CellaDipinta(int r, int colonna, bool& prestito) const
    {
        return CellaDipinta(Riga(r), colonna, prestito);
    }
    // The texts of row r asked of memory ahead of CellaDipinta.
    void PrelevaRiga(int r) const;
    const VistaRiepilogo& Vista() const { return vista_; }

private:
    CellaRiepilogo Compone(const RigaRiepilogo& riga, int colonna, bool prestare, bool& prestito,
                           const QStringView* letto = nullptr) const;

    const VistaRiepilogo& vista_;
    std::vector<int> ordine_;
    std::vector<int> posto_; // built row → model row
    const GrigliaPerArticoli* articoli_ = nullptr;
    const ModificheNoteDate* noteDate_ = nullptr;
    const QSet<int>* segnate_ = nullptr;
    int rigoIniziale_ = -1;
    int evidenziata_ = -1;
    QString intestazione13_;
};

// The captions of the view's columns (25: the item table's and the position column).
QStringList IntestazioniRiepilogo();
