/*
 * Builds a tree of guide chapters and pages from an index text and the .htm files on disk, finds
 * the file or folder behind a node, and joins the pages into one HTML document. Legge reads the
 * index and hands its lines to Costruisce, which fills a flat list where nodes refer to each other
 * by position and a parent comes before its children. Paths are rebuilt by climbing from a node to
 * the root at position 0. GuidaIntera walks the same list, so the order of adding is also the
 * order of printing and numbering.
 */
#include "core/Guida.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Cuts at the first underscore only: "03_Nuovo_file" gives "Nuovo_file". A name without one is
// returned whole.
QString TestoPagina(const QString& nomeFile)
{
    const int trattino = int(nomeFile.indexOf(QLatin1Char('_')));
    return trattino < 0 ? nomeFile : nomeFile.mid(trattino + 1);
}

QString SenzaEstensione(const QString& nome)
{
    return nome.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ? nome.left(nome.size() - 4) : nome;
}

// A folder that is not found gives an empty list, not an error. Names are sorted as text, so "10_"
// comes before "2_" and numeric prefixes need equal width.
QStringList PagineDi(const QString& cartella)
{
    const QString trovata = TrovaPercorso(cartella);
    if (trovata.isEmpty())
        return {};
    QDir dir(trovata);
    QStringList pagine;
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
        if (f.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
            pagine << f;
    }
    return pagine;
}

// Links become bold text: an anchor whose "href" starts at most four characters after "<a".
QString TogliCollegamenti(const QString& html)
{
    QString risultato;
    // Start of the text not yet copied; what lies before it is already in risultato.
    int da = 0;
    for (;;) {
        const int a = int(html.indexOf(QLatin1String("<a"), da, Qt::CaseInsensitive));
        if (a < 0)
            break;
        const int href = int(html.indexOf(QLatin1String("href"), a + 2, Qt::CaseInsensitive));
        const int fineApertura = int(html.indexOf(QLatin1Char('>'), a));
        const int chiusura = int(html.indexOf(QLatin1String("</a>"), a, Qt::CaseInsensitive));
        // In "<a href" the distance is 1, so it passes; an anchor with a longer attribute before
        // its "href" does not. A missing "</a>" gives -1, which the last comparison also catches.
        if (href < 0 || href - (a + 2) > 4 || fineApertura < 0 || chiusura < fineApertura) {
            // Copies the text through "<a" unchanged and resumes after it, so the search cannot
            // find the same place again.
            risultato += html.mid(da, a + 2 - da);
            da = a + 2;
            continue;
        }
        risultato += html.mid(da, a - da);
        risultato += QStringLiteral("<b>") + html.mid(fineApertura + 1, chiusura - fineApertura - 1)
            + QStringLiteral("</b>");
        da = chiusura + 4;
    }
    risultato += html.mid(da);
    return risultato;
}

// The title is escaped before it enters the markup, so "&" or "<" in a page name shows as text.
// Depths from 4 down share the last style.
QString Intestazione(int profondita, const QString& numeri, const QString& testo)
{
    const QString titolo = (numeri + QStringLiteral("  - ") + testo).toHtmlEscaped();
    switch (profondita) {
    case 1:
        return QStringLiteral("<p align=center style='text-align:center'><b><span style='font-size:20.0pt;"
                              "font-family:Arial'>%1</span></b></p>\r\n")
            .arg(titolo);
    case 2:
        return QStringLiteral("<p>&nbsp;</p>\r\n<p><b><span style='font-size:16.0pt;font-family:Arial'>%1</span></b>"
                              "</p>\r\n")
            .arg(titolo);
    case 3:
        return QStringLiteral("<p>&nbsp;</p>\r\n<p align=center style='text-align:center'><b><i><span "
                              "style='font-size:12.0pt;font-family:Arial'>%1</span></i></b></p>\r\n")
            .arg(titolo);
    default:
        return QStringLiteral("<p>&nbsp;</p>\r\n<p><b><i><span style='font-size:11.0pt;font-family:Arial'>%1</span>"
                              "</i></b></p>\r\n")
            .arg(titolo);
    }
}

} // namespace

// Returns the node's position, which stays valid as its identifier because nodes are only
// appended. genitore must be -1 or the position of a node already added.
int IndiceGuida::Aggiunge(const QString& chiave, const QString& testo, int genitore, bool capitolo)
{
    NodoGuida n;
    n.chiave = chiave;
    n.testo = testo;
    n.genitore = genitore;
    n.capitolo = capitolo;
    n.espanso = capitolo;
    nodi_.append(n);
    const int indice = int(nodi_.size()) - 1;
    if (genitore >= 0)
        nodi_[genitore].figli.append(indice);
    return indice;
}

