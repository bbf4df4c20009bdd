/*
 * Applies the user's choices to the statements and judges the result on confirmation. The changing
 * functions touch progetto, scelto and modificato, while letto and progettoLetto stay as the
 * baseline for comparison and for the restore. Whether a reference is a project or a variant is
 * told by its first letter alone, P or V in either case.
 */
#include "mainwindow/RegoleRiferimenti.h"

#include "mainwindow/TestiRiferimenti.h"

namespace {

bool Inizia(const QString& riferimento, QLatin1Char lettera)
{
    return riferimento.startsWith(lettera, Qt::CaseInsensitive);
}

bool Stesso(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// From riga on, every statement takes riferimento until one already refers to a variant.
void PropagaDa(StatoRiferimenti& stato, int riga, const QString& riferimento)
{
    // With references P, P, V, P and riga 1, only the second row changes: the variant stops the
    // walk and the last row keeps its own.
    for (int i = riga; i < stato.sal.size(); ++i) {
        if (Inizia(stato.sal.at(i).scelto, QLatin1Char('V')))
            break;
        stato.sal[i].scelto = riferimento;
    }
}

void AggiornaModificato(StatoRiferimenti& stato)
{
    stato.modificato = stato.CambiatoSal();
}

} // namespace

bool StatoRiferimenti::CambiatoSal() const
{
    for (const RigaRiferimentoSal& r : sal) {
        if (r.scelto != r.letto)
            return true;
    }
    return false;
}

QString NomeInForma(const QString& nome)
{
    return nome.left(1).toUpper() + nome.mid(1).toLower();
}

bool CambiaProgettoRiferimento(StatoRiferimenti& stato, const QString& progetto)
{
    if (progetto.isEmpty() || progetto == stato.progetto)
        return false;
    stato.progetto = progetto;
    for (RigaRiferimentoSal& r : stato.sal) {
        // Statements that refer to a variant keep it.
        if (Inizia(r.scelto, QLatin1Char('P')))
            r.scelto = progetto;
    }
    stato.modificato = true;
    return true;
}

void AssegnaProgettoAlSal(StatoRiferimenti& stato, int riga)
{
    if (riga < 0 || riga >= stato.sal.size())
        return;
    // Rows above are overwritten even where they hold a variant, since a project below a variant
    // is refused on confirmation.
    for (int i = 0; i <= riga; ++i)
        stato.sal[i].scelto = stato.progetto;
    PropagaDa(stato, riga + 1, stato.progetto);
    AggiornaModificato(stato);
}

void AssegnaVarianteAlSal(StatoRiferimenti& stato, int riga, const QString& variante)
{
    if (riga < 0 || riga >= stato.sal.size() || variante.isEmpty())
        return;
    stato.sal[riga].scelto = variante;
    // Starts one row below: from riga itself the variant just assigned would stop the walk at
    // once.
    PropagaDa(stato, riga + 1, variante);
    AggiornaModificato(stato);
}

void RipristinaRiferimenti(StatoRiferimenti& stato)
{
    stato.progetto = stato.progettoLetto;
    for (RigaRiferimentoSal& r : stato.sal)
        r.scelto = r.letto;
    stato.modificato = false;
}

RisultatoConferma ConfermaRiferimenti(const StatoRiferimenti& stato, const ContestoConferma& contesto)
{
    const QList<RigaRiferimentoSal>& sal = stato.sal;
    const int n = int(sal.size());
    if (!stato.modificato)
        return {EsitoConferma::Annulla, {}};
    if (n < 2)
        return {EsitoConferma::Accetta, {}};

    // Once a variant has been met, a later project is refused.
    bool variante = false;
    for (const RigaRiferimentoSal& r : sal) {
        if (Inizia(r.scelto, QLatin1Char('V')))
            variante = true;
        else if (variante && Inizia(r.scelto, QLatin1Char('P')))
            return {EsitoConferma::Resta, TestiRiferimenti::ProgettoDopoVariante};
    }

    // The flag can be set with nothing different, for instance after choosing another project and
    // then the first one again.
    if (stato.progetto == stato.progettoLetto && !stato.CambiatoSal())
        return {EsitoConferma::Annulla, {}};

    // Stays -1 when only the project changed; as n is at least 2 here, that cannot be taken for
    // the last row.
    int primo = -1;
    for (int i = 0; i < n && primo < 0; ++i) {
        if (sal.at(i).scelto != sal.at(i).letto)
            primo = i;
    }
    if (primo == n - 1 && (contesto.nuovoSal || contesto.ultimoSenzaPrezzi))
        return {EsitoConferma::Accetta, {}};

    // Finds a variant that is dropped and then taken up again: Variante01, Variante02, Variante01
    // stops with rows 1 and 3 in the message.
    for (int i = 0; i < n - 1; ++i) {
        if (!Inizia(sal.at(i).scelto, QLatin1Char('V')))
            continue;
        bool altro = false;
        for (int j = i + 1; j < n; ++j) {
            if (!Stesso(sal.at(j).scelto, sal.at(i).scelto))
                altro = true;
            else if (altro)
                return {EsitoConferma::Resta, TestiRiferimenti::AnomaliaVarianti.arg(i + 1).arg(j + 1)};
        }
    }

    // Looks only at rows before the current one, and only at those with a lump-sum chapter whose
    // reference was changed.
    for (int i = 0; i < qMin(contesto.rigaCorrente, n); ++i) {
        if (!sal.at(i).corpo || sal.at(i).scelto == sal.at(i).letto)
            continue;
        if (contesto.slotCorrente != 1)
            return {EsitoConferma::Resta, TestiRiferimenti::CorpoAltroLavoro.arg(i + 1)};
        if (contesto.salCorrente < n)
            return {EsitoConferma::Resta, TestiRiferimenti::CorpoOrdineSuperiore};
    }
    return {EsitoConferma::Chiede, TestiRiferimenti::Avvertenze};
}
