// A bill exported as a PWE file: the records written, the lump-sum chapter of a progress
// statement, and the bill imported back into its work.

#include "SupportoEsporta.h"

#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/FrmCreaPWE.h"
#include "exchange/TestiScambio.h"
#include "supporto/ComputiProva.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString TestoMessaggiEsporta(const Messaggi& messaggi)
{
    QStringList testi;
    for (const MessaggioUtente& m : messaggi)
        testi << m.testo;
    return testi.join(QLatin1Char('\n'));
}

// The two bills item by item: chapter, quantity and amount always; the code and the unit
// where the exchange keeps them.
void ConfrontaComputiEsporta(const RiassuntoComputo& prima, const RiassuntoComputo& dopo,
                             const QMap<QString, QString>& codiciCambiati)
{
    EXPECT_EQ(dopo.capitoli, prima.capitoli);
    // The counts must agree before the loop indexes both lists with the same i. ASSERT leaves only
    // this function, and the calling test goes on with its next lines.
    ASSERT_EQ(dopo.voci.size(), prima.voci.size());
    for (qsizetype i = 0; i < prima.voci.size(); ++i) {
        // Fields 0, 3 and 5 have to be equal for each item; field 1 is the code, and 2 and 4 are
        // compared only when the item of the first bill is not in "%". Numbers are compared as
        // doubles, so "12.5" and "12.50" count as equal.
        const QStringList a = prima.voci.at(i).split(QLatin1Char('|'));
        const QStringList b = dopo.voci.at(i).split(QLatin1Char('|'));
        SCOPED_TRACE(prima.voci.at(i).toStdString() + " / " + dopo.voci.at(i).toStdString());
        EXPECT_EQ(b.at(0), a.at(0));
        // The map holds only the codes the exchange replaces; any other code is its own default
        // and must come back unchanged. With "SenzaCodice" mapped to "Vlm001", "A.01.01" would
        // still be expected as "A.01.01".
        EXPECT_EQ(b.at(1), codiciCambiati.value(a.at(1), a.at(1)));
        EXPECT_DOUBLE_EQ(b.at(3).toDouble(), a.at(3).toDouble());
        EXPECT_DOUBLE_EQ(b.at(5).toDouble(), a.at(5).toDouble());
        // A "%" item comes back at its reference price and unit.
        if (a.at(2) != QLatin1String("%")) {
            EXPECT_EQ(b.at(2), a.at(2));
            EXPECT_DOUBLE_EQ(b.at(4).toDouble(), a.at(4).toDouble());
        }
    }
    EXPECT_EQ(dopo.quantita, prima.quantita);
    ASSERT_EQ(dopo.totaliCapitoli.size(), prima.totaliCapitoli.size());
    for (qsizetype k = 0; k < prima.totaliCapitoli.size(); ++k)
        EXPECT_NEAR(dopo.totaliCapitoli.at(k), prima.totaliCapitoli.at(k), 0.005);
    EXPECT_NEAR(dopo.totale, prima.totale, 0.005);
}

