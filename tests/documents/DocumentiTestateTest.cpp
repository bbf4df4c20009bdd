// The documents dialog's headings: the bill's title page alone under its own name, filled from
// the work's general data; the heading of a comparison table after its question; "DATI
// GENERALI"; the bill of reference clicked; a read-only bill offered its kept documents; the
// user told where a document is when no program opens RTF files.

#include "ComputiDocumenti.h"
#include "accounting/FileDatiGenerali.h"
#include "accounting/finestre/ContabilitaComputo.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "documents/OffertaDocumento.h"
#include "documents/TestoArticolo.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "supporto/ControlloRtf.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/InterfacciaProva.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A bill of one item in a work whose general data name the parties.
std::unique_ptr<ComputoDocumenti> LavoroTestate(const QString& cartella)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(cartella);
    FileDatiGenerali dgl;
    dgl.Ente[0] = QStringLiteral("Comune di Borgoalto");
    dgl.Lavori[0] = QStringLiteral("Rifacimento del ponte sul torrente");
    dgl.Lavori[1] = QStringLiteral("Costruzioni Verdi S.p.A.");
    dgl.Lavori[2] = QStringLiteral("Rep. n. 77 del 10/01/2026");
    EXPECT_TRUE(ScriveFileDatiGenerali(cartella, dgl));
    auto c = std::make_unique<ComputoDocumenti>(cartella + QStringLiteral("/Progetto01"));
    c->Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c->Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("4.00"),
            QStringLiteral("Scavo di fondazione a sezione obbligata"));
    c->Misura(QStringLiteral("Plinto"), QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("2.00"), QString(),
              QStringLiteral("4.00"));
    c->Apre();
    return c;
}

// The offer answered by keeping the definitive copy; its path is noted.
void SalvaOffertaTestate(QString& definitivo)
{
    Prova().dialoghi.append([&definitivo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        definitivo = static_cast<frmOpzioniStampe&>(d).Dati().definitivo;
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return int(QDialog::Rejected);
    });
}

void ClicTestate(QWidget* w)
{
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    QApplication::sendEvent(w, &su);
}

} // namespace

// "SOLO la Stampa della Testata": one page, the title page filled from the general data, no
// bill body, kept as "…Testata_Cmp.Rtf"; the comparison's heading asked first, "…Testata_QRaf.Rtf".
TEST(DocumentiTestate, SoloTestataEQuadroDiRaffronto)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Testate_Vlm");
    const auto lavoro = LavoroTestate(cartella);
    FrmDocumenti f;
    f.findChild<QRadioButton*>(QStringLiteral("optTestata(2)"))->click();
    QString definitivo;
    SalvaOffertaTestate(definitivo);
    f.cmdComp_Click();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Progetto01Testata_Cmp.Rtf")))
        << definitivo.toStdString();
    ASSERT_TRUE(QFile::exists(definitivo));
    QByteArray byte;
    LeggeFileByte(definitivo, byte);
    EXPECT_EQ(VerificaRtf(byte), QString());

    // The comparison's heading: No writes nothing, Yes writes it under its own name.
    auto* raffronto = f.findChild<QPushButton*>(QStringLiteral("cmdTestate(1)"));
    ASSERT_TRUE(raffronto && raffronto->isEnabled());
    Prova().risposte.append(QMessageBox::No);
    raffronto->click();
    EXPECT_TRUE(
        Prova().UltimoMessaggio().endsWith(QStringLiteral("Stampare ora la Testata del Quadro di Raffronto ?")));
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 1);
    QString qdr;
    Prova().risposte.append(QMessageBox::Yes);
    SalvaOffertaTestate(qdr);
    raffronto->click();
    EXPECT_TRUE(qdr.endsWith(QStringLiteral("/AttiDefinitivi/Progetto01Testata_QRaf.Rtf"))) << qdr.toStdString();

    const QString uscita = CartellaProva() + QStringLiteral("/testate_convertite");
    QDir().mkpath(uscita);
    ASSERT_TRUE(ConverteConLibreOffice({definitivo, qdr}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({definitivo, qdr}, QStringLiteral("pdf"), uscita));
    const QString testo = TestoConvertito(uscita + QStringLiteral("/Progetto01Testata_Cmp.txt"));
    for (const char* atteso : {"COMPUTO METRICO LAVORI", "Ente Appaltante", "Comune di Borgoalto", "Lavori",
                               "Rifacimento del ponte sul torrente", "Impresa", "Costruzioni Verdi S.p.A.", "Contratto",
                               "Rep. n. 77 del 10/01/2026"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(testo.contains(QStringLiteral("Scavo di fondazione")));
    EXPECT_FALSE(testo.contains(QStringLiteral("TOTALE")));
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/Progetto01Testata_Cmp.pdf")), 1);
    EXPECT_TRUE(TestoConvertito(uscita + QStringLiteral("/Progetto01Testata_QRaf.txt"))
                    .contains(QStringLiteral("QUADRO DI RAFFRONTO")));
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/Progetto01Testata_QRaf.pdf")), 1);
    AffidaComputo(1, nullptr);
}

// "DATI GENERALI" opens the general-data window; the bill of reference opens its manager.
TEST(DocumentiTestate, DatiGeneraliERiferimento)
{
    const QString cartella = CartellaProva() + QStringLiteral("/DatiGen_Vlm");
    const auto lavoro = LavoroTestate(cartella);
    Servizi().DatiGenerali = [](bool scheda) { return DatiGeneraliDelComputo(nullptr, scheda); };
    int riferimenti = 0;
    Servizi().GestioneRiferimenti = [&riferimenti] { ++riferimenti; };
    FrmDocumenti f;
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmDGL"));
        return int(QDialog::Rejected);
    });
    f.findChild<QPushButton*>(QStringLiteral("cmdTestate(0)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmDGL")});
    ClicTestate(f.findChild<QLabel*>(QStringLiteral("lbRiferimento")));
    EXPECT_EQ(riferimenti, 1);
    Servizi() = ServiziFinestre();
    AffidaComputo(1, nullptr);
}

