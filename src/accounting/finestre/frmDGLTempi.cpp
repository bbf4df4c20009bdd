// The dates tab of the general-data window: delivery and start, contract days, extensions,
// suspensions and the acts that go with them.

#include "accounting/TempoUtile.h"
#include "accounting/TestiDatiGenerali.h"
#include "accounting/finestre/frmDGL.h"
#include "core/Calendario.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmCalendario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The object name carries the index, as in txtGiorni(1), so a box can be found by name. A
// read-only box refuses typing but still takes text set by the code.
QLineEdit* Casella(QWidget* genitore, const QString& nome, bool solaLettura)
{
    auto* c = new QLineEdit(genitore);
    c->setObjectName(nome);
    c->setReadOnly(solaLettura);
    return c;
}

// A date sits in a framed label, so it cannot be typed over. The minimum height follows the font,
// which keeps an empty date tall enough to click.
QLabel* Data(QWidget* genitore, const QString& nome)
{
    auto* l = new QLabel(genitore);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(l->fontMetrics().height() + 8);
    l->setMinimumWidth(TwipsInPixel(1400));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QString RigoSospensione(const Sospensione& s)
{
    return QStringLiteral("  ") + s.sospesi + QStringLiteral("   ") + s.ripresi;
}

} // namespace

// Fills a four-column grid from the top, with r as the next free row. The boxes stay empty here:
// MostraTempi writes the values and needs every widget of the page to exist first.
QWidget* frmDGL::CostruisceTempi()
{
    auto* pagina = new QWidget(SSTab1_);
    auto* g = new QGridLayout(pagina);
    int r = 0;
    lbConsegnaLavori_ = Data(pagina, QStringLiteral("lbConsegnaLavori"));
    lbInizioLavori_ = Data(pagina, QStringLiteral("lbInizioLavori"));
    g->addWidget(new QLabel(TestiDGL::ConsegnaLavori, pagina), r, 0);
    g->addWidget(lbConsegnaLavori_, r, 1);
    g->addWidget(new QLabel(TestiDGL::InizioLavori, pagina), r, 2);
    g->addWidget(lbInizioLavori_, r++, 3);
    // QLabel has no clicked signal, so mouse events on the dates reach the window through its
    // event filter.
    for (QLabel* l : {lbConsegnaLavori_, lbInizioLavori_})
        l->installEventFilter(this);

    const QString giorni[3] = {QStringLiteral("Giorni Contrattuali"), QStringLiteral("Proroghe (giorni, con +)"),
                               QStringLiteral("Totale Proroghe")};
    for (int i = 0; i < 3; ++i) {
        txtGiorni_[i] = Casella(pagina, QStringLiteral("txtGiorni(%1)").arg(i), i == 2);
        g->addWidget(new QLabel(giorni[i], pagina), r, 0);
        g->addWidget(txtGiorni_[i], r++, 1);
    }
    // Digits only for the days; digits and "+" for the extensions; at most five digits a count.
    txtGiorni_[0]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), this));
    txtGiorni_[1]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(\\d{0,5}\\+)*\\d{0,5}")), this));
    txtTotProroghe_ = Casella(pagina, QStringLiteral("txtTotProroghe"), true);
    txtTotSospensioni_ = Casella(pagina, QStringLiteral("txtTotSospensioni"), true);
    txtTotGiorni_ = Casella(pagina, QStringLiteral("txtTotGiorni"), true);
    txtUltimazione_[0] = Casella(pagina, QStringLiteral("txtUltimazione1"), true);
    txtUltimazione_[1] = Casella(pagina, QStringLiteral("txtUltimazione2"), true);
    // The totals run down the right-hand columns from row 1, beside the days. Five of them leave
    // rr at 6, while the left side stopped at r = 4.
    int rr = 1;
    const std::pair<QString, QLineEdit*> totali[] = {
        {QStringLiteral("Giorni + Proroghe"), txtTotProroghe_},
        {QStringLiteral("Giorni di Sospensione"), txtTotSospensioni_},
        {QStringLiteral("Totale Giorni Utili"), txtTotGiorni_},
        {QStringLiteral("Ultimazione da Contratto"), txtUltimazione_[0]},
        {QStringLiteral("Ultimazione con Proroghe e Sospensioni"), txtUltimazione_[1]},
    };
    for (const auto& [testo, casella] : totali) {
        g->addWidget(new QLabel(testo, pagina), rr, 2);
        g->addWidget(casella, rr++, 3);
    }
    // Takes the longer side, max(4, 6) = 6; starting the list at row 4 would lay the buttons over
    // the last two totals.
    r = std::max(r, rr);

    List2_ = new QListWidget(pagina);
    List2_->setObjectName(QStringLiteral("List2"));
    // A fixed-pitch font keeps the two dates of the rows in line.
    List2_->setFont(FontMappato(QStringLiteral("Courier New"), 9, false));
    g->addWidget(List2_, r, 0, 4, 2);
    const QString comandi[4] = {TestiDGL::AggiungeSospensione, TestiDGL::EliminaSospensione, TestiDGL::Sospensioni,
                                TestiDGL::Riprese};
    auto* colonna = new QVBoxLayout;
    // The position in comandi is the number cmdSospensione_Click switches on, so reordering the
    // texts means reordering its cases.
    for (int i = 0; i < 4; ++i) {
        auto* p = PulsanteDialogo(pagina, QStringLiteral("cmdSospensione(%1)").arg(i), comandi[i]);
        connect(p, &QPushButton::clicked, this, [this, i] { cmdSospensione_Click(i); });
        colonna->addWidget(p);
    }
    const QString verbali[3] = {TestiDGL::VerbaleConsegna, TestiDGL::VerbaleSospensione, TestiDGL::VerbaleRipresa};
    const QString nomiVerbali[3] = {QStringLiteral("cmVerbaleConsegna"), QStringLiteral("cmVerbaleSospensione"),
                                    QStringLiteral("cmVerbaleRipresa")};
    for (int i = 0; i < 3; ++i) {
        auto* p = PulsanteDialogo(pagina, nomiVerbali[i], verbali[i]);
        // The acts are printed by the caller's link: greyed without it.
        p->setEnabled(bool(collegamenti_.atti));
        connect(p, &QPushButton::clicked, this, [this, i] { cmVerbale_Click(i); });
        colonna->addWidget(p);
    }
    colonna->addStretch(1);
    g->addLayout(colonna, r, 2, 4, 1);
    // The list and the button column both span four rows, 6 to 9, so the penalty goes to row 10.
    r += 4;

    txtPenale_ = Casella(pagina, QStringLiteral("txtPenale"), true);
    txtPenale_->installEventFilter(this);
    txtAcconto_[0] = Casella(pagina, QStringLiteral("txtAcconto(0)"), true);
    txtAcconto_[1] = Casella(pagina, QStringLiteral("txtAcconto(1)"), true);
    Label43_ = new QLabel(QStringLiteral("%"), pagina);
    Label43_->setObjectName(QStringLiteral("Label43"));
    Label44_ = new QLabel(QStringLiteral("Avanzamento minimo per i Lavori a Corpo"), pagina);
    Label44_->setObjectName(QStringLiteral("Label44"));
    g->addWidget(new QLabel(QStringLiteral("Penale giornaliera (€)"), pagina), r, 0);
    g->addWidget(txtPenale_, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Importo minimo di un SAL"), pagina), r, 0);
    g->addWidget(txtAcconto_[0], r++, 1);
    auto* minimo = new QHBoxLayout;
    minimo->addWidget(txtAcconto_[1]);
    minimo->addWidget(Label43_);
    g->addWidget(Label44_, r, 0);
    g->addLayout(minimo, r++, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // textEdited fires for the user's typing and not for setText, so MostraTempi can write to
    // these boxes without coming back here.
    for (int i = 0; i < 2; ++i) {
        connect(txtGiorni_[i], &QLineEdit::textEdited, this, [this, i](const QString& testo) {
            regole_.dati.Giorni[i] = testo;
            MostraTempi();
            Cambiato();
        });
    }
    return pagina;
}

// Rewrites the whole page from regole_.dati, recomputing the totals through CalcolaTempoUtile on
// each call. It reports no change itself: callers that alter the data call Cambiato.
void frmDGL::MostraTempi()
{
    const DatiGeneraliLavoro& d = regole_.dati;
    lbConsegnaLavori_->setText(d.ConsegnaLavori);
    lbInizioLavori_->setText(d.InizioLavori);
    for (int i = 0; i < 2; ++i) {
        // Setting the same text again would move the cursor to the end while the user is typing in
        // the middle.
        if (txtGiorni_[i]->text() != d.Giorni[i])
            txtGiorni_[i]->setText(d.Giorni[i]);
    }
    const TempoUtile t = CalcolaTempoUtile(d);
    txtGiorni_[2]->setText(QString::number(t.proroghe));
    txtTotProroghe_->setText(GiorniAllineati(t.totaleProroghe));
    txtTotSospensioni_->setText(GiorniAllineati(t.sospensioni));
    txtTotGiorni_->setText(GiorniAllineati(t.totale));
    txtUltimazione_[0]->setText(t.ultimazione1);
    txtUltimazione_[1]->setText(t.ultimazione2);
    txtPenale_->setText(d.Penale);
    txtAcconto_[0]->setText(d.ImportoMinimo);
    txtAcconto_[1]->setText(d.AvanzamentoMinimo);
    // Only a different number of rows rebuilds the list here. A date changed in place goes
    // unnoticed, so whoever changes one must call MostraSospensioni.
    if (List2_->count() != d.ElencoSospensioni.size())
        MostraSospensioni(List2_->currentRow());
}

// Rebuilds the list in the order of ElencoSospensioni, so a row number is also an index into the
// data. A selection of -1 leaves no row current.
void frmDGL::MostraSospensioni(int selezionata)
{
    List2_->clear();
    for (const Sospensione& s : regole_.dati.ElencoSospensioni)
        List2_->addItem(RigoSospensione(s));
    // After deleting row 2 of three, two rows remain and 2 becomes 1, the new last row. With an
    // empty list it becomes -1.
    if (selezionata >= List2_->count())
        selezionata = List2_->count() - 1;
    List2_->setCurrentRow(selezionata);
}

// Handles both dates: inizio picks the start of works, otherwise the delivery. The page is
// refreshed and the change reported only when ImpostaDataLavori accepts the choice.
void frmDGL::lbDate_Click(bool inizio)
{
    DatiGeneraliLavoro& d = regole_.dati;
    const QString attuale = inizio ? d.InizioLavori : d.ConsegnaLavori;
    // A stored text that is not a valid date is not handed to the calendar; an empty one goes
    // instead.
    const QString scelta = SceglieData(LeggeData(attuale).isValid() ? attuale : QString(), this);
    if (!ImpostaDataLavori(d.ConsegnaLavori, d.InizioLavori, inizio, scelta))
        return;
    MostraTempi();
    Cambiato();
}

// Adds (0), deletes (1) or edits a suspension (2 for its first date, 3 for the resumption). The
// early returns leave the data as it was, so they skip the final refresh.
void frmDGL::cmdSospensione_Click(int indice)
{
    SSTab1_->setFocus();
    QList<Sospensione>& l = regole_.dati.ElencoSospensioni;
    const int riga = List2_->currentRow();
    switch (indice) {
    case 0:
        // The new row starts without dates and is selected at once, ready for the two date
        // commands.
        l.append(Sospensione());
        MostraSospensioni(int(l.size()) - 1);
        Cambiato();
        break;
    case 1:
        if (l.isEmpty())
            return;
        if (riga < 0) {
            Avvisa(this, TestiDGL::SelezionaDaEliminare);
            return;
        }
        l.removeAt(riga);
        // The row after the deleted one now has its number, so the selection passes to it.
        MostraSospensioni(riga);
        Cambiato();
        break;
    case 2:
    case 3:
        if (riga < 0) {
            Avvisa(this, TestiDGL::SelezionaDaEditare);
            return;
        }
        ModificaDataSospensione(indice == 3);
        List2_->setFocus();
        break;
    default: return;
    }
    MostraTempi();
}

// Works on the selected row in three stages: a check before the calendar opens, the choice, then a
// second check on the chosen date. Giving up at any of them leaves page and change state alone.
void frmDGL::ModificaDataSospensione(bool ripresa)
{
    QList<Sospensione>& l = regole_.dati.ElencoSospensioni;
    const int riga = List2_->currentRow();
    const QString impedimento = ControllaModificaSospensione(l, riga, ripresa);
    if (!impedimento.isEmpty()) {
        Avvisa(this, impedimento);
        return;
    }
    const QString attuale = ripresa ? l.at(riga).ripresi : l.at(riga).sospesi;
    const QString scelta = SceglieData(LeggeData(attuale).isValid() ? attuale : QString(), this);
    // Both answers end the edit before the data is touched.
    if (scelta.isEmpty() || scelta == QLatin1String("/"))
        return;
    QString messaggio;
    // A refusal may come without a message, and then the edit ends silently.
    if (!ImpostaDataSospensione(l, riga, ripresa, scelta, &messaggio)) {
        if (!messaggio.isEmpty())
            Avvisa(this, messaggio);
        return;
    }
    // Needed before MostraTempi, which would not redraw a list whose row count is unchanged.
    MostraSospensioni(riga);
    MostraTempi();
    Cambiato();
}

// Act 0, the delivery, concerns no suspension and needs no selected row; acts 1 and 2 do.
void frmDGL::cmVerbale_Click(int atto)
{
    const int riga = List2_->currentRow();
    if (atto > 0 && riga < 0) {
        Avvisa(this, TestiDGL::SelezionaVerbale);
        return;
    }
    // The link receives 100, 101 or 102 with the selected suspension, or an empty one for the
    // delivery.
    if (collegamenti_.atti)
        collegamenti_.atti(100 + atto, atto > 0 ? regole_.dati.ElencoSospensioni.value(riga) : Sospensione());
}
