/*
 * Edits the text of a chapter's rows by treating the lines up to one with a filled cell 1 as a
 * paragraph: they are joined with single blanks, the key is applied at an offset, the text is
 * wrapped and the new rows replace the old. A character that fits its line, or a deletion inside a
 * marked line, is written to that row alone. Figures in cells 2 to 7 belong to the paragraph's
 * last line. An edit can change the number of rows, so a caller must go on from the returned
 * caret, not from its old row number.
 */
#include "worksheet/operazioni/TestoRighe.h"
#include "core/TestoFile.h"

#include "core/Grafica.h"
#include "core/Numeri.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QFont>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Characters the sheet never takes from the keyboard: the row and file marks, and "\".
const QString NonDigitabili = QStringLiteral("\u0153\u00A8\u00F0\u00FE\\");

// Only blanks at the end go; leading blanks stay, so offsets counted from the start of the line
// remain valid.
QString TrimDestra(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

bool HaNumeri(const RigoFoglio& rigo)
{
    for (int c = 2; c <= 7; ++c) {
        if (!rigo.Cella(c).isEmpty())
            return true;
    }
    return false;
}

// A line that bounds a paragraph: a kind mark or the sheet-row mark.
bool Delimita(const RigoFoglio& rigo)
{
    return !RigoDiTesto(rigo) || !rigo.Cella(1).isEmpty();
}

RigoFoglio RigaTesto(const QString& testo, bool fine)
{
    return RigoFoglio::DaCelle(testo, fine ? QStringView(&Segno::Foglio, 1) : QStringView());
}

// A text wrapped into rows: a forced line end and the last line carry the sheet-row mark; the
// figures (cells 2 to 7 of the paragraph's last line) go beside the last line or below it.
// riga and caret receive where offset posizione of the text landed.
QList<RigoFoglio> Avvolge(const QString& testo, const RigoFoglio* cifre, int posizione, int& riga, int& caret)
{
    QStringList linee;
    PreparaRigheTesto(testo, linee);
    QList<RigoFoglio> righe;
    riga = -1;
    caret = 0;
    qsizetype dove = 0;
    // The wrapped lines are read from index 1; entry 0 of the list is not used as text.
    for (qsizetype i = 1; i < linee.size(); ++i) {
        QString linea = linee.at(i);
        const bool forzata = linea.endsWith(Segno::Separatore1);
        if (forzata)
            linea.chop(1);
        // The wrapping keeps the text's characters in order: find this line in it.
        if (testo.mid(dove, 2) == AcapoFile)
            dove += 2;
        // Characters that the wrapping left out between two lines are stepped over, so dove is the
        // offset in testo where this line starts.
        while (dove < testo.size() && !linea.isEmpty() && testo.mid(dove, linea.size()) != linea)
            ++dove;
        const qsizetype fineLinea = dove + linea.size();
        const QString pulita = TrimDestra(linea);
        const bool ultima = i == linee.size() - 1;
        // An offset equal to the end of a wrapped line belongs to the next line, but at a forced
        // end it stays on this one; the last line takes whatever offset is left.
        if (riga < 0 && (posizione < fineLinea || (forzata && posizione <= fineLinea) || ultima)) {
            riga = static_cast<int>(righe.size());
            // An offset in blanks skipped before the line gives 0, and one in blanks trimmed from
            // its end gives the end of the trimmed text.
            caret = static_cast<int>(std::clamp<qsizetype>(posizione - dove, 0, pulita.size()));
        }
        righe.append(RigaTesto(pulita, forzata || ultima));
        dove = fineLinea;
    }
    // An empty text still yields one marked row, so a paragraph emptied by deletion does not
    // vanish from the chapter.
    if (righe.isEmpty()) {
        righe.append(RigaTesto(QString(), true));
        riga = 0;
    }
    if (cifre) {
        RigoFoglio& ultima = righe.last();
        // Only the equal parts of cell 2 are measured against the last line; when they do not fit,
        // an empty marked row is added and all six cells go there.
        if (!PartiEntrano(*cifre, ultima.Testo(0))) {
            righe.append(RigaTesto(QString(), true));
            if (riga < 0)
                riga = 0;
        }
        RigoFoglio& portatrice = righe.last();
        for (int c = 2; c <= 7; ++c)
            portatrice.ImpostaCella(c, cifre->Cella(c));
    }
    return righe;
}

void Sostituisce(GrigliaCapitolo& g, int inizio, int fine, const QList<RigoFoglio>& righe)
{
    g.remove(inizio, fine - inizio + 1);
    for (qsizetype i = 0; i < righe.size(); ++i)
        g.insert(inizio + i, righe.at(i));
}

// The key applied to the paragraph of row r at the caret, and the paragraph wrapped again.
CaretTesto Ricompone(GrigliaCapitolo& g, int r, int caret, const QString& tasto)
{
    // The offset refers to the joined text, so Backspace at the start of a continuation line
    // removes the blank that joins it to the line above, and the two words become one.
    int inizio = 0, fine = 0, posizione = 0;
    QString testo = TestoParagrafo(g, r, caret, inizio, fine, posizione);
    if (tasto == TastoIndietroTesto) {
        if (posizione > 0)
            testo.remove(--posizione, 1);
    } else if (tasto == TastoCancTesto) {
        testo.remove(posizione, 1);
    } else if (!tasto.isEmpty()) {
        testo.insert(posizione, tasto);
        posizione += static_cast<int>(tasto.size());
    }
    return RidistribuisceParagrafo(g, inizio, fine, testo, posizione);
}

} // namespace

