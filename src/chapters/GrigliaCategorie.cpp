/*
 * Copies a grouping holder's rows into a grid of text cells that can be edited and totalled, then
 * rebuilds the holder from them. The purpose read from modo decides how a description is split on
 * the way in and joined on the way out, so Carica and Riporta must stay mirror images and modo
 * must be set before either runs. Rows count from 1 outside and from 0 in righe_. The row
 * operations keep the first and last rows in place, and loading, deleting and chapter import put
 * back a blank category when none is left, except in "_Pcl".
 */
#include "chapters/GrigliaCategorie.h"

#include "chapters/Cronoprogramma.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"

namespace {

constexpr int ColonnaPeriodi = ColonnaCategoria::Colonne; // hidden: the schedule row's periods
// The extra cell is out of reach of Cella and ImpostaCella, which stop at Colonne, so Carica and
// Riporta index the row's list directly.
constexpr int CelleRiga = ColonnaCategoria::Colonne + 1;

QStringList RigaVuotaCategorie()
{
    return QStringList(CelleRiga);
}

// Code and text of a "_Ctg" description. A code of the categories of works ("OS 2-A") may
// hold a hyphen of its own: the text starts after the "-" that follows the whole code.
bool DivideCodiceCategoria(const QString& testo, QString& codice, QString& descrizione)
{
    const QString sigla = CodiceCategoriaSOA(testo);
    if (!sigla.isEmpty()) {
        // With "OS 2-A" recognised in "OS 2-A - Restauri", the remainder is "- Restauri" and the
        // description "Restauri"; splitting at the first hyphen would cut the code to "OS 2".
        const qsizetype dopo = testo.indexOf(sigla) + sigla.size();
        const QString resto = TrimSpazi(testo.mid(dopo));
        if (resto.startsWith(QLatin1Char('-'))) {
            codice = sigla;
            descrizione = TrimSpazi(resto.mid(1));
            return true;
        }
    }
    const qsizetype trattino = testo.indexOf(QLatin1Char('-'));
    if (trattino < 0)
        return false;
    codice = TrimSpazi(testo.left(trattino));
    descrizione = TrimSpazi(testo.mid(trattino + 1));
    return true;
}

// The tokens go first and the period cells after them, so Riporta can compare field 0 with the
// current tokens before reusing the saved cells.
QString PeriodiDellaRiga(const GrigliaRaggruppamento& g, int r)
{
    QStringList celle;
    celle << g.Cella(r, ColonnaGruppo::Dati);
    for (int c = ColonnaGruppo::PrimoPeriodo; c < g.Colonne(); ++c)
        celle << g.Cella(r, c);
    return celle.join(Segno::Tab);
}

} // namespace

QString GrigliaCategorie::Cella(int r, int c) const
{
    if (r < 1 || r > Righe() || c < 0 || c >= ColonnaCategoria::Colonne)
        return QString();
    return righe_.at(r - 1).at(c);
}

void GrigliaCategorie::ImpostaCella(int r, int c, const QString& valore)
{
    if (r < 1 || r > Righe() || c < 0 || c >= ColonnaCategoria::Colonne)
        return;
    righe_[r - 1][c] = valore;
}

void GrigliaCategorie::Carica(const GrigliaRaggruppamento& g)
{
    using namespace ColonnaCategoria;
    const QString scopo = Scopo();
    righe_.clear();
    for (int r = 1; r <= g.Righe(); ++r) {
        QStringList riga = RigaVuotaCategorie();
        const QString testo = g.Cella(r, ColonnaGruppo::Descrizione);
        // Row 1 of "_Sic" is no category: its holder description sits in Marca and its Dati in
        // Descrizione, and Riporta undoes the same shift.
        if (scopo == Modo::Sic && r == 1) {
            riga[Marca] = g.Cella(r, ColonnaGruppo::Descrizione);
            riga[Descrizione] = g.Cella(r, ColonnaGruppo::Dati);
            riga[Importo] = g.Cella(r, ColonnaGruppo::Importi);
            righe_ << riga;
            continue;
        }
        riga[Descrizione] = testo;
        if (scopo == Modo::Sic) {
            qsizetype s = testo.indexOf(Segno::Separatore1);
            // The slash is tried only when Chr 1 is absent, so a slash inside a newer description
            // does not split it; "2.50/Scavi" gives "2.50" and "Scavi".
            if (s < 0)
                s = testo.indexOf(QLatin1Char('/'));
            if (s >= 0) {
                riga[Dati] = testo.left(s);
                riga[Descrizione] = testo.mid(s + 1);
            }
        } else if (scopo == Modo::Ctg) {
            QString codice, descrizione;
            if (DivideCodiceCategoria(testo, codice, descrizione)) {
                riga[Marca] = codice;
                riga[Descrizione] = descrizione;
            }
        }
        riga[Importo] = g.Cella(r, ColonnaGruppo::Importi);
        riga[Voci] = g.Cella(r, ColonnaGruppo::Articoli);
        if (scopo == Modo::Crn) {
            riga[Dati] = g.Cella(r, ColonnaGruppo::Dati);
            riga[Lavoratori] = g.Lavoratori(r);
            riga[ColonnaPeriodi] = PeriodiDellaRiga(g, r);
        }
        righe_ << riga;
    }
    // A holder always has its two reserved rows.
    while (righe_.size() < 2)
        righe_ << RigaVuotaCategorie();
    if (Righe() == 2)
        InserisceRigoVuoto();
    if (scopo == Modo::Sic || scopo == Modo::Gpp || scopo == Modo::Ctg)
        righe_.last()[Descrizione].clear();
}

