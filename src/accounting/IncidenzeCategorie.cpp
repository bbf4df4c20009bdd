/*
 * Keeps the incidences of one category at a time in memory and holds the rest as text in the
 * category grid. Carica checks the cells and reads the parameters; RicalcolaCategorieSic must
 * follow it before any edit, because the whole-bill sums start at zero and edits only add
 * differences to them. Entra loads a category, RegistraCellaSic changes an item and both totals
 * rows, and SalvaCategoriaSic puts the category back, as Entra also does on leaving it. Categories
 * marked as damaged are skipped by loading, editing and saving alike.
 */
#include "accounting/IncidenzeCategorie.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using namespace ColonnaVoceSic;

constexpr int CelleAssociateSic = 6; // the fields the assignment writes
const QString AcapoCellaSic = QStringLiteral("\n");

// The amount and percentage columns of the four pairs: materials, transport, safety, labour.
constexpr int ColonnaImportoSic(int coppia)
{
    // Each pair is a percentage followed by its amount, so pairs 0 to 3 give 8, 10, 12 and 14;
    // subtracting 1 from the result leads back to the percentage.
    return MaterialiPerc + 2 * coppia + 1;
}

// Digits alone: an empty text, a sign or a blank fails.
bool NumeroInteroSic(const QString& testo)
{
    static const QRegularExpression intero(QStringLiteral("^\\d+$"));
    return intero.match(testo).hasMatch();
}

// "12", "-3" and "1.50" pass; "", ".5", "5." and "1,5" do not, so a text with a decimal comma
// counts as damage.
bool NumeroDecimaleSic(const QString& testo)
{
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return numero.match(testo).hasMatch();
}

