/*
 * Fills a work folder with archives whose articles carry price analyses, on top of the program
 * folder that ProgrammaProva has already written. Each analysis is composed once, kept in the
 * fixture and embedded in an archive, so a test can compare what it reads with the very text that
 * was stored. The archives come both as RTF and as plain marked text, so both ways of reading are
 * exercised.
 */
#include "SupportoInterni.h"

#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/analisi/CalcoloAnalisi.h"
#include "prices/analisi/TestoAnalisi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>

namespace {

// An analysis with a single row of materials. The amount is computed by the program's own function
// and, with one row only, is also the total of the part, so the two always agree.
QString UnaAnalisi(const QString& materiale, const QString& quantita, const QString& costo)
{
    Analisi a;
    RigoAnalisi r{materiale, QStringLiteral("Kg"), quantita, costo, QString()};
    // Computed only after quantity and cost are in the row, since it is derived from them.
    r.importo = ImportoRigoAnalisi(r);
    a.parti[Materiali].righi = {r};
    a.parti[Materiali].totale = r.importo;
    return ComponeAnalisi(a, 2);
}

// The incidences are taken as they are, without passing through T: they may hold a composed
// analysis, whose characters must not be replaced again.
BloccoArticolo BloccoArticoloProva(const char* intestazione, const char* esteso, const QString& incidenze,
                                   const char* ridotto)
{
    BloccoArticolo b;
    b.intestazione = T(intestazione);
    b.testoEsteso = T(esteso);
    b.incidenze = incidenze;
    b.testoRidotto = T(ridotto);
    return b;
}

} // namespace

// The member programma is declared first and so built first: it empties and fills the folder from
// which the other two paths are taken.
LavoroInterni::LavoroInterni(const QString& nome)
    : programma(nome)
    , lavoro(programma.lavoro)
    , vecchio(programma.cartella + QStringLiteral("/Lavori/Vecchio_Vlm"))
{
    analisiNp001 = UnaAnalisi(QStringLiteral("Cemento"), QStringLiteral("10"), QStringLiteral("1,50"));
    analisiNp101 = UnaAnalisi(QStringLiteral("Sabbia"), QStringLiteral("4"), QStringLiteral("2,00"));
    analisiMuro = UnaAnalisi(QStringLiteral("Mattoni"), QStringLiteral("50"), QStringLiteral("0,40"));
    analisiTariffa = UnaAnalisi(QStringLiteral("Tegole"), QStringLiteral("12"), QStringLiteral("1,10"));
    const QString incidenze = T("Manodopera=30.00% Sicurezza=2.00%");
    // "0_In1" in the program's RTF, as the price window saves it.
    ScriveByteProva(lavoro + QStringLiteral("/0_In1"),
                    ACp1252(ComponeArchivioRtf({
                        BloccoArticoloProva("Art. Np001 Mc|25.50/25.50", "Calcestruzzo per fondazioni",
                                            incidenze + QStringLiteral("\r\n") + analisiNp001, "Calcestruzzo"),
                        BloccoArticoloProva("Art. Np002 Kg|3.00/2.70", "Ferro senza analisi", incidenze, "Ferro"),
                        BloccoArticoloProva("Art. Np003 Mq|0.00/0.00", "Prezzo nullo", QString(), ""),
                    })));
    // A plain archive put together in pieces: B leaves the incidence block open, the analysis
    // follows as composed, and the last piece closes it.
    ScriveByteProva(lavoro + QStringLiteral("/0_In2"),
                    B("Art. Np101 Mc|12.00/12.00\nImportato\n<Manodopera=10.00% Sicurezza=1.00%\n")
                        + ACp1252(analisiNp101) + B(">\nImportato\n"));
    ScriveByteProva(lavoro + QStringLiteral("/0_InE"), B("Art. Vecchio Mq|1.00\nArchivio vecchio\n<>\n"));
    ScriveByteProva(vecchio + QStringLiteral("/0_Ine"), B("Art. Np001 Mq|4.00/4.00\nDal vecchio archivio\n<>\n"));
    ScriveByteProva(programma.prezzari + QStringLiteral("/#PerAnalisi/Analisi/Murature"),
                    B("Art. Analisi001 Mq|20.00\nMuratura di mattoni\n<Manodopera=40.00% Sicurezza=3.00%\n")
                        + ACp1252(analisiMuro) + B(">\n"));
    ScriveByteProva(programma.prezzari + QString::fromUtf8("/§Prova/PR01"),
                    B("Art. PR01001 Mq|30.00\nManto di copertura\n<Manodopera=20.00% Sicurezza=1.00%\n")
                        + ACp1252(analisiTariffa) + B(">\n"));
}

QString CartellaSchermate()
{
    // The folder in the test's own area is used only when the variable is not set.
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    return cartella;
}
