#pragma once
// The analyses document: each analysed price with its code and description, the three parts
// with their rows and sums, the safety, general expenses and profit added one after the
// other (each rounded to the work's decimals), the rounding and the price, the labour share,
// and, for a new price of a variant tendered by unit-price offers, how its contract price was
// set. One analysis from the analysis window, one new price from the contract-price window,
// or every analysis of the work's internal prices and user tariffs in one document.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class CalcoloPrezzoContratto;
class ModelloAnalisi;
class TabellaVoci;

// What the document prints of one analysis (the analysis window's values as it shows them).
struct SchedaAnalisi {
    struct Rigo {
        QString descrizione, unita, quantita, costo, importo;
    };
    QString codice;      // the article's code (first line of the heading)
    QString descrizione; // the long text
    std::array<QString, 3> nomiParti = {QStringLiteral(" MATERIALI"), QStringLiteral(" TRASPORTO e NOLI"),
                                        QStringLiteral(" MANO D'OPERA")};
    std::array<QList<Rigo>, 3> parti;
    std::array<double, 3> totaliParti = {0, 0, 0};   // TotaliParti
    QString speseGenerali = QStringLiteral("15.00"); // Incidenze(0), %
    QString utile = QStringLiteral("10.00");         // Incidenze(1), %
    QString sicurezza = QStringLiteral("0.00");      // Incidenze(2), %
    QString totale;                                  // lbTot0: the sum of the parts, as shown
    QString prezzo;                                  // lbImporto: the analysed price, as shown
    QString manodopera;                              // lbIncid(1): labour share, %
    QString nota; // txtImport: the rounding option's digit, then the signed rounding amount

    // The window's values: the model's parts (empty rows left out), percentages and price.
    static SchedaAnalisi DaModello(const ModelloAnalisi& modello, const QString& codice, const QString& descrizione);
};

// Whether an analysis printed from the analysis window carries the contract-price
// justification: an editable bill that is neither a project nor a progress statement, in a
// work tendered by unit-price offers (the program state of the current bill).
bool GiustificaPrezzoContratto();

// One analyses document, filled by one or more calls (StampaAnalisi).
class DocumentoAnalisi {
public:
    DocumentoAnalisi(const QString& valuta = QStringLiteral("Euro"), int decimali = 2);

    // An analysis from the analysis window; contratto, when given, adds the justification of
    // the contract price.
    void ScriveAnalisi(const SchedaAnalisi& scheda, const CalcoloPrezzoContratto* contratto = nullptr);
    // A new price from the contract-price window: title ("Np" and its number, else its code),
    // description and the justification.
    void ScriveNuovoPrezzo(const CalcoloPrezzoContratto& contratto);
    // The analyses written so far (ContaAnalisi).
    int ContaAnalisi() const { return conta_; }
    // Ends the document and writes it into a new temporary document; nothing is written for a
    // document without analyses. False with the cause in messaggi.
    bool Chiude(QString& percorso, Messaggi& messaggi);
    RtfScrittore& Rtf() { return file_; }

private:
    void Titolo(const QString& codice, const QString& descrizione);
    void Tabella(const SchedaAnalisi& scheda);
    QString Importo(double v) const;

    RtfScrittore file_;
    QString valuta_;
    int decimali_;
    int conta_ = 0;
};

// The routes of the two windows: the document written whole (one analysis, one new price).
bool StampaAnalisi(const SchedaAnalisi& scheda, const CalcoloPrezzoContratto* contratto, QString& percorso,
                   Messaggi& messaggi);
bool StampaAnalisiNuovoPrezzo(const CalcoloPrezzoContratto& contratto, QString& percorso, Messaggi& messaggi);

// Every analysis of an archive text (articles whose incidence block holds an analysis), one
// after the other in one document (the all-analyses batch). The number printed; 0 writes
// nothing.
int StampaAnalisiArchivio(const QString& testoArchivi, const QString& valuta, int decimali, QString& percorso,
                          Messaggi& messaggi);

// The text of every analysed article of the work (the all-analyses document): the work's
// internal prices ("0_In1" of cartellaLavoro) first, then, once per article key of the bill's
// items from a user tariff ("§"), that article's record up to the end of its incidence block,
// as the archive holds it. archivio gives the text of the archive file that holds an article
// (empty: PercorsoPrezzario and the file as read). The item table is only read.
QString TestoAnalisiLavoro(const TabellaVoci& voci, const QString& cartellaLavoro,
                           const std::function<QString(const QString& tariffa, const QString& codice)>& archivio = {});