void GrigliaCategorie::Riporta(GrigliaRaggruppamento& g) const
{
    using namespace ColonnaCategoria;
    const QString scopo = Scopo();
    g.righe.clear();
    g.lavoratori.clear();
    for (int r = 1; r <= Righe(); ++r) {
        g.AggiungeRiga();
        if (scopo == Modo::Sic && r == 1) {
            g.ImpostaCella(r, ColonnaGruppo::Descrizione, Cella(r, Marca));
            g.ImpostaCella(r, ColonnaGruppo::Dati, Cella(r, Descrizione));
            g.ImpostaCella(r, ColonnaGruppo::Importi, Cella(r, Importo));
            continue;
        }
        QString testo = Cella(r, Descrizione);
        // The separator is written even with an empty incidence, so a later Carica cuts there and
        // not at a slash in the description.
        if (scopo == Modo::Sic)
            testo = Cella(r, Dati) + Segno::Separatore1 + testo;
        else if (scopo == Modo::Ctg && !Cella(r, Marca).isEmpty())
            testo = Cella(r, Marca) + QStringLiteral(" - ") + testo;
        g.ImpostaCella(r, ColonnaGruppo::Descrizione, testo);
        g.ImpostaCella(r, ColonnaGruppo::Importi, Cella(r, Importo));
        g.ImpostaCella(r, ColonnaGruppo::Articoli, Cella(r, Voci));
        if (scopo == Modo::Crn) {
            g.ImpostaLavoratori(r, Cella(r, Lavoratori));
            const QString gettoni = Cella(r, Dati);
            g.ImpostaCella(r, ColonnaGruppo::Dati, gettoni);
            // A row added in the editor has an empty hidden cell, whose split gives a single
            // field, so its periods are marked from the intervals. Edited tokens differ from field
            // 0 and go the same way, since the old cells no longer match them.
            const QStringList periodi = righe_.at(r - 1).at(ColonnaPeriodi).split(Segno::Tab);
            if (periodi.size() > 1 && periodi.first() == gettoni) {
                for (int c = ColonnaGruppo::PrimoPeriodo; c < g.Colonne(); ++c)
                    g.ImpostaCella(r, c, periodi.value(c - ColonnaGruppo::PrimoPeriodo + 1));
            } else {
                SegnaCelleDaIntervalli(g, r, gettoni);
            }
        }
    }
}

bool GrigliaCategorie::InserisceRigoVuoto()
{
    if (Scopo() == Modo::Pcl || Righe() < 1)
        return false;
    righe_.insert(1, RigaVuotaCategorie());
    if (Scopo() == Modo::Crn)
        for (QStringList& riga : righe_)
            riga[ColonnaCategoria::Lavoratori].clear();
    return true;
}

bool GrigliaCategorie::AggiungeRiga(int r)
{
    // r may equal the last row: the blank then goes in above the reserved one. Row 1 is refused so
    // that it stays first.
    if (r < 2 || r > Ultima())
        return false;
    righe_.insert(r - 1, RigaVuotaCategorie());
    return true;
}

int GrigliaCategorie::EliminaSegnate(int primo, int ultimo, int& corrente)
{
    int tolte = 0;
    int r = std::max(primo, 2);
    // Both limits are worked out again on each pass because a removal shortens the grid and the
    // range. With rows 2 and 3 marked in 2 … 4 and corrente on 4, row 2 goes, old row 3 is then
    // tested at 2 and goes too, and corrente ends on 2, still on the same category.
    while (r <= std::min(ultimo, Ultima() - 1)) {
        if (!Segnata(r)) {
            ++r;
            continue;
        }
        righe_.removeAt(r - 1);
        --ultimo;
        ++tolte;
        if (r < corrente)
            --corrente;
    }
    if (Righe() == 2)
        InserisceRigoVuoto();
    // Done after the blank row is back: with three rows a corrente of 2 stays on the blank, while
    // two rows would push it to 1.
    if (corrente >= Ultima())
        corrente = Ultima() - 1;
    if (corrente < 1)
        corrente = 1;
    return tolte;
}

