/*
 * Checks how a folder gets picked: the list of drives, the favourites kept in the settings, the
 * shortcuts that move a folder list, and the drive box tied to it. No dialog waits for a user: a
 * test first queues its answers in Prova(), as functions that work on the dialog, message replies
 * or chosen paths, and then calls the code that asks. Prova() also records messages and file
 * requests, and these add up within a test, so the later checks compare totals. Most folders used
 * are made under CartellaProva().
 */
#include "core/Cartelle.h"
#include "core/Impostazioni.h"
#include "core/finestre/ListeCartelle.h"
#include "core/finestre/SceltaCartelle.h"
#include "core/Unita.h"
#include "core/finestre/frmBrowsDlg.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// mkpath also succeeds when the folder is already there, so several tests can ask for the same
// one, as they do with Lavori.
QString CreaCartellaLavori(const QString& relativo)
{
    const QString c = CartellaProva() + QLatin1Char('/') + relativo;
    QDir().mkpath(c);
    return c;
}

// Builds a dialog answer that selects the entry with exactly this text and confirms. The text is
// captured by copy because the answer may run after the caller's string is gone. If the entry is
// missing the test fails, but the button is still clicked with the selection the dialog already
// had.
std::function<int(QDialog&)> SceglieVoce(const QString& testo)
{
    return [testo](QDialog& d) {
        auto* l = d.findChild<QListWidget*>(QStringLiteral("List1"));
        const auto trovate = l->findItems(testo, Qt::MatchExactly);
        EXPECT_EQ(trovate.size(), 1) << qPrintable(testo);
        if (!trovate.isEmpty())
            l->setCurrentItem(trovate.first());
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        // The dialog's own result is passed on rather than a fixed value, so a dialog that refuses
        // the click is not reported as accepted.
        return d.result();
    };
}

} // namespace

TEST(Unita, VociEUnitaPronte)
{
    // The entry is the type name followed by the root path in brackets, and UnitaDaVoce gets the
    // root back from that text alone.
    const UnitaDisco d{QStringLiteral("/media/mario/CHIAVETTA"), QStringLiteral("CHIAVETTA"), TipoUnita::Removibile};
    EXPECT_EQ(VoceUnita(d), QStringLiteral("Disco Removibile (/media/mario/CHIAVETTA)"));
    EXPECT_EQ(UnitaDaVoce(VoceUnita(d)), d.radice);
    EXPECT_EQ(UnitaDaVoce(QStringLiteral("Disco Fisso (/)")), QStringLiteral("/"));
    EXPECT_EQ(NomeTipoUnita(TipoUnita::CdRom), QStringLiteral("CD-ROM Drive"));
    EXPECT_EQ(NomeTipoUnita(TipoUnita::RamDisk), QStringLiteral("RAM Disk"));
    EXPECT_EQ(NomeTipoUnita(TipoUnita::Remoto), QStringLiteral("Disco Remoto"));
    EXPECT_TRUE(UnitaPronta(QStringLiteral("/")));
    EXPECT_FALSE(UnitaPronta(QStringLiteral("/nessuna/unita")));
    const QList<UnitaDisco> unita = ElencoUnita();
    ASSERT_FALSE(unita.isEmpty());
    // The order matters further down too, where ElencoUnita().first() is picked and the list is
    // expected to land on /.
    EXPECT_EQ(unita.first().radice, QStringLiteral("/"));
    for (const UnitaDisco& u : unita)
        EXPECT_FALSE(u.radice.startsWith(QLatin1String("/proc"))) << qPrintable(u.radice);
}

