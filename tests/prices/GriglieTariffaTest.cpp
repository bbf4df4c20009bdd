/*
 * Checks how a tariff's index and chapter tree reach the widgets, and the text helpers of the
 * price editors. Index tests write a 0_Indice file, load it through CaricaIndiceTariffa and read
 * back the grid, captions and messages, the mode string deciding the layout. The chapter test goes
 * from CaricaCapitoliTariffa to a tree model, and the last two work on plain edit boxes. The
 * current tariff and the work's currency are shared state, so a test sets them before the calls
 * that depend on them.
 */
#include "SupportoPrezzi.h"

#include "prices/finestre/AiutiEditorPrezzi.h"
#include "prices/finestre/GriglieTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/finestre/GrigliaFlex.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"
#include "core/Vocabolario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(GriglieTariffa, IndiceNellaGrigliaDeiGruppi)
{
    ProgrammaProva programma(QStringLiteral("griglia_gruppi"));
    const QString indice = programma.prezzari + QStringLiteral("/Ufficiale Prova/0_Indice");
    ScriveByteProva(indice, B("Lire%\n0_Note\tNote\nE01\tScavi\n^100\tfino a 100\nE02\tMurature\n"));

    // The price-list window: header row kept, full name hidden, sub-groups shown indented.
    QWidget finestra;
    finestra.resize(400, 300);
    // Three rows with one fixed header row. The text put in row 1 is stale on purpose: the load
    // must replace it with "Note".
    auto* griglia = new GrigliaFlex(3, 3, 1, 0, &finestra);
    griglia->setGeometry(0, 0, 300, 200);
    griglia->SetTextMatrix(1, 1, QStringLiteral("vecchio"));
    auto* allarga = new QPushButton(&finestra);
    auto* titolo = new QLabel(&finestra);
    auto* capitolo = new QLineEdit(QStringLiteral("\\Opere edili\\Scavi"), &finestra);
    auto* etichetta = new QLabel(&finestra);
    // The window is shown first because a Qt child counts as visible only when its ancestors are.
    // The chapter label is then hidden, which goes with the generic " Indice Tariffa" title; it is
    // shown again further down to get the chapter path instead.
    finestra.show();
    etichetta->hide();
    ControlliIndice controlli{griglia, allarga, titolo, capitolo, etichetta};

    // Starts from a currency other than the index's, so the change to "Lire" proves that row 1 was
    // read, with its % mark dropped.
    ValutaLavoro = QStringLiteral("Euro");
    Messaggi messaggi;
    const int larghezza = CaricaIndiceTariffa(indice, QStringLiteral("prezzi"), controlli, messaggi);
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Lire"));
    EXPECT_EQ(titolo->text(), QStringLiteral(" Indice Tariffa"));
    // One header row plus four groups; the currency row of the file gets no grid row.
    ASSERT_EQ(griglia->Rows(), 5);
    // Columns are full name, shown name and description. The sub-group "^100" follows E01, so its
    // full name is "E01^100" while the shown one is only indented by two blanks. "0_Note" loses
    // its "0_" prefix when shown.
    const char* attese[][3] = {{"0_Note", "Note", "Note"},
                               {"E01", "E01", "Scavi"},
                               {"E01^100", "  ^100", "fino a 100"},
                               {"E02", "E02", "Murature"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(griglia->TextMatrix(r + 1, c), QString::fromUtf8(attese[r][c])) << r << "," << c;
    }
    EXPECT_EQ(griglia->Row(), 1);
    // Zero width hides the full name but leaves it readable from the cell, so a selected row still
    // gives its complete name.
    EXPECT_EQ(griglia->ColWidth(0), 0);
    EXPECT_GT(larghezza, griglia->ColWidth(1));
    EXPECT_EQ(allarga->text(), QStringLiteral("<<<<<   >>>>>"));
    EXPECT_FALSE(allarga->isEnabled());

    // A description wider than the grid enables the widen button; a shown chapter captions it.
    ScriveByteProva(indice, B("Euro\nE01\t") + QByteArray(300, 'x') + B("\n"));
    etichetta->show();
    CaricaIndiceTariffa(indice, QStringLiteral("prezzi"), controlli, messaggi);
    EXPECT_EQ(allarga->text(), QStringLiteral("ALLARGA --->>"));
    EXPECT_TRUE(allarga->isEnabled());
    // The path comes from the chapter box, "\Opere edili\Scavi": one line per level, the deeper
    // one indented further.
    EXPECT_EQ(titolo->text(), QStringLiteral(" Opere edili\r\n     Scavi"));

    // The tariff window: currency symbol and tariff name in the header.
    TariffaCorrente = QStringLiteral("Ufficiale Prova");
    // In this mode the returned width is 0, and the header cells carry the symbol for the index's
    // "Euro" and the current tariff's name.
    EXPECT_EQ(CaricaIndiceTariffa(indice, QStringLiteral("tariffe"), controlli, messaggi), 0);
    EXPECT_EQ(griglia->TextMatrix(0, 1), QString::fromUtf8("€"));
    EXPECT_EQ(griglia->TextMatrix(0, 2), QStringLiteral("Ufficiale Prova"));

    // The source picker: no header row, shown name and description.
    auto* scelta = new GrigliaFlex(1, 2, 0, 0, &finestra);
    ScriveByteProva(indice, B("Euro\nA01\tPrima\n^B\tSotto\n"));
    // Only the grid is supplied here, so this mode has to work without the button, title and
    // chapter controls.
    CaricaIndiceTariffa(indice, QStringLiteral("AltreAnalisi"), ControlliIndice{scelta}, messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    ASSERT_EQ(scelta->Rows(), 2);
    EXPECT_EQ(scelta->TextMatrix(0, 0), QStringLiteral("A01"));
    EXPECT_EQ(scelta->TextMatrix(1, 0), QStringLiteral("  ^B"));
    EXPECT_EQ(scelta->TextMatrix(1, 1), QStringLiteral("Sotto"));

    // A missing index: said, grid left empty.
    CaricaIndiceTariffa(programma.prezzari + QStringLiteral("/Nessuna/0_Indice"), QStringLiteral("AltreAnalisi"),
                        ControlliIndice{scelta}, messaggi);
    // The grid held two rows from the previous load; a failed read must clear them rather than
    // leave another tariff's groups on view.
    EXPECT_EQ(scelta->Rows(), 0);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.startsWith(QStringLiteral("L'indice della tariffa non può essere letto.\n")));
    // The error goes back to the caller in the message list, and no message box was opened by the
    // load itself.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(GriglieTariffa, AlberoDeiCapitoliDellaTariffa)
{
    ProgrammaProva programma(QStringLiteral("albero"));
    QLineEdit casella;
    AlberoCapitoli albero;
    TariffaCorrente = QStringLiteral("A Capitoli");
    ASSERT_TRUE(CaricaCapitoliTariffa(&casella, albero));
    EXPECT_EQ(casella.text(), QStringLiteral("\\Opere edili"));
    EXPECT_EQ(casella.toolTip(), QStringLiteral("\\Opere edili"));
    ASSERT_EQ(albero.capitoli.size(), 5);

    // The caller owns the model returned, so the smart pointer frees it at the end of the test.
    std::unique_ptr<QStandardItemModel> modello(ModelloCapitoli(albero));
    // The five chapters become three top rows, because two of them hang under "Impianti".
    ASSERT_EQ(modello->rowCount(), 3);
    const QStandardItem* impianti = modello->item(1);
    EXPECT_EQ(impianti->text(), QStringLiteral("Impianti (I.01-I.09)"));
    // A chapter that only groups others carries an empty path, so it cannot be taken as a choice.
    // Its children carry the full path, without the code range that appears in the visible text.
    EXPECT_EQ(impianti->data(Qt::UserRole).toString(), QString());
    ASSERT_EQ(impianti->rowCount(), 2);
    EXPECT_EQ(impianti->child(1)->data(Qt::UserRole).toString(), QStringLiteral("Impianti\\Idraulici"));

    TariffaCorrente = QStringLiteral("Senza Marca");
    // A tariff without chapters returns false, puts its currency row in the box and empties the
    // tree left by the previous call.
    EXPECT_FALSE(CaricaCapitoliTariffa(&casella, albero));
    EXPECT_EQ(casella.text(), QStringLiteral("Euro"));
    EXPECT_TRUE(albero.capitoli.isEmpty());
}

TEST(GriglieTariffa, ParteDellArticoloSelezionata)
{
    QTextEdit casella;
    casella.setPlainText(T("Art. A.01 Mq|1.00\nLungo A\nseconda riga\n<Manodopera=1% Sicurezza=2%>\nBreve A\n"
                           "Art. A.02 Kg|2.00\nLungo B\n<>\n"));
    // Part 2 is the whole long description, 4 the line in angle brackets, 5 the short description,
    // and 3 gives the header line. Qt reports a line break inside a selection as U+2029, hence
    // that character in the first case.
    struct Caso {
        int parte;
        const char* atteso;
    } casi[] = {{2, "Lungo A\u2029seconda riga"},
                {4, "<Manodopera=1% Sicurezza=2%>"},
                {5, "Breve A"},
                {3, "Art. A.01 Mq|1.00"}};
    for (const auto& c : casi) {
        SelezionaParteArticolo(&casella, QStringLiteral("A.01"), c.parte);
        EXPECT_EQ(casella.textCursor().selectedText(), T(c.atteso)) << c.parte;
    }
    // The article can also be named by its full header line. Its long text ends at the "<>" line
    // even though that holds no figures.
    SelezionaParteArticolo(&casella, T("Art. A.02 Kg|2.00"), 2);
    EXPECT_EQ(casella.textCursor().selectedText(), QStringLiteral("Lungo B"));
    // A code not in the text leaves the selection alone.
    SelezionaParteArticolo(&casella, QStringLiteral("Z.99"), 0);
    EXPECT_EQ(casella.textCursor().selectedText(), QStringLiteral("Lungo B"));
}

TEST(AiutiEditorPrezzi, TestiEMaiuscole)
{
    // A capital follows a full stop even with no blank after it ("uno.due" gives "Uno.Due"), and
    // also a line break. Other letters go to lower case, while blanks and the digits in "3.50"
    // stay as they are.
    struct Caso {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {"PRIMA frase.  seconda", "Prima frase.  Seconda"},
        {"  uno.due\r\n  TRE", "  Uno.Due\r\n  Tre"},
        {"prezzo 3.50 al MQ", "Prezzo 3.50 al mq"},
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(MaiuscoleFrasi(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso)) << c.testo;
    EXPECT_TRUE(SoloCifre(QStringLiteral("0123")));
    EXPECT_FALSE(SoloCifre(QStringLiteral("12.5")));
    EXPECT_EQ(DidascaliaPrezzo(),
              QStringLiteral("Prezzo") + Segno::PrezzoCorpo + QStringLiteral("a Corpo (F12 per aiuto)"));

    QWidget finestra;
    auto* casella = new QLineEdit(QStringLiteral("muratura IN blocchi. posa"), &finestra);
    finestra.show();
    // The original background is kept to check that switching the yellow highlight off restores it
    // exactly.
    const QColor sfondo = casella->palette().color(QPalette::Base);
    EvidenziaCasella(casella, true);
    EXPECT_EQ(casella->palette().color(QPalette::Base), QColor(255, 255, 0));
    EvidenziaCasella(casella, false);
    EXPECT_EQ(casella->palette().color(QPalette::Base), sfondo);

    // Twelve characters from position 9 cover "IN blocchi. " and stop before "posa". Passing false
    // turns only those to upper case and leaves the selection in place, so the command can be
    // repeated on it.
    casella->setSelection(9, 12);
    CambiaMaiuscole(casella, false);
    EXPECT_EQ(casella->text(), QStringLiteral("muratura IN BLOCCHI. posa"));
    EXPECT_EQ(casella->selectionStart(), 9);
    EXPECT_EQ(casella->selectedText(), QStringLiteral("IN BLOCCHI. "));
    casella->selectAll();
    // Passing true applies sentence case instead, here to the whole text, so both sentences get
    // their capital.
    CambiaMaiuscole(casella, true);
    EXPECT_EQ(casella->text(), QStringLiteral("Muratura in blocchi. Posa"));
}
