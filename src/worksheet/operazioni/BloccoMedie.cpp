/*
 * Converts between the rows of a chapter and the sums of the averages dialog, in both directions.
 * A block is located by its limits, read into DatiMedie, composed again into lines and cells, and
 * then written to the grid; composing touches no row, so an error leaves the grid alone. The
 * composed block can also be spread over single measurement rows, and selected measurement rows
 * can be gathered into sums. Throughout, a decimal comma in a cell marks a computed result, and a
 * filled cell 1 marks the last line of a block.
 */
#include "worksheet/operazioni/BloccoMedie.h"

#include "core/Grafica.h"
#include "core/Numeri.h"
#include "core/RtfImpaginazione.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/CelleRigo.h"

#include <cmath>

namespace {

const QString SegnoFoglio = QString(Segno::Foglio);
const QString Rientro = QStringLiteral("       ");
constexpr int LarghezzaBloccoTwips = 3900;
// Sheet units (120 twips each) the last line's text and bold equal parts may take.
constexpr double UnitaUltimaRiga = 36;

// The lines before the last are written with cell 0 alone, so a filled cell 1 is enough to tell
// the end of a block.
bool UltimaRigaBlocco(const RigoFoglio& rigo)
{
    return !rigo.Cella(1).isEmpty();
}

bool Semisomma(const QString& v)
{
    // The plus must follow something: "2.1+3.4" is a semisum, "+3" is not.
    const qsizetype piu = v.indexOf(QLatin1Char('+'));
    return piu > 0 && !v.startsWith(QLatin1String("kg"), Qt::CaseInsensitive);
}

QString ConVirgola(QString v)
{
    return v.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The lines of a sum wrapped at the block's width, a break preferred after a sign.
QStringList Spezza(const QString& testo)
{
    int dimensione = -8;
    QStringList righe = SpezzaTestoInRighe(testo, QStringLiteral("Arial"), LarghezzaBloccoTwips, dimensione, false);
    for (QString& r : righe)
        r.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Empty lines are dropped, but at least one line is returned, so that the label of the part is
    // still written.
    righe.removeAll(QString());
    if (righe.isEmpty())
        righe.append(QString());
    return righe;
}

QString Etichetta(int parte, TipoMedia tipo)
{
    if (parte == CampoMedie::Lineare)
        return EtichetteMedie::Lineare;
    const bool b = parte == CampoMedie::B;
    switch (tipo) {
    case TipoMedia::Ponderata: return b ? EtichetteMedie::BPonderata : EtichetteMedie::HPonderata;
    case TipoMedia::Sviluppo: return b ? EtichetteMedie::BSviluppo : EtichetteMedie::HSviluppo;
    default: return b ? EtichetteMedie::BMedia : EtichetteMedie::HMedia;
    }
}

// The sum's terms with their signs: "2x3+4-1" → "2x3", "4", "-1".
QStringList Termini(const QString& somma)
{
    QStringList termini;
    QString corrente;
    for (QChar c : somma) {
        // A sign closes the term before it only if there is one, so a leading minus stays with the
        // first term.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !corrente.isEmpty()) {
            termini.append(corrente);
            corrente.clear();
        }
        if (c != QLatin1Char('+'))
            corrente.append(c);
    }
    if (!corrente.isEmpty())
        termini.append(corrente);
    return termini;
}

// A value of a single row: at most 4 decimals in 8 characters; "" when it does not fit.
QString ValoreSingolo(double v, bool& azzerato)
{
    QString t = QString::number(v, 'f', 10);
    int decimali = 4;
    AdattaNumeroLarghezza(t, decimali, 8, 0);
    // The flag is only ever raised here, never lowered, so one variable can collect the outcome of
    // many calls.
    if (t.size() > 8) {
        azzerato = true;
        return {};
    }
    return t;
}

} // namespace

bool LimitiBloccoMedie(const GrigliaCapitolo& g, int r, int& primo, int& ultimo)
{
    if (r < 1 || r >= g.size() || TipoRigoDi(g.at(r)) != TipoRigo::Medie)
        return false;
    primo = r;
    // The climb stops below a line that ends another block, which keeps two adjacent blocks apart.
    // Row r itself may be a last line, since only the row above is tested.
    while (primo > 1 && TipoRigoDi(g.at(primo - 1)) == TipoRigo::Medie && !UltimaRigaBlocco(g.at(primo - 1)))
        --primo;
    ultimo = r;
    while (!UltimaRigaBlocco(g.at(ultimo)) && ultimo + 1 < g.size() && TipoRigoDi(g.at(ultimo + 1)) == TipoRigo::Medie)
        ++ultimo;
    return true;
}

