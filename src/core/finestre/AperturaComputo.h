#pragma once
// Opening a bill: the checks on the file, the choice between the editable bill and a
// read-only one, the slot; and the small services of the same moment.

#include <QString>

// Opens the bill at percorso, or, for "", the one chosen in the file manager (or, with
// ModoScambio "recente", the one in PercorsoCorrente). On return percorso is the bill to show
// ("" when nothing is to be opened), PercorsoCorrente holds it and SlotCorrente its slot; a
// read-only bill's slot has the caption percorso + SuffissoSoloLettura. ModoScambio is
// "annulla" when the user cancelled the choice of mode, "computo" when the file manager was
// left without a choice.
void ApreComputo(QString& percorso);

// Whether the bill at PercorsoCorrente is of a format too old to open: "œ" without the run of
// three characters of code 23.
bool FormatoMoltoVecchio(const QString& testo);
// Refuses (after its message) a bill whose special chapter occurs twice in the file.
void VerificaIntegrita(bool& rifiutato);
// The special chapter found twice in a bill's text (the rule of VerificaIntegrita).
bool CapitoloSpecialeDoppio(const QString& testo, bool sal);

// 0 open as the editable bill (replacing the one there), 1 read-only, -1 cancelled.
void ChiedeModoApertura(int& risposta);
// The text of the question of ChiedeModoApertura.
QString TestoModoApertura();

// Refuses an operation while bills are open read-only: testo "" on return then. "/" and any
// other text choose the message.
void ControllaSoloLettura(QString& testo);

// The note on how articles are stored in bill files, with extra as its first paragraph.
void MostraNoteApertura(const QString& extra = QString());
QString TestoNoteApertura(const QString& extra = QString());
