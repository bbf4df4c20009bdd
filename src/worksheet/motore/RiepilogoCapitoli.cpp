// What the chapter windows show of the bill: the chapter summary handed to the chapter
// editor, the chapter labels above the sheet, the article list of a chapter and the
// worksheet's amount strip.

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <algorithm>

namespace {

// Turns the bill into what the chapter windows show: rows for the chapter editor, title labels,
// article lists and amounts. Chapter headers pass through Dividi, which splits a title into group,
// subgroup and chapter. ImportiFoglio builds a strip of four amounts on top of the sum cached by
// ProgressiviCapitoliPrima, and PannelliArticolo adds the selected article to that strip. Articles
// are passed as row indexes of voci, except in ComponeImportoExtra, which takes the displayed
// number and subtracts the numbering offset.
struct TitoloDiviso {
    QString intero; // the title before "þ"
    QString gruppo, sottogruppo, capitolo;
    QString corpo; // the lump-sum part after "©"
    bool aCorpo = false;
};

// The header is split from the copy h, while the lump-sum mark is searched in testata itself.
// SeparaTitoloCapitolo starts from the whole title in capitolo, so that field has to be filled
// first.
TitoloDiviso Dividi(const QString& testata)
{
    TitoloDiviso t;
    QString h = testata, codice, resto;
    ScomponeTestataCapitolo(h, 0, t.intero, codice, resto);
    t.capitolo = t.intero;
    SeparaTitoloCapitolo(t.gruppo, t.sottogruppo, t.capitolo);
    const qsizetype corpo = testata.indexOf(Segno::Corpo);
    t.aCorpo = corpo >= 0;
    if (t.aCorpo)
        t.corpo = TrimSpazi(testata.mid(corpo + 1));
    return t;
}

QString Due(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each row has nine cells: chapter number, amount, active mark, C or M, group number, subgroup
// number, chapter counter, lump-sum text, title. Group and subgroup rows leave the first cell
// empty and padding rows hold "0" there, which tells them from real chapters.
QList<QStringList> MotoreComputo::TabellaCapitoli(int modo, bool modificabile) const
{
    const int n = NumeroCapitoli(foglio);
    QList<TitoloDiviso> titoli{TitoloDiviso()};
    for (int k = 1; k <= n; ++k)
        titoli << Dividi(LeggeCella(GrigliaDelCapitolo(foglio, k)->at(0), 0));
    // The special chapters close the bill: a statement's "LAVORI A CORPO" and what follows it.
    int ordinari = n;
    // Walks back from the last chapter and stops at the first ordinary one. In a statement of five
    // chapters, with the fourth "LAVORI A CORPO" and the fifth Parola::CapitoloSpeciale, ordinari
    // becomes 3; outside a statement it stays n.
    for (int k = n; k >= 1; --k) {
        const QString t = titoli.at(k).intero.toUpper();
        if (t != Parola::LavoriACorpo && t != Parola::CapitoloSpeciale)
            break;
        if (ctx.numeroSal > 0 && t == Parola::LavoriACorpo)
            ordinari = k - 1;
    }
    // The guard is given SlotCorrente while it still holds its former value, so it has to come
    // before the assignment.
    ConservaValore<int> slot(SlotCorrente);
    SlotCorrente = ctx.slot;
    auto importo = [&](int k) {
        double v = foglio.TotaliCapitolo.value(k) + ImportoExtra(-1, k);
        int numeroFile = 0;
        ApplicaIncrementi(v, numeroFile);
        return Formatta(v, ctx.valuta, ctx.valuta, ctx.decimaliImporti);
    };
    const QString nb(Segno::SeparatoreTitolo);
    QList<QStringList> righe;
    int gruppi = 0, sottogruppi = 0, numero = 0;
    for (int k = 1; k <= ordinari; ++k) {
        const TitoloDiviso& t = titoli.at(k);
        // Only neighbours are compared, so a group that comes back after another one gets a new
        // header. Chapter 1 is forced because the placeholder at index 0 has an empty group, which
        // an ungrouped first chapter would match.
        const bool nuovoGruppo = k == 1 || t.gruppo != titoli.at(k - 1).gruppo;
        if (nuovoGruppo)
            righe.append({{}, {}, {}, {}, Due(++gruppi), {}, {}, {}, t.gruppo});
        // Subgroup numbers run on across groups while the chapter counter restarts: chapters A/x,
        // A/x, A/y, B/x give subgroups 01, 02, 03 and counters 01, 02, 01, 01.
        if (nuovoGruppo || t.sottogruppo != titoli.at(k - 1).sottogruppo) {
            righe.append(
                {{}, {}, {}, {}, {}, Due(++sottogruppi), {}, {}, QString(6, QLatin1Char(' ')) + t.sottogruppo});
            numero = 0;
        }
        righe.append({QString::number(k),
                      importo(k),
                      modo == 0 && k == foglio.CapitoloAttivo ? QStringLiteral("X") : QString(),
                      t.aCorpo ? QStringLiteral("C") : QStringLiteral("M"),
                      {},
                      {},
                      Due(++numero),
                      t.corpo,
                      QString(12, QLatin1Char(' ')) + t.capitolo});
    }
    for (int k = ordinari + 1; k <= n; ++k)
        righe.append({QString::number(k),
                      importo(k),
                      modo == 0 && k == foglio.CapitoloAttivo ? QStringLiteral("X") : QString(),
                      {},
                      nb,
                      nb,
                      Due(++numero),
                      titoli.at(k).corpo,
                      titoli.at(k).intero});
    // Fills the closing part up to three rows: one special chapter is followed by two blanks.
    for (int vuote = n - ordinari; vuote < 3; ++vuote)
        righe.append({QStringLiteral("0"), {}, {}, {}, nb, nb, Due(++numero), {}, {}});
    righe.append({{},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  modificabile ? QStringLiteral("Selezionare questo rigo per aggiungere in coda") : QString()});
    return righe;
}

QStringList MotoreComputo::EtichetteCapitolo(int k, const std::function<double(const QString&)>& larghezza) const
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g)
        return {};
    const TitoloDiviso t = Dividi(LeggeCella(g->at(0), 0));
    QString tipo;
    if (ctx.numeroSal > 0 && CapitoloSpecialeDi(k, Parola::LavoriACorpo))
        tipo = QString::number(k);
    else
        tipo = QString::number(k) + (t.aCorpo ? QStringLiteral("- a Corpo ") : QStringLiteral("- a Misura "));
    // A title too wide for its label keeps the characters that fill it, one more, and " ...".
    auto taglia = [&](const QString& titolo) {
        if (titolo.isEmpty())
            return QStringLiteral(" /");
        // Without a measuring function the title is kept whole.
        if (!larghezza || larghezza(titolo) <= 117)
            return titolo;
        QString parte;
        for (const QChar c : titolo) {
            parte += c;
            if (larghezza(parte) > 117)
                break;
        }
        return QLatin1Char(' ') + parte + QStringLiteral(" ...");
    };
    return {tipo, taglia(t.gruppo), taglia(t.sottogruppo), t.capitolo.isEmpty() ? QStringLiteral("/") : t.capitolo};
}

