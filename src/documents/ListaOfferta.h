#pragma once
// The tender list of a project tendered by unit-price offers ("LISTA DELLE CATEGORIE DI
// LAVORO E DELLE FORNITURE PREVISTE PER L'ESECUZIONE DELL'APPALTO"): a portrait title page
// with the bidder's declaration, the landscape list of every article with its quantity and
// empty columns for the offered prices (column titles in the page header, totals box and page
// numbers in the page footer), the lump-sum parts, and a portrait closing page for the
// offered total and the mean rebate.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/ElencoCorpiOpera.h"
#include "documents/PezziRtf.h"

#include <QList>
#include <QString>

class MotoreComputo;

// One row of the list: code, description (RTF), unit, quantity.
struct VoceListaGara {
    QString codice;
    QString descrizioneRtf;
    QString unita;
    QString quantita;
};

// The measured articles of the bill, once per key (price list, code or new-price number,
// reference) with their quantities summed, in key order; the lump-sum chapters and the safety
// chapter left out. Quantities with "." decimals (formato: the quantity pattern, "0.00").
QList<VoceListaGara> VociListaGara(const ComputoElenco& computo, const QString& formato = QStringLiteral("0.00"));

// The amounts of the title page: gross total, safety and labour (the totals panels).
struct ImportiListaGara {
    double lordo = 0;
    double sicurezza = 0;
    double manodopera = 0;
    double Base() const { return lordo - sicurezza - manodopera; }
};

// ScriveRigoListaGara: mode 1 a title row across the whole width, mode 2 a list row; any other
// mode writes nothing. Texts are data (escaped here) except descrizioneRtf.
void ScriveRigoListaGara(RtfScrittore& file, const QString& descrizioneRtf, const QString& codice, const QString& unita,
                         const QString& quantita, int modo);

// The whole document into file (header, three sections, end).
void ScriveListaGara(RtfScrittore& file, const DatiLavoroDocumenti& dati, const ImportiListaGara& importi,
                     const QList<VoceListaGara>& voci, const QList<CorpoOpera>& corpi, const QString& valuta,
                     int decimali);

// StampaListaGara: the tender list of the engine's bill into a new temporary document.
bool StampaListaGara(const MotoreComputo& motore, const DatiLavoroDocumenti& dati, QString& percorso,
                     Messaggi& messaggi);
