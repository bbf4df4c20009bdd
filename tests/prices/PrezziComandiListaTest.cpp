// The price-list window's smaller commands on the real window, over the shipped sample
// tariffs: an added article dragged out of the insertion list (and the rows that cannot go),
// an article of the list opened in its archive by Enter, the lump-sum reference message,
// "Avvertenze" without pages, "&Altri Comandi", "Zoom", the yellow of the focused list, the
// search panel, one "&E" mnemonic, and screenshots at two screen sizes.

#include "SupportoPrezzi.h"

#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/ListaBreve.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QAbstractItemView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QLineEdit>
#include <QTableView>
#include <QHeaderView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program folder with the shipped tariffs, a bill open in slot 1 with no article in its
// chapter, and the window opened on the sample tariff in mode "computo" or modo (made as the
// program makes it, for a context, when perContesto).
class FinestraComandiLista {
public:
    explicit FinestraComandiLista(const QString& nome, bool perContesto = false,
                                  const QString& modo = QStringLiteral("computo"))
        : cartella(CartellaProva() + QLatin1Char('/') + nome)
        , vecchio_(qgetenv("VELMIRAN_PROGRAMMA"))
    {
        QDir(cartella).removeRecursively();
        qputenv("VELMIRAN_PROGRAMMA", cartella.toLocal8Bit());
        QString errore;
        EXPECT_TRUE(PreparaCartellaProgramma(&errore)) << errore.toStdString();
        const QString lavoro = cartella + QStringLiteral("/Lavori/Comandi_Vlm");
        ScriveByteProva(lavoro + QStringLiteral("/Progetto01"), B("progetto\n"));
        PercorsoCorrente = lavoro + QStringLiteral("/Progetto01");
        SlotCorrente = 1;
        SalCorrente = 0;
        ColorePrezzari = 15;
        TariffeLavoro.Ridimensiona(3);
        const QStringList nomi = {ListinoEsempio, QStringLiteral("Prezzi Collerosso 2023"),
                                  QStringLiteral("Tariffa Borgoantico 1998")};
        for (int slot : {0, 1})
            for (int i = 0; i < 3; ++i) {
                TariffeLavoro(0, i + 1, slot) = QStringLiteral("Euro");
                TariffeLavoro(1, i + 1, slot) = nomi.at(i);
                TariffeLavoro(2, i + 1, slot) = QStringLiteral("0.000");
                TariffeLavoro(3, i + 1, slot) = QStringLiteral("0.000");
            }
        DimenticaArchiviPrelevati();
        ModoScambio = modo;
        TariffaCorrente = ListinoEsempio;
        ArticoloCorrente = QStringLiteral("ED03.010");
        PercorsoTariffa.clear();
        finestra = perContesto ? std::make_unique<frmPrezzi>(ContestoPrezzi{}) : std::make_unique<frmPrezzi>();
        ContestoPrezzi c;
        c.slot = 1;
        c.modificabile = true;
        finestra->Apre(c);
    }
    ~FinestraComandiLista()
    {
        finestra.reset();
        qputenv("VELMIRAN_PROGRAMMA", vecchio_);
    }
    FinestraComandiLista(const FinestraComandiLista&) = delete;
    FinestraComandiLista& operator=(const FinestraComandiLista&) = delete;

    template <class T>
    T* Trova(const char* nome) const
    {
        return finestra->findChild<T*>(QString::fromLatin1(nome));
    }

    QString cartella;
    std::unique_ptr<frmPrezzi> finestra;

private:
    QByteArray vecchio_;
};

// A row of the insertion list dragged and dropped on a widget.
void RilasciaRigaLista(QWidget* bersaglio, int riga)
{
    QMimeData dati;
    dati.setData(QStringLiteral("application/x-velmiran-riga-lista"), QByteArray::number(riga));
    const QPointF punto(5, 5);
    QDragEnterEvent entra(punto.toPoint(), Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &entra);
    QDropEvent lascia(punto, Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &lascia);
}

