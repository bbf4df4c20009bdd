#pragma once
// The economic summary as it outlives its window: its row (RigoQuadro), the bill's companion
// "_Qdr", the option descriptors of that file's line 3, the schemes a new summary takes its
// section B from, and the options text the bill keeps in its header line 4.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The ten cells of a row, in the order they are stored and shown.
namespace CellaQuadro {
constexpr int Numero = 0; // row number and marker
constexpr int Lettera = 1;
constexpr int Sotto = 2; // sub-chapter number
constexpr int Voce = 3;  // item number
constexpr int Descrizione = 4;
constexpr int Percentuale = 5; // "2.500"
constexpr int Riferimento = 6; // row number the percentage applies to
constexpr int Importo = 7;
constexpr int TotaleSotto = 8;
constexpr int TotaleCapitolo = 9;
constexpr int Celle = 10;
} // namespace CellaQuadro

struct RigoQuadro {
    std::array<QString, CellaQuadro::Celle> celle;

    QString& operator[](int cella) { return celle[size_t(cella)]; }
    const QString& operator[](int cella) const { return celle[size_t(cella)]; }
    bool operator==(const RigoQuadro&) const = default;

    bool HaLettera() const { return !celle[CellaQuadro::Lettera].isEmpty(); }
    bool HaSotto() const { return !celle[CellaQuadro::Sotto].isEmpty(); }
    bool HaVoce() const { return !celle[CellaQuadro::Voce].isEmpty(); }
    // A row with neither letter nor sub-chapter nor item number.
    bool RigoTesto() const { return !HaLettera() && !HaSotto() && !HaVoce(); }
    // Loaded by the program ("*" after its number) / a fixed row of the works ("**").
    bool Base() const { return celle[CellaQuadro::Numero].contains(QLatin1Char('*')); }
    bool Fisso() const { return celle[CellaQuadro::Numero].contains(QLatin1String("**")); }
    // The number in cell 0 (0 when none).
    int Numero() const;
    // Cell 0 numbered n, its marker kept.
    void Rinumera(int numero);

    // The stored line: each cell without blanks around it, joined by Tab.
    QString Linea() const;
    // A stored line; missing cells are empty, cells beyond the tenth are joined to the tenth.
    static RigoQuadro DaLinea(const QString& linea);
};

// Path of the summary file of a bill (its path without the read-only mark); with no bill
// ("") the stand-alone summary "Gruppi/Autonomo_Qdr" of the program folder.
QString PercorsoFileQuadro(const QString& percorsoComputo);

// The summary file as stored.
struct FileQuadro {
    bool conTesta = false;   // line 1 begins with code 1
    QString importoProgetto; // the rest of line 1, as shown ("" none)
    QString sicurezza;       // line 2: the two amounts without increments, as shown
    QString manodopera;
    QString descrittoreSicurezza; // line 3
    QString descrittoreManodopera;
    QList<RigoQuadro> righi;
    // The rows of the layout that had a chapter for the safety amounts were dropped and the
    // later chapters moved up a letter.
    bool vecchioSchema = false;
};

enum class EsitoFileQuadro {
    Letto,
    Mancante,
    Danneggiato, // ends before its first row: the message of the damaged summary
    Illeggibile, // could not be read: the reason in Italian
};

// Reads a summary file: "contensiosi" mended, the older layout with a safety chapter turned
// into the present one. A file that does not begin with code 1 is rows only.
EsitoFileQuadro LeggeFileQuadro(const QString& percorso, FileQuadro& file, Messaggi& messaggi);
// The lines written for a summary; and the atomic write of them.
QStringList RigheFileQuadro(const FileQuadro& file);
bool ScriveFileQuadro(const QString& percorso, const FileQuadro& file, Messaggi& messaggi);
QString MessaggioQuadroDanneggiato();

// Option descriptors of line 3. The safety option text ("Opzione 2", "Opzione 4 (2+3)",
// "5.00% sui Lavori") is stored as "Opzione/2", "Opzione/(2+3)4" or as it is; the labour
// text as it is.
QString DescrittoreSicurezza(const QString& testoOpzione);
// The option text a descriptor is read back as, and the option it marks: the option's digit,
// 6 for a percentage, 0 for none.
QString TestoDaDescrittore(const QString& descrittore, int* opzione = nullptr);
// The option texts a header line 4 stands for, when no summary file tells them: "Opzione n"
// for an option code "/n", the percentage "% sui Lavori", "Opzione 4 (2+3)" for the sum;
// "Opzione 5" when the line names no option.
void TestiOpzioniDaTestata(const QString& rigaQuattro, QString& sicurezza, QString& manodopera);

// One part of TestoOpzioniSicurezza: the amount (a number text) "*/" and the option digit,
// or "*", the percentage and "%". From an option text (the digit before " (") or from a
// descriptor (its last character).
QString ParteOpzioneDaTesto(const QString& testoOpzione, const QString& importo);
QString ParteOpzioneDaDescrittore(const QString& descrittore, const QString& importo);
// An amount as a number text of header line 4 (display form through CompattaLire).
QString NumeroOneri(double importo, const QString& valuta, int decimali);

// The two amounts without increments of the totals panels (safety, labour).
struct OneriComputo {
    double sicurezza = 0;
    double manodopera = 0;
};

// TestoOpzioniSicurezza of the summary file at percorso ("" = the current bill's): "$" for
// the recovery copy ("…/Backup_Qdr"), "*" without a file, else the two parts joined by "^".
// sicurezza and manodopera get the amounts as number texts, and UltimaSicurezza and
// UltimaManodopera their values: those of the file while SalvataggioQuadro is set (and when
// pannelli is empty), otherwise those pannelli gives.
QString LeggeSicurezzaQuadro(QString& sicurezza, QString& manodopera, const QString& percorso = QString(),
                             const std::function<OneriComputo()>& pannelli = {});

// Schemes of section B (SchemaQuadro) in the program's "Gruppi" folder.
QString CartellaGruppiQuadro();
QString PercorsoSchemaPredefinito();
// The default scheme is removed when it still holds the old misspelling "contensiosi", so
// that it is written anew when next needed.
void PulisceSchemaPredefinito();
// The lines of a scheme ("contensiosi" mended); the default one is written first when missing.
bool LeggeSchemaQuadro(const QString& percorso, QStringList& righe, Messaggi& messaggi);
// A scheme line as a base row numbered numero. A line beginning with "*" is a chapter row:
// it takes the letter given.
RigoQuadro RigoDaSchema(const QString& linea, int numero, const QString& lettera = QString());
// The lines of a user scheme for the rows of a (previewed) table: from the row after chapter
// "B", the rows with a letter, sub-chapter or item number, the rounding row left out.
QStringList RigheSchemaUtente(const QList<RigoQuadro>& righi);

// User schemes "QuadroUtente" NN "(" note ").Txt", NN from "01" to "99".
struct QuadroUtente {
    int numero = 0;
    QString nome; // file name
};
QList<QuadroUtente> ElencoQuadriUtente();
// The first number without a scheme; 0 when all 99 exist.
int NumeroQuadroLibero();
// The file name of a new scheme; "" when the note cannot stand in a file name.
QString NomeQuadroUtente(int numero, const QString& nota);
