// The general-data window driven offscreen: the general data of a small work filled in and
// saved, then the certificates of its three statements computed and printed through the window,
// each statement's bill saved with its header lines, and the list read back.

#include "accounting/CatenaCertificati.h"
#include "accounting/DatiGenerali.h"
#include "accounting/TotaliMotore.h"
#include "accounting/finestre/frmDGL.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/Importi.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/SalPrecedenti.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString FoglioCf(Segno::Foglio);

// A bill of one chapter and one article of price 100, with its measured quantity.
void ComputoCertificato(const QString& percorso, const QString& riga1, double quantita, const QString& riga5)
{
    // The same heading text goes into the bill's rows and into the "_Prz" file, so it is built
    // once and the two cannot differ.
    const QString testata = QString(Segno::SeparatoreTitolo) + QStringLiteral("/") + Segno::SeparatoreTitolo
        + QStringLiteral("/Opere murarie") + Segno::FineTitolo + QStringLiteral("010101");
    const QString q = QString::number(quantita, 'f', 2);
    // The first five entries are the header lines. The fourth is quantity times the price of 100
    // followed by "-": 600 gives "60000-", and the 15 digits of precision keep it from turning
    // into exponent form.
    const QStringList righe = {
        riga1,
        QStringLiteral("0"),
        QString(),
        QString::number(quantita * 100, 'g', 15) + QStringLiteral("-"),
        riga5,
        QString(4, Segno::Titolo) + QStringLiteral("3Scuola"),
        testata + QStringLiteral("\t") + FoglioCf,
        QStringLiteral("1").leftJustified(30) + Segno::Marcatore + QStringLiteral("\t\t\t\t\t\t\t"),
        QStringLiteral("Muratura\t") + FoglioCf + QStringLiteral("\t\t") + q + QStringLiteral("\t\t\t=\t") + q,
        QStringLiteral("\t") + FoglioCf + QStringLiteral("\t\t\t\t\t\t"),
        QString(Segno::FineComputo)};
    ScriveFileProva(percorso, righe);
    // Created at full width with empty strings, so columns left unset still produce their tabs
    // when joined and the filled ones keep their positions.
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QStringLiteral("   1");
    c[ColArticolo] = QStringLiteral("A.1");
    c[ColTariffa] = QStringLiteral("Regione2024");
    c[ColCapitolo] = QStringLiteral("1");
    c[ColRigoCodice] = QStringLiteral("1");
    c[ColUnita] = QStringLiteral("m3");
    c[ColQuantita] = q;
    c[ColPrezzoTariffa] = QStringLiteral("100");
    c[ColTesto] = QStringLiteral("Muratura in mattoni");
    // The key repeats the tariff and article columns set above; change them together.
    c[ColChiave] = QStringLiteral("Regione2024A.1") + Segno::Separatore2;
    ScriveFileProva(
        percorso + QStringLiteral("_Prz"),
        {QString(Segno::ImportoExtra), QString(Segno::Separatore2) + testata + Segno::Separatore1, c.join('\t')});
}

// Builds a work with one project and three statements and returns its folder. The folder is
// deleted first, because the tests rewrite the header lines and a second run must start from
// uncertified statements.
QString LavoroCertificati()
{
    const QString cartella = CartellaProva() + QStringLiteral("/certificati/Scuola_Vlm");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    ComputoCertificato(cartella + QStringLiteral("/Progetto01"),
                       QStringLiteral("01/02/2024") + Segno::Separatore1 + "2", 600, QStringLiteral("0"));
    // Quantities of each statement alone, not to date. At price 100 they add 10.000, 5.000 and
    // 3.000, which is where the works to date of 10.000, 15.000 and 18.000 expected below come
    // from.
    const double quantita[3] = {100, 50, 30};
    for (int n = 1; n <= 3; ++n)
        ComputoCertificato(cartella + QStringLiteral("/SAL_0%1").arg(n),
                           QStringLiteral("Copiato da Sal") + Segno::Separatore1 + QStringLiteral("2"), quantita[n - 1],
                           QStringLiteral("0/Progetto01"));
    return cartella;
}

// Finds a control by its object name, index in brackets included. It uses EXPECT because ASSERT
// cannot be used in a function that returns a value; a missing control is reported by name and
// comes back as null.
template <typename T>
T* Controllo(QDialog& d, const QString& nome)
{
    T* c = d.findChild<T*>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
}

