#pragma once
// "Input": the common modal input dialog, in five modes (number, amount, file name,
// generic text, extended text), shown centred with a prompt or laid over the current cell
// of a grid. The window is made once and kept (Input01()); after it closes its prompt
// Label1 is empty when the user cancelled, and the mode's box keeps the text entered.

#include <QDialog>
#include <QPointer>
#include <QStringList>

class GrigliaFlex;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Where the result goes besides the option argument.
struct DestinazioneInput {
    enum class Tipo {
        Attivo,    // the text box that had the focus when the dialog opened
        Nessuna,   // nowhere
        Griglia,   // the dialog lies over the grid's current cell; nothing is written back
        Etichetta, // a label's caption
    };
    Tipo tipo = Tipo::Attivo;
    QWidget* widget = nullptr;

    static DestinazioneInput ControlloAttivo() { return {}; }
    static DestinazioneInput Nessuna() { return {Tipo::Nessuna, nullptr}; }
    static DestinazioneInput SuGriglia(GrigliaFlex* griglia);
    static DestinazioneInput InEtichetta(QLabel* etichetta);
};

class frmInput01 : public QDialog {
    Q_OBJECT
public:
    static constexpr int Numero = 0;
    static constexpr int Importo = 1;
    static constexpr int NomeFile = 2;
    static constexpr int Generico = 3;
    static constexpr int Esteso = 4;

    explicit frmInput01(QWidget* genitore = nullptr);

    // Shows the dialog modally. testo: the initial text, in modes 0 and 1 optionally
    // followed by "/" upper limit and "/" lower limit ("5/100/1"; 0 is no limit). opzione:
    // mode 0 the number mask, mode 1 the amount mask, modes 2 and 3 further characters to
    // refuse, mode 4 "noAcapo" (Enter refused); a final "\" and a number sets the longest
    // text of modes 2 and 3 ("  \40": no double blanks, at most 40 characters). After O.K.
    // opzione holds the result as the box shows it (an amount in display form), and Valore()
    // the number of modes 0 and 1: callers that want the number take it there, never from
    // opzione. True unless cancelled.
    bool AvviaInput(int modo, const QString& testo, const QString& prompt, const QString& caption,
                    const DestinazioneInput& destinazione, QString& opzione);
    // Modes 0 and 1 with numbers in and out: the box starts with iniziale, superiore and
    // inferiore are the limits (0: none), all shown as the box shows them; maschera is the
    // mode's mask. After O.K. valore holds the number confirmed. True unless cancelled.
    bool AvviaInput(int modo, double iniziale, double superiore, double inferiore, const QString& prompt,
                    const QString& caption, const DestinazioneInput& destinazione, const QString& maschera,
                    double& valore);

    // The number confirmed in mode 0 or 1 (0 in the other modes and after a cancel).
    double Valore() const;

    // The prompt ("" after a cancel) and the mode's box.
    QLabel* Label1() const { return label1_; }
    QWidget* txtEdit(int modo) const;
    QString TestoCasella(int modo) const;
    int Modo() const { return modo_; }

    // The hidden work list of the document writers.
    QStringList List1;

    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The start of a number or amount box: its text, and the limits as shown and as numbers.
    struct Limiti {
        QString iniziale;
        QString superioreTesto;
        QString inferioreTesto;
        double superiore = 0;
        double inferiore = 0;
    };
    bool Avvia(int modo, const Limiti& limiti, const QString& prompt, const QString& caption,
               const DestinazioneInput& destinazione, QString& opzione);
    void Conferma();
    void DisponeCentrata();
    void DisponeSuGriglia(GrigliaFlex* griglia);
    QString TestoBox() const;
    void SelezionaTutto();

    QLabel* label1_ = nullptr;
    QWidget* caselle_[5] = {};
    QPlainTextEdit* esteso_ = nullptr;
    QPushButton* command1_[2] = {};
    QWidget* collegamenti_ = nullptr;
    int modo_ = 0;
    QString opzione_;
    double superiore_ = 0;
    double inferiore_ = 0;
    double valore_ = 0;
    bool noAcapo_ = false;
    bool suGriglia_ = false;
};

// The input dialog of the program, made on first use and kept.
frmInput01& Input01();

// AvviaInput on the program's input dialog.
bool AvviaInput(int modo, const QString& testo, const QString& prompt, const QString& caption,
                const DestinazioneInput& destinazione, QString& opzione);
bool AvviaInput(int modo, double iniziale, double superiore, double inferiore, const QString& prompt,
                const QString& caption, const DestinazioneInput& destinazione, const QString& maschera, double& valore);

// Edits the text of a text box, or the caption of a label, in the extended mode of the
// input dialog (titolo its caption) and writes the result back; a text box then takes the
// focus. acapo -1 lets the text hold line breaks; any other value keeps Enter out.
// False, and nothing changed, when the user cancelled.
bool ModificaTestoEsteso(QWidget* casella, const QString& titolo, int acapo);
