#include "core/finestre/AperturaComputo.h"

#include "core/ChiusuraDocumenti.h"
#include "core/finestre/Interfaccia.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/finestre/FinestrePosti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/UnitaComputo.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmSoloHelp.h"

#include <QWidget>

namespace {

const QChar Spina = Segno::FineTitolo;

QString TestoFileComputo(const QString& percorso)
{
    // A file that cannot be read counts as empty: the worksheet reports it when it reads it.
    QString testo;
    const QString file = TrovaPercorso(percorso);
    if (!file.isEmpty())
        LeggeFileTesto(file, testo);
    return testo;
}

// The mode question: the common message box with its choice frame. Returns 0 (editable),
// 1 (read-only) or -1 (cancelled).
int DomandaModoApertura(const QString& testo)
{
    frmSoloHelp domanda;
    domanda.ImpostaScelta(QStringLiteral("APRE IL COMPUTO CHIAMATO"), QStringLiteral("... come   A T T I V O"),
                          QStringLiteral("... in Solo Lettura"));
    if (domanda.ImpostaHelp(testo, frmSoloHelp::OkAnnulla) == frmSoloHelp::Annullato)
        return -1;
    return domanda.Scelta() == 1 ? 1 : 0;
}

} // namespace

bool FormatoMoltoVecchio(const QString& testo)
{
    return testo.contains(Segno::Marcatore) && !testo.contains(QString(3, Segno::Titolo));
}

bool CapitoloSpecialeDoppio(const QString& testo, bool sal)
{
    const QString titolo = QString(sal ? Parola::OneriSicurezza : Parola::LavoriACorpo);
    const QString compatto = titolo + Spina;
    const QString esteso = titolo.leftJustified(56) + Spina;
    qsizetype p = testo.indexOf(compatto, 0, Qt::CaseInsensitive);
    if (p < 0)
        p = testo.indexOf(esteso, 0, Qt::CaseInsensitive);
    if (p < 0)
        return false;
    return testo.indexOf(esteso, p + 57, Qt::CaseSensitive) >= 0;
}

void VerificaIntegrita(bool& rifiutato)
{
    const QString percorso = PercorsoComputo();
    if (!CapitoloSpecialeDoppio(TestoFileComputo(percorso), NumeroSal(percorso) != 0))
        return;
    Avvisa(nullptr,
           QStringLiteral("Il file è stato manomesso utilizzando un programma diverso da Velmiran.\n"
                          "E' necessario operare allo stesso modo per rimetterlo a posto, altrimenti non "
                          "potrà essere caricato."));
    rifiutato = true;
}

QString TestoModoApertura()
{
    return QStringLiteral("Il Programma consente di aprire più computi ma di operare solo su uno di essi, che viene "
                          "perciò definito \"Computo Attivo\".\n"
                          "Gli altri, invece, sono disponibili in modalità \"Solo Lettura\", ma con possibilità di "
                          "selezionare blocchi di dati, per poterli copiare ed incollarli dove meglio si crede.\n"
                          "Il Computo ora attivo è: \"%1\",  e può essere sostituito da quello chiamato.\n"
                          "\n"
                          "ANNULLARE\n"
                          "oppure SELEZIONARE l'opzione desiderata e scegliere O.K.")
        .arg(DidascaliaComputo(1));
}

void ChiedeModoApertura(int& risposta)
{
    if (SlotCorrente == 0) {
        risposta = 0;
        return;
    }
    if (!ModoParcella) {
        const int scelta = DomandaModoApertura(TestoModoApertura());
        if (scelta == -1) {
            risposta = -1;
            return;
        }
        if (scelta == 1) {
            if (PostiInUso() >= 9) {
                Avvisa(nullptr,
                       QStringLiteral("Operazione annullata. Il programma consente di caricare solamente il "
                                      "computo attivo + 8 computi in Solo Lettura."));
                risposta = -1;
            } else {
                risposta = 1;
            }
            return;
        }
    }

    // The new bill replaces the editable one: slot 1's window closes first (it asks about
    // unsaved changes and may cancel).
    const QString nuovo = PercorsoCorrente;
    SlotCorrente = 1;
    bool annullato = false;
    {
        ConservaModoScambio conserva;
        ModoScambio = Modo::Fostrena;
        if (QWidget* finestra = WidgetDelPosto(1)) {
            const bool chiusa = finestra->close();
            annullato = !chiusa || ModoScambio == Modo::Annulla;
        }
    }
    if (annullato) {
        PercorsoCorrente = nuovo;
        risposta = -1;
        return;
    }
    if (QWidget* finestra = WidgetDelPosto(1))
        finestra->deleteLater();
    FinestreComputo(1) = nullptr;
    StatiComputo(1).Libero = 0;
    Avvisa(nullptr, QStringLiteral("Il computo attivo sarà:\n") + nuovo);
    PercorsoCorrente = nuovo;
    PosizioniComputo(1, 0) = 1;
    PosizioniComputo(1, 1) = 1;
    risposta = 0;
}

