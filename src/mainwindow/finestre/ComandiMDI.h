#pragma once
// The main window's commands, a row each. The menus, the icon bars and the buttons of the main
// window are made from these rows, and the groups of a row decide, in one place
// (frmMDI::ImpostaGruppo, frmMDI::AggiornaCollegamenti), when it is seen and when it works.
// A subsystem adds a command by adding its row to frmMDI::Comandi() (ComandiMDI.cpp).

#include "mainwindow/IconeBarre.h"

#include <QKeySequence>
#include <QString>
#include <optional>

class frmMDI;

// Where a row appears.
enum class PostoComando {
    Menu,       // a menu of the menu bar or a submenu; its handler runs as the menu opens
    Voce,       // an item of a menu, or of the menu bar itself
    Separatore, // a line between a menu's items
    Icona,      // "cmdIcone(i)": runs within the icon bars' common steps (frmMDI::cmdIcone_Click)
    Principale, // "cmdPulsanti(i)": runs within the top bar's common steps (frmMDI::cmdPulsanti_Click)
    Pulsante,   // any other button of the window
};

// The groups a row belongs to (bits of Comando::gruppi).
namespace Gruppo {
enum : unsigned {
    Nessuno = 0,
    ConComputo = 1u << 0,   // "MDI": seen only while a bill is shown
    Selezione = 1u << 1,    // "selez": hidden while the worksheet asks so
    Scrivibile = 1u << 2,   // hidden on a read-only bill
    VideataAvvio = 1u << 3, // seen only on the start screen
    Modificabile = 1u << 4, // enabled only on an editable bill (set as "STRUMENTI" opens)
    Nascosto = 1u << 5,     // hidden when made (shown later by its own command)
    Disattivato = 1u << 6,  // disabled when made
};
} // namespace Gruppo

struct Comando {
    PostoComando posto = PostoComando::Voce;
    QString nome;         // objectName
    QString dentro;       // the menu holding it ("MenuPrincipale" for the menu bar)
    QString didascalia;   // caption; an icon's letters when it has no picture
    QString suggerimento; // tooltip
    std::optional<Icona> icona;
    QKeySequence tasto;
    unsigned gruppi = Gruppo::Nessuno;
    void (*esegue)(frmMDI&) = nullptr;
    // When set, the command works only while this holds (a linked subsystem, a bill shown …).
    bool (*disponibile)(const frmMDI&) = nullptr;

    Comando Tasto(const QKeySequence& t) const
    {
        Comando c = *this;
        c.tasto = t;
        return c;
    }
    Comando Gruppi(unsigned g) const
    {
        Comando c = *this;
        c.gruppi = g;
        return c;
    }
    Comando ConIcona(Icona i) const
    {
        Comando c = *this;
        c.icona = i;
        return c;
    }
    Comando Disponibile(bool (*d)(const frmMDI&)) const
    {
        Comando c = *this;
        c.disponibile = d;
        return c;
    }
};

// A menu (or submenu) inside the menu named by dentro.
Comando MenuComandi(const QString& nome, const QString& dentro, const QString& titolo,
                    void (*aprendo)(frmMDI&) = nullptr);
// An item of the menu named by dentro.
Comando VoceMenu(const QString& nome, const QString& dentro, const QString& didascalia, void (*esegue)(frmMDI&));
Comando SeparatoreMenu(const QString& dentro);
// The icon button "cmdIcone(indice)": a picture, or its letters, and a tooltip.
Comando IconaComando(int indice, std::optional<Icona> icona, const QString& lettere, const QString& suggerimento,
                     void (*esegue)(frmMDI&));
// A button of the window: a main button "cmdPulsanti(i)" (posto Principale) or another one.
Comando PulsanteComando(PostoComando posto, const QString& nome, const QString& didascalia, const QString& suggerimento,
                        void (*esegue)(frmMDI&));

// The row of that objectName, or null.
const Comando* RigaComando(const QString& nome);
