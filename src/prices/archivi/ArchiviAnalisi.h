#pragma once
// The archives the user edits in the price-list window, without the window: the archive text
// saved as RTF, an article taken out, the analysis codes renumbered, two articles exchanged,
// the names of the analysis archives, and the internal prices that hold only their example.
// Texts are the pane's (CR LF); articles are counted as the code list counts them
// (TestoPannello).

#include <QString>
#include <QStringList>

// Writes the text to the archive file as RTF (ArchivioRtfDalTesto), all or nothing. False,
// with the Italian message, when it cannot: the old file is then as it was.
bool SalvaTestoArchivio(const QString& percorso, const QString& testo, QString* errore = nullptr);

// The text without article i (from its header line to the next header, or to the end).
QString TestoSenzaArticolo(const QString& testo, int i);

// The headers of the articles from da on rewritten with the code "Analisi" and the article's
// position (from 1) in three digits: "Art. " code " " unit "¨" price. Renumbers an old
// archive with two-digit codes too (da 0).
QString RinumeraAnalisi(const QString& testo, int da = 0);
// An archive with an old code of nine characters ("Analisi01"), to renumber when loaded.
bool AnalisiDaRinumerare(const QStringList& codici);

// Articles a and b exchange all they hold (unit and price of the header, long text,
// incidence block with the analysis, short text) while each header keeps its code: the
// article moves, its code stays in order. Out of range: the text unchanged.
QString ScambiaArticoli(const QString& testo, int a, int b);

enum class EsitoNomeAnalisi {
    Valido,
    Invariato, // the selected archive's own name, whatever its case: nothing to do
    InUso,     // another archive has it, whatever its case
    NonValido, // empty, or not a plain file name
};
EsitoNomeAnalisi VerificaNomeArchivio(const QString& nome, const QString& selezionato, const QStringList& archivi);

namespace MessaggiArchiviAnalisi {
inline const QString NomeInUso = QStringLiteral("Operazione annullata perchè il nome digitato è già in uso.");
inline const QString NomeNonValido =
    QStringLiteral("Operazione annullata perchè il nome digitato non può essere il nome di un file.");
// The archive created when the folder of the analysis archives holds none.
inline const QString Rinominare = QStringLiteral("Rinominare");
} // namespace MessaggiArchiviAnalisi

// Internal prices count as empty only when they hold nothing but the example article: a
// single article coded Pft001 (or the old pft01, case ignored) priced "0.00/0.00" or "0.00".
// A real article priced zero keeps the archive from being empty.
bool PrezziInterniVuoti(const QString& testo);
