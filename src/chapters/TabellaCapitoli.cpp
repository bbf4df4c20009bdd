// The table's four procedures (fill, decoding, recalculation, checks and composition) and its
// cells. The structure edits are in ModificheCapitoli.cpp.

#include "chapters/TabellaCapitoli.h"

#include "chapters/TestataCapitolo.h"
#include "chapters/TestiCapitoli.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

using namespace ColCapitoli;

namespace {

const QString Nb(Segno::SeparatoreTitolo);
// Marker of a group treated as one whole. Decodifica also puts it on the sub-groups and chapters
// of such a group, while "#" marks a sub-group that is a whole by itself; the other chapters carry
// "C" or "M".
const QString MarcaParagrafo(Segno::Paragrafo);
const QString MarcaCancelletto = QStringLiteral("#");

// A number of the table shown without leading zeros.
QString SenzaZeri(const QString& numero)
{
    return QString::number(ValIntero(numero));
}

QString Messaggio(const QString& testo, const QString& consiglio)
{
    return testo + MessaggiCapitoli::Acapo + consiglio;
}

} // namespace

// An unfilled table already has the row order the other methods count on: heading at row 0,
// structure rows (none yet), RigheRiservate hidden reserved rows, closing row. The loop runs once
// more than RigheRiservate, and that last pass adds the visible closing row.
TabellaCapitoli::TabellaCapitoli()
{
    righe_ = {RigaVuota()};
    nascoste_ = {false};
    for (int i = 0; i <= RigheRiservate; ++i)
        Inserisci(Righe(), RigaVuota(), i < RigheRiservate);
}

QStringList TabellaCapitoli::RigaVuota() const
{
    return QStringList(Numero);
}

// Tipo reads a row's kind back from its number cells, so each template fills just the cell that
// decides it. "01" is provisional until Rinumera or the caller writes the real number; kinds
// outside the structure give a blank row.
QStringList TabellaCapitoli::ImpostaTipoRigo(TipoRigaCapitoli tipo) const
{
    QStringList r = RigaVuota();
    switch (tipo) {
    case TipoRigaCapitoli::Gruppo: r[Gruppo] = QStringLiteral("01"); break;
    case TipoRigaCapitoli::Sottogruppo:
        r[Sottogruppo] = QStringLiteral("01");
        r[Titolo] = RientroSottogruppo;
        break;
    case TipoRigaCapitoli::Capitolo:
        r[Marcatore] = QStringLiteral("M");
        r[Capitolo] = QStringLiteral("01");
        r[Titolo] = RientroCapitolo;
        break;
    default: break;
    }
    return r;
}

// righe_ and nascoste_ are parallel lists: a row added to one alone would shift the hidden flags
// of the rows below it.
void TabellaCapitoli::Inserisci(int r, const QStringList& celle, bool nascosta)
{
    righe_.insert(r, celle);
    nascoste_.insert(r, nascosta);
}

// Unlike Cella and ImpostaCella this does not check r, so the caller must pass an existing row.
void TabellaCapitoli::Rimuovi(int r)
{
    righe_.removeAt(r);
    nascoste_.removeAt(r);
}

// A row or column out of range reads as empty text, which lets callers look at neighbouring rows
// without testing the limits first.
QString TabellaCapitoli::Cella(int r, int c) const
{
    return r >= 0 && r < Righe() ? righe_.at(r).value(c) : QString();
}

void TabellaCapitoli::ImpostaCella(int r, int c, const QString& valore)
{
    if (r >= 0 && r < Righe() && c >= 0 && c < Numero)
        righe_[r][c] = valore;
}

// The kind is not stored but worked out from position first, then from the cells. Position must
// win because Riempie puts a filler in the Gruppo and Sottogruppo cells of the reserved rows,
// which would otherwise read as groups. A structure row with both cells empty is a chapter, so
// clearing a group's number would change its kind.
TipoRigaCapitoli TabellaCapitoli::Tipo(int r) const
{
    if (r <= 0)
        return TipoRigaCapitoli::Intestazione;
    if (r >= Chiusura())
        return TipoRigaCapitoli::Chiusura;
    if (r >= PrimaRiservata())
        return TipoRigaCapitoli::Riservata;
    if (!Cella(r, Gruppo).isEmpty())
        return TipoRigaCapitoli::Gruppo;
    if (!Cella(r, Sottogruppo).isEmpty())
        return TipoRigaCapitoli::Sottogruppo;
    return TipoRigaCapitoli::Capitolo;
}

