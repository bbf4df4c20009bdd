#include "prices/archivi/IndiceTariffa.h"

#include "core/Vocabolario.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"

namespace {

const QChar Rovescia = QLatin1Char('\\');

QString PrimaDellaVirgola(const QString& rigo1)
{
    const int virgola = rigo1.indexOf(QLatin1Char(','));
    return TrimSpazi(virgola < 0 ? rigo1 : rigo1.left(virgola));
}

// Level column of a row of the chapter grid: the first filled cell among 1 and 2, else 3.
int ColonnaLivello(const RigoCapitoli& r)
{
    // A line of depth 0 fills cells 1 to 3, depth 1 cells 2 and 3, depth 2 only cell 3, so the
    // first filled cell gives the level.
    if (!r[1].isEmpty())
        return 1;
    if (!r[2].isEmpty())
        return 2;
    return 3;
}

// The lines of an index; an index without lines is damaged.
bool LeggeRigheIndice(const QString& percorso, QStringList& righe, QString* errore)
{
    if (!LeggeRigheFile(percorso, righe, errore))
        return false;
    // The callers take or replace the first line without a check of their own, so an empty list
    // must be refused here.
    if (!righe.isEmpty())
        return true;
    if (errore)
        *errore = QStringLiteral("L'indice \"%1\" \u00e8 vuoto.").arg(percorso);
    return false;
}

} // namespace

QString ValutaRigoIndice(const QString& rigo1)
{
    QString v = PrimaDellaVirgola(rigo1);
    if (v.endsWith(QLatin1Char('%')))
        v.chop(1);
    // Trimmed a second time for a blank before the sign: "Lire %,x" becomes "Lire %", then "Lire".
    return TrimSpazi(v);
}

bool RigoIndiceConIncidenze(const QString& rigo1)
{
    return PrimaDellaVirgola(rigo1).endsWith(QLatin1Char('%'));
}

bool RigoIndiceACapitoli(const QString& rigo1)
{
    return rigo1.contains(Rovescia);
}

QString IndiceTariffa::Valuta() const
{
    return ValutaRigoIndice(rigo1);
}

bool IndiceTariffa::ConIncidenze() const
{
    return RigoIndiceConIncidenze(rigo1);
}

IndiceTariffa AnalizzaIndice(const QStringList& righe)
{
    IndiceTariffa indice;
    if (righe.isEmpty())
        return indice;
    indice.rigo1 = righe.first();
    // The last token without "^". Sub-groups do not change it, so "A", "^1", "^2" give the file
    // names "A", "A^1" and "A^2"; a sub-group with no group before it keeps its bare token.
    QString gruppoCorrente;
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const QString& rigo = righe.at(i);
        if (TrimSpazi(rigo).isEmpty())
            break;
        GruppoIndice g;
        const int tab = rigo.indexOf(Segno::Tab);
        g.token = TrimSpazi(tab < 0 ? rigo : rigo.left(tab));
        g.descrizione = tab < 0 ? QString() : rigo.mid(tab + 1);
        g.sottogruppo = g.token.startsWith(QLatin1Char('^'));
        if (g.sottogruppo) {
            g.nomeFile = gruppoCorrente + g.token;
            g.nomeMostrato = QStringLiteral("  ") + g.token;
        } else {
            gruppoCorrente = g.token;
            g.nomeFile = g.token;
            g.nomeMostrato = g.token == QLatin1String("0_Note") ? QStringLiteral("Note") : g.token;
        }
        indice.gruppi.append(g);
    }
    return indice;
}

bool LeggeIndiceTariffa(const QString& percorso, IndiceTariffa& indice, QString* errore)
{
    QStringList righe;
    if (!LeggeRigheIndice(percorso, righe, errore))
        return false;
    // Assigned only after a good read: on failure the caller's index stays as it was.
    indice = AnalizzaIndice(righe);
    return true;
}

bool LeggeRigo1Indice(const QString& percorso, QString& rigo1, QString* errore)
{
    QStringList righe;
    if (!LeggeRigheIndice(percorso, righe, errore))
        return false;
    rigo1 = righe.first();
    return true;
}

GruppoIndice GruppoUtente(const QString& prefisso, int numero)
{
    // Padded with zeros to two digits: 7 gives "07".
    const QString cifre = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
    GruppoIndice g;
    g.token = g.nomeFile = g.nomeMostrato = prefisso + cifre;
    g.descrizione = QStringLiteral("Descrizione prezzi gruppo ") + cifre;
    return g;
}

