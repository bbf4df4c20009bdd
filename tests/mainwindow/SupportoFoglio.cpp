/*
 * Builds bills on disk, opens them in the program's main window and plays the user's input on the
 * sheet, so that tests work on known rows and totals. A test writes a bill, starts the window,
 * then opens the bill through the menu action, which yields the sheet that the other helpers act
 * on. Keys, wheel and clicks are sent as Qt events and are handled before the helper returns. The
 * file manager link, the exchange string and the current slot are program-wide state, so the
 * opening step relies on them as the window left them.
 */
#include "SupportoFoglio.h"

#include "SupportoFinestra.h"
#include "core/Cartelle.h"
#include "core/Griglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// QString::number ignores the system locale, so the decimal mark is a point: 22.5 gives "22.50".
QString Num(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

namespace ProvaFoglio {

QString RigoCodice(int numero)
{
    // Seven tabs make eight cells: the padded number with the mark, then seven empty ones.
    return QString::number(numero).leftJustified(30) + Segno::Marcatore + QStringLiteral("\t\t\t\t\t\t\t");
}

QStringList CelleVoceProva(int numero, int capitolo, int ic, const QString& um, double qt, double prezzo,
                           const QString& testo)
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(numero).rightJustified(4);
    c[ColArticolo] = QStringLiteral("E.%1.%2").arg(capitolo).arg(numero);
    c[ColTariffa] = QStringLiteral("Regione2024");
    c[ColCapitolo] = QString::number(capitolo);
    c[ColRigoCodice] = QString::number(ic);
    c[ColUnita] = um;
    c[ColQuantita] = QString::number(qt, 'f', 2);
    c[ColPrezzoTariffa] = QString::number(prezzo, 'f', 2);
    c[ColPrezzo] = QString::number(prezzo, 'f', 2);
    c[ColImporto] = QString::number(qt * prezzo, 'f', 2);
    c[ColTesto] = testo;
    // The key joins tariff and article code and ends with character 2; ScriveComputo builds its
    // keys the same way, so the two must change together.
    c[ColChiave] = c[ColTariffa] + c[ColArticolo] + QChar(2);
    return c;
}

// Builds the rows and the price list side by side, since each item in the second file names its
// code row in the first. Rows count from 1 in each chapter, while item numbers run on through the
// whole bill: with three articles a chapter, the first of chapter 2 is item 4 with code "E.2.1".
ComputoGenerato ScriveComputo(const QString& percorso, int capitoli, int articoli, int misure)
{
    ComputoGenerato g;
    g.percorso = percorso;
    g.righiCapitolo.append(0);
    const QChar f(0x0F), oe(0x153), nb(0xA0), thorn(0xFE);
    QStringList linee = {QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, QChar(0x17)) + QStringLiteral("3Scuola media")};
    QStringList prezzi = {QString(QChar(3))};
    int n = 0;
    for (int k = 1; k <= capitoli; ++k) {
        const QString testata = QStringLiteral("Edificio A") + nb + QStringLiteral("Strutture") + nb
            + QStringLiteral("Capitolo %1 opere murarie").arg(k) + thorn
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        linee << testata + QLatin1Char('\t') + f;
        prezzi << QString(QChar(2)) + testata + QChar(1);
        int riga = 0;
        for (int a = 1; a <= articoli; ++a) {
            ++n;
            // Just the last article of chapter 1 is lump-sum: one price row, quantity 1 and no
            // measurements, whatever misure says.
            const bool corpo = k == 1 && a == articoli;
            linee << RigoCodice(n);
            const int ic = ++riga;
            if (k == 1)
                g.righiCodice << ic;
            double qt = 0;
            if (corpo) {
                linee << QStringLiteral("Prezzo") + QChar(0x10) + QStringLiteral("a Corpo (F12 per aiuto)\t") + f
                        + QStringLiteral("\t\t\t\tAcorpo\t\t1.00");
                ++riga;
                qt = 1;
            } else {
                for (int m = 0; m < misure; ++m, ++riga) {
                    // With misure = 2, article 1 gets 2 * 2 * 1.5 * 1.5 = 9 and 2 * 3 * 1.5 * 1.5
                    // = 13.5, so qt is 22.5 and, at 10.5, the amount is 236.25. These factors give
                    // products exact to two decimals, so the unrounded total agrees with the
                    // amounts written.
                    const double l = 2 + m, w = 1.5, h = 0.5 + a;
                    const double q = 2 * l * w * h;
                    qt += q;
                    linee << QStringLiteral("Locale %1 al piano terra\t").arg(m + 1) + f + QStringLiteral("\t2\t")
                            + Num(l) + QLatin1Char('\t') + Num(w) + QLatin1Char('\t') + Num(h) + QStringLiteral("\t=\t")
                            + Num(q);
                }
                // Chapter 1 has this row only with three or more articles, because with two the
                // second is the lump-sum one. The reference is written with quantity 0.00 and qt
                // is left alone, so the item's amount stays that of its own measurements.
                if (a == 2) {
                    // The quantity of article 1 taken again.
                    QString record = QStringLiteral("*") + oe;
                    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(n - 1));
                    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(k));
                    CampoRigoRiferimento(record, QStringLiteral("q"), QStringLiteral("0.00"));
                    linee << record.trimmed() + QLatin1Char('\t') + f + QStringLiteral("\t\t\t\t\t=\t0.00");
                    ++riga;
                }
            }
            const double prezzo = corpo ? 1500 : 10.5 * a;
            QStringList c(NumeroColonneVoci);
            c[ColNumero] = QString::number(n).rightJustified(4);
            c[ColArticolo] = QStringLiteral("E.%1.%2").arg(k).arg(a);
            c[ColTariffa] = QStringLiteral("Regione2024");
            c[ColCapitolo] = QString::number(k);
            c[ColRigoCodice] = QString::number(ic);
            c[ColUnita] = corpo ? QStringLiteral("Acorpo") : QStringLiteral("m3");
            c[ColQuantita] = Num(qt);
            c[ColPrezzoTariffa] = Num(prezzo);
            c[ColPrezzo] = Num(prezzo);
            c[ColImporto] = Num(qt * prezzo);
            c[ColTesto] = corpo ? QStringLiteral("Sistemazione dell'area esterna a corpo")
                                : QStringLiteral("Muratura in blocchi di calcestruzzo per l'articolo %1").arg(n);
            c[ColChiave] = c[ColTariffa] + c[ColArticolo] + QChar(2);
            prezzi << c.join(QLatin1Char('\t'));
            g.totale += qt * prezzo;
        }
        linee << QStringLiteral("\t") + f + QStringLiteral("\t\t\t\t\t\t");
        // The blank row just added closes the chapter. With three articles and two measurements,
        // chapter 1 has code rows 1, 4 and 8, the reference on 7, the price row on 9 and its last
        // row on 10.
        g.righiCapitolo << riga + 1;
    }
    linee << QString(QChar(0x11));
    ScriveFileProva(percorso, linee);
    // The price list is found by the bill's path plus "_Prz", so both files are written together.
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    return g;
}

