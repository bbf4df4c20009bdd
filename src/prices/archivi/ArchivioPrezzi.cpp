/*
 * Converts between the plain text of a price archive and its articles. DivideArchivio cuts the
 * text at the lines that hold a price mark and passes each piece to LeggeBloccoArticolo, which
 * finds the block with CercaBloccoIncidenze and so separates long text, block and short text;
 * ComponeArchivio joins them in the same order. The flags and a null testoEsteso tell the
 * composing side which parts and line breaks to write. Other functions look up headers and article
 * parts in the undivided text and answer with positions. Lines end with CR LF, hence the steps of
 * 2.
 */
#include "prices/archivi/ArchivioPrezzi.h"

#include "core/Importi.h"
#include "core/Numeri.h"

using namespace Marcatori;

namespace {

const QString Art = QStringLiteral("Art.");

// The price mark alone makes a header: "Art." at the start is not required.
bool RigoIntestazione(const QString& testo, int inizio, int fine)
{
    for (int i = inizio; i < fine; ++i) {
        const QChar c = testo.at(i);
        if (c == Prezzo || c == PrezzoAlias)
            return true;
    }
    return false;
}

// Start of the line that holds position p.
int InizioRigo(const QString& testo, int p)
{
    if (p <= 0)
        return 0;
    const int acapo = testo.lastIndexOf(Acapo, p - 1);
    return acapo < 0 ? 0 : acapo + 2;
}

// End of the line that begins at inizio (position of its CR LF, or the length).
int FineRigo(const QString& testo, int inizio)
{
    const int acapo = testo.indexOf(Acapo, inizio);
    return acapo < 0 ? int(testo.size()) : acapo;
}

// A "«" that opens the block: "»" or a name and "=" follow it.
bool ApreBlocco(const QString& testo, int p, int a)
{
    if (p + 1 >= a)
        return false;
    if (testo.at(p + 1) == ChiudeIncidenze)
        return true;
    // "«Manodopera=" opens a block; "«nota»" does not, as no "=" follows the letters, nor does
    // "«10=", which has no letter before it.
    int k = p + 1;
    while (k < a && testo.at(k).isLetter())
        ++k;
    return k > p + 1 && k < a && testo.at(k) == QLatin1Char('=');
}

// The digits stay as written: "12,5" becomes "12.5", not "12.50". An empty or zero value becomes
// "0.00".
QString ValoreIncidenza(const QString& valore)
{
    QString v = TrimSpazi(valore);
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    return (v.isEmpty() || ValNumero(v) == 0.0) ? QStringLiteral("0.00") : v;
}

} // namespace

// Read from the header at each call, as unit and price are: the header line is the only place
// where the three are kept, so they cannot disagree with it.
QString BloccoArticolo::Codice() const
{
    QString u, p;
    return SeparaCodice(intestazione, u, p);
}

QString BloccoArticolo::Unita() const
{
    QString u, p;
    SeparaCodice(intestazione, u, p);
    return u;
}

QString BloccoArticolo::Prezzo() const
{
    QString u, p;
    SeparaCodice(intestazione, u, p);
    return p;
}

// SeparaCodice reads this line back. Without a Separatore it cuts at the last space, so unita
// should hold none: "X" with "a corpo" would come back as code "X a" and unit "corpo".
QString IntestazioneArticolo(const QString& codice, const QString& unita, const QString& prezzo)
{
    return QStringLiteral("Art. ") + codice + QLatin1Char(' ') + unita + Prezzo + prezzo;
}

// "%%" stands where the unit goes and the amount is written on both sides of the slash: C1 and 500
// give "Art. C1  %%¨500/500".
QString IntestazioneCorpoDopera(const QString& codice, const QString& importo)
{
    return QStringLiteral("Art. ") + codice + QStringLiteral("  %%") + Prezzo + importo + QLatin1Char('/') + importo;
}

