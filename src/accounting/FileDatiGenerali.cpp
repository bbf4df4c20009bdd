#include "accounting/FileDatiGenerali.h"
#include "worksheet/file/FileComputo.h"

#include "core/FileAtomico.h"
#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QFileInfo>
#include <cmath>

namespace {

const QChar Uno = Segno::Separatore1;
const QChar Due = Segno::Separatore2;
const QChar Virgolette(u'"');
const QChar FineSospensioni(0xB0); // "°": a line holding it ends the suspensions

// Items and lines of the file: an item is quoted (up to its closing quote, a doubled quote
// standing for one) or bare (up to the next comma or the line end); a plain line is whole.
class LettoreDgl {
public:
    explicit LettoreDgl(const QStringList& righe)
        : righe_(righe)
    {
    }

    int Riga() const { return riga_; }
    bool InizioRiga() const { return colonna_ == 0; }
    void VaiARiga(int riga)
    {
        riga_ = riga;
        colonna_ = 0;
    }

    bool Voce(QString& voce)
    {
        if (riga_ >= righe_.size())
            return false;
        const QString& r = righe_.at(riga_);
        qsizetype i = colonna_;
        while (i < r.size() && (r.at(i) == QLatin1Char(' ') || r.at(i) == QLatin1Char('\t')))
            ++i;
        qsizetype fine;
        if (i < r.size() && r.at(i) == Virgolette) {
            voce.clear();
            qsizetype k = i + 1;
            for (; k < r.size(); ++k) {
                if (r.at(k) != Virgolette) {
                    voce.append(r.at(k));
                } else if (k + 1 < r.size() && r.at(k + 1) == Virgolette) {
                    voce.append(Virgolette);
                    ++k;
                } else {
                    break;
                }
            }
            fine = k >= r.size() ? -1 : r.indexOf(QLatin1Char(','), k + 1);
        } else {
            fine = r.indexOf(QLatin1Char(','), i);
            voce = TrimSpaziDestra(r.mid(i, fine < 0 ? -1 : fine - i));
        }
        if (fine < 0 || fine + 1 >= r.size())
            ProssimaRiga();
        else
            colonna_ = int(fine + 1);
        return true;
    }

    bool Linea(QString& linea)
    {
        if (riga_ >= righe_.size())
            return false;
        linea = righe_.at(riga_).mid(colonna_);
        ProssimaRiga();
        return true;
    }

private:
    void ProssimaRiga()
    {
        ++riga_;
        colonna_ = 0;
    }

