// The price-list window editing the user's archives: the work's internal prices saved at
// every change and left with their example article, a save that cannot be written, the
// save question, the analysis archives (deleting and moving articles, the menu "File"),
// the presentation of the pane, and screenshots of the analysis mode.

#include "SupportoArchivi.h"
#include "core/Grafica.h"
#include "core/finestre/ListaBreve.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/archivi/ArchiviAnalisi.h"
#include "prices/archivi/NumerazioneArchivio.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Domanda = QStringLiteral("Si vuole davvero eliminare il prezzo selezionato ?");
const QString DomandaFile = QStringLiteral(
    "Sicuro di volere eliminare Questo File ?  Attenzione i dati eliminati non potranno più essere recuperati.");

// The work's internal prices, as the window shows them from the bill Progetto01.
void ApreInterniDelLavoro(frmPrezzi& f, const ProgrammaProva& p)
{
    PercorsoCorrente = p.lavoro + QStringLiteral("/Progetto01");
    TariffaCorrente = Archivi::PrezziInterni;
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    ModoScambio.clear();
    f.Apre(ContestoPrezzi{});
}

// The analysis archives of a folder.
void ApreAnalisi(frmPrezzi& f, const QString& cartella)
{
    TariffaCorrente = Archivi::Analisi;
    PercorsoTariffa = cartella + QLatin1Char('/');
    ArticoloCorrente.clear();
    ModoScambio = Archivi::Analisi;
    f.Apre(ContestoPrezzi{});
}

QStringList ListaArchivi(frmPrezzi& f)
{
    auto* g = f.findChild<ListaBreve*>(QStringLiteral("FGrid2"));
    QStringList nomi;
    for (int r = 1; r < g->Rows(); ++r)
        nomi << g->TextMatrix(r, 0).trimmed();
    return nomi;
}

int RigaArchivio(frmPrezzi& f, const QString& nome)
{
    return int(ListaArchivi(f).indexOf(nome)) + 1;
}

// The name typed in the input dialog, then O.K.
std::function<int(QDialog&)> RispostaNome(const QString& nome)
{
    return [nome](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmInput01"));
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(2)"))->setText(nome);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

QString CodiceSelezionato(const frmPrezzi& f)
{
    QString unita, prezzo;
    return SeparaCodice(f.RigCod, unita, prezzo);
}

} // namespace

TEST(frmPrezziSalva, PrezziInterniSalvatiAdOgniModificaFinoAllEsempio)
{
    ProgrammaProva p("salva-interni");
    const QString file = p.lavoro + QStringLiteral("/0_In1");
    frmPrezzi f;
    ApreInterniDelLavoro(f, p);
    ASSERT_EQ(f.Pannello().Codici(), QStringList({"Np001", "Np002"}));
    QMenu* menu = f.MenuComandi();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuElimina"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuEliminaArchivio"))->isEnabled());

    f.SelezionaCodice(0);
    Prova().risposte << QMessageBox::Yes;
    f.mnuAltri_Click(3);
    EXPECT_EQ(Prova().UltimoMessaggio(), Domanda);
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Np002"}));
    EXPECT_EQ(CodiceSelezionato(f), QStringLiteral("Np002"));
    EXPECT_EQ(Riletto(file), f.Pannello().Testo());

    // The only article left: the whole archive goes, the example takes its place.
    Prova().risposte << QMessageBox::Yes;
    f.mnuAltri_Click(3);
    EXPECT_EQ(Prova().UltimoMessaggio(), DomandaFile);
    EXPECT_EQ(f.Pannello().Testo(), BloccoArticoloEsempio(false));
    EXPECT_EQ(Riletto(file), f.Pannello().Testo());
    EXPECT_TRUE(PrezziInterniVuoti(Riletto(file)));
    // Nothing is left unsaved, so leaving asks nothing.
    EXPECT_EQ(f.SalvaModifiche(0), 0);
    EXPECT_EQ(Prova().messaggi.size(), 2);
}

