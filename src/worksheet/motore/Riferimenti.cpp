// Quantities that reference rows copy from other articles: the registers of each chapter,
// the loop check and the update passes.

#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

// Keeps the quantities that reference rows copy in step with the articles they come from.
// RicostruisceRiferimenti reads the chapter grids into RiferimentiCapitolo, one register per
// chapter; ControllaCircolarita walks those registers as a graph, and IteraRiferimenti repeats
// passes over one of them until the copies agree. When articles are inserted, removed or
// reordered, QuantitaVoceAggiorna renumbers the rows first and leaves in registriDaRifare the
// chapters it could not follow, which RinumeraRiferimenti then rebuilds. Rows and registers hold
// displayed numbers, that is the index in voci plus ScartoNumerazione, so the offset is taken off
// before the table is read.
int CampoNumeroRiferimento(const RigoFoglio& rigo, char campo)
{
    const double v = NumeroCella(CampoRiferimento(rigo.Cella(0), campo));
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -2147483646.0, 2147483646.0)) : 0;
}

namespace {

// Only the first letter of nome counts. A field that does not read as a finite number arrives as
// 0, and a huge one is clamped before the cast to int, so callers need only test the range they
// want.
int Campo(const RigoFoglio& rigo, const char* nome)
{
    return CampoNumeroRiferimento(rigo, nome[0]);
}

// The field is copied into a string of its own because record ends with this call.
QString CampoTesto(const RigoFoglio& rigo, const char* nome)
{
    const QString record = LeggeCella(rigo, 0);
    return CampoRiferimento(record, nome[0]).toString();
}

// The referenced number written into a reference row's record as CampoRigoRiferimento and a
// right trim leave it. A record already trimmed and reaching past the field (the usual
// renumbered reference) keeps its length: it is composed beside the row and written over it.
void ScriveRiferitoRiferimenti(RigoFoglio& rigo, int numero)
{
    const QStringView cella = rigo.Cella(0);
    // The number field takes indexes 2 to 5. Seven characters guarantee at least one after it, so
    // the last character stays the same non-blank one and no new trim is needed. A shorter or
    // untrimmed record takes the slower way below.
    if (cella.size() >= 7 && cella.front() != QLatin1Char(' ') && cella.back() != QLatin1Char(' ')) {
        char cifre[16];
        // Sixteen characters hold any int, sign included. The loop below then writes 12 as "12"
        // and two blanks, and 12345 as "1234".
        const qsizetype quante = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr - cifre;
        // The text is built in a separate buffer because cella looks into the very cell that is
        // about to be overwritten.
        QVarLengthArray<QChar, 64> testo(cella.begin(), cella.end());
        // Field "n": characters 3 to 6, left-justified, cut to its width.
        for (qsizetype i = 0; i < 4; ++i)
            testo[2 + i] = i < quante ? QChar::fromLatin1(cifre[i]) : QChar(QLatin1Char(' '));
        rigo.ImpostaCella(0, QStringView(testo.data(), testo.size()));
        return;
    }
    QString record = LeggeCella(rigo, 0);
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(numero));
    ScriveCella(rigo, 0, TrimSpaziDestra(record));
}

// Orders by calling article, then referenced article, then chapter. IteraRiferimenti gains from
// it: when articles copy from earlier ones, each source is already updated when its copy is made.
bool Prima(const VoceRiferimento& a, const VoceRiferimento& b)
{
    if (a.chiamante != b.chiamante)
        return a.chiamante < b.chiamante;
    if (a.riferito != b.riferito)
        return a.riferito < b.riferito;
    return a.capitolo < b.capitolo;
}

} // namespace

// A header value of 0 gives 3 passes, 12 gives 9.
int MotoreComputo::NumeroIterazioni() const
{
    return std::clamp(foglio.testata.NumeroIterazioni, 3, 9);
}

