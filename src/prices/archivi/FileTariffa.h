#pragma once
// Side files of a tariff: the user's short texts "0_Ridotti" and incidences
// "0_Incidenze" (entries code 1, code, code 2, value), and the code scheme
// "SchemaCodice.Txt".

#include <QString>

namespace NomiFileTariffa {
inline const QString Indice = QStringLiteral("0_Indice");
inline const QString Note = QStringLiteral("0_Note");
inline const QString Ridotti = QStringLiteral("0_Ridotti");
inline const QString Incidenze = QStringLiteral("0_Incidenze");
inline const QString SchemaCodice = QStringLiteral("SchemaCodice.Txt");
inline const QString Unita = QStringLiteral("0_Unit\u00e0.txt");
inline const QString Avvertenze = QStringLiteral("AvvertenzeGenerali.rtf");
} // namespace NomiFileTariffa

// The value of the code's entry in the text of a side file (entries reach from their code-1
// character to the next one, so a value may span lines); false when there is none.
bool CercaVoceLaterale(const QString& testo, const QString& codice, QString& valore);
// The text with the code's entry removed and, unless the value is "/", appended anew at
// the end; "" when no entry is left (the file is then deleted). No final CR LF.
QString ImpostaVoceLaterale(const QString& testo, const QString& codice, const QString& valore);

// Reads the code's entry of a side file; false when the file or the entry is missing.
bool LeggeVoceLaterale(const QString& percorso, const QString& codice, QString& valore);
// Writes (or with "/" removes) the code's entry: the file is rewritten whole with a final
// CR LF, or deleted when no entry is left. False with an Italian message on failure, the
// file then left as it was.
bool ScriveVoceLaterale(const QString& percorso, const QString& codice, const QString& valore,
                        QString* errore = nullptr);

// A user incidence entry: labour "/" safety, each as typed and left out when zero; "/"
// (remove the entry) when both are zero.
QString ValoreIncidenzeUtente(const QString& manodopera, const QString& sicurezza);
// An entry of "0_Incidenze" read back: "12.5/" gives "012.50000.00".
QString IncidenzeDaValore(const QString& valore);

// The twelve schemes of price-list packages that are read in their extended form.
QString SchemaCodiceEsteso(const QString& schema);
// The code scheme of a tariff folder: text after the first Tab of line 1 of its
// "SchemaCodice.Txt" (the whole line without a Tab), extended; "" without the file.
QString LeggeSchemaCodice(const QString& cartellaTariffa);