TEST(frmPrezziSalva, UnArchivioNonScrivibileRestaNellaFinestra)
{
    ProgrammaProva p("salva-bloccato");
    const QString file = p.lavoro + QStringLiteral("/0_In1");
    const QByteArray prima = LeggeByteProva(file);
    frmPrezzi f;
    ApreInterniDelLavoro(f, p);
    const QString intero = f.Pannello().Testo();
    auto blocco = std::make_unique<CartellaBloccata>(p.lavoro);
    if (!blocco->Bloccata())
        GTEST_SKIP() << "la cartella non si può bloccare qui";

    // The article deleted: the save fails and says so; the file keeps both, the pane the change.
    f.SelezionaCodice(0);
    Prova().risposte << QMessageBox::Yes << QMessageBox::Ok;
    f.mnuAltri_Click(3);
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Impossibile salvare l'archivio")))
        << Prova().UltimoMessaggio().toStdString();
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("non sono state salvate")));
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Np002"}));
    EXPECT_EQ(LeggeByteProva(file), prima);

    // The whole archive: its example cannot be written either, and the pane keeps its article.
    Prova().risposte << QMessageBox::Yes << QMessageBox::Ok;
    f.mnuAltri_Click(4);
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Np002"}));
    EXPECT_EQ(LeggeByteProva(file), prima);

    // Leaving offers what could not be saved; Cancel stops the caller, and so does a save
    // that fails again.
    Prova().risposte << QMessageBox::Cancel;
    EXPECT_EQ(f.SalvaModifiche(0), 2);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("Il file  \u00ab ")));
    Prova().risposte << QMessageBox::Yes << QMessageBox::Ok;
    EXPECT_EQ(f.SalvaModifiche(-1), 2);
    EXPECT_EQ(Prova().messaggi.at(Prova().messaggi.size() - 2).testo,
              QStringLiteral("Prima di questa operazione occorre decidere se l'archivio corrente, che ha subito "
                             "modifiche, deve essere salvato o meno.\r\nSalvare ora le modifiche ?"));
    EXPECT_EQ(LeggeByteProva(file), prima);

    // Writable again: Yes saves what the pane holds.
    blocco.reset();
    Prova().risposte << QMessageBox::Yes;
    EXPECT_EQ(f.SalvaModifiche(0), 6);
    EXPECT_EQ(Riletto(file), f.Pannello().Testo());
    EXPECT_NE(Riletto(file), intero);
    EXPECT_EQ(f.SalvaModifiche(0), 0);
}