QList<QStringList> MotoreComputo::GrigliaSub(int k) const
{
    QList<QStringList> righe;
    const int ultima = std::min(UltimaVoce(k), voci.Righe() - 1);
    for (int i = PrimaVoce(k); i <= ultima; ++i) {
        QStringList riga = voci.Riga(i);
        if (riga.size() > ColNuovoPrezzo)
            riga[ColNuovoPrezzo] = riga.at(ColNuovoPrezzo).mid(2);
        if (riga.size() > ColProgressivo)
            riga[ColProgressivo].clear();
        righe << riga;
    }
    return righe;
}

// The strip holds, in order, the net amount of the earlier statements, the chapters before k,
// chapter k and the whole bill. The first stays 0 below statement 2, the last outside a statement.
std::array<double, 4> MotoreComputo::ImportiFoglio(int k) const
{
    StatoDelComputo stato(ctx, foglio);
    std::array<double, 4> strip{};
    if (ctx.numeroSal >= 2)
        strip[0] = ImportoNetto(0, ImportiSalPrecedenti(ctx.slot, 0), -1);
    // The bill's kind read once for the amounts of this moment.
    const GenereComputo genere = GenereComputoCorrente();
    const int precedente = UltimoArticoloDi(k - 1);
    double capitoliPrima = ProgressiviCapitoliPrima(k);
    if (precedente > 0)
        CalcolaImportoComputo(capitoliPrima, genere, 1, precedente);
    strip[1] = capitoliPrima;
    const int ultima = UltimaVoce(k);
    // A chapter's total is the progressive amount of its last article. An empty chapter ends where
    // the one before it ends, and reading that row would show the earlier chapter's total, hence
    // the 0.
    double capitolo = ultima > precedente ? voci.NumeroCellaVoce(ultima, ColProgressivo) : 0;
    if (ultima > precedente)
        CalcolaImportoComputo(capitolo, genere, precedente + 1, ultima);
    strip[2] = capitolo;
    if (ctx.numeroSal > 0) {
        double computo = ImportiComputo(ctx.slot);
        CalcolaImportoComputo(computo, genere);
        strip[3] = computo;
    }
    return strip;
}

