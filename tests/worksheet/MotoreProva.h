#pragma once
// Small bills built in memory for the arithmetic tests: chapters, code rows with their
// items, measurement, direct-quantity, reference and comment rows.

#include "core/TabellaVoci.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QString>
#include <QStringList>

struct ArticoloProva {
    ArticoloProva(QString ar_ = QStringLiteral("A.1"), QString um_ = QStringLiteral("m3"),
                  QString pt_ = QStringLiteral("10"), QString pu_ = QString(), QString puc_ = QString(),
                  QString ta_ = QStringLiteral("T1"))
        : ar(ar_)
        , um(um_)
        , pt(pt_)
        , pu(pu_)
        , puc(puc_)
        , ta(ta_)
    {
    }
    QString ar, um, pt, pu, puc, ta;
    QString rif;
    QString umrif;
};

class ComputoProva {
public:
    ComputoProva();

    DatiFoglio foglio;
    TabellaVoci voci;

    // A new chapter; lumpSum adds "©" to its header.
    void Capitolo(const QString& titolo, bool corpo = false);
    // A code row and its item; the item's number.
    int Articolo(const ArticoloProva& a = {});
    // A measurement row with "=" (cell 7 left to the recalculation).
    void Misura(const QString& parti, const QString& lunghezza, const QString& larghezza = QString(),
                const QString& altezza = QString(), const QString& testo = QStringLiteral("misura"));
    // A row holding a quantity typed directly.
    void Quantita(const QString& quantita);
    // A reference row to shown number n of chapter c (the copied quantity q), with equal parts.
    void Riferimento(int n, int c, const QString& q, const QString& parti = QString());
    void Commento(const QString& testo);
    // The lump-sum price row of an "Acorpo" article.
    void PrezzoCorpo(const QString& quantita = QStringLiteral("1.00"));
    // Closes the chapters with their empty row and sets the last item of each.
    void Chiude();

    // Rows of chapter k.
    GrigliaCapitolo& Righi(int k) { return foglio.righi.lstQ[k]; }
    RigoFoglio& Rigo(int k, int r) { return foglio.righi.lstQ[k][r]; }
    QString Voce(int i, ColonnaVoce c) const { return voci.Cella(i, c); }
    // The code of each item, in number order.
    QStringList Codici() const;

    // A context without price lists: prices only rounded, no corrected-article reconciliation.
    static ContestoCalcolo Contesto();

private:
    int articoli_ = 0;
};

// A sheet row of these cells (the first eight).
RigoFoglio RigoDaCelle(const QStringList& celle);
// A measurement row: these cells with the sheet mark in cell 1, whatever the list holds there.
RigoFoglio RigoDelFoglio(const QStringList& celle);

// A record of a reference row: "*œ", n, "/"c, q (trimmed as stored).
QString RecordRiferimento(int n, int c, const QString& q);

// Each chapter as "n:code" per article and "rif n/c" per reference row ("ex" for a reference
// made an ordinary row), checking each item's number, chapter and code row on the way (and,
// with ultimoVuoto, that each chapter ends with its empty row).
QStringList StrutturaComputo(ComputoProva& p, bool ultimoVuoto = false);
