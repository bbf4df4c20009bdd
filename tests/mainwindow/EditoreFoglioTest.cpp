// The number editor on an open bill, driven by keys as a user types: the main window's bars
// off while a cell is open, Up and Down to the next row that takes the value, a reference row's
// equal parts, the semisum shown as a fraction, the keys on the chapter's last row and the Alt
// shortcuts of the main window's buttons.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PixelProva.h"
#include "worksheet/finestre/BarreEditore.h"
#include "worksheet/operazioni/EditoreNumero.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/operazioni/TestoRighe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextFrame>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ProvaFoglio::ApreComputoScritto;
using ProvaFoglio::CelleVoceProva;
using ProvaFoglio::Clic;
using ProvaFoglio::ComputoInFinestra;
using ProvaFoglio::QuantitaVoce;
using ProvaFoglio::RighiDelCapitolo;
using ProvaFoglio::RigoCodice;
using ProvaFoglio::Rotella;
using ProvaFoglio::ScriveAlFoglio;
using ProvaFoglio::TabAlFoglio;
using ProvaFoglio::TastoAlFoglio;
using ProvaFoglio::VaARigo;

// Article 1: walls of 12, an averages result of 12 (derived width) and 8 = 32; article 2: the
// quantity of article 1 taken again (32).
QString ScriveComputoConRiferimento(const QString& percorso)
{
    const QString testata = QStringLiteral("Edificio") + Segno::SeparatoreTitolo + QStringLiteral("Strutture")
        + Segno::SeparatoreTitolo + QStringLiteral("Murature") + Segno::FineTitolo + QStringLiteral("010101");
    QString riferimento = QStringLiteral("*") + Segno::Marcatore;
    CampoRigoRiferimento(riferimento, QStringLiteral("n"), QStringLiteral("1"));
    CampoRigoRiferimento(riferimento, QStringLiteral("c"), QStringLiteral("1"));
    CampoRigoRiferimento(riferimento, QStringLiteral("q"), QStringLiteral("32.00"));
    const QStringList linee = {
        QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
        QStringLiteral("0"),
        QString(),
        QStringLiteral("0-"),
        QStringLiteral("0"),
        QString(4, QChar(0x17)) + QStringLiteral("3Scuola"),
        testata + QLatin1Char('\t') + Segno::Foglio,
        RigoCodice(1),
        QStringLiteral("Muro nord\t") + Segno::Foglio + QStringLiteral("\t2\t3.00\t2.00\t\t=\t12.00"),
        QStringLiteral("Media dei vani\t") + Segno::Foglio + QStringLiteral("\t\t10\t1,2\t\t=\t12.00"),
        QStringLiteral("Muro sud\t") + Segno::Foglio + QStringLiteral("\t\t4.00\t2.00\t\t=\t8.00"),
        RigoCodice(2),
        riferimento.trimmed() + QLatin1Char('\t') + Segno::Foglio + QStringLiteral("\t\t\t\t\t=\t32.00"),
        QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t"),
        QString(QChar(0x11)),
    };
    ScriveFileProva(percorso, linee);
    ScriveFileProva(
        percorso + QStringLiteral("_Prz"),
        {QString(QChar(3)), QString(QChar(2)) + testata + QChar(1),
         CelleVoceProva(1, 1, 1, QStringLiteral("m2"), 32, 10, QStringLiteral("Intonaco")).join(QLatin1Char('\t')),
         CelleVoceProva(2, 1, 5, QStringLiteral("m2"), 32, 5, QStringLiteral("Intonaco")).join(QLatin1Char('\t'))});
    return percorso;
}

QAction* VoceBarraMenu(frmMDI& f, const QString& nome)
{
    for (QAction* a : f.menuBar()->actions())
        if ((a->menu() ? a->menu()->objectName() : a->objectName()) == nome)
            return a;
    return nullptr;
}

} // namespace