void TastoComandiLista(QWidget* w, int tasto)
{
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
}

// The widgets Tab goes through, in order.
QStringList CatenaTabComandiLista(QWidget& finestra)
{
    QStringList c;
    for (QWidget* w = finestra.nextInFocusChain(); w != &finestra; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            c << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
    return c;
}

// The chain without the operation panel's buttons, which a window opened for a context builds
// the first time the panel is used.
QStringList SenzaPannelloOperazione(QStringList catena)
{
    EXPECT_EQ(catena.removeAll(QStringLiteral("QPushButton:cmdOkRif")), 1);
    EXPECT_EQ(catena.removeAll(QStringLiteral("QPushButton:cmdAnnulla")), 1);
    return catena;
}

// What the chapter's list shows and does in a window opened for the bill, two articles added.
struct ListaCapitoloVista {
    QStringList catena, righe;
    QList<QPoint> selezione; // (column, row)
    QList<int> larghezze;
    QImage schermo, schermoRicerca;
    int aggiunteDopoCanc = -1;
    QString trovato;
};

ListaCapitoloVista ProvaListaCapitolo(bool perContesto)
{
    ListaCapitoloVista v;
    FinestraComandiLista f(perContesto ? QStringLiteral("comandi-lista-dopo") : QStringLiteral("comandi-lista-insieme"),
                           perContesto);
    frmPrezzi& p = *f.finestra;
    for (int riga : {1, 2}) {
        p.SelezionaCodice(riga);
        p.cmdInserisce_Click();
    }
    p.resize(1024, 768);
    p.show();
    QApplication::processEvents();
    auto* lista = f.Trova<QTableView>("ListaArticoliCapitolo");
    if (!lista) {
        ADD_FAILURE() << "no chapter's list";
        return v;
    }
    for (int r = 0; r < lista->model()->rowCount(); ++r)
        for (int c = 0; c < lista->model()->columnCount(); ++c)
            v.righe << lista->model()->index(r, c).data().toString();
    for (const QModelIndex& i : lista->selectionModel()->selectedIndexes())
        v.selezione << QPoint(i.column(), i.row());
    for (int c = 0; c < lista->model()->columnCount(); ++c)
        v.larghezze << lista->columnWidth(c);
    v.schermo = p.grab().toImage();
    // The commands' filter has it: Canc takes the first added row away.
    lista->setCurrentIndex(lista->model()->index(0, 1));
    TastoComandiLista(lista, Qt::Key_Delete);
    v.aggiunteDopoCanc = p.ListaArticoli().Aggiunte();
    // The search frame, and a word found in the group shown.
    p.ApreRicerca();
    QApplication::processEvents();
    v.catena = CatenaTabComandiLista(p);
    v.schermoRicerca = p.grab().toImage();
    f.Trova<QLineEdit>("txtCerca")->setText(QStringLiteral("silicati"));
    p.Trova();
    v.trovato = p.RigCod;
    p.hide();
    return v;
}

} // namespace

