// Editing on the sheet of a worksheet window, driven by keys as a user types: measurement rows
// through the number editor, text and paragraphs, the paragraph editor, symbols and find.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Importi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/operazioni/EditoreNumero.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/operazioni/TestoRighe.h"
#include "worksheet/operazioni/TrovaTesto.h"
#include "worksheet/finestre/frmParagrafo.h"
#include "worksheet/finestre/frmSimboli.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ProvaFoglio::ApreComputoScritto;
using ProvaFoglio::CelleVoceProva;
using ProvaFoglio::ComputoInFinestra;
using ProvaFoglio::QuantitaVoce;
using ProvaFoglio::RighiDelCapitolo;
using ProvaFoglio::RigoCodice;
using ProvaFoglio::ScriveAlFoglio;
using ProvaFoglio::TabAlFoglio;
using ProvaFoglio::TastoAlFoglio;
using ProvaFoglio::VaARigo;

// Two chapters: walls (12 m3 at 10) and floors (20 m2 at 5) in the first, plaster (10 m2 at 2)
// in the second.
QString ScriveComputoDueCapitoli(const QString& percorso)
{
    const QString testata1 = QStringLiteral("Edificio A") + Segno::SeparatoreTitolo + QStringLiteral("Strutture")
        + Segno::SeparatoreTitolo + QStringLiteral("Opere murarie") + Segno::FineTitolo + QStringLiteral("010101");
    const QString testata2 = QStringLiteral("Edificio A") + Segno::SeparatoreTitolo + QStringLiteral("Finiture")
        + Segno::SeparatoreTitolo + QStringLiteral("Intonaci") + Segno::FineTitolo + QStringLiteral("010102");
    const QString vuoto = QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t");
    const QStringList linee = {
        QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
        QStringLiteral("0"),
        QString(),
        QStringLiteral("0-"),
        QStringLiteral("0"),
        QString(4, QChar(0x17)) + QStringLiteral("3Scuola media"),
        testata1 + QLatin1Char('\t') + Segno::Foglio,
        RigoCodice(1),
        QStringLiteral("Muro nord\t") + Segno::Foglio + QStringLiteral("\t2\t3.00\t2.00\t\t=\t12.00"),
        RigoCodice(2),
        QStringLiteral("Pavimento\t") + Segno::Foglio + QStringLiteral("\t\t5.00\t4.00\t\t=\t20.00"),
        vuoto,
        testata2 + QLatin1Char('\t') + Segno::Foglio,
        RigoCodice(3),
        QStringLiteral("Intonaco del muro di cinta\t") + Segno::Foglio + QStringLiteral("\t\t10.00\t\t\t=\t10.00"),
        vuoto,
        QString(QChar(0x11)),
    };
    ScriveFileProva(percorso, linee);
    QStringList prezzi = {QString(QChar(3)), QString(QChar(2)) + testata1 + QChar(1),
                          QString(QChar(2)) + testata2 + QChar(1)};
    prezzi << CelleVoceProva(1, 1, 1, QStringLiteral("m3"), 12, 10, QStringLiteral("Muratura")).join(QLatin1Char('\t'))
           << CelleVoceProva(2, 1, 3, QStringLiteral("m2"), 20, 5, QStringLiteral("Pavimento")).join(QLatin1Char('\t'))
           << CelleVoceProva(3, 2, 1, QStringLiteral("m2"), 10, 2, QStringLiteral("Intonaco")).join(QLatin1Char('\t'));
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    return percorso;
}

QStringList CelleRigo(FrmDati* foglio, int r, int k = 1)
{
    QStringList c;
    for (int j = 0; j <= 7; ++j)
        c << RighiDelCapitolo(foglio, k).at(r).Testo(j);
    return c;
}

QString Totale(double importo)
{
    return Formatta(importo, QStringLiteral("Euro"), QStringLiteral("Euro"), 2);
}

} // namespace

