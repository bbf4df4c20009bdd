// The accounting documents reached from the documents dialog on the third statement: each button
// passes the check of the quantities in excess, writes its document and offers it under its
// definitive name; the certificate goes through the contract data and repeats until cancelled;
// an earlier statement missing offers nothing.

#include "SupportoContabili.h"
#include "accounting/ProcedureSal.h"
#include "accounting/finestre/frmDGL.h"
#include "core/Cartelle.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/BarraPulsanti.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmGrafico.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/motore/SalPrecedenti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The statement opened as the editable bill, as the open command leaves it.
std::shared_ptr<ComputoAperto> ApreSalDialogo(const QString& percorso)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaDati());
    SlotCorrente = 1;
    PercorsoCorrente = percorso;
    SalCorrente = NumeroSal(percorso);
    DataSal = QStringLiteral("15/09/2024");
    ImpostaDidascaliaComputo(1, percorso);
    StatiComputo(1).Libero = 0;
    LeggeSalPrecedenti(percorso, 1);
    Messaggi messaggi;
    auto computo = ComputoAperto::Carica(percorso, 1, messaggi, OpzioniLetturaFoglio(), false);
    EXPECT_TRUE(computo) << (messaggi.isEmpty() ? std::string() : messaggi.first().testo.toStdString());
    AffidaComputo(1, computo);
    StatiComputo(1).Modificato = 0;
    return computo;
}

// The excess check answered with "Procede comunque".
void ProcedeConEccedenze()
{
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
        d.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
        return int(QDialog::Accepted);
    });
}

void RegistraOffertaContabile(QString& definitivo)
{
    Prova().dialoghi.append([&definitivo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        definitivo = static_cast<frmOpzioniStampe&>(d).Dati().definitivo;
        return int(QDialog::Rejected);
    });
}

} // namespace

TEST(DocumentiContabiliDialogo, DocumentiDelTerzoSalOfferti)
{
    const QString cartella = ProvaContabili::LavoroContabili(QStringLiteral("Dialogo_Vlm"));
    auto computo = ApreSalDialogo(cartella + QStringLiteral("/SAL_03"));
    ASSERT_TRUE(computo);
    FrmDocumenti finestra;
    for (int i : {2, 3, 4, 5, 7})
        EXPECT_TRUE(finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(%1)").arg(i))->isEnabled()) << i;

    // A.1 is accounted beyond its planned 10: the check asks first.
    QString definitivo;
    ProcedeConEccedenze();
    RegistraOffertaContabile(definitivo);
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(2)"))->click();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/SAL03.Rtf"))) << definitivo.toStdString();
    EXPECT_TRUE(Prova().dialoghi.isEmpty());

    ProcedeConEccedenze();
    RegistraOffertaContabile(definitivo);
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(3)"))->click();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/Registro03.Rtf"))) << definitivo.toStdString();

    RegistraOffertaContabile(definitivo);
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(5)"))->click();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/Sommario03.Rtf"))) << definitivo.toStdString();

    RegistraOffertaContabile(definitivo);
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(7)"))->click();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/SalCapitoli03.Rtf"))) << definitivo.toStdString();

    // The certificate: the contract data on its certificate page, "Stampa", the offer, and the
    // contract data again until the user leaves it.
    ProcedeConEccedenze();
    int certificati = 0;
    Prova().dialoghi.append([&certificati](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmDGL"));
        d.show();
        ++certificati;
        PulsanteBarra(&d, 3)->click();
        return d.result();
    });
    RegistraOffertaContabile(definitivo);
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmDGL"));
        d.show();
        PulsanteBarra(&d, 0)->click();
        return d.result();
    });
    definitivo.clear();
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(4)"))->click();
    EXPECT_EQ(certificati, 1);
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/Certificato03.Rtf"))) << definitivo.toStdString();
    EXPECT_TRUE(Prova().dialoghi.isEmpty());

    // "Visualizza Articoli con eccedenze": the quantity check opens and no document is written.
    Prova().dialoghi.append([](QDialog& d) { return int(QDialog::Accepted); });
    bool controllo = false;
    Prova().dialoghi.append([&controllo](QDialog& d) {
        controllo = d.objectName() == QStringLiteral("frmControlloQuantit\u00e0");
        return int(QDialog::Accepted);
    });
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(2)"))->click();
    EXPECT_TRUE(controllo);
    EXPECT_TRUE(Prova().dialoghi.isEmpty());

    // "Art.21 L.109/94": the incidence window on the 75 % view; its document offered as the
    // bill's "_Art21.Rtf".
    Prova().risposte << QMessageBox::Ok; // the statement's note at the first showing
    int mostrate = -1;
    Prova().dialoghi.append([&mostrate](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmGrafico"));
        d.show();
        auto& grafico = static_cast<frmGrafico&>(d);
        EXPECT_TRUE(grafico.VistaSettantacinque());
        mostrate = int(grafico.RigheMostrate().size());
        const QString schermate = CartellaSchermateXvfb() + QStringLiteral("/documenti");
        QDir().mkpath(schermate);
        for (const QSize dimensione : {QSize(1280, 800), QSize(1024, 768)}) {
            d.resize(dimensione);
            QCoreApplication::processEvents();
            d.grab().save(schermate
                          + QStringLiteral("/articolo21-%1x%2.png").arg(dimensione.width()).arg(dimensione.height()));
            // The switch and the two buttons stay inside the window.
            for (const char* nome : {"cmdOK(0)", "cmdOK(1)", "cmdOK(2)"})
                EXPECT_LE(d.findChild<QPushButton*>(QString::fromLatin1(nome))->geometry().right(), d.width()) << nome;
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    });
    RegistraOffertaContabile(definitivo);
    finestra.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(8)"))->click();
    EXPECT_GT(mostrate, 0) << Prova().UltimoMessaggio().toStdString();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/SAL_03_Art21.Rtf"))) << definitivo.toStdString();
    EXPECT_TRUE(Prova().dialoghi.isEmpty());

    // An earlier statement gone: told, nothing offered.
    QFile::remove(cartella + QStringLiteral("/SAL_02"));
    Prova().messaggi.clear();
    Prova().risposte << QMessageBox::Ok;
    RegistraOffertaContabile(definitivo);
    definitivo.clear();
    finestra.findChild<QPushButton*>(QStringLiteral("cmdContabili(5)"))->click();
    EXPECT_TRUE(definitivo.isEmpty());
    ASSERT_FALSE(Prova().messaggi.isEmpty());
    EXPECT_EQ(Prova().messaggi.last().testo, MessaggiRiepilogoSal::SalMancante);
    Prova().dialoghi.clear();
    AffidaComputo(1, nullptr);
}
