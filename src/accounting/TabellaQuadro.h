#pragma once
// The economic summary as a table of rows (RigoQuadro) with the values kept beside it: how
// it is built from the bill, its file and a scheme, how its totals run, which cells may be
// edited and what an edit does, and how rows are added and deleted with their letters,
// numbers and references kept consistent. Amounts are texts in the cells, as stored and
// shown; everything beside the table is a number.

#include "accounting/FileQuadro.h"

#include <QList>
#include <QString>
#include <functional>

// What the summary needs of the bill and of the work; the caller takes it from the open bill.
struct ContestoQuadro {
    QString percorsoComputo;  // the bill's path without the read-only mark; "" = stand-alone summary
    bool variante = false;    // the bill is a variant
    QString ribasso;          // dglRibasso of the contract record, signed ("-10.500"); "" when none
    double importoLavori = 0; // works amount of the bill (the special safety chapter left out)
    double importoExtra = 0;  // the bill's extra amount
    double totaleCorpi = 0;   // lump-sum chapters with their extra amounts
    // Safety and labour of the bill's totals, without and with the contract's increments.
    double sicurezza = 0;
    double sicurezzaConIncrementi = 0;
    double manodopera = 0;
    double manodoperaConIncrementi = 0;
    // The option texts shown while no summary file names them (TestiOpzioniDaTestata).
    QString testoSicurezza = QStringLiteral("Opzione 5");
    QString testoManodopera = QStringLiteral("Opzione 5");
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;

    bool ComputoAperto() const { return !percorsoComputo.isEmpty(); }
};

enum class TipoRigoQuadro { Nessuno, Capitolo, SottoCapitolo, Voce };

// What "&Aggiunge" may insert at a row: a kind inserted at once, or the offers to ask about.
struct InserimentoQuadro {
    TipoRigoQuadro subito = TipoRigoQuadro::Nessuno;
    QString capitolo; // letter of a chapter ("" none)
    int sotto = 0;    // number of a sub-chapter (0 none)
    int voce = 0;     // number of an item (0 none)
    bool Chiede() const { return subito == TipoRigoQuadro::Nessuno; }
};

// The heading of chapter B as the scheme writes it.
inline constexpr QLatin1String SommeADisposizione("SOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:");

enum class EsitoEliminaRigoQuadro {
    Nulla,     // the last row: nothing to delete
    Rifiutato, // "Impossibile eliminare"
    Annullato, // the user kept the row
    Eliminato,
};

struct StatoPulsantiQuadro {
    bool aggiunge = true;
    bool elimina = true;
};

class TabellaQuadro {
public:
    // Row 0 is the header; the rows of the summary follow from 1; the last row is always
    // the empty one, never stored.
    QList<RigoQuadro> righi;

    ContestoQuadro contesto;
    double importoProgetto = 0; // "Importo di Progetto" (0: none, no rounding)
    double arrotondamento = 0;  // the project amount less the chapters' totals
    double totale = 0;          // grand total
    double sicurezza = 0;       // lbSic, lbSic1, lbMdo, lbMdo1
    double sicurezzaConIncrementi = 0;
    double manodopera = 0;
    double manodoperaConIncrementi = 0;
    QString testoSicurezza; // lbSic2, lbMdo2
    QString testoManodopera;
    // Options the summary file marked (the options window starts from them); 0 none.
    int opzioneSicurezza = 0;
    int opzioneManodopera = 0;
    int rigaB = 0;              // row of chapter "B", 0 when there is none
    bool anteprima = false;     // the print preview is shown: nothing is edited
    bool preparaStampa = false; // deletions ask nothing and leave the totals alone
    // The summary file could not be taken whole (unreadable, or no chapter "B" with a bill
    // open): the table is never saved over it.
    bool fileDanneggiato = false;

    TabellaQuadro();

    int Righe() const { return int(righi.size()); }
    int UltimaRiga() const { return Righe() - 1; }
    QString Cella(int riga, int cella) const;
    // The number a cell stands for: amounts read as shown ("*" in front dropped, "riferim.
    // non valido" nothing), percentage and reference as number texts.
    double Valore(int riga, int cella) const;
    QString Formatta(double importo) const;
    // "Totale  €   " and the grand total.
    QString TestoTotale() const;

    // Builds the table: the bill's summary file when there is one, else section A from the
    // bill and section B from the scheme. messaggi: a damaged or unreadable file.
    void CaricaQuadro(const QString& schema, Messaggi& messaggi);
    void ImportiLavoriQuadro();
    void CorreggeVecchioArrotondamento();
    void CalcolaTotaliQuadro();
    void CalcolaArrotondamento();
    // The file the table is saved as.
    FileQuadro FileDaSalvare() const;

    // Columns of a row the user may edit (from 4 on), none in the preview.
    QList<int> ColonneModificabili(int riga) const;
    // A text typed into a cell: normalised, and what follows from it. False when the cell
    // already held it.
    bool ModificaCella(int riga, int cella, const QString& testo);
    // The reference of a row may stand: not to itself or below, not to its own sub-chapter,
    // nor to its own chapter without a sub-chapter between them.
    bool RiferimentoValido(int riga, int riferimento) const;
    StatoPulsantiQuadro StatoPulsanti(int riga) const;

    InserimentoQuadro PreparaInserimentoQuadro(int riga) const;
    // Inserts a row of that kind and number (or letter) at riga; Nessuno inserts nothing.
    void InserisceRigoQuadro(int riga, TipoRigoQuadro tipo, const QString& numero);
    // domanda answers "Sicuro di volere eliminare questo rigo ?" (true = delete).
    EsitoEliminaRigoQuadro EliminaRigoQuadro(int riga, const std::function<bool(const QString&)>& domanda = {});
    void AggiornaRiferimentiQuadro(int riga);
    void RiletteraCapitoliQuadro();
    void RinumeraSottocapitoliQuadro(int riga, int numero);
    void RinumeraVociQuadro(int riga, int numero);

private:
    void BaseLavori(int& numero);
    void CalcolaPercentuale(int riga, bool digitata);
    int CellaImporto(int riga) const;
    bool VoceSotto(int riga) const;
    void RinumeraTutto();
};

QString MessaggioEliminaRigo();

// The table as the window shows it on activation: loaded, the works amounts from the bill,
// older rounding rows mended, the totals run.
void CostruisceQuadro(TabellaQuadro& tabella, const QString& schema, Messaggi& messaggi);