// Drops the old registers altogether, so entries of chapters that no longer exist go too. Index 0
// stays empty, as chapters count from 1.
void MotoreComputo::RicostruisceRiferimenti()
{
    const int n = NumeroCapitoli(foglio);
    RiferimentiCapitolo = QList<QList<VoceRiferimento>>(n + 1);
    for (int k = 1; k <= n; ++k)
        RicostruisceRiferimenti(k);
}

// Rebuilds one register from the rows of its chapter. When codici is given it receives the number
// of code rows; it is zeroed before the early returns, so it is defined even for a chapter out of
// range.
void MotoreComputo::RicostruisceRiferimenti(int k, int* codici)
{
    if (codici)
        *codici = 0;
    if (RiferimentiCapitolo.size() <= k)
        RiferimentiCapitolo.resize(NumeroCapitoli(foglio) + 1);
    if (k < 1 || k >= RiferimentiCapitolo.size())
        return;
    RiferimentiCapitolo[k].clear();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g)
        return;
    // The calling article is looked up only for a code row that has reference rows below it:
    // most articles have none, and the chapter's rows are only told apart by their kind.
    int rigoCodice = 0;
    int chiamante = -1; // not looked up yet
    // Row 0 is counted here because the loop starts at 1. It does not become rigoCodice, so
    // reference rows directly below it are not registered.
    int contati = !g->isEmpty() && TipoRigoDi(g->at(0)) == TipoRigo::Codice ? 1 : 0;
    for (int r = 1; r < g->size(); ++r) {
        const RigoFoglio& rigo = g->at(r);
        const TipoRigo tipo = TipoRigoDi(rigo);
        if (tipo == TipoRigo::Codice) {
            rigoCodice = r;
            chiamante = -1;
            ++contati;
        } else if (tipo == TipoRigo::Riferimento && rigoCodice > 0) {
            if (chiamante < 0) {
                const int voce = ArticoloDelRigo(k, rigoCodice);
                // 0 means looked up and not found, unlike the -1 of a lookup still to do. The
                // reference rows of such a code row are skipped without searching again.
                chiamante = voce > 0 ? voce + foglio.ScartoNumerazione() : 0;
            }
            if (chiamante == 0)
                continue;
            const int riferito = Campo(rigo, "n");
            if (riferito > 0)
                RegistraRiferimento(k, chiamante, riferito, Campo(rigo, "c"));
        }
    }
    if (codici)
        *codici = contati;
}

// A link from an article to itself is refused. Duplicates are kept, so two rows copying the same
// article give two entries; QuantitaVoceAggiorna compares entries with rows by count and relies on
// this.
bool MotoreComputo::RegistraRiferimento(int k, int chiamante, int riferito, int capitoloRiferito)
{
    if (chiamante == riferito || k < 1)
        return false;
    if (RiferimentiCapitolo.size() <= k)
        RiferimentiCapitolo.resize(k + 1);
    RiferimentiCapitolo[k].append({chiamante, riferito, capitoloRiferito});
    return true;
}

// Calling article 12, referenced article 7 in chapter 3 is written as "00120007003,". The widths
// are minimums: a number of five digits takes five places.
QString MotoreComputo::TestoRegistro(int k) const
{
    QString testo;
    for (const VoceRiferimento& v : RiferimentiCapitolo.value(k))
        testo += QStringLiteral("%1%2%3,")
                     .arg(v.chiamante, 4, 10, QLatin1Char('0'))
                     .arg(v.riferito, 4, 10, QLatin1Char('0'))
                     .arg(v.capitolo, 3, 10, QLatin1Char('0'));
    return testo;
}