TEST(EsportazionePWE, ScriveIRecordDelFormato)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Record_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    c.Capitolo(QStringLiteral("Edile"), QStringLiteral("Scavi"), QStringLiteral("Sbancamenti"),
               QStringLiteral("010101"));
    // Character 4 twice stands for one line break in the description; in the file it becomes a
    // real new line, so "in terra" is expected on a line without an "@" of its own.
    c.Voce(QStringLiteral("A.01.01"), QStringLiteral("Prova Edile"), QStringLiteral("mc"), QStringLiteral("12.50"),
           QStringLiteral("Scavo di sbancamento") + QChar(4) + QChar(4) + QStringLiteral("in terra"));
    c.Misura(QStringLiteral("Area A"), QStringLiteral("2"), QStringLiteral("5.00"), QStringLiteral("3.00"),
             QStringLiteral("1.00"));
    MotoreComputo& m = c.Apre();
    // ente, altriDati and oggetto land in "@a", "@b" and "@d" in this order. The bill's chapter
    // names fill the records after them: "Edile" in "@g", "Scavi" in "@h", "Sbancamenti" in "@j".
    OpzioniScritturaPWE generali;
    generali.ente = QStringLiteral("X");
    generali.altriDati = QStringLiteral("Y");
    generali.oggetto = QStringLiteral("Z");
    Messaggi messaggi;
    ASSERT_TRUE(CaricaComputoPerPWE(m, c.percorso, generali, messaggi)) << TestoMessaggiEsporta(messaggi).toStdString();
    // The whole file is compared, so an added, lost or moved record fails the test. The quantity
    // is 2 x 5.00 x 3.00 x 1.00 = 30.00 and stands twice, as the item's total in "@Q" and at the
    // end of its only row.
    const QStringList attese = {QString(),
                                QString(),
                                QString(),
                                QStringLiteral("@;Inizio Dati Generali"),
                                QStringLiteral("@aX"),
                                QStringLiteral("@bY"),
                                QStringLiteral("@dZ"),
                                QStringLiteral("@gEdile|"),
                                QStringLiteral("@hScavi|"),
                                QStringLiteral("@jSbancamenti|"),
                                QStringLiteral("@;Fine Dati Generali"),
                                QStringLiteral("@;Inizio Voci di Listino"),
                                QStringLiteral("@VA.01.01"),
                                QStringLiteral("@DScavo di sbancamento"),
                                QStringLiteral("in terra"),
                                QStringLiteral("@Umc"),
                                QStringLiteral("@P12.50||||"),
                                QStringLiteral("@;Fine Voci di Listino"),
                                QStringLiteral("@;Inizio Voci di Misurazione"),
                                QStringLiteral("@VA.01.01"),
                                QStringLiteral("@B1"),
                                QStringLiteral("@E1"),
                                QStringLiteral("@W1"),
                                QStringLiteral("@Q30.00"),
                                QStringLiteral("@MArea A|2|5.00|3.00|1.00|00000|30.00"),
                                QStringLiteral("@;Fine Voci di Misurazione"),
                                QStringLiteral("@;Fine del file PWE")};
    QStringList linee = LeggeRigheProva(c.percorso + QStringLiteral(".Pwe"));
    // Blank lines at the end, such as one left by a final line break, are no part of the
    // comparison. The emptiness test comes first because last() needs a list with an element.
    while (!linee.isEmpty() && linee.last().isEmpty())
        linee.removeLast();
    EXPECT_EQ(linee, attese);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.first().testo, TestiCreaPWE::Salvato.arg(c.percorso + QStringLiteral(".Pwe")));
}

