/*
 * Keeps the items of the bills as text: a row is one string with Tabs between its cells, and a
 * parallel list of end offsets finds a cell without a search. Item numbers and running amounts set
 * in bulk first wait as numbers beside their row and become text when that text is asked for.
 * Numbers parsed from certain columns are kept there too, until ScriveCella, through which cell
 * texts change, forgets them. A map keyed by index holds the tables, 0 being the block buffer. The
 * functions after it read and write cells by a short key, rebuild item keys and store corrected
 * articles.
 */
#include "core/TabellaVoci.h"

#include "core/AnticipoLettura.h"
#include "core/NumeriMotore.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <functional>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <map>
#include <memory>

namespace {

// Control characters inside item keys: a key with Cod1 still has to be worked out by
// ChiaveVoceRicostruita, Cod2 stands before the reference part.
const QChar Cod1(1);
const QChar Cod2(2);

// Room a new row gets beyond its text: enough for the price, amount, running amount and number
// the opening totals write into it, without the doubling a growing string would take (a work's
// rows are most of its item table's memory).
constexpr qsizetype MarginePerINumeri = 32;

bool CarattereAllineamento(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('^');
}

} // namespace

QString FormatoGrigliaVoci()
{
    // The place of a part is its column number (Quantità is 7, counting from 0), and
    // ImpostaFormato takes the table's width from the number of parts. Adding or removing a part
    // therefore means changing the column constants and NumeroColonneVoci with it.
    return QStringLiteral(">N.|<Tariffa|<Articolo|<N.P.|^Cap|>Cod|<Un.Mis.   |>Quantità     |>|>|>P.Unitario    "
                          "|>Importo     |<S|<|<Testo dell'Articolo|<|<|<|<|<|<|<|<|<");
}

int ColonnaDaChiave(const QString& chiave, int colonne)
{
    static const QHash<QString, int> chiavi = {
        {QStringLiteral("np"), ColNuovoPrezzo},
        {QStringLiteral("ar"), ColArticolo},
        {QStringLiteral("pt"), ColPrezzoTariffa},
        {QStringLiteral("ca"), ColCapitolo},
        {QStringLiteral("ic"), ColRigoCodice},
        {QStringLiteral("um"), ColUnita},
        {QStringLiteral("qt"), ColQuantita},
        {QStringLiteral("pu"), ColPrezzoCorretto},
        {QStringLiteral("puc"), ColPrezzoContratto},
        {QStringLiteral("prz"), ColPrezzo},
        {QStringLiteral("tp"), ColImporto},
        {QStringLiteral("pc"), ColProgressivo},
        {QStringLiteral("nt"), ColNota},
        {QStringLiteral("ts"), ColTesto},
        {QStringLiteral("tsc"), ColTestoRidotto},
        {QStringLiteral("ta"), ColTariffa},
        {QStringLiteral("rif"), ColRiferimento},
        {QStringLiteral("umrif"), ColUnitaRiferimento},
        {QStringLiteral("ma"), ColManodopera},
        {QStringLiteral("si"), ColSicurezza},
        {QStringLiteral("mat"), ColManodoperaTariffa},
        {QStringLiteral("sit"), ColSicurezzaTariffa},
    };
    // Kept out of the static table because it is the last column, which changes with the width of
    // the table asked about.
    if (chiave == QLatin1String("ai"))
        return colonne - 1;
    // An unknown key gives column 0, which is a real column, so the caller gets no sign of a
    // misspelt key.
    return chiavi.value(chiave, 0);
}

double NumeroCella(QStringView cella)
{
    // A plain signed decimal, the common case of every row, is read without a copy of the cell.
    double valore = 0;
    if (LeggeNumeroPiano(cella, valore))
        return valore;
    if (cella.isEmpty())
        return 0;
    return ValNumero(cella.toString());
}

// Nine digits are the limit of the quick path because 999999999 still fits an int while ten digits
// may not. "007" gives 7; a sign, a blank or a decimal mark leads to the full reading, whose
// fraction the cast cuts off.
int InteroCella(QStringView cella)
{
    // A few digits alone (a chapter, a row number), the common case, read as they stand: the
    // value the full reading gives, which is exact and well inside the clamp below.
    if (const qsizetype n = cella.size(); n > 0 && n <= 9) {
        int intero = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = cella[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            intero = intero * 10 + int(c - u'0');
        }
        if (i == n)
            return intero;
    }
    // NaN has to be caught before the clamp, which would let it through to a cast with no defined
    // result.
    const double v = NumeroCella(cella);
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -2147483646.0, 2147483646.0));
}

// ---------------------------------------------------------------------------------------------

TabellaVoci::TabellaVoci(int colonne)
    : colonne_(qMax(1, colonne))
{
    // Row 0, the headings, exists from here on. It must come before ImpostaFormato, which fills it
    // through ImpostaCella, and that refuses a row that is not there.
    ImpostaRighe(1);
    if (colonne_ == NumeroColonneVoci)
        ImpostaFormato(FormatoGrigliaVoci());
}

