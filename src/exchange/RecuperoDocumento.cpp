#include "exchange/RecuperoDocumento.h"

#include "core/AiutiFinestre.h"
#include "core/Griglia.h"
#include "core/Numeri.h"
#include "core/RtfLettore.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "exchange/FrmCreaPWE.h"
#include "exchange/TestiScambio.h"

#include <QRegularExpression>

namespace {

// Marks of the bill document: the item number cell, the code line, the item text.
const QByteArray CellaNumero = QByteArrayLiteral("{\\b\\f1\\charscalex80 ");
const QByteArray RigaCodice = QByteArrayLiteral("{\\b\\f1\\fs18 ");
const QByteArray TestoVoce = QByteArrayLiteral("{\\f1\\fs16 ");

const QStringList EtichetteMedie = {QStringLiteral("SviL.di"), QStringLiteral("Bmed.di"), QStringLiteral("BmeP.di"),
                                    QStringLiteral("Bsvl.di"), QStringLiteral("Hmed.di"), QStringLiteral("HmeP.di"),
                                    QStringLiteral("Hsvl.di")};
const QString SommanoDocumento = QStringLiteral("Sommano");
const QString PrezzoACorpo = QStringLiteral("Prezzo a Corpo");
constexpr int CelleGriglia = 8;
// A worksheet comment is split into rows of this many characters.
constexpr int LarghezzaCommento = 38;

bool Lettere(const QString& t)
{
    return t.toUpper() != t.toLower();
}

bool LetteraAscii(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "*" after the number cell of every item whose heading has no code line.
QByteArray NumeraSenzaCodice(const QByteArray& rtf)
{
    QByteArray uscita;
    uscita.reserve(rtf.size() + rtf.size() / 64);
    qsizetype copiato = 0;
    // The next code line and item text after the current mark (-2: not searched yet; -1: none).
    qsizetype codice = -2, testo = -2;
    for (qsizetype p = rtf.indexOf(CellaNumero); p >= 0; p = rtf.indexOf(CellaNumero, p + CellaNumero.size())) {
        const qsizetype dopo = p + CellaNumero.size();
        if (codice != -1 && codice < dopo)
            codice = rtf.indexOf(RigaCodice, dopo);
        if (testo != -1 && testo < dopo)
            testo = rtf.indexOf(TestoVoce, dopo);
        uscita.append(rtf.constData() + copiato, dopo - copiato);
        copiato = dopo;
        if (codice < 0 || (testo >= 0 && testo < codice))
            uscita.append('*');
    }
    uscita.append(rtf.constData() + copiato, rtf.size() - copiato);
    return uscita;
}

// The document's tabs, paragraph breaks and non-breaking blanks as the marks of the reading,
// so that the reader keeps a table row on one line. Escaped characters are passed over.
QByteArray MarcaDocumento(const QByteArray& rtf)
{
    QByteArray uscita;
    uscita.reserve(rtf.size());
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf.at(i);
        if (c != '\\' || i + 1 >= n) {
            uscita.append(c);
            continue;
        }
        const char s = rtf.at(i + 1);
        if (s == '~') {
            uscita.append('\xA0');
            ++i;
            continue;
        }
        if (s == '\'') {
            uscita.append(rtf.constData() + i, std::min<qsizetype>(4, n - i));
            i += 3;
            continue;
        }
        if (!LetteraAscii(s)) {
            uscita.append(c).append(s);
            ++i;
            continue;
        }
        qsizetype fine = i + 1;
        while (fine < n && LetteraAscii(rtf.at(fine)))
            ++fine;
        const QByteArrayView parola(rtf.constData() + i + 1, fine - i - 1);
        const bool numero = fine < n && (rtf.at(fine) == '-' || (rtf.at(fine) >= '0' && rtf.at(fine) <= '9'));
        const char dopo = fine < n ? rtf.at(fine) : '\0';
        if (!numero && parola == "tab") {
            uscita.append("\xA3$%");
            i = dopo == ' ' ? fine : fine - 1;
        } else if (!numero && parola == "par" && (dopo == ' ' || dopo == '}' || dopo == '\\')) {
            uscita.append('\x04');
            i = dopo == ' ' ? fine : fine - 1;
        } else {
            uscita.append(rtf.constData() + i, fine - i);
            i = fine - 1;
        }
    }
    return uscita;
}

QStringList CelleRiga(const QString& riga)
{
    QStringList celle = riga.split(QLatin1Char('\t'));
    celle.resize(CelleGriglia);
    for (QString& c : celle)
        c = TrimSpazi(c);
    return celle;
}

// A carried-forward or total row: its third cell holds the currency symbol after a
// non-breaking blank (the blank stands even where the work has no symbol).
bool RigaDiTotale(const QStringList& c)
{
    return c.at(2).contains(QChar(0x00A3)) || c.at(2).contains(QChar(0x20AC)) || c.at(2).startsWith(Segno::SpazioFisso);
}

// A row of the page's furniture that may stand inside an averages block: the fill row, the
// carried-forward row.
bool RigaDiPagina(const QStringList& c)
{
    if (RigaDiTotale(c))
        return true;
    QString testo = c.at(1);
    testo.remove(MarcheDocumento::Acapo);
    return testo.isEmpty() && !c.at(1).isEmpty();
}

} // namespace

