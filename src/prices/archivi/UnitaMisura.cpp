/*
 * Reads, merges, sorts and writes units of measure, each held as one string: the unit, a Tab, its
 * extended form. Tariff units pile up in the shared ListaUnitaMisura, while the user's own come
 * from a text file under "Gruppi". Both holders, grid and list, are filled through
 * VociPerContenitore, which joins the two sources and marks program entries with a trailing blank.
 * A holder shows what ListaUnitaMisura contains at that moment, so tariffs must be loaded before
 * it is filled. The remaining functions look up or check a single unit, ignoring case and one
 * final dot.
 */
#include "prices/archivi/UnitaMisura.h"

#include "prices/archivi/FileTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/Vocabolario.h"
#include "core/Cartelle.h"
#include "core/Griglia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Inner blanks go too, so "a corpo" becomes "acorpo".
QString SenzaSpazi(QString t)
{
    t.remove(QLatin1Char(' '));
    return t;
}

// "acorpo" is the form left by SenzaSpazi, while "a corp" can match only text that still has its
// blank; that is why LeggeUnitaUtente tests both forms.
bool UnitaDelProgramma(const QString& unita)
{
    const QString u = unita.toLower();
    return u == QLatin1String("%") || u == QLatin1String("%%") || u == QLatin1String("acorpo")
        || u == QLatin1String("a corp");
}

// Trims first so that a dot followed by blanks is still found; only one dot goes: "mq. " gives
// "mq", "mq.." gives "mq.".
QString SenzaPuntoFinale(const QString& unita)
{
    QString u = TrimSpazi(unita);
    if (u.endsWith(QLatin1Char('.')))
        u.chop(1);
    return u;
}

} // namespace

// Appends without clearing, so loading a tariff twice lists its units twice.
void CaricaUnitaTariffa(const QString& tariffa)
{
    const QString cartella = CartellaTariffa(tariffa);
    if (!cartella.isEmpty())
        ListaUnitaMisura << LeggeUnitaTariffa(cartella);
}

void AggiungeUnitaBaseAlleUnita()
{
    AggiungeUnitaBase(ListaUnitaMisura);
    OrdinaVociUnita(ListaUnitaMisura, false);
}

// The Tab is written even when the extended form is empty, so the entry is never mistaken for a
// line of the older layout when read back.
QString VoceUnita(const QString& unita, const QString& estesa)
{
    return unita + Segno::Tab + estesa;
}

QString UnitaDiVoce(const QString& voce)
{
    const int tab = voce.indexOf(Segno::Tab);
    return tab < 0 ? voce : voce.left(tab);
}

// Splits at the first Tab only; further Tabs stay in the extended form.
QString EstesaDiVoce(const QString& voce)
{
    const int tab = voce.indexOf(Segno::Tab);
    return tab < 0 ? QString() : voce.mid(tab + 1);
}

// The blank is the mark UnisceUnita appends. User entries cannot carry it, since LeggeUnitaUtente
// strips blanks from the unit and trims the extended form.
bool VoceDiProgramma(const QString& voce)
{
    return voce.endsWith(QLatin1Char(' '));
}

QStringList LeggeUnitaTariffa(const QString& cartellaTariffa)
{
    const QString percorso = TrovaPercorso(UnisciPercorso(cartellaTariffa, NomiFileTariffa::Unita));
    QStringList righe;
    QStringList voci;
    // A missing or unreadable file gives an empty list and no message, so callers cannot tell
    // these cases from a tariff without units.
    if (percorso.isEmpty() || !LeggeRigheFile(percorso, righe))
        return voci;
    for (const QString& rigo : righe) {
        const int tab = rigo.indexOf(Segno::Tab);
        const QString unita = SenzaSpazi(tab < 0 ? rigo.left(rigo.size() - 1) : rigo.left(tab));
        if (unita.isEmpty() || unita.contains(QLatin1Char('?')))
            continue;
        voci << VoceUnita(unita, tab < 0 ? QString() : TrimSpazi(rigo.mid(tab + 1)));
    }
    return voci;
}

QString PercorsoUnitaUtente()
{
    return UnisciPercorso(RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Gruppi"))),
                          QStringLiteral("Unit\u00e0.txt"));
}

