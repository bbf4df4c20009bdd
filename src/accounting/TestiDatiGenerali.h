/*
 * Holds the Italian wording of the general-data window and its certificate page as shared
 * constants, with no logic of its own. Some are complete messages, others are fragments whose
 * leading or trailing spaces and line breaks let them be joined into longer sentences. Those
 * blanks are part of the text, so trimming them changes what the joined message looks like.
 */
#pragma once
// The texts of the general-data window and of its certificate page.

#include <QString>

namespace TestiDGL {
// As inline variables these exist once in the whole program, however many sources include the
// header; QStringLiteral lays out the characters at compile time.
inline const QString Didascalia = QStringLiteral("Dati Generali del Lavoro");
inline const QString DidascaliaCertificato = QStringLiteral("Certificato di Pagamento");
inline const QString DidascaliaLibero = QStringLiteral("Digitazione libera di un Certificato di Pagamento");
inline const QString SchedaContratto = QStringLiteral("Ente, Lavori e Contratto");
inline const QString SchedaTempi = QStringLiteral("Tempi Contrattuali");
// Same wording as DidascaliaCertificato but a separate constant, so a change to one does not reach
// the other.
inline const QString SchedaCertificato = QStringLiteral("Certificato di Pagamento");

inline const QString AttoSottomissione = QStringLiteral("ATTO di\nSottomissione\n??\?->");
// Accented letters stand directly in the literals, so the file must be read as UTF-8 by the
// compiler.
inline const QString PiuAtti = QStringLiteral("In caso di più atti aggiuntivi digitare i dati dell'ultimo.");
inline const QString TipoGara = QStringLiteral("Tipo di Gara");
inline const QString RibassoAumento = QStringLiteral("Ribasso o Aumento Contrattuale");
inline const QString NotaImportoContratto = QStringLiteral("Importo Contrattuale (compresi Oneri di Sicurezza)");
inline const QString NotaImportoCorpo = QStringLiteral("di cui per Lavori a Corpo");
inline const QString NotaOfferta = QStringLiteral(
    "Nella Gara ad Offerta Prezzi Unitari l'Importo Contrattuale è quello dell'offerta, compresi gli Oneri di "
    "Sicurezza; i Prezzi Unitari Offerti si assegnano nel Progetto di Riferimento con la procedura \"Gestione "
    "Prezzi\" dal Foglio di Lavoro.");
// Starts with a line break, which leaves a blank first line when the text is shown by itself.
inline const QString AvvisoRibassoNullo = QStringLiteral(
    "\nSi ricorda che  i Prezzi Unitari Offerti possono essere assegnati solamente in fase di Progetto o di "
    "Variante, attivando la procedura \"Gestione Prezzi\" dal Foglio di Lavoro.\n\nATTENZIONE\nCon questa opzione "
    "gli oneri di Sicurezza, anche se >0, vengono ignorati");
inline const QString Incrementi = QStringLiteral("Incrementi Globali sui Prezzi Unitari");
inline const QString Professionisti =
    QStringLiteral("Lista dei Professionisti interessati\nIntestazioni Pagina Computo: In testa e a Piè di Pagina");
inline const QString OneriSicurezza = QStringLiteral("Gestione ONERI di SICUREZZA  e  COSTO MANO d'OPERA");
// The closing space separates whatever is appended.
inline const QString ComputoRiferimento = QStringLiteral("Il Computo di Riferimento è ");
inline const QString OneriSoloProgetto =
    QStringLiteral("Opzione disponibile solamente per computi di Progetto o di Variante.");
inline const QString OneriOffertaPrezzi = QStringLiteral(
    "Nel caso di \"Gara ad Offerta Prezzi\" i costi \"Sicurezza\" e \"Mano d'Opera\" non possono essere modificati "
    "perchè restano validi quelli già definiti in fase di Computo di Progetto");
inline const QString PenaleNonDigitabile =
    QStringLiteral("Questo importo và digitato solo nella procedura di stampa del Capitolato Speciale d'Appalto.");

// Dates and suspensions.
inline const QString ConsegnaLavori = QStringLiteral("Consegna Lavori");
inline const QString InizioLavori = QStringLiteral("Inizio Lavori");
// In a Qt button or menu text the ampersand marks the shortcut letter, here G, and is not
// displayed; EliminaSospensione uses E, so the two do not clash.
inline const QString AggiungeSospensione = QStringLiteral("a&Ggiungi Sospensione");
inline const QString EliminaSospensione = QStringLiteral("&Elimina   Sospensione");
// The leading spaces here and the trailing ones in Riprese are padding inside the text itself.
inline const QString Sospensioni = QStringLiteral("     SOSPENSIONI");
inline const QString Riprese = QStringLiteral("R I P R E S E      ");
inline const QString SelezionaDaEliminare =
    QStringLiteral("Selezionare il rigo Sospensione/Ripresa che si vuole eliminare");
inline const QString SelezionaDaEditare = QStringLiteral("Selezionare il rigo Sospensione/Ripresa da editare");
inline const QString SelezionaVerbale = QStringLiteral("Selezionare rigo Sospensione/Ripresa.");
inline const QString VerbaleConsegna = QStringLiteral("Verbale di CONSEGNA");
inline const QString VerbaleSospensione = QStringLiteral("Verbale di Sospensione");
inline const QString VerbaleRipresa = QStringLiteral("Verbale di Ripresa");

// Certificate page.
inline const QString ListaSal = QStringLiteral(" Stati di Avanzamento dei Lavori ");
inline const QString LavoriAlSal = QStringLiteral("Lavori a tutto il SAL n°");
inline const QString EditaImporto = QStringLiteral("Edita Importo");
inline const QString PromptImporto =
    QStringLiteral("\nINSERIRE O MODIFICARE L'IMPORTO RELATIVO ALLA CASELLA SELEZIONATA");
inline const QString EditaPercentuale = QStringLiteral("Edita Percentuale");
inline const QString PromptPercentuale = QStringLiteral("\nDIGITARE IL VALORE PERCENTUALE.\n");
// States the sign convention for the percentage: -12.5 is a rebate, 12.5 an increase.
inline const QString PromptRibasso =
    QStringLiteral("In caso di RIBASSO il valore inserito deve essere preceduto dal segno \"meno\".");
// The recovered advance is already inside the retentions, so in the formula of InfoResto it must
// not be subtracted a second time.
inline const QString InfoRitenute =
    QStringLiteral("Il Totale delle Ritenute comprende anche il Recupero della eventuale Anticipazione");
// This only describes the sum, for example (1000 + 50) - 200 = 850; a change to the calculation
// has to be carried into this wording by hand.
inline const QString InfoResto =
    QStringLiteral("L'ammontare netto è dato da:\n(Totale Netto + Recupero Ribasso Sicurezza) - Totale Ritenute");
// Opening of a sentence that continues with either InfoBaseVariante or InfoBaseProgetto and can
// close with InfoBaseDettagli, which begins on a new line.
inline const QString InfoBase = QStringLiteral("E' il valore assegnato ");
inline const QString InfoBaseVariante = QStringLiteral("nella Variante di Riferimento ");
inline const QString InfoBaseProgetto = QStringLiteral("nel Progetto di Riferimento ");
inline const QString InfoBaseDettagli =
    QStringLiteral("\nPer i dettagli aprire questo computo e visualizzare i \"Dati Generali\".");
inline const QString ConfermaAnnulla =
    QStringLiteral("Sicuro di volere annullare TUTTE le modifiche apportate dall'ultimo salvataggio (se eseguito) ?");
// Reads on grammatically with DelleModificheSal, with or without DiQuestiDati in between.
inline const QString StampaRichiedeSalvataggio = QStringLiteral("La stampa del Certificato richiede il Salvataggio ");
inline const QString DiQuestiDati = QStringLiteral(" di questi dati e ");
inline const QString DelleModificheSal = QStringLiteral("delle modifiche apportate al SAL in corso.");
// A whole sentence, unlike the three fragments above it.
inline const QString SalvataggioRichiedeSal = QStringLiteral(
    "Il Salvataggio di questi dati richiede anche il salvataggio delle modifiche apportate al SAL in corso.");
// The leading line break puts the question on its own line below the message it follows.
inline const QString ProcedereComunque = QStringLiteral("\nProcedere comunque ?");
// A bare token, not wording for the user, so it stays out of any rewording of the texts.
inline const QString CopiaSicurezza = QStringLiteral("00_dgl");
} // namespace TestiDGL
