#include "core/ImportoNetto.h"

#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

// An amount in display form ("1.234,50") as a number.
double ValoreImporto(const QString& testo)
{
    // CompattaLire changes its text in place, so it gets a copy and the caller's text stays as it
    // was.
    return ValNumero(CompattaLire(QString(testo)));
}

// A percentage typed with "," or ".".
double ValorePercentuale(const QString& testo)
{
    return ValNumero(MettePunto(QString(testo)));
}

// TipoComputo's "progetto" read in place: the amounts ask it for every item.
bool Progetto()
{
    const QString percorso = PercorsoComputo();
    // True when "etto" is followed by exactly two more characters at the end of the path:
    // "progetto.x" gives "etto.x", then "etto".
    return QStringView(percorso).right(6).left(4).compare(QLatin1String("etto"), Qt::CaseInsensitive) == 0;
}

bool OffertaPrezziUnitari()
{
    return ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
}

QString CartellaComputo()
{
    return EstraeCartella(PercorsoComputo());
}

// A bill of the current work by name; "" when it does not exist.
QString ComputoDelLavoro(const QString& nome)
{
    // An empty name, or one NomeSicuro turns down, never gets as far as the lookup on disk.
    if (nome.isEmpty() || !NomeSicuro(nome))
        return QString();
    return TrovaPercorso(UnisciPercorso(CartellaComputo(), nome));
}

QString NumeroSemplice(double v)
{
    // Fifteen significant digits without trailing zeros: 1234.5 gives "1234.5".
    return QString::number(v, 'g', 15);
}

// A safety or labour part of line 4: amount "*" code.
struct ParteOneri {
    bool presente = false;
    double importo = 0;
    QString importoTesto;
    QString codice;
    // The code is either a percentage such as "3%" or a kind such as "/2" or "/5"; a percentage is
    // known by its last character alone.
    bool Percentuale() const { return codice.endsWith(QLatin1Char('%')); }
    double ValorePercento() const { return ValNumero(codice); }
};

ParteOneri DividiParte(const QString& parte, bool presente)
{
    ParteOneri p;
    p.presente = presente;
    const qsizetype asterisco = parte.indexOf(QLatin1Char('*'));
    p.importoTesto = asterisco >= 0 ? parte.left(asterisco) : parte;
    p.importo = ValNumero(p.importoTesto);
    p.codice = asterisco >= 0 ? parte.mid(asterisco + 1) : QString();
    return p;
}

// Line 4 after its first "-": the safety part and the labour part.
void DividiRiga4(const QString& riga4, double& lavori, ParteOneri& sicurezza, ParteOneri& manodopera)
{
    const qsizetype meno = riga4.indexOf(QLatin1Char('-'));
    lavori = ValNumero(riga4.left(meno));
    const QString resto = riga4.mid(meno + 1);
    const qsizetype apice = resto.indexOf(QLatin1Char('^'));
    sicurezza = DividiParte(apice >= 0 ? resto.left(apice) : resto, true);
    manodopera = DividiParte(apice >= 0 ? resto.mid(apice + 1) : QString(), apice >= 0);
}

// Declared ahead because LordoDiRiferimento calls it, while its body stands further down among the
// functions it needs.
bool ImportiDiRiferimento(double& lordo, double& netto, QString& didascalia, const QString& nome);

// The works amount of the bill of reference as ImportoNetto takes it. While SommaImportiVoci
// walks the items of a progress statement it is read once (the reading loads the whole bill
// of reference), not once per item.
struct LordoRiferimento {
    // Kept apart from trovato so that a failed reading is remembered too and not tried again for
    // each item.
    bool letto = false;
    bool trovato = false;
    double lordo = 0;
};
// Points at a local of SommaImportiVoci while its loop runs and is null otherwise, in which case
// each request reads the bill.
LordoRiferimento* lordoInSomma = nullptr;

