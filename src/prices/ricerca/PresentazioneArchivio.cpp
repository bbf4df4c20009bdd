#include "prices/ricerca/PresentazioneArchivio.h"

#include "core/Grafica.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"

#include <QTextCharFormat>

namespace {

enum Stato { Libero = 0, BloccoAperto = 1, DopoBlocco = 2 };

} // namespace

ParteRigo ClassificaRigo(const QString& riga, int& stato)
{
    if (riga.contains(Marcatori::Prezzo)) {
        stato = Libero;
        return ParteRigo::Intestazione;
    }
    if (stato == BloccoAperto && riga.endsWith(Marcatori::ChiudeIncidenze)) {
        stato = DopoBlocco;
        return ParteRigo::Incidenze;
    }
    if (stato == BloccoAperto || stato == DopoBlocco) {
        stato = Libero;
        return ParteRigo::Ridotto;
    }
    if (RigoApreIncidenze(riga)) {
        stato = riga.contains(Marcatori::ChiudeIncidenze) ? DopoBlocco : BloccoAperto;
        return ParteRigo::Incidenze;
    }
    stato = Libero;
    return ParteRigo::Esteso;
}

AspettoParte Aspetto(ParteRigo parte)
{
    switch (parte) {
    case ParteRigo::Intestazione: return {9, 10, false};
    case ParteRigo::Incidenze: return {12, 8, false};
    case ParteRigo::Ridotto: return {0, 8, true};
    case ParteRigo::Esteso: break;
    }
    return {0, 10, false};
}

namespace {

// The format of each part but the long text, made once: a pane of tens of thousands of lines
// asks for one at every line.
const QTextCharFormat& FormatoParteRigo(ParteRigo parte)
{
    static const auto formato = [](ParteRigo p) {
        const AspettoParte a = Aspetto(p);
        QTextCharFormat f;
        f.setForeground(ColoreQB(a.coloreQB));
        f.setFontPointSize(a.punti);
        f.setFontWeight(a.grassetto ? QFont::Bold : QFont::Normal);
        return f;
    };
    static const QTextCharFormat intestazione = formato(ParteRigo::Intestazione),
                                 incidenze = formato(ParteRigo::Incidenze), ridotto = formato(ParteRigo::Ridotto);
    return parte == ParteRigo::Intestazione ? intestazione : parte == ParteRigo::Incidenze ? incidenze : ridotto;
}

} // namespace

void EvidenziaArchivio::highlightBlock(const QString& testo)
{
    // A block may hold several lines of the text, parted by line separators.
    int stato = std::max(0, previousBlockState());
    for (qsizetype inizio = 0;;) {
        qsizetype fine = testo.indexOf(QChar::LineSeparator, inizio);
        const bool ultima = fine < 0;
        if (ultima)
            fine = testo.size();
        const ParteRigo parte = inizio == 0 && ultima ? ClassificaRigo(testo, stato)
                                                      : ClassificaRigo(testo.mid(inizio, fine - inizio), stato);
        if (parte != ParteRigo::Esteso && fine > inizio)
            setFormat(int(inizio), int(fine - inizio), FormatoParteRigo(parte));
        if (ultima)
            break;
        inizio = fine + 1;
    }
    setCurrentBlockState(stato);
}
