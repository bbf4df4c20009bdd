/*
 * Works out a bill's safety and labour costs from the option chosen in each of two tables, and
 * hands the result to the economic summary and to the bill's slot. FontiOneriDelComputo gathers
 * the raw amounts from the current bill, Carica turns the summary's texts back into choices, and
 * Ricalcola fills the amounts shown. Clicks and typed values then change the model, and Conferma
 * writes texts, amounts and slot options. The sources are kept without increments, which are added
 * at the moment of computing, so both versions can be derived from the same data.
 */
#include "accounting/OpzioniOneri.h"

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"

#include <QFileInfo>

namespace {

// Shown for option 6 while no percentage is set. It contains a "%" itself, so the sign alone does
// not prove that a percentage was typed: a number still has to be read from the text.
const QLatin1String PercentualeVuota("Importo in % sui Lavori");

// The option a text stands for, with the "+" of a sum: "Opzione n", "Opzione 4 (2+3)", "p% sui
// Lavori". Anything else is the free amount.
void LeggeTesto(TabellaOpzioni& t, const QString& testo, bool conSomma)
{
    // Clears the free amount, the "+" marks and the amounts of the previous load too, so Carica
    // has to fill libero after this call.
    t = TabellaOpzioni();
    t.testoPercentuale = PercentualeVuota;
    const qsizetype aperta = testo.indexOf(QLatin1Char('('));
    // Tested first because a percentage text is kept whole, to be shown and parsed later by
    // Percentuale().
    if (testo.contains(QLatin1Char('%'))) {
        t.scelta = 6;
        t.testoPercentuale = testo;
    } else if (conSomma && aperta >= 0) {
        t.scelta = 4;
        // From "Opzione 4 (2+3)" the part kept is "(2+3)", so options 2 and 3 get their "+" and 1
        // does not. Starting at the bracket limits the digit search to the list of summed options.
        const QString somma = testo.mid(aperta);
        for (int k = 1; k <= 3; ++k)
            t.somma[k] = somma.contains(QString::number(k));
    } else {
        // One digit is enough for options 1 to 6: "Opzione 2" gives 2. An empty text or one ending
        // in a letter gives 0 from toInt and falls to the free amount.
        const int n = testo.right(1).toInt();
        t.scelta = n >= 1 && n <= 6 ? n : 5;
    }
}

// The option O.K. adopts: a sum of one option is that option, of none the free amount.
int SceltaEffettiva(const TabellaOpzioni& t)
{
    if (t.scelta == 4) {
        if (t.Sommate() >= 2)
            return 4;
        // At most one "+" is left at this point, so the first one found is the only one.
        for (int k = 1; k <= 3; ++k)
            if (t.somma[k])
                return k;
        return 5;
    }
    return t.scelta == 0 ? 5 : t.scelta;
}

} // namespace

// Relies on the number standing at the start of the text, as ImpostaPercentuale writes it: "3.50%
// sui Lavori" stands for 3.5.
double TabellaOpzioni::Percentuale() const
{
    return testoPercentuale.contains(QLatin1Char('%')) ? ValNumero(testoPercentuale) : 0.0;
}

int TabellaOpzioni::Sommate() const
{
    int n = 0;
    for (int k = 1; k <= 3; ++k)
        n += somma[k] ? 1 : 0;
    return n;
}

