// The structure edits of the chapter table: insert, delete, move, lump-sum parts, the
// selection and the special chapter. Each edit leaves every group with a sub-group and every
// sub-group with a chapter, and the numbers running 01, 02 … within their level.

#include "chapters/TabellaCapitoli.h"

#include "chapters/TestataCapitolo.h"
#include "chapters/TestiCapitoli.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"

using namespace ColCapitoli;
using Tipo_ = TipoRigaCapitoli;

namespace {

// Marker of the rows of a group set as one lump-sum part: ImpostaCorpoOpera puts it on the group
// row, its sub-groups and its chapters alike. A lone sub-group part uses Cancelletto instead, and
// a chapter outside both carries "M" or "C".
const QString ParagrafoModifiche(Segno::Paragrafo);
const QString Cancelletto = QStringLiteral("#");

// True for the two markers that bind a row to a part above it. "C" gives false, because it belongs
// to one chapter alone and must not spread to its neighbours.
bool Parte(const QString& marcatore)
{
    return marcatore == ParagrafoModifiche || marcatore == Cancelletto;
}

// Without a callback the answer is no, so an edit that needs consent is refused, not carried out
// unasked.
bool ChiedeModifica(const DomandeCapitoli& d, const QString& testo)
{
    return d.chiede && d.chiede(testo);
}

void Notifica(const DomandeCapitoli& d, const QString& testo)
{
    if (d.avvisa)
        d.avvisa(testo);
}

} // namespace

// True means the edit may go on. The edits call it before they touch a row, so a refusal leaves
// the table as it was.
bool TabellaCapitoli::ConfermaSoloLettura(const DomandeCapitoli& domande) const
{
    if (soloLettura)
        Notifica(domande, MessaggiCapitoli::SoloLettura);
    return !soloLettura;
}

// True means refused, with the user already told. Reaching MassimoCapitoli exactly is still
// allowed; only going beyond it stops the edit.
bool TabellaCapitoli::Oltre99(const DomandeCapitoli& domande, int nuovi) const
{
    // Counted on the table as it stands, so chapters added since the opening count too.
    if (ContaCapitoliConSpeciale() + nuovi <= MassimoCapitoli)
        return false;
    Notifica(domande, MessaggiCapitoli::NovantanoveCapitoli);
    return true;
}

// ---- Inserting.

