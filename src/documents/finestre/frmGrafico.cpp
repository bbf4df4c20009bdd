/*
 * Shows the share of each article in the total cost as a table with a bar per row, either sortable
 * by its headings or as a list that switches between all rows and the 75 % view. righe_ holds the
 * data and its order, and table row i stands for righe_[i]. Commuta and OrdinaColonna therefore
 * reorder righe_ first and then call Riempie, which rewrites the cells and ends in ApplicaVista to
 * hide or show rows. RigheMostrate reads that hidden state back to choose what is printed.
 */
#include "documents/finestre/frmGrafico.h"

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/finestre/Interfaccia.h"
#include "documents/ListaArticolo21.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The value a heading click sorts a numeric column by.
double ValoreGrafico(const RigaIncidenza& r, int colonna)
{
    // The amount and the share come from their stored numbers; number, quantity and price are
    // parsed from the shown text, the price after CompattaLire.
    switch (colonna) {
    case 0: return ValNumero(r.numero);
    case 4: return ValNumero(r.quantita);
    case 5: return ValNumero(CompattaLire(QString(r.prezzo)));
    case 6: return r.valoreImporto;
    default: return r.quota;
    }
}

QString TestoGrafico(const RigaIncidenza& r, int colonna)
{
    // Serves the columns OrdinaColonna does not treat as numbers: 1 to 3, and 8, the bar.
    switch (colonna) {
    case 1: return r.np;
    case 2: return r.articolo;
    case 3: return r.unita;
    default: return r.barra;
    }
}

// The alignment a mark of the heading format stands for: ">" right, "^" centre, else left.
Qt::Alignment AllineamentoGrafico(const QString& formato)
{
    // An empty format counts as "<", so a column without a format is aligned left.
    const QChar segno = formato.isEmpty() ? QLatin1Char('<') : formato.at(0);
    if (segno == QLatin1Char('>'))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (segno == QLatin1Char('^'))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* FinestraEsempioGrafico()
{
    // The shares add up to 100 and the amounts to 10000. The first row has price 400 and quantity
    // 10.00, so its amount is 4000, or 40 % of the total.
    QList<RigaIncidenza> righe;
    const double quote[] = {40, 30, 10, 8, 7, 5};
    const char* codici[] = {"A.01.001", "B.02.010", "C.03.005", "D.01.002", "E.04.001", "F.02.003"};
    for (int i = 0; i < 6; ++i) {
        RigaIncidenza r;
        r.voce = i + 1;
        r.numero = QString::number(i + 1).rightJustified(4);
        r.articolo = QString::fromLatin1(codici[i]);
        r.unita = QStringLiteral("m3");
        r.quantita = QStringLiteral("10.00");
        r.valoreImporto = quote[i] * 100;
        r.prezzo = Formatta(quote[i] * 10, QString(), ValutaEuro, 2);
        r.importo = Formatta(r.valoreImporto, QString(), ValutaEuro, 2).rightJustified(16);
        QuotaIncidenza(r.valoreImporto, 10000, r.percentuale, r.barra, r.quota);
        righe << r;
    }
    return new frmGrafico(righe, true);
}

} // namespace

