/*
 * Exchanges one tariff for another in the item table of a bill and supplies the texts shown around
 * that step. The tariffs in use are collected in key order, the chosen pair is checked, and then
 * each item of the old tariff is looked up in the new one. An item moves only when its code is
 * found there; otherwise its row stays untouched and is counted. Moved rows lose their prices and
 * get a new key, so the articles have to be read again afterwards.
 */
#include "prices/archivi/SostituzioneTariffa.h"

#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"

#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"

#include <algorithm>

namespace {

const QString Campania13 = QStringLiteral("Campania 13");

// Shared by Aiuto and Conferma, so that both give the same examples.
QString Esempi()
{
    return QStringLiteral(
        "E', ad esempio, corretta la sostituizione di \"Campania 90\" con \"Campania 02\" in quanto i due tariffari "
        "sono perfettamente corrispondenti, a meno dei prezzi unitari.\n"
        "Così come è corretta la sostituizione di una tariffa con un'altra che è la copia della prima eventualmente "
        "modificata.\n"
        "Non può, invece, essere corretta la sostituzione di \"Campania 90\" con \"Campania 82\" o con \"Campania 03\" "
        "data la diversità tra i tariffari sia per codifica che per contenuto.");
}

} // namespace

namespace TestiSostituzione {
QString ScegliereTariffe()
{
    return QStringLiteral("Selezionare le tariffe per lo scambio oppure fare clic su \"Annulla\" per uscire senza "
                          "eseguire l'operazione.");
}
QString TariffeUguali()
{
    return QStringLiteral("Occorre selezionare tariffe diverse");
}
QString UtenteENormale()
{
    return QStringLiteral("Impossibile scambiare una tariffa normale con una utente o viceversa.");
}
QString Aiuto()
{
    return QStringLiteral("OPERAZIONI SULLE TARIFFE\n\n"
                          "Si avverte l'utente che, dopo una sostituzione, poichè i codici già inseriti, per ovvi "
                          "motivi, restano sempre gli stessi, al di là del contenuto degli articoli, se non vi è "
                          "corrispondenza dei codici tra la tariffa da sostituire e la nuova, non si può garantire "
                          "l'attendibilità dei risultati.\n")
        + Esempi();
}
QString Conferma(const QString& vecchia, const QString& nuova)
{
    // The names are joined with + and not through arg(), so a "%1" inside a tariff name stays
    // plain text.
    return QStringLiteral("Attenzione !\n"
                          "Si avverte l'utente che, poichè i codici già inseriti, per ovvi motivi, restano sempre gli "
                          "stessi, al di là del contenuto degli articoli, se non vi è corrispondenza dei codici tra la "
                          "tariffa da sostituire e la nuova, confermando l'operazione, non si può garantire "
                          "l'attendibilità dei risultati.\n")
        + Esempi() + QStringLiteral("\n\nSicuro di voler sostituire \"") + vecchia + QStringLiteral("\" con \"") + nuova
        + QStringLiteral("\" ?");
}
QString Effettuata()
{
    return QStringLiteral("La sostituzione delle tariffe è stata effettuata.\n"
                          "Si avverte, tuttavia, che non vi è stato alcun controllo sulla corrispondenza tra gli "
                          "articoli delle tariffe interessate allo scambio.\n"
                          "Nel caso di mancanza di corrispondenza non si garantisce l'attendibilità dei risultati.\n"
                          "N.B.: Ripetere l'operazione per altre tariffe da sostituire.");
}
QString ArticoliRimasti(int quanti)
{
    return QStringLiteral("Attenzione:\n"
                          "Sono stati rilevati Articoli che non sono contenuti nella Nuova Tariffa, e quindi, sono "
                          "rimasti alla Vecchia (%1, con codice e prezzi invariati).\n"
                          "Per identifirli FACILMENTE si consiglia di:\n"
                          " -  attivare la procedura \"Riepilogo\" in alto a destra del Foglio di Lavoro.\n"
                          " -  e fare clic su Ordinamento \"per Articoli\"")
        .arg(quanti);
}
} // namespace TestiSostituzione

QStringList TariffeUsateNelComputo(const TabellaVoci& voci)
{
    const int ta = ColonnaDaChiave(QStringLiteral("ta"));
    const int ai = ColonnaDaChiave(QStringLiteral("ai"));
    // The table itself is not sorted: the order of the keys is taken on a list of rows.
    QList<int> righe;
    // Row 0 is not an item; the exchange loop starts from 1 as well.
    for (int r = 1; r < voci.Righe(); ++r)
        righe << r;
    // A stable sort keeps items with equal keys in table order, so the resulting list is the same
    // on each run.
    std::stable_sort(righe.begin(), righe.end(), [&](int a, int b) {
        return voci.VistaCella(a, ai).compare(voci.VistaCella(b, ai), Qt::CaseInsensitive) < 0;
    });
    QStringList tariffe;
    QString precedente;
    for (const int r : std::as_const(righe)) {
        const QString t = TrimSpazi(voci.Cella(r, ta));
        // Comparing with the previous row only saves a search through the list when neighbours
        // share a tariff; contains() is what keeps the names unique.
        if (!t.isEmpty() && t != Archivi::PrezziInterni && t != Archivi::CorpiDopera && t != precedente
            && !tariffe.contains(t))
            tariffe << t;
        precedente = t;
    }
    return tariffe;
}

