/*
 * Carries a number of a measurement row from the keys typed to the finished row. Keys pass through
 * FiltraTastoEditore; on leaving the cell ValidaDatoNumerico decides the text to keep or makes the
 * cursor stay, RegistraDatoNumerico writes it and recomputes the row, and ConcludeRigoMisura
 * reduces a row that needs no factors. A semisum shows DivisoreSemisomma in the editor and "+" in
 * the cell, so text must be converted on the way in and out. A comma marks a value that is not to
 * be edited by hand.
 */
#include "worksheet/operazioni/EditoreNumero.h"

#include "core/Espressione.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"
#include "worksheet/motore/CelleRigo.h"

#include <cmath>

namespace {

const QString Kg = QStringLiteral("kg");
const QString Frazioni = QStringLiteral("\u00BC\u00BD\u00BE"); // ¼ ½ ¾
// Nine characters is the most a factor cell shows.
constexpr int CifreFattore = 9;

// FiltraTastoEditore turns a typed comma into a point, so a comma in a factor cell does not come
// from the keyboard.
bool Derivata(QStringView cella)
{
    return cella.contains(QLatin1Char(','));
}

bool HaNumeri(const RigoFoglio& rigo)
{
    // Cells 2 to 5 hold the factors: parts, length, width and height.
    for (int c = 2; c <= 5; ++c) {
        if (!rigo.Cella(c).isEmpty())
            return true;
    }
    return false;
}

} // namespace

QChar FiltroTastiNumerici(QChar tasto, bool partiUguali)
{
    if (tasto == QChar(13) || tasto == QChar(8))
        return tasto;
    if (tasto == QLatin1Char('*'))
        return QLatin1Char('x');
    // Capitals of the function letters and of "x" are lowered, so that they reach the expression
    // in one form.
    if (QStringLiteral("SCTAXR").contains(tasto))
        return tasto.toLower();
    static const QString ammessi = QStringLiteral(".0123456789:/xX*^Rr+-()sScCtTaA");
    if (ammessi.contains(tasto) || (partiUguali && Frazioni.contains(tasto)))
        return tasto;
    return {};
}

QChar FiltraTastoEditore(const StatoEditoreNumero& e, QChar tasto)
{
    const bool parti = e.colonna == ColonnaParti;
    // Comes before the backspace test, so a derived or locked value cannot even be shortened.
    if (e.testo.contains(QLatin1Char(',')) || e.bloccatoCorpo)
        return {};
    if (tasto == QChar(8))
        return tasto;
    if (tasto == QLatin1Char(','))
        tasto = QLatin1Char('.');
    QString cifre = QStringLiteral("0123456789.") + DivisoreSemisomma;
    if (parti)
        cifre += Frazioni;
    const bool conDivisore = e.testo.contains(DivisoreSemisomma);
    // A semisum stops at twelve characters. Backspace has already been let through above.
    if (conDivisore && e.testo.size() > 11)
        return {};
    if (e.capitoloCorpi && tasto == QLatin1Char('-'))
        return {};
    // The space bar is a shortcut for the semisum divisor.
    if (tasto == QLatin1Char(' '))
        tasto = DivisoreSemisomma;
    if (tasto == DivisoreSemisomma) {
        // One divisor at most, only from the width column on, and only while the text is shorter
        // than the quantity width.
        if (conDivisore || e.testo.size() >= e.larghezzaQuantita || e.colonna < ColonnaLarghezza)
            return {};
        // Not first, and not straight after a leading point.
        if (e.testo.isEmpty() || e.cursore == 0 || (e.cursore == 1 && e.testo.startsWith(QLatin1Char('.'))))
            return {};
        return tasto;
    }
    // Once the divisor is there both halves must be plain numbers, so signs and functions are
    // refused.
    if (conDivisore)
        return cifre.contains(tasto) ? tasto : QChar();
    return FiltroTastiNumerici(tasto, parti);
}

QString TestoPerEditore(const QString& cella, int colonna)
{
    // In the parts column "+" is an ordinary addition and must not turn into a divisor.
    if (colonna == ColonnaParti)
        return cella;
    QString t = cella;
    return t.replace(QLatin1Char('+'), DivisoreSemisomma);
}