QStringList ComponeIndice(const QString& rigo1, const QList<GruppoIndice>& gruppi)
{
    QStringList righe{rigo1};
    // The token is written, not the joined file name, so a sub-group must stay after its group in
    // the list to be joined to it again on reading.
    for (const GruppoIndice& g : gruppi)
        righe << g.token + Segno::Tab + g.descrizione;
    return righe;
}

bool RiscriveRigo1Indice(const QString& percorso, const QString& rigo1, QString* errore)
{
    QStringList righe;
    if (!LeggeRigheIndice(percorso, righe, errore))
        return false;
    righe[0] = rigo1;
    while (righe.size() > 1 && righe.last().isEmpty())
        righe.removeLast();
    return ScriveRigheFile(percorso, righe, errore);
}

QString TitoloSenzaIntervallo(const QString& testo)
{
    const int aperta = testo.indexOf(QLatin1Char('('));
    return TrimSpazi(aperta < 0 ? testo : testo.left(aperta));
}

QString CapitoloTariffa::Titolo() const
{
    return TitoloSenzaIntervallo(testo);
}

QList<RigoCapitoli> AlberoCapitoli::Griglia() const
{
    QList<RigoCapitoli> griglia;
    griglia.reserve(capitoli.size());
    for (const CapitoloTariffa& c : capitoli)
        griglia.append(c.celle);
    return griglia;
}

AlberoCapitoli AnalizzaAlberoCapitoli(const QStringList& righe)
{
    AlberoCapitoli albero;
    if (righe.isEmpty())
        return albero;
    albero.rigo1 = righe.first();
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const QString& rigo = righe.at(i);
        // A line holding only Tabs and blanks counts as blank and ends the tree.
        if (TrimSpazi(QString(rigo).remove(Segno::Tab)).isEmpty())
            break;
        CapitoloTariffa c;
        // Two Tabs are tested before one, since a line with two also starts with one; further Tabs
        // do not add depth.
        c.profondita = rigo.startsWith(QStringLiteral("\t\t")) ? 2 : rigo.startsWith(Segno::Tab) ? 1 : 0;
        c.testo = rigo;
        c.testo.remove(Segno::Tab);
        for (int col = c.profondita + 1; col <= 3; ++col)
            c.celle[col] = c.testo;
        albero.capitoli.append(c);
    }
    // Paths depend on the neighbouring rows, so they can be worked out only when all the chapters
    // are in; they are computed on a copy of the grid and cell 0 is then copied back.
    QList<RigoCapitoli> griglia = albero.Griglia();
    AssegnaPercorsiCapitoli(griglia);
    for (qsizetype i = 0; i < griglia.size(); ++i)
        albero.capitoli[i].celle[0] = griglia.at(i)[0];
    return albero;
}

bool LeggeAlberoCapitoli(const QString& percorsoIndice, AlberoCapitoli& albero, QString* errore)
{
    QStringList righe;
    // Unlike the plain index, a file without lines is no error here: it gives an empty tree.
    if (!LeggeRigheFile(percorsoIndice, righe, errore))
        return false;
    albero = AnalizzaAlberoCapitoli(righe);
    return true;
}

// Takes the title of the row, or of the row below when that is one level deeper, and puts the
// parent titles before it. With "Opere (A-B)" followed by Tab "Scavi (A)", a call on row 0 returns
// "Opere\Scavi" and sets riga to 1. A row outside the grid gives an empty path and leaves riga
// alone.
QString ComponePercorsoCapitolo(int& riga, const QList<RigoCapitoli>& griglia)
{
    if (riga < 0 || riga >= griglia.size())
        return {};
    int livello = ColonnaLivello(griglia.at(riga));
    int usata = riga;
    for (int r = riga + 1; r < griglia.size() && livello < 4; ++r) {
        // An empty cell in the column of the current level means that this row lies deeper.
        if (griglia.at(r)[livello].isEmpty()) {
            usata = r;
            ++livello;
            break;
        }
        if (ColonnaLivello(griglia.at(r)) == livello)
            break;
    }
    // Cells end at 3, so the level is held there before it is used as an index.
    livello = std::min(livello, 3);
    QString percorso = TitoloSenzaIntervallo(griglia.at(usata)[livello]);
    // For each upper level, the nearest row above with that cell filled is the parent; sisters of
    // the same depth have it empty and are passed over.
    for (int superiore = livello - 1; superiore >= 1; --superiore) {
        for (int r = usata - 1; r >= 0; --r) {
            if (!griglia.at(r)[superiore].isEmpty()) {
                percorso = TitoloSenzaIntervallo(griglia.at(r)[superiore]) + Rovescia + percorso;
                break;
            }
        }
    }
    riga = usata;
    return percorso;
}

