#pragma once
// "Opzioni Recupero": offered at the first activation of the main window when the last run
// left a recovery copy behind; the user takes the bill back from the copy or ignores it.

#include <QDialog>

class QLabel;
class QPushButton;

class frmOpzioniRecupero : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioniRecupero(QWidget* parent = nullptr);
    void cmdOpzioni_Click(int indice);
    // The text the dialog shows for the note's three lines (date, time, path).
    static QString TestoNota(const QStringList& nota);

private:
    QLabel* label1_ = nullptr;
    QPushButton* cmdOpzioni_[2] = {};
};

// Safety copies of the recovery pair and its note ("CopiaDiBackup", "CopiaDiNomeFile"), each
// made anew; failures are of no consequence.
void CopiaBackupRecupero();

// The offer, shown modally; with the copy chosen the main window's open command runs.
void OffertaRecupero();
