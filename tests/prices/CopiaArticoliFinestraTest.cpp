// Copying articles into the user's archives through the price-list window, over the sample
// tariffs the program ships: into the open work's internal prices (after Pft012, and into an
// archive holding only the example article), into a user tariff with the sources switched to
// the analysis archives and back, the commands refused outside the user's archives.

#include "SupportoArchivi.h"
#include "SupportoPrezzi.h"

#include "core/Cartelle.h"
#include "core/finestre/ListaBreve.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/CopiaArticoli.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString TariffaLavoriPropri = QString::fromUtf8("§Lavori Propri");

// A program folder holding the shipped sample tariffs, with two articles ED03 lacks (one in
// "%", one without unit), and a work folder whose bill is open in slot 1.
class ProgrammaSpedito {
public:
    explicit ProgrammaSpedito(const QString& nome)
        : cartella(CartellaProva() + QLatin1Char('/') + nome)
        , lavoro(cartella + QStringLiteral("/Lavori/Copia_Vlm"))
        , vecchio_(qgetenv("VELMIRAN_PROGRAMMA"))
    {
        QDir(cartella).removeRecursively();
        qputenv("VELMIRAN_PROGRAMMA", cartella.toLocal8Bit());
        QString errore;
        EXPECT_TRUE(PreparaCartellaProgramma(&errore)) << errore.toStdString();
        const QString ed03 = cartella + QStringLiteral("/Prezzari/") + ListinoEsempio + QStringLiteral("/ED03");
        ScriveByteProva(ed03,
                        LeggeByteProva(ed03)
                            + B("Art. ED03.070 %|5.00\nMaggiorazione per lavori in quota.\n<>\n\n"
                                "Art. ED03.080|\nVoce di solo riferimento per le finiture.\n<>\n\n"));
        ScriveByteProva(lavoro + QStringLiteral("/Progetto01"), B("progetto\n"));
        PercorsoCorrente = lavoro + QStringLiteral("/Progetto01");
        SlotCorrente = 1;
        SalCorrente = 0;
        ColorePrezzari = 15; // the pane white, as the settings file has it
        TariffeLavoro.Ridimensiona(3);
        const QStringList nomi = {ListinoEsempio, QStringLiteral("Prezzi Collerosso 2023"), TariffaLavoriPropri};
        for (int slot : {0, 1}) {
            for (int i = 0; i < 3; ++i) {
                TariffeLavoro(0, i + 1, slot) = QStringLiteral("Euro");
                TariffeLavoro(1, i + 1, slot) = nomi.at(i);
                TariffeLavoro(2, i + 1, slot) = i == 0 ? QStringLiteral("10.000") : QStringLiteral("0.000");
                TariffeLavoro(3, i + 1, slot) = QStringLiteral("0.000");
            }
        }
        DimenticaArchiviPrelevati();
    }
    ~ProgrammaSpedito() { qputenv("VELMIRAN_PROGRAMMA", vecchio_); }
    ProgrammaSpedito(const ProgrammaSpedito&) = delete;
    ProgrammaSpedito& operator=(const ProgrammaSpedito&) = delete;

    QString Interni() const { return lavoro + QStringLiteral("/0_In1"); }

    QString cartella;
    QString lavoro;

private:
    QByteArray vecchio_;
};

QString InterniFinoA(int ultimo)
{
    QString t;
    for (int i = 1; i <= ultimo; ++i)
        t += QStringLiteral("Art. Pft%1 Mq").arg(i, 3, 10, QLatin1Char('0')) + Marcatori::Prezzo
            + QStringLiteral("%1.00/%1.00\r\nPrezzo interno %1\r\n").arg(i) + Marcatori::ApreIncidenze
            + Marcatori::ChiudeIncidenze + QStringLiteral("\r\n");
    return t + QStringLiteral("\r\n");
}

int RigaDellaGriglia(Griglia* g, const QString& testo)
{
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 0).trimmed() == testo)
            return r;
    }
    return -1;
}

