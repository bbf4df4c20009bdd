// The one pass that divides a stored line into its cells, and rows read from a file sharing the
// decoded block: every byte value anywhere in a line, rows edited, copied and outliving the
// bill they were read with.

#include "SupportoComputo.h"
#include "core/TestoCondiviso.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/motore/TipiRigo.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace T;

namespace {

// What the pass must find, reckoned the plain way, one question at a time.
DivisioneRigo RighiCondivisiAttesa(const QString& linea)
{
    DivisioneRigo d;
    d.fine = linea.size();
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (linea[i] != QLatin1Char('\t'))
            continue;
        if (d.tabs < 7)
            d.tab[d.tabs] = static_cast<qint32>(i);
        else if (d.tabs == 7)
            d.fine = i;
        ++d.tabs;
    }
    const QString cella0 = linea.left(linea.indexOf(QLatin1Char('\t')) < 0 ? linea.size() : linea.indexOf('\t'));
    d.marcatore = PosizioneMarcatore(cella0);
    d.corpoCella0 = cella0.contains(Segno::PrezzoCorpo);
    d.corpo = linea.contains(Segno::PrezzoCorpo);
    d.fineTitolo = cella0.contains(Segno::FineTitolo);
    d.titolo = linea.contains(Segno::Titolo);
    for (QChar c : linea) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != Segno::Foglio && c != Segno::PrezzoCorpo
            && c != Segno::PartiSimiliVecchie && c != Segno::Titolo)
            d.altriControlli = true;
    }
    return d;
}

// Whether the pass and the row made from it agree with the plain reckoning; a failure names
// the line.
bool RighiCondivisiConfronta(const QString& linea)
{
    const DivisioneRigo d = DivideRigo(linea);
    const DivisioneRigo a = RighiCondivisiAttesa(linea);
    bool uguali = d.tabs == a.tabs && d.fine == a.fine && d.marcatore == a.marcatore && d.corpoCella0 == a.corpoCella0
        && d.corpo == a.corpo && d.fineTitolo == a.fineTitolo && d.titolo == a.titolo
        && d.altriControlli == a.altriControlli && d.Tipo() == TipoDelRigo(linea.left(d.FinePrimaCella()));
    for (int j = 0; uguali && j < std::min(a.tabs, 7); ++j)
        uguali = d.tab[j] == a.tab[j];
    // The row made from the pass holds the first eight cells the Tabs delimit.
    QStringList celle = linea.split(QLatin1Char('\t')).mid(0, RigoFoglio::NumeroCelle);
    while (celle.size() < RigoFoglio::NumeroCelle)
        celle << QString();
    int extra = -1;
    const RigoFoglio r = RigoFoglio::DaLinea(linea, &extra);
    uguali = uguali && CelleDelRigo(r) == celle && extra == std::max(0, a.tabs - 7) && r.Tipo() == d.Tipo();
    // Made as the reader makes it, sharing the line's text (through a reserve and without one),
    // the row is the one made from a copy; a row of eight cells then holds the line's storage.
    RiservaCondivisa riserva;
    const RigoFoglio condiviso = RigoFoglio::DaLinea(linea, d, &linea, &riserva);
    const RigoFoglio diretto = RigoFoglio::DaLinea(linea, d, &linea);
    for (const RigoFoglio* c : {&condiviso, &diretto}) {
        uguali = uguali && *c == r && c->Unito() == r.Unito() && c->Tipo() == r.Tipo() && c->PuoAvereCorpo() == d.corpo;
        if (d.tabs >= RigoFoglio::NumeroCelle - 1)
            uguali = uguali && ParteDelTesto(linea, c->Unito());
    }
    if (!uguali) {
        QStringList codici;
        for (QChar c : linea)
            codici << QString::number(c.unicode());
        ADD_FAILURE() << "linea divisa male: " << codici.join(' ').toStdString();
    }
    return uguali;
}