    const QStringList& righe_;
    int riga_ = 0;
    int colonna_ = 0;
};

// A text on one line of its own: line breaks would start another line of the file.
QString UnaRiga(QString testo)
{
    testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return testo;
}

// A text on a line of its own: a line of two quotes is how the file holds an empty one, so a
// text of just that reads back empty and is written so.
QString RigaLibera(const QString& testo)
{
    const QString t = UnaRiga(testo);
    return t == QLatin1String("\"\"") ? QString() : t;
}

// A field between separators: codes 1 and 2 would move the fields when read back.
QString Campo(const QString& testo)
{
    QString t = UnaRiga(testo);
    t.remove(Uno);
    t.remove(Due);
    return t;
}

// A text that may hold line breaks, as its quoted form gives it back: every break "\r\n", no code 1.
QString TestoAcapo(QString t)
{
    t.remove(Uno);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// A date of the file: the ten characters as stored, or "00/00/0000" for a text that would not
// stay ten characters on its line.
QString DataLetta(const QString& data)
{
    const QString t = TrimSpazi(data);
    if (t.size() != 10 || t.contains(Virgolette) || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')))
        return QStringLiteral("00/00/0000");
    return t;
}

QString Quotata(const QString& voce)
{
    QString t = UnaRiga(voce);
    t.replace(Virgolette, QStringLiteral("\"\""));
    return Virgolette + t + Virgolette;
}

// A text that may hold line breaks: quoted, each line break as two codes 1.
QString QuotataAcapo(const QString& testo)
{
    QString t = testo;
    t.remove(Uno);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(Virgolette, QStringLiteral("\"\""));
    t.replace(QLatin1Char('\n'), QString(2, Uno));
    return Virgolette + t + Virgolette;
}

// The two certificate texts: quoted with their line breaks, or plain as older files hold them.
QString TestoCertificato(const QString& linea)
{
    QString t = linea;
    if (linea.size() >= 2 && linea.startsWith(Virgolette) && linea.endsWith(Virgolette))
        ConverteAcapo(t, 0);
    return TestoAcapo(t);
}

QString ImportoTesto(double v, const DatiGeneraliLavoro& d)
{
    return Formatta(v, d.Valuta, d.Valuta, d.DecimaliImporti);
}

// A value read from a file: anything but a finite number counts as none.
double Finito(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// The settings part of line 6 and the price-list increments of the tariffs after it.
QString RigaImpostazioni(const DatiGeneraliLavoro& d)
{
    const int decimali = d.DecimaliImporti < 1 || d.DecimaliImporti > 9 ? 2 : d.DecimaliImporti;
    QString riga = QString::number(decimali) + (d.Valuta == QLatin1String("Lire") ? d.Valuta : ValutaEuro)
        + (d.FormulaPrezzo ? QStringLiteral("/") : QString());
    const int indice = d.inizioProfessionisti - 1;
    if ((d.letto || d.danneggiato) && indice >= d.primaRigaResto && indice < d.righe.size()) {
        const QString letta = d.righe.at(indice);
        const qsizetype virgola = letta.indexOf(QLatin1Char(','));
        if (virgola >= 0)
            riga += letta.mid(virgola);
    }
    return riga;
}

QString Opzioni(const DatiCertificato& c)
{
    const int arrotondamento = c.Arrotondamento >= 0 && c.Arrotondamento <= 3 ? c.Arrotondamento : 0;
    return Campo(c.Testi[4]) + Uno + QLatin1Char(c.EscludeSicurezza ? '1' : '0') + QLatin1Char(c.Ventesimo ? '1' : '0')
        + QLatin1Char(c.Infortuni ? '1' : '0') + QString::number(arrotondamento);
}

} // namespace

double DatiGeneraliLavoro::Percentuale() const
{
    return Finito(ValNumero(TrimSpazi(RibassoContratto)));
}

QString DatiGeneraliLavoro::TestoPercentuale() const
{
    if (!RibassoLetto.isEmpty() && Finito(ValNumero(RibassoLetto)) == Percentuale())
        return RibassoLetto;
    return TrimSpazi(RibassoContratto);
}

double ValoreImporto(const QString& testo)
{
    return Finito(ValNumero(CompattaLire(QString(testo))));
}

TipoGara DerivaTipoGara(const DatiGeneraliLavoro& dati)
{
    if (!TrimSpazi(dati.RibassoContratto).isEmpty())
        return TipoGara::MassimoRibasso;
    if (dati.ImportoContratto != 0)
        return TipoGara::OffertaPrezziUnitari;
    return TipoGara::RibassoNullo;
}

bool LeggeRibassoContratto(const DatiGeneraliLavoro& dati, double& ribasso, QString& testo)
{
    if (dati.Gara == TipoGara::OffertaPrezziUnitari)
        return false;
    testo = dati.RibassoContratto;
    ribasso = dati.Gara == TipoGara::MassimoRibasso ? dati.Percentuale() : 0.0;
    return true;
}

DatiContratto ContrattoDaDati(const DatiGeneraliLavoro& dati)
{
    DatiContratto c;
    c.Gara = dati.Gara;
    c.DidascaliaRibasso = dati.RibassoContratto;
    c.ImportoContratto = ImportoTesto(dati.ImportoContratto, dati);
    for (int i = 0; i < 3; ++i)
        c.Incrementi[i] = dati.Incrementi[i];
    return c;
}

QString MessaggioDatiGeneraliDanneggiati()
{
    return QStringLiteral("Il file 0_Dgl che contiene i dati Generali risulta danneggiato.");
}

bool LeggeDatiGeneraliDaRighe(const QStringList& righe, DatiGeneraliLavoro& dati, QString* errore)
{
    dati.righe = righe;
    dati.letto = false;
    dati.danneggiato = false;
    dati.ElencoSospensioni.clear();
    dati.Gara = TipoGara::RibassoNullo;
    dati.inizioProfessionisti = dati.primaRigaResto = dati.fineProfessionisti = 0;
    LettoreDgl l(righe);
    auto danno = [&](const QString& dove) {
        dati.danneggiato = true;
        if (errore)
            *errore = MessaggioDatiGeneraliDanneggiati() + QLatin1Char('\n') + dove;
        return false;
    };

    // Lines 1 to 3: reference project and completion date, contract amounts, percentage.
    QString voce;
    if (!l.Voce(voce))
        return danno(QStringLiteral("Manca il Progetto di Riferimento."));
    const qsizetype barra = voce.indexOf(QLatin1Char('/'));
    dati.ProgettoRiferimento = TrimSpazi(Campo(barra < 0 ? voce : voce.left(barra)));
    dati.DataUltimazione = barra < 0 ? QString() : UnaRiga(voce.mid(barra + 1));
    if (TrimSpazi(dati.ProgettoRiferimento).isEmpty())
        dati.ProgettoRiferimento = QStringLiteral("Progetto01");
    if (!l.Voce(voce))
        return danno(QStringLiteral("Mancano gli importi del contratto."));
    const qsizetype barraImporti = voce.indexOf(QLatin1Char('/'));
    dati.ImportoContratto = ValoreImporto(barraImporti < 0 ? voce : voce.left(barraImporti));
    dati.ImportoCorpo = barraImporti < 0 ? 0.0
                                         : ValoreImporto(voce.mid(barraImporti + 1).section(QLatin1Char('/'), 0, 0));
    if (dati.ImportoContratto == 0)
        dati.ImportoCorpo = 0;
    if (!l.Voce(voce))
        return danno(QStringLiteral("Manca il ribasso contrattuale."));
    QString percentuale = TrimSpazi(voce.section(QLatin1Char('/'), 0, 0));
    dati.RibassoLetto = percentuale;
    // At least three decimals, from the value read (a text such as "-1e0.1234" would not stay put).
    QString ribasso = QString::number(Finito(ValNumero(percentuale)), 'g', 15);
    FormattaDecimali(ribasso, 3);
    dati.RibassoContratto = Finito(ValNumero(ribasso)) == 0 ? QString() : ribasso;
    dati.Gara = DerivaTipoGara(dati);
    if (dati.Gara == TipoGara::MassimoRibasso)
        dati.ImportoContratto = dati.ImportoCorpo = 0;
    dati.primaRigaResto = l.Riga();

    // Line 4: each increment group holds code 1 between value and purpose, and closes with code 2.
    QString linea;
    if (!l.Linea(linea))
        return danno(QStringLiteral("Mancano gli incrementi."));
    if (linea.contains(Due)) {
        QString resto = linea;
        for (int n = 0; n < 3; ++n) {
            const qsizetype fine = resto.indexOf(Due);
            const QString gruppo = fine < 0 ? resto : resto.left(fine);
            if (!gruppo.contains(Uno))
                return danno(QStringLiteral("Incrementi non leggibili."));
            dati.Incrementi[n] = TrimSpazi(Campo(gruppo.section(Uno, 0, 0)));
            dati.DescrizioniIncrementi[n] = Campo(gruppo.section(Uno, 1));
            resto = fine < 0 ? QString() : resto.mid(fine + 1);
        }
    }
    if (!l.Voce(voce))
        return danno(QStringLiteral("Riga 5 mancante."));

    // Line 6: decimals, currency, price formula (the pairs after them are the tariffs').
    if (!l.Linea(linea))
        return danno(QStringLiteral("Mancano le impostazioni del lavoro."));
    QString impostazioni = linea.section(QLatin1Char(','), 0, 0);
    const int cifra = int(Finito(ValNumero(impostazioni.left(1))));
    if (cifra < 1) {
        dati.DecimaliImporti = 2;
    } else {
        dati.DecimaliImporti = cifra;
        impostazioni.remove(0, 1);
    }
    dati.FormulaPrezzo = impostazioni.contains(QLatin1Char('/'));
    if (dati.FormulaPrezzo)
        impostazioni.chop(1);
    if (!impostazioni.isEmpty() && impostazioni.at(0).isDigit())
        impostazioni.remove(0, 1);
    dati.Valuta = impostazioni == QLatin1String("Lire") ? impostazioni : ValutaEuro;
    // Amounts held as the file shows them in this currency, so that they are written back as read.
    auto importo = [&dati](double v) { return ArrotondaImporto(v, dati.Valuta, dati.Valuta, dati.DecimaliImporti); };
    dati.ImportoContratto = importo(dati.ImportoContratto);
    dati.ImportoCorpo = importo(dati.ImportoCorpo);
    // A contract amount that rounds to nothing has no lump-sum part either, as when read as 0.
    if (dati.ImportoContratto == 0)
        dati.ImportoCorpo = 0;
    if (dati.Gara == TipoGara::OffertaPrezziUnitari)
        dati.Gara = DerivaTipoGara(dati);

    // The professionals block: a line, the switch, then two counted lists.
    if (!l.InizioRiga())
        return danno(QStringLiteral("Elenco dei professionisti non leggibile."));
    dati.inizioProfessionisti = l.Riga();
    int posizione = l.Riga();
    QString errata;
    if (!LeggeBloccoProfessionisti(righe, posizione, dati.professionisti, &errata))
        return danno(errata);
    dati.fineProfessionisti = posizione;
    l.VaiARiga(posizione);

    // Authority and works lines.
    for (int i = 0; i < 6; ++i) {
        if (!l.Linea(linea))
            return danno(QStringLiteral("Dati dell'Ente e dei Lavori incompleti."));
        if (linea == QLatin1String("\"\""))
            linea.clear();
        if (i == 0) {
            dati.MarcaLogoUtente = linea.startsWith(Uno);
            while (linea.startsWith(Uno))
                linea.remove(0, 1);
        }
        (i < 2 ? dati.Ente[i] : dati.Lavori[i - 2]) = UnaRiga(linea);
    }
    // INAIL, days, then penalty and minimum amounts (older files go straight to the dates).
    for (int i = 0; i < 5; ++i) {
        if (!l.Voce(voce))
            return danno(QStringLiteral("Dati INAIL e tempi contrattuali incompleti."));
        if (i < 3)
            dati.Inail[i] = UnaRiga(voce);
        else
            dati.Giorni[i - 3] = TrimSpazi(UnaRiga(voce));
    }
    dati.Penale.clear();
    dati.ImportoMinimo.clear();
    dati.AvanzamentoMinimo.clear();
    if (!l.Voce(voce))
        return danno(QStringLiteral("Manca la data di consegna dei lavori."));
    if (!voce.contains(QLatin1Char('/'))) {
        dati.Penale = voce;
        QString* campi[3] = {&dati.ImportoMinimo, &dati.AvanzamentoMinimo, &voce};
        for (QString* campo : campi) {
            if (!l.Voce(*campo))
                return danno(QStringLiteral("Manca la data di consegna dei lavori."));
        }
    }
    for (QString* campo : {&dati.Penale, &dati.ImportoMinimo, &dati.AvanzamentoMinimo})
        *campo = UnaRiga(*campo).remove(QLatin1Char('/'));
    dati.ConsegnaLavori = DataLetta(voce.left(10));
    dati.InizioLavori = DataLetta(voce.right(10));

    // The certificate: six amounts, two texts, the options.
    DatiCertificato& c = dati.certificato;
    for (int i = Certificato::Ulteriore1; i <= Certificato::PercentualeRecupero; ++i) {
        if (!l.Voce(voce))
            return danno(QStringLiteral("Importi del certificato incompleti."));
        c.Importi[i] = i == Certificato::PercentualeRecupero ? Finito(ValNumero(MettePunto(QString(voce))))
                                                             : importo(ValoreImporto(voce));
    }
    for (int i = 2; i <= 3; ++i) {
        if (!l.Linea(linea))
            return danno(QStringLiteral("Testi del certificato mancanti."));
        if (!linea.isEmpty())
            c.Testi[i] = TestoCertificato(linea);
    }
    if (!l.Linea(linea))
        return danno(QStringLiteral("Opzioni del certificato mancanti."));
    const qsizetype uno = linea.indexOf(Uno);
    if (uno >= 0) {
        c.Testi[4] = Campo(linea.left(uno));
        const QString cifre = linea.mid(uno + 1);
        auto cifraOpzione = [&](int k) { return int(ValNumero(cifre.mid(k, 1))); };
        c.EscludeSicurezza = cifraOpzione(0) != 0;
        c.Ventesimo = cifraOpzione(1) != 0;
        c.Infortuni = cifraOpzione(2) != 0;
        c.Arrotondamento = qBound(0, cifraOpzione(3), 3);
    } else {
        c.Arrotondamento = 0;
    }

    // The suspensions, up to a line holding "°".
    while (l.Linea(linea) && !linea.contains(FineSospensioni)) {
        if (TrimSpazi(linea).isEmpty())
            continue;
        dati.ElencoSospensioni.append({DataLetta(linea.left(10)), DataLetta(linea.mid(10))});
    }
    dati.letto = true;
    return true;
}

bool LeggeFileDatiGenerali(const QString& cartella, DatiGeneraliLavoro& dati, QString* errore)
{
    dati = DatiGeneraliLavoro();
    const QString file = TrovaPercorso(UnisciPercorso(cartella, NomeFileDatiGenerali));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return true;
    QStringList righe;
    if (!LeggeRigheFile(file, righe, errore)) {
        dati.danneggiato = true;
        return false;
    }
    return LeggeDatiGeneraliDaRighe(righe, dati, errore);
}

QStringList RigheDatiGenerali(const DatiGeneraliLavoro& d)
{
    QString riferimento = TrimSpazi(Campo(d.ProgettoRiferimento));
    riferimento.remove(QLatin1Char('/'));
    if (riferimento.isEmpty())
        riferimento = QStringLiteral("Progetto01");
    QStringList r;
    r << Quotata(riferimento + QLatin1Char('/') + d.DataUltimazione);
    QString importi = ImportoTesto(d.ImportoContratto, d) + QLatin1Char('/') + ImportoTesto(d.ImportoCorpo, d);
    r << Quotata(importi);
    r << Quotata(Campo(d.RibassoContratto).remove(QLatin1Char('/')));
    QString incrementi;
    for (int n = 0; n < 3; ++n)
        incrementi += Campo(d.Incrementi[n]) + Uno + Campo(d.DescrizioniIncrementi[n]) + Due;
    r << incrementi << Quotata(QString()) << RigaImpostazioni(d);
    r << RigheProfessionisti(d.professionisti);

    QString ente = UnaRiga(d.Ente[0]);
    while (ente.startsWith(Uno))
        ente.remove(0, 1);
    r << (d.MarcaLogoUtente ? QString(Uno) : QString()) + RigaLibera(ente) << RigaLibera(d.Ente[1]);
    for (const QString& lavoro : d.Lavori)
        r << RigaLibera(lavoro);
    r << Quotata(d.Inail[0]) + QLatin1Char(',') + Quotata(d.Inail[1]) + QLatin1Char(',') + Quotata(d.Inail[2]);
    r << Quotata(d.Giorni[0]) + QLatin1Char(',') + Quotata(d.Giorni[1]);
    // A "/" would make the penalty read as the dates item.
    for (const QString* campo : {&d.Penale, &d.ImportoMinimo, &d.AvanzamentoMinimo})
        r << Quotata(QString(*campo).remove(QLatin1Char('/')));
    r << Quotata(DataLetta(d.ConsegnaLavori) + DataLetta(d.InizioLavori));
    QStringList importiCertificato;
    for (int i = Certificato::Ulteriore1; i <= Certificato::PercentualeRecupero; ++i) {
        const double v = d.certificato.Importi[i];
        importiCertificato << Quotata(i == Certificato::PercentualeRecupero ? (v == 0 ? QString() : NumeroGenerale(v))
                                                                            : ImportoTesto(v, d));
    }
    r << importiCertificato.join(QLatin1Char(','));
    for (int i = 2; i <= 3; ++i)
        r << (d.certificato.Testi[i].isEmpty() ? QString() : QuotataAcapo(d.certificato.Testi[i]));
    r << Opzioni(d.certificato);
    for (const Sospensione& s : d.ElencoSospensioni) {
        const QString riga = DataLetta(s.sospesi) + QLatin1Char(' ') + DataLetta(s.ripresi);
        r << riga;
    }
    return r;
}

bool ScriveFileDatiGenerali(const QString& cartella, const DatiGeneraliLavoro& dati, QString* errore,
                            bool sostituisceDanneggiato)
{
    const QString percorso = RisolviPercorso(UnisciPercorso(cartella, NomeFileDatiGenerali));
    if (!dati.letto && QFileInfo::exists(percorso)) {
        // Without a good reading of the file there, writing would lose what it holds.
        if (!dati.danneggiato || !sostituisceDanneggiato) {
            if (errore)
                *errore = MessaggioDatiGeneraliDanneggiati();
            return false;
        }
        QByteArray vecchio;
        if (!LeggeFileByte(percorso, vecchio, errore)
            || !ScriveFileAtomico(percorso + SuffissoDanneggiato, vecchio, errore))
            return false;
    }
    return ScriveRigheFile(percorso, RigheDatiGenerali(dati), errore);
}

bool CaricaProfessionistiLavoro(const QString& cartella, QString* errore)
{
    DatiGeneraliLavoro dati;
    const bool letto = LeggeFileDatiGenerali(cartella, dati, errore);
    ProfessionistiLavoro() = dati.professionisti;
    return letto;
}
