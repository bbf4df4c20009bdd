#pragma once
// The contract and economic-summary windows opened over the current bill, as the main window's
// commands and the documents window open them: the context and links each window needs are made
// here from the bill of the current slot (ComputoApertoDelPosto).

#include <QString>

struct DatiGeneraliLavoro;
struct RisultatoCertificato;

class QWidget;

// "DATI_GENERALI": the general-data window over the current bill's work; schedaDate shows the
// dates tab (the current bill is the editable one). The old tag: "" nothing asked,
// "GestionePrezzi" the contract prices must follow a changed tender, "annulla".
QString DatiGeneraliDelComputo(QWidget* genitore, bool schedaDate);
// "Certificato di Pagamento" of the documents window: the general-data window on the certificate
// page of the current statement. False when the user left it with "annulla"; otherwise risultato
// and dati receive the certificate and the record as the window left them.
bool CertificatoDelComputo(QWidget* genitore, RisultatoCertificato& risultato, DatiGeneraliLavoro& dati);
// "Certificato di Pagamento" with no bill: the free certificate.
void CertificatoLibero(QWidget* genitore);
// The record written into "0_dgl" of the work folder, its messages shown.
void ScriveDatiGeneraliDelLavoro(QWidget* genitore, const QString& cartella);

// The economic summary, refused with its message where it may not open: from the main window's
// menu only with no bill open, from the documents window only for a project or a variant.
void QuadroEconomicoDelComputo(QWidget* genitore, bool dalMenuPrincipale);
// "Gestione ONERI di SICUREZZA  e  COSTO MANO d'OPERA" of the documents window: the options over
// the summary of the current bill, saved with it; refused for a statement, and for a variant
// under a unit-price offer.
void OneriSicurezzaDelComputo(QWidget* genitore);
