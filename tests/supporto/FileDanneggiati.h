#pragma once
// Damaged forms of a valid stored file, for the robustness tests of its readers: whatever
// a disk, a mail or a broken copy can leave of it.

#include <QByteArray>
#include <QList>
#include <QString>

struct FileDanneggiato {
    QString nome; // what was done, printed when the reader fails on it
    QByteArray byte;
};

// Every cut of the file (evenly sampled, at most massimoTagli, when it is longer), single
// bytes replaced at up to massimoPosizioni positions by each of the hostile bytes (NUL, CR,
// LF, 0x81, 0xFF, the program's marks "þ" "¨" "œ" "«" "»" NBSP and Chr 1, 2, 15, 17, 23, Tab),
// each run of digits (up to massimoPosizioni) in turn replaced by a number at the edge of the
// int range or beyond it, and the whole-file oddities: empty, only CR LF, a very long line, the text as UTF-8, CR
// without LF, LF without CR, no final CR LF, the file twice.
QList<FileDanneggiato> FileDanneggiati(const QByteArray& valido, int massimoTagli = 150, int massimoPosizioni = 40);

// The hostile bytes used above, for tests that corrupt a text rather than a file.
const QByteArray& ByteOstili();
