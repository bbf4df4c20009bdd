/*
 * Keeps the category archives as text files, one per archive, and decides which names they may
 * have. The purpose's letters and the archive name give a path through PercorsoArchivio, on which
 * loading, saving, renaming and deleting rest. Creating and copying go through the save function,
 * so the files they write share one layout. The built-in archive has no file: it is loaded from
 * the guideline table, and saving or deleting it succeeds without touching the disk. A new name is
 * meant to pass ControllaNomeArchivio first, since creating and copying do not look for a name
 * already in use.
 */
#include "chapters/ArchiviCategorie.h"

#include "core/Cartelle.h"
#include "core/GruppiBase.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/LineeGuida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Only the first four characters count, so a longer mode word that begins with "_Sic" is accepted
// too.
bool ArchivioSic(const QString& modo)
{
    return modo.left(4) == Modo::Sic;
}

// The archive names of the purpose's files, as found in the folder.
QStringList NomiFileArchivi(const QString& modo)
{
    const QString prefisso = LettereArchivio(modo) + QLatin1Char('_');
    QStringList nomi;
    const QDir cartella(CartellaArchivi());
    const QStringList file = cartella.entryList(QDir::Files);
    for (const QString& f : file) {
        // Letters and extension are matched in any case, so "gpp_strade.TXT" counts as well.
        if (!f.startsWith(prefisso, Qt::CaseInsensitive) || !f.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            continue;
        // Cuts the prefix and the four characters of ".txt": "Gpp_Edilizia.txt" has 16, so 16 - 4
        // - 4 = 8 are taken from position 4, "Edilizia". A bare "Gpp_.txt" leaves no name and is
        // skipped.
        const QString nome = f.mid(prefisso.size(), f.size() - prefisso.size() - 4);
        if (!nome.isEmpty())
            nomi << nome;
    }
    return nomi;
}

void OrdinaNomi(QStringList& nomi)
{
    std::sort(nomi.begin(), nomi.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void ErroreFile(Messaggi& messaggi, const QString& testo)
{
    messaggi.append({TipoMessaggio::Errore, testo});
}

} // namespace

QString LettereArchivio(const QString& modo)
{
    return modo.mid(1, 3);
}

QString CartellaArchivi()
{
    return UnisciPercorso(CartellaProgramma(), QStringLiteral("Gruppi"));
}

// The whole file name, not just the archive name, goes through NomeSicuro. Loading and deleting
// take the empty result as "no such file", saving and renaming take it as an error.
QString PercorsoArchivio(const QString& modo, const QString& nome)
{
    const QString file = LettereArchivio(modo) + QLatin1Char('_') + nome + QStringLiteral(".txt");
    if (nome.isEmpty() || !NomeSicuro(file))
        return QString();
    return RisolviPercorso(UnisciPercorso(CartellaArchivi(), file));
}

// Letters and name are compared together, so "lombardia" is built in for "_Sic", while the same
// name for "_Gpp" is an ordinary archive.
bool ArchivioIncorporato(const QString& modo, const QString& nome)
{
    return (LettereArchivio(modo) + QLatin1Char('_') + nome)
               .compare(QStringLiteral("Sic_") + ArchivioLombardia, Qt::CaseInsensitive)
        == 0;
}

QStringList ElencoArchivi(const QString& modo, Messaggi& messaggi)
{
    QStringList nomi = NomiFileArchivi(modo);
    const QString scopo = modo.left(4);
    if (nomi.isEmpty() && (scopo == Modo::Gpp || scopo == Modo::Crn)) {
        // The folder is read again after the defaults are written, so the list shows what is on
        // disk; if CreaGruppiBase fails it stays empty.
        if (CreaGruppiBase(scopo, messaggi))
            nomi = NomiFileArchivi(modo);
    }
    if (ArchivioSic(modo)) {
        // The reserved name stands for the built-in table only.
        nomi.removeIf([](const QString& n) { return n.compare(ArchivioLombardia, Qt::CaseInsensitive) == 0; });
        nomi << ArchivioLombardia;
    }
    // Sorting comes last so that the built-in name takes its alphabetical place.
    OrdinaNomi(nomi);
    return nomi;
}

bool CaricaArchivioCategorie(const QString& modo, const QString& nome, QList<RigaArchivio>& righe, bool& convertito,
                             Messaggi& messaggi)
{
    // Cleared first, so a failed read leaves no rows of a previous archive behind.
    righe.clear();
    convertito = false;
    if (ArchivioIncorporato(modo, nome)) {
        for (const RigaLineeGuida& r : LineeGuida(RegioneLineeGuida))
            righe << RigaArchivio{QString(), r.categoria, r.percentuale};
        return true;
    }
    const QString percorso = PercorsoArchivio(modo, nome);
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return true; // an archive without file is empty
    QStringList linee;
    QString errore;
    if (!LeggeRigheFile(percorso, linee, &errore)) {
        ErroreFile(messaggi, errore);
        return false;
    }
    const bool sic = ArchivioSic(modo);
    bool vecchio = false;
    for (const QString& linea : std::as_const(linee)) {
        RigaArchivio r;
        // Once a line without Tab turns up, the rest of the file is read in the older layout, even
        // lines that have a Tab. The lines before it keep the Tab reading.
        if (sic && !vecchio && !linea.contains(Segno::Tab))
            vecchio = true;
        if (sic && vecchio) {
            // Only the first "/" splits the line: "2.5/Scavi/rinterri" gives the incidence "2.50"
            // and the description "Scavi/rinterri". A line without "/", such as a title, is all
            // description.
            const qsizetype barra = linea.indexOf(QLatin1Char('/'));
            if (barra >= 0) {
                r.descrizione = linea.mid(barra + 1);
                r.incidenza = IncidenzaArchivio(linea.left(barra));
            } else {
                r.descrizione = linea;
            }
            convertito = true;
        } else {
            const QStringList campi = linea.split(Segno::Tab);
            // value() gives an empty string for a missing field. Outside "_Sic" whatever follows a
            // Tab is dropped.
            r.descrizione = campi.value(0);
            if (sic)
                r.incidenza = campi.value(1);
        }
        righe << r;
    }
    return true;
}

// The mark in segno is not written, so it does not survive a save and reload.
bool SalvaArchivioCategorie(const QString& modo, const QString& nome, const QList<RigaArchivio>& righe,
                            Messaggi& messaggi)
{
    if (ArchivioIncorporato(modo, nome))
        return true;
    const QString percorso = PercorsoArchivio(modo, nome);
    if (percorso.isEmpty()) {
        ErroreFile(messaggi, MessaggiArchivi::NomeNonValido);
        return false;
    }
    const bool sic = ArchivioSic(modo);
    QStringList linee;
    for (const RigaArchivio& r : righe) {
        const QString linea = sic ? r.descrizione + Segno::Tab + r.incidenza : r.descrizione;
        // A row counts as empty when only Tabs and blanks are in it. In "_Sic" a row with both
        // fields blank still holds the joining Tab, which is why the Tab is removed before the
        // test; a row with only an incidence is kept.
        QString pieno = linea;
        pieno.remove(Segno::Tab);
        pieno.remove(QLatin1Char(' '));
        if (!pieno.isEmpty())
            linee << linea;
    }
    // The folder may not exist yet at the first save; mkpath also succeeds when it is already
    // there.
    QDir().mkpath(CartellaArchivi());
    QString errore;
    if (!ScriveRigheFile(percorso, linee, &errore)) {
        ErroreFile(messaggi, errore);
        return false;
    }
    return true;
}

// The order of the tests decides the answer. The reserved name comes before the in-use test
// because the "_Sic" list contains it and would give InUso. With "Edilizia" in elenco, typing
// "edilizia" gives Nessuna when that is the current archive and InUso when another one is.
EsitoNomeArchivio ControllaNomeArchivio(const QString& nome, const QString& attuale, const QStringList& elenco,
                                        QString* messaggio)
{
    const auto esito = [messaggio](EsitoNomeArchivio e, const QString& testo) {
        if (messaggio)
            *messaggio = testo;
        return e;
    };
    if (nome.isEmpty() || nome.compare(attuale, Qt::CaseInsensitive) == 0)
        return esito(EsitoNomeArchivio::Nessuna, QString());
    if (nome.compare(ArchivioLombardia, Qt::CaseInsensitive) == 0)
        return esito(EsitoNomeArchivio::Riservato, MessaggiArchivi::NomeRiservato);
    // No mode is passed in, so the name is tested inside a sample "Gpp_" file name. Blanks and the
    // characters listed in the refusal text are tested on the name itself.
    if (nome.contains(QLatin1Char(' ')) || !NomeSicuro(QStringLiteral("Gpp_") + nome + QStringLiteral(".txt"))
        || nome.contains(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]"))))
        return esito(EsitoNomeArchivio::NonValido, MessaggiArchivi::NomeNonValido);
    for (const QString& n : elenco)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return esito(EsitoNomeArchivio::InUso, MessaggiArchivi::NomeInUso);
    return esito(EsitoNomeArchivio::Valido, QString());
}

// Saves an empty list of rows, so that there is a file for ElencoArchivi to find.
bool CreaArchivio(const QString& modo, const QString& nome, Messaggi& messaggi)
{
    return SalvaArchivioCategorie(modo, nome, {}, messaggi);
}

// Copies rows, not bytes. A copy of the built-in archive thus becomes an ordinary file, an archive
// in the older layout is copied into the Tab layout, and a source without file gives an empty
// archive.
bool CopiaArchivio(const QString& modo, const QString& da, const QString& a, Messaggi& messaggi)
{
    QList<RigaArchivio> righe;
    bool convertito = false;
    if (!CaricaArchivioCategorie(modo, da, righe, convertito, messaggi))
        return false;
    return SalvaArchivioCategorie(modo, a, righe, messaggi);
}

bool RinominaArchivio(const QString& modo, const QString& da, const QString& a, Messaggi& messaggi)
{
    const QString vecchio = PercorsoArchivio(modo, da);
    const QString nuovo = PercorsoArchivio(modo, a);
    if (vecchio.isEmpty() || nuovo.isEmpty()) {
        ErroreFile(messaggi, MessaggiArchivi::NomeNonValido);
        return false;
    }
    // An archive without file counts as empty, as in loading, so the new name simply gets an empty
    // one.
    if (!QFileInfo(vecchio).isFile())
        return CreaArchivio(modo, a, messaggi);
    // QFile::rename refuses a target that already exists, so another archive is not overwritten.
    if (!QFile::rename(vecchio, nuovo)) {
        ErroreFile(messaggi,
                   QStringLiteral("Impossibile rinominare l'archivio ") + da + QStringLiteral(" in ") + a
                       + QLatin1Char('.'));
        return false;
    }
    return true;
}

// Having nothing to delete counts as success: the built-in archive, a refused name and a missing
// file all give true.
bool EliminaArchivio(const QString& modo, const QString& nome, Messaggi& messaggi)
{
    if (ArchivioIncorporato(modo, nome))
        return true;
    const QString percorso = PercorsoArchivio(modo, nome);
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return true;
    if (!QFile::remove(percorso)) {
        ErroreFile(messaggi, QStringLiteral("Impossibile eliminare l'archivio ") + nome + QLatin1Char('.'));
        return false;
    }
    return true;
}

// Comma and point both work as decimal mark, because the comma is replaced before ValNumero reads
// the text: "2,5" and "2.5" both become "2.50".
QString IncidenzaArchivio(const QString& testo)
{
    QString t = TrimSpazi(testo);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = ValNumero(t);
    return v == 0 ? QString() : FormatN(v, QStringLiteral("0.00"));
}

namespace MessaggiArchivi {

QString SalvareArchivio(const QString& nome)
{
    return QStringLiteral("Salvare l'archivio  < ") + nome + QStringLiteral(" >  con le modifiche apportate ?");
}

QString UscireSenzaSalvare(const QString& nome)
{
    return QStringLiteral("Sicuro di volere uscire senza salvare l'archivio  < ") + nome
        + QStringLiteral(" >  con le modifiche apportate ?");
}

// Two openings, chosen by purpose, share one closing part, and the lines are joined with CR LF.
// The "_Sic" text asks to keep "/" out of the title row; the older layout splits a line there.
QString Aiuto(const QString& modo)
{
    QStringList t;
    if (ArchivioSic(modo)) {
        t << QStringLiteral("Incidenza Sicurezza. Gestione archivi Categorie di lavoro")
          << QString(61, QLatin1Char('=')) << QString()
          << QStringLiteral("Questa procedura consente di creare o modificare Archivi di Categorie di Lavoro di cui "
                            "siano note (in modo ufficiale o come semplici Linee Guida) le Incidenze percentuali delle "
                            "spese per la Sicurezza.Tali Categorie potranno, poi, essere utilizzate come base per le "
                            "operazioni richieste.")
          << QStringLiteral("- Riservare al primo rigo l'Oggetto del file tipo \"Linee guida Regione ecc...\", "
                            "evitando di utilizzare il carattere riservato \" / \".");
    } else {
        t << QStringLiteral("Gestione archivi Categorie di lavoro.") << QString()
          << QStringLiteral("Questa procedura consente di creare o modificare, secondo le proprie esigenze, Archivi di "
                            "Categorie a cui associare le singole voci di computo:")
          << QStringLiteral("Gli elaborati progettuali che richiedono il raggruppamento di voci di computo per "
                            "categorie sono:")
          << QString()
          << QStringLiteral("- Lista delle categorie dei Lavori a Misura (se previsti) per la Pagina di Capitolato. La "
                            "lista di eventuali Corpi d'Opera sarà creata automaticamente;")
          << QStringLiteral("- Crono-Programma;")
          << QStringLiteral("- Eventuale Lista, per la Pagina di Capitolato, delle Categorie di Opere Generali e "
                            "Specialistiche ai fini della determinazione della Categoria Prevalente;");
    }
    t << QString()
      << QStringLiteral("Per creare un nuovo Archivio fare clic su \"NUOVO\" nella lista a destra e poi su \"OK\".")
      << QString() << QStringLiteral("Per editare uno degli archivi in lista, selezionarlo e fare clic su \"OK\".")
      << QString()
      << QStringLiteral("Per eliminare uno degli archivi in lista, basta cancellarne l'intero contenuto e uscire.");
    return t.join(QStringLiteral("\r\n"));
}

} // namespace MessaggiArchivi
