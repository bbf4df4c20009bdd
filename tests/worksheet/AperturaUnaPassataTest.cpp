// What the open learns on one walk over the rows instead of several: the code rows of each
// chapter counted by the reader as the chapter closes, the registers and the count check of the
// opening totals from one pass, and the rows of a closed bill giving back their shares of the
// blocks they were read from a run at a time.

#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/TestoCondiviso.h"
#include "core/Vocabolario.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/TipiRigo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace T;

namespace {

// Code rows of each chapter, walked the plain way (element 0 unused).
QList<int> AperturaUnaPassataCodici(const RighiCapitolo& righi)
{
    QList<int> codici{0};
    for (int k = 1; k <= righi.nSub(); ++k) {
        int n = 0;
        for (const RigoFoglio& r : righi.lstQ.at(k))
            n += r.Tipo() == TipoRigo::Codice ? 1 : 0;
        codici << n;
    }
    return codici;
}

// Whether each chapter holds a reference row, walked the plain way.
QList<bool> AperturaUnaPassataRiferimenti(const RighiCapitolo& righi)
{
    QList<bool> riferimenti{false};
    for (int k = 1; k <= righi.nSub(); ++k) {
        bool trovato = false;
        for (const RigoFoglio& r : righi.lstQ.at(k))
            trovato = trovato || r.Tipo() == TipoRigo::Riferimento;
        riferimenti << trovato;
    }
    return riferimenti;
}

// A bill's lines: header, then each chapter with as many code rows as given, each followed by
// a measurement row; the third article of a chapter takes the quantity of the one before it.
QStringList AperturaUnaPassataLinee(const QList<int>& codiciPerCapitolo, const QStringList& titoli = {})
{
    QStringList linee = {"01/02/2024" + S1 + "2", "0", "", "0-", "0/Progetto01", T23 + T23 + T23 + T23 + "3"};
    int numero = 0;
    for (qsizetype k = 0; k < codiciPerCapitolo.size(); ++k) {
        const QString titolo = k < titoli.size() ? titoli.at(k) : QStringLiteral("Capitolo %1").arg(k + 1);
        linee << RigoTestata(titolo, QStringLiteral("0101%1").arg(k + 1, 2, 10, QLatin1Char('0')));
        for (int c = 0; c < codiciPerCapitolo.at(k); ++c) {
            linee << Celle({RigoCodiceProva(++numero)});
            if (c == 2)
                linee << Celle({RecordRiferimento(numero - 1, int(k) + 1, "6.00"), F, "", "", "", "", "=", "6.00"});
            linee << Celle({QStringLiteral("misura %1").arg(numero), F, "2", "3.00", "", "", "=", "6.00"});
        }
        linee << Celle({"", F});
    }
    linee << FINE;
    return linee;
}

} // namespace

