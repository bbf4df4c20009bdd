/*
 * Rewrites and reads short strings handed in by the caller, keeping no state between calls. Two
 * functions bring old header lines to the current form, one compares a chapter title, and one
 * reads or writes fixed columns of a record. Both upgrades recognise their own result and leave it
 * unchanged, so repeating them does no harm.
 */
#include "worksheet/AttesaNucleo.h"

#include "core/Numeri.h"
#include "worksheet/TipiRigo.h"

namespace provvisorio {

void AggiornaTestataCapitolo(QString& testata, int numero)
{
    const qsizetype p = testata.indexOf(Segno::FineTitolo);
    if (p < 0 || numero <= 0)
        return;
    if (TrimSpazi(testata.mid(p + 1)).size() > 1)
        return;
    QString titolo = TrimSpazi(testata.left(p));
    QString corpo;
    if (TrimSpaziDestra(testata).endsWith(QString(Segno::FineTitolo) + Segno::Corpo)) {
        corpo = QString(Segno::Corpo) + TrimSpazi(titolo.right(14));
        // A title shorter than 14 characters goes wholly into corpo and leaves titolo empty.
        titolo = TrimSpazi(titolo.left(qMax<qsizetype>(0, titolo.size() - 14)));
    }
    testata = titolo + Segno::FineTitolo + QStringLiteral("0101") + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'))
        + corpo;
}

bool CapitoloSpeciale(const QString& testata, const QString& nome)
{
    const qsizetype p = testata.indexOf(Segno::FineTitolo);
    if (p < 0)
        return false;
    // Only the title is upper-cased, so nome must arrive in capitals to match.
    return TrimSpazi(testata.left(p)).toUpper() == nome;
}

QString CampoRigoRiferimento(QString& rigo, char chiave, const QString& valore)
{
    rigo = TrimSpazi(rigo).leftJustified(40, QLatin1Char(' '));
    int inizio = 0, larghezza = 0;
    switch (chiave) {
    case 'n': inizio = 2; larghezza = 4; break;
    case 'c': inizio = 6; larghezza = 4; break;
    case 'q': inizio = 20; larghezza = 20; break;
    default: return QString();
    }
    if (TrimSpazi(valore) == QStringLiteral("§")) {
        QString campo = TrimSpazi(rigo.mid(inizio, larghezza));
        return chiave == 'c' ? campo.mid(1) : campo;
    }
    QString v = TrimSpazi(valore);
    // The slash takes one of the four columns: "12" is stored as "/12 ", and a fourth chapter
    // character is cut.
    if (chiave == 'c')
        v.prepend(QLatin1Char('/'));
    rigo.replace(inizio, larghezza, v.left(larghezza).leftJustified(larghezza, QLatin1Char(' ')));
    return QString();
}

QString AggiornaRigaOpzioni(const QString& riga4)
{
    const qsizetype stella = riga4.indexOf(QLatin1Char('*'));
    if (stella < 0 || riga4.contains(QLatin1Char('%')) || riga4.contains(QLatin1Char('/')))
        return riga4;
    const QString testa = riga4.left(stella + 1);
    QString resto = riga4.mid(stella + 1);
    const double n = ValNumero(resto);
    if (n > 1)
        resto = QString::number(n + 2, 'g', 15);
    return testa + QLatin1Char('/') + resto;
}

}
