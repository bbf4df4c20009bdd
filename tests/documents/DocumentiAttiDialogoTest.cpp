// The acts and the design documents reached from the documents dialog: each button writes its
// document from the work's data and offers it under its definitive name, or tells the user
// what is missing and offers nothing.

#include "ComputiDocumenti.h"
#include "accounting/FileDatiGenerali.h"
#include "accounting/finestre/ContabilitaComputo.h"
#include "core/Cartelle.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/ContestoAtti.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmElenco.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One chapter with one measured item.
void ScavoAttiDialogo(ComputoDocumenti& c)
{
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("4.00"),
           QStringLiteral("Scavo"));
    c.Misura(QStringLiteral("Sezione"), QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("2.00"), QString(),
             QStringLiteral("4.00"));
}

// A bill with one measured item in a work whose contract record names the authority, the
// works, the contractor, one director and the delivery date (unless senzaDirettore).
std::unique_ptr<ComputoDocumenti> LavoroAttiDialogo(const QString& cartella, const QString& nome,
                                                    bool senzaDirettore = false)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaProgramma());
    QDir().mkpath(cartella);
    FileDatiGenerali dgl;
    dgl.Ente[0] = QStringLiteral("Comune di Montevara");
    dgl.Lavori[0] = QStringLiteral("Sistemazione della strada comunale");
    dgl.Lavori[1] = QStringLiteral("Edil Rossi S.r.l.");
    dgl.Lavori[2] = QStringLiteral("Rep. n. 123 del 15/02/2026");
    dgl.ConsegnaLavori = QStringLiteral("02/03/2026");
    dgl.InizioLavori = QStringLiteral("09/03/2026");
    dgl.Giorni[0] = QStringLiteral("120");
    if (!senzaDirettore)
        dgl.professionisti.Direttori = {QStringLiteral("Ing. Mario Bianchi")};
    dgl.professionisti.Rup = QStringLiteral("Arch. Lucia Neri");
    QString errore;
    EXPECT_TRUE(ScriveFileDatiGenerali(cartella, dgl, &errore)) << errore.toStdString();
    // A statement's final documents read the project of reference.
    if (nome.startsWith(QLatin1String("SAL"))) {
        ComputoDocumenti p(cartella + QStringLiteral("/Progetto01"));
        ScavoAttiDialogo(p);
        p.Apre();
        AffidaComputo(1, nullptr);
    }
    auto c = std::make_unique<ComputoDocumenti>(cartella + QLatin1Char('/') + nome);
    ScavoAttiDialogo(*c);
    c->Apre();
    PercorsoCorrente = c->percorso;
    SlotCorrente = 1;
    SalCorrente = NumeroSal(c->percorso);
    return c;
}

// The next offer answered and its definitive name recorded.
void RegistraOffertaAtti(QString& definitivo)
{
    Prova().dialoghi.append([&definitivo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        definitivo = static_cast<frmOpzioniStampe&>(d).Dati().definitivo;
        return int(QDialog::Rejected);
    });
}

} // namespace