bool LordoDiRiferimento(double& lordo)
{
    // A remembered answer leaves the shared results alone, whereas a real reading overwrites them;
    // ImportoNetto sets them itself at its end, so the two ways end alike.
    if (lordoInSomma && lordoInSomma->letto) {
        if (lordoInSomma->trovato)
            lordo = lordoInSomma->lordo;
        return lordoInSomma->trovato;
    }
    double netto = 0;
    QString didascalia;
    const bool trovato = ImportiDiRiferimento(lordo, netto, didascalia, QString());
    // When nothing was found, lordo still holds the caller's value; trovato false keeps it from
    // being handed out later.
    if (lordoInSomma)
        *lordoInSomma = {true, trovato, lordo};
    return trovato;
}

// A written amount: with the increments, unless it is a free amount ("/5").
double ImportoDellaParte(const ParteOneri& p)
{
    double importo = p.importo;
    if (p.codice != QLatin1String("/5"))
        ApplicaIncrementi(importo);
    return importo;
}

QChar UltimoCodice(const ParteOneri& p)
{
    // "5" stands in for a part that is absent, a percentage or without a code; otherwise "/2"
    // gives "2".
    if (!p.presente || p.Percentuale() || p.codice.isEmpty())
        return QLatin1Char('5');
    return p.codice.back();
}

} // namespace

void LeggeRibassoContratto(double& ribasso, QString& didascalia)
{
    didascalia = ContrattoLavoro.DidascaliaRibasso;
    // For an offer of unit prices ribasso is left as the caller set it, so callers start it at 0.
    if (OffertaPrezziUnitari())
        return;
    // The percentage carries its sign: a rebate is negative and an increase positive, as
    // ImportoNetto's test for p > 0 expects.
    ribasso = ContrattoLavoro.Gara == TipoGara::MassimoRibasso ? ValorePercentuale(didascalia) : 0.0;
}

// Each increment works on the amount already raised by those before it: 1000 with 10 and 5 per
// cent becomes 1100, then 1155. numeroFile 0 or more obeys the ImportiConIncrementi switch. With
// -1 the call only asks whether there are increments: numeroFile turns to 0 if so, and the amount
// does not change.
void ApplicaIncrementi(double& importo, int& numeroFile, const std::function<void(int, double, double)>& riga)
{
    if (!Progetto() && OffertaPrezziUnitari())
        return;
    if (numeroFile >= 0 && !ImportiConIncrementi)
        return;
    for (int i = 0; i < 3; ++i) {
        const QString incremento = TrimSpazi(ContrattoLavoro.Incrementi[i]);
        // Blank increments are skipped, but riga still receives the position in the contract's
        // list, so the numbers it sees can have gaps.
        if (incremento.isEmpty())
            continue;
        // A text that isn't blank is enough for a yes, even "0".
        if (numeroFile == -1) {
            numeroFile = 0;
            return;
        }
        const double percentuale = ValorePercentuale(incremento);
        const double aumento = importo * percentuale / 100.0;
        importo += aumento;
        if (riga)
            riga(i, percentuale, aumento);
    }
}

void ApplicaIncrementi(double& importo)
{
    // 0 makes this short form follow the ImportiConIncrementi switch.
    int numeroFile = 0;
    ApplicaIncrementi(importo, numeroFile);
}