bool TabellaCapitoli::Inserisce(int tipo, const DomandeCapitoli& domande)
{
    if (!ConfermaSoloLettura(domande) || Oltre99(domande))
        return false;
    int p = riga;
    // A cursor outside the structure, such as on a reserved row, means the new row goes after the
    // last one of the structure.
    if (p < 1 || p >= PrimaRiservata())
        p = PrimaRiservata();
    // With no chapter present there is no parent for a sub-group or chapter, so the request
    // becomes a group, which brings its own sub-group and chapter.
    if (ContaCapitoli() == 0)
        tipo = 0;
    // No group may lose its first sub-group, no sub-group its first chapter.
    if (tipo == 2) {
        // Rows 1 and 2 are the first group and its sub-group, so a chapter starts at row 3 at the
        // earliest. If the row above is a group, p is on its first sub-group and the chapter goes
        // just under that.
        if (p <= 2)
            p = 3;
        else if (Tipo(p - 1) == Tipo_::Gruppo)
            ++p;
    } else if (tipo == 1) {
        // A row above that is a sub-group means p is on its first chapter; a new sub-group there
        // would leave the old one empty. With group 1, sub-group 2, chapter 3 and the cursor on 3,
        // p becomes 2 and the new pair lands before the old sub-group.
        if (p == 1)
            p = 2;
        else if (Tipo(p - 1) == Tipo_::Sottogruppo)
            --p;
    } else if (p >= 2) {
        // The two steps climb from a first chapter to its sub-group, then from a first sub-group
        // to its group. From row 3 of group 1, sub-group 2, chapter 3, p goes to 2 and then 1, so
        // the old group stays whole below the new one.
        if (Tipo(p - 1) == Tipo_::Sottogruppo)
            --p;
        if (p >= 2 && Tipo(p - 1) == Tipo_::Gruppo)
            --p;
    }
    const QString sopra = p > 1 ? Cella(p - 1, Marcatore) : QString();
    // A new chapter copies whatever marker stands above it, "C" included, while new sub-group and
    // group rows take only a part marker. At row 1 there is nothing above and the chapter starts
    // as "M".
    const QString marcaCapitolo = sopra.isEmpty() ? QStringLiteral("M") : sopra;
    const QString marcaParte = Parte(sopra) ? sopra : QString();
    // Read before anything is inserted, because it decides which rows must be added: a chapter
    // already at p is taken over by the new sub-group, and a sub-group already at p by the new
    // group.
    const Tipo_ dopo = p <= UltimaStruttura() ? Tipo(p) : Tipo_::Riservata;
    QStringList capitolo = ImpostaTipoRigo(Tipo_::Capitolo);
    capitolo[Marcatore] = marcaCapitolo;
    QStringList sottogruppo = ImpostaTipoRigo(Tipo_::Sottogruppo);
    sottogruppo[Marcatore] = marcaParte;
    QStringList gruppo = ImpostaTipoRigo(Tipo_::Gruppo);
    gruppo[Marcatore] = marcaParte;
    // All rows go in at the same p, lowest level first, so each later one pushes the earlier down
    // and the final order is group, sub-group, chapter.
    if (tipo == 2) {
        Inserisci(p, capitolo);
    } else if (tipo == 1) {
        if (dopo != Tipo_::Capitolo)
            Inserisci(p, capitolo);
        Inserisci(p, sottogruppo);
    } else {
        if (dopo != Tipo_::Sottogruppo) {
            if (dopo != Tipo_::Capitolo)
                Inserisci(p, capitolo);
            Inserisci(p, sottogruppo);
        }
        Inserisci(p, gruppo);
    }
    Rinumera();
    RicalcolaTabellaCapitoli();
    // A group put in at row 1 leaves the cursor on its chapter in row 3; elsewhere the cursor
    // rests on the top row inserted.
    riga = p == 1 ? 3 : p;
    colonna = Titolo;
    return true;
}

// ---- Deleting.

TabellaCapitoli::EsitoPrimoGruppo TabellaCapitoli::EliminaPrimoGruppo(const DomandeCapitoli& domande)
{
    // The last chapter can go only while the special chapter is shown, since the table must keep
    // one of the two.
    if (ContaCapitoli() == 1 && !specialeMostrato) {
        Notifica(domande, MessaggiCapitoli::UnicoCapitolo);
        return EsitoPrimoGruppo::Rifiutato;
    }
    // The first group holding a single chapter goes whole.
    const bool unico = UltimaStruttura() >= 3 && Tipo(3) == Tipo_::Capitolo
        && (UltimaStruttura() < 4 || Tipo(4) == Tipo_::Gruppo);
    if (riga > 3 || !unico)
        return EsitoPrimoGruppo::Altro;
    if (!ChiedeModifica(domande, MessaggiCapitoli::PrimoGruppoUnico))
        return EsitoPrimoGruppo::Rifiutato;
    EliminaContenuto(1, Tipo_::Gruppo);
    return EsitoPrimoGruppo::Eliminato;
}

// What goes depends on the type: a group or a sub-group is removed with its own row, but for a
// chapter all the chapters of its sub-group go and the sub-group row stays, to be filled again by
// the caller's recalculation.
void TabellaCapitoli::EliminaContenuto(int r, Tipo_ tipo)
{
    int primo = r, ultimo = r;
    if (tipo == Tipo_::Gruppo) {
        ultimo = FineGruppo(r);
    } else if (tipo == Tipo_::Sottogruppo) {
        ultimo = FineSottogruppo(r);
    } else {
        const int s = RigaSottogruppo(r);
        primo = s + 1;
        ultimo = FineSottogruppo(s);
    }
    // From the bottom up, so that the rows still to be removed keep their numbers.
    for (int i = ultimo; i >= primo; --i)
        Rimuovi(i);
    Rinumera();
    riga = std::min(primo, UltimaStruttura());
}