// A bill of n measurement rows in chapters of 500, long enough to span several blocks of the
// line reader.
QStringList RighiCondivisiComputo(int n)
{
    QStringList linee = {"12/05/2023" + S1 + "2", "0", "", "0-", "0", T23 + T23 + T23 + T23 + "3Prova"};
    for (int i = 0; i < n; ++i) {
        if (i % 500 == 0) {
            linee << RigoTestata(NB + "/" + NB + QStringLiteral("/Capitolo %1").arg(i / 500 + 1), "010101");
            linee << Celle({RigoCodiceProva(i / 500 + 1)});
        }
        linee << Celle(
            {QStringLiteral("Misura %1 è così").arg(i), F, "2", QString::number(i % 97), "2.00", "1.50", "=", "6.00"});
        if (i % 500 == 499)
            linee << Celle({"", F});
    }
    linee << Celle({"", F}) << FINE;
    return linee;
}

} // namespace

TEST(RighiCondivisi, OgniCarattereInOgniPosto)
{
    // Lines of every length around the eight-character step, the Tabs at different places;
    // each character of the cp1252 table and the program's marks put at every position.
    QString caratteri = DaCp1252(QByteArray([] {
        QByteArray b(256, 0);
        for (int i = 0; i < 256; ++i)
            b[i] = static_cast<char>(i);
        return b;
    }()));
    caratteri += Segno::Marcatore;
    caratteri += Segno::FineTitolo;
    caratteri += QChar(0x0170); // the mark plus one bit: not a mark
    caratteri += QChar(0xFFFF);
    const QString basi[] = {
        "",
        "abc",
        "a\tb\tc\td\te\tf\tg\th",
        "\t\t\t\t\t\t\t\t\t\t",
        "Descrizione lunga di una misura\t" + F + "\t2\t10.00\t2.00\t1.50\t=\t60.00",
        "    1                         " + OE + "\t\t\t\t\t\t\t\textra\tdi piu",
    };
    for (const QString& base : basi) {
        // Every length up to two steps and one more, then the whole line.
        QList<qsizetype> lunghezze;
        for (qsizetype n = 0; n <= std::min<qsizetype>(17, base.size()); ++n)
            lunghezze << n;
        if (base.size() > 17)
            lunghezze << base.size();
        for (qsizetype lunghezza : std::as_const(lunghezze)) {
            const QString testa = base.left(lunghezza);
            for (qsizetype p = 0; p <= testa.size(); ++p) {
                for (QChar c : std::as_const(caratteri)) {
                    QString linea = testa;
                    linea.insert(p, c);
                    if (!RighiCondivisiConfronta(linea))
                        return;
                }
            }
        }
    }
    // Two marks: only the first counts; past the first Tab nothing makes a kind.
    RighiCondivisiConfronta(QString(30, ' ') + OE + OE);
    RighiCondivisiConfronta(" " + OE + QString(28, ' ') + OE);
    RighiCondivisiConfronta("a\t" + OE + THORN + C16);
    RighiCondivisiConfronta(C16 + QString(40, 'x') + OE);
}

