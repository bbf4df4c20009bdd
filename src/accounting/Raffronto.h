#pragma once
// "Raffronto tra Computi": two bills of one work set side by side, article by article. Each
// side is a bill read on its own (a progress statement stands for SAL_01 up to it, summed), its
// items gathered per chapter and over the whole bill; chapters of equal heading are compared
// with each other. Three tables of 12 columns come out of it: per chapter, whole bill and the
// short view of the per-chapter one, with quantity and amount differences and the change of the
// quantity in per cent. Headless: the window shows and prints what is built here. Reading the
// bills leaves the open bills and the program-wide values as they were.

#include "core/Messaggi.h"
#include "core/StatoProgramma.h"

#include <QList>
#include <QString>
#include <array>

// The 12 columns of the three tables.
namespace ColonneRaffronto {
inline constexpr int Numero = 12;
enum : int {
    Articolo = 0,
    Testo,
    Unita,
    Prezzo1,
    Quantita1,
    Importo1,
    Prezzo2,
    Quantita2,
    Importo2,
    DifQuantita,
    DifImporto,
    Percentuale,
};
// Alignment sign and caption of each column ("<" left, ">" right, "^" centred), blanks kept.
inline const QString Formato =
    QStringLiteral("<Articolo|<Testo dell'Articolo|>Un.Mis.|>P.Unitario|>Quantità|>Importo   "
                   "|>P.Unitario|>Quantità|>Importo   |>Dif Quantità |>Dif Importo  |^%       ");
// Base widths in twips; column 1 takes the rest, column 11 what its caption needs.
inline constexpr int Larghezze[Numero] = {1000, 0, 900, 1000, 1200, 1200, 1000, 1200, 1200, 1200, 1200, 700};
} // namespace ColonneRaffronto

namespace TestiRaffronto {
inline const QString Titolo = QStringLiteral("Raffronto tra Computi");
inline const QString TitoloCapitoli = QStringLiteral("Raffronto tra Computi <<< PER CAPITOLI >>>");
inline const QString TitoloComplessivo = QStringLiteral("Raffronto tra Computi <<< COMPLESSIVO >>>");
inline const QString VediComplessivo = QStringLiteral("Visualizza Raffronto Complessivo");
inline const QString VediCapitoli = QStringLiteral("Visualizza Raffronto per Capitoli");
// EtichettaTotali.
inline const QString EtichettaTotali = QStringLiteral("T O T A L I") + QChar(0xA0);
inline const QString Complessivi = QStringLiteral("  C O M P L E S S I V I");
inline const QString Sommano = QStringLiteral("S O M M A N O  Positivi") + QChar(0xA0) + QStringLiteral("/ Negativi");
inline const QString Lordi = QStringLiteral("Importi Lordi");
inline const QString Netti = QStringLiteral("Importi Netti");
inline const QString ApplicaProgetto = QStringLiteral("Applica anche ai Computi di Progetto");
inline const QString Completo = QStringLiteral("Completo");
inline const QString Sintetico = QStringLiteral("Sintetico");
inline const QString Annulla = QStringLiteral("&Annulla");
inline const QString Stampa = QStringLiteral("S&Tampa");
// The side of a progress statement whose chain has a gap.
QString SalMancante(int numero);
// The help box: the two paths, then the notes on the comparison.
QString Aiuto(const QString& percorso1, const QString& percorso2);
} // namespace TestiRaffronto

// What the comparison keeps of one side (a column of DatiLatiRaffronto).
struct LatoRaffronto {
    QString formatoQuantita = QStringLiteral("0.00"); // FormatoQuantita of the side's bill
    QString percorso;                                 // the bill as chosen
    QString ribasso;                                  // dglRibasso: signed, "-" for a rebate
    QString lavori;                                   // works amount, "." decimal
    QString sicurezza;                                // safety amount, "." decimal; "" for a project
    QString etichetta;                                // TxtRaffronto: at most 35 characters
    bool progetto = false;                            // TipoComputo "progetto"
};
using DatiLatiRaffronto = std::array<LatoRaffronto, 2>;

// VoceRaffronto: one article of one side, its key and six fields; lato is the side marker.
struct VoceRaffronto {
    QString chiave;   // code without blanks, code 1, price list, code 2
    QString codice;   // new-price number, else article code
    QString testo;    // short text, else text; line breaks as two blanks; at most 500 characters
    QString unita;    // "um" as stored
    QString prezzo;   // "prz" as stored
    QString quantita; // "qt" as stored (summed: the side's quantity format)
    QString importo;  // "tp" plus the item's extra amount, currency decimals, "." decimal
    int lato = 0;     // 0 side 1, 1 side 2
};

// A chapter of one side: its heading (TestataRaffronto) and its articles.
struct CapitoloRaffronto {
    QString parte;  // part text of a lump-sum chapter, else ""
    QString titolo; // the title with an empty group and sub-group taken away
    QList<VoceRaffronto> voci;
    // TestataRaffronto: part text, code 160, code 1, title.
    QString Testata() const;
};