TEST(EditoreFoglio, BarreSpenteMentreLaCellaEAperta)
{
    ComputoInFinestra a = ApreComputoScritto("editore-barre", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    frmMDI& f = *a.f;
    QAction* file = VoceBarraMenu(f, QStringLiteral("mnuFile"));
    QAction* modifica = VoceBarraMenu(f, QStringLiteral("mnuModifica"));
    QAction* salva = f.findChild<QAction*>(QStringLiteral("mnuFSalva"));
    QWidget* laterale = f.findChild<QWidget*>(QStringLiteral("Picture1(1)"));
    QWidget* icone = f.findChild<QWidget*>(QStringLiteral("Picture6"));
    QWidget* pulsante = f.findChild<QWidget*>(QStringLiteral("cmdPulsanti(1)"));
    QWidget* barraFoglio = foglio->findChild<QWidget*>(QStringLiteral("PicBarra"));
    auto* aiuto = f.findChild<QPlainTextEdit*>(QStringLiteral("lbAiuto"));
    for (QObject* o :
         std::initializer_list<QObject*>{file, modifica, salva, laterale, icone, pulsante, barraFoglio, aiuto})
        ASSERT_NE(o, nullptr);
    ASSERT_TRUE(file->isEnabled() && salva->isEnabled() && laterale->isEnabled() && pulsante->isEnabled());
    const bool modificaPrima = modifica->isEnabled();

    VaARigo(foglio, 2);
    TabAlFoglio(foglio, 3);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    EXPECT_FALSE(file->isEnabled());
    EXPECT_FALSE(modifica->isEnabled());
    EXPECT_FALSE(salva->isEnabled()); // its shortcut cannot save a row half written
    EXPECT_FALSE(laterale->isEnabled());
    EXPECT_FALSE(icone->isEnabled());
    EXPECT_FALSE(pulsante->isEnabled());
    EXPECT_FALSE(barraFoglio->isEnabled());
    // The hint box stays readable, in front, with the cell's help.
    EXPECT_TRUE(aiuto->isEnabled());
    EXPECT_FALSE(aiuto->isHidden());
    EXPECT_TRUE(aiuto->toPlainText().startsWith(QStringLiteral("CELLA DATI  LARGHEZZA")));

    // From cell to cell the bars stay off; leaving the row puts each back as it was.
    TabAlFoglio(foglio);
    EXPECT_FALSE(file->isEnabled());
    TabAlFoglio(foglio);
    ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
    EXPECT_TRUE(file->isEnabled());
    EXPECT_EQ(modifica->isEnabled(), modificaPrima);
    EXPECT_TRUE(salva->isEnabled());
    EXPECT_TRUE(laterale->isEnabled());
    EXPECT_TRUE(icone->isEnabled());
    EXPECT_TRUE(pulsante->isEnabled());
    EXPECT_TRUE(barraFoglio->isEnabled());
    EXPECT_TRUE(aiuto->isHidden());
    Prova().risposte = {QMessageBox::No};
    f.findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

namespace {

// Every action and widget of the main window (the sheet's with them) with its enabled state.
QList<QPair<QPointer<QObject>, bool>> StatiAbilitazioneEditore(frmMDI& f)
{
    QList<QPair<QPointer<QObject>, bool>> stati;
    for (QAction* a : f.findChildren<QAction*>())
        stati.append({a, a->isEnabled()});
    for (QWidget* w : f.findChildren<QWidget*>())
        stati.append({w, w->isEnabled()});
    return stati;
}

} // namespace

TEST(EditoreFoglio, RigoConfermatoLasciaBarreEAiutoComePrima)
{
    ComputoInFinestra a = ApreComputoScritto("editore-conferma-barre", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    frmMDI& f = *a.f;
    auto* aiuto = f.findChild<QPlainTextEdit*>(QStringLiteral("lbAiuto"));
    QAction* esce = f.findChild<QAction*>(QStringLiteral("mnuFEsce"));
    QWidget* laterale = f.findChild<QWidget*>(QStringLiteral("Picture1(1)"));
    ASSERT_TRUE(aiuto && esce && laterale);
    // Elements already off before the editor opens stay off after it closes.
    esce->setEnabled(false);
    laterale->setEnabled(false);
    VaARigo(foglio, 2);
    const auto prima = StatiAbilitazioneEditore(f);
    const QRect geometriaAiuto = aiuto->geometry();
    const qreal margineAiuto = aiuto->document()->documentMargin();
    const bool aiutoNascosto = aiuto->isHidden();
    const QString testoAiuto = aiuto->toPlainText();
    const QImage barraMenuPrima = f.menuBar()->grab().toImage();

    // The hint box follows the cell, back and forth, with the text it would have had fresh.
    TabAlFoglio(foglio, 3);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    EXPECT_TRUE(aiuto->toPlainText().startsWith(QStringLiteral("CELLA DATI  LARGHEZZA")));
    TabAlFoglio(foglio);
    EXPECT_TRUE(aiuto->toPlainText().startsWith(QStringLiteral("CELLA DATI  H / peso")));
    TastoAlFoglio(foglio, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(aiuto->toPlainText(), AiutoCellaNumerica(ColonnaLarghezza).replace(QStringLiteral("\r\n"), "\n"));
    EXPECT_FALSE(laterale->isEnabled());
    // The menu bar is drawn with its titles greyed meanwhile.
    EXPECT_NE(f.menuBar()->grab().toImage(), barraMenuPrima);

    // The width typed anew and the row committed by its last Tab: everything as it was.
    ScriveAlFoglio(foglio, QStringLiteral("5"));
    TabAlFoglio(foglio, 2);
    ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
    EXPECT_EQ(RighiDelCapitolo(foglio).at(2).Testo(7), QStringLiteral("30.00"));
    const auto dopo = StatiAbilitazioneEditore(f);
    for (const auto& [oggetto, abilitato] : prima) {
        for (const auto& [altro, ora] : dopo) {
            if (oggetto && altro == oggetto) {
                EXPECT_EQ(ora, abilitato) << qPrintable(oggetto->objectName());
            }
        }
    }
    EXPECT_FALSE(laterale->isEnabled());
    EXPECT_FALSE(esce->isEnabled());
    EXPECT_EQ(f.menuBar()->grab().toImage(), barraMenuPrima);
    EXPECT_EQ(aiuto->isHidden(), aiutoNascosto);
    EXPECT_EQ(aiuto->geometry(), geometriaAiuto);
    EXPECT_EQ(aiuto->document()->documentMargin(), margineAiuto);
    EXPECT_EQ(aiuto->document()->rootFrame()->frameFormat().margin(), margineAiuto);
    EXPECT_EQ(aiuto->toPlainText(), testoAiuto);

    // The next row's editor opens with its own help again.
    TabAlFoglio(foglio);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    EXPECT_TRUE(aiuto->toPlainText().startsWith(QStringLiteral("CELLA ")));
    EXPECT_FALSE(aiuto->isHidden());
    EXPECT_FALSE(esce->isEnabled());
    for (int volta = 0; volta < 5 && foglio->Scrittura()->EditorAperto(); ++volta)
        TabAlFoglio(foglio);
    EXPECT_FALSE(foglio->Scrittura()->EditorAperto());
    EXPECT_FALSE(laterale->isEnabled());
    EXPECT_FALSE(esce->isEnabled());
    EXPECT_TRUE(aiuto->toPlainText().isEmpty());
    laterale->setEnabled(true);
    esce->setEnabled(true);
    Prova().risposte = {QMessageBox::No};
    f.findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(EditoreFoglio, SuEGiuVersoIlRigoCheAccettaIlDato)
{
    ComputoInFinestra a = ApreComputoScritto("editore-su-giu", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    ScritturaFoglio* s = foglio->Scrittura();

    // The width of "Muro sud" changed to 3, then Up: the averages row's derived width is passed
    // over and the editor opens on the width of "Muro nord".
    VaARigo(foglio, 4);
    TabAlFoglio(foglio, 3);
    ASSERT_EQ(s->ColonnaAperta(), ColonnaLarghezza);
    ScriveAlFoglio(foglio, QStringLiteral("3"));
    TastoAlFoglio(foglio, Qt::Key_Up);
    EXPECT_EQ(RighiDelCapitolo(foglio).at(4).Testo(7), QStringLiteral("12.00"));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 1), 36);
    ASSERT_TRUE(s->EditorAperto());
    EXPECT_EQ(s->ColonnaAperta(), ColonnaLarghezza);
    EXPECT_EQ(foglio->Vista().RgAttivo, 2);
    EXPECT_EQ(s->Editore()->text(), QStringLiteral("2.00"));

    // Down comes back to "Muro sud"; the length goes through the averages row, which takes it.
    TastoAlFoglio(foglio, Qt::Key_Down);
    EXPECT_EQ(foglio->Vista().RgAttivo, 4);
    EXPECT_EQ(s->Editore()->text(), QStringLiteral("3.00"));
    TastoAlFoglio(foglio, Qt::Key_Left, Qt::ControlModifier);
    TastoAlFoglio(foglio, Qt::Key_Escape);
    TastoAlFoglio(foglio, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s->ColonnaAperta(), ColonnaLunghezza);
    TastoAlFoglio(foglio, Qt::Key_Up);
    EXPECT_EQ(foglio->Vista().RgAttivo, 3);
    EXPECT_EQ(s->ColonnaAperta(), ColonnaLunghezza);

    // Up from the first row of the article: the editor leaves for the row's text.
    TastoAlFoglio(foglio, Qt::Key_Up);
    TastoAlFoglio(foglio, Qt::Key_Up);
    EXPECT_FALSE(s->EditorAperto());
    EXPECT_EQ(foglio->Vista().RgAttivo, 2);
    EXPECT_DOUBLE_EQ(foglio->Foglio()->ColonnaCursore, InizioTesto);
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 1), 36);
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(EditoreFoglio, PartiUgualiDelRigoDiRiferimento)
{
    ComputoInFinestra a = ApreComputoScritto("editore-riferimento", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    ScritturaFoglio* s = foglio->Scrittura();
    ASSERT_EQ(RighiDelCapitolo(foglio).at(6).Tipo(), TipoRigo::Riferimento);
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 32);

    // Tab on the reference row opens its equal parts beside the text, as long as the room left.
    foglio->SelezionaRigoFoglio(6);
    TabAlFoglio(foglio);
    ASSERT_TRUE(s->EditorAperto());
    EXPECT_EQ(s->ColonnaAperta(), ColonnaParti);
    EXPECT_EQ(s->Editore()->maxLength(), std::max(1, SpazioParti(RighiDelCapitolo(foglio).at(6))));
    EXPECT_LT(s->Editore()->maxLength(), 12);
    ScriveAlFoglio(foglio, QStringLiteral("2"));
    TabAlFoglio(foglio, 4);
    EXPECT_FALSE(s->EditorAperto());
    EXPECT_EQ(RighiDelCapitolo(foglio).at(6).Testo(2), QStringLiteral("2"));
    EXPECT_EQ(RighiDelCapitolo(foglio).at(6).Testo(7), QStringLiteral("64.00"));
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 2), 64);
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(EditoreFoglio, SemisommaComeFrazione)
{
    ComputoInFinestra a = ApreComputoScritto("editore-frazione", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    ScritturaFoglio* s = foglio->Scrittura();
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        a.f->resize(misura);
        QApplication::processEvents();
        VaARigo(foglio, 4);
        TabAlFoglio(foglio, 3);
        ASSERT_EQ(s->ColonnaAperta(), ColonnaLarghezza);
        FoglioDisegnato* f = foglio->Foglio();
        const int uy = f->AltezzaRigo();
        const int riga = foglio->Vista().RigaSchermo * uy;
        QFrame* pannello = s->PannelloNumero();
        EXPECT_EQ(pannello->height(), uy);
        ScriveAlFoglio(foglio, QStringLiteral("2 4"));
        EXPECT_EQ(s->Editore()->text(), QStringLiteral("2") + DivisoreSemisomma + QStringLiteral("4"));
        // Over a bar, "2" under it; the panel reaches above and below the cursor line.
        EXPECT_EQ(pannello->height(), static_cast<int>(1.6 * uy));
        EXPECT_EQ(pannello->y(), std::max(0, riga - static_cast<int>(0.3 * uy)));
        auto* barra = pannello->findChild<QFrame*>(QStringLiteral("BarraSemisomma"));
        auto* due = pannello->findChild<QLabel*>(QStringLiteral("DenominatoreSemisomma"));
        ASSERT_TRUE(barra && due);
        EXPECT_TRUE(barra->isVisible());
        EXPECT_EQ(due->text(), QStringLiteral("2"));
        EXPECT_GT(due->y(), s->Editore()->geometry().bottom());
        EXPECT_LE(due->geometry().bottom(), pannello->height());
        EXPECT_TRUE(a.f->grab().save(
            cartella + QStringLiteral("/semisomma-%1x%2.png").arg(misura.width()).arg(misura.height())));
        // Without the divider the panel is one line again.
        TastoAlFoglio(foglio, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
        TastoAlFoglio(foglio, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
        EXPECT_EQ(s->Editore()->text(), QStringLiteral("2"));
        EXPECT_EQ(pannello->height(), uy);
        EXPECT_FALSE(barra->isVisible());
        TastoAlFoglio(foglio, Qt::Key_Escape);
        TabAlFoglio(foglio, 2);
        EXPECT_FALSE(s->EditorAperto());
    }
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(EditoreFoglio, TastiSulRigoFinaleEPulsantiConAlt)
{
    ComputoInFinestra a = ApreComputoScritto("editore-tasti", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    const int righe = static_cast<int>(RighiDelCapitolo(foglio).size());

    // On the chapter's empty last row Esc adds nothing; Right adds an empty row after it.
    foglio->SelezionaRigoFoglio(righe - 1);
    TastoAlFoglio(foglio, Qt::Key_Escape);
    EXPECT_EQ(RighiDelCapitolo(foglio).size(), righe);
    TastoAlFoglio(foglio, Qt::Key_Right);
    ASSERT_EQ(RighiDelCapitolo(foglio).size(), righe + 1);
    EXPECT_TRUE(RighiDelCapitolo(foglio).last().EVuoto());
    EXPECT_EQ(foglio->Vista().RgAttivo, righe - 1);
    // A letter typed there goes into the row, still followed by one empty row.
    foglio->SelezionaRigoFoglio(righe);
    ScriveAlFoglio(foglio, QStringLiteral("Nota"));
    EXPECT_EQ(RighiDelCapitolo(foglio).at(righe).Testo(0), QStringLiteral("Nota"));
    EXPECT_EQ(RighiDelCapitolo(foglio).size(), righe + 2);
    EXPECT_TRUE(RighiDelCapitolo(foglio).last().EVuoto());

    // Alt with A, P and R presses the main window's buttons; other letters are not taken.
    QStringList premuti;
    for (int i = 1; i <= 3; ++i) {
        auto* b = a.f->findChild<QAbstractButton*>(QStringLiteral("cmdPulsanti(%1)").arg(i));
        ASSERT_NE(b, nullptr);
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, b, [&premuti, i] { premuti << QString::number(i); });
    }
    for (int tasto : {int(Qt::Key_P), int(Qt::Key_A), int(Qt::Key_R)}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::AltModifier, QString(QChar(tasto).toLower()));
        EXPECT_TRUE(QApplication::sendEvent(foglio->Foglio(), &premuto) && premuto.isAccepted());
    }
    // Pressed at once, before any mnemonic the letters may have elsewhere.
    EXPECT_EQ(premuti, (QStringList{"2", "1", "3"}));
    QKeyEvent altro(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    QApplication::sendEvent(foglio->Foglio(), &altro);
    EXPECT_EQ(premuti.size(), 3);
    EXPECT_EQ(RighiDelCapitolo(foglio).at(righe).Testo(0), QStringLiteral("Nota"));
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

namespace {

// How many times a widget was switched on or off.
class ContaCambiBarreEditore : public QObject {
public:
    explicit ContaCambiBarreEditore(QWidget* w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        cambi += evento->type() == QEvent::EnabledChange ? 1 : 0;
        return false;
    }
    int cambi = 0;
};

// The bars and menus the editor switches off, read by name on the main window and the sheet.
struct BarreEditoreProva {
    QAction* file = nullptr;
    QAction* salva = nullptr;
    QWidget* laterale = nullptr;
    QWidget* icone = nullptr;
    QWidget* pulsante = nullptr;
    QWidget* barraFoglio = nullptr;
    QPlainTextEdit* aiuto = nullptr;

    BarreEditoreProva(frmMDI& f, FrmDati* foglio)
        : file(VoceBarraMenu(f, QStringLiteral("mnuFile")))
        , salva(f.findChild<QAction*>(QStringLiteral("mnuFSalva")))
        , laterale(f.findChild<QWidget*>(QStringLiteral("Picture1(1)")))
        , icone(f.findChild<QWidget*>(QStringLiteral("Picture6")))
        , pulsante(f.findChild<QWidget*>(QStringLiteral("cmdPulsanti(1)")))
        , barraFoglio(foglio->findChild<QWidget*>(QStringLiteral("PicBarra")))
        , aiuto(f.findChild<QPlainTextEdit*>(QStringLiteral("lbAiuto")))
    {
    }
    bool Trovate() const { return file && salva && laterale && icone && pulsante && barraFoglio && aiuto; }
    // Every one on (true) or every one off (false); the hint box shown exactly while they are off.
    ::testing::AssertionResult Tutte(bool accese) const
    {
        const QList<QPair<const char*, bool>> stati = {{"File", file->isEnabled()},
                                                       {"Salva", salva->isEnabled()},
                                                       {"pannello laterale", laterale->isEnabled()},
                                                       {"icone", icone->isEnabled()},
                                                       {"pulsante", pulsante->isEnabled()},
                                                       {"barra del foglio", barraFoglio->isEnabled()},
                                                       {"aiuto nascosto", aiuto->isHidden()}};
        for (const auto& [nome, stato] : stati)
            if (stato != accese)
                return ::testing::AssertionFailure() << nome << (stato ? " acceso" : " spento");
        if (accese && !aiuto->toPlainText().isEmpty())
            return ::testing::AssertionFailure() << "aiuto non vuoto: " << aiuto->toPlainText().toStdString();
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST(EditoreFoglio, BarreRestituiteDopoOgniModoDiLasciareLaCella)
{
    ComputoInFinestra a = ApreComputoScritto("editore-barre-chiusure", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    const BarreEditoreProva barre(*a.f, foglio);
    ASSERT_TRUE(barre.Trovate());
    ASSERT_TRUE(barre.Tutte(true));
    FoglioDisegnato* s = foglio->Foglio();

    // Each way of leaving the width cell of "Muro nord", which ends the row: the bars come
    // back by the time the event is over.
    struct ModoDiLasciare {
        const char* nome;
        std::function<void()> lascia;
    };
    const QList<ModoDiLasciare> modi = {
        {"Tab fino in fondo", [foglio] { TabAlFoglio(foglio, 2); }},
        {"Invio fino in fondo",
         [foglio] {
             TastoAlFoglio(foglio, Qt::Key_Return);
             TastoAlFoglio(foglio, Qt::Key_Return);
         }},
        {"Maiusc+Tab fino al testo",
         [foglio] {
             for (int i = 0; i < 3; ++i)
                 TastoAlFoglio(foglio, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"Su dal primo rigo dell'articolo", [foglio] { TastoAlFoglio(foglio, Qt::Key_Up); }},
        {"clic sul foglio", [s] { Clic(s, QPointF(s->UnitaX() * 10, s->AltezzaRigo() * 5 + 2)); }},
        {"rotella", [s] { Rotella(s, -1); }},
    };
    for (const ModoDiLasciare& modo : modi) {
        SCOPED_TRACE(modo.nome);
        VaARigo(foglio, 2);
        TabAlFoglio(foglio, 3);
        ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
        ASSERT_EQ(foglio->Scrittura()->ColonnaAperta(), ColonnaLarghezza);
        EXPECT_TRUE(barre.Tutte(false));
        modo.lascia();
        ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
        EXPECT_TRUE(barre.Tutte(true));
    }

    // The window closed over an open cell: the row is concluded and the main window is left as
    // closing the bill with no cell open leaves it.
    const auto statiDopoChiusura = [&barre] {
        return QList<bool>{barre.file->isEnabled(),
                           barre.salva->isEnabled(),
                           barre.laterale->isEnabled(),
                           barre.icone->isEnabled(),
                           barre.pulsante->isEnabled(),
                           barre.aiuto->isHidden(),
                           barre.aiuto->toPlainText().isEmpty()};
    };
    VaARigo(foglio, 2);
    TabAlFoglio(foglio, 3);
    ScriveAlFoglio(foglio, QStringLiteral("4"));
    ASSERT_TRUE(barre.Tutte(false));
    Prova().risposte = {QMessageBox::No};
    foglio->close();
    QApplication::processEvents();
    const QList<bool> conCella = statiDopoChiusura();
    FrmDati* ancora = ProvaFoglio::Apre(*a.f, a.cartelle->Dati(QStringLiteral("Scuola_Vlm/Progetto01")));
    ASSERT_NE(ancora, nullptr);
    ancora->close();
    QApplication::processEvents();
    EXPECT_EQ(conCella, statiDopoChiusura());
}

TEST(EditoreFoglio, SuEGiuTraRighiNonRiaccendonoLeBarre)
{
    ComputoInFinestra a = ApreComputoScritto("editore-barre-verticale", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    ScritturaFoglio* scrittura = foglio->Scrittura();
    const BarreEditoreProva barre(*a.f, foglio);
    ASSERT_TRUE(barre.Trovate());
    // The side panel's article text, a box told of each switch as Qt tells it (the strips
    // themselves are switched without a notice).
    auto* testoArticolo = barre.laterale->findChild<QPlainTextEdit*>(QStringLiteral("txtArticolo"));
    ASSERT_NE(testoArticolo, nullptr);
    auto* conta = new ContaCambiBarreEditore(testoArticolo);
    int cambiAzione = 0;
    QObject::connect(barre.salva, &QAction::enabledChanged, barre.salva, [&cambiAzione] { ++cambiAzione; });

    // The width of "Muro sud" typed anew, then Up: the row is concluded and the editor opens on
    // "Muro nord" within the one key, the bars off all along and the help of the same cell.
    VaARigo(foglio, 4);
    TabAlFoglio(foglio, 3);
    ScriveAlFoglio(foglio, QStringLiteral("3"));
    conta->cambi = cambiAzione = 0;
    TastoAlFoglio(foglio, Qt::Key_Up);
    ASSERT_TRUE(scrittura->EditorAperto());
    EXPECT_EQ(foglio->Vista().RgAttivo, 2);
    EXPECT_DOUBLE_EQ(QuantitaVoce(foglio, 1), 36);
    EXPECT_EQ(conta->cambi, 0);
    EXPECT_EQ(cambiAzione, 0);
    EXPECT_TRUE(barre.Tutte(false));
    EXPECT_EQ(barre.aiuto->toPlainText(), AiutoCellaNumerica(ColonnaLarghezza).replace(QStringLiteral("\r\n"), "\n"));
    TastoAlFoglio(foglio, Qt::Key_Down);
    EXPECT_EQ(foglio->Vista().RgAttivo, 4);
    EXPECT_EQ(conta->cambi, 0);

    // Leaving the row at last switches each on once.
    TabAlFoglio(foglio, 2);
    ASSERT_FALSE(scrittura->EditorAperto());
    EXPECT_EQ(conta->cambi, 1);
    EXPECT_EQ(cambiAzione, 1);
    EXPECT_TRUE(barre.Tutte(true));
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

namespace {

// Every widget of the strips the editor switches off: the main window's strips, the top strip's
// controls but the hint box, the sheet's own top bar, each with all it contains.
QList<QWidget*> ControlliStrisceEditore(frmMDI& f, FrmDati* foglio)
{
    QList<QWidget*> radici = f.StrisceIntornoAlFoglio();
    for (QWidget* w : f.BarraSuperiore()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->objectName() != QStringLiteral("lbAiuto"))
            radici << w;
    radici << foglio->findChild<QWidget*>(QStringLiteral("PicBarra"));
    QList<QWidget*> tutti;
    for (QWidget* r : std::as_const(radici))
        tutti << r << r->findChildren<QWidget*>();
    return tutti;
}

// The names of the widgets among tutti that report enabled.
QStringList AcceseTraControlliEditore(const QList<QWidget*>& tutti)
{
    QStringList accese;
    for (QWidget* w : tutti)
        if (w->isEnabled())
            accese << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    return accese;
}

// A window painted whole afresh, in the format of its screen.
QImage RidipintoInteroEditoreFoglio(QWidget* finestra)
{
    const QImage schermo = SchermoDellaFinestra(finestra);
    return finestra->grab().toImage().convertToFormat(schermo.format());
}

// The strips' part of a screen of the main window (the sheet, with its blinking carets, aside).
QList<QImage> StrisceSchermoEditore(const QImage& schermo, frmMDI& f, FrmDati* foglio)
{
    QList<QWidget*> strisce = f.StrisceIntornoAlFoglio();
    strisce << f.BarraSuperiore() << foglio->findChild<QWidget*>(QStringLiteral("PicBarra"));
    QList<QImage> parti;
    for (QWidget* w : std::as_const(strisce))
        if (w && w->isVisible())
            parti << schermo.copy(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()));
    return parti;
}

} // namespace

TEST(EditoreFoglio, OgniControlloDelleStrisceSpentoERestituitoComEra)
{
    ComputoInFinestra a = ApreComputoScritto("editore-controlli-strisce", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    frmMDI& f = *a.f;
    const QList<QWidget*> controlli = ControlliStrisceEditore(f, foglio);
    ASSERT_GT(controlli.size(), 100);
    QHash<QObject*, bool> prima;
    for (const auto& [oggetto, abilitato] : StatiAbilitazioneEditore(f))
        prima.insert(oggetto, abilitato);
    // Some were off before the editor opened (the filler button, the drag frame).
    ASSERT_LT(AcceseTraControlliEditore(controlli).size(), controlli.size());
    FoglioDisegnato* s = foglio->Foglio();

    struct ModoDiChiudere {
        const char* nome;
        std::function<void()> chiude;
    };
    const QList<ModoDiChiudere> modi = {
        {"Tab fino in fondo", [foglio] { TabAlFoglio(foglio, 2); }},
        {"Invio fino in fondo",
         [foglio] {
             TastoAlFoglio(foglio, Qt::Key_Return);
             TastoAlFoglio(foglio, Qt::Key_Return);
         }},
        {"Esc e Tab fino in fondo",
         [foglio] {
             TastoAlFoglio(foglio, Qt::Key_Escape);
             TabAlFoglio(foglio, 2);
         }},
        {"clic sul foglio", [s] { Clic(s, QPointF(s->UnitaX() * 10, s->AltezzaRigo() * 5 + 2)); }},
        {"rotella", [s] { Rotella(s, -1); }},
    };
    for (const ModoDiChiudere& modo : modi) {
        SCOPED_TRACE(modo.nome);
        VaARigo(foglio, 2);
        TabAlFoglio(foglio, 3);
        ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
        // Every one, shown or hidden, container or button, reports disabled.
        EXPECT_EQ(AcceseTraControlliEditore(controlli), QStringList());
        modo.chiude();
        ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
        // Every widget and command of the main window back as it was.
        const auto dopo = StatiAbilitazioneEditore(f);
        ASSERT_EQ(dopo.size(), prima.size());
        for (const auto& [oggetto, abilitato] : dopo) {
            ASSERT_TRUE(oggetto && prima.contains(oggetto));
            EXPECT_EQ(abilitato, prima.value(oggetto)) << qPrintable(oggetto->objectName());
        }
    }
    Prova().risposte = {QMessageBox::No};
    f.findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

// What code does to a strip's controls while a cell is open keeps Qt's meaning: a control added
// is off with its strip and on with it; one switched off meanwhile stays off; one switched on
// meanwhile stays off until the strip comes back on.
TEST(EditoreFoglio, ControlliCambiatiMentreLaCellaEAperta)
{
    ComputoInFinestra a = ApreComputoScritto("editore-controlli-cambiati", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    frmMDI& f = *a.f;
    QWidget* laterale = f.findChild<QWidget*>(QStringLiteral("Picture1(1)"));
    QWidget* scorre = f.findChild<QWidget*>(QStringLiteral("cmdScorre"));
    QWidget* capitoli = f.findChild<QWidget*>(QStringLiteral("cmdCapitoli"));
    ASSERT_TRUE(laterale && scorre && capitoli);
    ASSERT_FALSE(scorre->isEnabled());
    ASSERT_TRUE(capitoli->isEnabled());

    VaARigo(foglio, 2);
    TabAlFoglio(foglio, 3);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    auto* nuovo = new QWidget(laterale);
    auto* nipote = new QWidget(nuovo);
    scorre->setEnabled(true);
    capitoli->setEnabled(false);
    EXPECT_FALSE(nuovo->isEnabled());
    EXPECT_FALSE(nipote->isEnabled());
    EXPECT_FALSE(scorre->isEnabled());
    TabAlFoglio(foglio, 2);
    ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
    EXPECT_TRUE(nuovo->isEnabled());
    EXPECT_TRUE(nipote->isEnabled());
    EXPECT_TRUE(scorre->isEnabled());
    EXPECT_FALSE(capitoli->isEnabled());
    EXPECT_TRUE(laterale->isEnabled());

    delete nuovo;
    scorre->setEnabled(false);
    capitoli->setEnabled(true);
    Prova().risposte = {QMessageBox::No};
    f.findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

// The screen shows the strips off while a cell is open and on after the row is committed,
// exactly as the main window painted whole shows them.
TEST(EditoreFoglio, StrisceDipinteComeLaFinestraIntera)
{
    ComputoInFinestra a = ApreComputoScritto("editore-strisce-dipinte", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    frmMDI& f = *a.f;
    QWidget* laterale = f.findChild<QWidget*>(QStringLiteral("Picture1(1)"));
    ASSERT_NE(laterale, nullptr);
    const QRect rettangoloLaterale(laterale->mapTo(&f, QPoint(0, 0)), laterale->size());
    const QImage accese = SchermoDellaFinestra(&f);
    ASSERT_FALSE(accese.isNull());
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE");

    VaARigo(foglio, 2);
    TabAlFoglio(foglio, 3);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    const QImage spente = SchermoDellaFinestra(&f);
    EXPECT_TRUE(StrisceSchermoEditore(spente, f, foglio)
                == StrisceSchermoEditore(RidipintoInteroEditoreFoglio(&f), f, foglio));
    // The side panel's look did change (its controls are painted off).
    EXPECT_FALSE(spente.copy(rettangoloLaterale) == accese.copy(rettangoloLaterale));
    if (!cartella.isEmpty()) {
        accese.save(cartella + QStringLiteral("/editore-prima.png"));
        spente.save(cartella + QStringLiteral("/editore-cella-aperta.png"));
    }

    ScriveAlFoglio(foglio, QStringLiteral("4"));
    TabAlFoglio(foglio, 2);
    ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
    const QImage dopo = SchermoDellaFinestra(&f);
    EXPECT_TRUE(StrisceSchermoEditore(dopo, f, foglio)
                == StrisceSchermoEditore(RidipintoInteroEditoreFoglio(&f), f, foglio));
    if (!cartella.isEmpty())
        dopo.save(cartella + QStringLiteral("/editore-rigo-confermato.png"));
    Prova().risposte = {QMessageBox::No};
    f.findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

// A strip of every kind of control switched off and on as the editor does it: each reports the
// state, and the screen shows it as the strip painted whole and as Qt's own switch shows it,
// opaque lists and text boxes too.
TEST(EditoreFoglio, StrisciaSpentaDipintaComeIntera)
{
    struct FinestraStriscia {
        QWidget finestra;
        QFrame* striscia = nullptr;
        QPushButton* spento = nullptr;
        FinestraStriscia()
        {
            finestra.resize(420, 300);
            auto* colonna = new QVBoxLayout(&finestra);
            striscia = new QFrame(&finestra);
            striscia->setAutoFillBackground(true);
            colonna->addWidget(striscia);
            colonna->addWidget(new QPushButton(QStringLiteral("Fuori"), &finestra));
            auto* dentro = new QVBoxLayout(striscia);
            dentro->addWidget(new QPushButton(QStringLiteral("Pulsante"), striscia));
            dentro->addWidget(new QLabel(QStringLiteral("Etichetta"), striscia));
            dentro->addWidget(new QLineEdit(QStringLiteral("Casella"), striscia));
            auto* lista = new QListWidget(striscia);
            lista->addItems({QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
            dentro->addWidget(lista);
            dentro->addWidget(new QPlainTextEdit(QStringLiteral("Testo dell'articolo"), striscia));
            spento = new QPushButton(QStringLiteral("Spento da sé"), striscia);
            spento->setEnabled(false);
            dentro->addWidget(spento);
            finestra.show();
        }
    };
    FinestraStriscia nostra, diQt;
    ASSERT_FALSE(SchermoDellaFinestra(&nostra.finestra).isNull());
    const QImage acceso = RidipintoInteroEditoreFoglio(&nostra.finestra);
    const QList<QWidget*> tutti = nostra.striscia->findChildren<QWidget*>();

    AbilitaStriscia(nostra.striscia, false);
    diQt.striscia->setEnabled(false);
    EXPECT_FALSE(nostra.striscia->isEnabled());
    EXPECT_EQ(AcceseTraControlliEditore(tutti), QStringList());
    const QImage spentoSchermo = SchermoDellaFinestra(&nostra.finestra);
    EXPECT_FALSE(spentoSchermo == acceso);
    EXPECT_TRUE(spentoSchermo == RidipintoInteroEditoreFoglio(&nostra.finestra));
    EXPECT_TRUE(spentoSchermo == SchermoDellaFinestra(&diQt.finestra));

    AbilitaStriscia(nostra.striscia, true);
    diQt.striscia->setEnabled(true);
    EXPECT_TRUE(nostra.striscia->isEnabled());
    EXPECT_EQ(AcceseTraControlliEditore(tutti).size(), tutti.size() - 1);
    EXPECT_FALSE(nostra.spento->isEnabled());
    const QImage riacceso = SchermoDellaFinestra(&nostra.finestra);
    EXPECT_TRUE(riacceso == acceso);
    EXPECT_TRUE(riacceso == RidipintoInteroEditoreFoglio(&nostra.finestra));
    EXPECT_TRUE(riacceso == SchermoDellaFinestra(&diQt.finestra));
}

// A committed row leaves the chapter current and selected in the side panel's chapter list,
// however the list was left.
TEST(EditoreFoglio, RigoConfermatoLasciaIlCapitoloScelto)
{
    ComputoInFinestra a = ApreComputoScritto("editore-lista-capitoli", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    auto* lista = a.f->findChild<QTableWidget*>(QStringLiteral("ListaCapitoli"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->rowCount(), 1);
    const auto scelto = [lista] {
        const QModelIndexList scelte = lista->selectionModel()->selectedIndexes();
        return lista->currentRow() == 0 && scelte.size() == 1 && scelte.first().row() == 0;
    };
    ASSERT_TRUE(scelto());
    QList<QLabel*> etichette;
    for (int i = 0; i < 4; ++i)
        etichette << foglio->findChild<QLabel*>(QStringLiteral("lbSUB(%1)").arg(i));
    ASSERT_FALSE(etichette.contains(nullptr));
    QStringList titoli;
    for (QLabel* l : std::as_const(etichette))
        titoli << l->text();
    ASSERT_FALSE(titoli.at(3).isEmpty());

    for (const bool svuotata : {false, true}) {
        SCOPED_TRACE(svuotata ? "selezione tolta" : "capitolo già scelto");
        if (svuotata)
            lista->selectionModel()->clearSelection();
        VaARigo(foglio, 2);
        TabAlFoglio(foglio, 3);
        ScriveAlFoglio(foglio, svuotata ? QStringLiteral("5") : QStringLiteral("4"));
        TabAlFoglio(foglio, 2);
        ASSERT_FALSE(foglio->Scrittura()->EditorAperto());
        EXPECT_TRUE(scelto());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(etichette.at(i)->text(), titoli.at(i));
    }
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

// The keys that leave a cell are claimed as shortcuts by the number editor exactly as by a line
// edit: none of them.
TEST(EditoreFoglio, TastiCheLascianoLaCellaComeInUnaCasella)
{
    ComputoInFinestra a = ApreComputoScritto("editore-scorciatoie", ScriveComputoConRiferimento);
    FrmDati* foglio = a.foglio;
    ASSERT_NE(foglio, nullptr);
    VaARigo(foglio, 2);
    TabAlFoglio(foglio, 3);
    ASSERT_TRUE(foglio->Scrittura()->EditorAperto());
    QWidget* editore = foglio->Scrittura()->Editore();
    QLineEdit casella(QStringLiteral("3.00"));
    const QList<QPair<int, Qt::KeyboardModifiers>> tasti = {
        {Qt::Key_Tab, Qt::NoModifier},      {Qt::Key_Backtab, Qt::ShiftModifier},  {Qt::Key_Backtab, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},   {Qt::Key_Enter, Qt::KeypadModifier},   {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::ControlModifier}, {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_A, Qt::NoModifier},
    };
    for (const auto& [tasto, modificatori] : tasti) {
        SCOPED_TRACE(QKeySequence(tasto | modificatori).toString().toStdString());
        QKeyEvent perEditore(QEvent::ShortcutOverride, tasto, modificatori);
        perEditore.ignore();
        QApplication::sendEvent(editore, &perEditore);
        QKeyEvent perCasella(QEvent::ShortcutOverride, tasto, modificatori);
        perCasella.ignore();
        QApplication::sendEvent(&casella, &perCasella);
        EXPECT_EQ(perEditore.isAccepted(), perCasella.isAccepted());
    }
    EXPECT_TRUE(foglio->Scrittura()->EditorAperto());
    Prova().risposte = {QMessageBox::No};
    a.f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}