// Reads the program's current slot and contract, so it must be called while the bill in question
// is the current one. With no bill open the contract flags and the increments function are still
// filled, and the amounts stay 0.
FontiOneri FontiOneriDelComputo()
{
    FontiOneri f;
    f.computoAperto = SlotCorrente > 0 && !PercorsoComputo().isEmpty();
    f.progetto = TipoComputo() == QLatin1String("progetto");
    f.offertaPrezziUnitari = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
    // The call serves as a probe: prova goes in as -1, and coming back as 0 is taken to mean that
    // increments apply. The amount is a throwaway zero.
    int prova = -1;
    double nulla = 0;
    ApplicaIncrementi(nulla, prova);
    f.conIncrementi = prova == 0;
    // The amount is taken by value, so the increments change the copy that is returned. Nothing is
    // captured, so the function can be stored in the model and outlive this call.
    f.incrementi = [](double importo) {
        int forzati = -2;
        ApplicaIncrementi(importo, forzati);
        return importo;
    };
    if (!f.computoAperto)
        return f;
    const TabellaVoci& voci = TabellaVociSlot(SlotCorrente);
    // Row 0 is not counted as an item.
    for (int r = 1; r < voci.Righe(); ++r) {
        const double importo = ValNumero(LeggeCellaComputo(r, QStringLiteral("tp")));
        double si = ValNumero(LeggeCellaComputo(r, QStringLiteral("si")));
        // The fallback also applies when "si" is an explicit 0. With an amount of 2000, "si" 0 and
        // "sit" 3, the row adds 60 to the safety total; labour follows the same rule with "ma" and
        // "mat".
        if (si == 0)
            si = ValNumero(LeggeCellaComputo(r, QStringLiteral("sit")));
        double ma = ValNumero(LeggeCellaComputo(r, QStringLiteral("ma")));
        if (ma == 0)
            ma = ValNumero(LeggeCellaComputo(r, QStringLiteral("mat")));
        f.sicurezzaVoci += importo * si / 100.0;
        f.manodoperaVoci += importo * ma / 100.0;
    }
    QString gruppo;
    LeggeSicurezzaRaggruppata(gruppo);
    f.raggruppamento = gruppo.contains(QLatin1Char(',')) ? ValNumero(CompattaLire(gruppo)) : ValNumero(gruppo);
    f.importoLavori = ImportiComputo(SlotCorrente);
    f.nomeComputo = QFileInfo(PercorsoComputo()).fileName();
    QString riferimento;
    LeggeOneriRiferimento(riferimento);
    f.nomeRiferimento = QFileInfo(riferimento).fileName();
    return f;
}

// A default-built FontiOneri has an empty function, and calling it would throw, hence the second
// test; the amount then comes back unchanged.
double ModelloOpzioniSic::ConIncrementi(double importo, bool applica) const
{
    return applica && fonti.incrementi ? fonti.incrementi(importo) : importo;
}

// The increments go on the works amount, not on the percentage: 3.5 on works of 200000 gives 7000,
// and 7700 if the increments bring the works to 220000.
void ModelloOpzioniSic::RicalcolaPercentuale(TabellaOpzioni& t, bool applica) const
{
    const double p = t.Percentuale();
    t.importi[6] = p > 0 ? p * ConIncrementi(fonti.importoLavori, applica) / 100.0 : 0.0;
}

// Sources and switch are stored first because Ricalcola reads them; the free amounts must be in
// place before it runs, as it copies them into the tables.
void ModelloOpzioniSic::Carica(const TabellaQuadro& quadro, const FontiOneri& fontiComputo, bool conIncrementi)
{
    fonti = fontiComputo;
    incrementi = conIncrementi;
    LeggeTesto(sicurezza, quadro.testoSicurezza, true);
    LeggeTesto(manodopera, quadro.testoManodopera, false);
    // Labour has only ways 2, 5 and 6. This comes before the test for option 5 below, so a text
    // that falls back to the free amount also picks up the amount the summary shows.
    if (manodopera.scelta != 2 && manodopera.scelta != 6)
        manodopera.scelta = 5;
    // A free amount is the one the summary shows.
    if (sicurezza.scelta == 5)
        sicurezza.libero = quadro.sicurezzaConIncrementi;
    if (manodopera.scelta == 5)
        manodopera.libero = quadro.manodoperaConIncrementi;
    Ricalcola();
}