// A missing file counts as success with no units; false means that an existing file could not be
// read. The result is cleared first, so old entries never survive a failure.
bool LeggeUnitaUtente(const QString& percorso, UnitaUtente& risultato, QString* errore)
{
    risultato = {};
    const QString reale = TrovaPercorso(percorso);
    if (reale.isEmpty())
        return true;
    QStringList righe;
    if (!LeggeRigheFile(reale, righe, errore))
        return false;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString& rigo = righe.at(i);
        QString unita, estesa;
        const int tab = rigo.indexOf(Segno::Tab);
        if (tab >= 0) {
            unita = SenzaSpazi(rigo.left(tab));
            estesa = TrimSpazi(rigo.mid(tab + 1));
        } else {
            // Older layout: the unit on one line, its extended form on the next.
            risultato.vecchioFormato = true;
            unita = SenzaSpazi(rigo);
            // Advancing i here consumes the extended form, so the loop does not take it for the
            // next unit. A unit on the last line gets an empty one.
            estesa = i + 1 < righe.size() ? TrimSpazi(righe.at(++i)) : QString();
        }
        // Tested after the extended line has been consumed, so a skipped unit takes its
        // description with it.
        if (UnitaDelProgramma(unita) || UnitaDelProgramma(TrimSpazi(tab >= 0 ? rigo.left(tab) : rigo)))
            continue;
        if (unita.isEmpty() && estesa.isEmpty())
            continue;
        risultato.voci << VoceUnita(unita, estesa);
    }
    return true;
}

