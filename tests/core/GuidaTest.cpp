/*
 * Checks the program's guide from its index file up to the form that shows it. Small guides
 * written to a test folder exercise the tree built by IndiceGuida, the single numbered document
 * made by GuidaIntera, and the frmGuida form with its navigation, history, printing and messages.
 * The form cases write the guide where CartellaGuida looks for it, set StartingAddress before
 * Carica, and queue the answer to a message before the call that raises it. The last group reads
 * the guide shipped with the sources, then the copy placed in the program folder, and verifies its
 * pages and links.
 */
#include "supporto/PercorsiProve.h"
#include "core/Cartelle.h"
#include "core/Guida.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/finestre/frmGuida.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Both values go in through one arg call, so percent sequences inside them, such as the %20 of a
// link, are not taken for markers. Lines end with CRLF, as the shipped pages are also required to.
QString Pagina(const QString& titolo, const QString& corpo)
{
    return QStringLiteral(
               "<html>\r\n<head><title>%1</title></head>\r\n<body>\r\n<div class=Section1>\r\n%2\r\n</div>\r\n"
               "</body>\r\n</html>\r\n")
        .arg(titolo, corpo);
}

// The parent folders are created first, so pages can be listed in any order. ASSERT_TRUE leaves
// only this function, which has to return void for that macro to compile.
void ScriveFileGuida(const QString& cartella, const QString& relativo, const QString& testo)
{
    const QString percorso = cartella + QLatin1Char('/') + relativo;
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    ASSERT_TRUE(ScriveFileTesto(percorso, testo));
}

// A small guide: two chapters with a sub-chapter each, a "*" page and a page beside the index.
QString GuidaDiProva(const QString& nome)
{
    const QString g = CartellaProva() + QLatin1Char('/') + nome;
    // In the index a leading tab puts a title under the chapter above it, a "*" marks a single
    // page, blank lines are skipped and the remark in parentheses is not part of the title.
    ScriveFileGuida(g, QStringLiteral("Indice.txt"),
                    QStringLiteral("Prezzari (archivi regionali)\r\n\tImporta\r\n\r\n*Novità (ultime modifiche)\r\n"
                                   "Stampe\r\n\tModelli\r\n"));
    ScriveFileGuida(
        g, QStringLiteral("00_Pagina Iniziale.htm"),
        Pagina(QStringLiteral("Inizio"),
               QStringLiteral("<p>Vedere <a href=\"Prezzari/03_Inserimento%20voci.htm\">le voci</a>.</p>")));
    ScriveFileGuida(g, QStringLiteral("Novità.htm"), Pagina(QStringLiteral("Novità"), QStringLiteral("<p>Nuovo</p>")));
    ScriveFileGuida(g, QStringLiteral("Prezzari.htm"),
                    Pagina(QStringLiteral("Prezzari"), QStringLiteral("<p>Capitolo</p>")));
    // Number 03 is written before 01 on purpose of the ordering check: the tree must list the
    // pages by their number, not by when they were created.
    ScriveFileGuida(
        g, QStringLiteral("Prezzari/03_Inserimento voci.htm"),
        Pagina(QStringLiteral("Voci"), QStringLiteral("<p>Inserire le voci del <a name=x>computo</a>.</p>")));
    ScriveFileGuida(g, QStringLiteral("Prezzari/01_Scelta.htm"),
                    Pagina(QStringLiteral("Scelta"), QStringLiteral("<p>Scelta</p>")));
    ScriveFileGuida(
        g, QStringLiteral("Prezzari/Importa/01_Da PWE.htm"),
        Pagina(QStringLiteral("PWE"), QStringLiteral("<p>Da <a href=\"../01_Scelta.htm\">un file</a> PWE</p>")));
    ScriveFileGuida(g, QStringLiteral("Stampe/01_Documenti.htm"),
                    Pagina(QStringLiteral("Doc"), QStringLiteral("<p>Doc</p>")));
    // An empty folder: Modelli is a chapter in the index but has no page, the case in which the
    // form answers with a message.
    QDir().mkpath(g + QStringLiteral("/Stampe/Modelli"));
    return g;
}

