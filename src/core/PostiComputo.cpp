#include "core/PostiComputo.h"

#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"

#include <QObject>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

namespace {

struct Posto : ValoriComputo {
    QPointer<QObject> finestra;
    std::shared_ptr<ComputoDelPosto> computo;
    QString didascalia;
};

std::vector<Posto>& Posti()
{
    static std::vector<Posto> posti(2);
    return posti;
}

// A bad index reaches a scratch slot, emptied on every such access.
Posto& PostoDi(int slot)
{
    auto& posti = Posti();
    if (slot >= 0 && slot < static_cast<int>(posti.size()))
        return posti[static_cast<size_t>(slot)];
    static Posto fuori;
    fuori = Posto();
    return fuori;
}

template <typename T, size_t N>
T& Elemento(std::array<T, N>& a, int i)
{
    if (i >= 0 && i < static_cast<int>(N))
        return a[static_cast<size_t>(i)];
    static T fuori;
    fuori = T();
    return fuori;
}

} // namespace

int NumeroPosti()
{
    return static_cast<int>(Posti().size()) - 1;
}

void CreaPosti(int n)
{
    auto& posti = Posti();
    for (int s = 1; s < static_cast<int>(posti.size()); ++s)
        AffidaComputo(s, nullptr);
    posti.clear();
    posti.resize(static_cast<size_t>(qMax(1, n)) + 1);
}

ValoriComputo& ValoriDelPosto(int slot)
{
    return PostoDi(slot);
}

StatoComputo& StatiComputo(int slot)
{
    return PostoDi(slot).stato;
}
QPointer<QObject>& FinestreComputo(int slot)
{
    return PostoDi(slot).finestra;
}
QString& ComputiRiferimento(int slot, int i)
{
    return Elemento(PostoDi(slot).riferimento, i);
}
double& ImportiComputo(int slot)
{
    return PostoDi(slot).importo;
}
double& ImportiSalPrecedenti(int slot, int i)
{
    return Elemento(PostoDi(slot).salPrecedenti, i);
}
double& OpzioniSicurezza(int slot, int i)
{
    return Elemento(PostoDi(slot).sicurezza, i);
}
double& OpzioniManodopera(int slot, int i)
{
    return Elemento(PostoDi(slot).manodopera, i);
}
int& PosizioniComputo(int slot, int i)
{
    return Elemento(PostoDi(slot).posizione, i);
}
QString& ImportiExtra(int slot)
{
    return PostoDi(slot).extra;
}
QStringList& ListaCorretti(int slot)
{
    return PostoDi(slot).corretti;
}

QString DidascaliaComputo(int slot)
{
    return PostoDi(slot).didascalia;
}

void ImpostaDidascaliaComputo(int slot, const QString& didascalia)
{
    Posto& p = PostoDi(slot);
    p.didascalia = didascalia;
    if (p.finestra)
        p.finestra->setProperty("windowTitle", didascalia);
}

ComputoDelPosto* ComputoNelPosto(int slot)
{
    return PostoDi(slot).computo.get();
}

std::shared_ptr<ComputoDelPosto> ComputoCondivisoDelPosto(int slot)
{
    return PostoDi(slot).computo;
}

void AffidaComputo(int slot, std::shared_ptr<ComputoDelPosto> computo)
{
    if (slot < 1 || slot > NumeroPosti())
        return;
    // The old bill is told after the slot let it go, so what it triggers finds the slot as it is now.
    std::shared_ptr<ComputoDelPosto> vecchio = std::exchange(PostoDi(slot).computo, std::move(computo));
    if (vecchio && vecchio != PostoDi(slot).computo)
        emit vecchio->Chiuso();
}

int NuovoPosto()
{
    auto& posti = Posti();
    for (size_t s = 1; s < posti.size(); ++s) {
        if (posti[s].stato.Libero != 0) {
            posti[s].stato.Libero = 0;
            return static_cast<int>(s);
        }
    }
    // A slot made by growing the arrays starts in use.
    posti.emplace_back();
    return NumeroPosti();
}

int ComputiAperti()
{
    return PostiInUso() > 0 ? -1 : 0;
}

int PostiInUso()
{
    const auto& posti = Posti();
    int n = 0;
    for (size_t s = 1; s < posti.size(); ++s) {
        if (posti[s].stato.Libero != -1)
            ++n;
    }
    return n;
}

int PostoInUso(int k)
{
    const auto& posti = Posti();
    for (size_t s = 1; s < posti.size(); ++s) {
        if (posti[s].stato.Libero != -1 && --k == 0)
            return static_cast<int>(s);
    }
    return 0;
}

QString PercorsoComputo()
{
    // Asked for every item by the amounts: a path with no bracket at all is settled by the
    // search of one character.
    if (!PercorsoCorrente.contains(QLatin1Char('[')))
        return PercorsoCorrente;
    const qsizetype p = PercorsoCorrente.indexOf(QStringLiteral("[Solo Lettura]"));
    if (p < 0)
        return PercorsoCorrente;
    return TrimSpazi(PercorsoCorrente.left(p));
}

bool ComputoInSolaLettura()
{
    return PercorsoComputo() != PercorsoCorrente;
}

void LiberaPosto(int slot)
{
    if (slot < 1 || slot > NumeroPosti())
        return;
    Posto& p = PostoDi(slot);
    p.stato.Libero = -1;
    p.stato.Modificato = 0;
    p.stato.DaSalvareAuto = 0;
    p.posizione[1] = 0;
    AffidaComputo(slot, nullptr);
}

void AzzeraPosti()
{
    // Every slot free but slot 1, which always counts as the editable bill's: the next session
    // starts as the first, with nothing stale left in use.
    const int n = NumeroPosti();
    for (int s = 1; s <= n; ++s) {
        if (TabellaVoci* t = TabellaVociIndice(s))
            t->Svuota();
    }
    CreaPosti(1);
    SlotCorrente = 0;
    SalCorrente = 0;
    PercorsoCorrente.clear();
}
