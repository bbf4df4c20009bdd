/*
 * Lists the RTF note pages of a tariff as a tree, chooses which page to show and splices the pages
 * into one RTF document. The tree is a flat list in which each node names its parent by index, so
 * the nodes must keep their order. AlberoAvvertenze builds it from the folders and the chapter
 * index; the choosing functions and CompilaAvvertenze then only read it. The page files themselves
 * are opened only when the document is compiled.
 */
#include "prices/archivi/AvvertenzeTariffa.h"

#include "core/RtfLettore.h"

#include "prices/archivi/FileTariffa.h"
#include "prices/archivi/IndiceTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Relativo(const QString& prezzari, const QString& percorso)
{
    return QDir(prezzari).relativeFilePath(percorso);
}

// The RTF files of a folder in listing order, the general warnings apart.
QStringList PagineCartella(const QString& cartella)
{
    QStringList pagine;
    const QStringList file = QDir(cartella).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : file) {
        const QString minuscolo = f.toLower();
        // The general warnings are left out because AlberoAvvertenze adds them itself, ahead of
        // the other pages; listed here too, they would appear twice.
        if (minuscolo.endsWith(QLatin1String(".rtf")) && minuscolo != QLatin1String("avvertenzegenerali.rtf"))
            pagine << UnisciPercorso(cartella, f);
    }
    return pagine;
}

// A page body cut out of its document: a "}" that closes a group opened before the cut
// would close the whole document, so it is dropped (escaped braces are text).
QString SenzaChiusureInPiu(const QString& corpo)
{
    QString risultato;
    risultato.reserve(corpo.size());
    // Counts the groups opened inside the body, so only a "}" without a partner is dropped:
    // "a}{b}" becomes "a{b}". Groups left open stay open and are closed by CompilaAvvertenze.
    int profondita = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        // A backslash is copied together with the character after it, so "\{" is not counted as a
        // group, and in "\\}" the brace still is.
        if (c == QLatin1Char('\\') && i + 1 < corpo.size()) {
            risultato += c;
            risultato += corpo.at(++i);
            continue;
        }
        if (c == QLatin1Char('{')) {
            ++profondita;
        } else if (c == QLatin1Char('}')) {
            if (profondita == 0)
                continue;
            --profondita;
        }
        risultato += c;
    }
    return risultato;
}

} // namespace

