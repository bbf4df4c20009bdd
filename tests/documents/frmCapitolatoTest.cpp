// The Capitolato window driven offscreen on the shipped templates: the rows and their looks,
// typing in the box (read-only on the program's rows), choosing an alternative, the drawings
// window, the print refused until every group has its choice and then offered, the "_Cap"
// file written on closing and read back, the user copy, the refusal without the SOA list, and
// the window at both screen sizes.

#include "core/CopiaCartella.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/frmHelpRTF.h"
#include "documents/FileCapitolato.h"
#include "documents/finestre/frmCapitolato.h"
#include "documents/finestre/frmCapitolatoElb.h"
#include "supporto/ControlloRtf.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct FinestraCapitolatoProva {
    QString cartella;
    QString fileCap;
    QStringList chiamate;
    QStringList offerti;

    explicit FinestraCapitolatoProva(const QString& nome)
    {
        cartella = CartellaProva() + QStringLiteral("/") + nome + QStringLiteral("/Capitolato");
        QDir(cartella).removeRecursively();
        EXPECT_TRUE(CopiaCartella(CartellaSorgenti() + QStringLiteral("/data/Capitolato"), cartella));
        fileCap = CartellaProva() + QStringLiteral("/") + nome + QStringLiteral("/Lavoro_Vlm/Progetto01_Cap");
        QDir().mkpath(CartellaProva() + QStringLiteral("/") + nome + QStringLiteral("/Lavoro_Vlm"));
        PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    }

    FontiCapitolato Fonti(bool aMisura = true)
    {
        FontiCapitolato f;
        f.cartella = cartella;
        f.fileCap = fileCap;
        f.titoloLavori = QStringLiteral("Manutenzione della strada comunale");
        f.capitoliAMisura = aMisura;
        f.dati = [] {
            DatiCapitolato d;
            d.misura = 120000;
            d.sicurezza = 3600;
            d.manodopera = 24000;
            return d;
        };
        f.sicurezza = [this](QWidget*) { chiamate << QStringLiteral("sicurezza"); };
        f.lavorazioni = [this](QWidget*) { chiamate << QStringLiteral("_Gpp"); };
        f.categorie = [this](QWidget*) { chiamate << QStringLiteral("_Ctg"); };
        f.prova = [this](QWidget*) { chiamate << QStringLiteral("prova"); };
        f.offre = [this](QWidget*, const QString& percorso) { offerti << percorso; };
        return f;
    }
};

int RigaFinestraCapitolato(frmCapitolato& f, const QString& nome)
{
    for (int r = 1; r < f.Righe().Righe(); ++r)
        if (f.Righe().Nome(r) == nome.toLower())
            return r;
    return -1;
}

// A key, and a text typed key by key, as the user types them.
void TastoCapitolato(QWidget* w, int tasto)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(w, &premuto);
}

void DigitaCapitolato(QWidget* w, const QString& testo)
{
    for (const QChar c : testo) {
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &premuto);
    }
}

QLineEdit* CasellaCapitolato(frmCapitolato& f)
{
    return f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
}

} // namespace

