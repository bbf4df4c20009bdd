// The row store (one string per row, cells as bounds into it) and the block-wise line reader
// the bill's files are read with.

#include "SupportoComputo.h"
#include "core/TestoFile.h"
#include "worksheet/file/LineeFile.h"
#include "worksheet/finestre/FoglioDisegnatoTesti.h"
#include "worksheet/motore/TipiRigo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

#include <functional>

using namespace T;

namespace {

QStringList LineeLette(const QString& percorso, LineeFile::Fine fine)
{
    LineeFile file(fine);
    EXPECT_TRUE(file.Apre(percorso));
    QStringList linee;
    QStringView l, avanti;
    while (file.Sbircia(avanti)) {
        const QString visto = avanti.toString();
        EXPECT_TRUE(file.Prossima(l));
        EXPECT_EQ(l.toString(), visto);
        linee << l.toString();
    }
    EXPECT_FALSE(file.Prossima(l));
    return linee;
}

} // namespace

TEST(RigoFoglio, CelleDaUnaLineaComunque_Fatta)
{
    struct Caso {
        QString linea;
        QStringList celle;
        int extra;
    } casi[] = {
        {"a\tb\tc\td\te\tf\tg\th", {"a", "b", "c", "d", "e", "f", "g", "h"}, 0},
        {"solo testo", {"solo testo", "", "", "", "", "", "", ""}, 0},
        {"", {"", "", "", "", "", "", "", ""}, 0},
        {"a\t" + F, {"a", F, "", "", "", "", "", ""}, 0},
        {"a\tb\tc\td\te\tf\tg\th\ti\tj", {"a", "b", "c", "d", "e", "f", "g", "h"}, 2},
        {"\t\t\t\t\t\t\t\t", {"", "", "", "", "", "", "", ""}, 1},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.linea.toStdString());
        int extra = -1;
        const RigoFoglio r = RigoFoglio::DaLinea(caso.linea, &extra);
        EXPECT_EQ(CelleDelRigo(r), caso.celle);
        EXPECT_EQ(extra, caso.extra);
        // Stored as it is written: always eight cells.
        EXPECT_EQ(r.Unito(), caso.celle.join('\t'));
    }
}

TEST(RigoFoglio, ScritturaDelleCelleETipo)
{
    RigoFoglio r = RigoFoglio::DaLinea(Celle({"Scavo", F, "2", "10.00", "", "", "=", "20.00"}));
    EXPECT_EQ(r.Tipo(), TipoRigo::MisuraOCommento);
    r.ImpostaCella(3, u"12.50");
    r.ImpostaCella(7, QString());
    EXPECT_EQ(CelleDelRigo(r), QStringList({"Scavo", F, "2", "12.50", "", "", "=", ""}));
    // The kind follows cell 0.
    r.ImpostaCella(0, RigoCodiceProva(4));
    EXPECT_EQ(r.Tipo(), TipoRigo::Codice);
    r.ImpostaCella(0, "*" + OE + "1   /1");
    EXPECT_EQ(r.Tipo(), TipoRigo::Riferimento);
    r.ImpostaCella(0, "Prezzo" + C16 + "a Corpo");
    EXPECT_EQ(r.Tipo(), TipoRigo::PrezzoCorpo);
    // A cell written from a view of the same row.
    r.ImpostaCella(2, r.Cella(0));
    EXPECT_EQ(r.Testo(2), "Prezzo" + C16 + "a Corpo");
    // A value of the same length is written over in place: from a view of the same row, and
    // in a row whose text a copy shares (the copy keeps its own).
    r.ImpostaCella(3, r.Testo(3).mid(1) + QStringLiteral("9"));
    EXPECT_EQ(r.Testo(3), "2.509");
    r.ImpostaCella(3, u"12.50");
    const RigoFoglio copia = r;
    r.ImpostaCella(3, r.Cella(0).left(5));
    EXPECT_EQ(r.Testo(3), "Prezz");
    EXPECT_EQ(copia.Testo(3), "12.50");
    r.ImpostaCella(3, u"77.00");
    EXPECT_EQ(CelleDelRigo(r).mid(2, 3), QStringList({"Prezzo" + C16 + "a Corpo", "77.00", ""}));
    // A Tab written into a cell stays in that cell.
    r.ImpostaCella(4, u"x\ty");
    EXPECT_EQ(r.Testo(4), "x\ty");
    EXPECT_EQ(r.Testo(5), "");
    EXPECT_EQ(r.Cella(8), QStringView());
    EXPECT_EQ(r.Cella(-1), QStringView());
    r.ImpostaCella(9, u"ignorato");
    EXPECT_EQ(r.Testo(7), "");

    EXPECT_TRUE(RigoFoglio::Vuoto().EVuoto());
    EXPECT_FALSE(RigoFoglio().EVuoto());
    RigoFoglio v = RigoFoglio::Vuoto();
    v.ImpostaCella(7, u"1");
    EXPECT_FALSE(v.EVuoto());
    v.ImpostaCella(7, QString());
    EXPECT_TRUE(v.EVuoto());

    // Grids move rows as they are.
    GrigliaCapitolo g;
    for (int i = 0; i < 1000; ++i)
        g.append(RigoFoglio::DaLinea(QString::number(i) + "\t" + F));
    g.insert(0, RigoFoglio::Vuoto());
    g.removeAt(500);
    EXPECT_EQ(g.at(1).Testo(0), "0");
    EXPECT_EQ(g.at(500).Testo(0), "500");
    EXPECT_EQ(g.last().Testo(0), "999");
}

