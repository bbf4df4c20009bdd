#include "accounting/FileDatiGenerali.h"

#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDate>
#include <QFileInfo>

namespace {

const QChar Uno = Segno::Separatore1;
const QChar Due = Segno::Separatore2;
const QChar Virgolette(u'"');

// Items and lines of the file as the stored records were read: an item is quoted (up to its
// closing quote) or bare (up to the next comma or the line end); a plain line is taken whole.
class LettoreDgl {
public:
    explicit LettoreDgl(const QStringList& righe)
        : righe_(righe)
    {
    }

    int Riga() const { return riga_; }
    // Whether the reader stands at the start of a line.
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
        while (colonna_ < r.size() && (r.at(colonna_) == QLatin1Char(' ') || r.at(colonna_) == QLatin1Char('\t')))
            ++colonna_;
        qsizetype fine;
        if (colonna_ < r.size() && r.at(colonna_) == Virgolette) {
            const qsizetype chiusa = r.indexOf(Virgolette, colonna_ + 1);
            const qsizetype termine = chiusa < 0 ? r.size() : chiusa;
            voce = r.mid(colonna_ + 1, termine - colonna_ - 1);
            fine = chiusa < 0 ? -1 : r.indexOf(QLatin1Char(','), chiusa + 1);
        } else {
            fine = r.indexOf(QLatin1Char(','), colonna_);
            voce = TrimSpaziDestra(r.mid(colonna_, fine < 0 ? -1 : fine - colonna_));
        }
        if (fine < 0 || fine + 1 >= r.size())
            ProssimaRiga();
        else
            colonna_ = int(fine + 1);
        return true;
    }

    bool Numero(double& numero)
    {
        QString voce;
        if (!Voce(voce))
            return false;
        const QString t = TrimSpazi(voce);
        bool ok = false;
        numero = t.toDouble(&ok);
        return ok;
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

QString Quotata(const QString& voce)
{
    return Virgolette + voce + Virgolette;
}

// The lines after item 3 of a fresh record: no increments, the currency, one empty
// professional of each kind, the authority's second line and the fixed texts of a new work.
QStringList RestoNuovo(const FileDatiGenerali& dati)
{
    QStringList r;
    r << QString(Uno) + Due + Uno + Due + Uno + Due;
    r << Quotata(QString());
    r << QString::number(dati.DecimaliImporti) + dati.Valuta + (dati.FormulaPrezzo ? QStringLiteral("/") : QString());
    r << RigheProfessionisti(dati.professionisti);
    r << QString() << QStringLiteral("Provincia di ") << QString() << QString() << QString() << QString();
    r << QStringLiteral("\"\",\"\",\"Continuativa\"") << QStringLiteral("\"\",\"\"");
    r << Quotata(QString()) << Quotata(QString()) << Quotata(QString());
    r << Quotata(QStringLiteral("00/00/000000/00/0000"));
    r << QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\"");
    r << QString() << QString() << QString(Uno) + QStringLiteral("0000");
    return r;
}

} // namespace

double FileDatiGenerali::Percentuale() const
{
    return ValNumero(TestoPercentuale());
}

QString FileDatiGenerali::TestoPercentuale() const
{
    const qsizetype barra = RibassoContratto.indexOf(QLatin1Char('/'));
    return TrimSpazi(barra < 0 ? RibassoContratto : RibassoContratto.left(barra));
}

QString MessaggioDatiGeneraliDanneggiati()
{
    return QStringLiteral("Il file 0_Dgl che contiene i dati Generali risulta danneggiato.");
}

