// The prices inside a tariff's archives: raised by a factor, an archive rewritten whole, the
// group folders of a tariff.

#include "prices/archivi/Tariffe.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

// Multiplies the price and rounds it to two decimals, keeping a leading asterisk: "*10.00" with
// factor 1.05 gives "*10.50". Text that is not one finite number, such as "0.00/0.00", comes back
// unchanged.
QString PrezzoIncrementato(const QString& vecchio, double fattore)
{
    QString numero = TrimSpazi(vecchio);
    if (numero.isEmpty())
        return vecchio;
    const bool asterisco = numero.startsWith(QLatin1Char('*'));
    if (asterisco)
        numero = TrimSpazi(numero.mid(1));
    bool ok = false;
    const double valore = numero.toDouble(&ok);
    if (!ok || !std::isfinite(valore))
        return vecchio;
    QString nuovo = (asterisco ? QStringLiteral("*") : QString())
        + QString::number(ArrotondaLontano(valore * fattore, 2), 'f', 2);
    // Blanks fill a shorter result up to the old length, so "100.00" halved becomes "50.00 ". A
    // longer result is not cut.
    if (nuovo.size() < vecchio.size())
        nuovo += QString(vecchio.size() - nuovo.size(), QLatin1Char(' '));
    return nuovo;
}

// Copies the text line by line and replaces only what stands between the first price mark of a
// line and its end; line breaks are kept as they were.
QString IncrementaPrezziTesto(const QString& testo, double fattore)
{
    QString risultato;
    risultato.reserve(testo.size() + testo.size() / 50);
    qsizetype inizio = 0;
    // The equal sign admits the empty piece after a final line feed. The loop still ends, because
    // inizio moves past the size after the last piece.
    while (inizio <= testo.size()) {
        qsizetype fine = testo.indexOf(QLatin1Char('\n'), inizio);
        if (fine < 0)
            fine = testo.size();
        // The carriage return stays out of the price and is copied after it, so that padding
        // blanks land before the line break and not inside it.
        qsizetype fineRiga = fine;
        if (fineRiga > inizio && testo.at(fineRiga - 1) == QLatin1Char('\r'))
            --fineRiga;
        const qsizetype segno = testo.indexOf(Marcatori::Prezzo, inizio);
        // The search runs on to the end of the text, so a mark found beyond this line belongs to a
        // later one and must not count here.
        if (segno >= 0 && segno < fineRiga) {
            risultato += QStringView(testo).mid(inizio, segno + 1 - inizio);
            risultato += PrezzoIncrementato(testo.mid(segno + 1, fineRiga - segno - 1), fattore);
            risultato += QStringView(testo).mid(fineRiga, fine - fineRiga);
        } else {
            risultato += QStringView(testo).mid(inizio, fine - inizio);
        }
        if (fine < testo.size())
            risultato += QLatin1Char('\n');
        inizio = fine + 1;
    }
    return risultato;
}

// Decodes the file as RTF or as code page 1252, judged by its bytes, passes the plain text to
// cambia and writes the result back in the same kind of file. False means that reading, RTF
// conversion or writing failed.
bool RiscriveArchivio(const QString& percorso, const std::function<QString(const QString&)>& cambia, QString* errore)
{
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return false;
    const bool rtf = EDocumentoRtf(byte);
    QString testo;
    if (rtf) {
        const EsitoRtf esito = RtfInTesto(byte);
        if (!esito.ok) {
            if (errore)
                *errore = QStringLiteral("File \"%1\": %2").arg(percorso, esito.errore);
            return false;
        }
        testo = esito.testo;
    } else {
        testo = DaCp1252(byte);
    }
    const QString nuovo = cambia(testo);
    // Equal text means no write at all, so an RTF file that needs no change also keeps its own
    // formatting.
    if (nuovo == testo)
        return true;
    if (!rtf)
        return ScriveFileAtomico(percorso, ACp1252(nuovo), errore);
    // The rich-text loader saves in its own form: the program's archive layout.
    const ArchivioArticoli archivio = DivideArchivio(nuovo);
    return ScriveFileAtomico(percorso, ComponeArchivioRtf(archivio.articoli).toLatin1(), errore);
}

bool IncrementaGruppo(const QString& percorso, double fattore, QString* errore)
{
    return RiscriveArchivio(
        percorso, [fattore](const QString& testo) { return IncrementaPrezziTesto(testo, fattore); }, errore);
}

// The first line of the index decides: without chapters the tariff folder is the only group
// folder, with chapters each grid row that has a code may name one. A missing or unreadable index
// gives an empty list.
QStringList CartelleGruppi(const QString& cartellaTariffa)
{
    const QString indice = TrovaPercorso(UnisciPercorso(cartellaTariffa, NomiFileTariffa::Indice));
    QString rigo1;
    if (indice.isEmpty() || !LeggeRigo1Indice(indice, rigo1))
        return {};
    if (!RigoIndiceACapitoli(rigo1))
        return {cartellaTariffa};
    AlberoCapitoli albero;
    if (!LeggeAlberoCapitoli(indice, albero))
        return {};
    QStringList cartelle;
    for (const RigoCapitoli& r : albero.Griglia()) {
        if (r[0].isEmpty())
            continue;
        const QString cartella = TrovaPercorso(CartellaCapitolo(cartellaTariffa, r[0]));
        // Chapters whose folder is not found are left out. Rows that lead to the same folder add
        // it once, so a loop that raises prices over this list does not raise them twice there.
        if (!cartella.isEmpty() && !cartelle.contains(cartella))
            cartelle << cartella;
    }
    return cartelle;
}
