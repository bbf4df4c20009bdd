#pragma once
// Copying a grouping of a bill into another purpose ("_Gpp", "_Sic", "_Crn") before it is
// opened, or deleting it to start anew: the list the copy dialog offers, the conversion of the
// rows to the target's purpose, and the safe replacement of the target (the old grouping kept
// in a backup until the new one is written). No window here.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

// The purposes that copy into one another, in the dialog's order.
QStringList ScopiCopiabili();
// "Raggruppamento Lavori a Misura per Capitolato" … ("" for another suffix).
QString DescrizioneGruppo(const QString& suffisso);
QString SuffissoDaDescrizione(const QString& descrizione);
// The grouping file of the bill's path (without the read-only mark) and a suffix.
QString FileGruppo(const QString& percorsoComputo, const QString& suffisso);
// The backup of the grouping being replaced ("Zarvidoprova" in the data folder's "Temp").
QString CopiaRiservaRaggruppamento();

// What the copy dialog shows for the grouping about to be opened (CaricaGruppi).
struct StatoCopiaGruppi {
    QString scopo;       // the suffix about to be opened
    QString descrizione; // its description
    QString stato;       // "QUESTO FILE E' STATO GIA' CREATO" or "IL FILE NON E' STATO ANCORA CREATO"
    bool eliminaVisibile = false;
    bool fileEsiste = false;
    QStringList altri; // descriptions of the other groupings of the bill that exist
    // The dialog is shown only when there is something to copy or to delete.
    bool DaMostrare() const { return !altri.isEmpty() || fileEsiste; }
};
// testo ends with the suffix ("_Crn", or a longer mode word). A bill open read-only offers
// nothing: none of its groupings may be replaced from here.
StatoCopiaGruppi CaricaGruppi(const QString& percorsoComputo, const QString& testo, bool soloLettura = false);

// The source grouping converted to the target's purpose (the target's suffix is the last four
// characters of scopoDestinazione): new header, calculation data emptied, period cells dropped,
// a schedule target with 4 months of 5 parts, empty periods, its closing row and the workers
// marker; a safety source loses the incidence prefix of its descriptions and the incidence data
// of its items. False, with the message, when the source is damaged or cannot be read: the
// lines are then not to be written.
bool ConverteRighe(const QStringList& sorgente, const QString& scopoSorgente, const QString& scopoDestinazione,
                   QStringList& destinazione, Messaggi& messaggi);
// The conversion file to file; the target is written whole or left as it was. The notice
// about lump-sum parts follows (for a "_Gpp" source or target).
bool ConverteRaggruppamento(const QString& sorgente, const QString& destinazione, const QString& scopoDestinazione,
                            Messaggi& messaggi);

// "O.K." after a copy was chosen: the target's old content saved as the backup first (no
// backup, no copy), then the conversion; the backup goes when done. False with the message.
bool EseguiCopiaGruppo(const QString& sorgente, const QString& destinazione, const QString& scopoDestinazione,
                       Messaggi& messaggi);
// "O.K." after the deletion was chosen: the grouping file removed (the opener then builds a
// new list). False with the message when it could not be removed.
bool EliminaGruppo(const QString& destinazione, Messaggi& messaggi);

namespace MessaggiCopiaGruppi {
inline const QString GiaCreato = QStringLiteral("QUESTO FILE E' STATO GIA' CREATO");
inline const QString NonCreato = QStringLiteral("IL FILE NON E' STATO ANCORA CREATO");
inline const QString Azzerato = QStringLiteral("File AZZERATO");
inline const QString CopiatoDa = QStringLiteral("File COPIATO da: ");
inline const QString NessunArchivio = QStringLiteral("Nessun Archivio Selezionato");
inline const QString LinkElimina = QStringLiteral("Clic QUI se lo si vuole eliminare per impostare tutto Ex Novo");
inline const QString LinkCopia =
    QStringLiteral("CLIC QUI per COPIARE il contenuto dell'archivio esistente selezionato\r\nNEL FILE CORRENTE");
inline const QString ConfermaAzzera = QStringLiteral("Sicuro di voler cancellare e reimpostare tutto \"ex novo\" ?");
inline const QString Danneggiato = QStringLiteral(
    "Impossibile eseguire l'operazione perchè il raggruppamento che si vuole copiare risulta danneggiato.");
inline const QString AvvisoSorgenteGpp =
    QStringLiteral("Attenzione !!  Se il Computo contiene anche Voci di Computo Componenti \"Corpi d'Opera\" l'utente "
                   "dovrà attivare la procedura \"Carica Importi da Computo\" per completare il raggruppamento "
                   "richiesto.");
inline const QString AvvisoDestinazioneGpp =
    QStringLiteral("Attenzione !!  Se il raggruppamento copiato contiene anche Voci di Computo Componenti \"Corpi "
                   "d'Opera\" l'utente dovrà attivare la procedura \"Carica Importi da Computo\" per scaricarli.");
QString ConfermaSostituisce(const QString& descrizioneSorgente);
QString RiservaNonRiuscita(const QString& causa);
} // namespace MessaggiCopiaGruppi