double LarghezzaUnita(const QString& testo, double punti, bool grassetto)
{
    return LarghezzaTesto(testo, FontMappato(QStringLiteral("Arial"), punti, grassetto)) / 120.0;
}

// An averages row wider than 36 units counts as the full 38, which leaves no room for parts:
// PartiEntrano then accepts it only when cell 2 is empty. The first 7 characters are measured as
// the bold label, the rest from position 7.
double LarghezzaTestoRigo(const RigoFoglio& rigo, const QString& testo)
{
    if (rigo.Tipo() == TipoRigo::Riferimento)
        return 33;
    if (rigo.Tipo() == TipoRigo::Medie) {
        const double i = LarghezzaUnita(QStringLiteral("Hmed.di"), 8, true) + LarghezzaUnita(testo.mid(7), 8);
        return i > 36 ? 38 : i;
    }
    return LarghezzaUnita(testo, 9);
}

bool PartiEntrano(const RigoFoglio& rigo, const QString& testo)
{
    const QString parti = rigo.Testo(2);
    // Parts need a gap of 2 units: a text 30 wide takes parts up to 6 wide, since 30 + 6 = 38 - 2.
    const double j = parti.isEmpty() ? 0 : 2;
    return LarghezzaTestoRigo(rigo, testo) + LarghezzaUnita(parti, 8, true) <= LarghezzaColonnaTesto - j;
}

int SpazioParti(const RigoFoglio& rigo)
{
    const double i = LarghezzaTestoRigo(rigo, rigo.Testo(0));
    // The first estimate allows one unit a character and keeps 2 free: a reference row, 33 wide,
    // gives 38 - 33 - 2 = 3. The loop below then raises it by measuring zeros in bold 8 point.
    int z = static_cast<int>(std::floor(LarghezzaColonnaTesto - i)) - 2;
    if (z <= 0)
        return 0;
    while (i + LarghezzaUnita(QString(z, QLatin1Char('0')), 8, true) <= 36)
        ++z;
    return z;
}

int CaretDaUnita(const QString& testo, double x)
{
    if (x <= 0)
        return 0;
    double prima = 0;
    for (int n = 1; n <= testo.size(); ++n) {
        const double dopo = LarghezzaUnita(testo.left(n), 9);
        // The nearer edge of the character wins and a tie goes right: with edges at 1 and 2 units,
        // x = 1.4 gives the left edge and x = 1.5 the right one.
        if (dopo >= x)
            return x - prima < dopo - x ? n - 1 : n;
        prima = dopo;
    }
    return static_cast<int>(testo.size());
}