// The closing acts of the last statement: the buttons are live once "S A L Ultimo" is ticked
// and each offers its document under its name.
TEST(DocumentiAttiDialogo, AttiConclusiviOfferti)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Conclusivi_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("SAL_01"));
    DataUltimazione = QStringLiteral("15/07/2026");
    DataSal = QStringLiteral("20/07/2026");
    FrmDocumenti f;
    f.Stato().contaSal = 1;
    f.Stato().SpuntaUltimo(true);
    f.Aggiorna();
    const struct {
        const char* pulsante;
        const char* nome;
    } casi[] = {{"cmdAtti(4)", "/AttiDefinitivi/Ultimazione.Rtf"},
                {"cmdAtti(5)", "/AttiDefinitivi/LettereLiberatorie.Rtf"},
                {"cmdAtti(6)", "/AttiDefinitivi/RegolareEsecuzione.Rtf"}};
    for (const auto& k : casi) {
        auto* p = f.findChild<QPushButton*>(QLatin1String(k.pulsante));
        ASSERT_TRUE(p && p->isEnabled()) << k.pulsante;
        QString definitivo;
        RegistraOffertaAtti(definitivo);
        p->click();
        EXPECT_TRUE(definitivo.endsWith(QLatin1String(k.nome))) << k.pulsante << " " << definitivo.toStdString();
        EXPECT_TRUE(Prova().messaggi.isEmpty()) << Prova().UltimoMessaggio().toStdString();
    }
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// Without the works director the letters are refused with the reason, and nothing is offered.
TEST(DocumentiAttiDialogo, DatiMancantiDetti)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Mancanti_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("SAL_01"), true);
    DataUltimazione = QStringLiteral("15/07/2026");
    FrmDocumenti f;
    f.Stato().contaSal = 1;
    f.Stato().SpuntaFinale(true);
    f.Aggiorna();
    Prova().risposte.append(QMessageBox::Ok);
    f.findChild<QPushButton*>(QStringLiteral("cmdAtti(5)"))->click();
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(MancaDato::Direttori)) << Prova().UltimoMessaggio().toStdString();
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// The design tab: the contract scheme and the labour incidence of the whole bill offered; the
// lump-sum parts of a bill that has none told.
TEST(DocumentiAttiDialogo, DocumentiProgettualiOfferti)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Progettuali_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("Progetto01"));
    FrmDocumenti f;
    const struct {
        const char* pulsante;
        const char* nome;
    } casi[] = {{"cmdProgettuali(10)", "/AttiDefinitivi/SchemaContratto.Rtf"},
                {"cmdProgettuali(3)", "/AttiDefinitivi/Progetto01_Manodopera.Rtf"}};
    for (const auto& k : casi) {
        auto* p = f.findChild<QPushButton*>(QLatin1String(k.pulsante));
        ASSERT_TRUE(p && p->isEnabled()) << k.pulsante;
        QString definitivo;
        RegistraOffertaAtti(definitivo);
        p->click();
        EXPECT_TRUE(definitivo.endsWith(QLatin1String(k.nome))) << k.pulsante << " " << definitivo.toStdString();
    }
    f.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
    Prova().risposte.append(QMessageBox::Ok);
    f.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(3)"))->click();
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 2);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// The submission act of a variant: the editor, in its hidden mode, lists the prices the project
// does not use and hands them to the act, which is offered under the bill's name.
TEST(DocumentiAttiDialogo, AttoDiSottomissioneDellaVariante)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Variante_Vlm");
    {
        const auto progetto = LavoroAttiDialogo(cartella, QStringLiteral("Progetto01"));
        AffidaComputo(1, nullptr);
    }
    ComputoDocumenti v(cartella + QStringLiteral("/Variante01"));
    ScavoAttiDialogo(v);
    v.Voce(QStringLiteral("B.7"), QStringLiteral("m3"), QStringLiteral("30.00"), QStringLiteral("2.00"),
           QStringLiteral("Scavo in roccia"));
    v.Misura(QStringLiteral("Trincea"), QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("1.00"), QString(),
             QStringLiteral("2.00"));
    v.Apre();
    PercorsoCorrente = v.percorso;
    SalCorrente = 0;
    PercorsoFileStampa = CartellaProva() + QStringLiteral("/Temp/Stampa");
    // As the opening of the variant sets it.
    ComputiRiferimento(1, 0) = QStringLiteral("Progetto01");
    const auto collegamento = CollegatiElenco().AttoSottomissione;
    CollegatiElenco().AttoSottomissione = AttoSottomissioneDelComputo;
    FrmDocumenti f;
    auto* p = f.findChild<QPushButton*>(QStringLiteral("cmdAtti(3)"));
    ASSERT_TRUE(p->isEnabled());
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmElenco"));
        auto& elenco = static_cast<frmElenco&>(d);
        // What its first showing does.
        elenco.Costruisce();
        EXPECT_TRUE(elenco.TestoElenco().contains(QStringLiteral("B.7")));
        EXPECT_FALSE(elenco.TestoElenco().contains(QStringLiteral("A.1")));
        elenco.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    QString definitivo;
    RegistraOffertaAtti(definitivo);
    p->click();
    CollegatiElenco().AttoSottomissione = collegamento;
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Variante01_AttoAggiuntivo.Rtf")))
        << definitivo.toStdString() << " " << Prova().UltimoMessaggio().toStdString();
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// The delivery act asked for from the contract data window is written as the dialog writes it.
TEST(DocumentiAttiDialogo, VerbaleDaiDatiGenerali)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Consegna_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("Progetto01"));
    QString definitivo;
    Prova().dialoghi.append([&definitivo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmDGL"));
        RegistraOffertaAtti(definitivo);
        d.findChild<QPushButton*>(QStringLiteral("cmVerbaleConsegna"))->click();
        return int(QDialog::Rejected);
    });
    DatiGeneraliDelComputo(nullptr, true);
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Consegna.Rtf")))
        << definitivo.toStdString() << " " << Prova().UltimoMessaggio().toStdString();
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// The safety options opened from the documents dialog print the safety incidence.
TEST(DocumentiAttiDialogo, IncidenzaSicurezzaDalleOpzioni)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Sicurezza_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("Progetto01"));
    FrmDocumenti f;
    QString definitivo;
    Prova().dialoghi.append([&definitivo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniSic"));
        RegistraOffertaAtti(definitivo);
        auto* p = d.findChild<QPushButton*>(QStringLiteral("cmdIncidenze"));
        EXPECT_TRUE(p->isEnabled());
        p->click();
        return int(QDialog::Rejected);
    });
    f.findChild<QPushButton*>(QStringLiteral("cmdOneriSic"))->click();
    EXPECT_TRUE(definitivo.endsWith(QStringLiteral("/AttiDefinitivi/Progetto01_Sicurezza.Rtf")))
        << definitivo.toStdString() << " " << Prova().UltimoMessaggio().toStdString();
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// The safety options group the bill's safety items through the grouping editor's assignment.
TEST(DocumentiAttiDialogo, RaggruppamentoSicurezzaDalleOpzioni)
{
    const QString cartella = CartellaProva() + QStringLiteral("/SicurezzaGruppi_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("Progetto01"));
    FrmDocumenti f;
    QString assegnazione;
    Prova().dialoghi.append([&assegnazione](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniSic"));
        Prova().dialoghi.prepend([&assegnazione](QDialog& figlia) {
            assegnazione = figlia.objectName();
            EXPECT_EQ(ModoScambio, QString(Modo::Vsi));
            return int(QDialog::Rejected);
        });
        auto* p = d.findChild<QPushButton*>(QStringLiteral("cmdRaggruppa(0)"));
        EXPECT_TRUE(p->isEnabled());
        p->click();
        return int(QDialog::Rejected);
    });
    f.findChild<QPushButton*>(QStringLiteral("cmdOneriSic"))->click();
    EXPECT_EQ(assegnazione, QStringLiteral("frmAssociazioni")) << Prova().UltimoMessaggio().toStdString();
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}

// "CALCOLO INTEGRATO delle Incidenze" opens the bill's safety grouping in the grouping editor
// (no other grouping of the work to copy: no copy dialog first).
TEST(DocumentiAttiDialogo, RaggruppamentoSicurezzaDaiDocumenti)
{
    const QString cartella = CartellaProva() + QStringLiteral("/IncidenzeGruppi_Vlm");
    const auto lavoro = LavoroAttiDialogo(cartella, QStringLiteral("Progetto01"));
    FrmDocumenti f;
    QString editore;
    QString modo;
    Prova().dialoghi.append([&editore, &modo](QDialog& d) {
        editore = d.objectName();
        modo = ModoScambio;
        return int(QDialog::Rejected);
    });
    auto* pulsante = f.findChild<QPushButton*>(QStringLiteral("cmdProgettuali(4)"));
    ASSERT_TRUE(pulsante->isEnabled());
    pulsante->click();
    EXPECT_EQ(editore, QStringLiteral("frmCrono1")) << Prova().UltimoMessaggio().toStdString();
    EXPECT_EQ(modo, QString(Modo::Sic));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    AffidaComputo(1, nullptr);
}
