#include "core/TabellaVoci.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <functional>

// The writes of cells into a row's text: one cell, or several in one pass.

void TabellaVoci::ScriveCella(int riga, int colonna, QStringView valore) const
{
    if (!attese_.isEmpty()) {
        if (const int tenuto = NumeroTenuto(colonna); tenuto >= 0)
            attese_[riga].letti &= quint8(~((1u << tenuto) | (tenuto == 1 ? unsigned(LettoInAttesa) : 0u)));
    }
    qint32* const limiti = limiti_.data() + qsizetype(riga) * colonne_;
    const qsizetype inizio = colonna == 0 ? 0 : limiti[colonna - 1] + 1;
    const qsizetype fine = limiti[colonna];
    QString& testo = testi_[riga];
    const qsizetype prima = fine - inizio;
    // Same length (a renumbered item, a running amount): compared in place, written from the
    // first character that differs; a cell left as it was touches nothing.
    qsizetype uguali = 0;
    if (valore.size() == prima) {
        const QChar* vecchio = testo.constData() + inizio;
        while (uguali < prima && vecchio[uguali] == valore[uguali])
            ++uguali;
        if (uguali == prima)
            return;
    }
    const std::less_equal<const QChar*> primaDi;
    const bool dentro = primaDi(testo.constData(), valore.data())
        && primaDi(valore.data(), testo.constData() + testo.size());
    if (valore.size() == prima && !dentro) {
        std::copy(valore.begin() + uguali, valore.end(), testo.begin() + inizio + uguali);
        return;
    }
    if (dentro) {
        // The value is a view into this very row.
        testo.replace(inizio, prima, valore.toString());
    } else {
        // Copied straight in, the row's tail moved within the room the row has.
        const qsizetype coda = testo.size() - fine;
        const qsizetype dimensione = testo.size() - prima + valore.size();
        if (valore.size() > prima)
            testo.resize(dimensione);
        QChar* const scrive = testo.data();
        std::memmove(scrive + inizio + valore.size(), scrive + fine, size_t(coda) * sizeof(QChar));
        std::copy(valore.begin(), valore.end(), scrive + inizio);
        if (valore.size() < prima)
            testo.resize(dimensione);
    }
    const qint32 scarto = static_cast<qint32>(valore.size() - prima);
    for (int c = colonna; c < colonne_; ++c)
        limiti[c] += scarto;
}

bool TabellaVoci::ImpostaCelle(int riga, const int* colonne, const QStringView* valori, int n)
{
    if (riga < 0 || riga >= Righe())
        return false;
    bool crescenti = n <= NumeroColonneVoci;
    for (int j = 0; j < n; ++j) {
        if (colonne[j] < 0 || colonne[j] >= colonne_)
            return false;
        crescenti = crescenti && (j == 0 || colonne[j] > colonne[j - 1]);
    }
    if (!crescenti) {
        for (int j = 0; j < n; ++j)
            ImpostaCella(riga, colonne[j], valori[j]);
        return true;
    }
    // What ImpostaCella does to the values waiting, for every cell before any is written: the
    // values written out touch only the number, code row and running amount cells, and a cell
    // written here overwrites them all the same.
    if (!attese_.isEmpty()) {
        for (int j = 0; j < n; ++j) {
            if (colonne[j] == ColProgressivo)
                attese_[riga].quali &= ~AttesaProgressivo;
        }
        for (int j = 0; j < n; ++j)
            ScriveInAttesaPerCella(riga, colonne[j]);
        // The amounts kept as numbers go with their cells' writes, as in ScriveCella.
        for (int j = 0; j < n; ++j) {
            if (const int tenuto = NumeroTenuto(colonne[j]); tenuto >= 0)
                attese_[riga].letti &= quint8(~((1u << tenuto) | (tenuto == 1 ? unsigned(LettoInAttesa) : 0u)));
        }
    }
    const QString& vecchio = testi_.at(riga);
    const qint32* const prima = limiti_.constData() + qsizetype(riga) * colonne_;
    const std::less_equal<const QChar*> primaDiTabVoci;
    qsizetype inizi[NumeroColonneVoci];
    qsizetype fini[NumeroColonneVoci];
    bool cambia = false;
    bool dentro = false;
    for (int j = 0; j < n; ++j) {
        inizi[j] = colonne[j] == 0 ? 0 : prima[colonne[j] - 1] + 1;
        fini[j] = prima[colonne[j]];
        cambia = cambia || valori[j] != QStringView(vecchio.constData() + inizi[j], fini[j] - inizi[j]);
        dentro = dentro
            || (primaDiTabVoci(vecchio.constData(), valori[j].data())
                && primaDiTabVoci(valori[j].data(), vecchio.constData() + vecchio.size()));
    }
    // Cells left as they were touch nothing; a value that is a view into this very row is
    // written cell by cell, as the single write handles it.
    if (!cambia)
        return true;
    if (dentro) {
        for (int j = 0; j < n; ++j)
            ScriveCella(riga, colonne[j], valori[j]);
        return true;
    }
    // scarti[j]: how far the text after cell j moves.
    qsizetype scarti[NumeroColonneVoci];
    qsizetype scarto = 0;
    for (int j = 0; j < n; ++j) {
        scarto += valori[j].size() - (fini[j] - inizi[j]);
        scarti[j] = scarto;
    }
    QString& testo = testi_[riga];
    const qsizetype dimensione = testo.size();
    if (scarto > 0)
        testo.resize(dimensione + scarto);
    QChar* const scrive = testo.data();
    // The stretches between the cells, each to its new place: those moving left from the
    // first on, then those moving right from the last back, so that none is overwritten
    // before it has moved.
    const auto trattoDopo = [&](int j) { return (j + 1 < n ? inizi[j + 1] : dimensione) - fini[j]; };
    for (int j = 0; j < n; ++j) {
        if (scarti[j] < 0)
            std::memmove(scrive + fini[j] + scarti[j], scrive + fini[j], size_t(trattoDopo(j)) * sizeof(QChar));
    }
    for (int j = n - 1; j >= 0; --j) {
        if (scarti[j] > 0)
            std::memmove(scrive + fini[j] + scarti[j], scrive + fini[j], size_t(trattoDopo(j)) * sizeof(QChar));
    }
    for (int j = 0; j < n; ++j)
        std::copy(valori[j].begin(), valori[j].end(), scrive + inizi[j] + (j > 0 ? scarti[j - 1] : 0));
    if (scarto < 0)
        testo.resize(dimensione + scarto);
    qint32* const limiti = limiti_.data() + qsizetype(riga) * colonne_;
    for (int j = 0; j < n; ++j) {
        const int fino = j + 1 < n ? colonne[j + 1] : colonne_;
        for (int c = colonne[j]; c < fino; ++c)
            limiti[c] += static_cast<qint32>(scarti[j]);
    }
    return true;
}
