// The worksheet's ways into the summary window: "&RIEPILOGO" and the row chosen there,
// "Pro memoria" leaving an unchanged bill unchanged and a changed note marked, the date
// commands shown for progress statements only.

#include "SupportoFoglio.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::CelleVoceProva;
using ProvaFoglio::ComputoInFinestra;
using ProvaFoglio::RigoCodice;

// Two articles in one chapter: item 1 at row 1, item 2 at row 3.
QString ScriveComputoRiepilogo(const QString& percorso)
{
    // The same title line goes into the bill file and into its _Prz file, so both are built from
    // this one string and cannot drift apart.
    const QString testata = QStringLiteral("Edificio") + Segno::SeparatoreTitolo + QStringLiteral("/Strutture")
        + Segno::SeparatoreTitolo + QStringLiteral("/Murature") + Segno::FineTitolo + QStringLiteral("010101");
    // After the title line come the worksheet rows: the code of item 1, its measure 3.00 x 2.00 =
    // 6.00, the code of item 2, its measure 4.00 x 2.00 = 8.00, then an empty row. That places
    // item 2 at row 3.
    ScriveFileProva(percorso,
                    {QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"), QStringLiteral("0"), QString(),
                     QStringLiteral("0-"), QStringLiteral("0"), QString(4, QChar(0x17)) + QStringLiteral("3Scuola"),
                     testata + QLatin1Char('\t') + Segno::Foglio, RigoCodice(1),
                     QStringLiteral("Muro nord\t") + Segno::Foglio + QStringLiteral("\t\t3.00\t2.00\t\t=\t6.00"),
                     RigoCodice(2),
                     QStringLiteral("Muro sud\t") + Segno::Foglio + QStringLiteral("\t\t4.00\t2.00\t\t=\t8.00"),
                     QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t"), QString(QChar(0x11))});
    // The item rows repeat what the bill file holds: start rows 1 and 3, quantities 6 and 8.
    // Changing a measure above means changing the quantity here.
    ScriveFileProva(percorso + QStringLiteral("_Prz"),
                    {QString(QChar(3)), QString(QChar(2)) + testata + QChar(1),
                     CelleVoceProva(1, 1, 1, QStringLiteral("m2"), 6, 10, QStringLiteral("Intonaco")).join('\t'),
                     CelleVoceProva(2, 1, 3, QStringLiteral("m2"), 8, 5, QStringLiteral("Tinteggiatura")).join('\t')});
    return percorso;
}

} // namespace

TEST(RiepilogoFoglio, VaiAllaVoceScelta)
{
    ComputoInFinestra a = ProvaFoglio::ApreComputoScritto("riepilogo-vai", ScriveComputoRiepilogo);
    ASSERT_NE(a.foglio, nullptr);
    const QString prima = TabellaVociSlot(1).TestoRiga(2);
    // Queued before the click, because click() runs the command at once and the summary window is
    // answered by this handler.
    Prova().dialoghi << [](QDialog& d) {
        auto* f = dynamic_cast<frmRiepiloghi*>(&d);
        // The handler returns int, and gtest's ASSERT macros need a void function; the check is
        // therefore followed by an explicit return.
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        // Rows: the title, item 1, item 2.
        EXPECT_EQ(f->Modello()->rowCount(), 3);
        f->Griglia()->setCurrentIndex(f->Modello()->index(2, ColTesto));
        // Return on the row of item 2 leaves the target in ModoScambio as chapter and row: chapter
        // 1, row 3 gives "1/3".
        ProvaFoglio::Tasto(f->Griglia(), Qt::Key_Return);
        EXPECT_EQ(ModoScambio, QStringLiteral("1/3"));
        return 1;
    };
    a.f->findChild<QPushButton*>(QStringLiteral("cmdRiepilogo"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList({QStringLiteral("frmRiepiloghi")}));
    EXPECT_EQ(a.foglio->Dati().CapitoloAttivo, 1);
    EXPECT_EQ(a.foglio->Vista().RgAttivo, 3);
    // The exchanged "1/3" has been used up and the worksheet's own mode is back.
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_EQ(TabellaVociSlot(1).TestoRiga(2), prima);
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
}

TEST(RiepilogoFoglio, ProMemoriaSegnaIlComputoSoloSeCambiato)
{
    ComputoInFinestra a = ProvaFoglio::ApreComputoScritto("riepilogo-note", ScriveComputoRiepilogo);
    ASSERT_NE(a.foglio, nullptr);
    // Both marks start from 0, so a change seen below comes from the note command.
    StatiComputo(1).Modificato = 0;
    StatiComputo(1).DaSalvareAuto = 0;
    QAction* note = a.f->AzioneComando(QStringLiteral("mnuNote"));
    ASSERT_NE(note, nullptr);
    // Opened and closed: the bill stays unchanged.
    Prova().dialoghi << [](QDialog& d) {
        static_cast<frmRiepiloghi&>(d).cmdOK_Click(0);
        return 1;
    };
    note->trigger();
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, 0);
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));

    // A note typed: kept in the item table, the bill changed; its files wait for the save.
    const QString prezzi = DidascaliaComputo(1) + QStringLiteral("_Prz");
    const QByteArray primaDelSalvataggio = LeggeByteProva(prezzi);
    // Two empty reads would compare equal, so the later check means something only with content
    // here.
    ASSERT_FALSE(primaDelSalvataggio.isEmpty());
    Prova().dialoghi << [](QDialog& d) {
        auto& f = static_cast<frmRiepiloghi&>(d);
        f.Griglia()->setCurrentIndex(f.Modello()->index(1, ColNota));
        auto* editore = f.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit"));
        // Typed as key presses so that the editor's own key handling runs. Qt's key code for a
        // letter is its capital, while the event's text is the character itself: "e" goes with
        // code 0x45 and text "e".
        for (const QChar c : QStringLiteral("Ripresa")) {
            QKeyEvent tasto(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editore, &tasto);
        }
        f.cmdOK_Click(0);
        return 1;
    };
    note->trigger();
    // Row 1 of the table is item 1, the same row as in the summary grid; the note is stored behind
    // the mark 0x13.
    EXPECT_EQ(TabellaVociSlot(1).Cella(1, ColNota), QString(QChar(0x13)) + QStringLiteral("Ripresa"));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_EQ(StatiComputo(1).DaSalvareAuto, -1);
    EXPECT_EQ(LeggeByteProva(prezzi), primaDelSalvataggio);

    // A project has no dates: the commands are hidden and do nothing.
    QAction* date = a.f->AzioneComando(QStringLiteral("mnuDate"));
    ASSERT_NE(date, nullptr);
    EXPECT_FALSE(date->isVisible());
    // isVisibleTo asks about the button's state within the window, so the answer does not depend
    // on the window being on the screen.
    EXPECT_FALSE(a.f->findChild<QWidget*>(QStringLiteral("cmdIcone(1)"))->isVisibleTo(a.f.get()));
    EXPECT_FALSE(a.f->findChild<QWidget*>(QStringLiteral("cmdIcone(17)"))->isVisibleTo(a.f.get()));
    const int mostrati = static_cast<int>(Prova().dialoghiMostrati.size());
    date->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati.size(), mostrati);
}
