#pragma once
// Archive texts of prices: the article record (header line, long text, incidence block,
// short text) as every reader and writer of group files, internal prices, lump-sum works
// and analysis archives sees it. Texts are the plain text of the archive, CR LF breaks.

#include "core/Vocabolario.h"

#include <QHash>
#include <QList>
#include <QString>

// One article of an archive text. The header line is kept as written, so a record read
// and written back keeps its bytes; codice, unita and prezzo are read from it.
struct BloccoArticolo {
    QString intestazione; // "Art. " code " " unit "¨" price
    QString testoEsteso;  // long text, its lines joined by CR LF
    bool haIncidenze = true;
    QString incidenze;         // inside "«" "»": "Manodopera=x% Sicurezza=y%" [CR LF TestoAnalisi]
    bool haRigoRidotto = true; // the short-text part follows the block on its own line
    QString testoRidotto;      // short text

    QString Codice() const;
    QString Unita() const;
    QString Prezzo() const;
};

// An archive text split into its records; text before the first header line is kept.
struct ArchivioArticoli {
    QString preambolo;
    QList<BloccoArticolo> articoli;
    bool acapoFinale = true;
};

// "Art. " + code + " " + unit + "¨" + price, as the program's writers compose it.
QString IntestazioneArticolo(const QString& codice, const QString& unita, const QString& prezzo);
// Header of a lump-sum work: the unit "%%" after two blanks, the amount on both sides of "/".
QString IntestazioneCorpoDopera(const QString& codice, const QString& importo);

// Splits a header line (or a text beginning with one) into code, unit and price.
// Without "¨" or "œ" the code is "" and unita and prezzo keep what they held.
QString SeparaCodice(const QString& testo, QString& unita, QString& prezzo);

// The incidence line "Manodopera=x% Sicurezza=y%"; an empty or zero value is written "0.00".
QString RigoIncidenze(const QString& manodopera, const QString& sicurezza);
// The whole block with "«" and "»"; the analysis, when given, follows the first line.
QString BloccoIncidenze(const QString& manodopera, const QString& sicurezza, const QString& testoAnalisi = QString());
// A percentage as stored in IncidenzeArticolo: "000.00", "." decimals, half away from zero.
QString FormattaIncidenza(double valore);
// The values of the "name=value%" pairs of a block's first line, each as "000.00", joined:
// "«Manodopera=25% Sicurezza=3.5%»" gives "025.00003.50". The block "«»" gives "".
QString IncidenzeDaBlocco(const QString& blocco);

// Record and archive, composed in the program's layout: header, long text, incidence
// block and short text joined by CR LF; records joined by CR LF.
QString ComponeBloccoArticolo(const BloccoArticolo& articolo);
QString ComponeArchivio(const ArchivioArticoli& archivio);
// A new record as the price editor writes it: the long and short texts right-trimmed and
// without leading or trailing line breaks; appended to the archive text after a CR LF.
BloccoArticolo NuovoBloccoArticolo(const QString& intestazione, const QString& testoEsteso, const QString& blocco,
                                   const QString& testoRidotto);
void AccodaArticolo(QString& archivio, const BloccoArticolo& articolo);
// A header line is a line holding "¨" (or "œ").
ArchivioArticoli DivideArchivio(const QString& testo);
// One record from its text (header line first).
BloccoArticolo LeggeBloccoArticolo(const QString& testo);

// 1-based position of the header line of codice in the text (compared ignoring case);
// 0 when absent. A header line with no line break after it anywhere is never found.
// An empty code gives 0; the caller reports it.
int VedeRigoCodice(const QString& testo, const QString& codice);

// The header lines of a text by code (case-folded), each with the position VedeRigoCodice
// gives for that code: a text searched many times is read once.
QHash<QString, int> IndiceIntestazioni(const QString& testo);

// The incidence block of an article's text after its header line, within [da, a): its "«"
// begins a line and opens "»" or a "name=" pair, as the block is written; a "«" anywhere
// else belongs to the texts (Italian descriptions quote with «»). chiude is the "»" that
// ends the block: the one on its first line, else the one that ends its analysis line,
// else the first one after it; -1 when none. False when the text has no block.
bool CercaBloccoIncidenze(const QString& testo, int da, int a, int& apre, int& chiude);
bool CercaBloccoIncidenze(const QString& testo, int& apre, int& chiude);
// A line (without its line break) that opens an incidence block, as CercaBloccoIncidenze reads one.
bool RigoApreIncidenze(const QString& riga);

// Line-break stripping: "p" leading CR LF pairs; "" trailing pairs, right-trimming blanks
// after each; any other word both. With unisci, every double line break is then removed
// with the blanks around it and the two pieces joined with nothing between.
void PulisceTesto(QString& testo, const QString& parola, bool unisci = false);

// The part of the article of codice (or of a header line) to select in a text box:
// 0 whole article, 1 without its header, 2 long text, 3 header line, 4 incidence block,
// 5 short text. inizio is 0-based; false when the code is empty or not found.
bool IntervalloParteArticolo(const QString& testo, const QString& codiceOIntestazione, int parte, int& inizio,
                             int& lunghezza);

// Where an article of the text ends: the start (0-based) of the line holding the next "¨"
// after the article's own header, or the text's length.
int FineArticolo(const QString& testo, int inizioIntestazione);
