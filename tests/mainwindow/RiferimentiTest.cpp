/*
 * Tests how progress statements get the project or variant they refer to, from the rules up to the
 * windows. The first tests change a StatoRiferimenti in memory and confirm it; the next ones build
 * a work folder with LavoroRiferimenti, load the state and write it back; the last drive
 * frmApreFile and frmFissaRif through handlers queued in Prova(), and also cover comparison and
 * import. A handler must be queued before its window opens. The results are read from the fifth
 * line of a statement's file, at index 4, and from the project in 0_dgl.
 */
#include "SupportoFinestra.h"
#include "accounting/FileDatiGenerali.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/OperazioniRiferimenti.h"
#include "mainwindow/RegoleRiferimenti.h"
#include "mainwindow/TestiGestioneFile.h"
#include "mainwindow/TestiRiferimenti.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "mainwindow/finestre/frmFissaRif.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Statements with the references read and chosen given as "V01" / "P01" shorthand.
StatoRiferimenti Stato(const QStringList& letti, const QStringList& scelti = {})
{
    // "V02" becomes Variante02 and "P01" Progetto01: whatever does not start with P is taken as a
    // variant.
    auto nome = [](const QString& breve) {
        return (breve.startsWith(QLatin1Char('P')) ? QStringLiteral("Progetto") : QStringLiteral("Variante"))
            + breve.mid(1);
    };
    StatoRiferimenti s;
    s.progetto = s.progettoLetto = QStringLiteral("Progetto01");
    s.progetti = {QStringLiteral("Progetto01"), QStringLiteral("Progetto02")};
    s.varianti = {QStringLiteral("Variante01"), QStringLiteral("Variante02")};
    for (int i = 0; i < letti.size(); ++i) {
        RigaRiferimentoSal r;
        r.nome = QStringLiteral("Sal_%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        r.letto = nome(letti.at(i));
        // Without scelti each statement keeps what was read. A list that is given must be at least
        // as long as letti, because at() does not allow an index past the end.
        r.scelto = nome(scelti.isEmpty() ? letti.at(i) : scelti.at(i));
        s.sal << r;
    }
    // Worked out once the rows are in, so that a state built with different choices counts as
    // modified from the start.
    s.modificato = s.CambiatoSal();
    return s;
}

QStringList Scelti(const StatoRiferimenti& s)
{
    QStringList r;
    for (const RigaRiferimentoSal& riga : s.sal)
        r << riga.scelto;
    return r;
}

} // namespace

TEST(RegoleRiferimenti, PropagazioneDelleScelte)
{
    // The project to SAL 3 of 5 where SAL 4 refers to a variant: rows 1 to 3 only.
    StatoRiferimenti s = Stato({"V01", "V01", "V01", "V02", "V02"});
    // Index 2 is SAL 3. The project also goes up to the first statement, so that no variant is
    // left standing before it.
    AssegnaProgettoAlSal(s, 2);
    EXPECT_EQ(Scelti(s), QStringList({"Progetto01", "Progetto01", "Progetto01", "Variante02", "Variante02"}));
    EXPECT_TRUE(s.modificato);

    // A variant goes down until a statement already on a variant.
    s = Stato({"P01", "P01", "P01", "V02"});
    // Index 1 is SAL 2: it and SAL 3 take Variante01, SAL 4 stops the spread, and SAL 1 above
    // keeps the project.
    AssegnaVarianteAlSal(s, 1, QStringLiteral("Variante01"));
    EXPECT_EQ(Scelti(s), QStringList({"Progetto01", "Variante01", "Variante01", "Variante02"}));

    // A new reference project follows every statement on a project, not those on variants.
    s = Stato({"P01", "V01"});
    EXPECT_FALSE(CambiaProgettoRiferimento(s, QStringLiteral("Progetto01")));
    EXPECT_FALSE(s.modificato);
    EXPECT_TRUE(CambiaProgettoRiferimento(s, QStringLiteral("Progetto02")));
    EXPECT_EQ(Scelti(s), QStringList({"Progetto02", "Variante01"}));

    // Choosing again what was read disables the change buttons; the restore puts all back.
    s = Stato({"P01", "P01"});
    AssegnaVarianteAlSal(s, 1, QStringLiteral("Variante01"));
    EXPECT_TRUE(s.modificato);
    // The mark follows from comparing the choices with what was read, not from having touched
    // them: SAL 2 goes to Variante01 and back, and the mark is off again.
    AssegnaProgettoAlSal(s, 1);
    EXPECT_FALSE(s.modificato);
    CambiaProgettoRiferimento(s, QStringLiteral("Progetto02"));
    RipristinaRiferimenti(s);
    EXPECT_EQ(s.progetto, QStringLiteral("Progetto01"));
    EXPECT_EQ(Scelti(s), QStringList({"Progetto01", "Progetto01"}));
    EXPECT_FALSE(s.modificato);
}

