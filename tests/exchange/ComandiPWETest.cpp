// The export command and the pick of a bill document, driven offscreen through the answering
// seam.

#include "SupportoEsporta.h"

#include "core/StatoProgramma.h"
#include "exchange/FrmCreaPWE.h"
#include "exchange/TestiScambio.h"
#include "exchange/finestre/ComandiPWE.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Picks the document nome in the offer dialog and presses its first command.
std::function<int(QDialog&)> ScegliDocumentoComandi(const QString& nome, QString* titolo = nullptr,
                                                    QString* nota = nullptr)
{
    // The lambda runs after this function has returned, so it captures by value. For titolo and
    // nota only the pointers are copied: the caller's strings must still exist when the dialog
    // opens.
    return [=](QDialog& d) {
        if (titolo)
            *titolo = d.windowTitle();
        if (QLabel* note = d.findChild<QLabel*>(QStringLiteral("lbNote")); note && nota)
            *nota = note->text();
        QListWidget* lista = d.findChild<QListWidget*>(QStringLiteral("File1"));
        EXPECT_NE(lista, nullptr);
        // EXPECT reports a failure but goes on, and ASSERT cannot be used in a lambda that returns
        // a value. The explicit return avoids a null pointer and closes the dialog as cancelled.
        if (!lista)
            return int(QDialog::Rejected);
        const QList<QListWidgetItem*> trovati = lista->findItems(nome, Qt::MatchExactly);
        EXPECT_EQ(trovati.size(), 1) << nome.toStdString();
        // No match and more than one are treated alike: the pick is cancelled, so a doubtful
        // choice never reaches the import.
        if (trovati.size() != 1)
            return int(QDialog::Rejected);
        lista->setCurrentItem(trovati.first());
        QPushButton* importa = d.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
        EXPECT_NE(importa, nullptr);
        if (importa) {
            EXPECT_EQ(importa->text(), QStringLiteral("Importa da documento RTF selezionato"));
            // click() runs the command at once, so the result read below is the one it has set.
            importa->click();
        }
        return d.result();
    };
}

TEST(ComandiPWE, EsportaIlComputoConIDatiGenerali)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Comando_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    ComputoOgniRigo(c);
    MotoreComputo& m = c.Apre();

    // Without "0_dgl" the general data are empty; the closing message names the file.
    Prova().risposte << QMessageBox::Ok;
    EsportaPWE(nullptr, m, c.percorso);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiCreaPWE::Salvato.arg(QDir::toNativeSeparators(c.percorso + ".Pwe")));
    const QStringList linee = LeggeRigheProva(c.percorso + QStringLiteral(".Pwe"));
    EXPECT_TRUE(linee.contains(QStringLiteral("@a")));

    // A damaged general-data file: the file is written without them, and the user is told.
    ScriveByteProva(lavoro + QStringLiteral("/0_dgl"), QByteArrayLiteral("\x01\x02 rovinato"));
    // The second export shows two messages, so two answers are queued. With the one from the first
    // export the list reaches 1 + 2 = 3.
    Prova().risposte << QMessageBox::Ok << QMessageBox::Ok;
    EsportaPWE(nullptr, m, c.percorso);
    ASSERT_EQ(Prova().messaggi.size(), 3);
    // Only the part of the text before its first parenthesis is compared, so the check does not
    // depend on what follows it in the message.
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(TestiCreaPWE::GeneraliIlleggibili.section('(', 0, 0)))
        << Prova().UltimoMessaggio().toStdString();
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(ComandiPWE, DocumentoSceltoDagliAttiDefinitivi)
{
    ProgrammaScambio programma;
    const QString lavoro = programma.Lavoro(QStringLiteral("Scelta_Vlm"));
    ComputoEsportazione c(lavoro + QStringLiteral("/Progetto01"));
    ComputoOgniRigo(c);
    const QString documento = DocumentoDelComputo(c.Apre(), QStringLiteral("Computo Metrico Progetto01"));
    // The letter lies in the same folder, so the dialog lists it too, but it holds no computation:
    // picking it must fail on its content.
    ScriveByteProva(lavoro + QStringLiteral("/AttiDefinitivi/Lettera.rtf"), QByteArrayLiteral("{\\rtf1 Lettera\\par}"));
    // The current path points to an unrelated work. The command must use the folder it is given
    // and leave this variable unchanged, both after a successful import and after the failed and
    // cancelled ones.
    PercorsoCorrente = QStringLiteral("/altrove/Progetto09");

    QString titolo, nota;
    Prova().dialoghi << ScegliDocumentoComandi(QStringLiteral("Computo Metrico Progetto01.rtf"), &titolo, &nota);
    const QString pwe = CreaPWEDaRtf(nullptr, lavoro);
    // ".Pwe" is added to the whole name of the document and replaces nothing, which is why the
    // letter is later checked as "Lettera.rtf.Pwe".
    EXPECT_EQ(pwe, documento + QStringLiteral(".Pwe"));
    EXPECT_TRUE(QFile::exists(pwe));
    EXPECT_EQ(titolo, QStringLiteral("Lista degli Atti Definitivi relativi al Lavoro ") + lavoro);
    EXPECT_EQ(nota, TestiCreaPWE::NotaScelta);
    EXPECT_EQ(PercorsoCorrente, QStringLiteral("/altrove/Progetto09"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());

    // Another act: the message, and no file.
    Prova().dialoghi << ScegliDocumentoComandi(QStringLiteral("Lettera.rtf"));
    Prova().risposte << QMessageBox::Ok;
    EXPECT_EQ(CreaPWEDaRtf(nullptr, lavoro), QString());
    EXPECT_TRUE(Prova().UltimoMessaggio().endsWith(TestiCreaPWE::OperazioneAnnullata));
    EXPECT_FALSE(QFile::exists(lavoro + QStringLiteral("/AttiDefinitivi/Lettera.rtf.Pwe")));

    // The pick cancelled: nothing, and nothing said.
    Prova().dialoghi << [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(CreaPWEDaRtf(nullptr, lavoro), QString());
    // The one message counted here is the refusal of the letter: cancelling the pick has added
    // none.
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(PercorsoCorrente, QStringLiteral("/altrove/Progetto09"));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

} // namespace
