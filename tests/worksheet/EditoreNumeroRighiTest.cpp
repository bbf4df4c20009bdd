// The number editor between rows (Up and Down), the keys that keep the chapter's empty last
// row, the progressive percentages of the lump-sum works chapter, and the old rows the reader
// hands back to be rebuilt.

#include "SupportoComputo.h"
#include "core/TestataComputo.h"
#include "worksheet/operazioni/EditoreNumero.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/RighiVecchi.h"
#include "worksheet/motore/SalPrecedenti.h"
#include "worksheet/operazioni/TastiFoglio.h"

#include <gtest/gtest.h>

namespace {

RigoFoglio Misura(const QStringList& celle)
{
    RigoFoglio r;
    r.ImpostaCella(1, T::F);
    for (int i = 0; i < celle.size() && i < 8; ++i)
        if (i != 1)
            r.ImpostaCella(i, celle.at(i));
    return r;
}

// An old fixed-width row: text in 1-38, the mark at 39, the fields at 40, 49, 58, 67 and 68.
QString RigoVecchioConMisure(const QString& testo, const QString& a, const QString& b, const QString& c,
                             const QString& q)
{
    return testo.leftJustified(38, ' ') + T::F + a.rightJustified(8) + " " + b.rightJustified(8) + " "
        + c.rightJustified(8) + " " + (q.isEmpty() ? " " : "=") + q.rightJustified(11);
}

} // namespace

TEST(EditoreNumeroRighi, SuEGiuVersoIlRigoCheAccettaIlDato)
{
    using L = QStringList;
    const GrigliaCapitolo g = {
        RigoFoglio::DaCelle(T::NB + "/" + T::NB + "/Scavi" + T::THORN + "010101", T::F), // 0
        Misura(L{"Premessa"}),                                                           // 1 before any article
        RigoFoglio::DaCelle(RigoCodiceProva(1)),                                         // 2
        Misura(L{"Muro", "", "", "3.00", "2.00", "", "=", "6.00"}),                      // 3
        Misura(L{"Media", "", "", "10", "1,2", "", "=", "12.00"}),                       // 4 derived width
        Misura(L{"Tondini", "", "", "5.00", "", "kg 0.617", "=", "3.09"}),               // 5 weight
        Misura(L{"A corpo", "", "", "", "", "m2", "", "5.00"}),                          // 6 typed quantity
        RigoFoglio::DaCelle(u"Continua il muro"),                                        // 7 inside a paragraph
        Misura(L{"fine", "", "", "2.00", "3.00", "", "=", "6.00"}),                      // 8
        RigoFoglio::DaCelle(RigoCodiceProva(2)),                                         // 9
        Misura(L{"Soletta", "", "", "4.00", "4.00", "", "=", "16.00"}),                  // 10
        RigoFoglio::Vuoto(),                                                             // 11
    };
    struct Caso {
        const char* nome;
        int da, colonna;
        bool giu;
        int primo, ultimo;
        int atteso;
    } casi[] = {
        {"giù salta la media", 3, ColonnaLarghezza, true, 1, 11, 5},
        {"giù salta il peso in H", 3, ColonnaAltezza, true, 1, 11, 4},
        {"e il rigo a quantità diretta", 4, ColonnaAltezza, true, 1, 11, 8},
        {"il rigo a quantità diretta solo per la lunghezza", 5, ColonnaLarghezza, true, 1, 11, 8},
        {"la lunghezza anche sul rigo a quantità diretta", 5, ColonnaLunghezza, true, 1, 11, 6},
        {"su oltre il codice dell'articolo", 10, ColonnaLarghezza, false, 1, 11, 8},
        {"su salta le righe interne del paragrafo", 8, ColonnaLunghezza, false, 1, 11, 6},
        {"su il peso per H non si tocca", 8, ColonnaAltezza, false, 1, 11, 4},
        {"il primo articolo ferma la salita", 3, ColonnaLunghezza, false, 1, 11, RigoNonTrovato},
        {"solo i righi della pagina", 10, ColonnaLarghezza, false, 9, 11, RigoNonTrovato},
        {"giù fino al rigo finale vuoto", 10, ColonnaLarghezza, true, 1, 11, 11},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RigoVerticale(g, c.da, c.colonna, c.giu, c.primo, c.ultimo), c.atteso) << c.nome;
    // In the lump-sum works chapter of a statement, Down on the second-last row stays.
    EXPECT_EQ(RigoVerticale(g, 10, ColonnaLunghezza, true, 1, 11, true), RigoFermo);
    EXPECT_EQ(RigoVerticale(g, 8, ColonnaLunghezza, true, 1, 11, true), 10);
    // The last line of an averages block takes values in its cells that are not derived.
    RigoFoglio medie = Misura(L{"Bmed.di" + T::OE + "1+1.2+1.4", "", "2", "10", "1,2", "", "=", "24.00"});
    EXPECT_TRUE(CellaModificabile(medie, ColonnaParti));
    EXPECT_TRUE(CellaModificabile(medie, ColonnaLunghezza));
    EXPECT_FALSE(CellaModificabile(medie, ColonnaLarghezza));
    EXPECT_FALSE(CellaModificabile(RigoFoglio::DaCelle("SviL.di" + T::OE + "2+3+5"), ColonnaLunghezza));
}