bool LineeDocumentoComputo(const QByteArray& rtf, QStringList& linee, QString& errore)
{
    const EsitoRtf esito = RtfInTesto(MarcaDocumento(NumeraSenzaCodice(rtf)));
    if (!esito.ok) {
        errore = esito.errore;
        return false;
    }
    linee = esito.testo.split(QStringLiteral("\r\n"));
    return true;
}

TipoRigoDocumento PreparaRigoDocumento(QString& riga, QString* intestazione)
{
    riga = TrimSpazi(riga);
    if (riga.startsWith(MarcheDocumento::Tabulazione) || riga.startsWith(QLatin1String("N."))) {
        riga.clear();
        return TipoRigoDocumento::Vuoto;
    }
    riga.replace(MarcheDocumento::Tabulazione, QStringLiteral("\t"));
    const qsizetype tab = riga.count(QLatin1Char('\t'));
    if (tab == 2 && riga.size() >= 2 && riga.startsWith(QLatin1Char('\t')) && riga.endsWith(QLatin1Char('\t'))) {
        if (intestazione)
            *intestazione = riga.mid(1, riga.size() - 2);
        riga.clear();
        return TipoRigoDocumento::Capitolo;
    }
    if (tab == 0) {
        riga.clear();
        return TipoRigoDocumento::Vuoto;
    }
    return TipoRigoDocumento::Dati;
}

QString TitoloDaIntestazione(const QString& intestazione)
{
    // Each heading line is its code digits, " - " and its title, a lump-sum part's name in
    // brackets before the title.
    static const QRegularExpression numerata(QStringLiteral("^(\\d\\d)[\\x{00A0} ]*-[ ]*(\\([^)]*\\)\\x{00A0})?"));
    QStringList titoli;
    for (const QString& parte : intestazione.split(MarcheDocumento::Acapo)) {
        QString linea = parte;
        while (!linea.isEmpty() && (linea.at(0) == Segno::SpazioFisso || linea.at(0) == QLatin1Char(' ')))
            linea.remove(0, 1);
        const QRegularExpressionMatch m = numerata.match(linea);
        if (!m.hasMatch()) {
            // A special chapter's bare title; any other line is the introductory text.
            if (titoli.isEmpty())
                titoli << TrimSpazi(linea.remove(Segno::SpazioFisso));
            break;
        }
        titoli << TrimSpazi(linea.mid(m.capturedLength()).remove(Segno::SpazioFisso));
        if (titoli.size() == 3)
            break;
    }
    while (titoli.size() < 3)
        titoli.prepend(QString());
    const QString separatore = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
    return titoli.join(separatore);
}

