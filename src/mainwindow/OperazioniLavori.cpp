/*
 * Creates, recognises and copies works, which are folders whose name ends in "_vlm". Names that
 * the filter would change are refused, not corrected, so a caller filters first and can ask the
 * user with DomandaNomeLavoroCambiato. CopiaComputi completes the chosen bills through
 * CompletaSceltaSal, makes the new folder, copies the files listed by FileLavoro and then each
 * bill with its companions, and removes that folder when a step fails.
 */
#include "mainwindow/OperazioniLavori.h"

#include "accounting/FileDatiGenerali.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/ChiusuraDocumenti.h"
#include "core/Percorsi.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/TestiGestioneFile.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "worksheet/file/ListeLavoro.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

// The underscore keeps a typed "_vlm" from doubling the suffix, and the dot and slashes keep the
// name a single folder. DomandaNomeLavoroCambiato spells out the same characters for the user, so
// the two must change together.
const QString CaratteriNomeLavoro = QStringLiteral("._\\/:*?<>|@, \"");

// Judges the name alone, without looking at the disk. Trailing slashes go first, so "Ponte_Vlm/"
// passes too, and a lone "/" is kept.
bool ECartellaLavoro(const QString& percorso)
{
    QString p = NormalizzaPercorso(percorso);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p.endsWith(QLatin1String("_vlm"), Qt::CaseInsensitive);
}

QString FiltraNomeLavoro(const QString& nome)
{
    QString filtrato;
    for (QChar c : nome) {
        if (!CaratteriNomeLavoro.contains(c) && c.unicode() >= 32)
            filtrato += c;
    }
    return filtrato;
}

// Creates a real file instead of reading permissions, which may not tell the whole story on
// network or protected folders. QTemporaryFile deletes it when prova goes out of scope.
bool VerificaScrittura(const QString& cartella, QString* messaggio)
{
    QTemporaryFile prova(UnisciPercorso(cartella, QStringLiteral(".velmiran-prova-XXXXXX")));
    if (QFileInfo(cartella).isDir() && prova.open())
        return true;
    if (messaggio)
        *messaggio = TestiGestioneFile::SoloLettura;
    return false;
}

// Blanks around the name are trimmed, but one inside it is refused. mkdir makes only the last
// level, so cartella must already exist.
QString CreaLavoro(const QString& cartella, const QString& nome, QString* messaggio)
{
    auto rifiuta = [&](const QString& testo) {
        if (messaggio)
            *messaggio = testo;
        return QString();
    };
    const QString pulito = TrimSpazi(nome);
    if (pulito.isEmpty() || FiltraNomeLavoro(pulito) != pulito)
        return rifiuta(TestiGestioneFile::NomeNonValido);
    if (cartella.contains(QLatin1Char(' ')))
        return rifiuta(TestiGestioneFile::CartellaConSpazi);
    const QString nuova = UnisciPercorso(cartella, pulito + QStringLiteral("_vlm"));
    if (EsistePercorso(nuova))
        return rifiuta(TestiGestioneFile::LavoroEsistente);
    if (!QDir().mkdir(nuova))
        return rifiuta(TestiGestioneFile::CreazioneNonRiuscita.arg(nuova));
    return nuova;
}

// Choosing SAL_03 also takes SAL_02 and SAL_01, since each statement builds on the one before,
// while SAL_04 stays out. nomi must hold the statements side by side in rising order, as
// ComputiCartella returns them; the result keeps that order.
QStringList CompletaSceltaSal(const QStringList& nomi, const QStringList& scelti)
{
    QList<bool> scelto(nomi.size());
    for (qsizetype i = 0; i < nomi.size(); ++i)
        scelto[i] = scelti.contains(nomi.at(i), Qt::CaseInsensitive);
    auto sal = [&](qsizetype i) { return nomi.at(i).startsWith(QLatin1String("sal_"), Qt::CaseInsensitive); };
    for (qsizetype i = nomi.size() - 1; i >= 0; --i) {
        if (!scelto.at(i) || !sal(i))
            continue;
        // Back through the run of statements, down to the first one.
        for (qsizetype j = i; j >= 0 && sal(j); --j) {
            scelto[j] = true;
            if (NumeroSal(nomi.at(j)) <= 1)
                break;
        }
        // The walk back from the last chosen statement has already covered the earlier ones of its
        // run.
        break;
    }
    QStringList risultato;
    for (qsizetype i = 0; i < nomi.size(); ++i) {
        if (scelto.at(i))
            risultato << nomi.at(i);
    }
    return risultato;
}

// Order matters: InterniVecchio and Interni both land on Interni, so when the source has both, the
// later copy of Interni replaces the older file.
QList<FileLavoroDaCopiare> FileLavoro()
{
    using namespace NomiArchiviLavoro;
    return {{NomeFileDatiGenerali, NomeFileDatiGenerali},
            {ListeLavoro::NomeCorretti, ListeLavoro::NomeCorretti},
            {ListeLavoro::NomeRiferimenti, ListeLavoro::NomeRiferimenti},
            {InterniVecchio, Interni},
            {Interni, Interni},
            {Interni2, Interni2}};
}

