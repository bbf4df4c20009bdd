/*
 * Builds, recalculates and edits the economic summary, a list of rows whose amounts are kept as
 * formatted text and read back as numbers when summed. CostruisceQuadro drives the build: rows
 * come from the bill's context, the saved file or the scheme, then the works amounts are filled in
 * and the totals run. Items add up into their sub-chapter, sub-chapters into their chapter and
 * chapters into the grand total, which a project amount may override. ModificaCella refreshes the
 * totals after an amount, percentage or reference changes, while InserisceRigoQuadro leaves that
 * to its caller. References name rows by number, so insertions and deletions must go through the
 * methods that shift them.
 */
#include "accounting/TabellaQuadro.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QHash>
#include <cmath>

namespace C = CellaQuadro;

namespace {

const QLatin1String LavoriProgetto("L A V O R I:");
const QLatin1String LavoriVariante("LAVORI PERIZIA DI VARIANTE:");
// These two texts also serve as keys: ImportiLavoriQuadro finds the rows to fill by exact
// comparison, and ChiaveLavori pairs stored rows with new ones by description. A changed wording
// would no longer match rows saved earlier.
const QLatin1String AMisura("A Misura");
const QLatin1String ACorpo("A corpo");

RigoQuadro Intestazione()
{
    RigoQuadro r;
    r[C::Descrizione] = QStringLiteral("DESCRIZIONE");
    r[C::Percentuale] = QStringLiteral("%");
    r[C::Riferimento] = QStringLiteral("Rif.");
    r[C::Importo] = QStringLiteral("Importo");
    r[C::TotaleSotto] = QStringLiteral("Totali SottoCapit.");
    r[C::TotaleCapitolo] = QStringLiteral("Totali Capitoli");
    return r;
}

RigoQuadro Rigo(const QString& numero, const QString& lettera, const QString& sotto, const QString& descrizione)
{
    RigoQuadro r;
    r[C::Numero] = numero;
    r[C::Lettera] = lettera;
    r[C::Sotto] = sotto;
    r[C::Descrizione] = descrizione;
    return r;
}

// What a stored row of the works is matched by when section A is built anew: the chapter by
// its letter, the other rows by their description before any amounts in brackets.
QString ChiaveLavori(const RigoQuadro& r)
{
    // The separator in front keeps the key of a chapter lettered "A" apart from that of a row
    // whose description is just "A".
    if (r.HaLettera())
        return Segno::Separatore1 + r[C::Lettera];
    const QString d = r[C::Descrizione];
    // Cutting at the first bracket lets a row match after its amounts have changed: "Recupero
    // ribasso sull'importo Sicurezza (1.000,00 x 10.500%)" has the key "Recupero ribasso
    // sull'importo Sicurezza".
    const qsizetype p = d.indexOf(QLatin1Char('('));
    return TrimSpazi(p < 0 ? d : d.left(p));
}

// The marker a stored cell 0 leaves to its row once renumbered.
QString MarcaDa(const QString& cella)
{
    // The double asterisk is tested first, because such a number also ends with a single one.
    if (cella.endsWith(QLatin1String("**")))
        return QString(Parola::RigoFissoQuadro);
    if (cella.endsWith(QLatin1Char('*')))
        return QString(Parola::RigoBaseQuadro);
    return QString();
}

} // namespace

// Even an empty table has its header and its empty last row, since UltimaRiga() takes the last
// index for that row and the loops stop before it.
TabellaQuadro::TabellaQuadro()
    : righi{Intestazione(), RigoQuadro()}
{
}

// An index outside the table gives an empty text, so a reference to a row that does not exist can
// be looked up without a check by the caller.
QString TabellaQuadro::Cella(int riga, int cella) const
{
    return riga >= 0 && riga < Righe() && cella >= 0 && cella < C::Celle ? righi.at(riga)[cella] : QString();
}

double TabellaQuadro::Valore(int riga, int cella) const
{
    QString t = TrimSpazi(Cella(riga, cella));
    // Percentage and reference are number texts; the amounts are shown ones.
    if (cella == C::Percentuale || cella == C::Riferimento)
        return ValNumero(t);
    if (t.startsWith(QLatin1Char('*')))
        t.remove(0, 1);
    return ValNumero(CompattaLire(t));
}

QString TabellaQuadro::Formatta(double importo) const
{
    // The leading :: reaches the free function; the plain name would find this one-argument member
    // and not compile.
    return ::Formatta(importo, QString(), contesto.valuta, contesto.decimali);
}

QString TabellaQuadro::TestoTotale() const
{
    return QStringLiteral("Totale  €   ") + Formatta(totale);
}