int TabellaCapitoli::ContaCapitoli() const
{
    int n = 0;
    for (int r = 1; r <= UltimaStruttura(); ++r)
        n += Tipo(r) == TipoRigaCapitoli::Capitolo ? 1 : 0;
    return n;
}

// Searches upwards, r included. A row below the structure is brought back to its last row, so it
// finds the last group; 0, the heading row, means there is none.
int TabellaCapitoli::RigaGruppo(int r) const
{
    for (int i = std::min(r, UltimaStruttura()); i >= 1; --i) {
        if (Tipo(i) == TipoRigaCapitoli::Gruppo)
            return i;
    }
    return 0;
}

// Works like RigaGruppo but stops at the first group row, so a sub-group of the previous group is
// not returned: a group row itself gives 0.
int TabellaCapitoli::RigaSottogruppo(int r) const
{
    for (int i = std::min(r, UltimaStruttura()); i >= 1; --i) {
        const TipoRigaCapitoli t = Tipo(i);
        if (t == TipoRigaCapitoli::Sottogruppo)
            return i;
        if (t == TipoRigaCapitoli::Gruppo)
            return 0;
    }
    return 0;
}

// Last row before the next group or the end of the structure. A group with nothing below it gives
// r itself.
int TabellaCapitoli::FineGruppo(int r) const
{
    int fine = r;
    while (fine + 1 <= UltimaStruttura() && Tipo(fine + 1) != TipoRigaCapitoli::Gruppo)
        ++fine;
    return fine;
}

// Stops at the first row that is not a chapter, so either a sub-group or a group closes the range.
int TabellaCapitoli::FineSottogruppo(int r) const
{
    int fine = r;
    while (fine + 1 <= UltimaStruttura() && Tipo(fine + 1) == TipoRigaCapitoli::Capitolo)
        ++fine;
    return fine;
}

// The amount is read back from the cell's text, so the totals add the figures as they are shown,
// already rounded by Formatta.
double TabellaCapitoli::ImportoRiga(int r) const
{
    return ValNumero(CompattaLire(Cella(r, Importo)));
}

// The leading :: is needed: inside the class the plain name would find this method and not the
// global function.
QString TabellaCapitoli::Formatta(double valore) const
{
    return ::Formatta(valore, valuta, valuta, decimali);
}

// Group numbers run through the table, sub-groups restart in each group and chapters in each
// sub-group. Two groups, the first with sub-groups of two and one chapters, give 01, 01, 01, 02,
// 02, 01 and then 02 for the second group. Reserved rows keep their cells.
void TabellaCapitoli::Rinumera()
{
    int g = 0, s = 0, c = 0;
    for (int r = 1; r <= UltimaStruttura(); ++r) {
        switch (Tipo(r)) {
        case TipoRigaCapitoli::Gruppo:
            ImpostaCella(r, Gruppo, DueCifre(++g));
            s = c = 0;
            break;
        case TipoRigaCapitoli::Sottogruppo:
            ImpostaCella(r, Sottogruppo, DueCifre(++s));
            c = 0;
            break;
        default: ImpostaCella(r, Capitolo, DueCifre(++c)); break;
        }
    }
}

// ---- Fill.

