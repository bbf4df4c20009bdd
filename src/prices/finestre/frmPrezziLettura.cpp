// The group the window opens on, read ahead while the window is built, and the loading of a
// group file into the pane.

#include "prices/finestre/frmPrezzi.h"

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "prices/ricerca/RicercaPrezzi.h"

QString frmPrezzi::GruppoPrevisto(const ContestoPrezzi& contesto) const
{
    // As Apre finds it; the other archives, a tariff Apre warns of and a chapter it would
    // record are left to it.
    const QString& t = TariffaCorrente;
    if (contesto.corpiDopera || MemorizzaCapitolo || t.isEmpty() || t == Archivi::Analisi || t == Archivi::NpDaTariffe)
        return {};
    if (ETariffa() && TrovaPercorso(UnisciPercorso(CartellaTariffa(t), QStringLiteral("0_Indice"))).isEmpty())
        return {};
    const QString modo = ModoScambio.isEmpty() ? QString(Modo::Computo) : ModoScambio;
    QString percorso = PercorsoTariffa;
    if (percorso.isEmpty() || modo == QLatin1String("computo")) {
        Messaggi messaggi;
        PercorsoPrezzario(messaggi);
        std::swap(percorso, PercorsoTariffa);
    }
    return TrovaPercorso(percorso);
}

bool frmPrezzi::CaricaFile(const QString& percorso)
{
    const std::unique_ptr<LetturaPannello> anticipata = std::move(anticipata_);
    QString testo, errore;
    const QString trovato = TrovaPercorso(percorso);
    if (anticipata && !trovato.isEmpty() && anticipata->Percorso() == trovato) {
        // The pane's first block set while the rest of the text is still being indexed.
        if (const QString* letto = anticipata->TestoLetto())
            AnticipaPrimoBlocco(*letto);
        TestoPannello pronto;
        if (anticipata->Conclude(pronto, &errore)) {
            CaricaTesto(std::move(pronto));
            return true;
        }
        SegnalaErrore(this, errore);
        CaricaTesto(QString());
        return true;
    }
    if (!trovato.isEmpty() && !LeggeTestoGruppo(trovato, testo, &errore)) {
        SegnalaErrore(this, errore);
        testo.clear();
    }
    CaricaTesto(testo);
    return !trovato.isEmpty();
}
