#pragma once
// What the economic summary's window does beyond its table, without the window: the save of
// the summary with the bill (header line 4 kept in step with the options chosen), the user
// schemes written from a preview, and the reset to a scheme.

#include "accounting/TabellaQuadro.h"
#include "core/Messaggi.h"

#include <QString>
#include <functional>

// The bill's save as the summary asks it: header line 4 takes the options text given
// (TestoOpzioniSicurezza) after the works amount, and the bill is saved with its companions.
// False, with the reason in messaggi, when the bill was not saved. The caller (the worksheet)
// supplies it.
using SalvaComputoQuadro = std::function<bool(const QString& testoOpzioniSicurezza, Messaggi& messaggi)>;

// The safety and labour parts of header line 4 the summary's options stand for.
QString OpzioniDelQuadro(const TabellaQuadro& tabella);
// The text after the works amount and "-" of header line 4 of a bill as stored; "" when the
// line has none.
QString OpzioniInTestata(const QString& percorsoComputo);
// The question asked when they differ; the last lines only outside the safety-options mode.
QString DomandaOpzioniModificate(bool modoOneriSic);
QString MessaggioQuadroNonSovrascritto();

enum class EsitoSalvaQuadro {
    Salvato,
    Annullato, // the user declined the question ("annulla")
    Fallito,   // nothing written, or the bill not saved: messaggi says why
};

// Saves the summary: with a bill open, asks (domanda, true = SI) when the options differ from
// those the bill stores, writes the summary file, has the bill saved and reads the options back
// into OpzioniSicurezza and OpzioniManodopera of the current slot. Without a bill the
// stand-alone summary is written.
EsitoSalvaQuadro SalvaQuadro(const TabellaQuadro& tabella, bool modoOneriSic,
                             const std::function<bool(const QString&)>& domanda, const SalvaComputoQuadro& salvaComputo,
                             Messaggi& messaggi);

// A user scheme written from a previewed table into "Gruppi" under its file name.
bool SalvaSchemaUtente(const TabellaQuadro& anteprima, const QString& nomeFile, Messaggi& messaggi);
// The summary file of the bill (or the stand-alone one) removed before a reset; a missing file
// is no failure.
void EliminaFileQuadro(const QString& percorsoComputo);

// Why the summary may not be opened ("" when it may): from the main window's menu only with
// no bill open; from the documents window only for a project or a variant (tipoComputo as
// TipoComputo gives it with statements told apart: "sal" refused).
QString RifiutoQuadroEconomico(bool dalMenuPrincipale, bool computoAperto, const QString& tipoComputo);

// Texts of the window's help and of the reset.
QString AiutoTabellaQuadro();
QString AiutoReimpostaQuadro();
QString AiutoArrotondamento();
QString DomandaReimpostaQuadro();
QString PromptImportoProgetto();
