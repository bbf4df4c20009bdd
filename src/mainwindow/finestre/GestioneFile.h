#pragma once
// The entries into the file manager of works and bills.

#include <QString>

class QWidget;

// Shows the file manager modally in the mode of ModoScambio ("apre" from the bill opener,
// "ListaRecenti" from the recent list). On return ModoScambio holds the chosen bill's full
// path, or "" when the window was left without a choice. This is what the opener's
// Servizi().MostraGestioneFile is.
void MostraGestioneFile(QWidget* genitore = nullptr);

// The chooser of the chapter editor ("Copia da ..."): the chosen bill's full path, also left
// in ComputiRiferimento(SlotCorrente, 1); "" when none was taken.
QString ScegliComputoCopiaDa(QWidget* genitore = nullptr);

// "Gestione Computi di Riferimento": the reference bills of the current bill's work.
void GestioneRiferimenti(QWidget* genitore);
