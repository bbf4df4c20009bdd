/*
 * Gathers the contract data that the documents print into one DatiLavoroDocumenti, copying names
 * and dates from the general-data record and taking days and completion dates from
 * CalcolaTempoUtile. The entry by path reads the record from the bill's folder and hands it to the
 * entry by record, so both give the same fields.
 */
#include "documents/DatiLavoro.h"

#include "accounting/FileDatiGenerali.h"
#include "accounting/TempoUtile.h"
#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"

namespace {

QString Giorni(int n)
{
    // Pads to five characters, so 45 becomes three blanks and "45"; a longer number is not cut.
    return QString::number(n).rightJustified(5);
}

} // namespace

DatiLavoroDocumenti DatiLavoroDalFile(const DatiGeneraliLavoro& dgl)
{
    DatiLavoroDocumenti d;
    d.Ente[0] = dgl.Ente[0];
    d.Ente[1] = dgl.Ente[1];
    d.Lavori = dgl.Lavori[0];
    d.Impresa = dgl.Lavori[1];
    d.Contratto = dgl.Lavori[2];
    d.AttoSottomissione = dgl.Lavori[3];
    for (int i = 0; i < 3; ++i) {
        d.Inail[i] = dgl.Inail[i];
        d.DescrizioniIncrementi[i] = dgl.DescrizioniIncrementi[i];
    }
    const Professionisti& p = dgl.professionisti;
    d.DirLav = p.RigaIntestazione();
    d.Rup = p.Rup;
    d.ProgettoDirezione = p.ProgettoDirezione;
    // The stored lists keep one empty entry when there is none: only names print.
    for (const QString& nome : p.Progettisti)
        if (!nome.trimmed().isEmpty())
            d.Progettisti << nome;
    for (const QString& nome : p.Direttori)
        if (!nome.trimmed().isEmpty())
            d.Direttori << nome;
    d.ConsegnaLavori = dgl.ConsegnaLavori;
    d.InizioLavori = dgl.InizioLavori;
    const TempoUtile t = CalcolaTempoUtile(dgl);
    // Without contract days the four day fields keep their defaults, while the two completion
    // dates below are copied in either case.
    if (!dgl.Giorni[0].isEmpty()) {
        d.GiorniContratto = dgl.Giorni[0];
        d.GiorniProroghe = QString::number(t.proroghe); // txtGiorni(2): the extensions alone
        d.TotSospensioni = Giorni(t.sospensioni);
        d.TotGiorni = Giorni(t.totale);
    }
    d.Ultimazione1 = t.ultimazione1;
    d.Ultimazione2 = t.ultimazione2;
    if (dgl.MarcaLogoUtente) {
        const QString testo = TrovaPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("LogoUtente.Txt")));
        const QString immagine = TrovaPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("LogoUtente.Bmp")));
        QStringList righe;
        // The flag and the lines are set together, so LogoUtente is true only when the text was
        // read and the picture found.
        if (!testo.isEmpty() && !immagine.isEmpty() && LeggeRigheFile(testo, righe)) {
            d.LogoUtente = true;
            d.RigheLogo = righe;
        }
    }
    return d;
}

DatiLavoroDocumenti DatiLavoroDelComputo(const QString& percorsoComputo)
{
    DatiGeneraliLavoro dgl;
    LeggeFileDatiGenerali(EstraeCartella(percorsoComputo), dgl);
    DatiLavoroDocumenti d = DatiLavoroDalFile(dgl);
    // Depends on the path alone, so a bill whose general data could not be read still counts as
    // open.
    d.ComputoAperto = !percorsoComputo.isEmpty();
    return d;
}
