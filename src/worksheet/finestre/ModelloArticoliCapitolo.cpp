#include "worksheet/finestre/ModelloArticoliCapitolo.h"

#include "core/Grafica.h"
#include "core/TabellaVoci.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A row's characters folded eight bytes at a time in four independent lanes, each step a
// one-to-one mix of its lane, the lanes then folded one after another the same way: one word
// changed always changes the result. Cheaper than a general hash of the whole row, which is
// what every row in sight costs on every commit; four lanes keep the processor's multipliers
// busy instead of waiting on one chain.
quint64 MescolaArticoliCapitolo(quint64 h, quint64 parola)
{
    h = (h ^ parola) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
}

size_t FirmaTestoArticoliCapitolo(QStringView testo)
{
    const char* p = reinterpret_cast<const char*>(testo.data());
    size_t resto = static_cast<size_t>(testo.size()) * sizeof(QChar);
    quint64 a = 0x9E3779B97F4A7C15ull ^ resto;
    quint64 b = 0xC2B2AE3D27D4EB4Full;
    quint64 c = 0x165667B19E3779F9ull;
    quint64 d = 0x27D4EB2F165667C5ull;
    for (; resto >= 32; resto -= 32, p += 32) {
        quint64 parole[4];
        std::memcpy(parole, p, 32);
        a = MescolaArticoliCapitolo(a, parole[0]);
        b = MescolaArticoliCapitolo(b, parole[1]);
        c = MescolaArticoliCapitolo(c, parole[2]);
        d = MescolaArticoliCapitolo(d, parole[3]);
    }
    for (; resto >= 8; resto -= 8, p += 8) {
        quint64 parola;
        std::memcpy(&parola, p, 8);
        a = MescolaArticoliCapitolo(a, parola);
    }
    quint64 ultima = 0;
    if (resto > 0)
        std::memcpy(&ultima, p, resto);
    quint64 h = MescolaArticoliCapitolo(a, ultima);
    h = MescolaArticoliCapitolo(h, b);
    h = MescolaArticoliCapitolo(h, c);
    h = (h ^ d) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

} // namespace

ModelloArticoliCapitolo::ModelloArticoliCapitolo(const TabellaVoci& voci, QObject* genitore)
    : QAbstractTableModel(genitore)
    , voci_(voci)
{
    // The item table's header: its first character sets the alignment of the column.
    const QStringList formato = FormatoGrigliaVoci().split(QLatin1Char('|'));
    for (int c = 0; c < NumeroColonneVoci; ++c) {
        QString testo = formato.value(c);
        Qt::Alignment a = Qt::AlignLeft;
        if (testo.startsWith(QLatin1Char('>')))
            a = Qt::AlignRight;
        else if (testo.startsWith(QLatin1Char('^')))
            a = Qt::AlignHCenter;
        if (!testo.isEmpty() && QStringLiteral("<>^").contains(testo.at(0)))
            testo.remove(0, 1);
        intestazioni_ << testo.trimmed();
        allineamenti_ << (a | Qt::AlignVCenter);
    }
    intestazioni_[ColNuovoPrezzo] = QStringLiteral("N.P.");
    intestazioni_[ColonnaSegno] = QStringLiteral("S");
    allineamenti_[ColonnaSegno] = Qt::AlignCenter;
}

void ModelloArticoliCapitolo::ColonneInVista(int daColonna, int aColonna)
{
    daColonna = std::clamp(daColonna, 0, NumeroColonneVoci - 1);
    aColonna = std::clamp(aColonna, daColonna, NumeroColonneVoci - 1);
    if (daColonna == daColonna_ && aColonna == aColonna_)
        return;
    // Digests of other columns tell nothing of these: the rows known there are not known here.
    daColonna_ = daColonna;
    aColonna_ = aColonna;
    firmeNote_.assign(firmeNote_.size(), false);
    DigestiDaQui();
}

void ModelloArticoliCapitolo::DigestiDaQui()
{
    // No row known: the digests taken from now on are of the table as it stands.
    firmeDa_ = voci_.Revisione();
    firmeDaValide_ = true;
}

