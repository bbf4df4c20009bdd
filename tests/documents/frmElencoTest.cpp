// The price-list editor window driven as the user does it: the entry at the caret, the keys
// that move between entries, "Elimina", "Sfoglia Tariffe", "Senza Importi", "O.K." and
// "Annulla"; and the documents dialog's price list and tender list written and offered.

#include "ComputiDocumenti.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmElenco.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The index is part of the object name, as in "Command1(2)". A wrong name gives null, and the
// tests use the result without checking it, so a renamed button must be renamed here too.
QPushButton* PulsanteFE(QWidget& f, const char* nome)
{
    return f.findChild<QPushButton*>(QString::fromLatin1(nome));
}

// textCursor() returns a copy, so the moved cursor has to be handed back with setTextCursor. The
// tests then send a key release or call SelezionaVoceElenco before they look at the selected
// entry.
void CaretFE(frmElenco& f, int posizione)
{
    QTextCursor c = f.Editor()->textCursor();
    c.setPosition(posizione);
    f.Editor()->setTextCursor(c);
}

// Only the release is sent, so the editor never moves the caret by itself: the test first puts it
// with CaretFE where the key press would have left it. sendEvent is synchronous, so the outcome
// can be checked on the next line.
void RilasciaFE(frmElenco& f, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyRelease, tasto, modificatori);
    QApplication::sendEvent(f.Editor(), &e);
}

} // namespace

TEST(FinestraElenco, VoceAlCursoreTastiEdElimina)
{
    std::unique_ptr<frmElenco> f(frmElenco::Esempio());
    // This copy of the text supplies the caret positions for the whole test. They hold until
    // "Elimina" is confirmed, because the steps before it move the selection and leave the text as
    // it is.
    const QString testo = f->Editor()->toPlainText();
    ASSERT_TRUE(
        testo.startsWith(Marche(QStringLiteral("@G@Tariffario Listino Valmorena 2024@G@\nArt. ED01.010   Mc"))));
    // A stored line break shows as one character and goes back to two for the print file.
    EXPECT_TRUE(testo.contains(QStringLiteral("2,00 m.\u21b5Comprese")));
    EXPECT_TRUE(
        f->TestoElenco().contains(QStringLiteral("2,00 m.") + QString(2, QChar(4)) + QStringLiteral("Comprese")));
    // The first entry is selected, its header line marked, "Elimina" named after it.
    EXPECT_EQ(f->Selezionata().codice, QStringLiteral("ED01.010"));
    EXPECT_EQ(f->Editor()->textCursor().selectedText(),
              QStringLiteral("Art. ED01.010   Mc") + Segno::Prezzo + QStringLiteral("6.85"));
    EXPECT_EQ(PulsanteFE(*f, "Command1(2)")->text(), QStringLiteral("&Elimina: ED01.010"));
    EXPECT_EQ(PulsanteFE(*f, "Command1(1)")->text(), QStringLiteral("Visualizza Tariffe e/o Aggiunge"));
    EXPECT_EQ(TariffaCorrente, QStringLiteral("Listino Valmorena 2024"));

    // Down (released on the line below the header) goes to the next entry; Ctrl+End selects
    // where the caret stands: the lump-sum part, which cannot be deleted.
    CaretFE(*f, int(testo.indexOf(QStringLiteral("Scavo di sbancamento"))) + 3);
    RilasciaFE(*f, Qt::Key_Down);
    EXPECT_EQ(f->Selezionata().codice, QStringLiteral("ED01.020"));
    // The length of the text is the last position a caret can take, just after the final
    // character, which is where Ctrl+End leaves it.
    CaretFE(*f, int(testo.size()));
    RilasciaFE(*f, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f->Selezionata().codice, QStringLiteral("C1"));
    EXPECT_TRUE(PulsanteFE(*f, "Command1(2)")->isHidden());
    // The part keeps its name apart from its amount in the print file.
    EXPECT_TRUE(RigheStampaElenco(f->TestoElenco(), QString(), ContestoElenco())
                    .contains(QString(Segno::Marcatore) + QStringLiteral("C1")));
    CaretFE(*f, int(testo.indexOf(QStringLiteral("Pozzetto"))));
    RilasciaFE(*f, Qt::Key_PageUp);
    EXPECT_EQ(f->Selezionata().codice, QStringLiteral("NP.001"));
    EXPECT_EQ(f->Selezionata().tariffa, QStringLiteral("Prezzi Interni"));
    // The button is hidden for this entry of "Prezzi Interni" as it was for the lump-sum part,
    // while for ED01.010 it carried the code of the entry.
    EXPECT_TRUE(PulsanteFE(*f, "Command1(2)")->isHidden());

    // "Elimina": No keeps it, Yes removes the entry from the text and from the list.
    CaretFE(*f, int(testo.indexOf(QStringLiteral("ED01.020"))));
    f->SelezionaVoceElenco();
    // The answers are used in order, one for each message box: the first click on "Elimina" gets
    // No and the second gets Yes.
    Prova().risposte << QMessageBox::No << QMessageBox::Yes;
    f->cmdElimina_Click();
    EXPECT_EQ(Prova().messaggi.at(0).testo, QStringLiteral("Si vuole davvero eliminare l'Articolo :  ED01.020"));
    EXPECT_TRUE(f->Editor()->toPlainText().contains(QStringLiteral("ED01.020")));
    EXPECT_EQ(f->Selezionata().codice, QStringLiteral("ED01.020"));
    f->cmdElimina_Click();
    EXPECT_FALSE(f->Editor()->toPlainText().contains(QStringLiteral("ED01.020")));
    EXPECT_TRUE(
        f->Editor()->toPlainText().startsWith(Marche(QStringLiteral("@G@Tariffario Listino Valmorena 2024@G@"))));
    // The model is checked as well as the text. The sample starts with three rows to browse, as
    // the next test counts, so one removal leaves two.
    EXPECT_EQ(f->Modello().RigheSfoglia().size(), 2);
}

