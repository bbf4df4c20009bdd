#pragma once
// A piece of a text as a QString that shares the text's storage: no allocation and no copy.
// Many rows read from one decoded block hold the block once; the block is freed when the last
// of them lets it go. Such a string is not followed by a '\0', and its capacity is the whole
// block's: a holder that changes it should first make it a string of its own
// (QStringView(s).toString()), or Qt would grow a copy as large as the block.

#include <QString>
#include <QStringView>

#include <functional>
#include <utility>

// Whether parte lies wholly inside testo's characters.
inline bool ParteDelTesto(const QString& testo, QStringView parte)
{
    const std::less_equal<const QChar*> primaDi;
    return !testo.isEmpty() && primaDi(testo.constData(), parte.data())
        && primaDi(parte.data() + parte.size(), testo.constData() + testo.size());
}

// parte as a string sharing testo's storage; a copy when testo has no storage of its own
// (a literal, raw data) or parte is not inside it.
inline QString ParteCondivisa(const QString& testo, QStringView parte)
{
    if (!ParteDelTesto(testo, parte) || !testo.data_ptr().isMutable())
        return parte.toString();
    QString::DataPointer d = testo.data_ptr(); // takes a reference to the storage
    d.setBegin(const_cast<char16_t*>(parte.utf16()));
    d.size = parte.size();
    return QString(std::move(d));
}
