/*
 * Tries to start the calculator, shows a help notice when one is already open, and afterwards
 * passes on the messages gathered by the start, whatever its outcome.
 */
#include "core/finestre/ComandoCalcolatrice.h"

#include "core/AvvioCalcolatrice.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"

void ChiamaCalcolatrice()
{
    Messaggi messaggi;
    if (AvviaCalcolatrice(messaggi) == EsitoCalcolatrice::GiaAperta)
        ImpostaHelp(QStringLiteral("La calcolatrice è già aperta.\nSe non è visibile fare Click sulla relativa "
                                   "icona presente nella barra degli strumenti in basso."),
                    frmSoloHelp::SoloOk, 0.5, 0.25, QString(), true);
    MostraMessaggi(nullptr, messaggi);
}