double UnitaDaCaret(const QString& testo, int caret)
{
    return LarghezzaUnita(testo.left(caret), 9);
}

bool RigoDiTesto(const RigoFoglio& rigo)
{
    return rigo.Tipo() == TipoRigo::MisuraOCommento && !rigo.Cella(0).contains(Segno::PrezzoCorpo);
}

// The mark closes the line that carries it, so the search upwards tests the line above while the
// search downwards tests the line itself. With marks on rows 2 and 5, row 4 gives 3 to 5. The last
// line of a text must carry the mark, or the search would run on into the next row.
void DelimitaParagrafo(const GrigliaCapitolo& g, int r, int& inizio, int& fine)
{
    const int ultimo = static_cast<int>(g.size()) - 1;
    inizio = r;
    while (inizio > 1 && !Delimita(g.at(inizio - 1)))
        --inizio;
    fine = r;
    while (fine < ultimo && !Delimita(g.at(fine)))
        ++fine;
}

QString TestoParagrafo(const GrigliaCapitolo& g, int r, int caret, int& inizio, int& fine, int& posizione)
{
    DelimitaParagrafo(g, r, inizio, fine);
    QString testo;
    posizione = 0;
    for (int i = inizio; i <= fine; ++i) {
        const QString linea = TrimDestra(g.at(i).Testo(0));
        if (i > inizio)
            testo += QLatin1Char(' ');
        // The offset counts the joining blanks: with lines "alfa" and "beta" and the caret at 2 in
        // the second, it is 5 + 2 = 7.
        if (i == r)
            posizione = static_cast<int>(testo.size()) + std::clamp(caret, 0, static_cast<int>(linea.size()));
        testo += linea;
    }
    return testo;
}

CaretTesto RidistribuisceParagrafo(GrigliaCapitolo& g, int inizio, int fine, const QString& testo, int posizione)
{
    // The figures are taken from line fine before the old rows are removed; without figures a null
    // pointer tells Avvolge to add no row for them.
    const RigoFoglio ultima = g.at(fine);
    const bool conCifre = HaNumeri(ultima);
    int riga = 0, caret = 0;
    const QList<RigoFoglio> righe = Avvolge(testo, conCifre ? &ultima : nullptr, posizione, riga, caret);
    Sostituisce(g, inizio, fine, righe);
    return {inizio + riga, caret};
}

