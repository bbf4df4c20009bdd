#include "core/finestre/DisposizioneSemplice.h"

#include <QTextLayout>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

namespace {

quint32 ChiaveCoppiaSemplice(QChar a, QChar b)
{
    return (quint32(a.unicode()) << 16) | b.unicode();
}

constexpr float NonLettaSemplice = std::numeric_limits<float>::infinity();

} // namespace

DisposizioneSemplice::DisposizioneSemplice(const QFont& font)
    : font_(font)
{
    // The "…" the font metrics cut with: the character of the type itself, else three dots.
    const QRawFont proprio = QRawFont::fromFont(font);
    for (const QString& puntini : {QString(QChar(0x2026)), QStringLiteral("...")}) {
        const QList<quint32> glifi = proprio.glyphIndexesForString(puntini.left(1));
        if (glifi.size() != 1 || glifi.front() == 0)
            continue;
        puntini_ = puntini;
        larghezzaPuntini_ = proprio.advancesForGlyphIndexes(glifi).front().x() * puntini.size();
        break;
    }
    // Lines drawn with the text are not glyphs: such types are always laid out in full.
    if (font.underline() || font.overline() || font.strikeOut())
        return;
    const RigaImpaginata prova(QStringLiteral("H"), font_);
    const QList<QGlyphRun> corse = prova.layout.glyphRuns();
    if (corse.size() != 1 || corse.front().positions().size() != 1)
        return;
    grezzo_ = corse.front().rawFont();
    base_ = corse.front().positions().front().y();
    altezza_ = std::ceil(prova.riga.height());
    for (std::vector<float>& tabella : coppieAscii_)
        tabella.assign(128 * 128, NonLettaSemplice);
    // The letter that opens the rows of pairs of texts with letters.
    attivo_ = grezzo_.isValid() && LeggeCarattere(Posto(QLatin1Char('H')), QLatin1Char('H'));
}

bool DisposizioneSemplice::LeggeCarattere(int posto, QChar c)
{
    CarattereSemplice& car = caratteri_[static_cast<size_t>(posto)];
    car.stato = 2;
    if (c.script() != QChar::Script_Latin && c.script() != QChar::Script_Common)
        return false;
    const RigaImpaginata solo(QString(c), font_);
    const QList<QGlyphRun> corse = solo.layout.glyphRuns();
    if (corse.size() != 1 || corse.front().rawFont() != grezzo_ || corse.front().glyphIndexes().size() != 1)
        return false;
    car.glifo = corse.front().glyphIndexes().front();
    if (car.glifo == 0)
        return false;
    car.avanzamento = solo.riga.naturalTextWidth();
    car.lettera = c.script() == QChar::Script_Latin;
    car.stato = 1;
    if (posto < 128)
        glifiAscii_[static_cast<size_t>(posto)] = car.glifo;
    return true;
}

bool DisposizioneSemplice::LeggeFila(Classe classe, const QList<QPair<QChar, QChar>>& coppie)
{
    // A letter first makes every character after it Latin, as in a text that starts with one.
    QString fila = classe == ConLettere ? QStringLiteral("H") : QString();
    for (const auto& [a, b] : coppie) {
        fila += a;
        fila += b;
    }
    ++fileLette_;
    const RigaImpaginata insieme(fila, font_);
    const QList<QGlyphRun> corse = insieme.layout.glyphRuns();
    bool buona = corse.size() == 1 && corse.front().rawFont() == grezzo_
        && corse.front().glyphIndexes().size() == fila.size() && !corse.front().isRightToLeft();
    if (buona) {
        const QList<quint32> glifi = corse.front().glyphIndexes();
        const QList<QPointF> posizioni = corse.front().positions();
        for (qsizetype i = 0; i < fila.size() && buona; ++i) {
            const int posto = Posto(fila.at(i));
            buona = posto >= 0 && caratteri_[static_cast<size_t>(posto)].glifo == glifi.at(i)
                && posizioni.at(i).y() == base_;
        }
        if (buona) {
            // Every pair side by side, the joins between them included: a pair seen moving its
            // second glyph otherwise than before is not alike everywhere.
            for (qsizetype i = classe == ConLettere ? 1 : 0; i + 1 < fila.size(); ++i) {
                const float d = static_cast<float>(posizioni.at(i + 1).x() - posizioni.at(i).x());
                bool nuova = false;
                float& gia = DistanzaDaScrivere(classe, fila.at(i), fila.at(i + 1), nuova);
                if (nuova)
                    gia = d;
                else if (!std::isnan(gia) && gia != d)
                    gia = std::numeric_limits<float>::quiet_NaN();
            }
            return true;
        }
    }
    return false;
}

