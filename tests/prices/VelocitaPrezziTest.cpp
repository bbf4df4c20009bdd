// The faster paths of the price-list window give what the slower ones gave: the text's line
// breaks made CR LF in one pass, the view without its CRs, the plain text of an RTF group
// kept between searches only while the file is unchanged, and the pane filled by blocks
// holding, once filled, the whole text, with articles beyond the first block selectable at once.

#include "SupportoPrezzi.h"

#include "core/FileAtomico.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The breaks as the text used to be normalised: three whole-text passes.
QString NormaleComePrima(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

QList<BloccoArticolo> ArticoliVelocita(const QString& prefisso, int quanti, const QString& ultimaParola)
{
    QList<BloccoArticolo> articoli;
    for (int n = 1; n <= quanti; ++n) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(prefisso + QStringLiteral(".%1").arg(n, 5, 10, QLatin1Char('0')),
                                              QStringLiteral("Mq"), QStringLiteral("%1.50").arg(n % 90 + 1));
        a.testoEsteso = QStringLiteral("Lavorazione numero %1 eseguita a regola d'arte,\r\ncompreso ogni onere%2.")
                            .arg(n)
                            .arg(n == quanti ? QLatin1Char(' ') + ultimaParola : QString());
        a.incidenze = RigoIncidenze(QStringLiteral("20"), QStringLiteral("1"));
        articoli << a;
    }
    return articoli;
}

} // namespace

TEST(VelocitaPrezzi, AcapiInUnPassaggioEVista)
{
    const QString casi[] = {
        QString(),
        QStringLiteral("senza acapo"),
        QStringLiteral("a\r\nb\r\n"),
        QStringLiteral("a\nb\nc"),
        QStringLiteral("a\rb\r"),
        QStringLiteral("a\r\r\nb\n\r\nc\n\n"),
        QStringLiteral("\r\n\r\r\n\n"),
        QStringLiteral("Art. A.1 Mq") + QChar(0xA8) + QStringLiteral("1.00\r\ntesto\n«M=1%»\r"),
    };
    for (const QString& c : casi) {
        TestoPannello t;
        t.Imposta(c);
        EXPECT_EQ(t.Testo(), NormaleComePrima(c)) << c.toStdString();
        QString vista = NormaleComePrima(c);
        vista.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(t.TestoVista(), vista) << c.toStdString();
    }
}

// The index read eight or sixteen characters at a time: the header lines and the line ends where a
// line-by-line reading puts them, whatever the lengths of the lines and the place of the
// price mark in them, lone breaks included (read again once made CR LF).
TEST(VelocitaPrezzi, IndiceComeLetturaPerRighe)
{
    const QChar p = Marcatori::Prezzo;
    QList<QString> casi;
    for (int lunghezza = 0; lunghezza < 40; ++lunghezza) {
        QString t;
        for (int r = 0; r < 12; ++r) {
            QString riga(lunghezza + r % 3, QLatin1Char('x'));
            if (r % 2 == 0 && !riga.isEmpty())
                riga[(r * 7 + lunghezza) % riga.size()] = p;
            t += riga + (r == 5 ? QStringLiteral("\n") : r == 8 ? QStringLiteral("\r") : QStringLiteral("\r\n"));
        }
        casi << t << t + QStringLiteral("Art. ultima Mq") + p + QStringLiteral("1") << t.left(t.size() - 1);
    }
    for (const QString& c : casi) {
        TestoPannello t;
        t.Imposta(c);
        const QString normale = NormaleComePrima(c);
        ASSERT_EQ(t.Testo(), normale);
        // Line by line: a line with the mark and a break after it is a header.
        QList<int> attese;
        QList<int> acapi;
        for (qsizetype inizio = 0;;) {
            const qsizetype fine = normale.indexOf(QStringLiteral("\r\n"), inizio);
            if (fine < 0)
                break;
            if (normale.mid(inizio, fine - inizio).contains(p))
                attese << int(inizio);
            acapi << int(fine);
            inizio = fine + 2;
        }
        ASSERT_EQ(t.Articoli(), attese.size()) << c.toStdString();
        for (int i = 0; i < t.Articoli(); ++i)
            EXPECT_EQ(t.InizioIntestazione(i), attese.at(i));
        for (int k = 0; k < acapi.size(); ++k) {
            EXPECT_EQ(t.InVista(acapi.at(k)), acapi.at(k) - k);
            EXPECT_EQ(t.DaVista(acapi.at(k) - k), acapi.at(k));
        }
    }
}

