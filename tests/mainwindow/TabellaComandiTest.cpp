#include "SupportoFinestra.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/finestre/ComandiMDI.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

// The commands the user meets are the rows of the one table: the menu tree carries the rows'
// names, captions and shortcuts in the table's order, the buttons their captions and tooltips,
// and the groups and links show and enable exactly the commands they should.

namespace {

QString Riga(const QString& menu, const QString& nome, const QString& testo, const QKeySequence& tasto = {})
{
    return QStringLiteral("%1 | %2 | %3 | %4").arg(menu, nome, testo, tasto.toString());
}

void Percorre(QMenu* menu, QStringList& righe)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            righe << Riga(menu->objectName(), QStringLiteral("-"), QString());
        else if (QMenu* sotto = a->menu()) {
            righe << Riga(menu->objectName(), sotto->objectName(), sotto->title());
            Percorre(sotto, righe);
        } else
            righe << Riga(menu->objectName(), a->objectName(), a->text(), a->shortcut());
    }
}

// The menu bar as the user walks it, an entry a line.
QStringList AlberoMenu(frmMDI& f)
{
    QStringList righe;
    QMenuBar* barra = f.menuBar();
    for (QAction* a : barra->actions()) {
        if (QMenu* menu = a->menu()) {
            righe << Riga(barra->objectName(), menu->objectName(), menu->title());
            Percorre(menu, righe);
        } else
            righe << Riga(barra->objectName(), a->objectName(), a->text(), a->shortcut());
    }
    return righe;
}

// The same walk written from the table.
QStringList AlberoTabella()
{
    QStringList righe;
    for (const Comando& c : frmMDI::Comandi()) {
        switch (c.posto) {
        case PostoComando::Menu: righe << Riga(c.dentro, c.nome, c.didascalia); break;
        case PostoComando::Voce: righe << Riga(c.dentro, c.nome, c.didascalia, c.tasto); break;
        case PostoComando::Separatore: righe << Riga(c.dentro, QStringLiteral("-"), QString()); break;
        default: break;
        }
    }
    return righe;
}

QObject* Oggetto(frmMDI& f, const Comando& c)
{
    if (c.posto == PostoComando::Menu) {
        QMenu* menu = f.findChild<QMenu*>(c.nome);
        return menu ? menu->menuAction() : nullptr;
    }
    if (c.posto == PostoComando::Voce)
        return f.findChild<QAction*>(c.nome);
    return f.findChild<QAbstractButton*>(c.nome);
}

// Every command of the table against what the window shows: hidden only the menu entries
// named, disabled only the commands named (and the hidden ones).
void ConfrontaStato(frmMDI& f, const QSet<QString>& nascosti, const QSet<QString>& disattivati, const char* stato)
{
    for (const Comando& c : frmMDI::Comandi()) {
        if (c.posto == PostoComando::Separatore)
            continue;
        QObject* o = Oggetto(f, c);
        ASSERT_NE(o, nullptr) << qPrintable(c.nome);
        if (auto* a = qobject_cast<QAction*>(o)) {
            EXPECT_EQ(a->isVisible(), !nascosti.contains(c.nome)) << stato << ": " << qPrintable(c.nome);
            // A hidden action does not work either (its shortcut too).
            EXPECT_EQ(a->isEnabled(), !nascosti.contains(c.nome) && !disattivati.contains(c.nome))
                << stato << ": " << qPrintable(c.nome);
        } else {
            EXPECT_EQ(static_cast<QWidget*>(o)->isEnabled(), !disattivati.contains(c.nome))
                << stato << ": " << qPrintable(c.nome);
        }
    }
}

QSet<QString> Nomi(std::initializer_list<const char*> nomi)
{
    QSet<QString> insieme;
    for (const char* n : nomi)
        insieme.insert(QString::fromUtf8(n));
    return insieme;
}

QSet<QString> NomiDelGruppo(unsigned gruppo)
{
    QSet<QString> insieme;
    for (const Comando& c : frmMDI::Comandi())
        if (c.gruppi & gruppo)
            insieme.insert(c.nome);
    return insieme;
}

// The file manager's link back to empty, however the test ends.
struct GestioneFileVuota {
    ~GestioneFileVuota() { Servizi().MostraGestioneFile = nullptr; }
};

// Every link to another subsystem filled with a function that does nothing.
void CollegaTutto()
{
    Servizi().MostraGestioneFile = [] {};
    ServiziFinestre& c = Servizi();
    c.MostraFinestraComputo = [](int) {};
    c.GestioneRiferimenti = c.OffertaRecupero = c.Guida = c.Calcolatrice = c.Tariffe = c.PrezziAnalisi =
        c.TabelleMateriali = c.SostituisceTariffa = c.Crono = c.AssociazioneParcella = c.QuadroEconomico =
            c.CertificatoLibero = c.EsportaPWE = [] {};
    c.NoteApertura = [](const QString&) {};
    c.DatiGenerali = [](bool) { return QString(); };
    c.Documenti = [](int, bool) {};
    c.AttiDefinitivi = [](const QString&) {};
}

} // namespace

