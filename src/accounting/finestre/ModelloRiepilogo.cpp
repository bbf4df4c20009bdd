/*
 * Serves the summary to the grid, either in a chosen ordering of the view's rows or, while a
 * grouping is set, from the grouping's rows. RigaVista and RigaModello translate row numbers and
 * ask the grouping first. Riga collects what the cells of a row share and Compone makes one cell
 * from it; data() and the painter both end there, so they agree on text and colours. View,
 * grouping, notes and marks are not copied: they must outlive their use here, and a change in them
 * shows only after a repaint.
 */
#include "accounting/finestre/ModelloRiepilogo.h"

#include "core/Grafica.h"
#include "core/Vocabolario.h"

#include <QFont>
#include <cstring>

namespace {

// Where the first run of at least quanti blanks starts in t, -1 when there is none. Every such
// run holds one of the characters quanti apart: only those are looked at until one is a blank
// (asked for every new-price cell of every paint, whose hidden run is far from its start).
qsizetype CorsaDiSpaziRiepilogo(QStringView t, qsizetype quanti)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(t.utf16());
    const qsizetype n = t.size();
    // With quanti 100 the probes fall on 99, 199 and so on: a run from 150 to 249 is missed at 99,
    // met at 199 and walked back to 150.
    qsizetype sonda = quanti - 1;
    while (sonda < n) {
        if (c[sonda] != u' ') {
            sonda += quanti;
            continue;
        }
        qsizetype inizio = sonda, fine = sonda + 1;
        // Back to the run's start four blanks at a time, then one by one.
        auto quattroSpazi = [c](qsizetype da) {
            // Eight bytes are compared at once; copying them with memcpy needs no alignment, and
            // as the four units are equal the byte order does not matter.
            quint64 quattro = 0;
            std::memcpy(&quattro, c + da, sizeof quattro);
            return quattro == 0x0020002000200020ULL;
        };
        while (inizio >= 4 && quattroSpazi(inizio - 4))
            inizio -= 4;
        while (inizio > 0 && c[inizio - 1] == u' ')
            --inizio;
        while (fine < n && c[fine] == u' ')
            ++fine;
        // The character at fine is not a blank, so the next run begins at fine + 1 at the earliest
        // and, if long enough, covers fine + quanti.
        if (fine - inizio >= quanti)
            return inizio;
        // Too short: a longer run starts past its end.
        sonda = fine + quanti;
    }
    return -1;
}

// What a cell shows of its stored text: the group ending and the list price behind the
// new-price number stay out of sight, the fill of the amounts too.
QStringView VisibileRiepilogo(QStringView t, int colonna)
{
    if (colonna == ColNuovoPrezzo || colonna == ColArticolo || colonna == ColPrezzoTariffa || colonna == ColUnita) {
        if (const qsizetype i = CorsaDiSpaziRiepilogo(t, 100); i >= 0)
            t.truncate(i);
    } else if (colonna == ColPrezzo || colonna == ColImporto) {
        // The fill of an amount ends at its last fixed blank, near the end of a short text.
        for (qsizetype fine = t.size() - 1; fine >= 0; --fine)
            if (t[fine] == Segno::SpazioFisso) {
                t = t.sliced(fine + 1);
                break;
            }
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

// The list has its full size from the start because the captions are assigned by index; a column
// without one here keeps an empty string.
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

// Also rebuilds posto_, the inverse of ordine: with five built rows and the order {4, 0, 2} it
// becomes {1, -1, 2, -1, 0}, -1 marking a row not shown. Each entry must be a built row below
// vista_.Righe(), since it serves as an index into posto_.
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

// ordine_ is left as it is, so nullptr brings back the ordering shown before. The reset is needed
// because the number of rows can change with the source.
void ModelloRiepilogo::ImpostaArticoli(const GrigliaPerArticoli* griglia)
{
    beginResetModel();
    articoli_ = griglia;
    endResetModel();
}

// A row outside the grid is ignored, so the -1 of RigaModello for a row not shown can be passed
// on.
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

// The sources are tried in order: the grouping, then for ColNota the marks, then notes or dates,
// and last the stored text. With marks set, the notes are not looked at.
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
            // A row with voce 0 has no note of its own: in mode Note its stored text stands in the
            // column, otherwise nothing does.
            if (voce == 0)
                return noteDate_->Modo() == ModoNoteDate::Note ? vista_.Testo(v, ColTesto) : QString();
            return noteDate_->Modo() == ModoNoteDate::Note ? NotaPerEditore(noteDate_->Parte(voce))
                                                           : noteDate_->Parte(voce);
        }
    }
    return vista_.Testo(v, colonna);
}

CellaRiepilogo ModelloRiepilogo::Cella(int r, int c) const
{
    bool prestito = false;
    return Compone(Riga(r), c, false, prestito);
}

CellaRiepilogo ModelloRiepilogo::CellaDipinta(const RigaRiepilogo& riga, int c, bool& prestito) const
{
    return Compone(riga, c, true, prestito);
}

// Refuses the cells Testo computes and the blank ones of a total row, since no stored characters
// match them. A new special case in Testo or Compone must be refused here as well, or the painter
// would show the stored text instead.
bool ModelloRiepilogo::TestoInPosto(const RigaRiepilogo& riga, int c, QStringView& testo) const
{
    testo = {};
    return !(riga.totale && c <= ColUnita) && !articoli_ && !(c == ColNota && (segnate_ || noteDate_))
        && vista_.VistaTesto(riga.vista, c, testo);
}