// The code list built from the header lines without copying them: as SeparaCodice gives it.
TEST(VelocitaPrezzi, CodiciComeSeparaCodice)
{
    const QChar p = Marcatori::Prezzo, a = Marcatori::PrezzoAlias, s = Marcatori::Separatore;
    const QString righe[] = {
        QStringLiteral("Art. A.01 Mq") + p + QStringLiteral("10.00"),
        QStringLiteral("Art.   B.02   cad ") + p + QStringLiteral("1.00/2.00"),
        QStringLiteral("C.03*Kg") + p + QStringLiteral("3"),
        QStringLiteral("Art. Np001") + s + QStringLiteral("  E.04 m2") + p + QStringLiteral("4"),
        QStringLiteral("Art. SenzaUnita") + p,
        QStringLiteral("Art. UnaParola") + p + QStringLiteral("5"),
        QStringLiteral("Art. D.05 Mc") + a + QStringLiteral("6") + p + QStringLiteral("7"),
        QStringLiteral("Art. E.06 m") + p + QString(),
        QStringLiteral("  Art. F.07 m") + p + QStringLiteral("8"),
        // Space and star both present: the later one parts code and unit.
        QStringLiteral("Art. G.08 x*Kg") + p + QStringLiteral("9"),
        QStringLiteral("Art. H*09 Kg") + p + QStringLiteral("10"),
        QStringLiteral("Art. I.10") + s + QStringLiteral("x*Kg") + p + QStringLiteral("11"),
    };
    QString testo;
    for (const QString& r : righe)
        testo += r + QStringLiteral("\r\ntesto\r\n");
    TestoPannello t;
    t.Imposta(testo);
    ASSERT_EQ(t.Articoli(), int(std::size(righe)));
    for (int i = 0; i < t.Articoli(); ++i) {
        QString unita, prezzo;
        EXPECT_EQ(t.Codice(i), SeparaCodice(righe[i], unita, prezzo).trimmed()) << righe[i].toStdString();
    }
}

