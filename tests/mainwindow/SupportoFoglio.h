#pragma once
// The worksheet window's tests share these: a generated bill in the file format, the main
// window started as the program starts it, the bill opened through File > Apre, and the
// user's keys, wheel and clicks on the sheet.

#include "SupportoFinestra.h"
#include "worksheet/motore/TipiRigo.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

class frmMDI;
class FrmDati;
class Griglia;
class QWidget;

namespace ProvaFoglio {

struct ComputoGenerato {
    QString percorso;
    double totale = 0;        // sum of the items' amounts
    QList<int> righiCapitolo; // last row of each chapter (element 0 unused)
    QList<int> righiCodice;   // rows of the code rows of chapter 1
};

// The first sample tariff the program ships.
inline const QString ListinoEsempio = QStringLiteral("Listino Valmorena 2024");

// A code row of the sheet as stored: the item number left-aligned in 30, the mark, empty cells.
QString RigoCodice(int numero);
// The cells of item numero of the prices companion: article "E.capitolo.numero" of "Regione2024",
// its code row ic, unit, quantity, price, amount and text.
QStringList CelleVoceProva(int numero, int capitolo, int ic, const QString& um, double qt, double prezzo,
                           const QString& testo);

// A bill with chapters (group and sub-group titles), articles of a price list, measurement rows
// with their quantities, a reference row and a lump-sum article with its price row.
ComputoGenerato ScriveComputo(const QString& percorso, int capitoli, int articoli, int misure);
std::unique_ptr<frmMDI> Avvia();
// As Avvia, with the sample tariffs the program ships copied into the program folder as at first
// start.
std::unique_ptr<frmMDI> AvviaConTariffeEsempio();
// Opens the bill through File > Apre with the file manager choosing it.
FrmDati* Apre(frmMDI& f, const QString& percorso);
void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier);
void Rotella(QWidget* w, int scatti);
void Clic(QWidget* w, QPointF punto, Qt::MouseButton pulsante = Qt::LeftButton);
QString Pannello(frmMDI& f, int n);
// A key for the sheet: to the number editor while it is open, to the sheet otherwise.
void TastoAlFoglio(FrmDati* foglio, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier,
                   const QString& testo = QString());
// Characters typed one by one.
void ScriveAlFoglio(FrmDati* foglio, const QString& testo);
// The bill changed as an edit would change it: the current row's text.
void Modifica(FrmDati* foglio, const QString& testo);
// Tab pressed on the sheet.
void TabAlFoglio(FrmDati* foglio, int volte = 1);
// The cursor on row r with the caret at the end of its text.
void VaARigo(FrmDati* foglio, int r);
const GrigliaCapitolo& RighiDelCapitolo(FrmDati* foglio, int capitolo = 1);
double QuantitaVoce(FrmDati* foglio, int voce);
// The first row of the grid whose cell in that column is testo (blanks aside); -1 when none.
int RigaConTesto(Griglia* griglia, int colonna, const QString& testo);

// The main window on the folders of one test, with the bill that scrive writes at
// "Scuola_Vlm/Progetto01" opened in it.
struct ComputoInFinestra {
    std::unique_ptr<CartelleAvvio> cartelle;
    std::unique_ptr<frmMDI> f;
    FrmDati* foglio = nullptr;
};
ComputoInFinestra ApreComputoScritto(const char* nome, QString (*scrive)(const QString& percorso));

} // namespace ProvaFoglio