// Gives the titles of the direct children in tree order, so one comparison covers both which nodes
// exist and their sequence.
QStringList Testi(const IndiceGuida& g, int nodo)
{
    QStringList t;
    for (int f : g.Nodo(nodo).figli)
        t << g.Nodo(f).testo;
    return t;
}

} // namespace

TEST(Guida, AlberoDallIndice)
{
    const QString cartella = GuidaDiProva(QStringLiteral("Guida"));
    IndiceGuida g;
    ASSERT_TRUE(IndiceGuida::Legge(cartella, g));
    EXPECT_EQ(g.Nodo(0).chiave, QStringLiteral("Guida"));
    EXPECT_EQ(g.Nodo(0).testo, QStringLiteral("Guida Velmiran"));
    // The opening page comes first although the index does not list it; the others keep the order
    // of the index. The 00_ prefix and the remarks are gone from the titles.
    EXPECT_EQ(Testi(g, 0), (QStringList{"Pagina Iniziale", "Prezzari", "Novità", "Stampe"}));
    const int prezzari = g.TrovaTesto(QStringLiteral("Prezzari"));
    // Pages found in the chapter's folder come first, in the order 01, 03, and the sub-chapter
    // named by the index follows them.
    EXPECT_EQ(Testi(g, prezzari), (QStringList{"Scelta", "Inserimento voci", "Importa"}));
    EXPECT_TRUE(g.Nodo(prezzari).espanso);
    const int importa = g.TrovaTesto(QStringLiteral("Importa"));
    EXPECT_EQ(g.CartellaNodo(importa), cartella + QStringLiteral("/Prezzari/Importa"));
    EXPECT_EQ(Testi(g, importa), QStringList{QStringLiteral("Da PWE")});
    const int modelli = g.TrovaTesto(QStringLiteral("Modelli"));
    EXPECT_EQ(g.Nodo(modelli).genitore, g.TrovaTesto(QStringLiteral("Stampe")));
    EXPECT_EQ(g.CartellaNodo(modelli), cartella + QStringLiteral("/Stampe/Modelli"));

    // Page files: a page in its chapter's folder, a chapter beside its folder.
    const int voci = g.TrovaTesto(QStringLiteral("Inserimento voci"));
    // The key keeps the number of the file name while the title drops it, so the key is what leads
    // back to the file on disk.
    EXPECT_EQ(g.Nodo(voci).chiave, QStringLiteral("03_Inserimento voci"));
    EXPECT_EQ(g.FilePagina(voci), cartella + QStringLiteral("/Prezzari/03_Inserimento voci.htm"));
    EXPECT_EQ(g.FilePagina(prezzari), cartella + QStringLiteral("/Prezzari.htm"));
    EXPECT_EQ(g.FilePagina(g.TrovaTesto(QStringLiteral("Novità"))), cartella + QStringLiteral("/Novità.htm"));
    // The path leaves out the root, and the depth counts from it: Importa lies under Prezzari,
    // which lies under the root, hence 2.
    EXPECT_EQ(g.Percorso(importa), (QStringList{"Prezzari", "Importa"}));
    EXPECT_EQ(g.Profondita(importa), 2);
}