QString ControllaScambioTariffe(const QString& vecchia, const QString& nuova)
{
    // Empty choices are tested first, since two empty names are also equal and would get the
    // message about equal tariffs.
    if (vecchia.isEmpty() || nuova.isEmpty())
        return TestiSostituzione::ScegliereTariffe();
    if (vecchia == nuova)
        return TestiSostituzione::TariffeUguali();
    // A leading section sign marks a user tariff. Both names must carry it or both must lack it.
    const QChar utente(0x00a7);
    if (vecchia.startsWith(utente) != nuova.startsWith(utente))
        return TestiSostituzione::UtenteENormale();
    return {};
}

// Traced on "E/01.010.020a": the second character gives "E.01.010.020a", and the point after
// twelve characters gives "E.01.010.020.a". With "E/01.010.020.a" the inserted point makes a pair,
// which the loop reduces, so the result is the same.
QString CodiceCampania13(const QString& codice)
{
    QString c = codice;
    if (c.size() >= 2)
        c[1] = QLatin1Char('.');
    // A code shorter than twelve characters gets the point at its end: "E01" becomes "E.1" and
    // then "E.1.".
    c.insert(std::min<qsizetype>(12, c.size()), QLatin1Char('.'));
    QString r;
    r.reserve(c.size());
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c.at(i) == QLatin1Char('.') && i + 1 < c.size() && c.at(i + 1) == QLatin1Char('.')) {
            r += QLatin1Char('.');
            // Skips the second point of the pair, so it cannot form another pair with the next
            // one: "..." becomes ".." and not ".".
            ++i;
        } else {
            r += c.at(i);
        }
    }
    return r;
}

// Takes the code scheme from the third Tab field of the installed tariff with this exact name,
// brings the code into that form and tries to fetch the article. A tariff that is not in the list
// leaves the scheme empty.
QString CercaCodiceInTariffa(const QString& tariffa, const QString& codice)
{
    QString schema;
    for (const QString& voce : std::as_const(ListaTariffeInstallate)) {
        if (voce.section(QLatin1Char('\t'), 0, 0) == tariffa)
            schema = voce.section(QLatin1Char('\t'), 2, 2);
    }
    const QString normale = TrimSpazi(RicomponeCodice(codice, schema));
    // A first separator mark in the recomposed code counts as a refusal, just like an empty
    // result, and no article is fetched.
    if (normale.isEmpty() || normale.contains(Segno::Separatore1))
        return {};
    // The messages of the fetch stay in this local object, so the caller learns of a failure only
    // through the empty result.
    Messaggi messaggi;
    const DatiArticolo d = PrelevaDaiPrezzari(tariffa, normale, messaggi);
    return d.Trovato() ? normale : QString();
}

EsitoSostituzione SostituisceTariffaVoci(TabellaVoci& voci, const QString& vecchia, const QString& nuova,
                                         const TrovaCodice& trova)
{
    const int ta = ColonnaDaChiave(QStringLiteral("ta"));
    const int ar = ColonnaDaChiave(QStringLiteral("ar"));
    const int pu = ColonnaDaChiave(QStringLiteral("pu"));
    const int puc = ColonnaDaChiave(QStringLiteral("puc"));
    const int rif = ColonnaDaChiave(QStringLiteral("rif"));
    const int ai = ColonnaDaChiave(QStringLiteral("ai"));
    const bool campania = nuova == Campania13;
    EsitoSostituzione esito;
    ConservaModoScambio modo;
    // ModoScambio is not local to this function, and it has to be set before the first call of
    // trova.
    ModoScambio = QString(Modo::InsDiretto);
    for (int r = 1; r < voci.Righe(); ++r) {
        // Only the cell is trimmed, and case counts, so vecchia must arrive without outer blanks,
        // as TariffeUsateNelComputo returns it.
        if (TrimSpazi(voci.Cella(r, ta)) != vecchia)
            continue;
        QString codice = voci.Cella(r, ar);
        if (campania)
            codice = CodiceCampania13(codice);
        // The lookup comes before any write to the row; this is what leaves an item that is not
        // found with its old tariff, code and prices.
        const QString trovato = trova(nuova, codice);
        if (trovato.isEmpty()) {
            ++esito.rimaste;
            continue;
        }
        // Only the Campania 13 rewrite changes the code cell. For other tariffs the cell keeps its
        // text, while the key below uses the code as found.
        if (campania)
            voci.ImpostaCella(r, ar, trovato);
        voci.ImpostaCella(r, ta, nuova);
        // These prices belong to the old tariff and would be wrong beside the new name.
        voci.ImpostaCella(r, pu, QString());
        voci.ImpostaCella(r, puc, QString());
        // The key holds tariff, code, second separator and the last three characters of the rif
        // cell. With "Campania 02", code "A.01" and a rif ending in "001", the separator stands
        // between "Campania 02A.01" and "001". TariffeUsateNelComputo sorts by this cell, so it
        // must follow the new tariff.
        voci.ImpostaCella(r, ai,
                          nuova + TrimSpazi(trovato) + Segno::Separatore2 + TrimSpazi(voci.Cella(r, rif).right(3)));
        ++esito.spostate;
    }
    return esito;
}