QString SeparaCodice(const QString& testo, QString& unita, QString& prezzo)
{
    QString t = testo.startsWith(Art) ? testo.mid(4) : testo;
    t = TrimSpazi(t);
    // Everything from the first line break on is dropped, so a longer text may be passed and only
    // its first line counts.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('\r') || t.at(i) == QLatin1Char('\n')) {
            t.truncate(i);
            break;
        }
    }
    int segno = t.indexOf(Prezzo);
    if (segno < 0)
        segno = t.indexOf(PrezzoAlias);
    // Without a price mark the code is empty, and unita and prezzo keep whatever the caller had in
    // them.
    if (segno < 0)
        return {};
    const QString parte = TrimSpazi(t.left(segno));
    prezzo = t.mid(segno + 1);
    // With nothing after the mark no unit is looked for: "Art. A 1¨" gives the code "A 1" whole.
    if (prezzo.isEmpty()) {
        unita.clear();
        return parte;
    }
    // Separatore comes first; failing that, the later of the last space and the last "*". "A*1 m"
    // is cut at the space into "A*1" and "m", "A01*m" at the star into "A01" and "m".
    int taglio = parte.lastIndexOf(Separatore);
    if (taglio < 0)
        taglio = std::max(parte.lastIndexOf(QLatin1Char(' ')), parte.lastIndexOf(QLatin1Char('*')));
    // A single word before the mark is taken as the unit: "Art. m¨3" has unit "m" and no code.
    if (taglio < 0) {
        unita = parte;
        return {};
    }
    unita = parte.mid(taglio + 1);
    return TrimSpazi(parte.left(taglio));
}

QString RigoIncidenze(const QString& manodopera, const QString& sicurezza)
{
    return QStringLiteral("Manodopera=") + ValoreIncidenza(manodopera) + QStringLiteral("% Sicurezza=")
        + ValoreIncidenza(sicurezza) + QLatin1Char('%');
}

// The percentages stay on the first line and the analysis begins on the second.
// CercaBloccoIncidenze relies on this layout to find the closing mark.
QString BloccoIncidenze(const QString& manodopera, const QString& sicurezza, const QString& testoAnalisi)
{
    QString b = ApreIncidenze + RigoIncidenze(manodopera, sicurezza);
    if (!testoAnalisi.isEmpty())
        b += Acapo + testoAnalisi;
    return b + ChiudeIncidenze;
}

QString FormattaIncidenza(double valore)
{
    return FormatN(valore, QStringLiteral("000.00"));
}

QString IncidenzeDaBlocco(const QString& blocco)
{
    const int apre = blocco.indexOf(ApreIncidenze);
    if (apre < 0)
        return {};
    const int chiude = blocco.indexOf(ChiudeIncidenze, apre);
    // A block that is not closed is read to the end. Only its first line is kept afterwards, so an
    // "=" or "%" in the analysis is not taken for a percentage.
    QString primo = chiude < 0 ? blocco.mid(apre) : blocco.mid(apre, chiude - apre + 1);
    const int acapo = primo.indexOf(Acapo);
    if (acapo >= 0)
        primo.truncate(acapo);
    QString risultato;
    int da = 0;
    for (;;) {
        const int uguale = primo.indexOf(QLatin1Char('='), da);
        if (uguale < 0)
            break;
        const int cento = primo.indexOf(QLatin1Char('%'), uguale);
        if (cento < 0)
            break;
        risultato += FormattaIncidenza(ValNumero(primo.mid(uguale + 1, cento - uguale - 1)));
        // Skips the "%" and the space after it. In "«Manodopera=12.50% Sicurezza=3.00%" the first
        // turn reads 12.50, the second 3.00, and the third finds no "=" and ends.
        da = cento + 2;
    }
    return risultato;
}

QString ComponeBloccoArticolo(const BloccoArticolo& a)
{
    QString t = a.intestazione;
    // Null and empty differ here: null means that nothing follows the header, empty still writes a
    // line break after it.
    if (!a.haIncidenze && a.testoEsteso.isNull())
        return t;
    t += Acapo + a.testoEsteso;
    if (a.haIncidenze) {
        t += Acapo + ApreIncidenze + a.incidenze + ChiudeIncidenze;
        // An empty short text with the flag set still writes its line break. Without a block no
        // short text is written at all.
        if (a.haRigoRidotto)
            t += Acapo + a.testoRidotto;
    }
    return t;
}

QString ComponeArchivio(const ArchivioArticoli& archivio)
{
    // No break is added after the preamble: DivideArchivio leaves in it the one that precedes the
    // first header.
    QString t = archivio.preambolo;
    for (qsizetype i = 0; i < archivio.articoli.size(); ++i) {
        if (i > 0)
            t += Acapo;
        t += ComponeBloccoArticolo(archivio.articoli.at(i));
    }
    if (archivio.acapoFinale && !archivio.articoli.isEmpty())
        t += Acapo;
    return t;
}