enum class TipoRigoRaffronto {
    Testata,           // a chapter heading (per chapter only), light cyan
    Articolo,          // one article with the values of one or both sides
    Totale,            // EtichettaTotali: closes a chapter or the whole bill
    Sommano,           // "S O M M A N O  Positivi / Negativi", its label only
    TotaleComplessivo, // per chapter only: EtichettaTotali + "  C O M P L E S S I V I"
};

struct RigoRaffronto {
    TipoRigoRaffronto tipo = TipoRigoRaffronto::Articolo;
    std::array<QString, ColonneRaffronto::Numero> celle;
    // ImportiLordiRaffronto: columns 5 and 8 as they stood when the differences were computed.
    std::array<QString, 2> lordi;
    bool differenzeEvidenziate = false; // columns 9 and 10 in light yellow
};
using GrigliaRaffronto = QList<RigoRaffronto>; // the caption row is the view's header

struct SceltaImporti {
    bool netti = false;           // Option1(1) "Importi Netti"
    bool applicaProgetto = false; // Check1
};

class Raffronto {
public:
    DatiLatiRaffronto lati;
    TipoGara gara = TipoGara::RibassoNullo;
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    GrigliaRaffronto capitoli;    // FGrid1
    GrigliaRaffronto complessivo; // FGrid2
    GrigliaRaffronto sintetico;   // FGrid3, built on first use

    // ImportoNettoRaffronto: a gross amount text of side lato ("." decimal) as shown, gross or
    // net of the contract rebate with the safety share kept out of it; "" stays "".
    QString ImportoNettoRaffronto(int lato, const QString& importo, const SceltaImporti& scelta) const;
    // CalcolaTotaliRaffronto: amounts shown, amount differences and every total of both tables
    // rebuilt from the kept gross amounts; the short view follows when it was built.
    void CalcolaTotaliRaffronto(const SceltaImporti& scelta);
    // RiempieRaffrontoSintetico: one row per chapter (its total), the closing rows.
    void RiempieRaffrontoSintetico();

    // Which of the amount choices the window offers: the net/gross pair only under a
    // maximum-rebate tender; the check only when the two bills are of different kinds.
    bool OpzioniVisibili() const;
    bool ControlloVisibile() const;
    // The choice the window opens with.
    SceltaImporti SceltaIniziale() const;
};

struct EsitoRaffronto {
    bool valido = false;
    Raffronto raffronto;
    Messaggi messaggi; // in order, for the caller to show
};

// CaricaListeRaffronto: both sides read and compared. Refused, with the message, when a path
// is missing, the bills belong to different works, a side cannot be read or a statement of its
// chain is missing.
EsitoRaffronto CaricaListeRaffronto(const QString& percorso1, const QString& percorso2,
                                    const QString& etichetta1 = QStringLiteral("Progetto"),
                                    const QString& etichetta2 = QStringLiteral("Variante"));

// The pieces, for the tests.
// TestataRaffronto of a stored chapter header.
CapitoloRaffronto TestataRaffrontoDaCapitolo(const QString& testata);
// The items of a side (several bills for a statement) merged into one list per heading.
void UnisceCapitoliLato(QList<CapitoloRaffronto>& capitoli);
// Adjacent entries of the same article of one side summed (the list sorted).
void UnisceDoppioni(QList<VoceRaffronto>& voci, const QString& formatoQuantita, const QString& formatoImporti);
// Sorts entries in ascending order of their text, letter case ignored; side 1 first on a tie.
void OrdinaVociRaffronto(QList<VoceRaffronto>& voci);
// UnisceDoppioniCapitoli: the entries of each chapter list sorted and merged;
// UnisceDoppioniComplessivo: the same for a whole-bill list.
void UnisceDoppioniCapitoli(QList<CapitoloRaffronto>& capitoli, const QString& formatoQuantita,
                            const QString& formatoImporti);
void UnisceDoppioniComplessivo(QList<VoceRaffronto>& voci, const QString& formatoQuantita,
                               const QString& formatoImporti);
// RiempieRaffrontoCapitoli: the per-chapter table from the merged chapter lists of both sides
// (side 2's matched chapters are emptied into side 1's); RiempieRaffrontoComplessivo: the
// whole-bill table from the merged whole-bill lists. Both with their differences.
void RiempieRaffrontoCapitoli(Raffronto& r, QList<CapitoloRaffronto>& capitoli1, QList<CapitoloRaffronto>& capitoli2);
void RiempieRaffrontoComplessivo(Raffronto& r, QList<VoceRaffronto> tutte1, const QList<VoceRaffronto>& tutte2);
// Both tables from the sides' chapter lists (each side's chapters with one heading joined).
void RiempieRaffronto(Raffronto& r, QList<CapitoloRaffronto> capitoli1, QList<CapitoloRaffronto> capitoli2);
// Quantity difference and percentage of one article row (columns 9 and 11).
void DifferenzeQuantita(const QString& q1, const QString& q2, const QString& formato, QString& differenza,
                        QString& percentuale);

// TestoPerStampa: an article text shortened for the print: cleaned of line breaks at both ends;
// from 170 characters, its head to about character 80, " ... " (code 160 around) and its tail.
QString TestoPerStampa(const QString& testo);