TEST(Guida, CasiDellIndice)
{
    const QString g = CartellaProva() + QStringLiteral("/GuidaCasi");
    ScriveFileGuida(g, QStringLiteral("00_Pagina Iniziale.htm"), Pagina(QStringLiteral("x"), QStringLiteral("x")));
    // No indented line: no tree.
    IndiceGuida piatta = IndiceGuida::Costruisce(g, {QStringLiteral("Prezzari"), QStringLiteral("Stampe")});
    // Only the root remains: a flat index yields not even the opening page, although its file was
    // written above.
    EXPECT_EQ(piatta.Conta(), 1);
    // A "*" page whose file is missing is left out; a title that would leave the folder too.
    IndiceGuida i =
        IndiceGuida::Costruisce(g,
                                {QStringLiteral("*Manca (non c'è)"), QStringLiteral("..\t(remark)"),
                                 QStringLiteral("Capitolo"), QStringLiteral("\t.."), QStringLiteral("\tSotto")});
    // Both ".." titles are dropped, the one at the top level and the one below Capitolo. Capitolo
    // itself stays even though this test writes no file or folder for it, unlike the "*" page,
    // which needs its file.
    EXPECT_EQ(Testi(i, 0), (QStringList{"Pagina Iniziale", "Capitolo"}));
    EXPECT_EQ(Testi(i, i.TrovaTesto(QStringLiteral("Capitolo"))), QStringList{QStringLiteral("Sotto")});

    // The topic is the last part of the address, decoded, without number and extension.
    EXPECT_EQ(ArgomentoDaIndirizzo(QStringLiteral("file:///g/Prezzari/03_Inserimento%20voci.htm")),
              QStringLiteral("Inserimento voci"));
    // %B0 is the degree sign in Latin-1 and is not valid UTF-8 on its own, so decoding as UTF-8
    // alone would lose it.
    EXPECT_EQ(ArgomentoDaIndirizzo(QStringLiteral("file:///g/Prezzari/02_Travi%20a%2090%B0.htm")),
              QStringLiteral("Travi a 90°"));
    // A plain path without scheme or number is accepted too.
    EXPECT_EQ(ArgomentoDaIndirizzo(QStringLiteral("/g/Novità.htm")), QStringLiteral("Novità"));
}