void TabellaCapitoli::Riempie(const DatiTabellaCapitoli& dati)
{
    // The options come first because Formatta, used below for the amounts, reads valuta and
    // decimali from the members.
    sal = dati.sal;
    soloLettura = dati.soloLettura;
    soloSomme = dati.soloSomme;
    valuta = dati.valuta;
    decimali = dati.decimali;
    capitoliComputo = static_cast<int>(dati.testate.size());
    // The list restarts from the heading alone, so a second fill keeps no row of the previous one.
    righe_ = {{QString(), QStringLiteral("Importo"), QString(), QString(), QStringLiteral("G"), QStringLiteral("Sg"),
               QStringLiteral("C"), sal ? QString() : QStringLiteral("CODICE"),
               QStringLiteral("INTESTAZIONE CAPITOLO")}};
    nascoste_ = {false};

    const int n = capitoliComputo;
    QList<TestataCapitolo> testate;
    for (const QString& t : dati.testate)
        testate << ScomponeTestata(t);
    // Chapters 1 to ordinari go into the structure. With 5 headers and a special last one,
    // ordinari is 4 and chapter 5 is written in the first reserved row.
    int ordinari = n;
    // A statement's special chapter closes the bill; it goes to the reserved rows.
    if (sal && n > 0 && TrimSpazi(testate.last().intestazione).toUpper() == Parola::LavoriACorpo)
        ordinari = n - 1;
    // k counts chapters from 1 and the list from 0. value() gives a default amount when the list
    // is shorter than the headers, where at() would need a valid index.
    auto importo = [&](int k) { return Formatta(dati.importi.value(k - 1)); };
    auto selezione = [&](int k) { return !soloSomme && k == dati.capitoloAttivo ? QStringLiteral("X") : QString(); };
    int g = 0, s = 0, c = 0;
    for (int k = 1; k <= ordinari; ++k) {
        const TestataCapitolo& t = testate.at(k - 1);
        // The flat list becomes a tree by comparing each header with the one before. The test on k
        // == 1 must stay first, since at(k - 2) would then be at(-1).
        const bool nuovoGruppo = k == 1 || t.gruppo != testate.at(k - 2).gruppo;
        if (nuovoGruppo) {
            QStringList r = ImpostaTipoRigo(TipoRigaCapitoli::Gruppo);
            r[Gruppo] = DueCifre(++g);
            r[Titolo] = t.gruppo;
            Inserisci(Righe(), r);
            s = 0;
        }
        // A new group opens a sub-group even when the sub-group title has not changed, so each
        // group row written here is followed by a sub-group and a chapter. Decodifica looks for
        // this shape.
        if (nuovoGruppo || t.sottogruppo != testate.at(k - 2).sottogruppo) {
            QStringList r = ImpostaTipoRigo(TipoRigaCapitoli::Sottogruppo);
            r[Sottogruppo] = DueCifre(++s);
            r[Titolo] = RientroSottogruppo + t.sottogruppo;
            Inserisci(Righe(), r);
            c = 0;
        }
        QStringList r = ImpostaTipoRigo(TipoRigaCapitoli::Capitolo);
        // Sorgente keeps the chapter's number in the bill, counted from 1, whatever number the row
        // is given later. Reserved rows without a chapter hold "0".
        r[Sorgente] = QString::number(k);
        r[Importo] = importo(k);
        r[Selezione] = selezione(k);
        r[Marcatore] = t.aCorpo ? QStringLiteral("C") : QStringLiteral("M");
        r[Capitolo] = DueCifre(++c);
        r[Codice] = t.SiglaLetta();
        r[Titolo] = RientroCapitolo + t.titolo;
        Inserisci(Righe(), r);
    }
    specialeAllApertura = specialeMostrato = ordinari < n;
    // All the reserved rows are created, so the distance from the structure to the closing row
    // stays fixed; just the first can be visible, when it holds the special chapter.
    for (int i = 0; i < RigheRiservate; ++i) {
        QStringList r = RigaVuota();
        r[Sorgente] = QStringLiteral("0");
        r[Gruppo] = r[Sottogruppo] = Nb;
        const bool speciale = i == 0 && ordinari < n;
        if (speciale) {
            r[Sorgente] = QString::number(n);
            r[Importo] = importo(n);
            r[Selezione] = selezione(n);
            r[Titolo] = TrimSpazi(testate.last().intestazione);
        }
        Inserisci(Righe(), r, !speciale);
    }
    QStringList chiusura = RigaVuota();
    if (!soloLettura && !specialeMostrato)
        chiusura[Titolo] = MessaggiCapitoli::SuggerimentoCoda;
    Inserisci(Righe(), chiusura);
    riga = Chiusura();
    colonna = Titolo;
    rigaSelezione = 0;
}

// ---- Decoding.