void DisposizioneSemplice::RifiutaCoppia(Classe classe, const QPair<QChar, QChar>& coppia)
{
    bool nuova = false;
    DistanzaDaScrivere(classe, coppia.first, coppia.second, nuova) = std::numeric_limits<float>::quiet_NaN();
}

void DisposizioneSemplice::LeggeCoppie(Classe classe, const QList<QPair<QChar, QChar>>& coppie)
{
    if (LeggeFila(classe, coppie))
        return;
    // Something joined or fell back to another font: each pair is read alone, and refused
    // when it does so on its own.
    if (coppie.size() == 1) {
        RifiutaCoppia(classe, coppie.front());
        return;
    }
    for (const auto& coppia : coppie)
        LeggeCoppie(classe, {coppia});
}

float DisposizioneSemplice::Distanza(Classe classe, QChar a, QChar b) const
{
    if (a.unicode() < 128 && b.unicode() < 128)
        return coppieAscii_[classe][static_cast<size_t>(a.unicode() * 128 + b.unicode())];
    return coppie_[classe].value(ChiaveCoppiaSemplice(a, b), NonLettaSemplice);
}

float& DisposizioneSemplice::DistanzaDaScrivere(Classe classe, QChar a, QChar b, bool& nuova)
{
    if (a.unicode() < 128 && b.unicode() < 128) {
        float& d = coppieAscii_[classe][static_cast<size_t>(a.unicode() * 128 + b.unicode())];
        nuova = std::isinf(d);
        return d;
    }
    const quint32 chiave = ChiaveCoppiaSemplice(a, b);
    auto it = coppie_[classe].find(chiave);
    nuova = it == coppie_[classe].end();
    if (nuova)
        it = coppie_[classe].insert(chiave, NonLettaSemplice);
    return *it;
}

bool DisposizioneSemplice::Misura(QStringView testo, std::vector<quint32>& glifi, std::vector<double>& bordi)
{
    if (!attivo_ || testo.isEmpty() || testo.size() > 400)
        return false;
    // A blank at the end is left out of the natural width; such texts keep the full layout.
    const QChar ultimo = testo.back();
    if (ultimo == QLatin1Char(' ') || ultimo == QChar(0xA0))
        return false;
    const size_t n = static_cast<size_t>(testo.size());
    glifi.resize(n);
    bordi.resize(n + 1);
    if (const int esito = MisuraAscii(testo, glifi.data(), bordi.data()); esito >= 0)
        return esito == 1;
    // Each character's glyph at once; whether the text has letters.
    bool lettere = false;
    for (size_t i = 0; i < n; ++i) {
        const QChar c = testo[static_cast<qsizetype>(i)];
        const int posto = Posto(c);
        if (posto < 0)
            return false;
        const CarattereSemplice& car = caratteri_[static_cast<size_t>(posto)];
        if (car.stato != 1 && (car.stato == 2 || !LeggeCarattere(posto, c)))
            return false;
        glifi[i] = car.glifo;
        lettere = lettere || car.lettera;
    }
    // Characters before the first letter are shaped with the letters (as the pairs with letters
    // are read: after one); blanks at the start keep the full layout.
    if (lettere && (testo.front() == QLatin1Char(' ') || testo.front() == QChar(0xA0)))
        return false;
    const Classe classe = lettere ? ConLettere : SenzaLettere;
    // Pairs of ASCII characters all known (most texts after the first page): one tight pass.
    const float* ascii = coppieAscii_[classe].data();
    double xVeloce = 0;
    bordi[0] = 0;
    size_t k = 0;
    for (; k + 1 < n; ++k) {
        const char16_t a = testo[static_cast<qsizetype>(k)].unicode();
        const char16_t b = testo[static_cast<qsizetype>(k + 1)].unicode();
        if ((a | b) >= 128)
            break;
        const float d = ascii[a * 128 + b];
        if (!std::isfinite(d))
            break;
        xVeloce += d;
        bordi[k + 1] = xVeloce;
    }
    if (k + 1 >= n) {
        bordi[n] = xVeloce + caratteri_[static_cast<size_t>(Posto(ultimo))].avanzamento;
        return true;
    }
    // Otherwise the pairs not seen yet are read off one full layout and the pass made again.
    for (int passo = 0; passo < 2; ++passo) {
        QList<QPair<QChar, QChar>> nuove;
        double x = 0;
        bordi[0] = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            const char16_t a = testo[static_cast<qsizetype>(i)].unicode();
            const char16_t b = testo[static_cast<qsizetype>(i + 1)].unicode();
            const float d = a < 128 && b < 128 ? ascii[a * 128 + b] : Distanza(classe, QChar(a), QChar(b));
            if (!std::isfinite(d)) {
                if (std::isnan(d) || passo > 0)
                    return false;
                const QPair<QChar, QChar> coppia{QChar(a), QChar(b)};
                if (!nuove.contains(coppia))
                    nuove.append(coppia);
            }
            x += d;
            bordi[i + 1] = x;
        }
        if (nuove.isEmpty()) {
            bordi[n] = bordi[n - 1] + caratteri_[static_cast<size_t>(Posto(ultimo))].avanzamento;
            return true;
        }
        // Figures bring pairs of their few characters page after page (amounts, quantities, row
        // numbers): the first of them brings them all, in one layout.
        if (!figureLette_[classe]) {
            auto figura = [](QChar c) { return (c >= u'0' && c <= u'9') || QStringView(u".,-+% ").contains(c); };
            if (std::any_of(nuove.begin(), nuove.end(),
                            [&](const QPair<QChar, QChar>& q) { return figura(q.first) && figura(q.second); })) {
                LeggeCoppieFigure(classe);
                nuove.removeIf(
                    [&](const QPair<QChar, QChar>& q) { return !std::isinf(Distanza(classe, q.first, q.second)); });
                if (nuove.isEmpty())
                    continue;
            }
        }
        LeggeCoppieConVicine(classe, nuove);
    }
    return false;
}

