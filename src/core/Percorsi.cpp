#include "core/Percorsi.h"

#include <QDir>
#include <QFileInfo>

QString NormalizzaPercorso(const QString& percorso)
{
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString UnisciPercorso(const QString& cartella, const QString& nome)
{
    QString c = NormalizzaPercorso(cartella);
    while (c.size() > 1 && c.endsWith(QLatin1Char('/')))
        c.chop(1);
    QString n = NormalizzaPercorso(nome);
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    if (c.isEmpty())
        return n;
    if (c == QLatin1String("/"))
        return c + n;
    return c + QLatin1Char('/') + n;
}

namespace {

// The entry of cartella named nome, exact spelling first, then regardless of case.
QString TrovaVoce(const QString& cartella, const QString& nome)
{
    const QString esatto = UnisciPercorso(cartella, nome);
    if (QFileInfo::exists(esatto))
        return esatto;
    const QDir dir(cartella.isEmpty() ? QStringLiteral(".") : cartella);
    const QStringList voci = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& v : voci) {
        if (v.compare(nome, Qt::CaseInsensitive) == 0)
            return UnisciPercorso(cartella, v);
    }
    return {};
}

} // namespace

QString TrovaPercorso(const QString& percorso)
{
    const QString p = NormalizzaPercorso(percorso);
    if (p.isEmpty())
        return {};
    if (QFileInfo::exists(p))
        return p;
    const bool assoluto = p.startsWith(QLatin1Char('/'));
    const QStringList parti = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString corrente = assoluto ? QStringLiteral("/") : QString();
    for (const QString& parte : parti) {
        if (parte == QLatin1String(".") || parte == QLatin1String("..")) {
            corrente = corrente.isEmpty() ? parte : UnisciPercorso(corrente, parte);
            continue;
        }
        const QString trovato = TrovaVoce(corrente, parte);
        if (trovato.isEmpty())
            return {};
        corrente = trovato;
    }
    return corrente;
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
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    }
    return true;
}

QString PercorsoDentro(const QString& cartella, const QString& relativo)
{
    const QString r = NormalizzaPercorso(relativo);
    if (r.isEmpty() || r.startsWith(QLatin1Char('/')) || (r.size() >= 2 && r.at(1) == QLatin1Char(':')))
        return {};
    QStringList dentro;
    for (const QString& parte : r.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..") || parte.contains(QLatin1Char(':')))
            return {};
        dentro << parte;
    }
    if (dentro.isEmpty())
        return {};
    return UnisciPercorso(cartella, dentro.join(QLatin1Char('/')));
}

bool StessoPercorso(const QString& a, const QString& b)
{
    return NormalizzaPercorso(a).compare(NormalizzaPercorso(b), Qt::CaseInsensitive) == 0;
}

QString CartellaDelPercorso(const QString& percorso)
{
    return percorso.isEmpty() ? QString() : QFileInfo(percorso).absolutePath();
}
