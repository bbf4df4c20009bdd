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

// Pieces of one text handed out by the thousand (the rows of a decoded block), each sharing its
// storage as ParteCondivisa does: the references on the storage are taken a batch at a time,
// one atomic operation for many pieces instead of one each, and those not handed out go back
// when the text changes (Rende) or the reserve goes.
class RiservaCondivisa {
public:
    RiservaCondivisa() = default;
    RiservaCondivisa(const RiservaCondivisa&) = delete;
    RiservaCondivisa& operator=(const RiservaCondivisa&) = delete;
    ~RiservaCondivisa() { Rende(); }

    QString Parte(const QString& testo, QStringView parte)
    {
        if (!ParteDelTesto(testo, parte) || !testo.data_ptr().isMutable())
            return parte.toString();
        return ParteInterna(testo, parte);
    }

    // Parte for a part the caller knows to lie inside testo, a text with storage of its own (a
    // block it decoded): without the checks, for a reader's every row.
    [[gnu::always_inline]] QString ParteInterna(const QString& testo, QStringView parte)
    {
        QTypedArrayData<char16_t>* const d = testo.data_ptr().d;
        if (d != blocco_) {
            Rende();
            blocco_ = d;
        }
        if (scorta_ == 0) {
            d->ref_.fetchAndAddRelaxed(Lotto);
            scorta_ = Lotto;
        }
        --scorta_;
        // Adopts one of the references taken.
        return QString(QString::DataPointer(d, const_cast<char16_t*>(parte.utf16()), parte.size()));
    }

    // The references not handed out go back.
    void Rende()
    {
        if (blocco_ && scorta_ > 0) {
            // All but one at once (the text cannot go while one is held); the last through a
            // holder of its own, which frees the text when nothing else holds it.
            if (scorta_ > 1)
                blocco_->ref_.fetchAndSubRelease(scorta_ - 1);
            QString::DataPointer ultimo(blocco_, nullptr, 0);
        }
        blocco_ = nullptr;
        scorta_ = 0;
    }

private:
    static constexpr int Lotto = 1024;
    QTypedArrayData<char16_t>* blocco_ = nullptr;
    int scorta_ = 0;
};