TEST(RighiCondivisi, RighiLettiDaFileModificatiCopiatiESopravvissuti)
{
    const QString cartella = CartellaLavoro("Condivisi_Vlm");
    const QString percorso = cartella + "/Progetto01";
    const QStringList linee = RighiCondivisiComputo(6000);
    ScriveFileProva(percorso, linee);
    ContestoComputo contesto = ContestoDaPercorso(percorso);
    contesto.oggi = QDate(2024, 1, 31);
    // The same lines read from a list, where no row shares anything.
    const ComputoLetto daLista = LeggeComputo(linee, contesto);
    ASSERT_FALSE(daLista.danneggiato) << daLista.errori.join("\n").toStdString();
    const QString scritto = ScriveComputo(daLista.testata, daLista.righi, contesto);

    auto letto = std::make_unique<ComputoLetto>();
    ASSERT_TRUE(LeggeFileComputo(contesto, *letto));
    ASSERT_FALSE(letto->danneggiato) << letto->errori.join("\n").toStdString();
    ASSERT_EQ(letto->righi.nSub(), daLista.righi.nSub());
    for (int k = 1; k <= letto->righi.nSub(); ++k)
        ASSERT_EQ(letto->righi.lstQ.at(k), daLista.righi.lstQ.at(k)) << k;
    EXPECT_EQ(ScriveComputo(letto->testata, letto->righi, contesto), scritto);

    // A block of rows copied (the scratch area, the undo) and a row edited after the open.
    GrigliaCapitolo& g = letto->righi.lstQ[3];
    const GrigliaCapitolo copia = g;
    const RigoFoglio vicino = g.at(6);
    const QStringList celleCopiate = CelleDelRigo(copia.at(5));
    RigoFoglio& rigo = g[5];
    // The value is a view into the very row being written.
    rigo.ImpostaCella(0, rigo.Cella(3));
    EXPECT_EQ(rigo.Testo(0), celleCopiate.at(3));
    rigo.ImpostaCella(3, u"123456.789");
    rigo.ImpostaCella(7, QStringView());
    rigo.ImpostaCella(1, rigo.Cella(2));
    QStringList attese = celleCopiate;
    attese[0] = celleCopiate.at(3);
    attese[1] = celleCopiate.at(2);
    attese[3] = "123456.789";
    attese[7] = "";
    EXPECT_EQ(CelleDelRigo(rigo), attese);
    EXPECT_EQ(rigo.Unito(), attese.join('\t'));
    // The edited row holds a text of its own, not one as large as a block.
    EXPECT_LT(rigo.Unito().capacity(), 1000);
    EXPECT_EQ(CelleDelRigo(copia.at(5)), celleCopiate);
    EXPECT_EQ(g.at(6), vicino);
    EXPECT_EQ(g.at(4), copia.at(4));
    // The same length written over in place, in the copy: the bill's row stays as edited.
    RigoFoglio copiaRigo = copia.at(7);
    copiaRigo.ImpostaCella(3, QString(copiaRigo.Cella(3).size(), QLatin1Char('9')));
    EXPECT_NE(copiaRigo, g.at(7));
    EXPECT_EQ(g.at(7), copia.at(7));

    // The bill closed: what was copied out of it stays whole.
    const RighiCapitolo tutti = daLista.righi;
    letto.reset();
    for (qsizetype i = 0; i < copia.size(); ++i) {
        if (i != 5) {
            EXPECT_EQ(copia.at(i), tutti.lstQ.at(3).at(i)) << i;
        }
    }
    EXPECT_EQ(CelleDelRigo(copia.at(5)), celleCopiate);
    EXPECT_EQ(vicino, tutti.lstQ.at(3).at(6));

    // Opened again: the same rows as the first time.
    ComputoLetto riletto;
    ASSERT_TRUE(LeggeFileComputo(contesto, riletto));
    EXPECT_EQ(ScriveComputo(riletto.testata, riletto.righi, contesto), scritto);
    // Every row edited, one after the other: each keeps its own text and the rest stay.
    for (int k = 1; k <= riletto.righi.nSub(); ++k) {
        GrigliaCapitolo& gr = riletto.righi.lstQ[k];
        for (qsizetype i = 1; i < gr.size(); ++i)
            gr[i].ImpostaCella(6, gr.at(i).Cella(6).toString() + "x");
    }
    for (int k = 1; k <= riletto.righi.nSub(); ++k) {
        const GrigliaCapitolo& gr = riletto.righi.lstQ.at(k);
        for (qsizetype i = 1; i < gr.size(); ++i) {
            ASSERT_EQ(gr.at(i).Testo(6), daLista.righi.lstQ.at(k).at(i).Testo(6) + "x") << k << " " << i;
            ASSERT_EQ(gr.at(i).Testo(5), daLista.righi.lstQ.at(k).at(i).Testo(5));
        }
    }
}

