#pragma once
// A stored chapter title: group, Chr(160) "/", sub-group, Chr(160) "/", chapter title.

#include <QString>

// Splits titolo (the stored title) into gruppo, sottogruppo and the chapter's own title, which
// goes back into titolo. A title without the separators has empty group and sub-group. With
// modo -1 the three parts are also shown to the user.
void SeparaTitoloCapitolo(QString& gruppo, QString& sottogruppo, QString& titolo, int modo = 0);