TEST(frmPrezziSalva, AnalisiEliminaSpostaEChiedeDiSalvare)
{
    ProgrammaProva p("salva-analisi");
    const QString cartella = p.prezzari + QStringLiteral("/#PerAnalisi/Analisi");
    const QString cinque = cartella + QStringLiteral("/Cinque");
    ScriveByteProva(cinque, ACp1252(Cinque()));
    frmPrezzi f;
    ApreAnalisi(f, cartella);
    ASSERT_EQ(ListaArchivi(f), QStringList({"Archivio", "Cinque"}));
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdInserisce(0)"))->text(),
              QStringLiteral("Crea, Copia, Elimina e Rinomina Archivio"));
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdSuGiu(0)"))->isVisibleTo(&f));
    // The archives in one column, none of it fixed.
    auto* lista = f.findChild<ListaBreve*>(QStringLiteral("FGrid2"));
    EXPECT_EQ(lista->FixedCols(), 0);
    EXPECT_EQ(lista->ColWidth(1) + lista->ColWidth(2), 0);
    f.SelezionaArchivio(RigaArchivio(f, "Cinque"));
    ASSERT_EQ(f.Pannello().Articoli(), 5);

    // Analisi003 of five deleted: the two after it take its number and the next.
    f.SelezionaCodice(2);
    Prova().risposte << QMessageBox::Yes;
    f.mnuAltri_Click(3);
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Analisi001", "Analisi002", "Analisi003", "Analisi004"}));
    EXPECT_EQ(Parti(f.Pannello().Testo(), 2).mid(0, 2), QStringList({T("Art. Analisi003 U4|40.00"), "Testo 4"}));
    EXPECT_EQ(CodiceSelezionato(f), QStringLiteral("Analisi003"));
    // Not saved until the user says so.
    EXPECT_EQ(Riletto(cinque), Cinque());

    // Analisi002 up: the first code holds it now, the selection follows it.
    const QString primaDelMoto = f.Pannello().Testo();
    f.SelezionaCodice(1);
    f.findChild<QPushButton*>(QStringLiteral("cmdSuGiu(0)"))->click();
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Analisi001", "Analisi002", "Analisi003", "Analisi004"}));
    EXPECT_EQ(Parti(f.Pannello().Testo(), 0), Parti(primaDelMoto, 1).replaceInStrings("Analisi002", "Analisi001"));
    EXPECT_EQ(Parti(f.Pannello().Testo(), 1), Parti(primaDelMoto, 0).replaceInStrings("Analisi001", "Analisi002"));
    EXPECT_EQ(CodiceSelezionato(f), QStringLiteral("Analisi001"));
    // Nothing above the first.
    f.findChild<QPushButton*>(QStringLiteral("cmdSuGiu(0)"))->click();
    EXPECT_EQ(CodiceSelezionato(f), QStringLiteral("Analisi001"));
    const QString cambiato = f.Pannello().Testo();

    // Another archive chosen: Cancel keeps everything, No leaves the file as it was.
    Prova().risposte << QMessageBox::Cancel;
    f.SelezionaArchivio(RigaArchivio(f, "Archivio"));
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il file  \u00ab ") + PercorsoTariffa
                  + QStringLiteral(" \u00bb  \u00e8 stato modificato.\r\nSalvare ora le "
                                   "modifiche ?"));
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), QStringLiteral("Cinque"));
    EXPECT_EQ(f.Pannello().Testo(), cambiato);
    Prova().risposte << QMessageBox::No;
    f.SelezionaArchivio(RigaArchivio(f, "Archivio"));
    EXPECT_EQ(QFileInfo(PercorsoTariffa).fileName(), QStringLiteral("Archivio"));
    EXPECT_EQ(Riletto(cinque), Cinque());

    // Back, changed again, and Yes on leaving: the file holds the pane.
    f.SelezionaArchivio(RigaArchivio(f, "Cinque"));
    f.SelezionaCodice(4);
    f.findChild<QPushButton*>(QStringLiteral("cmdSuGiu(1)"))->click(); // nothing below the last
    f.findChild<QPushButton*>(QStringLiteral("cmdSuGiu(0)"))->click();
    const QString salvare = f.Pannello().Testo();
    ASSERT_NE(salvare, Cinque());
    // Closed by the title bar: Cancel keeps the window open; then ESCE, and Yes saves.
    f.show();
    Prova().risposte << QMessageBox::Cancel;
    f.reject();
    EXPECT_TRUE(f.isVisible());
    Prova().risposte << QMessageBox::Yes;
    f.cmdEsce_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Riletto(cinque), salvare);
}