void DisposizioneSemplice::LeggeCoppieConVicine(Classe classe, const QList<QPair<QChar, QChar>>& nuove)
{
    // A page never shown brings a few new pairs in most of its texts, each read off a layout of
    // its own: the pairs the same first character, and the same second one, make with every
    // ASCII character already read come along in that one layout (mostly the same cost), so the
    // next texts find theirs. Texts without letters keep to characters that are not letters.
    QList<QPair<QChar, QChar>> fila = nuove;
    std::vector<char16_t> primi, secondi;
    for (const auto& [a, b] : nuove) {
        const char16_t u = a.unicode(), v = b.unicode();
        if (u < 128 && !filaLetta_[classe][u] && std::find(primi.begin(), primi.end(), u) == primi.end())
            primi.push_back(u);
        if (v < 128 && !colonnaLetta_[classe][v] && std::find(secondi.begin(), secondi.end(), v) == secondi.end())
            secondi.push_back(v);
    }
    // Well inside what the full layout shapes as one piece.
    constexpr qsizetype massimo = 1000;
    // The ASCII pairs in the layout so far.
    std::bitset<128 * 128> messe;
    for (const auto& [a, b] : nuove)
        if (a.unicode() < 128 && b.unicode() < 128)
            messe.set(size_t(a.unicode()) * 128 + b.unicode());
    for (int verso = 0; verso < 2; ++verso)
        for (const char16_t fisso : verso == 0 ? primi : secondi) {
            if (fila.size() > massimo - 95)
                break;
            for (char16_t x = 0x20; x < 0x7F; ++x) {
                const CarattereSemplice& car = caratteri_[x];
                const char16_t a = verso == 0 ? fisso : x, b = verso == 0 ? x : fisso;
                const size_t posto = size_t(a) * 128 + b;
                if (car.stato != 1 || (classe == SenzaLettere && car.lettera) || messe.test(posto)
                    || !std::isinf(coppieAscii_[classe][posto]))
                    continue;
                messe.set(posto);
                fila.append({QChar(a), QChar(b)});
            }
            (verso == 0 ? filaLetta_ : colonnaLetta_)[classe][fisso] = true;
        }
    // A row that does not lay out pair by pair (joined letters) is left: the new pairs are read
    // as before, and those characters' rows are not tried again.
    if (fila.size() == nuove.size() || !LeggeFila(classe, fila))
        LeggeCoppie(classe, nuove);
}

void DisposizioneSemplice::LeggeCoppieAMeta(Classe classe, const QList<QPair<QChar, QChar>>& coppie)
{
    if (coppie.isEmpty())
        return;
    // Well inside what the full layout shapes as one piece, as for the pairs with neighbours.
    constexpr qsizetype massimo = 450;
    if (coppie.size() > massimo) {
        for (qsizetype da = 0; da < coppie.size(); da += massimo)
            LeggeCoppieAMeta(classe, coppie.mid(da, massimo));
        return;
    }
    if (LeggeFila(classe, coppie))
        return;
    if (coppie.size() == 1) {
        RifiutaCoppia(classe, coppie.front());
        return;
    }
    const qsizetype meta = coppie.size() / 2;
    LeggeCoppieAMeta(classe, coppie.first(meta));
    LeggeCoppieAMeta(classe, coppie.sliced(meta));
}

