/*
 * Runs the writers of the accounting documents and hands their temporary files to the user. Each
 * command writes inside a block that holds the wait cursor, shows the collected messages once that
 * block has ended, and offers the file under a definitive path only if the writer succeeded. The
 * Article 21 command works the other way round: it opens the incidence window and prints from a
 * callback. Text width and exchange mode are program-wide values, so guards are created before
 * they are changed.
 */
#include "documents/finestre/ComandiContabili.h"

#include "accounting/RiepilogoDelPosto.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DatiLavoro.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaCertificato.h"
#include "documents/StampaRegistro.h"
#include "documents/StampaSAL.h"
#include "documents/StampaSalCapitoli.h"
#include "documents/StatoDocumenti.h"
#include "documents/ListaArticolo21.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "core/NomiComputo.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>

bool StampaDocumentoContabile(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo,
                              DocumentoContabile documento, const OpzioniDocumenti& opzioni)
{
    Messaggi messaggi;
    QString temporaneo;
    bool scritto = false;
    const DatiLavoroDocumenti dati = DatiLavoroDelComputo(percorsoComputo);
    // The Sal case leaves this default alone; the other cases must set their own value, or the
    // document would be offered under the statement's name.
    DocumentoDefinitivo nome = DocumentoDefinitivo::Sal;
    {
        CursoreAttesa attesa;
        // The guard has to be created before the assignment, while the variable still holds the
        // caller's width. It lives as long as the block, so the width of 48 covers the writer's
        // run.
        const ConservaValore<int> larghezza(LarghezzaTestoArticolo);
        LarghezzaTestoArticolo = 48;
        switch (documento) {
        case DocumentoContabile::Sal: scritto = StampaSAL(motore, dati, opzioni, temporaneo, messaggi); break;
        case DocumentoContabile::Registro:
            nome = DocumentoDefinitivo::Registro;
            scritto = StampaRegistro(motore, dati, opzioni, temporaneo, messaggi);
            break;
        case DocumentoContabile::Sommario:
            nome = DocumentoDefinitivo::Sommario;
            scritto = StampaSommario(motore, dati, opzioni, temporaneo, messaggi);
            break;
        case DocumentoContabile::SalCapitoli:
            nome = DocumentoDefinitivo::SalCapitoli;
            // This writer returns a number, not a bool, and only -1 means that the document was
            // written.
            scritto = StampaSalCapitoli(motore, dati, opzioni, temporaneo, messaggi) == -1;
            // A failure without any message stands for earlier statements of an old version and
            // gets its own help window. A failure with messages goes on to the common path below,
            // which shows them and returns false.
            if (!scritto && messaggi.isEmpty()) {
                // The help window opens while the block is still active, so the wait cursor is
                // ended by hand first.
                attesa.Fine();
                ImpostaHelp(MessaggioSalCapitoliVecchi, frmSoloHelp::SoloOk, 0.5, 0.3, QString(), true, 0, genitore);
                return false;
            }
            break;
        }
    }
    // Messages are shown on success too, since a written document may still carry warnings.
    MostraMessaggi(genitore, messaggi);
    if (!scritto)
        return false;
    OffreDocumento(genitore, temporaneo,
                   PercorsoDefinitivo(NomeDefinitivo(nome, QFileInfo(percorsoComputo).fileName())));
    return true;
}

bool StampaCertificatoDelSal(QWidget* genitore, const DatiGeneraliLavoro& dati, const RisultatoCertificato& risultato,
                             const OpzioniDocumenti& opzioni)
{
    Messaggi messaggi;
    QString temporaneo;
    // The bill's path comes from the program state, not from a parameter, and only supplies the
    // file name for the definitive copy.
    const QString percorso = PercorsoComputo();
    bool scritto = false;
    {
        CursoreAttesa attesa;
        const CertificatoDaStampare c =
            CertificatoDaStampare::DalProgramma(dati, risultato, SalCorrente, opzioni.ultimo, DataSal);
        scritto = StampaCertificato(c, DatiLavoroDalFile(dati), temporaneo, messaggi);
    }
    MostraMessaggi(genitore, messaggi);
    if (!scritto)
        return false;
    OffreDocumento(
        genitore, temporaneo,
        PercorsoDefinitivo(NomeDefinitivo(DocumentoDefinitivo::Certificato, QFileInfo(percorso).fileName())));
    return true;
}