void ModelloArticoliCapitolo::Aggiorna(int primo, int ultimo, int daRiga, int aRiga, int daColonna, int aColonna)
{
    const int n = std::max(0, ultimo - primo + 1);
    ColonneInVista(daColonna, aColonna);
    if (primo == primo_ && n == segni_.size()) {
        // The same items: their cells are read again when painted, so only the rows in sight
        // that changed are repainted (a whole list repainted on every move of the cursor is
        // the largest part of its repaint). A row out of sight is forgotten: it is painted
        // afresh when scrolled in, and repainted once when next found in sight. Rows changed
        // one after another are signalled together: the same rows, one signal (after another
        // chapter every row in sight is new).
        const RevisioneTabella revisione = voci_.Revisione();
        const bool tabellaUguale = firmeDaValide_ && revisione == firmeDa_;
        int primaCambiata = -1;
        auto chiude = [&](int ultima) {
            if (primaCambiata >= 0)
                emit dataChanged(index(primaCambiata, 0), index(ultima, NumeroColonneVoci - 1));
            primaCambiata = -1;
        };
        for (int riga = 0; riga < n; ++riga) {
            const size_t r = static_cast<size_t>(riga);
            if (riga < daRiga || riga > aRiga) {
                chiude(riga - 1);
                firmeNote_[r] = false;
                continue;
            }
            if (tabellaUguale && firmeNote_[r]) {
                chiude(riga - 1);
                continue;
            }
            const size_t firma = FirmaRiga(riga);
            if (firmeNote_[r] && firma == firme_[r]) {
                chiude(riga - 1);
                continue;
            }
            firme_[r] = firma;
            firmeNote_[r] = true;
            if (primaCambiata < 0)
                primaCambiata = riga;
        }
        chiude(n - 1);
        firmeDa_ = revisione;
        firmeDaValide_ = true;
        return;
    }
    // Other items in the same columns: rows added or taken off at the end and every row
    // changed, not a reset, which would make the views repaint the header and lay out its
    // columns again for texts that stay.
    const int prima = static_cast<int>(segni_.size());
    if (n < prima) {
        beginRemoveRows(QModelIndex(), n, prima - 1);
        segni_.resize(n);
        endRemoveRows();
    } else if (n > prima) {
        beginInsertRows(QModelIndex(), prima, n - 1);
        segni_.resize(n);
        endInsertRows();
    }
    primo_ = primo;
    segni_.fill(false);
    // The list is painted whole: the rows are known once found in sight.
    firme_.assign(static_cast<size_t>(n), 0);
    firmeNote_.assign(static_cast<size_t>(n), false);
    DigestiDaQui();
    evidenziata_ = -1;
    if (n > 0)
        emit dataChanged(index(0, 0), index(n - 1, NumeroColonneVoci - 1));
}

size_t ModelloArticoliCapitolo::FirmaRiga(int riga) const
{
    const int voce = VoceDellaRiga(riga);
    if (voce <= 0 || voce >= voci_.Righe())
        return 0;
    // The cells at once: the row as stored, its cells joined by Tab, from the first column to
    // the last (hidden ones between digested with them).
    if (daColonna_ == 0 && aColonna_ == NumeroColonneVoci - 1)
        return FirmaTestoArticoliCapitolo(voci_.VistaRiga(voce));
    const QStringView da = voci_.VistaCella(voce, daColonna_);
    const QStringView a = voci_.VistaCella(voce, aColonna_);
    return FirmaTestoArticoliCapitolo(QStringView(da.data(), a.data() + a.size()));
}

void ModelloArticoliCapitolo::RigaDipinta(int riga, int daColonna, int aColonna)
{
    if (riga < 0 || riga >= Voci())
        return;
    ColonneInVista(daColonna, aColonna);
    if (RigaNota(riga))
        return;
    // A digest of the table as it stands now is one of the table the others were taken from
    // only while it is unchanged.
    if (voci_.Revisione() != firmeDa_)
        firmeDaValide_ = false;
    const size_t r = static_cast<size_t>(riga);
    firme_[r] = FirmaRiga(riga);
    firmeNote_[r] = true;
}

void ModelloArticoliCapitolo::SvuotaSegni()
{
    Selezione(2);
}

int ModelloArticoliCapitolo::VoceDellaRiga(int riga) const
{
    return riga >= 0 && riga < segni_.size() ? primo_ + riga : 0;
}

int ModelloArticoliCapitolo::RigaDellaVoce(int voce) const
{
    const int riga = voce - primo_;
    return riga >= 0 && riga < segni_.size() ? riga : -1;
}

QString ModelloArticoliCapitolo::Cella(int riga, int colonna) const
{
    const int voce = VoceDellaRiga(riga);
    if (voce <= 0 || voce >= voci_.Righe() || colonna < 0 || colonna >= NumeroColonneVoci)
        return {};
    if (colonna == ColonnaSegno)
        return segni_.at(riga) ? QStringLiteral("X") : QString();
    const QStringView cella = voci_.VistaCella(voce, colonna);
    if (colonna == ColNuovoPrezzo)
        return cella.mid(std::min<qsizetype>(2, cella.size())).toString();
    return cella.toString();
}

