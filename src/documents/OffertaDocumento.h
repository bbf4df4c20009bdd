#pragma once
// What the offer dialog shows and does, without the dialog: the captions and the note of an
// offer, of the list of definitive documents and of the pick of one of them, and the save of
// a definitive copy.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>
#include <functional>

enum class ModoOfferta {
    Offerta, // a finished document: save a definitive copy or open the temporary one
    Lista,   // the definitive documents of the work
    Scelta,  // one of them chosen for another window
};

struct OffertaDocumento {
    ModoOfferta modo = ModoOfferta::Offerta;
    QString temporaneo;     // the finished document
    QString definitivo;     // as the writer handed it
    QString cartella;       // the current bill's "AttiDefinitivi"; "" with no bill open
    QString fileDefinitivo; // cartella + the file name of definitivo
    bool computoAperto = false;

    // Captions as the dialog shows them.
    QString titolo;
    QString salva;          // Command1(0); "" hides it
    QString apreTemporaneo; // Command1(1); "" hides it
    QString nota;           // lbNote
    bool frameVisibile = true;
    bool listaVisibile = true;

    // Prepares an offer (definitivo not empty) or the list (empty): OffreDocumento and
    // SalvaComeDOC. grafico adds the note of the schedule chart.
    void Prepara(const QString& temporaneo, const QString& definitivo, bool grafico = false);
    // The pick mode of another window, with its own note.
    void PreparaScelta(const QString& notaChiamante);

    // The documents of the folder (*.rtf, *.doc), in name order.
    QStringList Documenti() const;

    // Saves the definitive copy and opens it. sovrascrive is asked when the copy exists
    // (false: nothing done). False when nothing was saved; messaggi tells why when the user
    // must know (the copy held by the word processor, a failed write).
    bool SalvaDefinitivo(const std::function<bool(const QString&)>& sovrascrive, Messaggi& messaggi) const;
};

// The note every offer ends with.
QString NotaListaAtti();

// What the user is told when no program opens the document just written (the desktop has no
// application for RTF files): where it was saved.
QString MessaggioNessunApertoreRtf(const QString& percorso);