CaretTesto DigitaTestoRigo(GrigliaCapitolo& g, int r, int caret, const QString& tasto)
{
    const int ultimo = static_cast<int>(g.size()) - 1;
    if (r < 1 || r > ultimo || tasto.isEmpty() || !RigoDiTesto(g.at(r)))
        return {r, caret};
    const QString testo = g.at(r).Testo(0);
    caret = std::clamp(caret, 0, static_cast<int>(testo.size()));
    // A filled cell 1 means that no line of the same paragraph follows, so a deletion here has
    // nothing to pull up from below.
    const bool fineRigo = !g.at(r).Cella(1).isEmpty();

    if (tasto == TastoIndietroTesto) {
        if (caret == 0) {
            if (r == 1)
                return {r, caret};
            const RigoFoglio& sopra = g.at(r - 1);
            // Joining to a row with figures is refused, because they would end up in the middle of
            // a paragraph instead of on its last line.
            if (!RigoDiTesto(sopra) || HaNumeri(sopra))
                return {r, caret};
            if (testo.isEmpty() && !HaNumeri(g.at(r)) && r < ultimo) {
                // An empty text line goes; the line above ends its numbered row.
                g.removeAt(r);
                g[r - 1].ImpostaCella(1, QStringView(&Segno::Foglio, 1));
                return {r - 1, static_cast<int>(g.at(r - 1).Cella(0).size())};
            }
            // The two lines join without a blank: Delete at the end of the line above.
            const int fineSopra = static_cast<int>(TrimDestra(sopra.Testo(0)).size());
            // Clearing the mark makes both rows one paragraph; the Delete then removes the blank
            // that TestoParagrafo puts between them, so "ab" and "cd" become "abcd".
            g[r - 1].ImpostaCella(1, QString());
            return Ricompone(g, r - 1, fineSopra, TastoCancTesto);
        }
        if (!fineRigo)
            return Ricompone(g, r, caret, tasto);
        QString nuovo = testo;
        nuovo.remove(caret - 1, 1);
        g[r].ImpostaCella(0, nuovo);
        return {r, caret - 1};
    }

    if (tasto == TastoCancTesto) {
        if (caret < testo.size()) {
            if (!fineRigo)
                return Ricompone(g, r, caret, tasto);
            QString nuovo = testo;
            nuovo.remove(caret, 1);
            g[r].ImpostaCella(0, nuovo);
            return {r, caret};
        }
        // At the end of an unmarked line Delete takes out the joining blank, and the next line's
        // first word is drawn against this one.
        if (!fineRigo)
            return Ricompone(g, r, caret, tasto);
        if (r >= ultimo)
            return {r, caret};
        if (testo.isEmpty() && !HaNumeri(g.at(r)) && r + 1 < ultimo) {
            g.removeAt(r);
            return {r, 0};
        }
        // The chapter's closing row is never joined to the row above, nor is a row with a kind
        // mark, and figures on this row also prevent the join.
        if (!RigoDiTesto(g.at(r + 1)) || HaNumeri(g.at(r)) || r + 1 >= ultimo)
            return {r, caret};
        g[r].ImpostaCella(1, QString());
        return Ricompone(g, r, caret, tasto);
    }

    // A character.
    const QChar c = tasto.at(0);
    if (NonDigitabili.contains(c))
        return {r, caret};
    const QChar filtrato = FiltraTesto(c);
    if (filtrato.isNull())
        return {r, caret};
    const QString carattere(filtrato);
    const bool continuazione = r > 1 && RigoDiTesto(g.at(r - 1)) && g.at(r - 1).Cella(1).isEmpty();
    if (filtrato == QLatin1Char(' ') && continuazione && caret < testo.size()) {
        // Later blanks cannot matter here: only a break in the line's first word, or before it,
        // can free a piece short enough for the line above.
        const qsizetype primoBianco = testo.indexOf(QLatin1Char(' '));
        if (primoBianco < 0 || caret <= primoBianco)
            return Ricompone(g, r, caret, carattere); // the first word's part may move up
    }
    QString nuovo = testo;
    nuovo.insert(caret, carattere);
    // While the line still fits beside its parts no other row is touched; only an overfull line
    // goes on to a split or a new wrapping.
    if (PartiEntrano(g.at(r), nuovo)) {
        g[r].ImpostaCella(0, nuovo);
        return {r, caret + 1};
    }
    if (filtrato == QLatin1Char(' ')) {
        // The full line splits at the caret and the two parts stay one numbered row.
        const CaretTesto dopo = TastoInvio(g, r, caret);
        // TastoInvio leaves two numbered rows, and clearing the mark above the caret makes them
        // one again. The typed blank is not stored: the line break stands for it, since joining
        // the lines puts a blank there.
        if (dopo.rigo > 1 && RigoDiTesto(g.at(dopo.rigo - 1)))
            g[dopo.rigo - 1].ImpostaCella(1, QString());
        return dopo;
    }
    return Ricompone(g, r, caret, carattere);
}