QString TestoDaEditore(const QString& testo)
{
    QString t = testo;
    return t.replace(DivisoreSemisomma, QLatin1Char('+'));
}

EsitoValidazione ValidaDatoNumerico(const StatoEditoreNumero& e, const QString& testoIngresso, bool partiVuote,
                                    const RegoleQuantita& regole, const RichiestaEspressione& chiedi)
{
    EsitoValidazione esito;
    const QString t = e.testo;
    // An untouched text too long for a factor can only stay as a quantity, so it goes back marked
    // acorpo without being evaluated.
    if (t == testoIngresso && t.size() > CifreFattore && e.colonna == ColonnaLunghezza) {
        esito.testo = t;
        esito.acorpo = true;
        return esito;
    }
    // A semisum is stored as its two addends, not as their mean.
    if (t.contains(DivisoreSemisomma)) {
        esito.testo = TestoDaEditore(t);
        return esito;
    }
    // The parts are not evaluated here; RegistraDatoNumerico does that when it writes them.
    if (e.colonna == ColonnaParti || t.contains(QLatin1Char(','))) {
        esito.testo = t;
        return esito;
    }
    double valore = 0;
    if (!t.isEmpty()) {
        FattoriRigo f;
        f.ColonnaInModifica = e.colonna;
        QString espressione = t;
        // An expression that cannot be evaluated keeps the cursor in the cell, with no message
        // added here.
        if (!ValutaFattore(nullptr, espressione, &valore, f, chiedi)) {
            esito.resta = true;
            return esito;
        }
    }
    const bool percentuale = regole.capitoloCorpi && e.prezzoCorpo != 0;
    // Zero, or an empty text, empties the cell. A percentage of a lump-sum work is the exception,
    // as 0 is a real share there.
    if (valore == 0 && !percentuale)
        return esito;
    QString testo = FormatN(valore, QStringLiteral("0.0000"));
    if (percentuale) {
        // The progressive percentage typed goes back to the statement's own share.
        testo = PercentualeUscitaCorpo(valore, e.valoreIngresso, e.oltreCento, e.prezzoCorpo, e.importoPrecedenti,
                                       &esito.ricaduto);
    } else if (regole.capitoloCorpi) {
        testo = FormatN(valore, QStringLiteral("0.000"));
    } else {
        int decimali = 4;
        AdattaNumeroLarghezza(testo, decimali, CifreFattore, 2);
    }
    // Over nine characters the number is refused rather than cut: ten whole digits cannot fit,
    // whatever the decimals.
    if (testo.size() <= CifreFattore) {
        esito.testo = testo;
        return esito;
    }
    esito.resta = true;
    esito.messaggio = MessaggiEditore::TroppoLungo.arg(testo).arg(CifreFattore);
    // A length too big for its cell can still be kept as the row's quantity, if no parts would
    // multiply it. The offer is made only when the formatted quantity fits; domandaCorpo and
    // testoCorpo hand the question and its text to the caller.
    if (e.colonna == ColonnaLunghezza && partiVuote) {
        const QString quantita = FormattaQuantita(valore, QString(), nullptr, regole).trimmed();
        if (!quantita.contains(QLatin1Char('#'))) {
            esito.messaggio += QStringLiteral("\r\n") + MessaggiEditore::SoloCorpo.arg(regole.larghezza);
            if (quantita.size() <= regole.larghezza) {
                esito.messaggio += QStringLiteral("\r\n") + MessaggiEditore::DomandaCorpo;
                esito.domandaCorpo = true;
                esito.testoCorpo = quantita;
            }
        }
    }
    return esito;
}

