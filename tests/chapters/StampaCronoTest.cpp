// The schedule documents: the layout of their tables, sound RTF, and LibreOffice Writer (run
// headless with a profile of its own) opening each of them with its texts, amounts, picture and
// the pages the writer counted.

#include "chapters/Cronoprogramma.h"
#include "chapters/StampaCrono.h"
#include "core/Vocabolario.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/ControlloRtf.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A schedule of mesi months in parti parts with n activities, each marked in a run that moves
// along, with amounts that do not divide evenly.
GrigliaRaggruppamento CronoStampa(int mesi, int parti, int attivita)
{
    GrigliaRaggruppamento g;
    g.MesiCrono = mesi;
    g.PartiMese = parti;
    for (int a = 0; a < attivita; ++a) {
        // Braces and backslash are control characters in RTF, so a writer that left these names
        // unescaped would break the document.
        g.AggiungeRiga(a == 0 ? QString(Parola::AllestimentoCantiere)
                              : QStringLiteral("Lavorazione {%1} di prova \\ lotto").arg(a));
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi, QStringLiteral("%1.234,5%2").arg(a + 1).arg(a % 10));
        // The start moves three periods per activity and wraps round at the end of the schedule.
        // The run lasts 4 to 8 periods, cut at the last one: activity 1 marks periods 3 to 7,
        // counted from 0.
        const int inizio = (a * 3) % g.Periodi();
        for (int k = inizio; k < std::min(g.Periodi(), inizio + 4 + a % 5); ++k)
            g.ImpostaCella(g.Righe(), ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
        // A second interval for every other activity, with an imposed share on every fourth.
        if (a % 2 == 1 && inizio + 10 < g.Periodi()) {
            // The first run reaches at most inizio + 7, so at least two blank periods keep this
            // interval apart from it. For activity 1 it begins at period 13 with 25 in place of X;
            // activity 3 gets a plain X where the schedule is long enough.
            g.ImpostaCella(g.Righe(), ColonnaGruppo::PrimoPeriodo + inizio + 10,
                           a % 4 == 1 ? QStringLiteral("25") : QStringLiteral("X"));
            g.ImpostaCella(g.Righe(), ColonnaGruppo::PrimoPeriodo + inizio + 11, QStringLiteral("X"));
        }
        // The intervals are written once all the marks of the row are in place; the other grids
        // built in these tests follow the same order.
        ScriveIntervalli(g, g.Righe());
        g.ImpostaLavoratori(g.Righe(), QString::number(a % 4 + 1));
    }
    return g;
}

DatiStampaCrono DatiDocumento(const GrigliaRaggruppamento& g)
{
    // The data holds the address of the grid, not a copy, so the grid must outlive the value
    // returned here.
    DatiStampaCrono d;
    d.griglia = &g;
    d.lavoro.Lavori = QStringLiteral("Nuova scuola {media} \\ lotto 2");
    d.computoAperto = true;
    return d;
}

// The months of each table, from the heading rows (a heading repeated at the top of a page is
// the same table).
QList<QList<int>> MesiDelleTabelle(const QByteArray& rtf)
{
    // The expression looks for the RTF escape \'b0, the degree sign in the Western code page, so a
    // blank followed by 3\'b0 Mese gives month 3.
    static const QRegularExpression mese(QStringLiteral(" (\\d+)\\\\'b0 Mese"));
    QList<QList<int>> tabelle;
    // \row ends a table row, so a piece holds at most one row, and pieces without the description
    // heading are skipped. The search text stops before the accented letter, which RTF can write
    // as an escape.
    for (const QString& riga : QString::fromLatin1(rtf).split(QStringLiteral("\\row"))) {
        if (!riga.contains(QStringLiteral("Descrizione Attivit")))
            continue;
        QList<int> mesi;
        for (const QRegularExpressionMatch& m : mese.globalMatch(riga))
            mesi << m.captured(1).toInt();
        if (tabelle.isEmpty() || tabelle.last() != mesi)
            tabelle << mesi;
    }
    return tabelle;
}

int Conta(const QByteArray& rtf, const QString& testo)
{
    return int(QString::fromLatin1(rtf).count(testo));
}

// Runs of blanks as one blank: the word processor writes a run of blanks in the text it exports
// with narrow spaces between them.
QString SpaziUnici(QString t)
{
    // Separator_Space covers the no-break and narrow spaces as well as the ordinary one, but not
    // tabs or line breaks, so the line structure of a text survives.
    for (QChar& c : t)
        if (c.category() == QChar::Separator_Space)
            c = QLatin1Char(' ');
    static const QRegularExpression spazi(QStringLiteral(" +"));
    return t.replace(spazi, QStringLiteral(" "));
}

} // namespace