BloccoArticolo NuovoBloccoArticolo(const QString& intestazione, const QString& testoEsteso, const QString& blocco,
                                   const QString& testoRidotto)
{
    // One pass is not enough: trimming spaces at the end can uncover a line break that
    // PulisceTesto had not seen behind them. It repeats until nothing changes.
    auto pulito = [](QString t) {
        for (;;) {
            const QString prima = t;
            PulisceTesto(t, QStringLiteral("pd"));
            t = TrimSpaziDestra(t);
            if (t == prima)
                return t;
        }
    };
    // The reader is used to fill the header and the block. The "x" line stands in for the long
    // text, so that the block begins a line of its own, and is replaced just below. Text in blocco
    // that is not recognised as a block is dropped with it.
    BloccoArticolo a = LeggeBloccoArticolo(intestazione + Acapo + QStringLiteral("x") + Acapo + blocco);
    a.testoEsteso = pulito(testoEsteso);
    a.testoRidotto = pulito(testoRidotto);
    a.haRigoRidotto = true;
    return a;
}

// The break goes before the article, so archivio is expected to end without one.
void AccodaArticolo(QString& archivio, const BloccoArticolo& articolo)
{
    archivio += Acapo + ComponeBloccoArticolo(articolo);
}

bool CercaBloccoIncidenze(const QString& testo, int da, int a, int& apre, int& chiude)
{
    a = std::min(a, int(testo.size()));
    for (int p = testo.indexOf(ApreIncidenze, da); p >= 0 && p < a; p = testo.indexOf(ApreIncidenze, p + 1)) {
        // A "«" in the middle of a line is ordinary text. da itself counts as the start of a line,
        // so callers pass one.
        const bool inizioRigo = p == da
            || (p >= da + 2 && testo.at(p - 2) == QLatin1Char('\r') && testo.at(p - 1) == QLatin1Char('\n'));
        if (!inizioRigo || !ApreBlocco(testo, p, a))
            continue;
        apre = p;
        int primo = testo.indexOf(ChiudeIncidenze, p + 1);
        if (primo >= a)
            primo = -1;
        int acapo = testo.indexOf(Acapo, p);
        if (acapo < 0 || acapo >= a)
            acapo = a;
        chiude = primo;
        if (primo >= 0 && primo < acapo)
            return true;
        // The analysis is one line after the first: the block ends with it.
        if (acapo < a) {
            // A "»" that ends the second line wins over an earlier one, so the analysis may
            // contain the character. In "«M=1%", CR LF, "ab»c»" the first is at 9, but the block
            // closes at 11.
            int fine = testo.indexOf(Acapo, acapo + 2);
            if (fine < 0 || fine > a)
                fine = a;
            if (fine > acapo + 2 && testo.at(fine - 1) == ChiudeIncidenze)
                chiude = fine - 1;
        }
        // True also for a block that is never closed: chiude is then -1, and callers must test it
        // before using it.
        return true;
    }
    return false;
}

bool CercaBloccoIncidenze(const QString& testo, int& apre, int& chiude)
{
    return CercaBloccoIncidenze(testo, 0, int(testo.size()), apre, chiude);
}

bool RigoApreIncidenze(const QString& riga)
{
    return riga.startsWith(ApreIncidenze) && ApreBlocco(riga, 0, int(riga.size()));
}

