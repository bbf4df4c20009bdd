#include "core/finestre/AperturaComputo.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmSoloHelp.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Answers the next mode question: 0 editable, 1 read-only, -1 cancel. The question's text
// lands in *testo when given.
void RispondeModo(int scelta, QString* testo = nullptr)
{
    Prova().dialoghi << [scelta, testo](QDialog& d) {
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                  QStringLiteral("APRE IL COMPUTO CHIAMATO"));
        if (testo)
            *testo = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        if (scelta < 0) {
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
        } else {
            d.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(scelta))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        }
        return d.result();
    };
}

} // namespace

namespace {

// A worksheet window: its closing asks nothing, or cancels as a "Cancel" answer would.
class FinestraAperturaProva : public QWidget, public FinestraComputo {
public:
    void Salvarigo(int flag) override { righeSalvate.append(flag); }
    bool SalvaComputo(QString*) override { return true; }
    QString ListaDati(int, int, int) override { return {}; }
    int NumeroCapitoli() override { return 1; }

    bool annullaChiusura = false;
    QList<int> righeSalvate;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (annullaChiusura) {
            if (ModoScambio.contains(QLatin1String("Fostrena")))
                ModoScambio = QStringLiteral("annulla");
            e->ignore();
            return;
        }
        LiberaPosto(1);
        if (ComputiAperti() == 0)
            AzzeraPosti();
        e->accept();
    }
};

QString LavoroApertura()
{
    return CartellaProva() + QStringLiteral("/Apertura_Vlm");
}

QString Computo(const char* nome, const QStringList& righe = RigheComputoProva())
{
    const QString percorso = LavoroApertura() + QLatin1Char('/') + QString::fromLatin1(nome);
    ScriveFileProva(percorso, righe);
    return percorso;
}

class Apertura : public ::testing::Test {
protected:
    void TearDown() override { Servizi().MostraGestioneFile = nullptr; }

    // The editable bill open in slot 1, its window ours.
    void ApertoAttivo(const QString& percorso)
    {
        SlotCorrente = 1;
        PercorsoCorrente = percorso;
        ImpostaDidascaliaComputo(1, percorso);
        attivo = new FinestraAperturaProva;
        FinestreComputo(1) = attivo;
    }
    FinestraAperturaProva* attivo = nullptr;
};

} // namespace

