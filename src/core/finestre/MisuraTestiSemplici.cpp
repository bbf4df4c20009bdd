#include "core/finestre/MisuraTestiSemplici.h"

#include "core/finestre/DisposizioneSemplice.h"

#include <QChar>

namespace {

// Whether testo has a Latin letter after something else first: the text the plain layout
// refuses for its opening that the letter before it makes simple.
bool LatinoDopoAltroMisuraSemplice(QStringView testo)
{
    if (testo.isEmpty() || testo.front().script() == QChar::Script_Latin)
        return false;
    for (const QChar c : testo)
        if (c.script() == QChar::Script_Latin)
            return true;
    return false;
}

} // namespace

bool MisuraTestiSemplici::Misura(DisposizioneSemplice& d, QStringView testo)
{
    if (d.Misura(testo, glifi, bordi))
        return true;
    if (!LatinoDopoAltroMisuraSemplice(testo))
        return false;
    // The letter that opens the rows of pairs of the plain layout.
    appoggio_ = QLatin1Char('H');
    appoggio_ += testo;
    if (!d.Misura(appoggio_, glifi, bordi))
        return false;
    const double inizio = bordi[1];
    glifi.erase(glifi.begin());
    bordi.erase(bordi.begin());
    for (double& b : bordi)
        b -= inizio;
    return true;
}

bool MisuraTestiSemplici::MisuraInLarghezza(DisposizioneSemplice& d, QStringView testo, double larghezza)
{
    mostrato.clear();
    if (!Misura(d, testo))
        return false;
    if (bordi.back() <= larghezza)
        return true;
    if (testo.size() < 2 || d.Puntini().isEmpty() || larghezza < d.LarghezzaPuntini())
        return false;
    const qsizetype pos = DisposizioneSemplice::Taglio(bordi, larghezza - d.LarghezzaPuntini());
    if (pos < 0)
        return false;
    mostrato = testo.left(pos).toString() + d.Puntini();
    return Misura(d, mostrato);
}
