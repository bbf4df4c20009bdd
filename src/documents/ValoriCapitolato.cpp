/*
 * Turns the contract amounts and grouping files of a bill into the contents of the special rows of
 * a Capitolato grid. CalcolaValoriCampi builds a category context from its input, prints the two
 * lists with it, then walks the grid once and matches rows by name. An amount row gets its figure
 * in column 6 and its words in column 5, a list row only column 5. The lists and the unassociated
 * remainder also go back to the caller.
 */
#include "documents/ValoriCapitolato.h"

#include "core/Diconsi.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "documents/TabelleCategorie.h"

#include <QFileInfo>

ImportiContratto DatiCapitolato::Importi() const
{
    ImportiContratto i;
    i.misura = misura;
    i.corpo = corpo;
    i.offertaPrezziUnitari = offertaPrezziUnitari;
    i.valuta = valuta;
    i.decimali = decimali;
    return i;
}

ContestoCategorie DatiCapitolato::Contesto() const
{
    ContestoCategorie c;
    c.base = misura + corpo;
    c.valuta = valuta;
    c.decimali = decimali;
    c.incrementi = incrementi;
    c.misura = misura;
    c.corpo = corpo;
    c.sicurezza = sicurezza;
    c.manodopera = manodopera;
    c.codiciOneri = codiciOneri;
    c.chiaviSicurezza = chiaviVociSicurezza;
    c.percentualeVoce = percentualeVoce;
    return c;
}

QString ChiaviVociSicurezza(const QString& fileVsi)
{
    QStringList righe;
    // An empty path, a missing file and an unreadable one all give an empty text, as does a file
    // without items.
    if (fileVsi.isEmpty() || !QFileInfo(fileVsi).isFile() || !LeggeRigheFile(fileVsi, righe))
        return QString();
    QString chiavi;
    for (const QString& voce : DivideStringa(righe.value(8), QString(Segno::Separatore2), true)) {
        if (voce.isEmpty())
            continue;
        const QStringList f = voce.split(Segno::Separatore1);
        // Keys are joined without a separator, so they rely on fixed widths: 5 + 25 + 15 = 45
        // characters. Padding goes on the left, and only the code is cut; a longer row or last
        // field would shift the keys after it.
        chiavi += f.value(0).rightJustified(5) + f.value(2).left(25).rightJustified(25) + f.value(3).rightJustified(15);
    }
    return chiavi;
}

QString ImportoInLettere(const QString& importo, const QString& valuta)
{
    return QStringLiteral(" (diconsi ") + valuta.toLower() + QLatin1Char(' ') + Diconsi(QString(importo), true, false)
        + QLatin1Char(')');
}

ValoriCampiCapitolato CalcolaValoriCampi(GrigliaCapitolato& griglia, const DatiCapitolato& dati)
{
    using namespace Capitolato;
    ValoriCampiCapitolato v;
    const ContestoCategorie contesto = dati.Contesto();
    const TabellaLavorazioni tabella = StampaLavoriAMisura(dati.fileGpp, dati.computo, contesto);
    v.listaLavorazioni = tabella.rtf;
    v.scartoNonAssociato = tabella.scartoNonAssociato;
    v.listaCategorie = StampaCategorieGenerali(dati.fileCtg, contesto);

    auto formatta = [&](double x) { return Formatta(x, QString(), dati.valuta, dati.decimali); };
    const QString t = CompattaLire(formatta(dati.misura + dati.corpo));
    const QString s = CompattaLire(formatta(dati.sicurezza));
    const QString l = CompattaLire(formatta(dati.manodopera));
    // The remainder comes from the formatted texts, not the raw doubles, so it agrees with the
    // other printed figures: 1000.00 less 30.00 and 200.00 gives 770.00.
    const QString n = CompattaLire(formatta(ValNumero(t) - ValNumero(s) - ValNumero(l)));
    for (int r = 1; r < griglia.Righe(); ++r) {
        RigaCapitolato& riga = griglia[r];
        const QString nome = riga.c[4].toLower();
        auto importo = [&](const QString& testo) {
            riga.c[6] = formatta(ValNumero(testo));
            riga.c[5] = ImportoInLettere(testo, dati.valuta);
        };
        if (nome == CampoTotale)
            importo(t);
        else if (nome == CampoSicurezza)
            importo(s);
        else if (nome == CampoManodopera)
            importo(l);
        else if (nome == CampoRibassabile)
            importo(n);
        else if (nome == CampoLavorazioni) {
            // An empty list leaves the row's own text in place.
            if (!v.listaLavorazioni.isEmpty())
                riga.c[5] = v.listaLavorazioni;
        } else if (nome == CampoCategorie) {
            if (!v.listaCategorie.isEmpty())
                riga.c[5] = v.listaCategorie;
        } else if (riga.c[1].isEmpty() && riga.c[2].isEmpty() && riga.tipo != TipoRigaCapitolato::Titolo) {
            // Only rows that matched no special name get here; the mark is set but never cleared
            // in this loop.
            riga.daCompilare = true;
        }
    }
    return v;
}