TEST(AperturaControlli, CapitoloSpecialeUnaVoltaSola)
{
    const QString oneri = Parola::OneriSicurezza;
    const QString corpo = Parola::LavoriACorpo;
    // Each chapter header followed by a measurement row, as in a bill.
    const QString riga = QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\r\nScavo di sbancamento\t")
        + Segno::Foglio + QStringLiteral("\t2\t3.50\t4\t\t=\t28.00\r\n");
    auto compatto = [&](const QString& t) { return t + Segno::FineTitolo + QStringLiteral("010101") + riga; };
    auto esteso = [&](const QString& t) {
        return t.leftJustified(56) + Segno::FineTitolo + QStringLiteral("010102") + riga;
    };
    struct Caso {
        QString testo;
        bool sal;
        bool doppio;
    } casi[] = {
        {compatto(oneri) + esteso(oneri), true, true},
        {compatto(oneri) + compatto(oneri), true, false},
        {compatto(corpo) + esteso(corpo), false, true},
        {compatto(corpo) + esteso(corpo), true, false},
        {compatto(QStringLiteral("lavori a corpo")) + esteso(corpo), false, true},
        {compatto(corpo) + esteso(QStringLiteral("lavori a corpo")), false, false},
        {esteso(corpo) + esteso(corpo), false, true},
        {esteso(corpo), false, false},
        {QStringLiteral("nulla"), false, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CapitoloSpecialeDoppio(c.testo, c.sal), c.doppio) << qPrintable(c.testo);

    EXPECT_TRUE(FormatoMoltoVecchio(QStringLiteral("a") + Segno::Marcatore));
    EXPECT_FALSE(FormatoMoltoVecchio(QStringLiteral("a") + Segno::Marcatore + QString(3, Segno::Titolo)));
    EXPECT_FALSE(FormatoMoltoVecchio(QStringLiteral("senza segni")));
}

TEST_F(Apertura, IlPrimoComputoEAttivoSenzaDomande)
{
    const QString p = Computo("Progetto01");
    ModoScambio = QStringLiteral("recente");
    PercorsoCorrente = p;
    QString percorso;
    ApreComputo(percorso);
    EXPECT_EQ(percorso, p);
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, p);
    EXPECT_EQ(DidascaliaComputo(1), p);
    EXPECT_EQ(StatiComputo(1).Libero, 0);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST_F(Apertura, InSolaLetturaAccantoAllAttivo)
{
    const QString attivoPath = Computo("Progetto01");
    const QString p = Computo("Variante01");
    ApertoAttivo(attivoPath);
    QString domanda;
    RispondeModo(1, &domanda);
    QString percorso = p;
    ApreComputo(percorso);
    EXPECT_EQ(percorso, p);
    EXPECT_EQ(SlotCorrente, 2);
    EXPECT_EQ(DidascaliaComputo(2), p + SuffissoSoloLettura);
    EXPECT_EQ(DidascaliaComputo(1), attivoPath);
    EXPECT_EQ(attivo->righeSalvate, QList<int>{-1});
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    EXPECT_TRUE(Prova().dialoghi.isEmpty());
    EXPECT_TRUE(domanda.contains(QStringLiteral("Il Computo ora attivo è: \"") + attivoPath + QLatin1Char('"')));
    delete attivo;
}

TEST_F(Apertura, DomandaAnnullata)
{
    const QString attivoPath = Computo("Progetto01");
    ApertoAttivo(attivoPath);
    RispondeModo(-1);
    QString percorso = Computo("Variante01");
    ApreComputo(percorso);
    EXPECT_EQ(percorso, QString());
    EXPECT_EQ(ModoScambio, QStringLiteral("annulla"));
    EXPECT_EQ(NumeroPosti(), 1);
    EXPECT_EQ(PercorsoCorrente, attivoPath);
    EXPECT_FALSE(FinestreComputo(1).isNull());
    delete attivo;
}

TEST_F(Apertura, NonPiuDiOttoInSolaLettura)
{
    const QString attivoPath = Computo("Progetto01");
    ApertoAttivo(attivoPath);
    for (int i = 0; i < 8; ++i)
        NuovoPosto();
    SlotCorrente = 5;
    PercorsoCorrente = QStringLiteral("/altro");
    ImpostaDidascaliaComputo(5, LavoroApertura() + QStringLiteral("/SAL_01") + SuffissoSoloLettura);
    RispondeModo(1);
    Prova().risposte << QMessageBox::Ok;
    QString percorso = Computo("Variante02");
    ApreComputo(percorso);
    EXPECT_EQ(percorso, QString());
    EXPECT_EQ(ModoScambio, QStringLiteral("annulla"));
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Operazione annullata. Il programma consente")));
    EXPECT_EQ(NumeroPosti(), 9);
    // The shown bill's values are back.
    EXPECT_EQ(SlotCorrente, 5);
    EXPECT_EQ(PercorsoCorrente, LavoroApertura() + QStringLiteral("/SAL_01") + SuffissoSoloLettura);
    delete attivo;
}

TEST_F(Apertura, SostituisceIlComputoAttivo)
{
    const QString vecchio = Computo("Progetto01");
    const QString nuovo = Computo("Variante01");
    ApertoAttivo(vecchio);
    QPointer<QWidget> finestra = attivo;
    RispondeModo(0);
    Prova().risposte << QMessageBox::Ok;
    ModoScambio = QStringLiteral("computo");
    QString percorso = nuovo;
    ApreComputo(percorso);
    EXPECT_EQ(percorso, nuovo);
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, nuovo);
    EXPECT_EQ(DidascaliaComputo(1), nuovo);
    EXPECT_EQ(StatiComputo(1).Libero, 0);
    EXPECT_EQ(PosizioniComputo(1, 0), 1);
    EXPECT_EQ(PosizioniComputo(1, 1), 1);
    EXPECT_EQ(ModoScambio, QStringLiteral("computo"));
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Il computo attivo sarà:\n") + nuovo);
    EXPECT_TRUE(FinestreComputo(1).isNull());
    delete finestra.data();
}

TEST_F(Apertura, SostituzioneAnnullataAllaChiusura)
{
    const QString vecchio = Computo("Progetto01");
    ApertoAttivo(vecchio);
    attivo->annullaChiusura = true;
    RispondeModo(0);
    ModoScambio = QStringLiteral("computo");
    QString percorso = Computo("Variante01");
    ApreComputo(percorso);
    EXPECT_EQ(percorso, QString());
    EXPECT_EQ(ModoScambio, QStringLiteral("annulla"));
    EXPECT_EQ(SlotCorrente, 1);
    EXPECT_EQ(PercorsoCorrente, vecchio);
    EXPECT_EQ(DidascaliaComputo(1), vecchio);
    EXPECT_FALSE(FinestreComputo(1).isNull());
    delete attivo;
}

TEST_F(Apertura, InModalitaParcellaNessunaDomanda)
{
    ApertoAttivo(Computo("Progetto01"));
    ModoParcella = true;
    Prova().risposte << QMessageBox::Ok;
    QString percorso = Computo("Progetto02");
    ApreComputo(percorso);
    EXPECT_EQ(percorso, LavoroApertura() + QStringLiteral("/Progetto02"));
    EXPECT_EQ(SlotCorrente, 1);
    ASSERT_EQ(Prova().messaggi.size(), 1); // only the notice of the new editable bill
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Il computo attivo sarà:")));
}