// The article of the group, selected as the user clicks it in the code list.
void Scegli(frmPrezzi& p, const QString& archivio, const QString& gruppo, const QString& codice)
{
    auto* archivi = p.findChild<ListaBreve*>(QStringLiteral("FGrid2"));
    if (!archivio.isEmpty()) {
        ASSERT_GT(RigaDellaGriglia(archivi, archivio), 0) << archivio.toStdString();
        p.SelezionaArchivio(RigaDellaGriglia(archivi, archivio));
    }
    if (!gruppo.isEmpty()) {
        auto* gruppi = p.findChild<ListaBreve*>(QStringLiteral("FGrid1"));
        ASSERT_GT(RigaDellaGriglia(gruppi, gruppo), 0) << gruppo.toStdString();
        p.SelezionaGruppo(RigaDellaGriglia(gruppi, gruppo));
    }
    ASSERT_GE(p.Pannello().RigaDelCodice(codice), 0) << codice.toStdString();
    p.SelezionaCodice(p.Pannello().RigaDelCodice(codice));
}

QStringList CodiciCopiati(const frmPrezzi& p)
{
    QStringList c;
    for (const RigaCopiata& r : p.ArticoliCopiati().Righe())
        c << r.Sorgente() + QStringLiteral(": ") + r.codice + QLatin1Char(' ') + r.unitaPrezzo;
    return c;
}

void Schermata(frmPrezzi& w, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    w.show();
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        w.resize(misura);
        w.layout()->activate();
        QApplication::processEvents();
        // The panel widens nothing: the window keeps to the screen, the archive text readable.
        EXPECT_LE(w.width(), misura.width());
        auto* testo = w.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
        EXPECT_GE(testo->height(), 8 * testo->fontMetrics().height()) << misura.width();
        auto* pannello = w.findChild<QFrame*>(QStringLiteral("PannelloOperazione"));
        // The whole panel inside the window, its list and commands whole.
        const QRect r(pannello->mapTo(&w, QPoint(0, 0)), pannello->size());
        EXPECT_TRUE(w.rect().contains(r)) << misura.width();
        for (const char* controllo :
             {"ListaArticoliCopiati", "cmdAggiunge(3)", "cmdAggiunge(4)", "Check2", "cmdOkRif"}) {
            auto* c = w.findChild<QWidget*>(QString::fromLatin1(controllo));
            EXPECT_TRUE(c->isVisibleTo(&w)) << controllo;
            EXPECT_GE(c->width(), c->minimumSizeHint().width()) << controllo << " " << misura.width();
            EXPECT_TRUE(w.rect().contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size()))) << controllo;
        }
        EXPECT_TRUE(w.grab().save(
            cartella + QStringLiteral("/%1-%2x%3.png").arg(nome).arg(misura.width()).arg(misura.height())));
    }
}

std::unique_ptr<frmPrezzi> ApreInterniDelComputo()
{
    ModoScambio = QStringLiteral("computo");
    TariffaCorrente = Archivi::PrezziInterni;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    auto p = std::make_unique<frmPrezzi>();
    ContestoPrezzi c;
    c.slot = 1;
    c.modificabile = true;
    p->Apre(c);
    return p;
}

} // namespace

