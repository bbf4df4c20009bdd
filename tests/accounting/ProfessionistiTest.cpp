/*
 * Writes the professionals' record as a block of lines and reads it back, first in memory and then
 * inside two files, the general data and the defaults. RigheProfessionisti makes the block and
 * LeggeBloccoProfessionisti reads it from a given position, which it moves past the block. The
 * file tests also check the lines around the block, since a record of another length shifts what
 * follows. Esempio() is the record that the tests compare with or start from. The defaults test
 * sets global colours and symbol, which keep those values afterwards.
 */
#include "accounting/FileDatiGenerali.h"
#include "accounting/Professionisti.h"
#include "core/Cartelle.h"
#include "core/FileImpostazioni.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The designers' list holds one blank entry rather than none, because that is how a list without
// names comes back from reading; an empty list would not compare equal.
Professionisti Esempio()
{
    Professionisti p;
    p.Testata = QStringLiteral("H");
    p.Piede = QStringLiteral("F");
    p.Rup = QStringLiteral("RUP");
    p.Progettisti = {QString()};
    p.Direttori = {QStringLiteral("A, Roma"), QStringLiteral("B")};
    return p;
}

} // namespace

TEST(Professionisti, BloccoComeSuDisco)
{
    // Heading line, switch, then for designers and works direction a count followed by that many
    // lines. The literal is split after \x01 because the F that follows is a hexadecimal digit and
    // would become part of the escape. The blank designer is counted as 1 and takes an empty line.
    const QByteArray atteso("H\x01"
                            "F\x02"
                            "RUP\r\n 0 \r\n 1 \r\n\r\n 2 \r\nA, Roma\r\nB\r\n");
    const Professionisti p = Esempio();
    EXPECT_EQ(ACp1252(UnisceRighe(RigheProfessionisti(p))), atteso);
    const QStringList righe = DivideRighe(DaCp1252(atteso));
    int posizione = 0;
    Professionisti letto;
    ASSERT_TRUE(LeggeBloccoProfessionisti(righe, posizione, letto));
    // The position must end exactly at the last line, so the closing line break may not produce a
    // further empty one.
    EXPECT_EQ(posizione, righe.size());
    EXPECT_TRUE(letto == p);

    // A ticked switch is -1; the works-direction list is stored whatever the switch.
    Professionisti q = p;
    q.ProgettoDirezione = true;
    const QStringList r = RigheProfessionisti(q);
    EXPECT_EQ(r.at(1), QStringLiteral("-1 "));
    EXPECT_EQ(r.mid(4), QStringList({" 2 ", "A, Roma", "B"}));

    // Empty entries are not stored; fields cannot break the block.
    q.Progettisti = {QString(), QStringLiteral("C"), QString()};
    // Codes 1 and 2 part the three heading fields and a line break ends the line, so one left
    // inside a field would shift what is read after it. They are removed without a blank in their
    // place, giving "Titolosudue", and the outer blanks go too.
    q.Testata = QStringLiteral("  Titolo\x01su\ndue  ");
    const QStringList s = RigheProfessionisti(q);
    EXPECT_EQ(s.at(0),
              QStringLiteral("Titolosudue") + QChar(1) + QStringLiteral("F") + QChar(2) + QStringLiteral("RUP"));
    EXPECT_EQ(s.mid(2, 2), QStringList({" 1 ", "C"}));
}

