#pragma once
// The reading of a bill document of the program for the recovery of its bill: the RTF made
// plain lines through the core reader (a table row one line, each cell followed by a Tab), and
// the line and row rules that turn those lines back into the rows of the exchange grid. They
// rely on the marks the bill writer puts into its documents (documents/StampaComputo.h,
// RigheVoce.cpp, TotaliComputo.cpp); FrmCreaPWE::LeggeDocumentoRtf runs them.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Marks of the plain text while it is read.
namespace MarcheDocumento {
inline const QString Tabulazione = QStringLiteral("\u00A3$%"); // a tab of the document ("£$%")
inline constexpr QChar Acapo{0x04};                            // a paragraph break inside a cell
inline constexpr QChar AcapoRiga{0x0B};                        // a line break inside a paragraph
} // namespace MarcheDocumento

// The document's plain lines: an item without code numbered "*" + its number, the document's
// tabs as "£$%", its paragraph breaks inside cells as code 4, its non-breaking blanks as code
// 160. False, with the reader's message, when the bytes are no readable RTF.
bool LineeDocumentoComputo(const QByteArray& rtf, QStringList& linee, QString& errore);

enum class TipoRigoDocumento {
    Vuoto,    // nothing to take (page line, column headings, plain paragraphs)
    Capitolo, // a chapter heading: its text in intestazione
    Dati,     // a table row, its cells separated by Tab
};
// PreparaRigoDocumento: the line trimmed, the page line, the column headings and the plain
// paragraphs emptied, the document's tabs made Tabs, a chapter heading (a row of two cells,
// the first empty) taken apart.
TipoRigoDocumento PreparaRigoDocumento(QString& riga, QString* intestazione = nullptr);

// The titles of a chapter heading (the heading lines separated by code 4) in the form the bill
// stores them: group, Chr(160) "/", sub-group, Chr(160) "/", chapter. One title is the
// chapter's, two the sub-group's and the chapter's. Numbers, lump-sum part names and the
// introductory text are left out.
QString TitoloDaIntestazione(const QString& intestazione);

// RicomponeMedie: a line that opens an averages block (Tab, label, Tab) made one measurement
// row with the labels and sums of all its lines in its description; the lines after it are
// read from linee (i is left on the block's last line).
void RicomponeMedie(const QStringList& linee, qsizetype& i, QString& riga);

// AnalizzaRigoDocumento: the rules on the eight cells (columns 0 to 7) of a grid row, trimmed.
// Carried-forward, total and summary rows and fill rows are dropped; a comment row of 38
// characters is dropped and its text (riporto) goes in front of the next row kept; half-sums
// come back in the worksheet's form ("3+5", "3+"); a unit printed in the height column goes.
struct EsitoRigoDocumento {
    bool scartato = false;
    QString riporto;
};
EsitoRigoDocumento AnalizzaRigoDocumento(QStringList& celle);