bool ScriveUnitaUtente(const QString& percorso, const QStringList& voci, QString* errore)
{
    const QString reale = RisolviPercorso(percorso);
    // No units means no file: the old one is deleted, and LeggeUnitaUtente reads its absence as an
    // empty list.
    if (voci.isEmpty()) {
        if (QFile::exists(reale) && !QFile::remove(reale)) {
            if (errore)
                *errore = QStringLiteral("Impossibile eliminare il file \"%1\".").arg(reale);
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(CartellaDelPercorso(reale))) {
        if (errore)
            *errore = QStringLiteral("Impossibile creare la cartella \"%1\".").arg(CartellaDelPercorso(reale));
        return false;
    }
    return ScriveRigheFile(reale, voci, errore);
}

// Stable, so entries that compare equal keep the order they came in.
void OrdinaVociUnita(QStringList& voci, bool perUnita)
{
    std::stable_sort(voci.begin(), voci.end(), [perUnita](const QString& a, const QString& b) {
        const QString& x = perUnita ? UnitaDiVoce(a) : a;
        const QString& y = perUnita ? UnitaDiVoce(b) : b;
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
}

// Compares neighbours only, so equal units must already be adjacent. With user "mq", program "mq",
// user "m": the program entry overwrites position 0, "m" moves to position 1, and the list is cut
// to two.
void RimuoveDoppioniUnita(QStringList& voci)
{
    // One pass: of a run of equal units a program entry stays, else the last of the run.
    qsizetype tenuta = 0;
    for (qsizetype i = 1; i < voci.size(); ++i) {
        if (UnitaDiVoce(voci.at(tenuta)).compare(UnitaDiVoce(voci.at(i)), Qt::CaseInsensitive) != 0)
            ++tenuta;
        else if (VoceDiProgramma(voci.at(tenuta)))
            continue;
        if (tenuta != i)
            voci[tenuta] = std::move(voci[i]);
    }
    // Without this test an empty list would grow to one blank entry.
    if (!voci.isEmpty())
        voci.resize(tenuta + 1);
}

// With lista the sort comes first, bringing user and program entries of one unit together so that
// the program's stays. Otherwise only doubles adjacent in the joined order are merged, and the
// sort by unit follows.
QStringList UnisceUnita(const QStringList& utente, const QStringList& programma, bool lista)
{
    QStringList voci = utente;
    for (const QString& v : programma)
        voci << v + QLatin1Char(' ');
    if (lista)
        OrdinaVociUnita(voci, false);
    RimuoveDoppioniUnita(voci);
    if (!lista)
        OrdinaVociUnita(voci, true);
    return voci;
}

// The dot goes before the comparisons, so "Ferm." also becomes "F.te". These are case-sensitive:
// "coppia" stays as it is.
QString UnitaDaCercare(const QString& unita)
{
    QString u = unita;
    if (u.endsWith(QLatin1Char('.')))
        u.chop(1);
    if (u == QLatin1String("Coppia"))
        u = QStringLiteral("Coppie");
    else if (u == QLatin1String("Ferm"))
        u = QStringLiteral("F.te");
    else if (u == QLatin1String("G.nata"))
        u = QStringLiteral("G.nate");
    else if (u == QLatin1String("Giunto"))
        u = QStringLiteral("Giunti");
    return u;
}

int TrovaRigoUnita(const QStringList& unitaRighe, const QString& unita)
{
    const QString u = UnitaDaCercare(unita).toUpper();
    for (qsizetype i = 0; i < unitaRighe.size(); ++i) {
        if (TrimSpazi(unitaRighe.at(i)).toUpper() == u)
            return int(i);
    }
    return -1;
}

// The reserved unit is tested before the others, so it wins even if it is also listed. On refusal
// esistente, which may be null, receives the spelling already in use: typing "MQ." against "mq"
// returns "mq".
EsitoUnita VerificaUnita(const QString& digitata, const QStringList& altreUnita, QString* esistente)
{
    const QString u = SenzaPuntoFinale(digitata);
    if (u.compare(UnitaRiservata, Qt::CaseInsensitive) == 0) {
        if (esistente)
            *esistente = UnitaRiservata;
        return EsitoUnita::Riservata;
    }
    for (const QString& altra : altreUnita) {
        if (SenzaPuntoFinale(altra).compare(u, Qt::CaseInsensitive) == 0) {
            if (esistente)
                *esistente = TrimSpazi(altra);
            return EsitoUnita::Esistente;
        }
    }
    return EsitoUnita::Accettata;
}

namespace {

// The entries of a holder, user file rewritten when it was in the older layout.
QStringList VociPerContenitore(bool lista)
{
    AggiungeUnitaBaseAlleUnita();
    UnitaUtente utente;
    const QString percorso = PercorsoUnitaUtente();
    // The result can be ignored: after a failed read vecchioFormato is still false, so the user's
    // file is not rewritten.
    LeggeUnitaUtente(percorso, utente);
    const QStringList voci = UnisceUnita(utente.voci, ListaUnitaMisura, lista);
    if (utente.vecchioFormato) {
        // The user units the holder kept, in the order of the file.
        QStringList proprie;
        for (const QString& v : std::as_const(utente.voci)) {
            // The match is exact and program entries end in a blank, so a user unit replaced by a
            // program one is dropped from the file. If none is left, the file is deleted.
            if (voci.contains(v))
                proprie << v;
        }
        ScriveUnitaUtente(percorso, proprie);
    }
    return voci;
}

} // namespace

void CaricaUnitaMisura(Griglia& griglia)
{
    const bool disegno = griglia.Redraw();
    griglia.SetRedraw(false);
    griglia.SetRows(griglia.FixedRows());
    if (griglia.Cols() < 2)
        griglia.SetCols(2);
    for (const QString& v : VociPerContenitore(false))
        griglia.AddItem(v);
    // Restores the state found on entry, so a caller that had already suspended drawing keeps it
    // suspended.
    griglia.SetRedraw(disegno);
}

void CaricaUnitaMisura(QStringList& lista)
{
    lista = VociPerContenitore(true);
}

void SelezionaUnita(QString& unita, Griglia& griglia)
{
    QStringList righe;
    for (int r = griglia.FixedRows(); r < griglia.Rows(); ++r)
        righe << griglia.TextMatrix(r, 0);
    // Searched with the unit as received, because TrovaRigoUnita normalises it itself; doing so
    // beforehand would strip two dots from "mq..". The caller's unita is changed even when no row
    // matches.
    const int trovata = TrovaRigoUnita(righe, unita);
    unita = UnitaDaCercare(unita);
    if (trovata < 0)
        return;
    const int r = griglia.FixedRows() + trovata;
    griglia.SetRow(r);
    griglia.SetCol(1);
    // Leaves up to five rows visible above the match: with one fixed row, row 20 puts row 15 on
    // top, and row 3 puts row 1.
    if (!griglia.RowIsVisible(r))
        griglia.SetTopRow(std::max(griglia.FixedRows(), r - 5));
}
