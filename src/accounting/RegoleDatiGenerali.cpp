/*
 * Keeps an editable contract record consistent while its tender changes, by comparing it with a
 * snapshot and parking the values the chosen tender does not use. Attiva takes the snapshot and
 * must run before the edits; CambiaGara then moves values between dati and the memoria fields,
 * while ValidaGara and MessaggioModificaContratto judge the result without altering it. Saving
 * takes two steps: PreparaSalvataggio normalises dati, then DopoSalvataggio makes it the new
 * snapshot.
 */
#include "accounting/RegoleDatiGenerali.h"

#include "core/ImportoNetto.h"
#include "core/Numeri.h"

#include <cmath>

namespace {

double Valore(const QString& testo)
{
    const double v = ValNumero(TrimSpazi(testo));
    // NaN differs even from itself, so the change guard would report an edit nobody made and the
    // test for a missing rebate would let it pass; infinity and NaN therefore count as 0.
    return std::isfinite(v) ? v : 0.0;
}

QString SenzaMeno(QString testo)
{
    testo = TrimSpazi(testo);
    // A whole run of signs goes, so "--5" gives "5" and ImpostaModuloRibasso can put back one sign
    // without doubling it.
    while (testo.startsWith(QLatin1Char('-')))
        testo.remove(0, 1);
    return testo;
}

} // namespace

void RegoleDatiGenerali::Attiva()
{
    // A negative percentage is a rebate, a positive one an increase. Zero counts as a rebate, so a
    // magnitude typed into an empty field gets the minus.
    ribasso_ = dati.Percentuale() <= 0;
    garaIniziale_ = Gara();
    ribassoIniziale_ = dati.RibassoContratto;
    contrattoIniziale_ = dati.ImportoContratto;
    corpoIniziale_ = dati.ImportoCorpo;
    memoriaRibasso_ = ModuloRibasso();
    memoriaContratto_ = dati.ImportoContratto;
    memoriaCorpo_ = dati.ImportoCorpo;
}

bool RegoleDatiGenerali::CambiaGara(int k, QString* messaggio)
{
    const int c = Gara();
    if (k < 0 || k > 2)
        return false;
    // Tested before the project rule, so pressing the tender already in force is accepted even for
    // a unit-price offer outside a project.
    if (k == c)
        return true;
    if (k == 2 && !progetto) {
        if (messaggio)
            *messaggio = TestiGara::SoloProgetto;
        return false;
    }
    // Leaving a tender parks its values and blanks them in dati; entering it again brings them
    // back. Going from 2 to 1 with an amount of 5000 leaves 0 in dati, and returning to 2 restores
    // 5000.
    if (c == 2) {
        memoriaContratto_ = dati.ImportoContratto;
        memoriaCorpo_ = dati.ImportoCorpo;
        dati.ImportoContratto = dati.ImportoCorpo = 0;
    }
    if (c == 0) {
        // Parked without its sign: "-12" is kept as "12" and on return takes the sign ribasso_ has
        // by then. A zero rebate is kept as empty text.
        memoriaRibasso_ = Valore(ModuloRibasso()) == 0 ? QString() : ModuloRibasso();
        dati.RibassoContratto.clear();
    }
    if (k == 0)
        ImpostaModuloRibasso(memoriaRibasso_);
    if (k == 2) {
        dati.ImportoContratto = memoriaContratto_;
        dati.ImportoCorpo = memoriaCorpo_;
    }
    dati.Gara = TipoGara(k);
    return true;
}

QString RegoleDatiGenerali::ModuloRibasso() const
{
    return SenzaMeno(dati.RibassoContratto);
}

void RegoleDatiGenerali::ImpostaModuloRibasso(const QString& modulo)
{
    const QString m = SenzaMeno(modulo);
    // An empty magnitude stores empty text, not a lone "-". With ribasso_ true "12" becomes "-12",
    // otherwise it stays "12".
    dati.RibassoContratto = m.isEmpty() ? QString() : (ribasso_ ? QStringLiteral("-") : QString()) + m;
}

void RegoleDatiGenerali::ImpostaSegno(bool ribasso)
{
    ribasso_ = ribasso;
    ImpostaModuloRibasso(ModuloRibasso());
}

QString RegoleDatiGenerali::ValidaGara() const
{
    const double p = Valore(dati.RibassoContratto);
    if (dati.Gara == TipoGara::MassimoRibasso && p == 0)
        return TestiGara::RichiedeRibasso;
    // Rebates are negative, so the limit is on the low side: -99.5 passes and -100 does not. An
    // increase has no upper limit here.
    if (dati.Gara == TipoGara::MassimoRibasso && p <= -100)
        return TestiGara::RibassoTroppoAlto;
    if (dati.Gara == TipoGara::OffertaPrezziUnitari && dati.ImportoContratto == 0)
        return TestiGara::RichiedeImporto;
    return QString();
}