void StampaCertificatoLibero(QWidget* genitore, const DatiGeneraliLavoro& dati, const RisultatoCertificato& risultato)
{
    Messaggi messaggi;
    QString temporaneo;
    bool scritto = false;
    {
        CursoreAttesa attesa;
        const CertificatoDaStampare c = CertificatoDaStampare::DalProgramma(dati, risultato, 0, false, DataSal);
        DatiLavoroDocumenti documenti = DatiLavoroDalFile(dati);
        // Cleared on the local copy only, so the certificate is written as one without an open
        // bill even if the program has one.
        documenti.ComputoAperto = false;
        scritto = StampaCertificato(c, documenti, temporaneo, messaggi);
    }
    MostraMessaggi(genitore, messaggi);
    if (scritto)
        // A free certificate belongs to no work: its definitive copy goes to the data folder.
        OffreDocumento(genitore, temporaneo, UnisciPercorso(CartellaDati(), QStringLiteral("CertificatoLibero.Rtf")));
}

void MostraArticolo21(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo,
                      const OpzioniDocumenti& opzioni)
{
    // Only a variant with statement number 0 is refused; a statement numbered 1 or more passes
    // whatever the type of its bill.
    if (motore.ctx.numeroSal == 0 && TipoComputo(percorsoComputo) == QLatin1String("variante")) {
        Avvisa(genitore, QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto."));
        return;
    }
    // Row 0 does not count as an item, so a table with one row is as empty as one with none.
    if (motore.voci.Righe() <= 1) {
        Avvisa(genitore, QStringLiteral("Nulla da visualizzare"));
        return;
    }
    const ConservaModoScambio modo;
    ModoScambio = QString(Modo::Articolo21);
    CollegamentiRiepilogo collegamenti;
    collegamenti.numeroSal = motore.ctx.numeroSal;
    // The document prints the articles' amounts as they are, at gross prices.
    OpzioniDocumenti lorde = opzioni;
    lorde.prezzoNetto = false;
    // The callback holds the parameters and lorde by reference, so it must not be called after
    // this function has returned. It gets the rows shown in the window at that moment, and prints
    // those rather than the whole bill.
    collegamenti.stampaArticolo21 = [&](QWidget* finestra, const QList<RigaIncidenza>& mostrate) {
        Messaggi messaggi;
        QString temporaneo;
        bool scritto = false;
        {
            CursoreAttesa attesa;
            const ConservaValore<int> larghezza(LarghezzaTestoArticolo);
            LarghezzaTestoArticolo = 48;
            scritto = StampaSALArticolo21(motore, RighiArticolo21(motore.voci, mostrate),
                                          DatiLavoroDelComputo(percorsoComputo), lorde, temporaneo, messaggi);
        }
        MostraMessaggi(finestra, messaggi);
        if (scritto)
            OffreDocumento(finestra, temporaneo,
                           PercorsoDefinitivo(QFileInfo(percorsoComputo).fileName() + QStringLiteral("_Art21.Rtf")));
        // Set again after every print, whether or not a document was written, so the incidence
        // window that stays open goes on in its own mode.
        ModoScambio = QString(Modo::Articolo21);
    };
    // The summary fills the incidence table off screen and opens the incidence window on it.
    RiepilogoFuoriSchermo(genitore, ModoScambio,
                          IngressiDelComputo(motore.foglio, motore, motore.voci, motore.ctx.slot), collegamenti);
}
