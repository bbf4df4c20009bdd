#pragma once
// The lump-sum works ("Corpi d'Opera") a progress statement accounts in its special chapter:
// the check of that chapter against the archive of the bill of reference, and the articles of
// that archive as rich text.

#include <QString>
#include <QStringList>

class DatiFoglio;
class TabellaVoci;

inline const QString CorpiNonCorrispondenti = QStringLiteral(
    "I Corpi d'Opera contabilizzati in questo SAL non corrispondono, in toto o in parte, a quelli creati nel "
    "progetto o nella variante di riferimento.\r\n"
    "Il Capitolo per la contabilità dei Corpi d'Opera non potrà, perciò, essere salvato: il computo resta "
    "aperto com'è, ma non verrà scritto sul suo file, per non perdere le percentuali digitate.\r\n"
    "Rieseguire, se necessario, la procedura per l'inserimento del Capitolo Speciale predisposto per la loro "
    "contabilità.");

struct EsitoCorpi {
    bool corrisponde = true;
    QStringList mancanti; // codes not found in the archive
    QString messaggio;    // for the user, "" when everything matches
};

// Every code row of chapter k must find its article in the archive (a rich-text or plain
// price archive; a missing file holds nothing). When one does not, the chapter and its
// items stay as they are and the bill is kept from being saved over its file
// (FileComputoDanneggiato), so nothing typed is lost.
EsitoCorpi VerificaCapitoloCorpi(DatiFoglio& foglio, const TabellaVoci& voci, int k, const QString& archivio);

// Appends one lump-sum work to the rich text of the archive being built (the document is
// started when testo is empty). incidenze: labour and safety, each "000.00" (the form of
// IncidenzeArticolo); importo: the work's amount as a number text with "." decimals. The code
// and the description are data: the price marks "¨" and "œ" are dropped from them, and a line
// that would open an incidences block gets a blank before it, so each work stays one article.
void TestoArticoloCorpo(QString& testo, const QString& incidenze, const QString& importo, const QString& codice,
                        const QString& descrizione);
// Ends the archive's rich text: its last paragraph end becomes the end of the document.
void ChiudeArchivioCorpi(QString& testo);