// Order matters here: row limits, read-only check, first-group case, question, and only then the
// change. Each false return before the removals leaves the rows untouched.
bool TabellaCapitoli::Elimina(bool conContenuto, const DomandeCapitoli& domande)
{
    using namespace MessaggiCapitoli;
    const int n = riga;
    if (n < 1 || n >= Chiusura())
        return false;
    // Reserved rows are not deleted here. The special chapter gets a message of its own, since
    // RimuoveSpeciale is what hides it.
    if (n >= PrimaRiservata()) {
        if (CapitoloCorpiOpera(n))
            Notifica(domande, EliminaSpeciale);
        return false;
    }
    if (!ConfermaSoloLettura(domande))
        return false;
    // Last step of the deletions that remove rows. With neither a chapter nor the special one
    // left, the cursor goes to the closing row, the one place that remains.
    auto chiude = [this] {
        RicalcolaTabellaCapitoli();
        if (ContaCapitoli() == 0 && !specialeMostrato)
            riga = Chiusura();
    };
    switch (EliminaPrimoGruppo(domande)) {
    case EsitoPrimoGruppo::Rifiutato: return false;
    case EsitoPrimoGruppo::Eliminato: chiude(); return true;
    default: break;
    }

    const Tipo_ tipo = Tipo(n);
    const QString nome = tipo == Tipo_::Gruppo
        ? QStringLiteral("Gruppo")
        : (tipo == Tipo_::Sottogruppo ? QStringLiteral("Sotto Gruppo") : QStringLiteral("Capitolo"));
    // A single row with an empty Sorgente goes without a question; one tied to a source, or any
    // deletion with contents, needs a yes.
    if (!Cella(n, Sorgente).isEmpty() || conContenuto) {
        const QString domanda = conContenuto
            ? (tipo == Tipo_::Capitolo ? RimuoveCapitoliSottogruppo : RimuoveContenuto.arg(nome))
            : RimuoveRigo.arg(nome);
        if (!ChiedeModifica(domande, domanda))
            return false;
    }
    // Copied now, because row n may be gone by the time the marker is needed for the replacement
    // chapter or for the orphaned rows.
    const QString marcatore = Cella(n, Marcatore);
    if (conContenuto) {
        EliminaContenuto(n, tipo);
        if (RicalcolaTabellaCapitoli(marcatore, true) > 0)
            Notifica(domande, AggiuntoVuotoContenuto);
        chiude();
        return true;
    }

    // The first group and a group's first sub-group keep their row: only the title goes.
    if ((n == 1 && tipo == Tipo_::Gruppo) || (tipo == Tipo_::Sottogruppo && Tipo(n - 1) == Tipo_::Gruppo)) {
        ImpostaCella(n, Titolo, tipo == Tipo_::Gruppo ? QString() : RientroSottogruppo);
        return true;
    }
    if (tipo == Tipo_::Gruppo) {
        // Its sub-groups and chapters join the previous group, with one marker for all.
        QString valore = QStringLiteral("M");
        if (Cella(n - 1, Marcatore) == ParagrafoModifiche)
            valore = ParagrafoModifiche;
        else if (marcatore == ParagrafoModifiche)
            valore = QStringLiteral("C");
        else if (Tipo(n + 1) == Tipo_::Sottogruppo && Cella(n + 1, Marcatore) == Cancelletto)
            valore = Cancelletto;
        Rimuovi(n);
        // After the removal row n is the first orphan, and the next group row ends the run, so
        // later groups keep their markers.
        for (int r = n; r <= UltimaStruttura() && Tipo(r) != Tipo_::Gruppo; ++r) {
            if (Tipo(r) == Tipo_::Sottogruppo)
                ImpostaCella(r, Marcatore, Parte(valore) ? valore : QString());
            else if (valore != QLatin1String("M") || Parte(Cella(r, Marcatore)))
                ImpostaCella(r, Marcatore, valore); // a lump-sum chapter of its own stays one
        }
    } else {
        Rimuovi(n);
    }
    Rinumera();
    if (riga >= PrimaRiservata())
        riga = PrimaRiservata() - 1;
    // Only a deleted chapter can leave its sub-group empty, so only then is its marker handed on
    // for the row that fills the gap. A positive result is what triggers the notice.
    if (RicalcolaTabellaCapitoli(tipo == Tipo_::Capitolo ? marcatore : QString()) > 0)
        Notifica(domande, AggiuntoVuotoRigo);
    chiude();
    return true;
}

