#pragma once
// The internal prices of other works as the price-list window and the analysis source
// picker browse them: which of a work folder's archives can be opened, the analysis kept in
// an article, the text of the read-only viewer, and the analysis archives offered as sources.

#include <QByteArray>
#include <QString>
#include <QStringList>

// A work folder: its name ends in "_Vlm" (any case), with or without a final separator.
bool CartellaDiLavoro(const QString& percorso);

// The buttons INTERNI and Interni.2 for a folder: Interni.2 when it holds "0_In2"; INTERNI
// when its "0_In1" holds real articles (in the analysis picker only when "0_In2" exists as
// well, choosing the folder loading "0_In1" anyway). A disabled button has no caption.
struct PulsantiInterni {
    bool interni = false;
    bool interni2 = false;
    QString Didascalia(int indice) const; // "INTERNI", "Interni.2" or ""
};
PulsantiInterni StatoPulsantiInterni(const QString& cartella, bool selettoreAnalisi);

// Reads an archive of a work (RTF or plain text) as the pane shows it; "" when missing.
// False, with the reason, when it exists but cannot be read.
bool LeggeArchivioLavoro(const QString& percorso, QString& testo, QString* errore = nullptr);

// The analysis kept in an article's incidence block (the text after the block's first line
// break, without the closing "»").
enum class EsitoAnalisi {
    SenzaBlocco,  // the article is missing or has no incidence block
    SenzaAnalisi, // a block of incidences only
    Trovata,
};
EsitoAnalisi AnalisiArticolo(const QString& testoArchivio, const QString& intestazione, QString& analisi);

// The viewer of another work's archive: an RTF file as it is, a plain one as RTF.
QByteArray RtfVisore(const QByteArray& contenuto);
// The viewer's title strip: the header, the hint on copying and how to close.
QString TitoloVisore(const QString& intestazione);

namespace TestiInterni {
inline const QString TitoloInterni = QStringLiteral("Lista Prezzi Interni di Altri Lavori");
QString IntestazioneInterni(const QString& cartella);  // "PREZZI INTERNI di: <cartella>"
QString IntestazioneInterni2(const QString& cartella); // "2° Archivio di Prezzi Interni di: <cartella>"
inline const QString SenzaInterni = QStringLiteral("Il Lavoro selezionato non contiene Prezzi Interni");
inline const QString SceltaLavori = QStringLiteral("Selezionare tra i lavori che contengono Prezzi Interni");
inline const QString SenzaAnalisi = QStringLiteral("L'Articolo selezionato non contiene analisi.");
inline const QString SelezionareArticolo = QStringLiteral("Selezionare un Articolo.");
} // namespace TestiInterni

// The folder of the analysis archives ("Prezzari/#perAnalisi/Analisi" of the program folder,
// as spelt on disk when it exists) and its archives by name, letters without regard to case.
QString CartellaArchiviAnalisi();
QStringList ElencoArchiviAnalisi();
// The user tariffs among the installed ones (ListaTariffeInstallate entries beginning "§"),
// by their folder name.
QStringList ElencoTariffeUtente();
