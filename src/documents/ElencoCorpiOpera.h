#pragma once
// The lump-sum parts of a bill ("corpi d'opera"): each "©" chapter, or a run of "©" chapters
// that share a grouping code, with its name, title and description, its amount and the
// articles that make it up. As pairs (header, text) for the price list and the tender list,
// or as one record for the Capitolato. The bill is only read.

#include <QList>
#include <QString>
#include <functional>

class MotoreComputo;
class RighiCapitolo;
class TabellaVoci;

// What the price-list documents read of a bill.
struct ComputoElenco {
    const RighiCapitolo* righi = nullptr; // chapters from 1, row 0 the header row
    const TabellaVoci* voci = nullptr;    // item table, row i item i
    int sal = 0;                          // progress-statement number (0 project or variant)
    int scarto = 0;                       // shown item number − row of the item table
    double totaleCorpi = 0;               // the lump-sum chapters' total (LeggeSub)
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    // The bill's extra amount tied to an item (shown number); empty: none.
    std::function<double(int voce)> importoExtra;

    // The bill of an engine, with the work's currency and the bill's extra amount.
    static ComputoElenco DalMotore(const MotoreComputo& motore);
};

// One entry pair of ListaCorpiOpera: the header, laid out as an article header (part name,
// Chr(160), "¨", amount, "  (aliquota x,xxx%)" when the lump-sum total is above 0), and the
// text (part title, CR LF, description).
struct CorpoOpera {
    QString intestazione;
    QString testo;
};

// List mode: every part of the bill in chapter order; none for a progress statement.
QList<CorpoOpera> ListaCorpiOpera(const ComputoElenco& computo);

// Single mode: when chapter capitolo starts a part, its SchedaCorpoOpera (name, Tab, title
// CR LF description, Tab, amount, Tab, the articles: item number, chapter, code and amount
// ("0.00") joined by Chr(1), records joined by Chr(2)) and capitolo moved to the part's last
// chapter; otherwise false with both left alone.
bool SchedaCorpoOpera(const ComputoElenco& computo, int& capitolo, QString& scheda);