void TabellaCapitoli::Decodifica()
{
    QString parte;
    // The kind and code of the part a first chapter's suffix names.
    auto leggi = [&](int capitolo, QString& codice) {
        const QString sigla = Cella(capitolo, Codice);
        codice = CodiceDellaParte(sigla);
        switch (ParteDelCodice(sigla)) {
        case ParteCorpo::Gruppo: return MarcaParagrafo;
        case ParteCorpo::Sottogruppo: return MarcaCancelletto;
        default: return QString();
        }
    };
    const int u = UltimaStruttura();
    for (int r = 1; r <= u; ++r) {
        const TipoRigaCapitoli tipo = Tipo(r);
        if (tipo == TipoRigaCapitoli::Gruppo) {
            parte.clear();
            // The suffix can be read from here only if a sub-group and a chapter follow at once.
            // Otherwise parte stays empty and the rows below are decoded on their own.
            if (r + 2 > u || Tipo(r + 1) != TipoRigaCapitoli::Sottogruppo || Tipo(r + 2) != TipoRigaCapitoli::Capitolo)
                continue;
            QString codice;
            parte = leggi(r + 2, codice);
            if (parte == MarcaParagrafo) {
                ImpostaCella(r, Marcatore, MarcaParagrafo);
                ImpostaCella(r + 1, Marcatore, MarcaParagrafo);
                ImpostaCella(r, Codice, codice);
            } else if (parte == MarcaCancelletto) {
                ImpostaCella(r + 1, Marcatore, MarcaCancelletto);
                ImpostaCella(r + 1, Codice, codice);
            }
            // The sub-group row has been handled together with its group. Visiting it would clear
            // parte and read the suffix again, so the loop goes on from the chapter, with parte
            // still valid for it.
            ++r;
        } else if (tipo == TipoRigaCapitoli::Sottogruppo) {
            parte.clear();
            if (r + 1 > u || Tipo(r + 1) != TipoRigaCapitoli::Capitolo)
                continue;
            QString codice;
            parte = leggi(r + 1, codice);
            ImpostaCella(r, Marcatore, parte);
            // The code of a whole group stays on its group row.
            if (parte == MarcaCancelletto)
                ImpostaCella(r, Codice, codice);
        } else {
            // The part of the enclosing group or sub-group prevails over the chapter's own. In a
            // whole group a chapter without a suffix is marked too.
            const QString sigla = Cella(r, Codice);
            if (sigla.contains(Segno::CodiceCorpo)) {
                QString codice;
                const QString propria = leggi(r, codice);
                ImpostaCella(r, Marcatore, parte.isEmpty() ? propria : parte);
                ImpostaCella(r, Codice, SiglaSenzaParte(sigla));
            } else if (parte == MarcaParagrafo) {
                ImpostaCella(r, Marcatore, MarcaParagrafo);
            }
        }
    }
    if (sal && TrimSpazi(Cella(PrimaRiservata(), Titolo)).toUpper() == Parola::LavoriACorpo
        && !Nascosta(PrimaRiservata())) {
        specialeAllApertura = specialeMostrato = true;
        ImpostaCella(Chiusura(), Titolo, QString());
    }
    // Comes last because it needs the final rows: it sets the amounts and the selected row, which
    // then becomes the current one.
    RicalcolaTabellaCapitoli();
    if (rigaSelezione > 0)
        riga = rigaSelezione;
}

// ---- Recalculation.