bool MotoreComputo::ControllaCircolarita(int chiamante, int riferito, QString* messaggio) const
{
    // The references of the whole bill as a graph: a new link is refused when the article it
    // points to already reaches the calling one, however long the way and whatever chapters
    // it crosses.
    QHash<int, QList<int>> archi;
    for (const QList<VoceRiferimento>& registro : RiferimentiCapitolo) {
        for (const VoceRiferimento& v : registro)
            archi[v.chiamante].append(v.riferito);
    }
    // The visited set ends the walk even if the registers already hold a loop. With 5→8 and 8→3
    // registered, a new link 3→5 starts from 5, meets 8, then 3, the calling article, and is
    // refused.
    QSet<int> visti{riferito};
    QList<int> daVedere{riferito};
    // A link from an article to itself closes at once, without walking.
    bool chiude = riferito == chiamante;
    while (!chiude && !daVedere.isEmpty()) {
        const int a = daVedere.takeLast();
        for (int b : archi.value(a)) {
            if (b == chiamante) {
                chiude = true;
                break;
            }
            if (!visti.contains(b)) {
                visti.insert(b);
                daVedere.append(b);
            }
        }
    }
    if (chiude && messaggio)
        *messaggio = MessaggiMotore::Circolarita.arg(riferito);
    return !chiude;
}

// A valid reference names an existing article of chapter k or of an earlier one, other than the
// article that holds it. With an offset of 100, number 105 is compared as index 5, since voce is
// an index too. A row that is not a reference passes as true.
bool MotoreComputo::ControllaRiferimento(int k, int r, int voce)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g || r < 1 || r >= g->size() || TipoRigoDi(g->at(r)) != TipoRigo::Riferimento)
        return true;
    const int n = Campo(g->at(r), "n");
    const int riferito = n - foglio.ScartoNumerazione();
    if (riferito >= 1 && riferito <= UltimaVoce(k) && riferito < voci.Righe() && riferito != voce)
        return true;
    Segnala(k, r, voce, MessaggiMotore::RiferimentoNonValido.arg(k).arg(r).arg(n));
    return false;
}

// Takes the displayed number, offset included, as the registers hold it.
bool MotoreComputo::RiferitoDaQualcuno(int numero) const
{
    for (const QList<VoceRiferimento>& registro : RiferimentiCapitolo) {
        for (const VoceRiferimento& v : registro) {
            if (v.riferito == numero)
                return true;
        }
    }
    return false;
}

// Writes testoQ into the reference rows between code row ic and the next code row that name
// article q, given as a displayed number. The result tells whether a row was written, and the
// caller then has to recompute the article, because here only single rows are recalculated.
bool MotoreComputo::AggiornaRighiRiferimento(int k, int ic, int q, const QString& testoQ)
{
    GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g || ic < 1)
        return false;
    bool cambiato = false;
    for (int r = ic + 1; r < g->size(); ++r) {
        RigoFoglio& rigo = (*g)[r];
        const TipoRigo tipo = TipoRigoDi(rigo);
        if (tipo == TipoRigo::Codice)
            break;
        if (tipo != TipoRigo::Riferimento || Campo(rigo, "n") != q)
            continue;
        QString copiata = TrimSpazi(CampoTesto(rigo, "q"));
        if (copiata.startsWith(QLatin1Char('-')))
            copiata.remove(0, 1);
        // Leaving equal rows alone is what lets IteraRiferimenti end: a pass that writes nothing
        // means the chapter has settled. The minus was dropped before, so a stored "-12.50" equals
        // "12.50".
        if (copiata == testoQ)
            continue;
        QString record = LeggeCella(rigo, 0);
        CampoRigoRiferimento(record, QStringLiteral("q"), testoQ);
        ScriveCella(rigo, 0, TrimSpaziDestra(record));
        RicalcolaRigo(k, r);
        cambiato = true;
    }
    return cambiato;
}

