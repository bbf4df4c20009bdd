#pragma once
// The summary's grid: a table view whose visible cells are painted in one pass straight from
// the model's cells (no style option, delegate or variant per cell). Each text is laid out once
// for its type and the width of its cell, cut with "…" when it does not fit, and kept: a page
// scrolled into sight lays out only the texts it has not shown before, a page shown again none.
// Selection, current row, keys, mouse and scrolling stay the table view's own.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QTableView>
#include <vector>

class ModelloRiepilogo;

class GrigliaRiepilogo : public QTableView {
public:
    explicit GrigliaRiepilogo(QWidget* genitore = nullptr);

    // The model shown and read (also the view's model).
    void ImpostaModello(ModelloRiepilogo* modello);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    struct ChiaveTestoRiepilogo {
        bool grassetto;
        int larghezza;
        QString testo;
        bool operator==(const ChiaveTestoRiepilogo& o) const
        {
            return grassetto == o.grassetto && larghezza == o.larghezza && testo == o.testo;
        }
        friend size_t qHash(const ChiaveTestoRiepilogo& k, size_t seme = 0)
        {
            return qHashMulti(seme, k.grassetto, k.larghezza, k.testo);
        }
    };

    // The text as the cell shows it, laid out for the plain or bold type in larghezza pixels.
    const QStaticText& TestoComposto(bool grassetto, int larghezza, const QString& testo);
    // The characters of testo that can matter in larghezza pixels: a long text is laid out
    // only a little past where the cell ends.
    qsizetype CaratteriUtili(bool grassetto, int larghezza, const QString& testo);
    void AzzeraTesti();

    ModelloRiepilogo* modello_ = nullptr;
    QFont fonts_[2];
    // Widths of the Latin-1 characters in each type, measured on first use (< 0: not yet).
    std::vector<double> avanzamenti_[2];
    QHash<ChiaveTestoRiepilogo, QStaticText> testi_;
};
