/*
 * Checks three parts of opening a work: the question about the mode, the read-only check before a
 * move, and the text of the notes. Dialogs and message boxes are answered through Prova(): a test
 * queues its handlers or replies before the call that needs them, then reads what was shown.
 */
#include "core/finestre/AperturaComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmSoloHelp.h"
#include "supporto/InterfacciaProva.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(AperturaDomande, LaDomandaDelModoRispondeComeSceltoOAnnullato)
{
    // 0 and 1 are options confirmed with cmdOK(1), -1 is leaving through cmdOK(2). For 1, the
    // handler checks Option1(1) and the question must return 1.
    for (const int scelta : {0, 1, -1}) {
        QString mostrato;
        Prova().dialoghi << [scelta, &mostrato](QDialog& d) {
            EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                      QStringLiteral("APRE IL COMPUTO CHIAMATO"));
            mostrato = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
            if (scelta < 0) {
                d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
            } else {
                d.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(scelta))->setChecked(true);
                d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
            }
            return d.result();
        };
        EXPECT_EQ(DomandaModoApertura(QStringLiteral("Testo della domanda")), scelta);
        EXPECT_EQ(mostrato, QStringLiteral("Testo della domanda"));
    }
}

TEST(AperturaDomande, SpostamentoTestoConComputiInSolaLettura)
{
    QString testo = QStringLiteral("/");
    ControllaSoloLettura(testo);
    EXPECT_EQ(testo, QStringLiteral("/"));
    NuovoPosto();
    // Two replies for the two refused calls below. The call made before NuovoPosto must show
    // nothing, or the count of 2 messages would fail.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    ControllaSoloLettura(testo);
    EXPECT_EQ(testo, QString());
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Per eseguire l'operazione di trascinamento")));
    // The refusal emptied the text, so it is set again; "x" instead of "/" brings the other
    // message.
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
    // A paragraph passed in goes before the heading, with an empty line between them.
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
