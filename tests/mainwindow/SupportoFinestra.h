#pragma once
// Fresh data and program folders for one test of the main window, and a worksheet stand-in
// that records what the main window asks of it.

#include "core/PostiComputo.h"
#include "mainwindow/finestre/ComandiFoglio.h"

#include <QByteArray>
#include <QStringList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class frmMDI;

// The data folder, the program folder (with one tariff unless told otherwise) and the settings
// store of one test; the links to other subsystems are emptied and everything restored at the end.
class CartelleAvvio {
public:
    explicit CartelleAvvio(const char* nome, bool conTariffa = true);
    ~CartelleAvvio();
    QString Dati(const QString& resto = QString()) const;
    QString Programma(const QString& resto = QString()) const;

private:
    QByteArray dati_;
    QByteArray programma_;
    QString radice_;
};

class FoglioFinto;

// The bill of a FoglioFinto: what is asked of it lands in the sheet's list of calls.
class ComputoFinto : public ComputoDelPosto {
public:
    explicit ComputoFinto(FoglioFinto* foglio)
        : foglio_(foglio)
    {
    }
    void Salvarigo(int flag) override;
    bool Salva(const QString& percorso, QString* errore, QString* ripulito) override;
    QString ListaDati(int, int, int) const override { return {}; }
    int NumeroCapitoli() const override;

private:
    QPointer<FoglioFinto> foglio_;
};

class FoglioFinto : public QWidget, public ComandiFoglio {
public:
    std::shared_ptr<ComputoFinto> computo = std::make_shared<ComputoFinto>(this);
    QStringList chiamate;
    bool consente = true;
    bool trovaAperto = false;
    bool riferimentiVisibili = false;
    int capitoli = 2;
    bool salvaRiesce = true;