TEST(EditoreNumeroRighi, RigoDiRiferimentoConQuantitaDiretta)
{
    QString record = "*" + T::OE;
    CampoRigoRiferimento(record, QStringLiteral("n"), QStringLiteral("1"));
    CampoRigoRiferimento(record, QStringLiteral("q"), QStringLiteral("3.00"));
    RigoFoglio negativa = Misura({record.trimmed(), "", "", "", "", "m3", "", "-3.00"});
    ASSERT_EQ(negativa.Tipo(), TipoRigo::Riferimento);
    EXPECT_TRUE(PreparaRigoRiferimento(negativa));
    EXPECT_EQ(CelleDelRigo(negativa).mid(2), (QStringList{"-", "", "", "", "=", "-3.00"}));
    RigoFoglio positiva = Misura({record.trimmed(), "", "", "", "", "m3", "", "3.00"});
    EXPECT_TRUE(PreparaRigoRiferimento(positiva));
    EXPECT_EQ(CelleDelRigo(positiva).mid(2), (QStringList{"", "", "", "", "=", "3.00"}));
    // Already computed, or an ordinary row: nothing to do.
    EXPECT_FALSE(PreparaRigoRiferimento(positiva));
    RigoFoglio misura = Misura({"Muro", "", "", "", "", "m3", "", "3.00"});
    EXPECT_FALSE(PreparaRigoRiferimento(misura));
}

TEST(EditoreNumeroRighi, TastiSulRigoFinale)
{
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_A), 1);
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_P), 2);
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_R), 3);
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_S), 0);

    for (int tasto : {0, int(Qt::Key_Backspace), int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Shift),
                      int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_Pause), int(Qt::Key_CapsLock),
                      int(Qt::Key_Escape), int(Qt::Key_PageUp), int(Qt::Key_PageDown), int(Qt::Key_Up),
                      int(Qt::Key_Down), int(Qt::Key_Delete), int(Qt::Key_Meta), int(Qt::Key_ScrollLock)})
        EXPECT_FALSE(TastoAggiungeRigo(tasto)) << tasto;
    for (int tasto : {int(Qt::Key_X), int(Qt::Key_Space), int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Home),
                      int(Qt::Key_End), int(Qt::Key_Tab), int(Qt::Key_F5), int(Qt::Key_1)})
        EXPECT_TRUE(TastoAggiungeRigo(tasto)) << tasto;

    GrigliaCapitolo g = {RigoFoglio::DaCelle(u"Capitolo", T::F), Misura({"Muro"}), RigoFoglio::Vuoto()};
    // On the empty closing row an arrow adds nothing, a letter one more empty row.
    EXPECT_FALSE(RigoFinaleVuoto(g, Qt::Key_Down));
    EXPECT_EQ(g.size(), 3);
    EXPECT_TRUE(RigoFinaleVuoto(g, Qt::Key_X));
    ASSERT_EQ(g.size(), 4);
    EXPECT_TRUE(g.at(3).EVuoto());
    // A last row that is not the empty one gets it, whatever the key.
    g[3].ImpostaCella(0, u"Testo");
    EXPECT_TRUE(RigoFinaleVuoto(g, Qt::Key_Up));
    EXPECT_EQ(g.size(), 5);
    EXPECT_TRUE(g.last().EVuoto());
}

