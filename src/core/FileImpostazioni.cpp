#include "core/FileImpostazioni.h"

#include "core/Cartelle.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QFileInfo>

namespace {

// Placeholder of the firm line in a new settings file.
const char* const DittaPredefinita = "Studio Tecnico";
const char* const RigaQuattroPredefinita = "-2,15,15,14,0,0,0";

int Intero(const QString& testo)
{
    return ValIntero(testo);
}

// An index past the end gives an empty string, so short lines can be decoded without checking
// their length first.
QString Campo(const QStringList& campi, int i)
{
    return campi.value(i);
}

struct VoceInstallata {
    QString cartella;
    QString valuta;
    QString percentuale;
    QString schema;
};

// An entry is folder, currency and schema separated by tabs, with missing pieces left empty. A "%"
// closing the currency is a flag, not part of its name: "A\tEuro%\tB" gives folder A, currency
// Euro, percentuale "%" and schema B.
VoceInstallata DaListaInstallata(const QString& voce)
{
    const QStringList parti = voce.split(QLatin1Char('\t'));
    VoceInstallata v;
    v.cartella = parti.value(0);
    v.valuta = parti.value(1);
    if (v.valuta.endsWith(QLatin1Char('%'))) {
        v.valuta.chop(1);
        v.percentuale = QStringLiteral("%");
    }
    v.schema = parti.value(2);
    return v;
}

// The list is loaded on first need, through a service that may not be set, and is tested again
// afterwards because the load can leave it empty.
bool TariffeNote()
{
    if (ListaTariffeInstallate.isEmpty() && Servizi().CaricaPrezzari)
        Servizi().CaricaPrezzari();
    return !ListaTariffeInstallate.isEmpty();
}

QString Incremento(const QString& testo)
{
    return ValNumero(testo) == 0 ? QStringLiteral("0.000") : testo;
}

QString MessaggioIncompleto(const QString& percorso)
{
    return QStringLiteral("Il file delle impostazioni \"%1\" risulta incompleto o danneggiato.\n"
                          "Le impostazioni mancanti assumono i valori predefiniti; quelle presenti sono conservate.")
        .arg(percorso);
}

} // namespace

QString FileImpostazioni()
{
    return PercorsoImpostazioni.isEmpty() ? UnisciPercorso(CartellaDati(), QStringLiteral("defCOM"))
                                          : PercorsoImpostazioni;
}

// False only when the lines cannot be read, and c is then left empty. A short or odd file still
// succeeds, with Incompleto set for missing lines and RigheInPiu also set when the lines do not
// fit the counts.
bool LeggeContenutoImpostazioni(const QString& percorso, ContenutoImpostazioni& c, QString* errore)
{
    c = ContenutoImpostazioni();
    QStringList righe;
    if (!LeggeRigheFile(percorso, righe, errore))
        return false;
    // The order of these pointers is the order of the lines on disk and must match
    // RigheImpostazioni.
    QString* linee[] = {&c.Riga1, &c.Riga2, &c.Riga3, &c.Riga4, &c.Riga5, &c.Riga6, &c.FlagProfessionisti};
    for (int i = 0; i < 7; ++i)
        *linee[i] = righe.value(i);
    c.Incompleto = righe.size() < 7;
    int i = 7;
    for (QStringList* lista : {&c.Progettisti, &c.DirezioneLavori}) {
        if (i >= righe.size()) {
            c.Incompleto = true;
            // Leaves both lists: with no line left for this count, there is none for the next one
            // either.
            break;
        }
        // A count that is not a number means lines have shifted: what follows cannot be
        // placed, and the file must not be rewritten from this reading.
        bool numero = false;
        TrimSpazi(righe.at(i)).toInt(&numero);
        if (!numero)
            c.RigheInPiu = c.Incompleto = true;
        const int n = Intero(righe.at(i++));
        for (int k = 0; k < n; ++k) {
            if (i >= righe.size()) {
                c.Incompleto = true;
                break;
            }
            lista->append(righe.at(i++));
        }
    }
    // Empty lines after the lists are tolerated; a line with text means that the counts do not
    // cover the file.
    for (; i < righe.size(); ++i) {
        if (!righe.at(i).isEmpty())
            c.RigheInPiu = c.Incompleto = true;
    }
    return true;
}

