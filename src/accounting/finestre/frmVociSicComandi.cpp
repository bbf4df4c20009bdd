// The incidences window's commands: activation and categories, typed incidences, SG and UI,
// the category-wide incidence, the closing buttons, print and help.

#include "accounting/finestre/frmVociSic.h"

#include "chapters/finestre/frmCrono1.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/RegistroFinestre.h"
#include "core/RigheGriglia.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmInput01.h"
#include "core/finestre/frmSoloHelp.h"
#include "documents/DatiLavoro.h"
#include "documents/DocumentoStampa.h"
#include "documents/StampaIncidenzeManodopera.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "prices/finestre/frmTabelleMat.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

// Messages gathered at loading are shown first and then cleared, so a later activation does not
// repeat them. The model is recomputed before EntraCategoria reads it, and the braces end the life
// of attesa before any cell is edited.
void frmVociSic::Attiva()
{
    MostraMessaggi(this, messaggiCarica_);
    messaggiCarica_.clear();
    {
        CursoreAttesa attesa;
        modello_.RicalcolaCategorieSic();
    }
    DisattivaTabStop(this);
    // The editor's index may fall outside the list: with three categories, -1 becomes 0 and 5
    // becomes 2. The inner std::max keeps the upper bound at 0 for an empty model, because
    // std::clamp needs a lower bound no greater than the upper one.
    const int k = std::clamp(contesto_.categoria, 0, std::max(modello_.Categorie() - 1, 0));
    if (modello_.Categorie() > 0)
        EntraCategoria(k);
}

// Moves the list, the model and the tables to category k together; an index outside the model
// changes nothing. The edit box then opens on table row 1, the category's first item, in the
// materials percentage column.
void frmVociSic::EntraCategoria(int k)
{
    if (k < 0 || k >= modello_.Categorie())
        return;
    // While this flag is up, TestoModificato ignores the text changes caused by filling the
    // window. It is lowered before ModificaCella, so what the user types from then on is recorded.
    caricando_ = true;
    FGrid3->SetRow(k);
    int riga = k;
    int margine = 5;
    SelezionaRiga(*FGrid3, riga, margine);
    modello_.Entra(k);
    MostraCategoria();
    caricando_ = false;
    ModificaCella(1, ColonnaVoceSic::MaterialiPerc);
}

void frmVociSic::CambiaCategoria(int passo)
{
    const int n = modello_.Categorie();
    if (n == 0)
        return;
    // Wraps round at both ends. Adding n keeps the left operand from going negative, since C++
    // gives a negative remainder for it: with three categories, from 0 with step -1 this is 2 % 3
    // = 2, and from 2 with step 1 it is 6 % 3 = 0. The test for n == 0 above also prevents a
    // division by zero.
    EntraCategoria((modello_.Corrente() + passo + n) % n);
}

// Puts the button bar in its "changed" state. It is called after the model has accepted a change,
// and again by cmdOK_Click when a save fails.
void frmVociSic::Modificato()
{
    ImpostaBarraPulsanti(this, BarraPulsanti::Modificato);
}

// Turns the text of the edit box into a number and offers it to the model, which decides whether
// it is recorded. A recorded value refreshes the item's row, the totals and the category's
// incidence, without rebuilding the whole table under the user's caret.
void frmVociSic::TestoModificato(const QString& testo)
{
    if (EditorAttivo || caricando_ || txtEdit->isReadOnly())
        return;
    // Table row 0 is the header, so table row 1 is item 0 of the model.
    const int i = FGrid1->Row() - 1;
    const int c = FGrid1->Col();
    // The same box holds percentages and amounts, written differently, so its current mode chooses
    // how the text is read. Both readers are given a copy and leave the signal's text alone.
    const double valore = txtEdit->Percentuale() ? ValNumero(MettePunto(QString(testo)))
                                                 : ValNumero(CompattaLire(QString(testo)));
    QString messaggio;
    switch (modello_.RegistraCellaSic(i, c, valore, messaggio)) {
    // An unchanged value leaves the button bar as it was, so merely moving through the cells does
    // not count as an edit.
    case EsitoCellaSic::Invariata: return;
    case EsitoCellaSic::Rifiutata:
        Avvisa(this, messaggio);
        // A refused value is replaced by the one the model still holds. Selecting it lets the next
        // key overwrite it at once.
        txtEdit->setText(modello_.Cella(i, c));
        txtEdit->selectAll();
        return;
    case EsitoCellaSic::Registrata: break;
    }
    Modificato();
    ColoraRigaSic(i);
    MostraTotali();
    MostraIncidenzaCategoria();
}