// Gives importo with increments and rebate, and leaves the parts in the shared results: 1000 with
// safety 50, labour 200 and a rebate of -10 gives UltimoRibasso -75 and returns 925. riga is the
// item whose percentages are read, or -1 to take the costs summed from earlier statements; totale
// 0 means the bill's own total.
double ImportoNetto(double totale, double importo, int riga, TabellaVoci* griglia)
{
    const int slot = SlotCorrente;
    double s = 0, m = 0, p = 0;
    double t = totale, a = importo;
    // The costs of earlier statements are taken as they stand: no share is worked out, and t
    // serves only for the zero test before the rebate.
    if (riga == -1) {
        ApplicaIncrementi(t);
        ApplicaIncrementi(a);
        s = ImportiSalPrecedenti(slot, 1) + ImportiSalPrecedenti(slot, 2);
        m = ImportiSalPrecedenti(slot, 3);
    } else if (!Progetto() && OffertaPrezziUnitari()) {
        // The offered prices stand; the project's shares are added, the increments only with
        // the switch on (ApplicaIncrementi sees to that).
        QString testo;
        // testo must not be "-" here, or the shares would not be spread over a. The call also puts
        // the increments on a. This way out leaves UltimoRibasso untouched.
        CalcolaQuoteOneriProgetto(a, testo);
        return a + UltimaSicurezza + UltimaManodopera;
    } else {
        bool incrementato = false;
        if (t == 0)
            t = ImportiComputo(slot);
        // In a progress statement the shares are measured against the reference bill, not against
        // the statement's own total. If that bill can't be read, t keeps its value and gets the
        // increments below like any other.
        if (SalCorrente > 0) {
            // The project's works amount comes with the increments already applied.
            incrementato = LordoDiRiferimento(t);
        }
        if (!incrementato)
            ApplicaIncrementi(t);
        ApplicaIncrementi(a);
        // The fixed costs below divide by t, so with a zero total both costs stay 0.
        if (t != 0) {
            // -1 in option 0 means that the items carry their own percentages. "si" and "ma" come
            // first, "sit" and "mat" only where those give 0.
            if (OpzioniSicurezza(slot, 0) == -1 || OpzioniManodopera(slot, 0) == -1) {
                double si = ValNumero(LeggeCellaComputo(riga, QStringLiteral("si"), 0, griglia));
                if (si == 0)
                    si = ValNumero(LeggeCellaComputo(riga, QStringLiteral("sit"), 0, griglia));
                double ma = ValNumero(LeggeCellaComputo(riga, QStringLiteral("ma"), 0, griglia));
                if (ma == 0)
                    ma = ValNumero(LeggeCellaComputo(riga, QStringLiteral("mat"), 0, griglia));
                if (OpzioniSicurezza(slot, 0) == -1)
                    s = a * si / 100.0;
                if (OpzioniManodopera(slot, 0) == -1)
                    m = a * ma / 100.0;
            }
            // A percentage for the whole bill replaces the items' result instead of adding to it.
            if (OpzioniSicurezza(slot, 3) > 0)
                s = OpzioniSicurezza(slot, 3) * a / 100.0;
            if (OpzioniManodopera(slot, 3) > 0)
                m = OpzioniManodopera(slot, 3) * a / 100.0;
            // The caps keep what the earlier statements used within the amount; never below 0.
            if (OpzioniSicurezza(slot, 1) > 0) {
                // The grouped amount is spread in proportion: 5000 on an amount of 20000 out of
                // 100000 gives 1000. It is added to s because code "/4" uses item percentages and
                // a grouped amount together.
                double g = OpzioniSicurezza(slot, 1);
                ApplicaIncrementi(g);
                double y = g * a / t;
                if (ImportiSalPrecedenti(slot, 2) + y > OpzioniSicurezza(slot, 1))
                    y = qMax(0.0, g - ImportiSalPrecedenti(slot, 2));
                s += y;
            }
            // A fixed amount replaces s and takes no increments. With 3000 fixed, 40000 out of
            // 120000 gives 1000, but if earlier statements used 2500, only the remaining 500 is
            // given. Mind the indices: option 2 goes with earlier amount 1, option 1 with earlier
            // amount 2.
            if (OpzioniSicurezza(slot, 2) > 0) {
                s = OpzioniSicurezza(slot, 2) * a / t;
                if (ImportiSalPrecedenti(slot, 1) + s > OpzioniSicurezza(slot, 2))
                    s = qMax(0.0, OpzioniSicurezza(slot, 2) - ImportiSalPrecedenti(slot, 1));
            }
            if (OpzioniManodopera(slot, 2) > 0) {
                m = OpzioniManodopera(slot, 2) * a / t;
                if (ImportiSalPrecedenti(slot, 3) + m > OpzioniManodopera(slot, 2))
                    m = qMax(0.0, OpzioniManodopera(slot, 2) - ImportiSalPrecedenti(slot, 3));
            }
        }
    }
    QString didascalia;
    LeggeRibassoContratto(p, didascalia);
    if (t == 0)
        p = 0;
    if (p > 0) {
        // An increase applies to the whole amount.
        s = 0;
        m = 0;
    }
    // Comes after the test for an increase, so with both switches off the amount stays gross,
    // while costs cleared for an increase remain 0.
    if (!ApplicaRibasso && !ImportiNetti)
        p = 0;
    UltimoRibasso = (a - s - m) * p / 100.0;
    UltimaSicurezza = s;
    UltimaManodopera = m;
    return a + UltimoRibasso;
}