TEST(frmPrezziSalva, MenuFileDegliArchiviAnalisi)
{
    ProgrammaProva p("salva-file");
    const QString cartella = p.prezzari + QStringLiteral("/#PerAnalisi/Analisi");
    ScriveByteProva(cartella + QStringLiteral("/Edili"), ACp1252(Cinque()));
    frmPrezzi f;
    ApreAnalisi(f, cartella);
    ASSERT_EQ(ListaArchivi(f), QStringList({"Archivio", "Edili"}));
    f.SelezionaArchivio(RigaArchivio(f, "Edili"));
    QMenu* menu = f.MenuFile();
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions().at(2)->text(),
              QStringLiteral("Copia (ovvero Salva con Nome) l'Archivio Analisi Selezionato"));

    // A name differing only in case from another archive is refused; the selected one's own
    // name stops silently.
    Prova().dialoghi << RispostaNome("ARCHIVIO");
    Prova().risposte << QMessageBox::Ok;
    f.mnuCrea_Click(1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiArchiviAnalisi::NomeInUso);
    Prova().dialoghi << RispostaNome("edili");
    f.mnuCrea_Click(1);
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(ListaArchivi(f), QStringList({"Archivio", "Edili"}));

    // Created: written with its example, listed in order and shown.
    Prova().dialoghi << RispostaNome("Cemento");
    f.mnuCrea_Click(1);
    EXPECT_EQ(ListaArchivi(f), QStringList({"Archivio", "Cemento", "Edili"}));
    EXPECT_EQ(Riletto(cartella + QStringLiteral("/Cemento")), BloccoArticoloEsempio(true));
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Analisi001"}));

    // Copied with unsaved changes: they go into the copy, the archive copied keeps its file.
    f.SelezionaArchivio(RigaArchivio(f, "Edili"));
    f.SelezionaCodice(0);
    Prova().risposte << QMessageBox::Yes;
    f.mnuAltri_Click(3);
    const QString cambiato = f.Pannello().Testo();
    Prova().dialoghi << RispostaNome("Edili bis");
    f.mnuCrea_Click(2);
    EXPECT_EQ(ListaArchivi(f), QStringList({"Archivio", "Cemento", "Edili", "Edili bis"}));
    EXPECT_EQ(Riletto(cartella + QStringLiteral("/Edili bis")), cambiato);
    EXPECT_EQ(Riletto(cartella + QStringLiteral("/Edili")), Cinque());
    EXPECT_EQ(PercorsoTariffa, cartella + QStringLiteral("/Edili bis"));
    EXPECT_EQ(f.Pannello().Testo(), cambiato);

    // Renamed: the file moves, the pane stays.
    Prova().dialoghi << RispostaNome("Murature");
    f.mnuCrea_Click(4);
    EXPECT_EQ(ListaArchivi(f), QStringList({"Archivio", "Cemento", "Edili", "Murature"}));
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/Edili bis")));
    EXPECT_EQ(Riletto(cartella + QStringLiteral("/Murature")), cambiato);
    EXPECT_EQ(PercorsoTariffa, cartella + QStringLiteral("/Murature"));

    // Deleted after its question (No by default); No keeps it.
    Prova().risposte << QMessageBox::No;
    f.mnuCrea_Click(3);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral("ATTENZIONE !!!")));
    EXPECT_TRUE(QFileInfo::exists(cartella + QStringLiteral("/Murature")));
    Prova().risposte << QMessageBox::Yes;
    f.mnuCrea_Click(3);
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/Murature")));
    EXPECT_EQ(ListaArchivi(f), QStringList({"Archivio", "Cemento", "Edili"}));
    EXPECT_TRUE(ListaArchivi(f).contains(QFileInfo(PercorsoTariffa).fileName()));
}

TEST(frmPrezziSalva, TariffaUtenteEliminaDallaFineESalva)
{
    ProgrammaProva p("salva-utente");
    const QString gruppo = p.prezzari + QString::fromUtf8("/§Prova/PR01");
    ScriveByteProva(gruppo,
                    B("Art. PR01.001 Mq|1.00\nUno\n<>\n\nArt. PR01.002 Mq|2.00\nDue\n<>\n\n"
                      "Art. PR01.003 Mq|3.00\nTre\n<>\n\n"));
    TariffaCorrente = QString::fromUtf8("§Prova");
    ArticoloCorrente.clear();
    PercorsoTariffa.clear();
    ModoScambio.clear();
    frmPrezzi f;
    f.Apre(ContestoPrezzi{});
    ASSERT_EQ(f.Pannello().Codici(), QStringList({"PR01.001", "PR01.002", "PR01.003"}));
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdSalva"))->isEnabled());

    // A tariff loses articles only from the end, never its first one.
    f.SelezionaCodice(0);
    Prova().risposte << QMessageBox::Ok;
    f.mnuAltri_Click(3);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile eliminare Dal Primo Articolo"));
    f.SelezionaCodice(1);
    Prova().risposte << QMessageBox::Yes << QMessageBox::No;
    f.mnuAltri_Click(3);
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Si vuole davvero eliminare tutto il testo selezionato ?"));
    EXPECT_EQ(f.Pannello().Articoli(), 3);
    Prova().risposte << QMessageBox::Yes << QMessageBox::Yes;
    f.mnuAltri_Click(3);
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"PR01.001"}));
    EXPECT_EQ(CodiceSelezionato(f), QStringLiteral("PR01.001"));

    // Nothing is inserted from a changed archive until it is saved: No and Cancel stop.
    const QByteArray prima = LeggeByteProva(gruppo);
    for (const QMessageBox::StandardButton risposta : {QMessageBox::No, QMessageBox::Cancel}) {
        Prova().risposte << risposta;
        f.AggiungeSelezionato();
        EXPECT_TRUE(Prova().UltimoMessaggio().endsWith(QStringLiteral("Salvare ora le modifiche ?")));
        EXPECT_FALSE(f.ListaArticoli().Modificata());
        EXPECT_EQ(LeggeByteProva(gruppo), prima);
    }
    // SALVA writes the pane.
    f.findChild<QPushButton*>(QStringLiteral("cmdSalva"))->click();
    EXPECT_EQ(Riletto(gruppo), f.Pannello().Testo());
    EXPECT_EQ(f.SalvaModifiche(0), 0);
}