// Brings the copies of chapter k up to date and returns false if they still disagree after the
// allowed passes. If 3 copies 5 and 5 copies 8, a change in 8 reaches 5 in the first pass, after 3
// was handled; 3 follows in the second, and the third finds nothing to write. primo is lowered to
// the smallest changed index, with 0 meaning none yet, while cambiati collects displayed numbers.
bool MotoreComputo::IteraRiferimenti(int k, int& primo, QSet<int>* cambiati)
{
    QList<VoceRiferimento> lista = RiferimentiCapitolo.value(k);
    if (lista.isEmpty())
        return true;
    std::stable_sort(lista.begin(), lista.end(), Prima);
    QHash<int, QList<int>> chiamanti; // referenced number → calling numbers, in list order
    for (const VoceRiferimento& v : std::as_const(lista))
        chiamanti[v.riferito].append(v.chiamante);
    const int scarto = foglio.ScartoNumerazione();

    // Each pass is run on the articles as the entries before it left them; the extra pass
    // at the end only looks, so a chain that settles on the last allowed pass is not taken
    // for one that does not.
    auto passo = [&](bool soloVerifica) {
        bool cambiato = false;
        for (const VoceRiferimento& e : std::as_const(lista)) {
            const int q = e.riferito - scarto;
            if (q < 1 || q >= voci.Righe())
                continue;
            const QString testoQ = QuantitaCopiata(q);
            for (int numero : chiamanti.value(e.riferito)) {
                const int p = numero - scarto;
                const int ic = RigoCodiceVoce(p);
                // A calling article that has no code row, or that now belongs to another chapter,
                // is passed over.
                if (ic == 0 || ValIntero(voci.Cella(p, ColCapitolo)) != k)
                    continue;
                // The checking pass writes nothing and returns at the first copy that differs.
                if (soloVerifica) {
                    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
                    for (int r = ic + 1; r < g->size(); ++r) {
                        const RigoFoglio& rigo = g->at(r);
                        const TipoRigo tipo = TipoRigoDi(rigo);
                        if (tipo == TipoRigo::Codice)
                            break;
                        if (tipo != TipoRigo::Riferimento || Campo(rigo, "n") != e.riferito)
                            continue;
                        QString copiata = TrimSpazi(CampoTesto(rigo, "q"));
                        if (copiata.startsWith(QLatin1Char('-')))
                            copiata.remove(0, 1);
                        if (copiata != testoQ)
                            return true;
                    }
                    continue;
                }
                if (!AggiornaRighiRiferimento(k, ic, e.riferito, testoQ))
                    continue;
                cambiato = true;
                if (primo == 0 || primo > p)
                    primo = p;
                if (cambiati)
                    cambiati->insert(numero);
                // The article is recomputed at once, so later entries of the same pass copy its
                // new quantity.
                CalcolaImportoArticolo(true, SommaArticolo(k, ic), p, k);
            }
        }
        return cambiato;
    };
    // With 3 iterations, up to three passes write and a fourth only checks. The loop leaves early
    // on the first pass without changes.
    for (int i = 0; i < NumeroIterazioni(); ++i) {
        if (!passo(false))
            return true;
    }
    return !passo(true);
}

// Goes through the chapters in ascending order, so a chapter is updated after the earlier ones it
// may copy from. Returns the chapters that did not settle; with soloCapitolo it stops after the
// first.
QList<int> MotoreComputo::AggiornaRiferimenti(int primoCapitolo, int& primo, bool soloCapitolo)
{
    QList<int> nonAggiornati;
    const int n = NumeroCapitoli(foglio);
    for (int k = std::max(1, primoCapitolo); k <= n; ++k) {
        if (!RiferimentiCapitolo.value(k).isEmpty() && !IteraRiferimenti(k, primo))
            nonAggiornati << k;
        if (soloCapitolo)
            break;
    }
    return nonAggiornati;
}

namespace {

QString SenzaSegno(QString t)
{
    t = TrimSpazi(t);
    if (t.startsWith(QLatin1Char('-')))
        t.remove(0, 1);
    return t;
}

// The equal parts that give an annulled reference row its quantity: the copied quantity
// times the former equal parts ("-" alone makes it negative).
QString PartiAnnullate(const QString& q, const QString& parti)
{
    if (parti == QLatin1String("-"))
        return QLatin1Char('-') + q;
    QString e = q + QLatin1Char('x') + parti;
    // Without former parts the text would be "12x", which becomes "12".
    if (e.endsWith(QLatin1Char('x')))
        e.chop(1);
    return e;
}

} // namespace