bool GrigliaCategorie::EliminaRiga(int& corrente)
{
    if (!RigaCategoria(corrente))
        return false;
    ImpostaCella(corrente, ColonnaCategoria::Marca, QStringLiteral("X"));
    // The range is passed by value, so lowering corrente inside does not shift it. Deleting row 4
    // of 6 leaves corrente on 4, now the former row 5; deleting row 5 of 6 brings it back to 4.
    return EliminaSegnate(corrente, corrente, corrente) > 0;
}

int GrigliaCategorie::PrimaSegnata() const
{
    // In "_Ctg" the first column holds a code, so an "X" there does not count as a mark and the
    // result is 0.
    for (int r = 1; r <= Ultima(); ++r)
        if (Segnata(r) && Scopo() != Modo::Ctg)
            return r;
    return 0;
}

bool GrigliaCategorie::SpostaRiga(int& r, int verso)
{
    if (!RigaCategoria(r))
        return false;
    const int altra = verso == 0 ? r - 1 : r + 1;
    if (!RigaCategoria(altra))
        return false;
    righe_.swapItemsAt(r - 1, altra - 1);
    r = altra;
    return true;
}

double GrigliaCategorie::Totale() const
{
    double totale = 0;
    for (int r = 1; r <= Ultima(); ++r)
        totale += ValNumero(CompattaLire(Cella(r, ColonnaCategoria::Importo)));
    return totale;
}

QString GrigliaCategorie::TestoTotale(const ValutaCrono& valuta) const
{
    return Formatta(Totale(), QString(), valuta.valutaLavoro, valuta.decimali);
}

void GrigliaCategorie::CategoriePerCapitoli(const QStringList& testate)
{
    while (Righe() > 2)
        righe_.removeAt(1);
    while (Righe() < 2)
        righe_ << RigaVuotaCategorie();
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    // Going backwards and inserting each time at row 2 leaves the chapters in order: of three, the
    // third goes in first and is pushed to row 4.
    for (qsizetype k = testate.size(); k >= 1; --k) {
        QString testata = testate.at(k - 1);
        QString titolo, codice, resto, gruppo, sottogruppo;
        ScomponeTestataCapitolo(testata, 0, titolo, codice, resto);
        SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
        QString descrizione;
        if (!gruppo.isEmpty())
            descrizione += gruppo + separatore;
        if (!sottogruppo.isEmpty())
            descrizione += sottogruppo + separatore;
        descrizione += titolo;
        QStringList riga = RigaVuotaCategorie();
        riga[ColonnaCategoria::Descrizione] = descrizione;
        righe_.insert(1, riga);
    }
    if (Righe() == 2)
        InserisceRigoVuoto();
}

// Counts on the k + 1 placing left by CategoriePerCapitoli, so it must run before rows are moved,
// added or deleted. Chapters with no category row are passed over.
void GrigliaCategorie::SegnaCorpiDOpera(const ComputoGruppi& computo)
{
    for (int k = 1; k <= computo.Capitoli(); ++k)
        if (computo.CapitoloACorpo(k) && RigaCategoria(k + 1))
            ImpostaCella(k + 1, ColonnaCategoria::Importo, TestoCorpoDOpera);
}

QString GrigliaCategorie::TestoDescrizione(const QString& testo)
{
    return FiltraTesto(QString(testo));
}

QString GrigliaCategorie::TestoImporto(const QString& testo, const ValutaCrono& valuta)
{
    return Formatta(ValNumero(CompattaLire(QString(testo))), QString(), valuta.valutaLavoro, valuta.decimali);
}

QString GrigliaCategorie::TestoIncidenza(const QString& testo)
{
    // The comma becomes a point before reading: "2,5" is read as 2.5 and kept as "2.50".
    QString t = testo;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = ValNumero(t);
    return v == 0 ? QString() : FormatN(v, QStringLiteral("0.00"));
}

QString DidascaliaEditoreGruppi(const QString& modo)
{
    const QString scopo = SuffissoRaggruppamento(modo);
    if (scopo == Modo::Crn)
        return QStringLiteral("Gestione Gruppi per CRONOPROGRAMMA");
    if (scopo == Modo::Sic)
        return QStringLiteral("Gestione Categorie per Incidenza Sicurezza e Mano d'Opera.");
    if (scopo == Modo::Gpp)
        return QStringLiteral("Gestione Categorie lavori a Misura per la Pagina di Capitolato ");
    if (scopo == Modo::Ctg)
        return QStringLiteral("Gestione Categorie Generali e Specializzate del Regolamento");
    if (scopo == Modo::Pcl)
        return QStringLiteral("Determinazione Importi per Categorie per Parcella Professionale");
    return QString();
}