BloccoArticolo LeggeBloccoArticolo(const QString& testo)
{
    BloccoArticolo a;
    const int fine = testo.indexOf(Acapo);
    if (fine < 0) {
        a.intestazione = testo;
        a.haIncidenze = false;
        a.haRigoRidotto = false;
        return a; // testoEsteso stays null: nothing follows the header
    }
    a.intestazione = testo.left(fine);
    const QString resto = testo.mid(fine + 2);
    int apre = -1;
    int chiude = -1;
    if (!CercaBloccoIncidenze(resto, apre, chiude)) {
        a.haIncidenze = false;
        a.haRigoRidotto = false;
        // Null is reserved for a header with nothing after it; here a line break was there, so the
        // text must be empty rather than null.
        a.testoEsteso = resto.isNull() ? QStringLiteral("") : resto;
        return a;
    }
    a.testoEsteso = resto.left(apre);
    // The break before the block is not part of the long text: ComponeBloccoArticolo writes it
    // again.
    if (a.testoEsteso.endsWith(Acapo))
        a.testoEsteso.chop(2);
    if (a.testoEsteso.isNull())
        a.testoEsteso = QStringLiteral("");
    if (chiude < 0) {
        // Without a closing mark the rest of the article belongs to the block, and there is no
        // short text.
        a.incidenze = resto.mid(apre + 1);
        a.haRigoRidotto = false;
        return a;
    }
    a.incidenze = resto.mid(apre + 1, chiude - apre - 1);
    const QString dopo = resto.mid(chiude + 1);
    if (dopo.isEmpty()) {
        a.haRigoRidotto = false;
    } else {
        a.haRigoRidotto = true;
        // Text that follows "»" on the same line is kept as short text too, not lost.
        a.testoRidotto = dopo.startsWith(Acapo) ? dopo.mid(2) : dopo;
    }
    return a;
}

ArchivioArticoli DivideArchivio(const QString& testo)
{
    ArchivioArticoli archivio;
    QList<int> inizi;
    // The header positions are collected first, because an article ends only where the next header
    // begins.
    for (int inizio = 0; inizio < testo.size();) {
        const int fine = FineRigo(testo, inizio);
        if (RigoIntestazione(testo, inizio, fine))
            inizi.append(inizio);
        inizio = fine + 2;
    }
    // With no header the whole text becomes the preamble, so composing the archive gives it back
    // unchanged.
    if (inizi.isEmpty()) {
        archivio.preambolo = testo;
        archivio.acapoFinale = false;
        return archivio;
    }
    archivio.preambolo = testo.left(inizi.first());
    for (qsizetype i = 0; i < inizi.size(); ++i) {
        const int da = inizi.at(i);
        const int a = i + 1 < inizi.size() ? inizi.at(i + 1) : int(testo.size());
        QString parte = testo.mid(da, a - da);
        const bool ultimo = i + 1 == inizi.size();
        // Just one break is taken off: the one ComponeArchivio puts between articles. For the last
        // article acapoFinale records whether it was there.
        if (parte.endsWith(Acapo)) {
            parte.chop(2);
            if (ultimo)
                archivio.acapoFinale = true;
        } else if (ultimo) {
            archivio.acapoFinale = false;
        }
        archivio.articoli.append(LeggeBloccoArticolo(parte));
    }
    return archivio;
}

// Gives the position of the header line counted from 1, so that 0 can mean not found.
int VedeRigoCodice(const QString& testo, const QString& codice)
{
    if (codice.isEmpty())
        return 0;
    int da = 0;
    for (;;) {
        const int trovato = testo.indexOf(codice, da, Qt::CaseInsensitive);
        if (trovato < 0)
            return 0;
        // A match may lie in a long text or inside a longer code, so it only leads to the next
        // price mark, whose line is then read and compared whole: looking for "A1", the header
        // "Art. A10 m¨5" is passed over.
        const int segno = testo.indexOf(Prezzo, trovato);
        if (segno < 0)
            return 0;
        // Moved on before the tests below, so that each further turn starts after this mark and
        // the loop ends.
        da = segno + 1;
        if (testo.indexOf(Acapo, segno) < 0)
            continue;
        const int inizio = InizioRigo(testo, segno);
        QString unita, prezzo;
        const QString letto = SeparaCodice(testo.mid(inizio, FineRigo(testo, inizio) - inizio), unita, prezzo);
        if (letto.compare(codice, Qt::CaseInsensitive) == 0)
            return inizio + 1;
    }
}

// Reads the text once for many lookups. Keys are case-folded, so the caller must fold the code it
// looks for; positions count from 1, and value() gives 0 for a missing code.
QHash<QString, int> IndiceIntestazioni(const QString& testo)
{
    QHash<QString, int> indice;
    // Only the lines holding "¨" with a line break somewhere after it can be found.
    const int ultimoAcapo = int(testo.lastIndexOf(Acapo));
    for (int segno = testo.indexOf(Prezzo); segno >= 0 && segno < ultimoAcapo;) {
        const int inizio = InizioRigo(testo, segno);
        const int fine = FineRigo(testo, inizio);
        QString unita, prezzo;
        const QString codice = SeparaCodice(testo.mid(inizio, fine - inizio), unita, prezzo);
        // The first header of a code is the one found.
        if (!codice.isEmpty() && !indice.contains(codice.toCaseFolded()))
            indice.insert(codice.toCaseFolded(), inizio + 1);
        // Goes on from the end of the line, so a second mark in the same header is not read as
        // another article.
        segno = testo.indexOf(Prezzo, fine);
    }
    return indice;
}

