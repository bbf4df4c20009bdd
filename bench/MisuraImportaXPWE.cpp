// The import of a large XPWE file (about 15 MB: 5,000 price items, 20,000 measured items,
// 40,000 measurement rows, half of the codes in a tariff of the program, half going to the
// internal prices), in one run:
//   - reading: the XML read into PWE records, against a bare pass of QXmlStreamReader over the
//     same file (target: within 2 times);
//   - the whole import (reading, tariff lookups, rows, internal prices, bill and companion
//     written as one), against reading plus writing the resulting bill (target: within 10 times);
//   - the memory the import takes at its peak, against the size of the file (target: under 4);
//   - the same import of a file of half the size (linear: about half the time).
//   cmake --build build-bench -j3 --target MisuraImportaXPWE && build-bench/bench/MisuraImportaXPWE

#include "Cronometro.h"

#include "core/FileAtomico.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "exchange/ConverteXPWE.h"
#include "exchange/Importazione.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int PrezziTotali = 5000;
constexpr int VociTotali = 20000;
constexpr int GruppiTariffa = 10;

QString CodiceTariffa(int i)
{
    return QStringLiteral("B.%1.%2")
        .arg(i % GruppiTariffa + 1, 2, 10, QLatin1Char('0'))
        .arg(i / GruppiTariffa + 1, 3, 10, QLatin1Char('0'));
}

// The even price items are articles of the tariff, the odd ones the file's own.
QString Codice(int i)
{
    return i % 2 == 0 ? CodiceTariffa(i / 2) : QStringLiteral("NP.%1").arg(i, 5, 10, QLatin1Char('0'));
}

void ScriveTariffa(const QString& prezzari)
{
    const QString cartella = prezzari + QStringLiteral("/Bench Tariffa");
    QDir().mkpath(cartella);
    QString indice = QStringLiteral("Euro\r\n");
    QString gruppi[GruppiTariffa];
    for (int i = 0; i < PrezziTotali / 2; ++i) {
        gruppi[i % GruppiTariffa] +=
            QStringLiteral("Art. ") + CodiceTariffa(i) + QStringLiteral(" Mc\u00A8") + QString::number(10 + i % 90)
            + QStringLiteral(".50\r\nArticolo di tariffa numero ") + QString::number(i)
            + QStringLiteral(
                " per le prove di velocità dell'importazione\r\n\u00ABManodopera=10% Sicurezza=1%\u00BB\r\n\r\n");
    }
    for (int g = 0; g < GruppiTariffa; ++g) {
        const QString token = QStringLiteral("B.%1").arg(g + 1, 2, 10, QLatin1Char('0'));
        indice += token + QStringLiteral("\tGruppo ") + QString::number(g + 1) + QStringLiteral("\r\n");
        ScriveFileAtomico(cartella + QLatin1Char('/') + token, ACp1252(gruppi[g]));
    }
    ScriveFileAtomico(cartella + QStringLiteral("/0_Indice"), ACp1252(indice));
    ScriveFileAtomico(cartella + QStringLiteral("/SchemaCodice.Txt"), QByteArray("Schema\tA.|00.|000\r\n"));
}

