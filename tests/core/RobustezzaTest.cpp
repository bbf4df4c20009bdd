// The core readers of stored files and typed texts fed damaged input: no crash, no hang,
// damage reported where the reader can report it, and nothing silently dropped on the
// way back to disk.

#include "core/Cartelle.h"
#include "core/ComputiRecenti.h"
#include "core/Diconsi.h"
#include "core/Espressione.h"
#include "core/FileImpostazioni.h"
#include "core/Guida.h"
#include "core/Importi.h"
#include "core/Impostazioni.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/FileDanneggiati.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Two separate checks: one character per byte, so no undefined position may vanish or grow into
// several characters, and then the same 256 bytes on the way back.
TEST(Robustezza, Cp1252AndataERitorno)
{
    // A byte read from a stored file is written back as the same byte: the undefined
    // positions of cp1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D) included.
    QByteArray tutti;
    // An int counter is needed here: an 8-bit one could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        tutti.append(char(b));
    const QString testo = DaCp1252(tutti);
    EXPECT_EQ(testo.size(), 256);
    EXPECT_EQ(ACp1252(testo), tutti);
}

// Sends every damaged copy through both overloads of LeggeTestataComputo: the one that opens the
// file and the one that walks lines already in memory. Both must give a header of seven entries
// whatever the damage, since a short list would make index access unsafe for a caller.
TEST(Robustezza, TestataDelComputo)
{
    const QString file = CartellaProva() + "/Robusto_Vlm/Progetto01";
    // The damage is applied to the cp1252 bytes as they are stored, not to the Unicode text, so it
    // can fall on any byte of the file.
    const QByteArray valido = ACp1252(UnisceRighe(RigheComputoProva("1500.5-1/0^2/0*3", "250/Progetto02")));
    for (const FileDanneggiato& d : FileDanneggiati(valido)) {
        SCOPED_TRACE(d.nome.toStdString());
        ScriveByteProva(file, d.byte);
        QStringList testata;
        QString errore;
        ASSERT_TRUE(LeggeTestataComputo(file, testata, &errore)) << (errore).toStdString();
        EXPECT_EQ(testata.size(), 7);
        // Reading must not touch the file, even when its content is damaged.
        EXPECT_EQ(LeggeByteProva(file), d.byte);

        QStringList righe = DivideRighe(DaCp1252(d.byte));
        // The line overload works from a position it moves itself. Started at 0 it must end at 5
        // for every copy, however many lines the damage left, because a caller goes on reading
        // from there.
        int posizione = 0;
        QString percorso, marca;
        LeggeTestataComputo(righe, posizione, testata, percorso, marca);
        EXPECT_EQ(posizione, 5);
        EXPECT_EQ(testata.size(), 7);

        // The chapter header and reference helpers on every damaged line.
        for (const QString& r : righe) {
            // The working copy is set again from r before the second call, so both variants start
            // from the same line and not from what the first one left. Results are not checked
            // here: the calls only have to return.
            QString t = r, titolo, codice, resto;
            ScomponeTestataCapitolo(t, 0, titolo, codice, resto);
            t = r;
            ScomponeTestataCapitolo(t, 3, titolo, codice, resto);
            CapitoloSpeciale(r);
            // The same riga goes through all six calls that follow, so whatever one call leaves in
            // it is the input of the next.
            QString riga = r;
            for (const char* campo : {"n", "c", "q", "u"})
                CampoRigoRiferimento(riga, QString::fromLatin1(campo), QStringLiteral("§"));
            CampoRigoRiferimento(riga, QStringLiteral("n"), QStringLiteral("12"));
            CampoRigoRiferimento(riga, QStringLiteral("c"), r);
            QString pulita = r;
            PulisceRigo(pulita);
        }
    }
}