void AssegnaPercorsiCapitoli(QList<RigoCapitoli>& griglia)
{
    for (int r = 0; r < griglia.size();) {
        int propria = r;
        const QString percorso = ComponePercorsoCapitolo(propria, griglia);
        griglia[propria][0] = percorso;
        // The walk goes on after the row that received the path, which is never before r, so the
        // loop always advances; a row passed over keeps cell 0 empty.
        r = propria + 1;
    }
}

bool IntervalloCapitolo(const QString& testoCapitolo, QString& primo, QString& ultimo)
{
    const int aperta = testoCapitolo.indexOf(QLatin1Char('('));
    if (aperta < 0)
        return false;
    QString intervallo = testoCapitolo.mid(aperta + 1);
    // Drops the closing parenthesis, which must therefore be the last character: "Scavi (a01-a05)"
    // gives "A01" and "A05".
    intervallo.chop(1);
    intervallo = intervallo.toUpper();
    const int trattino = intervallo.indexOf(QLatin1Char('-'));
    if (trattino < 0) {
        primo = ultimo = TrimSpazi(intervallo);
    } else {
        primo = TrimSpazi(intervallo.left(trattino));
        ultimo = TrimSpazi(intervallo.mid(trattino + 1));
    }
    return !primo.isEmpty();
}

bool CodiceNelCapitolo(const QString& testoCapitolo, const QString& codice)
{
    QString primo, ultimo;
    if (!IntervalloCapitolo(testoCapitolo, primo, ultimo))
        return false;
    // Only as many characters as the first bound has are compared, as text: with "(A01-A05)" the
    // code "a03.012" is cut to "A03" and falls inside. Both bounds should thus have the same
    // length.
    const QString testa = codice.left(primo.size()).toUpper();
    if (primo == ultimo)
        return testa == primo;
    return testa >= primo && testa <= ultimo;
}

QString TitoloCapitoloTariffa(const QString& percorso)
{
    QString p = percorso.startsWith(Rovescia) ? percorso.mid(1) : percorso;
    const QStringList livelli = p.split(Rovescia);
    QString titolo;
    for (qsizetype i = 0; i < livelli.size(); ++i) {
        if (i > 0)
            titolo += QStringLiteral("\r\n");
        // Levels are indented by 1, 5 and 9 blanks.
        titolo += QString(1 + 4 * int(i), QLatin1Char(' ')) + livelli.at(i);
    }
    return titolo;
}

QString RigoCapitoloMemorizzato(const QString& percorso)
{
    // A one-level path such as "Scavi" has no "\" of its own; without the added one the index
    // would no longer be recognised as chaptered.
    return percorso.contains(Rovescia) ? percorso : Rovescia + percorso;
}

QString CapitoloDaRigo1(const QString& rigo1)
{
    return rigo1.startsWith(Rovescia) ? rigo1.mid(1) : rigo1;
}

QString CartellaCapitolo(const QString& cartellaTariffa, const QString& percorsoCapitolo)
{
    // Empty parts are dropped before the check, so a leading "\" does no harm, and an empty path
    // stands for the tariff folder itself.
    const QStringList livelli = percorsoCapitolo.split(Rovescia, Qt::SkipEmptyParts);
    for (const QString& l : livelli) {
        // One bad level refuses the whole path. "/" is tested as well because the levels are
        // joined with it below, and a level holding it would become two folders.
        if (!NomeSicuro(l) || l.contains(QLatin1Char('/')) || TrimSpazi(l).isEmpty())
            return {};
    }
    if (livelli.isEmpty())
        return cartellaTariffa;
    return UnisciPercorso(cartellaTariffa, livelli.join(QLatin1Char('/')));
}

QString PercorsoGruppo(const QString& cartella, const QString& nomeFile)
{
    if (!NomeSicuro(nomeFile))
        return {};
    return UnisciPercorso(cartella, nomeFile);
}
