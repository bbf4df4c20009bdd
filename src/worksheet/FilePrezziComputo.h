#pragma once
// The prices companion of a bill: the bill's path followed by "_Prz". Plain cp1252 text:
// an optional first line Chr(3) + the extra amount, one line per chapter (Chr(2), the chapter
// header, Chr(1)), then one line per item of the item table, its cells joined by Tab. An item
// whose key repeats the one of the line before holds only the cells 0 to 13.

#include <QList>
#include <QString>
#include <QStringList>

enum class TipoRigaPrezzi {
    ImportoExtra, // Chr(3) + the extra amount
    Capitolo,     // a line beginning with Chr(2) or Chr(1)
    Voce,         // the cells of an item
};

struct RigaFilePrezzi {
    TipoRigaPrezzi tipo = TipoRigaPrezzi::Voce;
    QString testo;     // the line without its leading marker (extra amount, chapter header)
    QStringList celle; // an item's cells as written (13 or 24 of them, or fewer when damaged)
};

// Cells an item line always holds; the rest come from the line before when its key repeats.
constexpr int CelleVoceRipetuta = 14;

// The companion of a bill: the existing file, matched without regard to case, else the
// canonical "_Prz" name beside the bill.
QString PercorsoFilePrezzi(const QString& percorsoComputo);

// The companion's lines in order. Lines end at CR LF or at a lone CR, as the bill's own reader
// always split them (a lone CR inside a text so shows up as a broken item line). A line that
// begins with Chr(4) is read without it. False, with an Italian message, when the file cannot
// be read.
bool LeggeFilePrezzi(const QString& percorso, QList<RigaFilePrezzi>& righe, QString* errore = nullptr);

// The cells from CelleVoceRipetuta on of a short item line, taken from the line before.
void CompletaVoceRipetuta(QStringList& celle, const QStringList& precedente, int colonne);