// Gives testo exactly colonne cells and limiti the end offset of each one; limiti needs room for
// colonne numbers. Missing cells become empty and those beyond the width are dropped. "ab" and "c"
// in four columns give "ab", Tab, "c", Tab, Tab with the ends 2, 4, 5, 6.
void TabellaVoci::ComponeRiga(int colonne, const QStringView* celle, int n, QString& testo, qint32* limiti)
{
    n = qBound(0, n, colonne);
    // Cells that follow one another in one text with a Tab between each two (a line split
    // into its cells, the common case) are that stretch of text: copied in one go.
    const auto indirizzo = [](const QChar* p) { return reinterpret_cast<quintptr>(p); };
    // Counts how many cells from the first lie one behind the other in memory. Addresses are
    // compared as integers since the views may belong to different texts, and the character before
    // a cell is looked at only once the address shows that it directly follows the previous cell.
    int seguite = n > 0 && celle[0].data() ? 1 : 0;
    while (seguite > 0 && seguite < n && celle[seguite].data()
           && indirizzo(celle[seguite].data())
               == indirizzo(celle[seguite - 1].data()) + sizeof(QChar) * quintptr(celle[seguite - 1].size() + 1)
           && celle[seguite].data()[-1] == QLatin1Char('\t'))
        ++seguite;
    if (seguite == n && n > 0) {
        const QChar* const primo = celle[0].data();
        const qsizetype tratto = celle[n - 1].data() + celle[n - 1].size() - primo;
        // tratto already holds the Tabs between the given cells; colonne - n more are needed for
        // the missing ones. Reserving before resizing gets the text and its margin in one
        // allocation.
        testo.reserve(tratto + colonne - n + MarginePerINumeri);
        testo.resize(tratto + colonne - n);
        QChar* const scrive = testo.data();
        std::memcpy(scrive, primo, size_t(tratto) * sizeof(QChar));
        for (int c = 0; c < n; ++c)
            limiti[c] = static_cast<qint32>(celle[c].data() + celle[c].size() - primo);
        for (int c = n; c < colonne; ++c) {
            scrive[tratto + c - n] = QLatin1Char('\t');
            limiti[c] = static_cast<qint32>(tratto + c - n + 1);
        }
        return;
    }
    qsizetype dimensione = colonne - 1;
    for (int c = 0; c < n; ++c)
        dimensione += celle[c].size();
    // Written straight into a text of its final size: one copy per cell, no appends.
    testo.reserve(dimensione + MarginePerINumeri);
    testo.resize(dimensione);
    QChar* scrive = testo.data();
    const QChar* const inizio = scrive;
    for (int c = 0; c < colonne; ++c) {
        if (c > 0)
            *scrive++ = QLatin1Char('\t');
        if (c < n)
            scrive = std::copy(celle[c].begin(), celle[c].end(), scrive);
        limiti[c] = static_cast<qint32>(scrive - inizio);
    }
}

quint64 TabellaVoci::Revisioni::NuovaSerie()
{
    // Tables are made on other threads too (a bill read in the background).
    static std::atomic<quint64> ultima{0};
    // One counter serves all tables, so no two get the same number, and the first given is 1.
    // Relaxed order is enough because only the number has to be unique; no other data is passed
    // along with it.
    return ultima.fetch_add(1, std::memory_order_relaxed) + 1;
}

// testi_, limiti_ and attese_ must stay in step row by row. attese_ is either empty, when nothing
// waits or is kept for the whole table, or has one entry per row, so it grows here only if it is
// in use. The position is not checked: the callers keep it from 0 to Righe().
void TabellaVoci::InserisceRigaCelle(int posizione, const QStringView* celle, int n)
{
    Scritta();
    QString testo;
    QVarLengthArray<qint32, NumeroColonneVoci> limiti(colonne_);
    // Composed before the lists change, so the views given may point into rows of this same table.
    ComponeRiga(colonne_, celle, n, testo, limiti.data());
    testi_.insert(posizione, std::move(testo));
    if (!attese_.isEmpty())
        attese_.insert(posizione, InAttesa{});
    const qsizetype base = qsizetype(posizione) * colonne_;
    limiti_.insert(base, colonne_, 0);
    std::copy(limiti.begin(), limiti.end(), limiti_.begin() + base);
}

// Takes a row already in the table's form: a text of colonne_ cells and as many end offsets, as
// ComponeRiga makes them. Neither is checked, and a wrong offset would make later views read the
// wrong characters.
void TabellaVoci::AggiungeRigaComposta(QString&& testo, const qint32* limiti)
{
    Scritta();
    testi_.append(std::move(testo));
    if (!attese_.isEmpty())
        attese_.append(InAttesa{});
    const qsizetype base = limiti_.size();
    limiti_.resize(base + colonne_);
    std::copy_n(limiti, colonne_, limiti_.begin() + base);
}

// n counts the rows to come, not the total. Only room is made, no row; meant for one call before a
// run of appended rows.
void TabellaVoci::RiservaRighe(int n)
{
    if (n <= 0)
        return;
    const qsizetype righe = testi_.size() + n;
    testi_.reserve(righe);
    limiti_.reserve(righe * colonne_);
    if (!attese_.isEmpty())
        attese_.reserve(righe);
}

void TabellaVoci::ImpostaRighe(int n)
{
    // At least one row stays, so the headings survive any n. Shrinking cuts rows from the end
    // together with what waits for them; growing adds rows of empty cells.
    n = qMax(1, n);
    if (Righe() > n) {
        Scritta();
        testi_.resize(n);
        limiti_.resize(qsizetype(n) * colonne_);
        if (!attese_.isEmpty())
            attese_.resize(n);
    }
    while (Righe() < n)
        InserisceRigaCelle(Righe(), nullptr, 0);
}

