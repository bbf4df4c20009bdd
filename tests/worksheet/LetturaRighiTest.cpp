// The reader's own path through a file (each line divided while its end is found, the rows
// sharing the decoded block) against the plain one through a list of lines (each line divided
// on its own, every row a string of its own): the same rows, kinds, damage and messages, for
// lines that start and end at every place of the division's window, with many Tabs, and with the
// damage the reader must report.

#include "SupportoComputo.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/motore/TipiRigo.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace T;

namespace {

// Reads the lines from a file and from the list; a failure names the chapter and the row. The
// messages of the list's reading are given back.
QStringList LetturaRighiConfronta(const QStringList& linee, const QString& nome = QStringLiteral("Progetto01"),
                                  ComputoLetto* letto = nullptr)
{
    const QString percorso = CartellaLavoro("LetturaRighi_Vlm") + "/" + nome;
    ScriveFileProva(percorso, linee);
    ContestoComputo contesto = ContestoDaPercorso(percorso);
    contesto.oggi = QDate(2024, 1, 31);
    const ComputoLetto daLista = LeggeComputo(linee, contesto);
    ComputoLetto daFile;
    EXPECT_TRUE(LeggeFileComputo(contesto, daFile));
    if (letto)
        *letto = daFile;
    EXPECT_EQ(daFile.danneggiato, daLista.danneggiato);
    EXPECT_EQ(daFile.capitoloSaltato, daLista.capitoloSaltato);
    EXPECT_EQ(daFile.capitoloCaricato, daLista.capitoloCaricato);
    EXPECT_EQ(daFile.conti.codici, daLista.conti.codici);
    EXPECT_EQ(daFile.conti.riferimenti, daLista.conti.riferimenti);
    EXPECT_EQ(daFile.errori, daLista.errori);
    EXPECT_EQ(daFile.avvisi, daLista.avvisi);
    EXPECT_EQ(daFile.righiVecchi, daLista.righiVecchi);
    EXPECT_EQ(daFile.righi.nSub(), daLista.righi.nSub());
    for (int k = 1; k <= std::min(daFile.righi.nSub(), daLista.righi.nSub()); ++k) {
        const GrigliaCapitolo& letta = daFile.righi.lstQ.at(k);
        const GrigliaCapitolo& attesa = daLista.righi.lstQ.at(k);
        EXPECT_EQ(letta.size(), attesa.size()) << k;
        for (qsizetype i = 0; i < std::min(letta.size(), attesa.size()); ++i) {
            const bool uguali = CelleDelRigo(letta.at(i)) == CelleDelRigo(attesa.at(i)) && letta.at(i) == attesa.at(i)
                && letta.at(i).Tipo() == attesa.at(i).Tipo()
                && letta.at(i).PuoAvereCorpo() == attesa.at(i).PuoAvereCorpo();
            if (!uguali) {
                ADD_FAILURE() << "capitolo " << k << " rigo " << i << ": " << letta.at(i).Unito().toStdString()
                              << " invece di " << attesa.at(i).Unito().toStdString();
                return daLista.errori;
            }
        }
    }
    return daLista.errori;
}

QStringList LetturaRighiTestata()
{
    return {"12/05/2023" + S1 + "2", "0", "", "0-", "0", T23 + T23 + T23 + T23 + "3Prova"};
}

// A measurement row whose first cell is lunga characters long and whose other cells are sep
// apart, so that its Tabs and its end fall at every place of a window as lunga grows.
QString LetturaRighiMisura(int lunga, int sep, int celle = 8)
{
    QStringList c = {QString(lunga, QLatin1Char('m')), F};
    for (int j = 2; j < celle; ++j)
        c << QString(1 + (sep * j) % 7, QLatin1Char('0' + j));
    return c.join(QLatin1Char('\t'));
}

} // namespace

// Sound rows of every length and spread of Tabs, over more than one block of the file: the
// lines' ends and Tabs fall at every place of a window and across a block's end.
TEST(LetturaRighi, RighiSaniInOgniPostoDellaFinestra)
{
    QStringList linee = LetturaRighiTestata();
    for (int capitolo = 0; capitolo < 12; ++capitolo) {
        linee << RigoTestata(NB + "/" + NB + QStringLiteral("/Capitolo %1").arg(capitolo + 1), "010101");
        linee << Celle({RigoCodiceProva(capitolo + 1)});
        for (int lunga = 0; lunga < 260; ++lunga)
            linee << LetturaRighiMisura(lunga, capitolo + lunga % 5, lunga % 9 == 0 ? 3 + capitolo % 5 : 8);
        linee << Celle({"", F});
    }
    linee << FINE;
    EXPECT_EQ(LetturaRighiConfronta(linee), QStringList());
}