DatiMedie LeggeBloccoMedie(const GrigliaCapitolo& g, int primo)
{
    DatiMedie d;
    if (primo < 1 || primo >= g.size())
        return d;
    int ultimo = primo;
    if (TipoRigoDi(g.at(primo)) == TipoRigo::Medie) {
        // A line without a label belongs to the part of the line before it, so the box is
        // remembered from one row to the next.
        int casella = CampoMedie::Lineare;
        for (int r = primo; r < g.size(); ++r) {
            const QString testo = LeggeCella(g.at(r), 0);
            const QString etichetta = testo.left(7);
            struct Voce {
                QString etichetta;
                int casella;
                TipoMedia tipo;
            };
            static const Voce voci[] = {
                {EtichetteMedie::Lineare, CampoMedie::Lineare, TipoMedia::Semplice},
                {EtichetteMedie::BMedia, CampoMedie::B, TipoMedia::Semplice},
                {EtichetteMedie::BPonderata, CampoMedie::B, TipoMedia::Ponderata},
                {EtichetteMedie::BSviluppo, CampoMedie::B, TipoMedia::Sviluppo},
                {EtichetteMedie::HMedia, CampoMedie::H, TipoMedia::Semplice},
                {EtichetteMedie::HPonderata, CampoMedie::H, TipoMedia::Ponderata},
                {EtichetteMedie::HSviluppo, CampoMedie::H, TipoMedia::Sviluppo},
            };
            for (const Voce& v : voci)
                if (etichetta == v.etichetta) {
                    casella = v.casella;
                    d.tipi[casella] = v.tipo;
                }
            // Position 7 holds the separator and is skipped. The pieces are joined as they stand:
            // "2x3+" followed by "4" gives back "2x3+4".
            d.somme[casella] += TrimSpazi(testo.mid(8));
            ultimo = r;
            if (UltimaRigaBlocco(g.at(r)))
                break;
        }
    }
    // For an ordinary row this is the row itself, and its cells are all that is read.
    const RigoFoglio& fine = g.at(ultimo);
    d.partiSimili = LeggeCella(fine, 2);
    for (int c = 3; c <= 5; ++c) {
        const QString v = LeggeCella(fine, c);
        d.celleVecchie[c] = v;
        const int casella = c - 2;
        // A semisum in B or H has no text line, so the cell itself supplies the sum. The box shows
        // its mean: "2+3" gives 2.5. The length in cell 3 is not treated this way.
        if (c > 3 && Semisomma(v)) {
            d.somme[casella] = v;
            const qsizetype piu = v.indexOf(QLatin1Char('+'));
            d.valoriLetti[casella] = TestoRisultato((ValNumero(v.left(piu)) + ValNumero(v.mid(piu + 1))) / 2, 4);
        } else {
            d.valoriLetti[casella] = v;
        }
    }
    return d;
}

MisuraBlocco MisuraBloccoStandard()
{
    return [](const QString& testo, bool grassetto) {
        return LarghezzaTesto(testo, FontMappato(QStringLiteral("Arial"), 8, grassetto));
    };
}