void RicomponeMedie(const QStringList& linee, qsizetype& i, QString& riga)
{
    const bool blocco = std::any_of(EtichetteMedie.cbegin(), EtichetteMedie.cend(), [&](const QString& e) {
        return riga.startsWith(QLatin1Char('\t') + e + QLatin1Char('\t'));
    });
    if (!blocco)
        return;
    QString descrizione;
    QStringList c;
    auto aggiunge = [&](const QString& r) {
        c = CelleRiga(r);
        const QString pezzo = TrimSpazi(c.at(1) + QLatin1Char(' ') + c.at(2));
        if (!descrizione.isEmpty() && !descrizione.endsWith(QLatin1Char('+')) && !pezzo.isEmpty())
            descrizione += QLatin1Char(' ');
        descrizione += pezzo;
        c[2].clear();
        if (!c.at(7).isEmpty()) {
            for (int j = 4; j < 7; ++j)
                c[j] = c.at(j + 1);
            c[7].clear();
        }
    };
    aggiunge(riga);
    while (c.at(6).isEmpty() && i + 1 < linee.size()) {
        QString seguente = linee.at(i + 1);
        const TipoRigoDocumento tipo = PreparaRigoDocumento(seguente);
        if (tipo == TipoRigoDocumento::Capitolo)
            break;
        if (tipo == TipoRigoDocumento::Vuoto || RigaDiPagina(CelleRiga(seguente))) {
            ++i;
            continue;
        }
        // The block ends where an item heading or a Sommano row stands.
        const QStringList prossime = CelleRiga(seguente);
        if (!prossime.at(0).isEmpty() || prossime.at(1) == SommanoDocumento)
            break;
        ++i;
        aggiunge(seguente);
    }
    riga = QLatin1Char('\t') + descrizione + QLatin1Char('\t') + c.at(2) + QLatin1Char('\t')
        + QStringList(c.mid(3, 4)).join(QLatin1Char('\t'));
}

EsitoRigoDocumento AnalizzaRigoDocumento(QStringList& c)
{
    EsitoRigoDocumento esito;
    c.resize(CelleGriglia);
    for (QString& cella : c)
        cella = TrimSpazi(cella);
    if (RigaDiTotale(c) || (!c.at(0).isEmpty() && !c.at(2).isEmpty())) {
        esito.scartato = true;
        return esito;
    }
    // A half-sum is printed as its terms over a 2.
    for (int j : {4, 5}) {
        const qsizetype acapo = c.at(j).indexOf(MarcheDocumento::Acapo);
        if (acapo < 0)
            continue;
        const QString termini = TrimSpazi(c.at(j).left(acapo));
        c[j] = termini.contains(QLatin1Char('+')) ? termini : termini + QLatin1Char('+');
    }
    const QString altre = c.at(0) + c.at(2) + c.at(3) + c.at(4) + c.at(5) + c.at(6);
    if (altre.isEmpty() && (c.at(1).isEmpty() || c.at(1).contains(MarcheDocumento::Acapo))) {
        esito.scartato = true;
        return esito;
    }
    if (altre.isEmpty() && c.at(1).size() == LarghezzaCommento) {
        esito.scartato = true;
        esito.riporto = c.at(1);
        PulisceRigo(esito.riporto);
        return esito;
    }
    if (c.at(2).isEmpty() && c.at(3).isEmpty() && c.at(4).isEmpty() && Lettere(c.at(5))) {
        c[5].clear();
        c[2] = c.at(6);
    }
    if (Lettere(c.at(5)))
        c[5].clear();
    return esito;
}