// Offsets lie colonne_ apart, so a new width means rebuilding every row. Widening adds empty cells
// on the right, narrowing drops the last ones: "a", "b", "c" cut to two columns leaves "a", "b".
void TabellaVoci::ImpostaColonne(int n)
{
    n = qMax(1, n);
    if (n != colonne_) {
        Scritta();
        // Has to come before the rebuild: a waiting value's column may be gone afterwards. It also
        // empties attese_, which the insertions below would otherwise lengthen by a second entry
        // for each row.
        ScriveTuttoInAttesa();
        const int prima = colonne_;
        QList<QString> testi;
        QList<qint32> limiti;
        // The old lists are moved aside and stay alive, since the views in celle point into them
        // while the rows are inserted again from 0.
        std::swap(testi, testi_);
        std::swap(limiti, limiti_);
        QVarLengthArray<QStringView, NumeroColonneVoci> celle(qMin(prima, n));
        colonne_ = n;
        for (qsizetype r = 0; r < testi.size(); ++r) {
            for (int c = 0; c < celle.size(); ++c) {
                // Old offsets are found with the old width prima; colonne_ already holds the new
                // one, which the insertion needs.
                const qsizetype inizio = c == 0 ? 0 : limiti.at(r * prima + c - 1) + 1;
                celle[c] = QStringView(testi.at(r)).mid(inizio, limiti.at(r * prima + c) - inizio);
            }
            InserisceRigaCelle(static_cast<int>(r), celle.data(), static_cast<int>(celle.size()));
        }
    }
    // Only ever shortened here: a column without an entry counts as '<' in Allineamento.
    allineamenti_.resize(qMin(allineamenti_.size(), qsizetype(colonne_)));
}

bool TabellaVoci::EsisteCella(int riga, int colonna) const
{
    return riga >= 0 && riga < Righe() && colonna >= 0 && colonna < colonne_;
}

QStringView TabellaVoci::VistaCellaSola(int riga, int colonna) const
{
    if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= colonne_)
        return {};
    // Reading may write the row's waiting values and so move its text. A view taken earlier from
    // the same row must not be used after such a read, nor after a write to the row.
    ScriveInAttesaPerCella(riga, colonna);
    const qsizetype inizio = Inizio(riga, colonna);
    return QStringView(testi_.at(riga).constData() + inizio, Fine(riga, colonna) - inizio);
}

// A row's waiting values are written only when the cell asked for is one of theirs, and then all
// together. While just a running amount waits, reading the quantity leaves it waiting.
void TabellaVoci::ScriveInAttesaPerCella(int riga, int colonna) const
{
    if (attese_.isEmpty())
        return;
    const quint8 quali = attese_.at(riga).quali;
    if (((quali & AttesaNumero) && (colonna == ColNumero || colonna == ColRigoCodice))
        || ((quali & AttesaProgressivo) && colonna == ColProgressivo))
        ScriveRigaInAttesa(riga);
}

QStringView TabellaVoci::VistaRiga(int riga) const
{
    if (riga < 0 || riga >= Righe())
        return {};
    // The view spans all the cells, so whatever waits for the row must be in its text first.
    ScriveInAttesa(riga);
    return QStringView(testi_.at(riga)).first(Fine(riga, colonne_ - 1));
}

bool TabellaVoci::ImpostaCella(int riga, int colonna, QStringView valore)
{
    if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= colonne_)
        return false;
    Scritta();
    // A running amount waiting for the very cell written is not worth its text; the values
    // waiting for other cells go on waiting (a recalculation writes every item's amounts over
    // the running amounts the one before left).
    if (colonna == ColProgressivo && !attese_.isEmpty())
        attese_[riga].quali &= ~AttesaProgressivo;
    // Number and code row wait under one flag. Writing one of them by hand first brings both into
    // the text; otherwise the waiting pair would later overwrite the new value.
    ScriveInAttesaPerCella(riga, colonna);
    ScriveCella(riga, colonna, valore);
    return true;
}

// Only notes the two numbers; ScriveRigaInAttesa turns them into text at the first reading that
// needs it, and a second call before that simply replaces them. Row 0 is refused because it holds
// headings, as is a table too narrow for the columns.
void TabellaVoci::ImpostaNumeroVoce(int riga, int numero, int rigoCodice)
{
    if (riga < 1 || riga >= Righe() || colonne_ <= ColRigoCodice)
        return;
    Scritta();
    if (attese_.isEmpty())
        attese_.resize(Righe());
    InAttesa& a = attese_[riga];
    a.numero = numero;
    a.rigoCodice = rigoCodice;
    a.quali |= AttesaNumero;
}

void TabellaVoci::ImpostaProgressivoVoce(int riga, double progressivo, int decimali)
{
    if (riga < 1 || riga >= Righe() || colonne_ <= ColProgressivo)
        return;
    Scritta();
    if (attese_.isEmpty())
        attese_.resize(Righe());
    InAttesa& a = attese_[riga];
    a.progressivo = progressivo;
    a.decimali = decimali;
    a.quali |= AttesaProgressivo;
    // The number kept for the previous waiting amount no longer holds; without this
    // NumeroCellaVoce would go on returning it.
    a.letti &= quint8(~LettoInAttesa);
}

