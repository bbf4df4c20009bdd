#pragma once
// Item keys ("ai") and the corrected-article lookup: one key form for every item made by the
// program, and one rule for comparing it with keys written by older versions, which kept only
// the last three characters of the referenced article.

#include <QString>
#include <QStringList>

// The key of a new item: price list, code, Chr(2), the whole referenced code. Internal prices
// take "zzzzz" + Chr(2) as their price list part; an article without price list is ten "z"
// and Chr(2) alone.
QString ChiaveVoceArticolo(const QString& tariffa, const QString& codice, const QString& riferimento = QString());

// A key whose reference part has exactly three characters (the short form) rebuilt in full
// from the article's own code: the code without its last three characters, then those three.
// Any other key is given back as it is.
QString ChiaveEstesa(const QString& chiave, const QString& ar);

// Whether two item keys name the same article once both are in full form (letters compared
// without regard to case).
bool ChiaviEquivalenti(const QString& a, const QString& arA, const QString& b, const QString& arB);

// The corrected-article entry (pairs of key line and data line) whose key line begins with
// chiave, letters without regard to case: its data line, "" when none.
QString DatiCorretto(const QStringList& lista, const QString& chiave);
// The entry of an item (its key and code "ar"): the key in full form looked up as above, then
// a key line the list keeps in the short form, compared through ChiaviEquivalenti.
QString DatiCorrettoVoce(const QStringList& lista, const QString& chiave, const QString& ar);