void CalcolaImportoComputo(double& importo, int primo, int ultimo, int flag)
{
    // Reads the kind of bill afresh for this one amount; a caller with many amounts can read it
    // once and use the other form.
    CalcolaImportoComputo(importo, GenereComputoCorrente(), primo, ultimo, flag);
}

// A snapshot of path, tender kind, switch and increments: it must be taken again when one of them
// changes, or amounts will follow the old values.
GenereComputo GenereComputoCorrente()
{
    GenereComputo g;
    // The kind of bill is read off its path.
    g.progetto = Progetto();
    g.offertaPrezziUnitari = OffertaPrezziUnitari();
    // As ApplicaIncrementi reads them for an amount of the bill (numeroFile 0).
    if ((g.progetto || !g.offertaPrezziUnitari) && ImportiConIncrementi) {
        for (const QString& incremento : ContrattoLavoro.Incrementi) {
            const QString testo = TrimSpazi(incremento);
            // Blank increments leave no gap, so the first quantiIncrementi entries are the ones to
            // apply, in the contract's order.
            if (!testo.isEmpty())
                g.incrementi[static_cast<size_t>(g.quantiIncrementi++)] = ValorePercentuale(testo);
        }
    }
    return g;
}

void CalcolaImportoComputo(double& importo, const GenereComputo& genere, int primo, int ultimo, int flag)
{
    const int slot = SlotCorrente;
    // The order of these cases matters: a project with flag 0 gets only its increments, even when
    // items carry percentages, and the shared results are not touched on that way.
    if (!genere.progetto && genere.offertaPrezziUnitari) {
        importo = ImportoNetto(0, importo, 0);
    } else if (genere.progetto && flag == 0) {
        // ApplicaIncrementi's steps, the percentages read already.
        for (int i = 0; i < genere.quantiIncrementi; ++i) {
            const double aumento = importo * genere.incrementi[static_cast<size_t>(i)] / 100.0;
            importo += aumento;
        }
    } else if (OpzioniSicurezza(slot, 0) == -1 || OpzioniManodopera(slot, 0) == -1) {
        // Item percentages can't be applied to a total, so the amount passed in is dropped and
        // replaced by the sum of the items' net amounts.
        SommaImportiVoci(importo, primo, ultimo, 0);
    } else {
        importo = ImportoNetto(0, importo, 0);
    }
}

// A negative primo means one item: somma is then its amount, made net in place with the
// percentages of row -primo. Otherwise somma is overwritten with the sum from primo to ultimo,
// where 0 stands for the first and the last item; the limits found are written back to the caller.
void SommaImportiVoci(double& somma, int& primo, int& ultimo, int grezzo)
{
    if (primo < 0) {
        if (grezzo == 0)
            somma = ImportoNetto(0, somma, -primo);
        return;
    }
    if (primo == 0)
        primo = 1;
    if (ultimo == 0) {
        const TabellaVoci* t = TabellaVociIndice(SlotCorrente);
        // Without a table ultimo stays 0, the loop does not run and the sum is 0.
        ultimo = t ? t->Righe() - 1 : 0;
    }
    // A tied extra amount stays out of the per-item sum: ImportoExtra gives it where it applies.
    LordoRiferimento lordo;
    lordoInSomma = &lordo;
    // Clears the pointer however the function is left; otherwise it would outlive the local it
    // points at.
    const auto fine = qScopeGuard([] { lordoInSomma = nullptr; });
    double ribasso = 0, sicurezza = 0, manodopera = 0;
    somma = 0;
    for (int i = primo; i <= ultimo; ++i) {
        // ImportoNetto doesn't set UltimoRibasso on every way out, and with grezzo other than 0 it
        // isn't called at all; without this reset the previous item's values would be counted
        // again.
        UltimoRibasso = UltimaSicurezza = UltimaManodopera = 0;
        double importo = ValNumero(LeggeCellaComputo(i, QStringLiteral("tp")));
        if (grezzo == 0)
            importo = ImportoNetto(0, importo, i);
        somma += importo;
        ribasso += UltimoRibasso;
        sicurezza += UltimaSicurezza;
        manodopera += UltimaManodopera;
    }
    // The shared results now describe the whole range instead of the last item.
    UltimoRibasso = ribasso;
    UltimaSicurezza = sicurezza;
    UltimaManodopera = manodopera;
}