TEST(FinestraCapitolato, RigheScritturaAlternativeStampaESalvataggio)
{
    FinestraCapitolatoProva p(QStringLiteral("CapFinestra"));
    frmCapitolato f(p.Fonti());
    int esito = 0;
    f.AvviaCapitolato(esito);
    ASSERT_EQ(esito, 0);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbCapitolato"))->text(), QStringLiteral("Capitolato DI DEFAULT"));
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdAltroCap(1)"))->isVisible());
    EXPECT_FALSE(f.findChild<QRadioButton*>(QStringLiteral("optCapitolato(1)"))->isEnabled());
    EXPECT_EQ(f.Oggetto(), QStringLiteral("Manutenzione della strada comunale"));
    auto* griglia = f.findChild<GrigliaFlex*>(QStringLiteral("FGrid1"));
    ASSERT_TRUE(griglia);
    // The amounts with their words, read-only in the box.
    const int totale = RigaFinestraCapitolato(f, QStringLiteral("importo complessivo dell'appalto"));
    ASSERT_GT(totale, 0);
    EXPECT_EQ(f.Righe()[totale].c[6], QStringLiteral("120.000,00"));
    EXPECT_EQ(f.Righe()[totale].c[5], QStringLiteral(" (diconsi euro centoventimila/00)"));
    f.SelezionaRiga(totale);
    EXPECT_TRUE(CasellaCapitolato(f)->isReadOnly());
    EXPECT_EQ(CasellaCapitolato(f)->text(), QStringLiteral("da Computo"));
    DigitaCapitolato(CasellaCapitolato(f), QStringLiteral("999"));
    EXPECT_EQ(f.Righe()[totale].c[6], QStringLiteral("120.000,00"));

    // A plain field takes what is typed; the bar turns to modified.
    const int stazione = RigaFinestraCapitolato(f, QStringLiteral("(di seguito denominata Stazione appaltante)"));
    ASSERT_GT(stazione, 0);
    f.SelezionaRiga(stazione);
    EXPECT_FALSE(CasellaCapitolato(f)->isReadOnly());
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->isVisible());
    DigitaCapitolato(CasellaCapitolato(f), QStringLiteral("Comune di Montevara"));
    EXPECT_EQ(f.Righe()[stazione].c[6], QStringLiteral("Comune di Montevara"));
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled());
    // Down passes over hidden rows to the next shown one.
    TastoCapitolato(CasellaCapitolato(f), Qt::Key_Down);
    EXPECT_GT(griglia->Row(), stazione);
    EXPECT_FALSE(f.Righe()[griglia->Row()].nascosta);
    // A field of days takes digits only.
    const int giorni =
        RigaFinestraCapitolato(f,
                               QStringLiteral("giorni naturali e consecutivi decorrenti dalla data del verbale di "
                                              "consegna dei lavori"));
    ASSERT_GT(giorni, 0);
    f.SelezionaRiga(giorni);
    DigitaCapitolato(CasellaCapitolato(f), QStringLiteral("3a65"));
    EXPECT_EQ(f.Righe()[giorni].c[6], QStringLiteral("365"));

    // The print stops at the first group without a choice.
    Prova().risposte << QMessageBox::Ok;
    EXPECT_EQ(f.Stampa(), QString());
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("Art. 3 - ANTICIPAZIONE DEL PREZZO")));
    const int anticipo = RigaFinestraCapitolato(f, QStringLiteral("anticipazione del prezzo prevista"));
    const int acconti = RigaFinestraCapitolato(f, QStringLiteral("acconti a cadenza temporale"));
    ASSERT_GT(anticipo, 0);
    ASSERT_GT(acconti, 0);
    EXPECT_TRUE(f.Righe()[anticipo + 1].nascosta);
    f.ClicGriglia(anticipo, 2);
    EXPECT_EQ(f.Righe()[anticipo].c[1], QStringLiteral("X"));
    EXPECT_FALSE(f.Righe()[anticipo + 1].nascosta);
    // The sub-field of the chosen alternative comes next.
    EXPECT_EQ(griglia->Row(), anticipo + 1);
    DigitaCapitolato(CasellaCapitolato(f), QStringLiteral("20"));
    f.ClicGriglia(acconti, 1);
    f.SelezionaRiga(acconti + 1);
    DigitaCapitolato(CasellaCapitolato(f), QStringLiteral("60"));

    // The drawings row opens its window; what it is closed with goes into the row.
    const int elaborati = RigaFinestraCapitolato(f, QStringLiteral("elaborati di progetto"));
    ASSERT_GT(elaborati, 0);
    Prova().dialoghi << [](QDialog& d) {
        auto& e = static_cast<frmCapitolatoElb&>(d);
        e.ModificaCella(1, 2);
        DigitaCapitolato(e.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)")), QStringLiteral("Planimetria"));
        e.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    };
    f.ClicGriglia(elaborati, 4);
    EXPECT_EQ(Prova().dialoghiMostrati.value(0), QStringLiteral("frmCapitolatoElb"));
    EXPECT_EQ(f.Righe()[elaborati].c[6], QStringLiteral("\x04\x04Planimetria\x01"));

    const QString stampato = f.Stampa();
    ASSERT_FALSE(stampato.isEmpty());
    EXPECT_EQ(p.offerti, QStringList{stampato});
    QByteArray byte;
    LeggeFileByte(stampato, byte);
    EXPECT_TRUE(byte.contains("Comune di Montevara"));
    EXPECT_TRUE(byte.contains("Planimetria"));
    EXPECT_TRUE(byte.contains("365\\b0  giorni naturali"));
    EXPECT_EQ(VerificaRtf(byte), QString());

    // The grouping buttons and the trial reach their windows; closing writes the "_Cap".
    f.findChild<QPushButton*>(QStringLiteral("Command1(2)"))->click();
    f.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
    EXPECT_EQ(p.chiamate, (QStringList{QStringLiteral("_Ctg"), QStringLiteral("sicurezza")}));
    f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
    EXPECT_TRUE(QFile::exists(p.fileCap));

    frmCapitolato g(p.Fonti());
    g.AvviaCapitolato(esito);
    EXPECT_EQ(g.Righe()[RigaFinestraCapitolato(g, QStringLiteral("(di seguito denominata Stazione appaltante)"))].c[6],
              QStringLiteral("Comune di Montevara"));
    EXPECT_EQ(g.Righe()[RigaFinestraCapitolato(g, QStringLiteral("anticipazione del prezzo prevista"))].c[1],
              QStringLiteral("X"));
    EXPECT_EQ(g.Righe()[RigaFinestraCapitolato(g, QStringLiteral("elaborati di progetto"))].c[6],
              QStringLiteral("\x04\x04Planimetria\x01"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(FinestraCapitolato, CopiaUtenteRifiutoERigheDelComputo)
{
    FinestraCapitolatoProva p(QStringLiteral("CapUtente"));
    {
        frmCapitolato f(p.Fonti(false));
        int esito = 0;
        f.AvviaCapitolato(esito);
        // Only lump-sum chapters: the homogeneous works cannot be grouped.
        Prova().risposte << QMessageBox::Ok;
        f.findChild<QPushButton*>(QStringLiteral("Command1(1)"))->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Il Computo non Contiene Capitoli \"a Misura\"."));
        EXPECT_TRUE(p.chiamate.isEmpty());
        Prova().risposte << QMessageBox::Ok;
        f.findChild<QPushButton*>(QStringLiteral("cmdAltroCap(1)"))->click();
        EXPECT_TRUE(
            Prova().UltimoMessaggio().startsWith(QStringLiteral("E' stato copiato, con lo stesso nome, il file")));
        EXPECT_TRUE(QFile::exists(p.cartella + QStringLiteral("/CopiaUtente/00_CAPITOLATO COMPLETO.rtf")));
        EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdAltroCap(1)"))->isHidden());
    }
    // The user copy with a field of its own: offered at the next start, its row shown only
    // while it is chosen.
    const QString copia = p.cartella + QStringLiteral("/CopiaUtente/00_CAPITOLATO COMPLETO.rtf");
    QString testo;
    ASSERT_TRUE(LeggeFileTesto(copia, testo));
    ASSERT_TRUE(testo.contains(QStringLiteral("(luogo di esecuzione dei lavori)\\'a5}")));
    testo.replace(QStringLiteral("(luogo di esecuzione dei lavori)\\'a5}"),
                  QStringLiteral("(luogo di esecuzione dei lavori)\\'a5}, {\\b \\'a5(zona sismica)\\'a5}"));
    ASSERT_TRUE(ScriveFileTesto(copia, testo));
    ScriveRigheFile(
        p.fileCap,
        {QStringLiteral("1"), QStringLiteral("Oggetto nel Capitolato"), QStringLiteral("\t(zona sismica)\tzona 2")});
    frmCapitolato f(p.Fonti());
    int esito = 0;
    f.AvviaCapitolato(esito);
    EXPECT_TRUE(f.Utente());
    EXPECT_EQ(f.Oggetto(), QStringLiteral("Oggetto nel Capitolato"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbCapitolato"))->text(), QStringLiteral("Capitolato UTENTE"));
    const int zona = RigaFinestraCapitolato(f, QStringLiteral("(zona sismica)"));
    ASSERT_GT(zona, 0);
    EXPECT_FALSE(f.Righe()[zona].nascosta);
    EXPECT_EQ(f.Righe()[zona].c[6], QStringLiteral("zona 2"));
    f.findChild<QRadioButton*>(QStringLiteral("optCapitolato(0)"))->click();
    EXPECT_TRUE(f.Righe()[zona].nascosta);

    // The user copy removed: the default template, and the file rewritten with its lines.
    // The value of the copy's own field has no row any more: the user is told, and the file
    // as it was is kept aside before it is written again.
    QFile::remove(copia);
    frmCapitolato g(p.Fonti());
    Prova().risposte << QMessageBox::Ok;
    g.AvviaCapitolato(esito);
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("non corrispondono pi\u00f9")));
    EXPECT_FALSE(g.Utente());
    QStringList righe;
    LeggeRigheFile(p.fileCap, righe);
    EXPECT_EQ(righe.value(0), QStringLiteral("0"));
    EXPECT_EQ(righe.value(1), QStringLiteral("Oggetto nel Capitolato"));
    QStringList salvate;
    LeggeRigheFile(p.fileCap + QStringLiteral(".bak"), salvate);
    EXPECT_TRUE(salvate.contains(QStringLiteral("\t(zona sismica)\tzona 2")));

    // Without the list of the SOA categories the window does not start.
    QFile::remove(p.cartella + QStringLiteral("/CategorieSOA"));
    frmCapitolato h(p.Fonti());
    Prova().risposte << QMessageBox::Ok;
    h.AvviaCapitolato(esito);
    EXPECT_EQ(esito, -1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("La procedura per la gestione del Capitolato non pu\u00f2 essere attivata")));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(FinestraCapitolato, ElaboratiRigheSpostateInseriteERimosse)
{
    frmCapitolatoElb e;
    e.AvviaElaborati(ListaElaborati({{QStringLiteral("Tav."), QStringLiteral("1"), QStringLiteral("Pianta")},
                                     {QStringLiteral("Tav."), QStringLiteral("2"), QStringLiteral("Sezioni")}}));
    e.show();
    QApplication::processEvents();
    e.ModificaCella(2, 2);
    e.cmdMove0_Click(0);
    // Only the subjects change places.
    EXPECT_EQ(e.Lista(),
              QStringLiteral("Tav.\x04") + QStringLiteral("1\x04Sezioni\x01Tav.\x04")
                  + QStringLiteral("2\x04Pianta\x01"));
    e.cmdMove0_Click(2);
    EXPECT_EQ(LeggeListaElaborati(e.Lista()).size(), 3);
    EXPECT_EQ(LeggeListaElaborati(e.Lista()).at(0), ElaboratoProgetto());
    e.cmdMove0_Click(3);
    EXPECT_EQ(LeggeListaElaborati(e.Lista()).size(), 2);
    // "S+" only on the last row; the empty single row is not removed.
    e.ModificaCella(2, 0);
    EXPECT_TRUE(e.findChild<QPushButton*>(QStringLiteral("cmdMove0(4)"))->isVisible());
    e.cmdMove0_Click(4);
    EXPECT_EQ(LeggeListaElaborati(e.Lista()).size(), 3);
    TastoCapitolato(e.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)")), Qt::Key_PageUp);
    e.cmdMove0_Click(1);
    // Down from the first row: the first two subjects change places again.
    EXPECT_EQ(LeggeListaElaborati(e.Lista()).at(0).oggetto, QStringLiteral("Pianta"));
    TastoCapitolato(e.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)")), Qt::Key_PageDown);
    EXPECT_FALSE(e.findChild<QPushButton*>(QStringLiteral("cmdMove0(4)"))->isHidden());
    frmCapitolatoElb vuota;
    vuota.AvviaElaborati(QString());
    vuota.cmdMove0_Click(3);
    EXPECT_EQ(vuota.Lista(), QStringLiteral("\x04\x04\x01"));
}