// Appends the built rows of section A and advances numero past them. Without a rebate text there
// are three rows (heading, "A Misura", "A corpo"); with one there are five, as each of the two
// works rows is followed by its percentage row; a reduction adds a sixth.
void TabellaQuadro::BaseLavori(int& numero)
{
    // Outside a variant the contract's percentage is treated as absent, which selects the
    // three-row form.
    const QString r = contesto.variante ? contesto.ribasso : QString();
    auto numerato = [&numero](const QLatin1String& marca) { return QString::number(numero++) + marca; };
    righi << Rigo(numerato(Parola::RigoBaseQuadro), QStringLiteral("A"), QString(),
                  contesto.variante ? QString(LavoriVariante) : QString(LavoriProgetto));
    righi << Rigo(numerato(Parola::RigoFissoQuadro), QString(), QStringLiteral("1"), AMisura);
    if (r.isEmpty()) {
        righi << Rigo(numerato(Parola::RigoFissoQuadro), QString(), QStringLiteral("2"), ACorpo);
        return;
    }
    const bool ribasso = r.startsWith(QLatin1Char('-'));
    const QString voce = ribasso ? QStringLiteral("Ribasso contrattuale") : QStringLiteral("Aumento contrattuale");
    RigoQuadro r3 = Rigo(numerato(Parola::RigoFissoQuadro), QString(), QStringLiteral("2"), voce);
    // The percentage keeps its sign, so a reduction such as "-10.500" produces a negative amount
    // that lowers the chapter's sum.
    r3[C::Percentuale] = r;
    // The literal references 2 here and 4 below are the numbers of "A Misura" and "A corpo". They
    // hold because both callers pass numero as 1; another starting number or an extra row in front
    // would make them name the wrong rows.
    r3[C::Riferimento] = QStringLiteral("2");
    righi << r3;
    righi << Rigo(numerato(Parola::RigoFissoQuadro), QString(), QStringLiteral("3"), ACorpo);
    // The copy keeps the wording and the signed percentage; number, sub-chapter and reference are
    // replaced. The number is drawn only now, after "A corpo" took its own, because each call of
    // numerato advances the count.
    RigoQuadro r5 = r3;
    r5[C::Numero] = numerato(Parola::RigoFissoQuadro);
    r5[C::Sotto] = QStringLiteral("4");
    r5[C::Riferimento] = QStringLiteral("4");
    righi << r5;
    if (!(contesto.variante && ribasso))
        return;
    // The rebate of the rows above also took the safety and labour shares, which the net
    // amounts keep out of it: this row gives it back, so section A is the variant's net amount.
    const QString percento = r.mid(1);
    const double s = sicurezzaConIncrementi;
    const double m = manodoperaConIncrementi;
    QString testo;
    if (m == 0)
        testo = QStringLiteral("Recupero ribasso sull'importo Sicurezza (%1 x %2%)").arg(Formatta(s), percento);
    else
        testo = QStringLiteral("Recupero ribasso sull'importo Sicurezza e Mano d'Opera ((%1 + %2) x %3%)")
                    .arg(Formatta(s), Formatta(m), percento);
    RigoQuadro r6 = Rigo(numerato(Parola::RigoFissoQuadro), QString(), QStringLiteral("5"), testo);
    // With 1.000,00 of safety, no labour and a contract percentage of "-10.500", the row gives
    // back 105,00. It is written as a plain amount without percentage or reference, so
    // CalcolaPercentuale leaves it alone.
    r6[C::TotaleSotto] = Formatta((s + m) * ValNumero(percento) / 100.0);
    righi << r6;
}