// The counts are taken from the lists themselves, so they agree with the lines that follow. Two
// lists of one name each give 7 + 2 + 2 = 11 lines.
QStringList RigheImpostazioni(const ContenutoImpostazioni& c)
{
    QStringList righe{c.Riga1, c.Riga2, c.Riga3, c.Riga4, c.Riga5, c.Riga6, c.FlagProfessionisti};
    for (const QStringList* lista : {&c.Progettisti, &c.DirezioneLavori}) {
        righe.append(QString::number(lista->size()));
        righe.append(*lista);
    }
    return righe;
}

bool ScriveContenutoImpostazioni(const QString& percorso, const ContenutoImpostazioni& contenuto, QString* errore)
{
    return ScriveRigheFile(percorso, RigheImpostazioni(contenuto), errore);
}

// The third field is present only when the minutes are not negative: 10 gives ",#10", while -1
// leaves the field out, and the reader turns its absence back into -1.
QString RigaTreImpostazioni()
{
    QString riga = QStringLiteral("%1,%2").arg(DisponeRighi).arg(ColorePrezzari);
    if (MinutiAutosalvataggio >= 0)
        riga += QStringLiteral(",#%1").arg(MinutiAutosalvataggio);
    return riga;
}

// An empty caption is written as "0", which the reader turns back into an empty one. The caption
// is the last argument, so a "%1" inside it is not taken for a placeholder.
QString RigaQuattroImpostazioni()
{
    return QStringLiteral("-2,%1,%2,%3,0,%4,%5")
        .arg(ColoriFoglio[1][0])
        .arg(ColoriFoglio[2][0])
        .arg(ColoriTesto[3][0])
        .arg(LineeSeparazione)
        .arg(DidascaliaSimbolo.isEmpty() ? QStringLiteral("0") : DidascaliaSimbolo);
}