// A read-only bill: the question, then the list of the kept documents on Yes; nothing on No.
TEST(DocumentiTestate, ComputoInSolaLettura)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Lettura_Vlm");
    const auto lavoro = LavoroTestate(cartella);
    PercorsoCorrente = cartella + QStringLiteral("/Progetto01") + SuffissoSoloLettura;
    for (const bool si : {true, false}) {
        Prova().risposte.append(si ? QMessageBox::Yes : QMessageBox::No);
        if (si)
            Prova().dialoghi.append([](QDialog& d) {
                EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
                return int(QDialog::Rejected);
            });
        const int prima = int(Prova().dialoghiMostrati.size());
        MostraDocumenti(nullptr);
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
            QStringLiteral("Impossibile produrre documenti di stampa per Computi in Solo Lettura.")));
        EXPECT_TRUE(
            Prova().UltimoMessaggio().endsWith(QStringLiteral("Visualizzare ora la lista degli Atti Defintivi ?")));
        // The dialog itself never shows; the list only after Yes.
        EXPECT_EQ(Prova().dialoghiMostrati.size(), prima + (si ? 1 : 0));
        EXPECT_FALSE(Prova().dialoghiMostrati.contains(QStringLiteral("FrmDocumenti")));
    }
    EXPECT_FALSE(QDir(cartella + QStringLiteral("/AttiDefinitivi")).exists());
    PercorsoCorrente = cartella + QStringLiteral("/Progetto01");
    AffidaComputo(1, nullptr);
}

// No program opens RTF files here: the user is told where the document was saved.
TEST(DocumentiTestate, NessunProgrammaPerRtf)
{
    const QString cartella = CartellaProva() + QStringLiteral("/SenzaWriter_Vlm");
    const auto lavoro = LavoroTestate(cartella);
    Prova().esitoShell = false;
    FrmDocumenti f;
    f.findChild<QRadioButton*>(QStringLiteral("optTestata(2)"))->click();
    Prova().dialoghi.append([](QDialog& d) {
        Prova().risposte.append(QMessageBox::Ok);
        d.findChild<QPushButton*>(QStringLiteral("Command1(1)"))->click();
        return int(QDialog::Rejected);
    });
    f.cmdComp_Click();
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("nessun programma")));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(NormalizzaPercorso(PercorsoFileTemp)));
    Prova().esitoShell = true;
    AffidaComputo(1, nullptr);
}

// The item description: the text chosen, the cut at a blank after 4 × width characters, the
// clause of a percentage item.
TEST(DocumentiTestate, ComponeTestoArticolo)
{
    const QString lungo = QString(QStringLiteral("parola ")).repeated(40).trimmed();
    CelleTestoArticolo v;
    v.ar = QStringLiteral("E.01");
    v.ta = QStringLiteral("Ufficiale");
    v.ts = lungo;
    v.um = QStringLiteral("m3");
    const auto breve = [](const QString&, const QString&) { return QStringLiteral("testo breve dell'utente"); };
    EXPECT_EQ(ComponeTestoArticolo(v, 0, 48, breve, {}, 2, QStringLiteral("Euro")),
              QStringLiteral("testo breve dell'utente"));
    const QString tagliato = ComponeTestoArticolo(v, 0, 10, {}, {}, 2, QStringLiteral("Euro"));
    EXPECT_TRUE(tagliato.endsWith(QStringLiteral(" ...")));
    EXPECT_EQ(tagliato.chopped(4), lungo.left(lungo.indexOf(QLatin1Char(' '), 40)));
    EXPECT_EQ(ComponeTestoArticolo(v, -1, 10, breve, {}, 2, QStringLiteral("Euro")), lungo);
    // A short text ending with a stored line break: the break goes and " ..." follows.
    v.ts = QStringLiteral("Scavo") + QString(2, Segno::AcapoTesto);
    EXPECT_EQ(ComponeTestoArticolo(v, 0, 48, {}, {}, 2, QStringLiteral("Euro")), QStringLiteral("Scavo ..."));
    v.ts = QStringLiteral("Maggiorazione");
    v.um = QStringLiteral("%");
    v.prz = QStringLiteral("12.5");
    v.rif = QStringLiteral("E.02");
    const auto riferito = [](double p) {
        return PrezzoRiferito{100 * p / 100, QStringLiteral("E.02"), QStringLiteral("m2")};
    };
    EXPECT_EQ(ComponeTestoArticolo(v, 0, 48, {}, riferito, 2, QStringLiteral("Euro")),
              QStringLiteral("Maggiorazione\\par Prezzo Articolo E.02 al 12,5%") + QString(2, Segno::AcapoTesto)
                  + QStringLiteral("12,50/m2"));
    EXPECT_EQ(ComponeTestoArticolo(v, -1, 48, {}, riferito, 2, QStringLiteral("Euro")),
              QStringLiteral("Maggiorazione\\par Prezzo in PerCento sull'articolo E.02"));
}