// Turns a reference row into an ordinary one that keeps its quantity. A row with "=" in cell 6 and
// parts "2", having copied 12, gets "12x2" in cell 2; otherwise cells 2 and 6 are emptied. The
// fields are read before cell 0 is written, because the new text replaces the record they come
// from.
void QuantitaVoceAnnullata(RigoFoglio& rigo)
{
    const QString n = CampoTesto(rigo, "n");
    const QString c = CampoTesto(rigo, "c");
    const QString q = SenzaSegno(CampoTesto(rigo, "q"));
    const QString parti = LeggeCella(rigo, 2);
    const bool calcolata = LeggeCella(rigo, 6) == QLatin1String("=");
    const QString nuove = calcolata && !parti.isEmpty() ? PartiAnnullate(q, parti) : QString();
    QString testo = QStringLiteral("EX voce n.") + n + QLatin1Char('/') + c;
    // Description and parts together may take 37 characters. "EX voce n.12/3" takes 14, leaving 23
    // for the parts; beyond that the chapter is dropped from the description.
    if (testo.size() + nuove.size() > 37)
        testo = QStringLiteral("EX voce n.") + n;
    ScriveCella(rigo, 0, testo);
    if (calcolata && !parti.isEmpty()) {
        ScriveCella(rigo, 2, nuove);
    } else {
        ScriveCella(rigo, 2, QString());
        ScriveCella(rigo, 6, QString());
    }
}

// Leaves the row as it is and returns the description, with the quantity in espressione. Former
// parts are multiplied in as in the other overload. Without parts, the copied quantity is given
// only if cells 3 to 5 hold something and no letters, since with letters the expression stays
// empty.
QString QuantitaVoceAnnullata(const RigoFoglio& rigo, QString& espressione)
{
    const QString q = SenzaSegno(CampoTesto(rigo, "q"));
    const QString parti = LeggeCella(rigo, 2);
    espressione.clear();
    if (!parti.isEmpty()) {
        espressione = PartiAnnullate(q, parti);
    } else {
        bool fattori = false, lettere = false;
        for (int c = 3; c <= 5; ++c) {
            const QString t = LeggeCella(rigo, c);
            fattori = fattori || !t.isEmpty();
            for (const QChar ch : t)
                lettere = lettere || ch.isLetter();
        }
        if (fattori && !lettere)
            espressione = q;
    }
    return QStringLiteral("Quantità di cui al n.") + CampoTesto(rigo, "n");
}

