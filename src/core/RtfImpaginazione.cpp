#include "core/RtfImpaginazione.h"
#include "core/TestoFile.h"

#include "core/Numeri.h"
#include "core/UtilitaTesto.h"

#include <cmath>

void ScriveDefinizioneRigaRtf(RtfScrittore& file, const QList<int>& bordi, int sinistra, const QString& unioni)
{
    const QStringList voci = DivideStringa(unioni, QStringLiteral(","));
    file.Riga(QStringLiteral("\\trowd\\trleft%1").arg(sinistra));
    file.Riga(QStringLiteral("\\trgaph50"));
    for (int k = 0; k < bordi.size(); ++k) {
        const QString voce = voci.value(k);
        QString unione;
        if (voce == QLatin1String("0"))
            unione = QStringLiteral("\\clvmgf");
        else if (voce == QLatin1String("1"))
            unione = QStringLiteral("\\clvmrg");
        file.Riga(unione
                  + QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs"));
        file.Riga(QStringLiteral("\\cellx%1").arg(bordi[k]));
    }
}

namespace {

// The lines of one paragraph as a multi-line text box wraps it.
QStringList SpezzaParagrafo(const QString& paragrafo, const QFont& font, double larghezza, const MisuraTesto& misura)
{
    auto entra = [&](const QString& t) { return misura(t, font) <= larghezza; };

    QStringList righe;
    QString riga;
    qsizetype k = 0;
    while (k < paragrafo.size()) {
        // Next piece: a word and the blanks after it.
        qsizetype fineParola = k;
        while (fineParola < paragrafo.size() && paragrafo[fineParola] != QLatin1Char(' '))
            ++fineParola;
        qsizetype finePezzo = fineParola;
        while (finePezzo < paragrafo.size() && paragrafo[finePezzo] == QLatin1Char(' '))
            ++finePezzo;
        const QString parola = paragrafo.mid(k, fineParola - k);

        if (entra(riga + parola)) {
            riga += paragrafo.mid(k, finePezzo - k);
            k = finePezzo;
            continue;
        }
        if (!riga.isEmpty()) {
            righe.append(riga);
            riga.clear();
            continue; // the word tries again on a line of its own
        }
        // A word wider than the box: broken where it no longer fits, at least one character.
        qsizetype quanti = 1;
        while (quanti < parola.size() && entra(parola.left(quanti + 1)))
            ++quanti;
        righe.append(parola.left(quanti));
        k += quanti;
    }
    if (!riga.isEmpty() || righe.isEmpty())
        righe.append(riga);
    return righe;
}

QStringList SpezzaTesto(const QString& testo, const QFont& font, double larghezza, bool formula,
                        const MisuraTesto& misura)
{
    QStringList righe;
    const QStringList paragrafi = testo.split(AcapoFile);
    for (qsizetype p = 0; p < paragrafi.size(); ++p) {
        const QStringList linee = SpezzaParagrafo(TrimSpaziDestra(paragrafi[p]), font, larghezza, misura);
        for (qsizetype l = 0; l < linee.size(); ++l)
            righe.append(!formula && p > 0 && l == 0 ? AcapoFile + linee[l] : linee[l]);
    }
    return righe;
}

} // namespace

QStringList SpezzaTestoInRighe(const QString& testo, const QString& nomeFont, int larghezzaTwips, int& dimensioneFont,
                               bool grassetto, const MisuraTesto& misura)
{
    const bool formula = dimensioneFont < 0;
    const QFont font = FontMappato(nomeFont, std::abs(dimensioneFont), grassetto);
    const double larghezza = larghezzaTwips - MargineCasellaTwips;

    QStringList righe = SpezzaTesto(testo, font, larghezza, formula, misura);
    if (!formula)
        return righe;

    // Formula mode: each line the box broke inside a term is cut after its last sign; the
    // lines up to the cut are set aside and the rest is wrapped again from there.
    QString daParte;
    for (;;) {
        bool taglio = false;
        for (qsizetype k = 0; k + 1 < righe.size(); ++k) {
            const QString& r = righe[k];
            const qsizetype segno = std::max(r.lastIndexOf(QLatin1Char('+')), r.lastIndexOf(QLatin1Char('-')));
            if (segno < 0 || segno == r.size() - 1)
                continue;
            righe[k + 1] = r.mid(segno + 1) + righe[k + 1];
            righe[k] = r.left(segno + 1) + AcapoFile;
            daParte += righe.mid(0, k + 1).join(QString());
            righe = SpezzaTesto(righe.mid(k + 1).join(QString()), font, larghezza, true, misura);
            taglio = true;
            break;
        }
        if (!taglio)
            break;
    }
    dimensioneFont = -1;
    return SpezzaTesto(daParte + righe.join(QString()), font, larghezza, true, misura);
}
