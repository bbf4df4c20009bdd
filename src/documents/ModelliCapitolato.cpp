/*
 * Reads text templates whose fields stand between yen marks and turns them into a grid of rows to
 * fill in: titles, groups with alternative texts, sub-fields and plain fields. Carica rebuilds the
 * grid from the folders on disk and remembers the subject field's name; CaricaCopiaUtente must run
 * after it, since it compares its fields with those rows and that name. The alternatives are then
 * chosen by hand or from the contract amounts, which puts the chosen text in the group's row, and
 * GruppoSenzaScelta finds a group still without a choice. Column 4 carries names, and a fixed
 * space inside it marks sub-field rows.
 */
#include "documents/ModelliCapitolato.h"

#include "core/FileAtomico.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The same mark opens and closes a field, so the readers pair marks strictly in order of
// appearance.
const QChar SegnoCampoModello(0x00A5);

// "\'xx" written in a field, as the character of that cp1252 byte.
QString DecodificaEsadecimaliCampo(const QString& campo)
{
    static const QRegularExpression esadecimale(QStringLiteral("\\\\'([0-9a-fA-F]{2})"));
    QString esito;
    qsizetype da = 0;
    auto it = esadecimale.globalMatch(campo);
    while (it.hasNext()) {
        // The text between two matches is copied unchanged, and the tail after the last match is
        // added on return.
        const QRegularExpressionMatch m = it.next();
        esito += campo.mid(da, m.capturedStart() - da);
        const char byte = char(m.captured(1).toInt(nullptr, 16));
        esito += DaCp1252(QByteArray(1, byte));
        da = m.capturedEnd();
    }
    return esito + campo.mid(da);
}

// The end of a control word standing without a blank after it: its letters and its numeric
// parameter (a control symbol is two characters).
qsizetype FineParolaControlloCampo(const QString& f, qsizetype i)
{
    qsizetype k = i + 1;
    if (k >= f.size())
        return k;
    // A control symbol normally takes the character after the backslash too, but the field's
    // closing mark is left standing, because callers strip one mark from each end.
    if (!f.at(k).isLetter())
        return f.at(k) == SegnoCampoModello ? k : k + 1;
    // Only ASCII letters belong to a control word, so an accented letter ends it. With "\li-120¥"
    // the word stops at the mark, after the sign and the digits.
    while (k < f.size() && f.at(k).isLetter() && f.at(k).unicode() < 128)
        ++k;
    if (k < f.size() && f.at(k) == QLatin1Char('-'))
        ++k;
    while (k < f.size() && f.at(k).isDigit())
        ++k;
    return k;
}

// Only the marks are normalised here; the rest of the alternative stays as it is in the file,
// because this text becomes the group's value.
QString TestoAlternativaModello(const QString& percorso, Messaggi& messaggi)
{
    QString testo = LeggeFile(percorso, messaggi);
    testo.replace(QStringLiteral("\\'a5"), SegnoCampoModello);
    testo.replace(QStringLiteral("\\'A5"), SegnoCampoModello);
    return testo;
}

// The sub-fields of an alternative's text, as hidden rows after it.
void CaricaSottocampi(GrigliaCapitolato& griglia, const QString& testo)
{
    qsizetype p = 0;
    for (;;) {
        const qsizetype s = testo.indexOf(SegnoCampoModello, p);
        if (s < 0)
            return;
        const qsizetype e = testo.indexOf(SegnoCampoModello, s + 1);
        if (e < 0)
            return;
        const int r = griglia.Aggiunge(TipoRigaCapitolato::Sottocampo);
        // The trailing fixed space is what later scans look for to recognise a sub-field row, and
        // Nome() cuts it off again.
        griglia[r].c[4] = testo.mid(s + 1, e - s - 1) + Segno::SpazioFisso;
        griglia[r].nascosta = true;
        griglia[r].daCompilare = true;
        // Restarting two positions on leaves the character right after the closing mark
        // unsearched, so two sub-fields need at least one character between them.
        p = e + 2;
    }
}

// Blanks are ignored: "01_Opere" and "0 1_Opere" both pass, while "1_Opere" and anything starting
// with "00" are left out.
bool CartellaTitoloValida(const QString& nome)
{
    const QString compatto = QString(nome).remove(QLatin1Char(' '));
    return compatto.size() >= 3 && compatto.at(0).isDigit() && compatto.at(1).isDigit()
        && compatto.at(2) == QLatin1Char('_') && !compatto.startsWith(QLatin1String("00"));
}

} // namespace