bool RegistraDatoNumerico(RigoFoglio& rigo, int colonna, const QString& testo, const QString& testoIngresso,
                          bool acorpo, const RegoleQuantita& regole, const RichiestaEspressione& chiedi)
{
    // A cell that opened with "kg" is left as it was, and this counts as success.
    if (testoIngresso.startsWith(Kg))
        return true;
    QString valore = testo;
    if (colonna == ColonnaParti) {
        if (!valore.isEmpty()) {
            FattoriRigo f;
            f.ColonnaInModifica = ColonnaParti;
            QString espressione = valore;
            // The parts are evaluated to check them, but the cell normally keeps the expression as
            // typed. A refused evaluation returns before anything is written.
            if (!ValutaFattore(nullptr, espressione, nullptr, f, chiedi))
                return false;
            // An answer to the question replaces what was typed; a zero count leaves the cell empty.
            if (espressione.isEmpty() || espressione != VerificaEspressione(QString(valore)))
                valore = espressione;
        }
    } else if (ValNumero(QString(valore).replace(QLatin1Char(','), QLatin1Char('.'))) == 0 && !acorpo) {
        // A quantity typed directly stays when its factor is left at zero.
        if (rigo.Cella(6).isEmpty() && !rigo.Cella(7).isEmpty())
            return true;
        // A zero factor is stored as an empty cell, but a semisum is kept even when it reads as
        // zero.
        if (!valore.contains(QLatin1Char('+')))
            valore.clear();
    }
    const bool prezzoCorpo = rigo.Tipo() == TipoRigo::PrezzoCorpo;
    // Cells 6 and 7 must hold the sign and the quantity before the row is closed, since "acorpo"
    // is passed on for that step.
    if (acorpo) {
        valore = valore.left(regole.larghezza);
        ScriveCella(rigo, 6, QStringLiteral("="));
        ScriveCella(rigo, 7, valore);
    }
    // Length, width and height go to cells 3, 4 and 5. A lump-sum price row has one editable
    // number, always in cell 3.
    const int cella = colonna == ColonnaParti ? 2 : (prezzoCorpo ? 3 : colonna + 2);
    ScriveCella(rigo, cella, valore);
    FattoriRigo f;
    f.ColonnaInModifica = colonna;
    if (acorpo)
        f.ModoTasto = QStringLiteral("acorpo");
    return ChiudeRigoMisura(rigo, f, regole, chiedi);
}

bool CellaModificabile(const RigoFoglio& rigo, int colonna)
{
    const TipoRigo tipo = rigo.Tipo();
    if (tipo == TipoRigo::Codice || tipo == TipoRigo::ArticoloRiferimento)
        return false;
    // A row with an empty cell 1 takes no numbers.
    if (rigo.Cella(1).isEmpty() || colonna < ColonnaParti || colonna > ColonnaAltezza)
        return false;
    if (tipo == TipoRigo::PrezzoCorpo)
        return colonna == ColonnaLunghezza;
    const QStringView cella = rigo.Cella(colonna + 2);
    // The comma test leaves out the parts, so that column stays open even with a comma in it.
    if (colonna > ColonnaParti && Derivata(cella))
        return false;
    return !(colonna == ColonnaAltezza && cella.startsWith(Kg));
}

int ProssimaColonna(const RigoFoglio& rigo, int colonna, bool avanti, const TabulazioniFattori& tab)
{
    // A lump-sum price row has a single stop, the length: going forward leaves the row, going back
    // returns to it. The result -1 means there is no further cell.
    if (rigo.Tipo() == TipoRigo::PrezzoCorpo)
        return avanti ? -1 : (colonna == ColonnaLunghezza ? -1 : ColonnaLunghezza);
    if (avanti) {
        for (int c = colonna + 1; c <= ColonnaAltezza; ++c) {
            // The stops chosen in tab are indexed from the length, hence c - 1. They apply going
            // forward only; going back visits any editable cell.
            if (tab[c - 1] && CellaModificabile(rigo, c))
                return c;
        }
        return -1;
    }
    for (int c = colonna - 1; c >= ColonnaParti; --c) {
        if (CellaModificabile(rigo, c))
            return c;
    }
    return -1;
}