// Damage to the settings is reported through Incompleto and not as a failed read: the call must
// return true for every copy, and the file must stay as it was.
TEST(Robustezza, FileDelleImpostazioni)
{
    const QString file = CartellaProva() + "/impostazioni/robusto";
    // The 2 and the 1 near the end stand before two names and one name. Damage to a count, or to
    // the lines after it, makes the two disagree, which is the case the reader has to survive.
    const QByteArray valido = "100\r\n0\r\n1,9,#15\r\n-2,15,15,14,0,0,0\r\nEuro,A,0.000,B,1.500\r\nStudio Tecnico\r\n"
                              "-1\r\n2\r\nIng. Rossi\r\nArch. Bianchi\r\n1\r\nGeom. Verdi\r\n";
    for (const FileDanneggiato& d : FileDanneggiati(valido)) {
        SCOPED_TRACE(d.nome.toStdString());
        ScriveByteProva(file, d.byte);
        ContenutoImpostazioni c;
        QString errore;
        ASSERT_TRUE(LeggeContenutoImpostazioni(file, c, &errore)) << (errore).toStdString();
        EXPECT_EQ(LeggeByteProva(file), d.byte);
        // A file read as complete is written back with every line it had.
        if (!c.Incompleto) {
            // Rebuilding the lines from the structure must give those of the damaged file, so a
            // strange value has to be kept as it was read and not tidied up. Incomplete files are
            // left out of this check.
            EXPECT_EQ(RigheImpostazioni(c), DivideRighe(DaCp1252(d.byte)));
        }
    }
}

// Runs the startup read, which may rewrite the settings file, and compares the content before and
// after it.
TEST(Robustezza, ImpostazioniAllAvvio)
{
    for (const char* t : {"A", "B"})
        QDir().mkpath(CartellaProgramma() + "/Prezzari/" + t);
    // The installed lists are A and B, while the stored settings name A and Vecchia. That mismatch
    // gives the startup read something to mend.
    ListaTariffeInstallate = {"A\tEuro\t", "B\tEuro%\t00.|000"};
    // The path and the list of installed price lists are globals read by the code under test, so
    // they must be set before the loop and emptied at the end.
    PercorsoImpostazioni = CartellaProva() + "/impostazioni/avvio";
    const QByteArray valido = "100\r\n0\r\n1,9,#15\r\n-2,15,15,14,0,0,0\r\nEuro,A,0.000,Vecchia,1.500\r\nStudio\r\n"
                              "-1\r\n1\r\nIng. Rossi\r\n1\r\nGeom. Verdi\r\n";
    for (const FileDanneggiato& d : FileDanneggiati(valido, 60, 20)) {
        SCOPED_TRACE(d.nome.toStdString());
        ScriveByteProva(PercorsoImpostazioni, d.byte);
        Messaggi messaggi;
        ASSERT_TRUE(LeggeImpostazioniDefault(messaggi));
        // The rewrite that mends the price lists keeps the firm and the professionals read.
        ContenutoImpostazioni prima, dopo;
        LeggeContenutoImpostazioni(PercorsoImpostazioni, dopo);
        // By now the file may have been rewritten, so the state before is read from a second file
        // holding the same damaged bytes.
        ScriveByteProva(CartellaProva() + "/impostazioni/avvio_prima", d.byte);
        LeggeContenutoImpostazioni(CartellaProva() + "/impostazioni/avvio_prima", prima);
        EXPECT_EQ(dopo.Riga6, prima.Riga6);
        EXPECT_EQ(dopo.Progettisti, prima.Progettisti);
        EXPECT_EQ(dopo.DirezioneLavori, prima.DirezioneLavori);
        // A file that could not be read in full must produce at least one message for the user.
        if (prima.Incompleto) {
            EXPECT_FALSE(messaggi.isEmpty());
        }
        // Lines the lists do not account for are never rewritten away.
        if (prima.RigheInPiu) {
            // Compared byte for byte, so not even an equivalent rewrite is accepted here.
            EXPECT_EQ(LeggeByteProva(PercorsoImpostazioni), d.byte);
        }
    }
    // Other tests in the same process would otherwise inherit this path and these price lists.
    PercorsoImpostazioni.clear();
    ListaTariffeInstallate.clear();
}