// Needed after a change of the sources or of the increments switch. Option 1 is fixed at 0 and the
// free amounts are copied as typed. The sum comes last because it adds amounts set above, and that
// step can also change the safety choice.
void ModelloOpzioniSic::Ricalcola()
{
    sicurezza.importi[1] = 0;
    sicurezza.importi[2] = ConIncrementi(fonti.sicurezzaVoci, incrementi);
    sicurezza.importi[3] = ConIncrementi(fonti.raggruppamento, incrementi);
    sicurezza.importi[5] = sicurezza.libero;
    RicalcolaPercentuale(sicurezza, incrementi);
    manodopera.importi[2] = ConIncrementi(fonti.manodoperaVoci, incrementi);
    manodopera.importi[5] = manodopera.libero;
    RicalcolaPercentuale(manodopera, incrementi);
    CalcolaSommaOpzioni();
}

// With 1200 on option 2 and 800 on option 3, both marked, option 4 becomes 2000 and is the choice.
// Any "+" left forces option 4, so a single option can stay chosen only once the marks are
// cleared.
void ModelloOpzioniSic::CalcolaSommaOpzioni(int toggle)
{
    TabellaOpzioni& t = sicurezza;
    // The default 0 changes no mark and just adds up again, which is how Ricalcola uses it.
    if (toggle >= 1 && toggle <= 3)
        t.somma[toggle] = !t.somma[toggle];
    double somma = 0;
    for (int k = 1; k <= 3; ++k)
        if (t.somma[k])
            somma += t.importi[k];
    t.importi[4] = somma;
    const int ricordata = t.scelta;
    t.scelta = 4;
    // With no "+" left the earlier choice returns, except that none and option 1 become the free
    // amount. Removing the last "+" of a sum keeps 4 here; SceltaEffettiva later reads that as 5.
    if (t.Sommate() == 0)
        t.scelta = ricordata == 0 || ricordata == 1 ? 5 : ricordata;
}

// The refusals are ordered from the widest to the narrowest and return before anything in the
// table changes. The message is set only when the result is Messaggio.
EsitoSceltaOneri ModelloOpzioniSic::SceltaSicurezza(int opzione, bool colonnaSomma, QString& messaggio)
{
    TabellaOpzioni& t = sicurezza;
    if (opzione < 1 || opzione > 6 || (opzione == 4 && t.scelta == 4))
        return EsitoSceltaOneri::Nulla;
    // For a variant of a unit-price contract only the free amount is left. Tested before the
    // open-bill rule, so this is the reason the user is given when both apply.
    if (!fonti.progetto && fonti.offertaPrezziUnitari && opzione != 5) {
        messaggio = TestoOffertaPrezziUnitari(true);
        return EsitoSceltaOneri::Messaggio;
    }
    if (!fonti.computoAperto && opzione <= 4) {
        messaggio = QStringLiteral(
            "Le prime 4 opzioni sono disponibili solo se si è in fase di elaborazione di un Computo Metrico.");
        return EsitoSceltaOneri::Messaggio;
    }
    // Refused before the "+" column is considered, so a click cannot mark option 1. A mark read
    // from a stored text adds 0 to the sum.
    if (opzione == 1) {
        messaggio = QStringLiteral("QUESTA OPZIONE NON E' PIU' DISPONIBILE (vedi aiuto)");
        return EsitoSceltaOneri::Messaggio;
    }
    // A click in the "+" column works as a switch and counts as a choice even when it removes the
    // last mark.
    if (colonnaSomma && (opzione == 2 || opzione == 3)) {
        CalcolaSommaOpzioni(opzione);
        return EsitoSceltaOneri::Scelta;
    }
    if (opzione == 4) {
        if (t.Sommate() == 0) {
            messaggio = QStringLiteral("Opzione valida solo se è stata selezionata (segno + in seconda colonna) una "
                                       "delle opzioni da sommare");
            return EsitoSceltaOneri::Messaggio;
        }
        // The sum is chosen with the "+" it has.
        t.scelta = 4;
        CalcolaSommaOpzioni();
        return EsitoSceltaOneri::Scelta;
    }
    // A single option excludes the sum. If the marks stayed, the next CalcolaSommaOpzioni would
    // move the choice back to 4.
    for (bool& s : t.somma)
        s = false;
    t.importi[4] = 0;
    // The choice is already changed when the caller is told to ask for the amount or the
    // percentage.
    t.scelta = opzione;
    if (opzione == 5)
        return EsitoSceltaOneri::ChiedeImporto;
    if (opzione == 6)
        return EsitoSceltaOneri::ChiedePercentuale;
    return EsitoSceltaOneri::Scelta;
}