// ---- Moving.

void TabellaCapitoli::SpostaBlocco(int primo, int ultimo, int destinazione)
{
    const QList<QStringList> blocco = righe_.mid(primo, ultimo - primo + 1);
    for (int r = ultimo; r >= primo; --r)
        Rimuovi(r);
    if (destinazione > ultimo)
        destinazione -= static_cast<int>(blocco.size());
    for (qsizetype i = 0; i < blocco.size(); ++i)
        Inserisci(destinazione + static_cast<int>(i), blocco.at(i));
}

// Fits the moved rows to their new place, judged by the row just above them. A moved sub-group
// gains or loses only the group marker and keeps its own Cancelletto; a single chapter gains or
// loses either one. A chapter leaving a part becomes "M", a sub-group row blank.
void TabellaCapitoli::MarcatoriDopoSpostamento(int primo, int ultimo, bool soloCapitolo)
{
    const QString sopra = Cella(primo - 1, Marcatore);
    for (int r = primo; r <= ultimo; ++r) {
        const QString m = Cella(r, Marcatore);
        const bool capitolo = Tipo(r) == Tipo_::Capitolo;
        if (soloCapitolo ? Parte(sopra) : sopra == ParagrafoModifiche)
            ImpostaCella(r, Marcatore, sopra);
        else if (soloCapitolo ? Parte(m) : m == ParagrafoModifiche)
            ImpostaCella(r, Marcatore, capitolo ? QStringLiteral("M") : QString());
    }
}

// Swaps whole groups, so each keeps its markers and no empty rows are needed. Going down, the next
// group is lifted above this one: with this group in rows 4 to 6 and the next in 7 to 11, five
// rows move to 4 and the cursor follows to 9.
bool TabellaCapitoli::SpostaGruppo(int direzione)
{
    const int n = riga;
    const int fine = FineGruppo(n);
    if (direzione == 1) {
        if (n <= 1)
            return false;
        const int precedente = RigaGruppo(n - 1);
        SpostaBlocco(n, fine, precedente);
        riga = precedente;
        return true;
    }
    const int prossimo = fine + 1;
    if (prossimo > UltimaStruttura() || Tipo(prossimo) != Tipo_::Gruppo)
        return false;
    const int fineProssimo = FineGruppo(prossimo);
    SpostaBlocco(prossimo, fineProssimo, n);
    riga = n + (fineProssimo - prossimo + 1);
    return true;
}