TEST(RegoleRiferimenti, PassiDellaConferma)
{
    // One confirmation case: the references read and chosen, the context, and the outcome with its
    // message. An empty scelti means nothing was changed; corpo may be shorter than the
    // statements, and rows past its end keep the value from Stato.
    struct Caso {
        const char* descrizione;
        QStringList letti, scelti;
        ContestoConferma contesto;
        QList<bool> corpo;
        EsitoConferma esito;
        QString messaggio;
    };
    // The other contexts start as copies with just the fields under test changed. The values are
    // positional, so a change in the order of ContestoConferma's fields has to be followed here.
    const ContestoConferma normale{false, false, 0, 0, 0};
    ContestoConferma nuovoSal = normale;
    nuovoSal.nuovoSal = true;
    ContestoConferma senzaPrezzi = normale;
    senzaPrezzi.ultimoSenzaPrezzi = true;
    ContestoConferma rigaTre = normale;
    // Zero-based, so 2 is the third statement, while salCorrente below counts from 1: 2 is the
    // middle one of three and 3 the last.
    rigaTre.rigaCorrente = 2;
    ContestoConferma attivoIntermedio = rigaTre;
    attivoIntermedio.slotCorrente = 1;
    attivoIntermedio.salCorrente = 2;
    ContestoConferma attivoUltimo = attivoIntermedio;
    attivoUltimo.salCorrente = 3;
    // Nothing changed cancels; a single statement is accepted at once. Variants may follow one
    // another but not come back: V01, V02, V01 is refused naming SAL 1 and 3, while V01, V02, V02
    // is asked about. A change in the last statement alone needs no question if it is new or
    // without prices. A lump-sum mark blocks when it lies before the current row: with
    // rigaCorrente 2, index 1 stops and is reported as SAL 2, index 2 does not. If the open
    // statement is the last, marks before it lead to the question.
    const QList<Caso> casi = {
        {"nessuna modifica", {"P01", "P01"}, {}, normale, {}, EsitoConferma::Annulla, {}},
        {"un solo SAL", {"P01"}, {"V01"}, normale, {}, EsitoConferma::Accetta, {}},
        {"progetto dopo variante",
         {"V01", "V01"},
         {"V01", "P01"},
         normale,
         {},
         EsitoConferma::Resta,
         TestiRiferimenti::ProgettoDopoVariante},
        {"variante ripresa",
         {"V01", "V02", "V02"},
         {"V01", "V02", "V01"},
         normale,
         {},
         EsitoConferma::Resta,
         QStringLiteral("Anomalia rilevata tra i SAL 1 e 3\nNon ha senso RIASSEGNARE un Computo di Variante dopo "
                        "avere già assegnato altro/i Computi di Variante.")},
        {"varianti in ordine",
         {"V01", "V02", "V01"},
         {"V01", "V02", "V02"},
         normale,
         {},
         EsitoConferma::Chiede,
         TestiRiferimenti::Avvertenze},
        {"solo l'ultimo, nuovo SAL", {"P01", "P01"}, {"P01", "V01"}, nuovoSal, {}, EsitoConferma::Accetta, {}},
        {"solo l'ultimo, senza prezzi", {"P01", "P01"}, {"P01", "V01"}, senzaPrezzi, {}, EsitoConferma::Accetta, {}},
        {"solo l'ultimo, già scritto",
         {"P01", "P01"},
         {"P01", "V01"},
         normale,
         {},
         EsitoConferma::Chiede,
         TestiRiferimenti::Avvertenze},
        {"corpo d'opera di altro lavoro",
         {"P01", "P01", "P01"},
         {"V01", "V01", "V01"},
         rigaTre,
         {false, true, false},
         EsitoConferma::Resta,
         TestiRiferimenti::CorpoAltroLavoro.arg(2)},
        {"corpo d'opera, attivo non ultimo",
         {"P01", "P01", "P01"},
         {"V01", "V01", "V01"},
         attivoIntermedio,
         {true, false, false},
         EsitoConferma::Resta,
         TestiRiferimenti::CorpoOrdineSuperiore},
        {"corpo d'opera, attivo ultimo",
         {"P01", "P01", "P01"},
         {"V01", "V01", "V01"},
         attivoUltimo,
         {true, true, false},
         EsitoConferma::Chiede,
         TestiRiferimenti::Avvertenze},
        {"corpo d'opera sotto la riga corrente",
         {"P01", "P01", "P01"},
         {"V01", "V01", "V01"},
         rigaTre,
         {false, false, true},
         EsitoConferma::Chiede,
         TestiRiferimenti::Avvertenze},
    };
    for (const Caso& c : casi) {
        StatoRiferimenti s = Stato(c.letti, c.scelti);
        for (int i = 0; i < c.corpo.size(); ++i)
            s.sal[i].corpo = c.corpo.at(i);
        const RisultatoConferma r = ConfermaRiferimenti(s, c.contesto);
        EXPECT_EQ(int(r.esito), int(c.esito)) << c.descrizione;
        EXPECT_EQ(r.messaggio, c.messaggio) << c.descrizione;
    }

    // Back to the references read after a change of project: nothing to store.
    StatoRiferimenti s = Stato({"P01", "P01"});
    CambiaProgettoRiferimento(s, QStringLiteral("Progetto02"));
    CambiaProgettoRiferimento(s, QStringLiteral("Progetto01"));
    EXPECT_EQ(int(ConfermaRiferimenti(s, normale).esito), int(EsitoConferma::Annulla));
    // After "Ripristina" the confirmation cancels.
    s = Stato({"P01", "P01"}, {"V01", "V01"});
    RipristinaRiferimenti(s);
    EXPECT_EQ(int(ConfermaRiferimenti(s, normale).esito), int(EsitoConferma::Annulla));
}

