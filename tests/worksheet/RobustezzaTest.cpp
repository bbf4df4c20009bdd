// Every reader of the bill's files fed what a broken disk or a mangled mail leaves of a
// valid file: it must neither crash nor hang, must say when it found damage, and must
// never write over the file it reads unless repairing it is its job.

#include "SupportoComputo.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "supporto/FileDanneggiati.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/motore/QuantitaSal.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace T;

namespace {

// Fixed-width old row: text in 1-38, the mark at 39, the fields after it.
QString RigoVecchioFisso(const QString& testo, const QString& a, const QString& q)
{
    // The text fills columns 1-38, the first field ends at 47, the equals sign stands at 67 and
    // the quantity ends at 78. leftJustified does not cut, so a text over 38 characters would push
    // the mark and everything after it out of place.
    return testo.leftJustified(38, ' ') + F + a.rightJustified(8) + QString(19, ' ') + "=" + q.rightJustified(11);
}

// A project holding every current row kind and the old forms the reader converts.
QStringList ProgettoMisto()
{
    // The order counts: seven lines come before the first article code, six of general data and
    // the first chapter header, and RighiImportatiDaUnAltroComputo skips just those with mid(7).
    // Any row added here must be read without an error, as FileDelComputo first asserts that the
    // whole list is undamaged.
    return {
        "12/05/2023" + S1 + "2",
        "1",
        "",
        "1500.5-1/0^2/0",
        "250",
        T23 + T23 + T23 + T23 + "5Scuola",
        RigoTestata(NB + "/" + NB + "/Scavi", "010101"),
        Celle({RigoCodiceProva(3)}),
        Celle({"Scavo", F, "2", "10.00", "2.00", "1.50", "=", "60.00"}),
        Celle({"*" + OE + "1   /1            59.00", F, "", "", "", "m3", "", "59.00"}),
        Celle({"SviL.di" + OE + "2+3", F}),
        Celle({"Articolo di riferimento  " + OE + "A.1.2"}),
        RigoCodiceProva(4),
        RigoVecchioFisso("Muro" + QString(Segno::PartiSimiliVecchie) + "2x3", "1.00", "5.40"),
        "Riga di commento" + NB,
        RigoVecchioFisso("fine", "", ""),
        OE + QString("Quantità di cui al numero").leftJustified(25) + QString("3").leftJustified(12),
        QString("2 x 3.5 (7.00)").leftJustified(38) + F + QString(28, ' ') + QString("7.00").rightJustified(11),
        "Prezzo" + C16 + "a Corpo",
        Celle({"", F}),
        "SCAVI A CORPOCORPO-A-SCAVI1" + THORN + COPY,
        Celle({RigoCodiceProva(5)}),
        Celle({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "", "1.00"}),
        Celle({"", F}),
        FINE,
    };
}

QStringList SalProva()
{
    // Same layout as ProgettoMisto, with six lines of general data, chapters, and FINE to close,
    // but in the form of a SAL and with a second chapter of lump-sum work.
    return {
        "|05/03/2008\t1500\t1350" + S1 + "3SF4",
        "0",
        "500/2^300",
        "1500-",
        "0/Progetto01",
        T23 + T23 + T23 + T23 + "3",
        RigoTestata(NB + "/" + NB + "/Scavi", "010101"),
        Celle({RigoCodiceProva(4)}),
        Celle({"Scavo", F, "", "", "", "", "", "10.000"}),
        RigoTestata(Parola::LavoriACorpo, "010102" + COPY),
        Celle({RigoCodiceProva(5)}),
        Celle({"", F}),
        FINE,
    };
}

// A companion: extra amount, two chapters, a full item, a repeated key, an item without list.
QStringList PrezziProva()
{
    // The first line is the extra amount, which QuantitaDeiSalPrecedenti leaves out with mid(1).
    // The second item has the key of the first and is cut to CelleVoceRipetuta cells, the short
    // form of a repeated item. In the last one the key is replaced by ten z's, as for an item with
    // no tariff.
    QStringList righe{C3 + "100", C2 + "A" + THORN + "010101" + S1, C2 + "B" + THORN + "010102" + S1};
    righe << VoceProva(1, "A.1", "T1", "10.00", "12.50", "Scavo").join('\t');
    righe << VoceProva(2, "A.1", "T1", "2.00", "12.50", "Scavo", 2).mid(0, CelleVoceRipetuta).join('\t');
    QStringList acorpo = VoceProva(3, "C.1", "T1", "1.00", "500", "Corpo", 2);
    acorpo[6] = "Acorpo";
    acorpo[5] = "1";
    righe << acorpo.join('\t');
    righe << VoceProva(4, "X", "", "1", "3", "Libero").join('\t').replace("\tX" + C2, "\tzzzzzzzzzz" + C2);
    return righe;
}

// The end mark counts only at the start of a line: at the very beginning or right after CR LF. A
// file cut before it, or with that line break broken, gives false; bytes after the mark make no
// difference.
bool TerminaCorrettamente(const QByteArray& byte)
{
    const QByteArray fine = ACp1252(FINE);
    return byte.startsWith(fine) || byte.contains("\r\n" + fine);
}

} // namespace