// The row forms of the file: deductions, half-sums, text-only rows, quantities typed directly,
// averages and references rewritten, uncoded articles numbered in both sections.
TEST(EsportazionePWE, FormeDeiRighi)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Righi_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    ComputoOgniRigo(c);
    // A second article without code, for the numbering.
    c.Voce(QString(), QString(), QStringLiteral("Kg"), QStringLiteral("3.00"), QStringLiteral("Rete elettrosaldata"));
    c.Misura(QStringLiteral("Pannelli"), QStringLiteral("2"), QStringLiteral("5.00"), QString(), QString());
    // A chapter that opens with a text of its own, which the file has no place for.
    c.Capitolo(QStringLiteral("Impianti"), QStringLiteral("Linee"), QStringLiteral("Derivazioni"),
               QStringLiteral("020102"));
    // Nothing of this text may reach the file: it is searched for by its first word below, and it
    // is one of the four that the closing message counts as ignored.
    c.Commento(QStringLiteral("Premessa alle derivazioni"));
    c.Voce(QStringLiteral("S.10"), QStringLiteral("Seconda Tariffa"), QStringLiteral("Ml"), QStringLiteral("20.00"),
           QStringLiteral("Cordolo"));
    c.Misura(QStringLiteral("Tratto 2"), QString(), QStringLiteral("4.00"), QString(), QString());
    MotoreComputo& m = c.Apre();
    // A file left by an earlier export is replaced.
    ScriveByteProva(c.percorso + QStringLiteral(".Pwe"), QByteArrayLiteral("vecchio"));
    Messaggi messaggi;
    ASSERT_TRUE(CaricaComputoPerPWE(m, c.percorso, {}, messaggi)) << TestoMessaggiEsporta(messaggi).toStdString();
    const QStringList linee = LeggeRigheProva(c.percorso + QStringLiteral(".Pwe"));
    ASSERT_FALSE(linee.isEmpty());
    // The written records begin with an empty line, so an empty first line shows that "vecchio" is
    // gone.
    EXPECT_EQ(linee.first(), QString());
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi.last().testo, TestiCreaPWE::IntroduzioniIgnorate.arg(4));
    EXPECT_FALSE(linee.join(QLatin1Char('\n')).contains(QStringLiteral("Premessa")));

    // "Detrazione" is 2.00 x 1.50 with the minus only in the quantity; "Muro" is 4.00 x 2.00 / 2 x
    // 3 / 2 = 6.00; the averages row holds its results, 2+3+5 = 10 and (1+1.2+1.4) / 3 = 1.2,
    // hence 12.00. A typed quantity such as 4.00 or 41.00 goes in the parts field and leaves the
    // last field empty.
    const QStringList righi = {
        QStringLiteral("@MArea A|2|5.00|3.00|1.00|00000|30.00"),
        QStringLiteral("@MDetrazione|1|2.00|1.50||00000|-3.00"),
        QString::fromUtf8("@MNota di cantiere: scarpata a 45°|||||00000|"),
        QStringLiteral("@MForfait|4.00||||00000|"),
        QStringLiteral("@MMuro|1|4.00|(1.20+0.80)/2|3/2|00000|6.00"),
        QString::fromUtf8("@MQuantità di cui al n.1|41.00||||00000|"),
        QStringLiteral("@MSviL.di 2+3+5 Bmed.di 1+1.2+1.4||10|1.2||00000|12.00"),
        QStringLiteral("@MPannelli|2|5.00|||00000|10.00"),
    };
    for (const QString& r : righi)
        EXPECT_TRUE(linee.contains(r)) << r.toStdString() << "\n"
                                       << linee.filter(QStringLiteral("@M")).join(QLatin1Char('\n')).toStdString();
    // The comment the worksheet split at 38 characters goes as two rows, as the bill holds it.
    EXPECT_TRUE(linee.contains(QStringLiteral("@MUn commento che il foglio di lavoro ha|||||00000|")));

    // Uncoded articles: Vlm001, Vlm002 in bill order, the same in both sections; the "%"
    // article at its reference price and unit.
    const qsizetype misure = linee.indexOf(QStringLiteral("@;Inizio Voci di Misurazione"));
    // indexOf gives -1 for a missing line, and that value as a limit or a starting point would
    // spoil the checks below.
    ASSERT_GT(misure, 0);
    // Without a starting point indexOf finds the first occurrence, which must lie in the price
    // list; the second search starts at the measurement marker and so finds the one in the other
    // section.
    for (const QString& codice : {QStringLiteral("@VVlm001"), QStringLiteral("@VVlm002")}) {
        const qsizetype listino = linee.indexOf(codice);
        EXPECT_GT(listino, 0);
        EXPECT_LT(listino, misure);
        EXPECT_GT(linee.indexOf(codice, misure), misure) << codice.toStdString();
    }
    EXPECT_LT(linee.indexOf(QStringLiteral("@VVlm001")), linee.indexOf(QStringLiteral("@VVlm002")));
    const qsizetype percento = linee.indexOf(QStringLiteral("@VS.20"));
    ASSERT_GT(percento, 0);
    // Skips the "@V" line and the description, which must therefore take a single line, and
    // compares unit and price.
    EXPECT_EQ(linee.mid(percento + 2, 2), QStringList({QStringLiteral("@UMl"), QStringLiteral("@P1.000||||")}));
    // The row naming the article of the "%" item is no measurement.
    for (const QString& l : linee)
        EXPECT_FALSE(l.contains(QStringLiteral("Articolo di riferimento"))) << l.toStdString();
}

TEST(EsportazionePWE, TornaLoStessoComputo)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Ritorno_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    ComputoOgniRigo(c);
    // The summary is taken before the export, so a change the export might make to the open bill
    // would show as a difference.
    const RiassuntoComputo prima = Riassume(c.Apre());
    Messaggi messaggi;
    ASSERT_TRUE(CaricaComputoPerPWE(*c.motore, c.percorso, {}, messaggi));

    const EsitoImportazione e =
        ImportaEsportato(c.percorso + QStringLiteral(".Pwe"), lavoro, QStringLiteral("Progetto02"));
    ASSERT_EQ(e.stato, EsitoImportazione::Stato::Importato) << TestoMessaggiEsporta(e.messaggi).toStdString();
    const auto importato = ApreComputoEsportato(lavoro + QStringLiteral("/Progetto02"));
    // The first summary shows an article without code as "SenzaCodice"; the file carries it under
    // the number it was given, and the imported bill keeps that number.
    ConfrontaComputiEsporta(prima, Riassume(*importato->motore),
                            {{QStringLiteral("SenzaCodice"), QStringLiteral("Vlm001")}});

    // The rows of the first chapter in the worksheet's own forms (a deduction "-", a single
    // part left out, half-sums "a+b" and "a+"), "°" kept.
    const QStringList righi = RighiCapitoloEsportato(*importato->motore, 1);
    // The file's row "@MMuro|1|4.00|(1.20+0.80)/2|3/2|00000|6.00" has to return as
    // "Muro||4.00|1.20+0.80|3+|=|6.00": the part 1 becomes empty, the brackets and "/2" go, and
    // "3/2" turns back into "3+". A text-only row has neither "=" nor quantity.
    for (const QString& r :
         {QStringLiteral("Area A|2|5.00|3.00|1.00|=|30.00"), QStringLiteral("Detrazione|-|2.00|1.50||=|-3.00"),
          QStringLiteral("Muro||4.00|1.20+0.80|3+|=|6.00"),
          QString::fromUtf8("Nota di cantiere: scarpata a 45°||||||")}) {
        EXPECT_TRUE(righi.contains(r)) << r.toStdString() << "\n" << righi.join('\n').toStdString();
    }
}