// Takes one of three paths: an unreadable file leaves an empty, flagged table; no usable file
// starts afresh from the works rows and the scheme; a file that was read is merged with freshly
// built works rows when a bill is open, or taken row by row when none is. The totals are not
// computed here and rigaB is only reset, so the later steps of CostruisceQuadro must follow.
void TabellaQuadro::CaricaQuadro(const QString& schema, Messaggi& messaggi)
{
    PulisceSchemaPredefinito();
    righi = {Intestazione()};
    rigaB = 0;
    fileDanneggiato = false;
    opzioneSicurezza = opzioneManodopera = 0;
    const bool computo = contesto.ComputoAperto();
    if (computo) {
        sicurezza = contesto.sicurezza;
        sicurezzaConIncrementi = contesto.sicurezzaConIncrementi;
        manodopera = contesto.manodopera;
        manodoperaConIncrementi = contesto.manodoperaConIncrementi;
    }
    testoSicurezza = contesto.testoSicurezza;
    testoManodopera = contesto.testoManodopera;

    FileQuadro file;
    const EsitoFileQuadro esito = LeggeFileQuadro(PercorsoFileQuadro(contesto.percorsoComputo), file, messaggi);
    if (esito == EsitoFileQuadro::Illeggibile) {
        // Nothing is built over a file that is there but could not be read.
        fileDanneggiato = true;
        righi << RigoQuadro();
        return;
    }
    int numero = 1;
    if (esito != EsitoFileQuadro::Letto) {
        // A damaged file stays where it is until a save replaces it whole.
        BaseLavori(numero);
        righi << Rigo(QString::number(numero++) + Parola::RigoBaseQuadro, QStringLiteral("B"), QString(),
                      SommeADisposizione);
        QStringList linee;
        LeggeSchemaQuadro(schema, linee, messaggi);
        // Starts at the letter of the row just added and moves on before use: the first scheme
        // line marked "*" becomes chapter C, the next one D. Unmarked lines get no letter.
        QChar lettera = QLatin1Char('B');
        for (const QString& l : linee) {
            if (l.startsWith(QLatin1Char('*')))
                lettera = QChar(lettera.unicode() + 1);
            righi << RigoDaSchema(l, numero++, l.startsWith(QLatin1Char('*')) ? QString(lettera) : QString());
        }
        righi << RigoQuadro();
        return;
    }

    if (file.conTesta) {
        importoProgetto = ValNumero(CompattaLire(QString(file.importoProgetto)));
        testoSicurezza = TestoDaDescrittore(file.descrittoreSicurezza, &opzioneSicurezza);
        // An empty labour descriptor keeps the text already taken from the context.
        if (!file.descrittoreManodopera.isEmpty())
            testoManodopera = TestoDaDescrittore(file.descrittoreManodopera, &opzioneManodopera);
        // The file holds a single figure for safety and one for labour, so each fills both the
        // plain value and the one with increments.
        if (!computo) {
            // The stand-alone summary has no bill to take them from: they stay as stored.
            sicurezza = sicurezzaConIncrementi = ValNumero(CompattaLire(QString(file.sicurezza)));
            manodopera = manodoperaConIncrementi = ValNumero(CompattaLire(QString(file.manodopera)));
        }
    }

    // Row numbers as stored, and where each row went.
    QHash<int, int> nuovoNumero;
    if (!computo) {
        for (const RigoQuadro& r : file.righi) {
            nuovoNumero.insert(r.Numero(), Righe());
            righi << r;
        }
    } else {
        // Rows ahead of chapter B are sorted into two lists until B turns up: base rows are kept
        // just for matching, the others are put back after the newly built works. For example,
        // with works in stored rows 1 to 3, a user's row 4 and B at 5, building six works rows
        // moves the user's row to 7 and B to 8, and nuovoNumero records 4 to 7 and 5 to 8.
        QList<RigoQuadro> messiDaParte;
        QList<RigoQuadro> vecchiLavori;
        bool conB = false;
        for (const RigoQuadro& r : file.righi) {
            if (conB) {
                nuovoNumero.insert(r.Numero(), Righe());
                righi << r;
            } else if (r[C::Lettera] == QLatin1String("B")) {
                BaseLavori(numero);
                // The user's rows of section A go back in front of chapter B.
                for (const RigoQuadro& m : messiDaParte) {
                    nuovoNumero.insert(m.Numero(), Righe());
                    righi << m;
                }
                nuovoNumero.insert(r.Numero(), Righe());
                righi << r;
                conB = true;
            } else if (!r.Base()) {
                messiDaParte << r;
            } else {
                vecchiLavori << r;
            }
        }
        // Rows enter the table only once chapter B has been met, so without it nothing from the
        // file has been placed and the table is left empty.
        if (!conB) {
            fileDanneggiato = true;
            righi = {Intestazione(), RigoQuadro()};
            return;
        }
        // The stored rows of the works follow their new rows, matched by what they are.
        QList<bool> preso(vecchiLavori.size(), false);
        // The walk covers the new works rows: it starts on heading A and ends at the first user's
        // row or the next heading. Marking a stored row as taken pairs rows with equal keys in
        // order, so the second "Ribasso contrattuale" is not matched to the first one again.
        for (int i = 1; i < Righe() && righi.at(i).Base() && (i == 1 || !righi.at(i).HaLettera()); ++i) {
            for (qsizetype v = 0; v < vecchiLavori.size(); ++v) {
                if (!preso.at(v) && ChiaveLavori(vecchiLavori.at(v)) == ChiaveLavori(righi.at(i))) {
                    preso[v] = true;
                    nuovoNumero.insert(vecchiLavori.at(v).Numero(), i);
                    break;
                }
            }
        }
    }

    // Numbers and markers as the table holds them; references follow their rows.
    for (int i = 1; i < Righe(); ++i) {
        RigoQuadro& r = righi[i];
        // The number becomes the row's position. Chapter B gets the base marker whatever its
        // stored number carried; the other rows keep their own.
        r[C::Numero] = QString::number(i)
            + (r[C::Lettera] == QLatin1String("B") ? QString(Parola::RigoBaseQuadro) : MarcaDa(r[C::Numero]));
        const int e = ValIntero(r[C::Riferimento]);
        if (e <= 0)
            continue;
        const auto nuovo = nuovoNumero.constFind(e);
        if (nuovo == nuovoNumero.constEnd()) {
            // The row it named is gone (a dropped chapter of an older layout, a row of the
            // works no longer built): as when that row is deleted.
            r[C::Riferimento].clear();
            r[C::Importo].clear();
        } else if (*nuovo != e) {
            r[C::Riferimento] = QString::number(*nuovo);
        }
    }
    // Added after the numbering, so its number cell stays empty.
    righi << RigoQuadro();
}

