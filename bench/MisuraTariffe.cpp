// Raising every price of a generated tariff of 30,000 articles (30 group files, plain text, and
// the same as RTF), measured against copying its folder, in one run. Raising is made in a copy
// that takes the tariff's place, so the copy is its floor: the ratio says what the reading,
// raising and writing of the prices cost on top of it. Wall times are the best of a few rounds.

#include "Cronometro.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/Tariffe.h"

#include "core/CopiaCartella.h"
#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Articoli = 30000;
constexpr int Gruppi = 30;

void ScriveTariffa(const QString& cartella, bool rtf)
{
    QDir().mkpath(cartella);
    QStringList indice{QStringLiteral("Euro%")};
    for (int g = 1; g <= Gruppi; ++g) {
        const QString token = QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0'));
        indice << token + QStringLiteral("\tGruppo ") + QString::number(g);
        QList<BloccoArticolo> articoli;
        for (int n = 1; n <= Articoli / Gruppi; ++n) {
            BloccoArticolo a;
            a.intestazione = IntestazioneArticolo(token + QStringLiteral(".%1").arg(n, 5, 10, QLatin1Char('0')),
                                                  QStringLiteral("Mq"), QString::number(10 + (n % 977) / 10.0, 'f', 2));
            a.testoEsteso = QStringLiteral("Lavorazione di prova numero %1, eseguita a regola d'arte,\r\ncompresi "
                                           "oneri e magisteri per dare l'opera finita.")
                                .arg(n);
            a.incidenze = RigoIncidenze(QStringLiteral("25.5"), QStringLiteral("2.1"));
            articoli << a;
        }
        const QString testo = rtf ? ComponeArchivioRtf(articoli) : ComponeArchivio({QString(), articoli, true});
        ScriveFileAtomico(cartella + QLatin1Char('/') + token, rtf ? testo.toLatin1() : ACp1252(testo));
    }
    ScriveRigheFile(cartella + QStringLiteral("/0_Indice"), indice);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir radice;
    qputenv("VELMIRAN_PROGRAMMA", radice.path().toLocal8Bit());
    QApplication app(argc, argv);
    AzzeraStatoProgramma();
    const QString prezzari = radice.path() + QStringLiteral("/Prezzari/");
    for (const bool rtf : {false, true}) {
        const QString nome = rtf ? QStringLiteral("Grande RTF") : QStringLiteral("Grande testo");
        ScriveTariffa(prezzari + nome, rtf);
        const double copia = Migliore(5, [&] {
            CopiaCartella(prezzari + nome, radice.path() + QStringLiteral("/copia"));
            QDir(radice.path() + QStringLiteral("/copia")).removeRecursively();
        });
        Messaggi messaggi;
        const double incremento = Migliore(5, [&] { IncrementaTariffa(nome, 1, messaggi); });
        std::printf("%s, %d articoli in %d gruppi: copia della cartella %.1f ms, incremento dei prezzi %.1f ms "
                    "(%.1f volte la copia)%s\n",
                    qPrintable(nome), Articoli, Gruppi, copia, incremento, incremento / copia,
                    messaggi.isEmpty() ? "" : " CON ERRORI");
    }
    return 0;
}
