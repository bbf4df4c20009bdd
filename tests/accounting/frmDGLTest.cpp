#include "accounting/DatiGenerali.h"
#include "accounting/TestiDatiGenerali.h"
#include "accounting/finestre/frmDGL.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmCalendario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const QString UnoDgl(Segno::Separatore1);

QString LavoroDgl(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/dglfinestra/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// A statement whose header carries line 1 and line 3 as given (no rows: the window only reads
// its header).
void SalDgl(const QString& cartella, int n, const QString& riga1, const QString& riga3 = QString())
{
    ScriveFileProva(cartella + QStringLiteral("/SAL_%1").arg(n, 2, 10, QLatin1Char('0')),
                    {riga1, QStringLiteral("0"), riga3, QStringLiteral("0-"), QStringLiteral("0/Progetto01"),
                     QString(3, Segno::Titolo), QString(Segno::FineComputo)});
}

void ScriveRecord(const QString& cartella, const DatiGeneraliLavoro& d)
{
    ASSERT_TRUE(ScriveFileDatiGenerali(cartella, d));
}

template <typename T>
T* Figlio(QWidget& w, const QString& nome)
{
    T* c = w.findChild<T*>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
}

QString Cifra(QWidget& w, const QString& nome)
{
    QLabel* l = Figlio<QLabel>(w, nome);
    return l ? l->text() : QString();
}

// A click on a figure box of the certificate page.
void Clic(frmDGL& f, int n)
{
    f.dglImporti_Click(n);
}

std::function<int(QDialog&)> DigitaImporto(const QString& testo)
{
    return [testo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmInput01"));
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(1)"))->setText(testo);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

struct CertificatoAperto {
    QString cartella;
    TotaliCertificato totali;
    int salvati = 0;
    bool computoCambiato = false;
    std::unique_ptr<frmDGL> f;

    CertificatoAperto(const QString& c, int sal)
        : cartella(c)
    {
        ContestoDGL contesto;
        contesto.modo = ModoDGL::Certificato;
        contesto.cartella = cartella;
        contesto.computo = QStringLiteral("SAL_%1").arg(sal, 2, 10, QLatin1Char('0'));
        contesto.sal = sal;
        contesto.dataSal = QStringLiteral("15/06/2024");
        CollegamentiDGL collegamenti;
        collegamenti.totali = [this] { return totali; };
        collegamenti.computoModificato = [this] { return computoCambiato; };
        collegamenti.salvaSal = [this](const QString&, const QString&, QString&) {
            ++salvati;
            return true;
        };
        totali.lavori = 100000;
        Messaggi messaggi;
        LeggeDatiGenerali(QString(), messaggi, cartella);
        f = std::make_unique<frmDGL>(contesto, collegamenti);
        f->Carica(DatiGenerali());
        f->show();
    }
};

} // namespace

// A damaged "0_dgl": the user is told, the window shows what could be read, and the file is
// replaced only when the user says so (a copy of it kept).
TEST(frmDGL, FileDanneggiatoSostituitoSoloConConferma)
{
    const QString c = LavoroDgl("danneggiato");
    DatiGeneraliLavoro d;
    d.RibassoContratto = QStringLiteral("-8.000");
    QStringList righe = RigheDatiGenerali(d);
    righe = righe.mid(0, 12); // cut inside the authority lines
    ScriveFileProva(c + QStringLiteral("/0_dgl"), righe);
    const QByteArray prima = LeggeByteProva(c + QStringLiteral("/0_dgl"));

    ContestoDGL contesto;
    contesto.cartella = c;
    contesto.computo = QStringLiteral("Progetto01");
    auto prova = [&](const QList<QMessageBox::StandardButton>& risposte) {
        Prova().risposte << QMessageBox::Ok << risposte;
        Prova().dialoghi << [](QDialog& w) {
            w.show();
            // What came before the damage is there.
            EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtEdit(3)"))->text(), QStringLiteral("8.000"));
            w.findChild<QLineEdit*>(QStringLiteral("txtEnte(0)"))->setText(QStringLiteral("Comune di Sissa"));
            w.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
            w.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            return w.result();
        };
        MostraDatiGenerali(nullptr, contesto, {});
    };
    // "Salva" and then "Salva e Chiude" ask; "No" both times leaves the file alone.
    prova({QMessageBox::No, QMessageBox::No});
    ASSERT_GE(Prova().messaggi.size(), 2);
    EXPECT_TRUE(Prova().messaggi.at(0).testo.startsWith(MessaggioDatiGeneraliDanneggiati()));
    EXPECT_EQ(Prova().messaggi.at(1).testo, DomandaSostituisceDanneggiato);
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), prima);
    EXPECT_FALSE(QFile::exists(c + QStringLiteral("/0_dgl") + SuffissoDanneggiato));

    Prova().messaggi.clear();
    prova({QMessageBox::Yes});
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl") + SuffissoDanneggiato), prima);
    DatiGeneraliLavoro letto;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, letto));
    EXPECT_EQ(letto.Ente[0], QStringLiteral("Comune di Sissa"));
    EXPECT_EQ(letto.RibassoContratto, QStringLiteral("-8.000"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

// The buttons of the certificate mode: "Annulla" goes back to the file, "Chiude" without
// changes prints nothing, "Stampa" asks before saving an unsaved statement, and the safety
// copy "00_dgl" lives only while the window works.
TEST(frmDGL, PulsantiDelCertificato)
{
    const QString c = LavoroDgl("pulsanti");
    DatiGeneraliLavoro d;
    d.certificato.Importi[Certificato::Anticipazione] = 10000;
    d.certificato.Importi[Certificato::PercentualeRecupero] = 10;
    ScriveRecord(c, d);
    SalDgl(c, 1, QStringLiteral("|15/03/2024\t40.000,00\t30.000,00") + UnoDgl + QStringLiteral("2"));
    SalDgl(c, 2, QStringLiteral("Copiato da Sal") + UnoDgl + QStringLiteral("2"),
           QStringLiteral("0/0") + UnoDgl + QStringLiteral("Ponteggi") + UnoDgl + QStringLiteral("500,00"));

    CertificatoAperto a(c, 2);
    frmDGL& f = *a.f;
    // The extra safety amount and its text come from the statement's line 3; it is paid.
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtCtfTesto(0)"))->text(), QStringLiteral("Ponteggi"));
    EXPECT_EQ(Cifra(f, QStringLiteral("txtTotLordo")), QStringLiteral("100.500,00"));
    EXPECT_EQ(Cifra(f, QStringLiteral("dglImporti(9)")), QStringLiteral("30.000,00"));
    EXPECT_EQ(Cifra(f, QStringLiteral("txtRecupero")), QStringLiteral("2.000,00"));
    EXPECT_EQ(Cifra(f, QStringLiteral("txtTonda")), QStringLiteral("68.500,00"));

    // A new advance: recomputed at once, then thrown away by "Annulla".
    Prova().dialoghi << DigitaImporto(QStringLiteral("50.000"));
    Clic(f, Certificato::Anticipazione);
    EXPECT_EQ(Cifra(f, QStringLiteral("dglImporti(7)")), QStringLiteral("50.000,00"));
    EXPECT_EQ(Cifra(f, QStringLiteral("txtRecupero")), QStringLiteral("10.000,00"));
    EXPECT_TRUE(f.Modificato());
    // Retyping the same amount changes nothing.
    Prova().dialoghi << DigitaImporto(QStringLiteral("50.000"));
    Clic(f, Certificato::Anticipazione);
    Prova().risposte << QMessageBox::Yes;
    f.cmdOK_Click(1);
    EXPECT_EQ(Cifra(f, QStringLiteral("dglImporti(7)")), QStringLiteral("10.000,00"));
    EXPECT_EQ(Cifra(f, QStringLiteral("txtRecupero")), QStringLiteral("2.000,00"));
    EXPECT_TRUE(QFile::exists(c + QStringLiteral("/00_dgl")));

    // An unsaved statement: "Stampa" asks; "No" saves and prints nothing.
    a.computoCambiato = true;
    Prova().risposte << QMessageBox::No;
    f.cmdOK_Click(3);
    EXPECT_EQ(a.salvati, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(TestiDGL::StampaRichiedeSalvataggio));

    // "Chiude" without changes: nothing to print, and the copy goes.
    a.computoCambiato = false;
    f.cmdOK_Click(0);
    EXPECT_EQ(f.Esito(), EsitoDGL::Annulla);
    EXPECT_FALSE(QFile::exists(c + QStringLiteral("/00_dgl")));
    EXPECT_EQ(a.salvati, 0);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

// While SAL_02 is missing the certificate of SAL_03 is neither computed nor printed.
TEST(frmDGL, NessunCertificatoConUnSalMancante)
{
    const QString c = LavoroDgl("buco");
    ScriveRecord(c, DatiGeneraliLavoro());
    SalDgl(c, 1, QStringLiteral("|15/03/2024\t40.000,00\t30.000,00") + UnoDgl + QStringLiteral("2"));
    SalDgl(c, 3, QStringLiteral("Copiato da Sal") + UnoDgl + QStringLiteral("2"));
    CertificatoAperto a(c, 3);
    frmDGL& f = *a.f;
    EXPECT_FALSE(f.Risultato().calcolato);
    EXPECT_EQ(Cifra(f, QStringLiteral("txtTonda")), QString());
    EXPECT_TRUE(Cifra(f, QStringLiteral("lbAvviso")).contains(QStringLiteral("SAL_02")));
    EXPECT_EQ(f.findChild<QListWidget*>(QStringLiteral("List1"))->count(), 1);
    Prova().risposte << QMessageBox::Ok;
    f.cmdOK_Click(3);
    EXPECT_EQ(a.salvati, 0);
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("SAL_02")));
    EXPECT_TRUE(f.isVisible());
}

// General data: the tender switched and back through the window keeps the rebate; a variant
// may not choose a unit-price offer; a suspension date out of order is refused.
TEST(frmDGL, GaraESospensioniNellaFinestra)
{
    const QString c = LavoroDgl("gara");
    DatiGeneraliLavoro d;
    d.RibassoContratto = QStringLiteral("-10.000");
    d.ElencoSospensioni = {{QStringLiteral("01/03/2004"), QStringLiteral("15/03/2004")}};
    ScriveRecord(c, d);
    Messaggi messaggi;
    LeggeDatiGenerali(QString(), messaggi, c);
    ContestoDGL contesto;
    contesto.cartella = c;
    contesto.computo = QStringLiteral("Variante01");
    frmDGL f(contesto, {});
    f.Carica(DatiGenerali());
    f.show();
    auto* modulo = Figlio<QLineEdit>(f, QStringLiteral("txtEdit(3)"));
    EXPECT_EQ(modulo->text(), QStringLiteral("10.000"));
    f.Option2_Click(1);
    EXPECT_TRUE(f.Dati().RibassoContratto.isEmpty());
    EXPECT_FALSE(Figlio<QWidget>(f, QStringLiteral("Frame1"))->isVisible());
    f.Option2_Click(0);
    EXPECT_EQ(f.Dati().RibassoContratto, QStringLiteral("-10.000"));
    Prova().risposte << QMessageBox::Ok;
    f.Option2_Click(2);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGara::SoloProgetto);
    EXPECT_TRUE(Figlio<QRadioButton>(f, QStringLiteral("Option2(0)"))->isChecked());

    f.SSTab1_Click(1);
    f.cmdSospensione_Click(0);
    auto* lista = Figlio<QListWidget>(f, QStringLiteral("List2"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->currentRow(), 1);
    auto data = [](const QString& scelta) {
        return [scelta](QDialog& w) {
            static_cast<frmCalendario&>(w).ImpostaData(scelta);
            return int(QDialog::Accepted);
        };
    };
    Prova().dialoghi << data(QStringLiteral("15/03/2004"));
    Prova().risposte << QMessageBox::Ok;
    f.cmdSospensione_Click(2);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Data non coerente")));
    Prova().dialoghi << data(QStringLiteral("16/03/2004")) << data(QStringLiteral("20/03/2004"));
    f.cmdSospensione_Click(2);
    f.cmdSospensione_Click(3);
    EXPECT_EQ(f.Dati().ElencoSospensioni.at(1).ripresi, QStringLiteral("20/03/2004"));
    EXPECT_EQ(Figlio<QLineEdit>(f, QStringLiteral("txtTotSospensioni"))->text(), QStringLiteral("   18"));
    EXPECT_TRUE(f.Modificato());
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}