CaretTesto TastoInvio(GrigliaCapitolo& g, int r, int caret, bool* avanzaSoltanto)
{
    if (avanzaSoltanto)
        *avanzaSoltanto = false;
    const int ultimo = static_cast<int>(g.size()) - 1;
    if (r < 1 || r > ultimo)
        return {r, caret};
    const RigoFoglio& rigo = g.at(r);
    const TipoRigo tipo = rigo.Tipo();
    // The second and later rows of a run of averages take no new row above them, so the run is not
    // broken; the first one does.
    const bool medieSeguente = tipo == TipoRigo::Medie && r > 1 && g.at(r - 1).Tipo() == TipoRigo::Medie;
    if (tipo == TipoRigo::PrezzoCorpo || rigo.Cella(0).contains(Segno::PrezzoCorpo)
        || tipo == TipoRigo::ArticoloRiferimento || medieSeguente) {
        if (avanzaSoltanto)
            *avanzaSoltanto = true;
        return {std::min(r + 1, ultimo), 0};
    }
    const bool diTesto = RigoDiTesto(rigo);
    const QString testo = diTesto ? TrimDestra(rigo.Testo(0)) : QString();
    // Rows that are not text get caret 0, which sends them past both splitting branches to the
    // insertion above.
    caret = diTesto ? std::clamp(caret, 0, static_cast<int>(testo.size())) : 0;
    const bool fineRigo = !rigo.Cella(1).isEmpty();

    if (caret > 0 && (caret < testo.size() || !fineRigo)) {
        // The paragraph splits at the caret into two numbered rows; the figures stay with the second.
        int inizio = 0, fine = 0;
        DelimitaParagrafo(g, r, inizio, fine);
        QStringList prima, dopo;
        for (int i = inizio; i < r; ++i)
            prima << TrimDestra(g.at(i).Testo(0));
        prima << testo.left(caret);
        QString resto = testo.mid(caret);
        // Blanks after the split point are dropped so that the second row does not start with
        // them.
        while (resto.startsWith(QLatin1Char(' ')))
            resto.remove(0, 1);
        dopo << resto;
        for (int i = r + 1; i <= fine; ++i)
            dopo << TrimDestra(g.at(i).Testo(0));
        const RigoFoglio ultimaRiga = g.at(fine);
        int riga = 0, posto = 0;
        // Each part is wrapped on its own, and Avvolge marks the last line of each, which is what
        // makes them two numbered rows. The caret results are not used: the cursor goes to the
        // first line of the second part, inizio plus the lines of the first.
        QList<RigoFoglio> righe = Avvolge(prima.join(QLatin1Char(' ')), nullptr, 0, riga, posto);
        const int primaParte = static_cast<int>(righe.size());
        righe += Avvolge(TrimDestra(dopo.join(QLatin1Char(' '))), HaNumeri(ultimaRiga) ? &ultimaRiga : nullptr, 0, riga,
                         posto);
        Sostituisce(g, inizio, fine, righe);
        return {inizio + primaParte, 0};
    }
    if (caret > 0) {
        // At the end of a numbered row's text: its figures follow the cursor onto a new row.
        RigoFoglio nuovo = RigoFoglio::Vuoto();
        // The copy starts at cell 1 so that the new row carries the mark too, while the clearing
        // below starts at cell 2 and leaves this row its own. Copying must come before clearing.
        for (int c = 1; c <= 7; ++c)
            nuovo.ImpostaCella(c, rigo.Cella(c));
        g[r].ImpostaCella(0, testo);
        for (int c = 2; c <= 7; ++c)
            g[r].ImpostaCella(c, QString());
        g.insert(r + 1, nuovo);
        return {r + 1, 0};
    }
    // No text before the caret: an empty numbered row comes in above this one.
    const bool segnato = !diTesto;
    // If the line above were left unmarked, its paragraph would run on into the inserted row.
    if (r > 1 && !Delimita(g.at(r - 1)))
        g[r - 1].ImpostaCella(1, QStringView(&Segno::Foglio, 1));
    g.insert(r, RigoFoglio::Vuoto());
    // On a row with a kind mark the cursor stays on the new empty row; on a text row it follows
    // the text, now one row lower.
    return segnato ? CaretTesto{r, 0} : CaretTesto{r + 1, 0};
}

bool RigoFinaleVuoto(GrigliaCapitolo& g)
{
    // Row 0 does not count as a closing row, so a chapter with nothing else gets one.
    if (g.size() > 1 && g.last().EVuoto())
        return false;
    g.append(RigoFoglio::Vuoto());
    return true;
}