TEST(ScritturaFoglio, RigoDiMisuraDigitatoAggiornaArticoloETotali)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-misura", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(a.f->Pannello(9)->text(), Totale(120 + 100 + 20));

    // On the empty row of the floors' article: the text, then the four factors by Tab.
    VaARigo(foglio, 5);
    ScriveAlFoglio(foglio, QStringLiteral("Soletta"));
    EXPECT_EQ(RighiDelCapitolo(foglio).at(5).Testo(0), QStringLiteral("Soletta"));
    TabAlFoglio(foglio);
    ScritturaFoglio* s = foglio->Scrittura();
    ASSERT_TRUE(s->EditorAperto());
    EXPECT_EQ(s->ColonnaAperta(), ColonnaParti);
    ScriveAlFoglio(foglio, QStringLiteral("2"));
    TabAlFoglio(foglio);
    EXPECT_EQ(s->ColonnaAperta(), ColonnaLunghezza);
    ScriveAlFoglio(foglio, QStringLiteral("3"));
    TabAlFoglio(foglio);
    ScriveAlFoglio(foglio, QStringLiteral("4"));
    TabAlFoglio(foglio);
    EXPECT_EQ(s->ColonnaAperta(), ColonnaAltezza);
    ScriveAlFoglio(foglio, QStringLiteral("0,5"));
    TabAlFoglio(foglio);
    EXPECT_FALSE(s->EditorAperto());

    EXPECT_EQ(CelleRigo(foglio, 5),
              (QStringList{"Soletta", QString(Segno::Foglio), "2", "3.00", "4.00", "0.50", "=", "12.00"}));
    // The article takes the row's quantity, the totals its amount; the chapter keeps its empty end row.
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 32);
    EXPECT_EQ(a.f->Pannello(9)->text(), Totale(120 + 160 + 20));
    EXPECT_TRUE(RighiDelCapitolo(foglio).last().EVuoto());
    EXPECT_EQ(foglio->Dati().RgAttivo, 6);
    EXPECT_EQ(StatiComputo(1).Modificato, -1);

    // Opened and left unchanged the row touches nothing.
    VaARigo(foglio, 5);
    TabAlFoglio(foglio, 5);
    EXPECT_FALSE(s->EditorAperto());
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 32);

    // Changing a row from 12 to 18 raises the article by exactly 6: Up from the next row's width.
    VaARigo(foglio, 5);
    TabAlFoglio(foglio, 4);
    EXPECT_EQ(s->ColonnaAperta(), ColonnaAltezza);
    ScriveAlFoglio(foglio, QStringLiteral("0.75"));
    TabAlFoglio(foglio);
    EXPECT_EQ(RighiDelCapitolo(foglio).at(5).Testo(7), QStringLiteral("18.00"));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 38);
}

TEST(ScritturaFoglio, MarcheDelComputoNonSiDigitano)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-marche", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    VaARigo(foglio, 5);
    // "þ" in a measurement text would read back as a chapter header, "œ" as another kind of row.
    ScriveAlFoglio(foglio,
                   QStringLiteral("A") + QChar(0x00FE) + QChar(0x0153) + QChar(0x00A8) + QChar(0x00F0)
                       + QStringLiteral("\\B"));
    EXPECT_EQ(RighiDelCapitolo(foglio).at(5).Testo(0), QStringLiteral("AB"));
    EXPECT_EQ(RighiDelCapitolo(foglio).at(5).Tipo(), TipoRigo::MisuraOCommento);
}

