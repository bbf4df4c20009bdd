// The incidences window driven offscreen from the "_Sic" grouping editor's button: typed
// percentages and amounts, the totals, categories with the keys, the category-wide incidence
// (click and F2), SG, the labour in red, the explanations, "Salva", "Annulla" and "Chiude".

#include "accounting/finestre/frmVociSic.h"
#include "chapters/Raggruppamenti.h"
#include "chapters/finestre/frmCrono1.h"
#include "core/Grafica.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/GrigliaFlex.h"
#include "supporto/VociAssociateProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The holder of a "_Sic" grouping: "Scavi" (A 1.265,00 and B 2.530,00), "Murature" (C 632,50)
// and "Varie" (1.265,00, no items).
GrigliaRaggruppamento ContenitoreSicFinestra()
{
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    // The percentage is stored in front of the name with a separator. The window's label later
    // shows just "SCAVI", so the prefix has to be split off when the cell is read.
    g.AggiungeRiga(QStringLiteral("4.00") + Segno::Separatore1 + QStringLiteral("Scavi"));
    g.ImpostaCella(2, ColonnaGruppo::Importi, QStringLiteral("3.795,00"));
    // B is put before A on purpose: the window must list A 01 first, which shows that the order
    // comes from its sort and not from the stored string.
    g.ImpostaCella(2, ColonnaGruppo::Articoli,
                   RecordAssociatoProva(7, 2, QStringLiteral("B 02"), QStringLiteral("2530.00"))
                       + RecordAssociatoProva(3, 1, QStringLiteral("A 01"), QStringLiteral("1265.00")));
    g.AggiungeRiga(QStringLiteral("Murature"));
    g.ImpostaCella(3, ColonnaGruppo::Importi, QStringLiteral("632,50"));
    g.ImpostaCella(3, ColonnaGruppo::Articoli,
                   RecordAssociatoProva(9, 3, QStringLiteral("C 03"), QStringLiteral("632.50")));
    g.AggiungeRiga(QStringLiteral("Varie"));
    // An amount without article records makes an empty category. It still counts in the overall
    // total: 3.795,00 + 632,50 + 1.265,00 = 5.692,50.
    g.ImpostaCella(4, ColonnaGruppo::Importi, QStringLiteral("1.265,00"));
    g.AggiungeRiga();
    return g;
}

// The input dialog's answer: a number typed and O.K.
std::function<int(QDialog&)> DigitaVociSic(const QString& valore, QString* didascalia = nullptr)
{
    // The text is captured by value because the handler runs later, when the dialog opens. The
    // caption is captured as a pointer, so the caller's string must still be alive at that moment.
    return [valore, didascalia](QDialog& d) {
        if (didascalia)
            *didascalia = d.windowTitle();
        // The title is read before this point because the click on O.K. ends the dialog. The
        // returned result takes the place of what running the dialog would give.
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)"))->setText(valore);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

// Sends press and release straight to the widget, so it needs no focus. sendEvent delivers
// synchronously: whatever the key opens has already been answered when this returns, so replies
// must be queued before the call.
void TastoVociSic(QWidget* w, int tasto, Qt::KeyboardModifiers tenuti = Qt::NoModifier)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, tenuti);
    QApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, tenuti);
    QApplication::sendEvent(w, &rilasciato);
}

