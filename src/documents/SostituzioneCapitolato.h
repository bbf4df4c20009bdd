#pragma once
// The printed Capitolato: each title block's template text with its fields replaced by the
// values of its rows, the chosen alternatives' texts and the project drawings. Typed values
// and the subject are data: they are escaped, so they can never break the document.

#include "core/Messaggi.h"
#include "documents/ModelliCapitolato.h"

#include <QString>
#include <QStringList>

class RtfScrittore;

// The rows of the title block that starts at row titolo: up to (not including) the next title
// row.
int FineBloccoCapitolato(const GrigliaCapitolato& griglia, int titolo);
// The finished RTF of one title block.
QString SostituisceBlocco(QString testo, const GrigliaCapitolato& griglia, int primo, int ultimo,
                          const QString& nomeOggetto, const QString& oggetto);
// The whole Capitolato into file, from the default (or the user) templates.
void StampaCapitolato(RtfScrittore& file, const GrigliaCapitolato& griglia, const ModelliCapitolato& modelli,
                      bool utente, const QString& oggetto);

// The fields a printed document still holds between its marks (sub-fields left without a
// value, fields of a template the rows do not know), each once, in order.
QStringList CampiRimastiCapitolato(const QByteArray& rtf);
