// The summary window driven offscreen: the item table byte for byte as it was after the
// window closed, the answers of "Vai a..." and of the reference mode with its refusals,
// notes and dates typed into the edit box, the summation by click and drag, the heading
// clicks, and a picture of every mode at both screen sizes.

#include "SupportoQuantitaSal.h"
#include "accounting/RiepilogoDelPosto.h"
#include "accounting/StampaRiepilogo.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "documents/finestre/frmGrafico.h"
#include "core/TestoFile.h"
#include "supporto/PercorsiProve.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using namespace ProvaQuantitaSal;

// The project of the window tests: chapter 1 A.1 and B.1, chapter 2 A.1 and D.1 (a note already
// on D.1), chapter 3 PQ.1 "%%".
QString ProgettoFinestraRiepilogo()
{
    const QString cartella = CartellaProva() + QStringLiteral("/riepilogo-finestra/Finestra_Vlm");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/Progetto01");
    ScriveComputo(percorso, QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                  QStringLiteral("0"), {QStringLiteral("Scavi"), QStringLiteral("Opere"), QStringLiteral("Oneri")},
                  {Art("A.1", "m3", 10, 10, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 2, 1, "Cordolo"),
                   Art("A.1", "m3", 10, 5, 2, "Scavo di sbancamento"), Art("D.1", "m2", 20, 1, 2, "Massetto"),
                   Art("PQ.1", "%%", 5000, 3, 3, "Oneri di discarica")});
    return percorso;
}

struct FinestraRiepilogoProva : ComputoApertoProva {
    IngressiRiepilogo ingressi;

    explicit FinestraRiepilogoProva(const QString& p)
        : ComputoApertoProva(p, true)
    {
        TabellaVociSlot(1).ImpostaCella(4, ColNota, QStringLiteral("Da verificare"));
        ingressi = IngressiDelComputo(foglio, *motore, TabellaVociSlot(1), 1);
    }
};

// A key as the user gives it: press and release.
void TastoRiepilogoProva(QWidget* w, int tasto, const QString& testo = QString())
{
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(w, &su);
}

// Characters typed one by one.
void ScriveRiepilogoProva(QWidget* w, const QString& testo)
{
    for (const QChar c : testo) {
        int tasto = c.toUpper().unicode();
        if (c == QLatin1Char('\t'))
            tasto = Qt::Key_Tab;
        TastoRiepilogoProva(w, tasto, QString(c));
    }
}

