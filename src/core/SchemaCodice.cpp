/*
 * Turns article codes from the written form of a price list into a canonical form, and back
 * through a row of cells. GruppiSchemaCodici reads the mask that the other functions follow.
 * SeparaGruppi cuts a written code into groups, corrects them with VerificaGrugppi and strips
 * their zeros; EsplodeCodice pads the canonical groups again and spreads them over the cells, and
 * ComponeCodice joins the cells with the separators. Masks and separators count from 0 but cells
 * from 1, so the group of mask i sits in cell i + 1.
 */
#include "core/SchemaCodice.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"

namespace {

enum class Classe { Cifra, Maiuscola, Minuscola, Altro };

// Only ASCII letters and digits have a class of their own; an accented letter is Altro and so acts
// as a separator.
Classe ClasseDi(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return Classe::Cifra;
    if (c >= u'A' && c <= u'Z')
        return Classe::Maiuscola;
    if (c >= u'a' && c <= u'z')
        return Classe::Minuscola;
    return Classe::Altro;
}

bool AlfaNumerico(QChar c)
{
    return ClasseDi(c) != Classe::Altro;
}

// False for an empty mask, so a group without a mask is never padded.
bool SoloZeri(const QString& testo)
{
    return !testo.isEmpty() && testo.count(QLatin1Char('0')) == testo.size();
}

// "x000": a number padded to three digits only when above 0.
bool MascheraX(const QString& maschera)
{
    return maschera.size() > 1 && maschera.at(0) == u'x' && SoloZeri(maschera.mid(1));
}

// The characters a group of that mask holds; for "x000" the digits it is padded to.
int LunghezzaMaschera(const QString& maschera)
{
    return int(MascheraX(maschera) ? maschera.size() - 1 : maschera.size());
}

bool SoloCifre(const QString& testo)
{
    if (testo.isEmpty())
        return false;
    for (QChar c : testo) {
        if (ClasseDi(c) != Classe::Cifra)
            return false;
    }
    return true;
}

// The items between the brackets: "4(D3,E4)" gives "D3" and "E4". Without a closing bracket the
// list runs to the end of the mask.
QStringList VociPrimaMaschera(const QString& maschera)
{
    const qsizetype aperta = maschera.indexOf(QLatin1Char('('));
    if (aperta < 0)
        return {};
    QString elenco = maschera.mid(aperta + 1);
    const qsizetype chiusa = elenco.indexOf(QLatin1Char(')'));
    if (chiusa >= 0)
        elenco.truncate(chiusa);
    return DivideStringa(elenco, QStringLiteral(","));
}

// A base of digits above 0 is the length itself; any other base counts its characters, so "4"
// gives 4 and "00" gives 2. An item for the code's first letter overrides it: with "4(D3,E4)" a
// code beginning with "d" gets 3. The code's letter is raised to upper case, so the items must be
// written in upper case.
int LunghezzaPrimoGruppo(const QString& maschera, QChar primoCarattere)
{
    const qsizetype aperta = maschera.indexOf(QLatin1Char('('));
    const QString base = aperta < 0 ? maschera : maschera.left(aperta);
    int lunghezza = SoloCifre(base) && base.toInt() > 0 ? base.toInt() : int(base.size());
    const QChar lettera = primoCarattere.toUpper();
    for (const QString& voce : VociPrimaMaschera(maschera)) {
        if (!voce.isEmpty() && voce.at(0) == lettera) {
            lunghezza = ValIntero(voce.mid(1));
            break;
        }
    }
    return lunghezza;
}

// "0010" becomes "10" and "000" becomes "0"; an empty group becomes "0" too.
QString SenzaZeriIniziali(QString gruppo)
{
    while (gruppo.startsWith(QLatin1Char('0')))
        gruppo.remove(0, 1);
    return gruppo.isEmpty() ? QStringLiteral("0") : gruppo;
}

// The digits a group begins with, as a number.
double NumeroIniziale(const QString& gruppo)
{
    qsizetype n = 0;
    while (n < gruppo.size() && ClasseDi(gruppo.at(n)) == Classe::Cifra)
        ++n;
    return n == 0 ? 0.0 : gruppo.left(n).toDouble();
}

} // namespace

