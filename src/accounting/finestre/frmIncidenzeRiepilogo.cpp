// The summary's own incidence table: each article of the grouping per article with its share
// of the works amount and a bar of "|", the largest shares first.

#include "accounting/finestre/frmRiepiloghi.h"

#include "core/Grafica.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the whole table once from righe, in the order received and without sorting. Three lists
// of nine must stay in step: the format pieces, the cells of a row and the column widths.
frmIncidenzeRiepilogo::frmIncidenzeRiepilogo(const std::vector<RigaIncidenzaRiepilogo>& righe, QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmIncidenzeRiepilogo"));
    setWindowTitle(QStringLiteral("Incidenze Percentuali"));
    auto* griglia = new QTableWidget(static_cast<int>(righe.size()), 9, this);
    griglia->setObjectName(QStringLiteral("GrigliaIncidenze"));
    // Each piece between "|" describes a column: its first character is the alignment mark, the
    // rest the title. A piece like ">Importo" would give a right-aligned column headed "Importo".
    const QStringList formato = FormatoGrigliaIncidenze().split(QLatin1Char('|'));
    QStringList intestazioni;
    for (const QString& f : formato)
        intestazioni << f.mid(1).trimmed();
    griglia->setHorizontalHeaderLabels(intestazioni);
    griglia->verticalHeader()->hide();
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->verticalHeader()->setDefaultSectionSize(19);
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const RigaIncidenzaRiepilogo& i = righe[static_cast<size_t>(r)];
        // The price also loses its non-breaking spaces, wherever they stand in the text.
        const QString celle[9] = {i.numero,
                                  i.np,
                                  i.articolo,
                                  i.unita,
                                  i.quantita,
                                  i.prezzo.trimmed().remove(QChar(0xA0)),
                                  i.importo.trimmed(),
                                  i.percento,
                                  i.barra};
        for (int c = 0; c < 9; ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            // value(c) gives an empty string past the end of the list, so a column without a
            // format piece falls back to left alignment instead of failing on at(0).
            const QChar allineamento = formato.value(c).isEmpty() ? QLatin1Char('<') : formato.value(c).at(0);
            cella->setTextAlignment(allineamento == QLatin1Char('>')       ? (Qt::AlignRight | Qt::AlignVCenter)
                                        : allineamento == QLatin1Char('^') ? (Qt::AlignHCenter | Qt::AlignVCenter)
                                                                           : (Qt::AlignLeft | Qt::AlignVCenter));
            if (c == 8)
                cella->setForeground(ColoreQB(1));
            griglia->setItem(r, c, cella);
        }
    }
    // Widths are in twips. The last one gives way to the stretch set below, which hands the bar
    // column the remaining space.
    const int larghezze[9] = {450, 500, 1200, 700, 1100, 1200, 1200, 800, 8000};
    for (int c = 0; c < 9; ++c)
        griglia->setColumnWidth(c, TwipsInPixel(larghezze[c]));
    griglia->horizontalHeader()->setStretchLastSection(true);
    // Without this a bar wider than its column would end in dots, hiding part of its length.
    griglia->setTextElideMode(Qt::ElideNone);
    auto* chiude = new QPushButton(QStringLiteral("C&Hiude"), this);
    chiude->setObjectName(QStringLiteral("cmdChiude"));
    connect(chiude, &QPushButton::clicked, this, &QDialog::accept);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(griglia);
    disposizione->addWidget(chiude, 0, Qt::AlignRight);
    resize(1200, 700);
}