// Two articles added, one dragged onto the text, one removed with Canc; the empty last row and
// a row that is not there stay; with nothing added nothing is handed over.
TEST(PrezziComandiLista, RimozioneDallaListaDInserimento)
{
    FinestraComandiLista f("comandi-rimozione");
    frmPrezzi& p = *f.finestra;
    ASSERT_GT(p.Pannello().Articoli(), 1);
    ASSERT_EQ(p.ListaArticoli().Righe().size(), 1);
    // Nothing to remove: the empty row is the list's end.
    EXPECT_FALSE(p.RimuoveRigaVisibile(0));
    EXPECT_FALSE(p.RimuoveRigaVisibile(5));
    p.SelezionaCodice(0);
    p.cmdInserisce_Click();
    p.SelezionaCodice(1);
    p.cmdInserisce_Click();
    ASSERT_EQ(p.ListaArticoli().Aggiunte(), 2);
    const QString secondo = p.ListaArticoli().Righe().at(1).Codice();
    RilasciaRigaLista(f.Trova<QPlainTextEdit>("rtbPrezzi")->viewport(), 0);
    ASSERT_EQ(p.ListaArticoli().Aggiunte(), 1);
    EXPECT_EQ(p.ListaArticoli().Righe().at(0).Codice(), secondo);
    // The last added article, with the Canc key on its row.
    auto* lista = f.Trova<QTableView>("ListaArticoliCapitolo");
    lista->setCurrentIndex(lista->model()->index(0, 1));
    TastoComandiLista(lista, Qt::Key_Delete);
    EXPECT_EQ(p.ListaArticoli().Aggiunte(), 0);
    EXPECT_EQ(p.ListaArticoli().Righe().size(), 1);
    RilasciaRigaLista(f.Trova<QAbstractItemView>("FGrid3")->viewport(), 0);
    EXPECT_EQ(p.ListaArticoli().Righe().size(), 1);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    p.cmdEsce_Click();
    EXPECT_FALSE(p.DaConsegnare());
}

// Enter (and a double click) on an added row opens its archive at the article.
TEST(PrezziComandiLista, ArticoloDellaListaApertoNellaSuaTariffa)
{
    FinestraComandiLista f("comandi-apre");
    frmPrezzi& p = *f.finestra;
    const QString gruppo = QFileInfo(PercorsoTariffa).fileName();
    p.SelezionaCodice(1);
    const QString codice = ArticoloCorrente.isEmpty() ? p.Pannello().Codice(1) : p.Pannello().Codice(1);
    p.cmdInserisce_Click();
    ASSERT_EQ(p.ListaArticoli().Aggiunte(), 1);
    // Elsewhere: another group of the tariff.
    auto* gruppi = f.Trova<ListaBreve>("FGrid1");
    for (int r = 1; r < gruppi->Rows(); ++r)
        if (gruppi->TextMatrix(r, 0).trimmed() == QLatin1String("ED01^100"))
            p.SelezionaGruppo(r);
    ASSERT_NE(QFileInfo(PercorsoTariffa).fileName(), gruppo);
    auto* lista = f.Trova<QTableView>("ListaArticoliCapitolo");
    lista->setCurrentIndex(lista->model()->index(0, 1));
    TastoComandiLista(lista, Qt::Key_Return);
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), gruppo);
    EXPECT_EQ(ArticoloCorrente, codice);
    EXPECT_TRUE(p.RigCod.contains(codice));
    // The empty row opens nothing.
    p.ApreArticoloLista(false, 1);
    EXPECT_EQ(ArticoloCorrente, codice);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// The messages: the lump-sum reference, "Avvertenze" without pages and on the internal prices.
TEST(PrezziComandiLista, MessaggiDiRiferimentoEAvvertenze)
{
    FinestraComandiLista f("comandi-messaggi");
    frmPrezzi& p = *f.finestra;
    ComputiRiferimento(1, 1) = QStringLiteral("Progetto01");
    auto* np = f.Trova<QPushButton>("cmdNP");
    np->setText(QStringLiteral("&Riferimento"));
    np->setEnabled(true);
    Prova().risposte.append(QMessageBox::Ok);
    np->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("I Corpi d'opera in elenco sono stati prelevati dal computo di riferimento \"Progetto01\"")));
    const QString nessuna = QStringLiteral("L'archivio selezionato non comprende \"Note Particolari e/o Avvertenze\".");
    auto* avvertenze = f.Trova<QPushButton>("cmdAvvertenze");
    auto* archivi = f.Trova<ListaBreve>("FGrid2");
    for (const char* nome : {"Tariffa Borgoantico 1998", "Prezzi Interni"}) {
        for (int r = 1; r < archivi->Rows(); ++r)
            if (archivi->TextMatrix(r, 0).trimmed() == QLatin1String(nome))
                p.SelezionaArchivio(r);
        ASSERT_EQ(TariffaCorrente, QLatin1String(nome));
        const QString modo = ModoScambio;
        Prova().risposte.append(QMessageBox::Ok);
        avvertenze->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), nessuna) << nome;
        EXPECT_EQ(ModoScambio, modo);
    }
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