SchemaCodice GruppiSchemaCodici(const QString& maschera)
{
    SchemaCodice schema;
    QString testo = maschera;
    if (testo.startsWith(QLatin1Char('%'))) {
        schema.percento = true;
        testo.remove(0, 1);
    }
    const QStringList gruppi = DivideStringa(testo, QStringLiteral("|"), true);
    for (qsizetype i = 0; i < gruppi.size(); ++i) {
        QString gruppo = gruppi.at(i);
        QString separatore;
        // Only here does the last character count as a separator: "00." gives mask "00" and
        // separator ".", while the last group keeps all its characters.
        if (i < gruppi.size() - 1 && !gruppo.isEmpty()) {
            const QChar lettera = gruppo.back();
            gruppo.chop(1);
            if (lettera == u's')
                separatore = QStringLiteral(" ");
            else if (lettera != u'n' && lettera != u' ')
                separatore = lettera;
        }
        schema.maschere << gruppo;
        schema.separatori << separatore;
    }
    return schema;
}

void VerificaGrugppi(const SchemaCodice& schema, QStringList& gruppi, QChar regola)
{
    if (regola == u'i') {
        // With a first item "D0" the groups "D", "12", "3" become "D12", "3". Only the first item
        // of the list is looked at.
        const QStringList voci = VociPrimaMaschera(schema.maschere.value(0));
        const QString prima = voci.value(0);
        if (prima.size() >= 2 && prima.at(1) == u'0' && gruppi.size() >= 2 && !gruppi.at(0).isEmpty()
            && gruppi.at(0).at(0).toUpper() == prima.at(0)) {
            gruppi[0] += gruppi.at(1);
            gruppi.removeAt(1);
        }
    } else if (regola == u'f') {
        const qsizetype n = schema.maschere.size();
        // With a single mask, SeparaGruppi cuts the first group by length and leaves the rest as a
        // second one; the two are joined again here.
        if (n > 0 && gruppi.size() == n + 1) {
            gruppi[n - 1] += gruppi.at(n);
            gruppi.removeAt(n);
        } else if (n >= 2 && gruppi.size() == n) {
            // The first group's mask may be its length written as a number ("4").
            const QString& maschera = schema.maschere.at(n - 2);
            const int lunghezza = n == 2
                ? LunghezzaPrimoGruppo(maschera, gruppi.at(0).isEmpty() ? QChar() : gruppi.at(0).at(0))
                : LunghezzaMaschera(maschera);
            // With masks "2", "00", "000" the groups "1C", "011", "5" have one character too many
            // in the middle, and become "1C", "01", "15".
            const qsizetype eccesso = gruppi.at(n - 2).size() - lunghezza;
            if (eccesso > 0) {
                gruppi[n - 1].prepend(gruppi.at(n - 2).right(eccesso));
                gruppi[n - 2].chop(eccesso);
            }
        }
    }
}

