#pragma once
// A stored chapter title: group, Chr(160) "/", sub-group, Chr(160) "/", chapter title.

#include <QString>

// Splits titolo (the stored title) into gruppo, sottogruppo and the chapter's own title, which
// goes back into titolo. A title without the separators has empty group and sub-group.
void SeparaTitoloCapitolo(QString& gruppo, QString& sottogruppo, QString& titolo);

// The three parts as the user is shown them when asking for a chapter's full title.
QString MessaggioTitoloCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo);
