// Copying every article of a generated group of 30,000 articles into a user tariff through the
// price-list window ("Copia TUTTI", then O.K. without saving), measured against loading that
// group in the window, in one run: the ratio says what collecting, renumbering and appending
// cost on top of showing the archive once. Wall times are the best of a few rounds.

#include "Cronometro.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/finestre/frmPrezzi.h"

#include "core/FileAtomico.h"
#include "core/finestre/Interfaccia.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Articoli = 30000;
const QString Sorgente = QString::fromUtf8("§Grande");
const QString Destinazione = QString::fromUtf8("§Piccola");

void ScriveTariffa(const QString& cartella, const QString& token, int articoli)
{
    QDir().mkpath(cartella);
    QList<BloccoArticolo> blocchi;
    for (int n = 1; n <= articoli; ++n) {
        BloccoArticolo a;
        a.intestazione = IntestazioneArticolo(token + QStringLiteral(" %1").arg(n, 5, 10, QLatin1Char('0')),
                                              QStringLiteral("Mq"), QString::number(10 + (n % 977) / 10.0, 'f', 2));
        a.testoEsteso = QStringLiteral("Lavorazione di prova numero %1, eseguita a regola d'arte,\r\ncompresi "
                                       "oneri e magisteri per dare l'opera finita.")
                            .arg(n);
        a.incidenze = RigoIncidenze(QStringLiteral("25.5"), QStringLiteral("2.1"));
        blocchi << a;
    }
    ScriveFileAtomico(cartella + QLatin1Char('/') + token, ACp1252(ComponeArchivio({QString(), blocchi, true})));
    ScriveRigheFile(cartella + QStringLiteral("/0_Indice"),
                    {QStringLiteral("Euro"), token + QStringLiteral("\tGruppo di prova")});
}

// The window over the user tariff of the target, as it opens without a bill.
void Apre(frmPrezzi& p)
{
    ModoScambio.clear();
    TariffaCorrente = Destinazione;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    p.Apre(ContestoPrezzi{});
}

// The O.K. question answered No: nothing written, the pane changed.
class RispondeNo : public Interfaccia {
public:
    QMessageBox::StandardButton Messaggio(const RichiestaMessaggio&) override { return QMessageBox::No; }
    int Dialogo(QDialog&) override { return 0; }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir radice;
    qputenv("VELMIRAN_PROGRAMMA", radice.path().toLocal8Bit());
    QApplication app(argc, argv);
    AzzeraStatoProgramma();
    ImpostaInterfaccia(std::make_unique<RispondeNo>());
    const QString prezzari = radice.path() + QStringLiteral("/Prezzari/");
    ScriveTariffa(prezzari + Sorgente, QStringLiteral("GR01"), Articoli);
    ScriveTariffa(prezzari + Destinazione, QStringLiteral("PI01"), 3);
    TariffeLavoro.Ridimensiona(2);
    const QStringList nomi{Sorgente, Destinazione};
    for (int i = 0; i < 2; ++i) {
        TariffeLavoro(0, i + 1, 0) = QStringLiteral("Euro");
        TariffeLavoro(1, i + 1, 0) = nomi.at(i);
        TariffeLavoro(2, i + 1, 0) = QStringLiteral("0.000");
    }

    frmPrezzi carica;
    Apre(carica);
    const double caricamento = Migliore(3, [&] {
        carica.SelezionaArchivio(1);
        carica.SelezionaArchivio(2);
    });
    int copiati = 0;
    const double copia = Migliore(3, [&] {
        frmPrezzi p;
        Apre(p);
        p.AvviaCopiatura();
        p.SelezionaArchivio(1);
        p.CopiaArticoli(true);
        copiati = int(p.ArticoliCopiati().Righe().size());
        p.cmdOkRif_Click();
        copiati = std::min(copiati, p.Pannello().Articoli() - 3);
    });
    std::printf("Copia TUTTI di %d articoli (copiati %d): %.0f ms; caricamento del gruppo: %.0f ms; rapporto %.2f\n",
                Articoli, copiati, copia, caricamento, copia / caricamento);
    return copiati == Articoli ? 0 : 1;
}
