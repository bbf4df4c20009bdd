#pragma once
// A header that keeps what each title measured: a list's layout asks the header's height again
// whenever its sections were hidden or sized since the last one (a chapter opened, an article
// reached), and every title was shaped anew each time, a good part of the side panel's work on
// a chapter change. A title is measured by the standard header and kept with everything the
// measure reads (text, type, sort indicator, elide mode, style); a change of style, type or
// direction forgets them all. A title with an icon or a size of its own is left to the header.

#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QSize>
#include <QString>

class IntestazioneRicordata : public QHeaderView {
public:
    // As the header a QTableView makes for itself: clickable, its current section highlighted.
    explicit IntestazioneRicordata(Qt::Orientation verso, QWidget* genitore = nullptr);

    // Every title measured anew, as a plain header does (tests, to compare).
    static void SenzaMemoria(bool si);
    // How many titles the standard header measured (for tests).
    qsizetype Misurate() const { return misurate_; }

protected:
    QSize sectionSizeFromContents(int sezione) const override;
    bool event(QEvent* evento) override;

private:
    struct MisuraTitolo {
        QString testo;
        // The title's own type made bold; none when the header's own (fontIntestazione_).
        bool fontProprio = false;
        QFont font;
        bool ordine = false;
        Qt::TextElideMode taglio = Qt::ElideNone;
        Qt::Orientation verso = Qt::Horizontal;
        const QStyle* stile = nullptr;
        QSize misura;
    };
    mutable QList<MisuraTitolo> misure_;
    // The header's own type the measures without a type of their own were taken in.
    mutable QFont fontIntestazione_;
    mutable qsizetype misurate_ = 0;
    static bool senzaMemoria_;
};