TEST(frmPrezziSalva, SenzaArchiviAnalisiRestaRinominare)
{
    ProgrammaProva p("salva-rinominare");
    // An empty folder gets "Rinominare" as it opens.
    const QString vuota = p.prezzari + QStringLiteral("/#PerAnalisi/Vuota");
    QDir().mkpath(vuota);
    {
        frmPrezzi f;
        ApreAnalisi(f, vuota);
        EXPECT_EQ(ListaArchivi(f), QStringList({"Rinominare"}));
        EXPECT_EQ(Riletto(vuota + QStringLiteral("/Rinominare")), BloccoArticoloEsempio(true));
    }
    // The last archive deleted: "Rinominare" with its example in its place.
    const QString cartella = p.prezzari + QStringLiteral("/#PerAnalisi/Sola");
    ScriveByteProva(cartella + QStringLiteral("/Unico"), ACp1252(Cinque()));
    frmPrezzi f;
    ApreAnalisi(f, cartella);
    ASSERT_EQ(ListaArchivi(f), QStringList({"Unico"}));
    Prova().risposte << QMessageBox::Yes;
    f.mnuCrea_Click(3);
    EXPECT_EQ(Prova().UltimoMessaggio(), DomandaFile);
    EXPECT_EQ(ListaArchivi(f), QStringList({"Rinominare"}));
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/Unico")));
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Analisi001"}));
    EXPECT_EQ(PercorsoTariffa, cartella + QStringLiteral("/Rinominare"));
}

TEST(frmPrezziSalva, CodiciVecchiRinumeratiAllaLettura)
{
    ProgrammaProva p("salva-vecchi");
    const QString cartella = p.prezzari + QStringLiteral("/#PerAnalisi/Vecchi");
    ScriveByteProva(cartella + QStringLiteral("/Vecchio"),
                    B("Art. Analisi01 Mq|1.00\nUno\n<>\n\nArt. Analisi02 Kg|2.00\nDue\n<>\n\n"));
    frmPrezzi f;
    ApreAnalisi(f, cartella);
    EXPECT_EQ(f.Pannello().Codici(), QStringList({"Analisi001", "Analisi002"}));
    EXPECT_EQ(Riletto(cartella + QStringLiteral("/Vecchio")), f.Pannello().Testo());
}