TEST(Guida, GuidaInteraNumerata)
{
    const QString cartella = GuidaDiProva(QStringLiteral("GuidaStampa"));
    IndiceGuida g;
    ASSERT_TRUE(IndiceGuida::Legge(cartella, g));
    const QString html = GuidaIntera(g);
    // Numbers follow the tree: the opening page is 1, Prezzari 2, its pages 2.1 and 2.2, Importa
    // 2.3 and the page inside it 2.3.1.
    const QStringList attese = {"1  - Pagina Iniziale", "2  - Prezzari",   "2.1  - Scelta", "2.2  - Inserimento voci",
                                "2.3  - Importa",       "2.3.1  - Da PWE", "3  - Novità",   "4  - Stampe",
                                "4.1  - Documenti"};
    int da = 0;
    for (const QString& a : attese) {
        // Searching from the previous match checks the order as well as the presence. After a miss
        // da stays where it was, so the remaining headings are still looked for.
        const int i = int(html.indexOf(a, da));
        EXPECT_GE(i, 0) << qPrintable(a);
        if (i >= 0)
            da = i;
    }
    // Each chapter's heading once, before its first page.
    EXPECT_EQ(html.count(QStringLiteral("2  - Prezzari")), 1);
    // Links become bold text; named anchors stay; one document.
    EXPECT_TRUE(html.contains(QStringLiteral("<b>le voci</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Da <b>un file</b> PWE")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a name=x>computo</a>")));
    EXPECT_FALSE(html.contains(QStringLiteral("href")));
    EXPECT_EQ(html.count(QStringLiteral("<html>")), 1);
    // The tree has 11 nodes. Without the root and the four chapters Prezzari, Importa, Stampe and
    // Modelli, 6 pages are left, each contributing one body.
    EXPECT_EQ(html.count(QStringLiteral("<body")), g.Conta() - 1 - 4); // every page, chapters are headings
    EXPECT_TRUE(html.endsWith(QStringLiteral("</html>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:20.0pt")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:16.0pt")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:12.0pt")));

    // The folder does not exist, so there is no page to join and the result is empty text, not a
    // document with an empty body.
    IndiceGuida vuota = IndiceGuida::Costruisce(CartellaProva() + QStringLiteral("/nessuna"), {QStringLiteral("\tA")});
    EXPECT_EQ(GuidaIntera(vuota), QString());
}

TEST(frmGuida, AlberoEPagine)
{
    const QString cartella = GuidaDiProva(QStringLiteral("Velmiran/Guida"));
    // The rest of the test relies on this: the guide just written must lie exactly where the form
    // will look for it.
    ASSERT_EQ(CartellaGuida(), QDir::cleanPath(CartellaProgramma() + QStringLiteral("/Guida")));
    frmGuida f;
    f.StartingAddress = QString(); // "Pagina Iniziale"
    ASSERT_TRUE(f.Carica());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("GUIDA di Velmiran"));
    auto* albero = f.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    ASSERT_EQ(albero->topLevelItemCount(), 1);
    EXPECT_EQ(albero->topLevelItem(0)->text(0), QStringLiteral("Guida Velmiran"));
    EXPECT_EQ(albero->topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(f.Indice().Nodo(f.ArgomentoCorrente()).testo, QStringLiteral("Pagina Iniziale"));
    EXPECT_EQ(f.PaginaMostrata(), cartella + QStringLiteral("/00_Pagina Iniziale.htm"));
    // Each level of the path has its own title label. A page directly under the root fills label
    // 0; a page inside Prezzari shows the chapter in label 0 and its own title in label 1.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbTitolo(0)"))->text(), QStringLiteral("Pagina Iniziale"));

    // A link inside the page, with "%20" in its name: the topic follows the address.
    f.SegueCollegamento(QUrl(QStringLiteral("Prezzari/03_Inserimento%20voci.htm")));
    EXPECT_EQ(f.Indice().Nodo(f.ArgomentoCorrente()).testo, QStringLiteral("Inserimento voci"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbTitolo(0)"))->text(), QStringLiteral("Prezzari"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbTitolo(1)"))->text(), QStringLiteral("Inserimento voci"));
    EXPECT_TRUE(
        f.findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"))->toPlainText().contains(QStringLiteral("computo")));
    // Over a guide page the title labels stand in for the list of visited pages.
    EXPECT_FALSE(f.findChild<QComboBox*>(QStringLiteral("Combo1"))->isVisibleTo(&f));

    // A chapter shows its first page; a chapter without pages says so.
    f.CliccaNodo(f.Indice().TrovaTesto(QStringLiteral("Importa")));
    EXPECT_EQ(f.Indice().Nodo(f.ArgomentoCorrente()).testo, QStringLiteral("Da PWE"));
    // The tree selection has to follow the page actually shown, not stay on the chapter that was
    // clicked.
    EXPECT_EQ(albero->currentItem()->text(0), QStringLiteral("Da PWE"));
    const int primaModelli = f.ArgomentoCorrente();
    // The answer has to be in place before the click, since the message is raised and answered
    // inside CliccaNodo.
    Prova().risposte = {QMessageBox::Ok};
    f.CliccaNodo(f.Indice().TrovaTesto(QStringLiteral("Modelli")));
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il capitolo\n%1/Stampe/Modelli\nnon contiene Guide").arg(cartella));
    // A chapter with nothing to show must leave the current topic as it was.
    EXPECT_EQ(f.ArgomentoCorrente(), primaModelli);

    // The history: newest first, address and node index; an entry chosen goes back there.
    const QStringList cronologia = f.Cronologia();
    // Three pages were shown: the opening page, the one reached by the link and the first page of
    // Importa. The failed visit to Modelli adds no entry.
    ASSERT_EQ(cronologia.size(), 3);
    EXPECT_TRUE(cronologia[0].endsWith(QStringLiteral(",%1").arg(primaModelli)));
    EXPECT_TRUE(cronologia[2].contains(QStringLiteral("00_Pagina Iniziale.htm,")));
    f.ScegliCronologia(2);
    EXPECT_EQ(f.Indice().Nodo(f.ArgomentoCorrente()).testo, QStringLiteral("Pagina Iniziale"));
    // Going back moves the chosen entry to the front instead of adding a duplicate, so the count
    // stays at 3.
    EXPECT_EQ(f.Cronologia().size(), 3);
    EXPECT_TRUE(f.Cronologia()[0].contains(QStringLiteral("00_Pagina Iniziale.htm,")));

    // A page that is gone: the message, the previous topic stays.
    QFile::remove(cartella + QStringLiteral("/Stampe/01_Documenti.htm"));
    const int prima = f.ArgomentoCorrente();
    Prova().risposte = {QMessageBox::Ok};
    // The file vanished after the tree was built, so the node still exists and the failure appears
    // only when the page is asked for.
    EXPECT_FALSE(f.MostraArgomento(f.Indice().TrovaTesto(QStringLiteral("Documenti"))));
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("L'argomento selezionato non esiste oppure è stato rinominato\n"
                             "Reinstallare la Guida oppure contattare il fornitore."));
    EXPECT_EQ(f.ArgomentoCorrente(), prima);
    // The messages pile up over the whole test: one for the empty chapter and one for the missing
    // page.
    EXPECT_EQ(Prova().messaggi.size(), 2);

    // Collapse and expand all; the root stays open.
    auto* espande = f.findChild<QPushButton*>(QStringLiteral("WLCommand1(2)"));
    espande->click();
    // The caption names what the next click will do, so it reads "Espande Tutti" once everything
    // is collapsed.
    EXPECT_EQ(espande->text(), QStringLiteral("Espande Tutti"));
    EXPECT_TRUE(albero->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(albero->topLevelItem(0)->child(1)->isExpanded());
    // Collapsing the root directly must be undone at once, otherwise the whole tree would
    // disappear behind one line.
    albero->topLevelItem(0)->setExpanded(false);
    EXPECT_TRUE(albero->topLevelItem(0)->isExpanded());
    espande->click();
    EXPECT_EQ(espande->text(), QStringLiteral("Comprime Tutti"));
    EXPECT_TRUE(albero->topLevelItem(0)->child(1)->isExpanded());
}

TEST(frmGuida, ArgomentoRichiestoEGuidaMancante)
{
    GuidaDiProva(QStringLiteral("Velmiran/Guida"));
    frmGuida f;
    f.StartingAddress = QStringLiteral("Prezzari");
    ASSERT_TRUE(f.Carica());
    // Prezzari has a page of its own beside its folder, and that one is shown in preference to the
    // first page inside the chapter.
    EXPECT_TRUE(f.PaginaMostrata().endsWith(QStringLiteral("/Prezzari.htm")));

    // The guide is removed and the web address stored before the second form is built, so the form
    // finds no guide but does have an address to propose.
    QDir(CartellaGuida()).removeRecursively();
    ScriveImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Guida"), QStringLiteral("Indirizzo"),
                       QStringLiteral("https://www.example.it/velmiran"));
    frmGuida mancante;
    // Ok to the single message sends the stored address to the shell. Carica still returns false,
    // because no guide was loaded, and the tree is hidden.
    Prova().risposte = {QMessageBox::Ok};
    EXPECT_FALSE(mancante.Carica());
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("La guida di Velmiran non è stata installata.")));
    EXPECT_TRUE(mancante.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->isHidden());
    EXPECT_EQ(Prova().apertiConShell, QStringList{QStringLiteral("https://www.example.it/velmiran")});
}

