/*
 * Holds the analysis being edited and the materials archive beside it, and keeps the figures
 * consistent after each edit. A changed number goes from the row's amount to the part total, then,
 * for materials, to the "%" rows of the other parts, and finally to the price, which is written
 * back into analisi_ so that Salva can compose it. Edits keep an empty row at the end of a part
 * and of the archive, and the row commands rely on it. The rounding options and the safety
 * percentage live beside analisi_ and feed each price calculation.
 */
#include "prices/analisi/ModelloAnalisi.h"

#include "core/Importi.h"
#include "core/Numeri.h"

#include <algorithm>

namespace {

// Units that would turn a typed row into a lump-sum one are cut short: only the command makes them.
QString UnitaDigitata(const QString& testo)
{
    // "Acorpo" becomes "Acor" whatever its case; other units pass unchanged.
    return testo.startsWith(QLatin1String("acorp"), Qt::CaseInsensitive) ? testo.left(4) : testo;
}

// Cells holding only spaces count as empty, and so does a row without cells.
bool RigoMaterialeVuoto(const RigoMateriale& r)
{
    return std::all_of(r.begin(), r.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

// Four cells, as many as ColonneArchivio::Numero, so that a new row can be indexed by any of those
// columns.
RigoMateriale RigoMaterialeNuovo()
{
    return RigoMateriale{QString(), QString(), QString(), QString()};
}

} // namespace

// Gives each part and the archive their empty last row at once, before anything is loaded; the
// price is not computed until later.
ModelloAnalisi::ModelloAnalisi(const MonetaAnalisi& moneta)
    : moneta_(moneta)
{
    for (ParteDiAnalisi& p : analisi_.parti)
        p.righi << RigoAnalisi{};
    archivio << RigoMaterialeNuovo();
}

void ModelloAnalisi::Apre(const QString& testo, double sicurezza)
{
    analisi_ = Analisi{};
    // The options of the previous analysis must not survive, as an empty text brings no note to
    // replace them.
    opzione_ = Arrotondamento::Nessuno;
    perEccesso_ = false;
    if (testo.isEmpty()) {
        for (ParteDiAnalisi& p : analisi_.parti)
            p.righi << RigoAnalisi{};
    } else {
        analisi_ = LeggeAnalisi(testo);
        // Must come before CalcolaPrezzo, which overwrites the stored note with one made from the
        // current options.
        opzione_ = OpzioneDaNota(analisi_.notaArrotondamento, perEccesso_);
    }
    sicurezza_ = FormatN(sicurezza, QStringLiteral("0.00"));
    // Only the materials total is summed again here; the other two parts enter the price with the
    // totals just read.
    CalcolaPrezzo(Materiali);
    analisiCambiata = false;
}

void ModelloAnalisi::SostituisceAnalisi(const QString& testo)
{
    const QString contratto = analisi_.datiContratto;
    analisi_ = LeggeAnalisi(testo);
    // The record belongs to this article's contract price, not to the article copied from.
    analisi_.datiContratto = contratto;
    // opzione_ and perEccesso_ were not touched, so this replaces the price and note of the copied
    // analysis with ones made by the current options.
    CalcolaPrezzo(Materiali);
    analisiCambiata = true;
}

double ModelloAnalisi::TotaleParte(int parte) const
{
    // Reads the total back from its text, so the price starts from the figure shown and not from
    // an unrounded sum.
    return moneta_.Valore(analisi_.parti.at(parte).totale);
}

QString ModelloAnalisi::Cella(int parte, int riga, int colonna) const
{
    const RigoAnalisi& r = Rigo(parte, riga);
    switch (colonna) {
    case ColonneAnalisi::Descrizione: return r.descrizione;
    case ColonneAnalisi::Unita: return r.unita;
    case ColonneAnalisi::Costo: return r.costo;
    case ColonneAnalisi::Quantita: return r.quantita;
    case ColonneAnalisi::Importo: return r.importo;
    default: return QString();
    }
}

// An empty list for a row out of range also serves ScriveCella as its bounds check. A "%" row
// takes its cost from the materials and a lump-sum row has no cost or quantity, so those cells are
// closed.
QList<int> ModelloAnalisi::ColonneModificabili(int parte, int riga) const
{
    if (riga < 0 || riga >= Righe(parte))
        return {};
    const RigoAnalisi& r = Rigo(parte, riga);
    if (r.Percentuale())
        return {ColonneAnalisi::Descrizione, ColonneAnalisi::Quantita};
    if (r.ACorpo())
        return {ColonneAnalisi::Descrizione, ColonneAnalisi::Importo};
    return {ColonneAnalisi::Descrizione, ColonneAnalisi::Unita, ColonneAnalisi::Costo, ColonneAnalisi::Quantita};
}

void ModelloAnalisi::RigoVuotoInFondo(QList<RigoAnalisi>& righi)
{
    // Adds a row only when the last one is in use, so repeated calls do not pile up empty rows.
    if (righi.isEmpty() || !righi.last().Vuoto())
        righi << RigoAnalisi{};
}

void ModelloAnalisi::CalcolaRigo(int parte, int riga)
{
    RigoAnalisi& r = analisi_.parti[parte].righi[riga];
    r.importo = ImportoRigoAnalisi(r, moneta_);
}

bool ModelloAnalisi::ScriveCella(int parte, int riga, int colonna, const QString& testo)
{
    // Past this test riga is a valid index and colonna is one of the columns handled below, so
    // cella is always set when it is read.
    if (!ColonneModificabili(parte, riga).contains(colonna))
        return false;
    QList<RigoAnalisi>& righi = analisi_.parti[parte].righi;
    RigoAnalisi& r = righi[riga];
    QString valore;
    QString* cella = nullptr;
    switch (colonna) {
    case ColonneAnalisi::Descrizione:
        valore = testo;
        cella = &r.descrizione;
        break;
    case ColonneAnalisi::Unita:
        valore = UnitaDigitata(testo);
        cella = &r.unita;
        break;
    case ColonneAnalisi::Quantita:
        // A cleared cell stays clear, so that an emptied row is not written as a row.
        valore = testo.trimmed().isEmpty()
            ? QString()
            : FormatN(ValNumero(testo), r.Percentuale() ? QStringLiteral("0.00") : QStringLiteral("0.000"));
        cella = &r.quantita;
        break;
    case ColonneAnalisi::Costo:
        valore = moneta_.Testo(moneta_.Valore(testo));
        cella = &r.costo;
        break;
    case ColonneAnalisi::Importo:
        valore = moneta_.Testo(moneta_.Valore(testo));
        cella = &r.importo;
        break;
    }
    // Compared after formatting, so retyping "2" over "2.000" is no change and leaves the flag
    // alone.
    if (*cella == valore)
        return false;
    *cella = valore;
    const bool ultima = riga == righi.size() - 1;
    if (colonna != ColonneAnalisi::Descrizione && colonna != ColonneAnalisi::Unita) {
        // The row amount comes first because the part total sums it. In a lump-sum row the typed
        // amount stays, as ImportoRigoAnalisi returns it unchanged.
        CalcolaRigo(parte, riga);
        RicalcolaParte(parte);
    }
    // Appending may move the rows in memory, so it comes after the last use of r and cella.
    if (ultima)
        RigoVuotoInFondo(righi);
    analisiCambiata = true;
    return true;
}

bool ModelloAnalisi::ImpostaUnita(int parte, int riga, const QString& unita)
{
    if (riga < 0 || riga >= Righe(parte))
        return false;
    QList<RigoAnalisi>& righi = analisi_.parti[parte].righi;
    // The unit is what marks these rows as special; replacing it would turn them into ordinary
    // ones.
    if (righi[riga].Percentuale() || righi[riga].ACorpo())
        return false;
    righi[riga].unita = UnitaDigitata(unita);
    RigoVuotoInFondo(righi);
    analisiCambiata = true;
    return true;
}

QString ModelloAnalisi::RendePercentuale(int parte, int riga, double percentuale)
{
    // The percentage is taken on the materials total, so a "%" row among the materials would be
    // part of its own base.
    if (parte == Materiali)
        return MessaggiAnalisi::PercentualeMateriali;
    if (riga < 0 || riga >= Righe(parte))
        return MessaggiAnalisi::NessunRigo;
    // A zero percentage leaves the row as it is and returns the same empty text as success.
    if (percentuale == 0)
        return QString();
    QList<RigoAnalisi>& righi = analisi_.parti[parte].righi;
    RigoAnalisi& r = righi[riga];
    r.unita = QStringLiteral("%");
    // With materials at 400 and a percentage of 5, the row's amount becomes 20. It must be
    // computed before CalcolaPrezzo sums the part.
    r.costo = analisi_.parti[Materiali].totale;
    r.quantita = FormatN(percentuale, QStringLiteral("0.00"));
    CalcolaRigo(parte, riga);
    RigoVuotoInFondo(righi);
    CalcolaPrezzo(parte);
    analisiCambiata = true;
    return QString();
}

// Unlike the percentage command this also works on the materials, in which case RicalcolaParte
// moves the "%" rows of the other parts too.
QString ModelloAnalisi::RendeACorpo(int parte, int riga, double importo)
{
    if (riga < 0 || riga >= Righe(parte))
        return MessaggiAnalisi::NessunRigo;
    QList<RigoAnalisi>& righi = analisi_.parti[parte].righi;
    RigoAnalisi& r = righi[riga];
    r.unita = QStringLiteral("a Corpo");
    // A lump sum is not cost times quantity, so neither is left to contradict the amount.
    r.costo.clear();
    r.quantita.clear();
    r.importo = moneta_.Testo(importo);
    RigoVuotoInFondo(righi);
    RicalcolaParte(parte);
    analisiCambiata = true;
    return QString();
}

bool ModelloAnalisi::InserisceRigo(int parte, int riga)
{
    // The last index is refused: with four rows, 0 to 2 are accepted. The new empty row has no
    // amount, so the totals need no update.
    if (riga < 0 || riga >= Righe(parte) - 1)
        return false;
    analisi_.parti[parte].righi.insert(riga, RigoAnalisi{});
    return true;
}

bool ModelloAnalisi::EliminaRigo(int parte, int riga)
{
    if (riga < 0 || riga >= Righe(parte) - 1)
        return false;
    QList<RigoAnalisi>& righi = analisi_.parti[parte].righi;
    righi.removeAt(riga);
    RigoVuotoInFondo(righi);
    // The deleted row's amount has to leave the part total, the "%" rows if it was a material, and
    // the price.
    RicalcolaParte(parte);
    analisiCambiata = true;
    return true;
}

bool ModelloAnalisi::Azzera(int parte)
{
    // One empty row replaces the old ones, since a part without rows would break the commands that
    // count on the last one.
    analisi_.parti[parte].righi = {RigoAnalisi{}};
    analisi_.parti[parte].totale.clear();
    if (parte == Materiali)
        AggiornaRighiPercentuali(analisi_, moneta_);
    CalcolaPrezzo();
    analisiCambiata = true;
    return true;
}

int ModelloAnalisi::SpostaRigo(int parte, int riga, bool su)
{
    // With four rows the last filled one is at index 2: moving it down would swap it with the
    // empty row, so the result is -1.
    const int verso = su ? riga - 1 : riga + 1;
    // The empty last row stays last.
    if (riga < 0 || verso < 0 || riga >= Righe(parte) - 1 || verso >= Righe(parte) - 1)
        return -1;
    analisi_.parti[parte].righi.swapItemsAt(riga, verso);
    // The stored analysis keeps the rows in the grid's order.
    analisiCambiata = true;
    return verso;
}

void ModelloAnalisi::ImpostaPercentuali(const QString& spese, const QString& utile, const QString& sicurezza,
                                        bool quieto)
{
    analisi_.speseGenerali = spese;
    analisi_.utile = utile;
    // Kept outside analisi_ and handed to ComponeAnalisi separately when saving.
    sicurezza_ = sicurezza;
    CalcolaPrezzo();
    if (!quieto)
        analisiCambiata = true;
}

void ModelloAnalisi::ImpostaArrotondamento(Arrotondamento opzione, bool perEccesso, bool quieto)
{
    opzione_ = opzione;
    perEccesso_ = perEccesso;
    CalcolaPrezzo();
    if (!quieto)
        analisiCambiata = true;
}

// The order matters: the price is built from the three stored totals, so the part and the "%" rows
// that depend on it must be up to date first.
void ModelloAnalisi::RicalcolaParte(int parte)
{
    analisi_.parti[parte].totale = moneta_.Testo(TotaleParteAnalisi(analisi_.parti[parte], moneta_));
    // The "%" rows of the other parts follow the materials.
    if (parte == Materiali)
        AggiornaRighiPercentuali(analisi_, moneta_);
    CalcolaPrezzo();
}

// Passing a part refreshes that part's total alone. The "%" rows are not touched; after a change
// in the materials RicalcolaParte is the one to call.
void ModelloAnalisi::CalcolaPrezzo(int parte)
{
    if (parte >= 0)
        analisi_.parti[parte].totale = moneta_.Testo(TotaleParteAnalisi(analisi_.parti[parte], moneta_));
    const std::array<double, 3> totali = {TotaleParte(0), TotaleParte(1), TotaleParte(2)};
    prezzo_ = CalcolaPrezzoAnalisi(totali, ValNumero(sicurezza_), ValNumero(analisi_.speseGenerali),
                                   ValNumero(analisi_.utile), opzione_, perEccesso_, moneta_);
    // The results go back into the analysis, so what is saved matches the price on show.
    analisi_.totaleNetto = prezzo_.testoNetto;
    analisi_.prezzo = prezzo_.testoPrezzo;
    analisi_.notaArrotondamento = prezzo_.nota;
}

QString ModelloAnalisi::Salva()
{
    // Computes the price once more so that the text composed below carries the current total,
    // price and note.
    CalcolaPrezzo();
    analisiCambiata = false;
    return ComponeAnalisi(analisi_, ValNumero(sicurezza_), moneta_);
}

void ModelloAnalisi::CaricaArchivio(QList<RigoMateriale> righi)
{
    // Rows shorter than four cells are padded, because later edits index the cells directly by
    // column.
    for (RigoMateriale& r : righi) {
        while (r.size() < ColonneArchivio::Numero)
            r << QString();
    }
    archivio = std::move(righi);
    archivio << RigoMaterialeNuovo();
    archivioCambiato = false;
}

// The Riferimento column is left out, so it cannot be typed into. As with the parts, an empty list
// also stands for a row out of range.
QList<int> ModelloAnalisi::ColonneArchivioModificabili(int riga) const
{
    if (riga < 0 || riga >= archivio.size())
        return {};
    return {ColonneArchivio::Descrizione, ColonneArchivio::Unita, ColonneArchivio::Prezzo};
}

bool ModelloAnalisi::ScriveCellaArchivio(int riga, int colonna, const QString& testo)
{
    if (!ColonneArchivioModificabili(riga).contains(colonna))
        return false;
    QString valore = testo;
    if (colonna == ColonneArchivio::Unita)
        valore = UnitaDigitata(testo);
    else if (colonna == ColonneArchivio::Prezzo)
        valore = moneta_.Testo(moneta_.Valore(testo));
    if (archivio[riga][colonna] == valore)
        return false;
    archivio[riga][colonna] = valore;
    // The row just written was the empty last one, so a new one takes its place.
    if (riga == archivio.size() - 1)
        archivio << RigoMaterialeNuovo();
    archivioCambiato = true;
    return true;
}

bool ModelloAnalisi::ImpostaUnitaArchivio(int riga, const QString& unita)
{
    if (riga < 0 || riga >= archivio.size())
        return false;
    // Unlike ScriveCellaArchivio this does not compare with the old value: choosing the same unit
    // again still marks the archive as changed.
    archivio[riga][ColonneArchivio::Unita] = UnitaDigitata(unita);
    if (riga == archivio.size() - 1)
        archivio << RigoMaterialeNuovo();
    archivioCambiato = true;
    return true;
}

bool ModelloAnalisi::InserisceRigoArchivio(int riga)
{
    if (riga < 0 || riga >= archivio.size() - 1)
        return false;
    archivio.insert(riga, RigoMaterialeNuovo());
    return true;
}

bool ModelloAnalisi::EliminaRigoArchivio(int riga)
{
    // The empty last row cannot be deleted, so archivio keeps at least that one.
    if (riga < 0 || riga >= archivio.size() - 1)
        return false;
    archivio.removeAt(riga);
    if (archivio.isEmpty() || !RigoMaterialeVuoto(archivio.last()))
        archivio << RigoMaterialeNuovo();
    archivioCambiato = true;
    return true;
}

int ModelloAnalisi::SpostaRigoArchivio(int riga, bool su)
{
    const int verso = su ? riga - 1 : riga + 1;
    // Index of the empty last row, which can be neither moved nor swapped with.
    const int ultima = int(archivio.size()) - 1;
    if (riga < 0 || verso < 0 || riga >= ultima || verso >= ultima)
        return -1;
    archivio.swapItemsAt(riga, verso);
    archivioCambiato = true;
    return verso;
}

void ModelloAnalisi::OrdinaArchivio()
{
    // The empty last row is left out of the sort and added again afterwards, so its place does not
    // depend on how empty descriptions are ordered.
    QList<RigoMateriale> righi = archivio.mid(0, archivio.size() - 1);
    OrdinaPerDescrizione(righi);
    righi << RigoMaterialeNuovo();
    archivio = std::move(righi);
}

int ModelloAnalisi::CopiaInAnalisi(int rigaArchivio, int parte, int riga)
{
    if (rigaArchivio < 0 || rigaArchivio >= archivio.size() || RigoMaterialeVuoto(archivio.at(rigaArchivio)))
        return -1;
    const RigoMateriale& m = archivio.at(rigaArchivio);
    QList<RigoAnalisi>& righi = analisi_.parti[parte].righi;
    // Past the end means before the empty last row: with three rows, 9 becomes 2. The part must
    // have at least one row, or the upper limit would fall below the lower one.
    riga = std::clamp(riga, 0, int(righi.size()) - 1);
    // Quantity and amount stay empty, so the row adds nothing to the total until a quantity is
    // typed, and no recalculation is needed here.
    RigoAnalisi r;
    r.descrizione = m.value(ColonneArchivio::Descrizione);
    r.unita = m.value(ColonneArchivio::Unita);
    r.costo = m.value(ColonneArchivio::Prezzo);
    righi.insert(riga, r);
    analisiCambiata = true;
    return riga;
}

int ModelloAnalisi::CopiaInArchivio(int parte, int rigaParte, int riga)
{
    // The bounds are tested before Rigo is called, which needs a valid index; an empty row is not
    // copied.
    if (rigaParte < 0 || rigaParte >= Righe(parte) || Rigo(parte, rigaParte).Vuoto())
        return -1;
    const RigoAnalisi& r = Rigo(parte, rigaParte);
    riga = std::clamp(riga, 0, int(archivio.size()) - 1);
    // Inserting at most at the last index keeps the empty row last. The reference cell starts
    // empty, as an analysis row has nothing to fill it with.
    archivio.insert(riga, RigoMateriale{r.descrizione, r.unita, r.costo, QString()});
    archivioCambiato = true;
    return riga;
}