// Gives what NumeroCella would read from the cell, but for the columns NumeroTenuto names the
// parsed number is kept until the cell is written. Though const, it may fill attese_ and write
// waiting text, so one table must not be read by two threads at once.
double TabellaVoci::NumeroCellaVoce(int riga, int colonna) const
{
    if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= colonne_)
        return 0;
    // A running amount waiting is read as its text will read once written, and kept so; the
    // row is left for the reader of its text (a chapter's total read on every move of the
    // cursor would otherwise write out every chapter's last row).
    if (colonna == ColProgressivo && riga > 0 && !attese_.isEmpty() && (attese_.at(riga).quali & AttesaProgressivo)) {
        InAttesa& a = attese_[riga];
        if (!(a.letti & LettoInAttesa)) {
            // The writer knows what its text reads as: no parse of it.
            TestoFissoBuffer testo;
            TestoFisso(a.progressivo, a.decimali, testo);
            a.numeri[1] = testo.letto;
            // numeri[1] serves both the waiting amount and the amount in the text, and the flags
            // tell which one it holds. The bit for the text is cleared because the cell still has
            // its old content.
            a.letti = quint8((a.letti & ~(1u << 1)) | LettoInAttesa);
        }
        return a.numeri[1];
    }
    ScriveInAttesaPerCella(riga, colonna);
    const int tenuto = NumeroTenuto(colonna);
    if (tenuto >= 0 && riga > 0) {
        if (attese_.isEmpty())
            attese_.resize(Righe());
        return NumeroLetto(attese_[riga], riga, colonna, tenuto);
    }
    const qsizetype inizio = Inizio(riga, colonna);
    return NumeroCella(QStringView(testi_.at(riga).constData() + inizio, Fine(riga, colonna) - inizio));
}

// tenuto is both the place in numeri and the bit in letti. The text is taken as it stands, so the
// caller must first make sure that nothing waits for this cell.
double TabellaVoci::NumeroLetto(InAttesa& a, int riga, int colonna, int tenuto) const
{
    const quint8 bit = quint8(1u << tenuto);
    if (!(a.letti & bit)) {
        const qsizetype inizio = Inizio(riga, colonna);
        a.numeri[tenuto] = NumeroCella(QStringView(testi_.at(riga).constData() + inizio, Fine(riga, colonna) - inizio));
        a.letti |= bit;
    }
    return a.numeri[tenuto];
}

// Adds up the amounts from prima to ultima and, from daRiga on, leaves the sum so far waiting as
// the row's running amount. Amounts 10, 20 and 5 in rows 4 to 6 with daRiga 5 put 30 in row 5 and
// 35 in row 6, leave row 4 alone and return 35. The sum is returned without rounding to decimali,
// and an ultima past the end is cut back.
double TabellaVoci::SommaProgressivi(int prima, int ultima, int daRiga, int decimali)
{
    ultima = std::min(ultima, Righe() - 1);
    Scritta();
    double somma = 0;
    int r = prima;
    // Outside the items (not expected of a chapter) each cell as it reads.
    for (; r <= ultima && (r < 1 || colonne_ <= ColProgressivo); ++r) {
        somma += NumeroCella(VistaCella(r, ColImporto));
        if (r >= daRiga)
            ImpostaProgressivoVoce(r, somma, decimali);
    }
    if (r > ultima)
        return somma;
    if (attese_.isEmpty())
        attese_.resize(Righe());
    // Taken after the resize, which may move the entries. Nothing in the loop below changes the
    // size of attese_, so the pointer holds to its end.
    InAttesa* const attese = attese_.data();
    for (; r <= ultima; ++r) {
        InAttesa& a = attese[r];
        // Nothing waits for the amount's cell: read where it stands.
        somma += NumeroLetto(a, r, ColImporto, 0);
        if (r >= daRiga) {
            a.progressivo = somma;
            a.decimali = decimali;
            a.quali |= AttesaProgressivo;
            a.letti &= quint8(~LettoInAttesa);
        }
    }
    return somma;
}

void TabellaVoci::ScriveRigaInAttesa(int riga) const
{
    // The copy keeps the flags that the next line clears, since they still decide what is written.
    // Scritta is not called again: it was when the values were set waiting.
    const InAttesa n = attese_.at(riga);
    attese_[riga].quali = 0;
    if (n.quali & AttesaNumero) {
        char cifre[16];
        QChar testo[16];
        // Right-justified in 4, never cut.
        qsizetype quante = std::to_chars(cifre, cifre + sizeof cifre, n.numero).ptr - cifre;
        const qsizetype spazi = std::max<qsizetype>(0, 4 - quante);
        for (qsizetype i = 0; i < spazi; ++i)
            testo[i] = QLatin1Char(' ');
        for (qsizetype i = 0; i < quante; ++i)
            testo[spazi + i] = QChar::fromLatin1(cifre[i]);
        ScriveCella(riga, ColNumero, QStringView(testo, spazi + quante));
        quante = std::to_chars(cifre, cifre + sizeof cifre, n.rigoCodice).ptr - cifre;
        for (qsizetype i = 0; i < quante; ++i)
            testo[i] = QChar::fromLatin1(cifre[i]);
        ScriveCella(riga, ColRigoCodice, QStringView(testo, quante));
    }
    if (n.quali & AttesaProgressivo) {
        TestoFissoBuffer testo;
        ScriveCella(riga, ColProgressivo, TestoFisso(n.progressivo, n.decimali, testo));
    }
}

void TabellaVoci::ScriveTuttoInAttesa() const
{
    for (int r = 0; r < attese_.size(); ++r)
        ScriveInAttesa(r);
    // Emptying the list also drops the numbers kept from earlier readings; they are parsed again
    // when next asked for.
    attese_.clear();
}

