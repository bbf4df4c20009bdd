#include "SupportoPrezzi.h"

#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// "Mq|10.00" becomes "Mq¨10.00". The replacement is unconditional, so a text cannot hold a literal
// "|", "<", ">" or "~". Line breaks must be written as a bare "\n": a "\r\n" in the source would
// come out with two carriage returns.
QString T(const char* testo)
{
    QString t = QString::fromUtf8(testo);
    t.replace(QLatin1Char('|'), Marcatori::Prezzo);
    t.replace(QLatin1Char('<'), Marcatori::ApreIncidenze);
    t.replace(QLatin1Char('>'), Marcatori::ChiudeIncidenze);
    t.replace(QLatin1Char('~'), Marcatori::Separatore);
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

QByteArray B(const char* testo)
{
    return ACp1252(T(testo));
}

// The old value of the variable is read among the initialisers, before the body replaces it, so
// that the destructor can put it back.
ProgrammaProva::ProgrammaProva(const QString& nome)
    : cartella(CartellaProva() + QLatin1Char('/') + nome)
    , prezzari(cartella + QStringLiteral("/Prezzari"))
    , lavoro(cartella + QStringLiteral("/Lavori/Test_Vlm"))
    , vecchio_(qgetenv("VELMIRAN_PROGRAMMA"))
{
    // Files that an earlier run or test added under the same name would otherwise mix with the
    // tariffs written below.
    QDir(cartella).removeRecursively();
    qputenv("VELMIRAN_PROGRAMMA", cartella.toLocal8Bit());
    const QString& p = prezzari;
    auto scrive = [&](const QString& relativo, const QByteArray& byte) {
        ScriveByteProva(p + QLatin1Char('/') + relativo, byte);
    };

    // An official tariff with incidences in its articles.
    scrive(QStringLiteral("Ufficiale Prova/0_Indice"),
           B("Euro%\n0_Note\tNote\nA1\tGruppo A1\nA10\tGruppo A10\nE01\tScavi\n^100\tfino a 100\n^200\toltre 100\n"
             "E02\tMurature\n"));
    scrive(QStringLiteral("Ufficiale Prova/0_Note"), B("Note della tariffa di prova.\n"));
    scrive(QStringLiteral("Ufficiale Prova/A1"),
           B("Art. A1.01 Mq|10.00\nArticolo del gruppo A1\n<Manodopera=10% Sicurezza=1%>\n\n"));
    // The name "A10" begins with "A1", so a group chosen by its first characters alone would open
    // the wrong file.
    scrive(QStringLiteral("Ufficiale Prova/A10"),
           B("Art. A10.01 Mq|20.00\nArticolo del gruppo A10\n<Manodopera=20% Sicurezza=2%>\n\n"));
    // Group E01 is split by article number: 050 is within 100 and lies in the "^100" file.
    scrive(QStringLiteral("Ufficiale Prova/E01^100"),
           B("Art. E01.050 Mc|5.00\nScavo fino a 50\n<Manodopera=25% Sicurezza=3.5%>\n\n"));
    // 150 lies between the two limits, while 250 is beyond even the higher one and is still kept
    // in this last file.
    scrive(QStringLiteral("Ufficiale Prova/E01^200"),
           B("Art. E01.150 Mc|6.00\nScavo 150\n<Manodopera=0.00% Sicurezza=0.00%>\n\n"
             "Art. E01.250 Mc|7.00\nScavo 250\n<>\n\n"));
    {
        BloccoArticolo a;
        a.intestazione = T("Art. E02.010 Mq|45.00");
        a.testoEsteso = T("Muratura in blocchi\nsu due righe");
        a.incidenze = T("Manodopera=40% Sicurezza=3%");
        a.testoRidotto = QStringLiteral("Muratura (ridotto ufficiale)");
        BloccoArticolo b;
        b.intestazione = T("Art. E02.020 Mq|30.00");
        b.testoEsteso = QStringLiteral("Tramezzo");
        b.incidenze = QString();
        // The only group of this tariff stored as RTF; its second article has no incidences and no
        // short text.
        scrive(QStringLiteral("Ufficiale Prova/E02"), ACp1252(ComponeArchivioRtf({a, b})));
    }
    scrive(QStringLiteral("Ufficiale Prova/SchemaCodice.Txt"), QByteArray("Schema\t%As|00.|000\r\n"));
    scrive(QString::fromUtf8("Ufficiale Prova/0_Unità.txt"), B("Mq\tPer ogni metro quadrato\nx?\tignota\nVano.\n"));

    // A tariff without the mark: the user's incidences and short texts apply.
    scrive(QStringLiteral("Senza Marca/0_Indice"), B("Euro\nB.01\tGruppo B\n"));
    // Four forms of record: an empty block followed by a short text, an empty block alone, no
    // block at all, and a price preceded by an asterisk with incidences of its own.
    scrive(QStringLiteral("Senza Marca/B.01"),
           B("Art. B.01.001 Mq|12.00\nPrimo\n<>\nridotto nel file\n"
             "Art. B.01.002 Mq|13.00\nSecondo\n<>\n"
             "Art. B.01.003 Mq|14.00\nTerzo senza blocco\n"
             "Art. B.01.004 Ml|*12.50\nQuarto\n<Manodopera=5% Sicurezza=1%>\n\n"));
    scrive(QStringLiteral("Senza Marca/0_Incidenze"),
           B("\x01"
             "B.01.001\x02"
             "12.5/\n"));
    // B.01.001 has a short text both here and in its group file, so a fetch has to choose between
    // the two.
    scrive(QStringLiteral("Senza Marca/0_Ridotti"),
           B("\x01"
             "B.01.001\x02Ridotto\nsu due righe\n"));

    // A chaptered tariff; the last used chapter is "Opere edili".
    scrive(QStringLiteral("A Capitoli/0_Indice"),
           B("\\Opere edili\nOpere edili (E.01-E.05)\nImpianti (I.01-I.09)\n\tElettrici (I.01-I.04)\n"
             "\tIdraulici (I.05-I.09)\nMancante (M.01)\n"));
    scrive(QStringLiteral("A Capitoli/Opere edili/0_Indice"), B("Euro,pacchetto\nE.01\tScavi\nE.03\tMurature\n"));
    scrive(QStringLiteral("A Capitoli/Opere edili/E.01"), B("Art. E.01.010 Mc|9.00\nScavo\n<>\n\n"));
    scrive(QStringLiteral("A Capitoli/Opere edili/E.03"), B("Art. E.03.010 Mq|40.00\nMuro\n<>\n\n"));
    // "Impianti" gets no index of its own: only its two subchapters have one, which makes it a
    // mere grouping.
    scrive(QStringLiteral("A Capitoli/Impianti/Elettrici/0_Indice"), B("Euro\nI.01\tCavi\n"));
    scrive(QStringLiteral("A Capitoli/Impianti/Elettrici/I.01"), B("Art. I.01.010 Ml|3.00\nCavo\n<>\n\n"));
    scrive(QStringLiteral("A Capitoli/Impianti/Idraulici/0_Indice"), B("Euro\nI.05\tTubi\n"));
    scrive(QStringLiteral("A Capitoli/Impianti/Idraulici/I.05"), B("Art. I.05.010 Ml|8.00\nTubo\n<>\n\n"));

    scrive(QStringLiteral("Vecchia Lire/0_Indice"), B("Lire\nL01\tGruppo in lire\n"));
    scrive(QStringLiteral("Vecchia Lire/L01"), B("Art. L01.001 Mq|1000\nIn lire\n<>\n\n"));

    scrive(QString::fromUtf8("§Prova/0_Indice"), B("Euro\nPR01\tDescrizione prezzi gruppo 01\n"));
    scrive(QString::fromUtf8("§Prova/PR01"), ACp1252(ArchivioGruppoIniziale(QStringLiteral("PR01"))));

    scrive(QStringLiteral("Gruppo Maligno/0_Indice"), B("Euro\n..\\Segreto\tFuori\n"));
    // The file outside the tariff really exists, so a reader that followed the "..\Segreto" of the
    // index would find an article instead of failing for lack of a file.
    scrive(QStringLiteral("Segreto"), B("Art. X.01 Mq|1.00\nFuori dal prezzario\n<>\n\n"));

    scrive(QStringLiteral("#PerAnalisi/0_Indice"), B("Euro\nX\tnon una tariffa\n"));
    scrive(QStringLiteral("#PerAnalisi/Analisi/Archivio"), B("Art. Analisi001 Mq|1.00\nAnalisi\n<>\n"));
    scrive(QStringLiteral("Senza Indice/G01"), B("Art. G.01 Mq|1.00\nSenza indice\n<>\n"));

    // A work folder with internal prices and the lump-sum works of its bill of reference.
    ScriveByteProva(lavoro + QLatin1Char('/') + QStringLiteral("Progetto01"), B("progetto\n"));
    ScriveByteProva(lavoro + QLatin1Char('/') + QStringLiteral("SAL_01"), B("sal\n"));
    ScriveByteProva(lavoro + QLatin1Char('/') + QStringLiteral("0_In1"),
                    B("Art. Np001 Mq|12.50/11.00\nNuovo prezzo\n<Manodopera=30% Sicurezza=2%>\nRidotto Np001\n"
                      "Art. Np002 Kg|3.00/2.70\nSecondo nuovo prezzo\n<>\nRidotto Np002\n\n"));
    // The long text writes its CR LF out in full because, unlike the header and the incidences, it
    // does not pass through T.
    ScriveByteProva(lavoro + QLatin1Char('/') + QStringLiteral("Progetto01_CdO"),
                    ACp1252(ComponeArchivioRtf({BloccoArticolo{
                        T("Art. C1  %%|850.00/850.00"), QStringLiteral("Opere edili\r\nCorpo unico"), true,
                        T("Manodopera=0.00% Sicurezza=0.00%"), true, QStringLiteral("Breve del corpo")}})));
}

// The files stay on disk after a test, and are removed when an object of the same name is next
// built. Objects whose lives overlap must end in reverse order, or the variable is left pointing
// at the wrong folder.
ProgrammaProva::~ProgrammaProva()
{
    qputenv("VELMIRAN_PROGRAMMA", vecchio_);
}

namespace {

// The flags are read first and only the immutable bit is changed, so the folder's other attributes
// survive. False means that the folder could not be opened, or that the file system or the user's
// rights do not allow the change.
bool ImpostaImmutabile(const QString& cartella, bool immutabile)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int attributi = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &attributi) == 0;
    if (ok) {
        attributi = immutabile ? (attributi | FS_IMMUTABLE_FL) : (attributi & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &attributi) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

// The permissions are read into permessi_ before the body takes them away, so the destructor can
// restore the original ones.
CartellaBloccata::CartellaBloccata(const QString& cartella)
    : cartella_(cartella)
    , permessi_(int(QFile::permissions(cartella)))
{
    QFile::setPermissions(cartella,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Permissions do not stop the administrator, so only in that case is the flag needed;
    // immutabile_ records whether it was really set and has to be cleared.
    immutabile_ = ::geteuid() == 0 && ImpostaImmutabile(cartella, true);
    // The lock is judged by trying to create a file, not by the results of the calls above. If the
    // file can be created, the folder is not locked and the probe is removed.
    QFile prova(cartella + QStringLiteral("/.prova_scrittura"));
    bloccata_ = !prova.open(QIODevice::WriteOnly);
    if (!bloccata_)
        prova.remove();
}

CartellaBloccata::~CartellaBloccata()
{
    // The flag goes first: while a folder is immutable its permissions cannot be changed.
    if (immutabile_)
        ImpostaImmutabile(cartella_, false);
    QFile::setPermissions(cartella_, QFile::Permissions(permessi_));
}

// Sets the global tariff and article and leaves them set after the fetch. Archives kept from
// earlier fetches are not forgotten here: a test that rewrites a file calls
// DimenticaArchiviPrelevati first.
Prelevato Preleva(const QString& tariffa, const QString& codice)
{
    TariffaCorrente = tariffa;
    ArticoloCorrente = codice;
    Prelevato p;
    PrelevaArticolo(p.unita, p.prezzo, p.contratto, p.esteso, p.ridotto, p.messaggi);
    return p;
}

void DimenticaArchiviPrelevati()
{
    // The marker in place of the unit is the whole request; the other strings are there only
    // because the call needs them.
    QString segnale(Marcatori::SenzaCodice), p, c, e, r;
    Messaggi messaggi;
    PrelevaArticolo(segnale, p, c, e, r, messaggi);
}

QString CartellaDiProva(const char* nome)
{
    const QString c = CartellaProva() + QLatin1Char('/') + QString::fromUtf8(nome);
    QDir().mkpath(c);
    return c;
}

void ClicPulsante(QWidget& finestra, const char* nome)
{
    QPushButton* b = finestra.findChild<QPushButton*>(QString::fromLatin1(nome));
    // A fatal assertion leaves only this function, so the caller goes on after a missing button,
    // though the test is marked as failed.
    ASSERT_NE(b, nullptr) << nome;
    b->click();
}

void TariffaUnicaDelLavoro(const QString& tariffa)
{
    // Sized before it is filled, so that the entry with index 1 exists. Its four fields are the
    // currency, the tariff's name and two increments of zero.
    TariffeLavoro.Ridimensiona(1);
    TariffeLavoro(0, 1, 0) = QStringLiteral("Euro");
    TariffeLavoro(1, 1, 0) = tariffa;
    TariffeLavoro(2, 1, 0) = QStringLiteral("0.000");
    TariffeLavoro(3, 1, 0) = QStringLiteral("0.000");
    ModoScambio.clear();
    TariffaCorrente = tariffa;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
}
