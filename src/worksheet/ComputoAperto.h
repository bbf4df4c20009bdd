#pragma once
// An open bill without any window: its rows, item table, arithmetic, path and kind. The open
// command makes it and hands it to a slot, which owns it; the worksheet window of the slot
// shows it. A bill the accounting needs beside the open ones (earlier statements, the bill of
// reference, the other side of a comparison) is the same object read without a slot: it keeps
// its values and items to itself and leaves the slots and the program-wide values alone.
// Saving, printing, exporting and every computation take this object, never a window.

#include "core/Messaggi.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/RighiVecchi.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QString>
#include <functional>
#include <memory>

class ComputoAperto : public ComputoDelPosto {
    Q_OBJECT
public:
    // Reads the bill at percorso for the slot (1 the editable bill, 2 and up read-only; 0
    // without a slot) with its prices companion and the work lists, and computes its opening
    // totals. What the user must be told goes into messaggi; nullptr when the bill cannot be
    // read at all (the reason in messaggi). Without corretti the items keep the texts read,
    // as a document of the bill exactly as stored needs.
    static std::shared_ptr<ComputoAperto> Carica(const QString& percorso, int slot, Messaggi& messaggi,
                                                 const OpzioniLettura& opzioni = OpzioniLetturaFoglio(),
                                                 bool corretti = true);

    int Slot() const { return slot_; }
    QString Percorso() const { return dati_.contesto.percorso; }
    bool SolaLettura() const { return slot_ != 1; }
    DatiFoglio& Dati() { return dati_; }
    const DatiFoglio& Dati() const { return dati_; }
    MotoreComputo& Motore() { return *motore_; }
    TabellaVoci& Voci() { return *dove_.voci; }
    ValoriComputo& Valori() { return *dove_.valori; }

    // Saves to the bill's own path.
    bool Salva(QString* errore = nullptr, QString* ripulito = nullptr) { return Salva(QString(), errore, ripulito); }

    // ComputoDelPosto
    void Salvarigo(int flag) override;
    bool Salva(const QString& percorso, QString* errore = nullptr, QString* ripulito = nullptr) override;
    QString ListaDati(int capitolo, int riga, int colonna) const override;
    int NumeroCapitoli() const override;

private:
    explicit ComputoAperto(int slot);

    int slot_ = 0;
    DatiFoglio dati_;
    // A bill without a slot keeps its values and items here.
    ValoriComputo valoriPropri_;
    TabellaVoci vociProprie_;
    DoveComputo dove_;
    std::unique_ptr<MotoreComputo> motore_;
};

// The slot's bill as the worksheet sees it; nullptr when the slot holds none.
ComputoAperto* ComputoApertoDelPosto(int slot);
std::shared_ptr<ComputoAperto> ComputoApertoCondiviso(int slot);

// ---- Opening a bill -----------------------------------------------------------------------------

// The questions the open command asks mid-way; a missing one is answered as its comment says.
struct DomandeApertura {
    // With a bill already open: 0 open as the editable bill (replacing it), 1 read-only, -1
    // cancel; the text to show is given. Missing: editable.
    std::function<int(const QString& testo)> modo;
    // The editable bill's window closes (it asks about unsaved changes): false when the user
    // cancelled. Missing: nothing to close.
    std::function<bool()> chiudeAttivo;
};

struct EsitoApertura {
    bool aperto = false;
    bool annullato = false; // the user cancelled a question
    int slot = 0;
    QString percorso;  // normalised
    Messaggi messaggi; // for the command to show, in order
    std::shared_ptr<ComputoAperto> computo;
};

// Opens the bill at percorso: one normalised path, one resumption of an interrupted save of
// its folder, one read of its file (checked for the two forms that are refused, then read
// into the slot chosen), the bill handed to its slot. With soloLettura the bill goes to a
// read-only slot without asking. SlotCorrente and PercorsoCorrente name the bill opened; when
// nothing opens they are as they were.
EsitoApertura ApreComputo(const QString& percorso, const DomandeApertura& domande, bool soloLettura = false);

// The checks on the stored bytes of a bill file, as the opener makes them.
// A format too old to open: "œ" without the run of three characters of code 23.
bool FormatoMoltoVecchio(QByteArrayView byte);
// The special chapter ("ONERI SICUREZZA" in a statement, "LAVORI A CORPO" otherwise) twice.
bool CapitoloSpecialeDoppio(QByteArrayView byte, bool sal);
// The refusal of the stored bytes of the bill at percorso by the checks above; "" when it opens.
QString RifiutoFileComputo(QByteArrayView byte, const QString& percorso);
// The text of the mode question.
QString TestoModoApertura();
