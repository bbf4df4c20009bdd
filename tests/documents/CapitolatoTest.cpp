// The Capitolato's templates and rows: fields cleaned of RTF, the rows of a template folder
// with its groups and the user copy, the automatic choices for each tender, the substitution
// byte for byte, the "_Cap" file, the drawings list and the tables of the works categories.

#include "core/RtfScrittore.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/ElaboratiProgetto.h"
#include "documents/FileCapitolato.h"
#include "documents/ModelliCapitolato.h"
#include "documents/SostituzioneCapitolato.h"
#include "documents/TabelleCategorie.h"
#include "documents/ValoriCapitolato.h"
#include "supporto/ControlloRtf.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Loading puts this character after the name of a sub-field and as the whole text of the drawings
// row, so the comparisons below need it although it looks like an ordinary space.
const QString FissoCapitolato(Segno::SpazioFisso);

// A template folder built in the test: the template text and the alternative files (cp1252).
QString CartellaModelliProva(const QString& nome, const QString& modello,
                             const QList<QPair<QString, QString>>& alternative)
{
    // The folder is emptied before it is filled, so a user copy, its ".bak" or alternatives left
    // by an earlier run can't add rows and upset the exact row counts. A file written beside
    // "Capitolato", in the parent folder, is not removed.
    const QString cartella = CartellaProva() + QStringLiteral("/") + nome + QStringLiteral("/Capitolato");
    QDir(cartella).removeRecursively();
    const QString titolo = cartella + QStringLiteral("/") + Capitolato::CartellaTitolo;
    QDir().mkpath(titolo);
    ScriveFileTesto(titolo + QStringLiteral("/") + Capitolato::NomeModello, modello);
    for (const auto& a : alternative)
        ScriveFileTesto(titolo + QStringLiteral("/") + a.first, a.second);
    return cartella;
}

// One field for each case the tests need: the object, a field with nested bold braces, an amount,
// a numbered group, the drawings and a field that stays empty. The marks are written as \'a5,
// which is ¥ in cp1252. The order of the fields fixes the row numbers used below, so a field added
// here shifts them.
QString ModelloPiccoloCapitolato()
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Lavori: \\'a5Oggetto dell'appalto\\'a5\\par "
                          "Ente: {\\b \\'a5{\\b (Stazione appaltante)}\\'a5}\\par "
                          "Importo: \\'a5Importo complessivo dell'appalto\\'a5\\par "
                          "{\\'a501_MODALITA' DEL CONTRATTO\\'a5}\\par "
                          "Elaborati: \\'a5Elaborati di Progetto\\'a5\\par "
                          "Vuoto: \\'a5giorni di tempo\\'a5\\par }");
}

// The file name carries the data: the group number, the letter of the alternative and, after the
// ^, the caption shown in the row. The content is the text that goes into the document. Only the
// first one holds a sub-field, and the third holds the amount placeholders that are replaced when
// it is chosen.
QList<QPair<QString, QString>> AlternativeCapitolatoProva()
{
    return {{QStringLiteral("01_A^contratto stipulato a misura.txt"), QStringLiteral("MISURA ¥quota¥ fine")},
            {QStringLiteral("01_B^contratto stipulato a corpo.txt"), QStringLiteral("CORPO")},
            {QStringLiteral("01_C^contratto stipulato a misura e a corpo.txt"),
             QStringLiteral("M 01_MISURA C 02_CORPO T 03_TOTALE")}};
}

// The templates that belong to the sources, not a folder built by the test: the captions expected
// from them must follow any change to those files.
QString CapitolatoCartellaDati()
{
    return CartellaSorgenti() + QStringLiteral("/data/Capitolato");
}

// Finds the first row with this name, starting from 1 because row 0 holds no field. Only the
// searched name is lowered here, so the comparison relies on Nome giving lower case, and without
// the trailing fixed space: "quota" finds the row whose cell has it. The result is -1 when nothing
// matches, and several callers use it as an index directly, so the name must exist.
int RigaCapitolatoDi(const GrigliaCapitolato& g, const QString& nome)
{
    for (int r = 1; r < g.Righe(); ++r)
        if (g.Nome(r) == nome.toLower())
            return r;
    return -1;
}