// ---------------------------------------------------------------------------------------------

namespace {

// Builds a work folder from nothing: one project, two variants, three statements and the general
// data. The statements differ: SAL_01 has a _Prz file, SAL_02 a lump-sum chapter, and SAL_03 names
// no reference.
QString LavoroRiferimenti(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/rif/") + QString::fromLatin1(nome) + QStringLiteral("_Vlm");
    // A folder left by an earlier run could add its files to the lists and comparisons.
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    ScriveFileProva(c + QStringLiteral("/Progetto01"), RigheComputoProva());
    ScriveFileProva(c + QStringLiteral("/Variante01"), RigheComputoProva());
    ScriveFileProva(c + QStringLiteral("/Variante02"), RigheComputoProva());
    // The second argument ends up as the fifth line of the file, the one that ScriveRiferimenti
    // rewrites.
    ScriveFileProva(c + QStringLiteral("/SAL_01"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("150.5/Progetto01")));
    ScriveFileProva(c + QStringLiteral("/SAL_01_Prz"), {});
    ScriveFileProva(c + QStringLiteral("/SAL_02"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("20/Progetto01"),
                                      {QStringLiteral("Scavi"), QString(Parola::LavoriACorpo)}));
    ScriveFileProva(c + QStringLiteral("/SAL_03"), RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0")));
    FileDatiGenerali dati;
    dati.DataUltimazione = QStringLiteral("31/12/2025");
    dati.professionisti.Rup = QStringLiteral("Ing. Neri");
    // EXPECT and not ASSERT, because this function returns a string and ASSERT works in void
    // functions only.
    EXPECT_TRUE(ScriveFileDatiGenerali(c, dati));
    return c;
}

} // namespace

TEST(OperazioniRiferimenti, LeggeIlLavoro)
{
    const QString c = LavoroRiferimenti("legge");
    // Neither a foreign file nor the _Prz and 0_dgl files may turn up among the projects, variants
    // or statements checked below.
    ScriveFileProva(c + QStringLiteral("/Appunti.txt"), {QStringLiteral("x")});
    StatoRiferimenti s = CaricaRiferimenti(c);
    EXPECT_EQ(s.progetto, QStringLiteral("Progetto01"));
    EXPECT_EQ(s.progetti, QStringList({"Progetto01"}));
    EXPECT_EQ(s.varianti, QStringList({"Variante01", "Variante02"}));
    ASSERT_EQ(s.sal.size(), 3);
    EXPECT_EQ(s.sal.at(0).nome, QStringLiteral("Sal_01"));
    EXPECT_EQ(s.sal.at(0).letto, QStringLiteral("Progetto01"));
    EXPECT_EQ(s.sal.at(2).letto, QStringLiteral("Progetto01")); // names none: the reference project
    EXPECT_FALSE(s.sal.at(0).corpo);
    EXPECT_TRUE(s.sal.at(1).corpo);
    EXPECT_FALSE(s.modificato);
    // True because SAL_03, the last, has no _Prz file; the one beside SAL_01 does not count.
    EXPECT_TRUE(UltimoSalSenzaPrezzi(c, s));
    // The editable statement is judged by its worksheet, not by its file.
    s = CaricaRiferimenti(c, 2, false);
    // SAL_02 has the lump-sum chapter in its file, but the false passed for statement 2 wins.
    EXPECT_FALSE(s.sal.at(1).corpo);
}

TEST(OperazioniRiferimenti, RigaCinque)
{
    // What precedes the first slash is kept and the new reference is put behind it twice, whether
    // the line named none, one or two before.
    EXPECT_EQ(RigaCinqueConRiferimento(QStringLiteral("150.5/Progetto01"), QStringLiteral("Variante01")),
              QStringLiteral("150.5/Variante01/Variante01"));
    EXPECT_EQ(RigaCinqueConRiferimento(QStringLiteral("0"), QStringLiteral("Progetto01")),
              QStringLiteral("0/Progetto01/Progetto01"));
    EXPECT_EQ(RigaCinqueConRiferimento(QStringLiteral("7/Variante01/Variante01"), QStringLiteral("Variante02")),
              QStringLiteral("7/Variante02/Variante02"));
}

TEST(OperazioniRiferimenti, ScriveSoloLaRigaCinqueEIlProgetto)
{
    const QString c = LavoroRiferimenti("scrive");
    const QByteArray sal1 = LeggeByteProva(c + QStringLiteral("/SAL_01"));
    const QByteArray sal3 = LeggeByteProva(c + QStringLiteral("/SAL_03"));
    QStringList dglPrima;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/0_dgl"), dglPrima));
    QString errore;
    // SAL_03 is the editable bill: its worksheet saves it.
    ASSERT_TRUE(ScriveRiferimenti(c, QStringLiteral("Progetto01"),
                                  {{QStringLiteral("Sal_01"), QStringLiteral("Variante01")},
                                   {QStringLiteral("Sal_03"), QStringLiteral("Variante01")}},
                                  c + QStringLiteral("/sal_03"), &errore))
        << errore.toStdString();
    // The bytes read before are decoded and split, then the one line meant to change is copied in:
    // if the lists match now, the line at index 4 is the sole difference.
    QStringList prima = DivideRighe(DaCp1252(sal1));
    QStringList dopo;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_01"), dopo));
    EXPECT_EQ(dopo.at(4), QStringLiteral("150.5/Variante01/Variante01"));
    prima[4] = dopo.at(4);
    EXPECT_EQ(dopo, prima); // every other line as it was
    // The path to skip was passed as "sal_03" in small letters, so it is matched without regard to
    // case.
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/SAL_03")), sal3);

    // The reference project changes item 1 only; the date and the professionals stay.
    ASSERT_TRUE(ScriveRiferimenti(c, QStringLiteral("Variante01"), {}, QString(), &errore)) << errore.toStdString();
    QStringList dglDopo;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/0_dgl"), dglDopo));
    // Project and date share the first item, and the date has slashes of its own, so the project
    // ends at the first slash.
    EXPECT_EQ(dglDopo.at(0), QStringLiteral("\"Variante01/31/12/2025\""));
    EXPECT_EQ(dglDopo.mid(1), dglPrima.mid(1));
}

TEST(OperazioniRiferimenti, NienteScrittoSeUnSalNonVa)
{
    const QString c = LavoroRiferimenti("vecchio");
    // SAL_02 of the oldest format: no title line.
    QStringList vecchio = RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto01"));
    vecchio[5] = QStringLiteral("Titolo");
    ScriveFileProva(c + QStringLiteral("/SAL_02"), vecchio);
    // Names and contents of the whole folder are recorded: SAL_01 comes first in the request and
    // is valid, so writing one statement after the other before checking them would show up here.
    QStringList tutti = QDir(c).entryList(QDir::Files, QDir::Name);
    QList<QByteArray> prima;
    for (const QString& f : tutti)
        prima << LeggeByteProva(c + QLatin1Char('/') + f);
    QString errore;
    EXPECT_FALSE(ScriveRiferimenti(c, QStringLiteral("Progetto01"),
                                   {{QStringLiteral("Sal_01"), QStringLiteral("Variante01")},
                                    {QStringLiteral("Sal_02"), QStringLiteral("Variante01")}},
                                   QString(), &errore));
    EXPECT_EQ(errore, TestiRiferimenti::SalVecchioFormato.arg(QStringLiteral("Sal_02")));
    EXPECT_EQ(QDir(c).entryList(QDir::Files, QDir::Name), tutti);
    for (int i = 0; i < tutti.size(); ++i)
        EXPECT_EQ(LeggeByteProva(c + QLatin1Char('/') + tutti.at(i)), prima.at(i)) << tutti.at(i).toStdString();
}

TEST(OperazioniRiferimenti, DatiGeneraliDanneggiatiConservati)
{
    const QString c = LavoroRiferimenti("danno");
    // Two lines alone, of which the first still names Progetto01. That name is why the second call
    // further down, with the same project, has nothing to store here.
    const QByteArray danneggiato("\"Progetto01/\"\r\n\"/\"\r\n");
    ScriveByteProva(c + QStringLiteral("/0_dgl"), danneggiato);
    QString errore;
    // A new reference project cannot be stored without losing the rest of the file.
    EXPECT_FALSE(ScriveRiferimenti(c, QStringLiteral("Variante01"),
                                   {{QStringLiteral("Sal_01"), QStringLiteral("Variante01")}}, QString(), &errore));
    EXPECT_TRUE(errore.startsWith(MessaggioDatiGeneraliDanneggiati())) << errore.toStdString();
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), danneggiato);
    QStringList sal;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_01"), sal));
    // SAL_01 could have been written, but the unusable general data stop the whole operation
    // before it.
    EXPECT_EQ(sal.at(4), QStringLiteral("150.5/Progetto01"));
    // With the same project the statements are stored and the file is left alone.
    EXPECT_TRUE(ScriveRiferimenti(c, QStringLiteral("Progetto01"),
                                  {{QStringLiteral("Sal_01"), QStringLiteral("Variante01")}}, QString(), &errore))
        << errore.toStdString();
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), danneggiato);
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_01"), sal));
    EXPECT_EQ(sal.at(4), QStringLiteral("150.5/Variante01/Variante01"));
}

