#pragma once
// The article list of the main window's side panel for one worksheet window: its model over the
// bill's items, the "X" marks and their partial sums, the "Selezioni" pop-up, the keys and clicks
// that send the sheet to an article, the help of the partial-sums label and the article text box.
// The main window owns the controls; the window whose bill is shown binds them to its list.

#include <QList>
#include <QObject>
#include <QPointer>

class FrmDati;
class ModelloArticoliCapitolo;
class PresaCorrenteDalFoglio;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRegion;
class QTableView;
class QTextDocument;
class TabellaVoci;

class PannelloArticoli : public QObject {
    Q_OBJECT
public:
    PannelloArticoli(FrmDati& finestra, const TabellaVoci& voci);
    ~PannelloArticoli() override;

    ModelloArticoliCapitolo& Modello() const { return *modello_; }
    // The side panel's list (FGrid1), partial-sums label (Label1) and text box (txtArticolo)
    // showing this list; the column layout is applied when the list was another window's.
    void Collega(QTableView* griglia, QLabel* somme, QPlainTextEdit* testo);
    bool Collegato() const;
    QTableView* Griglia() const { return griglia_; }

    // GrigliaSub: items primo … ultimo of the chapter shown (the rows in sight repainted where
    // their items changed).
    void Aggiorna(int primo, int ultimo);
    // The article made current in the list and scrolled into view. With rinvia the list's
    // current cell waits for the next selection or the event loop's next turn (a chapter opened
    // is often followed at once by a move to its end): the article is highlighted at once, and
    // the list's scrolling comes out as if each selection had been made in turn.
    void SelezionaGrigliaPrezzi(int voce, bool rinvia = false);
    // The selections left waiting made now.
    void SelezioniRinviate();
    // Selections are waiting and items primo … ultimo are those listed.
    bool RinviateSulleStesseVoci(int primo, int ultimo) const;
    // The sums of the marked articles written in the label.
    void ImportiParzialiGrigliaSub();
    // "Selezioni" item 1 (all), 2 (none) or 3 (inverted); 0 only closes the pop-up.
    void Selezione(int indice);
    // The article text box: the text given, "Nessun Articolo Selezionato." when empty.
    void MostraTesto(const QString& testo);
    // The sheet sent to the article of list row riga (Enter in the list).
    void VaiArticolo(int riga);
    // The help of the partial-sums label.
    void AiutoSomme();
    // Column widths of the list and of its header (ImpostaGriglia).
    void ImpostaGriglia();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MenuSelezioni(const QPoint& globale);
    // The list's rows about to be painted whole in regione (viewport coordinates) made known to
    // the model as painted: a list painted whole (another chapter, the first paint) is not
    // repainted again at the next refresh for rows it was never told about.
    void RigheDipinte(const QRegion& regione);
    // Row riga made current and scrolled into view, as a selection does; corrente is the row
    // the selections before it left current.
    void MostraRiga(int riga, int corrente);

    FrmDati& finestra_;
    ModelloArticoliCapitolo* modello_ = nullptr;
    QPointer<QTableView> griglia_;
    QPointer<QLabel> somme_;
    QPointer<QPlainTextEdit> testo_;
    // The text box's document as last written or read here, while no change was signalled.
    QPointer<QTextDocument> documentoTesto_;
    QString ultimoTesto_;
    bool testoNoto_ = false;
    QPointer<QMenu> menu_;
    // The rows of the selections waiting, in order.
    QList<int> righeRinviate_;
    // The list's number of rows changed since the selections were last made: the view lays
    // itself out again at its next look at them.
    bool righeNuove_ = false;
    // The list's answer to the current cells MostraRiga sets for the sheet (scrolled to only
    // when not in sight: MostraRiga looks first).
    PresaCorrenteDalFoglio* presa_ = nullptr;
};
