#include "SupportoFinestra.h"
#include "core/ComputiRecenti.h"
#include "core/finestre/Finestre.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/SalvaConNome.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

QPushButton* Numerato(frmMDI& f, int i)
{
    return f.findChild<QPushButton*>(QStringLiteral("cmdAperti(%1)").arg(i));
}

void RilascioMouse(QWidget* w)
{
    QMouseEvent rilascio(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(w, &rilascio);
}

} // namespace

TEST(Apertura, DalGestoreFileODalleVociRecenti)
{
    CartelleAvvio cartelle("apre");
    const QString scuola = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"));
    ScriveFileProva(scuola, RigheComputoProva());
    auto f = AvviaFinestraPrincipale();
    Servizi().MostraFinestraComputo = nullptr;
    f->AggiornaCollegamenti();

    // Without the worksheet window a recent request cannot open and does not linger in the
    // mode word.
    ModoScambio = Modo::Recente;
    f->mnuFApre_Click();
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));

    // The file manager is reached all the same; a bill chosen there is not opened, and the
    // user is told why.
    QString scelta;
    Servizi().MostraGestioneFile = [&] {
        EXPECT_EQ(ModoScambio, QStringLiteral("apre"));
        ModoScambio = scelta;
    };
    f->AggiornaCollegamenti();
    EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("mnuFApre"))->isEnabled());
    scelta = scuola;
    Prova().risposte << QMessageBox::Ok;
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi[0].testo.contains(QStringLiteral("non può ancora essere aperto")));
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_EQ(SlotCorrente, 0);
    EXPECT_FALSE(f->findChild<QAction*>(QStringLiteral("mnuFSalva"))->isVisible());
    EXPECT_TRUE(ElencoComputiRecenti.isEmpty());
    // Left without a choice: nothing to say.
    scelta.clear();
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    EXPECT_EQ(Prova().messaggi.size(), 1);

    QStringList mostrati;
    Servizi().MostraFinestraComputo = [&](int slot) { mostrati << QStringLiteral("%1|").arg(slot) + PercorsoCorrente; };
    scelta.clear();
    Servizi().MostraGestioneFile = [&] { ModoScambio = scelta; };
    f->AggiornaCollegamenti();
    EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("mnuFApre"))->isEnabled());

    // The file manager left without a choice: nothing opens, the start screen stays.
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    EXPECT_TRUE(mostrati.isEmpty());
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_FALSE(f->findChild<QAction*>(QStringLiteral("mnuFSalva"))->isVisible());
    EXPECT_TRUE(ElencoComputiRecenti.isEmpty());

    // A bill chosen: its window shows it in slot 1, it heads the recent list, the bill menus appear.
    scelta = scuola;
    f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    EXPECT_EQ(mostrati, QStringList({QStringLiteral("1|") + scuola}));
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(ElencoComputiRecenti.value(0), scuola);
    EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("mnuFSalva"))->isVisible());
    EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("mnuFSalva"))->isEnabled());
    EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("mnuRecentFile(1)"))->data().toString(), scuola);
    Servizi().MostraGestioneFile = nullptr;
}

TEST(Apertura, InModalitaParcellaIlComputoESoloLettura)
{
    CartelleAvvio cartelle("apreparcella");
    const QString scuola = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"));
    ScriveFileProva(scuola, RigheComputoProva());
    auto f = AvviaFinestraPrincipale({QStringLiteral("PerParcella")});
    int mostrati = 0;
    Servizi().MostraFinestraComputo = [&](int) { ++mostrati; };
    f->AggiornaCollegamenti();
    f->MostraRecenti({scuola});

    f->mnuRecentFile_Click(1);
    // The only bill of the run opens without a question, as slot 1, but nothing of it may be saved.
    EXPECT_EQ(mostrati, 1);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, scuola + SuffissoSoloLettura);
    EXPECT_EQ(DidascaliaComputo(1), scuola + SuffissoSoloLettura);
    EXPECT_TRUE(ComputoInSolaLettura());
    EXPECT_EQ(ElencoComputiRecenti.value(0), scuola);
}