// Rows other than 2, 5 and 6 do nothing. The amounts are not touched, since Ricalcola has already
// filled them for the three ways.
EsitoSceltaOneri ModelloOpzioniSic::SceltaManodopera(int opzione, QString& messaggio)
{
    if (opzione != 2 && opzione != 5 && opzione != 6)
        return EsitoSceltaOneri::Nulla;
    if (!fonti.progetto && fonti.offertaPrezziUnitari && opzione != 5) {
        messaggio = TestoOffertaPrezziUnitari(false);
        return EsitoSceltaOneri::Messaggio;
    }
    manodopera.scelta = opzione;
    if (opzione == 5)
        return EsitoSceltaOneri::ChiedeImporto;
    if (opzione == 6)
        return EsitoSceltaOneri::ChiedePercentuale;
    return EsitoSceltaOneri::Scelta;
}

void ModelloOpzioniSic::ImpostaLibero(bool diSicurezza, double importo)
{
    TabellaOpzioni& t = diSicurezza ? sicurezza : manodopera;
    // Both copies are set: importi[5] is what is shown, and libero is what Ricalcola and Conferma
    // start from.
    t.libero = t.importi[5] = importo;
}

bool ModelloOpzioniSic::ImpostaPercentuale(bool diSicurezza, double valore, QString& messaggio)
{
    TabellaOpzioni& t = diSicurezza ? sicurezza : manodopera;
    // Rounded before the tests, so the limits hold for the value that will be shown: 99.996
    // becomes 100 and is refused, 0.004 becomes 0 and counts as no percentage. A refusal leaves
    // the table as it was.
    const double p = ArrotondaLontano(valore, 2);
    if (p >= 100) {
        messaggio = QStringLiteral("Valore Percentuale troppo elevato.");
        return false;
    }
    if (p == 0) {
        t.testoPercentuale = PercentualeVuota;
        t.importi[6] = 0;
        t.scelta = 5;
        return true;
    }
    t.testoPercentuale = FormatN(p, QStringLiteral("0.00")) + QStringLiteral("% sui Lavori");
    t.scelta = 6;
    // Option 6 is not part of the sum, so its own amount is the only one to refresh.
    RicalcolaPercentuale(t, incrementi);
    return true;
}

// Names the option that will really be adopted: a sum with only option 3 marked gives "Opzione 3",
// while 2 and 3 give "Opzione 4 (2+3)", which LeggeTesto can read back.
QString ModelloOpzioniSic::TestoSicurezza() const
{
    const int s = SceltaEffettiva(sicurezza);
    if (s == 4) {
        QStringList sommate;
        for (int k = 1; k <= 3; ++k)
            if (sicurezza.somma[k])
                sommate << QString::number(k);
        return QStringLiteral("Opzione 4 (%1)").arg(sommate.join(QLatin1Char('+')));
    }
    return s == 6 ? sicurezza.testoPercentuale : QStringLiteral("Opzione %1").arg(s);
}

QString ModelloOpzioniSic::TestoManodopera() const
{
    const int s = manodopera.scelta == 2 || manodopera.scelta == 6 ? manodopera.scelta : 5;
    return s == 6 ? manodopera.testoPercentuale : QStringLiteral("Opzione %1").arg(s);
}