const QStringList& CampiSpeciali()
{
    using namespace Capitolato;
    static const QStringList nomi = {
        CampoOggetto, CampoTotale, CampoSicurezza, CampoManodopera, CampoRibassabile, CampoLavorazioni, CampoCategorie,
        AltMisura,    AltCorpo,    AltMisuraCorpo, AltRibassoSotto, AltRibassoSopra,  AltPrezziSotto,   AltPrezziSopra};
    return nomi;
}

// The match is exact and case-sensitive. The code here compares such names with lower-cased text,
// so pass a name already lowered, as Nome() returns it.
bool CampoSpeciale(const QString& nome)
{
    return CampiSpeciali().contains(nome);
}

// The fixed spaces separate the label from the invitation to click, and they let Nome() reduce the
// whole text to "elaborati di progetto".
QString TestoElaborati()
{
    return QStringLiteral("Elaborati di Progetto") + QString(80, Segno::SpazioFisso)
        + QStringLiteral("clic qui per INPUT");
}

// The order of the steps matters: apostrophes and hexadecimal characters are decoded before the
// control words are removed, or they would be thrown away with them. Both yen marks survive, which
// callers rely on when they take the name with mid(1, size - 2).
QString PulisceCampo(QString f)
{
    f.remove(QStringLiteral("\r\n"));
    f.replace(QStringLiteral("\\ "), QStringLiteral("\\"));
    f.remove(QLatin1Char('{'));
    f.remove(QLatin1Char('}'));
    // The form with a blank goes first because that blank only ends the control word: "dell\rquote
    // opera" must become "dell'opera", without a gap.
    f.replace(QStringLiteral("\\rquote "), QStringLiteral("'"));
    f.replace(QStringLiteral("\\rquote"), QStringLiteral("'"));
    f = DecodificaEsadecimaliCampo(f);
    // Each pass removes at least the backslash, so the loop ends. In "\f1\fs24 Testo" the first
    // pass cuts "\f1" up to the next backslash, the second cuts "\fs24 " with its blank, and
    // "Testo" remains. With no blank left, the end of the word is worked out letter by letter.
    for (qsizetype i = f.indexOf(QLatin1Char('\\')); i >= 0; i = f.indexOf(QLatin1Char('\\'))) {
        const qsizetype prossima = f.indexOf(QLatin1Char('\\'), i + 1);
        const qsizetype spazio = f.indexOf(QLatin1Char(' '), i + 1);
        if (prossima >= 0 && spazio >= 0 && prossima < spazio)
            f.remove(i, prossima - i);
        else if (spazio >= 0)
            f.remove(i, spazio - i + 1);
        else
            f.remove(i, FineParolaControlloCampo(f, i) - i);
    }
    // One replacement only halves a run of blanks, four becoming two, so it is repeated until
    // single blanks remain.
    while (f.contains(QStringLiteral("  ")))
        f.replace(QStringLiteral("  "), QStringLiteral(" "));
    return f;
}

// The text is changed in place: each field found is replaced by its cleaned form, so the names in
// campi match the text character for character. The entries in campi keep their two marks. An
// opening mark without a partner stops the search and sets campoAperto.
CampiModello EstraeCampiModello(QString& testo)
{
    CampiModello esito;
    testo.replace(QStringLiteral("\\'a5"), SegnoCampoModello);
    testo.replace(QStringLiteral("\\'A5"), SegnoCampoModello);
    qsizetype p = 0;
    for (;;) {
        const qsizetype s = testo.indexOf(SegnoCampoModello, p);
        if (s < 0)
            break;
        const qsizetype e = testo.indexOf(SegnoCampoModello, s + 1);
        if (e < 0) {
            esito.campoAperto = true;
            break;
        }
        const QString f = PulisceCampo(testo.mid(s, e - s + 1));
        esito.campi << f;
        // The position e refers to the text before the replacement, so the search position is
        // computed afresh from the cleaned field's length.
        testo = testo.left(s) + f + testo.mid(e + 1);
        // The two characters after a closing mark are not searched.
        p = s + f.size() - 1 + 3;
        const QString nome = f.mid(1, f.size() - 2);
        if (nome.toLower() == Capitolato::CampoOggetto)
            esito.nomeOggetto = nome;
    }
    return esito;
}