// Writes the bill's amounts into the sub-chapter totals of the fixed works rows, replacing what
// was there. It must run before CalcolaTotaliQuadro, which reads these cells for the chapter sum
// and for the percentage rows that refer to them.
void TabellaQuadro::ImportiLavoriQuadro()
{
    if (!contesto.ComputoAperto())
        return;
    // The lump-sum part is taken out of the whole: 100.000 of works, 5.000 extra and 30.000
    // lump-sum leave 75.000 by measure.
    const double misura = contesto.importoLavori + contesto.importoExtra - contesto.totaleCorpi;
    const double corpo = contesto.totaleCorpi;
    for (int i = 1; i < UltimaRiga(); ++i) {
        RigoQuadro& r = righi[i];
        if (!r.Fisso())
            continue;
        // The difference is rounded before the comparison because floating-point subtraction can
        // leave a residue, as 0.1 + 0.2 - 0.3 does; that would show a zero amount instead of an
        // empty cell.
        if (r[C::Descrizione] == AMisura)
            r[C::TotaleSotto] = ArrotondaLontano(misura, 3) == 0 ? QString() : Formatta(misura);
        else if (r[C::Descrizione] == ACorpo)
            r[C::TotaleSotto] = corpo == 0 ? QString() : Formatta(corpo);
    }
}

// Also finds chapter B and sets rigaB, which CalcolaArrotondamento needs, so it has to run before
// the totals.
void TabellaQuadro::CorreggeVecchioArrotondamento()
{
    rigaB = 0;
    for (int i = 1; i < Righe(); ++i) {
        RigoQuadro& r = righi[i];
        if (TrimSpazi(r[C::Descrizione]).toLower() == QLatin1String("per arrotondamento")) {
            // The old amount is cleared so that it is not counted beside the rounding now computed
            // from the project amount. The new wording no longer matches the test, so a second run
            // leaves the row alone.
            r[C::Descrizione] = QStringLiteral("Ex arrotondamento: procedura modificata (vedi rigo totale sotto)");
            r[C::TotaleSotto].clear();
        }
        // The first heading with exactly this text is taken; if there is none, rigaB stays 0 and
        // the rounding changes the grand total without being added to a chapter.
        if (rigaB == 0 && r.HaLettera() && r[C::Descrizione] == SommeADisposizione)
            rigaB = i;
    }
}

bool TabellaQuadro::VoceSotto(int riga) const
{
    return riga + 1 < Righe() && righi.at(riga + 1).HaVoce();
}

// A sub-chapter without items carries its own amount in the sub-chapter total. Once it has items
// that cell holds their sum, so other amounts go into the item column.
int TabellaQuadro::CellaImporto(int riga) const
{
    return righi.at(riga).HaSotto() && !VoceSotto(riga) ? C::TotaleSotto : C::Importo;
}

// Computes a row's amount from its percentage and the row it refers to. digitata tells a user's
// edit from a recalculation: an edit may replace the invalid-reference mark, a recalculation
// leaves it standing.
void TabellaQuadro::CalcolaPercentuale(int riga, bool digitata)
{
    // The percentage is held in single precision, as it always was: 2.3 % of 50.000.000,00
    // gives 1.149.999,98.
    const float p = float(Valore(riga, C::Percentuale));
    int r = int(ArrotondaPari(Valore(riga, C::Riferimento)));
    // A typed reference further down is drawn back to the row itself for the calculation;
    // ModificaCella, which reads the cell as typed, then puts the invalid mark over the result.
    if (digitata && r > riga)
        r = riga;
    // Without a percentage or a reference the amount is one entered directly, or taken from the
    // bill, and must be kept.
    if (p == 0 || r <= 0)
        return;
    const int destinazione = CellaImporto(riga);
    if (!digitata && righi.at(riga)[destinazione] == Parola::RiferimentoNonValido)
        return;
    // The base is the first filled cell of the referenced row, tried as item amount, sub-chapter
    // total and then chapter total, so one reference can name any of the three kinds of row.
    int cellaBase = C::Importo;
    if (TrimSpazi(Cella(r, cellaBase)).isEmpty())
        cellaBase = TrimSpazi(Cella(r, C::TotaleSotto)).isEmpty() ? C::TotaleCapitolo : C::TotaleSotto;
    // The base is taken without its sign, so the percentage alone decides the sign of the result:
    // -10.5 % gives -105 for a base of 1.000 and of -1.000 alike.
    const double base = std::fabs(Valore(r, cellaBase));
    righi[riga][destinazione] = Formatta(double(p) / 100.0 * base);
}