TEST(TabellaComandi, MenuIconeEPulsantiComeNellaTabella)
{
    CartelleAvvio cartelle("tabella");
    frmMDI f;
    ASSERT_TRUE(f.AvviaProgramma({}));

    // The menu tree, entry by entry, in the table's order.
    EXPECT_EQ(AlberoMenu(f), AlberoTabella());

    // One row, one name.
    QSet<QString> nomi;
    for (const Comando& c : frmMDI::Comandi()) {
        if (c.posto == PostoComando::Separatore)
            continue;
        EXPECT_FALSE(nomi.contains(c.nome)) << qPrintable(c.nome);
        nomi.insert(c.nome);
    }

    // The buttons carry their rows' captions and tooltips; an icon with a picture has no letters.
    int icone = 0;
    for (const Comando& c : frmMDI::Comandi()) {
        if (c.posto != PostoComando::Icona && c.posto != PostoComando::Principale && c.posto != PostoComando::Pulsante)
            continue;
        auto* b = f.findChild<QAbstractButton*>(c.nome);
        ASSERT_NE(b, nullptr) << qPrintable(c.nome);
        EXPECT_EQ(b->toolTip(), c.suggerimento) << qPrintable(c.nome);
        // "Inserisce questo Simbolo" shows the symbol the user last chose.
        if (c.nome != QLatin1String("cmdIcone(21)")) {
            EXPECT_EQ(b->text(), c.icona ? QString() : c.didascalia) << qPrintable(c.nome);
        }
        EXPECT_EQ(b->icon().isNull(), !c.icona) << qPrintable(c.nome);
        icone += c.posto == PostoComando::Icona;
    }
    EXPECT_EQ(icone, 22);
    EXPECT_EQ(f.findChild<QAbstractButton*>(QStringLiteral("cmdIcone(12)"))->text(), QStringLiteral("lstQ"));
    EXPECT_EQ(f.findChild<QAbstractButton*>(QStringLiteral("cmdPulsanti(1)"))->text(),
              QStringLiteral("Inserimento e/o Gestione &Articoli"));
}

TEST(TabellaComandi, GruppiDellaTabella)
{
    // What each group holds, written out: a row put in the wrong group shows here.
    EXPECT_EQ(NomiDelGruppo(Gruppo::ConComputo),
              Nomi({"mnuFSalva", "mnuSalvaComeHelp", "mnuSalvaCome", "mnuFChiude", "mnuModifica", "mnuStrumenti",
                    "mnuEliminaDati", "mnuDatiGen", "mnuCapitoli"}));
    EXPECT_EQ(
        NomiDelGruppo(Gruppo::Selezione),
        Nomi({"mnuStrumenti", "mnuMhelp", "mnuInserimentoArticolo", "mnuSenzaCodice", "mnuNuovoRif", "mnuMTrova"}));
    EXPECT_EQ(NomiDelGruppo(Gruppo::Scrivibile),
              Nomi({"mnuSalvaComeHelp", "mnuSalvaCome", "mnuEliminaDati", "mnuInserimentoArticolo", "mnuSenzaCodice",
                    "mnuSPsomme", "mnuMTondini", "mnuMTaglia(0)", "mnuMTaglia(1)", "mnuMIncolla"}));
    EXPECT_EQ(NomiDelGruppo(Gruppo::VideataAvvio),
              Nomi({"mnuGruppi", "mnuSicMan", "mnuUominiGiorno", "mnuCrono", "mnuQuadroEconomico", "mnuCertificato"}));
    EXPECT_EQ(NomiDelGruppo(Gruppo::Modificabile),
              Nomi({"mnuRic(0)", "mnuRic(1)", "mnuSRecupera", "mnuSSposta", "mnuCambiaArticoli", "mnuCambiaTar",
                    "mnuEliminaDati", "mnuEliminaVuoti"}));
}

