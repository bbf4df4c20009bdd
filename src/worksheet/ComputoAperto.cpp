#include "worksheet/ComputoAperto.h"

#include "core/ChiusuraDocumenti.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/UnitaComputo.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/archivi/Tariffe.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

ComputoAperto::ComputoAperto(int slot)
    : slot_(slot)
    , dove_(slot >= 1 ? DoveComputo::DelPosto(slot) : DoveComputo{&valoriPropri_, &vociProprie_, 0})
{
}

std::shared_ptr<ComputoAperto> ComputoAperto::Carica(const QString& percorso, int slot, Messaggi& messaggi,
                                                     const OpzioniLettura& opzioni, bool corretti)
{
    std::shared_ptr<ComputoAperto> c(new ComputoAperto(std::max(0, slot)));
    // The slot's tariffs before its prices are read: the work's increments apply to them.
    if (c->slot_ >= 1)
        LeggeIncrementiLavoro(EstraeCartella(percorso), c->slot_);
    QStringList testi;
    ContiCapitoli conti;
    const bool letto = CaricaComputo(c->dati_, c->dove_, percorso, testi, opzioni, &conti);
    ContestoCalcolo contesto = ContestoCalcolo::DalloStato(c->slot_);
    if (c->slot_ == 0) {
        contesto.variante = TipoComputo(percorso, 0) == QLatin1String("variante")
            && TipoComputo(percorso, -1) != QLatin1String("sal");
        contesto.numeroSal = NumeroSal(percorso);
    }
    c->motore_ = std::make_unique<MotoreComputo>(c->dati_, *c->dove_.voci, contesto);
    c->motore_->ctx.applicaCorretti = corretti;
    if (letto) {
        c->motore_->CalcolaTotaliApertura(&conti);
        for (const Segnalazione& s : std::as_const(c->motore_->segnalazioni))
            testi << s.testo;
        c->motore_->segnalazioni.clear();
    }
    for (const QString& t : std::as_const(testi))
        messaggi.append({letto ? TipoMessaggio::Informazione : TipoMessaggio::Errore, t});
    c->dati_.CapitoloAttivo = 1;
    c->dati_.RgAttivo = 1;
    return letto ? c : nullptr;
}

void ComputoAperto::Salvarigo(int flag)
{
    if (slot_ == 1)
        ::Salvarigo(dati_, slot_, flag);
}

bool ComputoAperto::Salva(const QString& percorso, QString* errore, QString* ripulito)
{
    if (slot_ != 1) {
        if (errore)
            *errore = QStringLiteral("Il computo è di Solo Lettura e non può essere modificato, nè salvato");
        return false;
    }
    const QString destinazione = percorso.isEmpty() ? Percorso() : percorso;
    // Readers of the header (file manager, Capitolato, documents of a reference bill) take
    // the lump-sum total from the file: it is written as the bill stands now.
    dati_.testata.TotaleCorpi = motore_->LeggeSub();
    const bool salvato = SalvaComputo(dati_, dove_, destinazione, errore, ripulito);
    if (salvato)
        emit Salvato();
    return salvato;
}

QString ComputoAperto::ListaDati(int capitolo, int riga, int colonna) const
{
    return dati_.Cella(capitolo, riga, colonna);
}

int ComputoAperto::NumeroCapitoli() const
{
    return dati_.righi.nSub();
}

ComputoAperto* ComputoApertoDelPosto(int slot)
{
    return qobject_cast<ComputoAperto*>(ComputoNelPosto(slot));
}

std::shared_ptr<ComputoAperto> ComputoApertoCondiviso(int slot)
{
    return std::dynamic_pointer_cast<ComputoAperto>(ComputoCondivisoDelPosto(slot));
}

// ---- Opening ----------------------------------------------------------------------------------