// Joins the captions of the rows marked "X" from the given row on, each followed by "|". One
// string thus checks which alternatives are chosen, their order and that there are no others; with
// no choice it is empty.
QString SceltaCapitolato(const GrigliaCapitolato& g, int primo)
{
    QString scelte;
    for (int r = 1; r < g.Righe(); ++r)
        if (g[r].c[1] == QLatin1String("X") && r >= primo)
            scelte += g[r].c[4] + QLatin1Char('|');
    return scelte;
}

} // namespace

TEST(Capitolato, CampiPulitiDalleParoleDiControllo)
{
    // A control word takes with it the one space that ends it, so "lavori \b0 soggetti" keeps a
    // single space between the words. Words that stand for a character become that character
    // (\rquote, \'e0), numeric arguments go with their word, and line breaks with the blanks after
    // them leave one space.
    const struct {
        QString campo;
        QString atteso;
    } casi[] = {
        {QStringLiteral("¥{\\b Nome}¥"), QStringLiteral("¥Nome¥")},
        {QStringLiteral("¥\\b\\i Nome del campo¥"), QStringLiteral("¥Nome del campo¥")},
        {QStringLiteral("¥Importo dei lavori \\b0 soggetti a ribasso¥"),
         QStringLiteral("¥Importo dei lavori soggetti a ribasso¥")},
        {QStringLiteral("¥Costo della mano d\\rquote opera¥"), QStringLiteral("¥Costo della mano d'opera¥")},
        {QStringLiteral("¥citt\\'e0 e localit\\'e0¥"), QStringLiteral("¥città e località¥")},
        {QStringLiteral("¥Nome\\b0¥"), QStringLiteral("¥Nome¥")},
        {QStringLiteral("¥Nome\r\n del\r\n  campo¥"), QStringLiteral("¥Nome del campo¥")},
        {QStringLiteral("¥{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\b\\insrsid123 Importo}¥"), QStringLiteral("¥Importo¥")},
    };
    for (const auto& c : casi)
        EXPECT_EQ(PulisceCampo(c.campo), c.atteso) << c.campo.toStdString();

    // The text is passed by reference and rewritten: each \'a5 becomes ¥ and the formatting inside
    // a closed field is dropped, so that later searches by field name can match. It therefore
    // can't be const.
    QString testo = QStringLiteral("A \\'a5{\\b Oggetto dell'appalto}\\'a5 B \\'a5uno\\'a5 C \\'a5non chiuso");
    const CampiModello campi = EstraeCampiModello(testo);
    EXPECT_EQ(campi.campi, (QStringList{QStringLiteral("¥Oggetto dell'appalto¥"), QStringLiteral("¥uno¥")}));
    EXPECT_EQ(campi.nomeOggetto, QStringLiteral("Oggetto dell'appalto"));
    // The last mark has no partner: the field is flagged as open and left out of the list, while
    // its text stays in place.
    EXPECT_TRUE(campi.campoAperto);
    EXPECT_EQ(testo, QStringLiteral("A ¥Oggetto dell'appalto¥ B ¥uno¥ C ¥non chiuso"));

    // Fewer than two characters between two fields: the second opening mark is not searched.
    QString vicini = QStringLiteral("¥a¥ ¥b¥ ¥c¥");
    // The single space between the fields makes the search miss the opening mark of b. The closing
    // mark of b is then taken as an opening one and pairs with the opening mark of c, which gives
    // the field made of one space.
    EXPECT_EQ(EstraeCampiModello(vicini).campi, (QStringList{QStringLiteral("¥a¥"), QStringLiteral("¥ ¥")}));
}