frmGrafico::frmGrafico(const QList<RigaIncidenza>& righe, bool articolo21, int numeroSal, QWidget* genitore)
    : QDialog(genitore)
    , righe_(righe)
    , articolo21_(articolo21)
    , numeroSal_(numeroSal)
{
    setObjectName(QStringLiteral("frmGrafico"));
    setWindowTitle(
        QStringLiteral("Incidenze percentuali dei singoli articoli rispetto al costo complessivo dell'opera"));
    // Only a title bar, with no close button: the window is left by "&O.K.", or by Esc where
    // reject() accepts.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* principale = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    cmdOK_[1] = new QPushButton(TestoSettantacinque);
    cmdOK_[1]->setObjectName(QStringLiteral("cmdOK(1)"));
    cmdOK_[2] = new QPushButton(QStringLiteral("Stampa Documento"));
    cmdOK_[2]->setObjectName(QStringLiteral("cmdOK(2)"));
    cmdOK_[0] = new QPushButton(QStringLiteral("&O.K."));
    cmdOK_[0]->setObjectName(QStringLiteral("cmdOK(0)"));
    barra->addWidget(cmdOK_[1], 1);
    barra->addStretch(0); // the chart alone: "&O.K." at the right
    barra->addWidget(cmdOK_[2]);
    barra->addWidget(cmdOK_[0]);
    principale->addLayout(barra);
    FGrid1_ = new QTableWidget(0, 9);
    FGrid1_->setObjectName(QStringLiteral("FGrid1"));
    const QStringList formato = FormatoGrigliaIncidenze().split(QLatin1Char('|'));
    for (int c = 0; c < 9; ++c) {
        // The first character of each format is the alignment mark and the rest is the heading.
        // value(c) gives an empty string past the end of the list, so a short format leaves blank
        // headings.
        auto* intestazione = new QTableWidgetItem(formato.value(c).mid(1).trimmed());
        intestazione->setTextAlignment(AllineamentoGrafico(formato.value(c)));
        FGrid1_->setHorizontalHeaderItem(c, intestazione);
    }
    FGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid1_->verticalHeader()->hide();
    FGrid1_->verticalHeader()->setDefaultSectionSize(19);
    for (int c = 0; c < 9; ++c)
        FGrid1_->setColumnWidth(c, TwipsInPixel(LarghezzeGrigliaIncidenze[c]));
    // A long bar is cut, not ended by dots.
    FGrid1_->setTextElideMode(Qt::ElideNone);
    FGrid1_->setWordWrap(false);
    principale->addWidget(FGrid1_, 1);
    cmdOK_[1]->setVisible(articolo21_);
    cmdOK_[2]->setVisible(articolo21_);
    connect(cmdOK_[0], &QPushButton::clicked, this, [this] {
        FGrid1_->setFocus();
        accept();
    });
    connect(cmdOK_[1], &QPushButton::clicked, this, [this] {
        FGrid1_->setFocus();
        Commuta();
    });
    connect(cmdOK_[2], &QPushButton::clicked, this, [this] {
        FGrid1_->setFocus();
        StampaArt21();
    });
    // The headings sort only in the plain chart; in the other mode the order by share set by
    // Commuta must stay.
    connect(FGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (!articolo21_)
            OrdinaColonna(c);
    });
    // Where and as large as the summary window: the work area of the screen.
    if (const QScreen* schermo = genitore ? genitore->screen() : QGuiApplication::primaryScreen())
        setGeometry(schermo->availableGeometry());
    else
        resize(1280, 800);
    // Last, because it needs the grid and, through ApplicaVista, the switch button.
    Riempie();
}

void frmGrafico::Riempie()
{
    const QStringList formato = FormatoGrigliaIncidenze().split(QLatin1Char('|'));
    // Shrinking or growing keeps the cells of the remaining rows; setItem below then replaces
    // them, and the table deletes the old ones.
    FGrid1_->setRowCount(int(righe_.size()));
    int barra = 0;
    for (int i = 0; i < righe_.size(); ++i) {
        const RigaIncidenza& r = righe_.at(i);
        const QString celle[] = {
            r.numero,      r.np,   r.articolo, r.unita, r.quantita, r.prezzo.trimmed(), r.importo.trimmed(),
            r.percentuale, r.barra};
        for (int c = 0; c < 9; ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            cella->setTextAlignment(AllineamentoGrafico(formato.value(c)));
            if (c == 8)
                cella->setForeground(ColoreQB(1));
            FGrid1_->setItem(i, c, cella);
        }
        barra = std::max(barra, int(r.barra.size()));
    }
    // The longest bar in full: a large share is wider than the column, and the grid
    // scrolls sideways to it.
    const int larghezza = FGrid1_->fontMetrics().horizontalAdvance(QString(barra, QLatin1Char('|'))) + 12;
    FGrid1_->setColumnWidth(8, std::max(TwipsInPixel(LarghezzeGrigliaIncidenze[8]), larghezza));
    ApplicaVista();
}