TEST(StampaCrono, TabelleSecondoLePartiDelMese)
{
    const struct {
        TipoStampaCrono tipo;
        int parti, mesi, bordo, periodo, testo;
    } casi[] = {
        {TipoStampaCrono::Barre, 5, 10, 4200, 212, 20},
        {TipoStampaCrono::Barre, 6, 8, 4200, 212, 20},
        {TipoStampaCrono::Barre, 13, 4, 4200, 212, 20},
        {TipoStampaCrono::Barre, 16, 2, 4200, 177, 20},
        {TipoStampaCrono::Barre, 30, 2, 4200, 177, 20},
        {TipoStampaCrono::Importi, 5, 2, 4000, 1000, 16},
        {TipoStampaCrono::Importi, 10, 1, 3500, 1000, 16},
        // Wider than the printable landscape width at the listed widths: the periods share
        // what the description leaves.
        {TipoStampaCrono::Importi, 12, 1, 3500, 986, 16},
        {TipoStampaCrono::Importi, 20, 1, 3000, 617, 16},
        {TipoStampaCrono::Importi, 30, 1, 2500, 428, 16},
    };
    for (const auto& c : casi) {
        const ImpaginazioneCrono i = ImpaginazioneTabelle(c.tipo, c.parti);
        EXPECT_EQ(i.mesiPerTabella, c.mesi) << c.parti;
        EXPECT_EQ(i.bordoDescrizione, c.bordo) << c.parti;
        EXPECT_EQ(i.larghezzaPeriodo, c.periodo) << c.parti;
        EXPECT_EQ(i.dimensioneTesto, c.testo);
        // The full table must fit the page: 13 parts of bars take 4200 + 4 × 13 × 212 = 15224, and
        // 20 parts of amounts take 3000 + 20 × 617 = 15340. At 1000 a period those 20 would need
        // 23000.
        EXPECT_LE(i.bordoDescrizione + i.mesiPerTabella * c.parti * i.larghezzaPeriodo, LarghezzaStampabileOrizzontale);
    }
}

TEST(StampaCrono, DodiciMesiInTabelleDiDieciEDueODiDue)
{
    const GrigliaRaggruppamento g = CronoStampa(12, 5, 4);
    const DatiStampaCrono d = DatiDocumento(g);
    // At five parts a month the bar layout takes ten months a table and the amounts layout two, so
    // twelve months leave a short last table of bars but six full tables of amounts.
    const QList<QList<int>> barre = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12}};
    const QList<QList<int>> importi = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
    for (const auto& [tipo, attese] :
         {std::pair{TipoStampaCrono::Barre, barre}, std::pair{TipoStampaCrono::Importi, importi}}) {
        RtfScrittore f;
        int pagine = 0;
        Messaggi messaggi;
        ASSERT_TRUE(ScriveDocumentoCrono(f, tipo, d, pagine, messaggi));
        EXPECT_EQ(VerificaRtf(f.Dati()), QString());
        EXPECT_EQ(MesiDelleTabelle(f.Dati()), attese);
        EXPECT_EQ(Conta(f.Dati(), QStringLiteral("\\lndscpsxn")), 1);
        EXPECT_EQ(Conta(f.Dati(), QStringLiteral("Nuova scuola \\{media\\} \\\\ lotto 2")), 1);
    }
    // Sixteen parts: period cells of 177 twips, two months a table.
    const GrigliaRaggruppamento s = CronoStampa(3, 16, 2);
    RtfScrittore f;
    int pagine = 0;
    Messaggi messaggi;
    ASSERT_TRUE(ScriveDocumentoCrono(f, TipoStampaCrono::Barre, DatiDocumento(s), pagine, messaggi));
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("Descrizione Attivit")), 2);
    // 4200 + 177 = 4377 is the right edge of the first period cell, expected once for each of the
    // two activities in each of the two tables that three months make.
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("\\cellx%1").arg(4200 + 177)), 2 * 2);
}