void DigitaVociSicTesto(QWidget* w, const QString& testo)
{
    // One event per character, with the text but no key code, so the box handles its content after
    // each digit. The refused amount below depends on this: a single setText would skip the
    // intermediate values.
    for (const QChar c : testo) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

void CliccaVociSic(QWidget* w, QPoint punto = QPoint(3, 3))
{
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // On release the set of buttons still held is empty, as Qt reports it for a real click.
        // The point is in the widget's own coordinates.
        QMouseEvent e(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

void ScriveNellaCasella(frmVociSic& f, int riga, int colonna, const QString& testo)
{
    // The same "txtEdit" box serves whichever cell is being edited, so it is moved to the cell
    // first. Selecting its content makes the first digit replace the old value instead of joining
    // it.
    f.ModificaCella(riga, colonna);
    auto* casella = f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
    casella->selectAll();
    DigitaVociSicTesto(casella, testo);
}

QString CellaVociSic(const frmVociSic& f, int riga, int colonna)
{
    return f.Voci()->TextMatrix(riga, colonna);
}

} // namespace

TEST(frmVociSic, DalPulsanteDellEditoreSicurezza)
{
    // The mode is a global, set before any editor is built. The item table is declared before the
    // struct that points to it, so it outlives that struct.
    ModoScambio = QString(Modo::Sic);
    TabellaVoci voci;
    ComputoGruppi computo;
    computo.voci = &voci;
    computo.percorso = CartellaProva() + QStringLiteral("/Prova_Vlm/Progetto01");
    GrigliaRaggruppamento contenitore = ContenitoreSicFinestra();
    const QString percorso = CartellaProva() + QStringLiteral("/Progetto01_Sic");

    // Not wired: the button is greyed.
    {
        frmCrono1 editore(contenitore, computo, percorso);
        editore.AvviaCrono1();
        EXPECT_FALSE(editore.findChild<QPushButton*>(QStringLiteral("cmdHelp(0)"))->isEnabled());
    }
    // Must follow the block above, which needs the hook unset to find the button greyed. The
    // second editor is created after the assignment and finds it enabled.
    CollegatiEditoreGruppi().Incidenze = [](frmCrono1& e) { MostraVociSic(e); };
    frmCrono1 editore(contenitore, computo, percorso);
    editore.AvviaCrono1();
    auto* incidenze = editore.findChild<QPushButton*>(QStringLiteral("cmdHelp(0)"));
    ASSERT_TRUE(incidenze->isEnabled());

    bool aperta = false;
    // Runs inside the click on the button further down, in place of the modal loop. The checks
    // here are EXPECT because gtest's ASSERT macros return without a value, which a lambda
    // returning int can't do.
    Prova().dialoghi << [&](QDialog& d) -> int {
        auto& f = dynamic_cast<frmVociSic&>(d);
        aperta = true;
        // The handler shows the window itself and lets Qt process the layout, since the header
        // click further down needs real section positions.
        f.resize(1280, 800);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbCategoria"))->text(),
                  QStringLiteral("  Categoria n.1:  SCAVI"));
        EXPECT_EQ(f.Categorie()->Rows(), 3);
        // These two rates link gross and net: 1.265,00 / 1,15 / 1,10 = 1.000,00, and for the whole
        // 5.692,50 / 1,265 = 4.500,00.
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbIncidenze(0)"))->text(), QStringLiteral("15.00"));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbIncidenze(1)"))->text(), QStringLiteral("10.00"));
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdHelp(0)"))->text(),
                  QStringLiteral("Visualizza Tabelle Materiali D.M. 11/12/78"));
        // Sorted by article code; the edit box on materials %.
        EXPECT_EQ(f.Voci()->Rows(), 3);
        EXPECT_EQ(CellaVociSic(f, 1, 2), QStringLiteral("A 01"));
        EXPECT_EQ(f.Voci()->Col(), 7);
        EXPECT_EQ(f.Importi()->TextMatrix(1, 1), QStringLiteral("1.265,00"));
        EXPECT_EQ(f.Importi()->TextMatrix(1, 2), QStringLiteral("1.000,00"));
        EXPECT_EQ(f.Importi()->TextMatrix(3, 1), QStringLiteral("5.692,50"));
        EXPECT_EQ(f.Importi()->TextMatrix(3, 2), QStringLiteral("4.500,00"));

        // 30/10/5 % of the net 1.000,00.
        ScriveNellaCasella(f, 1, 7, QStringLiteral("30"));
        ScriveNellaCasella(f, 1, 9, QStringLiteral("10"));
        ScriveNellaCasella(f, 1, 11, QStringLiteral("5"));
        EXPECT_EQ(CellaVociSic(f, 1, 8), QStringLiteral("300,00"));
        EXPECT_EQ(CellaVociSic(f, 1, 10), QStringLiteral("100,00"));
        EXPECT_EQ(CellaVociSic(f, 1, 12), QStringLiteral("50,00"));
        // The labour percentage is taken on the gross price, not on the net: 550 / 1.265 = 43.48,
        // while on 1.000,00 it would be 55.
        EXPECT_EQ(CellaVociSic(f, 1, 13), QStringLiteral("43.48"));
        EXPECT_EQ(CellaVociSic(f, 1, 14), QStringLiteral("550,00"));
        // With unsaved changes the closing button also offers to save and "Salva" is enabled; both
        // go back once the data are written, as checked near the end.
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->text(), QStringLiteral("Salva e Chiude"));
        EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled());
        // The category's totals: labour of A (550,00) and of B (all its net 2.000,00).
        EXPECT_EQ(f.Totali()->TextMatrix(0, 14), QStringLiteral("2.550,00"));
        EXPECT_EQ(f.Totali()->TextMatrix(0, 6), QStringLiteral("Categoria Corrente"));
        EXPECT_EQ(f.Totali()->TextMatrix(1, 6), QStringLiteral("Intero Computo"));

        // An amount typed: its percentage, and the amount that percentage gives.
        // The amount box keeps its comma: the decimals are typed after it.
        ScriveNellaCasella(f, 1, 8, QStringLiteral("333"));
        auto* importo = f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        EXPECT_EQ(importo->text(), QStringLiteral("333,"));
        importo->setCursorPosition(int(importo->text().size()));
        DigitaVociSicTesto(importo, QStringLiteral("33"));
        EXPECT_EQ(importo->text(), QStringLiteral("333,33"));
        // 333,33 on 1.000,00 becomes 33.33 after rounding to two decimals, and the cell is then
        // recomputed from that percentage: 333,30. The box keeps what was typed, so box and cell
        // differ here.
        EXPECT_EQ(CellaVociSic(f, 1, 7), QStringLiteral("33.33"));
        EXPECT_EQ(CellaVociSic(f, 1, 8), QStringLiteral("333,30"));
        // An amount beyond the net: refused, the message, the cell as it was.
        Prova().risposte << QMessageBox::Ok;
        ScriveNellaCasella(f, 1, 10, QStringLiteral("1500"));
        EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("non può superare")));
        // Each key commits: 1, 15 and 150 were taken; the fourth digit is refused, the box shows
        // the cell again.
        EXPECT_EQ(CellaVociSic(f, 1, 10), QStringLiteral("150,00"));
        EXPECT_EQ(importo->text(), QStringLiteral("150,00"));
        // Materials and transport beyond the net: labour in red.
        ScriveNellaCasella(f, 1, 9, QStringLiteral("80"));
        EXPECT_EQ(CellaVociSic(f, 1, 14), QStringLiteral("-183,30"));
        EXPECT_EQ(f.Voci()->CellForeColor(1, 14), ColoreQB(12));
        ScriveNellaCasella(f, 1, 9, QStringLiteral("10"));
        EXPECT_NE(f.Voci()->CellForeColor(1, 14), ColoreQB(12));

        // F2 on a percentage: one value for every item of the category.
        QString didascalia;
        Prova().dialoghi << DigitaVociSic(QStringLiteral("4"), &didascalia);
        // The column under the edit box decides which incidence F2 sets. Column 11 gives safety: 4
        // % of the nets 1.000,00 and 2.000,00 is 40,00 and 80,00.
        f.ModificaCella(1, 11);
        TastoVociSic(f.findChild<QLineEdit*>(QStringLiteral("txtEdit")), Qt::Key_F2);
        EXPECT_EQ(didascalia, QStringLiteral("Incidenza Sicurezza"));
        EXPECT_EQ(CellaVociSic(f, 1, 12), QStringLiteral("40,00"));
        EXPECT_EQ(CellaVociSic(f, 2, 12), QStringLiteral("80,00"));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("IncidenzaCat"))->text().trimmed(), QStringLiteral("4.00"));
        // The same through a click on the hint, on transport.
        Prova().dialoghi << DigitaVociSic(QStringLiteral("2"), &didascalia);
        // Column 10 is the transport amount, yet the dialog asks for the transport percentage:
        // either column of a pair leads to the same incidence.
        f.ModificaCella(2, 10);
        CliccaVociSic(f.findChild<QLabel*>(QStringLiteral("lbHelp(0)")));
        EXPECT_EQ(didascalia, QStringLiteral("Incidenza Trasporti"));
        EXPECT_EQ(CellaVociSic(f, 1, 9), QStringLiteral("2.00"));
        EXPECT_EQ(CellaVociSic(f, 2, 9), QStringLiteral("2.00"));

        // The explanation of "Iv" from its header.
        auto* intestazione = f.Voci()->horizontalHeader();
        Prova().risposte << QMessageBox::Ok;
        // A header view receives mouse events on its viewport, so the click goes there. The offset
        // of 5 pixels puts it inside section 6.
        CliccaVociSic(intestazione->viewport(), QPoint(intestazione->sectionViewportPosition(6) + 5, 5));
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("La Colonna \"Iv\" rappresenta")));

        // Categories with the keys: PageDown to the next, PageUp from the first to the last.
        auto* casella = f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        TastoVociSic(casella, Qt::Key_PageDown);
        EXPECT_EQ(f.Modello().Corrente(), 1);
        EXPECT_EQ(CellaVociSic(f, 1, 2), QStringLiteral("C 03"));
        TastoVociSic(casella, Qt::Key_PageUp, Qt::ControlModifier);
        // Ctrl+PageUp has gone back to category 0, so this plain PageUp wraps round to the last,
        // index 2. It has no items and its grid keeps just the header row.
        TastoVociSic(casella, Qt::Key_PageUp);
        EXPECT_EQ(f.Modello().Corrente(), 2);
        EXPECT_EQ(f.Voci()->Rows(), 1);
        TastoVociSic(casella, Qt::Key_PageDown);
        EXPECT_EQ(f.Modello().Corrente(), 0);
        // The percentages typed earlier must survive the trip through the other categories.
        EXPECT_EQ(CellaVociSic(f, 1, 12), QStringLiteral("40,00"));

        // SG from its label: every category recomputed, the cell in hand kept.
        Prova().dialoghi << DigitaVociSic(QStringLiteral("0"));
        f.ModificaCella(1, 9);
        CliccaVociSic(f.findChild<QLabel*>(QStringLiteral("Label1(0)")));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbIncidenze(0)"))->text(), QString());
        // With SG at zero only the 10 % is removed: 1.265,00 / 1,10 = 1.150,00. The percentages
        // stay and the amounts follow, so safety at 4 % goes from 40,00 to 46,00.
        EXPECT_EQ(f.Importi()->TextMatrix(1, 2), QStringLiteral("1.150,00"));
        EXPECT_EQ(CellaVociSic(f, 1, 12), QStringLiteral("46,00"));
        EXPECT_EQ(f.Voci()->Col(), 9);

        // "Salva": the editor writes the grouping; the bar unchanged.
        f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled());
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->text(), QStringLiteral("Chiude"));
        f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
    incidenze->click();
    // If the window never opened, the checks in the handler would be skipped without failing; this
    // flag makes that case visible.
    EXPECT_TRUE(aperta);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);

    // Into the editor's grid: the incidence of each category and row 1; into the file.
    GrigliaCategorie& g = editore.Categorie();
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Dati), QStringLiteral("4.00"));
    // A category with items but no safety typed gets "0.00", while the one without items stays
    // empty. Row 1 takes the 10 % rate, and the SG cell is blank because SG is zero.
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Dati), QStringLiteral("0.00"));
    EXPECT_EQ(g.Cella(4, ColonnaCategoria::Dati), QString());
    EXPECT_EQ(g.Cella(1, ColonnaCategoria::Marca), QStringLiteral("10.00"));
    EXPECT_EQ(g.Cella(1, ColonnaCategoria::Descrizione), QString());
    QByteArray file;
    ASSERT_TRUE(LeggeFileByte(percorso, file));
    EXPECT_TRUE(file.contains("4.00\x01Scavi"));
    EXPECT_TRUE(file.contains('\x12'));
    EXPECT_TRUE(file.contains("46,00"));
}