void ApreComputo(QString& percorso)
{
    if (SlotCorrente > 0) {
        if (FinestraComputo* finestra = FinestraDelPosto(SlotCorrente))
            finestra->Salvarigo(-1);
    }
    if (percorso.isEmpty()) {
        if (ModoScambio == Modo::Recente) {
            percorso = PercorsoCorrente;
        } else {
            if (ModoScambio != Modo::ListaRecenti)
                ModoScambio = Modo::Apre;
            if (Servizi().MostraGestioneFile)
                Servizi().MostraGestioneFile();
            else
                ModoScambio.clear();
            if (ModoScambio == Modo::Raffronto)
                return;
            if (ModoScambio.isEmpty()) {
                percorso.clear();
                ModoScambio = Modo::Computo;
                return;
            }
            percorso = ModoScambio;
        }
    }
    percorso = NormalizzaPercorso(percorso);
    // A save of the folder cut short is finished before the bill is looked at; what cannot be
    // finished the worksheet reports when it reads the bill.
    RiprendeCartellaComputo(percorso);

    // When nothing opens, the current bill's values come back: a later "Salva" must never
    // write the shown bill over the file that was refused.
    const int slotIniziale = SlotCorrente;
    auto nienteAperto = [&] {
        percorso.clear();
        SlotCorrente = slotIniziale;
        PercorsoCorrente = SlotCorrente > 0 ? DidascaliaComputo(SlotCorrente) : QString();
    };

    if (FormatoMoltoVecchio(TestoFileComputo(percorso))) {
        Avvisa(nullptr,
               QStringLiteral("Il Computo che si vuole aprire è stato creato con un versione molto vecchia del "
                              "Programma.    \nPer recuperarlo occorre contattare il fornitore."));
        nienteAperto();
        return;
    }
    PercorsoCorrente = percorso;

    bool rifiutato = false;
    VerificaIntegrita(rifiutato);
    if (rifiutato) {
        nienteAperto();
        return;
    }

    int risposta = 0;
    ChiedeModoApertura(risposta);
    if (risposta == -1) {
        ModoScambio = Modo::Annulla;
        nienteAperto();
        return;
    }
    // Only the editable bill is written to: a bill opened read-only keeps its attributes.
    if (risposta == 0)
        ToglieSoloLettura(TrovaPercorso(percorso));
    if (SlotCorrente == 0)
        SlotCorrente = 1;
    if (risposta == 1) {
        SlotCorrente = NuovoPosto();
        ImpostaDidascaliaComputo(SlotCorrente, percorso + SuffissoSoloLettura);
    } else {
        StatiComputo(1).Libero = 0;
        ImpostaDidascaliaComputo(1, percorso);
    }
}

void ControllaSoloLettura(QString& testo)
{
    for (int s = 2; s <= NumeroPosti(); ++s) {
        if (StatiComputo(s).Libero != -1) {
            Avvisa(nullptr,
                   testo == QLatin1String("/")
                       ? QStringLiteral("Per eseguire l'operazione di trascinamento del Testo dell'Articolo "
                                        "Corrente, occorre scaricare i Computi in SolaLettura.")
                       : QStringLiteral("Per spostare il Testo dell'Articolo Corrente dalla posizione attuale, "
                                        "occorre scaricare i Computi in SolaLettura."));
            testo.clear();
            return;
        }
    }
}

QString TestoNoteApertura(const QString& extra)
{
    QString testo;
    if (!extra.isEmpty())
        testo = extra + QStringLiteral("\n\n");
    testo += QStringLiteral("NOTE sull'APERTURA dei COMPUTI\n") + QString(74, QLatin1Char('-')) + QLatin1Char('\n');
    testo += QStringLiteral(
        "Quando si inseriscono Articoli, questi vengono prelevati dalla loro tariffa di appartenenza e, "
        "successivamente, salvati nel File-Computo creato dal Programma. Ciò consente di velocizzare notevolmente le "
        "operazioni di apertura di un computo (specialmente se è di notevoli dimensioni) in quanto, alle successive "
        "chiamate, gli articoli vengono prelevati non più dagli archivi, ma direttamente dal file..\n"
        "Queste precisazioni diventano importanti nel momento in cui, per qualsiasi motivo, si vanno a modificare i "
        "dati degli articoli nelle tariffe (siano esse ufficiali che utenti), e nei casi in cui le modifiche "
        "riguardano articoli già inseriti in qualsiasi computo presente in archivio o importato.\n"
        "Poichè, per ovvi motivi, non è possibile aggiornare automaticamente tutti i computi interessati, per farlo "
        "occorre richiamare gli articoli dalla Tariffa di appartenenza.\n"
        "Ciò è possibile:\n"
        "1) dalla Finestra di dialogo \"Apre Computi - Crea Computi/Lavori - Progetto di Riferimento\";\n"
        "2) dalla Finestra di dialogo \"Lista Recenti\";\n"
        "3) Direttamente dal \"Foglio di Lavoro\", lanciando la procedura \"Rilegge gli Articoli da Tariffe\" dal "
        "menù \"Strumenti\" del Foglio di Lavoro, e SALVARE.");
    return testo;
}

void MostraNoteApertura(const QString& extra)
{
    ImpostaHelp(TestoNoteApertura(extra), frmSoloHelp::SoloOk);
}