// Runs once from top to bottom, closing each group when the next heading or the last row is
// reached. Sums are rebuilt from the cells every time, so it may be repeated after any change.
void TabellaQuadro::CalcolaTotaliQuadro()
{
    if (rigaB > 0 && rigaB < Righe())
        righi[rigaB][C::TotaleCapitolo].clear();
    arrotondamento = 0;
    totale = 0;
    const int ultima = UltimaRiga();
    for (int i = 2; i <= ultima; ++i) {
        const RigoQuadro& ri = righi.at(i);
        const bool fine = i == ultima;
        // The items just above are complete when row i opens a chapter or sub-chapter or ends the
        // table. With a sub-chapter at row 2, items of 100 and 50 at rows 3 and 4 and a heading at
        // row 5, row 2 receives 150 when i is 5. A sub-chapter without items is skipped, which
        // preserves its typed or bill amount.
        if ((ri.HaLettera() || ri.HaSotto() || fine) && righi.at(i - 1).HaVoce()) {
            double somma = 0;
            for (int j = i - 1; j >= 1 && !righi.at(j).HaLettera(); --j) {
                somma += Valore(j, C::Importo);
                if (righi.at(j).HaSotto()) {
                    righi[j][C::TotaleSotto] = Formatta(somma);
                    break;
                }
            }
        }
        // Comes after the items have been summed, because the chapter adds up the sub-chapter
        // totals, the last of which may have been written just above.
        if (ri.HaLettera() || fine) {
            righi[i][C::TotaleCapitolo].clear();
            double somma = 0;
            for (int j = i - 1; j >= 1; --j) {
                somma += Valore(j, C::TotaleSotto);
                if (righi.at(j).HaLettera()) {
                    righi[j][C::TotaleCapitolo] = Formatta(somma);
                    totale += somma;
                    break;
                }
            }
        }
        // Calculated after the groups above are closed, so a reference to them reads fresh totals,
        // and before the next pass of the loop, which may already add this row's amount.
        if (!fine)
            CalcolaPercentuale(i, false);
    }
    CalcolaArrotondamento();
    // A safety text containing a percentage overrides the figure taken from the bill: "3%" on
    // works of 200.000 gives 6.000.
    const qsizetype percento = testoSicurezza.indexOf(QLatin1Char('%'));
    if (percento >= 0 && contesto.ComputoAperto())
        sicurezzaConIncrementi =
            ArrotondaImporto(ValNumero(testoSicurezza.left(percento)) * contesto.importoLavori / 100.0, QString(),
                             contesto.valuta, contesto.decimali);
}

// Makes the grand total equal the project amount and puts the difference on chapter B. With a
// project amount of 100.000,00 and chapters of 99.999,60, B grows by 0,40. It belongs once after
// the sums: a second call would find no difference and reset arrotondamento to 0 while B kept its
// 0,40.
void TabellaQuadro::CalcolaArrotondamento()
{
    if (importoProgetto == 0)
        return;
    arrotondamento = ArrotondaImporto(importoProgetto - totale, QString(), contesto.valuta, contesto.decimali);
    totale = importoProgetto;
    if (rigaB > 0 && rigaB < Righe())
        righi[rigaB][C::TotaleCapitolo] = Formatta(Valore(rigaB, C::TotaleCapitolo) + arrotondamento);
}

FileQuadro TabellaQuadro::FileDaSalvare() const
{
    FileQuadro f;
    f.conTesta = true;
    f.importoProgetto = Formatta(importoProgetto);
    f.sicurezza = Formatta(sicurezza);
    f.manodopera = Formatta(manodopera);
    f.descrittoreSicurezza = DescrittoreSicurezza(testoSicurezza);
    f.descrittoreManodopera = testoManodopera;
    // The header and the empty last row are left out; CaricaQuadro adds them again.
    for (int i = 1; i < UltimaRiga(); ++i)
        f.righi << righi.at(i);
    return f;
}

