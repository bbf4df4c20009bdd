// Quantities that reference rows copy from other articles: the registers of each chapter,
// the loop check and the update passes.

#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "worksheet/CelleRigo.h"
#include "worksheet/MotoreComputo.h"

#include <algorithm>

namespace {

// Given in place of a new value when a field is to be read and not written.
const QString Leggi = QStringLiteral("\xA7");

int Campo(const RigoFoglio& rigo, const char* nome)
{
    QString record = LeggeCella(rigo, 0);
    return ValIntero(CampoRigoRiferimento(record, QString::fromLatin1(nome), Leggi));
}

QString CampoTesto(const RigoFoglio& rigo, const char* nome)
{
    QString record = LeggeCella(rigo, 0);
    return CampoRigoRiferimento(record, QString::fromLatin1(nome), Leggi);
}

bool Prima(const VoceRiferimento& a, const VoceRiferimento& b)
{
    if (a.chiamante != b.chiamante)
        return a.chiamante < b.chiamante;
    if (a.riferito != b.riferito)
        return a.riferito < b.riferito;
    return a.capitolo < b.capitolo;
}

} // namespace

// A setting of 0 gives 3 passes and one of 12 gives 9.
int MotoreComputo::NumeroIterazioni() const
{
    return std::clamp(foglio.testata.NumeroIterazioni, 3, 9);
}

void MotoreComputo::RicostruisceRiferimenti()
{
    const int n = NumeroCapitoli(foglio);
    RiferimentiCapitolo = QList<QList<VoceRiferimento>>(n + 1);
    for (int k = 1; k <= n; ++k)
        RicostruisceRiferimenti(k);
}

// Walks the chapter's rows downwards, giving each reference row to the code row last met above it.
// Numbers are stored with the numbering offset added: article 5 with an offset of 100 is
// registered as 105.
void MotoreComputo::RicostruisceRiferimenti(int k)
{
    if (RiferimentiCapitolo.size() <= k)
        RiferimentiCapitolo.resize(NumeroCapitoli(foglio) + 1);
    if (k < 1 || k >= RiferimentiCapitolo.size())
        return;
    RiferimentiCapitolo[k].clear();
    const GrigliaCapitolo* g = Griglia(foglio, k);
    if (!g)
        return;
    int chiamante = 0;
    for (int r = 1; r < g->size(); ++r) {
        const RigoFoglio& rigo = g->at(r);
        const TipoRigo tipo = TipoRigoDi(rigo);
        if (tipo == TipoRigo::Codice) {
            const int voce = ArticoloDelRigo(k, r);
            // Zero makes the reference rows under a code row without an article be skipped,
            // instead of falling to the previous article.
            chiamante = voce > 0 ? voce + foglio.ScartoNumerazione() : 0;
        } else if (tipo == TipoRigo::Riferimento && chiamante > 0) {
            const int riferito = Campo(rigo, "n");
            if (riferito > 0)
                RegistraRiferimento(k, chiamante, riferito, Campo(rigo, "c"));
        }
    }
}

// Of loops, refuses only a direct self-reference; longer ones are found by ControllaCircolarita,
// which has to be asked separately. Repeated links are kept as separate entries.
bool MotoreComputo::RegistraRiferimento(int k, int chiamante, int riferito, int capitoloRiferito)
{
    if (chiamante == riferito || k < 1)
        return false;
    if (RiferimentiCapitolo.size() <= k)
        RiferimentiCapitolo.resize(k + 1);
    RiferimentiCapitolo[k].append({chiamante, riferito, capitoloRiferito});
    return true;
}

// Caller 12, referenced article 7 and chapter 2 give 00120007002 and a closing comma.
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

// Returns true when the link may be made, and registers nothing itself. With 3 calling 5 and 5
// calling 8, a link from 8 to 3 is refused: the walk from 3 reaches 5, then 8.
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
    // Each number is queued once at most, so the walk ends even if the registers already hold a
    // loop.
    QSet<int> visti{riferito};
    QList<int> daVedere{riferito};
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

// Here q is the article number with the offset, as the rows store it, not its place in the table.
// Only the rows between code row ic and the next code row are touched.
bool MotoreComputo::AggiornaRighiRiferimento(int k, int ic, int q, const QString& testoQ)
{
    GrigliaCapitolo* g = Griglia(foglio, k);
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
        // A leading minus is left out of the comparison: a stored -12.50 matches 12.50 and the row
        // is not rewritten.
        QString copiata = TrimSpazi(CampoTesto(rigo, "q"));
        if (copiata.startsWith(QLatin1Char('-')))
            copiata.remove(0, 1);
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

// Returns true once a pass finds nothing left to change. primo keeps the lowest table place
// changed so far, with 0 for none, and carries on from the value passed in.
bool MotoreComputo::IteraRiferimenti(int k, int& primo)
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
            // Read anew for each entry, so one pass can carry a chain: if 2 copies 1 and 3 copies
            // 2, article 2 is updated before 3 reads it. With 2 copying 3 and 3 copying 4, a
            // second pass is needed.
            const QString testoQ = QuantitaCopiata(q);
            for (int numero : chiamanti.value(e.riferito)) {
                const int p = numero - scarto;
                const int ic = RigoCodiceVoce(p);
                // An article whose chapter is not k is passed over, since ic would point into the
                // wrong grid.
                if (ic == 0 || ValIntero(voci.Cella(p, ColCapitolo)) != k)
                    continue;
                if (soloVerifica) {
                    // This comparison has to stay the same as the one in AggiornaRighiRiferimento,
                    // or the check could report rows that the passes leave alone.
                    const GrigliaCapitolo* g = Griglia(foglio, k);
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
                // The article's amount has to follow its rows before later entries copy its
                // quantity.
                CalcolaImportoArticolo(true, SommaArticolo(k, ic), p, k);
            }
        }
        return cambiato;
    };
    for (int i = 0; i < NumeroIterazioni(); ++i) {
        if (!passo(false))
            return true;
    }
    // Reached only when every allowed pass changed something; passo(true) is true if a copy still
    // differs from its source.
    return !passo(true);
}

// Returns the chapters that did not settle. With soloCapitolo it stops after the first chapter,
// even one without references.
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