TEST(FinestraElenco, SfogliaTariffeAggiungeAllaLista)
{
    std::unique_ptr<frmElenco> f(frmElenco::Esempio());
    // No SfogliaTariffe handler is set yet, and the button is disabled. The second window is
    // created once the handler exists, and its slot is called directly.
    ASSERT_FALSE(PulsanteFE(*f, "Command1(1)")->isEnabled());
    QList<RigaElenco> ricevute;
    QString modo;
    CollegatiElenco().SfogliaTariffe = [&](QWidget*, const QList<RigaElenco>& righe) {
        ricevute = righe;
        // The mode has to be recorded inside the handler: it is "elenco" only while the price
        // lists are open, and the check after the click finds it back at "computo".
        modo = ModoScambio;
        // The price-list window adds its article to the table it finds.
        TabellaVoci* voci = TabellaVociEsterna();
        voci->InserisceRiga(1, QString());
        voci->ImpostaCella(1, ColArticolo, QStringLiteral("ED01.005"));
        voci->ImpostaCella(1, ColTariffa, QStringLiteral("Listino Valmorena 2024"));
        voci->ImpostaCella(1, ColUnita, QStringLiteral("Mq"));
        voci->ImpostaCella(1, ColPrezzo, QStringLiteral("2.35"));
        voci->ImpostaCella(1, ColTesto, QStringLiteral("Regolarizzazione"));
    };
    std::unique_ptr<frmElenco> g(frmElenco::Esempio());
    g->cmdSfoglia_Click();
    // The handler holds references to local variables of this test and sits in a shared object, so
    // it is cleared before they go out of scope. Otherwise a later test could call it on dead
    // variables.
    CollegatiElenco() = CollegamentiElenco();
    // The list was stored before the handler inserted its row, so it still has the three entries
    // of the sample and not four.
    ASSERT_EQ(ricevute.size(), 3);
    EXPECT_EQ(ricevute.at(0).numero, QStringLiteral("1"));
    EXPECT_EQ(ricevute.at(0).codice, QStringLiteral("ED01.010"));
    EXPECT_EQ(modo, QStringLiteral("elenco"));
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    // The inserted row has become an entry of the text: article, unit and price on the header
    // line, with the price after its mark, and the description on the line below.
    EXPECT_TRUE(g->Editor()->toPlainText().contains(QStringLiteral("Art. ED01.005   Mq") + Segno::Prezzo
                                                    + QStringLiteral("2.35\nRegolarizzazione\n")));
}

TEST(FinestraElenco, OkScriveIlDocumentoEAnnullaNo)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    std::unique_ptr<frmElenco> f(frmElenco::Esempio());
    // The box must be ticked before "O.K.", because that click is what writes the document.
    f->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    f->cmdOK_Click();
    // An empty answer means the list was accepted, and "annulla" means it was not. The path in
    // Documento is filled only in the first case.
    EXPECT_EQ(f->Risposta(), QString());
    ASSERT_FALSE(f->Documento().isEmpty());
    const QByteArray rtf = LeggeByteProva(f->Documento());
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_TRUE(rtf.contains("{\\f1 ELENCO DEI PREZZI UNITARI IN BASE AI QUALI"));
    EXPECT_TRUE(rtf.contains("{\\f1\\charscalex75 ED01.010"));
    // "Senza Importi": no prices and no words.
    EXPECT_FALSE(rtf.contains("6,85"));
    EXPECT_FALSE(rtf.contains("sei/85"));

    std::unique_ptr<frmElenco> g(frmElenco::Esempio());
    // Escape goes to the window itself and as a key press, unlike the keys that move between
    // entries, which reach the editor on release.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(g.get(), &esc);
    EXPECT_EQ(g->Risposta(), QStringLiteral("annulla"));
    EXPECT_TRUE(g->Documento().isEmpty());

    // An empty list: "O.K." answers as "Annulla".
    ComputoElenco vuoto;
    frmElenco h(vuoto, ContestoElenco());
    // This window is never shown, so the test calls Costruisce itself before it looks at the
    // buttons.
    h.Costruisce();
    EXPECT_TRUE(PulsanteFE(h, "Command1(2)")->isHidden());
    h.cmdOK_Click();
    EXPECT_EQ(h.Risposta(), QStringLiteral("annulla"));
    EXPECT_TRUE(h.Documento().isEmpty());
}