// ---------------------------------------------------------------------------------------------
// The reference dialog and the file manager's entries

namespace {

// Makes a handler for the message window: it checks how the text begins, presses cmdOK(1) for yes
// or cmdOK(2) for no, and returns the window's result. letti, when given, collects the text and
// must outlive the handler, which keeps just the pointer.
std::function<int(QDialog&)> RispondeSoloHelp(const QString& inizio, bool si, QStringList* letti = nullptr)
{
    return [inizio, si, letti](QDialog& d) {
        const QString testo = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        if (letti)
            *letti << testo;
        EXPECT_TRUE(testo.startsWith(inizio)) << testo.toStdString();
        d.findChild<QPushButton*>(si ? QStringLiteral("cmdOK(1)") : QStringLiteral("cmdOK(2)"))->click();
        return d.result();
    };
}

// Names with their bytes, so comparing two of these maps finds added, removed and changed files.
// Subfolders are not entered.
QMap<QString, QByteArray> Contenuto(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    for (const QString& f : QDir(cartella).entryList(QDir::Files))
        file.insert(f, LeggeByteProva(cartella + QLatin1Char('/') + f));
    return file;
}

} // namespace

TEST(frmFissaRif, AssegnaLaVarianteESalvaIlComputoAttivo)
{
    const QString c = LavoroRiferimenti("assegna");
    const QByteArray sal3 = LeggeByteProva(c + QStringLiteral("/SAL_03"));
    // The fake worksheet makes SAL_03 the open bill in slot 1; it records the calls it gets, and
    // the test owns it.
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(c + QStringLiteral("/SAL_03")));
    SalCorrente = 3;
    frmApreFile f;
    f.Avvia(c);
    // Handlers are taken in the order the windows open: the dialog, the warnings its OK raises,
    // then the notice on making the references effective.
    Prova().dialoghi = {
        [](QDialog& d) {
            // A cast to a reference throws if another window opened, so the steps below do not run
            // on the wrong one.
            auto& dialogo = dynamic_cast<frmFissaRif&>(d);
            auto* griglia = d.findChild<QTableWidget*>(QStringLiteral("FGrid1"));
            EXPECT_EQ(griglia->rowCount(), 3);
            EXPECT_EQ(griglia->item(0, 0)->text(), QStringLiteral(" Sal_01"));
            EXPECT_EQ(griglia->item(0, 1)->text(), QStringLiteral("Progetto01"));
            // The statement with the lump-sum chapter: marked and light cyan.
            EXPECT_EQ(griglia->item(1, 0)->text(), QString(Segno::SpazioFisso) + QStringLiteral("Sal_02"));
            EXPECT_EQ(griglia->item(1, 0)->background().color(), ColoreQB(11));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label6"))->text(), TestiRiferimenti::NotaCorpo);
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbProgetto"))->text(), QStringLiteral("Progetto01"));
            // Nothing changed yet: Esc does nothing, "&Annulla" is off.
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->isEnabled());
            // Had this closed the dialog as a cancel, Progetto() would be empty, as it is after a
            // real cancel.
            d.reject();
            EXPECT_EQ(dialogo.Progetto(), QStringLiteral("Progetto01"));
            d.findChild<QListWidget*>(QStringLiteral("ListaV"))->setCurrentRow(0);
            // From the first row the variant spreads down over all three statements, none of which
            // is on a variant yet.
            dialogo.SelezionaRiga(0);
            d.findChild<QPushButton*>(QStringLiteral("cmdAssegna(2)"))->click();
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(griglia->item(r, 1)->text(), QStringLiteral("Variante01"));
            EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->isEnabled());
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            return d.result();
        },
        RispondeSoloHelp(QStringLiteral("AVVERTENZE :"), true),
        RispondeSoloHelp(QStringLiteral("Per rendere effettivi i nuovi riferimenti"), true),
    };
    f.AssegnaRiferimenti();
    EXPECT_TRUE(Prova().dialoghi.isEmpty());
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_01"), righe));
    EXPECT_EQ(righe.at(4), QStringLiteral("150.5/Variante01/Variante01"));
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_02"), righe));
    EXPECT_EQ(righe.at(4), QStringLiteral("20/Variante01/Variante01"));
    // The editable statement is saved by its worksheet with the new reference.
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/SAL_03")), sal3);
    // The fake writes nothing, so SAL_03 keeps its bytes; the new reference is in
    // ComputiRiferimento for slot 1, and the save is seen as a recorded call.
    EXPECT_EQ(ComputiRiferimento(1, 1), QStringLiteral("Variante01"));
    EXPECT_TRUE(foglio->chiamate.contains(QStringLiteral("SalvaComputo")));
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    FileDatiGenerali dati;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, dati));
    EXPECT_EQ(dati.ProgettoRiferimento, QStringLiteral("Progetto01"));
    EXPECT_EQ(dati.professionisti.Rup, QStringLiteral("Ing. Neri"));
}

