#pragma once
// The main window started on folders of one test with a small bill opened through File > Apre,
// for the tests of the side panel and of the sheet's top bar: two chapters of three articles,
// each with two measurement rows (article 3 an empty row between them); chapter 2 opens with a
// comment row.

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <memory>

class frmMDI;
class FrmDati;
class QTableView;
class QWidget;

// Chapter 2 of the fixture: measured; LavoriACorpo: a statement's "LAVORI A CORPO" without
// articles; Corpo: a lump-sum chapter "©C01" (a bill of reference with one lump-sum part).
enum class Capitolo2Pannello { Misura, LavoriACorpo, Corpo };

struct ComputoConPannello {
    explicit ComputoConPannello(const char* nome, const QString& tipo = QStringLiteral("Progetto01"),
                                Capitolo2Pannello capitolo2 = Capitolo2Pannello::Misura);
    ~ComputoConPannello();
    ComputoConPannello(const ComputoConPannello&) = delete;
    ComputoConPannello& operator=(const ComputoConPannello&) = delete;

    QString cartella;
    QString percorso;
    std::unique_ptr<frmMDI> f;
    FrmDati* foglio = nullptr;

    QTableView* Griglia() const;
    // Press and release of the button on the cell (riga, colonna) of the article list.
    void ClicCella(int riga, int colonna, Qt::MouseButton pulsante = Qt::LeftButton) const;
    // The row of the sheet the cursor stands on.
    int RigoCorrente() const;

private:
    QByteArray dati_;
    QByteArray programma_;
};

// The bill of the fixture at percorso (its folder made): chapter titles "Edificio A" / "Strutture"
// / "Capitolo k opere murarie"; article n of chapter k priced 10 × n, rows of 2 and 3 (quantity 5).
void ScriveComputoPannello(const QString& percorso, Capitolo2Pannello capitolo2 = Capitolo2Pannello::Misura);
// Rows of the code rows of chapter 1's articles 1, 2, 3 (1, 4, 7); chapter 2's are one lower, under
// its comment row 1.
inline constexpr int RighiCodicePannello[] = {1, 4, 7};

// The caret stops blinking (its tick put off for a day, also when the window is activated again):
// a tick falling between a screen taken and the window painted whole again (a slow, loaded run)
// would part the two with nothing wrong. False when the window has no such timer.
bool FermaCaretPannello(FrmDati* foglio);

// A key to the sheet (to the number editor while it is open).
void TastoPannello(FrmDati* foglio, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier,
                   const QString& testo = QString());
// The current row's length (its third cell) typed anew as one digit and committed by the row's
// last Tab; false when the number editor did not open or did not close.
bool BatteLunghezzaPannello(FrmDati* foglio, char cifra);

// The status panels, totals, the amounts strip's labels, the chapter list and the article list's
// highlight as the engine gives them for chapter capitolo and article articolo.
void ControllaTestiBarraStatoFoglio(ComputoConPannello& c, int capitolo, int articolo);