void IndiceGuida::AggiungePagine(const QString& cartella, int genitore)
{
    for (const QString& f : PagineDi(cartella)) {
        // The key keeps the whole name because FilePagina needs it to find the file:
        // "02_Stampa.htm" has key "02_Stampa" and text "Stampa".
        const QString chiave = SenzaEstensione(f);
        Aggiunge(chiave, TestoPagina(chiave), genitore, false);
    }
}

IndiceGuida IndiceGuida::Costruisce(const QString& cartellaGuida, const QStringList& righeIndice)
{
    IndiceGuida g;
    g.cartella_ = NormalizzaPercorso(cartellaGuida);
    // The root must be added first: the climbs in Percorso and Profondita stop at position 0.
    const int radice = g.Aggiunge(QStringLiteral("Guida"), QStringLiteral("Guida Velmiran"), -1, true);
    bool rientri = false;
    for (const QString& r : righeIndice)
        rientri = rientri || r.contains(QLatin1Char('\t'));
    // An index without a single Tab gives the root alone, even if it has "*" lines.
    if (!rientri)
        return g;

    // The pages beside the index come first.
    for (const QString& f : PagineDi(g.cartella_)) {
        // A page beside the index whose name has no underscore enters the tree only through a "*"
        // line.
        if (f.contains(QLatin1Char('_'))) {
            const QString chiave = SenzaEstensione(f);
            g.Aggiunge(chiave, TestoPagina(chiave), radice, false);
        }
    }

    struct Aperto {
        int livello;
        int nodo;
        QString cartella;
    };
    // The chapters a new line may hang under, outermost first, with strictly rising levels.
    QList<Aperto> capitoli;
    for (const QString& riga : righeIndice) {
        if (TrimSpazi(riga).isEmpty())
            continue;
        // Without a Tab this is -1, which gives level 0 and a title starting at the first
        // character; two leading Tabs give level 2.
        const int ultimoTab = int(riga.lastIndexOf(QLatin1Char('\t')));
        const int livello = ultimoTab + 1;
        QString titolo = riga.mid(ultimoTab + 1);
        const int parentesi = int(titolo.indexOf(QLatin1Char('(')));
        if (parentesi >= 0)
            titolo.truncate(parentesi);
        titolo = titolo.trimmed();
        if (titolo.isEmpty())
            continue;
        if (titolo.startsWith(QLatin1Char('*'))) {
            const QString nome = titolo.mid(1).trimmed();
            if (NomeSicuro(nome + QStringLiteral(".htm"))
                && EsistePercorso(UnisciPercorso(g.cartella_, nome + QStringLiteral(".htm"))))
                g.Aggiunge(nome, nome, radice, false);
            // Done even if the page was not added: the next chapter hangs under the root, whatever
            // its indent.
            capitoli.clear();
            continue;
        }
        if (!NomeSicuro(titolo))
            continue;
        // Closes chapters of the same or a deeper level. With levels 0, 1 and 2 open, a line of
        // level 1 leaves only level 0, which becomes its parent.
        while (!capitoli.isEmpty() && capitoli.last().livello >= livello)
            capitoli.removeLast();
        const int genitore = capitoli.isEmpty() ? radice : capitoli.last().nodo;
        const QString cartellaGenitore = capitoli.isEmpty() ? g.cartella_ : capitoli.last().cartella;
        const QString cartella = UnisciPercorso(cartellaGenitore, titolo);
        // Added before its pages, which need its position. A chapter whose folder is not found
        // stays in the tree without pages.
        const int nodo = g.Aggiunge(titolo, titolo, genitore, true);
        g.AggiungePagine(cartella, nodo);
        capitoli.append({livello, nodo, cartella});
    }
    return g;
}

QString IndiceGuida::FileIndice(const QString& cartellaGuida)
{
    return TrovaPercorso(UnisciPercorso(cartellaGuida, QStringLiteral("Indice.txt")));
}

bool IndiceGuida::Legge(const QString& cartellaGuida, IndiceGuida& indice, QString* errore)
{
    const QString file = FileIndice(cartellaGuida);
    QString testo;
    // On failure indice keeps its earlier content, since it is assigned only after a successful
    // read.
    if (file.isEmpty() || !LeggeFileTesto(file, testo, errore))
        return false;
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    indice = Costruisce(cartellaGuida, testo.split(QLatin1Char('\n')));
    return true;
}

QStringList IndiceGuida::Percorso(int nodo) const
{
    QStringList percorso;
    for (int n = nodo; n > 0; n = nodi_[n].genitore)
        percorso.prepend(nodi_[n].testo);
    return percorso;
}

QString IndiceGuida::FilePagina(int nodo) const
{
    QString percorso = cartella_;
    QStringList antenati = Percorso(nodo);
    // The last text is the node's own and gives way to its key in the file name. The root has an
    // empty path, hence the test.
    if (!antenati.isEmpty())
        antenati.removeLast();
    for (const QString& a : antenati)
        percorso = UnisciPercorso(percorso, a);
    return RisolviPercorso(UnisciPercorso(percorso, nodi_[nodo].chiave + QStringLiteral(".htm")));
}