TEST(Capitolato, RigheDelModelloConGruppiElaboratiECopiaUtente)
{
    const QString cartella =
        CartellaModelliProva(QStringLiteral("CapRighe"), ModelloPiccoloCapitolato(), AlternativeCapitolatoProva());
    ModelliCapitolato m(cartella);
    GrigliaCapitolato g;
    Messaggi messaggi;
    m.Carica(g, messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    // Title, plain, amount, group + 3 alternatives + 1 sub-field, drawings, plain.
    ASSERT_EQ(g.Righe(), 11);
    EXPECT_EQ(g[1].tipo, TipoRigaCapitolato::Titolo);
    EXPECT_EQ(g[1].c[0], QStringLiteral("01"));
    EXPECT_EQ(g[1].c[4], QStringLiteral("TITOLO I - PARTE AMMINISTRATIVA"));
    // The braces and the bold inside the marks are gone, and a plain field starts with its own
    // name as its text in column 5.
    EXPECT_EQ(g[2].c[4], QStringLiteral("(Stazione appaltante)"));
    EXPECT_EQ(g[2].c[5], QStringLiteral("(Stazione appaltante)"));
    EXPECT_EQ(g[4].tipo, TipoRigaCapitolato::Gruppo);
    // The field "01_MODALITA' DEL CONTRATTO" is split at the underscore: the number goes to column
    // 1 and the rest becomes the caption.
    EXPECT_EQ(g[4].c[1], QStringLiteral("01"));
    EXPECT_EQ(g[4].c[4], QStringLiteral("MODALITA' DEL CONTRATTO"));
    EXPECT_EQ(g[5].c[2], QStringLiteral("A"));
    EXPECT_EQ(g[5].c[4], QStringLiteral("contratto stipulato a misura"));
    EXPECT_EQ(g[6].tipo, TipoRigaCapitolato::Sottocampo);
    EXPECT_EQ(g[6].c[4], QStringLiteral("quota") + FissoCapitolato);
    // Sub-fields start hidden, because no alternative of their group is chosen yet.
    EXPECT_TRUE(g[6].nascosta);
    EXPECT_EQ(g[9].tipo, TipoRigaCapitolato::Elaborati);
    EXPECT_EQ(g[9].c[5], FissoCapitolato);
    EXPECT_EQ(m.nomeOggetto, QStringLiteral("Oggetto dell'appalto"));
    // The object's name is kept apart in nomeOggetto, since its value reaches the print as an
    // argument and not from a row.
    EXPECT_EQ(RigaCapitolatoDi(g, Capitolato::CampoOggetto), -1);

    // The user copy adds a field of its own after the last shared field before it.
    QDir().mkpath(cartella + QStringLiteral("/CopiaUtente"));
    // Two of the three fields are already in the grid, so only "nuovo campo" gives a row. It goes
    // right after row 2, the shared field that precedes it, and all the following rows move down
    // by one.
    ScriveFileTesto(m.PercorsoCopiaUtente(),
                    QStringLiteral("{\\rtf1 \\'a5(Stazione appaltante)\\'a5, \\'a5nuovo "
                                   "campo\\'a5, \\'a5giorni di tempo\\'a5}"));
    EXPECT_TRUE(m.CaricaCopiaUtente(g, messaggi));
    ASSERT_EQ(g.Righe(), 12);
    EXPECT_EQ(g[3].tipo, TipoRigaCapitolato::CopiaUtente);
    EXPECT_EQ(g[3].c[4], QStringLiteral("nuovo campo"));
    // These are row indexes, not names: rows inserted or removed above them later would make the
    // list point elsewhere.
    EXPECT_EQ(m.righeCopiaUtente, QList<int>{3});
    // Hiding leaves the rows in the grid, so their indexes stay valid.
    MostraRigheCopiaUtente(g, m.righeCopiaUtente, false);
    EXPECT_TRUE(g[3].nascosta);

    // Creating the user copy again keeps the user's own copy aside first.
    const QString scritto = m.CreaCopiaUtente(messaggi);
    EXPECT_EQ(scritto, m.PercorsoCopiaUtente());
    EXPECT_TRUE(QFile::exists(m.PercorsoCopiaUtente() + QStringLiteral(".bak")));
    QString salvata;
    // The existence of the ".bak" is not enough: its content must be the user's text, which holds
    // the field absent from the template.
    LeggeFileTesto(m.PercorsoCopiaUtente() + QStringLiteral(".bak"), salvata);
    EXPECT_TRUE(salvata.contains(QStringLiteral("nuovo")));
}

TEST(Capitolato, AlternativeDelContrattoSceltePerOgniGara)
{
    const QString cartella = CapitolatoCartellaDati();
    ModelliCapitolato m(cartella);
    GrigliaCapitolato base;
    Messaggi messaggi;
    m.Carica(base, messaggi);
    ASSERT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    // The threshold is checked on the sum of the two amounts and its limit belongs to the upper
    // side: 4,000,000 + 1,000,000 = 5,000,000 gives "sopra soglia", while 4,999,999.99 gives
    // "sotto soglia". Any fixed-price amount, even 20 beside 6,000,000, makes the contract a mixed
    // one. With both at zero no contract type is chosen, but the second group still gets its
    // alternative.
    const struct {
        double misura, corpo;
        bool prezzi;
        QString attese;
    } casi[] = {
        {1000000, 0, false,
         QStringLiteral("contratto stipulato a misura|con ribasso unico percentuale e contratto sotto soglia|")},
        {0, 250000, false,
         QStringLiteral("contratto stipulato a corpo|con ribasso unico percentuale e contratto sotto soglia|")},
        {4000000, 1000000, false,
         QStringLiteral(
             "contratto stipulato a misura e a corpo|con ribasso unico percentuale e contratto sopra soglia|")},
        {4999999.99, 0, true,
         QStringLiteral("contratto stipulato a misura|con offerta a prezzi unitari e contratto sotto soglia|")},
        {6000000, 20, true,
         QStringLiteral(
             "contratto stipulato a misura e a corpo|con offerta a prezzi unitari e contratto sopra soglia|")},
        {0, 0, false, QStringLiteral("con ribasso unico percentuale e contratto sotto soglia|")},
    };
    for (const auto& c : casi) {
        // Each case starts from a fresh copy of the loaded grid. With a shared one, the "X" of a
        // case would remain in the 0 and 0 case, where no contract type is set.
        GrigliaCapitolato g = base;
        ImportiContratto i;
        i.misura = c.misura;
        i.corpo = c.corpo;
        i.offertaPrezziUnitari = c.prezzi;
        ScegliAlternativeContratto(g, i, messaggi);
        EXPECT_EQ(SceltaCapitolato(g, 1), c.attese) << c.misura << " " << c.corpo;
        if (c.misura > 0 && c.corpo > 0) {
            const int gruppo = RigaCapitolatoDi(g, QStringLiteral("MODALITA' DI STIPULAZIONE DEL CONTRATTO"));
            ASSERT_GT(gruppo, 0);
            // The second half of the condition limits the check to the 4,000,000 case, the only
            // one whose amount is written in the expected text.
            EXPECT_TRUE(g[gruppo].c[5].contains(QStringLiteral("pari a euro 4.000.000,00")) || c.misura != 4000000);
            // The chosen text is copied into the group's row with the amounts already in place of
            // the placeholders.
            EXPECT_FALSE(g[gruppo].c[5].contains(QStringLiteral("01_MISURA")));
        }
        // Anticipation and payments stay for the user: the print asks for them.
        EXPECT_GT(GruppoSenzaScelta(g), 0);
    }
}

TEST(Capitolato, SceltaDiUnAltraAlternativaNascondeISottocampi)
{
    // Both alternatives have a sub-field named x. They get separate rows, 4 and 7, so the test can
    // tell whether rows are shown by their alternative and not by their name.
    const QList<QPair<QString, QString>> alternative = {
        {QStringLiteral("01_A^prima.txt"), QStringLiteral("Uno ¥x¥ e ¥y¥")},
        {QStringLiteral("01_B^seconda.txt"), QStringLiteral("Due ¥x¥")}};
    const QString cartella = CartellaModelliProva(
        QStringLiteral("CapScelta"), QStringLiteral("{\\rtf1 \\'a501_GRUPPO\\'a5 dopo \\'a5campo\\'a5}"), alternative);
    ModelliCapitolato m(cartella);
    GrigliaCapitolato g;
    Messaggi messaggi;
    m.Carica(g, messaggi);
    // Row 1 is the title, 2 the group, 3 the first alternative with x and y in 4 and 5, 6 the
    // second with x in 7, and 8 the plain field.
    ASSERT_EQ(g.Righe(), 9);
    EXPECT_EQ(GruppoSenzaScelta(g), 2);
    EXPECT_EQ(
        MessaggioGruppoSenzaScelta(g, 2),
        QStringLiteral("Prima della stampa occorre selezionare uan delle opzioni relative a:\nArt. 1 - GRUPPO\ned "
                       "eventuali altre mancanti"));
    ScegliAlternativa(g, 3, {}, messaggi);
    EXPECT_FALSE(g[4].nascosta);
    EXPECT_FALSE(g[5].nascosta);
    // The group takes the text of the chosen alternative with the marks still in it: the
    // sub-fields are replaced only at the print.
    EXPECT_EQ(g[2].c[5], QStringLiteral("Uno ¥x¥ e ¥y¥"));
    // A value typed in a sub-field must survive a change of alternative, so that going back to the
    // first one finds it again.
    g[4].c[6] = QStringLiteral("valore");
    ScegliAlternativa(g, 6, {}, messaggi);
    EXPECT_TRUE(g[4].nascosta);
    EXPECT_TRUE(g[5].nascosta);
    EXPECT_FALSE(g[7].nascosta);
    // The alternatives of a group exclude each other: choosing row 6 takes the "X" away from row
    // 3.
    EXPECT_EQ(g[3].c[1], QString());
    EXPECT_EQ(g[6].c[1], QStringLiteral("X"));
    EXPECT_EQ(g[4].c[6], QStringLiteral("valore"));
    EXPECT_EQ(GruppoSenzaScelta(g), 0);
}

TEST(Capitolato, SostituzioneByteSuByte)
{
    const QString cartella =
        CartellaModelliProva(QStringLiteral("CapSost"), ModelloPiccoloCapitolato(), AlternativeCapitolatoProva());
    ModelliCapitolato m(cartella);
    GrigliaCapitolato g;
    Messaggi messaggi;
    m.Carica(g, messaggi);
    DatiCapitolato d;
    // Only measured works are set, so the automatic choice falls on alternative A, whose sub-field
    // "quota" is filled below.
    d.misura = 1234.5;
    CalcolaValoriCampi(g, d);
    ScegliAlternativeContratto(g, d.Importi(), messaggi);
    // Braces and backslash are RTF syntax: written as they are, they would break the groups of the
    // document. The expected bytes have each of them escaped.
    g[RigaCapitolatoDi(g, QStringLiteral("(Stazione appaltante)"))].c[6] = QStringLiteral("Comune di {Roma} C:\\x");
    g[RigaCapitolatoDi(g, QStringLiteral("quota"))].c[6] = QStringLiteral("20");
    // The two entries cover both layouts: one with type and number gets three columns, one with
    // only a description gets a narrower indent and a single tab.
    g[RigaCapitolatoDi(g, QStringLiteral("elaborati di progetto"))].c[6] =
        ListaElaborati({{QStringLiteral("Tav."), QStringLiteral("1"), QStringLiteral("Planimetria")},
                        {{}, {}, QStringLiteral("Relazione")}});
    RtfScrittore file;
    StampaCapitolato(file, g, m, false, QStringLiteral("Strada {nord}"));
    file.Fine();
    // Each value from a row is followed by \b0, so bold does not run on into the template's text;
    // the object alone has none. The amount 1234.5 is written in figures and then in words. A
    // plain field without a value prints its name without the marks, as "giorni di tempo" does.
    const QByteArray atteso = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Lavori: Strada \\{nord\\}\\par "
                              "Ente: {\\b Comune di \\{Roma\\} C:\\\\x\\b0  (Stazione appaltante)}\\par "
                              "Importo: 1.234,50\\b0  (diconsi euro milleduecentotrentaquattro/50)\\par "
                              "{MISURA 20\\b0  fine\\b0 }\\par "
                              "Elaborati: \\pard\\f1\\qj\\fi-1260\\li1980\\tx1080\\tx1620\\tx1980 \\b0 1.\\tab "
                              "Tav.\\tab 1\\tab Planimetria\\par "
                              "\\pard\\f1\\qj\\fi-350\\li1080\\tx1080 \\b0 2.\\tab Relazione\\par \\b0 \\par "
                              "Vuoto: giorni di tempo\\b0 \\par \r\n}\r\n";
    EXPECT_EQ(file.Dati().toStdString(), atteso.toStdString());
    // An empty string means that the check found nothing to report.
    EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    EXPECT_TRUE(CampiRimastiCapitolato(file.Dati()).isEmpty());
    // A sub-field left without a value keeps its marks, and is named to the user.
    g[RigaCapitolatoDi(g, QStringLiteral("quota"))].c[6].clear();
    // A new writer is needed, because the first one has been closed by Fine and already holds the
    // first document.
    RtfScrittore senza;
    StampaCapitolato(senza, g, m, false, QString());
    senza.Fine();
    // Only the sub-field is reported. The empty object and the plain field without a value leave
    // no marks behind.
    EXPECT_EQ(CampiRimastiCapitolato(senza.Dati()), QStringList{QStringLiteral("quota")});
}

TEST(Capitolato, FileCapConAlternativeSottocampiEdElaborati)
{
    const QString cartella =
        CartellaModelliProva(QStringLiteral("CapFile"), ModelloPiccoloCapitolato(), AlternativeCapitolatoProva());
    ModelliCapitolato m(cartella);
    GrigliaCapitolato g;
    Messaggi messaggi;
    m.Carica(g, messaggi);
    DatiCapitolato d;
    // With only a fixed-price amount the automatic choice is "a corpo", which makes the user's
    // different choice below recognisable.
    d.corpo = 500;
    CalcolaValoriCampi(g, d);
    ScegliAlternativeContratto(g, d.Importi(), messaggi);
    // The user picks another contract alternative: the file keeps it, the next start does not.
    ScegliAlternativa(g, RigaCapitolatoDi(g, Capitolato::AltMisura), d.Importi(), messaggi);
    g[RigaCapitolatoDi(g, QStringLiteral("quota"))].c[6] = QStringLiteral(" 15 ");
    // Tab and line end separate the columns and the rows of the file. Kept inside a value they
    // would split its line, so they are written as spaces and the value comes back as "Comune di
    // Prova".
    g[RigaCapitolatoDi(g, QStringLiteral("(Stazione appaltante)"))].c[6] = QStringLiteral("Comune\tdi\r\nProva");
    // The second drawing is blank on purpose: the list must come back identical, blank entries
    // included.
    const QString lista =
        ListaElaborati({{QStringLiteral("Tav."), QStringLiteral("2"), QStringLiteral("Sezioni")}, {}});
    g[RigaCapitolatoDi(g, QStringLiteral("elaborati di progetto"))].c[6] = lista;
    const QString percorso = CartellaProva() + QStringLiteral("/CapFile/Progetto01_Cap");
    ASSERT_TRUE(ScriveFileCapitolato(percorso, g, false, QStringLiteral("Oggetto"), false));
    QStringList scritte;
    LeggeRigheFile(percorso, scritte);
    // The first two lines are a number and the object. Each of the others has selector, lower-case
    // name and value divided by tabs, and the name, not the position, ties a line to its row.
    EXPECT_EQ(scritte.value(0), QStringLiteral("0"));
    EXPECT_EQ(scritte.value(1), QStringLiteral("Oggetto"));
    EXPECT_TRUE(scritte.contains(QStringLiteral("\t(stazione appaltante)\tComune di Prova")));
    EXPECT_TRUE(scritte.contains(QStringLiteral("X\tcontratto stipulato a misura\t")));
    EXPECT_TRUE(scritte.contains(QStringLiteral("\timporto complessivo dell'appalto\t500,00")));

    GrigliaCapitolato g2;
    // The order matters: load, computed values, automatic choices, and only then the saved file,
    // so that what the user typed is laid over a complete grid.
    m.Carica(g2, messaggi);
    CalcolaValoriCampi(g2, d);
    ScegliAlternativeContratto(g2, d.Importi(), messaggi);
    const DatiFileCapitolato dati = LeggeFileCapitolato(percorso, messaggi);
    EXPECT_FALSE(dati.danneggiato);
    // The result counts the lines that found no place in the grid.
    EXPECT_EQ(RipristinaFileCapitolato(g2, dati, d.Importi(), messaggi), 0);
    // The contract alternative is the program's own: the saved choice is not taken back.
    EXPECT_EQ(SceltaCapitolato(g2, 1), QStringLiteral("contratto stipulato a corpo|"));
    EXPECT_EQ(g2[RigaCapitolatoDi(g2, QStringLiteral("elaborati di progetto"))].c[6], lista);
    EXPECT_EQ(g2[RigaCapitolatoDi(g2, QStringLiteral("(Stazione appaltante)"))].c[6],
              QStringLiteral("Comune di Prova"));
    EXPECT_EQ(g2[RigaCapitolatoDi(g2, Capitolato::CampoTotale)].c[6], QStringLiteral("500,00"));
    EXPECT_TRUE(messaggi.isEmpty());

    // A damaged file: what can be read comes back, the rest is reported; the file is kept
    // aside before it is written again.
    ScriveRigheFile(percorso,
                    {QStringLiteral("x?"), QStringLiteral("Oggetto"), QStringLiteral("garbage"),
                     QStringLiteral("\tgiorni di tempo\t30"), QStringLiteral("05\tgiorni di tempo\t40"),
                     QStringLiteral("\tcampo sparito\t1"), QStringLiteral("X\t(stazione appaltante)\tZ")});
    GrigliaCapitolato g3;
    m.Carica(g3, messaggi);
    const DatiFileCapitolato rotto = LeggeFileCapitolato(percorso, messaggi);
    EXPECT_TRUE(rotto.danneggiato);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).testo.contains(QStringLiteral("danneggiato")));
    // The two lines without a place are "garbage" and "campo sparito"; the others go to existing
    // rows.
    EXPECT_EQ(RipristinaFileCapitolato(g3, rotto, {}, messaggi), 2);
    const int giorni = RigaCapitolatoDi(g3, QStringLiteral("giorni di tempo"));
    // Two lines of one name both go to its first row.
    EXPECT_EQ(g3[giorni].c[6], QStringLiteral("40"));
    // A selector never turns a field into a group or an alternative.
    EXPECT_EQ(g3[giorni].c[1], QString());
    EXPECT_EQ(g3[RigaCapitolatoDi(g3, QStringLiteral("(Stazione appaltante)"))].c[1], QString());
    // The last argument says that the file read was damaged, and it is what asks for the ".bak"
    // copy before the writing.
    ASSERT_TRUE(ScriveFileCapitolato(percorso, g3, false, QStringLiteral("Oggetto"), true));
    QStringList vecchie;
    LeggeRigheFile(percorso + QStringLiteral(".bak"), vecchie);
    // The first line of the damaged file shows that the copy was taken before the new content was
    // written.
    EXPECT_EQ(vecchie.value(0), QStringLiteral("x?"));
}