QStringList ModelloArticoliCapitolo::Riga(int riga) const
{
    QStringList celle;
    for (int c = 0; c < NumeroColonneVoci; ++c)
        celle << Cella(riga, c);
    return celle;
}

void ModelloArticoliCapitolo::InverteSegno(int riga)
{
    if (riga < 0 || riga >= segni_.size())
        return;
    segni_[riga] = !segni_.at(riga);
    emit dataChanged(index(riga, ColonnaSegno), index(riga, ColonnaSegno), {Qt::DisplayRole});
}

void ModelloArticoliCapitolo::Selezione(int modo)
{
    if (segni_.isEmpty())
        return;
    for (qsizetype i = 0; i < segni_.size(); ++i)
        segni_[i] = modo == 1 ? true : modo == 2 ? false : !segni_.at(i);
    emit dataChanged(index(0, ColonnaSegno), index(int(segni_.size()) - 1, ColonnaSegno), {Qt::DisplayRole});
}

void ModelloArticoliCapitolo::Evidenzia(int riga)
{
    if (riga < 0 || riga >= segni_.size())
        riga = -1;
    if (riga == evidenziata_)
        return;
    const int prima = evidenziata_;
    evidenziata_ = riga;
    // The next or the one before (a key down or up across articles): one signal for the two.
    if (prima >= 0 && riga >= 0 && std::abs(prima - riga) == 1) {
        emit dataChanged(index(std::min(prima, riga), 0), index(std::max(prima, riga), NumeroColonneVoci - 1));
        return;
    }
    RigaCambiata(prima);
    RigaCambiata(riga);
}

void ModelloArticoliCapitolo::RigaCambiata(int riga)
{
    // One row: the view repaints that row's rectangle, not the whole list.
    if (riga >= 0 && riga < segni_.size())
        emit dataChanged(index(riga, 0), index(riga, NumeroColonneVoci - 1));
}

int ModelloArticoliCapitolo::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : static_cast<int>(segni_.size());
}

int ModelloArticoliCapitolo::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : NumeroColonneVoci;
}

QVariant ModelloArticoliCapitolo::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid())
        return {};
    const int riga = indice.row();
    const int colonna = indice.column();
    switch (ruolo) {
    case Qt::DisplayRole: return Cella(riga, colonna);
    case Qt::TextAlignmentRole: return QVariant::fromValue(allineamenti_.value(colonna));
    case Qt::BackgroundRole:
        if (FondoGiallo(riga, colonna))
            return ColoreQB(14);
        return {};
    case Qt::ForegroundRole:
        if (TestoNero(riga, colonna))
            return ColoreQB(0);
        return {};
    case Qt::ToolTipRole:
        if (colonna == ColonnaSegno)
            return QStringLiteral("Clic: seleziona o deseleziona l'articolo; tasto destro: Selezioni");
        return {};
    default: return {};
    }
}

bool ModelloArticoliCapitolo::FondoGiallo(int riga, int colonna) const
{
    return colonna == ColonnaSegno || (riga == evidenziata_ && (colonna <= ColImporto || colonna == ColTesto));
}

bool ModelloArticoliCapitolo::ContenutoCella(const QModelIndex& indice, ContenutoCellaSemplice& cella) const
{
    if (!indice.isValid() || indice.model() != this)
        return false;
    const int riga = indice.row();
    const int colonna = indice.column();
    cella.testo = Cella(riga, colonna);
    cella.allineamento = allineamenti_.value(colonna);
    cella.primoPiano = TestoNero(riga, colonna) ? ColoreQB(0) : QColor();
    cella.fondo = FondoGiallo(riga, colonna) ? ColoreQB(14) : QColor();
    return true;
}

QVariant ModelloArticoliCapitolo::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= NumeroColonneVoci)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    switch (ruolo) {
    case Qt::DisplayRole: return intestazioni_.at(sezione);
    case Qt::TextAlignmentRole: return QVariant::fromValue(allineamenti_.at(sezione));
    case Qt::FontRole:
        if (sezione == ColonnaSegno) {
            QFont grassetto;
            grassetto.setBold(true);
            grassetto.setPointSize(12);
            return grassetto;
        }
        return {};
    default: return {};
    }
}