bool FrmCreaPWE::LeggeDocumentoRtf(const QByteArray& rtf, const QString& nome, QString& errore)
{
    griglia = GrigliaScambio();
    QStringList linee;
    if (!LineeDocumentoComputo(rtf, linee, errore)) {
        errore = TestiCreaPWE::DocumentoIlleggibile.arg(nome, errore);
        return false;
    }
    GrigliaMemoria categorie;
    QString(&testi)[4] = griglia.categorie;
    CompilaCategoriePWE(0, categorie, testi);
    QList<RigaScambio>& righe = griglia.righe;
    QString riporto;
    bool capitolo = false;
    int articoli = 0;
    for (qsizetype i = 0; i < linee.size(); ++i) {
        QString riga = linee.at(i);
        // A measurement book's column headings (on the page line): "Data", "N.", …, "Negativi",
        // "Positivi".
        if (riga.contains(QLatin1String("Data\tN.\t"))) {
            errore = TestiCreaPWE::Libretto.arg(nome);
            return false;
        }
        QString intestazione;
        const TipoRigoDocumento tipo = PreparaRigoDocumento(riga, &intestazione);
        if (tipo == TipoRigoDocumento::Capitolo) {
            testi[0] = TitoloDaIntestazione(intestazione);
            CompilaCategoriePWE(1, categorie, testi);
            righe << RigaScambio::Capitolo(QString());
            capitolo = true;
            riporto.clear();
            continue;
        }
        if (tipo == TipoRigoDocumento::Vuoto)
            continue;
        RicomponeMedie(linee, i, riga);
        QStringList c = riga.split(QLatin1Char('\t'));
        const EsitoRigoDocumento esito = AnalizzaRigoDocumento(c);
        if (esito.scartato) {
            if (!esito.riporto.isEmpty())
                riporto += esito.riporto + QLatin1Char(' ');
            continue;
        }
        // Before the first chapter stands the document's own heading.
        if (!capitolo)
            continue;
        RigaScambio r;
        if (c.at(0).isEmpty() && c.at(1) == SommanoDocumento) {
            r = RigaScambio::Sommano(c.at(2), c.at(3), c.at(4), c.at(5));
        } else if (c.at(0).isEmpty() && c.at(1).isEmpty() && c.at(2) == PrezzoACorpo) {
            // A lump-sum article closes without the word; its quantity 1 and its price equal to
            // the amount are left unprinted, and its price row went into its text: the row of
            // its quantity comes back before the closing row.
            const QString quantita = c.at(3).isEmpty() ? QStringLiteral("1") : c.at(3);
            RigaScambio prezzo;
            prezzo.rigo.testo = PrezzoACorpo;
            prezzo.rigo.quantita = quantita;
            righe << std::move(prezzo);
            r = RigaScambio::Sommano(QStringLiteral("Acorpo"), quantita, c.at(4).isEmpty() ? c.at(5) : c.at(4),
                                     c.at(5));
        } else if (!c.at(0).isEmpty()) {
            r.tipo = TipoRigaScambio::Articolo;
            QString colonna = c.at(1);
            colonna.remove(MarcheDocumento::AcapoRiga);
            if (c.at(0).startsWith(QLatin1Char('*'))) {
                r.numero() = c.at(0).mid(1);
                r.senzaCodice = true;
                r.testo() = colonna;
            } else {
                r.numero() = c.at(0);
                r.codice() = TrimSpazi(colonna.section(MarcheDocumento::Acapo, 0, 0));
                r.testo() = colonna.section(MarcheDocumento::Acapo, 1);
            }
            // The rest of a text that went on to the next page, without number and code.
            if (r.numero().isEmpty()) {
                for (qsizetype a = righe.size() - 1; a >= 0; --a) {
                    if (righe.at(a).tipo == TipoRigaScambio::Articolo) {
                        righe[a].testo() += r.testo();
                        break;
                    }
                }
                continue;
            }
            ++articoli;
        } else {
            r.rigo.testo = c.at(1);
            r.rigo.parti = c.at(2);
            r.rigo.lunghezza = c.at(3);
            r.rigo.larghezza = c.at(4);
            r.rigo.altezza = c.at(5);
            r.rigo.quantita = c.at(6);
        }
        if (!riporto.isEmpty()) {
            // A comment the worksheet split at 38 characters goes in front of what follows it.
            if (r.tipo == TipoRigaScambio::Misura) {
                r.rigo.testo = TrimSpazi(riporto + r.rigo.testo);
            } else {
                RigaScambio commento;
                commento.rigo.testo = TrimSpazi(riporto);
                righe << std::move(commento);
            }
            riporto.clear();
        }
        righe << std::move(r);
    }
    CompilaCategoriePWE(2, categorie, testi);

    // The chapters numbered in order, with the digits of their groups and sub-groups.
    int n = 0;
    for (RigaScambio& r : righe) {
        if (r.tipo == TipoRigaScambio::Capitolo) {
            r.chiave() = testi[0].mid(n * 4, 4) + QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
            ++n;
        }
    }
    // What follows the last item's Sommano row (totals, summary, signatures) goes.
    while (!righe.isEmpty() && !righe.last().SommanoCompleto())
        righe.removeLast();
    if (articoli == 0 || n == 0) {
        errore = TestiCreaPWE::NonComputo.arg(nome);
        return false;
    }
    if (righe.isEmpty()) {
        errore = TestiCreaPWE::SenzaPrezzi.arg(nome);
        return false;
    }
    return true;
}
