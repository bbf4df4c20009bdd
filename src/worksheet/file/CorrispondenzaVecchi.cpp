/*
 * Ties each item of an old-format bill to its rebuilt code row again. The first pass walks the
 * code rows of every chapter and writes their row index into the matching item; the second finds
 * the items no code row reached. The table is updated along the way, so on a false result part of
 * it has already changed.
 */
#include "worksheet/file/CorrispondenzaVecchi.h"

#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/file/RaccoltaDanni.h"

bool RiallineaVociRighiVecchi(TabellaVoci& tabella, const RighiCapitolo& righi, int scarto,
                              const QString& percorsoComputo, QStringList& messaggi)
{
    QList<bool> trovata(tabella.Righe(), false);
    RaccoltaDanni fuoriPasso;
    auto segnala = [&](int numero) {
        fuoriPasso.Aggiunge(MessaggiComputo::PrezziNonCorrispondenti, MessaggiComputo::PrezziNonCorrispondentiRighi,
                            percorsoComputo, numero);
    };
    for (int k = 1; k <= righi.nSub(); ++k) {
        const GrigliaCapitolo& g = righi.lstQ.at(k);
        for (int r = 1; r < g.size(); ++r) {
            if (g.at(r).Tipo() != TipoRigo::Codice)
                continue;
            const QStringView cella0 = g.at(r).Cella(0);
            const int numero = ValIntero(cella0.first(qMin<qsizetype>(5, cella0.size())).toString());
            // The table is in number order: article n is its row n less the statement's offset,
            // as the worksheet finds it.
            const int i = numero - scarto;
            // With scarto 10, article 11 is item row 1 and article 10 gives 0, which is refused as
            // the header row. The range tests must come before trovata.at(i). A number met twice
            // keeps the index of its first code row, and an item listed under another chapter is
            // not accepted.
            if (i < 1 || i >= tabella.Righe() || trovata.at(i) || ValIntero(tabella.Cella(i, ColCapitolo)) != k) {
                segnala(numero);
                continue;
            }
            trovata[i] = true;
            tabella.ImpostaCella(i, ColRigoCodice, QString::number(r));
        }
    }
    for (int i = 1; i < tabella.Righe(); ++i) {
        if (!trovata.at(i))
            segnala(i + scarto);
    }
    if (fuoriPasso.Vuota())
        return true;
    messaggi << fuoriPasso.Messaggi();
    return false;
}