// An existing file is left untouched and counts as success. Otherwise slot 0 of TariffeLavoro is
// refilled too, with every installed list at increment "0.000", even if the write then fails.
bool CreaImpostazioni(Messaggi& messaggi)
{
    const QString percorso = FileImpostazioni();
    if (QFileInfo::exists(percorso))
        return true;
    TariffeNote();
    const int n = static_cast<int>(ListaTariffeInstallate.size());
    TariffeLavoro.Ridimensiona(n, false);
    QString riga5 = QStringLiteral("Euro");
    for (int i = 1; i <= n; ++i) {
        const VoceInstallata v = DaListaInstallata(ListaTariffeInstallate.at(i - 1));
        TariffeLavoro(1, i, 0) = v.cartella;
        TariffeLavoro(3, i, 0) = QStringLiteral("0.000");
        TariffeLavoro(4, i, 0) = v.percentuale;
        riga5 += QLatin1Char(',') + v.cartella + QStringLiteral(",0.000");
    }
    ContenutoImpostazioni c;
    c.Riga3 = QStringLiteral("0,0");
    c.Riga4 = QString::fromLatin1(RigaQuattroPredefinita);
    c.Riga5 = riga5;
    c.Riga6 = QString::fromUtf8(DittaPredefinita);
    c.FlagProfessionisti = QStringLiteral("0");
    // One empty name, not an empty list: it is written as the count "1" followed by an empty line.
    c.Progettisti = QStringList{QString()};
    c.DirezioneLavori = QStringList{QString()};
    QString errore;
    if (!ScriveContenutoImpostazioni(percorso, c, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

bool ScriveImpostazioni(bool ricomponeTariffe, Messaggi& messaggi)
{
    return ScriveImpostazioni(ricomponeTariffe, messaggi, {});
}

bool ScriveImpostazioni(bool ricomponeTariffe, Messaggi& messaggi,
                        const std::function<void(ContenutoImpostazioni&)>& completa)
{
    const QString percorso = FileImpostazioni();
    ContenutoImpostazioni c;
    QString errore;
    if (QFileInfo::exists(percorso) && !LeggeContenutoImpostazioni(percorso, c, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore + QStringLiteral("\nLe impostazioni non sono state salvate.")});
        return false;
    }
    c.Riga1 = QStringLiteral("100");
    c.Riga2 = QStringLiteral("0");
    c.Riga3 = RigaTreImpostazioni();
    c.Riga4 = RigaQuattroImpostazioni();
    if (ricomponeTariffe) {
        // The currency stays the one read: only the price lists are rebuilt.
        QString valuta = c.Riga5.section(QLatin1Char(','), 0, 0);
        if (valuta.isEmpty())
            valuta = ValutaLavoro.isEmpty() ? QStringLiteral("Euro") : ValutaLavoro;
        // Keeps the slot within the table whatever SlotCorrente holds.
        const int slot = qBound(0, SlotCorrente, TabellaTariffeLavoro::Slot - 1);
        QString riga5 = valuta;
        for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
            const QString cartella = TariffeLavoro.Valore(1, i, slot);
            if (!cartella.isEmpty())
                riga5 += QLatin1Char(',') + cartella + QLatin1Char(',') + Incremento(TariffeLavoro.Valore(3, i, slot));
        }
        c.Riga5 = riga5;
    }
    // Runs after the lines are rebuilt, so the caller's changes prevail over them.
    if (completa)
        completa(c);
    if (!ScriveContenutoImpostazioni(percorso, c, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

// False only when no price list is installed, and the globals are then left alone. File trouble is
// reported in messaggi, and loading goes on with defaults.
bool LeggeImpostazioniDefault(Messaggi& messaggi)
{
    if (!TariffeNote())
        return false;
    const QString percorso = FileImpostazioni();
    ContenutoImpostazioni c;
    QString errore;
    bool leggibile = true;
    // When creation succeeds, control falls to the next condition, which reads the new file. When
    // it fails, CreaImpostazioni has already added the message and c stays empty.
    if (!QFileInfo::exists(percorso) && !CreaImpostazioni(messaggi)) {
        leggibile = false;
    } else if (!LeggeContenutoImpostazioni(percorso, c, &errore)) {
        leggibile = false;
        messaggi.append(
            {TipoMessaggio::Errore, errore + QStringLiteral("\nSaranno usate le impostazioni predefinite.")});
    } else if (c.Incompleto) {
        messaggi.append({TipoMessaggio::Informazione, MessaggioIncompleto(percorso)});
    }

    // A line the file lacks reads as the default file's.
    if (c.Riga4.isEmpty())
        c.Riga4 = QString::fromLatin1(RigaQuattroPredefinita);

    // Lines 1 to 3.
    OpzioneQuadratini = Intero(c.Riga1);
    SpostamentoFoglio = 0;
    const QStringList r3 = c.Riga3.split(QLatin1Char(','));
    DisponeRighi = Intero(Campo(r3, 0));
    ColorePrezzari = Intero(Campo(r3, 1));
    // Zero stands for "not chosen", so the "0,0" of a new file loads as 15.
    if (ColorePrezzari == 0)
        ColorePrezzari = 15;
    MinutiAutosalvataggio = Campo(r3, 2).startsWith(QLatin1Char('#')) ? Intero(Campo(r3, 2).mid(1)) : -1;

    // Line 4.
    const QStringList r4 = c.Riga4.split(QLatin1Char(','));
    // "-2" marks the layout written by RigaQuattroImpostazioni. For other values only the text
    // colour is taken, from field 5, and the rest gets fixed values.
    if (Campo(r4, 0) == QLatin1String("-2")) {
        ColoriFoglio[1][0] = Intero(Campo(r4, 1));
        ColoriFoglio[2][0] = Intero(Campo(r4, 2));
        ColoriTesto[3][0] = Intero(Campo(r4, 3));
        LineeSeparazione = Intero(Campo(r4, 5));
        const QString simbolo = Campo(r4, 6);
        DidascaliaSimbolo = simbolo == QLatin1String("0") ? QString() : simbolo;
        if (OpzioneQuadratini != 100)
            ColoriFoglio[1][0] = 15;
    } else {
        ColoriTesto[3][0] = Intero(Campo(r4, 5));
        ColoriFoglio[1][0] = 15;
        ColoriFoglio[2][0] = 0;
        LineeSeparazione = 0;
        DidascaliaSimbolo.clear();
    }
    if (ColoriTesto[3][0] != 14 && ColoriTesto[3][0] != 12)
        ColoriTesto[3][0] = 14;
    if (ColoriFoglio[1][0] == 15 && ColoriFoglio[2][0] == 14)
        ColoriFoglio[2][0] = 7;

    // Line 5: the currency, then the price lists that are still installed.
    const QStringList r5 = c.Riga5.split(QLatin1Char(','));
    // Anything other than "Lire" is read as Euro.
    ValutaLavoro = Campo(r5, 0) == QLatin1String("Lire") ? QStringLiteral("Lire") : QStringLiteral("Euro");
    bool riscrive = false;
    struct Coppia {
        QString cartella;
        QString incremento;
        VoceInstallata voce;
    };
    QList<Coppia> coppie;
    const QString prezzari = UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari"));
    // Names and increments alternate after the currency, hence the step of two; a last name
    // without an increment reads as having an empty one.
    for (int i = 1; i < r5.size(); i += 2) {
        const QString nome = r5.at(i);
        const QString trovata = NomeSicuro(nome) ? TrovaPercorso(UnisciPercorso(prezzari, nome)) : QString();
        if (trovata.isEmpty() || !QFileInfo(trovata).isDir()) {
            riscrive = true;
            continue;
        }
        Coppia coppia;
        coppia.cartella = QFileInfo(trovata).fileName();
        coppia.incremento = Incremento(Campo(r5, i + 1));
        if (coppia.cartella != nome || coppia.incremento != Campo(r5, i + 1))
            riscrive = true;
        coppie.append(coppia);
    }
    for (const QString& voce : std::as_const(ListaTariffeInstallate)) {
        const VoceInstallata v = DaListaInstallata(voce);
        bool trovata = false;
        for (Coppia& coppia : coppie) {
            if (coppia.cartella.compare(v.cartella, Qt::CaseInsensitive) == 0) {
                coppia.voce = v;
                trovata = true;
                break;
            }
        }
        if (!trovata) {
            coppie.append({v.cartella, QStringLiteral("0.000"), v});
            riscrive = true;
        }
    }
    TariffeLavoro.Ridimensiona(static_cast<int>(coppie.size()), false);
    QString riga5 = ValutaLavoro;
    for (int i = 1; i <= coppie.size(); ++i) {
        const Coppia& coppia = coppie.at(i - 1);
        TariffeLavoro(0, i, 0) = coppia.voce.valuta;
        TariffeLavoro(1, i, 0) = coppia.cartella;
        // Rows 2 and 3 start out equal; ScriveImpostazioni saves row 3.
        TariffeLavoro(2, i, 0) = coppia.incremento;
        TariffeLavoro(3, i, 0) = coppia.incremento;
        TariffeLavoro(4, i, 0) = coppia.voce.percentuale;
        TariffeLavoro(5, i, 0) = coppia.voce.schema;
        riga5 += QLatin1Char(',') + coppia.cartella + QLatin1Char(',') + coppia.incremento;
    }

    // A mended line 5 is written back at once; a file that could not be read, or whose
    // lists do not account for all its lines, is left alone.
    if (riscrive && leggibile && !c.RigheInPiu) {
        c.Riga1 = QStringLiteral("100");
        c.Riga2 = QStringLiteral("0");
        // Built from the globals decoded above, so it already holds the corrected values, such as
        // 15 in place of a zero colour.
        c.Riga3 = RigaTreImpostazioni();
        c.Riga5 = riga5;
        if (c.FlagProfessionisti.isEmpty())
            c.FlagProfessionisti = QStringLiteral("0");
        // A failed write only adds a message, since the settings are already loaded.
        if (!ScriveContenutoImpostazioni(percorso, c, &errore))
            messaggi.append({TipoMessaggio::Errore, errore});
    }
    return true;
}
