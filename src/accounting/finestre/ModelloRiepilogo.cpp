#include "accounting/finestre/ModelloRiepilogo.h"

#include "core/Grafica.h"
#include "core/Vocabolario.h"

#include <QFont>
#include <algorithm>
#include <QFontMetrics>
#include <QPainter>

namespace {

// What a cell shows of its stored text: the group ending and the list price behind the
// new-price number stay out of sight, the fill of the amounts too.
QString VisibileRiepilogo(QString t, int colonna)
{
    static const QString nascosto(100, QLatin1Char(' '));
    if (colonna == ColNuovoPrezzo || colonna == ColArticolo || colonna == ColPrezzoTariffa || colonna == ColUnita) {
        if (const qsizetype i = t.indexOf(nascosto); i >= 0)
            t.truncate(i);
    } else if (colonna == ColPrezzo || colonna == ColImporto) {
        const qsizetype fine = t.lastIndexOf(Segno::SpazioFisso);
        if (fine >= 0)
            t.remove(0, fine + 1);
    }
    return t;
}

QFont GrassettoRiepilogo()
{
    QFont f;
    f.setBold(true);
    return f;
}

Qt::Alignment AllineamentoRiepilogo(int colonna)
{
    switch (colonna) {
    case ColNumero:
    case ColQuantita:
    case ColPrezzo:
    case ColImporto: return Qt::AlignRight | Qt::AlignVCenter;
    case ColNuovoPrezzo:
    case ColPrezzoTariffa:
    case ColCapitolo:
    case ColUnita: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

QStringList IntestazioniRiepilogo()
{
    QStringList t(NumeroColonneRiepilogo);
    t[ColNumero] = QStringLiteral("N.");
    t[ColNuovoPrezzo] = QStringLiteral("Tariffa");
    t[ColArticolo] = QStringLiteral("Articolo");
    t[ColPrezzoTariffa] = QStringLiteral("N.P.");
    t[ColCapitolo] = QStringLiteral("Cap");
    t[ColRigoCodice] = QStringLiteral("Cod");
    t[ColUnita] = QStringLiteral("Un.Mis.");
    t[ColQuantita] = QStringLiteral("Quantità");
    t[ColPrezzo] = QStringLiteral("P.Unitario");
    t[ColImporto] = QStringLiteral("Importo");
    t[ColTesto] = QStringLiteral("Testo dell'Articolo");
    return t;
}

ModelloRiepilogo::ModelloRiepilogo(const VistaRiepilogo& vista, QObject* genitore)
    : QAbstractTableModel(genitore)
    , vista_(vista)
{
    ImpostaOrdine(vista.Ordinamento(0));
}

int ModelloRiepilogo::rowCount(const QModelIndex& genitore) const
{
    if (genitore.isValid())
        return 0;
    return articoli_ ? articoli_->Righe() : static_cast<int>(ordine_.size());
}

int ModelloRiepilogo::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : NumeroColonneRiepilogo;
}

void ModelloRiepilogo::ImpostaOrdine(std::vector<int> ordine)
{
    beginResetModel();
    ordine_ = std::move(ordine);
    posto_.assign(static_cast<size_t>(vista_.Righe()), -1);
    for (size_t i = 0; i < ordine_.size(); ++i)
        posto_[static_cast<size_t>(ordine_[i])] = static_cast<int>(i);
    articoli_ = nullptr;
    endResetModel();
}

void ModelloRiepilogo::ImpostaArticoli(const GrigliaPerArticoli* griglia)
{
    beginResetModel();
    articoli_ = griglia;
    endResetModel();
}

void ModelloRiepilogo::AggiornaRiga(int riga)
{
    if (riga >= 0 && riga < rowCount())
        emit dataChanged(index(riga, 0), index(riga, NumeroColonneRiepilogo - 1));
}

void ModelloRiepilogo::AggiornaTutto()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, NumeroColonneRiepilogo - 1));
}

int ModelloRiepilogo::RigaVista(int r) const
{
    if (articoli_)
        return articoli_->RigaVista(r);
    return r < 0 || r >= static_cast<int>(ordine_.size()) ? -1 : ordine_[static_cast<size_t>(r)];
}

int ModelloRiepilogo::RigaModello(int rigaVista) const
{
    if (articoli_)
        return articoli_->RigaDellaVista(rigaVista);
    return rigaVista < 0 || rigaVista >= static_cast<int>(posto_.size()) ? -1 : posto_[static_cast<size_t>(rigaVista)];
}

bool ModelloRiepilogo::Titolo(int r) const
{
    return !articoli_ && vista_.Titolo(RigaVista(r));
}

bool ModelloRiepilogo::Totale(int r) const
{
    return articoli_ && r >= 0 && r < articoli_->Righe() && articoli_->righe[static_cast<size_t>(r)].totale;
}

bool ModelloRiepilogo::Eccedenza(int r) const
{
    return articoli_ && r >= 0 && r < articoli_->Righe() && articoli_->righe[static_cast<size_t>(r)].eccedenza;
}

QString ModelloRiepilogo::Testo(int r, int colonna) const
{
    if (articoli_)
        return articoli_->Testo(vista_, r, colonna);
    const int v = RigaVista(r);
    if (colonna == ColNota && v >= 0) {
        const int voce = vista_.RigaVista(v).voce;
        if (segnate_)
            return voce > 0 && segnate_->contains(voce) ? QStringLiteral("X") : QString();
        if (noteDate_) {
            if (voce == 0)
                return noteDate_->Modo() == ModoNoteDate::Note ? vista_.Testo(v, ColTesto) : QString();
            return noteDate_->Modo() == ModoNoteDate::Note ? NotaPerEditore(noteDate_->Parte(voce))
                                                           : noteDate_->Parte(voce);
        }
    }
    return vista_.Testo(v, colonna);
}