void PulisceTesto(QString& testo, const QString& parola, bool unisci)
{
    // "p" cleans only the beginning, "pd" both ends.
    const bool testa = parola != QLatin1String("");
    const bool coda = parola != QLatin1String("p");
    if (testa) {
        while (testo.startsWith(Acapo))
            testo.remove(0, 2);
    }
    if (coda) {
        while (testo.endsWith(Acapo)) {
            testo.chop(2);
            testo = TrimSpaziDestra(testo);
        }
    }
    if (unisci) {
        for (int doppio = testo.indexOf(QStringLiteral("\r\n\r\n")); doppio >= 0;
             doppio = testo.indexOf(QStringLiteral("\r\n\r\n"))) {
            // The two sides are joined with nothing between them: "a", a blank line and "b" become
            // "ab". The search starts again from the beginning, as joining may bring two breaks
            // together.
            testo = TrimSpaziDestra(testo.left(doppio)) + TrimSpaziSinistra(testo.mid(doppio + 4));
        }
    }
}

int FineArticolo(const QString& testo, int inizioIntestazione)
{
    const int fineIntestazione = FineRigo(testo, inizioIntestazione);
    // Searched from the end of the header line, so a second mark in the header itself does not end
    // the article.
    const int prossimo = testo.indexOf(Prezzo, fineIntestazione);
    if (prossimo < 0)
        return int(testo.size());
    return InizioRigo(testo, prossimo);
}

bool IntervalloParteArticolo(const QString& testoCasella, const QString& codiceOIntestazione, int parte, int& inizio,
                             int& lunghezza)
{
    QString testo = testoCasella;
    PulisceTesto(testo, QString(""));
    QString codice = codiceOIntestazione;
    // A whole header line is accepted in place of the code.
    if (codice.contains(Prezzo)) {
        QString u, p;
        codice = SeparaCodice(codice, u, p);
    }
    if (codice.isEmpty())
        return false;
    // Turns the position counted from 1 into an offset; not found becomes -1.
    const int s = VedeRigoCodice(testo, codice) - 1;
    if (s < 0)
        return false;
    // The parts are looked for inside the article itself, never in the one after it.
    const int fine = FineArticolo(testo, s);
    const int fineIntestazione = FineRigo(testo, s);
    // A header at the very end of the text has no line after it: the limit keeps corpo from
    // passing the end.
    const int corpo = std::min(fineIntestazione + 2, fine);
    int apre = -1;
    int chiude = -1;
    const bool conBlocco = CercaBloccoIncidenze(testo, corpo, fine, apre, chiude);
    // The line break that precedes the next header line.
    const int fineUtile = fine < testo.size() ? std::max(corpo, fine - 2) : fine;
    // parte selects 0 the whole article, 1 all that follows the header, 2 the long text, 3 the
    // header, 4 the block with its marks, 5 the short text. When false is returned, inizio and
    // lunghezza are not touched.
    int da = s;
    int a = fine;
    switch (parte) {
    case 0: break;
    case 1: da = corpo; break;
    case 2:
        da = corpo;
        // Leaves out the break before the block. When the block follows the header at once, apre
        // equals corpo and the maximum gives an empty range instead of a negative one.
        a = conBlocco ? std::max(corpo, apre - 2) : fineUtile;
        break;
    case 3: a = fineIntestazione; break;
    case 4:
        if (!conBlocco)
            return false;
        da = apre;
        a = (chiude < 0 || chiude >= fine) ? fineUtile : chiude + 1;
        break;
    case 5:
        if (!conBlocco || chiude < 0 || chiude >= fine)
            return false;
        // Steps over "»" and its CR LF. With nothing after the block the start stops at the end of
        // the text and the length is 0.
        da = std::min(chiude + 3, int(testo.size()));
        a = std::max(da, fineUtile);
        break;
    default: return false;
    }
    inizio = da;
    lunghezza = std::max(0, a - da);
    return true;
}