QString ConverteQuantitaDiretta(RigoFoglio& rigo, int colonna)
{
    const TipoRigo tipo = rigo.Tipo();
    // Cell 6 empty with a value in cell 7 is how a quantity typed directly is recognised.
    if (tipo != TipoRigo::MisuraOCommento || !rigo.Cella(6).isEmpty() || ValoreQuantita(rigo.Testo(7)) == 0)
        return {};
    const QString quantita = rigo.Testo(7);
    ScriveCella(rigo, 6, QStringLiteral("="));
    ScriveCella(rigo, 5, QString());
    // A quantity over eight characters, or one met while entering the length, is taken out of the
    // row and returned as text. Otherwise, say "12.50" when entering the width, it is copied to
    // the length cell and the result is empty.
    if (quantita.size() > 8 || colonna == ColonnaLunghezza) {
        ScriveCella(rigo, 7, QString());
        return quantita;
    }
    ScriveCella(rigo, 3, quantita);
    return {};
}

void ConcludeRigoMisura(RigoFoglio& rigo, const QString& umArticolo, const QString& umRiferimento,
                        const RegoleQuantita& regole)
{
    if (rigo.Tipo() != TipoRigo::MisuraOCommento || rigo.Cella(1).isEmpty())
        return;
    if (regole.capitoloCorpi) {
        // A lump-sum work's row keeps only its share, with the unit beside it.
        if (rigo.Cella(7).isEmpty()) {
            for (int c = 2; c <= 6; ++c)
                ScriveCella(rigo, c, QString());
        } else {
            RigoAcorpo(rigo, QString(), umArticolo, umRiferimento, QString(), regole.larghezza);
        }
        return;
    }
    // A quantity that starts with "#" did not fit its cell.
    const bool traboccata = rigo.Cella(7).startsWith(QLatin1Char('#'));
    if (!HaNumeri(rigo)) {
        // Every factor taken away: the row is a comment again.
        if (!traboccata) {
            ScriveCella(rigo, 6, QString());
            ScriveCella(rigo, 7, QString());
        }
        return;
    }
    if (rigo.Cella(6).isEmpty())
        return; // a quantity typed directly, already bare
    bool derivata = false, vuote = true;
    for (int c = 3; c <= 7; ++c) {
        derivata = derivata || Derivata(rigo.Cella(c));
        vuote = vuote && rigo.Cella(c).isEmpty();
    }
    const QString parti = rigo.Testo(2);
    // A lone "-" is a sign without a count, so it is not taken as given parts.
    const bool partiDate = !parti.isEmpty() && parti != QLatin1String("-");
    const bool lunghezzaData = ValNumero(rigo.Testo(3)) != 0;
    // The "+" test catches a semisum that might read as zero.
    const bool altri = ValNumero(rigo.Testo(4)) != 0 || rigo.Cella(4).contains(QLatin1Char('+'))
        || ValNumero(rigo.Testo(5)) != 0 || rigo.Cella(5).contains(QLatin1Char('+'));
    // The row is reduced to its bare quantity when at most one of parts and length is given and
    // there is no width or height. A length of 12.5 alone qualifies; 2 parts by 3 do not, as the
    // product must stay visible. A comma in cells 3 to 7 also prevents it.
    const bool riduce = !altri && int(partiDate) + int(lunghezzaData) <= 1 && !derivata && !vuote;
    if (!riduce)
        return;
    if (traboccata) {
        ScriveCella(rigo, ValNumero(parti) == 0 && partiDate ? 4 : 3, QStringLiteral("1.00"));
        return;
    }
    RigoAcorpo(rigo, QString(), umArticolo, umRiferimento, QString(), regole.larghezza);
}

QString AiutoCellaNumerica(int colonna, bool capitoloCorpi)
{
    if (capitoloCorpi)
        return MessaggiCorpi::Aiuto;
    static const char* const parole[] = {"", "LUNGHEZZA", "LARGHEZZA", "H / peso"};
    if (colonna == ColonnaParti)
        return MessaggiEditore::AiutoParti;
    // The empty first word makes the index equal to the column, and the clamp keeps an unexpected
    // column inside the array.
    const QString parola = QString::fromLatin1(parole[std::clamp(colonna, 1, 3)]);
    const QString prima = colonna == ColonnaLunghezza ? MessaggiEditore::AiutoLunghezza.arg(parola)
                                                      : MessaggiEditore::AiutoSemisomma.arg(parola);
    return prima + QStringLiteral("\r\n") + MessaggiEditore::AiutoAllarga;
}