// Rows read from the file or from its mapped bytes lie in the decoded block, one after the other
// as the lines do (the reader asks the source where its text and shares are only once): a row
// made a copy of its own would still read the same, so only where the texts lie shows it.
TEST(RighiCondivisi, RighiDelFileNelBloccoDecodificato)
{
    const QString percorso = CartellaLavoro("CondivisiBlocco_Vlm") + "/Progetto01";
    ScriveFileProva(percorso, RighiCondivisiComputo(6000));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray byte = file.readAll();
    for (const bool daMemoria : {false, true}) {
        SCOPED_TRACE(daMemoria);
        const ContestoComputo contesto = ContestoDaPercorso(percorso);
        OpzioniLettura opzioni;
        if (daMemoria)
            opzioni.contenuto = byte;
        ComputoLetto letto;
        ASSERT_TRUE(LeggeFileComputo(contesto, letto, nullptr, opzioni));
        ASSERT_FALSE(letto.danneggiato) << letto.errori.join("\n").toStdString();
        int righi = 0, adiacenti = 0;
        for (int k = 1; k <= letto.righi.nSub(); ++k) {
            const GrigliaCapitolo& g = letto.righi.lstQ.at(k);
            for (qsizetype i = 2; i < g.size(); ++i) {
                const QString& prima = g.at(i - 1).Unito();
                ++righi;
                // The line before, then its CR LF.
                if (g.at(i).Unito().constData() == prima.constData() + prima.size() + 2)
                    ++adiacenti;
            }
        }
        ASSERT_GT(righi, 5900);
        // Only the first row of each block lies elsewhere.
        EXPECT_GT(adiacenti, righi * 99 / 100) << adiacenti << " di " << righi;
    }
}

// Shares of a block handed out in batches: every piece shares the text's storage, the
// references add up whatever the order the pieces, the reserve and the text go in (the text
// is alone again once they have all gone: no reference left over, none missing, which the
// sanitizers would report as a leak or a use after free), and a switch to another text gives
// back what was left of the first.
TEST(RighiCondivisi, RiservaDiPartiCondivise)
{
    const auto Testo = [](QChar c) {
        QString t(6000, c);
        for (qsizetype i = 0; i < t.size(); i += 7)
            t[i] = QLatin1Char('a' + char(i % 26));
        return t;
    };
    {
        // More pieces than one batch, the text going last.
        QString testo = Testo('x');
        std::vector<QString> parti;
        {
            RiservaCondivisa riserva;
            for (qsizetype i = 0; i + 5 <= testo.size(); i += 2) {
                const QStringView vista = QStringView(testo).sliced(i, 5);
                parti.push_back(riserva.Parte(testo, vista));
                ASSERT_EQ(parti.back().constData(), vista.data());
                ASSERT_EQ(parti.back(), vista);
            }
            EXPECT_FALSE(testo.isDetached());
        }
        EXPECT_FALSE(testo.isDetached());
        parti.clear();
        EXPECT_TRUE(testo.isDetached());
    }
    {
        // The text goes first, then the reserve with references in hand, then the pieces.
        std::vector<QString> parti;
        auto riserva = std::make_unique<RiservaCondivisa>();
        {
            const QString testo = Testo('y');
            for (qsizetype i = 0; i < 1500; ++i)
                parti.push_back(riserva->Parte(testo, QStringView(testo).sliced(i, 3)));
        }
        riserva.reset();
        for (qsizetype i = 0; i < 1500; ++i)
            ASSERT_EQ(parti[size_t(i)], Testo('y').sliced(i, 3));
    }
    {
        // Two texts in turn, the reserve kept between them and given back by hand; a piece
        // outside the text, or of a text without storage of its own, is a copy.
        QString primo = Testo('p'), secondo = Testo('s');
        RiservaCondivisa riserva;
        std::vector<QString> parti;
        for (int giro = 0; giro < 3000; ++giro) {
            const QString& t = giro % 700 < 350 ? primo : secondo;
            parti.push_back(riserva.Parte(t, QStringView(t).sliced(giro % 100, 4)));
        }
        const QString fuori = QStringLiteral("fuori");
        EXPECT_NE(riserva.Parte(primo, fuori).constData(), fuori.constData());
        const QString letterale = QStringLiteral("letterale");
        EXPECT_EQ(riserva.Parte(letterale, QStringView(letterale).first(3)), u"let");
        riserva.Rende();
        parti.clear();
        EXPECT_TRUE(primo.isDetached());
        EXPECT_TRUE(secondo.isDetached());
        parti.push_back(riserva.Parte(primo, QStringView(primo).first(2)));
        EXPECT_FALSE(primo.isDetached());
        riserva.Rende();
        parti.clear();
        EXPECT_TRUE(primo.isDetached());
    }
}
