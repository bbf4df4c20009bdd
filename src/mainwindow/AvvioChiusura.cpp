/*
 * Looks up, reads, writes and removes a few files with fixed names in the program, temporary and
 * exchange folders. Paths go through TrovaPercorso(), and an empty result is taken to mean that
 * the file is not there. The steps share no state, so each can be called alone.
 */
#include "mainwindow/AvvioChiusura.h"

#include "core/AvvioCalcolatrice.h"
#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString FileIn(const QString& cartella, const QString& nome)
{
    return TrovaPercorso(UnisciPercorso(cartella, nome));
}

void EliminaFile(const QString& percorso)
{
    // The isFile() test keeps a folder of the same name from being touched.
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile())
        QFile::remove(percorso);
}

} // namespace

bool ModoParcellaDaComando(const QStringList& argomenti)
{
    // The arguments are joined before the comparison, so any further argument turns fee mode off.
    return argomenti.join(QLatin1Char(' ')) == QLatin1String("PerParcella");
}

LogoUtente LeggeLogoUtente()
{
    LogoUtente logo;
    const QString testo = FileIn(CartellaProgramma(), QStringLiteral("LogoUtente.Txt"));
    const QString immagine = FileIn(CartellaProgramma(), QStringLiteral("LogoUtente.Bmp"));
    // Four empty lines are set before the early return, so indexes 0 to 3 exist even without a
    // logo.
    logo.righe = QStringList(4);
    if (testo.isEmpty() || immagine.isEmpty())
        return logo;
    logo.presente = true;
    logo.immagine = immagine;
    QStringList righe;
    // A text that cannot be read still leaves the logo present, with its lines empty.
    if (LeggeRigheFile(testo, righe)) {
        for (int i = 0; i < 4 && i < righe.size(); ++i)
            logo.righe[i] = righe.at(i);
    }
    return logo;
}

void EliminaCalcolatriceTemporanea()
{
    EliminaFile(FileIn(CartellaTemp(), QStringLiteral("Calcolatrice")));
}

bool CopiaDiRecuperoPresente()
{
    return !FileIn(CartellaTemp(), QStringLiteral("Backup")).isEmpty()
        && !FileIn(CartellaTemp(), QStringLiteral("NomeFile")).isEmpty();
}

QString FileRisultatoParcella()
{
    return UnisciPercorso(CartellaScambio(), QStringLiteral("PerParcella2_Vlm"));
}

bool ScriveRisultatoParcella(QString* errore)
{
    if (!TrovaPercorso(FileRisultatoParcella()).isEmpty())
        return true;
    return ScriveRigheFile(FileRisultatoParcella(), {QStringLiteral("100")}, errore);
}

void EliminaMarcatoreCalcolatrice()
{
    EliminaFile(TrovaPercorso(PercorsoMarcatoreCalcolatrice()));
}
