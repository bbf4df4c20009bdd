#include "exchange/FrmCreaPWE.h"

#include "core/AiutiFinestre.h"
#include "core/FileAtomico.h"
#include "core/Griglia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/Importazione.h"
#include "exchange/TestiScambio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QDir>
#include <algorithm>
#include <utility>
#include <QFileInfo>

namespace {

// The divisor the worksheet's key filter writes in a factor, read by the file as a sum.
constexpr QChar DivisoreFoglio{0x00F7};

QChar CarattereCellaPWE(QChar c)
{
    if (c == QLatin1Char(','))
        return QLatin1Char('.');
    if (c == QLatin1Char('x'))
        return QLatin1Char('*');
    if (c == DivisoreFoglio)
        return QLatin1Char('+');
    return c;
}

// A factor cell as the file writes it: "." decimals, "*" for "x", read where it stands in the
// bill row. sopra is the same column's cell of the row above: an equal cell shares its text,
// for equal parts, widths and heights repeat down a bill and a large bill's grid would
// otherwise hold a copy of each.
QString CellaPWE(QStringView cella, QString& sopra)
{
    while (!cella.isEmpty() && cella.front() == QLatin1Char(' '))
        cella = cella.mid(1);
    while (!cella.isEmpty() && cella.back() == QLatin1Char(' '))
        cella.chop(1);
    if (cella.isEmpty())
        return QString();
    if (cella.size() == sopra.size() && std::equal(cella.cbegin(), cella.cend(), sopra.cbegin(), [](QChar a, QChar b) {
            return CarattereCellaPWE(a) == b;
        }))
        return sopra;
    QString c(cella.size(), Qt::Uninitialized);
    std::transform(cella.cbegin(), cella.cend(), c.begin(), CarattereCellaPWE);
    sopra = c;
    return c;
}

QString CellaPWE(QStringView cella)
{
    QString nessuna;
    return CellaPWE(cella, nessuna);
}

// A row text without the characters that mark rows in the bill (the lump-sum price row's
// code 16 among them).
QString TestoPWE(QString testo)
{
    for (QChar& c : testo) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return TrimSpazi(testo);
}

// The text of an averages block as one description: its labels and sums, without the marks.
QString TestoMedie(QString testo)
{
    testo.remove(QLatin1Char(' '));
    testo.replace(Segno::Marcatore, QLatin1Char(' '));
    testo.replace(QLatin1Char('B'), QStringLiteral(" B"));
    testo.replace(QLatin1Char('H'), QStringLiteral(" H"));
    testo.replace(QStringLiteral("+ "), QStringLiteral("+"));
    testo.replace(QStringLiteral("- "), QStringLiteral("-"));
    testo.replace(QStringLiteral("x "), QStringLiteral("*"));
    testo.replace(QLatin1Char('x'), QLatin1Char('*'));
    return testo;
}

QString DueCifrePWE(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

bool FrmCreaPWE::ComponeGrigliaComputo(MotoreComputo& m, bool& corpoIgnorato, QString& rifiuto)
{
    griglia = GrigliaScambio();
    introduzioni.clear();
    corpoIgnorato = false;
    const DatiFoglio& f = m.foglio;
    const TabellaVoci& voci = m.voci;
    const int nSub = f.righi.nSub();
    const int scarto = f.ScartoNumerazione();

    // The chapter names of the three levels and the WWBB digits of each chapter.
    GrigliaMemoria categorie;
    QString(&testi)[4] = griglia.categorie;
    CompilaCategoriePWE(0, categorie, testi);
    for (int k = 1; k <= nSub; ++k) {
        testi[0] = f.righi.lstQ.at(k).at(0).Testo(0).section(Segno::FineTitolo, 0, 0);
        CompilaCategoriePWE(1, categorie, testi);
    }
    CompilaCategoriePWE(2, categorie, testi);

    QList<RigaScambio>& righe = griglia.righe;
    // A row per chapter, per bill row and per article's closing row: the grid of a large bill
    // is grown once.
    qsizetype stimate = 0;
    for (int k = 1; k <= nSub; ++k) {
        const GrigliaCapitolo& g = f.righi.lstQ.at(k);
        stimate += g.size() + 1;
        for (const RigoFoglio& rigo : g)
            stimate += rigo.Tipo() == TipoRigo::Codice;
    }
    righe.reserve(stimate);
    auto chiude = [&](int voce) {
        QString unita = TrimSpazi(voci.Cella(voce, ColUnita));
        QString prezzo = TrimSpazi(voci.Cella(voce, ColPrezzo));
        if (unita == QLatin1String("%")) {
            QString codice, unitaRiferita;
            const double p = m.CalcolaPrezzoDiRiferimento(voce, ValNumero(prezzo.section(Segno::SpazioFisso, -1)),
                                                          &codice, &unitaRiferita);
            prezzo = QString::number(p, 'f', 3);
            unita = unitaRiferita.isEmpty() ? TrimSpazi(voci.Cella(voce, ColUnitaRiferimento)) : unitaRiferita;
        }
        QString quantita = TrimSpazi(voci.Cella(voce, ColQuantita));
        if (quantita.isEmpty())
            quantita = QStringLiteral("0");
        if (prezzo.isEmpty())
            prezzo = QStringLiteral("0");
        righe << RigaScambio::Sommano(unita, quantita, prezzo, TrimSpazi(voci.Cella(voce, ColImporto)));
    };

    // The factor cells of the row above, by column (CellaPWE).
    QString sopra[8];
    for (int k = 1; k <= nSub; ++k) {
        if (k == nSub && m.CapitoloSpecialeDi(k, QString())) {
            if (k == 1) {
                rifiuto = TestiCreaPWE::SoloCorpi;
                return false;
            }
            corpoIgnorato = true;
            break;
        }
        righe << RigaScambio::Capitolo(testi[0].mid((k - 1) * 4, 4) + DueCifrePWE(k));
        const GrigliaCapitolo& g = f.righi.lstQ.at(k);
        int voce = -1;
        for (int r = 1; r < g.size(); ++r) {
            const RigoFoglio& rigo = g.at(r);
            const TipoRigo tipo = rigo.Tipo();
            if (tipo == TipoRigo::Codice) {
                if (voce >= 0)
                    chiude(voce);
                voce = int(ArrotondaPari(ValNumero(rigo.Cella(0).left(5).toString()))) - scarto;
                RigaScambio a;
                a.tipo = TipoRigaScambio::Articolo;
                a.numero() = QString::number(voce);
                a.codice() = TrimSpazi(voci.Cella(voce, ColArticolo));
                a.testo() = voci.Cella(voce, ColTesto);
                righe << std::move(a);
                continue;
            }
            if (tipo == TipoRigo::ArticoloRiferimento)
                continue;
            // The introductory text of a chapter belongs to no article: a file has no place for
            // it, and the user is told.
            if (voce < 0) {
                if (!rigo.EVuoto() && (introduzioni.isEmpty() || introduzioni.last() != k))
                    introduzioni << k;
                continue;
            }
            // An old text-only row (no sheet mark) goes on into the rows below it, up to the
            // one that holds the data.
            QString testo = rigo.Testo(0);
            const RigoFoglio* dati = &rigo;
            if (rigo.Cella(1).isEmpty()) {
                int s = r;
                while (dati->Cella(1).isEmpty() && s + 1 < g.size() && g.at(s + 1).Tipo() != TipoRigo::Codice) {
                    ++s;
                    dati = &g.at(s);
                    testo += QLatin1Char(' ') + dati->Testo(0);
                }
                r = s;
            }
            // Laid out in its place in the grid; taken back when it carries nothing.
            RigoPWE& p = righe.emplaceBack().rigo;
            if (tipo == TipoRigo::Medie) {
                p.testo = TrimSpazi(TestoMedie(testo));
            } else if (tipo == TipoRigo::Riferimento) {
                QString espressione;
                p.testo = QuantitaVoceAnnullata(rigo, espressione);
                p.parti = CellaPWE(espressione);
            } else {
                PulisceRigo(testo);
                p.testo = TestoPWE(std::move(testo));
            }
            if (tipo != TipoRigo::Riferimento)
                p.parti = CellaPWE(dati->Cella(2), sopra[2]);
            p.lunghezza = CellaPWE(dati->Cella(3), sopra[3]);
            p.larghezza = CellaPWE(dati->Cella(4), sopra[4]);
            // The height cell of a row without "=" holds the unit of a quantity typed directly.
            const QStringView uguale = dati->Cella(6);
            if (std::any_of(uguale.cbegin(), uguale.cend(), [](QChar c) { return c != QLatin1Char(' '); }))
                p.altezza = CellaPWE(dati->Cella(5), sopra[5]);
            p.quantita = CellaPWE(dati->Cella(7), sopra[7]);
            // An empty row carries nothing.
            if (p.testo.isEmpty() && p.parti.isEmpty() && p.lunghezza.isEmpty() && p.larghezza.isEmpty()
                && p.altezza.isEmpty() && p.quantita.isEmpty())
                righe.removeLast();
        }
        if (voce >= 0)
            chiude(voce);
    }
    return true;
}

bool FrmCreaPWE::ScrivePWE(const QString& percorso, const OpzioniScritturaPWE& opzioni, QString& errore) const
{
    QByteArray byte;
    if (!BytePWEDaGriglia(griglia, opzioni, byte, errore))
        return false;
    return ScriveFileAtomico(percorso, byte, &errore);
}

bool CaricaComputoPerPWE(MotoreComputo& motore, const QString& percorsoComputo, const OpzioniScritturaPWE& generali,
                         Messaggi& messaggi)
{
    FrmCreaPWE esportazione;
    bool corpoIgnorato = false;
    QString errore;
    if (!esportazione.ComponeGrigliaComputo(motore, corpoIgnorato, errore)) {
        messaggi.append({TipoMessaggio::Informazione, errore});
        return false;
    }
    OpzioniScritturaPWE opzioni = generali;
    opzioni.daDocumento = false;
    const QString file = NormalizzaPercorso(percorsoComputo) + QStringLiteral(".Pwe");
    if (!esportazione.ScrivePWE(file, opzioni, errore)) {
        messaggi.append({TipoMessaggio::Errore, TestiCreaPWE::NonScritto.arg(QDir::toNativeSeparators(file), errore)});
        return false;
    }
    QString testo = TestiCreaPWE::Salvato.arg(QDir::toNativeSeparators(file));
    if (corpoIgnorato)
        testo += TestiCreaPWE::CorpiIgnorati;
    messaggi.append({TipoMessaggio::Informazione, testo});
    if (!esportazione.introduzioni.isEmpty()) {
        QStringList capitoli;
        for (int k : esportazione.introduzioni)
            capitoli << QString::number(k);
        messaggi.append({TipoMessaggio::Informazione, TestiCreaPWE::IntroduzioniIgnorate.arg(capitoli.join(", "))});
    }
    return true;
}

bool EsportaComputoPWE(MotoreComputo& motore, const QString& percorsoComputo, Messaggi& messaggi)
{
    GeneralitaImporta dati;
    QString errore;
    Messaggi avvisi;
    if (!LeggeGeneralitaLavoro(CartellaDelPercorso(NormalizzaPercorso(percorsoComputo)), dati, &errore))
        avvisi.append({TipoMessaggio::Errore, TestiCreaPWE::GeneraliIlleggibili.arg(errore)});
    OpzioniScritturaPWE generali;
    generali.ente = dati.ente;
    generali.altriDati = dati.altriDati;
    generali.oggetto = dati.oggetto;
    const bool scritto = CaricaComputoPerPWE(motore, percorsoComputo, generali, messaggi);
    if (scritto)
        messaggi.append(avvisi);
    return scritto;
}

QString CreaPWEDaDocumento(const QString& documento, Messaggi& messaggi)
{
    const QString nome = QFileInfo(documento).fileName();
    auto rifiuta = [&](const QString& perche) {
        messaggi.append({TipoMessaggio::Errore, perche + QStringLiteral("\n\n") + TestiCreaPWE::OperazioneAnnullata});
        return QString();
    };
    QByteArray rtf;
    QString errore;
    if (!LeggeFileByte(documento, rtf, &errore))
        return rifiuta(TestiCreaPWE::DocumentoIlleggibile.arg(nome, errore));
    FrmCreaPWE recupero;
    if (!recupero.LeggeDocumentoRtf(rtf, nome, errore))
        return rifiuta(errore);
    rtf.clear();
    OpzioniScritturaPWE opzioni;
    opzioni.daDocumento = true;
    const QString file = NormalizzaPercorso(documento) + QStringLiteral(".Pwe");
    if (!recupero.ScrivePWE(file, opzioni, errore))
        return rifiuta(errore);
    return file;
}