// A code row's shown number set as a number (ImpostaNumeroMostrato) and written into its text
// only when the row is reached: after every kind of read or change the row equals one where the
// same number was written at once, for a row with a text of its own, one sharing a block read
// from a file, and rows the number cannot wait in (a measurement row, a number beyond 65,535).
TEST(RigoFoglio, NumeroMostratoVistoDaOgniLettura)
{
    struct CasoNumeroMostrato {
        const char* nome;
        std::function<void(RigoFoglio&)> opera;
    };
    const QList<CasoNumeroMostrato> casi{
        {"cella 0 letta", [](RigoFoglio& r) { EXPECT_FALSE(r.Cella(0).isEmpty()); }},
        {"altra cella letta", [](RigoFoglio& r) { EXPECT_EQ(r.Testo(7), "3.00"); }},
        {"riga unita", [](RigoFoglio& r) { EXPECT_FALSE(r.Unito().isEmpty()); }},
        {"confrontata con se stessa", [](RigoFoglio& r) { EXPECT_TRUE(r == RigoFoglio(r)); }},
        {"non vuota", [](RigoFoglio& r) { EXPECT_FALSE(r.EVuoto()); }},
        {"cella 0 scritta dopo", [](RigoFoglio& r) { r.ImpostaCella(0, RigoCodiceProva(99)); }},
        {"cella 0 scritta con se stessa", [](RigoFoglio& r) { r.ImpostaCella(0, r.Cella(0)); }},
        {"altra cella scritta dopo", [](RigoFoglio& r) { r.ImpostaCella(2, u"5"); }},
        {"altra cella allungata", [](RigoFoglio& r) { r.ImpostaCella(1, u"una nota più lunga"); }},
        {"numero impostato di nuovo", [](RigoFoglio& r) { r.ImpostaNumeroMostrato(8); }},
        {"copia cambiata",
         [](RigoFoglio& r) {
             RigoFoglio copia = r;
             copia.ImpostaCella(3, u"1.00");
             EXPECT_EQ(copia.Cella(0), r.Cella(0));
         }},
        {"spostata in una griglia",
         [](RigoFoglio& r) {
             GrigliaCapitolo g{RigoFoglio::Vuoto(), r, RigoFoglio::Vuoto()};
             g.insert(1, RigoFoglio::DaCelle(u"Nota"));
             g.removeAt(0);
             r = g.at(1);
         }},
    };
    const QString linea = Celle({RigoCodiceProva(12), "", "2", "", "", "", "", "3.00"});
    const QString blocco = Celle({"Nota"}) + "\r\n" + linea + "\r\n";
    const QStringView nelBlocco = QStringView(blocco).mid(blocco.indexOf(linea), linea.size());
    struct Partenza {
        const char* nome;
        std::function<RigoFoglio()> crea;
        QList<int> numeri;
    };
    const QList<Partenza> partenze{
        {"testo proprio", [&] { return RigoFoglio::DaLinea(linea); }, {7}},
        {"testo del blocco", [&] { return RigoFoglio::DaLinea(nelBlocco, DivideRigo(nelBlocco), &blocco); }, {345}},
        {"cinque cifre", [&] { return RigoFoglio::DaLinea(linea); }, {12345}},
        {"impostato due volte", [&] { return RigoFoglio::DaLinea(nelBlocco, DivideRigo(nelBlocco), &blocco); }, {3, 40}},
        {"oltre 65535", [&] { return RigoFoglio::DaLinea(linea); }, {70000}},
        {"rigo di misura",
         [&] {
             return RigoFoglio::DaLinea(Celle({"Scavo", F, "2", "", "", "", "", "3.00"}));
         },
         {5}},
    };
    for (const Partenza& partenza : partenze) {
        for (const CasoNumeroMostrato& caso : casi) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(partenza.nome);
            RigoFoglio attesa = partenza.crea(), rinviata = partenza.crea();
            for (const int numero : partenza.numeri) {
                attesa.ImpostaCella(0, QString::number(numero).leftJustified(5) + attesa.Testo(0).mid(5));
                rinviata.ImpostaNumeroMostrato(numero);
            }
            caso.opera(attesa);
            caso.opera(rinviata);
            EXPECT_EQ(rinviata.Tipo(), attesa.Tipo());
            EXPECT_EQ(CelleDelRigo(rinviata), CelleDelRigo(attesa));
            EXPECT_EQ(rinviata.Unito(), attesa.Unito());
            EXPECT_TRUE(rinviata == attesa);
        }
    }
    // The block the rows shared is as it was read.
    EXPECT_EQ(nelBlocco.toString(), linea);
}

