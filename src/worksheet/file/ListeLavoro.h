#pragma once
// The work lists shared by every bill of a work folder, kept as pairs of lines (key,
// data): the corrected articles "0_Cor" and the reference articles of percentage-priced
// items "0_Rif".

#include "core/FileAtomico.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ListeLavoro {
inline const QString NomeCorretti = QStringLiteral("0_Cor");
inline const QString NomeRiferimenti = QStringLiteral("0_Rif");
} // namespace ListeLavoro

// The ten fields of a corrected article (1 code, 2 new-price number, 3 unit, 4 corrected
// price, 5 contract price, 6 price list, 7 referenced code, 8 labour %, 9 safety %,
// 10 reduced text) as its data line: each field followed by a Tab.
QString RigaCorretto(const QStringList& campi);
// The ten fields of a data line (missing ones empty).
QStringList CampiCorretto(const QString& riga);
// Fills a corrected-article list (a slot's is ListaCorretti, core) from the lines of
// "0_Cor"; entries of the older form (a key line without code 2, a fixed-width line
// holding "œ") are converted on the way (AggiungeArticoloCorretto).
void CaricaListaCorretti(QStringList& corretti, const QStringList& righe);
// The lines of "0_Rif" as the list holds them: key "code⇥price list", data "unit⇥price".
// Older entries (a code line without Tab and a line laid out like an old code row) are
// converted; a key written price list first is turned round when eTariffa tells its
// first field is a price list and its second is not.
QStringList LeggeListaRif(const QStringList& righe, const std::function<bool(const QString&)>& eTariffa = {});

// Index of the key line equal to chiave (letters without regard to case), -1 when none.
// Only key lines are compared, so a data line is never taken for a key.
int TrovaChiaveLista(const QStringList& lista, const QString& chiave);
// The data line of chiave, "" when absent.
QString DatiLista(const QStringList& lista, const QString& chiave);
// Sets the data line of chiave, adding the pair at the end when absent.
void ImpostaLista(QStringList& lista, const QString& chiave, const QString& dati);

// Reads both lists from the work folder: "0_Cor" into corretti, "0_Rif" into
// rif; a missing file is an empty list. errori receives a message naming each file that
// could not be read or was left half a pair.
void CaricaListeLavoro(const QString& cartella, QStringList& corretti, QStringList& rif, QStringList* errori = nullptr,
                       const std::function<bool(const QString&)>& eTariffa = {});
// Writes each list as its file, one entry per line; an empty list deletes its file. Both files
// change together or not at all.
bool ScriveListeLavoro(const QString& cartella, const QStringList& corretti, const QStringList& rif,
                       QString* errore = nullptr);
// The same as files of a set, for a save that writes them together with others.
QList<FileInsieme> FileListeLavoro(const QString& cartella, const QStringList& corretti, const QStringList& rif);
