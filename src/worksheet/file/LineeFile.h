#pragma once
// Sources of the lines of a stored file: the file itself, read and decoded from cp1252 a
// block at a time (a large bill is never held whole in memory, neither as bytes nor as
// text), a list of lines, or a function that hands out lines one by one.

#include "core/TestoCondiviso.h"
#include "worksheet/motore/TipiRigo.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>

// Lines one after another. A view given holds until the next call.
class SorgenteLinee {
public:
    virtual ~SorgenteLinee() = default;
    // The next line, without its end; false after the last one.
    virtual bool Prossima(QStringView& linea) = 0;
    // The line Prossima will give, without taking it; a source that cannot look ahead
    // answers false.
    virtual bool Sbircia(QStringView&) { return false; }
    // The text the line last given lies in, when what is read may share its storage
    // (TestoCondiviso.h); nullptr when it may not. The same pointer for the source's whole
    // life (readers ask once): the text it points to changes.
    virtual const QString* Testo() const { return nullptr; }
    // Shares of Testo() handed out in batches (RiservaCondivisa), when the source keeps them;
    // the same pointer for the source's whole life.
    virtual RiservaCondivisa* Riserva() { return nullptr; }
    // The next line and its division into cells (DivideRigo).
    virtual bool ProssimaDivisa(QStringView& linea, DivisioneRigo& divisione)
    {
        if (!Prossima(linea))
            return false;
        divisione = DivideRigo(linea);
        return true;
    }
    // Rows of the usual form appended to griglia, made as a reader makes them from
    // ProssimaDivisa, up to the first line of any other form (left to be taken): how many. A
    // usual line has seven Tabs, no character the division stops at but Tabs and its CR LF, and
    // its end in the text at hand. A source that does not know its lines so answers 0.
    virtual qsizetype PrendeRighiSoliti(GrigliaCapitolo&) { return 0; }
};

class LineeFile : public SorgenteLinee {
public:
    enum class Fine {
        CrLf,    // lines end at CR LF only (a lone CR stays in its line)
        CrOCrLf, // lines end at a CR, with or without the LF after it
    };
    explicit LineeFile(Fine fine = Fine::CrLf);

    // False, with an Italian message in errore, when the file cannot be read.
    bool Apre(const QString& percorso, QString* errore = nullptr);
    // The lines of stored bytes already in memory (a mapped file), decoded a block at a time;
    // the bytes must outlive the reading.
    void ApreMemoria(QByteArrayView byte);

    // A final line end does not make an empty last line.
    bool Prossima(QStringView& linea) override;
    bool Sbircia(QStringView& linea) override;
    // The line's end is found in the same pass that divides it.
    bool ProssimaDivisa(QStringView& linea, DivisioneRigo& divisione) override;
    // Read from the block's masks with no division kept between lines and no call per row.
    qsizetype PrendeRighiSoliti(GrigliaCapitolo& griglia) override;
    // False when reading stopped on a read error of the device (the lines given are sound).
    bool LettoTutto() const { return !erroreLettura_; }
    // Each block is decoded into a text of its own, never changed afterwards: rows may keep
    // sharing it after the reading moves on.
    const QString* Testo() const override { return &testo_; }
    RiservaCondivisa* Riserva() override { return &riserva_; }

private:
    // Length of the line at pos_ and of its end; false when more text is needed to know.
    bool CercaFine(qsizetype& lunghezza, qsizetype& fine) const;
    // The same, dividing the line on the way (d is valid when true is returned); Bit as
    // FermateRighi::Divide takes it.
    template <bool Bit>
    bool CercaFineDividendo(qsizetype& lunghezza, qsizetype& fine, DivisioneRigo& d);
    // The usual line (ended by CR LF inside the text, no mark or control in it) read straight
    // from the stops marked for the block; false, with nothing taken, for any other.
    template <bool Bit>
    bool LineaSolita(QStringView& linea, DivisioneRigo& divisione);
    // Any other line: divided on the way to its end when the end is in the text at hand (marks,
    // controls, lone CRs), else through ProssimaDivisaTrovata. Kept out of the usual line's
    // call, which then saves few registers.
    template <bool Bit>
    bool ProssimaDivisaCon(QStringView& linea, DivisioneRigo& divisione);
    [[gnu::noinline]] bool AltraLinea(QStringView& linea, DivisioneRigo& divisione);
    // The usual line or any other (the dispatch to the bit instructions' copy stays a jump).
    [[gnu::noinline]] bool ProssimaDivisaPiana(QStringView& linea, DivisioneRigo& divisione);
#if defined(VELMIRAN_FERMATE_BIT)
    // The same two, built for the bit instructions.
    bool ProssimaDivisaBit(QStringView& linea, DivisioneRigo& divisione);
    [[gnu::noinline]] bool AltraLineaBit(QStringView& linea, DivisioneRigo& divisione);
#endif
    bool ProssimaDivisaTrovata(QStringView& linea, DivisioneRigo& divisione);
    template <bool Bit>
    qsizetype RighiSoliti(GrigliaCapitolo& griglia);
#if defined(VELMIRAN_FERMATE_BIT)
    qsizetype RighiSolitiBit(GrigliaCapitolo& griglia);
#endif
    // The line at pos_, divided into divisione when one is given.
    bool TrovaLinea(DivisioneRigo* divisione);
    bool Riempie();
    // Nothing read yet of the source just opened.
    void DaCapo();

    Fine fine_;
    QFile file_;
    QByteArrayView memoria_;
    qsizetype posMemoria_ = 0;
    bool daMemoria_ = false;
    QByteArray byte_;
    QString testo_;
    // Shares of testo_ not handed out yet; given back before testo_ changes (it goes first).
    RiservaCondivisa riserva_;
    qsizetype pos_ = 0;
    bool finito_ = true;
    bool erroreLettura_ = false;
    qsizetype lunghezza_ = -1; // of the line at pos_, once known
    qsizetype finePronta_ = 0;
    bool divisa_ = false; // the last TrovaLinea divided the line it found
    // The stops of testo_, marked while it was decoded (let go whenever testo_ changes).
    FermateRighi fermate_;
    // Kept from block to block, not cleared: Riempie zeroes only the windows the decoding adds to.
    std::unique_ptr<quint64[]> maschere_;
    qsizetype capienzaMaschere_ = 0; // words maschere_ holds
    qsizetype parole_ = 0;           // windows of 64 characters the masks cover
};

class SorgenteLista : public SorgenteLinee {
public:
    SorgenteLista(const QStringList& linee, qsizetype inizio = 0)
        : linee_(linee)
        , i_(inizio)
    {
    }
    bool Prossima(QStringView& linea) override
    {
        if (!Sbircia(linea))
            return false;
        ++i_;
        return true;
    }
    bool Sbircia(QStringView& linea) override
    {
        if (i_ >= linee_.size())
            return false;
        linea = linee_.at(i_);
        return true;
    }

private:
    const QStringList& linee_;
    qsizetype i_;
};

// Lines only as the caller's function gives them (no look ahead).
class SorgenteFunzione : public SorgenteLinee {
public:
    explicit SorgenteFunzione(const std::function<bool(QString&)>& prossima)
        : prossima_(prossima)
    {
    }
    bool Prossima(QStringView& linea) override
    {
        if (!prossima_ || !prossima_(corrente_))
            return false;
        linea = corrente_;
        return true;
    }

private:
    const std::function<bool(QString&)>& prossima_;
    QString corrente_;
};
