#pragma once
// The name "Salva Con Nome" proposes for a project or a variant: the first free number of its
// kind in the bill's folder.

#include <QString>
#include <QStringList>

// The proposed file name ("Progetto03") among the names of the folder, walked in order: the
// first place k whose name is numbered above k, else the last number plus one.
QString PropostaDaNomi(const QStringList& nomi, const QString& tipo);

// The same over the folder of the bill at percorso (its kind from its name).
QString PropostaSalvaCome(const QString& percorso);
