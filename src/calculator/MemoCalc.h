#pragma once
// The remembered expressions: "MemoCalc" in the program folder, one expression per line.
// A missing file is an empty list. At the end of an editing session the list is written
// into the scratch file "aaa.bbb", compared with "MemoCalc", and copied over it only
// when the user agrees.
#include <QString>
#include <QStringList>
#include <functional>

namespace Calcolatrice {

QString PercorsoMemoCalc();
QString PercorsoScratchMemoCalc();

// false, with an Italian message, when the file exists but cannot be read.
bool LeggeMemoCalc(QStringList& espressioni, QString* errore = nullptr);

enum class EsitoMemoCalc {
    NienteDaFare, // empty list and no file
    Invariato,    // the list is what the file holds
    Salvato,      // the user agreed and the file was rewritten (or removed when the list is empty)
    NonSalvato,   // the user declined
    Errore,       // a file could not be written: "MemoCalc" is as it was
};

// chiedeSalvataggio asks the user and answers true for Yes.
EsitoMemoCalc ChiudeMemoCalc(const QStringList& espressioni, const std::function<bool()>& chiedeSalvataggio,
                             QString* errore = nullptr);

} // namespace Calcolatrice
