#pragma once

#include <QByteArray>
#include <QString>

// What is wrong with an RTF document ("" when nothing): a group closed before the end or left
// open, a row whose cells are not as many as its cell edges (a row without edges keeps the
// previous row's), a byte above 127.
QString VerificaRtf(const QByteArray& rtf);