QList<QPair<QChar, QChar>> DisposizioneSemplice::CoppieDaLeggere(Classe classe, QStringView caratteri)
{
    // The characters the plain layout takes, each once, read now if never read (a character
    // never read has no pairs); letters only for texts with them.
    QString letti;
    for (const QChar c : caratteri) {
        const int posto = Posto(c);
        if (posto < 0 || letti.contains(c))
            continue;
        const CarattereSemplice& car = caratteri_[static_cast<size_t>(posto)];
        if ((car.stato == 1 || (car.stato == 0 && LeggeCarattere(posto, c))) && (classe == ConLettere || !car.lettera))
            letti += c;
    }
    QList<QPair<QChar, QChar>> coppie;
    for (const QChar a : std::as_const(letti))
        for (const QChar b : std::as_const(letti))
            if (std::isinf(Distanza(classe, a, b)))
                coppie.append({a, b});
    return coppie;
}

void DisposizioneSemplice::LeggeCoppieFigure(Classe classe)
{
    figureLette_[classe] = true;
    LeggeCoppieAMeta(classe, CoppieDaLeggere(classe, u"0123456789.,-+% "));
}

void DisposizioneSemplice::ImparaCoppie(QStringView caratteri)
{
    if (!attivo_)
        return;
    for (const Classe classe : {ConLettere, SenzaLettere})
        LeggeCoppieAMeta(classe, CoppieDaLeggere(classe, caratteri));
}

int DisposizioneSemplice::MisuraAscii(QStringView testo, quint32* glifi, double* bordi) const
{
    // Below 128 a character's glyph is at its code; one never read or refused has none (0).
    const char16_t* t = reinterpret_cast<const char16_t*>(testo.utf16());
    const size_t n = static_cast<size_t>(testo.size());
    if (t[0] >= 128 || glifiAscii_[t[0]] == 0)
        return -1;
    // A text with a letter anywhere takes the pairs with letters from its start, as the full
    // pass reads it (which refuses one that starts with a blank); one without, those without.
    // The ASCII letters are the Latin ones; a letter not read or refused is taken for one all
    // the same, as its pairs, never known, send the text the longer way whatever the table.
    const auto lettera = [](char16_t c) { return static_cast<char16_t>((c | 0x20) - u'a') < 26; };
    bool conLettere = lettera(t[0]);
    for (size_t k = 1; k < n && !conLettere; ++k)
        conLettere = lettera(t[k]);
    if (conLettere && t[0] == u' ')
        return -1;
    const float* ascii = coppieAscii_[conLettere ? ConLettere : SenzaLettere].data();
    double x = 0;
    bordi[0] = 0;
    size_t a = t[0];
    for (size_t k = 1; k < n; ++k) {
        const size_t b = t[k];
        glifi[k - 1] = glifiAscii_[a];
        if (b >= 128)
            return -1;
        // A pair is read only between characters read and taken: known, it answers for b too.
        // One not known (infinite or NaN) leaves the sum so: looked at once, after.
        x += ascii[a * 128 + b];
        bordi[k] = x;
        a = b;
    }
    glifi[n - 1] = glifiAscii_[a];
    if (!std::isfinite(x))
        return -1;
    bordi[n] = x + caratteri_[a].avanzamento;
    return 1;
}

qsizetype DisposizioneSemplice::Taglio(const std::vector<double>& bordi, double disponibile)
{
    const qsizetype n = static_cast<qsizetype>(bordi.size()) - 1;
    if (n < 1)
        return -1;
    qsizetype pos = 0, prossimo = 0;
    double larghezza = 0;
    do {
        pos = prossimo;
        ++prossimo;
        larghezza = bordi[static_cast<size_t>(prossimo)];
    } while (prossimo < n && larghezza < disponibile);
    return larghezza < disponibile ? -1 : pos;
}