namespace {

// The reading behind CalcolaImportiRiferimento; false when there was no bill to read.
bool ImportiDiRiferimento(double& lordo, double& netto, QString& didascalia, const QString& nome)
{
    // Only a progress statement has a bill of reference here. On every false return lordo and
    // netto are as the caller left them.
    if (SalCorrente <= 0)
        return false;
    double p = 0;
    LeggeRibassoContratto(p, didascalia);
    const QString computo = ComputoDelLavoro(nome.isEmpty() ? ComputiRiferimento(SlotCorrente, 0) : nome);
    QStringList testata;
    if (computo.isEmpty() || !LeggeTestataComputo(computo, testata))
        return false;
    double w = 0;
    QString totale;
    LeggeOneriComputo(w, testata.at(4), totale);
    double s = UltimaSicurezza, m = UltimaManodopera;
    // Without a rebate, or with an increase, the costs aren't set apart and the percentage works
    // on the whole amount. With unit prices they are kept, since the amounts below need them.
    if (p >= 0 && !OffertaPrezziUnitari())
        s = m = 0;
    UltimaSicurezza = s;
    UltimaManodopera = m;
    UltimoRibasso = (w - s - m) * p / 100.0;
    lordo = w;
    netto = w + UltimoRibasso;
    // With unit prices a named bill gives its works and, as net, works plus costs. Without a name
    // the gross is freed of the costs and the net is the amount written in the contract.
    if (OffertaPrezziUnitari()) {
        if (!nome.isEmpty()) {
            lordo = w;
            netto = w + s + m;
        } else {
            lordo = w - s - m;
            netto = ValoreImporto(ContrattoLavoro.ImportoContratto);
        }
    }
    return true;
}

} // namespace

void CalcolaImportiRiferimento(double& lordo, double& netto, QString& didascalia, const QString& nome)
{
    // The success flag is dropped, so callers should set lordo and netto beforehand: they stay
    // unchanged when there is no bill to read.
    ImportiDiRiferimento(lordo, netto, didascalia, nome);
}

void LeggeOneriComputo(double& lavori, const QString& testo, QString& totale)
{
    QString riga4 = testo;
    double l = 0;
    bool conTotale = false;
    if (testo == QLatin1String("/")) {
        const int i = SalCorrente > 0 ? 1 : 0;
        const QString computo = ComputoDelLavoro(ComputiRiferimento(SlotCorrente, i));
        QStringList testata;
        if (computo.isEmpty() || !LeggeTestataComputo(computo, testata))
            return;
        riga4 = testata.at(4);
        l = ValNumero(testata.at(5));
        conTotale = true;
    }
    // Without a "-" there are no costs to split: the current bill's amount is given, while the
    // shared costs and CodiciOneri keep their earlier values.
    if (!riga4.contains(QLatin1Char('-'))) {
        lavori = ImportiComputo(SlotCorrente);
        return;
    }
    double w = 0;
    ParteOneri sicurezza, manodopera;
    DividiRiga4(riga4, w, sicurezza, manodopera);
    // Must come before the percentages, which are taken on the works with increments.
    ApplicaIncrementi(w);
    if (conTotale) {
        ApplicaIncrementi(l);
        totale = NumeroSemplice(l);
    }
    // With no labour part the safety amount joins the works before the percentage: without
    // increments, "10000-500*3%" gives works 10500 and safety 315.
    if (sicurezza.Percentuale()) {
        if (!manodopera.presente)
            w += sicurezza.importo;
        UltimaSicurezza = w * sicurezza.ValorePercento() / 100.0;
    } else {
        UltimaSicurezza = ImportoDellaParte(sicurezza);
    }
    if (!manodopera.presente) {
        UltimaManodopera = 0;
    } else if (manodopera.Percentuale()) {
        UltimaManodopera = w * manodopera.ValorePercento() / 100.0;
    } else {
        UltimaManodopera = ImportoDellaParte(manodopera);
    }
    // Two characters, safety first: safety "/2" without a labour part gives "25".
    CodiciOneri = QString(UltimoCodice(sicurezza)) + UltimoCodice(manodopera);
    lavori = w;
}

