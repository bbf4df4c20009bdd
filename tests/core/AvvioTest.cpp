#include "core/finestre/Avvio.h"
#include "core/finestre/StileIconeTenute.h"
#include "core/finestre/frmSoloHelp.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The start changes the whole process: names, face and translator go back afterwards.
class AvvioProgramma : public ::testing::Test {
protected:
    void SetUp() override
    {
        nome_ = QCoreApplication::applicationName();
        organizzazione_ = QCoreApplication::organizationName();
        carattere_ = QApplication::font();
        stile_ = StileDiFondo(QApplication::style())->name();
    }
    void TearDown() override
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QApplication::setFont(carattere_);
        QCoreApplication::setApplicationName(nome_);
        QCoreApplication::setOrganizationName(organizzazione_);
        if (qobject_cast<StileIconeTenute*>(QApplication::style()))
            QApplication::setStyle(QStyleFactory::create(stile_));
    }

    QString stile_;

private:
    QString nome_;
    QString organizzazione_;
    QFont carattere_;
};

} // namespace

TEST_F(AvvioProgramma, FinestreDiQtInItaliano)
{
    ImpostaApplicazione(*qApp, QStringLiteral("Velmiran"));
    // The standard buttons and the file chooser speak Italian whatever the desktop's language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Cerca in:"));
}

TEST_F(AvvioProgramma, UnSoloCarattereInTutteLeFinestre)
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    ImpostaApplicazione(*qApp, QStringLiteral("Numerella"));
    // A desktop face of another size would clip captions sized in twips.
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 8.25);
    // A control with no face of its own, as the message box's buttons.
    frmSoloHelp finestra;
    const QFont pulsante = finestra.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->font();
    EXPECT_EQ(pulsante.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(pulsante.pointSizeF(), 8.25);
}

TEST_F(AvvioProgramma, StileDellApplicazioneConLeIconeTenute)
{
    const QByteArray classe = QApplication::style()->metaObject()->className();
    ImpostaApplicazione(*qApp, QStringLiteral("Velmiran"));
    // The same style draws, under the proxy that keeps the title bars' icons.
    const auto* tenute = qobject_cast<const StileIconeTenute*>(QApplication::style());
    ASSERT_TRUE(tenute);
    EXPECT_EQ(QByteArray(tenute->baseStyle()->metaObject()->className()), classe);
    EXPECT_EQ(tenute->baseStyle()->name(), stile_);
}