// "&Altri Comandi" without the entries that have buttons of their own; "Zoom" 10 → 12 → 14 →
// 10; the focused list yellow; Alt+E only for "&ESCE"; the search panel while groups are read.
TEST(PrezziComandiLista, AltriComandiZoomColoriERicerca)
{
    FinestraComandiLista f("comandi-altri");
    frmPrezzi& p = *f.finestra;
    auto* altre = f.Trova<QPushButton>("cmdAltre");
    ASSERT_NE(altre, nullptr);
    altre->click();
    auto* menu = p.findChild<QMenu*>(QStringLiteral("mnuAltriComandi"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuEdita"))->isVisible());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuDispone"))->isVisible());
    menu->close();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuEdita"))->isVisible());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuDispone"))->isVisible());

    auto* pannello = f.Trova<QPlainTextEdit>("rtbPrezzi");
    QFont font = pannello->font();
    font.setPointSize(10);
    pannello->setFont(font);
    for (int atteso : {12, 14, 10}) {
        f.Trova<QPushButton>("cmdZoom")->click();
        EXPECT_EQ(pannello->font().pointSize(), atteso);
    }

    auto* codici = f.Trova<QAbstractItemView>("FGrid3");
    QFocusEvent entra(QEvent::FocusIn), esce(QEvent::FocusOut);
    QApplication::sendEvent(codici, &entra);
    EXPECT_EQ(codici->palette().color(QPalette::Base), QColor(255, 255, 0));
    QApplication::sendEvent(codici, &esce);
    EXPECT_EQ(codici->palette().color(QPalette::Base), QColor(Qt::white));
    auto* archivi = f.Trova<ListaBreve>("FGrid2");
    QApplication::sendEvent(archivi, &entra);
    EXPECT_EQ(archivi->FondoFisse(), QColor(255, 255, 0));
    QApplication::sendEvent(archivi, &esce);
    EXPECT_FALSE(archivi->FondoFisse().isValid());

    // The search frame open: one button answers Alt+E.
    p.ApreRicerca();
    int conE = 0;
    for (QPushButton* b : p.findChildren<QPushButton*>())
        if (b->isVisibleTo(&p) && b->text().contains(QStringLiteral("&E"), Qt::CaseInsensitive)
            && b->text().indexOf(QLatin1Char('&')) == b->text().indexOf(QStringLiteral("&E"), 0, Qt::CaseInsensitive))
            ++conE;
    EXPECT_EQ(conE, 1);

    // A word found only in another group: the panel covers the text while the groups are read.
    f.Trova<QLineEdit>("txtCerca")->setText(QStringLiteral("parola che non esiste in nessun gruppo"));
    f.Trova<QRadioButton>("optAmbito(1)")->setChecked(true);
    Prova().risposte.append(QMessageBox::Ok);
    p.Trova();
    EXPECT_TRUE(f.Trova<QWidget>("picRicerca")->isVisibleTo(&p));
    for (int i = 0; i < 200 && p.RicercaInCorso(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(p.RicercaInCorso());
    EXPECT_FALSE(f.Trova<QWidget>("picRicerca")->isVisibleTo(&p));
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile trovare il testo di ricerca"));
}

// The window at two screen sizes: nothing beyond its edges, the bar's captions whole.
TEST(PrezziComandiLista, Schermate)
{
    FinestraComandiLista f("comandi-schermate");
    frmPrezzi& p = *f.finestra;
    // Opened on the work area, frame included.
    const QRect area = p.screen()->availableGeometry();
    EXPECT_EQ(p.pos(), area.topLeft());
    EXPECT_LT(p.height(), area.height());
    EXPECT_LE(p.width(), area.width());
    p.SelezionaCodice(1);
    p.cmdInserisce_Click();
    const QString uscita = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(uscita);
    p.show();
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        p.resize(misura);
        p.layout()->activate();
        QApplication::processEvents();
        EXPECT_EQ(p.size(), misura);
        for (QWidget* c : p.findChildren<QWidget*>()) {
            if (c->isVisibleTo(&p) && c->parentWidget() == &p) {
                EXPECT_LE(c->geometry().right(), p.width()) << c->objectName().toStdString();
            }
        }
        for (const char* nome : {"cmdAltre", "cmdZoom", "cmdEsce", "cmdAvvertenze"}) {
            auto* b = f.Trova<QPushButton>(nome);
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')))) << nome;
        }
        EXPECT_TRUE(p.grab().save(
            uscita + QStringLiteral("/prezzi-comandi-%1x%2.png").arg(misura.width()).arg(misura.height())));
    }
    p.hide();
}

