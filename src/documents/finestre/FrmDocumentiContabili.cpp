// The accounting documents of the documents dialog: the progress statement, the register and its
// summary, the certificate of payment, the statement by chapters, and a project or variant
// printed in the form of a register or of a statement (chapter by chapter: the summary
// printed); the check of the quantities accounted beyond the planned ones before the
// documents that carry amounts.

#include "documents/finestre/FrmDocumenti.h"

#include "accounting/ControlloQuantita.h"
#include "accounting/FileDatiGenerali.h"
#include "accounting/finestre/ContabilitaComputo.h"
#include "accounting/finestre/frmControlloQuantita.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/finestre/ComandiContabili.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>
#include <QRadioButton>

bool FrmDocumenti::ControllaEccedenze()
{
    if (SalCorrente <= 0)
        return true;
    const TabellaControllo tabella = ControlloGlobale(IngressiControllo::DalloStato(0, 0));
    if (tabella.gruppiInEccesso <= 0)
        return true;
    QString riferimento = ComputiRiferimento(1, 1);
    if (riferimento.isEmpty())
        riferimento = ComputiRiferimento(1, 0);
    const QString testo = QStringLiteral("\n\n\n\nSONO STATE RILEVANTE QUANTITA' ECCEDENTI rispetto a quelle previste "
                                         "nel Computo di Riferimento\n\nIl Computo di Riferimento per questo SAL "
                                         "\u00e8:\n\n")
        + QString(40, QLatin1Char(' ')) + QFileInfo(riferimento).fileName();
    frmSoloHelp finestra(this);
    finestra.ImpostaScelta(QStringLiteral("CONTROLLO QUANTITA'"), QStringLiteral("Visualizza Articoli con eccedenze"),
                           QStringLiteral("Procede comunque"));
    const QString risposta = finestra.ImpostaHelp(testo, frmSoloHelp::OkAnnulla, 0.365, 0.5, QString(), true);
    if (risposta == frmSoloHelp::Annullato)
        return false;
    if (finestra.Scelta() == 1)
        return true;
    MostraEccedenze(this, CollegamentiControlloQuantita());
    return false;
}

void FrmDocumenti::cmdContabili_Click(int indice)
{
    ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente);
    if (stato_.soloLettura) {
        Avvisa(this, QStringLiteral("Impossibile produrre documenti di stampa per Computi in Solo Lettura."));
        return;
    }
    if (!computo) {
        Avvisa(this, QStringLiteral("Nessun Computo attivo da stampare."));
        return;
    }
    MotoreComputo& motore = computo->Motore();
    if (indice == 2 || indice == 3 || indice == 4 || indice == 0 || indice == 6) {
        const QString controllo = ControllaQuantitaPrimaDellaStampa(motore);
        if (!controllo.isEmpty()) {
            Avvisa(this, controllo);
            return;
        }
        if (!ControllaEccedenze())
            return;
    }
    const ConservaModoScambio modo;
    // The amounts print as the accounting documents print them, whatever the switches show.
    stato_.SalvaOpzioniImporti(-1);
    const QString percorso = computo->Percorso();
    switch (indice) {
    case 0:
        // The SAL-type bill chapter by chapter is the summary printed; the summary offers it.
        if (stato_.Visibile(QStringLiteral("Check1")) && stato_.opzioni.perCapitoli) {
            if (ComandiFoglio* foglio = FoglioMostrato()) {
                ModoScambio = QString(Modo::StampaPerCapitoli);
                foglio->GriglieRiepilogo(0);
            }
            break;
        }
        [[fallthrough]];
    case 2: StampaDocumentoContabile(this, motore, percorso, DocumentoContabile::Sal, stato_.opzioni); break;
    case 3:
    case 6: StampaDocumentoContabile(this, motore, percorso, DocumentoContabile::Registro, stato_.opzioni); break;
    case 5: StampaDocumentoContabile(this, motore, percorso, DocumentoContabile::Sommario, stato_.opzioni); break;
    case 7: StampaDocumentoContabile(this, motore, percorso, DocumentoContabile::SalCapitoli, stato_.opzioni); break;
    case 4: {
        // Certificates follow one another until the user leaves the contract data with "annulla".
        RisultatoCertificato risultato;
        DatiGeneraliLavoro dati;
        while (CertificatoDelComputo(this, risultato, dati))
            if (!StampaCertificatoDelSal(this, dati, risultato, stato_.opzioni))
                break;
        break;
    }
    default: break;
    }
    stato_.SalvaOpzioniImporti(0);
    Aggiorna();
}
