/*
 * Supplies the rebar weights and the text that carries a choice to the worksheet. RisultatoTondini
 * cuts its answer from a table entry by fixed positions, and DivideRisultatoTondini splits that
 * answer again at "kg".
 */
#include "worksheet/operazioni/PesiTondini.h"

#include "core/Numeri.h"

const QStringList& ElencoTondini()
{
    static const QStringList elenco = [] {
        const QString prefisso = QStringLiteral("Tondini ") + QChar(0x00D8);
        // Each entry must keep a diameter of three characters and a weight of five, because
        // RisultatoTondini relies on those widths.
        const QStringList voci = {
            QStringLiteral("  4 = Kg 0.098"), QStringLiteral("  6 = kg 0.222"), QStringLiteral("  8 = kg 0.395"),
            QStringLiteral(" 10 = kg 0.617"), QStringLiteral(" 12 = kg 0.888"), QStringLiteral(" 14 = kg 1.208"),
            QStringLiteral(" 16 = kg 1.578"), QStringLiteral(" 18 = kg 1.998"), QStringLiteral(" 20 = kg 2.466"),
            QStringLiteral(" 22 = kg 2.984"), QStringLiteral(" 24 = kg 3.551"), QStringLiteral(" 26 = kg 4.167"),
            QStringLiteral(" 28 = kg 4.834"), QStringLiteral(" 30 = kg 5.559"), QStringLiteral(" 32 = kg 6.313"),
        };
        QStringList l;
        for (const QString& v : voci)
            l.append(prefisso + v);
        return l;
    }();
    return elenco;
}

QString RisultatoTondini(SceltaTondini scelta, int voce, const QString& digitato, QString* errore)
{
    const QString kg = QStringLiteral("kg ");
    if (scelta == SceltaTondini::PesoDigitato) {
        const QString peso = TrimSpazi(digitato);
        if (peso.isEmpty()) {
            if (errore)
                *errore = MessaggiTondini::DigitaPeso;
            return {};
        }
        return kg + peso;
    }
    const QStringList& elenco = ElencoTondini();
    if (voce < 0 || voce >= elenco.size()) {
        if (errore)
            *errore = MessaggiTondini::Seleziona;
        return {};
    }
    const QString& e = elenco.at(voce);
    // The first 12 characters are the name and the last 5 the weight: the 10 mm entry gives
    // "Tondini Ø 10kg 0.617", or "kg 0.617" alone. Writing "kg" anew also levels the "Kg" of the 4
    // mm entry.
    return (scelta == SceltaTondini::ConNome ? e.left(12) : QString()) + kg + e.right(5);
}

void DivideRisultatoTondini(const QString& risultato, QString& descrizione, QString& peso)
{
    // The search is case-sensitive; without a "kg" the whole text is taken as the weight.
    const qsizetype k = risultato.indexOf(QLatin1String("kg"));
    if (k < 0) {
        descrizione.clear();
        peso = risultato;
        return;
    }
    descrizione = risultato.left(k);
    peso = risultato.mid(k);
}
