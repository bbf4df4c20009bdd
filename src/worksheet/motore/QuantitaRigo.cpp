/*
 * Turns the text cells of one measurement row into factors, their product and the quantity text of
 * cell 7. A row being edited goes through ChiudeRigoMisura, which can ask the user about a bad
 * expression; a stored row goes through RicalcolaRigo, which reports an error instead. Both
 * evaluate the equal parts with ValutaFattore, call CalcolaProdotto first to read cells 3 to 5 and
 * then to multiply, and pass the result to FormattaQuantita. FattoriRigo carries the factors
 * between these calls, with a bit per factor saying whether it can be multiplied as read. Cell 6
 * decides later whether cell 7 is recomputed from factors or kept as a quantity of its own.
 */
#include "worksheet/motore/QuantitaRigo.h"

#include "core/Espressione.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/TestataComputo.h"
#include "worksheet/motore/CelleRigo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const QString Kg = QStringLiteral("kg");

// Skips the weight prefix together with the one character after it, so "kg 12,5" is read as 12.5.
// Only a text holding a comma pays for a string copy.
double ValoreCella(const QString& t)
{
    QStringView v(t);
    if (v.startsWith(Kg))
        v = v.mid(3);
    if (!v.contains(QLatin1Char(',')))
        return NumeroCella(v);
    return NumeroCella(v.toString().replace(QLatin1Char(','), QLatin1Char('.')));
}

// A plain number ("12", "-3.5", ".5"; "," read as "."), the common case of a typed factor,
// read without the expression evaluator.
bool NumeroSemplice(QStringView t, double& v, int* quanteCifre = nullptr)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 30)
        return false;
    // The 30-character limit above keeps every index inside this buffer. No terminator is written,
    // because from_chars takes an explicit end.
    char buf[32];
    int cifre = 0, punti = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            ++cifre;
            buf[i] = static_cast<char>(c);
        } else if ((c == u'.' || c == u',') && punti == 0) {
            ++punti;
            buf[i] = '.';
        } else if (c == u'-' && i == 0) {
            buf[i] = '-';
        } else {
            return false;
        }
    }
    // A lone "-" or "." has no digit and is refused here; Calcola gives "-" its own meaning.
    if (cifre == 0)
        return false;
    const auto esito = std::from_chars(buf, buf + n, v);
    if (esito.ec != std::errc() || esito.ptr != buf + n)
        return false;
    if (quanteCifre)
        *quanteCifre = cifre;
    return true;
}

// A factor as a number, and whether it came straight from a short number text.
double LeggeFattore(const QString& t, bool& esatto)
{
    QStringView v(t);
    if (v.startsWith(Kg))
        v = v.mid(3);
    double x = 0;
    int cifre = 0;
    if (NumeroSemplice(v, x, &cifre)) {
        // A double keeps any decimal number of up to 15 digits through a round trip, so such a
        // factor needs no Generale15 pass in the product. Every typed digit counts, leading zeros
        // too: "0.125" counts 4.
        esatto = cifre <= 15;
        return x;
    }
    esatto = false;
    return ValoreCella(t);
}

unsigned Bit(int i)
{
    return 1u << i;
}

// An expression already through VerificaEspressione, computed without asking anybody.
bool Calcola(const QString& e, double& v)
{
    // A bare minus in the equal parts stands for -1, which turns the row into a deduction.
    if (e == QLatin1String("-")) {
        v = -1;
        return true;
    }
    if (NumeroSemplice(e, v))
        return true;
    QString testo = e;
    int modo = 0;
    return CalcolaEspressione(testo, v, modo);
}

// A factor cell holds a number, perhaps a semisum "a+b", a weight "kg w" or a "," decimal.
bool FattoreLeggibile(const QString& cella)
{
    // The value of v is thrown away; only whether the text parses matters. An empty cell is
    // accepted because an absent factor counts 1 in the product.
    double v = 0;
    if (cella.isEmpty() || NumeroSemplice(cella, v))
        return true;
    QString t = TrimSpazi(cella);
    if (t.startsWith(Kg))
        t = TrimSpazi(t.mid(3));
    if (t.isEmpty())
        return true;
    // Either side of the "+" may be missing, so "4+" passes. A second "+" stays in the right-hand
    // part and makes it fail, so "1+2+3" is refused.
    const qsizetype piu = t.indexOf(QLatin1Char('+'));
    if (piu >= 0)
        return (piu == 0 || NumeroSemplice(TrimSpazi(t.left(piu)), v))
            && (piu == t.size() - 1 || NumeroSemplice(TrimSpazi(t.mid(piu + 1)), v));
    return NumeroSemplice(t, v);
}