QString ModelloOpzioniSic::ImportiScelti(bool diSicurezza, const QString& valuta, int decimali) const
{
    const TabellaOpzioni& t = diSicurezza ? sicurezza : manodopera;
    // Shows the table's amount, with or without increments as last computed. A choice of 0 has no
    // amount and leaves the place blank.
    const QString importo = t.scelta >= 1 ? Formatta(t.importi[t.scelta], QString(), valuta, decimali) : QString();
    return diSicurezza ? QStringLiteral("Oneri di Sicurezza --> ") + importo
                       : importo + QStringLiteral(" <-- Mano d'Opera");
}

// The choices are reduced to their effective form first, because the texts, the amounts and the
// slot options below all depend on them.
void ModelloOpzioniSic::Conferma(TabellaQuadro& quadro, int slot)
{
    sicurezza.scelta = SceltaEffettiva(sicurezza);
    if (manodopera.scelta != 2 && manodopera.scelta != 6)
        manodopera.scelta = 5;
    quadro.testoSicurezza = TestoSicurezza();
    quadro.testoManodopera = TestoManodopera();
    // Computes from the sources again because the tables hold only one version of each amount, and
    // both are needed. Option 1 is left out of the sum since it is worth 0, and the free amount is
    // the same in both versions.
    auto importo = [this](const TabellaOpzioni& t, bool diSicurezza, int s, bool applica) {
        switch (s) {
        case 2: return ConIncrementi(diSicurezza ? fonti.sicurezzaVoci : fonti.manodoperaVoci, applica);
        case 3: return ConIncrementi(fonti.raggruppamento, applica);
        case 4: {
            double somma = 0;
            if (t.somma[2])
                somma += ConIncrementi(fonti.sicurezzaVoci, applica);
            if (t.somma[3])
                somma += ConIncrementi(fonti.raggruppamento, applica);
            return somma;
        }
        case 5: return t.libero;
        case 6: return t.Percentuale() * ConIncrementi(fonti.importoLavori, applica) / 100.0;
        default: return 0.0;
        }
    };
    // Rounding comes last, on the finished amount, with the currency and decimals of the summary,
    // so the parts of a sum are not rounded one by one.
    const auto arrotonda = [&quadro](double v) {
        return ArrotondaImporto(v, QString(), quadro.contesto.valuta, quadro.contesto.decimali);
    };
    quadro.sicurezzaConIncrementi = arrotonda(importo(sicurezza, true, sicurezza.scelta, true));
    quadro.sicurezza = arrotonda(importo(sicurezza, true, sicurezza.scelta, false));
    quadro.manodoperaConIncrementi = arrotonda(importo(manodopera, false, manodopera.scelta, true));
    quadro.manodopera = arrotonda(importo(manodopera, false, manodopera.scelta, false));

    if (slot > 0) {
        // All four entries are cleared for both costs, so nothing of an earlier choice stays
        // beside the new one.
        for (int i = 0; i < 4; ++i)
            OpzioniSicurezza(slot, i) = OpzioniManodopera(slot, i) = 0;
        // Each entry has its own kind of value: 0 marks the per-item incidences with -1, 1 holds
        // the grouping total without increments, 2 the free amount and 3 the percentage itself,
        // not the amount it gives. A sum of 2 and 3 fills entries 0 and 1 together.
        switch (sicurezza.scelta) {
        case 2: OpzioniSicurezza(slot, 0) = -1; break;
        case 3: OpzioniSicurezza(slot, 1) = fonti.raggruppamento; break;
        case 4:
            OpzioniSicurezza(slot, 0) = -1;
            OpzioniSicurezza(slot, 1) = fonti.raggruppamento;
            break;
        case 5: OpzioniSicurezza(slot, 2) = sicurezza.libero; break;
        case 6: OpzioniSicurezza(slot, 3) = sicurezza.Percentuale(); break;
        default: break;
        }
        switch (manodopera.scelta) {
        case 2: OpzioniManodopera(slot, 0) = -1; break;
        case 5: OpzioniManodopera(slot, 2) = manodopera.libero; break;
        case 6: OpzioniManodopera(slot, 3) = manodopera.Percentuale(); break;
        default: break;
        }
    }
    // Only the switch is reset; the amounts in the tables keep their last values until Ricalcola
    // runs again.
    incrementi = false;
}