TEST(ScritturaFoglio, EspressioneDeduzioneEQuantitaACorpo)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-espressioni", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    ScritturaFoglio* s = foglio->Scrittura();

    // An expression in the width, and a semisum typed with the space bar.
    VaARigo(foglio, 5);
    ScriveAlFoglio(foglio, QStringLiteral("Trave"));
    TabAlFoglio(foglio, 2);
    ScriveAlFoglio(foglio, QStringLiteral("2"));
    TabAlFoglio(foglio);
    ScriveAlFoglio(foglio, QStringLiteral("3/2+1"));
    TabAlFoglio(foglio);
    ScriveAlFoglio(foglio, QStringLiteral("2 4"));
    EXPECT_EQ(s->Editore()->text(), QStringLiteral("2") + DivisoreSemisomma + QStringLiteral("4"));
    TabAlFoglio(foglio);
    EXPECT_EQ(CelleRigo(foglio, 5),
              (QStringList{"Trave", QString(Segno::Foglio), "", "2.00", "2.50", "2+4", "=", "15.00"}));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 35);

    // A deduction: equal parts "-".
    VaARigo(foglio, 6);
    ScriveAlFoglio(foglio, QStringLiteral("A dedurre vano"));
    TabAlFoglio(foglio);
    ScriveAlFoglio(foglio, QStringLiteral("-"));
    TabAlFoglio(foglio);
    ScriveAlFoglio(foglio, QStringLiteral("3"));
    TabAlFoglio(foglio);
    ScriveAlFoglio(foglio, QStringLiteral("2"));
    TabAlFoglio(foglio, 2);
    EXPECT_EQ(RighiDelCapitolo(foglio).at(6).Testo(7), QStringLiteral("-6.00"));
    EXPECT_EQ(RighiDelCapitolo(foglio).at(6).Testo(2), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 29);

    // A lump-sum quantity: ten digits in the length, accepted as the row's quantity.
    VaARigo(foglio, 7);
    ScriveAlFoglio(foglio, QStringLiteral("Forfait"));
    TabAlFoglio(foglio, 2);
    ScriveAlFoglio(foglio, QStringLiteral("1234567890"));
    Prova().risposte = {QMessageBox::Yes};
    TabAlFoglio(foglio);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi.at(0).testo.endsWith(MessaggiEditore::DomandaCorpo));
    EXPECT_FALSE(s->EditorAperto());
    EXPECT_EQ(CelleRigo(foglio, 7),
              (QStringList{"Forfait", QString(Segno::Foglio), "", "", "", "m2", "", "1234567890.0"}));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 29 + 1234567890.0);
}

TEST(ScritturaFoglio, DatoRifiutatoLasciaIlRigoComEra)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-rifiuti", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    ScritturaFoglio* s = foglio->Scrittura();
    const QStringList prima = CelleRigo(foglio, 2);

    // A number too long for a factor, in the width: refused with the message, the editor stays.
    VaARigo(foglio, 2);
    TabAlFoglio(foglio, 3);
    ASSERT_EQ(s->ColonnaAperta(), ColonnaLarghezza);
    ScriveAlFoglio(foglio, QStringLiteral("1234567890"));
    Prova().risposte = {QMessageBox::Ok};
    TabAlFoglio(foglio);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi.at(0).testo.startsWith(
        QStringLiteral("Attenzione: il numero digitato = 1234567890 è troppo lungo.")));
    EXPECT_TRUE(s->EditorAperto());
    EXPECT_EQ(s->ColonnaAperta(), ColonnaLarghezza);
    EXPECT_EQ(CelleRigo(foglio, 2), prima);

    // Keys the filter refuses are not typed; Esc restores the cell's text.
    TastoAlFoglio(foglio, Qt::Key_Escape);
    EXPECT_EQ(s->Editore()->text(), QStringLiteral("2.00"));
    ScriveAlFoglio(foglio, QStringLiteral("q!"));
    EXPECT_EQ(s->Editore()->text(), QStringLiteral("2.00"));

    // An expression that cannot be computed is asked again; without an answer nothing changes.
    ScriveAlFoglio(foglio, QStringLiteral("2x(3"));
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_TRUE(static_cast<QInputDialog&>(d).labelText().contains(DomandaEspressione));
        return int(QDialog::Rejected);
    }};
    TabAlFoglio(foglio);
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("InputEspressione")});
    EXPECT_TRUE(s->EditorAperto());
    EXPECT_EQ(CelleRigo(foglio, 2), prima);
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 1), 12);
    // Esc and Tab leave the row as it was.
    TastoAlFoglio(foglio, Qt::Key_Escape);
    TabAlFoglio(foglio, 2);
    EXPECT_FALSE(s->EditorAperto());
    EXPECT_EQ(CelleRigo(foglio, 2), prima);
}