bool LeggeDatiGeneraliDaRighe(const QStringList& righe, FileDatiGenerali& dati, QString* errore)
{
    dati.righe = righe;
    dati.letto = false;
    dati.Sospensioni.clear();
    LettoreDgl l(righe);
    auto danno = [&](const QString& dove) {
        if (errore)
            *errore = MessaggioDatiGeneraliDanneggiati() + QLatin1Char('\n') + dove;
        return false;
    };

    QString voce;
    if (!l.Voce(voce))
        return danno(QStringLiteral("Manca il Progetto di Riferimento."));
    const qsizetype barra = voce.indexOf(QLatin1Char('/'));
    dati.ProgettoRiferimento = barra < 0 ? voce : voce.left(barra);
    dati.DataUltimazione = barra < 0 ? QString() : voce.mid(barra + 1);
    if (TrimSpazi(dati.ProgettoRiferimento).isEmpty())
        dati.ProgettoRiferimento = QStringLiteral("Progetto01");
    if (!l.Voce(dati.ImportiContratto))
        return danno(QStringLiteral("Mancano gli importi del contratto."));
    if (!l.Voce(dati.RibassoContratto))
        return danno(QStringLiteral("Manca il ribasso contrattuale."));
    dati.primaRigaResto = l.Riga();

    QString linea;
    if (!l.Linea(linea))
        return danno(QStringLiteral("Mancano gli incrementi."));
    // Each increment group closes with code 2 and holds code 1 between value and purpose.
    if (linea.contains(Due)) {
        QString resto = linea;
        for (int n = 0; n < 3; ++n) {
            const qsizetype fine = resto.indexOf(Due);
            const QString gruppo = fine < 0 ? resto : resto.left(fine);
            if (!gruppo.contains(Uno))
                return danno(QStringLiteral("Incrementi non leggibili."));
            dati.Incrementi[n] = TrimSpazi(gruppo.section(Uno, 0, 0));
            dati.DescrizioniIncrementi[n] = gruppo.section(Uno, 1);
            resto = fine < 0 ? QString() : resto.mid(fine + 1);
        }
    }
    if (!l.Voce(voce))
        return danno(QStringLiteral("Riga 5 mancante."));
    if (!l.Linea(linea))
        return danno(QStringLiteral("Mancano le impostazioni del lavoro."));
    QString impostazioni = linea.section(QLatin1Char(','), 0, 0);
    const int cifra = int(ValNumero(impostazioni.left(1)));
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
    dati.Valuta = impostazioni == QLatin1String("Lire") ? impostazioni : QStringLiteral("Euro");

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

    // Authority, works lines, INAIL, days, then penalty and minimum amounts (older files go
    // straight to the dates), the certificate amounts, two texts and the options.
    for (int i = 0; i < 6; ++i) {
        if (!l.Linea(linea))
            return danno(QStringLiteral("Dati dell'Ente e dei Lavori incompleti."));
        if (linea == QLatin1String("\"\""))
            linea.clear();
        if (i == 0) {
            dati.MarcaLogoUtente = linea.startsWith(Uno);
            if (dati.MarcaLogoUtente)
                linea.remove(0, 1);
        }
        (i < 2 ? dati.Ente[i] : dati.Lavori[i - 2]) = linea;
    }
    for (int i = 0; i < 5; ++i) {
        if (!l.Voce(voce))
            return danno(QStringLiteral("Dati INAIL e tempi contrattuali incompleti."));
        (i < 3 ? dati.Inail[i] : dati.Giorni[i - 3]) = i < 3 ? voce : TrimSpazi(voce);
    }
    if (!l.Voce(voce))
        return danno(QStringLiteral("Manca la data di consegna dei lavori."));
    if (!voce.contains(QLatin1Char('/'))) {
        for (int i = 0; i < 3; ++i) {
            if (!l.Voce(voce))
                return danno(QStringLiteral("Manca la data di consegna dei lavori."));
        }
    }
    dati.ConsegnaLavori = voce.left(10);
    dati.InizioLavori = voce.right(10);
    for (int i = 0; i < 6; ++i) {
        if (!l.Voce(voce))
            return danno(QStringLiteral("Importi del certificato incompleti."));
    }
    for (int i = 0; i < 3; ++i) {
        if (!l.Linea(linea))
            return danno(QStringLiteral("Opzioni del certificato mancanti."));
    }
    while (l.Linea(linea) && !linea.contains(QChar(0xB0))) {
        if (!TrimSpazi(linea).isEmpty())
            dati.Sospensioni << linea;
    }
    dati.letto = true;
    return true;
}

TempoUtile CalcolaTempoUtile(const FileDatiGenerali& dati)
{
    TempoUtile t;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (const QString& s : dati.Sospensioni) {
        const QDate sospesi = QDate::fromString(TrimSpazi(s.left(10)), formato);
        const QDate ripresi = QDate::fromString(TrimSpazi(s.mid(11, 10)), formato);
        if (sospesi.isValid() && ripresi.isValid())
            t.sospensioni += int(sospesi.daysTo(ripresi));
    }
    t.giorniContratto = int(ValNumero(dati.Giorni[0]));
    for (const QString& termine : dati.Giorni[1].split(QLatin1Char('+')))
        t.proroghe += int(ValNumero(termine));
    t.totale = t.giorniContratto + t.proroghe + t.sospensioni;
    const QDate inizio = QDate::fromString(dati.InizioLavori, formato);
    if (t.giorniContratto != 0 && inizio.isValid()) {
        t.ultimazione1 = inizio.addDays(t.giorniContratto - 1).toString(formato);
        t.ultimazione2 = inizio.addDays(t.totale - 1).toString(formato);
    }
    return t;
}

bool LeggeFileDatiGenerali(const QString& cartella, FileDatiGenerali& dati, QString* errore)
{
    dati = FileDatiGenerali();
    const QString file = TrovaPercorso(UnisciPercorso(cartella, NomeFileDatiGenerali));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return true;
    QStringList righe;
    if (!LeggeRigheFile(file, righe, errore))
        return false;
    return LeggeDatiGeneraliDaRighe(righe, dati, errore);
}

QStringList RigheDatiGenerali(const FileDatiGenerali& dati)
{
    QString riferimento = TrimSpazi(dati.ProgettoRiferimento);
    if (riferimento.isEmpty())
        riferimento = QStringLiteral("Progetto01");
    QStringList righe;
    righe << Quotata(riferimento + QLatin1Char('/') + dati.DataUltimazione) << Quotata(dati.ImportiContratto)
          << Quotata(dati.RibassoContratto);
    if (dati.letto) {
        righe += dati.righe.mid(dati.primaRigaResto, dati.inizioProfessionisti - dati.primaRigaResto);
        righe += RigheProfessionisti(dati.professionisti);
        righe += dati.righe.mid(dati.fineProfessionisti);
    } else
        righe += RestoNuovo(dati);
    return righe;
}

bool ScriveFileDatiGenerali(const QString& cartella, const FileDatiGenerali& dati, QString* errore)
{
    const QString percorso = RisolviPercorso(UnisciPercorso(cartella, NomeFileDatiGenerali));
    // Without a good reading the rest of the file is unknown: writing would lose it.
    if (!dati.letto && QFileInfo::exists(percorso)) {
        if (errore)
            *errore = MessaggioDatiGeneraliDanneggiati();
        return false;
    }
    return ScriveRigheFile(percorso, RigheDatiGenerali(dati), errore);
}

bool CaricaProfessionistiLavoro(const QString& cartella, QString* errore)
{
    FileDatiGenerali dati;
    const bool letto = LeggeFileDatiGenerali(cartella, dati, errore);
    ProfessionistiLavoro() = dati.professionisti;
    return letto;
}
