/*
 * Exchanges category amounts with the fee program through one text file. ScriveImportiParcella and
 * LeggeImportiParcella share a strict line format, so a change to one needs the same change in the
 * other. Failures end as an error in messaggi and a false return.
 */
#include "chapters/ScambioParcella.h"

#include "chapters/GrigliaCategorie.h"
#include "chapters/Raggruppamenti.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "mainwindow/AvvioChiusura.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString MessaggioRisultatoDanneggiato =
    QStringLiteral("Il file degli importi per il programma delle parcelle risulta danneggiato: ");

} // namespace

QString FileImportiParcella()
{
    return FileRisultatoParcella();
}

QStringList ImportiCategorieParcella(const GrigliaCategorie& griglia)
{
    QStringList importi;
    // The first two rows and the last are left out: with Ultima() at 6, rows 2 to 5 are taken.
    for (int r = 2; r <= griglia.Ultima() - 1; ++r)
        importi << griglia.Cella(r, ColonnaCategoria::Importo);
    return importi;
}

bool ScriveImportiParcella(int numeroSal, const QStringList& importi, Messaggi& messaggi)
{
    QStringList linee{NumeroStampatoRaggruppamento(numeroSal)};
    // Works on a copy, and drops inner quotes so that the field cannot end early.
    for (QString importo : importi)
        linee << QLatin1Char('"') + importo.remove(QLatin1Char('"')) + QLatin1Char('"');
    QString errore;
    if (!ScriveRigheFile(FileImportiParcella(), linee, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

bool ScriveAbbandonoParcella(Messaggi& messaggi)
{
    QString errore;
    if (ScriveRisultatoParcella(&errore))
        return true;
    messaggi.append({TipoMessaggio::Errore, errore});
    return false;
}

bool LeggeImportiParcella(const QString& percorso, RisultatoParcella& risultato, Messaggi& messaggi)
{
    risultato = RisultatoParcella();
    QStringList linee;
    QString errore;
    // Amounts read before the fault stay in risultato, so it counts only after true.
    const auto guasto = [&](const QString& causa) {
        messaggi.append(
            {TipoMessaggio::Errore, MessaggioRisultatoDanneggiato + percorso + QStringLiteral("\r\n") + causa});
        return false;
    };
    if (!QFileInfo(percorso).isFile() || !LeggeRigheFile(percorso, linee, &errore))
        return guasto(errore.isEmpty() ? QStringLiteral("il file non esiste.") : errore);
    if (linee.isEmpty())
        return guasto(QStringLiteral("il file è vuoto."));
    // Compared exactly: statement number 100 is written with blanks around it and is not taken for
    // the abandoned mark.
    if (linee.size() == 1 && linee.first() == QLatin1String("100")) {
        risultato.abbandonato = true;
        return true;
    }
    static const QRegularExpression numero(QStringLiteral("^ ?-?\\d+ $"));
    if (!numero.match(linee.first()).hasMatch())
        return guasto(QStringLiteral("la prima riga non contiene il numero del SAL."));
    risultato.numeroSal = ValIntero(linee.first());
    // Accepts "" and "1.234,50", but not "1234": thousands need their points.
    static const QRegularExpression importo(QStringLiteral("^\"(-?\\d{1,3}(\\.\\d{3})*(,\\d+)?)?\"$"));
    for (qsizetype i = 1; i < linee.size(); ++i) {
        if (!importo.match(linee.at(i)).hasMatch())
            return guasto(QStringLiteral("la riga %1 non contiene un importo tra virgolette.").arg(i + 1));
        risultato.importi << linee.at(i).mid(1, linee.at(i).size() - 2);
    }
    return true;
}
