#pragma once
// The file steps of the program's start and end that need no window: fee mode from the
// command line, the user's logo, the leftover calculator scratch file, the recovery pair,
// the fee result file and the calculator's marker.

#include <QString>
#include <QStringList>

// Fee mode: the command line is exactly the word "PerParcella".
bool ModoParcellaDaComando(const QStringList& argomenti);

// The user's logo: both "LogoUtente.Txt" and "LogoUtente.Bmp" in the program folder.
struct LogoUtente {
    bool presente = false;
    QString immagine;  // path of the picture
    QStringList righe; // the first four lines of the text, missing ones empty
};
LogoUtente LeggeLogoUtente();

// The scratch file "Temp/Calcolatrice" left by an earlier run goes.
void EliminaCalcolatriceTemporanea();

// Both files of the recovery copy ("Temp/Backup" and "Temp/NomeFile") are there.
bool CopiaDiRecuperoPresente();

// The fee program's result file, "PerParcella2_Vlm" in the exchange folder.
QString FileRisultatoParcella();
// Writes the single line "100" when the file is not there; an existing file is left alone.
bool ScriveRisultatoParcella(QString* errore = nullptr);

// The calculator's marker goes; a running calculator is not stopped.
void EliminaMarcatoreCalcolatrice();
