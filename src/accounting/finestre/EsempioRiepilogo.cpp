// The summary window as the screenshot tool draws it: a small bill of two chapters, one article
// in both of them, a "%%" item.

#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Importi.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

namespace {

struct DatiEsempioRiepilogo {
    TabellaVoci voci;
};

// Builds the item table from text cells, as the view reads them, and gives the caller a window
// whose table is freed with it.
QWidget* FinestraEsempioRiepilogo()
{
    auto dati = std::make_shared<DatiEsempioRiepilogo>();
    // The amounts agree with the other columns: 10.00 × 10.00 = 100.00, while the "%%" item counts
    // its price per hundred, 3.00 × 5000 / 100 = 150.00.
    struct Voce {
        const char *ar, *um, *qt, *prz, *tp, *ts;
        int capitolo, ic;
    } voci[] = {{"A.1", "m3", "10.00", "10.00", "100.00", "Scavo di sbancamento", 1, 1},
                {"B.1", "m", "2.00", "50.00", "100.00", "Cordolo in calcestruzzo", 1, 3},
                {"A.1", "m3", "5.00", "10.00", "50.00", "Scavo di sbancamento", 2, 1},
                {"PQ.1", "%%", "3.00", "5000", "150.00", "Oneri di discarica", 2, 3}};
    int n = 0;
    for (const Voce& v : voci) {
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(++n).rightJustified(4);
        c[ColArticolo] = QString::fromLatin1(v.ar);
        c[ColTariffa] = QStringLiteral("T1");
        c[ColCapitolo] = QString::number(v.capitolo);
        c[ColRigoCodice] = QString::number(v.ic);
        c[ColUnita] = QString::fromLatin1(v.um);
        c[ColQuantita] = QString::fromLatin1(v.qt);
        c[ColPrezzo] = QString::fromLatin1(v.prz);
        c[ColImporto] = QString::fromLatin1(v.tp);
        c[ColTesto] = QString::fromLatin1(v.ts);
        // Both A.1 rows get the same key, which makes them one article present in two chapters.
        c[ColChiave] = QStringLiteral("T1") + c[ColArticolo] + Segno::Separatore2;
        dati->voci.AggiungeRiga(c);
    }
    IngressiRiepilogo ing;
    ing.voci = &dati->voci;
    ing.testate = {QStringLiteral("Edificio") + Segno::SeparatoreTitolo + QStringLiteral("/Strutture")
                       + Segno::SeparatoreTitolo + QStringLiteral("/Scavi") + Segno::FineTitolo
                       + QStringLiteral("010101"),
                   QStringLiteral("Opere") + Segno::FineTitolo + QStringLiteral("010102")};
    // Sums of the rows above: 100 + 100 and 50 + 150; importoLavori is the two together, 400. The
    // extra, netto and resto functions stay empty, so gross amounts are shown and no excess is
    // checked.
    ing.totali = {200, 200};
    ing.formatta = [](double v) { return Formatta(v, QStringLiteral("Euro"), QStringLiteral("Euro"), 2); };
    ing.importoLavori = 400;
    auto* f = new frmRiepiloghi(ing, QStringLiteral("computo"), CollegamentiRiepilogo());
    // The table lives as long as the window.
    QObject::connect(f, &QObject::destroyed, [dati] { Q_UNUSED(dati); });
    return f;
}

// The initialiser registers the window when the program loads; the constant itself is not read
// here, hence the attribute.
[[maybe_unused]] const bool registrata_frmRiepiloghi =
    RegistraFinestra(QStringLiteral("frmRiepiloghi"), FinestraEsempioRiepilogo);

} // namespace