// Rows the reader must report or convert, each at several places of a window: more than eight
// cells, controls no row holds, the title character out of place, old lines without Tabs, marks
// and lump-sum characters in and after the first cell, lone CRs inside a line.
TEST(LetturaRighi, RighiDanneggiatiComeLaLetturaPiana)
{
    const QString danni[] = {
        QString(20, QLatin1Char('\t')),
        QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj"),
        "x" + QString(QChar(0x01)) + "\t" + F + "\t1",
        "x\t" + F + "\t" + QString(QChar(0x1F)) + "\t\t\t\t\t",
        "x\t" + T23 + "\t\t\t\t\t\t",
        " " + OE + "n=3" + QStringLiteral("\u00a7") + "\t" + F + "\t\t\t\t\t\t",
        C16 + "corpo\t" + F + "\t\t\t\t\t\t" + C16,
        "riga\rcon CR\t" + F + "\t\t\t\t\t\t",
        "x\r\t" + F + "\r\t\t\r\r\t\t\t\t",
        QStringLiteral("vecchia riga senza Tab"),
        "vecchia" + F,
    };
    QStringList linee = LetturaRighiTestata();
    linee << RigoTestata(NB + "/" + NB + "/Capitolo 1", "010101");
    linee << Celle({RigoCodiceProva(1)});
    for (int lunga = 0; lunga < 140; lunga += 3) {
        for (const QString& danno : danni) {
            linee << LetturaRighiMisura(lunga, lunga % 4);
            linee << QString(lunga % 70, QLatin1Char('p')) + danno;
        }
    }
    linee << Celle({"", F}) << FINE;
    // Told: the cells in excess and the characters no row holds.
    EXPECT_EQ(LetturaRighiConfronta(linee).size(), 2);
}

// Usual rows where the reader takes no row: before the first chapter (reported, not kept) and in
// the special chapter a statement skips; and rows of seven Tabs it leaves to the general steps (a
// lone CR or a control in the last cell, a mark there).
TEST(LetturaRighi, RighiSolitiFuoriCapitoloSaltatiOLasciati)
{
    const QString solito = Celle({"Scavo", F, "2", "3.50", "1.20", "", "=", "8.40"});
    QStringList linee = LetturaRighiTestata();
    linee << solito << solito;
    linee << RigoTestata(NB + "/" + NB + "/Capitolo 1", "010101") << Celle({RigoCodiceProva(1)}) << solito;
    linee << RigoTestata("Oneri sicurezza", "010102") << solito << solito << solito;
    linee << RigoTestata(NB + "/" + NB + "/Capitolo 3", "010103") << solito;
    linee << Celle({"a", F, "", "", "", "", "", "1\r2"}) << solito;
    linee << Celle({"b", F, "", "", "", "", "", "1" + QString(QChar(0x02))}) << solito;
    linee << Celle({"c", F, "", "", "", "", "", OE}) << solito << FINE;
    for (const QString& nome : {QStringLiteral("SAL_02"), QStringLiteral("Progetto01")}) {
        SCOPED_TRACE(nome.toStdString());
        const bool sal = nome.startsWith(QLatin1String("SAL"));
        ComputoLetto letto;
        const QStringList errori = LetturaRighiConfronta(linee, nome, &letto);
        // The rows before the chapters, the lone CR and the control.
        ASSERT_EQ(errori.size(), 2) << errori.join('\n').toStdString();
        EXPECT_TRUE(errori.at(1).contains(QStringLiteral("prima del primo capitolo")));
        EXPECT_EQ(letto.avvisi.contains(MessaggiComputo::OneriIgnorati), sal);
        EXPECT_EQ(letto.capitoloSaltato, sal);
        ASSERT_EQ(letto.righi.nSub(), sal ? 2 : 3);
        // The header, the code row, one row and the closing empty one.
        EXPECT_EQ(letto.righi.lstQ.at(1).size(), 4);
        EXPECT_EQ(letto.righi.lstQ.at(2).size(), sal ? 9 : 5);
    }
}