TEST(Apertura, PulsantiNumeratiDeiComputiAperti)
{
    CartelleAvvio cartelle("pulsantiaperti");
    auto f = AvviaFinestraPrincipale();
    f->show();
    f->AttivaPulsanti(false);
    auto* primo = new FoglioFinto;
    auto* secondo = new FoglioFinto;
    f->AreaDocumenti()->addSubWindow(primo)->show();
    f->AreaDocumenti()->addSubWindow(secondo)->show();
    FinestreComputo(1) = primo;
    AffidaComputo(1, primo->computo);
    StatiComputo(1).Libero = 0;
    ImpostaDidascaliaComputo(1, cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")));
    SlotCorrente = 1;
    auto* meCaption = f->findChild<QLabel*>(QStringLiteral("meCaption"));

    // One bill: no numbered button, and the title explains itself.
    DisponeIcone();
    EXPECT_TRUE(Numerato(*f, 1)->isHidden());
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("Text1"))->isHidden());
    Prova().risposte = {QMessageBox::Ok};
    RilascioMouse(meCaption);
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("    Questo è il percorso dell'unico Computo aperto dall'utente.")));
    EXPECT_EQ(primo->chiamate, QStringList({QStringLiteral("Salvarigo(-1)")}));

    // Two bills: a button each, the title after the last one.
    const int slot = NuovoPosto();
    FinestreComputo(slot) = secondo;
    AffidaComputo(slot, secondo->computo);
    DisponeIcone();
    EXPECT_FALSE(Numerato(*f, 1)->isHidden());
    EXPECT_FALSE(Numerato(*f, 2)->isHidden());
    EXPECT_TRUE(Numerato(*f, 3)->isHidden());
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("Text1"))->isHidden());
    EXPECT_GT(meCaption->x(), Numerato(*f, 2)->geometry().right());

    // A button brings its bill to the front and is the one disabled.
    Numerato(*f, 1)->click();
    EXPECT_EQ(f->AreaDocumenti()->activeSubWindow()->widget(), primo);
    EXPECT_FALSE(Numerato(*f, 1)->isEnabled());
    EXPECT_TRUE(Numerato(*f, 2)->isEnabled());
    // The title shows the open bills in turn, the first after the last.
    RilascioMouse(meCaption);
    EXPECT_EQ(f->AreaDocumenti()->activeSubWindow()->widget(), secondo);
    EXPECT_FALSE(Numerato(*f, 2)->isEnabled());
    RilascioMouse(meCaption);
    EXPECT_EQ(f->AreaDocumenti()->activeSubWindow()->widget(), primo);
}

TEST(Apertura, ChiudeIlComputoMostrato)
{
    CartelleAvvio cartelle("chiude");
    auto f = AvviaFinestraPrincipale();
    auto* chiude = f->findChild<QPushButton*>(QStringLiteral("unLoadMe"));
    const QString scuola = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"));
    std::unique_ptr<FoglioFinto> attivo(MostraComputoFinto(scuola));
    attivo->show();
    StatiComputo(1).Modificato = -1;
    const int altro = NuovoPosto();

    // A read-only bill is open beside it: refused before any question, so that no answer is
    // spent on a close that cannot happen; the changes stay marked unsaved.
    Prova().risposte = {QMessageBox::Ok};
    chiude->click();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Prina di chiudere il computo attivo")));
    EXPECT_FALSE(attivo->chiamate.contains(QStringLiteral("SalvaComputo")));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_TRUE(attivo->isVisible());
    StatiComputo(altro).Libero = -1;

    // Cancel: nothing saved, nothing closed.
    Prova().risposte = {QMessageBox::Cancel};
    chiude->click();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il Computo  « ") + scuola
                  + QStringLiteral(" »  è stato modificato.\nSalvare le modifiche apportate ?"));
    EXPECT_FALSE(attivo->chiamate.contains(QStringLiteral("SalvaComputo")));
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_TRUE(attivo->isVisible());

    // A save that fails keeps the bill open with its changes.
    attivo->salvaRiesce = false;
    Prova().risposte = {QMessageBox::Yes};
    chiude->click();
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    EXPECT_TRUE(attivo->isVisible());

    // Saved, it goes.
    attivo->salvaRiesce = true;
    Prova().risposte = {QMessageBox::Yes};
    chiude->click();
    EXPECT_TRUE(attivo->chiamate.contains(QStringLiteral("SalvaComputo")));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    EXPECT_FALSE(attivo->isVisible());
}

