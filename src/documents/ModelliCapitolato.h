#pragma once
// The templates of the Capitolato Speciale d'Appalto and the table of its rows. A template is
// a whole RTF document under the program folder's "Capitolato" whose variable places are
// fields between two "¥"; its fields become the rows the user fills (plain fields), the
// program fills (special fields), or that offer alternative texts read from files of the
// title folder (groups, each alternative with the sub-fields of its text). A user copy of the
// template may add fields of its own. Headless: messages come back in Messaggi.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Capitolato {
inline const QString Cartella = QStringLiteral("Capitolato");
inline const QString CartellaTitolo = QStringLiteral("01_TITOLO I - PARTE AMMINISTRATIVA");
inline const QString CartellaCopiaUtente = QStringLiteral("CopiaUtente");
inline const QString NomeModello = QStringLiteral("00_CAPITOLATO COMPLETO.rtf");
inline const QString FileCategorieSOA = QStringLiteral("CategorieSOA");
inline const QString FileGuida = QStringLiteral("Guida");
inline const QString CampoOggetto = QStringLiteral("oggetto dell'appalto");
inline const QString CampoElaborati = QStringLiteral("elaborati di progetto");
inline const QString CampoTotale = QStringLiteral("importo complessivo dell'appalto");
inline const QString CampoSicurezza = QStringLiteral("oneri della sicurezza non soggetti a ribasso");
inline const QString CampoManodopera = QStringLiteral("costo della mano d'opera non soggetto a ribasso");
inline const QString CampoRibassabile = QStringLiteral("importo dei lavori soggetti a ribasso");
inline const QString CampoLavorazioni = QStringLiteral("lista delle lavorazioni omogenee");
inline const QString CampoCategorie = QStringLiteral("lista delle categorie generali");
inline const QString AltMisura = QStringLiteral("contratto stipulato a misura");
inline const QString AltCorpo = QStringLiteral("contratto stipulato a corpo");
inline const QString AltMisuraCorpo = QStringLiteral("contratto stipulato a misura e a corpo");
inline const QString AltRibassoSotto = QStringLiteral("con ribasso unico percentuale e contratto sotto soglia");
inline const QString AltRibassoSopra = QStringLiteral("con ribasso unico percentuale e contratto sopra soglia");
inline const QString AltPrezziSotto = QStringLiteral("con offerta a prezzi unitari e contratto sotto soglia");
inline const QString AltPrezziSopra = QStringLiteral("con offerta a prezzi unitari e contratto sopra soglia");
// The contract threshold of the tender alternatives, in the work's currency.
inline constexpr double SogliaContratto = 5000000;
} // namespace Capitolato

// The fourteen names whose values the program supplies, in their order.
const QStringList& CampiSpeciali();
// A row name (lower case, its Chr(160) removed by the caller) is special only when it is one
// of those names exactly: a piece of a special name is an ordinary field.
bool CampoSpeciale(const QString& nome);

// The drawings row's column 4: "Elaborati di Progetto", 80 Chr(160), "clic qui per INPUT".
QString TestoElaborati();

// A template's fields (each with its two marks, cleaned of RTF control words), the template
// text rewritten with the cleaned fields. aperto tells whether a "¥" was left without its
// closing mark (the scan ended there).
struct CampiModello {
    QStringList campi;
    QString nomeOggetto; // the subject field's name as written ("" when the template has none)
    bool campoAperto = false;
};
CampiModello EstraeCampiModello(QString& testo);
// One field's text between its marks (marks included) cleaned of RTF.
QString PulisceCampo(QString campo);

enum class TipoRigaCapitolato { Vuota, Titolo, Campo, Gruppo, Alternativa, Sottocampo, Elaborati, CopiaUtente };

struct RigaCapitolato {
    QString c[7];
    TipoRigaCapitolato tipo = TipoRigaCapitolato::Vuota;
    bool nascosta = false;    // height 0
    bool daCompilare = false; // takes typed values: columns 4 onward yellow, black bold text
};

// GrigliaCapitolato: row 0 is an unused row, as in the grid that has no fixed row.
class GrigliaCapitolato {
public:
    GrigliaCapitolato() { Svuota(); }
    void Svuota();
    int Righe() const { return int(righe.size()); }
    RigaCapitolato& operator[](int r) { return righe[r]; }
    const RigaCapitolato& operator[](int r) const { return righe[r]; }
    int Aggiunge(TipoRigaCapitolato tipo);
    void Inserisce(int r, TipoRigaCapitolato tipo);
    // Column 4 in lower case, trimmed, cut before its first Chr(160).
    QString Nome(int r) const;
    // Column 1 as a group number (0 when it is not one).
    int NumeroGruppo(int r) const;

    QList<RigaCapitolato> righe;
};

// What the automatic choices and the amount alternative read of the work.
struct ImportiContratto {
    double misura = 0;
    double corpo = 0;
    bool offertaPrezziUnitari = false;
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
};

// The store of the templates: the folders under "Capitolato", the rows they give, the
// default and user template texts.
class ModelliCapitolato {
public:
    // cartella: the program folder's "Capitolato".
    explicit ModelliCapitolato(QString cartella);

    // The title folders in name order (their names).
    QStringList CartelleTitolo() const;
    // The title of a title folder's name.
    static QString TitoloCartella(const QString& nome);

    // Builds the table: a title row per title folder, then the rows of the default template.
    void Carica(GrigliaCapitolato& griglia, Messaggi& messaggi);
    // The user copy: its extra rows inserted; whether it is available.
    bool CaricaCopiaUtente(GrigliaCapitolato& griglia, Messaggi& messaggi);
    // Copies the default template into "CopiaUtente"; an existing copy is first kept aside
    // (its name with ".bak"). The path written, "" on failure (messaggi says why).
    QString CreaCopiaUtente(Messaggi& messaggi) const;

    QString PercorsoModello() const;
    QString PercorsoCopiaUtente() const;
    QString PercorsoCartellaTitolo() const;

    QString cartella;
    QStringList modelliDefault; // cleaned template text of each title row
    QStringList modelliUtente;
    QString nomeOggetto = QStringLiteral("Oggetto dell'appalto");
    QList<int> righeCopiaUtente;
    bool campiAperti = false; // a template held a field without its closing mark
};

// Makes the alternative of row p the chosen one of its group (its sub-field rows shown, the
// previous choice's hidden) and puts its text into the group row; the amounts alternative
// gets the three amounts in place of its markers.
void ScegliAlternativa(GrigliaCapitolato& griglia, int p, const ImportiContratto& importi, Messaggi& messaggi);
// The contract and tender alternatives the amounts and the tender type call for.
void ScegliAlternativeContratto(GrigliaCapitolato& griglia, const ImportiContratto& importi, Messaggi& messaggi);
// The first group row without a chosen alternative (0: every group has one).
int GruppoSenzaScelta(const GrigliaCapitolato& griglia);
// The message that stops the print for that group.
QString MessaggioGruppoSenzaScelta(const GrigliaCapitolato& griglia, int gruppo);
// Shows or hides the user-copy rows.
void MostraRigheCopiaUtente(GrigliaCapitolato& griglia, const QList<int>& righe, bool utente);
