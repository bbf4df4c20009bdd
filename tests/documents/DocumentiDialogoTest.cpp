// The documents dialog: the names of the definitive copies, the enabling by bill kind, the
// option rules, and the bill written and offered from it.

#include "ComputiDocumenti.h"
#include "accounting/FileDatiGenerali.h"
#include "core/Cartelle.h"
#include "core/PostiComputo.h"
#include "core/TestataComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmCalendario.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/StatoDocumenti.h"
#include "supporto/InterfacciaProva.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(DocumentiDialogo, NomiDefinitivi)
{
    const QString sal = QStringLiteral("SAL_07");
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Sal, sal), QStringLiteral("SAL07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Registro, sal), QStringLiteral("Registro07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Certificato, sal), QStringLiteral("Certificato07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Libretto, sal), QStringLiteral("Libretto07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Sommario, sal), QStringLiteral("Sommario07.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::SalCapitoli, sal), QStringLiteral("SalCapitoli07.Rtf"));
    const QString p = QStringLiteral("Progetto01");
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::ElencoPrezzi, p), QStringLiteral("ElencoPrezziP01.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Analisi, p), QStringLiteral("Analisi_P01.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::ManodoperaCorpi, p), QStringLiteral("Progetto01_ManodoperaC.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Sospensione, p, 2), QStringLiteral("Sospensione02.Rtf"));
    EXPECT_EQ(NomeDefinitivo(DocumentoDefinitivo::Computo, p), QStringLiteral("Progetto01.Rtf"));
}

TEST(DocumentiDialogo, AbilitazioniERegoleDelleOpzioni)
{
    int scheda = -1;
    EXPECT_EQ(StatoDocumenti::SchedaIniziale(scheda, 3), 2);
    EXPECT_EQ(StatoDocumenti::SchedaIniziale(scheda, 3), 0);

    StatoDocumenti s;
    s.tipo = QStringLiteral("sal");
    s.sal = 2;
    s.contaSal = 3;
    // Not the last statement: no "S A L Ultimo" and no closing acts.
    EXPECT_FALSE(s.Visibile(QStringLiteral("chUltimo")));
    EXPECT_FALSE(s.Abilitato(QStringLiteral("cmdAtti(4)")));
    EXPECT_TRUE(s.Abilitato(QStringLiteral("cmdContabili(4)")));
    s.contaSal = 2;
    EXPECT_TRUE(s.Visibile(QStringLiteral("chFinale")));
    s.SpuntaUltimo(true);
    EXPECT_TRUE(s.Abilitato(QStringLiteral("cmdAtti(5)")));
    EXPECT_TRUE(s.Abilitato(QStringLiteral("cmdContabili(4)")));
    s.SpuntaFinale(true);
    EXPECT_FALSE(s.opzioni.ultimo);
    EXPECT_FALSE(s.Abilitato(QStringLiteral("cmdContabili(4)")));
    EXPECT_FALSE(s.Abilitato(QStringLiteral("cmdAtti(3)")));
    StatoDocumenti v;
    v.tipo = QStringLiteral("variante");
    EXPECT_TRUE(v.Abilitato(QStringLiteral("cmdAtti(3)")));
    EXPECT_FALSE(v.Abilitato(QStringLiteral("cmdContabili(2)")));
    EXPECT_FALSE(v.Abilitato(QStringLiteral("chPrezzoNetto")));
    v.massimoRibasso = true;
    EXPECT_TRUE(v.Abilitato(QStringLiteral("chPrezzoNetto")));

    // Price boxes: exactly one ticked, "Con Prezzi" when neither would be.
    v.SpuntaPrezzi(0, false);
    EXPECT_TRUE(v.opzioni.conPrezzi);
    v.SpuntaPrezzi(1, true);
    EXPECT_FALSE(v.opzioni.conPrezzi);
    v.SpuntaPrezzi(1, false);
    EXPECT_TRUE(v.opzioni.conPrezzi);
    v.SpuntaOmetteCodici(true);
    EXPECT_TRUE(v.opzioni.testoPadre);
    v.SpuntaTestoPadre(false);
    EXPECT_FALSE(v.opzioni.ometteCodici);
    // Text rows: down from 1 reads "TUTTO" with an empty last count; up on the last count from there gives 2.
    v.opzioni.primeRighe = QStringLiteral("1");
    v.RigheGiu(0);
    EXPECT_EQ(v.opzioni.primeRighe, QStringLiteral("TUTTO"));
    EXPECT_EQ(v.opzioni.ultimeRighe, QString());
    v.RigheSu(1);
    EXPECT_EQ(v.opzioni.primeRighe, QStringLiteral("2"));
    EXPECT_EQ(v.opzioni.ultimeRighe, QStringLiteral("1"));
}

