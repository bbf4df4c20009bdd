/*
 * Marks which shares make up the first 75 percent, and separately turns incidence rows into sorted
 * entries for the progress statement writer.
 */
#include "documents/ListaArticolo21.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TabellaVoci.h"

#include <algorithm>

QList<bool> VisibiliSettantacinque(const QList<double>& quote)
{
    QList<bool> visibili(quote.size(), true);
    double somma = 0;
    bool oltre = false;
    for (int i = 0; i < quote.size(); ++i) {
        // Set before the sum grows, so the row that passes 75 is still shown: 50, 20, 10, 5 hides
        // just the last. A sum of exactly 75 does not stop yet.
        visibili[i] = !oltre;
        somma += quote.at(i);
        if (somma > 75)
            oltre = true;
    }
    return visibili;
}

RighiSalUniti RighiArticolo21(const TabellaVoci& voci, const QList<RigaIncidenza>& righe)
{
    QList<RigaIncidenza> ordinate = righe;
    // By item number as a number: "10" after "9".
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaIncidenza& a, const RigaIncidenza& b) {
        return ValNumero(a.numero) < ValNumero(b.numero);
    });
    RighiSalUniti unite;
    for (const RigaIncidenza& r : ordinate) {
        // Row 0 and numbers beyond the table name no item.
        if (r.voce <= 0 || r.voce >= voci.Righe())
            continue;
        VoceSalUnita v;
        v.celle = voci.Riga(r.voce);
        // Short rows are padded so that the columns assigned below exist.
        while (v.celle.size() < NumeroColonneVoci)
            v.celle << QString();
        v.celle[ColImporto] = CompattaLire(QString(r.importo));
        v.celle[ColQuantita] = r.quantita;
        v.chiave = TrimSpazi(r.numero);
        unite << v;
    }
    return unite;
}
