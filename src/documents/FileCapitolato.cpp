/*
 * Keeps the filled-in rows of a GrigliaCapitolato in a text file next to the bill and puts them
 * back into a grid later. The file holds a flag line, a subject line, then one line per row with
 * selector, name and value parted by Tabs. Loading takes two steps: LeggeFileCapitolato sifts the
 * lines without touching a grid, then RipristinaFileCapitolato matches them to rows by name.
 * Saving builds the same layout from the grid and can first copy the old file aside.
 */
#include "documents/FileCapitolato.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QFileInfo>

namespace {

// A value kept on one line of the file.
QString UnaRigaCapitolato(QString testo)
{
    // The pair goes first, so that a Windows line break becomes one blank and not two.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A Tab left inside a value would give the line a third Tab, and the reader would drop it.
    testo.replace(Segno::Tab, QLatin1Char(' '));
    return testo;
}

// Rows of other types are passed over when a line without "X" looks for its place.
bool PrendeValoreCapitolato(TipoRigaCapitolato tipo)
{
    return tipo == TipoRigaCapitolato::Campo || tipo == TipoRigaCapitolato::Sottocampo
        || tipo == TipoRigaCapitolato::Elaborati || tipo == TipoRigaCapitolato::CopiaUtente;
}

} // namespace

QString FileCapitolato(const QString& percorsoComputo)
{
    return percorsoComputo + QStringLiteral("_Cap");
}

// A file that is not there gives back the initial data with no message; one that cannot be read
// sets danneggiato but leaves esiste alone.
DatiFileCapitolato LeggeFileCapitolato(const QString& percorso, Messaggi& messaggi)
{
    DatiFileCapitolato d;
    if (!QFileInfo(percorso).isFile())
        return d;
    QStringList righe;
    QString errore;
    if (!LeggeRigheFile(percorso, righe, &errore)) {
        messaggi.append({TipoMessaggio::Semplice,
                         QStringLiteral("Impossibile leggere il file dei dati del Capitolato ") + percorso
                             + QStringLiteral(":\n") + errore});
        d.danneggiato = true;
        return d;
    }
    d.esiste = true;
    // value() yields an empty string past the end, so an empty file counts as damaged, with flag
    // 0.
    const QString bandiera = TrimSpazi(righe.value(0));
    d.flag = ValIntero(bandiera) == 1 ? 1 : 0;
    d.oggetto = righe.value(1);
    int scartate = 0;
    d.danneggiato = bandiera != QLatin1String("0") && bandiera != QLatin1String("1");
    for (qsizetype i = 2; i < righe.size(); ++i) {
        const QString& linea = righe.at(i);
        if (linea.isEmpty())
            continue;
        if (linea.count(Segno::Tab) != 2 || linea.contains(QChar(0))) {
            ++scartate;
            continue;
        }
        d.linee << linea;
    }
    if (d.danneggiato || scartate > 0) {
        d.danneggiato = true;
        messaggi.append({TipoMessaggio::Semplice,
                         QStringLiteral("Il file dei dati del Capitolato ") + percorso
                             + QStringLiteral(" risulta danneggiato: sono stati ripristinati i soli dati leggibili.\n"
                                              "Al primo salvataggio il file attuale sar\u00e0 conservato come ")
                             + percorso + QStringLiteral(".bak.")});
    }
    return d;
}

// Returns how many lines found no row; lines with a special name are skipped and not counted. The
// lines must come in file order, because a chosen alternative moves the starting row for those
// after it.
int RipristinaFileCapitolato(GrigliaCapitolato& griglia, const DatiFileCapitolato& dati,
                             const ImportiContratto& importi, Messaggi& messaggi)
{
    int s = dati.flag;
    int perse = 0;
    for (const QString& linea : dati.linee) {
        const QStringList parti = linea.split(Segno::Tab);
        const QString selettore = TrimSpazi(parti.value(0));
        const QString nome = TrimSpazi(parti.value(1)).toLower();
        const QString valore = TrimSpazi(parti.value(2));
        // The program's own values always stand.
        if (CampoSpeciale(nome))
            continue;
        bool presa = false;
        // After an alternative chosen at row 12, s is 13, so the next line is sought from row 13
        // down and not in an earlier row of the same name.
        for (int r = std::max(s, 1); r < griglia.Righe(); ++r) {
            // Meeting a row without the fixed-space marks ends that narrowing: this search goes on
            // downwards, the next line starts from row 1 again.
            if (s > 1 && griglia[r].c[5] != QString(Segno::SpazioFisso)
                && !griglia[r].c[4].contains(Segno::SpazioFisso))
                s = 1;
            const QString nomeRiga = griglia.Nome(r);
            if (CampoSpeciale(nomeRiga) || nomeRiga != nome)
                continue;
            const TipoRigaCapitolato tipo = griglia[r].tipo;
            if (selettore == QLatin1String("X")) {
                // Only an alternative can be chosen.
                if (tipo != TipoRigaCapitolato::Alternativa)
                    continue;
                ScegliAlternativa(griglia, r, importi, messaggi);
                s = r + 1;
            } else if (!PrendeValoreCapitolato(tipo)) {
                continue;
            } else {
                griglia[r].c[6] = valore;
            }
            presa = true;
            break;
        }
        if (!presa)
            ++perse;
    }
    return perse;
}

QStringList LineeFileCapitolato(const GrigliaCapitolato& griglia, bool utente, const QString& oggetto)
{
    QStringList righe = {utente ? QStringLiteral("1") : QStringLiteral("0"), UnaRigaCapitolato(oggetto)};
    for (int r = 1; r < griglia.Righe(); ++r) {
        const RigaCapitolato& riga = griglia[r];
        // An "X" row is kept even with no value, since the choice itself must be restored.
        if (riga.nascosta || (riga.c[6].isEmpty() && riga.c[1] != QLatin1String("X")))
            continue;
        QString nome = riga.c[4];
        const qsizetype fisso = nome.indexOf(Segno::SpazioFisso);
        if (fisso >= 0)
            nome.truncate(fisso);
        righe << UnaRigaCapitolato(riga.c[1]) + Segno::Tab + UnaRigaCapitolato(nome.toLower()) + Segno::Tab
                + UnaRigaCapitolato(riga.c[6]);
    }
    return righe;
}

bool ScriveFileCapitolato(const QString& percorso, const GrigliaCapitolato& griglia, bool utente,
                          const QString& oggetto, bool conservaVecchio, QString* errore)
{
    // The copy comes before the write: if it fails, the function stops and the present file stays
    // as it was.
    if (conservaVecchio && QFileInfo(percorso).isFile()) {
        QByteArray vecchio;
        if (!LeggeFileByte(percorso, vecchio, errore)
            || !ScriveFileAtomico(percorso + QStringLiteral(".bak"), vecchio, errore))
            return false;
    }
    return ScriveRigheFile(percorso, LineeFileCapitolato(griglia, utente, oggetto), errore);
}