TEST(Robustezza, ElencoDeiRecenti)
{
    const QString esistente = CartellaProva() + "/Recenti_Vlm/Progetto01";
    ScriveFileProva(esistente, RigheComputoProva());
    // The upper-case path exists or not depending on whether the file system ignores case. For
    // this reason the loop below asks EsistePercorso instead of comparing with a fixed list.
    const QStringList valori = {QString(),
                                "\r\n",
                                QString(20000, 'x'),
                                QString(QChar(0)),
                                esistente + QChar(0) + "x",
                                "../../../etc/passwd",
                                esistente.toUpper(),
                                QString::fromUtf8("\xC3\xA8"),
                                esistente};
    for (const QString& v : valori) {
        SCOPED_TRACE(v.left(40).toStdString());
        // Odd slots get the strange value and even slots the path that exists, so the load meets
        // duplicates as well. Two slots more than MassimoRecenti are written to check that the
        // limit holds.
        for (int n = 1; n <= MassimoRecenti + 2; ++n)
            ScriveImpostazione("Velmiran", "RecentFiles", QString("RecentFile%1").arg(n), n % 2 ? v : esistente);
        // The list is a global: without this, entries from the previous value would still be in it
        // before the load.
        ElencoComputiRecenti.clear();
        CaricaRecenti();
        EXPECT_LE(ElencoComputiRecenti.size(), MassimoRecenti);
        for (const QString& e : ElencoComputiRecenti)
            EXPECT_TRUE(EsistePercorso(e)) << (e).toStdString();
        // Adding and then removing the same strange value has no expected result here; it must
        // just not fail.
        AggiungeRecente(v);
        RimuoveRecente(v);
    }
    ElencoComputiRecenti.clear();
}

TEST(Robustezza, IndiceDellaGuida)
{
    const QString cartella = CartellaProva() + "/GuidaRobusta";
    // Pages left by an earlier run would change what the index can find, so the folder is built
    // afresh.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella + "/Computo/Righi");
    ScriveByteProva(cartella + "/Benvenuto.htm", "<html>Ciao</html>");
    ScriveByteProva(cartella + "/Computo/01_Apertura.htm", "<html>Apre</html>");
    ScriveByteProva(cartella + "/Computo/Righi/01_Codice.htm", "<html>Codice</html>");
    // Even before any damage the index holds entries that try to leave the guide folder: two dots,
    // an absolute path and a backslash path.
    const QByteArray valido = "*Benvenuto\r\nComputo (capitolo)\r\n\tRighi\r\n\t\t..\r\n\t\t\t/etc\r\n*..\\x\r\n";
    for (const FileDanneggiato& d : FileDanneggiati(valido)) {
        SCOPED_TRACE(d.nome.toStdString());
        ScriveByteProva(cartella + "/Indice.txt", d.byte);
        IndiceGuida indice;
        ASSERT_TRUE(IndiceGuida::Legge(cartella, indice));
        for (int n = 0; n < indice.Conta(); ++n) {
            const NodoGuida& nodo = indice.Nodo(n);
            // A parent comes before its children, so climbing from node to node ends and cannot
            // loop. For node 0 this means a negative parent.
            EXPECT_LT(nodo.genitore, n);
            // No page or folder taken from the index leaves the guide folder.
            EXPECT_TRUE(indice.FilePagina(n).startsWith(indice.Cartella())) << (indice.FilePagina(n)).toStdString();
            EXPECT_FALSE(indice.Percorso(n).contains("..")) << (indice.Percorso(n).join("/")).toStdString();
        }
        GuidaIntera(indice);
        // The raw index text, line ends and control bytes included, also serves as a hostile
        // address.
        ArgomentoDaIndirizzo(DaCp1252(d.byte));
    }
}