// Catches the keys of the edit box and the left clicks on labels, which have no click signal of
// their own. Returning true ends the event here; what is not handled goes on to QDialog.
bool frmVociSic::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtEdit && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_PageUp || tasto == Qt::Key_PageDown) {
            CambiaCategoria(tasto == Qt::Key_PageUp ? -1 : 1);
            return true;
        }
        if (tasto == Qt::Key_F2) {
            // ColonnaPercentuale gives the "%" column that belongs to a column, so the two are
            // equal just when the cell is itself in a "%" column. On other columns F2 does
            // nothing, but it is still consumed.
            if (IncidenzeCategorie::ColonnaPercentuale(FGrid1->Col()) == FGrid1->Col())
                IncidenzaCat_Click();
            return true;
        }
    }
    // The type is tested first because the cast to QMouseEvent is valid only for mouse events; &&
    // guarantees that order.
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        for (int k = 0; k < 2; ++k)
            if (oggetto == Label1[k] || oggetto == lbIncidenze[k]) {
                Incidenze_Click(k);
                return true;
            }
        // Unlike F2, a click here also works from an amount column, because IncidenzaCat_Click
        // goes to the matching "%" column by itself.
        if (oggetto == IncidenzaCat || oggetto == lbHelp[0] || oggetto == lbHelp[1]) {
            IncidenzaCat_Click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Asks for the general expenses (k = 0) or the firm's profit (k = 1), starting from the current
// value, and passes the answer to the model. If the input is cancelled or the model reports no
// change, the focus returns to the items and nothing is marked as modified.
void frmVociSic::Incidenze_Click(int k)
{
    const double attuale = ValNumero(k == 0 ? modello_.SpeseGenerali() : modello_.Utile());
    double valore = 0;
    if (!AvviaInput(frmInput01::Numero, attuale, 0, 0,
                    k == 0 ? QStringLiteral("\nINSERIRE IL VALORE PERCENTUALE.\nRelativo alle Spese Generali.")
                           : QStringLiteral("\nINSERIRE IL VALORE PERCENTUALE.\nRelativo all'utile dell'Impresa."),
                    k == 0 ? QStringLiteral("SPESE GENERALI") : QStringLiteral("UTILE IMPRESA"),
                    DestinazioneInput::Nessuna(), QStringLiteral("00.000"), valore)) {
        FuocoVoci();
        return;
    }
    // The cell is remembered before MostraCategoria redraws the table, so that the edit box can be
    // put back where the user was working.
    const int riga = FGrid1->Row();
    const int colonna = FGrid1->Col();
    QString messaggio;
    bool cambiato = false;
    {
        CursoreAttesa attesa;
        // Drawing of the item table is suspended while the model applies the new percentage, and
        // switched on again whether or not the value was accepted.
        FGrid1->SetRedraw(false);
        cambiato = modello_.ImpostaParametro(k, valore, messaggio);
        FGrid1->SetRedraw(true);
    }
    // A message and a change are independent results: the model may give a message and still have
    // changed, so the message is shown before cambiato is tested.
    if (!messaggio.isEmpty())
        Avvisa(this, messaggio);
    if (!cambiato) {
        FuocoVoci();
        return;
    }
    Modificato();
    MostraParametri();
    MostraCategoria();
    ModificaCella(riga, colonna);
}

// Applies one percentage to the whole current category, proposing the value of the selected item
// as a start. The command may start from any cell: the column is first brought to its "%" column.
void frmVociSic::IncidenzaCat_Click()
{
    const int pc = IncidenzeCategorie::ColonnaPercentuale(FGrid1->Col());
    const int i = FGrid1->Row() - 1;
    // A negative pc means that the column has no percentage to assign. The other tests cover the
    // header row, which gives i = -1, and a row beyond the category's items.
    if (pc < 0 || i < 0 || i >= modello_.Voci().size())
        return;
    const QString nome = IncidenzeCategorie::NomeColonna(pc);
    double valore = 0;
    if (!AvviaInput(frmInput01::Numero, ValNumero(modello_.Cella(i, pc)), 0, 0,
                    QStringLiteral("\nINSERIRE IL VALORE PERCENTUALE.\nUtilizzare questa opzione se si vuole "
                                   "assegnare la stessa Incidenza ")
                        + nome
                        + QStringLiteral(" a TUTTE le voci componenti la Categoria corrente.\nFerma restante la "
                                         "possibilità di modificare, poi, singolarmente i valori."),
                    QStringLiteral("Incidenza ") + nome, DestinazioneInput::Nessuna(), QStringLiteral("00.000"),
                    valore)) {
        FuocoVoci();
        return;
    }
    QString messaggio;
    const bool cambiato = modello_.ImpostaIncidenzaCategoria(pc, valore, messaggio);
    if (!messaggio.isEmpty())
        Avvisa(this, messaggio);
    if (cambiato) {
        Modificato();
        // Row and column are read before the redraw and set again after it, so the selection stays
        // on the cell from which the command was given.
        const int riga = FGrid1->Row();
        const int colonna = FGrid1->Col();
        MostraCategoria();
        FGrid1->SetRow(riga);
        FGrid1->SetCol(colonna);
    }
    FuocoVoci();
}

// Column "Iv" is computed and has a text of its own; the other columns that ask for an explanation
// share one text.
void frmVociSic::Spiegazione(int colonna)
{
    MostraMessaggio(this, QMessageBox::Information,
                    colonna == ColonnaVoceSic::Iv ? TestiVociSic::SpiegazioneIv()
                                                  : TestiVociSic::SpiegazioneIncidenze());
    FuocoVoci();
}

// Runs the command of the button with the given index. Closing and saving share the steps that
// hand the data to the editor's grid; "Annulla" asks first; "Stampa" leaves the window open.
void frmVociSic::cmdOK_Click(int indice)
{
    switch (indice) {
    case 0:
    case 2: {
        // The current category and the parameters are stored before anything else, because the
        // editor saves from its own grid: calling salvaGruppo first would leave the latest edits
        // out of the file.
        modello_.SalvaCategoriaSic();
        modello_.ScriveParametri();
        // "Chiude" ends here with the data in the editor's grid; salvaGruppo is not called, so
        // writing the file is left to the editor.
        if (indice == 0) {
            accept();
            return;
        }
        ImpostaBarraPulsanti(this, BarraPulsanti::Invariato);
        if (contesto_.salvaGruppo && !contesto_.salvaGruppo())
            Modificato(); // the file was not written: the changes are still to be saved
        FuocoVoci();
        return;
    }
    case 1:
        if (ChiedeConferma(this, MessaggiEditoreGruppi::ConfermaAnnulla)) {
            // The base class is named on purpose. Calling reject() would enter the override below,
            // which comes back to this case and would ask for confirmation again.
            QDialog::reject();
            return;
        }
        FuocoVoci();
        return;
    case 3: {
        Messaggi messaggi;
        QString temporaneo;
        bool scritto = false;
        // The context may carry no datiLavoro, as in Esempio; the print then works with default
        // data instead of calling an empty std::function, which would throw.
        const DatiLavoroDocumenti dati = contesto_.datiLavoro ? contesto_.datiLavoro() : DatiLavoroDocumenti();
        {
            CursoreAttesa attesa;
            scritto = StampaIncidenzeManodopera(modello_, dati, temporaneo, messaggi);
        }
        MostraMessaggi(this, messaggi);
        MostraCategoria();
        FuocoVoci();
        // The document is offered only when it was written. It exists first as a temporary file,
        // and the proposed final name comes from the bill's path.
        if (scritto)
            OffreDocumento(this, temporaneo, PercorsoDefinitivo(NomeIncidenzeManodopera(contesto_.percorsoComputo)));
        return;
    }
    default: return;
    }
}

// Qt calls this for Escape and for the window's close button, so both follow the rules of the
// buttons. Without changes the index is 0, which still stores the category and the parameters and
// closes with accept().
void frmVociSic::reject()
{
    // Escape: "Annulla" with changes to lose, "Chiude" without.
    cmdOK_Click(Modificata() ? 1 : 0);
}

// After any of the three aids the focus goes back to the item table, so typing can continue in the
// cell.
void frmVociSic::cmdHelp_Click(int indice)
{
    if (indice == 0)
        MostraTabelleMateriali(this);
    else if (indice == 1)
        ChiamaCalcolatrice();
    else
        ImpostaHelp(TestiVociSic::Aiuto(), frmSoloHelp::OkStampa, 0, 0, QString(), true, 0, this);
    FuocoVoci();
}

// ---------------------------------------------------------------------------------------------

QString TestiVociSic::Aiuto()
{
    // The paragraphs are joined by single line breaks; the empty string among them leaves a blank
    // line before the worked example.
    const QStringList paragrafi{
        QStringLiteral(
            "Riflettendo su come la Regione Lombardia ha formulato le sue \"Linee Guida\" per la valutazione "
            "percentuale degli Oneri di Sicurezza, ho ritenuto non corretto il metodo offerto e consigliato "
            "dall'Autorità di Vigilanza per il calcolo dell'incidenza della Mano d'Opera, in quanto questo presume che "
            "ogni singola voce del computo metrico concorra (in %) in egual misura nella formazione del costo di "
            "sicurezza e che, quindi, in egual misura venga stralciato per la determinazione del costo della Mano "
            "d'Opera."),
        QStringLiteral("Ciò non può essere vero in quanto a determinare il costo di sicurezza non sono le singole "
                       "voci, ma (e le citate Linee Guida lo confermano) lavorazioni più complesse di cui le singole "
                       "voci sono componenti."),
        QStringLiteral("E di fatti le linee guida della Regione Lombardia NON contengono, ad esempio, la voce "
                       "Calcestruzzo, ma Lavorazioni Complesse tipo   \"OPERE DI CARPENTERIA IN LEGNO PER C.A. IN "
                       "QUOTA\"   ecc..."),
        QStringLiteral("Quindi, se indica Categorie e non Singole Voci di Computo, vuol dire che occorre prima di "
                       "tutto prendere in considerazione intere categorie di lavoro e associare ad ognuna di esse le "
                       "voci che si ritiene la compongono."),
        QStringLiteral("Dopo di che si può procedere assegnando a queste ultime incidenze non necessariamente uguali "
                       "a quella della categoria, ma sulla base di quanto queste effettivamente incidono sulla "
                       "determinazione del costo complessivo della Sicurezza per quella Categoria."),
        QStringLiteral(
            "Tale valore è riportato nella colonna \"Iv\" (Incidenza Voci), è di Solo Lettura e serve a dare "
            "un'idea del contributo che la Voce dà in funzione del suo Importo e dell'incidenza che di volta in volta "
            "si assegna alla sicurezza. Per variarlo occorre modificare l'incidenza sicurezza, fermo restante che il "
            "risultato finale dovrà essere non dissimile dall'Incidenza fissata per la categoria."),
        QString(),
        QStringLiteral("Ipotizziamo, ad esempio, che la categoria considerata possa comprendere le seguenti singole "
                       "voci di computo:"),
        QStringLiteral("Casseformi, Armatura metallica e Calcestruzzo,"),
        QStringLiteral(
            "sicuramente non è corretto applicare le incidenze pecentuali genericamente assegnate ad ognuna di esse, "
            "perché tale voce può comparire più volte in un Computo Metrico come componente di lavorazioni che "
            "incidono sulla sicurezza con una diversa percentuale, nè può essere corretto assegnare a ciascuna di "
            "esse il 4.0% della categoria perché, in linea di massima, non può essere vero che i componenti di una "
            "lavorazione possano avere, a loro volta, una eguale incidenza sulla formazione dell'indice di sicurezza "
            "consigliato."),
        QStringLiteral(
            "Ad esempio, nel caso specifico, emblematico, sembra giusto ritenere che ad incidere notevolmente sulla "
            "sicurezza sia soprattutto la realizzazione delle casseformi, mentre le altre due dovrebbero incidere in "
            "misura notevolmente inferiore in quanto nella fase della posa in opera dell'armatura e del getto del "
            "calcestruzzo, le opere provvisionali per la sicurezza risultano già in essere nella loro quasi totalità. "
            "E ciò risulta ancora più evidente se accade che siano tre imprese diverse ad eseguire le tre lavorazioni "
            "indicate."),
        QStringLiteral("La presente procedura tiene conto di quanto sopra e consente una gestione dei parametri in "
                       "gioco in modo estremamente semplice, consentendo finanche la visualizzazione delle Tabelle di "
                       "cui al D.M. 11 dicembre 1978 per potersi regolare di conseguenza."),
        QStringLiteral("Di volta in volta che si digitano i valori di cui sopra vengono aggiornati, in tempo reale, "
                       "Incidenza della Mano d'Opera e relativo Importo, e l'utente dovrà solo controllare che tale "
                       "Importo non sia colorato in ROSSO, a significare che sono stati digitati per Materiali e/o "
                       "Trasporti valori esuberanti."),
        QStringLiteral("Ottenuti i risultati desiderati si potrà inviare alla STAMPA che, come al solito, produrrà un "
                       "documento gestito dal programma di VideoScrittura utilizzato completo di tutti i dati "
                       "necessari ed altri ancora.")};
    return QStringLiteral("CALCOLO INCIDENZA SICUREZZA E MANODOPERA\n\n") + paragrafi.join(QLatin1Char('\n'));
}

QString TestiVociSic::SpiegazioneIv()
{
    return QStringLiteral(
        "La Colonna \"Iv\" rappresenta l'Incidenza percentuale della Voce di computo rispetto all'importo Sicurezza "
        "della Categoria cui appartiene.\nPer modificarla occorre variare l'incidenza sicurezza.\nTale ultima non "
        "deve essere necessariamente uguale a quella della categoria di appartenenza, ma deve riflette l'effettiva "
        "incidenza di ogni singola voce di computo sulla determinazione del costo di sicurezza della stessa "
        "categoria.\nE' opportuno, tuttavia, controllare che, dopo aver modificato l'incidenza sicurezza di ogni "
        "voce di computo,  il risultato finale non sia dissimile dall'Incidenza fissata per la categoria. Il "
        "controllo va effettuato con il valore percentuale (colonna rossa) del primo rigo della griglia sotto");
}

// The last sentence of this text describes the F2 test in eventFilter, so the two must change
// together.
QString TestiVociSic::SpiegazioneIncidenze()
{
    return QStringLiteral(
        "Materiali, Tarsporti e Sicurezza possono essere assegnati sia in % che come importo.\nLa percentuale si "
        "riferisce, sempre, all'importo della singola voce di computo al netto delle spese generali e dell'utile "
        "dell'impresa.\n\nUtilizzare il tasto funzione \"F2\" per assegnare una percentuale unica per tutte le voci "
        "della categoria. La funzione è disponibile solo solo se è attiva una qualsiasi cella della colonna \"%\" .");
}

// ---------------------------------------------------------------------------------------------

void MostraVociSic(frmCrono1& editore)
{
    // The context points into the editor and the save callback holds a reference to it. This is
    // sound because the window is a local object, gone before this function returns, while the
    // editor belongs to the caller.
    ContestoVociSic c;
    c.griglia = &editore.Categorie();
    c.valuta = editore.Computo().valuta;
    // The first two rows of the editor's grid are not categories: row 2 is category 0 and row 4 is
    // category 2. Rows 0 and 1 give a negative number, which Attiva brings back to 0.
    c.categoria = editore.Griglia() ? editore.Griglia()->Row() - 2 : 0;
    c.percorsoComputo = editore.Computo().percorso;
    c.salvaGruppo = [&editore] { return editore.cmdOK_Click(2); };
    // The callback gets its own copy of the path, since c is moved into the window below.
    const QString percorso = c.percorsoComputo;
    c.datiLavoro = [percorso] { return DatiLavoroDelComputo(percorso); };
    frmVociSic finestra(std::move(c), &editore);
    EseguiDialogo(finestra);
}

// Builds a grid with three categories and a window that owns it, then fills in some incidences.
// The caller receives a window created with new and not yet shown.
frmVociSic* frmVociSic::Esempio()
{
    auto griglia = std::make_unique<GrigliaCategorie>();
    GrigliaRaggruppamento g;
    // This blank row takes index 1, so the first category lands on row 2, the same offset that
    // MostraVociSic subtracts.
    g.AggiungeRiga();
    const QChar c1 = Segno::Separatore1;
    // Writes one item as six fields: two numbers, article, amount, text, and the article again
    // without blanks. Separatore1 stands between the fields and Separatore2 closes the record, so
    // records can simply be appended to one another.
    auto record = [c1](int n, int k, const char* articolo, const char* importo, const char* testo) {
        const QString a = QString::fromUtf8(articolo);
        return QStringList{QString::number(n),           QString::number(k),       a,
                           QString::fromLatin1(importo), QString::fromUtf8(testo), QString(a).remove(QLatin1Char(' '))}
                   .join(c1)
            + Segno::Separatore2;
    };
    g.AggiungeRiga(QStringLiteral("4.00") + c1 + QStringLiteral("Scavi e rinterri"));
    // The category's amount must equal the sum of its items: 12650 + 3795 + 2530 = 18975. The
    // second category follows the same rule with 6325 + 8855 + 16445 = 31625.
    g.ImpostaCella(2, ColonnaGruppo::Importi, QStringLiteral("18.975,00"));
    g.ImpostaCella(2, ColonnaGruppo::Articoli,
                   record(1, 1, "E.01.010", "12650.00", "Scavo di sbancamento eseguito con mezzi meccanici")
                       + record(2, 1, "E.01.040", "3795.00", "Scavo a sezione obbligata")
                       + record(5, 1, "E.02.010", "2530.00", "Rinterro con materiale di risulta"));
    g.AggiungeRiga(QStringLiteral("6.50") + c1 + QStringLiteral("Opere in cemento armato"));
    g.ImpostaCella(3, ColonnaGruppo::Importi, QStringLiteral("31.625,00"));
    g.ImpostaCella(3, ColonnaGruppo::Articoli,
                   record(8, 2, "E.03.010", "6325.00", "Casseformi per getti in calcestruzzo")
                       + record(9, 2, "E.03.020", "8855.00", "Acciaio in barre per armature")
                       + record(10, 2, "E.03.030", "16445.00", "Calcestruzzo per strutture in elevazione"));
    g.AggiungeRiga(QStringLiteral("3.00") + c1 + QStringLiteral("Murature e tramezzi"));
    g.ImpostaCella(4, ColonnaGruppo::Importi, QStringLiteral("5.060,00"));
    g.ImpostaCella(4, ColonnaGruppo::Articoli, record(14, 3, "E.05.010", "5060.00", "Muratura in blocchi"));
    g.AggiungeRiga();
    griglia->modo = QString(Modo::Sic);
    griglia->Carica(g);
    ContestoVociSic c;
    c.griglia = griglia.get();
    c.categoria = 1;
    auto* f = new frmVociSic(std::move(c));
    // Ownership passes to the window after its construction. Moving a unique_ptr does not move the
    // object, so the plain pointer already in the context stays valid.
    f->propria_ = std::move(griglia);
    // Some incidences typed, as a user would.
    IncidenzeCategorie& m = f->Modello();
    // The same order as in Attiva and EntraCategoria: recompute, then enter. The calls below act
    // on the category entered here, whose three items have indices 0 to 2.
    m.RicalcolaCategorieSic();
    m.Entra(1);
    QString messaggio;
    m.RegistraCellaSic(0, ColonnaVoceSic::MaterialiPerc, 30, messaggio);
    m.RegistraCellaSic(0, ColonnaVoceSic::SicurezzaPerc, 12, messaggio);
    m.RegistraCellaSic(1, ColonnaVoceSic::MaterialiPerc, 45, messaggio);
    m.RegistraCellaSic(1, ColonnaVoceSic::TrasportiPerc, 5, messaggio);
    m.RegistraCellaSic(1, ColonnaVoceSic::SicurezzaPerc, 4, messaggio);
    m.RegistraCellaSic(2, ColonnaVoceSic::MaterialiPerc, 55, messaggio);
    m.RegistraCellaSic(2, ColonnaVoceSic::TrasportiPerc, 8, messaggio);
    m.RegistraCellaSic(2, ColonnaVoceSic::SicurezzaPerc, 5, messaggio);
    // Stores the typed values as cmdOK_Click does, so they are in the grid before the window is
    // activated.
    m.SalvaCategoriaSic();
    return f;
}

namespace {
// The constant exists for its initializer, which registers the sample window under its name when
// the program starts.
[[maybe_unused]] const bool registrata_frmVociSic =
    RegistraFinestra(QStringLiteral("frmVociSic"), []() -> QWidget* { return frmVociSic::Esempio(); });
} // namespace