// With the mask "2.|00.|000.|0000", "1C.01.010.0010" is cut into "1C", "01", "010", "0010" and
// comes out as "1C 1 10 10".
QString SeparaGruppi(QString& codice, const SchemaCodice& schema)
{
    QString testo = TrimSpazi(codice);
    // One closing mark is dropped, as in "A 12."; a code made of that mark alone ends up empty.
    if (!testo.isEmpty() && !AlfaNumerico(testo.back()))
        testo.chop(1);
    if (testo.isEmpty()) {
        codice.clear();
        return codice;
    }

    QStringList gruppi;
    QString resto = testo;
    // A first group of length 0 is not cut: it is split by character class like the others.
    const int primo = LunghezzaPrimoGruppo(schema.maschere.value(0), testo.at(0));
    if (primo > 0) {
        // The first group is taken by length whatever its characters are, so "1C" is not split
        // between digit and letter.
        gruppi << testo.left(primo);
        resto = TrimSpazi(testo.mid(primo));
        if (!resto.isEmpty() && !AlfaNumerico(resto.at(0)))
            resto.remove(0, 1);
    }

    const qsizetype maschere = schema.maschere.size();
    QString corrente;
    int contati = 0;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const QChar c = resto.at(i);
        // The group before a separator was already stored by the look at the next character below;
        // only the count starts again.
        if (!AlfaNumerico(c)) {
            contati = 0;
            continue;
        }
        corrente += c;
        ++contati;
        // The last character has no next one to compare with; its group is stored after the loop.
        if (i == resto.size() - 1)
            break;
        const qsizetype indice = gruppi.size();
        if (indice >= maschere - 1)
            continue; // the masks are used up: the rest joins the last group
        // A group ends where the character class changes or where its mask is full, so "A12" is
        // cut even without a separator.
        if (ClasseDi(resto.at(i + 1)) != ClasseDi(c) || contati == LunghezzaMaschera(schema.maschere.at(indice))) {
            gruppi << corrente;
            corrente.clear();
            contati = 0;
        }
    }
    if (!corrente.isEmpty())
        gruppi << corrente;

    // Rule i comes first because it changes the number of groups that rule f compares with the
    // masks. Zeros are stripped last, since rule f measures the groups as they were written.
    VerificaGrugppi(schema, gruppi, u'i');
    VerificaGrugppi(schema, gruppi, u'f');
    for (QString& gruppo : gruppi)
        gruppo = SenzaZeriIniziali(gruppo);
    codice = gruppi.join(QLatin1Char(' '));
    return codice;
}

void EsplodeCodice(RigaCodice& riga, const SchemaCodice& schema, QString& codice)
{
    const QStringList gruppi = codice.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    codice.clear();
    while (riga.size() < gruppi.size() + 1)
        riga << QString();
    // A row holds one code: cells left over from a longer code would be composed with it.
    for (qsizetype c = 1; c < riga.size(); ++c)
        riga[c].clear();
    if (gruppi.isEmpty())
        return;

    // The first group is only put in upper case; its mask gives a length, not a padding.
    riga[1] = gruppi.at(0).toUpper();
    for (qsizetype i = 1; i < gruppi.size(); ++i) {
        QString gruppo = gruppi.at(i);
        QString suffisso;
        // Only the last group can carry a suffix: "10b" under the mask "000" gives the cell "010b"
        // and leaves "b" in codice.
        if (i == gruppi.size() - 1) {
            qsizetype n = gruppo.size();
            while (
                n > 0
                && (ClasseDi(gruppo.at(n - 1)) == Classe::Maiuscola || ClasseDi(gruppo.at(n - 1)) == Classe::Minuscola))
                --n;
            suffisso = gruppo.mid(n);
            codice = suffisso;
        }
        // Beyond the masks this is empty, and the group is written as it stands. Under "x000" a 7
        // becomes "007" but a 0 stays "0".
        const QString maschera = schema.maschere.value(i);
        const double numero = NumeroIniziale(gruppo);
        QString cella = gruppo;
        if (SoloZeri(maschera))
            cella = FormatN(numero, maschera) + suffisso;
        else if (MascheraX(maschera) && numero > 0)
            cella = FormatN(numero, maschera.mid(1)) + suffisso;
        riga[i + 1] = cella;
    }
}

QString ComponeCodice(const RigaCodice& riga, const SchemaCodice& schema)
{
    const qsizetype colonne = riga.size();
    QString risultato;
    QString ultimo; // the separator written after the last group
    for (qsizetype c = 1; c < colonne; ++c) {
        const QString& cella = riga.at(c);
        // The first empty cell ends the code, even if later cells are filled.
        if (cella.isEmpty())
            break;
        QString separatore = schema.separatori.value(c - 1);
        // The last column, when it holds a number above 0, is set off by a point if the mask gives
        // no separator: cells "A", "12", "3" without separators give "A12.3".
        if (c + 1 == colonne - 1 && separatore.isEmpty() && ValNumero(riga.at(colonne - 1)) > 0)
            separatore = QStringLiteral(".");
        risultato += cella + separatore;
        ultimo = separatore;
    }
    // A code that stops before the last mask would end with a separator: "1C.01." is cut to
    // "1C.01".
    if (!ultimo.isEmpty() && risultato.endsWith(ultimo))
        risultato.chop(ultimo.size());
    return risultato;
}
