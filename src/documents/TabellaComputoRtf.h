#pragma once
// The table of the bill of quantities and of the measurement book: row borders and the right
// edges of the cells (twips), shared by the writer of the pages and the writer of the item rows.

#include <QList>
#include <QString>

inline const QString BordiRigaComputo =
    QStringLiteral("\\trgaph70\\trkeep\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs"
                   "\\brdrw10\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10");
inline const QList<int> CelleComputo = {505, 4474, 5324, 6246, 7167, 8301, 9435, 10711};
inline const QList<int> CelleLibretto = {765, 1270, 5239, 6089, 7081, 8073, 9207, 10341};
