#pragma once
// The quantity of another article taken into a measurement row ("Quantità di cui al
// Numero"): the reference row written at the cursor or the article of a reference row
// replaced, each refused with its message when the choice would point to a missing or later
// article, to the article itself or close a loop.

#include <QString>

class MotoreComputo;

// The choice as the summary view answers it: "chapter/number". False for any other answer (a
// cancel).
bool LeggeSceltaRiferimento(const QString& risposta, int& capitolo, int& numero);

struct EsitoQuantitaVoce {
    int rigo = 0;           // the reference row written (0 when refused)
    QString rifiuto;        // the message for the user when refused
    bool circolare = false; // refused because it would close a loop: the choice is offered again
};

// A new reference row at row r of chapter k for the article the row belongs to, taking the
// quantity of article numero (as shown), of its own chapter whatever the choice said; the register, the calling
// article's quantity, the references that copy it and the running amounts follow.
EsitoQuantitaVoce InserisceQuantitaVoce(MotoreComputo& m, int k, int r, int numero);
// The reference row r of chapter k pointed at article numero instead; its
// equal parts and the rest of the row stay; the quantities follow as for a new one.
EsitoQuantitaVoce SostituisceQuantitaVoce(MotoreComputo& m, int k, int r, int numero);

namespace MessaggiQuantitaVoce {
inline const QString ArticoloNonValido = QStringLiteral(
    "L'articolo n.%1 non esiste nel computo o appartiene ad un capitolo successivo: il riferimento non è stato "
    "inserito.");
inline const QString StessoArticolo =
    QStringLiteral("Un articolo non può fare riferimento alla propria quantità: il riferimento non è stato inserito.");
inline const QString OpzioniRigo = QStringLiteral(
    "Opzioni disponibili:\r\n- DoppioClic per sostituire il riferimento\r\n- utilizzare il pulsante a sinistra "
    "\"lstQ\" per la lista degli articoli chiamanti e i riferimenti");
inline const QString SoloLetturaPannello = QStringLiteral("Operazione non consentita per un computo in Solo Lettura.");
inline const QString TitoloPannello = QStringLiteral("Riferimenti a Quantità di altri Articoli");
inline const QString AiutoLista = QStringLiteral(
    "L'Etichetta \"=====\" INDICA che i Riferimenti SONO AGGIORNATI. \r\nFare DoppioClic sulle celle Codici per "
    "selezionare nel computo.");
inline const QString ListaVuota = QStringLiteral(
    "Questo Capitolo non contiene Articoli con quantità che fanno riferimento ad altri Articoli\r\nPer inserire "
    "Quantità di Riferimento utilizzare il pulsante \"Q\" nella barra verticale a sinistra del Foglio di Lavoro.");
inline const QString AiutoPannello = QStringLiteral(
    "AGGIORNAMENTO RIFERIMENTI\r\nIl programma esegue l'aggiornamento delle Quantità di Riferimento, IN MODO "
    "AUTOMATICO, ad ogni modifica del totale.\r\nRiferimenti incrociati, almeno quelli più evidenti, che "
    "renderebbero impossibile pareggiare le quantità in gioco, non vengono accettati.\r\nIl Programma, ad ogni "
    "verifica ripassa le quantità collegate e le aggiorna. In genere è sufficiente un ciclo per il pareggio, ma ne "
    "viene eseguito sempre uno in più per la verifica finale.\r\nSe dopo i 3 cicli (impostazione predefinita) non "
    "tutte le quantità risultano eguali (condizione evidenziata con la stringa \"=====\") c'è "
    "l'avvertimento.\r\nIn tal caso occorre o rimuovere i riferimenti anomali oppure RITENTARE "
    "MANUALMENTE.\r\nNel caso di riferimenti incrociati non impossibili, e ad essi non si vuole rinunciare pur "
    "richiedendo più di 3 Cicli per il pareggio, per non ricorrere all'aggiornamento manuale si può modificare il "
    "numero dei cicli utilizzando le freccette. Si avverte, in tal caso, che il programma potrebbe subire dei "
    "rallentamenti. Verificare e regolarsi di conseguenza.\r\n\r\nIl pulsante \"R\" ripristina la posizione "
    "originaria della finestra \"Riferimenti\".");
// The help of the find panel, which shares the floating panel with the references.
inline const QString AiutoTrova = QStringLiteral(
    "Questa procedura può essere attivata anche con il Comando \"Control\"+\"F\".\r\nIn tal caso nella casella di "
    "testo verrà scritta o la parola sotto cursore oppure il codice dell'articolo corrente se il cursore è "
    "posizionato sul Rigo Codice.\r\n\r\nLa ricerca può essere attivata sia facendo Click sul Tasto \"Trova\" eche "
    "con la pressione del Tasto Funzione \"F3\". Si fa presente che il tasto \"F3\" è utilizzabile anche se la "
    "procedura \"Cerca Testo\" non è visibile.\r\n\r\nIl pulsante \"R\" ripristina la posizione originaria della "
    "finestra \"Cerca Testo\".");
} // namespace MessaggiQuantitaVoce
