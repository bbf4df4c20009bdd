/*
 * Looks into the internal-price archives of a work folder and lists the archives and tariffs that
 * can serve as sources. StatoPulsantiInterni reads the folder's archive through
 * LeggeArchivioLavoro, while AnalisiArticolo works on a text already read and RtfVisore on a
 * file's raw bytes. Nothing is kept between calls, but ElencoTariffeUtente depends on
 * ListaTariffeInstallate having been filled first.
 */
#include "prices/ricerca/PrezziAltriLavori.h"

#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/archivi/ArchiviLavoro.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/analisi/TestoAnalisi.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

bool CartellaDiLavoro(const QString& percorso)
{
    QString p = NormalizzaPercorso(percorso);
    // Every final separator goes, so "Casa_vlm//" is tested as "Casa_vlm" and accepted.
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p.endsWith(QStringLiteral("_Vlm"), Qt::CaseInsensitive);
}

QString PulsantiInterni::Didascalia(int indice) const
{
    // Any index other than 1 is taken as the second button.
    if (indice == 1)
        return interni ? QStringLiteral("INTERNI") : QString();
    return interni2 ? QStringLiteral("Interni.2") : QString();
}

bool LeggeArchivioLavoro(const QString& percorso, QString& testo, QString* errore)
{
    testo.clear();
    const QString trovato = TrovaPercorso(percorso);
    // A folder bearing the archive's name counts as a missing archive, so the result is an empty
    // text and true.
    if (trovato.isEmpty() || !QFileInfo(trovato).isFile())
        return true;
    if (LeggeTestoRicco(trovato, testo, errore))
        return true;
    // A failed read may have left part of the text behind, and the caller must not show it.
    testo.clear();
    return false;
}

PulsantiInterni StatoPulsantiInterni(const QString& cartella, bool selettoreAnalisi)
{
    using namespace NomiArchiviLavoro;
    PulsantiInterni stato;
    if (cartella.isEmpty())
        return stato;
    const QString in2 = TrovaPercorso(UnisciPercorso(cartella, Interni2));
    stato.interni2 = !in2.isEmpty() && QFileInfo(in2).isFile();
    // Leaving here saves reading the first archive, and interni stays false.
    if (selettoreAnalisi && !stato.interni2)
        return stato;
    QString testo;
    // An archive that cannot be read offers nothing to open.
    if (LeggeArchivioLavoro(UnisciPercorso(cartella, Interni), testo))
        stato.interni = !PrezziInterniVuoti(testo);
    return stato;
}

EsitoAnalisi AnalisiArticolo(const QString& testoArchivio, const QString& intestazione, QString& analisi)
{
    analisi.clear();
    int inizio = 0, lunghezza = 0;
    if (!IntervalloParteArticolo(testoArchivio, IntestazioneSemplice(intestazione), 4, inizio, lunghezza))
        return EsitoAnalisi::SenzaBlocco;
    QString blocco = testoArchivio.mid(inizio, lunghezza);
    // The part found may be something other than an incidence block, so its opening mark is
    // checked before anything is cut.
    if (!blocco.startsWith(Marcatori::ApreIncidenze))
        return EsitoAnalisi::SenzaBlocco;
    if (blocco.endsWith(Marcatori::ChiudeIncidenze))
        blocco.chop(1);
    // From "«a=1\r\nX»" the closing mark has gone already, and what follows the two characters of
    // the break, "X", is the analysis. A block on one line has incidences and no analysis.
    const qsizetype acapo = blocco.indexOf(QStringLiteral("\r\n"));
    if (acapo < 0)
        return EsitoAnalisi::SenzaAnalisi;
    analisi = blocco.mid(acapo + 2);
    // An empty analysis line, or one whose parts added up to nothing, is no analysis to copy.
    if (analisi.trimmed().isEmpty() || analisi == ParoleAnalisi::NoAnalisi) {
        analisi.clear();
        return EsitoAnalisi::SenzaAnalisi;
    }
    return EsitoAnalisi::Trovata;
}

QByteArray RtfVisore(const QByteArray& contenuto)
{
    if (EDocumentoRtf(contenuto))
        return contenuto;
    // Plain bytes are decoded from code page 1252, escaped, wrapped and encoded back to the same
    // page, which the RTF header declares with ansicpg1252. The size fs20 is in half-points, so
    // the text shows at 10 points.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 MS Sans Serif;}}\\f0\\fs20 ")
        + RtfTestoConAcapo(DaCp1252(contenuto)) + QLatin1Char('}');
    return ACp1252(rtf);
}

QString TitoloVisore(const QString& intestazione)
{
    return intestazione
        + QStringLiteral("\r\nGli articoli elencati in questa finestra possono essere utilizzati copiandoli nelle "
                         "Tariffe Utenti, nei Prezzi Interni del Lavoro Corrente e negli Archivi Analisi con il "
                         "comando \"Copia Articoli da Altri\".")
        + QStringLiteral(" ESC o Clic su OK per chiudere");
}

QString TestiInterni::IntestazioneInterni(const QString& cartella)
{
    return QStringLiteral("PREZZI INTERNI di: <") + cartella + QLatin1Char('>');
}

QString TestiInterni::IntestazioneInterni2(const QString& cartella)
{
    return QStringLiteral("2\u00b0 Archivio di Prezzi Interni di: <") + cartella + QLatin1Char('>');
}

QString CartellaArchiviAnalisi()
{
    const QString voluta =
        UnisciPercorso(UnisciPercorso(CartellaPrezzari(), Archivi::PerAnalisi), QStringLiteral("Analisi"));
    return RisolviPercorso(voluta);
}

QStringList ElencoArchiviAnalisi()
{
    QStringList nomi = QDir(CartellaArchiviAnalisi()).entryList(QDir::Files);
    // Names that differ in case alone keep the order entryList gave them. A missing folder yields
    // an empty list.
    std::stable_sort(nomi.begin(), nomi.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return nomi;
}

QStringList ElencoTariffeUtente()
{
    QStringList nomi;
    for (const QString& voce : ListaTariffeInstallate) {
        // Entries are parted by tabs with the name first, so "§Mia", a tab and a currency give
        // "§Mia".
        const QString nome = voce.section(QLatin1Char('\t'), 0, 0);
        if (nome.startsWith(Segno::Paragrafo))
            nomi.append(nome);
    }
    return nomi;
}