TEST(frmFissaRif, AnnullareNonScriveNulla)
{
    const QString c = LavoroRiferimenti("annulla");
    frmApreFile f;
    f.Avvia(c);
    const QMap<QString, QByteArray> prima = Contenuto(c);
    // The statements refused by the rules keep the dialog open; then the user cancels.
    QStringList messaggi;
    Prova().dialoghi = {[](QDialog& d) {
        auto& dialogo = dynamic_cast<frmFissaRif&>(d);
        d.findChild<QListWidget*>(QStringLiteral("ListaV"))->setCurrentRow(1);
        dialogo.SelezionaRiga(0);
        dialogo.cmdAssegna_Click(2); // all three on Variante02
        d.findChild<QListWidget*>(QStringLiteral("ListaV"))->setCurrentRow(0);
        // Starting at SAL 2, Variante01 stops at once, because SAL 3 is already on Variante02. So
        // SAL 2 alone changes and Variante02 comes back after it, the sequence the rules refuse.
        dialogo.SelezionaRiga(1);
        dialogo.cmdAssegna_Click(2); // Variante02, Variante01, Variante02
        Prova().risposte = {QMessageBox::Ok};
        dialogo.cmdOK_Click(0);
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiferimenti::AnomaliaVarianti.arg(1).arg(3));
        // "Ripristina", a new choice, then "&Annulla".
        dialogo.cmdOK_Click(2);
        // After the restore nothing differs from what was read, so the cancel button is off until
        // the next choice.
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->isEnabled());
        d.findChild<QPushButton*>(QStringLiteral("cmdAssegna(2)"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        // An empty project is what a cancelled dialog hands back.
        EXPECT_EQ(dialogo.Progetto(), QString());
        return d.result();
    }};
    f.AssegnaRiferimenti();
    EXPECT_EQ(Contenuto(c), prima);

    // Without "0_dgl" the dialog does not open.
    QFile::remove(c + QStringLiteral("/0_dgl"));
    // No handler is queued this time: the refusal must come as a message before a window opens.
    Prova().risposte = {QMessageBox::Ok};
    f.AssegnaRiferimenti();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiferimenti::ProgettoPredefinito);
}

