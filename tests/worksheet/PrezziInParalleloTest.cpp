// The prices companion made ready on another thread while the bill is read, and the bill opened
// that way: the same item table, bill rows, totals and messages as the reading on one thread.

#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace T;

namespace {

// What a reading of the companion leaves: the table, the outcome, the bill rows it touched,
// the program-wide values and the file.
struct LetturaInParallelo {
    // Row 0 of the table is included, so a difference there shows too.
    QStringList righe;
    EsitoPrezzi esito;
    QStringList righi;
    // Copies of the two program-wide values, taken as soon as the reading ends, since the next
    // reading clears them.
    QString articolo, tariffa;
    // The companion's bytes after the reading: a repair written back to disk has to match byte for
    // byte as well.
    QByteArray file;
};

// Flattens the chapters' rows into one list of texts that can be compared with a single equality.
// Chapter boundaries are not marked, and element 0 of the list is left out, so a difference there
// would not show.
QStringList InParalleloRighi(const RighiCapitolo& righi)
{
    QStringList testi;
    for (int k = 1; k < righi.lstQ.size(); ++k)
        for (const RigoFoglio& r : righi.lstQ.at(k))
            testi << CelleDelRigo(r).join('|');
    return testi;
}

// Two chapters with the same code row at index 1, just after the title. They differ in the row
// that follows: a measure of 2.00 in one, a lump sum of 9.00 in the other.
RighiCapitolo InParalleloRighiProva()
{
    RighiCapitolo r;
    const RigoFoglio codice = RigoFoglio::DaCelle(RigoCodiceProva(1));
    const RigoFoglio corpo =
        RigoFoglio::DaLinea(Celle({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "=", "9.00"}));
    const RigoFoglio misura = RigoFoglio::DaLinea(Celle({"Misura", F + C16, "", "", "", "", "", "2.00"}));
    r.lstQ.append(GrigliaCapitolo{RigoFoglio::DaCelle(QString("A" + THORN + "010101")), codice, misura});
    r.lstQ.append(GrigliaCapitolo{RigoFoglio::DaCelle(QString("B" + THORN + "010102")), codice, corpo});
    return r;
}

// Writes the companion, reads it once and gathers all that the reading leaves. The settings are
// taken by value: the row pointer and prepared lines set here stay in this copy, so the caller can
// pass the same settings to both readings. The pointer refers to a local and is good only until
// the return.
LetturaInParallelo InParalleloLegge(const QString& percorso, const QByteArray& byte, LetturaPrezzi l, bool conRighi,
                                    bool prima)
{
    // Written anew for each reading, because the one before may have left the file changed.
    ScriveByteProva(percorso, byte);
    RighiCapitolo righi = InParalleloRighiProva();
    if (conRighi)
        l.righi = &righi;
    if (prima) {
        // Made ready on a thread of its own, as the open does it.
        std::shared_ptr<PrezziPreparati> preparati;
        // The lambda fills a local by reference, so the join must come before the result is used:
        // it ends the thread's access and makes its write visible here.
        std::thread lavoro([&] { preparati = PreparaFilePrezzi(TrovaPercorso(l.percorso), NumeroColonneVoci); });
        lavoro.join();
        l.preparati = preparati;
    }
    // Emptied first, or a value left by the previous reading could pass for one set by this one.
    ArticoloCorrente.clear();
    TariffaCorrente.clear();
    TabellaVoci t;
    LetturaInParallelo r;
    r.esito = GestisceFilePrezzi(t, l);
    for (int i = 0; i < t.Righe(); ++i)
        r.righe << t.VistaRiga(i).toString();
    r.righi = InParalleloRighi(righi);
    r.articolo = ArticoloCorrente;
    r.tariffa = TariffaCorrente;
    r.file = LeggeByteProva(percorso);
    return r;
}

// One companion line, its cells joined by tabs. A null key keeps the one VoceProva gives, while an
// empty but not null key, as the "F.1" item passes, blanks the cell.
QString InParalleloVoce(int n, const QString& ar, int ca, const QString& um = "m3", const QString& ta = "T1",
                        const QString& chiave = QString())
{
    QStringList c = VoceProva(n, ar, ta, "3.00", "10.00", "30.00", ca);
    c[ColUnita] = um;
    // Index 1 is where the code row stands in both chapters of InParalleloRighiProva.
    c[ColRigoCodice] = "1";
    if (!chiave.isNull())
        c[ColChiave] = chiave;
    return c.join('\t');
}

} // namespace

