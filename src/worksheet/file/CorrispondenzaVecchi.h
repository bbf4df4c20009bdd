#pragma once
// A bill read in the old row format has its rows rebuilt (paragraphs wrapped again, averages
// composed again), so the code-row index its companion stored for each item no longer holds.
// The items are pointed again at the code rows of their numbers, and the pair is checked as
// a bill of the current form is checked while reading its companion.

#include "worksheet/file/FileComputo.h"

#include <QStringList>

class TabellaVoci;

// Each item of tabella (in number order) gets the row index of the code row that bears its
// number in its chapter of righi: article n is item row n - scarto (the statement's numbering
// offset), as the worksheet finds it. False when
// the pair is out of step: an item with no such code row, or a code row whose number has no
// item; messaggi then receives the message naming percorsoComputo and the articles.
bool RiallineaVociRighiVecchi(TabellaVoci& tabella, const RighiCapitolo& righi, int scarto,
                              const QString& percorsoComputo, QStringList& messaggi);
