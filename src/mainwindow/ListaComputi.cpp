/*
 * Prepares the rows of the list of bills: the work's general data are read once, then the first
 * lines of each bill give its date, state, note and amounts. CalcolaListaComputi() finds the
 * reference project first, because progress statements that name none of their own fall back on
 * it. Amounts are kept both as numbers and as text formatted in the work's currency. Nothing is
 * written to disk.
 */
#include "mainwindow/ListaComputi.h"

#include "accounting/FileDatiGenerali.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/OperazioniComputi.h"

#include <QFile>

DatiListaLavoro LeggeDatiListaLavoro(const QString& cartella)
{
    DatiListaLavoro dati;
    FileDatiGenerali dgl;
    QString errore;
    // On failure only the flag and the message are set; the other fields keep their defaults.
    if (!LeggeFileDatiGenerali(cartella, dgl, &errore)) {
        dati.danneggiato = true;
        dati.messaggio = errore;
        return dati;
    }
    dati.progettoRiferimento = TrimSpazi(dgl.ProgettoRiferimento);
    dati.testoPercentuale = dgl.TestoPercentuale();
    dati.percentuale = dgl.Percentuale();
    dati.valuta = dgl.Valuta;
    dati.decimali = dgl.DecimaliImporti;
    return dati;
}

QString TestoRibassoLavoro(const DatiListaLavoro& dati)
{
    // The sign of the percentage decides between increase and reduction, and zero means that none
    // is assigned.
    if (dati.percentuale > 0)
        return QStringLiteral("Aumento Contrattuale= ") + dati.testoPercentuale + QLatin1Char('%');
    if (dati.percentuale < 0)
        return QStringLiteral("Ribasso Contrattuale= ") + dati.testoPercentuale + QLatin1Char('%');
    return QStringLiteral("Ribasso non assegnato");
}

// Reads at most quante lines, so the whole bill is not loaded. A shorter file still gives true
// with fewer lines; false means only that the file could not be opened.
bool LeggeTestaComputo(const QString& percorso, QStringList& righe, int quante)
{
    righe.clear();
    QFile file(TrovaPercorso(percorso));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (righe.size() < quante && !file.atEnd()) {
        QByteArray riga = file.readLine();
        // The line feed goes first, since the carriage return of a CR LF ending is last only after
        // that.
        if (riga.endsWith('\n'))
            riga.chop(1);
        if (riga.endsWith('\r'))
            riga.chop(1);
        righe << DaCp1252(riga);
    }
    return true;
}

namespace {

// Cuts the first line at "SF" and then at the separator, whichever comes first, leaving the date
// and what follows it.
QString ParteData(const QString& rigaUno)
{
    QString parte = rigaUno;
    const qsizetype sf = parte.indexOf(QLatin1String("SF"));
    if (sf >= 0)
        parte.truncate(sf);
    const qsizetype uno = parte.indexOf(Segno::Separatore1);
    if (uno >= 0)
        parte.truncate(uno);
    return parte;
}

// The amount of header line 4: works and the part after its first "-".
double ImportoRigaQuattro(const QString& riga4)
{
    // Whatever follows the asterisk is left out. The "-" separates two amounts that are added:
    // "1000-200*5" gives 1200.
    const qsizetype asterisco = riga4.indexOf(QLatin1Char('*'));
    const QString t = asterisco < 0 ? riga4 : riga4.left(asterisco);
    const qsizetype meno = t.indexOf(QLatin1Char('-'));
    if (meno < 0)
        return ValNumero(t);
    return ValNumero(t.left(meno)) + ValNumero(t.mid(meno + 1));
}

// First letter and last two characters: "Progetto01" gives "P01".
QString SiglaRiferimento(const QString& nome)
{
    return nome.isEmpty() ? QString() : nome.left(1) + nome.right(2);
}

} // namespace

QString DataDaRigaUno(const QString& rigaUno)
{
    const QString parte = ParteData(rigaUno);
    const qsizetype barra = parte.left(2).indexOf(QLatin1Char('|'));
    // A bar counts only among the first two characters, where it closes a short prefix:
    // "3|12/05/1998" gives "12/05/1998". Without it the date starts at once.
    return barra >= 0 ? parte.mid(barra + 1, 10) : parte.left(10);
}