namespace {

// ASCII folding only: the titles looked for are ASCII, and the locale's tolower costs a call
// per byte of the whole file.
constexpr char MinuscolaAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool UgualiSenzaMaiuscole(char a, char b)
{
    return MinuscolaAscii(a) == MinuscolaAscii(b);
}

// The first place of cercato in testo, ASCII letters folded. A text ending in a byte that is no
// ASCII letter (a title closed by "þ") is looked for at that byte's rare occurrences, found by
// memchr, instead of being tried at every byte of the file.
qsizetype CercaSenzaMaiuscole(QByteArrayView testo, QByteArrayView cercato)
{
    const qsizetype n = cercato.size();
    if (n == 0 || n > testo.size())
        return n == 0 ? 0 : -1;
    const char ultimo = cercato.back();
    if (MinuscolaAscii(ultimo) != ultimo || (ultimo >= 'a' && ultimo <= 'z')) {
        const auto p = std::search(testo.begin(), testo.end(), cercato.begin(), cercato.end(), UgualiSenzaMaiuscole);
        return p == testo.end() ? -1 : p - testo.begin();
    }
    const char* inizio = testo.data();
    const char* fine = inizio + testo.size();
    const char* da = inizio + n - 1;
    while (da < fine) {
        const auto* q = static_cast<const char*>(std::memchr(da, ultimo, size_t(fine - da)));
        if (!q)
            return -1;
        const char* candidato = q - (n - 1);
        if (std::equal(cercato.begin(), cercato.end() - 1, candidato, UgualiSenzaMaiuscole))
            return candidato - inizio;
        da = q + 1;
    }
    return -1;
}

// The first place of prima in testo, else the first of seconda, ASCII letters folded. When both
// end in the same byte that is no ASCII letter, one pass over that byte's occurrences serves
// both, instead of one pass over the whole file for each.
qsizetype CercaPrimaOSecondaSenzaMaiuscole(QByteArrayView testo, QByteArrayView prima, QByteArrayView seconda)
{
    const char ultimo = prima.isEmpty() ? 'a' : prima.back();
    if (seconda.isEmpty() || seconda.back() != ultimo || MinuscolaAscii(ultimo) != ultimo
        || (ultimo >= 'a' && ultimo <= 'z')) {
        const qsizetype p = CercaSenzaMaiuscole(testo, prima);
        return p >= 0 ? p : CercaSenzaMaiuscole(testo, seconda);
    }
    const char* inizio = testo.data();
    const char* fine = inizio + testo.size();
    const char* da = inizio + std::min(prima.size(), seconda.size()) - 1;
    qsizetype primaSeconda = -1;
    while (da < fine) {
        const auto* q = static_cast<const char*>(std::memchr(da, ultimo, size_t(fine - da)));
        if (!q)
            break;
        const qsizetype dopo = q - inizio + 1;
        if (dopo >= prima.size()
            && std::equal(prima.begin(), prima.end() - 1, q - (prima.size() - 1), UgualiSenzaMaiuscole))
            return dopo - prima.size();
        if (primaSeconda < 0 && dopo >= seconda.size()
            && std::equal(seconda.begin(), seconda.end() - 1, q - (seconda.size() - 1), UgualiSenzaMaiuscole))
            primaSeconda = dopo - seconda.size();
        da = q + 1;
    }
    return primaSeconda;
}

// The stored form of a chapter title followed by "þ".
QByteArray TitoloChiuso(const QString& titolo, int larghezza = 0)
{
    return ACp1252(titolo.leftJustified(larghezza) + Segno::FineTitolo);
}

} // namespace

bool FormatoMoltoVecchio(QByteArrayView byte)
{
    return byte.contains(Segno::ByteMarcatore) && !byte.contains(QByteArrayView("\x17\x17\x17"));
}

bool CapitoloSpecialeDoppio(QByteArrayView byte, bool sal)
{
    const QString titolo = QString(sal ? Parola::OneriSicurezza : Parola::LavoriACorpo);
    const QByteArray compatto = TitoloChiuso(titolo);
    const QByteArray esteso = TitoloChiuso(titolo, 56);
    const qsizetype p = CercaPrimaOSecondaSenzaMaiuscole(byte, compatto, esteso);
    if (p < 0)
        return false;
    return p + 57 < byte.size() && byte.indexOf(esteso, p + 57) >= 0;
}

QString RifiutoFileComputo(QByteArrayView byte, const QString& percorso)
{
    if (FormatoMoltoVecchio(byte))
        return QStringLiteral("Il Computo che si vuole aprire è stato creato con un versione molto vecchia del "
                              "Programma.    \nPer recuperarlo occorre contattare il fornitore.");
    if (CapitoloSpecialeDoppio(byte, NumeroSal(percorso) != 0))
        return QStringLiteral("Il file è stato manomesso utilizzando un programma diverso da Velmiran.\n"
                              "E' necessario operare allo stesso modo per rimetterlo a posto, altrimenti non "
                              "potrà essere caricato.");
    return QString();
}

QString TestoModoApertura()
{
    return QStringLiteral("Il Programma consente di aprire più computi ma di operare solo su uno di essi, che viene "
                          "perciò definito \"Computo Attivo\".\n"
                          "Gli altri, invece, sono disponibili in modalità \"Solo Lettura\", ma con possibilità di "
                          "selezionare blocchi di dati, per poterli copiare ed incollarli dove meglio si crede.\n"
                          "Il Computo ora attivo è: \"%1\",  e può essere sostituito da quello chiamato.\n"
                          "\n"
                          "ANNULLARE\n"
                          "oppure SELEZIONARE l'opzione desiderata e scegliere O.K.")
        .arg(DidascaliaComputo(1));
}

