// Internal prices of other works without windows: the buttons a work folder offers, the
// analysis taken from an article, the viewer's RTF, and the reduced-text and incidence lists.

#include "SupportoInterni.h"

#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ListaRidotti.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/ricerca/PrezziAltriLavori.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString ValoreDiVoce(const char* codice, const char* valore)
{
    return QString(Segno::Separatore1) + QString::fromUtf8(codice) + Segno::Separatore2 + QString::fromUtf8(valore);
}

} // namespace

TEST(PrezziAltriLavori, CartellaDiLavoro)
{
    struct Caso {
        const char* percorso;
        bool lavoro;
    };
    const Caso casi[] = {
        {"/home/a/Scuola_Vlm", true},
        {"/home/a/Scuola_vlm/", true},
        {"/home/a/SCUOLA_VLM", true},
        {"/home/a/Scuola_Vlm/Progetto01", false},
        {"/home/a/Vlm", false},
        {"/home/a/Scuola_Vlm.bak", false},
        {"", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CartellaDiLavoro(QString::fromUtf8(c.percorso)), c.lavoro) << c.percorso;
}

TEST(PrezziAltriLavori, ArchivioSenzaArticoli)
{
    struct Caso {
        const char* testo;
        bool vuoto;
    };
    const Caso casi[] = {
        {"", true},
        {"testo senza articoli\n", true},
        {"Art. Pft001 Mc.|0.00/0.00\nL'archivio dei Prezzi Interni è vuoto.\n<>\n", true},
        // A real article priced zero first: the archive is not empty.
        {"Art. Np001 Mq|0.00/0.00\nNullo\n<>\nArt. Np002 Mq|5.00/5.00\nVero\n<>\n", false},
        {"Art. Np001 Mq|5.00/5.00\nVero\n<>\n", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PrezziInterniVuoti(T(c.testo)), c.vuoto) << c.testo;
}

TEST(PrezziAltriLavori, PulsantiDellaCartella)
{
    LavoroInterni f(QStringLiteral("Pulsanti"));
    const QString soloIn1 = CartellaProva() + QStringLiteral("/SoloIn1_Vlm");
    ScriveByteProva(soloIn1 + QStringLiteral("/0_In1"), B("Art. Np001 Mq|5.00/5.00\nVero\n<>\n"));
    const QString esempio = CartellaProva() + QStringLiteral("/Esempio_Vlm");
    ScriveByteProva(esempio + QStringLiteral("/0_in1"), B("Art. Pft001 Mc.|0.00/0.00\nvuoto\n<>\n"));
    ScriveByteProva(esempio + QStringLiteral("/0_IN2"), B("Art. Np101 Mq|5.00/5.00\nImportato\n<>\n"));

    struct Caso {
        QString cartella;
        bool selettore;
        bool interni, interni2;
    };
    const Caso casi[] = {
        {f.lavoro, false, true, true},
        {f.lavoro, true, true, true},
        // In the picker a lone "0_In1" is loaded by choosing its folder: no INTERNI.
        {soloIn1, false, true, false},
        {soloIn1, true, false, false},
        {esempio, false, false, true},
        {esempio, true, false, true},
        {f.programma.cartella, false, false, false},
        {QString(), false, false, false},
    };
    for (const Caso& c : casi) {
        const PulsantiInterni p = StatoPulsantiInterni(c.cartella, c.selettore);
        EXPECT_EQ(p.interni, c.interni) << c.cartella.toStdString() << " " << c.selettore;
        EXPECT_EQ(p.interni2, c.interni2) << c.cartella.toStdString() << " " << c.selettore;
        EXPECT_EQ(p.Didascalia(1), c.interni ? QStringLiteral("INTERNI") : QString());
        EXPECT_EQ(p.Didascalia(2), c.interni2 ? QStringLiteral("Interni.2") : QString());
    }
}

TEST(PrezziAltriLavori, AnalisiDellArticolo)
{
    LavoroInterni f(QStringLiteral("Analisi"));
    // The fixture's analyses are real ones, each its own.
    for (const QString& a : {f.analisiNp001, f.analisiNp101, f.analisiMuro, f.analisiTariffa})
        EXPECT_NE(a, QStringLiteral("NoAnalisi"));
    EXPECT_NE(f.analisiNp001, f.analisiNp101);
    QString testo;
    ASSERT_TRUE(LeggeArchivioLavoro(f.lavoro + QStringLiteral("/0_In1"), testo));
    struct Caso {
        const char* intestazione;
        EsitoAnalisi esito;
        QString analisi;
    };
    const Caso casi[] = {
        {"Art. Np001 Mc|25.50/25.50", EsitoAnalisi::Trovata, f.analisiNp001},
        {"Art. Np002 Kg|3.00/2.70", EsitoAnalisi::SenzaAnalisi, QString()},
        {"Art. Np003 Mq|0.00/0.00", EsitoAnalisi::SenzaAnalisi, QString()},
        {"Art. Np999 Mq|1.00", EsitoAnalisi::SenzaBlocco, QString()},
    };
    for (const Caso& c : casi) {
        QString analisi = QStringLiteral("rimasto");
        EXPECT_EQ(AnalisiArticolo(testo, T(c.intestazione), analisi), c.esito) << c.intestazione;
        EXPECT_EQ(analisi, c.analisi) << c.intestazione;
    }
    // The analysis of the last article, whose block ends the file without a short text.
    ASSERT_TRUE(LeggeArchivioLavoro(f.programma.prezzari + QStringLiteral("/#PerAnalisi/Analisi/Murature"), testo));
    QString analisi;
    EXPECT_EQ(AnalisiArticolo(testo, T("Art. Analisi001 Mq|20.00"), analisi), EsitoAnalisi::Trovata);
    EXPECT_EQ(analisi, f.analisiMuro);
    // An article without any block, followed by one with an analysis: nothing is borrowed.
    const QString due = T("Art. A Mq|1.00\nsenza blocco\nArt. B Mq|2.00\ncon analisi\n<Manodopera=1% Sicurezza=1%\n")
        + f.analisiMuro + T(">\n");
    EXPECT_EQ(AnalisiArticolo(due, T("Art. A Mq|1.00"), analisi), EsitoAnalisi::SenzaBlocco);
    EXPECT_TRUE(analisi.isEmpty());
    // An analysis whose parts added up to nothing is stored as its mark: nothing to copy.
    const QString nulla = T("Art. C Mq|1.00\nnulla\n<Manodopera=1% Sicurezza=1%\nNoAnalisi>\n");
    EXPECT_EQ(AnalisiArticolo(nulla, T("Art. C Mq|1.00"), analisi), EsitoAnalisi::SenzaAnalisi);
    EXPECT_TRUE(analisi.isEmpty());
}

TEST(PrezziAltriLavori, ArchivioVecchioMaiPerso)
{
    LavoroInterni f(QStringLiteral("Vecchio"));
    const QByteArray in1 = LeggeByteProva(f.lavoro + QStringLiteral("/0_In1"));
    const QByteArray ine = LeggeByteProva(f.lavoro + QStringLiteral("/0_InE"));
    // "0_In1" present: the older archive is kept aside, the current one untouched.
    ASSERT_TRUE(AggiornaArchivioInterni(f.lavoro));
    EXPECT_EQ(LeggeByteProva(f.lavoro + QStringLiteral("/0_In1")), in1);
    EXPECT_EQ(LeggeByteProva(f.lavoro + QStringLiteral("/0_InE.bak")), ine);
    EXPECT_FALSE(QFile::exists(f.lavoro + QStringLiteral("/0_InE")));
    // "0_In1" missing: the older archive takes its name.
    const QByteArray vecchio = LeggeByteProva(f.vecchio + QStringLiteral("/0_Ine"));
    ASSERT_TRUE(AggiornaArchivioInterni(f.vecchio));
    EXPECT_EQ(LeggeByteProva(f.vecchio + QStringLiteral("/0_In1")), vecchio);
    EXPECT_FALSE(QFile::exists(f.vecchio + QStringLiteral("/0_Ine")));
    EXPECT_TRUE(StatoPulsantiInterni(f.vecchio, false).interni);
}

TEST(PrezziAltriLavori, VisoreDellArchivio)
{
    // A plain archive becomes RTF that reads back to the same text, accents and marks kept.
    const QString testo = T("Art. Np001 Mq|12.50/11.00\nPiù {graffe} e \\barre\\\n<Manodopera=1% Sicurezza=1%>\n");
    const QByteArray rtf = RtfVisore(ACp1252(testo));
    ASSERT_TRUE(EDocumentoRtf(rtf));
    const EsitoRtf letto = RtfInTesto(rtf);
    EXPECT_EQ(letto.testo.trimmed(), testo.trimmed());
    // An RTF archive is shown as it is.
    const QByteArray gia = "{\\rtf1\\ansi Art. X Mq\\'a81.00\\par}";
    EXPECT_EQ(RtfVisore(gia), gia);

    const QString titolo = TitoloVisore(TestiInterni::IntestazioneInterni(QStringLiteral("/l/Scuola_Vlm")));
    EXPECT_TRUE(titolo.startsWith(QStringLiteral("PREZZI INTERNI di: </l/Scuola_Vlm>\r\nGli articoli elencati")));
    EXPECT_TRUE(titolo.endsWith(QStringLiteral("\"Copia Articoli da Altri\". ESC o Clic su OK per chiudere")));
    EXPECT_EQ(TestiInterni::IntestazioneInterni2(QStringLiteral("/l/S_Vlm")),
              QStringLiteral("2\u00b0 Archivio di Prezzi Interni di: </l/S_Vlm>"));
}

TEST(PrezziAltriLavori, SorgentiDelSelettore)
{
    LavoroInterni f(QStringLiteral("Sorgenti"));
    Messaggi messaggi;
    ASSERT_TRUE(CaricaPrezzari(messaggi));
    // The folder is spelt "#PerAnalisi" on disk: found all the same.
    EXPECT_EQ(ElencoArchiviAnalisi(), (QStringList{QStringLiteral("Archivio"), QStringLiteral("Murature")}));
    EXPECT_EQ(ElencoTariffeUtente(), QStringList{QString::fromUtf8("§Prova")});
}

TEST(ListaRidotti, TestiRidotti)
{
    // A three-line text gives three rows, the code on the first; empty lines skipped; a code
    // that extends another ("A1", "A10") never splits its lines.
    const QString testo = ValoreDiVoce("A10", "Decimo") + QStringLiteral("\r\n") + ValoreDiVoce("A1", "Prima riga")
        + QStringLiteral("\r\nSeconda riga\r\n\r\nTerza riga\r\n") + ValoreDiVoce("B.01", "Altro");
    const QList<RigaRidotti> righe = LeggeListaRidotti(testo, false);
    struct Atteso {
        const char *chiave, *codice, *valore;
    };
    const Atteso attesi[] = {
        {"A100001", "A1", "Prima riga"}, {"A100002", "", "Seconda riga"}, {"A100003", "", "Terza riga"},
        {"A1000001", "A10", "Decimo"},   {"B.0100001", "B.01", "Altro"},
    };
    ASSERT_EQ(righe.size(), std::size(attesi));
    for (int i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].chiave, QString::fromUtf8(attesi[i].chiave)) << i;
        EXPECT_EQ(righe[i].codice, QString::fromUtf8(attesi[i].codice)) << i;
        EXPECT_EQ(righe[i].valore, QString::fromUtf8(attesi[i].valore)) << i;
        EXPECT_TRUE(righe[i].sicurezza.isEmpty());
    }
    EXPECT_EQ(righe[2].Codice(), QStringLiteral("A1"));
    EXPECT_EQ(righe[3].Codice(), QStringLiteral("A10"));
    // Lines before the first entry belong to none.
    EXPECT_TRUE(LeggeListaRidotti(QStringLiteral("orfana\r\n"), false).isEmpty());
}

TEST(ListaRidotti, Incidenze)
{
    const QString testo = ValoreDiVoce("E.02", "5.5/0") + QStringLiteral("\r\n") + ValoreDiVoce("e.01", "10/2")
        + QStringLiteral("\r\n") + ValoreDiVoce("E.03", "12.5/") + QStringLiteral("\r\n") + ValoreDiVoce("E.04", "/3");
    const QList<RigaRidotti> righe = LeggeListaRidotti(testo, true);
    struct Atteso {
        const char *codice, *manodopera, *sicurezza;
    };
    const Atteso attesi[] = {{"e.01", "10", "2"}, {"E.02", "5.5", "0"}, {"E.03", "12.5", ""}, {"E.04", "", "3"}};
    ASSERT_EQ(righe.size(), std::size(attesi));
    for (int i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].codice, QString::fromUtf8(attesi[i].codice)) << i;
        EXPECT_EQ(righe[i].valore, QString::fromUtf8(attesi[i].manodopera)) << i;
        EXPECT_EQ(righe[i].sicurezza, QString::fromUtf8(attesi[i].sicurezza)) << i;
    }
}