TEST_F(Apertura, FileRifiutati)
{
    const QString attivoPath = Computo("Progetto01");
    QStringList vecchio = RigheComputoProva();
    vecchio[5] = QStringLiteral("Titolo");
    vecchio.insert(7, QStringLiteral("Art. 1") + QString(25, QLatin1Char(' ')) + Segno::Marcatore);
    QStringList manomesso =
        RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0"), {QString(Parola::LavoriACorpo)});
    manomesso.insert(9,
                     QString(Parola::LavoriACorpo).leftJustified(56) + Segno::FineTitolo + QStringLiteral("010102\t")
                         + Segno::Foglio);
    struct Caso {
        const char* nome;
        QStringList righe;
        const char* messaggio;
    } casi[] = {
        {"Variante01", vecchio, "Il Computo che si vuole aprire è stato creato con un versione molto vecchia"},
        {"Variante02", manomesso, "Il file è stato manomesso utilizzando un programma diverso da Velmiran."},
    };
    for (const auto& c : casi) {
        ApertoAttivo(attivoPath);
        Prova().messaggi.clear();
        Prova().risposte = {QMessageBox::Ok};
        QString percorso = Computo(c.nome, c.righe);
        ApreComputo(percorso);
        EXPECT_EQ(percorso, QString()) << c.nome;
        EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QString::fromUtf8(c.messaggio))) << c.nome;
        EXPECT_EQ(Prova().messaggi.size(), 1) << c.nome;
        EXPECT_EQ(PercorsoCorrente, attivoPath) << c.nome;
        EXPECT_EQ(NumeroPosti(), 1);
        delete attivo;
    }
}

TEST_F(Apertura, SceltaNelGestoreFile)
{
    const QString p = Computo("Progetto01");
    struct Caso {
        const char* prima;
        const char* risposta;
        const char* visto;
        const char* dopo;
        bool aperto;
    } casi[] = {
        {"computo", "", "apre", "computo", false},
        {"computo", "raffronto", "apre", "raffronto", false},
        {"ListaRecenti", "", "ListaRecenti", "computo", false},
        {"computo", "*", "apre", "*", true},
    };
    for (const auto& c : casi) {
        AzzeraStatoProgramma();
        QString visto;
        Servizi().MostraGestioneFile = [&] {
            visto = ModoScambio;
            ModoScambio = QString::fromLatin1(c.risposta) == QLatin1String("*") ? p : QString::fromLatin1(c.risposta);
        };
        ModoScambio = QString::fromLatin1(c.prima);
        QString percorso;
        ApreComputo(percorso);
        EXPECT_EQ(visto, QString::fromLatin1(c.visto)) << c.risposta;
        EXPECT_EQ(percorso.isEmpty(), !c.aperto) << c.risposta;
        if (c.aperto) {
            EXPECT_EQ(percorso, p);
            EXPECT_EQ(ModoScambio, p); // the caller sets it back
        } else {
            EXPECT_EQ(ModoScambio, QString::fromLatin1(c.dopo)) << c.risposta;
        }
    }
}

TEST_F(Apertura, SolaLetturaDelFileToltaSoloAllAttivo)
{
    const QString attivoPath = Computo("Progetto01");
    const QString p = Computo("Variante01");
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    ApertoAttivo(attivoPath);
    RispondeModo(1);
    QString percorso = p;
    ApreComputo(percorso);
    EXPECT_FALSE(QFile::permissions(p).testFlag(QFileDevice::WriteOwner));
    RispondeModo(0);
    Prova().risposte << QMessageBox::Ok;
    SlotCorrente = 1;
    percorso = p;
    ApreComputo(percorso);
    EXPECT_EQ(percorso, p);
    EXPECT_TRUE(QFile::permissions(p).testFlag(QFileDevice::WriteOwner));
}

TEST_F(Apertura, SpostamentoTestoConComputiInSolaLettura)
{
    QString testo = QStringLiteral("/");
    ControllaSoloLettura(testo);
    EXPECT_EQ(testo, QStringLiteral("/"));
    NuovoPosto();
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    ControllaSoloLettura(testo);
    EXPECT_EQ(testo, QString());
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Per eseguire l'operazione di trascinamento")));
    testo = QStringLiteral("x");
    ControllaSoloLettura(testo);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Per spostare il Testo dell'Articolo Corrente")));
    EXPECT_EQ(Prova().messaggi.size(), 2);
    LiberaPosto(2);
    testo = QStringLiteral("x");
    ControllaSoloLettura(testo);
    EXPECT_EQ(testo, QStringLiteral("x"));
}

TEST(AperturaNote, TestoDelleNote)
{
    const QString senza = TestoNoteApertura();
    EXPECT_TRUE(senza.startsWith(QStringLiteral("NOTE sull'APERTURA dei COMPUTI\n") + QString(74, QLatin1Char('-'))
                                 + QLatin1Char('\n')));
    EXPECT_TRUE(senza.endsWith(QStringLiteral("del Foglio di Lavoro, e SALVARE.")));
    EXPECT_TRUE(
        TestoNoteApertura(QStringLiteral("Paragrafo")).startsWith(QStringLiteral("Paragrafo\n\nNOTE sull'APERTURA")));
    QString mostrato;
    Prova().dialoghi << [&mostrato](QDialog& d) {
        mostrato = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        return int(QDialog::Accepted);
    };
    MostraNoteApertura();
    EXPECT_EQ(mostrato, senza);
}