QList<int> TabellaQuadro::ColonneModificabili(int riga) const
{
    if (anteprima || riga < 1 || riga >= UltimaRiga())
        return {};
    const RigoQuadro& r = righi.at(riga);
    QList<int> colonne;
    if (r.HaLettera())
        return {};
    // A sub-chapter with items offers no cells at all, since its total is their sum; without items
    // its own total can be typed.
    if (r.HaVoce())
        colonne = {C::Descrizione, C::Percentuale, C::Riferimento, C::Importo};
    else if (r.HaSotto())
        colonne = VoceSotto(riga) ? QList<int>()
                                  : QList<int>{C::Descrizione, C::Percentuale, C::Riferimento, C::TotaleSotto};
    else
        colonne = {C::Descrizione};
    // Base rows are recognised by their description when the works are filled in, stored rows are
    // matched and chapter B is located, so that text must not change.
    if (r.Base())
        colonne.removeAll(C::Descrizione);
    return colonne;
}

bool TabellaQuadro::ModificaCella(int riga, int cella, const QString& testo)
{
    if (!ColonneModificabili(riga).contains(cella))
        return false;
    QString valore;
    switch (cella) {
    case C::Percentuale: {
        const double v = ValNumero(MettePunto(QString(testo)));
        // Zero empties the cell, which CalcolaPercentuale takes as no percentage; a zero reference
        // is treated the same way below.
        valore = v == 0 ? QString() : FormatN(v, QStringLiteral("0.000"));
        break;
    }
    case C::Riferimento: {
        const int v = ValIntero(testo);
        valore = v == 0 ? QString() : QString::number(v);
        break;
    }
    case C::Importo:
    case C::TotaleSotto: valore = Formatta(ValNumero(CompattaLire(QString(testo)))); break;
    default: valore = testo; break;
    }
    RigoQuadro& r = righi[riga];
    // The comparison uses the normalised text, so the same value typed in another form counts as
    // no change.
    if (r[cella] == valore)
        return false;
    r[cella] = valore;
    if (cella == C::Descrizione)
        return true;
    if (cella == C::Percentuale || cella == C::Riferimento) {
        CalcolaPercentuale(riga, true);
        // Checked after either is typed, so a percentage typed again never brings back a
        // reference that was refused.
        const int e = ValIntero(r[C::Riferimento]);
        // The mark goes over the amount just calculated and stays through the recalculation below,
        // because CalcolaPercentuale skips a marked row unless the edit is typed.
        if (e > 0 && !RiferimentoValido(riga, e))
            r[CellaImporto(riga)] = Parola::RiferimentoNonValido;
    } else {
        // An amount typed directly drops the percentage and reference, otherwise the recalculation
        // below would overwrite it.
        r[C::Percentuale].clear();
        r[C::Riferimento].clear();
    }
    CalcolaTotaliQuadro();
    return true;
}

// Walks up from the row to the one referred to, noting in confine whether a sub-chapter row was
// passed on the way. With A at 1, sub-chapters at 2 and 4 and items at 3 and 5, item 5 may refer
// to 3, 2 or 1 but not to 4, its own sub-chapter; sub-chapter 4 may refer to 2 or 3 but not to 1.
bool TabellaQuadro::RiferimentoValido(int riga, int riferimento) const
{
    if (riferimento >= riga || riferimento < 1)
        return false;
    const bool sotto = righi.at(riga).HaSotto() && !righi.at(riga).HaVoce();
    bool confine = false;
    for (int i = riga - 1; i >= riferimento; --i) {
        const RigoQuadro& r = righi.at(i);
        // Reaching a heading before the referenced row means the reference lies in an earlier
        // chapter, which is accepted.
        if (r.HaLettera())
            return !(i == riferimento && !confine);
        if (!sotto && r.HaSotto()) {
            if (i == riferimento && !confine)
                return false;
            if (riferimento < i)
                confine = true;
        }
    }
    return true;
}

// New rows go in front of the selected one, so the first test bars insertion above headings A and
// B. Any asterisk in the number prevents deletion, and a double one prevents insertion as well.
StatoPulsantiQuadro TabellaQuadro::StatoPulsanti(int riga) const
{
    StatoPulsantiQuadro s;
    const QString lettera = Cella(riga, C::Lettera);
    if (lettera == QLatin1String("A") || lettera == QLatin1String("B"))
        s.aggiunge = false;
    const QString numero = Cella(riga, C::Numero);
    if (numero.contains(QLatin1Char('*')))
        s.elimina = false;
    if (numero.contains(QLatin1String("**")))
        s.aggiunge = false;
    return s;
}