void LeggeOneriRiferimento(QString& percorso)
{
    double lavori = 0;
    QString totale;
    if (!Progetto() && OffertaPrezziUnitari()) {
        percorso = QStringLiteral("-");
        double importo = 0;
        // "-" makes CalcolaQuoteOneriProgetto stop before sharing, so the shared results hold the
        // project's full costs.
        QString testo = QStringLiteral("-");
        CalcolaQuoteOneriProgetto(importo, testo);
        return;
    }
    const QString tipo = TipoComputo(QString(), -1);
    if (tipo != QLatin1String("variante")) {
        LeggeOneriComputo(lavori, QStringLiteral("/"), totale);
        percorso = ComputoDelLavoro(ComputiRiferimento(SlotCorrente, 0));
        return;
    }
    // A variant follows the bill that the statements before it referred to.
    const QString corrente = QFileInfo(NormalizzaPercorso(PercorsoComputo())).fileName();
    QString riferimento;
    // Statements are read in order until one is missing, can't be read or names this variant; the
    // last name kept is the one wanted. If statements 1 and 2 name A and 3 names this variant, the
    // result is A.
    for (int n = 1; n <= 99; ++n) {
        const QString sal = ComputoDelLavoro(NomeSal(n));
        if (sal.isEmpty())
            break;
        QStringList testata;
        if (!LeggeTestataComputo(sal, testata))
            break;
        if (testata.at(6).compare(corrente, Qt::CaseInsensitive) == 0)
            break;
        riferimento = testata.at(6);
    }
    // No statement came before this variant, so the slot's own reference is used.
    if (riferimento.isEmpty())
        riferimento = ComputiRiferimento(SlotCorrente, 0);
    percorso = ComputoDelLavoro(riferimento);
    QStringList testata;
    if (!percorso.isEmpty() && LeggeTestataComputo(percorso, testata))
        LeggeOneriComputo(lavori, testata.at(4), totale);
}

void CalcolaQuoteOneriProgetto(double& importo, QString& testo)
{
    const QString progetto = ComputoDelLavoro(ComputiRiferimento(SlotCorrente, 0));
    double sp = 0, mp = 0;
    QStringList testata;
    if (!progetto.isEmpty() && LeggeTestataComputo(progetto, testata)) {
        double lavori = 0;
        QString totale;
        // LeggeOneriComputo may return without setting the costs; zeroing them first keeps older
        // values from passing as the project's.
        UltimaSicurezza = UltimaManodopera = 0;
        LeggeOneriComputo(lavori, testata.at(4), totale);
        sp = UltimaSicurezza;
        mp = UltimaManodopera;
    }
    UltimaSicurezza = sp;
    UltimaManodopera = mp;
    ApplicaIncrementi(importo);
    // testo is also a request: "-" wants the project's full costs only, any other text is replaced
    // by the project's path. The increments are already on importo in both cases.
    if (testo == QLatin1String("-"))
        return;
    testo = progetto;
    if (Progetto())
        return;
    // The project's costs are shared over the contract amount without them: with costs 2000 and
    // 8000 and a contract of 110000, cn is 100000 and an amount of 25000 gets 500 and 2000.
    const double cn = ValoreImporto(ContrattoLavoro.ImportoContratto) - sp - mp;
    if (cn <= 0) {
        // Without a contract amount there is nothing to share the project's costs over.
        UltimaSicurezza = UltimaManodopera = 0;
        return;
    }
    // The minimum stops an amount larger than cn from taking more than the whole cost.
    UltimaSicurezza = qMin(sp, sp * importo / cn);
    UltimaManodopera = qMin(mp, mp * importo / cn);
}

