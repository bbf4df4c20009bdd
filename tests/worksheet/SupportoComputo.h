#pragma once
// Small bills written in the stored form (cp1252, CR LF) for the worksheet tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/StampaQt.h"

class RigoFoglio;
struct ContestoComputo;
struct DivisioneRigo;

// The marks of the files as strings of one character, to join with the fixtures' texts.
namespace T {
inline const QString S1 = QString(Segno::Separatore1);
inline const QString C2 = QString(Segno::Separatore2);
inline const QString C3 = QString(Segno::ImportoExtra);
inline const QString F = QString(Segno::Foglio);
inline const QString C16 = QString(Segno::PrezzoCorpo);
inline const QString FINE = QString(Segno::FineComputo);
inline const QString T23 = QString(Segno::Titolo);
inline const QString NB = QString(Segno::SeparatoreTitolo);
inline const QString OE = QString(Segno::Marcatore);
inline const QString THORN = QString(Segno::FineTitolo);
inline const QString COPY = QString(Segno::Corpo);
} // namespace T

// Lines joined with CR LF, each ended by it.
QString Righe(const QStringList& righe);
QByteArray Byte(const QStringList& righe);
// A code row as stored: number left in five, blanks, the mark at 31.
QString RigoCodiceProva(int numero);
// Eight cells joined by Tab.
QString Celle(const QStringList& celle);
// A fresh empty folder under the test folder.
QString CartellaLavoro(const QString& nome);
// The eight texts of a sheet row.
QStringList CelleDelRigo(const RigoFoglio& rigo);
// Every part of two divisions of a row equal (one expectation each, so a failure names it).
void ConfrontaDivisioni(const DivisioneRigo& d, const DivisioneRigo& e);
// A chapter header row as stored: title, "þ", code, Tab, the sheet mark.
QString RigoTestata(const QString& titolo, const QString& codice);
// The context of reading or writing "/lavori/Prova_Vlm/Progetto01" ("SAL_02" when sal) on
// 31 January 2024.
ContestoComputo ContestoProva(bool sal = false, bool modificabile = true);