TEST(TabellaComandi, StatoConESenzaComputo)
{
    CartelleAvvio cartelle("tabellastato");
    GestioneFileVuota gestioneFile;
    frmMDI f;
    ASSERT_TRUE(f.AvviaProgramma({}));
    // The windows the start-up links beyond the help, the guide and the calculator taken
    // away, to see each command without them.
    ServiziFinestre& s = Servizi();
    s.MostraGestioneFile = nullptr;
    s.GestioneRiferimenti = nullptr;
    s.PrezziAnalisi = nullptr;
    s.MostraFinestraComputo = nullptr;
    s.OffertaRecupero = nullptr;
    s.Documenti = nullptr;
    s.AttiDefinitivi = nullptr;
    s.Tariffe = nullptr;
    s.TabelleMateriali = nullptr;
    s.SostituisceTariffa = nullptr;
    s.Crono = nullptr;
    s.QuadroEconomico = nullptr;
    s.CertificatoLibero = nullptr;
    s.DatiGenerali = nullptr;
    s.EsportaPWE = nullptr;
    s.CreaPWEDaRtf = nullptr;
    s.ImportaPWE = nullptr;
    f.AggiornaCollegamenti();

    const QSet<QString> sempreNascosti = Nomi(
        {"mnuRecenti", "mnuRecentFile(1)", "mnuRecentFile(2)", "mnuRecentFile(3)", "mnuRecentFile(4)", "mnuSelect"});
    const QSet<QString> selezioni = Nomi({"mnuSelezione(0)", "mnuSelezione(1)", "mnuSelezione(2)", "mnuSelezione(3)"});
    const QSet<QString> conComputo = Nomi({"mnuFSalva", "mnuSalvaComeHelp", "mnuSalvaCome", "mnuFChiude", "mnuModifica",
                                           "mnuStrumenti", "mnuEliminaDati", "mnuDatiGen", "mnuCapitoli"});
    const QSet<QString> videataAvvio =
        Nomi({"mnuGruppi", "mnuSicMan", "mnuUominiGiorno", "mnuCrono", "mnuQuadroEconomico", "mnuCertificato"});
    // Without the other subsystems (the start-up links only the help, the guide and the
    // calculator): what needs them does not work.
    const QSet<QString> senzaCollegamenti =
        Nomi({"mnuFApre", "cmdIcone(0)", "mnuRecentFile(1)", "mnuRecentFile(2)", "mnuRecentFile(3)", "mnuRecentFile(4)",
              "mnuAnalisi", "mnuTabelleMat", "mnuUominiGiorno", "mnuCrono", "mnuQuadroEconomico", "mnuCertificato",
              "mnuDatiGen", "mnuCambiaTar", "mnuRic(1)", "cmdPulsanti(0)", "cmdIcone(18)"});

    // The dates of the works are for a progress statement only: out of sight and out of use
    // without one.
    const QSet<QString> soloSal = Nomi({"mnuDate", "cmdIcone(1)", "cmdIcone(17)"});

    // No bill, no links: the start screen's commands, and no opening.
    ConfrontaStato(f, sempreNascosti + conComputo + soloSal,
                   senzaCollegamenti + selezioni + soloSal + Nomi({"mnuRaffronto", "mnuGestioneTariffe"}),
                   "senza computo");

    // A bill shown: the bill's menus, not the start screen's; comparison and tariffs are
    // allowed (they answer with a message), the export and the final acts need their windows.
    std::unique_ptr<FoglioFinto> foglio(MostraComputoFinto(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01"))));
    f.AttivaComandi(QStringLiteral("MDI"), true);
    f.AttivaPulsanti(false);
    ConfrontaStato(f, sempreNascosti + videataAvvio + soloSal,
                   senzaCollegamenti + selezioni + soloSal + Nomi({"mnuImporta(3)", "mnuLista"}), "con computo");

    // Every subsystem linked: everything works but the side panel's popup.
    CollegaTutto();
    f.AggiornaCollegamenti();
    ConfrontaStato(f, sempreNascosti + videataAvvio + soloSal, selezioni + soloSal, "con computo e collegamenti");

    // Read-only: the commands that write are out of sight.
    f.DisattivaPerSolaLettura(false);
    ConfrontaStato(f, sempreNascosti + videataAvvio + NomiDelGruppo(Gruppo::Scrivibile) + soloSal, selezioni + soloSal,
                   "in sola lettura");
    f.DisattivaPerSolaLettura(true);

    // Back to the start screen with every link: the start screen's commands again.
    FinestreComputo(1) = nullptr;
    SlotCorrente = 0;
    f.AttivaComandi(QStringLiteral("MDI"), false);
    f.AttivaPulsanti(true);
    ConfrontaStato(f, sempreNascosti + conComputo + soloSal, selezioni + soloSal, "richiuso");

    // A progress statement shows them.
    f.MostraComandiSal(true);
    EXPECT_TRUE(f.AzioneComando(QStringLiteral("mnuDate"))->isVisible());
    EXPECT_TRUE(f.findChild<QAbstractButton*>(QStringLiteral("cmdIcone(1)"))->isEnabled());
}
