/*
 * Turns the raw lines of a bill into header fields, chapter fields and fixed-width rows, and
 * writes some of them back as text. Both header readers fill elements 1 to 5 and then hand the
 * list to the same adjustment, which must run once per reading. The chapter functions all look for
 * the first "þ" as the end of the title. The results go into the caller's own strings and lists,
 * and the only state read from outside is the number of the current progress statement.
 */
#include "core/TestataComputo.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfImpaginazione.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

namespace {

const QChar Spina = Segno::FineTitolo;
const QChar Copyright = Segno::Corpo;

QString NumeroSemplice(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

void AdattaTestataComputo(QStringList& testata)
{
    if (testata.size() < 7)
        testata.resize(7);
    // An old safety option of line 4: "…*n" becomes "…*/n", n > 1 moving up by 2. A "*" with
    // nothing after it (no option stored) stays as it is, so the line is written back as read.
    QString& riga4 = testata[4];
    const qsizetype asterisco = riga4.indexOf(QLatin1Char('*'));
    if (asterisco >= 0 && asterisco + 1 < riga4.size() && !riga4.contains(QLatin1Char('%'))
        && !riga4.contains(QLatin1Char('/'))) {
        const QString testa = riga4.left(asterisco + 1);
        QString resto = riga4.mid(asterisco + 1);
        const double n = ValNumero(resto);
        if (!resto.contains(QLatin1Char('/')) && n > 1)
            resto = NumeroSemplice(n + 2);
        riga4 = testa + QLatin1Char('/') + resto;
    }
    // Line 5: the lump-sum total, "/", the bill of reference (cut at a further "/").
    const QString riga5 = testata.at(5);
    // riga5 is a copy because element 5 is overwritten before the part after the bar is taken.
    const qsizetype barra = riga5.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        testata[5] = riga5.left(barra);
        const QString dopo = riga5.mid(barra + 1);
        const qsizetype seconda = dopo.indexOf(QLatin1Char('/'));
        testata[6] = seconda >= 0 ? dopo.left(seconda) : dopo;
    } else {
        testata[6].clear();
    }
}

bool LeggeTestataComputo(const QString& percorso, QStringList& testata, QString* errore)
{
    // Emptied before the file is looked for, so a failed reading leaves seven empty elements and
    // not the header of an earlier bill.
    testata = QStringList(7);
    const QString file = TrovaPercorso(percorso);
    QStringList righe;
    if (file.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Il file \"%1\" non esiste.").arg(percorso);
        return false;
    }
    if (!LeggeRigheFile(file, righe, errore))
        return false;
    // value() gives an empty string past the end, so a file of fewer than five lines is still
    // accepted.
    for (int i = 1; i <= 5; ++i)
        testata[i] = righe.value(i - 1);
    AdattaTestataComputo(testata);
    return true;
}

void LeggeTestataComputo(const QStringList& righe, int& posizione, QStringList& testata, QString& percorso,
                         QString& marca)
{
    testata = QStringList(7);
    // posizione moves on by five even when the lines run out; the missing ones are read as empty.
    for (int i = 1; i <= 5; ++i)
        testata[i] = righe.value(posizione++);
    AdattaTestataComputo(testata);
    // The tag is cut first because it may follow the Separatore1 digit, and the split below keeps
    // just one character after the separator. With "nome", separator, "2SF01", marca is "SF01",
    // element 0 is "2" and element 1 is "nome". Without a tag marca keeps the caller's value.
    const qsizetype sf = testata.at(1).indexOf(QLatin1String("SF"));
    if (sf >= 0) {
        marca = testata.at(1).mid(sf);
        testata[1] = testata.at(1).left(sf);
    }
    percorso = testata.at(1);
    const qsizetype uno = testata.at(1).indexOf(Segno::Separatore1);
    if (uno >= 0) {
        testata[0] = testata.at(1).mid(uno + 1, 1);
        testata[1] = testata.at(1).left(uno);
    }
}