std::unique_ptr<frmMDI> Avvia()
{
    auto f = std::make_unique<frmMDI>();
    // EXPECT is used because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(f->AvviaProgramma({}));
    f->resize(1280, 800);
    f->show();
    // Its one first activation now, before a test leaves recovery files about.
    f->PrimaAttivazione();
    return f;
}

std::unique_ptr<frmMDI> AvviaConTariffeEsempio()
{
    QString errore;
    // The folder is prepared before the window exists, so the start-up already finds the tariffs
    // there.
    EXPECT_TRUE(PreparaCartellaProgramma(&errore)) << errore.toStdString();
    return Avvia();
}

FrmDati* Apre(frmMDI& f, const QString& percorso)
{
    // Stands in for the file manager by leaving the chosen path in ModoScambio. The path is
    // captured by value because the link outlives this call. Set it after Avvia, as the start-up
    // fills links of its own.
    Servizi().MostraGestioneFile = [percorso] { ModoScambio = percorso; };
    f.findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    QApplication::processEvents();
    // Gives null when the current slot holds no worksheet window, so callers check the result
    // first.
    return dynamic_cast<FrmDati*>(FinestreComputo(SlotCorrente).data());
}

void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers m)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, m);
    QApplication::sendEvent(w, &premuto);
}

