#pragma once
// The price-list document: the marked text of the price-list editor (or a group shown by the
// price browser) filtered into the lines of the print file, and those lines turned into the
// document's paragraphs: group headings with the tariff's increment, each article with its
// code, text and price line (unit, price in figures and in words). A run of groups (every
// group of a tariff) goes into one document. Data texts are escaped; nothing here shows a
// message.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "core/Vocabolario.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// What the price list reads of the documents dialog, of the editor window and of the work.
struct ContestoElenco {
    bool senzaCodici = false;                // "Senza Codici" (chOmetteCod)
    bool corpiOpera = false;                 // "Per gli Articoli componenti i Corpi d'Opera" (Option1(5))
    bool senzaImporti = false;               // "Senza Importi" of the editor window
    bool conComputo = true;                  // a bill is open (else a group printed from the price browser)
    QString valuta = QStringLiteral("Euro"); // ValutaLavoro
    int decimali = 2;                        // DecimaliImporti
    // The units table: "code" Tab "extended name" per entry (CaricaUnitaMisura).
    QStringList unita;
    // The increment factor of a tariff of the work (1 + increment); 1 for any name that is no
    // tariff of the work. Empty: 1.
    std::function<double(const QString& tariffa)> fattoreIncremento;

    // From the program state: work currency and decimals, bill open, units of the program,
    // increments of the current slot's tariffs.
    static ContestoElenco DalProgramma();
};

// Marks of the editor's text and of the print file.
namespace MarcheElenco {
inline constexpr QChar Gruppo = Segno::TitoloElenco; // "·" around a group heading
inline const QString Tariffario = QStringLiteral("Tariffario ");
inline const QString FuoriTariffa = QStringLiteral("Articoli Fuori Tariffa");
inline const QString LavoriACorpo = QStringLiteral("LAVORI A CORPO");
inline const QString PadreArticolo = QStringLiteral("...(come all'art. ");
} // namespace MarcheElenco

// The extended names of the units table, looked up as the price list does: the unit in
// capitals with a final "." added when missing; the first entry of a code wins.
class UnitaEstese {
public:
    explicit UnitaEstese(const QStringList& tabella);
    QString Estesa(const QString& unita) const;

private:
    QHash<QString, QString> nomi_;
};

// StampaFileDos: the lines of the print file from a marked text (one item per line; "·" a
// group heading, "¨" an entry header). tariffa is the archive shown (TariffaCorrente): an
// official tariff holds back the lines after an incidence block; the group headings of the
// text change it as they come.
QStringList RigheStampaElenco(const QString& testoMarcato, const QString& tariffa, const ContestoElenco& contesto);

// The print file (PercorsoFileStampa) for the writers that read it back (the submission act).
// An empty list removes it. False, with the cause in messaggi, when it cannot be written.
bool ScriveFileStampaElenco(const QStringList& righe, Messaggi& messaggi);
// The print file's lines, then the file removed; empty when there is none.
QStringList LeggeFileStampaElenco();

// "con l'incremento del 5,00%", "con la riduzione dell' 8,00%" for a factor f (1 + increment);
// "" for f = 1.
QString TestoIncremento(double fattore);

// ConverteElencoRtf: the RTF of the print file's lines, appended to the document. With
// intestazioni the group headings become titles with page breaks (the price list); without,
// they are left out (the submission act).
void ConverteElencoRtf(RtfScrittore& file, const QStringList& righe, bool intestazioni, const ContestoElenco& contesto);

// One price-list document, written by one or more groups (StampaElencoPrezzi): the first
// group opens it (header, page set-up, title), each group writes its headings and entries.
class DocumentoElenco {
public:
    explicit DocumentoElenco(ContestoElenco contesto);

    // A group of the run. tariffa: the archive's name, the document's title without a bill
    // (written by the first group only); gruppo: the group's name ("" when the browser shows no
    // group list).
    void ScriveGruppo(const QStringList& righe, const QString& tariffa = QString(), const QString& gruppo = QString());
    // The document closed and written into a new temporary document (its path in percorso).
    // False with the cause in messaggi; a run with no group writes nothing.
    bool Chiude(QString& percorso, Messaggi& messaggi);

    bool Aperto() const { return aperto_; }
    int Gruppi() const { return gruppi_; }
    RtfScrittore& Rtf() { return file_; }
    const ContestoElenco& Contesto() const { return contesto_; }

private:
    void Apre();

    ContestoElenco contesto_;
    RtfScrittore file_;
    bool aperto_ = false;
    int gruppi_ = 0;
};

// The sequence numbers of the callers that follow the old protocol: 0 the only group of a
// run, 1 the first of several, 1000 the last; any other number a middle group. True when
// the call ended the run (0 or 1000): the caller then closes the document. Runs of any
// length go through DocumentoElenco and close it themselves.
bool StampaElencoPrezzi(DocumentoElenco& documento, int sequenza, const QStringList& righe,
                        const QString& tariffa = QString(), const QString& gruppo = QString());

// Printing from the price-list window without a bill: one group or every group of the list
// in turn, each from its text (loaded when asked), into one document. listaGruppi: the window
// shows a group list (each group's name is then printed under the archive's name).
struct GruppoPrezzi {
    QString nome;
    std::function<QString()> testo;
};
bool StampaGruppiPrezzi(const QString& tariffa, const QList<GruppoPrezzi>& gruppi, bool listaGruppi,
                        const ContestoElenco& contesto, QString& percorso, Messaggi& messaggi);

// The name proposed for such a document: under the program folder's "PrezzariDoc",
// "Analisi_" and the analysis archive for "A", the tariff and the group (or the chapter's
// caption, its line breaks as "°", for all groups); "InterniDoc" in the work folder for the
// internal prices. Blanks become "_", ".Rtf" is added; a name that would leave its folder is
// made safe.
QString NomeDocumentoPrezzario(const QString& tariffa, const QString& archivioAnalisi, const QString& gruppo,
                               const QString& didascaliaCapitolo, bool tuttiGruppi, const QString& cartellaLavoro);
