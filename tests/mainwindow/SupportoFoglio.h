#pragma once
// The worksheet window's tests share these: a generated bill in the file format, the main
// window started as the program starts it, the bill opened through File > Apre, and the
// user's keys, wheel and clicks on the sheet.

#include <QList>
#include <QPointF>
#include <QString>
#include <memory>

class frmMDI;
class FrmDati;
class QWidget;

namespace ProvaFoglio {

struct ComputoGenerato {
    QString percorso;
    double totale = 0;        // sum of the items' amounts
    QList<int> righiCapitolo; // last row of each chapter (element 0 unused)
    QList<int> righiCodice;   // rows of the code rows of chapter 1
};

// A bill with chapters (group and sub-group titles), articles of a price list, measurement rows
// with their quantities, a reference row and a lump-sum article with its price row.
ComputoGenerato ScriveComputo(const QString& percorso, int capitoli, int articoli, int misure);
std::unique_ptr<frmMDI> Avvia();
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

} // namespace ProvaFoglio
