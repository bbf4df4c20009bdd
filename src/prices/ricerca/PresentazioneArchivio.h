#pragma once
// How an archive text is presented, line by line: header lines, long texts, incidence blocks
// and short texts, each with its colour and size. The pane of the price-list window and the
// archive's RTF use the same reading of the lines, so what is saved looks as it was shown.

#include <QObject>
#include <QString>

class QTextBlock;
class QTextDocument;

enum class ParteRigo { Intestazione, Esteso, Incidenze, Ridotto };

// The part of one line (without its line break), from the state the line before left; the
// state is updated for the next line. Start a text with stato 0. An incidence block begins a
// line with "«" followed by "»" or a "name=" pair; a block left open on its first line takes
// the next line when it ends with "»" (the analysis); the line after the block is the short
// text. A header line always starts afresh, so a damaged block never swallows the archive.
ParteRigo ClassificaRigo(const QString& riga, int& stato);

// The presentation of each part: colour (of the 16-colour palette), points and weight.
struct AspettoParte {
    int coloreQB;
    int punti;
    bool grassetto;
};
AspettoParte Aspetto(ParteRigo parte);

// Draws the parts of an archive text in the pane as they change; the pane's own font should
// be the long text's size, so long texts need no format of their own. A child of the document.
// It does what a syntax highlighter does (the blocks changed reformatted, and those after them
// while the state a block leaves changes; a document not empty at the start reformatted from
// the event loop), but gives each block its parts' ranges at once: a highlighter compares the
// format of every character, the greater part of setting a screenful of text.
class EvidenziaArchivio : public QObject {
    Q_OBJECT
public:
    explicit EvidenziaArchivio(QTextDocument* documento);

    // Every block formatted again.
    void Ripresenta();

private:
    void Riformatta(int da, int tolti, int aggiunti);
    void FormattaBlocco(const QTextBlock& blocco);

    QTextDocument* documento_;
    bool inRiformattazione_ = false;
    bool ripresentazioneAttesa_ = false;
};
