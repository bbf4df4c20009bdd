#pragma once
// The common message box ("H E L P"): a plain text with one of four button sets, giving
// back the text for O.K. and SI and "annulla" for NO, Esc or the close box; an optional
// choice of two options; printing of the text; or an RTF text under a title strip.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTextBrowser;

class frmSoloHelp : public QDialog {
    Q_OBJECT
public:
    // Button sets.
    static constexpr int OkStampa = 0;
    static constexpr int SoloOk = 1;
    static constexpr int SiNo = 2;
    static constexpr int OkAnnulla = 3;
    static inline const QString Annullato = QStringLiteral("annulla");

    explicit frmSoloHelp(QWidget* genitore = nullptr);

    // Shows testo modally and returns the answer. The window is 17000 × larghezza by
    // 13000 × altezza twips (larghezza 0: 0.6 for both); a plain message shrinks to its
    // text. dimensione 0 is 10 points.
    QString ImpostaHelp(const QString& testo, int pulsanti, double larghezza = 0, double altezza = 0,
                        const QString& caption = QString(), bool grassetto = false, int dimensione = 0);
    // Shows an RTF text (O.K. only) under a title strip: screen size × the factors (0: 0.6),
    // or, with larghezza -1, the placement "LLLLLTTTTTWWWWWHHHHH" in twips.
    void AttivaRTF(const QByteArray& rtf, double larghezza, double altezza, const QString& titolo,
                   const QString& posizione = QString());

    // The choice frame, shown for the next ImpostaHelp: caption and the two options, the
    // first selected. After the window closes Scelta() gives the option chosen (-1 none).
    void ImpostaScelta(const QString& titolo, const QString& opzione0 = QStringLiteral("Solo nel Capitolo Corrente"),
                       const QString& opzione1 = QStringLiteral("In tutto il Computo"));
    int Scelta() const;
    QRadioButton* Opzione(int indice) const { return option1_[indice & 1]; }

    // The button set (and the caption, when not empty) of the next showing.
    void ImpostaPulsanti(int pulsanti, const QString& caption = QString());

    QString Risposta() const;
    // Prints the caption and the message on printer (9-point type, from column 5).
    void StampaSu(QPrinter& stampante) const;

    void reject() override;

private:
    void AdattaAltezza();
    void Si();
    void Stampa();

    QPlainTextEdit* text1_ = nullptr;
    QTextBrowser* richTextBox1_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* cmdOK_[3] = {};
    QWidget* picture1_ = nullptr;
    QPushButton* cmdStampaNote_ = nullptr;
    QWidget* contrappeso_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QRadioButton* option1_[2] = {};
    bool sceltaAttiva_ = false;
    bool rtf_ = false;
};

// The message box on a new window: the answer, "annulla" when refused.
QString ImpostaHelp(const QString& testo, int pulsanti, double larghezza = 0, double altezza = 0,
                    const QString& caption = QString(), bool grassetto = false, int dimensione = 0,
                    QWidget* genitore = nullptr);