// Replaces one cell and shifts the end offsets from that cell to the last. With "ab", "c", "d" and
// the ends 2, 4, 6, writing "xyz" into column 0 gives the ends 3, 5, 7. It is const because
// readings use it to bring waiting values into the text.
void TabellaVoci::ScriveCella(int riga, int colonna, QStringView valore) const
{
    if (!attese_.isEmpty()) {
        // The number kept for this cell is forgotten before its text changes. For the running
        // amount both readings go, the one of the text and the one of the waiting value.
        if (const int tenuto = NumeroTenuto(colonna); tenuto >= 0)
            attese_[riga].letti &= quint8(~((1u << tenuto) | (tenuto == 1 ? unsigned(LettoInAttesa) : 0u)));
    }
    qint32* const limiti = limiti_.data() + qsizetype(riga) * colonne_;
    const qsizetype inizio = colonna == 0 ? 0 : limiti[colonna - 1] + 1;
    const qsizetype fine = limiti[colonna];
    QString& testo = testi_[riga];
    const qsizetype prima = fine - inizio;
    // Same length (a renumbered item, a running amount): compared in place, written from the
    // first character that differs; a cell left as it was touches nothing.
    qsizetype uguali = 0;
    if (valore.size() == prima) {
        const QChar* vecchio = testo.constData() + inizio;
        while (uguali < prima && vecchio[uguali] == valore[uguali])
            ++uguali;
        if (uguali == prima)
            return;
    }
    // Tells whether the value lies inside the row about to change, where moving the tail would
    // alter it during the copy; it is then copied out first. std::less_equal gives pointers into
    // different texts a defined order, which the plain operator does not.
    const std::less_equal<const QChar*> primaDi;
    const bool dentro = primaDi(testo.constData(), valore.data())
        && primaDi(valore.data(), testo.constData() + testo.size());
    // With the length unchanged no offset moves, so the work ends here.
    if (valore.size() == prima && !dentro) {
        std::copy(valore.begin() + uguali, valore.end(), testo.begin() + inizio + uguali);
        return;
    }
    if (dentro) {
        // The value is a view into this very row.
        testo.replace(inizio, prima, valore.toString());
    } else {
        // Copied straight in, the row's tail moved within the room the row has.
        const qsizetype coda = testo.size() - fine;
        const qsizetype dimensione = testo.size() - prima + valore.size();
        // A longer value needs the room before the tail moves, a shorter one may cut the text only
        // afterwards, or the end of the tail would be lost. The write pointer is taken after the
        // enlargement, which may move the text.
        if (valore.size() > prima)
            testo.resize(dimensione);
        QChar* const scrive = testo.data();
        std::memmove(scrive + inizio + valore.size(), scrive + fine, size_t(coda) * sizeof(QChar));
        std::copy(valore.begin(), valore.end(), scrive + inizio);
        if (valore.size() < prima)
            testo.resize(dimensione);
    }
    const qint32 scarto = static_cast<qint32>(valore.size() - prima);
    for (int c = colonna; c < colonne_; ++c)
        limiti[c] += scarto;
}

// Changes nothing in the table. A row outside it is let pass, so a caller's loop may look ahead
// beyond the last row.
void TabellaVoci::AnticipaRiga(int riga) const
{
    if (riga >= 0 && riga < Righe() && (attese_.isEmpty() || !attese_.at(riga).quali))
        AnticipaLettura(testi_.at(riga).constData());
}

QStringList TabellaVoci::Riga(int riga) const
{
    QStringList celle;
    if (riga < 0 || riga >= Righe())
        return celle;
    celle.reserve(colonne_);
    for (int c = 0; c < colonne_; ++c)
        celle << VistaCella(riga, c).toString();
    return celle;
}

// Joins the cells of a column range with Tabs: columns 1 to 2 of "a", "b", "c", "d" give "b", Tab,
// "c". A negative or too large last column means the last one. Going cell by cell leaves waiting
// values alone unless their own column is in the range.
QString TabellaVoci::TestoRiga(int riga, int primaColonna, int ultimaColonna) const
{
    if (riga < 0 || riga >= Righe())
        return QString();
    if (ultimaColonna < 0 || ultimaColonna >= colonne_)
        ultimaColonna = colonne_ - 1;
    primaColonna = qMax(0, primaColonna);
    if (primaColonna > ultimaColonna)
        return QString();
    QString testo;
    for (int c = primaColonna; c <= ultimaColonna; ++c) {
        if (c > primaColonna)
            testo += QLatin1Char('\t');
        testo += VistaCella(riga, c);
    }
    return testo;
}

void TabellaVoci::AggiungeRiga(QStringView testoTab)
{
    InserisceRiga(Righe(), testoTab);
}

void TabellaVoci::AggiungeRiga(const QStringList& celle)
{
    QVarLengthArray<QStringView, NumeroColonneVoci> viste;
    for (qsizetype c = 0; c < celle.size() && c < colonne_; ++c)
        viste.append(celle.at(c));
    AggiungeRiga(viste.data(), static_cast<int>(viste.size()));
}

void TabellaVoci::AggiungeRiga(const QStringView* celle, int n)
{
    InserisceRigaCelle(Righe(), celle, n);
}

// Positions run from 1, since the headings keep row 0, to Righe(), which appends. Cells beyond the
// width are dropped and missing ones left empty. The views cut here stand next to each other in
// testoTab, which is what lets ComponeRiga copy them in one go.
bool TabellaVoci::InserisceRiga(int posizione, QStringView testoTab)
{
    if (posizione < 1 || posizione > Righe())
        return false;
    QVarLengthArray<QStringView, NumeroColonneVoci> celle;
    qsizetype inizio = 0;
    for (;;) {
        const qsizetype tab = testoTab.indexOf(QLatin1Char('\t'), inizio);
        celle.append(testoTab.mid(inizio, (tab < 0 ? testoTab.size() : tab) - inizio));
        if (tab < 0 || celle.size() == colonne_)
            break;
        inizio = tab + 1;
    }
    InserisceRigaCelle(posizione, celle.data(), static_cast<int>(celle.size()));
    return true;
}

