/*
 * Loads the expression list from its text file and, when editing ends, decides whether that file
 * must change. ChiudeMemoCalc writes the list to the scratch file and reads it back with the
 * reader also used for the stored file, so the two texts can be compared directly. The user is
 * asked only when they differ, and the scratch file is removed on each way out that follows its
 * writing.
 */
#include "calculator/MemoCalc.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QFile>
#include <QFileInfo>

namespace Calcolatrice {

QString PercorsoMemoCalc()
{
    return RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("MemoCalc")));
}

QString PercorsoScratchMemoCalc()
{
    return RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("aaa.bbb")));
}

namespace {

// The whole file; "" when it does not exist.
bool LeggeTutto(const QString& percorso, QString& testo, QString* errore)
{
    testo.clear();
    if (!QFileInfo::exists(percorso))
        return true;
    return LeggeFileTesto(percorso, testo, errore);
}

} // namespace

bool LeggeMemoCalc(QStringList& espressioni, QString* errore)
{
    espressioni.clear();
    QString testo;
    if (!LeggeTutto(PercorsoMemoCalc(), testo, errore))
        return false;
    // A file edited elsewhere may end its lines with LF or CR alone.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after the CR LF pairs are gone; otherwise each pair would become two line breaks.
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The split leaves an empty last entry after a final line break, and for an empty text; one
    // such entry is dropped, so "a\nb\n" gives two expressions.
    espressioni = testo.split(QLatin1Char('\n'));
    if (!espressioni.isEmpty() && espressioni.last().isEmpty())
        espressioni.removeLast();
    return true;
}

EsitoMemoCalc ChiudeMemoCalc(const QStringList& espressioni, const std::function<bool()>& chiedeSalvataggio,
                             QString* errore)
{
    const bool vuota = espressioni.isEmpty() || (espressioni.size() == 1 && espressioni.first().isEmpty());
    const QString archivio = PercorsoMemoCalc();
    if (vuota && !QFileInfo::exists(archivio))
        return EsitoMemoCalc::NienteDaFare;

    const QString scratch = PercorsoScratchMemoCalc();
    const QStringList righe = vuota ? QStringList() : espressioni;
    QString nuovo;
    QString vecchio;
    if (!ScriveRigheFile(scratch, righe, errore) || !LeggeTutto(scratch, nuovo, errore)) {
        QFile::remove(scratch);
        return EsitoMemoCalc::Errore;
    }
    // Read before the question, so an unreadable file ends in an error without asking the user.
    if (!LeggeTutto(archivio, vecchio, errore)) {
        QFile::remove(scratch);
        return EsitoMemoCalc::Errore;
    }
    EsitoMemoCalc esito = EsitoMemoCalc::Invariato;
    if (nuovo != vecchio) {
        if (!chiedeSalvataggio()) {
            esito = EsitoMemoCalc::NonSalvato;
        } else if (vuota) {
            // QFile::remove fills no message, so the text is set below when the caller wants one.
            esito = QFile::remove(archivio) ? EsitoMemoCalc::Salvato : EsitoMemoCalc::Errore;
            if (esito == EsitoMemoCalc::Errore && errore)
                *errore = QStringLiteral("Impossibile eliminare il file \"%1\".").arg(archivio);
        } else {
            esito = ScriveFileTesto(archivio, nuovo, errore) ? EsitoMemoCalc::Salvato : EsitoMemoCalc::Errore;
        }
    }
    QFile::remove(scratch);
    return esito;
}

} // namespace Calcolatrice