TEST(frmFissaRif, UnSalVecchioFermaTuttoENeDiceIlNome)
{
    const QString c = LavoroRiferimenti("vecchiofinestra");
    QStringList vecchio = RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto01"));
    // Replaces the title line of the last statement, so SAL_01 and SAL_02 are good and would
    // already be rewritten if each were checked just before its own writing.
    vecchio[5] = QStringLiteral("Titolo");
    ScriveFileProva(c + QStringLiteral("/SAL_03"), vecchio);
    frmApreFile f;
    f.Avvia(c);
    const QMap<QString, QByteArray> prima = Contenuto(c);
    Prova().dialoghi = {[](QDialog& d) {
                            auto& dialogo = dynamic_cast<frmFissaRif&>(d);
                            d.findChild<QListWidget*>(QStringLiteral("ListaP"))->setCurrentRow(0);
                            d.findChild<QListWidget*>(QStringLiteral("ListaV"))->setCurrentRow(0);
                            dialogo.SelezionaRiga(0);
                            dialogo.cmdAssegna_Click(2);
                            dialogo.cmdOK_Click(0);
                            return d.result();
                        },
                        RispondeSoloHelp(QStringLiteral("AVVERTENZE :"), true)};
    Prova().risposte = {QMessageBox::Ok};
    f.AssegnaRiferimenti();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiferimenti::SalVecchioFormato.arg(QStringLiteral("Sal_03")));
    EXPECT_EQ(Contenuto(c), prima);
}