QString RegoleDatiGenerali::MessaggioModificaContratto() const
{
    const int ora = Gara();
    const int prima = garaIniziale_;
    // Compared as numbers, so a rebate merely rewritten with trailing zeros is no change.
    const bool ribassoCambiato = Valore(dati.RibassoContratto) != Valore(ribassoIniziale_);
    const bool contrattoCambiato = dati.ImportoContratto != contrattoIniziale_;
    if (ora == 0 && prima == 0 && ribassoCambiato)
        return TestiGara::RibassoModificato;
    if (ora == 0 && prima == 1)
        return QStringLiteral(
            "E' stato assegnato Ribasso Contrattuale dopo avere già elaborato uno o più SAL con Ribasso Nullo.");
    if (ora == 0 && prima == 2)
        return QStringLiteral("E' stato impostato appalto al Massimo Ribasso dopo avere già elaborato uno o più SAL "
                              "con appalto ad Offerta Prezzi Unitari.");
    // An initial rebate of 0 has the same effect as the null tender, so that switch raises no
    // message.
    if (ora == 1 && prima == 0 && Valore(ribassoIniziale_) != 0)
        return TestiGara::RibassoModificato;
    // CambiaGara zeroes the amount on leaving tender 2, so this holds unless the initial amount
    // was already 0.
    if (ora == 1 && prima == 2 && contrattoCambiato)
        return QStringLiteral("E' stato impostato appalto con Ribasso Nullo dopo avere già elaborato uno o più SAL "
                              "con appalto ad Offerta Prezzi Unitari.");
    if (ora == 2 && prima == 0)
        return QStringLiteral("E' stato impostato appalto ad Offerta Prezzi Unitari dopo avere già elaborato uno o più "
                              "SAL con appalto al Massimo Ribasso.");
    if (ora == 2 && prima == 1)
        return QStringLiteral("E' stato impostato appalto ad Offerta Prezzi Unitari dopo avere già elaborato uno o più "
                              "SAL con appalto a Ribasso Nullo.");
    if (ora == 2 && prima == 2 && contrattoCambiato)
        return QStringLiteral("E' stato modificato l'Importo di Contratto dopo avere già elaborato uno o più SAL.");
    return QString();
}

QString RegoleDatiGenerali::DomandaModificaContratto(const QString& messaggio)
{
    return QStringLiteral("ATTENZIONE !!\n") + messaggio
        + QStringLiteral("\nIn caso di conferma occorre:\n1) Richiamare tutti i SAL, uno ad uno a partire dal Primo\n"
                         "2) Richiedere la stampa del Certificato di Pagamento che aggiorna i dati in archivio.\n"
                         "3) Stampare gli altri documenti contabili. Tale ultima operazione non è obbligatoria ai fini "
                         "degli aggiornamenti.\n\nSicuro di voler continuare  ??");
}

void RegoleDatiGenerali::ConfermaModificaContratto()
{
    // True when exactly one side is 2: 2 to 0 and 1 to 2 raise the flag, 0 to 1 does not. Nothing
    // in this class lowers it again.
    if ((Gara() == 2) != (garaIniziale_ == 2))
        gestionePrezzi_ = true;
}

void RegoleDatiGenerali::AnnullaModificaContratto()
{
    // Straight back, whatever the bill: the tender was this one when the window opened.
    dati.Gara = TipoGara(garaIniziale_);
    dati.RibassoContratto = garaIniziale_ == 0 ? ribassoIniziale_ : QString();
    // ImpostaSegno may have changed the sign since the snapshot. It is read again from the
    // restored text, or the next magnitude typed would take the wrong one.
    if (garaIniziale_ == 0)
        ribasso_ = TrimSpazi(ribassoIniziale_).startsWith(QLatin1Char('-'));
    dati.ImportoContratto = garaIniziale_ == 2 ? contrattoIniziale_ : 0.0;
    dati.ImportoCorpo = garaIniziale_ == 2 ? corpoIniziale_ : 0.0;
}

void RegoleDatiGenerali::PreparaSalvataggio()
{
    if (dati.Gara != TipoGara::OffertaPrezziUnitari)
        dati.ImportoContratto = dati.ImportoCorpo = 0;
    if (dati.Gara != TipoGara::MassimoRibasso || Valore(dati.RibassoContratto) == 0) {
        dati.RibassoContratto.clear();
    } else {
        QString r = TrimSpazi(dati.RibassoContratto);
        FormattaDecimali(r, 3);
        dati.RibassoContratto = r;
    }
}

// Moves the baseline of both the guard and AnnullaModificaContratto to the record as saved. The
// memoria fields stay, so CambiaGara can still bring back values that the save blanked.
void RegoleDatiGenerali::DopoSalvataggio()
{
    garaIniziale_ = Gara();
    ribassoIniziale_ = dati.RibassoContratto;
    contrattoIniziale_ = dati.ImportoContratto;
    corpoIniziale_ = dati.ImportoCorpo;
}