// A missing label yields an empty string, which would match the empty previous payments expected
// on statement 1; the failure is still recorded by Controllo.
QString Testo(QDialog& d, const QString& nome)
{
    QLabel* l = Controllo<QLabel>(d, nome);
    return l ? l->text() : QString();
}

// One statement opened in slot 1 as the worksheet would hold it.
struct SalAperto {
    // Declared before the engine that is built on it, so it is destroyed after it.
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
    QString percorso;

    explicit SalAperto(const QString& p)
        : percorso(p)
    {
        // The global state of slot 1 is set first, then the earlier statements are read, then the
        // bill is loaded; the engine comes last because it takes the loaded sheet, the slot's item
        // table and a context drawn from that state.
        SlotCorrente = 1;
        PercorsoCorrente = percorso;
        SalCorrente = NumeroSal(percorso);
        ImpostaDidascaliaComputo(1, percorso);
        LeggeSalPrecedenti(percorso, 1);
        QStringList messaggi;
        EXPECT_TRUE(CaricaComputo(foglio, 1, percorso, messaggi)) << messaggi.join('\n').toStdString();
        motore = std::make_unique<MotoreComputo>(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore->CalcolaTotaliApertura();
    }

    // The callbacks capture this object, so it must stay alive and in place for as long as the
    // window may call them; the test keeps it on the stack around the call.
    CollegamentiDGL Collegamenti()
    {
        CollegamentiDGL c;
        c.totali = [this] { return TotaliCertificatoDalMotore(*motore); };
        c.computoModificato = [] { return false; };
        // Puts the two header lines handed over by the window into the open sheet and saves to the
        // path it was loaded from, so the next statement opened finds them on disk.
        c.salvaSal = [this](const QString& rigaSal, const QString& rigaOneri, QString& errore) {
            foglio.testata.RigaSal = rigaSal;
            foglio.testata.RigaOneriSal = rigaOneri;
            return SalvaComputo(foglio, 1, percorso, &errore);
        };
        return c;
    }
};

} // namespace