TEST(Capitolato, NomiSpecialiSoloSeUguali)
{
    // The name must be equal as a whole. "importo" and "appalto" are both parts of a special name,
    // and an empty text is part of any, so a search by substring would accept all three.
    EXPECT_TRUE(CampoSpeciale(QStringLiteral("importo complessivo dell'appalto")));
    EXPECT_FALSE(CampoSpeciale(QStringLiteral("importo")));
    EXPECT_FALSE(CampoSpeciale(QStringLiteral("appalto")));
    EXPECT_FALSE(CampoSpeciale(QString()));
    // The number is fixed here so that a special name added or lost is noticed.
    EXPECT_EQ(CampiSpeciali().size(), 14);
}

TEST(Capitolato, ElaboratiInListaEInRtf)
{
    const QList<ElaboratoProgetto> elenco = {
        {QStringLiteral("Tav."), QStringLiteral("A1"), QStringLiteral("Pianta {piano} terra")},
        {},
        {{}, {}, QStringLiteral("Relazione")}};
    const QString lista = ListaElaborati(elenco);
    // One separator for each entry, the blank one and the last included. Without the one of the
    // blank entry the third drawing would become the second.
    EXPECT_EQ(lista.count(Segno::Separatore1), 3);
    EXPECT_EQ(LeggeListaElaborati(lista), elenco);
    const QString rtf = ComponeElencoElaborati(lista);
    EXPECT_TRUE(rtf.contains(QStringLiteral("1.\\tab Tav.\\tab A1\\tab Pianta \\{piano\\} terra\\par ")));
    // The blank entry keeps its number in the printed list, so the next one is still 3.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fi-350\\li1080\\tx1080 \\b0 2.\\tab \\par ")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b0 3.\\tab Relazione\\par ")));
}