QVariant ModelloRiepilogo::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid())
        return {};
    const int r = indice.row(), c = indice.column();
    switch (ruolo) {
    case Qt::DisplayRole: {
        if (Totale(r) && c <= ColUnita)
            return c == ColNumero ? Testo(r, c) : QString();
        QString t = VisibileRiepilogo(Testo(r, c), c);
        if (c == ColNota && noteDate_ && noteDate_->Modo() == ModoNoteDate::Note)
            t.replace(QLatin1Char('\n'), QStringLiteral(" ¶ "));
        return t;
    }
    case Qt::TextAlignmentRole:
        if (Totale(r) && c == ColNumero)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(AllineamentoRiepilogo(c));
    case Qt::BackgroundRole:
        if (Titolo(r) && c <= ColTesto)
            return ColoreQB(14);
        if (Totale(r) && c >= 1 && c <= ColTesto)
            return QColor(224, 224, 224);
        if (!articoli_ && RigaVista(r) == rigoIniziale_ && (c == ColArticolo || c == ColPrezzoTariffa))
            return ColoreQB(12);
        return {};
    case Qt::ForegroundRole:
        if (Titolo(r))
            return ColoreQB(0);
        if (!articoli_ && RigaVista(r) == rigoIniziale_ && (c == ColArticolo || c == ColPrezzoTariffa))
            return ColoreQB(14);
        if (Eccedenza(r) && c == ColQuantita)
            return ColoreQB(12);
        return {};
    case Qt::FontRole: {
        static const QFont grassetto = GrassettoRiepilogo();
        if (articoli_ && (c == ColQuantita || c == ColImporto)
            && (Totale(r) || articoli_->righe[static_cast<size_t>(r)].gruppo == 0))
            return grassetto;
        if (c == ColTesto && (Titolo(r) || (!articoli_ && evidenziata_ >= 0 && RigaVista(r) == evidenziata_)))
            return grassetto;
        return {};
    }
    case Qt::ToolTipRole:
        if (Eccedenza(r) && c == ColQuantita)
            return QStringLiteral("Quantità eccedente quella prevista: clic per il Resoconto Quantità Contabilizzate");
        return {};
    default: return {};
    }
}

QVariant ModelloRiepilogo::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole)
        return {};
    if (sezione == ColNota && !intestazione13_.isEmpty())
        return intestazione13_;
    return IntestazioniRiepilogo().value(sezione);
}

void DelegatoRiepilogo::paint(QPainter* painter, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const
{
    const QAbstractItemModel* m = indice.model();
    const bool scelta = opzione.state & QStyle::State_Selected;
    const QVariant sfondo = m->data(indice, Qt::BackgroundRole);
    if (scelta)
        painter->fillRect(opzione.rect, opzione.palette.brush(QPalette::Highlight));
    else if (sfondo.isValid())
        painter->fillRect(opzione.rect, sfondo.value<QColor>());
    QString testo = m->data(indice, Qt::DisplayRole).toString();
    if (testo.isEmpty())
        return;
    const QRect area = opzione.rect.adjusted(3, 0, -3, 0);
    // A long text is laid out only as far as the cell can show it (no glyph is narrower than 2
    // pixels).
    if (testo.size() > area.width() / 2 + 1)
        testo.truncate(std::max(1, area.width() / 2 + 1));
    const QVariant primo = m->data(indice, Qt::ForegroundRole);
    const QVariant carattere = m->data(indice, Qt::FontRole);
    const bool grassetto = carattere.isValid();
    const QFont font = grassetto ? carattere.value<QFont>() : opzione.font;
    // Short texts repeat (units, prices, chapters): composed once; long ones are composed each time.
    QHash<QString, QStaticText>& composti = composti_[grassetto ? 1 : 0];
    if (composti.size() > 20000)
        composti.clear();
    QStaticText composto;
    const auto trovato = composti.constFind(testo);
    if (trovato != composti.constEnd()) {
        composto = trovato.value();
    } else {
        composto.setText(testo);
        composto.setTextFormat(Qt::PlainText);
        composto.prepare(QTransform(), font);
        if (testo.size() <= 24)
            composti.insert(testo, composto);
    }
    if (composto.size().width() > area.width()) {
        // Cut with "…" where it does not fit (not kept: the width is the column's of the moment).
        composto = QStaticText(QFontMetrics(font).elidedText(testo, Qt::ElideRight, area.width()));
        composto.setTextFormat(Qt::PlainText);
        composto.prepare(QTransform(), font);
    }
    const int allineamento = m->data(indice, Qt::TextAlignmentRole).toInt();
    const QSizeF dimensione = composto.size();
    double x = area.left();
    if (allineamento & Qt::AlignRight)
        x = area.right() + 1 - dimensione.width();
    else if (allineamento & Qt::AlignHCenter)
        x = area.left() + (area.width() - dimensione.width()) / 2;
    const double y = area.top() + (area.height() - dimensione.height()) / 2;
    // The text was cut to the cell already: no clipping, and font and pen are set on every cell.
    painter->setFont(font);
    QColor colore = primo.isValid() ? primo.value<QColor>() : opzione.palette.color(QPalette::Text);
    if (scelta)
        // On the current row an excess quantity is yellow on the blue, the rest white.
        colore = primo.isValid() && colore == ColoreQB(12) ? ColoreQB(14)
            : primo.isValid()                              ? colore
                                                           : opzione.palette.color(QPalette::HighlightedText);
    painter->setPen(colore);
    painter->drawStaticText(QPointF(x, y), composto);
}