// An XPWE file of the given share of the full size, UTF-8.
QByteArray GeneraXPWE(int parti)
{
    const int prezzi = PrezziTotali / parti;
    const int voci = VociTotali / parti;
    QByteArray x;
    x.reserve(16 * 1024 * 1024 / parti);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Documento>\n <PweDatiGenerali>\n  <Progetto><Dati>"
         "<Comune>Citt\xC3\xA0 di Prova</Comune><Provincia>Provincia di Lecco</Provincia>"
         "<Oggetto>Lavori di manutenzione straordinaria</Oggetto></Dati></Progetto>\n  <PweDGCapitoliCategorie>\n";
    const char* livelli[3] = {"PweDGSuperCategorie", "PweDGCategorie", "PweDGSubCategorie"};
    const int quanti[3] = {5, 20, 100};
    for (int l = 0; l < 3; ++l) {
        x += QByteArray("   <") + livelli[l] + ">";
        for (int i = 1; i <= quanti[l]; ++i)
            x += "<Livello ID=\"" + QByteArray::number(i * 3) + "\"><DesSintetica>Livello " + QByteArray::number(l + 1)
                + " n. " + QByteArray::number(i) + "</DesSintetica></Livello>";
        x += QByteArray("</") + livelli[l] + ">\n";
    }
    x += "  </PweDGCapitoliCategorie>\n </PweDatiGenerali>\n <PweElencoPrezzi>\n";
    for (int i = 0; i < prezzi; ++i) {
        x += "  <EPItem ID=\"" + QByteArray::number(1000 + i * 7) + "\"><Tariffa>" + Codice(i).toUtf8()
            + "</Tariffa><DesEstesa>Fornitura e posa in opera di materiale n. " + QByteArray::number(i)
            + ", compresi il trasporto, lo scarico e l&apos;accatastamento in cantiere,&#13;&#10;"
              "la mano d\xE2\x80\x99opera e ogni altro onere per dare l\xE2\x80\x99opera finita a regola d\xE2\x80\x99"
              "arte; misurata in opera secondo le norme del capitolato speciale d&apos;appalto.</DesEstesa>"
              "<UnMisura>m\xC2\xB3</UnMisura><Prezzo1>"
            + QByteArray::number(12.5 + i % 100) + "</Prezzo1></EPItem>\n";
    }
    x += " </PweElencoPrezzi>\n <PweVociComputo>\n";
    for (int v = 0; v < voci; ++v) {
        const int ep = (v * 7919) % prezzi;
        x += "  <VCItem ID=\"" + QByteArray::number(v + 1) + "\"><IDEP>" + QByteArray::number(1000 + ep * 7)
            + "</IDEP><Quantita>24.00</Quantita><IDSpCat>" + QByteArray::number((v % 5 + 1) * 3) + "</IDSpCat><IDCat>"
            + QByteArray::number((v % 20 + 1) * 3) + "</IDCat><IDSbCat>" + QByteArray::number((v % 100 + 1) * 3)
            + "</IDSbCat>\n   <Misure>\n";
        for (int r = 0; r < 2; ++r) {
            x += "    <Rigo ID=\"" + QByteArray::number(v * 2 + r + 1) + "\"><Descrizione>Misura "
                + QByteArray::number(r + 1) + " del locale al piano terra, lato strada (campata "
                + QByteArray::number(v % 40) + ")</Descrizione><PartiUguali>" + (r == 0 ? "2" : "") + "</PartiUguali>"
                + "<Lunghezza>" + QByteArray::number(3 + v % 7) + ".50</Lunghezza><Larghezza>"
                + (r == 0 ? QByteArray("(1.20+0.80)/2") : QByteArray("2.00")) + "</Larghezza><HPeso>"
                + (r == 0 ? "3.00" : "") + "</HPeso><Quantita>12.00</Quantita><Flags>"
                + (r == 1 && v % 9 == 0 ? "1" : "0") + "</Flags></Rigo>\n";
        }
        x += "   </Misure></VCItem>\n";
    }
    x += " </PweVociComputo>\n</Documento>\n";
    return x;
}

// The resident memory now, and the peak since the last reset, in bytes.
qint64 Memoria(const char* voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith(voce))
            return riga.mid(int(qstrlen(voce))).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

void AzzeraPicco()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Misura {
    double lettura = 0, nuda = 0, importazione = 0, scrittura = 0;
    qint64 memoria = 0, dimensione = 0;
};