void LeggeOpzioniSicurezza(QString& percorso, const QString& riga4)
{
    // Without a "-" both percorso and the options set before stay as they are.
    if (!riga4.contains(QLatin1Char('-')))
        return;
    const int slot = SlotCorrente;
    // The four options are -1 for item percentages, the grouped amount, the fixed amount and the
    // percentage, in that order. Clearing them keeps those of a bill read earlier from adding to
    // this one's.
    for (int i = 0; i < 4; ++i)
        OpzioniSicurezza(slot, i) = OpzioniManodopera(slot, i) = 0;
    double lavori = 0;
    ParteOneri sicurezza, manodopera;
    DividiRiga4(riga4, lavori, sicurezza, manodopera);
    const QString& cs = sicurezza.codice;
    if (cs == QLatin1String("/2") || cs == QLatin1String("/4"))
        OpzioniSicurezza(slot, 0) = -1;
    if (cs == QLatin1String("/3") || cs == QLatin1String("/4")) {
        // A copy, because the call replaces the path with the amount it finds.
        QString gruppo = percorso;
        LeggeSicurezzaRaggruppata(gruppo);
        OpzioniSicurezza(slot, 1) = ValoreImporto(gruppo);
    }
    if (cs == QLatin1String("/5"))
        OpzioniSicurezza(slot, 2) = sicurezza.importo;
    if (sicurezza.Percentuale())
        OpzioniSicurezza(slot, 3) = sicurezza.ValorePercento();
    const QString& cm = manodopera.codice;
    if (cm == QLatin1String("/2"))
        OpzioniManodopera(slot, 0) = -1;
    if (cm == QLatin1String("/5"))
        OpzioniManodopera(slot, 2) = manodopera.importo;
    if (manodopera.Percentuale())
        OpzioniManodopera(slot, 3) = manodopera.ValorePercento();
    // percorso comes in as the bill's path and goes out as the safety amount's text, so this must
    // follow the reading of the grouped amount, which needs the path.
    percorso = sicurezza.importoTesto;
}

void LeggeSicurezzaRaggruppata(QString& percorso)
{
    const QString computo = percorso.isEmpty() ? PercorsoComputo() : percorso;
    // The suffix goes after the complete path, extension included.
    const QString file = computo.isEmpty() ? QString() : TrovaPercorso(computo + QStringLiteral("_Vsi"));
    // Cleared before the checks, so a file that is missing, empty or unreadable gives the empty
    // text and not the path.
    percorso.clear();
    QStringList righe;
    if (file.isEmpty() || !LeggeRigheFile(file, righe) || righe.isEmpty())
        return;
    // The eighth line holds the amount; a shorter file gives its last line.
    percorso = righe.value(7, righe.last());
}

double ImportoExtra(int voce, int capitolo)
{
    return ImportoExtra(ImportiExtra(SlotCorrente), voce, capitolo);
}

namespace {

// The extra amount is kept in display form ("1.234,50"). Bills saved before the form was
// settled hold it with a decimal point ("20.00"): a single "." with no "," and not followed by
// exactly three digits cannot be a thousands separator, so there it is the decimal point.
// "20.000" stays twenty thousand.
double ValoreImportoExtra(const QString& testo)
{
    const QString t = TrimSpazi(testo);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto > 0 && t.lastIndexOf(QLatin1Char('.')) == punto && !t.contains(QLatin1Char(','))) {
        const qsizetype decimali = t.size() - punto - 1;
        // No digits after the point, or exactly three, leave it a thousands separator; so does any
        // other character among them.
        bool soloCifre = decimali > 0 && decimali != 3;
        for (qsizetype i = punto + 1; soloCifre && i < t.size(); ++i)
            soloCifre = t.at(i).isDigit();
        if (soloCifre)
            return ValNumero(t);
    }
    return ValoreImporto(testo);
}

} // namespace