void MouseRiepilogoProva(QWidget* w, QEvent::Type tipo, QPoint punto, Qt::MouseButtons pulsanti)
{
    QMouseEvent e(tipo, punto, w->mapToGlobal(punto), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  pulsanti, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QStringList RigheTabella(const TabellaVoci& t)
{
    QStringList r;
    for (int i = 0; i < t.Righe(); ++i)
        r << t.TestoRiga(i);
    return r;
}

QPushButton* PulsanteRiepilogoProva(frmRiepiloghi& f, int i)
{
    return f.findChild<QPushButton*>(QStringLiteral("cmdOK(%1)").arg(i));
}

void SalvaSchermataRiepilogo(frmRiepiloghi& f, const QString& nome)
{
    const QString cartella = CartellaSchermateXvfb() + QStringLiteral("/riepilogo");
    QDir().mkpath(cartella);
    for (const QSize dimensione : {QSize(1280, 800), QSize(1024, 768)}) {
        f.resize(dimensione);
        f.show();
        QCoreApplication::processEvents();
        f.grab().save(cartella
                      + QStringLiteral("/%1-%2x%3.png").arg(nome).arg(dimensione.width()).arg(dimensione.height()));
        // Nothing falls off the window's right edge.
        for (const char* pulsante : {"cmdOK(0)", "cmdOK(1)"}) {
            auto* p = f.findChild<QPushButton*>(QString::fromLatin1(pulsante));
            if (p && p->isVisible()) {
                EXPECT_LE(p->geometry().right(), dimensione.width()) << nome.toStdString() << pulsante;
            }
        }
    }
}

} // namespace

TEST(FinestraRiepilogo, ChiusaLasciaLaTabellaIntattaERispondeVaiA)
{
    FinestraRiepilogoProva p(ProgettoFinestraRiepilogo());
    const QStringList prima = RigheTabella(TabellaVociSlot(1));
    {
        CollegamentiRiepilogo c;
        c.voceCorrente = 3;
        c.capitoloCorrente = 2;
        frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
        // Every ordering, the grouping and a summation, then "C&Hiude".
        for (int k : {2, -3, 4, 5, 6, 7, 1, 0})
            f.Option1_Click(k);
        f.SommaVociSelezionate(0);
        f.SegnaRiga(1);
        f.SommaVociSelezionate(2);
        f.cmdOK_Click(0);
        EXPECT_EQ(f.Risposta(), QString());
        EXPECT_EQ(ModoScambio, QString());
    }
    EXPECT_EQ(RigheTabella(TabellaVociSlot(1)), prima);

    {
        // "&Vai a..." on a chapter title answers the first item below it: chapter 2, code row 1.
        CollegamentiRiepilogo c;
        frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
        const int titolo = f.Modello()->RigaModello(f.Vista().RigaTitolo(2));
        f.Griglia()->setCurrentIndex(f.Modello()->index(titolo, ColTesto));
        TastoRiepilogoProva(f.Griglia(), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(ModoScambio, QStringLiteral("2/1"));
    }
    {
        // On a total row of the grouping: the group's last item (A.1 of chapter 2, code row 1).
        CollegamentiRiepilogo c;
        frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
        f.Option1_Click(1);
        f.Griglia()->setCurrentIndex(f.Modello()->index(2, ColTesto));
        ASSERT_TRUE(f.Modello()->Totale(2));
        f.cmdOK_Click(1);
        EXPECT_EQ(ModoScambio, QStringLiteral("2/1"));
    }
    EXPECT_EQ(RigheTabella(TabellaVociSlot(1)), prima);
}

TEST(FinestraRiepilogo, ModoRiferimento)
{
    FinestraRiepilogoProva p(ProgettoFinestraRiepilogo());
    CollegamentiRiepilogo c;
    c.voceCorrente = 4; // D.1 of chapter 2
    c.capitoloCorrente = 2;
    frmRiepiloghi f(p.ingressi, QStringLiteral("rif"), c);
    // Chapters 1 and 2 only; no print, sums or orderings.
    EXPECT_EQ(f.Modello()->rowCount(), 6);
    EXPECT_FALSE(PulsanteRiepilogoProva(f, 2)->isVisibleTo(&f));
    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("Option1(5)"))->isEnabled());
    EXPECT_EQ(PulsanteRiepilogoProva(f, 1)->text(), QStringLiteral("OK"));

    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    f.Griglia()->setCurrentIndex(f.Modello()->index(0, ColTesto));
    f.cmdOK_Click(1);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiepilogo::Annullata + TestiRiepilogo::RifTitolo);
    f.Griglia()->setCurrentIndex(f.Modello()->index(5, ColTesto)); // the worksheet's own article
    f.cmdOK_Click(1);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiepilogo::Annullata + TestiRiepilogo::RifCorrente);
    EXPECT_TRUE(f.Risposta().isEmpty());

    f.Griglia()->setCurrentIndex(f.Modello()->index(2, ColTesto)); // B.1, item 2
    f.cmdOK_Click(1);
    EXPECT_EQ(ModoScambio, QStringLiteral("1/   2"));

    // Replacing a reference ("rif/" and the item referred to now): that item is the current row.
    frmRiepiloghi g(p.ingressi, QStringLiteral("rif/1"), c);
    EXPECT_EQ(g.Modello()->RigaVista(g.Griglia()->currentIndex().row()), g.Vista().RigaDellaVoce(1));
    EXPECT_TRUE(
        g.Modello()->data(g.Griglia()->currentIndex().siblingAtColumn(ColTesto), Qt::FontRole).value<QFont>().bold());
}