Misura Misura1(const QString& cartella, const QByteArray& xpwe, const QString& nome)
{
    Misura m;
    const QString file = cartella + QLatin1Char('/') + nome + QStringLiteral(".xpwe");
    ScriveFileAtomico(file, xpwe);
    m.dimensione = xpwe.size();

    const QString lavoro = cartella + QLatin1Char('/') + nome + QStringLiteral("_Vlm");
    QDir().mkpath(lavoro);
    RichiestaImportazione r;
    r.file = file;
    r.cartellaLavoro = lavoro;
    r.nomeComputo = QStringLiteral("Progetto01");
    r.tariffe = {TariffaRicerca{QStringLiteral("Bench Tariffa"), QStringLiteral("A.|00.|000")}};
    // The memory on the first run, the time the best of three (the same bill written again).
    // Freed memory given back first, so that the peak is the import's own.
    malloc_trim(0);
    const qint64 prima = Memoria("VmRSS:");
    AzzeraPicco();
    m.importazione = 1e300;
    for (int giro = 0; giro < 3; ++giro) {
        QElapsedTimer t;
        t.start();
        const EsitoImportazione e = EseguiImportazione(r);
        m.importazione = std::min(m.importazione, Ms(t));
        if (giro == 0)
            m.memoria = Memoria("VmHWM:") - prima;
        if (e.stato != EsitoImportazione::Stato::Importato)
            std::fprintf(stderr, "importazione non riuscita: %s\n",
                         e.messaggi.isEmpty() ? "" : qPrintable(e.messaggi.first().testo));
    }

    // The two passes alternate, so that the load of the machine weighs on both alike.
    m.nuda = m.lettura = 1e300;
    for (int giro = 0; giro < 5; ++giro) {
        m.nuda = std::min(m.nuda, Migliore(1, [&] {
                              QFile f(file);
                              f.open(QIODevice::ReadOnly);
                              QXmlStreamReader x(&f);
                              while (!x.atEnd())
                                  x.readNext();
                          }));
        m.lettura = std::min(m.lettura, Migliore(1, [&] {
                                 ListePWE liste;
                                 QString messaggio;
                                 ConverteXPWE(file, liste, messaggio);
                             }));
    }

    // Writing the resulting bill: its text and its companion's composed and written as one.
    ContestoComputo contesto = ContestoDaPercorso(lavoro + QStringLiteral("/Progetto01"));
    ComputoLetto letto;
    LeggeFileComputo(contesto, letto);
    TabellaVoci voci;
    LetturaPrezzi lettura;
    lettura.percorso = lavoro + QStringLiteral("/Progetto01_Prz");
    lettura.capitoloCaricato = letto.capitoloCaricato;
    GestisceFilePrezzi(voci, lettura);
    m.scrittura = Migliore(3, [&] {
        QString prezzi;
        ComponeFilePrezzi(voci, IntestazionePrezzi(false, QString(), letto.righi), prezzi);
        const QString testo = ScriveComputo(letto.testata, letto.righi, contesto);
        ScriveFileInsieme(lavoro,
                          {FileInsieme{QStringLiteral("Copia"), ACp1252(testo), false},
                           FileInsieme{QStringLiteral("Copia_Prz"), ACp1252(prezzi), false}});
    });
    return m;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir radice;
    qputenv("VELMIRAN_PROGRAMMA", (radice.path() + QStringLiteral("/programma")).toLocal8Bit());
    qputenv("VELMIRAN_DATI", (radice.path() + QStringLiteral("/dati")).toLocal8Bit());
    QApplication app(argc, argv);
    AzzeraStatoProgramma();
    ScriveTariffa(radice.path() + QStringLiteral("/programma/Prezzari"));
    Messaggi messaggi;
    CaricaPrezzari(messaggi);

    const Misura intera = Misura1(radice.path(), GeneraXPWE(1), QStringLiteral("Intera"));
    const Misura meta = Misura1(radice.path(), GeneraXPWE(2), QStringLiteral("Meta"));

    std::printf("file XPWE: %.1f MB (%d articoli di elenco, %d voci, %d righi)\n", intera.dimensione / 1048576.0,
                PrezziTotali, VociTotali, VociTotali * 2);
    std::printf("passata nuda di QXmlStreamReader: %8.1f ms\n", intera.nuda);
    std::printf("lettura nei record PWE:           %8.1f ms   rapporto %.2f (obiettivo <= 2)\n", intera.lettura,
                intera.lettura / intera.nuda);
    std::printf("scrittura del computo risultante: %8.1f ms\n", intera.scrittura);
    std::printf("importazione intera:              %8.1f ms   rapporto %.2f su lettura + scrittura (obiettivo <= 10)\n",
                intera.importazione, intera.importazione / (intera.lettura + intera.scrittura));
    std::printf("memoria al picco dell'importazione: %.1f MB   rapporto %.2f sul file (obiettivo < 4)\n",
                intera.memoria / 1048576.0, double(intera.memoria) / double(intera.dimensione));
    std::printf("metà del file: %.1f ms, intero %.1f ms   rapporto %.2f (lineare: circa 2)\n", meta.importazione,
                intera.importazione, intera.importazione / meta.importazione);
    return 0;
}
