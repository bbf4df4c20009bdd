// The group read ahead on another thread while the price-list window is built gives what the
// plain read gives: the same text, index, message and kept RTF text; the window opened with it
// shows the same pane, codes and selection as one opened without it, also when the program's
// state changed between the building and the opening. A file read into the caller's buffer
// gives the same bytes and never writes into a buffer shared with someone else.

#include "SupportoPrezzi.h"

#include "supporto/InterfacciaProva.h"
#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/finestre/frmPrezzi.h"
#include "prices/ricerca/LetturaPannello.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

QList<BloccoArticolo> ArticoliLetturaAnticipata(const QString& gruppo, int quanti)
{
    QList<BloccoArticolo> articoli;
    for (int n = 1; n <= quanti; ++n) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(gruppo + QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0')),
                                              QStringLiteral("Mq"), QStringLiteral("%1.25").arg(n % 70 + 1));
        a.testoEsteso = QStringLiteral("Massetto numero %1 in sabbia e cemento,\r\nlivellato e frattazzato.").arg(n);
        articoli << a;
    }
    return articoli;
}

QByteArray GruppoLetturaAnticipata(const QString& gruppo, int quanti)
{
    ArchivioArticoli archivio;
    archivio.articoli = ArticoliLetturaAnticipata(gruppo, quanti);
    return ACp1252(ComponeArchivio(archivio));
}

// Everything the pane and the code list take from an indexed text.
void ConfrontaTestiPannello(const TestoPannello& atteso, const TestoPannello& letto)
{
    EXPECT_EQ(letto.Testo(), atteso.Testo());
    ASSERT_EQ(letto.Articoli(), atteso.Articoli());
    EXPECT_EQ(letto.CodicePiuLungo(), atteso.CodicePiuLungo());
    for (int i = 0; i < atteso.Articoli(); ++i) {
        EXPECT_EQ(letto.InizioIntestazione(i), atteso.InizioIntestazione(i));
        EXPECT_EQ(letto.Codice(i), atteso.Codice(i));
    }
    const int fine = int(atteso.Testo().size());
    for (const int offset : {0, fine / 3, fine / 2, fine})
        EXPECT_EQ(letto.InVista(offset), atteso.InVista(offset));
}

// What a window shows once opened, before and after it is shown and filled.
struct FinestraAperta {
    QString pannelloPrima, pannelloPieno, vista, rigCod, percorso;
    int iCod = -1, ancora = -1, posizione = -1, codici = -1;
    QStringList primiCodici;
    QStringList messaggi;
    QImage primoDisegno;
};

FinestraAperta ApreFinestraLettura(bool anticipata, const std::function<void()>& primaDiAprire = {})
{
    FinestraAperta a;
    auto f = anticipata ? std::make_unique<frmPrezzi>(ContestoPrezzi{}) : std::make_unique<frmPrezzi>();
    if (primaDiAprire)
        primaDiAprire();
    f->Apre(ContestoPrezzi{});
    auto* pannello = f->findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    auto* codici = f->findChild<QAbstractItemView*>(QStringLiteral("FGrid3"));
    if (!pannello || !codici) {
        ADD_FAILURE() << "pannello o codici mancanti";
        return a;
    }
    a.pannelloPrima = pannello->toPlainText();
    a.vista = f->Pannello().TestoVista();
    a.rigCod = f->RigCod;
    a.iCod = f->iCod;
    a.percorso = PercorsoTariffa;
    a.ancora = pannello->textCursor().anchor();
    a.posizione = pannello->textCursor().position();
    a.codici = codici->model()->rowCount();
    for (int r = 0; r < std::min(5, a.codici); ++r)
        a.primiCodici << codici->model()->index(r, 0).data().toString();
    f->show();
    QApplication::processEvents();
    a.primoDisegno = f->grab().toImage();
    for (int i = 0; i < 5000 && pannello->toPlainText().size() < a.vista.size(); ++i)
        QApplication::processEvents();
    a.pannelloPieno = pannello->toPlainText();
    for (const InterfacciaProva::MessaggioMostrato& m : Prova().messaggi)
        a.messaggi << m.testo;
    Prova().messaggi.clear();
    return a;
}

