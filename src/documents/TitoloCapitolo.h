#pragma once
// A stored chapter title: group, Chr(160) "/", sub-group, Chr(160) "/", chapter title.

#include <QString>

// Splits titolo (the stored title, or a chapter header cut before its "þ" and code part) into
// gruppo, sottogruppo and the chapter's own title, which goes back into titolo. A title
// without the separators has empty group and sub-group. perMostrare: the title comes from a
// numbered list entry ("3 - Scavi"), whose number is dropped when no "þ" stands in it; the
// caller then shows MessaggioTitoloCapitolo.
void SeparaTitoloCapitolo(QString& gruppo, QString& sottogruppo, QString& titolo, bool perMostrare = false);

// The three parts as the user is shown them when asking for a chapter's full title.
QString MessaggioTitoloCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo);