QList<NodoAvvertenze> AlberoAvvertenze(const QString& tariffa)
{
    QList<NodoAvvertenze> nodi;
    const QString cartella = TrovaPercorso(CartellaTariffa(tariffa));
    // A tariff whose folder is not found gives an empty list, without even the root.
    if (cartella.isEmpty())
        return nodi;
    const QString prezzari = CartellaDelPercorso(cartella);
    // The root must come first: index 0 is the parent given to the tariff's own pages and to
    // top-level chapters.
    nodi.append({tariffa, tariffa, QString(), cartella, -1});
    auto avvertenze = [&](const QString& dove, int genitore) {
        const QString file = TrovaPercorso(UnisciPercorso(dove, NomiFileTariffa::Avvertenze));
        if (!file.isEmpty())
            nodi.append(
                {Relativo(prezzari, file).chopped(4), QStringLiteral("AvvertenzeGenerali"), file, dove, genitore});
    };
    avvertenze(cartella, 0);

    // A missing index, or one whose first line cannot be read, is handled like a tariff without
    // chapters.
    const QString indice = TrovaPercorso(UnisciPercorso(cartella, NomiFileTariffa::Indice));
    QString rigo1;
    if (indice.isEmpty() || !LeggeRigo1Indice(indice, rigo1) || !RigoIndiceACapitoli(rigo1)) {
        // A plain tariff: its group pages sit beside the general warnings, so the viewer can
        // open the page of the group being browsed.
        for (const QString& pagina : PagineCartella(cartella))
            nodi.append(
                {Relativo(prezzari, pagina).chopped(4), QFileInfo(pagina).fileName().chopped(4), pagina, cartella, 0});
        return nodi;
    }
    AlberoCapitoli albero;
    // When the chapters cannot be read, the root and any general warnings found above are still
    // returned.
    if (!LeggeAlberoCapitoli(indice, albero))
        return nodi;
    // The chapter folders by depth: a chapter's folder is its parent's and its own title.
    QList<int> nodoCapitolo;
    // Runs parallel to nodoCapitolo: entry k of the two lists holds the depth and the node index
    // of the same chapter.
    QList<int> profondita;
    for (const CapitoloTariffa& c : std::as_const(albero.capitoli)) {
        int genitore = 0;
        // The parent is the nearest earlier chapter of smaller depth, or the root. With depths 1,
        // 2, 2, 1 the third chapter goes under the first and the fourth under the root.
        for (qsizetype k = nodoCapitolo.size() - 1; k >= 0; --k) {
            if (profondita.at(k) < c.profondita) {
                genitore = nodoCapitolo.at(k);
                break;
            }
        }
        const QString titolo = c.Titolo();
        const QString base = nodi.at(genitore).cartella;
        // A title becomes part of a path only if NomeSicuro accepts it and the parent has a
        // folder. Otherwise the chapter has no folder, and neither do the chapters below it.
        const QString dove = NomeSicuro(titolo) && !base.isEmpty() ? RisolviPercorso(UnisciPercorso(base, titolo))
                                                                   : QString();
        const int nodo = static_cast<int>(nodi.size());
        nodi.append({dove.isEmpty() ? nodi.at(genitore).chiave + QLatin1Char('/') + titolo : Relativo(prezzari, dove),
                     titolo, QString(), dove, genitore});
        nodoCapitolo << nodo;
        profondita << c.profondita;
        // The chapter is already recorded at this point, so it stays in the tree without pages and
        // deeper chapters still find their parent.
        if (dove.isEmpty() || !QFileInfo(dove).isDir())
            continue;
        // A chapter's pages are appended right after its node and before the next chapter;
        // PaginaDelCapitolo relies on this.
        avvertenze(dove, nodo);
        for (const QString& pagina : PagineCartella(dove))
            nodi.append(
                {Relativo(prezzari, pagina).chopped(4), QFileInfo(pagina).fileName().chopped(4), pagina, dove, nodo});
    }
    return nodi;
}

bool HaPagine(const QList<NodoAvvertenze>& nodi)
{
    for (const NodoAvvertenze& n : nodi) {
        if (n.Pagina())
            return true;
    }
    return false;
}

int PaginaIniziale(const QList<NodoAvvertenze>& nodi, const QString& percorsoArchivio)
{
    if (!percorsoArchivio.isEmpty()) {
        const QString pagina = TrovaPercorso(percorsoArchivio + QStringLiteral(".Rtf"));
        if (!pagina.isEmpty()) {
            for (int i = 0; i < nodi.size(); ++i) {
                // The paths are compared exactly, so a group page that is not in the tree under
                // the same spelling falls through to the general warnings.
                if (nodi.at(i).file == pagina)
                    return i;
            }
        }
    }
    int prima = -1;
    for (int i = 0; i < nodi.size(); ++i) {
        if (!nodi.at(i).Pagina())
            continue;
        // The parent test singles out the tariff's own warnings, since those of a chapter bear the
        // same text.
        if (nodi.at(i).genitore == 0 && nodi.at(i).testo == QLatin1String("AvvertenzeGenerali"))
            return i;
        if (prima < 0)
            prima = i;
    }
    return prima;
}

int PaginaDelCapitolo(const QList<NodoAvvertenze>& nodi, int nodo)
{
    if (nodo < 0 || nodo >= nodi.size())
        return -1;
    if (nodi.at(nodo).Pagina())
        return nodo;
    const int prossimo = nodo + 1;
    if (prossimo < nodi.size() && nodi.at(prossimo).Pagina() && nodi.at(prossimo).genitore == nodo)
        return prossimo;
    return -1;
}