EsitoApertura ApreComputo(const QString& richiesto, const DomandeApertura& domande, bool soloLettura)
{
    EsitoApertura esito;
    auto errore = [&](const QString& testo) {
        esito.messaggi.append({TipoMessaggio::Errore, testo});
        return esito;
    };
    const QString percorso = NormalizzaPercorso(richiesto);
    esito.percorso = percorso;
    // A save of the folder cut short is finished before the bill is looked at.
    const QString ripresa = RiprendeCartellaComputo(percorso);
    if (!ripresa.isEmpty())
        esito.messaggi.append({TipoMessaggio::Informazione, ripresa});

    // The one read of the file: its bytes are checked here and read into the bill below.
    const QString trovato = TrovaPercorso(percorso);
    QFile file(trovato.isEmpty() ? percorso : trovato);
    if (!file.open(QIODevice::ReadOnly))
        return errore(QFileInfo::exists(file.fileName())
                          ? QStringLiteral("Impossibile leggere il file \"%1\".").arg(percorso)
                          : QStringLiteral("Il file \"%1\" non esiste.").arg(percorso));
    // Read whole, not mapped: the copy out of the system's cache costs less than making a mapping
    // present and taking it down again, and the checks then scan bytes the copy has just brought
    // into the processor's cache.
    const QByteArray letti = file.readAll();
    const QByteArrayView byte = letti;
    if (const QString rifiuto = RifiutoFileComputo(byte, percorso); !rifiuto.isEmpty())
        return errore(rifiuto);

    // The slot: the editable bill's, or a read-only one.
    bool lettura = soloLettura && SlotCorrente != 0;
    if (SlotCorrente != 0 && !soloLettura && !ModoParcella) {
        const int scelta = domande.modo ? domande.modo(TestoModoApertura()) : 0;
        if (scelta == -1) {
            esito.annullato = true;
            return esito;
        }
        lettura = scelta == 1;
    }
    if (lettura && PostiInUso() >= 9)
        return errore(QStringLiteral("Operazione annullata. Il programma consente di caricare solamente il "
                                     "computo attivo + 8 computi in Solo Lettura."));
    const int slotIniziale = SlotCorrente;
    const QString percorsoIniziale = PercorsoCorrente;
    if (!lettura && SlotCorrente != 0) {
        // The new bill replaces the editable one: its window closes first (it asks about unsaved
        // changes and may cancel).
        if (domande.chiudeAttivo && !domande.chiudeAttivo()) {
            esito.annullato = true;
            return esito;
        }
        AffidaComputo(1, nullptr);
        esito.messaggi.append({TipoMessaggio::Informazione, QStringLiteral("Il computo attivo sarà:\n") + percorso});
    }
    int slot = 1;
    if (lettura) {
        slot = NuovoPosto();
        ImpostaDidascaliaComputo(slot, percorso + SuffissoSoloLettura);
    } else {
        // Only the editable bill is written to: a bill opened read-only keeps its attributes.
        ToglieSoloLettura(file.fileName());
        if (NumeroPosti() < 1)
            CreaPosti(1);
        StatiComputo(1).Libero = 0;
        PosizioniComputo(1, 0) = 1;
        PosizioniComputo(1, 1) = 1;
        ImpostaDidascaliaComputo(1, percorso);
    }
    SlotCorrente = slot;
    PercorsoCorrente = DidascaliaComputo(slot);

    OpzioniLettura opzioni = OpzioniLetturaFoglio();
    opzioni.contenuto = byte;
    opzioni.ripresaFatta = true;
    std::shared_ptr<ComputoAperto> computo = ComputoAperto::Carica(percorso, slot, esito.messaggi, opzioni);
    if (!computo) {
        // Nothing opens: the slot is free again and the current bill is the one before, so a
        // later save never writes the shown bill over the file that was refused.
        LiberaPosto(slot);
        SlotCorrente = lettura ? slotIniziale : (ComputiAperti() ? PostoInUso(1) : 0);
        PercorsoCorrente = SlotCorrente > 0 ? DidascaliaComputo(SlotCorrente) : percorsoIniziale;
        if (SlotCorrente == 0)
            PercorsoCorrente.clear();
        return esito;
    }
    AffidaComputo(slot, computo);
    esito.aperto = true;
    esito.slot = slot;
    esito.computo = std::move(computo);
    return esito;
}
