/*
 * Merges the price articles an import brings into the archive of internal prices and turns the
 * result back into archive text. Archive articles and imported blocks become the same record of
 * code, header tail and text, so both follow one set of rules. The merge indexes the archive's
 * codes, parts the imported articles into those set aside and those that join, then drops repeated
 * codes. Writing the text is a separate call, so a caller can show the lists in between.
 */
#include "exchange/PrezziInterniImportati.h"
#include "core/TestoFile.h"

#include "core/Numeri.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr QChar TabConservato{0x05};

// The header is read for its code alone; unit and price stay in the tail as printed. A block
// without a line break is all header.
ArticoloInterno DaBlocco(const QString& blocco)
{
    ArticoloInterno a;
    const qsizetype fine = blocco.indexOf(AcapoFile);
    const QString intestazione = fine < 0 ? blocco : blocco.left(fine);
    QString unita, prezzo;
    a.codice = TrimSpazi(SeparaCodice(intestazione, unita, prezzo));
    QString resto = intestazione;
    if (resto.startsWith(QLatin1String("Art.")))
        resto = resto.mid(4);
    resto = TrimSpaziSinistra(resto);
    // For code A.1 in "Art. A.1 m 5" the tail is " m 5": its blank stays, because
    // TestoArchivioInterni joins code and tail with nothing between.
    a.coda = resto.startsWith(a.codice) ? resto.mid(a.codice.size()) : QLatin1Char(' ') + resto;
    a.testo = fine < 0 ? QString() : blocco.mid(fine + 2);
    a.testo.replace(QLatin1Char('\t'), TabConservato);
    return a;
}

// The archive text cut into its articles, each without its trailing line breaks.
QStringList Articoli(const QString& testo)
{
    QStringList articoli;
    QString resto = testo;
    while (!resto.isEmpty()) {
        // The second price mark belongs to the next article's header, so the last line break
        // before it is the cut. Without a second mark, or a break between the two, all that is
        // left is one article and the loop ends.
        const qsizetype primo = resto.indexOf(Segno::Prezzo);
        const qsizetype secondo = primo < 0 ? -1 : resto.indexOf(Segno::Prezzo, primo + 1);
        const qsizetype acapo = secondo < 0 ? -1 : resto.lastIndexOf(AcapoFile, secondo);
        QString articolo;
        if (acapo < 0 || acapo <= primo) {
            articolo = resto;
            resto.clear();
        } else {
            articolo = resto.left(acapo);
            resto = resto.mid(acapo + 2);
        }
        PulisceTesto(articolo, QString());
        articoli << articolo;
    }
    return articoli;
}

bool ArchivioVuoto(const QString& testo)
{
    // The first price alone decides: if it reads 0.00/0.00, the merge starts from an empty
    // archive.
    const qsizetype p = testo.indexOf(Segno::Prezzo);
    return p < 0 || testo.mid(p + 1).startsWith(QLatin1String("0.00/0.00"));
}

} // namespace

UnioneInterni AggiornaPrezziInterniImportati(const QString& testoArchivio, const QStringList& blocchi)
{
    UnioneInterni u;
    const QStringList esistenti = ArchivioVuoto(testoArchivio) ? QStringList() : Articoli(testoArchivio);
    QList<ArticoloInterno> archivio;
    for (const QString& e : esistenti) {
        if (!TrimSpazi(e).isEmpty())
            archivio << DaBlocco(e);
    }
    u.esistenti = int(archivio.size());

    // Codes compared without regard to case against the archive, as they are among the new ones.
    QSet<QString> codiciEsistenti;
    for (const ArticoloInterno& e : std::as_const(archivio))
        codiciEsistenti.insert(e.codice.toCaseFolded());
    QList<ArticoloInterno> importati;
    for (const QString& b : blocchi) {
        ArticoloInterno a = DaBlocco(b);
        if (!a.codice.isEmpty() && codiciEsistenti.contains(a.codice.toCaseFolded())) {
            // Set aside with the contract price alone.
            const qsizetype barra = a.coda.indexOf(QLatin1Char('/'));
            // A tail priced 10.00/12.50 keeps all up to the price mark, then 12.50. A slash before
            // the mark leaves the tail unchanged.
            const qsizetype prezzo = a.coda.indexOf(Segno::Prezzo);
            if (barra >= 0 && prezzo >= 0 && prezzo < barra)
                a.coda = a.coda.left(prezzo + 1) + a.coda.mid(barra + 1);
            u.scartati << a;
        } else {
            importati << a;
        }
    }

    // The existing articles first, in the reverse of their archive order, then the new ones;
    // a code (letters as they are) enters once.
    QList<ArticoloInterno> nuovi(archivio.rbegin(), archivio.rend());
    nuovi << importati;
    u.nuovi = int(nuovi.size());
    QSet<QString> presenti;
    for (const ArticoloInterno& a : std::as_const(nuovi)) {
        // The first of equal codes stays; with the archive reversed, that is its last article of a
        // repeated code.
        if (!presenti.contains(a.codice)) {
            presenti.insert(a.codice);
            u.archivio << a;
        }
    }
    return u;
}

QString TestoArchivioInterni(QList<ArticoloInterno> lista)
{
    // Stable sorting keeps codes that differ only in letter case in their list order.
    std::stable_sort(lista.begin(), lista.end(), [](const ArticoloInterno& a, const ArticoloInterno& b) {
        return a.codice.compare(b.codice, Qt::CaseInsensitive) < 0;
    });
    QString testo;
    for (const ArticoloInterno& a : std::as_const(lista)) {
        QString t = a.testo;
        t.replace(TabConservato, QLatin1Char('\t'));
        testo += AcapoFile + QStringLiteral("Art. ") + a.codice + a.coda + AcapoFile + t;
    }
    if (testo.isEmpty())
        return testo;
    testo.remove(0, 2);
    testo.replace(QString(2, Segno::AcapoTesto), AcapoFile);
    return testo + AcapoFile;
}