void frmGrafico::ApplicaVista()
{
    QList<double> quote;
    for (const RigaIncidenza& r : righe_)
        quote << r.quota;
    const QList<bool> visibili = VisibiliSettantacinque(quote);
    // Rows are hidden, not removed, so table rows and righe_ keep the same index.
    for (int i = 0; i < righe_.size(); ++i)
        FGrid1_->setRowHidden(i, settantacinque_ && !visibili.at(i));
    QFont f = cmdOK_[1]->font();
    f.setBold(settantacinque_);
    cmdOK_[1]->setFont(f);
    // The caption names what the next click will do, and bold marks the 75 % view as active.
    cmdOK_[1]->setText(settantacinque_ ? TestoVisualizzaTutto : TestoSettantacinque);
}

void frmGrafico::Commuta()
{
    // Switched before Riempie, whose last step reads it. The sort runs in both directions of the
    // switch, so the full list also comes back by share, with equal shares in their former order.
    settantacinque_ = !settantacinque_;
    // The 75 % view takes the rows by their share, the largest first.
    std::stable_sort(righe_.begin(), righe_.end(),
                     [](const RigaIncidenza& a, const RigaIncidenza& b) { return a.quota > b.quota; });
    Riempie();
}

void frmGrafico::OrdinaColonna(int colonna)
{
    // One direction serves all the columns: after an ascending sort on column 2, a click on column
    // 3 sorts descending.
    ordine_ = ordine_ == 1 ? 2 : 1;
    const bool numero = colonna == 0 || (colonna >= 4 && colonna <= 7);
    const bool crescente = ordine_ == 1;
    std::stable_sort(righe_.begin(), righe_.end(), [&](const RigaIncidenza& a, const RigaIncidenza& b) {
        if (numero) {
            const double x = ValoreGrafico(a, colonna), y = ValoreGrafico(b, colonna);
            // Both directions compare strictly, as stable_sort requires; a negated "less than"
            // would call equal values ordered. Equal rows keep their previous order.
            return crescente ? x < y : y < x;
        }
        const int c = TestoGrafico(a, colonna).compare(TestoGrafico(b, colonna), Qt::CaseInsensitive);
        return crescente ? c < 0 : c > 0;
    });
    Riempie();
    FGrid1_->setCurrentCell(0, colonna);
    FGrid1_->setFocus();
}

QList<RigaIncidenza> frmGrafico::RigheMostrate() const
{
    QList<RigaIncidenza> mostrate;
    // Follows the order on screen, since rows and righe_ share their index.
    for (int i = 0; i < righe_.size(); ++i)
        if (!FGrid1_->isRowHidden(i))
            mostrate << righe_.at(i);
    return mostrate;
}

void frmGrafico::StampaArt21()
{
    if (stampa)
        stampa(this, RigheMostrate());
}

void frmGrafico::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Checked at each showing and not in the constructor, so a print function set between the two
    // still enables the button.
    cmdOK_[2]->setEnabled(bool(stampa));
    if (attivato_)
        return; // coming back from the offer of the document changes nothing
    attivato_ = true;
    // The first showing switches the view once, which also sorts the rows by share.
    if (articolo21_)
        Commuta();
    // Given only for a number above 0; with 3 the text ends in "(n. 3)."
    if (numeroSal_ > 0)
        Avvisa(this,
               QStringLiteral("N.B.: Gli importi delle singole voci di computo sono relativi SOLO a QUESTO SAL, "
                              "mentre come Importo complessivo dell'opera \u00e8 da intendersi l'Importo "
                              "complessivo a tutto questo SAL (n. %1).")
                   .arg(numeroSal_));
}

void frmGrafico::reject()
{
    // The switch is the window's cancel button: Esc works it.
    if (articolo21_)
        Commuta();
    else
        accept();
}

namespace {
// Registered by the initialiser at program start; the variable itself is not read.
[[maybe_unused]] const bool finestraRegistrataGrafico =
    RegistraFinestra(QStringLiteral("frmGrafico"), FinestraEsempioGrafico);
} // namespace