// letto must come from TestoInPosto for the same row and column. prestito is not handed back, so
// the result has to be treated as borrowed.
CellaRiepilogo ModelloRiepilogo::CellaDipinta(const RigaRiepilogo& riga, int c, QStringView letto) const
{
    bool prestito = false;
    return Compone(riga, c, true, prestito, &letto);
}

void ModelloRiepilogo::PrelevaRiga(int r) const
{
    // Grouped by article, the cells are composed when asked.
    if (!articoli_)
        vista_.Preleva(RigaVista(r));
}

ModelloRiepilogo::RigaRiepilogo ModelloRiepilogo::Riga(int r) const
{
    RigaRiepilogo riga;
    riga.r = r;
    riga.vista = RigaVista(r);
    riga.titolo = Titolo(r);
    riga.totale = Totale(r);
    riga.eccedenza = Eccedenza(r);
    // Both rows are kept as view rows, so the marking follows the item when the ordering changes.
    riga.iniziale = !articoli_ && riga.vista == rigoIniziale_;
    riga.evidenziata = !articoli_ && evidenziata_ >= 0 && riga.vista == evidenziata_;
    riga.grassetto = articoli_ && r >= 0 && r < articoli_->Righe()
        && (riga.totale || articoli_->righe[static_cast<size_t>(r)].gruppo == 0);
    return riga;
}

CellaRiepilogo ModelloRiepilogo::Compone(const RigaRiepilogo& riga, int c, bool prestare, bool& prestito,
                                         const QStringView* giaLetto) const
{
    CellaRiepilogo cella;
    prestito = false;
    const int r = riga.r;
    const bool titolo = riga.titolo, totale = riga.totale;
    const bool iniziale = riga.iniziale && (c == ColArticolo || c == ColPrezzoTariffa);
    if (totale && c <= ColUnita) {
        if (c == ColNumero)
            cella.testo = Testo(r, c);
    } else {
        // Most cells of a page are read in place: a string each would be most of a new page.
        QStringView letto = giaLetto ? *giaLetto : QStringView();
        // Cutting only drops characters at the ends, so the shown part is still one slice of the
        // stored text and can be wrapped without a copy. It is valid only while that text stays
        // unchanged.
        if (giaLetto || (prestare && TestoInPosto(riga, c, letto))) {
            letto = VisibileRiepilogo(letto, c);
            cella.testo = QString::fromRawData(letto.data(), letto.size());
            prestito = true;
        } else {
            cella.testo = Testo(r, c);
            // A new string is made only when something was cut; toString copies before the
            // assignment releases the characters visibile points to.
            if (const QStringView visibile = VisibileRiepilogo(cella.testo, c); visibile.size() != cella.testo.size())
                cella.testo = visibile.toString();
        }
        if (c == ColNota && noteDate_ && noteDate_->Modo() == ModoNoteDate::Note)
            cella.testo.replace(QLatin1Char('\n'), QStringLiteral(" ¶ "));
    }
    cella.allineamento = totale && c == ColNumero ? Qt::AlignRight | Qt::AlignVCenter : AllineamentoRiepilogo(c);
    // The first match wins: title, total, then the starting item. A colour left unset stays
    // invalid, and data() turns that into an empty value so the grid uses its own.
    if (titolo && c <= ColTesto)
        cella.sfondo = ColoreQB(14);
    else if (totale && c >= 1 && c <= ColTesto)
        cella.sfondo = QColor(224, 224, 224);
    else if (iniziale)
        cella.sfondo = ColoreQB(12);
    if (titolo)
        cella.primo = ColoreQB(0);
    else if (iniziale)
        cella.primo = ColoreQB(14);
    else if (c == ColQuantita && riga.eccedenza)
        cella.primo = ColoreQB(12);
    if (riga.grassetto && (c == ColQuantita || c == ColImporto))
        cella.grassetto = true;
    if (c == ColTesto && (titolo || riga.evidenziata))
        cella.grassetto = true;
    return cella;
}

QVariant ModelloRiepilogo::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid())
        return {};
    const int r = indice.row(), c = indice.column();
    switch (ruolo) {
    case Qt::DisplayRole: return Cella(r, c).testo;
    case Qt::TextAlignmentRole: return QVariant(Cella(r, c).allineamento);
    case Qt::BackgroundRole: {
        const QColor sfondo = Cella(r, c).sfondo;
        return sfondo.isValid() ? QVariant(sfondo) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor primo = Cella(r, c).primo;
        return primo.isValid() ? QVariant(primo) : QVariant();
    }
    case Qt::FontRole: {
        static const QFont grassetto = GrassettoRiepilogo();
        return Cella(r, c).grassetto ? QVariant(grassetto) : QVariant();
    }
    case Qt::ToolTipRole:
        if (Eccedenza(r) && c == ColQuantita)
            return QStringLiteral("Quantità eccedente quella prevista: clic per il Resoconto Quantità Contabilizzate");
        return {};
    default: return {};
    }
}

// The caption set for ColNota wins while it is not empty; value() gives an empty string for a
// section outside the list.
QVariant ModelloRiepilogo::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole)
        return {};
    if (sezione == ColNota && !intestazione13_.isEmpty())
        return intestazione13_;
    return IntestazioniRiepilogo().value(sezione);
}