// With VELMIRAN_SCHERMATE_DOCUMENTI set, the windows are saved there at both screen sizes.
TEST(FinestraCapitolato, SiVedeNeiDueSchermi)
{
    FinestraCapitolatoProva p(QStringLiteral("CapSchermi"));
    frmCapitolato f(p.Fonti());
    int esito = 0;
    f.AvviaCapitolato(esito);
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE_DOCUMENTI");
    for (const QSize schermo : {QSize(1280, 800), QSize(1024, 768)}) {
        EXPECT_LE(f.width(), schermo.width());
        EXPECT_LE(f.height(), schermo.height() - 40);
        f.show();
        QApplication::processEvents();
        f.SelezionaRiga(RigaFinestraCapitolato(f, QStringLiteral("(di seguito denominata Stazione appaltante)")));
        QApplication::processEvents();
        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            if (!b->isVisible() || b->text().isEmpty())
                continue;
            for (const QString& riga : b->text().split(QLatin1Char('\n')))
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(riga) + 6) << qPrintable(b->objectName());
        }
        if (!cartella.isEmpty())
            f.grab().save(
                QStringLiteral("%1/frmCapitolato-%2x%3.png").arg(cartella).arg(schermo.width()).arg(schermo.height()));
        f.hide();
    }
    frmCapitolatoElb e;
    e.AvviaElaborati(
        ListaElaborati({{QStringLiteral("Tav."), QStringLiteral("1"), QStringLiteral("Planimetria generale")}}));
    for (const QSize schermo : {QSize(1280, 800), QSize(1024, 768)}) {
        EXPECT_LE(e.width(), schermo.width());
        e.show();
        QApplication::processEvents();
        if (!cartella.isEmpty())
            e.grab().save(QStringLiteral("%1/frmCapitolatoElb-%2x%3.png")
                              .arg(cartella)
                              .arg(schermo.width())
                              .arg(schermo.height()));
        e.hide();
    }
}

// The shipped guide has the window's, the drawings' and the categories' sections.
TEST(FinestraCapitolato, GuidaConLeSueSezioni)
{
    const struct {
        int sezione;
        const char* testo;
    } casi[] = {{1, "Copia Utente."}, {2, "Elaborati di Progetto"}, {3, "Elenco 2"}};
    for (const auto& c : casi) {
        // Each section from the whole file.
        frmHelpRTF aiuto;
        ASSERT_TRUE(aiuto.CaricaFile(CartellaSorgenti() + QStringLiteral("/data/Capitolato/Guida")));
        aiuto.Prepara(c.sezione, QStringLiteral("C/C/8000/6500"), QString(), QString());
        EXPECT_TRUE(aiuto.Testo().contains(QString::fromLatin1(c.testo))) << c.sezione;
        EXPECT_FALSE(aiuto.Testo().contains(QStringLiteral("Help0"))) << c.sezione;
    }
}
