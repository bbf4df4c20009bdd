#pragma once
// Editing on the sheet of a worksheet window: text typed at the caret, Enter, the number editor
// floating over a factor cell ("PicNum" with "txtNumero"), the double click by zone and row kind,
// the paragraph editor, the symbols and the find panel ("frmMove(0)"). The logic lives in
// TestoRighe, EditoreNumero and TrovaTesto; this class listens to the sheet and commits
// explicitly: a row being edited is concluded once, through the engine's one-row update.

#include "worksheet/finestre/BarreEditore.h"
#include "worksheet/operazioni/EditoreNumero.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

class FrmDati;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QRadioButton;
class ScritturaFoglio;

// The number editor's box: keys filtered as they are typed, the keys that leave the cell handed
// to the sheet's editing.
class CasellaNumeroFoglio : public QLineEdit {
    Q_OBJECT
public:
    CasellaNumeroFoglio(ScritturaFoglio& scrittura, QWidget* parent);

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    ScritturaFoglio& scrittura_;
};

class ScritturaFoglio : public QObject {
    Q_OBJECT
public:
    explicit ScritturaFoglio(FrmDati& finestra);

    // The number editor.
    bool EditorAperto() const;
    int ColonnaAperta() const { return colonna_; }
    QLineEdit* Editore() const { return txtNumero_; }
    QFrame* PannelloNumero() const { return picNum_; }
    // Opens the editor on factor colonna of the current row. False when the cell cannot be edited.
    bool ApreEditoreCella(int colonna);
    // The value in the editor written and the row concluded (article and totals brought up to
    // date); the editor closes. False when the value is refused: the editor stays open.
    bool ConcludeModifica();

    // Public entries of the worksheet.
    void EditaCommento();
    void InserisceSimboli(int indice);
    void ApreTrova(bool unicoCapitolo);
    bool PannelloTrovaAperto() const;
    // The find panel's search ("&Cerca", F3).
    void Cerca();

    // The lump-sum works chapter of a progress statement shows "Anche più  del 100%" ("WLCheck1");
    // any other chapter hides it. Called when a chapter is shown.
    void ControlliCapitolo();

    // Held over one key of the editor's box (BarreEditore::Rinvio).
    BarreEditore::Rinvio RinvioBarre() { return BarreEditore::Rinvio(barre_); }
    // A key of the editor's box that leaves the cell or acts on the row: handled (true) or not.
    bool TastoEditore(QKeyEvent* evento);
    // The editor's key filter on one character: what goes in, null when refused.
    QChar FiltraTasto(QChar tasto) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool Modificabile() const;
    bool TastoFoglio(QKeyEvent* evento);
    // F1, F4 and F12 on the sheet: true when the key was one of them.
    bool TastoFunzione(int tasto);
    // The note on the quantity of a lump-sum price row (F12, double click).
    void AiutoPrezzoCorpo();
    // The find panel closed as its "&Esce" does.
    void ChiudeTrova();
    // A key pressed on the chapter's last row keeps an empty row after it (RigoFinaleVuoto).
    void UltimoRigoTasto(int tasto);
    void DoppioClic(QMouseEvent* evento);
    bool ApreDopoClic();
    void Digita(const QString& tasto);
    void Invio();
    void AvanzaRigo();
    void ApreParagrafo();
    // After the rows of the current chapter changed from row primo on: indexes, cursor, caret, page.
    void DopoTesto(int primo, int righePrima, int rigo, int caret);
    void MostraCaret(int caret);
    int CaretCorrente() const;
    // The editor's value checked and written into the row; false when refused.
    bool RegistraCella();
    void AvanzaCella(bool avanti);
    // Up and Down in the length, width or H/weight cell: the value written, the row concluded
    // and the editor opened on the same cell of the next row that can take it.
    void MuoveVerticale(bool giu);
    // The row ends: the editor closed, the row checked and confirmed. With riga false the
    // caller selects another row at once, which shows the article and the sheet anew: only the
    // chapter's labels are written here.
    void ConcludeRigo(bool riga = true);
    void ChiudePannelloNumero();
    void PosizionaEditore();
    // Ctrl+Right and Ctrl+Left: the box wider by a tenth, or back towards its first width.
    void Allarga(bool allarga);
    // Entering a cell of the lump-sum works chapter: the statement's share as the progressive
    // percentage, the work's price and the earlier statements' amounts kept for the commit.
    QString PercentualeIngresso(const QString& quota);
    // MostraSemisomma: the panel in the fraction layout while the text holds the divider.
    void MostraSemisomma();
    void DisponeFrazione();
    void Aggiorna();
    void Modificato();
    QString TestoRigoCorrente() const;

    FrmDati& finestra_;
    const QObject* finestraOggetto_ = nullptr;
    const QObject* foglioOggetto_ = nullptr;
    QFrame* picNum_ = nullptr;
    CasellaNumeroFoglio* txtNumero_ = nullptr;
    int colonna_ = -1;
    QString testoIniziale_;
    bool acorpo_ = false;
    int larghezzaIniziale_ = 0;
    bool rigaInModifica_ = false;
    int rigoInModifica_ = 0;
    QString rigoIniziale_; // the row as it stood when its editing began (stored form)
    BarreEditore barre_;   // the main window's bars, off while the editor is open
    double prezzoCorpo_ = 0;
    double importoPrecedenti_ = 0;
    QPointer<QCheckBox> wlCheck1_;
    bool frazione_ = false;
    QFrame* barraFrazione_ = nullptr;
    QLabel* denominatore_ = nullptr;

    QPointer<QFrame> frmMove_;
    QLineEdit* text3_ = nullptr;
    QCheckBox* chkCase_ = nullptr;
    QRadioButton* optDirection_[4] = {};
};
