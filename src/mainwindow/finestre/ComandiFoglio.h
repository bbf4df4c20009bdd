#pragma once
// What the main window's commands ask of the worksheet window of the shown bill. The
// worksheet window implements it (the bill itself is the slot's ComputoDelPosto); the main window finds it
// through the slot of the shown bill, so a command acts only while a bill is shown.

#include <QColor>
#include <QString>

// The sheet beside the main window's side panel, pixels from the sheet's left: the ends of its
// text column (boundary 1) and of its amount column (boundary 6), the left and width of its scroll
// bar. All 0 without a sheet.
struct MisureFoglioPannello {
    int colonna1 = 0;
    int colonna6 = 0;
    int sinistraScorrimento = 0;
    int larghezzaScorrimento = 0;
};

class ComandiFoglio {
public:
    virtual ~ComandiFoglio() = default;

    // The keyboard focus to the sheet.
    virtual void FuocoAlFoglio() = 0;
    // Ends the selection of a block of rows.
    virtual void DeselezionaBlocco() = 0;
    // The worksheet's check before a command (request 2 quantity reference, 3 averages,
    // 4 bar weights); false when the command may not run here.
    virtual bool ConsenteComando(int richiesta) = 0;
    // The worksheet's check before an operation that changes the bill; false when refused
    // (the worksheet has told the user).
    virtual bool ControllaOperazione(bool avvisa) = 0;

    // Drawing: the sheet redraws on its bill's notices (ComputoDelPosto); only the colours are
    // asked of it.
    // The sheet's surface and its floating tooltip box take these colours.
    virtual void ColoraFoglio(const QColor& sfondo, const QColor& testo, const QColor& sfondoSuggerimento,
                              const QColor& testoSuggerimento) = 0;
    virtual void NascondeSuggerimento() = 0;

    // Commands on rows and articles.
    virtual void EditaCommento() = 0;
    virtual void InserisceSimboli(int indice) = 0;
    virtual void CambiaArticoli() = 0;
    virtual void EliminaRighiVuoti() = 0;
    virtual void CopiaSu() = 0;
    virtual void AggiungeRighi(int n) = 0;
    virtual void QuantitaVoceChiama(const QString& testo) = 0;
    virtual void QuantitaVoceSostituisce() = 0;
    virtual void QuantitaVoceLista(bool mostra, int capitolo) = 0;
    virtual bool PannelloRiferimentiVisibile() = 0;
    virtual void NascondePannelloRiferimenti() = 0;
    virtual void MedieEstese() = 0;
    virtual void PesoTondini() = 0;
    virtual void ModificaTondini() = 0;
    virtual void InserimentoDiretto() = 0;
    virtual void SenzaCodice() = 0;
    virtual void ConverteInBlocco() = 0;
    virtual void SommaParziale() = 0;
    virtual void BloccoRighi(const QString& modo) = 0;
    virtual void IncollaBlocco() = 0;
    virtual void SelezionaTutto() = 0;
    virtual void SpostaArticoli() = 0;
    virtual void RecuperaRighiEliminati() = 0;
    virtual void EliminaDati(int ambito) = 0;

    // Find panel: shown, and opened with the whole bill as the only choice when unicoCapitolo.
    virtual bool PannelloTrovaAperto() = 0;
    virtual void ApreTrova(bool unicoCapitolo) = 0;

    // Summaries, recalculation and prices.
    virtual void GriglieRiepilogo(int modo) = 0;
    virtual void NuovoRicalcolo(int capitolo) = 0;
    virtual void RicalcolaSub(int capitolo, bool totali) = 0;
    virtual void RecuperaDatiMancanti() = 0;
    virtual void ListaArticoloDiRiferimento(const QString& rif) = 0;
    virtual void InserimGestionePrezzi() = 0;
    virtual void GestionePrezzi() = 0;
    // The same write-back without the window, after the tender data changed.
    virtual void GestionePrezziSilenziosa() = 0;
    // The chapter summary (the worksheet's chapter label with 0).
    virtual void ApreRiepilogoCapitoli() = 0;
    // The summary window's grid prepared for the mode word ("note", "date").
    virtual void ImpostaGrigliaRiepilogo(const QString& modo) = 0;

    // The side panel widened over the sheet: its measures, its scroll bar and "?" moved to a left,
    // the article list back in item order with the current article selected (OrdinaGrigliaSub).
    virtual MisureFoglioPannello MisurePannello() { return {}; }
    virtual void SpostaScorrimento(int sinistra) { (void)sinistra; }
    virtual void OrdinaGrigliaSub() { }
};

// The worksheet of the shown bill; nullptr when no bill is shown.
ComandiFoglio* FoglioMostrato();
