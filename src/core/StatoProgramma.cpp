/*
 * Defines the values that the windows of the main program share, together with the one reset that
 * puts them back. The start values stand twice, in the definitions and in AzzeraStatoProgramma, so
 * a change to one of them has to be made in both places. The table of price lists is one flat list
 * of strings, and its reads and writes find their cell through the same bounds check. Subsystems
 * hand over reset functions of their own, which run last, after the slots and item tables have
 * been put back.
 */
#include "core/StatoProgramma.h"

#include "core/ComputiRecenti.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"

QString ModoScambio;
int SlotCorrente = 0;
QString PercorsoCorrente;
int SalCorrente = 0;

QString TariffaCorrente;
QString PercorsoTariffa;
QString ArticoloCorrente;
QString IncidenzeArticolo;

QString ValutaLavoro;
int DecimaliImporti = 2;
int ParametriQuantita[2] = {12, 2};
QString FormatoQuantita = QStringLiteral("0.00");
int FormulaPrezzo = 0;
int MinutiAutosalvataggio = 0;
bool ModoParcella = false;

bool ImportiNetti = false;
bool ImportiNettiSalvati = false;
bool ApplicaRibasso = false;
double UltimoRibasso = 0;
double UltimaSicurezza = 0;
double UltimaManodopera = 0;
QString CodiciOneri;
bool FilePrezziDanneggiato = false;

bool AggiornamentoGriglia = false;
bool EditorAttivo = false;
bool SelezioneInCorso = false;
int InizioSelezione = -1;
int FineSelezione = -1;
int PrimaColonnaModificabile = 0;
int UltimaColonnaModificabile = 0;

int ColoriFoglio[7][2] = {};
int ColoriTesto[4][2] = {};
int ColorePrezzari = 0;
int LineeSeparazione = 0;
int DisponeRighi = 0;
int OpzioneQuadratini = 0;
QString DidascaliaSimbolo;

QString PercorsoImpostazioni;
QString UltimaCartella;

QString PercorsoFileTemp;
QString PercorsoFileStampa;
int PosizioniMarcatore[5] = {2, 7, 8, 26, 31};
QString DataSal;
QString DataUltimazione;
int LarghezzaTestoArticolo = 48;
bool StampaSicurezzaInCorso = false;
bool SalvataggioQuadro = false;
bool AnalisiStampate = false;
int SchedaDocumenti = 0;
int ClasseSchermo = 0;
int SpostamentoFoglio = 0;
AreaSchermo AreaLavoro;
QStringList ListaTariffeInstallate;
QStringList ListaUnitaMisura;
bool MemorizzaCapitolo = false;

QStringList ElencoComputiRecenti;
QStringList QuantitaSalPrecedenti;
QStringList QuantitaRiferimento;
DatiContratto ContrattoLavoro;
bool ImportiConIncrementi = false;
bool CorpiEsclusiDaSegnalare = false;
int SchedaImpostazioni = 0;
bool RichiestaRaffronto = false;
bool CopiaRecuperoInCorso = false;
QString UltimoErroreCopiaRecupero;
MarcaturaGriglia MarcaturaInCorso;
int RigaRicordata = 0;
int LarghezzaMassimaLista = 0;
ColoriEvidenziazione ColoriEvidenziati;
QString CalcolatriceImpostata;
qint64 ProcessoCalcolatrice = 0;

TabellaTariffeLavoro TariffeLavoro;

// A cell's place depends on the number of lists, so resizing copies cell by cell into a new list:
// field 1, position 0, slot 0 lies at 11 with no list and at 33 with two. A negative count is
// taken as 0, and without conserva the old cells are dropped.
void TabellaTariffeLavoro::Ridimensiona(int tariffe, bool conserva)
{
    tariffe = qMax(0, tariffe);
    QStringList nuove;
    const int righe = tariffe + 1;
    nuove.resize(qsizetype(Campi) * righe * Slot);
    // Indice still reckons with the old tariffe_ here while the target uses the new row count, so
    // both members may change only after this loop. Before the first sizing Indice gives -1 and
    // value() an empty string.
    if (conserva) {
        for (int c = 0; c < Campi; ++c)
            for (int t = 0; t <= qMin(tariffe, tariffe_); ++t)
                for (int s = 0; s < Slot; ++s)
                    nuove[(qsizetype(c) * righe + t) * Slot + s] = celle_.value(Indice(c, t, s));
    }
    celle_ = nuove;
    tariffe_ = tariffe;
}

