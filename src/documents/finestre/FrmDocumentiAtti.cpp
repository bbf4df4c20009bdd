// The acts of the documents dialog: the works acts, the release letters, the final account
// and the submission act, each written from the work's data and offered for its definitive
// copy.

#include "documents/finestre/FrmDocumenti.h"

#include "accounting/FileDatiGenerali.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "documents/AttiLavori.h"
#include "documents/AttoSottomissione.h"
#include "documents/ContoFinale.h"
#include "documents/DocumentoStampa.h"
#include "documents/ElencoCorpiOpera.h"
#include "documents/LettereLiberatorie.h"
#include "documents/ModelloElenco.h"
#include "documents/finestre/frmElenco.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/motore/MotoreComputo.h"

// Writes the act chosen by indice. Act 3 goes to the price-list editor and returns early; the
// other acts leave a path and a definitive name, and the document is offered only when the writing
// succeeded.
void FrmDocumenti::cmdAtti_Click(int indice, int sospensione)
{
    ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente);
    if (!computo || stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Nessun Computo attivo da stampare."));
        return;
    }
    // The remainder folds the requests from the contract data onto the plain acts: 101 becomes 1
    // and picks "sospensione", while 3 to 6 stay as they are.
    const int atto = indice % 100;
    if (atto == 3) {
        // The editor lists the new prices no statement used yet and writes the act itself.
        const QString cartella = EstraeCartella(PercorsoComputo());
        FileDatiGenerali dgl;
        LeggeFileDatiGenerali(cartella, dgl);
        frmElenco finestra(ComputoElenco::DalMotore(computo->Motore()), ContestoElenco::DalProgramma(), true,
                           PrezziVociUsate(cartella, dgl.ProgettoRiferimento, PercorsoComputo()), this);
        EseguiDialogo(finestra);
        MostraMessaggi(this, finestra.messaggi);
        return;
    }
    // Indexed by atto, so the positions matter: the empty entry 3 keeps "ultimazione" at 4 and is
    // not reached, because act 3 has already returned above.
    static const char* const codici[] = {"consegna", "sospensione", "ripresa", "", "ultimazione"};
    const ContestoAtti contesto = ContestoAtti::DalProgramma(&computo->Motore(), stato_.opzioni, sospensione);
    Messaggi messaggi;
    QString percorso;
    QString nome;
    bool scritto = false;
    {
        // The cursor lives in this inner block, so it is gone before the messages and the offer
        // open their windows.
        CursoreAttesa attesa;
        if (atto == 5) {
            scritto = StampaLettereLiberatorie(contesto, percorso, messaggi);
            nome = QStringLiteral("LettereLiberatorie.Rtf");
        } else if (atto == 6) {
            scritto = StampaRegolareEsecuzione(contesto, percorso, messaggi);
            nome = QStringLiteral("RegolareEsecuzione.Rtf");
        } else if (atto >= 0 && atto <= 4) {
            // The range test keeps atto inside codici. Any other value, such as 7, leaves scritto
            // false, and nothing is offered.
            const QString codice = QLatin1String(codici[atto]);
            scritto = StampaAtto(codice, contesto, percorso, messaggi);
            nome = NomeDefinitivoAtto(codice, sospensione);
        }
    }
    MostraMessaggi(this, messaggi);
    if (scritto)
        OffreDocumento(this, percorso, PercorsoDefinitivo(nome));
}

// Returns the path of the written act, or an empty string on failure. The messages are left for
// the caller to show, unlike in cmdAtti_Click, which shows its own.
QString AttoSottomissioneDelComputo(QWidget* genitore, Messaggi& messaggi)
{
    Q_UNUSED(genitore);
    ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente);
    QString percorso;
    CursoreAttesa attesa;
    // Without an open bill the context gets a null engine rather than stopping here. The options
    // are the default ones, not those ticked in the dialog, and no suspension is passed.
    const ContestoAtti contesto =
        ContestoAtti::DalProgramma(computo ? &computo->Motore() : nullptr, OpzioniDocumenti(), 0);
    if (!StampaAttoSottomissione(contesto, LeggeFileStampaElenco(), ContestoElenco::DalProgramma(), percorso, messaggi))
        return QString();
    return percorso;
}
