#pragma once
// The documents converted by LibreOffice Writer run headless, with a profile of its own in
// the test folder: text (UTF-8) and PDF, and what the tests read of them.

#include <QString>
#include <QStringList>

// Converts every document in one call of the word processor into uscita ("txt:Text
// (encoded):UTF8", "pdf"). False (with a test failure) when it is missing or does not end.
bool ConverteConLibreOffice(const QStringList& documenti, const QString& formato, const QString& uscita);
// A converted text with its blanks made plain and runs of blanks made one.
QString TestoConvertito(const QString& percorso);
// The pages of a PDF.
int PagineDelPdf(const QString& percorso);