QString MessaggioSenzaAvvertenze(const QString& cartella)
{
    return QStringLiteral("Il capitolo\n") + cartella + QStringLiteral("\nnon contiene Avvertenze");
}

void CompilaAvvertenze(const QList<NodoAvvertenze>& nodi, RtfScrittore& documento)
{
    // This font and colour table serves all the pages, because the cut at "\pard" leaves behind
    // whatever stands before it in a page.
    documento.Riga(
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1040"
                       "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                       "\\viewkind4\\uc1"));
    bool prima = true;
    for (int i = 1; i < nodi.size(); ++i) {
        if (!nodi.at(i).Pagina())
            continue;
        QByteArray byte;
        if (!LeggeFileByte(nodi.at(i).file, byte))
            continue;
        QString testo = DaCp1252(byte);
        // The search below needs "\pard" spelled exactly, so stray blanks within it, after it and
        // after an opening brace are removed first.
        testo.replace(QStringLiteral("\\ pard \\"), QStringLiteral("\\pard\\"));
        testo.replace(QStringLiteral("\\pard \\"), QStringLiteral("\\pard\\"));
        testo.replace(QStringLiteral("{ \\"), QStringLiteral("{\\"));
        testo.replace(QStringLiteral("{  \\"), QStringLiteral("{\\"));
        qsizetype inizio = testo.indexOf(QStringLiteral("\\pard"));
        // Longer control words that begin the same way are passed over: in "\pardeftab720\pard\f0"
        // the cut starts at the second "\pard".
        while (inizio >= 0 && inizio + 5 < testo.size() && testo.at(inizio + 5).isLetter())
            inizio = testo.indexOf(QStringLiteral("\\pard"), inizio + 5);
        const qsizetype fine = testo.lastIndexOf(QLatin1Char('}'));
        // A page without "\pard", or with no "}" after it, is skipped. The flag prima is still
        // untouched here, so a skipped page adds no empty paragraphs.
        if (inizio < 0 || fine <= inizio)
            continue;
        if (!prima)
            documento.Riga(QStringLiteral("{\\par\\par}"));
        prima = false;
        const QString corpo = SenzaChiusureInPiu(testo.mid(inizio, fine - inizio));
        // A page the reader cannot take (a bad escape, raw bytes running past its end) would
        // make the whole document unreadable: it gives the text read up to its fault.
        RtfScrittore prova;
        prova.Riga(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252"));
        prova.Riga(corpo);
        prova.Fine();
        const EsitoRtf letta = RtfInTesto(prova.Dati());
        // Each page in a group of its own: what it sets (such as \uc) stays in it.
        documento.Riga(QStringLiteral("{"));
        if (letta.ok)
            documento.Riga(corpo);
        else
            documento.Riga(QStringLiteral("\\pard ") + RtfTestoConAcapo(letta.testo) + QStringLiteral("\\par"));
        // A page that leaves a group open must not swallow the next one.
        documento.ChiudeFinoA(1);
    }
    documento.Fine();
}

QString NomeFileProposto(const QString& cartella, const QString& nome, const QString& estensione)
{
    QString pulito;
    // Control characters below code 32 are dropped too: "Opere: A/B" becomes "Opere_AB".
    for (const QChar c : nome) {
        if (c == QLatin1Char(' '))
            pulito += QLatin1Char('_');
        else if (!QStringLiteral("\\/:*?\"<>|").contains(c) && c.unicode() >= 32)
            pulito += c;
    }
    // Leading dots go before the test for an empty name, so ".." ends up as "Documento".
    while (pulito.startsWith(QLatin1Char('.')))
        pulito.remove(0, 1);
    if (pulito.isEmpty())
        pulito = QStringLiteral("Documento");
    return UnisciPercorso(cartella, pulito + estensione);
}