// Decides from the row and the one above it what may be inserted between them. A row with neither
// letter, sub-chapter nor item number yields no offer, unless it is the last one.
InserimentoQuadro TabellaQuadro::PreparaInserimentoQuadro(int riga) const
{
    InserimentoQuadro o;
    if (riga < 1 || riga > UltimaRiga())
        return o;
    const RigoQuadro& r = righi.at(riga);
    const RigoQuadro& sopra = righi.at(riga - 1);
    const int voceSopra = ValIntero(sopra[C::Voce]) + 1;
    // No item may be placed directly under a fixed row.
    const bool voce = !sopra.Fisso();
    if (r.HaLettera() || riga == UltimaRiga()) {
        QString lettera;
        QString sotto;
        for (int i = riga - 1; i >= 1; --i) {
            if (righi.at(i).HaLettera()) {
                lettera = righi.at(i)[C::Lettera];
                break;
            }
            if (sotto.isEmpty() && righi.at(i).HaSotto())
                sotto = righi.at(i)[C::Sotto];
        }
        // A new chapter takes the letter after the one found above, or "A" when there is none. At
        // the end of a chapter B whose sub-chapter 2 has three items, the offers are chapter C,
        // sub-chapter 3 and item 4.
        const QString capitolo = lettera.isEmpty() ? QStringLiteral("A") : QString(QChar(lettera.at(0).unicode() + 1));
        if (sopra.HaLettera()) {
            o.sotto = 1;
        } else if (!sopra.HaVoce() && sotto.isEmpty()) {
            o.subito = TipoRigoQuadro::Capitolo;
            o.capitolo = capitolo;
        } else if (!sotto.isEmpty()) {
            o.capitolo = capitolo;
            o.sotto = ValIntero(sotto) + 1;
            o.voce = voce ? voceSopra : 0;
        } else {
            o.capitolo = capitolo;
            o.voce = voce ? voceSopra : 0;
        }
    } else if (r.HaVoce()) {
        // In front of an item only another item fits, so it is inserted without asking; the items
        // after it are shifted by RinumeraVociQuadro.
        o.subito = TipoRigoQuadro::Voce;
        o.voce = voceSopra;
    } else if (r.HaSotto()) {
        o.sotto = ValIntero(r[C::Sotto]);
        if (sopra.HaLettera())
            o.subito = TipoRigoQuadro::SottoCapitolo;
        else
            o.voce = voce ? voceSopra : 0;
    }
    return o;
}

void TabellaQuadro::InserisceRigoQuadro(int riga, TipoRigoQuadro tipo, const QString& numero)
{
    if (tipo == TipoRigoQuadro::Nessuno || riga < 1 || riga > UltimaRiga())
        return;
    // A copy, because the insertion may move the list's storage and the original cells are cleared
    // further down.
    const RigoQuadro sopra = righi.at(riga - 1);
    RigoQuadro nuovo;
    nuovo[C::Numero] = QString::number(riga);
    const int cella = tipo == TipoRigoQuadro::Capitolo ? C::Lettera
        : tipo == TipoRigoQuadro::SottoCapitolo        ? C::Sotto
                                                       : C::Voce;
    nuovo[cella] = numero;
    righi.insert(riga, nuovo);
    RiletteraCapitoliQuadro();
    if (tipo == TipoRigoQuadro::SottoCapitolo)
        RinumeraSottocapitoliQuadro(riga, 1);
    else if (tipo == TipoRigoQuadro::Voce)
        RinumeraVociQuadro(riga, 1);
    // Runs after the insertion because it reads the new row's number; for a deletion it is called
    // first and removes the row itself.
    AggiornaRiferimentiQuadro(riga);
    // The first item of a sub-chapter takes over what the sub-chapter held on its own.
    if (tipo == TipoRigoQuadro::Voce && ValIntero(numero) == 1 && !VoceSotto(riga)) {
        // Moving the amount to the new item keeps the sub-chapter's total the same, since the next
        // CalcolaTotaliQuadro sums it back from there.
        RigoQuadro& v = righi[riga];
        v[C::Percentuale] = sopra[C::Percentuale];
        v[C::Riferimento] = sopra[C::Riferimento];
        v[C::Importo] = sopra[C::TotaleSotto];
        RigoQuadro& s = righi[riga - 1];
        s[C::Percentuale].clear();
        s[C::Riferimento].clear();
        s[C::TotaleSotto].clear();
    }
}