// Runs in order: the contract is saved first, then the three certificates are made from the first
// to the last, since each deducts the ones before it. The list read from disk at the end checks
// what was really written.
TEST(CertificatiFinestra, DatiGeneraliETreCertificati)
{
    const QString cartella = LavoroCertificati();
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;

    // The general data: authority, works, a rebate of 10 %, a contract of 180 days.
    ContestoDGL generale;
    generale.cartella = cartella;
    generale.computo = QStringLiteral("Progetto01");
    SlotCorrente = 1;
    PercorsoCorrente = cartella + QStringLiteral("/Progetto01");
    // The statements exist already: assigning a rebate now asks, and the answer is Yes.
    Prova().risposte << QMessageBox::Yes;
    // The handler is queued here and runs when MostraDatiGenerali opens its dialog below, so the
    // answer and the handler must both be in place before that call.
    Prova().dialoghi << [](QDialog& d) {
        d.show();
        Controllo<QLineEdit>(d, QStringLiteral("txtEnte(0)"))->setText(QStringLiteral("Comune di Roccabianca"));
        Controllo<QLineEdit>(d, QStringLiteral("Text1(0)"))->setText(QStringLiteral("Scuola \"G. Verdi\""));
        Controllo<QRadioButton>(d, QStringLiteral("Option2(0)"))->click();
        Controllo<QLineEdit>(d, QStringLiteral("txtEdit(3)"))->setText(QStringLiteral("10"));
        Controllo<QLineEdit>(d, QStringLiteral("txtGiorni(0)"))->setText(QStringLiteral("100"));
        // Checked before the OK click, while the typed values are still unsaved.
        EXPECT_TRUE(ModificheDaSalvare(&d));
        Controllo<QPushButton>(d, QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
    EXPECT_EQ(MostraDatiGenerali(nullptr, generale, {}), EsitoDGL::Nessuno);
    // ASSERT, because the next line reads the first message and needs it to exist.
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi.at(0).testo.contains(QStringLiteral("con Ribasso Nullo")));
    DatiGeneraliLavoro letto;
    ASSERT_TRUE(LeggeFileDatiGenerali(cartella, letto));
    // A rebate typed as "10" is kept as a negative percentage with three decimals; the headless
    // test below passes it in this same form.
    EXPECT_EQ(letto.RibassoContratto, QStringLiteral("-10.000"));
    EXPECT_EQ(letto.Gara, TipoGara::MassimoRibasso);
    EXPECT_EQ(letto.Ente[0], QStringLiteral("Comune di Roccabianca"));
    EXPECT_EQ(letto.Lavori[0], QStringLiteral("Scuola \"G. Verdi\""));
    // The contract held in memory must follow the saved file, not just the file itself.
    EXPECT_EQ(ContrattoLavoro.Gara, TipoGara::MassimoRibasso);

    // Works to date 10.000, 15.000, 18.000; rebate 10 % on all of it; one twentieth retained
    // (ticked on the first certificate and kept in the record).
    struct Atteso {
        const char* lordo;
        const char* ribasso;
        const char* netto;
        const char* ventesimo;
        const char* acconti;
        const char* certificato;
    };
    // Statement 2 by hand: 15.000 less 10 % is 13.500; a twentieth of that is 675; 13.500 - 675 -
    // 8.550 already certified leaves 4.275. Statement 3 deducts 8.550 + 4.275 = 12.825, so 16.200
    // - 810 - 12.825 leaves 2.565.
    const Atteso attesi[3] = {{"10.000,00", "-1.000,00", "9.000,00", "450,00", "", "8.550,00"},
                              {"15.000,00", "-1.500,00", "13.500,00", "675,00", "8.550,00", "4.275,00"},
                              {"18.000,00", "-1.800,00", "16.200,00", "810,00", "12.825,00", "2.565,00"}};
    const QString date[3] = {QStringLiteral("15/03/2024"), QStringLiteral("15/06/2024"), QStringLiteral("15/09/2024")};
    for (int n = 1; n <= 3; ++n) {
        SalAperto sal(cartella + QStringLiteral("/SAL_0%1").arg(n));
        ContestoDGL contesto;
        contesto.modo = ModoDGL::Certificato;
        contesto.cartella = cartella;
        contesto.computo = QStringLiteral("SAL_0%1").arg(n);
        contesto.sal = n;
        contesto.dataSal = date[n - 1];
        const Atteso a = attesi[n - 1];
        // Capturing the expected figures by reference works because the handler runs within this
        // same turn of the loop.
        Prova().dialoghi << [&a, n](QDialog& d) {
            d.show();
            // A click toggles the box, so repeating it on statements 2 and 3 would clear the
            // retention; their expected twentieths prove it was kept.
            if (n == 1)
                Controllo<QCheckBox>(d, QStringLiteral("Check2"))->click();
            EXPECT_EQ(Testo(d, QStringLiteral("txtTotLordo")), QString::fromUtf8(a.lordo)) << n;
            EXPECT_EQ(Testo(d, QStringLiteral("TxtRibasso")), QString::fromUtf8(a.ribasso)) << n;
            EXPECT_EQ(Testo(d, QStringLiteral("txtTotNetto")), QString::fromUtf8(a.netto)) << n;
            EXPECT_EQ(Testo(d, QStringLiteral("txtVentesimo")), QString::fromUtf8(a.ventesimo)) << n;
            EXPECT_EQ(Testo(d, QStringLiteral("dglImporti(9)")), QString::fromUtf8(a.acconti)) << n;
            EXPECT_EQ(Testo(d, QStringLiteral("txtTonda")), QString::fromUtf8(a.certificato)) << n;
            Controllo<QPushButton>(d, QStringLiteral("cmdOK(3)"))->click();
            return d.result();
        };
        RisultatoCertificato risultato;
        EXPECT_EQ(MostraDatiGenerali(nullptr, contesto, sal.Collegamenti(), &risultato), EsitoDGL::Nessuno) << n;
        EXPECT_EQ(Formatta(risultato.tonda, QStringLiteral("Euro"), QStringLiteral("Euro"), 2),
                  QString::fromUtf8(a.certificato));

        // The statement's header lines as the next one and the documents read them.
        QStringList righe;
        ASSERT_TRUE(PrimeRigheComputo(sal.percorso, 3, righe));
        // For statement 1 the line reads "|15/03/2024", tab, "10.000,00", tab, "8.550,00", then
        // the separator and "2". The "2" was already in the line the bill started with, whose text
        // before the separator is replaced.
        EXPECT_EQ(righe.at(0),
                  QStringLiteral("|") + date[n - 1] + QStringLiteral("\t") + QString::fromUtf8(a.lordo)
                      + QStringLiteral("\t") + QString::fromUtf8(a.certificato) + Segno::Separatore1
                      + QStringLiteral("2"));
        EXPECT_EQ(LeggeRigaOneriSal(righe.at(2)).manodopera, 0);
    }
    // The empty queue proves that all four handlers ran; otherwise a window that failed to open
    // would skip its checks unnoticed.
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    EXPECT_TRUE(Prova().dialoghi.isEmpty());

    const ElencoSal elenco = CaricaListaSal(cartella, QStringLiteral("Euro"));
    ASSERT_EQ(elenco.righe.size(), 3);
    EXPECT_EQ(elenco.righe.at(2),
              RigoListaSal(3, QStringLiteral("Euro"), QStringLiteral("18.000,00"), QStringLiteral("2.565,00"),
                           QStringLiteral("|15/09/2024")));
    // The certificates must add up to the last net less its retention: 16.200 - 810 = 15.390.
    EXPECT_DOUBLE_EQ(CertificatoDelRigo(elenco.righe.at(0)) + CertificatoDelRigo(elenco.righe.at(1))
                         + CertificatoDelRigo(elenco.righe.at(2)),
                     15390);
    // The safety copy goes with the window: printing keeps the record as saved.
    ASSERT_TRUE(LeggeFileDatiGenerali(cartella, letto));
    EXPECT_TRUE(letto.certificato.Ventesimo);
}

// The same chain headless, as after a change of contract: each statement on its own figures
// and the ones before; the bills keep all but their header lines 1 and 3; a second run changes
// nothing; a gap stops the chain before anything is written.
TEST(CertificatiFinestra, CatenaSenzaFinestra)
{
    const QString cartella = LavoroCertificati();
    DatiGeneraliLavoro dati;
    dati.RibassoContratto = QStringLiteral("-10.000");
    dati.Gara = TipoGara::MassimoRibasso;
    dati.certificato.Ventesimo = true;
    // Skipping 60 bytes gets well past the three short header lines, so what remains is text the
    // chain must leave alone.
    const QByteArray corpoPrima = LeggeByteProva(cartella + QStringLiteral("/SAL_02")).mid(60);
    QList<CertificatoDellaCatena> esiti;
    QStringList messaggi;
    // The date is passed in because these statements carry none yet and the list row expected
    // below shows it.
    ASSERT_TRUE(CalcolaCatenaCertificati(cartella, 3, 1, dati, true, esiti, messaggi, QDate(2024, 9, 15)))
        << messaggi.join('\n').toStdString();
    ASSERT_EQ(esiti.size(), 3);
    // The same amounts as in the window test, so both routes must agree.
    const double certificati[3] = {8550, 4275, 2565};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(esiti.at(i).risultato.tonda, certificati[i]) << i;
    const ElencoSal elenco = CaricaListaSal(cartella, QStringLiteral("Euro"));
    EXPECT_EQ(elenco.righe.at(2),
              RigoListaSal(3, QStringLiteral("Euro"), QStringLiteral("18.000,00"), QStringLiteral("2.565,00"),
                           QStringLiteral("|15/09/2024")));
    const QByteArray dopo = LeggeByteProva(cartella + QStringLiteral("/SAL_02"));
    // Compared from the end of the file, because rewritten header lines change length and shift
    // every offset; the saved part is cut at a line break so that it starts on a whole line.
    EXPECT_TRUE(dopo.endsWith(corpoPrima.mid(corpoPrima.indexOf("\r\n", 20))));

    QByteArray tutti;
    for (int n = 1; n <= 3; ++n)
        tutti += LeggeByteProva(cartella + QStringLiteral("/SAL_0%1").arg(n));
    // This run starts from headers that already hold certificates; identical bytes show that a
    // statement's own earlier result is not deducted again.
    ASSERT_TRUE(CalcolaCatenaCertificati(cartella, 3, 1, dati, true, esiti, messaggi, QDate(2024, 9, 15)));
    QByteArray ancora;
    for (int n = 1; n <= 3; ++n)
        ancora += LeggeByteProva(cartella + QStringLiteral("/SAL_0%1").arg(n));
    EXPECT_EQ(ancora, tutti);

    // Leaves a hole between statements 1 and 3, which the chain must refuse, naming the missing
    // one.
    QFile::remove(cartella + QStringLiteral("/SAL_02"));
    EXPECT_FALSE(CalcolaCatenaCertificati(cartella, 3, 1, dati, true, esiti, messaggi));
    EXPECT_TRUE(messaggi.join('\n').contains(QStringLiteral("SAL_02")));
    // SAL_03 was appended last, so its earlier bytes are the tail of the joined files.
    EXPECT_EQ(LeggeByteProva(cartella + QStringLiteral("/SAL_03")),
              tutti.right(LeggeByteProva(cartella + QStringLiteral("/SAL_03")).size()));
}