// Inside its group the sub-group swaps with its neighbour; at the edge it passes to the group
// beside it, as the last sub-group going up or the first going down. If it was the only one, an
// empty sub-group with a chapter takes its place.
bool TabellaCapitoli::SpostaSottoGruppo(int direzione, const DomandeCapitoli& domande)
{
    const int n = riga;
    int fine = FineSottogruppo(n);
    const int g = RigaGruppo(n);
    int fineGruppo = FineGruppo(g);
    const bool primo = n == g + 1;
    const bool ultimo = fine == fineGruppo;
    // The empty sub-group left in place of the only one: a part of the group when the group is one.
    QStringList vuotoSotto = ImpostaTipoRigo(Tipo_::Sottogruppo);
    QStringList vuotoCapitolo = ImpostaTipoRigo(Tipo_::Capitolo);
    if (Cella(g, Marcatore) == ParagrafoModifiche)
        vuotoSotto[Marcatore] = vuotoCapitolo[Marcatore] = ParagrafoModifiche;
    int inizio = 0;
    if (direzione == 1) {
        if (!primo) {
            const int precedente = RigaSottogruppo(n - 1);
            SpostaBlocco(n, fine, precedente);
            inizio = precedente;
        } else {
            if (g <= 1)
                return false;
            if (ultimo) {
                if (Oltre99(domande))
                    return false;
                Inserisci(fineGruppo + 1, vuotoCapitolo);
                Inserisci(fineGruppo + 1, vuotoSotto);
            }
            SpostaBlocco(n, fine, g);
            inizio = g;
        }
    } else {
        if (!ultimo) {
            const int prossimo = fine + 1;
            const int fineProssimo = FineSottogruppo(prossimo);
            SpostaBlocco(prossimo, fineProssimo, n);
            inizio = n + (fineProssimo - prossimo + 1);
        } else {
            int gruppoDopo = fineGruppo + 1;
            if (gruppoDopo > UltimaStruttura() || Tipo(gruppoDopo) != Tipo_::Gruppo)
                return false;
            int da = n;
            if (primo) {
                if (Oltre99(domande))
                    return false;
                Inserisci(n, vuotoCapitolo);
                Inserisci(n, vuotoSotto);
                da += 2;
                fine += 2;
                gruppoDopo += 2;
            }
            SpostaBlocco(da, fine, gruppoDopo + 1);
            inizio = gruppoDopo + 1 - (fine - da + 1);
        }
    }
    riga = inizio;
    MarcatoriDopoSpostamento(inizio, FineSottogruppo(inizio), false);
    return true;
}

// Works like SpostaSottoGruppo one level down: a swap inside the sub-group, otherwise a passage to
// the neighbouring sub-group, even across a group. An only chapter leaves an empty one behind,
// with the part marker of the sub-group if it has one.
bool TabellaCapitoli::SpostaCapitolo(int direzione, const DomandeCapitoli& domande)
{
    const int n = riga;
    const int s = RigaSottogruppo(n);
    const int fine = FineSottogruppo(s);
    const bool primo = n == s + 1;
    const bool ultimo = n == fine;
    QStringList vuoto = ImpostaTipoRigo(Tipo_::Capitolo);
    if (Parte(Cella(s, Marcatore)))
        vuoto[Marcatore] = Cella(s, Marcatore);
    int dove = 0;
    if (direzione == 1) {
        if (!primo) {
            SpostaBlocco(n, n, n - 1);
            dove = n - 1;
        } else {
            // The first chapter of the first sub-group has nothing above to move into.
            if (s <= 2)
                return false;
            if (ultimo) {
                if (Oltre99(domande))
                    return false;
                Inserisci(n + 1, vuoto);
            }
            // The last chapter of the sub-group above, which may be of the group above.
            const int destinazione = Tipo(s - 1) == Tipo_::Gruppo ? s - 1 : s;
            SpostaBlocco(n, n, destinazione);
            dove = destinazione;
        }
    } else {
        if (!ultimo) {
            SpostaBlocco(n, n, n + 2);
            dove = n + 1;
        } else {
            if (n + 1 > UltimaStruttura())
                return false;
            // A group row directly below is skipped to reach its first sub-group; the chapter
            // becomes the first one there.
            int sotto = Tipo(n + 1) == Tipo_::Gruppo ? n + 2 : n + 1;
            if (sotto > UltimaStruttura() || Tipo(sotto) != Tipo_::Sottogruppo)
                return false;
            if (primo) {
                if (Oltre99(domande))
                    return false;
                // The empty chapter goes in just below and slides up into row n when the real one
                // leaves. With sub-group 2, chapter 3 and sub-group 4, sotto becomes 5, the
                // chapter goes in front of 6 and ends in row 5.
                Inserisci(n + 1, vuoto);
                ++sotto;
            }
            SpostaBlocco(n, n, sotto + 1);
            dove = sotto;
        }
    }
    riga = dove;
    MarcatoriDopoSpostamento(dove, dove, true);
    return true;
}

