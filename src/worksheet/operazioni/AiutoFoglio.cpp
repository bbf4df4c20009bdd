/*
 * Builds the help texts as plain strings and shows nothing itself. The row kind is looked at
 * first, then whether the article is lump-sum, and only at the end the cell under the cursor, so
 * the order of the tests decides which text wins. An empty result of the first function is a
 * signal to the caller, not a failure. The frame function wraps whatever text it is handed.
 */
#include "worksheet/operazioni/AiutoFoglio.h"

#include <QStringList>

namespace {

QString Righe(const QStringList& righe)
{
    // The separator goes between the lines only, so a text never ends with a line break; an empty
    // string in the list becomes a blank line.
    return righe.join(QStringLiteral("\r\n"));
}

} // namespace

QString TestoAiutoFoglio(TipoRigo tipo, bool articoloACorpo, CellaCursore cella)
{
    // These three kinds answer before the lump-sum test, so their help is the same in a lump-sum
    // article and the cursor's cell does not matter.
    switch (tipo) {
    case TipoRigo::Codice:
        return Righe({QStringLiteral("E' selezionato il \"RIGO CODICE\":"),
                      QStringLiteral("E' il rigo che contiene i riferimenti dell'articolo cui sono associati i dati "
                                     "numerici che seguono."),
                      QStringLiteral("Il Doppio Click su questo rigo Apre la Tariffa cui appartiene e ne visualizza "
                                     "l'Articolo.")});
    case TipoRigo::Medie:
        return Righe({QStringLiteral("E' selezionato un \"BLOCCO SVILUPPI LINEARI e MEDIE\":"),
                      QStringLiteral("Doppio Click su un rigo qualsiasi di questo Blocco per modificarne i dati.")});
    case TipoRigo::ArticoloRiferimento:
        return QStringLiteral("In  questo rigo è riportato l'articolo a cui applicare l'incidenza percentuale "
                              "dell'articolo che lo precede.");
    default: break;
    }
    // Must stay after the switch and before the rest: a reference row of a lump-sum article also
    // gives the empty result here, never the text on references.
    if (articoloACorpo)
        return {};
    if (tipo == TipoRigo::Riferimento)
        return Righe({QStringLiteral("E' selezionato un \"RIGO che fa RIFERIMENTO alla QUANTITA' di un altro "
                                     "Articolo\":"),
                      QStringLiteral("Il Doppio Click su questo rigo CONSENTE DI MODIFICARLO e anche di aggiungere o "
                                     "eliminare parti uguali."),
                      QStringLiteral("Fare clic sul pulsntino giallo \"lstQ\" nella barra verticale a sinistra del "
                                     "Foglio di Lavoro per visualizzare la lista dei riferimenti inseriti nel "
                                     "capitolo corrente.")});
    // From here on the row's kind no longer counts: any kind not handled above is explained by its
    // cell.
    if (cella == CellaCursore::PartiUguali)
        return Righe({QStringLiteral("CELLA PARTI UGUALI:"),
                      QStringLiteral("Nella cella delle parti uguali è possibile inserire espressioni letterali, con "
                                     "parentesi, come per la calcolatrice.")});
    // Length is not in this test, so it gets the general text at the end, as the comment cell
    // does.
    if (cella == CellaCursore::Larghezza || cella == CellaCursore::Altezza)
        return QStringLiteral("In questa cella datti è possibile inserire anche una semisomma. Utilizzare, in tal "
                              "caso, dopo aver digitato il primo addendo, la barra spaziatrice al posto del \"+\".");
    return Righe({QStringLiteral("E' selezionato un Rigo normale, contenente commento e dati numerici."),
                  QStringLiteral("Per passare dal commento ai dati numeri utilizza il tasto \"Tab\"."),
                  QStringLiteral("Si ricorda che la prima cella dati che verrà selezionata sarà quella delle Parti "
                                 "Uguali dove sarà copnsentito scrivere anche formule complesse.")});
}

// The text is not tested for being empty: called with the empty result of a lump-sum row, this
// would still return the heading and the note on the buttons.
QString CorniceAiutoFoglio(const QString& testo)
{
    // Each empty QString is a blank line: one after the heading, two between the text and the rule
    // of 66 dashes.
    return Righe({QStringLiteral("AIUTO CONTESTUALE"), QString(), testo, QString(), QString(),
                  QString(66, QLatin1Char('-')),
                  QStringLiteral("Pulsanti sulla stessa verticale di quello ora premuto:"), QString(),
                  QStringLiteral("- La prima freccia (Sx-Sd) consente di visualizzare la parte FINALE (se rivolta "
                                 "verso destra) o la parte INIZIALE (se rivolta verso sinistra) del testo degli "
                                 "articoli."),
                  QStringLiteral("- Il pulsante con le due linee orizzontali consente la eliminazione dei righi "
                                 "vuoti.")});
}

QString TestoAiutoPrezzoCorpo()
{
    // The quoted row wording and the F12 key are repeated here as literals, so a change to either
    // elsewhere has to be made here too.
    return Righe({QStringLiteral("Nota valida per Articoli con unità di misurta \"a Corpo\"."), QString(),
                  QStringLiteral("Per gli articoli il cui importo è assegnato \"a Corpo\" è possibile digitare "
                                 "solamente un DATO NUMERICO in corrispondenza del rigo contenente la dicitura "
                                 "\"Prezzo a Corpo (F12 per aiuto)\"."),
                  QString(),
                  QStringLiteral("Questo dato, NON CONTROLLATO dal programma, dovrebbe rappresentare l'aliquota del "
                                 "Prezzo a Corpo che si vuole valutare. Quindi l'utente dovrà digitare \"1\" se lo "
                                 "vuole valutare per intero (ad esempio in caso di Progetto o di Variante), o con un "
                                 "numero inferiore all'unità se ne dovrà certificare il pagamento solo di una parte, "
                                 "ad esempio \"0.65\" se ne deve contabilizzare solamente il 65%."),
                  QString(),
                  QStringLiteral("Eventuali commenti (e non altri dati numerici) possono essere inseriti nei righi "
                                 "successivi.")});
}
