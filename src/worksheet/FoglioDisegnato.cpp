#include "worksheet/FoglioDisegnato.h"

#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/CelleRigo.h"
#include "worksheet/MotoreComputo.h"
#include "worksheet/NumeriMotore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QWheelEvent>
#include <cmath>

namespace {

QColor Colore(int indice)
{
    // The light grey band on a white sheet is the desktop's button face, as users know it.
    if (indice == 7 && ColoriFoglio[1][0] == 15)
        return QApplication::palette().color(QPalette::Button);
    return ColoreQB(indice);
}

QColor Foglio(int i, int j)
{
    return Colore(ColoriFoglio[i][j]);
}

QColor Testo(int i, int j)
{
    return Colore(ColoriTesto[i][j]);
}

// Cell 0 with the row-kind marks made blanks.
QString SenzaSegni(QStringView cella)
{
    QString t = cella.toString();
    t.replace(Segno::Marcatore, QLatin1Char(' '));
    t.replace(Segno::PrezzoCorpo, QLatin1Char(' '));
    return t;
}

} // namespace

FoglioDisegnato::FoglioDisegnato(DatiFoglio& dati, MotoreComputo& motore, VistaFoglio& vista, QWidget* parent)
    : QWidget(parent)
    , dati_(dati)
    , motore_(motore)
    , vista_(vista)
{
    setObjectName(QStringLiteral("picForm"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ux_ = TwipsInPixel(120);
    uy_ = ClasseSchermo == 2 ? 16 : 20;
    margine_ = ClasseSchermo > 0 && ClasseSchermo < 3 ? 3.6 : 4;
    const double S = LarghezzaTesto(QStringLiteral(" "), FontMappato(QStringLiteral("Courier New"), 10)) / 120.0;
    const double F = ClasseSchermo == 1 ? 6 : (ClasseSchermo >= 5 ? 10 : 8);
    const double K1 = ClasseSchermo == 1 ? 12.65 : 11;
    const double K2 = ClasseSchermo == 1 ? 14.5 : 11;
    colonne_ = ColonneFoglio(margine_, S, F, K1, K2, ClasseSchermo == 1);
    setMinimumWidth(LarghezzaFoglio());
}

const QFont& FoglioDisegnato::Arial(double punti, bool grassetto) const
{
    // The few type sizes of the sheet, made once: a page draws hundreds of texts.
    const int chiave = static_cast<int>(punti * 10) * 2 + (grassetto ? 1 : 0);
    auto it = fonts_.find(chiave);
    if (it == fonts_.end())
        it = fonts_.insert(chiave, FontMappato(QStringLiteral("Arial"), punti, grassetto));
    return *it;
}

int FoglioDisegnato::LarghezzaFoglio() const
{
    return static_cast<int>(std::ceil(X(colonne_[6])));
}

int FoglioDisegnato::RighePaginaPerAltezza() const
{
    return std::max(0, height() / uy_ - 1);
}

int FoglioDisegnato::RigaDelPunto(double y) const
{
    return static_cast<int>(std::floor(y / uy_));
}

double FoglioDisegnato::UnitaDelPunto(double x) const
{
    return x / ux_;
}

void FoglioDisegnato::ImpostaCaret(bool visibile, bool fase)
{
    if (caret_ == visibile && faseCaret_ == fase)
        return;
    caret_ = visibile;
    faseCaret_ = fase;
    const int riga = vista_.RigaSchermo;
    update(QRect(0, riga * uy_, width(), uy_));
}

void FoglioDisegnato::Fascia(QPainter& p, double x1, double x2, int riga, const QColor& colore, bool piena) const
{
    const double y1 = riga * uy_ + (piena ? 0 : 0.05 * uy_);
    const double y2 = riga * uy_ + (piena ? uy_ : 0.85 * uy_ + 0.1 * uy_);
    p.fillRect(QRectF(X(x1), y1, X(x2) - X(x1), y2 - y1), colore);
}

void FoglioDisegnato::TestoDestra(QPainter& p, const QString& testo, double destra, int riga, QFont font, double spazio,
                                  double scarto) const
{
    if (testo.isEmpty())
        return;
    // A number too wide for its column shrinks a point at a time until it fits.
    if (spazio > 0) {
        while (font.pointSizeF() > 4 && QFontMetricsF(font).horizontalAdvance(testo) > X(spazio))
            font.setPointSizeF(font.pointSizeF() - 1);
    }
    p.setFont(font);
    const QRectF r(0, riga * uy_ + scarto * uy_, X(destra), uy_);
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, testo);
}

QString FoglioDisegnato::TestoMostrato(const RigoFoglio& rigo) const
{
    const QStringView c0 = rigo.Cella(0);
    switch (rigo.Tipo()) {
    case TipoRigo::Riferimento: {
        const QString record = c0.toString();
        const QString n = CampoRiferimento(record, 'n').toString();
        const QString c = CampoRiferimento(record, 'c').toString();
        const QString q = CampoRiferimento(record, 'q').toString();
        if (c.isEmpty() || c.toInt() == dati_.CapitoloAttivo)
            return QStringLiteral("Voce n.") + n + QStringLiteral("  =") + q;
        return QStringLiteral("Voce n.") + n + QStringLiteral(" / ") + c + QStringLiteral("  =") + q;
    }
    case TipoRigo::ArticoloRiferimento: return SenzaSegni(c0.left(40));
    case TipoRigo::PrezzoCorpo:
        return QString(47, QLatin1Char(' ')) + QStringLiteral("Prezzo a Corpo  (F12 per aiuto)");
    default: return SenzaSegni(c0);
    }
}

QString FoglioDisegnato::TestoArticolo(int voce) const
{
    const TabellaVoci& voci = motore_.voci;
    if (voce < 1 || voce >= voci.Righe())
        return {};
    QString testo = voci.Cella(voce, ColTestoRidotto);
    if (TrimSpazi(testo).isEmpty())
        testo = voci.Cella(voce, ColTesto);
    testo.replace(QString(2, Segno::AcapoTesto), QString(QChar(1)));
    const QString come = QStringLiteral(" ...(come all'art. ");
    const qsizetype p = testo.indexOf(come);
    if (p >= 0) {
        QString prima = testo.left(p);
        const qsizetype spazio = prima.lastIndexOf(QLatin1Char(' '));
        if (spazio > 0)
            prima = prima.left(spazio);
        const qsizetype a = testo.indexOf(QChar(1));
        testo = prima + QStringLiteral("... ") + (a >= 0 ? testo.mid(a + 1) : QString());
    }
    testo.replace(QChar(1), QLatin1Char(' '));
    return testo;
}

void FoglioDisegnato::DisegnaRigoCodice(QPainter& p, int riga, const RigoFoglio& rigo, bool cursore) const
{
    const TabellaVoci& voci = motore_.voci;
    const QString numero = TrimSpazi(rigo.Cella(0).left(5).toString());
    const int voce = numero.toInt() - dati_.ScartoNumerazione();
    const bool valida = voce >= 1 && voce < voci.Righe();
    const double c4 = colonne_[4], c6 = colonne_[6];

    // Bands: the article's own colour, or the cursor's over the whole line.
    if (cursore) {
        Fascia(p, 0, c6, riga, Foglio(3, 0));
    } else {
        Fascia(p, 0, margine_, riga, Foglio(6, 0));
        Fascia(p, margine_, c4, riga, Foglio(6, 0));
        Fascia(p, c4, c6, riga, Foglio(6, 0));
    }

    // Item number in the margin, "^" when the item carries a note.
    p.setPen(Testo(2, 1));
    QString margine = numero.leftJustified(4);
    if (valida) {
        const QString nota = voci.Cella(voce, ColNota);
        const qsizetype s = nota.indexOf(QChar(19));
        if (!TrimSpazi(s >= 0 ? nota.mid(s + 1) : nota).isEmpty())
            margine += QLatin1Char('^');
    }
    p.setFont(Arial(8, true));
    p.drawText(QRectF(X(0.07), riga * uy_ + 0.07 * uy_, X(margine_), uy_), Qt::AlignLeft | Qt::AlignVCenter, margine);

    double x = X(InizioTesto);
    const QRectF linea(0, riga * uy_, 0, uy_);
    if (valida) {
        const QString np = TrimSpazi(voci.Cella(voce, ColNuovoPrezzo));
        const QString ar = voci.Cella(voce, ColArticolo);
        const QString ta = voci.Cella(voce, ColTariffa);
        p.setPen(cursore ? Foglio(3, 1) : Foglio(2, 1));
        const QFont grande = Arial(ta.isEmpty() ? 8 : 9, true);
        p.setFont(grande);
        const QString codice = np.isEmpty() ? ar : np;
        p.drawText(QRectF(x, linea.y() + (ta.isEmpty() ? 0.1 * uy_ : 0), X(c4) - x, uy_),
                   Qt::AlignLeft | Qt::AlignVCenter, codice);
        x += QFontMetricsF(grande).horizontalAdvance(codice);
        QString piccolo = (np.isEmpty() ? QString() : QLatin1Char(' ') + ar) + QLatin1Char(' ')
            + (ta == QLatin1String("CorpiDopera") ? QString() : ta);
        const QFont fontPiccolo = Arial(ClasseSchermo == 1 ? 5 : (ClasseSchermo >= 5 ? 7 : 6));
        p.setFont(fontPiccolo);
        p.drawText(QRectF(x, linea.y() + 0.1 * uy_, X(c4) - x, uy_), Qt::AlignLeft | Qt::AlignVCenter, piccolo);
        x += QFontMetricsF(fontPiccolo).horizontalAdvance(piccolo) + X(0.1);

        // The article's short text in what room is left before the figures.
        p.setFont(Arial(8));
        p.setPen(cursore ? Foglio(3, 1) : Foglio(1, 1));
        const QRectF spazio(x + X(0.08), linea.y() + 0.07 * uy_, X(c4) - x - X(0.16), uy_);
        if (spazio.width() > 0)
            p.drawText(spazio, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QFontMetricsF(p.font()).elidedText(TestoArticolo(voce), Qt::ElideRight, spazio.width()));

        // Quantity and amount of the article (none for a "%%" article).
        if (voci.Cella(voce, ColUnita) != QLatin1String("%%")) {
            p.setPen(Testo(2, 1));
            const QFont cifre = Arial(8, true);
            TestoDestra(p, voci.Cella(voce, ColQuantita), colonne_[5] - 0.05, riga, cifre,
                        colonne_[5] - colonne_[4] - 0.2, 0.07);
            double importo = NumeroCella(voci.Cella(voce, ColImporto));
            const int n = voce;
            CalcolaImportoComputo(importo, n, n);
            importo += ImportoExtra(n, -1);
            QString testo = Formatta(importo, motore_.ctx.valuta, motore_.ctx.valuta, motore_.ctx.decimaliImporti);
            TestoDestra(p, testo, colonne_[6] - 0.05, riga, cifre, colonne_[6] - colonne_[5] - 0.2, 0.07);
        } else {
            Fascia(p, c4, c6, riga, Testo(1, 0));
        }
    }

    // The frame of the code row.
    p.setPen(Testo(1, 1));
    const double y1 = riga * uy_, y2 = (riga + 1) * uy_ - 1;
    p.drawLine(QPointF(0, y1), QPointF(X(c6), y1));
    p.drawLine(QPointF(0, y2), QPointF(X(c6), y2));
}

void FoglioDisegnato::DisegnaNumeri(QPainter& p, int riga, const RigoFoglio& rigo, int r) const
{
    if (rigo.Cella(1).isEmpty() || rigo.Tipo() == TipoRigo::ArticoloRiferimento)
        return;
    const double scarto = ClasseSchermo == 1 ? 0.05 : (ClasseSchermo == 5 ? 0 : 0.1);
    const QFont font = Arial(8, true);
    TestoDestra(p, rigo.Testo(2), colonne_[1] - 0.2, riga, font, 0, scarto + 0.06);
    for (int j = 3; j <= 5; ++j) {
        QString c = rigo.Testo(j);
        if (j == 5 && c == QLatin1String("Acorpo"))
            continue;
        if (j == 5 && c == QLatin1String("%%"))
            c = QStringLiteral("%");
        if (c.contains(QLatin1Char('+'))) {
            // A semisum: the sum underlined, a small "2" under it.
            if (c.endsWith(QLatin1Char('+')))
                c.chop(1);
            QFont sotto = Arial(ClasseSchermo == 1 || ClasseSchermo == 2 ? 6 : 7, true);
            sotto.setUnderline(true);
            TestoDestra(p, c, colonne_[j - 1] - 0.2, riga, sotto, 0, -0.2);
            const double larghezza = QFontMetricsF(sotto).horizontalAdvance(c) / ux_;
            p.setFont(Arial(5));
            p.drawText(QRectF(X(colonne_[j - 1] - 0.2 - larghezza), riga * uy_ + 0.35 * uy_, X(larghezza), uy_ * 0.65),
                       Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("2"));
            continue;
        }
        TestoDestra(p, c, colonne_[j - 1] - 0.2, riga, font, 0, scarto);
    }
    Q_UNUSED(r);
}

void FoglioDisegnato::DisegnaQuantita(QPainter& p, int riga, const RigoFoglio& rigo, int r, int articolo) const
{
    const int ultimo = NumeroRighi(dati_, dati_.CapitoloAttivo) - 1;
    int numero = r;
    if (rigo.Tipo() == TipoRigo::PrezzoCorpo || rigo.Tipo() == TipoRigo::ArticoloRiferimento || articolo == 0
        || rigo.Cella(1).isEmpty())
        numero = 0;
    if (r == ultimo)
        numero = -1;
    p.setPen(Testo(1, 1));
    p.setFont(Arial(8));
    const QString margine = numero == -1 ? QStringLiteral("Fine") : (numero == 0 ? QString() : QString::number(numero));
    p.drawText(QRectF(X(0.2), riga * uy_ + 0.05 * uy_, X(margine_ - 0.2), uy_), Qt::AlignLeft | Qt::AlignVCenter,
               margine);

    QString quantita = rigo.Testo(7);
    if (quantita.isEmpty())
        return;
    p.setPen(Foglio(1, 1));
    if (quantita.startsWith(QLatin1Char('-'))) {
        quantita.remove(0, 1);
        Fascia(p, colonne_[4], colonne_[6], riga, Testo(3, 0));
        p.setPen(Testo(3, 1));
    }
    const QFont cifre = Arial(8, true);
    TestoDestra(p, quantita, colonne_[5] - 0.05, riga, cifre, colonne_[5] - colonne_[4] - 0.2, 0.05);

    // The row's amount: its quantity at the article's price.
    const TabellaVoci& voci = motore_.voci;
    const double q = NumeroCella(rigo.Testo(7));
    if (q == 0 || articolo < 1 || articolo >= voci.Righe())
        return;
    double prezzo = NumeroCella(voci.Cella(articolo, ColPrezzo));
    double importo = q * prezzo;
    if (voci.Cella(articolo, ColUnita) == QLatin1String("%%"))
        importo = NumeroCella(voci.Cella(articolo, ColImporto));
    CalcolaImportoComputo(importo, articolo, articolo);
    QString testo = Formatta(importo, motore_.ctx.valuta, motore_.ctx.valuta, motore_.ctx.decimaliImporti);
    if (testo.startsWith(QLatin1Char('-')))
        testo.remove(0, 1);
    TestoDestra(p, testo, colonne_[6] - 0.05, riga, cifre, colonne_[6] - colonne_[5] - 0.2, 0.05);
}

void FoglioDisegnato::DisegnaRigo(QPainter& p, int riga, int r, int articolo, bool cursore) const
{
    const GrigliaCapitolo* g = Griglia(dati_, dati_.CapitoloAttivo);
    const RigoFoglio& rigo = g->at(r);
    if (rigo.Tipo() == TipoRigo::Codice) {
        DisegnaRigoCodice(p, riga, rigo, cursore);
        return;
    }
    const bool segnato = rigo.Cella(0).contains(Segno::Marcatore) || rigo.Cella(0).contains(Segno::PrezzoCorpo);
    // The cursor band ends where the equal parts begin.
    const QString parti = rigo.Testo(2);
    const double larghezzaParti = parti.isEmpty() ? 0 : QFontMetricsF(Arial(8, true)).horizontalAdvance(parti) / ux_;
    if (cursore) {
        const double x2 = rigo.Tipo() == TipoRigo::Riferimento
            ? 33
            : 38 - larghezzaParti + InizioTesto + 0.3 - (parti.isEmpty() ? 0 : 1);
        Fascia(p, margine_, x2, riga, segnato ? Foglio(3, 0) : Foglio(4, 0));
        p.setPen(segnato ? Foglio(3, 1) : Foglio(4, 1));
    } else {
        p.setPen(Foglio(1, 1));
    }
    const double destra = colonne_[1] - 0.3 - larghezzaParti;
    const double y = riga * uy_
        + (rigo.Tipo() == TipoRigo::Riferimento || rigo.Tipo() == TipoRigo::ArticoloRiferimento ? 0.05 * uy_ : 0);
    const QRectF spazio(X(InizioTesto), y, X(destra - InizioTesto), uy_);
    const QString testo = TestoMostrato(rigo);
    switch (rigo.Tipo()) {
    case TipoRigo::Riferimento:
    case TipoRigo::PrezzoCorpo: {
        // The label in bold, the rest in regular type.
        const qsizetype taglio = rigo.Tipo() == TipoRigo::PrezzoCorpo ? 61 : testo.indexOf(QStringLiteral("  "), 7);
        const QString capo = taglio > 0 ? testo.left(taglio) : testo;
        const QString resto = taglio > 0 ? testo.mid(taglio) : QString();
        p.setFont(Arial(8, true));
        p.drawText(spazio, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, capo);
        const double avanzo = QFontMetricsF(p.font()).horizontalAdvance(capo);
        p.setFont(Arial(8));
        p.drawText(spazio.adjusted(avanzo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, resto);
        break;
    }
    case TipoRigo::Medie:
        p.setFont(Arial(8, true));
        p.drawText(spazio, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, testo.left(8));
        p.setFont(Arial(8));
        p.drawText(QRectF(X(11), y, X(destra - 11), uy_), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   testo.mid(8));
        break;
    case TipoRigo::ArticoloRiferimento:
        p.setFont(Arial(8, true));
        p.drawText(spazio, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, testo);
        break;
    default:
        p.setFont(Arial(9));
        p.drawText(spazio, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, testo);
        break;
    }
    p.setPen(Foglio(1, 1));
    DisegnaNumeri(p, riga, rigo, r);
    DisegnaQuantita(p, riga, rigo, r, articolo);

    // A line closes the rows that carry a quantity.
    if (LineeSeparazione != 0 && articolo != 0 && !rigo.Cella(7).isEmpty()) {
        p.setPen(Foglio(1, 1));
        const double yl = (riga + 1) * uy_ - 1;
        p.drawLine(QPointF(X(margine_), yl), QPointF(X(colonne_[6]), yl));
    }
}

void FoglioDisegnato::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double c4 = colonne_[4], c6 = colonne_[6];
    // Backgrounds: margin, text and factor columns, quantity and amount columns.
    p.fillRect(QRectF(0, 0, X(margine_), height()), Testo(1, 0));
    p.fillRect(QRectF(X(margine_), 0, X(c4) - X(margine_), height()), Foglio(1, 0));
    p.fillRect(QRectF(X(c4), 0, width() - X(c4), height()), Testo(1, 0));

    const GrigliaCapitolo* g = Griglia(dati_, dati_.CapitoloAttivo);
    if (g && g->size() > 1) {
        const int ultimo = static_cast<int>(g->size()) - 1;
        // The rows on the page carry the quantities of the article whose code row is above them.
        StatoDelComputo stato(motore_.ctx, dati_);
        int articolo = motore_.ArticoloDelRigo(dati_.CapitoloAttivo, vista_.PrimoRigoVisibile);
        const int righe = RighePaginaPerAltezza();
        for (int riga = 0, r = vista_.PrimoRigoVisibile; riga <= righe && r <= ultimo; ++riga, ++r) {
            const RigoFoglio& rigo = g->at(r);
            if (rigo.Tipo() == TipoRigo::Codice)
                articolo = TrimSpazi(rigo.Cella(0).left(5).toString()).toInt() - dati_.ScartoNumerazione();
            DisegnaRigo(p, riga, r, articolo, r == vista_.RgAttivo);
        }
    }

    // Column rules and the three thin rules of margin, quantity and amount.
    p.setPen(Foglio(1, 1));
    for (int j = 1; j <= 3; ++j)
        p.drawLine(QPointF(X(colonne_[j]), 0), QPointF(X(colonne_[j]), height()));
    p.setPen(QPen(Testo(1, 1), 2));
    for (double x : {margine_, colonne_[4], colonne_[5]})
        p.drawLine(QPointF(X(x), 0), QPointF(X(x), height()));
    p.drawLine(QPointF(X(c6) - 1, 0), QPointF(X(c6) - 1, height()));

    // The caret: not on marked rows, blinking between two colours.
    if (caret_ && vista_.RigaSchermo >= 0 && vista_.RigaSchermo <= RighePaginaPerAltezza() && g
        && vista_.RgAttivo < g->size()) {
        const QStringView c0 = g->at(vista_.RgAttivo).Cella(0);
        if (!c0.contains(Segno::Marcatore) && !c0.contains(Segno::PrezzoCorpo)) {
            const double x = X(ColonnaCursore <= 0 ? InizioTesto : ColonnaCursore);
            const double y = vista_.RigaSchermo * uy_;
            p.setPen(QPen(faseCaret_ ? Foglio(4, 0) : Foglio(4, 1), 2));
            p.drawLine(QPointF(x, y + 0.05 * uy_), QPointF(x, y + 0.85 * uy_));
        }
    }
}

void FoglioDisegnato::keyPressEvent(QKeyEvent* evento)
{
    emit TastoPremuto(evento);
}

void FoglioDisegnato::wheelEvent(QWheelEvent* evento)
{
    const int passi = evento->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(passi); ++i)
        emit RotellaGirata(passi > 0 ? 1 : -1);
    evento->accept();
}

void FoglioDisegnato::mousePressEvent(QMouseEvent* evento)
{
    setFocus(Qt::MouseFocusReason);
    emit Cliccato(evento);
}