// Parts most windows never show, made when first needed: the chapters' link keeps its colours,
// a search ending before the panel exists leaves the window whole, and the panel's cancel button
// takes the place in the tab chain it had when it was made with the window.
TEST(PrezziComandiLista, PartiFatteAlPrimoUso)
{
    FinestraComandiLista f("comandi-primo-uso");
    frmPrezzi& p = *f.finestra;
    p.resize(1280, 800);
    p.show();
    QApplication::processEvents();
    const auto catena = [&p] {
        QList<QWidget*> c;
        for (QWidget* w = p.nextInFocusChain(); w != &p; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                c << w;
        return c;
    };
    const QList<QWidget*> prima = catena();

    // Not found in the current group, no other group asked: no panel was ever needed.
    p.ApreRicerca();
    f.Trova<QLineEdit>("txtCerca")->setText(QStringLiteral("parola che non esiste in nessun gruppo"));
    f.Trova<QRadioButton>("optAmbito(0)")->setChecked(true);
    Prova().risposte.append(QMessageBox::Ok);
    p.Trova();
    EXPECT_FALSE(p.RicercaInCorso());
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile trovare il testo di ricerca"));

    // Through the other groups: the panel over the text while they are read, then hidden.
    f.Trova<QRadioButton>("optAmbito(1)")->setChecked(true);
    Prova().risposte.append(QMessageBox::Ok);
    p.Trova();
    auto* pannelloRicerca = f.Trova<QWidget>("picRicerca");
    ASSERT_NE(pannelloRicerca, nullptr);
    EXPECT_TRUE(pannelloRicerca->isVisibleTo(&p));
    EXPECT_EQ(pannelloRicerca->geometry(),
              f.Trova<QWidget>("rtbPrezzi")->geometry().united(f.Trova<QWidget>("FGrid3")->geometry()));
    for (int i = 0; i < 200 && p.RicercaInCorso(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(pannelloRicerca->isVisibleTo(&p));
    auto* annulla = f.Trova<QPushButton>("cmdAnnullaRicerca");
    ASSERT_NE(annulla, nullptr);
    QList<QWidget*> dopo = catena();
    EXPECT_EQ(dopo.indexOf(annulla), prima.size());
    dopo.removeOne(annulla);
    EXPECT_EQ(dopo, prima);
    p.hide();

    // A chaptered tariff: the link to the chapters white on its red.
    ModoScambio.clear();
    TariffaCorrente = QStringLiteral("Prezzi Collerosso 2023");
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    frmPrezzi capitoli;
    capitoli.Apre(ContestoPrezzi{});
    capitoli.resize(1280, 800);
    capitoli.show();
    QApplication::processEvents();
    auto* clic = capitoli.findChild<QLabel*>(QStringLiteral("lblClicCapitoli"));
    ASSERT_TRUE(clic->isVisibleTo(&capitoli));
    const QImage immagine = clic->grab().toImage();
    EXPECT_EQ(immagine.pixelColor(1, 1), ColoreQB(12));
    bool bianco = false;
    for (int y = 0; y < immagine.height() && !bianco; ++y)
        for (int x = 0; x < immagine.width() && !bianco; ++x)
            bianco = immagine.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(bianco) << "the caption is not white";
}

// A window made for a context builds the chapter's list and the search frame's contents when
// first needed. Opened for a bill, they are those built with the window: same tab chain, rows,
// selection, columns, screens, keys and found article. Opened with no bill, they are not there,
// the screen is the same, and once asked for they take their places in the tab chain.
TEST(PrezziComandiLista, ListaERicercaAlPrimoUso)
{
    // The search line's caret drawn steadily, whenever the window is grabbed.
    const int lampeggio = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const ListaCapitoloVista insieme = ProvaListaCapitolo(false);
    const ListaCapitoloVista dopo = ProvaListaCapitolo(true);
    QApplication::setCursorFlashTime(lampeggio);
    ASSERT_TRUE(insieme.catena.contains(QStringLiteral("QTableView:ListaArticoliCapitolo")));
    EXPECT_EQ(dopo.catena, SenzaPannelloOperazione(insieme.catena));
    EXPECT_EQ(dopo.righe, insieme.righe);
    EXPECT_EQ(insieme.righe.size(), 3 * 4); // two added rows and the empty end
    EXPECT_EQ(dopo.selezione, insieme.selezione);
    EXPECT_FALSE(insieme.selezione.isEmpty());
    EXPECT_EQ(dopo.larghezze, insieme.larghezze);
    EXPECT_TRUE(dopo.schermo == insieme.schermo) << "the window with the list built at Apre looks different";
    EXPECT_EQ(insieme.aggiunteDopoCanc, 1);
    EXPECT_EQ(dopo.aggiunteDopoCanc, 1);
    EXPECT_TRUE(insieme.catena.contains(QStringLiteral("QLineEdit:txtCerca")));
    EXPECT_TRUE(dopo.schermoRicerca == insieme.schermoRicerca) << "the search frame built when opened looks different";
    EXPECT_TRUE(insieme.trovato.contains(QStringLiteral("ED03.050"))) << insieme.trovato.toStdString();
    EXPECT_EQ(dopo.trovato, insieme.trovato);

    FinestraComandiLista f("comandi-lista-senza");
    frmPrezzi semplice;
    semplice.Apre(ContestoPrezzi{});
    frmPrezzi perContesto{ContestoPrezzi{}};
    perContesto.Apre(ContestoPrezzi{});
    EXPECT_EQ(perContesto.findChild<QTableView*>(QStringLiteral("ListaArticoliCapitolo")), nullptr);
    EXPECT_EQ(perContesto.findChild<QLineEdit*>(QStringLiteral("txtCerca")), nullptr);
    QStringList senzaParti = SenzaPannelloOperazione(CatenaTabComandiLista(semplice));
    ASSERT_EQ(senzaParti.removeAll(QStringLiteral("QPushButton:cmdAiutoLista")), 1);
    ASSERT_EQ(senzaParti.removeAll(QStringLiteral("QTableView:ListaArticoliCapitolo")), 1);
    int ricerca = 0;
    for (QWidget* w : semplice.findChild<QWidget*>(QStringLiteral("fraCerca"))->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            ricerca += senzaParti.removeOne(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':')
                                            + w->objectName());
    ASSERT_EQ(ricerca, 10); // the line, two buttons, five options, two check boxes
    EXPECT_EQ(CatenaTabComandiLista(perContesto), senzaParti);
    // One window on the screen at a time, shown once: the active one shows its focused list in
    // yellow, and a window shown again may draw its focus otherwise.
    const auto schermo = [](frmPrezzi& w) {
        w.resize(1024, 768);
        w.show();
        QApplication::processEvents();
        return w.grab().toImage();
    };
    const QImage atteso = schermo(semplice);
    semplice.hide();
    EXPECT_TRUE(schermo(perContesto) == atteso) << "without a bill, the window looks different";
    QTableView* lista = perContesto.ListaCapitolo();
    QApplication::processEvents();
    EXPECT_TRUE(perContesto.grab().toImage() == atteso) << "the list built on the screen changes it";
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(perContesto.ListaCapitolo(), lista);
    perContesto.ApreRicerca();
    semplice.ApreRicerca();
    EXPECT_EQ(CatenaTabComandiLista(perContesto), SenzaPannelloOperazione(CatenaTabComandiLista(semplice)));
    EXPECT_FALSE(lista->isVisibleTo(&perContesto));
    auto* listaSemplice = semplice.findChild<QTableView*>(QStringLiteral("ListaArticoliCapitolo"));
    ASSERT_FALSE(listaSemplice->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(lista->selectionModel()->selectedRows().value(0).row(),
              listaSemplice->selectionModel()->selectedRows().value(0).row());
    EXPECT_EQ(lista->selectionModel()->selectedRows().size(), listaSemplice->selectionModel()->selectedRows().size());
}

// The operation panel of a window opened for a context is built when first used (here by the
// replacement of an article, which shows it at once): the same panel, in the same place of the
// screen and of the Tab chain, as the window that builds it with itself.
TEST(PrezziComandiLista, PannelloOperazioneAlPrimoUso)
{
    {
        FinestraComandiLista f("operazione-computo", true);
        auto* pannello = f.Trova<QFrame>("PannelloOperazione");
        ASSERT_NE(pannello, nullptr);
        EXPECT_TRUE(pannello->isHidden());
        EXPECT_EQ(f.Trova<QPushButton>("cmdOkRif"), nullptr);
        EXPECT_EQ(f.Trova<QLabel>("lblTitoloPannello"), nullptr);
        // O.K. with the panel never shown does nothing, and builds nothing.
        f.finestra->cmdOkRif_Click();
        EXPECT_EQ(f.Trova<QPushButton>("cmdOkRif"), nullptr);
    }
    const auto vista = [](bool perContesto) {
        FinestraComandiLista f(perContesto ? QStringLiteral("operazione-dopo") : QStringLiteral("operazione-insieme"),
                               perContesto, QStringLiteral("sostituisce"));
        frmPrezzi& p = *f.finestra;
        p.resize(1024, 768);
        p.show();
        QApplication::processEvents();
        struct {
            QStringList catena;
            QString titolo, istruzioni;
            bool visibile = false, pulsanti = false;
            QImage schermo;
        } v;
        v.visibile = f.Trova<QFrame>("PannelloOperazione")->isVisibleTo(&p);
        v.titolo = f.Trova<QLabel>("lblTitoloPannello")->text();
        v.istruzioni = f.Trova<QLabel>("lblIstruzioni")->text();
        v.pulsanti = f.Trova<QPushButton>("cmdOkRif") && f.Trova<QPushButton>("cmdAnnulla");
        v.schermo = p.grab().toImage();
        // The search's parts too, which the window for a context also builds when first used.
        p.ApreRicerca();
        v.catena = CatenaTabComandiLista(p);
        p.hide();
        return v;
    };
    const auto insieme = vista(false);
    const auto dopo = vista(true);
    EXPECT_TRUE(insieme.visibile);
    EXPECT_TRUE(dopo.visibile);
    EXPECT_TRUE(dopo.pulsanti);
    EXPECT_EQ(dopo.titolo, insieme.titolo);
    EXPECT_FALSE(insieme.istruzioni.isEmpty());
    EXPECT_EQ(dopo.istruzioni, insieme.istruzioni);
    ASSERT_TRUE(insieme.catena.contains(QStringLiteral("QPushButton:cmdOkRif")));
    EXPECT_EQ(dopo.catena, insieme.catena);
    EXPECT_TRUE(dopo.schermo == insieme.schermo) << "the panel built when first used looks different";
}