// Each case is read twice from the same bytes, on one thread and with the lines made ready first.
// Only the agreement of the two is asserted, not what the right outcome is.
TEST(PrezziInParallelo, LettiPrimaComeDalFile)
{
    const QString cartella = CartellaLavoro("PrezziPrima_Vlm");
    const QString percorso = cartella + "/Progetto01_Prz";
    const QString lunga = QString(3000, QLatin1Char('x'));
    QStringList blocchi;
    for (int i = 1; i <= 400; ++i) {
        // Integer division groups the items by four: 4 to 7 are all "L.1", and only 4, the
        // multiple of four, keeps its full line. Items 1 to 3 are "L.0" and have no full line at
        // all.
        const QString ar = QStringLiteral("L.%1").arg(i / 4);
        QStringList c = VoceProva(i, ar, "T1", "1.00", "2.00", "2.00", 1 + i % 2);
        c[ColTesto] = lunga + QString::number(i);
        blocchi << (i % 4 == 0 ? c.join('\t') : c.mid(0, CelleVoceRipetuta).join('\t'));
    }
    std::reverse(blocchi.begin(), blocchi.end());
    QStringList troppe = VoceProva(3, "C.1", "T1", "1", "1", "1").mid(0, 24);
    troppe << "in più"
           << "ancora";
    QStringList senzaNumero = VoceProva(2, "B.1", "T1", "1", "1", "1");
    senzaNumero[ColNumero] = "";
    const QString voce1 = InParalleloVoce(1, "A.1", 1);
    // The flag "righi" decides whether the bill rows are handed to the reading. The one case with
    // a chapter list, {0, 1, 0, 2}, has items in chapters 1, 2, 3 and 7: entry 2 is zero, entry 3
    // is 2, and 7 lies past the end.
    const struct {
        const char* nome;
        QStringList linee;
        bool sal, righi, verifica;
        QList<int> capitoli;
    } casi[] = {
        {"voci, chiavi ripetute, importo extra, Chr(4), voce corta",
         {C3 + "12.5", C2 + "A" + THORN + "010101" + S1, voce1, InParalleloVoce(2, "A.1", 2).section('\t', 0, 13),
          QString(QChar(4)) + InParalleloVoce(3, "B.1", 1), InParalleloVoce(4, "D.1", 1).section('\t', 0, 9)},
         false,
         false,
         false,
         {}},
        {"chiavi vecchie, anche ricostruite vuote",
         {InParalleloVoce(1, "A.1", 1, "m3", "T1", "vecchia" + S1 + C2 + "RIF"),
          InParalleloVoce(2, "A.1", 1).section('\t', 0, 13), InParalleloVoce(3, "B.1", 1, "m3", "", "z" + S1 + C2),
          InParalleloVoce(4, "C.1", 1, "m3", "T2", "vecchia" + S1 + C2 + "X")},
         false,
         false,
         false,
         {}},
        {"troppe celle", {voce1, troppe.join('\t'), troppe.join('\t')}, false, false, false, {}},
        {"voce senza numero", {voce1, senzaNumero.join('\t'), InParalleloVoce(3, "C.1", 1)}, false, false, false, {}},
        {"a capo spaiato",
         {voce1, InParalleloVoce(2, "B.1", 1).replace("Testo di", "Te\rsto di")},
         false,
         false,
         false,
         {}},
        {"capitoli rinumerati e saltati, corpi, fuori passo",
         {voce1, InParalleloVoce(2, "B.1", 2), InParalleloVoce(3, "C.1", 3, "Acorpo"), InParalleloVoce(4, "D.1", 7),
          InParalleloVoce(5, "E.1", 1, "m3", "CorpiDopera"), InParalleloVoce(6, "F.1", 3, "Acorpo", "T1", "")},
         false,
         true,
         true,
         {0, 1, 0, 2}},
        {"stato d'avanzamento", {voce1, InParalleloVoce(2, "E.1", 1, "m3", "CorpiDopera")}, true, true, false, {}},
        {"solo capitoli", {C2 + "A" + THORN + "010101" + S1}, false, false, false, {}},
        {"vuoto", {}, false, false, false, {}},
        {"voci lunghe su più blocchi", blocchi, false, false, false, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QByteArray byte = Byte(caso.linee);
        LetturaPrezzi l;
        l.percorso = percorso;
        l.sal = caso.sal;
        l.verificaCorrispondenza = caso.verifica;
        l.capitoloCaricato = caso.capitoli;
        l.percorsoComputo = cartella + "/Progetto01";
        const LetturaInParallelo solo = InParalleloLegge(percorso, byte, l, caso.righi, false);
        const LetturaInParallelo prima = InParalleloLegge(percorso, byte, l, caso.righi, true);
        EXPECT_EQ(prima.righe, solo.righe);
        EXPECT_EQ(prima.esito.esiste, solo.esito.esiste);
        EXPECT_EQ(prima.esito.riparato, solo.esito.riparato);
        EXPECT_EQ(prima.esito.danneggiato, solo.esito.danneggiato);
        EXPECT_EQ(prima.esito.fuoriPasso, solo.esito.fuoriPasso);
        EXPECT_EQ(prima.esito.importoExtra, solo.esito.importoExtra);
        EXPECT_EQ(prima.esito.messaggi, solo.esito.messaggi);
        EXPECT_EQ(prima.righi, solo.righi);
        EXPECT_EQ(prima.articolo, solo.articolo);
        EXPECT_EQ(prima.tariffa, solo.tariffa);
        EXPECT_EQ(prima.file, solo.file);
    }

    // The lines made ready are the ones read: a file changed after them is not read again.
    ScriveFileProva(percorso, {voce1});
    LetturaPrezzi l;
    l.percorso = percorso;
    // The order matters: the lines are prepared while the file holds "A.1", and the file is
    // rewritten with "Z.9" before the table is filled.
    l.preparati = PreparaFilePrezzi(TrovaPercorso(percorso), NumeroColonneVoci);
    ScriveFileProva(percorso, {InParalleloVoce(1, "Z.9", 1)});
    TabellaVoci t;
    GestisceFilePrezzi(t, l);
    // Row 0 plus the single item.
    ASSERT_EQ(t.Righe(), 2);
    EXPECT_EQ(t.Cella(1, ColArticolo), "A.1");
}

// A whole open, on other threads and on the calling one: the same rows, items, totals and
// messages, also with a damaged companion.
TEST(PrezziInParallelo, ApertoComeSuUnSoloFilo)
{
    const QString cartella = CartellaLavoro("InParallelo_Vlm");
    const QString percorso = cartella + "/Progetto01";
    QStringList linee = {"01/02/2024" + S1 + "2", "0", "", "0-", "0", T23 + T23 + T23 + T23 + "3Prova"};
    QStringList prezzi{C3 + "0"};
    int numero = 0;
    for (int k = 1; k <= 30; ++k) {
        // The chapter number is padded to two digits: chapter 7 ends in "010107".
        const QString testata = NB + "/" + NB + QStringLiteral("/Capitolo %1").arg(k) + THORN
            + QStringLiteral("0101%1").arg(k, 2, 10, QLatin1Char('0'));
        linee << testata + "\t" + F;
        prezzi << C2 + testata + S1;
        for (int a = 0; a < 40; ++a) {
            ++numero;
            linee << Celle({RigoCodiceProva(numero)});
            for (int m = 0; m < 3; ++m)
                linee << Celle({QStringLiteral("misura %1 %2 ").arg(numero).arg(m) + QString(40, QLatin1Char('m')), F,
                                "2", "3.00", "", "", "=", "6.00"});
        }
        linee << Celle({"", F});
    }
    linee << FINE;
    ScriveFileProva(percorso, linee);
    // The count restarts so that item n of the companion belongs to the n-th code row written in
    // the bill above.
    numero = 0;
    for (int k = 1; k <= 30; ++k) {
        for (int a = 0; a < 40; ++a) {
            ++numero;
            // The remainder makes articles recur: items 1 and 98 are both "A.1". The figures agree
            // with the bill: three measures of 6.00 give 18.00, and at 2.50 that is 45.00.
            QStringList c =
                VoceProva(numero, QStringLiteral("A.%1").arg(numero % 97), "T1", "18.00", "2.50", "45.00", k);
            // Row 0 of a chapter is its title and each item takes four rows, a code and three
            // measures, so the codes stand at 1, 5, 9 and so on up to 157.
            c[ColRigoCodice] = QString::number(1 + a * 4);
            c[ColTesto] = QString(200, QLatin1Char('t')) + QString::number(numero);
            prezzi << c.join('\t');
        }
    }
    // The last item again with one cell too many. The trace below tells the two companions apart
    // by their sizes, 1231 and 1232 lines.
    const QStringList danneggiati = QStringList(prezzi) << prezzi.last() + "\tin più";
    for (const QStringList& companion : {prezzi, danneggiati}) {
        SCOPED_TRACE(companion.size());
        QList<QStringList> messaggi;
        QList<QStringList> righi, voci;
        QList<QList<double>> totali;
        // The single-thread open goes first, so in the lists index 0 is the reference and index 1
        // the parallel open.
        for (const bool inParallelo : {false, true}) {
            ScriveFileProva(percorso + "_Prz", companion);
            QFile file(percorso);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            OpzioniLettura opzioni = OpzioniLetturaFoglio();
            // The view does not own the mapped bytes: the file object must stay alive while they
            // are read, and it is declared before the bill so as to be destroyed after it.
            opzioni.contenuto = QByteArrayView(reinterpret_cast<const char*>(file.map(0, file.size())), file.size());
            opzioni.inParallelo = inParallelo;
            Messaggi m;
            const std::shared_ptr<ComputoAperto> c = ComputoAperto::Carica(percorso, 0, m, opzioni);
            ASSERT_TRUE(c);
            QStringList testi;
            // The kind is put before the text, so equal words shown as a different kind of message
            // count as a difference.
            for (const MessaggioUtente& u : std::as_const(m))
                testi << QString::number(int(u.tipo)) + u.testo;
            messaggi << testi;
            righi << InParalleloRighi(c->Dati().righi);
            QStringList v;
            for (int i = 0; i < c->Voci().Righe(); ++i)
                v << c->Voci().VistaRiga(i).toString();
            voci << v;
            totali << c->Dati().TotaliCapitolo;
        }
        // 30 chapters of 40 items make 1200, plus row 0. Without this check two empty tables would
        // compare as equal.
        EXPECT_GE(voci.at(0).size(), 1201);
        EXPECT_EQ(messaggi.at(1), messaggi.at(0));
        EXPECT_EQ(righi.at(1), righi.at(0));
        EXPECT_EQ(voci.at(1), voci.at(0));
        // The doubles are compared exactly, with no tolerance, so even a rounding difference
        // between the two opens fails.
        EXPECT_EQ(totali.at(1), totali.at(0));
    }
}
