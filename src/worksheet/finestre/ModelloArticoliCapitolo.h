#pragma once
// The article list of the main window's side panel as a model over the bill's item table: one
// row per item of the chapter shown, its cells read from the table when the view paints them.
// A commit changes only cells of the items already listed, so a refresh over the same items
// tells the view which of its rows changed (none when the cursor only moved) and nothing is
// rebuilt; a different set of items (another chapter, an article added or removed) changes
// every row, adding or taking off rows at the end (the columns stay). Column 1 shows the new-price
// number without its "Np", column 12 the user's "X" marks, kept by the list.

#include "core/TabellaVoci.h"
#include "core/finestre/DelegatoTestiSempliciModello.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <limits>
#include <vector>

class TabellaVoci;

class ModelloArticoliCapitolo : public QAbstractTableModel, public ModelloCelleSemplici {
    Q_OBJECT
public:
    static constexpr int ColonnaSegno = 12;

    explicit ModelloArticoliCapitolo(const TabellaVoci& voci, QObject* genitore = nullptr);

    // Items primo … ultimo listed (none when ultimo < primo). The same items again: their rows
    // are signalled as changed; other items: every row changes and the marks are cleared.
    // Only the rows whose cells differ from the last refresh are signalled, looked for among
    // rows daRiga … aRiga and in columns daColonna … aColonna (those in sight: the others are
    // read anew when scrolled into it); a row not known in sight yet is signalled once, and so
    // is every row in sight when other columns come into it.
    void Aggiorna(int primo, int ultimo, int daRiga = 0, int aRiga = std::numeric_limits<int>::max(), int daColonna = 0,
                  int aColonna = NumeroColonneVoci - 1);
    // Row riga painted whole in its columns daColonna … aColonna (those in sight), from the
    // table as it stands now: a row not known yet is known from now on, as painted (not
    // signalled again at the next refresh); other columns than the refreshes looked at become
    // the ones they look at, every other row unknown in them.
    void RigaDipinta(int riga, int daColonna, int aColonna);
    // Whether the refreshes look at columns daColonna … aColonna.
    bool ColonneNote(int daColonna, int aColonna) const { return daColonna == daColonna_ && aColonna == aColonna_; }
    bool RigaNota(int riga) const
    {
        return riga >= 0 && static_cast<size_t>(riga) < firmeNote_.size() && firmeNote_[static_cast<size_t>(riga)];
    }
    // The marks cleared, as when a chapter is opened.
    void SvuotaSegni();

    int PrimaVoce() const { return primo_; }
    int Voci() const { return static_cast<int>(segni_.size()); }
    // Item of list row riga (from 0), 0 when none; list row of an item, -1 when not listed.
    int VoceDellaRiga(int riga) const;
    int RigaDellaVoce(int voce) const;
    // The texts of a row as the view shows them (24 cells).
    QStringList Riga(int riga) const;
    QString Cella(int riga, int colonna) const;

    bool Segnata(int riga) const { return riga >= 0 && riga < segni_.size() && segni_.at(riga); }
    void InverteSegno(int riga);
    // 1 every row marked, 2 none, 3 each mark inverted ("Selezioni").
    void Selezione(int modo);

    // The highlighted row (yellow ground in columns 0 to 11 and 14), -1 none.
    int Evidenziata() const { return evidenziata_; }
    void Evidenzia(int riga);

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    // Every cell at once: its text, alignment and colours, as data() gives them.
    bool ContenutoCella(const QModelIndex& indice, ContenutoCellaSemplice& cella) const override;

private:
    void RigaCambiata(int riga);
    // Yellow ground: the mark column always, the highlighted article over its shown columns;
    // both in black.
    bool FondoGiallo(int riga, int colonna) const;
    bool TestoNero(int riga, int colonna) const { return colonna == ColonnaSegno || riga == evidenziata_; }
    // The columns in sight set, clamped to the table's; a change forgets the rows known.
    void ColonneInVista(int daColonna, int aColonna);
    // A digest of the item's cells in the table (columns daColonna_ … aColonna_), to tell
    // which rows a refresh changed.
    size_t FirmaRiga(int riga) const;

    const TabellaVoci& voci_;
    int primo_ = 1;
    QList<bool> segni_;
    std::vector<size_t> firme_;
    // Whether firme_ holds what the list shows of the row (rows out of sight are forgotten).
    std::vector<bool> firmeNote_;
    // The table as every known digest was taken from it, while firmeDa_ is valid: a row known
    // then is the same row while the table is unchanged, and is not digested again (a move of
    // the cursor writes nothing).
    RevisioneTabella firmeDa_;
    bool firmeDaValide_ = false;
    // Every row just made unknown: firmeDa_ from the table as it stands.
    void DigestiDaQui();
    // The columns the digests cover (those in sight at the last refresh): the long texts beyond
    // the list's width are not read at every move of the cursor.
    int daColonna_ = 0, aColonna_ = NumeroColonneVoci - 1;
    int evidenziata_ = -1;
    QStringList intestazioni_;
    QList<Qt::Alignment> allineamenti_;
};