TEST(FinestraRiepilogo, NoteEDateNellEditore)
{
    FinestraRiepilogoProva p(ProgettoFinestraRiepilogo());
    CollegamentiRiepilogo c;
    c.voceCorrente = 1;
    {
        frmRiepiloghi f(p.ingressi, QStringLiteral("note"), c);
        auto* editore = f.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit"));
        ASSERT_TRUE(editore);
        EXPECT_EQ(f.Modello()->headerData(ColNota, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringLiteral("N O T A"));
        ScriveRiepilogoProva(editore, QStringLiteral("Getto\x01\x13magrone"));
        // Down to item 2, then to item 4 whose note stands already.
        TastoRiepilogoProva(editore, Qt::Key_Down);
        TastoRiepilogoProva(editore, Qt::Key_Down);
        TastoRiepilogoProva(editore, Qt::Key_Down);
        TastoRiepilogoProva(editore, Qt::Key_Down);
        EXPECT_EQ(editore->toPlainText(), QStringLiteral("Da verificare"));
        f.cmdOK_Click(0);
        EXPECT_TRUE(f.Modifiche().Cambiato());
        TabellaVoci copia = TabellaVociSlot(1);
        EXPECT_EQ(f.Modifiche().Applica(copia), 1);
        // Control characters stay out of the stored note.
        EXPECT_EQ(copia.Cella(1, ColNota), QString(SeparatoreDataNota) + QStringLiteral("Gettomagrone"));
    }
    {
        frmRiepiloghi f(p.ingressi, QStringLiteral("date"), c);
        auto* editore = f.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit"));
        ScriveRiepilogoProva(editore, QStringLiteral("12.03.24x9"));
        EXPECT_EQ(editore->toPlainText(), QStringLiteral("12/03/24"));
        TastoRiepilogoProva(editore, Qt::Key_Down);
        // A date that is not a date is refused with the help's own words.
        Prova().risposte = {QMessageBox::Ok};
        ScriveRiepilogoProva(editore, QStringLiteral("31/02/24"));
        TastoRiepilogoProva(editore, Qt::Key_Down);
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("La data deve essere digitata così")));
        f.cmdOK_Click(0);
        TabellaVoci copia = TabellaVociSlot(1);
        EXPECT_EQ(f.Modifiche().Applica(copia), 1);
        EXPECT_EQ(copia.Cella(1, ColNota), QStringLiteral("12/03/24") + SeparatoreDataNota);
    }
    {
        // Opened and closed without typing: nothing changes.
        frmRiepiloghi f(p.ingressi, QStringLiteral("note"), c);
        f.cmdOK_Click(0);
        EXPECT_FALSE(f.Modifiche().Cambiato());
    }
    {
        // "Rimuovi tutte le N O T E" answered No keeps them, Yes empties them.
        frmRiepiloghi f(p.ingressi, QStringLiteral("note"), c);
        Prova().risposte = {QMessageBox::No, QMessageBox::Yes};
        f.cmdElimina_Click();
        EXPECT_FALSE(f.Modifiche().Cambiato());
        f.cmdElimina_Click();
        f.cmdOK_Click(0);
        TabellaVoci copia = TabellaVociSlot(1);
        EXPECT_EQ(f.Modifiche().Applica(copia), 1);
        EXPECT_EQ(copia.Cella(4, ColNota), QString());
    }
}

TEST(FinestraRiepilogo, SommatoriaEIntestazioni)
{
    FinestraRiepilogoProva p(ProgettoFinestraRiepilogo());
    CollegamentiRiepilogo c;
    frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
    f.resize(1280, 800);
    f.show();
    f.SommaVociSelezionate(0);
    auto* somma = f.findChild<QLabel*>(QStringLiteral("Label2(2)"));
    EXPECT_EQ(somma->text(), QStringLiteral("Sommano: 0,00"));
    // A drag from item 1 over item 2 marks both; a click on item 2 unmarks it.
    QWidget* griglia = f.Griglia()->viewport();
    const QPoint a = f.Griglia()->visualRect(f.Modello()->index(1, ColImporto)).center();
    const QPoint b = f.Griglia()->visualRect(f.Modello()->index(2, ColImporto)).center();
    MouseRiepilogoProva(griglia, QEvent::MouseButtonPress, a, Qt::LeftButton);
    MouseRiepilogoProva(griglia, QEvent::MouseMove, b, Qt::LeftButton);
    MouseRiepilogoProva(griglia, QEvent::MouseButtonRelease, b, Qt::NoButton);
    EXPECT_DOUBLE_EQ(f.SommaLorda(), 200);
    MouseRiepilogoProva(griglia, QEvent::MouseButtonPress, b, Qt::LeftButton);
    MouseRiepilogoProva(griglia, QEvent::MouseButtonRelease, b, Qt::NoButton);
    EXPECT_DOUBLE_EQ(f.SommaLorda(), 100);
    EXPECT_EQ(somma->text(), QStringLiteral("Sommano: 100,00"));
    SalvaSchermataRiepilogo(f, QStringLiteral("sommatoria"));
    MouseRiepilogoProva(f.findChild<QLabel*>(QStringLiteral("Label2(3)")), QEvent::MouseButtonRelease, QPoint(5, 5),
                        Qt::NoButton);
    EXPECT_FALSE(somma->isVisible());
    EXPECT_TRUE(PulsanteRiepilogoProva(f, 0)->isVisible());

    // "Quantità" clicked three times: ascending, descending, ascending.
    for (int atteso : {5, -5, 5}) {
        f.Intestazione_Click(ColQuantita);
        EXPECT_EQ(f.Ordinamento(), atteso);
    }
    EXPECT_EQ(f.Modello()->Testo(0, ColQuantita), QStringLiteral("1.00"));
    // The print asks for "Normale".
    Prova().risposte = {QMessageBox::Ok};
    f.cmdOK_Click(2);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiStampaRiepilogo::SoloNormale);
    f.cmdOK_Click(0);
}

