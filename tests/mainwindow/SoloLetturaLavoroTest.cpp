// Showing a work in the file manager makes its bills and its definitive documents writable
// again (bills copied from a read-only medium), and nothing outside the work.

#include "SupportoFinestra.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads the owner's write bit alone, one of the four that SoloLetturaLavoro clears, and does not
// try to open the file.
bool ScrivibileLavoro(const QString& percorso)
{
    return QFile::permissions(percorso) & QFileDevice::WriteOwner;
}

// Masks out the four write bits from the current permissions, so the read and execute bits stay as
// they were.
void SoloLetturaLavoro(const QString& percorso)
{
    QFile::setPermissions(
        percorso,
        QFile::permissions(percorso)
            & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

TEST(SoloLetturaLavoro, MostrareIlLavoroTogliLaSolaLettura)
{
    const QString radice = CartellaProva() + QStringLiteral("/sola-lettura");
    QDir(radice).removeRecursively();
    const QString lavoro = radice + QStringLiteral("/Scuola_Vlm");
    const QStringList file = {lavoro + "/Progetto01", lavoro + "/Progetto01_Prz", lavoro + "/AttiDefinitivi/Atto.rtf"};
    ScriveFileProva(file.at(0), RigheComputoProva());
    ScriveFileProva(file.at(1), {QString(QChar(3))});
    ScriveFileProva(file.at(2), {QStringLiteral("{\\rtf1 }")});
    const QString fuori = radice + QStringLiteral("/Altro/Progetto01");
    ScriveFileProva(fuori, RigheComputoProva());
    // The bill outside the work is made read-only too, otherwise finding it unchanged later would
    // prove nothing.
    for (const QString& p : file + QStringList{fuori})
        SoloLetturaLavoro(p);
    // Without this check the later expectations could pass on files that had been writable all
    // along.
    ASSERT_FALSE(ScrivibileLavoro(file.at(0)));

    frmApreFile f;
    f.Avvia(radice + QStringLiteral("/Altro"));
    EXPECT_FALSE(ScrivibileLavoro(fuori));
    f.ImpostaCartella(lavoro);
    for (const QString& p : file)
        EXPECT_TRUE(ScrivibileLavoro(p)) << p.toStdString();
    EXPECT_FALSE(ScrivibileLavoro(fuori));
    // Nothing left to change the second time.
    EXPECT_EQ(ToglieSoloLetturaLavoro(lavoro), 0);
    // This folder still holds a read-only bill, so zero here means that it was left alone, whereas
    // the zero for the work means that its files were already writable.
    EXPECT_EQ(ToglieSoloLetturaLavoro(radice + QStringLiteral("/Altro")), 0);
    EXPECT_FALSE(ScrivibileLavoro(fuori));
}