// The kept text is used only while the file is as it was: a changed group is read again. An
// RTF group is kept once searched, a plain one once found.
TEST(VelocitaPrezzi, TestoConservatoFincheIlFileNonCambia)
{
    QDir().mkpath(CartellaProva() + QStringLiteral("/velocita-rtf"));
    for (const bool rtf : {true, false}) {
        SCOPED_TRACE(rtf ? "RTF" : "testo semplice");
        const QString file = CartellaProva() + QStringLiteral("/velocita-rtf/G01");
        const auto gruppo = [rtf](const QString& parola) {
            const QList<BloccoArticolo> articoli = ArticoliVelocita(QStringLiteral("G01"), 50, parola);
            if (rtf)
                return ACp1252(ComponeArchivioRtf(articoli));
            ArchivioArticoli archivio;
            archivio.articoli = articoli;
            return ACp1252(ComponeArchivio(archivio));
        };
        ASSERT_TRUE(ScriveFileAtomico(file, gruppo(QStringLiteral("Basalto"))));
        DimenticaTestiGruppi();
        const TestoCercato basalto(QStringLiteral("basalto")), granito(QStringLiteral("granito"));
        const int prima = CercaNelGruppo(file, basalto, true);
        ASSERT_GT(prima, 0);
        EXPECT_EQ(CercaNelGruppo(file, basalto, true), prima);
        EXPECT_EQ(CercaNelGruppo(file, basalto, false), prima);
        EXPECT_EQ(CercaNelGruppo(file, granito, true), -1);
        QString letto, ricco;
        ASSERT_TRUE(LeggeTestoGruppo(file, letto));
        ASSERT_TRUE(LeggeTestoRicco(file, ricco));
        EXPECT_EQ(letto, ricco);
        // Rewritten with another word, whatever its size: the new text is searched and read.
        QThread::msleep(20);
        ASSERT_TRUE(ScriveFileAtomico(file, gruppo(QStringLiteral("Granito"))));
        EXPECT_EQ(CercaNelGruppo(file, basalto, true), -1);
        EXPECT_GT(CercaNelGruppo(file, granito, true), 0);
        // The same as the reader's text, offsets included.
        QString testo;
        ASSERT_TRUE(LeggeTestoRicco(file, testo));
        EXPECT_EQ(CercaNelGruppo(file, granito, true), CercaNelTesto(testo, QStringLiteral("granito"), 0, true));
        ASSERT_TRUE(LeggeTestoGruppo(file, letto));
        EXPECT_EQ(letto, testo);
        QFile::remove(file);
        EXPECT_EQ(CercaNelGruppo(file, granito, true), -2);
    }
}

// A group larger than one block: the pane shows its first part at once, any article is
// selected where it stands, the search finds the last one, and the filled pane is the text.
TEST(VelocitaPrezzi, PannelloRiempitoABlocchi)
{
    ProgrammaProva programma("velocita-pannello");
    const QString cartella = programma.prezzari + QStringLiteral("/Grande Prova");
    QDir().mkpath(cartella);
    ArchivioArticoli archivio;
    archivio.articoli = ArticoliVelocita(QStringLiteral("G01"), 3000, QStringLiteral("Porfido"));
    ASSERT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/G01"), ACp1252(ComponeArchivio(archivio))));
    ASSERT_TRUE(ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                                {QStringLiteral("Euro%"), QStringLiteral("G01\tGruppo unico")}));
    TariffaUnicaDelLavoro(QStringLiteral("Grande Prova"));
    frmPrezzi f;
    f.Apre(ContestoPrezzi{});
    auto* pannello = f.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    ASSERT_EQ(f.Pannello().Articoli(), 3000);
    const QString vista = f.Pannello().TestoVista();
    EXPECT_LT(pannello->toPlainText().size(), vista.size());
    // The last article, straight away.
    f.SelezionaCodice(2999);
    EXPECT_EQ(pannello->textCursor().selectedText(), f.RigCod);
    EXPECT_TRUE(f.RigCod.startsWith(QStringLiteral("Art. G01.03000")));
    // Filled to the end, the pane is the text.
    for (int i = 0; i < 1000 && pannello->toPlainText().size() < vista.size(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(pannello->toPlainText(), f.Pannello().TestoVista());
    // A paragraph an article, not one a line: each header line starts one.
    EXPECT_LT(pannello->document()->blockCount(), vista.count(QLatin1Char('\n')) / 2);
    for (int i : {0, 1, 1500, 2998, 2999}) {
        const int inizio = f.Pannello().InVista(f.Pannello().InizioIntestazione(i));
        EXPECT_EQ(pannello->document()->findBlock(inizio).position(), inizio) << i;
    }

    // Reopened: the word of the last article found from the first, before the pane is full.
    frmPrezzi g;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    g.Apre(ContestoPrezzi{});
    g.ApreRicerca();
    g.findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(QStringLiteral("porfido"));
    g.Trova();
    auto* pannelloG = g.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    EXPECT_EQ(pannelloG->textCursor().selectedText(), QStringLiteral("Porfido"));
    EXPECT_TRUE(g.RigCod.startsWith(QStringLiteral("Art. G01.03000")));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}
