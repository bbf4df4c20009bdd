#pragma once
// "ELABORAZIONE CRONOPROGRAMMA": the works schedule window. Its holder is the grouping of the
// purpose in ModoScambio; its views are the bar view (marking periods with the mouse, imposing
// percentages on intervals), the amounts of every period with their totals, the chart of the
// progressive amount and the summary with days and man-days. The views are drawn from the
// holder and never written into it; the logic is in Cronoprogramma.h and ResocontoCrono.h.

#include "chapters/GraficoCrono.h"
#include "chapters/Raggruppamenti.h"
#include "chapters/ResocontoCrono.h"
#include "chapters/StampaCrono.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class GrigliaFlex;
class QLabel;
class QLineEdit;
class QPushButton;

// Windows of other parts of the program the schedule calls; empty until wired, and the button
// that needs one stays disabled meanwhile.
struct CollegamentiCrono {
    // The grouping editor on the schedule's holder ("_Crn" in ModoScambio): it may change the
    // activities, their amounts and items, and saves the grouping itself.
    std::function<void(QWidget* genitore, GrigliaRaggruppamento& griglia)> EditoreGruppi;
};
CollegamentiCrono& CollegatiCrono();

// The chart drawn into the window (the same drawing as the chart document's picture).
class GraficoCronoWidget : public QWidget {
    Q_OBJECT
public:
    explicit GraficoCronoWidget(QWidget* genitore = nullptr);
    void Imposta(const DatiGraficoCrono& dati);
    const DatiGraficoCrono& Dati() const { return dati_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    DatiGraficoCrono dati_;
};

class frmCrono : public QDialog {
    Q_OBJECT
public:
    enum Vista { VistaBarre = 0, VistaImporti = 1, VistaGrafico = 2, VistaResoconto = 3 };

    explicit frmCrono(QWidget* genitore = nullptr);
    ~frmCrono() override;
    // A window holding a small schedule, in the given view, as the screenshots show it.
    static frmCrono* Esempio(int vista = VistaBarre);

    // Loads the grouping of the purpose in ModoScambio (percorso empty: the bill's file, written
    // back) and shows it in the bar view. False when nothing could be shown: a damaged file is
    // kept as it is and the window is not to be opened.
    bool CaricaGriglia(QString& percorso);
    // Writes the holder; false (the message shown) when it could not be written.
    bool SalvaCrono(QString& percorso);

    GrigliaRaggruppamento& Griglia() { return griglia_; }
    const QString& Percorso() const { return percorso_; }
    int VistaCorrente() const { return vista_; }
    void ImpostaValuta(const ValutaCrono& valuta) { valuta_ = valuta; }

    // Re-marks and colours period cells (the grouping editor gives rows back with their tokens):
    // gettoni "" nothing; riga above 0 that row, else every row; gettoni other than "/" mark the
    // cells of those intervals "X"; then modo 0 colours every marked cell as a mark, any other
    // modo only gives the texts the yellow of the amounts.
    void ColoreCellaSel(int modo, int riga, const QString& gettoni);

    // Views and their switching (cmdGrafico(0) and (1)).
    void ImpostaVistaCrono(int vista);
    void cmdGrafico_Click(int indice);
    // The buttons.
    void cmdSalva_Click();
    void cmdStampa_Click();
    void cmdGruppi_Click();
    void cmdModifica_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdPercentuale_Click();
    void cmdResoconto_Click();
    // A setting chosen in the settings dialog: 0 months, 1 parts per month (valore), 2 clear all.
    void CambiaImpostazione(int voce, int valore);
    // The right click on a period cell: the percentage of its interval asked and imposed.
    void ImponePercentualeCella(int riga, int colonna);
    // The workers of a summary row typed.
    void ScriveLavoratori(int riga, const QString& testo);

    GrigliaFlex* GrigliaCrono() const { return grigliaCrono_; }
    GrigliaFlex* GrigliaResoconto() const { return grigliaResoconto_; }
    GraficoCronoWidget* GraficoWidget() const { return grafico_; }
    const ImportiCrono& ImportiMostrati() const { return importi_; }
    const Resoconto& ResocontoMostrato() const { return resoconto_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Dispone();
    void RiempieGriglia();
    void AggiornaRigaGriglia(int riga);
    void ColoraCella(int riga, int colonna);
    void ColonneBarre();
    void RiempieImporti();
    bool RiempieResoconto();
    void MostraEditorLavoratori();
    void AggiornaUominiGiorno();
    void MostraImporti(int vista);
    void MouseGriglia(int fase, Qt::MouseButton pulsante, Qt::MouseButtons pulsanti, QPoint punto);
    void CopiaRigaNelContenitore(int riga);

    GrigliaRaggruppamento griglia_;
    QString percorso_;
    ValutaCrono valuta_;
    ImportiCrono importi_;
    Resoconto resoconto_;
    int vista_ = VistaBarre;
    int rigaMarcatura_ = -1;

    QPushButton* cmdSalva_;
    QPushButton* cmdStampa_;
    QPushButton* cmdGruppi_;
    QPushButton* cmdModifica_;
    QPushButton* cmdOK_;
    QPushButton* cmdAnnulla_;
    QPushButton* cmdPercentuale_;
    QPushButton* cmdResoconto_;
    QPushButton* cmdGrafico_[2];
    GrigliaFlex* grigliaCrono_;
    GrigliaFlex* grigliaResoconto_;
    QLineEdit* txtLavoratori_;
    QLabel* lblIstruzioni_;
    GraficoCronoWidget* grafico_;
};

// The schedule of the current bill (or the "Autonomo" one with no bill open), shown modally
// over genitore with "_Crn" in ModoScambio, which is given back afterwards.
void MostraCrono(QWidget* genitore);
