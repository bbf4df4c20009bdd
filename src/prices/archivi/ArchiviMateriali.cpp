/*
 * Reads and writes the archives as lines of Tab-separated cells, and manages the files of the
 * folder together with elenco, the caller's list of their names. Reading gives every row at least
 * four cells, which the later code can then index; writing keeps exactly four. Creating, deleting
 * and renaming check the names, then change the disk, and touch elenco only when that has worked,
 * so a returned message means that elenco is as it was.
 */
#include "prices/archivi/ArchiviMateriali.h"

#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The sort is stable, so names that differ only in case keep the order they had.
void OrdinaNomi(QStringList& nomi)
{
    std::stable_sort(nomi.begin(), nomi.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

bool Presente(const QStringList& elenco, const QString& nome)
{
    return std::any_of(elenco.begin(), elenco.end(),
                       [&nome](const QString& n) { return n.compare(nome, Qt::CaseInsensitive) == 0; });
}

} // namespace

QString MessaggiMateriali::ScritturaFallita(const QString& nome, const QString& causa)
{
    return QStringLiteral("L'archivio «%1» non è stato modificato.\r\n%2").arg(nome, causa);
}

QStringList ElencoArchiviMateriali(const QString& cartella)
{
    QStringList nomi;
    for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!f.fileName().startsWith(QLatin1String("0_"), Qt::CaseInsensitive))
            nomi << f.fileName();
    }
    OrdinaNomi(nomi);
    // Only the name is returned: no file is created for it here.
    return nomi.isEmpty() ? QStringList{ArchiviAnalisi::Predefinito} : nomi;
}

QList<RigoMateriale> LeggeArchivioMateriali(const QString& percorso, bool perPannello, QString* errore)
{
    QList<RigoMateriale> righi;
    QStringList linee;
    // A missing file returns before errore is touched, so an empty list with an empty errore means
    // no items, not a failed reading.
    if (!QFileInfo::exists(percorso) || !LeggeRigheFile(percorso, linee, errore))
        return righi;
    // The whole cell must match once in lower case: "A Corpo" is dropped, "a corpo 2" stays.
    static const QStringList esclusi = {QStringLiteral("%"), QStringLiteral("acorpo"), QStringLiteral("a corpo"),
                                        QStringLiteral("a corp"), QStringLiteral("acorp")};
    for (const QString& linea : linee) {
        QString l = linea;
        // Only spaces are taken off. A leading Tab stays, since it stands for an empty
        // description: Tab "m" gives "", "m" and two empty cells.
        while (l.startsWith(QLatin1Char(' ')))
            l.remove(0, 1);
        if (l.isEmpty())
            continue;
        RigoMateriale r = l.split(QLatin1Char('\t'));
        // Without this padding r.at(1) below would be out of range for a line with no Tab.
        while (r.size() < 4)
            r << QString();
        if (perPannello && esclusi.contains(r.at(1).toLower()))
            continue;
        righi << r;
    }
    return righi;
}

bool ScriveArchivioMateriali(const QString& percorso, const QList<RigoMateriale>& righi, QString* errore)
{
    QStringList linee;
    for (RigoMateriale r : righi) {
        // all_of is true for a row without cells as well, so that is skipped too.
        if (std::all_of(r.begin(), r.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        while (r.size() < 4)
            r << QString();
        // Cells after the fourth are not saved.
        linee << r.mid(0, 4).join(QLatin1Char('\t'));
    }
    return ScriveRigheFile(percorso, linee, errore);
}

void OrdinaPerDescrizione(QList<RigoMateriale>& righi)
{
    // value(0) gives an empty string for a row without cells, where at(0) would not be allowed.
    std::stable_sort(righi.begin(), righi.end(), [](const RigoMateriale& a, const RigoMateriale& b) {
        return a.value(0).compare(b.value(0), Qt::CaseInsensitive) < 0;
    });
}

void SpostaRighiMateriali(QList<RigoMateriale>& origine, int da, int a, QList<RigoMateriale>& destinazione)
{
    if (da > a)
        std::swap(da, a);
    da = std::max(da, 0);
    // With five rows, da 6 and a 3 are exchanged and cut to 3 … 4, so two rows move. An empty
    // origine gives a = -1 and stops at the next test.
    a = std::min<int>(a, static_cast<int>(origine.size()) - 1);
    if (da > a)
        return;
    // A list holding only its empty row loses it.
    if (destinazione.size() == 1 && destinazione.first().join(QString()).trimmed().isEmpty())
        destinazione.clear();
    for (int i = da; i <= a; ++i)
        destinazione << origine.at(i);
    // Removed only after the copy, since the indices refer to origine as it was.
    origine.remove(da, a - da + 1);
    OrdinaPerDescrizione(destinazione);
}

bool NomeArchivioMateriali(const QString& nome)
{
    return NomeSicuro(nome) && !nome.startsWith(QLatin1String("0_"), Qt::CaseInsensitive);
}

QString CreaArchivioMateriali(const QString& cartella, const QString& nome, QStringList& elenco)
{
    if (!NomeArchivioMateriali(nome))
        return MessaggiMateriali::NomeNonValido;
    // elenco is compared without regard to case; the disk is asked too, for a file that elenco
    // does not list.
    if (Presente(elenco, nome) || QFileInfo::exists(UnisciPercorso(cartella, nome)))
        return MessaggiMateriali::NomeEsistente;
    QString errore;
    // Writing no lines creates the empty file that holds the name.
    if (!ScriveRigheFile(UnisciPercorso(cartella, nome), {}, &errore))
        return MessaggiMateriali::ScritturaFallita(nome, errore);
    elenco << nome;
    OrdinaNomi(elenco);
    return QString();
}

QString EliminaArchivioMateriali(const QString& cartella, const QString& nome, QStringList& elenco)
{
    // Only an archive of the folder: never a path out of it, nor one of its fixed tables.
    if (!NomeArchivioMateriali(nome))
        return MessaggiMateriali::NomeNonValido;
    if (elenco.size() <= 1)
        return MessaggiMateriali::UnicoArchivio;
    const QString percorso = TrovaPercorso(UnisciPercorso(cartella, nome));
    // A file already gone is no error: its name still leaves elenco.
    if (!percorso.isEmpty() && !QFile::remove(percorso))
        return MessaggiMateriali::ScritturaFallita(nome, QStringLiteral("Il file non può essere eliminato."));
    // removeAll compares exactly, so nome must be spelled as in elenco.
    elenco.removeAll(nome);
    return QString();
}

QString RinominaArchivioMateriali(const QString& cartella, const QString& vecchio, const QString& nuovo,
                                  QStringList& elenco)
{
    if (!NomeArchivioMateriali(vecchio) || !NomeArchivioMateriali(nuovo))
        return MessaggiMateriali::NomeNonValido;
    // The old name is still in elenco, so a change of case alone, "Edili" to "edili", is refused
    // as well.
    if (Presente(elenco, nuovo))
        return MessaggiMateriali::NomeEsistente;
    const QString da = TrovaPercorso(UnisciPercorso(cartella, vecchio));
    if (!da.isEmpty() && !QFile::rename(da, UnisciPercorso(cartella, nuovo)))
        return MessaggiMateriali::ScritturaFallita(vecchio, QStringLiteral("Il file non può essere rinominato."));
    const qsizetype i = elenco.indexOf(vecchio);
    if (i >= 0)
        elenco[i] = nuovo;
    OrdinaNomi(elenco);
    return QString();
}