TEST(FinestraRiepilogo, SchermateDiOgniModo)
{
    FinestraRiepilogoProva p(LavoroProva(QStringLiteral("Schermate_Vlm")) + QStringLiteral("/SAL_03"));
    CollegamentiRiepilogo c;
    c.voceCorrente = 2;
    c.capitoloCorrente = 2;
    c.salVisibile = true;
    c.progetto = false;
    c.ribasso = true;
    for (const char* modo : {"computo", "rif", "note", "date"}) {
        frmRiepiloghi f(p.ingressi, QString::fromLatin1(modo), c);
        SalvaSchermataRiepilogo(f, QString::fromLatin1(modo));
        // The edit box of notes and dates stands over the current item's cell; the other modes
        // have none.
        auto* editore = f.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit"));
        const bool modifica = QString::fromLatin1(modo) == QLatin1String("note")
            || QString::fromLatin1(modo) == QLatin1String("date");
        ASSERT_EQ(editore != nullptr, modifica) << modo;
        if (modifica) {
            EXPECT_TRUE(editore->isVisible()) << modo;
            EXPECT_EQ(editore->geometry(),
                      f.Griglia()->visualRect(f.Griglia()->currentIndex().siblingAtColumn(ColNota)));
        }
        if (QString::fromLatin1(modo) == QLatin1String("computo")) {
            f.Option1_Click(1);
            // A.1 is booked beyond the planned quantity: its quantity in red.
            EXPECT_TRUE(f.Modello()->Eccedenza(0));
            SalvaSchermataRiepilogo(f, QStringLiteral("per-articoli"));
            f.Option1_Click(-5);
            SalvaSchermataRiepilogo(f, QStringLiteral("per-quantita"));
            f.Option1_Click(0);
            frmGrafico incidenze(RiempieGrigliaIncidenze(f.Vista(), RaggruppaPerArticoli(f.Vista())), false);
            for (const QSize dimensione : {QSize(1280, 800), QSize(1024, 768)}) {
                incidenze.resize(dimensione);
                incidenze.show();
                QCoreApplication::processEvents();
                incidenze.grab().save(
                    CartellaSchermateXvfb()
                    + QStringLiteral("/riepilogo/incidenze-%1x%2.png").arg(dimensione.width()).arg(dimensione.height()));
            }
        }
        f.cmdOK_Click(0);
    }
}

TEST(FinestraRiepilogo, ControlloQuantitaIncidenzeStampaEAiuto)
{
    FinestraRiepilogoProva p(LavoroProva(QStringLiteral("Comandi_Vlm")) + QStringLiteral("/SAL_03"));
    CollegamentiRiepilogo c;
    c.voceCorrente = 2; // A.1 of chapter 2, code row 1
    c.capitoloCorrente = 2;
    c.salVisibile = true;
    c.progetto = false;
    c.numeroSal = 3;
    QString chiave;
    c.controlloQuantita = [&chiave](QWidget*, const QString& k) {
        chiave = k;
        ModoScambio = QStringLiteral("1/1");
    };
    {
        // The link: the key of the current item's row, then the answer the check left.
        frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
        f.lbSAL_Click();
        EXPECT_EQ(chiave, QStringLiteral("T1A.1321"));
        EXPECT_EQ(f.Risposta(), QStringLiteral("1/1"));
        EXPECT_EQ(ModoScambio, QStringLiteral("1/1"));
    }
    {
        frmRiepiloghi f(p.ingressi, QStringLiteral("computo"), c);
        // "Incidenze Percentuali": the incidence window as a chart alone (no switch, no
        // document), largest share first, and the statement's note at its showing.
        QStringList prima;
        Prova().risposte << QMessageBox::Ok;
        Prova().messaggi.clear();
        Prova().dialoghi << [&prima](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmGrafico"));
            d.show();
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->isVisible());
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isVisible());
            auto* t = d.findChild<QTableWidget*>(QStringLiteral("FGrid1"));
            EXPECT_NE(t, nullptr);
            for (int c2 = 0; t && c2 < 9; ++c2)
                prima << (t->item(0, c2) ? t->item(0, c2)->text() : QString());
            return 1;
        };
        f.cmdGrafico_Click();
        ASSERT_FALSE(Prova().messaggi.isEmpty());
        EXPECT_TRUE(Prova().messaggi.last().testo.endsWith(QStringLiteral("(n. 3).")))
            << Prova().messaggi.last().testo.toStdString();
        // B.1, 300 of the works of this statement and of the earlier ones.
        ASSERT_EQ(prima.size(), 9);
        EXPECT_EQ(prima.at(2), QStringLiteral("B.1"));
        QString percento, barra;
        double quota = 0;
        QuotaIncidenza(300, ImportiComputo(1) + ImportiSalPrecedenti(1, 0), percento, barra, quota);
        EXPECT_EQ(prima.at(7), percento);
        EXPECT_EQ(prima.at(8), barra);

        // Help: the summary's text in the common message box.
        Prova().dialoghi << [](QDialog&) { return 1; };
        f.cmdHelp_Click();
        EXPECT_EQ(Prova().dialoghiMostrati.last(), QStringLiteral("frmSoloHelp"));

        // A statement under MASSIMO RIBASSO asks gross or net; the net one is written and offered.
        ContrattoLavoro.Gara = TipoGara::MassimoRibasso;
        ContrattoLavoro.DidascaliaRibasso = QStringLiteral("-10");
        PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
        QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
        f.resize(1280, 800);
        f.show();
        f.cmdOK_Click(2);
        auto* menu = f.findChild<QMenu*>(QStringLiteral("mnuStampa"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        Prova().dialoghi << [](QDialog&) { return 0; };
        f.findChild<QAction*>(QStringLiteral("mnuStp(2)"))->trigger();
        menu->hide();
        ASSERT_FALSE(f.UltimaStampa().isEmpty());
        QByteArray rtf;
        ASSERT_TRUE(LeggeFileByte(f.UltimaStampa(), rtf));
        // A.1 at 10 less 10 %: 9.00 a cubic metre, 5 × 9 = 45,00.
        EXPECT_TRUE(rtf.contains("5.00\\cell 9.00\\cell 45,00\\cell")) << rtf.toStdString();
        f.cmdOK_Click(0);
    }
}

