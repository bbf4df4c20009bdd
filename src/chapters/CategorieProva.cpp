/*
 * Builds the rows of a trial classification, keeps their percentages on disk and prints the
 * result. CaricaCategorieProva reads the category list, CategorieDelTesto splits it into rows, and
 * ApplicaPercentuali lays the saved percentages over them. SalvaPercentualiProva writes the same
 * "code:percentage" lines that ApplicaPercentuali parses, so the two must agree on the format. For
 * printing, VociProva turns the rows into tab-separated lines that ScriveDocumentoProva hands to
 * GestioneCategorie. An empty percentage means "not selected" when saving, summing and printing
 * alike.
 */
#include "chapters/CategorieProva.h"

#include "chapters/ClassiSOA.h"
#include "chapters/Raggruppamenti.h"
#include "core/Cartelle.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/ClassificazioneSOA.h"
#include "documents/DocumentoStampa.h"

#include <QDir>
#include <QFileInfo>

QString PercorsoPercentualiProva()
{
    return RisolviPercorso(UnisciPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Capitolato")),
                                          QStringLiteral("Categorie.txt")));
}

QList<CategoriaProva> CategorieDelTesto(QString testo)
{
    QList<CategoriaProva> righe;
    for (const QString& linea : LineeCategorieSOA(std::move(testo))) {
        CategoriaProva r;
        // Only the first colon splits the line: "OG 1: Edifici: civili" gives the code "OG 1" and
        // the description "Edifici: civili". A line without a colon is all code, with an empty
        // description.
        const qsizetype duePunti = linea.indexOf(QLatin1Char(':'));
        if (duePunti < 0) {
            r.codice = TrimSpazi(linea);
        } else {
            r.codice = TrimSpazi(linea.left(duePunti));
            r.descrizione = TrimSpazi(linea.mid(duePunti + 1));
        }
        // The class is worked out from the code on each load and is not saved with the
        // percentages.
        r.classe = ClasseCategoriaSOA(r.codice);
        righe << r;
    }
    return righe;
}

int ApplicaPercentuali(QList<CategoriaProva>& righe, const QStringList& lineeSalvate)
{
    // Earlier percentages are wiped first, so rows that no saved line mentions end up unselected
    // even when the same list is passed in again.
    for (CategoriaProva& r : righe) {
        r.visibile = false;
        r.percentuale.clear();
    }
    double somma = 0;
    bool trovata = false;
    for (const QString& linea : lineeSalvate) {
        const qsizetype duePunti = linea.indexOf(QLatin1Char(':'));
        if (duePunti < 0)
            continue;
        const QString codice = TrimSpazi(linea.left(duePunti));
        QString percentuale = TrimSpazi(linea.mid(duePunti + 1));
        // A decimal comma becomes a point before the text is stored and summed: "12,5" is kept as
        // "12.5".
        percentuale.replace(QLatin1Char(','), QLatin1Char('.'));
        if (percentuale.isEmpty())
            continue;
        for (CategoriaProva& r : righe) {
            // The saved code must equal the row's code exactly, inner blanks included; the compact
            // form used by the class lookup does not apply here.
            if (r.codice != codice)
                continue;
            r.percentuale = percentuale;
            r.visibile = true;
            // Each partial sum is rounded, not just the final one: 12.5 and 12.5 give 12, then
            // 24.5, which becomes 24 and not 25.
            somma = ArrotondaPari(somma + ValNumero(percentuale));
            trovata = true;
            break;
        }
    }
    // With no match, hiding the unselected rows would leave an empty grid, so the whole list is
    // shown.
    if (!trovata)
        for (CategoriaProva& r : righe)
            r.visibile = true;
    return int(somma);
}

int SommaPercentuali(const QList<CategoriaProva>& righe)
{
    // Must round step by step as ApplicaPercentuali does, or the sum would change between loading
    // and editing.
    double somma = 0;
    for (const CategoriaProva& r : righe)
        if (!r.percentuale.isEmpty())
            somma = ArrotondaPari(somma + ValNumero(r.percentuale));
    return int(somma);
}