TEST(StampaCrono, DocumentiRifiutatiSenzaDati)
{
    GrigliaRaggruppamento g = CronoStampa(2, 5, 2);
    for (int r = 1; r <= g.Righe(); ++r)
        g.ImpostaCella(r, ColonnaGruppo::Importi, QString());
    RtfScrittore f;
    int pagine = 0;
    Messaggi messaggi;
    EXPECT_FALSE(ScriveDocumentoCrono(f, TipoStampaCrono::Grafico, DatiDocumento(g), pagine, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("Impossibile eseguire il grafico per mancanza di importi"));
    g.ImpostaCella(1, ColonnaGruppo::Dati, QStringLiteral("100,00004099"));
    // The list is emptied so that the count of 1 belongs to the second refusal alone. The amounts
    // are still blank here, yet the report is refused with a message of its own.
    messaggi.clear();
    RtfScrittore r;
    EXPECT_FALSE(ScriveDocumentoCrono(r, TipoStampaCrono::Resoconto, DatiDocumento(g), pagine, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, MessaggioErroreResoconto());
}

TEST(StampaCrono, QuattroDocumentiApertiDaLibreOffice)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    // percorso and pagine have defaults because the list below gives values only for the first
    // four members; the printing loop fills them in and the checks after the conversion read them.
    struct Documento {
        QString nome;
        TipoStampaCrono tipo;
        const GrigliaRaggruppamento* griglia;
        QStringList attesi;
        QString percorso = QString();
        int pagine = 0;
    };
    // A small schedule (one page each) and a long one (pages the writer breaks).
    GrigliaRaggruppamento piccolo;
    piccolo.MesiCrono = 2;
    piccolo.PartiMese = 5;
    piccolo.AggiungeRiga(QStringLiteral("Scavi"));
    piccolo.ImpostaCella(1, ColonnaGruppo::Importi, QStringLiteral("1.000,00"));
    // Two runs of four periods, with period 4 left blank between them. A month of 30 days in 5
    // parts makes 6 days a period, so each interval lasts 24 days and takes half of the 1.000,00,
    // which is 125,00 a period.
    for (int k : {0, 1, 2, 3, 5, 6, 7, 8})
        piccolo.ImpostaCella(1, ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
    ScriveIntervalli(piccolo, 1);
    // Three workers for 48 days give the 144.00 expected in the report.
    piccolo.lavoratori = {QStringLiteral("3")};
    const GrigliaRaggruppamento lungo = CronoStampa(12, 5, 45);
    const QString lavori = QStringLiteral("Lavori di Nuova scuola {media} \\ lotto 2");
    // The order counts: the page checks below take entries 0, 3, 4 and 5 by position, and the last
    // entry has its expected text replaced.
    QList<Documento> documenti = {
        {QStringLiteral("Barre"),
         TipoStampaCrono::Barre,
         &piccolo,
         {QStringLiteral("CRONO PROGRAMMA A BARRE"), lavori, QStringLiteral("Scavi (1.000,00)"),
          QStringLiteral("1° Mese"), QStringLiteral("2° Mese"), QStringLiteral("X"),
          QStringLiteral("N.B.: Il Mese è inteso come unità temporale composta di giorni 30 consecutivi")}},
        {QStringLiteral("Importi"),
         TipoStampaCrono::Importi,
         &piccolo,
         {QStringLiteral("CRONO PROGRAMMA CON VISUALIZZAZIONE DEGLI IMPORTI PER SCANSIONI UNITARIE"),
          QStringLiteral("125,00"), QStringLiteral("T O T A L I   P A R Z I A L I ()"),
          QStringLiteral("T O T A L I    P R O G R E S S I V I ()"), QStringLiteral("1.000,00")}},
        {QStringLiteral("Resoconto"),
         TipoStampaCrono::Resoconto,
         &piccolo,
         {QStringLiteral("RESOCONTO CRONOPROGRAMMA e UOMINI GIORNO"), QStringLiteral("DESCRIZIONE DELL'ATTIVITÀ"),
          QStringLiteral("Uomini Giorni"), QStringLiteral("1° intervallo: giorni 24, 50,00%, Importo 500,00"),
          QStringLiteral("2° intervallo: giorni 24, 50,00%, Importo 500,00"), QStringLiteral("144.00"),
          QStringLiteral("TOTALE  Giorni / Uomini Giorno")}},
        {QStringLiteral("Grafico"),
         TipoStampaCrono::Grafico,
         &piccolo,
         {QStringLiteral("RAPPRESENTAZIONE GRAFICA DELL'ANDAMENTO FINANZIARIO DEL LAVORO COME DA CRONOPROGRAMMA."),
          lavori}},
        {QStringLiteral("BarreLungo"), TipoStampaCrono::Barre, &lungo, {QStringLiteral("12° Mese")}},
        {QStringLiteral("ImportiLungo"),
         TipoStampaCrono::Importi,
         &lungo,
         {QStringLiteral("T O T A L I    P R O G R E S S I V I")}},
        {QStringLiteral("ResocontoLungo"), TipoStampaCrono::Resoconto, &lungo, {QStringLiteral("45° intervallo")}},
    };
    // CronoStampa numbers its activities from 0, so 44 is the last of the 45: finding it shows
    // that the report reached the end of the schedule. It also sends braces and a backslash
    // through the conversion.
    documenti.last().attesi = {QStringLiteral("Lavorazione {44} di prova \\ lotto")};
    QStringList percorsi;
    for (Documento& d : documenti) {
        QString temporaneo;
        Messaggi messaggi;
        ASSERT_TRUE(StampaCrono(d.tipo, DatiDocumento(*d.griglia), temporaneo, d.pagine, messaggi))
            << d.nome.toStdString();
        EXPECT_TRUE(messaggi.isEmpty());
        d.percorso = CartellaProva() + QStringLiteral("/documenti-crono/") + d.nome + QStringLiteral(".rtf");
        QDir().mkpath(CartellaProva() + QStringLiteral("/documenti-crono"));
        // QFile::copy does not overwrite, so a document left by an earlier run would make the copy
        // fail.
        QFile::remove(d.percorso);
        ASSERT_TRUE(QFile::copy(temporaneo, d.percorso));
        QByteArray byte;
        LeggeFileByte(d.percorso, byte);
        EXPECT_EQ(VerificaRtf(byte), QString()) << d.nome.toStdString();
        percorsi << d.percorso;
    }
    EXPECT_EQ(documenti[0].pagine, 1);
    EXPECT_EQ(documenti[3].pagine, 1);
    EXPECT_GT(documenti[4].pagine, 1);
    // The long schedule takes two tables of bars but six of amounts, hence more pages.
    EXPECT_GT(documenti[5].pagine, documenti[4].pagine);
    const QString uscita = CartellaProva() + QStringLiteral("/convertiti-crono");
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("pdf"), uscita));
    for (const Documento& d : documenti) {
        const QString testo = TestoConvertito(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".txt"));
        ASSERT_FALSE(testo.isEmpty()) << d.nome.toStdString() << " non convertito";
        for (const QString& atteso : d.attesi)
            EXPECT_TRUE(testo.contains(SpaziUnici(atteso)))
                << d.nome.toStdString() << ": manca «" << atteso.toStdString() << "»";
        QByteArray pdf;
        LeggeFileByte(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".pdf"), pdf);
        const QString p = QString::fromLatin1(pdf);
        // The lookahead keeps the /Pages tree nodes out of the count, which leaves the page
        // objects themselves. Their number must equal the pages that StampaCrono reported.
        EXPECT_EQ(p.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s])"))), d.pagine)
            << d.nome.toStdString();
        const bool orizzontale = d.tipo == TipoStampaCrono::Barre || d.tipo == TipoStampaCrono::Importi;
        // PDF sizes are in points and an A4 sheet is about 595 by 842, so a box whose width begins
        // with 841 is a landscape page.
        EXPECT_EQ(p.contains(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 841"))), orizzontale)
            << d.nome.toStdString();
        EXPECT_EQ(p.contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))),
                  d.tipo == TipoStampaCrono::Grafico)
            << d.nome.toStdString();
    }
    // Without the variable nothing is copied. The RTF files come from their own folder, with the
    // four characters of .rtf cut off before the extension is added back; the other two kinds come
    // from the conversion folder.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const Documento& d : documenti)
            for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt"), QStringLiteral(".rtf")})
                QFile::copy((e == QStringLiteral(".rtf") ? d.percorso.chopped(4) : uscita + QLatin1Char('/') + d.nome)
                                + e,
                            copia + QLatin1Char('/') + d.nome + e);
}

