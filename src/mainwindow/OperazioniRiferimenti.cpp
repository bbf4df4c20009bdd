/*
 * Loads the reference bills of a work folder into a StatoRiferimenti and writes the chosen ones
 * back. On loading, each listed bill is sorted by the form of its name, and a statement also has
 * its header and text read. The scelto and letto fields leave here equal, so a later difference
 * between them is the user's change. On writing, every new content is first gathered in memory and
 * then handed over in a single call, while the folder is held.
 */
#include "mainwindow/OperazioniRiferimenti.h"

#include "accounting/FileDatiGenerali.h"
#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/TestiRiferimenti.h"

#include <QFileInfo>

namespace {

// "progetto??", "variante??", "sal_??": the kind letter, or 0 for any other name.
QChar Tipo(const QString& nome)
{
    const struct {
        QLatin1String prefisso;
        QChar tipo;
    } tipi[] = {{QLatin1String("progetto"), QLatin1Char('P')},
                {QLatin1String("variante"), QLatin1Char('V')},
                {QLatin1String("sal_"), QLatin1Char('S')}};
    for (const auto& t : tipi) {
        // The length test keeps companions out: "Sal_01" has 4 + 2 characters and matches,
        // "Sal_01_Prz" has 10 and does not. The last two characters may be anything.
        if (nome.size() == t.prefisso.size() + 2 && nome.startsWith(t.prefisso, Qt::CaseInsensitive))
            return t.tipo;
    }
    return QChar();
}

} // namespace

bool SalConCorpo(const QString& percorso)
{
    QString testo;
    if (!LeggeFileTesto(RisolviPercorso(percorso), testo))
        return false;
    // The title counts only when the closing mark follows it directly, so the same words inside a
    // comment or a description do not make a chapter.
    return testo.contains(QString(Parola::LavoriACorpo) + Segno::FineTitolo);
}

StatoRiferimenti CaricaRiferimenti(const QString& cartella, int salAttivo, bool corpoAttivo)
{
    StatoRiferimenti stato;
    FileDatiGenerali dati;
    LeggeFileDatiGenerali(cartella, dati);
    stato.progetto = stato.progettoLetto = NomeInForma(TrimSpazi(dati.ProgettoRiferimento));
    // The default goes into both fields, otherwise a work without a reference project would look
    // changed as soon as it is opened.
    if (stato.progetto.isEmpty())
        stato.progetto = stato.progettoLetto = QStringLiteral("Progetto01");
    for (const QString& file : ComputiCartella(cartella)) {
        const QChar tipo = Tipo(file);
        const QString nome = NomeInForma(file);
        if (tipo == QLatin1Char('P')) {
            stato.progetti << nome;
        } else if (tipo == QLatin1Char('V')) {
            stato.varianti << nome;
        } else if (tipo == QLatin1Char('S')) {
            QStringList testata;
            LeggeTestataComputo(UnisciPercorso(cartella, file), testata);
            RigaRiferimentoSal riga;
            riga.nome = nome;
            // value(6) gives an empty string when the header is shorter or could not be read, and
            // the statement then falls back to the work's project.
            const QString riferimento = TrimSpazi(testata.value(6));
            riga.scelto = riga.letto = riferimento.isEmpty() ? stato.progetto : riferimento;
            const int numero = file.right(2).toInt();
            // "Sal_03" gives 3. A name without a number gives 0, which is why salAttivo must be
            // above 0 before the two are compared.
            riga.corpo = salAttivo > 0 && numero == salAttivo ? corpoAttivo
                                                              : SalConCorpo(UnisciPercorso(cartella, file));
            stato.sal << riga;
        }
    }
    return stato;
}

bool UltimoSalSenzaPrezzi(const QString& cartella, const StatoRiferimenti& stato)
{
    // last() needs a list that is not empty.
    if (stato.sal.isEmpty())
        return false;
    return !EsistePercorso(UnisciPercorso(cartella, stato.sal.last().nome + QStringLiteral("_Prz")));
}

QString RigaCinqueConRiferimento(const QString& riga, const QString& riferimento)
{
    // With "Variante02", "1250,00/Progetto01/Progetto01" becomes "1250,00/Variante02/Variante02".
    // Cutting at the first bar makes a second pass replace the names instead of adding more.
    const qsizetype barra = riga.indexOf(QLatin1Char('/'));
    const QString totale = barra < 0 ? riga : riga.left(barra);
    return totale + QLatin1Char('/') + riferimento + QLatin1Char('/') + riferimento;
}

bool ScriveRiferimenti(const QString& cartella, const QString& progetto, const QList<RiferimentoDaScrivere>& sal,
                       const QString& saltato, QString* errore)
{
    auto fallisce = [&](const QString& testo) {
        if (errore)
            *errore = testo;
        return false;
    };
    // Read and written under the folder's hold, once a save cut short is in place: a statement
    // is changed as its companion stands.
    CartellaInsieme presa(cartella);
    QString occupata;
    if (!presa.Pronta(&occupata))
        return fallisce(occupata);
    // Nothing reaches the disk before the final Scrive, so a refusal at the third statement leaves
    // the first two as they were.
    QList<FileInsieme> insieme;
    for (const RiferimentoDaScrivere& r : sal) {
        const QString percorso = RisolviPercorso(UnisciPercorso(cartella, r.nome));
        // Skipped before the read, so the state of that file on disk cannot stop the others from
        // being stored.
        if (!saltato.isEmpty() && StessoPercorso(percorso, saltato))
            continue;
        QString testo;
        QString causa;
        if (!LeggeFileTesto(percorso, testo, &causa))
            return fallisce(TestiRiferimenti::SalNonLeggibile.arg(r.nome, causa));
        if (!testo.contains(QString(3, Segno::Titolo)))
            return fallisce(TestiRiferimenti::SalVecchioFormato.arg(r.nome));
        QStringList righe = DivideRighe(testo);
        // The reference sits in the fifth line, index 4, so fewer than five lines would put the
        // access below out of range.
        if (righe.size() < 5)
            return fallisce(TestiRiferimenti::SalVecchioFormato.arg(r.nome));
        righe[4] = RigaCinqueConRiferimento(righe.at(4), r.riferimento);
        insieme << FileInsieme{QFileInfo(percorso).fileName(), ACp1252(UnisceRighe(righe))};
    }

    FileDatiGenerali dati;
    QString danno;
    // The whole record is read and written back with one field changed, which keeps the other
    // general data. When the read fails, the names are compared without regard to case, because
    // loading respells "progetto01" as "Progetto01".
    if (LeggeFileDatiGenerali(cartella, dati, &danno)) {
        dati.ProgettoRiferimento = progetto;
        const QString nome = QFileInfo(RisolviPercorso(UnisciPercorso(cartella, NomeFileDatiGenerali))).fileName();
        insieme.prepend(FileInsieme{nome, ACp1252(UnisceRighe(RigheDatiGenerali(dati)))});
    } else if (TrimSpazi(dati.ProgettoRiferimento).compare(progetto, Qt::CaseInsensitive) != 0) {
        // Rewriting a damaged file would lose what could not be read.
        return fallisce(danno);
    }
    // Reached with an unreadable general file, an unchanged project and no statement left to
    // rewrite: there is nothing to store, which counts as success.
    if (insieme.isEmpty())
        return true;
    return presa.Scrive(insieme, errore);
}