void ConfrontaFinestre(const FinestraAperta& attesa, const FinestraAperta& aperta)
{
    EXPECT_EQ(aperta.percorso, attesa.percorso);
    EXPECT_EQ(aperta.pannelloPrima, attesa.pannelloPrima);
    EXPECT_EQ(aperta.pannelloPieno, attesa.pannelloPieno);
    EXPECT_EQ(aperta.vista, attesa.vista);
    EXPECT_EQ(aperta.rigCod, attesa.rigCod);
    EXPECT_EQ(aperta.iCod, attesa.iCod);
    EXPECT_EQ(aperta.ancora, attesa.ancora);
    EXPECT_EQ(aperta.posizione, attesa.posizione);
    EXPECT_EQ(aperta.codici, attesa.codici);
    EXPECT_EQ(aperta.primiCodici, attesa.primiCodici);
    EXPECT_EQ(aperta.messaggi, attesa.messaggi);
    EXPECT_FALSE(aperta.primoDisegno.isNull());
    EXPECT_TRUE(aperta.primoDisegno == attesa.primoDisegno);
}

} // namespace

// Every kind of group file, read ahead and read in place: the same outcome, message and index.
TEST(LetturaAnticipata, ComeLaLetturaDiretta)
{
    const QString cartella = CartellaDiProva("lettura-anticipata");
    struct Caso {
        const char* nome;
        QByteArray byte; // empty name: no file
        bool ok;
    };
    QByteArray soloLf = GruppoLetturaAnticipata(QStringLiteral("L01"), 40);
    soloLf.replace("\r\n", "\n");
    const Caso casi[] = {
        {"semplice", GruppoLetturaAnticipata(QStringLiteral("S01"), 300), true},
        {"a-capo-soli", soloLf, true},
        {"rtf-del-programma", ACp1252(ComponeArchivioRtf(ArticoliLetturaAnticipata(QStringLiteral("R01"), 60))), true},
        {"rtf-con-unicode", QByteArray("{\\rtf1\\ansi\\ansicpg1252 caff\\u232?\\par seconda riga\\par}"), true},
        {"rtf-troncato", QByteArray("{\\rtf1\\ansi {\\b grassetto \\par"), false},
        // Long ones: cp1252's high bytes, a last line without end.
        {"lungo", GruppoLetturaAnticipata(QStringLiteral("S02"), 1500) + "\x80 caff\xe8 \x9f\xff fine", true},
        {"rtf-del-programma-lungo", ACp1252(ComponeArchivioRtf(ArticoliLetturaAnticipata(QStringLiteral("R02"), 1200))),
         true},
        {"vuoto", QByteArray(), true},
        {"mancante", QByteArray(), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = cartella + QLatin1Char('/') + QString::fromLatin1(c.nome);
        if (std::strcmp(c.nome, "mancante") != 0) {
            ASSERT_TRUE(ScriveFileAtomico(file, c.byte));
        }
        DimenticaTestiGruppi();
        QString testo, erroreDiretto;
        const bool diretto = LeggeTestoGruppo(file, testo, &erroreDiretto);
        EXPECT_EQ(diretto, c.ok);
        TestoPannello atteso;
        atteso.Imposta(diretto ? testo : QString());
        DimenticaTestiGruppi();
        QString errore;
        TestoPannello letto;
        bool anticipato = false;
        {
            LetturaPannello lettura(file);
            EXPECT_EQ(lettura.Percorso(), file);
            anticipato = lettura.Conclude(letto, &errore);
        }
        EXPECT_EQ(anticipato, diretto);
        EXPECT_EQ(errore, erroreDiretto);
        if (diretto)
            ConfrontaTestiPannello(atteso, letto);
        // Again, the program's RTF now from the kept text, and the text given ahead of the index.
        TestoPannello ancora;
        {
            LetturaPannello lettura(file);
            const QString* testa = lettura.TestoLetto();
            if (testa && diretto) {
                EXPECT_EQ(*testa, testo);
            }
            EXPECT_EQ(lettura.Conclude(ancora, nullptr), diretto);
        }
        if (diretto)
            ConfrontaTestiPannello(atteso, ancora);
    }
    // The program's RTF is kept as the plain read keeps it: the same bytes changed in place, with
    // the size and time of before, still give the kept text.
    const QString rtf = cartella + QStringLiteral("/rtf-del-programma");
    DimenticaTestiGruppi();
    TestoPannello letto;
    {
        LetturaPannello lettura(rtf);
        ASSERT_TRUE(lettura.Conclude(letto, nullptr));
    }
    const QDateTime quando = QFileInfo(rtf).lastModified();
    QByteArray cambiato = ACp1252(ComponeArchivioRtf(ArticoliLetturaAnticipata(QStringLiteral("R01"), 60)));
    cambiato.replace("Massetto", "Pavimnto");
    {
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(cambiato), cambiato.size());
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    QString dopo;
    ASSERT_TRUE(LeggeTestoGruppo(rtf, dopo));
    EXPECT_EQ(dopo, letto.Testo());
    DimenticaTestiGruppi();
    ASSERT_TRUE(LeggeTestoGruppo(rtf, dopo));
    EXPECT_TRUE(dopo.contains(QStringLiteral("Pavimnto")));
}

// The caller's buffer is filled in place only when it is its own and has room; the bytes are
// always the file's.
TEST(LetturaAnticipata, FileLettoNelBufferDelChiamante)
{
    const QString file = CartellaDiProva("lettura-anticipata") + QStringLiteral("/byte");
    const QByteArray contenuto = GruppoLetturaAnticipata(QStringLiteral("B01"), 80);
    ASSERT_TRUE(ScriveFileAtomico(file, contenuto));
    struct Caso {
        const char* nome;
        qsizetype prima; // bytes in the buffer before the read
        bool condiviso;
    };
    const Caso casi[] = {
        {"vuoto", 0, false},
        {"della-misura", contenuto.size(), false},
        {"piu-grande", contenuto.size() + 4096, false},
        {"piu-piccolo", contenuto.size() / 2, false},
        {"condiviso", contenuto.size() + 16, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray byte(c.prima, 'x');
        QByteArray altro;
        if (c.condiviso)
            altro = byte;
        ASSERT_TRUE(LeggeFileByte(file, byte));
        EXPECT_EQ(byte, contenuto);
        if (c.condiviso) {
            EXPECT_EQ(altro, QByteArray(c.prima, 'x'));
        }
    }
    QByteArray byte(100, 'x');
    QString errore;
    EXPECT_FALSE(LeggeFileByte(file + QStringLiteral("-mancante"), byte, &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("non esiste")));
}

// The window opened with the group read ahead shows what it shows without, at its first paint
// too: at the top, at an article far down and at one in the text's head (the pane's first block
// set from the head while the rest is indexed), with the program's state changed after the
// building (another group opened), and on a group file that cannot be read, short or long enough
// for a first block to be set before the read fails (the same message, an empty pane).
TEST(LetturaAnticipata, FinestraComeSenzaLettura)
{
    ProgrammaProva programma(QStringLiteral("lettura-anticipata-finestra"));
    const QString cartella = programma.prezzari + QStringLiteral("/Lettura Prova");
    QDir().mkpath(cartella);
    ASSERT_TRUE(
        ScriveFileAtomico(cartella + QStringLiteral("/B01"), GruppoLetturaAnticipata(QStringLiteral("B01"), 3000)));
    ASSERT_TRUE(
        ScriveFileAtomico(cartella + QStringLiteral("/B02"), GruppoLetturaAnticipata(QStringLiteral("B02"), 500)));
    ASSERT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/B03"), QByteArray("{\\rtf1\\ansi {\\b guasto \\par")));
    // Long enough for the pane's first block to be set from its head before the read fails.
    QByteArray troncato = ACp1252(ComponeArchivioRtf(ArticoliLetturaAnticipata(QStringLiteral("B04"), 600)));
    troncato.chop(troncato.size() - troncato.lastIndexOf("\\par"));
    ASSERT_TRUE(ScriveFileAtomico(cartella + QStringLiteral("/B04"), troncato));
    ASSERT_TRUE(ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                                {QStringLiteral("Euro%"), QStringLiteral("B01\tPrimo"), QStringLiteral("B02\tSecondo"),
                                 QStringLiteral("B03\tTerzo"), QStringLiteral("B04\tQuarto")}));
    struct Caso {
        const char* nome;
        const char* articolo;
        const char* poi; // ArticoloCorrente set between the building and Apre ("" none)
        int messaggi;
    };
    const Caso casi[] = {
        {"dall-inizio", "", "", 0},
        {"a-un-articolo", "B01.2500", "", 0},
        {"a-un-articolo-in-testa", "B01.0010", "", 0},
        {"gruppo-cambiato", "B01.0010", "B02.0300", 0},
        {"gruppo-guasto", "B03.0001", "", 1},
        {"gruppo-lungo-troncato", "B04.0001", "", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto prepara = [&c] {
            TariffaUnicaDelLavoro(QStringLiteral("Lettura Prova"));
            ArticoloCorrente = QString::fromLatin1(c.articolo);
        };
        const auto cambia = [&c] {
            if (*c.poi)
                ArticoloCorrente = QString::fromLatin1(c.poi);
        };
        Prova().risposte = QList<QMessageBox::StandardButton>(2 * c.messaggi, QMessageBox::Ok);
        prepara();
        const FinestraAperta attesa = ApreFinestraLettura(false, cambia);
        prepara();
        const FinestraAperta aperta = ApreFinestraLettura(true, cambia);
        EXPECT_EQ(attesa.messaggi.size(), c.messaggi);
        ConfrontaFinestre(attesa, aperta);
        if (c.messaggi == 0) {
            EXPECT_FALSE(aperta.vista.isEmpty());
        }
    }
}