TEST(frmGuida, IndiceDanneggiato)
{
    // An index that lists nothing, or cannot be read, is reported; the web page is not
    // offered (the guide is there) and nothing is rewritten.
    const QString g = GuidaDiProva(QStringLiteral("Velmiran/Guida"));
    const QString indice = g + QStringLiteral("/Indice.txt");
    // The file exists and can be read, but holds only blank lines: this has to be told apart from
    // a guide that is not installed.
    ASSERT_TRUE(ScriveFileTesto(indice, QStringLiteral("\r\n\r\n")));
    frmGuida vuota;
    Prova().risposte = {QMessageBox::Ok};
    EXPECT_FALSE(vuota.Carica());
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("è danneggiato: non elenca alcun argomento.")));
    EXPECT_TRUE(Prova().apertiConShell.isEmpty());
    QByteArray byte;
    // Read back as bytes, so that a change of line endings would be noticed too.
    ASSERT_TRUE(LeggeFileByte(indice, byte));
    EXPECT_EQ(byte, QByteArray("\r\n\r\n"));

    QFile::remove(indice);
    ASSERT_TRUE(QDir().mkpath(indice)); // a folder where the index should be: unreadable
    // Messages from the first form would otherwise count in the checks on the second one.
    Prova().messaggi.clear();
    Prova().risposte = {QMessageBox::Ok};
    frmGuida illeggibile;
    EXPECT_FALSE(illeggibile.Carica());
    ASSERT_EQ(Prova().messaggi.size(), 1);
    // Reporting the guide as not installed would be misleading here, since its folder and pages
    // are in place.
    EXPECT_FALSE(Prova().UltimoMessaggio().startsWith(QStringLiteral("La guida di Velmiran non è stata installata.")));
    EXPECT_TRUE(Prova().apertiConShell.isEmpty());
    // The guide of the next cases is written where this one left a folder.
    QDir(indice).removeRecursively();
}

