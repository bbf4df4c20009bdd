/*
 * Connects the PWE export and the recovery from an RTF document to the user interface. Both
 * commands collect their messages while the work runs under a wait cursor and show them
 * afterwards. The recovery and the sample window at the end temporarily redirect the shared
 * PercorsoCorrente, from which the choice of documents takes its folder.
 */
#include "exchange/finestre/ComandiPWE.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "documents/OffertaDocumento.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "exchange/FrmCreaPWE.h"
#include "exchange/TestiScambio.h"

#include <QDir>

namespace {

// The offer dialog lists the "AttiDefinitivi" of the folder of PercorsoCorrente.
QString PercorsoNelLavoro(const QString& cartellaLavoro)
{
    // The closing slash makes the path name the folder itself; without it the last part would read
    // as a file inside the parent folder.
    return NormalizzaPercorso(cartellaLavoro) + QLatin1Char('/');
}

} // namespace

void EsportaPWE(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo)
{
    Messaggi messaggi;
    {
        // The inner block ends the wait cursor before the messages open and wait for the user.
        CursoreAttesa attesa;
        EsportaComputoPWE(motore, percorsoComputo, messaggi);
    }
    MostraMessaggi(genitore, messaggi);
}

QString CreaPWEDaRtf(QWidget* genitore, const QString& cartellaLavoro)
{
    // Puts the previous path back on each return, including the early one when no document is
    // chosen.
    const ConservaValore<QString> percorso(PercorsoCorrente);
    PercorsoCorrente = PercorsoNelLavoro(cartellaLavoro);
    const QString documento = SceltaDocumento(genitore, TestiCreaPWE::NotaScelta);
    if (documento.isEmpty())
        return QString();
    Messaggi messaggi;
    QString file;
    {
        CursoreAttesa attesa;
        file = CreaPWEDaDocumento(documento, messaggi);
    }
    MostraMessaggi(genitore, messaggi);
    return file;
}

namespace {

// The pick of a bill document, as the file manager's import shows it.
[[maybe_unused]] const bool registrata_ComandiPWE =
    RegistraFinestra(QStringLiteral("frmOpzioniStampe.RecuperoRtf"), []() -> QWidget* {
        const QString lavoro = UnisciPercorso(CartellaTemp(), QStringLiteral("Scuola Verdi"));
        const QString atti = UnisciPercorso(lavoro, QStringLiteral("AttiDefinitivi"));
        QDir().mkpath(atti);
        for (const char* nome : {"Computo Metrico Progetto01.rtf", "Perizia di Variante Variante01.rtf",
                                 "Libretto delle Misure Contratto01_01.rtf"}) {
            QFile file(UnisciPercorso(atti, QString::fromLatin1(nome)));
            // Existing samples are left as they are, so the window can be opened repeatedly.
            if (!file.exists() && file.open(QIODevice::WriteOnly))
                file.write("{\\rtf1}");
        }
        // The redirected path must be in place before the choice is prepared, and is restored once
        // the window has been filled.
        const ConservaValore<QString> percorso(PercorsoCorrente);
        PercorsoCorrente = PercorsoNelLavoro(lavoro);
        OffertaDocumento dati;
        dati.PreparaScelta(TestiCreaPWE::NotaScelta);
        auto* f = new frmOpzioniStampe;
        f->Imposta(dati);
        return f;
    });

} // namespace
