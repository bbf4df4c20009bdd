/*
 * Builds small bills as lists of lines or cells and moves them to and from disk in cp1252.
 * ScriveFileProva joins and encodes the lines and passes them to ScriveByteProva; LeggeRigheProva
 * takes the opposite way through LeggeByteProva. The builders only return strings, so a test can
 * alter a line before writing the bill.
 */
#include "supporto/ComputiProva.h"

#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ScriveFileProva(const QString& percorso, const QStringList& righe)
{
    ScriveByteProva(percorso, ACp1252(UnisceRighe(righe)));
}

void ScriveByteProva(const QString& percorso, const QByteArray& byte)
{
    // QFile creates the file but not its folder, so the folder has to exist before the open.
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(byte);
}

QByteArray LeggeByteProva(const QString& percorso)
{
    QFile f(percorso);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList LeggeRigheProva(const QString& percorso)
{
    return DivideRighe(DaCp1252(LeggeByteProva(percorso)));
}

QString TestataCapitoloProva(const QString& titolo, int capitolo)
{
    const QString nbsp(Segno::SeparatoreTitolo);
    // The number is padded to two digits after the fixed "0101": chapter 3 gives "010103".
    return nbsp + QStringLiteral("/") + nbsp + QStringLiteral("/") + titolo + Segno::FineTitolo + QStringLiteral("0101")
        + QStringLiteral("%1").arg(capitolo, 2, 10, QLatin1Char('0')) + QLatin1Char('\t') + Segno::Foglio;
}

QStringList RigheComputoProva(const QString& riga4, const QString& riga5, const QStringList& capitoli)
{
    QStringList righe;
    righe << QStringLiteral("01/03/2024") + Segno::Separatore1 + QStringLiteral("2") << QStringLiteral("0") << QString()
          << riga4 << riga5 << QString(4, Segno::Titolo) + QStringLiteral("3Prova");
    int k = 0;
    for (const QString& titolo : capitoli) {
        // k is raised before use, so the first title becomes chapter 1.
        righe << TestataCapitoloProva(titolo, ++k);
        righe << QStringLiteral("Misura\t") + Segno::Foglio + QStringLiteral("\t2\t3\t\t\t=\t6.00");
        righe << QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t");
    }
    righe << QString(Segno::FineComputo);
    return righe;
}

QStringList VoceProva(int numero, const QString& ar, const QString& ta, const QString& qt, const QString& prz,
                      const QString& tp, int capitolo)
{
    // Cells not set below stay empty but keep their place, since the cells are addressed by index.
    QStringList c(24);
    c[0] = QString::number(numero).rightJustified(4);
    c[2] = ar;
    c[4] = QString::number(capitolo);
    c[5] = QStringLiteral("3");
    c[6] = QStringLiteral("mc");
    c[7] = qt;
    c[10] = prz;
    c[11] = tp;
    c[14] = QStringLiteral("Testo di ") + ar;
    c[16] = ta;
    c[23] = ta + ar + Segno::Separatore2;
    return c;
}