// The rows below move up by one with the values waiting for them, so row numbers a caller holds
// from there on are out of date.
bool TabellaVoci::RimuoveRiga(int riga)
{
    if (riga < 1 || riga >= Righe())
        return false;
    Scritta();
    testi_.removeAt(riga);
    if (!attese_.isEmpty())
        attese_.removeAt(riga);
    limiti_.remove(qsizetype(riga) * colonne_, colonne_);
    return true;
}

// ordine.at(i) is the present row that goes to place i. It must name each row once: a row named
// twice would have its text already moved away the second time. A list of the wrong length changes
// nothing. For 0, 2, 1, 3 the stretch found is da = 1, a = 3.
void TabellaVoci::Riordina(const QList<int>& ordine)
{
    if (ordine.size() != testi_.size())
        return;
    // Only the rows between the first and the last that move are touched (moving the articles
    // of one chapter leaves the rest of the table where it is); the values waiting for a row
    // move with it.
    qsizetype da = 0, a = ordine.size();
    while (da < a && ordine.at(da) == da)
        ++da;
    while (a > da && ordine.at(a - 1) == a - 1)
        --a;
    if (da == a)
        return;
    Scritta();
    // The rows are gathered here first, because a place to be filled may still hold a row that has
    // to go elsewhere.
    QList<QString> testi;
    QList<qint32> limiti;
    QList<InAttesa> attese;
    testi.reserve(a - da);
    limiti.reserve((a - da) * colonne_);
    for (qsizetype i = da; i < a; ++i) {
        const int r = ordine.at(i);
        testi.append(std::move(testi_[r]));
        const qsizetype dove = limiti.size();
        limiti.resize(dove + colonne_);
        std::copy_n(limiti_.constData() + qsizetype(r) * colonne_, colonne_, limiti.data() + dove);
        if (!attese_.isEmpty())
            attese.append(attese_.at(r));
    }
    std::move(testi.begin(), testi.end(), testi_.begin() + da);
    std::copy(limiti.cbegin(), limiti.cend(), limiti_.begin() + da * colonne_);
    if (!attese_.isEmpty())
        std::copy(attese.cbegin(), attese.cend(), attese_.begin() + da);
}

// Sorts a list of row numbers and leaves the moving of rows to Riordina. Rows outside the range
// keep their places; row 0 takes part if primaRiga is 0 or less, so the headings stay put only
// with a start of 1 or more.
void TabellaVoci::Ordina(int colonna, OrdinamentoTabella modo, int primaRiga, int ultimaRiga)
{
    if (colonna < 0 || colonna >= colonne_)
        return;
    if (ultimaRiga < 0 || ultimaRiga >= Righe())
        ultimaRiga = Righe() - 1;
    primaRiga = qMax(0, primaRiga);
    if (primaRiga >= ultimaRiga)
        return;
    QList<int> ordine(Righe());
    std::iota(ordine.begin(), ordine.end(), 0);
    auto inizio = ordine.begin() + primaRiga;
    auto fine = ordine.begin() + ultimaRiga + 1;
    switch (modo) {
    case OrdinamentoTabella::TestoCrescente:
    case OrdinamentoTabella::TestoDecrescente: {
        // Descending order turns the comparison round instead of reversing the result, so rows
        // with equal text keep the order they had in both directions.
        const bool crescente = modo == OrdinamentoTabella::TestoCrescente;
        std::stable_sort(inizio, fine, [&](int a, int b) {
            const int c = VistaCella(a, colonna).compare(VistaCella(b, colonna), Qt::CaseInsensitive);
            return crescente ? c < 0 : c > 0;
        });
        break;
    }
    case OrdinamentoTabella::NumeroCrescente:
    case OrdinamentoTabella::NumeroDecrescente: {
        const bool crescente = modo == OrdinamentoTabella::NumeroCrescente;
        // Each value read once.
        QList<double> valori(Righe());
        for (int r = primaRiga; r <= ultimaRiga; ++r)
            valori[r] = NumeroCella(VistaCella(r, colonna));
        // Rows already in order (an item table as read) are left as they are: the sort would
        // keep them so. A value that is not a number leaves the order to the sort.
        bool inOrdine = true;
        for (int r = primaRiga; r < ultimaRiga && inOrdine; ++r)
            inOrdine = crescente ? valori.at(r) <= valori.at(r + 1) : valori.at(r) >= valori.at(r + 1);
        if (inOrdine)
            return;
        std::stable_sort(inizio, fine, [&](int a, int b) {
            return crescente ? valori.at(a) < valori.at(b) : valori.at(a) > valori.at(b);
        });
        break;
    }
    }
    Riordina(ordine);
}

// A leading '<', '>' or '^' is the column's alignment and the rest its heading: ">Cod" gives '>'
// and "Cod", while a part without such a sign gets '<' and is kept whole.
void TabellaVoci::ImpostaFormato(const QString& formato)
{
    const QStringList parti = formato.split(QLatin1Char('|'));
    Scritta();
    // The width must be set before the headings are written, since ImpostaCella refuses columns
    // beyond it.
    ImpostaColonne(static_cast<int>(parti.size()));
    formato_ = formato;
    allineamenti_.clear();
    for (int c = 0; c < parti.size(); ++c) {
        const QString& p = parti.at(c);
        const bool allineata = !p.isEmpty() && CarattereAllineamento(p.at(0));
        allineamenti_.append(allineata ? p.at(0) : QLatin1Char('<'));
        ImpostaCella(0, c, allineata ? QStringView(p).mid(1) : QStringView(p));
    }
}