TEST(frmGuida, Stampa)
{
    GuidaDiProva(QStringLiteral("Velmiran/Guida"));
    // The whole guide is written to a file in this folder before it is offered, so the folder has
    // to exist.
    QDir().mkpath(CartellaTemp());
    frmGuida f;
    ASSERT_TRUE(f.Carica());
    // A global value, filled here so that the test can tell whether printing clears it during the
    // offer and puts it back afterwards.
    PercorsoCorrente = QStringLiteral("/lavori/Scuola_Vlm/Progetto01");
    QStringList offerti;
    QString percorsoDurante;
    // Stands in for the real offer: it records the document and the value of PercorsoCorrente at
    // that moment, which could not be observed once the action has returned.
    Servizi().OffreDocumento = [&](const QString& p) {
        offerti << p;
        percorsoDurante = PercorsoCorrente;
    };
    // Entry 0 offers the file of the page being shown; entry 1 first builds the complete guide in
    // FileTemp.htm and offers that.
    f.findChild<QAction*>(QStringLiteral("mnuStp(0)"))->trigger();
    f.findChild<QAction*>(QStringLiteral("mnuStp(1)"))->trigger();
    // Cleared as soon as the offers are done, because the lambda refers to locals of this test.
    // The empty service also sets up the last check, where the document goes to the shell.
    Servizi().OffreDocumento = nullptr;
    ASSERT_EQ(offerti.size(), 2);
    EXPECT_TRUE(offerti[0].endsWith(QStringLiteral("/00_Pagina Iniziale.htm")));
    EXPECT_EQ(offerti[1], CartellaTemp() + QStringLiteral("/FileTemp.htm"));
    // No bill goes with the guide, and the current bill is given back.
    EXPECT_EQ(percorsoDurante, QString());
    EXPECT_EQ(PercorsoCorrente, QStringLiteral("/lavori/Scuola_Vlm/Progetto01"));
    QString html;
    // The offer alone proves only the file name; a deeply nested heading in its content shows that
    // the numbered guide was really written.
    ASSERT_TRUE(LeggeFileTesto(offerti[1], html));
    EXPECT_TRUE(html.contains(QStringLiteral("2.3.1  - Da PWE")));

    // Without a registered offer the document opens with the desktop.
    f.findChild<QAction*>(QStringLiteral("mnuStp(1)"))->trigger();
    EXPECT_EQ(Prova().apertiConShell, QStringList{CartellaTemp() + QStringLiteral("/FileTemp.htm")});
}