// Half the sum of the two sides of the first "+": "2+4" gives 3. The caller checks that there is a
// "+" and removes any weight prefix first.
double Semisomma(const QString& cella)
{
    const qsizetype piu = cella.indexOf(QLatin1Char('+'));
    return (ValoreCella(cella.left(piu)) + ValoreCella(cella.mid(piu + 1))) / 2;
}

} // namespace

QString RegoleQuantita::Formato() const
{
    return decimali > 0 ? QStringLiteral("0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("0");
}

bool ValutaFattore(const QString* ripiego, QString& espressione, double* bersaglio, FattoriRigo& f,
                   const RichiestaEspressione& chiedi, int lunghezzaMassima)
{
    double v = 0;
    QString e;
    // Starts above the 15-digit limit, so an expression or a fallback text, for which no digits
    // are counted, is treated as inexact. Only a plain typed number lowers it.
    int cifre = 16;
    // A plain number needs neither the normalising nor the evaluator.
    if (NumeroSemplice(espressione, v, &cifre))
        e = QString(espressione).replace(QLatin1Char(','), QLatin1Char('.'));
    else
        e = VerificaEspressione(QString(espressione));
    if (e.isEmpty() && ripiego)
        e = VerificaEspressione(QString(*ripiego));
    if (!e.isEmpty() && !NumeroSemplice(e, v) && !Calcola(e, v)) {
        if (!chiedi)
            return false;
        QString risposta = espressione;
        QString avviso = MessaggioEspressioneErrata;
        // The refused answer stays in risposta, so the user corrects it rather than typing it
        // again. An empty answer ends the loop with the value 0.
        for (;;) {
            if (!chiedi(risposta, avviso))
                return false;
            if (lunghezzaMassima > 0 && risposta.size() > lunghezzaMassima) {
                avviso = EspressioneTroppoLunga.arg(lunghezzaMassima);
                continue;
            }
            e = VerificaEspressione(QString(risposta));
            v = 0;
            if (e.isEmpty() || Calcola(e, v))
                break;
            avviso = MessaggioEspressioneErrata;
        }
    }
    if (v == 0 && f.ColonnaInModifica == 0) {
        v = 1;
        e.clear();
    }
    // The outputs are written only from here on, which is what leaves them untouched on every
    // false return above.
    espressione = e;
    if (bersaglio) {
        *bersaglio = v;
    } else {
        f.Fattori[0] = v;
        // The values 0, 1 and -1 are exact however they were obtained. An expression such as "3*2"
        // clears the bit, and its 6 goes through Generale15 when multiplied.
        if (cifre <= 15 || v == 0 || v == 1 || v == -1)
            f.esatti |= Bit(0);
        else
            f.esatti &= ~Bit(0);
    }
    return true;
}

void CalcolaProdotto(const RigoFoglio& rigo, double& modo, FattoriRigo& f)
{
    if (modo == 0) {
        f.FattoreZero = false;
        for (int c = 3; c <= 5; ++c) {
            const QString t = LeggeCella(rigo, c);
            // Cells 3, 4 and 5 fill factors 1, 2 and 3. Factor 0 is not read here: the caller must
            // already have set it from cell 2 along with its bit.
            const int i = c - 2;
            if (t == QLatin1String("0,00"))
                f.FattoreZero = true;
            bool esatto = true;
            if (!t.contains(QLatin1Char('+')))
                f.Fattori[i] = LeggeFattore(t, esatto);
            else if (c == 3)
                f.Fattori[i] = 0; // the length has no semisum: "2+4" there counts as empty
            else {
                f.Fattori[i] = Semisomma(t.startsWith(Kg) ? t.mid(3) : t);
                esatto = false;
            }
            if (esatto)
                f.esatti |= Bit(i);
            else
                f.esatti &= ~Bit(i);
        }
        return;
    }
    if (modo != 1)
        return;
    const bool partiVuote = LeggeCella(rigo, 2).isEmpty();
    // Starts from modo, which is 1 here. With equal parts 2, length 3.5, no width and H 0.2, the
    // product is 2 × 3.5 × 1 × 0.2 = 1.4.
    double prodotto = modo;
    for (int i = 0; i < 4; ++i) {
        double x = f.Fattori[i];
        // An absent factor must not cancel the others. Factor 0 keeps its zero when cell 2 has
        // text, so equal parts written as "0" give a quantity of 0.
        if (x == 0 && (partiVuote || i != 0))
            x = 1;
        // The flag is used up on the first pass of the loop: one zero is enough to make the whole
        // product 0, and a later product starts without it.
        if (f.FattoreZero) {
            x = 0;
            f.FattoreZero = false;
        }
        prodotto *= (f.esatti & Bit(i)) || x == 0 || x == 1 ? x : Generale15(x);
    }
    modo = prodotto;
}

QString FormattaQuantita(double valore, QString modo, const RigoFoglio* rigo, const RegoleQuantita& p)
{
    int decimali = p.decimali;
    if (modo.isEmpty() && rigo) {
        int scritte = 0, quale = -1;
        for (int c = 2; c <= 5; ++c) {
            if (!LeggeCella(*rigo, c).isEmpty()) {
                ++scritte;
                quale = c;
            }
        }
        if (scritte == 1 && (quale == 2 || quale == 3))
            modo = QStringLiteral("/");
    }
    if (modo == QLatin1String("/"))
        decimali = std::max(DecimaliGenerale(valore), p.decimali);
    // Comes after the "/" choice and so overrides it: this chapter starts from 3 decimals whatever
    // the row holds.
    if (p.capitoloCorpi)
        decimali = 3;
    // Retries count down from the bill's decimals, not from those of the first attempt. With 2, a
    // text that is too long is tried again with 1 and then 0.
    int conto = p.decimali;
    QString testo;
    for (;;) {
        testo = TestoFisso(valore, decimali);
        if (conto <= 0 || testo.size() <= p.larghezza)
            break;
        decimali = --conto;
    }
    if (testo.size() > p.larghezza)
        return QuantitaTroppoGrande;
    return testo;
}

double QuantitaRiferita(const RigoFoglio& rigo)
{
    const QString record = LeggeCella(rigo, 0);
    return NumeroCella(CampoRiferimento(record, 'q'));
}

double ValoreQuantita(const QString& testo)
{
    return testo.startsWith(QLatin1Char('#')) ? 0 : NumeroCella(testo);
}

bool ChiudeRigoMisura(RigoFoglio& rigo, FattoriRigo& f, const RegoleQuantita& p, const RichiestaEspressione& chiedi)
{
    // All the work is done on a copy, so when the equal parts get no answer both f and the row
    // stay as they were.
    FattoriRigo lavoro = f;
    lavoro.Fattori[0] = 0;
    lavoro.esatti |= Bit(0);
    const QString parti = LeggeCella(rigo, 2);
    QString partiLette = parti;
    if (!parti.isEmpty() && !ValutaFattore(nullptr, partiLette, nullptr, lavoro, chiedi))
        return false;
    const bool riferimento = TipoRigoDi(rigo) == TipoRigo::Riferimento;
    const double q = riferimento ? QuantitaRiferita(rigo) : 0;
    // A corrected or emptied expression is what the row keeps; otherwise the text as typed.
    if (partiLette != VerificaEspressione(QString(parti)))
        ScriveCella(rigo, 2, partiLette);

    const double partiValore = lavoro.Fattori[0];
    if (lavoro.ModoTasto == QLatin1String("acorpo")) {
        // The typed length becomes the only factor besides the equal parts; width and H are set to
        // 0 and so count 1. Clearing bits 1 to 3 sends the length through Generale15, and clearing
        // ModoTasto limits the mode to this one closing.
        lavoro.Fattori[1] = ValoreQuantita(LeggeCella(rigo, 3));
        lavoro.Fattori[2] = lavoro.Fattori[3] = 0;
        lavoro.esatti &= Bit(0);
        lavoro.FattoreZero = false;
        lavoro.ModoTasto.clear();
    } else {
        double lettura = 0;
        CalcolaProdotto(rigo, lettura, lavoro);
    }
    // A bare "-" with no other factor would give a quantity of -1. Setting factor 0 to zero lets
    // the test below see an empty row.
    if (!riferimento && LeggeCella(rigo, 2) == QLatin1String("-") && lavoro.Fattori[1] == 0 && lavoro.Fattori[2] == 0
        && lavoro.Fattori[3] == 0)
        lavoro.Fattori[0] = 0;

    const bool qualcuno = lavoro.Fattori[0] != 0 || lavoro.Fattori[1] != 0 || lavoro.Fattori[2] != 0
        || lavoro.Fattori[3] != 0 || (riferimento && q != 0);
    QString testo;
    if (LeggeCella(rigo, 7).startsWith(QLatin1Char('#')) || qualcuno) {
        // A reference row is the product of its own factors times the quantity it copies, as
        // the recalculation of the stored row makes it.
        double prodotto = 1;
        CalcolaProdotto(rigo, prodotto, lavoro);
        if (riferimento)
            prodotto *= Generale15(q);
        testo = FormattaQuantita(prodotto, QString(), &rigo, p);
    }
    // Must follow the product above, which already multiplied by q; done earlier, q would count
    // twice. With q 10 and equal parts 2, the caller finds 20 in factor 0.
    if (riferimento && q != 0)
        lavoro.Fattori[0] = partiValore != 0 ? q * partiValore : q;
    // RicalcolaRigo reads this mark: with "=" it recomputes cell 7 from the factors, without it it
    // only reformats the quantity already there.
    ScriveCella(rigo, 6, p.capitoloCorpi ? QString() : QStringLiteral("="));
    ScriveCella(rigo, 7, testo);
    f = lavoro;
    return true;
}

EsitoRicalcolo RicalcolaRigo(RigoFoglio& rigo, FattoriRigo& f, const RegoleQuantita& p, QString* errore)
{
    if (SoloCommento(static_cast<const RigoFoglio&>(rigo), 2))
        return EsitoRicalcolo::Invariato;
    const TipoRigo tipo = TipoRigoDi(rigo);
    const bool riferimento = tipo == TipoRigo::Riferimento;
    const double q = riferimento ? QuantitaRiferita(rigo) : 0;
    QString testo;
    if (!LeggeCella(rigo, 6).isEmpty()) {
        for (int c = 3; c <= 5; ++c) {
            // Checked before computing because the readers used by CalcolaProdotto return a number
            // with no sign of failure. The offending cell text goes to errore, and cell 7 is not
            // touched.
            if (!FattoreLeggibile(LeggeCella(rigo, c))) {
                if (errore)
                    *errore = LeggeCella(rigo, c);
                return EsitoRicalcolo::Errore;
            }
        }
        f.Fattori[0] = 0;
        f.esatti |= Bit(0);
        QString parti = LeggeCella(rigo, 2);
        // No chiedi is passed, so an expression that cannot be computed returns false at once
        // instead of opening a question.
        if (!parti.isEmpty() && !ValutaFattore(nullptr, parti, nullptr, f)) {
            if (errore)
                *errore = LeggeCella(rigo, 2);
            return EsitoRicalcolo::Errore;
        }
        double lettura = 0;
        CalcolaProdotto(rigo, lettura, f);
        double prodotto = 1;
        CalcolaProdotto(rigo, prodotto, f);
        if (riferimento)
            prodotto *= Generale15(q);
        testo = FormattaQuantita(prodotto, QString(), &rigo, p);
    } else {
        const QString cella = LeggeCella(rigo, 7);
        double v = ValoreQuantita(cella);
        // A reference row takes the current quantity of its record but keeps the sign written in
        // cell 7: "-5.00" with q 10 becomes -10. The text test also catches "-0.00", whose value
        // is not below 0.
        if (riferimento)
            v = v < 0 || cella.startsWith(QLatin1Char('-')) ? -q : q;
        testo = FormattaQuantita(v, QStringLiteral("/"), &rigo, p);
    }
    const bool marcato = PosizioneMarcatore(LeggeCella(rigo, 0)) > 0;
    // A marked row shows no quantity, except a reference row or a Medie row with text in cell 1.
    if (marcato && !riferimento && !(tipo == TipoRigo::Medie && !LeggeCella(rigo, 1).isEmpty()))
        testo.clear();
    if (LeggeCella(rigo, 7) != testo)
        ScriveCella(rigo, 7, testo);
    return EsitoRicalcolo::Ricalcolato;
}

void RigoAcorpo(RigoFoglio& rigo, const QString& unitaPassata, const QString& umArticolo, const QString& umRiferimento,
                const QString& modoTasto, int larghezza)
{
    if (unitaPassata != QLatin1String("Acorpo")) {
        if (modoTasto == QLatin1String("acorpo"))
            ScriveCella(rigo, 3, LeggeCella(rigo, 3).left(larghezza));
        if (TipoRigoDi(rigo) != TipoRigo::Riferimento && ValoreCella(LeggeCella(rigo, 3)) == 0) {
            const QString parti = LeggeCella(rigo, 2);
            // Starts from the second character so that a leading sign is allowed: "-3.5" goes on
            // to be replaced, while "3*2" leaves the row here.
            for (qsizetype i = 1; i < parti.size(); ++i) {
                if (!QStringLiteral("0123456789.").contains(parti.at(i)))
                    return;
            }
        }
    }
    const QString unita = umArticolo == QLatin1String("%") ? umRiferimento : umArticolo;
    ScriveCella(rigo, 2, QString());
    ScriveCella(rigo, 3, QString());
    // Cell 6 has to be emptied along with the factors. Cell 5 is about to hold a unit, which
    // RicalcolaRigo would otherwise refuse as an unreadable factor.
    ScriveCella(rigo, 6, QString());
    ScriveCella(rigo, 5, unitaPassata == QLatin1String("Acorpo") ? unitaPassata : unita);
}

void SommaRigo(const RigoFoglio& rigo, double& sommaPL, double& sommaL, double& sommaQ)
{
    const double lunghezza = ValoreCella(LeggeCella(rigo, 3));
    const QString parti = LeggeCella(rigo, 2);
    if (!parti.isEmpty()) {
        double v = 0;
        const QString e = VerificaEspressione(QString(parti));
        // Equal parts that cannot be computed add nothing to sommaPL, but their length still goes
        // into sommaL. With equal parts -2 and length 3, sommaPL changes by -6 and sommaL by -3.
        if (!Calcola(e, v))
            v = 0;
        sommaPL += v * lunghezza;
        if (v < 0)
            sommaL -= lunghezza;
        else
            sommaL += lunghezza;
    } else {
        sommaPL += lunghezza;
        sommaL += lunghezza;
    }
    sommaQ += ValoreQuantita(LeggeCella(rigo, 7));
}

// With a modo other than "/", "2+4" becomes "4" and "5" becomes empty.
void SecondoAddendo(QString& testo, const QString& modo)
{
    if (testo.isEmpty())
        return;
    const qsizetype piu = testo.indexOf(QLatin1Char('+'));
    const QString testa = piu < 0 ? testo : testo.left(piu);
    const QString coda = piu < 0 ? QString() : testo.mid(piu + 1);
    if (modo == QLatin1String("/")) {
        if (piu >= 0)
            testo = testa + QLatin1Char('+') + coda;
        return;
    }
    testo = coda;
}

bool SoloCommento(const RigoFoglio& rigo, int colonna)
{
    if (colonna <= 0)
        return false;
    const QString testo = LeggeCella(rigo, 0);
    if (testo.contains(Segno::Marcatore) || testo.contains(Segno::PrezzoCorpo))
        return false;
    for (int c = colonna; c <= 7; ++c) {
        if (!LeggeCella(rigo, c).isEmpty())
            return false;
    }
    return true;
}

// The sign of colonna selects the job: 2 tests cells 2 to 7, -2 erases them, and 0 erases the
// whole row, including the record in cell 0.
bool SoloCommento(RigoFoglio& rigo, int colonna)
{
    if (colonna > 0)
        return SoloCommento(static_cast<const RigoFoglio&>(rigo), colonna);
    for (int c = -colonna; c <= 7; ++c)
        ScriveCella(rigo, c, QString());
    return false;
}
