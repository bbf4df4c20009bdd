#include "worksheet/motore/QuantitaSal.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/TipiRigo.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <deque>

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
    const bool primoSal = nome.endsWith(QStringLiteral("_01_prz"), Qt::CaseInsensitive);

    // The list as pairs stamped with the moment each was last touched: moving a pair to the
    // end is a new stamp, and the list is laid out once, in stamp order, at the end. A lone
    // last entry (a list broken elsewhere) keeps its place and is never matched.
    struct Coppia {
        QString chiave;
        QString valore;
        qint64 momento = 0;
        bool sola = false;
    };
    QList<Coppia> coppie;
    for (qsizetype i = 0; i < lista.size(); i += 2) {
        if (i + 1 < lista.size())
            coppie.append({lista.at(i), lista.at(i + 1), i});
        else
            coppie.append({QString(), lista.at(i), i, true});
    }
    qint64 momento = lista.size();
    int ultima = static_cast<int>(coppie.size()) - 1; // the pair whose value ends the list

    // For the search of a booked article: the pairs under their whole key "list/code/unit",
    // letters folded, oldest stamp first (stale stamps are skipped when met). A code may hold
    // "/" itself, so a key is never matched by one of its starts.
    const bool cerca = quale == 0 && !primoSal;
    QHash<QString, std::deque<std::pair<qint64, int>>> indice;
    auto indicizza = [&](int c) {
        const QString& k = coppie.at(c).chiave;
        indice[k.left(k.indexOf(Segno::Separatore1)).toCaseFolded()].emplace_back(coppie.at(c).momento, c);
    };
    if (cerca) {
        for (int c = 0; c < coppie.size(); ++c) {
            if (!coppie.at(c).sola)
                indicizza(c);
        }
    }
    auto trova = [&](const QString& inizio) {
        auto it = indice.find(inizio.toCaseFolded());
        if (it == indice.end())
            return -1;
        auto& coda = it.value();
        while (!coda.empty() && coppie.at(coda.front().second).momento != coda.front().first)
            coda.pop_front();
        return coda.empty() ? -1 : coda.front().second;
    };

    QList<bool> capitoliCorpo{false};
    auto aggiunge = [&](const QStringList& celle, bool nuova) {
        const int ca = ValIntero(celle.value(ColCapitolo));
        const bool inCorpo = quale == 1 && ca >= 1 && ca < capitoliCorpo.size() && capitoliCorpo.at(ca);
        const QString qt = inCorpo ? QString() : celle.value(ColQuantita);
        const QString registrazione = quale == 0 ? numero + QStringLiteral("%1").arg(ca, 3, 10, QLatin1Char('0'))
                + QStringLiteral("%1").arg(ValIntero(celle.value(ColRigoCodice)), 5, 10, QLatin1Char('0')) + qt
                + QLatin1Char('/')
                                                 : QString();
        if (nuova) {
            coppie[ultima].valore = quale == 0 ? qt + QLatin1Char('/') + registrazione : qt;
            return;
        }
        if (ultima < 0)
            return;
        QString& valore = coppie[ultima].valore;
        const qsizetype barra = valore.indexOf(QLatin1Char('/'));
        const double somma = ValNumero(barra < 0 ? valore : valore.left(barra)) + ValNumero(qt);
        if (quale != 0) {
            valore = Somma(somma);
        } else if (barra >= 0) {
            // In place: an article booked many times does not copy its bookings each time.
            valore.replace(0, barra, Somma(somma));
            valore += registrazione;
        } else {
            valore = Somma(somma) + valore.mid(barra) + registrazione;
        }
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
        const bool percento = celle.value(ColUnita) == QStringLiteral("%");
        const QString ar = percento ? celle.value(ColArticolo) + QStringLiteral("->") + celle.value(ColRiferimento)
                                    : celle.value(ColArticolo);
        const QString um = percento ? celle.value(ColUnitaRiferimento) : celle.value(ColUnita);
        const QString testo = celle.value(ColTestoRidotto).isEmpty() ? celle.value(ColTesto)
                                                                     : celle.value(ColTestoRidotto);
        const QString chiave = celle.value(ColTariffa) + QLatin1Char('/') + ar + QLatin1Char('/') + um
            + Segno::Separatore1 + testo;
        // An item without code is an article of its own, never booked on another one.
        const bool senzaCodice = celle.value(ColTariffa).isEmpty() && ar == Parola::SenzaCodice;
        if (cerca && !senzaCodice) {
            // The article booked by an earlier statement: its pair moves to the end. The key
            // is matched whole, so code "A.1" is never taken for "A.10" nor for "A.1/b".
            const int trovata = trova(chiave.left(chiave.indexOf(Segno::Separatore1)));
            if (trovata >= 0) {
                coppie[trovata].momento = momento++;
                indicizza(trovata);
                ultima = trovata;
                aggiunge(celle, false);
                continue;
            }
        }
        coppie.append({chiave, QString(), momento++});
        ultima = static_cast<int>(coppie.size()) - 1;
        if (cerca && !senzaCodice)
            indicizza(ultima);
        aggiunge(celle, true);
    }

    std::sort(coppie.begin(), coppie.end(), [](const Coppia& a, const Coppia& b) { return a.momento < b.momento; });
    lista.clear();
    lista.reserve(coppie.size() * 2);
    for (Coppia& c : coppie) {
        if (!c.sola)
            lista << std::move(c.chiave);
        lista << std::move(c.valore);
    }
}