// With elenca false this is a check that writes nothing and returns at the first stale or invalid
// reference. With elenca true it goes through the whole chapter, rebuilds its register, lists each
// reference and annuls the invalid ones. esito is k when everything agrees and -k otherwise;
// daAggiornare is set by stale copies, not by invalid references.
ListaRiferimenti MotoreComputo::QuantitaVoceLista(int k, bool elenca)
{
    ListaRiferimenti lista;
    lista.esito = k;
    GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g)
        return lista;
    if (elenca) {
        if (RiferimentiCapitolo.size() <= k)
            RiferimentiCapitolo.resize(NumeroCapitoli(foglio) + 1);
        // RegistraRiferimento appends, so without this the old entries would stay beside the new
        // ones.
        RiferimentiCapitolo[k].clear();
    }
    const int scarto = foglio.ScartoNumerazione();
    auto codice = [&](int voce) {
        const QString np = TrimSpazi(voci.Cella(voce, ColNuovoPrezzo));
        return np.isEmpty() ? voci.Cella(voce, ColArticolo) : np;
    };
    int chiamante = 0;
    for (int r = 1; r < g->size(); ++r) {
        RigoFoglio& rigo = (*g)[r];
        const TipoRigo tipo = TipoRigoDi(rigo);
        if (tipo == TipoRigo::Codice) {
            chiamante = ArticoloDelRigo(k, r);
            continue;
        }
        if (tipo != TipoRigo::Riferimento || chiamante == 0)
            continue;
        const int n = Campo(rigo, "n");
        const int c = Campo(rigo, "c");
        const int voce = n - scarto;
        // The same conditions as in ControllaRiferimento. Here chiamante is an index without the
        // offset, which is added when the entry is registered.
        const bool valido = voce >= 1 && voce <= UltimaVoce(k) && voce < voci.Righe() && voce != chiamante;
        const QString q = SenzaSegno(CampoTesto(rigo, "q"));
        // The chapter is shown only when it is not k: "12" or "12 / 3".
        const QString numero = QString::number(n) + (c != k ? QStringLiteral(" / %1").arg(c) : QString());
        if (valido) {
            const QString qt = QuantitaCopiata(voce);
            const bool aggiornato = q == qt;
            if (!aggiornato) {
                lista.daAggiornare = true;
                lista.esito = -k;
                if (!elenca)
                    return lista;
            }
            if (elenca) {
                RegistraRiferimento(k, chiamante + scarto, n, c);
                lista.righe.append({QString::number(chiamante + scarto), codice(chiamante), q,
                                    aggiornato ? QStringLiteral("=====") : qt, numero, codice(voce),
                                    QString::number(r)});
            }
            continue;
        }
        lista.esito = -k;
        if (!elenca)
            return lista;
        // The row is listed before it is annulled, while its old number and quantity are still at
        // hand. It gets no register entry, as it is no longer a reference.
        lista.righe.append({QString::number(chiamante + scarto), codice(chiamante), q, QString(), numero,
                            QStringLiteral("Non valido"), QString::number(r)});
        ::QuantitaVoceAnnullata(rigo);
        ++lista.annullati;
    }
    if (lista.annullati > 0)
        lista.messaggio = MessaggiMotore::RiferimentiAnnullati;
    return lista;
}