TEST(ScritturaFoglio, ParagrafoDigitatoDivisoERiavvolto)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-paragrafo", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    const QString lungo =
        QStringLiteral("Muratura portante in blocchi di laterizio per pareti esterne del primo piano");
    VaARigo(foglio, 5);
    ScriveAlFoglio(foglio, lungo);
    // Two lines of one numbered row: the first without the row mark, the caret on the second.
    const GrigliaCapitolo& g = RighiDelCapitolo(foglio);
    ASSERT_TRUE(g.at(5).Cella(1).isEmpty());
    ASSERT_FALSE(g.at(6).Cella(1).isEmpty());
    EXPECT_EQ(g.at(5).Testo(0) + QLatin1Char(' ') + g.at(6).Testo(0), lungo);
    EXPECT_EQ(foglio->Dati().RgAttivo, 6);
    EXPECT_TRUE(g.last().EVuoto());
    const int righe = static_cast<int>(g.size());

    // Enter after "Muratura" splits the paragraph into two numbered rows, both wrapped again.
    VaARigo(foglio, 5);
    TastoAlFoglio(foglio, Qt::Key_Home);
    for (int i = 0; i < 8; ++i)
        TastoAlFoglio(foglio, Qt::Key_Right);
    TastoAlFoglio(foglio, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g.at(5).Testo(0), QStringLiteral("Muratura"));
    EXPECT_FALSE(g.at(5).Cella(1).isEmpty());
    EXPECT_EQ(foglio->Dati().RgAttivo, 6);
    EXPECT_TRUE(g.at(6).Testo(0).startsWith(QStringLiteral("portante in blocchi")));
    EXPECT_EQ(g.at(6).Testo(0) + QLatin1Char(' ') + g.at(7).Testo(0), lungo.mid(9));
    EXPECT_EQ(g.size(), righe + 1);

    // Backspace at the start of the second row joins it back to "Muratura", re-wrapped.
    TastoAlFoglio(foglio, Qt::Key_Home);
    TastoAlFoglio(foglio, Qt::Key_Backspace);
    EXPECT_EQ(g.at(5).Testo(0) + QLatin1Char(' ') + g.at(6).Testo(0), QStringLiteral("Muratura") + lungo.mid(9));
    EXPECT_TRUE(g.at(5).Cella(1).isEmpty());
    EXPECT_FALSE(g.at(6).Cella(1).isEmpty());
    EXPECT_EQ(foglio->Dati().RgAttivo, 5);
    EXPECT_EQ(g.size(), righe);
    // The code row of the next chapter's items still lines up: the article panel is right.
    EXPECT_EQ(foglio->Motore().RigoCodiceVoce(2), 3);
}

TEST(ScritturaFoglio, EditorDelParagrafoESimboli)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-commento", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    // A double click on the text opens the paragraph editor with the row's text.
    VaARigo(foglio, 2);
    FoglioDisegnato* s = foglio->Foglio();
    const QPointF punto(s->UnitaX() * 8, s->AltezzaRigo() * 1 + 3);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, punto, s->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    Prova().dialoghi = {[](QDialog& d) {
        auto& p = static_cast<frmParagrafo&>(d);
        EXPECT_EQ(p.Casella()->toPlainText(), QStringLiteral("Muro nord"));
        p.Casella()->setPlainText(QStringLiteral("Muro nord\nfino alla gronda"));
        p.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    }};
    QApplication::sendEvent(s, &doppio);
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmParagrafo")});
    EXPECT_EQ(CelleRigo(foglio, 2), (QStringList{"Muro nord", QString(Segno::Foglio), "", "", "", "", "", ""}));
    EXPECT_EQ(CelleRigo(foglio, 3),
              (QStringList{"fino alla gronda", QString(Segno::Foglio), "2", "3.00", "2.00", "", "=", "12.00"}));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 1), 12);
    EXPECT_EQ(foglio->Motore().RigoCodiceVoce(2), 4);

    // Cancelled: nothing changes.
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    VaARigo(foglio, 3);
    foglio->EditaCommento();
    EXPECT_EQ(CelleRigo(foglio, 3).at(0), QStringLiteral("fino alla gronda"));

    // A symbol from the grid goes in at the caret.
    VaARigo(foglio, 2);
    Prova().dialoghi = {[](QDialog& d) {
        auto& simboli = static_cast<frmSimboli&>(d);
        simboli.Griglia()->setCurrentCell(0, 0);
        d.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        return d.result();
    }};
    foglio->InserisceSimboli(20);
    EXPECT_EQ(RighiDelCapitolo(foglio).at(2).Testo(0), QStringLiteral("Muro nord") + QChar(0xD8));
    // Not on a code row.
    VaARigo(foglio, 1);
    Prova().risposte = {QMessageBox::Ok};
    foglio->InserisceSimboli(20);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).testo, QStringLiteral("L'inserimento di simboli è consentito solo nei commenti."));
}