int TabellaTariffeLavoro::Indice(int campo, int tariffa, int slot) const
{
    // The last test covers a table never sized, where position 0 would pass the others. With 2
    // lists, field 1, position 2, slot 3 is (1 * 3 + 2) * 11 + 3 = 58.
    if (campo < 0 || campo >= Campi || tariffa < 0 || tariffa > tariffe_ || slot < 0 || slot >= Slot
        || celle_.isEmpty())
        return -1;
    return (campo * (tariffe_ + 1) + tariffa) * Slot + slot;
}

// The reference points into celle_ and ends with the next Ridimensiona, so it must not be held
// across one. What is written to the scratch cell is lost at the next access outside the table.
QString& TabellaTariffeLavoro::operator()(int campo, int tariffa, int slot)
{
    const int i = Indice(campo, tariffa, slot);
    if (i < 0) {
        fuori_.clear();
        return fuori_;
    }
    return celle_[i];
}

QString TabellaTariffeLavoro::Valore(int campo, int tariffa, int slot) const
{
    const int i = Indice(campo, tariffa, slot);
    return i < 0 ? QString() : celle_.at(i);
}

namespace {

// Built at the first call, because registrations run while other .cpp files initialise their
// statics, in an order the language leaves open.
QList<void (*)()>& Azzeramenti()
{
    static QList<void (*)()> azzeramenti;
    return azzeramenti;
}

} // namespace

// The result lets the macro call this as the initialiser of a constant. Duplicates are not looked
// for: a function handed over twice runs twice.
bool RegistraAzzeramento(void (*azzera)())
{
    Azzeramenti().append(azzera);
    return true;
}

void AzzeraStatoProgramma()
{
    ModoScambio.clear();
    SlotCorrente = 0;
    PercorsoCorrente.clear();
    SalCorrente = 0;
    TariffaCorrente.clear();
    PercorsoTariffa.clear();
    ArticoloCorrente.clear();
    IncidenzeArticolo.clear();
    ValutaLavoro.clear();
    DecimaliImporti = 2;
    ParametriQuantita[0] = 12;
    ParametriQuantita[1] = 2;
    FormatoQuantita = QStringLiteral("0.00");
    FormulaPrezzo = 0;
    MinutiAutosalvataggio = 0;
    ModoParcella = false;
    ImportiNetti = ImportiNettiSalvati = ApplicaRibasso = false;
    UltimoRibasso = UltimaSicurezza = UltimaManodopera = 0;
    CodiciOneri.clear();
    FilePrezziDanneggiato = false;
    AggiornamentoGriglia = EditorAttivo = SelezioneInCorso = false;
    InizioSelezione = FineSelezione = -1;
    PrimaColonnaModificabile = UltimaColonnaModificabile = 0;
    for (auto& r : ColoriFoglio)
        r[0] = r[1] = 0;
    for (auto& r : ColoriTesto)
        r[0] = r[1] = 0;
    ColorePrezzari = LineeSeparazione = DisponeRighi = OpzioneQuadratini = 0;
    DidascaliaSimbolo.clear();
    PercorsoImpostazioni.clear();
    UltimaCartella.clear();
    PercorsoFileTemp.clear();
    PercorsoFileStampa.clear();
    const int marcatori[5] = {2, 7, 8, 26, 31};
    for (int i = 0; i < 5; ++i)
        PosizioniMarcatore[i] = marcatori[i];
    DataSal.clear();
    DataUltimazione.clear();
    LarghezzaTestoArticolo = 48;
    StampaSicurezzaInCorso = SalvataggioQuadro = AnalisiStampate = false;
    SchedaDocumenti = ClasseSchermo = SpostamentoFoglio = 0;
    AreaLavoro = {};
    ListaTariffeInstallate.clear();
    ListaUnitaMisura.clear();
    MemorizzaCapitolo = false;
    ElencoComputiRecenti.clear();
    QuantitaSalPrecedenti.clear();
    QuantitaRiferimento.clear();
    ContrattoLavoro = {};
    ImportiConIncrementi = false;
    CorpiEsclusiDaSegnalare = false;
    SchedaImpostazioni = 0;
    RichiestaRaffronto = false;
    CopiaRecuperoInCorso = false;
    UltimoErroreCopiaRecupero.clear();
    MarcaturaInCorso = {};
    RigaRicordata = 0;
    LarghezzaMassimaLista = 0;
    ColoriEvidenziati = {};
    CalcolatriceImpostata.clear();
    ProcessoCalcolatrice = 0;
    // Leaves 6 * 1 * 11 = 66 empty cells, so position 0 can be addressed in every slot.
    TariffeLavoro.Ridimensiona(0, false);
    CreaPosti(1);
    AzzeraTabelleVoci();
    // Runs in order of registration, which is not fixed between .cpp files: a reset must not count
    // on another having run.
    for (auto azzera : Azzeramenti())
        azzera();
}
