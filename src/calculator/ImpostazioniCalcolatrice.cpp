/*
 * Packs the calculator's settings into five stored strings and computes where its window goes. The
 * first string carries format, tape and options, joined by ComponePosizione1 and taken apart by
 * LeggePosizione1, so the two must change together; the other four hold the window's left, top,
 * width and height. A load starts from a default struct and overwrites what the stored text
 * supplies. The size and position functions are plain arithmetic and touch no stored state.
 */
#include "calculator/ImpostazioniCalcolatrice.h"

#include "core/Impostazioni.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"

#include <cmath>

namespace Calcolatrice {

namespace {

const QString Applicazione = QStringLiteral("Numerella");
const QString Sezione = QStringLiteral("Posizione");

QString Chiave(int n)
{
    return QStringLiteral("Posizione%1").arg(n);
}

// Rounds a stored number to the nearest integer. The limit is tested before the conversion, so the
// result fits an int; 1e9 or more in size gives 0.
int Twips(const QString& testo)
{
    const double v = ValNumero(testo);
    return std::fabs(v) < 1e9 ? int(std::lround(v)) : 0;
}

} // namespace

const QStringList& FormatiRisultato()
{
    static const QStringList formati = {QStringLiteral("0"),      QStringLiteral("0.0"),    QStringLiteral("0.00"),
                                        QStringLiteral("0.000"),  QStringLiteral("0.0000"), QStringLiteral("0.00000"),
                                        QStringLiteral("0.---->")};
    return formati;
}

int IndiceFormato(const QString& formato)
{
    // Tested first, because "0.---->" has five characters after its point and would otherwise
    // match entry 5, "0.00000".
    if (formato.contains(QLatin1Char('>')))
        return int(FormatiRisultato().size() - 1);
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    const qsizetype decimali = punto < 0 ? 0 : formato.size() - punto - 1;
    // Entry n has n decimals, so the count is the index: "0.00" gives 2, and six decimals give -1.
    return decimali < FormatiRisultato().size() - 1 ? int(decimali) : -1;
}

QString ComponePosizione1(const ImpostazioniCalcolatrice& i)
{
    // The word-wrap flag is always one character, which lets the reader split it from the tape by
    // position.
    return i.formato + Segno::Separatore1 + QString::number(i.acapo == 1 ? 1 : 0) + i.nastro + Segno::Separatore2
        + (i.riportaDecimali ? QLatin1Char('1') : QLatin1Char('0'))
        + (i.decimaliInLettere ? QLatin1Char('1') : QLatin1Char('0')) + i.separatore;
}

void LeggePosizione1(const QString& valore, ImpostazioniCalcolatrice& i)
{
    // A text without the first separator leaves every field as it was.
    const qsizetype uno = valore.indexOf(Segno::Separatore1);
    if (uno < 0)
        return;
    i.formato = valore.left(uno);
    const qsizetype due = valore.indexOf(Segno::Separatore2, uno + 1);
    const QString nastro = due < 0 ? valore.mid(uno + 1) : valore.mid(uno + 1, due - uno - 1);
    if (!nastro.isEmpty()) {
        i.acapo = nastro.at(0) == QLatin1Char('1') ? 1 : 0;
        i.nastro = nastro.mid(1);
    }
    const QString opzioni = due < 0 ? QString() : valore.mid(due + 1);
    if (!opzioni.isEmpty()) {
        i.riportaDecimali = opzioni.at(0) == QLatin1Char('1');
        i.decimaliInLettere = opzioni.size() > 1 && opzioni.at(1) == QLatin1Char('1');
        // Whatever follows the two flags is the separator, which becomes empty when nothing does.
        i.separatore = opzioni.mid(2);
    }
    // The two options are linked: decimals in words only with the decimals.
    if (!i.riportaDecimali)
        i.decimaliInLettere = false;
}

std::optional<ImpostazioniCalcolatrice> LeggeImpostazioniCalcolatrice()
{
    const QString primo = LeggeImpostazione(Applicazione, Sezione, Chiave(1));
    if (primo.isEmpty())
        return std::nullopt;
    ImpostazioniCalcolatrice i;
    LeggePosizione1(primo, i);
    const int sinistra = Twips(LeggeImpostazione(Applicazione, Sezione, Chiave(2)));
    const int alto = Twips(LeggeImpostazione(Applicazione, Sezione, Chiave(3)));
    i.finestra = QRect(qMax(0, sinistra), qMax(0, alto), Twips(LeggeImpostazione(Applicazione, Sezione, Chiave(4))),
                       Twips(LeggeImpostazione(Applicazione, Sezione, Chiave(5))));
    return i;
}

void ScriveImpostazioniCalcolatrice(const ImpostazioniCalcolatrice& i)
{
    CancellaImpostazione(Applicazione, Sezione);
    ScriveImpostazione(Applicazione, Sezione, Chiave(1), ComponePosizione1(i));
    ScriveImpostazione(Applicazione, Sezione, Chiave(2), QString::number(i.finestra.left()));
    ScriveImpostazione(Applicazione, Sezione, Chiave(3), QString::number(i.finestra.top()));
    ScriveImpostazione(Applicazione, Sezione, Chiave(4), QString::number(i.finestra.width()));
    ScriveImpostazione(Applicazione, Sezione, Chiave(5), QString::number(i.finestra.height()));
}

std::array<QSize, 3> DimensioniCalcolatrice(int larghezzaSchermo, int altezzaRigo, int altezzaAttorno)
{
    return {QSize(int(std::lround(larghezzaSchermo * 0.7)), 18 * altezzaRigo + altezzaAttorno),
            QSize(int(std::lround(larghezzaSchermo * 0.5)), 7 * altezzaRigo + altezzaAttorno),
            QSize(6040, 4 * altezzaRigo + 75 + altezzaAttorno)};
}

QRect PosizionePerDimensione(const QRect& attuale, const QSize& nuova, const QSize& schermo)
{
    // The old right edge minus the new width: left 5000 and width 4000 give an edge of 9000, so a
    // width of 6040 starts at 2960.
    int sinistra = qMax(0, attuale.left() + attuale.width() - nuova.width());
    if (sinistra + nuova.width() > schermo.width())
        sinistra = schermo.width() - nuova.width();
    int alto = qMax(0, attuale.top());
    if (alto + nuova.height() > schermo.height())
        alto = schermo.height() - nuova.height();
    return QRect(QPoint(sinistra, alto), nuova);
}

} // namespace Calcolatrice