// Remembers one sum, valid while the table revision and the last article of each chapter before k
// are unchanged. If chapters 0 to 3 end at articles 0, 3, 3 and 7 and k is 4, it adds the
// progressives of articles 3 and 7, since chapter 2 is empty.
double MotoreComputo::ProgressiviCapitoliPrima(int k) const
{
    ProgressiviPrima& p = progressiviPrima_;
    const RevisioneTabella revisione = voci.Revisione();
    const size_t capitoli = static_cast<size_t>(std::max(k, 1));
    bool uguale = p.revisione == revisione && p.ultime.size() == capitoli;
    for (size_t c = 0; uguale && c < capitoli; ++c)
        uguale = p.ultime[c] == UltimoArticoloDi(static_cast<int>(c));
    if (uguale)
        return p.somma;
    p.revisione = revisione;
    p.ultime.assign(capitoli, UltimoArticoloDi(0));
    double somma = 0;
    for (int c = 1; c < k; ++c) {
        const size_t i = static_cast<size_t>(c);
        p.ultime[i] = UltimoArticoloDi(c);
        // A chapter without items of its own adds nothing.
        if (p.ultime[i] > p.ultime[i - 1])
            somma += voci.NumeroCellaVoce(p.ultime[i], ColProgressivo);
    }
    p.somma = somma;
    return somma;
}

QStringList MotoreComputo::PannelliArticolo(int voce, int k) const
{
    if (voce < 1 || voce >= voci.Righe())
        return {};
    return PannelliArticolo(voce, k, ImportiFoglio(k));
}

QStringList MotoreComputo::PannelliArticolo(int voce, int k, const std::array<double, 4>& strip) const
{
    if (voce < 1 || voce >= voci.Righe())
        return {};
    StatoDelComputo stato(ctx, foglio);
    // The same article shown again after a row committed: its amounts usually did not move.
    thread_local std::array<ImportoFormattato, 4> ultimi;
    // Each amount keeps its own slot i, so that one does not replace the text remembered for
    // another.
    auto testo = [&](int i, double v) { return ultimi[i].Testo(v, ctx.valuta, ctx.decimaliImporti); };
    const GenereComputo genere = GenereComputoCorrente();
    double progressivo = voci.NumeroCellaVoce(voce, ColProgressivo);
    CalcolaImportoComputo(progressivo, genere, 1, voce);
    const double primo =
        ctx.numeroSal > 0 && CapitoloSpecialeDi(k, Parola::OneriSicurezza) ? 0.0 : strip[0] + strip[1] + progressivo;
    const QString np = TrimSpazi(voci.Cella(voce, ColNuovoPrezzo));
    const QString um = voci.Cella(voce, ColUnita);
    QString unita = um;
    if (um == QLatin1String("Acorpo"))
        unita = QStringLiteral("a Corpo");
    else if (um == QLatin1String("%%"))
        unita = QStringLiteral("%");
    double prezzo = NumeroCella(voci.Cella(voce, ColPrezzo));
    // Tests the raw unit, not the shown one: "%%" is displayed as "%" but its price still goes
    // through the calculation.
    if (um != QLatin1String("%"))
        CalcolaImportoComputo(prezzo, genere, voce, voce);
    double importo = voci.NumeroCellaVoce(voce, ColImporto);
    CalcolaImportoComputo(importo, genere, voce, voce);
    return {testo(0, primo),
            testo(1, progressivo),
            np.isEmpty() ? voci.Cella(voce, ColArticolo) : np,
            unita,
            voci.Cella(voce, ColQuantita),
            testo(2, prezzo),
            testo(3, importo)};
}

// A zero amount gives an empty text, an article below 1 the amount alone. With an offset of 10,
// article 12 is looked up at row 2, but the text keeps 12, followed by the chapter read from that
// row.
QString MotoreComputo::ComponeImportoExtra(const QString& importo, int articolo, QString* messaggio) const
{
    if (NumeroCella(CompattaLire(QString(importo))) == 0)
        return QString();
    const int voce = articolo - foglio.ScartoNumerazione();
    if (articolo < 1)
        return importo;
    // The amount is returned even for an article past the end; the message, when a pointer is
    // given, is what tells the caller.
    if (voce > UltimoArticoloDi(NumeroCapitoli(foglio)) || voce >= voci.Righe()) {
        if (messaggio)
            *messaggio = MessaggiMotore::ArticoloInesistente;
        return importo;
    }
    return importo + QStringLiteral(" n°%1/%2").arg(articolo).arg(TrimSpazi(voci.Cella(voce, ColCapitolo)));
}