QString StatoSal(const QString& rigaUno, bool* fittizio)
{
    if (fittizio)
        *fittizio = false;
    const qsizetype sf = rigaUno.indexOf(QLatin1String("SF"));
    if (sf >= 0) {
        const QString coda = rigaUno.mid(sf);
        // Only a line ending exactly in "SF" or "SF+" is fictitious; with any other tail the state
        // is looked for after the date.
        if (coda == QLatin1String("SF") || coda == QLatin1String("SF+")) {
            if (fittizio)
                *fittizio = true;
            return coda == QLatin1String("SF") ? QStringLiteral("Sal Fittizio") : QStringLiteral("Sal Fittizio(+)");
        }
    }
    const QString parte = ParteData(rigaUno);
    const qsizetype barra = parte.left(2).indexOf(QLatin1Char('|'));
    const qsizetype inizioData = barra >= 0 ? barra + 1 : 0;
    // The search starts past the ten characters of the date, and the text after the tab is the
    // state. Without a tab the statement is still in progress.
    const qsizetype tab = parte.indexOf(QLatin1Char('\t'), inizioData + 10);
    return tab >= 0 ? parte.mid(tab + 1) : QStringLiteral("Sal in corso");
}

RigaListaComputi CalcolaRigaComputo(const QString& cartella, const QString& nome, const DatiListaLavoro& dati,
                                    const QString& riferimentoLavoro)
{
    RigaListaComputi riga;
    riga.nome = nome;
    riga.riferimento = nome.compare(dati.progettoRiferimento, Qt::CaseInsensitive) == 0;
    QStringList righe;
    riga.leggibile = LeggeTestaComputo(UnisciPercorso(cartella, nome), righe);
    // Index 0 is unused so that the indexes match the header's line numbers; 6 starts empty and
    // only AdattaTestataComputo() can fill it.
    QStringList testata(7);
    // value() gives an empty string for a line that is not there, so an unreadable or short bill
    // still gets a row.
    for (int i = 1; i <= 5; ++i)
        testata[i] = righe.value(i - 1);
    AdattaTestataComputo(testata);

    const AnnotazioneComputo annotazione = LeggeAnnotazione(righe.value(5));
    riga.annotazione = annotazione.testo;
    riga.coppia = annotazione.coppia;
    riga.data = DataDaRigaUno(testata.at(1));
    if (ENomeSal(nome)) {
        bool fittizio = false;
        // The state comes from the line as read, not from the adapted header.
        const QString stato = StatoSal(righe.value(0), &fittizio);
        const QString rif = testata.at(6).isEmpty() ? riferimentoLavoro : testata.at(6);
        // A progress statement shows its state in place of the note, preceded by the short form of
        // its reference project unless it is fictitious.
        riga.annotazione = fittizio ? stato : SiglaRiferimento(rif) + QStringLiteral(" - ") + stato;
        riga.coppia.clear();
    }

    const double t = ImportoRigaQuattro(testata.at(4));
    const double l = ValNumero(testata.at(5));
    riga.importoMisura = t - l;
    riga.importoCorpo = l;
    auto formatta = [&](double v) { return Formatta(v, dati.valuta, dati.valuta, dati.decimali); };
    riga.misura = formatta(riga.importoMisura);
    riga.corpo = formatta(riga.importoCorpo);
    // A project keeps its project prices: no contract percentage applies to it.
    if (dati.percentuale != 0 && !ENomeProgetto(nome)) {
        // The percentage carries its sign: at -10, 900 becomes 810. Otherwise the net texts stay
        // empty.
        riga.nettoMisura = formatta(riga.importoMisura + riga.importoMisura * dati.percentuale / 100);
        riga.nettoCorpo = formatta(riga.importoCorpo + riga.importoCorpo * dati.percentuale / 100);
    }
    return riga;
}

QList<RigaListaComputi> CalcolaListaComputi(const QString& cartella, const QStringList& nomi,
                                            const DatiListaLavoro& dati)
{
    // Takes the name as spelled in the list, not as in the general data; it stays empty when the
    // project is not listed.
    QString riferimentoLavoro;
    for (const QString& n : nomi) {
        if (n.compare(dati.progettoRiferimento, Qt::CaseInsensitive) == 0)
            riferimentoLavoro = n;
    }
    QList<RigaListaComputi> righe;
    righe.reserve(nomi.size());
    for (const QString& n : nomi)
        righe << CalcolaRigaComputo(cartella, n, dati, riferimentoLavoro);
    return righe;
}