TEST(CopiaArticoliFinestra, TreArticoliNeiPrezziInterniDopoPft012)
{
    ProgrammaSpedito programma("copia-interni");
    ScriveByteProva(programma.Interni(), ACp1252(InterniFinoA(12)));
    auto p = ApreInterniDelComputo();
    ASSERT_EQ(p->Pannello().Articoli(), 12);
    p->SelezionaCodice(4);
    // The copy's list is built when the first copy starts, between the instructions and the
    // panel's buttons.
    EXPECT_EQ(p->findChild<QWidget*>(QStringLiteral("fraCopia")), nullptr);
    p->AvviaCopiatura();
    ASSERT_TRUE(p->InCopiatura());
    auto* operazione = p->findChild<QFrame*>(QStringLiteral("PannelloOperazione"));
    EXPECT_TRUE(operazione->isVisibleTo(p.get()));
    QStringList ordine;
    for (int i = 0; i < operazione->layout()->count(); ++i) {
        QLayoutItem* elemento = operazione->layout()->itemAt(i);
        ordine << (elemento->widget() ? elemento->widget()->objectName() : QStringLiteral("pulsanti"));
    }
    EXPECT_EQ(ordine, QStringList({"lblTitoloPannello", "lblIstruzioni", "lblDestinazione", "fraCopia", "pulsanti"}));
    EXPECT_TRUE(p->findChild<QWidget*>(QStringLiteral("fraCopia"))->isVisibleTo(p.get()));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lblTitoloPannello"))->text(), MessaggiCopia::Titolo);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lblDestinazione"))->text(),
              QStringLiteral("\"Prezzi Interni\" del Lavoro Corrente"));
    EXPECT_TRUE(p->findChild<QLabel*>(QStringLiteral("lblIstruzioni"))
                    ->text()
                    .startsWith(QStringLiteral("Gli ARTICOLI da COPIARE vengono aggiunti nei\n\n\n")));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->text(), "Carica ANALISI e INTERNI");
    EXPECT_TRUE(p->findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());
    // The sources stay open to choice; "NP da Tariffe" is out of sight.
    auto* archivi = p->findChild<ListaBreve*>(QStringLiteral("FGrid2"));
    EXPECT_TRUE(archivi->isEnabled());
    EXPECT_EQ(archivi->RowHeight(1), 0);

    // Two articles of a group shown with the tariff's 10 % increment, one of another group;
    // a "%" article is refused with its message and leaves the list as it was.
    Scegli(*p, ListinoEsempio, QStringLiteral("ED03"), QStringLiteral("ED03.010"));
    p->CopiaArticoli(false);
    Scegli(*p, QString(), QString(), QStringLiteral("ED03.070"));
    Prova().risposte.append(QMessageBox::Ok);
    p->CopiaArticoli(false);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCopia::Percentuale);
    Scegli(*p, QString(), QString(), QStringLiteral("ED03.020"));
    p->CopiaArticoli(false);
    Scegli(*p, QString(), QStringLiteral("ED01^100"), QStringLiteral("ED01.050"));
    p->CopiaArticoli(false);
    EXPECT_EQ(CodiciCopiati(*p),
              QStringList({ListinoEsempio + T(": ED03.010 Mq|21.78"), ListinoEsempio + T(": ED03.020 Mq|25.74"),
                           ListinoEsempio + T(": ED01.050 Mq|2.59")}));
    // The source article keeps its selection and the pane its text.
    EXPECT_EQ(IntestazioneSemplice(p->RigCod), T("Art. ED01.050 Mq|2.35"));
    EXPECT_TRUE(p->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"))->isVisibleTo(p.get()));
    Schermata(*p, QStringLiteral("copia-articoli"));

    // O.K. without saving: the target shown again with the three articles appended.
    Prova().risposte.append(QMessageBox::No);
    p->cmdOkRif_Click();
    EXPECT_EQ(Prova().messaggi.last().testo, MessaggiCopia::Salvare);
    EXPECT_FALSE(p->InCopiatura());
    EXPECT_FALSE(p->findChild<QFrame*>(QStringLiteral("PannelloOperazione"))->isVisibleTo(p.get()));
    EXPECT_EQ(TariffaCorrente, Archivi::PrezziInterni);
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "0_In1");
    QStringList attesi;
    for (int i = 1; i <= 15; ++i)
        attesi << QStringLiteral("Pft%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(p->Pannello().Codici(), attesi);
    const QString& testo = p->Pannello().Testo();
    const int pft013 = int(testo.indexOf(QStringLiteral("Art. Pft013")));
    ASSERT_GT(pft013, 0);
    EXPECT_TRUE(testo.mid(pft013).startsWith(T("Art. Pft013 Mq|21.78/21.78\nListino Valmorena 2024, Art. ED03.010\n"
                                               "Intonaco civile")))
        << testo.mid(pft013, 200).toStdString();
    EXPECT_TRUE(testo.contains(T("\nArt. Pft015 Mq|2.59/2.59\nListino Valmorena 2024, Art. ED01.050\n")));
    // The old articles stand as they were, one line break before the first copy.
    EXPECT_EQ(testo.left(pft013), InterniFinoA(12).chopped(2));
    // Nothing written yet: the file still holds twelve articles.
    EXPECT_EQ(LeggeByteProva(programma.Interni()), ACp1252(InterniFinoA(12)));

    // A second copy, and a third one cancelled, keep the copies not yet saved.
    p->AvviaCopiatura();
    Scegli(*p, ListinoEsempio, QStringLiteral("ED03"), QStringLiteral("ED03.030"));
    p->CopiaArticoli(false);
    Prova().risposte.append(QMessageBox::No);
    p->cmdOkRif_Click();
    p->AvviaCopiatura();
    p->cmdAnnulla_Click();
    attesi << QStringLiteral("Pft016");
    EXPECT_EQ(p->Pannello().Codici(), attesi);
    EXPECT_TRUE(
        p->Pannello().Testo().contains(T("\nArt. Pft016 Mq|12.32/12.32\nListino Valmorena 2024, Art. ED03.030\n")));

    // Yes saves the target: read back, the file holds every copy the pane shows.
    p->AvviaCopiatura();
    Scegli(*p, ListinoEsempio, QStringLiteral("ED03"), QStringLiteral("ED03.010"));
    p->CopiaArticoli(false);
    Prova().risposte.append(QMessageBox::Yes);
    p->cmdOkRif_Click();
    EXPECT_EQ(p->Pannello().Articoli(), 17);
    EXPECT_EQ(Riletto(programma.Interni()), p->Pannello().Testo());
}