TEST(frmFissaRif, NuovoSalAvvisaEAccettaSoloLUltimo)
{
    const QString c = LavoroRiferimenti("nuovosal");
    frmApreFile f;
    f.Avvia(c);
    QStringList testi;
    Prova().dialoghi = {[&testi](QDialog& d) {
        auto& dialogo = dynamic_cast<frmFissaRif&>(d);
        // The running handler has already left the queue, so this one goes to its head and answers
        // the window that AvvisoNuovoSal opens.
        Prova().dialoghi.prepend(RispondeSoloHelp(TestiRiferimenti::NuovoSalInizio, true, &testi));
        dialogo.AvvisoNuovoSal();
        // After the notice the last row is current, so the assignment below touches SAL 3 alone
        // without a call to SelezionaRiga.
        EXPECT_EQ(dialogo.RigaCorrente(), 2);
        d.findChild<QListWidget*>(QStringLiteral("ListaV"))->setCurrentRow(1);
        dialogo.cmdAssegna_Click(2);
        dialogo.cmdOK_Click(0); // accepted without the warning
        return d.result();
    }};
    f.AssegnaRiferimenti(false, true);
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi.at(0).contains(QStringLiteral("il Computo \"Progetto01\", già assegnato al precedente SAL.")));
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_03"), righe));
    EXPECT_EQ(righe.at(4), QStringLiteral("0/Variante02/Variante02"));
    ASSERT_TRUE(LeggeRigheFile(c + QStringLiteral("/SAL_02"), righe));
    // SAL_02 keeps its short form with one name, a sign that it was not rewritten.
    EXPECT_EQ(righe.at(4), QStringLiteral("20/Progetto01"));
}

TEST(GestioneFile, RaffrontoTraDueComputiDelLavoro)
{
    const QString c = LavoroRiferimenti("raffronto");
    const QString altro = LavoroRiferimenti("altro");
    QStringList chiamate;
    // Notes the four arguments in order: the two paths, then the two titles. It refers to
    // chiamate, which must exist as long as the service may be called.
    Servizi().Raffronto = [&chiamate](const QString& a, const QString& b, const QString& ta, const QString& tb) {
        chiamate << a << b << ta << tb;
    };
    // Refused while a bill is open.
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(c + QStringLiteral("/SAL_03")));
    frmApreFile f;
    f.Avvia(c);
    Prova().risposte = {QMessageBox::Ok};
    f.findChild<QPushButton*>(QStringLiteral("cmdRaffronto"))->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::RaffrontoConComputiAperti);
    EXPECT_NE(f.PannelloAperto(), frmApreFile::Pannello::Raffronto);
    // Slot 0 means that no bill is open, which lets the comparison start.
    SlotCorrente = 0;

    f.findChild<QPushButton*>(QStringLiteral("cmdRaffronto"))->click();
    ASSERT_EQ(f.PannelloAperto(), frmApreFile::Pannello::Raffronto);
    EXPECT_EQ(f.windowTitle(), TestiGestioneFile::Raffronto);
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("List1"));
    // One project, three statements and two variants; SAL_01_Prz and 0_dgl are left out. In this
    // order row 0 is Progetto01 and row 5 Variante02.
    ASSERT_EQ(lista->count(), 6);
    lista->setCurrentRow(0);
    f.DepositaRaffronto(0);
    EXPECT_EQ(f.Raffronto(0), c + QStringLiteral("/Progetto01"));
    // A bill of another work is refused, again and again; a right one is taken.
    for (int volta = 0; volta < 2; ++volta) {
        Prova().risposte = {QMessageBox::Ok};
        // Variante01 exists in this work too: it is the folder that differs, and the box stays
        // empty after each refusal.
        f.ImpostaRaffronto(1, altro + QStringLiteral("/Variante01"));
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::RaffrontoLavoriDiversi);
        EXPECT_EQ(f.Raffronto(1), QString());
    }
    Prova().risposte = {QMessageBox::Ok};
    // Just the first box is filled, so the comparison is refused and calls no service; chiamate
    // later holds the arguments of a single call.
    f.findChild<QPushButton*>(QStringLiteral("cmdConfronto(0)"))->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::RaffrontoIncompleto);
    lista->setCurrentRow(5);
    f.DepositaRaffronto(1);
    EXPECT_EQ(f.Raffronto(1), c + QStringLiteral("/Variante02"));
    f.findChild<QLineEdit*>(QStringLiteral("TxtRaffronto(1)"))->setText(QStringLiteral("Perizia"));
    f.findChild<QPushButton*>(QStringLiteral("cmdConfronto(0)"))->click();
    EXPECT_EQ(chiamate,
              QStringList({c + QStringLiteral("/Progetto01"), c + QStringLiteral("/Variante02"),
                           QStringLiteral("Progetto"), QStringLiteral("Perizia")}));
    // "Rimuove" empties a box; "Annulla" goes back to the plain view.
    f.WLCommand1_Click(0);
    EXPECT_EQ(f.Raffronto(0), QString());
    f.findChild<QPushButton*>(QStringLiteral("cmdConfronto(2)"))->click();
    EXPECT_EQ(f.PannelloAperto(), frmApreFile::Pannello::Nessuno);
    EXPECT_EQ(ModoScambio, QString(Modo::Apre));
}

