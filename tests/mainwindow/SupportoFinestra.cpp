#include "SupportoFinestra.h"

#include "core/ComputiRecenti.h"
#include "core/Impostazioni.h"
#include "core/StatoProgramma.h"
#include "core/ServiziFinestre.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

CartelleAvvio::CartelleAvvio(const char* nome, bool conTariffa)
    : dati_(qgetenv("VELMIRAN_DATI"))
    , programma_(qgetenv("VELMIRAN_PROGRAMMA"))
    , radice_(CartellaProva() + QStringLiteral("/avvio/") + QString::fromLatin1(nome))
{
    // Removes what an earlier run left, so a test never finds old files.
    QDir(radice_).removeRecursively();
    qputenv("VELMIRAN_DATI", Dati().toLocal8Bit());
    qputenv("VELMIRAN_PROGRAMMA", Programma().toLocal8Bit());
    QDir().mkpath(Programma());
    if (conTariffa)
        ScriveFileProva(Programma(QStringLiteral("Prezzari/Prova/0_Indice")),
                        {QStringLiteral("Euro"), QStringLiteral("E01\tScavi")});
    // The recent bills are cleared both in the settings and in memory, since either could carry
    // entries from another test.
    CancellaImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"));
    ElencoComputiRecenti.clear();
    Servizi() = ServiziFinestre();
}

CartelleAvvio::~CartelleAvvio()
{
    Servizi() = ServiziFinestre();
    CancellaImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"));
    ElencoComputiRecenti.clear();
    qputenv("VELMIRAN_DATI", dati_);
    qputenv("VELMIRAN_PROGRAMMA", programma_);
}

QString CartelleAvvio::Dati(const QString& resto) const
{
    // Without a remainder the result is the folder itself, with no trailing slash.
    return radice_ + QStringLiteral("/dati") + (resto.isEmpty() ? QString() : QLatin1Char('/') + resto);
}

QString CartelleAvvio::Programma(const QString& resto) const
{
    return radice_ + QStringLiteral("/programma") + (resto.isEmpty() ? QString() : QLatin1Char('/') + resto);
}

FoglioFinto* MostraComputoFinto(const QString& percorso, bool soloLettura)
{
    auto* foglio = new FoglioFinto;
    FinestreComputo(1) = foglio;
    AffidaComputo(1, foglio->computo);
    StatiComputo(1).Libero = 0;
    SlotCorrente = 1;
    // The read-only state travels as a suffix on the path, so the caption set below carries it
    // too.
    PercorsoCorrente = soloLettura ? percorso + SuffissoSoloLettura : percorso;
    ImpostaDidascaliaComputo(1, PercorsoCorrente);
    return foglio;
}

std::function<int(QDialog&)> LeggeAiuto(QString* testo)
{
    // The pointer is kept and written when the dialog appears, so testo must still exist then. A
    // dialog without Text1 leaves it untouched.
    return [testo](QDialog& dialogo) {
        if (auto* t = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Text1")))
            *testo = t->toPlainText();
        return int(QDialog::Accepted);
    };
}

std::unique_ptr<frmMDI> AvviaFinestraPrincipale(const QStringList& argomenti)
{
    auto finestra = std::make_unique<frmMDI>();
    EXPECT_TRUE(finestra->AvviaProgramma(argomenti));
    return finestra;
}

QAction* AzioneDi(frmMDI& f, const char* nome)
{
    auto* a = f.findChild<QAction*>(QString::fromLatin1(nome));
    // The failure does not stop the test, so the caller can still receive null.
    EXPECT_NE(a, nullptr) << nome;
    return a;
}

void DigitaCaratteri(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        // The key code is 0, so only widgets that read the event's text respond; no release
        // follows.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}