TEST(FinestraRiepilogo, ModiFuoriSchermoDeiDocumenti)
{
    FinestraRiepilogoProva p(ProgettoFinestraRiepilogo());
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    const QStringList prima = RigheTabella(TabellaVociSlot(1));
    // "StampaPerCapitoli": the summary printed at gross prices and offered, no window of its own.
    Prova().dialoghi << [](QDialog&) { return 0; };
    RiepilogoFuoriSchermo(nullptr, QStringLiteral("StampaPerCapitoli"), p.ingressi, CollegamentiRiepilogo());
    ASSERT_EQ(Prova().dialoghiMostrati.size(), 1);
    EXPECT_NE(Prova().dialoghiMostrati.first(), QStringLiteral("frmRiepiloghi"));
    // "articolo21": the incidence window on its 75 % view; with nothing to print its document
    // stays greyed, and the print given is handed the rows shown.
    int righe = 0;
    bool stampabile = true;
    Prova().dialoghi << [&righe, &stampabile](QDialog& d) {
        d.show();
        if (auto* t = d.findChild<QTableWidget*>(QStringLiteral("FGrid1")))
            righe = t->rowCount();
        stampabile = d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled();
        return 1;
    };
    RiepilogoFuoriSchermo(nullptr, QStringLiteral("articolo21"), p.ingressi, CollegamentiRiepilogo());
    EXPECT_EQ(Prova().dialoghiMostrati.last(), QStringLiteral("frmGrafico"));
    EXPECT_EQ(righe, 4); // A.1 (two items), B.1, D.1, PQ.1
    EXPECT_FALSE(stampabile);
    CollegamentiRiepilogo conStampa;
    QList<RigaIncidenza> stampate;
    conStampa.stampaArticolo21 = [&stampate](QWidget*, const QList<RigaIncidenza>& r) { stampate = r; };
    qsizetype mostrate = -1;
    Prova().dialoghi << [&mostrate](QDialog& d) {
        d.show();
        auto& grafico = static_cast<frmGrafico&>(d);
        EXPECT_TRUE(grafico.VistaSettantacinque());
        mostrate = grafico.RigheMostrate().size();
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
        return 1;
    };
    RiepilogoFuoriSchermo(nullptr, QStringLiteral("articolo21"), p.ingressi, conStampa);
    ASSERT_FALSE(stampate.isEmpty());
    EXPECT_EQ(stampate.size(), mostrate);
    // The print takes each article's first item row of the item table.
    for (const RigaIncidenza& r : stampate)
        EXPECT_EQ(p.ingressi.voci->Cella(r.voce, ColNumero), r.numero);
    EXPECT_EQ(RigheTabella(TabellaVociSlot(1)), prima);
}