TEST(CopiaArticoliFinestra, CopiaTuttiNellArchivioConSoloEsempio)
{
    ProgrammaSpedito programma("copia-tutti");
    ScriveByteProva(programma.Interni(), ACp1252(BloccoArticoloEsempio(false) + QStringLiteral("\r\n")));
    auto p = ApreInterniDelComputo();
    ASSERT_EQ(p->Pannello().Articoli(), 1);
    p->AvviaCopiatura();
    // The target's own example article cannot be copied.
    Prova().risposte.append(QMessageBox::Ok);
    p->CopiaArticoli(false);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCopia::Esempio);
    EXPECT_TRUE(p->ArticoliCopiati().Vuota());
    Scegli(*p, ListinoEsempio, QStringLiteral("ED03"), QStringLiteral("ED03.040"));
    // Every usable article of the group; the "%" one and the one without unit silently left out
    // (an unexpected message would fail the test).
    p->CopiaArticoli(true);
    ASSERT_EQ(p->ArticoliCopiati().Righe().size(), 6);
    EXPECT_EQ(p->ArticoliCopiati().Righe().last().codice, "ED03.060");
    EXPECT_EQ(IntestazioneSemplice(p->RigCod), T("Art. ED03.040 Mq|6.40"));
    // Moving and removing rows: the order of the list is the order of the new codes.
    p->SpostaCopiato(true);
    EXPECT_EQ(p->ArticoliCopiati().Righe().at(4).codice, "ED03.060");
    EXPECT_EQ(p->ArticoliCopiati().Righe().at(5).codice, "ED03.050");
    Prova().risposte.append(QMessageBox::Yes);
    p->EliminaCopiato();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCopia::Elimina);
    ASSERT_EQ(p->ArticoliCopiati().Righe().size(), 5);
    Prova().risposte.append(QMessageBox::No);
    p->EliminaCopiato();
    EXPECT_EQ(p->ArticoliCopiati().Righe().size(), 5);
    EXPECT_EQ(p->ArticoliCopiati().Righe().at(4).codice, "ED03.050");
    // No origin line.
    p->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(false);
    Prova().risposte.append(QMessageBox::No);
    p->cmdOkRif_Click();
    EXPECT_EQ(p->Pannello().Codici(), QStringList({"Pft001", "Pft002", "Pft003", "Pft004", "Pft005"}));
    const QString& testo = p->Pannello().Testo();
    EXPECT_TRUE(testo.startsWith(T("Art. Pft001 Mq|21.78/21.78\nIntonaco civile"))) << testo.left(120).toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral(", Art. ")));
    EXPECT_FALSE(testo.contains(QStringLiteral("vuoto")));
    EXPECT_FALSE(testo.contains(QStringLiteral("quota")));
    // The first copied article is the one selected.
    EXPECT_EQ(p->RigCod, T("Art. Pft001 Mq|21.78/21.78"));
}