    // ComandiFoglio
    void FuocoAlFoglio() override { chiamate << QStringLiteral("FuocoAlFoglio"); }
    void DeselezionaBlocco() override { chiamate << QStringLiteral("DeselezionaBlocco"); }
    bool ConsenteComando(int r) override
    {
        chiamate << QStringLiteral("ConsenteComando(%1)").arg(r);
        return consente;
    }
    bool ControllaOperazione(bool) override
    {
        chiamate << QStringLiteral("ControllaOperazione");
        return consente;
    }
    void ScriveFoglio(bool) override { chiamate << QStringLiteral("ScriveFoglio"); }
    void ScriveSub() override { chiamate << QStringLiteral("ScriveSub"); }
    void ScriveRigoSotto() override { chiamate << QStringLiteral("ScriveRigoSotto"); }
    void GrigliaSub() override { chiamate << QStringLiteral("GrigliaSub"); }
    void ColoraFoglio(const QColor& sfondo, const QColor& testo, const QColor&, const QColor&) override
    {
        chiamate << QStringLiteral("ColoraFoglio(%1,%2)").arg(sfondo.name(), testo.name());
    }
    void NascondeSuggerimento() override { chiamate << QStringLiteral("NascondeSuggerimento"); }
    void EditaCommento() override { chiamate << QStringLiteral("EditaCommento"); }
    void InserisceSimboli(int i) override { chiamate << QStringLiteral("InserisceSimboli(%1)").arg(i); }
    void CambiaArticoli() override { chiamate << QStringLiteral("CambiaArticoli"); }
    void EliminaRighiVuoti() override { chiamate << QStringLiteral("EliminaRighiVuoti"); }
    void CopiaSu() override { chiamate << QStringLiteral("CopiaSu"); }
    void AggiungeRighi(int n) override { chiamate << QStringLiteral("AggiungeRighi(%1)").arg(n); }
    void QuantitaVoceChiama(const QString&) override { chiamate << QStringLiteral("QuantitaVoceChiama"); }
    void QuantitaVoceSostituisce() override { chiamate << QStringLiteral("QuantitaVoceSostituisce"); }
    void QuantitaVoceLista(bool, int) override { chiamate << QStringLiteral("QuantitaVoceLista"); }
    bool PannelloRiferimentiVisibile() override { return riferimentiVisibili; }
    void NascondePannelloRiferimenti() override { chiamate << QStringLiteral("NascondePannelloRiferimenti"); }
    void MedieEstese() override { chiamate << QStringLiteral("MedieEstese"); }
    void PesoTondini() override { chiamate << QStringLiteral("PesoTondini"); }
    void ModificaTondini() override { chiamate << QStringLiteral("ModificaTondini"); }
    void InserimentoDiretto() override { chiamate << QStringLiteral("InserimentoDiretto"); }
    void SenzaCodice() override { chiamate << QStringLiteral("SenzaCodice"); }
    void ConverteInBlocco() override { chiamate << QStringLiteral("ConverteInBlocco"); }
    void SommaParziale() override { chiamate << QStringLiteral("SommaParziale"); }
    void BloccoRighi(const QString& m) override { chiamate << QStringLiteral("BloccoRighi(%1)").arg(m); }
    void IncollaBlocco() override { chiamate << QStringLiteral("IncollaBlocco"); }
    void SelezionaTutto() override { chiamate << QStringLiteral("SelezionaTutto"); }
    void SpostaArticoli() override { chiamate << QStringLiteral("SpostaArticoli"); }
    void RecuperaRighiEliminati() override { chiamate << QStringLiteral("RecuperaRighiEliminati"); }
    void EliminaDati(int a) override { chiamate << QStringLiteral("EliminaDati(%1)").arg(a); }
    bool PannelloTrovaAperto() override { return trovaAperto; }
    void ApreTrova(bool unico) override
    {
        chiamate << (unico ? QStringLiteral("ApreTrova(si)") : QStringLiteral("ApreTrova(no)"));
    }
    void GriglieRiepilogo(int m) override { chiamate << QStringLiteral("GriglieRiepilogo(%1)").arg(m); }
    void NuovoRicalcolo(int) override { chiamate << QStringLiteral("NuovoRicalcolo"); }
    void RicalcolaSub(int, bool) override { chiamate << QStringLiteral("RicalcolaSub"); }
    void RecuperaDatiMancanti() override { chiamate << QStringLiteral("RecuperaDatiMancanti"); }
    void ListaArticoloDiRiferimento(const QString& r) override
    {
        chiamate << QStringLiteral("ListaArticoloDiRiferimento(%1)").arg(r);
    }
    void InserimGestionePrezzi() override { chiamate << QStringLiteral("InserimGestionePrezzi"); }
    void GestionePrezzi() override { chiamate << QStringLiteral("GestionePrezzi"); }
    void GestionePrezziSilenziosa() override { chiamate << QStringLiteral("GestionePrezziSilenziosa"); }
    void ApreRiepilogoCapitoli() override { chiamate << QStringLiteral("ApreRiepilogoCapitoli"); }
    void ImpostaGrigliaRiepilogo(const QString& m) override
    {
        chiamate << QStringLiteral("ImpostaGrigliaRiepilogo(%1)").arg(m);
    }
};

inline void ComputoFinto::Salvarigo(int flag)
{
    if (foglio_)
        foglio_->chiamate << QStringLiteral("Salvarigo(%1)").arg(flag);
}

inline bool ComputoFinto::Salva(const QString&, QString*, QString*)
{
    if (!foglio_)
        return false;
    foglio_->chiamate << QStringLiteral("SalvaComputo");
    return foglio_->salvaRiesce;
}

inline int ComputoFinto::NumeroCapitoli() const
{
    return foglio_ ? foglio_->capitoli : 0;
}

// An answer for the common message box: its text goes into testo, and O.K.
std::function<int(QDialog&)> LeggeAiuto(QString* testo);

// A bill shown in slot 1 through the stand-in: its path as current path and caption.
FoglioFinto* MostraComputoFinto(const QString& percorso, bool soloLettura = false);

// The main window started on the test's folders, as the program starts it, not shown.
std::unique_ptr<frmMDI> AvviaFinestraPrincipale(const QStringList& argomenti = {});

// The action of that objectName in the main window; a missing one fails the test.
QAction* AzioneDi(frmMDI& f, const char* nome);

// Characters typed one by one into w, each a key press carrying its text.
void DigitaCaratteri(QWidget* w, const QString& testo);
