#pragma once
// "G U I D A": one section of an RTF help file (cut at its "HelpNN" markers) under a
// yellow title band with a subtitle.

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

class frmHelpRTF : public QDialog {
    Q_OBJECT
public:
    explicit frmHelpRTF(QWidget* genitore = nullptr);

    // Loads an RTF help file (from the program folder, such as "Capitolato/Guida"); a file
    // that is missing or damaged gets a message and false.
    bool CaricaFile(const QString& percorso);
    bool CaricaRtf(const QByteArray& rtf);

    // Shows section sezione (0: the whole file) placed by posizione ("C/C/10500/9300":
    // left, top, width, height in twips, "C/C" centred), with the subtitle and the caption
    // ("" is "G U I D A"), modally.
    void AttivaRTF(int sezione, const QString& posizione, const QString& sottotitolo = QString(),
                   const QString& titolo = QString());
    // The same steps without showing the window.
    void Prepara(int sezione, const QString& posizione, const QString& sottotitolo, const QString& titolo);

    QString Testo() const;

private:
    QWidget* fascia_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QTextBrowser* richTextBox1_ = nullptr;
};