TEST(DocumentiDialogo, IlComputoScrittoEOfferto)
{
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Dialogo_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("2.00"),
           QStringLiteral("Scavo"));
    c.Misura(QStringLiteral("Sezione"), QString(), QStringLiteral("2.00"), QString(), QString(),
             QStringLiteral("2.00"));
    c.Apre();
    SchedaDocumenti = -1;
    FrmDocumenti f;
    EXPECT_EQ(f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdContabili(2)"))->isEnabled());
    // Unticking "Con Prezzi" leaves it ticked.
    auto* con = f.findChild<QCheckBox*>(QStringLiteral("chConPrezzi(0)"));
    con->click();
    EXPECT_TRUE(con->isChecked());
    f.findChild<QPushButton*>(QStringLiteral("cmdGiu(0)"))->click();
    f.findChild<QPushButton*>(QStringLiteral("cmdGiu(0)"))->click();
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("TUTTO"));
    QString definitivo;
    Prova().dialoghi.append([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return 0;
    });
    f.cmdComp_Click();
    AffidaComputo(1, nullptr);
    EXPECT_TRUE(QFile::exists(CartellaProva() + QStringLiteral("/Dialogo_Vlm/AttiDefinitivi/Progetto01.Rtf")));
    ASSERT_EQ(Prova().apertiConShell.size(), 1);
    EXPECT_TRUE(Prova().apertiConShell.first().endsWith(QStringLiteral("AttiDefinitivi/Progetto01.Rtf")));
}

namespace {

// A bill whose second chapter refers to the quantity of item 1 with the quantity given.
MotoreComputo& ComputoConRiferimento(ComputoDocumenti& c, const QString& quantitaCopiata)
{
    c.Capitolo(QString(), QString(), QStringLiteral("Strutture"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("D.1"), QStringLiteral("m3"), QStringLiteral("100.00"), QStringLiteral("6.00"),
           QStringLiteral("Calcestruzzo"));
    c.Misura(QStringLiteral("Plinti"), QStringLiteral("6"), QStringLiteral("1.00"), QStringLiteral("1.00"),
             QStringLiteral("1.00"), QStringLiteral("6.00"));
    c.Capitolo(QString(), QString(), QStringLiteral("Casseri"), QStringLiteral("000002"));
    c.Voce(QStringLiteral("D.2"), QStringLiteral("m3"), QStringLiteral("50.00"), quantitaCopiata,
           QStringLiteral("Casseforme"));
    QString riferimento = QStringLiteral("*") + QChar(0x153);
    CampoRigoRiferimento(riferimento, QStringLiteral("n"), QStringLiteral("1"));
    CampoRigoRiferimento(riferimento, QStringLiteral("c"), QStringLiteral("1"));
    CampoRigoRiferimento(riferimento, QStringLiteral("q"), quantitaCopiata);
    c.Rigo(riferimento.trimmed(),
           {QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("="), quantitaCopiata});
    return c.Apre();
}

} // namespace

// The quantity check before the bill: a reference whose copied quantity is no longer its
// article's refuses the document and names the chapter; one up to date lets it go.
TEST(DocumentiDialogo, ControlloQuantitaPrimaDellaStampa)
{
    struct Caso {
        const char* nome;
        QString copiata;
        bool rifiutato;
    };
    for (const Caso& caso :
         {Caso{"aggiornato", QStringLiteral("6.00"), false}, Caso{"non aggiornato", QStringLiteral("5.00"), true}}) {
        ComputoDocumenti c(CartellaProva() + QStringLiteral("/Controllo_%1_Vlm/Progetto01").arg(caso.rifiutato));
        MotoreComputo& m = ComputoConRiferimento(c, caso.copiata);
        const QString esito = ControllaQuantitaPrimaDellaStampa(m);
        EXPECT_EQ(!esito.isEmpty(), caso.rifiutato) << caso.nome;
        if (caso.rifiutato) {
            EXPECT_TRUE(esito.contains(QStringLiteral("NON AGGIORNATE"))) << qPrintable(esito);
            EXPECT_TRUE(esito.contains(QStringLiteral("Capitolo interessato: N. 2\n"))) << qPrintable(esito);
        }
        // The check changes nothing in the bill.
        EXPECT_EQ(ControllaQuantitaPrimaDellaStampa(m), esito);
    }

    // From the dialog: the message, and neither a document nor an offer.
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/ControlloDialogo_Vlm/Progetto01"));
    ComputoConRiferimento(c, QStringLiteral("5.00"));
    FrmDocumenti f;
    Prova().risposte.append(QMessageBox::Ok);
    f.cmdComp_Click();
    AffidaComputo(1, nullptr);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Attenzione !!!")));
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
    EXPECT_TRUE(Prova().apertiConShell.isEmpty());
}

// "Importi NETTI", "Importi CON Incrementi" and chPrezzoNetto: forced for the book while its
// mode lasts, then put back as they were; a second save keeps the first values.
TEST(DocumentiDialogo, SalvaOpzioniImporti)
{
    ImportiNetti = false;
    ImportiConIncrementi = false;
    StatoDocumenti s;
    s.opzioni.prezzoNetto = true;
    s.SalvaOpzioniImporti(-1);
    EXPECT_TRUE(ImportiNetti);
    EXPECT_TRUE(ImportiConIncrementi);
    EXPECT_FALSE(s.opzioni.prezzoNetto);
    s.SalvaOpzioniImporti(-1);
    s.SalvaOpzioniImporti(0);
    EXPECT_FALSE(ImportiNetti);
    EXPECT_FALSE(ImportiConIncrementi);
    EXPECT_TRUE(s.opzioni.prezzoNetto);
    // Nothing saved: nothing put back.
    ImportiNetti = true;
    s.SalvaOpzioniImporti(0);
    EXPECT_TRUE(ImportiNetti);

    // In the dialog: the book's mode forces them, a tab change ends it and puts them back.
    ImportiNetti = false;
    ImportiConIncrementi = false;
    FrmDocumenti f;
    f.EntraLibretto();
    EXPECT_TRUE(ImportiNetti);
    EXPECT_TRUE(ImportiConIncrementi);
    EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("chPrezzoNetto"))->isEnabled());
    f.CambiaScheda(2);
    EXPECT_FALSE(ImportiNetti);
    EXPECT_FALSE(ImportiConIncrementi);
    f.EntraLibretto();
    f.done(QDialog::Accepted);
    EXPECT_FALSE(ImportiNetti);
}