// Usual rows across the ends of the blocks the file is read in: each end falls at another place
// of the same short row (its start, a Tab, a cell, between its CR and its LF, after them).
TEST(LetturaRighi, RighiSolitiAlConfineDeiBlocchi)
{
    constexpr qsizetype blocco = 256 * 1024;
    const QString corto = Celle({"a", F, "", "", "", "", "", "9"});
    const qsizetype vuota = LetturaRighiMisura(0, 0).size();
    QStringList linee = LetturaRighiTestata();
    linee << RigoTestata(NB + "/" + NB + "/Capitolo 1", "010101") << Celle({RigoCodiceProva(1)});
    qsizetype byte = 0;
    for (const QString& l : std::as_const(linee))
        byte += l.size() + 2; // one byte a character, and the CR LF
    for (qsizetype posto = 0; posto <= corto.size() + 2; ++posto) {
        // Rows of other lengths up to the place where the short row must start.
        const qsizetype inizio = (posto + 1) * blocco - posto;
        while (inizio - byte > 300) {
            const QString riempie = LetturaRighiMisura(static_cast<int>(40 + byte % 50), static_cast<int>(byte % 3));
            linee << riempie;
            byte += riempie.size() + 2;
        }
        const QString ultimo = LetturaRighiMisura(static_cast<int>(inizio - byte - 2 - vuota), 0);
        linee << ultimo;
        byte += ultimo.size() + 2;
        ASSERT_EQ(byte, inizio) << posto;
        linee << corto;
        byte += corto.size() + 2;
    }
    linee << corto << Celle({"", F}) << FINE;
    EXPECT_EQ(LetturaRighiConfronta(linee), QStringList());
}

// Code rows take the article's number in place of their first five characters: each row read is
// the row its own text divides into, whatever those characters were (blanks, the sheet mark, a
// control, the title character), however many cells the line had, for numbers of five digits and
// of six (a statement numbered from 99998 on).
TEST(LetturaRighi, RighiDiCodiceComeDivisiDaCapo)
{
    const QString coda = RigoCodiceProva(1).mid(5);
    const QString teste[] = {QStringLiteral("7    "),       F + "    ",
                             QString(QChar(0x01)) + "    ", T23 + "1   ",
                             QStringLiteral("123456"),      QStringLiteral("Art. ")};
    const QStringList celle[] = {
        {}, {F}, {F, "2", "3.50"}, {F, "", "", "", "", "", "1.00"}, {F, "", "", "", "", "", "1.00", "x", "y"}};
    QStringList linee = LetturaRighiTestata();
    linee[0] += QStringLiteral("SF99998");
    linee << RigoTestata(NB + "/" + NB + "/Capitolo 1", "010101");
    for (const QString& testa : teste) {
        for (const QStringList& c : celle) {
            linee << (c.isEmpty() ? testa + coda : QStringList(QStringList{testa + coda} + c).join('\t'));
            linee << LetturaRighiMisura(3, 1);
        }
    }
    linee << Celle({"", F}) << FINE;
    for (const QString& nome : {QStringLiteral("SAL_02"), QStringLiteral("Progetto01")}) {
        SCOPED_TRACE(nome.toStdString());
        ComputoLetto letto;
        LetturaRighiConfronta(linee, nome, &letto);
        ASSERT_EQ(letto.righi.nSub(), 1);
        // Rows 1, 3, 5 … come from the code lines (those whose number pushes the mark on are code
        // rows no more, as they never were): after the number, the cells as the line gave them.
        const GrigliaCapitolo& g = letto.righi.lstQ.at(1);
        int codici = 0;
        for (qsizetype i = 1; i < g.size(); ++i) {
            const RigoFoglio diviso = RigoFoglio::DaLinea(g.at(i).Unito());
            EXPECT_TRUE(g.at(i) == diviso && g.at(i).Tipo() == diviso.Tipo())
                << i << " " << g.at(i).Unito().toStdString();
            codici += g.at(i).Tipo() == TipoRigo::Codice ? 1 : 0;
            const QStringList& c = celle[(i - 1) / 2 % std::size(celle)];
            if (i % 2 == 1 && i / 2 < qsizetype(std::size(teste) * std::size(celle)) && !c.isEmpty()) {
                QStringList attese = (c + QStringList(7)).mid(0, 7);
                attese.prepend(coda);
                QStringList lette = CelleDelRigo(g.at(i));
                lette[0] = lette[0].right(coda.size());
                EXPECT_EQ(lette, attese) << i;
            }
        }
        EXPECT_GT(codici, 1);
        // Statements go on from 99998: the last numbers have six digits.
        const bool sal = nome.startsWith(QLatin1String("SAL"));
        EXPECT_EQ(letto.righi.lstQ.at(1).at(1).Testo(0).left(5),
                  sal ? QStringLiteral("99998") : QStringLiteral("1    "));
        EXPECT_EQ(letto.righi.lstQ.at(1).at(5).Testo(0).left(6),
                  sal ? QStringLiteral("100000") : QStringLiteral("3     "));
    }
}