// Row 0 is always there and never holds loaded data. Real rows start at 1, which leaves 0 free to
// mean "none" in the searches below.
void GrigliaCapitolato::Svuota()
{
    righe.clear();
    righe << RigaCapitolato();
}

int GrigliaCapitolato::Aggiunge(TipoRigaCapitolato tipo)
{
    RigaCapitolato r;
    r.tipo = tipo;
    righe << r;
    return Righe() - 1;
}

// Rows from r onwards move down by one, so row numbers taken earlier may no longer be right.
void GrigliaCapitolato::Inserisce(int r, TipoRigaCapitolato tipo)
{
    RigaCapitolato riga;
    riga.tipo = tipo;
    righe.insert(r, riga);
}

// Lower-cased and cut at the first fixed space, so a sub-field or the project documents row can be
// compared by its bare name.
QString GrigliaCapitolato::Nome(int r) const
{
    QString nome = righe.at(r).c[4].toLower();
    const qsizetype fisso = nome.indexOf(Segno::SpazioFisso);
    if (fisso >= 0)
        nome.truncate(fisso);
    return TrimSpazi(nome);
}

// Column 1 holds a number on group rows but "X" on a chosen alternative; anything not starting
// with a digit gives 0, meaning the row is no group.
int GrigliaCapitolato::NumeroGruppo(int r) const
{
    const QString c1 = TrimSpazi(righe.at(r).c[1]);
    return c1.isEmpty() || !c1.at(0).isDigit() ? 0 : ValIntero(c1);
}

ModelliCapitolato::ModelliCapitolato(QString cartella_)
    : cartella(std::move(cartella_))
{
}

QString ModelliCapitolato::PercorsoCartellaTitolo() const
{
    return UnisciPercorso(cartella, Capitolato::CartellaTitolo);
}

QString ModelliCapitolato::PercorsoModello() const
{
    return UnisciPercorso(PercorsoCartellaTitolo(), Capitolato::NomeModello);
}

// The user's copy has the template's file name and differs only in its folder.
QString ModelliCapitolato::PercorsoCopiaUtente() const
{
    return UnisciPercorso(UnisciPercorso(cartella, Capitolato::CartellaCopiaUtente), Capitolato::NomeModello);
}

// Sorting by name makes the two-digit prefixes decide the order of the titles in the grid.
QStringList ModelliCapitolato::CartelleTitolo() const
{
    QStringList esito;
    const QStringList cartelle = QDir(cartella).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& nome : cartelle)
        if (CartellaTitoloValida(nome))
            esito << nome;
    return esito;
}

// Drops the number and, if a second underscore follows, the part before that too: "01_Opere" and
// "01_A_Opere" both give "Opere". A name without underscores is kept whole.
QString ModelliCapitolato::TitoloCartella(const QString& nome)
{
    QString resto = nome.mid(nome.indexOf(QLatin1Char('_')) + 1);
    const qsizetype altro = resto.indexOf(QLatin1Char('_'));
    if (altro >= 0)
        resto = resto.mid(altro + 1);
    return TrimSpazi(resto);
}