BloccoComposto ComponeBloccoMedie(const DatiMedie& d, int decimali, const MisuraBlocco& misura)
{
    BloccoComposto b;
    b.tipi = d.tipi;
    b.celle[1] = SegnoFoglio;
    b.celle[2] = d.partiSimili;
    b.celle[6] = QStringLiteral("=");
    std::array<QString, 4> etichette;
    // Prepared before the loop because a weighted mean of B or H uses the lengths as its weights.
    const QString lineare = NormalizzaSomma(d.somme[CampoMedie::Lineare]);
    // The lines are composed only after every part has passed, so on an error testi is still empty
    // and ScriveBloccoMedie would write nothing.
    auto errore = [&](const QString& motivo) {
        b.errore = MessaggiBlocco::InputNonCorretto.arg(motivo);
        return b;
    };
    for (int parte = 1; parte <= 3; ++parte) {
        const int cella = parte + 2;
        const QString grezza = TrimSpazi(d.somme[parte]);
        // Only H can hold a weight; it is copied as typed, without being normalised or averaged.
        if (parte == CampoMedie::H && grezza.startsWith(QLatin1String("kg"), Qt::CaseInsensitive)) {
            b.somme[parte] = grezza; // a weight, not a part
            b.celle[cella] = grezza;
            continue;
        }
        const QString somma = NormalizzaSomma(grezza);
        b.somme[parte] = somma;
        if (somma.isEmpty()) {
            if (parte != CampoMedie::Lineare)
                b.tipi[parte] = TipoMedia::Semplice;
            // A former cell with a comma was computed from a sum that is now gone, so "2,50" is
            // cleared while a typed "2.50" stays.
            const QString vecchia = d.celleVecchie[cella];
            b.celle[cella] = vecchia.contains(QLatin1Char(',')) ? QString() : vecchia;
            continue;
        }
        if (parte != CampoMedie::Lineare && somma.contains(QLatin1Char('-')))
            return errore(MessaggiBlocco::SegnoMeno);
        TipoMedia tipo = parte == CampoMedie::Lineare ? TipoMedia::Sviluppo : d.tipi[parte];
        // With a single length there is nothing to weight, so the mean falls back to the simple
        // one; the type actually used is what goes into b.tipi.
        if (tipo == TipoMedia::Ponderata && ContaAddendi(lineare) <= 1)
            tipo = TipoMedia::Semplice;
        if (parte != CampoMedie::Lineare)
            b.tipi[parte] = tipo;
        // The messages of the calculation are not passed on; a failure is recognised from the
        // result and reported through b.errore.
        Messaggi ignorati;
        const RisultatoMedia r = tipo == TipoMedia::Ponderata ? RisultatoPonderato(lineare, somma, decimali, ignorati)
                                                              : RisultatoSemplice(somma, parte, tipo, decimali);
        // The text of a failed result tells the two cases apart: one that mentions "cifre" means
        // too many digits.
        if (r.Inutilizzabile() || r.valore.isEmpty())
            return errore(r.valore.contains(QLatin1String("cifre")) ? MessaggiBlocco::TroppeCifre
                                                                    : MessaggiBlocco::PonderataImpossibile);
        // The linear development gets a text line even with one addend, and its result takes the
        // comma that marks it as derived.
        if (parte == CampoMedie::Lineare) {
            etichette[parte] = Etichetta(parte, tipo);
            b.celle[cella] = ConVirgola(r.valore);
        } else if (tipo == TipoMedia::Semplice && r.addendi < 3) {
            b.somme[parte] = r.semisomma;
            b.celle[cella] = r.semisomma;
        } else if (tipo == TipoMedia::Sviluppo && r.addendi == 1) {
            b.celle[cella] = r.valore;
        } else {
            etichette[parte] = Etichetta(parte, tipo);
            b.celle[cella] = ConVirgola(r.valore);
        }
    }
    for (int parte = 1; parte <= 3; ++parte) {
        if (etichette[parte].isEmpty())
            continue;
        const QStringList righe = Spezza(b.somme[parte]);
        // Label and indent are both 7 characters long, so the separator falls at position 7 on
        // each line, where the reading code expects it.
        for (qsizetype i = 0; i < righe.size(); ++i)
            b.testi.append((i == 0 ? etichette[parte] : Rientro) + Segno::Marcatore + righe.at(i));
    }
    // With no sum to list, one line with empty text is still needed to carry the cells.
    if (b.testi.isEmpty()) {
        b.testi.append(QString());
        return b;
    }
    if (!d.partiSimili.isEmpty()) {
        const QString& ultima = b.testi.last();
        // The label and the equal parts are measured in bold, the sum in normal type. At 4400
        // twips the line takes 36.7 units, over the limit of 36, so an empty continuation line is
        // added and the equal parts go there.
        const double twips = misura(ultima.left(7), true) + misura(ultima.mid(8), false) + misura(d.partiSimili, true);
        if (twips / 120.0 > UnitaUltimaRiga)
            b.testi.append(Rientro + Segno::Marcatore);
    }
    return b;
}