TEST(StampaCrono, ResocontoSenzaRigheDIntervalloESenzaComputo)
{
    // One activity with a single interval, one with two.
    GrigliaRaggruppamento g;
    g.MesiCrono = 1;
    g.PartiMese = 5;
    // Five characters for the five periods of the month: the first activity has one run, the
    // second has period 0 and then periods 3 and 4.
    for (const char* segni : {"XXX..", "X..XX"}) {
        g.AggiungeRiga(QStringLiteral("Attività %1").arg(g.Righe() + 1));
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi, QStringLiteral("300,00"));
        for (int k = 0; k < 5; ++k)
            if (segni[k] == 'X')
                g.ImpostaCella(g.Righe(), ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
        ScriveIntervalli(g, g.Righe());
    }
    DatiStampaCrono d = DatiDocumento(g);
    d.computoAperto = false; // the works title of a work is not printed without a bill
    RtfScrittore f;
    int pagine = 0;
    Messaggi messaggi;
    ASSERT_TRUE(ScriveDocumentoCrono(f, TipoStampaCrono::Resoconto, d, pagine, messaggi));
    EXPECT_EQ(VerificaRtf(f.Dati()), QString());
    EXPECT_EQ(pagine, 1);
    // A lone interval gets no line of its own, so the first activity adds nothing to this count.
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("\\'b0 intervallo")), 2); // the second activity's two
    // The first run covers one marked period of three: 6 days and 33,33%. The amount agrees with
    // the rounded share, 300,00 × 0,3333 = 99,99, and not with an exact third, 100,00.
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("1\\'b0 intervallo: giorni 6, 33,33%, Importo 99,99")), 1);
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("Lavori di }{\\b\\f1\\fs24 }")), 1);
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("Nuova scuola")), 0);
    EXPECT_EQ(Conta(f.Dati(), QStringLiteral("\\pgwsxn11907\\pghsxn16840")), 1);
}