TEST(Unita, PreferitiLettiPerNumero)
{
    const QString a = CreaCartellaLavori(QStringLiteral("Lavori/Scuola_Vlm"));
    const QString b = CreaCartellaLavori(QStringLiteral("Lavori/Strada_Vlm"));
    const QString c = CreaCartellaLavori(QStringLiteral("Lavori/Ponte_Vlm"));
    const QString app = QStringLiteral("Velmiran");
    const QString sez = QStringLiteral("Preferiti");
    // The section is cleared here and again at the end, so stored favourites neither upset this
    // test nor stay behind for another.
    CancellaImpostazione(app, sez);
    ScriveImpostazione(app, sez, QStringLiteral("Preferiti2"), b);
    // No key 1: no favourites at all.
    EXPECT_TRUE(CartellePreferite(app).isEmpty());
    ScriveImpostazione(app, sez, QStringLiteral("Preferiti1"), a);
    ScriveImpostazione(app, sez, QStringLiteral("Preferiti3"),
                       CartellaProva() + QStringLiteral("/Lavori/Cancellato_Vlm"));
    // A Windows-written path, and one past 9 that the store lists before 2.
    QString conBarre = c;
    conBarre.replace(QLatin1Char('/'), QLatin1Char('\\'));
    ScriveImpostazione(app, sez, QStringLiteral("Preferiti10"), conBarre);
    // Keys are taken in number order, not text order. Preferiti1 gives a, Preferiti2 gives b,
    // Preferiti3 is skipped because its folder does not exist, and Preferiti10 gives c with its
    // backslashes turned into slashes.
    EXPECT_EQ(CartellePreferite(app), (QStringList{a, b, c}));
    EXPECT_TRUE(CartellePreferite(QStringLiteral("Numerella")).isEmpty());

    QMenu menu;
    QAction* modello = menu.addAction(QStringLiteral("non utilizzato"));
    modello->setObjectName(QStringLiteral("mnuPref(0)"));
    modello->setVisible(false);
    CaricaPreferiti(&menu, app);
    CaricaPreferiti(&menu, app); // loaded again: the same items, not twice
    // The hidden item and three favourites make four. Items are numbered by their place in the
    // list, not by their key: mnuPref(3) shows c, which is stored as Preferiti10.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("mnuPref(1)"))->text(), a);
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("mnuPref(3)"))->text(), c);
    CancellaImpostazione(app, sez);
}

TEST(SceltaCartelle, ScorciatoieDellaListaCartelle)
{
    ListaCartelle lista;
    lista.setObjectName(QStringLiteral("DirSysFolder"));
    const QString lavori = CreaCartellaLavori(QStringLiteral("Scorciatoie"));
    CreaCartellaLavori(QStringLiteral("Scorciatoie/Scuola_Vlm"));
    int cambi = 0;
    QObject::connect(&lista, &ListaCartelle::Change, [&] { ++cambi; });
    ImpostaCartellaSistema(CartellaSistema::Percorso, &lista, lavori);
    EXPECT_EQ(lista.Path(), lavori);
    EXPECT_EQ(cambi, 1);
    // The ancestors, then the sub-folders.
    EXPECT_EQ(lista.currentItem()->text().trimmed(), QStringLiteral("Scorciatoie"));
    EXPECT_EQ(lista.item(lista.count() - 1)->text().trimmed(), QStringLiteral("Scuola_Vlm"));
    // Emitting the signal by hand takes the place of a double click, which opens the folder of
    // that item.
    emit lista.itemDoubleClicked(lista.item(lista.count() - 1));
    EXPECT_EQ(lista.Path(), lavori + QStringLiteral("/Scuola_Vlm"));
    EXPECT_FALSE(lista.SetPath(lavori + QStringLiteral("/Manca")));
    // The folder was made as Scuola_Vlm, so on a case-sensitive file system SetPath has to find it
    // without regard to case.
    EXPECT_TRUE(lista.SetPath(lavori + QStringLiteral("/scuola_vlm")));

    // The program folder may not exist yet in a test run, and SetPath refuses a folder that is
    // missing.
    QDir().mkpath(CartellaProgramma());
    ImpostaCartellaSistema(CartellaSistema::Programma, &lista);
    EXPECT_EQ(lista.Path(), QDir::cleanPath(CartellaProgramma()));

    // Desktop and documents: their folder when it exists, else the folder browser.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    ImpostaCartellaSistema(CartellaSistema::Documenti, &lista);
    EXPECT_EQ(lista.Path(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Never the desktop of whoever runs the tests.
    ASSERT_TRUE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).startsWith(CartellaProva()));
    // With the desktop folder gone the shortcut has to fall back to the browser, which is answered
    // with lavori. The removal is real and recursive, so the check before it must stay an ASSERT:
    // it stops the test when the path lies outside CartellaProva().
    QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).removeRecursively();
    Prova().sceltaFile = {lavori};
    ImpostaCartellaSistema(CartellaSistema::Desktop, &lista);
    ASSERT_EQ(Prova().richiesteFile.size(), 1);
    EXPECT_EQ(Prova().richiesteFile[0].tipo, TipoSceltaFile::Cartella);
    EXPECT_EQ(lista.Path(), lavori);
    // The network has no folder: the browser; a cancel changes nothing.
    ImpostaCartellaSistema(CartellaSistema::Rete, &lista);
    EXPECT_EQ(Prova().richiesteFile.size(), 2);
    EXPECT_EQ(lista.Path(), lavori);
}

