#include "worksheet/finestre/FoglioDisegnatoTesti.h"

#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Cell 0 with the row-kind marks made blanks.
QString SenzaSegni(QStringView cella)
{
    QString t = cella.toString();
    t.replace(Segno::Marcatore, QLatin1Char(' '));
    t.replace(Segno::PrezzoCorpo, QLatin1Char(' '));
    return t;
}

} // namespace

bool SegnatoFoglio(QStringView cella)
{
    // Both marks in one pass, eight characters a step: the library's search, once a mark, cost
    // a row some hundred instructions each in set-up alone.
    const char16_t* t = cella.utf16();
    const qsizetype n = cella.size();
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i marcatore = _mm_set1_epi16(static_cast<short>(Segno::Marcatore.unicode()));
        const __m128i corpo = _mm_set1_epi16(static_cast<short>(Segno::PrezzoCorpo.unicode()));
        const auto trova = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, marcatore), _mm_cmpeq_epi16(v, corpo))) != 0;
        };
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8)
            if (trova(i))
                return true;
        // The last characters in the eight that end the cell (some looked at again).
        return i < n && trova(n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i)
        if (t[i] == Segno::Marcatore.unicode() || t[i] == Segno::PrezzoCorpo.unicode())
            return true;
    return false;
}

qsizetype DueBianchiFoglio(QStringView testo, qsizetype da)
{
    // The pair stands a few characters past da: a step at a time costs less than the search's
    // set-up.
    for (qsizetype i = da; i + 1 < testo.size(); ++i)
        if (testo[i] == QLatin1Char(' ') && testo[i + 1] == QLatin1Char(' '))
            return i;
    return -1;
}

qsizetype RinvioFoglio(QStringView testo)
{
    // Its only "(" found by the library's quick look for one character, the rest compared where
    // one stands: the search for the whole of it read every character of a long text slowly.
    static constexpr QStringView rinvio = u" ...(come all'art. ";
    constexpr qsizetype aperta = 4;
    for (qsizetype i = testo.indexOf(QLatin1Char('('), aperta); i >= 0; i = testo.indexOf(QLatin1Char('('), i + 1))
        if (testo.sliced(i - aperta).startsWith(rinvio))
            return i - aperta;
    return -1;
}

QString FoglioDisegnato::TestoMostrato(const RigoFoglio& rigo) const
{
    const QStringView c0 = rigo.Cella(0);
    switch (rigo.Tipo()) {
    case TipoRigo::Riferimento: {
        const QString record = c0.toString();
        const QString n = CampoRiferimento(record, 'n').toString();
        const QString c = CampoRiferimento(record, 'c').toString();
        const QString q = CampoRiferimento(record, 'q').toString();
        if (c.isEmpty() || c.toInt() == dati_.CapitoloAttivo)
            return QStringLiteral("Voce n.") + n + QStringLiteral("  =") + q;
        return QStringLiteral("Voce n.") + n + QStringLiteral(" / ") + c + QStringLiteral("  =") + q;
    }
    case TipoRigo::ArticoloRiferimento: return SenzaSegni(c0.left(40));
    case TipoRigo::PrezzoCorpo:
        return QString(47, QLatin1Char(' ')) + QStringLiteral("Prezzo a Corpo  (F12 per aiuto)");
    default: return SenzaSegni(c0);
    }
}

QStringView MargineCodiceFoglio(QStringView numero, QStringView nota, QString& appoggio)
{
    // The note's own text follows its mark (19), when it has one.
    const qsizetype s = nota.indexOf(QChar(19));
    if (VistaSenzaSpazi(s >= 0 ? nota.mid(s + 1) : nota).isEmpty())
        return numero;
    appoggio.resize(0);
    appoggio.append(numero);
    while (appoggio.size() < 4)
        appoggio.append(QLatin1Char(' '));
    appoggio.append(QLatin1Char('^'));
    return appoggio;
}

namespace {

// An item's short text, else its whole text, as a view into its row.
QStringView TestoVoceFoglio(const TabellaVoci& voci, int voce)
{
    const QStringView breve = voci.VistaCella(voce, ColTestoRidotto);
    return VistaSenzaSpazi(breve).isEmpty() ? voci.VistaCella(voce, ColTesto) : breve;
}

} // namespace

QStringView FoglioDisegnato::VistaTestoArticolo(int voce, double spazio) const
{
    const TabellaVoci& voci = motore_.voci;
    if (voce < 1 || voce >= voci.Righe())
        return {};
    // Most texts are shown as they stand: no line break, no reference to another article, no
    // mark, the beginning shown.
    const QStringView testo = TestoVoceFoglio(voci, voce);
    if (!FineTestiArticoli && !testo.contains(Segno::AcapoTesto) && !testo.contains(QChar(1))
        && RinvioFoglio(testo) < 0)
        return testo;
    testoArticolo_ = TestoArticolo(voce, spazio);
    return testoArticolo_;
}

QString FoglioDisegnato::TestoArticolo(int voce, double spazio) const
{
    const TabellaVoci& voci = motore_.voci;
    if (voce < 1 || voce >= voci.Righe())
        return {};
    QString testo = TestoVoceFoglio(voci, voce).toString();
    // Most texts hold no line break: the look for one is far cheaper than the replace's.
    if (testo.contains(Segno::AcapoTesto))
        testo.replace(QString(2, Segno::AcapoTesto), QString(QChar(1)));
    const qsizetype p = RinvioFoglio(testo);
    if (p >= 0) {
        QString prima = testo.left(p);
        const qsizetype bianco = prima.lastIndexOf(QLatin1Char(' '));
        if (bianco > 0)
            prima = prima.left(bianco);
        const qsizetype a = testo.indexOf(QChar(1));
        testo = prima + QStringLiteral("... ") + (a >= 0 ? testo.mid(a + 1) : QString());
    }
    testo.replace(QChar(1), QLatin1Char(' '));
    if (FineTestiArticoli) {
        // The end of the text: its last words, as many as the room before the figures takes.
        testo = testo.right(100);
        const int font = ChiaveFont(8, false);
        const double limite = spazio > 0 ? spazio : X(colonne_[4] + 2);
        while (testo.size() > 2 && Larghezza(font, testo) >= limite)
            testo.remove(0, 2);
    }
    return testo;
}
