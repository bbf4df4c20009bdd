#include "core/Interfaccia.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

bool NessunaFinestraVisibile()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return false;
    }
    return true;
}

} // namespace

TEST(Interfaccia, MessaggioRispostoSenzaMostrareNulla)
{
    Prova().risposte = {QMessageBox::No};
    EXPECT_FALSE(ChiedeConferma(nullptr, QStringLiteral("Salvare le modifiche?")));
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].testo, QStringLiteral("Salvare le modifiche?"));
    EXPECT_EQ(Prova().messaggi[0].titolo, QStringLiteral("Velmiran"));
    EXPECT_EQ(Prova().messaggi[0].pulsanti, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_TRUE(NessunaFinestraVisibile());
}

TEST(Interfaccia, MessaggioNonPrevistoPrendeIlPredefinito)
{
    EXPECT_EQ(MostraMessaggio(nullptr, QMessageBox::Question, QStringLiteral("?"), QString(),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel),
              QMessageBox::Cancel);
    EXPECT_EQ(MostraMessaggio(nullptr, QMessageBox::Warning, QStringLiteral("!"), QStringLiteral("Avviso"),
                              QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 2);
    EXPECT_EQ(Prova().messaggi[1].titolo, QStringLiteral("Avviso"));
}

TEST(Interfaccia, DialogoModaleGuidatoDallaProva)
{
    QDialog dialogo;
    dialogo.setObjectName(QStringLiteral("frmInput"));
    auto* campo = new QLineEdit(&dialogo);
    campo->setObjectName(QStringLiteral("txtInput"));
    Prova().dialoghi.append([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("12,50"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(EseguiDialogo(dialogo), QDialog::Accepted);
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(EseguiDialogo(dialogo), QDialog::Rejected);
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmInput", "frmInput"}));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 1);
}

TEST(Interfaccia, SceltaFileEShellRegistrate)
{
    Prova().sceltaFile = {QStringLiteral("/lavori/a.pwe")};
    RichiestaFile r;
    r.titolo = QStringLiteral("Importa");
    EXPECT_EQ(ScegliFile(r), QStringLiteral("/lavori/a.pwe"));
    EXPECT_EQ(ScegliFile(r), QString());
    EXPECT_TRUE(ApreDocumento(QStringLiteral("/tmp/FileTemp.rtf")));
    EXPECT_EQ(Prova().apertiConShell, QStringList{"/tmp/FileTemp.rtf"});
}