TEST(FinestraElenco, AttoDiSottomissioneSenzaNuoviPrezzi)
{
    PercorsoFileStampa = CartellaProva() + QStringLiteral("/Temp/Stampa");
    ComputoElenco vuoto;
    bool atto = false;
    CollegatiElenco().AttoSottomissione = [&](QWidget*, Messaggi&) {
        atto = true;
        return QString();
    };
    frmElenco f(vuoto, ContestoElenco(), true);
    // The answer must be queued before show(), since the message comes up while the window is
    // being shown and its events are processed.
    Prova().risposte << QMessageBox::Ok;
    f.show();
    QApplication::processEvents();
    CollegatiElenco() = CollegamentiElenco();
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).titolo, QStringLiteral("RICHIESTA STAMPA ATTO di SOTTOMISSIONE"));
    // The act is written all the same, from an empty list.
    EXPECT_TRUE(atto);
    // Here an empty list still gives the accepted answer, whereas in the ordinary price list the
    // same empty list ends as "annulla".
    EXPECT_EQ(f.Risposta(), QString());
    EXPECT_FALSE(QFile::exists(PercorsoFileStampa));
}

// With VELMIRAN_SCHERMATE_DOCUMENTI set, the window is saved there at both screen sizes.
TEST(FinestraElenco, SiVedeNeiDueSchermi)
{
    std::unique_ptr<frmElenco> f(frmElenco::Esempio());
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE_DOCUMENTI");
    // The window is not resized: the two sizes are only limits. The smaller one decides, so the
    // window may be at most 1024 wide and 768 - 40 = 728 high.
    for (const QSize schermo : {QSize(1280, 800), QSize(1024, 768)}) {
        EXPECT_LE(f->width(), schermo.width());
        EXPECT_LE(f->height(), schermo.height() - 40);
        f->show();
        QApplication::processEvents();
        for (const char* nome : {"Command1(0)", "Command1(1)", "Command1(2)", "Command1(3)"}) {
            QPushButton* p = PulsanteFE(*f, nome);
            // The ampersand only marks the shortcut letter and is not drawn, so "&Elimina:
            // ED01.010" is measured as "Elimina: ED01.010", with 6 pixels to spare. text() returns
            // a copy, so the button keeps its ampersand.
            EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->text().remove(QLatin1Char('&'))) + 6) << nome;
        }
        if (!cartella.isEmpty())
            f->grab().save(
                QStringLiteral("%1/frmElenco-%2x%3.png").arg(cartella).arg(schermo.width()).arg(schermo.height()));
        f->hide();
    }
}

TEST(FinestraElenco, DalDialogoDeiDocumenti)
{
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/ElencoDialogo_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("2.00"),
           QStringLiteral("Scavo"));
    c.Misura(QStringLiteral("Sezione"), QString(), QStringLiteral("2.00"), QString(), QString(),
             QStringLiteral("2.00"));
    c.Apre();
    FrmDocumenti f;
    // The handlers are used in the order in which the dialogs open: the price-list window first,
    // then the print options. The cast to frmElenco relies on that order.
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmElenco"));
        auto& e = static_cast<frmElenco&>(d);
        e.Costruisce();
        e.cmdOK_Click();
        return e.result();
    });
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return 0;
    });
    f.cmdProgettuali_Click(1);
    const QString atti = CartellaProva() + QStringLiteral("/ElencoDialogo_Vlm/AttiDefinitivi/");
    EXPECT_TRUE(LeggeByteProva(atti + QStringLiteral("ElencoPrezziP01.Rtf")).contains("{\\f1\\charscalex75 A.1"));

    // The tender list opens a single dialog, so one handler is enough where the price list needed
    // two.
    Prova().dialoghi.append([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return 0;
    });
    f.cmdProgettuali_Click(7);
    EXPECT_TRUE(
        LeggeByteProva(atti + QStringLiteral("Progetto01_ListaGara.Rtf")).contains("{\\f1\\fs16\\charscalex85 A.1"));

    // The tender list is for a project only.
    f.Stato().tipo = QStringLiteral("variante");
    Prova().risposte << QMessageBox::Ok;
    f.cmdProgettuali_Click(7);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Questa procedura \u00e8 disponibile solamente per Computi di Progetto."));
    // No internal prices and no user tariff: no analyses document.
    Prova().risposte << QMessageBox::Ok;
    // The kind is still "variante" here, yet the message is about the missing analyses: this
    // command does not stop at the kind of computation.
    f.cmdProgettuali_Click(9);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il programma non ha rilevato Prezzi Interni o di Tariffe Utenti "
                             "per i quali siano state elaborate Analisi Prezzi."));
    // Slot 1 is emptied while c still exists, so that no later test finds there a pointer to a
    // computation that has been destroyed.
    AffidaComputo(1, nullptr);
}
