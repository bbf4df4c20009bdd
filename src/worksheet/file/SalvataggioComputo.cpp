#include "worksheet/file/SalvataggioComputo.h"

#include "core/FileAtomico.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/Processore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/UnitaComputo.h"
#include "worksheet/file/CorrispondenzaVecchi.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/file/RaccoltaDanni.h"

#include <QFile>
#include <QFileInfo>
#include <future>
#include <memory>
#include <system_error>

namespace {

QString Cartella(const QString& percorso)
{
    return CartellaDelPercorso(percorso);
}

// "a, b, c, d, e e altri 3 (8 in tutto)".
QString ElencoLuoghi(const QStringList& luoghi)
{
    QStringList nominati = luoghi.mid(0, RaccoltaDanni::RigheNominate);
    if (luoghi.size() > nominati.size())
        return nominati.join(QStringLiteral(", "))
            + QStringLiteral(" e altri %1 (%2 in tutto)").arg(luoghi.size() - nominati.size()).arg(luoghi.size());
    const QString ultimo = nominati.takeLast();
    return nominati.isEmpty() ? ultimo : nominati.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

bool CopiaDiRecupero(const QString& percorso)
{
    return percorso.right(6).compare(QStringLiteral("backup"), Qt::CaseInsensitive) == 0;
}

} // namespace

DoveComputo DoveComputo::DelPosto(int slot)
{
    return {&ValoriDelPosto(slot), &TabellaVociSlot(slot), slot};
}

bool CaricaComputo(DatiFoglio& foglio, const DoveComputo& dove, const QString& percorso, QStringList& messaggi,
                   const OpzioniLettura& opzioni, ContiCapitoli* conti)
{
    // A save of the folder cut short is finished (or dropped) before anything is read.
    if (!opzioni.ripresaFatta) {
        const QString ripresa = RiprendeCartellaComputo(percorso);
        if (!ripresa.isEmpty())
            messaggi << ripresa;
    }
    ContestoComputo contesto = ContestoDaPercorso(percorso);
    contesto.modificabile = dove.slot == 1;
    LetturaPrezzi lettura;
    lettura.percorso = PercorsoFilePrezzi(percorso);
    // The companion's lines need nothing of the bill: they are read on another thread while
    // the bill is read here, and only then applied to it.
    std::future<std::shared_ptr<PrezziPreparati>> preparati;
    if (opzioni.inParallelo && ProcessoriDelSistema() >= 2) {
        if (const QString filePrezzi = TrovaPercorso(lettura.percorso); !filePrezzi.isEmpty()) {
            try {
                preparati = std::async(std::launch::async, PreparaFilePrezzi, filePrezzi, NumeroColonneVoci);
            } catch (const std::system_error&) {
                // No thread to be had: the companion is read after the bill.
            }
        }
    }
    ComputoLetto letto;
    QString errore;
    if (!LeggeFileComputo(contesto, letto, &errore, opzioni)) {
        messaggi << errore;
        return false;
    }
    messaggi << letto.errori << letto.avvisi;

    if (preparati.valid())
        lettura.preparati = preparati.get();
    lettura.sal = contesto.sal;
    lettura.capitoloCaricato = letto.capitoloCaricato;
    lettura.righi = &letto.righi;
    lettura.decimaliQuantita = letto.testata.DecimaliQuantita;
    // Old rows change the row count; their items are put right afterwards, not judged here.
    lettura.verificaCorrispondenza = !letto.righiVecchi;
    lettura.percorsoComputo = percorso;
    TabellaVoci& tabella = *dove.voci;
    const EsitoPrezzi prezzi = GestisceFilePrezzi(tabella, lettura);
    messaggi << prezzi.messaggi;
    // Old rows rebuilt: the items are pointed at their code rows now, and the pair checked.
    const bool vecchiFuoriPasso = letto.righiVecchi && prezzi.esiste && !prezzi.danneggiato
        && !RiallineaVociRighiVecchi(tabella, letto.righi, letto.testata.ScartoNumerazione(), percorso, messaggi);
    dove.valori->extra = prezzi.importoExtra;

    // Program-wide values of the bill just read.
    ParametriQuantita[1] = letto.testata.DecimaliQuantita;
    FormatoQuantita = QStringLiteral("0.") + QString(letto.testata.DecimaliQuantita, QLatin1Char('0'));
    if (dove.slot == 1) {
        ImportiNetti = ImportiNettiSalvati = letto.testata.ImportiNetti;
        DataSal = letto.testata.DataSal;
        // A damaged companion of a read-only bill leaves the editable bill's mark alone.
        FilePrezziDanneggiato = prezzi.danneggiato;
    }
    dove.valori->importo = letto.testata.ImportoLavori;
    if (!letto.testata.ComputoRiferimento.isEmpty())
        dove.valori->riferimento[1] = letto.testata.ComputoRiferimento;
    StatoComputo& stato = dove.valori->stato;
    stato.TitoloComputo = letto.testata.TitoloComputo;
    if (letto.capitoloSaltato)
        stato.Modificato = -1;

    const bool vuoto = letto.righi.nSub() == 0;
    // The companion above writes only lump-sum price rows, which stay what they were: the
    // counts still hold.
    if (conti)
        *conti = letto.conti;
    foglio.contesto = contesto;
    foglio.Carica(std::move(letto));
    foglio.FilePrezziDanneggiato = prezzi.danneggiato;
    // A companion of another save: the pair on disk is kept as it is.
    if (prezzi.fuoriPasso || vecchiFuoriPasso)
        foglio.FileComputoDanneggiato = true;
    if (vuoto)
        tabella.Svuota();

    QStringList erroriListe;
    CaricaListeLavoro(Cartella(percorso), dove.valori->corretti, foglio.ListaRif, &erroriListe);
    messaggi << erroriListe;
    return true;
}

bool SalvaComputo(DatiFoglio& foglio, const DoveComputo& dove, const QString& percorso, QString* errore,
                  QString* ripulito)
{
    auto rifiuta = [&](const QString& m) {
        if (errore)
            *errore = m;
        return false;
    };
    if (ripulito)
        ripulito->clear();
    if (foglio.FilePrezziDanneggiato || (dove.slot == 1 && FilePrezziDanneggiato))
        return rifiuta(MessaggiComputo::SalvataggioRifiutato);
    const bool stessoFile = QFileInfo(percorso).absoluteFilePath()
        == QFileInfo(foglio.contesto.percorso).absoluteFilePath();
    if (foglio.FileComputoDanneggiato && stessoFile)
        return rifiuta(MessaggiComputo::NonSovrascrive.arg(percorso));
    ConservaModoScambio modo;

    ContestoComputo contesto = ContestoDaPercorso(percorso);
    contesto.copiaRecupero = CopiaDiRecupero(percorso);
    // A recovery copy is named "Backup" but is the bill it copies.
    if (contesto.copiaRecupero)
        contesto.sal = foglio.contesto.sal;
    TestataComputo& t = foglio.testata;
    t.ImportoLavori = dove.valori->importo;
    if (dove.slot == 1)
        t.ImportiNetti = ImportiNetti;
    t.TitoloComputo = dove.valori->stato.TitoloComputo;
    if (contesto.sal && !dove.valori->riferimento[1].isEmpty())
        t.ComputoRiferimento = dove.valori->riferimento[1];
    if (ParametriQuantita[1] >= 1 && ParametriQuantita[1] <= 4)
        t.DecimaliQuantita = ParametriQuantita[1];

    // What would read back as damaged is not written (nor kept).
    const QStringList puliti = PulisceRighiComputo(t, foglio.righi);
    if (!puliti.isEmpty()) {
        dove.valori->stato.TitoloComputo = t.TitoloComputo;
        if (ripulito)
            *ripulito = MessaggiComputo::CaratteriTolti.arg(percorso, ElencoLuoghi(puliti));
    }

    // Both texts are made before anything is written, so a bad companion never replaces a good one.
    TabellaVoci& tabella = *dove.voci;
    QString testoPrezzi;
    int senzaNumero = 0;
    if (!ComponeFilePrezzi(tabella, IntestazionePrezzi(contesto.sal, dove.valori->extra, foglio.righi), testoPrezzi,
                           &senzaNumero))
        return rifiuta(MessaggiComputo::PrezziNonValidi.arg(percorso).arg(senzaNumero));
    bool conCodici = false;
    const QString testoComputo = ScriveComputo(t, foglio.righi, contesto, &conCodici);

    // The bill, its companion and the work lists change on disk as one, or not at all.
    const QString fileComputo = RisolviPercorso(percorso);
    const QString cartella = Cartella(fileComputo);
    const QString filePrezzi = PercorsoFilePrezzi(percorso);
    QList<FileInsieme> insieme;
    if (!conCodici) {
        // A bill without articles keeps no companion.
        if (QFileInfo::exists(filePrezzi))
            insieme.append({QFileInfo(filePrezzi).fileName(), {}, true});
    } else if (!testoPrezzi.isEmpty()) {
        insieme.append({QFileInfo(filePrezzi).fileName(), ACp1252(testoPrezzi), false});
    }
    insieme.append({QFileInfo(fileComputo).fileName(), ACp1252(testoComputo), false});
    insieme << FileListeLavoro(cartella, dove.valori->corretti, foglio.ListaRif);
    QString e;
    if (!ScriveFileInsieme(cartella, insieme, &e))
        return rifiuta(MessaggiComputo::SalvataggioFallito.arg(percorso, e));
    if (errore)
        errore->clear();

    if (dove.slot == 1)
        ImportiNettiSalvati = ImportiNetti;
    if (!contesto.copiaRecupero) {
        dove.valori->stato.Modificato = 0;
        if (!stessoFile) {
            foglio.contesto = contesto;
            foglio.FileComputoDanneggiato = false;
        } else {
            foglio.FileComputoDanneggiato = false;
        }
    }
    return true;
}

bool CaricaComputo(DatiFoglio& foglio, int slot, const QString& percorso, QStringList& messaggi,
                   const OpzioniLettura& opzioni)
{
    return CaricaComputo(foglio, DoveComputo::DelPosto(slot), percorso, messaggi, opzioni);
}

bool SalvaComputo(DatiFoglio& foglio, int slot, const QString& percorso, QString* errore, QString* ripulito)
{
    return SalvaComputo(foglio, DoveComputo::DelPosto(slot), percorso, errore, ripulito);
}

void Salvarigo(DatiFoglio& foglio, int slot, int flag)
{
    const int k = foglio.CapitoloAttivo;
    if (k < 1 || k > foglio.righi.nSub() || foglio.righi.lstQ.at(k).size() <= 1 || !foglio.RigoCodiceCorrente.isEmpty())
        return;
    int S = k;
    int I = foglio.RgAttivo;
    QString A = DatiFoglio::Lettura;
    if (foglio.ListaDati(S, I, A, 0) == foglio.RigoInModifica)
        return;
    A = foglio.RigoInModifica;
    foglio.ListaDati(S, I, A, 0);
    StatiComputo(slot).Modificato = -1;
    if (flag)
        StatiComputo(slot).DaSalvareAuto = -1;
}

void AggiungeRighi(DatiFoglio& foglio, int slot, int& n)
{
    const int k = foglio.CapitoloAttivo;
    const int righe = k >= 1 && k <= foglio.righi.nSub() ? static_cast<int>(foglio.righi.lstQ.at(k).size()) : 0;
    if (n == 0) {
        foglio.RigheRicordate = righe;
        return;
    }
    n = righe - foglio.RigheRicordate;
    if (n == 0)
        return;
    StatiComputo(slot).Modificato = -1;
    StatiComputo(slot).DaSalvareAuto = -1;
    TabellaVoci& t = TabellaVociSlot(slot);
    const int primo = (foglio.ArticoloAttivo > 0 ? foglio.ArticoloAttivo : foglio.UltimoArticolo(k - 1)) + 1;
    int ultimo = primo - 1;
    for (int i = primo; i < t.Righe(); ++i) {
        if (ValNumero(t.Cella(i, ColCapitolo)) > k)
            break;
        t.ImpostaCella(i, ColRigoCodice, QString::number(ValIntero(t.Cella(i, ColRigoCodice)) + n));
        ultimo = i;
    }
    if (!foglio.PrimoControlloFatto || slot != 1) {
        VerificaIndiciArticoli(foglio, slot);
        return;
    }
    // The chapter had its whole check once: now only the items whose rows moved, and the
    // article the rows went into, are looked at again.
    const GrigliaCapitolo& g = foglio.righi.lstQ.at(k);
    for (int voce = qMax(1, primo - 1); voce <= ultimo; ++voce) {
        if (ValIntero(t.Cella(voce, ColCapitolo)) != k)
            continue;
        const int r = ValIntero(t.Cella(voce, ColRigoCodice));
        const bool alSuoRigo = r >= 1 && r < g.size() && g.at(r).Tipo() == TipoRigo::Codice
            && ValIntero(g.at(r).Cella(0).first(qMin<qsizetype>(5, g.at(r).Cella(0).size())).toString())
                    - foglio.ScartoNumerazione()
                == voce;
        if (!alSuoRigo) {
            foglio.FileComputoDanneggiato = true;
            break;
        }
    }
}

EsitoIndici VerificaIndiciArticoli(DatiFoglio& foglio, int slot, const std::function<void()>& ripristina)
{
    if (slot != 1)
        return EsitoIndici::Coerenti;
    const int k = foglio.CapitoloAttivo;
    if (k < 1 || k > foglio.righi.nSub())
        return EsitoIndici::Coerenti;
    TabellaVoci& t = TabellaVociSlot(slot);
    const GrigliaCapitolo& g = foglio.righi.lstQ.at(k);
    EsitoIndici esito = EsitoIndici::Coerenti;
    for (int r = 1; r < g.size(); ++r) {
        if (g.at(r).Tipo() != TipoRigo::Codice)
            continue;
        const QStringView cella0 = g.at(r).Cella(0);
        const int voce = ValIntero(cella0.first(qMin<qsizetype>(5, cella0.size())).toString())
            - foglio.ScartoNumerazione();
        if (ValIntero(t.Cella(voce, ColRigoCodice)) == r)
            continue;
        if (!foglio.PrimoControlloFatto) {
            if (ripristina)
                ripristina();
            esito = EsitoIndici::Riparati;
        } else {
            esito = EsitoIndici::Incoerenti;
            foglio.FileComputoDanneggiato = true;
        }
        break;
    }
    foglio.PrimoControlloFatto = true;
    return esito;
}