QString IndiceGuida::CartellaNodo(int nodo) const
{
    QString percorso = cartella_;
    for (const QString& a : Percorso(nodo))
        percorso = UnisciPercorso(percorso, a);
    return RisolviPercorso(percorso);
}

// Compares exactly, case included, and starts with the root. When several nodes share a text, the
// later ones cannot be reached this way.
int IndiceGuida::TrovaTesto(const QString& testo) const
{
    for (int i = 0; i < nodi_.size(); ++i) {
        if (nodi_[i].testo == testo)
            return i;
    }
    return -1;
}

int IndiceGuida::Profondita(int nodo) const
{
    int p = 0;
    for (int n = nodo; n > 0; n = nodi_[n].genitore)
        ++p;
    return p;
}

// For example "Guida/02_Stampa%20lavori.htm" gives "Stampa lavori". Without a "/" the whole
// address is used.
QString ArgomentoDaIndirizzo(const QString& indirizzo)
{
    QString t = indirizzo.mid(indirizzo.lastIndexOf(QLatin1Char('/')) + 1);
    t.replace(QLatin1String("%20"), QLatin1String(" "));
    t.replace(QLatin1String("%B0"), QStringLiteral("°"), Qt::CaseInsensitive);
    t.replace(QLatin1String("%C2%B0"), QStringLiteral("°"), Qt::CaseInsensitive);
    const int trattino = int(t.indexOf(QLatin1Char('_')));
    if (trattino >= 0)
        t = t.mid(trattino + 1);
    // Cuts at the last point, so "1.2 Prezzi.htm" keeps "1.2 Prezzi".
    const int punto = int(t.lastIndexOf(QLatin1Char('.')));
    if (punto >= 0)
        t.truncate(punto);
    return t;
}

QString GuidaIntera(const IndiceGuida& indice)
{
    QString documento;
    bool primaScritta = false;
    // These three arrays are indexed by depth, with slot 0 unused: the running number, the latest
    // title, and whether its heading is already written.
    int contatori[16] = {};
    QString sospese[16];
    bool intestate[16] = {};
    for (int i = 1; i < indice.Conta(); ++i) {
        const NodoGuida& n = indice.Nodo(i);
        const int p = std::min(indice.Profondita(i), 15);
        // Counted before the page is read, so a page that is skipped still uses up its number.
        // Depths 1, 2, 2, 1, 2 give 1, 1.1, 1.2, 2, 2.1.
        ++contatori[p];
        for (int k = p + 1; k < 16; ++k)
            contatori[k] = 0;
        sospese[p] = n.testo;
        for (int k = p; k < 16; ++k)
            intestate[k] = false;
        // A node with children writes nothing itself; its heading waits in sospese for the first
        // page below it that can be written.
        if (!n.figli.isEmpty())
            continue;

        QString pagina;
        const QString file = indice.FilePagina(i);
        if (!EsistePercorso(file) || !LeggeFileTesto(file, pagina) || pagina.isEmpty())
            continue;
        pagina = TogliCollegamenti(pagina);
        // The first page keeps everything before its body, so the document has one head; later
        // pages start at "<body".
        if (primaScritta) {
            const int corpo = int(pagina.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive));
            if (corpo < 0)
                continue;
            pagina = pagina.mid(corpo);
        }
        const int fine = int(pagina.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive));
        if (fine < 0)
            continue;
        // Also drops the page's "</html>", which is added once at the very end.
        pagina.truncate(fine);
        pagina += QStringLiteral("\r\n</body>\r\n");

        QString intestazioni = primaScritta ? QStringLiteral("<p>&nbsp;</p>\r\n") : QString();
        // Writes the headings still waiting, from the top down: the first page of chapter 2 gets
        // "2" and "2.1", the next one only "2.2".
        for (int d = 1; d <= p; ++d) {
            if (intestate[d])
                continue;
            QStringList numeri;
            for (int k = 1; k <= d; ++k)
                numeri << QString::number(contatori[k]);
            intestazioni += Intestazione(d, numeri.join(QLatin1Char('.')), sospese[d]);
            intestate[d] = true;
        }
        static const QRegularExpression sezione(QStringLiteral("<div\\s+class=\"?Section1\"?\\s*>"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = sezione.match(pagina);
        if (m.hasMatch())
            pagina.insert(m.capturedEnd(), QStringLiteral("\r\n") + intestazioni);
        documento += pagina;
        primaScritta = true;
    }
    if (!primaScritta)
        return QString();
    return documento + QStringLiteral("</html>\r\n");
}
