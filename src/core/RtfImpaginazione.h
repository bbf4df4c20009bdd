#pragma once
// Two services of the document writers: the row definition of an RTF table in the one
// style of all the program's tables, and the breaking of a text into the lines it takes in
// a box of a given width and font, so that texts can be laid into fixed-width columns.

#include "core/Grafica.h"
#include "core/RtfScrittore.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Prints "\trowd\trleft" + sinistra, "\trgaph50", then for each cell a line with its
// vertical-merge mark, "\clvertalc" and single borders on the four sides, and a line
// "\cellx" + its right edge. unioni is a comma-separated list: item i (from 0) marks
// cell i, "0" with "\clvmgf" (first of a merged group), "1" with "\clvmrg" (merged with
// the cell above); anything else or a missing item marks nothing. The caller prints the
// cells and the closing "\row".
void ScriveDefinizioneRigaRtf(RtfScrittore& file, const QList<int>& bordi, int sinistra, const QString& unioni);

// The text measure the line breaking uses: the advance of a text in twips.
using MisuraTesto = std::function<double(const QString& testo, const QFont& font)>;

// Twips of a multi-line text box that the text cannot use: its sunken border and inner
// margin, three pixels on each side.
constexpr int MargineCasellaTwips = 90;

// The lines testo takes in a multi-line text box larghezzaTwips wide with the font nomeFont,
// dimensioneFont points and grassetto: broken after blanks, a word longer than the line
// broken where it no longer fits, blanks at a break left at the end of the line. Each
// paragraph (CR LF) is right-trimmed of blanks; the first line of each paragraph after the
// first begins with CR LF. An empty text gives one empty line.
// A negative dimensioneFont asks for the formula mode: a line that the box breaks inside a
// term is cut instead after its last "+" or "-", so that the term moves whole to the next
// line; dimensioneFont is then left at -1.
QStringList SpezzaTestoInRighe(const QString& testo, const QString& nomeFont, int larghezzaTwips, int& dimensioneFont,
                               bool grassetto, const MisuraTesto& misura = LarghezzaTesto);