int TabellaCapitoli::RicalcolaTabellaCapitoli(const QString& marcatore, bool renumeraGruppi)
{
    // Empty groups and sub-groups first, topmost first, until none is left; an empty group
    // at the end of the structure is left to the composition, which drops it.
    int aggiunti = 0;
    // An insertion moves the rows below it, so the scan restarts from the top after each repair.
    // It ends because each pass fills one gap and opens none: group, group, sub-group, chapter
    // becomes two complete groups and returns 2.
    for (bool ripara = true; ripara;) {
        ripara = false;
        for (int r = 1; r <= UltimaStruttura() && !ripara; ++r) {
            const TipoRigaCapitoli tipo = Tipo(r);
            // Past the end the next kind counts as Riservata: a last sub-group without chapters
            // still gets one, while a last group alone matches neither repair.
            const TipoRigaCapitoli dopo = r + 1 <= UltimaStruttura() ? Tipo(r + 1) : TipoRigaCapitoli::Riservata;
            QStringList capitolo = ImpostaTipoRigo(TipoRigaCapitoli::Capitolo);
            capitolo[Marcatore] = marcatore == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("M");
            if (tipo == TipoRigaCapitoli::Gruppo && dopo == TipoRigaCapitoli::Gruppo) {
                // Both rows go in at r + 1, the chapter first: the sub-group then pushes it down
                // to r + 2, giving group, sub-group, chapter.
                Inserisci(r + 1, capitolo);
                Inserisci(r + 1, ImpostaTipoRigo(TipoRigaCapitoli::Sottogruppo));
                aggiunti += 2;
                ripara = true;
            } else if (tipo == TipoRigaCapitoli::Sottogruppo && dopo != TipoRigaCapitoli::Capitolo) {
                Inserisci(r + 1, capitolo);
                aggiunti += 1;
                ripara = true;
            }
        }
    }
    // Must follow the repairs, since the inserted rows all carry the provisional "01".
    if (renumeraGruppi)
        Rinumera();

    // The total starts from the visible reserved rows; hidden ones do not count.
    double totale = 0;
    for (int r = PrimaRiservata(); r < Chiusura(); ++r) {
        if (!Nascosta(r))
            totale += ImportoRiga(r);
    }
    // Going upwards, a heading row is met after its chapters, so one pass is enough: each heading
    // takes its running sum and resets it. With chapters of 100 and 50 in sub-group 01 and 30 in
    // 02, the rows receive 30, then 150, then 180 for the group. Only chapters add to totale, so
    // nothing is counted twice.
    double sottogruppo = 0, gruppo = 0;
    int primaX = 0;
    for (int r = UltimaStruttura(); r >= 1; --r) {
        switch (Tipo(r)) {
        case TipoRigaCapitoli::Capitolo: {
            const double v = ImportoRiga(r);
            totale += v;
            sottogruppo += v;
            gruppo += v;
            break;
        }
        case TipoRigaCapitoli::Sottogruppo:
            ImpostaCella(r, Importo, Formatta(sottogruppo));
            sottogruppo = 0;
            break;
        default:
            ImpostaCella(r, Importo, Formatta(gruppo));
            gruppo = 0;
            break;
        }
        // The scan goes upwards, so the last value kept is the topmost marked row.
        if (Cella(r, Selezione) == QLatin1String("X"))
            primaX = r;
    }
    ImpostaCella(Chiusura(), Importo, Formatta(totale));

    // One chapter is the one shown after confirmation.
    int selezione = primaX;
    for (int r = PrimaRiservata(); selezione == 0 && r < Chiusura(); ++r) {
        if (Cella(r, Selezione) == QLatin1String("X") && !Nascosta(r))
            selezione = r;
    }
    // With no mark left, for example after the marked chapter was removed, the choice falls on the
    // current row if it is a chapter, then on the last chapter of the structure, then on the
    // special one. 0 remains when none exists.
    if (selezione == 0
        && ((riga >= 1 && riga <= UltimaStruttura() && Tipo(riga) == TipoRigaCapitoli::Capitolo)
            || CapitoloCorpiOpera(riga)))
        selezione = riga;
    for (int r = UltimaStruttura(); selezione == 0 && r >= 1; --r) {
        if (Tipo(r) == TipoRigaCapitoli::Capitolo)
            selezione = r;
    }
    if (selezione == 0 && specialeMostrato)
        selezione = PrimaRiservata();
    // Clears the other marks, reserved rows included, so that at most one X is left for the next
    // call.
    for (int r = 1; r < Chiusura(); ++r) {
        if (r != selezione && !Cella(r, Selezione).isEmpty())
            ImpostaCella(r, Selezione, QString());
    }
    if (selezione > 0)
        ImpostaCella(selezione, Selezione, QStringLiteral("X"));
    rigaSelezione = selezione;
    colonna = Titolo;
    return aggiunti;
}

// ---- Checks.