// The sheet's looks into a row's text answer as the library's searches do, in cells of every
// length with a mark at each place, in a cell that is a view inside the row (a mark just past
// its end is not the cell's), and in reference and article texts with the blanks and the
// "(come all'art." at their edges.
TEST(RigoFoglio, RicercheDelFoglioComeQuelleDellaLibreria)
{
    const QString marchi[] = {OE, C16};
    for (int n = 0; n <= 40; ++n) {
        const QString pulito(n, QLatin1Char('a'));
        EXPECT_FALSE(SegnatoFoglio(pulito)) << n;
        for (const QString& marchio : marchi) {
            for (int i = 0; i < n; ++i) {
                QString segnato = pulito;
                segnato[i] = marchio.front();
                EXPECT_TRUE(SegnatoFoglio(segnato)) << n << " " << i;
            }
            // The same text as the first cell of a row whose next character is a mark.
            const QString rigo = pulito + marchio + QStringLiteral("\tx");
            EXPECT_FALSE(SegnatoFoglio(QStringView(rigo).first(n))) << n;
            EXPECT_TRUE(SegnatoFoglio(QStringView(rigo).first(n + 1))) << n;
        }
    }
    // Characters next to the marks' codes, and both marks in one cell.
    for (const char16_t c : {u'\x0F', u'\x11', u'\x0152', u'\x0154', u'\x1053', u'\x5301'})
        EXPECT_FALSE(SegnatoFoglio(QString(12, QChar(c)))) << int(c);
    EXPECT_TRUE(SegnatoFoglio(QStringLiteral("Misura del locale") + OE + C16));

    const char* riferimenti[] = {
        "Voce n.12  =3",
        "Voce n.  =3",
        "Voce n.1 / 2  =3,5",
        "Voce  n.12 =3",
        "Voce  n.12  =3",
        "Voce n.",
        "Voce n. ",
        "Voce n.  ",
        "Voce n.1",
        "",
        " ",
        "  ",
        "Voce n.1234 / 12  =1.234,56",
        "Voce n.12 =3  ",
        "Voce n.1  2  =3",
        "      ",
    };
    for (const char* riferimento : riferimenti) {
        const QString t = QString::fromUtf8(riferimento);
        EXPECT_EQ(DueBianchiFoglio(t, 7), QStringView(t).indexOf(QStringLiteral("  "), 7)) << riferimento;
        EXPECT_EQ(DueBianchiFoglio(t, 0), QStringView(t).indexOf(QStringLiteral("  "), 0)) << riferimento;
    }

    const QString rinvio = QStringLiteral(" ...(come all'art. ");
    const QString testi[] = {
        QString(),
        QStringLiteral("Muratura in pietra"),
        rinvio + QStringLiteral("12)"),
        QStringLiteral("Muratura") + rinvio + QStringLiteral("12)"),
        QStringLiteral("(A) Muratura (pietra) ...(come all'art 12) e") + rinvio + QStringLiteral("3)"),
        QStringLiteral("Muratura ...(come all'art.") + rinvio,
        QStringLiteral("Muro") + rinvio + rinvio,
        QStringLiteral("((((") + rinvio.chopped(1),
        QStringLiteral("(ab"),
        QStringLiteral("x ..(come all'art. 1) ... (come all'art. 2)"),
        QStringLiteral("Muro").repeated(200) + rinvio + QStringLiteral("7)"),
    };
    for (const QString& testo : testi)
        EXPECT_EQ(RinvioFoglio(testo), testo.indexOf(rinvio)) << testo.left(60).toStdString();
}

