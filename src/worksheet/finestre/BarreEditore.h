#pragma once
// AbilitaBarre: while the number editor is open over a cell the main window's bars, side panel,
// status bar and menus (File, Modifica, Dati generali, Capitoli, the independent programs) and
// the sheet's own top bar take no input, so that nothing runs on a row half written; the hint
// box shows the cell's help meanwhile. Each element gets back the state it had before.

#include <QList>
#include <QPointer>
#include <QRect>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QPlainTextEdit;
class QWidget;

// striscia switched on or off as QWidget::setEnabled does it, in the states each widget in it
// reports and shows; only striscia gets Qt's notice of the change, not every widget inside.
void AbilitaStriscia(QWidget* striscia, bool abilitata);

class BarreEditore {
public:
    BarreEditore() = default;
    BarreEditore(const BarreEditore&) = delete;
    BarreEditore& operator=(const BarreEditore&) = delete;
    ~BarreEditore() { Ripristina(); }

    // abilitate false: every element disabled (barraFoglio, the worksheet's top bar, with
    // them), its former state remembered, and the hint box "lbAiuto" shown in front; true: the
    // states put back and the hint box hidden. A step that finds nothing goes on.
    void AbilitaBarre(bool abilitate, QWidget* barraFoglio);
    bool Disattivate() const { return disattivate_; }

    // While one lives (one key on the number editor), the bars a closing cell gives back are
    // put back only when it ends, and only if no cell opened again meanwhile: Up and Down, which
    // conclude a row and open the next row's cell, switch nothing on and off again. The hint
    // box is emptied with them. Nested ones wait for the outermost.
    class Rinvio {
    public:
        explicit Rinvio(BarreEditore& barre)
            : barre_(barre)
        {
            ++barre_.rinvii_;
        }
        Rinvio(const Rinvio&) = delete;
        Rinvio& operator=(const Rinvio&) = delete;
        ~Rinvio();

    private:
        BarreEditore& barre_;
    };

private:
    void Ripristina();
    // avvisato false: a widget switched without Qt's notice to it (repainted in its place).
    void Disattiva(QObject* oggetto, bool avvisato = true);
    // chiusi: the menus that cannot be opened meanwhile.
    void DisattivaVoci(QMenu* menu, const QList<const QObject*>& chiusi);

    struct Spento {
        QPointer<QObject> oggetto;
        // The same object as a command or a widget (one of the two), valid while oggetto is.
        QAction* voce = nullptr;
        QWidget* widget = nullptr;
        bool avvisato = true;
    };
    QList<Spento> spenti_; // what was on and got switched off
    QPointer<QMenuBar> barraMenu_;
    QPointer<QPlainTextEdit> aiuto_;
    QRect geometriaAiuto_;
    bool disattivate_ = false;
    int rinvii_ = 0;
    bool daRipristinare_ = false; // closed inside a Rinvio, nothing reopened yet
};