TEST(frmVociSic, AnnullaChiedeENonScriveIParametri)
{
    GrigliaRaggruppamento contenitore = ContenitoreSicFinestra();
    GrigliaCategorie g;
    g.modo = QString(Modo::Sic);
    g.Carica(contenitore);
    ContestoVociSic c;
    // The window works on this grid through the pointer, without an editor around it, so the grid
    // is declared first and outlives the window.
    c.griglia = &g;
    frmVociSic f(c);
    f.show();
    QApplication::processEvents();
    ScriveNellaCasella(f, 1, 7, QStringLiteral("20"));
    // No: the window stays; Yes: it closes without row 1.
    Prova().risposte << QMessageBox::No << QMessageBox::Yes;
    f.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiEditoreGruppi::ConfermaAnnulla);
    TastoVociSic(f.findChild<QLineEdit*>(QStringLiteral("txtEdit")), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Row 1 still has its original text; after a save this cell holds the rate instead, as in the
    // test above.
    EXPECT_EQ(g.Cella(1, ColonnaCategoria::Marca), QString(Parola::AllestimentoCantiere));
    EXPECT_EQ(g.Cella(1, ColonnaCategoria::Importo), QString());
}

TEST(frmVociSic, CategoriaDanneggiataSegnalataERestaComeLetta)
{
    GrigliaRaggruppamento contenitore = ContenitoreSicFinestra();
    // A record cut off after its second field, placed in container row 3. That row is category
    // index 1, since categories start at row 2, and the message calls it number 2.
    const QString danneggiata = QStringLiteral("9") + Segno::Separatore1 + QStringLiteral("3") + Segno::Separatore2;
    contenitore.ImpostaCella(3, ColonnaGruppo::Articoli, danneggiata);
    GrigliaCategorie g;
    g.modo = QString(Modo::Sic);
    g.Carica(contenitore);
    ContestoVociSic c;
    c.griglia = &g;
    c.categoria = 1;
    frmVociSic f(c);
    // Queued before show because the damage is reported while the window is opening.
    Prova().risposte << QMessageBox::Ok;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("I dati delle incidenze della Categoria n. 2 \"Murature\" sono danneggiati")));
    // Nothing of the damaged category is listed, and with no item to edit the box stays hidden.
    EXPECT_EQ(f.Voci()->Rows(), 1);
    EXPECT_FALSE(f.findChild<QLineEdit*>(QStringLiteral("txtEdit"))->isVisible());
    // Print refused with its message; closing leaves the cell as read.
    Prova().risposte << QMessageBox::Ok;
    f.findChild<QPushButton*>(QStringLiteral("cmdOK(3)"))->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Il documento non può essere scritto")));
    f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
    // The unreadable string must come back unchanged, not emptied or rebuilt from the empty list,
    // or the user's data would be lost on closing.
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Voci), danneggiata);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}