TEST(Robustezza, FileDelComputo)
{
    const QString cartella = CartellaLavoro("Robusto_Vlm");
    struct Caso {
        const char* nome;
        QStringList linee;
        QString file;
    } casi[] = {{"progetto", ProgettoMisto(), cartella + "/Progetto01"}, {"sal", SalProva(), cartella + "/SAL_02"}};
    for (const Caso& caso : casi) {
        ContestoComputo contesto = ContestoDaPercorso(caso.file);
        // A fixed day keeps anything that depends on today's date the same on every run.
        contesto.oggi = QDate(2024, 1, 31);
        {
            // The intact file is read first. If it were already reported as damaged, the checks on
            // its broken copies would prove nothing.
            ComputoLetto buono;
            ScriveFileProva(caso.file, caso.linee);
            ASSERT_TRUE(LeggeFileComputo(contesto, buono));
            ASSERT_FALSE(buono.danneggiato) << caso.nome << buono.errori.join("\n").toStdString();
        }
        for (const FileDanneggiato& d : FileDanneggiati(ACp1252(Righe(caso.linee)))) {
            SCOPED_TRACE(std::string(caso.nome) + ", " + d.nome.toStdString());
            ScriveByteProva(caso.file, d.byte);
            ComputoLetto letto;
            QString errore;
            int paragrafi = 0;
            OpzioniLettura opzioni;
            // The callback receives a range of rows, both ends included, and must be able to index
            // the grid with it even when the rows come from a broken file. The same check serves
            // for the averages.
            opzioni.adattaParagrafo = [&](GrigliaCapitolo& g, int primo, int ultimo) {
                EXPECT_LE(0, primo);
                EXPECT_LE(primo, ultimo);
                EXPECT_LT(ultimo, g.size());
                ++paragrafi;
            };
            opzioni.adattaMedie = opzioni.adattaParagrafo;
            // Damage is not a failed read: the call must still return true, and the damage is told
            // through danneggiato and errori.
            ASSERT_TRUE(LeggeFileComputo(contesto, letto, &errore, opzioni));
            EXPECT_EQ(LeggeByteProva(caso.file), d.byte);
            // This holds one way only. A missing end mark must be reported, but a file that has
            // its mark may still be damaged elsewhere.
            if (!TerminaCorrettamente(d.byte)) {
                EXPECT_TRUE(letto.danneggiato);
            }
            if (letto.danneggiato) {
                EXPECT_FALSE(letto.errori.isEmpty());
            }
            // Every chapter grid keeps its header row and its closing empty row.
            for (int k = 1; k <= letto.righi.nSub(); ++k) {
                // Asserted, not expected, because last() on an empty grid would crash the test
                // itself.
                ASSERT_FALSE(letto.righi.lstQ.at(k).isEmpty());
                EXPECT_TRUE(letto.righi.lstQ.at(k).last().EVuoto()) << k;
            }
            // Slot 0 is not a chapter, so size() - 1 must reach the number of chapters for every
            // chapter to have its entry.
            EXPECT_EQ(letto.capitoloCaricato.size() - 1 >= letto.righi.nSub(), true);
            // A damaged bill has already lost something, so nothing is asked about how it saves.
            if (letto.danneggiato)
                continue;
            // Whatever was read undamaged saves as rows of at most eight cells.
            for (const QString& riga : DivideRighe(ScriveComputo(letto.testata, letto.righi, contesto)))
                EXPECT_LE(riga.count(QLatin1Char('\t')), 7) << riga.toStdString();
            // An old row may be read as another kind when its marker is damaged, and then it is
            // written back in that kind: only bills read in the current form are held to the
            // byte round trip.
            if (letto.righiVecchi)
                continue;
            // What was read undamaged is saved and read back unchanged: nothing lost on the way.
            const QString scritto = ScriveComputo(letto.testata, letto.righi, contesto);
            const ComputoLetto riletto = LeggeComputo(DivideRighe(scritto), contesto);
            EXPECT_FALSE(riletto.danneggiato) << (riletto.errori.join("\n")).toStdString();
            // The second writing is compared with the first, not with the bytes on disk: the first
            // may settle harmless differences of form, after which the text must no longer change.
            EXPECT_EQ(ScriveComputo(riletto.testata, riletto.righi, contesto), scritto);
        }
    }
}

