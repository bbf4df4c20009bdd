/*
 * Turns the chapters gathered by an import into the bytes of a bill and of its price companion,
 * then hands both to one joint write. The first pass over the rows numbers the articles, builds
 * one grid per chapter and fills in the item table. The second turns the grids into text one at a
 * time. The companion is composed last, from the table that the first pass completed. Composing
 * uses up the import's rows and chapters, so another run needs a fresh import.
 */
#include "exchange/ScriveComputoImportato.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/TestiScambio.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

#include <QDate>
#include <QFileInfo>
#include <utility>

QString TitoloCapitolo(const ChiaveCapitolo& chiave, const QStringList (&livelli)[3])
{
    // The limit is the longest of the three lists, not each list's own length. With lists of 2, 1
    // and 5 names, the key 1, 4, 3 passes and value() leaves its second name blank.
    const qsizetype lunghezza = std::max({livelli[0].size(), livelli[1].size(), livelli[2].size()});
    const int primo = chiave.super == 0 ? 1 : chiave.super;
    const int secondo = chiave.categoria == 0 ? 1 : chiave.categoria;
    if (chiave.sub > 0 && (primo > lunghezza || secondo > lunghezza || chiave.sub > lunghezza))
        return QString();
    auto nome = [&](int livello, int n) { return livelli[livello].value(n - 1); };
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    return nome(0, primo) + separatore + nome(1, secondo) + separatore
        + (chiave.sub == 0 ? CapitoloSenzaCategoria : nome(2, chiave.sub));
}

bool ComponeComputoImportato(ImportazioneVoci& imp, int decimaliQuantita, const QString& percorso,
                             ComputoImportato& computo, QString* errore)
{
    if (imp.articoli == 0) {
        if (errore)
            *errore = TestiScambio::NessunaVoce.arg(QFileInfo(percorso).fileName());
        return false;
    }
    RighiCapitolo righi;
    TabellaVoci& voci = imp.voci;
    int numero = 0;
    for (auto c = imp.capitoli.begin(); c != imp.capitoli.end(); ++c) {
        const int capitolo = righi.nSub() + 1;
        GrigliaCapitolo g;
        g.reserve(c.value().size() + 3);
        g << RigoFoglio::DaCelle(TitoloCapitolo(ChiaveCapitolo::DaValore(c.key()), imp.livelli) + Segno::FineTitolo);
        g << RigoFoglio::Vuoto();
        for (RigoFoglio& r : c.value()) {
            if (r.Tipo() == TipoRigo::Codice) {
                // The first five characters of a code cell hold the number given during the
                // import, which is also the item's row in voci. It has to be read before the cell
                // is overwritten.
                const int vecchio = ValIntero(r.Testo(0).left(5));
                ++numero;
                // Only the five-character number field is replaced, so the rest of the cell keeps
                // its position: article 12 becomes "12   " here and "  12" in the table.
                r.ImpostaCella(0, QString::number(numero).leftJustified(5, QLatin1Char(' ')) + r.Testo(0).mid(5));
                voci.ImpostaCella(vecchio, ColNumero, QString::number(numero).rightJustified(4, QLatin1Char(' ')));
                voci.ImpostaCella(vecchio, ColCapitolo, QString::number(capitolo));
                // The size of g is the index the code row is about to take, so this must run
                // before the row is appended. An article opening its chapter gets 2, after the
                // title and the blank row.
                voci.ImpostaCella(vecchio, ColRigoCodice, QString::number(g.size()));
            }
            g << std::move(r);
        }
        c.value().clear();
        if (!g.last().EVuoto())
            g << RigoFoglio::Vuoto();
        righi.lstQ << std::move(g);
    }
    imp.capitoli.clear();

    TestataComputo testata;
    testata.DataSal = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    testata.DecimaliQuantita = decimaliQuantita;
    testata.TitoloComputo = Parola::AnnotazionePwe;
    const ContestoComputo contesto = ContestoDaPercorso(percorso);
    // Taken while righi still holds its grids, because the writing loop below empties them.
    const QStringList intestazione = IntestazionePrezzi(false, QString(), righi);
    // The bill's writer writes the header, then one chapter at a time: each chapter becomes its
    // bytes and leaves memory before the next is written (a large bill is never held twice).
    RighiCapitolo nessuno;
    PulisceRighiComputo(testata, nessuno);
    const QString fine = QString(Segno::FineComputo) + QStringLiteral("\r\n");
    QString testa = ScriveComputo(testata, nessuno, contesto);
    testa.chop(fine.size());
    qsizetype dimensione = testa.size() + fine.size();
    for (const GrigliaCapitolo& g : std::as_const(righi.lstQ)) {
        for (const RigoFoglio& r : g)
            dimensione += r.Unito().size() + 2;
    }
    computo.computo.reserve(dimensione);
    computo.computo += ACp1252(testa);
    for (int k = 1; k <= righi.nSub(); ++k) {
        RighiCapitolo uno;
        // The grid is swapped for an empty one rather than removed, so the indexes of the chapters
        // still to come do not shift.
        uno.lstQ << std::exchange(righi.lstQ[k], GrigliaCapitolo());
        PulisceRighiComputo(testata, uno);
        const QString testo = ScriveComputo(testata, uno, contesto);
        // Each text repeats the header and the closing mark, and both are cut off. With a header
        // of 100 characters, a mark of 5 and a text of 350, 245 characters are kept from position
        // 100. The cut relies on the header having the same length for each chapter.
        computo.computo += ACp1252(testo.mid(testa.size(), testo.size() - testa.size() - fine.size()));
    }
    computo.computo += ACp1252(fine);
    righi.lstQ.clear();
    QString prezzi;
    int senzaNumero = 0;
    if (!ComponeFilePrezzi(voci, intestazione, prezzi, &senzaNumero)) {
        // Every article got its number above: an item without one is an item without rows.
        if (errore)
            *errore = TestiScambio::NessunaVoce.arg(QFileInfo(percorso).fileName());
        return false;
    }
    computo.prezzi = ACp1252(prezzi);
    return true;
}

bool ScriveComputoImportato(ImportazioneVoci& importazione, int decimaliQuantita, const QString& percorso,
                            const QList<FileInsieme>& altri, QString* errore)
{
    ComputoImportato computo;
    // Both files are complete in memory before the joint write starts, so a failure here returns
    // before that write is reached.
    if (!ComponeComputoImportato(importazione, decimaliQuantita, percorso, computo, errore))
        return false;
    const QString file = RisolviPercorso(percorso);
    const QString cartella = CartellaDelPercorso(file);
    QList<FileInsieme> insieme;
    insieme << FileInsieme{QFileInfo(file).fileName(), std::move(computo.computo), false};
    insieme << FileInsieme{QFileInfo(PercorsoFilePrezzi(file)).fileName(), std::move(computo.prezzi), false};
    insieme << altri;
    return ScriveFileInsieme(cartella, insieme, errore);
}