// Shared by both tables, which differ only in the middle sentence; it explains why SceltaSicurezza
// and SceltaManodopera accept nothing but option 5 in this case.
QString TestoOffertaPrezziUnitari(bool diSicurezza)
{
    return QStringLiteral("La Variante in corso riguarda opere appaltate previa Offerta Prezzi Unitari.\n\n")
        + (diSicurezza
               ? QStringLiteral("In tal caso, poichè qualsiasi altra operazione andrebbe a calcolare gli Oneri "
                                "per la Sicurezza su prezzi ribassati, gli importi risulterebbero non corretti.")
               : QStringLiteral("In tal caso, poichè qualsiasi altra operazione andrebbe a calcolare il Costo "
                                "per la Mano d'Opera su prezzi ribassati, gli importi risulterebbero non "
                                "corretti."))
        + QStringLiteral(
               "\nQuindi l'unica opzione disponibile resta \"IMPORTO LIBERO\".\n\nIn caso di necessità "
               "l'utente può creare un nuovo progetto copiandolo da questa variante e riattivare la procedura "
               "per quel progetto.\nL'Importo così calcolato può essere poi utilizzato per la variante.");
}

QString AiutoOpzioniSic()
{
    // The empty items separate the six sections once the list is joined with line breaks.
    return QStringList{
        QStringLiteral("OPZIONE n.1"),
        QStringLiteral("Fornisce valori diversi da zero se il computo contiene il Capitolo speciale \"Oneri "
                       "Sicurezza\"."),
        QStringLiteral("Tale Capitolo Speciale, però, al momento è stato reso non disponibile per non creare "
                       "confusioni. A richiesta, potrà essere sempre riattivato."),
        QString(),
        QStringLiteral("OPZIONE n.2"),
        QStringLiteral("Fornisce valori diversi da zero solo se vi sono voci di computo alle quali siano state "
                       "assegnate incidenze percentuali sulla sicurezza. Si ricorca che, ove la tariffa utilizzata non "
                       "ne sia intrinsecamente dotata, l'assegnazione è possibile con il comando \"Edita\" di "
                       "\"Gestione/Inserim.Articoli\", oppure attraverso la procedura \"Gestione Prezzi/Incidenze\"."),
        QString(),
        QStringLiteral("OPZIONE n.3"),
        QStringLiteral("E' relativa all'importo derivante dal raggruppamento delle singole voci di computo che "
                       "l'utente ritiene siano relative alla sicurezza. Fare clic sull'apposito pulsante di comando "
                       "per eseguire il Raggruppamento: il programma rimanda, per la selezione degli articoli "
                       "interessati, alla usuale procedura di associazione autilizzata anche per le categorie."),
        QString(),
        QStringLiteral("OPZIONE n.4"),
        QStringLiteral("Rende, invece, disponibile l'Importo somma di alcuni o di tutti quelli di cui sopra. "
                       "Selezionare, all'uopo, le opzioni interessate facendo clic IN SECONDA COLONNA."),
        QString(),
        QStringLiteral("OPZIONE n.5"),
        QStringLiteral("Consente l'imput libero. Qui, ad esempio, potrebbe essere inserito l'importo della Sicurezza "
                       "calcolato con la procedura \"Incidenza Sicurezza e Manodopera\" attivabile tra i \"Documenti "
                       "Progettuali\"."),
        QString(),
        QStringLiteral("OPZIONE n.6"),
        QStringLiteral("L'importo potrà essere assegnato come percentuale rispetto all'importo dei Lavori Computati."),
    }
        .join(QLatin1Char('\n'));
}