EsitoEliminaRigoQuadro TabellaQuadro::EliminaRigoQuadro(int riga, const std::function<bool(const QString&)>& domanda)
{
    if (riga < 1 || riga >= UltimaRiga())
        return EsitoEliminaRigoQuadro::Nulla;
    const RigoQuadro& r = righi.at(riga);
    if (r[C::Numero].endsWith(QLatin1Char('/')))
        return EsitoEliminaRigoQuadro::Rifiutato;
    const bool pieno = !r[C::Descrizione].isEmpty() || !r[C::Percentuale].isEmpty() || !r[C::Riferimento].isEmpty()
        || !r[C::Importo].isEmpty() || !r[C::TotaleSotto].isEmpty();
    // An empty row goes without a question, and so does a filled one while a print is prepared or
    // when no domanda is given.
    if (pieno && !preparaStampa && domanda && !domanda(MessaggioEliminaRigo()))
        return EsitoEliminaRigoQuadro::Annullato;
    // The row leaves the table inside this call, so r must not be used after it.
    AggiornaRiferimentiQuadro(-riga);
    RiletteraCapitoliQuadro();
    RinumeraTutto();
    if (!preparaStampa)
        CalcolaTotaliQuadro();
    return EsitoEliminaRigoQuadro::Eliminato;
}

// Counts afresh after a deletion: sub-chapters restart at each heading, items at each row that is
// not an item. Rows without such a number do not gain one.
void TabellaQuadro::RinumeraTutto()
{
    int sotto = 0;
    int voce = 0;
    for (int i = 1; i < UltimaRiga(); ++i) {
        RigoQuadro& r = righi[i];
        if (r.HaLettera())
            sotto = 0;
        if (!r.HaVoce())
            voce = 0;
        if (r.HaSotto())
            r[C::Sotto] = QString::number(++sotto);
        if (r.HaVoce())
            r[C::Voce] = QString::number(++voce);
    }
}

// The sign of riga selects the case: positive for a row already inserted there, negative for one
// about to be removed. Inserting at 5 turns references to 5 into 6; deleting 5 turns 6 into 5 and
// clears references to 5 with their item amount. Only rows below are visited, as a valid reference
// points upwards.
void TabellaQuadro::AggiornaRiferimentiQuadro(int riga)
{
    const int n = std::abs(riga);
    if (n < 1 || n >= Righe())
        return;
    const int passo = riga > 0 ? 1 : -1;
    // An insertion at B's own position pushes B down too, while a deletion moves it only when the
    // row lies above it.
    if (rigaB > 0 && (riga > 0 ? n <= rigaB : n < rigaB))
        rigaB += passo;
    const int d = righi.at(n).Numero();
    for (int i = n + 1; i < UltimaRiga(); ++i) {
        RigoQuadro& r = righi[i];
        const int e = ValIntero(r[C::Riferimento]);
        if (e > 0) {
            if (riga > 0 && e >= d) {
                r[C::Riferimento] = QString::number(e + 1);
            } else if (riga < 0 && e > d) {
                r[C::Riferimento] = QString::number(e - 1);
            } else if (riga < 0 && e == d) {
                r[C::Riferimento].clear();
                r[C::Importo].clear();
            }
        }
        r.Rinumera(r.Numero() + passo);
    }
    // Removed last, because the loop above still counts positions with the row in place.
    if (riga < 0)
        righi.removeAt(n);
}

void TabellaQuadro::RiletteraCapitoliQuadro()
{
    QChar lettera = QLatin1Char('B');
    // Starts at row 4 because section A, as BaseLavori builds it, fills at least rows 1 to 3; the
    // first heading found from there on becomes B.
    for (int i = 4; i < Righe(); ++i) {
        if (!righi.at(i).HaLettera())
            continue;
        righi[i][C::Lettera] = QString(lettera);
        lettera = QChar(lettera.unicode() + 1);
    }
}

// Shifts the sub-chapters after riga up to the next heading; the row at riga already has its
// number.
void TabellaQuadro::RinumeraSottocapitoliQuadro(int riga, int numero)
{
    for (int i = riga + 1; i < UltimaRiga() && !righi.at(i).HaLettera(); ++i) {
        if (righi.at(i).HaSotto())
            righi[i][C::Sotto] = QString::number(ValIntero(righi.at(i)[C::Sotto]) + numero);
    }
}

void TabellaQuadro::RinumeraVociQuadro(int riga, int numero)
{
    for (int i = riga + 1; i < UltimaRiga() && righi.at(i).HaVoce(); ++i)
        righi[i][C::Voce] = QString::number(ValIntero(righi.at(i)[C::Voce]) + numero);
}

QString MessaggioEliminaRigo()
{
    return QStringLiteral("Sicuro di volere eliminare questo rigo ?");
}

// The order matters: the rows must exist before the works amounts are written, and both those
// amounts and rigaB must be set before the totals use them.
void CostruisceQuadro(TabellaQuadro& tabella, const QString& schema, Messaggi& messaggi)
{
    tabella.CaricaQuadro(schema, messaggi);
    tabella.ImportiLavoriQuadro();
    tabella.CorreggeVecchioArrotondamento();
    tabella.CalcolaTotaliQuadro();
}
