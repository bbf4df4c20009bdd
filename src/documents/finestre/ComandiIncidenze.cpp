/*
 * Writes the incidence document of a bill, either for the whole bill or for its lump-sum parts,
 * and offers it when the writer succeeds. For a later progress statement the tables of the earlier
 * ones are loaded first and linked to the data given to the writer.
 */
#include "documents/finestre/ComandiIncidenze.h"
#include "core/Percorsi.h"

#include "core/NomiComputo.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "documents/DocumentoStampa.h"
#include "documents/finestre/frmOpzioniStampe.h"

#include <QFileInfo>

void StampaDocumentoIncidenze(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo,
                              TipoIncidenza tipo, bool soloCorpi, bool prezziProgetto, const QString& data,
                              const DatiLavoroDocumenti& dati)
{
    Messaggi messaggi;
    QString temporaneo;
    bool scritto = false;
    {
        CursoreAttesa attesa;
        ComputoIncidenze computo = ComputoIncidenze::DalMotore(motore, percorsoComputo);
        // A statement's document accumulates the statements before it; without one of them
        // its totals would be wrong, so nothing is written.
        QList<TabellaVoci> precedenti;
        const int sal = NumeroSal(percorsoComputo);
        // Statement 1 has nothing before it, and the lump-sum document does not use earlier
        // statements, so both skip the loading.
        if (!soloCorpi && sal > 1) {
            if (!TabellePrecedentiIncidenze(CartellaDelPercorso(percorsoComputo), sal, precedenti, messaggi)) {
                attesa.Fine();
                MostraMessaggi(genitore, messaggi);
                return;
            }
            // Only addresses are stored, so precedenti must neither change nor go away until the
            // writer below has returned.
            for (const TabellaVoci& t : precedenti)
                computo.precedenti << &t;
        }
        scritto = soloCorpi ? StampaIncidenzeCorpi(computo, tipo, dati, prezziProgetto, temporaneo, messaggi)
                            : StampaIncidenze(computo, tipo, dati, data, prezziProgetto, temporaneo, messaggi);
    }
    MostraMessaggi(genitore, messaggi);
    if (scritto)
        OffreDocumento(genitore, temporaneo,
                       PercorsoDefinitivo(QFileInfo(percorsoComputo).fileName() + SuffissoIncidenze(tipo, soloCorpi)));
}