TEST(Professionisti, LetturaDellaRigaEDelleVoci)
{
    Professionisti p;
    p.Rup = QStringLiteral("prima");
    // Without code 1 the whole text is the heading and the footer is emptied, but Rup keeps its
    // earlier value.
    p.ImpostaIntestazione(QStringLiteral("Solo testata"));
    EXPECT_EQ(p.Testata, QStringLiteral("Solo testata"));
    EXPECT_EQ(p.Piede, QString());
    EXPECT_EQ(p.Rup, QStringLiteral("prima"));
    p.ImpostaIntestazione(QStringLiteral("T") + QChar(1) + QStringLiteral("P"));
    EXPECT_EQ(p.Piede, QStringLiteral("P"));
    EXPECT_EQ(p.Rup, QStringLiteral("prima")); // no Chr(2): left as it was

    QString nome, sede;
    DivideVoceProfessionista(QStringLiteral("A, Roma"), nome, sede);
    EXPECT_EQ(nome, QStringLiteral("A"));
    EXPECT_EQ(sede, QStringLiteral("Roma"));
    // The same variables are used again: sede still holds "Roma" and has to be cleared for an
    // entry without a comma.
    DivideVoceProfessionista(QStringLiteral("Ing. B"), nome, sede);
    EXPECT_EQ(nome, QStringLiteral("Ing. B"));
    EXPECT_EQ(sede, QString());
    EXPECT_EQ(VoceProfessionista(QStringLiteral("A"), QStringLiteral("Roma")), QStringLiteral("A, Roma"));
    EXPECT_EQ(VoceProfessionista(QStringLiteral("A"), QString()), QStringLiteral("A"));
    // The comma parts name and town in a stored entry, so a name containing one would be divided
    // in the wrong place.
    EXPECT_FALSE(CarattereNomeAmmesso(QLatin1Char(',')));
    EXPECT_FALSE(CarattereNomeAmmesso(QLatin1Char('\\')));
    EXPECT_TRUE(CarattereNomeAmmesso(QLatin1Char('.')));

    // A count or switch that is not a number, or a list cut short, is damage.
    const QList<QStringList> guasti = {
        {QStringLiteral("x"), QStringLiteral("no")},
        {QStringLiteral("x"), QStringLiteral(" 0 "), QStringLiteral(" 2 "), QStringLiteral("A")},
        {QStringLiteral("x")}};
    for (const QStringList& g : guasti) {
        // On failure neither the record nor the position may change. The second case shows why
        // values cannot be stored as they are read: its switch is valid, and the damage appears
        // later, when two entries are announced and one is there.
        int posizione = 0;
        Professionisti r = Esempio();
        QString errore;
        EXPECT_FALSE(LeggeBloccoProfessionisti(g, posizione, r, &errore)) << g.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_TRUE(r == Esempio()) << g.join(QLatin1Char('|')).toStdString(); // the record is left as it was
        EXPECT_EQ(posizione, 0);
    }
}

TEST(Professionisti, NelFileDeiDatiGenerali)
{
    const QString c = CartellaProva() + QStringLiteral("/prof/lavoro");
    // The folder is emptied so that the first write finds no file and has to create one.
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    // A new file carries the record; read back it is equal.
    FileDatiGenerali d;
    d.professionisti = Esempio();
    ASSERT_TRUE(ScriveFileDatiGenerali(c, d));
    FileDatiGenerali letto;
    // Reading also fills inizioProfessionisti and fineProfessionisti, the bounds of the block in
    // the file, which the comparisons below rely on.
    ASSERT_TRUE(LeggeFileDatiGenerali(c, letto));
    EXPECT_TRUE(letto.professionisti == Esempio());

    // Every other line stays as read when the record changes.
    QStringList prima;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/0_dgl"), prima));
    letto.professionisti.Progettisti = {QStringLiteral("Arch. Bianchi, Parma"), QStringLiteral("Geom. Verdi")};
    letto.professionisti.ProgettoDirezione = true;
    ASSERT_TRUE(ScriveFileDatiGenerali(c, letto));
    QStringList dopo;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/0_dgl"), dopo));
    // The old block has 7 lines and the new one 8, because of the second designer. The tail
    // therefore starts at inizio + 8 in the new file and at fineProfessionisti in the old one, and
    // both tails must match.
    const int inizio = letto.inizioProfessionisti;
    EXPECT_EQ(dopo.mid(0, inizio), prima.mid(0, inizio));
    EXPECT_EQ(dopo.mid(inizio, 7),
              QStringList({Esempio().RigaIntestazione(), "-1 ", " 2 ", "Arch. Bianchi, Parma", "Geom. Verdi", " 2 ",
                           "A, Roma"}));
    EXPECT_EQ(dopo.mid(inizio + 8), prima.mid(letto.fineProfessionisti));
    FileDatiGenerali riletto;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, riletto));
    EXPECT_TRUE(riletto.professionisti == letto.professionisti);
}

