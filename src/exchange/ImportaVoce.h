#pragma once
// The measured items of an exchange file made articles and rows of a new bill: each item's
// code looked up in the tariffs the user chose (or sent to the work's internal prices), its
// chapter found from its three chapter numbers, its measurement lines made sheet rows. The
// chapters are kept in memory, keyed by their numbers, until the bill is written
// (ScriveComputoImportato.h).

#include "core/TabellaVoci.h"
#include "exchange/FormatoPWE.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/motore/TipiRigo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A tariff of the search list: its folder and its code scheme.
struct TariffaRicerca {
    QString cartella;
    QString schema;
};

// What the lookup found: the tariff and the code as the tariff writes it, with the article.
struct EsitoControlloTariffa {
    QString tariffa; // "Prezzi Interni" when no tariff holds the code
    QString codice;  // the code as the tariff writes it, else the code given
    DatiArticolo articolo;
    bool Trovato() const { return articolo.Trovato(); }
};

// ControllaTariffa: the code looked up in the tariffs in list order, written in each tariff's
// scheme (the code as given is tried too when the scheme changes it); the first that holds it.
EsitoControlloTariffa ControllaTariffa(const QString& codice, const QList<TariffaRicerca>& ricerca,
                                       const PrelievoArticolo& preleva);

// The unit of an imported article in the program's forms ("100 kg" "Q.li", "M3" "Mc" …).
QString NormalizzaUnitaMisura(const QString& unita);

// The numbers of a chapter: super-category, category, sub-category (0 to 999 each).
struct ChiaveCapitolo {
    int super = 0, categoria = 0, sub = 0;
    quint32 Valore() const { return quint32(super) * 1000000u + quint32(categoria) * 1000u + quint32(sub); }
    static ChiaveCapitolo DaValore(quint32 v) { return {int(v / 1000000u), int(v / 1000u % 1000u), int(v % 1000u)}; }
};

struct OpzioniVoci {
    QList<TariffaRicerca> ricerca;
    bool lire = false;        // the file's prices are in lire
    int decimaliQuantita = 2; // of the new bill
    QString nomeFile;         // names the file in messages
    PrelievoArticolo preleva; // the fetch from the price lists (PrelevaDaiPrezzari)
    // The units the program knows ("unit" Tab "extended form"), for the units of the
    // internal prices: an existing one comes back as the list writes it.
    QStringList unita;
};

class ImportazioneVoci {
public:
    ImportazioneVoci(const OpzioniVoci& opzioni, const DatiGeneraliPWE& generali,
                     const QList<VoceListinoImportata>& listino);

    // The measured-items list walked in order (ImportaVoce for each "@V" and "@M"), each record
    // emptied once imported. False, with the message, when the file is unfit (an item without
    // its price item, a chapter number out of range, a value that does not compute).
    bool ImportaVoci(QStringList& misure, QString& errore);

    // The chapter rows by chapter (header and first empty row not yet there).
    QMap<quint32, GrigliaCapitolo> capitoli;
    // The item table: row n is article n ("ar", "ta", "ai"; number, chapter and code row are
    // set when the bill is written).
    TabellaVoci voci;
    // The internal-price blocks of the articles that go to the internal prices, each code once
    // (the first time it comes), in article order.
    QStringList blocchiInterni;
    // Units the program did not know: new user units, "unit" Tab "extended form".
    QStringList unitaNuove;
    // Names of the three chapter levels, by position from 1 at index 0.
    QStringList livelli[3];
    int articoli = 0;

private:
    bool ImportaArticolo(const QStringList& misure, int i, QString& errore);
    bool ImportaRigo(const QString& record, QString& errore);
    QString UnitaInterna(const QString& unita);
    void Scrive(const RigoFoglio& rigo) { capitolo_->append(rigo); }

    OpzioniVoci o_;
    QHash<QString, int> listino_; // code → first price item
    QList<VoceListinoImportata> vociListino_;
    QHash<QString, EsitoControlloTariffa> trovati_;
    QHash<QString, bool> interniScritti_;
    QStringList unitaNote_;                // the units of the program and those added
    QHash<QString, QString> unitaTrovate_; // each unit of the file as it was taken
    GrigliaCapitolo* capitolo_ = nullptr;
    const RigoFoglio vuoto_ = RigoFoglio::Vuoto(); // shared by the empty rows
    QString codiceCorrente_;
    int voceCorrente_ = 0;
};