QString TabellaCapitoli::VerificaStrutturaCapitoli() const
{
    using namespace MessaggiCapitoli;
    if (ContaCapitoliConSpeciale() == 0)
        return NessunCapitolo;
    if (ContaCapitoliConSpeciale() > MassimoCapitoli)
        return NovantanoveCapitoli;
    // A group row with no room for a sub-group and a chapter below it is an emptied last group.
    const int ultimoGruppo = UltimaStruttura() - 2;
    QList<int> gruppi;
    QString numeroGruppo;
    for (int r = 1; r <= UltimaStruttura(); ++r) {
        const TipoRigaCapitoli tipo = Tipo(r);
        const QString marcatore = Cella(r, Marcatore);
        const bool titolo = !TrimSpazi(Cella(r, Titolo)).isEmpty();
        const bool codice = !TrimSpazi(Cella(r, Codice)).isEmpty();
        if (tipo == TipoRigaCapitoli::Gruppo) {
            // Kept for the sub-group messages below, which name both numbers; "03" is shown as 3.
            numeroGruppo = SenzaZeri(Cella(r, Gruppo));
            if (r > ultimoGruppo)
                continue;
            gruppi << r;
            if (marcatore == MarcaParagrafo && !titolo)
                return Messaggio(GruppoCorpoTitolo.arg(numeroGruppo), ConsiglioCodice);
            if (marcatore == MarcaParagrafo && !codice)
                return Messaggio(GruppoCorpoCodice.arg(numeroGruppo), ConsiglioTitolo);
        } else if (tipo == TipoRigaCapitoli::Sottogruppo && marcatore == MarcaCancelletto) {
            const QString numero = SenzaZeri(Cella(r, Sottogruppo));
            if (!titolo)
                return Messaggio(SottogruppoCorpoTitolo.arg(numeroGruppo, numero), ConsiglioCodice);
            if (!codice)
                return Messaggio(SottogruppoCorpoCodice.arg(numeroGruppo, numero), ConsiglioTitolo);
        }
    }
    // The second pass looks at each group with its sub-groups, up to the row before the next
    // listed group. It needs the whole list because the rules on titles depend on how many groups
    // there are.
    for (qsizetype i = 0; i < gruppi.size(); ++i) {
        const int g = gruppi.at(i);
        const int fine = i + 1 < gruppi.size() ? gruppi.at(i + 1) - 1 : UltimaStruttura();
        QList<int> sottogruppi;
        bool senzaTitolo = false;
        for (int r = g + 1; r <= fine; ++r) {
            if (Tipo(r) != TipoRigaCapitoli::Sottogruppo)
                continue;
            sottogruppi << r;
            senzaTitolo = senzaTitolo || TrimSpazi(Cella(r, Titolo)).isEmpty();
        }
        const bool titoloGruppo = !TrimSpazi(Cella(g, Titolo)).isEmpty();
        const int posizione = static_cast<int>(i) + 1;
        // A single group must have no title unless it is marked as a whole, and several groups
        // must all have one: a title serves to tell groups apart.
        if (Cella(g, Marcatore) != MarcaParagrafo && gruppi.size() == 1 && titoloGruppo)
            return Messaggio(UnicoGruppo, ConsiglioCancellare);
        if (!titoloGruppo && gruppi.size() > 1)
            return Messaggio(GruppiSenzaTitolo, ConsiglioTitoli);
        const bool primoACorpo = !sottogruppi.isEmpty() && Cella(sottogruppi.first(), Marcatore) == MarcaCancelletto;
        // The message at the end of the loop is for a group whose one sub-group has a title and is
        // not a "#" part. Two sub-groups with a chapter each give fine - g = 4 = 2 * 2, the
        // listing case.
        if (primoACorpo || sottogruppi.size() != 1 || senzaTitolo) {
            // Sub-groups of one chapter each are a listing of chapters: accepted as they are.
            if (sottogruppi.size() > 1 && fine - g == 2 * sottogruppi.size())
                return QString();
            if (sottogruppi.size() > 1 && senzaTitolo)
                return Messaggio(SottogruppiSenzaTitolo.arg(posizione), ConsiglioTitoli);
            continue;
        }
        return Messaggio(UnicoSottogruppo.arg(posizione), ConsiglioCancellare);
    }
    return QString();
}

// ---- Composition.