// The checks come before mkdir, so a refusal there leaves nothing on disk. The "_Vlm" ending
// differs from CreaLavoro's only in case, which ECartellaLavoro ignores.
QString CopiaComputi(const QString& sorgente, const QStringList& nomi, const QStringList& scelti,
                     const QString& cartella, const QString& nome, QString* messaggio)
{
    auto rifiuta = [&](const QString& testo) {
        if (messaggio)
            *messaggio = testo;
        return QString();
    };
    const QString pulito = TrimSpazi(nome);
    if (pulito.isEmpty())
        return rifiuta(TestiGestioneFile::NomeCartellaCopia);
    // The new work's name as creating a work takes it: never a path out of cartella.
    if (FiltraNomeLavoro(pulito) != pulito)
        return rifiuta(TestiGestioneFile::NomeNonValido);
    const QStringList daCopiare = CompletaSceltaSal(nomi, scelti);
    if (daCopiare.isEmpty())
        return rifiuta(TestiGestioneFile::NessunComputo);
    for (const QString& n : daCopiare) {
        if (!NomeSicuro(n))
            return rifiuta(
                TestiGestioneFile::CopiaNonRiuscita.arg(QStringLiteral("Nome di file non valido: \"%1\".").arg(n)));
    }
    const QString destinazione = UnisciPercorso(cartella, pulito + QStringLiteral("_Vlm"));
    if (EsistePercorso(destinazione))
        return rifiuta(TestiGestioneFile::CartellaEsiste);
    if (!QDir().mkdir(destinazione))
        return rifiuta(TestiGestioneFile::CreazioneNonRiuscita.arg(destinazione));

    QString errore;
    bool riuscita = true;
    for (const FileLavoroDaCopiare& f : FileLavoro()) {
        const QString da = TrovaPercorso(UnisciPercorso(sorgente, f.sorgente));
        // A work file absent from the source is skipped, whereas a chosen bill that is absent
        // makes the whole copy fail below.
        if (!da.isEmpty() && !CopiaFile(da, RisolviPercorso(UnisciPercorso(destinazione, f.destinazione)), &errore)) {
            riuscita = false;
            break;
        }
    }
    for (const QString& n : daCopiare) {
        if (!riuscita)
            break;
        const QString da = TrovaPercorso(UnisciPercorso(sorgente, n));
        const QString a = UnisciPercorso(destinazione, n);
        riuscita = !da.isEmpty() && CopiaFile(da, a, &errore) && CopiaCompagni(da, a, &errore);
        if (da.isEmpty())
            errore = TestiGestioneFile::ComputoEliminato + QLatin1Char(' ') + n;
    }
    if (!riuscita) {
        // Only the folder this copy made goes, and the user's source stays as it was.
        QDir(destinazione).removeRecursively();
        return rifiuta(TestiGestioneFile::CopiaNonRiuscita.arg(errore));
    }
    return destinazione;
}

// Covers the files directly in the work and in its AttiDefinitivi folder, no deeper. The count
// includes only files whose change succeeded, so 0 can also mean that cartella is not a work.
int ToglieSoloLetturaLavoro(const QString& cartella)
{
    if (!ECartellaLavoro(cartella))
        return 0;
    int cambiati = 0;
    const auto togli = [&cambiati](const QString& dove) {
        const QFileInfoList files = QDir(dove).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo& f : files) {
            // Links are passed over because changing permissions through one would act on its
            // target, which may lie outside the work.
            if (f.isSymLink() || (f.permissions() & QFileDevice::WriteOwner))
                continue;
            if (ToglieSoloLettura(f.absoluteFilePath()))
                ++cambiati;
        }
    };
    togli(cartella);
    for (const QFileInfo& d : QDir(cartella).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!d.isSymLink() && d.fileName().compare(QStringLiteral("AttiDefinitivi"), Qt::CaseInsensitive) == 0)
            togli(d.absoluteFilePath());
    }
    return cambiati;
}

// nome is the already filtered name, without its suffix. Both values go in with a single arg call,
// so a "%2" inside the name, which the filter lets through, is not replaced by the folder.
QString DomandaNomeLavoroCambiato(const QString& nome, const QString& cartella)
{
    return QStringLiteral("Il nome di un Lavoro non può contenere spazi né i caratteri . _ \\ / : * ? < > | @ , \" "
                          "e questi sono stati eliminati.\nIl Lavoro sarà creato come  « %1 »  in  « %2 ».\n\n"
                          "Procedere ?")
        .arg(nome + QStringLiteral("_vlm"), cartella);
}
