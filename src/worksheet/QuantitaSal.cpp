/*
 * Reads the article rows of a price file and adds their quantities to one of two global lists,
 * which hold an article key and its value in alternate places. Full rows open a new pair or reopen
 * one booked earlier, while short rows add to the last pair, so the order of the rows matters. The
 * lists are not emptied here: successive calls build on what earlier ones left.
 */
#include "worksheet/QuantitaSal.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TabellaVoci.h"
#include "worksheet/FilePrezziComputo.h"
#include "worksheet/TipiRigo.h"

#include <QFileInfo>

// Each value is the running total, a slash, then one booking per source row, each booking ending
// in a slash.
QStringList QuantitaSalPrecedenti;
QStringList QuantitaRiferimento;

namespace {

QString Somma(double valore)
{
    return QString::number(ArrotondaLontano(valore, 2), 'f', 2);
}

} // namespace

void CaricaQuantitaSAL(const QString& percorsoPrezzi, int quale, const QString& marcaSalFittizio, int slot)
{
    const QString file = TrovaPercorso(percorsoPrezzi);
    if (file.isEmpty() || marcaSalFittizio == QStringLiteral("SF") || slot != 1)
        return;
    QList<RigaFilePrezzi> righe;
    if (!LeggeFilePrezzi(file, righe))
        return;
    QStringList& lista = quale == 0 ? QuantitaSalPrecedenti : QuantitaRiferimento;
    const QString nome = QFileInfo(file).fileName();
    // The statement's number: the two characters before "_Prz".
    const QString numero = nome.left(nome.size() - 4).right(2);
    // The first statement has no earlier bookings to look for, so its articles skip the search
    // below.
    const bool primoSal = nome.endsWith(QStringLiteral("_01_prz"), Qt::CaseInsensitive);

    // Entry 0 is a filler, so that chapter numbers, which start at 1, index the list directly.
    QList<bool> capitoliCorpo{false};
    auto aggiunge = [&](const QStringList& celle, bool nuova) {
        const int ca = ValIntero(celle.value(ColCapitolo));
        const bool inCorpo = quale == 1 && ca >= 1 && ca < capitoliCorpo.size() && capitoliCorpo.at(ca);
        const QString qt = inCorpo ? QString() : celle.value(ColQuantita);
        // Statement 02, chapter 3, row 17 and quantity 12.50 give 020030001712.50/ as the booking.
        const QString registrazione = quale == 0 ? numero + QStringLiteral("%1").arg(ca, 3, 10, QLatin1Char('0'))
                + QStringLiteral("%1").arg(ValIntero(celle.value(ColRigoCodice)), 5, 10, QLatin1Char('0')) + qt
                + QLatin1Char('/')
                                                 : QString();
        if (nuova) {
            lista << (quale == 0 ? qt + QLatin1Char('/') + registrazione : qt);
            return;
        }
        if (lista.isEmpty())
            return;
        QString& valore = lista.last();
        const qsizetype barra = valore.indexOf(QLatin1Char('/'));
        const double somma = ValNumero(barra < 0 ? valore : valore.left(barra)) + ValNumero(qt);
        // Only the total before the first slash is replaced: 12.50/020030001712.50/ plus 2.50 from
        // row 18 becomes 15.00/020030001712.50/02003000182.50/.
        valore = quale == 0 ? Somma(somma) + valore.mid(barra) + registrazione : Somma(somma);
    };

    for (const RigaFilePrezzi& riga : righe) {
        if (riga.tipo == TipoRigaPrezzi::ImportoExtra)
            continue;
        if (riga.tipo == TipoRigaPrezzi::Capitolo) {
            if (quale == 1)
                capitoliCorpo.append(riga.testo.contains(Segno::Corpo));
            continue;
        }
        QStringList celle;
        for (const QString& c : riga.celle)
            celle << TrimSpazi(c);
        if (celle.size() <= 19) {
            // A repeated key adds to the article of the line before.
            aggiunge(celle, false);
            continue;
        }
        // A percentage article is keyed together with the article it refers to, so the same code
        // applied to two articles gives two keys.
        const bool percento = celle.value(ColUnita) == QStringLiteral("%");
        const QString ar = percento ? celle.value(ColArticolo) + QStringLiteral("->") + celle.value(ColRiferimento)
                                    : celle.value(ColArticolo);
        const QString um = percento ? celle.value(ColUnitaRiferimento) : celle.value(ColUnita);
        const QString testo = celle.value(ColTestoRidotto).isEmpty() ? celle.value(ColTesto)
                                                                     : celle.value(ColTestoRidotto);
        const QString chiave = celle.value(ColTariffa) + QLatin1Char('/') + ar + QLatin1Char('/') + um + QChar(1)
            + testo;
        if (quale == 0 && !primoSal) {
            // The article booked by an earlier statement: its pair moves to the end. Whole
            // "list/code/" only, so code "A.1" is not taken for "A.10".
            const QString inizio = celle.value(ColTariffa) + QLatin1Char('/') + ar + QLatin1Char('/');
            int trovato = -1;
            for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
                if (lista.at(i).startsWith(inizio, Qt::CaseInsensitive)) {
                    trovato = static_cast<int>(i);
                    break;
                }
            }
            if (trovato >= 0) {
                // Taking the key out moves its value to the same index. The pair goes to the end
                // because aggiunge adds to the last value, both for this row and for the short
                // rows that follow.
                const QString k = lista.takeAt(trovato);
                const QString v = lista.takeAt(trovato);
                lista << k << v;
                aggiunge(celle, false);
                continue;
            }
        }
        lista << chiave;
        aggiunge(celle, true);
    }
}