QList<RigaTabellaCapitoli> TabellaCapitoli::ComponeTitoliCapitoli() const
{
    QList<RigaTabellaCapitoli> composta;
    QString gruppo, sottogruppo, titoloGruppo, titoloSottogruppo, suffisso;
    int ultimoGruppo = 0;
    for (int r = 1; r <= UltimaStruttura(); ++r) {
        const QString marcatore = Cella(r, Marcatore);
        switch (Tipo(r)) {
        case TipoRigaCapitoli::Gruppo:
            gruppo = Cella(r, Gruppo);
            titoloGruppo = TrimSpazi(Cella(r, Titolo));
            suffisso.clear();
            if (marcatore == MarcaParagrafo)
                suffisso = SuffissoGruppo(ValIntero(gruppo), Cella(r, Codice));
            break;
        case TipoRigaCapitoli::Sottogruppo:
            sottogruppo = Cella(r, Sottogruppo);
            titoloSottogruppo = TrimSpazi(Cella(r, Titolo));
            // Under a whole group the group's suffix must reach all its sub-groups, so it survives
            // here only with the paragraph marker. Any other sub-group drops the suffix of the one
            // before.
            if (marcatore != MarcaParagrafo)
                suffisso.clear();
            if (marcatore == MarcaCancelletto)
                suffisso = SuffissoSottogruppo(ValIntero(gruppo), ValIntero(sottogruppo), Cella(r, Codice));
            break;
        default: {
            // The row is copied, so the joined title and the code with its suffix go into the
            // result while the table keeps the separate parts.
            RigaTabellaCapitoli c = Riga(r);
            c[Titolo] = TitoloCapitolo(titoloGruppo, titoloSottogruppo, Cella(r, Titolo));
            c[Gruppo] = gruppo;
            c[Sottogruppo] = sottogruppo;
            c[Codice] = TrimSpazi(c.at(Codice)) + suffisso;
            composta << c;
            ultimoGruppo = ValIntero(gruppo);
            break;
        }
        }
    }
    for (int r = PrimaRiservata(); r < Chiusura(); ++r) {
        if (Nascosta(r))
            continue;
        RigaTabellaCapitoli c = Riga(r);
        // The special chapter gets a group of its own after the last one that has chapters: if
        // that is 03, it becomes 04, 01, 01. Without ordinary chapters it is group 01.
        c[Gruppo] = DueCifre(ultimoGruppo + 1);
        c[Sottogruppo] = c[Capitolo] = QStringLiteral("01");
        c[Marcatore].clear();
        c[Codice].clear();
        c[Titolo] = TrimSpazi(c.at(Titolo));
        composta << c;
    }
    return composta;
}

// ---- Cells.

bool TabellaCapitoli::Modificabile(int r, int c) const
{
    if (soloLettura || (c != Codice && c != Titolo))
        return false;
    if (CapitoloCorpiOpera(r))
        return false;
    if (r < 1 || r > UltimaStruttura())
        return false;
    // Titles can be edited on every structure row, and in a statement codes too. Otherwise a code
    // belongs just to the row whose marker makes it a part: the group, the "#" sub-group or the
    // "C" chapter.
    if (c == Titolo || sal)
        return true;
    const QString marcatore = Cella(r, Marcatore);
    switch (Tipo(r)) {
    case TipoRigaCapitoli::Gruppo: return marcatore == MarcaParagrafo;
    case TipoRigaCapitoli::Sottogruppo: return marcatore == MarcaCancelletto;
    default: return marcatore == QLatin1String("C");
    }
}

bool TabellaCapitoli::Bloccata(int r, int c) const
{
    return !Modificabile(r, c);
}

// Text for a cell that cannot be edited is dropped without notice, so callers need no test of
// their own.
void TabellaCapitoli::ScriveTesto(int r, int c, const QString& testo)
{
    if (!Modificabile(r, c))
        return;
    // Marker characters in a title or code would break the stored header.
    QString t = TrimSpazi(FiltraTesto(QString(testo), QStringLiteral("«»")));
    if (c == Titolo) {
        // The cut comes before the indent is added, so the indent does not use up the title's
        // allowed length. It is put back because the trim above removes leading spaces.
        t = t.left(LunghezzaTitolo);
        if (Tipo(r) == TipoRigaCapitoli::Sottogruppo)
            t.prepend(RientroSottogruppo);
        else if (Tipo(r) == TipoRigaCapitoli::Capitolo)
            t.prepend(RientroCapitolo);
    }
    ImpostaCella(r, c, t);
}