TEST(CopiaArticoliFinestra, AnnullaDopoDueCambiDiSorgenti)
{
    ProgrammaSpedito programma("copia-annulla");
    const QString lp01 = programma.cartella + QStringLiteral("/Prezzari/") + TariffaLavoriPropri
        + QStringLiteral("/LP01");
    const QByteArray prima = LeggeByteProva(lp01);
    ModoScambio.clear();
    SlotCorrente = 0;
    TariffaCorrente = TariffaLavoriPropri;
    ArticoloCorrente = QStringLiteral("LP01 002");
    PercorsoTariffa.clear();
    frmPrezzi p;
    p.Apre(ContestoPrezzi{});
    ASSERT_EQ(TrimSpazi(p.RigCod), T("Art. LP01 002 Ore|29.10"));
    p.AvviaCopiatura();
    ASSERT_TRUE(p.InCopiatura());
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("lblDestinazione"))->text(),
              TariffaLavoriPropri + QStringLiteral("/LP01"));

    Scegli(p, QStringLiteral("Prezzi Collerosso 2023"), QStringLiteral("ST.05"), QStringLiteral("ST.05.030"));
    p.CopiaArticoli(false);
    // First change: the analysis archives as sources.
    p.cmdAltri1_Click();
    EXPECT_EQ(TariffaCorrente, Archivi::Analisi);
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->text(), "CARICA TARIFFE");
    EXPECT_FALSE(p.findChild<QPushButton*>(QStringLiteral("cmdTariffe"))->isEnabled());
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "Opere murarie e pavimenti");
    p.SelezionaCodice(p.Pannello().RigaDelCodice("Analisi002"));
    p.CopiaArticoli(false);
    // Second change: back to the tariffs, where the copy left them.
    p.cmdAltri1_Click();
    EXPECT_EQ(TariffaCorrente, QStringLiteral("Prezzi Collerosso 2023"));
    EXPECT_EQ(ArticoloCorrente, "ST.05.030");
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->text(), "Carica ANALISI e INTERNI");
    EXPECT_EQ(CodiciCopiati(p),
              QStringList({T("Prezzi Collerosso 2023: ST.05.030 Mq|3.10"),
                           T("Opere murarie e pavimenti: Analisi002 Mq|60.40")}));
    // The analysis rows keep their tabs inside the one row.
    EXPECT_FALSE(p.ArticoliCopiati().Righe().last().sorgenteTesto.contains(QLatin1Char('\t')));

    // Esc: back at the target and its article, nothing copied.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&p, &esc);
    EXPECT_FALSE(p.InCopiatura());
    EXPECT_EQ(TariffaCorrente, TariffaLavoriPropri);
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "LP01");
    EXPECT_EQ(ArticoloCorrente, "LP01 002");
    EXPECT_EQ(IntestazioneSemplice(p.RigCod), T("Art. LP01 002 Ore|29.10"));
    EXPECT_TRUE(p.ArticoliCopiati().Vuota());
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->text(), "Gestione Archivio Analisi");
    EXPECT_TRUE(p.findChild<QPushButton*>(QStringLiteral("cmdTariffe"))->isEnabled());
    EXPECT_FALSE(p.findChild<QFrame*>(QStringLiteral("PannelloOperazione"))->isVisibleTo(&p));
    EXPECT_EQ(LeggeByteProva(lp01), prima);
}