QChar TabellaVoci::Allineamento(int colonna) const
{
    return colonna >= 0 && colonna < allineamenti_.size() ? allineamenti_.at(colonna) : QLatin1Char('<');
}

void IntestaGrigliaVoci(TabellaVoci& griglia)
{
    // Cutting to one row drops all the items; the format then rewrites row 0 and brings the table
    // to the standard width.
    griglia.ImpostaRighe(1);
    griglia.ImpostaFormato(FormatoGrigliaVoci());
}

// ---------------------------------------------------------------------------------------------

namespace {

// The map is sorted by index, and IndiceTabellaVociEsterna relies on that to find the highest. A
// table's address stays the same while others are added or removed.
std::map<int, std::unique_ptr<TabellaVoci>>& Tabelle()
{
    static std::map<int, std::unique_ptr<TabellaVoci>> tabelle;
    return tabelle;
}

std::unique_ptr<TabellaVoci> NuovaTabella(int colonne)
{
    auto t = std::make_unique<TabellaVoci>(colonne);
    // Sets the standard width whatever was asked for, so another width has to be set again after
    // it; the headings that fit remain.
    IntestaGrigliaVoci(*t);
    if (colonne != NumeroColonneVoci)
        t->ImpostaColonne(colonne);
    return t;
}

} // namespace

// Only looks: null when there is no such table, where TabellaVociSlot would create it.
TabellaVoci* TabellaVociIndice(int indice)
{
    auto& tabelle = Tabelle();
    auto it = tabelle.find(indice);
    return it == tabelle.end() ? nullptr : it->second.get();
}

// Creates the table at first use. A new slot above the others thereby also becomes the outermost
// table, which negative rows refer to in Scelta.
TabellaVoci& TabellaVociSlot(int slot)
{
    auto& tabelle = Tabelle();
    auto& t = tabelle[slot];
    if (!t)
        t = NuovaTabella(NumeroColonneVoci);
    return *t;
}

TabellaVoci& TabellaVociBlocco()
{
    return TabellaVociSlot(0);
}

int IndiceTabellaVociEsterna()
{
    auto& tabelle = Tabelle();
    return tabelle.empty() ? 0 : tabelle.rbegin()->first;
}

TabellaVoci* TabellaVociEsterna()
{
    return TabellaVociIndice(IndiceTabellaVociEsterna());
}

int CreaTabellaVoci(int colonne)
{
    // Makes sure that index 0 is taken, so a new table gets at least 1. With tables 0, 1 and 4 the
    // new one is 5: gaps are not filled.
    TabellaVociBlocco();
    const int indice = IndiceTabellaVociEsterna() + 1;
    Tabelle()[indice] = NuovaTabella(colonne);
    return indice;
}

void RimuoveTabellaVoci(int indice)
{
    // The block buffer, index 0, cannot be removed. An index without a table does nothing;
    // pointers to a removed table end here.
    if (indice > 0)
        Tabelle().erase(indice);
}

TabellaVoci& TabellaRiepilogo()
{
    // Kept outside the map, so it has no index and AzzeraTabelleVoci empties it without destroying
    // it.
    static TabellaVoci riepilogo;
    return riepilogo;
}

void AzzeraTabelleVoci()
{
    auto& tabelle = Tabelle();
    // Ends every pointer and reference to the tables in the map, the block buffer included, which
    // is then made anew.
    tabelle.clear();
    TabellaVociBlocco();
    IntestaGrigliaVoci(TabellaRiepilogo());
}

namespace {

// A griglia given wins over the rest; then a negative row means the outermost table, selector -1
// the block buffer and anything else the current slot. Row -5 is thus row 5 of the outermost
// table, as the callers drop the sign. The index reported is the one reckoned here even when
// griglia takes the table's place.
TabellaVoci* Scelta(int riga, int selettore, TabellaVoci* griglia, SceltaTabella* scelta)
{
    int indice = selettore == -1 ? 0 : SlotCorrente;
    if (riga < 0)
        indice = IndiceTabellaVociEsterna();
    TabellaVoci* t = griglia ? griglia : TabellaVociIndice(indice);
    if (scelta) {
        scelta->indice = indice;
        scelta->tabella = t;
    }
    return t;
}

} // namespace

QString LeggeCellaComputo(int riga, const QString& chiave, int selettore, TabellaVoci* griglia, SceltaTabella* scelta)
{
    TabellaVoci* t = Scelta(riga, selettore, griglia, scelta);
    // In this mode the reading comes from the summary table, even over a griglia given, while
    // scelta still reports the table chosen before. ScriveCellaComputo has no such switch.
    if (ModoScambio == Modo::Riepilogo)
        t = &TabellaRiepilogo();
    if (!t)
        return QString();
    return TrimSpazi(t->Cella(qAbs(riga), ColonnaDaChiave(chiave, t->Colonne())));
}

bool ScriveCellaComputo(int riga, const QString& chiave, const QString& valore, int selettore, TabellaVoci* griglia,
                        SceltaTabella* scelta)
{
    TabellaVoci* t = Scelta(riga, selettore, griglia, scelta);
    if (!t)
        return false;
    // The value is stored as given; blanks at its ends are taken off only on reading. False also
    // when the row lies outside the table.
    return t->ImpostaCella(qAbs(riga), ColonnaDaChiave(chiave, t->Colonne()), valore);
}

// ---------------------------------------------------------------------------------------------