TEST(Professionisti, SalvaComeDefault)
{
    const QString percorso = CartellaDati() + QStringLiteral("/defCOM");
    struct Caso {
        const char* riga5;
        const char* attesa;
    };
    const Caso casi[] = {
        {"Lire,Regione,0.000", "Lire,Regione,0.000"}, {"Dollari,Regione,5", "Euro,Regione,5"}, {"Lire", "Lire"}};
    for (const Caso& caso : casi) {
        // Saving changes the file, so it is written afresh for each case. Its colours, separator
        // setting and symbol differ from the globals set below, which shows where the saved values
        // come from.
        ScriveFileProva(percorso,
                        {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0,0"),
                         QStringLiteral("-2,15,15,14,0,0,0"), QString::fromLatin1(caso.riga5),
                         QStringLiteral("vecchia"), QStringLiteral("0"), QStringLiteral("1"), QString(),
                         QStringLiteral("1"), QString()});
        // The current separator-lines setting and symbol are written, not zeros.
        ColoriFoglio[1][0] = 15;
        ColoriFoglio[2][0] = 7;
        ColoriTesto[3][0] = 12;
        LineeSeparazione = 1;
        DidascaliaSimbolo = QStringLiteral("Ø");
        Messaggi messaggi;
        ASSERT_TRUE(SalvaProfessionistiDefault(Esempio(), false, messaggi));
        EXPECT_TRUE(messaggi.isEmpty());
        QStringList righe;
        ASSERT_TRUE(LeggeRigheFile(percorso, righe));
        // Fields two to four come from the sheet and text colours, 15, 7 and 12; the last two are
        // the separator setting and the symbol.
        EXPECT_EQ(righe.at(3), QStringLiteral("-2,15,7,12,0,1,Ø"));
        EXPECT_EQ(righe.at(4), QString::fromLatin1(caso.attesa));
        EXPECT_EQ(righe.at(5), Esempio().RigaIntestazione());
        // The switch is trimmed before comparing, so blanks around it make no difference here.
        EXPECT_EQ(TrimSpazi(righe.at(6)), QStringLiteral("0"));
        // One designer count with its blank line, then the works direction count with two names:
        // five lines where the old file had four.
        EXPECT_EQ(righe.mid(7).size(), 5);
        EXPECT_EQ(righe.mid(9), QStringList({"2", "A, Roma", "B"}));

        // "Carica Dati di Default" gives the record back, each list with an entry at least.
        Professionisti p;
        // Emptied first, so that the blank entry in the result can come from the reading alone.
        p.Progettisti.clear();
        ASSERT_TRUE(LeggeProfessionistiDefault(p, messaggi));
        EXPECT_TRUE(p == Esempio());
    }
}

// An entry made only of line breaks is no entry: neither counted nor written, and the block
// read back is written back the same.
TEST(Professionisti, VociDiSoliACapo)
{
    // Entries take one line each in the block. A break left inside one would spread it over two
    // lines, and the count before it would no longer match. A break at the end of a real name is
    // cut off, as with "Geom. Verdi".
    const struct {
        const char* nome;
        QStringList progettisti, attesi;
    } casi[] = {
        {"una sola", {"\r\n"}, {""}},
        {"tra due", {"Ing. Rossi", "\r\n\r\n", "Arch. Bianchi"}, {"Ing. Rossi", "Arch. Bianchi"}},
        {"a capo spaiati", {"\n", "\r", "Geom. Verdi\r\n"}, {"Geom. Verdi"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Professionisti p;
        p.Progettisti = caso.progettisti;
        // The works direction holds nothing but a break, so it must come back as a list with one
        // blank entry.
        p.Direttori = {"\r\n"};
        const QStringList righe = RigheProfessionisti(p);
        Professionisti letto;
        int posizione = 0;
        QString errore;
        ASSERT_TRUE(LeggeBloccoProfessionisti(righe, posizione, letto, &errore)) << errore.toStdString();
        EXPECT_EQ(posizione, righe.size());
        EXPECT_EQ(letto.Progettisti, caso.attesi);
        EXPECT_EQ(letto.Direttori, QStringList{""});
        // Writing what was read gives the same lines, so repeated saving does not alter the block.
        EXPECT_EQ(RigheProfessionisti(letto), righe);
    }
}