TEST(LineeFile, LineeATuttiIConfiniDeiBlocchi)
{
    // Lines of every length around the block size, so that some CR LF falls across a
    // block's end; with lone CRs for the companion's way of ending lines.
    const QString cartella = CartellaLavoro("Linee_Vlm");
    QString testo;
    QStringList attese;
    for (int n = 0; testo.size() < 600 * 1024; ++n) {
        const QString l = QString(n % 7 == 0 ? 0 : 1000 + n % 13, QChar(u'a' + n % 26)) + Segno::Marcatore + "é";
        attese << l;
        testo += l + "\r\n";
    }
    ScriveFileTesto(cartella + "/a", testo);
    EXPECT_EQ(LineeLette(cartella + "/a", LineeFile::Fine::CrLf), attese);
    EXPECT_EQ(LineeLette(cartella + "/a", LineeFile::Fine::CrOCrLf), attese);

    // The block size is 256 KB: a lone CR as the last byte of the first block.
    QByteArray byte(256 * 1024 - 1, 'x');
    byte += "\r";
    byte += "\ny\rz\r\n\r";
    ScriveByteProva(cartella + "/b", byte);
    EXPECT_EQ(LineeLette(cartella + "/b", LineeFile::Fine::CrOCrLf),
              QStringList({QString(256 * 1024 - 1, 'x'), "y", "z", ""}));
    EXPECT_EQ(LineeLette(cartella + "/b", LineeFile::Fine::CrLf),
              QStringList({QString(256 * 1024 - 1, 'x'), "y\rz", "\r"}));

    struct Caso {
        QByteArray byte;
        QStringList crlf;
    } casi[] = {{"", {}}, {"\r\n", {""}}, {"a", {"a"}}, {"a\r\n", {"a"}}, {"a\r\n\r\n", {"a", ""}}, {"a\rb", {"a\rb"}}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.byte.toStdString());
        ScriveByteProva(cartella + "/c", caso.byte);
        EXPECT_EQ(LineeLette(cartella + "/c", LineeFile::Fine::CrLf), caso.crlf);
        EXPECT_EQ(LineeLette(cartella + "/c", LineeFile::Fine::CrLf), DivideRighe(DaCp1252(caso.byte)));
    }
    LineeFile mancante;
    QString errore;
    EXPECT_FALSE(mancante.Apre(cartella + "/nessuno", &errore));
    EXPECT_TRUE(errore.contains("non esiste")) << errore.toStdString();
}

namespace {

// The lines and divisions the reader takes, against lines split first and divided after.
void ConfrontaLineeDivise(QByteArrayView byte, LineeFile::Fine fine, bool sbirciando)
{
    LineeFile vecchio(fine), nuovo(fine);
    vecchio.ApreMemoria(byte);
    nuovo.ApreMemoria(byte);
    QStringView attesa, letta, avanti;
    DivisioneRigo d;
    int n = 0;
    while (vecchio.Prossima(attesa)) {
        SCOPED_TRACE(n++);
        if (sbirciando && n % 2 == 0) {
            ASSERT_TRUE(nuovo.Sbircia(avanti));
        }
        ASSERT_TRUE(nuovo.ProssimaDivisa(letta, d));
        ASSERT_EQ(letta.toString(), attesa.toString());
        const DivisioneRigo e = DivideRigo(attesa);
        ConfrontaDivisioni(d, e);
    }
    EXPECT_FALSE(nuovo.ProssimaDivisa(letta, d));
}

} // namespace