// The dates of the dialog: the picker on the statement's date and on the completion date; the
// labels mark the bill changed; a read-only bill refuses; the completion date reaches "0_dgl"
// when the dialog closes.
TEST(DocumentiDialogo, DateDelDocumento)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Date_Vlm");
    ComputoDocumenti c(cartella + QStringLiteral("/SAL_02"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("1.00"),
           QStringLiteral("Scavo"));
    c.Misura(QStringLiteral("Sezione"), QString(), QStringLiteral("1.00"), QString(), QString(),
             QStringLiteral("1.00"));
    c.Apre();
    SalCorrente = 2;
    DataSal = QStringLiteral("01/03/2024");
    DataUltimazione.clear();
    StatiComputo(1).Modificato = 0;
    auto scegli = [](const QString& data) {
        Prova().dialoghi.append([data](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmCalendario"));
            static_cast<frmCalendario&>(d).ImpostaData(data);
            return int(QDialog::Accepted);
        });
    };
    auto clic = [](QWidget* w) {
        const QPointF p(2, 2);
        QMouseEvent premuto(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(w, &premuto);
        QApplication::sendEvent(w, &rilasciato);
    };
    {
        FrmDocumenti f;
        auto* txt = f.findChild<QLineEdit*>(QStringLiteral("txtDataSal"));
        EXPECT_EQ(txt->text(), QStringLiteral("01/03/2024"));
        scegli(QStringLiteral("15/03/2024"));
        clic(txt);
        EXPECT_EQ(DataSal, QStringLiteral("15/03/2024"));
        EXPECT_EQ(txt->text(), QStringLiteral("15/03/2024"));
        EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Label1"))->text().contains(QStringLiteral("15/03/2024")));
        EXPECT_EQ(StatiComputo(1).Modificato, 0);
        // The label marks the bill changed even when the picker is cancelled.
        Prova().dialoghi.append([](QDialog&) { return int(QDialog::Rejected); });
        clic(f.findChild<QLabel*>(QStringLiteral("Label16")));
        EXPECT_EQ(DataSal, QStringLiteral("15/03/2024"));
        EXPECT_EQ(StatiComputo(1).Modificato, -1);
        // The completion date: only for the last statement marked last or final.
        auto* ultimazione = f.findChild<QLabel*>(QStringLiteral("lbUltimazione"));
        EXPECT_FALSE(ultimazione->isEnabled());
        f.Stato().contaSal = 2;
        f.Stato().SpuntaUltimo(true);
        f.Aggiorna();
        ASSERT_TRUE(ultimazione->isEnabled());
        scegli(QStringLiteral("30/04/2024"));
        clic(ultimazione);
        EXPECT_EQ(DataUltimazione, QStringLiteral("30/04/2024"));
        EXPECT_EQ(ultimazione->text(), QStringLiteral("30/04/2024"));
        f.done(QDialog::Accepted);
    }
    FileDatiGenerali dgl;
    ASSERT_TRUE(LeggeFileDatiGenerali(cartella, dgl));
    EXPECT_EQ(dgl.DataUltimazione, QStringLiteral("30/04/2024"));
    {
        // Read-only: refused, no picker.
        PercorsoCorrente = cartella + QStringLiteral("/SAL_02") + SuffissoSoloLettura;
        FrmDocumenti f;
        Prova().risposte.append(QMessageBox::Ok);
        clic(f.findChild<QLineEdit*>(QStringLiteral("txtDataSal")));
        EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile modificare per un Computo in Solo Lettura"));
        EXPECT_EQ(DataSal, QStringLiteral("15/03/2024"));
        PercorsoCorrente = cartella + QStringLiteral("/SAL_02");
    }
    SalCorrente = 0;
    DataSal.clear();
    DataUltimazione.clear();
    AffidaComputo(1, nullptr);
}

// The help buttons: the guide at its topics, the notes in the common message box.
TEST(DocumentiDialogo, Aiuti)
{
    // The guide comes with the program folder.
    ASSERT_TRUE(PreparaCartellaProgramma());
    FrmDocumenti f;
    struct Caso {
        const char* pulsante;
        const char* finestra;
        QString contiene;
    };
    const QList<Caso> casi = {
        {"cmdHelp(0)", "frmGuida", QString()},
        {"cmdHelp(2)", "frmGuida", QString()},
        {"cmdHelp(1)", "frmSoloHelp", QStringLiteral("https://")},
        {"cmdHelp(3)", "frmSoloHelp", QStringLiteral("Riferimento alla pagina del Libretto delle Misure")},
    };
    for (const Caso& caso : casi) {
        QString testo;
        Prova().dialoghi.append([&](QDialog& d) {
            if (auto* t = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1")))
                testo = t->toPlainText();
            return int(QDialog::Rejected);
        });
        f.findChild<QPushButton*>(QString::fromLatin1(caso.pulsante))->click();
        ASSERT_FALSE(Prova().dialoghiMostrati.isEmpty()) << caso.pulsante;
        EXPECT_EQ(Prova().dialoghiMostrati.last(), QString::fromLatin1(caso.finestra)) << caso.pulsante;
        EXPECT_TRUE(testo.contains(caso.contiene)) << caso.pulsante << ": " << qPrintable(testo);
    }
    Prova().dialoghi.append([](QDialog&) { return int(QDialog::Rejected); });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&f, &f1);
    EXPECT_EQ(Prova().dialoghiMostrati,
              (QStringList{QStringLiteral("frmGuida"), QStringLiteral("frmGuida"), QStringLiteral("frmSoloHelp"),
                           QStringLiteral("frmSoloHelp"), QStringLiteral("frmGuida")}));
}

// Every tab of the dialog fits the smaller screens with nothing cut: the dialog's own size
// is within 1024 × 768 and every control shown gets at least the size it needs. With
// VELMIRAN_SCHERMATE_DOCUMENTI set, the tabs are saved there as PNGs for a look.
TEST(DocumentiDialogo, SchedeSenzaTagli)
{
    SalCorrente = 1;
    FrmDocumenti f;
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE_DOCUMENTI");
    for (const QSize schermo : {QSize(1280, 800), QSize(1024, 768)}) {
        const QSize dimensione = f.sizeHint().expandedTo(f.minimumSizeHint());
        EXPECT_LE(dimensione.width(), schermo.width());
        EXPECT_LE(dimensione.height(), schermo.height() - 40);
        f.resize(dimensione.boundedTo(schermo));
        auto* schede = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int t = 0; t < schede->count(); ++t) {
            f.CambiaScheda(t);
            f.show();
            QApplication::processEvents();
            for (QWidget* w : schede->widget(t)->findChildren<QWidget*>()) {
                if (!w->isVisible() || w->inherits("QGroupBox") || w->inherits("QLineEdit"))
                    continue;
                // A push button needs its text, not the style's least width.
                int larghezza = w->minimumSizeHint().width();
                if (auto* p = qobject_cast<QPushButton*>(w)) {
                    larghezza = 0;
                    for (const QString& riga : p->text().split(QLatin1Char('\n')))
                        larghezza = std::max(larghezza, p->fontMetrics().horizontalAdvance(riga) + 6);
                }
                EXPECT_GE(w->width(), larghezza) << qPrintable(w->objectName()) << " scheda " << t;
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << qPrintable(w->objectName()) << " scheda " << t;
            }
            if (!cartella.isEmpty())
                f.grab().save(QStringLiteral("%1/FrmDocumenti-%2x%3-%4.png")
                                  .arg(cartella)
                                  .arg(schermo.width())
                                  .arg(schermo.height())
                                  .arg(t));
        }
        f.hide();
    }
    SalCorrente = 0;
}