TEST(AperturaUnaPassata, CodiciContatiDalLettoreComeRiconta)
{
    const struct {
        const char* nome;
        QList<int> codici;
        QStringList titoli;
        bool sal;
        int capitoliLetti;
    } casi[] = {
        {"capitoli diversi", {3, 0, 1, 7, 0}, {}, false, 5},
        {"un capitolo vuoto", {0}, {}, false, 1},
        {"nessun capitolo", {}, {}, false, 0},
        // The statement's safety chapter is left out: the counts follow the chapters kept.
        {"capitolo saltato", {2, 4, 1}, {"A", "Oneri Sicurezza", "B"}, true, 2},
        {"saltato per ultimo", {2, 5}, {"A", "Oneri Sicurezza"}, true, 1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ComputoLetto letto = LeggeComputo(AperturaUnaPassataLinee(caso.codici, caso.titoli), ContestoProva(caso.sal));
        ASSERT_EQ(letto.righi.nSub(), caso.capitoliLetti);
        const QList<int> attesi = AperturaUnaPassataCodici(letto.righi);
        EXPECT_EQ(letto.conti.codici, attesi);
        EXPECT_EQ(letto.conti.riferimenti, AperturaUnaPassataRiferimenti(letto.righi));
        EXPECT_TRUE(letto.conti.Coprono(caso.capitoliLetti));

        // The sheet's last items: from the reader's counts, and with counts that do not cover
        // the chapters (a bill put together by hand), from the rows.
        QList<int> ultimi{0};
        for (qsizetype k = 1; k < attesi.size(); ++k)
            ultimi << ultimi.last() + attesi.at(k);
        if (caso.capitoliLetti == 0)
            ultimi = {0, 0};
        ComputoLetto senzaConti = letto;
        senzaConti.conti = {};
        DatiFoglio foglio, riconta;
        foglio.Carica(std::move(letto));
        riconta.Carica(std::move(senzaConti));
        EXPECT_EQ(foglio.UltimoArticoloCapitolo, ultimi);
        EXPECT_EQ(riconta.UltimoArticoloCapitolo, ultimi);
    }

    // Chapters with and without reference rows told apart.
    ComputoLetto letto = LeggeComputo(AperturaUnaPassataLinee({2, 3}), ContestoProva());
    EXPECT_EQ(letto.conti.riferimenti, QList<bool>({false, false, true}));
    // Counts that no longer fit the chapters (a chapter added after the reading) are not used.
    letto.righi.lstQ.append(
        GrigliaCapitolo{RigoFoglio::DaCelle(u"Nuovo"), RigoFoglio::DaCelle(RigoCodiceProva(6)), RigoFoglio::Vuoto()});
    DatiFoglio foglio;
    foglio.Carica(std::move(letto));
    EXPECT_EQ(foglio.UltimoArticoloCapitolo, QList<int>({0, 2, 5, 6}));
}

// The opening totals find the registers and the code rows of each chapter on one walk: the
// check names the same counts a walk of its own finds, and the registers, totals and items are
// those of the engine's separate passes.
TEST(AperturaUnaPassata, TotaliDiAperturaComeIPassaggiSeparati)
{
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo();
    p.Misura("2", "3");
    const int riferito = p.Articolo(ArticoloProva("A.2"));
    p.Misura("1", "5");
    p.Capitolo("Murature");
    p.Articolo(ArticoloProva("B.1", "m2", "12.5"));
    p.Riferimento(riferito, 1, "5.00");
    p.Misura("1", "4", "2");
    // A code row whose item is missing from the table.
    p.Righi(2).append(RigoDaCelle({RigoCodiceProva(9)}));
    p.Commento("senza articolo");
    p.Capitolo("Finiture");
    p.Articolo(ArticoloProva("C.1", "m", "3"));
    p.Quantita("7.00");
    p.Chiude();

    DatiFoglio foglioRiferimento = p.foglio;
    TabellaVoci vociRiferimento = p.voci;
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    MotoreComputo riferimento(foglioRiferimento, vociRiferimento, ComputoProva::Contesto());
    riferimento.RicostruisceRiferimenti();
    riferimento.NuovoRicalcolo(0);

    QStringList testi;
    for (const Segnalazione& s : std::as_const(m.segnalazioni))
        testi << s.testo;
    const QList<int> codici = AperturaUnaPassataCodici(p.foglio.righi);
    ASSERT_EQ(codici, QList<int>({0, 2, 2, 1}));
    EXPECT_EQ(testi, QStringList{MessaggiMotore::ArticoliDiversi.arg(2).arg(2).arg(1)});
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(m.TestoRegistro(k), riferimento.TestoRegistro(k)) << k;
        EXPECT_EQ(p.foglio.TotaliCapitolo.at(k), foglioRiferimento.TotaliCapitolo.at(k)) << k;
    }
    EXPECT_FALSE(m.TestoRegistro(2).isEmpty());
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, foglioRiferimento.UltimoArticoloCapitolo);
    for (int i = 1; i < p.voci.Righe(); ++i)
        for (int c = 0; c < NumeroColonneVoci; ++c)
            EXPECT_EQ(p.voci.Cella(i, c), vociRiferimento.Cella(i, c)) << i << "," << c;

    // The counts of each walk hold for the chapter it walked, whatever came before.
    int contati = -1;
    m.RicostruisceRiferimenti(3, &contati);
    EXPECT_EQ(contati, 1);
    m.RicostruisceRiferimenti(7, &contati);
    EXPECT_EQ(contati, 0);
}

