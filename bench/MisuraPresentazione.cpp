// A generated archive of 30,000 analysis articles (header, long text, incidences with an
// analysis line, short text), measured in one run:
//   - shown in a plain-text pane: with no highlighter, with a reference highlighter that only
//     colours headers and incidence lines, and with the archive's presentation
//     (EvidenziaArchivio: colours, sizes and bold by part);
//   - saved as the archive's RTF (SalvaTestoArchivio) against writing its cp1252 bytes.
// Wall times are the best of a few rounds, each after one unmeasured run.

#include "Cronometro.h"

#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/ricerca/PresentazioneArchivio.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int Articoli = 30000;

QString Archivio()
{
    using namespace Marcatori;
    QString t;
    t.reserve(Articoli * 200);
    for (int i = 1; i <= Articoli; ++i) {
        const QString n = QString::number(i);
        t += QStringLiteral("Art. Analisi") + n.rightJustified(5, QLatin1Char('0')) + QStringLiteral(" Mq") + Prezzo
            + QStringLiteral("12.50") + Acapo;
        t += QStringLiteral("Muratura di tamponamento numero ") + n + QStringLiteral(" in blocchi di laterizio")
            + Acapo;
        t += ApreIncidenze + QStringLiteral("Manodopera=45.38% Sicurezza=2.00%") + Acapo;
        t += QStringLiteral("MATERIALI\t22,17\x01Blocchi\tMq\t1.050\t18,40\t19,32\t") + ChiudeIncidenze + Acapo;
        t += QStringLiteral("Ridotto ") + n + Acapo;
    }
    return t;
}

// The presentation of before: headers and incidence lines coloured, nothing else.
class Riferimento : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& testo) override
    {
        if (testo.contains(Marcatori::Prezzo)) {
            QTextCharFormat f;
            f.setFontWeight(QFont::Bold);
            f.setForeground(Qt::darkRed);
            setFormat(0, int(testo.size()), f);
        } else if (testo.startsWith(Marcatori::ApreIncidenze)) {
            QTextCharFormat f;
            f.setForeground(Qt::darkGreen);
            setFormat(0, int(testo.size()), f);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestoPannello pannello;
    pannello.Imposta(Archivio());
    const QString vista = pannello.TestoVista();

    const auto mostra = [&](int evidenziatore) {
        return Migliore(
            3,
            [&] {
                QPlainTextEdit e;
                e.resize(1000, 700);
                if (evidenziatore == 1)
                    new Riferimento(e.document());
                else if (evidenziatore == 2)
                    new EvidenziaArchivio(e.document());
                e.setPlainText(vista);
                e.show();
                QApplication::processEvents();
            },
            true);
    };
    const double semplice = mostra(0), riferimento = mostra(1), presentato = mostra(2);
    std::printf("riquadro di %d articoli: semplice %.0f ms, riferimento %.0f ms (%.2fx), presentazione %.0f ms "
                "(%.2fx del semplice, %.2fx del riferimento)\n",
                Articoli, semplice, riferimento, riferimento / semplice, presentato, presentato / semplice,
                presentato / riferimento);

    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("Archivio"));
    const double rtf = Migliore(
        3, [&] { SalvaTestoArchivio(percorso, pannello.Testo()); }, true);
    const double byte = Migliore(
        3, [&] { ScriveFileAtomico(percorso, ACp1252(pannello.Testo())); }, true);
    std::printf("salvataggio: RTF %.0f ms, byte %.0f ms (%.2fx)\n", rtf, byte, rtf / byte);
    return 0;
}
