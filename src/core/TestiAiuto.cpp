/*
 * Cuts help texts down to one section, breaks notes into rows, reads window positions and
 * normalises line ends. A section runs from its own numbered marker to the marker of the next
 * number, or to the end of the text, and both a plain string and a formatted document can be cut
 * this way. The position readers convert twips to pixels and set the valid flag once width and
 * height prove positive. The text functions return new strings and leave their input as it was.
 */
#include "core/TestiAiuto.h"

#include "core/Grafica.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString Marcatore(int sezione)
{
    return QStringLiteral("Help%1").arg(sezione, 2, 10, QLatin1Char('0'));
}

} // namespace

// With section 1, "Help01", CR LF, "Abc", CR LF, "Help02" gives "Abc". When the section is zero,
// negative or not found, the whole text comes back.
QString SezioneHelp(const QString& testo, int sezione)
{
    if (sezione <= 0)
        return testo;
    const int inizio = int(testo.indexOf(Marcatore(sezione), 0, Qt::CaseInsensitive));
    if (inizio < 0)
        return testo;
    // The marker and its line end go with what stands before it.
    int taglio = inizio + 6;
    if (testo.mid(taglio, 2) == QLatin1String("\r\n"))
        taglio += 2;
    else if (taglio < testo.size() && (testo.at(taglio) == QLatin1Char('\n') || testo.at(taglio) == QLatin1Char('\r')))
        taglio += 1;
    QString resto = testo.mid(taglio);
    // Searched in what follows the section's own marker, so a next marker standing earlier in the
    // text has no effect.
    const int successivo = int(resto.indexOf(Marcatore(sezione + 1), 0, Qt::CaseInsensitive));
    if (successivo >= 0) {
        int fine = successivo;
        if (fine >= 2 && resto.mid(fine - 2, 2) == QLatin1String("\r\n"))
            fine -= 2;
        else if (fine >= 1)
            fine -= 1;
        resto.truncate(fine);
    }
    return resto;
}

// Edits the document in place, which keeps the formatting of what remains. Unlike the string form,
// it drops the marker's whole paragraph, including other words on that line.
void SezioneHelp(QTextDocument& documento, int sezione)
{
    if (sezione <= 0)
        return;
    const QTextCursor marcatore = documento.find(Marcatore(sezione));
    if (marcatore.isNull())
        return;
    QTextCursor taglio(&documento);
    taglio.setPosition(0);
    const int fineRiga = marcatore.block().position() + marcatore.block().length();
    // The length of the last block counts its closing separator, which a cursor cannot pass, so
    // the end is held to the last valid position.
    taglio.setPosition(std::min(fineRiga, documento.characterCount() - 1), QTextCursor::KeepAnchor);
    taglio.removeSelectedText();
    const QTextCursor successivo = documento.find(Marcatore(sezione + 1));
    if (!successivo.isNull()) {
        QTextCursor coda(&documento);
        // Starting one position before the marker's block also removes the paragraph break, so no
        // empty paragraph is left at the end.
        coda.setPosition(std::max(successivo.block().position() - 1, 0));
        coda.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        coda.removeSelectedText();
    }
}

QStringList SpezzaRigaNota(const QString& riga)
{
    QStringList righe;
    QString resto = riga;
    while (resto.size() >= 100) {
        // The break falls on the first blank from index 100 on, so 100 is a minimum and not a
        // maximum: with a blank at 104 the row has 104 characters. A line with no blank from there
        // on stays whole.
        int taglio = int(resto.indexOf(QLatin1Char(' '), 100));
        if (taglio < 0)
            break;
        righe << resto.left(taglio);
        resto = TrimSpazi(resto.mid(taglio));
    }
    righe << resto;
    return righe;
}

QStringList RigheNote(const QString& titolo, const QString& testo)
{
    QStringList righe{titolo, QString()};
    QString normale = testo;
    // Pairs are replaced before single CRs; otherwise each CR LF would count as two line ends and
    // add an empty row.
    normale.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normale.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& r : normale.split(QLatin1Char('\n')))
        righe << SpezzaRigaNota(r);
    righe << QString();
    return righe;
}

PosizioneAiuto LeggePosizioneAiuto(const QString& posizione, const QRect& schermo)
{
    PosizioneAiuto p;
    const QStringList parti = posizione.toUpper().split(QLatin1Char('/'));
    if (parti.size() < 4)
        return p;
    const int larghezza = TwipsInPixel(ValNumero(parti[2]));
    const int altezza = TwipsInPixel(ValNumero(parti[3]));
    if (larghezza <= 0 || altezza <= 0)
        return p;
    p.valida = true;
    if (TrimSpazi(parti[0]) == QLatin1String("C") && TrimSpazi(parti[1]) == QLatin1String("C")) {
        p.centrata = true;
        // On a screen 1920 pixels wide, a window of 800 starts 560 from the screen's left edge.
        // Adding the screen's origin keeps it on that screen when the origin is not zero.
        p.area = QRect(schermo.x() + (schermo.width() - larghezza) / 2, schermo.y() + (schermo.height() - altezza) / 2,
                       larghezza, altezza);
        return p;
    }
    // Negative offsets become 0, so the window does not start left of or above the screen.
    const int sinistra = std::max(0, TwipsInPixel(ValNumero(parti[0])));
    const int cima = std::max(0, TwipsInPixel(ValNumero(parti[1])));
    p.area = QRect(schermo.x() + sinistra, schermo.y() + cima, larghezza, altezza);
    return p;
}

PosizioneAiuto LeggeCampiPosizione(const QString& campi)
{
    PosizioneAiuto p;
    if (campi.size() < 20)
        return p;
    // Four fields of five characters: left, top, width, height. Here left and top are taken as
    // they are, with no screen origin added and no lower limit.
    const int sinistra = TwipsInPixel(ValNumero(campi.mid(0, 5)));
    const int cima = TwipsInPixel(ValNumero(campi.mid(5, 5)));
    const int larghezza = TwipsInPixel(ValNumero(campi.mid(10, 5)));
    const int altezza = TwipsInPixel(ValNumero(campi.mid(15, 5)));
    if (larghezza <= 0 || altezza <= 0)
        return p;
    p.valida = true;
    p.area = QRect(sinistra, cima, larghezza, altezza);
    return p;
}

QString TestoArticoloLavoro(const QString& testo)
{
    QString t = testo;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (t.endsWith(QLatin1Char('\n'))) {
        t.chop(1);
        // Trimming after each removed line end exposes the one before it, so final lines holding
        // just blanks go too.
        t = TrimSpaziDestra(t);
    }
    // One pass only halves a long run, four line ends becoming two, so it repeats until single
    // ones remain.
    while (t.contains(QLatin1String("\n\n")))
        t.replace(QLatin1String("\n\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QString TestoPerCella(const QString& testo)
{
    QString t = testo;
    // CR LF goes first, so that its LF is not replaced alone with the CR left in front. A pair
    // keeps the text's length, while a lone LF adds one character.
    t.replace(QLatin1String("\r\n"), QString(2, Segno::AcapoTesto));
    t.replace(QLatin1Char('\n'), QString(2, Segno::AcapoTesto));
    return t;
}
