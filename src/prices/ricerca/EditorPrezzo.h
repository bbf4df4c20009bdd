#pragma once
// The price article editor without its window: the archive kinds and what each allows, the
// free new-price numbers, the duplicate-code check, the currency switch of the price texts,
// the four parts of an article and their writing into an archive text (CR LF, as the pane
// keeps it) or into an official tariff's side files, the change of an internal price
// recorded for the bills (refused when a progress statement uses it), and the sheet rows
// of an internal price whose unit becomes or stops being "Acorpo".

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

class DatiFoglio;
class TabellaVoci;

// The archive being edited, from TariffaCorrente.
enum class TipoArchivioEditor {
    SenzaCodice,      // "": a price without code, handed back to the worksheet
    PrezziInterni,    // "0_In1" / "0_In2" of the work
    CorpiDopera,      // "_CdO": only the contract price and the incidences
    Analisi,          // "A": an analysis archive
    TariffaUtente,    // "§…"
    TariffaUfficiale, // short text and incidences go to the side files
};
TipoArchivioEditor TipoArchivioDa(const QString& tariffa);
// The project and contract prices both kept ("prezzo/contratto").
bool DuePrezzi(TipoArchivioEditor tipo);
// "Analisi Prezzo" and "Azzera Analisi" offered.
bool AnalisiConsentita(TipoArchivioEditor tipo);
// The unit "Acorpo" may be chosen.
bool ACorpoConsentito(TipoArchivioEditor tipo);

namespace TestiEditorPrezzo {
inline const QString Incompleti = QStringLiteral("Per uscire i dati devono essere completi.\r\n");
inline const QString MancaCodice = QStringLiteral("Manca il Codice.");
inline const QString MancaUnita = QStringLiteral("Manca l'Unità di Misura");
inline const QString MancaPrezzo = QStringLiteral("Il prezzo unitario deve essere > 0");
inline const QString CodiceDoppio = QStringLiteral("Esiste già in archivio un articolo con queso nome");
inline const QString NpAssegnato = QStringLiteral("E' stato già assegnato un NP da Tarifa con questo numero.");
inline const QString ACorpoRiservato = QStringLiteral(
    "L'Unità di Misura \"A Corpo\", scritta \"Acorpo\" e gestita in modo particolare dal Programma, è riservata ai "
    "\"Prezzi Interni\" e ai Prezzi \"Senza Codice\".");
inline const QString UsatoNeiSal = QStringLiteral(
    "Impossibile modificare un articolo già utilizzato in uno o più SAL presenti nel lavoro corrente.\r\n"
    "Ripristinare i dati originari oppure uscire dalla procedura con il comando \"Annulla\".");
} // namespace TestiEditorPrezzo

// ---- New-price numbers.

// A code "Np" and one to three digits of a number from 1 to 999 (any letter case, blanks
// after "np" trimmed): its number, else 0.
int NumeroNuovoPrezzo(const QString& codice);
// The free codes "Np001" … "Np999", ascending: the numbers given by the bill's corrected
// articles (ListaCorretti: the data lines, field 2) and the Np codes of the internal prices
// text are taken. With no bill open the caller passes nothing and gets every number.
QStringList ElencaNumeriNP(const QStringList& listaCorretti, const QString& testoInterni);

// The code trimmed when it may be given to the article, "" (and the message) when it is the
// code of another article of the archive (ignoring case and outer blanks) or an Np number
// that is not free. Only a number of the free list is accepted as a new-price code.
QString ControllaCodiceDoppio(const QString& codice, const QStringList& codiciArchivio, const QStringList& elencoNP,
                              Messaggi& messaggi);

// ---- Prices.

// A displayed price in another currency: read back (CompattaLire), multiplied by fattore and
// shown with Formatta in valuta ("" for zero).
QString ConvertePrezzoEditor(const QString& testo, double fattore, const QString& valuta, int decimaliImporti);
// The factor from one currency word to the other (1 when equal).
double FattoreCambio(const QString& da, const QString& a);
// The price field of the header: each displayed price read back into a number text; a "%"
// article's texts taken as they are; "progetto/contratto" when both are kept.
QString CampoPrezzo(const QString& prezzo, const QString& contratto, bool percento, bool duePrezzi);