TEST(Robustezza, Espressioni)
{
    const QString valide[] = {"(2+3)x4-1/2", "s(30)+c(60)^2", "10+%5", "27r3", "2x(3+(4-1)/2)"};
    // The characters of the expression syntax are added to the hostile bytes, so that many cases
    // are almost valid and get deep into the parser.
    const QByteArray ostili = ByteOstili() + QByteArray("()^r%+-x*/:.,sctae9", 19);
    for (const QString& valida : valide) {
        const QByteArray base = valida.toLatin1();
        QList<QByteArray> casi;
        // Running up to and including the size gives every prefix and suffix, the empty text and
        // the whole expression too. For "27r3" with n = 2 the cases are "27" and "r3".
        for (qsizetype n = 0; n <= base.size(); ++n)
            casi << base.left(n) << base.mid(n);
        for (qsizetype p = 0; p < base.size(); ++p) {
            for (char b : ostili) {
                // Two cases for each position and byte. In "10+%5" with p = 0 and an open bracket,
                // the first is "(0+%5" and the second, with the byte inserted again, "((0+%5".
                QByteArray c = base;
                c[p] = b;
                casi << c;
                c.insert(p, b);
                casi << c;
            }
        }
        // Deep nesting and long chains of powers strain recursion, and the others strain
        // arithmetic: 1e308+1e308 goes past the largest double, while 0r5 and 1/0 have no finite
        // result.
        casi << QByteArray(500, '(') + "1" + QByteArray(500, ')') << QByteArray(2000, '(') << QByteArray(2000, ')')
             << "1" + QByteArray(3000, '^') + "9"
             << "9^9^9^9^9"
             << "-9e307x10"
             << "1e308+1e308"
             << "0r5"
             << "1/0"
             << "(1/3)^-999"
             << "t(90)"
             << "a(2)"
             << "%"
             << "+%"
             << "-%"
             << "x"
             << "999999999999999999999r2";
        for (const QByteArray& c : casi) {
            SCOPED_TRACE(c.left(60).toStdString());
            QString testo = DaCp1252(c);
            VerificaEspressione(testo);
            // Starts from a value other than zero, so a failed calculation that left the result
            // alone would be caught by the check for 0 below.
            double risultato = 123;
            int modo = 0;
            const bool riuscito = CalcolaEspressione(testo, risultato, modo);
            EXPECT_TRUE(std::isfinite(risultato));
            if (!riuscito) {
                EXPECT_EQ(testo, "errore");
                EXPECT_EQ(risultato, 0);
            }
            // A fresh copy is needed, because after a failure testo holds "errore" and not the
            // expression.
            QString verifica = DaCp1252(c);
            VerificaEspressione(verifica);
            int soloVerifica = ModoSoloVerifica;
            CalcolaEspressione(verifica, risultato, soloVerifica);
        }
    }
}

TEST(Robustezza, NumeriEImportiStrani)
{
    // Besides the special values, the list has numbers just outside integer ranges: 2147483648 is
    // one more than a 32-bit int holds, -2147483649 one less, and 9.2233720368547758e18 is 2^63,
    // one past the signed 64-bit maximum.
    const double valori[] = {0.0,
                             -0.0,
                             1e308,
                             -1e308,
                             std::numeric_limits<double>::denorm_min(),
                             9.2233720368547758e18,
                             -9.2233720368547758e18,
                             2147483648.0,
                             -2147483649.0,
                             4.5e15,
                             0.5,
                             -0.5,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    const QString formati[] = {"0",        "0.00", "#0.000", "000.00", "", ".", "#", "0.0000000000000000000000",
                               "#,##0.00", "%"};
    for (double v : valori) {
        SCOPED_TRACE(v);
        // The results of this loop are not compared with anything: impossible counts of decimals
        // such as -5 and 40, with unknown currencies, must simply be survived.
        for (int decimali : {-5, 0, 2, 3, 40})
            for (const QString& valuta : {QString("Euro"), QString("Lire"), QString(), QString("\xFE")})
                Formatta(v, valuta, QString(), decimali);
        for (const QString& f : formati)
            FormatN(v, f);
        fValuta(0, v, "0.00");
        fValuta(1, v, "#,##0.00");
        ArrotondaPari(v, 2);
        ArrotondaLontano(v, 99);
        ArrotondaLontano(v, -3);
        QString numero = QString::number(v, 'f', 2);
        Diconsi(numero, true, true);
    }
    const QString testi[] = {QString(),
                             " ",
                             QString(Segno::SpazioFisso),
                             "1.234.567,89",
                             ",,,",
                             "...",
                             "-",
                             "--5",
                             "1e999",
                             "&H",
                             "&HFFFFFFFFFFFFFFFFFFFF",
                             "&O777777777777",
                             QString(5000, '9'),
                             QString(5000, ','),
                             QString::fromUtf8("1\xE2\x82\xAC"),
                             QString(QChar(0)) + "5"};
    for (const QString& t : testi) {
        SCOPED_TRACE(t.left(30).toStdString());
        // Text such as 1e999 or five thousand nines is beyond a double, yet the reader must return
        // a finite number.
        EXPECT_TRUE(std::isfinite(ValNumero(t)));
        // Each helper gets its own copy of the text, so the change made by one does not reach the
        // next. The copy given to CompattaLire is read again as a number at the end.
        QString c = t;
        CompattaLire(c);
        QString m = t;
        MettePunto(m);
        QString n = t;
        NumeroNormale(n);
        QString lettere = t;
        Diconsi(lettere, true, false, "/");
        EXPECT_TRUE(std::isfinite(ValNumero(c)));
    }
}
