/*
 * Keeps, for each type's plain layout, the measurements a cell needs to paint text without shaping
 * it again. A text is looked up first; when missing, its glyphs and starts are handed in, joined
 * with each glyph's cached ink into one extent, and stored under the text. Cut versions hang from
 * the whole text's entry, one per width, so they go when it goes. Stores are shared through a
 * table keyed by layout, emptied as the application closes.
 */
#include "core/finestre/DelegatoTestiSempliciMisure.h"

#include "core/finestre/DisposizioneSemplice.h"

#include <QCoreApplication>
#include <QRawFont>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr quint64 IgnotoMisureTestiCelle = 0x8000800080008000ull;
// Texts kept for a type before they are forgotten all together: far more than lists show.
constexpr qsizetype MassimoMisureTestiCelle = 8192;

bool InSessantaquattresimiMisureTestiCelle(double valore)
{
    // Multiplying by 64 only shifts the exponent, so the test is exact: 10.25 gives 656 and
    // passes, 10.3 gives about 659.2 and fails.
    const double scalato = valore * 64;
    return std::abs(valore) < 1e6 && scalato == std::floor(scalato);
}

QHash<const DisposizioneSemplice*, std::shared_ptr<MisureTestiCelle>>& MisureTestiCelleDelProgramma()
{
    static QHash<const DisposizioneSemplice*, std::shared_ptr<MisureTestiCelle>> comuni;
    return comuni;
}

void LasciaMisureTestiCelle()
{
    MisureTestiCelleDelProgramma().clear();
}

} // namespace

MisureTestiCelle::MisureTestiCelle(std::shared_ptr<DisposizioneSemplice> disposizione)
    : disposizione_(std::move(disposizione))
{
}

MisureTestiCelle::~MisureTestiCelle() = default;

std::array<qint16, 4> MisureTestiCelle::Inchiostro(quint32 glifo)
{
    // Glyph 700 falls in page 2, slot 188; the pages skipped by the resize stay null until one of
    // their glyphs is asked for.
    const size_t pagina = glifo / 256;
    if (pagina >= pagine_.size())
        pagine_.resize(pagina + 1);
    if (!pagine_[pagina]) {
        pagine_[pagina] = std::make_unique<std::array<quint64, 256>>();
        pagine_[pagina]->fill(IgnotoMisureTestiCelle);
    }
    quint64& voce = (*pagine_[pagina])[glifo % 256];
    std::array<qint16, 4> b;
    if (voce == IgnotoMisureTestiCelle) {
        const QRectF r = disposizione_->Grezzo().boundingRect(glifo);
        // Rounded outwards so the box never loses ink: a left of -0.3 becomes -1, a right of 7.2
        // becomes 8.
        b = {qint16(std::floor(r.left())), qint16(std::floor(r.top())), qint16(std::ceil(r.right())),
             qint16(std::ceil(r.bottom()))};
        std::memcpy(&voce, b.data(), sizeof(quint64));
        return b;
    }
    std::memcpy(b.data(), &voce, sizeof(quint64));
    return b;
}

const TestoMisuratoCelle* MisureTestiCelle::Trova(const QString& testo) const
{
    const auto it = testi_.constFind(ChiaveTesto{testo});
    return it == testi_.cend() ? nullptr : &it.value();
}

// The pointer returned points into the hash: a later call may rehash or empty it, so it must not
// be held across one.
const TestoMisuratoCelle* MisureTestiCelle::Ricorda(const QString& testo, const std::vector<quint32>& glifi,
                                                    const std::vector<double>& bordi)
{
    if (testi_.size() >= MassimoMisureTestiCelle)
        testi_.clear();
    TestoMisuratoCelle t;
    Misura(t, glifi, bordi);
    return &testi_.insert(ChiaveTesto{testo}, std::move(t)).value();
}

void MisureTestiCelle::Misura(TestoMisuratoCelle& t, const std::vector<quint32>& glifi,
                              const std::vector<double>& bordi)
{
    t.glifi = glifi;
    t.bordi = bordi;
    t.esatto = std::all_of(bordi.begin(), bordi.end(), InSessantaquattresimiMisureTestiCelle);
    // The first glyph sets the extent instead of widening the zero defaults, which would pull in
    // the origin. Starts 0 and 7.5 with ink 1 to 6 and -1 to 8 give 1 to 15.5.
    for (size_t i = 0; i < glifi.size(); ++i) {
        const std::array<qint16, 4> b = Inchiostro(glifi[i]);
        const double sinistra = bordi[i] + b[0], destra = bordi[i] + b[2];
        t.sinistra = i == 0 ? sinistra : std::min(t.sinistra, sinistra);
        t.destra = i == 0 ? destra : std::max(t.destra, destra);
        t.alto = i == 0 ? b[1] : std::min<int>(t.alto, b[1]);
        t.basso = i == 0 ? b[3] : std::max<int>(t.basso, b[3]);
    }
}

const TestoMisuratoCelle* MisureTestiCelle::Tagliato(const TestoMisuratoCelle& intero, int larghezza, bool& trovato)
{
    for (const auto& [quanto, taglio] : intero.tagli)
        if (quanto == larghezza) {
            // Set even when the cut is null, so a width already known to fail is not tried again.
            trovato = true;
            return taglio.get();
        }
    trovato = false;
    return nullptr;
}

const TestoMisuratoCelle* MisureTestiCelle::RicordaTaglio(const TestoMisuratoCelle& intero, int larghezza,
                                                          const std::vector<quint32>& glifi,
                                                          const std::vector<double>& bordi, bool semplice)
{
    std::shared_ptr<TestoMisuratoCelle> taglio;
    if (semplice) {
        taglio = std::make_shared<TestoMisuratoCelle>();
        Misura(*taglio, glifi, bordi);
    }
    // A column's widths are few: a text dragged through many is not kept for each.
    auto& tagli = const_cast<TestoMisuratoCelle&>(intero).tagli;
    // The ninth width drops the eight before it, freeing the cuts earlier calls returned.
    if (tagli.size() >= 8)
        tagli.clear();
    tagli.emplace_back(larghezza, taglio);
    return taglio.get();
}

std::shared_ptr<MisureTestiCelle> MisureTestiCellePer(const std::shared_ptr<DisposizioneSemplice>& disposizione)
{
    // Without an application there is nothing to go with: each asks for its own.
    if (!QCoreApplication::instance())
        return std::make_shared<MisureTestiCelle>(disposizione);
    auto& comuni = MisureTestiCelleDelProgramma();
    // The stored value owns the layout, so its address cannot be reused by another while the entry
    // stands.
    std::shared_ptr<MisureTestiCelle>& misure = comuni[disposizione.get()];
    if (!misure) {
        // The entry just created is counted, so only the first one registers the clean-up.
        if (comuni.size() == 1)
            qAddPostRoutine(LasciaMisureTestiCelle);
        misure = std::make_shared<MisureTestiCelle>(disposizione);
    }
    return misure;
}