// Direction 1 is up and 2 is down. The three movers only rearrange rows and set the cursor;
// numbering and totals are redone here once, after a move that succeeded.
bool TabellaCapitoli::Sposta(int direzione, const DomandeCapitoli& domande)
{
    if (!ConfermaSoloLettura(domande))
        return false;
    const int n = riga;
    if (direzione == 1 && n == Chiusura()) {
        // Only the cursor moves, to the row above that is shown.
        int r = n - 1;
        while (r > 1 && Nascosta(r))
            --r;
        riga = r;
        return true;
    }
    // Rows 1 to 3 are the first group, its sub-group and its first chapter, none of which can
    // rise, and the last row cannot sink.
    if (n < 1 || n > UltimaStruttura() || (direzione == 1 && n <= 3) || (direzione == 2 && n >= UltimaStruttura()))
        return false;
    bool fatto = false;
    switch (Tipo(n)) {
    case Tipo_::Gruppo: fatto = SpostaGruppo(direzione); break;
    case Tipo_::Sottogruppo: fatto = SpostaSottoGruppo(direzione, domande); break;
    default: fatto = SpostaCapitolo(direzione, domande); break;
    }
    if (!fatto)
        return false;
    Rinumera();
    // Kept across the recalculation so that the cursor stays on the row just moved.
    const int corrente = riga;
    RicalcolaTabellaCapitoli();
    riga = corrente;
    colonna = Titolo;
    return true;
}

// ---- Lump-sum parts.

bool TabellaCapitoli::CliccaMarcatore(int r, const DomandeCapitoli& domande)
{
    if (soloLettura || sal || r < 1 || r > UltimaStruttura())
        return false;
    const QString m = Cella(r, Marcatore);
    if (Tipo(r) != Tipo_::Capitolo)
        return ImpostaCorpoOpera(r, domande);
    if (Parte(m))
        return false;
    ImpostaCella(r, Marcatore, m == QLatin1String("C") ? QStringLiteral("M") : QStringLiteral("C"));
    return true;
}

// Writes one marker to the row and everything below it in the same part. Switching off sets every
// chapter to "M", so single "C" choices made before are not restored, and a group also overrides
// the markers of its sub-groups.
bool TabellaCapitoli::ImpostaCorpoOpera(int r, const DomandeCapitoli& domande)
{
    using namespace MessaggiCapitoli;
    const QString m = Cella(r, Marcatore);
    if (Tipo(r) == Tipo_::Sottogruppo) {
        if (m == ParagrafoModifiche) {
            Notifica(domande, SottogruppoNelGruppo);
            return false;
        }
        const bool diventa = m != Cancelletto;
        if (!ChiedeModifica(domande, (diventa ? SottogruppoACorpo : SottogruppoAMisura) + Continuare))
            return false;
        ImpostaCella(r, Marcatore, diventa ? Cancelletto : QString());
        for (int i = r + 1; i <= FineSottogruppo(r); ++i)
            ImpostaCella(i, Marcatore, diventa ? Cancelletto : QStringLiteral("M"));
        return true;
    }
    const bool diventa = m != ParagrafoModifiche;
    if (!ChiedeModifica(domande, (diventa ? GruppoACorpo : GruppoAMisura) + Continuare))
        return false;
    for (int i = r; i <= FineGruppo(r); ++i) {
        const bool capitolo = Tipo(i) == Tipo_::Capitolo;
        ImpostaCella(i, Marcatore, diventa ? ParagrafoModifiche : (capitolo ? QStringLiteral("M") : QString()));
    }
    return true;
}

// ---- Selection, special chapter, chapters of other bills.

void TabellaCapitoli::SpostaSelezione(int r)
{
    const bool capitolo = r >= 1 && r <= UltimaStruttura() && Tipo(r) == Tipo_::Capitolo;
    if (!capitolo && !CapitoloCorpiOpera(r))
        return;
    // Cleared on every row before the closing one, reserved rows included, so that at most one "X"
    // exists.
    for (int i = 1; i < Chiusura(); ++i)
        ImpostaCella(i, Selezione, QString());
    ImpostaCella(r, Selezione, QStringLiteral("X"));
    rigaSelezione = r;
    // When the special chapter is selected the cursor still goes to the last row of the structure,
    // so riga and rigaSelezione can differ.
    riga = capitolo ? r : UltimaStruttura();
    colonna = Titolo;
}