// Rows are appended strictly in order: title, then its fields, each group followed at once by its
// alternatives and each alternative by its sub-fields. The choice functions find what belongs
// together by this position alone, so nothing may be added in between.
void ModelliCapitolato::Carica(GrigliaCapitolato& griglia, Messaggi& messaggi)
{
    griglia.Svuota();
    modelliDefault.clear();
    campiAperti = false;
    for (const QString& nomeCartella : CartelleTitolo()) {
        const int titolo = griglia.Aggiunge(TipoRigaCapitolato::Titolo);
        griglia[titolo].c[0] = QString(nomeCartella).remove(QLatin1Char(' ')).left(2);
        griglia[titolo].c[2] = QStringLiteral("-");
        griglia[titolo].c[4] = TitoloCartella(nomeCartella);
        const QString cartellaTitolo = UnisciPercorso(cartella, nomeCartella);

        QString testo = LeggeFile(PercorsoModello(), messaggi);
        const CampiModello campi = EstraeCampiModello(testo);
        campiAperti = campiAperti || campi.campoAperto;
        if (!campi.nomeOggetto.isEmpty())
            nomeOggetto = campi.nomeOggetto;
        // Stored after the extraction, so that the field names in the kept text are the cleaned
        // ones shown in the grid.
        modelliDefault << testo;
        const QStringList file = QDir(cartellaTitolo).entryList(QDir::Files, QDir::Name);
        for (const QString& campo : campi.campi) {
            const QString n = campo.mid(1, campo.size() - 2);
            // An underscore in third place makes the field a group. "12_Pagamenti" gives number
            // "12" and title "Pagamenti", and the files whose names start with "12_" become its
            // alternatives.
            if (n.size() > 2 && n.at(2) == QLatin1Char('_')) {
                const int g = griglia.Aggiunge(TipoRigaCapitolato::Gruppo);
                griglia[g].c[1] = n.left(2);
                griglia[g].c[4] = n.mid(3);
                for (const QString& nome : file) {
                    if (!nome.startsWith(n.left(3)) || nome == Capitolato::NomeModello)
                        continue;
                    const int a = griglia.Aggiunge(TipoRigaCapitolato::Alternativa);
                    griglia[a].c[3] = UnisciPercorso(cartellaTitolo, nome);
                    // "12_a^Acconti.txt" gives "a" in column 2 and "Acconti" as title. Column 2
                    // matters later, because an empty one on a visible row ends the scan of a
                    // group.
                    const qsizetype apice = nome.indexOf(QLatin1Char('^'));
                    QString titoloAlt;
                    if (apice >= 0) {
                        griglia[a].c[2] = nome.mid(3, apice - 3);
                        titoloAlt = nome.mid(apice + 1);
                    } else {
                        titoloAlt = nome.mid(3);
                    }
                    if (titoloAlt.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
                        titoloAlt.chop(4);
                    griglia[a].c[4] = titoloAlt;
                    CaricaSottocampi(griglia, TestoAlternativaModello(griglia[a].c[3], messaggi));
                }
                continue;
            }
            const QString minuscolo = n.toLower();
            if (minuscolo == Capitolato::CampoOggetto)
                continue;
            // A field written again further on is filled by its first row: no second row,
            // whose value would go nowhere.
            bool ripetuto = false;
            // The search starts below the current title, so the same field may have a row under
            // another title. The project documents row is recognised by type, since its column 4
            // holds the invitation text instead of the field name.
            for (int r = titolo + 1; r < griglia.Righe() && !ripetuto; ++r)
                ripetuto = (griglia[r].tipo == TipoRigaCapitolato::Campo && griglia[r].c[4] == n)
                    || (griglia[r].tipo == TipoRigaCapitolato::Elaborati && minuscolo == Capitolato::CampoElaborati);
            if (ripetuto)
                continue;
            const int r = griglia.Aggiunge(TipoRigaCapitolato::Campo);
            if (minuscolo == Capitolato::CampoElaborati) {
                griglia[r].tipo = TipoRigaCapitolato::Elaborati;
                griglia[r].c[4] = TestoElaborati();
                griglia[r].c[5] = QString(Segno::SpazioFisso);
            } else {
                // Column 5 is the value; a plain field starts with its own name there.
                griglia[r].c[4] = n;
                griglia[r].c[5] = n;
            }
        }
    }
    // Reported once after the loop, however many titles met the open field.
    if (campiAperti)
        messaggi.append(
            {TipoMessaggio::Semplice,
             QStringLiteral("Nel modello del Capitolato ") + PercorsoModello()
                 + QStringLiteral(" un campo aperto dal segno \u00a5 non \u00e8 chiuso: i campi che seguono "
                                  "non sono stati letti e il loro testo sar\u00e0 stampato cos\u00ec com'\u00e8.")});
}

// Adds rows for fields that exist only in the user's copy, and returns false with both lists empty
// when there is no copy. Groups and the subject field get no row.
bool ModelliCapitolato::CaricaCopiaUtente(GrigliaCapitolato& griglia, Messaggi& messaggi)
{
    modelliUtente.clear();
    righeCopiaUtente.clear();
    const QString percorso = PercorsoCopiaUtente();
    if (!QFileInfo(percorso).isFile())
        return false;
    QString testo = LeggeFile(percorso, messaggi);
    const CampiModello campi = EstraeCampiModello(testo);
    modelliUtente << testo;
    if (campi.campoAperto)
        messaggi.append(
            {TipoMessaggio::Semplice,
             QStringLiteral("Nella copia Utente del Capitolato ") + percorso
                 + QStringLiteral(" un campo aperto dal segno \u00a5 non \u00e8 chiuso: i campi che seguono "
                                  "non sono stati letti e il loro testo sar\u00e0 stampato cos\u00ec com'\u00e8.")});
    // The insertion point follows the last field recognised, which keeps new rows in the copy's
    // order. If the grid has Ente at 2 and Luogo at 3 and the copy reads Ente, Durata, Luogo, then
    // Durata goes in at 3 and Luogo is found at 4.
    int r = 1;
    for (const QString& campo : campi.campi) {
        const QString n = campo.mid(1, campo.size() - 2);
        if ((n.size() > 2 && n.at(2) == QLatin1Char('_')) || n == nomeOggetto)
            continue;
        int trovata = 0;
        // A prefix is enough because some rows carry more than the name, such as the fixed space
        // after a sub-field. Rows just inserted are searched too, so a field repeated in the copy
        // is not added twice.
        for (int l = 1; l < griglia.Righe(); ++l)
            if (griglia[l].c[4].startsWith(n)) {
                trovata = l;
                break;
            }
        if (trovata > 0) {
            r = trovata + 1;
            continue;
        }
        griglia.Inserisce(r, TipoRigaCapitolato::CopiaUtente);
        griglia[r].c[4] = n;
        griglia[r].daCompilare = true;
        ++r;
    }
    // Collected only after all insertions, because each one shifts the rows below it.
    for (int l = 1; l < griglia.Righe(); ++l)
        if (griglia[l].tipo == TipoRigaCapitolato::CopiaUtente)
            righeCopiaUtente << l;
    return true;
}

// Returns the new copy's path, or an empty string after reporting a failure. The template is read
// before the existing copy is touched, so a template that cannot be read leaves that copy as it
// was.
QString ModelliCapitolato::CreaCopiaUtente(Messaggi& messaggi) const
{
    const QString cartellaUtente = UnisciPercorso(cartella, Capitolato::CartellaCopiaUtente);
    if (!QDir().mkpath(cartellaUtente)) {
        messaggi.append({TipoMessaggio::Semplice,
                         QStringLiteral("Impossibile creare la cartella ") + cartellaUtente + QLatin1Char('.')});
        return QString();
    }
    QByteArray byte;
    QString errore;
    if (!LeggeFileByte(PercorsoModello(), byte, &errore)) {
        messaggi.append(
            {TipoMessaggio::Semplice, QStringLiteral("FILE ") + PercorsoModello() + QStringLiteral(" NON TROVATO")});
        return QString();
    }
    const QString destinazione = PercorsoCopiaUtente();
    if (QFileInfo::exists(destinazione)) {
        // The user's own copy is kept aside before it is replaced.
        QByteArray vecchio;
        // Without a successful backup nothing is replaced. The ".bak" name is fixed, so each new
        // backup takes the place of the previous one.
        if (!LeggeFileByte(destinazione, vecchio, &errore)
            || !ScriveFileAtomico(destinazione + QStringLiteral(".bak"), vecchio, &errore)) {
            messaggi.append({TipoMessaggio::Semplice,
                             QStringLiteral("La copia Utente del Capitolato ") + destinazione
                                 + QStringLiteral(" non \u00e8 stata sostituita perch\u00e9 non \u00e8 stato possibile "
                                                  "conservarne una copia di sicurezza.\n")
                                 + errore});
            return QString();
        }
    }
    if (!ScriveFileAtomico(destinazione, byte, &errore)) {
        messaggi.append({TipoMessaggio::Semplice, errore});
        return QString();
    }
    return destinazione;
}

// Makes row p the one chosen in its group: the former choice is cleared, p's sub-fields are shown
// and its text becomes the group's value.
void ScegliAlternativa(GrigliaCapitolato& griglia, int p, const ImportiContratto& importi, Messaggi& messaggi)
{
    if (p <= 0 || p >= griglia.Righe())
        return;
    int g = 0;
    // The nearest row above with a group number is the heading p belongs to.
    for (int r = p - 1; r > 0; --r)
        if (griglia.NumeroGruppo(r) > 0) {
            g = r;
            break;
        }
    for (int r = g + 1; r < griglia.Righe(); ++r) {
        // Hidden rows with an empty column 2 are sub-fields and are passed over; a visible one
        // ends the group. The chosen alternative stands before its own visible sub-fields, so its
        // "X" is met first.
        if (griglia[r].c[2].isEmpty() && !griglia[r].nascosta)
            break;
        if (griglia[r].c[1] == QLatin1String("X")) {
            griglia[r].c[1].clear();
            for (int k = r + 1; k < griglia.Righe() && griglia[k].c[4].contains(Segno::SpazioFisso); ++k)
                griglia[k].nascosta = true;
            break;
        }
    }
    // The sub-fields take p's own state instead of being simply shown, so those of a hidden
    // alternative stay hidden. This comes after the clearing, so choosing the same row again
    // works.
    for (int k = p + 1; k < griglia.Righe() && griglia[k].c[4].contains(Segno::SpazioFisso); ++k)
        griglia[k].nascosta = griglia[p].nascosta;
    QString testo = TestoAlternativaModello(griglia[p].c[3], messaggi);
    if (griglia[p].c[4].toLower() == Capitolato::AltMisuraCorpo) {
        auto f = [&](double v) { return Formatta(v, QString(), importi.valuta, importi.decimali); };
        testo.replace(QStringLiteral("01_MISURA"), f(importi.misura));
        testo.replace(QStringLiteral("02_CORPO"), f(importi.corpo));
        testo.replace(QStringLiteral("03_TOTALE"), f(importi.misura + importi.corpo));
    }
    griglia[p].c[1] = QStringLiteral("X");
    griglia[g].c[5] = testo;
}

// With 100 by measure and 50 lump sum the combined text is chosen; with both at zero none of the
// first three is. A total equal to the threshold counts as above it. If two rows of a group match,
// the later one wins.
void ScegliAlternativeContratto(GrigliaCapitolato& griglia, const ImportiContratto& importi, Messaggi& messaggi)
{
    using namespace Capitolato;
    const double m = importi.misura;
    const double c = importi.corpo;
    const double t = m + c;
    const bool pu = importi.offertaPrezziUnitari;
    for (int r = 1; r < griglia.Righe(); ++r) {
        const QString nome = griglia[r].c[4].toLower();
        bool scelta = false;
        if (nome == AltMisura)
            scelta = m > 0 && c == 0;
        else if (nome == AltCorpo)
            scelta = m == 0 && c > 0;
        else if (nome == AltMisuraCorpo)
            scelta = m > 0 && c > 0;
        else if (nome == AltRibassoSotto)
            scelta = t < SogliaContratto && !pu;
        else if (nome == AltRibassoSopra)
            scelta = t >= SogliaContratto && !pu;
        else if (nome == AltPrezziSotto)
            scelta = t < SogliaContratto && pu;
        else if (nome == AltPrezziSopra)
            scelta = t >= SogliaContratto && pu;
        if (scelta)
            ScegliAlternativa(griglia, r, importi, messaggi);
    }
}

// Returns the first group row without an "X" below it, or 0 when every group has its choice. A
// group with no alternatives at all is returned too.
int GruppoSenzaScelta(const GrigliaCapitolato& griglia)
{
    for (int g = 1; g < griglia.Righe(); ++g) {
        if (griglia.NumeroGruppo(g) <= 0)
            continue;
        bool scelta = false;
        for (int r = g + 1; r < griglia.Righe(); ++r) {
            if (griglia[r].c[1] == QLatin1String("X")) {
                scelta = true;
                break;
            }
            // Sub-fields also have an empty column 2, so they must be skipped before that test or
            // they would end the group too early.
            if (griglia[r].c[4].contains(Segno::SpazioFisso))
                continue;
            if (griglia[r].c[2].isEmpty())
                break;
        }
        if (!scelta)
            return g;
    }
    return 0;
}

// Needs a row number returned by GruppoSenzaScelta other than 0. Only that first group is named,
// hence the closing words about others.
QString MessaggioGruppoSenzaScelta(const GrigliaCapitolato& griglia, int gruppo)
{
    return QStringLiteral("Prima della stampa occorre selezionare uan delle opzioni relative a:\nArt. ")
        + QString::number(griglia.NumeroGruppo(gruppo)) + QStringLiteral(" - ") + griglia[gruppo].c[4]
        + QStringLiteral("\ned eventuali altre mancanti");
}

// The row numbers must come from the current grid, as gathered by CaricaCopiaUtente; row 0 and
// numbers past the end are ignored.
void MostraRigheCopiaUtente(GrigliaCapitolato& griglia, const QList<int>& righe, bool utente)
{
    for (int r : righe)
        if (r > 0 && r < griglia.Righe())
            griglia[r].nascosta = !utente;
}