// Renumbers the references after articles were moved. spostamento 1000 means a new order within
// capitolo, given by ordine; another positive value means articles inserted after ultimoBlocco; a
// negative one means that primoBlocco to ultimoBlocco were removed. Block limits and ordine hold
// displayed numbers.
void MotoreComputo::QuantitaVoceAggiorna(int capitolo, int spostamento, int primoBlocco, int ultimoBlocco,
                                         const QList<int>& ordine)
{
    const int n = NumeroCapitoli(foglio);
    const int primaDelCapitolo = UltimoArticoloDi(capitolo - 1) + foglio.ScartoNumerazione();
    // Where a reference to article q of chapter c goes: its new number, or nowhere (the
    // article was removed). Rows and registers follow the same rule.
    struct Destinazione {
        bool annullato = false;
        int numero = 0;
    };
    const auto destinazione = [&](int q, int c) {
        Destinazione d{false, q};
        // ordine lists the old numbers in their new order. If 10 is the last number before the
        // chapter and ordine is 12, 11, 13, a reference to 11 finds position 1 and becomes 12.
        // Numbers not in the list, or of another chapter, stay.
        if (spostamento == 1000) {
            const qsizetype posizione = ordine.indexOf(q);
            if (c == capitolo && posizione >= 0)
                d.numero = static_cast<int>(posizione) + 1 + primaDelCapitolo;
        } else if (spostamento > 0) {
            // With 2 inserted after 7, number 8 becomes 10 and 7 stays.
            if (q > ultimoBlocco)
                d.numero = q + spostamento;
        } else if (spostamento < 0) {
            // With -2 and a block from 6 to 7, references to 6 and 7 are annulled and 9 becomes 7.
            if (q >= primoBlocco && q <= ultimoBlocco)
                d.annullato = true;
            else if (q > ultimoBlocco)
                d.numero = q + spostamento;
        }
        return d;
    };
    IniziaCodiciVisti(spostamento);
    QVarLengthArray<int, 256> codici;
    // Earlier chapters are skipped because a valid reference points to its own chapter or to one
    // before it, so theirs cannot name an article that moved.
    for (int k = std::max(1, capitolo); k <= n; ++k) {
        GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
        const GrigliaCapitolo& righe = *g;
        codici.clear();
        // Rows below a code row are those the register holds; rows are read in place and
        // only those whose number changes are written.
        bool codiceVisto = false;
        bool toccato = false;
        bool seguibile = true;
        int righiCambiati = 0;
        for (int r = 1; r < righe.size(); ++r) {
            const RigoFoglio& letto = righe.at(r);
            const TipoRigo tipo = TipoRigoDi(letto);
            if (tipo == TipoRigo::Codice) {
                codiceVisto = true;
                codici.append(r);
                continue;
            }
            if (tipo != TipoRigo::Riferimento || !letto.Cella(0).startsWith(QLatin1Char('*')))
                continue;
            const int q = Campo(letto, "n");
            // The chapter field matters to destinazione only for a new order, so it is not read in
            // the other cases.
            const Destinazione d = destinazione(q, spostamento == 1000 ? Campo(letto, "c") : 0);
            if (!d.annullato && d.numero == q)
                continue;
            toccato = true;
            // Reference rows above the first code row are rewritten too but not counted, since the
            // register does not hold them.
            righiCambiati += codiceVisto ? 1 : 0;
            RigoFoglio& rigo = (*g)[r];
            if (d.annullato) {
                ::QuantitaVoceAnnullata(rigo);
                continue;
            }
            ScriveRiferitoRiferimenti(rigo, d.numero);
            // A number the field cannot hold as written is read back as the register would.
            seguibile = seguibile && TipoRigoDi(rigo) == TipoRigo::Riferimento && Campo(rigo, "n") == d.numero;
        }
        // Given after the rows were written: a grid copied on writing is taken as it is now.
        AnnotaCodiciVisti(k, std::span<const int>(codici.constData(), codici.size()));
        if (!toccato)
            continue;
        // The register moves its referenced numbers by the same rule when it holds exactly the
        // rows that changed; otherwise it is rebuilt from the rows by RinumeraRiferimenti.
        if (seguibile && k < RiferimentiCapitolo.size()) {
            QList<VoceRiferimento> seguito;
            seguito.reserve(RiferimentiCapitolo.at(k).size());
            int vociCambiate = 0;
            for (VoceRiferimento v : RiferimentiCapitolo.at(k)) {
                const Destinazione d = destinazione(v.riferito, v.capitolo);
                if (d.annullato) {
                    ++vociCambiate;
                    continue;
                }
                if (d.numero != v.riferito) {
                    ++vociCambiate;
                    // The calling article moves by the same rule (RinumeraRiferimenti moves the
                    // later chapters' calling numbers so): an entry that would point at its own
                    // article, or whose article goes, is left to the rebuild.
                    const Destinazione chiamante = destinazione(v.chiamante, k);
                    seguibile = seguibile && !chiamante.annullato && d.numero != chiamante.numero;
                    v.riferito = d.numero;
                }
                seguito.append(v);
            }
            // The counts catch rows the register does not follow. A row pointing to its own
            // article is not registered, so if it changes the rows count one more than the entries
            // and the chapter is rebuilt.
            if (seguibile && vociCambiate == righiCambiati) {
                RiferimentiCapitolo[k] = std::move(seguito);
                continue;
            }
        }
        registriDaRifare.insert(k);
    }
}

// Has to run before the AnnotaCodiciVisti calls of the same change, which fill the entries emptied
// here.
void MotoreComputo::IniziaCodiciVisti(int spostamento)
{
    capitoliVisti = QList<CodiciVisti>(NumeroCapitoli(foglio) + 1);
    codiciVisti.clear();
    spostamentoVisto = spostamento;
}