bool CaricaCategorieProva(QList<CategoriaProva>& righe, int& sommaPercentuali, Messaggi& messaggi)
{
    // Both results are reset before any reading, so a failed load leaves no rows and a sum of 0.
    righe.clear();
    sommaPercentuali = 0;
    QString testo, errore;
    const QString elenco = PercorsoCategorieSOA();
    if (!QFileInfo(elenco).isFile() || !LeggeTestoRicco(elenco, testo, &errore)) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Il file ") + elenco
                             + QStringLiteral(" contenente la lista delle categorie non è "
                                              "stato trovato o non può essere letto.")});
        return false;
    }
    righe = CategorieDelTesto(testo);
    QStringList salvate;
    const QString percorso = PercorsoPercentualiProva();
    // Missing or unreadable percentages are not an error, unlike a missing list: the rows then
    // keep their default visibility and the sum stays 0.
    if (QFileInfo(percorso).isFile() && LeggeRigheFile(percorso, salvate))
        sommaPercentuali = ApplicaPercentuali(righe, salvate);
    return true;
}

bool SalvaPercentualiProva(const QList<CategoriaProva>& righe, Messaggi& messaggi)
{
    QStringList linee;
    for (const CategoriaProva& r : righe)
        if (!r.percentuale.isEmpty())
            linee << r.codice + QLatin1Char(':') + r.percentuale;
    const QString percorso = PercorsoPercentualiProva();
    QDir().mkpath(CartellaDelPercorso(percorso));
    QString errore;
    if (!ScriveRigheFile(percorso, linee, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

QStringList VociProva(const QList<CategoriaProva>& righe)
{
    QStringList voci;
    // The amount is the percentage's share of the notional works: "10" gives 1000000 * 10 / 100,
    // that is 100,000 euro.
    for (const CategoriaProva& r : righe)
        if (!r.percentuale.isEmpty())
            voci << r.codice + Segno::Tab + r.descrizione + Segno::Tab
                    + Formatta(ImportoLavoriProva * ValNumero(r.percentuale) / 100, QString(), ValutaEuro, 2);
    return voci;
}

void ScriveDocumentoProva(RtfScrittore& file, const QList<CategoriaProva>& righe, const DatiLavoroDocumenti& dati)
{
    ScriveIntestazioneRtf(file, 1, 0, dati);
    ScriveIntestazioneRtf(file, 2, 0, dati);
    file.Riga(QStringLiteral("\\pard\\plain\\ql \\fi-360\\li720\\ri0\\widctlpar\\faauto\\rin0\\lin720\\itap0\\lang1040"
                             "\\langfe1033\\loch\\af36\\hich\\af36\\dbch\\af36\\cgrid\\langnp1040\\langfenp1033"));
    // The printed figure is fixed text, so a change to ImportoLavoriProva has to be repeated here.
    file.Riga(QStringLiteral("{\\par\\b\\s\\f1\\fs22 Importo Lavori fittizio =  ") + RtfTesto(QStringLiteral("€"))
              + QStringLiteral("  1.000.000,00\\par\\s0}"));
    // A notional works amount has no contract: no increments apply to it.
    ContestoCategorie contesto;
    // The base is the same constant from which VociProva takes its amounts; the two must stay
    // equal for the shares to make sense.
    contesto.base = ImportoLavoriProva;
    GestioneCategorie(file, VociProva(righe), contesto);
    file.Fine();
}

bool StampaProvaCategorie(const QList<CategoriaProva>& righe, const DatiLavoroDocumenti& dati, QString& temporaneo,
                          Messaggi& messaggi)
{
    RtfScrittore file;
    ScriveDocumentoProva(file, righe, dati);
    return ScriveDocumentoTemporaneo(file, temporaneo, messaggi);
}

QString MessaggioClasseProva(const CategoriaProva& riga)
{
    return riga.codice + QLatin1Char('\r') + TrimSpazi(riga.descrizione) + QStringLiteral("\r\r")
        + SpiegazioneClasseSOA(riga.classe);
}