TEST(CopiaArticoliFinestra, ArticoliDaAnalisiInUnaTariffaUtente)
{
    ProgrammaSpedito programma("copia-utente");
    ModoScambio.clear();
    SlotCorrente = 0;
    TariffaCorrente = TariffaLavoriPropri;
    ArticoloCorrente = QStringLiteral("LP01 001");
    PercorsoTariffa.clear();
    frmPrezzi p;
    p.Apre(ContestoPrezzi{});
    p.AvviaCopiatura();
    p.cmdAltri1_Click();
    p.SelezionaCodice(p.Pannello().RigaDelCodice("Analisi001"));
    p.CopiaArticoli(false);
    Prova().risposte.append(QMessageBox::No);
    p.cmdOkRif_Click();
    EXPECT_EQ(p.Pannello().Codici(), QStringList({"LP01 001", "LP01 002", "LP01 003"}));
    const QString& testo = p.Pannello().Testo();
    const int nuovo = int(testo.indexOf(QStringLiteral("Art. LP01 003")));
    ASSERT_GT(nuovo, 0);
    // A user tariff keeps one price; the analysis comes with its tabs.
    EXPECT_TRUE(testo.mid(nuovo).startsWith(
        T("Art. LP01 003 Mq|78.67\nOpere murarie e pavimenti, Art. Analisi001\nMuratura di tamponamento")));
    EXPECT_TRUE(testo.mid(nuovo).contains(QStringLiteral("\nMATERIALI\t")));
}

TEST(CopiaArticoliFinestra, ComandiRifiutati)
{
    ProgrammaSpedito programma("copia-rifiuti");
    ScriveByteProva(programma.lavoro + QStringLiteral("/0_In2"), ACp1252(InterniFinoA(2)));
    auto p = ApreInterniDelComputo();
    const struct {
        QString tariffa, percorso;
        QString messaggio;
    } casi[] = {
        {ListinoEsempio, QString(), MessaggiCopia::ArchivioNonUtente()},
        {Archivi::PrezziInterni, programma.lavoro + QStringLiteral("/0_In2"), MessaggiCopia::SecondoArchivio},
    };
    for (const auto& c : casi) {
        TariffaCorrente = c.tariffa;
        if (!c.percorso.isEmpty())
            PercorsoTariffa = c.percorso;
        Prova().risposte.append(QMessageBox::Ok);
        p->AvviaCopiatura();
        EXPECT_EQ(Prova().UltimoMessaggio(), c.messaggio) << c.tariffa.toStdString();
        EXPECT_FALSE(p->InCopiatura());
    }
    // In a progress statement the internal prices are not changed.
    p->SelezionaArchivio(RigaDellaGriglia(p->findChild<ListaBreve*>(QStringLiteral("FGrid2")), Archivi::PrezziInterni));
    SalCorrente = 1;
    Prova().risposte.append(QMessageBox::Ok);
    p->AvviaCopiatura();
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("S.A.L.")));
    EXPECT_FALSE(p->InCopiatura());
    SalCorrente = 0;
    // Outside copying the sources button only explains.
    TariffaCorrente = ListinoEsempio;
    Prova().risposte.append(QMessageBox::Ok);
    p->cmdAltri1_Click();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCopia::GestioneAnalisi);
    // Copying: an empty list has nothing to show, and O.K. on it only ends the copy.
    p->SelezionaArchivio(RigaDellaGriglia(p->findChild<ListaBreve*>(QStringLiteral("FGrid2")), Archivi::PrezziInterni));
    p->AvviaCopiatura();
    ASSERT_TRUE(p->InCopiatura());
    Prova().risposte.append(QMessageBox::Ok);
    p->VisualizzaCopiati();
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCopia::NessunArticolo);
    p->cmdOkRif_Click();
    EXPECT_FALSE(p->InCopiatura());
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "0_In1");
}