TEST(frmPrezziSalva, PresentazioneDelleParti)
{
    ProgrammaProva p("salva-aspetto");
    const QString cartella = p.prezzari + QStringLiteral("/#PerAnalisi/Analisi");
    ScriveByteProva(cartella + QStringLiteral("/Cinque"), ACp1252(Cinque()));
    frmPrezzi f;
    ApreAnalisi(f, cartella);
    f.SelezionaArchivio(RigaArchivio(f, "Cinque"));
    auto* pannello = f.findChild<QPlainTextEdit*>(QStringLiteral("rtbPrezzi"));
    EXPECT_EQ(pannello->font().pointSize(), 10);
    const struct {
        const char* inizio;
        int colore;
        int punti;
        bool grassetto;
    } casi[] = {
        {"Art. Analisi002", 9, 10, false},
        {"\u00abManodopera=2.00%", 12, 8, false},
        {"MATERIALI\t3,00", 12, 8, false},
        {"Ridotto 4", 0, 8, true},
    };
    // The format of the line that starts with inizio (a paragraph of the pane may hold several
    // lines, parted by line separators); false when no line starts so.
    const auto formatoRiga = [pannello](const QString& inizio, QTextLayout::FormatRange& formato, int& lunghezza,
                                        QString& riga) {
        for (QTextBlock b = pannello->document()->begin(); b.isValid(); b = b.next()) {
            const QStringList righe = b.text().split(QChar::LineSeparator);
            int da = 0;
            for (const QString& r : righe) {
                if (r.startsWith(inizio)) {
                    riga = r;
                    lunghezza = int(r.size());
                    formato = {};
                    formato.start = -1;
                    int trovati = 0;
                    for (const QTextLayout::FormatRange& intervallo : b.layout()->formats()) {
                        if (intervallo.start < da + lunghezza && intervallo.start + intervallo.length > da) {
                            formato = intervallo;
                            formato.start -= da;
                            ++trovati;
                        }
                    }
                    if (trovati > 1)
                        formato.start = -2;
                    return true;
                }
                da += int(r.size()) + 1;
            }
        }
        return false;
    };
    for (const auto& c : casi) {
        QTextLayout::FormatRange formato;
        int lunghezza = 0;
        QString riga;
        ASSERT_TRUE(formatoRiga(QString::fromUtf8(c.inizio), formato, lunghezza, riga)) << c.inizio;
        // One format, over the whole line.
        EXPECT_EQ(formato.start, 0) << c.inizio;
        EXPECT_EQ(formato.length, lunghezza) << c.inizio;
        EXPECT_EQ(formato.format.foreground().color(), ColoreQB(c.colore)) << c.inizio;
        EXPECT_EQ(formato.format.fontPointSize(), c.punti) << c.inizio;
        EXPECT_EQ(formato.format.fontWeight() == QFont::Bold, c.grassetto) << c.inizio;
    }
    // Long texts keep the pane's own format.
    QTextLayout::FormatRange lungo;
    int lunghezza = 0;
    QString riga;
    ASSERT_TRUE(formatoRiga(QStringLiteral("Testo 1"), lungo, lunghezza, riga));
    EXPECT_EQ(riga, QStringLiteral("Testo 1"));
    EXPECT_EQ(lungo.start, -1);
}

TEST(frmPrezziSalva, SchermateDelModoAnalisi)
{
    ProgrammaProva p("salva-schermate");
    const QString cartella = p.prezzari + QStringLiteral("/#PerAnalisi/Analisi");
    ScriveByteProva(cartella + QStringLiteral("/Cinque"), ACp1252(Cinque()));
    ColorePrezzari = 15; // white, as the settings file gives it
    frmPrezzi f;
    ApreAnalisi(f, cartella);
    f.SelezionaArchivio(RigaArchivio(f, "Cinque"));
    f.SelezionaCodice(1);
    const QString uscita = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(uscita);
    f.show();
    auto* inserisce = f.findChild<QPushButton*>(QStringLiteral("cmdInserisce(0)"));
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        f.resize(misura);
        f.layout()->activate();
        QApplication::processEvents();
        for (QWidget* c : f.findChildren<QWidget*>()) {
            if (c->isVisibleTo(&f) && c->parentWidget() == &f) {
                EXPECT_LE(c->geometry().right(), f.width()) << c->objectName().toStdString();
            }
        }
        // The caption of the archive button is whole.
        EXPECT_GE(inserisce->width(), inserisce->fontMetrics().horizontalAdvance(inserisce->text().remove('&')));
        // The menu "File" drawn where it opens, under the button.
        QPixmap immagine = f.grab();
        QMenu* menu = f.MenuFile();
        menu->adjustSize();
        {
            QPainter pittore(&immagine);
            pittore.drawPixmap(inserisce->mapTo(&f, QPoint(0, inserisce->height())), menu->grab());
        }
        EXPECT_TRUE(immagine.save(
            uscita + QStringLiteral("/prezzi-analisi-file-%1x%2.png").arg(misura.width()).arg(misura.height())));
    }
}