QString ChiaveVoceRicostruita(const QString& chiave, const QString& ta, const QString& ar)
{
    if (!chiave.contains(Cod1))
        return chiave;
    // These keys are not rebuilt from the row: their Cod1 characters just become blanks.
    if (chiave.startsWith(QLatin1String("zzzzz"))) {
        QString nuova = chiave;
        nuova.replace(Cod1, QLatin1Char(' '));
        return nuova;
    }
    // Without a price list there is nothing to rebuild from, and the empty result tells the caller
    // so.
    if (ta.isEmpty())
        return QString();
    // Only what follows the first Cod2 is kept; list and article come from the row. With ta "T1"
    // and ar "A.2", a key ending in Cod2 and "r" becomes "T1A.2", Cod2, "r".
    const qsizetype p = chiave.indexOf(Cod2);
    const QString riferimento = chiave.mid(p + 1);
    return ta + ar + Cod2 + riferimento;
}

void RicostruisceChiaveVoce(int riga, QString& chiave)
{
    // Tested here as well because the two cells would otherwise be read for every key, even one
    // that needs no rebuilding.
    if (!chiave.contains(Cod1))
        return;
    chiave = ChiaveVoceRicostruita(chiave, LeggeCellaComputo(riga, QStringLiteral("ta")),
                                   LeggeCellaComputo(riga, QStringLiteral("ar")));
}

namespace {

// Characters da … a (from 1) of testo, as Mid would take them.
QString Caratteri(const QString& testo, int da, int a)
{
    // Both ends count, so 14 to 31 is 18 characters; past the end of the text the result is
    // shorter or empty.
    return testo.mid(da - 1, a - da + 1);
}

QString PercentualeCorretta(const QString& testo)
{
    // Format "000.00".
    const double v = ArrotondaLontano(ValNumero(testo), 2);
    // The sign is left out of the padding and put in front afterwards: 5.5 gives "005.50" and -5.5
    // gives "-005.50".
    const QString cifre = QString::number(qAbs(v), 'f', 2).rightJustified(6, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + cifre : cifre;
}

// The ten fields of an old fixed-width corrected-article record; the key line in chiave.
QStringList ConverteRecordVecchio(const QString& record, QString& chiave)
{
    const QString dato = TrimSpazi(record.mid(4));
    const qsizetype p = dato.indexOf(Segno::Marcatore);
    const QString testa = TrimSpazi(p < 0 ? dato : dato.left(p));
    const QString coda = p < 0 ? QString() : dato.mid(p + 1);

    // Element 0 stays empty so that the fields stand at 1 to 10, where AggiungeArticoloCorretto
    // starts joining.
    QStringList campi(11);
    campi[3] = testa.mid(19);
    campi[1] = TrimSpazi(testa.left(19));
    // A long article text may end with a new-price number, split off at its last "np":
    // "01.A02.B03.005 np12" leaves "01.A02.B03.005" in field 1 and "np12" in field 2.
    if (campi[1].size() > 17) {
        const qsizetype np = campi[1].lastIndexOf(QLatin1String("np"), -1, Qt::CaseInsensitive);
        if (np >= 0) {
            campi[2] = campi[1].mid(np);
            campi[1] = TrimSpazi(campi[1].left(np));
        }
    }
    campi[4] = TrimSpazi(Caratteri(coda, 1, 13));
    campi[5] = TrimSpazi(Caratteri(coda, 43, 55));
    campi[6] = TrimSpazi(Caratteri(coda, 14, 31));
    // When the stretch is filled to its full 18 characters, the last 3 belong to the reference
    // article and replace the end of this one: "01.A02.005" with "010" gives "01.A02.010" in field
    // 7.
    if (campi[6].size() == 18) {
        const QString suffisso = campi[6].right(3);
        campi[6] = TrimSpazi(campi[6].left(15));
        campi[7] = campi[1].left(qMax<qsizetype>(0, campi[1].size() - 3)) + suffisso;
    }
    campi[8] = PercentualeCorretta(Caratteri(coda, 32, 36));
    campi[9] = PercentualeCorretta(Caratteri(coda, 37, 41));
    const qsizetype esc = coda.indexOf(Segno::Escape);
    if (esc >= 0)
        campi[10] = TrimSpazi(coda.mid(esc + 1));
    // Built last, from the fields already trimmed and split, in the order ChiaveVoceRicostruita
    // uses: list, article, Cod2, reference.
    chiave = campi[6] + campi[1] + Cod2 + campi[7];
    return campi;
}

} // namespace

void AggiungeArticoloCorretto(const QStringList& voce)
{
    AggiungeArticoloCorretto(ListaCorretti(SlotCorrente), voce);
}

// Puts an article into the list as a data line. An old record, known by the marker in element 1,
// is converted first and adds its key line before the data; for other forms no key line is added
// here and element 0 is not used.
void AggiungeArticoloCorretto(QStringList& lista, const QStringList& voce)
{
    QStringList campi = voce;
    if (voce.size() > 1 && voce.at(1).contains(Segno::Marcatore)) {
        QString chiave;
        campi = ConverteRecordVecchio(voce.at(1), chiave);
        lista.append(chiave);
    }
    QString dati;
    if (campi.size() == 2 && campi.at(1).contains(QLatin1Char('\t'))) {
        // Element 1 is a data line already.
        dati = campi.at(1);
        if (!dati.endsWith(QLatin1Char('\t')))
            dati += QLatin1Char('\t');
    } else {
        // Every field is followed by a Tab, the last one too: "a" and "b" in elements 1 and 2 give
        // "a", Tab, "b", Tab. The branch above adds a missing final Tab to keep the same form.
        for (qsizetype i = 1; i < campi.size(); ++i)
            dati += campi.at(i) + QLatin1Char('\t');
    }
    lista.append(dati);
}
