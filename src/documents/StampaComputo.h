#pragma once
// The bill of quantities and the measurement book, paginated by the writer itself: it adds
// up the height of what it writes, ends every page with a fill row, the carried-forward row
// and the footer, and starts the next with the page line and the column headings, so the
// document has the same pages in any word processor.

#include "core/Messaggi.h"
#include "documents/OpzioniDocumenti.h"
#include "documents/PezziRtf.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class MotoreComputo;
class RigoFoglio;

namespace Pagina {
inline constexpr double Utile = 25.7;       // usable page below the column headings, cm
inline constexpr double Soglia = 24.2;      // no row is started below this
inline constexpr double SogliaTesto = 26.2; // a chapter's introductory text may run to here
inline constexpr double PrimaRigaVoce = 0.46;
inline constexpr double RigaVoce = 0.385;
inline constexpr double RigaCodice = 0.4;
inline constexpr double RigoMisura = 0.431;
inline constexpr double RigoSemisomma = 0.862;
inline constexpr double RigoSommano = 0.456;
inline constexpr double RigaRiempimento = 0.405;
} // namespace Pagina

// Empty paragraphs of the fill row at height h: floor((25.7 − h) / 0.405) − 1.
int ParagrafiRiempimento(double h);
// Empty paragraphs that fill the page from h in steps of s; negative: nothing, not even the
// footer.
int ParagrafiCompletaPagina(double h, double s);
// How many of n heading lines stay on the page at height h: all (n) or the first K.
// interruzione tells that the page breaks before the first line.
int RigheVoceSullaPagina(double h, int n, bool* interruzione = nullptr);

// The heading of a chapter from its header row: running header and the three lines.
struct IntestazioneCapitolo {
    QString gruppo, sottogruppo, titolo; // with their lump-sum prefixes
    QString codice;                      // GGSSCC
    QString testata;                     // TestataCorrente
    QString righe[3];                    // IntestazioniCapitoli(0..2), RTF
    bool speciale = false;
};
IntestazioneCapitolo ComponeIntestazioneCapitolo(const QString& rigoTestata);

// The half-sum of a width or height cell ("3+5+").
QStringList RigheSemisomma(const QString& cella);

// The amount of an item (CalcolaImportoVoce): price × quantity (÷ 100 for "%%"), rounded to
// the work's decimals; with netto the item's net price first. prezzo receives the price
// used, quantita the amount as a number text ("" for zero); the amount is added to
// importi[0] and importi[indice].
void CalcolaImportoVoce(bool netto, int voce, QString& prezzo, QString& quantita, QList<double>& importi, int indice,
                        const QString& unita);

enum class ModoStampaComputo { Computo, Libretto }; // "sComputo", "sLibretto"

class StampaComputo {
public:
    StampaComputo(RtfScrittore& file, MotoreComputo& motore, const DatiLavoroDocumenti& dati,
                  const OpzioniDocumenti& opzioni, ModoStampaComputo modo);

    // Told every few items (done, total); answering false stops the writing (the document
    // is then closed where it stands).
    std::function<bool(int, int)> avanzamento;

    // The whole document (StampaComputoRtf).
    void Scrive();

    // Pages the document has: the body pages, the summary's and the title page.
    int PagineDocumento() const { return NumeroPagina + pagineRiepilogo + pagineFrontespizio; }
    // The writing was stopped through avanzamento.
    bool Interrotto() const { return fermato_; }
    // What the user should know after the writing (an archive that could not be read ...).
    Messaggi messaggi;

    // Module values of the document being written.
    int NumeroPagina = 0;
    int CapitoloInStampa = 0;
    QList<int> PagineCapitoli;
    QList<int> PagineLibretto;
    QList<std::array<QString, 3>> IntestazioniCapitoli;
    QString TestataCorrente;
    QList<double> ImportiStampati{0};
    double AltezzaPagina = 0;
    double SommaPositivi = 0, SommaNegativi = 0;

    // Pieces, also for the tests.
    void ScriveIntestazioneColonne();
    void ChiudeColonnePagina(double h);
    void CompletaPagina(double h, double s);
    void ScrivePiePagina();
    void InterruzionePagina();
    QString AdattaTestata() const;
    // The lines of an item's text that are printed (AccorciaTestoVoce).
    QStringList AccorciaTestoVoce(const QStringList& righe, int prime, int ultime) const;
    QStringList RigheTesto(const QString& testo) const;
    void ScriveTotaliPagina(int modo, const QString& totale = QString());
    void ScriveRigoSommano(double& h, double pos, double neg, int s);

private:
    bool Libretto() const { return modo_ == ModoStampaComputo::Libretto; }
    int ScriveTitoloCapitolo(int c);
    QString ComponeTestoVoce(const QString& R, int c, int& k, QString& data);
    QString TestoArticoloPadre(const QString& codice);
    bool TariffaConTestiBrevi(const QString& tariffa);
    void ComponeTestoACorpo(const QString& unita, int c, int& k, QString& testo, const QString& prezzo);
    void ScriveRigoArticolo(QString R, int j, const QString& data);
    void ScriveRigoMisura(int c, int k, int j);
    void ScriveSemisomma(const QString& cella);
    void ScriveRiepilogoCapitoli(int n, const QString& totale);
    void ScriveRigoRiepilogo(const QString& pagina, const QString& codice, const QString& titolo,
                             const QString& importo, bool grassetto);
    void ScriveChiusura(double importo);
    void ScriveImportiVariante(double& importo);
    void ScriveImportiSicurezza(double& importo);
    QString EtichettaTotale() const;
    QString Importo(double v) const;
    QString ImportoCapitolo(int k) const;
    QString RiportoGenerale() const;

    RtfScrittore& file_;
    MotoreComputo& motore_;
    const DatiLavoroDocumenti& dati_;
    const OpzioniDocumenti& opzioni_;
    ModoStampaComputo modo_;
    QStringList righeTestoVoce_;
    QHash<QString, bool> tariffeConBrevi_;
    int pagineRiepilogo = 0;
    int pagineFrontespizio = 0;
    int nSub_ = 0;
    bool fermato_ = false;
};

// Writes the bill (or the book) of the engine's bill into a new temporary document; its path
// goes to percorso and its page count to pagine. False with the cause in messaggi.
bool StampaComputoRtf(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                      ModoStampaComputo modo, QString& percorso, int& pagine, Messaggi& messaggi,
                      const std::function<bool(int, int)>& avanzamento = {});