TEST(Robustezza, RighiImportatiDaUnAltroComputo)
{
    // Starts at the first article code, since imported rows arrive without general data or a
    // chapter header.
    const QByteArray valido = ACp1252(Righe(ProgettoMisto().mid(7)));
    for (const FileDanneggiato& d : FileDanneggiati(valido, 60, 25)) {
        SCOPED_TRACE(d.nome.toStdString());
        const QStringList linee = DaCp1252(d.byte).split("\r\n");
        qsizetype i = 0;
        // The loop below and LeggeRigoComputo share the index i, because one row may need the
        // lines that follow it. Lines the reader takes are not offered again, and each successful
        // call moves i forward, so the loop ends.
        auto prossima = [&](QString& l) {
            if (i >= linee.size())
                return false;
            l = linee.at(i++);
            return true;
        };
        // The grid starts with the closing empty row alone, and whatever is read must not leave it
        // empty.
        GrigliaCapitolo griglia{RigoFoglio::Vuoto()};
        QString linea;
        while (prossima(linea))
            LeggeRigoComputo(linea, griglia, 1, prossima);
        EXPECT_GE(griglia.size(), 1);
    }
}

TEST(Robustezza, FilePrezziDelComputo)
{
    const QString cartella = CartellaLavoro("RobustoPrezzi_Vlm");
    const QString file = cartella + "/Progetto01_Prz";
    const QByteArray valido = ACp1252(Righe(PrezziProva()));
    for (const FileDanneggiato& d : FileDanneggiati(valido)) {
        SCOPED_TRACE(d.nome.toStdString());
        ScriveByteProva(file, d.byte);
        QList<RigaFilePrezzi> righe;
        ASSERT_TRUE(LeggeFilePrezzi(file, righe));
        // Reading alone must leave the file as it was; only GestisceFilePrezzi, called below, may
        // repair it.
        EXPECT_EQ(LeggeByteProva(file), d.byte);

        RighiCapitolo righi;
        const RigoFoglio intestazione = RigoFoglio::DaCelle(QString("A" + THORN + "010101"));
        const RigoFoglio codice = RigoFoglio::DaCelle(RigoCodiceProva(1));
        // The two chapters hold one and two article codes, three in all against the four items of
        // PrezziProva, so even the intact companion does not match the bill row by row.
        righi.lstQ.append(GrigliaCapitolo{intestazione, codice, RigoFoglio::Vuoto()});
        righi.lstQ.append(GrigliaCapitolo{intestazione, codice, codice, RigoFoglio::Vuoto()});
        TabellaVoci tabella;
        LetturaPrezzi l;
        l.percorso = file;
        l.capitoloCaricato = {0, 1, 2};
        // A pointer, not a copy: righi has to outlive the call that uses l.
        l.righi = &righi;
        const EsitoPrezzi esito = GestisceFilePrezzi(tabella, l);
        EXPECT_TRUE(esito.esiste);
        if (esito.danneggiato) {
            EXPECT_FALSE(esito.messaggi.isEmpty());
        }
        // The companion is rewritten only to drop a lone carriage return, and then nothing else.
        QByteArray atteso = d.byte;
        if (esito.riparato) {
            // Going backwards, a removal shifts only bytes already seen. In "A\rB\r\n\r" the last
            // CR goes, the one before LF stays and the one after A goes, leaving "AB\r\n". The
            // test for the end comes first, so at(p + 1) is not read past the last byte.
            for (qsizetype p = atteso.size() - 1; p >= 0; --p) {
                if (atteso.at(p) == '\r' && (p + 1 == atteso.size() || atteso.at(p + 1) != '\n'))
                    atteso.remove(p, 1);
            }
        }
        EXPECT_EQ(LeggeByteProva(file), atteso);
        // Every row must be as wide as the table, even when its line was cut short, or reading a
        // cell by column could run past its end.
        for (int r = 1; r < tabella.Righe(); ++r)
            EXPECT_EQ(tabella.Riga(r).size(), tabella.Colonne());
    }
}