int ScriveBloccoMedie(GrigliaCapitolo& g, int primo, int ultimo, const BloccoComposto& b, bool inserisci)
{
    // Zero means that nothing was written; valid rows start from 1.
    if (primo < 1 || primo > g.size() || b.testi.isEmpty())
        return 0;
    if (!inserisci) {
        ultimo = std::clamp(ultimo, primo, int(g.size()) - 1);
        g.remove(primo, ultimo - primo + 1);
    }
    for (qsizetype i = 0; i < b.testi.size(); ++i) {
        RigoFoglio rigo;
        ScriveCella(rigo, 0, b.testi.at(i));
        // Only the last line gets cells 1 to 6. The mark in cell 1 is what later ends the block
        // for LimitiBloccoMedie.
        if (i == b.testi.size() - 1)
            for (int c = 1; c <= 6; ++c)
                ScriveCella(rigo, c, b.celle[c]);
        g.insert(primo + i, rigo);
    }
    // Three lines written from row 5 give 7.
    return primo + int(b.testi.size()) - 1;
}

int CreaRighiSingoli(GrigliaCapitolo& g, int dopo, const BloccoComposto& b, bool* azzerati)
{
    const QStringList lunghezze = Termini(b.somme[CampoMedie::Lineare]);
    // A single length has nothing to split: no row is written and azzerati is left untouched.
    if (lunghezze.size() < 2 || dopo < 1 || dopo >= g.size())
        return 0;
    bool azzerato = false;
    std::array<QList<double>, 4> valori;
    std::array<QString, 4> fissi; // a weight, or the cell the block kept, for every row
    for (int parte = CampoMedie::B; parte <= CampoMedie::H; ++parte) {
        const QString& s = b.somme[parte];
        if (s.startsWith(QLatin1String("kg"), Qt::CaseInsensitive) || s.isEmpty())
            fissi[parte] = b.celle[parte + 2].contains(QLatin1Char(',')) ? QString() : b.celle[parte + 2];
        else
            // One value per length, and one more to tell a box that has more of them.
            valori[parte] = EspandeAddendi(s, int(lunghezze.size()) + 1);
    }
    for (qsizetype k = 0; k < lunghezze.size(); ++k) {
        const QString& termine = lunghezze.at(k);
        RigoFoglio rigo;
        ScriveCella(rigo, 1, SegnoFoglio);
        // "2x3" becomes 2 equal parts and length 3; a term without "x" is a length alone.
        const qsizetype x = termine.indexOf(QLatin1Char('x'));
        if (x >= 0) {
            ScriveCella(rigo, 2, termine.left(x));
            ScriveCella(rigo, 3, ValoreSingolo(ValNumero(termine.mid(x + 1)), azzerato));
        } else {
            ScriveCella(rigo, 3, ValoreSingolo(ValNumero(termine), azzerato));
        }
        for (int parte = CampoMedie::B; parte <= CampoMedie::H; ++parte) {
            const QList<double>& v = valori[parte];
            QString testo = fissi[parte];
            if (!v.isEmpty()) {
                // When a part has fewer values than there are lengths, its last value is repeated
                // on the remaining rows.
                const qsizetype i = std::min<qsizetype>(k, v.size() - 1);
                // One value more than the lengths means that the values are those at the ends of
                // each stretch. For two lengths and widths 1, 2 and 3 the rows get "1+2" and
                // "2+3", each a semisum of neighbouring values.
                if (b.tipi[parte] == TipoMedia::Ponderata && v.size() > lunghezze.size()) {
                    bool lungo = false;
                    testo = ValoreSingolo(v.at(i), lungo) + QLatin1Char('+')
                        + ValoreSingolo(v.at(std::min<qsizetype>(i + 1, v.size() - 1)), lungo);
                    // A pair is kept whole or not at all: half of it would read as a plain width
                    // or height.
                    if (lungo) {
                        azzerato = true;
                        testo.clear();
                    }
                } else {
                    testo = ValoreSingolo(v.at(i), azzerato);
                }
            }
            ScriveCella(rigo, parte + 2, testo);
        }
        ScriveCella(rigo, 6, QStringLiteral("="));
        // The offset k keeps the rows in the order of the addends, after row dopo.
        g.insert(dopo + 1 + k, rigo);
    }
    if (azzerati)
        *azzerati = azzerato;
    return int(lunghezze.size());
}

