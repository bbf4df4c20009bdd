#pragma once
// The figures a statement's certificate takes from the engine of its bill, and the statement
// loaded headless for them (a bill beside the open ones: its own slot, nothing else touched).

#include "accounting/Certificato.h"

#include <QString>
#include <QStringList>

class MotoreComputo;

// The totals panels of the bill with the contract rebate applied whatever the net-amounts
// switch says, the safety and labour carried by the earlier statements, the bill's grouped
// safety amount and the works, safety and labour of its bill of reference.
TotaliCertificato TotaliCertificatoDalMotore(MotoreComputo& motore);

// Statement percorso loaded into slot (its earlier statements read first, as the worksheet
// does on opening) and its figures; false, with the reasons, when it could not be read.
bool TotaliCertificatoDelSal(const QString& percorso, int slot, TotaliCertificato& totali, QStringList& messaggi);