TEST(CopiaArticoliFinestra, DaTariffaInUnArchivioAnalisi)
{
    ProgrammaSpedito programma("copia-analisi");
    const QString archivio = programma.cartella
        + QStringLiteral("/Prezzari/#perAnalisi/Analisi/Opere murarie e pavimenti");
    ModoScambio.clear();
    SlotCorrente = 0;
    TariffaCorrente = Archivi::Analisi;
    ArticoloCorrente.clear();
    PercorsoTariffa = programma.cartella + QStringLiteral("/Prezzari/#perAnalisi/Analisi/");
    frmPrezzi p;
    p.Apre(ContestoPrezzi{});
    p.SelezionaCodice(1);
    p.AvviaCopiatura();
    ASSERT_TRUE(p.InCopiatura());
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("lblDestinazione"))->text(), "Opere murarie e pavimenti");
    EXPECT_TRUE(p.findChild<QLabel*>(QStringLiteral("lblIstruzioni"))
                    ->text()
                    .startsWith(QStringLiteral("Gli ARTICOLI da COPIARE vengono aggiunti nell'Archivio Analisi")));
    // The analysis archives are listed first; the tariffs one click away.
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->text(), "CARICA TARIFFE");
    p.cmdAltri1_Click();
    EXPECT_EQ(TariffaCorrente, ListinoEsempio);
    Scegli(p, QString(), QStringLiteral("ED03"), QStringLiteral("ED03.010"));
    p.CopiaArticoli(false);
    // Back to the analysis archives, at the target, and forth again to the first tariff.
    p.cmdAltri1_Click();
    EXPECT_EQ(TariffaCorrente, Archivi::Analisi);
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "Opere murarie e pavimenti");
    EXPECT_EQ(IntestazioneSemplice(p.RigCod), T("Art. Analisi002 Mq|60.40"));
    p.cmdAltri1_Click();
    EXPECT_EQ(TariffaCorrente, ListinoEsempio);
    // A double click on the copied row shows its article in its group.
    Scegli(p, QString(), QStringLiteral("ED01^100"), QStringLiteral("ED01.010"));
    auto* copiati = p.findChild<QTableView*>(QStringLiteral("ListaArticoliCopiati"));
    Q_EMIT copiati->doubleClicked(copiati->model()->index(0, 1));
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "ED03");
    EXPECT_EQ(IntestazioneSemplice(p.RigCod), T("Art. ED03.010 Mq|19.80"));

    Prova().risposte.append(QMessageBox::No);
    p.cmdOkRif_Click();
    EXPECT_EQ(TariffaCorrente, Archivi::Analisi);
    EXPECT_EQ(NormalizzaPercorso(PercorsoTariffa), NormalizzaPercorso(archivio));
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("cmdAnalisi"))->text(), QString());
    EXPECT_EQ(p.Pannello().Codici(), QStringList({"Analisi001", "Analisi002", "Analisi003"}));
    EXPECT_TRUE(p.Pannello().Testo().contains(
        T("\nArt. Analisi003 Mq|21.78\nListino Valmorena 2024, Art. ED03.010\nIntonaco civile")));
}

TEST(CopiaArticoliFinestra, PrezziInterniDiUnAltroLavoro)
{
    ProgrammaSpedito programma("copia-altro-lavoro");
    ScriveByteProva(programma.Interni(), ACp1252(InterniFinoA(2)));
    const QString altro = programma.cartella + QStringLiteral("/Lavori/Altro_Vlm");
    ScriveByteProva(altro + QStringLiteral("/0_In2"),
                    B("Art. Np001 Mq|12.50/11.00\nNuovo prezzo\tcon tabulazione\n<Manodopera=30% Sicurezza=2%>\n"
                      "Ridotto Np001\n\n"));
    auto p = ApreInterniDelComputo();
    // Outside copying the file is not taken as a source.
    p->SorgenteInterni(altro + QStringLiteral("/0_In2"));
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), "0_In1");
    p->AvviaCopiatura();
    p->SorgenteInterni(altro + QStringLiteral("/0_In2"));
    EXPECT_EQ(TariffaCorrente, Archivi::PrezziInterni);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lblDidascalia"))->text(),
              QStringLiteral("2° Archivio di Prezzi Interni di: <") + QDir::toNativeSeparators(altro)
                  + QLatin1Char('>'));
    p->CopiaArticoli(false);
    Prova().risposte.append(QMessageBox::No);
    p->cmdOkRif_Click();
    EXPECT_EQ(NormalizzaPercorso(PercorsoTariffa), NormalizzaPercorso(programma.Interni()));
    // Project price on both sides, no origin line from internal prices, the tab back.
    EXPECT_TRUE(p->Pannello().Testo().endsWith(
        T("\nArt. Pft003 Mq|12.50/12.50\nNuovo prezzo\tcon tabulazione\n<Manodopera=30% Sicurezza=2%>\nRidotto Np001")))
        << p->Pannello().Testo().right(150).toStdString();
}