// Rows read from blocks, closed with the bill: each block is held again only by what still holds
// it (a row copied out, a chapter kept by an undo), and by nothing once those go too. A reference
// given back too many or too few times shows as a text still shared, or as a leak or use after
// free under the sanitizers.
TEST(AperturaUnaPassata, RighiLasciatiABlocchi)
{
    const auto Blocco = [](const QString& nome) {
        QString testo;
        for (int i = 0; i < 3000; ++i)
            testo += Celle({QStringLiteral("%1 %2").arg(nome).arg(i), F, "2", QString::number(i), "", "", "=", "1.00"})
                + QStringLiteral("\r\n");
        return testo;
    };
    QString primo = Blocco("primo"), secondo = Blocco("secondo");
    // The lines of a block, as views into it.
    const auto Linee = [](const QString& testo) {
        std::vector<QStringView> linee;
        for (qsizetype inizio = 0; inizio < testo.size();) {
            const qsizetype fine = testo.indexOf(QLatin1String("\r\n"), inizio);
            linee.push_back(QStringView(testo).sliced(inizio, fine - inizio));
            inizio = fine + 2;
        }
        return linee;
    };
    const std::vector<QStringView> lineePrimo = Linee(primo), lineeSecondo = Linee(secondo);

    for (int modo = 0; modo < 3; ++modo) {
        SCOPED_TRACE(modo);
        auto righi = std::make_unique<RighiCapitolo>();
        std::vector<QStringList> attese(1);
        {
            RiservaCondivisa riserva;
            // Runs from one block then the other, more rows than one batch of shares, rows of
            // their own text between them.
            for (int k = 1; k <= 4; ++k) {
                GrigliaCapitolo g{RigoFoglio::DaCelle(QStringLiteral("Capitolo %1").arg(k) + THORN)};
                for (int i = 0; i < 1500; ++i) {
                    const bool daPrimo = (i / 300 + k) % 2 == 0;
                    const QString& testo = daPrimo ? primo : secondo;
                    const QStringView linea = (daPrimo ? lineePrimo : lineeSecondo).at(size_t(i + 100 * k));
                    if (i % 401 == 7)
                        g.append(RigoFoglio::DaLinea(linea));
                    else
                        g.append(RigoFoglio::DaLinea(linea, DivideRigo(linea), &testo, &riserva));
                }
                g.append(RigoFoglio::Vuoto());
                righi->lstQ.append(g);
            }
        }
        // After the reading: a row written (a text of its own).
        righi->lstQ[1][10].ImpostaCella(3, u"42");
        for (int k = 1; k <= 4; ++k) {
            QStringList celle;
            for (const RigoFoglio& r : std::as_const(righi->lstQ.at(k)))
                celle << QStringView(r.Unito()).toString();
            attese.push_back(celle);
        }
        // A code row with its shown number still waiting to be written.
        righi->lstQ[2][5] = RigoFoglio::DaLinea(QString(RigoCodiceProva(1) + "\t\t\t\t\t\t\t"));
        righi->lstQ[2][5].ImpostaNumeroMostrato(12);
        // A row copied out and a whole chapter kept, as the clipboard and the undo keep them.
        const RigoFoglio copiato = righi->lstQ.at(3).at(700);
        const GrigliaCapitolo tenuto = righi->lstQ.at(4);
        EXPECT_FALSE(primo.isDetached());

        if (modo == 0)
            righi.reset();
        else if (modo == 1)
            *righi = RighiCapitolo();
        else
            *righi = LeggeComputo(AperturaUnaPassataLinee({1}), ContestoProva()).righi;

        EXPECT_EQ(copiato.Unito(), attese.at(3).at(700));
        ASSERT_EQ(tenuto.size(), attese.at(4).size());
        for (qsizetype i = 0; i < tenuto.size(); ++i)
            ASSERT_EQ(tenuto.at(i).Unito(), attese.at(4).at(i)) << i;
        // The kept chapter holds rows of both blocks.
        EXPECT_FALSE(primo.isDetached());
        EXPECT_FALSE(secondo.isDetached());
        if (modo == 2) {
            ASSERT_EQ(righi->nSub(), 1);
            EXPECT_EQ(righi->lstQ.at(1).at(1).Tipo(), TipoRigo::Codice);
        }
    }
    // Everything gone: the blocks are held by nothing else.
    EXPECT_TRUE(primo.isDetached());
    EXPECT_TRUE(secondo.isDetached());
}

// A list shared with a copy is left to the copy whole; one of a single holder is emptied.
TEST(AperturaUnaPassata, GrigliaCondivisaLasciataAllaCopia)
{
    QString testo = Celle({"uno", F, "1", "", "", "", "=", "1.00"}) + "\r\n"
        + Celle({"due", F, "", "", "", "", "", "2"});
    const QStringView prima = QStringView(testo).first(testo.indexOf(QLatin1String("\r\n")));
    GrigliaCapitolo g;
    for (int i = 0; i < 5; ++i)
        g.append(RigoFoglio::DaLinea(prima, DivideRigo(prima), &testo));
    GrigliaCapitolo copia = g;
    LiberaGriglia(g);
    EXPECT_TRUE(g.isEmpty());
    ASSERT_EQ(copia.size(), 5);
    EXPECT_EQ(copia.at(4).Testo(0), "uno");
    EXPECT_FALSE(testo.isDetached());
    LiberaGriglia(copia);
    EXPECT_TRUE(copia.isEmpty());
    EXPECT_TRUE(testo.isDetached());
    GrigliaCapitolo vuota;
    LiberaGriglia(vuota);
    EXPECT_TRUE(vuota.isEmpty());
}