TEST(Robustezza, RiparazioneDelFilePrezziNonAlteraAltriByte)
{
    // Every byte value once, among lone CRs: only the CRs may go.
    QByteArray tutti;
    // All values but 13 go in, among them the zero byte and a lone LF, which a repair working on
    // text or on whole lines could lose or change.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r')
            tutti.append(char(b));
    }
    const QString file = CartellaLavoro("Ripara_Vlm") + "/Progetto01_Prz";
    // One CR in the middle of a line, one in a proper CR LF and one at the very end: the first and
    // the last must go, the pair must stay.
    ScriveByteProva(file, "A\rB" + tutti + "\r\n\r");
    bool riparato = false;
    QString errore;
    ASSERT_TRUE(RiparaFilePrezzi(file, riparato, &errore)) << (errore).toStdString();
    EXPECT_TRUE(riparato);
    EXPECT_EQ(LeggeByteProva(file), "AB" + tutti + "\r\n");
}

TEST(Robustezza, ListeDelLavoro)
{
    const QString cartella = CartellaLavoro("Liste_Vlm");
    // Two pairs of key and data line, the first in the tab-separated form and the second in the
    // fixed-width one. The list of references below is built the same way, so damage falls on both
    // forms.
    const QByteArray corretti =
        ACp1252(Righe({"T1\tA.1", RigaCorretto({"A.1", "NP.1", "m3", "10", "12", "T1", "", "25", "3", "Scavo"}),
                       "T1 A.2", QString("    1 A.2").leftJustified(30) + OE + "12.50 m3"}));
    const QByteArray rif =
        ACp1252(Righe({"A.1\tT1", "m3\t12.50", "A.2",
                       QString("    1 A.2").leftJustified(24) + "m3    " + Segno::Prezzo + "12.50        T1"}));
    struct Caso {
        QString nome;
        QByteArray valido;
    } casi[] = {{ListeLavoro::NomeCorretti, corretti}, {ListeLavoro::NomeRiferimenti, rif}};
    for (const Caso& caso : casi) {
        for (const FileDanneggiato& d : FileDanneggiati(caso.valido)) {
            SCOPED_TRACE(caso.nome.toStdString() + ", " + d.nome.toStdString());
            // The folder is emptied on every round so that neither the previous file nor the other
            // list is loaded with this one.
            QDir(cartella).removeRecursively();
            ScriveByteProva(cartella + "/" + caso.nome, d.byte);
            QStringList lettaRif, errori;
            // The last argument tells which tariffs are known, here "T1" alone. The corrections go
            // into the shared list, the references into a local one.
            CaricaListeLavoro(cartella, ListaCorretti(1), lettaRif, &errori,
                              [](const QString& t) { return t == "T1"; });
            EXPECT_EQ(LeggeByteProva(cartella + "/" + caso.nome), d.byte);
            // Both lists stay pairs of lines: a key is never read as data.
            EXPECT_EQ(ListaCorretti(1).size() % 2, 0);
            EXPECT_EQ(lettaRif.size() % 2, 0);
            // An odd number of lines means that a key or its data has lost its partner, which must
            // be reported. An even number proves nothing, since two lines may be missing, so it is
            // not checked.
            if (DivideRighe(DaCp1252(d.byte)).size() % 2 != 0) {
                EXPECT_FALSE(errori.isEmpty());
            }
        }
    }
    // Left filled, the shared list would hand the corrections of the last round to other tests.
    ListaCorretti(1).clear();
}

TEST(Robustezza, QuantitaDeiSalPrecedenti)
{
    const QString cartella = CartellaLavoro("QuantitaSal_Vlm");
    const QByteArray valido = ACp1252(Righe(PrezziProva().mid(1)));
    // The value picks the list to fill: 0 for QuantitaSalPrecedenti, 1 for QuantitaRiferimento.
    for (int quale = 0; quale <= 1; ++quale) {
        for (const FileDanneggiato& d : FileDanneggiati(valido, 80, 30)) {
            SCOPED_TRACE(QString("%1, %2").arg(quale).arg(d.nome).toStdString());
            // Both lists are shared by the process and are emptied on each round, so the size
            // checked below comes from this damaged file alone.
            QuantitaSalPrecedenti.clear();
            QuantitaRiferimento.clear();
            ScriveByteProva(cartella + "/SAL_01_Prz", d.byte);
            ScriveByteProva(cartella + "/SAL_02_Prz", d.byte);
            CaricaQuantitaSAL(cartella + "/SAL_01_Prz", quale);
            // The second file has the same bytes as the first, so this load meets keys that may
            // already be in the list; the pairs must hold then too.
            CaricaQuantitaSAL(cartella + "/SAL_02_Prz", quale);
            EXPECT_EQ(LeggeByteProva(cartella + "/SAL_02_Prz"), d.byte);
            // Key and value alternate.
            EXPECT_EQ((quale == 0 ? QuantitaSalPrecedenti : QuantitaRiferimento).size() % 2, 0);
        }
    }
    QuantitaSalPrecedenti.clear();
    QuantitaRiferimento.clear();
}