TEST(ScritturaFoglio, TrovaNelCapitoloENelComputo)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-trova", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    foglio->SelezionaRigoFoglio(1);
    foglio->ApreTrova(false);
    ASSERT_TRUE(foglio->PannelloTrovaAperto());
    auto* pannello = foglio->findChild<QFrame*>(QStringLiteral("frmMove(0)"));
    ASSERT_NE(pannello, nullptr);
    pannello->findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("INTONACO"));
    auto* cerca = pannello->findChild<QPushButton*>(QStringLiteral("cmdFind"));

    // In the current chapter it is not there.
    Prova().risposte = {QMessageBox::Ok};
    cerca->click();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).testo, TestoNonTrovato);
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 1);
    EXPECT_EQ(foglio->Dati().RgAttivo, 1);

    // In the whole bill it is, in the second chapter, which opens.
    pannello->findChild<QRadioButton*>(QStringLiteral("optDirection(3)"))->setChecked(true);
    cerca->click();
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 2);
    EXPECT_EQ(foglio->Dati().RgAttivo, 2);
    // Backwards, with case, from there: "Muro" of the first chapter.
    pannello->findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("Muro"));
    pannello->findChild<QCheckBox*>(QStringLiteral("chkCase"))->setChecked(true);
    pannello->findChild<QRadioButton*>(QStringLiteral("optDirection(0)"))->setChecked(true);
    cerca->click();
    EXPECT_EQ(foglio->Dati().CapitoloAttivo, 1);
    EXPECT_EQ(foglio->Dati().RgAttivo, 2);
    pannello->findChild<QPushButton*>(QStringLiteral("cmdEsce"))->click();
    EXPECT_FALSE(foglio->PannelloTrovaAperto());
    // Esc in the text box closes it as "&Esce" does.
    foglio->ApreTrova(false);
    ASSERT_TRUE(foglio->PannelloTrovaAperto());
    pannello = foglio->findChild<QFrame*>(QStringLiteral("frmMove(0)"));
    ASSERT_NE(pannello, nullptr);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pannello->findChild<QLineEdit*>(QStringLiteral("Text3")), &esc);
    EXPECT_FALSE(foglio->PannelloTrovaAperto());
}

TEST(ScritturaFoglio, SchermateDellEditoreSullaCella)
{
    ComputoInFinestra a = ApreComputoScritto("scrittura-schermate", ScriveComputoDueCapitoli);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        a.f->resize(misura);
        QApplication::processEvents();
        VaARigo(foglio, 2);
        TabAlFoglio(foglio, 3);
        ScritturaFoglio* s = foglio->Scrittura();
        ASSERT_TRUE(s->EditorAperto());
        // The box covers the width cell of the current line.
        FoglioDisegnato* f = foglio->Foglio();
        const QRect box = s->PannelloNumero()->geometry();
        const int riga = foglio->Vista().RigaSchermo;
        EXPECT_EQ(box.top(), riga * f->AltezzaRigo());
        EXPECT_GE(box.left(), static_cast<int>(f->Colonne()[2] * f->UnitaX()));
        EXPECT_LE(box.right(), static_cast<int>(f->Colonne()[3] * f->UnitaX()) + 1);
        EXPECT_TRUE(s->PannelloNumero()->isVisible());
        EXPECT_TRUE(
            a.f->grab().save(cartella + QStringLiteral("/editore-%1x%2.png").arg(misura.width()).arg(misura.height())));
        TastoAlFoglio(foglio, Qt::Key_Escape);
        TabAlFoglio(foglio, 2);
        EXPECT_FALSE(s->EditorAperto());
    }
}