void ScomponeTestataCapitolo(QString& testata, int capitolo, QString& titolo, QString& codice, QString& resto)
{
    const qsizetype p = testata.indexOf(Spina);
    if (capitolo <= 0) {
        if (p < 0) {
            titolo = TrimSpazi(testata);
            codice.clear();
            return;
        }
        titolo = TrimSpazi(testata.left(p));
        codice = testata.mid(p + 1);
        qsizetype s = codice.indexOf(Copyright);
        if (s < 0)
            s = codice.indexOf(QLatin1Char(' '));
        if (s >= 0) {
            // "Scaviþ12©34" gives "Scavi", "12" and "34". With "12©" the rest is empty and takes
            // the code already shortened, so this order matters.
            resto = codice.mid(s + 1);
            codice = codice.left(s);
            if (resto.isEmpty())
                resto = codice;
        }
        return;
    }
    // Leaving here, titolo keeps the caller's value too. A rewritten header has at least six
    // characters after "þ", so a second call stops at this test.
    if (p < 0 || TrimSpazi(testata.mid(p + 1)).size() > 1)
        return;
    titolo = TrimSpazi(testata.left(p));
    QString corpo;
    if (testata.endsWith(QString(Spina) + Copyright)) {
        // Current form: code, "©", part (the part written before "©" could not be read back).
        corpo = Copyright + TrimSpazi(titolo.right(14));
        // The qMax is needed because left() with a negative length returns the whole string. A
        // title of 14 characters or fewer passes entirely into the part after "©" and leaves the
        // title empty.
        titolo = TrimSpazi(titolo.left(qMax<qsizetype>(0, titolo.size() - 14)));
    }
    // Chapter 7 of "Scavi" becomes "Scaviþ010107".
    testata = titolo + Spina + QStringLiteral("0101") + QStringLiteral("%1").arg(capitolo, 2, 10, QLatin1Char('0'))
        + corpo;
}

bool TitoloCapitoloUguale(const QString& testata, const QString& nome)
{
    const qsizetype p = testata.indexOf(Spina);
    // Only the title is raised to capitals, so nome has to arrive in capitals to match.
    return p >= 0 && TrimSpazi(testata.left(p)).toUpper() == nome;
}

bool CapitoloSpeciale(const QString& testata, QString& nome)
{
    // The default name reaches the caller even when the answer is false.
    if (nome.isEmpty() && SalCorrente > 0)
        nome = Parola::LavoriACorpo;
    return SalCorrente > 0 && TitoloCapitoloUguale(testata, nome);
}

bool CapitoloSpeciale(const QString& testata, const QString& nome)
{
    // Works on a copy, so the caller does not see the default name filled in.
    QString n = nome;
    return CapitoloSpeciale(testata, n);
}

QString CampoRigoRiferimento(QString& riga, const QString& chiave, const QString& valore)
{
    riga = TrimSpazi(riga);
    if (riga.size() < 40)
        riga = riga.leftJustified(40);
    // Positions count from 1, hence the "- 1" below. The "q" field takes columns 21 to 40, the end
    // of the padded row.
    int posizione = 0;
    int larghezza = 0;
    if (chiave == QLatin1String("n")) {
        posizione = 3;
        larghezza = 4;
    } else if (chiave == QLatin1String("c")) {
        posizione = 7;
        larghezza = 4;
    } else if (chiave == QLatin1String("q")) {
        posizione = 21;
        larghezza = 20;
    } else {
        return QString();
    }
    if (TrimSpazi(valore) == Segno::Paragrafo) {
        QString campo = TrimSpazi(riga.mid(posizione - 1, larghezza));
        if (chiave == QLatin1String("c"))
            campo.remove(0, 1);
        return campo;
    }
    QString campo = TrimSpazi(valore);
    // The slash takes one of the four columns, which leaves three for the chapter: "12" is stored
    // as "/12" and a blank.
    if (chiave == QLatin1String("c"))
        campo.prepend(QLatin1Char('/'));
    // A value longer than its field is cut, so that no field overwrites another.
    campo = campo.leftJustified(larghezza, QLatin1Char(' '), true);
    riga.replace(posizione - 1, larghezza, campo);
    return QString();
}

void PulisceRigo(QString& riga)
{
    if (riga.contains(Segno::Marcatore))
        return;
    // Fixed spaces go before the trim, so that blanks standing in front of a final one are trimmed
    // as well.
    riga.remove(Segno::SpazioFisso);
    riga = TrimSpaziDestra(riga);
}

void MarcaParagrafiRighe(const QStringList& linee, QStringList& righe)
{
    const QString elementoZero = righe.value(0);
    righe = QStringList(linee.size() + 1);
    righe[0] = elementoZero;
    for (qsizetype i = 0; i < linee.size(); ++i) {
        QString linea = linee.at(i);
        if (linea.startsWith(QStringLiteral("\r\n"))) {
            linea.remove(0, 2);
            // Line i is stored at i + 1, so element i is the line before it, the last of the
            // paragraph just ended. Lines "a" and CR LF "b" become "a" and "b", each followed by
            // Separatore1.
            righe[i] += Segno::Separatore1;
        }
        righe[i + 1] = linea;
    }
    if (!linee.isEmpty())
        righe.last() += Segno::Separatore1;
}

void PreparaRigheTesto(const QString& testo, QStringList& righe)
{
    int punti = 9;
    MarcaParagrafiRighe(SpezzaTestoInRighe(testo, QStringLiteral("Arial"), 4650, punti, false), righe);
}