TEST(SalvaConNome, PrimoNumeroLibero)
{
    struct Caso {
        QStringList nomi;
        const char* tipo;
        const char* attesa;
    } casi[] = {
        {{"Progetto01", "Progetto02", "Progetto04"}, "progetto", "Progetto03"},
        {{"Progetto02", "Progetto01"}, "progetto", "Progetto03"},
        {{"Progetto02", "Progetto03", "Progetto02_Prz"}, "progetto", "Progetto01"},
        // Other kinds and companions do not count; the letter case of the folder stays.
        {{"variante01", "Progetto01", "SAL_01", "Variante02_Prz"}, "variante", "variante02"},
        // A stray name without a number is not bill 0: the proposal never falls on a bill.
        {{"Progetto01", "ProgettoXX"}, "progetto", "Progetto02"},
        {{"ProgettoBK"}, "progetto", "Progetto01"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PropostaDaNomi(c.nomi, QString::fromLatin1(c.tipo)), QString::fromLatin1(c.attesa))
            << c.nomi.join(QLatin1Char(',')).toStdString();
}

TEST(SalvaConNome, DalMenuFile)
{
    CartelleAvvio cartelle("salvacome");
    for (const char* nome : {"Progetto01", "Progetto02", "Progetto04", "SAL_01"})
        ScriveFileProva(cartelle.Dati(QStringLiteral("Scuola_Vlm/") + QString::fromLatin1(nome)),
                        {QStringLiteral("x")});
    auto f = AvviaFinestraPrincipale();
    const QString progetto = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto02"));
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(progetto));
    f->AttivaComandi(QStringLiteral("MDI"), true);
    auto* file = f->findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* salvaCome = f->findChild<QAction*>(QStringLiteral("mnuSalvaCome"));

    // Opening the File menu proposes the first free number; the save goes there.
    emit file->aboutToShow();
    EXPECT_EQ(salvaCome->text(), QStringLiteral("Salva come: Progetto03"));
    salvaCome->trigger();
    const QString nuovo = cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto03"));
    EXPECT_EQ(PercorsoCorrente, nuovo);
    EXPECT_EQ(DidascaliaComputo(1), nuovo);
    EXPECT_EQ(ElencoComputiRecenti.value(0), nuovo);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("meCaption"))->text(), nuovo);

    // A save that fails keeps the old name.
    foglio->salvaRiesce = false;
    PercorsoCorrente = progetto;
    ImpostaDidascaliaComputo(1, progetto);
    salvaCome->trigger();
    EXPECT_EQ(PercorsoCorrente, progetto);
    EXPECT_EQ(DidascaliaComputo(1), progetto);

    // A progress statement is never saved under another name.
    SalCorrente = 1;
    emit file->aboutToShow();
    EXPECT_EQ(salvaCome->text(), QStringLiteral("Salva come: "));
    foglio->chiamate.clear();
    Prova().risposte = {QMessageBox::Ok};
    salvaCome->trigger();
    EXPECT_TRUE(
        Prova().UltimoMessaggio().startsWith(QStringLiteral("Il salva Come non è consentito per i computi SAL.")));
    EXPECT_FALSE(foglio->chiamate.contains(QStringLiteral("SalvaComputo")));
}