// A progress statement's last chapter of lump-sum works has no place in the file; a project
// bill's chapter of that title is an ordinary chapter.
TEST(EsportazionePWE, CapitoloDeiCorpiDOpera)
{
    // sal is the statement number the engine must derive from the name, 0 for a project; scritto
    // says whether the export succeeds and leaves a file; finale is what the single message must
    // end with.
    struct Caso {
        const char* nome;
        int sal;
        QStringList titoli;
        bool scritto;
        int capitoliNelFile;
        QString finale;
    };
    const QString corpi = QStringLiteral("LAVORI A CORPO");
    // The same two titles give one chapter in the file for the statement and two for the project,
    // so the title alone does not decide. With lump-sum works alone nothing is left to write: the
    // export returns false and creates no file.
    const QList<Caso> casi = {
        {"sal", 1, {QStringLiteral("Scavi"), corpi}, true, 1, TestiCreaPWE::CorpiIgnorati},
        {"progetto", 0, {QStringLiteral("Scavi"), corpi}, true, 2, QStringLiteral("corrente")},
        {"solo corpi", 1, {corpi}, false, 0, TestiCreaPWE::SoloCorpi},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ProgrammaScambio programma;
        const QString lavoro = programma.Lavoro(QStringLiteral("Corpi_Vlm"));
        // A progress statement is a bill whose name ends with "_" and its number.
        ComputoEsportazione c(lavoro
                              + (caso.sal > 0 ? QStringLiteral("/Contratto01_01") : QStringLiteral("/Progetto01")));
        int n = 0;
        for (const QString& titolo : caso.titoli) {
            ++n;
            c.Capitolo(QString(), QString(), titolo, QStringLiteral("0101%1").arg(n, 2, 10, QLatin1Char('0')));
            c.Voce(QStringLiteral("A.01.0%1").arg(n), QStringLiteral("Prova Edile"), QStringLiteral("Mc"),
                   QStringLiteral("12.50"), QStringLiteral("Scavo"));
            c.Misura(QStringLiteral("Area"), QStringLiteral("1"), QStringLiteral("2.00"), QString(), QString());
        }
        MotoreComputo& m = c.Apre();
        // The cases rest on this: if the name were not recognised as a statement's, the lump-sum
        // chapter would count as an ordinary one and the later checks would fail for the wrong
        // reason.
        ASSERT_EQ(m.ctx.numeroSal, caso.sal);
        Messaggi messaggi;
        EXPECT_EQ(CaricaComputoPerPWE(m, c.percorso, {}, messaggi), caso.scritto);
        const QString file = c.percorso + QStringLiteral(".Pwe");
        EXPECT_EQ(QFile::exists(file), caso.scritto);
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_TRUE(messaggi.first().testo.endsWith(caso.finale)) << messaggi.first().testo.toStdString();
        if (caso.scritto) {
            const QStringList linee = LeggeRigheProva(file);
            // Article codes are "A.01.01" and "A.01.02", one per chapter, so lines starting with
            // "@VA.01.0" count the chapters written, twice over: 2 for the statement, 4 for the
            // project.
            const qsizetype capitoli = std::count_if(
                linee.cbegin(), linee.cend(), [](const QString& l) { return l.startsWith(QLatin1String("@VA.01.0")); });
            // Each article stands once in each section.
            EXPECT_EQ(capitoli, 2 * caso.capitoliNelFile);
        }
    }
}

} // namespace