// A stored item's cells as this model can use them; the cause otherwise.
bool ControllaVoceSic(const QStringList& celle, QString& errore)
{
    if (!NumeroInteroSic(celle.at(Numero)) || !NumeroInteroSic(celle.at(Capitolo))) {
        errore = QStringLiteral("voce \"%1\": numero o capitolo non validi").arg(celle.at(Articolo));
        return false;
    }
    if (!NumeroDecimaleSic(celle.at(Lordo))) {
        errore = QStringLiteral("voce n. %1: importo \"%2\" non valido").arg(celle.at(Numero), celle.at(Lordo));
        return false;
    }
    // Labour is left out because it is derived from these three and may be below zero.
    for (const int c : {MaterialiPerc, TrasportiPerc, SicurezzaPerc}) {
        const QString& p = celle.at(c);
        // An empty percentage is a valid zero, the form TestoPercentuale gives it.
        if (p.isEmpty())
            continue;
        if (!NumeroDecimaleSic(p) || ValNumero(p) < 0 || ValNumero(p) > 100) {
            errore =
                QStringLiteral("voce n. %1: percentuale \"%2\" fuori dai limiti (da 0 a 100)").arg(celle.at(Numero), p);
            return false;
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Stored forms

QString ComponeRigaTotaliSic(const QStringList& celle)
{
    // The label in the first cell contains a line break, which is why the cells need this
    // exchange; LeggeRigaTotaliSic undoes it.
    QStringList s;
    s.reserve(celle.size());
    for (QString c : celle)
        s << c.replace(AcapoCellaSic, QString(Segno::Separatore2));
    return s.join(Segno::Separatore1);
}

QStringList LeggeRigaTotaliSic(const QString& testo)
{
    // Splitting an empty text still gives one empty cell, so the callers test for an empty text
    // before they call.
    QStringList celle = testo.split(Segno::Separatore1);
    for (QString& c : celle)
        c.replace(Segno::Separatore2, AcapoCellaSic);
    return celle;
}

RigoParametriSic RigoParametriSic::Legge(const GrigliaCategorie& griglia)
{
    RigoParametriSic p;
    p.utile = griglia.Cella(1, ColonnaCategoria::Marca);
    p.speseGenerali = griglia.Cella(1, ColonnaCategoria::Descrizione);
    const QString totali = griglia.Cella(1, ColonnaCategoria::Importo);
    if (!totali.isEmpty())
        p.totali = LeggeRigaTotaliSic(totali);
    return p;
}

void RigoParametriSic::Scrive(GrigliaCategorie& griglia) const
{
    griglia.ImpostaCella(1, ColonnaCategoria::Marca, utile);
    griglia.ImpostaCella(1, ColonnaCategoria::Descrizione, speseGenerali);
    griglia.ImpostaCella(1, ColonnaCategoria::Importo, totali.isEmpty() ? QString() : ComponeRigaTotaliSic(totali));
}

bool CellaCategoriaSic::Legge(const QString& cella, QString& errore)
{
    *this = CellaCategoriaSic();
    QString resto = cella;
    // The first Chr 18 divides the cell: what precedes it is the totals row, what follows is the
    // item list. With none, the whole cell is the item list.
    const qsizetype fine = cella.indexOf(Segno::FineDatiCategoria);
    if (fine >= 0) {
        conTotali = true;
        const QString testa = cella.left(fine);
        // An empty head is accepted and leaves totali empty, while a head with a wrong count of
        // cells refuses the whole cell.
        if (!testa.isEmpty()) {
            totali = LeggeRigaTotaliSic(testa);
            if (totali.size() != Colonne) {
                errore = QStringLiteral("la riga dei totali ha %1 celle invece di %2").arg(totali.size()).arg(Colonne);
                totali.clear();
                return false;
            }
        }
        resto = cella.mid(fine + 1);
    }
    if (resto.isEmpty())
        return true;
    // Even the shortest item record has six cells and so contains Chr 1; a text without it cannot
    // be an item list.
    if (!resto.contains(Segno::Separatore1)) {
        errore = QStringLiteral("l'elenco delle voci non è leggibile");
        return false;
    }
    const QStringList record = resto.split(Segno::Separatore2);
    for (qsizetype n = 0; n < record.size(); ++n) {
        const QString& r = record.at(n);
        // The text after the last Chr 2 is empty; a last record without its Chr 2 is read too.
        if (r.isEmpty() && n == record.size() - 1)
            continue;
        QStringList celle;
        // Chr 3 parts the six assigned cells from the nine incidence cells; a record without it
        // has only the first six.
        const qsizetype coda = r.indexOf(Segno::CodaVoceAssociata);
        celle = (coda >= 0 ? r.left(coda) : r).split(Segno::Separatore1);
        bool buona = celle.size() == CelleAssociateSic;
        if (buona && coda >= 0) {
            const QString altre = r.mid(coda + 1);
            const QStringList resto9 = altre.mid(1).split(Segno::Separatore1);
            // Compone puts a Chr 1 before each of the nine cells, so the tail must start with one.
            // Dropping it first keeps the split from giving a tenth, empty cell.
            buona = altre.startsWith(Segno::Separatore1) && resto9.size() == Colonne - CelleAssociateSic;
            celle += resto9;
        }
        if (!buona) {
            errore = QStringLiteral("la voce n. %1 dell'elenco ha un numero di campi errato").arg(n + 1);
            // One bad record discards the items already read, so a caller never gets a partial
            // list.
            voci.clear();
            return false;
        }
        // Short records are filled up to 15 cells, which lets the check below and the rest of the
        // model use at() on any column.
        while (celle.size() < Colonne)
            celle << QString();
        if (!ControllaVoceSic(celle, errore)) {
            voci.clear();
            return false;
        }
        voci << celle;
    }
    return true;
}

// The reverse of Legge. The nine incidence cells are written even when empty, so an item read with
// six cells is stored with 15 from then on. The closing Chr 2 of each item is what gives Legge its
// empty last record.
QString CellaCategoriaSic::Compone() const
{
    QString s;
    if (conTotali)
        s = ComponeRigaTotaliSic(totali) + Segno::FineDatiCategoria;
    for (const QStringList& v : voci) {
        s += v.mid(0, CelleAssociateSic).join(Segno::Separatore1);
        s += Segno::CodaVoceAssociata;
        for (int c = CelleAssociateSic; c < Colonne; ++c)
            s += Segno::Separatore1 + v.value(c);
        s += Segno::Separatore2;
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The model

void IncidenzeCategorie::Carica(GrigliaCategorie& griglia, const ValutaCrono& valuta, Messaggi& messaggi)
{
    griglia_ = &griglia;
    valuta_ = valuta;
    categorie_.clear();
    danneggiate_.clear();
    // With no category in hand, the next Entra or RicalcolaCategorieSic does not save leftovers of
    // an earlier grid into this one.
    corrente_ = -1;
    voci_.clear();

    const RigoParametriSic p = RigoParametriSic::Legge(griglia);
    // Empty or 0 means the default; a figure that is no percentage gives way to it, said once.
    auto parametro = [&messaggi](const QString& letto, const QString& predefinito, const QString& nome) {
        const double v = ValNumero(letto);
        if (v == 0)
            return predefinito;
        if (v < 0 || v >= 100) {
            messaggi << MessaggioUtente{TipoMessaggio::Informazione,
                                        QStringLiteral("Il valore %1 letto dal raggruppamento (\"%2\") non è una "
                                                       "percentuale valida: si usa il valore predefinito %3.")
                                            .arg(nome, letto, predefinito)};
            return predefinito;
        }
        return TestoPercentuale(v);
    };
    speseGenerali_ = parametro(p.speseGenerali, SpeseGeneraliPredefinite, QStringLiteral("delle Spese Generali"));
    utile_ = parametro(p.utile, UtilePredefinito, QStringLiteral("dell'Utile dell'Impresa"));

    // Row 1 holds the parameters and the last row is not a category, so both stay out. The index k
    // is taken before the row is added, which makes row 2 category 0.
    for (int r = 2; r < griglia.Ultima(); ++r) {
        const int k = int(categorie_.size());
        categorie_ << r;
        CellaCategoriaSic cella;
        QString errore;
        // Read here only to find damage; the contents are dropped and CaricaCategoriaSic reads the
        // cell again when it is needed.
        if (!cella.Legge(griglia.Cella(r, ColonnaCategoria::Voci), errore)) {
            danneggiate_.insert(k);
            messaggi << MessaggioUtente{
                TipoMessaggio::Errore,
                QStringLiteral("I dati delle incidenze della Categoria n. %1 \"%2\" sono danneggiati (%3).\nLa "
                               "categoria resta com'è nel raggruppamento: non viene ricalcolata né riscritta.")
                    .arg(k + 1)
                    .arg(griglia.Cella(r, ColonnaCategoria::Descrizione), errore)};
        }
    }
    // The stored whole-bill row is not taken over: both totals rows hold just their labels until
    // they are computed.
    totaleCategoria_ = RigaTotaliVuota(EtichettaCategoriaSic);
    totaleComputo_ = RigaTotaliVuota(EtichettaComputoSic);
    for (double& v : computo_)
        v = 0;
    computoConVoci_ = false;
}

QString IncidenzeCategorie::Descrizione(int k) const
{
    return griglia_ && k >= 0 && k < Categorie() ? griglia_->Cella(categorie_.at(k), ColonnaCategoria::Descrizione)
                                                 : QString();
}

double IncidenzeCategorie::Arrotonda(double valore) const
{
    return ArrotondaImporto(valore, QString(), valuta_.valutaLavoro, valuta_.decimali);
}

QString IncidenzeCategorie::TestoImporto(double valore) const
{
    return Formatta(valore, QString(), valuta_.valutaLavoro, valuta_.decimali);
}

// Reads back the formatted texts of TestoImporto. The gross cell of an item is plain and goes
// through ValNumero directly.
double IncidenzeCategorie::ValoreImporto(const QString& testo) const
{
    return ValNumero(CompattaLire(QString(testo)));
}

QString IncidenzeCategorie::TestoPercentuale(double valore)
{
    // Rounding comes before the test for zero, so 0.004 gives "" and not "0.00".
    const double v = ArrotondaLontano(valore, 2);
    return v == 0 ? QString() : FormatN(v, QStringLiteral("0.00"));
}

double IncidenzeCategorie::Netto(double lordo) const
{
    const double sg = ValNumero(speseGenerali_);
    const double ui = ValNumero(utile_);
    // With 15.00 and 10.00 the divisor is 1.15 × 1.10 = 1.265, so a gross of 1265 gives a net of
    // 1000. An empty parameter counts as 0.
    return Arrotonda(lordo / ((1 + sg / 100) * (1 + ui / 100)));
}

ImportiSic IncidenzeCategorie::ImportiVoce(int i) const
{
    ImportiSic s;
    s.lordo = ValNumero(Cella(i, Lordo));
    s.netto = Netto(s.lordo);
    return s;
}

ImportiSic IncidenzeCategorie::ImportiCategoria(int k) const
{
    ImportiSic s;
    // The gross is the amount in the category's own grid row, not the sum of its items; an index
    // out of range leaves both figures at zero.
    if (griglia_ && k >= 0 && k < Categorie())
        s.lordo = ValoreImporto(griglia_->Cella(categorie_.at(k), ColonnaCategoria::Importo));
    s.netto = Netto(s.lordo);
    return s;
}

ImportiSic IncidenzeCategorie::ImportiCategoria() const
{
    return ImportiCategoria(corrente_);
}

ImportiSic IncidenzeCategorie::CalcolaNettoTotale() const
{
    ImportiSic s;
    if (griglia_)
        s.lordo = griglia_->Totale();
    s.netto = Netto(s.lordo);
    return s;
}

// Out-of-range rows or columns give an empty text, which the amount methods then count as zero.
QString IncidenzeCategorie::Cella(int i, int c) const
{
    return i >= 0 && i < voci_.size() ? voci_.at(i).value(c) : QString();
}

QStringList IncidenzeCategorie::RigaTotaliVuota(const QString& etichetta) const
{
    QStringList riga(Colonne);
    riga[Numero] = EtichettaTotaliSic;
    // In a totals row the Iv column carries the row's label, not a share.
    riga[Iv] = etichetta;
    return riga;
}

void IncidenzeCategorie::Importi(const QStringList& riga, double (&importi)[4]) const
{
    for (int j = 0; j < 4; ++j)
        importi[j] = ValoreImporto(riga.value(ColonnaImportoSic(j)));
}

// Every amount follows its percentage as rounded; labour is what the others leave of the net.
void IncidenzeCategorie::RicalcolaVoceSic(QStringList& voce) const
{
    // Net 1000 from gross 1265 with 20, 5 and 3 % gives 200, 50 and 30; labour gets the remaining
    // 720, which is 56.92 % of the gross. The first three percentages refer to the net, the fourth
    // to the gross.
    const double lordo = ValNumero(voce.at(Lordo));
    const double netto = Netto(lordo);
    double resto = netto;
    for (int j = 0; j < 3; ++j) {
        const double importo = Arrotonda(netto * ValNumero(voce.at(MaterialiPerc + 2 * j)) / 100);
        voce[ColonnaImportoSic(j)] = TestoImporto(importo);
        resto -= importo;
    }
    // Taking away the rounded amounts makes the four add up to the net; rounding again removes the
    // binary residue of the subtractions. The result may be negative, which ManodoperaNegativa
    // reports.
    const double manodopera = Arrotonda(resto);
    voce[ColonnaImportoSic(3)] = TestoImporto(manodopera);
    voce[ManodoperaPerc] = lordo > 0 ? TestoPercentuale(manodopera / lordo * 100) : QString();
}

// Sums the amounts as the items show them, then divides by the category's own net, or by its gross
// for labour. It reads corrente_ through ImportiCategoria, so that must already point to the
// category whose items are loaded.
void IncidenzeCategorie::TotaliCategoria()
{
    totaleCategoria_ = RigaTotaliVuota(EtichettaCategoriaSic);
    if (voci_.isEmpty())
        return;
    double somme[4] = {0, 0, 0, 0};
    for (const QStringList& v : voci_)
        SommaVoceTotali(v, somme);
    const ImportiSic base = ImportiCategoria();
    for (int j = 0; j < 4; ++j) {
        const double totale = Arrotonda(somme[j]);
        const double b = j == 3 ? base.lordo : base.netto;
        totaleCategoria_[ColonnaImportoSic(j)] = TestoImporto(totale);
        // FormatN is used directly so that a zero average shows as "0.00", where TestoPercentuale
        // would leave it empty.
        totaleCategoria_[ColonnaImportoSic(j) - 1] =
            b > 0 ? FormatN(ArrotondaLontano(totale / b * 100, 2), QStringLiteral("0.00")) : QString();
    }
}

void IncidenzeCategorie::ComponeTotaleComputo()
{
    totaleComputo_ = RigaTotaliVuota(EtichettaComputoSic);
    // Without this flag a bill with no items would show zeros instead of empty cells.
    if (!computoConVoci_)
        return;
    const ImportiSic base = CalcolaNettoTotale();
    for (int j = 0; j < 4; ++j) {
        const double totale = Arrotonda(computo_[j]);
        const double b = j == 3 ? base.lordo : base.netto;
        totaleComputo_[ColonnaImportoSic(j)] = TestoImporto(totale);
        totaleComputo_[ColonnaImportoSic(j) - 1] =
            b > 0 ? FormatN(ArrotondaLontano(totale / b * 100, 2), QStringLiteral("0.00")) : QString();
    }
}

void IncidenzeCategorie::SommaVoceTotali(const QStringList& voce, double (&somme)[4]) const
{
    double importi[4];
    Importi(voce, importi);
    for (int j = 0; j < 4; ++j)
        somme[j] += importi[j];
}

// After an edit: the category's row summed again, the whole bill's corrected by the change.
void IncidenzeCategorie::AggiornaTotaliSic(const double (&prima)[4], const double (&dopo)[4])
{
    // Only the category in hand is in memory, so the whole bill cannot be summed again here. If
    // materials go from 200 to 250, its sum grows by 50.
    TotaliCategoria();
    for (int j = 0; j < 4; ++j)
        computo_[j] += dopo[j] - prima[j];
    computoConVoci_ = computoConVoci_ || !voci_.isEmpty();
    ComponeTotaleComputo();
}

// With calcola the items are recomputed and the totals row stays blank for TotaliCategoria to
// fill; without it, items and totals are taken as stored. An invalid or damaged category ends up
// with no items.
void IncidenzeCategorie::CaricaCategoriaSic(int k, bool calcola)
{
    voci_.clear();
    totaleCategoria_ = RigaTotaliVuota(EtichettaCategoriaSic);
    if (!griglia_ || k < 0 || k >= Categorie() || Danneggiata(k))
        return;
    CellaCategoriaSic cella;
    QString errore;
    if (!cella.Legge(griglia_->Cella(categorie_.at(k), ColonnaCategoria::Voci), errore))
        return;
    voci_ = cella.voci;
    if (calcola) {
        for (QStringList& v : voci_)
            RicalcolaVoceSic(v);
    } else if (cella.totali.size() == Colonne) {
        totaleCategoria_ = cella.totali;
    }
}

void IncidenzeCategorie::SalvaCategoriaSic()
{
    // A damaged category has an empty item list in memory, so saving it would erase the stored
    // cell.
    if (!griglia_ || corrente_ < 0 || corrente_ >= Categorie() || Danneggiata(corrente_))
        return;
    CellaCategoriaSic cella;
    cella.conTotali = true;
    cella.totali = totaleCategoria_;
    cella.voci = voci_;
    const int r = categorie_.at(corrente_);
    griglia_->ImpostaCella(r, ColonnaCategoria::Voci, cella.Compone());
    griglia_->ImpostaCella(r, ColonnaCategoria::Dati, totaleCategoria_.value(SicurezzaPerc));
}

// No other method of the class writes row 1, so changed parameters and whole-bill totals reach the
// grid only when this is called.
void IncidenzeCategorie::ScriveParametri()
{
    if (!griglia_)
        return;
    RigoParametriSic p;
    p.utile = utile_;
    p.speseGenerali = speseGenerali_;
    p.totali = totaleComputo_;
    p.Scrive(*griglia_);
}

void IncidenzeCategorie::RicalcolaCategorieSic()
{
    // The loop uses corrente_, voci_ and totaleCategoria_ as its working space, so the category in
    // hand is saved first and its index kept for the reload.
    const int tenuta = corrente_;
    if (tenuta >= 0)
        SalvaCategoriaSic();
    for (double& v : computo_)
        v = 0;
    computoConVoci_ = false;
    for (int k = 0; k < Categorie(); ++k) {
        if (Danneggiata(k))
            continue;
        // TotaliCategoria and SalvaCategoriaSic both work on corrente_, so it has to move along
        // with the loop.
        corrente_ = k;
        CaricaCategoriaSic(k, true);
        TotaliCategoria();
        // Each item's share of the category's safety amount.
        const double sicurezza = ValoreImporto(totaleCategoria_.at(ColonnaImportoSic(2)));
        // A second pass is needed because the share requires the finished category total: 30 out
        // of 120 gives "25.00". RegistraCellaSic does not refresh these shares; they change only
        // here.
        for (QStringList& v : voci_) {
            v[Iv] = sicurezza > 0
                ? FormatN(ArrotondaLontano(ValoreImporto(v.at(ColonnaImportoSic(2))) / sicurezza * 100, 2),
                          QStringLiteral("0.00"))
                : QString();
            SommaVoceTotali(v, computo_);
        }
        computoConVoci_ = computoConVoci_ || !voci_.isEmpty();
        SalvaCategoriaSic();
    }
    ComponeTotaleComputo();
    corrente_ = tenuta;
    // Reads back what the loop has just stored; when no category was in hand, the index -1 leaves
    // the item list empty.
    CaricaCategoriaSic(tenuta, false);
}

void IncidenzeCategorie::Entra(int k)
{
    // Saving must come before corrente_ changes, or the old items would be written into the new
    // category's row. The sorted order below is also the one stored at the next save.
    if (corrente_ >= 0)
        SalvaCategoriaSic();
    corrente_ = k;
    CaricaCategoriaSic(k, false);
    std::stable_sort(voci_.begin(), voci_.end(), [](const QStringList& a, const QStringList& b) {
        return a.at(Chiave).compare(b.at(Chiave), Qt::CaseInsensitive) < 0;
    });
}

bool IncidenzeCategorie::ManodoperaNegativa(int i) const
{
    return ValoreImporto(Cella(i, ColonnaImportoSic(3))) < 0;
}

int IncidenzeCategorie::ColonnaPercentuale(int colonna)
{
    switch (colonna) {
    case MaterialiPerc:
    case MaterialiPerc + 1: return MaterialiPerc;
    case TrasportiPerc:
    case TrasportiPerc + 1: return TrasportiPerc;
    case SicurezzaPerc:
    case SicurezzaPerc + 1: return SicurezzaPerc;
    // The labour columns fall here too: labour is derived, so it cannot be typed.
    default: return -1;
    }
}

QString IncidenzeCategorie::NomeColonna(int colonnaPercentuale)
{
    switch (colonnaPercentuale) {
    case MaterialiPerc: return QStringLiteral("Materiali");
    case TrasportiPerc: return QStringLiteral("Trasporti");
    case SicurezzaPerc: return QStringLiteral("Sicurezza");
    default: return QString();
    }
}

EsitoCellaSic IncidenzeCategorie::RegistraCellaSic(int i, int colonna, double valore, QString& messaggio)
{
    const int pc = ColonnaPercentuale(colonna);
    if (i < 0 || i >= voci_.size() || pc < 0 || Danneggiata(corrente_))
        return EsitoCellaSic::Invariata;
    // Both range checks run before anything is changed, so a refusal leaves the item and the
    // totals as they were. Each share is checked alone; together the three may exceed the net.
    const ImportiSic importi = ImportiVoce(i);
    double percentuale = valore;
    if (colonna != pc) {
        if (valore < 0 || valore > importi.netto) {
            messaggio =
                QStringLiteral("L'importo non può superare l'importo netto della voce (%1).")
                    .arg(TestoImporto(importi.netto).isEmpty() ? QStringLiteral("0") : TestoImporto(importi.netto));
            return EsitoCellaSic::Rifiutata;
        }
        // The amount is kept only through its rounded percentage: 333.33 on a net of 1000 becomes
        // 33.33 %, and the recalculated amount is 333.30.
        percentuale = importi.netto > 0 ? valore / importi.netto * 100 : 0;
    } else if (valore < 0 || valore > 100) {
        messaggio = QStringLiteral("La percentuale deve essere compresa tra 0 e 100.");
        return EsitoCellaSic::Rifiutata;
    }
    QStringList& voce = voci_[i];
    const QString testo = TestoPercentuale(percentuale);
    if (testo == voce.at(pc) && colonna == pc)
        return EsitoCellaSic::Invariata;
    // The old amounts must be read before the percentage changes, since the whole-bill sums are
    // corrected by the difference.
    double prima[4];
    Importi(voce, prima);
    voce[pc] = testo;
    RicalcolaVoceSic(voce);
    double dopo[4];
    Importi(voce, dopo);
    AggiornaTotaliSic(prima, dopo);
    return EsitoCellaSic::Registrata;
}

// Compares the stored texts, not their values; an amount column is answered with its percentage
// column.
QString IncidenzeCategorie::IncidenzaCategoria(int colonna) const
{
    const int pc = ColonnaPercentuale(colonna);
    if (pc < 0 || voci_.isEmpty())
        return QString();
    const QString primo = voci_.first().at(pc);
    for (const QStringList& v : voci_)
        if (v.at(pc) != primo)
            return QString();
    return primo;
}

bool IncidenzeCategorie::ImpostaIncidenzaCategoria(int colonna, double valore, QString& messaggio)
{
    const int pc = ColonnaPercentuale(colonna);
    if (pc < 0 || voci_.isEmpty() || Danneggiata(corrente_))
        return false;
    if (valore < 0 || valore > 100) {
        messaggio = QStringLiteral("La percentuale deve essere compresa tra 0 e 100.");
        return false;
    }
    if (TestoPercentuale(valore) == IncidenzaCategoria(pc))
        return false;
    // Passes pc and not colonna, so the value is taken as a percentage even when the caller named
    // an amount column.
    for (int i = 0; i < voci_.size(); ++i)
        RegistraCellaSic(i, pc, valore, messaggio);
    return true;
}

bool IncidenzeCategorie::ImpostaParametro(int k, double valore, QString& messaggio)
{
    if (valore < 0 || valore >= 100) {
        messaggio = QStringLiteral("La percentuale deve essere compresa tra 0 e 99,999.");
        return false;
    }
    QString& parametro = k == 0 ? speseGenerali_ : utile_;
    // Compared after rounding to two decimals: 15.004 against "15.00" counts as unchanged and
    // avoids a full recalculation.
    const QString testo = TestoPercentuale(valore);
    if (testo == parametro)
        return false;
    parametro = testo;
    // The net of every item depends on both parameters, so a change in one makes all stored
    // amounts and totals out of date.
    RicalcolaCategorieSic();
    return true;
}