// ---- The article and the archive text.

struct ArticoloEditor {
    QString intestazione; // "Art. " code " " unit "¨" price field
    QString esteso;
    QString incidenze; // "«Manodopera=…% Sicurezza=…%" [CR LF analysis] "»"
    QString ridotto;
};

// The four parts: an empty code becomes the character of code 1; the texts right-trimmed
// without leading and trailing line breaks; a percentage of value 0 written "0.00".
ArticoloEditor ComponeArticoloEditor(const QString& codice, const QString& unita, const QString& campoPrezzo,
                                     const QString& esteso, const QString& manodopera, const QString& sicurezza,
                                     const QString& testoAnalisi, const QString& ridotto);

// A new article at the end of the text (trailing line breaks removed first, then CR LF and
// the four parts joined by CR LF).
void AccodaArticoloEditor(QString& testo, const ArticoloEditor& articolo);
// The article found by its opening code rewritten in place: long text, then (unless
// soloEsteso, for an official tariff whose short text and incidences live in side files)
// incidence block and short text, last the header line. False when the code is not found.
bool SostituisceArticoloEditor(QString& testo, const QString& codiceIniziale, const ArticoloEditor& articolo,
                               bool soloEsteso);

// The official tariff's side files for the code: the short text into "0_Ridotti" ("/" when
// empty, which removes the entry) and "labour/safety" into "0_Incidenze" (a zero side left
// empty, "/" removing the entry). False when a file could not be written (said in messaggi).
bool ScriveLateraliTariffa(const QString& codice, const QString& ridotto, const QString& manodopera,
                           const QString& sicurezza, Messaggi& messaggi);

// The archive text rebuilt with its articles in code order (ignoring case, stable); text
// before the first header line stays first. Each block cleaned of trailing line breaks.
QString RiordinaArchivio(const QString& testo);

// ---- Bills of the work.

// The values an internal price is compared by.
struct ValoriPrezzo {
    QString codice, unita, esteso, ridotto, prezzo, contratto;
    double manodopera = 0, sicurezza = 0;
    QString analisi;
};

// Whether a progress statement of the work folder ("sal_??" with its "_Prz") holds the
// internal price codice. A companion that cannot be read is said in messaggi and skipped.
bool UsatoNeiSal(const QString& cartellaLavoro, const QString& codice, Messaggi& messaggi);

// The check and the record for the bills of an internal price changed in "modifica" with a
// bill open: -2 nothing changed (close as cancelled); -1 refused, a progress statement uses
// it (the message in messaggi; -2 instead when fuoriSchermo), also when no change table was
// prepared; 0 go on writing, with the change row of its pair in tabella (when it has one)
// holding the changed values. prezzi in display form, read back unless percento.
int AggiornaComputi(const ValoriPrezzo& iniziali, const ValoriPrezzo& attuali, bool percento, TabellaVoci* tabella,
                    const QString& cartellaLavoro, bool fuoriSchermo, Messaggi& messaggi);

// The change table of internal prices the worksheet prepared for the price-list window (the
// extra item table made after the slots' tables); nullptr when it prepared none.
TabellaVoci* TabellaPrezziInterniModificati();

// The pairs of rows the change table holds for the internal prices of an archive text
// (first row the article as it is, second row for its changes), filled only when the table
// holds its header alone.
void RiportaPrezziInterni(const QString& testoArchivio, TabellaVoci& tabella);
// The row of the pair of codice that receives the changes (first or second code of a pair
// matching), -1 when none.
int RigaModificaPrezzo(const TabellaVoci& tabella, const QString& codice);

// The sheet rows of the bill's items of the internal price codice: the row after each code
// row becomes the lump-sum price row, or (when it is one) a measurement row again with the
// unit in its sixth cell. How many rows changed.
int CommutaRigoACorpo(DatiFoglio& foglio, const TabellaVoci& voci, const QString& codice, const QString& unita);
