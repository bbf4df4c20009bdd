#pragma once
// The texts of the message box and of the RTF help panes: sections of a help file cut at
// its markers, the lines of a printed note, and the placements the callers write.

#include <QRect>
#include <QString>
#include <QStringList>

class QTextDocument;

// Section n of a help text: what stands between the line of the marker "Help" + n in two
// digits (Help03) and the next marker (Help04), or the end. 0, or a marker that is not
// there, leaves the whole text. Markers are found without regard to case.
QString SezioneHelp(const QString& testo, int sezione);
// The same on a loaded document, keeping the formatting of what remains.
void SezioneHelp(QTextDocument& documento, int sezione);

// The lines of a printed note: the caption, an empty line, the message (each line of 100
// characters or more broken after the 100th at the end of its word, the rest on the next
// lines without surrounding blanks) and a closing empty line.
QStringList RigheNote(const QString& titolo, const QString& testo);
// One message line broken as above.
QStringList SpezzaRigaNota(const QString& riga);
constexpr int ColonnaNote = 5;

// A help pane placement written "left/top/width/height" in twips: a negative left or top
// counts as 0; "C" for both centres the pane on schermo (then left and top are -1 in the
// result). Sizes come back in pixels.
struct PosizioneAiuto {
    bool centrata = false;
    QRect area;
    bool valida = false;
};
PosizioneAiuto LeggePosizioneAiuto(const QString& posizione, const QRect& schermo);
// The placement of the message box's RTF mode: four fields of five characters, left, top,
// width and height in twips, each right-aligned ("  500  800 6000 4000").
PosizioneAiuto LeggeCampiPosizione(const QString& campi);

// The article text of the work as the text window confirms it: trailing line breaks go,
// each with the blanks before it, and blank lines between paragraphs collapse to one line
// break. Line breaks come back as CR LF.
QString TestoArticoloLavoro(const QString& testo);
// A text as a description cell keeps it: each line break as two characters of code 4.
QString TestoPerCella(const QString& testo);