TEST(GestioneFile, ImportazioniCancellanoSoloIlFileProvvisorio)
{
    const QString c = LavoroRiferimenti("importa");
    {
        // Without the exchange windows the imports stay off.
        frmApreFile f;
        f.Avvia(c);
        EXPECT_FALSE(f.MenuImportaEsporta()->findChild<QAction*>(QStringLiteral("mnuImporta(1)"))->isEnabled());
        EXPECT_FALSE(f.MenuImportaEsporta()->findChild<QAction*>(QStringLiteral("mnuImporta(2)"))->isEnabled());
        Prova().risposte = {QMessageBox::Ok};
        f.mnuImporta_Click(3);
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::EsportaDalFoglio);
    }
    // The converter's temporary file, to be removed after the import, against mio, a PWE file of
    // the user that has to survive.
    const QString provvisorio = c + QStringLiteral("/AttiDefinitivi/Computo.rtf.Pwe");
    const QString mio = c + QStringLiteral("/Mio.pwe");
    ScriveFileProva(mio, {QStringLiteral("mio")});
    QStringList importati;
    // Like a converter that leaves its own path in PercorsoCorrente: the later check that mio is
    // current again shows that the command restores it.
    Servizi().CreaPWEDaRtf = [provvisorio](const QString&) {
        ScriveFileProva(provvisorio, {QStringLiteral("pwe")});
        PercorsoCorrente = provvisorio;
        return provvisorio;
    };
    Servizi().ImportaPWE = [&importati, c](const QString& cartella, const QString& convertito) {
        EXPECT_EQ(ModoScambio, QString(Modo::Importa));
        importati << cartella << convertito;
        ScriveFileProva(c + QStringLiteral("/Progetto02"), RigheComputoProva());
        ModoScambio = QStringLiteral("02");
    };
    PercorsoCorrente = mio;
    ModoScambio = QStringLiteral("apre");
    // Built after both services are installed; the form above, built without them, had its import
    // entries off.
    frmApreFile f;
    f.Avvia(c);
    EXPECT_TRUE(f.MenuImportaEsporta()->findChild<QAction*>(QStringLiteral("mnuImporta(2)"))->isEnabled());
    f.mnuImporta_Click(2);
    EXPECT_EQ(importati, QStringList({c, provvisorio}));
    EXPECT_FALSE(QFile::exists(provvisorio));
    EXPECT_TRUE(QFile::exists(mio));
    EXPECT_EQ(PercorsoCorrente, mio);
    EXPECT_EQ(ModoScambio, QStringLiteral("apre"));
    EXPECT_EQ(f.ComputoSelezionato(), QStringLiteral("Progetto02"));
    // A plain import deletes nothing, even with a PWE path current.
    PercorsoCorrente = mio;
    importati.clear();
    // Entry 1 goes without the converter, so ImportaPWE gets an empty second path and there is
    // nothing provisional to delete.
    f.mnuImporta_Click(1);
    EXPECT_EQ(importati, QStringList({c, QString()}));
    EXPECT_TRUE(QFile::exists(mio));
}