void Rotella(QWidget* w, int scatti)
{
    // One notch is 120 units of angle; a negative scatti turns the wheel the other way, so -3
    // sends -360.
    QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120 * scatti), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void Clic(QWidget* w, QPointF punto, Qt::MouseButton pulsante)
{
    // Only the press is sent, with no release after it.
    QMouseEvent e(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), pulsante, pulsante, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QString Pannello(frmMDI& f, int n)
{
    return f.Pannello(n)->text();
}

void Modifica(FrmDati* foglio, const QString& testo)
{
    foglio->Dati().RigoInModifica = testo;
    foglio->Salvarigo(-1);
}

void TastoAlFoglio(FrmDati* foglio, int tasto, Qt::KeyboardModifiers m, const QString& testo)
{
    ScritturaFoglio* s = foglio->Scrittura();
    // The target is chosen again for each key, since the key before may have opened or closed the
    // editor.
    QWidget* bersaglio = s->EditorAperto() ? static_cast<QWidget*>(s->Editore())
                                           : static_cast<QWidget*>(foglio->Foglio());
    QKeyEvent premuto(QEvent::KeyPress, tasto, m, testo);
    QApplication::sendEvent(bersaglio, &premuto);
}

void ScriveAlFoglio(FrmDati* foglio, const QString& testo)
{
    // Qt's letter keys have the codes of the capitals, so "a" goes as key 0x41 with text "a".
    for (QChar c : testo)
        TastoAlFoglio(foglio, c == QLatin1Char(' ') ? int(Qt::Key_Space) : c.toUpper().unicode(), Qt::NoModifier,
                      QString(c));
}

void TabAlFoglio(FrmDati* foglio, int volte)
{
    for (int i = 0; i < volte; ++i)
        TastoAlFoglio(foglio, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
}

void VaARigo(FrmDati* foglio, int r)
{
    foglio->SelezionaRigoFoglio(r);
    TastoAlFoglio(foglio, Qt::Key_End);
}

const GrigliaCapitolo& RighiDelCapitolo(FrmDati* foglio, int capitolo)
{
    return foglio->Dati().righi.lstQ.at(capitolo);
}

double QuantitaVoce(FrmDati* foglio, int voce)
{
    return foglio->Motore().voci.Cella(voce, ColQuantita).toDouble();
}

int RigaConTesto(Griglia* griglia, int colonna, const QString& testo)
{
    for (int r = 0; r < griglia->Rows(); ++r) {
        // Only the cell is trimmed: "   7" matches "7", but a testo with outer blanks finds
        // nothing.
        if (griglia->TextMatrix(r, colonna).trimmed() == testo)
            return r;
    }
    return -1;
}

ComputoInFinestra ApreComputoScritto(const char* nome, QString (*scrive)(const QString& percorso))
{
    // Folders come first, then the bill, the window and the opening, each needing the one before.
    // In the returned struct the window is declared after the folders, so it is destroyed before
    // them.
    ComputoInFinestra a;
    a.cartelle = std::make_unique<CartelleAvvio>(nome);
    const QString percorso = scrive(a.cartelle->Dati(QStringLiteral("Scuola_Vlm/Progetto01")));
    a.f = Avvia();
    a.foglio = Apre(*a.f, percorso);
    return a;
}

} // namespace ProvaFoglio