TEST(GuidaFornita, OgniPaginaECollegamentoEsiste)
{
    // The guide the program ships: every topic has its page and every link inside the
    // pages reaches a page of the guide.
    const QString cartella = CartellaSorgenti() + QStringLiteral("/data/Guida");
    IndiceGuida g;
    ASSERT_TRUE(IndiceGuida::Legge(cartella, g));
    // Titles that have to be in the shipped index. They are converted from UTF-8 because of
    // accented ones such as "Novità".
    for (const char* argomento : {"Pagina Iniziale", "Foglio di Lavoro", "Gestione Capitoli", "Computi di Riferimento",
                                  "Sviluppi lineari e Medie", "Output", "Prezzari", "Novità"}) {
        const int nodo = g.TrovaTesto(QString::fromUtf8(argomento));
        ASSERT_GE(nodo, 0) << argomento;
        EXPECT_TRUE(QFileInfo(g.FilePagina(nodo)).isFile()) << argomento;
    }
    static const QRegularExpression collegamento(QStringLiteral("href=\"([^\"]+)\""));
    int pagine = 0;
    for (int i = 1; i < g.Conta(); ++i) {
        // Only leaves are checked, starting after the root at index 0. A chapter without children
        // counts as a leaf here, so the shipped guide cannot contain an empty chapter without
        // failing for lack of a page.
        if (!g.Nodo(i).figli.isEmpty())
            continue;
        QString testo;
        ASSERT_TRUE(LeggeFileTesto(g.FilePagina(i), testo)) << qPrintable(g.FilePagina(i));
        EXPECT_TRUE(testo.contains(QStringLiteral("<div class=Section1>"))) << qPrintable(g.FilePagina(i));
        EXPECT_TRUE(testo.contains(QStringLiteral("\r\n")));
        // Finds a line feed not preceded by a carriage return: together with the line above, it
        // requires CRLF endings and rejects a mixture.
        EXPECT_FALSE(testo.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
        ++pagine;
        auto it = collegamento.globalMatch(testo);
        while (it.hasNext()) {
            // Links are resolved against the page that holds them, so "../x.htm" in a sub-chapter
            // means a file in the folder above. Percent codes are decoded and an anchor is ignored
            // by toLocalFile. A web address has no local file and fails the check, so quoted links
            // must stay inside local files.
            const QUrl destinazione = QUrl::fromLocalFile(g.FilePagina(i)).resolved(QUrl(it.next().captured(1)));
            EXPECT_TRUE(QFileInfo(destinazione.toLocalFile()).isFile())
                << qPrintable(g.FilePagina(i)) << " -> " << qPrintable(destinazione.toString());
        }
    }
    // Keeps the loop from passing without having looked at anything, as it would with an almost
    // empty tree.
    EXPECT_GE(pagine, 12);
    EXPECT_FALSE(GuidaIntera(g).isEmpty());
}

TEST(GuidaFornita, CopiataNellaCartellaDelProgrammaEMostrata)
{
    // The guide ships inside the program and reaches the program folder at first start.
    QDir(CartellaProgramma()).removeRecursively();
    // The folder was removed just above, so the guide loaded below can only come from what this
    // call puts there.
    ASSERT_TRUE(PreparaCartellaProgramma());
    frmGuida f;
    f.StartingAddress = QStringLiteral("Foglio di Lavoro");
    ASSERT_TRUE(f.Carica());
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    EXPECT_EQ(f.Indice().Nodo(f.ArgomentoCorrente()).testo, QStringLiteral("Foglio di Lavoro"));
    EXPECT_TRUE(f.findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"))
                    ->toPlainText()
                    .contains(QStringLiteral("Il Foglio di Lavoro è la finestra")));
    const int novita = f.Indice().TrovaTesto(QStringLiteral("Novità"));
    // Index 0 is the root and a title not found gives a negative number, so only a value above
    // zero is a real topic.
    ASSERT_GT(novita, 0);
    f.CliccaNodo(novita);
    // Clicking a page makes that node current, while clicking the chapter Contabilità below ends
    // on its first page, "Stato di avanzamento".
    EXPECT_EQ(f.ArgomentoCorrente(), novita);
    const int contabilita = f.Indice().TrovaTesto(QStringLiteral("Contabilità"));
    f.CliccaNodo(contabilita);
    EXPECT_EQ(f.Indice().Nodo(f.ArgomentoCorrente()).testo, QStringLiteral("Stato di avanzamento"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(frmGuida, SenzaIndirizzoNessunInvitoACollegarsi)
{
    GuidaDiProva(QStringLiteral("Velmiran/Guida"));
    CancellaImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Guida"), QStringLiteral("Indirizzo"));
    {
        // The labels are read right after construction, without Carica: the form decides on the
        // invitation while it is built. The stored address therefore has to be deleted or written
        // before the form is created, and a second form is needed for the other case.
        frmGuida f;
        EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("Label2"))->isVisibleTo(&f));
        EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("Label3"))->isVisibleTo(&f));
    }
    ScriveImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Guida"), QStringLiteral("Indirizzo"),
                       QStringLiteral("https://www.example.it/velmiran"));
    frmGuida f;
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Label2"))->isVisibleTo(&f));
    // The address written above must show up in the label, not just make it visible.
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Label3"))->text().contains(QStringLiteral("www.example.it")));
}