// The code rows of the chapters lie one after another in codiciVisti, and each chapter keeps its
// slice from da up to, but not including, a. If chapter 2 adds 3 rows after 5 already stored, its
// slice is 5 to 8.
void MotoreComputo::AnnotaCodiciVisti(int c, std::span<const int> righe)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(std::as_const(foglio), c);
    if (!g || c >= capitoliVisti.size())
        return;
    CodiciVisti& visti = capitoliVisti[c];
    // Records where the grid's rows are, not a copy, so the address says something only while that
    // grid is neither changed in size nor detached.
    visti.righe = g->constData();
    visti.quante = g->size();
    visti.da = codiciVisti.size();
    codiciVisti.resize(visti.da + qsizetype(righe.size()));
    std::copy(righe.begin(), righe.end(), codiciVisti.begin() + visti.da);
    visti.a = codiciVisti.size();
}

// Runs after QuantitaVoceAggiorna, which moves the referenced numbers; here the calling ones
// follow. Chapter k is rebuilt in any case, together with the chapters in ricostruire and those
// left in registriDaRifare. Earlier chapters not in that set keep their registers.
void MotoreComputo::RinumeraRiferimenti(int k, int spostamento, const QSet<int>& ricostruire)
{
    const int n = NumeroCapitoli(foglio);
    if (RiferimentiCapitolo.size() <= n)
        RiferimentiCapitolo.resize(n + 1);
    registriDaRifare.unite(ricostruire);
    registriDaRifare.insert(k);
    for (int c = 1; c <= n; ++c) {
        if (registriDaRifare.contains(c)) {
            RicostruisceRiferimenti(c);
        } else if (c > k && spostamento != 0) {
            // Every article of a later chapter moved by the same amount; what it refers to
            // was renumbered (and its register with it) by QuantitaVoceAggiorna or not at all.
            for (VoceRiferimento& v : RiferimentiCapitolo[c])
                v.chiamante += spostamento;
        }
    }
    // Emptied once used, so the next change does not rebuild chapters without need.
    registriDaRifare.clear();
}

// Updates chapter k and then just the later chapters its changes can reach. If k holds articles 5
// to 9 and chapter 4 copies 7, chapter 4 is iterated; if that changes article 14, a chapter 6
// copying 14 is iterated too. This works in one ascending sweep because cambiati grows as chapters
// are passed. Returns the chapters that did not settle.
QList<int> MotoreComputo::AggiornaDopoCapitolo(int k)
{
    QList<int> nonAggiornati;
    const int n = NumeroCapitoli(foglio);
    if (k < 1 || k > n)
        return nonAggiornati;
    const int scarto = foglio.ScartoNumerazione();
    const int primoNumero = PrimaVoce(k) + scarto;
    const int ultimoNumero = UltimaVoce(k) + scarto;
    QSet<int> cambiati;
    QList<int> passati{k};
    int primo = 0;
    if (!RiferimentiCapitolo.value(k).isEmpty() && !IteraRiferimenti(k, primo, &cambiati))
        nonAggiornati << k;
    // Only the later chapters that copy an article of chapter k, or one a pass changed.
    for (int c = k + 1; c <= n; ++c) {
        const QList<VoceRiferimento>& registro = RiferimentiCapitolo.value(c);
        const bool tocca = std::any_of(registro.begin(), registro.end(), [&](const VoceRiferimento& v) {
            return (v.riferito >= primoNumero && v.riferito <= ultimoNumero) || cambiati.contains(v.riferito);
        });
        if (!tocca)
            continue;
        passati << c;
        if (!IteraRiferimenti(c, primo, &cambiati))
            nonAggiornati << c;
    }
    // Progressive amounts are summed after the last pass, when no quantity can change any more,
    // and just for the chapters that were iterated.
    for (int c : std::as_const(passati))
        AggiornaProgressivi(0, c);
    RiallineaComputo();
    return nonAggiornati;
}
