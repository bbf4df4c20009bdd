/*
 * Joins and compares paths, and finds files on disk whatever the case of their stored names.
 * TrovaPercorsoCon does the search: it tries the path as spelled, then looks for the last part in
 * its folder if that folder exists, else walks the path part by part through TrovaVoce.
 * TrovaPercorso and TrovaNellaCartella each give it a fresh listing for the length of one call;
 * RisolviPercorso and EsistePercorso build on TrovaPercorso. The name checks and joins work on the
 * text alone.
 */
#include "core/Percorsi.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

QString NormalizzaPercorso(const QString& percorso)
{
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString UnisciPercorso(const QString& cartella, const QString& nome)
{
    QString c = NormalizzaPercorso(cartella);
    // The size test keeps the root "/" from being cut to nothing, which would make the result
    // relative.
    while (c.size() > 1 && c.endsWith(QLatin1Char('/')))
        c.chop(1);
    QString n = NormalizzaPercorso(nome);
    // Without this a name such as "/a" would leave a double separator; here it is joined below
    // cartella like "a".
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    // An empty folder must not add a "/", which would turn a relative name into one below the
    // root.
    if (c.isEmpty())
        return n;
    if (c == QLatin1String("/"))
        return c + n;
    return c + QLatin1Char('/') + n;
}

namespace {

// A folder's entries, listed at most once for the lookups that share it.
struct ElencoCartellaPercorsi {
    QString cartella;
    QStringList voci;
    bool letto = false;

    // Holds one folder at a time: asking for another replaces the list and changes what an earlier
    // reference shows. Entries created after the listing are not seen.
    const QStringList& Voci(const QString& di)
    {
        // letto is needed because cartella starts empty, and an empty di, the current folder,
        // would otherwise match it before any listing.
        if (!letto || cartella != di) {
            const QDir dir(di.isEmpty() ? QStringLiteral(".") : di);
            voci = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            cartella = di;
            letto = true;
        }
        return voci;
    }
};

// The entry of cartella named nome, exact spelling first, then regardless of case. mancante:
// a path just found missing (its exact spelling is not asked again).
QString TrovaVoce(const QString& cartella, const QString& nome, ElencoCartellaPercorsi& elenco,
                  const QString& mancante = QString())
{
    const QString esatto = UnisciPercorso(cartella, nome);
    if (esatto != mancante && QFileInfo::exists(esatto))
        return esatto;
    // If several entries differ only in case and none is spelled exactly like nome, the first in
    // the listing is taken.
    for (const QString& v : elenco.Voci(cartella)) {
        if (v.compare(nome, Qt::CaseInsensitive) == 0)
            return UnisciPercorso(cartella, v);
    }
    return {};
}

QString TrovaPercorsoCon(const QString& percorso, ElencoCartellaPercorsi& elenco)
{
    const QString p = NormalizzaPercorso(percorso);
    if (p.isEmpty())
        return {};
    if (QFileInfo::exists(p))
        return p;
    const bool assoluto = p.startsWith(QLatin1Char('/'));
    const QStringList parti = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const auto puntini = [](const QString& parte) {
        return parte == QLatin1String(".") || parte == QLatin1String("..");
    };
    // A folder that exists as spelled has each of its parts as spelled, which the walk below
    // would find first, one by one: only the last part is looked for then.
    if (!parti.isEmpty() && std::none_of(parti.begin(), parti.end(), puntini)) {
        QString cartella = assoluto ? QStringLiteral("/") : QString();
        for (qsizetype i = 0; i + 1 < parti.size(); ++i)
            cartella = cartella.isEmpty() ? parti.at(i) : UnisciPercorso(cartella, parti.at(i));
        // For "dati/sal_01" with "dati" on disk, only "dati" is listed. A bare name has an empty
        // cartella and is looked for in the current folder. If the folder is not there as spelled,
        // the walk below looks for each part.
        if (cartella.isEmpty() || QFileInfo::exists(cartella))
            return TrovaVoce(cartella, parti.last(), elenco, p);
    }
    QString corrente = assoluto ? QStringLiteral("/") : QString();
    for (const QString& parte : parti) {
        if (puntini(parte)) {
            // The listings leave out "." and "..", so a search by name could not find them; they
            // are joined as they stand.
            corrente = corrente.isEmpty() ? parte : UnisciPercorso(corrente, parte);
            continue;
        }
        const QString trovato = TrovaVoce(corrente, parte, elenco);
        // A part with no match ends the search, since nothing can be found below it.
        if (trovato.isEmpty())
            return {};
        corrente = trovato;
    }
    return corrente;
}

} // namespace

QString TrovaPercorso(const QString& percorso)
{
    ElencoCartellaPercorsi elenco;
    return TrovaPercorsoCon(percorso, elenco);
}

QStringList TrovaNellaCartella(const QString& cartella, const QStringList& nomi)
{
    ElencoCartellaPercorsi elenco;
    QStringList trovati;
    trovati.reserve(nomi.size());
    // A name not found adds an empty string, so that trovati keeps the positions of nomi and a
    // caller can match them by index.
    for (const QString& nome : nomi)
        trovati << TrovaPercorsoCon(UnisciPercorso(cartella, nome), elenco);
    return trovati;
}

QString RisolviPercorso(const QString& percorso)
{
    const QString trovato = TrovaPercorso(percorso);
    return trovato.isEmpty() ? NormalizzaPercorso(percorso) : trovato;
}

bool EsistePercorso(const QString& percorso)
{
    return !TrovaPercorso(percorso).isEmpty();
}

bool NomeSicuro(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome) {
        // The colon is refused for drive letters such as "C:", and codes below 32 are control
        // characters, line ends among them.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    }
    return true;
}

// Decides on the text without asking the disk, so the result may name something that does not
// exist yet. "./a//b" gives cartella + "/a/b".
QString PercorsoDentro(const QString& cartella, const QString& relativo)
{
    const QString r = NormalizzaPercorso(relativo);
    if (r.isEmpty() || r.startsWith(QLatin1Char('/')) || (r.size() >= 2 && r.at(1) == QLatin1Char(':')))
        return {};
    QStringList dentro;
    for (const QString& parte : r.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        // A ".." is refused wherever it stands, even in "a/../b", which would end inside the
        // folder.
        if (parte == QLatin1String("..") || parte.contains(QLatin1Char(':')))
            return {};
        dentro << parte;
    }
    // A path made only of "." parts would name cartella itself; it gives "" too.
    if (dentro.isEmpty())
        return {};
    return UnisciPercorso(cartella, dentro.join(QLatin1Char('/')));
}

// Compares spellings only: "A\b" and "a/B" are the same, "a/./b" and "a/b" are not.
bool StessoPercorso(const QString& a, const QString& b)
{
    return NormalizzaPercorso(a).compare(NormalizzaPercorso(b), Qt::CaseInsensitive) == 0;
}

QString CartellaDelPercorso(const QString& percorso)
{
    // The empty path is handled apart so that it gives "" and not a folder; a relative path is
    // completed from the current folder.
    return percorso.isEmpty() ? QString() : QFileInfo(percorso).absolutePath();
}