TEST(LineeFile, FineTrovataDividendoComeLeLineeDivise)
{
    const QByteArray casi[] = {
        "",
        "\r\n",
        "\r",
        "\n",
        "\r\r\n",
        "a",
        "a\r\n",
        "a\r",
        "a\r\n\r\n",
        "a\rb",
        "a\nb\r\nc",
        "1234567\r\n89",
        "12345678\r\n9",
        "123456789\r\nabcdefg\rhij\r\n\r\n",
        "\x9C"
        "a\tb\tc\td\te\tf\tg\th\ti\tj\r\nx\x10y\r\n",
        QByteArrayLiteral("cap\xFE\t\x0F\t\x17\x17\x17titolo\r\n\x01\x00\x81\x8D\x1F\t\r\n"),
        "\t\t\t\t\t\t\t\t\t\t\r\r\n\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t",
        "lunga riga con\tTab\te\rCR\tsoli\tin\tmezzo\x9C\t\xFE\r\nfine senza CR\t\x10",
    };
    for (const QByteArray& caso : casi) {
        SCOPED_TRACE(caso.toStdString());
        for (const LineeFile::Fine fine : {LineeFile::Fine::CrLf, LineeFile::Fine::CrOCrLf}) {
            ConfrontaLineeDivise(caso, fine, false);
            ConfrontaLineeDivise(caso, fine, true);
        }
    }

    // Lines of every length around the 256 KB block, so that line ends, lone CRs and Tabs
    // fall on a block's end.
    QByteArray grande;
    for (int n = 0; grande.size() < 600 * 1024; ++n) {
        grande += QByteArray(n % 5 == 0 ? 0 : 700 + n % 17, char('a' + n % 26));
        grande += n % 3 == 0 ? "\t\x9C\t" : "\t";
        grande += n % 4 == 0 ? "\r" : (n % 4 == 1 ? "\r\n" : (n % 4 == 2 ? "\n" : "\r\r\n"));
    }
    for (const qsizetype taglio : {qsizetype(256 * 1024 - 1), qsizetype(256 * 1024), grande.size()}) {
        const QByteArrayView byte = QByteArrayView(grande).first(taglio);
        for (const LineeFile::Fine fine : {LineeFile::Fine::CrLf, LineeFile::Fine::CrOCrLf}) {
            ConfrontaLineeDivise(byte, fine, false);
            ConfrontaLineeDivise(byte, fine, true);
        }
    }
}

// The division runs over many characters in one step, past the line's end: every character
// that stops it, at every place around the step's edges, and texts that end at every place
// of the last step.
TEST(LineeFile, FermateAiConfiniDelPassoLargo)
{
    const QByteArray fermate[] = {"\t", "\xFE", "\x9C", "\x10", "\x0F", "\x17", "\x80", "\r", "\r\n", "\t\t"};
    for (const QByteArray& fermata : fermate) {
        SCOPED_TRACE(fermata.toStdString());
        QByteArray testo;
        for (int p = 0; p <= 70; ++p) {
            testo += QByteArray(p, 'x') + fermata + QByteArray((p * 7) % 40, 'y');
            testo += p % 3 == 0 ? "\t" + QByteArray(p % 37, 'z') + "\r\n" : QByteArray("\r\n");
        }
        for (qsizetype taglio = testo.size() - 40; taglio <= testo.size(); ++taglio) {
            const QByteArrayView byte = QByteArrayView(testo).first(taglio);
            for (const LineeFile::Fine fine : {LineeFile::Fine::CrLf, LineeFile::Fine::CrOCrLf})
                ConfrontaLineeDivise(byte, fine, taglio % 2 == 0);
        }
    }
}

// The usual rows (ended by CR LF, no mark or control) are taken straight from the block's stops;
// rows the division must look at come between them, so that each way starts where the other
// left off: every count of Tabs up to past the eighth cell, lines starting at every third place
// of a window, and a text whose last line has no end or only its CR.
TEST(LineeFile, RighiSolitiTraRighiDaDividere)
{
    const QByteArray tra[] = {"", "\x9C", "\x10", "\x11", "\x17\x17\x17", "a\rb", "\xFE", "\x0F\x16"};
    for (const QByteArray& altro : tra) {
        SCOPED_TRACE(altro.toStdString());
        QByteArray testo;
        for (int tabs = 0; tabs <= 12; ++tabs) {
            for (int p = 0; p < 70; p += 3) {
                QByteArray linea(p, 'x');
                for (int j = 0; j < tabs; ++j)
                    linea += "\t" + QByteArray((p + j) % 11, char('0' + j % 10));
                testo += linea + "\r\n";
                if ((p + tabs) % 4 == 0)
                    testo += QByteArray(p % 7, 'y') + altro + "\tz\r\n";
            }
        }
        const QByteArrayView intero(testo);
        for (const QByteArrayView byte : {intero, intero.chopped(1), intero.chopped(2)}) {
            for (const LineeFile::Fine fine : {LineeFile::Fine::CrLf, LineeFile::Fine::CrOCrLf}) {
                ConfrontaLineeDivise(byte, fine, false);
                ConfrontaLineeDivise(byte, fine, true);
            }
        }
    }
}
