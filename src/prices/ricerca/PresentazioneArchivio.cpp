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
    int stato = std::max(0, previousBlockState());
    const ParteRigo parte = ClassificaRigo(testo, stato);
    setCurrentBlockState(stato);
    if (parte == ParteRigo::Esteso || testo.isEmpty())
        return;
    setFormat(0, int(testo.size()), FormatoParteRigo(parte));
}