bool TabellaCapitoli::InserisceSpeciale(const DomandeCapitoli& domande)
{
    if (!sal || specialeMostrato || !ConfermaSoloLettura(domande) || Oltre99(domande))
        return false;
    const int r = PrimaRiservata();
    // The row is already in the table, hidden; it is shown, not inserted, so no other row changes
    // its number.
    nascoste_[r] = false;
    ImpostaCella(r, Titolo, QString(Parola::LavoriACorpo));
    ImpostaCella(Chiusura(), Titolo, QString());
    specialeMostrato = true;
    RicalcolaTabellaCapitoli();
    return true;
}

bool TabellaCapitoli::RimuoveSpeciale(const DomandeCapitoli& domande)
{
    if (!specialeMostrato || !ConfermaSoloLettura(domande))
        return false;
    if (ContaCapitoli() == 0) {
        Notifica(domande, MessaggiCapitoli::UnicoCapitoloEsistente);
        return false;
    }
    const int r = PrimaRiservata();
    // A selection on the row about to be hidden passes to the last chapter, which exists because
    // the count was checked above.
    if (!Cella(r, Selezione).isEmpty()) {
        ImpostaCella(r, Selezione, QString());
        for (int i = UltimaStruttura(); i >= 1; --i) {
            if (Tipo(i) == Tipo_::Capitolo) {
                ImpostaCella(i, Selezione, QStringLiteral("X"));
                break;
            }
        }
    }
    nascoste_[r] = true;
    specialeMostrato = false;
    if (!soloLettura)
        ImpostaCella(Chiusura(), Titolo, MessaggiCapitoli::SuggerimentoCoda);
    // Set again after the recalculation, so the cursor ends on the last row of the structure as it
    // then stands.
    riga = UltimaStruttura();
    RicalcolaTabellaCapitoli();
    riga = UltimaStruttura();
    return true;
}

// Adds a chapter at the end, with no question or message: false only means the limit is reached.
// Rows are renumbered but totals are not recalculated, which is left to the caller.
bool TabellaCapitoli::AccodaCapitolo(int sorgente, const QString& marcatore, const QString& codice,
                                     const QString& titolo)
{
    if (ContaCapitoliConSpeciale() >= MassimoCapitoli)
        return false;
    int p = PrimaRiservata();
    // After the last chapter of the last sub-group, which a structure without one first gets.
    if (UltimaStruttura() < 1) {
        // Each p++ moves past the row just added. In an empty structure starting at 1, the group
        // takes 1, the sub-group 2 and the chapter 3.
        Inserisci(p++, ImpostaTipoRigo(Tipo_::Gruppo));
        Inserisci(p++, ImpostaTipoRigo(Tipo_::Sottogruppo));
    } else if (Tipo(UltimaStruttura()) == Tipo_::Gruppo) {
        Inserisci(p++, ImpostaTipoRigo(Tipo_::Sottogruppo));
    }
    QStringList c = ImpostaTipoRigo(Tipo_::Capitolo);
    c[Sorgente] = QString::number(sorgente);
    c[Marcatore] = marcatore;
    c[Codice] = sal ? QString() : codice;
    c[Titolo] = RientroCapitolo + TrimSpazi(titolo);
    Inserisci(p, c);
    Rinumera();
    return true;
}

// Shows the special chapter tied to a source number. Unlike InserisceSpeciale it checks neither
// sal, nor read-only, nor the limit, and does not recalculate.
void TabellaCapitoli::SostituisceSpeciale(int sorgente)
{
    const int r = PrimaRiservata();
    ImpostaCella(r, Sorgente, QString::number(sorgente));
    ImpostaCella(r, Titolo, QString(Parola::LavoriACorpo));
    nascoste_[r] = false;
    specialeMostrato = true;
    ImpostaCella(Chiusura(), Titolo, QString());
}