qsizetype DisposizioneSemplice::MisuraParteInVista(QStringView testo, double larghezza, std::vector<quint32>& glifi,
                                                   std::vector<double>& bordi)
{
    // The characters' own widths summed: this far past the box the pairs hardly bring the text
    // back in (when they do, the text is measured whole).
    const double limite = larghezza * 1.1 + 16;
    double somma = 0;
    bool lettere = false;
    qsizetype m = 0;
    for (; m < testo.size() && somma <= limite; ++m) {
        const QChar c = testo[m];
        const int posto = Posto(c);
        if (posto < 0)
            return 0;
        CarattereSemplice& car = caratteri_[static_cast<size_t>(posto)];
        if (car.stato != 1 && (car.stato == 2 || !LeggeCarattere(posto, c)))
            return 0;
        somma += car.avanzamento;
        lettere = lettere || car.lettera;
    }
    // The part ends on a character shown: a blank at its end would be left out of its width.
    auto bianco = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0xA0); };
    while (m > 0 && bianco(testo[m - 1]))
        --m;
    // Letters in the part make it Latin to the full layout, whatever follows it.
    if (m == testo.size() || !lettere || !Misura(testo.first(m), glifi, bordi))
        return 0;
    for (qsizetype j = 1; j < m; ++j) {
        const size_t k = static_cast<size_t>(j);
        if (bordi[k] <= bordi[k - 1])
            return 0;
        if (bordi[k] > larghezza && !bianco(testo[j]))
            return m;
    }
    return 0;
}

bool DisposizioneSemplice::MisuraInLarghezza(QStringView testo, double larghezza, std::vector<quint32>& glifi,
                                             std::vector<double>& bordi, QString& mostrato)
{
    mostrato.clear();
    // A long text shows only its beginning: measured only that far when it can be.
    qsizetype misurati = testo.size() >= 32 ? MisuraParteInVista(testo, larghezza, glifi, bordi) : 0;
    if (misurati == 0) {
        if (!Misura(testo, glifi, bordi))
            return false;
        if (bordi.back() <= larghezza)
            return true;
        misurati = testo.size();
    }
    const QStringView misurato = testo.first(misurati);
    if (misurato.size() < 2 || puntini_.isEmpty() || larghezza < larghezzaPuntini_)
        return false;
    const qsizetype pos = Taglio(bordi, larghezza - larghezzaPuntini_);
    if (pos < 0)
        return false;
    // Composed in a buffer of the type's own and handed out shared: once the caller lets go of
    // the last cut text (clearing it, as the next call does), no allocation per cut text.
    taglio_.resize(0);
    taglio_.append(testo.left(pos));
    taglio_.append(puntini_);
    mostrato = taglio_;
    // The characters kept stand where they stood: "…" goes after the last one, by its pair,
    // when its glyph and that pair are known (else the cut text is measured anew).
    if (pos > 0 && puntini_.size() == 1) {
        const QChar punto = puntini_.front();
        const CarattereSemplice& car = caratteri_[static_cast<size_t>(Posto(punto))];
        // The cut text takes the same pairs when it keeps the first letter (or there is none).
        auto lettera = [this](QChar c) { return caratteri_[static_cast<size_t>(Posto(c))].lettera; };
        const bool conLettere = std::any_of(misurato.begin(), misurato.end(), lettera);
        const bool stessa = !conLettere || std::any_of(misurato.begin(), misurato.begin() + pos, lettera);
        const float d = car.stato == 1 && stessa
            ? Distanza(conLettere ? ConLettere : SenzaLettere, testo[pos - 1], punto)
            : NonLettaSemplice;
        if (std::isfinite(d)) {
            const size_t k = static_cast<size_t>(pos);
            glifi.resize(k + 1);
            glifi[k] = car.glifo;
            bordi.resize(k + 2);
            bordi[k] = bordi[k - 1] + d;
            bordi[k + 1] = bordi[k] + car.avanzamento;
            return true;
        }
    }
    return Misura(mostrato, glifi, bordi);
}

bool DisposizioneSemplice::Dispone(QStringView testo, QGlyphRun& corsa, double& larghezza)
{
    std::vector<quint32>& glifi = glifiDispone_;
    std::vector<double>& bordi = bordiDispone_;
    if (!Misura(testo, glifi, bordi))
        return false;
    QList<QPointF> posizioni(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i)
        posizioni[i] = QPointF(bordi[static_cast<size_t>(i)], base_);
    corsa = QGlyphRun();
    corsa.setRawFont(grezzo_);
    corsa.setGlyphIndexes(QList<quint32>(glifi.begin(), glifi.end()));
    corsa.setPositions(posizioni);
    larghezza = bordi.back();
    return true;
}

std::shared_ptr<DisposizioneSemplice> DisposizionePerFont(const QFont& font)
{
    // The sheet uses a handful of types: the table stays small.
    static QHash<QString, std::shared_ptr<DisposizioneSemplice>> condivise;
    const QString chiave = font.key();
    auto it = condivise.find(chiave);
    if (it == condivise.end())
        it = condivise.insert(chiave, std::make_shared<DisposizioneSemplice>(font));
    return *it;
}