ConversioneMedie EspressioniConversione(const GrigliaCapitolo& g, int primo, int ultimo)
{
    ConversioneMedie c;
    if (primo < 1 || ultimo <= primo || ultimo >= g.size()) {
        c.rifiuto = MessaggiBlocco::SelezionaDue;
        return c;
    }
    // The whole selection is searched for weights before the scan, so a weight refuses the
    // conversion even in a row the scan would not reach.
    for (int r = primo; r <= ultimo; ++r)
        for (int cella = 3; cella <= 5; ++cella)
            if (g.at(r).Cella(cella).contains(QLatin1String("kg"), Qt::CaseInsensitive)) {
                c.rifiuto = MessaggiBlocco::SenzaKg;
                return c;
            }
    std::array<QStringList, 4> parti;
    std::array<bool, 4> valorizzata{};
    int usati = 0;
    // The row where the scan stopped; 0 can mean none because primo is at least 1.
    int fermo = 0;
    for (int r = primo; r <= ultimo; ++r) {
        const RigoFoglio& rigo = g.at(r);
        const TipoRigo tipo = TipoRigoDi(rigo);
        if (tipo != TipoRigo::MisuraOCommento || rigo.Cella(1).isEmpty()) {
            fermo = r; // not an editable measurement row
            break;
        }
        // A row without a length is passed over: it neither stops the scan nor counts as used.
        if (rigo.Cella(3).isEmpty())
            continue;
        const QString ps = LeggeCella(rigo, 2);
        // Equal parts must be plain digits 0 to 9; an expression such as "2*3" stops the scan
        // here. An empty cell passes and counts as 1.
        bool cifre = true;
        for (QChar ch : ps)
            cifre = cifre && ch.isDigit() && ch.unicode() < 128;
        if (!cifre) {
            fermo = r;
            break;
        }
        // A conversion preselects the weighted mean, which refuses "x": n x v becomes n addends.
        const int volte = ps.isEmpty() ? 1 : ps.toInt();
        for (int cella = 3; cella <= 5; ++cella) {
            const int parte = cella - 2;
            QString v = LeggeCella(rigo, cella).replace(QLatin1Char(','), QLatin1Char('.'));
            // Neighbouring rows share a value, so only the first row used gives both halves of its
            // semisum. With no equal parts, "1+2" and "2+3" become "1+2+3", one value more than
            // the lengths, which is the form CreaRighiSingoli splits into pairs.
            if (parte != CampoMedie::Lineare && Semisomma(v)) {
                valorizzata[parte] = true;
                if (usati > 0)
                    v = v.mid(v.indexOf(QLatin1Char('+')) + 1);
            } else if (ValNumero(v) == 0) {
                // The zero holds the place of a missing value, so that the later addends stay
                // matched with their lengths.
                v = QStringLiteral("0");
            } else {
                valorizzata[parte] = true;
            }
            for (int n = 0; n < volte; ++n)
                parti[parte].append(v);
        }
        ++usati;
        // Updated only for rows actually used, so skipped rows at the end of the selection are
        // left out.
        c.ultimo = r;
    }
    // A stop after two or more usable rows still gives sums, and interrotta tells the caller to
    // ask; with fewer the conversion is refused.
    if (fermo > 0) {
        if (usati < 2) {
            c.rifiuto = MessaggiBlocco::Rifiutato;
            return c;
        }
        c.interrotta = true;
    }
    if (usati < 2) {
        c.rifiuto = usati == 0 && fermo == 0 ? MessaggiBlocco::SelezionaDue : MessaggiBlocco::Rifiutato;
        return c;
    }
    for (int parte = 1; parte <= 3; ++parte) {
        if (!valorizzata[parte])
            continue; // no row gave a value: the part stays empty rather than a sum of zeros
        QString s = parti[parte].join(QLatin1Char('+'));
        // Negative values bring their own sign: "3" and "-1" joined give "3+-1", rewritten as
        // "3-1".
        s.replace(QLatin1String("+-"), QLatin1String("-"));
        c.somme[parte] = s;
    }
    return c;
}

// Relies on the comma that ComponeBloccoMedie puts in computed results: "2,50" is passed over,
// while "2.50" or a semisum "2+3" can be edited.
bool ColonnaDerivata(const RigoFoglio& rigo, int colonna)
{
    return colonna >= 3 && colonna <= 5 && rigo.Cella(colonna).contains(QLatin1Char(','));
}