// "1.234,50n°12/3" is 1234.50 tied to item 12 and chapter 3. With both numbers -1 the amount comes
// back whatever its tie; with only one at -1 that one counts as 0.
double ImportoExtra(const QString& extra, int voce, int capitolo)
{
    const qsizetype n = extra.indexOf(QStringLiteral("n°"));
    const double importo = ValoreImportoExtra(n >= 0 ? extra.left(n) : extra);
    if (voce == -1 && capitolo == -1)
        return importo;
    if (voce == -1)
        voce = 0;
    if (capitolo == -1)
        capitolo = 0;
    int voceLegata = 0, capitoloLegato = 0;
    if (n >= 0) {
        const QString legame = extra.mid(n + 2);
        const qsizetype barra = legame.indexOf(QLatin1Char('/'));
        // A tie without "/" is incomplete and matches nothing.
        if (barra < 0)
            return 0;
        voceLegata = ValIntero(legame.left(barra));
        capitoloLegato = ValIntero(legame.mid(barra + 1));
    }
    // With the tie 12/3 the amount counts for item 12 asked without a chapter, for items from 12
    // on in chapter 3 and for chapter 3 asked without an item; item 11 in chapter 3 gives 0.
    const bool vale = (voce == voceLegata && capitolo == 0) || (capitolo == capitoloLegato && voce >= voceLegata)
        || (voce == 0 && capitolo == capitoloLegato);
    return vale ? importo : 0;
}

void AggiungeImportoComputo(int& capitolo, double importo)
{
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    const int ultimo = computo ? computo->NumeroCapitoli() : 0;
    // The last chapter's number is written back, so the caller learns where the amount went.
    if (capitolo == -1)
        capitolo = ultimo;
    // Safety costs in the last chapter stay out of the works total. Only that chapter is tested,
    // and without a bill in the slot the amount is added anyway.
    if (computo && capitolo == ultimo && CapitoloSpeciale(computo->ListaDati(capitolo, 0, 0), Parola::OneriSicurezza))
        return;
    ImportiComputo(SlotCorrente) += importo;
}

void EscludeCapitolo(int& capitolo, const QString& tipi, int segnala, Messaggi& messaggi)
{
    // Setting aside and telling are two steps: earlier calls set the flag, a later one with
    // segnala gives the message. The flag is cleared first, so it appears once for however many
    // chapters were left out.
    if (segnala != 0 && CorpiEsclusiDaSegnalare) {
        CorpiEsclusiDaSegnalare = false;
        messaggi.append(
            {TipoMessaggio::Informazione,
             QStringLiteral("Le voci di computo componenti i Corpi d'Opera sono state ignorate perchè questi "
                            "ultimi verranno elencati, nel Capitolato Speciale d'Appalto, in una lista "
                            "separata, con relativi importi e incidenze percentuali.")});
        return;
    }
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    if (!computo || capitolo <= 0)
        return;
    const QString testata = computo->ListaDati(capitolo, 0, 0);
    // capitolo 0 tells the caller to skip the chapter. The safety test comes first, and a chapter
    // left out by it raises no message.
    if (tipi.contains(QLatin1Char('s')) && CapitoloSpeciale(testata, Parola::OneriSicurezza)) {
        capitolo = 0;
    } else if (tipi.contains(QLatin1Char('c')) && testata.contains(Segno::Corpo)) {
        capitolo = 0;
        CorpiEsclusiDaSegnalare = true;
    }
}

void FormattaDecimali(QString& numero, int minimo)
{
    const QString t = TrimSpazi(numero);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    int decimali = 0;
    if (punto >= 0) {
        QString parte;
        // Only the digits straight after the point count, so a unit or other text behind them adds
        // no decimals.
        for (qsizetype i = punto + 1; i < t.size() && t.at(i).isDigit(); ++i)
            parte.append(t.at(i));
        while (parte.endsWith(QLatin1Char('0')))
            parte.chop(1);
        decimali = static_cast<int>(parte.size());
    }
    // Written decimals are kept beyond minimo, trailing zeros are not: with minimo 2, "12.5"
    // becomes "12.50", "12.3400" becomes "12.34" and "12.3456" stays as it is.
    decimali = qMax(decimali, minimo);
    numero = QString::number(ArrotondaLontano(ValNumero(t), qMin(decimali, 15)), 'f', decimali);
}