// A bill opened from its files (with the reader's counts: chapters without reference rows are
// not walked) has the registers, totals, items and reports of the engine's full recompute.
TEST(AperturaUnaPassata, ApertoComeColRicalcoloPieno)
{
    const QString cartella = CartellaLavoro("UnaPassata_Vlm");
    const QString percorso = cartella + "/Progetto01";
    const QString testate[] = {NB + "/" + NB + "/Scavi" + THORN + "010101",
                               NB + "/" + NB + "/Murature" + THORN + "010102",
                               NB + "/" + NB + "/Finiture" + THORN + "010103"};
    QStringList linee = {"01/02/2024" + S1 + "2", "0", "", "0-", "0", T23 + T23 + T23 + T23 + "3Prova"};
    linee << testate[0] + "\t" + F << Celle({RigoCodiceProva(1)})
          << Celle({"scavo", F, "2", "3.00", "", "", "=", "6.00"}) << Celle({RigoCodiceProva(2)})
          << Celle({RecordRiferimento(1, 1, "6.00"), F, "", "", "", "", "=", "6.00"}) << Celle({"", F});
    // The second chapter holds a code row without its item.
    linee << testate[1] + "\t" + F << Celle({RigoCodiceProva(3)}) << Celle({"muro", F, "", "", "", "", "", "4.00"})
          << Celle({RigoCodiceProva(4)}) << Celle({"", F});
    linee << testate[2] + "\t" + F << Celle({RigoCodiceProva(4)}) << Celle({"intonaco", F, "", "", "", "", "", "9.00"})
          << Celle({"", F}) << FINE;
    ScriveFileProva(percorso, linee);
    QStringList prezzi{C3 + "0"};
    for (const QString& t : testate)
        prezzi << C2 + t + S1;
    const struct {
        int capitolo, rigo;
        const char *qt, *prz;
    } voci[] = {{1, 1, "6.00", "10.00"}, {1, 3, "6.00", "2.50"}, {2, 1, "4.00", "7.00"}, {3, 1, "9.00", "1.25"}};
    int numero = 0;
    for (const auto& v : voci) {
        ++numero;
        QStringList c = VoceProva(numero, QStringLiteral("A.%1").arg(numero), "T1", v.qt, v.prz, "0", v.capitolo);
        c[ColRigoCodice] = QString::number(v.rigo);
        c[ColPrezzoTariffa] = QString::fromLatin1(v.prz);
        prezzi << c.join('\t');
    }
    ScriveFileProva(percorso + "_Prz", prezzi);

    Messaggi messaggi;
    const std::shared_ptr<ComputoAperto> c = ComputoAperto::Carica(percorso, 0, messaggi);
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->Dati().FilePrezziDanneggiato);
    QStringList aperti;
    for (const MessaggioUtente& m : std::as_const(messaggi))
        aperti << m.testo;
    ASSERT_TRUE(aperti.contains(MessaggiMotore::ArticoliDiversi.arg(2).arg(2).arg(1)))
        << aperti.join("\n").toStdString();
    QStringList registri;
    for (int k = 1; k <= 3; ++k)
        registri << c->Motore().TestoRegistro(k);
    EXPECT_EQ(registri, QStringList({"00020001001,", "", ""}));
    const QList<double> totali = c->Dati().TotaliCapitolo;
    const QList<int> ultimi = c->Dati().UltimoArticoloCapitolo;
    const TabellaVoci tabella = c->Voci();

    // The engine's own walks over every chapter, on the bill as it opened.
    c->Motore().CalcolaTotaliApertura();
    QStringList ricalcolo;
    for (const Segnalazione& s : std::as_const(c->Motore().segnalazioni))
        ricalcolo << s.testo;
    for (const QString& t : std::as_const(ricalcolo))
        EXPECT_TRUE(aperti.contains(t)) << t.toStdString();
    EXPECT_TRUE(ricalcolo.contains(MessaggiMotore::ArticoliDiversi.arg(2).arg(2).arg(1)));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(c->Motore().TestoRegistro(k), registri.at(k - 1)) << k;
    EXPECT_EQ(c->Dati().TotaliCapitolo, totali);
    EXPECT_EQ(c->Dati().UltimoArticoloCapitolo, ultimi);
    EXPECT_DOUBLE_EQ(totali.value(1), 6 * 10.0 + 6 * 2.5);
    for (int i = 1; i < tabella.Righe(); ++i)
        for (int col = 0; col < NumeroColonneVoci; ++col)
            EXPECT_EQ(c->Voci().Cella(i, col), tabella.Cella(i, col)) << i << "," << col;

    // Counts that do not cover the chapters are not trusted: every chapter is walked.
    ContiCapitoli corti;
    c->Motore().CalcolaTotaliApertura(&corti);
    EXPECT_EQ(c->Motore().TestoRegistro(1), registri.at(0));
    EXPECT_EQ(c->Motore().segnalazioni.size(), ricalcolo.size());
}