TEST(EditoreNumeroRighi, PercentualiProgressiveDeiCorpiDopera)
{
    // A work of 1000 of which the earlier statements booked 200 (20%): this statement's 10% is
    // shown as 30% and a typed 45% is stored as 25%.
    const double P = 1000, S = 200;
    EXPECT_EQ(PercentualeIngressoCorpo(QStringLiteral("10.000"), P, S), QStringLiteral("30.000"));
    EXPECT_EQ(PercentualeIngressoCorpo(QString(), P, S), QStringLiteral("20.000"));
    bool ricaduto = true;
    EXPECT_EQ(PercentualeUscitaCorpo(45, QStringLiteral("30.000"), false, P, S, &ricaduto), QStringLiteral("25.000"));
    EXPECT_FALSE(ricaduto);
    // Above 100% the entry value comes back unless "Anche più  del 100%" is ticked.
    EXPECT_EQ(PercentualeUscitaCorpo(150, QStringLiteral("30.000"), false, P, S, &ricaduto), QStringLiteral("10.000"));
    EXPECT_TRUE(ricaduto);
    EXPECT_EQ(PercentualeUscitaCorpo(-120, QStringLiteral("30.000"), false, P, S, &ricaduto), QStringLiteral("10.000"));
    EXPECT_EQ(PercentualeUscitaCorpo(150, QStringLiteral("30.000"), true, P, S, &ricaduto), QStringLiteral("130.000"));
    EXPECT_FALSE(ricaduto);
    // A work without amount: the share stays as it is, and the user is told.
    QString messaggio;
    EXPECT_EQ(PercentualeIngressoCorpo(QStringLiteral("10"), 0, S, &messaggio), QStringLiteral("10.000"));
    EXPECT_EQ(messaggio, ImportoCorpoNullo);

    // The editor's check on leaving the cell does the same.
    RegoleQuantita regole;
    regole.capitoloCorpi = true;
    StatoEditoreNumero e;
    e.colonna = ColonnaLunghezza;
    e.capitoloCorpi = true;
    e.prezzoCorpo = P;
    e.importoPrecedenti = S;
    e.valoreIngresso = QStringLiteral("30.000");
    struct Caso {
        const char* digitato;
        bool oltre;
        const char* atteso;
        bool ricaduto;
    } casi[] = {
        {"45", false, "25.000", false},    {"150", false, "10.000", true}, {"150", true, "130.000", false},
        {"50+10", false, "40.000", false}, {"0", false, "-20.000", false}, // progressive 0: what was booked before is taken back
    };
    for (const Caso& c : casi) {
        e.testo = QString::fromUtf8(c.digitato);
        e.cursore = static_cast<int>(e.testo.size());
        e.oltreCento = c.oltre;
        const EsitoValidazione esito = ValidaDatoNumerico(e, e.valoreIngresso, true, regole);
        EXPECT_FALSE(esito.resta) << c.digitato;
        EXPECT_EQ(esito.testo, QString::fromUtf8(c.atteso)) << c.digitato;
        EXPECT_EQ(esito.ricaduto, c.ricaduto) << c.digitato;
    }
    EXPECT_EQ(AiutoCellaNumerica(ColonnaLarghezza, true), MessaggiCorpi::Aiuto);

    // The row keeps only its share, with the work's unit.
    RigoFoglio rigo = Misura({"", "", "", "25.000", "", "", "=", "25.000"});
    ConcludeRigoMisura(rigo, QStringLiteral("%%"), QString(), regole);
    EXPECT_EQ(CelleDelRigo(rigo).mid(2), (QStringList{"", "", "", "%%", "", "25.000"}));
}

TEST(EditoreNumeroRighi, RighiVecchiRicostruitiAllaLettura)
{
    const QStringList linee = {
        "01/02/2024" + T::S1 + "2",
        "0",
        "",
        "0-$",
        "0",
        T::T23 + T::T23 + T::T23 + "Vecchio titolo",
        "Scavi" + T::THORN,
        RigoCodiceProva(1),
        // An old paragraph of three short lines, its figures on the last.
        "Muro di" + T::NB,
        "cinta in",
        RigoVecchioConMisure("blocchi", "10.00", "0.30", "2.00", "6.00"),
        // An old averages block: two widths, once labelled as a simple mean.
        "SviL.di" + T::OE + "2+3",
        RigoVecchioConMisure("Bmed.di" + T::OE + "1+1.4", "5", "1,2", "", "6.00"),
        // A three-value mean keeps its label and its derived result.
        "SviL.di" + T::OE + "2+3+5",
        RigoVecchioConMisure("Bmed.di" + T::OE + "1+1.2+1.4", "10", "1,2", "", "12.00"),
        T::FINE,
    };
    ComputoLetto letto = LeggeComputo(linee, ContestoProva(), OpzioniLetturaFoglio());
    EXPECT_FALSE(letto.danneggiato) << letto.errori.join("\n").toStdString();
    ASSERT_EQ(letto.righi.nSub(), 1);
    const GrigliaCapitolo& g = letto.righi.lstQ.at(1);
    ASSERT_EQ(g.size(), 7);
    EXPECT_EQ(CelleDelRigo(g.at(2)),
              (QStringList{"Muro di cinta in blocchi", T::F, "", "10.00", "0.30", "2.00", "=", "6.00"}));
    // Two widths as a simple mean are a semisum in the cell, without a label line.
    EXPECT_EQ(CelleDelRigo(g.at(3)), (QStringList{"SviL.di" + T::OE + "2+3", T::F, "", "5", "1+1.4", "", "=", "6.00"}));
    EXPECT_EQ(CelleDelRigo(g.at(4)), (QStringList{"SviL.di" + T::OE + "2+3+5", "", "", "", "", "", "", ""}));
    EXPECT_EQ(CelleDelRigo(g.at(5)),
              (QStringList{"Bmed.di" + T::OE + "1+1.2+1.4", T::F, "", "10", "1,2", "", "=", "12.00"}));
    EXPECT_TRUE(g.at(6).EVuoto());
}