TEST(SceltaCartelle, FinestraDelleUnita)
{
    ListaCartelle lista;
    lista.resize(200, 300);
    lista.SetPath(CreaCartellaLavori(QStringLiteral("Lavori")));
    const QString prima = lista.Path();

    // Annulla leaves the list where it was.
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("List1"))->item(0)->text(),
                  VoceUnita(ElencoUnita().first()));
        // cmdOK(1) is the cancel button, while SceglieVoce confirms with cmdOK(0).
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    ImpostaCartellaSistema(CartellaSistema::Computer, &lista);
    EXPECT_EQ(lista.Path(), prima);

    // A drive: the list goes there.
    Prova().dialoghi = {SceglieVoce(VoceUnita(ElencoUnita().first()))};
    ImpostaCartellaSistema(CartellaSistema::Computer, &lista);
    EXPECT_EQ(lista.Path(), QStringLiteral("/"));

    // "Documenti condivisi": the shared folder.
    const QString condivisi = QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
    // The shared folder may be missing on the machine, so it is made before the list is sent
    // there.
    QDir().mkpath(condivisi);
    Prova().dialoghi = {SceglieVoce(DocumentiCondivisi)};
    ImpostaCartellaSistema(CartellaSistema::Computer, &lista);
    EXPECT_EQ(lista.Path(), condivisi);
    int speciale = -1;
    Prova().dialoghi = {SceglieVoce(DocumentiCondivisi)};
    // The shared folder is no drive, so it is reported through speciale, which starts at -1 to
    // show that the call really set it.
    ElencaUnita(speciale, &lista);
    EXPECT_EQ(speciale, CartellaDocumentiCondivisi);

    // An empty reader keeps the pop-up open after the message.
    frmBrowsDlg popup;
    // The pop-up is filled by hand with a drive whose root does not exist, so the test needs no
    // real reader.
    popup.Riempie({{QStringLiteral("/nessuna/cdrom"), QString(), TipoUnita::CdRom}});
    Prova().risposte = {QMessageBox::Ok};
    SceglieVoce(QStringLiteral("CD-ROM Drive (/nessuna/cdrom)"))(popup);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Il Disco selezionato non è disponibile"));
    // The click on OK was refused: the result is still 0, not accepted, and Risultato gives /
    // instead of the drive that is not ready.
    EXPECT_EQ(popup.result(), 0);
    EXPECT_EQ(popup.Risultato(), QStringLiteral("/"));
}

TEST(SceltaCartelle, CambioDiUnita)
{
    ListaCartelle cartelle;
    cartelle.SetPath(CreaCartellaLavori(QStringLiteral("Lavori")));
    ListaUnita unita;
    int cambi = 0;
    // The handler works on both lists, so it can put the drive box back while the box's own signal
    // is still running.
    QObject::connect(&unita, &ListaUnita::Change, [&] {
        ++cambi;
        CambiaUnita(&cartelle, &unita);
    });
    // A drive that is not ready: the message once, and the list shows the previous drive.
    unita.addItem(QStringLiteral("/nessuna/chiavetta"), QStringLiteral("/nessuna/chiavetta"));
    Prova().risposte = {QMessageBox::Ok};
    // The entry just added is the last one. Selecting it raises Change, and CambiaUnita shows the
    // message and returns the box to the drive of the folder list.
    unita.setCurrentIndex(unita.count() - 1);
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Discon non pronto"));
    EXPECT_EQ(unita.Drive(), UnitaDiPercorso(cartelle.Path()));
    // Still 1: putting the previous drive back raises no second Change, which would otherwise call
    // the handler again.
    EXPECT_EQ(cambi, 1);
    // Choosing the folder list's own drive changes nothing.
    const QString percorso = cartelle.Path();
    unita.setCurrentIndex(0);
    unita.SetDrive(percorso);
    // The expected path depends on the machine. If the test folders are on the first drive nothing
    // moves; if they are on another, such as a separate home partition, the list ends at the drive
    // the box shows.
    EXPECT_EQ(cartelle.Path(), UnitaDiPercorso(percorso) == unita.itemData(0).toString() ? percorso : unita.Drive());
    EXPECT_EQ(Prova().messaggi.size(), 1);
}
